// The sale items as stock-out operations, and the promotion discounts spread over items.
#include "entities/production/Controller.ItensSaida.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/uComandosVenda.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace bv;
using T = TProdutoVenda;

// This and the next two methods only fix the movement type to tmVenda; TController_ItensSaida does
// the work.
TOperacaoSaida TController_ProdutoVenda::GetOperacaoSaida(int32_t sequencia, db::Connection* conn)
{
  return TController_ItensSaida::GetOperacaoSaida(TTipoMovimentacao::tmVenda, sequencia, conn);
}

TOperacoesSaida TController_ProdutoVenda::GetOperacoesSaida(int32_t codvenda, db::Connection* conn)
{
  return TController_ItensSaida::GetOperacoesSaida(TTipoMovimentacao::tmVenda, codvenda, conn);
}

void TController_ProdutoVenda::AtualizaDadosEstoque(const TOperacaoSaida& Operacao, db::Connection* conn)
{
  TController_ItensSaida::AtualizaDadosEstoque(TTipoMovimentacao::tmVenda, Operacao, conn);
}

// Built from the item in memory with no database read, so it is only as fresh as Item.
// QuantidadeBaixada is not filled here and keeps its default.
TOperacaoSaida TController_ProdutoVenda::ToOperacaoSaida(const TProdutoVenda& Item)
{
  TOperacaoSaida op;
  op.Sequencia = Item.Sequencia;
  op.CodProduto = Item.Codproduto;
  op.CodOperacao = Item.Codvenda;
  op.CodCfop = Item.Codcfop;
  op.Quantidade = Item.Quantidade;
  op.BaixouEstoque = Item.BaixouEstoque;
  op.CodProducao = Item.CodProducao;
  op.QuantidadeBaixar = Item.QuantidadeProduto;
  op.CodBaixar = Item.CodBaixar;
  op.VoltouEstoque = Item.VoltouEstoque;
  op.QuantidadeProduto = Item.QuantidadeBaixar;
  op.CodBaixarNoEstoque = Item.CodBaixarNoEstoque;
  op.TipoProduto = Item.TipoProduto;
  return op;
}

namespace {
// What a promotion reads of an item (key, sale, product and quantity first) and, from the fifth on, what it
// writes.
const QStringList& CamposPromocao()
{
  // GravaPromocao drops the first four names with mid(4) and writes the other eight, so the order
  // matters: one more read-only column must go before Valorunitario, and the 4 there must become
  // 5.
  static const QStringList campos{Membro<T>(&T::Sequencia).Prop().Name,
                                  Membro<T>(&T::Codvenda).Prop().Name,
                                  Membro<T>(&T::Codproduto).Prop().Name,
                                  Membro<T>(&T::Quantidade).Prop().Name,
                                  Membro<T>(&T::Valorunitario).Prop().Name,
                                  Membro<T>(&T::Valortotal).Prop().Name,
                                  Membro<T>(&T::Descontoitem).Prop().Name,
                                  Membro<T>(&T::Scanntech_Desconto).Prop().Name,
                                  Membro<T>(&T::Scanntech_Codpromo).Prop().Name,
                                  Membro<T>(&T::Scanntech_Unitario_Anterior).Prop().Name,
                                  Membro<T>(&T::Scanntech_Valor_Total_Anterior).Prop().Name,
                                  Membro<T>(&T::Scanntech_Desconto_Item_Anterior).Prop().Name};
  return campos;
}
} // namespace


std::unique_ptr<TListaProdutoVenda> TController_ProdutoVenda::GetPorProduto(int32_t codvenda, int32_t codproduto,
                                                                            db::Connection* conn)
{
  return GetPorProdutos(codvenda, {codproduto}, conn);
}

