#!/usr/bin/env python3
"""Writes the stock report's layout files (src/report/layouts/*.xml).

The fourteen product-row and product-and-lot layouts share one frame
(header with logo, title and filter summary, footer, label-list
sub-reports); this script holds that frame once and the table of what each
layout's geometry changes, and writes one XML file per layout for the report
engine. The names of each layout (pipelines, bands, logo, title, label-list
sub-reports) come from the report catalogue, src/report/catalogo.tsv, which
the report window reads too. Edit this script or the catalogue, not the
generated files, and run it again:

    tools/gerar_layouts.py           writes the layouts
    tools/gerar_layouts.py --check   fails, naming them, when the files differ
"""
import os
import re
import sys
from xml.sax.saxutils import quoteattr

REPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'report')
OUT = os.path.join(REPORT, 'layouts')

COUNT, WEIGHT, AVG2, AVG1, DATE = '#,0;-#,0', '#,0.000;-#,0.000', '#,0.00;-#,0.00', '#,0.0;-#,0.0', 'dd/mm/yyyy'


def none(field):
    return None if field == '-' else field


def read_catalogue():
    """The catalogue's lines by layout, as the names the generator writes."""
    out = {}
    with open(os.path.join(REPORT, 'catalogo.tsv'), encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            (layout, _quebras, _tipo, _resumo, pipeline, header, _header_handler, detail, _detail_handler, logo,
             title_label, title, sub_a, pipe_a, _ds_a, title_a, sub_e, pipe_e, _ds_e, title_e, _agrupa) = line.split('\t')
            out[layout] = dict(pipeline=pipeline, header=header, detail=detail, logo=logo, title_label=title_label,
                               title=title,
                               sub_analitico=(sub_a, pipe_a, none(title_a), 'Etiquetas' if none(title_a) else None),
                               sub_enderecadas=(sub_e, pipe_e, none(title_e)) if none(sub_e) else None)
    return out


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        if isinstance(v, bool):
            v = 'true' if v else 'false'
        elif isinstance(v, float):
            v = ('%.3f' % v).rstrip('0').rstrip('.')
        out.append('%s=%s' % (k.rstrip('_'), quoteattr(str(v))))
    return ' '.join(out)


def el(tag, name, l, t, w, h, **kw):
    return '<%s %s/>' % (tag, attrs(name=name, left=l, top=t, width=w, height=h, **kw))


def label(name, text, l, t, w, h=4.0, **kw): return el('label', name, l, t, w, h, text=text, **kw)
def db(name, field, l, t, w, h=4.0, **kw): return el('dbText', name, l, t, w, h, field=field, **kw)
def calc(name, field, l, t, w, fmt, group=None, h=4.0, **kw):
    return el('calc', name, l, t, w, h, function='sum', field=field, resetGroup=group, format=fmt,
              blankWhenZero=True, align='right', **kw)
def line(name, l, t, w, h=0.5, pos='top'): return el('line', name, l, t, w, h, position=pos, pen=0.2)


def band(kind, name, height, items, stretch=False, **kw):
    return '  <band %s>\n%s\n  </band>' % (attrs(type=kind, name=name, height=height, stretch=stretch, **kw),
                                         '\n'.join('    ' + i for i in items))


# The filter summary every header prints, in two columns; the role names are
# those the header handler writes (bandhandlers.cpp).
def header_items(L, width, dias_caption):
    cap = dict(italic=True)
    right = width / 2
    capw = 28.0
    vx = 29.0
    items = [
        el('image', L['logo'], 0, 0, 32, 14),
        label(L['title_label'], L['title'], 40, 1, width - 40, 7, size=14, bold=True, align='right', shrinkToFit=True),
        line('ppLineHeader1', 0, 15, width),
        label('ppLblEmpresaCap', 'Empresa:', 0, 16, capw, **cap),
        db('ppDBEmpresa', 'P_EMPRESA', vx, 16, right - vx - 2) if L.get('empresa_field', True)
        else label('ppLblEmpresa', '<Todas>', vx, 16, right - vx - 2),
        label('ppLabel27', 'Estoque em:', right, 16, capw, **cap),
        el('systemVariable', 'ppSystemVariable4', right + vx, 16, 24, 4, kind='printDateTime', format='dd/mm/yyyy hh:nn'),
        label('pplblDataBase2', 'Data Base:', right + 54, 16, 16, **cap),
        label('ppDataBase2', '<Todas>', right + 70, 16, width - right - 70),
        label('ppLabelLinhaCap', 'Linha:', 0, 20, capw, **cap),
        label('ppLabelLinha', '<Todas>', vx, 20, right - vx - 2),
        label('pplblMixProduto2', 'Mix de Produto:', right, 20, capw, **cap),
        label('ppMixProduto2', '<Todas>', right + vx, 20, width - right - vx),
        label('ppLabelCamaraCap', 'Câmara:', 0, 24, capw, **cap),
        label('pplabelCamara', '<Todas>', vx, 24, right - vx - 2),
        label('ppLblAlmoxarifadoCap', 'Almoxarifado:', right, 24, capw, **cap),
        label('ppLblAlmoxarifadoLinha', '<Todas>', right + vx, 24, width - right - vx),
        label('ppLabelContratoCap', 'Contrato:', 0, 28, capw, **cap),
        label('pplabelContrato', '<Todas>', vx, 28, right - vx - 2),
        label('ppLblDiasEstoqueCap', dias_caption, right, 28, capw, **cap),
        label('ppLblDiasEstoqueLinha', '<Todas>', right + vx, 28, width - right - vx),
        label('ppLblTipoConservacaoCap', 'Tipo Conservação:', 0, 32, capw, **cap),
        label('txtTipoConservacaoLinha', '<Todos>', vx, 32, right - vx - 2),
        label('ppLabel132', 'Produção:', right, 32, capw, **cap),
        label('ppLabelperiodo', '<Todas>', right + vx, 32, width - right - vx),
        label('ppLabelProdutoCap', 'Produto:', 0, 36, capw, **cap),
        label('ppLabelProduto', '<Todas>', vx, 36, right - vx - 2),
        label('ppLabel447', 'Embalagem:', right, 36, capw, **cap),
        label('ppLabelEmbalagemLinha', '<Todas>', right + vx, 36, width - right - vx),
        label('ppLblSIFCap', 'SIF:', 0, 40, capw, **cap),
        el('memo', 'MemoSIF1', vx, 40, right - vx - 2, 4, stretch=True, wordWrap=False),
        label('ppLblEspecieCap', 'Espécie Movimento:', right, 40, capw, **cap),
        el('memo', 'ppEspecieMovimento2', right + vx, 40, width - right - vx, 4, stretch=True, wordWrap=False),
        el('checkBox', 'ppchlListarCaixaDisponivelLinha', 0, 45, 3.5, 3.5),
        label('ppLblDisponivel', L.get('disponivel', 'Listar Somente Caixas em Câmaras Disponíveis para Venda'), 5, 45, 90),
        el('checkBox', 'ppCkbListarCaixasBloqueadasLinha', right, 45, 3.5, 3.5),
        label('ppLabel361', 'Listar Caixas com produção "Bloqueada"', right + 5, 45, 70),
        el('shape', 'ppShapeEST03', width - 16, 44.5, 16, 5),
        label('ppLblEST03', 'EST03', width - 16, 45, 16, bold=True, align='center'),
        line('ppLineHeader2', 0, 50, width),
    ]
    return items


# The widest figures of a large plant's stock: 7-digit counts, 10-digit
# weights, averages, and dates printed with their time.
WIDEST_COUNT, WIDEST_WEIGHT, WIDEST_AVG, WIDEST_DATE_TIME = '9.999.999', '9.999.999.999,999', '99.999,99', '01/05/2026 10:56:20'
# Room kept between a figure and the column on its left, in mm.
GAP = 1.3


def figure_width(text, size):
    """Printed width in mm of a figure in the engine's font, whose digits
    share one advance (0.556 em) and separators another (0.278 em)."""
    return sum(0.556 if c.isdigit() else 0.278 for c in text) * size * 25.4 / 72


def column_width(text, size):
    return round(figure_width(text, size) + GAP + 0.05, 1)


# Fonts of the product-row figures: the detail's, and the totals' (smaller,
# so that a group or grand total of 10-digit kilograms fits its column).
def figure_sizes(L):
    return L.get('size', 7.0), L.get('total_size', 6.5)


# Column layout of the product-row body: code, description, key columns,
# then three blocks of boxes, pieces and kilograms, and the average. A key
# width of None is a date printed with its time.
def product_row_columns(L, width):
    keys = [k if k[2] else (k[0], k[1], column_width(WIDEST_DATE_TIME, figure_sizes(L)[0])) + tuple(k[3:])
            for k in L.get('keys', [])]
    blocks = L.get('blocks', ['nao', 'end', 'tot'])
    size, total = figure_sizes(L)
    count_w = column_width(WIDEST_COUNT, size)
    block_w = [count_w, count_w, column_width(WIDEST_WEIGHT, total)]
    media_w = column_width(WIDEST_AVG, size)
    code_w = L.get('code_w', 12.0)
    key_w = sum(k[2] for k in keys)
    desc_w = width - code_w - key_w - len(blocks) * sum(block_w) - media_w - 1
    x = 0.0
    cols = {'code': (x, code_w)}
    x += code_w + 1
    cols['desc'] = (x, desc_w - 1)
    x += desc_w
    cols['keys'] = []
    for k in keys:
        cols['keys'].append((x, k))
        x += k[2]
    cols['blocks'] = []
    for b in blocks:
        cols['blocks'].append((b, x))
        x += sum(block_w)
    cols['media'] = (x, media_w)
    cols['block_w'] = block_w
    return cols


BLOCK_FIELDS = {
    'nao': ('Não Endereçadas', ['CAIXAS_NAO_END', 'QTDE_NAO_ENDERECADAS', 'PESO_NAO_END']),
    'end': ('Endereçadas', ['CAIXAS_END', 'QTDE_ENDERECADA', 'PESO_END']),
    'tot': ('TOTAL', ['CAIXAS', 'QUANTIDADE', 'PESO']),
}


def block_fields(L, b):
    title, fields = BLOCK_FIELDS[b]
    pieces = L.get('pieces', {})
    return title, [fields[0], pieces.get(b, fields[1]), fields[2]]


def product_row_heading(L, cols, top):
    bw = cols['block_w']
    piece = L.get('piece_caption', 'Pçs')
    items = []
    for i, (b, x) in enumerate(cols['blocks']):
        title, _ = block_fields(L, b)
        items.append(el('shape', 'ppShapeBloco%d' % i, x, top, sum(bw), 4.5))
        items.append(label('ppLblBloco%d' % i, title, x, top + 0.3, sum(bw), bold=True, align='center'))
    t2 = top + 5
    items.append(label('ppLblProduto', 'Produto', cols['code'][0], t2, cols['code'][1], bold=True, align='right'))
    items.append(label('ppLblDescricao', 'Descrição', cols['desc'][0], t2, cols['desc'][1], bold=True))
    for j, (x, k) in enumerate(cols['keys']):
        items.append(label('ppLblChave%d' % j, k[0], x, t2, k[2] - GAP, bold=True, shrinkToFit=True))
    for i, (b, x) in enumerate(cols['blocks']):
        for j, cap in enumerate(['Cx', piece, 'Kg']):
            items.append(label('ppLblBloco%dCol%d' % (i, j), cap, x + sum(bw[:j]) + GAP, t2, bw[j] - GAP, bold=True, align='right'))
    items.append(label('ppLblMedia', 'Média', cols['media'][0] + GAP, t2, cols['media'][1] - GAP, bold=True, align='right'))
    items.append(line('ppLineHeading', 0, t2 + 4.5, L['width']))
    return items


def product_row_detail(L, cols):
    bw = cols['block_w']
    sup = L.get('suppress', False)
    size = figure_sizes(L)[0]
    items = [
        db(L.get('code_name', 'ppDBCodigoProduto'), 'CODIGO_PRODUTO', cols['code'][0], 0, cols['code'][1], align='right', suppressRepeated=sup,
           size=size, shrinkToFit=True),
        db(L.get('desc_name', 'ppDBDescricaoProduto'), 'DESCRICAO_PRODUTO', cols['desc'][0], 0, cols['desc'][1], suppressRepeated=sup, size=size),
    ]
    for j, (x, k) in enumerate(cols['keys']):
        items.append(db('ppDBChave%d' % j, k[1], x, 0, k[2] - GAP, format=k[3] if len(k) > 3 else None, size=size))
    for i, (b, x) in enumerate(cols['blocks']):
        _, fields = block_fields(L, b)
        for j, f in enumerate(fields):
            items.append(db('ppDBBloco%dCol%d' % (i, j), f, x + sum(bw[:j]) + GAP, 0, bw[j] - GAP, format=WEIGHT if j == 2 else COUNT,
                            blankWhenZero=True, align='right', size=size, shrinkToFit=True))
    items.append(db('ppDBMedia', 'MEDIA', cols['media'][0] + GAP, 0, cols['media'][1] - GAP, format=L.get('avg', AVG2),
                    blankWhenZero=not L.get('avg_zero', False), align='right', size=size, shrinkToFit=True))
    return items


def totals(L, cols, prefix, top, group=None):
    bw = cols['block_w']
    items = []
    for i, (b, x) in enumerate(cols['blocks']):
        _, fields = block_fields(L, b)
        for j, f in enumerate(fields):
            items.append(calc('%sBloco%dCol%d' % (prefix, i, j), f, x + sum(bw[:j]) + GAP, top, bw[j] - GAP,
                              WEIGHT if j == 2 else COUNT, group, bold=True, size=figure_sizes(L)[1], shrinkToFit=True))
    return items


def sub_reports(L, width, top):
    """The label list and the addressed-label list of a detail band."""
    subs = []
    variant = L['variant']
    caps = ('Produção', 'Etiqueta') if variant == 'producao' else ('N.', 'Peso')
    colw = 49.3245

    def entries(prefix):
        if variant == 'producao':
            return [db(prefix + 'Data', 'DATA_PRODUCAO', 0, 0, 17, format=DATE), label(prefix + 'Traco', '-', 17, 0, 2),
                    db(prefix + 'Numero', 'NUMERO_CAIXA', 19, 0, 23.5, shrinkToFit=True)]
        # The fourth column ends 42.5 mm in, inside the page.
        return [db(prefix + 'Numero', 'NUMERO_CAIXA', 0, 0, 20.5, shrinkToFit=True), label(prefix + 'Traco', '-', 21.3, 0, 1.7),
                db(prefix + 'Peso', 'PESO', 23.5, 0, 19, format=WEIGHT, align='right', shrinkToFit=True)]

    def child(sub, pipeline, title_name, title_text, prefix, caps):
        title = band('title', sub + 'Title', 5, [label(title_name, title_text, 0, 0.5, 60, bold=True)] if title_name else [])
        colhead = band('columnHeader', sub + 'ColumnHeader', 4.5,
                       [label(prefix + 'Cap1', caps[0], 6.35, 0, 22, bold=True), label(prefix + 'Cap2', caps[1], 30, 0, 22, bold=True)])
        detail = band('detail', sub + 'Detail', 4, entries(prefix))
        colfoot = band('columnFooter', sub + 'ColumnFooter', 0.5, [])
        return ('<report %s>\n' % attrs(pipeline=pipeline, columns=4, columnLeft=6.35, columnWidth=colw)) + \
            '\n'.join([title, colhead, detail, colfoot]) + '\n</report>'

    a = L['sub_analitico']
    subs.append('<subReport %s>\n%s\n</subReport>' % (attrs(name=a[0], left=0, top=top, width=width, height=14, visible=False),
                                                        child(a[0], a[1], a[2], a[3], a[0] + 'Col', L.get('caps_analitico', caps))))
    if L.get('sub_enderecadas'):
        e = L['sub_enderecadas']
        subs.append('<subReport %s>\n%s\n</subReport>' % (attrs(name=e[0], left=0, top=top + 15, width=width, height=14, visible=False),
                                                            child(e[0], e[1], e[2], 'Endereçadas', e[0] + 'Col', L.get('caps_enderecadas', caps))))
    return subs


def footer_items(L, width):
    return [line('ppLineFooter', 0, 0, width),
            label('ppLblSoftwareHouse', 'Zemra Sistemas', 0, 1, 40),
            label('ppLblUsuarioCap', 'Usuário:', 45, 1, 13),
            db('ppDBUsuario', 'USUARIO', 58, 1, 35),
            label('ppLblEmissaoCap', L.get('emissao', 'Emissão'), 95, 1, 14),
            el('systemVariable', 'ppSysEmissao', 109, 1, 30, 4, kind='printDateTime', format='dd/mm/yyyy hh:nn'),
            el('systemVariable', 'ppSysPagina', width - 45, 1, 45, 4, kind='pageDescription', align='right')]


def group_xml(g, L, cols, width):
    head = '    <header %s>\n%s\n    </header>' % (attrs(name=g['name'] + 'Header', height=g.get('hh', 5.5), visible=g.get('header_visible', True)),
                                                   '\n'.join('      ' + i for i in g.get('header', [])))
    foot_items = g.get('footer')
    if foot_items is None:
        foot_items = [line(g['name'] + 'FooterLine', cols['blocks'][0][1], 0, width - cols['blocks'][0][1])] + \
            totals(L, cols, g['name'] + 'Sum', 0.8, g['name'])
    foot = '    <footer %s>\n%s\n    </footer>' % (attrs(name=g.get('footer_name', g['name'] + 'Footer'), height=g.get('fh', 5.5)),
                                                  '\n'.join('      ' + i for i in foot_items))
    return '  <group %s>\n%s\n%s\n  </group>' % (attrs(name=g['name'], field=g.get('field'), component=g.get('component'),
                                                       reprintHeader=g.get('reprint', True), keepTogether=g.get('keep', False),
                                                       resetPageNumber=g.get('reset_page', False),
                                                       reprintHeaderAboveFooter=g.get('above_footer', True)),
                                                 head, foot)


def line_group(field='SEQUENCIAL_LINHA', name='ppGroupLinha'):
    return dict(name=name, field=field, header=[label(name + 'Cap', 'Linha', 0, 0.5, 12, bold=True),
                                                db(name + 'Desc', 'DESCRICAO_LINHA', 13, 0.5, 120, bold=True)])


def product_row_layout(L):
    width = L['width']
    cols = product_row_columns(L, width)
    header = header_items(L, width, L['dias']) + product_row_heading(L, cols, 51)
    detail = product_row_detail(L, cols) + sub_reports(L, width, 4.5)
    groups = ''.join('\n' + group_xml(g, L, cols, width) for g in L['groups'](cols))
    summary = [line('ppLineSummary', 0, 0, width)] + totals(L, cols, 'ppSummarySum', 1)
    if L.get('summary_caption'):
        summary.append(label('ppLblTotalGeral', L['summary_caption'], 0, 1, 30, bold=True))
    return write(L, [band('header', L['header'], 61, header, stretch=True),
                     band('detail', L['detail'], 4.5, detail, stretch=True),
                     band('footer', 'ppFooterBand' + L['name'], 6, footer_items(L, width)),
                     band('summary', 'ppSummaryBand' + L['name'], 6, summary)], groups)


def write(L, bands, groups):
    page = dict(orientation='landscape') if L.get('landscape') else {}
    xml = ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- Generated by tools/gerar_layouts.py: edit the script, not this file. -->\n'
           '<report %s>\n%s%s\n</report>\n') % (attrs(name=L['name'], pipeline=L['pipeline'], paper=L.get('paper', 'A4'), margins=6.35, **page),
                                                '\n'.join(bands), groups)
    L['out'](L['name'], xml)


