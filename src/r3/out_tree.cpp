/*
 * Builds and reads an element tree whose nodes, attributes, namespace declarations and text all
 * live in the OutTree's arena and are linked by parent, first and last child, and sibling
 * pointers. Every name passes through InternName, so name equality is a pointer comparison; the
 * public setters turn C-string names into interned Names before calling PutAttr or a link helper.
 * Parsed libxml2 subtrees enter through AddCopy, which recurses through CopyOf and copies all text
 * with Store, so the copy does not point into the libxml2 document. The read helpers look only at
 * element children and match attributes by local name alone.
 */
#include "r3/out_tree.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace corvane::r3 {

namespace {

// Appends node as the last child; node must not be linked yet, and its next stays null as NewNode
// made it. For a parent with one child A, node->prev becomes A, A->next becomes node, and
// parent->last becomes node.
void LinkLast(OutNode* parent, OutNode* node) {
  node->parent = parent;
  node->prev = parent->last;
  if (parent->last) {
    parent->last->next = node;
  } else {
    parent->children = node;
  }
  parent->last = node;
}

// Inserts node just ahead of sibling, taking over the parent's first-child pointer when sibling
// was first; parent->last never changes here. For a root with no parent, only the sibling links
// change.
void LinkBefore(OutNode* sibling, OutNode* node) {
  node->parent = sibling->parent;
  node->next = sibling;
  node->prev = sibling->prev;
  if (sibling->prev) {
    sibling->prev->next = node;
  } else if (sibling->parent) {
    sibling->parent->children = node;
  }
  sibling->prev = node;
}

// Mirror of LinkBefore: parent->last moves to node when sibling was the last child, and
// parent->children never changes.
void LinkAfter(OutNode* sibling, OutNode* node) {
  node->parent = sibling->parent;
  node->prev = sibling;
  node->next = sibling->next;
  if (sibling->next) {
    sibling->next->prev = node;
  } else if (sibling->parent) {
    sibling->parent->last = node;
  }
  sibling->next = node;
}

// Sets the attribute with this prefix and name, where it stands or after the others.
void PutAttr(OutNode* node, Name prefix, Name name, std::string_view value) {
  // Walking a pointer-to-pointer leaves link on the null tail after the loop, so a new attribute
  // is stored there and order is kept with no special case for an empty list. A match needs both
  // prefix and name, so xsi:type and a plain type are separate attributes.
  OutAttr** link = &node->attributes;
  for (; *link; link = &(*link)->next) {
    if ((*link)->name == name && (*link)->prefix == prefix) {
      (*link)->value = node->doc->Store(value);
      return;
    }
  }
  OutAttr* attr = node->doc->NewAttr();
  attr->prefix = prefix;
  attr->name = name;
  attr->value = node->doc->Store(value);
  *link = attr;
}

// A null libxml2 string becomes an empty Name with null text, not an interned empty string, so
// tests such as !name still see "none".
Name InternOrNone(const xmlChar* name) {
  return name ? InternName(reinterpret_cast<const char*>(name)) : Name();
}

// Null content gives a view with null data, which OutNode reads as "none at all"; non-null content
// goes through Store, whose views always have non-null data.
std::string_view ContentOf(OutTree& tree, const xmlChar* content) {
  return content ? tree.Store(reinterpret_cast<const char*>(content)) : std::string_view();
}

// Only text children of the attribute are joined; children of any other type add nothing to the
// value.
std::string AttrValueOf(const xmlAttr* attr) {
  std::string value;
  for (const xmlNode* part = attr->children; part; part = part->next) {
    if (part->type == XML_TEXT_NODE && part->content) {
      value += reinterpret_cast<const char*>(part->content);
    }
  }
  return value;
}

// Returns null for node types the tree does not model; callers then link nothing.
OutNode* CopyOf(OutTree& tree, const xmlNode* from) {
  OutNode* node = nullptr;
  switch (from->type) {
    case XML_ELEMENT_NODE:
      node = tree.NewNode(OutNode::Kind::kElement, InternOrNone(from->name));
      break;
    case XML_TEXT_NODE:
      node = tree.NewNode(OutNode::Kind::kText, Name());
      break;
    case XML_CDATA_SECTION_NODE:
      node = tree.NewNode(OutNode::Kind::kCData, Name());
      break;
    case XML_COMMENT_NODE:
      node = tree.NewNode(OutNode::Kind::kComment, Name());
      break;
    case XML_PI_NODE:
      node = tree.NewNode(OutNode::Kind::kPi, InternOrNone(from->name));
      break;
    default:
      return nullptr;  // nothing else stands inside a parsed element without a DTD
  }
  // Text, CDATA, comments and processing instructions carry only content, so their copy ends here.
  if (node->kind != OutNode::Kind::kElement) {
    node->content = ContentOf(tree, from->content);
    return node;
  }
  // Kept elements keep libxml2's line number; elements made by AddKid and its kin keep 0.
  node->line = xmlGetLineNo(from);
  node->prefix = from->ns ? InternOrNone(from->ns->prefix) : Name();
  // Declarations without an href are skipped.
  for (const xmlNs* ns = from->nsDef; ns; ns = ns->next) {
    if (ns->href) DeclareNamespace(node, InternOrNone(ns->prefix), ContentOf(tree, ns->href));
  }
  // Going through PutAttr means a second attribute with the same prefix and name overwrites the
  // first, where it stands.
  for (const xmlAttr* attr = from->properties; attr; attr = attr->next) {
    PutAttr(node, attr->ns ? InternOrNone(attr->ns->prefix) : Name(), InternOrNone(attr->name),
            AttrValueOf(attr));
  }
  // Recursion depth follows the depth of the parsed subtree; unsupported kids are dropped.
  for (const xmlNode* kid = from->children; kid; kid = kid->next) {
    if (OutNode* copy = CopyOf(tree, kid)) LinkLast(node, copy);
  }
  return node;
}

// Text and CDATA are joined in document order, descending into child elements; comments and
// processing instructions add nothing.
void AppendText(const OutNode* node, std::string& out) {
  for (const OutNode* kid = node->children; kid; kid = kid->next) {
    if (kid->kind == OutNode::Kind::kText || kid->kind == OutNode::Kind::kCData) {
      out += kid->content;
    } else if (kid->kind == OutNode::Kind::kElement) {
      AppendText(kid, out);
    }
  }
}

}  // namespace

