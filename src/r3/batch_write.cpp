/*
 * Builds an E2B(R3) batch of one message from a stored R2 case and its kept items. WriteR3 writes
 * the batch head, Message adds the message and control act, the write:: functions fill the
 * investigationEvent, and WriteKept puts kept items back under their anchors. A WriteState records
 * which R2 leaves were taken; NotCarried lists the rest, and CheckMessage must pass before the
 * serialised text is returned.
 */
#include <fmt/format.h>

#include <algorithm>

#include "core/error.h"
#include "r3/anchors.h"
#include "r3/check.h"
#include "r3/codes.h"
#include "r3/converter.h"
#include "r3/r3_write.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3 {

namespace {

// Adds a receiver or sender party holding one device whose id has the given root and extension;
// returns the party, not the device.
OutNode* Device(OutNode* parent, const char* role, const char* type, const char* root,
                const std::string& id) {
  OutNode* party = AddKid(parent, role);
  SetAttr(party, "typeCode", type);
  OutNode* device = AddKid(party, "device");
  SetAttr(device, "classCode", "DEV");
  SetAttr(device, "determinerCode", "INSTANCE");
  OutNode* node = AddKid(device, "id");
  SetAttr(node, "root", root);
  SetAttr(node, "extension", id);
  return party;
}

void IdAt(OutNode* parent, const char* root, const std::string& extension) {
  OutNode* id = AddKid(parent, "id");
  SetAttr(id, "root", root);
  SetAttr(id, "extension", extension);
}

void ValueAt(OutNode* parent, const char* name, const std::string& value) {
  SetAttr(AddKid(parent, name), "value", value);
}

OutNode* Message(OutNode* batch, const R2Case& r2, const R3Header& header,
                 const std::string& sender, const std::string& receiver, WriteState& state) {
  OutNode* message = AddKid(batch, "PORR_IN049016UV");
  IdAt(message, oid::kReportId, FromSgmlText(r2.First("safetyreport").Get("safetyreportid")));
  ValueAt(message, "creationTime", header.creation_time);
  OutNode* interaction = AddKid(message, "interactionId");
  SetAttr(interaction, "root", oid::kInteraction);
  SetAttr(interaction, "extension", "PORR_IN049016UV");
  SetAttr(AddKid(message, "processingCode"), "code", "P");
  SetAttr(AddKid(message, "processingModeCode"), "code", "T");
  SetAttr(AddKid(message, "acceptAckCode"), "code", "AL");
  Device(message, "receiver", "RCV", oid::kMessageReceiver, receiver);
  Device(message, "sender", "SND", oid::kMessageSender, sender);
  OutNode* act = AddKid(message, "controlActProcess");
  SetAttr(act, "classCode", "CACT");
  SetAttr(act, "moodCode", "EVN");
  SetCode(AddKid(act, "code"), "PORR_TE049016UV", oid::kTriggerEvent);
  const R2Row& report = r2.First("safetyreport");
  std::string sent = state.Take(report, "transmissiondate");
  // The transmission date stays taken only when DateFromTs to eight characters returns it
  // unchanged; a value with more, such as a time part, is released as not carried and the
  // effective time falls back to the creation time.
  if (DateFromTs(sent, 8).value != sent) {
    state.taken.erase({&report, "transmissiondate"});  // C.1.2 is read back as a date only
    sent.clear();
  }
  state.TakeFormat(report, "transmissiondateformat", sent, 8);
  ValueAt(act, "effectiveTime", sent.empty() ? header.creation_time : sent);
  OutNode* subject = AddKid(act, "subject");
  SetAttr(subject, "typeCode", "SUBJ");
  OutNode* event = AddKid(subject, "investigationEvent");
  SetAttr(event, "classCode", "INVSTG");
  SetAttr(event, "moodCode", "EVN");
  return event;
}

// Each element of a kept item goes in as libxml2's xmlDocCopyNode copies it out of the parsed
// item: one that uses a namespace declared outside itself declares it on itself.
void WriteKept(OutNode* event, const std::vector<KeptItem>& kept) {
  for (const KeptItem& item : kept) {
    OutNode* anchor = AnchorOf(event, item.location);
    // Items whose location names no element of this case are dropped without a message.
    if (!anchor) continue;
    // Wrapping in <w> declares the HL7 default namespace and xsi, so a kept fragment using either
    // parses on its own.
    std::string wrapped = fmt::format("<w xmlns=\"{}\" xmlns:xsi=\"{}\">{}</w>", kHl7Namespace,
                                      kXsiNamespace, item.value);
    DocPtr fragment = ParseXml(wrapped, "kept item " + item.item + " at " + item.location);
    for (xmlNode* kid : Kids(xmlDocGetRootElement(fragment.get()))) {
      xmlNode* copy = xmlDocCopyNode(kid, fragment.get(), 1);
      AddCopy(anchor, copy);
      xmlFreeNode(copy);
    }
  }
}


// Lists table/leaf names once each, in first-seen order: every stored leaf not taken, and every
// leaf state.filled records for that row.
std::vector<std::string> NotCarried(const R2Case& r2, const WriteState& state) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& name) {
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  };
  for (const auto& [table, rows] : r2.tables) {
    for (const R2Row& row : rows) {
      for (const auto& [leaf, value] : row.leaves) {
        if (!state.taken.count({&row, leaf})) add(table + "/" + leaf);
      }
      for (const auto& [filled_row, leaf] : state.filled) {
        if (filled_row == &row) add(table + "/" + std::string(leaf));
      }
    }
  }
  return out;
}

}  // namespace

