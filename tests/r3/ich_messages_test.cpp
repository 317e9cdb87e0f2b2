/*
 * Reads ICH R3 sample messages from the real-data directory and checks that single commented
 * values land in a given R2 table, row and leaf after ReadR3Batch. Each sample must yield exactly
 * one case. Another test checks that items with no R2 column come back as kept items with their
 * location, and that adverseEventAssessment is never among them. Both tests return early, with no
 * expectations, when RequireRealData reports no real data.
 */
#include <gtest/gtest.h>

#include <string>

#include "r3_support.h"
#include "support/require.h"

namespace corvane::r3::test {
namespace {

// A value of the ICH R3 test messages, with the item number its comment gives.
struct KeyValue {
  // A sample file name; the test name takes the two characters before ".xml".
  const char* file;
  const char* table;
  int row;  // 0-based among the table's rows
  const char* leaf;
  const char* value;
};

class IchMessage : public ::testing::TestWithParam<KeyValue> {};

TEST_P(IchMessage, StoresTheCommentedItem) {
  const KeyValue& key = GetParam();
  // Read before the data check, because R3Message itself returns an empty string when there is no
  // real-data directory.
  std::string bytes = R3Message(key.file);
  if (corvane::test::RequireRealData().empty()) return;
  auto cases = ReadR3Batch(bytes, key.file);
  // Every sample message used here holds a single case.
  ASSERT_EQ(cases.size(), 1u);
  const auto& rows = cases[0].r2.Rows(key.table);
  // Guards the index before it is used; on failure the whole case is dumped to show which rows
  // were stored.
  ASSERT_LT(static_cast<size_t>(key.row), rows.size()) << Dump(cases[0].r2);
  EXPECT_EQ(rows[key.row].Get(key.leaf), key.value);
}

// For "ich-bfc_utr3-01.xml" the six last characters are "01.xml", so the name starts "m01"; with
// leaf and row it reads "m01_safetyreportid_0". File, leaf and row together must be unique, since
// gtest rejects duplicate test names.
std::string Name(const ::testing::TestParamInfo<KeyValue>& info) {
  std::string file = info.param.file;
  return "m" + file.substr(file.size() - 6, 2) + "_" + info.param.leaf + "_" +
         std::to_string(info.param.row);
}

// Values are grouped by message file; each comment lists the items the group covers, e.g. an age
// unit of 'a' in UCUM stored as 801.
INSTANTIATE_TEST_SUITE_P(
    KeyValues, IchMessage,
    ::testing::Values(
        // A.1.0.1 / C.1.1, A.1.10.1 with first sender 1, A.1.6/A.1.7, A.1.4
        KeyValue{"ich-bfc_utr3-01.xml", "safetyreport", 0, "safetyreportid", "case identifier"},
        KeyValue{"ich-bfc_utr3-01.xml", "safetyreport", 0, "authoritynumb", "ww case identifier"},
        KeyValue{"ich-bfc_utr3-01.xml", "safetyreport", 0, "receivedate", "20110102"},
        KeyValue{"ich-bfc_utr3-01.xml", "safetyreport", 0, "receiptdateformat", "102"},
        KeyValue{"ich-bfc_utr3-01.xml", "safetyreport", 0, "reporttype", "1"},
        KeyValue{"ich-bfc_utr3-01.xml", "safetyreport", 0, "fulfillexpeditecriteria", "1"},
        KeyValue{"ich-bfc_utr3-01.xml", "safetyreport", 0, "additionaldocument", "2"},
        KeyValue{"ich-bfc_utr3-01.xml", "reportduplicate", 0, "duplicatesource", "source"},
        KeyValue{"ich-bfc_utr3-01.xml", "reaction", 0, "reactionstartdateformat", "602"},
        KeyValue{"ich-bfc_utr3-01.xml", "drug", 0, "actiondrug", "1"},
        KeyValue{"ich-bfc_utr3-01.xml", "activesubstance", 0, "activesubstancename",
                 "substance name"},
        KeyValue{"ich-bfc_utr3-01.xml", "ichicsrmessageheader", 0, "messagedateformat", "204"},
        // B.1.2.2 age in UCUM 'a' -> 801, B.1.5 sex, units, sender telecom, nullification
        KeyValue{"ich-bfc_utr3-02.xml", "patient", 0, "patientonsetageunit", "801"},
        KeyValue{"ich-bfc_utr3-02.xml", "patient", 0, "gestationperiodunit", "804"},
        KeyValue{"ich-bfc_utr3-02.xml", "safetyreport", 0, "companynumb", "ww case identifier"},
        KeyValue{"ich-bfc_utr3-02.xml", "safetyreport", 0, "casenullification", "1"},
        KeyValue{"ich-bfc_utr3-02.xml", "safetyreport", 0, "receivedateformat", "204"},
        KeyValue{"ich-bfc_utr3-02.xml", "sender", 0, "senderemailaddress", "email@city.us"},
        KeyValue{"ich-bfc_utr3-02.xml", "primarysource", 0, "reporterorganization",
                 "organisation name"},
        KeyValue{"ich-bfc_utr3-02.xml", "reaction", 1, "reactiondurationunit", "805"},
        KeyValue{"ich-bfc_utr3-02.xml", "drugrecurrence", 1, "drugrecuraction", "87654321"},
        KeyValue{"ich-bfc_utr3-02.xml", "test", 0, "testunit", "mg/dl"},
        KeyValue{"ich-bfc_utr3-02.xml", "summary", 0, "sendercomment", "sender comments"},
        // per-reaction seriousness folded to the case, units of dose, routes, parent
        KeyValue{"ich-bfc_utr3-03.xml", "safetyreport", 0, "serious", "1"},
        KeyValue{"ich-bfc_utr3-03.xml", "safetyreport", 0, "receivedateformat", "202"},
        KeyValue{"ich-bfc_utr3-03.xml", "drug", 0, "drugstructuredosageunit", "003"},
        KeyValue{"ich-bfc_utr3-03.xml", "drug", 0, "drugadministrationroute", "022"},
        KeyValue{"ich-bfc_utr3-03.xml", "drug", 1, "actiondrug", "4"},
        KeyValue{"ich-bfc_utr3-03.xml", "activesubstance", 2, "activesubstancename",
                 "substance name #2b"},
        KeyValue{"ich-bfc_utr3-03.xml", "parent", 0, "parentlastmenstrualdateformat", "610"},
        KeyValue{"ich-bfc_utr3-03.xml", "patientautopsy", 1, "patientdetermineautopsy",
                 "autopsy cause #2"},
        KeyValue{"ich-bfc_utr3-03.xml", "medicalhistoryepisode", 0, "patientepisodename",
                 "Episode"},
        KeyValue{"ich-bfc_utr3-03.xml", "test", 0, "lowtestrange", "15"}),
    Name);

// R3 items with no R2 column are kept with where they stood, not dropped.
TEST(IchMessageKept, KeepsReporterTelephoneAndCodedDrugInformation) {
  std::string bytes = R3Message("ich-bfc_utr3-02.xml");
  if (corvane::test::RequireRealData().empty()) return;
  // The second argument only names the source; front() is the single case of this message.
  auto kept = ReadR3Batch(bytes, "02").front().kept;
  // An item counts only when both its name and its location match exactly.
  auto has = [&](const std::string& item, const std::string& location) {
    for (const auto& k : kept) {
      if (k.item == item && k.location == location) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("telecom", "primarysource[1]"));
  EXPECT_TRUE(has("codedDrugInformation", "drug[1]"));
  EXPECT_TRUE(has("blinded", "drug[2]"));
  // Streams the location so a failure shows where that item stood.
  for (const auto& k : kept) EXPECT_NE(k.item, "adverseEventAssessment") << k.location;
}

}  // namespace
}  // namespace corvane::r3::test
