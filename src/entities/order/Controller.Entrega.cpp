/*
 * Reads deliveries with their items and payments, turns the items into sale lines and writes the
 * link between delivery and sale. Reads go through a new DAO per call and return detached objects,
 * while the small state changes update single columns by key. GetProdutosVenda builds on
 * GetProdutos and splits composite items with Decompoe. FinalizaEntrega resolves the connection
 * first, so that its read, the time of the last item and the update share one transaction.
 */
#include "entities/order/Controller.Entrega.h"

#include "entities/config/Controller.Configuracao2.h"
#include "entities/order/bvGanchosPedido.h"
#include "entities/production/Controller.ProdutoOrigemFinal.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/BrPercentual.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TEntrega;
using TItem = TProdutoEntrega;

namespace {

// A component line of a composite item, from one recipe row.
std::unique_ptr<TItem> LinhaComponente(const TItem& Item, const TProdutoOrigemFinal& Linha)
{
  // Only the fields set here are filled; the others keep their defaults. With 0.5 in the recipe
  // row and 3 composites sold, the line's quantity is 1.5.
  auto r = std::make_unique<TItem>();
  r->Sequencia = Item.Sequencia;
  r->Codproduto = Linha.Codprodutoorigem;
  r->Quantidade = RoundABNT(Linha.Quantidade * Item.Quantidade, 4);
  r->Valortotal = CalculaPercentual(Item.Valortotal, Linha.PercentualPreco);
  // A line of quantity 0 has no unit value.
  r->Valorunitario = r->Quantidade == 0 ? 0 : RoundABNT(r->Valortotal / r->Quantidade, 10);
  return r;
}

// The composite item as one line per recipe row, appended to Destino.
void Decompoe(const TItem& Item, const TObjectList<TProdutoOrigemFinal>& Receita, TListaProdutoEntrega& Destino)
{
  double soma = 0;
  TItem* maior = nullptr;
  for (const auto& linha : Receita) {
    TItem& nova = Destino.Add(LinhaComponente(Item, *linha));
    soma += nova.Valortotal;
    if (!maior || nova.Valortotal > maior->Valortotal) maior = &nova;
  }
  const double diferenca = RoundABNT(Item.Valortotal - soma, 2);
  // An empty recipe leaves maior null and adds nothing. The unit value is worked out again because
  // the total it came from has changed.
  if (maior && diferenca != 0) {
    maior->Valortotal += diferenca;
    maior->Valorunitario = maior->Quantidade == 0 ? 0 : RoundABNT(maior->Valortotal / maior->Quantidade, 10);
  }
}

} // namespace

ibvDAO<T> TController_Entrega::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

ibvDAO<TPagamentoParcial> TController_Entrega::GetDaoPagamentoParcial(db::Connection* conn)
{
  return NewDAO<TPagamentoParcial>(conn, true);
}

ibvDAO<TItem> TController_Entrega::GetDaoProdutoEntrega(db::Connection* conn)
{
  return NewDAO<TItem>(conn, true);
}

// A missing row gives a default object, so callers test Codentrega for 0 and not the pointer.
std::unique_ptr<T> TController_Entrega::GetEntrega(int32_t CodEntrega, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codentrega, CodEntrega).Find();
  return dao->First();
}

std::unique_ptr<TListaProdutoEntrega> TController_Entrega::GetProdutos(int32_t CodEntrega, bool ComCancelados,
                                                                       bool ComAcrescimos, db::Connection* conn)
{
  auto dao = GetDaoProdutoEntrega(conn);
  dao->AddWhere(&TItem::Codentrega, CodEntrega);
  if (!ComAcrescimos) dao->AddWhere(&TItem::Sequenciaacrescimo, 0);
  if (!ComCancelados) dao->AddWhere(&TItem::Cancelado, false);
  dao->Order(&TItem::Sequencia).Find();
  return dao->ItensCopia();
}

