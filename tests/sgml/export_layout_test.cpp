// The layout of the written files: groups in definition order, the held-back groups inside the
// patient, second-level rows under the row they belong to, J-item trailing columns after the
// groups, and the text form of values.
#include <gtest/gtest.h>

#include "sgml/export_fixture.h"

namespace corvane::sgml::test {
namespace {

using corvane::test::ReadBytes;

// Adds only PutSmallCase to ExportFixture. The other tests here build their rows themselves, and
// every Put row receives the fixture's ID and Version as its first cells.
class ExportLayout : public ExportFixture {
 protected:
  // A small case in the order the database happens to store it, which is not the file order.
  void PutSmallCase() {
    // Each activesubstance row belongs to the drug whose S_Num it repeats, and SS_Num numbers it
    // within that drug. SUBSTANCE B1 is stored before its drug and before the substances of drug
    // 1, yet it comes out under DRUG B.
    Put("drug", {{"S_Num", 1}, {"drugcharacterization", "1"}, {"medicinalproduct", "DRUG A"}});
    Put("activesubstance", {{"S_Num", 2}, {"SS_Num", 1}, {"activesubstancename", "SUBSTANCE B1"}});
    Put("activesubstance", {{"S_Num", 1}, {"SS_Num", 1}, {"activesubstancename", "SUBSTANCE A1"}});
    Put("activesubstance", {{"S_Num", 1}, {"SS_Num", 2}, {"activesubstancename", "SUBSTANCE A2"}});
    // The second drug is stored after all three substances. The expected file still gives DRUG A
    // with A1 and A2, then DRUG B with B1, so a drug's substances are gathered from anywhere in
    // the table.
    Put("drug", {{"S_Num", 2}, {"drugcharacterization", "2"}, {"medicinalproduct", "DRUG B"}});
    // Medical history, reaction, drug and summary rows are stored before the patient row. In the
    // file they still come inside the patient element, after the patient's own leaves.
    Put("medicalhistoryepisode", {{"S_Num", 1}, {"patientepisodename", "10020772"}});
    Put("medicalhistoryepisode", {{"S_Num", 2}, {"patientepisodename", "10012601"}});
    Put("reaction", {{"S_Num", 1},
                     {"primarysourcereaction", "発疹"},
                     {"reactionmeddrapt", "10037844"},
                     {"reactionoutcome", "1"}});
    // Summary has no S_Num: Put adds only ID and Version, and the single row becomes a single
    // summary element.
    Put("summary", {{"narrativeincludeclinical", "投与3日後に発疹が出現した。"}});
    Put("patient", {{"S_Num", 1}, {"patientinitial", "T.K."}, {"patientsex", "1"}});
    // Receiver, sender and primary source are stored in the reverse of their file order. The file
    // lists primarysource, then sender, then receiver.
    Put("receiver", {{"S_Num", 1}, {"receiverorganization", "PMDA"}});
    Put("sender", {{"S_Num", 1}, {"sendertype", "1"}, {"senderorganization", "XXXXX"}});
    Put("primarysource", {{"S_Num", 1}, {"SS_Num", 1}, {"qualification", "1"}});
    // The safety report row is stored late, yet it opens the report element that holds
    // primarysource, sender, receiver and patient.
    Put("safetyreport", {{"S_Num", 1},
                         {"safetyreportversion", "1"},
                         {"safetyreportid", "JP-XXXXX-20031027"},
                         {"reporttype", "1"}});
    // Only messagetype and messagenumb are given. The other header leaves still appear in the
    // file, as empty elements.
    Put("ichicsrmessageheader", {{"messagetype", "ichicsr"}, {"messagenumb", "MSG-0001"}});
    Put("mhlwabstractofstudy", {{"S_Num", 1}, {"mhlwindicationforstudy", "高血圧症"}});
    // These three leaves sit in the J-item root row. In this case they are written after the
    // casenum and abstractofstudy groups.
    Put("mhlwadminitemsicsr", {{"mhlwadmicsrmhlwcumreporttimes", "1"},
                               {"mhlwadmicsrcompleteclass", "1"},
                               {"mhlwcompoundnum", "ABC-123"}});
    // The casenum group is written first in the J-item file, before mhlwabstractofstudy, although
    // it is stored after it.
    Put("mhlwadmicsrcasenum",
        {{"S_Num", 1}, {"mhlwadmicsrcasenumclass", "2"}, {"mhlwadmicsrcasenumb", "B-03000123"}});
  }
};

TEST_F(ExportLayout, WritesTheCaseInTheFileOrderOfTheMessage) {
  PutSmallCase();
  ASSERT_TRUE(Export()) << ::testing::PrintToString(notifier_.Texts());
  // A successful export leaves exactly one notice, the completion text naming the case ID.
  EXPECT_EQ(notifier_.Texts(), std::vector<std::string>{Completed("JP-XXXXX-20031027")});
  // Exactly the I- and J- files named from the ID and version are written, and nothing else.
  EXPECT_EQ(WorkFiles(),
            (std::vector<std::string>{"I-XXXXX-20031027-001.sgm", "J-XXXXX-20031027-001.sgm"}));
  // The header leaves follow definition order, with messagedateformat before messagedate. Inside
  // the patient come its own leaves, then medical history, reaction, the drugs with their
  // substances, and the summary.
  EXPECT_EQ(ReadBytes(IcsrFile()), FileBytes({
                                       "<ichicsr lang=\"ja\">",
                                       "<ichicsrmessageheader>",
                                       "<messagetype>ichicsr</messagetype>",
                                       "<messageformatversion></messageformatversion>",
                                       "<messageformatrelease></messageformatrelease>",
                                       "<messagenumb>MSG-0001</messagenumb>",
                                       "<messagesenderidentifier></messagesenderidentifier>",
                                       "<messagereceiveridentifier></messagereceiveridentifier>",
                                       "<messagedateformat></messagedateformat>",
                                       "<messagedate></messagedate>",
                                       "</ichicsrmessageheader>",
                                       "<safetyreport>",
                                       "<safetyreportversion>1</safetyreportversion>",
                                       "<safetyreportid>JP-XXXXX-20031027</safetyreportid>",
                                       "<reporttype>1</reporttype>",
                                       "<primarysource>",
                                       "<qualification>1</qualification>",
                                       "</primarysource>",
                                       "<sender>",
                                       "<sendertype>1</sendertype>",
                                       "<senderorganization>XXXXX</senderorganization>",
                                       "</sender>",
                                       "<receiver>",
                                       "<receiverorganization>PMDA</receiverorganization>",
                                       "</receiver>",
                                       "<patient>",
                                       "<patientinitial>T.K.</patientinitial>",
                                       "<patientsex>1</patientsex>",
                                       "<medicalhistoryepisode>",
                                       "<patientepisodename>10020772</patientepisodename>",
                                       "</medicalhistoryepisode>",
                                       "<medicalhistoryepisode>",
                                       "<patientepisodename>10012601</patientepisodename>",
                                       "</medicalhistoryepisode>",
                                       "<reaction>",
                                       "<primarysourcereaction>発疹</primarysourcereaction>",
                                       "<reactionmeddrapt>10037844</reactionmeddrapt>",
                                       "<reactionoutcome>1</reactionoutcome>",
                                       "</reaction>",
                                       "<drug>",
                                       "<drugcharacterization>1</drugcharacterization>",
                                       "<medicinalproduct>DRUG A</medicinalproduct>",
                                       "<activesubstance>",
                                       "<activesubstancename>SUBSTANCE A1</activesubstancename>",
                                       "</activesubstance>",
                                       "<activesubstance>",
                                       "<activesubstancename>SUBSTANCE A2</activesubstancename>",
                                       "</activesubstance>",
                                       "</drug>",
                                       "<drug>",
                                       "<drugcharacterization>2</drugcharacterization>",
                                       "<medicinalproduct>DRUG B</medicinalproduct>",
                                       "<activesubstance>",
                                       "<activesubstancename>SUBSTANCE B1</activesubstancename>",
                                       "</activesubstance>",
                                       "</drug>",
                                       "<summary>",
                                       "<narrativeincludeclinical>投与3日後に発疹が出現した。"
                                       "</narrativeincludeclinical>",
                                       "</summary>",
                                       "</patient>",
                                       "</safetyreport>",
                                       "</ichicsr>",
                                   }));
  // The J-item file opens with the same lang attribute as the ICSR file. Here the groups precede
  // the plain leaves; the fifth-column test at the end shows the leaves first when
  // mhlwadmicsrmhlwcumreporttimes is absent.
  EXPECT_EQ(ReadBytes(JItemFile()),
            FileBytes({
                "<mhlwadminitemsicsr lang=\"ja\">",
                "<mhlwadmicsrcasenum>",
                "<mhlwadmicsrcasenumclass>2</mhlwadmicsrcasenumclass>",
                "<mhlwadmicsrcasenumb>B-03000123</mhlwadmicsrcasenumb>",
                "</mhlwadmicsrcasenum>",
                "<mhlwabstractofstudy>",
                "<mhlwindicationforstudy>高血圧症</mhlwindicationforstudy>",
                "</mhlwabstractofstudy>",
                "<mhlwadmicsrmhlwcumreporttimes>1</mhlwadmicsrmhlwcumreporttimes>",
                "<mhlwadmicsrcompleteclass>1</mhlwadmicsrcompleteclass>",
                "<mhlwcompoundnum>ABC-123</mhlwcompoundnum>",
                "</mhlwadminitemsicsr>",
            }));
}

TEST_F(ExportLayout, ExportingTwiceGivesIdenticalFiles) {
  PutSmallCase();
  ASSERT_TRUE(Export());
  const auto icsr = ReadBytes(IcsrFile());
  const auto jitem = ReadBytes(JItemFile());
  // The second export overwrites the files of the first. Identical bytes show that nothing in the
  // output varies from one run to the next.
  ASSERT_TRUE(Export());
  EXPECT_EQ(ReadBytes(IcsrFile()), icsr);
  EXPECT_EQ(ReadBytes(JItemFile()), jitem);
}

// The header row carries S_Num and SS_Num, and neither appears in the file. The empty messagetype
// and the null messagenumb both come out as an empty element pair.
TEST_F(ExportLayout, ValuesAreWrittenAsStoredNullsAndKeysNever) {
  Put("ichicsrmessageheader",
      {{"S_Num", 3}, {"SS_Num", 7}, {"messagetype", ""}, {"messagenumb", nullptr}});
  Put("safetyreport", {{"S_Num", 1}, {"safetyreportid", "JP-XXXXX-20031027"}});
  // Markup in a value is written as stored: the already escaped &amp; stays &amp; and <x> is not
  // escaped.
  Put("patient", {{"S_Num", 1}, {"patientinitial", "A&amp;B <x>"}});
  // CR LF and a bare LF each end a file line, and FileBytes gives every line CR LF, so both breaks
  // come out as CR LF. The µ is written as the reference &#181;, its code point in decimal, while
  // 髙 stays a character in the CP932 bytes.
  Put("summary", {{"narrativeincludeclinical", "first\r\nsecond\nthird µ 髙"}});
  ASSERT_TRUE(Export());
  // The safety report has no reporttype and the patient no patientsex, so only stored leaves
  // appear inside them. Primarysource, sender and receiver still open and close with nothing
  // inside.
  EXPECT_EQ(ReadBytes(IcsrFile()), FileBytes({
                                       "<ichicsr lang=\"ja\">",
                                       "<ichicsrmessageheader>",
                                       "<messagetype></messagetype>",
                                       "<messageformatversion></messageformatversion>",
                                       "<messageformatrelease></messageformatrelease>",
                                       "<messagenumb></messagenumb>",
                                       "<messagesenderidentifier></messagesenderidentifier>",
                                       "<messagereceiveridentifier></messagereceiveridentifier>",
                                       "<messagedateformat></messagedateformat>",
                                       "<messagedate></messagedate>",
                                       "</ichicsrmessageheader>",
                                       "<safetyreport>",
                                       "<safetyreportid>JP-XXXXX-20031027</safetyreportid>",
                                       "<primarysource>",
                                       "</primarysource>",
                                       "<sender>",
                                       "</sender>",
                                       "<receiver>",
                                       "</receiver>",
                                       "<patient>",
                                       "<patientinitial>A&amp;B <x></patientinitial>",
                                       "<summary>",
                                       "<narrativeincludeclinical>first",
                                       "second",
                                       "third &#181; 髙</narrativeincludeclinical>",
                                       "</summary>",
                                       "</patient>",
                                       "</safetyreport>",
                                       "</ichicsr>",
                                   }));
}

// The lines every case below starts with: a header with its required leaves, and a safety
// report whose patient takes the held-back part.
std::vector<std::string> HeaderLines() {
  // No case using these lines stores a primarysource, sender or receiver row, yet each appears as
  // an empty pair inside the safety report.
  return {"<ichicsr lang=\"ja\">",
          "<ichicsrmessageheader>",
          "<messagetype>ichicsr</messagetype>",
          "<messageformatversion></messageformatversion>",
          "<messageformatrelease></messageformatrelease>",
          "<messagenumb></messagenumb>",
          "<messagesenderidentifier></messagesenderidentifier>",
          "<messagereceiveridentifier></messagereceiveridentifier>",
          "<messagedateformat></messagedateformat>",
          "<messagedate></messagedate>",
          "</ichicsrmessageheader>",
          "<safetyreport>",
          "<reporttype>1</reporttype>",
          "<primarysource>",
          "</primarysource>",
          "<sender>",
          "</sender>",
          "<receiver>",
          "</receiver>",
          "<patient>",
          "<patientsex>1</patientsex>"};
}

// The given lines go after patientsex and before </patient>, which is where the export places the
// held-back groups.
std::vector<std::string> WithHeaderAndEnd(const std::vector<std::string>& patient_lines) {
  auto lines = HeaderLines();
  lines.insert(lines.end(), patient_lines.begin(), patient_lines.end());
  lines.insert(lines.end(), {"</patient>", "</safetyreport>", "</ichicsr>"});
  return lines;
}

// Rows come out in the order they were stored whatever their numbers say, and a repeating
// parent takes the second-level rows numbered as itself, in their stored order too.
TEST_F(ExportLayout, RowsFollowTheOrderTheyWereStoredIn) {
  // The header, safety report and patient rows match the values HeaderLines writes.
  Put("ichicsrmessageheader", {{"messagetype", "ichicsr"}});
  Put("safetyreport", {{"S_Num", 1}, {"reporttype", "1"}});
  Put("patient", {{"S_Num", 1}, {"patientsex", "1"}});
  // DRUG B (S_Num 2) is stored before DRUG A (S_Num 1), so DRUG B is written first and takes B1.
  // Under DRUG A, A2 (SS_Num 2) was stored before A1 (SS_Num 1), so it is written first.
  Put("drug", {{"S_Num", 2}, {"medicinalproduct", "DRUG B"}});
  Put("activesubstance", {{"S_Num", 1}, {"SS_Num", 2}, {"activesubstancename", "A2"}});
  Put("drug", {{"S_Num", 1}, {"medicinalproduct", "DRUG A"}});
  Put("activesubstance", {{"S_Num", 2}, {"SS_Num", 1}, {"activesubstancename", "B1"}});
  Put("activesubstance", {{"S_Num", 1}, {"SS_Num", 1}, {"activesubstancename", "A1"}});
  // No drug has S_Num 3, so this substance is written nowhere, and the export still succeeds.
  Put("activesubstance", {{"S_Num", 3}, {"SS_Num", 1}, {"activesubstancename", "NO DRUG"}});
  ASSERT_TRUE(Export()) << ::testing::PrintToString(notifier_.Texts());
  EXPECT_EQ(ReadBytes(IcsrFile()), FileBytes(WithHeaderAndEnd({
                                       "<drug>",
                                       "<medicinalproduct>DRUG B</medicinalproduct>",
                                       "<activesubstance>",
                                       "<activesubstancename>B1</activesubstancename>",
                                       "</activesubstance>",
                                       "</drug>",
                                       "<drug>",
                                       "<medicinalproduct>DRUG A</medicinalproduct>",
                                       "<activesubstance>",
                                       "<activesubstancename>A2</activesubstancename>",
                                       "</activesubstance>",
                                       "<activesubstance>",
                                       "<activesubstancename>A1</activesubstancename>",
                                       "</activesubstance>",
                                       "</drug>",
                                   })));
}

// Values of any length come out whole, in the held-back part and outside it: one far longer
// than anything the export keeps in one piece, with line breaks of its own.
TEST_F(ExportLayout, LongValuesComeOutWhole) {
  // A 300-character value in the same summary row as the narrative.
  const std::string medium(300, 'm');
  std::string narrative;
  std::vector<std::string> patient_lines = {"<summary>"};
  // Line i of the narrative is "経過観察" followed by i, ending in a newline. In the file, the first
  // line follows the opening tag and each later line stands alone. The 8000 lines make a value of
  // over a hundred kilobytes.
  for (int i = 0; i < 8000; ++i) {
    const std::string line = "経過観察" + std::to_string(i);
    narrative += line + "\n";
    patient_lines.push_back(i == 0 ? "<narrativeincludeclinical>" + line : line);
  }
  // The narrative's final newline puts its closing tag on a line of its own. The reportercomment
  // value has no newline, so it closes on the same line.
  patient_lines.insert(patient_lines.end(),
                       {"</narrativeincludeclinical>",
                        "<reportercomment>" + medium + "</reportercomment>", "</summary>"});
  Put("ichicsrmessageheader", {{"messagetype", "ichicsr"}});
  Put("safetyreport", {{"S_Num", 1}, {"reporttype", "1"}});
  Put("patient", {{"S_Num", 1}, {"patientsex", "1"}});
  Put("summary", {{"narrativeincludeclinical", narrative}, {"reportercomment", medium}});
  ASSERT_TRUE(Export()) << ::testing::PrintToString(notifier_.Texts());
  EXPECT_EQ(ReadBytes(IcsrFile()), FileBytes(WithHeaderAndEnd(patient_lines)));
}

// A row of keys only opens no element, but its second-level rows are still written; a
// non-repeating parent takes every second-level row of the case.
TEST_F(ExportLayout, RowWithOnlyKeysWritesItsSecondLevelRowsBare) {
  Put("ichicsrmessageheader", {{"messagetype", "ichicsr"}});
  // Put with no cells stores a patientdeath row of ID and Version only.
  Put("patientdeath", {});
  // The one patientdeath row takes both causes, although their S_Num values 1 and 2 match no S_Num
  // of its own.
  Put("patientdeathcause", {{"S_Num", 1}, {"patientdeathreport", "10011906"}});
  Put("patientdeathcause", {{"S_Num", 2}, {"patientdeathreport", "10019211"}});
  // An autopsy row whose only leaf is null writes nothing, not even an empty pair.
  Put("patientautopsy", {{"S_Num", 1}, {"patientdetermineautopsy", nullptr}});
  // Without a safety report and patient row, the death rows go nowhere: the file is the header
  // alone, yet the export succeeds.
  ASSERT_TRUE(Export());
  EXPECT_EQ(ReadBytes(IcsrFile()), FileBytes({
                                       "<ichicsr lang=\"ja\">",
                                       "<ichicsrmessageheader>",
                                       "<messagetype>ichicsr</messagetype>",
                                       "<messageformatversion></messageformatversion>",
                                       "<messageformatrelease></messageformatrelease>",
                                       "<messagenumb></messagenumb>",
                                       "<messagesenderidentifier></messagesenderidentifier>",
                                       "<messagereceiveridentifier></messagereceiveridentifier>",
                                       "<messagedateformat></messagedateformat>",
                                       "<messagedate></messagedate>",
                                       "</ichicsrmessageheader>",
                                       "</ichicsr>",
                                   }));
  // Nothing in the case holds a patient, so the held-back part has nowhere to go; give it one.
  Put("safetyreport", {{"S_Num", 1}, {"reporttype", "1"}});
  // A patient row of keys only opens no patient element. The two causes therefore come out
  // directly inside the safety report, each in its own element, with no patientdeath around them.
  Put("patient", {{"S_Num", 1}});
  ASSERT_TRUE(Export());
  EXPECT_EQ(ReadBytes(IcsrFile()), FileBytes({
                                       "<ichicsr lang=\"ja\">",
                                       "<ichicsrmessageheader>",
                                       "<messagetype>ichicsr</messagetype>",
                                       "<messageformatversion></messageformatversion>",
                                       "<messageformatrelease></messageformatrelease>",
                                       "<messagenumb></messagenumb>",
                                       "<messagesenderidentifier></messagesenderidentifier>",
                                       "<messagereceiveridentifier></messagereceiveridentifier>",
                                       "<messagedateformat></messagedateformat>",
                                       "<messagedate></messagedate>",
                                       "</ichicsrmessageheader>",
                                       "<safetyreport>",
                                       "<reporttype>1</reporttype>",
                                       "<primarysource>",
                                       "</primarysource>",
                                       "<sender>",
                                       "</sender>",
                                       "<receiver>",
                                       "</receiver>",
                                       "<patientdeathcause>",
                                       "<patientdeathreport>10011906</patientdeathreport>",
                                       "</patientdeathcause>",
                                       "<patientdeathcause>",
                                       "<patientdeathreport>10019211</patientdeathreport>",
                                       "</patientdeathcause>",
                                       "</safetyreport>",
                                       "</ichicsr>",
                                   }));
}

// An export of nothing would look like a case that has no data: it is refused instead.
TEST_F(ExportLayout, CaseNotStoredIsRefusedAndWritesNothing) {
  // The only stored row belongs to the fixture's ID, so the database is not empty. The refusal
  // comes from finding no row for the ID and version requested.
  Put("reaction", {{"S_Num", 1}, {"reactionmeddrapt", "10037844"}});
  session_.ID = "JP-OTHER";
  EXPECT_FALSE(Export());
  ASSERT_EQ(notifier_.Failures().size(), 1u);
  // The failure text names both the ID and the version that were asked for.
  EXPECT_NE(notifier_.Failures()[0].find("safetyreportid JP-OTHER / safetyreportversion 1 の症例は"
                                         "DBに取り込まれていません"),
            std::string::npos)
      << notifier_.Failures()[0];
  // The refused export writes no file at all.
  EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(ExportLayout, JItemRowWithoutItsFifthColumnWritesEverythingBeforeItsGroups) {
  // Unlike the small case, this row lacks mhlwadmicsrmhlwcumreporttimes. Its remaining leaves are
  // written ahead of the casenum group instead of after it.
  Put("mhlwadminitemsicsr", {{"mhlwadmicsrcompleteclass", "1"}, {"mhlwcompoundnum", "ABC-123"}});
  Put("mhlwadmicsrcasenum", {{"S_Num", 1}, {"mhlwadmicsrcasenumb", "B-1"}});
  ASSERT_TRUE(Export());
  EXPECT_EQ(ReadBytes(JItemFile()), FileBytes({
                                        "<mhlwadminitemsicsr lang=\"ja\">",
                                        "<mhlwadmicsrcompleteclass>1</mhlwadmicsrcompleteclass>",
                                        "<mhlwcompoundnum>ABC-123</mhlwcompoundnum>",
                                        "<mhlwadmicsrcasenum>",
                                        "<mhlwadmicsrcasenumb>B-1</mhlwadmicsrcasenumb>",
                                        "</mhlwadmicsrcasenum>",
                                        "</mhlwadminitemsicsr>",
                                    }));
}

// Markers other than the default arrangement.
TEST_F(ExportLayout, RepeatingInsertGroupGetsTheMessagePerRowAndNothingInserted) {
  // plural = 1 makes the patient group repeat. This is the group that receives the held-back rows
  // in the default definitions.
  db().Execute("UPDATE TC_elements SET plural = 1 WHERE name = 'patient'");
  Put("ichicsrmessageheader", {{"messagetype", "ichicsr"}});
  // The medical history row is held back but written nowhere: neither patient element receives it.
  Put("medicalhistoryepisode", {{"S_Num", 1}, {"patientepisodename", "10020772"}});
  Put("safetyreport", {{"S_Num", 1}, {"reporttype", "1"}});
  Put("patient", {{"S_Num", 1}, {"patientsex", "1"}});
  // Both patient rows share S_Num 1, and each is written as its own patient element holding only
  // its own leaf.
  Put("patient", {{"S_Num", 1}, {"patientsex", "2"}});
  ASSERT_TRUE(Export());
  const std::string nesting =
      "多重階層は、２階層までです。\r\ninstの階層(plural)を0にセットしてください。";
  // The nesting notice comes once for each patient row, before the completion notice. It is not a
  // failure, and the export still succeeds.
  EXPECT_EQ(notifier_.Texts(),
            (std::vector<std::string>{nesting, nesting, Completed("JP-XXXXX-20031027")}));
  EXPECT_TRUE(notifier_.Failures().empty());
  EXPECT_EQ(ReadBytes(IcsrFile()), FileBytes({
                                       "<ichicsr lang=\"ja\">",
                                       "<ichicsrmessageheader>",
                                       "<messagetype>ichicsr</messagetype>",
                                       "<messageformatversion></messageformatversion>",
                                       "<messageformatrelease></messageformatrelease>",
                                       "<messagenumb></messagenumb>",
                                       "<messagesenderidentifier></messagesenderidentifier>",
                                       "<messagereceiveridentifier></messagereceiveridentifier>",
                                       "<messagedateformat></messagedateformat>",
                                       "<messagedate></messagedate>",
                                       "</ichicsrmessageheader>",
                                       "<safetyreport>",
                                       "<reporttype>1</reporttype>",
                                       "<primarysource>",
                                       "</primarysource>",
                                       "<sender>",
                                       "</sender>",
                                       "<receiver>",
                                       "</receiver>",
                                       "<patient>",
                                       "<patientsex>1</patientsex>",
                                       "</patient>",
                                       "<patient>",
                                       "<patientsex>2</patientsex>",
                                       "</patient>",
                                       "</safetyreport>",
                                       "</ichicsr>",
                                   }));
}

TEST_F(ExportLayout, WithoutHeldBackGroupTheInsertGroupReceivesNothing) {
  // All markers are cleared, then 'fist' is set on ID 1 Sub_ID 0 and 'inst' on patient, so no
  // group is marked 'scnd'.
  db().Execute("UPDATE TC_elements SET \"check\" = NULL");
  db().Execute("UPDATE TC_elements SET \"check\" = 'fist' WHERE ID = 1 AND Sub_ID = 0");
  db().Execute("UPDATE TC_elements SET \"check\" = 'inst' WHERE name = 'patient'");
  Put("ichicsrmessageheader", {{"messagetype", "ichicsr"}});
  Put("medicalhistoryepisode", {{"S_Num", 1}, {"patientepisodename", "10020772"}});
  Put("safetyreport", {{"S_Num", 1}, {"reporttype", "1"}});
  Put("patient", {{"S_Num", 1}, {"patientsex", "1"}});
  ASSERT_TRUE(Export()) << ::testing::PrintToString(notifier_.Texts());
  // The medical history is not held back: it is written right after the root's opening tag, ahead
  // of the header. The patient holds only its own leaf.
  EXPECT_EQ(ReadBytes(IcsrFile()), FileBytes({
                                       "<ichicsr lang=\"ja\">",
                                       "<medicalhistoryepisode>",
                                       "<patientepisodename>10020772</patientepisodename>",
                                       "</medicalhistoryepisode>",
                                       "<ichicsrmessageheader>",
                                       "<messagetype>ichicsr</messagetype>",
                                       "<messageformatversion></messageformatversion>",
                                       "<messageformatrelease></messageformatrelease>",
                                       "<messagenumb></messagenumb>",
                                       "<messagesenderidentifier></messagesenderidentifier>",
                                       "<messagereceiveridentifier></messagereceiveridentifier>",
                                       "<messagedateformat></messagedateformat>",
                                       "<messagedate></messagedate>",
                                       "</ichicsrmessageheader>",
                                       "<safetyreport>",
                                       "<reporttype>1</reporttype>",
                                       "<primarysource>",
                                       "</primarysource>",
                                       "<sender>",
                                       "</sender>",
                                       "<receiver>",
                                       "</receiver>",
                                       "<patient>",
                                       "<patientsex>1</patientsex>",
                                       "</patient>",
                                       "</safetyreport>",
                                       "</ichicsr>",
                                   }));
}

}  // namespace
}  // namespace corvane::sgml::test
