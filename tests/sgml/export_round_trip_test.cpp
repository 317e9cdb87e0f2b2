// Import, export, import the export: the stored case comes back, and from the second round on
// rows and files are exact. The exported ICSR file follows the ICH DTD.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "core/text_codec.h"
#include "db/database.h"
#include "sgml/export.h"
#include "sgml/import.h"
#include "support/test_support.h"

namespace corvane::sgml {
namespace {

namespace fs = std::filesystem;
using corvane::test::ReadBytes;

// Every row of the case in every case table, in the order stored, without the case key and, when
// asked, without the occurrence numbers.
using CaseRows = std::map<std::string, std::vector<std::vector<std::pair<std::string, db::Value>>>>;

bool IsNumber(const std::string& column) { return column == "S_Num" || column == "SS_Num"; }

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
          if (with_numbers || !IsNumber(row.name(i))) cells.emplace_back(row.name(i), row[i]);
        }
        stored.push_back(std::move(cells));
      }
    }
  }
  return rows;
}

// What a value becomes in a CP932 file: a character CP932 cannot hold turns into its reference.
CaseRows AsWrittenInCp932(CaseRows rows) {
  for (auto& [table, list] : rows) {
    for (auto& row : list) {
      for (auto& [column, value] : row) {
        if (value) {
          value = core::DecodeToUtf8(core::EncodeFromUtf8(*value, core::Encoding::kCp932),
                                     core::Encoding::kCp932);
        }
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

  // Imports; false (with the messages in `notifier`) when the case was not stored.
  bool Import(const std::string& icsr, const std::string& jitem) {
    session.TargetFile = icsr;
    session.TargetFile2 = jitem;
    const auto result = SafetyReportImport(session, notifier);
    session.ID = result.id;
    session.Version = result.version;
    return result.stored;
  }

  bool Export() { return ICSR_Export(session, notifier); }

  std::string File(const char* prefix) const {
    for (const auto& entry : fs::directory_iterator(folder / "work")) {
      if (entry.path().filename().string().starts_with(prefix)) return entry.path().string();
    }
    return {};
  }

  fs::path folder;
  Session session;
  RecordingNotifier notifier;
};

bool LeavesTheWorkFolder(const std::string& id) {
  return id.find('/') != std::string::npos || id.find("..") != std::string::npos;
}

size_t ReportCount(const Session& session) {
  db::Database db(session.DataSource);
  return db
      .Query("SELECT 1 FROM safetyreport WHERE ID = ? AND Version = ?",
             {session.ID, session.Version})
      .size();
}

// The second and third rounds: the export of `first` imported again gives the same rows (a
// character CP932 cannot hold comes back as its reference, numbers skipped by empty elements
// close up), and from then on rows and files are exact.
void CheckRoundTrip(const fs::path& base, Round& first) {
  ASSERT_TRUE(first.Export()) << ::testing::PrintToString(first.notifier.Texts());
  const auto stored = ReadCase(first.session, false);
  EXPECT_GT(RowCount(stored), 0u);

  Round second(base, "second");
  ASSERT_TRUE(second.Import(first.File("I-"), first.File("J-")))
      << ::testing::PrintToString(second.notifier.Texts());
  EXPECT_EQ(second.session.ID, first.session.ID);
  EXPECT_EQ(second.session.Version, first.session.Version);
  EXPECT_EQ(ReadCase(second.session, false), AsWrittenInCp932(stored));
  ASSERT_TRUE(second.Export());
  EXPECT_EQ(ReadBytes(second.File("I-")), ReadBytes(first.File("I-")));
  EXPECT_EQ(ReadBytes(second.File("J-")), ReadBytes(first.File("J-")));

  Round third(base, "third");
  ASSERT_TRUE(third.Import(second.File("I-"), second.File("J-")));
  EXPECT_EQ(ReadCase(third.session, true), ReadCase(second.session, true));
}

// xmllint's complaints about the file against the DTD; empty when it is valid. The file is given
// to xmllint as UTF-8, the encoding an XML parser assumes without a declaration.
std::string DtdErrors(const std::string& cp932_file, const std::string& dtd,
                      const fs::path& scratch) {
  const auto utf8 = (scratch / "utf8.xml").string();
  corvane::test::WriteBytes(utf8,
                            core::DecodeToUtf8(ReadBytes(cp932_file), core::Encoding::kCp932));
  const auto command = "xmllint --noout --dtdvalid '" + dtd + "' '" + utf8 + "' 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    if (pclose(pipe) == 0) return {};
  }
  return output.empty() ? "xmllint failed" : output;
}

bool HaveXmllint() { return std::system("xmllint --version > /dev/null 2>&1") == 0; }

std::string DemoDir() { return CORVANE_DEMO_DIR; }

TEST(ExportRoundTrip, DemoCase) {
  corvane::test::TempDir dir;
  Round first(dir.path(), "first");
  ASSERT_TRUE(first.Import(DemoDir() + "/I-DEMO-0001-001.sgm", DemoDir() + "/J-DEMO-0001-001.sgm"))
      << ::testing::PrintToString(first.notifier.Texts());
  CheckRoundTrip(dir.path(), first);
  // The demo files are themselves an export of the demo case.
  EXPECT_EQ(ReadBytes(first.File("I-")), ReadBytes(DemoDir() + "/I-DEMO-0001-001.sgm"));
  EXPECT_EQ(ReadBytes(first.File("J-")), ReadBytes(DemoDir() + "/J-DEMO-0001-001.sgm"));
}

// The demo files are byte for byte what the export writes (above), so checking them checks it.
TEST(ExportRoundTrip, DemoCaseIsValidAgainstTheDtd) {
  const auto real = corvane::test::RealDataDir();
  if (real.empty() || !HaveXmllint()) GTEST_SKIP() << "no real data folder or no xmllint";
  corvane::test::TempDir dir;
  EXPECT_EQ(DtdErrors(DemoDir() + "/I-DEMO-0001-001.sgm", real + "/dtd/icsr-xml-v2.1.lf.dtd",
                      dir.path()),
            "");
}

// Every real message the import stores. Two kinds cannot come back and are checked for what
// they do instead: a case id with "/" gives no file name inside the work folder, and a message
// with several reports puts all held-back groups into every report's patient.
TEST(ExportRoundTrip, RealMessages) {
  const auto real = corvane::test::RealDataDir();
  if (real.empty()) GTEST_SKIP() << "the real data folder is absent";
  const auto dtd = real + "/dtd/icsr-xml-v2.1.lf.dtd";
  const bool xmllint = HaveXmllint();
  int round_trips = 0;
  for (const auto& entry : fs::directory_iterator(real + "/icsr")) {
    const auto name = entry.path().filename().string();
    SCOPED_TRACE(name);
    corvane::test::TempDir dir;
    Round first(dir.path(), "first");
    if (!first.Import(entry.path().string(), "")) {
      std::cout << "[ note     ] " << name << ": not stored by the import" << std::endl;
      continue;
    }
    if (LeavesTheWorkFolder(first.session.ID)) {
      EXPECT_FALSE(first.Export());
      EXPECT_TRUE(fs::is_empty(first.folder / "work"));
      std::cout << "[ note     ] " << name << ": id " << first.session.ID << " refused"
                << std::endl;
      continue;
    }
    if (ReportCount(first.session) > 1) {
      EXPECT_TRUE(first.Export());
      std::cout << "[ note     ] " << name << ": several reports, no round trip" << std::endl;
      continue;
    }
    CheckRoundTrip(dir.path(), first);
    ++round_trips;
    if (xmllint) {
      EXPECT_EQ(DtdErrors(first.File("I-"), dtd, dir.path()), "");
    }
  }
  EXPECT_GT(round_trips, 0);
}

}  // namespace
}  // namespace corvane::sgml
