/*
 * Checks what an import stores and logs for well-formed input. The table-driven ParseCases cover
 * reading SGML line by line, and golden files give byte-exact logs. Further tests cover the case
 * key and its refusals, messages of several reports, the version option, the key pre-scan and the
 * J-item log entries. Most tests build a message with Message or TwoReports, write it through the
 * fixture, import it, and compare Query results in the "a|b;c|d" form. Tests that import the same
 * key more than once empty the case tables between runs, since a stored key is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "db/database.h"
#include "import_fixture.h"

namespace corvane::sgml::test {
namespace {

using corvane::test::ReadBytes;
using corvane::test::TestDataDir;

// A document type with a public identifier only: SGML allows it, XML does not, so a message
// that starts with it is read line by line.
const std::string kSgmlDoctype =
    "<!DOCTYPE ichicsr PUBLIC \"-//ICHM2//DTD ICH ICSR Vers. 2.1//EN\">";

// A one-report message around some content of <patient>, in the export's line layout; read
// line by line when `sgml`.
std::string Message(const std::string& patient_content, bool sgml = false) {
  // The document type line goes first, so the message is read line by line as the comment above
  // says.
  return (sgml ? kSgmlDoctype + "\n" : "") +
         "<ichicsr lang=\"ja\">\n"
         "<safetyreport>\n"
         "<safetyreportversion>1</safetyreportversion>\n"
         "<safetyreportid>JP-TEST-0001</safetyreportid>\n"
         "<patient>\n"
         "<patientinitial>T.T.</patientinitial>\n" +
         patient_content +
         "</patient>\n"
         "</safetyreport>\n"
         "</ichicsr>\n";
}

// A newline in front lets the first line match too, and the newlines around the entry make only a
// whole line match: in the log "a\nbc\n" the entry "b" is not found but "bc" is.
bool HasEntry(const std::string& log, const std::string& entry) {
  return ("\n" + log).find("\n" + entry + "\n") != std::string::npos;
}

struct Check {
  std::string sql;
  std::string expected;
};

// lf_only writes the message with LF line ends instead of CR LF.
struct ParseCase {
  std::string name;
  std::string patient_content;
  std::vector<Check> checks;
  std::vector<std::string> log_entries;  // lines the log must hold
  bool lf_only = false;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << "ParseCase \"" << c.name << "\" (" << c.checks.size() << " checks, "
       << c.log_entries.size() << " log entries" << (c.lf_only ? ", LF line ends" : "") << ")";
}

// S_Num numbers a group's occurrences and SS_Num the occurrences inside a repeating parent. In the
// first case the empty second reaction still takes number 2, so the stored rows are 1 and 3. Log
// entries such as "drug:<…>" hold text that a group did not take. Entries beginning "safetyreport
// ● patient" hold text left at the patient level, and "reaction:\t\t\t" shows that tabs survive
// where spaces are trimmed.
const std::vector<ParseCase> kParseCases = {
    {"an empty occurrence is counted but not stored",
     "<reaction>\n<primarysourcereaction>A</primarysourcereaction>\n</reaction>\n"
     "<reaction>\n<primarysourcereaction></primarysourcereaction>\n</reaction>\n"
     "<reaction>\n<primarysourcereaction>C</primarysourcereaction>\n</reaction>\n",
     {{"SELECT S_Num, SS_Num, primarysourcereaction FROM reaction ORDER BY Seq_Num",
       "1|NULL|A;3|NULL|C"}},
     {"未入力階層タグが確認されました。： <reaction>"}},
    {"second-level rows are numbered inside their repeating parent",
     "<drug>\n<medicinalproduct>P1</medicinalproduct>\n"
     "<activesubstance>\n<activesubstancename>S11</activesubstancename>\n</activesubstance>\n"
     "<activesubstance>\n<activesubstancename>S12</activesubstancename>\n</activesubstance>\n"
     "</drug>\n"
     "<drug>\n<medicinalproduct>P2</medicinalproduct>\n"
     "<activesubstance>\n<activesubstancename>S21</activesubstancename>\n</activesubstance>\n"
     "<activesubstance>\n<activesubstancename>S22</activesubstancename>\n</activesubstance>\n"
     "</drug>\n",
     {{"SELECT S_Num, medicinalproduct FROM drug ORDER BY Seq_Num", "1|P1;2|P2"},
      {"SELECT S_Num, SS_Num, activesubstancename FROM activesubstance ORDER BY Seq_Num",
       "1|1|S11;1|2|S12;2|1|S21;2|2|S22"}},
     {},
     true},
    {"a group with only second-level values is stored for them",
     "<patientdeath>\n"
     "<patientdeathcause>\n<patientdeathreport>C1</patientdeathreport>\n</patientdeathcause>\n"
     "<patientdeathcause>\n<patientdeathreport>C2</patientdeathreport>\n</patientdeathcause>\n"
     "</patientdeath>\n",
     {{"SELECT S_Num, SS_Num FROM patientdeath", "NULL|NULL"},
      {"SELECT S_Num, SS_Num, patientdeathreport FROM patientdeathcause ORDER BY Seq_Num",
       "1|NULL|C1;2|NULL|C2"}},
     {}},
    {"a group is stored when any second-level element stored a row, not only the last",
     "<drug>\n"
     "<activesubstance>\n<activesubstancename>A</activesubstancename>\n</activesubstance>\n"
     "<drugreactionrelatedness>\n<drugresult></drugresult>\n</drugreactionrelatedness>\n"
     "</drug>\n",
     {{"SELECT S_Num, SS_Num FROM drug", "1|NULL"},
      {"SELECT S_Num, SS_Num, activesubstancename FROM activesubstance", "1|1|A"}},
     {"未入力タグが確認されました。： <drugreactionrelatedness>"}},
    {"values over several lines keep their breaks and drop blank lines",
     "<drug>\n<medicinalproduct>P</medicinalproduct>\n"
     "<drugreactionrelatedness>\n<drugresult>r1\n\nr3</drugresult>\n"
     "</drugreactionrelatedness>\n</drug>\n"
     "<summary>\n<narrativeincludeclinical>first line\n   \nthird line</narrativeincludeclinical>\n"
     "<reportercomment>see <b>\nmore</reportercomment>\n</summary>\n",
     {{"SELECT CASE WHEN narrativeincludeclinical = 'first line' || char(13, 10) || 'third line' "
       "THEN 1 ELSE 0 END, reportercomment FROM summary",
       "1|see <b>more"},
      {"SELECT CASE WHEN drugresult = 'r1' || char(13, 10) || 'r3' THEN 1 ELSE 0 END "
       "FROM drugreactionrelatedness",
       "1"}},
     {}},
    {"a second-level tag on the group's start line is not taken",
     "<drug><activesubstance>\n<activesubstancename>A</activesubstancename>\n"
     "</activesubstance>\n<medicinalproduct>P</medicinalproduct>\n</drug>\n",
     {{"SELECT medicinalproduct FROM drug", "P"}, {"SELECT count(*) FROM activesubstance", "0"}},
     {"drug:<activesubstance><activesubstancename>A</activesubstancename></activesubstance>"}},
    {"second-level elements on one line in definition order are both taken",
     "<drug>\n<medicinalproduct>P</medicinalproduct>\n"
     "<activesubstance><activesubstancename>A</activesubstancename></activesubstance>"
     "<drugreactionrelatedness><drugresult>R</drugresult></drugreactionrelatedness>\n"
     "</drug>\n",
     {{"SELECT S_Num, SS_Num, activesubstancename FROM activesubstance", "1|1|A"},
      {"SELECT S_Num, SS_Num, drugresult FROM drugreactionrelatedness", "1|1|R"}},
     {}},
    {"a second-level element before one of a smaller Sub_ID on its line stays unread",
     "<drug>\n<medicinalproduct>P</medicinalproduct>\n"
     "<drugreactionrelatedness><drugresult>R</drugresult></drugreactionrelatedness>"
     "<activesubstance><activesubstancename>A</activesubstancename></activesubstance>\n"
     "</drug>\n",
     {{"SELECT activesubstancename FROM activesubstance", "A"},
      {"SELECT count(*) FROM drugreactionrelatedness", "0"}},
     {"drug:<drugreactionrelatedness><drugresult>R</drugresult></drugreactionrelatedness>"}},
    {"a repeated leaf keeps its first value and logs the second",
     "<reaction>\n<primarysourcereaction>A</primarysourcereaction>\n"
     "<primarysourcereaction>B</primarysourcereaction>\n</reaction>\n",
     {{"SELECT primarysourcereaction FROM reaction", "A"}},
     {"reaction:<primarysourcereaction>B</primarysourcereaction>"}},
    {"an occurrence starting on the end line of another is left to later passes",
     "<test>\n<testname>T1</testname>\n</test><test>\n<testname>T2</testname>\n</test>\n",
     {{"SELECT S_Num, testname FROM test", "1|T1"}},
     {"safetyreport ● patient ： <test><testname>T2</testname></test>"}},
    {"group start tags with attributes are not taken, tags in another letter case are",
     "<reaction lang=\"ja\">\n<primarysourcereaction>A</primarysourcereaction>\n</reaction>\n"
     "<Reaction>\n<PrimarySourceReaction>B</primarySOURCEreaction>\n</REACTION>\n",
     {{"SELECT S_Num, primarysourcereaction FROM reaction", "1|B"}},
     {"safetyreport ● patient ： <reaction lang=\"ja\"><primarysourcereaction>A"
      "</primarysourcereaction></reaction>"}},
    {"tabs are kept and only spaces trimmed",
     "\t<reaction>\n\t\t<primarysourcereaction>A</primarysourcereaction>\n"
     "   <reactionoutcome>1</reactionoutcome>   \n\t</reaction>\n",
     {{"SELECT primarysourcereaction, reactionoutcome FROM reaction", "A|1"}},
     {"reaction:\t\t\t"}},
};

// SGML that is not XML is read line by line, as the cases above say.
class ParseCases : public ImportFixture, public ::testing::WithParamInterface<ParseCase> {};

// Every case carries the SGML document type, so all go through line-by-line reading. A failed
// import prints the notifier's texts before the checks run.
TEST_P(ParseCases, StoresAndLogsAsTheLineLayoutSays) {
  const auto& c = GetParam();
  const auto result = Import(WriteMessage("case.sgm", Message(c.patient_content, true),
                                          core::Encoding::kCp932, c.lf_only));
  ASSERT_TRUE(result.stored) << ::testing::PrintToString(notifier_.Texts());
  for (const auto& check : c.checks) EXPECT_EQ(Query(check.sql), check.expected) << check.sql;
  const auto log = Log();
  for (const auto& entry : c.log_entries) EXPECT_TRUE(HasEntry(log, entry)) << entry << "\n" << log;
}

INSTANTIATE_TEST_SUITE_P(Import, ParseCases, ::testing::ValuesIn(kParseCases),
                         corvane::test::NameOfCase());

class ImportTest : public ImportFixture {};

// Imports the golden message twice, emptying the tables in between so the same key is accepted
// again. It compares the raw log bytes, encoding and line ends included, first without and then
// with the J-item file.
TEST_F(ImportTest, LogMatchesByteForByteWithAndWithoutJItems) {
  const auto icsr = TestDataDir() + "/sgml/golden-message.sgm";
  const auto jitems = TestDataDir() + "/sgml/golden-jitems.sgm";
  ASSERT_TRUE(Import(icsr).stored) << ::testing::PrintToString(notifier_.Texts());
  EXPECT_EQ(ReadBytes(LogPath()), ReadBytes(TestDataDir() + "/sgml/expected/golden-log.txt"));
  // A successful single-case run gives exactly one text, the completion message, and no failures.
  EXPECT_EQ(notifier_.Texts(), std::vector<std::string>{"症例データは、DBに取り込まれました。"});

  EmptyCaseTables();
  ASSERT_TRUE(Import(icsr, jitems).stored) << ::testing::PrintToString(notifier_.Texts());
  EXPECT_EQ(ReadBytes(LogPath()),
            ReadBytes(TestDataDir() + "/sgml/expected/golden-log-with-jitems.txt"));
  // These values come only from the J-item file, so they show it was read into its own tables.
  EXPECT_EQ(Query("SELECT S_Num, mhlwadmicsrcasenumclass, mhlwadmicsrcasenumb "
                  "FROM mhlwadmicsrcasenum"),
            "1|B|B-24000099");
  EXPECT_EQ(Query("SELECT mhlwadmicsrmhlwcumreporttimes FROM mhlwadminitemsicsr"), "2");
  // The message was UTF-8: its values are stored as they were, whatever the log can hold.
  EXPECT_EQ(Query("SELECT activesubstancename FROM activesubstance LIMIT 1"), "成分Ａ");
}

TEST_F(ImportTest, ReturnsTheKeyAndPutsItIntoTheSession) {
  // An empty patient still stores, and the key comes back both in the result and in the session.
  const auto result = Import(WriteMessage("case.sgm", Message("")));
  EXPECT_TRUE(result.stored);
  EXPECT_EQ(result.id, "JP-TEST-0001");
  EXPECT_EQ(result.version, "1");
  EXPECT_EQ(session_.ID, "JP-TEST-0001");
  EXPECT_EQ(session_.Version, "1");
  EXPECT_EQ(OpenFilesInProgramFolder(), 0);
}

// The case key is the id and the version together: another version of a stored case, or
// another case of the same version, is a new case; the same key again is refused before
// anything is written.
TEST_F(ImportTest, OnlyAStoredIdAndVersionTogetherAreRefused) {
  // Each message names its file after its id and version, and holds one reaction so that a stored
  // case adds two rows.
  const auto message = [this](const std::string& id, const std::string& version) {
    return WriteMessage(id + "-" + version + ".sgm",
                        "<ichicsr lang=\"ja\">\n<safetyreport>\n<safetyreportversion>" + version +
                            "</safetyreportversion>\n<safetyreportid>" + id +
                            "</safetyreportid>\n<patient>\n<reaction>\n"
                            "<reactionoutcome>1</reactionoutcome>\n</reaction>\n</patient>\n"
                            "</safetyreport>\n</ichicsr>\n");
  };
  struct Step {
    const char* id;
    const char* version;
    bool stored;
  };
  // Steps alternate a new key with the same key again: version 2 of a stored id and a new id at
  // version 1 both count as new cases.
  const Step steps[] = {{"JP-TEST-0001", "1", true},
                        {"JP-TEST-0001", "1", false},
                        {"JP-TEST-0001", "2", true},
                        {"JP-TEST-0001", "2", false},
                        {"JP-TEST-0002", "1", true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.id) + " version " + step.version);
    // Rows are counted before each import, so each step checks only its own change.
    const int rows = CountAllCaseRows();
    const auto result = Import(message(step.id, step.version));
    EXPECT_EQ(result.stored, step.stored) << ::testing::PrintToString(notifier_.Texts());
    EXPECT_EQ(result.id, step.id);
    EXPECT_EQ(result.version, step.version);
    EXPECT_EQ(OpenFilesInProgramFolder(), 0);
    if (step.stored) {
      EXPECT_EQ(CountAllCaseRows(), rows + 2);  // safetyreport and reaction
      continue;
    }
    // A refused key gives a single failure text that names the id.
    ASSERT_EQ(notifier_.Failures().size(), 1u);
    EXPECT_NE(notifier_.Failures()[0].find(step.id), std::string::npos);
    EXPECT_NE(notifier_.Failures()[0].find("既にDBに取り込まれています"), std::string::npos);
    EXPECT_EQ(CountAllCaseRows(), rows);
    // The log left by the previous stored step is not kept; after a refusal it reads as empty.
    EXPECT_EQ(ReadBytes(LogPath()), "");
  }
  // Only the three stored steps remain, in import order.
  EXPECT_EQ(Query("SELECT ID, Version FROM safetyreport ORDER BY Seq_Num"),
            "JP-TEST-0001|1;JP-TEST-0001|2;JP-TEST-0002|1");
}

// A message of two reports: each is a case of its own with its own key and numbers, and the
// message header is stored with each.
std::string TwoReports(const std::string& second_id) {
  // n numbers the sender, initial and reaction values, so S1 and S2 tell the two reports apart in
  // the rows. The sources text is placed before the sender group.
  const auto report = [](const std::string& id, const std::string& n, const std::string& sources) {
    return "<safetyreport>\n<safetyreportversion>1</safetyreportversion>\n"
           "<safetyreportid>" +
           id + "</safetyreportid>\n" + sources + "<sender>\n<senderorganization>S" + n +
           "</senderorganization>\n</sender>\n"
           "<patient>\n<patientinitial>P" +
           n + "</patientinitial>\n<reaction>\n<primarysourcereaction>R" + n +
           "</primarysourcereaction>\n</reaction>\n</patient>\n</safetyreport>\n";
  };
  const auto source = [](const std::string& q) {
    return "<primarysource>\n<qualification>" + q + "</qualification>\n</primarysource>\n";
  };
  // The message header appears once at the top, yet the checks below expect it stored once for
  // each case.
  return "<ichicsr lang=\"ja\">\n<ichicsrmessageheader>\n<messagenumb>M</messagenumb>\n"
         "</ichicsrmessageheader>\n" +
         report("JP-TEST-0001", "1", source("a") + source("b")) +
         report(second_id, "2", source("c")) + "</ichicsr>\n";
}

TEST_F(ImportTest, EachReportOfAMessageIsACaseOfItsOwn) {
  const auto result = Import(WriteMessage("batch.sgm", TwoReports("JP-TEST-0002")));
  ASSERT_TRUE(result.stored) << ::testing::PrintToString(notifier_.Texts());
  ASSERT_EQ(result.cases.size(), 2u);
  EXPECT_EQ(result.cases[1].id, "JP-TEST-0002");
  // The session holds the first report's key, while the result lists both.
  EXPECT_EQ(session_.ID, "JP-TEST-0001");
  // One completion text lists each key as "id / version" on its own CR LF line.
  EXPECT_EQ(notifier_.Texts(), std::vector<std::string>{"症例データは、DBに取り込まれました。\r\n"
                                                        "JP-TEST-0001 / 1\r\nJP-TEST-0002 / 1"});
  const std::vector<Check> checks = {
      {"SELECT ID, S_Num FROM safetyreport ORDER BY Seq_Num", "JP-TEST-0001|1;JP-TEST-0002|1"},
      {"SELECT ID, messagenumb FROM ichicsrmessageheader ORDER BY Seq_Num",
       "JP-TEST-0001|M;JP-TEST-0002|M"},
      {"SELECT ID, S_Num, SS_Num, qualification FROM primarysource ORDER BY Seq_Num",
       "JP-TEST-0001|1|1|a;JP-TEST-0001|1|2|b;JP-TEST-0002|1|1|c"},
      {"SELECT ID, senderorganization FROM sender ORDER BY Seq_Num",
       "JP-TEST-0001|S1;JP-TEST-0002|S2"},
      {"SELECT ID, S_Num, primarysourcereaction FROM reaction ORDER BY Seq_Num",
       "JP-TEST-0001|1|R1;JP-TEST-0002|1|R2"},
  };
  for (const auto& check : checks) EXPECT_EQ(Query(check.sql), check.expected) << check.sql;
  const auto log = Log();
  EXPECT_TRUE(HasEntry(log, "safetyreportid ： JP-TEST-0001")) << log;
  EXPECT_TRUE(HasEntry(log, "safetyreportid ： JP-TEST-0002")) << log;
}

// A key twice in the message, or one already stored, refuses the whole message by name.
TEST_F(ImportTest, ARepeatedOrStoredKeyRefusesTheWholeMessage) {
  // Both reports carry JP-TEST-0001 version 1, so the whole message is refused and nothing is
  // written.
  auto result = Import(WriteMessage("twice.sgm", TwoReports("JP-TEST-0001")));
  EXPECT_FALSE(result.stored);
  EXPECT_EQ(CountAllCaseRows(), 0);
  ASSERT_EQ(notifier_.Failures().size(), 1u);
  EXPECT_EQ(notifier_.Failures()[0],
            "safetyreportid JP-TEST-0001 / safetyreportversion 1 の症例がメッセージに2回以上あり"
            "ます。取り込みを中止しました（何も書き込んでいません）。");

  ASSERT_TRUE(Import(WriteMessage("one.sgm", Message(""))).stored);
  const int rows = CountAllCaseRows();
  auto other = TwoReports("JP-TEST-0001");
  // Renames only the first occurrence, the first report's id; 12 is the length of "JP-TEST-0001".
  // The second report keeps the key just stored, so the message's own keys differ but one is
  // already in the database.
  other.replace(other.find("JP-TEST-0001"), 12, "JP-TEST-0009");
  result = Import(WriteMessage("stored.sgm", other));
  EXPECT_FALSE(result.stored);
  // A refused message returns no case list, not even for the report whose key was new.
  EXPECT_TRUE(result.cases.empty());
  ASSERT_EQ(notifier_.Failures().size(), 1u);
  EXPECT_NE(notifier_.Failures()[0].find("JP-TEST-0001 / safetyreportversion 1 の症例は既に"),
            std::string::npos);
  EXPECT_EQ(CountAllCaseRows(), rows);
}

// A message without safetyreportversion takes the version given; one that has its own keeps it
// and a different one given refuses the message.
TEST_F(ImportTest, AVersionGivenFillsInOnlyAMissingOne) {
  // The message has an id but no safetyreportversion.
  const auto without = WriteMessage(
      "without.sgm",
      "<ichicsr>\n<safetyreport>\n<safetyreportid>JP-V</safetyreportid>\n</safetyreport>\n"
      "</ichicsr>\n");
  EXPECT_FALSE(Import(without).stored);
  // With no version given the import fails with two texts, the second pointing at the --version
  // option.
  ASSERT_EQ(notifier_.Failures().size(), 2u);
  EXPECT_NE(notifier_.Failures()[1].find("--version V"), std::string::npos);

  session_.TargetFile = without;
  auto result = Import(session_.TargetFile, "", "3");
  ASSERT_TRUE(result.stored);
  // The given version goes into the Version key column, while the message's own
  // safetyreportversion column stays null.
  EXPECT_EQ(Query("SELECT ID, Version, safetyreportversion FROM safetyreport"), "JP-V|3|NULL");

  notifier_.Clear();
  session_.TargetFile = WriteMessage("with.sgm", Message(""));
  // The message says version 1, so giving 2 refuses it with a single text naming both numbers.
  result = Import(session_.TargetFile, "", "2");
  EXPECT_FALSE(result.stored);
  EXPECT_EQ(notifier_.Failures(),
            std::vector<std::string>{"safetyreportid JP-TEST-0001 の safetyreportversion 1 が指"
                                     "定された版数 2 と異なります。取り込みを中止しました（何も書"
                                     "き込んでいません）。"});
  // Giving the message's own version is accepted.
  result = Import(session_.TargetFile, "", "1");
  EXPECT_TRUE(result.stored);
}

struct KeyCase {
  std::string name;
  std::string head;  // lines before the report's content
  std::string id;    // empty: the message is refused
  std::string version;
};

TEST_F(ImportTest, PreScanOfSgmlFindsTheKeyOnlyWithBothTagsOnOneLine) {
  // An id split over two lines, or an empty version element, gives no key. When the version
  // appears twice the later line sets it, so the last case stores version 2.
  const std::vector<KeyCase> cases = {
      {"tags on two lines",
       "<safetyreportversion>1</safetyreportversion>\n"
       "<safetyreportid>\nJP-A</safetyreportid>\n",
       "", ""},
      {"empty element", "<safetyreportversion/>\n<safetyreportid>JP-A</safetyreportid>\n", "", ""},
      {"last line wins",
       "<safetyreportversion>1</safetyreportversion>\n"
       "<safetyreportid>JP-A</safetyreportid>\n"
       "<safetyreportversion>2</safetyreportversion>\n",
       "JP-A", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A value set beforehand shows that a failed pre-scan leaves the session's ID untouched.
    session_.ID = "before";
    const auto message = kSgmlDoctype + "\n<ichicsr>\n<safetyreport>\n" + c.head +
                         "<reporttype>1</reporttype>\n"
                         "</safetyreport>\n</ichicsr>\n";
    const auto result = Import(WriteMessage(c.name + ".sgm", message));
    EXPECT_EQ(result.stored, !c.id.empty());
    EXPECT_EQ(result.id, c.id);
    EXPECT_EQ(result.version, c.version);
    if (c.id.empty()) {
      EXPECT_EQ(session_.ID, "before");
      ASSERT_FALSE(notifier_.Failures().empty());
      EXPECT_EQ(notifier_.Failures()[0],
                "基本、ID Version の入手に失敗致しました。\r\nProgramを終了致します。");
      // With no key found, nothing is logged and no row is written.
      EXPECT_EQ(ReadBytes(LogPath()), "");
      EXPECT_EQ(CountAllCaseRows(), 0);
    } else {
      EXPECT_EQ(Query("SELECT Version FROM safetyreport"), c.version);
      // Emptying keeps the next case's single-row Version check free of this case's row.
      EmptyCaseTables();
    }
  }
}

TEST_F(ImportTest, NoFileChosenLeavesThePreviousLogAndOpensNothing) {
  // An earlier log is written first, so the test can see that it survives untouched.
  corvane::test::WriteBytes(LogPath(), "previous\r\n");
  const auto result = Import("");
  EXPECT_FALSE(result.stored);
  EXPECT_EQ(notifier_.Failures(),
            std::vector<std::string>{"目的とするファイルが設定されていません！"});
  EXPECT_EQ(ReadBytes(LogPath()), "previous\r\n");
  // The import stops before creating the temporary.txt work file in the program folder.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("temporary.txt")));
}

// The J-item entries: the two empty pairs are dropped (the date source first, one of each) from
// the root's unread text and from every residue line, and an entry is written even when nothing
// is left; the root is recognised only with its addition and, unlike an ICSR group, stores a
// row only for values of its own.
struct JItemLogCase {
  std::string name;
  std::string jitems;
  std::string log_tail;  // the entries after the ICSR residue
  int root_rows;
};

// Empty pairs and a times line reused to build the J-item files; kTimes ends with its own newline.
const std::string kCaseNum = "<mhlwadmicsrcasenum></mhlwadmicsrcasenum>";
const std::string kDateSource = "<mhlwadmicsrinfoobtndatesource></mhlwadmicsrinfoobtndatesource>";
const std::string kTimes = "<mhlwadmicsrmhlwcumreporttimes>1</mhlwadmicsrmhlwcumreporttimes>\n";

// In the second case, dropping the first date-source pair joins the outer case-number tags into an
// empty pair. Dropping one case-number pair then leaves a date-source pair and a case-number pair.
// In the third, "x" keeps its pair, the blank line becomes an empty entry, and the last line loses
// both pairs.
const std::vector<JItemLogCase> kJItemLogCases = {
    {"unread text that was only an empty pair",
     "<mhlwadminitemsicsr lang=\"ja\">" + kCaseNum + "\n" + kTimes + "</mhlwadminitemsicsr>\n",
     "mhlwadminitemsicsr ： \n", 1},
    {"one of each pair, the date source first",
     "<mhlwadminitemsicsr lang=\"ja\"><mhlwadmicsrcasenum>" + kDateSource +
         "</mhlwadmicsrcasenum>" + kDateSource + kCaseNum + "\n" + kTimes +
         "</mhlwadminitemsicsr>\n",
     "mhlwadminitemsicsr ： " + kDateSource + kCaseNum + "\n", 1},
    {"residue lines, blank ones included",
     "<mhlwadminitemsicsr lang=\"ja\">\n" + kTimes + "</mhlwadminitemsicsr>\n" + kDateSource + "x" +
         kCaseNum + kCaseNum + "\n   \n<mhlwadmicsrcasenum>" + kDateSource +
         "</mhlwadmicsrcasenum>\n",
     "MHLW ： x" + kCaseNum + "\nMHLW ： \nMHLW ： \n", 1},
    {"a root with nothing but its groups stores no row of its own",
     "<mhlwadminitemsicsr lang=\"ja\">\n<mhlwadmicsrcasenum>\n"
     "<mhlwadmicsrcasenumb>B-1</mhlwadmicsrcasenumb>\n</mhlwadmicsrcasenum>\n"
     "</mhlwadminitemsicsr>\n",
     "未入力階層タグが確認されました。： <mhlwadminitemsicsr>\n", 0},
    {"a root start tag without the addition is not taken",
     "<mhlwadminitemsicsr>\n" + kTimes + "</mhlwadminitemsicsr>\n",
     "MHLW ： <mhlwadminitemsicsr>\nMHLW ： " + kTimes + "MHLW ： </mhlwadminitemsicsr>\n", 0},
};

// The J-item files are SGML that is not XML, so they are read line by line; their document type
// is the first residue line.
TEST_F(ImportTest, JItemEntriesDropTheEmptyPairsAndKeepEveryLine) {
  const auto icsr = WriteMessage("case.sgm", Message(""));
  const std::string residue = "ICHICSR ： <ichicsr lang=\"ja\"></ichicsr>\r\n";
  const std::string doctype = "<!DOCTYPE mhlwadminitemsicsr PUBLIC \"-//MHLW//DTD J//JA\">";
  // Each case is copied so that its expected tail can be edited without touching the table.
  for (auto c : kJItemLogCases) {
    SCOPED_TRACE(c.name);
    // The document type is the first residue line, so its entry goes before the first MHLW entry
    // of the tail. When the tail has none, std::min turns npos into the end of the tail.
    const auto first_residue = std::min(c.log_tail.find("MHLW ： "), c.log_tail.size());
    c.log_tail.insert(first_residue, "MHLW ： " + doctype + "\n");
    ASSERT_TRUE(Import(icsr, WriteMessage("jitems.sgm", doctype + "\n" + c.jitems)).stored)
        << ::testing::PrintToString(notifier_.Texts());
    const auto log = ReadBytes(LogPath());
    // The log is CP932 with CR LF, so the ICSR residue entry is encoded the same way to find where
    // the J-item entries begin.
    const auto tail = core::EncodeFromUtf8(residue, core::Encoding::kCp932);
    const auto at = log.find(tail);
    ASSERT_NE(at, std::string::npos) << log;
    std::string expected;
    // Every LF in the expected tail becomes CR LF to match the log's bytes.
    for (char ch : c.log_tail) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(log.substr(at + tail.size()), core::EncodeFromUtf8(expected, core::Encoding::kCp932));
    EXPECT_EQ(Count("mhlwadminitemsicsr"), c.root_rows);
    // Emptying lets the same ICSR key be imported again with the next J-item file.
    EmptyCaseTables();
  }
}

}  // namespace
}  // namespace corvane::sgml::test
