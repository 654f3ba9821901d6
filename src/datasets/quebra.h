#pragma once
// The breaks of the stock report, in the order of the break list's items
// ("por Linha de Produto", ..., "por Data de Produção e Fornecedor"): the
// one type the window, the catalogue, the datasets and the band handlers
// speak of a break in.

#include <optional>

namespace datasets {

enum class Quebra {
    LinhaDeProduto,
    Contrato,
    DataDeProducao,
    DataDeEmbalagemEDataDeProducao,
    ProdutoEDataDeProducao,
    Camara,
    CodigoDeRastreabilidade,
    ProdutoDataDeProducaoEValidade,
    ProdutoDataDeProducaoESif,
    FamiliaEGrupo,
    TipoConversao,
    ClassificacaoAbate,
    NomenclaturaELinhaDeProduto,
    LoteSeparacao,
    CamaraEEndereco,
    Almoxarifado,
    DataDeProducaoEFornecedor,
};

// How many items the break list has.
inline constexpr int itensDeQuebra = static_cast<int>(Quebra::DataDeProducaoEFornecedor) + 1;

// The break of an item of the break list; none for an index outside the list.
inline std::optional<Quebra> quebraDoItem(int item)
{
    if (item < 0 || item >= itensDeQuebra)
        return std::nullopt;
    return static_cast<Quebra>(item);
}

// The item of the break list that shows the break.
inline int itemDaQuebra(Quebra quebra) { return static_cast<int>(quebra); }

} // namespace datasets
