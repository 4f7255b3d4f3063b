#include "ui/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QVariant>

namespace ui {

namespace {
Idioma valido(int idioma)
{
    return idioma == Espanhol || idioma == Ingles ? Idioma(idioma) : Portugues;
}

constexpr char kQtTranslatorName[] = "qtbaseTranslator";

// Qt's own texts (print dialog, message-box buttons, tool tips of its dialogs)
// from Qt's translations (Debian's qt6-translations-l10n); English is Qt's own.
// Without the translation files Qt's English stays.
void installQtTranslation(QCoreApplication& app, Idioma idioma)
{
    if (auto* previous =
            app.findChild<QTranslator*>(QLatin1String(kQtTranslatorName), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    if (idioma == Ingles)
        return;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(kQtTranslatorName));
    const QString file = idioma == Espanhol ? QStringLiteral("qtbase_es") : QStringLiteral("qtbase_pt_BR");
    if (translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

void setIdioma(int idioma)
{
    rtl::setInterfaceLanguage(valido(idioma));
    if (QCoreApplication* app = QCoreApplication::instance())
        installQtTranslation(*app, valido(idioma));
}

Idioma idioma()
{
    return valido(rtl::interfaceLanguage());
}

QString traduz(const QString& portugues, const QString& espanhol, const QString& ingles)
{
    return rtl::traduz(portugues, espanhol, ingles);
}

} // namespace ui
