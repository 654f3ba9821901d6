-- BuscaValor from edtMixProdutoExit: the product mix's description
SELECT DESCRICAO FROM ZEMRA_VEN.PRODUTO_MIX WHERE ID_PRODUTO_MIX = :1
