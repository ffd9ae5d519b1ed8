#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class QrCodeView;

// "Show address": the live results' address as a large QR code, every address of this
// computer, and the port, which can be changed here.
class LiveAddressWindow : public QWidget {
    Q_OBJECT
public:
    explicit LiveAddressWindow(QWidget* parent = nullptr);

    // What the window shows: the address the code holds (empty while the server is off),
    // every address as "interface: url", and the port.
    void show_state(const QString& url, const QStringList& addresses, int port);

    // Called with the port the operator applies.
    std::function<void(int port)> on_port_chosen;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The texts, in the language shown, of the state last given.
    void _show_texts();

    QString _shown_url;
    QStringList _shown_addresses;
    QLabel* _port_label = nullptr;
    QrCodeView* _qr = nullptr;
    QLabel* _url = nullptr;
    QLabel* _addresses = nullptr;
    QSpinBox* _port = nullptr;
    QPushButton* _apply = nullptr;
};
