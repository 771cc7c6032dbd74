// The statistics window over the register with known answers, on both
// engines: the period typed and computed by keys, each chart holding the
// database's numbers, the company filter, the PNG written, the numbers
// exported as CSV, the print's preview, and no key used twice.
#include "statistics_fixture.h"

#include "common/global_form5.h"
#include "export/export_dialogs.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_edit.h"
#include "statistics/estatisticas.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLineSeries>

using namespace visits;
using namespace visits::test;

namespace {

// Takes the place of the file dialogs, so an export gets its path without a window waiting for a
// user. It installs itself for the whole process and removes itself when destroyed, so one
// instance at a time may live. Tests set the answer before pressing the key and read the suggested
// names afterwards.
class AnsweredFiles : public exporting::ExportDialogs {
public:
    AnsweredFiles() { exporting::setExportDialogs(this); }
    ~AnsweredFiles() override { exporting::setExportDialogs(nullptr); }
    QString chooseFile(QWidget *, const QString &, const QString &suggested, const QString &) override
    {
        suggestions << suggested;
        return answer;
    }
    QString answer;
    QStringList suggestions;
};

template <typename E>
class StatisticsWindow : public StatisticsTest<E> {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the form works on its database and data module. The
        // settings variable is set before the form is created, so that settings looked up through
        // it point into the temporary directory from the start.
        StatisticsTest<E>::SetUp();
        ASSERT_TRUE(out.isValid());
        qputenv("VISITS_SETTINGS", out.filePath(QStringLiteral("visits.conf")).toUtf8());
        window.reset(common::createForm<statistics::TF_Estatisticas>());
        window->show();
        // Keys go to the focused widget, and Qt reports one only in an active window; the events
        // are processed so that showing and activation have taken effect before a test types.
        activate(window.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down the database and module under it. The
        // variable belongs to the process and would otherwise reach later tests.
        window.reset();
        qunsetenv("VISITS_SETTINGS");
        StatisticsTest<E>::TearDown();
    }
    // Types the period and computes with Enter, as the guard does.
    void compute(const char *first, const char *last)
    {
        window->Data1->setFocus();
        window->Data1->clear();
        // The date is typed as eight digits, day first and without separators: 04032024 is 4 March
        // 2024.
        QTest::keyClicks(window->Data1, QString::fromLatin1(first));
        QTest::keyClick(window->Data1, Qt::Key_Return);
        window->Data2->clear();
        // Types into whatever has the focus, not into Data2 by name, so the period comes out right
        // only if Enter moved on from Data1. The next Enter must reach the company box, and Enter
        // there computes.
        QTest::keyClicks(focused(), QString::fromLatin1(last));
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), window->CB_Empresa);
        QTest::keyClick(window->CB_Empresa, Qt::Key_Return);
    }
    QWidget *focused() { return QApplication::focusWidget(); }
    // Reads one bar set of the page's first series. A page without a bar series, or without that
    // set, gives an empty vector, so the comparison fails instead of crashing; the page index
    // itself is not checked.
    std::vector<qreal> barValues(int page, int set = 0)
    {
        QChart *chart = window->Graficos[size_t(page)]->chart();
        auto *series = qobject_cast<QAbstractBarSeries *>(chart->series().value(0));
        std::vector<qreal> values;
        if (!series || set >= series->count())
            return values;
        for (int i = 0; i < series->barSets()[set]->count(); ++i)
            values.push_back(series->barSets()[set]->at(i));
        return values;
    }

    QTemporaryDir out;
    AnsweredFiles files;
    std::unique_ptr<statistics::TF_Estatisticas> window;
};

TYPED_TEST_SUITE(StatisticsWindow, Engines, EngineNames);

