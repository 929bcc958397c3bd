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

// The station's statements and rows that the data module prepares once (TDM1::Comando) and a test station
// prepares on its own connection.
enum class TComando {
  Caixa,                          // the till row (:codcaixa)
  Funcionario,                    // the logged user by key (:codfuncionario), never the password
  Emitente,                       // the shop, with its city and its pharmacy flag
  Cores,                          // the screen colours (configuracaocorcaixa)
  ConfiguracaoNFCe,               // the NFC-e settings row
  VerificaVendaAberta,            // a sale and its NFC-e's status (:codvenda)
  AtualizaClienteObservacaoVenda, // the customer's code and name added to the sale's notes (:codvenda)
  SaldoDisponivelCliente,         // a customer's credit left and open (:codcliente)
  AtualizaTrocoVenda,             // the sale's change from its live payment lines (:CODVENDA)
  PromoRecibo,                    // the active receipt promotion
  PromoValorVenda,                // the sale's total (:codvenda)
  PromoQtdProdutos,               // the sale's quantity of the promotion's products (:codvenda, :codpromocao)
  AplicaPromoCupomVenda,          // the promotion's coupons stored on the sale
  AbrirGaveta,                    // whether a payment of the sale opens the drawer (:codvenda)
  MovimentoEmail,                 // a shift with its operator's name and till number (:codmovimento)
  ListaCaixa,                     // the tills with a series
  MesaImportada,                  // the table order a sale came from (:codvenda)
  VerificaCliente,                // a customer's row, opened on 0 to take a new one (:codcliente)
  LocalizaCodigoBarraConsulta,    // the code look-up's product by a bar code (:codigobarra)
  LocalizaCodigoConsulta,         // the code look-up's product by its code (:codproduto)
  ValidaSenhaCliente,             // whether a customer's sales on credit ask a password, and it (:codcliente)
  ListaPlanoConta,                // the chart of accounts (codplanoconta, descicao)
  AlertaAliquotaInvalida,         // the CFOP code of every tax rate that sells under CFOP 5403
  AlertaNaoConfiguradoST,         // the same for CFOP 5405
  // The sale screen's datasets and the statements the sale routines run.
  Venda,                    // the sale on screen (:codvenda)
  ItensVenda,               // its items as the screen lists them (:codvenda, :autoatendimento)
  LocalizaProduto,          // the search edit's look-up list (:quatrocasas, :p1 ...)
  ListaProduto,             // every product with its bar codes, held for the item entry
  ListaProduto1,            // the product search window's list (:codigobarra, :descricao ...)
  VerificaQuantidadeMaxima, // a product's maximum quantity (:codproduto)
  ProdutosReceita,          // a composed product's components (:Codproduto)
  AtualizaPrecoProduto,     // update of a product's price (:preco, :codproduto)
  CancelaProdutoVenda,      // an item's cancellation mark (:motivo, :sequencia)
};
// How many there are (CancelaProdutoVenda is the last).
inline constexpr int QtdComandos = int(TComando::CancelaProdutoVenda) + 1;

// Sets q up as that statement: its text, options and parameter types, the data module's.
void Prepara(bv::db::Query& q, TComando Comando);

// The sale screen's datasets as the station holds them, by name (bv::pdv::IEstacao::TelaVenda).
struct TTelaVenda {
  bv::db::Query& Venda;
  bv::db::Query& ItensVenda;
  bv::db::Query& Funcionario; // the logged user, never its password
  bv::db::Query& LocalizaProduto;
  bv::db::Query& ListaProduto;
  bv::db::Query& ListaProduto1;
  bv::db::Query& VerificaQuantidadeMaxima;
  bv::db::Query& ProdutosReceita;
  bv::db::Query& AtualizaPrecoProduto;
  bv::db::Query& CancelaProdutoVenda;
  bv::db::Query& VerificaVendaAberta;
};

} // namespace bv::dm1sql
