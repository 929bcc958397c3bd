// The sale controller's operations on a stored sale: stock once its NFC-e is final, new sales, the fiscal
// check of products, the financial reversal of payments, promotion discounts, the sales viewer's item
// changes and the contingency copy. Each operation that writes several rows runs in one transaction (or
// in the caller's, under a savepoint).
#include "entities/company/Controller.ModeloSerie.h"
#include "entities/order/Controller.Entrega.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/Controller.PedidoVenda.h"
#include "entities/order/Controller.ProdutoEntrega.h"
#include "entities/order/Controller.ProdutoPedido.h"
#include "entities/order/Controller.ProdutoPedidoVenda.h"
#include "entities/product/Controller.Cfop.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.CupomDeTroca.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.VTribProdutoPdv.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/sale/bvStatusNFCe.h"
#include "entities/sale/uComandosVenda.h"
#include "entities/sale/uVinculosVenda.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

using namespace bv;
using T = TVenda;
namespace ganchos = bv::venda::ganchos;
namespace vinculos = bv::venda::vinculos;

namespace {

// Gives the CFOP key looked up for 5102, not the number itself. New sales use it, and so do
// products that pass the fiscal check without a CFOP of their own.
int32_t CfopPadrao(db::Connection* c)
{
  return TController_CFOP::GetCodCfop(QStringLiteral("5102"), c);
}

// Any failure reaches the caller as a plain error with the same message.
template <typename F>
void ComMensagem(F&& f)
{
  // An Exception passes on its own message, while the text of any other std::exception is read as
  // UTF-8. Something thrown that is neither goes through untouched.
  try {
    f();
  } catch (const Exception& e) {
    db::Relanca(e, e.Message());
  } catch (const std::exception& e) {
    db::Relanca(e, QString::fromUtf8(e.what()));
  }
}

} // namespace

// ---- Stock once the NFC-e is final

void TController_Venda::AtualizaEstoqueVenda(int32_t CodVenda, db::Connection* conn, const QString* Status)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.AtualizaEstoqueVenda"));
  // A caller that already knows the status passes it and saves this lookup.
  const QString status = Status ? *Status : vinculos::StatusNFCe(CodVenda, c);
  if (!nfcestatus::Final(status)) return;
  EmTransacao(c, [&] {
    // Only active items whose stock is still to be taken out are listed, so calling this again for
    // the same sale does not take the same item out twice.
    const auto itens = TController_ProdutoVenda::GetProdutosSemBaixa(CodVenda, c);
    if (itens->Count() == 0) return;
    auto saida = TbvEstoque::New(c)->Saida();
    for (const auto& item : *itens)
      saida->BaixaItem(TTipoMovimentacao::tmVenda, item->Sequencia);
  });
}

// ---- New sale

std::unique_ptr<T> TController_Venda::NovaVenda(int32_t CodCaixa, int32_t CodVendedor, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.NovaVenda"));
  auto venda = std::make_unique<T>();
  ComMensagem([&] {
    const venda::TDadosCaixa caixa = ganchos::DadosCaixa(CodCaixa, c);
    // Read once, so that the date and the time of the sale come from the same instant even around
    // midnight.
    const TDateTime agora = Now();
    venda->Codmodeloserie = caixa.Codmodeloserie;
    // A series without row raises here. The number is left empty: the insert takes the series' next one
    // in the same statement that advances it, and the row read back brings it.
    TController_ModeloSerie::GetNumeroInicioNF(caixa.Codmodeloserie, c);
    venda->Numeronf = 0;
    venda->Codcfop = CfopPadrao(c);
    // The whole part of the value is the day and the fraction is the time: 45000.75 becomes 45000.
    // The time is kept apart, as text, in Horasaida.
    const TDate hoje(std::floor(agora.Val));
    venda->Dataemisao = hoje;
    venda->Datasaida = hoje;
    venda->Ecf = caixa.Numerocaixa;
    venda->CodCaixa = CodCaixa;
    venda->Horasaida = ToQDateTime(agora.Val).toString(QStringLiteral("hh:mm:ss"));
    venda->CodMovimentoAcumulado = caixa.Codmovimentoacumulado;
    venda->Codvendedor = CodVendedor;
    // The hook may be unset, and it may report nobody; in both cases the employee who opened the
    // till's day becomes the operator.
    const int32_t logado = ganchos::OperadorLogado ? ganchos::OperadorLogado() : 0;
    venda->CodOperador = logado > 0 ? logado : caixa.CodFuncionarioAberturaDia;
    PreencheDashboardUuid(venda.get());
    GetDao(c)->InsertOrUpdate(*venda, 0);
  });
  return venda;
}

