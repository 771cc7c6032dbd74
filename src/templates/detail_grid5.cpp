#include "templates/detail_grid5.h"

#include "common/routines.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/i18n/translator.h"
#include "platform/ui/data_control.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/tool_buttons.h"
#include "common/enter_key.h"
#include "templates/rights.h"
#include "templates/title_sort.h"

#include <QTableView>

namespace visits::templates {

namespace {

bool editing(const db::Query *query)
{
    return query && (query->state() == db::Query::State::Edit || query->state() == db::Query::State::Insert);
}

bool canTakeFocus(const QWidget *w)
{
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

// Changes of other rows held in the query's cache. The row being edited
// counts through RegistroAlterado, so that an edit begun without any change
// asks nothing. (Rows deleted in the cache are seen only when no row is
// being edited; the templates apply a delete at once.)
bool otherUpdatesPending(db::Query &query)
{
    if (!editing(&query))
        return query.updatesPending();
    const bool inserting = query.state() == db::Query::State::Insert;
    for (int row = 0; row < query.fetchedCount(); ++row) {
        if (row == query.recNo() && inserting)
            continue;
        if (query.rowStatus(row) != db::Query::RowStatus::Unmodified)
            return true;
    }
    return false;
}

// The kinds of control whose state read-only viewing saves, by exact class
// (descendants do not match).
QString savedClassOf(const QObject *object)
{
    const char *name = object->metaObject()->className();
    if (qstrcmp(name, "QToolButton") == 0)
        return QStringLiteral("TSpeedButton");
    if (qstrcmp(name, "QAction") == 0)
        return QStringLiteral("TMenuItem");
    if (qstrcmp(name, "visits::ui::DbGrid") == 0)
        return QStringLiteral("TDBGrid");
    return {};
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : TemplateForm(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(525, 347);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setKeyPreview(true);

    Template_Separator1 = addSeparator("Template_Separator1", 5, false);
    B_Novo = addButton("B_Novo", nullptr, "Gravar e inserir um registro");
    B_Grava = addButton("B_Grava", "&Grava", "Gravar e fechar a tela");
    Template_Separator2 = addSeparator("Template_Separator2", 8, true);
    B_Sair = addButton("B_Sair", nullptr, "Fechar a janela");
    ui::onClick(B_Novo, this, &TF_DetailGrid5::B_NovoClick);
    ui::onClick(B_Grava, this, &TF_DetailGrid5::B_GravaClick);
    ui::onClick(B_Sair, this, &TF_DetailGrid5::B_SairClick);

    PopupMenu1 = addMenu("PopupMenu1");
    auto twin = [this](const char *name, const char *caption, const QKeySequence &keys, QToolButton *button,
                       void (TF_DetailGrid5::*handler)(QObject *)) {
        // A null caption comes from the translator.
        return ui::makeMenuTwin(PopupMenu1, this, QString::fromLatin1(name), QString::fromUtf8(caption), keys, button,
                                [this, handler](QAction *item) { (this->*handler)(item); });
    };
    Novo1 = twin("Novo1", nullptr, QKeySequence(Qt::Key_Insert), B_Novo, &TF_DetailGrid5::Novo1Click);
    Grava1 = twin("Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava, &TF_DetailGrid5::Grava1Click);
    N1 = ui::makeMenuSeparator(PopupMenu1, QStringLiteral("N1"));
    Sair1 = twin("Sair1", nullptr, QKeySequence(Qt::Key_Escape), B_Sair, &TF_DetailGrid5::Sair1Click);

    // Attached to nothing here: a derived window with a grid of item rows
    // attaches it and gives its items handlers (their shortcuts work once
    // they are added to the grid).
    PopupMenu2 = addMenu("PopupMenu2");
    auto item = [this](const char *name, const char *caption, const QKeySequence &keys) {
        auto *action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        PopupMenu2->addAction(action);
        return action;
    };
    Adiciona1 = item("Adiciona1", nullptr, QKeySequence(Qt::Key_Insert));
    Modifica1 = item("Modifica1", "&Modifica", QKeySequence(Qt::Key_Return));
    Exclui1 = item("Exclui1", nullptr, QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // Captions that read the same in every language (and every hint) are set above, in code.
    siLang_F_DetailGrid5 = new i18n::Translator(this, "TF_DetailGrid5");
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
    siLang_F_DetailGrid5->captions({
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "&Novo", "B_Novo"),
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "&Novo", "Novo1"),
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "&Sair", "B_Sair"),
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "&Sair", "Sair1"),
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "&Adiciona", "Adiciona1"),
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "&Exclui", "Exclui1"),
    });
    siLang_F_DetailGrid5->messages({
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "Deseja excluir registro?", "IDS_0"),
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "Dados alterados. Deseja gravar o registro?", "IDS_1"),
        QT_TRANSLATE_NOOP3("TF_DetailGrid5", "O registro foi gravado, mas o passo seguinte falhou:\n%1", "IDS_2"),
    });
}

