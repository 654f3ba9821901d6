-- The demo database's fixed reference data: companies, warehouses,
-- chambers, lines, products, mixes, contracts and the slaughter and error
-- catalogues. Addresses, pallets, slaughter records, production plans,
-- lots and labels are generated from the seed.

INSERT INTO "ZEMRA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ) VALUES
    (1, 'Frigorífico Zemra Ltda', 'Zemra Matriz', '12.345.678/0001-90'),
    (2, 'Zemra Alimentos S.A.', 'Zemra Filial', '12.345.678/0002-71'),
    (3, 'Comércio de Carnes Ação e Cia Ltda', 'Ação Carnes', '98.765.432/0001-10');

INSERT INTO "ZEMRA_MAT.ALMOXARIFADO" (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA, ATIVO) VALUES
    (10, 'Câmaras Frias Matriz', 1, 1),
    (11, 'Expedição Matriz', 1, 1),
    (12, 'Almoxarifado Desativado', 1, 0),
    (20, 'Estoque Filial', 2, 1),
    (21, 'Quarentena Filial', 2, 1),
    (30, 'Depósito Ação', 3, 1);

-- Company 3 has a parameter row without a default warehouse.
INSERT INTO "ZEMRA_VEN.PARAMETROS" (CODIGO_EMPRESA, ALMOXARIFADO_PADRAO) VALUES
    (1, 10),
    (2, 20),
    (3, NULL);

INSERT INTO "ZEMRA_PCP.PARAMETROS" (CODIGO_EMPRESA, IMPRIME_LOTE_ABATE_TESTEIRA, MASCARA_RASTREABILIDADE) VALUES
    (1, 1, '##.####.####-##'),
    (2, 0, NULL);

