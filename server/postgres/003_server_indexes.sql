-- Indexes that the server's plans want beyond those of the company schema,
-- which the file and the server share. Version 3.
--
-- The free stock of a product: the stock allocation reads it once for each
-- product an order asks for, grouped by production day, validity and SIF. A
-- partial index of the lots neither taken by an order nor gone out, holding
-- what the allocation groups and sums, makes that read an index-only scan in
-- group order. init-db makes it again with the schema's tables.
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
END
$$;

SELECT ora.create_server_indexes();

INSERT INTO ora.schema_version VALUES ('functions', 3)
  ON CONFLICT (component) DO UPDATE SET version = excluded.version;
