#include "core/text_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "core/error.h"

namespace corvane::core {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

[[noreturn]] void ThrowOpenFailure(const std::string& path, const char* what) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (path.empty())
    throw FileError(error_code::kPathAccess, "ファイル名が指定されていません", path);
  if (!exists) throw FileError(error_code::kFileNotFound, "ファイルが見つかりません", path);
  throw FileError(error_code::kPathAccess, what, path);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

TextReader::TextReader(const std::string& path, Encoding encoding)
    : path_(path), decoder_(encoding) {
  if (std::filesystem::is_directory(path)) ThrowOpenFailure(path, "ファイルではなくフォルダです");
  in_.open(path, std::ios::binary);
  if (!in_) ThrowOpenFailure(path, "ファイルを開けません（読み込み）");
}

bool TextReader::AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }

bool TextReader::ReadLine(std::string& line) {
  if (!ReadBytes(raw_)) return false;
  line = Decode(raw_);
  return true;
}

bool TextReader::ReadBytes(std::string& bytes) {
  if (!std::getline(in_, bytes)) return false;
  ++line_number_;
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  if (line_number_ == 1 && bytes.starts_with(kUtf8Bom)) bytes.erase(0, kUtf8Bom.size());
  return true;
}

std::string TextReader::Decode(std::string_view bytes) {
  try {
    return decoder_.Decode(bytes);
  } catch (const CodecError& e) {
    throw FileError(error_code::kBadEncoding, e.what(), path_ + ":" + std::to_string(line_number_));
  }
}

TextWriter::TextWriter(const std::string& path, Encoding encoding, Mode mode)
    : path_(path), encoder_(encoding) {
  auto flags = std::ios::binary | (mode == Mode::kAppend ? std::ios::app : std::ios::trunc);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    ThrowOpenFailure(path, "ファイルではなくフォルダです");
  if (!path.empty()) out_.open(path, flags);
  if (!out_.is_open()) {
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      throw FileError(error_code::kPathNotFound, "フォルダが見つかりません", path);
    }
    throw FileError(error_code::kPathAccess, "ファイルを開けません（書き込み）", path);
  }
}

TextWriter::~TextWriter() {
  if (out_.is_open()) out_.close();
}

void TextWriter::WriteLine(std::string_view text) {
  if (!out_.is_open())
    throw FileError(error_code::kPathAccess, "ファイルが開かれていません", path_);
  try {
    out_ << encoder_.Encode(text) << "\r\n";
  } catch (const CodecError& e) {
    // A value that is not UTF-8 came from outside (a database edited by another program).
    throw FileError(error_code::kBadEncoding, e.what(), path_);
  }
  if (!out_) throw FileError(error_code::kPathAccess, "ファイルに書き込めません", path_);
}

void TextWriter::WriteBytes(std::string_view bytes) {
  if (!out_.is_open())
    throw FileError(error_code::kPathAccess, "ファイルが開かれていません", path_);
  out_ << bytes << "\r\n";
  if (!out_) throw FileError(error_code::kPathAccess, "ファイルに書き込めません", path_);
}

void TextWriter::Close() {
  if (!out_.is_open()) return;
  out_.close();
  if (out_.fail()) throw FileError(error_code::kPathAccess, "ファイルに書き込めません", path_);
}

std::string ReadWholeText(const std::string& path, Encoding encoding) {
  TextReader reader(path, encoding);
  std::string text, line;
  while (reader.ReadLine(line)) {
    text += line;
    text += '\n';
  }
  return text;
}

Encoding DetectMessageEncoding(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ThrowOpenFailure(path, "ファイルを開けません（読み込み）");
  std::string head(256, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (head.starts_with(kUtf8Bom)) return Encoding::kUtf8;
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) return Encoding::kUtf16;
  if (!head.starts_with("<?xml")) return Encoding::kCp932;
  const auto decl = Lower(head.substr(0, head.find("?>")));
  const auto at = decl.find("encoding");
  if (at == std::string::npos) return Encoding::kCp932;
  const auto value = decl.substr(at);
  if (value.find("iso-8859-1") != std::string::npos || value.find("latin1") != std::string::npos) {
    return Encoding::kLatin1;
  }
  if (value.find("utf-8") != std::string::npos || value.find("utf8") != std::string::npos) {
    return Encoding::kUtf8;
  }
  return Encoding::kCp932;
}

}  // namespace corvane::core
