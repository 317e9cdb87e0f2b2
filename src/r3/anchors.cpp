/*
 * Resolves a kept item's location, a slash-separated path such as "drug[1]/activesubstance[1]", to
 * an element of a written investigationEvent. Plain parts name fixed elements through Named,
 * bracketed parts pick the n-th element of a repeated group through Nth, and each step starts from
 * the node the last one reached. Any step that finds nothing makes the whole answer null.
 */
#include "r3/anchors.h"

#include <vector>

#include "r3/leaf_io.h"
#include "r3/mapping.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3 {

namespace {

OutNode* Role(OutNode* event) {
  return XmlPath::Cached("component/adverseEventAssessment/subject1/primaryRole").Find(event);
}

OutNode* Named(OutNode* event, const std::string& name) {
  if (name == "investigationEvent") return event;
  if (name == "adverseEventAssessment") {
    return XmlPath::Cached("component/adverseEventAssessment").Find(event);
  }
  if (name == "patient") return Role(event);
  if (name == "player1") return Kid(Role(event), "player1");
  if (name == "sender")
    return XmlPath::Cached("subjectOf1/controlActEvent/author/assignedEntity").Find(event);
  if (name == "parent") return XmlPath::Cached("player1/role[@classCode=PRS]").Find(Role(event));
  return nullptr;
}

// The n-th element of a repeated group below `parent`.
OutNode* Nth(OutNode* parent, const std::string& table, size_t n) {
  // Every group map is searched for the table name; the first matching group with at least n
  // elements wins. n counts from 1, so "reaction[0]" gives null.
  std::vector<const GroupMap*> groups{&ReactionGroup(), &DrugGroup(), &TestGroup(),
                                      &RelatednessGroup()};
  for (auto set : {PatientGroups(), ParentGroups(), ReportGroups(), DrugGroups()}) {
    for (const GroupMap& group : set) groups.push_back(&group);
  }
  for (const GroupMap* group : groups) {
    if (table != group->table) continue;
    std::vector<OutNode*> nodes = GroupNodes(parent, *group);
    if (n >= 1 && n <= nodes.size()) return nodes[n - 1];
  }
  return nullptr;
}

}  // namespace

OutNode* AnchorOf(OutNode* event, const std::string& location) {
  OutNode* here = nullptr;
  size_t start = 0;
  while (start < location.size()) {
    size_t end = location.find('/', start);
    std::string part = location.substr(start, end == std::string::npos ? end : end - start);
    size_t open = part.find('[');
    if (open == std::string::npos) {
      // player1 after an earlier part is taken below the node reached, not below the patient role.
      if (here && part == "player1") {
        here = Kid(here, "player1");
      } else {
        here = Named(event, part);
      }
    } else {
      std::string table = part.substr(0, open);
      // std::stoul reads the digits after '[' and stops at ']'; a bracket with no number throws.
      size_t n = std::stoul(part.substr(open + 1));
      OutNode* parent = here;
      if (!parent) {
        // With no node reached yet, these three tables sit directly under the event; every other
        // table is looked for under the patient role.
        bool in_report = table == "primarysource" || table == "reportduplicate" ||
                         table == "linkedreport";
        parent = in_report ? event : Role(event);
      }
      here = parent ? Nth(parent, table, n) : nullptr;
    }
    if (!here) return nullptr;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return here;
}

}  // namespace corvane::r3
