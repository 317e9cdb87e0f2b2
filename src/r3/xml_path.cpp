#include "r3/xml_path.h"

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

#include "r3/codes.h"
#include "r3/xml_tree.h"

namespace corvane::r3 {

namespace {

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
void AddStructuralAttributes(xmlNode* node) {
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
  auto found = kClassMood.find(reinterpret_cast<const char*>(node->name));
  if (found == kClassMood.end()) return;
  SetAttr(node, "classCode", found->second.first);
  SetAttr(node, "moodCode", found->second.second);
}

}  // namespace

void SetCode(xmlNode* node, const std::string& code, const char* system) {
  SetAttr(node, "code", code);
  if (system && *system) SetAttr(node, "codeSystem", system);
}

const XmlPath& XmlPath::Cached(std::string_view text) {
  thread_local std::map<std::string, std::unique_ptr<XmlPath>, std::less<>> paths;
  auto found = paths.find(text);
  if (found == paths.end()) {
    found = paths.emplace(std::string(text), std::make_unique<XmlPath>(text)).first;
  }
  return *found->second;
}

XmlPath::XmlPath(std::string_view text) {
  for (const std::string& part : Split(text, '/')) {
    if (part.empty()) continue;
    if (part.starts_with("@")) {
      attribute_ = part.substr(1);
      continue;
    }
    Step step;
    size_t open = part.find_first_of("[{");
    step.name = part.substr(0, open);
    while (open != std::string::npos) {
      char close = part[open] == '[' ? ']' : '}';
      size_t end = part.find(close, open);
      std::string inner = part.substr(open + 1, end - open - 1);
      if (close == '}') {
        step.xsi_type = inner;
      } else if (inner.starts_with("@")) {
        size_t equals = inner.find('=');
        step.key_attribute = inner.substr(1, equals - 1);
        step.key_values = Split(std::string_view(inner).substr(equals + 1), '|');
      } else {
        CodeOf(inner);  // a word the code lists do not hold is a programming fault
        step.code_word = inner;
      }
      open = part.find_first_of("[{", end);
    }
    steps_.push_back(std::move(step));
  }
}

bool XmlPath::Matches(const xmlNode* node, const Step& step) const {
  if (!IsElement(node, step.name)) return false;
  if (!step.code_word.empty()) {
    xmlNode* code = Kid(node, "code");
    if (!code || !CodeIs(Attr(code, "code"), Attr(code, "codeSystem"), step.code_word)) {
      return false;
    }
  }
  if (!step.key_attribute.empty()) {
    std::string value = Attr(node, step.key_attribute.c_str());
    bool any = false;
    for (const auto& wanted : step.key_values) any = any || value == wanted;
    if (!any) return false;
  }
  return true;
}

xmlNode* XmlPath::FindFrom(xmlNode* node, size_t step) const {
  if (step == steps_.size()) return node;
  for (xmlNode* kid = node ? node->children : nullptr; kid; kid = kid->next) {
    if (!Matches(kid, steps_[step])) continue;
    if (xmlNode* found = FindFrom(kid, step + 1)) return found;
  }
  return nullptr;
}

void XmlPath::FindAllFrom(xmlNode* node, size_t step, std::vector<xmlNode*>& out) const {
  if (step == steps_.size()) {
    out.push_back(node);
    return;
  }
  for (xmlNode* kid = node ? node->children : nullptr; kid; kid = kid->next) {
    if (Matches(kid, steps_[step])) FindAllFrom(kid, step + 1, out);
  }
}

xmlNode* XmlPath::Find(xmlNode* from) const { return FindFrom(from, 0); }

std::vector<xmlNode*> XmlPath::FindAll(xmlNode* from) const {
  std::vector<xmlNode*> out;
  FindAllFrom(from, 0, out);
  return out;
}

xmlNode* XmlPath::FirstStep(xmlNode* from) const {
  if (steps_.empty()) return nullptr;
  for (xmlNode* kid = from ? from->children : nullptr; kid; kid = kid->next) {
    if (Matches(kid, steps_[0]) && FindFrom(kid, 1)) return kid;
  }
  return nullptr;
}

xmlNode* XmlPath::NewChild(xmlNode* parent, const Step& step) const {
  xmlNode* node = AddKid(parent, step.name.c_str());
  if (!step.key_attribute.empty()) SetAttr(node, step.key_attribute.c_str(), step.key_values[0]);
  AddStructuralAttributes(node);
  if (!step.code_word.empty()) {
    const IchCode& code = CodeOf(step.code_word);
    SetCode(AddKid(node, "code"), code.number, code.system);
  }
  if (!step.xsi_type.empty()) SetXsiType(node, step.xsi_type.c_str());
  return node;
}

xmlNode* XmlPath::MakeFrom(xmlNode* node, size_t step, bool fresh) const {
  if (step == steps_.size()) return node;
  const Step& here = steps_[step];
  bool leads_to_key = step + 1 < steps_.size() && steps_[step + 1].keyed();
  if (!fresh) {
    for (xmlNode* kid = node->children; kid; kid = kid->next) {
      if (Matches(kid, here) && FindFrom(kid, step + 1)) return MakeFrom(kid, step + 1, false);
    }
    if (!(leads_to_key && !here.keyed())) {
      for (xmlNode* kid = node->children; kid; kid = kid->next) {
        if (Matches(kid, here)) return MakeFrom(kid, step + 1, false);
      }
    }
  }
  return MakeFrom(NewChild(node, here), step + 1, fresh);
}

xmlNode* XmlPath::Make(xmlNode* from) const { return MakeFrom(from, 0, false); }

xmlNode* XmlPath::MakeNew(xmlNode* from) const { return MakeFrom(from, 0, true); }

std::string XmlPath::Read(xmlNode* from) const {
  xmlNode* node = Find(from);
  if (!node) return {};
  return attribute_.empty() ? Text(node) : Attr(node, attribute_.c_str());
}

void XmlPath::Write(xmlNode* from, const std::string& value) const {
  if (value.empty()) return;
  xmlNode* node = Make(from);
  if (attribute_.empty()) {
    SetText(node, value);
  } else {
    SetAttr(node, attribute_.c_str(), value);
  }
}

}  // namespace corvane::r3
