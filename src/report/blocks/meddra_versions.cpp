#include <string_view>
#include <vector>

#include "report/blocks/blocks.h"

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

// One union over the case's rows of every column: the union drops repeated versions and the
// order asks for ascending version text.
std::string VersionQuery(const Columns& columns) {
  std::string sql;
  for (const auto& [column, table] : columns) {
    sql += sql.empty() ? "SELECT " : " UNION SELECT ";
    sql += std::string(column) + " AS MedDRAVer FROM " + std::string(table) +
           " WHERE ID = ? AND Version = ?";
  }
  return sql + " ORDER BY MedDRAVer";
}

}  // namespace

std::string ListMeddraVersions(db::Database& db, const std::string& id, const std::string& version,
                               int selector) {
  // No page asks for another selector; such a call lists nothing.
  if (selector < 1 || selector > 6) return {};
  const Columns& columns = ColumnsOf(selector);
  db::Params params;
  for (size_t i = 0; i < columns.size(); ++i) {
    params.emplace_back(id);
    params.emplace_back(version);
  }
  std::string list;
  for (const auto& row : db.Query(VersionQuery(columns), params)) {
    if (!row[0]) continue;
    if (!list.empty()) list += " ";
    list += EscapeAngles(*row[0]);
  }
  return list;
}

}  // namespace corvane::report
