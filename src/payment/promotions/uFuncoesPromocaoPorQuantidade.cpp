// Quantity promotions: a promotional unit price once the sale holds the product's minimum quantity, up
// to its maximum; some only for resellers, for the customers linked to them, or with their forms of
// payment.
#include "entities/sale/Controller.Venda.h"
#include "frame/uFuncoesUteis.h"
#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/promotions/uPromocoesInterno.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "persistence/bvLinha.h"
#include "platform/rtl/BrFormat.h"
#include "till/uPDVInterno.h"

using namespace bv::promocao;

namespace {

// The sale's items (not cancelled) in active quantity promotions that are in force for the sale's
// customer: the reseller rule, the link rule and the product's last valid day.
const char* const kItensPromocao =
    " from produtovenda pv"
    " join venda v on v.codvenda = pv.codvenda"
    " left join cliente c on c.codcliente = v.codcliente"
    " join promocaoproduto pp on pp.codproduto = pv.codproduto"
    " join promocao p on p.codpromocao = pp.codpromocao"
    " where pv.codvenda = :codvenda and pv.statusatualizado is null and p.status = true"
    " and p.tipopromocao = 'Por Quantidade'"
    " and (pp.validade is null or current_date <= pp.validade)";
const char* const kRegrasCliente =
    " and (coalesce(p.clienteprecorevenda, false) = false or coalesce(c.tiporevenda, false) = true)"
    " and (case when coalesce(p.promocaovinculadaaocliente, false) then c.codpromocao = p.codpromocao"
    " else coalesce(c.codpromocao, 0) = 0 end)";

// The discount earned: 0 below the minimum; up to the maximum at the item's price less the promotional
// price.
const char* const kDescontoAcumulado =
    "case when sum(pv.quantidade) < pp.quantidademinima then 0"
    " when coalesce(pp.qtdmaximaporquantidade, 0) = 0 or sum(pv.quantidade) <= pp.qtdmaximaporquantidade"
    " then sum(pv.valortotal - pv.quantidade * pp.precopromocao)"
    " else pv.valorunitario * pp.qtdmaximaporquantidade - pp.qtdmaximaporquantidade * pp.precopromocao end";

QString SqlProdutos()
{
  return QStringLiteral(
             "select pv.codproduto, pp.quantidademinima, coalesce(pp.qtdmaximaporquantidade, 0) as "
             "qtdmaximaporquantidade, pp.precopromocao, v.codcliente, p.codpromocao, p.promocaovinculadaaocliente, "
             "sum(pv.quantidade) as quantidade, sum(pv.valortotal) / nullif(sum(pv.quantidade), 0) as "
             "unitariocalculado") +
         QString::fromUtf8(kItensPromocao) + QString::fromUtf8(kRegrasCliente) +
         QStringLiteral(" and coalesce(p.utilizarformapagamentopromocao, false) = :porfp"
                        " group by pv.codproduto, pp.quantidademinima, pp.qtdmaximaporquantidade, pp.precopromocao,"
                        " v.codcliente, p.codpromocao, p.promocaovinculadaaocliente order by p.codpromocao, pv.codproduto");
}

QString SqlAlerta()
{
  return QStringLiteral("select pv.codproduto, p.descricao, pr.descricao as descricaoproduto, sum(pv.quantidade) as qtd, "
                        "pp.quantidademinima, greatest(pp.quantidademinima - sum(pv.quantidade), 0) as falta, ") +
         QString::fromUtf8(kDescontoAcumulado) +
         QStringLiteral(" as descontoacumulado, coalesce(pp.qtdmaximaporquantidade, 0) as qtdmaximaporquantidade, "
                        "v.ecf, v.numeronf") +
         QString::fromUtf8(kItensPromocao).replace(QStringLiteral(" join promocaoproduto"),
                                                   QStringLiteral(" join produto pr on pr.codproduto = pv.codproduto"
                                                                  " join promocaoproduto")) +
         QString::fromUtf8(kRegrasCliente) +
         QStringLiteral(" and coalesce(p.utilizarformapagamentopromocao, false) = false"
                        " group by p.descricao, pv.codproduto, pr.descricao, pp.quantidademinima, v.ecf, v.numeronf,"
                        " pp.qtdmaximaporquantidade, pv.valorunitario, pp.precopromocao order by pv.codproduto");
}

// The discount the payment-tied promotions make available, per promotion (no customer rules).
QString SqlDisponivel()
{
  return QStringLiteral("select d.codpromocao, coalesce(sum(d.descontoacumulado), 0) as descontoacumulado from "
                        "(select p.codpromocao, ") +
         QString::fromUtf8(kDescontoAcumulado) + QStringLiteral(" as descontoacumulado") +
         QString::fromUtf8(kItensPromocao) +
         QStringLiteral(" and coalesce(p.utilizarformapagamentopromocao, false) = true"
                        " group by pp.quantidademinima, pp.qtdmaximaporquantidade, pv.valorunitario, pp.precopromocao,"
                        " p.codpromocao) d group by d.codpromocao order by d.codpromocao");
}

// A product of the sale in a quantity promotion, as the alert lists it.
struct TLinhaAlertaQuantidade final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codproduto = 0;
  QString Descricaoproduto;
  double Qtd = 0, Quantidademinima = 0, Falta = 0, Descontoacumulado = 0, Qtdmaximaporquantidade = 0;
};
const bv::EntityMeta& TLinhaAlertaQuantidade::Meta()
{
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

std::unique_ptr<bv::db::Query> Abre(const QString& sql, int codvenda)
{
  auto q = std::make_unique<bv::db::Query>(bv::ConexaoOuPadrao(nullptr, QStringLiteral("Promoções")));
  q->SetSQL(sql);
  q->ParamByName(u"codvenda").SetAsInteger(codvenda);
  return q;
}

} // namespace

void TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(int codvenda)
{
  if (!bv::pdv::Configuracao("exibiralertapromocaoporquantidade")) return;
  auto q = Abre(SqlAlerta(), codvenda);
  q->Open();
  if (q->IsEmpty()) return;
  TFuncoesUteis::Carregando(TCInicio);
  TAlertaPromocaoRegras r(bv::promocao::ganchos::JanelaAlertaPromocaoPorQuantidade.Nome());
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
  auto q = Abre(SqlProdutos(), codvenda);
  q->ParamByName(u"porfp").SetAsBoolean(porFp);
  q->Open();
  bool aplicou = false;
  int ultima = 0;
  std::vector<TController_Venda::TDescontoPromocao> descontos;
  for (const auto& l : bv::LeLinhas<TLinhaProdutoQuantidade>(*q)) {
    ultima = l.Codpromocao;
    const double Q = l.Quantidade, M = l.Quantidademinima, X = l.Qtdmaximaporquantidade, P = l.Precopromocao,
                 U = l.Unitariocalculado;
    if (Q < M || !(Q > 0)) continue;
    const double N = (X > 0 && Q >= X) ? X : Q;
    const double D = bv::RoundABNT(U * N - P * N, 2);
    if (!(D > 0)) continue;
    descontos.push_back({N, {l.Codproduto}, D, ultima});
    aplicou = true;
  }
  TController_Venda::AplicaDescontosPromocao(codvenda, descontos);
  return aplicou ? ultima : 0;
}

void TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidadeEFPagamento(int codvenda)
{
  auto q = Abre(SqlDisponivel(), codvenda);
  q->Open();
  if (q->IsEmpty()) return;
  q->First();
  const auto disponivel = bv::LeLinha<TLinhaDisponivelQuantidade>(*q);
  const double D = disponivel.Descontoacumulado;
  if (!(D > 0)) return;
  const int C = disponivel.Codpromocao;
  const double T = TController_Venda::GetValorTotalNF(codvenda);
  TOfertaPromocaoRegras r(TOfertaPromocaoRegras::PorQuantidade, codvenda, C);
  r.Formas = TPromocaoPagamento::FormasPagamento(C);
  r.Mensagem = QStringLiteral("ATENÇÃO \r\n Existem Produtos Nessa Venda que Possuem Descontos utilizando os "
                              "Pagamentos Listados Abaixo Que resultará em \r\n") +
               Moeda(D) + QStringLiteral(" de desconto") + QStringLiteral("\r\n") +
               QStringLiteral(" O Valor Total da Venda Sairá de ") + Moeda(T) + QStringLiteral(" Para ") +
               Moeda(T - D);
  Mostra(r);
}

void TFuncoesPromocaoPorQuantidade::AplicarPromocaoPorQuantidadeEFPagamento(int codvenda, int codformapagamento)
{
  const int C = AplicarPromocao(codvenda, true);
  double V = TController_Venda::GetValorTotalNF(codvenda);
  const auto forma = TController_FormaPagamento::Get(codformapagamento);
  if (forma->Permitetroco) {
    QString texto = bv::FloatToStr(bv::RoundABNT(V, 2));
    if (!TFuncoesUteis::ObterCampo(QStringLiteral("Pagamento"),
                                   QStringLiteral("Informe Valor a Ser Pago em ") + forma->Descricao, texto, 0, 0,
                                   tcDouble))
      return;
    const double lido = bv::StrToFloatDef(texto, 0);
    if (!(lido > 0)) return;
    V = lido;
  }
  namespace g = bv::promocao::ganchos;
  if (g::InserePagamento) g::InserePagamento(codvenda, codformapagamento, V, C, true);
}
