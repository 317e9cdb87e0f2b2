#pragma once

#include <span>

namespace corvane::r3 {

// How an R2 leaf value becomes its R3 value and back.
enum class Conv {
  kText,          // copied (element text or attribute)
  kCode,          // copied into @code, with the entry's code system
  kDate,          // copied into a TS value; the R2 format code follows from the digits
  kUnit,          // R2 unit code <-> UCUM
  kYesNo,         // 1/2 <-> true/false
  kYesNoUnknown,  // as kYesNo, and 3 (unknown) <-> nullFlavor UNK
  kOutcome,       // reaction outcome, 6 unknown <-> 0
  kAction,        // action taken with drug, 5 <-> 0 and 6 <-> 9
  kMeddra,        // an 8-digit MedDRA code into @code, any other text into originalText
  kCodeOrText,    // a code of the entry's ICH list into @code, any other text into originalText
};

// One R2 leaf and where its value stands below the element of its group.
struct LeafMap {
  const char* leaf;
  const char* path;
  Conv conv = Conv::kText;
  const char* system = nullptr;  // code system for kCode and kMeddra
  const char* format = nullptr;  // R2 date-format leaf for kDate
  const char* item = "";         // E2B(R3) item number
};

// A repeated R2 group: the element shared by all rows (`holder`, below the parent's element)
// and the element made for each row (`each`, below the holder).
struct GroupMap {
  const char* table;
  const char* holder;
  const char* each;
  std::span<const LeafMap> leaves;
};

std::span<const LeafMap> ReportLeaves();     // safetyreport, below investigationEvent
std::span<const LeafMap> PatientLeaves();    // patient, below primaryRole
std::span<const LeafMap> DeathLeaves();      // patientdeath, below primaryRole
std::span<const LeafMap> ParentLeaves();     // parent, below the parent role
std::span<const LeafMap> SenderLeaves();     // sender, below its assignedEntity
std::span<const LeafMap> HeaderLeaves();     // ichicsrmessageheader, below the batch root
std::span<const LeafMap> SummaryLeaves();    // summary, below investigationEvent

// Repeated groups below primaryRole, the parent role, investigationEvent and a drug.
std::span<const GroupMap> PatientGroups();
std::span<const GroupMap> ParentGroups();
std::span<const GroupMap> ReportGroups();
std::span<const GroupMap> DrugGroups();
const GroupMap& ReactionGroup();
const GroupMap& DrugGroup();
const GroupMap& TestGroup();
const GroupMap& RelatednessGroup();

}  // namespace corvane::r3
