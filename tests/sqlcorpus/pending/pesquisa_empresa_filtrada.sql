-- F_PesquisaGlobal5: the company search after a typed upper-case search and a title click
SELECT * FROM (
{lista}
)
/* Clausula WHERE */
WHERE UPPER("Razão Social") LIKE 'FRIGORÍ%'
/* Clausula ORDER BY */
ORDER BY "Código Empresa"
