// Orders into sales: a delivery or a table or comanda order becoming a new sale with its items and
// payments, and a sale taking over the header of a table order or an order-sale.
#include "entities/company/Controller.Cliente.h"
#include "entities/order/Controller.Entrega.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/DTO.PedidoVenda.h"
#include "entities/order/uReservaPedido.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "entities/sale/bvGanchosVenda.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

using namespace bv;
using T = TVenda;
using pedido::ReservaParaVenda;
using pedido::TOrigemVenda;
using enum TTipoMovimentacao;

namespace {

// The sale row stays locked until the caller's transaction ends: what is read from it and written back
// is never overtaken by another writer.
void TravaVenda(int32_t CodVenda, db::Connection* c)
{
  // Only the lock matters here; the selected column is never read. A code with no row locks
  // nothing and raises no error, so the callers test Codvenda after GetVenda.
  db::Query q(c);
  q.SetSQL(QStringLiteral("select codvenda from venda where codvenda = :codvenda for update"));
  q.ParamByName(u"codvenda").SetAsInteger(CodVenda);
  q.Open();
}

// Dates the sale by the moment the order was closed. The value counts days, with the time of day
// as the fraction: 45000.75 gives day 45000 as issue and exit date and 18:00:00 as exit time.
void DatasDoPedido(T& Venda, TDateTime fechamento)
{
  // Without a closing moment the sale keeps the dates it already has, instead of being dated on
  // day zero.
  if (fechamento.Val <= 0) return;
  const TDate dia(std::floor(fechamento.Val));
  Venda.Dataemisao = dia;
  Venda.Datasaida = dia;
  Venda.Horasaida = ToQDateTime(fechamento.Val).toString(QStringLiteral("hh:mm:ss"));
}

// The whole-order fiscal check: a failure raises the report.
void ValidaProdutos(int Tipo, int32_t CodCaixa, int32_t Codigo, db::Connection* c)
{
  QString relatorio;
  // The check fills the report itself, so it is ready to serve as the message. Tipo tells it what
  // Codigo refers to: the callers pass 2 for a delivery and 1 for a table order.
  if (!TController_Venda::ValidaProdutosFiscais(Tipo, CodCaixa, Codigo, true, relatorio, c))
    throw Exception(relatorio);
}

// One order item as a sale item: stored with the product's tax data, the order item's stock given back and
// the sale item's taken. An add-on line (Sequenciaacrescimo above 0) comes in at no value.
struct TItemPedido {
  // Filled by position in GerarProdutosEntrega and GerarProdutosMesa, so the field order matters:
  // swapping two fields of the same type would still compile and put values in the wrong place.
  int32_t Sequencia;
  int32_t Codproduto;
  double Quantidade;
  int32_t Sequenciaacrescimo;
  double Valorunitario;
  double Valortotal;
};

void GeraItem(int32_t CodCaixa, int32_t CodVenda, const TItemPedido& origem, TTipoMovimentacao tipo,
              int32_t CodPedidoComanda, ibvEstoqueSaida& saida, db::Connection* c)
{
  // Only the tax data is wanted: the whole order was checked before, when asked for.
  std::unique_ptr<TVTribProdutoPdv> trib;
  QString motivo;
  TController_Venda::ValidaFiscalProduto(CodCaixa, origem.Codproduto, false, false, false, trib, motivo, c);
  TProdutoVenda item;
  item.Codvenda = CodVenda;
  item.Codproduto = origem.Codproduto;
  item.Quantidade = origem.Quantidade;
  // An add-on with Sequenciaacrescimo 3 and a price of 5.00 leaves both values at the new item's
  // defaults, but its quantity is kept and it still moves stock below.
  if (origem.Sequenciaacrescimo <= 0) {
    item.Valorunitario = origem.Valorunitario;
    item.Valortotal = origem.Valortotal;
  }
  // The link back to the order item goes to a different field by origin. Only a table item also
  // carries the order's code, which is why the delivery caller passes 0 for it.
  if (tipo == tmEntrega) {
    item.SequenciaEntrega = origem.Sequencia;
  } else {
    item.SequenciaPedido = origem.Sequencia;
    item.Codpedidocomanda = CodPedidoComanda;
  }
  item.StatusAtualizado = false;
  if (trib) item.SetTributacao(*trib, c);
  TController_ProdutoVenda::Salvar(item, c);
  // Salvar has to run first, because BaixaItem goes by the sale item's own number, which a new
  // item gets when stored. The return uses the order item's type and number: a quantity of 2 comes
  // back from the order and leaves again for the sale, so it is not taken twice.
  saida.VoltaItem(tipo, origem.Sequencia, false);
  saida.BaixaItem(tmVenda, item.Sequencia);
}

// One partial payment as a payment line of the sale.
TPgtoVenda LinhaPagamento(int32_t CodVenda, const TPagamentoParcial& parcial, const TVenda& movimento,
                          db::Connection* c)
{
  TPgtoVenda p;
  p.Codvenda = CodVenda;
  p.Codformapagamento = parcial.Codformapagamento;
  // The hook is optional; while it is unset, the description kept on the partial payment is used.
  p.FormaPagamento = venda::ganchos::DescricaoFormaPagamento
                         ? venda::ganchos::DescricaoFormaPagamento(parcial.Codformapagamento, c)
                         : parcial.Descformapgto;
  p.Valorpago = parcial.Valorpago;
  p.Troco = parcial.Troco;
  // The line carries the time the sale is generated, not the time the partial payment was made.
  p.Datahora = Now();
  p.Pay_tipo_operacao = parcial.Pay_tipo_operacao;
  // The register data comes from the sale, not from the order, so the sale has to be stored before
  // its payments are generated.
  p.Codmovimentoacumulado = movimento.CodMovimentoAcumulado;
  p.Codcaixa = movimento.CodCaixa;
  p.Ecf = movimento.Ecf.GetValueOrDefault();
  return p;
}

} // namespace

