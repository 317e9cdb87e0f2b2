/*
 * Writes the patient part of an R3 case from R2 rows: the person, the parent, the study, the
 * reactions, the tests and the case summary comments. Each leaf that is carried is recorded
 * through WriteState::Take; erasing an entry from state.taken marks a value that was read but will
 * not come back on reading. Patient builds subject1/primaryRole/player1 and fills the role in a
 * fixed order: the first seven patient leaves, the first death leaf, the parent, the study, the
 * rest of the patient leaves, the patient groups, the reactions and the tests. Reactions gives
 * each made reaction an id "RID<n>", and ReactionExtras pairs the i-th made reaction node with the
 * i-th reaction row.
 */
#include "r3/check.h"
#include "r3/codes.h"
#include "r3/r3_write.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3::write {

namespace {

// Pairs R3 observation code words with R2 seriousness leaves; the pairs are written in this order.
constexpr std::pair<const char*, const char*> kCriteria[] = {
    {"resultsInDeath", "seriousnessdeath"},
    {"isLifeThreatening", "seriousnesslifethreatening"},
    {"requiresInpatientHospitalization", "seriousnesshospitalization"},
    {"resultsInPersistentOrSignificantDisability", "seriousnessdisabling"},
    {"congenitalAnomalyBirthDefect", "seriousnesscongenitalanomali"},
    {"otherMedicallyImportantCondition", "seriousnessother"},
};

// For example, Pert("isLifeThreatening") gives
// "outboundRelationship2[@typeCode=PERT]/observation[isLifeThreatening]".
std::string Pert(const char* word) {
  return std::string("outboundRelationship2[@typeCode=PERT]/observation[") + word + "]";
}

// Adds a PRS role with a PRN code and an associatedPerson under the patient's player1, then writes
// the parent leaves and the parent groups.
void Parent(OutNode* role, const R2Case& r2, WriteState& state) {
  // A parent block whose own leaves are all empty stores no parent row, yet may hold episodes.
  bool any = !r2.Rows("parent").empty();
  for (const GroupMap& group : ParentGroups()) any = any || !r2.Rows(group.table).empty();
  if (!any) return;
  // The parent's role stands in the patient's own player1; R3 has one player per role.
  OutNode* parent = XmlPath::Cached("role[@classCode=PRS]").Make(Kid(role, "player1"));
  SetCode(AddKid(parent, "code"), "PRN", oid::kRoleCode);
  OutNode* person = AddKid(parent, "associatedPerson");
  SetAttr(person, "classCode", "PSN");
  SetAttr(person, "determinerCode", "INSTANCE");
  WriteLeaves(parent, ParentLeaves(), r2.First("parent"), state);
  for (const GroupMap& group : ParentGroups()) {
    WriteGroup(parent, group, r2.Inside(group.table, 1), state);
  }
}

// Case-level R2 facts that R3 keeps per reaction are written into every reaction.
void ReactionExtras(const std::vector<OutNode*>& reactions, const R2Case& r2,
                    WriteState& state) {
  const R2Row& report = r2.First("safetyreport");
  std::string country = state.Take(report, "occurcountry");
  std::string confirmed = YesNoToBool(state.Take(report, "medicallyconfirm"));
  bool any_true = false;
  // Serious is marked as carried only when reactions exist and it agrees with the criteria. If any
  // criterion is "1", serious must be "1"; if none is, it must be "2". Otherwise it stays untaken.
  for (const auto& [word, leaf] : kCriteria) any_true = any_true || report.Get(leaf) == "1";
  if (!reactions.empty() && report.Get("serious") == (any_true ? "1" : "2")) {
    state.Take(report, "serious");
  }
  const auto& rows = r2.Rows("reaction");
  for (size_t i = 0; i < reactions.size(); ++i) {
    OutNode* reaction = reactions[i];
    for (const auto& [word, leaf] : kCriteria) {
      // Every reaction gets the same case-level criteria, converted by YesNoToBool; empty results
      // are skipped.
      std::string value = YesNoToBool(state.Take(report, leaf));
      if (!value.empty()) XmlPath::Cached(Pert(word) + "/value{BL}/@value").Write(reaction, value);
    }
    if (!confirmed.empty()) {
      XmlPath::Cached(Pert("medicalConfirmationByHealthProfessional") + "/value{BL}/@value")
          .Write(reaction, confirmed);
    }
    if (!country.empty()) {
      const XmlPath& path =
          XmlPath::Cached("location[@typeCode=LOC]/locatedEntity/locatedPlace/code/@code");
      path.Write(reaction, country);
      SetAttr(path.Find(reaction), "codeSystem", oid::kCountry);
    }
    // The i-th made node is paired with the i-th reaction row by position.
    std::string duration = state.Take(rows[i], "reactionduration");
    bool both_dates = rows[i].Has("reactionstartdate") && rows[i].Has("reactionenddate");
    // Example: with a duration of "3" and only a start date, a width is written with value 3 and
    // the unit converted by UnitToUcum; with both dates present, the duration is dropped.
    if (!duration.empty() && !both_dates) {
      const XmlPath& width = XmlPath::Cached("effectiveTime{IVL_TS}/width");
      OutNode* node = width.Make(reaction);
      SetAttr(node, "value", duration);
      SetAttr(node, "unit", UnitToUcum(state.Take(rows[i], "reactiondurationunit")));
    } else if (!duration.empty()) {
      // Both dates stand for the duration in R3; the stored figure itself has no place.
      state.taken.erase({&rows[i], "reactionduration"});
    }
  }
}

// Writes the result as a value element, followed by one referenceRange for each of the low and
// high bounds that is present.
void TestValues(OutNode* test, const R2Row& row, WriteState& state) {
  std::string result = state.Take(row, "testresult");
  std::string unit = state.Take(row, "testunit");
  OutNode* value = nullptr;
  // Only digits, '.', '-', '+', 'e' and 'E' count as numeric. "12.5" becomes PQ carrying its unit;
  // "positive" becomes ED text, and its unit is marked as not carried.
  bool numeric = !result.empty() && result.find_first_not_of("0123456789.-+eE") == std::string::npos;
  if (numeric) {
    value = AddKid(test, "value");
    SetXsiType(value, "PQ");
    SetAttr(value, "value", result);
    if (!unit.empty()) SetAttr(value, "unit", unit);
  } else if (!result.empty()) {
    value = AddKid(test, "value");
    SetXsiType(value, "ED");
    SetText(value, result);
    if (!unit.empty()) state.taken.erase({&row, "testunit"});
  }
  // Each bound gets its own referenceRange, with interpretationCode "L" for the low bound and "H"
  // for the high one.
  for (const auto& [leaf, which] : {std::pair{"lowtestrange", "L"}, std::pair{"hightestrange", "H"}}) {
    std::string bound = state.Take(row, leaf);
    if (bound.empty()) continue;
    OutNode* range = AddKid(AddKid(test, "referenceRange"), "observationRange");
    OutNode* node = AddKid(range, "value");
    SetXsiType(node, "ED");
    SetText(node, bound);
    SetAttr(AddKid(range, "interpretationCode"), "code", which);
  }
}

// Empty text writes nothing. Coded text that IsMeddraCode accepts becomes a CE code; other coded
// text becomes CE with originalText; uncoded text becomes ED. The author code comes from
// CodeOf(author).
void Comment(OutNode* assessment, const char* word, const char* author,
             const std::string& text, const std::string& version, bool coded) {
  if (text.empty()) return;
  OutNode* component = AddKid(assessment, "component1");
  SetAttr(component, "typeCode", "COMP");
  OutNode* remark =
      XmlPath::Cached(std::string("observationEvent[") + word + "]").MakeNew(component);
  OutNode* value = AddKid(remark, "value");
  if (coded && IsMeddraCode(text)) {
    SetXsiType(value, "CE");
    SetCode(value, text, oid::kMeddra);
    if (!version.empty()) SetAttr(value, "codeSystemVersion", version);
  } else if (coded) {
    SetXsiType(value, "CE");
    // The version of a term given as text stays beside it, so that it comes back with it.
    if (!version.empty()) SetAttr(value, "codeSystemVersion", version);
    SetText(AddKid(value, "originalText"), text);
  } else {
    SetXsiType(value, "ED");
    SetText(value, text);
  }
  OutNode* code = AddKid(XmlPath::Cached("author/assignedEntity").Make(remark), "code");
  const IchCode& role = CodeOf(author);
  SetCode(code, role.number, role.system);
}

}  // namespace

