#pragma once

#include <string>

#include "core/text_file.h"
#include "db/element_grid.h"
#include "sgml/case_writer.h"
#include "sgml/import_log.h"
#include "sgml/staging_files.h"

namespace corvane::sgml {

enum class PassKind { kIcsr, kJItem };

// What every group pass of one phase shares.
struct PassContext {
  db::ElementGrid& grid;
  PassKind kind;
  CaseWriter& writer;
  ImportLog& log;
  FailingSpot& spot;
  std::string message_file;  // the file the staging text came from, named in failures
  core::Encoding encoding;   // of the message and its staging files
};

// Takes every occurrence of first-level group `id` out of `input`: stores it and its
// second-level elements as rows, logs what it could not store, and writes every line outside
// the occurrences to `staging` for the passes after it.
void RunGroupPass(PassContext& context, int id, LineReader& input, core::TextWriter& staging);

}  // namespace corvane::sgml
