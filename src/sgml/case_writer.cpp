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

const std::vector<Leaf>& CaseWriter::LeavesOf(const std::string& table) {
  if (const auto found = leaves_.find(table); found != leaves_.end()) return found->second;
  std::vector<Leaf> leaves;
  for (const auto& column : db_.Columns(table)) {
    if (IsKeyColumn(column)) continue;
    leaves.push_back({column, StartTag(column), EndTag(column)});
  }
  return leaves_.emplace(table, std::move(leaves)).first->second;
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
  cells_.clear();
  cells_.emplace_back("ID", key_.id);
  cells_.emplace_back("Version", key_.version);
  if (s_num) cells_.emplace_back("S_Num", int64_t{*s_num});
  if (ss_num) cells_.emplace_back("SS_Num", int64_t{*ss_num});
  for (const auto& leaf : LeavesOf(table)) {
    const auto span = Locate(text, leaf);
    if (!span) continue;
    std::string value = text.substr(span->value_begin, span->value_end - span->value_begin);
    DropTrailingCrLf(value);
    if (!value.empty()) cells_.emplace_back(leaf.name, std::move(value));
    text.erase(span->begin, span->end - span->begin);
  }
  try {
    db_.InsertRow(table, cells_);
  } catch (const DbError& e) {
    throw DbError(e.code(), "テーブル \"" + table + "\" に行を書き込めません: " + e.what());
  }
}

}  // namespace corvane::sgml