def simple_group(name, field, caption, desc_field, cap_w=14):
    return dict(name=name, field=field, header=[label(name + 'Cap', caption, 0, 0.5, cap_w, bold=True),
                                                db(name + 'Desc', desc_field, cap_w + 1, 0.5, 120, bold=True)])


PORTRAIT, LANDSCAPE = 197.3, 284.3

LAYOUTS = [
    dict(name='ppReport_Linha', dias='Dias Estoque', variant='producao',
         groups=lambda c: [line_group()]),
    dict(name='ppReport_Contrato', dias='Dias Estoque:', variant='producao',
         disponivel='Listar Somente Caixas em Câmaras  Disponíveis para Venda', pieces={'tot': 'QUANTIDADE_PECAS'},
         groups=lambda c: [dict(name='ppGroupContrato', field='ID_ORDEM_VENDA', hh=10, header=[
             label('ppLblContratoCap', 'Contrato', 0, 0.5, 16, bold=True), db('ppDBOrdemVenda', 'ORDEM_VENDA', 17, 0.5, 110, bold=True),
             label('ppLblOrdemVendaCap', 'Ordem venda', 0, 5, 20, bold=True), db('ppDBIdOrdemVenda', 'ID_ORDEM_VENDA', 21, 5, 25, bold=True),
             label('ppLblNumeroRefCap', 'Numero ref.', 50, 5, 20, bold=True),
             el('dbMemo', 'ppDBNumeroRef', 71, 5, 120, 4, field='ORDEM_VENDA_NUMERO', bold=True)])]),
    dict(name='ppReport_Camara', dias='Dias Estoque', variant='producao',
         groups=lambda c: [simple_group('ppGroupCamara', 'ID_CAMARA', 'Câmara', 'DESCRICAO_CAMARA')]),
    dict(name='ppReport_Data', dias='Dias Estoque:', variant='peso',
         keys=[('Data Produção', 'DATA_PRODUCAO', None)], size=6.5, total_size=6.0, suppress=True, avg=AVG1, groups=lambda c: [line_group()]),
    dict(name='ppReport_DataEmbalagem', dias='Dias Estoque:', variant='peso',
         keys=[('Embalagem', 'DATA_ETIQUETA', None), ('Produção', 'DATA_PRODUCAO', None)], size=6.0, total_size=5.5, code_w=10.0,
         suppress=True, avg=AVG1,
         groups=lambda c: [line_group()]),
    dict(name='ppReport_Rastreabilidade', dias='Dias Estoque:',
         variant='producao', landscape=True, keys=[('Rastreabilidade', 'RASTREABILIDADE', 60)], suppress=True, avg=AVG1,
         avg_zero=True, piece_caption='Pc', pieces={'nao': 'QTD_PC_NAO_END', 'end': 'QTD_PC_END', 'tot': 'QTD_PC'},
         groups=lambda c: [line_group(), dict(name='ppGroupProdutoRastreabilidade', field='CODIGO_PRODUTO', hh=0, fh=0, header=[], footer=[])]),
    dict(name='ppReport_Grupo', dias='Dias Estoque', variant='producao',
         groups=lambda c: [dict(name='ppGroupFamilia', field='CODIGO_FAMILIA', hh=6, header=[
             el('shape', 'ppShapeFamilia', 0, 0.3, PORTRAIT, 5.2), label('ppLblFamiliaCap', 'Família:', 1, 0.8, 14, bold=True),
             db('ppDBCodigoFamilia', 'CODIGO_FAMILIA', 16, 0.8, 15, bold=True), db('ppDBNomeFamilia', 'NOME_FAMILIA', 32, 0.8, 120, bold=True)]),
             dict(name='ppGroupGrupo', field='CODIGO_GRUPO', keep=True, header=[
                 label('ppLblGrupoCap', 'Grupo:', 0, 0.5, 12, bold=True), db('ppDBCodigoGrupo', 'CODIGO_GRUPO', 13, 0.5, 15, bold=True),
                 db('ppDBNomeGrupo', 'NOME_GRUPO', 29, 0.5, 120, bold=True)])]),
    dict(name='ppReport_TipoConservacao', dias='Dias Estoque', variant='producao',
         emissao='Emissão:',
         groups=lambda c: [dict(name='ppGroupTipoConservacao', field='ID_TIPO_CONSERVACAO', header=[
             label('ppLblTipoConservacaoGrupo', 'Tipo Conservação:', 0, 0.5, 28, bold=True),
             db('ppDBIdTipoConservacao', 'ID_TIPO_CONSERVACAO', 29, 0.5, 12, bold=True),
             db('ppDBDescTipoConservacao', 'DESC_TIPO_CONSERVACAO', 42, 0.5, 120, bold=True)])]),
    dict(name='ppReport_LinhaAbate', dias='Dias Estoque',
         variant='producao',
         groups=lambda c: [dict(name='ppGroupLinhaAbate', component='ppDBDescricaoLinhaAbate', header=[
             label('ppLblClassificacaoCap', 'Classificação Abate', 0, 0.5, 32, bold=True),
             db('ppDBDescricaoLinhaAbate', 'DESCRICAO_LINHA', 33, 0.5, 120, bold=True)])]),
    dict(name='ppReport_Nomenclatura', dias='Dias Estoque', variant='producao', summary_caption='TOTAL',
         groups=lambda c: [dict(name='ppGroupNomenclatura', field='NOMENCLATURA', hh=6, reset_page=True, above_footer=False, header=[
             el('shape', 'ppShapeNomenclatura', 0, 0.3, PORTRAIT, 5.2), label('ppLblNomenclaturaCap', 'Nomenclatura:', 1, 0.8, 24, bold=True),
             db('ppDBNomenclatura', 'NOMENCLATURA', 26, 0.8, 160, bold=True)]),
             line_group(name='ppGroupLinhaNomenclatura')]),
    dict(name='ppReportAlmoxarifado', dias='Dias Estoque',
         variant='producao',
         groups=lambda c: [simple_group('ppGroupAlmoxarifado', 'CODIGO_ALMOXARIFADO', 'Almoxarifado', 'NOME_ALMOXARIFADO', 22)]),
    dict(name='ppReport_DataFornecedor', dias='Dias Estoque:', variant='peso', blocks=['tot'], keys=[('Data Produção', 'DATA_PRODUCAO', None), ('Fornecedor', 'FORNECEDOR', 50)],
         suppress=True, avg=AVG1, code_name='ppDBText282Forn', desc_name='ppDBText268Forn',
         groups=lambda c: [line_group(), dict(name='ppGroupProdutoForn', field='SEQUENCIAL_PRODUTO', hh=0, reprint=False, header=[],
                                               footer_name='ppGroupFooterBand22Forn')]),
]


