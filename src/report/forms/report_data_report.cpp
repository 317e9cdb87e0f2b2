// The administrative items, the safety report with its sender, receiver and primary source, and
// the names the family titles take from the case's class.

#include <cstdlib>
#include <vector>

#include "report/blocks/blocks.h"
#include "report/forms/report_data_steps.h"

namespace corvane::report::gather {
namespace {

// Fills the administrative, safety report, sender, receiver and case class items of ReportData.
// Each Gather function runs one LIMIT 1 query on the case key and reads only the first row. Most
// items go through SetIfStored, so a null column leaves the item as it was. The output mode (0, 2
// or other) picks between the raw code and a looked-up name. GatherAdministration records
// CaseNumberClass, which GatherSafetyReport reads for the expedite criteria and GatherTitleNames
// needs for its names, so it must run before both.
constexpr const char* kAdministrationQuery =
    "SELECT mhlwadmicsrcasenum.mhlwadmicsrcasenumclass, mhlwadmicsrcasenum.mhlwadmicsrcasenumb, "
    "mhlwadminitemsicsr.mhlwadmicsrmhlwcumreporttimes, "
    "mhlwadminitemsicsr.mhlwadmicsrcompleteclass, "
    "mhlwadminitemsicsr.mhlwadmicsrcommentsincomplete, mhlwadminitemsicsr.mhlwadmicsrnewdrugclass, "
    "mhlwadminitemsicsr.mhlwadmicsrcountermeasures, "
    "mhlwadminitemsicsr.mhlwadmicsrreporttimesevent, "
    "mhlwadminitemsicsr.mhlwcompoundnum "
    "FROM mhlwadminitemsicsr LEFT JOIN mhlwadmicsrcasenum "
    "ON mhlwadmicsrcasenum.ID = mhlwadminitemsicsr.ID "
    "AND mhlwadmicsrcasenum.Version = mhlwadminitemsicsr.Version "
    "WHERE mhlwadminitemsicsr.ID = ? AND mhlwadminitemsicsr.Version = ? "
    "ORDER BY mhlwadminitemsicsr.Seq_Num, mhlwadmicsrcasenum.S_Num, mhlwadmicsrcasenum.Seq_Num "
    "LIMIT 1";

// The three LEFT JOINs keep the safety report row when a case has no sender, receiver or primary
// source; their columns then read as null.
constexpr const char* kSafetyReportQuery =
    "SELECT safetyreport.safetyreportid, safetyreport.transmissiondateformat, "
    "safetyreport.transmissiondate, safetyreport.reporttype, safetyreport.receivedateformat, "
    "safetyreport.receivedate, safetyreport.receiptdateformat, safetyreport.receiptdate, "
    "safetyreport.additionaldocument, safetyreport.documentlist, "
    "safetyreport.fulfillexpeditecriteria, safetyreport.authoritynumb, safetyreport.companynumb, "
    "safetyreport.primarysourcecountry, safetyreport.occurcountry, safetyreport.serious, "
    "safetyreport.seriousnessdeath, safetyreport.seriousnesslifethreatening, "
    "safetyreport.seriousnesshospitalization, safetyreport.seriousnessdisabling, "
    "safetyreport.seriousnesscongenitalanomali, safetyreport.seriousnessother, "
    "safetyreport.nullificationreason, safetyreport.medicallyconfirm, "
    "primarysource.literaturereference, primarysource.studyname, primarysource.sponsorstudynumb, "
    "primarysource.observestudytype, sender.senderstreetaddress, sender.sendercity, "
    "sender.senderstate, sender.senderorganization, sender.sendertitle, sender.sendergivename, "
    "sender.sendermiddlename, sender.senderfamilyname, receiver.receiverorganization, "
    "receiver.receivertitle, receiver.receivergivename, receiver.receivermiddlename, "
    "receiver.receiverfamilyname "
    "FROM safetyreport "
    "LEFT JOIN receiver ON receiver.ID = safetyreport.ID AND receiver.Version = "
    "safetyreport.Version "
    "LEFT JOIN sender ON sender.ID = safetyreport.ID AND sender.Version = safetyreport.Version "
    "LEFT JOIN primarysource ON primarysource.ID = safetyreport.ID "
    "AND primarysource.Version = safetyreport.Version "
    "WHERE safetyreport.ID = ? AND safetyreport.Version = ? "
    "ORDER BY safetyreport.S_Num, safetyreport.Seq_Num, receiver.Seq_Num, sender.Seq_Num, "
    "primarysource.S_Num, primarysource.SS_Num, primarysource.Seq_Num "
    "LIMIT 1";

// The six seriousness criteria in the order the list shows them.
constexpr const char* kSeriousnessColumns[] = {
    "seriousnessdeath",     "seriousnesslifethreatening",   "seriousnesshospitalization",
    "seriousnessdisabling", "seriousnesscongenitalanomali", "seriousnessother"};

// A stored criterion counts when it reads as the number 1 ("1", "01", "1.0").
bool IsNumberOne(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtod skips leading white space and stops at the first character it cannot read. So "1", "
  // 01" and "1.0 " pass, while "1x", "2" and "" fail.
  const double number = std::strtod(begin, &end);
  // No number was read at all.
  if (end == begin) return false;
  while (*end == ' ') ++end;
  return *end == '\0' && number == 1.0;
}

std::string CaseNumberText(const ItemRules& rules, const db::Row& row) {
  // Dereferenced without a check; GatherAdministration calls this only after it has seen the class
  // stored.
  const std::string case_class = *row.Get("mhlwadmicsrcasenumclass");
  const auto& number = row.Get("mhlwadmicsrcasenumb");
  // Mode 0 shows the stored class code, mode 2 its MHLW name of class "001", and any other mode
  // its ICSR_CODE name. The number follows "：" in mode 2 and goes on a new line otherwise.
  switch (rules.output_type()) {
    case 0:
      return ItemRules::Raw(case_class) + (number ? "<BR>" + ItemRules::Raw(*number) : "");
    case 2:
      return rules.LookupMhlw("mhlwadmicsrcasenumclass", case_class, "001") +
             (number ? "：" + ItemRules::Raw(*number) : "");
    default:
      return rules.Lookup("mhlwadmicsrcasenumclass", case_class, "ICSR_CODE") +
             (number ? "<BR>" + ItemRules::Raw(*number) : "");
  }
}

std::string OccurCountryText(const ItemRules& rules, const db::Row& row) {
  std::string text;
  // With occurrence country X and source country Y the text is "X(Y)"; with only Y it is "(Y)".
  if (const auto& occur = row.Get("occurcountry")) text = rules.Country("occurcountry", *occur);
  if (const auto& source = row.Get("primarysourcecountry")) {
    text += "(" + rules.Country("primarysourcecountry", *source) + ")";
  }
  return text;
}

// The transmission date marks a missing date; the two receipt dates mark a date whose value is
// missing only when its format is there.
void SetReportDates(const ItemRules& rules, const db::Row& row, ReportData& data) {
  // If both are null, the item gets the "<transmissiondate>Error" marker. A date without a format
  // gives DateOrMarker's "transmissiondateformat Error", and a format without a date gives an
  // empty item.
  if (!row.IsNull("transmissiondate") || !row.IsNull("transmissiondateformat")) {
    data.TransmissionDate =
        rules.DateOrMarker(row, "transmissiondate", "transmissiondateformat", "L");
  } else {
    data.TransmissionDate = "<transmissiondate>Error";
  }
  data.FirstReceiveDate = rules.DateOrMarker(row, "receivedate", "receivedateformat", "L");
  // A format stored without its date is flagged here, after DateOrMarker has returned empty for
  // the missing date; if both are null the item stays empty.
  if (row.IsNull("receivedate") && !row.IsNull("receivedateformat")) {
    data.FirstReceiveDate = "<receivedate>Error";
  }
  data.LatestReceiptDate = rules.DateOrMarker(row, "receiptdate", "receiptdateformat", "L");
  if (row.IsNull("receiptdate") && !row.IsNull("receiptdateformat")) {
    data.LatestReceiptDate = "<receiptdate>Error";
  }
}

void SetSeriousness(const ItemRules& rules, const db::Row& row, ReportData& data) {
  SetIfStored(data.Serious, row, "serious", rules.CodedRule("serious"));
  std::string* items[] = {&data.SeriousnessDeath,
                          &data.SeriousnessLifeThreatening,
                          &data.SeriousnessHospitalization,
                          &data.SeriousnessDisabling,
                          &data.SeriousnessCongenitalAnomaly,
                          &data.SeriousnessOther};
  std::string list;
  // Each criterion is set as a coded item whatever its value, but only values that read as 1 join
  // the list.
  for (size_t i = 0; i < std::size(kSeriousnessColumns); ++i) {
    const char* column = kSeriousnessColumns[i];
    SetIfStored(*items[i], row, column, rules.CodedRule(column));
    const auto& value = row.Get(column);
    if (!value || !IsNumberOne(*value)) continue;
    if (rules.output_type() == 0) {
      list += "　" + ItemRules::Raw(*value);
    } else {
      const auto part = rules.LookupMhlw(column, *value, "1");
      list += list.empty() ? part : "<BR>　　　　" + part;
    }
  }
  data.SeriousnessList = list;
}

std::string ExpediteCriteriaText(const ItemRules& rules, const std::string& value,
                                 const std::string& case_class) {
  // In mode 2 a stored case class selects the MHLW name table. Without one, or in any mode other
  // than 0, the ICSR_CODE name is used.
  if (rules.output_type() == 0) return ItemRules::Raw(value);
  if (rules.output_type() == 2 && !case_class.empty()) {
    return rules.LookupMhlw("fulfillexpeditecriteria", value, case_class);
  }
  return rules.Lookup("fulfillexpeditecriteria", value, "ICSR_CODE");
}

void SetIdentifiers(const ItemRules& rules, const db::Row& row, ReportData& data) {
  SetIfStored(data.SafetyReportId, row, "safetyreportid", ItemRules::Raw);
  SetIfStored(data.AuthorityNumber, row, "authoritynumb", ItemRules::Raw);
  SetIfStored(data.CompanyNumber, row, "companynumb", ItemRules::Raw);
  // The authority number takes precedence over the company number; with neither stored, the line
  // keeps its earlier value.
  if (const auto& authority = row.Get("authoritynumb")) {
    data.OtherCaseNumberLine =
        "　規制当局の症例報告番号　〔" + ItemRules::Raw(*authority) + "〕<BR><BR>";
  } else if (const auto& company = row.Get("companynumb")) {
    data.OtherCaseNumberLine =
        "　その他の報告者の症例報告番号　〔" + ItemRules::Raw(*company) + "〕<BR><BR>";
  }
  auto& db = rules.db();
  // Duplicate sources with their numbers, and the linked report numbers, are read from their own
  // tables by case key.
  data.DuplicateIds = JoinFieldPairs(db, "reportduplicate", "duplicatesource", "duplicatenumb",
                                     rules.id(), rules.version());
  data.LinkedReports =
      JoinFieldValues(db, "linkedreport", "linkreportnumb", rules.id(), rules.version());
}

std::string LiteratureAndStudy(const ItemRules& rules, const db::Row& row) {
  std::string text;
  // A blank line separates a reference from a study. The study number and type are shown only
  // under a stored study name.
  if (const auto& reference = row.Get("literaturereference")) {
    text = "引用文献：" + ItemRules::Raw(*reference);
  }
  const auto& study = row.Get("studyname");
  if (!study) return text;
  text += (text.empty() ? "試験名：" : "<BR><BR>試験名：") + ItemRules::Raw(*study);
  if (const auto& number = row.Get("sponsorstudynumb")) {
    text += "<BR>試験番号：" + ItemRules::Raw(*number);
  }
  if (const auto& type = row.Get("observestudytype")) {
    text += "<BR>副作用／有害事象が観察された試験の種類：" + rules.Coded("observestudytype", *type);
  }
  return text;
}

// The parts of a name or address, the i-th separator after the i-th part; a missing part
// counts as empty.
std::string JoinParts(const db::Row& row, const std::vector<const char*>& columns,
                      const std::vector<const char*>& separators) {
  std::string text;
  for (size_t i = 0; i < columns.size(); ++i) {
    // Separators must hold one entry fewer than columns; separator i-1 precedes part i.
    if (i > 0) text += separators[i - 1];
    text += ItemRules::Raw(row.Text(columns[i]));
  }
  return text;
}

void SetSenderAndReceiver(const ItemRules& rules, const db::Row& row, ReportData& data) {
  SetIfStored(data.SenderOrganization, row, "senderorganization", [&](const std::string& v) {
    return rules.Lookup("senderorganization", v, "company");
  });
  // Each name or address is built only when its gate column is stored: the sender's family name,
  // the receiver's title and the sender's state.
  if (!row.IsNull("senderfamilyname")) {
    data.SenderName =
        JoinParts(row, {"sendertitle", "senderfamilyname", "sendermiddlename", "sendergivename"},
                  {" ", " ", " "});
  }
  SetIfStored(data.ReceiverOrganization, row, "receiverorganization", ItemRules::Raw);
  if (!row.IsNull("receivertitle")) {
    // Receiver parts are separated by full-width spaces, except before the given name.
    data.ReceiverName = JoinParts(
        row, {"receivertitle", "receiverfamilyname", "receivermiddlename", "receivergivename"},
        {"　", "　", " "});
  }
  // The address parts are joined with no separator: state, then city, then street.
  if (!row.IsNull("senderstate")) {
    data.SenderAddress =
        JoinParts(row, {"senderstate", "sendercity", "senderstreetaddress"}, {"", ""});
  }
}

}  // namespace

void GatherAdministration(const ItemRules& rules, ReportData& data) {
  const auto rows = rules.db().Query(kAdministrationQuery, rules.Key());
  // A case without an administrative row leaves all these items and CaseNumberClass untouched, so
  // the title names stay unset as well.
  if (rows.empty()) return;
  const auto& row = rows.front();
  if (const auto& case_class = row.Get("mhlwadmicsrcasenumclass")) {
    data.CaseNumber = CaseNumberText(rules, row);
    // The class code is kept unescaped for later steps to use as a lookup key.
    data.CaseNumberClass = *case_class;
  }
  SetIfStored(data.ReportTimes, row, "mhlwadmicsrmhlwcumreporttimes", ItemRules::Raw);
  SetIfStored(data.CompleteClass, row, "mhlwadmicsrcompleteclass",
              rules.CodedRule("mhlwadmicsrcompleteclass"));
  SetIfStored(data.IncompleteComment, row, "mhlwadmicsrcommentsincomplete", ItemRules::Text);
  SetIfStored(data.NewDrugClass, row, "mhlwadmicsrnewdrugclass",
              rules.CodedRule("mhlwadmicsrnewdrugclass"));
  SetIfStored(data.CounterMeasures, row, "mhlwadmicsrcountermeasures", ItemRules::Text);
  SetIfStored(data.ReportTimesEvent, row, "mhlwadmicsrreporttimesevent", ItemRules::Text);
  SetIfStored(data.CompoundNumber, row, "mhlwcompoundnum", ItemRules::Raw);
}

void GatherSafetyReport(const ItemRules& rules, ReportData& data) {
  const auto rows = rules.db().Query(kSafetyReportQuery, rules.Key());
  if (rows.empty()) return;
  const auto& row = rows.front();
  data.OccurCountryText = OccurCountryText(rules, row);
  SetIfStored(data.OccurCountryName, row, "occurcountry",
              [&](const std::string& v) { return rules.Country("occurcountry", v); });
  SetReportDates(rules, row, data);
  SetIfStored(data.ReportType, row, "reporttype", rules.CodedRule("reporttype"));
  SetSeriousness(rules, row, data);
  SetIfStored(data.AdditionalDocument, row, "additionaldocument",
              rules.CodedRule("additionaldocument"));
  SetIfStored(data.DocumentList, row, "documentlist", ItemRules::Raw);
  // Reads CaseNumberClass, so it depends on GatherAdministration having run first. An empty class
  // falls back to the ICSR_CODE name in mode 2.
  SetIfStored(data.ExpediteCriteria, row, "fulfillexpeditecriteria", [&](const std::string& v) {
    return ExpediteCriteriaText(rules, v, data.CaseNumberClass);
  });
  SetIdentifiers(rules, row, data);
  // The blank cell filler is the default, replaced only when a reason is stored.
  data.NullificationReason = "&nbsp;";
  SetIfStored(data.NullificationReason, row, "nullificationreason", ItemRules::Text);
  SetIfStored(data.MedicallyConfirm, row, "medicallyconfirm", rules.CodedRule("medicallyconfirm"));
  data.LiteratureAndStudy = LiteratureAndStudy(rules, row);
  SetSenderAndReceiver(rules, row, data);
}

void GatherTitleNames(const ItemRules& rules, ReportData& data) {
  // With no class stored, both names keep their earlier values.
  if (data.CaseNumberClass.empty()) return;
  // Classes "002" and "003" of the same element give the kind name and the origin name.
  data.CaseKindName = rules.LookupMhlw("mhlwadmicsrcasenumclass", data.CaseNumberClass, "002");
  data.CaseOriginName = rules.LookupMhlw("mhlwadmicsrcasenumclass", data.CaseNumberClass, "003");
}

}  // namespace corvane::report::gather
