/*
 * Holds constant tables that pair each R2 leaf name with its R3 path below its group's element, a
 * Conv rule, an optional code system, an optional date-format leaf and an item number, and hands
 * them out through accessors. Flat leaf tables cover groups that occur once. GroupMap rows
 * describe repeated groups by a holder path, a per-row path and a span over a leaf table defined
 * earlier. Every table has static storage, so the spans and references the accessors return stay
 * valid for the whole run.
 */
#include "r3/mapping.h"

#include <array>

#include "r3/codes.h"

// Each table restates, for one R2 group, the R3 location of its leaves as the R2/R3
// correspondence gives it, with final ICH codes. Paths are read and written by XmlPath.
namespace corvane::r3 {

namespace {

using C = Conv;

// The argument must be a string literal. Adjacent literals join at compile time, so
// CHARACTERISTIC("ichReportType") "/value{CE}/@code" becomes the single literal
// "subjectOf2/investigationCharacteristic[ichReportType]/value{CE}/@code".
#define CHARACTERISTIC(word) "subjectOf2/investigationCharacteristic[" word "]"
// Used only by kReport, where each leaf's path below investigationEvent starts with one of these
// observationEvent elements, told apart by the bracketed word.
#define EVENT(word) "component/observationEvent[" word "]"
// Shared by the patient, parent and death tables and by several GroupMap each-paths. Two leaves
// that use the same word, such as "age" for a value and its unit, name the same observation
// prefix.
#define OBSERVATION(word) "subjectOf2/observation[" word "]"

// Class template argument deduction sizes the array from the count of initialisers, so adding a
// row needs no size change. Every row must be a LeafMap. Date rows name a format leaf, here
// "receivedateformat" and "receiptdateformat", which kDate fills from the digits of the value. The
// yes/no rows map R2 1/2 to true/false; for example, additionaldocument "1" is written as value
// "true".
constexpr std::array kReport{
    LeafMap{"receivedate", "effectiveTime/low/@value", C::kDate, nullptr, "receivedateformat",
            "C.1.4"},
    LeafMap{"receiptdate", "availabilityTime/@value", C::kDate, nullptr, "receiptdateformat",
            "C.1.5"},
    LeafMap{"documentlist", "reference[@typeCode=REFR]/document/title", C::kText, nullptr, nullptr,
            "C.1.6.1.r.1"},
    LeafMap{"additionaldocument", EVENT("additionalDocumentsAvailable") "/value{BL}/@value",
            C::kYesNo, nullptr, nullptr, "C.1.6.1"},
    LeafMap{"fulfillexpeditecriteria", EVENT("localCriteriaForExpedited") "/value{BL}/@value",
            C::kYesNo, nullptr, nullptr, "C.1.7"},
    LeafMap{"reporttype", CHARACTERISTIC("ichReportType") "/value{CE}/@code", C::kCode,
            oid::kReportType, nullptr, "C.1.3"},
    LeafMap{"duplicate", CHARACTERISTIC("otherCaseIds") "/value{BL}/@value", C::kYesNo, nullptr,
            nullptr, "C.1.9.1"},
    LeafMap{"nullificationreason", CHARACTERISTIC("nullificationAmendmentReason")
            "/value{CE}/originalText", C::kText, nullptr, nullptr, "C.1.11.2"},
};

// The narrative is copied as element text into investigationEvent's text child, with no attribute.
constexpr std::array kSummary{
    LeafMap{"narrativeincludeclinical", "text", C::kText, nullptr, nullptr, "H.1"},
};

// The message number is the @extension of the id chosen by its @root predicate. The message date
// goes to creationTime and carries its own format leaf.
constexpr std::array kHeader{
    LeafMap{"messagenumb", "id[@root=2.16.840.1.113883.3.989.2.1.3.22|sender-identifier-value]"
            "/@extension", C::kText, nullptr, nullptr, "N.1.2"},
    LeafMap{"messagedate", "creationTime/@value", C::kDate, nullptr, "messagedateformat", "N.1.5"},
};

// The paths are relative to primaryRole. Patient identity leaves go below player1, and
// measurements below OBSERVATION elements. The value and unit of onset age, and of gestation
// period, share one OBSERVATION prefix and differ only in @value against @unit; the unit rows use
// kUnit to move between R2 unit codes and UCUM. Weight and height carry their unit in a path
// predicate, so there is no unit leaf for them. The last menstrual date's format leaf is
// "lastmenstrualdateformat", not the leaf name plus "format", which is why the name is written
// out.
constexpr std::array kPatient{
    LeafMap{"patientinitial", "player1/name", C::kText, nullptr, nullptr, "D.1"},
    LeafMap{"patientsex", "player1/administrativeGenderCode/@code", C::kCode, oid::kSex, nullptr,
            "D.5"},
    LeafMap{"patientbirthdate", "player1/birthTime/@value", C::kDate, nullptr,
            "patientbirthdateformat", "D.2.1"},
    LeafMap{"patientgpmedicalrecordnumb", "player1/asIdentifiedEntity[gpmrn]/id"
            "[@root=2.16.840.1.113883.3.989.2.1.3.7|ich-gp-medical-record-number-oid]/@extension",
            C::kText, nullptr, nullptr, "D.1.1.1"},
    LeafMap{"patientspecialistrecordnumb", "player1/asIdentifiedEntity[specialistMrn]/id"
            "[@root=2.16.840.1.113883.3.989.2.1.3.8|ich-specialist-record-number-oid]/@extension",
            C::kText, nullptr, nullptr, "D.1.1.2"},
    LeafMap{"patienthospitalrecordnumb", "player1/asIdentifiedEntity[hospitalMrn]/id"
            "[@root=2.16.840.1.113883.3.989.2.1.3.9|ich-hospital-record-number-oid]/@extension",
            C::kText, nullptr, nullptr, "D.1.1.3"},
    LeafMap{"patientinvestigationnumb", "player1/asIdentifiedEntity[investigation]/id"
            "[@root=2.16.840.1.113883.3.989.2.1.3.10|ich-investigation-number-oid]/@extension",
            C::kText, nullptr, nullptr, "D.1.1.4"},
    LeafMap{"patientonsetage", OBSERVATION("age") "/value{PQ}/@value", C::kText, nullptr, nullptr,
            "D.2.2a"},
    LeafMap{"patientonsetageunit", OBSERVATION("age") "/value{PQ}/@unit", C::kUnit, nullptr,
            nullptr, "D.2.2b"},
    LeafMap{"gestationperiod", OBSERVATION("gestationPeriod") "/value{PQ}/@value", C::kText,
            nullptr, nullptr, "D.2.2.1a"},
    LeafMap{"gestationperiodunit", OBSERVATION("gestationPeriod") "/value{PQ}/@unit", C::kUnit,
            nullptr, nullptr, "D.2.2.1b"},
    LeafMap{"patientagegroup", OBSERVATION("ageGroup") "/value{CE}/@code", C::kCode,
            oid::kAgeGroup, nullptr, "D.2.3"},
    LeafMap{"patientweight", OBSERVATION("bodyweight") "/value[@unit=kg]/@value", C::kText,
            nullptr, nullptr, "D.3"},
    LeafMap{"patientheight", OBSERVATION("height") "/value[@unit=cm]/@value", C::kText, nullptr,
            nullptr, "D.4"},
    LeafMap{"patientlastmenstrualdate", OBSERVATION("lastMenstrualPeriodDate") "/value{TS}/@value",
            C::kDate, nullptr, "lastmenstrualdateformat", "D.6"},
    LeafMap{"patientmedicalhistorytext",
            "subjectOf2/organizer[relevantMedicalHistoryAndConcurrentConditions]/component/"
            "observation[historyAndConcurrentConditionText]/value{ED}",
            C::kText, nullptr, nullptr, "D.7.2"},
    LeafMap{"resultstestsprocedures",
            "subjectOf2/organizer[testsAndProceduresRelevantToTheInvestigation]/component/"
            "observation[comment]/value{ED}",
            C::kText, nullptr, nullptr, "F.r.6"},
};

// Read against primaryRole like kPatient. The autopsy flag is kYesNoUnknown, so R2 3 becomes
// nullFlavor UNK and back. It sits below OBSERVATION("autopsy"), the same element that the
// patientautopsy group in kPatientGroups uses as its holder.
constexpr std::array kDeath{
    LeafMap{"patientdeathdate", "player1/deceasedTime/@value", C::kDate, nullptr,
            "patientdeathdateformat", "D.9.1"},
    LeafMap{"patientautopsyyesno", OBSERVATION("autopsy") "/value{BL}/@value", C::kYesNoUnknown,
            nullptr, nullptr, "D.9.3"},
};

// Paths are relative to the parent role. Several match kPatient's paths with associatedPerson in
// place of player1, and the OBSERVATION rows are the same as the patient's. Relative paths keep
// them apart only because the parent role is a different base element.
constexpr std::array kParent{
    LeafMap{"parentidentification", "associatedPerson/name", C::kText, nullptr, nullptr, "D.10.1"},
    LeafMap{"parentsex", "associatedPerson/administrativeGenderCode/@code", C::kCode, oid::kSex,
            nullptr, "D.10.6"},
    LeafMap{"parentbirthdate", "associatedPerson/birthTime/@value", C::kDate, nullptr,
            "parentbirthdateformat", "D.10.2.1"},
    LeafMap{"parentage", OBSERVATION("age") "/value{PQ}/@value", C::kText, nullptr, nullptr,
            "D.10.2.2a"},
    LeafMap{"parentageunit", OBSERVATION("age") "/value{PQ}/@unit", C::kUnit, nullptr, nullptr,
            "D.10.2.2b"},
    LeafMap{"parentlastmenstrualdate", OBSERVATION("lastMenstrualPeriodDate") "/value{TS}/@value",
            C::kDate, nullptr, "parentlastmenstrualdateformat", "D.10.3"},
    LeafMap{"parentweight", OBSERVATION("bodyweight") "/value[@unit=kg]/@value", C::kText, nullptr,
            nullptr, "D.10.4"},
    LeafMap{"parentheight", OBSERVATION("height") "/value[@unit=cm]/@value", C::kText, nullptr,
            nullptr, "D.10.5"},
    LeafMap{"parentmedicalrelevanttext",
            "subjectOf2/organizer[relevantMedicalHistoryAndConcurrentConditions]/component/"
            "observation[historyAndConcurrentConditionText]/value{ED}",
            C::kText, nullptr, nullptr, "D.10.7.2"},
};

// Addresses and names of a person or organisation below an assignedEntity.
#define PERSON(prefix, item)                                                                  \
  LeafMap{prefix "title", "assignedPerson/name/prefix", C::kText, nullptr, nullptr, item},    \
      LeafMap{prefix "givename", "assignedPerson/name/given", C::kText, nullptr, nullptr, item}, \
      LeafMap{prefix "familyname", "assignedPerson/name/family", C::kText, nullptr, nullptr, item}

// PERSON expands to three rows, "reportertitle", "reportergivename" and "reporterfamilyname",
// which all carry the one item "C.2.r.1". The middle name is a separate row because it needs the
// MID qualifier predicate and its own item. Paths are relative to the assignedEntity that the
// primarysource group's each-path ends in.
constexpr std::array kPrimarySource{
    PERSON("reporter", "C.2.r.1"),
    LeafMap{"reportermiddlename", "assignedPerson/name/given[@qualifier=MID]", C::kText, nullptr,
            nullptr, "C.2.r.1.3"},
    LeafMap{"reporterdepartment", "representedOrganization/name", C::kText, nullptr, nullptr,
            "C.2.r.2.2"},
    LeafMap{"reporterorganization",
            "representedOrganization/assignedEntity/representedOrganization/name", C::kText,
            nullptr, nullptr, "C.2.r.2.1"},
    LeafMap{"reporterstreet", "addr/streetAddressLine", C::kText, nullptr, nullptr, "C.2.r.2.3"},
    LeafMap{"reportercity", "addr/city", C::kText, nullptr, nullptr, "C.2.r.2.4"},
    LeafMap{"reporterstate", "addr/state", C::kText, nullptr, nullptr, "C.2.r.2.5"},
    LeafMap{"reporterpostcode", "addr/postalCode", C::kText, nullptr, nullptr, "C.2.r.2.6"},
    LeafMap{"reportercountry", "assignedPerson/asLocatedEntity/location/code/@code", C::kCode,
            oid::kCountry, nullptr, "C.2.r.3"},
    LeafMap{"qualification", "assignedPerson/asQualifiedEntity/code/@code", C::kCode,
            oid::kQualification, nullptr, "C.2.r.4"},
};

// The same shape as kPrimarySource, with "sender" names and item "C.3.3" for the three PERSON
// rows. sendertype sits directly on the assignedEntity's code/@code and is converted with the
// sender-type code system.
constexpr std::array kSender{
    PERSON("sender", "C.3.3"),
    LeafMap{"sendertype", "code/@code", C::kCode, oid::kSenderType, nullptr, "C.3.1"},
    LeafMap{"sendermiddlename", "assignedPerson/name/given[@qualifier=MID]", C::kText, nullptr,
            nullptr, "C.3.3.4"},
    LeafMap{"senderdepartment", "representedOrganization/name", C::kText, nullptr, nullptr,
            "C.3.3.1"},
    LeafMap{"senderorganization",
            "representedOrganization/assignedEntity/representedOrganization/name", C::kText,
            nullptr, nullptr, "C.3.2"},
    LeafMap{"senderstreetaddress", "addr/streetAddressLine", C::kText, nullptr, nullptr, "C.3.4.1"},
    LeafMap{"sendercity", "addr/city", C::kText, nullptr, nullptr, "C.3.4.2"},
    LeafMap{"senderstate", "addr/state", C::kText, nullptr, nullptr, "C.3.4.3"},
    LeafMap{"senderpostcode", "addr/postalCode", C::kText, nullptr, nullptr, "C.3.4.4"},
    LeafMap{"sendercountrycode", "assignedPerson/asLocatedEntity/location/code/@code", C::kCode,
            oid::kCountry, nullptr, "C.3.4.5"},
};

// Both paths are attributes of the id element that the reportduplicate each-path ends in, so one
// row fills that id's @extension and @assigningAuthorityName.
constexpr std::array kDuplicate{
    LeafMap{"duplicatenumb", "@extension", C::kText, nullptr, nullptr, "C.1.9.1.r.2"},
    LeafMap{"duplicatesource", "@assigningAuthorityName", C::kText, nullptr, nullptr,
            "C.1.9.1.r.1"},
};

// A single attribute row: the linked report number is the @extension of the id that the
// linkedreport each-path selects by its @root predicate.
constexpr std::array kLinked{
    LeafMap{"linkreportnumb", "@extension", C::kText, nullptr, nullptr, "C.1.10.r"},
};

// Builds six rows for one medical-history episode from literal arguments. start "format" and end
// "format" join into the date-format leaf names; for example, "patientmedicalstartdate" gives
// "patientmedicalstartdateformat". So the start and end arguments must be string literals. The
// kMeddra row ends at the code element, not @code, because kMeddra itself places an 8-digit code
// in @code and other text in originalText. All six rows share one item number.
#define EPISODE(name, version, start, cont, end, comment, item)                                 \
  LeafMap{name, "code", C::kMeddra, oid::kMeddra, nullptr, item},                              \
      LeafMap{version, "code/@codeSystemVersion", C::kText, nullptr, nullptr, item},            \
      LeafMap{start, "effectiveTime{IVL_TS}/low/@value", C::kDate, nullptr, start "format", item}, \
      LeafMap{cont, "inboundRelationship[@typeCode=REFR]/observation[continuing]/value{BL}/@value", \
              C::kYesNoUnknown, nullptr, nullptr, item},                                        \
      LeafMap{end, "effectiveTime{IVL_TS}/high/@value", C::kDate, nullptr, end "format", item}, \
      LeafMap{comment, "outboundRelationship2[@typeCode=COMP]/observation[comment]/value{ED}",  \
              C::kText, nullptr, nullptr, item}

// Patient episode rows; the GroupMap "medicalhistoryepisode" in kPatientGroups makes one
// component/observation per row.
constexpr std::array kHistory{EPISODE("patientepisodename", "patientepisodenamemeddraversion",
                                      "patientmedicalstartdate", "patientmedicalcontinue",
                                      "patientmedicalenddate", "patientmedicalcomment", "D.7.1.r")};
// The same six-row shape for the parent, paired with "parentmedicalepisodename" through
// kParentGroups.
constexpr std::array kParentHistory{
    EPISODE("parentmedicalepisodename", "parentmdepisodemeddraversion", "parentmedicalstartdate",
            "parentmedicalcontinue", "parentmedicalenddate", "parentmedicalcomment", "D.10.7.1.r")};

// Builds seven rows for one past drug, with date-format names derived as in EPISODE. Indication
// and reaction each have a kMeddra row ending at value{CE} and a text row for @codeSystemVersion
// on that value. The typeCode predicate, RSON or CAUS, tells the two outboundRelationship2
// branches apart.
#define PAST_DRUG(name, start, end, indication, indication_version, reaction, reaction_version, \
                  item)                                                                         \
  LeafMap{name, "consumable/instanceOfKind/kindOfProduct/name", C::kText, nullptr, nullptr, item}, \
      LeafMap{start, "effectiveTime{IVL_TS}/low/@value", C::kDate, nullptr, start "format", item}, \
      LeafMap{end, "effectiveTime{IVL_TS}/high/@value", C::kDate, nullptr, end "format", item}, \
      LeafMap{indication, "outboundRelationship2[@typeCode=RSON]/observation[indication]/value{CE}", \
              C::kMeddra, oid::kMeddra, nullptr, item},                                         \
      LeafMap{indication_version,                                                               \
              "outboundRelationship2[@typeCode=RSON]/observation[indication]/value/"            \
              "@codeSystemVersion",                                                             \
              C::kText, nullptr, nullptr, item},                                                \
      LeafMap{reaction, "outboundRelationship2[@typeCode=CAUS]/observation[reaction]/value{CE}", \
              C::kMeddra, oid::kMeddra, nullptr, item},                                         \
      LeafMap{reaction_version,                                                                 \
              "outboundRelationship2[@typeCode=CAUS]/observation[reaction]/value/"              \
              "@codeSystemVersion",                                                             \
              C::kText, nullptr, nullptr, item}

// Patient past-drug rows, made once per component/substanceAdministration under the drugHistory
// organizer.
constexpr std::array kPastDrug{PAST_DRUG(
    "patientdrugname", "patientdrugstartdate", "patientdrugenddate", "patientdrugindication",
    "patientindicationmeddraversion", "patientdrugreaction", "patientdrgreactionmeddraversion",
    "D.8.r")};
// Parent past-drug rows, item "D.10.8.r". Leaf names differ from the patient's in more than their
// prefix, for example "parentdrgindicationmeddraversion", so each is passed in full.
constexpr std::array kParentPastDrug{PAST_DRUG(
    "parentdrugname", "parentdrugstartdate", "parentdrugenddate", "parentdrugindication",
    "parentdrgindicationmeddraversion", "parentdrugreaction", "parentdrgreactionmeddraversion",
    "D.10.8.r")};

// Relative to each reportedCauseOfDeath observation. The MedDRA term and its version are read from
// the same value element.
constexpr std::array kDeathCause{
    LeafMap{"patientdeathreport", "value{CE}", C::kMeddra, oid::kMeddra, nullptr, "D.9.2.r"},
    LeafMap{"patientdeathreportmeddraversion", "value/@codeSystemVersion", C::kText, nullptr,
            nullptr, "D.9.2.r.1a"},
};
// Relative to each causeOfDeath observation, which patientautopsy places under the autopsy
// observation.
constexpr std::array kAutopsy{
    LeafMap{"patientdetermineautopsy", "value{CE}", C::kMeddra, oid::kMeddra, nullptr, "D.9.4.r"},
    LeafMap{"patientdetermautopsmeddraversion", "value/@codeSystemVersion", C::kText, nullptr,
            nullptr, "D.9.4.r.1a"},
};

// Stays defined for the rest of the file; kDrug reuses it for the gestation-period rows.
#define PERT(word) "outboundRelationship2[@typeCode=PERT]/observation[" word "]"
// Three rows address one value{CE}: the reporter's wording in originalText, the LLT in @code and
// the MedDRA version in @codeSystemVersion. The LLT row is kCode with the MedDRA system, so its
// value always goes to @code, unlike kMeddra rows. Outcome uses kOutcome, which maps R2 6
// (unknown) to 0 and back.
constexpr std::array kReaction{
    LeafMap{"primarysourcereaction", "value{CE}/originalText", C::kText, nullptr, nullptr,
            "E.i.1.1a"},
    LeafMap{"reactionmeddrallt", "value{CE}/@code", C::kCode, oid::kMeddra, nullptr, "E.i.2.1b"},
    LeafMap{"reactionmeddraversionllt", "value{CE}/@codeSystemVersion", C::kText, nullptr, nullptr,
            "E.i.2.1a"},
    LeafMap{"termhighlighted", PERT("termHighlightedByReporter") "/value{CE}/@code", C::kCode,
            oid::kTermHighlighted, nullptr, "E.i.3.1"},
    LeafMap{"reactionstartdate", "effectiveTime{IVL_TS}/low/@value", C::kDate, nullptr,
            "reactionstartdateformat", "E.i.4"},
    LeafMap{"reactionenddate", "effectiveTime{IVL_TS}/high/@value", C::kDate, nullptr,
            "reactionenddateformat", "E.i.5"},
    LeafMap{"reactionoutcome", PERT("outcome") "/value{CE}/@code", C::kOutcome, oid::kOutcome,
            nullptr, "E.i.7"},
};

// testname is kMeddra on the code element itself. testdate is a plain effectiveTime/@value, not
// the IVL_TS low/high form the other dated groups use.
constexpr std::array kTest{
    LeafMap{"testname", "code", C::kMeddra, oid::kMeddra, nullptr, "F.r.2"},
    LeafMap{"testdate", "effectiveTime/@value", C::kDate, nullptr, "testdateformat", "F.r.1"},
    LeafMap{"moreinformation", "outboundRelationship2[@typeCode=REFR]/"
            "observation[moreInformationAvailable]/value{BL}/@value", C::kYesNo, nullptr, nullptr,
            "F.r.7"},
};

// Ends in "/" so that it can prefix a path directly; DOSAGE "text" becomes
// "outboundRelationship2[@typeCode=COMP]/substanceAdministration/text".
#define DOSAGE "outboundRelationship2[@typeCode=COMP]/substanceAdministration/"
// Paths are relative to the drug's substanceAdministration. Dosage rows go one
// substanceAdministration deeper through DOSAGE. Cumulative dose, indication, action and
// additional-information rows have no DOSAGE prefix and stay on the drug element itself. Interval
// rows use comp[@operator=A], while start, end and duration use comp{IVL_TS}, so they address
// different comp children. Route rows are kCodeOrText: an ICH route code goes to @code and any
// other text to originalText. Action uses kAction, so 5 is written as 0 and 6 as 9.
constexpr std::array kDrug{
    LeafMap{"medicinalproduct", "consumable/instanceOfKind/kindOfProduct/name", C::kText, nullptr,
            nullptr, "G.k.2.2"},
    LeafMap{"obtaindrugcountry",
            "consumable/instanceOfKind/subjectOf/productEvent/performer/"
            "assignedEntity/representedOrganization/addr/country",
            C::kText, nullptr, nullptr, "G.k.2.4"},
    LeafMap{"drugauthorizationnumb",
            "consumable/instanceOfKind/kindOfProduct/asManufacturedProduct"
            "/subjectOf/approval/id[@root=2.16.840.1.113883.3.989.2.1.3.4|oidAuthorisationNumber]"
            "/@extension",
            C::kText, nullptr, nullptr, "G.k.3.1"},
    LeafMap{"drugauthorizationcountry",
            "consumable/instanceOfKind/kindOfProduct/"
            "asManufacturedProduct/subjectOf/approval/author/territorialAuthority/territory/code/"
            "@code",
            C::kCode, oid::kCountry, nullptr, "G.k.3.2"},
    LeafMap{"drugauthorizationholder",
            "consumable/instanceOfKind/kindOfProduct/"
            "asManufacturedProduct/subjectOf/approval/holder/role/playingOrganization/name",
            C::kText, nullptr, nullptr, "G.k.3.3"},
    LeafMap{"drugdosagetext", DOSAGE "text", C::kText, nullptr, nullptr, "G.k.4.r.8"},
    LeafMap{"drugstartdate", DOSAGE "effectiveTime{SXPR_TS}/comp{IVL_TS}/low/@value", C::kDate,
            nullptr, "drugstartdateformat", "G.k.4.r.4"},
    LeafMap{"drugenddate", DOSAGE "effectiveTime{SXPR_TS}/comp{IVL_TS}/high/@value", C::kDate,
            nullptr, "drugenddateformat", "G.k.4.r.5"},
    LeafMap{"drugintervaldosageunitnumb",
            DOSAGE "effectiveTime{SXPR_TS}/comp[@operator=A]/period"
                   "/@value",
            C::kText, nullptr, nullptr, "G.k.4.r.2"},
    LeafMap{"drugintervaldosagedefinition",
            DOSAGE "effectiveTime{SXPR_TS}/comp[@operator=A]/"
                   "period/@unit",
            C::kUnit, nullptr, nullptr, "G.k.4.r.3"},
    LeafMap{"drugstructuredosagenumb", DOSAGE "doseQuantity/@value", C::kText, nullptr, nullptr,
            "G.k.4.r.1a"},
    LeafMap{"drugstructuredosageunit", DOSAGE "doseQuantity/@unit", C::kUnit, nullptr, nullptr,
            "G.k.4.r.1b"},
    LeafMap{"drugbatchnumb",
            DOSAGE "consumable/instanceOfKind/productInstanceInstance/"
                   "lotNumberText",
            C::kText, nullptr, nullptr, "G.k.4.r.7"},
    LeafMap{"drugdosageform",
            DOSAGE "consumable/instanceOfKind/kindOfProduct/formCode/"
                   "originalText",
            C::kText, nullptr, nullptr, "G.k.4.r.9.1"},
    LeafMap{"drugadministrationroute", DOSAGE "routeCode", C::kCodeOrText, oid::kRoute, nullptr,
            "G.k.4.r.10.2b"},
    LeafMap{"drugparadministration",
            DOSAGE "inboundRelationship[@typeCode=REFR]/"
                   "observation[parentRouteOfAdministration]/value{CE}",
            C::kCodeOrText, oid::kRoute, nullptr, "G.k.4.r.11.2b"},
    LeafMap{"drugcumulativedosagenumb",
            "outboundRelationship2[@typeCode=SUMM]/"
            "observation[cumulativeDoseToReaction]/value{PQ}/@value",
            C::kText, nullptr, nullptr, "G.k.5a"},
    LeafMap{"drugcumulativedosageunit",
            "outboundRelationship2[@typeCode=SUMM]/"
            "observation[cumulativeDoseToReaction]/value{PQ}/@unit",
            C::kUnit, nullptr, nullptr, "G.k.5b"},
    LeafMap{"reactiongestationperiod", PERT("gestationPeriod") "/value{PQ}/@value", C::kText,
            nullptr, nullptr, "G.k.6a"},
    LeafMap{"reactiongestationperiodunit", PERT("gestationPeriod") "/value{PQ}/@unit", C::kUnit,
            nullptr, nullptr, "G.k.6b"},
    LeafMap{"drugindication",
            "inboundRelationship[@typeCode=RSON]/observation[indication]/"
            "value{CE}",
            C::kMeddra, oid::kMeddra, nullptr, "G.k.7.r.2b"},
    LeafMap{"drugindicationmeddraversion",
            "inboundRelationship[@typeCode=RSON]/"
            "observation[indication]/value/@codeSystemVersion",
            C::kText, nullptr, nullptr, "G.k.7.r.2a"},
    LeafMap{"drugtreatmentduration", DOSAGE "effectiveTime{SXPR_TS}/comp{IVL_TS}/width/@value",
            C::kText, nullptr, nullptr, "G.k.4.r.6a"},
    LeafMap{"drugtreatmentdurationunit", DOSAGE "effectiveTime{SXPR_TS}/comp{IVL_TS}/width/@unit",
            C::kUnit, nullptr, nullptr, "G.k.4.r.6b"},
    LeafMap{"actiondrug", "inboundRelationship[@typeCode=CAUS]/act/code/@code", C::kAction,
            oid::kActionTaken, nullptr, "G.k.8"},
    LeafMap{"drugadditional",
            "outboundRelationship2[@typeCode=REFR]/"
            "observation[additionalInformation]/value{ST}",
            C::kText, nullptr, nullptr, "G.k.11"},
};

// Relative to each ingredientSubstance row made by the activesubstance group.
constexpr std::array kSubstance{
    LeafMap{"activesubstancename", "name", C::kText, nullptr, nullptr, "G.k.2.3.r.1"},
};

// Relative to each causalityAssessment. Source and method go out as originalText only, and the
// result as a value{ST}.
constexpr std::array kRelatedness{
    LeafMap{"drugassessmentsource", "author/assignedEntity/code/originalText", C::kText, nullptr,
            nullptr, "G.k.9.i.2.r.1"},
    LeafMap{"drugassessmentmethod", "methodCode/originalText", C::kText, nullptr, nullptr,
            "G.k.9.i.2.r.2"},
    LeafMap{"drugresult", "value{ST}", C::kText, nullptr, nullptr, "G.k.9.i.2.r.3"},
};

// Entry order is the table order returned by PatientGroups. The history group's holder is the same
// organizer element that patientmedicalhistorytext in kPatient writes under. The death-cause group
// has an empty holder, so its each-path alone leads from primaryRole to each row.
const std::array kPatientGroups{
    GroupMap{"medicalhistoryepisode",
             "subjectOf2/organizer[relevantMedicalHistoryAndConcurrentConditions]",
             "component/observation", kHistory},
    GroupMap{"patientpastdrugtherapy", "subjectOf2/organizer[drugHistory]",
             "component/substanceAdministration", kPastDrug},
    GroupMap{"patientdeathcause", "", OBSERVATION("reportedCauseOfDeath"), kDeathCause},
    GroupMap{"patientautopsy", OBSERVATION("autopsy"),
             "outboundRelationship2[@typeCode=DRIV]/observation[causeOfDeath]", kAutopsy},
};

// Uses the same holder and each-paths as the first two patient groups; the leaf tables and the
// parent role as base keep them apart.
const std::array kParentGroups{
    GroupMap{"parentmedicalhistoryepisode",
             "subjectOf2/organizer[relevantMedicalHistoryAndConcurrentConditions]",
             "component/observation", kParentHistory},
    GroupMap{"parentpastdrugtherapy", "subjectOf2/organizer[drugHistory]",
             "component/substanceAdministration", kParentPastDrug},
};

// Every holder here is empty. Duplicate and linked reports are told apart by the @root predicate
// on their id, and primary sources by the sourceReport word on relatedInvestigation.
const std::array kReportGroups{
    GroupMap{"primarysource", "",
             "outboundRelationship[@typeCode=SPRT]/relatedInvestigation[sourceReport]/subjectOf2/"
             "controlActEvent/author/assignedEntity",
             kPrimarySource},
    GroupMap{"reportduplicate", "",
             "subjectOf1/controlActEvent/id[@root=2.16.840.1.113883.3.989.2.1.3.3|caseIdentifierOid]",
             kDuplicate},
    GroupMap{"linkedreport", "",
             "outboundRelationship[@typeCode=SPRT]/relatedInvestigation/subjectOf2/controlActEvent/"
             "id[@root=2.16.840.1.113883.3.989.2.1.3.2|ich-worldwide-case-identifier-oid]",
             kLinked},
};

// The holder kindOfProduct is shared with kDrug's product paths, so the ingredients of a drug sit
// beside its name.
const std::array kDrugGroups{
    GroupMap{"activesubstance", "consumable/instanceOfKind/kindOfProduct",
             "ingredient[@classCode=ACTI]/ingredientSubstance", kSubstance},
};

// Single groups are returned by reference rather than as one-entry spans.
const GroupMap kReactionGroup{"reaction", "", OBSERVATION("reaction"), kReaction};
// Each drug row is one substanceAdministration component under the drugInformation organizer;
// kDrug and DrugGroups are read relative to it.
const GroupMap kDrugGroup{"drug", "",
                          "subjectOf2/organizer[drugInformation]/component/substanceAdministration",
                          kDrug};
// The @classCode=OBS predicate tells test rows from the comment observation that
// resultstestsprocedures in kPatient writes under the same organizer.
const GroupMap kTestGroup{"test", "",
                          "subjectOf2/organizer[testsAndProceduresRelevantToTheInvestigation]/"
                          "component/observation[@classCode=OBS]",
                          kTest};
// The each-path names component/causalityAssessment[causality], with an empty holder.
const GroupMap kRelatednessGroup{"drugreactionrelatedness", "",
                                 "component/causalityAssessment[causality]", kRelatedness};

}  // namespace

