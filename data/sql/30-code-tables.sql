-- Code tables: read-only lookup data that turns stored codes into the Japanese
-- texts of the report pages and tells the code filling where dictionary codes live.
-- Rows come from 40-codes.sql and the generated 45-iso3166.sql.
--
-- The lookups expect one row per key; the unique indexes make a duplicate
-- row fail the database build instead of making "the first row" ambiguous.

-- E2B and J-item coded elements: (element name, code) -> text.
CREATE TABLE TC_ICSR_CODE (
  DTD TEXT,
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_ICSR_CODE_key ON TC_ICSR_CODE (DTD, code);

-- J-item texts that depend on a class as well: (element name, class, code) -> text.
CREATE TABLE TC_MHLW_CODE (
  DTD TEXT,
  class TEXT,
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_MHLW_CODE_key ON TC_MHLW_CODE (DTD, code, class);

-- Single-purpose tables, each looked up by code alone.
CREATE TABLE TC_form (
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_form_key ON TC_form (code);

CREATE TABLE TC_ISO3166 (
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_ISO3166_key ON TC_ISO3166 (code);

CREATE TABLE TC_route (
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_route_key ON TC_route (code);

CREATE TABLE TC_test (
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_test_key ON TC_test (code);

CREATE TABLE TC_time (
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_time_key ON TC_time (code);

CREATE TABLE TC_unit (
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_unit_key ON TC_unit (code);

CREATE TABLE TC_company (
  code TEXT,
  kanj TEXT
);
CREATE UNIQUE INDEX TC_company_key ON TC_company (code);

-- Dates, ages and periods: (value element, format or unit element, code) -> layout
-- keyword (CCYYMMDD, ...) for a date format, or the unit word for an 8xx unit code.
CREATE TABLE TC_DateFormat (
  DTD_date TEXT,
  DTD_format TEXT,
  code TEXT,
  form TEXT
);
CREATE UNIQUE INDEX TC_DateFormat_key ON TC_DateFormat (DTD_date, DTD_format, code);

-- Columns of the case tables that hold dictionary codes, and the dictionary file
-- (which is also the dictionary kind) to look them up in.
CREATE TABLE TC_OutsideCode (
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  "Table" TEXT,
  CODE TEXT,
  Field TEXT
);
