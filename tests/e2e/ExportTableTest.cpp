// The plug-in library exports its entry points and nothing else of ours.

#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QStringList>

TEST(ExportTable, OnlyTheEntryPointsAreExported)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(QUINTARA_MODULE_FILE)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();

    const QSet<QString> entryPoints{
        QStringLiteral("DBSync"),
        QStringLiteral("ex_rel_expedicao"),
        QStringLiteral("ex_impressao_nota_espelho_corvel"),
        QStringLiteral("ex_impressao_nota_espelho_baltessa"),
        QStringLiteral("ex_impressaonotaespelhopelim"),
        QStringLiteral("ex_impressao_nota_espelho_drumont"),
        QStringLiteral("ex_impressao_nota_espelho_quesnel"),
        QStringLiteral("LibExit"),
    };
    QSet<QString> exported;
    for (const QString& line :
         QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        if (parts.size() < 3 || parts[1] == u"A") // version nodes are absolute symbols
            continue;
        // A lower-case type is a symbol of local binding: the linker may keep
        // one in the dynamic table (the sanitizers' builds do), but nothing
        // outside can bind to it. u, v and w are global (unique, weak).
        const QChar type = parts[1].at(0);
        if (type.isLower() && !QStringLiteral("uvw").contains(type))
            continue;
        exported.insert(parts[2].section(u'@', 0, 0));
    }
    const QSet<QString> extra = QSet<QString>(exported).subtract(entryPoints);
    EXPECT_TRUE(extra.isEmpty()) << "also exported: " << extra.values().join(u' ').toStdString();
    for (const QString& name : entryPoints)
        EXPECT_TRUE(exported.contains(name)) << name.toStdString();
}

TEST(HostCommands, WsListsTheContractsTheModuleRegistersWhenLoaded)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINTARA_MODULE"), QStringLiteral(QUINTARA_MODULE_FILE));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(QUINTARA_HOST_FILE), {QStringLiteral("ws"), QStringLiteral("contracts")});
    ASSERT_TRUE(host.waitForFinished(60000));
    ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    QStringList contracts;
    for (const QString& line :
         QString::fromUtf8(host.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        contracts << line.section(u'\t', 0, 0);
    // The insurance contract registers first, then the freight units in their order.
    EXPECT_EQ(contracts,
              (QStringList{QStringLiteral("ATMWebSvrPortType"), QStringLiteral("ICTe"),
                           QStringLiteral("IMDFe"), QStringLiteral("INFe"), QStringLiteral("ICargas")}));
}
