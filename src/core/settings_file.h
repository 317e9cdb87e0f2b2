#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::core {

// Splits settings text into data items: an item ends at a comma or a line end; blanks around an
// unquoted item are dropped; double quotes around an item are removed and keep commas inside.
std::vector<std::string> SplitSettingsItems(std::string_view text);

struct Settings {
  std::string data_source;  // [DATA]
  std::string code_dir;     // [CODE]
  std::string work_dir;     // [WORK]
  std::string lock_wait;    // [LOCKWAIT]: seconds a job waits for another one; empty: default
  std::string r3_company;   // [R3COMPANY]: company abbreviation in R3 file names; empty: sender
  std::string r3_unique;    // [R3UNIQUE]: source of the R3 file name's unique number; empty: CASE
};

// Reads the keys from the items: each key takes the item after it; keys match the whole item
// exactly; the last occurrence wins; a missing key leaves its value empty.
Settings ParseSettingsItems(const std::vector<std::string>& items);

// Reads a CP932 settings file. Throws FileError when it is missing or unreadable.
Settings ReadSettingsFile(const std::string& path);

}  // namespace corvane::core
