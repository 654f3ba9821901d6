#!/usr/bin/env python3
"""Writes the label-list statements of the analytic report (src/datasets/sql).

Under each summary row the report lists the labels that make up the row
(Q_LinhaAna, ...) and, with the addressed labels grouped, the row's labels
in a chamber apart (Q_LinhaAnaEnderecadas, ...). Every list reads the same
two sources as its summary, the processed 'E' labels and the carcass 'G'
labels, with the same filter blocks; what sets one list apart is the key of
its row. This script holds the two sources once and the table of members
(each member's row key and what it adds), and writes one statement per file.
Edit this script, not the generated files, and run it again:

    tools/gerar_listas.py           writes the statements
    tools/gerar_listas.py --check   fails, naming them, when the files differ
"""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'datasets', 'sql')

SIF_DA_LINHA = "((:P_QUEBRA_SIF = 1) AND (V.CODIGO_SIF = :P_CODIGO_SIF) OR (:P_QUEBRA_SIF = 0))"
FILTRA_SIF = "((:FILTRA_SIF = 1) AND (V.CODIGO_SIF IN (SELECT NUMERO FROM ZEMRA.CLAUSULA_IN WHERE CHAVE = 2)) OR (:FILTRA_SIF = 0))"
FILTRA_BLOQ = ("((:FILTRA_PROD_BLOQ = 0) OR ((:FILTRA_PROD_BLOQ = 1) AND (V.BLOQUEADO = 0))"
               " OR ((:FILTRA_PROD_BLOQ = 2) AND (V.BLOQUEADO = 1)))")
# Whole days in stock: a label produced on day D has TRUNC(SYSDATE) - D days,
# whatever its time of day. The boxes, read through their product, compare
# the days; the carcass records, read through their production date, compare
# the equivalent range of the production date-time, which the index serves.
DIAS_E = "(TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM"
DIAS_G = ("V.DATA_PRODUCAO >= TRUNC(SYSDATE) - :P_DIA_ESTOQUE_FIM"
          " AND V.DATA_PRODUCAO < TRUNC(SYSDATE) - :P_DIA_ESTOQUE_INI + 1")
DATA_BASE = ("(((V.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (V.DATA_MOVIMENTACAO_SAIDA IS NULL))"
             " AND (V.DATA_ETIQUETA <= :DATA_BASE))")
TIPOS_E = ["((V.TIPO_CLASSIFICACAO = 'CCO' AND :P_TENDAL = 1) OR",
           " (V.TIPO_CLASSIFICACAO = 'CSO' AND :P_DESOSSA = 1) OR",
           " (V.TIPO_CLASSIFICACAO = 'MIU' AND :P_MIUDO = 1) OR",
           " (V.TIPO_CLASSIFICACAO = 'SUB' AND :P_SUBPRODUTO = 1))"]
NAO_ENDERECADA = ('P_QUEBRA_ENDERECAMENTO', 'V.ID_CAMARA IS NULL')

# The filter blocks every list shares, in the order they stand; P_DATA is the
# member's own (its row key or the filter's period) and P_DATA_BASE stands
# in the sources that read the current labels only.
FILTERS = [
    ('P_CODIGO_EMPRESA', 'A.CODIGO_EMPRESA = :P_CODIGO_EMPRESA'),
    ('P_LINHA', 'V.SEQUENCIAL_LINHA = :P_LINHA'),
    ('P_CONTRATO', 'V.ID_ORDEM_VENDA = :P_CONTRATO'),
    ('SEM_CONTRATO', 'V.ID_ORDEM_VENDA IS NULL'),
    ('P_CAMARA', 'CA.CODIGO_CAMARA = :P_CAMARA'),
    ('P_SEM_CAMARA', 'V.ID_CAMARA IS NULL'),
    ('P_DATA', None),
    ('P_DATA_EMBALAGEM', 'V.DATA_ETIQUETA BETWEEN :P_DATA_EMBALAGEM_INI AND :P_DATA_EMBALAGEM_FIM'),
    ('P_ALMOXARIFADO', 'V.CODIGO_ALMOXARIFADO = :P_ALMOXARIFADO'),
    ('P_ESPECIE_MOVIMENTO', 'V.ESPECIE_MOVIMENTO IN (SELECT CARACTER FROM ZEMRA.CLAUSULA_IN WHERE CHAVE = 3)'),
    ('P_MIX_PRODUTO', 'V.SEQUENCIAL_PRODUTO IN (SELECT NUMERO FROM ZEMRA.CLAUSULA_IN WHERE CHAVE = 4)'),
    ('P_DATA_BASE', DATA_BASE),
    ('P_ID_TIPO_CONSERVACAO', 'V.ID_TIPO_CONSERVACAO = :P_ID_TIPO_CONSERVACAO'),
    ('P_DISPONIVEL_VENDA', 'NVL(CA.NAO_DISPONIVEL_VENDA,0) = 0'),
]
PERIODO = 'V.DATA_PRODUCAO BETWEEN :P_DATA_INICIAL AND :P_DATA_FINAL'
DATA_DA_LINHA = 'V.DATA_PRODUCAO = :P_DATA'