def product_lot_layout(L):
    """ppReport_Produto and ppReport_LoteSeparacao: one line per production
    date under a product (or lot) group header carrying the captions."""
    width = PORTRAIT
    header = header_items(L, width, 'Dias Estoque:')[:-1] + [line('ppLineHeader2', 0, 50, width)]
    cols = L['columns']
    caps = [label(c[0], c[1], c[3], 7.5, c[4], bold=True, align=c[6]) for c in cols]
    gh = [db('ppDBGrupoCodigo', 'CODIGO_PRODUTO', L['code_left'], 0.5, 18, size=11, align='right'),
          db('ppDBGrupoDescricao', 'DESCRICAO_PRODUTO', L['code_left'] + 20, 0.5, width - L['code_left'] - 20, size=11),
          line('ppLineGrupo1', 0, 6.5, width)] + caps + [line('ppLineGrupo2', 0, 12, width)] + L.get('group_extra', [])
    detail = [db(c[2], c[5], c[3] if c[2] in L['fixed'] else c[3], 0, c[4], align=c[6], format=c[7],
                 blankWhenZero=c[8], shrinkToFit=c[6] == 'right') for c in cols]
    detail += L['subs'](L, width)
    caixas, peso = cols[0], cols[1]
    footer = [line('ppLineGrupoTotal', 0, 0, peso[3] + peso[4]), label('ppLblTotalGrupo', 'Total', 0, 0.8, 10, bold=True),
              calc('ppCalcGrupoCaixas', 'CAIXAS', caixas[3], 0.8, caixas[4], COUNT, L['group'], bold=True, shrinkToFit=True),
              calc('ppCalcGrupoPeso', 'PESO', peso[3], 0.8, peso[4], WEIGHT, L['group'], bold=True, shrinkToFit=True)]
    group = '\n  <group %s>\n    <header %s>\n%s\n    </header>\n    <footer %s>\n%s\n    </footer>\n  </group>' % (
        attrs(name=L['group'], field=L['group_field'], reprintHeader=True),
        attrs(name=L['group'] + 'Header', height=12.5), '\n'.join('      ' + i for i in gh),
        attrs(name=L['group'] + 'Footer', height=6), '\n'.join('      ' + i for i in footer))
    summary = [line('ppLineSummary1', 0, 0, width), label('ppLblTotalGeral', 'Total Geral', 0, 1, 20, bold=True),
               calc('ppCalcTotalCaixas', 'CAIXAS', caixas[3], 5.5, caixas[4], COUNT, bold=True, shrinkToFit=True),
               calc('ppCalcTotalPeso', 'PESO', peso[3], 5.5, peso[4], WEIGHT, bold=True, shrinkToFit=True),
               line('ppLineSummary2', 0, 10, width)]
    write(L, [band('header', L['header'], 51, header, stretch=True), band('detail', L['detail'], 4.5, detail, stretch=True),
              band('footer', 'ppFooterBand' + L['name'], 6, footer_items(L, width)),
              band('summary', 'ppSummaryBand' + L['name'], 11, summary)], group)


