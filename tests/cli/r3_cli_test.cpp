// E2B(R3) through corvane-cli: import by the message's root, the version rule, export --r3 and
// its file name, refused messages, and reset of the kept R3 items.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "cli/cli_support.h"
#include "db/database.h"
#include "support/require.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Returns only the bare names of the .xml files directly in `dir`, sorted, so a before/after
// difference or a single-file check does not depend on the order the folder lists them in; callers
// add the folder themselves.
std::vector<std::string> XmlFilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".xml") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The rows of a case without its version number and the moment its message was made, so that
// two versions compare.
std::string DumpWithoutVersion(const std::string& database, const std::string& id,
                               const std::string& version) {
  // Removes each whole "|Version=…", "|safetyreportversion=…" and "|messagedate=…" field up to the
  // next bar or line end, so "a|Version=2|b" becomes "a|b" and two stored versions of one case can
  // be compared.
  return std::regex_replace(DumpCase(database, id, version),
                            std::regex("\\|(Version|safetyreportversion|messagedate)=[^|\\n]*"), "");
}

// count(*) always gives exactly one row, so taking front() and dereferencing its first value is
// sound here.
int KeptRows(const std::string& database) {
  db::Database db(database);
  return std::stoi(*db.Query("SELECT count(*) FROM r3_kept_items").front()[0]);
}

class R3Cli : public ::testing::Test {
 protected:
  R3Cli() : program_(dir_.File("app")) {}

  // ASSERT_EQ inside a void helper only returns from the helper, so a failed import is reported
  // but the calling test carries on.
  void StoreDemo(const std::string& id) {
    const auto [icsr, jitems] = WriteDemoCase(dir_.dir(), id);
    const auto run = program_.Run({"import", icsr, "--j", jitems});
    ASSERT_EQ(run.exit_code, 0) << run.err;
  }

  // Exports the case as R3 and returns the one new file's path.
  std::string ExportR3(const std::string& id, const std::string& version) {
    // The work folder is listed before the export so that the file it writes can be found by
    // difference, whatever the file is called.
    const auto before = XmlFilesIn(program_.work_dir());
    const auto run = program_.Run({"export", "--id", id, "--version", version, "--r3"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "E2B(R3) ファイルが作成されました")) << run.out;
    for (const auto& name : XmlFilesIn(program_.work_dir())) {
      if (std::find(before.begin(), before.end(), name) == before.end()) {
        return program_.work_dir() + name;
      }
    }
    // On failure the empty path is returned and the test goes on;
    // ImportTakesTheNextFreeVersionOrTheOneGiven checks for it, while
    // SecondRoundTripThroughR3KeepsEveryRow passes it straight to import.
    ADD_FAILURE() << "no new R3 file in the work folder";
    return {};
  }

  TempDir dir_;
  ProgramFolder program_;
};

// R3 has no version: each import without --version takes the next free one and says which.
TEST_F(R3Cli, ImportTakesTheNextFreeVersionOrTheOneGiven) {
  StoreDemo("JP-R3-1");
  const auto r3 = ExportR3("JP-R3-1", "1");
  ASSERT_FALSE(r3.empty());

  // The demo import already holds version 1, so this first import of the R3 file must take 2.
  const auto second = program_.Run({"import", r3});
  EXPECT_EQ(second.exit_code, 0) << second.err;
  EXPECT_TRUE(Has(second.out, "空いている次の版数")) << second.out;
  EXPECT_TRUE(Has(second.out, "\nJP-R3-1\t2\n")) << second.out;
  // This cuts the third run's output at the offset where the key began in the second run's output,
  // which holds only while the text in front of the key has the same length both times.
  EXPECT_EQ(program_.Run({"import", r3}).out.substr(second.out.find("JP-R3-1\t")),
            "JP-R3-1\t3\n");
  const auto given = program_.Run({"import", r3, "--version", "9"});
  EXPECT_TRUE(Has(given.out, "指定された版数")) << given.out;
  EXPECT_TRUE(Has(given.out, "\nJP-R3-1\t9\n")) << given.out;
  // After 1, 2, 3 and 9 the next free version is 10, not 4: free means above the highest one
  // stored.
  EXPECT_TRUE(Has(program_.Run({"import", r3}).out, "\nJP-R3-1\t10\n"));

  // Version 2 is already stored, so the import is refused with nothing on stdout, and the list
  // below shows that no row was added.
  const auto taken = program_.Run({"import", r3, "--version", "2"});
  EXPECT_EQ(taken.exit_code, 1);
  EXPECT_EQ(taken.out, "");
  EXPECT_TRUE(Has(taken.err, "既にDBに取り込まれています")) << taken.err;
  EXPECT_EQ(program_.Run({"cases"}).out,
            "JP-R3-1\t1\nJP-R3-1\t2\nJP-R3-1\t3\nJP-R3-1\t9\nJP-R3-1\t10\n");
}

