-- LimpaClausulaIn: clears one value list before the report run rewrites it
DELETE ZEMRA.CLAUSULA_IN WHERE CHAVE = :Chave
