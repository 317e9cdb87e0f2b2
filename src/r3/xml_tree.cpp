#include "r3/xml_tree.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <fmt/format.h>

#include "core/error.h"

namespace corvane::r3 {

namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
std::string S(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

}  // namespace

DocPtr ParseXml(const std::string& text, const std::string& source) {
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) throw DataError(error_code::kBadArgument, "XML parser unavailable", source);
  xmlDoc* doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()),
                                  source.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                      XML_PARSE_HUGE);
  bool well_formed = context->wellFormed;
  // The parser stops at the first fatal error, so the last error is the one that broke it.
  const xmlError* error = xmlCtxtGetLastError(context);
  int line = error ? error->line : 0;
  std::string reason = error && error->message ? error->message : "not well-formed";
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
  xmlFreeParserCtxt(context);
  if (doc && well_formed) return DocPtr(doc);
  if (doc) xmlFreeDoc(doc);
  throw DataError(error_code::kBadArgument, "not well-formed XML: " + reason,
                  fmt::format("{}, line {}", source, line));
}

std::string SerialiseXml(xmlDoc* doc) {
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc, &bytes, &size, "UTF-8", 1);
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  xmlFree(bytes);
  return out;
}

std::string SerialiseNode(xmlDoc* doc, xmlNode* node) {
  xmlBuffer* buffer = xmlBufferCreate();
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
  xmlChar* value = xmlGetProp(node, X(name));
  std::string out = S(value);
  xmlFree(value);
  return out;
}

bool HasAttr(const xmlNode* node, const char* name) {
  return node && xmlHasProp(node, X(name)) != nullptr;
}

std::string XsiType(const xmlNode* node) {
  if (!node) return {};
  xmlChar* value = xmlGetNsProp(node, X("type"), X(kXsiNamespace));
  std::string out = S(value);
  xmlFree(value);
  return out;
}

std::string Text(const xmlNode* node) {
  if (!node) return {};
  xmlChar* value = xmlNodeGetContent(node);
  std::string out = S(value);
  xmlFree(value);
  return out;
}

xmlNode* AddKid(xmlNode* parent, const char* name) {
  return xmlNewChild(parent, nullptr, X(name), nullptr);
}

void SetAttr(xmlNode* node, const char* name, const std::string& value) {
  xmlSetProp(node, X(name), X(value.c_str()));
}

void SetXsiType(xmlNode* node, const char* type) {
  xmlNs* xsi = xmlSearchNsByHref(node->doc, node, X(kXsiNamespace));
  xmlSetNsProp(node, xsi, X("type"), X(type));
}

void SetText(xmlNode* node, const std::string& text) {
  xmlNodeAddContent(node, X(text.c_str()));
}

}  // namespace corvane::r3
