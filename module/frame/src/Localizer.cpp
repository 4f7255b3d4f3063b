/*
 * Reads translated texts from a sectioned key=value file and looks them up by key, falling back to
 * the text built into the program. One localizer at a time can be the active one, held in a
 * file-wide pointer that controlText consults. Loading resets the language choice, so the index is
 * to be set after loadFromFile.
 */
#include "frame/Localizer.h"

#include "rtl/Exception.h"

#include <QFile>
#include <QTextStream>

namespace frame {
namespace {
const Localizer* activeLocalizer = nullptr;
}

Localizer::Localizer(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("cxLocalizer"));
}

Localizer::~Localizer()
{
    // Without this, controlText would go on using a destroyed object.
    if (activeLocalizer == this)
        activeLocalizer = nullptr;
}

void Localizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw rtl::Exception(QStringLiteral("Não foi possível ler o arquivo de tradução \"%1\": %2")
                                 .arg(path, file.errorString()));
    // Filled aside and moved in at the end, so a file that cannot be opened leaves the earlier
    // texts in place.
    std::vector<Language> loaded;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            loaded.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0 || loaded.empty())
            continue; // a line outside any section or without a key carries nothing
        // The key is trimmed but the value keeps its leading spaces, and only the first equals
        // sign splits: "a = b=c" stores " b=c" under "a". A key repeated within a section keeps
        // its last value.
        loaded.back().texts.insert(line.left(equals).trimmed(), line.mid(equals + 1));
    }
    languages_ = std::move(loaded);
    languageIndex_ = 0;
}

QStringList Localizer::languages() const
{
    QStringList names;
    for (const auto& language : languages_)
        names << language.name;
    return names;
}

void Localizer::setLanguageIndex(int index)
{
    languageIndex_ = index;
}

void Localizer::setActive(bool active)
{
    // Activating a second localizer replaces the first; switching off one that is not current
    // leaves the current one alone.
    active_ = active;
    if (active)
        activeLocalizer = this;
    else if (activeLocalizer == this)
        activeLocalizer = nullptr;
}

QString Localizer::text(const QString& key, const QString& builtIn) const
{
    if (!active_ || languages_.empty())
        return builtIn;
    // The index is stored unchecked and limited here: with three languages, 7 reads the last and
    // -1 the first.
    const int index = std::clamp(languageIndex_, 0, static_cast<int>(languages_.size()) - 1);
    return languages_[index].texts.value(key, builtIn);
}

const Localizer* Localizer::current()
{
    return activeLocalizer;
}

QString controlText(const QString& key, const QString& builtIn)
{
    const Localizer* localizer = Localizer::current();
    return localizer ? localizer->text(key, builtIn) : builtIn;
}

} // namespace frame
