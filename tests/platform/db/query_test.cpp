// Query behaviour on both engines: parameters, fields, navigation, editing,
// cached updates and lazy reading.
#include "data_layer_fixture.h"

#include "platform/db/textformat.h"

#include <QSignalSpy>

using namespace visits;
using namespace visits::test;
using db::DataType;
using db::DbError;
using db::Query;

// The fixture adds nothing of its own: the connection, the sample rows and helpers such as seen()
// come from DataLayerTest. As that base depends on the template parameter, the tests have to reach
// its members through this->.
template <typename E>
class QueryTest : public DataLayerTest<E> {};
// Each TYPED_TEST below runs once for each type in Engines, so an expectation has to hold on both
// engines. The suite has to be registered before its first test.
TYPED_TEST_SUITE(QueryTest, Engines, EngineNames);

// Edits the SQL line by line between openings. A value stays with its parameter while the name is
// still in the text, a new name starts without a value, and a name that leaves the text is
// forgotten. The changing case of the names shows that lookup ignores it.
TYPED_TEST(QueryTest, ParameterValuesSurviveChangesOfTheLines)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringList{QStringLiteral("SELECT nome FROM visita"), QStringLiteral("WHERE id >= :Primeiro"),
                         QStringLiteral("/* Clausula ORDER BY */")});
    q.setParam(QStringLiteral("PRIMEIRO"), 2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);

    // Line indexes start at 0, so this removes the comment line. The line added next takes index
    // 2, and the WHERE line with its parameter is left alone.
    q.sqlDelete(2);
    EXPECT_FALSE(q.isActive()) << "changing the lines closes the query";
    q.sqlAdd(QStringLiteral("AND id <= :ULTIMO ORDER BY id DESC"));
    EXPECT_EQ(q.param(QStringLiteral("primeiro")).toLongLong(), 2);
    EXPECT_THROW(q.open(), DbError) << ":ULTIMO has no value yet";
    q.setParam(QStringLiteral("ultimo"), 3);
    q.open();
    // The range is now ids 2 to 3 in descending order, so Carla, id 3, comes first.
    EXPECT_EQ(q.field(0).asString(), "Carla");
    EXPECT_EQ(q.sqlCount(), 3);
    EXPECT_EQ(q.sqlLine(2), "AND id <= :ULTIMO ORDER BY id DESC");

    q.sqlReplace(1, QStringLiteral("WHERE id = :1"));
    q.sqlDelete(2);
    EXPECT_FALSE(q.hasParam(QStringLiteral("PRIMEIRO")));
    q.setParam(QStringLiteral("1"), QStringLiteral("1"), DataType::Integer);
    q.open();
    EXPECT_EQ(q.field(0).asString(), "Ana");
}

