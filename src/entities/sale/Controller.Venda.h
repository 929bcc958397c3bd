#pragma once
// The sale controller: loading and storing a sale, its totals from its items, the pipeline that settles a
// finished sale for its fiscal document, and the readers and writers of single columns.
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/DTO.Venda.h"
#include "persistence/bvDAO.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TEntrega;
class TPedido;
class TPedidoVenda;
class TPgtoVenda;
class TProdutoVenda;
class TVTribProdutoPdv;
struct TFiscalProdutoPdv;

using TListaVenda = bv::TObjectList<TVenda>;

class TController_Venda {
public:
  TController_Venda() = delete;

  static bv::ibvDAO<TVenda> GetDao(bv::db::Connection* conn = nullptr);
  // The sale with its joins; a new sale with Codvenda 0 when none matches.
  static std::unique_ptr<TVenda> GetVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // Recomputes Valortotalnf, gives a dashboard identifier and the program version when missing, and
  // stores the whole sale (inserted when Codvenda is 0), reading it back.
  static void SalvaVenda(TVenda& Venda, bv::db::Connection* conn = nullptr);

  // Writes the 39 totals of the sale from its active items, in the database.
  static void RecalculaTotais(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // Runs fn with RecalculaTotais of this sale held back on this thread, then re-totals it once; also when
  // fn raises (what fn stored stays), except on a lost link, and the error goes on.
  static void TotalizaAoFim(int32_t CodVenda, const std::function<void()>& fn, bv::db::Connection* conn = nullptr);
  // RecalculaTotais, then copies the 39 totals into Venda (nothing else of it changes; it is not stored).
  static void AtualizaValoresProdutos(TVenda& Venda, bv::db::Connection* conn = nullptr);

  // Settles a sale in one transaction: reload, freight into the adjustment when the customer cannot
  // carry it (FreteComoAcrescimo), the sale-level amounts spread over the active items, their ICMS, PIS,
  // COFINS, IBS and CBS, the totals, store. Returns the sale as stored. Raises "Venda %d não localizada".
  // Prepara changes the sale as read, before anything is worked out from it; its changes are stored
  // with the totals (in the same transaction, also for a sale without items). Crt: the emitter's regime
  // when the caller read it for this sale (else it is read here); Itens, when given, receives the active
  // items as stored at the end. Leituras queues reads of the caller's in the round trip that reads the sale
  // and its items (they are done before Prepara).
  static std::unique_ptr<TVenda> RateiaValoresETotaliza(int32_t CodVenda, bool FreteComoAcrescimo,
                                                        int32_t Modelo, bv::db::Connection* conn = nullptr,
                                                        const std::function<void(TVenda&)>& Prepara = {},
                                                        std::optional<int32_t> Crt = std::nullopt,
                                                        std::unique_ptr<TListaProdutoVenda>* Itens = nullptr,
                                                        const std::function<void(bv::db::Pipeline&)>& Leituras = {});
  static void RateiaETotaliza(int32_t CodVenda, bool FreteComoAcrescimo, int32_t Modelo,
                              bv::db::Connection* conn = nullptr);

  // Single values; a sale without a row raises "Venda %d não localizada".
  static int32_t GetCnfe(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The sale's NFC-e was tried: its code drawn and its document stored (a row of nfce). A code drawn for a
  // document a stop kept from being stored locks nothing: the sale is issued again under the same key.
  static bool TransmissaoTentada(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static int32_t GetCodCaixa(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static int32_t GetCodCliente(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static int32_t GetNumeroNF(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static double GetValorTotalNF(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static QString GetInformacaoComplementar(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The till's newest sale of the model ("0", "65"); 0 when none.
  static int32_t GetUltimaVenda(int32_t codcaixa, const QString& modelo, bv::db::Connection* conn = nullptr);
  // Codmovimentoacumulado, CodCaixa and Ecf only; a default sale when none.
  static std::unique_ptr<TVenda> GetDadosMovimento(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Codvenda, Dataemisao, serie, Modelo, Numeronf and Cnfe only; a default sale when none.
  static std::unique_ptr<TVenda> GetIdentificacaoVenda(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Codvenda and Numeronf of the NFC-e sales with that document status, of the till (every till for 0), in
  // the order they were issued (by number, then sale).
  static std::unique_ptr<TListaVenda> GetVendasPorStatus(int32_t codcaixa, const QString& status,
                                                         bv::db::Connection* conn = nullptr);
  // Codvenda, Numeronf, Dfe_Status, JustificativaCancelamento and CodVendaOrigemContigencia (here: the copy's
  // sale) of the till's NFC-e numbers that wait for SEFAZ (every till for 0), by number: a sale copied to
  // be issued in contingency whose own document SEFAZ never answered for (no status), a number given up
  // locally ("Contingência Inut."), and a document SEFAZ holds authorised while its sale moved to a copy or
  // was given up.
  static std::vector<TVenda> GetNumerosAInutilizar(int32_t codcaixa, bv::db::Connection* conn = nullptr);
  // The sale of the contingency copy that carries the sale; 0 when none.
  static int32_t GetCopiaContingencia(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The sale a contingency copy was made of; 0 for a sale that is no copy.
  static int32_t GetOrigemContingencia(int32_t codvenda, bv::db::Connection* conn = nullptr);

  // Writers of one sale's columns; a sale without a row changes nothing.
  static void SetCnfe(int32_t codvenda, int32_t cnfe, bv::db::Connection* conn = nullptr);
  // dataemisao and datasaida now, horasaida "hh:nn:ss" (the document's time of issue).
  static void AtualizaDataEmissao(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The same on a record, to be stored with it.
  static void DataEmissaoAgora(TVenda& Venda);
  // 0 clears; a sale number of 0 or less raises "Venda invalida.".
  static void SetResponsavel(int32_t codvenda, int32_t codfuncionario, bv::db::Connection* conn = nullptr);
  static void DesmarcaSincronizado(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void LimpaCliente(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void SetCliente(int32_t codvenda, int32_t codcliente, bv::db::Connection* conn = nullptr);
  static void SetConsumidor(int32_t codvenda, const QString& nome, const QString& documento,
                            bv::db::Connection* conn = nullptr);
  static void SetInformacaoComplementar(int32_t codvenda, const QString& texto,
                                        bv::db::Connection* conn = nullptr);
  static void SetJustificativaCancelamento(int32_t codvenda, const QString& texto,
                                           bv::db::Connection* conn = nullptr);
  // The path normalised; a blank one stores NULL.
  static void SetArquivoCapturaVideo(int32_t codvenda, const QString& caminho,
                                     bv::db::Connection* conn = nullptr);

  // On the object only: no customer, the document formatted, the name trimmed and cut to 45 characters.
  static void PreencheConsumidor(TVenda& Venda, const QString& documento, const QString& nome);
  // One backslash form of a path: "/" as "\", runs of separators as one, a network path's two kept.
  static QString NormalizaCaminho(const QString& caminho);

  // Takes out the stock of the active items not moved yet when the sale's NFC-e status is "Fechado",
  // "Transmitida" or "Contingência" (exactly); any other status moves nothing. All items or none. Status:
  // the row's status as the caller has just stored it; null reads it.
  static void AtualizaEstoqueVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr,
                                   const QString* Status = nullptr);

  // A new stored sale for the till and the seller (0 for none): the till's series, the series' next
  // number (taken atomically as the row is inserted), CFOP "5102", now, a new dashboard identifier; its
  // operator the employee logged in at the station, or the till shift's without one.
  static std::unique_ptr<TVenda> NovaVenda(int32_t CodCaixa, int32_t CodVendedor,
                                           bv::db::Connection* conn = nullptr);

  // Whether the product's fiscal data allows selling it at the till; Tributacao always receives the tax
  // data (the caller's), Motivo the reason when the answer is false.
  static bool ValidaFiscalProduto(int32_t CodCaixa, int32_t CodProduto, bool FecharSempreComoPedido,
                                  bool ConferenciaPdv, bool ExigeUnidadeMedida,
                                  std::unique_ptr<TVTribProdutoPdv>& Tributacao, QString& Motivo,
                                  bv::db::Connection* conn = nullptr);
  // The same on the product's fiscal data read beforehand (TController_VTribProdutoPdv::LeFiscal);
  // `lido` gives up its tax row.
  static bool ValidaFiscalProduto(int32_t CodCaixa, int32_t CodProduto, bool FecharSempreComoPedido,
                                  bool ConferenciaPdv, bool ExigeUnidadeMedida, TFiscalProdutoPdv& lido,
                                  std::unique_ptr<TVTribProdutoPdv>& Tributacao, QString& Motivo,
                                  bv::db::Connection* conn = nullptr);
  // The check over the products of a table or comanda order (1), a delivery (2) or an order-sale (3);
  // Relatorio lists each failing product, one line each, when the answer is false.
  static bool ValidaProdutosFiscais(int Tipo, int32_t CodCaixa, int32_t Codigo, bool ExigeUnidadeMedida,
                                    QString& Relatorio, bv::db::Connection* conn = nullptr);

  // The financial rows of a payment line (cash book, receivables, cheques): deleted; detached from the
  // sale and the line; deleted or detached by the line's origin (an order-sale's are detached) with its
  // exchange coupon freed; the same for every line of a sale not cancelled; moved to another line and
  // sale. Each runs in one transaction.
  static void ExcluirFinanceiroPagamento(const TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
  static void DesvincularFinanceiroPagamento(const TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
  static void EstornaFinanceiroPagamento(const TPgtoVenda& Pagamento, bv::db::Connection* conn = nullptr);
  static void EstornaFinanceiroVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  static void TransferirFinanceiroPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                            bv::db::Connection* conn = nullptr);
  // The sale's "Troco Solidário" movements removed and its deliveries, order-sales and table orders no
  // longer linked to it; nothing for 0 or less.
  static void DesvinculaVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // Removes a sale just started that holds nothing (no item, no payment line, no NFC-e row) while its
  // number is still the last its series gave, which goes back to the series: no number is left unused.
  // False, and nothing changed, for any other sale.
  static bool ExcluiVendaVazia(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // A sale with exactly one payment line not cancelled: that line pays the sale's total, without change.
  static void AjustaPagamentoUnico(int32_t CodVenda, bv::db::Connection* conn = nullptr);

  // Promotion discounts of one row: the sale's active items of the products (in sequencia order) that make
  // up the promoted quantity share the discount; then the sale is re-totalled.
  static void AplicaDescontoPromocaoProduto(double QuantidadePromocao, int32_t CodVenda, int32_t CodProduto,
                                            double Desconto, int32_t CodPromocao,
                                            bv::db::Connection* conn = nullptr);
  static void AplicaDescontoPromocaoGrupo(double QuantidadePromocao, int32_t CodVenda,
                                          const QList<int32_t>& CodProdutos, double Desconto,
                                          int32_t CodPromocao, bv::db::Connection* conn = nullptr);
  // The caller's candidates (in sequencia order) that make up the promoted quantity share the discount,
  // changed in place and stored; the sale is re-totalled, also when none was chosen.
  static void AplicaDescontoPromocao(double QuantidadePromocao, int32_t CodVenda,
                                     const std::vector<TProdutoVenda*>& Candidatos, double Desconto,
                                     int32_t CodPromocao, bv::db::Connection* conn = nullptr);
  // The discounts of one promotion kind at once: each row AplicaDescontoPromocao, in order, over the
  // sale's active items of its products read once; the items are written together and the sale re-totalled. A row that
  // fails has the rows before it written, and its error goes on.
  struct TDescontoPromocao {
    double QuantidadePromocao = 0;
    QList<int32_t> CodProdutos;
    double Desconto = 0;
    int32_t CodPromocao = 0;
  };
  static void AplicaDescontosPromocao(int32_t CodVenda, const std::vector<TDescontoPromocao>& Descontos,
                                      bv::db::Connection* conn = nullptr);
  // Takes the promotion discounts out of the sale's items and re-totals the sale; nothing for a sale number
  // of 0 or less. With 0 every item gets back its values from before its promotions; with a code only the
  // items of that promotion, and an item it discounted over an earlier promotion keeps the earlier one.
  static void LimpaDescontoPromocao(int32_t CodVenda, int32_t CodPromocao, bv::db::Connection* conn = nullptr);

  // The sales viewer's item changes, each in one transaction: a new quantity at the item's unit value
  // before its own discount (stock given back and taken again, totals and a single payment following);
  // an item cancelled with its stock given back.
  static void AlteraQuantidadeItem(int32_t CodVenda, int32_t Sequencia, double Quantidade,
                                   bv::db::Connection* conn = nullptr);
  static void CancelaItem(int32_t CodVenda, int32_t Sequencia, bv::db::Connection* conn = nullptr);

  // Copies the sale for offline issue under a new number and the series' next document number, with its
  // items (stock taken again), its payment lines not cancelled with their financial rows, its cash
  // movements and the till's sale in progress, all in one transaction. Returns the copy's codvenda. A sale
  // has one copy: one copied before returns that copy, nothing copied again. Without Contingencia the copy
  // is not marked as issued offline (a sale going on under a new number).
  static int32_t DuplicaVendaContingencia(int32_t CodVenda, bv::db::Connection* conn = nullptr,
                                          bool Contingencia = true);

  // Orders into sales. A delivery or a table order becomes a new sale of the till, all in one transaction:
  // the fiscal check of its products first when asked (a failure raises the report, before anything is
  // written); the order claimed under its row's lock (one another sale took, or that has no row, is
  // refused); the sale created and given the order's header; one item per order item (the order item's
  // stock given back, the sale item's taken); one payment line per partial payment not cancelled; the
  // order settled by the sale. Returns the new sale's codvenda.
  static int32_t GerarVendaEntrega(int32_t CodCaixa, int32_t CodEntrega, bool UsaDataPedido, bool ValidaProdutos,
                                   const QString& Documento, const QString& Nome, bv::db::Connection* conn = nullptr);
  static int32_t GerarVendaMesa(int32_t CodCaixa, int32_t CodPedido, bool UsaDataPedido, bool ValidaProdutos,
                                const QString& Documento, const QString& Nome, bv::db::Connection* conn = nullptr);
  // The delivery's items (add-ons and composites as they go into a sale) or the table order's valid items
  // as items of the sale, with the products' tax data, each order item's stock moved to its sale item;
  // then the sale's totals. One transaction.
  static void GerarProdutosEntrega(int32_t CodCaixa, int32_t CodVenda, int32_t CodEntrega,
                                   bv::db::Connection* conn = nullptr);
  static void GerarProdutosMesa(int32_t CodCaixa, int32_t CodVenda, int32_t CodPedido,
                                bv::db::Connection* conn = nullptr);
  // The partial payments not cancelled as payment lines of the sale (a table order's keep their TEF link
  // and the order's number); no amount rounded or compared with the sale's total. One transaction.
  static void GerarPagamentosEntrega(int32_t CodVenda, int32_t CodEntrega, bv::db::Connection* conn = nullptr);
  static void GerarPagamentosMesa(int32_t CodVenda, int32_t CodPedido, bv::db::Connection* conn = nullptr);
  // The delivery's header on the sale object (not stored): its closing moment as the sale's dates when
  // asked and set, fee + surcharge - discount as the sale's adjustment, the consumer given or else the
  // delivery's customer, and the line "<Tipo>: <Codentrega>".
  static void AplicaDadosEntrega(TVenda& Venda, const TEntrega& Entrega, bool UsaDataPedido,
                                 const QString& Documento, const QString& Nome);
  // The table order's customer (consumer given, else its customer, else its document) and dates on the
  // sale object (not stored).
  static void AplicaClienteMesa(TVenda& Venda, const TPedido& Pedido, bool UsaDataPedido,
                                const QString& Documento, const QString& Nome);
  // The stored sale takes the table order's discount, surcharge and service value, its number and the
  // line "Mesa/Comanda: <table name>" (a table without a row raises). The order is linked to the sale in
  // the same transaction, once: an order another sale took is refused.
  static void ImportaDadosMesa(int32_t CodVenda, const TPedido& Pedido, bv::db::Connection* conn = nullptr);
  // The stored sale takes the order-sale's seller (when set), customer, numbers and adjustment, its
  // delivery fee as freight when the customer has a full address (else as adjustment, with the freight
  // already on the sale), and the line "Pedido: Nº:<Codpedidovenda>"; linked once, as a table order.
  static void ImportaDadosPedidoVenda(int32_t CodVenda, const TPedidoVenda& Pedido,
                                      bv::db::Connection* conn = nullptr);
  // Appends a line to the complementary information, after a carriage return when the text is not blank.
  static void AcrescentaInformacaoComplementar(TVenda& Venda, const QString& Linha);

  [[noreturn]] static void VendaNaoLocalizada(int32_t codvenda);
};

// A new GUID text: 36 lower-case characters, no braces.
QString GerarUUID();
// Gives the sale a new dashboard identifier when its own is blank.
void PreencheDashboardUuid(TVenda* Venda);
// The document's letters and digits, upper-cased, formatted as a CNPJ above 11 characters, else a CPF.
QString FormataCPFCNPJVenda(const QString& documento);
