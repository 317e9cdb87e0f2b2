/*
 * Parses small path expressions into steps and walks them over two tree kinds: parsed input
 * (xmlNode) and output under construction (OutNode). Steps are separated by '/'. A step is an
 * element name, optionally followed by [@attr=v1|v2] as a key, [word] for an ICH code child, and
 * {type} for an xsi type; a trailing @attr selects the attribute that Read and Write use. Cached
 * parses each text once per thread. Find and Read search depth first and return the first branch
 * on which the whole path resolves. Make and MakeNew create the missing steps with their key,
 * class and mood, code and xsi type, so that the made node matches the same path.
 */
#include "r3/xml_path.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "r3/xml_tree.h"

namespace corvane::r3 {

namespace {

// Empty pieces are kept: "a||b" gives "a", "", "b", and empty text gives one empty string.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    out.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// HL7 structural attributes that every made element of these kinds carries.
const std::pair<const char*, const char*>* ClassMoodOf(std::string_view name) {
  // An element name absent from this map gets no classCode or moodCode when made.
  static const std::map<std::string_view, std::pair<const char*, const char*>> kClassMood{
      {"observation", {"OBS", "EVN"}},
      {"observationEvent", {"OBS", "EVN"}},
      {"organizer", {"CATEGORY", "EVN"}},
      {"substanceAdministration", {"SBADM", "EVN"}},
      {"investigationCharacteristic", {"OBS", "EVN"}},
      {"causalityAssessment", {"OBS", "EVN"}},
      {"controlActEvent", {"CACT", "EVN"}},
      {"relatedInvestigation", {"INVSTG", "EVN"}},
      {"act", {"ACT", "EVN"}},
      {"researchStudy", {"CLNTRL", "EVN"}},
  };
  auto found = kClassMood.find(name);
  return found == kClassMood.end() ? nullptr : &found->second;
}

// True when a <code> element's code and code system name the ICH code, as CodeIs says.
bool NamesCode(std::string_view code, std::string_view system, const IchCode& wanted) {
  // A code matches by the word alone, or by the number together with the code system.
  return code == wanted.word || (code == wanted.number && system == wanted.system);
}

std::string_view ValueOf(const OutAttr* attr) { return attr ? attr->value : std::string_view(); }

const Name kCodeName = InternName("code");
const Name kCodeSystemName = InternName("codeSystem");
const Name kClassCodeName = InternName("classCode");
const Name kMoodCodeName = InternName("moodCode");

// With is_transparent and std::equal_to<>, lookups can take a string_view without building a
// std::string.
struct PathHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

void SetCode(OutNode* node, std::string_view code, const char* system) {
  SetAttr(node, kCodeName, code);
  // A null or empty system leaves codeSystem unset.
  if (system && *system) SetAttr(node, kCodeSystemName, system);
}

const XmlPath& XmlPath::Cached(std::string_view text) {
  // Each thread has its own map, and unique_ptr keeps every XmlPath at a fixed address even when
  // the map rehashes, so the returned references stay valid.
  thread_local std::unordered_map<std::string, std::unique_ptr<XmlPath>, PathHash, std::equal_to<>>
      paths;
  auto found = paths.find(text);
  if (found == paths.end()) {
    found = paths.emplace(std::string(text), std::make_unique<XmlPath>(text)).first;
  }
  return *found->second;
}

XmlPath::XmlPath(std::string_view text) {
  for (const std::string& part : Split(text, '/')) {
    // Empty pieces from leading, trailing or doubled slashes are skipped.
    if (part.empty()) continue;
    // An @ piece anywhere sets the attribute to read or write; a later one replaces an earlier
    // one.
    if (part.starts_with("@")) {
      attribute_ = part.substr(1);
      interned_attribute_ = InternName(attribute_);
      continue;
    }
    Step step;
    size_t open = part.find_first_of("[{");
    step.name = part.substr(0, open);
    step.interned = InternName(step.name);
    step.class_mood = ClassMoodOf(step.name);
    // Loops over each bracket group: "value{CE}" gives name value and xsi type CE, and
    // "id[@root=a|b]" gives key root with values a and b.
    while (open != std::string::npos) {
      char close = part[open] == '[' ? ']' : '}';
      size_t end = part.find(close, open);
      std::string inner = part.substr(open + 1, end - open - 1);
      if (close == '}') {
        step.xsi_type = inner;
      } else if (inner.starts_with("@")) {
        size_t equals = inner.find('=');
        step.key_attribute = inner.substr(1, equals - 1);
        step.interned_key = InternName(step.key_attribute);
        step.key_values = Split(std::string_view(inner).substr(equals + 1), '|');
      } else {
        step.code = &CodeOf(inner);  // a word the code lists do not hold is a programming fault
      }
      open = part.find_first_of("[{", end);
    }
    steps_.push_back(std::move(step));
  }
}

// A node matches when it is an element with the step's name, has a code child naming the step's
// code if one is required, and has a key attribute equal to one of the listed values if a key is
// required.
bool XmlPath::Matches(const xmlNode* node, const Step& step) const {
  if (!IsElement(node, step.name)) return false;
  std::string spare;
  if (step.code) {
    xmlNode* code = Kid(node, "code");
    std::string spare_system;
    if (!code || !NamesCode(AttrView(code, "code", spare),
                            AttrView(code, "codeSystem", spare_system), *step.code)) {
      return false;
    }
  }
  if (!step.key_attribute.empty()) {
    std::string_view value = AttrView(node, step.key_attribute.c_str(), spare);
    bool any = false;
    for (const auto& wanted : step.key_values) any = any || value == wanted;
    if (!any) return false;
  }
  return true;
}

bool XmlPath::Matches(const OutNode* node, const Step& step) const {
  if (node->kind != OutNode::Kind::kElement || node->name != step.interned) return false;
  if (step.code) {
    // Only the first child element named code is checked.
    const OutNode* code = node->children;
    while (code && (code->kind != OutNode::Kind::kElement || code->name != kCodeName)) {
      code = code->next;
    }
    if (!code || !NamesCode(ValueOf(FindAttr(code, kCodeName)),
                            ValueOf(FindAttr(code, kCodeSystemName)), *step.code)) {
      return false;
    }
  }
  if (step.interned_key) {
    std::string_view value = ValueOf(FindAttr(node, step.interned_key));
    bool any = false;
    for (const auto& wanted : step.key_values) any = any || value == wanted;
    if (!any) return false;
  }
  return true;
}

template <class Node>
Node* XmlPath::FindFrom(Node* node, size_t step) const {
  if (step == steps_.size()) return node;
  for (Node* kid = node ? node->children : nullptr; kid; kid = kid->next) {
    if (!Matches(kid, steps_[step])) continue;
    if (Node* found = FindFrom(kid, step + 1)) return found;
  }
  return nullptr;
}

template <class Node>
void XmlPath::FindAllFrom(Node* node, size_t step, std::vector<Node*>& out) const {
  if (step == steps_.size()) {
    out.push_back(node);
    return;
  }
  for (Node* kid = node ? node->children : nullptr; kid; kid = kid->next) {
    if (Matches(kid, steps_[step])) FindAllFrom(kid, step + 1, out);
  }
}

xmlNode* XmlPath::Find(xmlNode* from) const { return FindFrom(from, 0); }

OutNode* XmlPath::Find(OutNode* from) const { return FindFrom(from, 0); }

std::vector<xmlNode*> XmlPath::FindAll(xmlNode* from) const {
  std::vector<xmlNode*> out;
  FindAllFrom(from, 0, out);
  return out;
}

std::vector<OutNode*> XmlPath::FindAll(OutNode* from) const {
  std::vector<OutNode*> out;
  FindAllFrom(from, 0, out);
  return out;
}

// Returns the step-0 child under which the whole path resolves, so that callers can mark the outer
// element as consumed.
xmlNode* XmlPath::FirstStep(xmlNode* from) const {
  if (steps_.empty()) return nullptr;
  for (xmlNode* kid = from ? from->children : nullptr; kid; kid = kid->next) {
    if (Matches(kid, steps_[0]) && FindFrom(kid, 1)) return kid;
  }
  return nullptr;
}

OutNode* XmlPath::NewChild(OutNode* parent, const Step& step) const {
  OutNode* node = AddKid(parent, step.interned);
  // The first listed key value is used: [@root=a|b] makes root="a".
  if (step.interned_key) SetAttr(node, step.interned_key, step.key_values[0]);
  if (step.class_mood) {
    SetAttr(node, kClassCodeName, step.class_mood->first);
    SetAttr(node, kMoodCodeName, step.class_mood->second);
  }
  // The code child gets its number and system, which is enough for NamesCode to match the made
  // node later.
  if (step.code) SetCode(AddKid(node, kCodeName), step.code->number, step.code->system);
  if (!step.xsi_type.empty()) SetXsiType(node, step.xsi_type.c_str());
  return node;
}

// Unless fresh, reuses first a child under which the rest of the path already exists, then any
// child matching this step. When this step is unkeyed and the next step is keyed, the partial
// reuse is skipped, so a keyed child gets a new wrapper of its own. When fresh, a new node is made
// at every remaining step.
OutNode* XmlPath::MakeFrom(OutNode* node, size_t step, bool fresh) const {
  if (step == steps_.size()) return node;
  const Step& here = steps_[step];
  bool leads_to_key = step + 1 < steps_.size() && steps_[step + 1].keyed();
  if (!fresh) {
    for (OutNode* kid = node->children; kid; kid = kid->next) {
      if (Matches(kid, here) && FindFrom(kid, step + 1)) return MakeFrom(kid, step + 1, false);
    }
    if (!(leads_to_key && !here.keyed())) {
      for (OutNode* kid = node->children; kid; kid = kid->next) {
        if (Matches(kid, here)) return MakeFrom(kid, step + 1, false);
      }
    }
  }
  return MakeFrom(NewChild(node, here), step + 1, fresh);
}

OutNode* XmlPath::Make(OutNode* from) const { return MakeFrom(from, 0, false); }

OutNode* XmlPath::MakeNew(OutNode* from) const { return MakeFrom(from, 0, true); }

std::string XmlPath::Read(xmlNode* from) const {
  xmlNode* node = Find(from);
  if (!node) return {};
  // Without an attribute, the element's text is returned.
  return attribute_.empty() ? Text(node) : Attr(node, attribute_.c_str());
}

std::string XmlPath::Read(OutNode* from) const {
  OutNode* node = Find(from);
  if (!node) return {};
  if (attribute_.empty()) return Text(node);
  return std::string(ValueOf(FindAttr(node, interned_attribute_)));
}

void XmlPath::Write(OutNode* from, const std::string& value) const {
  // An empty value creates no nodes.
  if (value.empty()) return;
  OutNode* node = Make(from);
  if (attribute_.empty()) {
    SetText(node, value);
  } else {
    SetAttr(node, interned_attribute_, value);
  }
}

}  // namespace corvane::r3
