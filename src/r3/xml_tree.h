#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::r3 {

inline constexpr const char* kHl7Namespace = "urn:hl7-org:v3";
inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Parses XML text; throws DataError naming `source`, the line and libxml2's reason when the
// text is not well-formed. Entities are not loaded from outside and no network is used.
DocPtr ParseXml(const std::string& text, const std::string& source);

// One element and its content as XML text.
std::string SerialiseNode(xmlDoc* doc, xmlNode* node);

// Reading helpers: element children by local name, attributes, text.
std::vector<xmlNode*> Kids(const xmlNode* node, std::string_view name = {});
xmlNode* Kid(const xmlNode* node, std::string_view name);
bool IsElement(const xmlNode* node, std::string_view name);
std::string Attr(const xmlNode* node, const char* name);
// The same value without a copy when the attribute is plain text, as parsed attributes are;
// `spare` holds the value otherwise.
std::string_view AttrView(const xmlNode* node, const char* name, std::string& spare);
bool HasAttr(const xmlNode* node, const char* name);
// The xsi:type of an element, or empty.
std::string XsiType(const xmlNode* node);
std::string Text(const xmlNode* node);

}  // namespace corvane::r3
