/*
 * Writes the header of an R3 investigation event from the R2 safetyreport, summary, sender,
 * primary source, linked report and duplicate rows. Report fixes the element order: ids, code,
 * narrative, status, dates, literature references, document list, yes/no leaves, first sender,
 * primary sources, linked reports, sender, duplicates, characteristics and nullification. Leaves
 * are marked as carried through WriteState::Take. A value is left untaken, or erased from
 * state.taken, when reading back would not give it again at the same place; this is what
 * MarkPrimarySourceCountry and SourceExtras check.
 */
#include "r3/codes.h"
#include "r3/r3_write.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3::write {

namespace {

void Id(OutNode* parent, const char* root, const std::string& extension) {
  OutNode* id = AddKid(parent, "id");
  SetAttr(id, "root", root);
  SetAttr(id, "extension", extension);
}

// The worldwide case id is the regulator's number when there is one, else the company's; the
// first-sender code says which.
void WorldwideId(OutNode* event, const R2Row& report, WriteState& state) {
  // The authority number wins; the company number is taken only when there is none. With "A1" and
  // "C1", the id is A1 and companynumb stays untaken.
  std::string authority = state.Take(report, "authoritynumb");
  std::string company = authority.empty() ? state.Take(report, "companynumb") : "";
  if (authority.empty() && company.empty()) return;
  Id(event, oid::kWorldwideId, authority.empty() ? company : authority);
}

// Writes code "1" when authoritynumb exists and "2" otherwise; a reader maps "1" back to
// authoritynumb. It uses Has, not Take, because WorldwideId has already taken the numbers.
void FirstSender(OutNode* event, const R2Row& report) {
  bool regulator = report.Has("authoritynumb");
  if (!regulator && !report.Has("companynumb")) return;
  OutNode* entity = XmlPath::Cached(
                        "outboundRelationship[@typeCode=SPRT]/relatedInvestigation"
                        "[initialReport]/subjectOf2/controlActEvent/author/assignedEntity")
                        .MakeNew(event);
  SetCode(AddKid(entity, "code"), regulator ? "1" : "2", oid::kFirstSender);
}

void Sender(OutNode* event, const R2Case& r2, WriteState& state) {
  if (r2.Rows("sender").empty()) return;
  const R2Row& sender = r2.First("sender");
  OutNode* entity =
      XmlPath::Cached("subjectOf1/controlActEvent/author/assignedEntity").MakeNew(event);
  WriteLeaves(entity, SenderLeaves(), sender, state);
  static const std::pair<const char*, const char*> kKinds[] = {
      {"tel:", "sendertel"}, {"fax:", "senderfax"}, {"mailto:", "senderemailaddress"}};
  // The scheme is put back in front of the value: sendertel "123" becomes "tel:123".
  for (const auto& [scheme, leaf] : kKinds) {
    std::string value = state.Take(sender, leaf);
    if (!value.empty()) SetAttr(AddKid(entity, "telecom"), "value", scheme + value);
  }
}

// R2 keeps literature and study in each primary source; R3 keeps them once per case, and
// reading gives the n-th reference to the n-th source. A reference that would so come back on
// another source (one before it has none) is still written, and named as not carried.
void SourceExtras(OutNode* event, const R2Case& r2, WriteState& state) {
  const auto& sources = r2.Rows("primarysource");
  size_t written = 0;
  for (size_t i = 0; i < sources.size(); ++i) {
    const R2Row& source = sources[i];
    std::string literature = state.Take(source, "literaturereference");
    if (literature.empty()) continue;
    // A source whose literature is not the n-th literature written is marked as not carried.
    // Example: if source 0 has none and source 1 has "X", then written is 0, which is not equal to
    // 1, so the leaf is erased.
    if (written++ != i) state.taken.erase({&source, "literaturereference"});
    OutNode* reference = AddKid(event, "reference");
    SetAttr(reference, "typeCode", "REFR");
    OutNode* document = AddKid(reference, "document");
    SetAttr(document, "classCode", "DOC");
    SetAttr(document, "moodCode", "EVN");
    SetText(AddKid(document, "bibliographicDesignationText"), literature);
  }
}

void Nullification(OutNode* event, const R2Row& report, WriteState& state) {
  // Only "1" is written; any other value stays untaken.
  if (report.Get("casenullification") != "1") return;
  state.Take(report, "casenullification");
  XmlPath::Cached(
      "subjectOf2/investigationCharacteristic[nullificationAmendmentCode]/value{CE}/@code")
      .Write(event, "1");
  // Write has created the value node by now, so Find returns it and the code system can be added.
  SetAttr(
      XmlPath::Cached("subjectOf2/investigationCharacteristic[nullificationAmendmentCode]/value")
          .Find(event),
      "codeSystem", oid::kNullification);
}

// A reader takes the country from the relationship whose priority is 1, which Report places on the
// first source; the leaf counts as carried only when it equals that source's reportercountry.
void MarkPrimarySourceCountry(const R2Case& r2, const R2Row& report, WriteState& state) {
  const auto& sources = r2.Rows("primarysource");
  if (!sources.empty() &&
      sources.front().Get("reportercountry") == report.Get("primarysourcecountry")) {
    state.Take(report, "primarysourcecountry");
  }
}

}  // namespace