// Walks the three sample rows to check types and text forms, then edits the last one. The expected
// texts depend on the fixture's data: row 2 has no valor and a midnight entrada, and row 3 has a
// whole valor and no entrada.
TYPED_TEST(QueryTest, FieldsHaveTypesOldValuesAndTheModulesTextForms)
{
    auto q = this->visitList();
    q->open();
    ASSERT_EQ(q->fieldCount(), 5);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).dataType(), DataType::Integer);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Nome")).dataType(), DataType::Text);
    EXPECT_EQ(q->fieldByName(QStringLiteral("valor")).dataType(), DataType::Float);
    EXPECT_EQ(q->fieldByName(QStringLiteral("entrada")).dataType(), DataType::DateTime);
    EXPECT_EQ(q->fieldByName(QStringLiteral("foto")).dataType(), DataType::Blob);
    // The two lookups differ on an unknown name: findField() returns null, while fieldByName()
    // throws and so can be dereferenced directly.
    EXPECT_EQ(q->findField(QStringLiteral("absent")), nullptr);
    EXPECT_THROW(q->fieldByName(QStringLiteral("absent")), DbError);

    // The text form has a decimal comma and puts the day before the month. setAsString() below
    // reads the same date order, there without seconds.
    EXPECT_EQ(q->field(2).asString(), "10,5");
    EXPECT_EQ(q->field(3).asString(), "05/03/2021 08:00:00");
    q->next();
    EXPECT_TRUE(q->field(2).isNull());
    EXPECT_EQ(q->field(2).asString(), "");
    EXPECT_EQ(q->field(3).asString(), "05/03/2021") << "no time at exactly midnight";
    q->next();
    EXPECT_EQ(q->field(2).asString(), "7") << "a whole number prints without decimals";
    EXPECT_DOUBLE_EQ(q->field(2).asFloat(), 7.0);

    q->edit();
    q->field(1).setAsString(QStringLiteral("Carla Dias"));
    q->field(3).setAsString(QStringLiteral("06/03/2021 17:45"));
    EXPECT_EQ(q->field(1).value().toString(), "Carla Dias");
    EXPECT_EQ(q->field(1).oldValue().toString(), "Carla");
    EXPECT_EQ(q->field(3).asDateTime(), QDateTime(QDate(2021, 3, 6), QTime(17, 45)));
    // Row 3 was read without an entrada, so the old value stays null although the field now holds
    // a date.
    EXPECT_TRUE(q->field(3).oldValue().isNull());
    // Text that is no number is refused for an Integer field. The edit survives the exception, as
    // the post() that follows succeeds.
    EXPECT_THROW(q->field(0).setAsString(QStringLiteral("doze")), DbError);
    q->post();
    EXPECT_EQ(q->field(1).oldValue().toString(), "Carla") << "stored value stays until the cache is committed";

    // The format is set before closing and checked on a field fetched again after reopening. The
    // value 7, which asString() gives as "7", is then displayed as "7,00".
    q->field(2).setDisplayFormat(QStringLiteral("#,##0.00"));
    q->close();
    q->open();
    q->last();
    EXPECT_EQ(q->field(2).displayText(), "7,00") << "display formats survive reopening";
}

// Moves past both ends of a three-row result, then repeats the checks on an empty one. Running
// past an end leaves the cursor on the last or first row and does not throw.
TYPED_TEST(QueryTest, NavigationBookmarksAndEmptyResults)
{
    auto q = this->visitList();
    q->open();
    EXPECT_TRUE(q->bof());
    EXPECT_FALSE(q->eof());
    // The comma operator moves to row 2 first and then yields the bookmark taken there.
    const auto second = (q->next(), q->bookmark());
    q->last();
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->fieldByName(QStringLiteral("id")).asInteger(), 3);
    q->next();
    EXPECT_TRUE(q->eof());
    // recNo() counts from 0, so the third row is 2. Of the three prior() calls below, two reach
    // record 0 and the third has nowhere left to go.
    EXPECT_EQ(q->recNo(), 2);
    q->prior();
    q->prior();
    q->prior();
    EXPECT_TRUE(q->bof());
    EXPECT_EQ(q->recNo(), 0);
    EXPECT_TRUE(q->gotoBookmark(second));
    EXPECT_EQ(q->fieldByName(QStringLiteral("nome")).asString(), "Bruno");
    EXPECT_EQ(q->recordCount(), 3);

    Query none;
    none.setDatabaseName(QStringLiteral("Data_Base"));
    none.setSql(QStringLiteral("SELECT nome FROM visita WHERE id < 0"));
    none.open();
    EXPECT_TRUE(none.isEmpty());
    // On an empty result bof() and eof() are both true, so a loop on !eof() does not run its body.
    // Reading a field gives null, but deleting throws, since there is no row to delete.
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(none.field(0).isNull());
    EXPECT_THROW(none.deleteRow(), DbError);
}

