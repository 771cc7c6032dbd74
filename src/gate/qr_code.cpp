/*
 * Encodes a text with libqrencode and paints its modules into a grayscale image, scaled by a whole
 * number and offset by the quiet zone.
 */
#include "gate/qr_code.h"

#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <qrencode.h>
#include <stdexcept>
#include <string>

namespace visits::gate {

namespace {

constexpr int quietZone = 4;

// Releases the code with the library's own function, also when an exception leaves qrCode().
struct FreeCode {
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

QImage qrCode(const QByteArray &text, int sideAtLeast)
{
    // Version 0: the smallest that holds the text; case-sensitive 8-bit data.
    const std::unique_ptr<QRcode, FreeCode> code(QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M));
    if (!code)
        throw std::runtime_error(std::string("The QR code could not be made: ") + std::strerror(errno));
    const int modules = code->width;
    // Rounded up to whole pixels per module: 25 modules and a side of at least 300 give (300 + 32)
    // / 33 = 10, so 330 pixels. The lower bound of 1 covers a requested side of 0.
    const int scale = std::max(1, (sideAtLeast + modules + 2 * quietZone - 1) / (modules + 2 * quietZone));
    const int side = (modules + 2 * quietZone) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1) // bit 0: a dark module
                painter.fillRect((quietZone + x) * scale, (quietZone + y) * scale, scale, scale, Qt::black);
    return image;
}

} // namespace visits::gate
