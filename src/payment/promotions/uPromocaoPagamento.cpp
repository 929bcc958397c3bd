// Payment-form promotions: promotional prices granted when the sale is paid with the promotion's forms,
// offered before the payment screen while the sale has no payment line.
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/uFuncoesUteis.h"
#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/uDMPromocaoPorQuantidade.h"
#include "payment/promotions/uDMPromocoes.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/promotions/uPromocoesInterno.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "till/uPDVInterno.h"

using namespace bv::promocao;
namespace g = bv::promocao::ganchos;

namespace {




// The promotion the sale's items earn with its forms of payment, and its whole discount.
struct TLinhaPromocaoPagamento final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpromocao = 0;
  // The whole discount in money, taken from the sale's total to announce the new one.
  double Descontototal = 0;
};
const bv::EntityMeta& TLinhaPromocaoPagamento::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaPromocaoPagamento>("uPromocaoPagamento.TLinhaPromocaoPagamento")
                                   .prop(BV_MEMBRO(Codpromocao))
                                   .prop(BV_MEMBRO(Descontototal))
                                   .build();
  return m;
}

// A sale item the promotion lowers, and by how much.
struct TLinhaItemPromocaoPagamento final : bv::TbvEntidade {
  BV_ENTIDADE
  int Sequencia = 0;
  // The discount for the whole item; an amount that rounds to 0 or less leaves the item as it is.
  double Desconto = 0;
};
const bv::EntityMeta& TLinhaItemPromocaoPagamento::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaItemPromocaoPagamento>("uPromocaoPagamento.TLinhaItemPromocaoPagamento")
          .prop(BV_MEMBRO(Sequencia))
          .prop(BV_MEMBRO(Desconto))
          .build();
  return m;
}

// Amounts are compared after this rounding so that binary residue decides nothing: 0.1 + 0.2 is
// slightly above 0.3 as a double, and both become 0.30 here.
double R2(double v)
{
  return bv::RoundABNT(v, 2);
}

// Only shows the text; the caller still has to return its own refusal.
void Recusa(const QString& texto)
{
  TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
}

// An offer window's forms: the module's list of the promotion's forms (codpagamento, descricao) read and shut.
std::vector<TFormaPromocao> FormasDaOferta(bv::db::Query& lista, int codpromocao)
{
  bv::db::Query& f = TDMPromocaoPorQuantidade::Reabre(lista);
  f.ParamByName(u"codpromocao").SetAsInteger(codpromocao);
  f.Open();
  std::vector<TFormaPromocao> formas;
  for (f.First(); !f.Eof(); f.Next()) {
    // Only the code and description are filled. Permitetroco, Tef and Valorminimo keep their
    // defaults, so SemTroco() is true for every form of this list and it does not suit the values
    // window.
    TFormaPromocao forma;
    forma.Codformapagamento = f.FieldByName(QStringLiteral("codpagamento")).AsInteger();
    forma.Descricao = f.FieldByName(QStringLiteral("descricao")).AsString();
    formas.push_back(std::move(forma));
  }
  f.Close();
  return formas;
}

} // namespace

std::vector<TFormaPromocao> TPromocaoPagamento::FormasPagamento(int codpromocao)
{
  return FormasDaOferta(TDMPromocaoPorQuantidade::DM().QFormaPagamento, codpromocao);
}

// Offers the first promotion found and writes nothing itself: the discounts and payment lines come
// from the window's confirmation. The setting chooses between one form paying everything and the
// total split over several forms.
void TPromocaoPagamento::VerificaPromocaoPagamento(int codvenda)
{
  bv::db::Query& q = Consulta(TDmPromocaoPagamento::DM().QVerificaPromocao, codvenda);
  if (q.IsEmpty()) return;
  q.First();
  const auto promocao = bv::LeLinha<TLinhaPromocaoPagamento>(q);
  const int C = promocao.Codpromocao;
  const double D = promocao.Descontototal;
  // A promotion that lowers no item's price is not offered.
  if (!(R2(D) > 0)) return;
  const double T = TController_Venda::GetValorTotalNF(codvenda);
  // T still lacks this promotion's discount: 100.00 with a discount of 7.50 gives 92.50, which the
  // values window takes as the total to be reached.
  const double N = T - D;
  const QString texto = QStringLiteral("ATENÇÃO \r\n Existem Produtos Nessa Venda que Possuem Descontos utilizando "
                                       "os Pagamentos Listados Abaixo Que resultará em \r\n") +
                        Moeda(D) + QStringLiteral(" de desconto") + QStringLiteral("\r\n") +
                        QStringLiteral(" O Valor Total da Venda Sairá de ") + Moeda(T) + QStringLiteral(" Para ") +
                        Moeda(N);
  TDmPromocaoPagamento& dm = TDmPromocaoPagamento::DM();
  if (bv::pdv::Configuracao("pdvpromocaopagamentovalorporforma")) {
    dm.CarregaFormasPagamentoValores(C);
    TPromocaoPagamentoValoresRegras r(codvenda, C, R2(N));
    r.Formas = dm.VTFormaPagamentoValores;
    r.Mensagem = texto;
    // The totals are plain fields, so they are worked out once before the window first shows them.
    r.AtualizaTotais();
    Mostra(r);
  } else {
    TOfertaPromocaoRegras r(TOfertaPromocaoRegras::PorPagamento, codvenda, C);
    r.Formas = FormasDaOferta(dm.QFormaPagamento, C);
    r.Mensagem = texto;
    Mostra(r);
    // Needed for this window only; the values window reports a failure of its recording inside its
    // own Confirmar.
    r.RelancaFalha();
  }
}

