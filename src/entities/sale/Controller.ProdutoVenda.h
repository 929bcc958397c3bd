#pragma once
// The operations on sale items: loading, storing, the till's small item writes, the item check, the
// numbering for the fiscal document, cancellation with add-ons, the apportionment of the sale-level
// amounts, and the ICMS, PIS, COFINS, IBS and CBS of a sale's active items. Every operation that writes
// several rows runs in one transaction (or in the caller's).
#include "entities/production/DTO.OperacaoSaida.h"
#include "entities/sale/DTO.ProdutoVenda.h"
#include "persistence/bvDAO.h"
#include "platform/rtl/DateTime.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TVenda;
struct TCClassTribProduto;
namespace motorfiscal {
class TMotorFiscal;
class IProvedorRegrasRT;
class TResultadoFiscal;
} // namespace motorfiscal

// The item column a sale-level amount is spread into.
enum class TColunaRateio { Desconto, Acrescimo, Valorfrete, Valorseguro };

using TListaProdutoVenda = bv::TObjectList<TProdutoVenda>;

class TController_ProdutoVenda {
public:
  TController_ProdutoVenda() = delete;

  static bv::ibvDAO<TProdutoVenda> GetDao(bv::db::Connection* conn = nullptr);
  // By key; a new item with Sequencia 0 when none matches.
  static std::unique_ptr<TProdutoVenda> Get(int32_t sequencia, bv::db::Connection* conn = nullptr);
  // By the item number the operator sees; cancelled items are found too.
  static std::unique_ptr<TProdutoVenda> GetItem(int32_t codvenda, int32_t codprodutovenda,
                                                bv::db::Connection* conn = nullptr);
  // The sale's items in sequencia order: the active ones, or all with `todos`.
  // The find of GetProdutos, not run yet (for a TFindJunto).
  static bv::ibvDAO<TProdutoVenda> DaoProdutos(int32_t codvenda, bool todos, bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TListaProdutoVenda> GetProdutos(int32_t codvenda, bool todos,
                                                         bv::db::Connection* conn = nullptr);
  // The active items whose stock was not taken out yet.
  static std::unique_ptr<TListaProdutoVenda> GetProdutosSemBaixa(int32_t codvenda,
                                                                 bv::db::Connection* conn = nullptr);
  // The first item of the list with that document item number; the list keeps it. nullptr when none.
  // An item's total as the sale charges it: the quantity times the unit price, rounded to the cent by the
  // ABNT rule. The price check shows the same figure.
  static double TotalItem(double quantidade, double valorunitario);
  static TProdutoVenda* GetPorNItem(const TListaProdutoVenda& lista, int32_t nItem);
  // Stamps an empty VersaoApp and stores the item (inserted when Sequencia is 0; read back).
  static void Salvar(TProdutoVenda& item, bv::db::Connection* conn = nullptr);
  // A new item (Sequencia 0) inserted in one statement, the Sequencia the database drew written back;
  // nothing else is read back. Any other item, or a MySQL connection: Salvar.
  static void Insere(TProdutoVenda& item, bv::db::Connection* conn = nullptr);
  // The properties stored after an IBS/CBS recomputation: every Ibscbs_ one, then VersaoApp.
  static const QStringList& CamposIBSCBS();

  // Each raises "Item %d não encontrado" for a key without a row, and writes nothing then.
  static void AtualizaDescontoAcrescimoItem(int32_t sequencia, double descontoitem, double acrescimoitem,
                                            double valorunitario, double valortotal,
                                            bv::db::Connection* conn = nullptr);
  // New unit price: item discount and surcharge cleared, total = price x quantity (ABNT, 2 decimals).
  static void AlteraPreco(int32_t sequencia, double preco, bv::db::Connection* conn = nullptr);
  static void SetStatusVisor(int32_t sequencia, const QString& status, bv::db::Connection* conn = nullptr);
  // Cancels the item and its add-ons and gives the add-ons' stock back; an add-on alone is refused.
  static void CancelaItem(int32_t sequencia, bv::db::Connection* conn = nullptr);

  // Credits a product read in the item check to one of its active items; the item's sequencia, or 0
  // when the product is not among them.
  static int32_t ConfereItem(int32_t codvenda, int32_t codproduto, double quantidade,
                             bv::db::Connection* conn = nullptr);
  static void ZeraConferencia(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void AjustaNItem(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Whether the sale holds an item imported from a comanda (cancelled ones count).
  static bool PossuiItemComanda(int32_t codvenda, bv::db::Connection* conn = nullptr);

  // Spreads the sale's signed adjustment, freight and insurance over the listed items (the sale's active
  // items) in proportion to their totals, and stores each item's four shares. With `comAProxima`, a sale
  // with nothing to share only gets the statement that sets them to 0 there (for the sale code's parameter
  // :codvenda), for the caller to send with its next ones.
  static void RatearValores(TListaProdutoVenda& lista, const TVenda& venda,
                            bv::db::Connection* conn = nullptr, QStringList* comAProxima = nullptr);
  static void RateiaValor(TListaProdutoVenda& lista, double total, double valor, TColunaRateio coluna,
                          bv::db::Connection* conn = nullptr);
  static void ZeraColunaRateio(int32_t codvenda, TColunaRateio coluna, bv::db::Connection* conn = nullptr);
  static void GravaValoresRateio(const TProdutoVenda& item, bv::db::Connection* conn = nullptr);
  // The four shares of every listed item, in one statement.
  static void GravaValoresRateio(const TListaProdutoVenda& itens, bv::db::Connection* conn = nullptr);

  // Recomputes the ICMS (by the emitter's regime code crt, when asked), PIS and COFINS of the active items.
  static void AtualizaTributacao(int32_t crt, int32_t codvenda, bool AtualizaICMS,
                                 bv::db::Connection* conn = nullptr);
  // Its statements, in their order, for the sale code's parameter :codvenda (venda::ExecutaComVenda).
  static QStringList PassosTributacao(int32_t crt, bool AtualizaICMS);
  // Stores the item's IBS/CBS columns and VersaoApp.
  static void GravaDadosRT(TProdutoVenda& item, bv::db::Connection* conn = nullptr);
  // The same for every listed item, in one statement; the items then hold those columns as stored. `junto`
  // queues the caller's statements after it, in its round trip.
  static void GravaDadosRT(TListaProdutoVenda& itens, bv::db::Connection* conn = nullptr,
                           const std::function<void(bv::db::Pipeline&)>& junto = {});

  // Recomputes and stores the IBS and CBS of the sale's active items with the tax engine, priced at the
  // sale's emission date, for its document model (65 NFC-e, else NF-e) and the emitter's regime code;
  // `reset` first takes the items' codes from their products' NFC-e rules. Writes one performance line.
  // `antes`: statements for the sale (as PassosTributacao gives them) run first, in the round trip of the
  // reset when there is one, and the items are read in that trip too. `Itens`, when given, receives the
  // sale's active items as stored afterwards; `junto` queues the caller's statements after the items'
  // IBS/CBS, in their round trip (not called for a sale without active items). `aposAntes` runs once the
  // statements of `antes` have been run (and the reset with them), before the items are worked out.
  static void AtualizaTributacaoRT(int32_t codvenda, bool reset, int32_t modelo, TDateTime dataEmissao,
                                   int32_t crt, bv::db::Connection* conn = nullptr,
                                   const QStringList& antes = {},
                                   std::unique_ptr<TListaProdutoVenda>* Itens = nullptr,
                                   const std::function<void(bv::db::Pipeline&)>& junto = {},
                                   const std::function<void()>& aposAntes = {});
  // The same, with the date and the regime code read from the sale and the emitter.
  static void AtualizaTributacaoRT(int32_t codvenda, bool reset, int32_t modelo,
                                   bv::db::Connection* conn = nullptr);
  static void AjustaCClassTribNFCe(TProdutoVenda& item, const QHash<int32_t, TCClassTribProduto>* dicionario);
  static void CalculaTributacaoRTItem(TProdutoVenda& item, const motorfiscal::TMotorFiscal& motor,
                                      motorfiscal::IProvedorRegrasRT& provedor, TDateTime dataEmissao,
                                      int32_t crt);
  // The item's IBS/CBS values from the engine's result: each in its own column, the devolution and
  // government-purchase values 0, the regular taxation's only where it applies (else 0 and an empty code).
  static void PreencheTributacaoRTItem(TProdutoVenda& item, const motorfiscal::TResultadoFiscal& r);

  // The item as a stock-out operation, or every item of the sale (cancelled ones too), and an operation's
  // outcome written back into the eight stock columns of its item.
  static TOperacaoSaida GetOperacaoSaida(int32_t sequencia, bv::db::Connection* conn = nullptr);
  static TOperacoesSaida GetOperacoesSaida(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void AtualizaDadosEstoque(const TOperacaoSaida& Operacao, bv::db::Connection* conn = nullptr);
  // An item in memory as its stock-out operation: the sale is the operation, the two linked quantities
  // cross over as they do between operation and columns.
  static TOperacaoSaida ToOperacaoSaida(const TProdutoVenda& Item);

  // The active items of the sale for the product, in sequencia order, with the same columns as below.
  static std::unique_ptr<TListaProdutoVenda> GetPorProduto(int32_t codvenda, int32_t codproduto,
                                                           bv::db::Connection* conn = nullptr);
  // The active items of the sale for any of the products, in sequencia order; only the columns a promotion
  // reads and writes are loaded.
  static std::unique_ptr<TListaProdutoVenda> GetPorProdutos(int32_t codvenda, const QList<int32_t>& codprodutos,
                                                            bv::db::Connection* conn = nullptr);
  // The same columns of the given items of the sale, in the order of the list.
  static std::unique_ptr<TListaProdutoVenda> GetPorSequencias(int32_t codvenda, const QList<int32_t>& sequencias,
                                                              bv::db::Connection* conn = nullptr);
  static double SomaValorTotal(const std::vector<TProdutoVenda*>& itens);
  // Spreads a promotion discount over the items by their totals (shares to the cent, the rounding rest on
  // the item of the largest discounted total), keeping each item's values from before, and stores them,
  // in one transaction. Items whose totals sum to zero are refused before anything is written.
  static void RateiaDescontoPromocao(const std::vector<TProdutoVenda*>& itens, double desconto,
                                     int32_t codpromocao, bv::db::Connection* conn = nullptr);
  // The same spread on the items in memory only, and the promotion columns of items written in one
  // statement.
  static void DescontaPromocao(const std::vector<TProdutoVenda*>& itens, double desconto, int32_t codpromocao);
  static void GravaPromocao(const std::vector<const TProdutoVenda*>& itens, bv::db::Connection* conn = nullptr);
  // Runs fn with every GravaPromocao of this thread held back and written in one statement at its end (also
  // when fn fails, what it stored before its failure); inside another such run, fn simply runs. The caller
  // re-totals the sale after it.
  static void GravaPromocaoAoFim(const std::function<void()>& fn, bv::db::Connection* conn = nullptr);

  // The sale's items of the promotion that it discounted over an earlier promotion give back only its
  // share: they keep the earlier discount and the values saved before it, and no longer name the promotion.
  static void DevolvePromocaoSobreposta(int32_t codvenda, int32_t codpromocao, bv::db::Connection* conn = nullptr);

  // The error of a key without a row: "Item %d não encontrado".
  [[noreturn]] static void ItemNaoEncontrado(int32_t sequencia);
};
