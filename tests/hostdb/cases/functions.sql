-- The host's functions and procedures, each case on a fresh connection of
-- the demo database (login EST03, password 'Demo-Pass-1'; role ZEMRA_USER,
-- password 'ROLEPASSWORD0123456789ABCDEFG'). Every statement of a case runs
-- in order; the first column of the last one's first row is compared.

-- case: SO_NUMERO keeps the digits in order, leading zeros included
SELECT "ZEMRA.SO_NUMERO"('A-00.12b3 ');
-- expect: 00123

-- case: SO_NUMERO of a text without digits is null
SELECT "ZEMRA.SO_NUMERO"('abc') IS NULL AND "ZEMRA.SO_NUMERO"(NULL) IS NULL;
-- expect: 1

-- case: SO_NUMERO of a number
SELECT "ZEMRA.SO_NUMERO"(1234);
-- expect: 1234

-- case: USER before logon fails
SELECT "SYS.USER"();
-- expect: error: ORA-01012: not logged on

-- case: logon is case-insensitive for the user, USER answers in capitals
SELECT "SYS.LOGON"('est03', 'Demo-Pass-1');
SELECT "SYS.USER"();
-- expect: EST03

-- case: logon with a wrong password
SELECT "SYS.LOGON"('EST03', 'demo-pass-1');
-- expect: error: ORA-01017: invalid username/password; logon denied

-- case: logon of an unknown user
SELECT "SYS.LOGON"('NOBODY', 'Demo-Pass-1');
-- expect: error: ORA-01017: invalid username/password; logon denied

-- case: the role with its password
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT "SYS.SET_ROLE"('ZEMRA_USER', 'ROLEPASSWORD0123456789ABCDEFG') IS NULL;
-- expect: 1

-- case: the role with a wrong password
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT "SYS.SET_ROLE"('ZEMRA_USER', 'rolepassword0123456789abcdefg');
-- expect: error: ORA-01979: missing or invalid password for role 'ZEMRA_USER'

-- case: the role without a password
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT "SYS.SET_ROLE"('ZEMRA_USER', NULL);
-- expect: error: ORA-01979: missing or invalid password for role 'ZEMRA_USER'

-- case: a role that does not exist
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT "SYS.SET_ROLE"('DBA', 'x');
-- expect: error: ORA-01919: role 'DBA' does not exist

-- case: the current company starts as the user's default
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT "ZEMRA.PKG_ZEMRA.GET_EMPRESA"();
-- expect: 1

-- case: SET_EMPRESA takes a floating-point company
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT "ZEMRA.PKG_ZEMRA.SET_EMPRESA"(2.0);
SELECT "ZEMRA.PKG_ZEMRA.GET_EMPRESA"();
-- expect: 2

-- case: SET_EMPRESA of an unknown company
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT "ZEMRA.PKG_ZEMRA.SET_EMPRESA"(99);
-- expect: error: ORA-20001: Empresa 99 não cadastrada.

-- case: GET_EMPRESA before logon fails
SELECT "ZEMRA.PKG_ZEMRA.GET_EMPRESA"();
-- expect: error: ORA-01012: not logged on

-- case: SET_NLS_PARAMETERS runs as a procedure
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT "ZEMRA.SET_NLS_PARAMETERS"() IS NULL;
-- expect: 1

-- case: permissao_empresa lists the companies the user may see
SELECT "SYS.LOGON"('EST03', 'Demo-Pass-1');
SELECT GROUP_CONCAT(CODIGO_EMPRESA || '=' || "ZEMRA.PERMISSAO_EMPRESA"(CODIGO_EMPRESA))
  FROM (SELECT CODIGO_EMPRESA FROM "ZEMRA_FIS.EMPRESA" ORDER BY 1);
-- expect: 1=1,2=1,3=0

-- case: mensagem_erro gives an application error's own text, without the stack
SELECT "ZEMRA.PKG_ERRO.MENSAGEM_ERRO"('ORA-20005: Lote não encontrado.' || char(10) || 'ORA-06512: at line 1');
-- expect: Lote não encontrado.

-- case: mensagem_erro gives the host's text for a known code, wherever it stands
SELECT "ZEMRA.PKG_ERRO.MENSAGEM_ERRO"('Erro ao gravar: ORA-00001: unique constraint (ZEMRA.PK) violated');
-- expect: Registro já cadastrado.

-- case: mensagem_erro keeps a message it has no text for
SELECT "ZEMRA.PKG_ERRO.MENSAGEM_ERRO"('ORA-00942: table or view does not exist');
-- expect: ORA-00942: table or view does not exist

-- case: mensagem_erro keeps a message without an error code
SELECT "ZEMRA.PKG_ERRO.MENSAGEM_ERRO"('Falha na impressora');
-- expect: Falha na impressora

-- case: mensagem_erro gives the host's text for a failure the engine reports in its own words
SELECT "ZEMRA.PKG_ERRO.MENSAGEM_ERRO"('database is locked') || '|'
       || "ZEMRA.PKG_ERRO.MENSAGEM_ERRO"('não foi possível abrir x.db: file is not a database') || '|'
       || "ZEMRA.PKG_ERRO.MENSAGEM_ERRO"('disk I/O error');
-- expect: O banco de dados está ocupado com a gravação de outra sessão. Tente novamente em instantes.|Os arquivos do banco de dados estão danificados.|Erro de leitura ou gravação nos arquivos do banco de dados.