def lot_subs(L, width):
    subs = dict(L, variant='peso', caps_analitico=('Etiqueta', 'Peso'), caps_enderecadas=('N.', 'Peso'))
    return sub_reports(subs, width, 4.5)


# name, caption, field component, left, width, field, align, format, blank when zero
PRODUTO_COLUMNS = [
    ('ppLblCaixas', 'Qtde Caixas', 'ppDBCaixas', 11, 18, 'CAIXAS', 'right', COUNT, True),
    ('ppLblQuilos', 'Quilos', 'ppDBQuilos', 30, 26.5, 'PESO', 'right', WEIGHT, True),
    ('ppLblDtProducao', 'Dt. Produção', 'ppDBDtProducao', 58, 20, 'DATA_PRODUCAO', 'left', DATE, False),
    ('ppLblSIF', 'SIF', 'ppCodigoSIF', 105.037, 14, 'CODIGO_SIF', 'left', None, False),
    ('ppLabelValidade', 'Data Validade', 'ppDBTextValidade', 105.303, 20, 'DATA_VALIDADE', 'left', DATE, False),
    ('ppLblQtdeDias', 'Dias Produção', 'ppQtdeDias', 104.869, 20, 'QTDE_DIAS', 'right', COUNT, True),
    ('ppLblDiasValidade', 'Dias Validade', 'ppDiasValidade', 126.939, 20, 'DIAS_VALIDADE', 'right', COUNT, False),
]
LOTE_COLUMNS = [
    ('ppLblCaixasLote', 'Qtde Caixas', 'ppDBCaixasLote', 11, 18, 'CAIXAS', 'right', COUNT, True),
    ('ppLblQuilosLote', 'Quilos', 'ppDBQuilosLote', 30, 26.5, 'PESO', 'right', WEIGHT, True),
    ('ppLblDtProducaoLote', 'Dt. Produção', 'ppDBDtProducaoLote', 58, 20, 'DATA_PRODUCAO', 'left', DATE, False),
    ('ppLblQtdeDiasLote', 'Qtde Dias', 'ppDBQtdeDiasLote', 80, 18, 'QTDE_DIAS', 'right', COUNT, True),
    ('ppLblSIFLote', 'SIF', 'ppDBSIFLote', 102, 14, 'CODIGO_SIF', 'left', None, False),
    ('ppLblValidadeLote', 'Data Validade', 'ppDBValidadeLote', 118, 20, 'DATA_VALIDADE', 'left', DATE, False),
]