// ---- Fiscal check of products

bool TController_Venda::ValidaFiscalProduto(int32_t CodCaixa, int32_t CodProduto, bool FecharSempreComoPedido,
                                            bool ConferenciaPdv, bool ExigeUnidadeMedida,
                                            std::unique_ptr<TVTribProdutoPdv>& Tributacao, QString& Motivo,
                                            db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ValidaFiscalProduto"));
  TFiscalProdutoPdv lido;
  // With both flags set the other overload builds the tax row itself and does not look at lido, so
  // the read is spared.
  if (!(FecharSempreComoPedido && ConferenciaPdv)) lido = TController_VTribProdutoPdv::LeFiscal(CodProduto, c);
  return ValidaFiscalProduto(CodCaixa, CodProduto, FecharSempreComoPedido, ConferenciaPdv, ExigeUnidadeMedida, lido,
                             Tributacao, Motivo, c);
}

// Runs the checks on data the caller has already read. The tax row is moved out of lido into
// Tributacao, so lido cannot serve a second check. Tributacao is filled on refusal too; the result
// and Motivo tell whether the product passed.
bool TController_Venda::ValidaFiscalProduto(int32_t CodCaixa, int32_t CodProduto, bool FecharSempreComoPedido,
                                            bool ConferenciaPdv, bool ExigeUnidadeMedida, TFiscalProdutoPdv& lido,
                                            std::unique_ptr<TVTribProdutoPdv>& Tributacao, QString& Motivo,
                                            db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ValidaFiscalProduto"));
  Motivo.clear();
  // Both flags together let the product through with a fixed tax row: none of the checks below
  // run, and the contingency state is not asked for.
  if (FecharSempreComoPedido && ConferenciaPdv) {
    Tributacao = std::make_unique<TVTribProdutoPdv>();
    Tributacao->Codproduto = CodProduto;
    Tributacao->Cstcsosn = QStringLiteral("102");
    Tributacao->Aliquotaicms = 0;
    Tributacao->Codcfopsaida = CfopPadrao(c);
    Tributacao->Cti = QStringLiteral("TTT");
    return true;
  }
  Tributacao = std::move(lido.Tributacao);
  // Covers a lido whose row was already moved out; the checks below then work on a default row
  // instead of a null pointer.
  if (!Tributacao) Tributacao = std::make_unique<TVTribProdutoPdv>();
  TVTribProdutoPdv& t = *Tributacao;
  t.Codproduto = CodProduto;
  // Only the first gap found is reported, so a product with several needs several rounds of
  // correction. An NCM must have exactly 8 characters: one of 7 is refused with the same message
  // as an empty one. CEST is required only for CTI FFF, in upper or lower case, and the unit only
  // when the caller asks for it.
  if (t.Cti.isEmpty())
    Motivo = QStringLiteral("Campo CTI no Cadastro do Produto Esta Vazio!");
  else if (t.Codcfopsaida <= 0)
    Motivo = QStringLiteral("Campo CFOP Não esta Configurado!");
  else if (t.Ncm.isEmpty() || t.Ncm.size() != 8 || t.Ncmcorreto.isEmpty())
    Motivo = QStringLiteral("Campo NCM no Cadastro do Produto Esta Vazio!");
  else if (t.Cti.trimmed().toUpper() == u"FFF" && t.Cest.trimmed().isEmpty())
    Motivo = QStringLiteral("Campo CEST no Cadastro do Produto Esta Vazio!");
  else if (ExigeUnidadeMedida && t.UnidadeMedida.trimmed().isEmpty())
    Motivo = QStringLiteral("Campo Unidade Medida no Cadastro do Produto Esta Vazio!");
  // In contingency the sale goes on with incomplete fiscal data (the till's row is read only then).
  if (!Motivo.isEmpty() && (t.ContingenciaForcada || ganchos::CaixaEmContingencia(CodCaixa, false, c))) {
    Motivo.clear();
    // The CFOP is the only gap that gets a value here; an empty CTI, NCM, CEST or unit goes on as
    // it was read.
    if (t.Codcfopsaida <= 0) t.Codcfopsaida = CfopPadrao(c);
  }
  // Contingency clears only the gaps found so far. The tax-rate and tax substitution checks below
  // still apply to such a sale.
  if (!Motivo.isEmpty()) return false;
  // Without the tax-rate row of its CTI and rate the item would reach the NFC-e without its unit, on every
  // road.
  if (!lido.TemAliquotaEcf) {
    Motivo = QStringLiteral("Campo CTI / Alíquota ICMS no Cadastro do Produto sem Alíquota ECF (CTI \"%1\", %2%)!")
                 .arg(lido.Cti.trimmed(), bv::FormatFloat(QStringLiteral("0.00"), lido.Aliquota));
    return false;
  }
  // The till charges no tax substitution: a CST that adds it on top of the price (10, 70) with a margin would
  // reach the document with an ST group that does not say what it charges.
  const QString cst = t.Cstcsosn.trimmed();
  // Three characters hold an origin digit and a two-digit CST, so 010 and 270 are caught when the
  // margin is above 0. CSOSN codes also have three digits, but none of them, such as 102 or 500,
  // ends in 10 or 70.
  if (cst.size() == 3 && (cst.endsWith(u"10") || cst.endsWith(u"70")) && lido.Mva > 0) {
    Motivo = QStringLiteral("Produto %1 - %2: CST %3 com MVA de %4% exige ICMS ST, que o PDV não calcula. Ajuste a "
                            "Tributação do Produto!")
                 .arg(QString::number(CodProduto), lido.Descricao.trimmed(), cst.right(2),
                      bv::FormatFloat(QStringLiteral("0.00"), lido.Mva));
    return false;
  }
  return true;
}

