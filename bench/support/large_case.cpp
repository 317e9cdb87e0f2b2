/*
 * Builds a generated ICSR message of a chosen scale, imports it with the demo J-item file into a
 * fresh temporary program folder, and measures jobs on that case against a floor of plain SQLite
 * reads. The Append helpers must run in order: the header opens the patient, safetyreport and
 * ichicsr elements, and the summary closes them. The message is written with LF, turned into CR
 * LF, then encoded to CP932. The floor lists the case tables from the element definitions and
 * reads every row of the case.
 */
#include "support/large_case.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/notifier.h"
#include "core/text_codec.h"
#include "jobs/session_jobs.h"
#include "support/paired_run.h"

namespace corvane::bench {
namespace {

namespace fs = std::filesystem;

void Leaf(std::string& out, const char* name, const std::string& value) {
  out += "<";
  out += name;
  out += ">";
  out += value;
  out += "</";
  out += name;
  out += ">\n";
}

// Leaves patient, safetyreport and ichicsr open; AppendSummary closes them, so the two must
// bracket the other Append calls.
void AppendHeader(std::string& m, const std::string& id) {
  m += "<ichicsr lang=\"ja\">\n<ichicsrmessageheader>\n";
  Leaf(m, "messagetype", "ichicsr");
  Leaf(m, "messagenumb", "BENCH-" + id);
  m += "</ichicsrmessageheader>\n<safetyreport>\n";
  Leaf(m, "safetyreportversion", "1");
  Leaf(m, "safetyreportid", id);
  Leaf(m, "primarysourcecountry", "JP");
  Leaf(m, "reporttype", "1");
  Leaf(m, "serious", "1");
  m += "<primarysource>\n";
  Leaf(m, "reporterfamilyname", "山田");
  Leaf(m, "qualification", "1");
  m += "</primarysource>\n<sender>\n";
  Leaf(m, "senderorganization", "デモ製薬株式会社");
  m += "</sender>\n<patient>\n";
  Leaf(m, "patientinitial", "K.T.");
  Leaf(m, "patientsex", "2");
}

// Each scale step adds 2 episodes, 3 reactions and 3 tests here; AppendDrugs adds 3 drugs with 2
// substances and 1 relatedness each. That is 20 rows a step, so scale 931 gives 18,620 repeated
// rows.
void AppendHistoryReactionsTests(std::string& m, int scale) {
  for (int i = 1; i <= 2 * scale; ++i) {
    m += "<medicalhistoryepisode>\n";
    Leaf(m, "patientepisodename", "10022437");
    Leaf(m, "patientmedicalcomment", "既往歴" + std::to_string(i) + "：睡眠導入剤を頓用。");
    m += "</medicalhistoryepisode>\n";
  }
  for (int i = 1; i <= 3 * scale; ++i) {
    m += "<reaction>\n";
    Leaf(m, "primarysourcereaction", "発疹（体幹部から四肢にかけて）" + std::to_string(i));
    Leaf(m, "reactionmeddrallt", "10037087");
    Leaf(m, "reactionmeddrapt", "10037087");
    Leaf(m, "reactionstartdateformat", "102");
    Leaf(m, "reactionstartdate", "20240405");
    Leaf(m, "reactionoutcome", "1");
    m += "</reaction>\n";
  }
  for (int i = 1; i <= 3 * scale; ++i) {
    m += "<test>\n";
    Leaf(m, "testname", "AST");
    Leaf(m, "testresult", std::to_string(30 + i % 50));
    Leaf(m, "testunit", "IU/L");
    m += "</test>\n";
  }
}

void AppendDrugs(std::string& m, int scale) {
  for (int i = 1; i <= 3 * scale; ++i) {
    m += "<drug>\n";
    Leaf(m, "drugcharacterization", i == 1 ? "1" : "2");
    Leaf(m, "medicinalproduct", "1149019F1");
    Leaf(m, "drugdosagetext", "1回60mg 1日3回 毎食後");
    Leaf(m, "drugadministrationroute", "048");
    Leaf(m, "drugstartdate", "20240401");
    for (int s = 1; s <= 2; ++s) {
      m += "<activesubstance>\n";
      Leaf(m, "activesubstancename", "コルバプロフェン" + std::to_string(s));
      m += "</activesubstance>\n";
    }
    m += "<drugreactionrelatedness>\n";
    Leaf(m, "drugreactionasses", "10037087");
    Leaf(m, "drugresult", "関連あり");
    m += "</drugreactionrelatedness>\n</drug>\n";
  }
}

// The narrative uses LF only; WithCrLf turns each LF into CR LF afterwards.
void AppendSummary(std::string& m, int scale) {
  m += "<summary>\n<narrativeincludeclinical>";
  for (int i = 0; i < scale; ++i) {
    m += "4月5日、体幹部に発疹が出現し、頭痛を伴った。本剤の投与を中止し経過を観察した。\n";
  }
  m += "以上。</narrativeincludeclinical>\n</summary>\n</patient>\n</safetyreport>\n</ichicsr>\n";
}

std::string WithCrLf(const std::string& text) {
  std::string crlf;
  // The reserve guesses one newline per 16 bytes; the string still grows past it if there are
  // more.
  crlf.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // A CR goes before every LF, so text that already holds CR LF would come out with two CRs.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

fs::path DemoFolder() { return fs::path(test::TestDataDir()) / ".." / ".." / "data" / "demo"; }

// Every row of the case in one table, every column as text; the byte count of what was read.
size_t ReadTable(sqlite3* db, const std::string& table, const std::string& id,
                 const std::string& version) {
  // The table name is quoted but not bound. The names come only from CaseTables, so each one is a
  // table that exists.
  const std::string sql = "SELECT * FROM \"" + table + "\" WHERE ID = ? AND Version = ?";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
  // SQLITE_TRANSIENT makes SQLite copy the values, so the strings need not outlive the statement.
  sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 2, version.c_str(), -1, SQLITE_TRANSIENT);
  size_t bytes = 0;
  const int columns = sqlite3_column_count(statement);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      // The text is fetched before the byte count, so the count is of the text form; NULL columns
      // add nothing.
      if (sqlite3_column_text(statement, i) != nullptr) bytes += sqlite3_column_bytes(statement, i);
    }
  }
  sqlite3_finalize(statement);
  return bytes;
}

