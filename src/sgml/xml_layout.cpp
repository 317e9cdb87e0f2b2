#include "sgml/xml_layout.h"

#include <libxml/xmlreader.h>

#include <memory>

#include "sgml/element_text.h"

namespace corvane::sgml {
namespace {

// The message is handed over as UTF-8 whatever its declaration says; nothing is fetched.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOENT;

constexpr std::string_view kLayoutBlanks = " \t\r\n";

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(kLayoutBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kLayoutBlanks) - first + 1);
}

void AppendEscaped(std::string& out, std::string_view text, bool in_attribute = false) {
  // Runs without a character to escape go in whole.
  const std::string_view special = in_attribute ? std::string_view("&<>\"") : "&<>";
  while (!text.empty()) {
    const size_t at = text.find_first_of(special);
    out.append(text.substr(0, at));
    if (at == std::string_view::npos) return;
    switch (text[at]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += "&quot;";
    }
    text.remove_prefix(at + 1);
  }
}

std::string LowerName(const xmlChar* name) {
  std::string text(reinterpret_cast<const char*>(name));
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string_view View(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// Writes the lines while the reader walks the document. An element is known to be a leaf only
// at its end, so its start tag waits until a child element or its end tag decides.
class LayoutWriter {
 public:
  void Start(std::string name, std::string start_tag, bool empty) {
    if (!open_.empty()) OpenParent();
    if (empty) {
      lines_.push_back(start_tag + EndTag(name));
      return;
    }
    open_.push_back({std::move(name), false});
    pending_start_ = std::move(start_tag);
    text_.clear();
  }

  // A line outside every element: the declarations, which the log shows as sent.
  void Prolog(std::string line) { lines_.push_back(std::move(line)); }
  void Text(std::string_view text) { AppendEscaped(text_, text); }
  void EntityReference(std::string_view name) { text_.append("&").append(name).append(";"); }

  void End() {
    if (open_.empty()) return;
    if (open_.back().has_children) {
      FlushTextLines();
      lines_.push_back(EndTag(open_.back().name));
    } else {
      WriteLeaf();
    }
    open_.pop_back();
    text_.clear();
  }

  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  struct Open {
    std::string name;
    bool has_children;
  };

  // The innermost open element has a child: its start tag and text so far get lines of their own.
  void OpenParent() {
    if (!open_.back().has_children) {
      lines_.push_back(std::move(pending_start_));
      open_.back().has_children = true;
    }
    FlushTextLines();
  }

  void FlushTextLines() {
    ForEachValueLine(TrimBlanks(text_), [&](std::string line) { lines_.push_back(std::move(line)); });
    text_.clear();
  }

  // A value of several lines keeps its line breaks the way the line layout carries them.
  void WriteLeaf() {
    const std::string_view text = TrimBlanks(text_);
    if (text.find('\n') == std::string_view::npos) {
      // One line, already without blanks at its ends: the common leaf, built in place.
      const std::string& name = open_.back().name;
      std::string& line = lines_.emplace_back();
      line.reserve(pending_start_.size() + text.size() + name.size() + 3);
      line.append(pending_start_).append(text).append("</").append(name).append(">");
      return;
    }
    std::vector<std::string> value;
    ForEachValueLine(TrimBlanks(text_), [&](std::string line) { value.push_back(line); });
    if (value.empty()) value.emplace_back();
    value.front().insert(0, pending_start_);
    value.back() += EndTag(open_.back().name);
    for (auto& line : value) lines_.push_back(std::move(line));
  }

  // Each line of the value with its spaces trimmed; blank lines are dropped.
  template <typename Sink>
  static void ForEachValueLine(std::string_view text, Sink sink) {
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string line(text.substr(0, end));
      TrimSpaces(line);
      if (!line.empty()) sink(std::move(line));
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }

  std::vector<std::string> lines_;
  std::vector<Open> open_;
  std::string pending_start_;
  std::string text_;
};

// The root's start tag keeps its attributes: the log shows it as sent.
std::string StartTagOf(xmlTextReaderPtr reader, const std::string& name, bool root) {
  std::string tag = "<" + name;
  if (root) {
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
      tag.append(" ").append(View(xmlTextReaderConstName(reader))).append("=\"");
      AppendEscaped(tag, View(xmlTextReaderConstValue(reader)), true);
      tag += '"';
    }
    xmlTextReaderMoveToElement(reader);
  }
  tag += '>';
  return tag;
}

std::string DocumentType(xmlTextReaderPtr reader) {
  std::string line = "<!DOCTYPE ";
  line += View(xmlTextReaderConstName(reader));
  const auto* dtd = reinterpret_cast<xmlDtdPtr>(xmlTextReaderCurrentNode(reader));
  const auto system_id = dtd ? View(dtd->SystemID) : std::string_view();
  if (dtd && dtd->ExternalID) {
    line.append(" PUBLIC \"").append(View(dtd->ExternalID)).append("\"");
    if (!system_id.empty()) line.append(" \"").append(system_id).append("\"");
  } else if (!system_id.empty()) {
    line.append(" SYSTEM \"").append(system_id).append("\"");
  }
  return line + ">";
}

// The XML declaration as it stands; the parser has checked it already.
void WriteDeclaration(std::string_view text, LayoutWriter& writer) {
  if (!text.starts_with("<?xml")) return;
  const size_t end = text.find("?>");
  if (end != std::string_view::npos) writer.Prolog(std::string(text.substr(0, end + 2)));
}

struct ReaderDeleter {
  void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
};

// Errors end the reading; warnings (an entity the unread DTD may declare) do not.
void NoteError(void* failed, xmlErrorPtr error) {
  if (error && error->level >= XML_ERR_ERROR) *static_cast<bool*>(failed) = true;
}

bool Walk(xmlTextReaderPtr reader, LayoutWriter& writer) {
  int status;
  while ((status = xmlTextReaderRead(reader)) == 1) {
    switch (xmlTextReaderNodeType(reader)) {
      case XML_READER_TYPE_ELEMENT: {
        // Read before the attributes are visited, which moves the reader off the element.
        const bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
        const bool root = xmlTextReaderDepth(reader) == 0;
        auto name = LowerName(xmlTextReaderConstName(reader));
        auto start_tag = StartTagOf(reader, name, root);
        writer.Start(std::move(name), std::move(start_tag), empty);
        break;
      }
      case XML_READER_TYPE_END_ELEMENT:
        writer.End();
        break;
      case XML_READER_TYPE_TEXT:
      case XML_READER_TYPE_CDATA:
      case XML_READER_TYPE_WHITESPACE:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        writer.Text(View(xmlTextReaderConstValue(reader)));
        break;
      case XML_READER_TYPE_ENTITY_REFERENCE:
        writer.EntityReference(View(xmlTextReaderConstName(reader)));
        break;
      case XML_READER_TYPE_DOCUMENT_TYPE:
        writer.Prolog(DocumentType(reader));
        break;
      default:  // comments, processing instructions
        break;
    }
  }
  return status == 0;
}

}  // namespace

std::optional<std::vector<std::string>> XmlToLineLayout(std::string_view utf8) {
  std::unique_ptr<xmlTextReader, ReaderDeleter> reader(xmlReaderForMemory(
      utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kParseOptions));
  if (!reader) return std::nullopt;
  bool failed = false;
  xmlTextReaderSetStructuredErrorHandler(reader.get(), NoteError, &failed);
  LayoutWriter writer;
  WriteDeclaration(utf8, writer);
  if (!Walk(reader.get(), writer) || failed) return std::nullopt;
  return writer.Take();
}

}  // namespace corvane::sgml
