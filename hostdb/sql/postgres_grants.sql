-- The role KORVE_USER holds the module's rights. It cannot log in and has no
-- standing members: a login reaches the tables only after KORVE.SET_ROLE has
-- checked the role's password (sql/postgres_role.sql) and SET ROLE ran.
-- Roles belong to the whole cluster, so the role may exist already.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'KORVE_USER') THEN
        CREATE ROLE "KORVE_USER" NOLOGIN;
    END IF;
END $$;

-- Anyone may check a password, read the readable error texts and call the
-- Oracle helpers; nothing else is public.
REVOKE ALL ON SCHEMA "KORVE_INTERNO" FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA "KORVE_INTERNO" FROM PUBLIC;
GRANT USAGE ON SCHEMA "KORVE", "ORA" TO PUBLIC;
GRANT SELECT ON "KORVE"."MENSAGEM_ERRO_REGRA" TO PUBLIC;
REVOKE ALL ON FUNCTION "KORVE"."SET_ROLE"(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION "KORVE"."SET_ROLE"(text, text) TO PUBLIC;

GRANT USAGE ON SCHEMA "KORVE_FIS", "KORVE_PEC", "KORVE_RH", "KORVE_VEN" TO "KORVE_USER";

-- What the module reads.
GRANT SELECT ON "KORVE"."CONFIG_KORVE", "KORVE"."DIREITOS_USUARIO", "KORVE"."USUARIO_EMPRESA",
                "KORVE"."EMPRESAS_PERMITIDAS", "KORVE_FIS"."EMPRESA", "KORVE_RH"."FUNCIONARIO",
                "KORVE_VEN"."ENTIDADE"
             TO "KORVE_USER";
-- The audit trail is written and read, never changed.
GRANT SELECT, INSERT ON "KORVE"."LOG_KORVE" TO "KORVE_USER";
-- What the module writes.
GRANT SELECT, INSERT, UPDATE, DELETE ON "KORVE_PEC"."VISITANTE", "KORVE"."KORVE_SESSION",
                                        "KORVE_FIS"."CONTABILIZACAO_PENDENTE",
                                        "KORVE_FIS"."INCONSISTENCIA_CONTABILIZACAO"
             TO "KORVE_USER";
GRANT USAGE, SELECT ON SEQUENCE "KORVE_PEC"."SQ_VISITANTE" TO "KORVE_USER";
