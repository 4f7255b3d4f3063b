-- The company schema's own routines on the server: the ORVIK packages, the
-- stock allocation of the shipping window and the boxes-shipped table function,
-- as the embedded engine has them (server/schema/src, server/src/engine/
-- SessionRoutines.cpp): same results, same Oracle errors. Version 2.
--
-- A routine is a function (or procedure) of the schema "public" named by its
-- qualified Oracle name, "ORVIK.PKG_ORVIK.GET_EMPRESA": the server's catalogue
-- finds it by that name and the PostgreSQL printer calls it so. Every routine
-- takes its arguments as texts (VARIADIC text[]): the printer hands each one
-- over as Oracle writes it as text, and the routine converts it as Oracle
-- converts an argument, with the same errors. The company tables they read are
-- made by init-db after this script, so the bodies are PL/pgSQL (checked when
-- they run). A routine runs inside its caller's statement, so its writes are
-- undone with it when it fails.

-- ---- arguments and session --------------------------------------------------
-- Oracle's answer to a call with the wrong number of arguments.
CREATE OR REPLACE FUNCTION ora.require_arguments(args text[], wanted int, routine text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF coalesce(cardinality(args), 0) <> wanted THEN
    RAISE EXCEPTION 'ORA-06553: PLS-306: wrong number or types of arguments in call to ''%''', routine
      USING ERRCODE = 'P0001';
  END IF;
END
$$;

-- Text as QString::trimmed() leaves it: white space of either end removed.
CREATE OR REPLACE FUNCTION ora.trim_space(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT btrim(s, E' \t\n\r\f\v' || chr(133) || chr(160) || chr(5760) || chr(8192) || chr(8193) || chr(8194)
                  || chr(8195) || chr(8196) || chr(8197) || chr(8198) || chr(8199) || chr(8200) || chr(8201)
                  || chr(8202) || chr(8232) || chr(8233) || chr(8239) || chr(8287) || chr(12288))
$$;

-- A number written as text ("12,5" as well as "12.5"); NULL when it is none.
CREATE OR REPLACE FUNCTION ora.number_of_text(t text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n numeric;
BEGIN
  n := replace(ora.trim_space(t), ',', '.')::numeric;
  IF n IN ('NaN'::numeric, 'Infinity'::numeric, '-Infinity'::numeric) THEN
    RETURN NULL;
  END IF;
  RETURN n;
EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
  RETURN NULL;
END
$$;

-- The index-th (1-based) argument as a whole number, rounded half away from
-- zero; NULL for NULL or blank. Text that is not a number raises ORA-06502.
CREATE OR REPLACE FUNCTION ora.integer_argument(args text[], index int, routine text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  value text := args[index];
  n numeric;
BEGIN
  IF value IS NULL OR ora.trim_space(value) = '' THEN
    RETURN NULL;
  END IF;
  n := ora.number_of_text(value);
  IF n IS NULL THEN
    RAISE EXCEPTION 'ORA-06502: PL/SQL: numeric or value error in ''%'': %', routine, value
      USING ERRCODE = 'P0001';
  END IF;
  RETURN round(n);
END
$$;

-- The index-th argument as a day: ISO text (with or without its time) or
-- DD/MM/YYYY; NULL for NULL or blank. Anything else raises ORA-01858.
CREATE OR REPLACE FUNCTION ora.date_argument(args text[], index int, routine text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  value text := args[index];
  t text := ora.trim_space(args[index]);
  day date;
BEGIN
  IF value IS NULL OR t = '' THEN
    RETURN NULL;
  END IF;
  BEGIN
    IF t ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}([T ][0-9]{2}:[0-9]{2}:[0-9]{2})?$' THEN
      day := make_date(substr(t, 1, 4)::int, substr(t, 6, 2)::int, substr(t, 9, 2)::int);
    ELSIF left(t, 10) ~ '^[0-9]{2}/[0-9]{2}/[0-9]{4}$' THEN
      day := make_date(substr(t, 7, 4)::int, substr(t, 4, 2)::int, substr(t, 1, 2)::int);
    END IF;
  EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
    day := NULL;
  END;
  IF day IS NULL THEN
    RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected in ''%'': %',
      routine, value USING ERRCODE = 'P0001';
  END IF;
  RETURN day;
END
$$;

-- The company argument of the session routines: NULL is company 0.
CREATE OR REPLACE FUNCTION ora.company_argument(args text[], routine text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n numeric;
BEGIN
  IF coalesce(cardinality(args), 0) <> 1 THEN
    RAISE EXCEPTION 'ORA-06550: PLS-00306: wrong number or types of arguments in call to ''%''', routine
      USING ERRCODE = 'P0001';
  END IF;
  IF args[1] IS NULL THEN
    RETURN 0;
  END IF;
  n := ora.number_of_text(args[1]);
  IF n IS NULL THEN
    RAISE EXCEPTION 'ORA-06502: PL/SQL: numeric or value error: character to number conversion error'
      USING ERRCODE = 'P0001';
  END IF;
  RETURN round(n);
END
$$;

-- The session's current company (PKG_ORVIK.SET_EMPRESA), company 1 until set.
-- Like a package variable of Oracle's it is not undone by a rollback, so it
-- is kept in a temp sequence of the session (setval is not transactional),
-- which every session of the program makes when it opens (ora.open_session).
CREATE OR REPLACE FUNCTION ora.open_session() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP SEQUENCE IF NOT EXISTS ora_session_company
    MINVALUE -9223372036854775808 MAXVALUE 9223372036854775807 START WITH 1;
END
$$;

CREATE OR REPLACE FUNCTION ora.session_company() RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF to_regclass('pg_temp.ora_session_company') IS NULL THEN
    RETURN 1;
  END IF;
  RETURN (SELECT last_value FROM pg_temp.ora_session_company);
END
$$;

-- Oracle has no empty text: an empty result is NULL.
CREATE OR REPLACE FUNCTION ora.text_or_null(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(s, '') $$;

-- A whole number as the routines write it in their texts.
CREATE OR REPLACE FUNCTION ora.integer_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(trunc(n), 0)::text $$;

-- ---- ORVIK.PKG_ORVIK and the session routines -----------------------------------
-- Arguments given to it are not looked at, as on the embedded engine.
CREATE OR REPLACE FUNCTION public."ORVIK.PKG_ORVIK.GET_EMPRESA"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT ora.session_company() $$;
CREATE OR REPLACE FUNCTION public."ORVIK.PKG_ORVIK.GET_EMPRESA"(VARIADIC args text[]) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT ora.session_company() $$;

CREATE OR REPLACE PROCEDURE public."ORVIK.PKG_ORVIK.SET_EMPRESA"(VARIADIC args text[])
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ora.open_session();
  PERFORM setval('pg_temp.ora_session_company', ora.company_argument(args, 'SET_EMPRESA')::bigint, true);
END
$$;

CREATE OR REPLACE FUNCTION public."ORVIK.PERMISSAO_EMPRESA"(VARIADIC args text[]) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  company numeric := ora.company_argument(args, 'PERMISSAO_EMPRESA');
BEGIN
  RETURN CASE WHEN EXISTS (SELECT 1 FROM "ORVIK.USUARIO_EMPRESA"
                            WHERE "USUARIO" = ora.user_name() AND "CODIGO_EMPRESA" = company)
              THEN 1 ELSE 0 END;
END
$$;

-- Dates as DD/MM/YYYY and Brazilian number separators are what the ora
-- functions use when converting implicitly; the setting records that the
-- session asked for them.
CREATE OR REPLACE PROCEDURE public."ORVIK.SET_NLS_PARAMETERS"()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('quintara.nls_set', '1', false);
END
$$;

CREATE OR REPLACE PROCEDURE public."ORVIK.SET_NLS_PARAMETERS"(VARIADIC args text[])
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'ORA-06550: PLS-00306: wrong number or types of arguments in call to ''SET_NLS_PARAMETERS'''
    USING ERRCODE = 'P0001';
END
$$;

-- ---- ORVIK.PKG_ERRO.MENSAGEM_ERRO: the user's message for a database error ---------
CREATE OR REPLACE FUNCTION ora.error_message_of(code text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT "MENSAGEM" FROM "ORVIK.MENSAGEM_ERRO" WHERE "CODIGO" = upper(code));
END
$$;

CREATE OR REPLACE FUNCTION ora.user_message(technical text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  m text[];
  message text;
  rest text;
  cut int;
  line text;
  kept text[] := '{}';
BEGIN
  IF technical IS NULL OR ora.trim_space(technical) = '' THEN
    RETURN NULL;
  END IF;
  -- "ORA-00001: unique constraint (ORVIK_VEN.PK_PEDIDO) violated" names the constraint.
  FOR m IN SELECT x FROM regexp_matches(technical, '\(\s*([A-Za-z0-9_$#]+)\.([A-Za-z0-9_$#]+)\s*\)', 'g') AS x LOOP
    message := ora.error_message_of(m[1] || '.' || m[2]);
    IF message IS NULL THEN
      message := ora.error_message_of(m[2]);
    END IF;
    IF message IS NOT NULL THEN
      RETURN message;
    END IF;
  END LOOP;
  -- Application errors raised by server routines carry the user's text already;
  -- it runs up to the next Oracle error line (the call stack).
  rest := substring(technical FROM 'ORA-20[0-9]{3}:(.*)$');
  IF rest IS NOT NULL THEN
    rest := ltrim(rest, E' \t');
    cut := regexp_instr(rest, '\r?\nORA-[0-9]{5}');
    IF cut > 0 THEN
      rest := left(rest, cut - 1);
    END IF;
    rest := ora.trim_space(replace(rest, E'\r', ''));
    IF rest <> '' THEN
      RETURN rest;
    END IF;
  END IF;
  FOR m IN SELECT x FROM regexp_matches(technical, 'ORA-[0-9]{5}', 'g') AS x LOOP
    message := ora.error_message_of(m[1]);
    IF message IS NOT NULL THEN
      RETURN message;
    END IF;
  END LOOP;
  -- Constraint failures in the embedded engine's words.
  FOR m IN SELECT ARRAY[p, c] FROM (VALUES ('unique constraint failed', 'ORA-00001'),
                                           ('primary key constraint failed', 'ORA-00001'),
                                           ('foreign key constraint failed', 'ORA-02291'),
                                           ('not null constraint failed', 'ORA-01400'),
                                           ('check constraint failed', 'ORA-02290')) AS v(p, c) LOOP
    IF position(m[1] IN lower(technical)) > 0 THEN
      RETURN ora.error_message_of(m[2]);
    END IF;
  END LOOP;
  -- The database's own message without the call stack.
  FOREACH line IN ARRAY regexp_split_to_array(technical, E'\r\n|\r|\n') LOOP
    line := ora.trim_space(line);
    IF line <> '' AND line !~ '^ORA-(06512|04088|06510)\y' THEN
      kept := kept || line;
    END IF;
  END LOOP;
  IF cardinality(kept) = 0 THEN
    RETURN ora.trim_space(technical);
  END IF;
  RETURN array_to_string(kept, E'\n');
END
$$;

CREATE OR REPLACE FUNCTION public."ORVIK.PKG_ERRO.MENSAGEM_ERRO"(VARIADIC args text[]) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  PERFORM ora.require_arguments(args, 1, 'MENSAGEM_ERRO');
  RETURN ora.text_or_null(ora.user_message(args[1]));
END
$$;

-- ---- ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL ------------------------------------------
CREATE OR REPLACE FUNCTION ora.clear_inconsistencies(company numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM "ORVIK_FIS.INCONSISTENCIA_CONTABILIZACAO" WHERE "CODIGO_EMPRESA" = company;
END
$$;

CREATE OR REPLACE PROCEDURE public."ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ora.clear_inconsistencies(ora.session_company());
END
$$;

CREATE OR REPLACE PROCEDURE public."ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"(VARIADIC args text[])
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ora.require_arguments(args, 0, 'ZERA_INCONSISTENCIA');
END
$$;

CREATE OR REPLACE PROCEDURE public."ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"()
LANGUAGE plpgsql AS $$
DECLARE
  company numeric := ora.session_company();
BEGIN
  PERFORM ora.clear_inconsistencies(company);
  INSERT INTO "ORVIK_FIS.INCONSISTENCIA_CONTABILIZACAO"
         ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
  SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
    FROM "ORVIK_FIS.CONTABILIZACAO_PENDENTE"
   WHERE "CODIGO_EMPRESA" = company AND "RESOLVIDO" = 0
   ORDER BY "DATA", "ESPECIE" NULLS FIRST, "ID_CONTABILIZACAO_PENDENTE";
END
$$;

CREATE OR REPLACE PROCEDURE public."ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"(VARIADIC args text[])
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ora.require_arguments(args, 0, 'GRAVA_INCONSISTENCIA');
END
$$;

-- ---- texts of a manifest and of a customer's line ------------------------------------
-- The one argument of a text of one key (manifest, customer line).
CREATE OR REPLACE FUNCTION ora.key_argument(args text[], routine text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  PERFORM ora.require_arguments(args, 1, routine);
  RETURN ora.integer_argument(args, 1, routine);
END
$$;
CREATE OR REPLACE FUNCTION public."ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE"(VARIADIC args text[]) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  manifest numeric;
BEGIN
  manifest := ora.key_argument(args, 'CONCATENA_AGENTE');
  IF manifest IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT ora.text_or_null(string_agg(ora.integer_text(code) || ' - ' || coalesce(name, ''), ', '
                                             ORDER BY code NULLS FIRST))
            FROM (SELECT DISTINCT A."CODIGO_REPRESENTANTE" AS code, COALESCE(A."NOME_FANTASIA", A."NOME") AS name
                    FROM "ORVIK_VEN.PEDIDO" P
                    JOIN "ORVIK_FIN.REPRESENTANTE" A ON A."CODIGO_REPRESENTANTE" = P."CODIGO_REPRESENTANTE"
                   WHERE P."SEQUENCIAL_ROMANEIO" = manifest
                     AND P."SITUACAO" NOT IN ('E', 'C')) agents);
END
$$;

CREATE OR REPLACE FUNCTION public."ORVIK_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS"(VARIADIC args text[]) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  manifest numeric;
  remark text;
  lines text[] := '{}';
  r record;
BEGIN
  manifest := ora.key_argument(args, 'CONCATENA_OBSERVACAO_TODAS');
  IF manifest IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT ora.trim_space(replace(coalesce("OBSERVACOES", ''), E'\r', '')) INTO remark
    FROM "ORVIK_VEN.ROMANEIO" WHERE "SEQUENCIAL_ROMANEIO" = manifest LIMIT 1;
  IF remark <> '' THEN
    lines := lines || remark;
  END IF;
  FOR r IN SELECT "SEQUENCIAL_PEDIDO" AS id, "OBSERVACAO" AS remark
             FROM "ORVIK_VEN.PEDIDO"
            WHERE "SEQUENCIAL_ROMANEIO" = manifest
              AND "SITUACAO" NOT IN ('E', 'C')
              AND btrim(COALESCE("OBSERVACAO", '')) <> ''
            ORDER BY "ORDEM_CARREGAMENTO" NULLS FIRST, "SEQUENCIAL_PEDIDO" NULLS FIRST LOOP
    lines := lines || ('Pedido ' || ora.integer_text(r.id) || ': ' || ora.trim_space(replace(r.remark, E'\r', '')));
  END LOOP;
  RETURN ora.text_or_null(array_to_string(lines, E'\n'));
END
$$;

CREATE OR REPLACE FUNCTION public."ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO"(VARIADIC args text[]) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  line_customer numeric;
BEGIN
  line_customer := ora.key_argument(args, 'SIF_BLOQUEADO');
  IF line_customer IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT ora.text_or_null(string_agg(ora.integer_text("CODIGO_SIF"), ',' ORDER BY "CODIGO_SIF" NULLS FIRST))
            FROM "ORVIK_VEN.LINHA_CLIENTE_SIF" WHERE "ID_LINHA_CLIENTE" = line_customer);
END
$$;

-- ---- stock allocation ----------------------------------------------------------------
-- Picking boxes from stock for order items that are not shipped yet: the core
-- of ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE and of the planned part of
-- PPL_CAIXA_EXPEDIDA (as server/schema/src/ShippingAllocation.h describes).
-- The plan is left in three temp tables of the session:
--   ora_ship_demand  the items in scope, in picking order, with their customer's
--                    restrictions;
--   ora_ship_group   the stock groups (product, production, validity, SIF) of
--                    the products asked for, in picking order (rank), with
--                    what is left of them;
--   ora_ship_pick    the boxes each item took from each group, in order.

-- A campaign's day as written (DD/MM/YYYY); NULL when it is not one.
CREATE OR REPLACE FUNCTION ora.campaign_day(t text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  s text := ora.trim_space(t);
BEGIN
  IF s !~ '^[0-9]{2}/[0-9]{2}/[0-9]{4}$' THEN
    RETURN NULL;
  END IF;
  RETURN make_date(substr(s, 7, 4)::int, substr(s, 4, 2)::int, substr(s, 1, 2)::int);
EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION ora.plan_shipping(p_company numeric, p_manifest numeric, p_marked boolean,
                                             p_first date, p_last date, p_order numeric, p_product numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  d record;
  g record;
  remaining numeric;
  taken numeric;
  picks int := 0;
  groups int := 0;
  loaded int;
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS ora_ship_demand (
    demand_no int PRIMARY KEY, company numeric, manifest numeric, order_no numeric, item numeric,
    product numeric, product_code numeric, customer numeric, line_customer numeric, maximum_age numeric,
    blocked numeric[], campaign_from date, campaign_to date, reference date, fifo numeric, ordered numeric);
  CREATE TEMP TABLE IF NOT EXISTS ora_ship_group (
    group_no int PRIMARY KEY, company numeric, product numeric, production timestamp(0),
    validity timestamp(0), sif numeric, boxes numeric, weight numeric, available numeric,
    first_lot numeric, rank int, table_id int);
  CREATE TEMP TABLE IF NOT EXISTS ora_ship_pick (pick_no int PRIMARY KEY, demand_no int, group_no int, taken numeric);
  DELETE FROM ora_ship_demand;
  DELETE FROM ora_ship_group;
  DELETE FROM ora_ship_pick;

  INSERT INTO ora_ship_demand
  SELECT row_number() OVER (ORDER BY R."DATA" NULLS FIRST, R."SEQUENCIAL_ROMANEIO" NULLS FIRST,
                                     P."ORDEM_CARREGAMENTO" NULLS FIRST, P."SEQUENCIAL_PEDIDO" NULLS FIRST,
                                     I."SEQUENCIAL_ITEM_PEDIDO" NULLS FIRST),
         coalesce(R."CODIGO_EMPRESA", 0), coalesce(R."SEQUENCIAL_ROMANEIO", 0), coalesce(P."SEQUENCIAL_PEDIDO", 0),
         coalesce(I."SEQUENCIAL_ITEM_PEDIDO", 0), coalesce(I."SEQUENCIAL_PRODUTO", 0),
         coalesce(PR."CODIGO_PRODUTO", 0), coalesce(P."CODIGO_CLIENTE", 0), coalesce(LC."ID_LINHA_CLIENTE", 0),
         coalesce(trunc(LC."LIMITE_DATA_PRODUCAO"), 0),
         CASE WHEN coalesce(LC."ID_LINHA_CLIENTE", 0) = 0 THEN '{}'::numeric[]
              ELSE ARRAY(SELECT coalesce(S."CODIGO_SIF", 0) FROM "ORVIK_VEN.LINHA_CLIENTE_SIF" S
                          WHERE S."ID_LINHA_CLIENTE" = LC."ID_LINHA_CLIENTE") END,
         CASE WHEN ora.campaign_day(CFI."DATA_PRODUCAO_FINAL") IS NOT NULL THEN ora.campaign_day(CFI."DATA_PRODUCAO_INICIAL") END,
         CASE WHEN ora.campaign_day(CFI."DATA_PRODUCAO_INICIAL") IS NOT NULL THEN ora.campaign_day(CFI."DATA_PRODUCAO_FINAL") END,
         R."DATA"::date, coalesce(trunc(L."HABILITA_PEPS"), 0),
         CASE WHEN I."TIPO_UNIDADE_MEDIDA" = 'P'
              THEN CASE WHEN coalesce(PR."PESO_LIQUIDO", 0) > 0
                        THEN ceil(coalesce(I."QUANTIDADE", 0) / PR."PESO_LIQUIDO" - 0.000000001) ELSE 0 END
              ELSE coalesce(I."QUANTIDADE", 0) END
    FROM "ORVIK_VEN.ROMANEIO" R
    JOIN "ORVIK_VEN.PEDIDO" P ON P."SEQUENCIAL_ROMANEIO" = R."SEQUENCIAL_ROMANEIO"
    JOIN "ORVIK_VEN.ITEM_PEDIDO" I ON I."SEQUENCIAL_PEDIDO" = P."SEQUENCIAL_PEDIDO"
    JOIN "ORVIK_VEN.PRODUTO" PR ON PR."SEQUENCIAL_PRODUTO" = I."SEQUENCIAL_PRODUTO"
    JOIN "ORVIK_VEN.LINHA" L ON L."SEQUENCIAL_LINHA" = PR."SEQUENCIAL_LINHA"
    LEFT JOIN "ORVIK_VEN.LINHA_CLIENTE" LC
           ON LC."CODIGO_CLIENTE" = P."CODIGO_CLIENTE" AND LC."SEQUENCIAL_LINHA" = L."SEQUENCIAL_LINHA"
    LEFT JOIN "ORVIK_VEN.CAMPANHA_FIFO_ITEM" CFI
           ON CFI."ID_CAMPANHA_FIFO" = I."ID_CAMPANHA_FIFO" AND CFI."SEQUENCIAL_PRODUTO" = I."SEQUENCIAL_PRODUTO"
   WHERE P."SITUACAO" NOT IN ('E', 'C')
     AND I."ROTULO" IS NULL
     AND COALESCE(I."EXPEDIDO", 0) = 0
     AND NOT EXISTS (SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO_LOTE" IL
                      WHERE IL."SEQUENCIAL_ITEM_PEDIDO" = I."SEQUENCIAL_ITEM_PEDIDO")
     AND (p_order = 0 OR P."SEQUENCIAL_PEDIDO" = p_order)
     AND (p_product = 0 OR I."SEQUENCIAL_PRODUTO" = p_product)
     AND CASE WHEN p_manifest <> 0 THEN R."SEQUENCIAL_ROMANEIO" = p_manifest
              WHEN p_marked THEN R."CODIGO_EMPRESA" = p_company
                             AND R."SEQUENCIAL_ROMANEIO" IN (SELECT "NUMERO" FROM "ORVIK.CLAUSULA_IN" WHERE "CHAVE" = 0)
              ELSE R."CODIGO_EMPRESA" = p_company AND R."DATA"::date BETWEEN p_first AND p_last END;

  FOR d IN SELECT * FROM ora_ship_demand ORDER BY demand_no LOOP
    -- The stock of a product is read once, when an item first asks for it,
    -- and ordered by the product line's first-in-first-out setting.
    IF NOT EXISTS (SELECT 1 FROM ora_ship_group WHERE company = d.company AND product = d.product) THEN
      INSERT INTO ora_ship_group
      SELECT groups + row_number() OVER (ORDER BY x.first_lot), d.company, d.product, x.production, x.validity,
             x.sif, x.boxes, x.weight, x.boxes, x.first_lot,
             row_number() OVER (ORDER BY CASE WHEN d.fifo = 1 THEN x.production END NULLS FIRST,
                                         CASE WHEN d.fifo = 2 THEN x.validity END NULLS FIRST, x.first_lot),
             NULL
        FROM (SELECT "DATA_PRODUCAO" AS production, "DATA_VALIDADE" AS validity, COALESCE("CODIGO_SIF", 0) AS sif,
                     COUNT(*)::numeric AS boxes, COALESCE(SUM("PESO"), 0) AS weight, MIN("ID_LOTE_ENTRADA") AS first_lot
                FROM "ORVIK_PCP.LOTE_ENTRADA"
               WHERE "CODIGO_EMPRESA" = d.company AND "SEQUENCIAL_PRODUTO" = d.product
                 AND "ID_ITEM_PEDIDO_LOTE" IS NULL AND "DATA_MOVIMENTACAO_SAIDA" IS NULL
               GROUP BY "DATA_PRODUCAO", "DATA_VALIDADE", COALESCE("CODIGO_SIF", 0)) x;
      GET DIAGNOSTICS loaded = ROW_COUNT;
      groups := groups + loaded;
    END IF;
    remaining := d.ordered;
    FOR g IN SELECT * FROM ora_ship_group WHERE company = d.company AND product = d.product ORDER BY rank LOOP
      EXIT WHEN remaining <= 0;
      -- A customer's restrictions and the item's campaign limit the groups that fit.
      CONTINUE WHEN g.available <= 0;
      CONTINUE WHEN d.maximum_age > 0 AND d.reference IS NOT NULL
                AND (g.production IS NULL OR g.production::date < d.reference - d.maximum_age::int);
      CONTINUE WHEN g.sif = ANY (d.blocked);
      CONTINUE WHEN d.campaign_from IS NOT NULL
                AND (g.production IS NULL OR g.production::date NOT BETWEEN d.campaign_from AND d.campaign_to);
      taken := least(g.available, remaining);
      UPDATE ora_ship_group SET available = available - taken WHERE group_no = g.group_no;
      remaining := remaining - taken;
      picks := picks + 1;
      INSERT INTO ora_ship_pick VALUES (picks, d.demand_no, g.group_no, taken);
    END LOOP;
  END LOOP;
END
$$;

-- ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE(company, first day, last day, order, product):
-- rebuilds the session's three allocation tables for the manifests marked in
-- ORVIK.CLAUSULA_IN (key 0), or else those of the company in the period.
CREATE OR REPLACE PROCEDURE public."ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE"(VARIADIC args text[])
LANGUAGE plpgsql AS $$
DECLARE
  routine constant text := 'CALCULA_ESTOQUE_EMBARQUE';
  v_company numeric;
  v_order numeric;
  v_product numeric;
  v_first date;
  v_last date;
  v_marked boolean;
BEGIN
  PERFORM ora.require_arguments(args, 5, routine);
  v_company := ora.integer_argument(args, 1, routine);
  IF v_company IS NULL THEN
    RAISE EXCEPTION 'ORA-20010: Empresa não informada para o cálculo do estoque de embarque.' USING ERRCODE = 'P0001';
  END IF;
  v_order := coalesce(ora.integer_argument(args, 4, routine), 0);
  v_product := coalesce(ora.integer_argument(args, 5, routine), 0);
  v_first := ora.date_argument(args, 2, routine);
  v_last := ora.date_argument(args, 3, routine);
  v_marked := EXISTS (SELECT 1 FROM "ORVIK.CLAUSULA_IN" WHERE "CHAVE" = 0);
  IF NOT v_marked AND (v_first IS NULL OR v_last IS NULL) THEN
    RAISE EXCEPTION 'ORA-20011: Período não informado para o cálculo do estoque de embarque.' USING ERRCODE = 'P0001';
  END IF;

  DELETE FROM "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP";
  DELETE FROM "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP";
  DELETE FROM "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP";
  PERFORM ora.plan_shipping(v_company, 0, v_marked, v_first, v_last, v_order, v_product);

  -- Every group read, by company and product, in picking order.
  UPDATE ora_ship_group g SET table_id = n.id
    FROM (SELECT group_no, row_number() OVER (ORDER BY company, product, rank) AS id FROM ora_ship_group) n
   WHERE n.group_no = g.group_no;
  INSERT INTO "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"
         ("ID_ESTOQUE_PRODUTO_PEDIDO", "SEQUENCIAL_PRODUTO", "DATA_PRODUCAO", "DATA_VALIDADE", "CODIGO_SIF",
          "QUANTIDADE_ESTOQUE", "PESO_ESTOQUE", "QUANTIDADE_DISPONIVEL")
  SELECT table_id, product, production, validity, nullif(sif, 0), boxes, weight, available
    FROM ora_ship_group ORDER BY table_id;

  -- The items under restrictions, with what was allocated to them.
  WITH restricted AS (
    SELECT d.*, row_number() OVER (ORDER BY d.demand_no) AS id
      FROM ora_ship_demand d
     WHERE d.maximum_age > 0 OR cardinality(d.blocked) > 0)
  INSERT INTO "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"
         ("ID_EMBARQUE_PEDIDOS_REST", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "CODIGO_CLIENTE", "ID_LINHA_CLIENTE",
          "QUANTIDADE_PEDIDA")
  SELECT id, order_no, restricted.product, customer, line_customer, ordered FROM restricted ORDER BY id;

  WITH restricted AS (
    SELECT d.demand_no, row_number() OVER (ORDER BY d.demand_no) AS id
      FROM ora_ship_demand d
     WHERE d.maximum_age > 0 OR cardinality(d.blocked) > 0)
  INSERT INTO "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP"
         ("ID_ESTOQUE_ALOCADO_EMBARQUE", "ID_EMBARQUE_PEDIDOS_REST", "ID_ESTOQUE_PRODUTO_PEDIDO", "QUANTIDADE_ALOCADA")
  SELECT row_number() OVER (ORDER BY r.id, p.pick_no), r.id, g.table_id, p.taken
    FROM ora_ship_pick p
    JOIN restricted r ON r.demand_no = p.demand_no
    JOIN ora_ship_group g ON g.group_no = p.group_no;
END
$$;

-- ---- ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(manifest) ---------------------
-- The boxes of a manifest by product, production day and validity: those
-- loaded (their entry lots), those loaded without the reader (no lots, so no
-- days), and those still to load as the stock allocation would pick them.
DO $$
BEGIN
  IF to_regtype('ora.boxes_shipped_row') IS NULL THEN
    CREATE TYPE ora.boxes_shipped_row AS ("CODIGO_PRODUTO" numeric, "SEQUENCIAL_PRODUTO" numeric,
                                          "DATA_PRODUCAO" timestamp(0), "DATA_VALIDADE" timestamp(0),
                                          "TOTAL_CAIXAS" numeric, "PESO_DATA_PRODUCAO" numeric);
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public."ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"(VARIADIC args text[])
RETURNS SETOF ora.boxes_shipped_row
LANGUAGE plpgsql AS $$
DECLARE
  v_manifest numeric;
BEGIN
  PERFORM ora.require_arguments(args, 1, 'PPL_CAIXA_EXPEDIDA');
  -- No manifest has the number 0, so a NULL argument gives the empty table.
  v_manifest := coalesce(ora.integer_argument(args, 1, 'PPL_CAIXA_EXPEDIDA'), 0);
  PERFORM ora.plan_shipping(0, v_manifest, false, NULL, NULL, 0, 0);
  RETURN QUERY
  WITH parts AS (
    SELECT coalesce(trunc(PR."CODIGO_PRODUTO"), 0) AS code, PR."SEQUENCIAL_PRODUTO" AS product,
           LT."DATA_PRODUCAO" AS production, LT."DATA_VALIDADE" AS validity,
           COUNT(*)::numeric AS boxes, COALESCE(SUM(LT."PESO"), 0) AS weight
      FROM "ORVIK_VEN.PEDIDO" P
      JOIN "ORVIK_VEN.ITEM_PEDIDO" I ON I."SEQUENCIAL_PEDIDO" = P."SEQUENCIAL_PEDIDO"
      JOIN "ORVIK_VEN.ITEM_PEDIDO_LOTE" IL ON IL."SEQUENCIAL_ITEM_PEDIDO" = I."SEQUENCIAL_ITEM_PEDIDO"
      JOIN "ORVIK_PCP.LOTE_ENTRADA" LT ON LT."ID_ITEM_PEDIDO_LOTE" = IL."ID_ITEM_PEDIDO_LOTE"
      JOIN "ORVIK_VEN.PRODUTO" PR ON PR."SEQUENCIAL_PRODUTO" = I."SEQUENCIAL_PRODUTO"
     WHERE P."SEQUENCIAL_ROMANEIO" = v_manifest
       AND P."SITUACAO" NOT IN ('E', 'C')
       AND I."ROTULO" IS NULL
     GROUP BY PR."CODIGO_PRODUTO", PR."SEQUENCIAL_PRODUTO", LT."DATA_PRODUCAO", LT."DATA_VALIDADE"
    UNION ALL
    SELECT coalesce(trunc(PR."CODIGO_PRODUTO"), 0), PR."SEQUENCIAL_PRODUTO", NULL, NULL,
           COALESCE(SUM(I."QUANTIDADE_EXPEDIDO"), 0), COALESCE(SUM(I."QUANTIDADE_PESO"), 0)
      FROM "ORVIK_VEN.PEDIDO" P
      JOIN "ORVIK_VEN.ITEM_PEDIDO" I ON I."SEQUENCIAL_PEDIDO" = P."SEQUENCIAL_PEDIDO"
      JOIN "ORVIK_VEN.PRODUTO" PR ON PR."SEQUENCIAL_PRODUTO" = I."SEQUENCIAL_PRODUTO"
     WHERE P."SEQUENCIAL_ROMANEIO" = v_manifest
       AND P."SITUACAO" NOT IN ('E', 'C')
       AND I."ROTULO" IS NULL
       AND I."EXPEDIDO" = 1
       AND NOT EXISTS (SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO_LOTE" IL
                        WHERE IL."SEQUENCIAL_ITEM_PEDIDO" = I."SEQUENCIAL_ITEM_PEDIDO")
     GROUP BY PR."CODIGO_PRODUTO", PR."SEQUENCIAL_PRODUTO"
    UNION ALL
    SELECT trunc(d.product_code), d.product, g.production, g.validity, p.taken,
           CASE WHEN g.boxes > 0 THEN p.taken * g.weight / g.boxes ELSE 0 END
      FROM ora_ship_pick p
      JOIN ora_ship_demand d ON d.demand_no = p.demand_no
      JOIN ora_ship_group g ON g.group_no = p.group_no)
  SELECT code, max(product), production::timestamp(0), validity::timestamp(0), sum(boxes), round(sum(weight), 3)
    FROM parts
   GROUP BY code, production, validity
   ORDER BY code, production NULLS FIRST, validity NULLS FIRST;
END
$$;

-- ---- calls without arguments ------------------------------------------------------
-- A routine that takes arguments, called without any, answers as it does for
-- any other wrong number of them.
CREATE OR REPLACE FUNCTION public."ORVIK.PERMISSAO_EMPRESA"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT public."ORVIK.PERMISSAO_EMPRESA"(VARIADIC '{}'::text[]) $$;
CREATE OR REPLACE FUNCTION public."ORVIK.PKG_ERRO.MENSAGEM_ERRO"() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public."ORVIK.PKG_ERRO.MENSAGEM_ERRO"(VARIADIC '{}'::text[]) $$;
CREATE OR REPLACE FUNCTION public."ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE"() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public."ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE"(VARIADIC '{}'::text[]) $$;
CREATE OR REPLACE FUNCTION public."ORVIK_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS"() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public."ORVIK_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS"(VARIADIC '{}'::text[]) $$;
CREATE OR REPLACE FUNCTION public."ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO"() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public."ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO"(VARIADIC '{}'::text[]) $$;
CREATE OR REPLACE FUNCTION public."ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"() RETURNS SETOF ora.boxes_shipped_row
LANGUAGE sql AS $$ SELECT * FROM public."ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"(VARIADIC '{}'::text[]) $$;
CREATE OR REPLACE PROCEDURE public."ORVIK.PKG_ORVIK.SET_EMPRESA"()
LANGUAGE plpgsql AS $$ BEGIN CALL public."ORVIK.PKG_ORVIK.SET_EMPRESA"(VARIADIC '{}'::text[]); END $$;
CREATE OR REPLACE PROCEDURE public."ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE"()
LANGUAGE plpgsql AS $$ BEGIN CALL public."ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE"(VARIADIC '{}'::text[]); END $$;

INSERT INTO ora.schema_version VALUES ('functions', 2)
  ON CONFLICT (component) DO UPDATE SET version = excluded.version;
