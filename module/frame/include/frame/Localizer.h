#pragma once
// Translations of the texts that the module's own controls show by themselves
// (grid menus and empty-grid text, date editor buttons, filter dialogs),
// loaded from "traducaodevexpress.ini" in the host executable's folder.
//
// File format (UTF-8): one section per language, in file order; inside a
// section, one line per text, key=translation. Keys are the control texts'
// identifiers (see docs/translation-file.md). Lines starting with ';' are
// comments.
//     [Português]
//     GridNoDataInfoText=<Sem dados para exibir>
//     DateEditToday=Hoje
// The loaded language is chosen by its index (from 0); with fewer sections
// than the index asks for, the last one is used.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace frame {

class Localizer : public QObject
{
    Q_OBJECT
  public:
    explicit Localizer(QObject* owner = nullptr);
    ~Localizer() override;

    // Reads a translation file; raises rtl::Exception when it cannot be read.
    void loadFromFile(const QString& path);
    QStringList languages() const;
    void setLanguageIndex(int index);
    int languageIndex() const { return languageIndex_; }
    void setActive(bool active);
    bool active() const { return active_; }

    // The text a control shows for key: the active translation, or builtIn.
    QString text(const QString& key, const QString& builtIn) const;

    // The localizer that the process's controls follow (the one last activated).
    static const Localizer* current();

  private:
    struct Language
    {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Language> languages_;
    int languageIndex_ = 0;
    bool active_ = false;
};

// What a control shows for one of its own texts: the current localizer's
// translation when one is active, otherwise builtIn.
QString controlText(const QString& key, const QString& builtIn);

} // namespace frame
