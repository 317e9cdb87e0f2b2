// Several corvane-cli runs at once, as several users or a user and a script start them: every
// run ends with the right rows and files, or says clearly that another job is busy.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>

#include "cli/cli_support.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 6;  // pairs of imports started together, per program folder set-up

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class Concurrency : public ::testing::Test {
 protected:
  Concurrency() : first_(dir_.File("first")) {
    // What one import stores when it runs alone, for comparing every concurrent one with.
    ProgramFolder alone(dir_.File("alone"));
    const auto [icsr, jitems] = WriteDemoCase(dir_.dir(), "JP-ALONE");
    EXPECT_EQ(alone.Run({"import", icsr, "--j", jitems}).exit_code, 0);
    alone_rows_ = DumpCase(alone.database(), "JP-ALONE");
    alone_log_ = ReadBytes(alone.dir() + "ICSR_log.txt");
  }

  std::string Expected(const std::string& id) const { return Replace(alone_rows_, "JP-ALONE", id); }

  // Starts pairs of imports of different cases together, the second of each pair from
  // `second`; checks every exit and every key's rows.
  void ImportPairs(const ProgramFolder& second, const std::string& prefix) {
    std::vector<std::string> keys;
    for (int round = 0; round < kRounds; ++round) {
      std::vector<CliProcess> runs;
      for (int side = 0; side < 2; ++side) {
        const auto id = prefix + std::to_string(round) + (side == 0 ? "A" : "B");
        keys.push_back(id);
        const auto [icsr, jitems] = WriteDemoCase(dir_.dir(), id);
        const auto& program = side == 0 ? first_ : second;
        runs.push_back(program.Start({"import", icsr, "--j", jitems}, dir_.File(id)));
      }
      for (size_t side = 0; side < runs.size(); ++side) {
        const auto run = runs[side].Wait();
        const auto& id = keys[keys.size() - 2 + side];
        EXPECT_EQ(run.exit_code, 0) << id << ": " << run.err;
        EXPECT_EQ(run.out, "症例データは、DBに取り込まれました。\n" + id + "\t1\n");
      }
    }
    for (const auto& id : keys) EXPECT_EQ(DumpCase(first_.database(), id), Expected(id)) << id;
    // The log is one run's whole log, never lines of two.
    const auto log = ReadBytes(first_.dir() + "ICSR_log.txt");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'),
              std::count(alone_log_.begin(), alone_log_.end(), '\n'));
    EXPECT_GT(alone_log_.size(), 0u);
    // No run leaves its work files behind.
    for (const auto& entry : fs::directory_iterator(first_.dir())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
  }

  TempDir dir_;
  ProgramFolder first_;
  std::string alone_rows_;
  std::string alone_log_;
};

TEST_F(Concurrency, ImportsFromOneProgramFolderKeepTheirOwnRows) { ImportPairs(first_, "JP-ONE-"); }

TEST_F(Concurrency, ImportsFromTwoProgramFoldersIntoOneDatabaseKeepTheirOwnRows) {
  const ProgramFolder second(dir_.File("second"), first_.database());
  ImportPairs(second, "JP-TWO-");
}

// Readers are not held up by a writer: an export and a report of a stored case, run while a
// large import writes, give the same files as when run alone.
TEST_F(Concurrency, ExportAndReportDuringALargeImportGiveTheirOwnCase) {
  const auto [icsr, jitems] = WriteDemoCase(dir_.dir(), "JP-SMALL");
  ASSERT_EQ(first_.Run({"import", icsr, "--j", jitems}).exit_code, 0);
  const std::vector<std::string> export_args = {"export", "--id", "JP-SMALL", "--version", "1"};
  const std::vector<std::string> report_args = {"report", "--id", "JP-SMALL", "--version", "1"};
  ASSERT_EQ(first_.Run(export_args).exit_code, 0);
  ASSERT_EQ(first_.Run(report_args).exit_code, 0);
  std::map<std::string, std::string> alone;
  for (const auto& entry : fs::directory_iterator(first_.work_dir())) {
    alone[entry.path().filename().string()] = ReadBytes(entry.path().string());
  }
  fs::remove_all(first_.work_dir());
  fs::create_directory(first_.work_dir());

  // Large enough that the import still runs when the export and the report have ended.
  constexpr int kExtraReactionSets = 6000;  // 18,000 more reactions, 220,000 more lines
  const auto [large, large_j] = WriteDemoCase(dir_.dir(), "JP-LARGE", kExtraReactionSets);
  auto import = first_.Start({"import", large, "--j", large_j}, dir_.File("large"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto exported = first_.Run(export_args);
  const auto reported = first_.Run(report_args);
  const bool overlapped = import.Running();
  const auto imported = import.Wait();
  EXPECT_TRUE(overlapped) << "the import ended before the export and the report did";

  EXPECT_EQ(exported.exit_code, 0) << exported.err;
  EXPECT_EQ(reported.exit_code, 0) << reported.err;
  EXPECT_EQ(imported.exit_code, 0) << imported.err;
  for (const auto& [name, bytes] : alone) {
    EXPECT_EQ(ReadBytes(first_.work_dir() + name), bytes) << name;
  }
  const auto rows = DumpCase(first_.database(), "JP-LARGE");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'),
            std::count(alone_rows_.begin(), alone_rows_.end(), '\n') + kExtraReactionSets * 3);
}

}  // namespace
}  // namespace corvane::test
