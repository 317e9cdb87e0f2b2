/*
 * Tells a server URI from a database file path, masks passwords in a URI for display, and refuses
 * URIs that carry one. The check parses the URI with libpq's connection-string parser; OptionsFree
 * lets a unique_ptr hand the parsed options back to PQconninfoFree.
 */
#include "db/data_source.h"

#include <memory>

#include "core/error.h"
#include "db/libpq.h"

namespace corvane::db {
namespace {

struct OptionsFree {
  void operator()(PQconninfoOption* options) const { Pq().PQconninfoFree(options); }
};

}  // namespace

bool IsServerUri(std::string_view data_source) {
  return data_source.starts_with("postgresql://") || data_source.starts_with("postgres://");
}

std::string RedactedUri(std::string_view uri) {
  const auto scheme_end = uri.find("://");
  if (scheme_end == std::string_view::npos) return std::string(uri);
  const auto authority = scheme_end + 3;
  const auto at = uri.find('@', authority);
  const auto path = uri.find('/', authority);
  std::string shown(uri);
  // An '@' counts only before the first '/' after the scheme, so one in the path or query leaves
  // the user part alone.
  if (at != std::string_view::npos && (path == std::string_view::npos || at < path)) {
    const auto colon = uri.find(':', authority);
    if (colon != std::string_view::npos && colon < at) {
      shown = std::string(uri.substr(0, colon + 1)) + "***" + std::string(uri.substr(at));
    }
  }
  // A password may also come as a query parameter.
  const auto parameter = shown.find("password=");
  // Only the first "password=" is masked, up to the next '&' or the end:
  // "?password=x&sslmode=require" becomes "?password=***&sslmode=require".
  if (parameter != std::string::npos) {
    const auto end = shown.find('&', parameter);
    shown.replace(parameter + 9, end == std::string::npos ? std::string::npos : end - parameter - 9,
                  "***");
  }
  return shown;
}

void RequireNoPassword(const std::string& uri) {
  char* message = nullptr;
  std::unique_ptr<PQconninfoOption, OptionsFree> options(
      Pq().PQconninfoParse(uri.c_str(), &message));
  // A parse failure may set `message`; it is freed with PQfreemem and its trailing newlines
  // dropped before it goes into the error.
  if (!options) {
    std::string cause = message ? message : "";
    Pq().PQfreemem(message);
    while (!cause.empty() && cause.back() == '\n') cause.pop_back();
    // The URI in the error is redacted, so a bad URI's password is not echoed.
    throw DbError(error_code::kDatabaseOpen, "接続URIが正しくありません（" + cause + "）",
                  RedactedUri(uri));
  }
  // The parsed options end with an entry whose keyword is null.
  for (auto* option = options.get(); option->keyword; ++option) {
    // An empty password value is let through; only a non-empty one is refused.
    if (std::string_view(option->keyword) == "password" && option->val && *option->val) {
      throw DbError(error_code::kDatabaseOpen,
                    "接続URIにパスワードを書かないでください（~/.pgpass か PGPASSWORD を使います）",
                    RedactedUri(uri));
    }
  }
}

}  // namespace corvane::db
