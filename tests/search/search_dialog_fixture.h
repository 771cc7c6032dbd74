#pragma once
// A host database with six employees (codes 1 to 6 in alphabetical order of
// their names, stored in the opposite order), the employee lookup statement the
// visit window hands to the search dialogs, and helpers that drive an open
// dialog as a user does. Errors that reach the module's handler are recorded.
#include "common/host_database_fixture.h"
#include "common/window_driver.h"
#include "support/qt_printers.h"
#include "support/typing.h"

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace visits::test {

inline const QString employeeLookup =
    QStringLiteral("SELECT /*PRG #3439*/ Codigo_Funcionario \"Código\", Nome \"Nome\"\n   FROM KORVE_RH.Funcionario");

template <typename E>
class SearchDialogTest : public HostDatabaseTest<E> {
protected:
    void SetUp() override
    {
        HostDatabaseTest<E>::SetUp();
        const char *names[] = {"ANA SOUZA",     "ANTÔNIO LIMA",   "JOÃO DA SILVA",
                               "JOSÉ D'ÁVILA", "joão minúsculo", "MARIA JOSÉ"};
        // Written last code first, so that the table's own order is not the codes' order.
        for (int i = 5; i >= 0; --i)
            this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (:1, :2)"),
                       {i + 1, QString::fromUtf8(names[i])});
        ui::setExceptionHandler([this](std::exception_ptr e) { errors << ui::errorMessage(e); });
    }
    void TearDown() override
    {
        ui::setExceptionHandler(nullptr);
        HostDatabaseTest<E>::TearDown();
    }

    QStringList errors;
};

template <typename W>
W *child(QWidget *window, const char *name)
{
    W *found = window->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline QLineEdit *textBox(QWidget *window) { return child<QLineEdit>(window, "Word_Search"); }

// Replaces the text box's text by typing.
inline void typeSearch(QWidget *window, const QString &text)
{
    QLineEdit *box = textBox(window);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

inline void pressKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    EXPECT_NE(target, nullptr);
    if (target)
        QTest::keyClick(target, key);
}

// The values of one column of the rows the query holds (reads them all).
inline QStringList columnTexts(db::Query &query, int column)
{
    QStringList texts;
    if (!query.isActive())
        return texts;
    const int at = query.recNo();
    for (query.first(); !query.eof(); query.next())
        texts << query.field(column).asString();
    if (at >= 0)
        query.setRecNo(at);
    return texts;
}

inline QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// A click on the title of a grid's column.
inline void clickTitle(ui::DbGrid *grid, int column)
{
    QHeaderView *titles = grid->view()->horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
}

inline bool hasFocus(QWidget *widget)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused));
}

} // namespace visits::test