// The order of the calls below sets the order of the elements under primaryRole.
void Patient(OutNode* assessment, const R2Case& r2, WriteState& state) {
  OutNode* subject = AddKid(assessment, "subject1");
  SetAttr(subject, "typeCode", "SBJ");
  OutNode* role = AddKid(subject, "primaryRole");
  SetAttr(role, "classCode", "INVSBJ");
  OutNode* player = AddKid(role, "player1");
  SetAttr(player, "classCode", "PSN");
  SetAttr(player, "determinerCode", "INSTANCE");
  const R2Row& patient = r2.First("patient");
  // The first seven leaves go before the parent and the study; subspan(7) writes the rest after
  // them.
  WriteLeaves(role, PatientLeaves().subspan(0, 7), patient, state);  // the person
  WriteLeaves(role, DeathLeaves().subspan(0, 1), r2.First("patientdeath"), state);
  Parent(role, r2, state);
  const auto& primary = r2.Rows("primarysource");
  // Only the first source with a study name produces a researchStudy; the study leaves of later
  // sources stay untaken.
  for (const R2Row& source : primary) {
    std::string study = state.Take(source, "studyname");
    if (study.empty()) continue;
    OutNode* research = XmlPath::Cached("subjectOf1/researchStudy").MakeNew(role);
    std::string number = state.Take(source, "sponsorstudynumb");
    if (!number.empty()) {
      OutNode* id = AddKid(research, "id");
      SetAttr(id, "root", oid::kSponsorStudy);
      SetAttr(id, "extension", number);
    }
    std::string type = state.Take(source, "observestudytype");
    // A type outside the study-type list is not written, and its leaf is marked as not carried.
    if (!CodeListHolds(oid::kStudyType, type)) {
      state.taken.erase({&source, "observestudytype"});  // outside the list: named
    } else if (!type.empty()) {
      SetCode(AddKid(research, "code"), type, oid::kStudyType);
    }
    SetText(AddKid(research, "title"), study);
    break;  // R3 has one study per case
  }
  WriteLeaves(role, PatientLeaves().subspan(7), patient, state);
  for (const GroupMap& group : PatientGroups()) {
    // The remaining death leaves are written just before the autopsy group, so that they sit in
    // that position.
    if (group.table == std::string("patientautopsy")) {
      WriteLeaves(role, DeathLeaves().subspan(1), r2.First("patientdeath"), state);
    }
    WriteGroup(role, group, r2.Inside(group.table, 1), state);
  }
  Reactions(role, r2, state);
  Tests(role, r2, state);
}

