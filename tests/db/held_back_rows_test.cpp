// Rows whose result is not needed at once (Database::InsertLater, InsertRow): the server holds
// them back inside a writing transaction and sends them together, many rows to an INSERT, the
// file stores them at once. Either way every later call sees them, each table keeps them in the
// order given, and a failure among them is the one Execute gives. CTest runs these once per
// engine.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"
#include "db/database.h"
#include "support/test_support.h"

namespace corvane::db {
namespace {

const std::string kDrug =
    "INSERT INTO drug (ID, Version, S_Num, medicinalproduct) VALUES (?, ?, ?, ?)";
// The case key is unique: a second row with it is refused.
const std::string kReport = "INSERT INTO safetyreport (ID, Version, S_Num) VALUES (?, ?, ?)";
const std::string kReaction = "INSERT INTO reaction (ID, Version, S_Num) VALUES (?, ?, ?)";

class HeldBackRows : public ::testing::Test {
 protected:
  HeldBackRows() : source_(test::MakeDefaultDatabase(dir_.File("case.db"))), db_(source_) {}

  void HoldBackDrugs(Database& db, const std::string& id, int count) {
    for (int i = 0; i < count; ++i) {
      db.InsertLater("drug", kDrug, {id, "1", int64_t{i}, "product " + std::to_string(i)});
    }
  }

  // What another officer's connection sees.
  int64_t CountElsewhere(const std::string& sql) {
    Database other(source_);
    return std::stoll(*other.Query(sql).front()[0]);
  }

