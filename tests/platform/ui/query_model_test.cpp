// The table model over a query, checked by Qt's model tester through every
// change a window makes; editing through the query's fields; check columns.
#include "grid_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/query_model.h"

#include <QAbstractItemModelTester>

using namespace visits;
using namespace visits::test;
using ui::GridColumn;
using ui::QueryTableModel;

namespace {

// The model tester's complaints, collected while it lives.
class ModelTesterComplaints {
public:
    // The list of texts is static and outlives the object, so it is emptied here, or complaints
    // from an earlier test would count against this one.
    ModelTesterComplaints()
    {
        texts().clear();
        // Qt takes a plain function pointer as message handler, so the lambda can capture nothing
        // and reaches the list through the static texts(). The category pointer may be null, hence
        // the fallback to an empty string. While this handler is installed, messages of other
        // categories are dropped, not passed on to the previous one.
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type != QtDebugMsg && QByteArray(context.category ? context.category : "") == "qt.modeltest")
                texts() << text;
        });
    }
    // Puts back the handler that was there before, so that later tests print their messages as
    // usual.
    ~ModelTesterComplaints() { qInstallMessageHandler(previous_); }
    static QStringList &texts()
    {
        static QStringList seen;
        return seen;
    }

private:
    QtMessageHandler previous_;
};

class ModelTest : public GridFixture {};

} // namespace

// Walks one model through the life of a query while the tester listens to its signals. A row or
// column change announced wrongly, or not at all, shows up as a complaint in the final check.
TEST_F(ModelTest, TheModelTesterFindsNothingThroughOpenReadEditInsertDeleteRebindAndClose)
{
    // Declared first, so it is listening before the tester's first checks and is destroyed last,
    // after the tester, the model and the query.
    ModelTesterComplaints complaints;
    auto q = list();
    QueryTableModel model;
    // In Warning mode the tester logs what it finds under qt.modeltest and carries on, which is
    // what lets the handler above collect it; Fatal mode would abort the program.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome")}, {QStringLiteral("VALOR")}});
    model.setQuery(q.get());
    model.setReadOnly(false);
    q->open();
    // Rows arrive in batches on demand, so the count is only complete once the model says there is
    // nothing more to fetch.
    while (model.canFetchMore())
        model.fetchMore();
    ASSERT_EQ(model.rowCount(), 3);

    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("Beatriz")));
    // The edit begun by setData is still open here, so the model has to cope with a new row
    // arriving right after an unposted change.
    q->append();
    q->fieldByName(QStringLiteral("ID")).setValue(4);
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Dora"));
    q->post();
    q->first();
    q->deleteRow();
    // Takes a copy of the VALOR column, changes only its field and puts it back, so the column is
    // rebound while the query is open.
    GridColumn rebound = model.column(1);
    rebound.fieldName = QStringLiteral("ENTRADA");
    model.setColumn(1, rebound);
    q->close();
    q->setSql(QStringLiteral("SELECT id FROM visita"));
    // With the chosen columns removed, the model takes its columns from the query's fields. The
    // new statement selects only id, so opening it must give exactly one.
    model.setColumns({});
    q->open();
    EXPECT_EQ(model.columnCount(), 1) << "no columns chosen: one per field";
    q->close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(complaints.texts().isEmpty()) << complaints.texts().join(u'\n').toStdString();
}

// Follows a typed text from setData into the field, through the display text, to the row's status
// after posting. Each case gets a fresh query, so no edit leaks into the next one.
TEST_F(ModelTest, AnEditedCellIsWrittenThroughTheFieldOfTheQuerysRow)
{
    const struct {
        const char *field, *typed, *shown;
    } cases[] = {
        {"NOME", "Beatriz", "Beatriz"},
        {"VALOR", "12,5", "12,5"},
        {"ENTRADA", "06/03/2021 09:30", "06/03/2021 09:30:00"},
        {"VALOR", "", ""}, // an empty text is null
    };
    for (const auto &c : cases) {
        auto q = list();
        QueryTableModel model;
        model.setQuery(q.get());
        model.setReadOnly(false);
        q->open();
        // No columns are set, so the model shows the query's own fields and the column is looked
        // up from the field's index.
        const int column = model.columnOfField(q->fieldByName(QString::fromLatin1(c.field)).index());
        // Puts the query on the last row on purpose: the later check for row 0 then proves that
        // setData moved it there.
        q->setRecNo(2);
        ASSERT_TRUE(model.setData(model.index(0, column), QString::fromUtf8(c.typed))) << c.field;
        EXPECT_EQ(q->state(), db::Query::State::Edit) << c.field;
        EXPECT_EQ(q->recNo(), 0) << "the edited cell's row became the query's row";
        // The text read back is the field's own formatting, not the typed text: 09:30 returns as
        // 09:30:00, while 12,5 keeps its decimal comma.
        EXPECT_EQ(q->fieldByName(QString::fromLatin1(c.field)).asString(), QString::fromUtf8(c.shown)) << c.field;
        EXPECT_EQ(model.index(0, column).data().toString(), QString::fromUtf8(c.shown)) << c.field;
        EXPECT_EQ(q->rowStatus(0), db::Query::RowStatus::Unmodified) << "not posted while the row is edited";
        q->setRecNo(1); // leaving the row posts it, as the grid does
        EXPECT_EQ(q->rowStatus(0), db::Query::RowStatus::Modified) << c.field;
    }
    EXPECT_TRUE(errors.texts.isEmpty());
}

