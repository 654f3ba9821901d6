-- The labels of warehouse ?1 (0: every warehouse) that were in stock at
-- the base date ?2: labelled by then and not gone out by then. Labels that
-- left later, expedited or cancelled, are part of that day's stock.
INSERT INTO "ZEMRA_PCP.LOTE_ENTRADA_DTBASE"
SELECT *
  FROM "ZEMRA.V_POSICAO_ETIQUETA" V
 WHERE (?1 = 0 OR V.CODIGO_ALMOXARIFADO = ?1)
   AND V.DATA_ETIQUETA <= ?2
   AND (V.DATA_MOVIMENTACAO_SAIDA IS NULL OR V.DATA_MOVIMENTACAO_SAIDA > ?2)
