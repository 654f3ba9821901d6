#pragma once
// One report run's frozen copy of the filter panel: the filters the
// datasets bind and the header texts the band handlers print, read once by
// the run after its validations and value lists. Nothing after that point
// of the run reads a widget, so the handlers and datasets can be driven
// without a window.

#include <QString>

#include "datasets/filterstate.h"

namespace report {

// The header's value texts, as the user sees them in the filter panel.
struct Cabecalho {
    QString camara;           // edCamara " - " lblCamara
    QString contrato;         // edContrato " - " lblContrato
    QString conservacao;      // edtConservacao " - " txtConservacao
    QString produto;          // EdtProduto " - " Label8
    QString linha;            // edLinha " - " lblLinha
    QString almoxarifado;     // Edt_Almoxarifado " - " lbl_AlmoxarifadoDescricao
    QString diasEstoque;      // EdtDiasEstoqueIni " à " EdtDiasEstoqueFim
    QString sif;              // cabecalhoSIF
    QString especieMovimento; // cabecalhoEspecieMovimento
    QString mixProduto;       // cabecalhoMixProduto
    QString dataBase;         // edtDataBase
    QString periodo;          // DT_Inicial " a " DT_Final
    QString embalagem;        // DT_EmbalagemInicio " a " DT_EmbalagemFim
    QString empresa;          // "( " edt_empresa " )" " - " Label4: the chamber-and-address layouts' company
    QString endereco;         // the address filter: Edt_Endereco " - " Lbl_Endereco, or the street,
                              // column, level and flat typed while their panel is shown
};

struct RunSnapshot {
    datasets::FilterState filtros;
    Cabecalho cabecalho;
    bool graficoIdade = false; // chkGraficoIdade: the stock-age chart follows the summary
};

} // namespace report
