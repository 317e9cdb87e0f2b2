-- Element definitions: which group element is stored in which case table.
--
-- One row per case table. Sub_ID 0 is a first-level group, numbered by ID from 1 without gaps,
-- and rank counts its second-level groups, which follow as Sub_ID 1 to rank. plural is 1 exactly
-- for an element that may occur more than once inside its enclosing element: those rows are
-- numbered by S_Num (and SS_Num below a numbered first-level group).
--
-- The import takes the groups out of the message in ID order, so a group nested in another
-- first-level group must come first. The export writes them back in the same ID order and uses
-- the markers in "check" to put the groups nested in the patient where they belong:
--   scnd  first-level group that opens the held-back part (written before the file exists)
--   fist  first-level group that opens the ICSR file and writes the root start line
--   inst  non-repeating second-level group whose row receives the held-back part
-- See docs/database.md for the resulting layout.
CREATE TABLE TC_elements (
  ID INTEGER,
  Sub_ID INTEGER,
  name TEXT,
  rank INTEGER,
  plural INTEGER,
  "check" TEXT
);

-- Held back: the contents of <patient>, in their message order.
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (1, 0, 'medicalhistoryepisode', 0, 1, 'scnd');
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (2, 0, 'patientpastdrugtherapy', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (3, 0, 'patientdeath', 2, 0, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (3, 1, 'patientdeathcause', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (3, 2, 'patientautopsy', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (4, 0, 'parent', 2, 0, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (4, 1, 'parentmedicalhistoryepisode', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (4, 2, 'parentpastdrugtherapy', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (5, 0, 'reaction', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (6, 0, 'test', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (7, 0, 'drug', 3, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (7, 1, 'activesubstance', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (7, 2, 'drugrecurrence', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (7, 3, 'drugreactionrelatedness', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (8, 0, 'summary', 0, 0, NULL);
-- The ICSR file proper: header, then the reports.
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (9, 0, 'ichicsrmessageheader', 0, 0, 'fist');
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (10, 0, 'safetyreport', 6, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (10, 1, 'reportduplicate', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (10, 2, 'linkedreport', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (10, 3, 'primarysource', 0, 1, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (10, 4, 'sender', 0, 0, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (10, 5, 'receiver', 0, 0, NULL);
INSERT INTO TC_elements (ID, Sub_ID, name, rank, plural, "check") VALUES (10, 6, 'patient', 0, 0, 'inst');

-- J-item definitions. addition is the text between the element name and ">" of the first-level
-- start tag. The first group carries it: it is the root of the J-item file, and the export creates
-- the file when it meets a group with an addition, so no later group may have one.
CREATE TABLE TC_MHLW_elements (
  ID INTEGER,
  Sub_ID INTEGER,
  name TEXT,
  rank INTEGER,
  plural INTEGER,
  addition TEXT
);

INSERT INTO TC_MHLW_elements (ID, Sub_ID, name, rank, plural, addition) VALUES (1, 0, 'mhlwadminitemsicsr', 3, 0, ' lang="ja"');
INSERT INTO TC_MHLW_elements (ID, Sub_ID, name, rank, plural, addition) VALUES (1, 1, 'mhlwadmicsrcasenum', 0, 1, NULL);
INSERT INTO TC_MHLW_elements (ID, Sub_ID, name, rank, plural, addition) VALUES (1, 2, 'mhlwadmicsrinfoobtndatesource', 0, 1, NULL);
INSERT INTO TC_MHLW_elements (ID, Sub_ID, name, rank, plural, addition) VALUES (1, 3, 'mhlwabstractofstudy', 0, 1, NULL);
