#pragma once

#include "ui/translated_texts.h"

#include <QWidget>

#include <functional>

class QKeyEvent;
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
    // A scanned line, from the scan field or from anywhere else in the window: shown in the
    // preview box and handed to the scan callback. A blank line does nothing.
    void submit_line(const QString& text);
    void _do_scan();

    // True for the keys that end a scanned line: Enter, keypad Enter, CR and LF.
    static bool is_line_end(const QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TranslatedTexts _texts{"ScanPane"};
    int _scanned = 0;
};
