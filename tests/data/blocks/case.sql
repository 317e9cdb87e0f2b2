-- A small case, BLK-1 version 1, for the golden pages of the section builders, as the import
-- stores it: a row per element, numbered by S_Num and SS_Num, absent leaves left Null. Rows
-- are inserted out of their order where the builders must sort them. BLK-1 version 2 and
-- BLK-2 share dates and drugs with it and must never show.

-- Reactions: S_Num 2 is complete; S_Num 1 has only a reported term, a date without its format
-- and an outcome the code table does not know; S_Num 3 is empty.
INSERT INTO reaction (ID, Version, S_Num, primarysourcereaction, reactionmeddraversionpt,
  reactionmeddrapt, reactionmeddrallt, termhighlighted, reactionstartdateformat,
  reactionstartdate, reactionenddateformat, reactionenddate, reactionduration,
  reactiondurationunit, reactionfirsttime, reactionfirsttimeunit, reactionlasttime,
  reactionlasttimeunit, reactionoutcome) VALUES
  ('BLK-1', '1', 2, '熱が出た', '7.0', '発熱', '発熱', '1', '102', '20041005', '610',
   '200410', '3', '804', '2', '803', '5', '805', '1');
INSERT INTO reaction (ID, Version, S_Num, primarysourcereaction, termhighlighted,
  reactionstartdate, reactionoutcome) VALUES
  ('BLK-1', '1', 1, 'headache <severe> & dizzy', '3', '20041001', '9');
INSERT INTO reaction (ID, Version, S_Num) VALUES ('BLK-1', '1', 3);
INSERT INTO reaction (ID, Version, S_Num, reactionmeddrapt) VALUES
  ('BLK-1', '2', 1, '別版の事象'),
  ('BLK-2', '1', 1, '別症例の事象');

-- Drugs: 1 suspect with a structured dose and a treatment duration, 2 concomitant with a
-- free-text dose and the parent's route, 3 interacting with a dose every two weeks and an end
-- date only, 4 suspect with a duration that lacks its unit.
INSERT INTO drug (ID, Version, S_Num, drugcharacterization, medicinalproduct, obtaindrugcountry,
  drugbatchnumb, drugauthorizationcountry, drugstructuredosagenumb, drugstructuredosageunit,
  drugseparatedosagenumb, drugintervaldosageunitnumb, drugintervaldosagedefinition,
  drugdosageform, drugadministrationroute, drugindication, drugstartdateformat, drugstartdate,
  drugstartperiod, drugstartperiodunit, drugtreatmentduration, drugtreatmentdurationunit,
  actiondrug, drugrecurreadministration, drugadditional) VALUES
  ('BLK-1', '1', 1, '1', 'ドラッグＡ錠', 'JP', 'LOT<1>', 'US', '100', '003', '3', '1', '804',
   'TAB', '048', '高血圧', '102', '20040901', '35', '804', '30', '804', '1', '1',
   '併用注意<あり>');
INSERT INTO drug (ID, Version, S_Num, drugcharacterization, medicinalproduct, drugdosagetext,
  drugparadministration, drugdosageform, drugtreatmentduration, drugtreatmentdurationunit)
  VALUES ('BLK-1', '1', 2, '2', '併用薬Ｂ', '1日2回 <食後>', '030', 'XYZ', '7', '804');
INSERT INTO drug (ID, Version, S_Num, drugcharacterization, medicinalproduct,
  drugauthorizationcountry, drugstructuredosagenumb, drugstructuredosageunit,
  drugseparatedosagenumb, drugintervaldosageunitnumb, drugintervaldosagedefinition,
  drugenddateformat, drugenddate, druglastperiod, druglastperiodunit, actiondrug,
  drugrecurreadministration) VALUES
  ('BLK-1', '1', 3, '3', 'ドラッグＣ', 'US', '2', '032', '1', '2', '803', '102', '20041010',
   '4', '999', '7', '9');
INSERT INTO drug (ID, Version, S_Num, drugcharacterization, drugtreatmentduration,
  drugstartperiod) VALUES
  ('BLK-1', '1', 4, '1', '14', '3');
INSERT INTO drug (ID, Version, S_Num, drugcharacterization, medicinalproduct) VALUES
  ('BLK-1', '2', 1, '1', '別版の薬'),
  ('BLK-2', '1', 1, '1', '別症例の薬');

