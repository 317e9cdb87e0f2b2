// Writes the rows of the country table TC_ISO3166 as SQL, from the iso-codes data:
// the ISO 3166-1 alpha-2 codes from its JSON list and the Japanese names from its
// Japanese message catalogue (.mo). Runs at build time, so the table follows the
// installed iso-codes instead of a hand-typed list.
//
// Usage: corvane_iso3166_sql ISO_3166-1.JSON JA_ISO_3166-1.MO OUTPUT.SQL

#include <iconv.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Names the Japanese catalogue leaves untranslated (iso-codes 4.15). A later
// translation of the catalogue takes precedence over these.
const std::map<std::string, std::string> kFallbackNames = {
    {"CZ", "チェコ"},
    {"MK", "北マケドニア"},
    {"SZ", "エスワティニ"},
    {"TR", "トルコ"},
};

// Codes outside ISO 3166-1 that E2B messages carry as countries (the EU for
// centrally authorised products).
const std::map<std::string, std::string> kExtraCodes = {
    {"EU", "欧州連合"},
};

struct Country {
  std::string code;
  std::string name;         // English short name, the catalogue's key
  std::string common_name;  // English common name, empty when the list has none
};

using Catalogue = std::unordered_map<std::string, std::string>;

std::string ReadBinaryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The .mo layout: a header of 32-bit words in the writer's byte order, then two
// tables of (length, offset) pairs for the original and translated strings.
class MoReader {
 public:
  MoReader(std::string data, std::string path) : data_(std::move(data)), path_(std::move(path)) {
    constexpr uint32_t kMagic = 0x950412de;
    const uint32_t magic = Word(0);
    if (magic != kMagic) {
      swap_ = true;
      if (Word(0) != kMagic) Fail("not a message catalogue");
    }
    if ((Word(4) >> 16) > 1) Fail("unknown catalogue revision");
  }

  Catalogue Entries() const {
    Catalogue entries;
    const uint32_t count = Word(8);
    const uint32_t originals = Word(12);
    const uint32_t translations = Word(16);
    for (uint32_t i = 0; i < count; ++i) {
      const std::string_view id = FirstForm(String(originals, i));
      const std::string_view text = FirstForm(String(translations, i));
      // Skip the header entry (empty id), entries with a context and empty texts.
      if (id.empty() || id.find('\x04') != std::string_view::npos || text.empty()) continue;
      entries.emplace(std::string(id), std::string(text));
    }
    return entries;
  }

 private:
  uint32_t Word(uint64_t offset) const {
    if (offset + 4 > data_.size()) Fail("truncated");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<uint8_t>(data_[offset + i]);
      value |= static_cast<uint32_t>(byte) << (swap_ ? 8 * (3 - i) : 8 * i);
    }
    return value;
  }

  std::string_view String(uint32_t table, uint32_t index) const {
    const uint64_t entry = table + 8ull * index;
    const uint32_t length = Word(entry);
    const uint32_t offset = Word(entry + 4);
    if (uint64_t{offset} + length > data_.size()) Fail("string outside the file");
    return std::string_view(data_).substr(offset, length);
  }

  // Plural entries hold their forms separated by NUL; the singular comes first.
  static std::string_view FirstForm(std::string_view s) { return s.substr(0, s.find('\0')); }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(path_ + ": " + what);
  }

  std::string data_;
  std::string path_;
  bool swap_ = false;
};

std::vector<Country> ReadCountries(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open " + path);
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (doc.isNull()) {
    throw std::runtime_error(path + ": " + error.errorString().toStdString());
  }
  std::vector<Country> countries;
  for (const QJsonValue& entry : doc.object().value("3166-1").toArray()) {
    const QJsonObject object = entry.toObject();
    countries.push_back({object.value("alpha_2").toString().toStdString(),
                         object.value("name").toString().toStdString(),
                         object.value("common_name").toString().toStdString()});
  }
  if (countries.empty()) throw std::runtime_error(path + ": no countries listed");
  return countries;
}

// The catalogue returns nothing for a name it does not translate.
const std::string* Translate(const Catalogue& catalogue, const std::string& english) {
  if (english.empty()) return nullptr;
  const auto found = catalogue.find(english);
  if (found == catalogue.end() || found->second == english) return nullptr;
  return &found->second;
}

// The common name is the one a reader knows (台湾, タンザニア), so it comes first.
std::string JapaneseName(const Country& country, const Catalogue& catalogue) {
  if (const std::string* name = Translate(catalogue, country.common_name)) return *name;
  if (const std::string* name = Translate(catalogue, country.name)) return *name;
  if (const auto fallback = kFallbackNames.find(country.code); fallback != kFallbackNames.end()) {
    return fallback->second;
  }
  std::cerr << "corvane_iso3166_sql: warning: no Japanese name for " << country.code << ", using \""
            << country.name << "\"\n";
  return country.name;
}

// The report pages are CP932; a name outside it would reach them only as a
// character reference, so say so at build time.
bool FitsCp932(const std::string& text) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return true;  // cannot check here
  std::string in = text;
  std::string out(text.size() * 2 + 4, '\0');
  char* in_ptr = in.data();
  char* out_ptr = out.data();
  size_t in_left = in.size();
  size_t out_left = out.size();
  const size_t result = iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(converter);
  return result != static_cast<size_t>(-1);
}

std::string SqlText(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

std::map<std::string, std::string> BuildRows(const std::vector<Country>& countries,
                                             const Catalogue& catalogue) {
  std::map<std::string, std::string> rows(kExtraCodes.begin(), kExtraCodes.end());
  for (const Country& country : countries) {
    if (country.code.size() != 2) {
      throw std::runtime_error("unexpected country code \"" + country.code + "\"");
    }
    rows[country.code] = JapaneseName(country, catalogue);
  }
  for (const auto& [code, name] : rows) {
    if (!FitsCp932(name)) {
      std::cerr << "corvane_iso3166_sql: warning: the name of " << code
                << " has characters outside CP932\n";
    }
  }
  return rows;
}

// Written beside the target and renamed over it, so an interrupted build never
// leaves half a file for the database build to load.
void WriteSql(const std::map<std::string, std::string>& rows, const std::string& path) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + temporary);
    out << "-- Country names for TC_ISO3166: ISO 3166-1 alpha-2 codes with their Japanese\n"
           "-- names, generated at build time from the iso-codes data. Do not edit.\n";
    for (const auto& [code, name] : rows) {
      out << "INSERT INTO TC_ISO3166 (code, kanj) VALUES (" << SqlText(code) << ", "
          << SqlText(name) << ");\n";
    }
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: corvane_iso3166_sql ISO_3166-1.JSON JA_ISO_3166-1.MO OUTPUT.SQL\n";
    return 2;
  }
  try {
    const Catalogue catalogue = MoReader(ReadBinaryFile(argv[2]), argv[2]).Entries();
    if (catalogue.empty()) throw std::runtime_error(std::string(argv[2]) + ": no translations");
    WriteSql(BuildRows(ReadCountries(argv[1]), catalogue), argv[3]);
  } catch (const std::exception& error) {
    std::cerr << "corvane_iso3166_sql: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
