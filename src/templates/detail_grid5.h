#pragma once
// The detail window template: the modal window in which one row of a list
// window's query is created, edited, viewed or deleted. The derived
// window's data controls are bound to the list window's DS_MainTable, so it
// edits the list's current row in place; changes stay in the query's cache
// until Grava (or ExcluiRegistro) applies them inside a transaction. Users
// without the update right see the row read-only: at activation every plain
// toolbar button and menu item but close is disabled and every plain data
// grid made read-only, their states kept in SavedObjects until the next
// NovoRegistro gives them back.
//
// A derived window: binds its data controls to the list's DS_MainTable;
// gives the focus to its first field in its constructor (it becomes
// FirstTabField); overrides FormShow (calling this one first) to prepare
// the row; replaces OnCommit to write further rows in the same transaction.
// Make it with common::createForm.
#include "templates/template_form.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <array>

namespace visits::db {
class Query;
}
namespace visits::i18n {
class Translator;
}
namespace visits::ui {
class DbGrid;
}

namespace visits::templates {

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    TemplateForm::ShowHandler OnShow; // entry 0 only: the window's show handler
    std::function<void(QObject *)> OnEnter;
    std::function<void(QObject *)> OnExit;
    std::function<void(QObject *, int &, Qt::KeyboardModifiers)> OnKeyDown;
};
using TSavedObjects = std::array<TSavedObject, 513>;

class TF_DetailGrid5 : public TemplateForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    QMenu *PopupMenu1;
    QAction *Novo1, *Grava1, *Sair1, *N1;
    QMenu *PopupMenu2;
    QAction *Adiciona1, *Modifica1, *Exclui1;
    QToolButton *B_Novo, *B_Grava, *B_Sair;
    QFrame *Template_Separator1, *Template_Separator2;
    i18n::Translator *siLang_F_DetailGrid5;

    QString LogKorve;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    db::Query *MainTable = nullptr; // the list's query of the current call; never owned
    int ButtonResult = 0;
    QWidget *FirstTabField = nullptr;
    std::function<void(bool deleted)> OnCommit;
    // Runs once a save or a delete is committed (the list window follows it).
    std::function<void(bool deleted)> AfterCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Entry points.
    virtual void NovoRegistro(db::Query &MTable);
    virtual void AlteraRegistro(db::Query &MTable);
    virtual void ConsultaRegistro(db::Query &MTable);
    virtual void ExcluiRegistro(db::Query &MTable, bool Pergunta, int Retorno);

    // Operations.
    virtual void Novo();
    virtual void Altera();
    virtual void Grava();
    virtual void Cancela();
    virtual void ExecutaOnExit();

    // Handlers.
    void FormCreate(QObject *sender) override;
    void FormShow(QObject *sender) override;
    void FormActivate(QObject *sender) override;
    void FormClose(QObject *sender, CloseAction &action) override;
    void FormKeyPress(QObject *sender, int &key) override;
    virtual void CliqueTitulo(ui::DbGrid *grid, int column);
    virtual void B_NovoClick(QObject *sender);
    virtual void B_GravaClick(QObject *sender);
    virtual void B_SairClick(QObject *sender);
    virtual void Novo1Click(QObject *sender);
    virtual void Grava1Click(QObject *sender);
    virtual void Sair1Click(QObject *sender);

    // Runs CliqueTitulo on a click on one of the grid's column titles.
    void attachTitleClick(ui::DbGrid *grid);

private:
    // The save and delete protocol: runs `work` inside a transaction of its
    // own (behind a savepoint when the host's is open) and commits; on an
    // error rolls back, runs `undo` whatever the rollback did, and raises the
    // first error again. After success the query's applied changes are cleared.
    void applyInTransaction(const std::function<void()> &work, const std::function<void()> &undo);
    // Runs AfterCommit; its error is shown as such and the row stays saved.
    void afterCommit(bool deleted);
    void readRights();
    void enableNew();
    void closeModal();
};

} // namespace visits::templates
