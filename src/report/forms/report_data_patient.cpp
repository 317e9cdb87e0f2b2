// The patient with death and history items, and the parent (parent-child cases).

#include "report/blocks/blocks.h"
#include "report/forms/report_data_steps.h"

namespace corvane::report::gather {
namespace {

// Fills the patient and parent items of ReportData for one case key. GatherPatient reads the first
// patient row and turns each stored column into an item through the ItemRules escaping and lookup
// rules. The LEFT JOIN keeps a patient who has no death row, and the death columns then read as
// null. GatherPatientSections adds the lists and history tables and uses the history text that
// GatherPatient stored, so it must run after it. GatherParent walks every parent row in order,
// then builds the parent history tables and the drug table.
constexpr const char* kPatientQuery =
    "SELECT patientdeath.patientdeathdateformat, patientdeath.patientdeathdate, "
    "patientdeath.patientautopsyyesno, patient.patientheight, patient.patientweight, "
    "patient.patientinitial, patient.patientsex, patient.patientonsetage, "
    "patient.patientonsetageunit, patient.patientagegroup, patient.gestationperiod, "
    "patient.gestationperiodunit, patient.resultstestsprocedures, "
    "patient.patientmedicalhistorytext "
    "FROM patient LEFT JOIN patientdeath "
    "ON patientdeath.ID = patient.ID AND patientdeath.Version = patient.Version "
    "WHERE patient.ID = ? AND patient.Version = ? "
    "ORDER BY patient.Seq_Num, patientdeath.Seq_Num LIMIT 1";

// Parent rows in order; a later row's value replaces an earlier one.
constexpr const char* kParentQuery =
    "SELECT parentidentification, parentage, parentageunit, parentlastmenstrualdate, "
    "parentlastmenstrualdateformat, parentweight, parentheight, parentsex, "
    "parentmedicalrelevanttext FROM parent WHERE ID = ? AND Version = ? ORDER BY S_Num, Seq_Num";

// Escapes the value and then appends the unit, so a weight of "60" becomes "60kg"; the unit itself
// is never escaped.
std::string WithUnit(const std::string& unit, const std::string& value) {
  return ItemRules::Raw(value) + unit;
}

// The age (or age group) with the gestation period at onset in parentheses.
void SetPatientAge(const ItemRules& rules, const db::Row& row, ReportData& data) {
  // A stored onset age wins over the age group. When neither is stored, PatientAge keeps what it
  // held, and a gestation period is still appended to it.
  if (row.IsNull("patientonsetage")) {
    SetIfStored(data.PatientAge, row, "patientagegroup",
                [&](const std::string& v) { return rules.Coded("patientagegroup", v); });
  } else {
    data.PatientAge = rules.DateOrMarker(row, "patientonsetage", "patientonsetageunit", "S");
  }
  if (row.IsNull("gestationperiod")) return;
  data.GestationPeriod = rules.DateOrMarker(row, "gestationperiod", "gestationperiodunit", "S");
  // With an age A and a period G the item reads "A(G)", while GestationPeriod keeps the period
  // alone.
  data.PatientAge += "(" + data.GestationPeriod + ")";
}

// Death causes and autopsy causes are read from the database by case key, while past drug
// reactions and episodes come from the shared case rows.
void SetPatientLists(const ItemRules& rules, ReportData& data) {
  auto& db = rules.db();
  const auto& id = rules.id();
  const auto& version = rules.version();
  data.DeathCauses = JoinFieldValues(db, "patientdeathcause", "patientdeathreport", id, version);
  data.PastDrugReactions =
      JoinFieldValues(rules.rows(), "patientpastdrugtherapy", "patientdrugreaction");
  data.MedicalEpisodes =
      JoinFieldValues(rules.rows(), "medicalhistoryepisode", "patientepisodename");
  data.AutopsyCauses =
      JoinFieldValues(db, "patientautopsy", "patientdetermineautopsy", id, version);
}

void SetPatientItems(const ItemRules& rules, const db::Row& row, ReportData& data) {
  // Assigned even when nothing is stored. It becomes an empty string when there is no death date,
  // or the "patientdeathdateformat Error" marker when the date has no format.
  data.PatientDeathDate =
      rules.DateOrMarker(row, "patientdeathdate", "patientdeathdateformat", "L");
  SetIfStored(data.PatientInitial, row, "patientinitial", ItemRules::Raw);
  SetPatientAge(rules, row, data);
  SetIfStored(data.PatientWeight, row, "patientweight",
              [](const std::string& v) { return WithUnit("kg", v); });
  SetIfStored(data.PatientHeight, row, "patientheight",
              [](const std::string& v) { return WithUnit("cm", v); });
  SetIfStored(data.PatientSex, row, "patientsex", rules.CodedRule("patientsex"));
  SetIfStored(data.AutopsyDone, row, "patientautopsyyesno", rules.CodedRule("patientautopsyyesno"));
  SetIfStored(data.TestResultsText, row, "resultstestsprocedures", ItemRules::Text);
  SetIfStored(data.MedicalHistoryText, row, "patientmedicalhistorytext", ItemRules::Text);
}

// Called once per parent row, so each item ends with the value of the last row that stores it; a
// null column leaves an earlier row's value in place.
void SetParentItems(const ItemRules& rules, const db::Row& row, ReportData& data) {
  SetIfStored(data.ParentIdentification, row, "parentidentification", ItemRules::Raw);
  // This null check matters because DateOrMarker returns empty for a null value, which would erase
  // an age set by an earlier row.
  if (!row.IsNull("parentage")) {
    data.ParentAge = rules.DateOrMarker(row, "parentage", "parentageunit", "L");
  }
  if (!row.IsNull("parentlastmenstrualdate")) {
    data.ParentLastMenstrualDate =
        rules.DateOrMarker(row, "parentlastmenstrualdate", "parentlastmenstrualdateformat", "L");
  }
  SetIfStored(data.ParentWeight, row, "parentweight",
              [](const std::string& v) { return WithUnit("kg", v); });
  SetIfStored(data.ParentHeight, row, "parentheight",
              [](const std::string& v) { return WithUnit("cm", v); });
  SetIfStored(data.ParentSex, row, "parentsex",
              [&](const std::string& v) { return rules.Coded("parentsex", v); });
  SetIfStored(data.ParentRelevantText, row, "parentmedicalrelevanttext", ItemRules::Text);
}

}  // namespace

void GatherPatient(const ItemRules& rules, ReportData& data) {
  const auto rows = rules.db().Query(kPatientQuery, rules.Key());
  // With no patient row, every patient item stays as it was.
  if (!rows.empty()) SetPatientItems(rules, rows.front(), data);
}

// The lists were gathered with the patient's row, so a case without one has none.
void GatherPatientSections(const ItemRules& rules, ReportData& data) {
  auto& db = rules.db();
  // The query runs again only to test whether the case has a patient row.
  if (!db.Query(kPatientQuery, rules.Key()).empty()) SetPatientLists(rules, data);
  // These tables are built whether or not a patient row exists.
  data.MedicalHistoryRows = BuildMedicalHistoryRows(rules.rows(), data.MedicalHistoryText);
  data.PastDrugRows = BuildPastDrugRows(rules.rows());
}

void GatherParent(const ItemRules& rules, ReportData& data) {
  for (const auto& row : rules.db().Query(kParentQuery, rules.Key())) {
    SetParentItems(rules, row, data);
  }
  auto& db = rules.db();
  const auto& id = rules.id();
  const auto& version = rules.version();
  data.ParentMedicalHistoryRows = BuildParentMedicalHistoryRows(db, id, version);
  data.ParentPastDrugRows = BuildParentPastDrugRows(db, id, version);
  data.DrugTable = BuildDrugTable(rules.rows(), rules.output_type());
}

}  // namespace corvane::report::gather
