-- A small host database for the adapter's tests: chambers, addresses,
-- warehouses, companies, labels and the value-list table, with the edges
-- that the translations must keep (labels without chamber, a chamber that
-- is not for sale, a label whose chamber and warehouse do not exist, a
-- product code with a leading zero, a null weight). Dates are day numbers:
-- 45000 is 15/03/2023.
CREATE TABLE "ZEMRA_MAT.CAMARA" (
    ID_CAMARA            INTEGER PRIMARY KEY,
    CODIGO_CAMARA        NUMBER,
    DESCRICAO            VARCHAR2(40),
    NAO_DISPONIVEL_VENDA NUMBER
);
INSERT INTO "ZEMRA_MAT.CAMARA" VALUES (1, 10, 'Câmara Um', 0), (2, 20, 'Câmara Dois', 1);

CREATE TABLE "ZEMRA_MAT.ENDERECO" (
    ID_ENDERECO INTEGER PRIMARY KEY,
    ID_CAMARA   NUMBER,
    BUSCA       VARCHAR2(10)
);
INSERT INTO "ZEMRA_MAT.ENDERECO" VALUES (100, 1, 'A-01'), (101, 2, 'B-02');

CREATE TABLE "ZEMRA_MAT.ALMOXARIFADO" (
    CODIGO_ALMOXARIFADO NUMBER,
    NOME                VARCHAR2(40),
    CODIGO_EMPRESA      NUMBER
);
INSERT INTO "ZEMRA_MAT.ALMOXARIFADO" VALUES (1, 'Central', 1), (2, 'Filial', 2);

CREATE TABLE "ZEMRA_FIS.EMPRESA" (
    CODIGO_EMPRESA NUMBER,
    RAZAO_SOCIAL   VARCHAR2(60)
);
INSERT INTO "ZEMRA_FIS.EMPRESA" VALUES (1, 'Frigorífico Sul'), (2, 'Norte');

CREATE TABLE "ZEMRA.ETIQUETA" (
    ID                  INTEGER PRIMARY KEY,
    TIPO                VARCHAR2(1),
    CODIGO_PRODUTO      VARCHAR2(10),
    PESO                NUMBER,
    ID_CAMARA           NUMBER,
    CODIGO_ALMOXARIFADO NUMBER,
    DATA_PRODUCAO       DATE,
    ID_ENDERECO         NUMBER,
    DESCRICAO           VARCHAR2(40)
);
INSERT INTO "ZEMRA.ETIQUETA" VALUES
    (1, 'E', '0101', 10.5, 1, 1, 45000.25, 100, 'caixa'),
    (2, 'E', '0101', NULL, NULL, 1, 45001, NULL, NULL),
    (3, 'G', '0202', 7, 2, 2, 45002.75, 101, 'ação'),
    (4, 'E', '99', 3, 9, 3, 45003, NULL, NULL);

CREATE TABLE "ZEMRA.CLAUSULA_IN" (
    CHAVE    NUMBER,
    NUMERO   NUMBER,
    DATA     DATE,
    CARACTER VARCHAR2(50)
);
INSERT INTO "ZEMRA.CLAUSULA_IN" VALUES (1, 1, NULL, NULL), (1, 3, NULL, NULL), (3, NULL, NULL, 'DEV');
