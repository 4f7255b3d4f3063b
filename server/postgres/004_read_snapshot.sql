-- Answers given once per moment of the database. Version 4.
--
-- A report lays itself out in one read-only repeatable-read transaction (the
-- client's read snapshot): every statement of it sees the same rows, so what
-- the boxes-shipped table function worked out for a manifest, and the free
-- stock it read for a product, are the same for the next group of the same
-- report. Both are kept in the session's temp tables under the snapshot they
-- were read in (pg_current_snapshot(): two transactions with the same
-- snapshot see the same committed rows, and a read-only one changes none), and
-- dropped when a statement runs under another. Outside such a transaction
-- every call reads afresh, as before.
--
-- The stock allocation and the boxes-shipped function are defined again here
-- with that, and with the allocation's picking done on arrays in one plan per
-- statement; they replace those of version 2.

-- The session's working tables of the stock allocation and of the answers
-- kept. A read-only transaction may not create tables, so the session makes
-- them when it opens.
CREATE OR REPLACE FUNCTION ora.make_shipping_tables() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.ora_ship_kept_snapshot') IS NOT NULL THEN
    RETURN;
  END IF;
  CREATE TEMP TABLE IF NOT EXISTS ora_ship_demand (
    demand_no int PRIMARY KEY, company numeric, manifest numeric, order_no numeric, item numeric,
    product numeric, product_code numeric, customer numeric, line_customer numeric, maximum_age numeric,
    blocked numeric[], campaign_from date, campaign_to date, reference date, fifo numeric, ordered numeric);
  CREATE TEMP TABLE IF NOT EXISTS ora_ship_group (
    group_no int PRIMARY KEY, company numeric, product numeric, production timestamp(0),
    validity timestamp(0), sif numeric, boxes numeric, weight numeric, available numeric,
    first_lot numeric, rank int, table_id int);
  CREATE TEMP TABLE IF NOT EXISTS ora_ship_pick (pick_no int PRIMARY KEY, demand_no int, group_no int, taken numeric);
  CREATE TEMP TABLE ora_ship_kept_stock (
    company numeric, product numeric, production timestamp(0), validity timestamp(0), sif numeric,
    boxes numeric, weight numeric, first_lot numeric);
  CREATE INDEX ON ora_ship_kept_stock (company, product);
  CREATE TEMP TABLE ora_ship_kept_stock_read (company numeric, product numeric, PRIMARY KEY (company, product));
  CREATE TEMP TABLE ora_ship_kept_boxes (
    manifest numeric, row_no int, code numeric, product numeric, production timestamp(0),
    validity timestamp(0), boxes numeric, weight numeric, PRIMARY KEY (manifest, row_no));
  CREATE TEMP TABLE ora_ship_kept_boxes_read (manifest numeric PRIMARY KEY);
  CREATE TEMP TABLE ora_ship_kept_snapshot (snapshot text);
END
$$;

CREATE OR REPLACE FUNCTION ora.open_session() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.ora_session_company') IS NULL THEN
    CREATE TEMP SEQUENCE IF NOT EXISTS ora_session_company
      MINVALUE -9223372036854775808 MAXVALUE 9223372036854775807 START WITH 1;
  END IF;
  PERFORM ora.make_shipping_tables();
END
$$;

-- Whether the answers kept may serve this statement: true inside a read-only
-- repeatable-read (or serializable) transaction, after dropping those kept
-- under another snapshot. Every routine that plans or keeps asks this first,
-- so it also makes sure the session has its working tables.
CREATE OR REPLACE FUNCTION ora.shipping_answers_kept() RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
  now_seen text;
BEGIN
  PERFORM ora.make_shipping_tables();
  IF current_setting('transaction_read_only') <> 'on'
     OR current_setting('transaction_isolation') = 'read committed' THEN
    RETURN false;
  END IF;
  now_seen := pg_current_snapshot()::text;
  IF NOT EXISTS (SELECT 1 FROM ora_ship_kept_snapshot WHERE snapshot = now_seen) THEN
    DELETE FROM ora_ship_kept_snapshot;
    DELETE FROM ora_ship_kept_stock;
    DELETE FROM ora_ship_kept_stock_read;
    DELETE FROM ora_ship_kept_boxes;
    DELETE FROM ora_ship_kept_boxes_read;
    INSERT INTO ora_ship_kept_snapshot VALUES (now_seen);
  END IF;
  RETURN true;
END
$$;

-- The free stock of a product: its lots neither taken by an order nor gone
-- out, grouped by production day, validity and SIF; read once per snapshot
-- when kept is true.
CREATE OR REPLACE FUNCTION ora.free_stock(p_company numeric, p_product numeric, kept boolean)
RETURNS TABLE (production timestamp(0), validity timestamp(0), sif numeric, boxes numeric, weight numeric,
               first_lot numeric)
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT kept THEN
    RETURN QUERY
    SELECT "DATA_PRODUCAO", "DATA_VALIDADE", COALESCE("CODIGO_SIF", 0), COUNT(*)::numeric,
           COALESCE(SUM("PESO"), 0), MIN("ID_LOTE_ENTRADA")
      FROM "ORVIK_PCP.LOTE_ENTRADA"
     WHERE "CODIGO_EMPRESA" = p_company AND "SEQUENCIAL_PRODUTO" = p_product
       AND "ID_ITEM_PEDIDO_LOTE" IS NULL AND "DATA_MOVIMENTACAO_SAIDA" IS NULL
     GROUP BY "DATA_PRODUCAO", "DATA_VALIDADE", COALESCE("CODIGO_SIF", 0);
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ora_ship_kept_stock_read r WHERE r.company = p_company AND r.product = p_product) THEN
    INSERT INTO ora_ship_kept_stock
    SELECT p_company, p_product, f.* FROM ora.free_stock(p_company, p_product, false) f;
    INSERT INTO ora_ship_kept_stock_read VALUES (p_company, p_product);
  END IF;
  RETURN QUERY SELECT k.production, k.validity, k.sif, k.boxes, k.weight, k.first_lot
                 FROM ora_ship_kept_stock k WHERE k.company = p_company AND k.product = p_product;
