// Layout never decides what is stored: one message written in many layouts stores the same rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "import_fixture.h"

namespace corvane::sgml::test {
namespace {

// An element of the message: a leaf when it has no children. Values are plain text.
struct Node {
  std::string name;
  std::string value;
  std::vector<Node> children;
};

// A group carries no value, so the Writer writes only its children; a leaf with an empty value
// becomes an empty element.
Node Leaf(std::string name, std::string value) { return {std::move(name), std::move(value), {}}; }
Node Group(std::string name, std::vector<Node> children) {
  return {std::move(name), "", std::move(children)};
}

// One message holding what layouts can change: an & and angle brackets in a value, empty leaves
// and an empty group, repeated groups at two levels, and a value with a line break. The bundled
// test checks how each of these is stored.
const Node kMessage = Group(
    "ichicsr",
    {Group("ichicsrmessageheader", {Leaf("messagetype", "ichicsr"), Leaf("messagenumb", "M-1")}),
     Group("safetyreport",
           {Leaf("safetyreportversion", "1"), Leaf("safetyreportid", "JP-LAYOUT-1"),
            Leaf("serious", "1"), Leaf("authoritynumb", ""),
            Group("primarysource", {Leaf("qualification", "1")}),
            Group("sender", {Leaf("senderorganization", "S & Co <Japan>")}),
            Group("receiver", {Leaf("receiverorganization", "")}),
            Group("patient",
                  {Leaf("patientinitial", "A.B."),
                   Group("reaction",
                         {Leaf("primarysourcereaction", "R1"), Leaf("reactionoutcome", "1")}),
                   Group("reaction", {Leaf("primarysourcereaction", "R2")}),
                   Group("drug", {Leaf("medicinalproduct", "P1"),
                                  Group("activesubstance", {Leaf("activesubstancename", "S1")}),
                                  Group("activesubstance", {Leaf("activesubstancename", "S2")})}),
                   Group("drug", {Leaf("medicinalproduct", "P2")}),
                   Group("summary", {Leaf("narrativeincludeclinical", "line one\nline two")})})})});

// How a layout writes the message.
struct Style {
  std::string newline = "\n";  // between lines; a value's own line break is kept
  bool indent = false;         // tabs by depth, each value on its own line between its tags
  bool attributes = false;     // attributes on the root, groups and leaves
  bool upper_case = false;     // tag names in capitals
  bool self_close = false;     // empty elements as <x/>
  bool comments = false;       // a comment before every element and a processing instruction
  bool cdata = false;          // values in CDATA sections
  bool char_refs = false;      // letters of values as character references
  bool sgml = false;           // a document type that SGML allows and XML does not
  int per_line = 1;            // elements written on one line
  std::string declaration;     // an XML declaration, when not empty
};

// CDATA wraps the raw value and skips every other rule. Otherwise the three markup characters are
// escaped and only the letter R becomes a reference, so R1 and R2 exercise it. A line break in a
// value follows the layout's newline, falling back to LF when the layout has none.
std::string Escape(const std::string& value, const Style& style) {
  if (style.cdata) return "<![CDATA[" + value + "]]>";
  std::string out;
  for (char c : value) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (style.char_refs && c == 'R')
      out += "&#82;";
    else if (c == '\n')
      out += style.newline.empty() ? "\n" : style.newline;
    else
      out += c;
  }
  return out;
}

class Writer {
 public:
  explicit Writer(const Style& style) : style_(style) {}

  // Builds the prolog, then collects one piece per tag through Element and joins them. A newline
  // follows every per_line pieces and the last piece; with per_line 2 and pieces a, b, c the text
  // is "ab\nc\n".
  std::string Write(const Node& root) {
    std::string text = style_.declaration;
    if (style_.sgml) text += "<!DOCTYPE ichicsr PUBLIC \"-//ICHM2//DTD ICH ICSR Vers. 2.1//EN\">";
    // A newline follows the prolog only when a declaration or document type was written.
    if (!text.empty()) text += style_.newline;
    if (style_.comments) text += "<?corvane test?>" + style_.newline;
    Element(root, 0);
    for (size_t i = 0; i < pieces_.size(); ++i) {
      text += pieces_[i];
      if ((i + 1) % style_.per_line == 0 || i + 1 == pieces_.size()) text += style_.newline;
    }
    return text;
  }

