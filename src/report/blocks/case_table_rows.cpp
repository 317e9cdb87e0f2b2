#include "report/blocks/case_table_rows.h"

namespace corvane::report {
namespace {

constexpr char kReactionQuery[] =
    "SELECT primarysourcereaction, reactionmeddrallt, reactionmeddrapt, termhighlighted, "
    "reactionstartdateformat, reactionstartdate, reactionenddateformat, reactionenddate, "
    "reactionduration, reactiondurationunit, reactionfirsttime, reactionfirsttimeunit, "
    "reactionlasttime, reactionlasttimeunit, reactionoutcome, reactionmeddraversionllt, "
    "reactionmeddraversionpt FROM reaction WHERE ID = ? AND Version = ? ORDER BY S_Num, Seq_Num";

constexpr char kDrugQuery[] =
    "SELECT medicinalproduct, drugbatchnumb, drugcharacterization, drugadministrationroute, "
    "drugparadministration, drugdosageform, drugstructuredosagenumb, drugstructuredosageunit, "
    "drugdosagetext, drugseparatedosagenumb, drugintervaldosageunitnumb, "
    "drugintervaldosagedefinition, drugstartdateformat, drugstartdate, drugenddateformat, "
    "drugenddate, drugtreatmentduration, drugtreatmentdurationunit, drugindication, "
    "drugauthorizationnumb, drugauthorizationcountry, reactiongestationperiod, "
    "reactiongestationperiodunit, obtaindrugcountry, actiondrug, drugstartperiod, "
    "drugstartperiodunit, druglastperiod, druglastperiodunit, drugrecurreadministration, "
    "drugadditional, drugindicationmeddraversion, S_Num "
    "FROM drug WHERE ID = ? AND Version = ? ORDER BY S_Num, Seq_Num";

}  // namespace

CaseTableRows::CaseTableRows(db::Database& db, std::string id, std::string version)
    : db_(db),
      id_(std::move(id)),
      version_(std::move(version)),
      active_substances_(db, "activesubstance", "activesubstancename", id_, version_),
      codes_(db) {}

const std::vector<db::Row>& CaseTableRows::Read(std::optional<std::vector<db::Row>>& rows,
                                                const char* sql) {
  if (!rows) rows = db_.Query(sql, {id_, version_});
  return *rows;
}

const std::vector<db::Row>& CaseTableRows::Reactions() { return Read(reactions_, kReactionQuery); }

const std::vector<db::Row>& CaseTableRows::Drugs() { return Read(drugs_, kDrugQuery); }

const std::vector<db::Row>* CaseTableRows::Held(std::string_view table) {
  if (table == "reaction") return &Reactions();
  if (table == "drug") return &Drugs();
  return nullptr;
}

}  // namespace corvane::report
