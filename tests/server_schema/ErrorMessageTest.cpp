// ORVIK.PKG_ERRO.MENSAGEM_ERRO: technical texts into user messages.

#include "SchemaFixture.h"

TEST_F(SchemaTest, ErrorMessageTranslatesTechnicalTexts)
{
    // Covers the ways a text can go: a constraint with its own message (PK_PEDIDO), the general
    // text for another constraint (SYS_C0012), an ORA-20001 or ORA-20005 text shown without its
    // code, and texts that come back as they were. Trailing ORA-06512 lines are cut and CR LF
    // becomes LF, but a text that is just an ORA-06512 line is kept, so the result is not empty.
    const struct
    {
        const char* technical;
        const char* shown;
    } kCases[] = {
        {"ORA-00001: unique constraint (ORVIK_VEN.PK_PEDIDO) violated",
         "Já existe um pedido com este número."},
        {"ORA-00001: unique constraint (ORVIK_VEN.SYS_C0012) violated",
         "Registro já cadastrado. Verifique os dados informados."},
        {"ORA-02292: integrity constraint (ORVIK_VEN.FK_X) violated - child record found",
         "Registro não pode ser excluído pois possui registros dependentes."},
        {"ORA-20001: Empresa não permitida\nORA-06512: at \"ORVIK.PKG_ORVIK\", line 12\nORA-06512: at line 1",
         "Empresa não permitida"},
        {"ORA-20005: Romaneio 12 já expedido.\r\nEstorne a expedição antes.\r\nORA-06512: at line 3",
         "Romaneio 12 já expedido.\nEstorne a expedição antes."},
        {"UNIQUE constraint failed: ORVIK_VEN.PEDIDO.SEQUENCIAL_PEDIDO",
         "Registro já cadastrado. Verifique os dados informados."},
        {"NOT NULL constraint failed: ORVIK_VEN.PEDIDO.SITUACAO", "Campo obrigatório não informado."},
        {"ORA-06550: line 1, column 7:\nPLS-00201: identifier 'X' must be declared\nORA-06512: at line 1",
         "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'X' must be declared"},
        {"ORA-01403: no data found", "ORA-01403: no data found"},
        {"ORA-01476: divisor is equal to zero", "ORA-01476: divisor is equal to zero"},
        {"Falha de comunicação com o servidor", "Falha de comunicação com o servidor"},
        {"ORA-06512: at line 1", "ORA-06512: at line 1"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the technical
    // text names the one that failed.
    for (const auto& c : kCases)
        EXPECT_EQ(callFunction("ORVIK.PKG_ERRO.MENSAGEM_ERRO", {QString::fromUtf8(c.technical)}).toString(),
                  QString::fromUtf8(c.shown))
            << c.technical;
}

TEST_F(SchemaTest, ErrorMessageOfNothingIsNull)
{
    EXPECT_TRUE(callFunction("ORVIK.PKG_ERRO.MENSAGEM_ERRO", {QVariant()}).isNull());
    // In Qt 6 a variant holding a null QString is not itself null, so this is a separate input
    // from the one above.
    EXPECT_TRUE(callFunction("ORVIK.PKG_ERRO.MENSAGEM_ERRO", {QString()}).isNull());
}

TEST_F(SchemaTest, ErrorMessageFollowsTheMessageTable)
{
    // SQLite reports success for an UPDATE that matches no row, so it is the expectation below
    // that proves the ORA-01400 row exists and is used.
    exec(R"(UPDATE "ORVIK.MENSAGEM_ERRO" SET MENSAGEM = 'Outra mensagem.' WHERE CODIGO = 'ORA-01400')");
    EXPECT_EQ(callFunction("ORVIK.PKG_ERRO.MENSAGEM_ERRO", {QStringLiteral("ORA-01400: cannot insert NULL")})
                  .toString(),
              QStringLiteral("Outra mensagem."));
}

TEST_F(SchemaTest, RoutinesRefuseAWrongNumberOfArguments)
{
    // An unregistered name makes callFunction throw std::logic_error, which this handler lets
    // through, so a misspelt routine cannot pass for a refused call.
    try {
        callFunction("ORVIK.PKG_ERRO.MENSAGEM_ERRO", {QStringLiteral("a"), QStringLiteral("b")});
        FAIL() << "no error";
    } catch (const db::EngineError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("ORA-06553"))) << error.what();
    }
    EXPECT_THROW(callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {1}),
                 db::EngineError);
    EXPECT_THROW(callTable("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA", {}), db::EngineError);
}
