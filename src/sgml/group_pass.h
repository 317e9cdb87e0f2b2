#pragma once

#include <string>

#include "db/element_grid.h"
#include "sgml/case_writer.h"
#include "sgml/import_log.h"
#include "sgml/message_lines.h"

namespace corvane::sgml {

enum class PassKind { kIcsr, kJItem };

// What every group pass of one phase shares.
struct PassContext {
  db::ElementGrid& grid;
  PassKind kind;
  CaseWriter& writer;
  ImportLog& log;
  FailingSpot& spot;
  std::string message_file;  // the file the lines came from, named in failures
};

// Takes every occurrence of first-level group `id` out of `input`: stores it and its
// second-level elements as rows, logs what it could not store, and hands every line outside
// the occurrences to `rest` for the passes after it.
void RunGroupPass(PassContext& context, int id, LineInput& input, MessageLines& rest);

}  // namespace corvane::sgml
