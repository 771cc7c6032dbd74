/*
 * Builds two cooperating windows that share one current record. The list owns the query, the
 * statements that write it back and the numbering of new rows; it creates the detail window in
 * FormCreate and hands it its data source. New, edit and delete then pass the list's MainTable to
 * the detail window, whose edits work on that same dataset. Counters and recorded values are
 * public so that tests can see which handlers ran and what they found.
 */
#pragma once
// A small list window and its detail window over the item table, written as
// a business window of the module would be: the list (F_Itens) shows the
// items with at least a minimum quantity in a plain grid, sorted by a title
// click; new, edit and delete go to the detail window (F_ItemDetalhe),
// whose controls are bound to the list's DS_MainTable.
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/tool_buttons.h"
#include "templates/detail_grid5.h"
#include "templates/entry_grid5.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <initializer_list>

namespace visits::test {

// Edits the record of the list through the data source it is given, and shows a second,
// independent set of item rows from Q_Linhas. The data source must outlive the window's use of it.
class TF_ItemDetalhe : public templates::TF_DetailGrid5 {
public:
    explicit TF_ItemDetalhe(ui::DataSource *list, QWidget *parent = nullptr) : TF_DetailGrid5(parent)
    {
        setObjectName(QStringLiteral("F_ItemDetalhe"));
        setWindowTitle(QStringLiteral("Detalhes Item"));
        Edit_Nome = add<ui::DbEdit>("Edit_Nome");
        Edit_Nome->setCharCase(ui::DbEdit::CharCase::Upper);
        Edit_Nome->setDataField(QStringLiteral("NOME"));
        Edit_Qtd = add<ui::DbEdit>("Edit_Qtd");
        Edit_Qtd->setDataField(QStringLiteral("QTD"));
        Edit_Qtd->setExitHandler([this](QObject *sender) { Edit_QtdExit(sender); });
        btnBusca = ui::makeToolButton(this, QStringLiteral("btnBusca"), QStringLiteral("..."), QStringLiteral("Busca"));
        contentLayout()->addWidget(btnBusca);
        Memo_Obs = add<ui::DbMemo>("Memo_Obs");
        Memo_Obs->setDataField(QStringLiteral("OBS"));
        // The element type is spelled out because the controls have different classes, and a plain
        // braced list could not deduce a common pointer type.
        for (ui::DataControl *c : std::initializer_list<ui::DataControl *>{Edit_Nome, Edit_Qtd, Memo_Obs})
            c->setDataSource(list);
        // The item rows: a plain grid over a query of its own.
        Q_Linhas = new db::Query(this);
        Q_Linhas->setDatabaseName(QStringLiteral("Data_Base"));
        Q_Linhas->setSql(QStringLiteral("SELECT ID, NOME, QTD FROM ITEM ORDER BY ID"));
        DBGrid1 = add<ui::DbGrid>("DBGrid1");
        DBGrid1->setQuery(Q_Linhas);
        DBGrid1->setReadOnly(false); // editable, until read-only viewing
        Edit_Nome->setFocus(); // the first field
    }

    void FormShow(QObject *sender) override
    {
        TF_DetailGrid5::FormShow(sender);
        ++shows;
        // The query is opened at the first showing only. Later showings keep the rows already
        // loaded, since nothing here closes or refreshes it.
        if (!Q_Linhas->isActive())
            Q_Linhas->open();
    }
    void Edit_QtdExit(QObject *)
    {
        // Reads the field of the dataset and not the text of the control, so a test can tell
        // whether the typed value had reached the record when the handler ran.
        exitValues << MainTable->fieldByName(QStringLiteral("QTD")).asString();
    }

