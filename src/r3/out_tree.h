#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

// The tree of an R3 message being written. A message of a few megabytes has tens of thousands
// of elements and attributes; as libxml2 nodes each of them cost several allocations, a search
// of the name dictionary and a walk of the attribute list. Here nodes and their text live in
// one arena that goes with the tree, names are stored once and compare by address, and the
// tree writes its own bytes exactly as libxml2's indented UTF-8 output would.
namespace corvane::r3 {

// The one stored copy of a name: equal names have the same address, so they compare as
// pointers. Names come from the mapping and from the elements of kept items, a vocabulary of
// a few hundred words that stays for the life of the program.
struct Name {
  const char* text = nullptr;
  uint32_t size = 0;
  bool operator==(const Name& other) const { return text == other.text; }
  explicit operator bool() const { return text != nullptr; }
  std::string_view view() const { return {text, size}; }
};
Name InternName(std::string_view name);

class OutTree;

struct OutAttr {
  Name prefix;  // namespace prefix, or none
  Name name;
  std::string_view value;
  OutAttr* next = nullptr;
};

struct OutNamespace {
  Name prefix;  // none for the default namespace
  std::string_view href;
  OutNamespace* next = nullptr;
};

// An element, or text, CDATA, a comment or a processing instruction of a kept item.
struct OutNode {
  enum class Kind : uint8_t { kElement, kText, kCData, kComment, kPi };
  Kind kind = Kind::kElement;
  long line = 0;  // where a kept element stood in its item; 0 for made ones
  Name name;      // element name or processing-instruction target
  Name prefix;
  std::string_view content;  // of the other kinds; a null data() means none at all
  OutNamespace* namespaces = nullptr;
  OutAttr* attributes = nullptr;
  OutTree* doc = nullptr;
  OutNode* parent = nullptr;
  OutNode* children = nullptr;  // the first child
  OutNode* last = nullptr;
  OutNode* next = nullptr;
  OutNode* prev = nullptr;
};

class OutTree {
 public:
  // A tree whose root element is `root_name`.
  explicit OutTree(const char* root_name);
  OutTree(const OutTree&) = delete;
  OutTree& operator=(const OutTree&) = delete;

  OutNode* root() const { return root_; }
  // A node of this tree, not yet linked.
  OutNode* NewNode(OutNode::Kind kind, Name name);
  OutAttr* NewAttr() { return New<OutAttr>(); }
  OutNamespace* NewNamespace() { return New<OutNamespace>(); }
  // A copy of `text` that lives as long as the tree.
  std::string_view Store(std::string_view text);
  // The UTF-8 bytes of the whole message with its XML declaration, indented by two spaces a
  // level, as libxml2 writes a document with formatting on.
  std::string Serialise() const;

 private:
  template <class T>
  T* New() {
    ++items_;
    return new (arena_.allocate(sizeof(T), alignof(T))) T{};
  }

  std::pmr::monotonic_buffer_resource arena_;
  OutNode* root_;
  // What the tree holds, for a first guess of the size of its text.
  size_t items_ = 0;
  size_t text_bytes_ = 0;
};

// Writing. Each setter ignores a null node, as libxml2's do, so that an element with no place
// to go is simply not written.
OutNode* AddKid(OutNode* parent, const char* name);
OutNode* AddKid(OutNode* parent, Name name);
// A new element as the first child of `parent`.
OutNode* AddFirstKid(OutNode* parent, const char* name);
// A new element just before or after `sibling`; null when there is no sibling.
OutNode* AddBefore(OutNode* sibling, const char* name);
OutNode* AddAfter(OutNode* sibling, const char* name);
// Sets an attribute, in place when it is already there, else after the others.
void SetAttr(OutNode* node, const char* name, std::string_view value);
void SetAttr(OutNode* node, Name name, std::string_view value);
void SetXsiType(OutNode* node, const char* type);
// Adds text after the content; empty text adds nothing.
void SetText(OutNode* node, std::string_view text);
void DeclareNamespace(OutNode* node, Name prefix, std::string_view href);
// Copies a parsed node and everything below it as the last child of `parent`.
void AddCopy(OutNode* parent, const xmlNode* node);

// Reading back what was written. Attributes are found by their local name, whatever their
// namespace, as libxml2's xmlGetProp finds them.
bool IsElement(const OutNode* node, std::string_view name);
OutNode* Kid(const OutNode* node, std::string_view name);
std::vector<OutNode*> Kids(const OutNode* node, std::string_view name = {});
const OutAttr* FindAttr(const OutNode* node, Name name);
std::string Attr(const OutNode* node, const char* name);
bool HasAttr(const OutNode* node, const char* name);
// The text of the node and of everything below it.
std::string Text(const OutNode* node);

}  // namespace corvane::r3
