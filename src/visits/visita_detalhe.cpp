/*
 * Binds the visit's edits, buttons and menu items to the list's own row, so what is typed or
 * looked up lands directly in MainTable. A lookup by key or button ends in the same click handler,
 * which writes the picked code and then calls the field's exit handler to refresh the name beside
 * it. Leaving the document or the plate passes the row to onSite_, after any visitor fill-in.
 * Badge printing and the PDF both start from savedVisitNumber, which stores pending changes before
 * it gives out a number.
 */
#include "visits/visita_detalhe.h"

#include "common/routines.h"
#include "gate/badge.h"
#include "gate/badge_settings.h"
#include "gate/current_time.h"
#include "gate/gate_texts.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_date_edits.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/shared_window.h"
#include "platform/ui/tool_buttons.h"
#include "visits/audit_texts.h"
#include "visits/search_lookup.h"
#include "visits/visit_records.h"
#include "visits/visit_statements.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace visits::visitas {

namespace {

// A widget counts as visible only once its window is shown too, so this is false during
// construction. Null is accepted and gives false.
bool canTakeFocus(const QWidget *w) { return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; }

} // namespace

// Both functions reach the same shared slot: the setter assigns through the reference that
// sharedWindow returns, so the last window set is the one handed out.
TF_VisitaDetalhe *F_VisitaDetalhe() { return ui::sharedWindow<TF_VisitaDetalhe>().data(); }
void setF_VisitaDetalhe(TF_VisitaDetalhe *window) { ui::sharedWindow<TF_VisitaDetalhe>() = window; }

// The base constructor must run first, because the edits, buttons and popup menu wired below are
// its members.
TF_VisitaDetalhe::TF_VisitaDetalhe(ui::DataSource *visits, QWidget *parent)
    : TCF_VisitaDetalhe(visits, parent), onSite_({&changeAuditText, QStringLiteral("F_VisitaDetalhe")})
{
    setObjectName(QStringLiteral("F_VisitaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Visita"));

    // The lambdas call virtual methods when the event comes, so an override in a derived window
    // takes effect without wiring it again.
    DBEdit1->setKeyDownHandler([this](QObject *s, int &key, Qt::KeyboardModifiers shift) { DBEdit1KeyDown(s, key, shift); });
    DBEdit2->setKeyDownHandler([this](QObject *s, int &key, Qt::KeyboardModifiers shift) { DBEdit2KeyDown(s, key, shift); });
    DBEdit7->setKeyDownHandler([this](QObject *s, int &key, Qt::KeyboardModifiers shift) { DBEdit7KeyDown(s, key, shift); });
    DBEdit3->setExitHandler([this](QObject *s) { DBEdit3Exit(s); });
    DBEdit2->setExitHandler([this](QObject *s) { DBEdit2Exit(s); });
    DBEdit7->setExitHandler([this](QObject *s) { DBEdit7Exit(s); });
    ui::onClick(btnVisitante, this, &TF_VisitaDetalhe::btnVisitanteClick);
    // The names cross here: the employee button runs b_empresaClick, while the company button
    // b_empresa runs SpeedButton8Click.
    ui::onClick(b_funcionario, this, &TF_VisitaDetalhe::b_empresaClick);
    ui::onClick(b_empresa, this, &TF_VisitaDetalhe::SpeedButton8Click);
    DBEdit6->setExitHandler([this](QObject *s) { DBEdit6Exit(s); });
    gate::takeCurrentTimeOnKey(TavrinDBDateTimeEdit2);
    gate::takeCurrentTimeOnKey(cxDBDateEdit1);

    // The badge, between the save buttons and the close button.
    B_Cracha = addButton("B_Cracha", nullptr, nullptr);
    // The cast is unchecked: the separator's parent must keep a box layout, or the calls below
    // work on the wrong type.
    auto *tools = static_cast<QBoxLayout *>(Template_Separator2->parentWidget()->layout());
    // Taken out before indexOf is asked, so the index counts the row without the button; inserting
    // there puts it directly before the separator.
    tools->removeWidget(B_Cracha);
    tools->insertWidget(tools->indexOf(Template_Separator2), B_Cracha);
    ui::onClick(B_Cracha, this, &TF_VisitaDetalhe::B_CrachaClick);
    Cracha1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("Cracha1"), QString(), QKeySequence(Qt::Key_F8),
                               B_Cracha);
    // With no button to press, this item carries its own action. The visit number is fetched when
    // the item is chosen, not when the menu is built.
    CrachaPdf1 = ui::makeMenuTwin(PopupMenu1, this, QStringLiteral("CrachaPdf1"), QString(),
                                  QKeySequence(Qt::SHIFT | Qt::Key_F8), nullptr,
                                  [this](QAction *) { gate::saveBadgePdf(savedVisitNumber(), this); });
    // Removing an action from a menu does not delete it. Each one is put back directly before N1,
    // so inserting Cracha1 first gives the order Cracha1, CrachaPdf1, N1.
    PopupMenu1->removeAction(Cracha1);
    PopupMenu1->insertAction(N1, Cracha1);
    PopupMenu1->removeAction(CrachaPdf1);
    PopupMenu1->insertAction(N1, CrachaPdf1);
    gate::translateGateControls(this);
}

void TF_VisitaDetalhe::FormShow(QObject *sender)
{
    TCF_VisitaDetalhe::FormShow(sender); // the visit date takes the focus
    // On the list's field, so the mask holds wherever the plate is edited.
    MainTable->fieldByName(QStringLiteral("PLACA")).setEditMask(plateMask());
}

// The key comes by value, so the caller's Key keeps its value. Going through click() gives the
// keyboard the same path as the mouse.
void TF_VisitaDetalhe::pressOnF3(QToolButton *button, int key)
{
    if (key == Qt::Key_F3)
        button->click(); // a disabled button does nothing
}

