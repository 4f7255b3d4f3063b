/*
 * Holds the active language as a number counted from 1 and signals only real changes.
 */
#include "frame/LanguageDispatcher.h"

namespace frame {

LanguageDispatcher::LanguageDispatcher(QObject* owner)
    : QObject(owner), languages_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                                 QStringLiteral("English")}
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    // Out-of-range numbers fall back to 1: with three languages, both 0 and 4 select Portuguese.
    if (language < 1 || language > languages_.size())
        language = 1;
    if (language == active_)
        return;
    active_ = language;
    emit activeLanguageChanged(active_);
}

// " 2 " gives 2; empty or non-numeric text gives 1. The range is left to setActiveLanguage.
int languageFromParameter(const QString& value)
{
    bool ok = false;
    const int language = value.trimmed().toInt(&ok);
    return ok ? language : 1;
}

} // namespace frame
