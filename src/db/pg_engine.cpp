#include "db/pg_engine.h"

#include <libpq-fe.h>

#include <memory>

#include "core/error.h"
#include "db/data_source.h"
#include "db/pg_sql.h"
#include "db/statement_place.h"

namespace corvane::db {
namespace {

constexpr std::string_view kUniqueViolation = "23505";
constexpr std::string_view kLockNotAvailable = "55P03";

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

std::string Trimmed(const char* text) {
  std::string trimmed = text ? text : "";
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == ' ')) trimmed.pop_back();
  return trimmed;
}

// The server's own text and state code stay in the parentheses, as an SQLite failure does.
DbError Failure(PGconn* connection, const PGresult* result, std::string_view place) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const std::string cause =
      Trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(connection));
  const int code = state && kUniqueViolation == state ? error_code::kDuplicateKey
                                                      : error_code::kServerFailure;
  const bool busy = state && std::string_view(state) == kLockNotAvailable;
  return DbError(code,
                 std::string(busy ? "データベースを他のジョブが使用中で、待っても空きませんでした（"
                                  : "データベースエラー（") +
                     cause + (state ? std::string(" [") + state + "]" : "") + "）",
                 StatementPlace(place), busy ? Cause::kBusy : Cause::kOther);
}

[[noreturn]] void ThrowFailure(PGconn* connection, const PGresult* result, std::string_view place) {
  throw Failure(connection, result, place);
}

