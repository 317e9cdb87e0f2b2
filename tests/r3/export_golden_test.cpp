/*
 * Golden and refusal tests for the R3 export. One test imports the demo case through the SGML
 * fixture, stores it and reloads it. Another builds a case by hand whose text fields are full of
 * characters XML must escape. Each is written with a fixed header and the same kept items, and the
 * bytes are compared with an expected file. A parameterised suite builds a minimal case, removes
 * or replaces one leaf, and expects WriteR3 to throw a DataError whose message lists every failed
 * check with where it stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "db/database.h"
#include "import_fixture.h"
#include "r3/case_store.h"
#include "r3/converter.h"
#include "support/golden.h"
#include "support/test_support.h"

// The bytes of an R3 export: indentation, escaping, namespace declarations of kept items and
// the order of every element and attribute stay exactly as they are.
namespace corvane::r3::test {
namespace {

using corvane::test::ExpectMatchesGolden;
using corvane::test::TestDataDir;

// Only the last header field is set, to a constant, so every run writes the same header bytes; the
// other three fields stay empty.
R3Header FixedHeader() { return R3Header{"", "", "", "20240415093000"}; }

// Kept items of several shapes, at anchors of every kind: a coded observation, an element in
// the xsi namespace, mixed content with a comment and CDATA, and one whose anchor is missing.
std::vector<KeptItem> KeptItems() {
  // Locations name a table and a 1-based row in brackets, or a table alone. The last item points
  // at a reaction row the cases do not have, so the golden file pins down how the export handles
  // an anchor that is not there.
  return {
      {"telecom", "primarysource[1]", "<telecom value=\"tel:+81 3 0000 0000\"/>"},
      {"blinded", "drug[1]",
       "<outboundRelationship2 typeCode=\"PERT\"><observation classCode=\"OBS\" "
       "moodCode=\"EVN\"><code code=\"6\" codeSystem=\"2.16.840.1.113883.3.989.2.1.1.19\"/>"
       "<value xsi:type=\"BL\" value=\"true\"/></observation></outboundRelationship2>"},
      {"text", "investigationEvent",
       "<text>line &amp; more<!-- note --><![CDATA[a<b]]> <b>bold</b>\ttail</text>"},
      {"comment", "reaction[1]",
       "<outboundRelationship2 typeCode=\"REFR\">\n  <?keep this?>\n  <observation/>\n"
       "</outboundRelationship2>"},
      {"missing", "reaction[99]", "<x/>"},
  };
}

// An empty subclass so TEST_F gets the fixture's Import helper and its session_.
class R3ExportBytes : public sgml::test::ImportFixture {};

TEST_F(R3ExportBytes, DemoCaseWithKeptItems) {
  const std::string demo = CORVANE_DEMO_DIR;
  // Import takes the two SGML files of the demo case; nothing below is meaningful unless the case
  // was stored.
  auto result = Import(demo + "/I-DEMO-0001-001.sgm", demo + "/J-DEMO-0001-001.sgm");
  ASSERT_TRUE(result.stored);
  db::Database db(session_.DataSource);
  // Loading by id and version makes the export run on the case as the database returns it, not on
  // the parsed form.
  R2Case stored = LoadCase(db, result.id, result.version);
  ExpectMatchesGolden(WriteR3(stored, KeptItems(), FixedHeader()).bytes,
                      TestDataDir() + "/r3/expected/demo-export.xml");
}

// Values with every character that XML escapes differently in text and in attributes.
TEST(R3ExportEscaping, TextAndAttributeValues) {
  // Holds an ampersand, angle brackets, both quote kinds, CR LF, a tab, non-ASCII letters and a
  // trailing space, each of which text and attribute escaping treat differently.
  const std::string awkward = "a & b < c > d \"q\" 'a'\r\n\tend é 山 ";
  R2Case r2;
  auto& head = r2.Add("ichicsrmessageheader");
  // An entity already written as text must be escaped again as literal characters, not passed
  // through as markup.
  head.Set("messagenumb", "MSG&amp;1");
  head.Set("messagesenderidentifier", "SENDER<1>");
  head.Set("messagereceiveridentifier", "RECEIVER \"2\"");
  auto& report = r2.Add("safetyreport");
  report.Set("safetyreportid", awkward);
  report.Set("companynumb", awkward);
  // Code-valued leaves get plain values; only the free-text leaves carry the awkward string.
  report.Set("reporttype", "1");
  r2.Add("summary").Set("narrativeincludeclinical", awkward);
  r2.Add("sender").Set("sendertel", awkward);
  r2.Add("patient").Set("patientinitial", awkward);
  auto& reaction = r2.Add("reaction");
  reaction.Set("primarysourcereaction", awkward);
  reaction.Set("reactionmeddrallt", "10000001");
  auto& test = r2.Add("test");
  test.Set("testname", awkward);
  test.Set("testresult", awkward);
  r2.Add("drug").Set("medicinalproduct", awkward);
  ExpectMatchesGolden(WriteR3(r2, KeptItems(), FixedHeader()).bytes,
                      TestDataDir() + "/r3/expected/escaped-export.xml");
}

// The checks before writing name every problem and where it stands.
struct Refusal {
  // Becomes the test's name suffix through the lambda at the end of the instantiation.
  const char* name;
  // The table whose first row gets the changed leaf; it must be one of the tables the test body
  // adds.
  const char* table;
  const char* leaf;
  const char* value;  // empty: the leaf is taken away
  // Kept items handed to WriteR3, so refusals can come from kept XML as well as from leaves.
  std::vector<KeptItem> kept;
  // Expected text after the fixed prefix of the error message, problems joined by "; ".
  const char* problems;
};

class R3ExportChecks : public ::testing::TestWithParam<Refusal> {};

TEST_P(R3ExportChecks, RefuseWithEveryProblem) {
  const Refusal& refusal = GetParam();
  R2Case r2;
  auto& head = r2.Add("ichicsrmessageheader");
  head.Set("messagenumb", "M1");
  head.Set("messagesenderidentifier", "S");
  head.Set("messagereceiveridentifier", "R");
  auto& report = r2.Add("safetyreport");
  report.Set("safetyreportid", "JP-1");
  report.Set("reporttype", "1");
  r2.Add("patient").Set("patientinitial", "X");
  r2.Add("reaction").Set("reactionoutcome", "1");
  // front() needs a row, which holds for reaction, patient and safetyreport because the body has
  // just added each of them.
  auto& leaves = r2.tables[refusal.table].front().leaves;
  // Removing the leaf first leaves it absent when value is empty and otherwise holding only the
  // new value.
  std::erase_if(leaves, [&](const auto& leaf) { return leaf.first == refusal.leaf; });
  // Tests the first character, so an empty value means the leaf is only removed.
  if (*refusal.value) r2.tables[refusal.table].front().Set(refusal.leaf, refusal.value);
  try {
    WriteR3(r2, refusal.kept, FixedHeader());
    // Reached only when WriteR3 returns instead of throwing.
    FAIL() << "written";
  } catch (const DataError& error) {
    // The whole message is compared, so every problem, its order and its location text must match
    // exactly.
    EXPECT_EQ(std::string(error.what()),
              std::string("the R3 message fails its checks: ") + refusal.problems);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, R3ExportChecks,
    ::testing::Values(
        Refusal{"KeptCodeOutsideItsList",
                "reaction",
                "reactionoutcome",
                "1",
                {{"outcome", "reaction[1]",
                  "<observation><value code=\"7\" codeSystem=\"2.16.840.1.113883.3.989.2.1.1.11\"/>"
                  "</observation>"}},
                "code \"7\" is not a outcome (E.i.7) code (<value> line 1)"},
        Refusal{"KeptCodeOnALaterLine",
                "patient",
                "patientinitial",
                "Y",
                {{"sex", "patient", "<x>\n<y code=\"8\" codeSystem=\"1.0.5218\"/></x>"}},
                "code \"8\" is not a sex (D.5) code (<y> line 2)"},
        Refusal{"MissingCaseId", "safetyreport", "safetyreportid", "", {},
                "message id (N.2.r.1) is missing; sender's safety report id (C.1.1) is "
                "missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::r3::test