-- case: the customer reference of a sales order, null for none
SELECT "ZEMRA_PCP.NUMERO_REFERENCIA_CLIENTE"(3) || '/' || IFNULL("ZEMRA_PCP.NUMERO_REFERENCIA_CLIENTE"(4), '-')
       || '/' || IFNULL("ZEMRA_PCP.NUMERO_REFERENCIA_CLIENTE"(999), '-');
-- expect: SH-2026-0091/-/-

-- case: the customer reference follows a change of the order
UPDATE "ZEMRA_VEN.ORDEM_VENDA" SET NUMERO_REFERENCIA_CLIENTE = 'X-1' WHERE ID_ORDEM_VENDA = 3;
SELECT "ZEMRA_PCP.NUMERO_REFERENCIA_CLIENTE"(3);
-- expect: X-1

-- case: a traceability code in its company's mask
SELECT "ZEMRA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE"(1, '010042300101');
-- expect: 01.0042.3001-01

-- case: a traceability code longer than the mask keeps its tail, a shorter one stops
SELECT "ZEMRA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE"(1, '01004230010199') || ' '
    || "ZEMRA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE"(1, '01004');
-- expect: 01.0042.3001-0199 01.004

-- case: a traceability code of a company without mask, and no code
SELECT "ZEMRA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE"(2, '020042300101')
    || IFNULL("ZEMRA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE"(1, NULL), '/null');
-- expect: 020042300101/null

-- case: a lot label in a destination's format
SELECT "ZEMRA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE"(julianday('2026-03-07') - julianday('1899-12-30'), '0305', 7, 'AAAAMMDD.PPPP.SSSS');
-- expect: 20260307.0305.0007

-- case: a lot label without a format, and a sequence longer than its field
SELECT "ZEMRA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE"(julianday('2026-03-07') - julianday('1899-12-30'), '0305', 7, NULL) || ' '
    || "ZEMRA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE"(julianday('2026-03-07') - julianday('1899-12-30'), '1001', 12345, 'DDMMAA-SSS');
-- expect: 070326-007 070326-12345

-- case: a lot date with a time of day late in the day keeps its day
SELECT "ZEMRA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE"(julianday('2026-03-07 23:59:59') - julianday('1899-12-30'), '0305', 7, NULL);
-- expect: 070326-007

-- case: the base-date stock holds only the warehouse's labels
SELECT "ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE"(10, julianday('2026-12-01') - julianday('1899-12-30'));
SELECT COUNT(*) > 0 AND SUM(CODIGO_ALMOXARIFADO <> 10) = 0 FROM "ZEMRA.V_POSICAO_ETIQUETA_DBASE";
-- expect: 1

-- case: the base-date stock is the stock of that day: labelled by then, not gone out by then
SELECT "ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE"(10, julianday('2026-12-01') - julianday('1899-12-30'));
SELECT (SELECT GROUP_CONCAT(ID) FROM (SELECT ID FROM "ZEMRA.V_POSICAO_ETIQUETA_DBASE" ORDER BY ID))
     = (SELECT GROUP_CONCAT(ID) FROM (SELECT ID FROM "ZEMRA.V_POSICAO_ETIQUETA"
         WHERE CODIGO_ALMOXARIFADO = 10
           AND DATA_ETIQUETA <= julianday('2026-12-01') - julianday('1899-12-30')
           AND (DATA_MOVIMENTACAO_SAIDA IS NULL OR DATA_MOVIMENTACAO_SAIDA > julianday('2026-12-01') - julianday('1899-12-30'))
         ORDER BY ID));
-- expect: 1

-- case: the base-date stock keeps labels expedited or cancelled after the base date
SELECT "ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE"(10, julianday('2026-12-01') - julianday('1899-12-30'));
SELECT SUM(EXPEDIDO) > 0 AND SUM(CANCELADO) > 0 FROM "ZEMRA.V_POSICAO_ETIQUETA_DBASE";
-- expect: 1

-- case: a second base date replaces the first; warehouse 0 takes every warehouse
SELECT "ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE"(10, julianday('2026-12-01') - julianday('1899-12-30'));
SELECT "ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE"(0, julianday('2026-11-01') - julianday('1899-12-30'));
SELECT COUNT(DISTINCT CODIGO_ALMOXARIFADO) > 1
   AND MAX(DATA_ETIQUETA) <= julianday('2026-11-01') - julianday('1899-12-30')
  FROM "ZEMRA.V_POSICAO_ETIQUETA_DBASE";
-- expect: 1

-- case: the base-date stock records its warehouse and date
SELECT "ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE"(20.0, julianday('2026-12-01') - julianday('1899-12-30'));
SELECT CODIGO_ALMOXARIFADO || '@' || (DATA_BASE = julianday('2026-12-01') - julianday('1899-12-30'))
  FROM "ZEMRA_PCP.LOTE_ENTRADA_DTBASE_GERACAO";
-- expect: 20@1

-- case: the base-date stock needs a date
SELECT "ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE"(10, NULL);
-- expect: error: ORA-20002: Data base não informada.

-- case: grava_inconsistencia publishes the pending inconsistencies, zera forgets them
INSERT INTO "ZEMRA_FIS.INCONSISTENCIA_PENDENTE" (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
VALUES (1, 46371, 'NF 1', 'NFE', '1', 'Conta contábil não informada'),
       (1, 46371, 'NF 2', 'NFE', '2', 'Centro de custo inativo');
SELECT "ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"();
SELECT "ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"();
SELECT (SELECT COUNT(*) FROM "ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO") || '/'
    || (SELECT COUNT(*) FROM "ZEMRA_FIS.INCONSISTENCIA_PENDENTE");
-- expect: 2/0
