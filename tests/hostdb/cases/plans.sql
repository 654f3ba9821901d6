-- The indexes the summaries count on: each case is a statement whose plan
-- must read the table through the index the expectation names (a line of
-- EXPLAIN QUERY PLAN).

-- case: the 'G' records of each product, the product joined first, read from the index alone
SELECT L.ID, L.PESO
  FROM "ZEMRA_VEN.PRODUTO" P
 CROSS JOIN "ZEMRA_PCP.LOTE_ENTRADA" L
 WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
   AND L.TIPO = 'G'
   AND L.DATA_PRODUCAO BETWEEN 0 AND 100000
   AND L.CANCELADO = 0 AND L.EXPEDIDO = 0;
-- expect: SEARCH L USING COVERING INDEX ZEMRA_PCP.LOTE_ENTRADA_LISTA (SEQUENCIAL_PRODUTO=? AND TIPO=? AND DATA_PRODUCAO>? AND DATA_PRODUCAO<?)

-- case: the 'G' records of a range of production dates
SELECT L.ID, L.PESO
  FROM "ZEMRA_PCP.LOTE_ENTRADA" L
 WHERE L.TIPO = 'G'
   AND L.DATA_PRODUCAO BETWEEN 20000 AND 20010;
-- expect: SEARCH L USING INDEX ZEMRA_PCP.LOTE_ENTRADA_REGISTROS_G (DATA_PRODUCAO>? AND DATA_PRODUCAO<?)