// R3 -> import -> R3 export -> import gives the same rows.
TEST_F(R3Cli, SecondRoundTripThroughR3KeepsEveryRow) {
  StoreDemo("JP-R3-1");
  // Version 2 comes from the R3 export of version 1, and version 3 from the export of version 2,
  // so 2 and 3 are the first and second round trips.
  ASSERT_EQ(program_.Run({"import", ExportR3("JP-R3-1", "1")}).exit_code, 0);
  ASSERT_EQ(program_.Run({"import", ExportR3("JP-R3-1", "2")}).exit_code, 0);
  const auto first = DumpWithoutVersion(program_.database(), "JP-R3-1", "2");
  // This guards against two empty dumps comparing equal.
  EXPECT_TRUE(Has(first, "reaction|")) << first;
  EXPECT_EQ(DumpWithoutVersion(program_.database(), "JP-R3-1", "3"), first);
}

TEST_F(R3Cli, ExportNamesTheFileByTheSettingsAndListsWhatR3CannotCarry) {
  StoreDemo("JP-R3-1");
  struct Case {
    const char* name;
    std::string settings;
    std::string pattern;
  };
  const std::vector<Case> cases = {
      {"defaults: the sender and the case", "", R"(I-DEMOPHARMA-\d{8}-JPR311\.xml)"},
      {"company set, number from the case", "[R3COMPANY]\r\nACME\r\n",
       R"(I-ACME-\d{8}-JPR311\.xml)"},
      {"company set, number from the time", "[R3COMPANY]\r\nACME\r\n[R3UNIQUE]\r\nTIME\r\n",
       R"(I-ACME-\d{8}-\d{6}\.xml)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Old .xml files are removed so that exactly one file, the one this export writes, is left for
    // the name check.
    for (const auto& name : XmlFilesIn(program_.work_dir())) fs::remove(program_.work_dir() + name);
    program_.WriteSettings(program_.work_dir(), c.settings);
    const auto run = program_.Run({"export", "--id", "JP-R3-1", "--version", "1", "--r3"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "E2B(R3) に載せられないため出力していない項目")) << run.out;
    EXPECT_TRUE(Has(run.out, "drug/drugseparatedosagenumb")) << run.out;
    const auto files = XmlFilesIn(program_.work_dir());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0], std::regex(c.pattern))) << files[0];
    const auto bytes = ReadBytes(program_.work_dir() + files[0]);
    EXPECT_TRUE(Has(bytes, "<MCCI_IN200100UV01")) << bytes.substr(0, 200);
  }
}

