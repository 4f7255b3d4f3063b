-- The manifests' orders and items read from their indexes alone. Version 8.
--
-- The manifest list counts, for each manifest it shows, its orders, its
-- shipped orders and its items with lots, and names its agents: four
-- subqueries that each find the manifest's orders (and then their items) by
-- index, and then read every order's (and item's) row from the table for the
-- one or two columns they use beyond the index's own. The server's copies of
-- the two indexes they go through keep those columns as well (INCLUDE), so
-- that these reads answer from the index (the first list's query takes about
-- 4.8 ms instead of 5.6). The keys and the names stay those of the company
-- schema; only what the index carries beside its keys differs.

-- Makes the company schema's index_name on table_name carry included besides
-- its keys, by making it again under the same name; an index that already
-- carries columns, or a table not there, is left as it is.
CREATE OR REPLACE FUNCTION ora.cover_index(index_name text, table_name text, keys text[], included text[])
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  existing regclass := to_regclass(format('public.%I', index_name));
BEGIN
  IF to_regclass(format('public.%I', table_name)) IS NULL THEN
    RETURN;
  END IF;
  IF existing IS NOT NULL AND
     (SELECT indnatts > indnkeyatts FROM pg_index WHERE indexrelid = existing) THEN
    RETURN;
  END IF;
  EXECUTE format('DROP INDEX IF EXISTS public.%I', index_name);
  EXECUTE format('CREATE INDEX %I ON public.%I (%s) INCLUDE (%s)', index_name, table_name,
                 (SELECT string_agg(format('%I', k), ', ') FROM unnest(keys) k),
                 (SELECT string_agg(format('%I', c), ', ') FROM unnest(included) c));
END
$$;

CREATE OR REPLACE FUNCTION ora.create_server_indexes() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('public."ORVIK_PCP.LOTE_ENTRADA"') IS NOT NULL THEN
    CREATE INDEX IF NOT EXISTS "ORVIK_PCP.IX_LOTE_ENTRADA_LIVRE"
        ON public."ORVIK_PCP.LOTE_ENTRADA" ("SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA", "DATA_PRODUCAO",
                                            "DATA_VALIDADE", "CODIGO_SIF")
        INCLUDE ("PESO", "ID_LOTE_ENTRADA")
        WHERE "ID_ITEM_PEDIDO_LOTE" IS NULL AND "DATA_MOVIMENTACAO_SAIDA" IS NULL;
  END IF;
  -- A manifest's orders: their keys, agents and states.
  PERFORM ora.cover_index('ORVIK_VEN.IX_PEDIDO_ROMANEIO', 'ORVIK_VEN.PEDIDO',
                          ARRAY['SEQUENCIAL_ROMANEIO', 'SITUACAO'],
                          ARRAY['SEQUENCIAL_PEDIDO', 'CODIGO_REPRESENTANTE']);
  -- An order's items: their keys.
  PERFORM ora.cover_index('ORVIK_VEN.IX_ITEM_PEDIDO_PEDIDO', 'ORVIK_VEN.ITEM_PEDIDO',
                          ARRAY['SEQUENCIAL_PEDIDO', 'EXPEDIDO'],
                          ARRAY['SEQUENCIAL_ITEM_PEDIDO']);
END
$$;

SELECT ora.create_server_indexes();

INSERT INTO ora.schema_version VALUES ('functions', 8)
  ON CONFLICT (component) DO UPDATE SET version = excluded.version;