// The 31st of February cannot become a date. The error goes to the module's handler, where the
// fixture records it, and setData answers false instead of throwing.
TEST_F(ModelTest, ARefusedValueIsReportedAndLeavesTheRowAsItWas)
{
    auto q = list();
    QueryTableModel model;
    model.setQuery(q.get());
    model.setReadOnly(false);
    q->open();
    const int entrada = model.columnOfField(q->fieldByName(QStringLiteral("ENTRADA")).index());
    EXPECT_FALSE(model.setData(model.index(0, entrada), QStringLiteral("31/02/2021")));
    EXPECT_EQ(errors.texts.size(), 1);
    EXPECT_EQ(q->state(), db::Query::State::Browse) << "the edit this value started is abandoned";
    EXPECT_EQ(model.index(0, entrada).data().toString(), "05/03/2021 08:00:00");
    // The abandoned edit must leave nothing behind among the cached updates, or a later save would
    // write a row nobody changed.
    EXPECT_FALSE(q->updatesPending());
}

// Either flag is enough to refuse a value, and both ways of asking are checked: the item flags,
// which decide whether an editor opens, and setData called directly.
TEST_F(ModelTest, ReadOnlyGridsAndColumnsTakeNoValues)
{
    const struct {
        const char *name;
        bool gridReadOnly, columnReadOnly;
        bool taken;
    } cases[] = {
        {"editable", false, false, true},
        {"read-only grid", true, false, false},
        {"read-only column", false, true, false},
    };
    for (const auto &c : cases) {
        auto q = list();
        QueryTableModel model;
        GridColumn nome{QStringLiteral("NOME")};
        nome.readOnly = c.columnReadOnly;
        model.setColumns({nome, {QStringLiteral("AUSENTE")}});
        model.setQuery(q.get());
        model.setReadOnly(c.gridReadOnly);
        q->open();
        EXPECT_EQ(bool(model.flags(model.index(0, 0)) & Qt::ItemIsEditable), c.taken) << c.name;
        EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable) << "a column the query lacks";
        EXPECT_EQ(model.setData(model.index(0, 0), QStringLiteral("Zé")), c.taken) << c.name;
        // A refusal must come before the query enters Edit, so a read-only grid never leaves a row
        // half edited.
        EXPECT_EQ(q->state(), c.taken ? db::Query::State::Edit : db::Query::State::Browse) << c.name;
    }
}

// SEL is computed as 1 for id 2 and 0 otherwise, so the three rows start unchecked, checked,
// unchecked. The column's two values are texts, yet they have to match and set a numeric field.
TEST_F(ModelTest, ACheckColumnShowsAndWritesItsTwoValuesAndPostsAtOnce)
{
    auto q = list({QStringLiteral("SELECT CASE WHEN id = 2 THEN 1 ELSE 0 END sel, id, nome FROM visita"),
                   QStringLiteral("ORDER BY id")});
    QueryTableModel model;
    GridColumn sel{QStringLiteral("SEL")};
    sel.checkedValue = QStringLiteral("1");
    sel.uncheckedValue = QStringLiteral("0");
    model.setColumns({sel, {QStringLiteral("NOME")}});
    model.setQuery(q.get());
    model.setReadOnly(false);
    q->open();
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(model.index(1, 0).data().toString(), "") << "a box, no text";
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(model.index(0, 1).data(Qt::CheckStateRole), QVariant()) << "other columns have no box";

    // Unlike a typed text, which stays in Edit until the row is left, a tick is complete in itself
    // and the query is back in Browse when setData returns.
    ASSERT_TRUE(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q->state(), db::Query::State::Browse) << "posted at once";
    EXPECT_EQ(q->valueAt(2, 0).toLongLong(), 1);
    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(q->valueAt(1, 0).toLongLong(), 0);
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(model.index(2, 0).data(Qt::CheckStateRole), QVariant(Qt::Checked));
}

// VALOR appears twice, once plain and once centred, which shows that the column's own alignment
// wins over its field's and affects that column only.
TEST_F(ModelTest, CellAlignmentFollowsTheFieldTypeUnlessTheColumnHasItsOwn)
{
    auto q = list();
    QueryTableModel model;
    GridColumn centred{QStringLiteral("VALOR")};
    centred.alignment = Qt::AlignHCenter;
    model.setColumns({{QStringLiteral("ID")}, {QStringLiteral("NOME")}, {QStringLiteral("VALOR")}, centred,
                      {QStringLiteral("ENTRADA")}});
    model.setQuery(q.get());
    q->open();
    const Qt::Alignment expected[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(model.cellAlignment(column), expected[column]) << column;
        // The role's value may also carry a vertical alignment, so it is masked down to the
        // horizontal part before comparing.
        EXPECT_EQ(model.index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                  expected[column])
            << column;
    }
}