void TPromocaoPagamento::AplicarDescontoItensPagamento(int codvenda, int codpromocao)
{
  // One connection serves the reading, the item changes and the totals, so that they all belong to
  // the transaction opened on it.
  bv::db::Connection* c = bv::ConexaoOuPadrao(nullptr, QStringLiteral("Promoções"));
  bv::db::Query& q = TDmPromocaoPagamento::DM().QItensAplicar;
  q.Close();
  q.SetConnection(c);
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.ParamByName(u"codpromocao").SetAsInteger(codpromocao);
  q.Open();
  bv::EmTransacao(c, [&] {
    for (const auto& l : bv::LeLinhas<TLinhaItemPromocaoPagamento>(q)) {
      // A promotional price above the item's price raises nothing.
      const double S = R2(l.Desconto);
      if (!(S > 0)) continue;
      auto item = TController_ProdutoVenda::Get(l.Sequencia, c);
      // A list of one item makes the whole of S land on that item; the pointer is only lent, and
      // item keeps ownership during the call.
      TController_ProdutoVenda::RateiaDescontoPromocao({item.get()}, S, codpromocao, c);
    }
    // After the last item and inside the same transaction, so that the sale's totals cannot be
    // stored without the item discounts or the other way round.
    TController_Venda::RecalculaTotais(codvenda, c);
  });
}

void TPromocaoPagamento::AplicarPromocaoPagamento(int codformapagamento, int codvenda, int codpromocao)
{
  AplicarDescontoItensPagamento(codvenda, codpromocao);
  // Must follow the discounts: the single payment line covers the total they leave.
  const double V = TController_Venda::GetValorTotalNF(codvenda);
  if (g::InserePagamento) g::InserePagamento(codvenda, codformapagamento, V, codpromocao, true);
}

// Lowers the items and then records one payment line for each form with an amount, keeping in R
// what is still to be paid. The amounts are expected to have passed ValidaValores.
bool TPromocaoPagamento::AplicarPromocaoPagamentoValores(int codvenda, int codpromocao,
                                                        const std::vector<TFormaPromocao>& formas)
{
  // Takes out what an earlier attempt at this promotion left in the items, so that repeating it
  // does not discount them twice.
  TController_Venda::LimpaDescontoPromocao(codvenda, codpromocao);
  AplicarDescontoItensPagamento(codvenda, codpromocao);
  // Taken from the sale after the discounts, not from the window, so the lines follow the total
  // really stored.
  double R = TController_Venda::GetValorTotalNF(codvenda);
  // The forms without change first, each cut to what is left; then those that give change.
  for (const bool semTroco : {true, false}) {
    for (const TFormaPromocao& f : formas) {
      if (f.SemTroco() != semTroco) continue;
      double V = R2(f.Valor);
      // Only forms without change are cut. With R = 50, a card typed as 30 leaves 20; cash typed
      // as 40 is then recorded as 40, the extra 20 being change.
      if (semTroco && V > R) V = R2(R);
      if (!(V > 0)) continue;
      // Stops at the first refused line. Lines recorded before it are not taken back here, which
      // is why Confirmar asks for the sale's payments to be checked.
      if (!g::InserePagamento || g::InserePagamento(codvenda, f.Codformapagamento, V, codpromocao, false) == 0)
        return false;
      // Rounding keeps residue from building up over the forms, and the floor of 0 absorbs an
      // amount that includes change.
      R = std::max(0.0, R2(R - V));
    }
  }
  return true;
}

// ---- Offer windows

QString TOfertaPromocaoRegras::Janela() const
{
  return Tipo == PorPagamento ? g::JanelaMensagemPromocaoPagamento.Nome()
                              : g::JanelaAlertaPromocaoPorQuantidadeEFPagamento.Nome();
}