 private:
  std::string Name(const std::string& name) const {
    std::string out = name;
    if (style_.upper_case) {
      for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
  }
  std::string Tabs(int depth) const { return style_.indent ? std::string(depth, '\t') : ""; }
  // The root always carries lang="ja", whatever the layout; other elements get attributes only
  // when the layout asks for them.
  std::string Attributes(int depth) const {
    if (depth == 0) return " lang=\"ja\"";
    return style_.attributes ? " lang=\"en\" xmlns:x=\"urn:x\"" : "";
  }

  // Comments use the name in its original case. A group writes its start, children and end as
  // separate pieces, so per_line can split or join them. An empty leaf may self-close, and an
  // indented leaf puts its value on a line of its own, one tab deeper.
  void Element(const Node& node, int depth) {
    const auto name = Name(node.name);
    if (style_.comments) pieces_.push_back(Tabs(depth) + "<!-- " + node.name + " -->");
    const auto start = Tabs(depth) + "<" + name + Attributes(depth);
    if (!node.children.empty()) {
      pieces_.push_back(start + ">");
      for (const auto& child : node.children) Element(child, depth + 1);
      pieces_.push_back(Tabs(depth) + "</" + name + ">");
    } else if (node.value.empty() && style_.self_close) {
      pieces_.push_back(start + "/>");
    } else if (style_.indent) {
      pieces_.push_back(start + ">" + style_.newline + Tabs(depth + 1) +
                        Escape(node.value, style_) + style_.newline + Tabs(depth) + "</" + name +
                        ">");
    } else {
      pieces_.push_back(start + ">" + Escape(node.value, style_) + "</" + name + ">");
    }
  }

  // Held by reference, so the Style must outlive the Writer; each use here calls Write in the same
  // expression that builds both.
  const Style& style_;
  std::vector<std::string> pieces_;
};

struct Layout {
  std::string name;
  Style style;
  core::Encoding encoding = core::Encoding::kCp932;
};

// OneLine has an empty newline, so no break is written between elements and the value's break
// falls back to LF in Escape. The Latin-1 and UTF-16 layouts pair a declaration with the encoding
// the file is actually written in.
const std::vector<Layout> kLayouts = {
    {"OneLine", {.newline = "", .per_line = 1}},
    {"TwoElementsPerLine", {.per_line = 2}},
    {"CrOnly", {.newline = "\r"}},
    {"PrettyPrintedWithTabs", {.indent = true}},
    {"AttributesOnGroupsAndLeaves", {.attributes = true}},
    {"UpperCaseXmlTags", {.upper_case = true}},
    {"UpperCaseSgmlTags", {.upper_case = true, .sgml = true}},
    {"SelfClosedEmpties", {.self_close = true}},
    {"CommentsAndProcessingInstructions", {.comments = true}},
    {"CdataSections", {.cdata = true}},
    {"CharacterReferences", {.char_refs = true}},
    {"DeclarationNamingLatin1",
     {.declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"},
     core::Encoding::kLatin1},
    {"Utf16WithByteOrderMark",
     {.declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"},
     core::Encoding::kUtf16},
    {"EverythingAtOnce",
     {.newline = "\r",
      .indent = true,
      .attributes = true,
      .upper_case = true,
      .self_close = true,
      .comments = true,
      .cdata = true,
      .per_line = 3}},
};

class Layouts : public ImportFixture, public ::testing::WithParamInterface<Layout> {
 protected:
  // Rows and log of the message in the export's own layout, which the import has always read.
  void ImportBundled() {
    ASSERT_TRUE(Import(WriteMessage("bundled.sgm", Writer(Style{}).Write(kMessage))).stored)
        << ::testing::PrintToString(notifier_.Texts());
    bundled_rows_ = AllCaseRows();
    bundled_log_ = Log();
    // Emptying the tables lets the same case key be imported again in the layout under test, since
    // a stored key is refused.
    EmptyCaseTables();
  }
  std::string bundled_rows_;
  std::string bundled_log_;
};

TEST_F(Layouts, TheBundledLayoutStoresEveryValue) {
  ASSERT_TRUE(Import(WriteMessage("bundled.sgm", Writer(Style{}).Write(kMessage))).stored);
  // The stored value keeps the entity references as written, not the characters they stand for.
  EXPECT_EQ(Query("SELECT senderorganization FROM sender"), "S &amp; Co &lt;Japan&gt;");
  EXPECT_EQ(Query("SELECT S_Num, primarysourcereaction FROM reaction ORDER BY Seq_Num"), "1|R1;2|R2");
  EXPECT_EQ(Query("SELECT S_Num, SS_Num, activesubstancename FROM activesubstance"),
            "1|1|S1;1|2|S2");
  // The file was written with CR LF, and the value's line break is stored as CR LF.
  EXPECT_EQ(Query("SELECT CASE WHEN narrativeincludeclinical = 'line one' || char(13, 10) || "
                  "'line two' THEN 1 ELSE 0 END FROM summary"),
            "1");
  // The receiver group, whose only leaf is empty, stores no row and is logged instead.
  EXPECT_EQ(Query("SELECT count(*) FROM receiver"), "0");
  EXPECT_EQ(Log(),
            "ICSR DTD\nsafetyreportid ： JP-LAYOUT-1\nsafetyreportversion ： 1\n"
            "未入力タグが確認されました。： <receiver>\n"
            "ICHICSR ： <ichicsr lang=\"ja\"></ichicsr>\n");
}

TEST_P(Layouts, StoreTheSameRowsAsTheBundledLayout) {
  ImportBundled();
  const auto& layout = GetParam();
  const auto text = Writer(layout.style).Write(kMessage);
  // lf_only keeps the layout's own line ends, which WriteMessage would otherwise turn from LF into
  // CR LF.
  ASSERT_TRUE(Import(WriteMessage("layout.sgm", text, layout.encoding, true)).stored)
      << ::testing::PrintToString(notifier_.Texts()) << "\n"
      << text;
  EXPECT_EQ(AllCaseRows(), bundled_rows_) << text;
  if (!layout.style.sgml && layout.style.declaration.empty()) EXPECT_EQ(Log(), bundled_log_);
}

INSTANTIATE_TEST_SUITE_P(Import, Layouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::sgml::test
