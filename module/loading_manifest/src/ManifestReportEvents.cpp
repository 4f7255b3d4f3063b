// The page report's event handlers: what the window's choices and the row
// being printed change in the report while it runs.

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "ManifestPageReport.h"
#include "ManifestStatements.h"

#include "db/Query.h"
#include "frame/GlobalRoutines.h"
#include "rtl/Variant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

#include <optional>
#include <tuple>

namespace manifest {
namespace {

// ppGroupFooterBand2BeforePrint compares the configuration value with this by exact equality of
// doubles; a different value keeps the slaughter summary hidden.
constexpr double kCodigoPaisAbate = 5860;
// The configuration column that decides whether the slaughter summary prints.
const QString kParametroPais = QStringLiteral("codigo_pais_empresa");

QString fieldText(db::Query& query, const char* name)
{
    return query.FieldByName(QString::fromLatin1(name)).AsString();
}

bool fieldIsNull(db::Query& query, const char* name)
{
    return query.FieldByName(QString::fromLatin1(name)).IsNull();
}

double fieldNumber(db::Query& query, const char* name)
{
    return query.FieldByName(QString::fromLatin1(name)).AsFloat();
}

// Opens a prepared count statement and reads CONT from its current row. The query stays open, so a
// caller that reuses it must close it before changing the SQL, as happens between the two counts
// below.
double countOf(db::Query& query)
{
    query.Open();
    return query.FieldByName(QStringLiteral("CONT")).AsFloat();
}

} // namespace

// Settles what holds for the whole run: the user name, the logo, the two counts that choose the
// summary query, and the visibility that follows from the window's boxes. Later handlers build on
// this state, so an element they leave alone keeps what is set here.
void TF_Rel_Expedicao::ppRpt_Romaneio_CarregamentoBeforePrint()
{
    ManifestPageReport& r = *report_;
    r.element<report::Label>(QStringLiteral("ppLabelUsuario"))
        .setText(QStringLiteral("Usuário: ") + frame::UsuarioBanco());

    auto& logo = r.element<report::Image>(QStringLiteral("ppImage1"));
    if (logo.isVisible() && logo.tag() == 0) {
        // The tag marks the logo as handled and is set before the attempt, so a picture that fails
        // to load is not fetched again when the same report runs once more.
        logo.setTag(1);
        try {
            if (const std::optional<QImage> picture = frame::LogotipoEmpresa())
                logo.setPicture(*picture);
        } catch (...) {
            // A logo that cannot be read leaves the frame empty.
        }
    }

    {
        db::Query contagem;
        contagem.setDatabaseName(QStringLiteral("Data_Base"));
        contagem.SQL().setLines(sql::statement(QStringLiteral("ContagemHabilitaPEPS")));
        habilitaPEPS = countOf(contagem);
        contagem.Close();
        contagem.SQL().clear();
        contagem.SQL().setLines(sql::statement(QStringLiteral("ContagemPedidoExpedido")));
        // The first count takes no parameter; this one is bound to the manifest on the row where
        // Q_Relatorio stands now.
        contagem.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            .setAsFloat(fieldNumber(*Q_Relatorio, "SEQUENCIAL_ROMANEIO"));
        pedidoExpedido = countOf(contagem);
    }
    // Must follow both counts: the walk calls BindResumos, which picks its query from habilitaPEPS
    // and pedidoExpedido.
    AnunciaResumos();

    const bool preferencias = chkPreferenciasLinha->isChecked();
    for (const char* name : {"ppLabelDias", "ppDBTextLimite", "ppLabelSif", "ppDBMemoSif",
                             "ppShapeTituloPreferencias", "ppShapeDetalhePreferencias", "ppLabelDiasMaximo"})
        r.element<report::Element>(QString::fromLatin1(name)).setVisible(preferencias);
    // With the preference columns hidden the description gains 93 pixels, 265 instead of 172.
    r.element<report::Element>(QStringLiteral("ppDBTextDescricao")).setWidth(preferencias ? 172 : 265);

    const bool porPedido = CHK_ImprimirPorPedido->isChecked();
    r.element<report::Element>(QStringLiteral("ppLabelObs")).setVisible(porPedido);
    r.element<report::Element>(QStringLiteral("ppDBMemoObsPedido")).setVisible(porPedido);
    r.element<report::Element>(QStringLiteral("ppMemoObservacaoResumo1")).setVisible(!porPedido);
    r.element<report::Element>(QStringLiteral("ppMemoObservacaoResumo2")).setVisible(!porPedido);

    r.element<report::Label>(QStringLiteral("ppLabelData"))
        .setText(AdrockDateTimeEdit1->text() + QStringLiteral(" a ") + AdrockDateTimeEdit2->text());

    const std::pair<const char*, QCheckBox*> ecos[] = {
        {"ppCheckBoxNaoExpedidos", CheckBox1},
        {"ppCheckBoxExpedidos", CheckBox2},
        {"ppCheckBoxResumoLinha", cbxResumoLinha},
        {"ppCheckBoxOrdenarResumo", chkOrdenarResumo},
        {"ppCheckBoxPreferencias", chkPreferenciasLinha},
        {"ppCheckBoxObsPedido", CHK_ImprimirPorPedido},
    };
    for (const auto& [name, box] : ecos)
        r.element<report::CheckBox>(QString::fromLatin1(name)).setChecked(box->isChecked());
}

// Chooses the product summary query and binds it, and Q_ResumoAbate with it, to the group on
// Q_Relatorio's current row. Both queries are left closed; the caller opens them or reads them
// ahead. With habilitaPEPS 1 and pedidoExpedido 0 the summary by production date is returned; with
// 1 and 3, or with habilitaPEPS 0, the one by loading place. Either candidate must therefore
// accept the same four parameters.
db::Query& TF_Rel_Expedicao::BindResumos()
{
    const bool porDataProducao = habilitaPEPS >= 1 && pedidoExpedido == 0;
    db::Query& resumo = porDataProducao ? *Q_ResumoDataProducao : *Q_ResumoLocalEmbarque;
    resumo.Close();
    resumo.ParamByName(QStringLiteral("LOCAL_EMBARQUE"))
        .setAsFloat(fieldNumber(*Q_Relatorio, "LOCAL_EMBARQUE"));
    resumo.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .setAsFloat(fieldNumber(*Q_Relatorio, "SEQUENCIAL_ROMANEIO"));
    resumo.ParamByName(QStringLiteral("TIPO_EMBALAGEM"))
        .setAsString(fieldText(*Q_Relatorio, "TIPO_EMBALAGEM"));
    resumo.ParamByName(QStringLiteral("ORDENAR_CODIGO")).setAsFloat(chkOrdenarResumo->isChecked() ? 1 : 0);
    Q_ResumoAbate->Close();
    Q_ResumoAbate->ParamByName(QStringLiteral("seq_romaneio"))
        .setAsFloat(fieldNumber(*Q_Relatorio, "SEQUENCIAL_ROMANEIO"));
    return resumo;
}

// Walks the report's rows once and reads ahead the summaries each packaging group will ask for. A
// group is recognised by a change from the row before, so equal keys have to be adjacent. Rows
// (10, 1, A), (10, 1, A), (10, 2, A), (11, 1, A) give three bindings; the country code is
// announced when 11 begins and again after the loop. An empty result announces nothing.
void TF_Rel_Expedicao::AnunciaResumos()
{
    db::Query& relatorio = *Q_Relatorio;
    if (!relatorio.Active())
        return;
    // The walk moves the cursor the report itself reads from, so the position is kept in a
    // bookmark and restored before the controls are enabled again.
    relatorio.DisableControls();
    const db::Bookmark atual = relatorio.GetBookmark();
    // In the order the report asks: each packaging group's summaries at its
    // footer, and the country code at the footer of its manifest.
    std::optional<std::tuple<double, double, QString>> anterior;
    for (relatorio.First(); !relatorio.Eof(); relatorio.Next()) {
        const std::tuple grupo{fieldNumber(relatorio, "SEQUENCIAL_ROMANEIO"),
                               fieldNumber(relatorio, "LOCAL_EMBARQUE"),
                               fieldText(relatorio, "TIPO_EMBALAGEM")};
        // An empty optional differs from any tuple, so the first row always starts a group.
        if (grupo != anterior) {
            if (anterior && std::get<0>(grupo) != std::get<0>(*anterior))
                frame::AnunciaParametroConfiguracao(kParametroPais);
            BindResumos().ReadAhead();
            Q_ResumoAbate->ReadAhead();
            anterior = grupo;
        }
    }
    if (anterior)
        frame::AnunciaParametroConfiguracao(kParametroPais);
    if (atual.isValid())
        relatorio.GotoBookmark(atual);
    relatorio.EnableControls();
}

void TF_Rel_Expedicao::ppHeaderBand1BeforePrint()
{
    report_->element<report::Label>(QStringLiteral("ppLabelEmpresa")).setText(combo_empresas->currentText());
}

// Runs for each manifest, so both outcomes are set explicitly: the previous manifest may have had
// an invoice where this one has none. Without it the invoice, sales order and container elements
// disappear and the remarks move up from 119 to about 67 pixels.
void TF_Rel_Expedicao::ppGroupHeaderBand1BeforePrint()
{
    ManifestPageReport& r = *report_;
    const bool semInvoice = fieldIsNull(*Q_Relatorio, "numero_invoice");
    for (const char* name : {"ppLabelInvoice", "ppDBTextInvoice", "ppLabelOrdemVenda", "ppDBTextOrdemVenda",
                             "ppLabelContainer", "ppDBTextContainer"})
        r.element<report::Element>(QString::fromLatin1(name)).setVisible(!semInvoice);
    r.element<report::Element>(QStringLiteral("ppLabelObservacao")).setTop(semInvoice ? 68 : 119);
    r.element<report::Element>(QStringLiteral("ppDBMemoObservacoes")).setTop(semInvoice ? 66 : 119);
    // Has to come after the two moves, because the header's end is measured from where the remarks
    // now stand.
    r.fitHeaderToRemarks();
}

// Prepares the packaging group's summaries just before its footer prints. The row's HABILITA_PEPS
// decides between validity and production date captions: 2 shows validity, anything else
// production. Which sub-report appears is a separate choice, made by BindResumos from the counts.
void TF_Rel_Expedicao::ppGroupFooterBand7BeforePrint()
{
    ManifestPageReport& r = *report_;
    const bool validade = fieldNumber(*Q_Relatorio, "HABILITA_PEPS") == 2;
    r.element<report::Element>(QStringLiteral("ppLabelDataValidade")).setVisible(validade);
    r.element<report::Element>(QStringLiteral("ppDBTextDataValidade")).setVisible(validade);
    r.element<report::Element>(QStringLiteral("ppLabelDataProducao")).setVisible(!validade);
    r.element<report::Element>(QStringLiteral("ppDBTextDataProducao")).setVisible(!validade);

    db::Query& resumo = BindResumos();
    resumo.Open();
    // The address of the returned query tells which one was chosen, so the visible sub-report
    // cannot disagree with the query just opened.
    const bool porDataProducao = &resumo == Q_ResumoDataProducao;
    r.element<report::Element>(QStringLiteral("ppSRResumoRomaneio")).setVisible(porDataProducao);
    r.element<report::Element>(QStringLiteral("ppSRResumoRomaneioExpedido")).setVisible(!porDataProducao);
    Q_ResumoAbate->Open();
}

void TF_Rel_Expedicao::ppGroupFooterBand2BeforePrint()
{
    const rtl::Variant pais = frame::ParametroConfiguracao(kParametroPais);
    // Null is tested first, so a missing country code hides the summary without being converted to
    // a number.
    const bool abate = !pais.isNull() && pais.toDouble() == kCodigoPaisAbate;
    report_->element<report::Element>(QStringLiteral("SRResumoAbate")).setVisible(abate);
}

void TF_Rel_Expedicao::ppGroupHeaderBand8BeforePrint()
{
    report_->element<report::Element>(QStringLiteral("ppLabelNotaFiscal"))
        .setVisible(fieldNumber(*Q_Relatorio, "MAIOR_NOTA") > 0);
    // The remark's visibility is settled here, with the cursor on a row of the order whose header
    // is about to print.
    ppDBText11Print();
}

// With the box unchecked it returns at once, and the remark elements stay hidden as
// ppRpt_Romaneio_CarregamentoBeforePrint left them.
void TF_Rel_Expedicao::ppDBText11Print()
{
    // Remarks per order: only orders whose remark has more than blanks.
    if (!CHK_ImprimirPorPedido->isChecked())
        return;
    const bool temObservacao = !fieldText(*Q_Relatorio, "OBS_PEDIDO").trimmed().isEmpty();
    report_->element<report::Element>(QStringLiteral("ppLabelObs")).setVisible(temObservacao);
    report_->element<report::Element>(QStringLiteral("ppDBMemoObsPedido")).setVisible(temObservacao);
}

void TF_Rel_Expedicao::ppSummaryBand1BeforePrint()
{
    ManifestPageReport& r = *report_;
    const bool semInvoice = fieldIsNull(*Q_Relatorio, "numero_invoice");
    // The summary elements exist in two sets whose names differ in the last digit, such as
    // ppLabelResumoInvoice1 and ppLabelResumoInvoice2; both are adjusted, whichever set is shown.
    for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
        for (const char* name :
             {"ppLabelResumoInvoice", "ppDBTextResumoInvoice", "ppLabelResumoOrdemVenda",
              "ppDBTextResumoOrdemVenda", "ppLabelResumoContainer", "ppDBTextResumoContainer"})
            r.element<report::Element>(QString::fromLatin1(name) + n).setVisible(!semInvoice);
        // Without the invoice lines above it the remark moves up 20 pixels, from 53 to 33.
        r.element<report::Element>(QStringLiteral("ppMemoObservacaoResumo") + n).setTop(semInvoice ? 33 : 53);
    }
}

} // namespace manifest
