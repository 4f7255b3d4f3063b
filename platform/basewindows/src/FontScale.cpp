/*
 * Turns sizes stated at the reference font into pixels at the running font, and centres windows.
 * The escala() overloads all end in the single-number one, which multiplies by the factor
 * fatorEscala() keeps per thread. A new application font affects only sizes asked for afterwards.
 */
#include "basewindows/FontScale.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace forms {

double larguraMediaLetras(const QFont& font)
{
    static const QString letras = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(font).horizontalAdvance(letras) / letras.size();
}

double fatorEscala(const QFont& font)
{
    const double media = larguraMediaLetras(font);
    // A font with no metrics (no font database at all) leaves the sizes as stated.
    if (!(media > 0))
        return 1.0;
    // A mean of 7 pixels gives 7 / 5.6 = 1.25; one of 28 would give 5 and is held at 4.
    return std::clamp(media / kLarguraMediaReferencia, 0.5, 4.0);
}

double fatorEscala()
{
    // Asked for every control a window builds: measured once per font.
    thread_local QFont measured;
    thread_local double factor = 0;
    const QFont font = QApplication::font();
    // 0 means not measured yet; no measured factor falls below 0.5.
    if (factor == 0 || font != measured) {
        factor = fatorEscala(font);
        measured = font;
    }
    return factor;
}

int escala(int pixels)
{
    return int(std::lround(pixels * fatorEscala()));
}

QSize escala(int width, int height)
{
    return QSize(escala(width), escala(height));
}

QRect escala(int left, int top, int width, int height)
{
    // Each number rounds alone, so edges can shift by a pixel: at 1.25, 2 + 2 becomes 3 + 3, but 4
    // becomes 5.
    return QRect(escala(left), escala(top), escala(width), escala(height));
}

void centraNaTela(QWidget* window)
{
    static const char* const kCentrada = "forms_centrada";
    if (window->property(kCentrada).toBool())
        return;
    // Marked before the maximised test, so a window first shown maximised is not centred on a
    // later show.
    window->setProperty(kCentrada, true);
    if (window->isMaximized() || window->isFullScreen())
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    window->move(area.x() + (area.width() - frame.width()) / 2,
                 area.y() + (area.height() - frame.height()) / 2);
}

} // namespace forms