TYPED_TEST(StatisticsWindow, TheChartsHoldTheDatabasesNumbers)
{
    this->compute("04032024", "05032024");
    auto *w = this->window.get();
    // Visits 1, 2 and 3 fall on the first day and 4, 5 and 7 on the second; visit 6 is after the
    // period.
    EXPECT_EQ(this->barValues(0), (std::vector<qreal>{3, 3}));
    // Set 0 holds the entries and set 1 the exits, indexed by hour from 0 to 23. Exits at 9 are
    // visits 1 (09:40) and 4 (09:35); the one at 1 is visit 3, leaving after midnight.
    std::vector<qreal> entries = this->barValues(1, 0), exits = this->barValues(1, 1);
    ASSERT_EQ(entries.size(), 24u);
    EXPECT_EQ(entries[8], 2);
    EXPECT_EQ(entries[22], 1);
    EXPECT_EQ(exits[9], 2);
    EXPECT_EQ(exits[1], 1);
    // The on-site line reaches two people, and ends with the two left open.
    auto *line = qobject_cast<QLineSeries *>(w->Graficos[2]->chart()->series().value(0));
    ASSERT_NE(line, nullptr);
    qreal top = 0;
    for (const QPointF &p : line->points())
        top = std::max(top, p.y());
    EXPECT_EQ(top, 2);
    EXPECT_EQ(line->points().back().y(), 2);
    // The stays add up to 570 minutes over four visits, 142.5 on average: the bar shows it rounded
    // to 143, while the label keeps the decimal, with a comma.
    EXPECT_EQ(this->barValues(3), (std::vector<qreal>{143, 240}));
    EXPECT_TRUE(w->L_Permanencia->text().contains(QStringLiteral("142,5"))) << w->L_Permanencia->text().toStdString();
    EXPECT_TRUE(w->L_Permanencia->text().contains(QStringLiteral("2 em aberto")));
    // A horizontal bar chart draws its first value at the bottom, so the bars run opposite to the
    // ranking. The table on page 5 keeps the ranking's own order, with the most visited in row 0.
    EXPECT_EQ(this->barValues(4), (std::vector<qreal>{1, 2, 2})); // GAMA, BETA, ALFA: the most visited on top
    EXPECT_EQ(w->numeros(5)->item(0, 0)->text(), QStringLiteral("CARLOS DIAS"));

    // Only the visits to one company.
    ASSERT_EQ(w->CB_Empresa->count(), 3); // "(todas)" and the user's two
    // Selects by company code, not by position in the list. Company 2 has visits 3, 4, 5 and 7:
    // one on the first day, three on the second.
    w->CB_Empresa->setCurrentIndex(w->CB_Empresa->findData(2));
    w->B_Calcula->click();
    EXPECT_EQ(w->estatisticas().visits, 4);
    EXPECT_EQ(this->barValues(0), (std::vector<qreal>{1, 3}));

    // The pages follow the module's language while open.
    this->module->siLangDispatcher_Main->setActiveLanguage(3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Visit Statistics"));
    EXPECT_EQ(w->Paginas->tabText(0), QStringLiteral("Visits per day"));
    EXPECT_EQ(w->numeros(1)->horizontalHeaderItem(1)->text(), QStringLiteral("Entries"));
    EXPECT_EQ(w->B_Exporta->text(), QStringLiteral("E&xport"));
    this->module->siLangDispatcher_Main->setActiveLanguage(1);
    EXPECT_EQ(w->Paginas->tabText(0), QStringLiteral("Visitas por dia"));
}

TYPED_TEST(StatisticsWindow, ThePictureTheNumbersAndThePrint)
{
    this->compute("04032024", "05032024");
    auto *w = this->window.get();
    w->Paginas->setCurrentIndex(0);

    // Answered without a suffix, so the export has to add .png itself. The CSV answer below
    // already has its suffix and is read back at exactly that path.
    this->files.answer = this->out.filePath(QStringLiteral("dia"));
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    const QImage picture(this->out.filePath(QStringLiteral("dia.png")));
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), w->Graficos[0]->size());

    this->files.answer = this->out.filePath(QStringLiteral("dia.csv"));
    QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QFile csv(this->files.answer);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark, separates with semicolons and ends lines
    // with CR LF. The literal is split after BF because the D of Dia is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF" "Dia;Visitas\r\n04/03/2024;3\r\n05/03/2024;3\r\n"));
    EXPECT_TRUE(this->files.suggestions.last().endsWith(QStringLiteral("/Visitas por dia.csv")));

    bool previewed = false;
    // Installed before the key is pressed so that it is ready when the preview opens; it notes the
    // window and closes it.
    WindowAnswer preview(QStringLiteral("ReportPreview"), [&](QWidget *window) {
        previewed = true;
        window->close();
    });
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(this->boxes.errors, QStringList());
}

TYPED_TEST(StatisticsWindow, AnInvalidPeriodIsSaidAndNoKeyIsUsedTwice)
{
    // The last day is before the first, which must give exactly one warning.
    this->compute("05032024", "04032024");
    EXPECT_EQ(this->boxes.warnings, QStringList{QStringLiteral("O período é inválido.")});
    QList<QKeySequence> keys;
    for (QAction *action : this->window->actions())
        for (const QKeySequence &key : action->shortcuts()) {
            EXPECT_FALSE(keys.contains(key)) << key.toString().toStdString();
            keys << key;
        }
    // Counts shortcuts, not actions, so adding one to the window means raising this number.
    EXPECT_EQ(keys.size(), 5);
}

} // namespace