void TController_Venda::AcrescentaInformacaoComplementar(T& Venda, const QString& Linha)
{
  // The carriage return goes only between lines: on text that is empty or all blanks, no separator
  // is added. The text is changed in memory only; saving is up to the caller.
  if (!Venda.Informacaocomplementaradicional.trimmed().isEmpty()) Venda.Informacaocomplementaradicional += QChar(13);
  Venda.Informacaocomplementaradicional += Linha;
}

// Changes the sale in memory; the caller saves it. The surcharge is set outright, not added to: a
// fee of 8, a surcharge of 2 and a discount of 3 give 8 + 2 - 3 = 7, whatever the sale held
// before.
void TController_Venda::AplicaDadosEntrega(T& Venda, const TEntrega& Entrega, bool UsaDataPedido,
                                           const QString& Documento, const QString& Nome)
{
  if (UsaDataPedido) DatasDoPedido(Venda, Entrega.Datahorafechamento);
  // The delivery fee lands on the sale as surcharge, not as freight.
  Venda.DescontoAcrescimoProduto = Entrega.Taxaentrega + Entrega.AcrescimoEntrega - Entrega.DescontoEntrega;
  // A document given by the caller wins over the delivery's customer: PreencheConsumidor sets the
  // customer code to 0 and stores the document and name instead.
  if (!Documento.trimmed().isEmpty())
    PreencheConsumidor(Venda, Documento, Nome);
  else
    Venda.Codcliente = Entrega.Codcliente;
  AcrescentaInformacaoComplementar(Venda, Entrega.Tipo + QStringLiteral(": ") + QString::number(Entrega.Codentrega));
}

void TController_Venda::AplicaClienteMesa(T& Venda, const TPedido& Pedido, bool UsaDataPedido,
                                          const QString& Documento, const QString& Nome)
{
  // The first source that has something wins: the document given by the caller, then the order's
  // registered customer, then the document typed on the order. With none of them, the sale's
  // customer data stays as it was.
  if (!Documento.trimmed().isEmpty())
    PreencheConsumidor(Venda, Documento, Nome);
  else if (Pedido.CodCliente > 0)
    Venda.Codcliente = Pedido.CodCliente;
  else if (!Pedido.CnpjCpf.trimmed().isEmpty())
    Venda.CnpjCpf = Pedido.CnpjCpf;
  if (UsaDataPedido) DatasDoPedido(Venda, Pedido.Datahorafechamento);
}

