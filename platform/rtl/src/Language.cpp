/*
 * Picks one of three given texts by the interface language, stored as a property of the
 * application object: 2 is Spanish, 3 English, and everything else Portuguese.
 */
#include "rtl/Language.h"

#include <QCoreApplication>
#include <QVariant>

namespace rtl {

int interfaceLanguage()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // An unset property reads as 0 and so ends as 1.
    const int language = app ? app->property(kInterfaceLanguageProperty).toInt() : 1;
    return language == 2 || language == 3 ? language : 1;
}

void setInterfaceLanguage(int language)
{
    // Without an application object the call has no effect.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kInterfaceLanguageProperty, language == 2 || language == 3 ? language : 1);
}

QString traduz(const QString& portugues, const QString& espanhol, const QString& ingles)
{
    switch (interfaceLanguage()) {
    case 2:
        return espanhol;
    case 3:
        return ingles;
    default:
        return portugues;
    }
}

} // namespace rtl
