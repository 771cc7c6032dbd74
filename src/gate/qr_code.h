#pragma once
// A QR code as a picture, made by libqrencode.
#include <QByteArray>
#include <QImage>

namespace visits::gate {

// The QR code of `text` (error correction level M), black on white, with
// the quiet zone of four modules the standard asks for around it. Each
// module is as many whole pixels square as make the picture at least
// `sideAtLeast` pixels wide, so that a printer enlarging it has sharp edges
// to work from. Throws when the text cannot be encoded.
QImage qrCode(const QByteArray &text, int sideAtLeast);

} // namespace visits::gate
