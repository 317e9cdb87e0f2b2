#include "report/forms/report_data.h"

#include "report/forms/report_data_steps.h"

namespace corvane::report {

ReportData GatherReportData(db::Database& db, const std::string& id, const std::string& version,
                            int output_type, ItemScope scope) {
  CaseTableRows rows(db, id, version);
  const gather::ItemRules rules(rows, output_type, scope);
  const bool sections = scope == ItemScope::kAll;
  ReportData data;
  // The order matters: later steps read items of earlier ones (the case class, the new-drug
  // class, the first drug's name, the history text).
  gather::GatherAdministration(rules, data);
  gather::GatherSafetyReport(rules, data);
  gather::GatherPatient(rules, data);
  if (sections) {
    gather::GatherPatientSections(rules, data);
    gather::GatherParent(rules, data);
  }
  gather::GatherFirstDrug(rules, data);
  gather::GatherStudy(rules, data);
  if (sections) {
    gather::GatherEvaluation(rules, data);
    gather::GatherReactions(rules, data);
  }
  gather::GatherSummary(rules, data);
  if (sections) gather::GatherMeddraVersions(rules, data);
  gather::GatherTitleNames(rules, data);
  return data;
}

}  // namespace corvane::report
