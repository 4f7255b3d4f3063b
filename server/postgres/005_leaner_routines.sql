-- Leaner routines: the stock allocation worked out in arrays, and the
-- arguments read without nested calls. Version 5.
--
-- Versions 2 and 4 kept the allocation's items, stock groups and picks in the
-- session's temp tables, emptied and filled again on every call: the boxes of
-- each manifest of a report cost some ten statements on those tables, and as
-- the rows deleted inside one transaction stay until it ends, each call read
-- more dead rows than the last (a long report, or a long session, got slower
-- as it went). Here the allocation is one function that works on arrays and
-- returns them; the boxes-shipped table function reads its picks from them,
-- and only ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE, which leaves its work in the
-- temp tables for the reports after it, writes them there (once per call).
-- The free stock of every product asked for is read by one statement. The
-- items, the groups, their order and the picks are those of version 4.
--
-- A routine's numeric argument was read through three nested calls, the last
-- of them opening a subtransaction for the error it might catch; routines
-- called for every row of a list paid that on each row. A plain number is now
-- read directly; anything else goes the old way, with the same answers and
-- the same errors.

-- A number written as text ("12,5" as well as "12.5"); NULL when it is none.
CREATE OR REPLACE FUNCTION ora.number_of_text(t text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  s text := replace(ora.trim_space(t), ',', '.');
  n numeric;
BEGIN
  -- Digits with at most one point: a number as it stands.
  IF length(s) <= 1000 AND s ~ '^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)$' THEN
    RETURN s::numeric;
  END IF;
  BEGIN
    n := s::numeric;
  EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
    RETURN NULL;
  END;
  IF n IN ('NaN'::numeric, 'Infinity'::numeric, '-Infinity'::numeric) THEN
    RETURN NULL;
  END IF;
  RETURN n;
END
$$;

-- The one argument of a routine keyed by a number (a manifest, a customer's
-- line): Oracle's error for another count of arguments, else read as
-- ora.integer_argument reads it.
CREATE OR REPLACE FUNCTION ora.key_argument(args text[], routine text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  value text;
  n numeric;
BEGIN
  IF coalesce(cardinality(args), 0) <> 1 THEN
    RAISE EXCEPTION 'ORA-06553: PLS-306: wrong number or types of arguments in call to ''%''', routine
      USING ERRCODE = 'P0001';
  END IF;
  value := args[1];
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

-- The allocation's rows, as in the temp tables of the same names.
DROP TYPE IF EXISTS ora.stock_allocation CASCADE;
DROP TYPE IF EXISTS ora.ship_demand CASCADE;
DROP TYPE IF EXISTS ora.ship_group CASCADE;
DROP TYPE IF EXISTS ora.ship_pick CASCADE;
CREATE TYPE ora.ship_demand AS (
  demand_no int, company numeric, manifest numeric, order_no numeric, item numeric, product numeric,
  product_code numeric, customer numeric, line_customer numeric, maximum_age numeric, blocked numeric[],
  campaign_from date, campaign_to date, reference date, fifo numeric, ordered numeric);
CREATE TYPE ora.ship_group AS (
  group_no int, company numeric, product numeric, production timestamp(0), validity timestamp(0), sif numeric,
  boxes numeric, weight numeric, available numeric, first_lot numeric, rank int, table_id int);
CREATE TYPE ora.ship_pick AS (pick_no int, demand_no int, group_no int, taken numeric);
-- The items in picking order, the stock groups in picking order (a product's
-- together, by rank) with what is left of them, and the picks in order.
CREATE TYPE ora.stock_allocation AS (demand ora.ship_demand[], groups ora.ship_group[], picks ora.ship_pick[]);

-- The free stock of the given products: their lots neither taken by an order
-- nor gone out, grouped by production day, validity and SIF; read once per
-- snapshot when kept is true.
CREATE OR REPLACE FUNCTION ora.free_stock_of(p_companies numeric[], p_products numeric[], kept boolean)
RETURNS TABLE (company numeric, product numeric, production timestamp(0), validity timestamp(0), sif numeric,
               boxes numeric, weight numeric, first_lot numeric)
LANGUAGE plpgsql AS $$
DECLARE
  unread_companies numeric[];
  unread_products numeric[];
BEGIN
  IF kept THEN
    SELECT coalesce(array_agg(p.company), '{}'), coalesce(array_agg(p.product), '{}')
      INTO unread_companies, unread_products
      FROM unnest(p_companies, p_products) AS p(company, product)
     WHERE NOT EXISTS (SELECT 1 FROM ora_ship_kept_stock_read r
                        WHERE r.company = p.company AND r.product = p.product);
    IF cardinality(unread_products) > 0 THEN
      INSERT INTO ora_ship_kept_stock SELECT * FROM ora.free_stock_of(unread_companies, unread_products, false);
      INSERT INTO ora_ship_kept_stock_read SELECT * FROM unnest(unread_companies, unread_products);
    END IF;
    RETURN QUERY SELECT k.company, k.product, k.production, k.validity, k.sif, k.boxes, k.weight, k.first_lot
                   FROM ora_ship_kept_stock k
                   JOIN unnest(p_companies, p_products) AS p(company, product)
                     ON k.company = p.company AND k.product = p.product;
    RETURN;
  END IF;
  -- Product by product, so that each one's lots are grouped in index order.
  RETURN QUERY
  SELECT p.company, p.product, x.*
    FROM unnest(p_companies, p_products) AS p(company, product)
   CROSS JOIN LATERAL (
         SELECT L."DATA_PRODUCAO", L."DATA_VALIDADE", COALESCE(L."CODIGO_SIF", 0), COUNT(*)::numeric,
                COALESCE(SUM(L."PESO"), 0), MIN(L."ID_LOTE_ENTRADA")
           FROM "ORVIK_PCP.LOTE_ENTRADA" L
          WHERE L."CODIGO_EMPRESA" = p.company AND L."SEQUENCIAL_PRODUTO" = p.product
            AND L."ID_ITEM_PEDIDO_LOTE" IS NULL AND L."DATA_MOVIMENTACAO_SAIDA" IS NULL
          GROUP BY L."DATA_PRODUCAO", L."DATA_VALIDADE", COALESCE(L."CODIGO_SIF", 0)) x;
END
$$;

CREATE OR REPLACE FUNCTION ora.allocate_stock(p_company numeric, p_manifest numeric, p_marked boolean,
                                              p_first date, p_last date, p_order numeric, p_product numeric)
RETURNS ora.stock_allocation
-- One plan per statement for every call (see version 4).
SET plan_cache_mode = force_generic_plan
LANGUAGE plpgsql AS $$
DECLARE
  d ora.ship_demand;
  demand ora.ship_demand[];
  remaining numeric;
  taken numeric;
  picks int := 0;
  i int;
  kept boolean;
  manifests numeric[];
  products record;
  g_no int[];
  g_company numeric[];
  g_product numeric[];
  g_production timestamp(0)[];
  g_validity timestamp(0)[];
  g_sif numeric[];
  g_boxes numeric[];
  g_weight numeric[];
  g_available numeric[];
  g_first_lot numeric[];
  g_rank int[];
  first_group jsonb := '{}';
  pick_demand int[] := '{}';
  pick_group int[] := '{}';
  pick_taken numeric[] := '{}';
BEGIN
  kept := ora.shipping_answers_kept();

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

  -- The items in scope, in picking order.
  demand := ARRAY(
  SELECT ROW(x.*)::ora.ship_demand FROM (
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
       AND R."SEQUENCIAL_ROMANEIO" = ANY (manifests)
  ) x ORDER BY x.row_number);

  -- The products asked for, each with its first item and its line's
  -- first-in-first-out setting.
  SELECT coalesce(array_agg(p.company ORDER BY p.first_demand), '{}') AS companies,
         coalesce(array_agg(p.product ORDER BY p.first_demand), '{}') AS products,
         coalesce(array_agg(p.first_demand ORDER BY p.first_demand), '{}') AS first_demands,
         coalesce(array_agg(p.fifo ORDER BY p.first_demand), '{}') AS fifos
    INTO products
    FROM (SELECT DISTINCT ON (x.company, x.product) x.company, x.product, x.demand_no AS first_demand, x.fifo
            FROM unnest(demand) x ORDER BY x.company, x.product, x.demand_no) p;

  -- Their free stock, read by one statement: numbered in the order the
  -- products are first asked for, ranked within a product by its line's
  -- first-in-first-out setting, and laid out in picking order (a product's
  -- groups together).
  SELECT coalesce(array_agg(g.group_no ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.company ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.product ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.production ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.validity ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.sif ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.boxes ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.weight ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.first_lot ORDER BY g.company, g.product, g.rank), '{}'),
         coalesce(array_agg(g.rank ORDER BY g.company, g.product, g.rank), '{}')
    INTO g_no, g_company, g_product, g_production, g_validity, g_sif, g_boxes, g_weight, g_first_lot, g_rank
    FROM (SELECT row_number() OVER (ORDER BY p.first_demand, x.first_lot)::int AS group_no, p.company, p.product,
                 x.production, x.validity, x.sif, x.boxes, x.weight, x.first_lot,
                 row_number() OVER (PARTITION BY p.company, p.product
                                    ORDER BY CASE WHEN p.fifo = 1 THEN x.production END NULLS FIRST,
                                             CASE WHEN p.fifo = 2 THEN x.validity END NULLS FIRST,
                                             x.first_lot)::int AS rank
            FROM unnest(products.companies, products.products, products.first_demands, products.fifos)
                 AS p(company, product, first_demand, fifo)
            JOIN ora.free_stock_of(products.companies, products.products, kept) x
              ON x.company = p.company AND x.product = p.product) g;
  g_available := g_boxes;

  -- The picking runs on the arrays, item by item in picking order.
  FOR i IN 1 .. coalesce(array_length(g_no, 1), 0) LOOP
    IF i = 1 OR g_company[i] <> g_company[i - 1] OR g_product[i] <> g_product[i - 1] THEN
      first_group := first_group || jsonb_build_object(g_company[i] || ':' || g_product[i], i);
    END IF;
  END LOOP;

  FOREACH d IN ARRAY demand LOOP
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

  RETURN ROW(demand,
             ARRAY(SELECT ROW(g.*, NULL)::ora.ship_group
                     FROM unnest(g_no, g_company, g_product, g_production, g_validity, g_sif, g_boxes, g_weight,
                                 g_available, g_first_lot, g_rank) AS g),
             ARRAY(SELECT ROW(p.pick_no, p.demand_no, p.group_no, p.taken)::ora.ship_pick
                     FROM unnest(pick_demand, pick_group, pick_taken) WITH ORDINALITY
                          AS p(demand_no, group_no, taken, pick_no)
                    ORDER BY p.pick_no))::ora.stock_allocation;
END
$$;

-- The allocation left in the session's temp tables, for
-- ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE and the reports that read its work.
CREATE OR REPLACE FUNCTION ora.plan_shipping(p_company numeric, p_manifest numeric, p_marked boolean,
                                             p_first date, p_last date, p_order numeric, p_product numeric)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  plan ora.stock_allocation := ora.allocate_stock(p_company, p_manifest, p_marked, p_first, p_last,
                                                   p_order, p_product);
BEGIN
  DELETE FROM ora_ship_demand;
  DELETE FROM ora_ship_group;
  DELETE FROM ora_ship_pick;
  INSERT INTO ora_ship_demand SELECT * FROM unnest(plan.demand);
  INSERT INTO ora_ship_group SELECT * FROM unnest(plan.groups);
  INSERT INTO ora_ship_pick SELECT * FROM unnest(plan.picks);
END
$$;

CREATE OR REPLACE FUNCTION ora.boxes_shipped(p_manifest numeric) RETURNS SETOF ora.boxes_shipped_row
LANGUAGE plpgsql AS $$
DECLARE
  plan ora.stock_allocation := ora.allocate_stock(0, p_manifest, false, NULL, NULL, 0, 0);
BEGIN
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
      FROM unnest(plan.picks) p
      JOIN unnest(plan.demand) d ON d.demand_no = p.demand_no
      JOIN unnest(plan.groups) g ON g.group_no = p.group_no)
  SELECT code, max(product), production::timestamp(0), validity::timestamp(0), sum(boxes), round(sum(weight), 3)
    FROM parts
   GROUP BY code, production, validity
   ORDER BY code, production NULLS FIRST, validity NULLS FIRST;
END
$$;

DROP FUNCTION IF EXISTS ora.free_stock(numeric, numeric, boolean);

INSERT INTO ora.schema_version VALUES ('functions', 5)
  ON CONFLICT (component) DO UPDATE SET version = excluded.version;
