// The global database routines on the real embedded database.

#include "FrameFixture.h"

#include "frame/DataModuleLibrary.h"
#include "frame/GlobalRoutines.h"
#include "frame/ModuleGlobals.h"

#include "rtl/DateTime.h"
#include "rtl/Exception.h"

#include <QBuffer>
#include <QImage>

using namespace frame;

// Starts with no current company; the tests that depend on one call SetEmpresa() themselves.
class GlobalRoutines : public FrameFixture
{
  protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        syncModule();
    }
};

TEST_F(GlobalRoutines, NomeEmpresa)
{
    // Zero and below stand for all companies and give the fixed text; an unknown positive code
    // such as 77 gives an empty string.
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    // Only a to z become capitals.
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("FRIGORíFICO SãO JOãO LTDA"));
    EXPECT_EQ(NomeEmpresa(77), QString());
}

TEST_F(GlobalRoutines, ParametroConfiguracao)
{
    // With no configuration row the result is null, not an exception.
    EXPECT_TRUE(ParametroConfiguracao(QStringLiteral("codigo_pais_empresa")).isNullOnly());
    sql(QStringLiteral("insert into orvik.config_orvik (id_config, calculo_faturamento, codigo_pais_empresa) "
                       "values (1, 'PESO', 5860)"));
    EXPECT_EQ(ParametroConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt(), 5860);
    EXPECT_EQ(ParametroConfiguracao(QStringLiteral("calculo_faturamento")).toString(),
              QStringLiteral("PESO"));
    // The name is part of the statement: anything but a plain name is refused.
    EXPECT_THROW(ParametroConfiguracao(QStringLiteral("1 from dual union select senha")), rtl::Exception);
}

TEST_F(GlobalRoutines, GravaClausulaInWritesEachTypeIntoItsColumn)
{
    LimpaClausulaIn(0);
    GravaClausulaIn(0, rtl::Variant(12.5));
    GravaClausulaIn(0, rtl::Variant(7));
    GravaClausulaIn(0, rtl::Variant(QStringLiteral("abc")));
    GravaClausulaIn(0, rtl::Variant(rtl::DateTime::encode(2026, 12, 1)));
    // A column name cannot be a bind variable, so it is put into the text; %1 stands there twice
    // and one arg() fills both.
    const auto column = [this](const char* name) {
        return sql(QStringLiteral("select %1 from orvik.clausula_in where chave = 0 and %1 is not null")
                       .arg(QLatin1String(name)))
            .rows;
    };
    const auto numbers = column("numero");
    ASSERT_EQ(numbers.size(), 2u);
    // The select has no order, so the values are sorted before they are compared: 12.5 and 7
    // become 7, 12.5.
    QList<double> values{numbers[0][0].toDouble(), numbers[1][0].toDouble()};
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (QList<double>{7, 12.5}));
    ASSERT_EQ(column("caracter").size(), 1u);
    EXPECT_EQ(column("caracter")[0][0].toString(), QStringLiteral("abc"));
    ASSERT_EQ(column("data").size(), 1u);
    EXPECT_EQ(column("data")[0][0].toDateTime().date(), QDate(2026, 12, 1));
}

TEST_F(GlobalRoutines, GravaClausulaInRefusesOtherTypesBeforeWriting)
{
    LimpaClausulaIn(0);
    // An int is accepted, but a 64-bit integer is refused along with the Boolean, the null and the
    // OLE string.
    for (const rtl::Variant& value : {rtl::Variant(true), rtl::Variant::null(), rtl::Variant(qint64(5)),
                                      rtl::Variant::oleStr(QStringLiteral("x"))}) {
        try {
            GravaClausulaIn(0, value);
            ADD_FAILURE() << "accepted type " << value.type();
        } catch (const rtl::Exception& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    // Counts the whole table, so a row written under another key before the refusal would show
    // too.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from orvik.clausula_in")).toInt(), 0);
}

TEST_F(GlobalRoutines, LimpaClausulaInClearsOnlyItsKey)
{
    // Two keys are filled so that clearing 0 can be seen to leave 1 alone.
    GravaClausulaIn(0, rtl::Variant(1));
    GravaClausulaIn(1, rtl::Variant(2));
    LimpaClausulaIn(0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from orvik.clausula_in where chave = 0")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from orvik.clausula_in where chave = 1")).toInt(), 1);
}

TEST_F(GlobalRoutines, SessionFacts)
{
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("CLERK"));
    DataModule_Library->SetEmpresa(1);
    EXPECT_EQ(EmpresaCorrente().type(), rtl::varInteger);
    EXPECT_EQ(EmpresaCorrente().toInt(), 1);
    EXPECT_EQ(RamoAtividadeEmpresa(1), QStringLiteral("CARNE"));
    EXPECT_EQ(RamoAtividadeEmpresa(2), QString());
}

TEST_F(GlobalRoutines, DataHoraServidorFollowsTheServerClock)
{
    connection->setClockOffset(0.5);
    const double difference = DataHoraServidor().value() - rtl::DateTime::now().value();
    // An offset of 0.5 is half a day, 12 hours; the tolerance of 1/24/60 of a day, one minute,
    // covers the time between the two clock readings.
    EXPECT_NEAR(difference, 0.5, 1.0 / 24 / 60);
}

TEST_F(GlobalRoutines, LogotipoEmpresa)
{
    DataModule_Library->SetEmpresa(1);
    // The fixture's company has no logo yet, and an empty column gives no picture.
    EXPECT_FALSE(LogotipoEmpresa().has_value());

    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    // Writes a real bitmap into bmp through the buffer, so the size read back, 8 by 4, proves that
    // the stored bytes were decoded.
    logo.save(&buffer, "BMP");
    sql(QStringLiteral("update orvik_fis.empresa set logotipo = :l where codigo_empresa = 1"),
        {{QStringLiteral("l"), bmp}});
    const auto loaded = LogotipoEmpresa();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->size(), QSize(8, 4));

    // Bytes that are no picture count as no logo; the caller gets an empty result and no
    // exception.
    sql(QStringLiteral("update orvik_fis.empresa set logotipo = :l where codigo_empresa = 1"),
        {{QStringLiteral("l"), QByteArray("not a picture")}});
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}
