#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "r3/codes.h"
#include "r3/out_tree.h"

namespace corvane::r3 {

// A short path below an element, used both to read a value and to make the elements that
// hold it. Steps are separated by '/':
//   name               the first child of that name (made when missing)
//   name[word]         a child whose <code> names the ICH code `word` (made with that code)
//   name[@a=v1|v2]     a child whose attribute a is v1 or v2 (made with v1)
//   name{T}            a child of that name, made with xsi:type T
// The last step is either "@attribute" or an element whose text is the value. An unkeyed step
// followed by a keyed one makes a new element when no existing one leads to the key, so that
// repeated wrappers such as subjectOf2 each hold one keyed element.
// A path reads a parsed message (libxml2 nodes) and reads and writes a message being written.
class XmlPath {
 public:
  explicit XmlPath(std::string_view text);
  // The same path, parsed once per thread: the mapping names a few hundred paths and asks for
  // each of them once per row.
  static const XmlPath& Cached(std::string_view text);

  // The element the path's element steps lead to, or null.
  xmlNode* Find(xmlNode* from) const;
  OutNode* Find(OutNode* from) const;
  // Every element the element steps lead to, in document order.
  std::vector<xmlNode*> FindAll(xmlNode* from) const;
  std::vector<OutNode*> FindAll(OutNode* from) const;
  // Finds or makes the elements of the path.
  OutNode* Make(OutNode* from) const;
  // Makes a new element for the last element step (and the unkeyed steps before it).
  OutNode* MakeNew(OutNode* from) const;

  // The value the path names below `from`, or empty.
  std::string Read(xmlNode* from) const;
  std::string Read(OutNode* from) const;
  // Writes a non-empty value (making the elements); an empty one writes nothing.
  void Write(OutNode* from, const std::string& value) const;
  // The child of `from` that the first step selected when `Find` succeeded.
  xmlNode* FirstStep(xmlNode* from) const;

  bool has_attribute() const { return !attribute_.empty(); }

 private:
  struct Step {
    std::string name;
    Name interned;                  // the name as the written tree holds it
    const IchCode* code = nullptr;  // the [word] key
    std::string key_attribute;
    Name interned_key;
    std::vector<std::string> key_values;
    std::string xsi_type;
    // classCode and moodCode that every made element of this name carries, or null.
    const std::pair<const char*, const char*>* class_mood = nullptr;
    bool keyed() const { return code || !key_attribute.empty(); }
  };
  bool Matches(const xmlNode* node, const Step& step) const;
  bool Matches(const OutNode* node, const Step& step) const;
  template <class Node>
  Node* FindFrom(Node* node, size_t step) const;
  template <class Node>
  void FindAllFrom(Node* node, size_t step, std::vector<Node*>& out) const;
  OutNode* MakeFrom(OutNode* node, size_t step, bool fresh) const;
  OutNode* NewChild(OutNode* parent, const Step& step) const;

  std::vector<Step> steps_;
  std::string attribute_;
  Name interned_attribute_;
};

// Sets code and codeSystem of a coded element.
void SetCode(OutNode* node, std::string_view code, const char* system);

}  // namespace corvane::r3
