-- F_PesquisaGlobal5Report: the warehouse search as it opens, on the active rows
SELECT T.*  FROM (
{lista}
) T 
/* Clausula WHERE */
WHERE UPPER("Descrição") LIKE '%%'
/* Clausula ORDER BY */
 AND ATIVO = 1 
