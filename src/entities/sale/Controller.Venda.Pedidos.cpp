// A sale taking over the header of a delivery, a table or comanda order or an order-sale.
#include "entities/company/Controller.Cliente.h"
#include "entities/sale/Controller.Venda.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

using namespace bv;
using T = TVenda;

namespace {

void DatasDoPedido(T& Venda, TDateTime fechamento)
{
  if (fechamento.Val <= 0) return;
  const TDate dia(std::floor(fechamento.Val));
  Venda.Dataemisao = dia;
  Venda.Datasaida = dia;
  Venda.Horasaida = ToQDateTime(fechamento.Val).toString(QStringLiteral("hh:mm:ss"));
}

QString NomeMesa(int32_t codmesa, db::Connection* c)
{
  db::Query q(c);
  q.SetSQL(QStringLiteral("select nome from mesa where codmesa = :codmesa"));
  q.ParamByName(u"codmesa").SetAsInteger(codmesa);
  q.Open();
  if (q.IsEmpty()) throw Exception(QStringLiteral("Mesa %1 não cadastrada").arg(codmesa));
  return q.Fields(0).AsString();
}

// Links the order row to the sale under the row's lock, once: an order already taken by another sale (two
// tills importing it at the same moment) is refused. An order without a row is taken as given.
void ReservaPedido(const char* tabela, const char* chave, int32_t codigo, int32_t codvenda, db::Connection* c)
{
  db::Query q(c);
  q.SetSQL(QStringLiteral("select codvenda from %1 where %2 = :codigo for update")
               .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)));
  q.ParamByName(u"codigo").SetAsInteger(codigo);
  q.Open();
  if (q.IsEmpty()) return;
  if (!q.Fields(0).IsNull() && q.Fields(0).AsInteger() > 0 && q.Fields(0).AsInteger() != codvenda)
    throw Exception(QStringLiteral("Pedido %1 já importado na venda %2").arg(codigo).arg(q.Fields(0).AsInteger()));
  db::Query u(c);
  u.SetSQL(QStringLiteral("update %1 set codvenda = :codvenda where %2 = :codigo")
               .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)));
  u.ParamByName(u"codvenda").SetAsInteger(codvenda);
  u.ParamByName(u"codigo").SetAsInteger(codigo);
  u.ExecSQL();
}

} // namespace

void TController_Venda::AcrescentaInformacaoComplementar(T& Venda, const QString& Linha)
{
  if (!Venda.Informacaocomplementaradicional.trimmed().isEmpty()) Venda.Informacaocomplementaradicional += QChar(13);
  Venda.Informacaocomplementaradicional += Linha;
}

void TController_Venda::AplicaDadosEntrega(T& Venda, const TDadosEntrega& Entrega, bool UsaDataPedido,
                                           const QString& Documento, const QString& Nome)
{
  if (UsaDataPedido) DatasDoPedido(Venda, Entrega.Datahorafechamento);
  // The delivery fee lands on the sale as surcharge, not as freight.
  Venda.DescontoAcrescimoProduto = Entrega.Taxaentrega + Entrega.AcrescimoEntrega - Entrega.DescontoEntrega;
  if (!Documento.trimmed().isEmpty())
    PreencheConsumidor(Venda, Documento, Nome);
  else
    Venda.Codcliente = Entrega.Codcliente;
  AcrescentaInformacaoComplementar(Venda, Entrega.Tipo + QStringLiteral(": ") + QString::number(Entrega.Codentrega));
}

void TController_Venda::AplicaClienteMesa(T& Venda, const TDadosPedidoMesa& Pedido, bool UsaDataPedido,
                                          const QString& Documento, const QString& Nome)
{
  if (!Documento.trimmed().isEmpty())
    PreencheConsumidor(Venda, Documento, Nome);
  else if (Pedido.CodCliente > 0)
    Venda.Codcliente = Pedido.CodCliente;
  else if (!Pedido.CnpjCpf.trimmed().isEmpty())
    Venda.CnpjCpf = Pedido.CnpjCpf;
  if (UsaDataPedido) DatasDoPedido(Venda, Pedido.Datahorafechamento);
}

void TController_Venda::ImportaDadosMesa(int32_t CodVenda, const TDadosPedidoMesa& Pedido, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ImportaDadosMesa"));
  auto venda = GetVenda(CodVenda, c);
  if (venda->Codvenda == 0) VendaNaoLocalizada(CodVenda);
  venda->DescontoAcrescimoProduto =
      venda->DescontoAcrescimoProduto - Pedido.Descontopedido + Pedido.Acrescimopedido + Pedido.Valortotalcomissao;
  venda->CodPedido = Pedido.CodPedido;
  AcrescentaInformacaoComplementar(*venda, QStringLiteral("Mesa/Comanda: ") + NomeMesa(Pedido.Codmesa, c));
  EmTransacao(c, [&] {
    ReservaPedido("pedido", "codpedido", Pedido.CodPedido, CodVenda, c);
    SalvaVenda(*venda, c);
  });
}

void TController_Venda::ImportaDadosPedidoVenda(int32_t CodVenda, const TDadosPedidoVenda& Pedido,
                                                db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ImportaDadosPedidoVenda"));
  auto venda = GetVenda(CodVenda, c);
  if (venda->Codvenda == 0) VendaNaoLocalizada(CodVenda);
  if (Pedido.Codvendedor > 0) venda->Codvendedor = Pedido.Codvendedor;
  venda->Codcliente = Pedido.Codcliente;
  venda->CodPedidoVenda = Pedido.Codpedidovenda;
  venda->CodPedido = Pedido.Codpedidovenda;
  if (std::abs(Pedido.DescontoAcrescimo) > 0)
    venda->DescontoAcrescimoProduto += Pedido.DescontoAcrescimo;
  else
    venda->DescontoAcrescimoProduto += -Pedido.Desconto + Pedido.Acrescimo;
  if (Pedido.TaxaDeEntrega > 0) {
    if (TController_Cliente::ValidaDestinatario(venda->Codcliente, true, c)) {
      venda->Entrega = true;
      venda->Valorfrete += Pedido.TaxaDeEntrega;
    } else {
      // A customer who cannot receive freight pays it, and the fee, as surcharge.
      venda->Entrega = false;
      venda->DescontoAcrescimoProduto += venda->Valorfrete + Pedido.TaxaDeEntrega;
      venda->Valorfrete = 0;
    }
  }
  AcrescentaInformacaoComplementar(*venda, QStringLiteral("Pedido: Nº:") + QString::number(Pedido.Codpedidovenda));
  EmTransacao(c, [&] {
    ReservaPedido("pedidovenda", "codpedidovenda", Pedido.Codpedidovenda, CodVenda, c);
    SalvaVenda(*venda, c);
  });
}