// An empty list answers at once, with no query. The items are read with just the columns of
// CamposPromocao, so they suit the promotion methods and not a save of the whole row.
std::unique_ptr<TListaProdutoVenda> TController_ProdutoVenda::GetPorProdutos(int32_t codvenda,
                                                                             const QList<int32_t>& codprodutos,
                                                                             db::Connection* conn)
{
  if (codprodutos.isEmpty()) return std::make_unique<TListaProdutoVenda>();
  auto dao = GetDao(conn);
  dao->Campos(CamposPromocao());
  dao->AddWhere(&T::Codvenda, codvenda).AddWhereIn(&T::Codproduto, codprodutos).AddWhereIsNull(&T::StatusAtualizado);
  dao->Order(&T::Sequencia).Find();
  return dao->ItensCopia();
}

std::unique_ptr<TListaProdutoVenda> TController_ProdutoVenda::GetPorSequencias(int32_t codvenda,
                                                                               const QList<int32_t>& sequencias,
                                                                               db::Connection* conn)
{
  auto r = std::make_unique<TListaProdutoVenda>();
  if (sequencias.isEmpty()) return r;
  auto dao = GetDao(conn);
  dao->Campos(CamposPromocao());
  dao->AddWhere(&T::Codvenda, codvenda).AddWhereIn(&T::Sequencia, sequencias).Find();
  auto lidos = dao->ItensCopia();
  // The query sets no order; this loop restores that of sequencias. A key without a row is
  // skipped, and a key listed twice gets its item once, as Extract has already taken it out of
  // lidos.
  for (int32_t s : sequencias)
    for (int i = 0; i < lidos->Count(); ++i)
      if ((*lidos)[i].Sequencia == s) {
        r->Add(lidos->Extract(i));
        break;
      }
  return r;
}

double TController_ProdutoVenda::SomaValorTotal(const std::vector<T*>& itens)
{
  double soma = 0;
  for (const T* i : itens)
    soma += i->Valortotal;
  return soma;
}

namespace {

// The item's total falls by the share (its own earlier discount and surcharge stay in it); the unit value
// follows the total.
void DescontaDoItem(T& item, double parte)
{
  item.Scanntech_Desconto = RoundABNT(item.Scanntech_Desconto + parte, 2);
  item.Descontoitem = RoundABNT(item.Descontoitem + parte, 2);
  item.Valortotal = RoundABNT(item.Valortotal - parte, 2);
  // The rounded unit value need not multiply back to the total: 10.00 over 3 units gives 3.33, and
  // 3 x 3.33 is 9.99. A quantity of 0 gives 0 instead of a division by zero.
  item.Valorunitario = item.Quantidade != 0 ? RoundABNT(item.Valortotal / item.Quantidade, 2) : 0;
}

} // namespace

void TController_ProdutoVenda::RateiaDescontoPromocao(const std::vector<T*>& itens, double desconto,
                                                      int32_t codpromocao, db::Connection* conn)
{
  DescontaPromocao(itens, desconto, codpromocao);
  GravaPromocao({itens.begin(), itens.end()}, conn);
}

// Each item takes a share in proportion to its total, rounded to cents, and the rounding rest goes
// to the item with the largest total left. Three items of 10.00 sharing 10.00 take 3.33 each; the
// missing 0.01 falls on the first, which ends at 6.66 with 3.34 off.
void TController_ProdutoVenda::DescontaPromocao(const std::vector<T*>& itens, double desconto, int32_t codpromocao)
{
  if (itens.empty() || desconto <= 0) return;
  const double total = SomaValorTotal(itens);
  // Keeps the division below from a zero total, and throws before any item has been changed.
  if (std::abs(total) < 0.005)
    throw Exception(QStringLiteral("Desconto da promoção %1 sobre itens de valor total zero").arg(codpromocao));
  const double fator = RoundABNT(desconto / total, 15);
  double soma = 0;
  T* maior = itens.front();
  for (T* item : itens) {
    // The values from before the first promotion stay saved, so clearing gives them back.
    if (!item->Scanntech_Unitario_Anterior.HasValue()) {
      item->Scanntech_Unitario_Anterior = item->Valorunitario;
      item->Scanntech_Valor_Total_Anterior = item->Valortotal;
      item->Scanntech_Desconto_Item_Anterior = item->Descontoitem;
    }
    const double parte = RoundABNT(item->Valortotal * fator, 2);
    soma += parte;
    // Cleared so that this column holds the present promotion's share alone, while Descontoitem
    // goes on adding up.
    item->Scanntech_Desconto = 0;
    DescontaDoItem(*item, parte);
    item->Scanntech_Codpromo = codpromocao;
    if (item->Valortotal > maior->Valortotal) maior = item;
    // Shares rounded up can use up the discount early; the items after that point stay as they
    // were.
    if (soma >= desconto - 0.000001) break;
  }
  // The rest is negative when the shares were rounded up: 2.00 over three items of 10.00 gives
  // 0.67 each, 2.01 in all, so 0.01 goes back to one item.
  const double resto = RoundABNT(desconto - soma, 15);
  if (std::abs(resto) >= 0.000001) DescontaDoItem(*maior, resto);
}

