#pragma once
// The module's lookup dialog. Open hands it a complete SELECT statement and
// returns the value of one column of the row the user picks, or null when
// the user cancels. In word-search mode a panel narrows the rows by one
// condition (column, operator, text, letter case); a search that leaves one
// row accepts it at once. In every mode a column title sorts by its column.
// ROWID columns never show, but may be the returned column. One shared
// instance, F_PesquisaGlobal5, lives from start-up to LibExit.
#include "search/panel_search_form.h"

#include <QVariant>

namespace visits::search {

class TF_PesquisaGlobal5 : public PanelSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QToolButton *B_Localiza;
    i18n::Translator *siLang_F_PesquisaGlobal5;

    // ResultField, DefaultField: 1-based column positions; DefaultOperator:
    // 1-based in "Iniciado" ... "<>"; OrderField: a column alias to sort by
    // at first, or empty. Errors before the window shows reach the caller.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    // The search: WHERE line, query opened again, rows counted up to the
    // second. One row is accepted at once; with two or more the first row
    // is current and the action ends silently (a silent abort).
    void B_LocalizaClick(QObject *sender);
    void Word_SearchChange(const QString &text);

protected:
    void search() override;
    bool searchesOnEnter(const QWidget *control) const override;

private:
    void hideRowid();
};

// The shared instance; null outside start-up to LibExit.
TF_PesquisaGlobal5 *F_PesquisaGlobal5();
void setF_PesquisaGlobal5(TF_PesquisaGlobal5 *window);

} // namespace visits::search
