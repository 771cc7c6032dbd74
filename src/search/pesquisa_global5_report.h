#pragma once
// The search dialog made for report parameters. The caller fills
// parametrosPesquisa and calls Open, which returns the picked row's values
// as texts or, in multi-select mode, one value of each row the user ticked
// in the selection column (field SEL, ticks held in memory only). The search
// panel is always offered and the search runs as the window opens; a search
// that leaves one row accepts it at once. With an active-flag field, "Ativos"
// and "Inativos" restrict the rows. Every Open consumes the request: after
// it the request is back at its reset values. One shared instance,
// F_PesquisaGlobal5Report, lives from start-up to LibExit.
#include "search/parametros_pesquisa.h"
#include "search/search_form.h"
#include "search/word_search_controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QStringList>
#include <memory>
#include <optional>

namespace visits::db {
class UpdateSql;
}
namespace visits::ui {
class TableView;
}

namespace visits::search {

class TF_PesquisaGlobal5Report : public SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QToolButton *B_Localiza;
    QFrame *pnlPesquisa;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QFrame *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    ui::TableView *cxGrid1DBTableView1;
    QFrame *pnlMultiplasSelecao;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;
    db::UpdateSql *UPD_Query;
    i18n::Translator *siLang_F_PesquisaGlobal5Report;

    // The request's answer: no list after a cancel or an error (which is
    // not reported), otherwise the texts described above.
    std::optional<QStringList> Open();

    void B_LocalizaClick(QObject *sender);
    void Word_SearchChange(const QString &text);
    void chkAtivosClick(QObject *sender);
    void b_SelecionarTodosClick(QObject *sender);
    void b_DesmarcarTodosClick(QObject *sender);
    void b_InverterSelecaoClick(QObject *sender);
    void cxGrid1DBTableView1DblClick(QObject *sender);
    void FormShow(QObject *sender);

    // The grid's column for each position: 0 the selection, 1 to 9 the data, 10 the active flag.
    static constexpr int gridColumns = 11;
    static constexpr int activeColumn = 10;

protected:
    void search() override;
    bool searchesOnEnter(const QWidget *control) const override;
    QWidget *grid() const override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QStringList layout() const;
    void bindFields();
    QStringList answer();
    // Sets the selection field of every row to what `tick` makes of its value,
    // then returns to the row that was current.
    void setTicks(int (*tick)(int value));

    std::unique_ptr<WordSearchControls> controls_;
    bool activeFilter_ = false; // the active-flag strip is in force
};

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report();
void setF_PesquisaGlobal5Report(TF_PesquisaGlobal5Report *window);

} // namespace visits::search
