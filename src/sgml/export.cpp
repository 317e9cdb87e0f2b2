/*
 * Loads both definition grids and checks them before any case is written. It then exports one case
 * through one writer, which walks the ICSR grid into `icsr` first and the J-item grid into `jitem`
 * second.
 */
#include "sgml/export.h"

#include "db/element_grid.h"
#include "sgml/export_definitions.h"
#include "sgml/export_writer.h"

namespace corvane::sgml {

ExportDefinitions LoadExportDefinitions(db::Database& db) {
  ExportDefinitions definitions{db::ElementGrid::Load(db, db::kIcsrDefinitions),
                                db::ElementGrid::Load(db, db::kMhlwDefinitions)};
  CheckExportDefinitions(db, definitions.icsr, definitions.jitem);
  return definitions;
}

void ExportCase(db::Database& db, ExportDefinitions& definitions, const CaseKey& key,
                core::TextWriter& icsr, core::TextWriter& jitem, const std::string& held_back_path,
                const std::function<void(const std::string& marker)>& on_repeating_insert) {
  // A new writer per case, built with its key and this run's held-back file.
  CaseExportWriter writer(db, on_repeating_insert, key.id, key.version, held_back_path);
  writer.WriteIcsr(definitions.icsr, icsr);
  writer.WriteJItems(definitions.jitem, jitem);
}

}  // namespace corvane::sgml
