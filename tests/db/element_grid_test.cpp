/*
 * Tests that ElementGrid::Load reads a definition table into a grid addressed as At(sub id, id),
 * with one group row per ID. DefinitionsDb creates both definition tables, one with a "check"
 * column and the other with an "addition" column, and then appends the caller's INSERT rows. The
 * tests show the size rules, each cell's own counter, the marker read from the last column, and
 * the DataError raised for a missing table or a table that is not a definitions table.
 */
#include "db/element_grid.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/test_support.h"

namespace corvane::db {
namespace {

Database DefinitionsDb(const std::string& path, const std::string& rows) {
  Database db = Database::CreateNew(path);
  // Both tables are always created, so a test that fills only one of them also covers loading the
  // other kind from a database where both exist.
  db.ExecuteScript(
      "CREATE TABLE TC_elements (ID INTEGER, Sub_ID INTEGER, name TEXT, rank INTEGER, "
      "plural INTEGER, \"check\" TEXT);"
      "CREATE TABLE TC_MHLW_elements (ID INTEGER, Sub_ID INTEGER, name TEXT, rank INTEGER, "
      "plural INTEGER, addition TEXT);" +
      rows);
  return db;
}

TEST(ElementGrid, SpansAtLeastOneSubIdWhenNoSecondLevelExists) {
  test::TempDir dir;
  auto db = DefinitionsDb(dir.File("d.db"),
                          "INSERT INTO TC_elements VALUES (1,0,'reaction',0,1,NULL);"
                          "INSERT INTO TC_elements VALUES (2,0,'summary',0,0,'fist');");
  auto grid = ElementGrid::Load(db, kIcsrDefinitions);
  EXPECT_EQ(grid.max_id(), 2);
  // There are no rows with Sub_ID above 0 here, yet the grid still spans sub id 1, so At(1, id) is
  // valid but undefined while At(2, 1) throws.
  EXPECT_EQ(grid.max_sub_id(), 1);
  EXPECT_FALSE(grid.At(1, 1).defined);
  EXPECT_TRUE(grid.Group(1).repeats());
  EXPECT_EQ(grid.Group(2).marker, std::optional<std::string>("fist"));
  EXPECT_FALSE(grid.Group(1).marker.has_value());
  grid.At(0, 1).counter = 4;  // a working counter per cell
  EXPECT_EQ(grid.At(0, 1).counter, 4);
  EXPECT_EQ(grid.At(0, 2).counter, 0);
  EXPECT_THROW(grid.At(2, 1), DataError);
}

TEST(ElementGrid, ReadsTheAdditionOfJItemDefinitions) {
  test::TempDir dir;
  auto db = DefinitionsDb(dir.File("d.db"),
                          "INSERT INTO TC_MHLW_elements VALUES (1,0,'mhlwadminitemsicsr',2,NULL,"
                          "' lang=\"ja\"');"
                          "INSERT INTO TC_MHLW_elements VALUES (1,1,'mhlwadmicsrcasenum',0,1,NULL);"
                          "INSERT INTO TC_MHLW_elements VALUES (1,2,'mhlwabstractofstudy',0,0,NULL);");
  const auto grid = ElementGrid::Load(db, kMhlwDefinitions);
  EXPECT_EQ(grid.max_id(), 1);
  EXPECT_EQ(grid.max_sub_id(), 2);
  EXPECT_EQ(grid.Group(1).rank, 2);
  EXPECT_EQ(grid.Group(1).marker, std::optional<std::string>(" lang=\"ja\""));
  EXPECT_FALSE(grid.Group(1).plural.has_value());
  // At takes the sub id first: row ID 1, Sub_ID 2 is At(2, 1).
  EXPECT_EQ(grid.At(2, 1).name, "mhlwabstractofstudy");
}

TEST(ElementGrid, MissingDefinitionTableIsAnError) {
  test::TempDir dir;
  Database db = Database::CreateNew(dir.File("d.db"));
  EXPECT_THROW(ElementGrid::Load(db, kIcsrDefinitions), DataError);
  EXPECT_THROW(ElementGrid::Load(db, "sqlite_master"), DataError);
}

}  // namespace
}  // namespace corvane::db