PRODUCT_LOT = [
    dict(name='ppReport_Produto', columns=PRODUTO_COLUMNS, fixed=[],
         group='ppGroupProduto', group_field='N_CODIGO_PRODUTO', code_left=0,
         subs=lot_subs),
    dict(name='ppReport_LoteSeparacao', columns=LOTE_COLUMNS, fixed=[],
         group='ppGroupLoteSeparacao', group_field='ETIQUETA_LOTE', code_left=60,
         group_extra=[label('ppLblLoteCap', 'Lote:', 0, 0.5, 10, size=11, bold=True),
                      db('ppDBEtiquetaLote', 'ETIQUETA_LOTE', 11, 0.5, 30, size=11, bold=True)],
         subs=lot_subs),
]

def generate(out):
    """Writes every layout with `out(name, xml)`; the number written."""
    catalogue = read_catalogue()
    for L in LAYOUTS + PRODUCT_LOT:
        L.update(catalogue[L['name']])
        L['out'] = out
    for L in LAYOUTS:
        L['width'] = LANDSCAPE if L.get('landscape') else PORTRAIT
        product_row_layout(L)
    for L in PRODUCT_LOT:
        product_lot_layout(L)
    for L in CAMARA_ENDERECO:
        L.update(catalogue[L['name']])
        L['out'] = out
        camara_endereco_layout(L)
    out('planilha.tsv', sheet_tsv())
    return len(LAYOUTS) + len(PRODUCT_LOT) + len(CAMARA_ENDERECO)


def file_name(name):
    return name if '.' in name else name + '.xml'


def write_file(name, xml):
    with open(os.path.join(OUT, file_name(name)), 'w', encoding='utf-8') as f:
        f.write(xml)


