-- Oracle's built-ins that PostgreSQL lacks or runs otherwise, in the schema
-- "ORA", under the names the translator asks for (see
-- src/platform/sql/dialect.h). Each gives NULL for NULL and never an empty
-- text, as Oracle does; errors carry Oracle's codes. They mirror the SQLite
-- helpers in hostdb/oracle_*.cpp.
--
-- They run in the host's session, whose standard_conforming_strings may be
-- off: every literal with a backslash is written E'...', which PostgreSQL
-- reads the same under either setting.

-- ---- texts ------------------------------------------------------------------------

-- UPPER and LOWER letter by letter, whatever the database's locale (ß stays ß).
DO $$
DECLARE
    v_colacao text := CASE WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_collation WHERE collname = 'C.utf8')
                           THEN 'C.utf8' ELSE 'und-x-icu' END;
BEGIN
    EXECUTE format('CREATE FUNCTION "ORA"."UPPER"(p_texto text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE '
                   'AS $f$ SELECT NULLIF(upper(p_texto COLLATE %1$I) COLLATE "default", '''') $f$', v_colacao);
    EXECUTE format('CREATE FUNCTION "ORA"."LOWER"(p_texto text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE '
                   'AS $f$ SELECT NULLIF(lower(p_texto COLLATE %1$I) COLLATE "default", '''') $f$', v_colacao);
END $$;

-- The columns a text takes on a terminal: two for an East Asian wide or
-- full-width character (Hangul, CJK, kana, full-width forms), one for any
-- other; the same characters as hostdb/oracle_texts.cpp.
CREATE FUNCTION "ORA"."COLUNAS"(p_texto text) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT char_length(p_texto) + char_length(regexp_replace(p_texto,
        E'[^\\u1100-\\u115F\\u2329\\u232A\\u2E80-\\u303E\\u3040-\\uA4CF\\uAC00-\\uD7A3\\uF900-\\uFAFF\\uFE10-\\uFE19\\uFE30-\\uFE6F\\uFF00-\\uFF60\\uFFE0-\\uFFE6\\U00020000-\\U0002FFFD\\U00030000-\\U0003FFFD]',
        '', 'g')) $$;

-- The start of a text that fills so many columns: a wide character that
-- would stand half outside gives its place to a blank, and a text too short
-- is filled with blanks.
CREATE FUNCTION "ORA"."AJUSTA_COLUNAS"(p_texto text, p_colunas integer) RETURNS text
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_resultado text := '';
    v_usadas integer := 0;
    v_largura integer;
    v_c text;
BEGIN
    IF "ORA"."COLUNAS"(p_texto) = char_length(p_texto) THEN
        RETURN rpad(p_texto, p_colunas);
    END IF;
    FOREACH v_c IN ARRAY regexp_split_to_array(p_texto, '') LOOP
        v_largura := "ORA"."COLUNAS"(v_c);
        EXIT WHEN v_usadas + v_largura > p_colunas;
        v_resultado := v_resultado || v_c;
        v_usadas := v_usadas + v_largura;
    END LOOP;
    RETURN v_resultado || repeat(' ', p_colunas - v_usadas);
END $$;

-- LPAD and RPAD with Oracle's rules: the length counts display columns (see
-- "COLUNAS"); a longer text is cut to it from its start; a NULL or empty text
-- or pad, or a length under 1, gives NULL.
CREATE FUNCTION "ORA"."PREENCHE"(p_texto text, p_tamanho double precision, p_preenchimento text, p_esquerda boolean)
    RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_colunas integer;
    v_largura integer;
    v_enchimento text;
