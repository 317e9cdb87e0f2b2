// Several officers on one case database, and the record of who changed what: the same tests on
// the database file and on the server (CTest runs them once per engine).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "core/paths.h"
#include "db/database.h"
#include "db/history.h"
#include "jobs/case_lists.h"
#include "jobs/get_code_job.h"
#include "jobs/import_job.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace corvane::jobs {
namespace {

// The demo files are kept under a folder given at build time.
constexpr char kDemoIcsr[] = CORVANE_DEMO_DIR "/I-DEMO-0001-001.sgm";
constexpr char kDemoJItems[] = CORVANE_DEMO_DIR "/J-DEMO-0001-001.sgm";
constexpr char kAlreadyStored[] = "の症例は既にDBに取り込まれています";

// jitems is left empty when only the ICSR file is given.
ImportRequest Message(const std::string& icsr, const std::string& jitems = "") {
  ImportRequest request;
  request.icsr_file = icsr;
  request.jitem_file = jitems;
  return request;
}

// Exit codes the child process sets, so the parent can tell a refusal from any other failure.
enum ChildExit { kStored = 0, kRefused = 1, kOther = 2 };

class TeamDatabase : public ::testing::Test {
 protected:
  TeamDatabase() { environment_.data_source = test::MakeDefaultDatabase(dir_.File("case.db")); }

  // The demo case under another id, as a second officer's message.
  std::string DemoWithId(const std::string& id) {
    // The demo text is copied with a new safetyreportid, so each officer imports a case of its
    // own.
    auto text = test::ReadBytes(kDemoIcsr);
    const std::string from = "<safetyreportid>JP-DEMO-0001</safetyreportid>";
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos);
    text.replace(at, from.size(), "<safetyreportid>" + id + "</safetyreportid>");
    // One file per id, so the two messages do not share a file.
    const auto path = dir_.File("I-" + id + ".sgm");
    test::WriteBytes(path, text);
    return path;
  }

  // Imports in a process of its own, from a program folder of its own, as another officer's
  // machine would; the exit status says how it ended.
  pid_t ImportInChild(const std::string& icsr, const std::string& folder) {
    // The parent returns at once with the child's pid, so two children started one after the other
    // import at the same time.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::filesystem::create_directories(folder);
    // The data source is shared, while each child has its own app_dir.
    Environment environment{.data_source = environment_.data_source, .app_dir = folder + "/"};
    RecordingNotifier notifier;
    const auto result = Import(environment, Message(icsr), notifier);
    int code = result.stored ? kStored : kOther;
    std::string said;
    for (const auto& entry : notifier.entries()) {
      // A refusal is detected from the message text, and it overrides the stored result whatever
      // that was.
      if (entry.text.find(kAlreadyStored) != std::string::npos) code = kRefused;
      said += entry.text + "\n";
    }
    // What the officer was told, so that an unexpected ending shows its reason.
    test::WriteBytes(folder + "/said.txt", said);
    // _exit ends the child without running the exit handlers and static destructors it inherited
    // from the test process.
    _exit(code);
  }

  std::string Said(const std::string& folder) { return test::ReadBytes(folder + "/said.txt"); }

  static int ExitOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 when the child did not exit normally, for example when it was killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int64_t Count(const std::string& sql, const db::Params& params = {}) {
    db::Database db(environment_.data_source);
    return std::stoll(*db.Query(sql, params).front()[0]);
  }

  // Without an id the tests below get every record, of any case or job.
  std::vector<db::HistoryEntry> History(const std::string& id = "") {
    db::Database db(environment_.data_source);
    return db::ReadHistory(db, id);
  }

  test::TempDir dir_;
  Environment environment_;
  RecordingNotifier notifier_;
};

