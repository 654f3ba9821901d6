-- BuscaValor from edtConservacaoExit: the conservation type's description
SELECT DESCRICAO FROM ZEMRA_VEN.TIPO_CONSERVACAO WHERE ID_TIPO_CONSERVACAO = :1
