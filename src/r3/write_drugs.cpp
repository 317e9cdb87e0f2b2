#include "r3/check.h"
#include "r3/codes.h"
#include "r3/r3_write.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3::write {

namespace {

void Reference(OutNode* parent, const char* path, const char* root, const std::string& id) {
  OutNode* node = XmlPath::Cached(path).MakeNew(parent);
  SetAttr(node, "root", root);
  SetAttr(node, "extension", id);
}

// R2 points at a reaction by its MedDRA code or its reported term; R3 by the reaction's id.
// Returns 0 when no reaction has that term.
size_t ReactionNumber(const R2Case& r2, const std::string& term) {
  const auto& reactions = r2.Rows("reaction");
  for (size_t i = 0; i < reactions.size(); ++i) {
    if (!term.empty() && (reactions[i].Get("reactionmeddrallt") == term ||
                          (!reactions[i].Has("reactionmeddrallt") &&
                           reactions[i].Get("primarysourcereaction") == term))) {
      return i + 1;
    }
  }
  return 0;
}

// Takes the term when it names a reaction. R3 has no version of its own here: reading back
// gives the reaction's, so the stored version is carried only when it is that one, and a row
// without a version that would gain the reaction's is named as well.
size_t TakeReaction(const R2Case& r2, const R2Row& row, const char* term_leaf,
                    const char* version_leaf, WriteState& state) {
  size_t number = ReactionNumber(r2, row.Get(term_leaf));
  if (number == 0) return 0;
  state.Take(row, term_leaf);
  const std::string& version = r2.Rows("reaction")[number - 1].Get("reactionmeddraversionllt");
  if (row.Get(version_leaf) == version) {
    state.Take(row, version_leaf);
  } else if (!row.Has(version_leaf)) {
    state.filled.emplace(&row, version_leaf);
  }
  return number;
}

OutNode* Assessment(OutNode* assessment, const char* word, const std::string& drug_id) {
  OutNode* component = AddKid(assessment, "component");
  SetAttr(component, "typeCode", "COMP");
  OutNode* judged =
      XmlPath::Cached(std::string("causalityAssessment[") + word + "]").MakeNew(component);
  Reference(judged, "subject2[@typeCode=SUBJ]/productUseReference[@classCode=ACT]/id",
            kDrugIdRoot, drug_id);
  return judged;
}

void Role(OutNode* assessment, const R2Row& drug, const std::string& drug_id,
          WriteState& state) {
  std::string role = state.Take(drug, "drugcharacterization");
  if (role.empty()) return;
  if (!CodeListHolds(oid::kDrugRole, role)) {
    state.taken.erase({&drug, "drugcharacterization"});  // outside the list: named
    return;
  }
  OutNode* judged = Assessment(assessment, "interventionCharacterization", drug_id);
  OutNode* value = AddAfter(Kid(judged, "code"), "value");
  SetXsiType(value, "CE");
  SetCode(value, role, oid::kDrugRole);
}

void Relatedness(OutNode* assessment, const R2Case& r2, int k, const std::string& drug_id,
                 WriteState& state) {
  for (const R2Row* row : r2.Inside("drugreactionrelatedness", k)) {
    OutNode* judged = Assessment(assessment, "causality", drug_id);
    WriteLeaves(judged, RelatednessGroup().leaves, *row, state);
    size_t reaction =
        TakeReaction(r2, *row, "drugreactionasses", "drugreactionassesmeddraversion", state);
    if (reaction > 0) {
      Reference(judged, "subject1[@typeCode=SUBJ]/adverseEffectReference[@classCode=OBS]/id",
                kReactionIdRoot, "RID" + std::to_string(reaction));
    }
  }
}

void Recurrence(OutNode* drug_node, const R2Case& r2, const R2Row& drug, int k,
                WriteState& state) {
  std::string answer = state.Take(drug, "drugrecurreadministration");
  if (!CodeListHolds(oid::kRecurrence, answer)) {
    state.taken.erase({&drug, "drugrecurreadministration"});  // outside the list: named
    answer.clear();
  }
  auto rows = r2.Inside("drugrecurrence", k);
  const XmlPath& path =
      XmlPath::Cached("outboundRelationship2[@typeCode=PERT]/observation[recurranceOfReaction]");
  auto observe = [&](size_t reaction) {
    OutNode* observed = path.MakeNew(drug_node);
    OutNode* value = AddKid(observed, "value");
    SetXsiType(value, "CE");
    SetCode(value, answer, oid::kRecurrence);
    if (reaction > 0) {
      Reference(observed, "outboundRelationship1[@typeCode=REFR]/actReference[@classCode=OBS]/id",
                kReactionIdRoot, "RID" + std::to_string(reaction));
    }
  };
  if (answer.empty()) return;
  bool any = false;
  for (const R2Row* row : rows) {
    size_t reaction =
        TakeReaction(r2, *row, "drugrecuraction", "drugrecuractionmeddraversion", state);
    if (reaction == 0) continue;
    observe(reaction);
    any = true;
  }
  if (!any) observe(0);
}

}  // namespace

void Drugs(OutNode* assessment, const R2Case& r2, WriteState& state) {
  OutNode* role = XmlPath::Cached("subject1/primaryRole").Find(assessment);
  std::vector<const R2Row*> rows;
  for (const R2Row& row : r2.Rows("drug")) rows.push_back(&row);
  std::vector<OutNode*> made = WriteGroup(role, DrugGroup(), rows, state);
  for (size_t i = 0; i < made.size(); ++i) {
    // The drug's rows inside it carry its stored number, which has gaps where an empty drug
    // element stored no row; R3 numbers the drugs by position.
    int k = rows[i]->own;
    std::string drug_id = "DID" + std::to_string(i + 1);
    OutNode* id = AddBefore(made[i]->children, "id");
    SetAttr(id, "root", kDrugIdRoot);
    SetAttr(id, "extension", drug_id);
    for (const GroupMap& group : DrugGroups()) {
      WriteGroup(made[i], group, r2.Inside(group.table, k), state);
    }
    Recurrence(made[i], r2, *rows[i], k, state);
    Role(assessment, *rows[i], drug_id, state);
    Relatedness(assessment, r2, k, drug_id, state);
  }
}

}  // namespace corvane::r3::write
