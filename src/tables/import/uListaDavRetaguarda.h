#pragma once
// The sales orders the import screen lists (orders without an NFC-e number that are no service orders),
// the payments of one of them, and the forms of payment of its filter; on TDM1's connection. Each line is
// a look-up row read by member (persistence/bvLinha.h).
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <vector>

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

class TListaDavRetaguarda {
public:
  TListaDavRetaguarda() = delete;

  // Status "T" (A, F and P), "A", "F" (F and P); Exibicao "Todos", "Dia Atual" (from DataInicial on), "Mês
  // Atual" and "Periodo" (DataInicial to DataFinal); FormaPagamento above 0: the order's own form or one of
  // its payment lines in it. Any other status or period lists nothing. In the database's order.
  static std::vector<TLinhaDavRetaguarda> Lista(const QString& Status, const QString& Exibicao, TDateTime DataInicial,
                                                TDateTime DataFinal, int FormaPagamento);
  // The order's payment lines; without any, one line of its own form for its total.
  static std::vector<TLinhaPagamentoDav> Pagamentos(int CodPedidoVenda);
  // The payments of the list's current row each time that row changes: its code when above 0, else 0 (an
  // empty list), which lists none.
  static std::vector<TLinhaPagamentoDav> DSQListaDavRetaguardaDataChange(int CodPedidoVenda);
  // "Todas" (0) first, then every form by description.
  static std::vector<TFormaPagamentoFiltro> FormasPagamento();
};