// ---- Creation, show, activation ---------------------------------------------

void TF_DetailGrid5::FormCreate(QObject *)
{
    OnCommit = [](bool) {};
    AfterCommit = [](bool) {};
    OnCancel = [] {};
    FirstTabField = focusWidget(); // the control the derived window gave the focus at creation
}

void TF_DetailGrid5::FormShow(QObject *)
{
    if (canTakeFocus(FirstTabField))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::FormActivate(QObject *)
{
    if (!SaveObjectsNow)
        return;
    if (!isVisible())
        show();
    SavedObjects[0] = TSavedObject{};
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    // Every state is taken before any control is changed: a menu item
    // follows its button, and must be saved as it was, not as its button left it.
    for (QObject *object : findChildren<QObject *>()) {
        if (SavedObjectsCount >= int(SavedObjects.size()))
            break; // no room for more
        const QString savedClass = savedClassOf(object);
        if (savedClass.isEmpty() || object == B_Sair || object == Sair1)
            continue;
        TSavedObject &entry = SavedObjects[size_t(SavedObjectsCount++)];
        entry = TSavedObject{};
        entry.SavedObject = object;
        entry.SavedClass = savedClass;
        if (auto *grid = qobject_cast<ui::DbGrid *>(object))
            entry.ReadOnly = grid->readOnly();
        else if (auto *action = qobject_cast<QAction *>(object))
            entry.Enabled = action->isEnabled();
        else if (auto *button = qobject_cast<QToolButton *>(object))
            entry.Enabled = button->isEnabled();
    }
    for (int i = 1; i < SavedObjectsCount; ++i) {
        QObject *object = SavedObjects[size_t(i)].SavedObject.data();
        if (auto *grid = qobject_cast<ui::DbGrid *>(object))
            grid->setReadOnly(true);
        else if (auto *action = qobject_cast<QAction *>(object))
            action->setEnabled(false);
        else if (auto *button = qobject_cast<QToolButton *>(object))
            button->setEnabled(false);
    }
    SaveObjectsNow = false;
}

// ---- Entry points -----------------------------------------------------------

void TF_DetailGrid5::readRights()
{
    const UserRights rights = readUserRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid5::enableNew()
{
    B_Novo->setEnabled(!NO_Insert);
    Novo1->setEnabled(!NO_Insert);
}

void TF_DetailGrid5::closeModal()
{
    if (editing(MainTable))
        MainTable->cancel(); // an unsaved new row is dropped, an unsaved edit undone
}

void TF_DetailGrid5::NovoRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    readRights();
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject &entry = SavedObjects[size_t(i)];
        if (i == 0) {
            OnShow = entry.OnShow;
            continue;
        }
        QObject *object = entry.SavedObject.data();
        if (!object)
            continue;
        if (entry.SavedClass == u"TSpeedButton")
            static_cast<QToolButton *>(object)->setEnabled(entry.Enabled);
        else if (entry.SavedClass == u"TMenuItem")
            static_cast<QAction *>(object)->setEnabled(entry.Enabled);
        else if (entry.SavedClass == u"TDBGrid")
            static_cast<ui::DbGrid *>(object)->setReadOnly(entry.ReadOnly);
    }
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    enableNew();
    Novo();
    ui::showModal(this);
    closeModal();
}

void TF_DetailGrid5::AlteraRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    readRights();
    if (!OnShow && SavedObjectsCount > 0)
        OnShow = SavedObjects[0].OnShow;
    enableNew();
    SaveObjectsNow = NO_Update;
    Altera();
    ui::showModal(this);
    closeModal();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    const bool saveEnabled = Grava1->isEnabled();
    const bool newEnabled = Novo1->isEnabled();
    for (QToolButton *button : {B_Grava, B_Novo})
        button->setEnabled(false);
    for (QAction *action : {Grava1, Novo1})
        action->setEnabled(false);
    ui::showModal(this);
    B_Grava->setEnabled(saveEnabled);
    Grava1->setEnabled(saveEnabled);
    B_Novo->setEnabled(newEnabled);
    Novo1->setEnabled(newEnabled);
}

