-- Functions the statements hold as subqueries. Version 7.
--
-- A list calls some of the schema's functions once for each of its rows (the
-- manifests' agents, the customer lines' blocked SIFs). Each call of a
-- PL/pgSQL function starts its own query, which costs more than running it
-- (some 27 µs a call for the agents, 3 ms of a first list of 105 manifests).
-- For such a function the server keeps here the same query as a scalar
-- subquery, "$1" standing for its argument; the program writes it into a
-- statement in place of the call when the argument is a number read from a
-- column named with its table, so that the server starts it once per
-- statement and runs it again for each row (1.6 ms for that list). With any
-- other argument (a text to convert, with its errors) the function is called
-- as before. Each expression gives what its function gives for a number: the
-- function reads its argument rounded to a whole number, and nothing for NULL.
-- The subqueries' own names begin with quintara_, which no name of the
-- statements around them does.

CREATE TABLE IF NOT EXISTS ora.routine_expressions (
  routine text PRIMARY KEY,
  expression text NOT NULL
);

INSERT INTO ora.routine_expressions VALUES
('ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE', $expression$(SELECT ora.text_or_null(string_agg(ora.integer_text(quintara_agents.code) || ' - ' || coalesce(quintara_agents.name, ''), ', ' ORDER BY quintara_agents.code NULLS FIRST)) FROM (SELECT DISTINCT quintara_a."CODIGO_REPRESENTANTE" AS code, COALESCE(quintara_a."NOME_FANTASIA", quintara_a."NOME") AS name FROM "ORVIK_VEN.PEDIDO" quintara_p JOIN "ORVIK_FIN.REPRESENTANTE" quintara_a ON quintara_a."CODIGO_REPRESENTANTE" = quintara_p."CODIGO_REPRESENTANTE" WHERE quintara_p."SEQUENCIAL_ROMANEIO" = round($1) AND quintara_p."SITUACAO" NOT IN ('E', 'C')) quintara_agents)$expression$),
('ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO', $expression$(SELECT ora.text_or_null(string_agg(ora.integer_text(quintara_s."CODIGO_SIF"), ',' ORDER BY quintara_s."CODIGO_SIF" NULLS FIRST)) FROM "ORVIK_VEN.LINHA_CLIENTE_SIF" quintara_s WHERE quintara_s."ID_LINHA_CLIENTE" = round($1))$expression$)
ON CONFLICT (routine) DO UPDATE SET expression = excluded.expression;

INSERT INTO ora.schema_version VALUES ('functions', 7)
  ON CONFLICT (component) DO UPDATE SET version = excluded.version;
