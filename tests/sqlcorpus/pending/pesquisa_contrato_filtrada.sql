-- F_PesquisaGlobal5: the contract search after a typed search with "Contendo"
SELECT * FROM (
{lista}
)
/* Clausula WHERE */
WHERE UPPER("Ordem venda") LIKE '%SHANGHAI%'
/* Clausula ORDER BY */
