#pragma once
// The filters of one report run, frozen when the run starts: the filter
// panel's fields as the user left them (texts are converted when bound, so
// that a field that is not a number fails the open with the conversion
// error) and the run state the run computed. The shared bindings and every
// dataset's before-open pass read this value, never a widget.

#include <QDate>
#include <QString>

#include "datasets/quebra.h"

namespace datasets {

struct FilterState {
    QString empresa = QStringLiteral("0");       // edt_empresa
    QString produto = QStringLiteral("0");       // EdtProduto
    QString linha = QStringLiteral("0");         // edLinha
    QString contrato = QStringLiteral("0");      // edContrato
    QString camara = QStringLiteral("0");        // edCamara
    QString almoxarifado = QStringLiteral("0");  // Edt_Almoxarifado
    QString conservacao = QStringLiteral("0");   // edtConservacao
    QString endereco = QStringLiteral("0");      // Edt_Endereco: the storage address's search code
    QString idEnderecoAlmoxarifado = QStringLiteral("0"); // V_Id_EnderecoAlmoxarifado: the address accepted there
    bool estruturaEndereco = false;              // Pnl_EstruturaEndereco shown: street, column, level, flat apply
    QString rua, coluna, nivel, apto;            // Edt_CamaraRua, Edt_CamaraColuna, Edt_CamaraNivel, Edt_CamaraApto
    bool periodo = false;                        // Chk_Periodo
    QDate dataInicial;                           // DT_Inicial
    QDate dataFinal;                             // DT_Final
    QString diasEstoqueIni = QStringLiteral("0");    // EdtDiasEstoqueIni
    QString diasEstoqueFim = QStringLiteral("9999"); // EdtDiasEstoqueFim
    bool tendal = true;                          // chkTendal
    bool desossa = true;                         // chkDesossa
    bool miudos = true;                          // chkMiudos
    bool subProduto = true;                      // chkSubProduto
    bool dataEmbalagem = false;                  // chk_dataEmbalagem
    QDate embalagemInicio;                       // DT_EmbalagemInicio
    QDate embalagemFim;                          // DT_EmbalagemFim
    bool somenteDisponivelVenda = false;         // chkListarSomenteCaixasDisponivel
    bool dataBase = false;                       // ckbDataBase
    QDate dataBaseValor;                         // edtDataBase; null when blank
    bool mixProduto = false;                     // ckbMixProduto
    QString codigoMixProduto = QStringLiteral("0"); // edtMixProduto
    bool agruparEnderecadas = false;             // chkAgruparEnderecadas
    int ordenacao = 0;                           // rgOrdenacao: 0 code, 1 alphabetical
    int producaoBloqueada = 0;                   // grpbxProducaoBloqueada: 0 all, 1 unblocked, 2 blocked
    Quebra quebra = Quebra::LinhaDeProduto;      // cmbQuebra: the break being printed
    bool analitico = false;                      // rgTipoRelatorio on item 0 "Analítico"

    // Run state: the line's key and 0/1 flags, tested with "greater than 0".
    double v_sequencialLinha = 0;
    double vUtilizaFiltroLote = 0;
    double vUtilizaFiltroSIF = 0;
    double vUtilizaFiltroEspecieMovimento = 0;
    double vUtilizaFiltroMixProduto = 0;
    double vUtilizaFiltroDataBase = 0;

    bool operator==(const FilterState&) const = default;
};

} // namespace datasets
