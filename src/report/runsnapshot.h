#pragma once
// One report run's frozen copy of the filter panel: the filters the
// datasets bind, the header texts the band handlers print and the value
// lists, read once by the window after its validations and corrections and
// handed to the run (reportrun.h), which fills in the run state. Nothing
// after that point reads a widget, so the run, its datasets and its
// handlers can be driven without a window.

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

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
    QString sif;              // cabecalhoSIF: written by the run
    QString especieMovimento; // cabecalhoEspecieMovimento: written by the run
    QString mixProduto;       // cabecalhoMixProduto: edtMixProduto " - " txtMixProduto; empty without a mix
    QString dataBase;         // edtDataBase
    QString periodo;          // DT_Inicial " a " DT_Final
    QString embalagem;        // DT_EmbalagemInicio " a " DT_EmbalagemFim
    QString empresa;          // "( " edt_empresa " )" " - " Label4: the chamber-and-address layouts' company
    QString endereco;         // the address filter: Edt_Endereco " - " Lbl_Endereco, or the street,
                              // column, level and flat typed while their panel is shown

    bool operator==(const Cabecalho&) const = default;
};

// A value list as the window read it from its memo.
struct ListaValores {
    bool informada = false;        // some line of the memo is not blank
    QStringList linhas;            // the lines that hold a value, as typed
    std::vector<QVariant> valores; // their values, one per line

    bool operator==(const ListaValores&) const = default;
};

struct RunSnapshot {
    datasets::FilterState filtros;
    Cabecalho cabecalho;
    bool graficoIdade = false; // chkGraficoIdade: the stock-age chart follows the summary
    ListaValores lotes;    // memoLoteAbate: value list 1
    ListaValores sif;      // MemoSIF: value list 2
    ListaValores especies; // edtEspecieMovimento: value list 3

    bool operator==(const RunSnapshot&) const = default;
};

} // namespace report
