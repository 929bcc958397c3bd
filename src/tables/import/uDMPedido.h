#pragma once
// The import screens' data module, created by the program start (DMPedido), and its lists on TDM1's
// connection: the table and comanda orders whose bill was asked for and the deliveries and counter orders
// waiting for the till, each with the payments of one entry, and the valid items of a comanda. Every
// filter value is a bound parameter. The sales orders' list is TListaDavRetaguarda. Each line is a look-up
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
  static std::vector<TLinhaMesaComanda> ListaMesaComanda(const QString& Exibicao, TDate DataInicial, TDate DataFinal,
                                                         int FormaPagamento);
  // Deliveries and counter orders "Fechada" without a sale. "Todos": any time; any other value: requested
  // from DataInicial included to DataFinal excluded. FormaPagamento above 0: a payment of that form,
  // cancelled ones too. By code.
  static std::vector<TLinhaEntregaBalcao> ListaEntregaBalcao(const QString& Exibicao, TDateTime DataInicial,
                                                             TDateTime DataFinal, int FormaPagamento);
  // The partial payments not cancelled (a null mark is no payment standing) of one table order, or of one
  // delivery, each with its form of payment (one without is not listed); none for a code of 0.
  static std::vector<TLinhaPagamentoPedido> PagamentosMesa(int CodPedido);
  static std::vector<TLinhaPagamentoPedido> PagamentosEntrega(int CodEntrega);
  // The payments of the current row of the table list, or of the delivery list, each time that row changes:
  // its code when above 0, else 0 (an empty list), which lists none.
  static std::vector<TLinhaPagamentoPedido> DSListaMesaComandaDataChange(int CodPedido);
  static std::vector<TLinhaPagamentoPedido> DSListaEntregaBalcaoDataChange(int CodEntrega);
  // Every payment of a table order, the cancelled ones too (the order's viewer).
  static std::vector<TLinhaPagamentoPedido> TodosPagamentosMesa(int CodPedido);
  // The order's valid items, add-on products apart, by their number in the order.
  static std::vector<TLinhaProdutoComanda> ProdutosComanda(int CodPedido);
};

extern TDMPedido* DMPedido;
