// The reaction lists, the test result table, the summary texts and the MedDRA versions.

#include <algorithm>
#include <string_view>
#include <vector>

#include "report/blocks/blocks.h"
#include "report/forms/report_data_steps.h"

namespace corvane::report::gather {
namespace {

// Reactions by outcome: died (5), unknown (6), not recovered (3), recovered with sequelae (4),
// recovering (2), recovered (1). A reaction without an outcome, or with another code, comes
// first; equal outcomes keep their order in the case.
int OutcomeRank(const db::Value& outcome) {
  if (!outcome || outcome->size() != 1) return 0;
  switch ((*outcome)[0]) {
    case '5':
      return 1;
    case '6':
      return 2;
    case '3':
      return 3;
    case '4':
      return 4;
    case '2':
      return 5;
    case '1':
      return 6;
    default:
      return 0;
  }
}

std::vector<const db::Row*> ByOutcome(const std::vector<db::Row>& reactions) {
  std::vector<std::pair<int, const db::Row*>> ranked;
  ranked.reserve(reactions.size());
  for (const auto& row : reactions)
    ranked.emplace_back(OutcomeRank(ReactionColumn("reactionoutcome").Of(row)), &row);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const db::Row*> ordered;
  ordered.reserve(ranked.size());
  for (const auto& [rank, row] : ranked) ordered.push_back(row);
  return ordered;
}

constexpr const char* kSummaryQuery =
    "SELECT narrativeincludeclinical, reportercomment, senderdiagnosis, sendercomment "
    "FROM summary WHERE ID = ? AND Version = ? ORDER BY Seq_Num LIMIT 1";

// Appends `piece` to `list`, after `separator` when the list already holds something.
void Append(std::string& list, std::string_view separator, const std::string& piece) {
  if (!list.empty()) list += separator;
  list += piece;
}

void AddReaction(const ItemRules& rules, const db::Row& row, ReportData& data) {
  // Each list decides its own separator: testing only the PT list would overwrite names
  // already listed from reported terms, or open the name list with a bare "、".
  if (const auto& pt = ReactionColumn("reactionmeddrapt").Of(row)) {
    const auto term = ItemRules::Raw(*pt);
    Append(data.ReactionPtLltList, "、", term);
    Append(data.ReactionNameList, "、", term);
  }
  if (const auto& reported = ReactionColumn("primarysourcereaction").Of(row)) {
    const auto term = ItemRules::Raw(*reported);
    Append(data.PrimarySourceReactions, "、", term);
    if (data.ReactionNameList.empty()) {
      data.ReactionNameList = term;
    } else {
      data.ReactionNameList.append("（").append(term).append("）");
    }
  }
  if (const auto& llt = ReactionColumn("reactionmeddrallt").Of(row)) {
    data.ReactionPtLltList.append("(").append(ItemRules::Raw(*llt)).append(")");
  }
  if (const auto& outcome = ReactionColumn("reactionoutcome").Of(row)) {
    Append(data.ReactionOutcomes, "、", rules.Coded("reactionoutcome", *outcome));
  }
}

// A summary text, or a blank cell filler when the summary row lacks it.
std::string TextOrSpace(const db::Row& row, const char* column) {
  const auto& value = row.Get(column);
  return value ? ItemRules::Text(*value) : "&nbsp;";
}

}  // namespace

void GatherReactions(const ItemRules& rules, ReportData& data) {
  for (const auto* row : ByOutcome(rules.rows().Reactions())) AddReaction(rules, *row, data);
  data.TestResultTable =
      BuildTestResultTable(rules.db(), rules.id(), rules.version(), rules.output_type());
}

void GatherSummary(const ItemRules& rules, ReportData& data) {
  const auto rows = rules.db().Query(kSummaryQuery, rules.Key());
  if (rows.empty()) return;
  const auto& row = rows.front();
  data.Narrative = TextOrSpace(row, "narrativeincludeclinical");
  data.ReporterComment = TextOrSpace(row, "reportercomment");
  data.SenderComment = TextOrSpace(row, "sendercomment");
  const auto& diagnosis = row.Get("senderdiagnosis");
  data.SenderDiagnosis = diagnosis ? ItemRules::Raw(*diagnosis) : "&nbsp;";
}

void GatherMeddraVersions(const ItemRules& rules, ReportData& data) {
  auto versions = [&](int selector) {
    return EscapeAngles(ListMeddraVersions(rules.rows(), selector));
  };
  std::string* items[] = {&data.MeddraVersions1, &data.MeddraVersions2, &data.MeddraVersions3,
                          &data.MeddraVersions4, &data.MeddraVersions5};
  // Print output shows one list of every version on all five sheets.
  if (rules.output_type() == 2) {
    const auto all = versions(6);
    for (auto* item : items) *item = all;
    return;
  }
  for (int selector = 1; selector <= 5; ++selector) *items[selector - 1] = versions(selector);
}

}  // namespace corvane::report::gather
