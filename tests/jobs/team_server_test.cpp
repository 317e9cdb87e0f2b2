// What only the server has: officers' rights, init-db on a server database, and moving a
// department's file to the server and back.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/error.h"
#include "db/copy_database.h"
#include "db/create_database.h"
#include "db/case_tables.h"
#include "db/data_source.h"
#include "db/database.h"
#include "db/history.h"
#include "db/pg_sql.h"
#include "jobs/export_job.h"
#include "jobs/import_job.h"
#include "jobs/report_job.h"
#include "r3/case_store.h"
#include "support/require.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace corvane::jobs {
namespace {

constexpr char kDemoIcsr[] = CORVANE_DEMO_DIR "/I-DEMO-0001-001.sgm";
constexpr char kDemoJItems[] = CORVANE_DEMO_DIR "/J-DEMO-0001-001.sgm";
const CaseKey kDemoKey{"JP-DEMO-0001", "1"};

ImportRequest Message(const std::string& icsr, const std::string& jitems = "") {
  ImportRequest request;
  request.icsr_file = icsr;
  request.jitem_file = jitems;
  return request;
}

bool NeedServer() {
  return test::Require(!test::ServerAdminUri().empty(),
                       "the PostgreSQL server that scripts/test starts (CORVANE_TEST_PG)");
}

// Every file a folder holds, by name, as bytes.
std::map<std::string, std::string> FilesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = test::ReadBytes(entry.path().string());
  }
  return files;
}

// The pages of every form family and the two SGML files of the demo case, from one database.
std::map<std::string, std::string> Outputs(const std::string& data_source,
                                           const test::TempDir& dir, const std::string& name) {
  const auto folder = dir.path() / name;
  std::filesystem::create_directories(folder / "app");
  const Environment environment{.data_source = data_source,
                                .app_dir = (folder / "app").string() + "/"};
  RecordingNotifier notifier;
  std::map<std::string, std::string> outputs;
  for (const char* format : {"1", "2", "3", "4", "5", "6"}) {
    const auto work = folder / (std::string("form") + format);
    std::filesystem::create_directories(work);
    EXPECT_TRUE(Report(environment,
                       {.key = kDemoKey, .format = format, .work_dir = work.string() + "/"},
                       notifier)
                    .written);
    for (auto& [file, bytes] : FilesOf(work)) outputs[format + std::string("/") + file] = bytes;
  }
  const auto work = folder / "export";
  std::filesystem::create_directories(work);
  EXPECT_TRUE(Export(environment, {.key = kDemoKey, .work_dir = work.string() + "/", .input_files = {}}, notifier)
                  .written);
  for (auto& [file, bytes] : FilesOf(work)) outputs["export/" + file] = bytes;
  return outputs;
}

TEST(TeamServer, CopyingTheDemoCaseToTheServerAndBackGivesTheSamePagesAndFiles) {
  if (!NeedServer()) return;
  test::TempDir dir;
  const auto file = dir.File("department.db");
  db::CreateCaseDatabase(file, test::SqlDir());
  RecordingNotifier notifier;
  ASSERT_TRUE(Import({.data_source = file, .app_dir = dir.dir()},
                     Message(kDemoIcsr, kDemoJItems), notifier)
                  .stored);
  const auto expected = Outputs(file, dir, "file");
  ASSERT_GT(expected.size(), 10u);

  const auto server = test::NewServerCaseDatabase();
  {
    db::Database from(file), to(server);
    const auto count = db::CopyDatabase(from, to);
    EXPECT_EQ(count.cases, 1);
    EXPECT_EQ(count.history, 1);
  }
  EXPECT_EQ(Outputs(server, dir, "server"), expected);

  const auto back = dir.File("back.db");
  db::CreateCaseDatabase(back, test::SqlDir());
  {
    db::Database from(server), to(back);
    db::CopyDatabase(from, to);
    const auto history = db::ReadHistory(to);
    ASSERT_EQ(history.size(), 3u);  // the import, the copy to the server, the copy back
    EXPECT_EQ(history[0].job, "import");
    EXPECT_EQ(history[1].job, "copy-db");
    EXPECT_EQ(history[1].db_user, "postgres");
    EXPECT_EQ(history[2].job, "copy-db");
  }
  EXPECT_EQ(Outputs(back, dir, "back"), expected);
}