FORNECEDOR = ["CASE WHEN V.ESPECIE_MOVIMENTO = 'DEV'",
              "     THEN CASE WHEN NVL(V.ID_ITEM_LOTE_DEVOLUCAO,0) > 0 THEN C.ID_ENTIDADE || '  ' || C.RAZAO_SOCIAL END",
              "     ELSE CASE WHEN NVL(RP.ID_ENTIDADE,0) > 0 THEN RP.ID_ENTIDADE || '  ' || E.NOME END",
              "END FORNECEDOR"]

# What a member's key adds to its sources: tables, their joins, and blocks
# after the company's (the row rules of labellists.cpp decide them), to both
# sources or, under 'E' and 'G', to one. A list holds what its summary row
# counts: the key joins the tables the summary groups by as the summary
# joins them, and compares each column of the row the product does not
# decide.
VALIDADE = ('P_DATA_VALIDADE', 'V.DATA_VALIDADE = :P_DATA_VALIDADE')
# The summary counts a label of no contract under contract 0.
CONTRATO = dict(blocks=[('P_ID_ORDEM_VENDA', 'NVL(V.ID_ORDEM_VENDA, 0) = :P_ID_ORDEM_VENDA')])
EMBALAGEM = dict(blocks=[('P_DATA_ETIQUETA', 'TRUNC(V.DATA_ETIQUETA) = :P_DATA_ETIQUETA')])
PRODUTO = dict(blocks=[VALIDADE])
# The plan item the label was made for, as the summary joins it: a label
# with no item, or an item with no code, is listed under the row without code.
RASTREABILIDADE = dict(
    tables=['ZEMRA_PCP.ITEM_TABELA_PCP I'],
    joins=['V.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP (+)'],
    blocks=[('P_RASTREABILIDADE', 'I.RASTREABILIDADE = :P_RASTREABILIDADE'),
            ('SEM_RASTREABILIDADE', 'I.RASTREABILIDADE IS NULL')])
MATERIAL = dict(
    tables=['ZEMRA_MAT.GRUPO G', 'ZEMRA_MAT.FAMILIA F', 'ZEMRA_MAT.MATERIAL M'],
    joins=['F.CODIGO_FAMILIA = M.CODIGO_FAMILIA', 'G.CODIGO_GRUPO = M.CODIGO_GRUPO',
           'G.CODIGO_FAMILIA = F.CODIGO_FAMILIA', 'M.CODIGO_MATERIAL = V.CODIGO_MATERIAL'])
# The row's conservation type is bound into the filter's block.
TIPO_CONSERVACAO = dict(tables=MATERIAL['tables'] + ['ZEMRA_VEN.TIPO_CONSERVACAO C'],
                        joins=MATERIAL['joins'] + ['V.ID_TIPO_CONSERVACAO = C.ID_TIPO_CONSERVACAO'])
