/*
 * Lays out the window that tells where the live results can be reached, and passes on a new port.
 * show_state fills the code, the link, the address list and the port; on_port_chosen carries the
 * operator's choice out. The window changes no server itself, so link and code stay as they are
 * until show_state is called again.
 */
#include "live/live_window.h"

#include "live/qr_code.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

LiveAddressWindow::LiveAddressWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("liveAddressWindow"));
    setWindowTitle(QStringLiteral("Live"));
    setStyleSheet(QStringLiteral("#liveAddressWindow { background:#111; }"
                                 "QLabel { color:#e6e6e6; font: 14pt 'Arial'; }"
                                 "#liveUrl { color:#1db954; font: 20pt 'Arial Black'; }"));

    _qr = new QrCodeView;
    _qr->setObjectName(QStringLiteral("liveQr"));
    _qr->setMinimumSize(360, 360);
    _url = new QLabel;
    _url->setObjectName(QStringLiteral("liveUrl"));
    _url->setTextFormat(Qt::PlainText);
    _url->setAlignment(Qt::AlignCenter);
    _url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _addresses = new QLabel;
    _addresses->setObjectName(QStringLiteral("liveAddresses"));
    _addresses->setTextFormat(Qt::PlainText);
    _addresses->setTextInteractionFlags(Qt::TextSelectableByMouse);

    _port = new QSpinBox;
    _port->setObjectName(QStringLiteral("livePort"));
    // setValue clamps to this range: a port of 0 would show as 1.
    _port->setRange(1, 65535);
    _apply = new QPushButton(QStringLiteral("Applica"));
    _apply->setObjectName(QStringLiteral("livePortApply"));
    // `on_port_chosen` is looked up at the click, so it can be set after construction; calling it
    // while empty would throw.
    connect(_apply, &QPushButton::clicked, this, [this] {
        if (on_port_chosen)
            on_port_chosen(_port->value());
    });

    auto* port_row = new QHBoxLayout;
    port_row->addWidget(new QLabel(QStringLiteral("Porta:")));
    port_row->addWidget(_port);
    port_row->addWidget(_apply);
    port_row->addStretch(1);

    // Adding the widgets to this layout makes the window their owner.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(_qr, 1);
    layout->addWidget(_url);
    layout->addWidget(_addresses);
    layout->addLayout(port_row);
}

void LiveAddressWindow::show_state(const QString& url, const QStringList& addresses, int port) {
    _qr->set_text(url);
    _qr->setVisible(!url.isEmpty());
    _url->setText(url.isEmpty() ? QStringLiteral("Live results non attivi") : url);
    _addresses->setText(addresses.isEmpty()
                            ? QStringLiteral("Nessuna rete: solo questo computer.")
                            : QStringLiteral("Indirizzi:\n") + addresses.join(QLatin1Char('\n')));
    // Overwrites a number typed but not applied. It does not call `on_port_chosen`, which hangs on
    // the button alone.
    _port->setValue(port);
}