  test::TempDir dir_;
  std::string source_;
  Database db_;
};

// More rows than the server takes in one INSERT and answers in one go.
TEST_F(HeldBackRows, EveryRowIsStoredInTheOrderGiven) {
  constexpr int kRows = 2500;
  {
    Transaction transaction(db_);
    HoldBackDrugs(db_, "JP-1", kRows);
    transaction.Commit();
  }
  const auto rows = db_.Query("SELECT S_Num, medicinalproduct FROM drug ORDER BY Seq_Num");
  ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
  for (int i = 0; i < kRows; ++i) {
    ASSERT_EQ(rows[i].Text("S_Num"), std::to_string(i));
    ASSERT_EQ(rows[i].Text("medicinalproduct"), "product " + std::to_string(i));
  }
}

TEST_F(HeldBackRows, TheNextStatementAndQueryOfTheTransactionSeeThem) {
  Transaction transaction(db_);
  HoldBackDrugs(db_, "JP-1", 3);
  EXPECT_EQ(db_.Execute("UPDATE drug SET medicinalproduct = 'y' WHERE ID = 'JP-1'"), 3);
  HoldBackDrugs(db_, "JP-2", 2);
  EXPECT_EQ(db_.Query("SELECT count(*) FROM drug").front()[0], "5");
}

// Rows of several tables and statements in turn: the server may send each table's rows apart
// from the others', but never out of their order, which is the order the jobs read them in.
TEST_F(HeldBackRows, EachTableKeepsItsRowsInOrderWhateverComesBetween) {
  const std::string kReactionText =
      "INSERT INTO reaction (ID, Version, S_Num, primarysourcereaction) VALUES (?, ?, ?, ?)";
  const std::string kDrugWithRoute =
      "INSERT INTO drug (ID, Version, S_Num, medicinalproduct, drugadministrationroute) "
      "VALUES (?, ?, ?, ?, ?)";
  {
    Transaction transaction(db_);
    for (int i = 0; i < 150; ++i) {
      const auto number = std::to_string(i);
      db_.InsertLater("reaction", kReactionText, {"JP-1", "1", int64_t{i}, "reaction " + number});
      if (i % 7 == 3) {
        db_.InsertLater("drug", kDrugWithRoute, {"JP-1", "1", int64_t{i}, "drug " + number, "048"});
      } else {
        db_.InsertLater("drug", kDrug, {"JP-1", "1", int64_t{i}, "drug " + number});
      }
    }
    transaction.Commit();
  }
  for (const char* table : {"drug", "reaction"}) {
    SCOPED_TRACE(table);
    const auto rows = db_.Query(std::string("SELECT S_Num FROM ") + table + " ORDER BY Seq_Num");
    ASSERT_EQ(rows.size(), 150u);
    for (int i = 0; i < 150; ++i) ASSERT_EQ(rows[i].Text("S_Num"), std::to_string(i));
  }
  EXPECT_EQ(db_.Query("SELECT count(*) FROM drug WHERE drugadministrationroute = '048'").front()[0],
            "21");
}

TEST_F(HeldBackRows, OutsideATransactionARowIsStoredAtOnce) {
  db_.InsertLater("drug", kDrug, {"JP-1", "1", int64_t{1}, "x"});
  EXPECT_EQ(CountElsewhere("SELECT count(*) FROM drug"), 1);
}

TEST_F(HeldBackRows, RowsOfATransactionNotCommittedAreNotStored) {
  {
    Transaction transaction(db_);
    HoldBackDrugs(db_, "JP-1", 5);
  }
  EXPECT_EQ(db_.Query("SELECT count(*) FROM drug").front()[0], "0");
  {
    Transaction transaction(db_);
    HoldBackDrugs(db_, "JP-1", 2);
    transaction.Commit();
  }
  EXPECT_EQ(CountElsewhere("SELECT count(*) FROM drug"), 2);
}

struct NextCall {
  const char* name;
  std::function<void(Database&)> call;
};

void PrintTo(const NextCall& next, std::ostream* out) { *out << next.name; }

// The call after which the refused row's failure may come: on the file it comes at once.
class ARefusedRow : public HeldBackRows, public ::testing::WithParamInterface<NextCall> {
 protected:
  // The failure Execute gives for the same row, outside any batch.
  DbError RefusalAtOnce() {
    Transaction transaction(db_);
    try {
      db_.Execute(kReport, {"JP-STORED", "1", int64_t{1}});
    } catch (const DbError& e) {
      return e;
    }
    ADD_FAILURE() << "the stored key was not refused";
    return DbError(0, "");
  }
};

TEST_P(ARefusedRow, FailsAsAtOnceAndNothingOfItsTransactionStays) {
  db_.Execute(kReport, {"JP-STORED", "1", int64_t{1}});
  const DbError expected = RefusalAtOnce();
  EXPECT_EQ(expected.code(), error_code::kDuplicateKey);
  try {
    Transaction transaction(db_);
    HoldBackDrugs(db_, "JP-1", 3);
    // The refused row among others of its table, which the server may take in one INSERT.
    for (const char* id : {"JP-A", "JP-STORED", "JP-B"}) {
      db_.InsertLater("safetyreport", kReport, {id, "1", int64_t{1}});
    }
    // A statement the server has not seen before, sent after the refused one.
    db_.InsertLater("reaction", kReaction, {"JP-1", "1", int64_t{1}});
    GetParam().call(db_);
    transaction.Commit();
    FAIL() << "the refused row went unnoticed";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), expected.code());
    EXPECT_STREQ(e.what(), expected.what());
    EXPECT_EQ(e.place(), expected.place());
    EXPECT_EQ(e.cause(), expected.cause());
  }
  EXPECT_EQ(CountElsewhere("SELECT count(*) FROM drug"), 0);
  EXPECT_EQ(CountElsewhere("SELECT count(*) FROM safetyreport"), 1);

  // The connection goes on, the statements sent after the refused one included.
  Transaction transaction(db_);
  HoldBackDrugs(db_, "JP-1", 3);
  db_.InsertLater("reaction", kReaction, {"JP-1", "1", int64_t{1}});
  transaction.Commit();
  EXPECT_EQ(
      CountElsewhere("SELECT count(*) FROM drug") + CountElsewhere("SELECT count(*) FROM reaction"),
      4);
}

INSTANTIATE_TEST_SUITE_P(
    HeldBackRows, ARefusedRow,
    ::testing::Values(NextCall{"ThenAQuery", [](Database& db) { db.Query("SELECT 1"); }},
                      NextCall{"ThenAStatement",
                               [](Database& db) {
                                 db.Execute("UPDATE drug SET medicinalproduct = 'y'");
                               }},
                      NextCall{"ThenFlush", [](Database& db) { db.Flush(); }},
                      NextCall{"ThenTheCommit", [](Database&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::db
