#pragma once
// The finished table and comanda orders and the finished deliveries and counter orders that wait to
// become a sale, with the payments of one of them; on TDM1's connection.
#include "platform/rtl/DateTime.h"

#include <QString>

#include <vector>

struct TLinhaMesaComanda {
  int Codmesa = 0;
  int Codpedido = 0;
  QString Mesa; // the table's name
  QString Razaosocialnome;
  TDate Dataemisao;
  QString Horasaida;
  double Valortotalproduto = 0;
  double Totaldescacresc = 0; // surcharge - discount
  double Acrescimo = 0;       // the service charge
  double Valortotalnf = 0;
  int Codvendedor = 0;
};

struct TLinhaEntregaBalcao {
  int Codentrega = 0;
  int Sequencia = 0; // the daily number of its kind with configuracao.sequenciadiaria, else the code
  TDateTime Datahorasolicitacao;
  QString Razaosocialnome;
  QString Tipo;
  QString Status;
  double Totalprodutos = 0;
  double Taxaentrega = 0;
  double Descontoacrescimo = 0; // surcharge - discount
  double Taxatotalgeral = 0;
};

struct TLinhaPagamentoParcial {
  int Codpagamentoparcial = 0;
  QString Descricao;
  double Valorpago = 0; // net of change
};

class TListaMesaEntrega {
public:
  TListaMesaEntrega() = delete;

  // Orders with the bill asked for, not cancelled, without a sale: emitted from DataInicial to DataFinal
  // (dates, both included) unless Exibicao is "Todos"; FormaPagamento above 0: with a live partial payment
  // in it. By the table's number, then date and time.
  static std::vector<TLinhaMesaComanda> Mesas(const QString& Exibicao, TDate DataInicial, TDate DataFinal,
                                              int FormaPagamento);
  // Deliveries "Fechada" without a sale: requested from DataInicial (included) to DataFinal (excluded)
  // unless Exibicao is "Todos"; FormaPagamento above 0: with a partial payment in it. By code.
  static std::vector<TLinhaEntregaBalcao> Entregas(const QString& Exibicao, TDateTime DataInicial,
                                                   TDateTime DataFinal, int FormaPagamento);
  // The live partial payments of the table order / of the delivery; nothing for 0.
  static std::vector<TLinhaPagamentoParcial> PagamentosMesa(int CodPedido);
  static std::vector<TLinhaPagamentoParcial> PagamentosEntrega(int CodEntrega);
};