// Makes an insert, a key change and a delete in the cache, and looks through seen() before and
// after applying them. Nothing shows in the table until the apply has been committed.
TYPED_TEST(QueryTest, CachedChangesReachTheDatabaseOnlyWhenApplied)
{
    auto q = this->visitList();
    q->open();
    int afterInsert = 0;
    // The handler runs inside append(), when the new row can already be written to, so it can fill
    // in the key before the caller sets the other fields.
    q->afterInsert.connect([&](Query &self) {
        ++afterInsert;
        self.fieldByName(QStringLiteral("id")).setValue(4);
    });
    q->append();
    EXPECT_EQ(afterInsert, 1);
    EXPECT_EQ(q->state(), Query::State::Insert);
    q->fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Davi"));
    q->post();
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("id")).setValue(100); // the key itself changes: OLD_ID finds the row
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Ana Paula"));
    q->post();
    q->next();
    q->deleteRow();
    EXPECT_EQ(q->fieldByName(QStringLiteral("nome")).asString(), "Carla");
    EXPECT_TRUE(q->updatesPending());
    // Of these ids just 2 is still in the table: its delete is cached, and so are the new row 4
    // and the change of key from 1 to 100.
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\" WHERE \"ID\" IN (2, 4, 100)"), "1");

    // The order matters: the statements run in a transaction, the database commits, and then
    // commitUpdates() empties the cache. Emptying it earlier would lose the changes if the commit
    // failed.
    this->db->startTransaction();
    q->applyUpdates();
    this->db->commit();
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 100"), "Ana Paula");
    EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 4"), "Davi");
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\" WHERE \"ID\" IN (1, 2)"), "0");
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("id")).oldValue().toLongLong(), 100);
}

// Caches one change of each kind, then drops them all. The deleted row has to return to its old
// position, not to the end.
TYPED_TEST(QueryTest, CancelUpdatesRestoresDeletedRowsAndValues)
{
    auto q = this->visitList();
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Outra"));
    q->post();
    q->next();
    q->deleteRow();
    q->append();
    q->fieldByName(QStringLiteral("id")).setValue(9);
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Nova"));
    q->post();
    // One row deleted and one appended leave the count at 3, the same as after the cancel. It is
    // the list of names that shows the rows were really restored.
    ASSERT_EQ(q->recordCount(), 3);

    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    ASSERT_EQ(q->recordCount(), 3);
    QStringList names;
    for (q->first(); !q->eof(); q->next())
        names << q->fieldByName(QStringLiteral("nome")).asString();
    EXPECT_EQ(names, (QStringList{"Ana", "Bruno", "Carla"}));
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\""), "3");
}

// Each modify statement has to write exactly one row, otherwise applyUpdates() throws an Update
// error. Zero rows mean that the row has gone, and several mean that the WHERE is too wide. The
// caller rolls back, and the cached changes remain.
TYPED_TEST(QueryTest, ApplyFailsUnlessExactlyOneRowIsWrittenAndRollbackUndoesTheRest)
{
    struct Case {
        const char *name;
        const char *sabotage; // run by another workstation before applying
        // Becomes the second line of the modify statement, which decides how many rows one cached
        // edit touches.
        const char *modifyWhere;
    };
    const Case cases[] = {
        {"row deleted meanwhile", "DELETE FROM \"VISITA\" WHERE \"ID\" = 3", "WHERE id = :OLD_ID"},
        {"statement matches two rows", "", "WHERE id >= :OLD_ID - 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto q = this->visitList();
        this->update.modifySql = {QStringLiteral("UPDATE visita SET nome = :NOME"), QString::fromLatin1(c.modifyWhere)};
        q->open();
        q->edit(); // row 1: applies fine
        q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Primeira"));
        q->post();
        q->last(); // row 3: fails
        q->edit();
        q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Terceira"));
        q->post();
        // An empty string means that no other workstation interferes. Otherwise the delete runs
        // before the transaction starts, so row 3 is already gone when its update is applied.
        if (*c.sabotage)
            TypeParam::rawScalar(this->other, c.sabotage);
        // Taken while both edits are still cached, so it has to be 0. The same count after the
        // rollback shows that no part of the apply stayed behind.
        const QString before = this->seen("SELECT COUNT(*) FROM \"VISITA\" WHERE \"NOME\" IN ('Primeira', 'Terceira')");

        this->db->startTransaction();
        try {
            q->applyUpdates();
            FAIL() << "apply succeeded";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Update);
        }
        this->db->rollback();
        EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\" WHERE \"NOME\" IN ('Primeira', 'Terceira')"), before);
        EXPECT_EQ(before, "0");
        EXPECT_TRUE(q->updatesPending()) << "the cache keeps the changes for another try";
        q->cancelUpdates();
    }
}

