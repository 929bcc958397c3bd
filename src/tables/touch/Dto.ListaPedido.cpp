/*
 * Holds the orders a customer is paying together and merges their comandas into one. Adicionar and
 * Apagar build the list, MaxCodPedido gives a code that can serve as the target, and Juntar moves
 * the other comandas onto that target and then records the card payment there.
 */
#include "tables/touch/Dto.ListaPedido.h"

#include "entities/order/Controller.Mesa.h"
#include "entities/order/Controller.PagamentoParcial.h"
#include "persistence/bvTransacao.h"
#include "till/bvEstacao.h"

#include <algorithm>

// Takes ownership. A null is ignored, and an order whose code is already held is destroyed, the
// first one staying.
void TListaPedido::Adicionar(std::unique_ptr<TPedido> Pedido)
{
  if (!Pedido) return;
  for (const auto& p : Items)
    if (p->CodPedido == Pedido->CodPedido) return;
  Items.push_back(std::move(Pedido));
}

void TListaPedido::Apagar(int codpedido)
{
  const auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& p) { return p->CodPedido == codpedido; });
  if (it != Items.end()) Items.erase(it);
}

QString TListaPedido::GetCodigos() const
{
  QStringList r;
  // Orders 12 and 15 give '12', '15'; an empty list gives an empty string.
  for (const auto& p : Items)
    r << QStringLiteral("'%1'").arg(p->CodPedido);
  return r.join(QStringLiteral(", "));
}

int TListaPedido::MaxCodPedido() const
{
  int m = 0;
  for (const auto& p : Items)
    m = std::max(m, int(p->CodPedido));
  return m;
}

namespace {
// Thrown to leave the transaction by an exception, so that a refused join is undone while its
// message still reaches the caller.
struct JuntarRecusado {
  QString Mensagem;
};
} // namespace

// Returns an empty string when joined, otherwise the reason. All comandas are checked before the
// first change, so one that fails stops the join with nothing moved.
QString TListaPedido::JuntarComandas(int MaxCodPedido)
{
  bv::db::Connection* c = &bv::pdv::Estacao().Conexao();
  std::unique_ptr<TMesa> destino;
  bv::TObjectList<TMesa> origens;
  for (const auto& p : Items) {
    auto mesa = TController_Mesa::GetMesa(p->Codmesa, c);
    // A comanda settled or opened again since it was read no longer holds the order the customer saw.
    if (mesa->Codpedido != p->CodPedido || mesa->Status != u"ABERTA")
      return QStringLiteral("Comanda: ") + mesa->Nome + QStringLiteral("\nnão está mais aberta com o consumo lido.");
    if (p->CodPedido == MaxCodPedido)
      destino = std::move(mesa);
    else
      origens.Add(std::move(mesa));
  }
  // Reached when MaxCodPedido is not among the held orders.
  if (!destino) return QStringLiteral("Comanda não encontrada!");
  try {
    bv::EmTransacao(c, [&] {
      const auto acao = TController_Mesa::JuntarMesas(*destino, origens, c);
      if (acao->Acao != u"Mesa Juntar OK") throw JuntarRecusado{acao->Mensagem};
      TController_Mesa::AtualizaTotaisPedido(MaxCodPedido, c);
    });
  } catch (const JuntarRecusado& r) {
    return r.Mensagem;
  }
  return {};
}

QString TListaPedido::Juntar(int MaxCodPedido, const TFormaPagamento& FormaPagamento, double ValorPago,
                             const TRespostaTEF& Resp)
{
  // A refusal does not stop here: the payment below is saved either way, outside the join's
  // transaction, and the text is returned at the end.
  const QString recusa = JuntarComandas(MaxCodPedido);
  TPagamentoParcial pagamento;
  pagamento.Codpedido = MaxCodPedido; // the target comanda's open order, as the join checked it

  pagamento.Descformapgto = FormaPagamento.Descricao;
  pagamento.Codformapagamento = FormaPagamento.Codformapagamento;
  pagamento.Valorpago = ValorPago;
  pagamento.Tef = true;
  pagamento.Vinculado = true;
  pagamento.CodRespostaTef = Resp.Codrespostatef;
  TController_PagamentoParcial::Salvar(pagamento, &bv::pdv::Estacao().Conexao());
  return recusa;
}
