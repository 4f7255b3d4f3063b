#pragma once
// The interface language of the module's translatable windows.

#include <QObject>
#include <QStringList>

namespace frame {

class LanguageDispatcher : public QObject
{
    Q_OBJECT
  public:
    explicit LanguageDispatcher(QObject* owner = nullptr);

    const QStringList& languages() const { return languages_; }
    // 1-based: 1 Portuguese, 2 Spanish, 3 English.
    int activeLanguage() const { return active_; }
    // A number outside the known languages selects the first one.
    void setActiveLanguage(int language);

  signals:
    void activeLanguageChanged(int language);

  private:
    QStringList languages_;
    int active_ = 1;
};

// The LANGUAGE parameter as the dispatcher takes it: an integer, 1 when it is
// missing or not an integer.
int languageFromParameter(const QString& value);

} // namespace frame
