#include "codes/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "codes/code_value.h"
#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"
#include "support/test_support.h"

namespace corvane::codes {
namespace {

std::string Fixture(std::string_view name) {
  return core::JoinPath(test::TestDataDir(), "codes/" + std::string(name));
}

TEST(DictionaryLine, LinesThatDoNotFitTheLayoutAreSkipped) {
  const struct {
    DictionaryLayout layout;
    const char* line;
    const char* key;  // nullptr: the line does not fit
    const char* name;
  } cases[] = {
      {DictionaryLayout::kMeddra, "10019211$頭痛$ズツウ$x", "10019211", "頭痛"},
      {DictionaryLayout::kMeddra, "10019211$$", "10019211", ""},
      {DictionaryLayout::kMeddra, "10019211$頭痛", nullptr, nullptr},
      {DictionaryLayout::kMeddra, "", nullptr, nullptr},
      {DictionaryLayout::kDrugCode, R"("A1","2","3","4","5","名前","7")", "A1", "名前"},
      {DictionaryLayout::kDrugCode, R"('A1''2','3','4','5''名前''7')", nullptr, nullptr},
      // The ends are dropped whatever they are, also a double-byte character, even one whose
      // second byte is the backslash byte (as in "ソ" and "表").
      {DictionaryLayout::kDrugCode, "「A1」,2,3,4,5,『名前』,7", "A1", "名前"},
      {DictionaryLayout::kDrugCode, "ソA1ソ,2,3,4,5,表名表,7", "A1", "名"},
      {DictionaryLayout::kDrugCode, "\"ソ表\",2,3,4,5,ソ表,7", "ソ表", ""},
      {DictionaryLayout::kDrugCode, R"("","2","3","4","5","","7")", "", ""},
      {DictionaryLayout::kDrugCode, R"(1,"2","3","4","5","名前","7")", nullptr, nullptr},
      {DictionaryLayout::kDrugCode, R"("A1","2","3","4","5",x,"7")", nullptr, nullptr},
      {DictionaryLayout::kDrugCode, R"("A1","2","3","4","5","名前")", nullptr, nullptr},
      {DictionaryLayout::kDrugCode, "", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto bytes = core::EncodeFromUtf8(c.line, core::Encoding::kCp932);
    const auto entry = ParseDictionaryLine(c.layout, bytes);
    ASSERT_EQ(entry.has_value(), c.key != nullptr);
    if (!entry) continue;
    EXPECT_EQ(core::DecodeToUtf8(entry->key, core::Encoding::kCp932), c.key);
    EXPECT_EQ(core::DecodeToUtf8(entry->name, core::Encoding::kCp932), c.name);
  }
}

TEST(CodeValue, DrugAndMeddraTests) {
  const struct {
    const char* value;
    bool drug;
    bool meddra;
  } cases[] = {
      {"1149019F1", true, false},
      {"123456789", true, true},
      {"1234567890", false, true},      // ten characters are not a drug code
      {"1234錠錠錠錠錠", true, false},  // nine characters, more bytes
      {"123", false, true},             // fewer than four leading digits
      {"12A4", false, false},
      {"1001921A", true, false},
      {"頭痛(10019211)", false, false},  // filled by an earlier run
      {"テスト錠A(1149019F1)", false, false},
      {"", false, false},
      {" 10019211", false, false},
      {"-1", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IsDrugCodeValue(c.value), c.drug);
    EXPECT_EQ(IsMeddraCodeValue(c.value), c.meddra);
  }
}

// Each fixture dictionary with codes it holds, repeats, breaks or lacks.
struct DictionaryCodes {
  const char* file;
  DictionaryLayout layout;
  std::vector<std::string> codes;
};
const DictionaryCodes kDictionaries[] = {
    {"pt_j.asc",
     DictionaryLayout::kMeddra,
     {"10019211", "10019999", "10037087", "0010037087", "10047700", "99999999", "", "頭痛"}},
    {"1_sl.dat",
     DictionaryLayout::kDrugCode,
     {"1149019F1", "2171014F1", "1", "123456789", "1234567890", "1234錠錠錠錠錠", "3399007H1"}},
};

TEST(Dictionary, IndexGivesTheNamesOfTheSingleLookups) {
  for (const auto& d : kDictionaries) {
    const auto path = Fixture(d.file);
    const DictionaryIndex index(d.layout, path);
    for (const auto& code : d.codes) {
      SCOPED_TRACE(std::string(d.file) + " " + code);
      const auto scanned = d.layout == DictionaryLayout::kMeddra ? ReadMeddraTermName(code, path)
                                                                 : ReadDrugCodeName(code, path);
      EXPECT_EQ(index.Name(code).value_or(std::string(kNoSuchCode)), scanned);
    }
  }
  // The first fitting line of a key wins; broken lines neither hide nor supply a name.
  EXPECT_EQ(ReadMeddraTermName("10019211", Fixture("pt_j.asc")), "頭痛");
  EXPECT_EQ(ReadMeddraTermName("10019999", Fixture("pt_j.asc")), "区切りのそろった行");
  EXPECT_EQ(ReadMeddraTermName("10037087", Fixture("pt_j.asc")), kNoSuchCode);
  EXPECT_EQ(ReadDrugCodeName("1149019F1", Fixture("1_sl.dat")), "テスト錠A");
  EXPECT_EQ(ReadDrugCodeName("2171014F1", Fixture("1_sl.dat")), "テスト錠B");
}

// Enough keys that many share a first slot of the index, each repeated further down.
TEST(Dictionary, IndexKeepsTheFirstLineOfEveryKeyOfALargeFile) {
  test::TempDir dir;
  const auto path = dir.File("llt_j.asc");
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += std::to_string(10000000 + i % 1000) + "$name" + std::to_string(i) + "$\r\n";
  }
  test::WriteBytes(path, text);
  const DictionaryIndex index(DictionaryLayout::kMeddra, path);
  for (int i = 0; i < 1100; ++i) {
    const auto code = std::to_string(10000000 + i);
    ASSERT_EQ(index.Name(code),
              i < 1000 ? std::optional<std::string>("name" + std::to_string(i)) : std::nullopt)
        << code;
  }
}

// A folder prepared for a job's codes reads each file once and keeps only those names: it must
// answer as the index does, for codes held, repeated, broken or absent, and for codes it was not
// prepared for; and it must refuse the files the index refuses.
TEST(Dictionary, PreparedFolderAnswersAsTheIndex) {
  DictionaryFolder prepared(Fixture(""));
  for (const auto& d : kDictionaries) {
    prepared.Prepare(d.file, d.layout, d.codes);
    const DictionaryIndex index(d.layout, Fixture(d.file));
    for (const auto& code : d.codes) {
      SCOPED_TRACE(std::string(d.file) + " " + code);
      EXPECT_EQ(prepared.Name(d.file, d.layout, code), index.Name(code));
    }
    EXPECT_EQ(prepared.Name(d.file, d.layout, "not prepared"), index.Name("not prepared"));
  }

  test::TempDir dir;
  DictionaryFolder folder(dir.dir());
  test::WriteBytes(dir.File("pt_j.asc"), "10000001$x\x81\x20y$\r\n");
  EXPECT_NO_THROW(folder.Prepare("pt_j.asc", DictionaryLayout::kMeddra, {"10000001"}));
  EXPECT_THROW(folder.Name("pt_j.asc", DictionaryLayout::kMeddra, "10000001"), EncodingError);
  test::WriteBytes(dir.File("llt_j.asc"), "\x81\x20$name$\r\n");
  EXPECT_THROW(folder.Prepare("llt_j.asc", DictionaryLayout::kMeddra, {"1"}), EncodingError);
  test::WriteBytes(dir.File("1_sl.dat"), "no fitting line\r\n");
  EXPECT_THROW(folder.Prepare("1_sl.dat", DictionaryLayout::kDrugCode, {"1"}), DataError);
  EXPECT_THROW(folder.Prepare("missing.asc", DictionaryLayout::kMeddra, {"1"}), FileError);
}

// A file far larger than the pieces it is read in, so that lines are cut at every kind of place
// (also between CR and LF), one line longer than a piece, broken lines before fitting ones and
// keys held twice: the prepared folder answers as the index, which reads the file whole; and a
// key that is not Shift_JIS far down names its line.
TEST(Dictionary, PreparedFolderReadsALargeFileAsTheIndexDoes) {
  test::TempDir dir;
  const auto path = dir.File("pt_j.asc");
  std::string text;
  std::vector<std::string> codes;
  for (int i = 0; i < 40000; ++i) {
    const auto code = std::to_string(10000000 + i);
    if (i % 997 == 0) text += code + "$broken line\r\n";
    text += code + "$" + std::string(static_cast<size_t>(i % 23), 'n') + "名前" +
            std::to_string(i) + "$" + (i % 2 == 0 ? "\r\n" : "\n");
    if (i % 1999 == 0) text += code + "$later line$\r\n";
    if (i % 401 == 0) codes.push_back(code);
  }
  text += "19999999$" + std::string(600 * 1024, 'x') + "$\r\n";
  text += "キー$仮名$\r\nキーキーキー$長い仮名$\r\n12345678キ$混在$\r\n";
  text += "20000000$last line without an end$";
  codes.insert(codes.end(), {"19999999", "20000000", "キー", "キーキーキー", "12345678キ",
                             "10039999", "99999999"});
  test::WriteBytes(path, core::EncodeFromUtf8(text, core::Encoding::kCp932));

  DictionaryFolder prepared(dir.dir());
  prepared.Prepare("pt_j.asc", DictionaryLayout::kMeddra, codes);
  const DictionaryIndex index(DictionaryLayout::kMeddra, path);
  for (const auto& code : codes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(prepared.Name("pt_j.asc", DictionaryLayout::kMeddra, code), index.Name(code));
  }
  EXPECT_EQ(prepared.Name("pt_j.asc", DictionaryLayout::kMeddra, "10000000"), "名前0");
  EXPECT_EQ(prepared.Name("pt_j.asc", DictionaryLayout::kMeddra, "キーキーキー"), "長い仮名");
  EXPECT_EQ(prepared.Name("pt_j.asc", DictionaryLayout::kMeddra, "12345678キ"), "混在");

  test::WriteBytes(path,
                   core::EncodeFromUtf8(text, core::Encoding::kCp932) + "\r\n\x81\x20$x$\r\n");
  try {
    prepared.Prepare("pt_j.asc", DictionaryLayout::kMeddra, {"10000000"});
    FAIL() << "no error";
  } catch (const EncodingError& e) {
    const auto lines = std::count(text.begin(), text.end(), '\n') + 2;
    EXPECT_EQ(e.place(), path + ":" + std::to_string(lines));
  }
}

TEST(Dictionary, MissingFileIsAnErrorNamingIt) {
  test::TempDir dir;
  const auto path = dir.File("pt_j.asc");
  try {
    ReadMeddraTermName("10019211", path);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(e.place(), path);
  }
  EXPECT_THROW(DictionaryIndex(DictionaryLayout::kDrugCode, dir.File("1_sl.dat")), FileError);
}

TEST(Dictionary, NameThatIsNotShiftJisIsAnErrorNamingFileAndLine) {
  test::TempDir dir;
  const auto path = dir.File("pt_j.asc");
  test::WriteBytes(path, "10000001$ok$\r\n10000002$x\x81\x20y$\r\n");
  const DictionaryIndex index(DictionaryLayout::kMeddra, path);
  EXPECT_EQ(index.Name("10000001"), "ok");
  const std::function<std::string()> lookups[] = {
      [&] { return index.Name("10000002").value(); },
      [&] { return ReadMeddraTermName("10000002", path); },
  };
  for (const auto& lookup : lookups) {
    try {
      lookup();
      FAIL() << "no error";
    } catch (const EncodingError& e) {
      EXPECT_EQ(e.place(), path + ":2");
    }
  }
}

// The dictionaries the build installs hold the codes of the demo case.
TEST(Dictionary, DemoDictionariesHoldTheDemoCodes) {
  const auto folder = core::JoinPath(test::ProgramDir(), "dict/");
  DictionaryFolder dictionaries(folder);
  for (const char* code : {"10019211", "10037087", "10047700", "10022437"}) {
    for (auto file : {kPreferredTermFile, kLowestLevelTermFile}) {
      SCOPED_TRACE(std::string(file) + " " + code);
      EXPECT_NE(dictionaries.Name(file, DictionaryLayout::kMeddra, code), std::nullopt);
    }
  }
  EXPECT_EQ(dictionaries.Name(kPreferredTermFile, DictionaryLayout::kMeddra, "10019211"), "頭痛");
  for (const char* code : {"1149019F1", "2171014F1", "3399007H1"}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(IsDrugCodeValue(code));
    EXPECT_NE(dictionaries.Name(kDrugCodeFile, DictionaryLayout::kDrugCode, code), std::nullopt);
  }
}

}  // namespace
}  // namespace corvane::codes
