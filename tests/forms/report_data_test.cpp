/*
 * Tests GatherReportData, which reads one case (kId, version "1") from the database and returns a
 * ReportData of text items, shaped by an integer mode and an optional item scope. Each test
 * inserts only the rows it needs into a fresh CaseDatabase and compares items. Mode 0 mostly keeps
 * stored codes, such as "1" or "US", while modes 1 and 2 replace them with Japanese wording, and
 * mode 2 changes some items further. A missing value gives "", a missing format or unit gives an
 * "… Error" text naming the column, and stored angle brackets come back escaped.
 */
#include "report/forms/report_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "forms/forms_test_support.h"

namespace corvane::report {
namespace {

using test::CaseDatabase;
using Cells = std::vector<std::pair<std::string, db::Param>>;

// The tests expect rows inserted without an id to belong to this case.
constexpr const char* kId = CaseDatabase::kId;

// A cell for a value that may be missing: a missing value is stored as Null.
db::Param Maybe(const std::optional<std::string>& value) {
  if (value) return *value;
  return nullptr;
}

ReportData Gather(CaseDatabase& cases, int mode) {
  // Passes no scope, so the default item scope applies; one test passes
  // ItemScope::kWithoutCaseSections explicitly.
  return GatherReportData(cases.db(), kId, "1", mode);
}

TEST(ReportDataTest, CaseWithoutMhlwItemsLeavesThemEmptyAndLooksUpExpediteCriteriaPlainly) {
  CaseDatabase cases;
  // With no MHLW rows, mode 2 gives plain "はい" for criterion "1"; the next test shows the same
  // code with MHLW rows gives "はい（15日報告）".
  cases.Insert("safetyreport", {{"safetyreportid", kId}, {"fulfillexpeditecriteria", "1"}});
  const auto data = Gather(cases, 2);
  EXPECT_EQ(data.CaseNumber, "");
  EXPECT_EQ(data.CaseNumberClass, "");
  EXPECT_EQ(data.ReportTimes, "");
  EXPECT_EQ(data.NewDrugClass, "");
  EXPECT_EQ(data.CompleteClass, "");
  EXPECT_EQ(data.CaseKindName, "");
  EXPECT_EQ(data.ExpediteCriteria, "はい");
  EXPECT_EQ(data.SafetyReportId, kId);
  // Query 2 returned its row, so the missing nullification reason is a blank cell.
  EXPECT_EQ(data.NullificationReason, "&nbsp;");
  // No summary row: the summary items stay empty rather than blank cells.
  EXPECT_EQ(data.Narrative, "");
}

TEST(ReportDataTest, CaseNumberAndExpediteCriteriaFollowTheOutputMode) {
  struct Case {
    int mode;
    std::optional<std::string> number;
    std::string case_number;
    std::string expedite;
  } cases_by_mode[] = {
      {0, "B-1", "B<BR>B-1", "1"},
      {0, std::nullopt, "B", "1"},
      {1, "B-1", "国内副作用症例報告（市販後）<BR>B-1", "はい"},
      {2, "B-1", "国内副作用：B-1", "はい（15日報告）"},
      {2, std::nullopt, "国内副作用", "はい（15日報告）"},
  };
  for (const auto& c : cases_by_mode) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    CaseDatabase cases;
    cases.Insert("mhlwadminitemsicsr", {{"mhlwadmicsrmhlwcumreporttimes", "2"}});
    cases.Insert("mhlwadmicsrcasenum",
                 {{"mhlwadmicsrcasenumclass", "B"}, {"mhlwadmicsrcasenumb", Maybe(c.number)}});
    cases.Insert("safetyreport", {{"fulfillexpeditecriteria", "1"}});
    const auto data = Gather(cases, c.mode);
    EXPECT_EQ(data.CaseNumber, c.case_number);
    EXPECT_EQ(data.CaseNumberClass, "B");
    EXPECT_EQ(data.ReportTimes, "2");
    EXPECT_EQ(data.ExpediteCriteria, c.expedite);
    // The case kind and origin are named even in mode 0, unlike the expedite criterion.
    EXPECT_EQ(data.CaseKindName, "副作用");
    EXPECT_EQ(data.CaseOriginName, "国内");
  }
}

TEST(ReportDataTest, ReportDatesShowTheirMarkers) {
  struct Case {
    std::optional<std::string> date;
    std::optional<std::string> format;
    std::string transmission;
    std::string first_receive;
    std::string latest_receipt;
  } dates[] = {
      {"20040105", "102", "2004年01月05日", "2004年01月05日", "2004年01月05日"},
      {"20040105", std::nullopt, "transmissiondateformat Error", "receivedateformat Error",
       "receiptdateformat Error"},
      {std::nullopt, "102", "", "<receivedate>Error", "<receiptdate>Error"},
      {std::nullopt, std::nullopt, "<transmissiondate>Error", "", ""},
  };
  for (const auto& d : dates) {
    SCOPED_TRACE(d.transmission);
    CaseDatabase cases;
    cases.Insert("safetyreport", {{"transmissiondate", Maybe(d.date)},
                                  {"transmissiondateformat", Maybe(d.format)},
                                  {"receivedate", Maybe(d.date)},
                                  {"receivedateformat", Maybe(d.format)},
                                  {"receiptdate", Maybe(d.date)},
                                  {"receiptdateformat", Maybe(d.format)}});
    const auto data = Gather(cases, 2);
    EXPECT_EQ(data.TransmissionDate, d.transmission);
    EXPECT_EQ(data.FirstReceiveDate, d.first_receive);
    EXPECT_EQ(data.LatestReceiptDate, d.latest_receipt);
  }
}

TEST(ReportDataTest, SeriousnessListTakesTheCriteriaSetToOne) {
  CaseDatabase cases;
  cases.Insert("safetyreport", {{"seriousnessdeath", "1"},
                                {"seriousnesslifethreatening", "2"},
                                {"seriousnesshospitalization", "2"},
                                {"seriousnessdisabling", "2"},
                                {"seriousnesscongenitalanomali", "2"},
                                {"seriousnessother", "1"}});
  cases.Insert("sender", {{"senderorganization", "DEMO-PHARMA"}});
  const auto stored = Gather(cases, 0);
  // Mode 0 puts a full-width space before each criterion set to "1": death and other here give
  // two.
  EXPECT_EQ(stored.SeriousnessList, "　1　1");
  EXPECT_EQ(stored.SeriousnessDeath, "1");
  // The sender's company is named in every mode.
  EXPECT_EQ(stored.SenderOrganization, "デモ製薬株式会社");
  const auto printed = Gather(cases, 2);
  // Mode 2 names the same two criteria, joined by <BR> and four full-width spaces; criteria set to
  // "2" are left out of the list.
  EXPECT_EQ(printed.SeriousnessList, "死亡<BR>　　　　その他の医学的に重要な状態");
  // Single criteria map "1" to "はい" and "2" to "いいえ".
  EXPECT_EQ(printed.SeriousnessDeath, "はい");
  EXPECT_EQ(printed.SeriousnessLifeThreatening, "いいえ");
}

TEST(ReportDataTest, CountryOfOccurrenceNamesBothCountries) {
  struct Case {
    std::optional<std::string> occur;
    std::optional<std::string> source;
    int mode;
    std::string text;
    std::string name;
  } countries[] = {
      {std::nullopt, std::nullopt, 2, "", ""}, {std::nullopt, "JP", 2, "(日本)", ""},
      {"US", std::nullopt, 2, "米国", "米国"}, {"US", "JP", 2, "米国(日本)", "米国"},
      {"US", "JP", 0, "US(JP)", "US"},
  };
  for (const auto& c : countries) {
    SCOPED_TRACE(c.text);
    CaseDatabase cases;
    cases.Insert("safetyreport",
                 {{"occurcountry", Maybe(c.occur)}, {"primarysourcecountry", Maybe(c.source)}});
    const auto data = Gather(cases, c.mode);
    EXPECT_EQ(data.OccurCountryText, c.text);
    EXPECT_EQ(data.OccurCountryName, c.name);
  }
}

TEST(ReportDataTest, IdentifiersNamesAndLiterature) {
  CaseDatabase cases;
  cases.Insert("safetyreport", {{"companynumb", "CO-1"}});
  cases.Insert("primarysource", {{"literaturereference", "Ref 1"},
                                 {"studyname", "Study"},
                                 {"sponsorstudynumb", "S-9"},
                                 {"observestudytype", "1"}});
  cases.Insert("sender", {{"sendertitle", "部長"},
                          {"senderfamilyname", "山田"},
                          {"sendergivename", "太郎"},
                          {"senderstate", "東京都"},
                          {"senderstreetaddress", "1-1"}});
  cases.Insert("receiver", {{"receivertitle", "理事長"}, {"receivergivename", "一郎"}});
  const auto data = Gather(cases, 2);
  // With only a company number, the line labels it as another reporter's number and ends with two
  // <BR>.
  EXPECT_EQ(data.OtherCaseNumberLine, "　その他の報告者の症例報告番号　〔CO-1〕<BR><BR>");
  EXPECT_EQ(data.LiteratureAndStudy,
            "引用文献：Ref 1<BR><BR>試験名：Study<BR>試験番号：S-9"
            "<BR>副作用／有害事象が観察された試験の種類：臨床試験");
  // Title, one space, family name, two spaces, given name; the receiver, with no family name,
  // shows the title, two full-width spaces and one space before the given name.
  EXPECT_EQ(data.SenderName, "部長 山田  太郎");
  EXPECT_EQ(data.ReceiverName, "理事長　　 一郎");
  // State and street address are joined with no separator.
  EXPECT_EQ(data.SenderAddress, "東京都1-1");

  CaseDatabase with_authority;
  with_authority.Insert("safetyreport", {{"authoritynumb", "AU-1"}, {"companynumb", "CO-1"}});
  with_authority.Insert("primarysource", {{"studyname", "Study"}});
  const auto other = Gather(with_authority, 2);
  // An authority number takes the line even when a company number is also stored.
  EXPECT_EQ(other.OtherCaseNumberLine, "　規制当局の症例報告番号　〔AU-1〕<BR><BR>");
  EXPECT_EQ(other.LiteratureAndStudy, "試験名：Study");
  // Names are given only with their leading part.
  EXPECT_EQ(other.SenderName, "");
  EXPECT_EQ(other.ReceiverName, "");
}

TEST(ReportDataTest, PatientAgeCarriesTheGestationPeriod) {
  struct Case {
    std::optional<std::string> age, age_unit, age_group, gestation, gestation_unit;
    std::string patient_age;
    std::string gestation_period;
  } ages[] = {
      {"72", "801", std::nullopt, std::nullopt, std::nullopt, "72歳", ""},
      {"72", std::nullopt, "6", std::nullopt, std::nullopt, "patientonsetageunit Error", ""},
      {std::nullopt, std::nullopt, "6", std::nullopt, std::nullopt, "高齢者", ""},
      {"30", "801", std::nullopt, "12", "803", "30歳(12週)", "12週"},
      {"30", "801", std::nullopt, "12", std::nullopt, "30歳(gestationperiodunit Error)",
       "gestationperiodunit Error"},
      {std::nullopt, std::nullopt, std::nullopt, "12", "803", "(12週)", "12週"},
  };
  for (const auto& a : ages) {
    SCOPED_TRACE(a.patient_age);
    CaseDatabase cases;
    cases.Insert("patient", {{"patientonsetage", Maybe(a.age)},
                             {"patientonsetageunit", Maybe(a.age_unit)},
                             {"patientagegroup", Maybe(a.age_group)},
                             {"gestationperiod", Maybe(a.gestation)},
                             {"gestationperiodunit", Maybe(a.gestation_unit)}});
    const auto data = Gather(cases, 2);
    EXPECT_EQ(data.PatientAge, a.patient_age);
    EXPECT_EQ(data.GestationPeriod, a.gestation_period);
  }
}

TEST(ReportDataTest, PatientItemsAndDeath) {
  CaseDatabase cases;
  cases.Insert("patient", {{"patientweight", "58"}, {"patientheight", "162"}, {"patientsex", "2"}});
  cases.Insert("patientdeath", {{"patientdeathdate", "20031215"}, {"patientautopsyyesno", "1"}});
  cases.Insert("patientdeathcause", {{"S_Num", int64_t{1}}, {"patientdeathreport", "心不全"}});
  cases.Insert("patientdeathcause", {{"S_Num", int64_t{2}}, {"patientdeathreport", "肺炎"}});
  const auto data = Gather(cases, 2);
  // Weight and height get kg and cm, and sex "2" is named.
  EXPECT_EQ(data.PatientWeight, "58kg");
  EXPECT_EQ(data.PatientHeight, "162cm");
  EXPECT_EQ(data.PatientSex, "女");
  // A death date with no format gives the column's error text.
  EXPECT_EQ(data.PatientDeathDate, "patientdeathdateformat Error");
  // Causes are joined with "、" in occurrence order.
  EXPECT_EQ(data.DeathCauses, "心不全、肺炎");

  // Without a patient row the joined lists of that step stay empty.
  CaseDatabase no_patient;
  no_patient.Insert("patientdeathcause", {{"S_Num", int64_t{1}}, {"patientdeathreport", "心不全"}});
  EXPECT_EQ(Gather(no_patient, 2).DeathCauses, "");
}

TEST(ReportDataTest, LaterParentRowsReplaceOnlyTheValuesTheyHold) {
  CaseDatabase cases;
  cases.Insert("parent", {{"parentweight", "60"}, {"parentheight", "160"}, {"parentsex", "2"}});
  cases.Insert("parent", {{"parentheight", "161"}, {"parentage", "31"}});
  const auto data = Gather(cases, 2);
  // Weight and sex come from the first row, and the second row's height 161 replaces 160.
  EXPECT_EQ(data.ParentWeight, "60kg");
  EXPECT_EQ(data.ParentHeight, "161cm");
  EXPECT_EQ(data.ParentSex, "女");
  // The age comes from the second row, which has no unit, so it gives the error text.
  EXPECT_EQ(data.ParentAge, "parentageunit Error");
}

TEST(ReportDataTest, FirstDrugItems) {
  CaseDatabase cases;
  cases.Insert("drug", {{"S_Num", int64_t{2}}, {"medicinalproduct", "Second"}});
  cases.Insert("drug", {{"S_Num", int64_t{1}},
                        {"medicinalproduct", "First"},
                        {"drugauthorizationnumb", "N-1"},
                        {"drugauthorizationcountry", "JP"},
                        {"reactiongestationperiod", "8"}});
  cases.Insert("activesubstance",
               {{"S_Num", int64_t{1}}, {"SS_Num", int64_t{1}}, {"activesubstancename", "A"}});
  cases.Insert("activesubstance", {{"S_Num", int64_t{1}}, {"SS_Num", int64_t{2}}});
  const auto printed = Gather(cases, 2);
  // The first drug is occurrence 1 although it was stored after occurrence 2.
  EXPECT_EQ(printed.MedicinalProduct, "First");
  // Approval number, a full-width space, then the country in parentheses: named in mode 2, as a
  // code in mode 0.
  EXPECT_EQ(printed.ApprovalNumber, "N-1　(日本)");
  // Occurrence 1's substances follow their SS_Num, and one stored without a name is shown in blue
  // as unknown.
  EXPECT_EQ(printed.ActiveSubstance, "A、<FONT COLOR=BLUE>不明</FONT>");
  EXPECT_EQ(printed.ReactionGestationPeriod, "reactiongestationperiodunit Error");
  EXPECT_EQ(Gather(cases, 0).ApprovalNumber, "N-1　(JP)");

  // Active substances without a first drug row are not shown.
  CaseDatabase no_drug;
  no_drug.Insert("activesubstance", {{"S_Num", int64_t{1}}, {"activesubstancename", "A"}});
  EXPECT_EQ(Gather(no_drug, 2).ActiveSubstance, "");
}

TEST(ReportDataTest, ThreeStudyRowsCloseTheGridOnTheLastRow) {
  CaseDatabase cases;
  cases.Insert("mhlwadminitemsicsr", {{"mhlwadmicsrnewdrugclass", "3"}});
  cases.Insert("drug", {{"S_Num", int64_t{1}}, {"medicinalproduct", "Drug"}});
  // Stored out of order: the rows come by their number.
  struct Study {
    int64_t number;
    std::optional<std::string> indication, patients;
  } studies[] = {{3, "Disease 3", std::nullopt}, {2, std::nullopt, "1"}, {1, "Disease 1", "1"}};
  for (const auto& s : studies) {
    cases.Insert("mhlwabstractofstudy", {{"S_Num", s.number},
                                         {"mhlwindicationforstudy", Maybe(s.indication)},
                                         {"mhlwphaseofstudies", "5"},
                                         {"mhlwnumbofptundertreatment", Maybe(s.patients)}});
  }
  const auto rows = Gather(cases, 2).StudyRows;
  // New drug class "3" names the drug in the heading. The first cell spans 5 rows here, two
  // heading rows plus the three studies, and the outline cell spans 4.
  const std::string heading =
      "<TR ALIGN=CENTER HEIGHT=30><TD VALIGN=CENTER ROWSPAN=5><FONT SIZE=-1>国<BR>内<BR>治<BR>"
      "験<BR>薬</FONT></TD><TD ALIGN=LEFT><FONT SIZE=-1>未承認/既承認</FONT></TD><TD COLSPAN=4 "
      "ALIGN=LEFT><FONT SIZE=-1>新医薬品の区分　未承認医薬品（医薬品販売名：Drug）</FONT></TD>"
      "</TR>\r\n<TR ALIGN=CENTER><TD ROWSPAN=4 ALIGN=LEFT><FONT SIZE=-1>治験の概要</FONT></TD>"
      "<TD class=x81 COLSPAN=2><FONT SIZE=-1>対象疾患</FONT></TD><TD class=x82><FONT SIZE=-1>"
      "開発相</FONT></TD><TD class=x83><FONT SIZE=-1>投薬中の症例の<BR>有無</FONT></TD></TR>";
  const std::string row1 =
      "<TR ALIGN=CENTER HEIGHT=30><TD COLSPAN=2 class=x87><FONT SIZE=-1>Disease 1</FONT></TD>"
      "<TD class=x88><FONT SIZE=-1>第Ⅲ相</FONT></TD><TD class=x89><FONT SIZE=-1>あり</FONT>"
      "</TD></TR>";
  const std::string row2 =
      "<TR ALIGN=CENTER HEIGHT=30><TD COLSPAN=2 class=x87><FONT SIZE=-1>&nbsp;</FONT></TD>"
      "<TD class=x88><FONT SIZE=-1>第Ⅲ相</FONT></TD><TD class=x89><FONT SIZE=-1>あり</FONT>"
      "</TD></TR>";
  const std::string row3 =
      "<TR ALIGN=CENTER HEIGHT=30><TD COLSPAN=2 class=x84><FONT SIZE=-1>Disease 3</FONT></TD>"
      "<TD class=x85><FONT SIZE=-1>第Ⅲ相</FONT></TD><TD class=x86><FONT SIZE=-1>&nbsp;</FONT>"
      "</TD></TR>";
  EXPECT_EQ(rows, heading + row1 + row2 + row3);

  CaseDatabase no_study;
  // With no study rows the whole item is empty, heading included.
  EXPECT_EQ(Gather(no_study, 2).StudyRows, "");
}

TEST(ReportDataTest, ReactionListsFollowTheOutcomeOrder) {
  CaseDatabase cases;
  struct Reaction {
    int64_t number;
    std::optional<std::string> pt, llt, reported, outcome;
  } reactions[] = {
      {1, "A", "a", "ra", "1"},          {2, "B", "b", "rb", "5"},
      {3, "C", std::nullopt, "rc", "3"}, {4, "N", std::nullopt, std::nullopt, std::nullopt},
      {5, "D", "d", std::nullopt, "2"},
  };
  for (const auto& r : reactions) {
    cases.Insert("reaction", {{"S_Num", r.number},
                              {"reactionmeddrapt", Maybe(r.pt)},
                              {"reactionmeddrallt", Maybe(r.llt)},
                              {"primarysourcereaction", Maybe(r.reported)},
                              {"reactionoutcome", Maybe(r.outcome)}});
  }
  // No outcome first, then died (5), not recovered (3), recovering (2), recovered (1).
  const auto stored = Gather(cases, 0);
  // Each entry is PT(LLT), or the PT alone when no LLT is stored; the row with no outcome comes
  // first.
  EXPECT_EQ(stored.ReactionPtLltList, "N、B(b)、C、D(d)、A(a)");
  // ReactionNameList puts the reported term after the PT in full-width parentheses.
  EXPECT_EQ(stored.ReactionNameList, "N、B（rb）、C（rc）、D、A（ra）");
  // Only rows with a reported term appear, still in outcome order.
  EXPECT_EQ(stored.PrimarySourceReactions, "rb、rc、ra");
  // The row with no outcome adds nothing to the outcome list.
  EXPECT_EQ(stored.ReactionOutcomes, "5、3、2、1");
  EXPECT_EQ(Gather(cases, 2).ReactionOutcomes, "死亡、未回復、軽快、回復");
}

TEST(ReportDataTest, ReportedTermWithoutPtJoinsTheNameBeforeIt) {
  CaseDatabase after_pt;
  after_pt.Insert("reaction", {{"S_Num", int64_t{1}}, {"reactionmeddrapt", "P1"}});
  after_pt.Insert("reaction", {{"S_Num", int64_t{2}}, {"primarysourcereaction", "r2"}});
  // A reported term with no PT attaches to the name before it, as "P1（r2）".
  EXPECT_EQ(Gather(after_pt, 2).ReactionNameList, "P1（r2）");

  // A reaction known only by its reported term keeps its place when a PT follows.
  CaseDatabase before_pt;
  before_pt.Insert("reaction", {{"S_Num", int64_t{1}}, {"primarysourcereaction", "r1"}});
  before_pt.Insert("reaction", {{"S_Num", int64_t{2}}, {"reactionmeddrapt", "P2"}});
  const auto data = Gather(before_pt, 2);
  EXPECT_EQ(data.ReactionNameList, "r1、P2");
  // The reported-term-only row has no PT, so the PT list skips it.
  EXPECT_EQ(data.ReactionPtLltList, "P2");
}

TEST(ReportDataTest, SummaryTextsAndMeddraVersions) {
  CaseDatabase cases;
  cases.Insert("summary", {{"narrativeincludeclinical", "a\r\nb"}, {"reportercomment", "c"}});
  cases.Insert("reaction", {{"S_Num", int64_t{1}},
                            {"reactionmeddraversionllt", "6.1"},
                            {"reactionmeddraversionpt", "7.0"}});
  const auto by_sheet = Gather(cases, 1);
  // Stored CRLF becomes <BR>.
  EXPECT_EQ(by_sheet.Narrative, "a<BR>b");
  EXPECT_EQ(by_sheet.ReporterComment, "c");
  // Empty summary texts become &nbsp;, unlike the missing summary row in the first test, which
  // left items "".
  EXPECT_EQ(by_sheet.SenderComment, "&nbsp;");
  EXPECT_EQ(by_sheet.SenderDiagnosis, "&nbsp;");
  // In mode 1 the version items differ: the first holds both versions, the second only the LLT
  // version, and the third none. Distinct versions are separated by a space in ascending order.
  EXPECT_EQ(by_sheet.MeddraVersions1, "6.1 7.0");
  EXPECT_EQ(by_sheet.MeddraVersions2, "6.1");
  EXPECT_EQ(by_sheet.MeddraVersions3, "");
  const auto printed = Gather(cases, 2);
  for (const auto* versions :
       {&printed.MeddraVersions1, &printed.MeddraVersions2, &printed.MeddraVersions3,
        &printed.MeddraVersions4, &printed.MeddraVersions5}) {
    // In mode 2 all five version items hold the same list.
    EXPECT_EQ(*versions, "6.1 7.0");
  }
}

// A report reads the reactions and drugs once for every item that shows them: equal outcomes
// keep the reactions' order, the first drug is the first stored row of occurrence 1, only
// suspect and interacting drugs are evaluated, and a version shows once however many rows and
// tables hold it.
TEST(ReportDataTest, ItemsSharingTheReactionAndDrugRowsEachTakeTheirOwn) {
  CaseDatabase cases;
  struct Reaction {
    int64_t number;
    std::string pt;
    std::optional<std::string> outcome, llt_version, pt_version;
  } reactions[] = {
      {3, "C", "1", "20.0", "20.0"},
      {1, "A", "5", "19.1", "20.0"},
      {2, "B", "1", std::nullopt, "19.1"},
      {4, "D", "5", "", std::nullopt},
  };
  for (const auto& r : reactions) {
    cases.Insert("reaction", {{"S_Num", r.number},
                              {"reactionmeddrapt", r.pt},
                              {"reactionoutcome", Maybe(r.outcome)},
                              {"reactionmeddraversionllt", Maybe(r.llt_version)},
                              {"reactionmeddraversionpt", Maybe(r.pt_version)}});
  }
  struct Drug {
    int64_t number;
    std::string name, characterization;
    std::optional<std::string> indication_version;
  } drugs[] = {
      {2, "Concomitant", "2", "21.0"},
      {1, "First", "1", "20.0"},
      {1, "Later", "3", std::nullopt},
  };
  for (const auto& d : drugs) {
    cases.Insert("drug", {{"S_Num", d.number},
                          {"medicinalproduct", d.name},
                          {"drugcharacterization", d.characterization},
                          {"drugindicationmeddraversion", Maybe(d.indication_version)}});
  }
  for (const auto& [number, name] :
       {std::pair<int64_t, const char*>{2, "C1"}, {1, "A1"}, {1, "A2"}}) {
    cases.Insert("activesubstance", {{"S_Num", number}, {"activesubstancename", name}});
  }

  const auto data = Gather(cases, 1);
  // A and D both have outcome 5 and come by number (1, then 4), before B and C with outcome 1.
  EXPECT_EQ(data.ReactionPtLltList, "A、D、B、C");
  EXPECT_EQ(data.ReactionOutcomes, "死亡、死亡、回復、回復");
  // Two rows have occurrence 1, and the one stored first is taken.
  EXPECT_EQ(data.MedicinalProduct, "First");
  EXPECT_EQ(data.ActiveSubstance, "A1、A2");
  // Characterizations "1" and "3" are evaluated and "2" is not.
  EXPECT_NE(data.DrugEvaluationRows.find("First"), std::string::npos);
  EXPECT_NE(data.DrugEvaluationRows.find("Later"), std::string::npos);
  EXPECT_EQ(data.DrugEvaluationRows.find("Concomitant"), std::string::npos);
  // In the evaluation rows the drug's substances are joined with <BR>.
  EXPECT_NE(data.DrugEvaluationRows.find("A1<BR>A2"), std::string::npos);
  // The concomitant drug's substance still appears in the drug table.
  EXPECT_NE(data.DrugTable.find("C1"), std::string::npos);
  // 20.0 shows once despite several rows, 21.0 comes from the drug indication, and the empty LLT
  // version adds nothing.
  EXPECT_EQ(data.MeddraVersions1, "19.1 20.0 21.0");
  EXPECT_EQ(data.MeddraVersions2, "19.1 20.0");
  EXPECT_EQ(Gather(cases, 2).MeddraVersions5, "19.1 20.0 21.0");

  // The families without case sections read only the first drug, to the same items.
  const auto outline = GatherReportData(cases.db(), kId, "1", 1, ItemScope::kWithoutCaseSections);
  EXPECT_EQ(outline.MedicinalProduct, "First");
  EXPECT_EQ(outline.ActiveSubstance, "A1、A2");
}

// The patient's history episodes and past drugs are read once too: their lists keep the stored
// order while the history sheet's tables follow the occurrence numbers.
TEST(ReportDataTest, HistoryListsKeepTheStoredOrderAndTheSheetTheOccurrenceOrder) {
  CaseDatabase cases;
  cases.Insert("patient", {{"patientinitial", "P"}});
  const std::pair<int64_t, std::optional<std::string>> episodes[] = {
      {2, "E2"}, {1, "E1"}, {3, std::nullopt}, {0, "E0"}};
  for (const auto& [number, name] : episodes) {
    cases.Insert("medicalhistoryepisode", {{"S_Num", number},
                                           {"patientepisodename", Maybe(name)},
                                           {"patientepisodenamemeddraversion", "9.0"}});
  }
  cases.Insert("patientpastdrugtherapy", {{"S_Num", int64_t{2}},
                                          {"patientdrugname", "D2"},
                                          {"patientdrugreaction", "R2"},
                                          {"patientdrgreactionmeddraversion", "8.0"}});
  cases.Insert("patientpastdrugtherapy",
               {{"S_Num", int64_t{1}}, {"patientdrugname", "D1"}, {"patientdrugreaction", "R1"}});
  const auto data = Gather(cases, 1);
  // Episodes keep their insertion order (2, 1, 0); episode 3 has no name and is left out.
  EXPECT_EQ(data.MedicalEpisodes, "E2、E1、E0");
  EXPECT_EQ(data.PastDrugReactions, "R2、R1");
  const auto e0 = data.MedicalHistoryRows.find("E0");
  const auto e1 = data.MedicalHistoryRows.find("E1");
  const auto e2 = data.MedicalHistoryRows.find("E2");
  // Asserting that E2 is found makes the two ordering checks also prove E0 and E1 are found, since
  // npos compares greater than any position.
  ASSERT_NE(e2, std::string::npos);
  EXPECT_LT(e0, e1);
  EXPECT_LT(e1, e2);
  EXPECT_LT(data.PastDrugRows.find("D1"), data.PastDrugRows.find("D2"));
  // 8.0 comes from the past drug reaction and 9.0 from the episodes; 9.0 shows once for all four
  // episode rows.
  EXPECT_EQ(data.MeddraVersions3, "8.0 9.0");
}

TEST(ReportDataTest, StoredAngleBracketsAreEscapedInEveryKindOfItem) {
  CaseDatabase cases;
  cases.Insert("safetyreport", {{"documentlist", "<b>list</b>"}, {"reporttype", "<9>"}});
  cases.Insert("patient",
               {{"patientinitial", "<i>"}, {"resultstestsprocedures", "CRP <0.3\r\nok"}});
  cases.Insert("reaction", {{"S_Num", int64_t{1}}, {"reactionmeddrapt", "<x>"}});
  cases.Insert("linkedreport", {{"S_Num", int64_t{1}}, {"linkreportnumb", "<r>"}});
  const auto printed = Gather(cases, 2);
  EXPECT_EQ(printed.DocumentList, "&lt;b&gt;list&lt;/b&gt;");
  EXPECT_EQ(printed.ReportType, "&lt;9&gt;");  // an unknown code comes back as stored
  EXPECT_EQ(printed.PatientInitial, "&lt;i&gt;");
  // The text is escaped before CRLF becomes <BR>, so the <BR> stays markup.
  EXPECT_EQ(printed.TestResultsText, "CRP &lt;0.3<BR>ok");
  EXPECT_EQ(printed.ReactionPtLltList, "&lt;x&gt;");
  EXPECT_EQ(printed.LinkedReports, "&lt;r&gt;");
  // Mode 0 escapes the stored code as well.
  EXPECT_EQ(Gather(cases, 0).ReportType, "&lt;9&gt;");
}

}  // namespace
}  // namespace corvane::report
