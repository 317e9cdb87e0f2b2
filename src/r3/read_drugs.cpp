/*
 * Reads each drug's DrugGroup row, its subgroups under a "drug[k]/" prefix, its characterization
 * and causality assessments, and its recurrences. Reactions are referred to by internal id,
 * resolved through ReactionTerms, which pairs state.reaction_ids with reaction rows by position,
 * so the reactions must be read first. Rows made for a drug carry k as their parent number and a
 * count of their own.
 */
#include <map>

#include "r3/codes.h"
#include "r3/r3_read.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3::read {

namespace {

const char* kRecurrence = "outboundRelationship2[@typeCode=PERT]/observation[recurranceOfReaction]";

// The R2 term of each reaction by its internal id: what R2 uses to point at a reaction.
struct ReactionTerms {
  std::map<std::string, const R2Row*> by_id;

  const R2Row* Find(xmlNode* reference) const {
    auto found = by_id.find(Attr(reference, "extension"));
    return found == by_id.end() ? nullptr : found->second;
  }
  // The LLT term is preferred; the reporter's own wording is used only when there is no LLT.
  static std::string Term(const R2Row& reaction) {
    return reaction.Has("reactionmeddrallt") ? reaction.Get("reactionmeddrallt")
                                             : reaction.Get("primarysourcereaction");
  }
};

ReactionTerms TermsOf(const ReadState& state, const R2Case& r2) {
  ReactionTerms terms;
  const auto& rows = r2.Rows("reaction");
  const auto& ids = state.reaction_ids;
  // Pairs ids and rows up to the shorter list; any extra id or row is left unmatched.
  for (size_t i = 0; i < ids.size() && i < rows.size(); ++i) terms.by_id[ids[i]] = &rows[i];
  return terms;
}

// Assessments about one drug: its role and its causality per reaction.
void ReadAssessments(xmlNode* assessment, const std::string& drug_id, int k,
                     const ReactionTerms& terms, R2Case& r2, ReadState& state) {
  const XmlPath& product = XmlPath::Cached("subject2/productUseReference/id/@extension");
  const XmlPath& role_value = XmlPath::Cached("value/@code");
  // Drug k's row is index k-1, taken to be the row ReadGroup made for drugs[k-1].
  R2Row& drug = r2.tables["drug"][k - 1];
  int own = 0;
  for (xmlNode* component : Kids(assessment, "component")) {
    xmlNode* judged = Kid(component, "causalityAssessment");
    // Components that judge another product, or hold no causalityAssessment, are skipped.
    if (!judged || product.Read(judged) != drug_id) continue;
    xmlNode* code = Kid(judged, "code");
    if (CodeIs(Attr(code, "code"), Attr(code, "codeSystem"), "interventionCharacterization")) {
      std::string role = role_value.Read(judged);
      if (role == "4") continue;  // drug not administered: R2 has no such role, kept as R3 item
      drug.Set("drugcharacterization", role);
      state.Take(component);
    } else if (CodeIs(Attr(code, "code"), Attr(code, "codeSystem"), "causality")) {
      // The second causality for drug 3 gets parent 3 and own 2; the row is added even when its
      // reaction cannot be resolved.
      R2Row& row = r2.Add("drugreactionrelatedness", k, ++own);
      ReadLeaves(judged, RelatednessGroup().leaves, row, state);
      if (const R2Row* reaction =
              terms.Find(XmlPath::Cached("subject1/adverseEffectReference/id").Find(judged))) {
        row.Set("drugreactionasses", ReactionTerms::Term(*reaction));
        row.Set("drugreactionassesmeddraversion", reaction->Get("reactionmeddraversionllt"));
      }
      state.Take(component);
    }
  }
}

void ReadRecurrence(xmlNode* node, int k, const ReactionTerms& terms, R2Case& r2,
                    ReadState& state) {
  const XmlPath& recurrence = XmlPath::Cached(kRecurrence);
  const XmlPath& reference = XmlPath::Cached("outboundRelationship1/actReference/id");
  R2Row& drug = r2.tables["drug"][k - 1];
  int own = 0;
  for (xmlNode* observed : recurrence.FindAll(node)) {
    std::string code = Attr(Kid(observed, "value"), "code");
    // Only the first recurrence code fills the drug's leaf; later ones still add rows.
    if (!drug.Has("drugrecurreadministration")) drug.Set("drugrecurreadministration", code);
    // A recurrence row is added only when its reaction reference resolves, so own counts only
    // those rows.
    if (const R2Row* reaction = terms.Find(reference.Find(observed))) {
      R2Row& row = r2.Add("drugrecurrence", k, ++own);
      row.Set("drugrecuraction", ReactionTerms::Term(*reaction));
      row.Set("drugrecuractionmeddraversion", reaction->Get("reactionmeddraversionllt"));
    }
    // The enclosing relationship element is taken for every recurrence, resolved or not.
    state.Take(observed->parent);
  }
}

}  // namespace

void Drugs(xmlNode* assessment, R2Case& r2, ReadState& state) {
  xmlNode* role = XmlPath::Cached("subject1/primaryRole").Find(assessment);
  if (!role) return;
  ReactionTerms terms = TermsOf(state, r2);
  std::vector<xmlNode*> drugs = ReadGroup(role, DrugGroup(), 1, "", r2, state);
  for (size_t i = 0; i < drugs.size(); ++i) {
    // k is 1-based, matching the occurrence numbers and the drug[k] location.
    int k = static_cast<int>(i) + 1;
    std::string location = "drug[" + std::to_string(k) + "]/";
    for (const GroupMap& group : DrugGroups()) {
      ReadGroup(drugs[i], group, k, location, r2, state);
    }
    ReadAssessments(assessment, Attr(Kid(drugs[i], "id"), "extension"), k, terms, r2, state);
    ReadRecurrence(drugs[i], k, terms, r2, state);
  }
}

}  // namespace corvane::r3::read