// Writes one node per reaction row and inserts an id before its children, with extension "RID"
// plus the position counted from 1, e.g. "RID2" for the second.
void Reactions(OutNode* role, const R2Case& r2, WriteState& state) {
  std::vector<const R2Row*> rows;
  for (const R2Row& row : r2.Rows("reaction")) rows.push_back(&row);
  std::vector<OutNode*> made = WriteGroup(role, ReactionGroup(), rows, state);
  for (size_t i = 0; i < made.size(); ++i) {
    OutNode* id = AddBefore(made[i]->children, "id");
    SetAttr(id, "root", kReactionIdRoot);
    SetAttr(id, "extension", "RID" + std::to_string(i + 1));
  }
  ReactionExtras(made, r2, state);
}

void Tests(OutNode* role, const R2Case& r2, WriteState& state) {
  std::vector<const R2Row*> rows;
  for (const R2Row& row : r2.Rows("test")) rows.push_back(&row);
  std::vector<OutNode*> made = WriteGroup(role, TestGroup(), rows, state);
  // Each made test node is paired with the row at the same index to add its values and ranges.
  for (size_t i = 0; i < made.size(); ++i) TestValues(made[i], *rows[i], state);
}

// Writes up to three component1 remarks in this order: reporter comment, sender diagnosis, sender
// comment. The event parameter is unused.
void Summary(OutNode* event, OutNode* assessment, const R2Case& r2, WriteState& state) {
  (void)event;
  const R2Row& summary = r2.First("summary");
  Comment(assessment, "comment", "sourceReporter", state.Take(summary, "reportercomment"), "",
          false);
  std::string diagnosis = state.Take(summary, "senderdiagnosis");
  // A version without a diagnosis has no term to stand on in R3, so it is named as not carried.
  std::string version =
      diagnosis.empty() ? "" : state.Take(summary, "senderdiagnosismeddraversion");
  Comment(assessment, "diagnosis", "sender", diagnosis, version, true);
  Comment(assessment, "comment", "sender", state.Take(summary, "sendercomment"), "", false);
}

}  // namespace corvane::r3::write
