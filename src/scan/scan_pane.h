#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The SCAN tab: where the scanner types each crew's META line.
class ScanPane : public QWidget {
    Q_OBJECT
public:
    using ScanCallback = std::function<void(const QString& text)>;
    explicit ScanPane(ScanCallback on_scan, QWidget* parent = nullptr);

    QLineEdit* scan_input = nullptr;
    QLineEdit* meta_box = nullptr;
    QLabel* scanned_label = nullptr;
    QPushButton* finish_btn = nullptr;
    ScanCallback on_scan_cb;

    // Shows the count and enables FINISH exactly when it is above 0.
    void set_scanned_count(int n);
    void _do_scan();
};
