#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_file.h"
#include "db/database.h"
#include "db/element_grid.h"

namespace corvane::sgml {

// Writes one stored case as SGML lines, walking the element definitions: each definition names a
// case table and the tag of its rows, each column the tag of a leaf. One element per line, the
// layout the import reads back. The definitions must have passed CheckExportDefinitions.
class CaseExportWriter {
 public:
  // Told the marker of each row of a repeating "inst" group, which takes no held-back lines.
  using RepeatingInsert = std::function<void(const std::string& marker)>;

  // held_back_path is the work file that holds lines written before their place is known.
  CaseExportWriter(db::Database& db, RepeatingInsert on_repeating_insert, std::string id,
                   std::string version, std::string held_back_path);

  // The ICSR message from the TC_elements grid.
  void WriteIcsr(db::ElementGrid& grid, core::TextWriter& out);
  // The J-item file from the TC_MHLW_elements grid.
  void WriteJItems(db::ElementGrid& grid, core::TextWriter& out);

 private:
  enum class Pass { kIcsr, kJItem };

  std::vector<db::Row> CaseRows(const std::string& table);
  std::vector<db::Row> CaseRows(const std::string& table, int64_t s_num);

  void WriteGroupRow(db::ElementGrid& grid, int id, const db::Row& row, Pass pass);
  void WriteSecondLevelRows(const db::ElementGrid& grid, int id, Pass pass);
  void WriteSecondLevelRow(const db::GridCell& cell, const db::Row& row, Pass pass);
  void WriteEmptyGroup(const db::GridCell& cell);
  void InsertHeldBack(const db::GridCell& cell);

  void OpenFile(core::TextWriter& out);
  void OpenHeldBack();
  void CopyHeldBack();
  void Write(std::string_view line);
  void WriteLeaf(const std::string& column, const std::string& value);

  db::Database& db_;
  RepeatingInsert on_repeating_insert_;
  std::string id_;
  std::string version_;
  std::string held_back_path_;
  core::TextWriter* file_ = nullptr;
  std::unique_ptr<core::TextWriter> held_back_;
  core::TextWriter* out_ = nullptr;  // where writes go now: file_ or held_back_
  bool holding_back_ = false;        // the ICSR pass has started its held-back part
};

}  // namespace corvane::sgml
