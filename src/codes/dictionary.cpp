#include "codes/dictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"
#include "core/text_file.h"

namespace corvane::codes {
namespace {

std::ifstream OpenDictionary(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    throw FileError(error_code::kFileNotFound, "辞書ファイルが見つかりません", path,
                    Cause::kNotFound);
  }
  core::RequireRegularFile(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(error_code::kPathAccess, "辞書ファイルを開けません", path);
  return in;
}

std::string ReadDictionaryBytes(const std::string& path) {
  auto in = OpenDictionary(path);
  in.seekg(0, std::ios::end);
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw FileError(error_code::kPathAccess, "辞書ファイルを読み込めません", path);
  return bytes;
}

// A file without one fitting line is the wrong file: looking codes up in it would only tell
// that none is known.
[[noreturn]] void RefuseUnfitDictionary(const std::string& path) {
  throw DataError(error_code::kBadArgument,
                  "辞書ファイルに使える行がありません（辞書の種類と書式を確かめてください）", path);
}

// Eight bytes at a time: every key of every line passes here.
bool IsAscii(std::string_view bytes) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if (word & kHighBits) return false;
  }
  return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Decode(std::string_view bytes, const std::string& path, int line) {
  try {
    return core::DecodeToUtf8(bytes, core::Encoding::kCp932);
  } catch (const EncodingError& e) {
    throw EncodingError(e.what(), path + ":" + std::to_string(line));
  }
}

// ASCII keys read the same in Shift_JIS and UTF-8 and need no decoding.
bool KeyEquals(std::string_view key, std::string_view code, const std::string& path, int line) {
  return IsAscii(key) ? key == code : Decode(key, path, line) == code;
}

std::string_view WithoutCr(std::string_view line) {
  return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

std::string ScanForName(DictionaryLayout layout, const std::string& code, const std::string& path) {
  auto in = OpenDictionary(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto entry = ParseDictionaryLine(layout, WithoutCr(line));
    if (entry && KeyEquals(entry->key, code, path, number)) {
      return Decode(entry->name, path, number);
    }
  }
  return std::string(kNoSuchCode);
}

// Reads a dictionary a block at a time and hands over each line without its line end, with its
// number: a large dictionary is never held whole, and the block stays in the cache. "\n" never
// stands inside a double-byte character, so lines split the same as in the whole file.
template <typename Each>
void ForEachLine(const std::string& path, Each&& each) {
  constexpr size_t kBlock = 256 * 1024;
  auto in = OpenDictionary(path);
  std::string buffer;
  size_t held = 0;  // an unfinished line from the block before
  int number = 0;
  for (;;) {
    if (buffer.size() < held + kBlock) buffer.resize(held + kBlock);
    in.read(buffer.data() + held, static_cast<std::streamsize>(kBlock));
    if (in.bad()) throw FileError(error_code::kPathAccess, "辞書ファイルを読み込めません", path);
    const auto got = static_cast<size_t>(in.gcount());
    std::string_view rest(buffer.data(), held + got);
    for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      each(WithoutCr(rest.substr(0, end)), ++number);
      rest.remove_prefix(end + 1);
    }
    if (got == 0) {
      if (!rest.empty()) each(WithoutCr(rest), ++number);
      return;
    }
    std::memmove(buffer.data(), rest.data(), rest.size());
    held = rest.size();
  }
}

// The key of a line when it can be told without reading the whole line: the text before the
// first "$", or the first field of a drug line without its ends, when that is plain ASCII (as
// every real key is). Otherwise nullopt, and the line is read whole.
std::optional<std::string_view> QuickKey(DictionaryLayout layout, std::string_view line) {
  if (layout == DictionaryLayout::kMeddra) {
    const auto dollar = line.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    const auto key = line.substr(0, dollar);
    return IsAscii(key) ? std::optional(key) : std::nullopt;
  }
  const auto comma = line.find(',');
  if (comma == std::string_view::npos || comma < 2) return std::nullopt;
  const auto field = line.substr(0, comma);
  return IsAscii(field) ? std::optional(field.substr(1, field.size() - 2)) : std::nullopt;
}

uint64_t HashOf(std::string_view key) {
  uint64_t hash = key.size() * 0x9E3779B97F4A7C15u;
  size_t at = 0;
  for (; at + 8 <= key.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, key.data() + at, sizeof word);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
  }
  uint64_t word = 0;
  std::memcpy(&word, key.data() + at, key.size() - at);
  hash = (hash ^ word) * 0xC4CEB9FE1A85EC53u;
  return hash ^ (hash >> 29);
}

// The codes a job asked for, found by hash: nearly every line of a dictionary holds a code
// nobody asked for, and this tells so in a few instructions.
template <typename Target>
class WantedCodes {
 public:
  void Add(std::string_view code, Target* target) { entries_.push_back({code, target}); }
  // Call once every code is added.
  void Build() {
    slots_.assign(std::bit_ceil(2 * entries_.size() + 2), 0);
    for (size_t i = 0; i < entries_.size(); ++i) slots_[SlotOf(entries_[i].code)] = i + 1;
  }
  Target* Find(std::string_view code) const {
    const uint32_t held = slots_[SlotOf(code)];
    return held == 0 ? nullptr : entries_[held - 1].target;
  }

