#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/error.h"
#include "db/database.h"
#include "import_fixture.h"
#include "r3/case_store.h"
#include "r3/converter.h"
#include "r3_support.h"
#include "support/require.h"
#include "support/test_support.h"

namespace corvane::r3::test {
namespace {

R3Header Header() { return R3Header{"", "", "", "20240415093000"}; }

// R3 -> R2 rows -> R3 -> R2 rows: the same rows and the same kept items.
class R3RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(R3RoundTrip, GivesTheSameRowsAndKeptItems) {
  std::string bytes = R3Message(GetParam());
  if (corvane::test::RequireRealData().empty()) return;
  R3Case first = ReadR3Batch(bytes, GetParam()).front();
  // The batch creation time is made anew by each export; here it repeats the original's.
  R3Header header = Header();
  header.creation_time = first.r2.First("ichicsrmessageheader").Get("messagedate");
  ::corvane::r3::R3Message written = WriteR3(first.r2, first.kept, header);
  R3Case second = ReadR3Batch(written.bytes, "written").front();
  EXPECT_EQ(Dump(second.r2), Dump(first.r2));
  ASSERT_EQ(second.kept.size(), first.kept.size());
  for (size_t i = 0; i < first.kept.size(); ++i) {
    EXPECT_EQ(second.kept[i].item, first.kept[i].item);
    EXPECT_EQ(second.kept[i].location, first.kept[i].location);
  }
}

INSTANTIATE_TEST_SUITE_P(IchMessages, R3RoundTrip,
                         ::testing::Values("ich-bfc_utr3-01.xml", "ich-bfc_utr3-02.xml",
                                           "ich-bfc_utr3-03.xml"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return "m" + name.substr(name.size() - 6, 2);
                         });

// What every R3 message holds and an R2 message may lack. The export refuses a case without an
// item that names a refusal; the others it fills itself (the message type, the fixed message
// format, C.1.2 from the creation time; the test writes the stored message date as the creation
// time). With a stand-in for each, every other value is compared.
struct Required {
  const char* table;
  const char* leaf;
  const char* refusal;
  const char* stand_in;
};
constexpr Required kRequired[] = {
    {"ichicsrmessageheader", "messagetype", nullptr, "ichicsr"},
    {"ichicsrmessageheader", "messageformatversion", nullptr, "2.1"},
    {"ichicsrmessageheader", "messageformatrelease", nullptr, "1.0"},
    {"ichicsrmessageheader", "messagenumb", "batch number (N.1.2)", "BATCH-1"},
    {"ichicsrmessageheader", "messagesenderidentifier", "batch sender (N.1.3)", "SENDER"},
    {"ichicsrmessageheader", "messagereceiveridentifier", "batch receiver (N.1.4)", "PMDA"},
    {"ichicsrmessageheader", "messagedate", nullptr, "20240415093000"},
    {"ichicsrmessageheader", "messagedateformat", nullptr, "204"},
    {"safetyreport", "transmissiondate", nullptr, "20240415"},
    {"safetyreport", "transmissiondateformat", nullptr, "102"},
    {"safetyreport", "reporttype", "type of report (C.1.3)", "1"},
};

// R2 message -> import -> R3 -> R2 rows: every value R3 carries comes back unchanged.
class R2ThroughR3 : public sgml::test::ImportFixture {
 protected:
  void Check(const sgml::test::ImportResult& result) {
    ASSERT_TRUE(result.stored) << ::testing::PrintToString(notifier_.Texts());
    db::Database db(session_.DataSource);
    R2Case stored = LoadCase(db, result.id, result.version);
    R2Case given = Renumbered(WithRequired(stored));
    R3Header header = Header();
    header.creation_time = given.First("ichicsrmessageheader").Get("messagedate");
    ::corvane::r3::R3Message written = WriteR3(given, {}, header);
    R3Case back = ReadR3Batch(written.bytes, "written").front();
    // The version is the case key, given by the import, not an R3 item.
    back.r2.tables["safetyreport"].front().Set(
        "safetyreportversion", stored.First("safetyreport").Get("safetyreportversion"));
    EXPECT_EQ(DumpCarried(back.r2, written.not_carried), DumpCarried(given, written.not_carried));
    not_carried_ = written.not_carried;
    for (const std::string& name : not_carried_) {
      EXPECT_FALSE(name.ends_with("/Seq_Num")) << "the stored order is no R2 value: " << name;
    }
    // Storing the converted rows under a new version gives the same carried rows again.
    db::Transaction transaction(db);
    StoreCase(db, back.r2, result.id, "R3");
    transaction.Commit();
    EXPECT_EQ(DumpCarried(LoadCase(db, result.id, "R3"), not_carried_),
              DumpCarried(back.r2, not_carried_));
  }

