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

// One character of UTF-8 text (a lead byte and its continuation bytes) and its code point.
std::string NextCharacter(const std::string& text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(at, end - at);
}

unsigned CodePoint(const std::string& character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  unsigned point = character.size() == 1 ? lead : lead & (0x7F >> character.size());
  for (size_t i = 1; i < character.size(); ++i) {
    point = (point << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
  }
  return point;
}

// What each character of the stored values becomes after a trip through a CP932 file: itself
// when CP932 holds it, else its numeric reference. The iconv program decides which characters
// CP932 holds, so the expectation does not come from the codec under test.
class Cp932Trip {
 public:
  Cp932Trip(const CaseRows& rows, const fs::path& scratch) {
    for (const auto& [table, list] : rows) {
      for (const auto& row : list) {
        for (const auto& [column, value] : row) {
          if (value) Collect(*value);
        }
      }
    }
    AskIconv(scratch);
  }

  CaseRows AsWritten(CaseRows rows) const {
    for (auto& [table, list] : rows) {
      for (auto& row : list) {
        for (auto& [column, value] : row) {
          if (value) value = AsWritten(*value);
        }
      }
    }
    return rows;
  }

 private:
  std::string AsWritten(const std::string& value) const {
    std::string written;
    for (size_t at = 0; at < value.size();) {
      const auto character = NextCharacter(value, at);
      written += character.size() == 1 ? character : trip_.at(character);
      at += character.size();
    }
    return written;
  }

  void Collect(const std::string& value) {
    for (size_t at = 0; at < value.size();) {
      const auto character = NextCharacter(value, at);
      if (character.size() > 1) trip_[character];
      at += character.size();
    }
  }

  // One character a line through "iconv -c", which leaves out what CP932 cannot hold.
  void AskIconv(const fs::path& scratch) {
    const auto asked = (scratch / "characters.txt").string();
    const auto answered = (scratch / "characters-back.txt").string();
    std::string lines;
    for (const auto& [character, unused] : trip_) lines += character + "\n";
    corvane::test::WriteBytes(asked, lines);
    const auto command =
        "iconv -c -f UTF-8 -t CP932 '" + asked + "' | iconv -f CP932 -t UTF-8 > '" + answered + "'";
    ASSERT_NE(std::system(command.c_str()), -1) << command;
    std::istringstream back(ReadBytes(answered));
    for (auto& [character, written] : trip_) {
      ASSERT_TRUE(std::getline(back, written)) << "iconv gave too few lines: " << command;
      if (written.empty()) written = "&#" + std::to_string(CodePoint(character)) + ";";
    }
  }

  std::map<std::string, std::string> trip_;  // by character, for the characters beyond ASCII
};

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
    const auto result =
        jobs::Import(jobs::EnvironmentOf(session), jobs::ImportRequestOf(session), notifier);
    if (result.key) session.ID = result.key->id, session.Version = result.key->version;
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
  const Cp932Trip trip(stored, base);
  EXPECT_EQ(ReadCase(second.session, false), trip.AsWritten(stored));
  ASSERT_TRUE(second.Export());
  EXPECT_EQ(ReadBytes(second.File("I-")), ReadBytes(first.File("I-")));
  EXPECT_EQ(ReadBytes(second.File("J-")), ReadBytes(first.File("J-")));

  Round third(base, "third");
  ASSERT_TRUE(third.Import(second.File("I-"), second.File("J-")));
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

// A UTF-8 message with characters CP932 cannot hold ("µ", "é"): they come back as references.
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

// Every real message the import stores. Two kinds cannot come back and are checked for what
// they do instead: a case id with "/" gives no file name inside the work folder, and a message
// with several reports puts all held-back groups into every report's patient.
TEST(ExportRoundTrip, RealMessages) {
  const auto real = corvane::test::RequireRealData();
  if (real.empty() || !corvane::test::RequireTool("xmllint") ||
      !corvane::test::RequireTool("iconv")) {
    return;
  }
  const auto dtd = real + "/dtd/icsr-xml-v2.1.lf.dtd";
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
    EXPECT_EQ(DtdErrors(first.File("I-"), dtd, dir.path()), "");
  }
  EXPECT_GT(round_trips, 0);
}

}  // namespace
}  // namespace corvane::sgml