R3Message WriteR3(const R2Case& r2, const std::vector<KeptItem>& kept, const R3Header& header) {
  WriteState state;
  const R2Row& head = r2.First("ichicsrmessageheader");
  // pick always takes the stored header leaf, so it is not reported as not carried, but a
  // non-empty value given in the header wins.
  auto pick = [&](const std::string& given, const char* leaf) {
    std::string stored = state.Take(head, leaf);
    return given.empty() ? stored : given;
  };
  // The final code list has 1 for ichicsr; other message types keep their R2 name.
  std::string type = state.Take(head, "messagetype");
  // Both are consumed so they never show as not carried.
  for (const char* made : {"messagedateformat", "messagedate"}) {
    state.Take(head, made);  // made anew for each export
  }
  // R3 has no place for the R2 message format; reading back gives the format an R3 batch is
  // read as, so only that one comes back, and any other (an EU release 2.0, say) is named.
  if (head.Get("messageformatversion") == kMessageFormatVersion) {
    state.Take(head, "messageformatversion");
  }
  if (head.Get("messageformatrelease") == kMessageFormatRelease) {
    state.Take(head, "messageformatrelease");
  }
  std::string batch_number = pick(header.batch_number, "messagenumb");
  std::string sender = pick(header.sender, "messagesenderidentifier");
  std::string receiver = pick(header.receiver, "messagereceiveridentifier");

  OutTree doc("MCCI_IN200100UV01");
  OutNode* batch = doc.root();
  // The root declares the HL7 default namespace and the xsi prefix, which kept fragments below
  // rely on.
  DeclareNamespace(batch, Name(), kHl7Namespace);
  DeclareNamespace(batch, InternName("xsi"), kXsiNamespace);
  SetAttr(batch, "ITSVersion", "XML_1.0");
  IdAt(batch, oid::kBatchNumber, batch_number);
  ValueAt(batch, "creationTime", header.creation_time);
  SetAttr(AddKid(batch, "responseModeCode"), "code", "D");
  OutNode* interaction = AddKid(batch, "interactionId");
  SetAttr(interaction, "root", oid::kInteraction);
  SetAttr(interaction, "extension", "MCCI_IN200100UV01");
  SetCode(AddKid(batch, "name"), type.empty() || type == "ichicsr" ? "1" : type,
          oid::kMessageType);

  OutNode* event = Message(batch, r2, header, sender, receiver, state);
  write::Report(event, r2, state);
  // The component and assessment are added even for a case with no patient or drug rows.
  OutNode* component = AddKid(event, "component");
  SetAttr(component, "typeCode", "COMP");
  OutNode* assessment = AddKid(component, "adverseEventAssessment");
  SetAttr(assessment, "classCode", "INVSTG");
  SetAttr(assessment, "moodCode", "EVN");
  write::Patient(assessment, r2, state);
  write::Drugs(assessment, r2, state);
  write::Summary(event, assessment, r2, state);
  write::J2Items(event, r2, state);
  // Kept items go in after every write:: function, so the elements their locations name already
  // exist.
  WriteKept(event, kept);
  // Batch receiver and sender follow the message, with the batch OIDs rather than the message ones
  // but the same identifiers.
  Device(batch, "receiver", "RCV", oid::kBatchReceiver, receiver);
  Device(batch, "sender", "SND", oid::kBatchSender, sender);

  // CheckMessage throws on any problem, so a failing batch returns no text.
  CheckMessage(doc);
  return R3Message{doc.Serialise(), NotCarried(r2, state)};
}

}  // namespace corvane::r3
