/*
 * Converts values between R2 and R3 forms. It holds the ICH code list and the R2/UCUM unit table,
 * and searches both linearly. It also has mappers for date precision, yes/no, outcome, action
 * taken and the SGML entity form of stored text. Each converter is a pure function of its
 * arguments, and the only shared state is the constant tables. A value a mapper does not know
 * either passes through unchanged or comes back empty, depending on the function.
 */
#include "r3/codes.h"

#include <array>
#include <stdexcept>

namespace corvane::r3 {

namespace {

// Numbers repeat across systems (for example "1" appears in each list), so an entry is found by
// its word alone, and the number only means something together with its system.
constexpr std::array kCodes{
    IchCode{"additionalDocumentsAvailable", "1", oid::kObservation},
    IchCode{"additionalInformation", "2", oid::kObservation},
    IchCode{"age", "3", oid::kObservation},
    IchCode{"ageGroup", "4", oid::kObservation},
    IchCode{"autopsy", "5", oid::kObservation},
    IchCode{"blinded", "6", oid::kObservation},
    IchCode{"bodyweight", "7", oid::kObservation},
    IchCode{"causeOfDeath", "8", oid::kObservation},
    IchCode{"codedDrugInformation", "9", oid::kObservation},
    IchCode{"comment", "10", oid::kObservation},
    IchCode{"concommitantTherapy", "11", oid::kObservation},
    IchCode{"congenitalAnomalyBirthDefect", "12", oid::kObservation},
    IchCode{"continuing", "13", oid::kObservation},
    IchCode{"cumulativeDoseToReaction", "14", oid::kObservation},
    IchCode{"diagnosis", "15", oid::kObservation},
    IchCode{"gestationPeriod", "16", oid::kObservation},
    IchCode{"height", "17", oid::kObservation},
    IchCode{"historyAndConcurrentConditionText", "18", oid::kObservation},
    IchCode{"indication", "19", oid::kObservation},
    IchCode{"interventionCharacterization", "20", oid::kObservation},
    IchCode{"isLifeThreatening", "21", oid::kObservation},
    IchCode{"lastMenstrualPeriodDate", "22", oid::kObservation},
    IchCode{"localCriteriaForExpedited", "23", oid::kObservation},
    IchCode{"medicalConfirmationByHealthProfessional", "24", oid::kObservation},
    IchCode{"moreInformationAvailable", "25", oid::kObservation},
    IchCode{"otherMedicallyImportantCondition", "26", oid::kObservation},
    IchCode{"outcome", "27", oid::kObservation},
    IchCode{"parentRouteOfAdministration", "28", oid::kObservation},
    IchCode{"reaction", "29", oid::kObservation},
    IchCode{"reactionForTranslation", "30", oid::kObservation},
    IchCode{"recurranceOfReaction", "31", oid::kObservation},
    IchCode{"reportedCauseOfDeath", "32", oid::kObservation},
    IchCode{"requiresInpatientHospitalization", "33", oid::kObservation},
    IchCode{"resultsInDeath", "34", oid::kObservation},
    IchCode{"resultsInPersistentOrSignificantDisability", "35", oid::kObservation},
    IchCode{"termHighlightedByReporter", "37", oid::kObservation},
    IchCode{"familyHistory", "38", oid::kObservation},
    IchCode{"causality", "39", oid::kObservation},
    IchCode{"relevantMedicalHistoryAndConcurrentConditions", "1", oid::kOrganizer},
    IchCode{"drugHistory", "2", oid::kOrganizer},
    IchCode{"testsAndProceduresRelevantToTheInvestigation", "3", oid::kOrganizer},
    IchCode{"drugInformation", "4", oid::kOrganizer},
    IchCode{"ichReportType", "1", oid::kCharacteristic},
    IchCode{"otherCaseIds", "2", oid::kCharacteristic},
    IchCode{"nullificationAmendmentCode", "3", oid::kCharacteristic},
    IchCode{"nullificationAmendmentReason", "4", oid::kCharacteristic},
    IchCode{"initialReport", "1", oid::kRelation},
    IchCode{"sourceReport", "2", oid::kRelation},
    IchCode{"sender", "1", oid::kRole},
    IchCode{"sourceReporter", "3", oid::kRole},
    IchCode{"gpmrn", "1", oid::kRecordSource},
    IchCode{"specialistMrn", "2", oid::kRecordSource},
    IchCode{"hospitalMrn", "3", oid::kRecordSource},
    IchCode{"investigation", "4", oid::kRecordSource},
};

struct UnitPair {
  const char* r2;
  const char* ucum;
};
// Both columns hold distinct values, so a search in either direction finds at most one pair, and a
// table unit round-trips through UnitToUcum and UcumToUnit.
constexpr std::array kUnits{
    UnitPair{"001", "kg"},     UnitPair{"002", "g"},          UnitPair{"003", "mg"},
    UnitPair{"004", "ug"},     UnitPair{"005", "ng"},         UnitPair{"006", "pg"},
    UnitPair{"007", "mg/kg"},  UnitPair{"008", "ug/kg"},      UnitPair{"009", "mg/m2"},
    UnitPair{"010", "ug/m2"},  UnitPair{"011", "L"},          UnitPair{"012", "mL"},
    UnitPair{"013", "uL"},     UnitPair{"014", "Bq"},         UnitPair{"015", "GBq"},
    UnitPair{"016", "MBq"},    UnitPair{"017", "kBq"},        UnitPair{"018", "Ci"},
    UnitPair{"019", "mCi"},    UnitPair{"020", "uCi"},        UnitPair{"021", "nCi"},
    UnitPair{"022", "mol"},    UnitPair{"023", "mmol"},       UnitPair{"024", "umol"},
    UnitPair{"025", "iU"},     UnitPair{"026", "kiU"},        UnitPair{"027", "MiU"},
    UnitPair{"028", "iU/kg"},  UnitPair{"029", "meq"},        UnitPair{"030", "%"},
    UnitPair{"031", "drp"},    UnitPair{"032", "DF"},         UnitPair{"800", "{decade}"},
    UnitPair{"801", "a"},      UnitPair{"802", "mo"},         UnitPair{"803", "wk"},
    UnitPair{"804", "d"},      UnitPair{"805", "h"},          UnitPair{"806", "min"},
    UnitPair{"807", "s"},      UnitPair{"810", "{trimester}"},
};

// Replaces one character reference or predefined entity at `at`; false when none stands there.
bool DecodeReference(const std::string& text, size_t& at, std::string& out) {
  // The ';' must come within 10 characters of the '&'. Otherwise the reference is refused and the
  // caller copies the '&' literally. For "&amp;" at 0, end is 4 and name is "amp".
  size_t end = text.find(';', at);
  if (end == std::string::npos || end - at > 10) return false;
  std::string name = text.substr(at + 1, end - at - 1);
  static const std::array<std::pair<const char*, const char*>, 5> kNamed{
      {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}}};
  for (const auto& [entity, character] : kNamed) {
    if (name == entity) {
      out += character;
      at = end + 1;
      return true;
    }
  }
  // A numeric reference needs '#' plus at least one more character. "&#x41;" gives name "#x41",
  // hex digits "41", and code 65, which is 'A'.
  if (name.size() < 2 || name[0] != '#') return false;
  unsigned long code = 0;
  try {
    size_t used = 0;
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string digits = name.substr(hex ? 2 : 1);
    // stoul throws on empty or non-digit input, such as "#x" or "#q", and the catch turns that
    // into a refusal.
    code = std::stoul(digits, &used, hex ? 16 : 10);
    // Trailing characters ("#12a" stops after 2 of 3 digits), code 0 and values above the Unicode
    // range are refused.
    if (used != digits.size() || code == 0 || code > 0x10FFFF) return false;
  } catch (const std::exception&) {
    return false;
  }
  // Encodes the code point as UTF-8. For example, 0xE9 becomes 0xC0|3 = 0xC3, then 0x80|0x29 =
  // 0xA9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  // `at` only moves past the ';' on success. On failure it stays on the '&'.
  at = end + 1;
  return true;
}

}  // namespace

