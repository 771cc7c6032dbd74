/*
 * Shows a modal dialog for editing filter criteria and, when it is accepted, gives the caller's
 * query a new WHERE part. The constructor ties an in-memory criteria query to a grid of row panels
 * and a navigator, and the handlers keep a row's values in step with its operator. Filtro drives
 * the rest: it notes the query's fields, parameters and statement, runs the dialog, builds the
 * lines with buildWhere and has TestaFiltro open them on a second query before it changes the
 * caller's. The stored parameter values last for one Filtro call only.
 */
#include "templates/filter/filtro_global2.h"

#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/i18n/translator.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_ctrl_grid.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/messages.h"
#include "platform/ui/tool_buttons.h"
#include "templates/filter/criteria_table.h"
#include "templates/filter/criteria_where.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>

namespace visits::templates {

namespace {

// The two operators that do not take exactly one typed value: NULO takes none and ENTRE takes two.
// The spelling must match the names in the operator table.
constexpr QStringView nulo = u"NULO";
constexpr QStringView entre = u"ENTRE";

// The row editor's columns, in pixels.
constexpr int connectorWidth = 46;
constexpr int fieldWidth = 170;
constexpr int operatorWidth = 120;
constexpr int valueWidth = 100;
// The five controls take 46 + 170 + 120 + 100 + 100 = 536 pixels; four gaps and two panel margins
// make it 560, which has to fit the dialog's fixed width of 602.
constexpr int columnGap = 4;
constexpr int panelMargin = 4;
constexpr int panelHeight = 27;
constexpr int visibleRows = 8;
constexpr int sideMargin = 8;

// How a criterion's values are written for a field of this type.
FieldKind kindOf(const db::Field &field)
{
    switch (field.dataType()) {
    case db::DataType::Text:
    case db::DataType::Unknown: return FieldKind::Text;
    case db::DataType::DateTime: return FieldKind::DateTime;
    // Any type not named above counts as a number, so a single value typed for it must be a plain
    // number.
    default: return FieldKind::Number;
    }
}

// The object name repeats in each panel. Filtro, valueBoxAccess and insertCriterion tell the
// controls apart by it, so a renamed control must be renamed there too.
template <typename C>
C *addControl(QWidget *panel, QHBoxLayout *row, const char *name, const char *field, int width)
{
    auto *control = new C(panel);
    control->setObjectName(QString::fromLatin1(name));
    control->setDataField(QString::fromLatin1(field));
    control->setFixedWidth(width);
    row->addWidget(control);
    return control;
}

QLabel *heading(QWidget *parent, const char *name, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // A width of 0 leaves the label's size to its layout.
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setModal(true);
    setFixedSize(602, 309);

    B_OK = ui::makeToolButton(this, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    addToolButton(B_OK);
    B_Cancela = ui::makeToolButton(this, QStringLiteral("B_Cancela"), QString(), QString());
    addToolButton(B_Cancela);
    // Accepting only ends exec(); the member OK stays false until Filtro has reopened the caller's
    // query.
    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);

    // Made before the navigator and the grid, because the handlers and the value boxes' event
    // filter read Q_Criterio.
    Q_Criterio = new db::Query(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Upd_Criterio = new db::UpdateSql(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    setUpCriteriaTable(*Q_Criterio, *Upd_Criterio);
    Q_Criterio->afterInsert.connect([this](db::Query &q) { Q_CriterioNewRecord(q); });
    connect(Q_Criterio, &db::Query::fieldChanged, this, [this](int column) { OperadorChange(column); });
    DS_Criterio = new ui::DataSource(this);
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));
    DS_Criterio->setDataSet(Q_Criterio);

    QryTeste = new db::Query(this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));
    QryTeste->setDatabaseName(QStringLiteral("Data_Base"));

    // Heading and navigator, column headings, then the row editor.
    auto *area = new QVBoxLayout;
    area->setContentsMargins(sideMargin, 4, sideMargin, 6);
    area->setSpacing(2);
    auto *top = new QHBoxLayout;
    Label5 = heading(this, "Label5", 0);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    top->addWidget(Label5);
    top->addStretch(1);
    DBNavigator1 = new ui::DbNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setVisibleButtons(ui::DbNavigator::Insert | ui::DbNavigator::Delete);
    DBNavigator1->setConfirmDelete(false);
    DBNavigator1->setDataSource(DS_Criterio);
    top->addWidget(DBNavigator1);
    area->addLayout(top);