TEST_F(TeamDatabase, TwoOfficersImportingDifferentCasesAtOnceBothStoreThem) {
  const auto first = ImportInChild(DemoWithId("JP-A-1"), dir_.File("officer1"));
  const auto second = ImportInChild(DemoWithId("JP-B-1"), dir_.File("officer2"));
  EXPECT_EQ(ExitOf(first), kStored) << Said(dir_.File("officer1"));
  EXPECT_EQ(ExitOf(second), kStored) << Said(dir_.File("officer2"));
  for (const char* id : {"JP-A-1", "JP-B-1"}) {
    EXPECT_EQ(Count("SELECT count(*) FROM safetyreport WHERE ID = ?", {std::string(id)}), 1);
    // Each case stores as many drug rows as JP-A-1, so neither import was cut short by the other.
    EXPECT_EQ(Count("SELECT count(*) FROM drug WHERE ID = ?", {std::string(id)}),
              Count("SELECT count(*) FROM drug WHERE ID = 'JP-A-1'"))
        << id;
  }
}

TEST_F(TeamDatabase, TheSameCaseImportedAtOnceIsStoredOnceAndTheOtherIsRefused) {
  const auto icsr = DemoWithId("JP-SAME-1");
  const auto first = ImportInChild(icsr, dir_.File("officer1"));
  const auto second = ImportInChild(icsr, dir_.File("officer2"));
  // A multiset, because which child wins is not fixed.
  const std::multiset<int> endings = {ExitOf(first), ExitOf(second)};
  EXPECT_EQ(endings, (std::multiset<int>{kStored, kRefused}))
      << Said(dir_.File("officer1")) << Said(dir_.File("officer2"));
  EXPECT_EQ(Count("SELECT count(*) FROM safetyreport WHERE ID = 'JP-SAME-1'"), 1);
  const auto history = History("JP-SAME-1");
  // Records come in order: the winner's success first, then the other's refusal.
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].outcome, db::outcome::kOk);
  EXPECT_EQ(history[1].outcome, db::outcome::kRefused);
}

TEST_F(TeamDatabase, ImportCodeFillingAndResetEachLeaveOneRecord) {
  // In-process imports use the temporary folder as their program folder.
  environment_.app_dir = dir_.dir();
  ASSERT_TRUE(Import(environment_, Message(kDemoIcsr, kDemoJItems), notifier_)
                  .stored);
  EXPECT_FALSE(Import(environment_, Message(kDemoIcsr), notifier_).stored);
  const CaseKey key{"JP-DEMO-0001", "1"};
  const auto code_dir = core::JoinPath(test::ProgramDir(), "dict/");
  ASSERT_TRUE(GetCode(environment_, {.key = key, .code_dir = code_dir}, notifier_).done);
  EXPECT_FALSE(
      GetCode(environment_, {.key = {"NO-SUCH", "1"}, .code_dir = code_dir}, notifier_).done);
  // The first record is the successful import, and its row_count is the number of rows it stored.
  const auto stored_rows = History().at(0).row_count;
  ASSERT_TRUE(Reset(environment_, notifier_).done);

  const auto history = History();
  // Five jobs give five records, refusals included.
  ASSERT_EQ(history.size(), 5u);
  struct Expected {
    const char* job;
    const char* id;
    const char* outcome;
  };
  const Expected expected[] = {{"import", "JP-DEMO-0001", db::outcome::kOk},
                               {"import", "JP-DEMO-0001", db::outcome::kRefused},
                               {"getcode", "JP-DEMO-0001", db::outcome::kOk},
                               {"getcode", "NO-SUCH", db::outcome::kRefused},
                               {"reset", "", db::outcome::kOk}};
  for (size_t i = 0; i < history.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(history[i].job, expected[i].job);
    EXPECT_EQ(history[i].id, expected[i].id);
    EXPECT_EQ(history[i].outcome, expected[i].outcome);
    EXPECT_EQ(history[i].os_user, db::OsUserName());
    // A database user is recorded only when the tests run on the server.
    EXPECT_EQ(history[i].db_user.empty(), !test::ServerRun());
    EXPECT_EQ(history[i].time_utc.size(), 20u) << history[i].time_utc;
  }
  EXPECT_GT(stored_rows, 20);
  EXPECT_EQ(history[4].row_count, stored_rows);  // the reset removed what the import stored
  // Reading by id returns only that case's record.
  EXPECT_EQ(History("NO-SUCH").size(), 1u);
}

}  // namespace
}  // namespace corvane::jobs
