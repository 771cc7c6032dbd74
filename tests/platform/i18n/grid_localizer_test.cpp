// The grids' built-in texts from a localisation file: the chosen section's
// text while the localizer is on, the built-in text otherwise or for an id
// the section lacks; an unreadable or malformed file is an error that names
// it; a grid that follows `changed` shows the texts in force.
#include "platform/i18n/grid_localizer.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using visits::i18n::GridLocalizer;

namespace {

// Sections are numbered in file order, so Portuguese is index 0 and English index 1. English has
// no GridGroupByBox entry on purpose: the tests use that gap to see the built-in text come back.
// Lines starting with ; or # are skipped as remarks.
const char *const twoLanguages = "; grid texts\n"
                                 "[Portuguese]\n"
                                 "GridNoDataInfoText=<Nenhum dado para exibir>\n"
                                 "GridGroupByBox=Arraste uma coluna aqui\n"
                                 "\n"
                                 "[English]\n"
                                 "GridNoDataInfoText=<No data to display>\n"
                                 "# the group box keeps its built-in text\n";

class GridTexts : public ::testing::Test {
protected:
    // Each call truncates and rewrites the same file, so a later write replaces the earlier
    // content. The QFile is closed when it goes out of scope here, which puts the bytes on disk
    // before the caller loads the returned path.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    QTemporaryDir dir;
    GridLocalizer localizer;
};

TEST_F(GridTexts, TheActiveSectionReplacesTheBuiltInTexts)
{
    localizer.loadFromFile(write(twoLanguages));
    EXPECT_EQ(localizer.languages(), (QStringList{"Portuguese", "English"}));

    // With two sections only 0 and 1 are valid, so -1 and 2 give the built-in texts even while
    // active. The first row shows the fallback for one id alone: English translates the "no data"
    // line but not the group box.
    const struct {
        int index;
        bool active;
        const char *noData, *groupBy;
    } cases[] = {
        {1, true, "<No data to display>", "Drag a column here"},
        {0, true, "<Nenhum dado para exibir>", "Arraste uma coluna aqui"},
        {1, false, "No data", "Drag a column here"},
        {-1, true, "No data", "Drag a column here"},
        {2, true, "No data", "Drag a column here"},
    };
    for (const auto &c : cases) {
        localizer.setLanguageIndex(c.index);
        localizer.setActive(c.active);
        EXPECT_EQ(localizer.text(QStringLiteral("GridNoDataInfoText"), QStringLiteral("No data")), c.noData)
            << c.index << ' ' << c.active;
        EXPECT_EQ(localizer.text(QStringLiteral("GridGroupByBox"), QStringLiteral("Drag a column here")), c.groupBy)
            << c.index << ' ' << c.active;
    }
}

TEST_F(GridTexts, AnUnreadableOrMalformedFileIsAnErrorThatNamesIt)
{
    // A good file is loaded and switched on first, so that each failed load below has texts it
    // could wrongly discard.
    localizer.loadFromFile(write(twoLanguages));
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    const struct {
        QByteArray content;
        const char *says;
    } cases[] = {
        {"GridNoDataInfoText=sem secao\n", "line 1"},
        {"[English]\nno equals sign here\n", "line 2"},
        {"[English]\n=no id\n", "line 2"},
    };
    for (const auto &c : cases) {
        const QString path = write(c.content);
        try {
            localizer.loadFromFile(path);
            // Reached only if the load did not throw. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.content.constData();
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.says))) << e.what();
        }
        EXPECT_EQ(localizer.text(QStringLiteral("GridNoDataInfoText"), QStringLiteral("No data")),
                  "<No data to display>")
            << "a failed load keeps the texts in force";
    }
    EXPECT_THROW(localizer.loadFromFile(dir.filePath(QStringLiteral("missing.ini"))), std::runtime_error);
}

TEST_F(GridTexts, AGridFollowingTheLocalizerShowsTheTextsInForce)
{
    QLabel noData; // a grid's "no data" line
    // The label is also the context object of the connection below, so Qt drops the connection
    // when the label is destroyed, which happens before the fixture's localizer goes.
    auto refresh = [&] { noData.setText(localizer.text(QStringLiteral("GridNoDataInfoText"), QStringLiteral("No data"))); };
    // The signal reports later changes only, so the first text has to be set by hand.
    refresh();
    QObject::connect(&localizer, &GridLocalizer::changed, &noData, refresh);

    localizer.loadFromFile(write(twoLanguages));
    localizer.setLanguageIndex(1);
    EXPECT_EQ(noData.text(), "No data") << "still switched off";
    localizer.setActive(true);
    EXPECT_EQ(noData.text(), "<No data to display>");
    localizer.setLanguageIndex(0);
    EXPECT_EQ(noData.text(), "<Nenhum dado para exibir>");
    localizer.setActive(false);
    EXPECT_EQ(noData.text(), "No data");
}

} // namespace
