#pragma once

// A generated case in the export's layout, for the benchmarks: `scale` times a block of repeated
// elements (320 gives about 1.15 MB; 1 gives a typical case of a few kilobytes). The generator
// itself is the one the job benchmarks share.

#include <string>

#include "support/large_case.h"

namespace corvane {

inline std::string MakeCase(const std::string& id, int scale) {
  return bench::MakeCaseMessage(id, scale);
}

}  // namespace corvane