void Report(OutNode* event, const R2Case& r2, WriteState& state) {
  const R2Row& report = r2.First("safetyreport");
  // The report id is written first, as the event's first child.
  Id(event, oid::kReportId, state.Take(report, "safetyreportid"));
  state.Take(report, "safetyreportversion");  // the version is the case key, not an R3 item
  WorldwideId(event, report, state);
  SetCode(AddKid(event, "code"), "PAT_ADV_EVNT", oid::kActCode);
  const R2Row& summary = r2.First("summary");
  std::string narrative = state.Take(summary, "narrativeincludeclinical");
  if (!narrative.empty()) {
    OutNode* text = AddKid(event, "text");
    SetAttr(text, "mediaType", "text/plain");
    SetText(text, narrative);
  }
  SetAttr(AddKid(event, "statusCode"), "code", "active");
  WriteLeaves(event, ReportLeaves().subspan(0, 2), report, state);  // the two dates
  SourceExtras(event, r2, state);
  std::string list = state.Take(report, "documentlist");
  if (!list.empty()) {
    OutNode* document = XmlPath::Cached("document")
                            .Make(XmlPath::Cached("reference[@typeCode=REFR]").MakeNew(event));
    SetText(AddKid(document, "title"), list);
  }
  WriteLeaves(event, ReportLeaves().subspan(3, 2), report, state);  // the two yes/no events
  FirstSender(event, report);
  const auto& groups = ReportGroups();
  auto sources = r2.Inside("primarysource", 1);
  // Only the first primary source is given priorityNumber "1", added as the first child of its
  // fifth ancestor, which is the outboundRelationship a reader filters on.
  auto made = WriteGroup(event, groups[0], sources, state);
  for (size_t i = 0; i < made.size(); ++i) {
    if (i == 0) {
      OutNode* relation = made[i]->parent->parent->parent->parent->parent;
      SetAttr(AddBefore(relation->children, "priorityNumber"), "value", "1");
    }
  }
  WriteGroup(event, groups[2], r2.Inside("linkedreport", 1), state);
  // Each linked report's third ancestor gets a first child code with nullFlavor "NA".
  for (OutNode* linked : GroupNodes(event, groups[2])) {
    OutNode* investigation = linked->parent->parent->parent;
    SetAttr(AddFirstKid(investigation, "code"), "nullFlavor", "NA");
  }
  Sender(event, r2, state);
  WriteGroup(event, groups[1], r2.Inside("reportduplicate", 1), state);
  WriteLeaves(event, ReportLeaves().subspan(5), report, state);  // the characteristics
  Nullification(event, report, state);
  MarkPrimarySourceCountry(r2, report, state);
}

}  // namespace corvane::r3::write
