#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codes/dictionary_line.h"

namespace corvane::codes {

// Single lookups: read the file from its top to the first fitting line whose key equals the
// code exactly, and return that line's name, or kNoSuchCode. Each call reads the file anew, so
// a job with many values uses DictionaryIndex instead; these stay for one-off lookups and as
// the reference the index is measured and tested against. A missing file, or a key or name
// that is not valid Shift_JIS, throws FileError naming the file (and line).
std::string ReadMeddraTermName(const std::string& code, const std::string& file_path);
std::string ReadDrugCodeName(const std::string& code, const std::string& file_path);

// One dictionary file read once: each key with the name of its first fitting line, so lookups
// give the same names as the single lookups above. Names are decoded when they are looked up.
// A file without one fitting line is refused (DataError naming it): it is the wrong file, and
// looking codes up in it would only tell that none is known.
class DictionaryIndex {
 public:
  DictionaryIndex(DictionaryLayout layout, const std::string& file_path);
  // Entries view into the object's own buffers, so it stays where it was made.
  DictionaryIndex(const DictionaryIndex&) = delete;
  DictionaryIndex& operator=(const DictionaryIndex&) = delete;

  // The name of the code, or nullopt when no line holds it.
  std::optional<std::string> Name(std::string_view code) const;

 private:
  struct Entry {
    std::string_view key;   // UTF-8
    std::string_view name;  // Shift_JIS bytes
    int line;
  };
  static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
  // The slot of the key: the one holding it, or the empty one where it would go.
  size_t SlotOf(std::string_view key, size_t hash) const;
  const Entry& EntryAt(size_t slot) const { return entries_[(slots_[slot] & ~kHashBits) - 1]; }

  std::string path_;
  std::string bytes_;             // the whole file, which keys and names view into
  std::deque<std::string> keys_;  // keys that needed decoding
  std::vector<Entry> entries_;    // every fitting line, in file order
  // Open addressing over entries_, pointing at the first line of each key: one allocation for
  // the whole table instead of one per key. A slot holds the upper half of the key's hash and
  // the entry number + 1 in the lower half; 0 is empty.
  std::vector<uint64_t> slots_;
  static constexpr uint64_t kHashBits = 0xFFFFFFFF00000000u;
};

// The dictionaries of one folder, each read into an index the first time a code needs it and
// kept for the rest of the job.
class DictionaryFolder {
 public:
  explicit DictionaryFolder(std::string folder) : folder_(std::move(folder)) {}

  // Reads the file once for just these codes and keeps only their names, so that a job that
  // knows its codes beforehand holds a few hundred names instead of an index of the whole
  // file. Refuses the same files, with the same errors, as building the index does.
  void Prepare(std::string_view file_name, DictionaryLayout layout,
               const std::vector<std::string>& codes);

  std::optional<std::string> Name(std::string_view file_name, DictionaryLayout layout,
                                  std::string_view code);

 private:
  // The first fitting line of each prepared code that the file holds.
  struct Found {
    std::string name;  // Shift_JIS bytes, decoded when asked for, as the index does
    int line;
  };
  struct Prepared {
    std::string path;
    std::map<std::string, std::optional<Found>, std::less<>> codes;
  };

  std::string PathOf(std::string_view file_name) const;

  std::string folder_;
  std::map<std::string, Prepared, std::less<>> prepared_;
  std::map<std::string, DictionaryIndex, std::less<>> indexes_;
};

}  // namespace corvane::codes