// Each accessor converts a static array to a span over its storage. Callers must not keep data
// beyond what the span views, and they see the rows in table order.
std::span<const LeafMap> ReportLeaves() { return kReport; }
std::span<const LeafMap> PatientLeaves() { return kPatient; }
std::span<const LeafMap> DeathLeaves() { return kDeath; }
std::span<const LeafMap> ParentLeaves() { return kParent; }
std::span<const LeafMap> SenderLeaves() { return kSender; }
std::span<const LeafMap> HeaderLeaves() { return kHeader; }
std::span<const LeafMap> SummaryLeaves() { return kSummary; }
// The spans view GroupMap arrays whose own leaves spans point into the leaf arrays above.
std::span<const GroupMap> PatientGroups() { return kPatientGroups; }
std::span<const GroupMap> ParentGroups() { return kParentGroups; }
std::span<const GroupMap> ReportGroups() { return kReportGroups; }
std::span<const GroupMap> DrugGroups() { return kDrugGroups; }
// The returned reference views one static GroupMap object.
const GroupMap& ReactionGroup() { return kReactionGroup; }
const GroupMap& DrugGroup() { return kDrugGroup; }
const GroupMap& TestGroup() { return kTestGroup; }
const GroupMap& RelatednessGroup() { return kRelatednessGroup; }

}  // namespace corvane::r3