// The fiscal check runs before the transaction opens, so a refused order writes nothing. The steps
// after it share one transaction and depend on their order: items, payments and the closing of the
// delivery all need the code that SalvaVenda gives the new sale.
int32_t TController_Venda::GerarVendaEntrega(int32_t CodCaixa, int32_t CodEntrega, bool UsaDataPedido,
                                             bool ValidaProdutos_, const QString& Documento, const QString& Nome,
                                             db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.GerarVendaEntrega"));
  if (ValidaProdutos_) ValidaProdutos(2, CodCaixa, CodEntrega, c);
  return EmTransacao(c, [&] {
    // The reservation comes before the read, so the delivery is read after it has been claimed.
    // The 0 takes the place of the sale's code, since no sale exists yet.
    ReservaParaVenda(TOrigemVenda::Entrega, CodEntrega, 0, c);
    const auto entrega = TController_Entrega::GetEntrega(CodEntrega, c);
    // A delivery that is not found comes back as an object with code 0, not as a null pointer.
    if (entrega->Codentrega == 0) throw Exception(QStringLiteral("Entrega %1 não localizada").arg(CodEntrega));
    auto venda = NovaVenda(CodCaixa, 0, c);
    AplicaDadosEntrega(*venda, *entrega, UsaDataPedido, Documento, Nome);
    SalvaVenda(*venda, c);
    GerarProdutosEntrega(CodCaixa, venda->Codvenda, CodEntrega, c);
    GerarPagamentosEntrega(venda->Codvenda, CodEntrega, c);
    TController_Entrega::FinalizaEntrega(CodEntrega, venda->Codvenda, c);
    return venda->Codvenda;
  });
}

int32_t TController_Venda::GerarVendaMesa(int32_t CodCaixa, int32_t CodPedido, bool UsaDataPedido,
                                          bool ValidaProdutos_, const QString& Documento, const QString& Nome,
                                          db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.GerarVendaMesa"));
  if (ValidaProdutos_) ValidaProdutos(1, CodCaixa, CodPedido, c);
  return EmTransacao(c, [&] {
    ReservaParaVenda(TOrigemVenda::Mesa, CodPedido, 0, c);
    auto pedido = TController_Mesa::GetPedido(CodPedido, c);
    if (pedido->CodPedido == 0) throw Exception(QStringLiteral("Pedido %1 não localizado").arg(CodPedido));
    // The seller of the table order passes to the sale; a delivery sale is started with 0 instead.
    auto venda = NovaVenda(CodCaixa, pedido->Codvendedor, c);
    AplicaClienteMesa(*venda, *pedido, UsaDataPedido, Documento, Nome);
    SalvaVenda(*venda, c);
    // ImportaDadosMesa loads and saves its own copy of the sale, so the object held here is out of
    // date afterwards and only its code is used. Saving it again would overwrite the surcharge and
    // the order link just stored.
    ImportaDadosMesa(venda->Codvenda, *pedido, c);
    GerarProdutosMesa(CodCaixa, venda->Codvenda, CodPedido, c);
    GerarPagamentosMesa(venda->Codvenda, CodPedido, c);
    TController_Mesa::FinalizaPedido(*pedido, venda->Codvenda, c);
    // Comes last because FinalizaPedido still needs the order object.
    TController_Mesa::LiberaObjetoPedido(pedido);
    return venda->Codvenda;
  });
}

void TController_Venda::GerarProdutosEntrega(int32_t CodCaixa, int32_t CodVenda, int32_t CodEntrega,
                                             db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.GerarProdutosEntrega"));
  EmTransacao(c, [&] {
    const auto itens = TController_Entrega::GetProdutosVenda(CodEntrega, false, true, c);
    const auto saida = TbvEstoque::New(c)->Saida();
    for (const auto& i : *itens)
      GeraItem(CodCaixa, CodVenda,
               {i->Sequencia, i->Codproduto, i->Quantidade, i->Sequenciaacrescimo, i->Valorunitario, i->Valortotal},
               tmEntrega, 0, *saida, c);
    // Totals are worked out once, after all items are in, and also when the order has no items.
    RecalculaTotais(CodVenda, c);
  });
}

void TController_Venda::GerarProdutosMesa(int32_t CodCaixa, int32_t CodVenda, int32_t CodPedido,
                                          db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.GerarProdutosMesa"));
  EmTransacao(c, [&] {
    const auto itens = TController_Mesa::GetProdutos(CodPedido, false, true, c);
    const auto saida = TbvEstoque::New(c)->Saida();
    for (const auto& i : *itens)
      GeraItem(CodCaixa, CodVenda,
               {i->Sequencia, i->Codproduto, i->Quantidade, i->Sequenciaacrescimo, i->Valorunitario, i->Valortotal},
               tmPedido, CodPedido, *saida, c);
    RecalculaTotais(CodVenda, c);
  });
}

void TController_Venda::GerarPagamentosEntrega(int32_t CodVenda, int32_t CodEntrega, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.GerarPagamentosEntrega"));
  EmTransacao(c, [&] {
    // Read once for the whole loop: every payment line of the sale gets the same register data.
    const auto movimento = GetDadosMovimento(CodVenda, c);
    const auto parciais = TController_Entrega::GetPagamentos(CodEntrega, false, c);
    for (const auto& p : *parciais) {
      auto linha = LinhaPagamento(CodVenda, *p, *movimento, c);
      TController_PgtoVenda::Salvar(linha, c);
    }
  });
}

