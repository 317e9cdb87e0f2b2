// File names, keys that give no safe file name, definitions the export cannot follow, and what a
// failed export leaves behind.
#include <gtest/gtest.h>

#include "sgml/export_files.h"
#include "sgml/export_fixture.h"
#include "support/test_server.h"

namespace corvane::sgml::test {
namespace {

using corvane::test::ReadBytes;
using corvane::test::WriteBytes;

// True when any text contains part as a substring, since notifier texts carry more than the phrase
// being checked.
bool Mentions(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

TEST(ExportFileNames, DropThreeCharactersAndPadTheVersion) {
  struct Case {
    std::string id, version, icsr;
  };
  const Case cases[] = {
      {"JP-XXXXX-20031027", "1", "I-XXXXX-20031027-001.sgm"},
      {"JP-XXXXX-20031027", "12", "I-XXXXX-20031027-012.sgm"},
      {"JP-XXXXX-20031027", "0012", "I-XXXXX-20031027-012.sgm"},
      {"JP-XXXXX-20031027", "1234", "I-XXXXX-20031027-1234.sgm"},
      {"JP-XXXXX-20031027", "2a", "I-XXXXX-20031027-2a.sgm"},
      {"JP-", "3", "I--003.sgm"},
      {"日本-症例", "1", "I-症例-001.sgm"},
      {"ZW-MCAZ-ADR101/2018", "1", "I-MCAZ-ADR101_2018-001.sgm"},
      {"KE-a\\b:c*d?e\"f<g>h|i\tj", "1/2", "I-a_b_c_d_e_f_g_h_i_j-1_2.sgm"},
  };
  // The folder "/w" has no trailing separator, so the name is joined to it with one.
  for (const auto& c : cases) {
    const auto files = ExportFileNames("/w", c.id, c.version);
    EXPECT_EQ(files.icsr, "/w/" + c.icsr) << c.id << " " << c.version;
    // The J-item file name differs from the ICSR one only in its first letter.
    EXPECT_EQ(files.jitem, "/w/J" + c.icsr.substr(1)) << c.id << " " << c.version;
  }
  // A folder given with its trailing separator does not get a second one.
  EXPECT_EQ(ExportFileNames("/w/", "JP-A", "1").icsr, "/w/I-A-001.sgm");
}

TEST_F(ExportFixture, KeysThatLeaveTheWorkFolderOrGiveNoNameAreRefused) {
  struct Case {
    std::string id, version, said;
  };
  // These are the phrases of the two refusals. Each case whose ID has enough characters must also
  // name the outside-the-folder refusal.
  const std::string too_short = "が 3 文字未満";
  const std::string outside = "作業フォルダの外";
  // The version is checked as well as the ID: "../1" is refused even though its ID is sound.
  const Case cases[] = {
      {"JP", "1", "safetyreportid \"JP\" " + too_short},
      {"", "1", "safetyreportid \"\" " + too_short},
      {"JP-../../escape", "1", "safetyreportid \"JP-../../escape\""},
      {"..-X", "1", "safetyreportid \"..-X\""},
      {"JP-XXXXX", "../1", "safetyreportversion \"../1\""},
  };
  for (const auto& c : cases) {
    session_.ID = c.id;
    session_.Version = c.version;
    // Each refusal leaves exactly one notice, marked as a failure, with no completion notice after
    // it.
    EXPECT_FALSE(Export()) << c.id;
    ASSERT_EQ(notifier_.entries().size(), 1u) << c.id;
    EXPECT_TRUE(notifier_.entries()[0].failure);
    const auto& text = notifier_.entries()[0].text;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    if (c.said.find(too_short) == std::string::npos) {
      EXPECT_NE(text.find(outside), std::string::npos) << text;
    }
  }
  // After every refusal, the work folder is still empty, no file named escape exists in the
  // temporary folder, and no temporary.txt was left in the program folder.
  EXPECT_TRUE(WorkFiles().empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.File("escape")));
  EXPECT_FALSE(std::filesystem::exists(session_.AppDir + "temporary.txt"));
}

TEST_F(ExportFixture, DefinitionsTheExportCannotFollowAreRefusedBeforeWriting) {
  struct Case {
    const char* sql;
    const char* said;
  };
  // Each change breaks one definition the export reads. The breaks are: a table name it cannot
  // find; a missing definition row; a "check" marker that is absent, doubled or out of order; a
  // marker on the wrong row; or a TC_MHLW_elements row without addition.
  const Case cases[] = {
      {"UPDATE TC_elements SET name = 'nosuchtable' WHERE name = 'reaction'", "\"nosuchtable\""},
      {"UPDATE TC_MHLW_elements SET name = 'nosuchtable' WHERE Sub_ID = 2", "\"nosuchtable\""},
      {"DELETE FROM TC_elements WHERE ID = 5", "TC_elements (ID 5, Sub_ID 0) が定義されていません"},
      {"DELETE FROM TC_elements WHERE ID = 7 AND Sub_ID = 3",
       "(ID 7, Sub_ID 3) が定義されていません"},
      {"UPDATE TC_elements SET \"check\" = NULL WHERE ID = 9", "1 つだけ必要ですが、0 個"},
      {"UPDATE TC_elements SET \"check\" = 'fist' WHERE ID = 10 AND Sub_ID = 0",
       "1 つだけ必要ですが、2 個"},
      {"UPDATE TC_elements SET \"check\" = 'scnd' WHERE ID = 3 AND Sub_ID = 0",
       "\"scnd\" の付いたグループが 2 個"},
      {"UPDATE TC_elements SET \"check\" = CASE ID WHEN 1 THEN 'fist' WHEN 9 THEN 'scnd' END "
       "WHERE Sub_ID = 0 AND ID IN (1, 9)",
       "\"scnd\" の付いたグループ (ID 9) が \"fist\" の付いたグループ (ID 1) より後"},
      {"UPDATE TC_elements SET \"check\" = NULL WHERE ID = 1", "ID 9 より前のグループ"},
      {"UPDATE TC_elements SET \"check\" = 'inst' WHERE ID = 7 AND Sub_ID = 1",
       "TC_elements (ID 7, Sub_ID 1) が、差し込み先の保留部分の中"},
      {"UPDATE TC_MHLW_elements SET addition = NULL", "TC_MHLW_elements (ID 1) に addition がない"},
  };
  // Each case starts from a byte copy of the unaltered database file, which a server run cannot
  // provide.
  if (corvane::test::ServerRun()) GTEST_SKIP() << "restores the database by copying its file";
  const auto pristine = dir_.File("pristine.db");
  std::filesystem::copy_file(session_.DataSource, pristine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    // The connection is closed before the file is overwritten and reopened afterwards, so the SQL
    // works on the fresh copy.
    db_.reset();
    std::filesystem::copy_file(pristine, session_.DataSource,
                               std::filesystem::copy_options::overwrite_existing);
    db_.emplace(session_.DataSource);
    db().Execute(c.sql);
    // The restored copy holds no case rows, so the reaction row is put again on every pass. This
    // keeps the case present, so the refusal checked is the one about definitions.
    Put("reaction", {{"S_Num", 1}, {"reactionmeddrapt", "10037844"}});
    EXPECT_FALSE(Export());
    EXPECT_TRUE(Mentions(notifier_.Failures(), c.said))
        << ::testing::PrintToString(notifier_.Texts());
  }
  EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(ExportFixture, FailedExportKeepsTheFilesOfTheLastGoodOne) {
  // A first good export produces the files whose bytes must survive the failing one.
  Put("ichicsrmessageheader", {{"messagetype", "ichicsr"}});
  ASSERT_TRUE(Export());
  const auto icsr = ReadBytes(IcsrFile());
  const auto jitem = ReadBytes(JItemFile());

  // Fails while writing: a stored number the export selects by is not a number. The server's
  // integer column refuses such a value when it is stored, so only the file can hold one.
  if (corvane::test::ServerRun()) GTEST_SKIP() << "the server never stores text in S_Num";
  Put("safetyreport", {{"S_Num", "one"}, {"reporttype", "1"}});
  EXPECT_FALSE(Export());
  EXPECT_TRUE(Mentions(notifier_.Failures(), "テーブル \"safetyreport\" の S_Num \"one\""));
  // Both files keep the first export's bytes and no other file appears in the work folder: the
  // failed run left neither a changed file nor a leftover.
  EXPECT_EQ(ReadBytes(IcsrFile()), icsr);
  EXPECT_EQ(ReadBytes(JItemFile()), jitem);
  EXPECT_EQ(WorkFiles(),
            (std::vector<std::string>{"I-XXXXX-20031027-001.sgm", "J-XXXXX-20031027-001.sgm"}));
}

TEST_F(ExportFixture, MissingFoldersAndDatabaseAreReported) {
  struct Case {
    // Points to the Session member each case breaks, so one loop can spoil a different setting on
    // every pass.
    std::string Session::*field;
    std::string value;
    const char* said;
  };
  const Case cases[] = {
      {&Session::TargetDir, "", "作業フォルダが設定されていません"},
      {&Session::TargetDir, "/nonexistent/work", "/nonexistent/work: 作業フォルダが見つかりません"},
      {&Session::DataSource, "/nonexistent/corvane.db",
       "/nonexistent/corvane.db: データベースファイルが見つかりません"},
      {&Session::AppDir, "/nonexistent/app/",
       "/nonexistent/app/: 作業用のフォルダを作成できません"},
  };
  // A stored case row ensures that each failure comes from the broken setting.
  Put("reaction", {{"S_Num", 1}, {"reactionmeddrapt", "10037844"}});
  const Session good = session_;
  for (const auto& c : cases) {
    // Every setting is restored before one is broken, so exactly one is wrong at a time.
    session_ = good;
    session_.*c.field = c.value;
    EXPECT_FALSE(Export()) << c.value;
    EXPECT_TRUE(Mentions(notifier_.Failures(), c.said))
        << ::testing::PrintToString(notifier_.Texts());
  }
  EXPECT_TRUE(WorkFiles().empty());
}

// The held-back file belongs to its run alone: an import running beside the export keeps its
// own, and nothing is left in the program folder afterwards.
TEST_F(ExportFixture, HeldBackFileIsPrivateToTheRun) {
  // A file of this name in the program folder stands for another job's work. The export must
  // neither overwrite nor remove it.
  WriteBytes(session_.AppDir + "temporary.txt", "another job's work file\r\n");
  Put("medicalhistoryepisode", {{"S_Num", 1}, {"patientepisodename", "10020772"}});
  ASSERT_TRUE(Export());
  EXPECT_EQ(ReadBytes(session_.AppDir + "temporary.txt"), "another job's work file\r\n");
  // Only that file remains, so the export's own held-back file is gone by the time it returns.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(session_.AppDir),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace corvane::sgml::test

namespace corvane::sgml::test {
namespace {

// With the work folder following the chosen message, the "I-" name can be the message itself:
// the export refuses rather than write over what the user imported from.
TEST_F(ExportFixture, NeverWritesOverTheFilesItWasGivenAsInput) {
  // A stored case row, so the refusal checked is the overwrite one.
  Put("reaction", {{"S_Num", 1}, {"reactionmeddrapt", "10037844"}});
  WriteBytes(IcsrFile(), "the message the user chose\r\n");
  // Each pass names the ICSR file as one of the two input paths, with the other cleared, so both
  // fields are checked on their own.
  for (std::string Session::*input : {&Session::TargetFile, &Session::TargetFile2}) {
    session_.TargetFile.clear();
    session_.TargetFile2.clear();
    session_.*input = IcsrFile();
    EXPECT_FALSE(Export());
    // Exactly one failure is reported on each pass.
    ASSERT_EQ(notifier_.Failures().size(), 1u);
    EXPECT_TRUE(Mentions(notifier_.Failures(), "取り込み元のファイルと同じため、上書きしません"))
        << notifier_.Failures()[0];
    EXPECT_EQ(ReadBytes(IcsrFile()), "the message the user chose\r\n");
    // The user's file is untouched, and no J- file was written beside it either.
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{"I-XXXXX-20031027-001.sgm"});
  }
}

}  // namespace
}  // namespace corvane::sgml::test
