/*
 * Keeps a statement of up to 100 bytes whole; a longer one is cut before a UTF-8 lead byte and
 * ends with an ellipsis.
 */
#include "db/statement_place.h"

namespace corvane::db {

std::string StatementPlace(std::string_view sql) {
  constexpr size_t kShown = 100;
  if (sql.size() <= kShown) return std::string(sql);
  size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(sql[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8
  return std::string(sql.substr(0, cut)) + "…";
}

}  // namespace corvane::db