    auto *headings = new QHBoxLayout;
    // The indent of 3 + 4 + 46 + 4 = 57 pixels skips the connector column, which has no heading.
    // The widths and gap that follow are the panel's own constants, so headings and columns change
    // together.
    headings->setContentsMargins(3 + panelMargin + connectorWidth + columnGap, 0, 0, 0);
    headings->setSpacing(columnGap);
    Label1 = heading(this, "Label1", fieldWidth);
    Label2 = heading(this, "Label2", operatorWidth);
    Label3 = heading(this, "Label3", 0);
    headings->addWidget(Label1);
    headings->addWidget(Label2);
    headings->addWidget(Label3, 1);
    area->addLayout(headings);

    DBCtrlGrid1 = new ui::DbCtrlGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setPanels(visibleRows, panelHeight, [this](QWidget *panel) { buildPanel(panel); });
    DBCtrlGrid1->setDataSource(DS_Criterio);
    area->addWidget(DBCtrlGrid1, 1);
    contentLayout()->addLayout(area, 1);

    // The navigator's buttons from the keyboard: Ins adds a criterion, Ctrl+Del removes one.
    auto *insertKey = new QAction(this);
    insertKey->setObjectName(QStringLiteral("InsereCriterio"));
    insertKey->setShortcut(QKeySequence(Qt::Key_Insert));
    addAction(insertKey);
    // Clicking the button runs everything connected to it, insertCriterion included, and does
    // nothing while the button is disabled.
    connect(insertKey, &QAction::triggered, this, [this] { DBNavigator1->button(ui::DbNavigator::Insert)->click(); });
    auto *deleteKey = new QAction(this);
    deleteKey->setObjectName(QStringLiteral("ExcluiCriterio"));
    deleteKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, [this] { DBNavigator1->button(ui::DbNavigator::Delete)->click(); });
    // A new criterion is edited at once, from its field.
    connect(DBNavigator1->button(ui::DbNavigator::Insert), &QToolButton::clicked, this, [this] { insertCriterion(); });

    siLang_F_FiltroGlobal2 = new i18n::Translator(this, "TF_FiltroGlobal2");
    siLang_F_FiltroGlobal2->setObjectName(QStringLiteral("siLang_F_FiltroGlobal2"));
    siLang_F_FiltroGlobal2->title(QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "Filtro", "F_FiltroGlobal2"));
    siLang_F_FiltroGlobal2->captions({
        QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "&Cancela", "B_Cancela"),
        QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "Critério de Seleção", "Label5"),
        QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "Campo", "Label1"),
        QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "Operador", "Label2"),
        QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "Valor", "Label3"),
    });
    siLang_F_FiltroGlobal2->messages({
        QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "Erro no Critério de Seleção!", "IDS_0"),
        QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "Data Inválida!", "IDS_1"),
        QT_TRANSLATE_NOOP3("TF_FiltroGlobal2", "Formato válido : DD/MM/AAAA", "IDS_2"),
    });
}

void TF_FiltroGlobal2::buildPanel(QWidget *panel)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(panelMargin, 1, panelMargin, 1);
    row->setSpacing(columnGap);
    auto *conector = addControl<ui::DbComboBox>(panel, row, "DBComboBox3", "CONECTOR", connectorWidth);
    // These are the two words that buildWhere accepts as connectors.
    conector->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    // The list of fields depends on the caller's query, so it is left unset here and Filtro fills
    // it in each panel.
    addControl<ui::DbComboBox>(panel, row, "DBComboBox1", "CAMPO", fieldWidth);
    auto *operador = addControl<ui::DbComboBox>(panel, row, "DBComboBox2", "OPERADOR", operatorWidth);
    operador->setItems(operatorNames());
    for (const char *name : {"DBEdit1", "DBEdit2"}) {
        // name[6] is the digit that ends the name, so DBEdit1 is bound to VALOR1 and DBEdit2 to
        // VALOR2.
        auto *box = addControl<ui::DbEdit>(panel, row, name, name[6] == '1' ? "VALOR1" : "VALOR2", valueWidth);
        // VALOR1 and VALOR2 are 40 characters wide in the criteria table.
        box->setMaxLength(40);
        box->installEventFilter(this);
    }
    row->addStretch(1);
}