# A box's nomenclature is its quarter's slaughter record's, of the band the
# quarter is; a carcass record's is its own.
NOMENCLATURA = dict(
    E=dict(tables=['ZEMRA_PEC.REGISTRO_ABATE R', 'ZEMRA_PCP.QUARTEIO Q', 'ZEMRA_PEC.NOMENCLATURA_ABATE NA_A',
                   'ZEMRA_PEC.NOMENCLATURA_ABATE NA_B'],
           joins=['Q.ID_LOTE_ENTRADA (+) = V.ID', 'R.ID_REGISTRO_ABATE (+) = Q.ID_REGISTRO_ABATE',
                  'NA_A.ID_NOMENCLATURA_ABATE(+) = R.ID_NOMENCLATURA_ABATE',
                  'NA_B.ID_NOMENCLATURA_ABATE(+) = NVL(R.ID_NOMENCLATURA_ABATE_B,R.ID_NOMENCLATURA_ABATE)'],
           blocks=[('P_CODIGO_NOMENCLATURA', 'NVL(CASE WHEN NVL(Q.BANDA,1) = 1 THEN NA_A.CODIGO_NOMENCLATURA'
                    ' ELSE NA_B.CODIGO_NOMENCLATURA END, 0) = :P_CODIGO_NOMENCLATURA')]),
    G=dict(tables=['ZEMRA_PEC.NOMENCLATURA_ABATE NA'],
           joins=['NA.ID_NOMENCLATURA_ABATE(+) = V.ID_NOMENCLATURA_ABATE'],
           blocks=[('P_CODIGO_NOMENCLATURA', 'NVL(NA.CODIGO_NOMENCLATURA, 0) = :P_CODIGO_NOMENCLATURA')]))
# A label's separation lot is its pre-label's, through its automatic
# production; the lot's caption takes the destination of the contract of the
# plan item the label was made for (one item, so each label once).
LOTE_SEPARACAO = dict(
    tables=['ZEMRA_PCP.PRODUCAO_AUTOMATICA PA', 'ZEMRA_PCP.PRE_ETIQUETA T', 'ZEMRA_PCP.LOTE_SEPARACAO S',
            'ZEMRA_PCP.ITEM_TABELA_PCP IT', 'ZEMRA_VEN.ORDEM_VENDA OV', 'ZEMRA_PEC.DESTINO_ABATE D'],
    joins=['IT.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP',
           'V.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO', 'IT.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA',
           'OV.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE', 'T.ID_LOTE_SEPARACAO = S.ID_LOTE_SEPARACAO',
           'T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA', 'PA.ID_LOTE_ENTRADA = V.ID'],
    blocks=[('P_ETIQUETA_LOTE', 'ZEMRA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE, V.CODIGO_PRODUTO,'
             ' S.SEQUENCIA_LOTE, D.FORMATACAO_LOTE) = :P_ETIQUETA_LOTE'), VALIDADE])
FORNECEDOR_DA_ETIQUETA = dict(
    columns=FORNECEDOR,
    tables=['ZEMRA_VEN.ITEM_RECEPCAO_PRODUTO IR', 'ZEMRA_VEN.RECEPCAO_PRODUTO RP', 'ZEMRA_VEN.ENTIDADE E',
            'ZEMRA_VEN.ITEM_LOTE_DEVOLUCAO I', 'ZEMRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI',
            'ZEMRA_VEN.BOLETIM_OCORRENCIA_DEV BO', 'ZEMRA_FIN.CLIENTE C'],
    joins=['IR.ID_ITEM_RECEPCAO_PRODUTO(+) = V.ID_ITEM_RECEPCAO_PRODUTO',
           'RP.ID_RECEPCAO_PRODUTO(+) = IR.ID_RECEPCAO_PRODUTO', 'E.ID_ENTIDADE(+) = RP.ID_ENTIDADE',
           'I.ID_ITEM_LOTE_DEVOLUCAO(+) = V.ID_ITEM_LOTE_DEVOLUCAO',
           'BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM(+) = I.ID_BOLETIM_OCORRENCIA_DEV_ITEM',
           'BO.ID_BOLETIM_OCORRENCIA_DEV(+) = BI.ID_BOLETIM_OCORRENCIA_DEV', 'C.CODIGO_CLIENTE(+) = BO.CODIGO_CLIENTE'])


def member(name, twin, row, shape='ordered', key=None, data=PERIODO, sif=False, **kw):
    """A label list and its addressed twin (None when the list serves both).

    shape: 'ordered' lists by production date, 'plain' in no order,
    'fornecedor' keeps the labels of the row's supplier.
    """
    return dict(name=name, twin=twin, row=row, shape=shape, key=key or {}, data=data, sif=sif, **kw)


