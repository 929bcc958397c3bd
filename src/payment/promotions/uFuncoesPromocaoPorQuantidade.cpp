// Quantity promotions: a promotional unit price once the sale holds the product's minimum quantity, up
// to its maximum; some only for resellers, for the customers linked to them, or with their forms of
// payment.
#include "entities/sale/Controller.Venda.h"
#include "frame/uFuncoesUteis.h"
#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/uDMPromocaoPorQuantidade.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/promotions/uPromocoesInterno.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "persistence/bvLinha.h"
#include "platform/rtl/BrFormat.h"
#include "till/uPDVInterno.h"

#include <QList>
#include <vector>

using namespace bv::promocao;

namespace {

// A product of the sale in a quantity promotion, as the alert lists it.
struct TLinhaAlertaQuantidade final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codproduto = 0;
  QString Descricaoproduto;
  // Falta is the quantity still missing to reach the minimum; Descontoacumulado is added up over
  // the rows to choose the alert's text.
  double Qtd = 0, Quantidademinima = 0, Falta = 0, Descontoacumulado = 0, Qtdmaximaporquantidade = 0;
};
const bv::EntityMeta& TLinhaAlertaQuantidade::Meta()
{
  // Built on the first call and shared by the later ones. A field belongs to the entity's
  // description only through its own prop entry, so a new field needs one here too.
  static const bv::EntityMeta& m =
      bv::entity<TLinhaAlertaQuantidade>("uFuncoesPromocaoPorQuantidade.TLinhaAlertaQuantidade")
          .prop(BV_MEMBRO(Codproduto))
          .prop(BV_MEMBRO(Descricaoproduto))
          .prop(BV_MEMBRO(Qtd))
          .prop(BV_MEMBRO(Quantidademinima))
          .prop(BV_MEMBRO(Falta))
          .prop(BV_MEMBRO(Descontoacumulado))
          .prop(BV_MEMBRO(Qtdmaximaporquantidade))
          .build();
  return m;
}

// A product of the sale in a quantity promotion, with what its discount is worked out from.
struct TLinhaProdutoQuantidade final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpromocao = 0, Codproduto = 0;
  // Unitariocalculado is the unit price the promotional one is compared with; a
  // Qtdmaximaporquantidade of 0 sets no upper limit.
  double Quantidade = 0, Quantidademinima = 0, Qtdmaximaporquantidade = 0, Precopromocao = 0, Unitariocalculado = 0;
};
const bv::EntityMeta& TLinhaProdutoQuantidade::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaProdutoQuantidade>("uFuncoesPromocaoPorQuantidade.TLinhaProdutoQuantidade")
          .prop(BV_MEMBRO(Codpromocao))
          .prop(BV_MEMBRO(Codproduto))
          .prop(BV_MEMBRO(Quantidade))
          .prop(BV_MEMBRO(Quantidademinima))
          .prop(BV_MEMBRO(Qtdmaximaporquantidade))
          .prop(BV_MEMBRO(Precopromocao))
          .prop(BV_MEMBRO(Unitariocalculado))
          .build();
  return m;
}

// The discount a payment-tied quantity promotion makes available.
struct TLinhaDisponivelQuantidade final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpromocao = 0;
  double Descontoacumulado = 0;
};
const bv::EntityMeta& TLinhaDisponivelQuantidade::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaDisponivelQuantidade>("uFuncoesPromocaoPorQuantidade.TLinhaDisponivelQuantidade")
          .prop(BV_MEMBRO(Codpromocao))
          .prop(BV_MEMBRO(Descontoacumulado))
          .build();
  return m;
}