INSERT INTO activesubstance (ID, Version, S_Num, SS_Num, activesubstancename) VALUES
  ('BLK-1', '1', 1, 1, '成分ア'),
  ('BLK-1', '1', 1, 2, NULL),
  ('BLK-1', '1', 2, 1, '成分イ'),
  ('BLK-2', '1', 1, 1, '別症例の成分');

INSERT INTO drugrecurrence (ID, Version, S_Num, SS_Num, drugrecuraction) VALUES
  ('BLK-1', '1', 1, 1, '発熱'),
  ('BLK-1', '1', 1, 2, '頭痛');

-- Two assessments of drug 1, stored second first; the second has no method.
INSERT INTO drugreactionrelatedness (ID, Version, S_Num, SS_Num, drugreactionasses,
  drugassessmentsource, drugassessmentmethod, drugresult) VALUES
  ('BLK-1', '1', 1, 2, '頭痛', '報告者', NULL, '否定できない'),
  ('BLK-1', '1', 1, 1, '発熱', '報告者', 'グローバルイントロスペクション', '関連あり'),
  ('BLK-1', '1', 3, 1, '発熱', NULL, NULL, NULL);

-- Medical history: continuing with an end date, stopped, no code with an end date that lacks
-- its format.
INSERT INTO medicalhistoryepisode (ID, Version, S_Num, patientepisodename,
  patientmedicalstartdateformat, patientmedicalstartdate, patientmedicalcontinue,
  patientmedicalenddateformat, patientmedicalenddate, patientmedicalcomment) VALUES
  ('BLK-1', '1', 2, '糖尿病', '610', '199903', '2', NULL, NULL, NULL),
  ('BLK-1', '1', 1, '高血圧', '102', '19980401', '1', '102', '20040101', '内服治療中'),
  ('BLK-1', '1', 3, NULL, NULL, NULL, NULL, NULL, '2003', NULL);

INSERT INTO patientpastdrugtherapy (ID, Version, S_Num, patientdrugname,
  patientdrugstartdateformat, patientdrugstartdate, patientdrugenddateformat,
  patientdrugenddate, patientdrugindication, patientdrugreaction) VALUES
  ('BLK-1', '1', 1, '旧薬', '602', '2001', '610', '200205', '不眠', '発疹'),
  ('BLK-1', '1', 2, '旧薬２', '602', '2001', NULL, '2002', NULL, NULL);

INSERT INTO parentmedicalhistoryepisode (ID, Version, S_Num, parentmedicalepisodename,
  parentmedicalstartdateformat, parentmedicalstartdate, parentmedicalcontinue,
  parentmedicalcomment) VALUES
  ('BLK-1', '1', 1, '喘息', '602', '1990', NULL, '小児期から'),
  ('BLK-1', '1', 2, '貧血', NULL, '1995', '3', NULL);

INSERT INTO parentpastdrugtherapy (ID, Version, S_Num, parentdrugname, parentdrugstartdateformat,
  parentdrugstartdate, parentdrugindication) VALUES
  ('BLK-1', '1', 1, '母の薬', '102', '20030101', '喘息');

-- Tests: ALT twice on one date (the greater shows), the same date under two formats, a test
-- without name, unit or date, and a test name the test code table does not know.
INSERT INTO test (ID, Version, S_Num, testname, testunit, lowtestrange, hightestrange,
  testresult, testdate, testdateformat, moreinformation) VALUES
  ('BLK-1', '1', 1, 'ALT', 'IU/L', '5', '40', '35', '20041005', '102', '2'),
  ('BLK-1', '1', 2, 'ALT', 'IU/L', '5', '40', '48', '20041005', '102', '1'),
  ('BLK-1', '1', 3, 'ALT', 'IU/L', '5', '40', '30', '200410', '610', NULL),
  ('BLK-1', '1', 4, 'AST', 'IU/L', '10', '40', '52', '20041005', '204', '2'),
  ('BLK-1', '1', 5, NULL, NULL, NULL, NULL, '陽性', NULL, '102', NULL),
  ('BLK-1', '1', 6, 'CRP', 'mg/dL', NULL, '0.3', '<0.1', '20041005', '102', NULL),
  ('BLK-2', '1', 1, 'ALT', 'IU/L', '5', '40', '99', '20050101', '102', '1');