MEMBERS = [
    member('Q_LinhaAna', 'Q_LinhaAnaEnderecadas', 'line and product'),
    member('Q_ContratoAna', 'Q_ContratoAnaEnderecadas', 'contract and product', key=CONTRATO,
           almoxarifado_externo=True),
    member('Q_DataAna', 'Q_DataAnaEnderecadas', 'production date and product', shape='plain', data=DATA_DA_LINHA),
    member('Q_DataEmbalagemAna', 'Q_DataEmbalagemAnaEnderecadas', 'production date, packing day and product',
           shape='plain', key=EMBALAGEM, data=DATA_DA_LINHA),
    member('Q_ProdutoAna', 'Q_ProdutoAnaEnderecadas',
           'product and production date (and SIF number in the SIF break, validity date in the validity break)',
           shape='plain', key=PRODUTO, data=DATA_DA_LINHA, sif=True),
    # Break 5's rows are chambers already: one list serves both options.
    member('Q_CamaraAna', None, 'chamber and product', nao_enderecada=False),
    member('Q_RastreabilidadeAna', 'Q_RastreabilidadeAnaEnderecadas',
           'line, product and traceability code of the plan items', key=RASTREABILIDADE),
    member('Q_GrupoAna', 'Q_GrupoAnaEnderecadas', 'family, group and product', key=MATERIAL),
    member('Q_TipoConservacaoAna', 'Q_TipoConservacaoAnaEnderecadas', 'conservation type and product',
           key=TIPO_CONSERVACAO),
    member('Q_NomenclaturaAna', 'Q_NomenclaturaAnaEnderecada', 'nomenclature, line and product', key=NOMENCLATURA),
    member('Q_LoteSeparacaoAna', 'Q_LoteSeparacaoAnaEnderecadas',
           'separation lot, product and production date (and SIF number, validity date)', shape='plain', key=LOTE_SEPARACAO,
           data=DATA_DA_LINHA, sif=True),
    member('Q_AlmoxarifadoAna', 'Q_AlmoxarifadoAnaEnderecadas', 'warehouse and product'),
    member('Q_DataAnaFornecedor', 'Q_DataAnaEnderecadasFornecedor', 'production date, product and supplier',
           shape='fornecedor', key=FORNECEDOR_DA_ETIQUETA, data=DATA_DA_LINHA),
]


def block(name, text):
    return '/*%s(I)*/ AND %s /*%s(F)*/' % (name, text, name)


def and_lines(texts):
    return ['   AND ' + t for t in texts]


def key_part(m, tipo, part):
    return m['key'].get(part, []) + m['key'].get(tipo, {}).get(part, [])


def source(m, tipo, enderecada):
    """One source of a list as lines at the outer indentation."""
    plain = m['shape'] != 'ordered'
    columns = ['V.ID', 'V.PESO', 'V.NUMERO_CAIXA'] + ([] if plain else ['V.DATA_PRODUCAO']) + ['USER USUARIO']
    columns += ['\n       '.join(m['key']['columns'])] if 'columns' in m['key'] else []
    lines = ('SELECT ' + ',\n       '.join(columns)).split('\n')
    base_view = tipo == 'E'
    if base_view:
        lines += ['/*P_EXPEDIDO(I)*/', '  FROM ZEMRA.V_POSICAO_ETIQUETA V,', '/*P_EXPEDIDO(F)*/',
                  '/*P_DATA_BASE(I)*/', '  FROM ZEMRA.V_POSICAO_ETIQUETA_DBASE V,', '/*P_DATA_BASE(F)*/']
    else:
        lines += ['  FROM ZEMRA.V_POSICAO_ETIQUETA V,']
    tables = ['ZEMRA_MAT.ALMOXARIFADO A', 'ZEMRA_MAT.CAMARA CA'] + key_part(m, tipo, 'tables')
    lines += ['       ' + t + (',' if i < len(tables) - 1 else '') for i, t in enumerate(tables)]
    lines.append(' WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO' + ('(+)' if m.get('almoxarifado_externo') else ''))
    lines += and_lines(['V.ID_CAMARA = CA.ID_CAMARA (+)'] + key_part(m, tipo, 'joins'))
    if tipo == 'E':
        lines += and_lines(["V.TIPO = 'E'", TIPOS_E[0]]) + ['       ' + t for t in TIPOS_E[1:]] + and_lines([DIAS_E])
    else:
        lines += and_lines(["V.TIPO = 'G'", ':P_TENDAL = 1',
                            'V.LIBERADO_ENTRADA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_ENTRADA, 1)',
                            'V.LIBERADO_SAIDA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_SAIDA, 0)',
                            DIAS_G])
    lines += and_lines(['V.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO'])
    if enderecada:
        lines += and_lines(['V.ID_CAMARA IS NOT NULL'])
    if m['sif']:
        lines += and_lines([SIF_DA_LINHA])
    lines += and_lines([FILTRA_SIF, FILTRA_BLOQ])
    blocks = [('P_CANCELADO', 'V.CANCELADO = 0'), ('P_EXPEDIDO', 'V.EXPEDIDO = 0')]
    if not enderecada and m.get('nao_enderecada', True):
        blocks.append(NAO_ENDERECADA)
    blocks += key_part(m, tipo, 'blocks')
    for name, text in FILTERS:
        if name == 'P_DATA':
            text = m['data']
        if name == 'P_DATA_BASE' and base_view:
            continue
        blocks.append((name, text))
    lines += ['   ' + block(n, t) for n, t in blocks]
    return lines


