/*
 * Builds the form for one visit: every field control is bound to a column of the data source
 * passed in, so all of them follow the same record. The file-local helpers create and style the
 * controls and pack each field into a row. The constructor first creates the controls, then lays
 * them out as captions and fields, and last sets the typing order and the focus; the later steps
 * use the pointers stored by the first.
 */
#include "visits/c_visita_detalhe.h"

#include "platform/ui/db_date_edits.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_text.h"
#include "visits/visit_records.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace visits::visitas {

namespace {

// C cannot be deduced from the arguments, so each call names it. Returning the concrete type lets
// the result go straight into its member or through upperCase or boldNavy without a cast.
template <typename C>
C *bound(QWidget *parent, const char *name, const char *column, ui::DataSource *source)
{
    auto *control = new C(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setDataSource(source);
    control->setDataField(QString::fromLatin1(column));
    return control;
}

// Capitals as typed; how much can be typed follows the column (DbEdit).
ui::DbEdit *upperCase(ui::DbEdit *edit)
{
    edit->setCharCase(ui::DbEdit::CharCase::Upper);
    return edit;
}

// Font and palette are changed as copies and take effect only when set back on the control; the
// other font and palette settings are kept.
ui::DbText *boldNavy(ui::DbText *text)
{
    QFont font = text->font();
    font.setBold(true);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    text->setPalette(palette);
    return text;
}

// The caption is read as UTF-8 because it can hold accents, as in \"Código\"; the object name is
// plain ASCII, for which Latin-1 is enough.
QLabel *label(QWidget *parent, const char *name, const char *caption)
{
    auto *l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Without a hint the tooltip is empty and Qt shows none. Since the button refuses focus, clicking
// it leaves the focus in the field being edited.
QToolButton *pictureButton(QWidget *parent, const char *name, const QString &hint = {})
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    button->setToolTip(hint);
    return button;
}

// A field with what stands to its right (buttons, names) on one line.
QWidget *line(QWidget *parent, std::initializer_list<QWidget *> widgets, bool stretch = true)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    // Without this the style's default margins would indent the fields and add height to every
    // row.
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding a widget to the layout makes the row its parent, so the controls created under Fields
    // end up one level deeper.
    for (QWidget *w : widgets)
        layout->addWidget(w);
    // The stretch takes the spare width and keeps fixed-width fields at the left. The visitor and
    // visiting firm rows pass false, so their edits, which have no fixed width, can grow.
    if (stretch)
        layout->addStretch(1);
    return row;
}

} // namespace

