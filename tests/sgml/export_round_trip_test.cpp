// Import, export, import the export: the stored case comes back, and from the second round on
// rows and files are exact. The exported ICSR file follows the ICH DTD.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "db/database.h"
#include "jobs/session_jobs.h"
#include "support/test_support.h"

namespace corvane::sgml {
namespace {

namespace fs = std::filesystem;
using corvane::test::ReadBytes;

// Every row of the case in every case table, in the order stored, without the case key and, when
// asked, without the occurrence numbers.
using CaseRows = std::map<std::string, std::vector<std::vector<std::pair<std::string, db::Value>>>>;

bool IsNumber(const std::string& column) {
  return db::SameName(column, "S_Num") || db::SameName(column, "SS_Num");
}

CaseRows ReadCase(const Session& session, bool with_numbers) {
  db::Database db(session.DataSource);
  CaseRows rows;
  for (const char* definitions : {"TC_elements", "TC_MHLW_elements"}) {
    for (const auto& definition : db.Query(std::string("SELECT name FROM ") + definitions)) {
      const auto table = definition.Text("name");
      auto& stored = rows[table];
      for (const auto& row : db.Query("SELECT * FROM " + db::Database::Quote(table) +
                                          " WHERE ID = ? AND Version = ? ORDER BY Seq_Num",
                                      {session.ID, session.Version})) {
        std::vector<std::pair<std::string, db::Value>> cells;
        for (size_t i = 2; i < row.size(); ++i) {
          // The stored order numbers rows of the whole database, not of the case.
          if (db::SameName(row.name(i), db::kStoredOrder)) continue;
          if (with_numbers || !IsNumber(row.name(i))) cells.emplace_back(row.name(i), row[i]);
        }
        stored.push_back(std::move(cells));
      }
    }
  }
  return rows;
}
size_t RowCount(const CaseRows& rows) {
  size_t count = 0;
  for (const auto& [table, list] : rows) count += list.size();
  return count;
}

// One round: a fresh database and program folder, the import of the given files, the export.
struct Round {
  Round(const fs::path& base, const std::string& name) : folder(base / name) {
    fs::create_directories(folder / "work");
    session.DataSource = corvane::test::MakeDefaultDatabase((folder / "corvane.db").string());
    session.AppDir = folder.string() + "/";
    session.TargetDir = (folder / "work").string() + "/";
  }

  // Imports; false (with the messages in `notifier`) when the case was not stored. `version` is
  // given for a message without one.
  bool Import(const std::string& icsr, const std::string& jitem, const std::string& version = "") {
    session.TargetFile = icsr;
    session.TargetFile2 = jitem;
    auto request = jobs::ImportRequestOf(session);
    request.version = version;
    const auto result = jobs::Import(jobs::EnvironmentOf(session), request, notifier);
    if (result.key) session.ID = result.key->id, session.Version = result.key->version;
    cases = result.cases;
    return result.stored;
  }

  bool Export() {
    return jobs::Export(jobs::EnvironmentOf(session), jobs::ExportRequestOf(session), notifier)
        .written;
  }

  std::string File(const char* prefix) const {
    for (const auto& entry : fs::directory_iterator(folder / "work")) {
      if (entry.path().filename().string().starts_with(prefix)) return entry.path().string();
    }
    return {};
  }