TEST(TeamServer, CopyRefusesKeysAlreadyThereAndChangesNothing) {
  if (!NeedServer()) return;
  test::TempDir dir;
  const auto file = dir.File("department.db");
  db::CreateCaseDatabase(file, test::SqlDir());
  RecordingNotifier notifier;
  ASSERT_TRUE(Import({.data_source = file, .app_dir = dir.dir()}, Message(kDemoIcsr),
                     notifier)
                  .stored);
  const auto server = test::NewServerCaseDatabase();
  db::Database from(file), to(server);
  db::CopyDatabase(from, to);
  const auto rows = to.Query("SELECT count(*) FROM drug").front()[0];
  try {
    db::CopyDatabase(from, to);
    FAIL() << "a second copy was not refused";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), error_code::kDuplicateKey);
    EXPECT_NE(std::string(e.what()).find("JP-DEMO-0001 / 1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(to.Query("SELECT count(*) FROM drug").front()[0], rows);
  EXPECT_EQ(db::ReadHistory(to).size(), 2u);
}

struct KeptCopyCase {
  const char* name;
  bool to_server;
};

class KeptItemsCopyTest : public ::testing::TestWithParam<KeptCopyCase> {};

// The kept R3 items are written back by the R3 export, so a copy that dropped them or changed
// their order would change the exported message.
TEST_P(KeptItemsCopyTest, KeptItemsArriveInTheirStoredOrder) {
  if (GetParam().to_server && !NeedServer()) return;
  test::TempDir dir;
  const auto file = dir.File("department.db");
  db::CreateCaseDatabase(file, test::SqlDir());
  RecordingNotifier notifier;
  ASSERT_TRUE(Import({.data_source = file, .app_dir = dir.dir()}, Message(kDemoIcsr), notifier)
                  .stored);
  // Not in alphabetical order of any column, so only the stored order gives them back so.
  const std::vector<r3::KeptItem> kept = {
      {"reactionmeddraversionllt", "reaction[2]", "<x>2</x>"},
      {"activesubstancename", "drug[1]/activesubstance[1]", "<y>b</y>"},
      {"batchnumb", "drug[1]", "<z>a</z>"}};
  {
    db::Database from(file);
    db::Transaction transaction(from);
    r3::StoreKept(from, kept, kDemoKey.id, kDemoKey.version);
    transaction.Commit();
  }
  std::string target;
  if (GetParam().to_server) {
    target = test::NewServerCaseDatabase();
  } else {
    target = dir.File("copy.db");
    db::CreateCaseDatabase(target, test::SqlDir());
  }
  db::Database from(file), to(target);
  EXPECT_EQ(db::CopyDatabase(from, to).rows, db::CountCaseRows(from, kDemoKey) + 3);
  EXPECT_EQ(r3::LoadKept(to, kDemoKey.id, kDemoKey.version), kept);
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptItemsCopyTest,
                         ::testing::Values(KeptCopyCase{"ToAFile", false},
                                           KeptCopyCase{"ToTheServer", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TeamServer, AnOfficerAppendsToTheHistoryButCannotChangeOrDeleteIt) {
  if (!NeedServer()) return;
  const auto uri = test::NewServerCaseDatabase();
  db::Database officer(test::AsUser(uri, test::kOfficerRole));
  EXPECT_EQ(officer.UserName(), test::kOfficerRole);
  db::AppendHistory(officer, {.job = "import", .id = "JP-1", .version = "1", .outcome = "ok"});
  officer.InsertRow("drug", {{"ID", "JP-1"}, {"Version", "1"}, {"medicinalproduct", "X"}});
  EXPECT_EQ(officer.Execute("UPDATE drug SET medicinalproduct = 'Y'"), 1);
  EXPECT_EQ(officer.Execute("DELETE FROM drug"), 1);

  for (const char* sql : {"DELETE FROM History", "UPDATE History SET Outcome = 'failed'",
                          "TRUNCATE History", "DELETE FROM TC_elements"}) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(officer.Execute(sql), DbError);
  }
  EXPECT_EQ(db::ReadHistory(officer).size(), 1u);
}

TEST(TeamServer, InitDbFillsOnlyAnEmptyDatabaseThatSortsByCodePoint) {
  if (!NeedServer()) return;
  const auto uri = test::NewServerDatabase();
  db::CreateCaseDatabase(uri, test::SqlDir());
  EXPECT_THROW(db::CreateCaseDatabase(uri, test::SqlDir()), DbError);
  db::Database db(uri);
  EXPECT_TRUE(db.HasTable("TC_elements"));
  EXPECT_TRUE(db.HasTable("History"));

  db::Database admin(test::ServerAdminUri());
  const std::string name = "corvane_collation_" + std::to_string(getpid());
  admin.ExecuteScript("DROP DATABASE IF EXISTS " + name);
  admin.ExecuteScript("CREATE DATABASE " + name +
                      " TEMPLATE template0 ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C'");
  auto other = test::ServerAdminUri();
  other.replace(other.find("/postgres?"), 9, "/" + name);
  EXPECT_THROW(db::CreateCaseDatabase(other, test::SqlDir()), DbError);
  admin.ExecuteScript("DROP DATABASE " + name);
}

TEST(TeamServer, APasswordInTheUriIsRefusedAndNeverShown) {
  if (!NeedServer()) return;
  try {
    db::Database db("postgresql://officer:s3cret@localhost/corvane");
    FAIL() << "opened";
  } catch (const DbError& e) {
    EXPECT_EQ(std::string(e.Describe()).find("s3cret"), std::string::npos) << e.Describe();
  }
}

struct UriCase {
  const char* name;
  const char* uri;
  const char* shown;
};

class RedactedUriTest : public ::testing::TestWithParam<UriCase> {};

TEST_P(RedactedUriTest, HidesOnlyThePassword) {
  EXPECT_EQ(db::RedactedUri(GetParam().uri), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Uris, RedactedUriTest,
    ::testing::Values(
        UriCase{"NoPassword", "postgresql://sato@db/corvane", "postgresql://sato@db/corvane"},
        UriCase{"UserPassword", "postgresql://sato:pw@db:5432/corvane",
                "postgresql://sato:***@db:5432/corvane"},
        UriCase{"QueryPassword", "postgresql://db/corvane?password=pw&sslmode=require",
                "postgresql://db/corvane?password=***&sslmode=require"},
        UriCase{"SocketHost", "postgresql://postgres@/corvane?host=/run/pg",
                "postgresql://postgres@/corvane?host=/run/pg"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SqlCase {
  const char* name;
  const char* sql;
  const char* server;
};

class NumberedParametersTest : public ::testing::TestWithParam<SqlCase> {};

TEST_P(NumberedParametersTest, NumbersEveryMarkOutsideQuotes) {
  EXPECT_EQ(db::NumberedParameters(GetParam().sql), GetParam().server);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, NumberedParametersTest,
    ::testing::Values(
        SqlCase{"Plain", "SELECT * FROM t WHERE ID = ? AND Version = ?",
                "SELECT * FROM t WHERE ID = $1 AND Version = $2"},
        SqlCase{"MarkInText", "SELECT '?' || ? FROM t", "SELECT '?' || $1 FROM t"},
        SqlCase{"MarkInName", "SELECT \"a?\" FROM t WHERE x = ?",
                "SELECT \"a?\" FROM t WHERE x = $1"},
        SqlCase{"DoubledQuote", "SELECT 'it''s ?' WHERE x = ?", "SELECT 'it''s ?' WHERE x = $1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::jobs
