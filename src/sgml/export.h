#pragma once

#include <functional>
#include <string>

#include "core/case_key.h"
#include "core/text_file.h"
#include "db/database.h"

namespace corvane::sgml {

// Checks the element definitions the export walks; throws DataError naming a fault.
void CheckExportDefinitions(db::Database& db);

// Writes the stored case `key` as the ICSR message into `icsr` and its J-item additions into
// `jitem`, walking the element definitions (checked first, so a fault in them writes nothing).
// `held_back_path` is a work file of this run alone. `on_repeating_insert` is told the marker of
// each row of a repeating "inst" group, which takes no held-back lines. Throws on failure.
void ExportCase(db::Database& db, const CaseKey& key, core::TextWriter& icsr,
                core::TextWriter& jitem, const std::string& held_back_path,
                const std::function<void(const std::string& marker)>& on_repeating_insert);

}  // namespace corvane::sgml
