#include "scan/scan_pane.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ScanPane::ScanPane(ScanCallback on_scan, QWidget* parent)
    : QWidget(parent), on_scan_cb(std::move(on_scan)) {
    scan_input = new QLineEdit;
    scan_input->setObjectName(QStringLiteral("scanInput"));
    _texts.set_placeholder(scan_input, QT_TR_NOOP("SCAN THE QR"));

    meta_box = new QLineEdit;
    meta_box->setObjectName(QStringLiteral("metaBox"));
    meta_box->setReadOnly(true);
    _texts.set_placeholder(meta_box, QT_TR_NOOP("Preview META…"));

    scanned_label = new QLabel;
    scanned_label->setObjectName(QStringLiteral("scannedLabel"));
    scanned_label->setAlignment(Qt::AlignCenter);
    scanned_label->setMinimumHeight(120);
    scanned_label->setTextFormat(Qt::PlainText);

    finish_btn = new QPushButton(QStringLiteral("FINISH"));
    finish_btn->setObjectName(QStringLiteral("finishBtn"));
    finish_btn->setMinimumSize(220, 80);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(scan_input);
    layout->addWidget(meta_box);
    layout->addWidget(scanned_label, 1);
    layout->addWidget(finish_btn, 0, Qt::AlignHCenter);

    set_scanned_count(0);
    // Every line end reaches `_do_scan` through the filter, also those that the field itself
    // would ignore (a scanner set to end its lines with LF alone).
    scan_input->installEventFilter(this);
}

bool ScanPane::is_line_end(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return true;
    const QString text = key->text();
    return text == u"\r" || text == u"\n" || text == u"\r\n";
}

void ScanPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        _texts.retranslate();
        scanned_label->setText(tr("crew scanned %1").arg(_scanned));
    }
}

bool ScanPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scan_input && event->type() == QEvent::KeyPress &&
        is_line_end(static_cast<QKeyEvent*>(event))) {
        _do_scan();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ScanPane::set_scanned_count(int n) {
    _scanned = n;
    scanned_label->setText(tr("crew scanned %1").arg(n));
    finish_btn->setEnabled(n > 0);
}

void ScanPane::submit_line(const QString& text) {
    const QString line = text.trimmed();
    if (line.isEmpty())
        return;
    meta_box->setText(line);
    if (on_scan_cb)
        on_scan_cb(line);
}

void ScanPane::_do_scan() {
    const QString text = scan_input->text();
    if (text.trimmed().isEmpty())
        return;
    // The field is emptied before the line is handled, so keystrokes of the next line that
    // arrive while this one is being accepted land in an empty field.
    scan_input->clear();
    submit_line(text);
    scan_input->setFocus();
}
