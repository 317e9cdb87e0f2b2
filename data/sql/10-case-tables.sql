-- Case tables: one table per group element of the two messages.
--
-- A table is named exactly as its element and holds one TEXT column per leaf element that the
-- group holds directly, named exactly as the leaf (same letter case). The import finds leaves by
-- these names, and the export writes a row's leaves in column order, so the leaf columns follow
-- the element order of the message layout. Do not reorder them.
--
-- Key columns come first in every table. ID and Version carry the case key (safetyreportid and
-- safetyreportversion). S_Num and SS_Num number repeated elements and stay Null where no
-- numbering applies (see docs/database.md). Seq_Num numbers the rows in the order they were
-- stored, on every engine; the jobs that read rows "in stored order" sort by it, and it is never
-- an element of the message. A stored case is refused by the program before anything is
-- written; the unique key on safetyreport also refuses it when two officers import the same
-- case at the same moment.
--
-- Leaf values are kept as the text that stood between the tags, so every leaf column is TEXT
-- (no length limit, narratives included).

-- ICSR message

-- <ichicsrmessageheader>, in <ichicsr>
CREATE TABLE ichicsrmessageheader (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  messagetype TEXT,
  messageformatversion TEXT,
  messageformatrelease TEXT,
  messagenumb TEXT,
  messagesenderidentifier TEXT,
  messagereceiveridentifier TEXT,
  messagedateformat TEXT,
  messagedate TEXT
);
CREATE INDEX ichicsrmessageheader_case ON ichicsrmessageheader (ID, Version, S_Num);

-- <safetyreport>, in <ichicsr>
CREATE TABLE safetyreport (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  safetyreportversion TEXT,
  safetyreportid TEXT,
  primarysourcecountry TEXT,
  occurcountry TEXT,
  transmissiondateformat TEXT,
  transmissiondate TEXT,
  reporttype TEXT,
  serious TEXT,
  seriousnessdeath TEXT,
  seriousnesslifethreatening TEXT,
  seriousnesshospitalization TEXT,
  seriousnessdisabling TEXT,
  seriousnesscongenitalanomali TEXT,
  seriousnessother TEXT,
  receivedateformat TEXT,
  receivedate TEXT,
  receiptdateformat TEXT,
  receiptdate TEXT,
  additionaldocument TEXT,
  documentlist TEXT,
  fulfillexpeditecriteria TEXT,
  authoritynumb TEXT,
  companynumb TEXT,
  duplicate TEXT,
  casenullification TEXT,
  nullificationreason TEXT,
  medicallyconfirm TEXT
);
CREATE UNIQUE INDEX safetyreport_case ON safetyreport (ID, Version, S_Num);

-- <reportduplicate>, in <safetyreport>
CREATE TABLE reportduplicate (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  duplicatesource TEXT,
  duplicatenumb TEXT
);
CREATE INDEX reportduplicate_case ON reportduplicate (ID, Version, S_Num);

-- <linkedreport>, in <safetyreport>
CREATE TABLE linkedreport (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  linkreportnumb TEXT
);
CREATE INDEX linkedreport_case ON linkedreport (ID, Version, S_Num);

-- <primarysource>, in <safetyreport>
CREATE TABLE primarysource (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  reportertitle TEXT,
  reportergivename TEXT,
  reportermiddlename TEXT,
  reporterfamilyname TEXT,
  reporterorganization TEXT,
  reporterdepartment TEXT,
  reporterstreet TEXT,
  reportercity TEXT,
  reporterstate TEXT,
  reporterpostcode TEXT,
  reportercountry TEXT,
  qualification TEXT,
  literaturereference TEXT,
  studyname TEXT,
  sponsorstudynumb TEXT,
  observestudytype TEXT
);
CREATE INDEX primarysource_case ON primarysource (ID, Version, S_Num);

