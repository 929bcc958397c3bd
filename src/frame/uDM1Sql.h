#pragma once
// Statements of the main data module that rules classes also run on a station's own connection: one text
// for both.
namespace bv::dm1sql {

// The till's sales of a series and period (:codmodeloserie, :codcaixa, :d1, :d2), with their NFC-e (or SAT)
// state and the contingency sale that replaced one.
extern const char* const ListaVendas;
// The items of a sale (:codvenda).
extern const char* const ListaVendasProdutos;
// The live payment lines of a sale (:CODVENDA).
extern const char* const ListaVendasPagamentos;
// The NFC-e settings row.
extern const char* const ConfiguracaoNFCe;

} // namespace bv::dm1sql
