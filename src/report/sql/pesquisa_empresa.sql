select codigo_empresa "Código Empresa", razao_social "Razão Social" from zemra_fis.empresa  where zemra.permissao_empresa(empresa.codigo_empresa) = 1
