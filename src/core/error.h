#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

// Error numbers shown in "ERROR<n>が発生しました。". File errors keep the numbers users of the
// original tool know; database errors carry the SQLite result code, or one of the two below.
namespace error_code {
inline constexpr int kFileNotFound = 53;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kPathAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kBadEncoding = 321;
inline constexpr int kBadArgument = 5;
inline constexpr int kDatabaseOpen = -2147467259;  // E_FAIL: the database cannot be opened
inline constexpr int kBadDefinition = 3078;        // a table or column named by data is missing
inline constexpr int kDuplicateKey = 3022;   // a row would repeat a unique key (a stored case)
inline constexpr int kServerFailure = 3146;  // the database server refused a statement
}  // namespace error_code

// Every failure the program raises. `place` names where it happened (a file and line, a
// table, an element) so that the message can say what and where.
class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& what, std::string place = {});

  int code() const { return code_; }
  const std::string& place() const { return place_; }
  // The description followed by the place, for messages and logs.
  std::string Describe() const;

 private:
  int code_;
  std::string place_;
};

class FileError : public Error {
 public:
  using Error::Error;
};

class DbError : public Error {
 public:
  using Error::Error;
};

class DataError : public Error {
 public:
  using Error::Error;
};

}  // namespace corvane