END
$$;

CREATE OR REPLACE FUNCTION ora.plan_shipping(p_company numeric, p_manifest numeric, p_marked boolean,
                                             p_first date, p_last date, p_order numeric, p_product numeric)
RETURNS void
-- One plan per statement for every call: the server would otherwise plan
-- the items' query again on each call (for one manifest its own plan looks a
-- little cheaper than the shared one), which costs more than running it.
SET plan_cache_mode = force_generic_plan
LANGUAGE plpgsql AS $$
DECLARE
  d record;
  remaining numeric;
  taken numeric;
  picks int := 0;
  i int;
  kept boolean;
  manifests numeric[];
  g_no int[];
  g_company numeric[];
  g_product numeric[];
  g_production timestamp(0)[];
  g_sif numeric[];
  g_available numeric[];
  first_group jsonb := '{}';
  pick_demand int[] := '{}';
  pick_group int[] := '{}';
  pick_taken numeric[] := '{}';
BEGIN
  kept := ora.shipping_answers_kept();
  DELETE FROM ora_ship_demand;
  DELETE FROM ora_ship_group;
  DELETE FROM ora_ship_pick;

  -- The manifests in scope first, so that one plan of the items' query
  -- serves every call (with the choice inside it, the server planned it
  -- again on each).
  IF p_manifest <> 0 THEN
    manifests := ARRAY[p_manifest];
  ELSIF p_marked THEN
    manifests := ARRAY(SELECT R."SEQUENCIAL_ROMANEIO" FROM "ORVIK_VEN.ROMANEIO" R
                        WHERE R."CODIGO_EMPRESA" = p_company
                          AND R."SEQUENCIAL_ROMANEIO" IN (SELECT "NUMERO" FROM "ORVIK.CLAUSULA_IN" WHERE "CHAVE" = 0));
  ELSE
    manifests := ARRAY(SELECT R."SEQUENCIAL_ROMANEIO" FROM "ORVIK_VEN.ROMANEIO" R
                        WHERE R."CODIGO_EMPRESA" = p_company AND R."DATA"::date BETWEEN p_first AND p_last);
  END IF;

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
     AND R."SEQUENCIAL_ROMANEIO" = ANY (manifests);

  -- The free stock of every product asked for, read once: numbered in the
  -- order the products are first asked for, and ranked within a product by
  -- its line's first-in-first-out setting.
  INSERT INTO ora_ship_group
  SELECT row_number() OVER (ORDER BY p.first_demand, x.first_lot), p.company, p.product, x.production, x.validity,
         x.sif, x.boxes, x.weight, x.boxes, x.first_lot,
         row_number() OVER (PARTITION BY p.company, p.product
                            ORDER BY CASE WHEN p.fifo = 1 THEN x.production END NULLS FIRST,
                                     CASE WHEN p.fifo = 2 THEN x.validity END NULLS FIRST, x.first_lot),
         NULL
    FROM (SELECT DISTINCT ON (company, product) company, product, demand_no AS first_demand, fifo
            FROM ora_ship_demand ORDER BY company, product, demand_no) p
   CROSS JOIN LATERAL ora.free_stock(p.company, p.product, kept) x;

  -- The picking runs on arrays (a statement per box taken would cost more
  -- than the picking): the groups in picking order, a product's together.
  SELECT coalesce(array_agg(g.group_no ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.company ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.product ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.production ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.sif ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.available ORDER BY g.company, g.product, g.rank), '{}')
    INTO g_no, g_company, g_product, g_production, g_sif, g_available
    FROM ora_ship_group g;
  FOR i IN 1 .. coalesce(array_length(g_no, 1), 0) LOOP
    IF i = 1 OR g_company[i] <> g_company[i - 1] OR g_product[i] <> g_product[i - 1] THEN
      first_group := first_group || jsonb_build_object(g_company[i] || ':' || g_product[i], i);
    END IF;
  END LOOP;

  FOR d IN SELECT * FROM ora_ship_demand ORDER BY demand_no LOOP
    remaining := d.ordered;
    i := (first_group ->> (d.company || ':' || d.product))::int;
    WHILE i IS NOT NULL AND i <= array_length(g_no, 1) AND g_company[i] = d.company AND g_product[i] = d.product LOOP
      EXIT WHEN remaining <= 0;
      -- A customer's restrictions and the item's campaign limit the groups that fit.
      IF NOT (coalesce(g_available[i] <= 0, false)
              OR coalesce(d.maximum_age > 0 AND d.reference IS NOT NULL
                          AND (g_production[i] IS NULL OR g_production[i]::date < d.reference - d.maximum_age::int), false)
              OR coalesce(g_sif[i] = ANY (d.blocked), false)
              OR coalesce(d.campaign_from IS NOT NULL
                          AND (g_production[i] IS NULL
                               OR g_production[i]::date NOT BETWEEN d.campaign_from AND d.campaign_to), false)) THEN
        taken := least(g_available[i], remaining);
        g_available[i] := g_available[i] - taken;
        remaining := remaining - taken;
        picks := picks + 1;
        pick_demand[picks] := d.demand_no;
        pick_group[picks] := g_no[i];
        pick_taken[picks] := taken;
      END IF;
      i := i + 1;
    END LOOP;
  END LOOP;

  UPDATE ora_ship_group g SET available = a.available
    FROM unnest(g_no, g_available) AS a(group_no, available)
   WHERE g.group_no = a.group_no AND g.available IS DISTINCT FROM a.available;
  INSERT INTO ora_ship_pick
  SELECT p.pick_no, p.demand_no, p.group_no, p.taken
    FROM unnest(pick_demand, pick_group, pick_taken) WITH ORDINALITY AS p(demand_no, group_no, taken, pick_no);
