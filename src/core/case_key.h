#pragma once

#include <string>

namespace corvane {

// A stored case: its safety report id and version, both text, as every case table keys them.
struct CaseKey {
  std::string id;
  std::string version;
  bool operator==(const CaseKey&) const = default;
};

}  // namespace corvane
