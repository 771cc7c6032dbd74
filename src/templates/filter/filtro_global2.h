#pragma once
// The global filter dialog. A list window creates one per filter action,
// fills its criteria table Q_Criterio (rows of CONECTOR, CAMPO, OPERADOR,
// VALOR1, VALOR2) and calls Filtro with its open main query. The user edits
// the criteria in the row editor; on OK the criteria become the statement's
// WHERE part (criteria_where.h), the new statement is tried on QryTeste with
// a condition that is always false, and only when it passes is the caller's
// query given the new SQL, its parameter values (by position) and reopened.
// OK tells the caller whether that happened. Cancel, the close box and any
// invalid criterion leave the caller's query as it was. The dialog never
// writes to the database: the criteria rows live in memory only.
#include "common/global_form5.h"
#include "platform/db/types.h"

#include <QLabel>
#include <QStringList>
#include <vector>

namespace visits::db {
class Query;
class UpdateSql;
}
namespace visits::i18n {
class Translator;
}
namespace visits::ui {
class DataSource;
class DbComboBox;
class DbCtrlGrid;
class DbEdit;
class DbNavigator;
}

namespace visits::templates {

class TF_FiltroGlobal2 : public common::TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);

    // True exactly when the last Filtro call rewrote and reopened the caller's query.
    bool OK = false;

    db::Query *Q_Criterio;   // the criteria, in memory
    db::UpdateSql *Upd_Criterio;
    ui::DataSource *DS_Criterio;
    db::Query *QryTeste;     // tries the new statement
    QToolButton *B_OK, *B_Cancela;
    QLabel *Label5, *Label1, *Label2, *Label3;
    ui::DbNavigator *DBNavigator1;
    // One panel per criterion row, each with the same controls: DBComboBox3
    // (CONECTOR), DBComboBox1 (CAMPO), DBComboBox2 (OPERADOR), DBEdit1
    // (VALOR1), DBEdit2 (VALOR2).
    ui::DbCtrlGrid *DBCtrlGrid1;
    i18n::Translator *siLang_F_FiltroGlobal2;

    // Lets the user edit the criteria; on OK, with criteria that build and
    // test well, rewrites MTable's WHERE part and reopens it. An error when
    // MTable itself is reopened propagates (MTable then holds the new SQL
    // and is closed).
    void Filtro(db::Query &MTable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanel(QWidget *panel);
    void Q_CriterioNewRecord(db::Query &criteria);
    void OperadorChange(int column);
    // The value box becomes editable (text cursor) or read-only ("not
    // allowed" cursor) by the operator of the row it shows.
    void valueBoxAccess(ui::DbEdit *box);
    void insertCriterion();
    // Whether the statement (a test copy that returns no rows) opens.
    bool TestaFiltro(const QStringList &lines);
    void restoreParameters(db::Query &query) const;

    QString CampoDefault;
    QStringList campos; // the filtered query's field names, in order
    std::vector<db::Param> ParametersValues; // value and type of each parameter, by position
};

} // namespace visits::templates
