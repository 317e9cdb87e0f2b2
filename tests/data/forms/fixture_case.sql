-- A small case for the report page tests: a domestic post-marketing adverse reaction case with
-- a class and case number, two reactions with different outcomes, one suspect drug, a death,
-- free texts with line breaks and a stored "<" that must reach the pages escaped.
INSERT INTO safetyreport (ID, Version, S_Num, safetyreportversion, safetyreportid,
  primarysourcecountry, occurcountry, transmissiondateformat, transmissiondate, reporttype,
  serious, seriousnessdeath, seriousnesslifethreatening, seriousnesshospitalization,
  seriousnessdisabling, seriousnesscongenitalanomali, seriousnessother, receivedateformat,
  receivedate, receiptdateformat, receiptdate, additionaldocument, documentlist,
  fulfillexpeditecriteria, companynumb, medicallyconfirm)
VALUES ('JP-FIX-0001', '1', 1, '1', 'JP-FIX-0001', 'JP', 'JP', '102', '20040105', '1', '1',
  '1', '2', '1', '2', '2', '2', '102', '20031201', '102', '20031220', '1', 'カルテ写し',
  '1', 'FIX-CO-0001', '1');
INSERT INTO reportduplicate (ID, Version, S_Num, SS_Num, duplicatesource, duplicatenumb)
VALUES ('JP-FIX-0001', '1', 1, 1, 'DEMO-PHARMA', 'DP-2003-0100');
INSERT INTO linkedreport (ID, Version, S_Num, SS_Num, linkreportnumb)
VALUES ('JP-FIX-0001', '1', 1, 1, 'JP-FIX-0000');
INSERT INTO primarysource (ID, Version, S_Num, SS_Num, reportergivename, reporterfamilyname,
  qualification, reportercountry, literaturereference)
VALUES ('JP-FIX-0001', '1', 1, 1, '花子', '佐藤', '1', 'JP', '日本臨床薬理学会誌 2003;34:1-5');
INSERT INTO sender (ID, Version, S_Num, sendertype, senderorganization, sendertitle,
  sendergivename, senderfamilyname, senderstreetaddress, sendercity, senderstate)
VALUES ('JP-FIX-0001', '1', 1, '1', 'DEMO-PHARMA', '安全管理責任者', '太郎', '山田',
  '大手町1-1-1', '千代田区', '東京都');
INSERT INTO receiver (ID, Version, S_Num, receivertype, receiverorganization, receivertitle,
  receivergivename, receiverfamilyname)
VALUES ('JP-FIX-0001', '1', 1, '2', '独立行政法人医薬品医療機器総合機構', '理事長', '一郎',
  '鈴木');
INSERT INTO patient (ID, Version, S_Num, patientinitial, patientonsetage, patientonsetageunit,
  patientweight, patientheight, patientsex, patientmedicalhistorytext, resultstestsprocedures)
VALUES ('JP-FIX-0001', '1', 1, 'T.K.', '72', '801', '58', '162', '1',
  '高血圧症（10年前から）' || char(13, 10) || '腎機能低下あり',
  'CRP <0.3 mg/dL（入院時）' || char(13, 10) || '心エコー：EF 30%');
INSERT INTO medicalhistoryepisode (ID, Version, S_Num, patientepisodenamemeddraversion,
  patientepisodename, patientmedicalcontinue)
VALUES ('JP-FIX-0001', '1', 1, '6.1', '高血圧', '1');
INSERT INTO patientdeath (ID, Version, patientdeathdateformat, patientdeathdate,
  patientautopsyyesno)
VALUES ('JP-FIX-0001', '1', '102', '20031215', '2');
INSERT INTO patientdeathcause (ID, Version, S_Num, patientdeathreportmeddraversion,
  patientdeathreport)
VALUES ('JP-FIX-0001', '1', 1, '6.1', '心不全');
INSERT INTO reaction (ID, Version, S_Num, primarysourcereaction, reactionmeddraversionllt,
  reactionmeddrallt, reactionmeddraversionpt, reactionmeddrapt, termhighlighted,
  reactionstartdateformat, reactionstartdate, reactionoutcome)
VALUES
  ('JP-FIX-0001', '1', 1, '皮膚の発疹', '6.1', '皮疹', '6.1', '発疹', '3', '102', '20031205',
   '1'),
  ('JP-FIX-0001', '1', 2, '心不全の悪化', '6.1', '心不全増悪', '6.1', '心不全', '1', '102',
   '20031210', '5');
INSERT INTO test (ID, Version, S_Num, testdateformat, testdate, testname, testresult, testunit)
VALUES ('JP-FIX-0001', '1', 1, '102', '20031210', 'CRP', '12.5', 'mg/dL');
INSERT INTO drug (ID, Version, S_Num, drugcharacterization, medicinalproduct, obtaindrugcountry,
  drugbatchnumb, drugauthorizationnumb, drugauthorizationcountry, drugindicationmeddraversion,
  drugindication, drugstartdateformat, drugstartdate, drugenddateformat, drugenddate,
  actiondrug, drugrecurreadministration)
VALUES ('JP-FIX-0001', '1', 1, '1', 'デモ錠10mg', 'JP', 'LOT-0315', '21500AMZ00001', 'JP',
  '6.1', '高血圧', '102', '20031101', '102', '20031210', '1', '3');
INSERT INTO activesubstance (ID, Version, S_Num, SS_Num, activesubstancename)
VALUES ('JP-FIX-0001', '1', 1, 1, 'デモサルタン');
INSERT INTO drugreactionrelatedness (ID, Version, S_Num, SS_Num,
  drugreactionassesmeddraversion, drugreactionasses, drugassessmentsource,
  drugassessmentmethod, drugresult)
VALUES ('JP-FIX-0001', '1', 1, 1, '6.1', '発疹', '担当医', '総合評価', '関連あり');
INSERT INTO summary (ID, Version, narrativeincludeclinical, reportercomment, sendercomment)
VALUES ('JP-FIX-0001', '1',
  '2003年11月1日 投与開始。' || char(13, 10) || '12月5日 発疹、12月10日 心不全悪化。',
  '本剤との関連は否定できない。', '因果関係は否定できないと考える。');
INSERT INTO mhlwadminitemsicsr (ID, Version, mhlwadmicsrmhlwcumreporttimes,
  mhlwadmicsrcompleteclass, mhlwadmicsrnewdrugclass, mhlwadmicsrcountermeasures,
  mhlwadmicsrreporttimesevent)
VALUES ('JP-FIX-0001', '1', '1', '1', '2', '使用上の注意の改訂を検討する。',
  '累積報告件数：2件');
INSERT INTO mhlwadmicsrcasenum (ID, Version, S_Num, mhlwadmicsrcasenumclass,
  mhlwadmicsrcasenumb)
VALUES ('JP-FIX-0001', '1', 1, 'B', 'B-03000123');