-- <sender>, in <safetyreport>
CREATE TABLE sender (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  sendertype TEXT,
  senderorganization TEXT,
  senderdepartment TEXT,
  sendertitle TEXT,
  sendergivename TEXT,
  sendermiddlename TEXT,
  senderfamilyname TEXT,
  senderstreetaddress TEXT,
  sendercity TEXT,
  senderstate TEXT,
  senderpostcode TEXT,
  sendercountrycode TEXT,
  sendertel TEXT,
  sendertelextension TEXT,
  sendertelcountrycode TEXT,
  senderfax TEXT,
  senderfaxextension TEXT,
  senderfaxcountrycode TEXT,
  senderemailaddress TEXT
);
CREATE INDEX sender_case ON sender (ID, Version, S_Num);

-- <receiver>, in <safetyreport>
CREATE TABLE receiver (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  receivertype TEXT,
  receiverorganization TEXT,
  receiverdepartment TEXT,
  receivertitle TEXT,
  receivergivename TEXT,
  receivermiddlename TEXT,
  receiverfamilyname TEXT,
  receiverstreetaddress TEXT,
  receivercity TEXT,
  receiverstate TEXT,
  receiverpostcode TEXT,
  receivercountrycode TEXT,
  receivertel TEXT,
  receivertelextension TEXT,
  receivertelcountrycode TEXT,
  receiverfax TEXT,
  receiverfaxextension TEXT,
  receiverfaxcountrycode TEXT,
  receiveremailaddress TEXT
);
CREATE INDEX receiver_case ON receiver (ID, Version, S_Num);

-- <patient>, in <safetyreport>
CREATE TABLE patient (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  patientinitial TEXT,
  patientgpmedicalrecordnumb TEXT,
  patientspecialistrecordnumb TEXT,
  patienthospitalrecordnumb TEXT,
  patientinvestigationnumb TEXT,
  patientbirthdateformat TEXT,
  patientbirthdate TEXT,
  patientonsetage TEXT,
  patientonsetageunit TEXT,
  gestationperiod TEXT,
  gestationperiodunit TEXT,
  patientagegroup TEXT,
  patientweight TEXT,
  patientheight TEXT,
  patientsex TEXT,
  lastmenstrualdateformat TEXT,
  patientlastmenstrualdate TEXT,
  patientmedicalhistorytext TEXT,
  resultstestsprocedures TEXT
);
CREATE INDEX patient_case ON patient (ID, Version, S_Num);

-- <medicalhistoryepisode>, in <patient>
CREATE TABLE medicalhistoryepisode (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  patientepisodenamemeddraversion TEXT,
  patientepisodename TEXT,
  patientmedicalstartdateformat TEXT,
  patientmedicalstartdate TEXT,
  patientmedicalcontinue TEXT,
  patientmedicalenddateformat TEXT,
  patientmedicalenddate TEXT,
  patientmedicalcomment TEXT
);
CREATE INDEX medicalhistoryepisode_case ON medicalhistoryepisode (ID, Version, S_Num);

-- <patientpastdrugtherapy>, in <patient>
CREATE TABLE patientpastdrugtherapy (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  patientdrugname TEXT,
  patientdrugstartdateformat TEXT,
  patientdrugstartdate TEXT,
  patientdrugenddateformat TEXT,
  patientdrugenddate TEXT,
  patientindicationmeddraversion TEXT,
  patientdrugindication TEXT,
  patientdrgreactionmeddraversion TEXT,
  patientdrugreaction TEXT
);
CREATE INDEX patientpastdrugtherapy_case ON patientpastdrugtherapy (ID, Version, S_Num);

-- <patientdeath>, in <patient>
CREATE TABLE patientdeath (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  patientdeathdateformat TEXT,
  patientdeathdate TEXT,
  patientautopsyyesno TEXT
);
CREATE INDEX patientdeath_case ON patientdeath (ID, Version, S_Num);

-- <patientdeathcause>, in <patientdeath>
CREATE TABLE patientdeathcause (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  patientdeathreportmeddraversion TEXT,
  patientdeathreport TEXT
);
CREATE INDEX patientdeathcause_case ON patientdeathcause (ID, Version, S_Num);

-- <patientautopsy>, in <patientdeath>
CREATE TABLE patientautopsy (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  patientdetermautopsmeddraversion TEXT,
  patientdetermineautopsy TEXT
);
CREATE INDEX patientautopsy_case ON patientautopsy (ID, Version, S_Num);