void TF_VisitaDetalhe::DBEdit1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers) { pressOnF3(btnVisitante, Key); }
void TF_VisitaDetalhe::DBEdit2KeyDown(QObject *, int &Key, Qt::KeyboardModifiers) { pressOnF3(b_funcionario, Key); }
void TF_VisitaDetalhe::DBEdit7KeyDown(QObject *, int &Key, Qt::KeyboardModifiers) { pressOnF3(b_empresa, Key); }

void TF_VisitaDetalhe::btnVisitanteClick(QObject *)
{
    // A click on a disabled button never arrives, but the method is public and can be called
    // directly, so it checks for itself.
    if (!btnVisitante->isEnabled())
        return;
    const QVariant document =
        openSearch(visitorSearchSql(), 2, 1, 3, search::pgWordSearch, QString(), {QStringLiteral("RG/CPF")});
    if (document.isNull() || !document.isValid())
        return; // cancelled, or the row of visits without a document
    localizaVisitante(document.toString());
}

void TF_VisitaDetalhe::localizaVisitante(const QString &rg_cpf)
{
    // The fill-in runs first whatever the state of the name field; the focus moves there only when
    // a visitor was filled in.
    if (fillInVisitor(*MainTable, rg_cpf) && canTakeFocus(DBEdit1))
        DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_VisitaDetalhe::DBEdit3Exit(QObject *)
{
    // Typing a document never overwrites a visit already named or assigned to an employee.
    if (MainTable->fieldByName(QStringLiteral("NOME_VISITANTE")).isNull() &&
        MainTable->fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).isNull())
        localizaVisitante(DBEdit3->text());
    // Runs whether or not a visitor was looked up, and after the fill-in, so the check sees the
    // values just copied into the row.
    onSite_.check(*MainTable);
}

void TF_VisitaDetalhe::DBEdit6Exit(QObject *) { onSite_.check(*MainTable); }

void TF_VisitaDetalhe::setVisitValue(const char *column, const QVariant &value)
{
    // A field can be written only while its row is being edited. A row already in Insert or Edit
    // is left in that state.
    if (MainTable->state() == db::Query::State::Browse)
        MainTable->edit();
    MainTable->fieldByName(QString::fromLatin1(column)).setValue(value);
}

bool TF_VisitaDetalhe::lookUpCode(QToolButton *button, ui::DbEdit *field, const QString &sql, const char *column)
{
    if (!button->isEnabled())
        return false; // read-only viewing
    field->setFocus(Qt::OtherFocusReason);
    const QVariant code = openSearch(sql, 1, 2, 1, search::pgWordSearch, QString());
    if (code.isNull() || !code.isValid())
        return false; // given up: the code stays as it was
    setVisitValue(column, code);
    return true;
}

void TF_VisitaDetalhe::b_empresaClick(QObject *)
{
    // The code was set by the program and the focus is still in its field, so the name is
    // refreshed by calling the exit handler here.
    if (lookUpCode(b_funcionario, DBEdit2, employeeSearchSql(), "CODIGO_FUNCIONARIO"))
        DBEdit2Exit(DBEdit2);
}

void TF_VisitaDetalhe::DBEdit2Exit(QObject *)
{
    // Looks the name up from the code held in the row, not from the edit's text, and overwrites
    // the old name, so a changed code does not keep the former employee's name.
    setVisitValue("NOME_FUNCIONARIO", employeeName(MainTable->fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).value()));
}

void TF_VisitaDetalhe::SpeedButton8Click(QObject *)
{
    if (lookUpCode(b_empresa, DBEdit7, companySearchSql(), "CODIGO_EMPRESA"))
        DBEdit7Exit(DBEdit7);
}

void TF_VisitaDetalhe::DBEdit7Exit(QObject *)
{
    setVisitValue("RAZAO_SOCIAL", companyName(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()));
}

qint64 TF_VisitaDetalhe::savedVisitNumber()
{
    // Comes before the tests below, so that whatever it changes in the row still counts as a
    // change to save.
    ExecutaOnExit();
    const bool inserting = MainTable->state() == db::Query::State::Insert;
    if (inserting || common::RegistroAlterado(MainTable) || MainTable->updatesPending()) {
        // Calls the base version on purpose: this class's own Grava could print a badge for a new
        // visit, giving a second one on F8 and an unwanted one with the PDF.
        TCF_VisitaDetalhe::Grava(); // the badge printed below is the only one
        Altera();
    }
    return MainTable->fieldByName(QStringLiteral("ID_VISITANTE")).asInteger();
}

void TF_VisitaDetalhe::B_CrachaClick(QObject *) { gate::printBadge(savedVisitNumber(), this); }

void TF_VisitaDetalhe::Grava()
{
    // State and number are both read before saving, since the save ends the Insert state that
    // tells a new visit from a changed one.
    const bool inserting = MainTable->state() == db::Query::State::Insert;
    const qint64 number = MainTable->fieldByName(QStringLiteral("ID_VISITANTE")).asInteger();
    TCF_VisitaDetalhe::Grava();
    // For a changed visit the test stops at the first half, so the badge settings are read only
    // after a new visit is saved.
    if (!inserting || !gate::readBadgeSettings().printOnSave)
        return;
    // The visit is stored: a badge that fails does not make it unsaved.
    try {
        gate::printBadge(number, this);
    } catch (...) {
        // The exception ends here as a warning, so the caller carries on as after any successful
        // save.
        ui::messages().warning(gate::gateText("CRACHA_FALHOU").arg(ui::errorMessage(std::current_exception())));
    }
}

} // namespace visits::visitas