bool TController_Venda::ValidaProdutosFiscais(int Tipo, int32_t CodCaixa, int32_t Codigo, bool ExigeUnidadeMedida,
                                              QString& Relatorio, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ValidaProdutosFiscais"));
  Relatorio.clear();
  QList<int32_t> produtos;
  // Tipo says which kind of record Codigo belongs to. Any other value leaves the list empty, and
  // the check then succeeds with an empty report.
  switch (Tipo) {
  case 1: produtos = TController_ProdutoPedido::GetCodProdutos(Codigo, c); break;
  case 2: produtos = TController_ProdutoEntrega::GetCodProdutos(Codigo, c); break;
  case 3: produtos = TController_ProdutoPedidoVenda::GetCodProdutos(Codigo, c); break;
  default: break;
  }
  bool ok = true;
  // The loop goes on after a refusal, so the report names every refused product and not just the
  // first.
  for (int32_t p : produtos) {
    std::unique_ptr<TVTribProdutoPdv> trib;
    QString motivo;
    // Both flags are false, so each product is read from the database and goes through the full
    // check.
    if (!ValidaFiscalProduto(CodCaixa, p, false, false, ExigeUnidadeMedida, trib, motivo, c)) {
      ok = false;
      Relatorio += QStringLiteral("Cód. Produto: %1 %2\r\n").arg(p).arg(motivo);
    }
  }
  return ok;
}

// ---- Financial reversal and unlinking

void TController_Venda::ExcluirFinanceiroPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ExcluirFinanceiroPagamento"));
  // The three kinds of record go together: when one step fails, the ones before it are undone too.
  EmTransacao(c, [&] {
    ganchos::ExcluirLivroCaixaPorPagamento(Pagamento.Codpgtomovimentoecf, c);
    ganchos::ExcluirContasaReceberPorPagamento(Pagamento, c);
    ganchos::ExcluirChequesPorPagamento(Pagamento, c);
  });
}

// Goes through the same three kinds of record as ExcluirFinanceiroPagamento, but only unlinks them
// from the payment. EstornaFinanceiroPagamento picks this road for payments that carry a
// CodPedidoVenda.
void TController_Venda::DesvincularFinanceiroPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.DesvincularFinanceiroPagamento"));
  EmTransacao(c, [&] {
    ganchos::DesvincularLivroCaixa(Pagamento, c);
    ganchos::DesvincularContasaReceber(Pagamento, c);
    ganchos::DesvincularCheques(Pagamento, c);
  });
}

void TController_Venda::EstornaFinanceiroPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.EstornaFinanceiroPagamento"));
  EmTransacao(c, [&] {
    if (Pagamento.CodPedidoVenda <= 0)
      ExcluirFinanceiroPagamento(Pagamento, c);
    else
      DesvincularFinanceiroPagamento(Pagamento, c);
    // The exchange coupon is released on both roads, whether the financial records were deleted or
    // only unlinked.
    TController_CupomDeTroca::LiberarPorPagamento(Pagamento.Codpgtomovimentoecf, c);
  });
}