TCF_VisitaDetalhe::TCF_VisitaDetalhe(ui::DataSource *visits, QWidget *parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("CF_VisitaDetalhe"));
    resize(672, 468);

    auto *fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("Fields"));
    auto *grid = new QGridLayout(fields);

    Label7 = label(fields, "Label7", "Código");
    DBText2 = boldNavy(bound<ui::DbText>(fields, "DBText2", "ID_VISITANTE", visits));
    Label1 = label(fields, "Label1", "Data");
    TavrinDBDateTimeEdit1 = bound<ui::DbDateEdit>(fields, "TavrinDBDateTimeEdit1", "DATA", visits);
    TavrinDBDateTimeEdit1->setFixedWidth(100);
    Label2 = label(fields, "Label2", "Visitante");
    DBEdit1 = upperCase(bound<ui::DbEdit>(fields, "DBEdit1", "NOME_VISITANTE", visits));
    btnVisitante = pictureButton(fields, "btnVisitante");
    Label8 = label(fields, "Label8", "RG / CPF");
    DBEdit3 = upperCase(bound<ui::DbEdit>(fields, "DBEdit3", "RG_CPF", visits));
    DBEdit3->setFixedWidth(160);
    Label9 = label(fields, "Label9", "Empresa Visitante");
    DBEdit4 = upperCase(bound<ui::DbEdit>(fields, "DBEdit4", "EMPRESA", visits));
    Label10 = label(fields, "Label10", "Veículo");
    DBEdit5 = upperCase(bound<ui::DbEdit>(fields, "DBEdit5", "VEICULO", visits));
    DBEdit5->setFixedWidth(240);
    Label11 = label(fields, "Label11", "Placa");
    DBEdit6 = upperCase(bound<ui::DbEdit>(fields, "DBEdit6", "PLACA", visits));
    DBEdit6->setFixedWidth(90);
    Label3 = label(fields, "Label3", "Funcionário");
    // The employee and company codes are not passed through upperCase, unlike the visit's other
    // text edits.
    DBEdit2 = bound<ui::DbEdit>(fields, "DBEdit2", "CODIGO_FUNCIONARIO", visits);
    DBEdit2->setFixedWidth(80);
    b_funcionario = pictureButton(fields, "b_funcionario");
    DBText1 = boldNavy(bound<ui::DbText>(fields, "DBText1", "NOME_FUNCIONARIO", visits));
    Label4 = label(fields, "Label4", "Entrada");
    TavrinDBDateTimeEdit2 = bound<ui::DbTimeEdit>(fields, "TavrinDBDateTimeEdit2", "HORA_ENTRADA", visits);
    TavrinDBDateTimeEdit2->setFixedWidth(60);
    Label5 = label(fields, "Label5", "Saída");
    cxDBDateEdit1 = bound<ui::DbDateTimeEdit>(fields, "cxDBDateEdit1", "HORA_SAIDA", visits);
    cxDBDateEdit1->setFixedWidth(140);
    Label12 = label(fields, "Label12", "Empresa");
    DBEdit7 = bound<ui::DbEdit>(fields, "DBEdit7", "CODIGO_EMPRESA", visits);
    DBEdit7->setFixedWidth(80);
    b_empresa = pictureButton(fields, "b_empresa", QStringLiteral("Consulta Fornecedor"));
    DBText3 = boldNavy(bound<ui::DbText>(fields, "DBText3", "RAZAO_SOCIAL", visits));
    Label6 = label(fields, "Label6", "Observações");
    DBMemo1 = bound<ui::DbMemo>(fields, "DBMemo1", "OBSERVACAO", visits);
    DBMemo1->setFixedSize(519, 121);

    // The order here is the order on screen, from row 0 (the code) to row 11 (the remarks); it is
    // separate from the typing order set further down.
    const std::pair<QLabel *, QWidget *> rows[] = {
        {Label7, line(fields, {DBText2})},
        {Label1, line(fields, {TavrinDBDateTimeEdit1})},
        {Label2, line(fields, {DBEdit1, btnVisitante}, false)},
        {Label8, line(fields, {DBEdit3})},
        {Label9, line(fields, {DBEdit4}, false)},
        {Label10, line(fields, {DBEdit5})},
        {Label11, line(fields, {DBEdit6})},
        {Label3, line(fields, {DBEdit2, b_funcionario, DBText1})},
        {Label4, line(fields, {TavrinDBDateTimeEdit2})},
        {Label5, line(fields, {cxDBDateEdit1})},
        {Label12, line(fields, {DBEdit7, b_empresa, DBText3})},
        {Label6, line(fields, {DBMemo1})},
    };
    int row = 0;
    for (const auto &[caption, field] : rows) {
        // Row 11 holds the remarks, 121 pixels high, so its caption sits at the top rather than
        // halfway down. The number is tied to the table above: adding or moving a row means
        // changing it here.
        grid->addWidget(caption, row, 0, row == 11 ? Qt::AlignTop | Qt::AlignRight : Qt::Alignment{});
        grid->addWidget(field, row, 1);
        ++row;
    }
    // Spare width goes to the field column, so the captions stay as wide as their text needs.
    grid->setColumnStretch(1, 1);
    contentLayout()->addWidget(fields, 1);

    // The typing order, from the visit date on.
    QWidget *order[] = {TavrinDBDateTimeEdit1, DBEdit1, DBEdit3, DBEdit4, DBEdit5, DBEdit6,
                        DBEdit2, TavrinDBDateTimeEdit2, cxDBDateEdit1, DBEdit7, DBMemo1};
    // Each call places one control after its predecessor, so the pairs must be linked in ascending
    // order: eleven entries give ten links, from date to name up to company to remarks. The
    // buttons and DbText controls take no part.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The window is not shown yet; Qt remembers the choice and gives this field the focus once the
    // window becomes active.
    TavrinDBDateTimeEdit1->setFocus(); // the first field
}

} // namespace visits::visitas
