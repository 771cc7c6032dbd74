/*
 * Runs a lookup over a statement that the caller has already written into Query. Open shows the
 * window, and the show event leads to FormShow, which binds the first pattern and opens the query.
 * Searches change the bound parameter and leave the SQL alone, while title clicks rewrite the SQL.
 * On OK the current row is copied into Results, so GetResults still works after the query is
 * closed.
 */
#include "search/pesquisa_global.h"

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/shared_window.h"
#include "platform/ui/tool_buttons.h"
#include "search/ordena_coluna.h"
#include "search/search_sql.h"

#include <QGridLayout>
#include <QShowEvent>

namespace visits::search {

namespace {

// The caller's statement has to name its parameter exactly like this when WordSearch is on.
const QString parameterName = QStringLiteral("WordSearch");

} // namespace

// sharedWindow returns a reference to one pointer per window type, which the setter below
// overwrites; the window it pointed to before is not deleted here.
TF_PesquisaGlobal *F_PesquisaGlobal() { return ui::sharedWindow<TF_PesquisaGlobal>(); }
void setF_PesquisaGlobal(TF_PesquisaGlobal *window) { ui::sharedWindow<TF_PesquisaGlobal>() = window; }

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : SearchForm(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(426, 336);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(62);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // The first mode is set once, here. FormShow does not touch the radio buttons, so the user's
    // last choice carries over to the next opening.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Push buttons in a Qt dialog are auto-default and can take the Enter key; here Enter is
    // decided by searchesOnEnter.
    B_Pesquisa->setAutoDefault(false);
    auto *layout = new QGridLayout(Panel1);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(2);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(RadioButton1, 0, 1);
    layout->addWidget(RadioButton2, 0, 2);
    layout->addWidget(RadioButton3, 0, 3);
    layout->addWidget(Word_Search, 1, 0, 1, 3);
    layout->addWidget(B_Pesquisa, 1, 3);
    contentLayout()->addWidget(Panel1);
    ui::onClick(B_Pesquisa, this, &TF_PesquisaGlobal::B_PesquisaClick);

    DBGrid1 = addGrid();
    connect(DBGrid1, &ui::DbGrid::titleClicked, this,
            [this](int column) { ui::guarded([&] { DBGrid1TitleClick(column); }); });
    useContextMenu(Panel1, PopupMenu2);

    siLang_F_PesquisaGlobal = new i18n::Translator(this, "TF_PesquisaGlobal");
    siLang_F_PesquisaGlobal->setObjectName(QStringLiteral("siLang_F_PesquisaGlobal"));
    // The last string of an entry matches the object name of its control, so a renamed control
    // needs its entry changed too.
    siLang_F_PesquisaGlobal->captions({
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "Modo de Pesquisa:", "Label1"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "Conteúdo", "RadioButton1"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "Iniciado por", "RadioButton2"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "Finalizado por", "RadioButton3"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "&Pesquisar", "B_Pesquisa"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "&Pesquisar", "Localizar1"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "&Localizar", "Localizar2"),
    });
    siLang_F_PesquisaGlobal->hints({
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "Considera o conteúdo do campo para executar a pesquisa", "RadioButton1"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "Considera o início do campo para executar a pesquisa", "RadioButton2"),
        QT_TRANSLATE_NOOP3("TF_PesquisaGlobal", "Considera o final do campo para executar a pesquisa", "RadioButton3"),
    });
}

QVariant TF_PesquisaGlobal::Open()
{
    const QueryCloser closer = closingQuery();

    // The query is opened by FormShow while the window is shown, so it can still be inactive here
    // if that opening failed.
    if (!runModal() || !Query->isActive())
        return {};
    // The row is gathered in a local vector first; a failure while reading leaves the previous
    // Results intact. An accepted but empty query gives one null per field.
    std::vector<QVariant> values;
    for (int i = 0; i < Query->fieldCount(); ++i)
        values.push_back(Query->isEmpty() ? QVariant() : Query->field(i).value());
    Results = std::move(values);
    return GetResults(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Valid positions run from 1 to the number of columns: with three columns, 1 reads Results[0]
    // and 3 reads Results[2], while 0 and 4 give null.
    if (index < 1 || index > int(Results.size()))
        return {};
    return Results[size_t(index - 1)];
}

// For "ana" the three modes give "%ANA%", "ANA%" and "%ANA". An empty text gives "%%" or "%",
// which as a LIKE pattern lets every non-null value through.
QString TF_PesquisaGlobal::pattern(const QString &text) const
{
    const QString value = trimmedValue(caseValue(text, LetterCase::Upper));
    if (RadioButton1->isChecked())
        return u'%' + value + u'%';
    if (RadioButton2->isChecked())
        return value + u'%';
    return u'%' + value;
}

void TF_PesquisaGlobal::setParameter() { Query->setParam(parameterName, pattern(Word_Search->text()), db::DataType::Text); }

void TF_PesquisaGlobal::FormShow(QObject *)
{
    Localizar1->setEnabled(WordSearch);
    // Cleared before setParameter, so the first opening runs with the pattern of an empty text and
    // not with the previous search.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        setParameter();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
    // Closing first makes the query run again even if it was left open, with the parameter just
    // bound.
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *)
{
    // The new value must be bound before the query is opened again, or the rows would still answer
    // the old text.
    setParameter();
    Query->close();
    Query->open();
}

// The rewritten ORDER BY stays in Query's text, so later searches keep the chosen sort.
void TF_PesquisaGlobal::DBGrid1TitleClick(int column) { OrdenaColuna(DBGrid1, column); }

void TF_PesquisaGlobal::search() { B_PesquisaClick(Localizar1); }

bool TF_PesquisaGlobal::searchesOnEnter(const QWidget *control) const
{
    // A null control is refused first. isAncestorOf is false for the panel itself, so the focus
    // has to be in one of its controls.
    return control && Panel1->isVisible() && Panel1->isAncestorOf(control);
}

QWidget *TF_PesquisaGlobal::grid() const { return DBGrid1; }

void TF_PesquisaGlobal::showEvent(QShowEvent *event)
{
    SearchForm::showEvent(event);
    // A window restored by the window system also gets a show event; running FormShow then would
    // clear the text and run the query again.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(this); });
}

} // namespace visits::search