void TController_Venda::EstornaFinanceiroVenda(int32_t CodVenda, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.EstornaFinanceiroVenda"));
  // The transactions opened for each payment run inside this one, so a failure in the last payment
  // also undoes the reversal of the first.
  EmTransacao(c, [&] {
    const auto pagamentos = TController_PgtoVenda::GetPagamentos(CodVenda, false, c);
    for (const auto& p : *pagamentos)
      EstornaFinanceiroPagamento(*p, c);
  });
}

// The new payment's key comes before the old one. All three codes are plain integers, so a swapped
// call would compile and move the records the wrong way. The new payment must already be stored,
// because its key is needed here.
void TController_Venda::TransferirFinanceiroPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo,
                                                      int32_t CodVendaNova, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.TransferirFinanceiroPagamento"));
  EmTransacao(c, [&] {
    ganchos::TransferirContasaReceber(CodPgtoNovo, CodPgtoAntigo, CodVendaNova, c);
    ganchos::TransferirCheques(CodPgtoNovo, CodPgtoAntigo, CodVendaNova, c);
    ganchos::TransferirLivroCaixa(CodPgtoNovo, CodPgtoAntigo, CodVendaNova, c);
  });
}

void TController_Venda::DesvinculaVenda(int32_t CodVenda, db::Connection* conn)
{
  // A sale that was not stored yet has no key and so nothing to unlink; no connection is asked
  // for.
  if (CodVenda <= 0) return;
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.DesvinculaVenda"));
  // Delivery, sales order and table let go of the sale together, or none of them does.
  EmTransacao(c, [&] {
    ganchos::ExcluirTrocoSolidario(CodVenda, c);
    TController_Entrega::DesvinculaVenda(CodVenda, c);
    TController_PedidoVenda::DesvinculaVenda(CodVenda, c);
    TController_Mesa::DesvinculaVenda(CodVenda, c);
  });
}

bool TController_Venda::ExcluiVendaVazia(int32_t CodVenda, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.ExcluiVendaVazia"));
  return EmTransacao(c, [&] {
    // The series' row locked first: no other till draws a number while this one goes back.
    db::Query q(c);
    // Finds the sale only if it is empty and was the last to draw from its series: number 120
    // qualifies while the series' next number is 121, and no longer once another sale has taken
    // 121. The subqueries do not look at any status, so a cancelled item or payment also keeps the
    // sale.
    q.SetSQL(QStringLiteral(
        "select v.codvenda from venda v join modeloserie m on m.codmodeloserie = v.codmodeloserie where "
        "v.codvenda = :v and m.numeroinicionf = v.numeronf + 1 and not exists (select 1 from produtovenda p "
        "where p.codvenda = v.codvenda) and not exists (select 1 from pgtomovimentoecf p where p.codvenda = "
        "v.codvenda) and not exists "
        "(select 1 from nfce n where n.codvenda = v.codvenda) for update of m, v"));
    q.ParamByName(u"v").SetAsInteger(CodVenda);
    q.Open();
    // Either the sale does not exist or it fails one of the conditions; nothing is deleted and the
    // caller gets false.
    if (q.IsEmpty()) return false;
    db::Query d(c);
    d.SetSQL(QStringLiteral("delete from venda where codvenda = :v"));
    d.ParamByName(u"v").SetAsInteger(CodVenda);
    return d.ExecSQL() == 1;
  });
}

void TController_Venda::AjustaPagamentoUnico(int32_t CodVenda, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.AjustaPagamentoUnico"));
  // Reads the stored total, so a caller that changed items has to run RecalculaTotais first.
  const auto venda = GetVenda(CodVenda, c);
  const auto pagamentos = TController_PgtoVenda::GetPagamentos(CodVenda, false, c);
  // With several payments nothing tells which one should take the difference, so they stay as they
  // are. A sale without payments is left alone too.
  if (pagamentos->Count() != 1) return;
  auto pagamento = TController_PgtoVenda::Get((*pagamentos)[0].Codpgtomovimentoecf, c);
  // The payment follows the total in both directions: a sale that went from 50.00 to 35.00 ends
  // with 35.00 paid and no change.
  pagamento->Valorpago = venda->Valortotalnf;
  pagamento->Troco = 0;
  TController_PgtoVenda::Salvar(*pagamento, c);
}

