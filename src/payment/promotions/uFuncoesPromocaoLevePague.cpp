// Buy-X-pay-Y: of every `leve` units of the product the customer pays `pague`, up to `maximo` units per
// sale, at the product's registered price.
#include "entities/sale/Controller.Venda.h"
#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/uDMPromocaoLevePague.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/promotions/uPromocoesInterno.h"
#include "persistence/bvLinha.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"
#include "till/uPDVInterno.h"

using namespace bv::promocao;

namespace {

// A product of the sale in a buy-X-pay-Y promotion: sold, take, pay and most units, and its price.
struct TLinhaLevePague final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpromocao = 0, Codproduto = 0;
  double Qtdproduto = 0, Leve = 0, Pague = 0, Maximo = 0, Preco = 0;
  QString Descricao;
};
const bv::EntityMeta& TLinhaLevePague::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaLevePague>("uFuncoesPromocaoLevePague.TLinhaLevePague")
                                   .prop(BV_MEMBRO(Codpromocao))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Qtdproduto))
                                   .prop(BV_MEMBRO(Leve))
                                   .prop(BV_MEMBRO(Pague))
                                   .prop(BV_MEMBRO(Maximo))
                                   .prop(BV_MEMBRO(Preco))
                                   .prop(BV_MEMBRO(Descricao))
                                   .build();
  return m;
}
using TLinha = TLinhaLevePague;

// The rows of the sale; a row that takes no unit, or pays fewer than none, is left out, with its reason
// logged. Paying 0 of them gives the units away.
std::vector<TLinha> Linhas(bv::db::Query& q)
{
  std::vector<TLinha> r;
  for (TLinha& l : bv::LeLinhas<TLinha>(q)) {
    if (!(l.Leve > 0) || !(l.Pague >= 0)) {
      bv::LogErro(QStringLiteral("PromocaoLevePague"),
                  QStringLiteral("promoção %1, produto %2 ignorada: leve %3 deve ser acima de 0 e pague %4 não "
                                 "negativo")
                      .arg(l.Codpromocao)
                      .arg(l.Codproduto)
                      .arg(bv::FloatToStr(l.Leve), bv::FloatToStr(l.Pague)));
      continue;
    }
    r.push_back(std::move(l));
  }
  return r;
}

} // namespace

double TFuncoesPromocaoLevePague::Desconto(double Q, double L, double P, double X, double preco, double* livre)
{
  if (livre) *livre = 0;
  if (!(L > 0) || !(P >= 0) || Q < L) return 0;
  const double Ql = (X > 0 && X < Q) ? X : Q;
  const double F = Ql / L * (L - P);
  if (!(F > 0)) return 0;
  if (livre) *livre = F;
  return bv::RoundABNT(F * preco, 2);
}

void TFuncoesPromocaoLevePague::AlertaPromocao(int codvenda)
{
  const bool efetivar = bv::pdv::Configuracao("pdvalertamoleveepagueefetivar");
  const bool participe = bv::pdv::Configuracao("pdvalertapromoleveepague");
  if (!efetivar && !participe) return;
  bv::db::Query& q = TDMPromocaoLevePague::Reabre(codvenda);
  if (q.IsEmpty()) return;
  TAlertaPromocaoRegras r(bv::promocao::ganchos::JanelaAlertaPromoLevePague.Nome());
  r.Titulos = {QStringLiteral("Cód"),   QStringLiteral("Produto"), QStringLiteral("Comprou"),
               QStringLiteral("A Cada"), QStringLiteral("Pague"),   QStringLiteral("Falta Para Atingir Promoção"),
               QStringLiteral("QTD Máximo Para Promoção")};
  double soma = 0;
  // The product's column holds its description's first 50 characters.
  for (const TLinha& l : Linhas(q)) {
    soma += std::max(0.0, Desconto(l.Qtdproduto, l.Leve, l.Pague, l.Maximo, l.Preco));
    r.Linhas.push_back({QString::number(l.Codproduto), l.Descricao.left(50), Numero(l.Qtdproduto), Numero(l.Leve),
                        Numero(l.Pague), Numero(std::max(0.0, l.Leve - l.Qtdproduto)),
                        l.Maximo > 0 ? Numero(l.Maximo) : QStringLiteral("SEM LIMITE")});
  }
  if (soma > 0) {
    if (!efetivar) return;
    r.Alerta = QStringLiteral("Parabéns! Você Receberá um Desconto de R$ ") + Valor2(soma) +
               QStringLiteral(" ao Concluir esta Compra Referente aos Produtos") +
               QStringLiteral(" da Promoção Leve e Pague. ") + QStringLiteral("\r") +
               QStringLiteral("Confira os Produtos Participantes e as Quantidades");
  } else {
    if (!participe) return;
    r.Alerta = QStringLiteral(
        "Atenção: Participe da Promoção Leve e Pague.\rConfira os Produtos Participantes e as Quantidades");
  }
  Mostra(r);
}

void TFuncoesPromocaoLevePague::Aplicar(int codvenda)
{
  bv::db::Query& q = TDMPromocaoLevePague::Reabre(codvenda);
  if (q.IsEmpty()) return;
  std::vector<TController_Venda::TDescontoPromocao> descontos;
  for (const TLinha& l : Linhas(q)) {
    double F = 0;
    const double D = Desconto(l.Qtdproduto, l.Leve, l.Pague, l.Maximo, l.Preco, &F);
    if (D > 0) descontos.push_back({F, {l.Codproduto}, D, l.Codpromocao});
  }
  TController_Venda::AplicaDescontosPromocao(codvenda, descontos);
}
