/*
 * Turns a system error number into a Cause, then turns that Cause into the program's error number
 * and Japanese words, so FileFailure can build a FileError from errno alone. Error keeps kind,
 * code, place and cause beside the runtime_error text. Describe puts the place first, and Within
 * builds a new error with a longer text while keeping kind, code and cause.
 */
#include "core/error.h"

#include <cerrno>
#include <utility>

namespace corvane {
namespace {

// Several errno values share one Cause; any value not listed, 0 included, becomes kOther.
Cause CauseOf(int system_error) {
  switch (system_error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Cause::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return Cause::kPermission;
    case ENOENT:
      return Cause::kNotFound;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
      return Cause::kInUse;
    case EISDIR:
      return Cause::kNotRegular;
    default:
      return Cause::kOther;
  }
}

// Every cause not listed here, kNotRegular among them, gives kPathAccess.
int CodeOf(Cause cause) {
  switch (cause) {
    case Cause::kDiskFull:
      return error_code::kDiskFull;
    case Cause::kPermission:
      return error_code::kPermissionDenied;
    case Cause::kNotFound:
      return error_code::kPathNotFound;
    case Cause::kInUse:
      return error_code::kFileInUse;
    default:
      return error_code::kPathAccess;
  }
}

std::string Words(Cause cause, int system_error) {
  switch (cause) {
    case Cause::kDiskFull:
      return "ディスクの空きがありません";
    case Cause::kPermission:
      return "書き込み・読み込みの権限がありません";
    case Cause::kNotFound:
      return "フォルダまたはファイルがありません";
    case Cause::kInUse:
      return "他のジョブが使用中です";
    case Cause::kNotRegular:
      return "ファイルではなくフォルダです";
    default:
      // Causes without words of their own, such as kNotSet and kBusy, show the raw system error
      // number.
      return "システムエラー " + std::to_string(system_error);
  }
}

}  // namespace

Error::Error(ErrorKind kind, int code, const std::string& what, std::string place, Cause cause)
    : std::runtime_error(what), kind_(kind), code_(code), place_(std::move(place)), cause_(cause) {}

Error::Error(int code, const std::string& what, std::string place)
    : Error(ErrorKind::kInternal, code, what, std::move(place)) {}

std::string Error::Describe() const {
  if (place_.empty()) return what();
  return place_ + ": " + what();
}

Error Error::Within(const std::string& prefix, const std::string& place) const {
  // An empty place keeps the place already recorded.
  return Error(kind_, code_, prefix + what(), place.empty() ? place_ : place, cause_);
}

FileError FileFailure(int system_error, const std::string& what, const std::string& place) {
  const Cause cause = CauseOf(system_error);
  return FileError(CodeOf(cause), what + "（" + Words(cause, system_error) + "）", place, cause);
}

}  // namespace corvane
