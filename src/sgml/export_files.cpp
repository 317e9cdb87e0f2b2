#include "sgml/export_files.h"

#include <algorithm>
#include <cctype>

#include "core/error.h"
#include "core/paths.h"

namespace corvane::sgml {
namespace {

// Characters, not bytes: an id may hold Japanese text.
size_t CharacterCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The text from its (n+1)-th character on.
std::string DropCharacters(const std::string& text, size_t n) {
  size_t at = 0;
  for (size_t seen = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen++ == n) break;
  }
  return text.substr(at);
}

void RequireInsideFolder(const std::string& what, const std::string& text) {
  if (text.find("..") != std::string::npos) {
    throw DataError(error_code::kBadArgument,
                    what + " \"" + text +
                        "\" に \"..\" が含まれ、作業フォルダの外に出力されるため、"
                        "何も書き出していません");
  }
}

// Ids like "ZW-MCAZ-ADR101/2018" are the normal form of some national systems; a character that
// no file system takes in a name becomes "_" in the name only, the file keeps the id.
std::string FileNamePart(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F ||
        std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  return text;
}

}  // namespace

std::string FileVersion(const std::string& version) {
  const bool whole_number =
      !version.empty() && std::all_of(version.begin(), version.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!whole_number) return version;
  std::string digits = version.substr(std::min(version.find_first_not_of('0'), version.size()));
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

ExportFiles ExportFileNames(const std::string& work_dir, const std::string& id,
                            const std::string& version) {
  if (CharacterCount(id) < 3) {
    throw DataError(error_code::kBadArgument,
                    "safetyreportid \"" + id +
                        "\" が 3 文字未満でファイル名を作れないため、何も書き出していません");
  }
  RequireInsideFolder("safetyreportid", id);
  RequireInsideFolder("safetyreportversion", version);
  const std::string plain = DropCharacters(id, 3) + "-" + FileVersion(version);
  const std::string stem = FileNamePart(plain) + ".sgm";
  return {core::JoinPath(work_dir, "I-" + stem), core::JoinPath(work_dir, "J-" + stem),
          stem != plain + ".sgm"};
}

}  // namespace corvane::sgml
