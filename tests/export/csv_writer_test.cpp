// The CSV writer on its own: fields quoted as RFC 4180 asks, the byte-order
// mark and the separator, columns taken by field in the order given, and a
// cancelled or failed export leaving no file (nor touching the one there).
#include "export/csv_writer.h"
#include "platform/report/item_model_source.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace visits;
using exporting::CsvColumn;

namespace {

// Checks the CSV functions against exact text and bytes, so the mark, the separators and the line
// ends all count. model() supplies predictable cells, which ItemModelSource hands to the writer
// row by row, and FailingSource breaks off partway. readAll() fetches the result and returns a
// marker text when the file cannot be opened, so that a missing file is not taken for an empty
// one. Each writer test has its own temporary folder.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// A model of `rows` rows with the columns A, B and C ("a1", "b1", "c1"...).
std::unique_ptr<QStandardItemModel> model(int rows)
{
    // The caller owns the model and the model owns its items. An ItemModelSource is given the bare
    // pointer, so the model has to outlive it.
    auto m = std::make_unique<QStandardItemModel>(rows, 3);
    m->setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            m->setItem(r, c, new QStandardItem(QString(QChar(u'a' + c)) + QString::number(r + 1)));
    return m;
}

// A source whose third row fails to read, as a lost connection does.
class FailingSource : public report::RowSource {
public:
    // Starts the count again, so each pass over the source fails at the same row.
    void restart() override { row_ = 0; }
    // Counts before it compares: the first two calls return true and the third throws. It never
    // returns false, so an export cannot end normally here.
    bool next() override
    {
        if (++row_ == 3)
            throw std::runtime_error("connection lost");
        return true;
    }
    // Answers column 0 for whatever field is asked, so the export gets as far as reading rows.
    int column(const QString &) const override { return 0; }
    QString text(int) const override { return QStringLiteral("x"); }

private:
    int row_ = 0;
};

} // namespace

TEST(CsvField, QuotesOnlyWhatNeedsIt)
{
    // Where quoting is needed, the field gets a pair of quotes around it and each quote inside is
    // doubled. So a text ending in a quote ends in three: two for its own and one that closes the
    // field.
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"Portaria", "Portaria"},
        {"", ""},
        {"São João", "São João"},              // accents stay as they are
        {"00123.456", "00123.456"},            // a document's leading zeros stay text
        {"Silva; Filhos", "\"Silva; Filhos\""}, // the separator
        {"Ponto \"Norte\"", "\"Ponto \"\"Norte\"\"\""},
        {"linha 1\nlinha 2", "\"linha 1\nlinha 2\""},
        {"a\r\nb", "\"a\r\nb\""},
        {" recuo", "\" recuo\""},              // blanks a reader would trim
        {"fim ", "\"fim \""},
        {"1,5", "1,5"},                        // the comma is no separator here
    };
    for (const Case &c : cases)
        EXPECT_EQ(exporting::csvField(QString::fromUtf8(c.text), QLatin1Char(';')), QString::fromUtf8(c.expected))
            << c.text;
    // The same text stayed bare in the table above: whether it is quoted depends on the separator
    // passed in.
    EXPECT_EQ(exporting::csvField(QStringLiteral("1,5"), QLatin1Char(',')), QStringLiteral("\"1,5\""));
    // A null string becomes an empty field without quotes, and the record carries no line end of
    // its own.
    EXPECT_EQ(exporting::csvRecord({QStringLiteral("a;b"), QString(), QStringLiteral("c")}, QLatin1Char(';')),
              QStringLiteral("\"a;b\";;c"));
}

