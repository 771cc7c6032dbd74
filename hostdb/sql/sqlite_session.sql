-- Session-private tables of one SQLite connection, created in its TEMP schema
-- each time the host routines are registered on it: what one session writes
-- here no other session sees, and it is gone when the connection closes.

-- The host's hand-over rows (name "*BDE*" plus a parameter name, value, position).
CREATE TEMP TABLE IF NOT EXISTS "KORVE.KORVE_SESSION" (
    "NAME"    VARCHAR2(100) NOT NULL,
    "C_VALUE" VARCHAR2(4000),
    "N_VALUE" NUMBER
);

-- Postings of the accounting that failed in this session, waiting to be listed.
CREATE TEMP TABLE IF NOT EXISTS "KORVE_FIS.CONTABILIZACAO_PENDENTE" (
    "CODIGO_EMPRESA" NUMBER(10),
    "DATA"           DATE,
    "CHAVE"          NUMBER(10),
    "ESPECIE"        VARCHAR2(30),
    "DOCUMENTO"      VARCHAR2(30),
    "DESCRICAO_ERRO" VARCHAR2(4000)
);

-- The inconsistencies recorded from them by GRAVA_INCONSISTENCIA.
CREATE TEMP TABLE IF NOT EXISTS "KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO" (
    "CODIGO_EMPRESA" NUMBER(10),
    "DATA"           DATE,
    "CHAVE"          NUMBER(10),
    "ESPECIE"        VARCHAR2(30),
    "DOCUMENTO"      VARCHAR2(30),
    "DESCRICAO_ERRO" VARCHAR2(4000)
);

-- What the session keeps between statements: the connected user (ORA_USER),
-- the company set by SET_EMPRESA and the role enabled by SET_ROLE. One row.
-- Kept here rather than in the program, every copy of the routines loaded
-- into one process (a host program and the module each carry one) sees the
-- same session.
CREATE TEMP TABLE IF NOT EXISTS "KORVE_INTERNO.SESSAO" (
    "USUARIO" TEXT,
    "EMPRESA" NUMBER,
    "PAPEL"   TEXT
);
INSERT INTO temp."KORVE_INTERNO.SESSAO" ("USUARIO", "EMPRESA", "PAPEL")
    SELECT NULL, NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM temp."KORVE_INTERNO.SESSAO");
