-- Production: labels (LOTE_ENTRADA), the base-date stock, quarters,
-- production plans with their traceability codes, separation lots,
-- inspection numbers and production parameters.

-- One row per label: 'E' labelled boxes and 'G' records. A label is in a
-- chamber when ID_CAMARA is set; it has left stock when it is expedited or
-- cancelled, with DATA_MOVIMENTACAO_SAIDA the day it left.
CREATE TABLE "ZEMRA_PCP.LOTE_ENTRADA" (
    ID                          INTEGER PRIMARY KEY,
    NUMERO_CAIXA                NUMBER NOT NULL,
    TIPO                        VARCHAR2(1) NOT NULL,
    SEQUENCIAL_PRODUTO          NUMBER NOT NULL,
    PESO                        NUMBER,
    QUANTIDADE                  NUMBER,
    CODIGO_ALMOXARIFADO         NUMBER,
    ID_CAMARA                   NUMBER,
    ID_ENDERECO_ALMOXARIFADO    NUMBER,
    ID_PALLET                   NUMBER,
    DATA_PRODUCAO               DATE NOT NULL,
    DATA_ETIQUETA               DATE NOT NULL,
    DATA_VALIDADE               DATE,
    DATA_MOVIMENTACAO_SAIDA     DATE,
    ID_ORDEM_VENDA              NUMBER,
    CODIGO_SIF                  NUMBER,
    BLOQUEADO                   NUMBER(1) NOT NULL DEFAULT 0,
    CANCELADO                   NUMBER(1) NOT NULL DEFAULT 0,
    EXPEDIDO                    NUMBER(1) NOT NULL DEFAULT 0,
    LIBERADO_ENTRADA            NUMBER(1),
    LIBERADO_SAIDA              NUMBER(1),
    ESPECIE_MOVIMENTO           VARCHAR2(3),
    ID_TIPO_CONSERVACAO         NUMBER,
    ID_TABELA_PCP               NUMBER,
    ID_ITEM_TABELA_PCP          NUMBER,
    ID_NOMENCLATURA_ABATE       NUMBER,
    ID_QUALIDADE_CARCACA        NUMBER,
    ID_ITEM_RECEPCAO_PRODUTO    NUMBER,
    ID_ITEM_LOTE_DEVOLUCAO      NUMBER
);

-- The base-date stock built by gerar_estoque_data_base: rows of
-- ZEMRA.V_POSICAO_ETIQUETA, with exactly that view's columns in its order.
CREATE TABLE "ZEMRA_PCP.LOTE_ENTRADA_DTBASE" (
    ID                          INTEGER PRIMARY KEY,
    NUMERO_CAIXA                NUMBER,
    TIPO                        VARCHAR2(1),
    TIPO_CLASSIFICACAO          VARCHAR2(3),
    PESO                        NUMBER,
    QUANTIDADE                  NUMBER,
    ID_CAMARA                   NUMBER,
    ID_ENDERECO_ALMOXARIFADO    NUMBER,
    ID_PALLET                   NUMBER,
    CODIGO_ALMOXARIFADO         NUMBER,
    SEQUENCIAL_LINHA            NUMBER,
    SEQUENCIAL_PRODUTO          NUMBER,
    CODIGO_PRODUTO              VARCHAR2(20),
    DESCRICAO_PRODUTO           VARCHAR2(100),
    CODIGO_MATERIAL             NUMBER,
    DATA_PRODUCAO               DATE,
    DATA_ETIQUETA               DATE,
    DATA_VALIDADE               DATE,
    DATA_MOVIMENTACAO_SAIDA     DATE,
    ID_ORDEM_VENDA              NUMBER,
    CODIGO_SIF                  NUMBER,
    BLOQUEADO                   NUMBER(1),
    CANCELADO                   NUMBER(1),
    EXPEDIDO                    NUMBER(1),
    LIBERADO_ENTRADA            NUMBER(1),
    LIBERADO_SAIDA              NUMBER(1),
    ESPECIE_MOVIMENTO           VARCHAR2(3),
    ID_TIPO_CONSERVACAO         NUMBER,
    ID_TABELA_PCP               NUMBER,
    ID_ITEM_TABELA_PCP          NUMBER,
    ID_NOMENCLATURA_ABATE       NUMBER,
    ID_QUALIDADE_CARCACA        NUMBER,
    ID_ITEM_RECEPCAO_PRODUTO    NUMBER,
    ID_ITEM_LOTE_DEVOLUCAO      NUMBER
);