-- <parent>, in <patient>
CREATE TABLE parent (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  parentidentification TEXT,
  parentbirthdateformat TEXT,
  parentbirthdate TEXT,
  parentage TEXT,
  parentageunit TEXT,
  parentlastmenstrualdateformat TEXT,
  parentlastmenstrualdate TEXT,
  parentweight TEXT,
  parentheight TEXT,
  parentsex TEXT,
  parentmedicalrelevanttext TEXT
);
CREATE INDEX parent_case ON parent (ID, Version, S_Num);

-- <parentmedicalhistoryepisode>, in <parent>
CREATE TABLE parentmedicalhistoryepisode (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  parentmdepisodemeddraversion TEXT,
  parentmedicalepisodename TEXT,
  parentmedicalstartdateformat TEXT,
  parentmedicalstartdate TEXT,
  parentmedicalcontinue TEXT,
  parentmedicalenddateformat TEXT,
  parentmedicalenddate TEXT,
  parentmedicalcomment TEXT
);
CREATE INDEX parentmedicalhistoryepisode_case ON parentmedicalhistoryepisode (ID, Version, S_Num);

-- <parentpastdrugtherapy>, in <parent>
CREATE TABLE parentpastdrugtherapy (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  parentdrugname TEXT,
  parentdrugstartdateformat TEXT,
  parentdrugstartdate TEXT,
  parentdrugenddateformat TEXT,
  parentdrugenddate TEXT,
  parentdrgindicationmeddraversion TEXT,
  parentdrugindication TEXT,
  parentdrgreactionmeddraversion TEXT,
  parentdrugreaction TEXT
);
CREATE INDEX parentpastdrugtherapy_case ON parentpastdrugtherapy (ID, Version, S_Num);

-- <reaction>, in <patient>
CREATE TABLE reaction (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  primarysourcereaction TEXT,
  reactionmeddraversionllt TEXT,
  reactionmeddrallt TEXT,
  reactionmeddraversionpt TEXT,
  reactionmeddrapt TEXT,
  termhighlighted TEXT,
  reactionstartdateformat TEXT,
  reactionstartdate TEXT,
  reactionenddateformat TEXT,
  reactionenddate TEXT,
  reactionduration TEXT,
  reactiondurationunit TEXT,
  reactionfirsttime TEXT,
  reactionfirsttimeunit TEXT,
  reactionlasttime TEXT,
  reactionlasttimeunit TEXT,
  reactionoutcome TEXT
);
CREATE INDEX reaction_case ON reaction (ID, Version, S_Num);

-- <test>, in <patient>
CREATE TABLE test (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  testdateformat TEXT,
  testdate TEXT,
  testname TEXT,
  testresult TEXT,
  testunit TEXT,
  lowtestrange TEXT,
  hightestrange TEXT,
  moreinformation TEXT
);
CREATE INDEX test_case ON test (ID, Version, S_Num);

-- <drug>, in <patient>
CREATE TABLE drug (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  drugcharacterization TEXT,
  medicinalproduct TEXT,
  obtaindrugcountry TEXT,
  drugbatchnumb TEXT,
  drugauthorizationnumb TEXT,
  drugauthorizationcountry TEXT,
  drugauthorizationholder TEXT,
  drugstructuredosagenumb TEXT,
  drugstructuredosageunit TEXT,
  drugseparatedosagenumb TEXT,
  drugintervaldosageunitnumb TEXT,
  drugintervaldosagedefinition TEXT,
  drugcumulativedosagenumb TEXT,
  drugcumulativedosageunit TEXT,
  drugdosagetext TEXT,
  drugdosageform TEXT,
  drugadministrationroute TEXT,
  drugparadministration TEXT,
  reactiongestationperiod TEXT,
  reactiongestationperiodunit TEXT,
  drugindicationmeddraversion TEXT,
  drugindication TEXT,
  drugstartdateformat TEXT,
  drugstartdate TEXT,
  drugstartperiod TEXT,
  drugstartperiodunit TEXT,
  druglastperiod TEXT,
  druglastperiodunit TEXT,
  drugenddateformat TEXT,
  drugenddate TEXT,
  drugtreatmentduration TEXT,
  drugtreatmentdurationunit TEXT,
  actiondrug TEXT,
  drugrecurreadministration TEXT,
  drugadditional TEXT
);
CREATE INDEX drug_case ON drug (ID, Version, S_Num);