 private:
  struct Entry {
    std::string_view code;
    Target* target;
  };
  // The slot holding the code, or the empty one where it would go.
  size_t SlotOf(std::string_view code) const {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = HashOf(code) & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == 0 || entries_[slots_[slot] - 1].code == code) return slot;
    }
  }
  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;
};

}  // namespace

std::string ReadMeddraTermName(const std::string& code, const std::string& file_path) {
  return ScanForName(DictionaryLayout::kMeddra, code, file_path);
}

std::string ReadDrugCodeName(const std::string& code, const std::string& file_path) {
  return ScanForName(DictionaryLayout::kDrugCode, code, file_path);
}

DictionaryIndex::DictionaryIndex(DictionaryLayout layout, const std::string& file_path)
    : path_(file_path), bytes_(ReadDictionaryBytes(file_path)) {
  std::string_view rest = bytes_;
  for (int number = 1; !rest.empty(); ++number) {
    const auto end = std::min(rest.find('\n'), rest.size());
    const auto entry = ParseDictionaryLine(layout, WithoutCr(rest.substr(0, end)));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (!entry) continue;
    std::string_view key = entry->key;
    if (!IsAscii(key)) key = keys_.emplace_back(Decode(key, path_, number));
    entries_.push_back({key, entry->name, number});
  }
  if (entries_.empty()) RefuseUnfitDictionary(path_);
  // At most half full, and small enough to stay in the cache while it is built.
  slots_.assign(std::bit_ceil(2 * entries_.size() + 2), 0);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const size_t hash = Hash(entries_[i].key);
    const size_t slot = SlotOf(entries_[i].key, hash);
    // A key already held keeps its first line, the one a scan from the top finds.
    if (slots_[slot] == 0) slots_[slot] = (hash & kHashBits) | (i + 1);
  }
}

size_t DictionaryIndex::SlotOf(std::string_view key, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint64_t held = slots_[slot];
    if (held == 0) return slot;
    // The stored hash bits spare reading the entry (a cache miss) for most other keys.
    if ((held & kHashBits) == (hash & kHashBits) && EntryAt(slot).key == key) return slot;
  }
}

std::optional<std::string> DictionaryIndex::Name(std::string_view code) const {
  const size_t slot = SlotOf(code, Hash(code));
  if (slots_[slot] == 0) return std::nullopt;
  const auto& entry = EntryAt(slot);
  return Decode(entry.name, path_, entry.line);
}

// A folder entered without its final separator still finds its files.
std::string DictionaryFolder::PathOf(std::string_view file_name) const {
  return core::JoinPath(folder_, std::string(file_name));
}

void DictionaryFolder::Prepare(std::string_view file_name, DictionaryLayout layout,
                               const std::vector<std::string>& codes) {
  Prepared prepared{PathOf(file_name), {}};
  WantedCodes<std::optional<Found>> wanted;
  for (const auto& code : codes) {
    auto& entry = *prepared.codes.emplace(code, std::nullopt).first;
    wanted.Add(entry.first, &entry.second);
  }
  wanted.Build();
  bool fitting = false;
  ForEachLine(prepared.path, [&](std::string_view line, int number) {
    // Once one line fits, a line whose key nobody asked for changes nothing.
    if (fitting) {
      const auto key = QuickKey(layout, line);
      if (key && wanted.Find(*key) == nullptr) return;
    }
    const auto entry = ParseDictionaryLine(layout, line);
    if (!entry) return;
    fitting = true;
    // Every key is decoded as the index decodes it, so a bad line fails here as it does there.
    std::string_view key = entry->key;
    std::string decoded;
    if (!IsAscii(key)) key = decoded = Decode(key, prepared.path, number);
    auto* found = wanted.Find(key);
    // The first fitting line of a key is the one a scan from the top finds.
    if (found != nullptr && !*found) *found = Found{std::string(entry->name), number};
  });
  if (!fitting) RefuseUnfitDictionary(prepared.path);
  prepared_.insert_or_assign(std::string(file_name), std::move(prepared));
}

std::optional<std::string> DictionaryFolder::Name(std::string_view file_name,
                                                  DictionaryLayout layout, std::string_view code) {
  if (const auto prepared = prepared_.find(file_name); prepared != prepared_.end()) {
    const auto& codes = prepared->second.codes;
    if (const auto found = codes.find(code); found != codes.end()) {
      if (!found->second) return std::nullopt;
      return Decode(found->second->name, prepared->second.path, found->second->line);
    }
  }
  auto found = indexes_.find(file_name);
  if (found == indexes_.end()) {
    found = indexes_.try_emplace(std::string(file_name), layout, PathOf(file_name)).first;
  }
  return found->second.Name(code);
}

}  // namespace corvane::codes
