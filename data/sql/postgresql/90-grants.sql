-- Rights of the officers on a team database (PostgreSQL only; docs/team-database.md).
--
-- Officers are members of the role corvane_officer. They read every table, add, change and
-- remove rows of the case tables (import, code filling, reset), and only add rows to History:
-- the record of who changed what is theirs to append to, never to change or delete. The role
-- that runs init-db owns the tables; where corvane_officer does not exist yet, nothing is
-- granted and the administrator runs this script again once it does.
DO $$
DECLARE
  case_table TEXT;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'corvane_officer') THEN
    RETURN;
  END IF;
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO corvane_officer', current_schema());
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO corvane_officer', current_schema());
  EXECUTE format('GRANT USAGE ON ALL SEQUENCES IN SCHEMA %I TO corvane_officer',
                 current_schema());
  FOR case_table IN SELECT name FROM TC_elements UNION SELECT name FROM TC_MHLW_elements LOOP
    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %I TO corvane_officer', lower(case_table));
  END LOOP;
  -- The R3 items kept with a case go and come with it.
  IF pg_catalog.to_regclass('r3_kept_items') IS NOT NULL THEN
    GRANT INSERT, UPDATE, DELETE ON r3_kept_items TO corvane_officer;
  END IF;
  GRANT INSERT ON History TO corvane_officer;
  REVOKE UPDATE, DELETE, TRUNCATE ON History FROM PUBLIC;
END
$$;
