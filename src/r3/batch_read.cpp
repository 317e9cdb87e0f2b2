/*
 * Reads an E2B(R3) batch into one R3Case per PORR_IN049016UV message. ReadR3Batch parses the bytes
 * and checks the root; ReadMessage fills the case's R2 rows through the read:: functions in a
 * fixed order, sharing one ReadState that records which source nodes were taken and which anchors
 * were registered. KeepTheRest then saves, as serialised XML, each child of an anchor that no step
 * took, for WriteKept to put back on export.
 */
#include <fmt/format.h>

#include "core/error.h"
#include "r3/codes.h"
#include "r3/converter.h"
#include "r3/r3_read.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3 {

namespace {

std::string Place(const std::string& source, const xmlNode* node) {
  return fmt::format("{}, line {}", source, node ? xmlGetLineNo(node) : 0);
}

// The batch header is stored with every case, as the R2 import stores the message header.
void ReadHeader(xmlNode* batch, R2Case& r2, ReadState& state) {
  R2Row& header = r2.Add("ichicsrmessageheader");
  std::string type = Attr(Kid(batch, "name"), "code");
  // Code "1" becomes the R2 name ichicsr; any other code is stored as it stands.
  header.Set("messagetype", type == "1" ? "ichicsr" : type);
  header.Set("messageformatversion", kMessageFormatVersion);
  header.Set("messageformatrelease", kMessageFormatRelease);
  ReadLeaves(batch, HeaderLeaves(), header, state);
  header.Set("messagesenderidentifier",
             ToSgmlText(XmlPath::Cached("sender/device/id/@extension").Read(batch)));
  header.Set("messagereceiveridentifier",
             ToSgmlText(XmlPath::Cached("receiver/device/id/@extension").Read(batch)));
}

// Everything below an anchor that no R2 column took is kept, element by element.
void KeepTheRest(xmlDoc* doc, const ReadState& state, std::vector<KeptItem>& kept) {
  for (const auto& [anchor, location] : state.anchors) {
    for (xmlNode* kid : Kids(anchor)) {
      // Children already taken, and id and code children, are not kept.
      if (state.taken.count(kid) || IsElement(kid, "id") || IsElement(kid, "code")) continue;
      xmlNode* code = Kid(kid, "code");
      // The item name is the code attribute of the child's own code element, else of its first
      // child's code element, else the element's name.
      if (!code) code = Kid(Kids(kid).empty() ? nullptr : Kids(kid).front(), "code");
      std::string item = Attr(code, "code");
      kept.push_back({item.empty() ? reinterpret_cast<const char*>(kid->name) : item, location,
                      SerialiseNode(doc, kid)});
    }
  }
}

R3Case ReadMessage(xmlDoc* doc, xmlNode* batch, xmlNode* message, const std::string& source) {
  R3Case out;
  out.message_line = static_cast<int>(xmlGetLineNo(message));
  xmlNode* event = XmlPath::Cached("controlActProcess/subject/investigationEvent").Find(message);
  if (!event) {
    throw DataError(error_code::kBadArgument, "R3 message without investigationEvent",
                    Place(source, message));
  }
  out.id = XmlPath::Cached(
               "id[@root=2.16.840.1.113883.3.989.2.1.3.1|"
               "ich-senders-safety-report-identifier-oid]/@extension")
               .Read(event);
  // An id matched by neither root, or one with an empty extension, ends the whole batch with a
  // DataError at the event's line.
  if (out.id.empty()) {
    throw DataError(error_code::kBadArgument,
                    "R3 message without a case identifier (C.1.1 sender's safety report id)",
                    Place(source, event));
  }
  ReadState state;
  ReadHeader(batch, out.r2, state);
  read::Report(message, event, out.r2, state);
  xmlNode* assessment = XmlPath::Cached("component/adverseEventAssessment").Find(event);
  if (assessment) {
    // The assessment's parent, the component element, is marked taken so it is not among the
    // children kept.
    state.Take(assessment->parent);
    read::Patient(assessment, out.r2, state);
    read::Drugs(assessment, out.r2, state);
  }
  // Summary runs even without an assessment, and is then given null.
  read::Summary(event, assessment, out.r2, state);
  read::J2Items(event, out.r2, state);
  KeepTheRest(doc, state, out.kept);
  return out;
}

}  // namespace

bool IsR3Batch(const std::string& bytes) {
  size_t at = 0;
  // Skips "<?" and "<!" openings and judges only the first other tag, without parsing: a root of
  // any other name is not a batch.
  while ((at = bytes.find('<', at)) != std::string::npos) {
    char next = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
    if (next != '?' && next != '!') {
      return bytes.compare(at + 1, 17, "MCCI_IN200100UV01") == 0;
    }
    ++at;
  }
  return false;
}

std::vector<R3Case> ReadR3Batch(const std::string& bytes, const std::string& source) {
  DocPtr doc = ParseXml(bytes, source);
  xmlNode* batch = xmlDocGetRootElement(doc.get());
  if (!IsElement(batch, "MCCI_IN200100UV01")) {
    throw DataError(error_code::kBadArgument,
                    fmt::format("not an E2B(R3) batch: the root is <{}>, not <MCCI_IN200100UV01>",
                                batch ? reinterpret_cast<const char*>(batch->name) : ""),
                    Place(source, batch));
  }
  std::vector<R3Case> cases;
  for (xmlNode* message : Kids(batch, "PORR_IN049016UV")) {
    cases.push_back(ReadMessage(doc.get(), batch, message, source));
  }
  // A batch with the right root but no message is refused rather than giving an empty list.
  if (cases.empty()) {
    throw DataError(error_code::kBadArgument, "R3 batch without a PORR_IN049016UV message",
                    Place(source, batch));
  }
  return cases;
}

}  // namespace corvane::r3