-- What the base-date stock above was last built for.
CREATE TABLE "ZEMRA_PCP.LOTE_ENTRADA_DTBASE_GERACAO" (
    CODIGO_ALMOXARIFADO NUMBER NOT NULL,
    DATA_BASE           DATE NOT NULL,
    DATA_GERACAO        DATE NOT NULL,
    USUARIO             VARCHAR2(30)
);

-- A labelled quarter of a slaughtered animal: band 1 or 2.
CREATE TABLE "ZEMRA_PCP.QUARTEIO" (
    ID_QUARTEIO         INTEGER PRIMARY KEY,
    ID_LOTE_ENTRADA     NUMBER NOT NULL,
    ID_REGISTRO_ABATE   NUMBER NOT NULL,
    BANDA               NUMBER
);

CREATE TABLE "ZEMRA_PCP.TABELA_PCP" (
    ID_TABELA_PCP   INTEGER PRIMARY KEY,
    CODIGO_EMPRESA  NUMBER NOT NULL,
    DATA_PRODUCAO   DATE NOT NULL,
    DESCRICAO       VARCHAR2(60) NOT NULL
);

CREATE TABLE "ZEMRA_PCP.ITEM_TABELA_PCP" (
    ID_ITEM_TABELA_PCP  INTEGER PRIMARY KEY,
    ID_TABELA_PCP       NUMBER NOT NULL,
    SEQUENCIAL_PRODUTO  NUMBER NOT NULL,
    ID_ORDEM_VENDA      NUMBER,
    CODIGO_EMPRESA      NUMBER NOT NULL,
    RASTREABILIDADE     VARCHAR2(30)
);

CREATE TABLE "ZEMRA_PCP.LOTE_SEPARACAO" (
    ID_LOTE_SEPARACAO   INTEGER PRIMARY KEY,
    DATA_LOTE           DATE NOT NULL,
    SEQUENCIA_LOTE      NUMBER NOT NULL
);

CREATE TABLE "ZEMRA_PCP.PRE_ETIQUETA" (
    ID_PRE_ETIQUETA     INTEGER PRIMARY KEY,
    ID_TABELA_PCP       NUMBER NOT NULL,
    SEQUENCIAL_PRODUTO  NUMBER NOT NULL,
    ID_LOTE_SEPARACAO   NUMBER NOT NULL
);

CREATE TABLE "ZEMRA_PCP.PRODUCAO_AUTOMATICA" (
    ID_PRODUCAO_AUTOMATICA  INTEGER PRIMARY KEY,
    ID_PRE_ETIQUETA         NUMBER NOT NULL,
    ID_LOTE_ENTRADA         NUMBER NOT NULL
);

CREATE TABLE "ZEMRA_PCP.SIF" (
    CODIGO_SIF      INTEGER PRIMARY KEY,
    CODIGO_EMPRESA  NUMBER NOT NULL,
    DESCRICAO       VARCHAR2(60) NOT NULL
);

-- MASCARA_RASTREABILIDADE: '#' takes the next character of a traceability
-- code, any other character is written as it stands.
CREATE TABLE "ZEMRA_PCP.PARAMETROS" (
    CODIGO_EMPRESA              INTEGER PRIMARY KEY,
    IMPRIME_LOTE_ABATE_TESTEIRA NUMBER(1),
    MASCARA_RASTREABILIDADE     VARCHAR2(30)
);