// The discounts the sale's rows of QProdutos earn, in its order; the promotion of its last row.
int Descontos(int codvenda, bool porFp, std::vector<TController_Venda::TDescontoPromocao>& descontos)
{
  bv::db::Query& q = TDMPromocaoPorQuantidade::Reabre(TDMPromocaoPorQuantidade::DM().QProdutos);
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.ParamByName(u"porfp").SetAsBoolean(porFp);
  q.Open();
  int ultima = 0;
  for (const auto& l : bv::LeLinhas<TLinhaProdutoQuantidade>(q)) {
    // Also the promotion the discount pushed below is recorded under, so it is set before a check
    // can skip the row.
    ultima = l.Codpromocao;
    const double Q = l.Quantidade, M = l.Quantidademinima, X = l.Qtdmaximaporquantidade, P = l.Precopromocao,
                 U = l.Unitariocalculado;
    // Reaching the minimum exactly is enough: with a minimum of 5, 5 units earn the price and 4.9
    // do not. The second test drops an empty quantity when the minimum is 0.
    if (Q < M || !(Q > 0)) continue;
    // Units above the maximum earn nothing: 12 bought with a maximum of 10 give N = 10, while a
    // maximum of 0 lets all 12 count.
    const double N = (X > 0 && Q >= X) ? X : Q;
    // Rounded once over the whole quantity, not per unit: 10 units at 3.99 with a promotional 3.49
    // give 39.90 - 34.90 = 5.00.
    const double D = bv::RoundABNT(U * N - P * N, 2);
    // A promotional price equal to or above the calculated one is skipped, so it cannot turn into
    // a surcharge.
    if (!(D > 0)) continue;
    descontos.push_back({N, {l.Codproduto}, D, ultima});
  }
  return ultima;
}
} // namespace

// Informs only: the rows and their sum go to a window, and no discount is written here. Nothing is
// shown when the setting is off or the sale has no product in such a promotion.
void TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(int codvenda)
{
  TDMPromocaoPorQuantidade& dm = TDMPromocaoPorQuantidade::DM();
  if (!bv::pdv::Configuracao("exibiralertapromocaoporquantidade")) return;
  bv::db::Query* q = &TDMPromocaoPorQuantidade::Reabre(dm.QAlertaPromocaoPorQuantidade);
  q->ParamByName(u"codvenda").SetAsInteger(codvenda);
  q->Open();
  if (q->IsEmpty()) return;
  TFuncoesUteis::Carregando(TCInicio);
  TAlertaPromocaoRegras r(bv::promocao::ganchos::JanelaAlertaPromocaoPorQuantidade.Nome());
  // Titles and row cells are matched by position, so a column added or moved here must change in
  // the push_back below as well.
  r.Titulos = {QStringLiteral("Cód"),
               QStringLiteral("Produto"),
               QStringLiteral("Comprou"),
               QStringLiteral("QTD Mínima Para Desconto"),
               QStringLiteral("QTD Falta Para Atingir Desconto"),
               QStringLiteral("Valor Total Desconto"),
               QStringLiteral("QTD Máxima Para Desconto")};
  double soma = 0;
  for (const auto& l : bv::LeLinhas<TLinhaAlertaQuantidade>(*q)) {
    soma += l.Descontoacumulado;
    r.Linhas.push_back({QString::number(l.Codproduto), l.Descricaoproduto, Numero(l.Qtd), Numero(l.Quantidademinima),
                        Numero(l.Falta), Valor2(l.Descontoacumulado), Numero(l.Qtdmaximaporquantidade)});
  }
  if (soma > 0)
    r.Alerta = QStringLiteral("Parabéns! Você Receberá um Desconto de R$ ") + Valor2(soma) +
               QStringLiteral(" ao Concluir esta Compra Referente aos Produtos") +
               QStringLiteral(" da Promoção Por Quantidade Comprada") + QStringLiteral("\r") +
               QStringLiteral("Confira os Produtos Participantes e as Quantidades");
  else
    r.Alerta = QStringLiteral(
        "Atenção: Participe da Promoção Por Quantidade\rConfira os Produtos Participantes e as Quantidades");
  // The Carregando started above has to be ended on both ways out; a failure of the window ends it
  // and then goes on to the caller.
  try {
    Mostra(r);
  } catch (...) {
    TFuncoesUteis::Carregando(TCFim);
    throw;
  }
  TFuncoesUteis::Carregando(TCFim);
}

int TFuncoesPromocaoPorQuantidade::AplicarPromocao(int codvenda, bool porFp)
{
  std::vector<TController_Venda::TDescontoPromocao> descontos;
  const int ultima = Descontos(codvenda, porFp, descontos);
  TController_Venda::AplicaDescontosPromocao(codvenda, descontos);
  // The last row's promotion is known even when no row earned anything, for example 3 units bought
  // of a minimum of 5, so an empty list has to answer 0 by itself.
  return descontos.empty() ? 0 : ultima;
}

void TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidadeEFPagamento(int codvenda)
{
  bv::db::Query* q = &TDMPromocaoPorQuantidade::Reabre(TDMPromocaoPorQuantidade::DM().QDisponivelPorFormaPagamento);
  q->ParamByName(u"codvenda").SetAsInteger(codvenda);
  q->Open();
  if (q->IsEmpty()) return;
  q->First();
  // One promotion is offered at a time, the first row's; the discounts are written only if the
  // window's Confirmar is accepted.
  const auto disponivel = bv::LeLinha<TLinhaDisponivelQuantidade>(*q);
  const double D = disponivel.Descontoacumulado;
  if (!(D > 0)) return;
  const int C = disponivel.Codpromocao;
  // Read before these discounts are in the sale, so T - D is the total after them: 100.00 with a
  // discount of 5.00 is announced as 95.00.
  const double T = TController_Venda::GetValorTotalNF(codvenda);
  TOfertaPromocaoRegras r(TOfertaPromocaoRegras::PorQuantidade, codvenda, C);
  r.Formas = TPromocaoPagamento::FormasPagamento(C);
  r.Mensagem = QStringLiteral("ATENÇÃO \r\n Existem Produtos Nessa Venda que Possuem Descontos utilizando os "
                              "Pagamentos Listados Abaixo Que resultará em \r\n") +
               Moeda(D) + QStringLiteral(" de desconto") + QStringLiteral("\r\n") +
               QStringLiteral(" O Valor Total da Venda Sairá de ") + Moeda(T) + QStringLiteral(" Para ") +
               Moeda(T - D);
  Mostra(r);
  // A failure while confirming was kept by the window and surfaces here, after it has closed.
  r.RelancaFalha();
}

// Applies the discounts first, because the amount to pay is the total they leave, and then records
// the payment line. Every way out without a recorded line, by exception or not, goes through
// desfaz.
void TFuncoesPromocaoPorQuantidade::AplicarPromocaoPorQuantidadeEFPagamento(int codvenda, int codformapagamento)
{
  namespace g = bv::promocao::ganchos;
  std::vector<TController_Venda::TDescontoPromocao> descontos;
  int C = Descontos(codvenda, true, descontos);
  if (descontos.empty()) C = 0;
  // The discounts go only with their payment line: a line not recorded, for whatever reason, takes them
  // out again.
  const auto desfaz = [&] {
    // Discounts are cleared by promotion, and several products may share one, so each promotion is
    // cleared once.
    QList<int> feitas;
    for (const auto& d : descontos)
      if (!feitas.contains(d.CodPromocao)) {
        feitas << d.CodPromocao;
        TController_Venda::LimpaDescontoPromocao(codvenda, d.CodPromocao);
      }
  };
  bool gravado = false;
  try {
    // Inside the try, so that a failure halfway through the discounts is undone as well.
    TController_Venda::AplicaDescontosPromocao(codvenda, descontos);
    double V = TController_Venda::GetValorTotalNF(codvenda);
    const auto forma = TController_FormaPagamento::Get(codformapagamento);
    bool segue = true;
    if (forma->Permitetroco) {
      // Only a form that allows change asks for the amount, since the customer may hand over more
      // than the total; the field starts with the discounted total.
      QString texto = bv::FloatToStr(bv::RoundABNT(V, 2));
      segue = TFuncoesUteis::ObterCampo(QStringLiteral("Pagamento"),
                                        QStringLiteral("Informe Valor a Ser Pago em ") + forma->Descricao, texto, 0, 0,
                                        tcDouble);
      // Cancelling, typing 0 or typing something that is not a number all end as "no payment",
      // which takes the discounts out again below.
      const double lido = segue ? bv::StrToFloatDef(texto, 0) : 0;
      segue = lido > 0;
      if (segue) V = lido;
    }
    if (segue && g::InserePagamento) gravado = g::InserePagamento(codvenda, codformapagamento, V, C, true) > 0;
  } catch (...) {
    try {
      desfaz();
    } catch (...) {
      // the first failure is the one that goes on
    }
    throw;
  }
  // Reached without an exception when the amount was refused, the hook is not set or it answered
  // 0.
  if (!gravado) desfaz();
}
