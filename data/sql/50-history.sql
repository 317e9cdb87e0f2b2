-- History: who changed what. Every job that changes data appends one row when it ends, also when
-- it failed; no job updates or deletes a row (on a server, officers are not allowed to either:
-- see postgresql/90-grants.sql and docs/team-database.md).
--
--   Time_UTC     when the job ended, UTC, as 2024-05-01T09:30:00Z
--   OS_User      the operating-system user who ran it
--   DB_User      the database user of the connection (empty for a database file)
--   Job          import, getcode, reset, copy-db
--   ID, Version  the case key the job worked on; Null for jobs over every case
--   Row_Count    rows the job added (import, copy-db), changed (getcode) or removed (reset)
--   Outcome      ok, refused (nothing to do or not allowed) or failed (nothing changed)
--   Detail       what the job said when it did not end ok, or what it copied
CREATE TABLE History (
  Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT,
  Time_UTC TEXT NOT NULL,
  OS_User TEXT NOT NULL,
  DB_User TEXT NOT NULL,
  Job TEXT NOT NULL,
  ID TEXT,
  Version TEXT,
  Row_Count INTEGER NOT NULL,
  Outcome TEXT NOT NULL,
  Detail TEXT
);
CREATE INDEX History_case ON History (ID, Version);
