-- The label position: every label of LOTE_ENTRADA with its product's data.
-- Labels that have left stock stay here, marked EXPEDIDO or CANCELADO.
-- The column order is that of ZEMRA_PCP.LOTE_ENTRADA_DTBASE. The product's
-- key is the product's own (equal to the label's by the join), so that a
-- query grouped by it can read the products in key order and each one's
-- labels through the label index, already grouped.
CREATE VIEW "ZEMRA.V_POSICAO_ETIQUETA" AS
SELECT L.ID,
       L.NUMERO_CAIXA,
       L.TIPO,
       P.TIPO_CLASSIFICACAO,
       L.PESO,
       L.QUANTIDADE,
       L.ID_CAMARA,
       L.ID_ENDERECO_ALMOXARIFADO,
       L.ID_PALLET,
       L.CODIGO_ALMOXARIFADO,
       P.SEQUENCIAL_LINHA,
       P.SEQUENCIAL_PRODUTO,
       P.CODIGO_PRODUTO,
       P.DESCRICAO AS DESCRICAO_PRODUTO,
       P.CODIGO_MATERIAL,
       L.DATA_PRODUCAO,
       L.DATA_ETIQUETA,
       L.DATA_VALIDADE,
       L.DATA_MOVIMENTACAO_SAIDA,
       L.ID_ORDEM_VENDA,
       L.CODIGO_SIF,
       L.BLOQUEADO,
       L.CANCELADO,
       L.EXPEDIDO,
       L.LIBERADO_ENTRADA,
       L.LIBERADO_SAIDA,
       L.ESPECIE_MOVIMENTO,
       L.ID_TIPO_CONSERVACAO,
       L.ID_TABELA_PCP,
       L.ID_ITEM_TABELA_PCP,
       L.ID_NOMENCLATURA_ABATE,
       L.ID_QUALIDADE_CARCACA,
       L.ID_ITEM_RECEPCAO_PRODUTO,
       L.ID_ITEM_LOTE_DEVOLUCAO
  FROM "ZEMRA_PCP.LOTE_ENTRADA" L
  JOIN "ZEMRA_VEN.PRODUTO" P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO;

-- The stock of the base date last built by gerar_estoque_data_base.
CREATE VIEW "ZEMRA.V_POSICAO_ETIQUETA_DBASE" AS
SELECT * FROM "ZEMRA_PCP.LOTE_ENTRADA_DTBASE";