void TController_Venda::GerarPagamentosMesa(int32_t CodVenda, int32_t CodPedido, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.GerarPagamentosMesa"));
  EmTransacao(c, [&] {
    const auto movimento = GetDadosMovimento(CodVenda, c);
    const auto parciais = TController_Mesa::GetPagamentos(CodPedido, false, c);
    for (const auto& p : *parciais) {
      auto linha = LinhaPagamento(CodVenda, *p, *movimento, c);
      // These card and order links are filled for table orders only; the lines of a delivery leave
      // them at their defaults.
      linha.Tef = p->Tef;
      linha.Vinculado = p->Vinculado;
      linha.CodRespostaTef = p->CodRespostaTef;
      linha.Codpedidocomanda = CodPedido;
      TController_PgtoVenda::Salvar(linha, c);
    }
  });
}

void TController_Venda::ImportaDadosMesa(int32_t CodVenda, const TPedido& Pedido, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ImportaDadosMesa"));
  EmTransacao(c, [&] {
    TravaVenda(CodVenda, c);
    auto venda = GetVenda(CodVenda, c);
    if (venda->Codvenda == 0) VendaNaoLocalizada(CodVenda);
    // The order's amounts are added to what the sale already holds: starting from 4, a discount of
    // 10, a surcharge of 5 and a commission of 8 give 4 - 10 + 5 + 8 = 7. Importing the same order
    // twice would count it twice.
    venda->DescontoAcrescimoProduto =
        venda->DescontoAcrescimoProduto - Pedido.Descontopedido + Pedido.Acrescimopedido + Pedido.Valortotalcomissao;
    venda->CodPedido = Pedido.CodPedido;
    AcrescentaInformacaoComplementar(*venda,
                                     QStringLiteral("Mesa/Comanda: ") + TController_Mesa::GetNomeMesa(Pedido.Codmesa, c));
    // Here the sale exists, so the reservation names it. It comes before the save: if it throws,
    // the changed sale is not written.
    ReservaParaVenda(TOrigemVenda::Mesa, Pedido.CodPedido, CodVenda, c);
    SalvaVenda(*venda, c);
  });
}

void TController_Venda::ImportaDadosPedidoVenda(int32_t CodVenda, const TPedidoVenda& Pedido,
                                                db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ImportaDadosPedidoVenda"));
  EmTransacao(c, [&] {
    TravaVenda(CodVenda, c);
    auto venda = GetVenda(CodVenda, c);
    if (venda->Codvenda == 0) VendaNaoLocalizada(CodVenda);
    // The seller is replaced only when the order has one, whereas the customer below is always
    // replaced.
    if (Pedido.Codvendedor > 0) venda->Codvendedor = Pedido.Codvendedor;
    // Has to be set before the freight decision below, which tests this customer and not the one
    // the sale had before.
    venda->Codcliente = Pedido.Codcliente;
    venda->CodPedidoVenda = Pedido.Codpedidovenda;
    venda->CodPedido = Pedido.Codpedidovenda;
    venda->DescontoAcrescimoProduto += Pedido.DescontoAcrescimoLiquido();
    // With a freight of 5 on the sale and a fee of 12, a valid recipient leaves freight 17 and
    // surcharge unchanged; otherwise the surcharge grows by 17 and the freight becomes 0. Without
    // a fee, the freight is left alone.
    if (Pedido.TaxaDeEntrega > 0) {
      if (TController_Cliente::ValidaDestinatario(venda->Codcliente, true, c)) {
        venda->Entrega = true;
        venda->Valorfrete += Pedido.TaxaDeEntrega;
      } else {
        // A customer who cannot receive freight pays it, and the fee, as surcharge.
        venda->Entrega = false;
        venda->DescontoAcrescimoProduto += venda->Valorfrete + Pedido.TaxaDeEntrega;
        // Cleared only after it was added to the surcharge above; the other way round the amount
        // would be lost.
        venda->Valorfrete = 0;
      }
    }
    AcrescentaInformacaoComplementar(*venda, QStringLiteral("Pedido: Nº:") + QString::number(Pedido.Codpedidovenda));
    ReservaParaVenda(TOrigemVenda::PedidoVenda, Pedido.Codpedidovenda, CodVenda, c);
    SalvaVenda(*venda, c);
  });
}
