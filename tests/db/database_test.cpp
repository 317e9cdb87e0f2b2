/*
 * Tests the Database wrapper on a new file that SetUp makes with one reaction table. The tests
 * cover how values come back (Null apart from empty text, names matched ignoring case, columns in
 * table order) and that parameters are bound. They also check names taken from data, transaction
 * rollback, the read cache, error messages, ForEachRow against Query, name lookup for tables made
 * later, and that opening never creates a file. Each fixture test opens its own connection to the
 * file SetUp made.
 */
#include "db/database.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/test_support.h"

namespace corvane::db {
namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("case.db");
    // CreateNew makes the file. The connection closes when SetUp returns, and the tests reopen the
    // path.
    Database created = Database::CreateNew(path_);
    created.ExecuteScript(
        "CREATE TABLE reaction (ID TEXT, Version TEXT, S_Num INTEGER, SS_Num INTEGER, "
        "primarysourcereaction TEXT, reactionoutcome TEXT);");
  }
  test::TempDir dir_;
  std::string path_;
};

TEST_F(DatabaseTest, NullIsDistinctFromEmptyText) {
  Database db(path_);
  db.InsertRow("reaction", {{"ID", std::string("JP-1")},
                            {"Version", std::string("1")},
                            {"S_Num", int64_t{3}},
                            {"primarysourcereaction", std::string()}});
  // Get gives "" for a column bound to an empty string and no value for a column the insert left
  // out.
  const auto rows = db.Query("SELECT * FROM reaction WHERE ID = ? AND Version = ?",
                             {std::string("JP-1"), std::string("1")});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Get("primarysourcereaction"), std::optional<std::string>(""));
  EXPECT_FALSE(rows[0].Get("reactionoutcome").has_value());
  EXPECT_FALSE(rows[0].Get("SS_Num").has_value());
  EXPECT_EQ(rows[0].Text("s_num"), "3");  // names compare as SQL does, ignoring case
  // Index 4 is the fifth column in CREATE TABLE order.
  EXPECT_EQ(rows[0].name(4), "primarysourcereaction");
}

TEST_F(DatabaseTest, ValuesAreBoundNotSpliced) {
  Database db(path_);
  // If this text were pasted into the SQL, the WHERE clause would match every row. Bound, it
  // matches only an ID equal to it.
  const std::string id = "x' OR '1'='1";
  db.InsertRow("reaction", {{"ID", std::string("JP-1")}, {"Version", std::string("1")}});
  EXPECT_TRUE(db.Query("SELECT * FROM reaction WHERE ID = ?", {id}).empty());
  db.InsertRow("reaction", {{"ID", id}, {"Version", std::string("1")}});
  EXPECT_EQ(db.Query("SELECT ID FROM reaction WHERE ID = ?", {id}).at(0).Text("ID"), id);
}

TEST_F(DatabaseTest, ColumnsComeInTableOrderAndNamesFromDataAreChecked) {
  Database db(path_);
  EXPECT_EQ(db.Columns("reaction"),
            (std::vector<std::string>{"ID", "Version", "S_Num", "SS_Num", "primarysourcereaction",
                                      "reactionoutcome"}));
  EXPECT_NO_THROW(db.RequireColumn("reaction", "reactionoutcome"));
  // A name with a second statement after it is refused as no table, not run.
  EXPECT_THROW(db.RequireTable("reaction; DROP TABLE reaction"), DataError);
  EXPECT_THROW(db.RequireColumn("reaction", "nosuchcolumn"), DataError);
  // SetUp made only reaction, so an insert into drug fails with DataError.
  EXPECT_THROW(db.InsertRow("drug", {{"ID", std::string("1")}}), DataError);
  try {
    db.Columns("patient");
    FAIL() << "no error";
  } catch (const DataError& e) {
    // The message quotes the missing table's name.
    EXPECT_NE(std::string(e.what()).find("\"patient\""), std::string::npos);
  }
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
  Database db(path_);
  {
    Transaction transaction(db);
    db.InsertRow("reaction", {{"ID", std::string("JP-1")}, {"Version", std::string("1")}});
  }
  // The first Transaction was destroyed without Commit, so its insert was rolled back.
  EXPECT_TRUE(db.Query("SELECT * FROM reaction").empty());
  {
    Transaction transaction(db);
    db.InsertRow("reaction", {{"ID", std::string("JP-1")}, {"Version", std::string("1")}});
    transaction.Commit();
  }
  EXPECT_EQ(db.Query("SELECT * FROM reaction").size(), 1u);
}