void TOfertaPromocaoRegras::Confirmar(int linha)
{
  // An index outside the list, such as -1, does nothing.
  if (linha < 0 || linha >= int(Formas.size())) return;
  const TFormaPromocao& f = Formas[size_t(linha)];
  if (!TFuncoesUteis::ExibeMensagem(
          QStringLiteral("Deseja fechar a venda com a forma de pagamento ") + f.Descricao + QStringLiteral("?"),
          TASimNao))
    return;
  // The quantity branch works out all the sale's payment-tied discounts again, so it takes no
  // promotion; the payment branch needs the one offered.
  if (Tipo == PorPagamento)
    TPromocaoPagamento::AplicarPromocaoPagamento(f.Codformapagamento, CodVenda, CodPromocao);
  else
    TFuncoesPromocaoPorQuantidade::AplicarPromocaoPorQuantidadeEFPagamento(CodVenda, f.Codformapagamento);
}

void TOfertaPromocaoRegras::ConfirmarNaJanela(int linha)
{
  try {
    Confirmar(linha);
  } catch (...) {
    // Keeps the exception itself, so its type survives until RelancaFalha raises it.
    falha_ = std::current_exception();
  }
}

void TOfertaPromocaoRegras::RelancaFalha() const
{
  if (falha_) std::rethrow_exception(falha_);
}

// Starts from zero each time, so it can be called after any edit. Card 30 and cash 80 give
// TotalInformado 110 and TotalSemTroco 30.
void TPromocaoPagamentoValoresRegras::AtualizaTotais()
{
  TotalInformado = TotalSemTroco = 0;
  for (const TFormaPromocao& f : Formas) {
    const double v = R2(f.Valor);
    TotalInformado += v;
    if (f.SemTroco()) TotalSemTroco += v;
  }
}

QString TPromocaoPagamentoValoresRegras::Totais() const
{
  return QStringLiteral("Total: ") + Moeda(TotalPromocao) + QStringLiteral("   Informado: ") + Moeda(TotalInformado) +
         QStringLiteral("   Restante: ") + Moeda(std::max(0.0, TotalPromocao - TotalInformado)) +
         QStringLiteral("   Troco: ") + Moeda(std::max(0.0, TotalInformado - TotalPromocao));
}

bool TPromocaoPagamentoValoresRegras::ValidaTroco(int linha)
{
  AtualizaTotais();
  if (linha < 0 || linha >= int(Formas.size())) return true;
  const TFormaPromocao& f = Formas[size_t(linha)];
  if (!(R2(f.Valor) > 0) || !f.SemTroco()) return true;
  // The forms without change are judged together, not row by row: for a total of 100, cards of 70
  // and 40 add up to 110 and the row just entered is refused.
  if (R2(TotalSemTroco) > R2(TotalPromocao)) {
    Recusa(QStringLiteral("O Valor Informado em ") + f.Descricao + QStringLiteral(" Gera Troco.") +
           QStringLiteral("\r\n") + QStringLiteral("O Valor Excedente (Troco) Deve Ser Informado em Forma de") +
           QStringLiteral(" Pagamento que Permite Troco e Não Seja TEF!"));
    return false;
  }
  return true;
}

// Relies on AtualizaTotais having run. An excess over the total is accepted as long as the forms
// without change do not exceed it by themselves.
bool TPromocaoPagamentoValoresRegras::ValidaValores()
{
  if (R2(TotalInformado) < R2(TotalPromocao)) {
    Recusa(QStringLiteral("O Valor Informado é Menor que o Total da Venda com a Promoção!\r\nInforme no Mínimo ") +
           Moeda(TotalPromocao));
    return false;
  }
  if (R2(TotalSemTroco) > R2(TotalPromocao)) {
    Recusa(QStringLiteral("O Valor Excedente (Troco) Deve Ser Informado em Forma de Pagamento\r\nque Permite Troco e "
                          "Não Seja TEF!"));
    return false;
  }
  for (const TFormaPromocao& f : Formas) {
    const double v = R2(f.Valor);
    // A form left at 0 is not being used, so its minimum does not apply: with a minimum of 20, 0
    // and 20 pass and 15 is refused.
    if (v > 0 && v < f.Valorminimo) {
      Recusa(QStringLiteral("Valor Mínimo Para Pagamento Em ") + f.Descricao + QStringLiteral("\r\n") +
             Moeda(f.Valorminimo));
      return false;
    }
  }
  return true;
}

// False keeps the window open for the amounts to be corrected. Once recording has been tried the
// answer is true even after a failure, because some lines may already be in the sale.
bool TPromocaoPagamentoValoresRegras::Confirmar()
{
  AtualizaTotais();
  if (!ValidaValores()) return false;
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Fechar a Venda com os Valores Informados?"), TASimNao))
    return false;
  bool ok = false;
  try {
    ok = TPromocaoPagamento::AplicarPromocaoPagamentoValores(CodVenda, CodPromocao, Formas);
  } catch (const std::exception& e) {
    Recusa(QStringLiteral("Erro ao Aplicar a Promoção:\r\n") + bv::ExceptionMessage(e));
    ok = false;
  }
  if (!ok) Recusa(QStringLiteral("Nem Todos os Pagamentos Foram Inseridos.\r\nConfira os Pagamentos da Venda!"));
  return true;
}
