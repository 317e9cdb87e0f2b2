#include <array>
#include <iterator>
#include <map>

#include "r3/codes.h"
#include "r3/r3_read.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3::read {

namespace {

const char* kRole = "subject1/primaryRole";
const char* kParentRole = "player1/role[@classCode=PRS]";

constexpr std::pair<const char*, const char*> kCriteria[] = {
    {"resultsInDeath", "seriousnessdeath"},
    {"isLifeThreatening", "seriousnesslifethreatening"},
    {"requiresInpatientHospitalization", "seriousnesshospitalization"},
    {"resultsInPersistentOrSignificantDisability", "seriousnessdisabling"},
    {"congenitalAnomalyBirthDefect", "seriousnesscongenitalanomali"},
    {"otherMedicallyImportantCondition", "seriousnessother"},
};

std::string Pert(const char* word) {
  return std::string("outboundRelationship2[@typeCode=PERT]/observation[") + word + "]";
}

void TakePlayer(xmlNode* player, ReadState& state) {
  for (const char* name : {"name", "administrativeGenderCode", "birthTime", "deceasedTime",
                           "asIdentifiedEntity", "role"}) {
    for (xmlNode* kid : Kids(player, name)) state.Take(kid);
  }
}

void ReadParent(xmlNode* role, R2Case& r2, ReadState& state) {
  xmlNode* parent = XmlPath::Cached(kParentRole).Find(role);
  if (!parent) return;
  ReadLeaves(parent, ParentLeaves(), r2.Add("parent"), state);
  for (const GroupMap& group : ParentGroups()) ReadGroup(parent, group, 1, "parent/", r2, state);
  state.Take(Kid(parent, "associatedPerson"));
  state.Anchor(parent, "parent");
}

// Seriousness is per reaction in R3 and per case in R2: a criterion is met when any reaction
// meets it. Each reaction is read as its row is, while its elements are at hand: on a large
// message a later pass would reach them all again from far memory.
class ReactionExtras {
 public:
  ReactionExtras(R2Case& r2, ReadState& state)
      : r2_(r2),
        state_(state),
        country_(XmlPath::Cached("location/locatedEntity/locatedPlace/code/@code")),
        confirmed_(
            XmlPath::Cached(Pert("medicalConfirmationByHealthProfessional") + "/value/@value")),
        width_(XmlPath::Cached("effectiveTime/width")) {
    for (size_t c = 0; c < kCount; ++c) {
      criteria_[c] = &XmlPath::Cached(Pert(kCriteria[c].first) + "/value/@value");
    }
  }

  void Read(xmlNode* reaction, R2Row& row) {
    state_.reaction_ids.push_back(Attr(Kid(reaction, "id"), "extension"));
    if (!any_) {
      first_country_ = country_.Read(reaction);
      first_confirmed_ = confirmed_.Read(reaction);
      any_ = true;
    }
    for (size_t c = 0; c < kCount; ++c) {
      const auto [node, first] = criteria_[c]->Locate(reaction);
      std::string here = criteria_[c]->ValueAt(node);
      if (here == "true" || (here == "false" && values_[c].empty())) values_[c] = here;
      state_.Take(first);
    }
    for (const auto& [path, wanted] :
         {std::pair{&country_, &first_country_}, std::pair{&confirmed_, &first_confirmed_}}) {
      const auto [node, first] = path->Locate(reaction);
      if (path->ValueAt(node) == *wanted) state_.Take(first);
    }
    if (xmlNode* duration = width_.Find(reaction)) {
      row.Set("reactionduration", Attr(duration, "value"));
      row.Set("reactiondurationunit", UcumToUnit(Attr(duration, "unit")));
    }
  }

  // The case's leaves, once every reaction is read.
  void Finish() {
    R2Row& report = r2_.tables["safetyreport"].front();
    bool any_true = false;
    for (size_t c = 0; c < kCount; ++c) {
      report.Set(kCriteria[c].second, BoolToYesNo(values_[c]));
      any_true = any_true || values_[c] == "true";
    }
    bool any_set = false;
    for (const auto& [word, leaf] : kCriteria) any_set = any_set || report.Has(leaf);
    if (any_set) report.Set("serious", any_true ? "1" : "2");
    if (!any_) return;
    report.Set("occurcountry", first_country_);
    report.Set("medicallyconfirm", BoolToYesNo(first_confirmed_));
  }

 private:
  static constexpr size_t kCount = std::size(kCriteria);
  R2Case& r2_;
  ReadState& state_;
  const XmlPath& country_;
  const XmlPath& confirmed_;
  const XmlPath& width_;
  std::array<const XmlPath*, kCount> criteria_{};
  std::array<std::string, kCount> values_;
  std::string first_country_, first_confirmed_;
  bool any_ = false;
};

// A test's result and reference range, which the leaf table cannot say.
void ReadTestExtras(xmlNode* test, R2Row& row, ReadState& state) {
  xmlNode* value = Kid(test, "value");
  xmlNode* center = Kid(value, "center");
  xmlNode* number = center ? center : value;
  std::string text = Text(value);
  bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
  if (HasAttr(number, "value")) {
    row.Set("testresult", ToSgmlText(Attr(number, "value")));
    row.Set("testunit", ToSgmlText(Attr(number, "unit")));
    state.Take(value);
  } else if (!blank) {
    row.Set("testresult", ToSgmlText(text));
    state.Take(value);
  }
  for (xmlNode* range : Kids(test, "referenceRange")) {
    xmlNode* observed = Kid(range, "observationRange");
    std::string which = Attr(Kid(observed, "interpretationCode"), "code");
    xmlNode* bound = Kid(observed, "value");
    std::string bound_text = HasAttr(bound, "value") ? Attr(bound, "value") : Text(bound);
    if (which != "L" && which != "H") continue;
    row.Set(which == "L" ? "lowtestrange" : "hightestrange", ToSgmlText(bound_text));
    state.Take(range);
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
  ReactionExtras extras(r2, state);
  ReadGroup(role, ReactionGroup(), 1, "", r2, state,
            [&](xmlNode* reaction, R2Row& row) { extras.Read(reaction, row); });
  extras.Finish();
}

void Tests(xmlNode* role, R2Case& r2, ReadState& state) {
  ReadGroup(role, TestGroup(), 1, "", r2, state,
            [&](xmlNode* test, R2Row& row) { ReadTestExtras(test, row, state); });
}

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
      continue;
    }
    state.Take(component);
  }
  if (!summary.leaves.empty()) r2.tables["summary"].push_back(summary);
}

}  // namespace corvane::r3::read
