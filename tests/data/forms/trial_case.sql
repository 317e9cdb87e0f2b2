-- A foreign clinical-trial adverse reaction case for the trial, research and measure pages:
-- a class and case number, a compound code, three trial outline rows (one without a phase,
-- one with a code the tables lack), an authority case number, three reactions stored out of
-- outcome order, and free texts with a stored "<" and ">" that must reach the pages escaped.
INSERT INTO safetyreport (ID, Version, S_Num, safetyreportversion, safetyreportid,
  primarysourcecountry, occurcountry, transmissiondateformat, transmissiondate, reporttype,
  serious, seriousnessdeath, seriousnesslifethreatening, seriousnesshospitalization,
  seriousnessdisabling, seriousnesscongenitalanomali, seriousnessother, receivedateformat,
  receivedate, receiptdateformat, receiptdate, additionaldocument, fulfillexpeditecriteria,
  authoritynumb, companynumb, medicallyconfirm)
VALUES ('JP-TRIAL-0001', '1', 1, '1', 'JP-TRIAL-0001', 'US', 'US', '102', '20040312', '2',
  '1', '2', '1', '1', '2', '2', '1', '102', '20040301', '102', '20040305', '2', '1',
  'FDA-2004-0001', 'LABS-0042', '1');
INSERT INTO primarysource (ID, Version, S_Num, SS_Num, qualification, reportercountry,
  studyname, sponsorstudynumb, observestudytype)
VALUES ('JP-TRIAL-0001', '1', 1, 1, '1', 'US', 'DM-1234 第Ⅱ相試験', 'DM-1234-201', '1');
INSERT INTO sender (ID, Version, S_Num, sendertype, senderorganization, sendertitle,
  sendergivename, senderfamilyname, senderstreetaddress, sendercity, senderstate)
VALUES ('JP-TRIAL-0001', '1', 1, '1', 'DEMO-LABS', '治験責任者', '次郎', '高橋',
  '中之島2-2-2', '大阪市北区', '大阪府');
INSERT INTO receiver (ID, Version, S_Num, receivertype, receiverorganization, receivertitle,
  receivergivename, receiverfamilyname)
VALUES ('JP-TRIAL-0001', '1', 1, '2', '独立行政法人医薬品医療機器総合機構', '理事長', '一郎',
  '鈴木');
INSERT INTO patient (ID, Version, S_Num, patientinitial, patientonsetage, patientonsetageunit,
  patientsex, patientmedicalhistorytext)
VALUES ('JP-TRIAL-0001', '1', 1, 'J.D.', '45', '801', '2',
  '米国臨床腫瘍学会にて公表' || char(13, 10) || '（2004年2月）');
INSERT INTO reaction (ID, Version, S_Num, primarysourcereaction, reactionmeddraversionllt,
  reactionmeddrallt, reactionmeddraversionpt, reactionmeddrapt, reactionoutcome)
VALUES
  ('JP-TRIAL-0001', '1', 1, '肝機能異常', '7.0', '肝機能検査値異常', '7.0', '肝機能異常', '1'),
  ('JP-TRIAL-0001', '1', 2, '間質性肺炎', '7.0', '間質性肺疾患', '7.0', '間質性肺疾患', '5'),
  ('JP-TRIAL-0001', '1', 3, '好中球減少', '7.0', '好中球数減少', '7.0', '好中球減少症', '3');
INSERT INTO drug (ID, Version, S_Num, drugcharacterization, medicinalproduct, obtaindrugcountry,
  drugbatchnumb, drugindicationmeddraversion, drugindication, actiondrug)
VALUES ('JP-TRIAL-0001', '1', 1, '1', 'DM-1234錠', 'US', 'TL-0007', '7.0', '非小細胞肺癌', '1');
INSERT INTO activesubstance (ID, Version, S_Num, SS_Num, activesubstancename)
VALUES ('JP-TRIAL-0001', '1', 1, 1, 'デモチニブ');
INSERT INTO summary (ID, Version, narrativeincludeclinical, reportercomment, sendercomment)
VALUES ('JP-TRIAL-0001', '1',
  '投与28日目に呼吸困難。' || char(13, 10) || '胸部CTで<GGO>所見、SpO2 <90% のため入院。',
  '治験薬との関連あり。', '因果関係は否定できない（Grade >3）。');
INSERT INTO mhlwadminitemsicsr (ID, Version, mhlwadmicsrmhlwcumreporttimes,
  mhlwadmicsrcompleteclass, mhlwadmicsrnewdrugclass, mhlwadmicsrcountermeasures,
  mhlwadmicsrreporttimesevent, mhlwcompoundnum)
VALUES ('JP-TRIAL-0001', '1', '2', '2', '3', '治験実施計画書の改訂を検討する。',
  '治験薬概要書に記載なし', 'DM-1234');
INSERT INTO mhlwadmicsrcasenum (ID, Version, S_Num, mhlwadmicsrcasenumclass,
  mhlwadmicsrcasenumb)
VALUES ('JP-TRIAL-0001', '1', 1, 'K', 'K-04000007');
INSERT INTO mhlwabstractofstudy (ID, Version, S_Num, mhlwindicationforstudy,
  mhlwphaseofstudies, mhlwnumbofptundertreatment)
VALUES
  ('JP-TRIAL-0001', '1', 1, '非小細胞肺癌', '3', '1'),
  ('JP-TRIAL-0001', '1', 2, '小細胞肺癌', NULL, '7'),
  ('JP-TRIAL-0001', '1', 3, '乳癌', '1', '2');
