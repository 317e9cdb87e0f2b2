/*
 * Defines the database-taking forms of the section builders so that each one returns an empty
 * string for any case, which leaves the matching place on a page blank.
 */
#include "report/blocks/blocks.h"

namespace corvane::report {

// Placeholders until the building blocks land.
std::string BuildReactionTable(db::Database&, const std::string&, const std::string&, int) { return {}; }
std::string BuildDrugTable(db::Database&, const std::string&, const std::string&, int) { return {}; }
std::string BuildMedicalHistoryRows(db::Database&, const std::string&, const std::string&, const std::string&) { return {}; }
std::string BuildPastDrugRows(db::Database&, const std::string&, const std::string&) { return {}; }
std::string BuildParentMedicalHistoryRows(db::Database&, const std::string&, const std::string&) { return {}; }
std::string BuildParentPastDrugRows(db::Database&, const std::string&, const std::string&) { return {}; }
// Each ignores its arguments, so these forms run no query and cannot throw a database failure.
std::string BuildTestResultTable(db::Database&, const std::string&, const std::string&, int) { return {}; }
std::string BuildDrugEvaluationRows(db::Database&, const std::string&, const std::string&, int) { return {}; }
std::string BuildRelatednessRows(db::Database&, const std::string&, const std::string&) { return {}; }

}  // namespace corvane::report
