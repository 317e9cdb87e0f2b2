#include "sgml/case_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/error.h"
#include "sgml/element_text.h"

namespace corvane::sgml {
namespace {

// The key columns are set by the import itself, never from an element of the message.
bool IsKeyColumn(std::string_view column) {
  static constexpr std::array<std::string_view, 5> kKeys = {"ID", "Version", "S_Num", "SS_Num",
                                                            db::kStoredOrder};
  return std::any_of(kKeys.begin(), kKeys.end(), [&](std::string_view key) {
    return std::equal(key.begin(), key.end(), column.begin(), column.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) ==
             std::tolower(static_cast<unsigned char>(b));
    });
  });
}

}  // namespace

CaseWriter::CaseWriter(db::Database& db, CaseKey key, FailingSpot& spot)
    : db_(db), key_(std::move(key)), spot_(spot) {}

CaseWriter::Table& CaseWriter::TableOf(const std::string& table) {
  if (const auto found = tables_.find(table); found != tables_.end()) return found->second;
  Table known;
  for (const auto& column : db_.Columns(table)) {
    if (IsKeyColumn(column)) continue;
    known.leaves.push_back({column, StartTag(column), EndTag(column)});
  }
  return tables_.emplace(table, std::move(known)).first->second;
}

const std::vector<Leaf>& CaseWriter::LeavesOf(const std::string& table) {
  return TableOf(table).leaves;
}

// The INSERT for ID, Version, the numbers in `keys` (1: S_Num, 2: SS_Num) and the leaves in
// `filled_`, in the order of the values. Its table and columns are checked against the database
// once, when it is made.
const std::string& CaseWriter::InsertFor(const std::string& table, Table& known, int keys) {
  if (const auto found = known.inserts.find(shape_); found != known.inserts.end()) {
    return found->second;
  }
  std::vector<std::string_view> columns = {"ID", "Version"};
  if (keys & 1) columns.push_back("S_Num");
  if (keys & 2) columns.push_back("SS_Num");
  for (const size_t i : filled_) columns.push_back(known.leaves[i].name);
  db_.RequireTable(table);
  std::string names, marks;
  for (const auto column : columns) {
    db_.RequireColumn(table, column);
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += db::Database::Quote(column);
    marks += "?";
  }
  return known.inserts
      .emplace(shape_, "INSERT INTO " + db::Database::Quote(table) + " (" + names + ") VALUES (" +
                           marks + ")")
      .first->second;
}

std::optional<ElementSpan> CaseWriter::Locate(const std::string& text, const Leaf& leaf) {
  const auto search = FindElement(text, leaf.start_tag, leaf.end_tag);
  if (search.span || search.missing_end) spot_.element = leaf.name;
  if (search.missing_end) {
    throw DataError(error_code::kBadArgument,
                    leaf.start_tag + " に終了タグ " + leaf.end_tag + " がありません");
  }
  return search.span;
}

bool CaseWriter::DropEmptyLeaves(const std::string& table, std::string& text) {
  bool has_value = false;
  for (const auto& leaf : LeavesOf(table)) {
    const auto span = Locate(text, leaf);
    if (!span) continue;
    if (span->value_end > span->value_begin) {
      has_value = true;
    } else {
      text.erase(span->begin, span->end - span->begin);
    }
  }
  return has_value;
}

void CaseWriter::WriteRow(const std::string& table, std::string& text, std::optional<int> s_num,
                          std::optional<int> ss_num) {
  Table& known = TableOf(table);
  params_.clear();
  params_.emplace_back(key_.id);
  params_.emplace_back(key_.version);
  if (s_num) params_.emplace_back(int64_t{*s_num});
  if (ss_num) params_.emplace_back(int64_t{*ss_num});
  const int keys = (s_num ? 1 : 0) | (ss_num ? 2 : 0);
  shape_.assign(known.leaves.size() + 1, '0');
  shape_[0] = static_cast<char>('0' + keys);
  filled_.clear();
  for (size_t i = 0; i < known.leaves.size(); ++i) {
    const Leaf& leaf = known.leaves[i];
    const auto span = Locate(text, leaf);
    if (!span) continue;
    std::string value = text.substr(span->value_begin, span->value_end - span->value_begin);
    DropTrailingCrLf(value);
    if (!value.empty()) {
      shape_[i + 1] = '1';
      filled_.push_back(i);
      params_.emplace_back(std::move(value));
    }
    text.erase(span->begin, span->end - span->begin);
  }
  const std::string& sql = InsertFor(table, known, keys);
  try {
    // The case's own row claims its key, which the unique key refuses when another officer has
    // just stored the same case: that refusal comes at this row, as it always has.
    if (db::SameName(table, "safetyreport")) {
      db_.Execute(sql, params_);
    } else {
      db_.InsertLater(table, sql, params_);
    }
  } catch (const db::HeldBackFailure&) {
    throw;  // a row held back before, not necessarily this one
  } catch (const DbError& e) {
    throw DbError(e.code(), "テーブル \"" + table + "\" に行を書き込めません: " + e.what());
  }
}

void CaseWriter::Flush() { db_.Flush(); }

}  // namespace corvane::sgml
