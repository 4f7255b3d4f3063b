#pragma once
// The interface language of the process, as the hand-over parameter LANGUAGE
// gives it (1 Portuguese, 2 Spanish, 3 English), for the texts the platform
// itself shows a clerk: print and file errors, preview captions. It lives in
// the application object's property rtl::kInterfaceLanguageProperty, so that
// libraries that know nothing of this one read the same value (rtl/Language.h).

#include "rtl/Language.h"

#include <QString>

namespace ui {

enum Idioma { Portugues = 1, Espanhol = 2, Ingles = 3 };

// Anything but 2 or 3 is Portuguese.
void setIdioma(int idioma);
Idioma idioma();
// The text in the interface language.
QString traduz(const QString& portugues, const QString& espanhol, const QString& ingles);

} // namespace ui
