#include "core/settings_file.h"

#include <algorithm>

#include "core/text_file.h"

namespace corvane::core {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads one item of a line starting at `pos` and moves `pos` past the comma that ends it.
// Returns whether a comma ended the item (then another item follows, possibly empty).
bool ReadItem(std::string_view line, size_t& pos, std::string& item) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  size_t end;
  if (pos < line.size() && line[pos] == '"') {
    auto close = line.find('"', pos + 1);
    if (close == std::string_view::npos) close = line.size();
    item = std::string(line.substr(pos + 1, close - pos - 1));
    // Whatever stands between the closing quote and the comma is not part of the item.
    end = line.find(',', std::min(close + 1, line.size()));
  } else {
    end = line.find(',', pos);
    item = std::string(line.substr(pos, end == std::string_view::npos ? end : end - pos));
    while (!item.empty() && IsBlank(item.back())) item.pop_back();
  }
  if (end == std::string_view::npos) {
    pos = line.size();
    return false;
  }
  pos = end + 1;
  return true;
}

void SplitLine(std::string_view line, std::vector<std::string>& items) {
  size_t pos = 0;
  std::string item;
  bool more = true;
  while (more) {
    more = ReadItem(line, pos, item);
    items.push_back(item);
  }
}

}  // namespace

std::vector<std::string> SplitSettingsItems(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    auto line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    SplitLine(line, items);
    start = end + 1;
  }
  return items;
}

Settings ParseSettingsItems(const std::vector<std::string>& items) {
  Settings settings;
  // Each key test looks at the item read last, so a value that is itself a key acts as one.
  size_t i = 0;
  auto next = [&]() -> std::string { return i < items.size() ? items[i++] : std::string(); };
  while (i < items.size()) {
    std::string item = next();
    if (item == "[DATA]") settings.data_source = item = next();
    if (item == "[CODE]") settings.code_dir = item = next();
    if (item == "[WORK]") settings.work_dir = item = next();
    if (item == "[LOCKWAIT]") settings.lock_wait = item = next();
    if (item == "[R3COMPANY]") settings.r3_company = item = next();
    if (item == "[R3UNIQUE]") settings.r3_unique = item = next();
  }
  return settings;
}

Settings ReadSettingsFile(const std::string& path) {
  return ParseSettingsItems(SplitSettingsItems(ReadWholeText(path)));
}

}  // namespace corvane::core
