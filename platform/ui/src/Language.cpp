#include "ui/Language.h"

#include <QCoreApplication>
#include <QVariant>

namespace ui {

namespace {
Idioma valido(int idioma)
{
    return idioma == Espanhol || idioma == Ingles ? Idioma(idioma) : Portugues;
}
} // namespace

void setIdioma(int idioma)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kInterfaceLanguageProperty, int(valido(idioma)));
}

Idioma idioma()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app ? valido(app->property(kInterfaceLanguageProperty).toInt()) : Portugues;
}

QString traduz(const QString& portugues, const QString& espanhol, const QString& ingles)
{
    switch (idioma()) {
    case Espanhol: return espanhol;
    case Ingles: return ingles;
    case Portugues: break;
    }
    return portugues;
}

} // namespace ui