// Cached rows are kept only inside a read transaction and only until something is written.
TEST_F(DatabaseTest, CachedRowsLastTheReadTransactionUntilAWrite) {
  Database db(path_);
  // Returns "none" when QueryCached finds no row for JP-1.
  const auto outcome = [&] {
    const auto& rows =
        db.QueryCached("SELECT reactionoutcome FROM reaction WHERE ID = ?", {std::string("JP-1")});
    return rows.empty() ? std::string("none") : rows[0].Text("reactionoutcome");
  };
  const auto set_outcome = [&](Database& target, const char* value) {
    target.Execute("DELETE FROM reaction");
    target.InsertRow("reaction", {{"ID", std::string("JP-1")},
                                  {"Version", std::string("1")},
                                  {"reactionoutcome", std::string(value)}});
  };
  set_outcome(db, "1");
  EXPECT_EQ(outcome(), "1");
  set_outcome(db, "2");
  // Outside a ReadTransaction each QueryCached call reads anew, so the second write is seen.
  EXPECT_EQ(outcome(), "2");  // outside a read transaction nothing is kept
  {
    const ReadTransaction reading(db);
    EXPECT_EQ(outcome(), "2");
    db.Execute("UPDATE reaction SET reactionoutcome = '3'");
    // The UPDATE went through the same connection, so the kept rows were dropped and "3" is read.
    EXPECT_EQ(outcome(), "3");  // a write through the connection forgets what was kept
    // The same statement with other values is a query of its own.
    EXPECT_TRUE(
        db.QueryCached("SELECT reactionoutcome FROM reaction WHERE ID = ?", {std::string("JP-9")})
            .empty());
    EXPECT_EQ(outcome(), "3");
  }
  // The ReadTransaction has ended, so nothing kept inside it is returned.
  set_outcome(db, "4");
  EXPECT_EQ(outcome(), "4");
}