-- <activesubstance>, in <drug>
CREATE TABLE activesubstance (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  activesubstancename TEXT
);
CREATE INDEX activesubstance_case ON activesubstance (ID, Version, S_Num);

-- <drugrecurrence>, in <drug>
CREATE TABLE drugrecurrence (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  drugrecuractionmeddraversion TEXT,
  drugrecuraction TEXT
);
CREATE INDEX drugrecurrence_case ON drugrecurrence (ID, Version, S_Num);

-- <drugreactionrelatedness>, in <drug>
CREATE TABLE drugreactionrelatedness (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  drugreactionassesmeddraversion TEXT,
  drugreactionasses TEXT,
  drugassessmentsource TEXT,
  drugassessmentmethod TEXT,
  drugresult TEXT
);
CREATE INDEX drugreactionrelatedness_case ON drugreactionrelatedness (ID, Version, S_Num);

-- <summary>, in <patient>
CREATE TABLE summary (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  narrativeincludeclinical TEXT,
  reportercomment TEXT,
  senderdiagnosismeddraversion TEXT,
  senderdiagnosis TEXT,
  sendercomment TEXT
);
CREATE INDEX summary_case ON summary (ID, Version, S_Num);

-- J-item file: the additional items of the regulator, one root group holding three repeating
-- groups. The root's first leaf column sits at position 4 (counting the key columns from 0): the
-- export writes the root's leaves after its groups when that leaf is present, which is the
-- element order of the J-item layout.

-- <mhlwadminitemsicsr>, root of the J-item file
CREATE TABLE mhlwadminitemsicsr (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  mhlwadmicsrmhlwcumreporttimes TEXT,
  mhlwadmicsrcompleteclass TEXT,
  mhlwadmicsrcommentsincomplete TEXT,
  mhlwadmicsrnewdrugclass TEXT,
  mhlwadmicsrcountermeasures TEXT,
  mhlwadmicsrreporttimesevent TEXT,
  mhlwcompoundnum TEXT
);
CREATE INDEX mhlwadminitemsicsr_case ON mhlwadminitemsicsr (ID, Version, S_Num);

-- <mhlwadmicsrcasenum>, in <mhlwadminitemsicsr>
CREATE TABLE mhlwadmicsrcasenum (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  mhlwadmicsrcasenumclass TEXT,
  mhlwadmicsrcasenumb TEXT
);
CREATE INDEX mhlwadmicsrcasenum_case ON mhlwadmicsrcasenum (ID, Version, S_Num);

-- <mhlwadmicsrinfoobtndatesource>, in <mhlwadminitemsicsr>
CREATE TABLE mhlwadmicsrinfoobtndatesource (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  mhlwadmicsrinfoobtndateformat TEXT,
  mhlwadmicsrinfoobtndate TEXT,
  mhlwadmicsrinfosource TEXT
);
CREATE INDEX mhlwadmicsrinfoobtndatesource_case ON mhlwadmicsrinfoobtndatesource (ID, Version, S_Num);

-- <mhlwabstractofstudy>, in <mhlwadminitemsicsr>
CREATE TABLE mhlwabstractofstudy (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  SS_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  mhlwindicationforstudy TEXT,
  mhlwphaseofstudies TEXT,
  mhlwnumbofptundertreatment TEXT
);
CREATE INDEX mhlwabstractofstudy_case ON mhlwabstractofstudy (ID, Version, S_Num);

-- E2B(R3) items that have no R2 column, kept per case so that an R3 export writes them back:
-- S_Num numbers them in message order, item is the R3 item (or element) name, location the
-- element they stood below ("reaction[2]", "drug[1]/activesubstance[1]", ...) and value
-- their XML. Seq_Num keeps their stored order, as in the case tables.
CREATE TABLE r3_kept_items (
  ID TEXT NOT NULL,
  Version TEXT NOT NULL,
  S_Num INTEGER,
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  item TEXT,
  location TEXT,
  value TEXT
);
CREATE INDEX r3_kept_items_case ON r3_kept_items (ID, Version, S_Num);
