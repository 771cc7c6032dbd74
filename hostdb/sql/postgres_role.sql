-- Enabling the role KORVE_USER with its password (SET ROLE KORVE_USER
-- IDENTIFIED BY ..., which the module's data layer runs as a call of
-- KORVE.SET_ROLE and then SET ROLE, in one transaction).
--
-- No login is a standing member of KORVE_USER, so SET ROLE alone is refused.
-- KORVE.SET_ROLE checks the password and then makes the session's login a
-- member for the rest of that transaction only: the grant is taken back by a
-- deferred trigger when the transaction commits, so no other session ever
-- sees it, and a rolled-back transaction takes both the grant and the SET
-- ROLE back. (PostgreSQL 16 can grant a membership that cannot SET ROLE;
-- this works on 15 as well.) The function's owner grants, so it must be a
-- superuser or have CREATEROLE.
--
-- The password is kept only derived: PBKDF2-HMAC-SHA256 of the password's
-- UTF-8 bytes, with the salt text's bytes, "ITERACOES" rounds, in hex. A row
-- made before (no "ITERACOES": one salted SHA-256) is still accepted and is
-- derived anew at its first right password.
-- Each object is made or replaced here, so the script also upgrades.

CREATE TABLE IF NOT EXISTS "KORVE_INTERNO"."PAPEL_CONCEDIDO" (
    "PAPEL"   text NOT NULL,
    "USUARIO" text NOT NULL
);

-- PBKDF2-HMAC-SHA256, one 32-byte block, as hostdb/role_password.cpp computes it.
CREATE OR REPLACE FUNCTION "KORVE_INTERNO"."PBKDF2_SHA256"(p_senha text, p_sal text, p_iteracoes integer)
    RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_chave bytea := convert_to(p_senha, 'UTF8');
    v_interna bytea;
    v_externa bytea;
    v_u bytea;
    v_soma bit(256);
    v_hex text := '';
BEGIN
    IF length(v_chave) > 64 THEN
        v_chave := sha256(v_chave);
    END IF;
    v_chave := v_chave || decode(repeat('00', 64 - length(v_chave)), 'hex');
    v_interna := v_chave;
    v_externa := v_chave;
    FOR i IN 0 .. 63 LOOP
        v_interna := set_byte(v_interna, i, get_byte(v_chave, i) # 54);  -- 0x36
        v_externa := set_byte(v_externa, i, get_byte(v_chave, i) # 92);  -- 0x5c
    END LOOP;
    v_u := sha256(v_externa || sha256(v_interna || convert_to(p_sal, 'UTF8') || decode('00000001', 'hex')));
    v_soma := ('x' || encode(v_u, 'hex'))::bit(256);
    FOR i IN 2 .. p_iteracoes LOOP
        v_u := sha256(v_externa || sha256(v_interna || v_u));
        v_soma := v_soma # ('x' || encode(v_u, 'hex'))::bit(256);
    END LOOP;
    FOR i IN 0 .. 7 LOOP
        v_hex := v_hex || lpad(to_hex(substring(v_soma FROM i * 32 + 1 FOR 32)::integer), 8, '0');
    END LOOP;
    RETURN v_hex;
END $$;

-- True when the password gives the stored hash.
CREATE OR REPLACE FUNCTION "KORVE_INTERNO"."SENHA_CONFERE"(p_senha text, p_sal text, p_hash text, p_iteracoes numeric)
    RETURNS boolean LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
    AS $$ SELECT CASE WHEN p_iteracoes IS NULL THEN encode(sha256(convert_to(p_sal || p_senha, 'UTF8')), 'hex')
                      ELSE "KORVE_INTERNO"."PBKDF2_SHA256"(p_senha, p_sal, p_iteracoes::integer) END = lower(p_hash) $$;

-- Checks the password of a role and, when it is right, makes the session's
-- login a member of the role until the transaction ends. The password
-- appears in no message.
CREATE OR REPLACE FUNCTION "KORVE"."SET_ROLE"(p_papel text, p_senha text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_papel text := upper(btrim(p_papel));
    v_linha record;
    v_sal text;
BEGIN
    SELECT "SAL", "HASH", "ITERACOES" INTO v_linha
      FROM "KORVE_INTERNO"."SENHA_PAPEL" WHERE "PAPEL" = v_papel;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ORA-01919: role ''%'' does not exist', v_papel USING ERRCODE = '42704';
    END IF;
    IF p_senha IS NULL
       OR NOT "KORVE_INTERNO"."SENHA_CONFERE"(p_senha, v_linha."SAL", v_linha."HASH", v_linha."ITERACOES") THEN
        RAISE EXCEPTION 'ORA-01979: invalid password for role' USING ERRCODE = '28P01';
    END IF;
    IF v_linha."ITERACOES" IS NULL THEN
        -- A hash made before key derivation: derived anew now that the
        -- password is known (where the database can be written).
        BEGIN
            v_sal := replace(gen_random_uuid()::text, '-', '');
            UPDATE "KORVE_INTERNO"."SENHA_PAPEL"
               SET "SAL" = v_sal, "HASH" = "KORVE_INTERNO"."PBKDF2_SHA256"(p_senha, v_sal, 20000), "ITERACOES" = 20000
             WHERE "PAPEL" = v_papel;
        EXCEPTION WHEN OTHERS THEN
            NULL;
        END;
    END IF;
    IF pg_has_role(session_user, v_papel, 'MEMBER') THEN
        RETURN; -- a member already (a superuser, or granted so by an administrator)
    END IF;
    EXECUTE format('GRANT %I TO %I', v_papel, session_user);
    INSERT INTO "KORVE_INTERNO"."PAPEL_CONCEDIDO" ("PAPEL", "USUARIO") VALUES (v_papel, session_user);
END $$;

-- Takes a grant of SET_ROLE back when its transaction commits.
CREATE OR REPLACE FUNCTION "KORVE_INTERNO"."RETIRA_PAPEL"() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    EXECUTE format('REVOKE %I FROM %I', NEW."PAPEL", NEW."USUARIO");
    DELETE FROM "KORVE_INTERNO"."PAPEL_CONCEDIDO" WHERE "PAPEL" = NEW."PAPEL" AND "USUARIO" = NEW."USUARIO";
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS "RETIRA_PAPEL" ON "KORVE_INTERNO"."PAPEL_CONCEDIDO";
CREATE CONSTRAINT TRIGGER "RETIRA_PAPEL" AFTER INSERT ON "KORVE_INTERNO"."PAPEL_CONCEDIDO"
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "KORVE_INTERNO"."RETIRA_PAPEL"();
