#pragma once

// The rows of the case tables that several blocks of one report read. A large case holds
// thousands of reactions and drugs, and each block reading them again for itself was most of
// a report's work: here each table is read once, when first asked for, with every column those
// blocks show, in the order they list the rows (occurrence number, then stored order), and the
// blocks share the rows.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "report/blocks/blocks.h"
#include "report/blocks/code_texts.h"

namespace corvane::report {

// The columns read of the reactions and the drugs, in the order of their rows' values.
inline constexpr std::string_view kReactionColumns[] = {
    "primarysourcereaction",    "reactionmeddrallt",       "reactionmeddrapt",
    "termhighlighted",          "reactionstartdateformat", "reactionstartdate",
    "reactionenddateformat",    "reactionenddate",         "reactionduration",
    "reactiondurationunit",     "reactionfirsttime",       "reactionfirsttimeunit",
    "reactionlasttime",         "reactionlasttimeunit",    "reactionoutcome",
    "reactionmeddraversionllt", "reactionmeddraversionpt"};
inline constexpr std::string_view kDrugColumns[] = {"medicinalproduct",
                                                    "drugbatchnumb",
                                                    "drugcharacterization",
                                                    "drugadministrationroute",
                                                    "drugparadministration",
                                                    "drugdosageform",
                                                    "drugstructuredosagenumb",
                                                    "drugstructuredosageunit",
                                                    "drugdosagetext",
                                                    "drugseparatedosagenumb",
                                                    "drugintervaldosageunitnumb",
                                                    "drugintervaldosagedefinition",
                                                    "drugstartdateformat",
                                                    "drugstartdate",
                                                    "drugenddateformat",
                                                    "drugenddate",
                                                    "drugtreatmentduration",
                                                    "drugtreatmentdurationunit",
                                                    "drugindication",
                                                    "drugauthorizationnumb",
                                                    "drugauthorizationcountry",
                                                    "reactiongestationperiod",
                                                    "reactiongestationperiodunit",
                                                    "obtaindrugcountry",
                                                    "actiondrug",
                                                    "drugstartperiod",
                                                    "drugstartperiodunit",
                                                    "druglastperiod",
                                                    "druglastperiodunit",
                                                    "drugrecurreadministration",
                                                    "drugadditional",
                                                    "drugindicationmeddraversion",
                                                    "S_Num"};

// The columns read of the patient's medical history and past drugs: what their tables on the
// history sheet show, the names their lists join and the MedDRA versions, and the stored order.
inline constexpr std::string_view kMedicalHistoryColumns[] = {
    "patientepisodename",     "patientmedicalstartdateformat",   "patientmedicalstartdate",
    "patientmedicalcontinue", "patientmedicalenddateformat",     "patientmedicalenddate",
    "patientmedicalcomment",  "patientepisodenamemeddraversion", "Seq_Num"};
inline constexpr std::string_view kPastDrugColumns[] = {"patientdrugname",
                                                        "patientdrugstartdateformat",
                                                        "patientdrugstartdate",
                                                        "patientdrugenddateformat",
                                                        "patientdrugenddate",
                                                        "patientdrugindication",
                                                        "patientdrugreaction",
                                                        "patientindicationmeddraversion",
                                                        "patientdrgreactionmeddraversion",
                                                        "Seq_Num"};

// A column of the rows held here, by name. Its place among the values is found when the program
// is compiled, so the builders read each of a row's values without looking its name up; a name
// the rows do not hold does not compile.
template <const auto& kColumns>
class HeldColumn {
 public:
  consteval HeldColumn(const char* name) : name_(name), at_(Place(name)) {}

  const char* name() const { return name_; }
  const db::Value& Of(const db::Row& row) const { return row[at_]; }

 private:
  static consteval std::size_t Place(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
      if (kColumns[i] == name) return i;
    }
    throw "the held rows have no such column";
  }

  const char* name_;
  std::size_t at_;
};

// The place of `column` among the values of `row`, and of every row that shares its names;
// a column the row lacks throws DataError naming it.
std::size_t ColumnPlace(const db::Row& row, std::string_view column);

using ReactionColumn = HeldColumn<kReactionColumns>;
using DrugColumn = HeldColumn<kDrugColumns>;

class CaseTableRows {
 public:
  CaseTableRows(db::Database& db, std::string id, std::string version);
  CaseTableRows(const CaseTableRows&) = delete;
  CaseTableRows& operator=(const CaseTableRows&) = delete;

  db::Database& db() const { return db_; }
  const std::string& id() const { return id_; }
  const std::string& version() const { return version_; }

  // The case's reactions, with the columns kReactionColumns: what the reaction table, the
  // reaction lists and the MedDRA versions read.
  const std::vector<db::Row>& Reactions();
  // The case's drugs, with the columns kDrugColumns: what the drug table, the first drug, the
  // evaluation rows and the MedDRA versions read.
  const std::vector<db::Row>& Drugs();
  // The patient's medical history episodes and past drugs, with the columns
  // kMedicalHistoryColumns and kPastDrugColumns.
  const std::vector<db::Row>& MedicalHistory();
  const std::vector<db::Row>& PastDrugs();
  // The names of every drug's active substances.
  OccurrenceColumn& ActiveSubstances() { return active_substances_; }
  // The code texts and date forms of the report.
  CodeTexts& codes() { return codes_; }

  // The rows of `table` when it is one of the tables held here (read now if need be), else
  // nullptr.
  const std::vector<db::Row>* Held(std::string_view table);

 private:
  const std::vector<db::Row>& Read(std::optional<std::vector<db::Row>>& rows,
                                   const std::string& sql);

  db::Database& db_;
  std::string id_;
  std::string version_;
  std::optional<std::vector<db::Row>> reactions_;
  std::optional<std::vector<db::Row>> drugs_;
  std::optional<std::vector<db::Row>> medical_history_;
  std::optional<std::vector<db::Row>> past_drugs_;
  OccurrenceColumn active_substances_;
  CodeTexts codes_;
};

}  // namespace corvane::report
