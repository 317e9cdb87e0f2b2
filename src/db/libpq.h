#pragma once

#include <libpq-fe.h>

namespace corvane::db {

// The PostgreSQL client functions the case database uses.
// clang-format off
#define CORVANE_LIBPQ_FUNCTIONS(X) \
  X(PQclear) \
  X(PQcmdTuples) \
  X(PQconnectdb) \
  X(PQconninfoFree) \
  X(PQconninfoParse) \
  X(PQenterPipelineMode) \
  X(PQerrorMessage) \
  X(PQexec) \
  X(PQexecPrepared) \
  X(PQexitPipelineMode) \
  X(PQfinish) \
  X(PQflush) \
  X(PQfname) \
  X(PQfreemem) \
  X(PQgetisnull) \
  X(PQgetlength) \
  X(PQgetResult) \
  X(PQgetvalue) \
  X(PQnfields) \
  X(PQntuples) \
  X(PQpipelineSync) \
  X(PQprepare) \
  X(PQresultErrorField) \
  X(PQresultErrorMessage) \
  X(PQresultStatus) \
  X(PQsendPrepare) \
  X(PQsendQueryParams) \
  X(PQsendQueryPrepared) \
  X(PQstatus)
// clang-format on

// The client library, loaded when a server database is first used. Linked, it was loaded with
// the TLS, Kerberos and directory libraries it needs at every start of every program, also for
// the database files that most runs use, and the window took noticeably longer to appear.
struct Libpq {
#define CORVANE_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
  CORVANE_LIBPQ_FUNCTIONS(CORVANE_LIBPQ_MEMBER)
#undef CORVANE_LIBPQ_MEMBER
};

// The library's functions, loaded on the first call. Throws DbError naming the library and the
// loader's reason when it cannot be loaded; the next call tries again.
const Libpq& Pq();

}  // namespace corvane::db
