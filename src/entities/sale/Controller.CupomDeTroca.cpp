#include "entities/sale/Controller.CupomDeTroca.h"

#include "entities/product/Controller.SaldoProduto.h"
#include "entities/production/Controller.ItensSaida.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/BrFormat.h"

using namespace bv;
using T = TCupomDeTroca;

namespace {

// Where the coupon's units went out from when the item was sold, and how much of it they are: the linked
// product that gave for the item, else the item's own product (a composite item's kit comes back as the
// kit). No product when the item's stock never went out or came back since.
struct TEstoqueCupom {
  int32_t Codproduto = 0;
  double Quantidade = 0;
};

TEstoqueCupom EstoqueDoCupom(const T& cupom, db::Connection* conn)
{
  const TOperacaoSaida op =
      TController_ItensSaida::GetOperacaoSaida(TTipoMovimentacao::tmVenda, cupom.Sequencia, conn);
  if (op.Sequencia <= 0 || !op.BaixouEstoque || op.VoltouEstoque || op.Quantidade <= 0) return {};
  const double parte = cupom.QuantidadeTrocada() / op.Quantidade;
  if (op.CodBaixar > 0) return {op.CodBaixar, RoundABNT(op.QuantidadeBaixar * parte, 4)};
  const double saiu = op.CodProducao > 0 ? op.Quantidade : op.QuantidadeBaixada.value_or(op.Quantidade);
  return {op.CodProduto, RoundABNT(saiu * parte, 4)};
}

} // namespace

ibvDAO<T> TController_CupomDeTroca::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_CupomDeTroca::Get(int32_t Codcupomdetroca, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codcupomdetroca, Codcupomdetroca).Find(1);
  return dao->First();
}

void TController_CupomDeTroca::Salvar(T& Cupom, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(Cupom, 0);
}

void TController_CupomDeTroca::LiberarPorPagamento(int32_t Codpgtomovimentoecf, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_CupomDeTroca.LiberarPorPagamento"));
  EmTransacao(c, [&] {
    auto dao = GetDao(c);
    dao->AddWhere(&T::Codpgtomovimentoecf, Codpgtomovimentoecf).AddWhere(&T::Voltouestoque, true).Find();
    for (const auto& cupom : dao->Itens()) {
      const TEstoqueCupom e = EstoqueDoCupom(*cupom, c);
      if (e.Codproduto > 0 && e.Quantidade > 0)
        TController_SaldoProduto::BaixaQuantidade(e.Codproduto, e.Quantidade, c);
      GetDao(c)->Update({CampoValor(&T::Voltouestoque, false)},
                        {CampoValor(&T::Codcupomdetroca, cupom->Codcupomdetroca)});
    }
    GetDao(c)->Update({CampoValor(&T::Status, StatusCupomNaoUtilizado)},
                      {CampoValor(&T::Codpgtomovimentoecf, Codpgtomovimentoecf)});
  });
}

bool TController_CupomDeTroca::MarcarUtilizado(int32_t Codcupomdetroca, int32_t Codpgtomovimentoecf,
                                               db::Connection* conn)
{
  if (Codcupomdetroca <= 0) return false;
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_CupomDeTroca.MarcarUtilizado"));
  return EmTransacao(c, [&] {
    // Only a coupon not used yet: two tills handing in the same coupon never both take it. A row without
    // a status is free too ("<>" alone never matches a null).
    const auto marca = [&](TCVWhere livre) {
      return GetDao(c)->UpdateCondicional({CampoValor(&T::Status, StatusCupomUtilizado),
                                           CampoValor(&T::Codpgtomovimentoecf, Codpgtomovimentoecf)},
                                          {CampoValor(&T::Codcupomdetroca, Codcupomdetroca),
                                           CampoValor(&T::Status, StatusCupomUtilizado, livre)});
    };
    if (!marca(twDiferente) && !marca(twNull)) return false;
    const auto cupom = Get(Codcupomdetroca, c);
    // Its goods are never given back twice.
    if (cupom->Codcupomdetroca <= 0 || cupom->Voltouestoque) return true;
    const TEstoqueCupom e = EstoqueDoCupom(*cupom, c);
    if (e.Codproduto <= 0 || e.Quantidade <= 0) return true;
    TController_SaldoProduto::SobeQuantidade(e.Codproduto, e.Quantidade, c);
    GetDao(c)->Update({CampoValor(&T::Voltouestoque, true)},
                      {CampoValor(&T::Codcupomdetroca, Codcupomdetroca)});
    return true;
  });
}
