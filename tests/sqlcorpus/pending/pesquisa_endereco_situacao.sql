-- F_PesquisaGlobal5Report: the address search with a typed code, inactive rows only
SELECT T.*  FROM (
{lista}
) T 
/* Clausula WHERE */
WHERE "Código" >= '9002'
/* Clausula ORDER BY */
 AND ATIVO = 0 