def indent(lines, by):
    return [l if l.startswith('/*') else ' ' * by + l for l in lines]


def statement(m, enderecada):
    row = m['row']
    if enderecada:
        head = ['-- The labels in a chamber of one summary row (%s), listed below its labels in none.' % row]
    else:
        head = ['-- The labels of one summary row (%s), listed under the row.' % row]
    sources = source(m, 'E', enderecada) + ['UNION ALL'] + source(m, 'G', enderecada)
    if m['shape'] == 'plain':
        return head + sources
    alias = 'T' if m['shape'] == 'fornecedor' else 'TMP'
    tail = ([" WHERE NVL(FORNECEDOR, 'X') = NVL(:P_FORNECEDOR, 'X')"] if m['shape'] == 'fornecedor'
            else [' ORDER BY TMP.DATA_PRODUCAO'])
    return head + ['SELECT %s.*' % alias, '  FROM ('] + indent(sources, 8) + ['       ) ' + alias] + tail


# The slaughter-classification lists (break 11) read the same three sources
# as their summary, qryLinhaAbate: the first and second halves of a
# quartered carcass and the carcass labels.
ABATE_COLUMNS = ['V.PESO,', 'V.NUMERO_CAIXA,', 'V.DATA_PRODUCAO,', 'USER USUARIO,', 'QC.DESCRICAO DESCRICAO_LINHA']
ABATE_SOURCES = [
    dict(tipo='E', tables=['ZEMRA_PCP.QUARTEIO Q', 'ZEMRA_PEC.REGISTRO_ABATE R', 'ZEMRA_PEC.CARCACA_PESAGEM CP',
                           'ZEMRA_PEC.QUALIDADE_CARCACA QC', 'ZEMRA_PEC.LINHA_ABATE LA'],
         joins=['V.ID = Q.ID_LOTE_ENTRADA(+)', 'NVL(Q.BANDA, 1) = 1', 'Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE(+)',
                'R.ID_CARCACA_PESAGEM = CP.ID_CARCACA_PESAGEM', 'CP.ID_QUALIDADE_CARCACA = QC.ID_QUALIDADE_CARCACA',
                'R.ID_LINHA_ABATE = LA.ID_LINHA_ABATE(+)']),
    dict(tipo='E', tables=['ZEMRA_PCP.QUARTEIO Q', 'ZEMRA_PEC.REGISTRO_ABATE R', 'ZEMRA_PEC.CARCACA_PESAGEM CP',
                           'ZEMRA_PEC.QUALIDADE_CARCACA QC', 'ZEMRA_PEC.LINHA_ABATE LA'],
         joins=['V.ID = Q.ID_LOTE_ENTRADA', 'Q.BANDA = 2', 'Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE',
                'R.ID_CARCACA_PESAGEM = CP.ID_CARCACA_PESAGEM', 'CP.ID_QUALIDADE_CARCACA = QC.ID_QUALIDADE_CARCACA',
                'NVL(R.ID_LINHA_ABATE_B, R.ID_LINHA_ABATE) = LA.ID_LINHA_ABATE(+)']),
    dict(tipo='G', tables=['ZEMRA_PEC.QUALIDADE_CARCACA QC', 'ZEMRA_PEC.NOMENCLATURA_ABATE N',
                           'ZEMRA_PEC.LINHA_ABATE LA'],
         joins=['V.ID_QUALIDADE_CARCACA = QC.ID_QUALIDADE_CARCACA',
                'V.ID_NOMENCLATURA_ABATE = N.ID_NOMENCLATURA_ABATE(+)', 'N.ID_LINHA_ABATE = LA.ID_LINHA_ABATE(+)']),
]