// The thread_local map's keys are views into strings of the shared set. An unordered_set never
// moves its elements on rehash, so those views and the returned Name stay valid for the program's
// life.
Name InternName(std::string_view name) {
  // Each thread looks in its own copy first, so that the shared one is locked only for a name
  // the thread has not seen yet.
  thread_local std::unordered_map<std::string_view, Name> seen;
  auto found = seen.find(name);
  if (found != seen.end()) return found->second;
  static std::mutex mutex;
  static std::unordered_set<std::string> names;
  std::lock_guard lock(mutex);
  // emplace returns the existing element when the name is already there, so every thread gets the
  // same address for the same name.
  const std::string& stored = *names.emplace(name).first;
  Name interned{stored.c_str(), static_cast<uint32_t>(stored.size())};
  // The key is the stored string, not the caller's view, which may not outlive this call.
  seen.emplace(stored, interned);
  return interned;
}

// The arena starts with a 64 KiB buffer; the root is made here, so root() is never null.
OutTree::OutTree(const char* root_name) : arena_(64 * 1024) {
  root_ = NewNode(OutNode::Kind::kElement, InternName(root_name));
}

OutNode* OutTree::NewNode(OutNode::Kind kind, Name name) {
  OutNode* node = New<OutNode>();
  node->kind = kind;
  node->name = name;
  node->doc = this;
  return node;
}

// Empty text returns a view of a literal so data() is non-null, which keeps "empty" apart from the
// null "none" that ContentOf gives.
std::string_view OutTree::Store(std::string_view text) {
  if (text.empty()) return std::string_view("", 0);
  text_bytes_ += text.size();
  char* copy = static_cast<char*>(arena_.allocate(text.size(), 1));
  text.copy(copy, text.size());
  return {copy, text.size()};
}

OutNode* AddKid(OutNode* parent, const char* name) { return AddKid(parent, InternName(name)); }

// A null parent gives null, so a chain of AddKid calls under a missing element writes nothing.
OutNode* AddKid(OutNode* parent, Name name) {
  if (!parent) return nullptr;
  OutNode* node = parent->doc->NewNode(OutNode::Kind::kElement, name);
  LinkLast(parent, node);
  return node;
}

OutNode* AddFirstKid(OutNode* parent, const char* name) {
  if (!parent) return nullptr;
  // With no children there is no first child to insert before, so the new node is appended
  // instead.
  if (!parent->children) return AddKid(parent, name);
  return AddBefore(parent->children, name);
}

