#pragma once
// The roll call on screen: one row per person, the columns of
// roll_call_columns.h, safe people in green and those who entered before today
// in the register's colour for such visits; and the filter that narrows the
// rows to what the guard types (name, document or plate).
#include "evacuation/roll_call.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace visits::evacuation {

enum class Ocultacao; // roll_call_columns.h

class ModeloChamada : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloChamada(Chamada &chamada, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Marks person `row` safe or missing again; returns the new state.
    bool alterna(int row);
    // The titles and texts again, in the module's language now.
    void traduz();
    // What the rows hide from this user (Ocultacao::Nada unless set).
    void setOcultacao(Ocultacao oculta) { oculta_ = oculta; }

    static QColor corSeguro();

private:
    Chamada &chamada_;
    Ocultacao oculta_{}; // Ocultacao::Nada
};

// Whether a person matches what the guard typed: every word typed begins a
// word of the name (accents and case aside), or the digits typed lie in the
// document's digits, or the letters and digits typed lie in the plate.
bool combina(const Presenca &pessoa, const QString &busca);

class FiltroChamada : public QSortFilterProxyModel {
    Q_OBJECT
public:
    FiltroChamada(Chamada &chamada, QObject *parent = nullptr);

    QString busca() const { return busca_; }
    void setBusca(const QString &busca);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    Chamada &chamada_;
    QString busca_;
};

} // namespace visits::evacuation
