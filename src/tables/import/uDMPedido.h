#pragma once
// The import screens' data module, created by the program start (DMPedido), and its lists on TDM1's
// connection: the table and comanda orders whose bill was asked for and the deliveries and counter orders
// waiting for the till, each with the payments of one entry, the sales orders (DAV) with the payments of one,
// the forms of payment of the filter, and the valid items of a comanda. Every filter value is a bound
// parameter. Each line is a look-up
// row read by member (persistence/bvLinha.h): the selects name their columns as the members.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

#include <QObject>
#include <QString>

#include <vector>

struct TLinhaMesaComanda final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codmesa = 0;
  int Codpedido = 0;
  QString Statusmesa; // "ABERTA" while the order is not closed, else "LIVRE"
  QString Mesa;       // the table's name
  QString Razaosocialnome;
  TDate Dataemisao;
  QString Horasaida;
  double Valortotalproduto = 0;
  double Totaldescacresc = 0; // surcharge less discount
  double Acrescimo = 0;       // the service charge
  double Valortotalnf = 0;
  bool Fechado = false;
  int Codvenda = 0;
  QString Status; // the table's
  int Codvendedor = 0;
  QString Tipo; // "Mesa" or "Comanda"
  QString Nome; // the table's name again
  int Codformapagamento = 0;
  double Valortotalpago = 0;
};

struct TLinhaEntregaBalcao final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codentrega = 0;
  int Sequencia = 0; // the day's number of its kind when the shop numbers by day, else its code
  TDateTime Datahorasolicitacao;
  QString Razaosocialnome;
  QString Tipo;
  QString Status;
  double Totalprodutos = 0;
  double Taxaentrega = 0;
  double Descontoacrescimo = 0;
  double Taxatotalgeral = 0;
};

struct TLinhaPagamentoPedido final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpagamentoparcial = 0;
  QString Descricao;
  double Valorpago = 0; // less its change
  QString Nomepagador;
  QString Horapagamento;
};

struct TLinhaProdutoComanda final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codproduto = 0;
  QString Descricao;
  double Quantidade = 0;
  double Valorunitario = 0;
  double Valortotal = 0;
};

struct TLinhaDavRetaguarda final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpedidovenda = 0;
  QString Razaosocialnome;
  QString Cnpjcpf;
  double Valortotalprodutos = 0;
  double Descontoacrescimo = 0; // the signed net adjustment
  double Valortotalpedido = 0;
  TDate Datapedido;
  QString Nome; // the seller's
  int Codvendedor = 0;
  int Codformapagamento = 0;
  QString Descricao;
  int Codcliente = 0;
  bool Entrega = false;
};

struct TLinhaPagamentoDav final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Descricao;
  double Valorpago = 0;
};

struct TFormaPagamentoFiltro final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codformapagamento = 0;
  QString Descricao;
};

// Exists, in its global, from its creation until it is freed; the lists need no instance.
class TDMPedido : public QObject {
  Q_OBJECT
public:
  explicit TDMPedido(QObject* parent = nullptr);
  ~TDMPedido() override;

  // Raised by ChamaImportaDAV before the sales-order screen is built, cleared by that screen when it shows:
  // while it stands the screen does not fill its list.
  static inline bool Criando = false;

  // Closed table orders not cancelled (a null mark is neither) and not yet billed. Exibicao "Dia Atual",
  // "Mês Atual", "Ano Atual" and "Periodo": the order's date from DataInicial to DataFinal, both included;
  // "Todos": any date; anything else: nothing. FormaPagamento above 0: a payment of that form not
  // cancelled. Ordered by the table's name (numbers first by value, then other names), then date and time.
  static std::vector<TLinhaMesaComanda> QListaMesaComanda(const QString& Exibicao, TDate DataInicial, TDate DataFinal,
                                                         int FormaPagamento);
  // Deliveries and counter orders "Fechada" without a sale. "Todos": any time; any other value: requested
  // from DataInicial included to DataFinal excluded. FormaPagamento above 0: a payment of that form,
  // cancelled ones too. By code.
  static std::vector<TLinhaEntregaBalcao> QListaEntregaBalcao(const QString& Exibicao, TDateTime DataInicial,
                                                             TDateTime DataFinal, int FormaPagamento);
  // The partial payments not cancelled (a null mark is no payment standing) of one table order, or of one
  // delivery, each with its form of payment (one without is not listed); none for a code of 0.
  static std::vector<TLinhaPagamentoPedido> QListaPagamentosMesa(int CodPedido);
  static std::vector<TLinhaPagamentoPedido> QListaPagamentoEntrega(int CodEntrega);
  // The payments of the current row of the table list, or of the delivery list, each time that row changes:
  // its code when above 0, else 0 (an empty list), which lists none.
  static std::vector<TLinhaPagamentoPedido> DSListaMesaComandaDataChange(int CodPedido);
  static std::vector<TLinhaPagamentoPedido> DSListaEntregaBalcaoDataChange(int CodEntrega);
  // Every payment of a table order, the cancelled ones too (the table viewer TFExibeMesa's payment list).
  static std::vector<TLinhaPagamentoPedido> QListaPagamentos(int CodPedido);
  // The order's valid items, add-on products apart, by their number in the order (the comanda viewer's and
  // the table viewer's item list).
  static std::vector<TLinhaProdutoComanda> QListaProdutos(int CodPedido);
  // Sales orders: Status "T" (A, F and P), "A", "F" (F and P); Exibicao "Todos", "Dia Atual" (from
  // DataInicial on), "Mês Atual" and "Periodo" (DataInicial to DataFinal); FormaPagamento above 0: the
  // order's own form or one of its payment lines in it. Any other status or period lists nothing. In the
  // database's order.
  static std::vector<TLinhaDavRetaguarda> QListaDavRetaguarda(const QString& Status, const QString& Exibicao,
                                                               TDateTime DataInicial, TDateTime DataFinal,
                                                               int FormaPagamento);
  // The sales order's payment lines; without any, one line of its own form for its total.
  static std::vector<TLinhaPagamentoDav> QListaPagamentoDavRetagaurda(int CodPedidoVenda);
  // The payments of the sales-order list's current row each time that row changes: its code when above 0,
  // else 0 (an empty list), which lists none.
  static std::vector<TLinhaPagamentoDav> DSQListaDavRetaguardaDataChange(int CodPedidoVenda);
  // "Todas" (0) first, then every form by description.
  static std::vector<TFormaPagamentoFiltro> QListaFormasPagamento();
};

extern TDMPedido* DMPedido;
