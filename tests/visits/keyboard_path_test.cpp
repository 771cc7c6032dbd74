// The guard's day with the keyboard only, key by key as the README tells it,
// on the demo plant the host program makes: a visitor's entry registered,
// the visit found in the pending list, its exit recorded, the day's list
// printed, the register closed.
#include "visit_fixture.h"

#include "hostdb/demo_data.h"
#include "platform/db/database.h"
#include "support/pdf_text.h"
#include "support/print_answers.h"

#include <QAbstractButton>
#include <QTemporaryDir>

#include <algorithm>

using namespace visits;
using namespace visits::test;

namespace {

class KeyboardPath : public VisitTest<SqliteEngine> {
protected:
    void seed() override
    {
        hostdb::writeDemoData(module->Database1->connection(), {common::UsuarioAtual()}, today);
    }
    // Presses keys on whatever has the focus, in order.
    static void keys(std::initializer_list<Qt::Key> pressed)
    {
        for (Qt::Key k : pressed) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            QTest::keyClick(target, k);
        }
    }
    static void typed(const QString &text) { typeText(QApplication::focusWidget(), text); }
    // A key with modifiers on whatever has the focus (else the active window); an access key's
    // button is pressed as a click you can see, done once no button is held down.
    static void press(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, k, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([] {
            const QList<QWidget *> widgets = QApplication::allWidgets();
            return std::none_of(widgets.begin(), widgets.end(), [](QWidget *w) {
                auto *button = qobject_cast<QAbstractButton *>(w);
                return button && button->isDown();
            });
        }));
        QApplication::processEvents();
    }
    // The register is the active window again once a window over it closes.
    void backToTheList()
    {
        activate(list.get());
        QApplication::processEvents();
    }
    int currentVisit() { return list->MainTable->fieldByName(QStringLiteral("ID_VISITANTE")).asInteger(); }
};

} // namespace

TEST_F(KeyboardPath, RegisterAnEntryFindItRecordTheExitPrintTheDay)
{
    open(); // as scripts/run.sh opens it
    EXPECT_EQ(focused(), "View") << "the register opens in the list of today's pending visits";
    const QList<int> inside = listed();
    ASSERT_FALSE(inside.isEmpty());

    // 1. The entry: Ins, Enter from field to field, Ctrl+S.
    int visit = 0;
    auto entry = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        visit = child<ui::DbText>(w, "DBText2")->text().toInt();
        EXPECT_EQ(focused(), "TavrinDBDateTimeEdit1");
        keys({Qt::Key_Return});
        typed(QStringLiteral("joão da silva"));
        keys({Qt::Key_Return});
        typed(QStringLiteral("123.456.789-09"));
        keys({Qt::Key_Return});
        typed(QStringLiteral("transportes abc"));
        keys({Qt::Key_Return});
        typed(QStringLiteral("caminhão"));
        keys({Qt::Key_Return});
        typed(QStringLiteral("abc1d23"));
        keys({Qt::Key_Return, Qt::Key_Return}); // no employee
        EXPECT_EQ(focused(), "TavrinDBDateTimeEdit2");
        typed(QStringLiteral("0930"));
        keys({Qt::Key_Return, Qt::Key_Return}); // no exit yet
        typed(QStringLiteral("1"));
        keys({Qt::Key_Return});
        EXPECT_EQ(focused(), "DBMemo1");
        typed(QStringLiteral("Entrega"));
        press(Qt::Key_S, Qt::ControlModifier);
    });
    press(Qt::Key_Insert);
    EXPECT_EQ(entry->times(), 1);
    entry.reset();
    backToTheList();
    EXPECT_EQ(stored(visit, "NOME_VISITANTE"), "JOÃO DA SILVA");

    // 2. Found in the pending list: Alt+L searches again, Ctrl+End goes to the newest visit.
    press(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(listed(), inside + QList<int>{visit});
    EXPECT_EQ(focused(), "View");
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(currentVisit(), visit);

    // 3. The exit: Alt+Enter, Enter down to "Saída", the date and time, Ctrl+S.
    const QString exit = dateText(today).remove(u'/') + QStringLiteral("1145");
    auto leaving = onModal("F_VisitaDetalhe", [&](QWidget *) {
        for (int i = 0; i < 8; ++i)
            keys({Qt::Key_Return});
        EXPECT_EQ(focused(), "cxDBDateEdit1");
        typed(exit);
        press(Qt::Key_S, Qt::ControlModifier);
    });
    press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(leaving->times(), 1);
    leaving.reset();
    backToTheList();
    EXPECT_TRUE(stored(visit, "HORA_SAIDA").contains(QStringLiteral("11:45")));
    press(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(listed(), inside) << "no longer pending";

    // 4. The day's list: Shift+Tab to the pending box, Space for every visit of the day, Ctrl+P, then
    // Ctrl+S in the preview saves it as PDF (Ctrl+P there prints), Esc closes the preview.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "ckbxVisitaPendente");
    press(Qt::Key_Space);
    EXPECT_GT(listed().size(), inside.size() + 1);
    EXPECT_TRUE(listed().contains(visit));
    AnsweredPrintDialogs dialogs;
    QTemporaryDir dir;
    dialogs.saveAs = dir.filePath(QStringLiteral("dia.pdf"));
    WindowAnswer preview(QStringLiteral("ReportPreview"), [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(preview.times(), 1);
    const QString day = pdfPages(dialogs.saveAs).join(u'\n');
    EXPECT_TRUE(day.contains(QStringLiteral("Listagem Visitas")));
    EXPECT_TRUE(day.contains(QStringLiteral("JOÃO DA SILVA")));
    EXPECT_TRUE(day.contains(QStringLiteral("11:45")));

    // 5. Alt+F4 closes the register.
    backToTheList();
    press(Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
    EXPECT_TRUE(boxes.warnings.isEmpty()) << boxes.warnings.join(' ').toStdString();
}