# The row's slaughter classification, which the summary groups by.
CLASSIFICACAO = ('P_ID_QUALIDADE_CARCACA', 'QC.ID_QUALIDADE_CARCACA = :P_ID_QUALIDADE_CARCACA')


def abate_source(s, first, enderecada):
    lines = ['SELECT /*PRG#8303*/'] + ['       ' + c for c in ABATE_COLUMNS]
    if first:
        lines += ['/*P_EXPEDIDO(I)*/ FROM ZEMRA.V_POSICAO_ETIQUETA V, /*P_EXPEDIDO(F)*/',
                  '/*P_DATA_BASE(I)*/ FROM ZEMRA.V_POSICAO_ETIQUETA_DBASE V, /*P_DATA_BASE(F)*/']
    else:
        lines += ['  FROM ZEMRA.V_POSICAO_ETIQUETA V,']
    tables = ['ZEMRA_MAT.ALMOXARIFADO A', 'ZEMRA_VEN.LINHA LI', 'ZEMRA_MAT.CAMARA CA'] + s['tables']
    lines += ['       ' + t + (',' if i < len(tables) - 1 else '') for i, t in enumerate(tables)]
    lines.append(' WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO')
    lines += and_lines(['V.SEQUENCIAL_LINHA = LI.SEQUENCIAL_LINHA', 'V.ID_CAMARA = CA.ID_CAMARA(+)'] + s['joins'])
    if s['tipo'] == 'E':
        lines += and_lines(["V.TIPO = 'E'", "V.TIPO_CLASSIFICACAO = 'CCO'", ':P_TENDAL = 1', DIAS_E])
    else:
        lines += and_lines(["V.TIPO = 'G'", ':P_TENDAL = 1',
                            'V.LIBERADO_ENTRADA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_ENTRADA, 1)',
                            'V.LIBERADO_SAIDA = 0', DIAS_G])
    lines += and_lines(['V.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO'])
    if enderecada:
        lines += and_lines(['V.ID_CAMARA IS NOT NULL'])
    lines += and_lines([FILTRA_SIF, FILTRA_BLOQ])
    blocks = [('P_CANCELADO', 'V.CANCELADO = 0'), ('P_EXPEDIDO', 'V.EXPEDIDO = 0'), CLASSIFICACAO]
    for name, text in FILTERS:
        if name == 'P_DATA':
            text = PERIODO
        if (name == 'P_DATA_BASE' and first) or (name == 'P_DATA_EMBALAGEM' and s['tipo'] == 'G'):
            continue
        blocks.append((name, text))
    if not enderecada:
        blocks.append(NAO_ENDERECADA)
    return lines + [block(n, t) for n, t in blocks]


def abate_statement(enderecada):
    where = ' stored in a chamber' if enderecada else ''
    lines = ['-- Labels of one row of the slaughter-classification summary%s: the product and line of the row,'
             ' from the same three sources.' % where, 'SELECT TMP.*', '  FROM (']
    for i, s in enumerate(ABATE_SOURCES):
        if i:
            lines.append('UNION ALL')
        lines += abate_source(s, i == 0, enderecada)
    return lines + [') TMP', ' ORDER BY TMP.DATA_PRODUCAO']


def statements():
    out = {}
    for m in MEMBERS:
        out[m['name']] = statement(m, False)
        if m['twin']:
            out[m['twin']] = statement(m, True)
    out['qryLinhaAbateAnalitico'] = abate_statement(False)
    out['qryLinhaAbateAnaliticoEnd'] = abate_statement(True)
    return {name: '\n'.join(lines) + '\n' for name, lines in out.items()}


def main():
    check = '--check' in sys.argv[1:]
    differ = []
    for name, text in sorted(statements().items()):
        path = os.path.join(OUT, name + '.sql')
        if check:
            with open(path, encoding='utf-8') as f:
                if f.read() != text:
                    differ.append(name)
        else:
            with open(path, 'w', encoding='utf-8', newline='\n') as f:
                f.write(text)
    if differ:
        print('The label-list statements differ from the generator: ' + ', '.join(differ) +
              '\nRun tools/gerar_listas.py to write them.', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