def check_file(name, xml, stale):
    path = os.path.join(OUT, file_name(name))
    try:
        with open(path, encoding='utf-8') as f:
            same = f.read() == xml
    except FileNotFoundError:
        same = False
    if not same:
        stale.append(os.path.normpath(path))


# The chamber-and-address layouts of break 14: Letter paper, a fixed title,
# the company, address and user as labels the header handler fills
# (ppHeaderBand12BeforePrint / ppHeaderBand13BeforePrint, bandhandlers.cpp),
# and the totals the dataset computes (summary) or the labels themselves
# (analytic). The role names: the analytic layout's end in "Analitico" where
# the summary's have no number, and take their own numbers otherwise.
CARTA = 215.9 - 2 * 6.35


def camara_roles(suffix, numbered):
    roles = {r: r + suffix for r in [
        'ppLblEmpresa', 'ppLbel_Linha', 'ppLbl_Camara', 'ppLbl_Contrato', 'ppLbl_TipoConservacao', 'ppLbl_Produto',
        'ppLbl_Almoxarifado', 'ppLbl_DiaEstoque', 'ppMemo_SifCamaraEndereco', 'ppMemo_EspecieMovimento',
        'ppLbl_MixProduto', 'ppLbl_DataBase', 'ppLbl_Endereco', 'myCkB_ListaSomentaCaixa', 'myCkB_ListarCaixaBloqueada',
        'ppLbl_Usuario']}
    roles.update(zip(['ppLabel488', 'ppLabel490', 'ppLabel495', 'ppLabel474', 'ppLabel478', 'ppLabel425',
                      'ppSystemVariable28', 'ppLabel532', 'ppLabelEmbalagemEndSint'], numbered))
    return roles


def camara_header_items(L, N, width):
    cap = dict(italic=True)
    s = L['suffix']
    right = width / 2
    vx = 27.0

    def pair(caption_name, caption, name, text, x, top, w):
        return [label(caption_name, caption, x, top, 26, **cap), label(name, text, x + vx, top, w)]

    lw, rw = right - vx - 2, width - right - vx
    items = [el('image', L['logo'], 0, 0, 32, 14),
             label('ppLblTitulo' + s, L['titulo'], 40, 1, width - 40, 7, size=14, bold=True, align='right'),
             line('ppLineHeader1' + s, 0, 15, width)]
    items += pair('ppLblEmpresaCap' + s, 'Empresa:', N['ppLblEmpresa'], '<Todas>', 0, 16, lw)
    items += [label(N['ppLabel425'], 'Estoque em:', right, 16, 26, **cap),
              el('systemVariable', N['ppSystemVariable28'], right + vx, 16, 33, 4, kind='printDateTime', format='dd/mm/yyyy hh:nn'),
              label(N['ppLabel490'], 'Data Base:', right + 61, 16, 16, **cap),
              label(N['ppLbl_DataBase'], '<Todas>', right + 78, 16, width - right - 78)]
    items += pair('ppLblLinhaCap' + s, 'Linha:', N['ppLbel_Linha'], '<Todas>', 0, 20, lw)
    items += pair(N['ppLabel488'], 'Mix de Produto:', N['ppLbl_MixProduto'], '<Todas>', right, 20, rw)
    items += pair('ppLblCamaraCap' + s, 'Câmara:', N['ppLbl_Camara'], '<Todas>', 0, 24, lw)
    items += pair('ppLblAlmoxarifadoCap' + s, 'Almoxarifado:', N['ppLbl_Almoxarifado'], '<Todos>', right, 24, rw)
    items += pair('ppLblContratoCap' + s, 'Contrato:', N['ppLbl_Contrato'], '<Todos>', 0, 28, lw)
    items += pair('ppLblDiasEstoqueCap' + s, 'Dias Estoque:', N['ppLbl_DiaEstoque'], '<Todos>', right, 28, rw)
    items += pair('ppLblTipoConservacaoCap' + s, 'Tipo Conservação:', N['ppLbl_TipoConservacao'], '<Todos>', 0, 32, lw)
    items += pair(N['ppLabel474'], 'Produção:', N['ppLabel478'], '<Todas>', right, 32, rw)
    items += pair('ppLblProdutoCap' + s, 'Produto:', N['ppLbl_Produto'], '<Todos>', 0, 36, lw)
    items += pair(N['ppLabel532'], 'Embalagem:', N['ppLabelEmbalagemEndSint'], '<Todas>', right, 36, rw)
    items += [label('ppLblSIFCap' + s, 'SIF:', 0, 40, 26, **cap),
              el('memo', N['ppMemo_SifCamaraEndereco'], vx, 40, lw, 4, stretch=True, wordWrap=False),
              label('ppLblEspecieCap' + s, 'Espécie Movimento:', right, 40, 27, **cap),
              el('memo', N['ppMemo_EspecieMovimento'], right + vx, 40, rw, 4, stretch=True, wordWrap=False)]
    items += pair('ppLblEnderecoCap' + s, 'Endereço:', N['ppLbl_Endereco'], '<Todos>', 0, 44, width - vx)
    items += [el('checkBox', N['myCkB_ListaSomentaCaixa'], 0, 49, 3.5, 3.5),
              label('ppLblDisponivel' + s, 'Listar Somente Caixas em Câmaras Disponíveis para Venda', 5, 49, 90),
              el('checkBox', N['myCkB_ListarCaixaBloqueada'], right, 49, 3.5, 3.5),
              label(N['ppLabel495'], 'Listar Caixas com produção "Bloqueada"', right + 5, 49, 70),
              el('shape', 'ppShapeEST03' + s, width - 16, 48.5, 16, 5),
              label('ppLblEST03' + s, 'EST03', width - 16, 49, 16, bold=True, align='center'),
              line('ppLineHeader2' + s, 0, 54, width)]
    return items


def camara_footer_items(L, N, width):
    s = L['suffix']
    return [line('ppLineFooter' + s, 0, 0, width),
            label('ppLblSoftwareHouse' + s, 'Zemra Sistemas', 0, 1, 40),
            label('ppLblUsuarioCap' + s, 'Usuário:', 45, 1, 13),
            label(N['ppLbl_Usuario'], 'Usuário:', 58, 1, 35),
            label('ppLblEmissaoCap' + s, 'Emissão', 95, 1, 14),
            el('systemVariable', 'ppSysEmissao' + s, 109, 1, 30, 4, kind='printDateTime', format='dd/mm/yyyy hh:nn'),
            el('systemVariable', 'ppSysPagina' + s, width - 45, 1, 45, 4, kind='pageDescription', align='right')]


