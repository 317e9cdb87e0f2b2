/*
 * Reads the patient area of an R3 message into R2 rows: patient and death leaves, the patient
 * groups, the parent, the reactions and the tests. It then folds per-reaction seriousness,
 * occurrence country and medical confirmation into the case-level safetyreport row, which must
 * already exist, and reads the comment and diagnosis components into a summary row. Every element
 * whose content has become an R2 value is passed to state.Take, and Anchor is given the places of
 * the parent, player, role and assessment. Reaction rows are matched to reaction elements by
 * position.
 */
#include <map>

#include "r3/codes.h"
#include "r3/r3_read.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3::read {

namespace {

const char* kRole = "subject1/primaryRole";
// Selects the player's role whose classCode is PRS, read as the parent.
const char* kParentRole = "player1/role[@classCode=PRS]";

// Pairs each R3 seriousness code word with the R2 leaf it fills.
constexpr std::pair<const char*, const char*> kCriteria[] = {
    {"resultsInDeath", "seriousnessdeath"},
    {"isLifeThreatening", "seriousnesslifethreatening"},
    {"requiresInpatientHospitalization", "seriousnesshospitalization"},
    {"resultsInPersistentOrSignificantDisability", "seriousnessdisabling"},
    {"congenitalAnomalyBirthDefect", "seriousnesscongenitalanomali"},
    {"otherMedicallyImportantCondition", "seriousnessother"},
};

// Pert("isLifeThreatening") gives
// "outboundRelationship2[@typeCode=PERT]/observation[isLifeThreatening]".
std::string Pert(const char* word) {
  return std::string("outboundRelationship2[@typeCode=PERT]/observation[") + word + "]";
}

// Only these kinds of kids of the player are taken; any other kid is not passed to Take.
void TakePlayer(xmlNode* player, ReadState& state) {
  for (const char* name : {"name", "administrativeGenderCode", "birthTime", "deceasedTime",
                           "asIdentifiedEntity", "role"}) {
    for (xmlNode* kid : Kids(player, name)) state.Take(kid);
  }
}

// A parent row is added only when the role has a PRS parent; its groups are read as occurrence 1
// under the "parent/" prefix.
void ReadParent(xmlNode* role, R2Case& r2, ReadState& state) {
  xmlNode* parent = XmlPath::Cached(kParentRole).Find(role);
  if (!parent) return;
  ReadLeaves(parent, ParentLeaves(), r2.Add("parent"), state);
  for (const GroupMap& group : ParentGroups()) ReadGroup(parent, group, 1, "parent/", r2, state);
  state.Take(Kid(parent, "associatedPerson"));
  state.Anchor(parent, "parent");
}

// Seriousness is per reaction in R3 and per case in R2: a criterion is met when any reaction
// meets it.
void ReadSeriousness(const std::vector<xmlNode*>& reactions, R2Row& report, ReadState& state) {
  // Any "true" wins over "false", and "false" is kept only while nothing has been seen. Reactions
  // reading false, absent, true give "true"; false and absent give "false".
  bool any_true = false;
  for (const auto& [word, leaf] : kCriteria) {
    const XmlPath& path = XmlPath::Cached(Pert(word) + "/value/@value");
    std::string value;
    for (xmlNode* reaction : reactions) {
      std::string here = path.Read(reaction);
      if (here == "true" || (here == "false" && value.empty())) value = here;
      // The relationship element is taken on every reaction, whatever it holds.
      state.Take(path.FirstStep(reaction));
    }
    report.Set(leaf, BoolToYesNo(value));
    any_true = any_true || value == "true";
  }
  // serious becomes 1 when any criterion is true and 2 when some criterion leaf is set but none is
  // true; with no criterion leaf it stays unset.
  bool any_set = false;
  for (const auto& [word, leaf] : kCriteria) any_set = any_set || report.Has(leaf);
  if (any_set) report.Set("serious", any_true ? "1" : "2");
}

// Seriousness is read even with no reactions, so the criterion values are then empty.
void ReadReactionExtras(const std::vector<xmlNode*>& reactions, R2Case& r2, ReadState& state) {
  R2Row& report = r2.tables["safetyreport"].front();
  ReadSeriousness(reactions, report, state);
  if (reactions.empty()) return;
  const XmlPath& country = XmlPath::Cached("location/locatedEntity/locatedPlace/code/@code");
  const XmlPath& confirmed =
      XmlPath::Cached(Pert("medicalConfirmationByHealthProfessional") + "/value/@value");
  // Country and confirmation come from the first reaction; on each reaction the element is taken
  // only when its value equals the first's, so differing values stay untaken.
  std::string first_country = country.Read(reactions.front());
  std::string first_confirmed = confirmed.Read(reactions.front());
  report.Set("occurcountry", first_country);
  report.Set("medicallyconfirm", BoolToYesNo(first_confirmed));
  const XmlPath& width = XmlPath::Cached("effectiveTime/width");
  // Row i is taken to be the row that ReadGroup made for reactions[i].
  auto& rows = r2.tables["reaction"];
  for (size_t i = 0; i < reactions.size(); ++i) {
    if (country.Read(reactions[i]) == first_country) state.Take(country.FirstStep(reactions[i]));
    if (confirmed.Read(reactions[i]) == first_confirmed) {
      state.Take(confirmed.FirstStep(reactions[i]));
    }
    if (xmlNode* duration = width.Find(reactions[i])) {
      rows[i].Set("reactionduration", Attr(duration, "value"));
      rows[i].Set("reactiondurationunit", UcumToUnit(Attr(duration, "unit")));
    }
  }
}

}  // namespace

