/*
 * Encodes a text as a QR code through libqrencode and paints it into an image or a widget.
 * qr_encode copies the library's result into a QrMatrix, which qr_image and QrCodeView::paintEvent
 * both draw through paint_qr. The quiet zone is added in drawing and is not part of the matrix.
 */
#include "live/qr_code.h"

#include <QPainter>

#include <qrencode.h>

QrMatrix qr_encode(const QByteArray& text) {
    QrMatrix matrix;
    if (text.isEmpty())
        return matrix;
    // Version 0 lets the library pick the smallest size that fits; a text too long for the largest
    // gives null, hence an empty matrix.
    QRcode* code = QRcode_encodeData(int(text.size()),
                                     reinterpret_cast<const unsigned char*>(text.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code)
        return matrix;
    matrix.size = code->width;
    matrix.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = code->data[i] & 1; // the lowest bit is the module's colour
    QRcode_free(code);
    return matrix;
}

namespace {

// The code with its quiet zone as a white square whose top left corner is `origin`.
void paint_qr(QPainter& painter, const QrMatrix& matrix, QPoint origin, int module_px) {
    // The quiet zone counts on both sides: 21 modules at 4 px give (21 + 8) * 4 = 116 px.
    const int side = (matrix.size + 2 * QR_QUIET_ZONE) * module_px;
    painter.fillRect(origin.x(), origin.y(), side, side, Qt::white);
    for (int y = 0; y < matrix.size; ++y)
        for (int x = 0; x < matrix.size; ++x)
            if (matrix.at(x, y))
                painter.fillRect(origin.x() + (x + QR_QUIET_ZONE) * module_px,
                                 origin.y() + (y + QR_QUIET_ZONE) * module_px, module_px, module_px,
                                 Qt::black);
}

} // namespace

QImage qr_image(const QrMatrix& matrix, int module_px) {
    const int side = (matrix.size + 2 * QR_QUIET_ZONE) * module_px;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_qr(painter, matrix, {0, 0}, module_px);
    return image;
}

QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void QrCodeView::set_text(const QString& text) {
    if (text == _text)
        return;
    _text = text;
    _matrix = qr_encode(text.toUtf8());
    updateGeometry();
    update();
}

QSize QrCodeView::sizeHint() const {
    // 21 is the width of the smallest QR code and keeps the hint usable while the matrix is empty.
    const int side = (std::max(_matrix.size, 21) + 2 * QR_QUIET_ZONE) * 4;
    return {side, side};
}

void QrCodeView::paintEvent(QPaintEvent*) {
    if (_matrix.size == 0)
        return;
    const int modules = _matrix.size + 2 * QR_QUIET_ZONE;
    // Rounded down so that modules stay equal: 25 modules in 360 by 360 px get 360 / 33 = 10 px
    // each, a side of 330 and margins of 15.
    const int module_px = std::max(1, std::min(width(), height()) / modules);
    const int side = modules * module_px;
    QPainter painter(this);
    paint_qr(painter, _matrix, {(width() - side) / 2, (height() - side) / 2}, module_px);
}
