#include "scan/scan_pane.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ScanPane::ScanPane(ScanCallback on_scan, QWidget* parent)
    : QWidget(parent), on_scan_cb(std::move(on_scan)) {
    scan_input = new QLineEdit;
    scan_input->setObjectName(QStringLiteral("scanInput"));
    scan_input->setPlaceholderText(QStringLiteral("SCAN THE QR"));

    meta_box = new QLineEdit;
    meta_box->setObjectName(QStringLiteral("metaBox"));
    meta_box->setReadOnly(true);
    meta_box->setPlaceholderText(QStringLiteral("Preview META…"));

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
    connect(scan_input, &QLineEdit::returnPressed, this, &ScanPane::_do_scan);
}

void ScanPane::set_scanned_count(int n) {
    scanned_label->setText(QStringLiteral("crew scanned %1").arg(n));
    finish_btn->setEnabled(n > 0);
}

void ScanPane::_do_scan() {
    const QString text = scan_input->text();
    if (text.trimmed().isEmpty())
        return;
    const QString line = text.trimmed();
    meta_box->setText(line);
    // The field is emptied before the line is handled, so keystrokes of the next line that
    // arrive while this one is being accepted land in an empty field.
    scan_input->clear();
    if (on_scan_cb)
        on_scan_cb(line);
    scan_input->setFocus();
}
