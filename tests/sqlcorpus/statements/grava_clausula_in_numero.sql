-- GravaClausulaIn: a number of a value list (lots, SIF numbers, mix products)
INSERT INTO ZEMRA.CLAUSULA_IN ( CHAVE , 
NUMERO ) 
VALUES ( :CHAVE , :DADOS )