// Runs after each insert into the criteria. A field name already in the row is kept when the
// filtered query has that field; otherwise the row gets CampoDefault, which is empty until Filtro
// has read the query's fields.
void TF_FiltroGlobal2::Q_CriterioNewRecord(db::Query &criteria)
{
    criteria.fieldByName(QStringLiteral("CONECTOR")).setValue(QStringLiteral("E"));
    criteria.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("IGUAL"));
    db::Field &campo = criteria.fieldByName(QStringLiteral("CAMPO"));
    if (!campos.contains(campo.asString().trimmed()))
        campo.setValue(CampoDefault);
}

// Clears the values that the new operator does not use: NULO loses both, ENTRE keeps both, and any
// other operator loses VALOR2. A change in another column returns at once, so clearing a value
// here cannot start the work again.
void TF_FiltroGlobal2::OperadorChange(int column)
{
    const db::Field *operador = Q_Criterio->findField(QStringLiteral("OPERADOR"));
    if (!operador || operador->index() != column)
        return;
    const QString op = Q_Criterio->currentValue(column).toString().trimmed();
    if (op == nulo)
        Q_Criterio->fieldByName(QStringLiteral("VALOR1")).clear();
    if (op != entre)
        Q_Criterio->fieldByName(QStringLiteral("VALOR2")).clear();
}

// A filter sees an event before the watched box does, so the box is already editable or read-only
// when the click or focus reaches it. The event is not consumed here; the base class decides that.
bool TF_FiltroGlobal2::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<ui::DbEdit *>(watched);
    if (box) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusIn: valueBoxAccess(box); break;
        default: break;
        }
    }
    return TF_Global_Form5::eventFilter(watched, event);
}

