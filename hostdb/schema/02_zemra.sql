-- Shared schema ZEMRA: session settings, value lists, users and their
-- companies, error texts. The label views are in 09_views.sql.

CREATE TABLE "ZEMRA.ZEMRA_SESSION" (
    NAME            VARCHAR2(100) NOT NULL,
    C_VALUE         VARCHAR2(4000),
    N_VALUE         NUMBER
);

CREATE TABLE "ZEMRA.CLAUSULA_IN" (
    CHAVE           INTEGER NOT NULL,
    NUMERO          NUMBER,
    DATA            DATE,
    CARACTER        VARCHAR2(4000)
);
CREATE INDEX "ZEMRA.CLAUSULA_IN_CHAVE" ON "ZEMRA.CLAUSULA_IN" (CHAVE);

CREATE TABLE "ZEMRA.USUARIO" (
    USUARIO                 VARCHAR2(30) PRIMARY KEY,
    NOME                    VARCHAR2(100) NOT NULL,
    CODIGO_EMPRESA_PADRAO   NUMBER
);

CREATE TABLE "ZEMRA.USUARIO_EMPRESA" (
    USUARIO         VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA  NUMBER NOT NULL,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

-- Texts shown to the user for raw database errors, by error code
-- ("ORA-00001"); codes not listed show the raw text without its code.
CREATE TABLE "ZEMRA.MENSAGEM_ERRO" (
    CODIGO_ERRO     VARCHAR2(9) PRIMARY KEY,
    MENSAGEM        VARCHAR2(4000) NOT NULL
);