// ---- Promotion discounts

namespace {
// The candidates (in sequencia order) that make up the promoted quantity. Items are never split: one that
// does not fit is skipped, unless it is the last candidate.
std::vector<TProdutoVenda*> EscolhePromovidos(double QuantidadePromocao, const std::vector<TProdutoVenda*>& candidatos)
{
  // Walks the candidates once, in order. For a quantity of 3, items of 2, 2 and 1 give the first
  // and the third. Items of 2 and 2 give both, since the last one is taken even when it goes over.
  // The sum can therefore end above the promoted quantity, and also below it, when a large item is
  // skipped and the rest are small.
  std::vector<TProdutoVenda*> escolhidos;
  double soma = 0;
  const size_t n = candidatos.size();
  for (size_t i = 0; i < n; ++i) {
    TProdutoVenda* item = candidatos[i];
    // Also stops at the first item when the promoted quantity is 0 or less, so nothing is chosen.
    if (soma >= QuantidadePromocao) break;
    if (item->Quantidade <= QuantidadePromocao - soma || i == n - 1) {
      escolhidos.push_back(item);
      soma += item->Quantidade;
    }
  }
  return escolhidos;
}
} // namespace


void TController_Venda::AplicaDescontoPromocao(double QuantidadePromocao, int32_t CodVenda,
                                               const std::vector<TProdutoVenda*>& Candidatos, double Desconto,
                                               int32_t CodPromocao, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.AplicaDescontoPromocao"));
  const std::vector<TProdutoVenda*> escolhidos = EscolhePromovidos(QuantidadePromocao, Candidatos);
  // The whole discount goes to the chosen items, even when they hold more or less than the
  // promoted quantity. With no item chosen there is nothing to spread it over.
  if (!escolhidos.empty()) TController_ProdutoVenda::RateiaDescontoPromocao(escolhidos, Desconto, CodPromocao, c);
  // Runs even when no item was chosen, so the stored totals are up to date on return in either
  // case.
  RecalculaTotais(CodVenda, c);
}

namespace {
// The pointers borrow from the list: it must outlive them and keep its items while they are in
// use. Changes made through them are changes to the list's own items.
std::vector<TProdutoVenda*> Candidatos(TListaProdutoVenda& itens)
{
  std::vector<TProdutoVenda*> r;
  for (int i = 0; i < itens.Count(); ++i)
    r.push_back(&itens[i]);
  return r;
}
} // namespace

void TController_Venda::AplicaDescontoPromocaoProduto(double QuantidadePromocao, int32_t CodVenda,
                                                      int32_t CodProduto, double Desconto, int32_t CodPromocao,
                                                      db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.AplicaDescontoPromocaoProduto"));
  // Held in a local because the candidates point into it until the discount has been stored.
  auto itens = TController_ProdutoVenda::GetPorProduto(CodVenda, CodProduto, c);
  AplicaDescontoPromocao(QuantidadePromocao, CodVenda, Candidatos(*itens), Desconto, CodPromocao, c);
}

void TController_Venda::AplicaDescontoPromocaoGrupo(double QuantidadePromocao, int32_t CodVenda,
                                                    const QList<int32_t>& CodProdutos, double Desconto,
                                                    int32_t CodPromocao, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.AplicaDescontoPromocaoGrupo"));
  // All products of the group fill one promoted quantity together: a quantity of 3 can be met by 2
  // units of one product and 1 of another.
  auto itens = TController_ProdutoVenda::GetPorProdutos(CodVenda, CodProdutos, c);
  AplicaDescontoPromocao(QuantidadePromocao, CodVenda, Candidatos(*itens), Desconto, CodPromocao, c);
}

