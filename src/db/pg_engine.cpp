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

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Statements after which the tables or their columns may differ.
bool MayChangeCatalogue(std::string_view sql) {
  const auto start = sql.find_first_not_of(" \t\r\n(");
  if (start == std::string_view::npos) return false;
  const auto word = AsciiLower(sql.substr(start, 6));
  return word.starts_with("create") || word.starts_with("alter") || word.starts_with("drop");
}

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
DbError Failure(PGconn* connection, const PGresult* result, std::string_view place) {
  const char* state = result ? Pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const std::string cause =
      Trimmed(result ? Pq().PQresultErrorMessage(result) : Pq().PQerrorMessage(connection));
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

// Rows of one table go to the server as INSERTs of this many rows, which costs the server a
// fraction of as many INSERTs of one row each.
constexpr size_t kRowsPerInsert = 64;
// The server answers once this many rows wait, which bounds the memory they take on both sides;
// a large case has a few thousand rows.
constexpr size_t kPipelineBatch = 2048;

// The VALUES list of one row with a parameter for each value.
std::string ValuesList(size_t columns) {
  std::string list = "(";
  for (size_t i = 0; i < columns; ++i) list += i == 0 ? "?" : ", ?";
  return list + ")";
}

// The statement for `rows` rows: the INSERT of one row with the same VALUES list for each further
// row.
std::string ManyRows(const std::string& insert, const std::string& list, size_t rows) {
  std::string sql = insert;
  sql.reserve(insert.size() + (list.size() + 2) * (rows - 1));
  for (size_t i = 1; i < rows; ++i) sql.append(", ").append(list);
  return sql;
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
  Flush();
  Result result(Pq().PQexec(connection_, sql.c_str()));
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
    Result result(Pq().PQprepare(connection_, statement.name.c_str(), NumberedParameters(sql).c_str(), 0,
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
  PGresult* result = Pq().PQexecPrepared(connection_, name.c_str(), values.count(), values.values(),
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
  if (MayChangeCatalogue(sql)) ForgetCatalogue();
  Result result(Run(sql, params));
  const char* changed = Pq().PQcmdTuples(result.get());
  return changed && *changed ? std::stoi(changed) : 0;
}

void PgEngine::InsertLater(std::string_view table, std::string_view insert, const Params& values) {
  if (!writing_) {
    Execute(insert, values);
    return;
  }
  auto found = waiting_.find(table);
  if (found == waiting_.end()) found = waiting_.emplace(std::string(table), Waiting{}).first;
  Waiting& rows = found->second;
  // A row of another statement follows the table's rows before it.
  if (rows.rows > 0 && rows.insert != insert) Send(rows);
  if (rows.rows == 0) rows.insert.assign(insert);
  for (const auto& value : values) {
    const auto* text = std::get_if<std::string>(&value);
    const auto* number = std::get_if<int64_t>(&value);
    rows.texts.push_back(text ? *text : number ? std::to_string(*number) : std::string());
    rows.nulls.push_back(std::holds_alternative<std::nullptr_t>(value));
  }
  ++rows.rows;
  ++held_back_;
  if (rows.rows == kRowsPerInsert) Send(rows);
  if (held_back_ >= kPipelineBatch) Flush();
}

// Sends the waiting rows of a table as one statement without waiting for the answer: prepared
// when it has one row or a full batch, as those come again and again. An INSERT whose VALUES list
// is not one parameter for each value goes a row at a time.
void PgEngine::Send(Waiting& rows) {
  if (sent_.empty() && Pq().PQenterPipelineMode(connection_) != 1) SendFailed(rows.insert);
  std::vector<const char*> values;
  values.reserve(rows.texts.size());
  for (size_t i = 0; i < rows.texts.size(); ++i) {
    values.push_back(rows.nulls[i] ? nullptr : rows.texts[i].c_str());
  }
  auto& one_row = Find(rows.insert);  // also keeps the text a failure names
  const size_t columns = values.size() / rows.rows;
  const std::string list = ValuesList(columns);
  if (rows.rows == 1 || !rows.insert.ends_with(list)) {
    for (size_t row = 0; row < rows.rows; ++row) {
      SendPrepared(one_row, {values.begin() + row * columns, values.begin() + (row + 1) * columns});
      sent_.push_back({&one_row.first, nullptr});
    }
  } else if (rows.rows == kRowsPerInsert) {
    SendPrepared(Find(ManyRows(rows.insert, list, rows.rows)), values);
    sent_.push_back({&one_row.first, nullptr});
  } else {
    const auto sql = NumberedParameters(ManyRows(rows.insert, list, rows.rows));
    if (Pq().PQsendQueryParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                          values.data(), nullptr, nullptr, 0) != 1) {
      SendFailed(rows.insert);
    }
    sent_.push_back({&one_row.first, nullptr});
  }
  rows.rows = 0;
  rows.texts.clear();
  rows.nulls.clear();
  // Out to the server at once, so that it stores these while the job reads on.
  if (Pq().PQflush(connection_) != 0) SendFailed(one_row.first);
}

void PgEngine::SendPrepared(std::pair<const std::string, Statement>& statement,
                            const std::vector<const char*>& values) {
  auto& [sql, prepared] = statement;
  if (!prepared.prepared) {
    if (Pq().PQsendPrepare(connection_, prepared.name.c_str(), NumberedParameters(sql).c_str(), 0,
                      nullptr) != 1) {
      SendFailed(sql);
    }
    prepared.prepared = true;  // taken back when the answer is a failure
    sent_.push_back({&sql, &prepared});
  }
  if (Pq().PQsendQueryPrepared(connection_, prepared.name.c_str(), static_cast<int>(values.size()),
                          values.data(), nullptr, nullptr, 0) != 1) {
    SendFailed(sql);
  }
}

// Rows that could not be sent: an earlier row's failure comes first, as it would have without
// the pipeline; otherwise the connection's own.
void PgEngine::SendFailed(const std::string& sql) {
  auto failure = ReadAnswers();
  if (!failure.sql) failure.sql = &sql;
  throw HeldBackFailure(Failure(connection_, failure.result.get(), *failure.sql));
}

void PgEngine::Flush() {
  for (auto& [table, rows] : waiting_) {
    if (rows.rows > 0) Send(rows);
  }
  if (sent_.empty()) return;
  const auto failure = ReadAnswers();
  if (failure.sql) {
    throw HeldBackFailure(Failure(connection_, failure.result.get(), *failure.sql));
  }
}

// Ends the pipeline and reads every answer; forgets rows not yet sent. After a failure the
// server skips the rest of the pipeline and the transaction can only roll back, as after a
// failed statement without one.
PgEngine::PipelineFailure PgEngine::ReadAnswers() noexcept {
  PipelineFailure first;
  std::vector<Sent> sent;
  sent.swap(sent_);
  waiting_.clear();
  held_back_ = 0;
  if (sent.empty()) return first;
  const bool synced = Pq().PQpipelineSync(connection_) == 1;
  for (const Sent& item : sent) {
    PGresult* answer = synced ? Pq().PQgetResult(connection_) : nullptr;
    if (answer == nullptr) {
      // The connection broke: nothing more will come.
      if (!first.sql) first.sql = item.sql;
      if (item.prepared) item.prepared->prepared = false;
      continue;
    }
    while (PGresult* rest = Pq().PQgetResult(connection_)) Pq().PQclear(rest);  // up to its end mark
    if (Succeeded(answer)) {
      Pq().PQclear(answer);
      continue;
    }
    if (item.prepared) item.prepared->prepared = false;
    if (!first.sql && Pq().PQresultStatus(answer) != PGRES_PIPELINE_ABORTED) {
      first.result = decltype(first.result)(answer, Pq().PQclear);
      first.sql = item.sql;
    } else {
      Pq().PQclear(answer);
    }
  }
  if (synced) {
    // The answer to the sync itself.
    while (PGresult* rest = Pq().PQgetResult(connection_)) {
      const bool sync = Pq().PQresultStatus(rest) == PGRES_PIPELINE_SYNC;
      Pq().PQclear(rest);
      if (sync) break;
    }
  }
  Pq().PQexitPipelineMode(connection_);
  return first;
}

void PgEngine::ExecuteScript(const std::string& sql) {
  Flush();
  ForgetCatalogue();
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
  ForgetCatalogue();  // a table made in the transaction goes with it
  ReadAnswers();  // what is still in the pipeline goes with the transaction
  writing_ = false;
  Pq().PQclear(Pq().PQexec(connection_, "ROLLBACK"));
}

PgEngine::Catalogue& PgEngine::LoadedCatalogue() {
  if (catalogue_.loaded) return catalogue_;
  Catalogue catalogue;
  // The server's own schemas stay out: their names are asked for one at a time, as before.
  for (const auto& row : Query(
           "SELECT c.relname, a.attname FROM pg_catalog.pg_class c "
           "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
           "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 "
           "AND NOT a.attisdropped "
           "WHERE c.relkind IN ('r', 'v', 'p') AND pg_catalog.pg_table_is_visible(c.oid) "
           "AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
           "ORDER BY c.relname, a.attnum",
           {})) {
    const std::string& table = *row[0];
    auto [at, added] = catalogue.columns.try_emplace(table);
    if (added) catalogue.names_by_key[AsciiLower(table)].push_back(table);
    if (row[1]) at->second.push_back(*row[1]);
  }
  catalogue.loaded = true;
  catalogue_ = std::move(catalogue);
  return catalogue_;
}

std::optional<std::string> PgEngine::StoredTableName(std::string_view table) {
  const auto& catalogue = LoadedCatalogue();
  if (const auto found = catalogue.names_by_key.find(AsciiLower(table));
      found != catalogue.names_by_key.end()) {
    // An exact spelling wins over one that differs only in letter case; else the first by name,
    // as the server's ordering below gives (the names come sorted).
    for (const auto& name : found->second) {
      if (name == table) return name;
    }
    return found->second.front();
  }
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
  const auto& catalogue = LoadedCatalogue();
  if (const auto found = catalogue.columns.find(stored_table); found != catalogue.columns.end()) {
    return found->second;
  }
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
