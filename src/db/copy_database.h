#pragma once

#include <cstdint>

namespace corvane::db {

class Database;

struct CopyCount {
  int cases = 0;
  int64_t rows = 0;     // case rows, kept R3 items included
  int64_t history = 0;  // history entries carried over
};

// Copies every case of `from` (the rows of every case table its definitions name and its kept
// R3 items, in stored order) and its history into `to`, in one transaction on `to`, reading `from` as one snapshot.
// Refuses, before writing anything, when `to` already holds one of the case keys, or lacks a
// table or column that `from` fills. Appends a "copy-db" entry to the history of `to`.
CopyCount CopyDatabase(Database& from, Database& to);

}  // namespace corvane::db