void TController_Venda::AplicaDescontosPromocao(int32_t CodVenda, const std::vector<TDescontoPromocao>& Descontos,
                                                db::Connection* conn)
{
  // Without discounts the sale is not even totalled again.
  if (Descontos.empty()) return;
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.AplicaDescontosPromocao"));
  QList<int32_t> produtos;
  for (const TDescontoPromocao& d : Descontos)
    produtos += d.CodProdutos;
  // One read and one write for all rows: each row is AplicaDescontoPromocao over the items of its products,
  // seeing what the rows before it changed; the sale is totalled once.
  auto itens = TController_ProdutoVenda::GetPorProdutos(CodVenda, produtos, c);
  TotalizaAoFim(
      CodVenda,
      [&] {
        // This must stay the inner of the two wrappers. The held promotion columns are written
        // when it ends, and the totals are worked out after that, from items that already carry
        // their discounts. The other way round, the totals would miss them.
        TController_ProdutoVenda::GravaPromocaoAoFim(
            [&] {
              for (const TDescontoPromocao& d : Descontos) {
                // Filtering keeps the sequencia order that EscolhePromovidos goes by. A discount
                // whose products are not in the sale ends with no candidates and changes no item.
                std::vector<TProdutoVenda*> candidatos;
                for (TProdutoVenda* i : Candidatos(*itens))
                  if (d.CodProdutos.contains(i->Codproduto)) candidatos.push_back(i);
                AplicaDescontoPromocao(d.QuantidadePromocao, CodVenda, candidatos, d.Desconto, d.CodPromocao, c);
              }
            },
            c);
      },
      c);
}

void TController_Venda::LimpaDescontoPromocao(int32_t CodVenda, int32_t CodPromocao, db::Connection* conn)
{
  if (CodVenda <= 0) return;
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.LimpaDescontoPromocao"));
  // Every code of 0 or less reaches the statement as 0, and skips the step below, which needs one
  // given promotion.
  const int32_t codpromocao = CodPromocao > 0 ? CodPromocao : 0;
  EmTransacao(c, [&] {
    // Has to come first. Items that got this discount on top of an earlier promotion give back
    // only its share and stop naming it, before the general statement runs for the same code.
    if (codpromocao > 0) TController_ProdutoVenda::DevolvePromocaoSobreposta(CodVenda, codpromocao, c);
    db::Query q(c);
    q.SetSQL(QString::fromUtf8(venda::QLimpaDescontoPromocao));
    q.ParamByName(u"codvenda").SetAsInteger(CodVenda);
    q.ParamByName(u"codpromocao").SetAsInteger(codpromocao);
    q.ExecSQL();
    RecalculaTotais(CodVenda, c);
  });
}

// ---- Sales viewer item changes

void TController_Venda::AlteraQuantidadeItem(int32_t CodVenda, int32_t Sequencia, double Quantidade,
                                             db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.AlteraQuantidadeItem"));
  ComMensagem([&] {
    EmTransacao(c, [&] {
      auto item = TController_ProdutoVenda::Get(Sequencia, c);
      // Get answers a missing key with a new item of Sequencia 0. An item that belongs to another
      // sale is refused with the same error.
      if (item->Sequencia == 0 || item->Codvenda != CodVenda) TController_ProdutoVenda::ItemNaoEncontrado(Sequencia);
      // The stock goes back while the row still holds the old quantity; the new quantity is taken
      // out once the item is stored.
      TbvEstoque::New(c)->Saida()->VoltaItem(TTipoMovimentacao::tmVenda, Sequencia, true);
      // Read again because the stock return may have changed the row. Storing the first copy would
      // put the old values back over it.
      item = TController_ProdutoVenda::Get(Sequencia, c);
      // Worked out before the discounts are cleared, from the item as it was stored, and then kept
      // as its plain unit price.
      const double unitario = item->UnitarioNFE();
      item->Desconto = 0;
      item->Descontoitem = 0;
      item->Valorunitario = unitario;
      // For a unit price of 9.99, a quantity of 3 and an item surcharge of 1.50, the total below
      // becomes 29.97 + 1.50 = 31.47.
      item->Quantidade = Quantidade;
      // The total stays net of the item's own surcharge, to the cent.
      item->Valortotal = RoundABNT(Currency(unitario * Quantidade) + Currency(item->Acrescimoitem), 2).ToDouble();
      TController_ProdutoVenda::Salvar(*item, c);
      // Comes after the save, because the stock side gets only the item's key and has to find the
      // new quantity in the row.
      TbvEstoque::New(c)->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, Sequencia);
      RecalculaTotais(CodVenda, c);
      // Needs the total that RecalculaTotais has just stored, so these two calls cannot change
      // places.
      AjustaPagamentoUnico(CodVenda, c);
    });
  });
}

