/*
 * Checks a built R3 message tree before export: required batch and message fields must be present,
 * and a code whose codeSystem is one of the known lists must be in that list. MessageProblems
 * gathers each problem as text, CheckMessage joins them into one DataError, and CodeListHolds
 * answers the same list question for a single code.
 */
#include "r3/check.h"

#include <array>
#include <set>

#include <fmt/format.h>

#include "core/error.h"
#include "r3/codes.h"
#include "r3/xml_path.h"

namespace corvane::r3 {

namespace {

struct CodeList {
  std::string_view system;
  const char* name;
  std::set<std::string, std::less<>> codes;
};

std::set<std::string, std::less<>> Routes() {
  std::set<std::string, std::less<>> out;
  // Route codes are zero-padded three-digit strings, "001" through "067".
  for (int i = 1; i <= 67; ++i) out.insert(fmt::format("{:03}", i));
  return out;
}

const std::vector<CodeList>& Lists() {
  // Built once on first call; Routes runs only then.
  static const std::vector<CodeList> kLists{
      {oid::kReportType, "type of report (C.1.3)", {"1", "2", "3", "4"}},
      {oid::kFirstSender, "first sender (C.1.8.2)", {"1", "2"}},
      {oid::kNullification, "nullification/amendment (C.1.11.1)", {"1", "2"}},
      {oid::kQualification, "qualification (C.2.r.4)", {"1", "2", "3", "4", "5"}},
      {oid::kSenderType, "sender type (C.3.1)", {"1", "2", "3", "4", "5", "6", "7"}},
      {oid::kStudyType, "study type (C.5.4)", {"1", "2", "3"}},
      {oid::kAgeGroup, "age group (D.2.3)", {"0", "1", "2", "3", "4", "5", "6"}},
      {oid::kTermHighlighted, "term highlighted (E.i.3.1)", {"1", "2", "3", "4"}},
      {oid::kOutcome, "outcome (E.i.7)", {"0", "1", "2", "3", "4", "5"}},
      {oid::kDrugRole, "drug role (G.k.1)", {"1", "2", "3", "4"}},
      {oid::kActionTaken, "action taken (G.k.8)", {"0", "1", "2", "3", "4", "9"}},
      {oid::kRecurrence, "recurrence (G.k.9.i.4)", {"1", "2", "3", "4"}},
      {oid::kSex, "sex (D.5)", {"0", "1", "2", "9"}},
      {oid::kRoute, "route of administration (G.k.4.r.10)", Routes()},
  };
  return kLists;
}

// Made elements have no line; a kept item's elements have theirs within the item.
std::string Where(const OutNode* node) {
  return fmt::format("<{}> line {}", node->name.view(), node->line);
}

void CheckCodes(const OutNode* node, std::vector<std::string>& problems) {
  static const Name kCode = InternName("code");
  static const Name kCodeSystem = InternName("codeSystem");
  for (const OutNode* kid = node->children; kid; kid = kid->next) {
    if (kid->kind != OutNode::Kind::kElement) continue;
    // An element with no attributes carries no code, so only its children are searched.
    if (!kid->attributes) {
      CheckCodes(kid, problems);
      continue;
    }
    const OutAttr* system = FindAttr(kid, kCodeSystem);
    const OutAttr* code = FindAttr(kid, kCode);
    // A code with no codeSystem, an empty codeSystem, or no code attribute is not checked. E.g.
    // code "9" under the outcome system gives one problem naming that list and the element.
    if (system && !system->value.empty() && code) {
      for (const CodeList& list : Lists()) {
        // Each list whose system matches and lacks the code adds one problem; a system in no list
        // adds none.
        if (system->value != list.system || list.codes.count(code->value)) continue;
        problems.push_back(fmt::format("code \"{}\" is not a {} code ({})", code->value,
                                       list.name, Where(kid)));
      }
    }
    CheckCodes(kid, problems);
  }
}

void Require(OutNode* from, const char* path, const char* what,
             std::vector<std::string>& problems) {
  // An empty read, whether the element or the value is absent, counts as missing.
  if (XmlPath::Cached(path).Read(from).empty())
    problems.push_back(fmt::format("{} is missing", what));
}

}  // namespace

std::vector<std::string> MessageProblems(const OutTree& message) {
  std::vector<std::string> problems;
  OutNode* batch = message.root();
  Require(batch, "id/@extension", "batch number (N.1.2)", problems);
  Require(batch, "sender/device/id/@extension", "batch sender (N.1.3)", problems);
  Require(batch, "receiver/device/id/@extension", "batch receiver (N.1.4)", problems);
  Require(batch, "creationTime/@value", "batch creation time (N.1.5)", problems);
  auto messages = Kids(batch, "PORR_IN049016UV");
  // An empty batch is reported, and the code check still runs.
  if (messages.empty()) problems.push_back("the batch holds no message");
  for (OutNode* message : messages) {
    Require(message, "id/@extension", "message id (N.2.r.1)", problems);
    Require(message, "controlActProcess/effectiveTime/@value", "date of creation (C.1.2)",
            problems);
    OutNode* event = XmlPath::Cached("controlActProcess/subject/investigationEvent").Find(message);
    // Unlike the reader, only this one id root is accepted.
    Require(event, "id[@root=2.16.840.1.113883.3.989.2.1.3.1]/@extension",
            "sender's safety report id (C.1.1)", problems);
    Require(event, "subjectOf2/investigationCharacteristic[ichReportType]/value/@code",
            "type of report (C.1.3)", problems);
  }
  CheckCodes(batch, problems);
  return problems;
}

void CheckMessage(const OutTree& message) {
  std::vector<std::string> problems = MessageProblems(message);
  if (problems.empty()) return;
  // Problems are joined with "; " in the order found, e.g. "a is missing; b is missing".
  std::string text = problems.front();
  for (size_t i = 1; i < problems.size(); ++i) text += "; " + problems[i];
  throw DataError(error_code::kBadArgument, "the R3 message fails its checks: " + text,
                  "E2B(R3) export");
}

bool CodeListHolds(std::string_view system, std::string_view code) {
  for (const CodeList& list : Lists()) {
    if (system == list.system) return list.codes.count(std::string(code)) > 0;
  }
  // A system in no list accepts any code, so unknown systems pass.
  return true;
}

}  // namespace corvane::r3
