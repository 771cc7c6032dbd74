-- The host's objects in a PostgreSQL database: one schema per Oracle schema,
-- every name in upper case and quoted. Oracle's types map to numeric(n)
-- (whole numbers), varchar(n), timestamp(0) (a DATE: date and time to the
-- second) and bytea.
-- Session-private tables (Oracle's global temporary tables) are views over a
-- table in "KORVE_INTERNO" that keeps each row with the session that wrote it.
-- The views are security barriers: a condition of the caller's (a function
-- that prints what it is given) is applied only to the session's own rows,
-- never to another session's.

CREATE SCHEMA "KORVE";
CREATE SCHEMA "KORVE_FIS";
CREATE SCHEMA "KORVE_PEC";
CREATE SCHEMA "KORVE_RH";
CREATE SCHEMA "KORVE_VEN";
CREATE SCHEMA "KORVE_INTERNO";
CREATE SCHEMA "ORA";

-- The digits of a text; NULL when it has none. Used by indexes below.
CREATE FUNCTION "KORVE"."SO_NUMERO"(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT NULLIF(pg_catalog.regexp_replace(p_texto, '[^0-9]', '', 'g'), '') $$;
CREATE FUNCTION "KORVE"."SO_NUMERO"(p_numero numeric) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "KORVE"."SO_NUMERO"(p_numero::text) $$;

-- This database session: a random name given at its first use and kept in
-- the setting korve.sessao. Nobody can read the names of other sessions (the
-- tables that hold them are private), so nobody can take one over. A name
-- given in a transaction that is rolled back goes with it, as do the rows
-- written under it.
CREATE FUNCTION "KORVE"."SESSAO_ID"() RETURNS text
    LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    v_sessao text := current_setting('korve.sessao', true);
BEGIN
    IF v_sessao IS NULL OR v_sessao = '' THEN
        v_sessao := gen_random_uuid()::text;
        PERFORM set_config('korve.sessao', v_sessao, false);
    END IF;
    RETURN v_sessao;
END $$;

-- ---- KORVE: the ERP's common objects -----------------------------------------

-- The one configuration row. Personal data: MESES_RETENCAO, the months a
-- closed visit keeps its visitor's name, document, plate, vehicle and remarks
-- (none: for ever); MASCARA_DOCUMENTOS 1 masks documents and plates for users
-- without the right to see them (DIREITOS_USUARIO.VER_DOCUMENTOS).
CREATE TABLE "KORVE"."CONFIG_KORVE" (
    "LINHA"               numeric(1) DEFAULT 1 NOT NULL PRIMARY KEY CONSTRAINT "UMA_LINHA" CHECK ("LINHA" = 1),
    "ATIVA_LOG_AUDITORIA" numeric(1),
    "CODIGO_PAIS_EMPRESA" numeric(5),
    "MESES_RETENCAO"      numeric(4) CONSTRAINT "MESES_RETENCAO_POSITIVO" CHECK ("MESES_RETENCAO" > 0),
    "MASCARA_DOCUMENTOS"  numeric(1)
);

CREATE TABLE "KORVE"."LOG_KORVE" (
    "USUARIO"    varchar(30),
    "DATA"       timestamp(0),
    "FORM"       varchar(60),
    "ACTION"     varchar(30),
    "OBSERVACAO" varchar(2000)
);
CREATE INDEX "IX_LOG_KORVE_DATA" ON "KORVE"."LOG_KORVE" ("DATA");

-- Insert, update and delete rights of each user: 1 forbids the action.
-- VER_DOCUMENTOS 1 lets the user see documents and plates in full where the
-- configuration masks them.
CREATE TABLE "KORVE"."DIREITOS_USUARIO" (
    "USUARIO"        varchar(30) NOT NULL PRIMARY KEY,
    "NO_INSERT"      numeric(1) DEFAULT 0 NOT NULL,
    "NO_UPDATE"      numeric(1) DEFAULT 0 NOT NULL,
    "NO_DELETE"      numeric(1) DEFAULT 0 NOT NULL,
    "VER_DOCUMENTOS" numeric(1) DEFAULT 0 NOT NULL
);

CREATE TABLE "KORVE"."MENSAGEM_ERRO_REGRA" (
    "ORDEM"    numeric(5) NOT NULL PRIMARY KEY,
    "PADRAO"   varchar(1000) NOT NULL,
    "MENSAGEM" varchar(1000) NOT NULL
);

-- Role passwords, salted and derived (PBKDF2-HMAC-SHA256, ITERACOES rounds;
-- a row without ITERACOES holds one salted SHA-256, as made before, and is
-- derived anew at its next right password); only KORVE.SET_ROLE reads them.
CREATE TABLE "KORVE_INTERNO"."SENHA_PAPEL" (
    "PAPEL"     varchar(30) NOT NULL PRIMARY KEY,
    "SAL"       varchar(64) NOT NULL,
    "HASH"      varchar(64) NOT NULL,
    "ITERACOES" numeric(10)
);

-- The host's hand-over rows, private to each session.
CREATE TABLE "KORVE_INTERNO"."KORVE_SESSION" (
    "SESSAO"  text DEFAULT "KORVE"."SESSAO_ID"() NOT NULL,
    "NAME"    varchar(100) NOT NULL,
    "C_VALUE" varchar(4000),
    "N_VALUE" numeric
);
CREATE INDEX "IX_KORVE_SESSION_SESSAO" ON "KORVE_INTERNO"."KORVE_SESSION" ("SESSAO");
CREATE VIEW "KORVE"."KORVE_SESSION" WITH (security_barrier) AS
    SELECT "NAME", "C_VALUE", "N_VALUE" FROM "KORVE_INTERNO"."KORVE_SESSION" WHERE "SESSAO" = "KORVE"."SESSAO_ID"();

-- ---- KORVE_FIS: companies of the group and the accounting's inconsistencies ----

CREATE TABLE "KORVE_FIS"."EMPRESA" (
    "CODIGO_EMPRESA" numeric(10) NOT NULL PRIMARY KEY,
    "RAZAO_SOCIAL"   varchar(100) NOT NULL,
    "NOME_FANTASIA"  varchar(60),
    "CNPJ"           varchar(18),
    "CIDADE"         varchar(60),
    "UF"             varchar(2),
    "LOGOTIPO"       bytea
);

-- Postings that failed in a session, waiting to be listed, and the
-- inconsistencies recorded from them: both private to the session.
CREATE TABLE "KORVE_INTERNO"."CONTABILIZACAO_PENDENTE" (
    "SESSAO"         text DEFAULT "KORVE"."SESSAO_ID"() NOT NULL,
    "CODIGO_EMPRESA" numeric(10),
    "DATA"           timestamp(0),
    "CHAVE"          numeric(10),
    "ESPECIE"        varchar(30),
    "DOCUMENTO"      varchar(30),
    "DESCRICAO_ERRO" varchar(4000)
);
CREATE INDEX "IX_CONTABILIZACAO_PENDENTE_SESSAO" ON "KORVE_INTERNO"."CONTABILIZACAO_PENDENTE" ("SESSAO");
CREATE VIEW "KORVE_FIS"."CONTABILIZACAO_PENDENTE" WITH (security_barrier) AS
    SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
      FROM "KORVE_INTERNO"."CONTABILIZACAO_PENDENTE" WHERE "SESSAO" = "KORVE"."SESSAO_ID"();

CREATE TABLE "KORVE_INTERNO"."INCONSISTENCIA_CONTABILIZACAO" (
    "SESSAO"         text DEFAULT "KORVE"."SESSAO_ID"() NOT NULL,
    "CODIGO_EMPRESA" numeric(10),
    "DATA"           timestamp(0),
    "CHAVE"          numeric(10),
    "ESPECIE"        varchar(30),
    "DOCUMENTO"      varchar(30),
    "DESCRICAO_ERRO" varchar(4000)
);
CREATE INDEX "IX_INCONSISTENCIA_CONTABILIZACAO_SESSAO" ON "KORVE_INTERNO"."INCONSISTENCIA_CONTABILIZACAO" ("SESSAO");
CREATE VIEW "KORVE_FIS"."INCONSISTENCIA_CONTABILIZACAO" WITH (security_barrier) AS
    SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
      FROM "KORVE_INTERNO"."INCONSISTENCIA_CONTABILIZACAO" WHERE "SESSAO" = "KORVE"."SESSAO_ID"();

-- Companies each user may work with; KORVE.EMPRESAS_PERMITIDAS shows the
-- connected user's (the login, not a role enabled later).
CREATE TABLE "KORVE"."USUARIO_EMPRESA" (
    "USUARIO"        varchar(30) NOT NULL,
    "CODIGO_EMPRESA" numeric(10) NOT NULL REFERENCES "KORVE_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
    PRIMARY KEY ("USUARIO", "CODIGO_EMPRESA")
);
CREATE INDEX "IX_USUARIO_EMPRESA_EMPRESA" ON "KORVE"."USUARIO_EMPRESA" ("CODIGO_EMPRESA");
CREATE VIEW "KORVE"."EMPRESAS_PERMITIDAS" AS
    SELECT "CODIGO_EMPRESA" FROM "KORVE"."USUARIO_EMPRESA" WHERE "USUARIO" = upper(session_user);

-- ---- KORVE_VEN: registered persons and firms -----------------------------------

CREATE TABLE "KORVE_VEN"."ENTIDADE" (
    "ID_ENTIDADE" numeric(10) NOT NULL PRIMARY KEY,
    "NOME"        varchar(100) NOT NULL,
    "CPF_CNPJ"    varchar(18),
    "TIPO_PESSOA" varchar(1),
    "ATIVA"       numeric(1),
    "CIDADE"      varchar(60),
    "UF"          varchar(2)
);
CREATE INDEX "IX_ENTIDADE_DOCUMENTO" ON "KORVE_VEN"."ENTIDADE" ("KORVE"."SO_NUMERO"("CPF_CNPJ"));

-- ---- KORVE_RH: employees --------------------------------------------------------

CREATE TABLE "KORVE_RH"."FUNCIONARIO" (
    "CODIGO_FUNCIONARIO" numeric(10) NOT NULL PRIMARY KEY,
    "NOME"               varchar(60) NOT NULL,
    "ID_ENTIDADE"        numeric(10) REFERENCES "KORVE_VEN"."ENTIDADE" ("ID_ENTIDADE"),
    "CODIGO_EMPRESA"     numeric(10) REFERENCES "KORVE_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
    "CARGO"              varchar(40)
);
CREATE INDEX "IX_FUNCIONARIO_ENTIDADE" ON "KORVE_RH"."FUNCIONARIO" ("ID_ENTIDADE");
CREATE INDEX "IX_FUNCIONARIO_EMPRESA" ON "KORVE_RH"."FUNCIONARIO" ("CODIGO_EMPRESA");

-- ---- KORVE_PEC: the gatehouse's visits ----------------------------------------

CREATE TABLE "KORVE_PEC"."VISITANTE" (
    "ID_VISITANTE"       numeric(10) NOT NULL PRIMARY KEY,
    "DATA"               timestamp(0),
    "NOME_VISITANTE"     varchar(100),
    "RG_CPF"             varchar(20),
    "EMPRESA"            varchar(60),
    "VEICULO"            varchar(40),
    "PLACA"              varchar(8),
    "CODIGO_FUNCIONARIO" numeric(10) REFERENCES "KORVE_RH"."FUNCIONARIO" ("CODIGO_FUNCIONARIO"),
    "CODIGO_EMPRESA"     numeric(10) REFERENCES "KORVE_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
    "HORA_ENTRADA"       timestamp(0),
    "HORA_SAIDA"         timestamp(0),
    "OBSERVACAO"         varchar(2000)
);
CREATE INDEX "IX_VISITANTE_DATA" ON "KORVE_PEC"."VISITANTE" ("DATA");
CREATE INDEX "IX_VISITANTE_DOCUMENTO" ON "KORVE_PEC"."VISITANTE" ("KORVE"."SO_NUMERO"("RG_CPF"));
CREATE INDEX "IX_VISITANTE_FUNCIONARIO" ON "KORVE_PEC"."VISITANTE" ("CODIGO_FUNCIONARIO");
CREATE INDEX "IX_VISITANTE_EMPRESA" ON "KORVE_PEC"."VISITANTE" ("CODIGO_EMPRESA");
-- Visits without an exit (the pending list, the roll call, who is on site):
-- a few rows of many years of visits.
CREATE INDEX "IX_VISITANTE_PENDENTE" ON "KORVE_PEC"."VISITANTE" ("DATA") WHERE "HORA_SAIDA" IS NULL;

CREATE SEQUENCE "KORVE_PEC"."SQ_VISITANTE" START WITH 1 INCREMENT BY 1;
