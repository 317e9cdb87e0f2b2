// The bytes of an OutTree, the same as libxml2 2.9 writes a document through
// xmlDocDumpFormatMemoryEnc(doc, ..., "UTF-8", 1): a child element, comment or processing
// instruction stands on a line of its own, indented two spaces a level (at most 30 levels),
// unless its parent holds text or CDATA, in which case nothing inside that parent is indented.
#include <algorithm>
#include <array>
#include <cstring>

#include "r3/out_tree.h"

namespace corvane::r3 {

namespace {

constexpr int kMaxIndentLevels = 30;

// Appends to a string through a pointer: a message is mostly short pieces, for which
// std::string's own append costs more than the copying.
class Sink {
 public:
  Sink(std::string& out, size_t expected) : out_(out) {
    out_.resize(expected);
    at_ = out_.data();
    end_ = at_ + out_.size();
  }
  ~Sink() { out_.resize(static_cast<size_t>(at_ - out_.data())); }

  void Put(char c) {
    if (at_ == end_) Grow(1);
    *at_++ = c;
  }
  void Put(std::string_view text) {
    if (static_cast<size_t>(end_ - at_) < text.size()) Grow(text.size());
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void Spaces(size_t count) {
    if (static_cast<size_t>(end_ - at_) < count) Grow(count);
    std::memset(at_, ' ', count);
    at_ += count;
  }

 private:
  void Grow(size_t more) {
    size_t used = static_cast<size_t>(at_ - out_.data());
    out_.resize(std::max(2 * out_.size(), used + more));
    at_ = out_.data() + used;
    end_ = out_.data() + out_.size();
  }

  std::string& out_;
  char* at_;
  char* end_;
};

class Writer {
 public:
  explicit Writer(Sink& out) : out_(out) {}

  void Node(const OutNode* node, int level, bool format) {
    switch (node->kind) {
      case OutNode::Kind::kElement: Element(node, level, format); break;
      case OutNode::Kind::kText:
        if (node->content.data()) Escaped(node->content, kText);
        break;
      case OutNode::Kind::kCData: CData(node->content); break;
      case OutNode::Kind::kComment:
        Indent(level, format);
        if (node->content.data()) {
          out_.Put("<!--");
          out_.Put(node->content);
          out_.Put("-->");
        }
        break;
      case OutNode::Kind::kPi:
        Indent(level, format);
        out_.Put("<?");
        out_.Put(node->name.view());
        if (node->content.data()) {
          out_.Put(' ');
          out_.Put(node->content);
        }
        out_.Put("?>");
        break;
    }
  }

 private:
  // Which characters a value must not hold as they are.
  enum Context { kText, kAttribute };

  // For each byte, whether text (bit 1) or an attribute value (bit 2) writes it as a reference.
  static constexpr std::array<uint8_t, 256> kSpecial = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned char c : {'<', '>', '&', '\r'}) table[c] = 3;
    for (unsigned char c : {'"', '\n', '\t'}) table[c] = 2;
    return table;
  }();

  void Indent(int level, bool format) {
    if (!format || level == 0) return;
    out_.Spaces(2 * static_cast<size_t>(std::min(level, kMaxIndentLevels)));
  }

  void QualifiedName(Name prefix, Name name) {
    if (prefix) {
      out_.Put(prefix.view());
      out_.Put(':');
    }
    out_.Put(name.view());
  }

  void Element(const OutNode* node, int level, bool format) {
    Indent(level, format);
    out_.Put('<');
    QualifiedName(node->prefix, node->name);
    for (const OutNamespace* ns = node->namespaces; ns; ns = ns->next) Namespace(ns);
    for (const OutAttr* attr = node->attributes; attr; attr = attr->next) Attribute(attr);
    if (!node->children) {
      out_.Put("/>");
      return;
    }
    // Text inside an element makes every blank significant: nothing below it is indented.
    bool inner = format;
    for (const OutNode* kid = node->children; kid && inner; kid = kid->next) {
      inner = kid->kind != OutNode::Kind::kText && kid->kind != OutNode::Kind::kCData;
    }
    out_.Put('>');
    if (inner) out_.Put('\n');
    for (const OutNode* kid = node->children; kid; kid = kid->next) {
      Node(kid, level + 1, inner);
      if (inner) out_.Put('\n');
    }
    Indent(level, inner);
    out_.Put("</");
    QualifiedName(node->prefix, node->name);
    out_.Put('>');
  }

  void Namespace(const OutNamespace* ns) {
    if (ns->prefix && ns->prefix.view() == "xml") return;
    out_.Put(ns->prefix ? " xmlns:" : " xmlns");
    if (ns->prefix) out_.Put(ns->prefix.view());
    out_.Put('=');
    Quoted(ns->href);
  }

  void Attribute(const OutAttr* attr) {
    out_.Put(' ');
    QualifiedName(attr->prefix, attr->name);
    out_.Put("=\"");
    Escaped(attr->value, kAttribute);
    out_.Put('"');
  }

  // A namespace name goes out unescaped, in single quotes when it holds a double one.
  void Quoted(std::string_view text) {
    if (text.find('"') == std::string_view::npos) {
      out_.Put('"');
      out_.Put(text);
      out_.Put('"');
    } else if (text.find('\'') == std::string_view::npos) {
      out_.Put('\'');
      out_.Put(text);
      out_.Put('\'');
    } else {
      out_.Put('"');
      for (char c : text) {
        if (c == '"') {
          out_.Put("&quot;");
        } else {
          out_.Put(c);
        }
      }
      out_.Put('"');
    }
  }

  static std::string_view Reference(char c) {
    switch (c) {
      case '<': return "&lt;";
      case '>': return "&gt;";
      case '&': return "&amp;";
      case '\r': return "&#13;";
      case '"': return "&quot;";
      case '\n': return "&#10;";
      default: return "&#9;";
    }
  }

  // Copies runs of plain bytes whole; only the few special characters are looked at alone.
  void Escaped(std::string_view text, Context context) {
    const uint8_t bit = context == kText ? 1 : 2;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
      if (!(kSpecial[static_cast<unsigned char>(text[at])] & bit)) continue;
      out_.Put(text.substr(start, at - start));
      out_.Put(Reference(text[at]));
      start = at + 1;
    }
    out_.Put(text.substr(start));
  }

  // A CDATA section is cut after each "]]" that precedes ">", so that none ends early.
  void CData(std::string_view text) {
    if (text.empty()) {
      out_.Put("<![CDATA[]]>");
      return;
    }
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
      if (text.compare(at, 3, "]]>") != 0) continue;
      at += 2;
      out_.Put("<![CDATA[");
      out_.Put(text.substr(start, at - start));
      out_.Put("]]>");
      start = at;
    }
    if (start != text.size()) {
      out_.Put("<![CDATA[");
      out_.Put(text.substr(start));
      out_.Put("]]>");
    }
  }

  Sink& out_;
};

}  // namespace

std::string OutTree::Serialise() const {
  std::string out;
  {
    // Names, indentation and quotes come to about 40 bytes a node or attribute.
    Sink sink(out, text_bytes_ + 40 * items_ + 256);
    sink.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    Writer(sink).Node(root_, 0, true);
    sink.Put('\n');
  }
  return out;
}

}  // namespace corvane::r3
