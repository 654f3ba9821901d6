-- Indexes of the label tables, built once the labels are loaded. The label
-- lists of an analytic report look labels up by product once per summary
-- row; the filters narrow by warehouse, chamber, contract and dates.
CREATE INDEX "ZEMRA_PCP.LOTE_ENTRADA_PRODUTO"
    ON "ZEMRA_PCP.LOTE_ENTRADA" (SEQUENCIAL_PRODUTO, DATA_PRODUCAO);
CREATE INDEX "ZEMRA_PCP.LOTE_ENTRADA_ALMOXARIFADO"
    ON "ZEMRA_PCP.LOTE_ENTRADA" (CODIGO_ALMOXARIFADO, DATA_PRODUCAO);
CREATE INDEX "ZEMRA_PCP.LOTE_ENTRADA_CAMARA"
    ON "ZEMRA_PCP.LOTE_ENTRADA" (ID_CAMARA);
CREATE INDEX "ZEMRA_PCP.LOTE_ENTRADA_ORDEM_VENDA"
    ON "ZEMRA_PCP.LOTE_ENTRADA" (ID_ORDEM_VENDA);
CREATE INDEX "ZEMRA_PCP.LOTE_ENTRADA_DATA_PRODUCAO"
    ON "ZEMRA_PCP.LOTE_ENTRADA" (DATA_PRODUCAO);
-- The 'G' records, about a tenth of the labels, by production date: the
-- summaries read them apart from the boxes over a range of production
-- dates, which otherwise leads SQLite down the product index to fetch every
-- label of each product only to test its type.
CREATE INDEX "ZEMRA_PCP.LOTE_ENTRADA_REGISTROS_G"
    ON "ZEMRA_PCP.LOTE_ENTRADA" (DATA_PRODUCAO) WHERE TIPO = 'G';
CREATE INDEX "ZEMRA_PCP.LOTE_ENTRADA_DTBASE_PRODUTO"
    ON "ZEMRA_PCP.LOTE_ENTRADA_DTBASE" (SEQUENCIAL_PRODUTO, DATA_PRODUCAO);
CREATE INDEX "ZEMRA_PCP.QUARTEIO_LOTE_ENTRADA"
    ON "ZEMRA_PCP.QUARTEIO" (ID_LOTE_ENTRADA);
-- The quarters of each slaughter record: the slaughter classification
-- reaches the labels from the carcass weighings through their records.
CREATE INDEX "ZEMRA_PCP.QUARTEIO_REGISTRO_ABATE"
    ON "ZEMRA_PCP.QUARTEIO" (ID_REGISTRO_ABATE);
-- The quarters of one band: with its statistics the planner knows that a
-- band holds half the quarters, where it would otherwise build an index of
-- the band on the fly, take it as selective and join every carcass
-- weighing of a classification with every quarter of the band.
CREATE INDEX "ZEMRA_PCP.QUARTEIO_BANDA"
    ON "ZEMRA_PCP.QUARTEIO" (BANDA, ID_REGISTRO_ABATE);
CREATE INDEX "ZEMRA_PCP.PRODUCAO_AUTOMATICA_LOTE_ENTRADA"
    ON "ZEMRA_PCP.PRODUCAO_AUTOMATICA" (ID_LOTE_ENTRADA);
-- The production plan's side of the labels: the labels of a pre-label, and
-- the pre-labels of a plan's product, so that the summary by separation lot
-- joins through indexes, not through indexes built for each run.
CREATE INDEX "ZEMRA_PCP.PRODUCAO_AUTOMATICA_PRE_ETIQUETA"
    ON "ZEMRA_PCP.PRODUCAO_AUTOMATICA" (ID_PRE_ETIQUETA);
CREATE INDEX "ZEMRA_PCP.PRE_ETIQUETA_TABELA"
    ON "ZEMRA_PCP.PRE_ETIQUETA" (ID_TABELA_PCP, SEQUENCIAL_PRODUTO);
CREATE INDEX "ZEMRA_PCP.ITEM_TABELA_PCP_TABELA"
    ON "ZEMRA_PCP.ITEM_TABELA_PCP" (ID_TABELA_PCP, SEQUENCIAL_PRODUTO);
CREATE INDEX "ZEMRA_MAT.ENDERECO_ALMOXARIFADO_CAMARA"
    ON "ZEMRA_MAT.ENDERECO_ALMOXARIFADO" (ID_CAMARA);
-- The label lists of the analytic report, one statement per summary row:
-- the labels of one product and type in production-date order, each with
-- every column the lists test or print, so that a list reads this index
-- alone instead of fetching each label from the table. The label's ID
-- follows the date so that labels of the same date keep the order of the
-- product index. A summary that reaches the labels from the product (its
-- plan joined first) reads the product's 'G' records here too, and rejects
-- those out of stock in the index, instead of fetching every label of the
-- product to test its type. With the quantity, the kind of movement and
-- the receipt and return items as well, the summaries by line, product,
-- chamber, SIF and supplier and their lists read this index alone; one
-- grouped by product (and what the product decides: its line, code,
-- description) reads each product's boxes in turn and totals them as it
-- goes, without fetching a label or sorting the stock.
CREATE INDEX "ZEMRA_PCP.LOTE_ENTRADA_LISTA"
    ON "ZEMRA_PCP.LOTE_ENTRADA" (SEQUENCIAL_PRODUTO, TIPO, DATA_PRODUCAO, ID, CANCELADO, EXPEDIDO,
                                CODIGO_ALMOXARIFADO, ID_CAMARA, BLOQUEADO, CODIGO_SIF, LIBERADO_ENTRADA,
                                LIBERADO_SAIDA, NUMERO_CAIXA, PESO, QUANTIDADE, ESPECIE_MOVIMENTO,
                                ID_ITEM_RECEPCAO_PRODUTO, ID_ITEM_LOTE_DEVOLUCAO);
ANALYZE;
