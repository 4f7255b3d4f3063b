// The translation file of the controls' own texts.

#include "frame/Localizer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Replaces an earlier file in dir. QFile closes and flushes when the function returns, so the
// content is on disk before the path is used.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}
} // namespace

TEST(Localizer, SelectsTheLanguageByIndexOrTheLastOne)
{
    QTemporaryDir dir;
    frame::Localizer localizer;
    localizer.loadFromFile(
        writeFile(dir, "; comment\n[Português]\nDateEditToday=Hoje\n[Español]\nDateEditToday=Hoy\n"));
    EXPECT_EQ(localizer.languages(), (QStringList{QStringLiteral("Português"), QStringLiteral("Español")}));
    // Indexes follow the order of the sections from 0, so 1 is Español.
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    EXPECT_EQ(frame::controlText(QStringLiteral("DateEditToday"), QStringLiteral("Today")),
              QStringLiteral("Hoy"));
    EXPECT_EQ(frame::controlText(QStringLiteral("Unknown"), QStringLiteral("Built in")),
              QStringLiteral("Built in"));

    // This file has a single language, so index 1 lies past its end and the last one, Português,
    // is used; the localizer is still active from before.
    localizer.loadFromFile(writeFile(dir, "[Português]\nDateEditToday=Hoje\n"));
    localizer.setLanguageIndex(1);
    EXPECT_EQ(frame::controlText(QStringLiteral("DateEditToday"), QStringLiteral("Today")),
              QStringLiteral("Hoje"));
    // Switched off, a loaded translation is ignored and the built-in text comes back.
    localizer.setActive(false);
    EXPECT_EQ(frame::controlText(QStringLiteral("DateEditToday"), QStringLiteral("Today")),
              QStringLiteral("Today"));
}

TEST(Localizer, AnUnreadableFileIsAClearError)
{
    frame::Localizer localizer;
    EXPECT_THROW(localizer.loadFromFile(QStringLiteral("/nonexistent/traducaodevexpress.ini")),
                 std::exception);
}
