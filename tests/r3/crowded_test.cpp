// Reading below an element with many children (a case with many reactions and tests): paths
// found through the crowded-element index find what a plain walk finds, and such a case comes
// back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "r3/converter.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"
#include "r3_support.h"

namespace corvane::r3::test {
namespace {

// A role with more children than the index's threshold: reactions keyed by the ICH word or by
// number and code system (one with a wrong system), organizers, an observation without a code,
// wrappers holding two observations, and other elements in between.
std::string CrowdedRole() {
  std::string xml = "<role>\n  <player1><name>P</name></player1>\n";
  for (int i = 0; i < 90; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 6) {
      case 0:
        xml += "  <subjectOf2><observation><id extension=\"r" + n +
               "\"/><code code=\"reaction\"/><value code=\"" + n +
               "\"/></observation></subjectOf2>\n";
        break;
      case 1:
        xml += "  <subjectOf2><observation><id extension=\"r" + n +
               "\"/><code code=\"29\" codeSystem=\"2.16.840.1.113883.3.989.2.1.1.19\"/><value "
               "code=\"" +
               n + "\"/></observation></subjectOf2>\n";
        break;
      case 2:
        xml += "  <subjectOf2><observation><code code=\"29\" codeSystem=\"other\"/><value code=\"" +
               n + "\"/></observation></subjectOf2>\n";
        break;
      case 3:
        xml +=
            "  <subjectOf2><organizer><code code=\"3\" codeSystem=\"2.16.840.1.113883.3.989.2."
            "1.1.20\"/><component><observation classCode=\"OBS\"><value code=\"t" +
            n + "\"/></observation></component></organizer></subjectOf2>\n";
        break;
      case 4:
        xml += "  <subjectOf2><observation><value code=\"none" + n +
               "\"/></observation><observation><code code=\"age\"/><value code=\"a" + n +
               "\"/></observation></subjectOf2>\n";
        break;
      default:
        xml += "  <other><observation><code code=\"reaction\"/></observation></other>\n";
    }
  }
  return xml + "</role>\n";
}

std::vector<std::string> Values(const XmlPath& path, const std::vector<xmlNode*>& nodes) {
  std::vector<std::string> out;
  for (xmlNode* node : nodes) {
    out.push_back(path.ValueAt(node) + "@" + std::to_string(xmlGetLineNo(node)));
  }
  return out;
}

// Every way of finding, with the index and without it.
struct Found {
  std::string first_value;
  long first_line = -1;
  long first_step_line = -1;
  long located_line = -1;
  long located_step_line = -1;
  std::vector<std::string> all;
  bool operator==(const Found&) const = default;
};

Found FindEverything(const XmlPath& path, xmlNode* role) {
  Found found;
  xmlNode* node = path.Find(role);
  found.first_value = path.Read(role);
  found.first_line = node ? xmlGetLineNo(node) : -1;
  xmlNode* step = path.FirstStep(role);
  found.first_step_line = step ? xmlGetLineNo(step) : -1;
  const auto located = path.Locate(role);
  found.located_line = located.node ? xmlGetLineNo(located.node) : -1;
  found.located_step_line = located.first ? xmlGetLineNo(located.first) : -1;
  found.all = Values(path, path.FindAll(role));
  return found;
}

TEST(CrowdedIndex, FindsWhatAWalkFinds) {
  DocPtr doc = ParseXml(CrowdedRole(), "crowded.xml");
  xmlNode* role = xmlDocGetRootElement(doc.get());
  for (const char* text : {
           "subjectOf2/observation[reaction]/value/@code",
           "subjectOf2/observation[reaction]/id/@extension",
           "subjectOf2/observation[age]/value/@code",
           "subjectOf2/observation[bodyweight]/value/@code",
           "subjectOf2/organizer[testsAndProceduresRelevantToTheInvestigation]/component/"
           "observation[@classCode=OBS]/value/@code",
           "subjectOf2/organizer[drugInformation]/component/substanceAdministration",
           "other/observation[reaction]",
           "player1/name",
       }) {
    SCOPED_TRACE(text);
    const XmlPath& path = XmlPath::Cached(text);
    const Found walked = FindEverything(path, role);
    CrowdedIndex index;
    EXPECT_EQ(FindEverything(path, role), walked);
    EXPECT_EQ(FindEverything(path, role), walked);  // from the list made by the first search
  }
}

// A case whose role holds far more reactions and tests than the index's threshold: every row,
// and the seriousness that R3 holds per reaction, comes back in its place.
TEST(CrowdedIndex, ManyReactionsAndTestsComeBackWhole) {
  R2Case r2 = SmallCase();
  r2.Add("patient").Set("patientinitial", "K.T.");
  for (int i = 1; i <= 150; ++i) {
    R2Row& reaction = r2.Add("reaction", 1, i);
    reaction.Set("primarysourcereaction", "rash " + std::to_string(i));
    reaction.Set("reactionmeddraversionllt", "26.0");
    reaction.Set("reactionmeddrallt", std::to_string(10000000 + i));
    reaction.Set("reactionoutcome", i % 2 ? "1" : "2");
    R2Row& test = r2.Add("test", 1, i);
    test.Set("testname", "AST");
    test.Set("testresult", std::to_string(30 + i));
    test.Set("testunit", "IU/L");
  }
  r2.tables["safetyreport"].front().Set("seriousnessdeath", "2");
  r2.tables["safetyreport"].front().Set("serious", "2");
  ::corvane::r3::R3Message written = WriteR3(r2, {}, R3Header{"", "", "", "20240415093000"});
  R3Case back = ReadR3Batch(written.bytes, "written").front();
  EXPECT_EQ(Dump(back.r2), Dump(Renumbered(r2)));
}

}  // namespace
}  // namespace corvane::r3::test
