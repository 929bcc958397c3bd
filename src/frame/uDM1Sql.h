#pragma once
// Statements of the main data module that rules classes also run on a station's own connection: one text
// for both.
namespace bv::db {
class Query;
} // namespace bv::db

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

// The sale screen's datasets and the statements the sale routines run, as the main data module holds them
// (TabVenda, QListaProdutoVenda ...); a station that keeps its own sets them up with PreparaTelaVenda.
struct TTelaVenda {
  bv::db::Query& Venda;                    // the sale on screen (:codvenda)
  bv::db::Query& ItensVenda;               // its items as the screen lists them (:codvenda, :autoatendimento)
  bv::db::Query& Funcionario;              // the logged user (:usuario, :senha), never its password
  bv::db::Query& LocalizaProduto;          // the search edit's look-up list (:quatrocasas, :p1 ...)
  bv::db::Query& ListaProduto;             // every product with its bar codes, held for the item entry
  bv::db::Query& ListaProduto1;            // the product search window's list (:codigobarra, :descricao ...)
  bv::db::Query& VerificaQuantidadeMaxima; // a product's maximum quantity (:codproduto)
  bv::db::Query& ProdutosReceita;          // a composed product's components (:Codproduto)
  bv::db::Query& AtualizaPrecoProduto;     // update of a product's price (:preco, :codproduto)
  bv::db::Query& CancelaProdutoVenda;      // an item's cancellation mark (:motivo, :sequencia)
  bv::db::Query& VerificaVendaAberta;      // a sale and its NFC-e state (:codvenda)
};
// Each one's statement, cached updates, parameter types and order, as the main data module sets them up.
void PreparaTelaVenda(const TTelaVenda& Tela);

} // namespace bv::dm1sql
