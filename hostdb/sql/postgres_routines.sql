-- The host's routines as PL/pgSQL functions. A package routine keeps its
-- package in its name: KORVE.PKG_KORVE.GET_EMPRESA is "KORVE"."PKG_KORVE.GET_EMPRESA".
-- Procedures are functions returning void. Number arguments are double
-- precision, which every numeric type the callers send converts to.

-- ---- Oracle built-ins ("ORA") --------------------------------------------------

-- SUBSTR with Oracle's rules: position 0 counts as 1, a negative one counts
-- from the end, numbers are cut to whole ones, a length under 1 and an empty
-- result give NULL.
CREATE FUNCTION "ORA"."SUBSTR"(p_texto text, p_posicao double precision, p_tamanho double precision) RETURNS text
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_tamanho_texto integer := char_length(p_texto);
    v_inicio double precision := trunc(p_posicao);
    v_quantos double precision := trunc(p_tamanho);
BEGIN
    IF p_texto IS NULL OR p_posicao IS NULL OR p_tamanho IS NULL OR v_quantos < 1 THEN
        RETURN NULL;
    END IF;
    IF v_inicio = 0 THEN
        v_inicio := 1;
    ELSIF v_inicio < 0 THEN
        v_inicio := v_tamanho_texto + v_inicio + 1;
    END IF;
    IF v_inicio < 1 OR v_inicio > v_tamanho_texto THEN
        RETURN NULL;
    END IF;
    RETURN NULLIF(substr(p_texto, v_inicio::integer, least(v_quantos, v_tamanho_texto)::integer), '');
END $$;

CREATE FUNCTION "ORA"."SUBSTR"(p_texto text, p_posicao double precision) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "ORA"."SUBSTR"(p_texto, p_posicao, CASE WHEN p_texto IS NULL THEN NULL ELSE char_length(p_texto) END) $$;

-- date + number of days, to the nearest second, as Oracle's DATE arithmetic.
CREATE FUNCTION "ORA"."ADD_DAYS"(p_data timestamp, p_dias double precision) RETURNS timestamp(0)
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT pg_catalog.to_timestamp(round(extract(epoch FROM p_data) + p_dias::numeric * 86400)::double precision)
                 AT TIME ZONE 'UTC' $$;

-- ---- KORVE -----------------------------------------------------------------------

CREATE FUNCTION "KORVE"."SET_NLS_PARAMETERS"() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    -- The data layer reads dates and numbers in the server's fixed ISO forms;
    -- there is nothing to set for the session.
    NULL;
END $$;

-- The company of the database session, kept in the setting korve.empresa.
CREATE FUNCTION "KORVE"."PKG_KORVE.SET_EMPRESA"(p_codigo_empresa double precision) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('korve.empresa', COALESCE(p_codigo_empresa::numeric::text, ''), false);
END $$;

CREATE FUNCTION "KORVE"."PKG_KORVE.GET_EMPRESA"() RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT NULLIF(current_setting('korve.empresa', true), '')::numeric $$;

-- The connected user's rights; 0 (allowed) when the user has no row.
CREATE FUNCTION "KORVE"."PKG_KORVE.GET_NO_INSERT"() RETURNS integer
    LANGUAGE sql STABLE
    AS $$ SELECT COALESCE((SELECT "NO_INSERT"::integer FROM "KORVE"."DIREITOS_USUARIO"
                            WHERE "USUARIO" = upper(session_user)), 0) $$;

CREATE FUNCTION "KORVE"."PKG_KORVE.GET_NO_UPDATE"() RETURNS integer
    LANGUAGE sql STABLE
    AS $$ SELECT COALESCE((SELECT "NO_UPDATE"::integer FROM "KORVE"."DIREITOS_USUARIO"
                            WHERE "USUARIO" = upper(session_user)), 0) $$;

CREATE FUNCTION "KORVE"."PKG_KORVE.GET_NO_DELETE"() RETURNS integer
    LANGUAGE sql STABLE
    AS $$ SELECT COALESCE((SELECT "NO_DELETE"::integer FROM "KORVE"."DIREITOS_USUARIO"
                            WHERE "USUARIO" = upper(session_user)), 0) $$;

-- Whether the connected user sees documents and plates in full where the
-- configuration masks them; 0 when the user has no row. In PL/pgSQL, whose
-- body is read when it runs: an older database's upgrade makes the routines
-- before it adds the column.
CREATE FUNCTION "KORVE"."PKG_KORVE.GET_VER_DOCUMENTOS"() RETURNS integer
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN COALESCE((SELECT "VER_DOCUMENTOS"::integer FROM "KORVE"."DIREITOS_USUARIO"
                      WHERE "USUARIO" = upper(session_user)), 0);
END $$;

-- The readable text for a raw error message: the first rule of
-- "KORVE"."MENSAGEM_ERRO_REGRA" whose pattern occurs in it, its captures put
-- in place of {1}, {2}...; the raw text itself when no rule matches.
CREATE FUNCTION "KORVE"."PKG_ERRO.MENSAGEM_ERRO"(p_mensagem text) RETURNS text
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_regra record;
    v_partes text[];
    v_texto text;
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    FOR v_regra IN SELECT "PADRAO", "MENSAGEM" FROM "KORVE"."MENSAGEM_ERRO_REGRA" ORDER BY "ORDEM" LOOP
        v_partes := regexp_match(p_mensagem, v_regra."PADRAO");
        IF v_partes IS NOT NULL THEN
            v_texto := v_regra."MENSAGEM";
            FOR i IN 1 .. COALESCE(array_length(v_partes, 1), 0) LOOP
                v_texto := replace(v_texto, '{' || i || '}', COALESCE(v_partes[i], ''));
            END LOOP;
            RETURN v_texto;
        END IF;
    END LOOP;
    RETURN p_mensagem;
END $$;

-- KORVE.SET_ROLE and what it needs: sql/postgres_role.sql.

-- ---- KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL -----------------------------------------

-- The session's failed postings become its list of inconsistencies.
CREATE FUNCTION "KORVE_FIS"."PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM "KORVE_FIS"."INCONSISTENCIA_CONTABILIZACAO";
    INSERT INTO "KORVE_FIS"."INCONSISTENCIA_CONTABILIZACAO"
           ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
    SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
      FROM "KORVE_FIS"."CONTABILIZACAO_PENDENTE";
END $$;

CREATE FUNCTION "KORVE_FIS"."PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM "KORVE_FIS"."CONTABILIZACAO_PENDENTE";
    DELETE FROM "KORVE_FIS"."INCONSISTENCIA_CONTABILIZACAO";
END $$;