void TController_ProdutoVenda::DevolvePromocaoSobreposta(int32_t codvenda, int32_t codpromocao, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos(CamposPromocao());
  dao->AddWhere(&T::Codvenda, codvenda).AddWhere(&T::Scanntech_Codpromo, codpromocao);
  dao->Order(&T::Sequencia).Find();
  auto itens = dao->ItensCopia();
  std::vector<const T*> devolvidos;
  for (int i = 0; i < itens->Count(); ++i) {
    T& item = (*itens)[i];
    // Only an item whose values before this promotion were not the saved ones carries an earlier one.
    if (!item.Scanntech_Desconto_Item_Anterior.HasValue() ||
        std::abs(item.Descontoitem - item.Scanntech_Desconto - item.Scanntech_Desconto_Item_Anterior.Value()) < 0.005)
      continue;
    DescontaDoItem(item, -item.Scanntech_Desconto);
    item.Scanntech_Desconto = 0;
    item.Scanntech_Codpromo = 0;
    devolvidos.push_back(&item);
  }
  GravaPromocao(devolvidos, conn);
}

namespace {
// The items whose promotion columns wait to be written together, the latest values of each.
thread_local std::vector<std::unique_ptr<T>>* tPromocaoAdiada = nullptr;
} // namespace

// A nested call joins the outer one, which writes at its end on its own conn. Until then the
// waiting values are not in the table, so a read inside fn gets the stored ones.
void TController_ProdutoVenda::GravaPromocaoAoFim(const std::function<void()>& fn, db::Connection* conn)
{
  if (tPromocaoAdiada) {
    fn();
    return;
  }
  std::vector<std::unique_ptr<T>> adiados;
  tPromocaoAdiada = &adiados;
  const auto grava = [&] {
    // Must be cleared first: otherwise GravaPromocao would queue the items again instead of
    // writing them, and the pointer would outlive adiados.
    tPromocaoAdiada = nullptr;
    std::vector<const T*> itens;
    for (const auto& i : adiados)
      itens.push_back(i.get());
    GravaPromocao(itens, conn);
  };
  try {
    fn();
  } catch (...) {
    // What was queued before fn failed is still written, and the failure then goes on to the
    // caller.
    grava();
    throw;
  }
  grava();
}

void TController_ProdutoVenda::GravaPromocao(const std::vector<const T*>& itens, db::Connection* conn)
{
  if (itens.empty()) return;
  if (tPromocaoAdiada) {
    for (const T* item : itens) {
      const auto igual = std::find_if(tPromocaoAdiada->begin(), tPromocaoAdiada->end(),
                                      [&](const auto& a) { return a->Sequencia == item->Sequencia; });
      // The queue keeps copies, so the caller's items may be freed before the write. A later call
      // with the same Sequencia replaces the earlier copy, which leaves one entry per item.
      if (igual != tPromocaoAdiada->end())
        **igual = *item;
      else
        tPromocaoAdiada->push_back(std::make_unique<T>(*item));
    }
    return;
  }
  static const QStringList campos = CamposPromocao().mid(4);
  std::vector<const TbvEntidade*> linhas(itens.begin(), itens.end());
  venda::AtualizaLinhas(ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.GravaPromocao")), linhas, campos);
}