void TF_DetailGrid5::ExcluiRegistro(db::Query &MTable, bool Pergunta, int Retorno)
{
    int answer = Retorno;
    if (Pergunta)
        answer = ui::messages().question(siLang_F_DetailGrid5->text("IDS_0")) ? ui::mrYes : ui::mrNo;
    if (answer != ui::mrYes)
        return;
    MainTable = &MTable;
    applyInTransaction(
        [this] {
            MainTable->deleteRow();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); }); // every cached change goes, so the row is listed again
    afterCommit(true);
}

// ---- Operations ---------------------------------------------------------------

void TF_DetailGrid5::Novo() { MainTable->insert(); }

void TF_DetailGrid5::Altera() { MainTable->edit(); }

void TF_DetailGrid5::Cancela() { MainTable->cancelUpdates(); }

void TF_DetailGrid5::Grava()
{
    applyInTransaction(
        [this] {
            if (editing(MainTable))
                MainTable->post();
            MainTable->applyUpdates();
            OnCommit(false);
        },
        [this] { Altera(); }); // back to edit mode, so that the user can correct the row
    afterCommit(false);
}

void TF_DetailGrid5::applyInTransaction(const std::function<void()> &work, const std::function<void()> &undo)
{
    db::Database *database = MainTable->database();
    if (!database)
        throw db::DbError(db::DbError::Kind::Connection,
                          QStringLiteral("No database named %1").arg(MainTable->databaseName()));
    {
        // Inside a transaction the host began, the work runs behind a
        // savepoint and the host's transaction stays the host's to end.
        db::Transaction transaction(*database);
        try {
            work();
            transaction.commit();
        } catch (...) {
            // Whatever the rollback does, the undo runs and the first error is reported.
            transaction.rollbackQuietly();
            try {
                undo();
            } catch (...) {
            }
            throw;
        }
    }
    MainTable->commitUpdates(); // the applied changes leave the cache
}

void TF_DetailGrid5::afterCommit(bool deleted)
{
    // The row is stored: an error from here on does not make it unsaved.
    try {
        AfterCommit(deleted);
    } catch (...) {
        ui::messages().warning(siLang_F_DetailGrid5->text("IDS_2").arg(ui::errorMessage(std::current_exception())));
    }
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *noted = focusWidget();
    ui::DataControl *control = ui::DataControl::of(noted);
    ui::ExitHandler aside;
    if (control) {
        aside = control->exitHandler();
        control->setExitHandler({});
    }
    auto giveBack = [&] {
        if (control)
            control->setExitHandler(aside);
        if (canTakeFocus(noted))
            noted->setFocus(Qt::OtherFocusReason);
    };
    try {
        if (control)
            control->updateRecord(); // a value the field refuses stops here, with its error
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        if (aside)
            aside(control->widget());
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

// ---- Closing, keys, buttons ----------------------------------------------------

void TF_DetailGrid5::FormClose(QObject *, CloseAction &action)
{
    if (!MainTable || NO_Update)
        return;
    if (editing(MainTable))
        ExecutaOnExit();
    if (!MainTable->cachedUpdates() || !(otherUpdatesPending(*MainTable) || common::RegistroAlterado(MainTable)))
        return;
    switch (ui::messages().questionWithCancel(siLang_F_DetailGrid5->text("IDS_1"))) {
    case ui::mrYes: Grava(); break;
    case ui::mrNo: Cancela(); break;
    default: action = CloseAction::None; break;
    }
}

void TF_DetailGrid5::FormKeyPress(QObject *, int &key)
{
    common::enterKey(this, key, common::MultiLineText::KeepsEnter);
}

void TF_DetailGrid5::CliqueTitulo(ui::DbGrid *grid, int column)
{
    if (column >= 0 && column < int(grid->columns().size()))
        sortByGridColumn(*grid, grid->column(column).fieldName, WhereMarkerRule::WhenNoOrderByFound);
}

void TF_DetailGrid5::attachTitleClick(ui::DbGrid *grid)
{
    onTitleClick(grid, this, [this, grid](int column) { CliqueTitulo(grid, column); });
}

void TF_DetailGrid5::B_NovoClick(QObject *)
{
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) {
        const ShowHandler handler = OnShow;
        handler(this);
    }
}

void TF_DetailGrid5::B_GravaClick(QObject *)
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick(QObject *) { close(); }

void TF_DetailGrid5::Novo1Click(QObject *) { B_Novo->click(); }
void TF_DetailGrid5::Grava1Click(QObject *) { B_Grava->click(); }
void TF_DetailGrid5::Sair1Click(QObject *) { B_Sair->click(); }

} // namespace visits::templates