END
$$;

-- The boxes of a manifest by product, production day and validity: those
-- loaded (their entry lots), those loaded without the reader (no lots, so no
-- days), and those still to load as the stock allocation would pick them.
CREATE OR REPLACE FUNCTION ora.boxes_shipped(p_manifest numeric) RETURNS SETOF ora.boxes_shipped_row
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ora.plan_shipping(0, p_manifest, false, NULL, NULL, 0, 0);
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
     WHERE P."SEQUENCIAL_ROMANEIO" = p_manifest
       AND P."SITUACAO" NOT IN ('E', 'C')
       AND I."ROTULO" IS NULL
     GROUP BY PR."CODIGO_PRODUTO", PR."SEQUENCIAL_PRODUTO", LT."DATA_PRODUCAO", LT."DATA_VALIDADE"
    UNION ALL
    SELECT coalesce(trunc(PR."CODIGO_PRODUTO"), 0), PR."SEQUENCIAL_PRODUTO", NULL, NULL,
           COALESCE(SUM(I."QUANTIDADE_EXPEDIDO"), 0), COALESCE(SUM(I."QUANTIDADE_PESO"), 0)
      FROM "ORVIK_VEN.PEDIDO" P
      JOIN "ORVIK_VEN.ITEM_PEDIDO" I ON I."SEQUENCIAL_PEDIDO" = P."SEQUENCIAL_PEDIDO"
      JOIN "ORVIK_VEN.PRODUTO" PR ON PR."SEQUENCIAL_PRODUTO" = I."SEQUENCIAL_PRODUTO"
     WHERE P."SEQUENCIAL_ROMANEIO" = p_manifest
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

-- ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(manifest): the table above,
-- worked out once per manifest and snapshot inside a read snapshot.
CREATE OR REPLACE FUNCTION public."ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"(VARIADIC args text[])
RETURNS SETOF ora.boxes_shipped_row
LANGUAGE plpgsql AS $$
DECLARE
  v_manifest numeric;
BEGIN
  PERFORM ora.require_arguments(args, 1, 'PPL_CAIXA_EXPEDIDA');
  -- No manifest has the number 0, so a NULL argument gives the empty table.
  v_manifest := coalesce(ora.integer_argument(args, 1, 'PPL_CAIXA_EXPEDIDA'), 0);
  IF NOT ora.shipping_answers_kept() THEN
    RETURN QUERY SELECT * FROM ora.boxes_shipped(v_manifest);
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ora_ship_kept_boxes_read WHERE manifest = v_manifest) THEN
    INSERT INTO ora_ship_kept_boxes
    SELECT v_manifest, b.row_no, b.code, b.product, b.production, b.validity, b.boxes, b.weight
      FROM ora.boxes_shipped(v_manifest) WITH ORDINALITY
           AS b(code, product, production, validity, boxes, weight, row_no);
    INSERT INTO ora_ship_kept_boxes_read VALUES (v_manifest);
  END IF;
  RETURN QUERY SELECT code, product, production, validity, boxes, weight
                 FROM ora_ship_kept_boxes WHERE manifest = v_manifest ORDER BY row_no;
END
$$;

INSERT INTO ora.schema_version VALUES ('functions', 4)
  ON CONFLICT (component) DO UPDATE SET version = excluded.version;
