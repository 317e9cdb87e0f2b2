#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"

namespace corvane::report {

// Writes the report pages of family session.OutPutFormat for the case session.ID /
// session.Version in mode session.OutPutType into session.TargetDir. Returns false (after
// saying why) when the job failed.
bool OutPut_html(const Session& session, Notifier& notifier);

// Further work on the pages just written (their paths, in writing order), done before the
// completion message; what it throws fails the job like a page that could not be written.
using WrittenPagesStep = std::function<void(const std::vector<std::string>& page_paths)>;

// As above, with `after_writing` run on the written pages (the PDFs of the pages, say).
bool OutPut_html(const Session& session, Notifier& notifier, const WrittenPagesStep& after_writing);

}  // namespace corvane::report
