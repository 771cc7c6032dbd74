/*
 * Builds the layout of a printed list whose rows come from the query given to the constructor.
 * Everything is placed once, in the constructor: a page header, a detail band for the rows and a
 * page footer. One table, colunas, drives both the headings in the header and the fields in the
 * detail band, so the two stay aligned. The company and period labels are kept as members so that
 * the window can fill them before printing.
 */
#include "common/relatorio_inconsistencia.h"

#include "platform/db/textformat.h"
#include "platform/report/query_source.h"
#include "platform/report/text_metrics.h"

#include <cmath>

namespace visits::common {

namespace {

// One column of the list. left and width are pixels within the band, and a width of 0 or less
// means the rest of the band from left on. titulo is decoded as UTF-8 but campo as Latin-1, so
// field names should stay plain ASCII.
struct Coluna {
    const char *titulo;
    const char *campo;
    int left;
    int width;
    Qt::Alignment alignment;
    bool numero; // shown whole or as "###"
};

// Across the 745 pixels of the page; the description takes the rest.
constexpr Coluna colunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 50, Qt::AlignRight, true},
    {"Data", "DATA", 60, 62, Qt::AlignLeft, false},
    {"Chave", "CHAVE", 126, 60, Qt::AlignRight, true},
    {"Espécie", "ESPECIE", 196, 110, Qt::AlignLeft, false},
    {"Documento", "DOCUMENTO", 312, 110, Qt::AlignLeft, false},
    {"Descrição", "DESCRICAO_ERRO", 428, -1, Qt::AlignLeft, false},
};

// Adds a label as high as one line of its font, rounded up so that no fraction of a pixel is lost.
// A width of 0 lets the label size itself to its text; a positive width fixes it.
report::Label *texto(report::Band *band, const QString &name, const QString &caption, int left, int top,
                     const QFont &font, int width = 0)
{
    auto *label = band->add<report::Label>(name, caption);
    label->setGeometry(left, top, width, int(std::ceil(report::reportMetrics(font).height())));
    label->setAutoSize(width <= 0);
    label->setFont(font);
    label->setTransparent(true);
    return label;
}

void regua(report::Band *band, const QString &name, int top) { band->add<report::HorizontalLine>(name)->setTop(top); }

} // namespace

TRelatorioInconsistencia::TRelatorioInconsistencia(db::Query *inconsistencias, QObject *parent) : report::Report(parent)
{
    setObjectName(QStringLiteral("Relatorio"));
    setTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    page().setMarginsMm({6.35, 6.35, 6.35, 19.05});
    setFont(report::reportFont(8));
    setSource(std::make_unique<report::QuerySource>(inconsistencias));
    const int width = bandWidth();

    Cabecalho = addBand(report::Band::Kind::PageHeader, QStringLiteral("Cabecalho"));
    // Holds the title, a rule at 28, the company and period lines at 34 and 51, and the headings
    // at 74 between the rules at 70 and 90. Moving one of these means checking the others and this
    // height.
    Cabecalho->setHeight(94);
    auto *titulo = texto(Cabecalho, QStringLiteral("ppTitulo"), QStringLiteral("Relação Inconsistências Contabilização"),
                         0, 0, report::reportFont(14, true));
    titulo->setAlignment(Qt::AlignRight);
    titulo->setAlignToBand(true);
    regua(Cabecalho, QStringLiteral("ppLinha1"), 28);
    const QFont italico = report::reportFont(9, false, true);
    texto(Cabecalho, QStringLiteral("ppEmpresa"), QStringLiteral("Empresa:"), 0, 34, italico);
    // The caption has the first 60 pixels, and the value takes all that is left of the band.
    pplbEmpresa = texto(Cabecalho, QStringLiteral("pplbEmpresa"), QStringLiteral("-"), 60, 34, italico, width - 60);
    texto(Cabecalho, QStringLiteral("ppPeriodo"), QStringLiteral("Período:"), 0, 51, italico);
    pplbPeriodo = texto(Cabecalho, QStringLiteral("pplbPeriodo"), QStringLiteral("-"), 60, 51, italico, width - 60);
    regua(Cabecalho, QStringLiteral("ppLinha2"), 70);
    regua(Cabecalho, QStringLiteral("ppLinha3"), 90);

    Detalhe = addBand(report::Band::Kind::Detail, QStringLiteral("Detalhe"));
    Detalhe->setHeight(15);
    for (const Coluna &coluna : colunas) {
        const QString campo = QString::fromLatin1(coluna.campo);
        // For the description, on a band of 745 pixels, this gives 745 - 428 = 317; the other
        // columns use their own width.
        const int columnWidth = coluna.width > 0 ? coluna.width : width - coluna.left;
        auto *heading = texto(Cabecalho, QStringLiteral("ppTitulo_") + campo, QString::fromUtf8(coluna.titulo), coluna.left,
                              74, report::reportFont(8), columnWidth);
        heading->setAlignment(coluna.alignment);
        auto *dado = Detalhe->add<report::DataText>(QStringLiteral("pp") + campo, campo);
        // Top 1 plus height 14 fills the band's 15 pixels exactly.
        dado->setGeometry(coluna.left, 1, columnWidth, 14);
        dado->setAlignment(coluna.alignment);
        dado->setNumber(coluna.numero);
        dado->setTransparent(true);
        // Matched by field name, so renaming the field in colunas without changing this test would
        // leave ppDescricao unset and the description without wrapping.
        if (campo == QLatin1String("DESCRICAO_ERRO")) {
            dado->setWordWrap(true);
            ppDescricao = dado;
        }
    }

    Rodape = addBand(report::Band::Kind::PageFooter, QStringLiteral("Rodape"));
    Rodape->setHeight(42);
    const QFont rodape = report::reportFont(9);
    texto(Rodape, QStringLiteral("ppSistema"), QStringLiteral("Korve - Sistemas Corporativos - RB"), 0, 2, rodape);
    regua(Rodape, QStringLiteral("ppLinha4"), 20);
    texto(Rodape, QStringLiteral("ppEmissao"), QStringLiteral("Emissão:"), 0, 24, rodape);
    auto *data = Rodape->add<report::SystemData>(QStringLiteral("ppData"), report::SystemData::Kind::Date);
    data->setGeometry(56, 24, 0, 16);
    data->setFont(rodape);
    data->setFormat(db::toQtDateTimePattern(db::formatSettings().shortDateFormat, false));
    data->setTransparent(true);
    texto(Rodape, QStringLiteral("ppPag"), QStringLiteral("Pag.:"), width - 80, 24, rodape);
    auto *pagina = Rodape->add<report::SystemData>(QStringLiteral("ppPagina"), report::SystemData::Kind::PageNumber);
    pagina->setGeometry(0, 24, 0, 16);
    pagina->setFont(rodape);
    pagina->setAlignment(Qt::AlignRight);
    pagina->setAlignToBand(true);
    pagina->setTransparent(true);
}

} // namespace visits::common