TEST_F(DatabaseTest, AFailedStatementThrowsDbErrorAndRunsAgain) {
  Database db(path_);
  // The trigger makes an insert of ID 'bad' fail while it runs.
  db.ExecuteScript(
      "CREATE TRIGGER refuse BEFORE INSERT ON reaction WHEN NEW.ID = 'bad' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  const std::string insert = "INSERT INTO reaction (ID, Version) VALUES (?, '1')";
  EXPECT_THROW(db.Execute(insert, {std::string("bad")}), DbError);
  // Query also runs the INSERT and throws the same way.
  EXPECT_THROW(db.Query(insert, {std::string("bad")}), DbError);
  // After two failures the same statement runs again. Execute returns the number of rows changed,
  // here 1.
  EXPECT_EQ(db.Execute(insert, {std::string("good")}), 1);
}

TEST_F(DatabaseTest, AFailureNamesItsStatementShortAndItsCauseWhole) {
  Database db(path_);
  const std::string sql =
      "SELECT primarysourcereaction, reactionoutcome, S_Num, SS_Num FROM "
      "nosuchtable WHERE ID = ? AND Version = ? ORDER BY S_Num, SS_Num, Seq_Num";
  // Makes sure the statement is long enough for the place to be cut.
  ASSERT_GT(sql.size(), 100u);
  try {
    db.Query(sql, {std::string("JP-1"), std::string("1")});
    FAIL() << "no error";
  } catch (const DbError& e) {
    // place keeps the first 100 characters plus an ellipsis, while what() keeps the whole cause.
    EXPECT_EQ(e.place(), sql.substr(0, 100) + "…");
    EXPECT_NE(std::string(e.what()).find("no such table: nosuchtable"), std::string::npos);
  }
}

// ForEachRow hands out views instead of copies: the same names and values as Query, Null still
// apart from empty text; a failure names its statement as Query's does; and a visitor that
// throws leaves the database as usable as before.
TEST_F(DatabaseTest, ForEachRowGivesWhatQueryGives) {
  Database db(path_);
  // amount is given the text "1.5" in a REAL column, so both paths must show what the column then
  // holds in the same way.
  db.ExecuteScript("ALTER TABLE reaction ADD COLUMN amount REAL;");
  db.InsertRow("reaction", {{"ID", std::string("JP-1")},
                            {"Version", std::string("1")},
                            {"S_Num", int64_t{-12}},
                            {"primarysourcereaction", std::string()},
                            {"amount", std::string("1.5")}});
  // A number beyond 32 bits, multi-byte text with CR LF, and an explicit null go through both
  // paths.
  db.InsertRow("reaction", {{"ID", std::string("JP-1")},
                            {"Version", std::string("1")},
                            {"SS_Num", int64_t{1234567890123}},
                            {"primarysourcereaction", std::string("発疹が全身に広がった。") + "\r\n2行目"},
                            {"reactionoutcome", nullptr}});
  const std::string sql = "SELECT * FROM reaction WHERE ID = ? ORDER BY rowid";
  const Params params{std::string("JP-1")};
  const auto rows = db.Query(sql, params);
  ASSERT_EQ(rows.size(), 2u);
  size_t at = 0;
  // Each call gets the column names and views of one row, compared cell by cell with the row at
  // the same position from Query.
  db.ForEachRow(sql, params, [&](const std::vector<std::string>& names, RowValues values) {
    ASSERT_LT(at, rows.size());
    EXPECT_EQ(names, rows[at].names());
    ASSERT_EQ(values.size(), rows[at].size());
    for (size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(values[i].has_value(), rows[at][i].has_value());
      if (values[i] && rows[at][i]) EXPECT_EQ(*values[i], *rows[at][i]);
    }
    ++at;
  });
  EXPECT_EQ(at, 2u);

  const std::string bad = "SELECT * FROM nosuchtable WHERE ID = ?";
  try {
    db.ForEachRow(bad, params, [](const auto&, RowValues) {});
    FAIL() << "no error";
  } catch (const DbError& e) {
    // This statement is under 100 characters, so place holds it whole with no ellipsis.
    EXPECT_EQ(e.place(), bad);
    EXPECT_NE(std::string(e.what()).find("no such table: nosuchtable"), std::string::npos);
  }
  // An exception thrown by the visitor reaches the caller unchanged.
  EXPECT_THROW(db.ForEachRow(sql, params,
                             [](const auto&, RowValues) { throw std::runtime_error("stop"); }),
               std::runtime_error);
  // After the throw, a transaction and a delete still work on the connection, removing both rows.
  Transaction transaction(db);
  EXPECT_EQ(db.Execute("DELETE FROM reaction WHERE ID = ?", params), 2);
  transaction.Commit();
}

// Table and column names are read once per connection on the server; a table made or changed
// after that, by this connection or another, is still seen as it is now.
TEST(CaseDatabaseNames, TablesMadeOrChangedAfterTheNamesWereReadAreSeen) {
  test::TempDir dir;
  const auto source = test::MakeDefaultDatabase(dir.File("case.db"));
  Database db(source);
  // The script makes the table as "reaction", and the lookup matches it ignoring letter case.
  EXPECT_TRUE(db.HasTable("REACTION"));  // letter case aside, as SQL matches names
  EXPECT_FALSE(db.HasTable("late_table"));
  {
    // Another connection makes the table and closes before db looks for it.
    Database other(source);
    other.ExecuteScript("CREATE TABLE late_table (first_column TEXT, second_column TEXT);");
  }
  ASSERT_TRUE(db.HasTable("late_table"));
  EXPECT_EQ(db.Columns("late_table"),
            (std::vector<std::string>{"first_column", "second_column"}));
  // A column added through this connection after its names were read must also be found.
  db.Execute("ALTER TABLE drug ADD COLUMN added_later TEXT", {});
  EXPECT_TRUE(db.HasColumn("drug", "added_later"));
}

TEST_F(DatabaseTest, OpeningNeverCreatesAFile) {
  const std::string missing = dir_.File("none.db");
  // The braces build a temporary, so the throw comes from the constructor itself.
  EXPECT_THROW(Database{missing}, DbError);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_THROW(Database{""}, DbError);

  // A text file in place of a database must fail to open with kDatabaseOpen, naming the file.
  test::WriteBytes(dir_.File("text.db"), "[DATA]\r\nnot a database\r\n");
  try {
    Database db(dir_.File("text.db"));
    FAIL() << "no error";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), error_code::kDatabaseOpen);
    EXPECT_EQ(e.place(), dir_.File("text.db"));
  }
  // path_ already exists from SetUp, so CreateNew must refuse it.
  EXPECT_THROW(Database::CreateNew(path_), DbError);  // never overwrites
}

}  // namespace
}  // namespace corvane::db
