#pragma once
// The windows' sizes are drawn for an 8-point MS Sans Serif-like font at
// 96 dpi, whose letters average about 5.6 pixels wide. A desktop runs its own
// font, mostly a wider one: every stated size (a window's client area, a
// panel's height, a button, a column) goes through escala(), which multiplies
// it by how much wider the running font's letters are, so that what a size
// was made to hold still fits.

#include <QRect>
#include <QSize>

class QFont;
class QWidget;

namespace forms {

// Average letter width of the font the sizes were drawn for, in pixels.
constexpr double kLarguraMediaReferencia = 5.6;

// Average width of the 52 letters of font, in pixels.
double larguraMediaLetras(const QFont& font);
// Running font over the reference font: 1 for a font like the reference.
// With no font given, the application's.
double fatorEscala();
double fatorEscala(const QFont& font);
// A stated size in pixels at the running font.
int escala(int pixels);
QSize escala(int width, int height);
QRect escala(int left, int top, int width, int height);

// Centres a window on its screen the first time it shows (from its showEvent);
// a maximised window, or one shown before, stays where it is.
void centraNaTela(QWidget* window);

} // namespace forms
