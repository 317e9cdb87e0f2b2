#pragma once

#include <string>
#include <string_view>

namespace corvane::r3 {

// Identifier roots and code systems of the final ICH lists.
namespace oid {
inline constexpr const char* kBatchNumber = "2.16.840.1.113883.3.989.2.1.3.22";
inline constexpr const char* kBatchSender = "2.16.840.1.113883.3.989.2.1.3.13";
inline constexpr const char* kBatchReceiver = "2.16.840.1.113883.3.989.2.1.3.14";
inline constexpr const char* kReportId = "2.16.840.1.113883.3.989.2.1.3.1";
inline constexpr const char* kMessageSender = "2.16.840.1.113883.3.989.2.1.3.11";
inline constexpr const char* kMessageReceiver = "2.16.840.1.113883.3.989.2.1.3.12";
inline constexpr const char* kWorldwideId = "2.16.840.1.113883.3.989.2.1.3.2";
inline constexpr const char* kOtherCaseId = "2.16.840.1.113883.3.989.2.1.3.3";
inline constexpr const char* kAuthorisation = "2.16.840.1.113883.3.989.2.1.3.4";
inline constexpr const char* kSponsorStudy = "2.16.840.1.113883.3.989.2.1.3.5";
inline constexpr const char* kGpRecord = "2.16.840.1.113883.3.989.2.1.3.7";
inline constexpr const char* kSpecialistRecord = "2.16.840.1.113883.3.989.2.1.3.8";
inline constexpr const char* kHospitalRecord = "2.16.840.1.113883.3.989.2.1.3.9";
inline constexpr const char* kInvestigationNumber = "2.16.840.1.113883.3.989.2.1.3.10";
inline constexpr const char* kMessageType = "2.16.840.1.113883.3.989.2.1.1.1";
inline constexpr const char* kReportType = "2.16.840.1.113883.3.989.2.1.1.2";
inline constexpr const char* kFirstSender = "2.16.840.1.113883.3.989.2.1.1.3";
inline constexpr const char* kRecordSource = "2.16.840.1.113883.3.989.2.1.1.4";
inline constexpr const char* kNullification = "2.16.840.1.113883.3.989.2.1.1.5";
inline constexpr const char* kQualification = "2.16.840.1.113883.3.989.2.1.1.6";
inline constexpr const char* kSenderType = "2.16.840.1.113883.3.989.2.1.1.7";
inline constexpr const char* kStudyType = "2.16.840.1.113883.3.989.2.1.1.8";
inline constexpr const char* kAgeGroup = "2.16.840.1.113883.3.989.2.1.1.9";
inline constexpr const char* kTermHighlighted = "2.16.840.1.113883.3.989.2.1.1.10";
inline constexpr const char* kOutcome = "2.16.840.1.113883.3.989.2.1.1.11";
inline constexpr const char* kDrugRole = "2.16.840.1.113883.3.989.2.1.1.13";
inline constexpr const char* kRoute = "2.16.840.1.113883.3.989.2.1.1.14";
inline constexpr const char* kActionTaken = "2.16.840.1.113883.3.989.2.1.1.15";
inline constexpr const char* kRecurrence = "2.16.840.1.113883.3.989.2.1.1.16";
inline constexpr const char* kObservation = "2.16.840.1.113883.3.989.2.1.1.19";
inline constexpr const char* kOrganizer = "2.16.840.1.113883.3.989.2.1.1.20";
inline constexpr const char* kRole = "2.16.840.1.113883.3.989.2.1.1.21";
inline constexpr const char* kRelation = "2.16.840.1.113883.3.989.2.1.1.22";
inline constexpr const char* kCharacteristic = "2.16.840.1.113883.3.989.2.1.1.23";
inline constexpr const char* kCountry = "1.0.3166.1.2.2";
inline constexpr const char* kSex = "1.0.5218";
inline constexpr const char* kMeddra = "2.16.840.1.113883.6.163";
inline constexpr const char* kInteraction = "2.16.840.1.113883.1.6";
inline constexpr const char* kTriggerEvent = "2.16.840.1.113883.1.18";
inline constexpr const char* kActCode = "2.16.840.1.113883.5.4";
inline constexpr const char* kRoleCode = "2.16.840.1.113883.5.111";
// Japanese regional items: which item a characteristic holds, and the J2.1a categories.
inline constexpr const char* kJ2Item = "2.16.840.1.113883.3.989.5.1.3.2.1.12";
inline constexpr const char* kJ2Category = "2.16.840.1.113883.3.989.5.1.3.2.1.1";
}  // namespace oid

// A code of the ICH observation, organizer, characteristic, relation or role lists: the word
// the early test messages use, its final number and the final code system.
struct IchCode {
  const char* word;
  const char* number;
  const char* system;
};
// Throws std::out_of_range for a word the lists do not hold.
const IchCode& CodeOf(std::string_view word);
// True when a <code> element names `word`, by the word or by its final number and system.
bool CodeIs(std::string_view code, std::string_view system, std::string_view word);

// The R2 message format an R3 batch is read as: R3 has no place for the R2 format itself.
inline constexpr const char* kMessageFormatVersion = "2.1";
inline constexpr const char* kMessageFormatRelease = "1.0";

// R2 unit codes against UCUM units; a code the table does not hold passes through unchanged,
// except a value that is one of the table's UCUM units, which goes as the annotation {value}
// so that it does not come back as the table's code.
std::string UnitToUcum(const std::string& r2_code);
std::string UcumToUnit(const std::string& ucum);

// R3 timestamps back to R2: fraction and time zone dropped, cut to `max_digits`; the R2 date
// format code follows from the number of digits left (empty for a length R2 has no code for).
struct R2Date {
  std::string value;
  std::string format;
};
R2Date DateFromTs(const std::string& ts, size_t max_digits = 14);

// 1/2 against true/false.
std::string YesNoToBool(const std::string& r2);
std::string BoolToYesNo(const std::string& r3);
// Code lists whose R2 and R3 values differ: outcome (6 unknown = 0) and action taken
// (5 unknown = 0, 6 not applicable = 9).
std::string OutcomeToR3(const std::string& r2);
std::string OutcomeToR2(const std::string& r3);
std::string ActionToR3(const std::string& r2);
std::string ActionToR2(const std::string& r3);

// Stored R2 text keeps SGML entity references; XML text holds the characters themselves.
std::string FromSgmlText(const std::string& stored);
std::string ToSgmlText(const std::string& xml_text);

// An 8-digit number: a MedDRA code rather than free text.
bool IsMeddraCode(const std::string& value);

}  // namespace corvane::r3
