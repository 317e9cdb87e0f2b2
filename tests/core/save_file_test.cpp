/*
 * Checks that replacing files happens only on an explicit Commit. A SaveFile or SaveSet leaves the
 * old contents and the folder listing untouched until then. A SaveSet that fails on one name keeps
 * every file of the set as it was. It also checks that a second FolderLock on a held folder throws
 * an in-use FileError, that each RunFolder is a separate folder removed with its contents, and
 * that an empty or missing work folder is refused.
 */
#include "core/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/error.h"
#include "support/test_support.h"

namespace corvane::core {
namespace {

namespace fs = std::filesystem;

// Lists only the direct entries of the folder. Sorting makes the comparison independent of the
// iterator's order. Comparing the whole listing also proves that no temporary file or folder was
// left beside the targets.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveFile, ReplacesTheOldFileOnlyWhenCommitted) {
  test::TempDir dir;
  const auto path = dir.File("ICSR_log.txt");
  test::WriteBytes(path, "old\r\n");
  {
    SaveFile file(path);
    file.writer().WriteLine("new");
    // Before Commit the target still holds the old bytes, so the written line must be held
    // somewhere else until then.
    EXPECT_EQ(test::ReadBytes(path), "old\r\n");
  }
  EXPECT_EQ(test::ReadBytes(path), "old\r\n");  // not committed: gone, the old file stays
  // The listing holds only the target, so the abandoned write left nothing behind.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ICSR_log.txt"});
  SaveFile file(path);
  file.writer().WriteLine("new");
  file.Commit();
  // WriteLine ends the line with CR LF, as the expected bytes show.
  EXPECT_EQ(test::ReadBytes(path), "new\r\n");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ICSR_log.txt"});
}

TEST(SaveSet, PutsEveryFileInPlaceOrNone) {
  test::TempDir dir;
  test::WriteBytes(dir.File("a.htm"), "old a");
  test::WriteBytes(dir.File("c.htm"), "old c");
  // A folder where a page should go makes the middle replacement of the three fail.
  fs::create_directory(dir.File("b.htm"));  // a page name taken by a folder
  {
    SaveSet set(dir.dir(), 100);
    for (const char* name : {"a.htm", "b.htm", "c.htm"}) set.Add(name).writer().WriteLine(name);
    try {
      set.Commit();
      ADD_FAILURE() << "a folder was replaced by a page";
    } catch (const FileError& e) {
      // The error names the path that could not be replaced, not the set's folder.
      EXPECT_EQ(e.place(), dir.File("b.htm"));
    }
  }
  EXPECT_EQ(test::ReadBytes(dir.File("a.htm")), "old a");
  EXPECT_EQ(test::ReadBytes(dir.File("c.htm")), "old c");
  EXPECT_TRUE(fs::is_directory(dir.File("b.htm")));
  // No temporary file from any of the three writes is left in the folder.
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.htm", "b.htm", "c.htm"}));

  fs::remove(dir.File("b.htm"));
  SaveSet set(dir.dir(), 100);
  // Once the folder is gone, the same kind of set succeeds. c.htm is not in this set, so it stays
  // as it was.
  for (const char* name : {"a.htm", "b.htm"}) set.Add(name).writer().WriteLine(name);
  set.Commit();
  EXPECT_EQ(test::ReadBytes(dir.File("a.htm")), "a.htm\r\n");
  EXPECT_EQ(test::ReadBytes(dir.File("b.htm")), "b.htm\r\n");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.htm", "b.htm", "c.htm"}));
}

TEST(FolderLock, AnotherJobWaitsThenHearsTheFolderIsInUse) {
  test::TempDir dir;
  // The first holder takes the lock with a wait of zero. The second is allowed a wait of 50 and
  // must end with an error instead of the lock.
  FolderLock held(dir.dir(), 0);
  try {
    FolderLock second(dir.dir(), 50);
    ADD_FAILURE() << "two jobs held one folder";
  } catch (const FileError& e) {
    EXPECT_EQ(e.cause(), Cause::kInUse);
    EXPECT_EQ(e.code(), error_code::kFileInUse);
  }
}

TEST(RunFolder, IsPrivateAndGoesWithEverythingInIt) {
  test::TempDir dir;
  std::string first;
  {
    RunFolder run(dir.dir());
    RunFolder other(dir.dir());
    // Two RunFolders made under the same parent at once get different paths.
    EXPECT_NE(run.dir(), other.dir());
    first = run.dir();
    // dir() ends with a separator, since the file name is appended to it directly.
    test::WriteBytes(run.dir() + "temporary.txt", "x");
  }
  // Destroying the RunFolder removed it even though it still held a file, and left the parent
  // empty.
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(WorkFolder, EmptyOrMissingIsRefused) {
  EXPECT_THROW(RequireWorkFolder(""), FileError);
  EXPECT_THROW(RequireWorkFolder("/nonexistent/work"), FileError);
  test::TempDir dir;
  EXPECT_NO_THROW(RequireWorkFolder(dir.dir()));
}

}  // namespace
}  // namespace corvane::core