def total(name, function, field, col, top, group=None):
    """A count or sum the layout computes, printing 0 (group footers, summary)."""
    return el('calc', name, col[0], top, col[1], 4.0, function=function, field=field, resetGroup=group,
              format=WEIGHT if field == 'PESO' else COUNT, align='right', bold=True, shrinkToFit=True)


def camara_endereco_layout(L):
    width = CARTA
    N = camara_roles(L['suffix'], L['numbered'])
    s = L['suffix']
    cols = L['columns']
    heading = [label('ppLblCol%s%d' % (s, i), c[0], c[1], 60 if L.get('saldo') else 57, c[2], bold=True, align=c[3])
               for i, c in enumerate(cols)]
    if L.get('saldo'):
        first, last = cols[2], cols[4]
        heading += [el('shape', 'ppShapeSaldo' + s, first[1], 55, last[1] + last[2] - first[1], 4.5),
                    label('ppLblSaldo' + s, 'SALDO ESTOQUE', first[1], 55.3, last[1] + last[2] - first[1], bold=True,
                          align='center')]
    header_h = 65 if L.get('saldo') else 62
    header = camara_header_items(L, N, width) + heading + [line('ppLineHeading' + s, 0, header_h - 0.5, width)]
    detail = [db('ppDB%s%d' % (s, i), c[4], c[1], 0, c[2], align=c[3], format=c[5], blankWhenZero=True,
                 shrinkToFit=c[3] == 'right' or None, **c[6] if len(c) > 6 else {}) for i, c in enumerate(cols)]
    groups = ''.join('\n' + group_xml(g, L, None, width) for g in L['groups'](L, cols))
    summary = [line('ppLineSummary' + s, 0, 0, width), label('ppLblTotal' + s, 'TOTAL:', 0, 1, 20, bold=True)] + \
        L['summary'](L, cols)
    write(L, [band('header', L['header'], header_h, header, stretch=True),
              band('detail', 'ppDetailBand' + L['name'], 4.5, detail),
              band('footer', 'ppFooterBand' + L['name'], 6, camara_footer_items(L, N, width)),
              band('summary', 'ppSummaryBand' + L['name'], 6, summary)], groups)


def camara_group(L):
    s = L['suffix']
    return dict(name='ppGroupCamara' + s, header=[label('ppLblCamaraGrupo' + s, 'Câmara:', 0, 0.5, 16, bold=True),
                                                   db('ppDBDescricaoCamara' + s, 'DESCRICAO_CAMARA', 17, 0.5, 150, bold=True)])


def sintetico_groups(L, cols):
    g = camara_group(L)
    g['component'] = 'ppDBDescricaoCamara'
    totals = [el('dbText', 'ppDBTotalCamara%d' % i, c[1], 0.8, c[2], 4.0, field=f, format=c[5], blankWhenZero=True,
                 align='right', bold=True, shrinkToFit=True)
              for i, (c, f) in enumerate(zip(cols[2:], ['TOTAL_CAIXA_CAMARA', 'TOTAL_QUANTIDADE_CAMARA',
                                                         'TOTAL_PESO_CAMARA', 'TOTAL_MEDIA_CAMARA']))]
    g['footer'] = [line('ppLineTotalCamara', cols[2][1], 0, CARTA - cols[2][1]),
                   label('ppLblTotalCamara', 'Total Câmara:', cols[1][1], 0.8, 40, bold=True)] + totals
    return [g]


def sintetico_summary(L, cols):
    return [el('dbText', 'ppDBTotalGeral%d' % i, c[1], 1, c[2], 4.0, field=f, format=c[5], blankWhenZero=True,
               align='right', bold=True, shrinkToFit=True)
            for i, (c, f) in enumerate(zip(cols[2:], ['TOTAL_GERAL_CAIXA', 'TOTAL_GERAL_QUANTIDADE', 'TOTAL_GERAL_PESO',
                                                       'TOTAL_GERAL_MEDIA']))]


def label_totals(prefix, cols, top, group=None):
    """Labels counted, pieces and kilograms added up by the analytic layout."""
    return [total(prefix + 'Caixas', 'count', 'NUMERO_CAIXA', (cols[4][1], cols[4][2]), top, group),
            total(prefix + 'Quantidade', 'sum', 'QUANTIDADE', (cols[5][1], cols[5][2]), top, group),
            total(prefix + 'Peso', 'sum', 'PESO', (cols[6][1], cols[6][2]), top, group)]


def analitico_groups(L, cols):
    camara = camara_group(L)
    camara['field'] = 'DESCRICAO_CAMARA'
    camara['footer'] = [label('ppLblTotalCamaraAnalitico', 'Total Câmara:', 0, 0.8, 40, bold=True)] + \
        label_totals('ppCalcCamara', cols, 0.8, 'ppGroupCamaraAnalitico')
    produto = dict(name='ppGroupProdutoAnalitico', field='CODIGO_PRODUTO',
                   header=[label('ppLblProdutoGrupoAnalitico', 'Produto:', 4, 0.5, 16, bold=True),
                           db('ppDBDescricaoCodigoProduto', 'DESCRICAO_CODIGO_PRODUTO', 21, 0.5, 150, bold=True)],
                   footer=[line('ppLineTotalProduto', cols[4][1], 0, CARTA - cols[4][1])] +
                   label_totals('ppCalcProduto', cols, 0.8, 'ppGroupProdutoAnalitico'))
    gap = lambda name, field: dict(name=name, field=field, hh=0, fh=1, header=[], footer=[])
    return [camara, produto, gap('ppGroupEnderecoAnalitico', 'DESCRICAO_ENDERECO'),
            gap('ppGroupPalletAnalitico', 'DESCRICAO_PALLET')]


def analitico_summary(L, cols):
    return label_totals('ppCalcTotal', cols, 1)


ONCE_PER_PRODUCT = dict(suppressRepeated=True, reprintGroup='ppGroupProdutoAnalitico')

