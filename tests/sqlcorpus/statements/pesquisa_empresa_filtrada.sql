-- F_PesquisaGlobal5: the company search after a typed upper-case search and a title click
SELECT * FROM (
select codigo_empresa "Código Empresa", razao_social "Razão Social" from zemra_fis.empresa  where zemra.permissao_empresa(empresa.codigo_empresa) = 1
)
/* Clausula WHERE */
WHERE UPPER("Razão Social") LIKE 'FRIGORÍ%'
/* Clausula ORDER BY */
ORDER BY "Código Empresa"
