#include "db/pg_engine.h"

#include <memory>

#include "core/error.h"
#include "db/data_source.h"
#include "db/libpq.h"
#include "db/pg_sql.h"
#include "db/statement_place.h"

namespace corvane::db {
namespace {

constexpr std::string_view kUniqueViolation = "23505";
constexpr std::string_view kLockNotAvailable = "55P03";

struct ResultFree {
  void operator()(PGresult* result) const { Pq().PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

std::string Trimmed(const char* text) {
  std::string trimmed = text ? text : "";
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == ' ')) trimmed.pop_back();
  return trimmed;
}

// The server's own text and state code stay in the parentheses, as an SQLite failure does.
[[noreturn]] void ThrowFailure(PGconn* connection, const PGresult* result, std::string_view place) {
  const char* state = result ? Pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const std::string cause =
      Trimmed(result ? Pq().PQresultErrorMessage(result) : Pq().PQerrorMessage(connection));
  const int code = state && kUniqueViolation == state ? error_code::kDuplicateKey
                                                      : error_code::kServerFailure;
  const bool busy = state && std::string_view(state) == kLockNotAvailable;
  throw DbError(code,
                std::string(busy ? "データベースを他のジョブが使用中で、待っても空きませんでした（"
                                 : "データベースエラー（") +
                    cause + (state ? std::string(" [") + state + "]" : "") + "）",
                StatementPlace(place), busy ? Cause::kBusy : Cause::kOther);
}

bool Succeeded(const PGresult* result) {
  const auto status = result ? Pq().PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::vector<Row> RowsOf(const PGresult* result) {
  const auto& pq = Pq();
  auto names = std::make_shared<std::vector<std::string>>();
  const int columns = pq.PQnfields(result);
  for (int i = 0; i < columns; ++i) names->push_back(pq.PQfname(result, i));
  std::vector<Row> rows;
  rows.reserve(pq.PQntuples(result));
  for (int r = 0; r < pq.PQntuples(result); ++r) {
    std::vector<Value> values;
    values.reserve(columns);
    for (int i = 0; i < columns; ++i) {
      if (pq.PQgetisnull(result, r, i)) {
        values.emplace_back(std::nullopt);
      } else {
        values.emplace_back(std::string(pq.PQgetvalue(result, r, i), pq.PQgetlength(result, r, i)));
      }
    }
    rows.emplace_back(names, std::move(values));
  }
  return rows;
}

// Values travel as text with no stated type; the server takes each as the type its place in
// the statement asks for, as SQLite's column affinity does.
std::vector<std::string> ParamTexts(const Params& params) {
  std::vector<std::string> texts;
  texts.reserve(params.size());
  for (const auto& param : params) {
    if (const auto* text = std::get_if<std::string>(&param)) {
      texts.push_back(*text);
    } else if (const auto* number = std::get_if<int64_t>(&param)) {
      texts.push_back(std::to_string(*number));
    } else {
      texts.emplace_back();
    }
  }
  return texts;
}

}  // namespace

std::unique_ptr<PgEngine> PgEngine::Open(const std::string& uri, int lock_wait_ms) {
  RequireNoPassword(uri);
  PGconn* connection = Pq().PQconnectdb(uri.c_str());
  if (Pq().PQstatus(connection) != CONNECTION_OK) {
    const std::string cause = Trimmed(Pq().PQerrorMessage(connection));
    Pq().PQfinish(connection);
    throw DbError(error_code::kDatabaseOpen, "データベースサーバーに接続できません（" + cause + "）",
                  RedactedUri(uri));
  }
  std::unique_ptr<PgEngine> engine(new PgEngine(connection));
  // Case data is UTF-8 inside the program, whatever the server's default for clients.
  engine->Exec("SET client_encoding = 'UTF8'", "SET client_encoding");
  // Warnings of the server (an index that exists, say) are no messages for the officer.
  engine->Exec("SET client_min_messages = error", "SET client_min_messages");
  engine->Exec("SET lock_timeout = " + std::to_string(lock_wait_ms), "SET lock_timeout");
  return engine;
}

PgEngine::~PgEngine() { Pq().PQfinish(connection_); }

void PgEngine::Exec(const std::string& sql, std::string_view place) {
  Result result(Pq().PQexec(connection_, sql.c_str()));
  if (!Succeeded(result.get())) ThrowFailure(connection_, result.get(), place);
}

const std::string& PgEngine::Prepare(std::string_view sql) {
  const std::string key(sql);
  if (const auto found = statements_.find(key); found != statements_.end()) return found->second;
  const std::string name = "corvane_" + std::to_string(statements_.size() + 1);
  Result result(
      Pq().PQprepare(connection_, name.c_str(), NumberedParameters(sql).c_str(), 0, nullptr));
  if (!Succeeded(result.get())) ThrowFailure(connection_, result.get(), sql);
  return statements_.emplace(key, name).first->second;
}

PGresult* PgEngine::Run(std::string_view sql, const Params& params) {
  const auto& name = Prepare(sql);
  const auto texts = ParamTexts(params);
  std::vector<const char*> values;
  for (size_t i = 0; i < params.size(); ++i) {
    values.push_back(std::holds_alternative<std::nullptr_t>(params[i]) ? nullptr
                                                                       : texts[i].c_str());
  }
  PGresult* result = Pq().PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()),
                                         values.data(), nullptr, nullptr, 0);
  if (!Succeeded(result)) {
    Result owned(result);
    ThrowFailure(connection_, result, sql);
  }
  return result;
}

