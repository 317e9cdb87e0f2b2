// corvane-cli as a script runs it: exit codes, what goes to stdout and to stderr, and what is
// left on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "cli/cli_support.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Sorted because directory_iterator gives entries in no fixed order, which keeps comparisons
// stable.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Cli : public ::testing::Test {
 protected:
  // program_ is built from dir_, which is declared first and so is constructed first. Swapping the
  // two members would use a TempDir that does not exist yet.
  Cli() : program_(dir_.File("app")) {}

  // Imports the demo pair under `id`; the run must succeed.
  void Store(const std::string& id) {
    const auto [icsr, jitems] = WriteDemoCase(dir_.dir(), id);
    const auto run = program_.Run({"import", icsr, "--j", jitems});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // A successful import prints a message and then the id and version, separated by a tab.
    ASSERT_EQ(run.out, "症例データは、DBに取り込まれました。\n" + id + "\t1\n");
  }

  TempDir dir_;
  ProgramFolder program_;
};

TEST_F(Cli, ResetWithoutYesSaysWhatItWouldRemoveAndRemovesNothing) {
  Store("JP-CLI-1");
  Store("JP-CLI-2");
  // Without --yes, reset exits with 2, writes nothing to stdout, and names the case count and the
  // flag on stderr.
  const auto refused = program_.Run({"reset"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_TRUE(Has(refused.err, "症例 2 件")) << refused.err;
  EXPECT_TRUE(Has(refused.err, "--yes")) << refused.err;
  // Both cases are still stored after the refusal.
  EXPECT_EQ(program_.Run({"cases"}).out, "JP-CLI-1\t1\nJP-CLI-2\t1\n");

  const auto done = program_.Run({"reset", "--yes"});
  EXPECT_EQ(done.exit_code, 0) << done.err;
  EXPECT_EQ(done.out, "取込データが消去されました。\n");
  EXPECT_EQ(program_.Run({"cases"}).out, "");
}

// A job on a key that holds nothing would write empty files or pages and say it succeeded.
TEST_F(Cli, JobsOnAKeyThatIsNotStoredAreRefusedAndWriteNothing) {
  Store("JP-CLI-1");
  // command[2] is the id, including the empty one, so both the trace and the expected message name
  // it.
  const std::vector<std::vector<std::string>> commands = {
      {"report", "--id", "JP-NONE", "--version", "1"},
      {"report", "--id", "", "--version", "1"},
      {"export", "--id", "JP-NONE", "--version", "1"},
      {"getcode", "--id", "JP-NONE", "--version", "1"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[2]);
    const auto run = program_.Run(command);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Has(run.err, "safetyreportid " + command[2] +
                                 " / safetyreportversion 1 の症例は"
                                 "DBに取り込まれていません"))
        << run.err;
    // The work folder must stay empty after each refused job.
    EXPECT_TRUE(FilesIn(program_.work_dir()).empty());
  }
}

TEST_F(Cli, EmptyWorkFolderIsRefusedByEveryJobThatWritesThere) {
  Store("JP-CLI-1");
  // An empty path is written as the work folder. The current directory then moves into the temp
  // folder, so a job that fell back to it would leave files where the final checks look.
  program_.WriteSettings("");
  const auto here = fs::current_path();
  fs::current_path(dir_.path());
  for (const char* job : {"report", "export"}) {
    SCOPED_TRACE(job);
    const auto run = program_.Run({job, "--id", "JP-CLI-1", "--version", "1"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(Has(run.err, "作業フォルダが設定されていません")) << run.err;
  }
  // Restored before the checks so that later tests run from the original directory.
  fs::current_path(here);
  EXPECT_FALSE(fs::exists(dir_.File("様式1.htm")));
  EXPECT_FALSE(fs::exists(dir_.File("I-CLI-1-001.sgm")));
}

TEST_F(Cli, OnlyRegularFilesAreImportedAndAtOnce) {
  const auto fifo = dir_.File("pipe.sgm");
  // Opening a FIFO with no writer would block, and /dev/zero never ends. The five-second limit
  // checks that the FIFO, /dev/zero and a directory are all refused without reading them.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir_.dir()}) {
    SCOPED_TRACE(path);
    const auto start = std::chrono::steady_clock::now();
    const auto run = program_.Run({"import", path});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Has(run.err, path)) << run.err;
    EXPECT_TRUE(Has(run.err, "症例データはDBに取り込まれていません")) << run.err;
  }
  EXPECT_EQ(program_.Run({"cases"}).out, "");
}

// A code point above U+10FFFF stored once could never be reported or exported again.
TEST_F(Cli, InvalidUtf8IsRefusedWithFileAndLine) {
  const auto path = dir_.File("utf8.sgm");
  // The patientinitial with the out-of-range sequence is on the sixth line after the BOM, so the
  // error must cite path:6.
  WriteBytes(path,
             "\xEF\xBB\xBF<ichicsr>\n<safetyreport>\n"
             "<safetyreportversion>1</safetyreportversion>\n"
             "<safetyreportid>JP-UTF8</safetyreportid>\n"
             "<patient>\n<patientinitial>\xF4\x90\x80\x80</patientinitial>\n</patient>\n"
             "</safetyreport>\n</ichicsr>\n");
  const auto run = program_.Run({"import", path});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Has(run.err, "ERROR321が発生しました。")) << run.err;
  EXPECT_TRUE(Has(run.err, path + ":6")) << run.err;
  EXPECT_EQ(program_.Run({"cases"}).out, "");
}

// Missing, or pointing at something that is no database: a readable number and the cause.
TEST_F(Cli, DatabaseThatCannotBeOpenedIsNamedReadably) {
  // Deleting the database makes the import's open fail.
  fs::remove(program_.database());
  const auto [icsr, jitems] = WriteDemoCase(dir_.dir(), "JP-CLI-1");
  const auto run = program_.Run({"import", icsr});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Has(run.err, "ERROR3051が発生しました。")) << run.err;
  EXPECT_TRUE(Has(run.err, "データベースファイルが見つかりません")) << run.err;
  // The raw numeric code must not appear in place of the readable one.
  EXPECT_FALSE(Has(run.err, "-2147467259")) << run.err;
}

TEST_F(Cli, CodeFillingNamesTheCodesItCouldNotFind) {
  Store("JP-CLI-1");
  // Replaces the copied dictionary with a single entry, so the case's other codes cannot be looked
  // up.
  WriteBytes(program_.dir() + "dict/pt_j.asc", "10019211$Headache$\r\n");
  const auto run = program_.Run({"getcode", "--id", "JP-CLI-1", "--version", "1"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Unknown codes still give exit code 0. The message uses CRLF line endings and names the missing
  // codes.
  EXPECT_TRUE(run.out.starts_with("外部コード情報を取得いたしました。\r\n辞書にないコードが "))
      << run.out;
  EXPECT_TRUE(Has(run.out, "そのまま残しました")) << run.out;
}

}  // namespace
}  // namespace corvane::test
