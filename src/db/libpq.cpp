#include "db/libpq.h"

#include <dlfcn.h>

#include <string>

#include "core/error.h"

namespace corvane::db {
namespace {

// The client library's interface has kept this major version for many releases.
constexpr const char* kLibrary = "libpq.so.5";

[[noreturn]] void ThrowNotLoaded(const char* reason) {
  throw DbError(error_code::kDatabaseOpen,
                std::string("PostgreSQL のクライアントライブラリを読み込めません（") +
                    (reason ? reason : "") + "）",
                kLibrary);
}

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr) ThrowNotLoaded(dlerror());
}

Libpq Load() {
  // Stays loaded for the rest of the run, as a linked library would.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) ThrowNotLoaded(dlerror());
  Libpq pq;
#define CORVANE_LIBPQ_RESOLVE(name) Resolve(library, #name, pq.name);
  CORVANE_LIBPQ_FUNCTIONS(CORVANE_LIBPQ_RESOLVE)
#undef CORVANE_LIBPQ_RESOLVE
  return pq;
}

}  // namespace

const Libpq& Pq() {
  static const Libpq pq = Load();
  return pq;
}

}  // namespace corvane::db
