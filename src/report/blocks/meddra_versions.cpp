#include <set>
#include <string_view>
#include <vector>

#include "report/blocks/blocks.h"
#include "report/blocks/case_table_rows.h"

namespace corvane::report {
namespace {

struct VersionColumn {
  std::string_view column;
  std::string_view table;
};

using Columns = std::vector<VersionColumn>;

// The version columns of the coded terms each page shows; selector 6 (print output) is every
// page at once.
const Columns& ColumnsOf(int selector) {
  static const std::vector<Columns> kSelectors{
      {},
      {{"reactionmeddraversionllt", "reaction"},
       {"reactionmeddraversionpt", "reaction"},
       {"drugindicationmeddraversion", "drug"}},
      {{"reactionmeddraversionllt", "reaction"}, {"senderdiagnosismeddraversion", "summary"}},
      {{"patientepisodenamemeddraversion", "medicalhistoryepisode"},
       {"patientindicationmeddraversion", "patientpastdrugtherapy"},
       {"patientdrgreactionmeddraversion", "patientpastdrugtherapy"}},
      {{"drugrecuractionmeddraversion", "drugrecurrence"},
       {"drugreactionassesmeddraversion", "drugreactionrelatedness"},
       {"patientdeathreportmeddraversion", "patientdeathcause"},
       {"patientdetermautopsmeddraversion", "patientautopsy"}},
      {{"parentmdepisodemeddraversion", "parentmedicalhistoryepisode"},
       {"parentdrgindicationmeddraversion", "parentpastdrugtherapy"},
       {"parentdrgreactionmeddraversion", "parentpastdrugtherapy"}},
      {{"reactionmeddraversionllt", "reaction"},
       {"reactionmeddraversionpt", "reaction"},
       {"drugindicationmeddraversion", "drug"},
       {"patientepisodenamemeddraversion", "medicalhistoryepisode"},
       {"drugrecuractionmeddraversion", "drugrecurrence"},
       {"drugreactionassesmeddraversion", "drugreactionrelatedness"},
       {"patientindicationmeddraversion", "patientpastdrugtherapy"},
       {"patientdrgreactionmeddraversion", "patientpastdrugtherapy"},
       {"patientdeathreportmeddraversion", "patientdeathcause"},
       {"patientdetermautopsmeddraversion", "patientautopsy"},
       {"parentmdepisodemeddraversion", "parentmedicalhistoryepisode"},
       {"parentdrgindicationmeddraversion", "parentpastdrugtherapy"},
       {"parentdrgreactionmeddraversion", "parentpastdrugtherapy"},
       {"senderdiagnosismeddraversion", "summary"}},
  };
  return kSelectors[selector];
}

// One column's values over the case's rows; the names are this file's own, never data.
std::string VersionQuery(const VersionColumn& entry) {
  return "SELECT " + std::string(entry.column) + " FROM " + std::string(entry.table) +
         " WHERE ID = ? AND Version = ?";
}

// The versions of `columns`: those of a table the report holds (when it holds any) come from
// its rows, the others from their tables. The set drops repeated versions, as a union would.
std::set<std::string> VersionsOf(db::Database& db, const std::string& id,
                                 const std::string& version, const Columns& columns,
                                 CaseTableRows* held_rows) {
  std::set<std::string> versions;
  const auto add = [&](const db::Value& value) {
    if (value) versions.insert(*value);
  };
  for (const auto& entry : columns) {
    const auto* held = held_rows ? held_rows->Held(entry.table) : nullptr;
    if (held == nullptr) {
      for (const auto& row : db.Query(VersionQuery(entry), {id, version})) add(row[0]);
    } else {
      if (held->empty()) continue;
      const size_t at = ColumnPlace(held->front(), entry.column);
      for (const auto& row : *held) add(row[at]);
    }
  }
  return versions;
}

// Distinct versions in ascending order of their text: both engines order text by code point,
// as a set of UTF-8 strings does. An empty text adds nothing, as it would open the list.
std::string JoinVersions(const std::set<std::string>& versions) {
  std::string list;
  for (const auto& version : versions) {
    if (version.empty()) continue;
    if (!list.empty()) list += " ";
    list += EscapeAngles(version);
  }
  return list;
}

}  // namespace

// No page asks for a selector outside 1 to 6; such a call lists nothing.
std::string ListMeddraVersions(db::Database& db, const std::string& id, const std::string& version,
                               int selector) {
  if (selector < 1 || selector > 6) return {};
  return JoinVersions(VersionsOf(db, id, version, ColumnsOf(selector), nullptr));
}

std::string ListMeddraVersions(CaseTableRows& rows, int selector) {
  if (selector < 1 || selector > 6) return {};
  return JoinVersions(VersionsOf(rows.db(), rows.id(), rows.version(), ColumnsOf(selector), &rows));
}

}  // namespace corvane::report
