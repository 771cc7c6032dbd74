/*
 * Feeds the on-screen roll call to Qt's views. The table model answers from the shared Chamada,
 * and the filter proxy asks combina, row by row, whether a person fits the typed text. Neither
 * class copies the people, so the Chamada must outlive both. Source rows are the person indexes of
 * the Chamada, which lets the filter test a row without going through the model.
 */
#include "evacuation/roll_call_model.h"

#include "evacuation/roll_call_columns.h"
#include "visits/earlier_day.h"

#include <QColor>
#include <QFont>

namespace visits::evacuation {

namespace {

// Upper case, without accents.
QString simples(const QString &text)
{
    // Form D splits "ã" into "a" and a combining tilde; the tilde is dropped, so "João" becomes
    // "JOAO".
    QString out;
    out.reserve(text.size());
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toUpper();
    return out;
}

QString soDigitos(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

QString soLetrasEDigitos(const QString &text)
{
    QString out;
    for (const QChar c : simples(text))
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

} // namespace

// The tests run from name to document to plate, and the first that fits wins. "jo sil" fits "João
// da Silva" because JO begins JOAO and SIL begins SILVA; the order of the words does not matter.
// Blank text fits everyone.
bool combina(const Presenca &pessoa, const QString &busca)
{
    const QString typed = simples(busca).trimmed();
    if (typed.isEmpty())
        return true;
    const QStringList palavras = typed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList nome = simples(pessoa.nome).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool peloNome = std::all_of(palavras.begin(), palavras.end(), [&](const QString &palavra) {
        return std::any_of(nome.begin(), nome.end(), [&](const QString &parte) { return parte.startsWith(palavra); });
    });
    if (peloNome)
        return true;
    // One digit is enough here. Without the isEmpty test a search of letters alone would fit
    // everyone, since any string contains the empty one.
    const QString digitos = soDigitos(typed);
    if (!digitos.isEmpty() && soDigitos(pessoa.documento).contains(digitos))
        return true;
    // Punctuation goes, so "abc-1" is sought as ABC1; a single character is too short to search
    // the plates.
    const QString placa = soLetrasEDigitos(typed);
    return placa.size() >= 2 && soLetrasEDigitos(pessoa.placa).contains(placa);
}

ModeloChamada::ModeloChamada(Chamada &chamada, QObject *parent) : QAbstractTableModel(parent), chamada_(chamada) {}

QColor ModeloChamada::corSeguro() { return QColor(190, 235, 190); }

int ModeloChamada::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : chamada_.tamanho(); }

int ModeloChamada::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : TotalColunas; }

QVariant ModeloChamada::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return textoColuna(chamada_, row, index.column(), oculta_);
    case Qt::BackgroundRole:
        // Green wins: a safe person who entered before today no longer shows the earlier-day
        // colour.
        if (chamada_.pessoa(row).seguro)
            return corSeguro();
        if (chamada_.antesDeHoje(row))
            return visitas::earlierDayColour();
        return {};
    case Qt::FontRole:
        if (index.column() == Situacao) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alinhamentoColuna(index.column()) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeloChamada::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < TotalColunas)
        return tituloColuna(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// `row` is a row of this model; one taken from a view over FiltroChamada must go through
// mapToSource first.
bool ModeloChamada::alterna(int row)
{
    const bool seguro = chamada_.alterna(row);
    emit dataChanged(index(row, 0), index(row, TotalColunas - 1));
    return seguro;
}

void ModeloChamada::traduz()
{
    emit headerDataChanged(Qt::Horizontal, 0, TotalColunas - 1);
    // An empty model has no valid cell index to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, TotalColunas - 1));
}

FiltroChamada::FiltroChamada(Chamada &chamada, QObject *parent) : QSortFilterProxyModel(parent), chamada_(chamada) {}

void FiltroChamada::setBusca(const QString &busca)
{
    if (busca == busca_)
        return;
    busca_ = busca;
    invalidateRowsFilter();
}

bool FiltroChamada::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return combina(chamada_.pessoa(sourceRow), busca_);
}

} // namespace visits::evacuation
