-- Companies and accounting.

CREATE TABLE "ZEMRA_FIS.EMPRESA" (
    CODIGO_EMPRESA  INTEGER PRIMARY KEY,
    RAZAO_SOCIAL    VARCHAR2(100) NOT NULL,
    NOME_FANTASIA   VARCHAR2(60),
    CNPJ            VARCHAR2(18),
    LOGOTIPO        BLOB
);

-- Inconsistencies of a failed online accounting, as the accounting left
-- them in the session; grava_inconsistencia publishes them below.
CREATE TABLE "ZEMRA_FIS.INCONSISTENCIA_PENDENTE" (
    CODIGO_EMPRESA  NUMBER,
    DATA            DATE,
    CHAVE           VARCHAR2(60),
    ESPECIE         VARCHAR2(10),
    DOCUMENTO       VARCHAR2(30),
    DESCRICAO_ERRO  VARCHAR2(4000)
);

CREATE TABLE "ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO" (
    CODIGO_EMPRESA  NUMBER,
    DATA            DATE,
    CHAVE           VARCHAR2(60),
    ESPECIE         VARCHAR2(10),
    DOCUMENTO       VARCHAR2(30),
    DESCRICAO_ERRO  VARCHAR2(4000)
);
