/*
 * Drives imports that must fail partway and checks that each failure leaves nothing behind: no
 * case rows, no open files in the program folder, and a log cut off where the run stopped. Each
 * FailureCase puts some patient content into a one-report message and may first run SQL that makes
 * an insert fail. It then names the three notifier lines it expects: an error text, the element
 * spot, and words the cause line must contain. The server fields replace the setup and the error
 * text only on a server run, and only when they are not empty. Two further tests write bytes that
 * cannot be decoded and expect a two-line failure naming the file and its line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/database.h"
#include "import_fixture.h"
#include "support/test_server.h"

namespace corvane::sgml::test {
namespace {

// Wraps the patient content in a fixed report whose id is JP-TEST-0001 and version is 1; that is
// the key every case expects back, even though the import fails.
std::string Message(const std::string& patient_content) {
  return "<ichicsr lang=\"ja\">\n<safetyreport>\n"
         "<safetyreportversion>1</safetyreportversion>\n"
         "<safetyreportid>JP-TEST-0001</safetyreportid>\n"
         "<patient>\n<patientinitial>T.T.</patientinitial>\n" +
         patient_content + "</patient>\n</safetyreport>\n</ichicsr>\n";
}

// Small one-value groups that most cases place before the part they break, so the failure comes
// after other groups have been read.
const std::string kReaction =
    "<reaction>\n<primarysourcereaction>A</primarysourcereaction>\n</reaction>\n";
const std::string kDrug = "<drug>\n<medicinalproduct>P</medicinalproduct>\n</drug>\n";

// The setup that makes each engine refuse the rows of `table` for which `when` holds.
std::string FileRefusal(const std::string& table, const std::string& when) {
  // The trigger's abort text carries the table name, so a cause part such as "drug rows refused"
  // is found whichever table is refused.
  return "CREATE TRIGGER refuse BEFORE INSERT ON " + table + " WHEN " + when +
         " BEGIN SELECT RAISE(ABORT, '" + table + " rows refused'); END";
}

// The server needs a trigger function and a FOR EACH ROW trigger to do what the file engine does
// with one statement. Both raise the same "<table> rows refused" text, so one cause_parts list
// serves both engines.
std::string ServerRefusal(const std::string& table, const std::string& when) {
  const std::string refuse = "RAISE EXCEPTION '" + table + " rows refused';";
  return "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN " + refuse +
         " END $$; CREATE TRIGGER refuse BEFORE INSERT ON " + table + " FOR EACH ROW WHEN (" +
         when + ") EXECUTE FUNCTION refuse();";
}

// One import that must fail: code_message is the expected first failure line, spot the second, and
// every string in cause_parts must appear somewhere in the third.
struct FailureCase {
  std::string name;
  std::string patient_content;
  std::string setup_sql;  // run on the case database before the import
  std::string code_message;
  std::string spot;
  std::vector<std::string> cause_parts;
  // Where the server needs other words: its setup and its error number; empty when the same.
  std::string server_setup_sql;
  std::string server_code_message;
};

// gtest prints a parameter through this overload, so a failing case shows its name, expected code
// and spot instead of raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << "FailureCase \"" << c.name << "\" (expects \"" << c.code_message << "\" at \"" << c.spot
       << "\")";
}

// The first three cases break the markup itself by leaving out an end tag at group, second-level
// or leaf depth, and need no setup. The next three make the database refuse a row. The last
// renames one definition row to a table that does not exist.
const std::vector<FailureCase> kFailureCases = {
    {"a group end tag is missing",
     kReaction + kDrug + "<drug>\n<medicinalproduct>Q</medicinalproduct>\n",
     "",
     "ERROR62が発生しました。",
     "drug:drug",
     {"case.sgm", "<drug> 2 件目", "</drug>"},
     "",
     ""},
    {"a second-level end tag is missing",
     kReaction + "<drug>\n<activesubstance>\n<activesubstancename>A</activesubstancename>\n"
                 "</drug>\n",
     "",
     "ERROR62が発生しました。",
     "activesubstance:activesubstance",
     {"<drug> 1 件目、<activesubstance> 1 件目", "</activesubstance>"},
     "",
     ""},
    {"a leaf end tag is missing",
     "<reaction>\n<reactionoutcome>1\n</reaction>\n",
     "",
     "ERROR5が発生しました。",
     "reaction:reactionoutcome",
     {"<reaction> 1 件目", "<reactionoutcome>"},
     "",
     ""},
    {"the database refuses a row",
     kReaction + kDrug,
     FileRefusal("drug", "NEW.ID IS NOT NULL"),
     "ERROR19が発生しました。",
     "drug:medicinalproduct",
     {"<drug> 1 件目", "テーブル \"drug\"", "drug rows refused"},
     ServerRefusal("drug", "NEW.ID IS NOT NULL"),
     "ERROR3146が発生しました。"},
    // The server answers rows in batches, after the run has gone on to the next occurrences;
    // the failure still names the row that was refused.
    {"the database refuses a row of an earlier occurrence",
     kReaction + "<drug>\n<medicinalproduct>P</medicinalproduct>\n<activesubstance>\n"
                 "<activesubstancename>A</activesubstancename>\n</activesubstance>\n</drug>\n"
                 "<drug>\n<medicinalproduct>Q</medicinalproduct>\n<activesubstance>\n"
                 "</activesubstance>\n</drug>\n",
     FileRefusal("drug", "NEW.medicinalproduct = 'P'"),
     "ERROR19が発生しました。",
     "drug:medicinalproduct",
     {"<drug> 1 件目: テーブル \"drug\"", "drug rows refused"},
     ServerRefusal("drug", "NEW.medicinalproduct = 'P'"),
     "ERROR3146が発生しました。"},
    {"the database refuses a second-level row of an earlier occurrence",
     kReaction +
         "<drug>\n<medicinalproduct>P</medicinalproduct>\n<activesubstance>\n"
         "<activesubstancename>A</activesubstancename>\n</activesubstance>\n"
         "<drugreactionrelatedness>\n<drugresult>R</drugresult>\n</drugreactionrelatedness>\n"
         "</drug>\n<drug>\n<medicinalproduct>Q</medicinalproduct>\n</drug>\n",
     FileRefusal("activesubstance", "NEW.activesubstancename = 'A'"),
     "ERROR19が発生しました。",
     "activesubstance:activesubstancename",
     {"<drug> 1 件目、<activesubstance> 1 件目: テーブル \"activesubstance\"",
      "activesubstance rows refused"},
     ServerRefusal("activesubstance", "NEW.activesubstancename = 'A'"),
     "ERROR3146が発生しました。"},
    {"a definition names a missing table",
     kReaction,
     "UPDATE TC_elements SET name = 'nosuchgroup' WHERE ID = 6 AND Sub_ID = 0",
     "ERROR3078が発生しました。",
     "nosuchgroup:",
     {"nosuchgroup"},
     "",
     ""},
};

// gtest builds a new fixture for each parameter, so one case's setup SQL never reaches another
// case's database.
class FailureCases : public ImportFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureCases, RollBackCloseEveryFileKeepTheLogAndSayWhere) {
  const auto& c = GetParam();
  const bool server = corvane::test::ServerRun();
  // For example, the refusal cases run ServerRefusal on the server and FileRefusal on the file
  // engine. The markup cases have empty server fields, so their empty setup is used everywhere.
  const auto& setup_sql = server && !c.server_setup_sql.empty() ? c.server_setup_sql : c.setup_sql;
  if (!setup_sql.empty()) db::Database(session_.DataSource).ExecuteScript(setup_sql);

  const auto result = Import(WriteMessage("case.sgm", Message(c.patient_content)));

  EXPECT_FALSE(result.stored);
  // The key is expected both in the result and in the session, through the key_found callback,
  // even though nothing is stored.
  EXPECT_EQ(result.id, "JP-TEST-0001");
  EXPECT_EQ(session_.ID, "JP-TEST-0001");
  // Zero rows across every case table shows that whatever was inserted before the failure was
  // rolled back.
  EXPECT_EQ(CountAllCaseRows(), 0);
  // No handle on the message, the log or any work file of the folder may stay open after the
  // failure.
  EXPECT_EQ(OpenFilesInProgramFolder(), 0);
  EXPECT_TRUE(
      Log().starts_with("ICSR DTD\nsafetyreportid ： JP-TEST-0001\nsafetyreportversion ： 1\n"))
      << Log();
  // The log ends where the run stopped: an empty element after the element at fault is not
  // logged.
  EXPECT_EQ(Log().find("未入力"), std::string::npos) << Log();

  const auto failures = notifier_.Failures();
  // Exactly three lines: the code, the spot and the cause; any other count stops the test before
  // indexing.
  ASSERT_EQ(failures.size(), 3u) << ::testing::PrintToString(failures);
  EXPECT_EQ(failures[0],
            server && !c.server_code_message.empty() ? c.server_code_message : c.code_message);
  EXPECT_EQ(failures[1], c.spot);
  for (const auto& part : c.cause_parts) {
    EXPECT_NE(failures[2].find(part), std::string::npos) << part << " in " << failures[2];
  }
  // Texts equal to Failures means the notifier received nothing but the failure lines.
  EXPECT_TRUE(notifier_.Texts() == failures) << "no completion message after a failure";
}

INSTANTIATE_TEST_SUITE_P(Import, FailureCases, ::testing::ValuesIn(kFailureCases),
                         corvane::test::NameOfCase());

}  // namespace
}  // namespace corvane::sgml::test

namespace corvane::sgml::test {
namespace {

class EncodingFailure : public ImportFixture {};

// Every line of the message is decoded before any pass runs, so a bad byte is reported with
// the message's own line and nothing is stored. No element is in hand, so none is named.
TEST_F(EncodingFailure, NamesTheMessageLineOfABadByte) {
  const auto path = dir_.File("bad.sgm");
  // The third CR LF line holds the bad byte, which is why the report must name bad.sgm:3.
  corvane::test::WriteBytes(path,
                            "<ichicsr>\r\n<safetyreport>\r\nx\x81\x20y\r\n"
                            "<safetyreportversion>1</safetyreportversion>\r\n"
                            "<safetyreportid>JP-BAD</safetyreportid>\r\n"
                            "</safetyreport>\r\n</ichicsr>\r\n");
  EXPECT_FALSE(Import(path).stored);
  const auto failures = notifier_.Failures();
  ASSERT_EQ(failures.size(), 2u) << ::testing::PrintToString(failures);
  EXPECT_EQ(failures[0], "ERROR321が発生しました。");
  EXPECT_NE(failures[1].find("bad.sgm:3"), std::string::npos) << failures[1];
  EXPECT_EQ(CountAllCaseRows(), 0);
  EXPECT_EQ(OpenFilesInProgramFolder(), 0);
}

// A bad byte outside the J-item group is copied through the first pass; the report must still
// name the J-item file and its line, not a work file of the program folder.
TEST_F(EncodingFailure, NamesTheJItemLineOfABadByteOutsideTheGroup) {
  const auto icsr = WriteMessage("case.sgm",
                                 "<ichicsr>\n<safetyreport>\n"
                                 "<safetyreportversion>1</safetyreportversion>\n"
                                 "<safetyreportid>JP-BAD</safetyreportid>\n"
                                 "</safetyreport>\n</ichicsr>\n");
  const auto jitems = dir_.File("j.sgm");
  // The bad byte is on the J-item file's first line, ahead of its root, so the report must say
  // j.sgm:1 rather than name a work file.
  corvane::test::WriteBytes(jitems,
                            "x\x81\x20y\r\n<mhlwadminitemsicsr lang=\"ja\">\r\n"
                            "</mhlwadminitemsicsr>\r\n");
  EXPECT_FALSE(Import(icsr, jitems).stored);
  const auto failures = notifier_.Failures();
  ASSERT_EQ(failures.size(), 2u) << ::testing::PrintToString(failures);
  EXPECT_EQ(failures[0], "ERROR321が発生しました。");
  EXPECT_NE(failures[1].find("j.sgm:1"), std::string::npos) << failures[1];
  EXPECT_EQ(CountAllCaseRows(), 0);
  EXPECT_EQ(OpenFilesInProgramFolder(), 0);
}

}  // namespace
}  // namespace corvane::sgml::test
