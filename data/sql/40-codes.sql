-- Rows of the code tables (UTF-8; every text must also exist in CP932, the
-- encoding of the report pages). Codes are written exactly as the messages
-- carry them: one digit for the E2B yes/no style lists, three digits for units,
-- formats and routes.

-- ---------------------------------------------------------------------------
-- TC_ICSR_CODE: E2B(M) coded elements, as the ICSR DTD lists their values.
-- ---------------------------------------------------------------------------

-- A.1.4 Type of report
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('reporttype', '1', '自発報告'),
  ('reporttype', '2', '試験からの報告'),
  ('reporttype', '3', 'その他'),
  ('reporttype', '4', '送信者が入手不能（不明）');

-- A.1.5.1 Serious
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('serious', '1', '重篤'),
  ('serious', '2', '非重篤');

-- A.1.5.2 Seriousness criteria, each a yes/no flag
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('seriousnessdeath', '1', 'はい'),
  ('seriousnessdeath', '2', 'いいえ'),
  ('seriousnesslifethreatening', '1', 'はい'),
  ('seriousnesslifethreatening', '2', 'いいえ'),
  ('seriousnesshospitalization', '1', 'はい'),
  ('seriousnesshospitalization', '2', 'いいえ'),
  ('seriousnessdisabling', '1', 'はい'),
  ('seriousnessdisabling', '2', 'いいえ'),
  ('seriousnesscongenitalanomali', '1', 'はい'),
  ('seriousnesscongenitalanomali', '2', 'いいえ'),
  ('seriousnessother', '1', 'はい'),
  ('seriousnessother', '2', 'いいえ');

-- A.1.8.1 Are additional documents available
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('additionaldocument', '1', 'はい'),
  ('additionaldocument', '2', 'いいえ');