void TController_Venda::CancelaItem(int32_t CodVenda, int32_t Sequencia, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.CancelaItem"));
  ComMensagem([&] {
    EmTransacao(c, [&] {
      // This call gives back the stock of the add-ons but not that of the item itself, which is
      // why the next step returns it. It also refuses an add-on cancelled alone, and the error
      // then stops the rest.
      TController_ProdutoVenda::CancelaItem(Sequencia, c);
      TbvEstoque::New(c)->Saida()->VoltaItem(TTipoMovimentacao::tmVenda, Sequencia, false);
      RecalculaTotais(CodVenda, c);
    });
  });
}

// ---- Contingency copy

int32_t TController_Venda::DuplicaVendaContingencia(int32_t CodVenda, db::Connection* conn, bool Contingencia)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.DuplicaVendaContingencia"));
  auto copia = GetVenda(CodVenda, c);
  // GetVenda returns an object with code 0 when there is no such sale.
  if (copia->Codvenda == 0) VendaNaoLocalizada(CodVenda);
  return EmTransacao(c, [&] {
    // Copied once: the copy holds the sale's items and payment, and its source nothing left to copy. The
    // source's row is held until the copy is stored, so two roads at once make one copy.
    db::Query trava(c);
    trava.SetSQL(QStringLiteral("select codvenda from venda where codvenda = :codvenda for update"));
    trava.ParamByName(QStringLiteral("codvenda")).SetAsInteger(CodVenda);
    trava.Open();
    // Asked only once the lock is held, so a second caller that waited for it sees the first one's
    // copy. It gets that copy's code and makes no other.
    if (const int32_t feita = GetCopiaContingencia(CodVenda, c); feita > 0) return feita;
    // With its key at 0 the object loaded from the source is stored as a new sale; whatever is not
    // changed below is carried over as it was.
    copia->Codvenda = 0;
    copia->Cnfe = 0;
    copia->Numeronf = 0; // drawn by the insert
    copia->CodVendaOrigemContigencia = CodVenda;
    copia->VendaEmContigencia = Contingencia;
    // A copy made outside contingency keeps the value that came from the source.
    if (Contingencia) copia->DataHoraEntradaContigencia = Now();
    SalvaVenda(*copia, c);
    // Available only after the save, which writes the new key into the object; items and payments
    // need it.
    const int32_t nova = copia->Codvenda;

    auto saida = TbvEstoque::New(c)->Saida();
    // Asks for all items, so the cancelled ones are copied too.
    const auto itens = TController_ProdutoVenda::GetProdutos(CodVenda, true, c);
    for (const auto& item : *itens) {
      item->Sequencia = 0;
      item->Codvenda = nova;
      // The stock data describe what was taken out for the source's item. The copy starts without
      // them and gets its own from the stock-out below.
      item->LimpaDadosEstoque();
      TController_ProdutoVenda::Salvar(*item, c);
      saida->BaixaItem(TTipoMovimentacao::tmVenda, item->Sequencia);
      // Such an item is taken out and given back at once, so the copy keeps both movements for it.
      if (item->StatusAtualizado) saida->VoltaItem(TTipoMovimentacao::tmVenda, item->Sequencia, false);
    }

    // The source gives back what its copy takes: its stock, and its payment lines.
    saida->VoltaOperacao(TTipoMovimentacao::tmVenda, CodVenda, false);

    const auto pagamentos = TController_PgtoVenda::GetPagamentos(CodVenda, false, c);
    for (const auto& p : *pagamentos) {
      // Kept before the key is cleared: the transfer and the cancellation of the source's payment
      // both need it.
      const int32_t antigo = p->Codpgtomovimentoecf;
      p->Codpgtomovimentoecf = 0;
      p->Codvenda = nova;
      TController_PgtoVenda::Salvar(*p, c);
      // The payment had to be stored first, since its new key is the target the receivables,
      // cheques and cash book entries move to.
      TransferirFinanceiroPagamento(p->Codpgtomovimentoecf, antigo, nova, c);
      // The source's payment is read again by its old key, as p now stands for the copy's. It is
      // marked as cancelled and not deleted, so the source keeps its payment lines.
      auto origem = TController_PgtoVenda::Get(antigo, c);
      origem->Cancelado = true;
      TController_PgtoVenda::Salvar(*origem, c);
    }

    ganchos::TransferirOperadorDeCaixa(nova, CodVenda, c);
    // The till's current sale becomes the copy. As this is part of the same transaction, a failure
    // anywhere above leaves the till on the sale it had.
    ganchos::SetCodVendaCaixa(copia->CodCaixa, nova, c);
    return nova;
  });
}
