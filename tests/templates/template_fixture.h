#pragma once
// The module as the templates meet it: the data module with its connection
// Database1 adopting a raw handle of a fresh host database of the engine
// under test (as DBSync does), a table of items (ID, NOME not null, QTD
// not negative, OBS) with three rows, the user's rights row, message boxes
// answered from a queue, and a second connection that sees only what was
// committed.
#include "common/routines.h"
#include "common/window_driver.h"
#include "data/datamodule_library.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "support/engines.h"
#include "support/qt_printers.h"
#include "support/typing.h"

#include <QApplication>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace visits::test {

// Message boxes answered from a queue; every box is recorded.
class AnsweredMessages : public ui::MessageService {
public:
    AnsweredMessages() { ui::setMessageService(this); }
    ~AnsweredMessages() override { ui::setMessageService(nullptr); }
    void warning(const QString &text) override { warnings << text; }
    void error(const QString &text) override { errors << text; }
    bool question(const QString &text) override { return next(text) == ui::mrYes; }
    ui::ModalResult questionWithCancel(const QString &text) override { return next(text); }

    std::deque<ui::ModalResult> answers;
    QStringList warnings, errors, questions;

private:
    ui::ModalResult next(const QString &text)
    {
        questions << text;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return ui::mrCancel;
        }
        const ui::ModalResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

template <typename E>
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        handle = engine.openRaw();
        module = std::make_unique<data::TDataModule_Library>(nullptr);
        data::setDataModule_Library(module.get());
        module->Database1->adopt(E::engine, handle);
        hostdb::CreateOptions options;
        options.rolePassword = QStringLiteral("senha-dos-testes");
        hostdb::create(*module->Database1, options);
        exec(QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, nome VARCHAR(30) NOT NULL, qtd NUMERIC(5), "
                            "obs VARCHAR(200), CONSTRAINT qtd_positiva CHECK (qtd >= 0))"));
        exec(QStringLiteral("INSERT INTO item (id, nome, qtd) VALUES (1, 'Caneta', 10)"));
        exec(QStringLiteral("INSERT INTO item (id, nome, qtd) VALUES (2, 'Borracha', 0)"));
        exec(QStringLiteral("INSERT INTO item (id, nome, qtd, obs) VALUES (3, 'Apontador', 5, 'azul')"));
        common::setLogHabilitado(false);
    }
    void TearDown() override
    {
        QApplication::processEvents(); // deferred deletions
        common::setLogHabilitado(false);
        data::setDataModule_Library(nullptr);
        module.reset(); // releases the adopted handle without closing it
        if (other)
            E::closeRaw(other);
        E::closeRaw(handle);
    }

    void exec(const QString &statement, const QVariantList &values = {})
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(statement);
        for (int i = 0; i < values.size(); ++i)
            q.setParam(QString::number(i + 1), values[i]);
        q.execSql();
    }
    // The connected user's rights (1 forbids).
    void setRights(int noInsert, int noUpdate, int noDelete)
    {
        exec(QStringLiteral("DELETE FROM KORVE.DIREITOS_USUARIO WHERE USUARIO = :1"), {common::UsuarioAtual()});
        exec(QStringLiteral("INSERT INTO KORVE.DIREITOS_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                            "VALUES (:1, :2, :3, :4)"),
             {common::UsuarioAtual(), noInsert, noUpdate, noDelete});
    }
    // What another workstation sees: committed data only.
    QString seen(const char *statement)
    {
        if (!other)
            other = engine.openRaw();
        return E::rawScalar(other, statement);
    }
    bool inTransaction() { return module->Database1->inTransaction(); }

    E engine;
    void *handle = nullptr;
    void *other = nullptr;
    std::unique_ptr<data::TDataModule_Library> module;
    AnsweredMessages boxes;
};

// Runs `drive` on the modal window `name` when it shows; a window still open
// afterwards is a failure, and is hidden so that the test goes on.
inline std::unique_ptr<WindowAnswer> onModal(const char *name, std::function<void(QWidget *)> drive)
{
    return std::make_unique<WindowAnswer>(QString::fromLatin1(name), [drive](QWidget *window) {
        drive(window);
        if (window->isVisible()) {
            ADD_FAILURE() << window->objectName().toStdString() << " was left open";
            window->hide();
        }
    });
}

template <typename W = QWidget>
W *child(QWidget *window, const char *name)
{
    W *found = window->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace visits::test