TEST(CsvWriter, WritesTheTitlesAndTheChosenColumnsInTheirOrder)
{
    QTemporaryDir dir;
    auto m = model(2);
    // Replaces b2 with a text that holds both the separator and quotes.
    m->setItem(1, 1, new QStandardItem(QStringLiteral("José; \"Zé\"")));
    report::ItemModelSource rows(m.get());
    const QString path = dir.filePath(QStringLiteral("saida.csv"));
    // Each entry is the title to print, then the field to read. The model has no field X, so that
    // column keeps its title and its cells stay empty.
    const std::vector<CsvColumn> columns = {{QStringLiteral("Terceira"), QStringLiteral("C")},
                                            {QStringLiteral("Primeira"), QStringLiteral("A")},
                                            {QStringLiteral("Sem campo"), QStringLiteral("X")},
                                            {QStringLiteral("Segunda"), QStringLiteral("B")}};

    ASSERT_TRUE(exporting::writeCsv(path, columns, rows));
    // With the default options the file starts with the UTF-8 mark, uses semicolons and ends every
    // record, the last included, with CR LF.
    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBF"
                                        "Terceira;Primeira;Sem campo;Segunda\r\n"
                                        "c1;a1;;b1\r\n"
                                        "c2;a2;;\"Jos\xC3\xA9; \"\"Z\xC3\xA9\"\"\"\r\n"));

    exporting::CsvOptions plain;
    plain.separator = QLatin1Char(',');
    plain.byteOrderMark = false;
    // The source was already read to its end above, so both rows appear again only if the writer
    // starts it over. The title is quoted by the same rule as the cells.
    ASSERT_TRUE(exporting::writeCsv(path, {{QStringLiteral("A, B"), QStringLiteral("A")}}, rows, plain));
    EXPECT_EQ(readAll(path), QByteArray("\"A, B\"\r\na1\r\na2\r\n"));
}

TEST(CsvWriter, ACancelledExportLeavesNoFileAndKeepsTheOneThatWasThere)
{
    QTemporaryDir dir;
    // Progress is told every 500 rows, so 1200 rows give a second call at 1000, with rows still to
    // come.
    auto m = model(1200);
    report::ItemModelSource rows(m.get());
    const QString path = dir.filePath(QStringLiteral("saida.csv"));
    std::vector<qint64> told;
    // Returning false cancels: the first call leaves one entry and goes on, the second leaves two
    // and stops.
    const auto cancelAtSecond = [&](qint64 written) {
        told.push_back(written);
        return told.size() < 2;
    };

    EXPECT_FALSE(exporting::writeCsv(path, {{QStringLiteral("A"), QStringLiteral("A")}}, rows, {}, cancelAtSecond));
    EXPECT_EQ(told, (std::vector<qint64>{500, 1000}));
    EXPECT_FALSE(QFile::exists(path));
    // Hidden files are listed too, so that a temporary file with a hidden name would also show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no temporary left";

    {
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("antes");
    }
    // Without this the next call would leave three entries in the list, and the export would be
    // cancelled at 500 instead of 1000.
    told.clear();
    EXPECT_FALSE(exporting::writeCsv(path, {{QStringLiteral("A"), QStringLiteral("A")}}, rows, {}, cancelAtSecond));
    EXPECT_EQ(readAll(path), QByteArray("antes"));

    told.clear();
    EXPECT_TRUE(exporting::writeCsv(path, {{QStringLiteral("A"), QStringLiteral("A")}}, rows, {},
                                    [&](qint64 written) { told.push_back(written); return true; }));
    // A completed export tells the total once more at the end, even though 1200 is no multiple of
    // 500.
    EXPECT_EQ(told, (std::vector<qint64>{500, 1000, 1200}));
    EXPECT_TRUE(readAll(path).endsWith("a1200\r\n"));
}

TEST(CsvWriter, ASourceThatFailsLeavesNoFileAndAnUnwritableOneIsNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.csv"));
    FailingSource failing;
    // The source's own exception reaches the caller, after two rows have already been read.
    EXPECT_THROW(exporting::writeCsv(path, {{QStringLiteral("A"), QStringLiteral("A")}}, failing), std::runtime_error);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    auto m = model(1);
    report::ItemModelSource rows(m.get());
    // The folder falta does not exist, so the file cannot be created there.
    const QString nowhere = dir.filePath(QStringLiteral("falta/saida.csv"));
    try {
        exporting::writeCsv(nowhere, {{QStringLiteral("A"), QStringLiteral("A")}}, rows);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &error) {
        // The message must carry the full path, so the user can tell which file could not be
        // written.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(nowhere)) << error.what();
    }
}
