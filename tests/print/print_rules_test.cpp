#include "print/print_rules.h"

#include <gtest/gtest.h>

namespace corvane::print {
namespace {

TEST(PrintRules, CaseSheetsAreLandscapeAndEveryOtherPagePortrait) {
  struct Case {
    const char* page;
    QPageLayout::Orientation orientation;
  } cases[] = {
      {"様式1.htm", QPageLayout::Portrait},     {"様式2-1.htm", QPageLayout::Landscape},
      {"様式2-5.htm", QPageLayout::Landscape},  {"様式3.htm", QPageLayout::Portrait},
      {"様式4.htm", QPageLayout::Portrait},     {"様式6.htm", QPageLayout::Portrait},
      {"治験様式1.htm", QPageLayout::Portrait}, {"治験様式2-4.htm", QPageLayout::Landscape},
      {"治験様式4.htm", QPageLayout::Portrait}, {"work/様式2-2.htm", QPageLayout::Landscape},
  };
  for (const auto& c : cases) EXPECT_EQ(SheetOrientation(c.page), c.orientation) << c.page;
}

}  // namespace
}  // namespace corvane::print