-- Address descriptions of the structured chambers read "S-CC-NN-AA":
-- street at 1 (1 character), column at 3, level at 6, flat at 9 (2 each).
INSERT INTO "ZEMRA_MAT.CAMARA" (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, CODIGO_ALMOXARIFADO,
        NAO_DISPONIVEL_VENDA, POSICAO_RUA, TAMANHO_RUA, POSICAO_COLUNA, TAMANHO_COLUNA,
        POSICAO_NIVEL, TAMANHO_NIVEL, POSICAO_APTO, TAMANHO_APTO) VALUES
    (1, 101, 1, 'Câmara 01 Resfriados', 10, 0, 1, 1, 3, 2, 6, 2, 9, 2),
    (2, 102, 2, 'Câmara 02 Congelados', 10, 0, 1, 1, 3, 2, 6, 2, 9, 2),
    (3, 103, 3, 'Câmara 03 Miúdos', 10, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (4, 104, 4, 'Túnel de Congelamento', 11, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (5, 201, 1, 'Câmara Filial A', 20, 0, 1, 1, 3, 2, 6, 2, 9, 2),
    (6, 202, NULL, 'Antecâmara Filial', 20, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (7, 211, 5, 'Câmara Quarentena', 21, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (8, 301, 1, 'Câmara Ação', 30, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO "ZEMRA_MAT.ESPECIE" (CODIGO_ESPECIE, DESCRICAO) VALUES
    ('PRD', 'Produção'),
    ('REC', 'Recepção de Produto'),
    ('DEV', 'Devolução de Cliente'),
    ('TRF', 'Transferência entre Almoxarifados'),
    ('REP', 'Reprocesso'),
    ('AJE', 'Ajuste de Estoque');

INSERT INTO "ZEMRA_VEN.TIPO_CONSERVACAO" (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES
    (1, 'Resfriado'),
    (2, 'Congelado'),
    (3, 'Salgado'),
    (4, 'Maturado');

-- Line codes are texts: '10' sorts before '2' as text, after it as a number.
-- Line 7 has no products.
INSERT INTO "ZEMRA_VEN.LINHA" (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES
    (1, '1', 'Cortes do Traseiro'),
    (2, '2', 'Cortes do Dianteiro'),
    (3, '10', 'Miúdos'),
    (4, '20', 'Subprodutos'),
    (5, '3', 'Carcaças e Quartos'),
    (6, '100', 'Cortes Especiais'),
    (7, '5', 'Linha Sem Produtos');

INSERT INTO "ZEMRA_MAT.FAMILIA" (CODIGO_FAMILIA, NOME) VALUES
    (1, 'Carne Bovina In Natura'),
    (2, 'Miúdos Bovinos'),
    (3, 'Subprodutos Bovinos');

INSERT INTO "ZEMRA_MAT.GRUPO" (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES
    (1, 1, 'Quartos'),
    (1, 2, 'Cortes do Traseiro'),
    (1, 3, 'Cortes do Dianteiro'),
    (1, 4, 'Cortes Especiais'),
    (2, 1, 'Vísceras Vermelhas'),
    (2, 2, 'Vísceras Brancas'),
    (3, 1, 'Graxaria'),
    (3, 2, 'Couros');

-- Codes are texts of digits, some with leading zeros. Categories: CCO
-- quarters (Tendal), CSO boned cuts (Desossa), MIU offal, SUB by-products.
INSERT INTO "ZEMRA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA,
        ID_TIPO_CONSERVACAO, CODIGO_MATERIAL, TIPO_CLASSIFICACAO, DIAS_VALIDADE) VALUES
    (1, '3001', 'Quarto Traseiro Resfriado', 5, 1, 1001, 'CCO', 15),
    (2, '3002', 'Quarto Dianteiro Resfriado', 5, 1, 1002, 'CCO', 15),
    (3, '3003', 'Ponta de Agulha Resfriada', 5, 1, 1003, 'CCO', 15),
    (4, '3004', 'Meia Carcaça Resfriada', 5, 1, 1004, 'CCO', 10),
    (5, '0305', 'Quarto Traseiro Congelado', 5, 2, 1005, 'CCO', 180),
    (6, '1001', 'Picanha Resfriada', 1, 1, 1006, 'CSO', 60),
    (7, '1002', 'Alcatra Completa', 1, 1, 1007, 'CSO', 60),
    (8, '1003', 'Contrafilé', 1, 1, 1008, 'CSO', 60),
    (9, '1004', 'Filé Mignon', 1, 1, 1009, 'CSO', 60),
    (10, '1005', 'Coxão Mole', 1, 1, 1010, 'CSO', 60),
    (11, '1006', 'Coxão Duro', 1, 2, 1011, 'CSO', 365),
    (12, '0107', 'Maminha Congelada', 1, 2, 1012, 'CSO', 365),
    (13, '1008', 'Fraldinha', 1, 1, 1013, 'CSO', 60),
    (14, '2001', 'Acém', 2, 1, 1014, 'CSO', 60),
    (15, '2002', 'Paleta', 2, 1, 1015, 'CSO', 60),
    (16, '2003', 'Peito', 2, 2, 1016, 'CSO', 365),
    (17, '2004', 'Cupim', 2, 1, 1017, 'CSO', 60),
    (18, '2005', 'Músculo Dianteiro', 2, 2, 1018, 'CSO', 365),
    (19, '0206', 'Pescoço Congelado', 2, 2, 1019, 'CSO', 365),
    (20, '4001', 'Fígado', 3, 2, 1020, 'MIU', 180),
    (21, '4002', 'Coração', 3, 2, 1021, 'MIU', 180),
    (22, '4003', 'Língua', 3, 1, 1022, 'MIU', 20),
    (23, '4004', 'Rabada', 3, 2, 1023, 'MIU', 180),
    (24, '4005', 'Bucho', 3, 1, 1024, 'MIU', 20),
    (25, '4006', 'Rim', 3, 2, 1025, 'MIU', 180),
    (26, '5001', 'Sebo Industrial', 4, 1, 1026, 'SUB', 90),
    (27, '5002', 'Osso Calcinado', 4, 1, 1027, 'SUB', 730),
    (28, '5003', 'Farinha de Carne e Ossos', 4, 1, 1028, 'SUB', 365),
    (29, '5004', 'Couro Salgado', 4, 3, 1029, 'SUB', 120),
    (30, '6001', 'Bife Ancho Porcionado', 6, 1, 1030, 'CSO', 45),
    (31, '6002', 'Short Rib', 6, 2, 1031, 'CSO', 365),
    (32, '6003', 'Tomahawk', 6, 1, 1032, 'CSO', 45),
    (33, '6004', 'Costela Janela', 6, 2, 1033, 'CSO', 365);

INSERT INTO "ZEMRA_MAT.MATERIAL" (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO)
SELECT P.CODIGO_MATERIAL,
       UPPER(P.DESCRICAO),
       CASE P.TIPO_CLASSIFICACAO WHEN 'MIU' THEN 2 WHEN 'SUB' THEN 3 ELSE 1 END,
       CASE
           WHEN P.TIPO_CLASSIFICACAO = 'CCO' THEN 1
           WHEN P.TIPO_CLASSIFICACAO = 'MIU' THEN 1 + P.SEQUENCIAL_PRODUTO % 2
           WHEN P.TIPO_CLASSIFICACAO = 'SUB' THEN CASE WHEN P.SEQUENCIAL_PRODUTO = 29 THEN 2 ELSE 1 END
           WHEN P.SEQUENCIAL_LINHA = 1 THEN 2
           WHEN P.SEQUENCIAL_LINHA = 2 THEN 3
           ELSE 4
       END
  FROM "ZEMRA_VEN.PRODUTO" P;

-- Mix 3 has no items.
INSERT INTO "ZEMRA_VEN.PRODUTO_MIX" (ID_PRODUTO_MIX, DESCRICAO) VALUES
    (1, 'Mix Churrasco'),
    (2, 'Mix Miúdos'),
    (3, 'Mix Vazio'),
    (4, 'Mix Exportação');

INSERT INTO "ZEMRA_VEN.PRODUTO_MIX_ITEM" (ID_PRODUTO_MIX, SEQUENCIAL_PRODUTO) VALUES
    (1, 6), (1, 7), (1, 8), (1, 31), (1, 32),
    (2, 20), (2, 21), (2, 22), (2, 23), (2, 24), (2, 25),
    (4, 1), (4, 5), (4, 12), (4, 19);

-- Lot formats: see ETIQUETA_LOTE. Destination 3 has none (the default).
INSERT INTO "ZEMRA_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE, DESCRICAO, FORMATACAO_LOTE) VALUES
    (1, 'Mercado Interno', 'DDMMAA-SSS'),
    (2, 'Exportação China', 'AAAAMMDD.PPPP.SSSS'),
    (3, 'Exportação União Europeia', NULL);

-- Suppliers (receptions) and customers (returns) share the entities.
INSERT INTO "ZEMRA_VEN.ENTIDADE" (ID_ENTIDADE, NOME) VALUES
    (1, 'Fazenda Santa Helena'),
    (2, 'Frigorífico Parceiro do Sul Ltda'),
    (3, 'Cooperativa Agropecuária Vale Verde'),
    (4, 'Distribuidora de Carnes São João'),
    (5, 'Supermercados Boa Compra S.A.'),
    (6, 'Churrascaria Gaúcha Ltda'),
    (7, 'Atacadão das Carnes Ltda'),
    (8, 'Importadora Shanghai Foods');

INSERT INTO "ZEMRA_FIN.CLIENTE" (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES
    (501, 4, 'Distribuidora de Carnes São João'),
    (502, 5, 'Supermercados Boa Compra S.A.'),
    (503, 6, 'Churrascaria Gaúcha Ltda'),
    (504, 7, 'Atacadão das Carnes Ltda'),
    (505, 8, 'Importadora Shanghai Foods');

-- Order 0 is the host's "no contract" order. Descriptions run past the 34
-- and 55 characters the report and the lookup cut them to.
INSERT INTO "ZEMRA_VEN.ORDEM_VENDA" (ID_ORDEM_VENDA, DESCRICAO, NUMERO_REFERENCIA_CLIENTE, CODIGO_EMPRESA,
        CODIGO_CLIENTE, ID_DESTINO_ABATE) VALUES
    (0, 'SEM CONTRATO', NULL, 1, NULL, NULL),
    (1, 'Contrato 2026/001 - Distribuidora de Carnes São João - Traseiro', 'PO-45001', 1, 501, 1),
    (2, 'Contrato 2026/002 - Supermercados Boa Compra - Churrasco', 'BC-778', 1, 502, 1),
    (3, 'Contrato 2026/003 - Importadora Shanghai Foods - Miúdos congelados', 'SH-2026-0091', 1, 505, 2),
    (4, 'Contrato 2026/004 - Churrascaria Gaúcha', NULL, 1, 503, 1),
    (5, 'Contrato 2026/005 - Atacadão das Carnes - Dianteiro', 'AT-5', 1, 504, 3),
    (6, 'Contrato 2026/006 - Exportação União Europeia - Cortes Especiais', 'EU-11822', 1, 505, 3),
    (7, 'Contrato Filial 2026/101 - Supermercados Boa Compra', 'BC-901', 2, 502, 1),
    (8, 'Contrato Filial 2026/102 - Importadora Shanghai Foods', 'SH-2026-0144', 2, 505, 2),
    (9, 'Contrato Filial 2026/103 - Distribuidora São João', 'PO-45210', 2, 501, 1),
    (10, 'Contrato Ação 2026/201 - Churrascaria Gaúcha', 'CG-17', 3, 503, 1),
    (11, 'Contrato Ação 2026/202 - Atacadão das Carnes', NULL, 3, 504, 3);

INSERT INTO "ZEMRA_PCP.SIF" (CODIGO_SIF, CODIGO_EMPRESA, DESCRICAO) VALUES
    (226, 1, 'SIF 226 - Matriz'),
    (1234, 1, 'SIF 1234 - Matriz Desossa'),
    (4507, 2, 'SIF 4507 - Filial'),
    (3091, 3, 'SIF 3091 - Ação');

INSERT INTO "ZEMRA_PEC.LINHA_ABATE" (ID_LINHA_ABATE, DESCRICAO) VALUES
    (1, 'Linha de Abate 1'),
    (2, 'Linha de Abate 2');

INSERT INTO "ZEMRA_PEC.NOMENCLATURA_ABATE" (ID_NOMENCLATURA_ABATE, CODIGO_NOMENCLATURA, DESCRICAO, ID_LINHA_ABATE) VALUES
    (1, 10, 'Boi Inteiro', 1),
    (2, 20, 'Vaca', 1),
    (3, 30, 'Novilho Precoce', 2),
    (4, 40, 'Touro', 2),
    (5, 150, 'Boi Casado', NULL);

-- Class 4's description is a single blank: an unidentified class.
INSERT INTO "ZEMRA_PEC.QUALIDADE_CARCACA" (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES
    (1, 'Carcaça Tipo A'),
    (2, 'Carcaça Tipo B'),
    (3, 'Carcaça Tipo C'),
    (4, ' ');

INSERT INTO "ZEMRA.MENSAGEM_ERRO" (CODIGO_ERRO, MENSAGEM) VALUES
    ('ORA-00001', 'Registro já cadastrado.'),
    ('ORA-01400', 'Campo obrigatório não informado.'),
    ('ORA-01722', 'Número inválido.'),
    ('ORA-02291', 'Registro relacionado não encontrado.'),
    ('ORA-02292', 'Registro possui dependentes e não pode ser excluído.'),
    ('ORA-01017', 'Usuário ou senha inválidos.'),
    ('ORA-01012', 'Sessão não conectada ao banco de dados.'),
    ('ORA-01979', 'Senha do papel de acesso inválida.'),
    ('ORA-03113', 'A conexão com o banco de dados foi perdida.'),
    ('ORA-12541', 'O servidor de banco de dados não está disponível.'),
    ('ORA-00054', 'O banco de dados está ocupado com a gravação de outra sessão. Tente novamente em instantes.'),
    ('ORA-01115', 'Erro de leitura ou gravação nos arquivos do banco de dados.'),
    ('ORA-01578', 'Os arquivos do banco de dados estão danificados.'),
    ('ORA-01653', 'Não há espaço livre para o banco de dados gravar.'),
    ('ORA-01034', 'O banco de dados não está disponível.'),
    ('ORA-16000', 'O banco de dados está aberto somente para leitura.'),
    ('ORA-04030', 'Memória insuficiente no servidor do banco de dados.');