# caption, left, width, align, field, format[, options]
CAMARA_ENDERECO = [
    dict(name='ppR_CamaraEnderecoSintetico', suffix='', paper='Carta', saldo=True,
         titulo='Estoque Físico por Câmara e Endereço (Sintético)',
         numbered=['ppLabel488', 'ppLabel490', 'ppLabel495', 'ppLabel474', 'ppLabel478', 'ppLabel425',
                   'ppSystemVariable28', 'ppLabel532', 'ppLabelEmbalagemEndSint'],
         columns=[('Produto', 0, 20, 'right', 'CODIGO_PRODUTO', None), ('Descrição', 22, 98, 'left', 'DESCRICAO_PRODUTO', None),
                  ('Cx', 122, 18, 'right', 'CAIXAS', COUNT), ('Pçs', 140, 18, 'right', 'QUANTIDADE', COUNT),
                  ('Kg', 158, 25, 'right', 'PESO', WEIGHT), ('Média', 185, 18.2, 'right', 'MEDIA', AVG2)],
         groups=sintetico_groups, summary=sintetico_summary),
    dict(name='ppR_CamaraEnderecoAnalitico', suffix='Analitico', paper='Carta',
         titulo='Estoque Físico por Câmara e Endereço (Analítico)',
         numbered=['ppLabel512', 'ppLabel514', 'ppLabel519', 'ppLabel498', 'ppLabel502', 'ppLabel477',
                   'ppSystemVariable35', 'ppLabel531', 'ppLabelEmbalagemEndereco'],
         columns=[('Endereço', 0, 56, 'left', 'DESCRICAO_ENDERECO', None, ONCE_PER_PRODUCT),
                  ('Pallet', 58, 20, 'left', 'DESCRICAO_PALLET', None, ONCE_PER_PRODUCT),
                  ('Data Produção', 80, 24, 'left', 'DATA_PRODUCAO', DATE), ('Data Validade', 106, 24, 'left', 'DATA_VALIDADE', DATE),
                  ('Etiqueta', 132, 26, 'right', 'NUMERO_CAIXA', None), ('Pçs', 160, 16, 'right', 'QUANTIDADE', COUNT),
                  ('Peso', 178, 25.2, 'right', 'PESO', WEIGHT)],
         groups=analitico_groups, summary=analitico_summary),
]



# The workbook of a report (src/report/layouts/planilha.tsv): per layout the
# columns of its sheet, one per field a printed row shows, titled as the
# report prints the field (a group header's field by the caption before it),
# with the spreadsheet format of the layout's display format. The label
# sheet of the analytic type lists, after its row's key columns, the
# columns of the layout "*".
SHEET_FORMATS = {COUNT: '#,##0', WEIGHT: '#,##0.000', AVG2: '#,##0.00', AVG1: '#,##0.0', DATE: 'data', None: 'texto'}
SHEET_LABEL_COLUMNS = [('-', 'NUMERO_CAIXA', 'Etiqueta', 'texto', '-'), ('-', 'DATA_PRODUCAO', 'Produção', 'data', '-'),
                       ('-', 'PESO', 'Peso', SHEET_FORMATS[WEIGHT], 'soma'), ('-', 'CAMARA', 'Câmara', 'texto', '-'),
                       ('-', 'ENDERECO', 'Endereço', 'texto', '-')]


def item_attrs(item):
    return dict(re.findall(r'(\w+)="([^"]*)"', item))


def group_sheet_columns(items):
    """(component, field, title, format, total) of the fields a group header
    prints: each titled by the caption before it, a second field under the
    same caption as "Descrição" of it."""
    out, caption, used = [], None, 0
    for item in items:
        a = item_attrs(item)
        if item.startswith('<label'):
            caption, used = a['text'].rstrip(':'), 0
        elif item.startswith(('<dbText', '<dbMemo')):
            title = caption if used == 0 else 'Descrição ' + caption
            fmt = 'data' if a.get('format') == DATE else 'texto'
            out.append((a['name'], a['field'], title, fmt, '-'))
            used += 1
    return out


def product_row_sheet(L):
    cols = product_row_columns(L, L['width'])
    out = []
    for g in L['groups'](cols):
        out += group_sheet_columns(g.get('header', []))
    out += [(L.get('code_name', 'ppDBCodigoProduto'), 'CODIGO_PRODUTO', 'Produto', 'texto', '-'),
            (L.get('desc_name', 'ppDBDescricaoProduto'), 'DESCRICAO_PRODUTO', 'Descrição', 'texto', '-')]
    # A key of no width is a date printed with its time.
    for j, k in enumerate(L.get('keys', [])):
        out.append(('ppDBChave%d' % j, k[1], k[0], 'texto' if k[2] else 'datahora', '-'))
    for i, (b, _) in enumerate(cols['blocks']):
        title, fields = block_fields(L, b)
        for j, (cap, f) in enumerate(zip(['Cx', L.get('piece_caption', 'Pçs'), 'Kg'], fields)):
            out.append(('ppDBBloco%dCol%d' % (i, j), f, '%s %s' % (title, cap), SHEET_FORMATS[WEIGHT if j == 2 else COUNT], 'soma'))
    out.append(('ppDBMedia', 'MEDIA', 'Média', SHEET_FORMATS[L.get('avg', AVG2)], '-'))
    return out


def product_lot_sheet(L):
    out = group_sheet_columns(L.get('group_extra', []))
    out += [('ppDBGrupoCodigo', 'CODIGO_PRODUTO', 'Produto', 'texto', '-'),
            ('ppDBGrupoDescricao', 'DESCRICAO_PRODUTO', 'Descrição', 'texto', '-')]
    for c in L['columns']:
        out.append((c[2], c[5], c[1], SHEET_FORMATS[c[7]], 'soma' if c[5] in ('CAIXAS', 'PESO') else '-'))
    return out


def camara_endereco_sheet(L):
    cols = L['columns']
    out = []
    for g in L['groups'](L, cols):
        out += group_sheet_columns(g.get('header', []))
    s = L['suffix']
    for i, c in enumerate(cols):
        total = 'soma' if c[4] in ('CAIXAS', 'QUANTIDADE', 'PESO') else '-'
        out.append(('ppDB%s%d' % (s, i), c[4], c[0], SHEET_FORMATS[c[5]], total))
    return out


def sheet_tsv():
    lines = ['# Generated by tools/gerar_layouts.py: edit the script, not this file.',
             '# The workbook columns of each layout, in order: the component that prints',
             '# the field (a column whose component the header handler hides is left',
             '# out), the field, the title, the format ("texto", "data", "datahora" or a',
             '# number format) and "soma" for a column the closing row totals.',
             '# layout\tcomponente\tcampo\ttitulo\tformato\ttotal']
    for L in LAYOUTS:
        lines += ['\t'.join((L['name'],) + c) for c in product_row_sheet(L)]
    for L in PRODUCT_LOT:
        lines += ['\t'.join((L['name'],) + c) for c in product_lot_sheet(L)]
    for L in CAMARA_ENDERECO:
        lines += ['\t'.join((L['name'],) + c) for c in camara_endereco_sheet(L)]
    lines += ['\t'.join(('*',) + c) for c in SHEET_LABEL_COLUMNS]
    return '\n'.join(lines) + '\n'

if __name__ == '__main__':
    if sys.argv[1:] == ['--check']:
        stale = []
        n = generate(lambda name, xml: check_file(name, xml, stale))
        for path in stale:
            print('%s differs from what tools/gerar_layouts.py writes' % path)
        print('checked %d layouts: %d differ' % (n, len(stale)))
        sys.exit(1 if stale else 0)
    os.makedirs(OUT, exist_ok=True)
    print('wrote %d layouts to %s' % (generate(write_file), os.path.normpath(OUT)))