// Throws for a word outside kCodes. No caller gets a null or default entry.
const IchCode& CodeOf(std::string_view word) {
  for (const auto& code : kCodes) {
    if (word == code.word) return code;
  }
  throw std::out_of_range("no ICH code for " + std::string(word));
}

// A code equal to the word matches before any lookup. Otherwise `word` must be in kCodes or CodeOf
// throws. Code "29" with the observation system matches "reaction".
bool CodeIs(std::string_view code, std::string_view system, std::string_view word) {
  if (code == word) return true;
  const IchCode& known = CodeOf(word);
  return code == known.number && system == known.system;
}

namespace {

const UnitPair* UnitOfUcum(std::string_view ucum) {
  for (const auto& unit : kUnits) {
    if (ucum == unit.ucum) return &unit;
  }
  return nullptr;
}

}  // namespace

// "003" gives "mg". An unknown "xyz" stays "xyz". "mg" gives "{mg}", so UcumToUnit returns "mg"
// rather than "003".
std::string UnitToUcum(const std::string& r2_code) {
  for (const auto& unit : kUnits) {
    if (r2_code == unit.r2) return unit.ucum;
  }
  // A value outside the table passes unchanged, unless it is itself a unit of the table ("mg"
  // where R2 wants 003): that would come back as the table's code, so it goes as an annotation.
  return UnitOfUcum(r2_code) ? "{" + r2_code + "}" : r2_code;
}

