// A second gatehouse workstation for the tests: a process of its own with its
// own PostgreSQL connection (the libpq connection string is the argument),
// the visitor register open on it, driven with keys by one command per line
// on stdin, answering one line on stdout:
//   new NAME        a new visit named NAME, saved       -> "saved ID" | "error TEXT"
//   edit ID NAME    visit ID renamed, saved              -> "saved" | "error TEXT"
//   delete ID       visit ID deleted (Yes to the question) -> "deleted" | "error TEXT"
//   quit
// Each command searches first, so it acts on the database as it is now.
#include "common/routines.h"
#include "common/window_driver.h"
#include "data/datamodule_library.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "support/typing.h"
#include "visits/visita.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <iostream>
#include <libpq-fe.h>
#include <memory>
#include <string>

using namespace visits;

namespace {

// Questions are answered Yes; errors are kept for the reply.
class Answers : public ui::MessageService {
public:
    void warning(const QString &text) override { errors << text; }
    void error(const QString &text) override { errors << text; }
    bool question(const QString &) override { return true; }
    ui::ModalResult questionWithCancel(const QString &) override { return ui::mrNo; }
    QStringList errors;
};

class Workstation {
public:
    explicit Workstation(visitas::TF_Visita *list) : list_(list) {}

    std::string run(const QString &line)
    {
        answers_.errors.clear();
        const QString verb = line.section(u' ', 0, 0);
        if (verb == u"new")
            return newVisit(line.section(u' ', 1));
        if (verb == u"edit")
            return edit(line.section(u' ', 1, 1).toInt(), line.section(u' ', 2));
        if (verb == u"delete")
            return remove(line.section(u' ', 1, 1).toInt());
        return "error unknown command";
    }
    Answers &answers() { return answers_; }

private:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        test::activate(list_);
        list_->DBGrid1->view()->setFocus();
        QTest::keyClick(list_->DBGrid1->view(), key, modifiers);
        QApplication::processEvents();
    }
    void search()
    {
        list_->B_Localiza->click();
        QApplication::processEvents();
    }
    bool select(int id)
    {
        search();
        db::Query &q = *list_->MainTable;
        const int column = q.fieldByName(QStringLiteral("ID_VISITANTE")).index();
        for (int row = 0; row < q.recordCount(); ++row)
            if (q.valueAt(row, column).toInt() == id) {
                q.setRecNo(row);
                return true;
            }
        return false;
    }
    // Types the name and saves; the window is closed without saving when the save fails.
    void typeAndSave(QWidget *w, const QString &name)
    {
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("DBEdit1"));
        edit->setFocus();
        edit->selectAll();
        test::typeText(edit, name);
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        if (w->isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // No: the change is dropped
    }
    std::string result(const std::string &done)
    {
        if (answers_.errors.isEmpty())
            return done;
        return "error " + answers_.errors.join(QStringLiteral(" | ")).simplified().toStdString();
    }

    std::string newVisit(const QString &name)
    {
        search();
        QString number;
        test::WindowAnswer drive(QStringLiteral("F_VisitaDetalhe"), [&](QWidget *w) {
            number = w->findChild<ui::DbText *>(QStringLiteral("DBText2"))->text();
            typeAndSave(w, name);
        });
        press(Qt::Key_Insert);
        return result("saved " + number.toStdString());
    }
    std::string edit(int id, const QString &name)
    {
        if (!select(id))
            return "error not listed";
        test::WindowAnswer drive(QStringLiteral("F_VisitaDetalhe"), [&](QWidget *w) { typeAndSave(w, name); });
        press(Qt::Key_Return, Qt::AltModifier);
        return result("saved");
    }
    std::string remove(int id)
    {
        if (!select(id))
            return "error not listed";
        press(Qt::Key_Delete, Qt::ControlModifier);
        return result("deleted");
    }

    visitas::TF_Visita *list_;
    Answers answers_;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: visits_workstation CONNINFO\n";
        return 2;
    }
    PGconn *connection = PQconnectdb(argv[1]);
    if (PQstatus(connection) != CONNECTION_OK) {
        std::cerr << PQerrorMessage(connection);
        PQfinish(connection);
        return 1;
    }
    hostdb::installCatalogue();
    int status = 0;
    {
        data::TDataModule_Library module(nullptr);
        data::setDataModule_Library(&module);
        module.Database1->adopt(db::Engine::PostgreSQL, connection);
        std::unique_ptr<visitas::TF_Visita> list(common::createForm<visitas::TF_Visita>());
        Workstation workstation(list.get());
        ui::setMessageService(&workstation.answers());
        list->show();
        QApplication::processEvents();
        std::cout << "ready" << std::endl;
        std::string line;
        while (std::getline(std::cin, line) && line != "quit")
            std::cout << workstation.run(QString::fromStdString(line)) << std::endl;
        ui::setMessageService(nullptr);
        list.reset();
        QApplication::processEvents();
        data::setDataModule_Library(nullptr);
    }
    PQfinish(connection);
    return status;
}