bool Succeeded(const PGresult* result) {
  const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::vector<Row> RowsOf(const PGresult* result) {
  auto names = std::make_shared<std::vector<std::string>>();
  const int columns = PQnfields(result);
  for (int i = 0; i < columns; ++i) names->push_back(PQfname(result, i));
  std::vector<Row> rows;
  rows.reserve(PQntuples(result));
  for (int r = 0; r < PQntuples(result); ++r) {
    std::vector<Value> values;
    values.reserve(columns);
    for (int i = 0; i < columns; ++i) {
      if (PQgetisnull(result, r, i)) {
        values.emplace_back(std::nullopt);
      } else {
        values.emplace_back(std::string(PQgetvalue(result, r, i), PQgetlength(result, r, i)));
      }
    }
    rows.emplace_back(names, std::move(values));
  }
  return rows;
}

// Values travel as text with no stated type; the server takes each as the type its place in
// the statement asks for, as SQLite's column affinity does. A Null has no text.
class ParamValues {
 public:
  explicit ParamValues(const Params& params) {
    texts_.reserve(params.size());
    for (const auto& param : params) {
      if (const auto* text = std::get_if<std::string>(&param)) {
        texts_.push_back(*text);
      } else if (const auto* number = std::get_if<int64_t>(&param)) {
        texts_.push_back(std::to_string(*number));
      } else {
        texts_.emplace_back();
      }
    }
    for (size_t i = 0; i < params.size(); ++i) {
      values_.push_back(std::holds_alternative<std::nullptr_t>(params[i]) ? nullptr
                                                                          : texts_[i].c_str());
    }
  }
  int count() const { return static_cast<int>(values_.size()); }
  const char* const* values() const { return values_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<const char*> values_;
};

// A pipeline is answered in one go when this many statements wait, which bounds the memory the
// answers take on both sides; a large case has a few thousand rows.
constexpr size_t kPipelineBatch = 1024;

}  // namespace

std::unique_ptr<PgEngine> PgEngine::Open(const std::string& uri, int lock_wait_ms) {
  RequireNoPassword(uri);
  PGconn* connection = PQconnectdb(uri.c_str());
  if (PQstatus(connection) != CONNECTION_OK) {
    const std::string cause = Trimmed(PQerrorMessage(connection));
    PQfinish(connection);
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

PgEngine::~PgEngine() { PQfinish(connection_); }

void PgEngine::Exec(const std::string& sql, std::string_view place) {
  Flush();
  Result result(PQexec(connection_, sql.c_str()));
  if (!Succeeded(result.get())) ThrowFailure(connection_, result.get(), place);
}

std::pair<const std::string, PgEngine::Statement>& PgEngine::Find(std::string_view sql) {
  if (const auto found = statements_.find(sql); found != statements_.end()) return *found;
  return *statements_.emplace(std::string(sql), Statement{"corvane_" + std::to_string(++named_)})
              .first;
}

const std::string& PgEngine::Prepare(std::string_view sql) {
  auto& [text, statement] = Find(sql);
  if (!statement.prepared) {
    Result result(PQprepare(connection_, statement.name.c_str(), NumberedParameters(sql).c_str(), 0,
                            nullptr));
    if (!Succeeded(result.get())) ThrowFailure(connection_, result.get(), sql);
    statement.prepared = true;
  }
  return statement.name;
}

PGresult* PgEngine::Run(std::string_view sql, const Params& params) {
  Flush();
  const auto& name = Prepare(sql);
  const ParamValues values(params);
  PGresult* result = PQexecPrepared(connection_, name.c_str(), values.count(), values.values(),
                                    nullptr, nullptr, 0);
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
  const char* changed = PQcmdTuples(result.get());
  return changed && *changed ? std::stoi(changed) : 0;
}

void PgEngine::ExecuteLater(std::string_view sql, const Params& params) {
  if (!writing_) {
    Execute(sql, params);
    return;
  }
  SendLater(sql, params);
  if (sent_.size() >= kPipelineBatch) Flush();
}

// Sends the statement (prepared first where the server does not know it yet) without waiting
// for its answer.
void PgEngine::SendLater(std::string_view sql, const Params& params) {
  if (sent_.empty() && PQenterPipelineMode(connection_) != 1) {
    ThrowFailure(connection_, nullptr, sql);
  }
  auto& [text, statement] = Find(sql);
  if (!statement.prepared) {
    if (PQsendPrepare(connection_, statement.name.c_str(), NumberedParameters(sql).c_str(), 0,
                      nullptr) != 1) {
      SendFailed(sql);
    }
    statement.prepared = true;  // taken back when the answer is a failure
    sent_.push_back({&text, &statement, true});
  }
  const ParamValues values(params);
  if (PQsendQueryPrepared(connection_, statement.name.c_str(), values.count(), values.values(),
                          nullptr, nullptr, 0) != 1) {
    SendFailed(sql);
  }
  sent_.push_back({&text, &statement, false});
  ++held_back_;
}

// A statement that could not be sent: an earlier one's failure comes first, as it would have
// without the pipeline; otherwise the connection's own.
void PgEngine::SendFailed(std::string_view sql) {
  const auto failure = ReadAnswers();
  if (failure.sql) ThrowHeldBack(failure);
  ThrowFailure(connection_, nullptr, sql);
}

void PgEngine::Flush() {
  if (sent_.empty()) return;
  const auto failure = ReadAnswers();
  if (failure.sql) ThrowHeldBack(failure);
}

void PgEngine::ThrowHeldBack(const PipelineFailure& failure) {
  throw HeldBackFailure(Failure(connection_, failure.result.get(), *failure.sql), failure.index);
}

// Ends the pipeline and reads every answer. After a failure the server skips the rest of the
// pipeline and the transaction can only roll back, as after a failed statement without one.
PgEngine::PipelineFailure PgEngine::ReadAnswers() noexcept {
  PipelineFailure first;
  std::vector<Sent> sent;
  sent.swap(sent_);
  held_back_ = 0;
  if (sent.empty()) return first;
  const bool synced = PQpipelineSync(connection_) == 1;
  size_t runs = 0;  // a preparation counts as part of the run after it
  for (const Sent& item : sent) {
    const size_t index = item.prepare ? runs : runs++;
    PGresult* answer = synced ? PQgetResult(connection_) : nullptr;
    if (answer == nullptr) {
      // The connection broke: nothing more will come.
      if (!first.sql) {
        first.sql = item.sql;
        first.index = index;
      }
      if (item.prepare) item.statement->prepared = false;
      continue;
    }
    while (PGresult* rest = PQgetResult(connection_)) PQclear(rest);  // up to its end mark
    if (Succeeded(answer)) {
      PQclear(answer);
      continue;
    }
    if (item.prepare) item.statement->prepared = false;
    if (!first.sql && PQresultStatus(answer) != PGRES_PIPELINE_ABORTED) {
      first.result = decltype(first.result)(answer, PQclear);
      first.sql = item.sql;
      first.index = index;
    } else {
      PQclear(answer);
    }
  }
  if (synced) {
    // The answer to the sync itself.
    while (PGresult* rest = PQgetResult(connection_)) {
      const bool sync = PQresultStatus(rest) == PGRES_PIPELINE_SYNC;
      PQclear(rest);
      if (sync) break;
    }
  }
  PQexitPipelineMode(connection_);
  return first;
}

void PgEngine::ExecuteScript(const std::string& sql) {
  Flush();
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
  writing_ = kind == TransactionKind::kWrite;
}

void PgEngine::Commit() {
  Exec("COMMIT", "COMMIT");
  writing_ = false;
}

void PgEngine::Rollback() noexcept {
  ReadAnswers();  // what is still in the pipeline goes with the transaction
  writing_ = false;
  PQclear(PQexec(connection_, "ROLLBACK"));
}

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