    ui::DbEdit *Edit_Nome, *Edit_Qtd;
    ui::DbMemo *Memo_Obs;
    QToolButton *btnBusca;
    ui::DbGrid *DBGrid1;
    db::Query *Q_Linhas;
    int shows = 0;
    QStringList exitValues; // QTD as each run of Edit_Qtd's exit handler found it

private:
    // Creates a control owned by this window and names it, which lets tests find it by that name.
    // Controls enter the layout in the order of the calls.
    template <typename C>
    C *add(const char *name)
    {
        auto *control = new C(this);
        control->setObjectName(QString::fromLatin1(name));
        contentLayout()->addWidget(control);
        return control;
    }
};

class TF_Itens : public templates::TF_EntryGrid5 {
public:
    explicit TF_Itens(QWidget *parent = nullptr) : TF_EntryGrid5(parent)
    {
        setObjectName(QStringLiteral("F_Itens"));
        setWindowTitle(QStringLiteral("Itens"));
        // The comparison leaves out rows whose QTD is NULL as well as those below the minimum.
        // With the default of 0 set below, negative quantities are hidden.
        MainTable->setSql(QStringList{QStringLiteral("SELECT * FROM (SELECT ID, NOME, QTD, OBS FROM ITEM"),
                                      QStringLiteral(" WHERE QTD >= :MINIMO ORDER BY ID)"), QStringLiteral(" ")});
        MainTable->setParam(QStringLiteral("MINIMO"), 0);
        // ID is missing from the SET list and the row is found by :OLD_ID, so an edit does not
        // change the key of an item.
        UPD_MainTable->modifySql = {QStringLiteral("UPDATE ITEM SET NOME = :NOME, QTD = :QTD, OBS = :OBS"),
                                    QStringLiteral(" WHERE ID = :OLD_ID")};
        UPD_MainTable->insertSql = {QStringLiteral("INSERT INTO ITEM (ID, NOME, QTD, OBS)"),
                                    QStringLiteral(" VALUES (:ID, :NOME, :QTD, :OBS)")};
        UPD_MainTable->deleteSql = {QStringLiteral("DELETE FROM ITEM WHERE ID = :OLD_ID")};
        // Gives a new record its ID as soon as the insert starts, for the INSERT statement to use.
        // The first gets 100, the next 101; a cancelled insert still uses up its number. Rows
        // prepared by a test need other IDs to avoid a clash.
        MainTable->afterInsert.connect([this](db::Query &q) {
            q.fieldByName(QStringLiteral("ID")).setValue(nextId++);
        });

        Panel1 = new QWidget(this);
        Panel1->setObjectName(QStringLiteral("Panel1"));
        auto *criteria = new QHBoxLayout(Panel1);
        Data1 = new ui::DateEdit(Panel1);
        Data1->setObjectName(QStringLiteral("Data1"));
        Data2 = new ui::DateEdit(Panel1);
        Data2->setObjectName(QStringLiteral("Data2"));
        criteria->addWidget(Data1);
        criteria->addWidget(Data2);
        contentLayout()->addWidget(Panel1);
        DBGrid1 = new ui::DbGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setQuery(DS_MainTable->dataSet());
        // OBS is selected by the query but has no column here; it is there for the memo of the
        // detail window.
        DBGrid1->setColumns({{QStringLiteral("ID"), QStringLiteral("Código"), 50},
                             {QStringLiteral("NOME"), QStringLiteral("Nome"), 150},
                             {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 60}});
        contentLayout()->addWidget(DBGrid1, 1);
        attachTitleClick(DBGrid1);
        // New is wired to the button's signal, while edit and delete override handlers of the base
        // class. The counter goes up before the detail window is called, so it counts clicks even
        // when no record results. F_ItemDetalhe must exist by then.
        connect(B_Novo, &QToolButton::clicked, this, [this] {
            ui::guarded([this] {
                ++novos;
                F_ItemDetalhe->NovoRegistro(*MainTable);
            });
        });
        setKeyPreview(true);
    }

    // The detail window is created here and not in the constructor, so F_ItemDetalhe is null until
    // this has run. Passing this as the parent ties its lifetime to the list window.
    void FormCreate(QObject *sender) override
    {
        TF_EntryGrid5::FormCreate(sender);
        F_ItemDetalhe = common::createForm<TF_ItemDetalhe>(DS_MainTable, this);
    }
    void B_AlteraClick(QObject *sender) override
    {
        // The base handler runs first; if it throws, the detail window is not opened.
        // B_ExcluiClick keeps the same order.
        TF_EntryGrid5::B_AlteraClick(sender);
        F_ItemDetalhe->AlteraRegistro(*MainTable);
    }
    void B_ExcluiClick(QObject *sender) override
    {
        TF_EntryGrid5::B_ExcluiClick(sender);
        F_ItemDetalhe->ExcluiRegistro(*MainTable, true, 0);
    }

    // Gives the NOME values in the current row order, so a test can check filtering and sorting.
    // Column 1 is NOME because the query selects ID first and columns count from 0; changing the
    // select order breaks this. A closed query gives an empty list.
    QStringList names()
    {
        QStringList out;
        for (int row = 0; MainTable->isActive() && row < MainTable->recordCount(); ++row)
            out << MainTable->valueAt(row, 1).toString();
        return out;
    }

    QWidget *Panel1;
    ui::DateEdit *Data1, *Data2;
    ui::DbGrid *DBGrid1;
    TF_ItemDetalhe *F_ItemDetalhe = nullptr;
    int novos = 0;
    int nextId = 100;
};

} // namespace visits::test
