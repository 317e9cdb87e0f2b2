#include <gtest/gtest.h>

#include "report/blocks/blocks.h"
#include "report/blocks/code_texts.h"
#include "scratch_database.h"

namespace corvane::report {
namespace {

class DateFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.CodeTables();
    const char* rows[][4] = {
        {"d", "df", "602", "CCYY"},
        {"d", "df", "610", "CCYYMM"},
        {"d", "df", "102", "CCYYMMDD"},
        {"d", "df", "203", "CCYYMMDDHHMM"},
        {"d", "df", "204", "CCYYMMDDHHMMSS"},
        {"d", "df", "999", "YYMMDD"},
        {"other", "otherf", "777", "CCYYMMDD"},
        {"age", "ageunit", "800", "0歳代"},
        {"age", "ageunit", "801", "歳"},
        {"age", "ageunit", "802", "ヶ月"},
    };
    for (const auto& row : rows) {
      scratch_.Insert(
          "TC_DateFormat",
          {{"DTD_date", row[0]}, {"DTD_format", row[1]}, {"code", row[2]}, {"form", row[3]}});
    }
    scratch_.Insert("TC_DateFormat",
                    {{"DTD_date", "d"}, {"DTD_format", "df"}, {"code", "103"}, {"form", nullptr}});
  }
  db::Database& db() { return scratch_.db(); }

 private:
  test::ScratchDatabase scratch_;
};

TEST_F(DateFormat, LayoutsUnitsAndMarkers) {
  struct Case {
    const char* value_element;
    const char* value;
    const char* code;
    const char* style;
    const char* expected;
  } cases[] = {
      {"d", "20041005", "102", "L", "2004年10月05日"},
      {"d", "20041005", "102", "S", "04/10/05"},
      {"d", "2004", "602", "L", "2004年"},
      {"d", "2004", "602", "S", "04/XX/XX"},
      {"d", "200410", "610", "L", "2004年10月"},
      {"d", "200410", "610", "S", "04/10/XX"},
      {"d", "200410051345", "203", "L", "2004年10月05日13時45分"},
      {"d", "200410051345", "203", "S", "04/10/05 13:45"},
      {"d", "20041005134530", "204", "L", "2004年10月05日13時45分30秒"},
      {"d", "20041005134530", "204", "S", "04/10/05 13:45:30"},
      {"d", "2004100513453", "204", "S", "LenthError 2004100513453"},
      {"d", "200410", "102", "L", "Error 200410"},
      {"d", "200410", "203", "S", "Error 200410"},
      {"d", "20041", "602", "S", "Error 20041"},
      // Nothing is validated: characters are cut by position, multibyte ones whole.
      {"d", "２００４", "602", "L", "２００４年"},
      {"d", "2004AB05", "102", "S", "04/AB/05"},
      // Any style but "L" is the short form.
      {"d", "20041005", "102", "", "04/10/05"},
      {"d", "20041005", "102", "l", "04/10/05"},
      // A form that is no layout, or none at all, gives an empty text.
      {"d", "041005", "999", "L", ""},
      {"d", "20041005", "103", "L", ""},
      // The code must have a row for this very pair.
      {"d", "20041005", "777", "L", "CodeError 20041005"},
      {"d", "20041005", "", "S", "CodeError 20041005"},
      // Units: decades count from 1; the style plays no part.
      {"age", "1", "800", "L", "10歳未満"},
      {"age", "1", "800", "S", "10歳未満"},
      {"age", "3", "800", "S", "20歳代"},
      {"age", "3", "800", "L", "20歳代"},
      {"age", "01", "800", "S", "00歳代"},
      {"age", "12", "802", "S", "12ヶ月"},
      {"age", "12", "802", "L", "12ヶ月"},
      {"age", "abc", "801", "S", "abc歳"},
      {"age", "5", "803", "S", "CodeError 5"},
      // A decade that is no number is marked, not raised.
      {"age", "x", "800", "S", "Error x"},
      {"age", "", "800", "S", "Error "},
      // Values reach a page: their angles are escaped.
      {"d", "<2004>", "602", "S", "Error &lt;2004&gt;"},
  };
  // A report keeps the forms it looked up: one kept across every case must answer each alike.
  CodeTexts kept(db());
  for (const auto& c : cases) {
    const std::string format_element =
        std::string(c.value_element) + (std::string(c.value_element) == "age" ? "unit" : "f");
    EXPECT_EQ(FormatDateValue(db(), c.value_element, format_element, c.value, c.code, c.style),
              c.expected)
        << c.value << " / " << c.code << " / " << c.style;
    EXPECT_EQ(kept.FormatDate(c.value_element, format_element, c.value, c.code, c.style),
              c.expected)
        << "kept: " << c.value << " / " << c.code << " / " << c.style;
  }
}

TEST_F(DateFormat, AnApostropheInACodeMatchesNothing) {
  EXPECT_EQ(FormatDateValue(db(), "d", "df", "20041005", "102' OR '1'='1", "L"),
            "CodeError 20041005");
}

}  // namespace
}  // namespace corvane::report