std::unique_ptr<TListaProdutoEntrega> TController_Entrega::GetProdutosVenda(int32_t CodEntrega, bool ComCancelados,
                                                                            bool ComAcrescimos, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Entrega.GetProdutosVenda"));
  const bool semAcrescimos = TController_Configuracao2::NaoImportarAcrescimoEntrega();
  auto lidos = GetProdutos(CodEntrega, ComCancelados, ComAcrescimos, c);
  auto r = std::make_unique<TListaProdutoEntrega>();
  // Extract hands each item over from the list just read, so it is either moved into the result or
  // dropped, in the order of Sequencia.
  while (!lidos->isEmpty()) {
    auto item = lidos->Extract(0);
    if (item->Sequenciaacrescimo >= 1) {
      if (semAcrescimos) continue;
      // The add-on stays visible in the sale but adds nothing to its total.
      item->Valorunitario = 0;
      item->Valortotal = 0;
      r->Add(std::move(item));
      continue;
    }
    // The recipe lookup comes last, so it runs only for composites that register their components.
    // A composite without a recipe goes into the sale as one ordinary line.
    if (item->Tipo != u"Composto" || !item->RegistrarItensCompostoIndividualmente ||
        !TController_ProdutoOrigemFinal::PossuiComposicao(item->Codproduto, c)) {
      r->Add(std::move(item));
      continue;
    }
    Decompoe(*item, *TController_ProdutoOrigemFinal::GetComposicao(item->Codproduto, c), *r);
  }
  return r;
}

std::unique_ptr<TListaPagamentoParcial> TController_Entrega::GetPagamentos(int32_t CodEntrega, bool ComCancelados,
                                                                           db::Connection* conn)
{
  auto dao = GetDaoPagamentoParcial(conn);
  dao->AddWhere(&TPagamentoParcial::Codentrega, CodEntrega);
  if (!ComCancelados) dao->AddWhere(&TPagamentoParcial::Cancelado, false);
  dao->Order(&TPagamentoParcial::Codpagamentoparcial).Find();
  return dao->ItensCopia();
}

TDateTime TController_Entrega::GetUltimaInsercao(int32_t CodEntrega, db::Connection* conn)
{
  auto dao = GetDaoProdutoEntrega(conn);
  // One aggregate row is read, the maximum insertion time, instead of loading the items.
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<TItem>(&TItem::DataHoraInsercao).Nome(), TCATMax)})
      .AddWhere(&TItem::Codentrega, CodEntrega)
      .Find(1);
  return dao->First()->DataHoraInsercao;
}

void TController_Entrega::FinalizaEntrega(int32_t CodEntrega, int32_t CodVenda, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Entrega.FinalizaEntrega"));
  EmTransacao(c, [&] {
    auto entrega = GetEntrega(CodEntrega, c);
    // Without this test a missing delivery would go on as a default object with key 0.
    if (entrega->Codentrega == 0) throw Exception(QStringLiteral("Entrega %1 não localizada").arg(CodEntrega));
    entrega->Status = QStringLiteral("Fechada");
    entrega->CodVenda = CodVenda;
    // A closing time already stored is kept; the last item's time only fills a gap.
    if (entrega->Datahorafechamento.Val <= 0) entrega->Datahorafechamento = GetUltimaInsercao(CodEntrega, c);
    GetDao(c)->Update({&T::Status, &T::CodVenda, &T::Datahorafechamento}, *entrega);
    // The dashboard's movement is written with the delivery it reports.
    if (pedido::ganchos::EnfileirarEntregaDashboard) {
      // A failing dashboard hook is swallowed here, so it cannot undo the settling.
      try {
        pedido::ganchos::EnfileirarEntregaDashboard(CodEntrega, QStringLiteral("FINALIZACAO"));
      } catch (...) {
      }
    }
  });
}

void TController_Entrega::SetCodVenda(int32_t CodEntrega, int32_t CodVenda, db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::CodVenda, CodVenda)}, {CampoValor(&T::Codentrega, CodEntrega)});
}

void TController_Entrega::Fecha(int32_t CodEntrega, db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::Status, QStringLiteral("Fechada"))}, {CampoValor(&T::Codentrega, CodEntrega)});
}

bool TController_Entrega::FechaSemItens(int32_t CodEntrega, db::Connection* conn)
{
  try {
    // Cancelled items and add-on lines are filtered out, so a delivery holding nothing else counts
    // as empty and is closed.
    if (GetProdutos(CodEntrega, false, false, conn)->Count() > 0) return false;
    Fecha(CodEntrega, conn);
    return true;
  } catch (...) {
    return false;
  }
}

void TController_Entrega::DesvinculaVenda(int32_t CodVenda, db::Connection* conn)
{
  // The column is set to null, not 0, in each delivery that names this sale.
  GetDao(conn)->Update({NovoCampoValorNull(Membro<T>(&T::CodVenda).Nome())},
                       {CampoValor(&T::CodVenda, CodVenda)});
}

double TController_Entrega::TaxaEntregaDaVenda(int32_t CodVenda, db::Connection* conn)
{
  // Sale number 0 or below is answered without a query, so it cannot match deliveries by such a
  // value.
  if (CodVenda <= 0) return 0;
  auto dao = GetDao(conn);
  dao->AddWhere(&T::CodVenda, CodVenda).Find();
  return dao->First()->Taxaentrega;
}