  // The stored rows with a stand-in for each required value they lack, after seeing the export
  // refuse them where it must, naming what is missing.
  R2Case WithRequired(const R2Case& stored) {
    R2Case given = stored;
    std::vector<std::string> missing;
    for (const Required& required : kRequired) {
      auto& rows = given.tables[required.table];
      if (rows.empty()) rows.emplace_back();
      if (rows.front().Has(required.leaf)) continue;
      rows.front().Set(required.leaf, required.stand_in);
      if (required.refusal) missing.push_back(required.refusal);
    }
    if (missing.empty()) return given;
    R3Header header = Header();
    header.creation_time = given.First("ichicsrmessageheader").Get("messagedate");
    try {
      WriteR3(stored, {}, header);
      ADD_FAILURE() << "the export took a case without " << missing.front();
    } catch (const Error& refusal) {
      for (const std::string& what : missing) {
        EXPECT_THAT(refusal.what(), ::testing::HasSubstr(what + " is missing"));
      }
    }
    return given;
  }

  std::vector<std::string> not_carried_;
};

TEST_F(R2ThroughR3, DemoCaseKeepsEveryCarriedValueAndItsJ2Items) {
  const std::string demo = CORVANE_DEMO_DIR;
  Check(Import(demo + "/I-DEMO-0001-001.sgm", demo + "/J-DEMO-0001-001.sgm"));
  // The J2 items that have an R3 place are carried; the rest are named.
  for (const char* carried : {"mhlwadmicsrcasenum/mhlwadmicsrcasenumclass",
                              "mhlwadmicsrcasenum/mhlwadmicsrcasenumb",
                              "mhlwadminitemsicsr/mhlwadmicsrcompleteclass"}) {
    EXPECT_EQ(std::count(not_carried_.begin(), not_carried_.end(), carried), 0) << carried;
  }
  EXPECT_EQ(std::count(not_carried_.begin(), not_carried_.end(),
                       "mhlwadminitemsicsr/mhlwcompoundnum"),
            1);
}

class RealR2ThroughR3 : public R2ThroughR3, public ::testing::WithParamInterface<std::string> {
 protected:
  // A copy of the message in the program folder without its second and later safetyreports.
  std::string FirstReportOnly(const std::string& path) {
    std::string bytes = corvane::test::ReadBytes(path);
    const std::string close = "</safetyreport>";
    size_t first_end = bytes.find(close);
    size_t last_end = bytes.rfind(close);
    EXPECT_NE(first_end, std::string::npos) << path;
    if (first_end != last_end) {
      bytes.erase(first_end + close.size(), last_end + close.size() - first_end - close.size());
    }
    std::string copy = dir_.File("first-report.xml");
    corvane::test::WriteBytes(copy, bytes);
    return copy;
  }
};

// How a real message is brought into the case database when a plain import refuses it.
struct Intake {
  const char* file;
  const char* version;     // given for a message whose reports have no safetyreportversion
  bool first_report_only;  // the message repeats one case; the import refuses a key twice
};
constexpr Intake kIntakes[] = {
    {"icsr/caaers_E2B_RTOG-1106.xml", "1", false},
    {"icsr/fda-openfda_event.sgm", "1", false},
    {"icsr/ich-bfc_utr2-01.xml", "1", false},
    {"icsr/ich-bfc_utr2-04.xml", "", true},
    {"icsr2/yun5s_PV_utr2-01_copy.xml", "1", false},
};

TEST_P(RealR2ThroughR3, KeepsEveryCarriedValue) {
  std::string real = corvane::test::RequireRealData();
  if (real.empty()) return;
  std::string path = real + "/" + GetParam();
  std::string version;
  for (const Intake& intake : kIntakes) {
    if (GetParam() != intake.file) continue;
    version = intake.version;
    if (intake.first_report_only) path = FirstReportOnly(path);
  }
  Check(Import(path, "", version));
}

std::vector<std::string> RealMessages() {
  std::vector<std::string> out;
  const std::string real = corvane::test::RealDataDir();
  // Without the folder one case stands in for all, so that the test itself says what is missing.
  std::error_code ec;
  if (!std::filesystem::is_directory(real, ec)) return {"absent"};
  for (const char* folder : {"icsr", "icsr2"}) {
    for (const auto& entry : std::filesystem::directory_iterator(real + "/" + folder, ec)) {
      out.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

INSTANTIATE_TEST_SUITE_P(Messages, RealR2ThroughR3, ::testing::ValuesIn(RealMessages()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace corvane::r3::test
