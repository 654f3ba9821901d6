-- GravaClausulaIn: a date of a value list
INSERT INTO ZEMRA.CLAUSULA_IN ( CHAVE , 
DATA )
VALUES ( :CHAVE , :DADOS )
