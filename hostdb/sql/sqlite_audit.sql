-- The audit trail's user and date come from the session, whatever the
-- inserting statement says: the connection's user (ORA_USER, as Oracle's
-- USER) and its clock (ORA_SYSDATE). Made with the other objects, or added to
-- a database made before it. Like the document index, it needs the routines'
-- extension on the connection that writes.

CREATE TRIGGER IF NOT EXISTS "KORVE.LOG_KORVE_DA_SESSAO" AFTER INSERT ON "KORVE.LOG_KORVE" FOR EACH ROW
BEGIN
    UPDATE "KORVE.LOG_KORVE" SET "USUARIO" = substr(ORA_USER(), 1, 30), "DATA" = ORA_SYSDATE()
     WHERE rowid = NEW.rowid;
END;
