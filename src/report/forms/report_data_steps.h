#pragma once

// The gathering steps behind GatherReportData and the item rules they share. Internal to the
// report forms library.

#include <string>

#include "db/database.h"
#include "report/blocks/case_table_rows.h"
#include "report/forms/report_data.h"

namespace corvane::report::gather {

// What every step needs: the job's database, the case key and the output mode, with the rules
// that turn one stored value into an item, and the case rows the steps share. Every rule
// escapes the stored value it writes.
class ItemRules {
 public:
  ItemRules(CaseTableRows& rows, int output_type, ItemScope scope)
      : rows_(rows), output_type_(output_type), scope_(scope) {}

  db::Database& db() const { return rows_.db(); }
  const std::string& id() const { return rows_.id(); }
  const std::string& version() const { return rows_.version(); }
  int output_type() const { return output_type_; }
  CaseTableRows& rows() const { return rows_; }
  // Whether the case sections are gathered, which read the shared tables whole anyway.
  bool WholeTables() const { return scope_ == ItemScope::kAll; }
  // The case key as bound parameters: (ID, Version).
  db::Params Key() const { return {id(), version()}; }

  // The stored value as it stands.
  static std::string Raw(const std::string& value);
  // Line breaks become "<BR>".
  static std::string Text(const std::string& value);
  // The stored code in mode 0, else its name from TC_ICSR_CODE.
  std::string Coded(const std::string& column, const std::string& value) const;
  // Coded, as a rule for SetIfStored.
  auto CodedRule(const char* column) const {
    return [this, column](const std::string& value) { return Coded(column, value); };
  }
  // The stored code in mode 0, else its country name.
  std::string Country(const std::string& column, const std::string& value) const;
  // Name of a code in kind `kind`, in every mode.
  std::string Lookup(const std::string& column, const std::string& value,
                     const std::string& kind) const;
  std::string LookupMhlw(const std::string& element, const std::string& value,
                         const std::string& class_name) const;
  // A date, age or period with its format or unit code; style "L" long, "S" short.
  std::string FormatDate(const std::string& date_column, const std::string& format_column,
                         const std::string& value, const std::string& code,
                         const std::string& style) const;
  // FormatDate when the value is stored: the marker "<format column> Error" when its format is
  // missing. Empty when the value is not stored.
  std::string DateOrMarker(const db::Row& row, const std::string& date_column,
                           const std::string& format_column, const std::string& style) const;

 private:
  CaseTableRows& rows_;
  int output_type_;
  ItemScope scope_;
};

// Sets `item` from `column` by `rule` when the column holds a value; a missing value leaves the
// item as it was.
template <typename Rule>
void SetIfStored(std::string& item, const db::Row& row, const char* column, Rule rule) {
  if (const auto& value = row.Get(column)) item = rule(*value);
}

// Query 1: MHLW administrative items and the case number.
void GatherAdministration(const ItemRules& rules, ReportData& data);
// Query 2: safety report, sender, receiver and primary source.
void GatherSafetyReport(const ItemRules& rules, ReportData& data);
// Query 3: the patient's items.
void GatherPatient(const ItemRules& rules, ReportData& data);
// The patient's lists and history tables (after GatherPatient, whose history text they use).
void GatherPatientSections(const ItemRules& rules, ReportData& data);
// Query 4, the parent's history tables and the drug table.
void GatherParent(const ItemRules& rules, ReportData& data);
// Query 5: the first drug.
void GatherFirstDrug(const ItemRules& rules, ReportData& data);
// Query 6: the study outline rows.
void GatherStudy(const ItemRules& rules, ReportData& data);
// The evaluation rows and the reaction table.
void GatherEvaluation(const ItemRules& rules, ReportData& data);
// Query 7: the reaction lists in outcome order; then the test result table.
void GatherReactions(const ItemRules& rules, ReportData& data);
// Query 8: the summary texts.
void GatherSummary(const ItemRules& rules, ReportData& data);
// The MedDRA versions of the five case sheets.
void GatherMeddraVersions(const ItemRules& rules, ReportData& data);
// The names of the case's class used by the family titles.
void GatherTitleNames(const ItemRules& rules, ReportData& data);

}  // namespace corvane::report::gather
