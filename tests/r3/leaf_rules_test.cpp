/*
 * Round trips single R2 leaves through WriteR3 and ReadR3Batch. Each parameter adds leaves to the
 * smallest case the export takes, writes it with no kept items, and expects the export's list of
 * leaves it cannot carry to match exactly. It then reads the bytes back and compares both cases
 * through DumpCarried, ignoring the named leaves. Two more tests cover drug rows whose stored
 * numbers have a gap, and literature that only a second primary source holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "r3/converter.h"
#include "r3_support.h"

namespace corvane::r3::test {
namespace {

using Leaves = std::vector<std::pair<std::string, std::string>>;

// One stored value that the R2 -> R3 -> R2 trip must bring back, or else name as not carried.
struct LeafCase {
  // Used as the test name and, through PrintTo, as the printed parameter.
  const char* name;
  const char* table;
  // Leaves as leaf/value pairs, set on the table's first row or used as a new row.
  Leaves leaves;
  // Entries have the form "table/leaf".
  std::vector<std::string> not_carried;  // what the export lists, in that order
};

// Without this overload gtest would print the struct as raw bytes in failure messages.
void PrintTo(const LeafCase& c, std::ostream* os) { *os << c.name; }

// The smallest case the export takes: what R3 requires, with values it carries as they are.
R2Case SmallCase() {
  // Header and safety report leaves that the export requires; tests that name these tables
  // overwrite single leaves in them.
  R2Case r2;
  r2.Add("ichicsrmessageheader").leaves = {
      {"messagetype", "ichicsr"},       {"messageformatversion", "2.1"},
      {"messageformatrelease", "1.0"},  {"messagenumb", "B-1"},
      {"messagesenderidentifier", "S"}, {"messagereceiveridentifier", "PMDA"},
      {"messagedateformat", "204"},     {"messagedate", "20240415093000"}};
  r2.Add("safetyreport").leaves = {{"safetyreportid", "JP-1"},
                                   {"transmissiondateformat", "102"},
                                   {"transmissiondate", "20240415"},
                                   {"reporttype", "1"}};
  return r2;
}

class LeafRule : public ::testing::TestWithParam<LeafCase> {};

TEST_P(LeafRule, ComesBackOrIsNamed) {
  const LeafCase& c = GetParam();
  R2Case r2 = SmallCase();
  // count guards the lookup so operator[] does not create an empty table. Existing tables get the
  // leaves set on their first row; other tables get a new row holding exactly these leaves.
  if (r2.tables.count(c.table) && !r2.tables[c.table].empty()) {
    for (const auto& [leaf, value] : c.leaves) r2.tables[c.table].front().Set(leaf, value);
  } else {
    r2.Add(c.table).leaves = c.leaves;
  }
  ::corvane::r3::R3Message written = WriteR3(r2, {}, R3Header{"", "", "", "20240415093000"});
  // Order matters: DateThatIsNoTimestamp expects the format before the date.
  EXPECT_EQ(written.not_carried, c.not_carried);
  // The written message holds one case; front() takes it.
  R3Case back = ReadR3Batch(written.bytes, "written").front();
  // The same not_carried list is applied to both sides, so a named leaf may change or vanish on
  // the way while every other leaf must come back unchanged.
  EXPECT_EQ(DumpCarried(back.r2, written.not_carried), DumpCarried(r2, written.not_carried));
}

// With the same six digits "201101", format 610 comes back and format 102 is named.
// DateWithoutItsFormat names a format leaf that the input never had. DateThatIsNoTimestamp names
// both leaves. A unit of "{mg}" is named while "mg" and "003" return.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeafRule,
    ::testing::Values(
        LeafCase{"HistoryContinuingUnknown",
                 "medicalhistoryepisode",
                 {{"patientepisodename", "asthma"}, {"patientmedicalcontinue", "3"}},
                 {}},
        LeafCase{"ParentHistoryContinuingUnknown",
                 "parentmedicalhistoryepisode",
                 {{"parentmedicalepisodename", "asthma"}, {"parentmedicalcontinue", "3"}},
                 {}},
        LeafCase{"AutopsyUnknown",
                 "patientdeath",
                 {{"patientdeathdateformat", "102"},
                  {"patientdeathdate", "20240101"},
                  {"patientautopsyyesno", "3"}},
                 {}},
        LeafCase{"DiagnosisTextWithItsVersion",
                 "summary",
                 {{"senderdiagnosis", "Treatment for\r\nallergies"},
                  {"senderdiagnosismeddraversion", "WHO-ART"}},
                 {}},
        LeafCase{"DiagnosisCodeWithItsVersion",
                 "summary",
                 {{"senderdiagnosis", "10022437"}, {"senderdiagnosismeddraversion", "20.1"}},
                 {}},
        LeafCase{"DiagnosisVersionWithoutDiagnosis",
                 "summary",
                 {{"narrativeincludeclinical", "story"}, {"senderdiagnosismeddraversion", "20.1"}},
                 {"summary/senderdiagnosismeddraversion"}},
        LeafCase{"DateFormatOfItsDigits",
                 "reaction",
                 {{"primarysourcereaction", "rash"},
                  {"reactionstartdateformat", "610"},
                  {"reactionstartdate", "201101"}},
                 {}},
        LeafCase{"DateFormatNotOfItsDigits",
                 "reaction",
                 {{"primarysourcereaction", "rash"},
                  {"reactionstartdateformat", "102"},
                  {"reactionstartdate", "201101"}},
                 {"reaction/reactionstartdateformat"}},
        LeafCase{"DateFormatNotACode",
                 "test",
                 {{"testname", "Mg"}, {"testdateformat", "String"}, {"testdate", "20130201"}},
                 {"test/testdateformat"}},
        LeafCase{"DateWithoutItsFormat",
                 "drug",
                 {{"medicinalproduct", "X"}, {"drugenddate", "20130211"}},
                 {"drug/drugenddateformat"}},
        LeafCase{"DateThatIsNoTimestamp",
                 "drug",
                 {{"medicinalproduct", "X"},
                  {"drugenddateformat", "102"},
                  {"drugenddate", "2013-02-11"}},
                 {"drug/drugenddateformat", "drug/drugenddate"}},
        LeafCase{"MessageFormatReleaseOtherThanR3Reads",
                 "ichicsrmessageheader",
                 {{"messageformatrelease", "2.0"}},
                 {"ichicsrmessageheader/messageformatrelease"}},
        LeafCase{"MessageFormatVersionOtherThanR3Reads",
                 "ichicsrmessageheader",
                 {{"messageformatversion", "2"}},
                 {"ichicsrmessageheader/messageformatversion"}},
        LeafCase{"UnitCodeOfTheTable",
                 "drug",
                 {{"medicinalproduct", "X"},
                  {"drugcumulativedosagenumb", "15"},
                  {"drugcumulativedosageunit", "003"}},
                 {}},
        LeafCase{"UnitThatIsATableUcum",
                 "drug",
                 {{"medicinalproduct", "X"},
                  {"drugcumulativedosagenumb", "15"},
                  {"drugcumulativedosageunit", "mg"}},
                 {}},
        LeafCase{"UnitOutsideTheTable",
                 "drug",
                 {{"medicinalproduct", "X"},
                  {"drugintervaldosageunitnumb", "1"},
                  {"drugintervaldosagedefinition", "811"}},
                 {}},
        LeafCase{"UnitThatCannotComeBack",
                 "drug",
                 {{"medicinalproduct", "X"},
                  {"drugcumulativedosagenumb", "15"},
                  {"drugcumulativedosageunit", "{mg}"}},
                 {"drug/drugcumulativedosageunit"}},
        LeafCase{"RouteCode",
                 "drug",
                 {{"medicinalproduct", "X"}, {"drugadministrationroute", "048"}},
                 {}},
        LeafCase{"RouteAsText",
                 "drug",
                 {{"medicinalproduct", "X"}, {"drugadministrationroute", "endosinusial"}},
                 {}},
        LeafCase{"ParentRouteAsText",
                 "drug",
                 {{"medicinalproduct", "X"}, {"drugparadministration", "oral"}},
                 {}},
        LeafCase{"QualificationOutsideItsList",
                 "primarysource",
                 {{"reportergivename", "A"}, {"qualification", "12"}},
                 {"primarysource/qualification"}},
        LeafCase{"DrugRoleOutsideItsList",
                 "drug",
                 {{"medicinalproduct", "X"}, {"drugcharacterization", "7"}},
                 {"drug/drugcharacterization"}},
        LeafCase{"YesNoOutsideItsList",
                 "safetyreport",
                 {{"fulfillexpeditecriteria", "3"}},
                 {"safetyreport/fulfillexpeditecriteria"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty drug element stores no row, so the stored drug numbers can have a gap; the rows inside
// a drug still belong to it after the trip, numbered by position as R3 numbers them.
TEST(DrugNumbers, RowsInsideADrugFollowItAcrossAGap) {
  // Add takes table, parent and own number: drugs 1 and 3 leave a gap at 2, and the substance
  // belongs to drug 3.
  R2Case r2 = SmallCase();
  r2.Add("drug", 1, 1).Set("medicinalproduct", "first");
  r2.Add("drug", 1, 3).Set("medicinalproduct", "third");
  r2.Add("activesubstance", 3, 1).Set("activesubstancename", "of the third");
  ::corvane::r3::R3Message written = WriteR3(r2, {}, R3Header{"", "", "", "20240415093000"});
  // The streamed front() is evaluated only when the expectation fails, that is when the list is
  // not empty.
  EXPECT_TRUE(written.not_carried.empty()) << written.not_carried.front();
  R3Case back = ReadR3Batch(written.bytes, "written").front();
  // Renumbered turns drug 3 into drug 2, as the read-back numbers drugs by position.
  EXPECT_EQ(Dump(back.r2), Dump(Renumbered(r2)));
  ASSERT_EQ(back.r2.Rows("activesubstance").size(), 1u);
  // The substance follows its drug from stored number 3 to position 2.
  EXPECT_EQ(back.r2.Rows("activesubstance").front().parent, 2);
}

// R3 holds literature once per case and gives the n-th reference to the n-th source.
TEST(Literature, OfASecondSourceAloneIsWrittenAndNamed) {
  // The first source has no literature and the second has some.
  R2Case r2 = SmallCase();
  r2.Add("primarysource", 1, 1).Set("reportergivename", "A");
  R2Row& second = r2.Add("primarysource", 1, 2);
  second.Set("reportergivename", "B");
  second.Set("literaturereference", "J Med 2011");
  ::corvane::r3::R3Message written = WriteR3(r2, {}, R3Header{"", "", "", "20240415093000"});
  // The leaf is named because it may not come back on the second source.
  EXPECT_EQ(written.not_carried, std::vector<std::string>{"primarysource/literaturereference"});
  // The reference text is still written into the message.
  EXPECT_NE(written.bytes.find("J Med 2011"), std::string::npos);
}

}  // namespace
}  // namespace corvane::r3::test