TEST_F(R3Cli, BadNamingSettingsAreRefusedAndWriteNothing) {
  StoreDemo("JP-R3-1");
  struct Case {
    const char* name;
    std::string settings;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"abbreviation with a blank", "[R3COMPANY]\r\nAC ME\r\n", "[R3COMPANY]"},
      // The settings file is CP932: full-width ＡＣＭＥ.
      {"abbreviation in full-width letters",
       "[R3COMPANY]\r\n\x82\x60\x82\x62\x82\x6C\x82\x64\r\n", "[R3COMPANY]"},
      {"unknown number source", "[R3UNIQUE]\r\nRANDOM\r\n", "[R3UNIQUE]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No files are removed between cases: every case must write nothing, so the folder stays
    // empty, and any file written makes this case and all later ones fail.
    program_.WriteSettings(program_.work_dir(), c.settings);
    const auto run = program_.Run({"export", "--id", "JP-R3-1", "--version", "1", "--r3"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(Has(run.err, c.says)) << run.err;
    EXPECT_TRUE(XmlFilesIn(program_.work_dir()).empty());
  }
}

TEST_F(R3Cli, ExportOfAKeyThatIsNotStoredIsRefused) {
  StoreDemo("JP-R3-1");
  // Only version 1 of the case is stored, so version 2 must be refused.
  const auto run = program_.Run({"export", "--id", "JP-R3-1", "--version", "2", "--r3"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Has(run.err, "safetyreportid JP-R3-1 / safetyreportversion 2 の症例は"
                           "DBに取り込まれていません"))
      << run.err;
  EXPECT_TRUE(XmlFilesIn(program_.work_dir()).empty());
}

// A broken R3 file stores nothing and leaves the old import log; the refusal names file and line.
TEST_F(R3Cli, BrokenR3MessagesAreRefusedWithFileAndLine) {
  StoreDemo("JP-R3-0");
  // The log is taken before any refusal so that each broken file can be shown to leave it
  // untouched.
  const auto log_before = program_.Run({"log"}).out;
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  struct Case {
    const char* name;
    std::string text;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"cut off", head + "<MCCI_IN200100UV01 xmlns=\"urn:hl7-org:v3\">\n<id/>\n", "line"},
      {"tags crossed", head + "<MCCI_IN200100UV01>\n<a><b></a></b>\n</MCCI_IN200100UV01>\n",
       "line 3"},
      {"batch without a message", head + "<MCCI_IN200100UV01 xmlns=\"urn:hl7-org:v3\">\n<id/>\n"
                                         "</MCCI_IN200100UV01>\n", "PORR_IN049016UV"},
      {"a message without its batch", head + "<PORR_IN049016UV xmlns=\"urn:hl7-org:v3\"/>\n",
       "MCCI_IN200100UV01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes its text to the same path, replacing the previous case's file.
    const auto path = dir_.File("broken.xml");
    WriteBytes(path, c.text);
    const auto run = program_.Run({"import", path});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Has(run.err, path)) << run.err;
    EXPECT_TRUE(Has(run.err, c.says)) << run.err;
    EXPECT_TRUE(Has(run.err, "症例データはDBに取り込まれていません")) << run.err;
    // Only the case stored at the start may remain after each refusal.
    EXPECT_EQ(program_.Run({"cases"}).out, "JP-R3-0\t1\n");
    EXPECT_EQ(program_.Run({"log"}).out, log_before);
  }
}

TEST_F(R3Cli, R3OnlyItemsAreLoggedKeptAndEmptiedByReset) {
  const auto real = RequireRealData();
  // When RequireRealData gives an empty path, the test ends at once and passes without checking
  // anything.
  if (real.empty()) return;
  const auto run = program_.Run({"import", real + "/r3/ich-bfc_utr3-01.xml"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto log = program_.Run({"log"}).out;
  EXPECT_TRUE(Has(log, "E2B(R3)のみの項目（保存しました） ： codedDrugInformation ● drug[1]"))
      << log;
  EXPECT_GT(KeptRows(program_.database()), 0);

  // Reset must empty both the stored cases and the kept R3 items.
  ASSERT_EQ(program_.Run({"reset", "--yes"}).exit_code, 0);
  EXPECT_EQ(program_.Run({"cases"}).out, "");
  EXPECT_EQ(KeptRows(program_.database()), 0);
}

}  // namespace
}  // namespace corvane::test
