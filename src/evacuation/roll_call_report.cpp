/*
 * Builds the printed roll call in one go, in the constructor: the captions and counters go on the
 * title band, a header band and a detail band get one label and one data field per column, and a
 * row source filled with finished texts is handed over. Each data field is tied to its column by
 * the name campoColuna gives, which LinhasChamada looks up again. Marks changed afterwards do not
 * reach the report.
 */
#include "evacuation/roll_call_report.h"

#include "evacuation/roll_call_columns.h"
#include "platform/db/textformat.h"
#include "platform/report/row_source.h"
#include "platform/report/text_metrics.h"

#include <cmath>

namespace visits::evacuation {

namespace {

constexpr int espaco = 4; // between columns

QFont arial(int points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

// The people's lines, taken when the report is made, in the printed order.
class LinhasChamada : public report::RowSource {
public:
    // The texts are made here, masking included, and no reference to `chamada` is kept, so later
    // changes to it cannot alter the lines.
    LinhasChamada(const Chamada &chamada, Ocultacao oculta)
    {
        for (const int pessoa : chamada.ordemImpressao()) {
            QStringList linha;
            for (int coluna = 0; coluna < TotalColunas; ++coluna)
                linha << textoColuna(chamada, pessoa, coluna, oculta);
            linhas_.push_back(std::move(linha));
        }
    }
    void restart() override { atual_ = -1; }
    bool next() override { return ++atual_ < int(linhas_.size()); }
    bool skip(int rows) override
    {
        atual_ += rows;
        return atual_ < int(linhas_.size());
    }
    int column(const QString &field) const override
    {
        for (int coluna = 0; coluna < TotalColunas; ++coluna)
            if (campoColuna(coluna).compare(field, Qt::CaseInsensitive) == 0)
                return coluna;
        return -1;
    }
    QString text(int column) const override
    {
        // Outside the lines, or for the -1 of an unknown field, the text is empty:
        // QStringList::value checks its range.
        return atual_ >= 0 && atual_ < int(linhas_.size()) ? linhas_[size_t(atual_)].value(column) : QString();
    }

private:
    std::vector<QStringList> linhas_;
    int atual_ = -1;
};

QString quando(const QDateTime &value) { return db::dateTimeToText(value); }

} // namespace

TRelatorioChamada::TRelatorioChamada(const Chamada &chamada, bool ocultaDocumentos, QObject *parent)
    : TF_Relatorio_Default5(parent)
{
    setObjectName(QStringLiteral("RelatorioChamada"));
    const EventoEvacuacao &evento = chamada.evento();
    const QString modo = textoChamada(evento.simulado ? "SIMULADO" : "REAL");
    setDocumentName(textoChamada("TITULO") + QStringLiteral(" - ") + modo);
    setFont(arial(9));

    setLandscape();

    QRBand2->setHeight(92);
    QRLabel1->setCaption(textoChamada("TITULO"));
    QRLabel1->setTop(4);
    QRShape2->setTop(88);
    // The height follows the font's metrics, rounded up with 2 pixels to spare; the width starts
    // at 0 and is left to setAutoSize.
    const auto linha = [this](const char *name, const QString &text, int top, const QFont &font) {
        auto *label = QRBand2->add<report::Label>(QString::fromLatin1(name), text);
        label->setGeometry(160, top, 0, int(std::ceil(report::reportMetrics(font).height())) + 2);
        label->setAutoSize(true);
        label->setFont(font);
        label->setTransparent(true);
        return label;
    };
    QRModo = linha("QRModo", modo, 2, arial(16, true));
    QRLista = linha("QRLista",
                    evento.copiaLocal ? textoChamada("LISTA_COPIA").arg(quando(evento.listaDe))
                                      : textoChamada("LISTA_SERVIDOR").arg(quando(evento.listaDe)),
                    34, arial(10, evento.copiaLocal));
    QRContadores = linha("QRContadores",
                         textoChamada("CONTADORES").arg(chamada.naPlanta()).arg(chamada.seguros()).arg(chamada.faltando()),
                         56, arial(11, true));
    if (ocultaDocumentos) {
        // The extra line at 82 needs room: the band grows by 20 and QRShape2 moves down by as
        // much, which keeps it 4 pixels above the band's end (88 of 92, 108 of 112).
        QRBand2->setHeight(112);
        QRShape2->setTop(108);
        QRPlacas = linha("QRPlacas", textoChamada("PLACAS_COMPLETAS"), 82, arial(9, true));
    }

    ColumnHeaderBand1 = addBand(report::Band::Kind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->setHeight(20);
    ColumnHeaderBand1->setColor(QColor(192, 192, 192));
    DetailBand1 = addBand(report::Band::Kind::Detail, QStringLiteral("DetailBand1"));
    DetailBand1->setHeight(17);
    // Title and data share `left` and the width, which keeps each title over its values. Widths of
    // 60 and 100 would put the first three columns at 0, 64 and 168.
    int left = 0;
    for (int coluna = 0; coluna < TotalColunas; ++coluna) {
        const QString campo = campoColuna(coluna);
        const int largura = larguraImpressa(coluna);
        auto *titulo = ColumnHeaderBand1->add<report::Label>(QStringLiteral("QRTitulo_") + campo, tituloColuna(coluna));
        titulo->setGeometry(left, 2, largura, 16);
        titulo->setFont(arial(9, true));
        titulo->setAlignment(alinhamentoColuna(coluna));
        titulo->setTransparent(true);
        auto *dado = DetailBand1->add<report::DataText>(QStringLiteral("QRDado_") + campo, campo);
        dado->setGeometry(left, 1, largura, 15);
        dado->setAlignment(alinhamentoColuna(coluna));
        dado->setTransparent(true);
        if (coluna == Situacao)
            dado->setFont(arial(9, true));
        left += largura + espaco;
    }
    // Ocultacao::Documento, not DocumentoEPlaca: the plates must stay readable, as the QRPlacas
    // line announces.
    setSource(std::make_unique<LinhasChamada>(chamada, ocultaDocumentos ? Ocultacao::Documento : Ocultacao::Nada));
}

} // namespace visits::evacuation
