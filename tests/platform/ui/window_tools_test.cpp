// The window tools: toolbar buttons and their menu twins (a menu click or
// shortcut presses the button, the item's enabled state follows the
// button's), the key preview (each key once, before the control, which it
// may keep from), Tab-order focus moves from code, and the wait cursor
// restored on every path.
#include "common/window_driver.h"

#include "platform/ui/focus.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/tool_buttons.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace visits;
using namespace visits::test;

namespace {

// Builds a shown, active window with one tool button, the menu item tied to it and four line
// edits, then drives it with triggers and QTest key clicks. A click on the button raises presses,
// so a press that arrives through the menu item or its shortcut lands in the same counter. The
// focus test leans on the order in which SetUp makes the edits, which is also their Tab order. The
// wait cursor test needs no window and looks at the application's override cursor instead.
class ToolWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        button = ui::makeToolButton(window.get(), QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                    QStringLiteral("Gravar e fechar a tela"));
        layout->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, [this] { ++presses; });
        menu = new QMenu(window.get());
        item = ui::makeMenuTwin(menu, window.get(), QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                                QKeySequence(Qt::CTRL | Qt::Key_S), button);
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
            auto *edit = new QLineEdit(window.get());
            edit->setObjectName(QString::fromLatin1(name));
            layout->addWidget(edit);
        }
        window->show();
        // Shortcuts and keyboard focus depend on the active window, so it is activated once shown
        // and pending events are run before a test body starts.
        activate(window.get());
        QApplication::processEvents();
    }
    // Looks a child up by object name. The tests use the result without a null check, so the name
    // must be one that SetUp gave.
    QWidget *edit(const char *name) { return window->findChild<QWidget *>(QString::fromLatin1(name)); }

    // Owns the button and the menu as their Qt parent; the raw pointers below are valid only while
    // it lives.
    std::unique_ptr<QWidget> window;
    QToolButton *button = nullptr;
    QMenu *menu = nullptr;
    QAction *item = nullptr;
    int presses = 0;
};

} // namespace

TEST_F(ToolWindow, AButtonIsFlatBoldNavyWithItsHint)
{
    EXPECT_TRUE(button->autoRaise());
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    EXPECT_EQ(button->toolTip(), "Gravar e fechar a tela");
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << "pressing it leaves the focus where it was";
}

TEST_F(ToolWindow, TheMenuItemAndItsShortcutPressTheButtonWhileItIsEnabled)
{
    item->trigger();
    EXPECT_EQ(presses, 1);
    edit("Edit1")->setFocus();
    // The key goes to the focused edit and must still reach the menu item's shortcut, taking the
    // count from 1 to 2.
    QTest::keyClick(edit("Edit1"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(presses, 2);

    button->setEnabled(false);
    EXPECT_FALSE(item->isEnabled());
    // Both ways in are tried again with the button disabled; the count has to stay at 2.
    QTest::keyClick(edit("Edit1"), Qt::Key_S, Qt::ControlModifier);
    item->trigger();
    EXPECT_EQ(presses, 2);
    button->setEnabled(true);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ToolWindow, KeyPreviewSeesEachKeyOnceBeforeTheControl)
{
    // Declared before the preview because the handler appends to it by reference.
    QList<int> previewed;
    ui::KeyPreview preview(window.get(), [&](QKeyEvent *event) {
        previewed << event->key();
        return event->key() == Qt::Key_F5; // kept from the control
    });
    auto *first = static_cast<QLineEdit *>(edit("Edit1"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_A);
    EXPECT_TRUE(previewed.isEmpty()) << "off until enabled";
    preview.setEnabled(true);
    // B is seen and let through, F5 is seen and kept, so the text grows from "a" to "ab" and no
    // further.
    QTest::keyClick(first, Qt::Key_B);
    QTest::keyClick(first, Qt::Key_F5);
    QTest::keyClick(first, Qt::Key_F6); // ignored by the line edit, it travels on to the window
    EXPECT_EQ(previewed, (QList<int>{Qt::Key_B, Qt::Key_F5, Qt::Key_F6}));
    EXPECT_EQ(first->text(), "ab");
    edit("Edit2")->setFocus();
    QTest::keyClick(edit("Edit2"), Qt::Key_C);
    EXPECT_EQ(previewed.size(), 4) << "it follows the focus";
}

TEST_F(ToolWindow, FocusMovesToTheNextControlThatCanTakeItWrapping)
{
    edit("Edit3")->setEnabled(false);
    edit("Edit1")->setFocus();
    // Each call starts from the focus the previous one left: Edit1 to Edit2, past Edit3 to Edit4,
    // then round to Edit1.
    EXPECT_EQ(ui::focusNextControl(window.get()), edit("Edit2"));
    EXPECT_EQ(ui::focusNextControl(window.get()), edit("Edit4")) << "the disabled one is skipped";
    EXPECT_EQ(ui::focusNextControl(window.get()), edit("Edit1")) << "round again; the button takes no focus";
    EXPECT_EQ(QApplication::focusWidget(), edit("Edit1"));
}

TEST(WaitCursor, IsRestoredOnEveryPath)
{
    // The override cursor belongs to the whole application, so one left set beforehand would make
    // the checks below meaningless.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        ui::WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        ui::WaitCursor wait;
        // Unwinding destroys the wait object before the handler is entered, which is what must
        // bring the cursor back.
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
