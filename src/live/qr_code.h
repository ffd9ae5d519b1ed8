#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

// The modules of one QR code, row by row; true is dark.
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark;
    bool at(int x, int y) const {
        return dark[std::size_t(y) * std::size_t(size) + std::size_t(x)];
    }
};

// Light modules around the code, as the QR standard asks.
inline constexpr int QR_QUIET_ZONE = 4;

// The QR code of `text` (8-bit mode, error correction level M); empty when it cannot be made.
QrMatrix qr_encode(const QByteArray& text);

// The code as an image: `module_px` pixels per module, black on white, quiet zone included.
QImage qr_image(const QrMatrix& matrix, int module_px);

// Shows the QR code of a text as black squares on white with its quiet zone, as large as
// whole pixels per module allow in the widget.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QWidget* parent = nullptr);
    void set_text(const QString& text);
    const QString& text() const { return _text; }
    const QrMatrix& matrix() const { return _matrix; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    QrMatrix _matrix;
};
