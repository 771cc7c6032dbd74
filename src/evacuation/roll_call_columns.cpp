/*
 * Defines the roll call's columns in one place: field name, title, printed width, alignment and
 * the text of each cell. A column's number is both its index in colunas and the case chosen in
 * textoColuna, which takes its values from the Chamada. Titles and fixed words are translated at
 * each call, so they follow the language active at that moment.
 */
#include "evacuation/roll_call_columns.h"

#include "gate/listed_twice.h"
#include "platform/db/textformat.h"
#include "platform/i18n/catalogue.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/translator.h"
#include "privacy/masking.h"

#include <cstring>
#include <iterator>

namespace visits::evacuation {

namespace {

// In the table below, each title's translation key repeats campo.
struct Coluna {
    const char *campo;
    i18n::Text titulo;
    int largura;
    Qt::Alignment alinhamento;
};

// The order must match the column numbers used in textoColuna. An extra entry fails to compile,
// but a forgotten one leaves a zero-filled entry at the end, with a null campo.
const Coluna colunas[TotalColunas] = {
    {"SITUACAO", QT_TRANSLATE_NOOP3("ColunasChamada", "Situação", "SITUACAO"), 80, Qt::AlignLeft},
    {"NOME_VISITANTE", QT_TRANSLATE_NOOP3("ColunasChamada", "Nome", "NOME_VISITANTE"), 200, Qt::AlignLeft},
    {"RG_CPF", QT_TRANSLATE_NOOP3("ColunasChamada", "Documento", "RG_CPF"), 100, Qt::AlignLeft},
    {"EMPRESA", QT_TRANSLATE_NOOP3("ColunasChamada", "Empresa", "EMPRESA"), 110, Qt::AlignLeft},
    {"VEICULO", QT_TRANSLATE_NOOP3("ColunasChamada", "Veículo", "VEICULO"), 70, Qt::AlignLeft},
    {"PLACA", QT_TRANSLATE_NOOP3("ColunasChamada", "Placa", "PLACA"), 60, Qt::AlignLeft},
    {"NOME_FUNCIONARIO", QT_TRANSLATE_NOOP3("ColunasChamada", "Funcionário visitado", "NOME_FUNCIONARIO"), 120,
     Qt::AlignLeft},
    {"HORA_ENTRADA", QT_TRANSLATE_NOOP3("ColunasChamada", "Entrada", "HORA_ENTRADA"), 95, Qt::AlignLeft},
    {"TEMPO", QT_TRANSLATE_NOOP3("ColunasChamada", "Na planta há", "TEMPO"), 55, Qt::AlignRight},
    {"ANTES_DE_HOJE", QT_TRANSLATE_NOOP3("ColunasChamada", "Antes de hoje", "ANTES_DE_HOJE"), 60, Qt::AlignLeft},
    {"HORA_SEGURO", QT_TRANSLATE_NOOP3("ColunasChamada", "Seguro às", "HORA_SEGURO"), 50, Qt::AlignLeft},
};

// Found by key, the last argument, through textoChamada. Texts with %1 are returned unfilled, for
// the caller to complete.
const i18n::Text textos[] = {
    QT_TRANSLATE_NOOP3("TextosChamada", "SEGURO", "SEGURO"),
    QT_TRANSLATE_NOOP3("TextosChamada", "FALTANDO", "FALTANDO"),
    QT_TRANSLATE_NOOP3("TextosChamada", "Sim", "SIM"),
    QT_TRANSLATE_NOOP3("TextosChamada", "SIMULADO", "SIMULADO"),
    QT_TRANSLATE_NOOP3("TextosChamada", "EMERGÊNCIA REAL", "REAL"),
    QT_TRANSLATE_NOOP3("TextosChamada", "Lista de evacuação", "TITULO"),
    QT_TRANSLATE_NOOP3("TextosChamada", "Lista do servidor de %1", "LISTA_SERVIDOR"),
    QT_TRANSLATE_NOOP3("TextosChamada", "SERVIDOR INDISPONÍVEL: lista da cópia local de %1", "LISTA_COPIA"),
    QT_TRANSLATE_NOOP3("TextosChamada", "Na planta: %1    Em segurança: %2    Faltando: %3", "CONTADORES"),
    QT_TRANSLATE_NOOP3("TextosChamada",
                       "Documentos mascarados. As placas saem completas: a segurança das pessoas vem primeiro.",
                       "PLACAS_COMPLETAS"),
};

QString traduz(const char *context, const i18n::Text &text)
{
    return i18n::translate(i18n::LanguageDispatcher::current(), context, text.source, text.key);
}

QString formatado(const QDateTime &value, const char *pattern)
{
    return value.isValid() ? db::formatValue(value, db::DataType::DateTime, QString::fromLatin1(pattern)) : QString();
}

} // namespace

// These four accessors do not check the number: it must lie from 0 to TotalColunas - 1.
QString campoColuna(int coluna) { return QString::fromLatin1(colunas[coluna].campo); }
QString tituloColuna(int coluna) { return traduz("ColunasChamada", colunas[coluna].titulo); }
int larguraImpressa(int coluna) { return colunas[coluna].largura; }
Qt::Alignment alinhamentoColuna(int coluna) { return colunas[coluna].alinhamento; }

QString textoChamada(const char *key)
{
    for (const i18n::Text &text : textos)
        if (std::strcmp(text.key, key) == 0)
            return traduz("TextosChamada", text);
    // An unknown key comes back as its own text, so a mistyped key shows on screen or paper and
    // not as a blank.
    return QString::fromUtf8(key);
}

QString textoColuna(const Chamada &chamada, int pessoa, int coluna, Ocultacao oculta)
{
    const Presenca &p = chamada.pessoa(pessoa);
    switch (coluna) {
    case Situacao:
        return textoChamada(p.seguro ? "SEGURO" : "FALTANDO");
    case Nome:
        return p.nome;
    case Documento:
        // The repeat count was made from the full documents when the Chamada was built, so masking
        // the text does not alter it. Masking comes first, so the mark that markedDocument adds is
        // not masked itself.
        return gate::markedDocument(oculta == Ocultacao::Nada ? p.documento : privacy::masked(p.documento),
                                    chamada.vezesListado(pessoa));
    case Empresa:
        return p.empresa;
    case Veiculo:
        return p.veiculo;
    case Placa:
        // Plates are masked only at this level, while documents are masked at every level but
        // Nada.
        return oculta == Ocultacao::DocumentoEPlaca ? privacy::masked(p.placa) : p.placa;
    case Funcionario:
        return p.funcionario;
    case Entrada:
        return formatado(p.entrada, "dd/mm/yyyy hh:nn");
    case Tempo:
        return chamada.tempoNaPlanta(pessoa);
    case AntesDeHoje:
        return chamada.antesDeHoje(pessoa) ? textoChamada("SIM") : QString();
    case SeguroEm:
        // Only the time of day is shown, and a person still missing has an empty cell.
        return p.seguro ? formatado(p.seguroEm, "hh:nn") : QString();
    default:
        // A number outside the columns gives an empty text here.
        return {};
    }
}

} // namespace visits::evacuation
