// The look-up dialogs' caller contract (shared/PesquisaGlobal.h) in the
// host's process, on the module loaded with dlopen: the calls, what a cancel
// gives, the dialog reused, and the errors a caller gets instead of a crash.

#include "HostFixture.h"

#include "rtl/Exception.h"
#include "shared/PesquisaGlobal.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// A missing button is reported and ends only this helper, not the test that called it.
void click(QWidget& dialog, const char* name)
{
    QAbstractButton* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// Turns a refused call into text that can be compared. When nothing is thrown the placeholder
// comes back, so a missing error shows up as a wrong message. Exceptions of other types pass
// through to the test framework.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const rtl::Exception& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

const QString kEmpresas = QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ORVIK_FIS.EMPRESA");

class LookupContract : public HostFixture
{
  protected:
    // Adds a second company whose name holds an apostrophe, doubled in the SQL but stored once,
    // for the search by a typed quote.
    void SetUp() override
    {
        HostFixture::SetUp();
        startSyncedSession();
        session->connection().execute(
            QStringLiteral("insert into orvik_fis.empresa (codigo_empresa, razao_social) "
                           "values (2, 'Alimentos D''Ávila S.A.')"),
            {});
    }
};

} // namespace

// Runs each dialog twice in a row, first cancelled and then accepted, so state left over from the
// cancel would show in the second call.
TEST_F(LookupContract, EachDialogCancelsToNullAndServesTheNextCall)
{
    using namespace modshared;
    namespace k = modshared::pesquisa;
    struct Case
    {
        const char* name;
        std::function<QVariant()> call;
        QVariant accepted;
    };
    // The accepted values all belong to company 1, its name for the first and third dialogs and
    // its code for the others.
    const Case cases[] = {
        {k::F_PesquisaGlobal,
         [] {
             return pesquisaGlobal(kEmpresas + QStringLiteral(" WHERE RAZAO_SOCIAL LIKE :WordSearch"), 1,
                                   true);
         },
         QStringLiteral("Frigorífico Teste")},
        {k::F_PesquisaGlobal2, [] { return pesquisaGlobal2(kEmpresas, 1, 2, 1, k::WordSearch); }, 1},
        {k::F_PesquisaGlobal5,
         [] { return pesquisaGlobal5(kEmpresas, 2, 2, 3, k::Single, QStringLiteral("CODIGO_EMPRESA")); },
         QStringLiteral("Frigorífico Teste")},
        {k::F_PesquisaGlobal5Report,
         [] {
             // A cancelled report call gives no list; turning that into an invalid QVariant lets
             // all four dialogs share one check for null.
             const auto values = pesquisaGlobal5Report({{QLatin1String(k::Sql), kEmpresas}});
             return values ? QVariant(*values) : QVariant();
         },
         QStringList{QStringLiteral("1")}},
    };
    for (const Case& c : cases) {
        // The answer is registered before the call because the dialog is modal: the click has to
        // happen while the call is still waiting.
        interaction.onModal(QLatin1String(c.name), [](QWidget& d) { click(d, "B_Cancela"); });
        EXPECT_FALSE(c.call().isValid()) << c.name;
        interaction.onModal(QLatin1String(c.name), [](QWidget& d) { click(d, "B_OK"); });
        EXPECT_EQ(c.call(), c.accepted) << c.name;
    }
    // Any column of the row the first dialog accepted last, counted from 1.
    EXPECT_EQ(pesquisaGlobalResultado(1), QVariant(1));
    // The statement selects two columns, so 3 is the first number past the end.
    EXPECT_EQ(errorOf([] { pesquisaGlobalResultado(3); }),
              QStringLiteral("Coluna 3 fora do resultado da pesquisa (1 a 2)."));
}

TEST_F(LookupContract, FailuresComeBackAsErrorsAndLeaveTheDialogsUsable)
{
    using namespace modshared;
    namespace k = modshared::pesquisa;
    // Only the start is compared: the Oracle error number is what callers can rely on.
    EXPECT_TRUE(errorOf([] {
                    pesquisaGlobal2(QStringLiteral("SELECT * FROM ORVIK_FIS.NADA"), 1, 1, 1, k::WordSearch);
                }).startsWith(QStringLiteral("ORA-00942")));
    // The cast makes a style outside the two valid ones, 0 and 1.
    EXPECT_EQ(errorOf([] { pesquisaGlobal5(kEmpresas, 1, 1, 1, k::Estilo(7), {}); }),
              QStringLiteral("Estilo de pesquisa 7 inválido (0: só a lista, 1: com a pesquisa)."));
    // The key "SQL" is refused, though the constant k::Sql is accepted by the same function, so
    // callers should pass the constants.
    EXPECT_EQ(errorOf([] {
                  pesquisaGlobal5Report({{QStringLiteral("SQL"), kEmpresas}});
              }),
              QStringLiteral("Parâmetro de pesquisa desconhecido: 'SQL'."));
    EXPECT_EQ(errorOf([] {
                  pesquisaGlobal5Report(
                      {{QLatin1String(k::Sql), kEmpresas}, {QLatin1String(k::ResultField), "um"}});
              }),
              QStringLiteral("Parâmetro de pesquisa 'ResultField': número esperado, veio 'um'."));
    EXPECT_EQ(errorOf([] { pesquisaGlobal(QStringLiteral("SELECT 1 FROM DUAL"), 0, true); }).isEmpty(), false)
        << "a statement without the parameter WordSearch";
    // Covers all the refused calls above at once: each has to fail before a window appears.
    EXPECT_TRUE(interaction.modalRuns().empty()) << "no dialog opened for a refused call";

    // The same dialog after its refused call: a quote typed is one character.
    interaction.onModal(QLatin1String(k::F_PesquisaGlobal2), [](QWidget& d) {
        // Typed in lower case, "d'ávila" must find "D'Ávila" and lead to company 2. A quote
        // doubled on its way to the statement would find nothing.
        d.findChild<QLineEdit*>(QStringLiteral("Word_Search"))->setText(QStringLiteral("d'ávila"));
        click(d, "B_Pesquisa");
        click(d, "B_OK");
    });
    EXPECT_EQ(pesquisaGlobal2(kEmpresas, 1, 2, 1, k::WordSearch), QVariant(2));

    // Released by LibExit: the caller is told which dialog is gone.
    ASSERT_FALSE(session->unload().has_value());
    // After unloading, the call must still end in an error that names the dialog, not in the use
    // of a destroyed window.
    EXPECT_EQ(errorOf([] { pesquisaGlobal2(kEmpresas, 1, 2, 1, k::WordSearch); }),
              QStringLiteral("Diálogo de pesquisa 'F_PesquisaGlobal2' não encontrado."));
}
