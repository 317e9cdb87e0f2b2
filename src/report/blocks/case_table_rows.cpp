/*
 * Loads each of four case tables at most once per CaseTableRows object, using a SELECT built from
 * the table's column list and bound to the case's id and version; later calls return the same
 * vector. Held maps a table name to its loaded rows so that generic joiners can reuse them.
 * ColumnPlace finds a column's index by name for rows whose layout is not fixed at compile time.
 */
#include "report/blocks/case_table_rows.h"

namespace corvane::report {
namespace {

// The held columns of a table's rows of the case, in occurrence, then stored, order.
template <std::size_t N>
std::string HeldRowsQuery(const std::string_view (&columns)[N], std::string_view table) {
  // With columns {"a", "b"} and table "drug" this yields "SELECT a, b FROM drug WHERE ID = ? AND
  // Version = ? ORDER BY S_Num, Seq_Num".
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) sql += ", ";
    sql += columns[i];
  }
  sql += " FROM ";
  sql += table;
  return sql + " WHERE ID = ? AND Version = ? ORDER BY S_Num, Seq_Num";
}

}  // namespace

std::size_t ColumnPlace(const db::Row& row, std::string_view column) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (db::SameName(row.name(i), column)) return i;
  }
  // Get is called here only for the error it raises.
  row.Get(column);  // throws the error of a missing column, naming it
  return row.size();
}

CaseTableRows::CaseTableRows(db::Database& db, std::string id, std::string version)
    : db_(db),
      id_(std::move(id)),
      version_(std::move(version)),
      active_substances_(db, "activesubstance", "activesubstancename", id_, version_),
      codes_(db) {}

const std::vector<db::Row>& CaseTableRows::Read(std::optional<std::vector<db::Row>>& rows,
                                                const std::string& sql) {
  // An empty result still engages the optional, so a case with no rows is not queried again.
  if (!rows) rows = db_.Query(sql, {id_, version_});
  return *rows;
}

const std::vector<db::Row>& CaseTableRows::Reactions() {
  // Built once per process, on first use.
  static const std::string query = HeldRowsQuery(kReactionColumns, "reaction");
  return Read(reactions_, query);
}

const std::vector<db::Row>& CaseTableRows::Drugs() {
  static const std::string query = HeldRowsQuery(kDrugColumns, "drug");
  return Read(drugs_, query);
}

const std::vector<db::Row>& CaseTableRows::MedicalHistory() {
  static const std::string query = HeldRowsQuery(kMedicalHistoryColumns, "medicalhistoryepisode");
  return Read(medical_history_, query);
}

const std::vector<db::Row>& CaseTableRows::PastDrugs() {
  static const std::string query = HeldRowsQuery(kPastDrugColumns, "patientpastdrugtherapy");
  return Read(past_drugs_, query);
}

// Names must match exactly; any other table gives nullptr.
const std::vector<db::Row>* CaseTableRows::Held(std::string_view table) {
  if (table == "reaction") return &Reactions();
  if (table == "drug") return &Drugs();
  if (table == "medicalhistoryepisode") return &MedicalHistory();
  if (table == "patientpastdrugtherapy") return &PastDrugs();
  return nullptr;
}

}  // namespace corvane::report
