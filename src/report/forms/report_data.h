#pragma once

// The display-ready texts of one case for the report pages. Gathered once per report run,
// whatever form family is written; the page writers only read it. Every item is page-ready
// text: stored values have "<" and ">" escaped, codes are rendered for the output mode, dates
// are formatted, free texts carry "<BR>" for their line breaks. An item without a source value
// stays empty.

#include <string>

#include "db/database.h"

namespace corvane::report {

struct ReportData {
  // MHLW administrative items.
  std::string CaseNumber;
  // The stored class, unescaped: a key for the title and expedite-criteria lookups, never
  // written into a page as it is.
  std::string CaseNumberClass;
  std::string ReportTimes;
  std::string CompleteClass;
  std::string IncompleteComment;
  std::string NewDrugClass;
  std::string CounterMeasures;
  std::string ReportTimesEvent;
  std::string CompoundNumber;

  // Names of the case's class for the family titles; empty when CaseNumberClass is empty.
  std::string CaseKindName;    // class "002"
  std::string CaseOriginName;  // class "003"

  // Safety report, sender, receiver and primary source.
  std::string OccurCountryText;
  std::string OccurCountryName;
  std::string TransmissionDate;
  std::string ReportType;
  std::string Serious;
  std::string SeriousnessDeath;
  std::string SeriousnessLifeThreatening;
  std::string SeriousnessHospitalization;
  std::string SeriousnessDisabling;
  std::string SeriousnessCongenitalAnomaly;
  std::string SeriousnessOther;
  std::string SeriousnessList;
  std::string FirstReceiveDate;
  std::string LatestReceiptDate;
  std::string AdditionalDocument;
  std::string DocumentList;
  std::string ExpediteCriteria;
  std::string SafetyReportId;
  std::string AuthorityNumber;
  std::string CompanyNumber;
  std::string OtherCaseNumberLine;
  std::string DuplicateIds;
  std::string LinkedReports;
  std::string NullificationReason;
  std::string MedicallyConfirm;
  std::string LiteratureAndStudy;
  std::string SenderOrganization;
  std::string SenderName;
  std::string ReceiverOrganization;
  std::string ReceiverName;
  std::string SenderAddress;

  // Patient and patient death.
  std::string PatientDeathDate;
  std::string DeathCauses;
  std::string PatientInitial;
  std::string PatientAge;
  std::string GestationPeriod;
  std::string PatientWeight;
  std::string PatientHeight;
  std::string PatientSex;
  std::string PastDrugReactions;
  std::string MedicalEpisodes;
  std::string AutopsyDone;
  std::string AutopsyCauses;
  std::string TestResultsText;
  std::string MedicalHistoryText;
  std::string MedicalHistoryRows;
  std::string PastDrugRows;

  // Parent, and the drug table.
  std::string ParentIdentification;
  std::string ParentAge;
  std::string ParentLastMenstrualDate;
  std::string ParentWeight;
  std::string ParentHeight;
  std::string ParentSex;
  std::string ParentRelevantText;
  std::string ParentMedicalHistoryRows;
  std::string ParentPastDrugRows;
  std::string DrugTable;

  // The first drug.
  std::string MedicinalProduct;
  std::string BatchNumber;
  std::string ActiveSubstance;
  std::string DrugIndication;
  std::string ApprovalNumber;
  std::string ReactionGestationPeriod;

  // Study outline, evaluation, reactions, tests and summary.
  std::string StudyRows;
  std::string DrugEvaluationRows;
  std::string RelatednessRows;
  std::string ReactionTable;
  std::string ReactionPtLltList;
  std::string ReactionNameList;
  std::string PrimarySourceReactions;
  std::string ReactionOutcomes;
  std::string TestResultTable;
  std::string Narrative;
  std::string ReporterComment;
  std::string SenderComment;
  std::string SenderDiagnosis;

  // MedDRA versions of case sheets 2-1 to 2-5.
  std::string MeddraVersions1;
  std::string MeddraVersions2;
  std::string MeddraVersions3;
  std::string MeddraVersions4;
  std::string MeddraVersions5;
};

// Which items the pages of a family read. The case families ("1", "4") read them all; the
// research and foreign-measure families read none of the section tables, reaction lists,
// history lists, parent items or MedDRA versions, which are most of the work for a large case,
// so those stay empty for them.
enum class ItemScope { kAll, kWithoutCaseSections };

// Reads the case (id, version) from the job's database and fills the items of `scope` for output
// mode `output_type` (0 stored codes, 1 names with " Error" for unknown codes, 2 print).
// Database failures throw; data anomalies become marker texts in the items.
ReportData GatherReportData(db::Database& db, const std::string& id, const std::string& version,
                            int output_type, ItemScope scope = ItemScope::kAll);

}  // namespace corvane::report
