/*
 * Feeds ReadR3Batch inputs it must refuse and checks that each raises a DataError whose text and
 * place contain the expected parts. IsR3Batch is checked separately: it must tell an R3 root from
 * an ichicsr root using only the opening bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "r3/converter.h"

namespace corvane::r3::test {
namespace {

struct Refusal {
  const char* name;
  const char* xml;
  const char* reason;  // part of the error text
  const char* place;   // part of the place
};

class RefusedInput : public ::testing::TestWithParam<Refusal> {};

// The call must throw. If the input is accepted, FAIL is reached, and any exception type other
// than DataError escapes the catch.
TEST_P(RefusedInput, SaysWhatAndWhere) {
  const Refusal& refusal = GetParam();
  try {
    ReadR3Batch(refusal.xml, "in.xml");
    FAIL() << "accepted";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find(refusal.reason), std::string::npos) << error.what();
    EXPECT_NE(error.place().find(refusal.place), std::string::npos) << error.place();
  }
}

// Each instantiated test is named after its Refusal's name field.
INSTANTIATE_TEST_SUITE_P(
    R3, RefusedInput,
    ::testing::Values(
        Refusal{"Broken", "<MCCI_IN200100UV01 xmlns=\"urn:hl7-org:v3\">\n<PORR_IN049016UV>\n</x>",
                "not well-formed", "in.xml, line 3"},
        Refusal{"OtherRoot", "<ichicsr>\n</ichicsr>", "root is <ichicsr>", "in.xml, line 1"},
        Refusal{"NoMessage", "<MCCI_IN200100UV01 xmlns=\"urn:hl7-org:v3\"/>", "without a PORR",
                "line 1"},
        Refusal{"NoCaseIdentifier",
                "<MCCI_IN200100UV01 xmlns=\"urn:hl7-org:v3\">\n<PORR_IN049016UV>\n"
                "<controlActProcess><subject>\n<investigationEvent>\n"
                "<id root=\"2.16.840.1.113883.3.989.2.1.3.2\" extension=\"WW\"/>\n"
                "</investigationEvent></subject></controlActProcess>\n"
                "</PORR_IN049016UV>\n</MCCI_IN200100UV01>",
                "without a case identifier", "line 4"}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither the XML declaration nor a comment before the root hides it. An ichicsr root is not R3,
// with or without a DOCTYPE ahead of it.
TEST(R3Root, RecognisedBeforeParsing) {
  EXPECT_TRUE(IsR3Batch("<?xml version=\"1.0\"?>\n<!-- x -->\n<MCCI_IN200100UV01 a=\"1\">"));
  EXPECT_FALSE(IsR3Batch("<?xml version=\"1.0\"?>\n<ichicsr lang=\"en\">"));
  EXPECT_FALSE(IsR3Batch("<!DOCTYPE ichicsr SYSTEM \"x.dtd\">\n<ichicsr>"));
}

}  // namespace
}  // namespace corvane::r3::test