  fs::path folder;
  Session session;
  RecordingNotifier notifier;
  std::vector<CaseKey> cases;
};

// The second and third rounds: the export of `first` imported again gives the same rows (a
// character CP932 cannot hold is written as its reference, which the XML reader reads back as
// the character), and from then on rows and files are exact.
void CheckRoundTrip(const fs::path& base, Round& first) {
  ASSERT_TRUE(first.Export()) << ::testing::PrintToString(first.notifier.Texts());
  const auto stored = ReadCase(first.session, false);
  EXPECT_GT(RowCount(stored), 0u);

  Round second(base, "second");
  ASSERT_TRUE(second.Import(first.File("I-"), first.File("J-"), first.session.Version))
      << ::testing::PrintToString(second.notifier.Texts());
  EXPECT_EQ(second.session.ID, first.session.ID);
  EXPECT_EQ(second.session.Version, first.session.Version);
  EXPECT_EQ(ReadCase(second.session, false), stored);
  ASSERT_TRUE(second.Export());
  EXPECT_EQ(ReadBytes(second.File("I-")), ReadBytes(first.File("I-")));
  EXPECT_EQ(ReadBytes(second.File("J-")), ReadBytes(first.File("J-")));

  Round third(base, "third");
  ASSERT_TRUE(third.Import(second.File("I-"), second.File("J-"), first.session.Version));
  EXPECT_EQ(ReadCase(third.session, true), ReadCase(second.session, true));
}

// xmllint's complaints about the file against the DTD; empty when it is valid. The file is given
// to xmllint as UTF-8 (turned so by the iconv program), the encoding an XML parser assumes
// without a declaration.
std::string DtdErrors(const std::string& cp932_file, const std::string& dtd,
                      const fs::path& scratch) {
  const auto utf8 = (scratch / "utf8.xml").string();
  const auto command = "iconv -f CP932 -t UTF-8 '" + cp932_file + "' > '" + utf8 +
                       "' && xmllint --noout --dtdvalid '" + dtd + "' '" + utf8 + "' 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    if (pclose(pipe) == 0) return {};
  }
  return output.empty() ? "iconv or xmllint failed: " + command : output;
}

// The same for a message as it came: XML that names its own encoding.
std::string InputDtdErrors(const std::string& file, const std::string& dtd) {
  const auto command =
      "xmllint --noout --nonet --dtdvalid '" + dtd + "' '" + file + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0 ? "" : "invalid";
}

std::string DemoDir() { return CORVANE_DEMO_DIR; }

TEST(ExportRoundTrip, DemoCase) {
  if (!corvane::test::RequireTool("iconv")) return;
  corvane::test::TempDir dir;
  Round first(dir.path(), "first");
  ASSERT_TRUE(first.Import(DemoDir() + "/I-DEMO-0001-001.sgm", DemoDir() + "/J-DEMO-0001-001.sgm"))
      << ::testing::PrintToString(first.notifier.Texts());
  CheckRoundTrip(dir.path(), first);
  // The demo files are themselves an export of the demo case.
  EXPECT_EQ(ReadBytes(first.File("I-")), ReadBytes(DemoDir() + "/I-DEMO-0001-001.sgm"));
  EXPECT_EQ(ReadBytes(first.File("J-")), ReadBytes(DemoDir() + "/J-DEMO-0001-001.sgm"));
}

// A UTF-8 message with characters CP932 cannot hold ("µ", "é"): the export writes references,
// which come back as the characters.
TEST(ExportRoundTrip, Utf8MessageBeyondCp932) {
  if (!corvane::test::RequireTool("iconv")) return;
  corvane::test::TempDir dir;
  const auto message = dir.File("utf8.sgm");
  corvane::test::WriteBytes(message,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ichicsr lang=\"ja\">\n"
                            "<safetyreport>\n<safetyreportversion>1</safetyreportversion>\n"
                            "<safetyreportid>JP-UTF8-0001</safetyreportid>\n<patient>\n"
                            "<patientinitial>\xC3\xA9.T</patientinitial>\n<drug>\n"
                            "<medicinalproduct>5 \xC2\xB5g \xE9\x8C\xA0</medicinalproduct>\n"
                            "</drug>\n</patient>\n</safetyreport>\n</ichicsr>\n");
  Round first(dir.path(), "first");
  ASSERT_TRUE(first.Import(message, "")) << ::testing::PrintToString(first.notifier.Texts());
  CheckRoundTrip(dir.path(), first);
}

// The demo files are byte for byte what the export writes (above), so checking them checks it.
TEST(ExportRoundTrip, DemoCaseIsValidAgainstTheDtd) {
  const auto real = corvane::test::RequireRealData();
  if (real.empty() || !corvane::test::RequireTool("xmllint") ||
      !corvane::test::RequireTool("iconv")) {
    return;
  }
  corvane::test::TempDir dir;
  EXPECT_EQ(
      DtdErrors(DemoDir() + "/I-DEMO-0001-001.sgm", real + "/dtd/icsr-xml-v2.1.lf.dtd", dir.path()),
      "");
}

// Every case of every real message the import stores comes back: its export imported into a fresh
// database gives the same rows, and a message that was DTD-valid exports DTD-valid. A message
// without safetyreportversion is imported with one given.
TEST(ExportRoundTrip, RealMessages) {
  const auto real = corvane::test::RequireRealData();
  if (real.empty() || !corvane::test::RequireTool("xmllint") ||
      !corvane::test::RequireTool("iconv")) {
    return;
  }
  const auto dtd = real + "/dtd/icsr-xml-v2.1.lf.dtd";
  int round_trips = 0;
  for (const auto* folder : {"/icsr", "/icsr2"}) {
    for (const auto& entry : fs::directory_iterator(real + folder)) {
      const auto name = entry.path().filename().string();
      SCOPED_TRACE(name);
      corvane::test::TempDir dir;
      Round first(dir.path(), "first");
      if (!first.Import(entry.path().string(), "") &&
          !first.Import(entry.path().string(), "", "1")) {
        std::cout << "[ note     ] " << name << ": not stored by the import" << std::endl;
        continue;
      }
      const bool valid_in = InputDtdErrors(entry.path().string(), dtd).empty();
      for (size_t k = 0; k < first.cases.size(); ++k) {
        first.session.ID = first.cases[k].id;
        first.session.Version = first.cases[k].version;
        for (const auto& file : fs::directory_iterator(first.folder / "work")) fs::remove(file);
        CheckRoundTrip(dir.path() / std::to_string(k), first);
        ++round_trips;
        const auto out = DtdErrors(first.File("I-"), dtd, dir.path());
        if (valid_in) {
          EXPECT_EQ(out, "");
        }
        std::cout << "[ export   ] " << name << " " << first.session.ID << ": DTD-valid in "
                  << (valid_in ? "yes" : "no") << ", out " << (out.empty() ? "yes" : "no")
                  << (::testing::Test::HasFailure() ? "" : ", round trip equal") << std::endl;
      }
    }
  }
  EXPECT_GT(round_trips, 0);
}

}  // namespace
}  // namespace corvane::sgml