// The table is searched before braces are stripped, so "{decade}" gives "800". "{mg}" gives "mg".
// The size check needs at least one character inside the braces.
std::string UcumToUnit(const std::string& ucum) {
  if (const UnitPair* unit = UnitOfUcum(ucum)) return unit->r2;
  if (ucum.size() > 2 && ucum.front() == '{' && ucum.back() == '}' &&
      UnitOfUcum(std::string_view(ucum).substr(1, ucum.size() - 2))) {
    return ucum.substr(1, ucum.size() - 2);
  }
  return ucum;
}

R2Date DateFromTs(const std::string& ts, size_t max_digits) {
  // Cuts at the first '.', '+' or '-'. When none is present, find_first_of returns npos and the
  // whole string is kept.
  std::string digits = ts.substr(0, ts.find_first_of(".+-"));
  if (digits.size() > max_digits) digits.resize(max_digits);
  // The digit count picks the format. With max_digits 8, a 14-digit stamp followed by "+zone" is
  // cut to 8 digits and gives "102". Twelve digits give "203".
  static const std::array<std::pair<size_t, const char*>, 6> kFormats{
      {{4, "602"}, {6, "610"}, {8, "102"}, {10, "202"}, {12, "203"}, {14, "204"}}};
  for (const auto& [length, format] : kFormats) {
    if (digits.size() == length) return {digits, format};
  }
  // A length outside the table, such as 9 digits or empty, keeps its digits with an empty format.
  return {digits, ""};
}

std::string YesNoToBool(const std::string& r2) {
  // Any value other than "1" or "2" maps to empty, which callers read as no value.
  return r2 == "1" ? "true" : r2 == "2" ? "false" : "";
}

std::string BoolToYesNo(const std::string& r3) {
  return r3 == "true" ? "1" : r3 == "false" ? "2" : "";
}

// Only the unknown codes differ between versions. Every other value passes through unchanged in
// both directions.
std::string OutcomeToR3(const std::string& r2) { return r2 == "6" ? "0" : r2; }
std::string OutcomeToR2(const std::string& r3) { return r3 == "0" ? "6" : r3; }
std::string ActionToR3(const std::string& r2) {
  return r2 == "5" ? "0" : r2 == "6" ? "9" : r2;
}
std::string ActionToR2(const std::string& r3) {
  return r3 == "0" ? "5" : r3 == "9" ? "6" : r3;
}

std::string FromSgmlText(const std::string& stored) {
  // Without a '&' there is nothing to resolve, so the copy loop is skipped.
  if (stored.find('&') == std::string::npos) return stored;  // most values hold no reference
  std::string out;
  out.reserve(stored.size());
  for (size_t at = 0; at < stored.size();) {
    // An '&' that starts no valid reference falls through and is copied as a plain character.
    if (stored[at] == '&' && DecodeReference(stored, at, out)) continue;
    out += stored[at++];
  }
  return out;
}

std::string ToSgmlText(const std::string& xml_text) {
  // Quotes are not escaped, and text without &, <, >, CR or LF returns unchanged.
  if (xml_text.find_first_of("&<>\r\n") == std::string::npos) return xml_text;
  std::string out;
  out.reserve(xml_text.size());
  for (char c : xml_text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // Stored line breaks are CR LF; XML reading leaves LF only.
      case '\n': out += "\r\n"; break;
      // CR is dropped and LF becomes CR LF, so an existing CR LF pair yields a single CR LF, not
      // CR CR LF.
      case '\r': break;
      default: out += c;
    }
  }
  return out;
}

bool IsMeddraCode(const std::string& value) {
  // Exactly eight ASCII digits. Empty strings, signs, spaces or other lengths are treated as text.
  if (value.size() != 8) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace corvane::r3
