#pragma once

#include "db/database.h"
#include "db/element_grid.h"

namespace corvane::sgml {

// Markers of the ICSR definitions that arrange the export.
inline constexpr const char* kHeldBackMarker = "scnd";  // first-level: starts the held-back part
inline constexpr const char* kFileMarker = "fist";      // first-level: opens the ICSR file
inline constexpr const char* kInsertMarker = "inst";    // second-level: receives the held-back part

bool HasMarker(const db::GridCell& cell, const char* marker);

// Checks the definitions before anything is written, so that a fault in them stops the export
// with a message naming the definition instead of leaving half a file: every group the export
// walks is defined and names a case table with the key columns it selects by, the ICSR markers
// give every row a file to go to, and only the first J-item group opens the J-item file.
// Throws DataError.
void CheckExportDefinitions(db::Database& db, const db::ElementGrid& icsr,
                            const db::ElementGrid& jitem);

}  // namespace corvane::sgml