std::vector<std::string> CaseTables(sqlite3* db) {
  // Only names the database holds as tables reach the SELECT texts.
  const char* sql =
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN "
      "(SELECT name FROM TC_elements UNION SELECT name FROM TC_MHLW_elements) ORDER BY name";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
  std::vector<std::string> tables;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  }
  sqlite3_finalize(statement);
  return tables;
}

}  // namespace

std::string MakeCaseMessage(const std::string& id, int scale) {
  std::string m;
  AppendHeader(m, id);
  AppendHistoryReactionsTests(m, scale);
  AppendDrugs(m, scale);
  AppendSummary(m, scale);
  // Line endings are converted while the text is still UTF-8, before the CP932 encoding.
  return core::EncodeFromUtf8(WithCrLf(m), core::Encoding::kCp932);
}

LargeCase::LargeCase(int scale) {
  session_.AppDir = dir_.dir();
  session_.DataSource = test::MakeDefaultDatabase(dir_.File("corvane.db"));
  session_.TargetDir = dir_.dir() + "work/";
  fs::create_directories(session_.TargetDir);
  // The generated message is written under an I- name, next to the demo J- file.
  session_.TargetFile = dir_.File("I-LARGE-0001-001.sgm");
  test::WriteBytes(session_.TargetFile, MakeCaseMessage("JP-LARGE-0001", scale));
  session_.TargetFile2 = (DemoFolder() / "J-DEMO-0001-001.sgm").string();
  RecordingNotifier notifier;
  const auto result =
      jobs::Import(jobs::EnvironmentOf(session_), jobs::ImportRequestOf(session_), notifier);
  // On failure, error_ holds the first reported failure, or a generic text if none was reported,
  // so ok() turns false.
  if (!result.stored || !result.key) {
    error_ = notifier.Failures().empty() ? "the import failed" : notifier.Failures().front();
    return;
  }
  session_.ID = result.key->id;
  session_.Version = result.key->version;
}

size_t ReadCaseRows(const std::string& database, const std::string& id,
                    const std::string& version) {
  sqlite3* db = nullptr;
  // The database is opened read-only. On failure the handle is still closed, and closing a null
  // handle does nothing.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + database);
  }
  size_t bytes = 0;
  for (const auto& table : CaseTables(db)) bytes += ReadTable(db, table, id, version);
  sqlite3_close(db);
  return bytes;
}

// `failed` is sticky: one failed run marks the whole benchmark once RunPaired returns.
void RunAgainstReadFloor(benchmark::State& state, const Session& session,
                         const std::function<bool()>& job, const char* failure) {
  bool failed = false;
  RunPaired(
      state,
      [&] {
        benchmark::DoNotOptimize(ReadCaseRows(session.DataSource, session.ID, session.Version));
      },
      [&] { failed = !job() || failed; });
  if (failed) state.SkipWithError(failure);
}

}  // namespace corvane::bench