OutNode* AddBefore(OutNode* sibling, const char* name) {
  if (!sibling) return nullptr;
  OutNode* node = sibling->doc->NewNode(OutNode::Kind::kElement, InternName(name));
  LinkBefore(sibling, node);
  return node;
}

OutNode* AddAfter(OutNode* sibling, const char* name) {
  if (!sibling) return nullptr;
  OutNode* node = sibling->doc->NewNode(OutNode::Kind::kElement, InternName(name));
  LinkAfter(sibling, node);
  return node;
}

void SetAttr(OutNode* node, const char* name, std::string_view value) {
  if (node) PutAttr(node, Name(), InternName(name), value);
}

void SetAttr(OutNode* node, Name name, std::string_view value) {
  if (node) PutAttr(node, Name(), name, value);
}

void SetXsiType(OutNode* node, const char* type) {
  // The two names are interned once, on the first call.
  static const Name kXsi = InternName("xsi");
  static const Name kType = InternName("type");
  if (node) PutAttr(node, kXsi, kType, type);
}

// Text added after text extends the last text node. For a last kid "ab" and text "cd", "abcd" is
// stored anew and the old bytes stay in the arena. After an element, or with no children, a new
// text node is appended.
void SetText(OutNode* node, std::string_view text) {
  if (!node || text.empty()) return;
  OutTree& tree = *node->doc;
  if (node->last && node->last->kind == OutNode::Kind::kText) {
    // libxml2 merges text added after text into one node; so does this tree.
    std::string joined(node->last->content);
    joined += text;
    node->last->content = tree.Store(joined);
    return;
  }
  OutNode* kid = tree.NewNode(OutNode::Kind::kText, Name());
  kid->content = tree.Store(text);
  LinkLast(node, kid);
}

// Declarations are appended in call order; a second one for the same prefix is added, not merged.
void DeclareNamespace(OutNode* node, Name prefix, std::string_view href) {
  OutNamespace* ns = node->doc->NewNamespace();
  ns->prefix = prefix;
  ns->href = node->doc->Store(href);
  OutNamespace** link = &node->namespaces;
  while (*link) link = &(*link)->next;
  *link = ns;
}

// A parsed node of an unsupported type adds nothing.
void AddCopy(OutNode* parent, const xmlNode* node) {
  if (OutNode* copy = CopyOf(*parent->doc, node)) LinkLast(parent, copy);
}

// Interning the asked name adds it to the shared vocabulary when it is new.
bool IsElement(const OutNode* node, std::string_view name) {
  return node && node->kind == OutNode::Kind::kElement && node->name == InternName(name);
}

// Returns the first element child with that name, in document order.
OutNode* Kid(const OutNode* node, std::string_view name) {
  if (!node) return nullptr;
  Name wanted = InternName(name);
  for (OutNode* kid = node->children; kid; kid = kid->next) {
    if (kid->kind == OutNode::Kind::kElement && kid->name == wanted) return kid;
  }
  return nullptr;
}

std::vector<OutNode*> Kids(const OutNode* node, std::string_view name) {
  std::vector<OutNode*> out;
  if (!node) return out;
  // An empty name becomes a null Name, and the loop then accepts every element child.
  Name wanted = name.empty() ? Name() : InternName(name);
  for (OutNode* kid = node->children; kid; kid = kid->next) {
    if (kid->kind == OutNode::Kind::kElement && (!wanted || kid->name == wanted)) {
      out.push_back(kid);
    }
  }
  return out;
}

// Matches on the local name only, ignoring the prefix, and returns the first match in list order.
const OutAttr* FindAttr(const OutNode* node, Name name) {
  if (!node) return nullptr;
  for (const OutAttr* attr = node->attributes; attr; attr = attr->next) {
    if (attr->name == name) return attr;
  }
  return nullptr;
}

// A missing attribute and an empty value both give "".
std::string Attr(const OutNode* node, const char* name) {
  const OutAttr* attr = FindAttr(node, InternName(name));
  return attr ? std::string(attr->value) : std::string();
}

bool HasAttr(const OutNode* node, const char* name) {
  return FindAttr(node, InternName(name)) != nullptr;
}

// For an element, the text of all its descendants; for other kinds, their own content.
std::string Text(const OutNode* node) {
  std::string out;
  if (!node) return out;
  if (node->kind == OutNode::Kind::kElement) {
    AppendText(node, out);
  } else {
    out = node->content;
  }
  return out;
}

}  // namespace corvane::r3
