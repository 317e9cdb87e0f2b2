/*
 * Fills R2 rows for the safety report and sender, and adds literature and study details to the
 * primary sources, from an R3 investigation event, using cached XmlPath lookups. Report adds the
 * safetyreport row and then reads, in order: the case ids, the report leaves, the sender, the
 * report groups and the source extras. Each step passes the R3 nodes it consumed to
 * ReadState::Take, and Anchor records the sender entity and the event under a name.
 * ReadSourceExtras only fills primarysource rows that already exist when it runs.
 */
#include "r3/codes.h"
#include "r3/r3_read.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3::read {

namespace {

// The root predicate lists two alternatives separated by '|', and a node matches if its root
// equals either one.
const char* kWorldwideId =
    "id[@root=2.16.840.1.113883.3.989.2.1.3.2|ich-worldwide-case-identifier-oid]/@extension";
// The code read through this path decides whether the worldwide id is stored as authoritynumb or
// companynumb.
const char* kFirstSender =
    "outboundRelationship[@typeCode=SPRT]/relatedInvestigation[initialReport]/subjectOf2/"
    "controlActEvent/author/assignedEntity/code/@code";
const char* kSender = "subjectOf1/controlActEvent/author/assignedEntity";
const char* kStudy =
    "component/adverseEventAssessment/subject1/primaryRole/subjectOf1/researchStudy";

void ReadCaseIds(xmlNode* message, xmlNode* event, R2Row& report, ReadState& state) {
  report.Set("safetyreportid",
             ToSgmlText(XmlPath::Cached("id[@root=2.16.840.1.113883.3.989.2.1.3.1|"
                                        "ich-senders-safety-report-identifier-oid]/"
                                        "@extension")
                            .Read(event)));
  // The transmission date comes from the message's control act, not from the event; an empty value
  // leaves both date leaves unset.
  std::string sent = XmlPath::Cached("controlActProcess/effectiveTime/@value").Read(message);
  if (!sent.empty()) {
    R2Date date = DateFromTs(sent, 8);
    report.Set("transmissiondate", date.value);
    report.Set("transmissiondateformat", date.format);
  }
  std::string worldwide = ToSgmlText(XmlPath::Cached(kWorldwideId).Read(event));
  const XmlPath& first_sender = XmlPath::Cached(kFirstSender);
  // Any code other than "1", including a missing one, stores the id as companynumb.
  report.Set(first_sender.Read(event) == "1" ? "authoritynumb" : "companynumb", worldwide);
  // FirstStep returns the outer outboundRelationship under which the whole path resolves, so the
  // entire relationship is marked consumed.
  state.Take(first_sender.FirstStep(event));
  std::string nullification =
      XmlPath::Cached(
          "subjectOf2/investigationCharacteristic[nullificationAmendmentCode]/value/@code")
          .Read(event);
  // Only code "1" sets the leaf; with any other code the characteristic is not taken.
  if (nullification == "1") {
    report.Set("casenullification", "1");
    state.Take(XmlPath::Cached("subjectOf2/investigationCharacteristic[nullificationAmendmentCode]")
                   .FirstStep(event));
  }
}

// Does nothing when the event has no author entity at the sender path.
void ReadSender(xmlNode* event, R2Case& r2, ReadState& state) {
  xmlNode* entity = XmlPath::Cached(kSender).Find(event);
  if (!entity) return;
  R2Row& sender = r2.Add("sender");
  ReadLeaves(entity, SenderLeaves(), sender, state);
  // The first telecom of each scheme wins, because Has blocks overwrites; of "tel:1" and then
  // "tel:2", only "1" is stored. Telecoms with other schemes are not taken.
  for (xmlNode* telecom : Kids(entity, "telecom")) {
    std::string value = Attr(telecom, "value");
    static const std::pair<const char*, const char*> kKinds[] = {
        {"tel:", "sendertel"}, {"fax:", "senderfax"}, {"mailto:", "senderemailaddress"}};
    for (const auto& [scheme, leaf] : kKinds) {
      if (value.starts_with(scheme) && !sender.Has(leaf)) {
        // The scheme prefix is stripped, so "mailto:a@b" stores "a@b".
        sender.Set(leaf, ToSgmlText(value.substr(std::string_view(scheme).size())));
        state.Take(telecom);
      }
    }
  }
  state.Anchor(entity, "sender");
  // Takes the wrappers between the entity and the event, such as author, controlActEvent and
  // subjectOf1, so they are not left unconsumed.
  for (xmlNode* up = entity->parent; up && up != event; up = up->parent) state.Take(up);
}

// Literature references and the study stand beside the sources in R3; R2 holds them in a
// primary source, so they go to the sources in order.
void ReadSourceExtras(xmlNode* event, R2Case& r2, ReadState& state) {
  auto& sources = r2.tables["primarysource"];
  size_t index = 0;
  // The n-th reference that has designation text goes to the n-th source. References without text
  // do not use up an index, and those beyond the last source are skipped and stay untaken.
  for (xmlNode* reference : Kids(event, "reference")) {
    xmlNode* text = XmlPath::Cached("document/bibliographicDesignationText").Find(reference);
    if (!text || index >= sources.size()) continue;
    sources[index++].Set("literaturereference", ToSgmlText(Text(text)));
    state.Take(reference);
  }
  xmlNode* study = XmlPath::Cached(kStudy).Find(event);
  // The study goes only into the first source, and nothing is written when no source row exists.
  if (!study || sources.empty()) return;
  R2Row& first = sources.front();
  first.Set("studyname", ToSgmlText(Text(Kid(study, "title"))));
  first.Set(
      "sponsorstudynumb",
      ToSgmlText(XmlPath::Cached("id[@root=2.16.840.1.113883.3.989.2.1.3.5|oidSponsorStudyNumber]"
                                 "/@extension")
                     .Read(study)));
  first.Set("observestudytype", Attr(Kid(study, "code"), "code"));
  // Taking the study's parent marks the whole subjectOf1 wrapper as consumed.
  state.Take(study->parent);
}

}  // namespace

void Report(xmlNode* message, xmlNode* event, R2Case& r2, ReadState& state) {
  R2Row& report = r2.Add("safetyreport");
  ReadCaseIds(message, event, report, state);
  ReadLeaves(event, ReportLeaves(), report, state);
  ReadSender(event, r2, state);
  for (const GroupMap& group : ReportGroups()) {
    ReadGroup(event, group, 1, "", r2, state);
  }
  ReadSourceExtras(event, r2, state);
  // Only relationships whose priorityNumber is "1" supply the country; if several do, the last one
  // read wins.
  for (xmlNode* relation : Kids(event, "outboundRelationship")) {
    if (Attr(Kid(relation, "priorityNumber"), "value") != "1") continue;
    report.Set(
        "primarysourcecountry",
        XmlPath::Cached("relatedInvestigation/subjectOf2/controlActEvent/author/assignedEntity/"
                        "assignedPerson/asLocatedEntity/location/code/@code")
            .Read(relation));
  }
  state.Take(Kid(event, "statusCode"));
  state.Anchor(event, "investigationEvent");
}

}  // namespace corvane::r3::read
