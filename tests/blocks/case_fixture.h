#pragma once

// The default case database with the fixture case of tests/data/blocks/case.sql, made once for
// all tests of a program (the builders only read it).

#include <memory>
#include <string>

#include "db/database.h"
#include "support/test_support.h"

namespace corvane::test {

class CaseFixture {
 public:
  static db::Database& Db() {
    static CaseFixture fixture;
    return fixture.db_;
  }

 private:
  CaseFixture() : db_(MakeDefaultDatabase(dir_.File("corvane.db"))) {
    db_.ExecuteScript(ReadBytes(TestDataDir() + "/blocks/case.sql"));
  }
  TempDir dir_;
  db::Database db_;
};

}  // namespace corvane::test
