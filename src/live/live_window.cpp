/*
 * Builds a window of its own that shows one address as a QR code and as text, with a list of
 * addresses and a box for the port. The state last given is kept in two fields, and one method
 * rewrites the texts from them, both for a new state and after a change of language. A chosen port
 * leaves through a callback; nothing here acts on it.
 */
#include "live/live_window.h"

#include "live/qr_code.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

LiveAddressWindow::LiveAddressWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("liveAddressWindow"));

    // The id selectors match the object names set here; #liveUrl is more specific than QLabel, so
    // its color and font win.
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
    _port->setRange(1, 65535);
    _apply = new QPushButton;
    _apply->setObjectName(QStringLiteral("livePortApply"));
    // Editing the box has no effect until the click. The callback is tested then, since calling an
    // empty std::function throws.
    connect(_apply, &QPushButton::clicked, this, [this] {
        if (on_port_chosen)
            on_port_chosen(_port->value());
    });

    auto* port_row = new QHBoxLayout;
    _port_label = new QLabel;
    port_row->addWidget(_port_label);
    port_row->addWidget(_port);
    port_row->addWidget(_apply);
    port_row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(_qr, 1);
    layout->addWidget(_url);
    layout->addWidget(_addresses);
    layout->addLayout(port_row);
    // Has to come after the labels and buttons are made, as it writes to them through their
    // pointers.
    _show_texts();
}

void LiveAddressWindow::show_state(const QString& url, const QStringList& addresses, int port) {
    _qr->set_text(url);
    _qr->setVisible(!url.isEmpty());
    _shown_url = url;
    _shown_addresses = addresses;
    _show_texts();
    // Replaces a number typed but not yet applied; the box keeps it within 1 to 65535.
    _port->setValue(port);
}

void LiveAddressWindow::_show_texts() {
    setWindowTitle(tr("Live"));
    _apply->setText(tr("Applica"));
    _port_label->setText(tr("Porta:"));
    _url->setText(_shown_url.isEmpty() ? tr("Live results non attivi") : _shown_url);
    _addresses->setText(_shown_addresses.isEmpty()
                            ? tr("Nessuna rete: solo questo computer.")
                            : tr("Indirizzi:\n%1").arg(_shown_addresses.join(QLatin1Char('\n'))));
}

void LiveAddressWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _show_texts();
}
