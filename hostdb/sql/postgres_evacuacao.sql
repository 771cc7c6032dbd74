-- The gatehouse's evacuation roll calls (PostgreSQL): one row per roll call
-- and one per person who was on site, with the time each was marked safe.
-- Written once when a roll call ends, never changed. Made with the other
-- objects (after the role KORVE_USER), or added to a database made before
-- them: each object is made only where it is missing.

CREATE TABLE IF NOT EXISTS "KORVE_PEC"."EVACUACAO" (
    "ID_EVACUACAO" numeric(10) NOT NULL PRIMARY KEY,
    "CHAVE"        varchar(40) NOT NULL UNIQUE,
    "INICIO"       timestamp(0) NOT NULL,
    "FIM"          timestamp(0),
    "SIMULADO"     numeric(1) NOT NULL CONSTRAINT "SIMULADO_0_OU_1" CHECK ("SIMULADO" IN (0, 1)),
    "USUARIO"      varchar(30),
    "COPIA_LOCAL"  numeric(1) NOT NULL CONSTRAINT "COPIA_LOCAL_0_OU_1" CHECK ("COPIA_LOCAL" IN (0, 1)),
    "LISTA_DE"     timestamp(0),
    "GRAVADO_EM"   timestamp(0)
);
CREATE INDEX IF NOT EXISTS "IX_EVACUACAO_INICIO" ON "KORVE_PEC"."EVACUACAO" ("INICIO");

CREATE TABLE IF NOT EXISTS "KORVE_PEC"."EVACUACAO_PESSOA" (
    "ID_EVACUACAO"     numeric(10) NOT NULL REFERENCES "KORVE_PEC"."EVACUACAO" ("ID_EVACUACAO"),
    "ID_VISITANTE"     numeric(10) NOT NULL,
    "NOME_VISITANTE"   varchar(100),
    "RG_CPF"           varchar(20),
    "EMPRESA"          varchar(60),
    "VEICULO"          varchar(40),
    "PLACA"            varchar(8),
    "NOME_FUNCIONARIO" varchar(60),
    "HORA_ENTRADA"     timestamp(0),
    "SEGURO"           numeric(1) NOT NULL CONSTRAINT "SEGURO_0_OU_1" CHECK ("SEGURO" IN (0, 1)),
    "HORA_SEGURO"      timestamp(0),
    PRIMARY KEY ("ID_EVACUACAO", "ID_VISITANTE")
);

CREATE SEQUENCE IF NOT EXISTS "KORVE_PEC"."SQ_EVACUACAO" START WITH 1 INCREMENT BY 1;
-- A sequence made again starts past the roll calls kept.
SELECT pg_catalog.setval('"KORVE_PEC"."SQ_EVACUACAO"'::regclass, m::bigint)
  FROM (SELECT max("ID_EVACUACAO") AS m FROM "KORVE_PEC"."EVACUACAO") kept
 WHERE m > COALESCE((SELECT last_value FROM pg_catalog.pg_sequences
                      WHERE schemaname = 'KORVE_PEC' AND sequencename = 'SQ_EVACUACAO'), 0);

-- A roll call is written and read, never changed (as the audit trail),
-- except that its people's personal data is anonymised with their visits'.
GRANT SELECT, INSERT ON "KORVE_PEC"."EVACUACAO", "KORVE_PEC"."EVACUACAO_PESSOA" TO "KORVE_USER";
GRANT UPDATE ("NOME_VISITANTE", "RG_CPF", "VEICULO", "PLACA") ON "KORVE_PEC"."EVACUACAO_PESSOA" TO "KORVE_USER";
GRANT USAGE, SELECT ON SEQUENCE "KORVE_PEC"."SQ_EVACUACAO" TO "KORVE_USER";
