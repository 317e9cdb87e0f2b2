#include "sgml/message_lines.h"

#include <fstream>

#include "core/error.h"
#include "core/text_file.h"
#include "sgml/element_text.h"
#include "sgml/xml_layout.h"

namespace corvane::sgml {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_' || c == ':';
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(error_code::kPathAccess, "ファイルを開けません（読み込み）", path);
  // One read of the whole file: a character at a time costs as much as parsing it.
  std::string bytes;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  return bytes;
}

// A byte that is not valid is reported with its line, as the line reader names it.
[[noreturn]] void ThrowBadByte(const std::string& path, core::Encoding encoding,
                               const EncodingError& error) {
  if (encoding != core::Encoding::kUtf16) {
    core::TextReader reader(path, encoding);
    std::string line;
    while (reader.ReadLine(line)) {
    }
  }
  throw EncodingError(error.what(), path);
}

// The whole file as UTF-8 with its line ends unchanged.
std::string DecodeWhole(const std::string& path) {
  const auto encoding = core::DetectMessageEncoding(path);
  core::TextReader(path, encoding);  // refuses a folder or an unreadable file as every reader does
  std::string bytes = ReadBytes(path);
  if (bytes.starts_with(kUtf8Bom)) bytes.erase(0, kUtf8Bom.size());
  try {
    return core::DecodeToUtf8(bytes, encoding);
  } catch (const EncodingError& error) {
    ThrowBadByte(path, encoding, error);
  }
}

// SGML that is not XML: one line per line of the file; a lone CR ends a line too.
MessageLines SgmlLines(std::string_view text) {
  MessageLines lines;
  while (!text.empty()) {
    size_t end = text.find_first_of("\r\n");
    std::string line(text.substr(0, end));
    TrimSpaces(line);
    FoldTagNames(line);
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

MessageLines ReadMessageLines(const std::string& path) {
  const std::string text = DecodeWhole(path);
  if (auto lines = XmlToLineLayout(text)) return std::move(*lines);
  return SgmlLines(text);
}

void FoldTagNames(std::string& line) {
  size_t at = 0;
  while ((at = line.find('<', at)) != std::string::npos) {
    ++at;
    if (at < line.size() && line[at] == '/') ++at;
    for (; at < line.size() && IsNameChar(line[at]); ++at) {
      if (line[at] >= 'A' && line[at] <= 'Z') line[at] = static_cast<char>(line[at] - 'A' + 'a');
    }
  }
}

}  // namespace corvane::sgml
