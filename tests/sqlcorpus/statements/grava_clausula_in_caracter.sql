-- GravaClausulaIn: a text of a value list (movement species)
INSERT INTO ZEMRA.CLAUSULA_IN ( CHAVE , 
CARACTER ) 
VALUES ( :CHAVE , :DADOS )