void Patient(xmlNode* assessment, R2Case& r2, ReadState& state) {
  xmlNode* role = XmlPath::Cached(kRole).Find(assessment);
  if (!role) return;
  ReadLeaves(role, PatientLeaves(), r2.Add("patient"), state);
  R2Row death;
  ReadLeaves(role, DeathLeaves(), death, state);
  if (!death.leaves.empty()) r2.tables["patientdeath"].push_back(death);
  for (const GroupMap& group : PatientGroups()) ReadGroup(role, group, 1, "", r2, state);
  ReadParent(role, r2, state);
  Reactions(role, r2, state);
  Tests(role, r2, state);
  xmlNode* player = Kid(role, "player1");
  TakePlayer(player, state);
  state.Take(player);
  if (player) state.Anchor(player, "patient/player1");
  state.Anchor(role, "patient");
  state.Take(role->parent);
  state.Anchor(assessment, "adverseEventAssessment");
}

void Reactions(xmlNode* role, R2Case& r2, ReadState& state) {
  std::vector<xmlNode*> reactions = ReadGroup(role, ReactionGroup(), 1, "", r2, state);
  ReadReactionExtras(reactions, r2, state);
}

void Tests(xmlNode* role, R2Case& r2, ReadState& state) {
  std::vector<xmlNode*> tests = ReadGroup(role, TestGroup(), 1, "", r2, state);
  auto& rows = r2.tables["test"];
  for (size_t i = 0; i < tests.size(); ++i) {
    // The rows ReadGroup just added are the last tests.size() in the table: with 2 earlier rows
    // and 3 tests, tests 0 to 2 map to rows 2 to 4.
    R2Row& row = rows[rows.size() - tests.size() + i];
    xmlNode* value = Kid(tests[i], "value");
    xmlNode* center = Kid(value, "center");
    // An interval value keeps its number in center; otherwise the value itself holds it.
    xmlNode* number = center ? center : value;
    std::string text = Text(value);
    bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    // A numeric value attribute wins over text; blank text stores nothing and leaves value
    // untaken.
    if (HasAttr(number, "value")) {
      row.Set("testresult", ToSgmlText(Attr(number, "value")));
      row.Set("testunit", ToSgmlText(Attr(number, "unit")));
      state.Take(value);
    } else if (!blank) {
      row.Set("testresult", ToSgmlText(text));
      state.Take(value);
    }
    for (xmlNode* range : Kids(tests[i], "referenceRange")) {
      xmlNode* observed = Kid(range, "observationRange");
      std::string which = Attr(Kid(observed, "interpretationCode"), "code");
      xmlNode* bound = Kid(observed, "value");
      std::string bound_text = HasAttr(bound, "value") ? Attr(bound, "value") : Text(bound);
      // Only low and high bounds map to R2; other ranges are left untaken.
      if (which != "L" && which != "H") continue;
      row.Set(which == "L" ? "lowtestrange" : "hightestrange", ToSgmlText(bound_text));
      state.Take(range);
    }
  }
}

// Only the first sender comment, the first reporter comment and the first diagnosis are read;
// later ones of the same kind skip to the next component and stay untaken.
void Summary(xmlNode* event, xmlNode* assessment, R2Case& r2, ReadState& state) {
  R2Row summary;
  ReadLeaves(event, SummaryLeaves(), summary, state);
  for (xmlNode* component : Kids(assessment, "component1")) {
    xmlNode* remark = Kid(component, "observationEvent");
    xmlNode* code = Kid(remark, "code");
    std::string author = XmlPath::Cached("author/assignedEntity/code/@code").Read(remark);
    std::string system = XmlPath::Cached("author/assignedEntity/code/@codeSystem").Read(remark);
    xmlNode* value = Kid(remark, "value");
    if (CodeIs(Attr(code, "code"), Attr(code, "codeSystem"), "comment")) {
      bool reporter = CodeIs(author, system, "sourceReporter");
      const char* leaf = reporter ? "reportercomment" : "sendercomment";
      if (summary.Has(leaf)) continue;
      summary.Set(leaf, ToSgmlText(Text(value)));
    } else if (CodeIs(Attr(code, "code"), Attr(code, "codeSystem"), "diagnosis")) {
      // Because Set drops empty values, an empty diagnosis leaves the leaf unset, and a later
      // diagnosis is then still read.
      if (summary.Has("senderdiagnosis")) continue;
      // A term given as text stands in originalText; the value's own text is only layout then.
      std::string term = Attr(value, "code");
      if (term.empty()) {
        xmlNode* original = Kid(value, "originalText");
        term = Text(original ? original : value);
      }
      summary.Set("senderdiagnosis", ToSgmlText(term));
      summary.Set("senderdiagnosismeddraversion", Attr(value, "codeSystemVersion"));
    } else {
      // Components of other codes are left untaken.
      continue;
    }
    state.Take(component);
  }
  // The summary row is added only when some leaf was set.
  if (!summary.leaves.empty()) r2.tables["summary"].push_back(summary);
}

}  // namespace corvane::r3::read
