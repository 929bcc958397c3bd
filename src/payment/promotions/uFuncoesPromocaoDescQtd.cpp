// Quantity steps: a fixed amount off for every completed step of quantity, per product or over the
// summed quantity of all the promotion's products.
#include "entities/sale/Controller.Venda.h"
#include "frame/uHelperArray.h"
#include "payment/promotions/uDMPromocoes.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/promotions/uPromocoesInterno.h"
#include "persistence/bvLinha.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"

using namespace bv::promocao;

namespace {



// A promotion's step and its amount, with what the sale sold of its product (or of all its products,
// listed by code).
struct TLinhaPassoPromocao final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpromocao = 0;
  double Quantidade = 0, Valordesconto = 0, Qtdvendida = 0;
  int Codproduto = 0;
  QString Produtos;
};
const bv::EntityMeta& TLinhaPassoPromocao::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaPassoPromocao>("uFuncoesPromocaoDescQtd.TLinhaPassoPromocao")
                                   .prop(BV_MEMBRO(Codpromocao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Valordesconto))
                                   .prop(BV_MEMBRO(Qtdvendida))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Produtos))
                                   .build();
  return m;
}
using TPasso = TLinhaPassoPromocao;

// The steps, the discount and the quantity they cover; false (the reason logged) for a step of 0.
bool Passos(const TPasso& l, double& D, double& N)
{
  const int promocao = l.Codpromocao;
  const double passo = l.Quantidade;
  if (!(passo > 0)) {
    bv::LogErro(QStringLiteral("PromocaoDescQtd"),
                QStringLiteral("promoção %1 ignorada: quantidade a atingir %2 deve ser acima de 0")
                    .arg(promocao)
                    .arg(bv::FloatToStr(passo)));
    return false;
  }
  const int S = Quantas(l.Qtdvendida, passo);
  if (S <= 0) return false;
  D = bv::RoundABNT(S * l.Valordesconto, 2);
  N = passo * S;
  return D > 0;
}

} // namespace

void TFuncoesPromocaoDescQtd::AplicarDesconto(int codvenda)
{
  bv::db::Query& q = Consulta(TDMPromocaoDescQtd::DM().QProdutosAplicar, codvenda);
  std::vector<TController_Venda::TDescontoPromocao> descontos;
  for (const TPasso& l : bv::LeLinhas<TPasso>(q, {&TPasso::Codpromocao, &TPasso::Quantidade, &TPasso::Valordesconto,
                                                    &TPasso::Qtdvendida, &TPasso::Codproduto})) {
    double D = 0, N = 0;
    if (!Passos(l, D, N)) continue;
    descontos.push_back({N, {l.Codproduto}, D, l.Codpromocao});
  }
  TController_Venda::AplicaDescontosPromocao(codvenda, descontos);
}

void TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(int codvenda)
{
  bv::db::Query& q = Consulta(TDMPromocaoDescQtdGrupo::DM().QProdutosAplicar, codvenda);
  std::vector<TController_Venda::TDescontoPromocao> descontos;
  for (const TPasso& l : bv::LeLinhas<TPasso>(q, {&TPasso::Codpromocao, &TPasso::Quantidade, &TPasso::Valordesconto,
                                                    &TPasso::Qtdvendida, &TPasso::Produtos})) {
    double D = 0, N = 0;
    if (!Passos(l, D, N)) continue;
    QList<int32_t> produtos;
    SeparaInteiros(produtos, l.Produtos);
    descontos.push_back({N, produtos, D, l.Codpromocao});
  }
  TController_Venda::AplicaDescontosPromocao(codvenda, descontos);
}
