#pragma once
// A window of data-aware controls over the visits table of a fresh SQLite
// file (id, nome, valor, entrada; rows Ana, Bruno, Carla), its query with
// cached updates, and the message boxes recorded instead of shown.
#include "common/window_driver.h"
#include "platform/db/data_layer_fixture.h"
#include "platform/ui/data_control.h"
#include "platform/ui/data_source.h"
#include "support/qt_printers.h"
#include "support/typing.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace visits::test {

class ControlWindow : public DataLayerTest<SqliteEngine> {
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        query = visitList();
        query->open();
        source.setDataSet(query.get());
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("F_Controles"));
        new QVBoxLayout(window.get());
    }
    void TearDown() override
    {
        window.reset();
        query.reset();
        DataLayerTest::TearDown();
    }

    // Adds a control to the window, bound to `field` (when it is a data control).
    template <typename C>
    C *add(const char *name, const char *field = nullptr)
    {
        auto *control = new C(window.get());
        control->setObjectName(QString::fromLatin1(name));
        window->layout()->addWidget(control);
        if constexpr (std::is_base_of_v<ui::DataControl, C>) {
            control->setDataSource(&source);
            if (field)
                control->setDataField(QString::fromLatin1(field));
        }
        return control;
    }
    void showWindow()
    {
        window->show();
        activate(window.get());
        QApplication::processEvents();
    }
    template <typename W>
    W *control(const char *name)
    {
        return window->findChild<W *>(QString::fromLatin1(name));
    }
    void focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    QVariant value(const char *field) { return query->fieldByName(QString::fromLatin1(field)).value(); }

    RecordedMessages boxes;
    std::unique_ptr<db::Query> query;
    ui::DataSource source;
    std::unique_ptr<QWidget> window;
};

} // namespace visits::test
