#pragma once
// What a dataset's before-open pass reads of the report window: the filter
// panel's fields as the user left them (texts are converted when read, so
// that a field that is not a number fails the open with the conversion
// error) and the run state written by the report run.

#include <QDate>
#include <QString>

namespace datasets {

struct FilterState {
    QString empresa = QStringLiteral("0");       // edt_empresa
    QString linha = QStringLiteral("0");         // edLinha
    QString contrato = QStringLiteral("0");      // edContrato
    QString camara = QStringLiteral("0");        // edCamara
    QString almoxarifado = QStringLiteral("0");  // Edt_Almoxarifado
    QString conservacao = QStringLiteral("0");   // edtConservacao
    bool periodo = false;                        // Chk_Periodo
    bool dataEmbalagem = false;                  // chk_dataEmbalagem
    QDate embalagemInicio;                       // DT_EmbalagemInicio
    QDate embalagemFim;                          // DT_EmbalagemFim
    bool somenteDisponivelVenda = false;         // chkListarSomenteCaixasDisponivel
    bool dataBase = false;                       // ckbDataBase
    QDate dataBaseValor;                         // edtDataBase
    bool agruparEnderecadas = false;             // chkAgruparEnderecadas
    int ordenacao = 0;                           // rgOrdenacao: 0 code, 1 alphabetical
    int producaoBloqueada = 0;                   // grpbxProducaoBloqueada: 0 all, 1 unblocked, 2 blocked
    int quebra = 0;                              // cmbQuebra: the break being printed

    // Run state: 0/1 flags, tested with "greater than 0".
    double vUtilizaFiltroLote = 0;
    double vUtilizaFiltroEspecieMovimento = 0;
    double vUtilizaFiltroMixProduto = 0;
    double vUtilizaFiltroDataBase = 0;
};

} // namespace datasets
