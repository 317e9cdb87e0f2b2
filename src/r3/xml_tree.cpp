/*
 * Wraps libxml2 to parse message text into an owned document and to read elements, attributes,
 * xsi:type and text from parsed nodes. ParseXml is the entry point: it parses with network access
 * and error printing switched off, and turns a failed parse into a DataError carrying the source
 * name, the line and the parser's message. Each reading helper accepts a null node and then
 * returns an empty result, so lookups can be chained without checks. Strings that libxml2
 * allocates are copied into std::string and freed before returning.
 */
#include "r3/xml_tree.h"

#include <libxml/parser.h>

#include <fmt/format.h>

#include "core/error.h"

namespace corvane::r3 {

namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
// A null pointer reads as an empty string, so an absent attribute or content gives "".
std::string S(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

}  // namespace

DocPtr ParseXml(const std::string& text, const std::string& source) {
  // A separate context is used so that wellFormed and the last error can still be read after
  // parsing.
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) throw DataError(error_code::kBadArgument, "XML parser unavailable", source);
  xmlDoc* doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()),
                                  source.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                      XML_PARSE_HUGE);
  // Read before the context is freed; a document returned with wellFormed false is still rejected
  // below.
  bool well_formed = context->wellFormed;
  // The parser stops at the first fatal error, so the last error is the one that broke it.
  const xmlError* error = xmlCtxtGetLastError(context);
  int line = error ? error->line : 0;
  std::string reason = error && error->message ? error->message : "not well-formed";
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
  xmlFreeParserCtxt(context);
  // DocPtr takes ownership on success; on failure the document is freed before throwing.
  if (doc && well_formed) return DocPtr(doc);
  if (doc) xmlFreeDoc(doc);
  throw DataError(error_code::kBadArgument, "not well-formed XML: " + reason,
                  fmt::format("{}, line {}", source, line));
}

std::string SerialiseNode(xmlDoc* doc, xmlNode* node) {
  xmlBuffer* buffer = xmlBufferCreate();
  // Level 0 and format 0 add no indentation; the node's children are written with it.
  xmlNodeDump(buffer, doc, node, 0, 0);
  std::string out = S(xmlBufferContent(buffer));
  xmlBufferFree(buffer);
  return out;
}

bool IsElement(const xmlNode* node, std::string_view name) {
  return node && node->type == XML_ELEMENT_NODE &&
         name == reinterpret_cast<const char*>(node->name);
}

std::vector<xmlNode*> Kids(const xmlNode* node, std::string_view name) {
  std::vector<xmlNode*> out;
  if (!node) return out;
  for (xmlNode* kid = node->children; kid; kid = kid->next) {
    // An empty name selects every element child; text and comment nodes are always skipped.
    if (kid->type == XML_ELEMENT_NODE && (name.empty() || IsElement(kid, name))) {
      out.push_back(kid);
    }
  }
  return out;
}

xmlNode* Kid(const xmlNode* node, std::string_view name) {
  if (!node) return nullptr;
  for (xmlNode* kid = node->children; kid; kid = kid->next) {
    if (IsElement(kid, name)) return kid;
  }
  return nullptr;
}

std::string Attr(const xmlNode* node, const char* name) {
  if (!node) return {};
  // xmlGetProp returns a freshly allocated copy or null, and S turns null into "".
  xmlChar* value = xmlGetProp(node, X(name));
  std::string out = S(value);
  xmlFree(value);
  return out;
}

// The fast path returns a view into the tree, valid only while the document lives; when the value
// is built instead, it lives in `spare`.
std::string_view AttrView(const xmlNode* node, const char* name, std::string& spare) {
  if (!node || node->type != XML_ELEMENT_NODE) return {};
  for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
    if (!xmlStrEqual(attr->name, X(name))) continue;
    const xmlNode* text = attr->children;
    // A lone text child means the value is stored as one string and can be viewed without copying.
    if (text && text->type == XML_TEXT_NODE && !text->next && text->content) {
      return reinterpret_cast<const char*>(text->content);
    }
    spare = Attr(node, name);  // entity references in the value: as libxml2 joins them
    return spare;
  }
  // Only a DTD can give an attribute that the element does not hold.
  if (!node->doc || (!node->doc->intSubset && !node->doc->extSubset)) return {};
  spare = Attr(node, name);
  return spare;
}

bool HasAttr(const xmlNode* node, const char* name) {
  return node && xmlHasProp(node, X(name)) != nullptr;
}

std::string XsiType(const xmlNode* node) {
  if (!node) return {};
  // Matched by namespace URI, so any prefix bound to the XSI namespace works.
  xmlChar* value = xmlGetNsProp(node, X("type"), X(kXsiNamespace));
  std::string out = S(value);
  xmlFree(value);
  return out;
}

std::string Text(const xmlNode* node) {
  if (!node) return {};
  // The content joins the text of every descendant, so an element with child elements includes
  // their text too.
  xmlChar* value = xmlNodeGetContent(node);
  std::string out = S(value);
  xmlFree(value);
  return out;
}

}  // namespace corvane::r3
