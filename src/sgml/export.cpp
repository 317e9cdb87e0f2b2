#include "sgml/export.h"

#include "db/element_grid.h"
#include "sgml/export_definitions.h"
#include "sgml/export_writer.h"

namespace corvane::sgml {

void CheckExportDefinitions(db::Database& db) {
  CheckExportDefinitions(db, db::ElementGrid::Load(db, db::kIcsrDefinitions),
                         db::ElementGrid::Load(db, db::kMhlwDefinitions));
}

void ExportCase(db::Database& db, const CaseKey& key, core::TextWriter& icsr,
                core::TextWriter& jitem, const std::string& held_back_path,
                const std::function<void(const std::string& marker)>& on_repeating_insert) {
  auto icsr_grid = db::ElementGrid::Load(db, db::kIcsrDefinitions);
  auto jitem_grid = db::ElementGrid::Load(db, db::kMhlwDefinitions);
  CheckExportDefinitions(db, icsr_grid, jitem_grid);
  CaseExportWriter writer(db, on_repeating_insert, key.id, key.version, held_back_path);
  writer.WriteIcsr(icsr_grid, icsr);
  writer.WriteJItems(jitem_grid, jitem);
}

}  // namespace corvane::sgml