// modified() tells whether the blob was set in the current edit, not whether it differs from the
// database. Setting another field leaves it false, and post() resets it.
TYPED_TEST(QueryTest, BlobKnowsWhetherItWasWrittenInTheCurrentEdit)
{
    auto q = this->visitList();
    q->open();
    auto &foto = q->fieldByName(QStringLiteral("foto"));
    q->edit();
    EXPECT_FALSE(foto.modified());
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Ana"));
    EXPECT_FALSE(foto.modified());
    // The explicit length is needed because the data holds a zero byte. Without it the array would
    // end there, after 4 of the 6 bytes.
    const QByteArray image("\x89PNG\x00\xff", 6);
    foto.setValue(image);
    EXPECT_TRUE(foto.modified());
    q->post();
    EXPECT_FALSE(foto.modified()) << "a new edit starts clean";
    q->edit();
    EXPECT_FALSE(foto.modified());
    // This drops just the second, untouched edit. The image posted before it is still cached and
    // is what applyUpdates() writes.
    q->cancel();

    this->db->startTransaction();
    q->applyUpdates();
    this->db->commit();
    q->commitUpdates();
    q->close();
    q->open();
    // The query was closed and reopened, so these bytes come from the database and show that the
    // zero byte survived the round trip.
    EXPECT_EQ(q->fieldByName(QStringLiteral("foto")).value().toByteArray(), image);
}

// The SELECT supplies columns but no rows, and the update statements consist of comments, so rows
// can be added and deleted without touching a table. Applying has to succeed although nothing is
// written, an exception to the rule of one written row.
TYPED_TEST(QueryTest, StatementsOfCommentsOnlyMakeAnInMemoryTable)
{
    Query criteria;
    criteria.setDatabaseName(QStringLiteral("Data_Base"));
    criteria.setSql(QStringLiteral("SELECT nome AS campo, nome AS valor1 FROM visita WHERE 1 = 0"));
    db::UpdateSql none;
    none.modifySql = none.insertSql = none.deleteSql = {QStringLiteral("/* inserido para permitir inserir */")};
    criteria.setUpdateObject(&none);
    criteria.setCachedUpdates(true);
    criteria.open();
    for (const char *value : {"NOME", "EMPRESA"}) {
        criteria.append();
        criteria.fieldByName(QStringLiteral("CAMPO")).setValue(QString::fromLatin1(value));
        criteria.post();
    }
    criteria.first();
    criteria.deleteRow();
    criteria.applyUpdates();
    criteria.commitUpdates();
    // commitUpdates() makes the remaining row part of the result without reading the database
    // again. A new open() would come back empty, as 1 = 0 is false for each row.
    EXPECT_EQ(criteria.recordCount(), 1);
    EXPECT_EQ(criteria.fieldByName(QStringLiteral("campo")).asString(), "EMPRESA");
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\""), "3");
}