BEGIN
    IF p_texto IS NULL OR p_texto = '' OR p_preenchimento IS NULL OR p_preenchimento = ''
       OR p_tamanho IS NULL OR trunc(p_tamanho) < 1 THEN
        RETURN NULL;
    END IF;
    IF trunc(p_tamanho) > 32767 THEN
        RAISE EXCEPTION 'ORA-01489: result of string concatenation is too long';
    END IF;
    v_colunas := trunc(p_tamanho)::integer;
    v_largura := "ORA"."COLUNAS"(p_texto);
    IF v_largura >= v_colunas THEN
        RETURN "ORA"."AJUSTA_COLUNAS"(p_texto, v_colunas);
    END IF;
    v_enchimento := "ORA"."AJUSTA_COLUNAS"(
        repeat(p_preenchimento, (v_colunas - v_largura) / char_length(p_preenchimento) + 1), v_colunas - v_largura);
    RETURN CASE WHEN p_esquerda THEN v_enchimento || p_texto ELSE p_texto || v_enchimento END;
END $$;

CREATE FUNCTION "ORA"."LPAD"(p_texto text, p_tamanho double precision, p_preenchimento text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "ORA"."PREENCHE"(p_texto, p_tamanho, p_preenchimento, true) $$;

CREATE FUNCTION "ORA"."LPAD"(p_texto text, p_tamanho double precision) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "ORA"."PREENCHE"(p_texto, p_tamanho, ' ', true) $$;

CREATE FUNCTION "ORA"."RPAD"(p_texto text, p_tamanho double precision, p_preenchimento text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "ORA"."PREENCHE"(p_texto, p_tamanho, p_preenchimento, false) $$;

CREATE FUNCTION "ORA"."RPAD"(p_texto text, p_tamanho double precision) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "ORA"."PREENCHE"(p_texto, p_tamanho, ' ', false) $$;

-- INSTR: the position of the n-th occurrence, 0 when there is none; a
-- negative position searches backwards from that many characters before the end.
CREATE FUNCTION "ORA"."INSTR"(p_texto text, p_procurado text, p_posicao double precision,
                              p_ocorrencia double precision) RETURNS integer
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_n integer := char_length(p_texto);
    v_m integer := char_length(p_procurado);
    v_inicio integer;
    v_achados integer := 0;
    v_i integer;
BEGIN
    IF p_texto IS NULL OR p_procurado IS NULL OR p_posicao IS NULL OR p_ocorrencia IS NULL
       OR p_texto = '' OR p_procurado = '' THEN
        RETURN NULL;
    END IF;
    IF trunc(p_ocorrencia) < 1 THEN
        RAISE EXCEPTION 'ORA-01428: argument ''%'' is out of range', p_ocorrencia;
    END IF;
    v_inicio := trunc(p_posicao);
    IF v_inicio = 0 OR v_m > v_n OR abs(v_inicio) > v_n THEN
        RETURN 0;
    END IF;
    IF v_inicio > 0 THEN
        v_i := v_inicio;
        WHILE v_i + v_m - 1 <= v_n LOOP
            IF substr(p_texto, v_i, v_m) = p_procurado THEN
                v_achados := v_achados + 1;
                IF v_achados = trunc(p_ocorrencia) THEN
                    RETURN v_i;
                END IF;
            END IF;
            v_i := v_i + 1;
        END LOOP;
        RETURN 0;
    END IF;
    v_i := least(v_n + v_inicio + 1, v_n - v_m + 1);
    WHILE v_i >= 1 LOOP
        IF substr(p_texto, v_i, v_m) = p_procurado THEN
            v_achados := v_achados + 1;
            IF v_achados = trunc(p_ocorrencia) THEN
                RETURN v_i;
            END IF;
        END IF;
        v_i := v_i - 1;
    END LOOP;
    RETURN 0;
END $$;

CREATE FUNCTION "ORA"."INSTR"(p_texto text, p_procurado text, p_posicao double precision) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "ORA"."INSTR"(p_texto, p_procurado, p_posicao, 1) $$;

-- ---- numbers ----------------------------------------------------------------------

-- TO_CHAR(n): the digits without trailing zeros, and without the zero before
-- the point (".5"). A double precision value counts with 15 significant digits.
CREATE FUNCTION "ORA"."TO_CHAR_NUMBER"(p_numero numeric) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN v_texto LIKE '0.%' THEN substr(v_texto, 2)
                WHEN v_texto LIKE '-0.%' THEN '-' || substr(v_texto, 3)
                ELSE v_texto END
      FROM (SELECT trim_scale(p_numero)::text AS v_texto) AS v $$;

CREATE FUNCTION "ORA"."TO_CHAR_NUMBER"(p_numero double precision) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "ORA"."TO_CHAR_NUMBER"(p_numero::numeric) $$;

-- TO_CHAR(n, format) for 9 0 . , and FM: PostgreSQL's to_char, except that a
-- number too wide for the format gives as many # as Oracle does.
CREATE FUNCTION "ORA"."TO_CHAR_NUMBER"(p_numero numeric, p_formato text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN v_texto LIKE '%#%'
                THEN repeat('#', char_length(regexp_replace(p_formato, '^[Ff][Mm]', '')) + 1)
                ELSE NULLIF(v_texto, '') END
      FROM (SELECT to_char(p_numero, p_formato) AS v_texto) AS v $$;

CREATE FUNCTION "ORA"."TO_CHAR_NUMBER"(p_numero double precision, p_formato text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT "ORA"."TO_CHAR_NUMBER"(p_numero::numeric, p_formato) $$;

-- TO_NUMBER(text[, format]): blanks around are allowed, ',' only where the
-- format has its group separator; anything else is ORA-01722.
CREATE FUNCTION "ORA"."TO_NUMBER"(p_texto text, p_formato text) RETURNS numeric
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_texto text := btrim(p_texto, E' \t\r\n');
    v_formato text := regexp_replace(p_formato, '^[Ff][Mm]', '');
    v_partes text[];
BEGIN
    IF v_texto IS NULL OR v_texto = '' OR p_formato IS NULL THEN
        RETURN NULL;
    END IF;
    IF v_formato !~ E'^[90,]*(\\.[90]*)?$' OR v_formato = '' THEN
        RAISE EXCEPTION 'ORA-01481: invalid number format model';
    END IF;
    IF split_part(v_formato, '.', 1) LIKE '%,%' THEN
        v_texto := replace(v_texto, ',', '');
    END IF;
    v_partes := regexp_match(v_texto, E'^([+-]?)([0-9]*)(?:\\.([0-9]*))?$');
    IF v_partes IS NULL OR (v_partes[2] = '' AND coalesce(v_partes[3], '') = '')
       OR char_length(v_partes[2]) > char_length(regexp_replace(split_part(v_formato, '.', 1), '[^90]', '', 'g'))
       OR char_length(coalesce(v_partes[3], '')) > char_length(split_part(v_formato, '.', 2)) THEN
        RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
    END IF;
    RETURN v_texto::numeric;
END $$;

CREATE FUNCTION "ORA"."TO_NUMBER"(p_texto text) RETURNS numeric
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_texto text := btrim(p_texto, E' \t\r\n');
BEGIN
    IF v_texto IS NULL OR v_texto = '' THEN
        RETURN NULL;
    END IF;
    IF v_texto !~ E'^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN
        RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
    END IF;
    RETURN v_texto::numeric;
END $$;

-- ---- dates ------------------------------------------------------------------------

-- The day names of English, Portuguese and Spanish, the module's languages,
-- full names before abbreviations so that the longest one matches first, and
-- the day each names (Sunday 1 ... Saturday 7); as in hostdb/oracle_functions.cpp.
CREATE FUNCTION "ORA"."NOMES_DIA"() RETURNS text[]
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY', 'DOMINGO',
        'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'TERCA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA', 'SEXTA-FEIRA', 'SEGUNDA',
        'TERÇA', 'TERCA', 'QUARTA', 'QUINTA', 'SEXTA', 'SÁBADO', 'SABADO', 'LUNES', 'MARTES', 'MIÉRCOLES',
        'MIERCOLES', 'JUEVES', 'VIERNES', 'SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT', 'DOM', 'SEG', 'TER',
        'QUA', 'QUI', 'SEX', 'SÁB', 'SAB', 'LUN', 'MAR', 'MIÉ', 'MIE', 'JUE', 'VIE'] $$;

CREATE FUNCTION "ORA"."DIAS_DOS_NOMES"() RETURNS integer[]
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT ARRAY[1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 3, 4, 5, 6, 2, 3, 3, 4, 5, 6, 7, 7, 2, 3, 4, 4, 5, 6, 1, 2, 3, 4,
        5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 7, 2, 3, 4, 4, 5, 6] $$;

-- NEXT_DAY(date, day): the first day after the date that is the day of the
-- week named, in English, Portuguese or Spanish, in any case, by a text that
-- begins with the day's abbreviation (what follows it is not read, as in
-- Oracle: 'FRI', 'FRIDAY' and 'FRIDAYS' all name Friday); the time of day kept.
CREATE FUNCTION "ORA"."NEXT_DAY"(p_data timestamp, p_dia text) RETURNS timestamp
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_nome text := "ORA"."UPPER"(btrim(p_dia));
    v_dia integer;
    v_resultado timestamp;
BEGIN
    IF p_data IS NULL OR p_dia IS NULL OR p_dia = '' THEN
        RETURN NULL;
    END IF;
    SELECT n.dia INTO v_dia FROM unnest("ORA"."NOMES_DIA"(), "ORA"."DIAS_DOS_NOMES"()) WITH ORDINALITY AS n(nome, dia, k)
     WHERE left(v_nome, char_length(n.nome)) = n.nome ORDER BY n.k LIMIT 1;
    IF v_dia IS NULL THEN
        RAISE EXCEPTION 'ORA-01846: not a valid day of the week';
    END IF;
    v_resultado := p_data + (v_dia - extract(dow FROM p_data)::integer + 5) % 7 * interval '1 day' + interval '1 day';
    IF extract(year FROM v_resultado) > 9999 THEN
        RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
    END IF;
    RETURN v_resultado;
END $$;

-- TO_DATE(text, format) for YYYY RRRR YY RR MM MON MONTH DD DY DAY D HH24 HH12
-- HH MI SS AM PM A.M. P.M., punctuation and "quoted text". Fields the format
-- leaves out take Oracle's defaults (this year, this month, day 1, midnight);
-- the text may end before the format does. Month names in English or Portuguese, day names
-- in English, Portuguese or Spanish.
CREATE FUNCTION "ORA"."TO_DATE"(p_texto text, p_formato text) RETURNS timestamp
    LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    v_t text := p_texto;
    v_f text := upper(p_formato);
    v_ti integer := 1;
    v_fi integer := 1;
    v_c text;
    v_fim integer;
    v_literal text;
    v_lido text[];
    v_achou boolean;
    v_hoje date := current_date;
    v_ano integer;
    v_digitos_ano integer := 4;
    v_mes integer;
    v_dia integer;
    v_hora integer;
    v_minuto integer;
    v_segundo integer;
    v_doze boolean := false;
    v_pm boolean := false;
    v_seculo integer;
    v_nomes_mes text[] := ARRAY['JANEIRO', 'JANUARY', 'FEVEREIRO', 'FEBRUARY', 'MARÇO', 'MARCO', 'MARCH', 'ABRIL',
        'APRIL', 'MAIO', 'JUNHO', 'JUNE', 'JULHO', 'JULY', 'AGOSTO', 'AUGUST', 'SETEMBRO', 'SEPTEMBER', 'OUTUBRO',
        'OCTOBER', 'NOVEMBRO', 'NOVEMBER', 'DEZEMBRO', 'DECEMBER', 'JAN', 'FEV', 'FEB', 'MAR', 'ABR', 'APR', 'MAI',
        'MAY', 'JUN', 'JUL', 'AGO', 'AUG', 'SET', 'SEP', 'OUT', 'OCT', 'NOV', 'DEZ', 'DEC'];
    v_meses integer[] := ARRAY[1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 1, 2, 2,
        3, 4, 4, 5, 5, 6, 7, 8, 8, 9, 9, 10, 10, 11, 12, 12];
    v_nomes_dia text[] := "ORA"."NOMES_DIA"();
    v_k integer;
BEGIN
    IF v_t IS NULL OR btrim(v_t) = '' OR v_f IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE v_fi <= char_length(v_f) LOOP
        -- Where the text ends, the rest of the picture takes its defaults.
        EXIT WHEN btrim(substr(v_t, v_ti)) = '';
        v_c := substr(v_f, v_fi, 1);
        IF v_c = '"' THEN
            v_fim := strpos(substr(v_f, v_fi + 1), '"');
            IF v_fim = 0 THEN
                RAISE EXCEPTION 'ORA-01821: date format not recognized';
            END IF;
            v_literal := substr(v_f, v_fi + 1, v_fim - 1);
            IF "ORA"."UPPER"(substr(v_t, v_ti, char_length(v_literal))) IS DISTINCT FROM "ORA"."UPPER"(v_literal) THEN
                RAISE EXCEPTION 'ORA-01861: literal does not match format string';
            END IF;
            v_ti := v_ti + char_length(v_literal);
            v_fi := v_fi + v_fim + 1;
            CONTINUE;
        END IF;
        IF v_c !~ '[A-Z0-9]' THEN
            -- Punctuation and blanks in the picture match any run of them in the text.
            v_fi := v_fi + 1;
            WHILE v_ti <= char_length(v_t) AND substr(v_t, v_ti, 1) !~ '[[:alnum:]]' LOOP
                v_ti := v_ti + 1;
            END LOOP;
            CONTINUE;
        END IF;
        IF substr(v_f, v_fi, 5) = 'MONTH' OR substr(v_f, v_fi, 3) = 'MON' THEN
            v_achou := false;
            FOR v_k IN 1 .. array_length(v_nomes_mes, 1) LOOP
                IF "ORA"."UPPER"(substr(v_t, v_ti, char_length(v_nomes_mes[v_k]))) = v_nomes_mes[v_k] THEN
                    v_mes := v_meses[v_k];
                    v_ti := v_ti + char_length(v_nomes_mes[v_k]);
                    v_achou := true;
                    EXIT;
                END IF;
            END LOOP;
            IF NOT v_achou THEN
                RAISE EXCEPTION 'ORA-01843: not a valid month';
            END IF;
            v_fi := v_fi + CASE WHEN substr(v_f, v_fi, 5) = 'MONTH' THEN 5 ELSE 3 END;
            CONTINUE;
        END IF;
        IF substr(v_f, v_fi, 3) = 'DAY' OR substr(v_f, v_fi, 2) = 'DY' THEN
            -- The day of the week is read and left out: the date comes from the other fields.
            v_achou := false;
            FOR v_k IN 1 .. array_length(v_nomes_dia, 1) LOOP
                IF "ORA"."UPPER"(substr(v_t, v_ti, char_length(v_nomes_dia[v_k]))) = v_nomes_dia[v_k] THEN
                    v_ti := v_ti + char_length(v_nomes_dia[v_k]);
                    v_achou := true;
                    EXIT;
                END IF;
            END LOOP;
            IF NOT v_achou THEN
                RAISE EXCEPTION 'ORA-01846: not a valid day of the week';
            END IF;
            v_fi := v_fi + CASE WHEN substr(v_f, v_fi, 3) = 'DAY' THEN 3 ELSE 2 END;
            CONTINUE;
        END IF;
        IF substr(v_f, v_fi, 4) IN ('A.M.', 'P.M.') OR substr(v_f, v_fi, 2) IN ('AM', 'PM') THEN
            v_lido := regexp_match(upper(substr(v_t, v_ti)), E'^(A\\.M\\.|P\\.M\\.|AM|PM)');
            IF v_lido IS NULL THEN
                RAISE EXCEPTION 'ORA-01855: AM/A.M. or PM/P.M. required';
            END IF;
            v_pm := left(v_lido[1], 1) = 'P';
            v_ti := v_ti + char_length(v_lido[1]);
            v_fi := v_fi + CASE WHEN substr(v_f, v_fi + 1, 1) = '.' THEN 4 ELSE 2 END;
            CONTINUE;
        END IF;
        -- A number field: its element and how many digits it reads at most.
        v_literal := CASE
            WHEN substr(v_f, v_fi, 4) IN ('YYYY', 'RRRR', 'HH24', 'HH12') THEN substr(v_f, v_fi, 4)
            WHEN substr(v_f, v_fi, 2) IN ('YY', 'RR', 'MM', 'MI', 'DD', 'HH', 'SS') THEN substr(v_f, v_fi, 2)
            WHEN substr(v_f, v_fi, 1) = 'D' THEN 'D'
            END;
        IF v_literal IS NULL THEN
            RAISE EXCEPTION 'ORA-01821: date format not recognized';
        END IF;
        v_lido := regexp_match(substr(v_t, v_ti),
                               E'^(\\s*)([0-9]{1,' || CASE WHEN v_literal IN ('YYYY', 'RRRR') THEN 4
                                                           WHEN v_literal = 'D' THEN 1 ELSE 2 END || '})');
        IF v_lido IS NULL THEN
            RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected';
        END IF;
        v_ti := v_ti + char_length(v_lido[1]) + char_length(v_lido[2]);
        v_fi := v_fi + char_length(v_literal);
        CASE v_literal
            WHEN 'YYYY' THEN v_ano := v_lido[2]::integer; v_digitos_ano := 4;
            WHEN 'RRRR' THEN v_ano := v_lido[2]::integer;
                             v_digitos_ano := CASE WHEN char_length(v_lido[2]) <= 2 THEN -2 ELSE 4 END;
            WHEN 'YY' THEN v_ano := v_lido[2]::integer; v_digitos_ano := 2;
            WHEN 'RR' THEN v_ano := v_lido[2]::integer; v_digitos_ano := -2;
            WHEN 'MM' THEN v_mes := v_lido[2]::integer;
            WHEN 'MI' THEN v_minuto := v_lido[2]::integer;
            WHEN 'DD' THEN v_dia := v_lido[2]::integer;
            WHEN 'HH24' THEN v_hora := v_lido[2]::integer; v_doze := false;
            WHEN 'HH12', 'HH' THEN v_hora := v_lido[2]::integer; v_doze := true;
            WHEN 'SS' THEN v_segundo := v_lido[2]::integer;
            WHEN 'D' THEN
                IF v_lido[2]::integer NOT BETWEEN 1 AND 7 THEN
                    RAISE EXCEPTION 'ORA-01846: not a valid day of the week';
                END IF;
        END CASE;
    END LOOP;
    IF btrim(substr(v_t, v_ti)) <> '' THEN
        RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string';
    END IF;

    v_seculo := extract(year FROM v_hoje)::integer / 100 * 100;
    IF v_ano IS NULL THEN
        v_ano := extract(year FROM v_hoje)::integer;
    ELSIF v_digitos_ano = 2 THEN
        v_ano := v_seculo + v_ano;
    ELSIF v_digitos_ano = -2 THEN
        -- RR: the century that puts the year nearest to this one.
        v_ano := v_seculo + v_ano
                 + CASE WHEN v_ano >= 50 AND extract(year FROM v_hoje)::integer % 100 < 50 THEN -100
                        WHEN v_ano < 50 AND extract(year FROM v_hoje)::integer % 100 >= 50 THEN 100
                        ELSE 0 END;
    END IF;
    IF v_ano < 1 OR v_ano > 9999 THEN
        RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
    END IF;
    v_mes := coalesce(v_mes, extract(month FROM v_hoje)::integer);
    IF v_mes < 1 OR v_mes > 12 THEN
        RAISE EXCEPTION 'ORA-01843: not a valid month';
    END IF;
    v_dia := coalesce(v_dia, 1);
    IF v_dia < 1 OR v_dia > 31 THEN
        RAISE EXCEPTION 'ORA-01847: day of month must be between 1 and last day of month';
    END IF;
    IF v_dia > extract(day FROM make_date(v_ano, v_mes, 1) + interval '1 month' - interval '1 day') THEN
        RAISE EXCEPTION 'ORA-01839: date not valid for month specified';
    END IF;
    IF v_doze AND v_hora IS NOT NULL THEN
        IF v_hora < 1 OR v_hora > 12 THEN
            RAISE EXCEPTION 'ORA-01849: hour must be between 1 and 12';
        END IF;
        v_hora := v_hora % 12 + CASE WHEN v_pm THEN 12 ELSE 0 END;
    ELSIF v_hora IS NOT NULL AND v_hora > 23 THEN
        RAISE EXCEPTION 'ORA-01850: hour must be between 0 and 23';
    ELSIF v_hora IS NULL AND v_pm THEN
        v_hora := 12;
    END IF;
    IF coalesce(v_minuto, 0) > 59 THEN
        RAISE EXCEPTION 'ORA-01851: minutes must be between 0 and 59';
    END IF;
    IF coalesce(v_segundo, 0) > 59 THEN
        RAISE EXCEPTION 'ORA-01852: seconds must be between 0 and 59';
    END IF;
    RETURN make_timestamp(v_ano, v_mes, v_dia, coalesce(v_hora, 0), coalesce(v_minuto, 0), coalesce(v_segundo, 0));
END $$;

-- The start of the day of a date-time, in the session's zone: midnight, or
-- where the clocks spring forward at midnight the first time the day has
-- (01:00), as the module's start of a day.
CREATE FUNCTION "ORA"."INICIO_DO_DIA"(p_data timestamp) RETURNS timestamp
    LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT (p_data::date)::timestamptz::timestamp $$;

-- TRUNC(date, unit): DD DDD J, MM MON MONTH, YYYY YYY YY Y YEAR, Q, HH HH12
-- HH24, MI, D DY DAY (the week from Sunday), IW (from Monday). A unit of a
-- day or more begins at its first day's start ("ORA"."INICIO_DO_DIA").
CREATE FUNCTION "ORA"."TRUNC_DATE"(p_data timestamp, p_unidade text) RETURNS timestamp
    LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    v_u text := upper(btrim(p_unidade));
BEGIN
    IF p_data IS NULL OR p_unidade IS NULL THEN
        RETURN NULL;
    ELSIF v_u IN ('DD', 'DDD', 'J') THEN
        RETURN "ORA"."INICIO_DO_DIA"(p_data);
    ELSIF v_u IN ('MM', 'MON', 'MONTH') THEN
        RETURN "ORA"."INICIO_DO_DIA"(date_trunc('month', p_data));
    ELSIF v_u IN ('YYYY', 'YYY', 'YY', 'Y', 'YEAR') THEN
        RETURN "ORA"."INICIO_DO_DIA"(date_trunc('year', p_data));
    ELSIF v_u = 'Q' THEN
        RETURN "ORA"."INICIO_DO_DIA"(date_trunc('quarter', p_data));
    ELSIF v_u IN ('HH', 'HH12', 'HH24') THEN
        RETURN date_trunc('hour', p_data);
    ELSIF v_u = 'MI' THEN
        RETURN date_trunc('minute', p_data);
    ELSIF v_u IN ('D', 'DY', 'DAY') THEN
        RETURN "ORA"."INICIO_DO_DIA"(date_trunc('day', p_data) - extract(dow FROM p_data)::integer * interval '1 day');
    ELSIF v_u = 'IW' THEN
        RETURN "ORA"."INICIO_DO_DIA"(date_trunc('week', p_data));
    END IF;
    RAISE EXCEPTION 'ORA-01821: date format not recognized';
END $$;

-- ROUND(date, unit): to the nearer start of the unit (a day from noon, a month
-- from the 16th, a year from July, a week from its fourth day at noon).
CREATE FUNCTION "ORA"."ROUND_DATE"(p_data timestamp, p_unidade text) RETURNS timestamp
    LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    v_u text := upper(btrim(p_unidade));
    v_inicio timestamp := "ORA"."TRUNC_DATE"(p_data, p_unidade);
    v_dia date := v_inicio::date;
    v_dentro integer;
BEGIN
    IF p_data IS NULL OR p_unidade IS NULL THEN
        RETURN NULL;
    END IF;
    IF v_u IN ('DD', 'DDD', 'J') THEN
        RETURN "ORA"."INICIO_DO_DIA"(v_dia + CASE WHEN extract(hour FROM p_data) >= 12 THEN interval '1 day' ELSE interval '0' END);
    ELSIF v_u IN ('MM', 'MON', 'MONTH') THEN
        RETURN "ORA"."INICIO_DO_DIA"(v_dia + CASE WHEN extract(day FROM p_data) >= 16 THEN interval '1 month' ELSE interval '0' END);
    ELSIF v_u IN ('YYYY', 'YYY', 'YY', 'Y', 'YEAR') THEN
        RETURN "ORA"."INICIO_DO_DIA"(v_dia + CASE WHEN extract(month FROM p_data) >= 7 THEN interval '1 year' ELSE interval '0' END);
    ELSIF v_u = 'Q' THEN
        v_dentro := extract(month FROM p_data)::integer - extract(month FROM v_inicio)::integer;
        RETURN "ORA"."INICIO_DO_DIA"(v_dia + CASE WHEN v_dentro = 2 OR (v_dentro = 1 AND extract(day FROM p_data) >= 16)
                                                 THEN interval '3 months' ELSE interval '0' END);
    ELSIF v_u IN ('HH', 'HH12', 'HH24') THEN
        RETURN v_inicio + CASE WHEN extract(minute FROM p_data) >= 30 THEN interval '1 hour' ELSE interval '0' END;
    ELSIF v_u = 'MI' THEN
        RETURN v_inicio + CASE WHEN extract(second FROM p_data) >= 30 THEN interval '1 minute' ELSE interval '0' END;
    END IF;
    -- D DY DAY IW
    RETURN "ORA"."INICIO_DO_DIA"(v_dia + CASE WHEN p_data >= v_dia + interval '3 days 12 hours' THEN interval '7 days'
                                            ELSE interval '0' END);
END $$;

-- ADD_MONTHS: from the last day of a month, or past the end of the new one,
-- to the new month's last day; the time of day kept.
CREATE FUNCTION "ORA"."ADD_MONTHS"(p_data timestamp, p_meses double precision) RETURNS timestamp
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_resultado timestamp;
BEGIN
    IF p_data IS NULL OR p_meses IS NULL THEN
        RETURN NULL;
    END IF;
    v_resultado := p_data + make_interval(months => trunc(p_meses)::integer);
    IF p_data::date = (date_trunc('month', p_data) + interval '1 month' - interval '1 day')::date THEN
        v_resultado := date_trunc('month', v_resultado) + interval '1 month' - interval '1 day'
                       + (p_data - date_trunc('day', p_data));
    END IF;
    RETURN v_resultado;
END $$;

CREATE FUNCTION "ORA"."LAST_DAY"(p_data timestamp) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT date_trunc('month', p_data) + interval '1 month' - interval '1 day' + (p_data - date_trunc('day', p_data)) $$;

-- MONTHS_BETWEEN: whole when the days of the month are the same or both are
-- last days; else the days and the time of day count in months of 31 days.
CREATE FUNCTION "ORA"."MONTHS_BETWEEN"(p_depois timestamp, p_antes timestamp) RETURNS double precision
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v_meses double precision;
BEGIN
    IF p_depois IS NULL OR p_antes IS NULL THEN
        RETURN NULL;
    END IF;
    v_meses := (extract(year FROM p_depois) - extract(year FROM p_antes)) * 12
               + extract(month FROM p_depois) - extract(month FROM p_antes);
    IF extract(day FROM p_depois) = extract(day FROM p_antes)
       OR (p_depois::date = "ORA"."LAST_DAY"(p_depois)::date AND p_antes::date = "ORA"."LAST_DAY"(p_antes)::date) THEN
        RETURN v_meses;
    END IF;
    RETURN v_meses + ((extract(day FROM p_depois) - extract(day FROM p_antes))
                      + (extract(epoch FROM p_depois::time) - extract(epoch FROM p_antes::time)) / 86400.0) / 31.0;
END $$;
