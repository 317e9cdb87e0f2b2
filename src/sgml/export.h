#pragma once

#include <functional>
#include <string>

#include "core/case_key.h"
#include "core/text_file.h"
#include "db/database.h"
#include "db/element_grid.h"

namespace corvane::sgml {

// The two element definition grids the export walks.
struct ExportDefinitions {
  db::ElementGrid icsr;
  db::ElementGrid jitem;
};

// Loads the element definitions the export walks and checks them; throws DataError naming a
// fault.
ExportDefinitions LoadExportDefinitions(db::Database& db);

// Writes the stored case `key` as the ICSR message into `icsr` and its J-item additions into
// `jitem`, walking `definitions` (loaded for this export alone: the walk keeps its counters in
// them). `held_back_path` is a work file of this run alone. `on_repeating_insert` is told the
// marker of each row of a repeating "inst" group, which takes no held-back lines. Throws on
// failure.
void ExportCase(db::Database& db, ExportDefinitions& definitions, const CaseKey& key,
                core::TextWriter& icsr, core::TextWriter& jitem, const std::string& held_back_path,
                const std::function<void(const std::string& marker)>& on_repeating_insert);

}  // namespace corvane::sgml
