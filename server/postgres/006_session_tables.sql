-- The session's working tables stay small. Version 6.
--
-- Autovacuum does not visit temp tables, and the space of rows deleted from a
-- table is given to new rows only once a vacuum has recorded it: a table
-- emptied and filled again grows by its whole content every time. A clerk's
-- session keeps its scratch tables all day and fills them on every preview
-- (the stock allocation's work, the answers kept for a report), so they grew
-- without end (measured: the allocation's items 4 to 46 pages over 15
-- previews), and every statement reading them read more dead rows.
--
-- A working table is now emptied by ora.empty_session_table: deleting its
-- rows as before, or, once it has grown past 32 pages and the transaction may
-- write, truncating it, which gives its space back. A truncation makes the
-- plans that read the table be made again, so it is kept for when the table
-- has grown. The answers kept for a report are emptied so at the first
-- routine call of a transaction that may write, where they serve nothing
-- (they serve read-only snapshots only, and a write moves the snapshot).
--
-- ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE takes the allocation's items, groups
-- and picks from the arrays ora.allocate_stock returns, instead of through
-- the temp tables ora_ship_demand, ora_ship_group and ora_ship_pick, which
-- the session no longer makes. Its rows are those of version 5.

CREATE OR REPLACE FUNCTION ora.empty_session_table(t regclass) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF current_setting('transaction_read_only') = 'off' AND pg_relation_size(t) > 32 * 8192 THEN
    EXECUTE format('TRUNCATE %s', t);
  ELSE
    EXECUTE format('DELETE FROM %s', t);
  END IF;
END
$$;

-- The answers kept for a report; a read-only transaction may not create
-- tables, so the session makes them when it opens.
CREATE OR REPLACE FUNCTION ora.make_shipping_tables() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.ora_ship_kept_snapshot') IS NOT NULL THEN
    RETURN;
  END IF;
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

CREATE OR REPLACE FUNCTION ora.forget_kept_answers() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ora.empty_session_table('pg_temp.ora_ship_kept_snapshot');
  PERFORM ora.empty_session_table('pg_temp.ora_ship_kept_stock');
  PERFORM ora.empty_session_table('pg_temp.ora_ship_kept_stock_read');
  PERFORM ora.empty_session_table('pg_temp.ora_ship_kept_boxes');
  PERFORM ora.empty_session_table('pg_temp.ora_ship_kept_boxes_read');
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
    IF current_setting('transaction_read_only') = 'off' AND EXISTS (SELECT 1 FROM ora_ship_kept_snapshot) THEN
      PERFORM ora.forget_kept_answers();
    END IF;
    RETURN false;
  END IF;
  now_seen := pg_current_snapshot()::text;
  IF NOT EXISTS (SELECT 1 FROM ora_ship_kept_snapshot WHERE snapshot = now_seen) THEN
    PERFORM ora.forget_kept_answers();
    INSERT INTO ora_ship_kept_snapshot VALUES (now_seen);
  END IF;
  RETURN true;
END
$$;

DROP FUNCTION IF EXISTS ora.plan_shipping(numeric, numeric, boolean, date, date, numeric, numeric);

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
  plan ora.stock_allocation;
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

  PERFORM ora.empty_session_table('"ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP"');
  PERFORM ora.empty_session_table('"ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"');
  PERFORM ora.empty_session_table('"ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"');
  plan := ora.allocate_stock(v_company, 0, v_marked, v_first, v_last, v_order, v_product);

  -- Every group read, numbered by company and product in picking order; the
  -- items under restrictions, numbered in picking order; and what was
  -- allocated to them, in one statement so that each is numbered once.
  WITH groups AS (
    SELECT g.*, row_number() OVER (ORDER BY g.company, g.product, g.rank, g.group_no) AS id
      FROM unnest(plan.groups) g),
  restricted AS (
    SELECT d.*, row_number() OVER (ORDER BY d.demand_no) AS id
      FROM unnest(plan.demand) d
     WHERE d.maximum_age > 0 OR cardinality(d.blocked) > 0),
  stock AS (
    INSERT INTO "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"
           ("ID_ESTOQUE_PRODUTO_PEDIDO", "SEQUENCIAL_PRODUTO", "DATA_PRODUCAO", "DATA_VALIDADE", "CODIGO_SIF",
            "QUANTIDADE_ESTOQUE", "PESO_ESTOQUE", "QUANTIDADE_DISPONIVEL")
    SELECT id, product, production, validity, nullif(sif, 0), boxes, weight, available FROM groups ORDER BY id),
  items AS (
    INSERT INTO "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"
           ("ID_EMBARQUE_PEDIDOS_REST", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "CODIGO_CLIENTE",
            "ID_LINHA_CLIENTE", "QUANTIDADE_PEDIDA")
    SELECT id, order_no, product, customer, line_customer, ordered FROM restricted ORDER BY id)
  INSERT INTO "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP"
         ("ID_ESTOQUE_ALOCADO_EMBARQUE", "ID_EMBARQUE_PEDIDOS_REST", "ID_ESTOQUE_PRODUTO_PEDIDO", "QUANTIDADE_ALOCADA")
  SELECT row_number() OVER (ORDER BY r.id, p.pick_no), r.id, g.id, p.taken
    FROM unnest(plan.picks) p
    JOIN restricted r ON r.demand_no = p.demand_no
    JOIN groups g ON g.group_no = p.group_no;
END
$$;

INSERT INTO ora.schema_version VALUES ('functions', 6)
  ON CONFLICT (component) DO UPDATE SET version = excluded.version;
