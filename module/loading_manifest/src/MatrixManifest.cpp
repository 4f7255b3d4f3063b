#include "loading_manifest/MatrixManifest.h"

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "ManifestStatements.h"

#include "db/Query.h"
#include "matrix/FontSet.h"
#include "matrix/TRDprint.h"
#include "rtl/NumberFormat.h"
#include "text/FixedPitch.h"

#include <QCheckBox>
#include <QComboBox>

namespace manifest {
namespace {

const QString kRDprint1 = QStringLiteral("RDprint1");

constexpr int kUltimaLinha = 60; // last line for items and summaries
constexpr int kLinhaRodape = 63;

const QString kMascaraQuantidade = QStringLiteral("#####,##0.00");
const QString kMascaraPeso = QStringLiteral("0.000");
const QString kMascaraCodigo = QStringLiteral("0000");

bool temOrdenacao(const QStringList& linhas)
{
    for (const QString& linha : linhas) {
        if (linha.trimmed().startsWith(QLatin1String("order by"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString texto(db::Query& query, const char* campo)
{
    return query.FieldByName(QString::fromLatin1(campo)).AsString();
}

double numero(db::Query& query, const char* campo)
{
    return query.FieldByName(QString::fromLatin1(campo)).AsFloat();
}

QString alinhado(const QString& mascara, double valor, int largura)
{
    return modtext::AlinhaDireita(rtl::FormatFloat(mascara, valor), largura);
}

// The loading place and manifest are kept as text and compared with number
// columns: bound as the number they spell, which is what the database makes of
// the text; no rows (an empty text) binds null.
void bindTextoNumerico(db::Param& param, const QString& valor)
{
    double numero = 0;
    if (valor.isEmpty())
        param.setNull();
    else if (rtl::TryStrToFloat(valor, numero))
        param.setAsFloat(numero);
    else
        param.setAsString(valor);
}

// The print state that SpeedButton1Click shares with its four routines.
class ImpressaoMatricial
{
  public:
    explicit ImpressaoMatricial(TF_Rel_Expedicao& window)
        : w_(window), rd_(RDprint1(window)), rel_(*window.Q_Relatorio), resumo_(*window.Q_ResumoLocalEmbarque)
    {
    }

    void SpeedButton1Click();

  private:
    void imprimeTrabalho();
    void ImprimeCabecalho();
    void ImprimeCorpo();
    void ImprimeResumo();
    void ImprimeRodape();

    void imprimeResumoDoLocal();
    void imprimeTitulosItens();
    void imprimeCliente();
    void imprimeTitulosResumo();
    void proximaLinha() { ++linha_; }
    // No more rows of the manifest being printed: the query's end, or the
    // next manifest's first row was met (the cursor then stands on this one's last).
    bool fimDoRomaneio() const { return rel_.Eof() || romaneioSeguinte_; }

    TF_Rel_Expedicao& w_;
    matrix::TRDprint& rd_;
    db::Query& rel_;
    db::Query& resumo_;

    int linha_ = 0;
    int pagina_ = 0;
    QString romaneioAtual_;
    QString clienteAtual_;
    QString localAtual_;
    QString tipoResumoAtual_;
    double totalQuantidade_ = 0;
    double totalPeso_ = 0;
    bool primeiraVez_ = true;
    bool romaneioSeguinte_ = false;
};

void ImpressaoMatricial::SpeedButton1Click()
{
    if (!w_.LimpaSelecao())
        return;
    w_.GravaSelecao();

    bool aberto = false;
    try {
        rel_.Close();
        if (!temOrdenacao(rel_.SQL().lines()))
            // The page report's ordering, which the control breaks below rely on.
            rel_.SQL().setLines(rel_.SQL().lines() + sql::OrdenacaoRelatorio());
        rel_.Open();

        rd_.setFonteTamanhoPadrao(matrix::FonteTamanho::S10cpp);
        rd_.setTamanhoQteLPP(matrix::LinhasPorPolegada::Seis);
        rd_.setTamanhoQteLinhas(66);
        rd_.setTamanhoQteColunas(80);
        rd_.setTitulo(w_.TituloDocumento(QStringLiteral("Matricial")));
        rd_.Abrir();
        aberto = true;
        imprimeTrabalho();
    } catch (...) {
        if (aberto) {
            // The error that stopped the printout is the one to report.
            try {
                rd_.Fechar();
            } catch (...) {
            }
        }
        throw;
    }
    rd_.Fechar();
}

void ImpressaoMatricial::imprimeTrabalho()
{
    pagina_ = 0;
    primeiraVez_ = true;
    db::Query& romaneios = *w_.Q_Romaneio;
    for (int row : w_.markedRows()) {
        romaneios.setRecNo(row + 1);
        if (primeiraVez_)
            primeiraVez_ = false;
        else
            rd_.Novapagina();
        ImprimeCabecalho();
        ImprimeCorpo();
        ImprimeRodape();
    }
}

void ImpressaoMatricial::ImprimeCabecalho()
{
    const QString romaneio = texto(rel_, "SEQUENCIAL_ROMANEIO");
    linha_ = 3;
    rd_.ImpF(linha_, 25, QStringLiteral("Expedição - Romaneio: ") + romaneio, matrix::expandido);
    proximaLinha();
    rd_.ImpF(linha_, 2, QStringLiteral("Empresa: ") + w_.combo_empresas->currentText(), matrix::normal);
    proximaLinha();
    rd_.ImpF(linha_, 2, QStringLiteral("Romaneio: ") + romaneio, matrix::normal);
    proximaLinha();
    rd_.ImpF(linha_, 2, QStringLiteral("Agente: ") + texto(rel_, "AGENTE"), matrix::normal);
    rd_.ImpF(linha_, 40, QStringLiteral("Cidade: ") + texto(rel_, "CIDADE_AGENTE"), matrix::normal);
    rd_.ImpF(linha_, 70, QStringLiteral("UF: ") + texto(rel_, "UF_AGENTE"), matrix::normal);
    proximaLinha();
    rd_.ImpF(linha_, 2, QStringLiteral("Data: ") + texto(rel_, "DATA"), matrix::normal);
    proximaLinha();
    rd_.ImpF(linha_, 2, QStringLiteral("Pedido: ") + texto(rel_, "PEDIDO"), matrix::normal);
    if (!rel_.FieldByName(QStringLiteral("NUMERO_INVOICE")).IsNull()) {
        proximaLinha();
        rd_.ImpF(linha_, 2, QStringLiteral("Invoice: ") + texto(rel_, "NUMERO_INVOICE"), matrix::normal);
        proximaLinha();
        rd_.ImpF(linha_, 2, QStringLiteral("Ordem Venda: ") + texto(rel_, "ID_ORDEM_VENDA"), matrix::normal);
        proximaLinha();
        rd_.ImpF(linha_, 2, QStringLiteral("Container: ") + texto(rel_, "NUMERO_CONTAINER"), matrix::normal);
    }
    proximaLinha();
    rd_.ImpF(linha_, 2, QStringLiteral("Observação: ") + texto(rel_, "OBSERVACOES"), matrix::normal);
    proximaLinha();
    rd_.ImpF(linha_, 2, QStringLiteral("Local Embarque : ") + texto(rel_, "LOCAL_EMBARQUE"), matrix::comp12);
    linha_ += 2;
}

void ImpressaoMatricial::imprimeTitulosItens()
{
    rd_.ImpF(linha_, 2, QStringLiteral("Carrg."), matrix::comp12);
    rd_.ImpF(linha_, 10, QStringLiteral("Cliente Nome Fantasia"), matrix::comp12);
    rd_.ImpF(linha_, 32, QStringLiteral("Produto"), matrix::comp12);
    rd_.ImpF(linha_, 65, QStringLiteral("QTDE"), matrix::comp12);
    rd_.ImpF(linha_, 70, QStringLiteral("Unid."), matrix::comp12);
}

void ImpressaoMatricial::imprimeCliente()
{
    rd_.ImpF(linha_, 2, texto(rel_, "DESCRICAO_ORDEM_CARREGAMENTO"), matrix::comp17);
    rd_.ImpF(linha_, 10, texto(rel_, "NOME_FANTASIA_CLIENTE"), matrix::comp17);
}

void ImpressaoMatricial::ImprimeCorpo()
{
    imprimeTitulosItens();
    proximaLinha();
    romaneioAtual_ = texto(rel_, "SEQUENCIAL_ROMANEIO");
    romaneioSeguinte_ = false;

    while (!fimDoRomaneio() && texto(rel_, "SEQUENCIAL_ROMANEIO") == romaneioAtual_) {
        // The block's first item shares the customer's line.
        imprimeCliente();
        romaneioAtual_ = texto(rel_, "SEQUENCIAL_ROMANEIO");
        clienteAtual_ = texto(rel_, "CODIGO_CLIENTE");
        localAtual_ = texto(rel_, "LOCAL_EMBARQUE");

        while (!fimDoRomaneio() && texto(rel_, "SEQUENCIAL_ROMANEIO") == romaneioAtual_ &&
               texto(rel_, "CODIGO_CLIENTE") == clienteAtual_) {
            rd_.ImpF(linha_, 32, texto(rel_, "DESCRICAO_PRODUTO"), matrix::comp12);
            rd_.ImpF(linha_, 64, alinhado(kMascaraQuantidade, numero(rel_, "QUANTIDADE"), 8), matrix::comp17);
            rd_.ImpF(linha_, 72, texto(rel_, "CODIGO_UNIDADE_MEDIDA"), matrix::comp17);
            rd_.ImpF(linha_, 74, texto(rel_, "TIPO_EMBARQUE"), matrix::comp17);
            proximaLinha();
            rel_.Next();
            // The next manifest starts: this one ends as at the end of the
            // rows, with the summary of its last loading place and a single
            // footer (the pass prints it). The cursor goes back to its last
            // row meanwhile, so a header repeated on a new page is this one's.
            if (!rel_.Eof() && texto(rel_, "SEQUENCIAL_ROMANEIO") != romaneioAtual_) {
                rel_.Prior();
                romaneioSeguinte_ = true;
            }

            // At the manifest's end the cursor stands on its last row: the
            // place is the same, and its summary follows below the loop.
            const bool outroLocal = texto(rel_, "LOCAL_EMBARQUE") != localAtual_;
            if (outroLocal || (linha_ > kUltimaLinha && !fimDoRomaneio())) {
                // Another loading place: the finished one's summary; a full
                // page: no summary, the place goes on on the next page.
                if (outroLocal)
                    imprimeResumoDoLocal();
                ImprimeRodape();
                rd_.Novapagina();
                ImprimeCabecalho();
                imprimeTitulosItens();
                proximaLinha();
                imprimeCliente();
            }
            localAtual_ = texto(rel_, "LOCAL_EMBARQUE");
        }
    }

    proximaLinha();
    if (fimDoRomaneio())
        imprimeResumoDoLocal();
    // Leave the query on the next manifest's first row for the next pass.
    if (romaneioSeguinte_) {
        rel_.Next();
        romaneioSeguinte_ = false;
    }
}

// The summary of the loading place just finished, read with the cursor on its
// last row, so that a header repeated for it is its own. It always prints: when
// the page has no room left for its title, headings and a first line above the
// footer, on a new page under a fresh header.
void ImpressaoMatricial::imprimeResumoDoLocal()
{
    const bool noLocalSeguinte = !fimDoRomaneio();
    if (noLocalSeguinte)
        rel_.Prior();
    if (linha_ >= kUltimaLinha) {
        ImprimeRodape();
        rd_.Novapagina();
        ImprimeCabecalho();
    }
    ImprimeResumo();
    if (noLocalSeguinte)
        rel_.Next();
}

void ImpressaoMatricial::imprimeTitulosResumo()
{
    rd_.ImpF(linha_, 5, QStringLiteral("Produto"), matrix::comp12);
    rd_.ImpF(linha_, 56, QStringLiteral("Total(Unidades)"), matrix::comp12);
    rd_.ImpF(linha_, 70, QStringLiteral("Total(Quilos)"), matrix::comp12);
}

void ImpressaoMatricial::ImprimeResumo()
{
    resumo_.Close();
    bindTextoNumerico(resumo_.ParamByName(QStringLiteral("local_embarque")), localAtual_);
    bindTextoNumerico(resumo_.ParamByName(QStringLiteral("sequencial_romaneio")), romaneioAtual_);
    resumo_.ParamByName(QStringLiteral("TIPO_EMBALAGEM")).setAsString(QString());
    resumo_.ParamByName(QStringLiteral("ORDENAR_CODIGO"))
        .setAsFloat(w_.chkOrdenarResumo->isChecked() ? 1 : 0);
    resumo_.Open();

    proximaLinha();
    rd_.ImpF(linha_, 2, QStringLiteral("Resumo por Produto - Local Embarque ") + localAtual_, matrix::normal);
    proximaLinha();

    while (!resumo_.Eof()) {
        imprimeTitulosResumo();
        tipoResumoAtual_ = texto(resumo_, "TIPO_RESUMO");
        proximaLinha();
        while (!resumo_.Eof() && texto(resumo_, "TIPO_RESUMO") == tipoResumoAtual_) {
            rd_.ImpF(linha_, 2, texto(resumo_, "TIPO_RESUMO"), matrix::comp12);
            rd_.ImpF(linha_, 8, rtl::FormatFloat(kMascaraCodigo, numero(resumo_, "CODIGO_PRODUTO")),
                     matrix::comp17);
            rd_.ImpF(linha_, 13, texto(resumo_, "DESCRICAO_PRODUTO"), matrix::comp12);
            rd_.ImpF(linha_, 63, alinhado(kMascaraQuantidade, numero(resumo_, "QUANTIDADE"), 8),
                     matrix::comp17);
            rd_.ImpF(linha_, 74, alinhado(kMascaraPeso, numero(resumo_, "PESO"), 10), matrix::comp17);
            totalQuantidade_ = numero(resumo_, "QUANTIDADE_ACUMULADA");
            totalPeso_ = numero(resumo_, "PESO_ACUMULADO");
            proximaLinha();
            resumo_.Next();
            if (linha_ > kUltimaLinha) {
                ImprimeRodape();
                rd_.Novapagina();
                ImprimeCabecalho();
                imprimeTitulosResumo();
                proximaLinha();
            }
        }
        rd_.ImpF(linha_, 63, alinhado(kMascaraQuantidade, totalQuantidade_, 8), matrix::comp17);
        rd_.ImpF(linha_, 74, alinhado(kMascaraPeso, totalPeso_, 10), matrix::comp17);
        proximaLinha();
    }
}

void ImpressaoMatricial::ImprimeRodape()
{
    ++pagina_;
    rd_.ImpF(kLinhaRodape, 2, QStringLiteral("Orvik - Sistemas Corporativos"), matrix::comp12);
    rd_.ImpF(kLinhaRodape, 74, QStringLiteral("Pag: ") + QString::number(pagina_), matrix::comp12);
}

} // namespace

matrix::TRDprint& RDprint1(TF_Rel_Expedicao& window)
{
    if (auto* existing = window.findChild<matrix::TRDprint*>(kRDprint1, Qt::FindDirectChildrenOnly))
        return *existing;
    // The window definition's settings; the printout sets the geometry again.
    auto* rd = new matrix::TRDprint(&window);
    rd->setObjectName(kRDprint1);
    rd->setTamanhoQteLinhas(66);
    rd->setTamanhoQteColunas(80);
    rd->setTamanhoQteLPP(matrix::LinhasPorPolegada::Seis);
    rd->setFonteTamanhoPadrao(matrix::FonteTamanho::S10cpp);
    rd->OpcoesPreview().Preview = false;
    rd->setMostrarProgresso(true);
    rd->Margens() = {5, 5, 5, 5};
    rd->setNumerodeCopias(1);
    return *rd;
}

void ImprimeMatricial(TF_Rel_Expedicao& window)
{
    ImpressaoMatricial(window).SpeedButton1Click();
}

} // namespace manifest
