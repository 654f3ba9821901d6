-- BuscaValor from edContratoExit: the sales order's description
SELECT DESCRICAO FROM ZEMRA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :1
