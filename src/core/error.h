#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

// Error numbers shown in "ERROR<n>が発生しました。". File errors keep the numbers users of the
// original tool know; database errors carry the SQLite result code, or one of the two below.
namespace error_code {
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileInUse = 55;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kBadEncoding = 321;
inline constexpr int kBadArgument = 5;
inline constexpr int kDatabaseOpen = 3051;   // the case database cannot be opened
inline constexpr int kBadDefinition = 3078;  // a table or column named by data is missing
inline constexpr int kInternal = 51;         // a failure that is none of the program's own
inline constexpr int kCaseNotStored = 3021;  // no stored case has the key
inline constexpr int kDuplicateKey = 3022;  // a row would repeat a unique key (a stored case)
inline constexpr int kServerFailure = 3146; // the database server refused a statement
}  // namespace error_code

// What failed: the kind decides how a job words the failure, so it survives every re-throw.
enum class ErrorKind { kFile, kDatabase, kData, kEncoding, kInternal };

// Why it failed, where the cause is one a user can act on.
enum class Cause {
  kOther,
  kNotSet,      // no file or folder was given
  kNotFound,    // the file or folder does not exist
  kNotRegular,  // a folder, a device or a pipe where a file was expected
  kDiskFull,
  kPermission,
  kInUse,  // another job holds it
  kBusy,   // the database stayed locked by another job
};

// Every failure the program raises. `place` names where it happened (a file and line, a
// table, an element) so that the message can say what and where.
class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, int code, const std::string& what, std::string place = {},
        Cause cause = Cause::kOther);
  // A failure that is none of the program's own kinds.
  Error(int code, const std::string& what, std::string place = {});

  ErrorKind kind() const { return kind_; }
  int code() const { return code_; }
  Cause cause() const { return cause_; }
  const std::string& place() const { return place_; }
  // The description followed by the place, for messages and logs.
  std::string Describe() const;
  // The same failure told from further out: `prefix` goes before the description and `place`
  // replaces the place when given. Kind, code and cause stay.
  Error Within(const std::string& prefix, const std::string& place = {}) const;

 private:
  ErrorKind kind_;
  int code_;
  std::string place_;
  Cause cause_;
};

class FileError : public Error {
 public:
  FileError(int code, const std::string& what, std::string place = {}, Cause cause = Cause::kOther)
      : Error(ErrorKind::kFile, code, what, std::move(place), cause) {}
};

class DbError : public Error {
 public:
  DbError(int code, const std::string& what, std::string place = {}, Cause cause = Cause::kOther)
      : Error(ErrorKind::kDatabase, code, what, std::move(place), cause) {}
};

class DataError : public Error {
 public:
  DataError(int code, const std::string& what, std::string place = {})
      : Error(ErrorKind::kData, code, what, std::move(place)) {}
};

// Bytes that are not valid in their encoding. The codec raises it without a place; file
// readers add the file and line.
class EncodingError : public Error {
 public:
  explicit EncodingError(const std::string& what, std::string place = {})
      : Error(ErrorKind::kEncoding, error_code::kBadEncoding, what, std::move(place)) {}
};

// A file failure from the system's error number: the cause, its number and words for it
// ("ディスクの空きがありません"), after `what`.
FileError FileFailure(int system_error, const std::string& what, const std::string& place);

}  // namespace corvane
