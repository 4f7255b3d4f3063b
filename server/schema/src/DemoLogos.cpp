/*
 * Builds a 140 by 40 bitmap in memory by testing each pixel against an emblem shape and a dash
 * pattern, then encodes it as BMP bytes through a buffer. The palette index picks background,
 * emblem colour and shape together: disc, diamond or square.
 */
#include "DemoLogos.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace server::schema {

QByteArray demoLogo(int variant)
{
    static const QRgb kBackground[] = {qRgb(128, 0, 0), qRgb(0, 70, 140), qRgb(20, 110, 40)};
    static const QRgb kEmblem[] = {qRgb(255, 215, 0), qRgb(255, 255, 255), qRgb(240, 240, 200)};
    const int palette = variant % 3;

    // Drawn pixel by pixel: no font or paint device is needed, so it works
    // without a GUI application object.
    QImage image(140, 40, QImage::Format_RGB32);
    image.fill(kBackground[palette]);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int dx = x - 20, dy = y - 20;
            const bool emblem = palette == 0   ? dx * dx + dy * dy <= 15 * 15
                                : palette == 1 ? std::abs(dx) + std::abs(dy) <= 16
                                               : std::abs(dx) <= 13 && std::abs(dy) <= 13;
            // Gives bars at rows 4 to 7, 16 to 19 and 28 to 31, cut into dashes 12 pixels wide
            // with gaps of 4.
            const bool stripe = x >= 44 && x < 132 && (y / 4) % 3 == 1 && (x - 44) % 16 < 12;
            if (emblem || stripe)
                image.setPixel(x, y, kEmblem[palette]);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace server::schema
