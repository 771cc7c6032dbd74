-- The audit trail's user and date come from the database session, whatever
-- the inserting statement says: the connected login (as Oracle's USER) and
-- the statement's time to the second (as SYSDATE). Made with the other
-- objects, or added to a database made before it.

CREATE OR REPLACE FUNCTION "KORVE"."LOG_KORVE_DA_SESSAO"() RETURNS trigger
    LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    NEW."USUARIO" := left(upper(session_user), 30);
    NEW."DATA" := date_trunc('second', statement_timestamp())::timestamp;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS "LOG_KORVE_DA_SESSAO" ON "KORVE"."LOG_KORVE";
CREATE TRIGGER "LOG_KORVE_DA_SESSAO" BEFORE INSERT OR UPDATE ON "KORVE"."LOG_KORVE"
    FOR EACH ROW EXECUTE FUNCTION "KORVE"."LOG_KORVE_DA_SESSAO"();
