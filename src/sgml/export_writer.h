#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_file.h"
#include "db/database.h"
#include "db/element_grid.h"
#include "sgml/export_rows.h"
#include "sgml/held_back_lines.h"

namespace corvane::sgml {

// Writes one stored case as SGML lines, walking the element definitions: each definition names a
// case table and the tag of its rows, each column the tag of a leaf. One element per line, the
// layout the import reads back. The definitions must have passed CheckExportDefinitions.
class CaseExportWriter {
 public:
  // Told the marker of each row of a repeating "inst" group, which takes no held-back lines.
  using RepeatingInsert = std::function<void(const std::string& marker)>;

  // held_back_path names the work file of this run that encoding failures of held-back lines
  // are reported against.
  CaseExportWriter(db::Database& db, RepeatingInsert on_repeating_insert, std::string id,
                   std::string version, std::string held_back_path);

  // The ICSR message from the TC_elements grid.
  void WriteIcsr(db::ElementGrid& grid, core::TextWriter& out);
  // The J-item file from the TC_MHLW_elements grid.
  void WriteJItems(db::ElementGrid& grid, core::TextWriter& out);

 private:
  enum class Pass { kIcsr, kJItem };
  enum class Target { kNone, kFile, kHeldBack };
  enum class ColumnKind { kLeaf, kKey, kNumber };

  // The case's rows of one table, read once for the whole export (a repeating group asks for
  // the rows of each of its own rows), with what each column is to the writer.
  struct CaseTable {
    ExportRows rows;
    std::vector<ColumnKind> kinds;
    std::vector<bool> required;  // leaves the group named as the table must hold
  };

  CaseTable& Table(const std::string& name);

  void WriteGroupRow(db::ElementGrid& grid, int id, const CaseTable& table, size_t row, Pass pass);
  void WriteSecondLevelRows(const db::ElementGrid& grid, int id, Pass pass);
  void WriteSecondLevelRow(const db::GridCell& cell, const CaseTable& table, size_t row, Pass pass);
  void WriteEmptyGroup(const db::GridCell& cell);
  void InsertHeldBack(const db::GridCell& cell);

  void OpenFile(core::TextWriter& out);
  void OpenHeldBack();
  void CopyHeldBack();
  void WriteText(std::string_view line);
  void WriteStart(std::string_view name, std::string_view addition = {});
  void WriteEnd(std::string_view name);
  void WriteLeaf(std::string_view column, std::string_view value);
  void WriteLine();

  db::Database& db_;
  RepeatingInsert on_repeating_insert_;
  std::string id_;
  std::string version_;
  std::map<std::string, CaseTable, std::less<>> tables_;  // nodes stay where they are made
  core::TextWriter* file_ = nullptr;
  HeldBackLines held_back_;
  Target target_ = Target::kNone;  // where lines go now
  bool holding_back_ = false;      // the ICSR pass has started its held-back part
  std::string line_;               // the line being made, reused for every line
  std::string crlf_line_;
};

}  // namespace corvane::sgml
