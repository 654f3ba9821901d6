#pragma once
// The labels in stock that a summary report lists, told from the label
// table with plain SQLite: the filters a case sets and the WHERE clause
// they make.

#include <QDate>
#include <QString>
#include <QStringList>

#include "hostdb/clock.h"
#include "reportmodule.h"

namespace reporttest {

enum TipoProduto : int { Tendal = 1, Desossa = 2, Miudos = 4, SubProduto = 8, Todos = 15 };

// A company or chamber code of the case: "*" stands for the one holding
// most labels in stock.
inline const QString busiest = QStringLiteral("*");

struct Filters {
    QString empresa = QStringLiteral("0");
    QString camara = QStringLiteral("0");
    int diasIni = 0;
    int diasFim = 9999;
    int tipos = Todos;
};

inline const char* const stockFrom =
    " FROM \"ZEMRA_PCP.LOTE_ENTRADA\" L"
    " JOIN \"ZEMRA_VEN.PRODUTO\" P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    " JOIN \"ZEMRA_MAT.ALMOXARIFADO\" A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO"
    " LEFT JOIN \"ZEMRA_MAT.CAMARA\" C ON C.ID_CAMARA = L.ID_CAMARA";

// The separation-lot summary lists a label once per separation lot, plan
// item and destination its automatic production reaches.
inline const char* const separationLotJoins =
    " JOIN \"ZEMRA_PCP.PRODUCAO_AUTOMATICA\" PA ON PA.ID_LOTE_ENTRADA = L.ID"
    " JOIN \"ZEMRA_PCP.PRE_ETIQUETA\" T ON T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA"
    "   AND T.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    " JOIN \"ZEMRA_PCP.LOTE_SEPARACAO\" S ON S.ID_LOTE_SEPARACAO = T.ID_LOTE_SEPARACAO"
    " JOIN \"ZEMRA_PCP.ITEM_TABELA_PCP\" IT ON IT.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP"
    " JOIN \"ZEMRA_VEN.ORDEM_VENDA\" OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA"
    " JOIN \"ZEMRA_PEC.DESTINO_ABATE\" D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE";

// The labels in stock that pass the filters, as a WHERE clause over L, P, A, C.
inline QString stockWhere(const Filters& f)
{
    const qint64 hoje = static_cast<qint64>(hostdb::dayNumber(reporttest::serverNow.date()));
    QStringList categorias;
    const char* codes[] = {"'CCO'", "'CSO'", "'MIU'", "'SUB'"};
    for (int i = 0; i < 4; ++i)
        if (f.tipos & (1 << i))
            categorias << QLatin1String(codes[i]);
    QString where = QStringLiteral(" WHERE L.TIPO = 'E' AND L.CANCELADO = 0 AND L.EXPEDIDO = 0"
                                   " AND P.TIPO_CLASSIFICACAO IN (%1)"
                                   " AND %2 - CAST(L.DATA_PRODUCAO AS INTEGER) BETWEEN %3 AND %4")
                        .arg(categorias.join(u','))
                        .arg(hoje)
                        .arg(f.diasIni)
                        .arg(f.diasFim);
    if (f.empresa != QLatin1String("0"))
        where += QStringLiteral(" AND A.CODIGO_EMPRESA = ") + f.empresa;
    if (f.camara == QLatin1String("-1"))
        where += QStringLiteral(" AND L.ID_CAMARA IS NULL");
    else if (f.camara != QLatin1String("0"))
        where += QStringLiteral(" AND C.CODIGO_CAMARA = ") + f.camara;
    return where;
}

// Keeps the labels every break lists alike: boxes ('E') of a known line and
// warehouse; records of other kinds and orphans are dropped.
inline void keepListedBoxes(ReportModule& m)
{
    m.exec(QStringLiteral(
        "DELETE FROM \"ZEMRA_PCP.LOTE_ENTRADA\" WHERE TIPO <> 'E'"
        " OR CODIGO_ALMOXARIFADO NOT IN (SELECT CODIGO_ALMOXARIFADO FROM \"ZEMRA_MAT.ALMOXARIFADO\")"
        " OR SEQUENCIAL_PRODUTO NOT IN (SELECT P.SEQUENCIAL_PRODUTO FROM \"ZEMRA_VEN.PRODUTO\" P"
        " JOIN \"ZEMRA_VEN.LINHA\" LI ON LI.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA)"));
}

} // namespace reporttest
