#pragma once
// The search dialogs over a caller's statement (the search dialog and its
// classic twin): the search panel Panel1 with its controls and the plain
// grid DBGrid1 over Query. The statement is the caller's SELECT wrapped in
// the marker lines; a search puts its WHERE line after the WHERE marker and
// opens the query again; a click on a column title sorts by that column,
// ascending, keeping the search's condition.
#include "search/pg_style.h"
#include "search/search_form.h"
#include "search/word_search_controls.h"

#include <QFrame>
#include <functional>
#include <memory>

namespace visits::ui {
class DataSource;
class DbGrid;
}

namespace visits::search {

class PanelSearchForm : public SearchForm {
    Q_OBJECT
public:
    QFrame *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    ui::DataSource *DataSource1;
    ui::DbGrid *DBGrid1;

    void FormShow(QObject *sender);
    void DBGrid1TitleClick(const QString &fieldName);

protected:
    PanelSearchForm(const QStringList &operatorNames, int panelHeight, QWidget *parent = nullptr);

    // Open's steps: the query closed, `lines` written and opened; the mode
    // set (word-search mode shows the panel and the menu's search entry,
    // lists the fields and preselects the field and the operator, 1-based
    // positions; single mode hides them); `prepare` run; the window shown
    // modally. After OK, the value of the 1-based column `resultField` of
    // the current row (null without a row); after a cancel, null. The query
    // is closed on every path.
    QVariant pick(const QStringList &lines, pgStyle style, int defaultField, int defaultOperator, int resultField,
                  const std::function<void()> &prepare = {});
    bool wordSearchMode() const { return wordSearch_; }
    // The search's statement: the WHERE line from the panel, the query opened again.
    void runWhere();

    // Where the panel's controls go: a row for the lists and the text, a
    // row under it for the letter-case options.
    QHBoxLayout *firstRow() const { return firstRow_; }
    QHBoxLayout *secondRow() const { return secondRow_; }

    QWidget *grid() const override;
    void showEvent(QShowEvent *event) override;

private:
    void setMode(pgStyle style, int defaultField, int defaultOperator);

    std::unique_ptr<WordSearchControls> controls_;
    QHBoxLayout *firstRow_;
    QHBoxLayout *secondRow_;
    bool wordSearch_ = false;
};

} // namespace visits::search