// Records four events in one list to fix their order, and lets a beforePost handler throw to show
// that the exception reaches the caller of post().
TYPED_TEST(QueryTest, EventsRunInOrderAndAThrowingHandlerAbortsThePost)
{
    auto q = this->visitList();
    QStringList seen;
    // One handler serves four events. The pointer is captured by value, so each connection keeps
    // its own event to compare with and name.
    for (auto *event : {&q->afterOpen, &q->afterScroll, &q->afterPost, &q->afterDelete})
        event->connect([&seen, event, &q](Query &) {
            seen << (event == &q->afterOpen ? "open" : event == &q->afterScroll ? "scroll" : event == &q->afterPost ? "post" : "delete");
        });
    bool refuse = true;
    q->beforePost.connect([&](Query &self) {
        if (refuse && self.fieldByName(QStringLiteral("nome")).isNull())
            throw DbError(DbError::Kind::Usage, QStringLiteral("nome is required"));
    });
    QSignalSpy changed(q.get(), &Query::fieldChanged);
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("nome")).clear();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_THROW(q->post(), DbError);
    EXPECT_EQ(q->state(), Query::State::Edit) << "an aborted post keeps the edit";
    refuse = false;
    // The field is still null, but the handler no longer refuses. Since the aborted attempt did
    // not reach afterPost, "post" appears once in the list.
    q->post();
    q->next();
    q->deleteRow();
    // open() gives "open" and "scroll", the successful post "post", next() "scroll". The delete is
    // followed by another "scroll" because the cursor lands on a different row.
    EXPECT_EQ(seen, (QStringList{"open", "scroll", "post", "scroll", "delete", "scroll"}));
}

// Uses a result large enough to show that rows are fetched on demand: open() reads one, each
// next() one more, and fetchMore() up to the number asked for.
TYPED_TEST(QueryTest, RowsAreReadAsNavigationNeedsThem)
{
    this->db->startTransaction();
    // Four digit tables are cross joined, giving 10 × 10 × 10 × 10 = 10000 rows with ids 10 to
    // 10009, clear of the sample ids 1 to 3.
    this->run(QStringLiteral("INSERT INTO visita (id, nome) SELECT 10 + a.i * 1000 + b.i * 100 + c.i * 10 + d.i, 'x' "
                             "FROM (SELECT 0 AS i UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL "
                             "SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 "
                             "UNION ALL SELECT 9) a, "
                             "(SELECT 0 AS i UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL "
                             "SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 "
                             "UNION ALL SELECT 9) b, "
                             "(SELECT 0 AS i UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL "
                             "SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 "
                             "UNION ALL SELECT 9) c, "
                             "(SELECT 0 AS i UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL "
                             "SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 "
                             "UNION ALL SELECT 9) d"));
    this->db->commit();
    auto q = this->visitList();
    QSignalSpy arrived(q.get(), &Query::rowsInserted);
    q->open();
    EXPECT_EQ(q->fetchedCount(), 1);
    for (int i = 0; i < 49; ++i)
        q->next();
    EXPECT_EQ(q->fetchedCount(), 50);
    EXPECT_FALSE(q->allFetched());
    EXPECT_EQ(q->fetchMore(100), 100);
    // 150 rows have been read with 50 signals, which fits 49 single steps and one signal for the
    // whole batch of 100.
    EXPECT_EQ(arrived.count(), 50);
    // The count needs the whole result, so this call reads the rest: 10000 new rows and the 3
    // samples. That is why allFetched() is true afterwards.
    EXPECT_EQ(q->recordCount(), 10003);
    EXPECT_TRUE(q->allFetched());
}

// Leaves an edit in several ways and counts what became of it. Moving or applying posts a row in
// which a field was set and cancels an untouched one, while closing cancels even a changed row.
TYPED_TEST(QueryTest, LeavingAnEditPostsOnlyARowAFieldWasSetIn)
{
    struct Case {
        const char *label;
        bool setField;
        std::function<void(Query &)> leave;
        bool posted;
    };
    const Case cases[] = {
        {"untouched, then next", false, [](Query &q) { q.next(); }, false},
        {"untouched, then first", false, [](Query &q) { q.first(); }, false},
        {"untouched, then apply", false, [](Query &q) { q.applyUpdates(); }, false},
        {"changed, then next", true, [](Query &q) { q.next(); }, true},
        {"changed, then apply", true, [](Query &q) { q.applyUpdates(); }, true},
        {"changed, then close", true, [](Query &q) { q.close(); }, false}, // a close discards, as a data set does
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto q = this->visitList();
        q->open();
        int posts = 0, cancels = 0;
        q->beforePost.connect([&](Query &) { ++posts; });
        q->afterCancel.connect([&](Query &) { ++cancels; });
        q->edit();
        if (c.setField)
            q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Ana Lúcia"));
        c.leave(*q);
        EXPECT_EQ(posts, c.posted ? 1 : 0);
        // An edit ends in exactly one way, so the two counters are opposites. An untouched edit
        // also has to fire afterCancel rather than vanish silently.
        EXPECT_EQ(cancels, c.posted ? 0 : 1);
        EXPECT_NE(q->state(), Query::State::Edit);
        if (q->isActive()) {
            // This holds after applyUpdates() too, because applied changes stay pending until
            // commitUpdates(). A closed query is not asked.
            EXPECT_EQ(q->updatesPending(), c.posted);
        }
    }
}

