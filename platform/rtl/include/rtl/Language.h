#pragma once
// The interface language of the process (1 Portuguese, 2 Spanish, 3 English).
// The window framework sets it (ui::setIdioma) in the application object's
// property "interfaceLanguage"; every platform library reads it here, so the
// texts a clerk sees (print and file errors, preview captions) follow one value.

#include <QString>

namespace rtl {

constexpr char kInterfaceLanguageProperty[] = "interfaceLanguage";

// 1, 2 or 3; anything else, and no application object, is Portuguese (1).
int interfaceLanguage();
void setInterfaceLanguage(int language);
// The text in the interface language.
QString traduz(const QString& portugues, const QString& espanhol, const QString& ingles);

} // namespace rtl