std::vector<Row> PgEngine::Query(std::string_view sql, const Params& params) {
  Result result(Run(sql, params));
  return RowsOf(result.get());
}

int PgEngine::Execute(std::string_view sql, const Params& params) {
  Result result(Run(sql, params));
  const char* changed = Pq().PQcmdTuples(result.get());
  return changed && *changed ? std::stoi(changed) : 0;
}

void PgEngine::ExecuteScript(const std::string& sql) {
  // A prepared plan may name a table the script changes; the next use prepares afresh.
  if (!statements_.empty()) {
    Exec("DEALLOCATE ALL", "DEALLOCATE ALL");
    statements_.clear();
  }
  Exec(ServerScript(sql), "script");
}

void PgEngine::Begin(TransactionKind kind) {
  Exec(kind == TransactionKind::kWrite ? "BEGIN"
                                       : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
       "BEGIN");
}

void PgEngine::Commit() { Exec("COMMIT", "COMMIT"); }

void PgEngine::Rollback() noexcept { Pq().PQclear(Pq().PQexec(connection_, "ROLLBACK")); }

std::optional<std::string> PgEngine::StoredTableName(std::string_view table) {
  // An exact spelling wins over one that differs only in letter case.
  const auto rows = Query(
      "SELECT c.relname FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'v', 'p') "
      "AND pg_catalog.pg_table_is_visible(c.oid) AND lower(c.relname) = lower(?) "
      "ORDER BY c.relname = ? DESC, c.relname LIMIT 1",
      {std::string(table), std::string(table)});
  if (rows.empty()) return std::nullopt;
  return rows.front()[0];
}

std::vector<std::string> PgEngine::ColumnNames(const std::string& stored_table) {
  std::vector<std::string> names;
  for (const auto& row :
       Query("SELECT a.attname FROM pg_catalog.pg_attribute a "
             "WHERE a.attrelid = pg_catalog.to_regclass(pg_catalog.quote_ident(?)) "
             "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
             {stored_table})) {
    names.push_back(*row[0]);
  }
  return names;
}

std::vector<std::string> PgEngine::TableNames() {
  std::vector<std::string> names;
  for (const auto& row : Query("SELECT tablename FROM pg_catalog.pg_tables "
                               "WHERE schemaname = current_schema() ORDER BY tablename",
                               {})) {
    names.push_back(*row[0]);
  }
  return names;
}

std::string PgEngine::UserName() { return Query("SELECT current_user", {}).front()[0].value_or(""); }

}  // namespace corvane::db