// Replaces the write-back statements with inserts into a journal, so the order of applying can be
// read back from a table.
TYPED_TEST(QueryTest, CachedChangesAreAppliedInTheOrderTheyWereMade)
{
    // Each statement notes what it did, in order, in a journal table.
    this->run(QStringLiteral("CREATE TABLE journal (seq INTEGER, what VARCHAR(20))"));
    auto q = this->visitList();
    // COUNT(*) without GROUP BY yields one row even from an empty journal, so the first entry gets
    // seq 1. Each statement thus also writes the single row that applyUpdates() demands.
    this->update.insertSql = {QStringLiteral("INSERT INTO journal SELECT COUNT(*) + 1, 'insert ' || :ID FROM journal")};
    this->update.modifySql = {QStringLiteral("INSERT INTO journal SELECT COUNT(*) + 1, 'modify ' || :OLD_ID FROM journal")};
    this->update.deleteSql = {QStringLiteral("INSERT INTO journal SELECT COUNT(*) + 1, 'delete ' || :OLD_ID FROM journal")};
    q->open();
    q->edit(); // 1: row 1 changed
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Ana Maria"));
    q->post();
    q->append(); // 2: row 4 inserted
    q->fieldByName(QStringLiteral("id")).setValue(4);
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Davi"));
    q->post();
    q->first();
    q->next(); // 3: row 2 deleted
    q->deleteRow();
    q->last(); // row 4 edited again: it keeps its place after row 1
    q->edit();
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Davi Lucas"));
    q->post();
    q->first(); // row 1 edited again
    q->edit();
    q->fieldByName(QStringLiteral("valor")).setValue(3.5);
    q->post();
    this->db->startTransaction();
    q->applyUpdates();
    this->db->commit();
    Query journal;
    journal.setDatabaseName(QStringLiteral("Data_Base"));
    journal.setSql(QStringLiteral("SELECT what FROM journal ORDER BY seq"));
    journal.open();
    QStringList done;
    for (; !journal.eof(); journal.next())
        done << journal.field(0).asString();
    // Five changes leave three entries: a row is applied once, at the place of its first change.
    // Row 4 stays an insert although it was edited later, and the second edit of row 1 does not
    // move it behind the others.
    EXPECT_EQ(done, (QStringList{"modify 1", "insert 4", "delete 2"}));
}

// A modify statement that is a procedural block is refused with a Usage error when applied, not
// when posted, and the row keeps its value.
TYPED_TEST(QueryTest, AnUpdateStatementThatIsABlockIsRefused)
{
    // The variants cover a block spread over several lines, a lower-case one behind a comment, and
    // one that opens with DECLARE. Looking at just the first word as written would miss the
    // second.
    const QStringList blocks[] = {
        {QStringLiteral("BEGIN"), QStringLiteral("  UPDATE visita SET nome = :NOME WHERE id = :OLD_ID;"),
         QStringLiteral("END;")},
        {QStringLiteral("/* PRG */ begin update visita set nome = :NOME where id = :OLD_ID; end;")},
        {QStringLiteral("DECLARE n NUMBER; BEGIN NULL; END;")},
    };
    for (const QStringList &block : blocks) {
        SCOPED_TRACE(block.join(u' ').toStdString());
        auto q = this->visitList();
        this->update.modifySql = block;
        q->open();
        q->edit();
        q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Bloco"));
        q->post();
        this->db->startTransaction();
        try {
            q->applyUpdates();
            ADD_FAILURE() << "a block was taken as an update statement";
        } catch (const DbError &error) {
            EXPECT_EQ(error.kind(), DbError::Kind::Usage);
            EXPECT_TRUE(error.message().contains(QStringLiteral("block"))) << error.message().toStdString();
        }
        this->db->rollback();
        EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 1"), "Ana");
    }
    // A BEGIN that opens a transaction is no block; a statement of comments only writes nothing.
    auto q = this->visitList();
    this->update.modifySql = {QStringLiteral("-- nothing to write")};
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Memória"));
    // The edit is still open here, so applyUpdates() posts it first and then finds a statement
    // without anything to run.
    EXPECT_NO_THROW(q->applyUpdates());
}