// Reads the operator from the row that this box shows, which need not be the current row. VALOR1
// is closed only for NULO and VALOR2 is open only for ENTRE. When the box shows no fetched row,
// its state is left as it was.
void TF_FiltroGlobal2::valueBoxAccess(ui::DbEdit *box)
{
    const db::Field *operador = Q_Criterio->findField(QStringLiteral("OPERADOR"));
    const int row = box->link().shownRow();
    if (!operador || row < 0 || row >= Q_Criterio->fetchedCount())
        return;
    const QString op = Q_Criterio->valueAt(row, operador->index()).toString().trimmed();
    const bool allowed = box->objectName() == QStringLiteral("DBEdit1") ? op != nulo : op == entre;
    box->setReadOnly(!allowed);
    box->setCursor(allowed ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Each panel has a DBComboBox1, so the search starts from the current panel and not from the grid.
// Without a current panel the focus stays where it is.
void TF_FiltroGlobal2::insertCriterion()
{
    if (QWidget *panel = DBCtrlGrid1->currentPanel())
        if (auto *campo = panel->findChild<ui::DbComboBox *>(QStringLiteral("DBComboBox1")))
            campo->setFocus(Qt::OtherFocusReason);
}

void TF_FiltroGlobal2::Filtro(db::Query &MTable)
{
    // Empties ParametersValues however Filtro ends, whether by one of its early returns or by an
    // exception from opening a query.
    struct ClearParameters {
        std::vector<db::Param> &values;
        ~ClearParameters() { values.clear(); }
    } clearParameters{ParametersValues};

    // The field drop-down lists the query's fields; a new criterion takes the first.
    campos.clear();
    for (int i = 0; i < MTable.fieldCount(); ++i)
        campos << MTable.field(i).fieldName();
    for (ui::DbComboBox *campo : DBCtrlGrid1->findChildren<ui::DbComboBox *>(QStringLiteral("DBComboBox1")))
        campo->setItems(campos);
    // value(0) gives an empty string when the query has no fields, where indexing would be out of
    // range.
    CampoDefault = campos.value(0);
    // The parameter values, by position.
    ParametersValues = MTable.params();
    // The statement as it is now: the new one is made from it.
    QStringList W = MTable.sql();

    // The user edits the criteria; anything but OK leaves MTable alone.
    if (!Q_Criterio->isActive())
        Q_Criterio->open();
    // An active table is not reopened above, so the rows the caller put in are the ones the user
    // sees, from the first one on.
    Q_Criterio->first();
    OK = false;
    if (exec() != QDialog::Accepted)
        return;

    // The old WHERE part goes with its marker; the ORDER BY part is kept for the end.
    Q_Criterio->first(); // a criterion still being edited is posted
    // `W` was read before the dialog ran, and MTable keeps its own copy of the statement until
    // every check has passed.
    const SplitStatement split = splitAtMarkers(W);
    W = split.body;
    const QStringList &T = split.orderBy;

    // One line per criterion; an invalid date ends the call after its message.
    std::vector<Criterion> criteria;
    // Columns are read by position, so their order in the criteria table must stay CONECTOR,
    // CAMPO, OPERADOR, VALOR1, VALOR2, the order of Criterion's members.
    for (; !Q_Criterio->eof(); Q_Criterio->next())
        criteria.push_back({Q_Criterio->field(0).asString(), Q_Criterio->field(1).asString(),
                            Q_Criterio->field(2).asString(), Q_Criterio->field(3).asString(),
                            Q_Criterio->field(4).asString()});
    Q_Criterio->first();
    // Fields are looked up in the caller's query while it still has its old statement. A name it
    // does not have gives no kind, which makes the criterion invalid.
    const WhereLines where = buildWhere(criteria, [&MTable](const QString &name) -> std::optional<FieldKind> {
        const db::Field *field = MTable.findField(name);
        return field ? std::optional(kindOf(*field)) : std::nullopt;
    });
    if (where.status == WhereLines::Status::InvalidDate) {
        ui::messages().error(siLang_F_FiltroGlobal2->text("IDS_1") + u'\n' + siLang_F_FiltroGlobal2->text("IDS_2"));
        return;
    }
    // Only a statement that passes the test replaces the caller's.
    if (where.status != WhereLines::Status::Ok || !TestaFiltro(W + testLines(where))) {
        ui::messages().error(siLang_F_FiltroGlobal2->text("IDS_0"));
        return;
    }
    // The marker goes in with the criteria, so the next Filtro call can find this part and replace
    // it. Without criteria nothing is added, and a later call puts its part at the end of the
    // body, ahead of the ORDER BY lines.
    W << where.lines;
    MTable.setSql(W + T);
    // The values have to be in place after the new SQL is set and before open() runs it.
    restoreParameters(MTable);
    MTable.open();
    // Set last, so that OK stays false when open() throws.
    OK = true;
}

// Opening the query makes the database check names, types and syntax, while the false condition
// keeps rows from coming back. The ORDER BY part is not in the lines Filtro passes, so it is not
// tried here. A thrown error counts as a failed test, and the query is closed before returning in
// either case.
bool TF_FiltroGlobal2::TestaFiltro(const QStringList &lines)
{
    QryTeste->setSql(lines);
    bool opened = false;
    try {
        restoreParameters(*QryTeste);
        QryTeste->open();
        opened = QryTeste->isActive();
    } catch (...) {
        // Whatever the database says, the criteria are wrong.
    }
    QryTeste->close();
    return opened;
}

// Matches by position and not by name, for QryTeste and the caller's query alike. The smaller
// count sets the limit: with three stored values and two parameters the third value is unused, and
// with two values and three parameters the third parameter is left as it is.
void TF_FiltroGlobal2::restoreParameters(db::Query &query) const
{
    const size_t count = std::min(query.params().size(), ParametersValues.size());
    for (size_t i = 0; i < count; ++i) {
        db::Param &param = query.paramByName(query.params()[i].name);
        param.type = ParametersValues[i].type;
        param.value = ParametersValues[i].value;
    }
}

} // namespace visits::templates