-- A.1.9 Does this case fulfil the local criteria for an expedited report
-- (in print mode with a case number class, TC_MHLW_CODE gives the class's wording)
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('fulfillexpeditecriteria', '1', 'はい'),
  ('fulfillexpeditecriteria', '2', 'いいえ');

-- A.1.11 Other case identifiers in previous transmissions
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('duplicate', '1', 'あり');

-- A.1.13 Report nullification
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('casenullification', '1', '取り下げ');

-- A.1.14 Medically confirmed (consumer reports)
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('medicallyconfirm', '1', 'あり'),
  ('medicallyconfirm', '2', 'なし');

-- A.2.1.4 Qualification of the primary source
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('qualification', '1', '医師'),
  ('qualification', '2', '薬剤師'),
  ('qualification', '3', 'その他の医療専門家'),
  ('qualification', '4', '弁護士'),
  ('qualification', '5', '消費者又はその他の非医療専門家');

-- A.2.3.3 Study type in which the reaction was observed
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('observestudytype', '1', '臨床試験'),
  ('observestudytype', '2', '個々の患者への使用'),
  ('observestudytype', '3', 'その他の試験');

-- A.3.1.1 Type of sender
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('sendertype', '1', '製薬企業'),
  ('sendertype', '2', '規制当局'),
  ('sendertype', '3', '医療専門家'),
  ('sendertype', '4', '地域ファーマコビジランスセンター'),
  ('sendertype', '5', 'WHO国際医薬品モニタリング協力センター'),
  ('sendertype', '6', 'その他');

-- A.3.2.1 Type of receiver (the DTD has no 3)
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('receivertype', '1', '製薬企業'),
  ('receivertype', '2', '規制当局'),
  ('receivertype', '4', '地域ファーマコビジランスセンター'),
  ('receivertype', '5', 'WHO国際医薬品モニタリング協力センター'),
  ('receivertype', '6', 'その他');

-- B.1.2.3 Patient age group
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('patientagegroup', '1', '新生児'),
  ('patientagegroup', '2', '乳児'),
  ('patientagegroup', '3', '小児'),
  ('patientagegroup', '4', '青年'),
  ('patientagegroup', '5', '成人'),
  ('patientagegroup', '6', '高齢者');

-- B.1.5 Sex (ISO 5218)
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('patientsex', '1', '男'),
  ('patientsex', '2', '女'),
  ('patientsex', '9', '特定されず'),
  ('patientsex', '0', '不明');

-- B.1.7.1d Continuing
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('patientmedicalcontinue', '1', '継続'),
  ('patientmedicalcontinue', '2', '中止'),
  ('patientmedicalcontinue', '3', '不明');

-- B.1.9.3 Was autopsy done
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('patientautopsyyesno', '1', 'あり'),
  ('patientautopsyyesno', '2', 'なし'),
  ('patientautopsyyesno', '3', '不明');

-- B.1.10.6 Sex of parent (ISO 5218)
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('parentsex', '1', '男'),
  ('parentsex', '2', '女'),
  ('parentsex', '9', '特定されず'),
  ('parentsex', '0', '不明');

-- B.1.10.7.1d Continuing
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('parentmedicalcontinue', '1', '継続'),
  ('parentmedicalcontinue', '2', '中止'),
  ('parentmedicalcontinue', '3', '不明');

-- B.2.i.3 Term highlighted by the reporter
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('termhighlighted', '1', '報告者が強調（非重篤）'),
  ('termhighlighted', '2', '報告者の強調なし（非重篤）'),
  ('termhighlighted', '3', '報告者が強調（重篤）'),
  ('termhighlighted', '4', '報告者の強調なし（重篤）');

-- B.2.i.8 Outcome of reaction at the time of last observation
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('reactionoutcome', '1', '回復'),
  ('reactionoutcome', '2', '軽快'),
  ('reactionoutcome', '3', '未回復'),
  ('reactionoutcome', '4', '回復したが後遺症あり'),
  ('reactionoutcome', '5', '死亡'),
  ('reactionoutcome', '6', '不明');

-- B.3.1.3 More information available
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('moreinformation', '1', 'あり'),
  ('moreinformation', '2', 'なし');

-- B.4.k.1 Characterization of drug role
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('drugcharacterization', '1', '被疑薬'),
  ('drugcharacterization', '2', '併用薬'),
  ('drugcharacterization', '3', '相互作用');

-- B.4.k.5.5 Definition of the interval unit; the drug table writes e.g. ×3/日, ×1/2週
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('drugintervaldosagedefinition', '801', '年'),
  ('drugintervaldosagedefinition', '802', '月'),
  ('drugintervaldosagedefinition', '803', '週'),
  ('drugintervaldosagedefinition', '804', '日'),
  ('drugintervaldosagedefinition', '805', '時間'),
  ('drugintervaldosagedefinition', '806', '分');

-- B.4.k.16 Action taken with drug
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('actiondrug', '1', '投与中止'),
  ('actiondrug', '2', '減量'),
  ('actiondrug', '3', '増量'),
  ('actiondrug', '4', '投与量変更せず'),
  ('actiondrug', '5', '不明'),
  ('actiondrug', '6', '該当せず');

-- B.4.k.17.1 Did reaction recur on readministration
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('drugrecurreadministration', '1', 'あり'),
  ('drugrecurreadministration', '2', 'なし'),
  ('drugrecurreadministration', '3', '不明');

-- ---------------------------------------------------------------------------
-- TC_ICSR_CODE: J-item coded elements.
-- ---------------------------------------------------------------------------

-- Case number class (報告分類): the report kind the regulator's identification
-- number belongs to; shown in full in code conversion mode.
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('mhlwadmicsrcasenumclass', 'A', '国内感染症症例報告（市販後）'),
  ('mhlwadmicsrcasenumclass', 'B', '国内副作用症例報告（市販後）'),
  ('mhlwadmicsrcasenumclass', 'C', '外国感染症症例報告（市販後）'),
  ('mhlwadmicsrcasenumclass', 'D', '外国副作用症例報告（市販後）'),
  ('mhlwadmicsrcasenumclass', 'E', '感染症研究報告（市販後）'),
  ('mhlwadmicsrcasenumclass', 'F', '副作用研究報告（市販後）'),
  ('mhlwadmicsrcasenumclass', 'G', '外国における製造等の中止、回収、廃棄等の措置報告（市販後）'),
  ('mhlwadmicsrcasenumclass', 'H', '国内感染症症例報告（治験）'),
  ('mhlwadmicsrcasenumclass', 'I', '国内副作用症例報告（治験）'),
  ('mhlwadmicsrcasenumclass', 'J', '外国感染症症例報告（治験）'),
  ('mhlwadmicsrcasenumclass', 'K', '外国副作用症例報告（治験）'),
  ('mhlwadmicsrcasenumclass', 'L', '感染症研究報告（治験）'),
  ('mhlwadmicsrcasenumclass', 'M', '副作用研究報告（治験）'),
  ('mhlwadmicsrcasenumclass', 'N', '外国における製造等の中止、回収、廃棄等の措置報告（治験）'),
  ('mhlwadmicsrcasenumclass', 'O', '医薬部外品研究報告'),
  ('mhlwadmicsrcasenumclass', 'P', '化粧品研究報告');

-- Complete / incomplete report
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('mhlwadmicsrcompleteclass', '1', '完了報告'),
  ('mhlwadmicsrcompleteclass', '2', '未完了報告');

-- New drug class of the first suspect drug
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('mhlwadmicsrnewdrugclass', '1', '新医薬品等（再審査期間中）'),
  ('mhlwadmicsrnewdrugclass', '2', '既承認医薬品'),
  ('mhlwadmicsrnewdrugclass', '3', '未承認医薬品');

-- Development phase of a study
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('mhlwphaseofstudies', '1', '第Ⅰ相'),
  ('mhlwphaseofstudies', '2', '第Ⅰ/Ⅱ相'),
  ('mhlwphaseofstudies', '3', '第Ⅱ相'),
  ('mhlwphaseofstudies', '4', '第Ⅱ/Ⅲ相'),
  ('mhlwphaseofstudies', '5', '第Ⅲ相'),
  ('mhlwphaseofstudies', '6', 'その他');

-- Patients still under treatment in the study
INSERT INTO TC_ICSR_CODE (DTD, code, kanj) VALUES
  ('mhlwnumbofptundertreatment', '1', 'あり'),
  ('mhlwnumbofptundertreatment', '2', 'なし'),
  ('mhlwnumbofptundertreatment', '3', '不明');

-- ---------------------------------------------------------------------------
-- TC_MHLW_CODE: J-item texts keyed by a class as well.
-- ---------------------------------------------------------------------------

-- Class 001: short report kind written before the case number (kind：number).
INSERT INTO TC_MHLW_CODE (DTD, class, code, kanj) VALUES
  ('mhlwadmicsrcasenumclass', '001', 'A', '国内感染症'),
  ('mhlwadmicsrcasenumclass', '001', 'B', '国内副作用'),
  ('mhlwadmicsrcasenumclass', '001', 'C', '外国感染症'),
  ('mhlwadmicsrcasenumclass', '001', 'D', '外国副作用'),
  ('mhlwadmicsrcasenumclass', '001', 'E', '感染症研究'),
  ('mhlwadmicsrcasenumclass', '001', 'F', '副作用研究'),
  ('mhlwadmicsrcasenumclass', '001', 'G', '外国措置'),
  ('mhlwadmicsrcasenumclass', '001', 'H', '治験国内感染症'),
  ('mhlwadmicsrcasenumclass', '001', 'I', '治験国内副作用'),
  ('mhlwadmicsrcasenumclass', '001', 'J', '治験外国感染症'),
  ('mhlwadmicsrcasenumclass', '001', 'K', '治験外国副作用'),
  ('mhlwadmicsrcasenumclass', '001', 'L', '治験感染症研究'),
  ('mhlwadmicsrcasenumclass', '001', 'M', '治験副作用研究'),
  ('mhlwadmicsrcasenumclass', '001', 'N', '治験外国措置'),
  ('mhlwadmicsrcasenumclass', '001', 'O', '医薬部外品研究'),
  ('mhlwadmicsrcasenumclass', '001', 'P', '化粧品研究');

-- Class 002: the kind in the page titles (医薬品　副作用　症例報告書, ...); for
-- research and measure reports the product kind that heads their titles.
INSERT INTO TC_MHLW_CODE (DTD, class, code, kanj) VALUES
  ('mhlwadmicsrcasenumclass', '002', 'A', '感染症'),
  ('mhlwadmicsrcasenumclass', '002', 'B', '副作用'),
  ('mhlwadmicsrcasenumclass', '002', 'C', '感染症'),
  ('mhlwadmicsrcasenumclass', '002', 'D', '副作用'),
  ('mhlwadmicsrcasenumclass', '002', 'E', '医薬品'),
  ('mhlwadmicsrcasenumclass', '002', 'F', '医薬品'),
  ('mhlwadmicsrcasenumclass', '002', 'G', '医薬品'),
  ('mhlwadmicsrcasenumclass', '002', 'H', '感染症'),
  ('mhlwadmicsrcasenumclass', '002', 'I', '副作用'),
  ('mhlwadmicsrcasenumclass', '002', 'J', '感染症'),
  ('mhlwadmicsrcasenumclass', '002', 'K', '副作用'),
  ('mhlwadmicsrcasenumclass', '002', 'L', '治験薬'),
  ('mhlwadmicsrcasenumclass', '002', 'M', '治験薬'),
  ('mhlwadmicsrcasenumclass', '002', 'N', '治験薬'),
  ('mhlwadmicsrcasenumclass', '002', 'O', '医薬部外品'),
  ('mhlwadmicsrcasenumclass', '002', 'P', '化粧品');

-- Class 003: the origin in the page titles (国内 or 外国).
INSERT INTO TC_MHLW_CODE (DTD, class, code, kanj) VALUES
  ('mhlwadmicsrcasenumclass', '003', 'A', '国内'),
  ('mhlwadmicsrcasenumclass', '003', 'B', '国内'),
  ('mhlwadmicsrcasenumclass', '003', 'C', '外国'),
  ('mhlwadmicsrcasenumclass', '003', 'D', '外国'),
  ('mhlwadmicsrcasenumclass', '003', 'E', '国内・外国'),
  ('mhlwadmicsrcasenumclass', '003', 'F', '国内・外国'),
  ('mhlwadmicsrcasenumclass', '003', 'G', '外国'),
  ('mhlwadmicsrcasenumclass', '003', 'H', '国内'),
  ('mhlwadmicsrcasenumclass', '003', 'I', '国内'),
  ('mhlwadmicsrcasenumclass', '003', 'J', '外国'),
  ('mhlwadmicsrcasenumclass', '003', 'K', '外国'),
  ('mhlwadmicsrcasenumclass', '003', 'L', '国内・外国'),
  ('mhlwadmicsrcasenumclass', '003', 'M', '国内・外国'),
  ('mhlwadmicsrcasenumclass', '003', 'N', '外国'),
  ('mhlwadmicsrcasenumclass', '003', 'O', '国内・外国'),
  ('mhlwadmicsrcasenumclass', '003', 'P', '国内・外国');

-- Expedite criteria per case number class (the class is the stored case number
-- class): post-marketing case reports are due in 15 or 30 days, trial case reports
-- in 7 or 15; research and measure reports have one deadline, so no days are named.
INSERT INTO TC_MHLW_CODE (DTD, class, code, kanj) VALUES
  ('fulfillexpeditecriteria', 'A', '1', 'はい（15日報告）'),
  ('fulfillexpeditecriteria', 'A', '2', 'いいえ（30日報告）'),
  ('fulfillexpeditecriteria', 'B', '1', 'はい（15日報告）'),
  ('fulfillexpeditecriteria', 'B', '2', 'いいえ（30日報告）'),
  ('fulfillexpeditecriteria', 'C', '1', 'はい（15日報告）'),
  ('fulfillexpeditecriteria', 'C', '2', 'いいえ（30日報告）'),
  ('fulfillexpeditecriteria', 'D', '1', 'はい（15日報告）'),
  ('fulfillexpeditecriteria', 'D', '2', 'いいえ（30日報告）'),
  ('fulfillexpeditecriteria', 'E', '1', 'はい'),
  ('fulfillexpeditecriteria', 'E', '2', 'いいえ'),
  ('fulfillexpeditecriteria', 'F', '1', 'はい'),
  ('fulfillexpeditecriteria', 'F', '2', 'いいえ'),
  ('fulfillexpeditecriteria', 'G', '1', 'はい'),
  ('fulfillexpeditecriteria', 'G', '2', 'いいえ'),
  ('fulfillexpeditecriteria', 'H', '1', 'はい（7日報告）'),
  ('fulfillexpeditecriteria', 'H', '2', 'いいえ（15日報告）'),
  ('fulfillexpeditecriteria', 'I', '1', 'はい（7日報告）'),
  ('fulfillexpeditecriteria', 'I', '2', 'いいえ（15日報告）'),
  ('fulfillexpeditecriteria', 'J', '1', 'はい（7日報告）'),
  ('fulfillexpeditecriteria', 'J', '2', 'いいえ（15日報告）'),
  ('fulfillexpeditecriteria', 'K', '1', 'はい（7日報告）'),
  ('fulfillexpeditecriteria', 'K', '2', 'いいえ（15日報告）'),
  ('fulfillexpeditecriteria', 'L', '1', 'はい'),
  ('fulfillexpeditecriteria', 'L', '2', 'いいえ'),
  ('fulfillexpeditecriteria', 'M', '1', 'はい'),
  ('fulfillexpeditecriteria', 'M', '2', 'いいえ'),
  ('fulfillexpeditecriteria', 'N', '1', 'はい'),
  ('fulfillexpeditecriteria', 'N', '2', 'いいえ'),
  ('fulfillexpeditecriteria', 'O', '1', 'はい'),
  ('fulfillexpeditecriteria', 'O', '2', 'いいえ'),
  ('fulfillexpeditecriteria', 'P', '1', 'はい'),
  ('fulfillexpeditecriteria', 'P', '2', 'いいえ');

-- Class 1: the seriousness criteria a flag set to 1 adds to the seriousness list.
INSERT INTO TC_MHLW_CODE (DTD, class, code, kanj) VALUES
  ('seriousnessdeath', '1', '1', '死亡'),
  ('seriousnesslifethreatening', '1', '1', '死亡につながるおそれ'),
  ('seriousnesshospitalization', '1', '1', '治療のための入院又は入院期間の延長'),
  ('seriousnessdisabling', '1', '1', '障害'),
  ('seriousnesscongenitalanomali', '1', '1', '後世代における先天性の疾病又は異常'),
  ('seriousnessother', '1', '1', 'その他の医学的に重要な状態');

-- ---------------------------------------------------------------------------
-- TC_route: E2B routes of administration (drugadministrationroute and
-- drugparadministration share the list).
-- ---------------------------------------------------------------------------

INSERT INTO TC_route (code, kanj) VALUES
  ('001', '耳内'),
  ('002', '頬側（バッカル）'),
  ('003', '皮膚'),
  ('004', '歯科用'),
  ('005', '子宮頸管内'),
  ('006', '副鼻腔内'),
  ('007', '気管内（挿管）'),
  ('008', '硬膜外'),
  ('009', '羊膜外'),
  ('010', '血液透析'),
  ('011', '陰茎海綿体内'),
  ('012', '羊膜内'),
  ('013', '動脈内'),
  ('014', '関節内'),
  ('015', '子宮内'),
  ('016', '心腔内'),
  ('017', '海綿体内'),
  ('018', '脳内'),
  ('019', '子宮頸部内'),
  ('020', '大槽内'),
  ('021', '角膜内'),
  ('022', '冠動脈内'),
  ('023', '皮内'),
  ('024', '椎間板内（脊髄内）'),
  ('025', '肝内'),
  ('026', '病巣内'),
  ('027', 'リンパ管内'),
  ('028', '骨髄内'),
  ('029', '髄膜内'),
  ('030', '筋肉内'),
  ('031', '眼内'),
  ('032', '心膜内'),
  ('033', '腹腔内'),
  ('034', '胸膜内'),
  ('035', '滑膜内'),
  ('036', '腫瘍内'),
  ('037', '髄腔内'),
  ('038', '胸腔内'),
  ('039', '気管内'),
  ('040', '静脈内（ボーラス）'),
  ('041', '静脈内（点滴）'),
  ('042', '静脈内（詳細不明）'),
  ('043', '膀胱内'),
  ('044', 'イオントフォレーシス'),
  ('045', '経鼻'),
  ('046', '密封包帯法'),
  ('047', '眼'),
  ('048', '経口'),
  ('049', '口腔咽頭'),
  ('050', 'その他'),
  ('051', '非経口'),
  ('052', '関節周囲'),
  ('053', '神経周囲'),
  ('054', '直腸'),
  ('055', '吸入（呼吸器）'),
  ('056', '球後'),
  ('057', '結膜下'),
  ('058', '皮下'),
  ('059', '真皮下'),
  ('060', '舌下'),
  ('061', '局所'),
  ('062', '経皮'),
  ('063', '経乳汁'),
  ('064', '経胎盤'),
  ('065', '不明'),
  ('066', '尿道'),
  ('067', '腟');

-- ---------------------------------------------------------------------------
-- TC_unit: E2B dose units (drugstructuredosageunit, drugcumulativedosageunit),
-- written directly after the dose number.
-- ---------------------------------------------------------------------------

INSERT INTO TC_unit (code, kanj) VALUES
  ('001', 'kg'),
  ('002', 'g'),
  ('003', 'mg'),
  ('004', 'μg'),
  ('005', 'ng'),
  ('006', 'pg'),
  ('007', 'mg/kg'),
  ('008', 'μg/kg'),
  ('009', 'mg/m2'),
  ('010', 'μg/m2'),
  ('011', 'L'),
  ('012', 'mL'),
  ('013', 'μL'),
  ('014', 'Bq'),
  ('015', 'GBq'),
  ('016', 'MBq'),
  ('017', 'kBq'),
  ('018', 'Ci'),
  ('019', 'mCi'),
  ('020', 'μCi'),
  ('021', 'nCi'),
  ('022', 'mol'),
  ('023', 'mmol'),
  ('024', 'μmol'),
  ('025', 'IU'),
  ('026', 'kIU'),
  ('027', 'MIU'),
  ('028', 'IU/kg'),
  ('029', 'mEq'),
  ('030', '%'),
  ('031', '滴'),
  ('032', 'DF');

-- ---------------------------------------------------------------------------
-- TC_DateFormat: every date of the message with its format element, and every
-- age, duration, period, interval and gestation with its unit element, with the
-- codes the ICSR DTD allows for that element.
-- ---------------------------------------------------------------------------

-- Dates: form is the layout keyword of the format code.
INSERT INTO TC_DateFormat (DTD_date, DTD_format, code, form) VALUES
  ('messagedate', 'messagedateformat', '204', 'CCYYMMDDHHMMSS'),
  ('transmissiondate', 'transmissiondateformat', '102', 'CCYYMMDD'),
  ('receivedate', 'receivedateformat', '102', 'CCYYMMDD'),
  ('receiptdate', 'receiptdateformat', '102', 'CCYYMMDD'),
  ('patientbirthdate', 'patientbirthdateformat', '102', 'CCYYMMDD'),
  ('patientlastmenstrualdate', 'lastmenstrualdateformat', '102', 'CCYYMMDD'),
  ('patientlastmenstrualdate', 'lastmenstrualdateformat', '610', 'CCYYMM'),
  ('patientlastmenstrualdate', 'lastmenstrualdateformat', '602', 'CCYY'),
  ('patientmedicalstartdate', 'patientmedicalstartdateformat', '102', 'CCYYMMDD'),
  ('patientmedicalstartdate', 'patientmedicalstartdateformat', '610', 'CCYYMM'),
  ('patientmedicalstartdate', 'patientmedicalstartdateformat', '602', 'CCYY'),
  ('patientmedicalenddate', 'patientmedicalenddateformat', '102', 'CCYYMMDD'),
  ('patientmedicalenddate', 'patientmedicalenddateformat', '610', 'CCYYMM'),
  ('patientmedicalenddate', 'patientmedicalenddateformat', '602', 'CCYY'),
  ('patientdrugstartdate', 'patientdrugstartdateformat', '102', 'CCYYMMDD'),
  ('patientdrugstartdate', 'patientdrugstartdateformat', '610', 'CCYYMM'),
  ('patientdrugstartdate', 'patientdrugstartdateformat', '602', 'CCYY'),
  ('patientdrugenddate', 'patientdrugenddateformat', '102', 'CCYYMMDD'),
  ('patientdrugenddate', 'patientdrugenddateformat', '610', 'CCYYMM'),
  ('patientdrugenddate', 'patientdrugenddateformat', '602', 'CCYY'),
  ('patientdeathdate', 'patientdeathdateformat', '102', 'CCYYMMDD'),
  ('patientdeathdate', 'patientdeathdateformat', '610', 'CCYYMM'),
  ('patientdeathdate', 'patientdeathdateformat', '602', 'CCYY'),
  ('parentbirthdate', 'parentbirthdateformat', '102', 'CCYYMMDD'),
  ('parentlastmenstrualdate', 'parentlastmenstrualdateformat', '102', 'CCYYMMDD'),
  ('parentmedicalstartdate', 'parentmedicalstartdateformat', '102', 'CCYYMMDD'),
  ('parentmedicalstartdate', 'parentmedicalstartdateformat', '610', 'CCYYMM'),
  ('parentmedicalstartdate', 'parentmedicalstartdateformat', '602', 'CCYY'),
  ('parentmedicalenddate', 'parentmedicalenddateformat', '102', 'CCYYMMDD'),
  ('parentmedicalenddate', 'parentmedicalenddateformat', '610', 'CCYYMM'),
  ('parentmedicalenddate', 'parentmedicalenddateformat', '602', 'CCYY'),
  ('parentdrugstartdate', 'parentdrugstartdateformat', '102', 'CCYYMMDD'),
  ('parentdrugstartdate', 'parentdrugstartdateformat', '610', 'CCYYMM'),
  ('parentdrugstartdate', 'parentdrugstartdateformat', '602', 'CCYY'),
  ('parentdrugenddate', 'parentdrugenddateformat', '102', 'CCYYMMDD'),
  ('parentdrugenddate', 'parentdrugenddateformat', '610', 'CCYYMM'),
  ('parentdrugenddate', 'parentdrugenddateformat', '602', 'CCYY'),
  ('reactionstartdate', 'reactionstartdateformat', '102', 'CCYYMMDD'),
  ('reactionstartdate', 'reactionstartdateformat', '203', 'CCYYMMDDHHMM'),
  ('reactionstartdate', 'reactionstartdateformat', '610', 'CCYYMM'),
  ('reactionstartdate', 'reactionstartdateformat', '602', 'CCYY'),
  ('reactionenddate', 'reactionenddateformat', '102', 'CCYYMMDD'),
  ('reactionenddate', 'reactionenddateformat', '203', 'CCYYMMDDHHMM'),
  ('reactionenddate', 'reactionenddateformat', '610', 'CCYYMM'),
  ('reactionenddate', 'reactionenddateformat', '602', 'CCYY'),
  ('testdate', 'testdateformat', '102', 'CCYYMMDD'),
  ('testdate', 'testdateformat', '610', 'CCYYMM'),
  ('testdate', 'testdateformat', '602', 'CCYY'),
  ('drugstartdate', 'drugstartdateformat', '102', 'CCYYMMDD'),
  ('drugstartdate', 'drugstartdateformat', '610', 'CCYYMM'),
  ('drugstartdate', 'drugstartdateformat', '602', 'CCYY'),
  ('drugenddate', 'drugenddateformat', '102', 'CCYYMMDD'),
  ('drugenddate', 'drugenddateformat', '610', 'CCYYMM'),
  ('drugenddate', 'drugenddateformat', '602', 'CCYY');

-- Ages and periods: form is the unit word written directly after the number.
-- 800 (decade) is read as the decade of life: value 1 prints 10歳未満, value n
-- prints n-1 followed by 0歳代 (3 -> 20歳代).
INSERT INTO TC_DateFormat (DTD_date, DTD_format, code, form) VALUES
  ('patientonsetage', 'patientonsetageunit', '800', '0歳代'),
  ('patientonsetage', 'patientonsetageunit', '801', '歳'),
  ('patientonsetage', 'patientonsetageunit', '802', 'ヶ月'),
  ('patientonsetage', 'patientonsetageunit', '803', '週'),
  ('patientonsetage', 'patientonsetageunit', '804', '日'),
  ('patientonsetage', 'patientonsetageunit', '805', '時間'),
  ('gestationperiod', 'gestationperiodunit', '802', 'ヶ月'),
  ('gestationperiod', 'gestationperiodunit', '803', '週'),
  ('gestationperiod', 'gestationperiodunit', '804', '日'),
  ('gestationperiod', 'gestationperiodunit', '810', '三半期'),
  ('parentage', 'parentageunit', '801', '歳'),
  ('reactionduration', 'reactiondurationunit', '801', '年'),
  ('reactionduration', 'reactiondurationunit', '802', 'ヶ月'),
  ('reactionduration', 'reactiondurationunit', '803', '週間'),
  ('reactionduration', 'reactiondurationunit', '804', '日'),
  ('reactionduration', 'reactiondurationunit', '805', '時間'),
  ('reactionduration', 'reactiondurationunit', '806', '分'),
  ('reactionduration', 'reactiondurationunit', '807', '秒'),
  ('reactionfirsttime', 'reactionfirsttimeunit', '801', '年'),
  ('reactionfirsttime', 'reactionfirsttimeunit', '802', 'ヶ月'),
  ('reactionfirsttime', 'reactionfirsttimeunit', '803', '週間'),
  ('reactionfirsttime', 'reactionfirsttimeunit', '804', '日'),
  ('reactionfirsttime', 'reactionfirsttimeunit', '805', '時間'),
  ('reactionfirsttime', 'reactionfirsttimeunit', '806', '分'),
  ('reactionfirsttime', 'reactionfirsttimeunit', '807', '秒'),
  ('reactionlasttime', 'reactionlasttimeunit', '801', '年'),
  ('reactionlasttime', 'reactionlasttimeunit', '802', 'ヶ月'),
  ('reactionlasttime', 'reactionlasttimeunit', '803', '週間'),
  ('reactionlasttime', 'reactionlasttimeunit', '804', '日'),
  ('reactionlasttime', 'reactionlasttimeunit', '805', '時間'),
  ('reactionlasttime', 'reactionlasttimeunit', '806', '分'),
  ('reactionlasttime', 'reactionlasttimeunit', '807', '秒'),
  ('reactiongestationperiod', 'reactiongestationperiodunit', '802', 'ヶ月'),
  ('reactiongestationperiod', 'reactiongestationperiodunit', '803', '週'),
  ('reactiongestationperiod', 'reactiongestationperiodunit', '804', '日'),
  ('reactiongestationperiod', 'reactiongestationperiodunit', '810', '三半期'),
  ('drugstartperiod', 'drugstartperiodunit', '801', '年'),
  ('drugstartperiod', 'drugstartperiodunit', '802', 'ヶ月'),
  ('drugstartperiod', 'drugstartperiodunit', '803', '週間'),
  ('drugstartperiod', 'drugstartperiodunit', '804', '日'),
  ('drugstartperiod', 'drugstartperiodunit', '805', '時間'),
  ('drugstartperiod', 'drugstartperiodunit', '806', '分'),
  ('drugstartperiod', 'drugstartperiodunit', '807', '秒'),
  ('druglastperiod', 'druglastperiodunit', '801', '年'),
  ('druglastperiod', 'druglastperiodunit', '802', 'ヶ月'),
  ('druglastperiod', 'druglastperiodunit', '803', '週間'),
  ('druglastperiod', 'druglastperiodunit', '804', '日'),
  ('druglastperiod', 'druglastperiodunit', '805', '時間'),
  ('druglastperiod', 'druglastperiodunit', '806', '分'),
  ('druglastperiod', 'druglastperiodunit', '807', '秒'),
  ('drugtreatmentduration', 'drugtreatmentdurationunit', '801', '年'),
  ('drugtreatmentduration', 'drugtreatmentdurationunit', '802', 'ヶ月'),
  ('drugtreatmentduration', 'drugtreatmentdurationunit', '803', '週間'),
  ('drugtreatmentduration', 'drugtreatmentdurationunit', '804', '日'),
  ('drugtreatmentduration', 'drugtreatmentdurationunit', '805', '時間'),
  ('drugtreatmentduration', 'drugtreatmentdurationunit', '806', '分');

-- ---------------------------------------------------------------------------
-- TC_OutsideCode: case table columns that may hold dictionary codes, with the
-- dictionary file to look them up in. MedDRA fields take lowest level terms
-- except the reaction's preferred term; the drug name may hold a drug code.
-- ---------------------------------------------------------------------------

INSERT INTO TC_OutsideCode ("Table", CODE, Field) VALUES
  ('reaction', 'pt_j.asc', 'reactionmeddrapt'),
  ('reaction', 'llt_j.asc', 'reactionmeddrallt'),
  ('medicalhistoryepisode', 'llt_j.asc', 'patientepisodename'),
  ('patientpastdrugtherapy', 'llt_j.asc', 'patientdrugindication'),
  ('patientpastdrugtherapy', 'llt_j.asc', 'patientdrugreaction'),
  ('patientdeathcause', 'llt_j.asc', 'patientdeathreport'),
  ('patientautopsy', 'llt_j.asc', 'patientdetermineautopsy'),
  ('parentmedicalhistoryepisode', 'llt_j.asc', 'parentmedicalepisodename'),
  ('parentpastdrugtherapy', 'llt_j.asc', 'parentdrugindication'),
  ('parentpastdrugtherapy', 'llt_j.asc', 'parentdrugreaction'),
  ('drug', 'llt_j.asc', 'drugindication'),
  ('drugrecurrence', 'llt_j.asc', 'drugrecuraction'),
  ('drugreactionrelatedness', 'llt_j.asc', 'drugreactionasses'),
  ('summary', 'llt_j.asc', 'senderdiagnosis'),
  ('drug', '1_sl.dat', 'medicinalproduct');

-- ---------------------------------------------------------------------------
-- Demo rows. These four tables hold a site's own code lists (dosage forms, test
-- names, dosing times, company codes); the rows below are invented examples
-- for the demo case and for trying the program out. Replace them.
-- ---------------------------------------------------------------------------

INSERT INTO TC_form (code, kanj) VALUES
  ('TAB', '錠剤'),
  ('CAP', 'カプセル剤'),
  ('GRA', '顆粒剤'),
  ('INJ', '注射剤'),
  ('OIN', '軟膏剤');

INSERT INTO TC_test (code, kanj) VALUES
  ('AST', 'AST（GOT）'),
  ('ALT', 'ALT（GPT）'),
  ('GGT', 'γ-GTP'),
  ('WBC', '白血球数'),
  ('PLT', '血小板数'),
  ('CRE', '血清クレアチニン');

INSERT INTO TC_time (code, kanj) VALUES
  ('1', '朝食後'),
  ('2', '昼食後'),
  ('3', '夕食後'),
  ('4', '就寝前'),
  ('5', '頓用');

INSERT INTO TC_company (code, kanj) VALUES
  ('DEMO-PHARMA', 'デモ製薬株式会社'),
  ('DEMO-LABS', 'デモ研究所株式会社');
