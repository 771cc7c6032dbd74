#pragma once
// The oldest lookup dialog: the caller writes the statement into Query
// itself. With WordSearch on, a panel offers a text and a search mode
// ("Conteúdo", "Iniciado por", "Finalizado por") whose pattern reaches the
// statement only as the bound text parameter WordSearch. After OK, Open
// returns the value of column ResultField and GetResults any column of the
// accepted row. A click on a column title sorts ascending, then descending
// (OrdenaColuna). One shared instance, F_PesquisaGlobal, lives from
// start-up to LibExit.
#include "search/search_form.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <vector>

namespace visits::ui {
class DbGrid;
}

namespace visits::search {

class TF_PesquisaGlobal : public SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    int ResultField = 1;           // 1-based column that Open returns
    bool WordSearch = false;       // the search panel is offered
    QWidget *TableForm = nullptr;  // for the caller; the dialog never reads it

    QFrame *Panel1;
    QLabel *Label1;
    QRadioButton *RadioButton1; // "Conteúdo"
    QRadioButton *RadioButton2; // "Iniciado por"
    QRadioButton *RadioButton3; // "Finalizado por"
    QLineEdit *Word_Search;
    QPushButton *B_Pesquisa;
    ui::DbGrid *DBGrid1;
    i18n::Translator *siLang_F_PesquisaGlobal;

    QVariant Open();
    // The value of a 1-based column of the row the last OK accepted; null
    // before any OK and outside the columns.
    QVariant GetResults(int index) const;

    void FormShow(QObject *sender);
    void B_PesquisaClick(QObject *sender);
    void DBGrid1TitleClick(int column);

    // The parameter's value for a text under the chosen mode.
    QString pattern(const QString &text) const;

protected:
    void search() override;
    bool searchesOnEnter(const QWidget *control) const override;
    QWidget *grid() const override;
    void showEvent(QShowEvent *event) override;

private:
    void setParameter();

    std::vector<QVariant> Results;
};

TF_PesquisaGlobal *F_PesquisaGlobal();
void setF_PesquisaGlobal(TF_PesquisaGlobal *window);

} // namespace visits::search