// Makes a result that opens normally and fails at row 150, then reads it by fetchMore() and by
// last(). With a handler set, fetchMore() hands the error over and returns normally, while last()
// throws in either case.
TYPED_TEST(QueryTest, AnErrorWhileAViewFetchesGoesToTheFetchErrorHandler)
{
    // Row 150 fails when it is computed, after the first batch a server
    // sends (no ORDER BY, which would compute every row before the first).
    this->run(QStringLiteral("CREATE TABLE readings (id INTEGER, raw VARCHAR(10))"));
    this->db->startTransaction();
    Query insert;
    insert.setDatabaseName(QStringLiteral("Data_Base"));
    insert.setSql(QStringLiteral("INSERT INTO readings VALUES (:ID, :RAW)"));
    for (int id = 1; id <= 200; ++id) {
        insert.setParam(QStringLiteral("ID"), id);
        insert.setParam(QStringLiteral("RAW"), id == 150 ? QStringLiteral("x") : QStringLiteral("7"));
        insert.execSql();
    }
    this->db->commit();
    // SQLite casts the text 'x' to 0 without complaint, so there the failure comes from abs() of
    // the smallest 64-bit integer, which has no positive counterpart. That number is written as a
    // subtraction because its digits alone exceed the integer range, and id * 0 ties the
    // expression to the row.
    const QString failing = TypeParam::engine == db::Engine::SQLite
        ? QStringLiteral("SELECT id, CASE WHEN raw = 'x' THEN abs(-9223372036854775807 - 1 + id * 0) ELSE 0 END AS v "
                         "FROM readings")
        : QStringLiteral("SELECT id, CAST(raw AS INTEGER) AS v FROM readings");
    const auto listOf = [&failing] {
        auto q = std::make_unique<Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(failing);
        q->open();
        return q;
    };

    std::vector<QString> handled;
    // The handler is static, shared by all queries, and captures the local vector by reference. It
    // therefore has to be removed before the test ends.
    Query::setFetchErrorHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const DbError &e) {
            handled.push_back(e.message());
        }
    });
    auto viewed = listOf();
    int got = 0;
    EXPECT_NO_THROW(got = viewed->fetchMore(500));
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_FALSE(handled.front().isEmpty());
    // How many rows arrive before the error depends on the engine's batches, so just the limits
    // are fixed: more than the row read by open(), and fewer than 150.
    EXPECT_GE(viewed->fetchedCount(), 2);
    EXPECT_LT(viewed->fetchedCount(), 150);
    // fetchMore() returns the rows it added itself, even when it stops early. The one that open()
    // had read makes the difference.
    EXPECT_EQ(got, viewed->fetchedCount() - 1);
    // Navigation in program code still raises the error itself.
    EXPECT_THROW(listOf()->last(), DbError);
    // The count is unchanged, so the error thrown by last() was not reported to the handler as
    // well.
    EXPECT_EQ(handled.size(), 1u);

    Query::setFetchErrorHandler(nullptr);
    EXPECT_THROW(listOf()->fetchMore(500), DbError) << "without a handler the error is thrown";
}
