#include "support/test_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "db/create_database.h"
#include "db/database.h"
#include "support/require.h"
#include "support/test_support.h"

namespace corvane::test {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The database part of a URI of the form postgresql://user@/dbname?host=...
std::string WithDatabase(const std::string& uri, const std::string& name) {
  const auto slash = uri.find('/', uri.find("://") + 3);
  const auto query = uri.find('?', slash);
  return uri.substr(0, slash + 1) + name + (query == std::string::npos ? "" : uri.substr(query));
}

// A server run without a server: every test of the program skips, or fails under CI.
class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!ServerRun()) return;
    Require(!ServerAdminUri().empty(),
            "the PostgreSQL server that scripts/test starts (CORVANE_TEST_PG)");
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// Databases of the current test; those of earlier tests go when a new one is made, and the
// rest when the program ends.
struct Made {
  std::string test;
  std::vector<std::string> names;
  std::string template_name;
  std::string prefix;  // unique to this run of the program: process ids come round again
  int count = 0;

  ~Made() {
    if (ServerAdminUri().empty() || (names.empty() && template_name.empty())) return;
    try {
      db::Database admin(ServerAdminUri());
      if (!template_name.empty()) names.push_back(template_name);
      for (const auto& name : names) {
        admin.ExecuteScript("DROP DATABASE IF EXISTS " + db::Database::Quote(name) +
                            " WITH (FORCE)");
      }
    } catch (...) {
      // The throwaway server goes with the run anyway.
    }
  }
};

Made& MadeSoFar() {
  static Made made;
  if (made.prefix.empty()) {
    std::random_device random;
    made.prefix = "corvane_" + std::to_string(getpid()) + "_" + std::to_string(random()) + "_";
  }
  return made;
}

std::string CurrentTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info ? std::string(info->test_suite_name()) + "." + info->name() : "";
}

void DropEarlierDatabases(db::Database& admin) {
  auto& made = MadeSoFar();
  const auto test = CurrentTest();
  if (test == made.test) return;
  for (const auto& name : made.names) {
    admin.ExecuteScript("DROP DATABASE IF EXISTS " + db::Database::Quote(name) + " WITH (FORCE)");
  }
  made.names.clear();
  made.test = test;
}

// Roles are the cluster's, shared by every test program running at once.
void EnsureRoles(db::Database& admin) {
  admin.ExecuteScript(std::string(R"(DO $$ BEGIN
      CREATE ROLE corvane_officer NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$;
    DO $$ BEGIN
      CREATE ROLE )") + kOfficerRole + R"( LOGIN IN ROLE corvane_officer;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$;)");
}

std::string CreateDatabase(db::Database& admin, const std::string& template_name) {
  auto& made = MadeSoFar();
  const std::string name = made.prefix + std::to_string(++made.count);
  admin.ExecuteScript("CREATE DATABASE " + db::Database::Quote(name) + " TEMPLATE " +
                      db::Database::Quote(template_name) +
                      " ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
  return name;
}

std::string RequiredServer() {
  if (ServerAdminUri().empty()) throw std::runtime_error("CORVANE_TEST_PG is not set");
  return ServerAdminUri();
}

}  // namespace

std::string ForEngine(bool server, std::string sql) {
  if (!server) return sql;
  constexpr std::string_view kLineBreak = "char(13, 10)";
  for (auto at = sql.find(kLineBreak); at != std::string::npos; at = sql.find(kLineBreak, at)) {
    sql.replace(at, kLineBreak.size(), "chr(13) || chr(10)");
  }
  return sql;
}

bool ServerRun() { return Env("CORVANE_TEST_ENGINE") == "postgresql"; }

std::string ServerAdminUri() { return Env("CORVANE_TEST_PG"); }

std::string AsUser(const std::string& uri, const std::string& user) {
  const auto authority = uri.find("://") + 3;
  const auto at = uri.find('@', authority);
  return uri.substr(0, authority) + user + uri.substr(at);
}

std::string NewServerDatabase() {
  db::Database admin(RequiredServer());
  DropEarlierDatabases(admin);
  const auto name = CreateDatabase(admin, "template0");
  MadeSoFar().names.push_back(name);
  return WithDatabase(ServerAdminUri(), name);
}

// The scripts run once per test program, into a template; each test copies it, which takes a
// fraction of the time.
std::string NewServerCaseDatabase() {
  auto& made = MadeSoFar();
  if (made.template_name.empty()) {
    db::Database admin(RequiredServer());
    EnsureRoles(admin);
    const auto name = CreateDatabase(admin, "template0");
    db::CreateCaseDatabase(WithDatabase(ServerAdminUri(), name), SqlDir());
    made.template_name = name;
  }
  db::Database admin(ServerAdminUri());
  DropEarlierDatabases(admin);
  const auto name = CreateDatabase(admin, made.template_name);
  made.names.push_back(name);
  return WithDatabase(ServerAdminUri(), name);
}

}  // namespace corvane::test
