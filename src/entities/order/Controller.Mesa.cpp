#include "entities/order/Controller.Mesa.h"

#include "entities/order/bvGanchosPedido.h"
#include "persistence/bvConexao.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TMesa;

ibvDAO<T> TController_Mesa::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

ibvDAO<TPedido> TController_Mesa::GetDaoPedido(db::Connection* conn)
{
  return NewDAO<TPedido>(conn, true);
}

std::unique_ptr<T> TController_Mesa::GetMesa(int32_t Codmesa, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codmesa, Codmesa).Find();
  return dao->First();
}

QString TController_Mesa::GetNomeMesa(int32_t Codmesa, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Nome}).AddWhere(&T::Codmesa, Codmesa).Find();
  if (dao->Itens().Count() == 0) throw Exception(QStringLiteral("Mesa %1 não cadastrada").arg(Codmesa));
  return dao->Itens()[0].Nome;
}

std::unique_ptr<TPedido> TController_Mesa::GetPedido(int32_t CodPedido, db::Connection* conn)
{
  auto dao = GetDaoPedido(conn);
  dao->AddWhere(&TPedido::CodPedido, CodPedido).Find();
  return dao->First();
}

void TController_Mesa::LiberaObjetoPedido(std::unique_ptr<TPedido>& Pedido)
{
  Pedido.reset();
}

std::unique_ptr<TListaProdutoPedido> TController_Mesa::GetProdutos(int32_t CodPedido, bool IncluirCancelados,
                                                                   bool IncluirAcrescimos, db::Connection* conn)
{
  using P = TProdutoPedido;
  auto dao = NewDAO<P>(conn, true);
  dao->AddWhere(&P::Codpedido, CodPedido);
  if (!IncluirAcrescimos) dao->AddWhere(&P::Sequenciaacrescimo, 0);
  if (!IncluirCancelados) dao->AddWhere(&P::Situacao, QStringLiteral("Válido"));
  // Lines entered in one statement share their insertion time; their keys keep them in order.
  dao->Order({NovoCampoOrder(Membro<P>(&P::Datahorainsercao).Nome(), tcoCrescente, true),
              NovoCampoOrder(Membro<P>(&P::Sequencia).Nome(), tcoCrescente, true)})
      .Find();
  return dao->ItensCopia();
}

std::unique_ptr<TListaPagamentoParcial> TController_Mesa::GetPagamentos(int32_t CodPedido, bool IncluirCancelados,
                                                                        db::Connection* conn)
{
  using P = TPagamentoParcial;
  auto dao = NewDAO<P>(conn, true);
  dao->AddWhere(&P::Codpedido, CodPedido);
  if (!IncluirCancelados) dao->AddWhere(&P::Cancelado, false);
  dao->Order(&P::Codpagamentoparcial).Find();
  return dao->ItensCopia();
}

TDateTime TController_Mesa::GetUltimaInsercao(int32_t CodPedido, db::Connection* conn)
{
  using P = TProdutoPedido;
  auto dao = NewDAO<P>(conn, true);
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<P>(&P::Datahorainsercao).Nome(), TCATMax)})
      .AddWhere(&P::Codpedido, CodPedido)
      .Find(1);
  return dao->First()->Datahorainsercao;
}

void TController_Mesa::LiberaMesa(T& Mesa)
{
  Mesa.Status = QStringLiteral("LIVRE");
  Mesa.Nomecliente.clear();
  Mesa.Fecharmesa = false;
  Mesa.Codpedido = 0;
  Mesa.TelefoneCliente.clear();
  Mesa.NomeCliente2.clear();
  Mesa.DataUltimoItem = Nullable<TDateTime>();
}

void TController_Mesa::FinalizaPedido(TPedido& Pedido, int32_t CodVenda, db::Connection* conn)
{
  if (Pedido.CodPedido <= 0) throw Exception(QStringLiteral("Pedido não localizado"));
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.FinalizaPedido"));
  auto mesa = GetMesa(Pedido.Codmesa, c);
  Pedido.Fechado = true;
  Pedido.CodVenda = CodVenda;
  if (Pedido.Datahorafechamento.Val <= 0) Pedido.Datahorafechamento = GetUltimaInsercao(Pedido.CodPedido, c);
  GetDaoPedido(c)->InsertOrUpdate(Pedido);
  if (mesa->Codmesa > 0 && mesa->Codpedido == Pedido.CodPedido) {
    LiberaMesa(*mesa);
    GetDao(c)->Update(*mesa);
  }
  if (pedido::ganchos::EnfileirarMesaDashboard) {
    try {
      pedido::ganchos::EnfileirarMesaDashboard(Pedido.Codmesa, Pedido.CodPedido, QStringLiteral("FINALIZACAO"));
    } catch (...) {
    }
  }
}

void TController_Mesa::DesvinculaVenda(int32_t CodVenda, db::Connection* conn)
{
  GetDaoPedido(conn)->Update({NovoCampoValorNull(Membro<TPedido>(&TPedido::CodVenda).Nome())},
                             {CampoValor(&TPedido::CodVenda, CodVenda)});
}
