/*
 * Lists a till's sales for a period and runs the commands on the chosen one, from transmission and
 * cancellation to refunds and changes to an order's items. AbreListaVendas reads the period into
 * FTodas and copies the sales that pass the filter into Linhas; the commands take an index into
 * Linhas, which Linha turns into a pointer, null when out of range. A reload refills both vectors,
 * so a command that needs its sale after one must copy it first. Refunds go through
 * EstornaPagamento, one payment at a time, whether started by a cancellation or from the payment
 * menu.
 */
#include "till/uVisualizarVendasRegras.h"

#include "entities/company/Controller.ModeloSerie.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.PgtoVenda.h"
#include "fiscal/nfce/bvNFe.h"
#include "frame/bvAviso.h"
#include "frame/uDM1Sql.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPixCDIntf.h"
#include "frame/uTEfApiIntf.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"
#include "tef/Controller.RespostaTEF.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uNFCe.h"
#include "till/uOperador.h"
#include "till/uPDVInterno.h"
#include "till/uPDVJanelas.h"

#include <QDate>

#include <algorithm>

using bv::Aviso;
using bv::Indisponivel;

// The list's own statement (frame/uDM1Sql.h) names the sale's adjustment descontoacrescimoproduto; the
// items' adjustment and whether the document has a status are read beside (TLinhaAjusteVenda).
const bv::EntityMeta& TLinhaVendaLista::Meta()
{
  using T = TLinhaVendaLista;
  static const bv::EntityMeta& m =
      bv::entity<T>("uVisualizarVendasRegras.TLinhaVendaLista")
          .prop(BV_MEMBRO(Codvenda))
          .prop(BV_MEMBRO(Codcaixa))
          .prop(BV_MEMBRO(Numeronf))
          .prop(BV_MEMBRO(Numerocaixa))
          .prop<&T::Descontoacrescimo>("Descontoacrescimo",
                                       bv::campo("descontoacrescimoproduto", "descontoacrescimoproduto"))
          .prop(BV_MEMBRO(Valortotalnf))
          .prop(BV_MEMBRO(Cliente))
          .prop(BV_MEMBRO(Dataemisao))
          .prop(BV_MEMBRO(Horasaida))
          .prop(BV_MEMBRO(Status))
          .prop(BV_MEMBRO(Xmotivo))
          .prop(BV_MEMBRO(Codvendasubistituta))
          .build();
  return m;
}

const bv::EntityMeta& TPagamentoVendaLista::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TPagamentoVendaLista>("uVisualizarVendasRegras.TPagamentoVendaLista")
                                   .prop(BV_MEMBRO(Formapagamento))
                                   .prop(BV_MEMBRO(Valorpago))
                                   .prop(BV_MEMBRO(Troco))
                                   .prop(BV_MEMBRO(Codpgtomovimentoecf))
                                   .prop(BV_MEMBRO(Codrespostatef))
                                   .prop(BV_MEMBRO(Codrespostatefcancelamento))
                                   .build();
  return m;
}

const bv::EntityMeta& TItemVendaLista::Meta()
{
  using T = TItemVendaLista;
  // Cancelado is the one member read from a column of another name, statusatualizado;
  // ItemAlteravel refuses an item by it.
  static const bv::EntityMeta& m =
      bv::entity<T>("uVisualizarVendasRegras.TItemVendaLista")
          .prop(BV_MEMBRO(Codproduto))
          .prop(BV_MEMBRO(Codprodutovenda))
          .prop(BV_MEMBRO(Sequencia))
          .prop(BV_MEMBRO(Descricao))
          .prop(BV_MEMBRO(Quantidade))
          .prop(BV_MEMBRO(Unidademedida))
          .prop(BV_MEMBRO(Valorunitario))
          .prop(BV_MEMBRO(Valortotal))
          .prop<&T::Cancelado>("Cancelado", bv::campo("statusatualizado", "statusatualizado"))
          .prop(BV_MEMBRO(Statusvisor))
          .build();
  return m;
}

namespace {

// A sale of the list: its items' surcharges and discounts, and its document's status, null when none.
struct TLinhaAjusteVenda final : bv::TbvEntidade {
  BV_ENTIDADE
  double Acrescimoitens = 0, Descontoitens = 0;
  // Nullable keeps a missing status apart from an empty one. AbreListaVendas turns that into
  // StatusNulo, which the "Não Transmitidas" filter needs.
  bv::Nullable<QString> Status;
};
const bv::EntityMeta& TLinhaAjusteVenda::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaAjusteVenda>("uVisualizarVendasRegras.TLinhaAjusteVenda")
                                   .prop(BV_MEMBRO(Acrescimoitens))
                                   .prop(BV_MEMBRO(Descontoitens))
                                   .prop(BV_MEMBRO(Status))
                                   .build();
  return m;
}

bool EmContingencia(bv::pdv::IEstacao& e)
{
  return e.Caixa(true).EmContigencia;
}

// What changes the money of a finished sale asks the consent the till's cancel key asks.
bool ConsenteCancelamento(bv::pdv::IEstacao& e)
{
  // With the setting off the consent is given without a question; the administrator is asked only
  // when it is on.
  return !e.Configuracao("cancelamentosenha") ||
         TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Alteração de Venda Finalizada"), QStringLiteral("TFVisualizarVendas"));
}

namespace G = bv::pdv::ganchos;

// The states of a sale no longer valid, whose payments are given back.
bool VendaInvalida(const QString& status)
{
  // Exact, case-sensitive matches. A sale still in "Contingência" is not among them, so its
  // payments are not given back.
  return status == u"Cancelada" || status == u"Cancelado" || status == u"Contingência Inut." ||
         status == u"Inutilizada";
}

// "Cartão Débito R$ 10,00 (NSU 123456)": the line as the operator finds it on the receipt, the NSU of
// its card transaction.
QString DescrevePagamento(const TPgtoVenda& pg, bv::db::Connection* conn)
{
  QString t = pg.FormaPagamento.trimmed() + QStringLiteral(" R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), pg.Valorpago);
  QString nsu = pg.Nsu.trimmed();
  // The payment's own NSU comes first; only a card payment without one is looked up in its stored
  // TEF answer. For a PIX payment that lookup is skipped, and the line then ends at the amount.
  if (nsu.isEmpty() && !pg.PixPsp && pg.CodRespostaTef > 0)
    if (const auto r = TController_RespostaTEF::Get(pg.CodRespostaTef, conn)) nsu = r->Nsu.trimmed();
  if (!nsu.isEmpty()) t += QStringLiteral(" (NSU ") + nsu + u')';
  return t;
}

} // namespace

QStringList TVisualizarVendasRegras::OpcoesStatus()
{
  return {QStringLiteral("Todos"),        QStringLiteral("Transmitidas"), QStringLiteral("Canceladas"),
          QStringLiteral("Inutilizadas"), QStringLiteral("Contingência"), QStringLiteral("Não Transmitidas")};
}

TVisualizarVendasRegras::TCorStatus TVisualizarVendasRegras::CorStatus(const QString& status)
{
  // Both spellings of the cancelled status occur and share a colour. Statuses not named here, such
  // as "Contingência" or "Fechado", fall through to Normal.
  if (status == u"Cancelado" || status == u"Cancelada") return TCorStatus::Vermelho;
  if (status == u"Transmitida") return TCorStatus::Verde;
  if (status.isEmpty()) return TCorStatus::Preto;
  return TCorStatus::Normal;
}

QString TVisualizarVendasRegras::NumeroPesquisa(const QString& texto)
{
  QString r;
  // Keeps ASCII digits only, so "NF 1.234" becomes "1234".
  for (QChar c : texto)
    if (c >= u'0' && c <= u'9') r += c;
  return r;
}

bool TVisualizarVendasRegras::TipoVisivel()
{
  return bv::pdv::Estacao().Configuracao("conferenciapdv");
}

void TVisualizarVendasRegras::Mostrado()
{
  // Set before the list is opened, because AbreListaVendas filters by CodCaixa.
  CodCaixa = CaixaEstacao();
  Caixas = bv::pdv::ListaCaixas();
  AbreListaVendas();
}

bool TVisualizarVendasRegras::FiltroPorData(const QString& inicial, const QString& final, bool Avisa)
{
  // A date mask left blank still holds its slashes, so they are removed before the test: "  /  /
  // " counts as empty. The removal works on a copy, as the text itself is parsed later.
  auto vazia = [](const QString& t) { return QString(t).remove(QLatin1Char('/')).trimmed().isEmpty(); };
  // One blank date is enough to drop the whole period, and that counts as a valid answer.
  if (vazia(inicial) || vazia(final)) {
    DataInicial.reset();
    DataFinal.reset();
    return true;
  }
  const auto invalida = [&](const QString& aviso) {
    // With Avisa the operator is told and the earlier period stays in force. Without it nothing is
    // shown and the period is dropped, so the list falls back to the one given by Exibicao.
    if (Avisa) {
      Aviso(aviso);
    } else {
      DataInicial.reset();
      DataFinal.reset();
    }
    return false;
  };
  TDateTime i, f;
  if (!bv::TryStrToDate(inicial.trimmed(), i)) return invalida(QStringLiteral("Data Inicial Inválida!"));
  if (!bv::TryStrToDate(final.trimmed(), f)) return invalida(QStringLiteral("Data Final Inválida!"));
  // Stored only after both texts were parsed, so a wrong final date never leaves a new initial
  // date beside an old final one.
  DataInicial = TDate(double(i));
  DataFinal = TDate(double(f));
  return true;
}

void TVisualizarVendasRegras::AbreListaVendas()
{
  const QDate hoje = QDate::currentDate();
  QDate d1 = hoje, d2 = hoje;
  if (Exibicao == TExibicao::MesAtual) {
    d1 = QDate(hoje.year(), hoje.month(), 1);
    // The day before the first of the next month, which gives the right month length: from 1
    // February 2024 it goes to 1 March and back to 29 February.
    d2 = d1.addMonths(1).addDays(-1);
  } else if (Exibicao == TExibicao::AnoAtual) {
    d1 = QDate(hoje.year(), 1, 1);
    d2 = QDate(hoje.year(), 12, 31);
  }
  TDate i = bv::EncodeDate(d1.year(), d1.month(), d1.day());
  TDate f = bv::EncodeDate(d2.year(), d2.month(), d2.day());
  // A typed period wins over the one chosen by Exibicao, but only when both ends are present.
  if (DataInicial && DataFinal) {
    i = *DataInicial;
    f = *DataFinal;
  }
  int modeloserie = 0;
  bv::db::Connection* conn = &estacao_->Conexao();
  // Orders take their series from GetCodModelo0, other sales from the row of the till chosen in
  // CodCaixa. A till without a row leaves 0 as the series.
  if (Pedido) {
    modeloserie = TController_ModeloSerie::GetCodModelo0(conn);
  } else {
    bv::db::Query q(conn);
    q.SetSQL(QStringLiteral("select codmodeloserie from caixa where codcaixa = :codcaixa"));
    q.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(CodCaixa);
    q.Open();
    if (!q.IsEmpty()) modeloserie = q.Fields(0).AsInteger();
  }
  bv::db::Query q(conn);
  q.SetSQL(QString::fromUtf8(bv::dm1sql::ListaVendas));
  q.ParamByName(QStringLiteral("codmodeloserie")).SetAsInteger(modeloserie);
  q.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(CodCaixa);
  q.ParamByName(QStringLiteral("d1")).SetAsDateTime(TDateTime(double(i)));
  q.ParamByName(QStringLiteral("d2")).SetAsDateTime(TDateTime(double(f)));
  q.Open();
  FTodas.clear();
  // Two mappings read the same cursor: one fills the visible line, the other the item adjustments
  // and the nullable status. They are bound once, after the query is open, and then used for each
  // row.
  const bv::TColunasLinha venda(q, TLinhaVendaLista::Meta()), ajuste(q, TLinhaAjusteVenda::Meta());
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaVendaLista l;
    venda.Le(l);
    TLinhaAjusteVenda a;
    ajuste.Le(a);
    // Surcharges count as positive: 2.00 of surcharge and 5.00 of discount give -3.00.
    l.AjusteItens = a.Acrescimoitens - a.Descontoitens;
    l.StatusNulo = !a.Status.HasValue();
    FTodas.push_back(std::move(l));
  }
  // The sort is stable, so sales that compare equal keep the order of the query. Sales of the same
  // date are ordered by their exit time.
  std::stable_sort(FTodas.begin(), FTodas.end(), [this](const TLinhaVendaLista& a, const TLinhaVendaLista& b) {
    switch (Ordem) {
    case TOrdem::Cliente: return a.Cliente < b.Cliente;
    case TOrdem::DataEmissao:
      return double(a.Dataemisao) != double(b.Dataemisao) ? double(a.Dataemisao) < double(b.Dataemisao)
                                                          : a.Horasaida < b.Horasaida;
    default: return a.Numeronf < b.Numeronf;
    }
  });
  if (!FiltroStatus.isEmpty()) FFiltro = FiltroStatus == u"Todos" ? QString() : FiltroStatus;
  const QString& filtro = FFiltro;
  const int estacao = SelecaoPedidos ? CaixaEstacao() : 0;
  Linhas.clear();
  for (const auto& l : FTodas) {
    // Choosing orders ignores the status filter and CodCaixa: only closed orders of the station's
    // own till are offered.
    if (SelecaoPedidos) {
      if (l.Codcaixa == estacao && l.Status == u"Fechado") Linhas.push_back(l);
      continue;
    }
    // The filter names are plural and the stored statuses singular, so each pair is written out.
    // "Não Transmitidas" goes by the null status, not by an empty text. A filter name without a
    // pair here lists nothing.
    const bool fica = filtro.isEmpty() || (filtro == u"Transmitidas" && l.Status == u"Transmitida") ||
                      (filtro == u"Canceladas" && l.Status == u"Cancelada") ||
                      (filtro == u"Inutilizadas" && l.Status == u"Inutilizada") ||
                      (filtro == u"Contingência" && l.Status == u"Contingência") ||
                      (filtro == u"Não Transmitidas" && l.StatusNulo);
    if (fica) Linhas.push_back(l);
  }
}

int TVisualizarVendasRegras::AtualizaLista(int codvenda)
{
  AbreListaVendas();
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (Linhas[i].Codvenda == codvenda) return int(i);
  // A sale that the filter no longer shows gives the last line instead; an empty list gives 0 - 1
  // = -1, which Linha reads as no line.
  return int(Linhas.size()) - 1;
}

int TVisualizarVendasRegras::Pesquisa(const QString& numero) const
{
  if (numero.trimmed().isEmpty()) return -1;
  // Compared as text against the number without leading zeros, so "12" finds number 12 and "0012"
  // does not. The first match in the current order wins.
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (QString::number(Linhas[i].Numeronf) == numero.trimmed()) return int(i);
  return -1;
}

const TLinhaVendaLista* TVisualizarVendasRegras::Linha(int linha) const
{
  // The pointer leads into Linhas and is valid only until the next AbreListaVendas.
  return linha >= 0 && linha < int(Linhas.size()) ? &Linhas[size_t(linha)] : nullptr;
}

int TVisualizarVendasRegras::CaixaEstacao() const
{
  // The till row as the station holds it, read when it holds none yet.
  return bv::pdv::CaixaLido(*estacao_).Codcaixa;
}

bool TVisualizarVendasRegras::MesmoCaixa(const TLinhaVendaLista& l) const
{
  // Shows the refusal itself, so callers just return on false.
  if (l.Codcaixa == CaixaEstacao()) return true;
  Aviso(QStringLiteral("Operação Não Permitida, Venda Efetuada Em Outro Caixa!"));
  return false;
}

void TVisualizarVendasRegras::Transmitir(int linha)
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || l->Codvenda <= 0) return Aviso(QStringLiteral("Não Existe NFC-e Selecionada para Ser Transmitida!"));
  if (!MesmoCaixa(*l)) return;
  if (l->Valortotalnf <= 0) return Aviso(QStringLiteral("Impossível Transmitir Venda Sem Valor Total!"));
  // Only a sale without status or one in contingency goes on. The status becomes part of the
  // message: "NFC-e Cancelada Não Pode ser Transmitida!".
  if (!l->Status.isEmpty() && l->Status != u"Contingência")
    return Aviso(QStringLiteral("NFC-e ") + l->Status + QStringLiteral(" Não Pode ser Transmitida!"));
  if (l->Codvendasubistituta >= 1)
    return Aviso(QStringLiteral(
        "Atenção: esta venda foi a origem de entrada em Contingência. Consulte a mesma; caso ela esteja como "
        "transmitida, cancele-a posteriormente; caso não conste na base da SEFAZ, inutilize a mesma."));
  // A sale is issued only with the prescriptions and batches of its controlled medicines.
  if (l->Status.isEmpty() && !TPDV::ReceituarioPermiteEmissao(l->Codvenda)) return;
  TCarregandoAberto carregando;
  TbvNFe nfe(nullptr, true);
  int32_t cod = l->Codvenda;
  // A sale without status is issued for the first time; the other status that gets this far is
  // "Contingência", whose existing document is sent.
  const bool ok = l->Status.isEmpty() ? nfe.TransmitirOuEmitida(cod, false) : nfe.TransmitirNFContingencia(cod, true, false);
  // Tested before the result, because the operator must hear that the till entered contingency
  // whether or not the call answered true. The text is logged before it is shown.
  if (nfe.EntrouContingencia) {
    const int numero = TController_Venda::GetNumeroNF(l->Codvenda, &estacao_->Conexao());
    const QString texto =
        TNFCe::TextoEntradaContingencia(TController_NFce::GetNFce(l->Codvenda, &estacao_->Conexao())->Xmotivo, numero, numero) +
        QStringLiteral(" A NFC-e %1 Não Foi Transmitida.").arg(numero);
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("VisualizarVendas.Transmitir"),
                                       QStringLiteral("Venda %1: %2").arg(l->Codvenda).arg(texto));
    estacao_->Caixa(true);
    Aviso(texto);
  }
  if (!ok) return;
  if (estacao_->Configuracao("pdvperguntaimprimircupom")) {
    // This setting only chooses the button set of the question. With pdvperguntaimprimircupom off
    // there is no question and the receipt is printed at once.
    const bool naoPrimeiro = estacao_->Configuracao("pdvperguntaimprimirdiretononao");
    if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Imprimir NFC-e?"), naoPrimeiro ? TANaoSim : TASimNao))
      return;
  }
  nfe.Imprimir80C(cod);
}

void TVisualizarVendasRegras::Imprimir(int linha)
{
  if (const TLinhaVendaLista* l = Linha(linha)) TbvNFe(nullptr, true).Imprimir80C(l->Codvenda);
}

void TVisualizarVendasRegras::Consultar(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return;
  TCarregandoAberto carregando;
  TbvNFe(nullptr, true).Consultar(l->Codvenda, true, false);
}

void TVisualizarVendasRegras::EMail(int linha)
{
  if (const TLinhaVendaLista* l = Linha(linha)) TbvNFe(nullptr, true).EnviarEmail(l->Codvenda, QString());
}

void TVisualizarVendasRegras::CancelaOuInutiliza(const TLinhaVendaLista& l, bool Cancelar)
{
  // Both give back stock and money and end a fiscal document: the consent the till's cancel key asks.
  if (estacao_->Configuracao("cancelamentosenha") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Cancelamento de Venda"), QStringLiteral("TFVisualizarVendas")))
    return;
  // Started after the consent, so the time the administrator takes to answer is not measured.
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("%1 venda %2 (status %3)")
                                      .arg(Cancelar ? QStringLiteral("CANCELAR") : QStringLiteral("INUTILIZAR"))
                                      .arg(l.Codvenda)
                                      .arg(l.Status));
  // Ends the measurement on each way out, exceptions included.
  struct Fim {
    ~Fim() { TFuncoesUteis::FinalizaDesempenho(); }
  } fim;
  {
    TCarregandoAberto carregando;
    // A contingency document on a till still in contingency takes this route whatever Cancelar
    // says; the flag matters only in the other branch.
    if (EmContingencia(*estacao_) && l.Status == u"Contingência") {
      TNFCe::InutilizarNFCe(l.Codvenda);
      TFuncoesUteis::MarcaDesempenho(QStringLiteral("InutilizaContingencia (caixa em contingencia)"));
    } else {
      TbvNFe nfe(nullptr, true);
      TFuncoesUteis::MarcaDesempenho(QStringLiteral("TbvNFe.Create"));
      if (Cancelar) {
        // An empty answer is both a cancellation and a justification left with Esc: the NFC-e's status tells.
        // A refusal's text is shown by the issuing object.
        nfe.CancelarVenda(l.Codvenda, QString());
      } else {
        nfe.InutilizaVenda(l.Codvenda, QString(), true);
      }
    }
    TPDV::EstornaFarmaciaPopularSemDocumento(l.Codvenda);
  }
  // The list's new status read within the measurement.
  AtualizaLista(l.Codvenda);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("AtualizaLista"));
}

void TVisualizarVendasRegras::Cancelar(int linha)
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return;
  // A copy, because CancelaOuInutiliza reloads the list and leaves l pointing at rows that are
  // gone. It also keeps the status from before the command, which EstornaSeInvalidou compares.
  const TLinhaVendaLista venda = *l;
  CancelaOuInutiliza(venda, true);
  EstornaSeInvalidou(venda);
}

void TVisualizarVendasRegras::Inutilizar(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return;
  // Copied for the reason given in Cancelar: l does not outlive the reload.
  const TLinhaVendaLista venda = *l;
  CancelaOuInutiliza(venda, false);
  EstornaSeInvalidou(venda);
}

void TVisualizarVendasRegras::EstornaSeInvalidou(const TLinhaVendaLista& l)
{
  // Only what the command invalidated gives its money back here; a later try goes through the payment menu.
  if (VendaInvalida(l.Status)) return;
  // The stored status is read now, while l holds the earlier one. "Transmitida" before and
  // "Cancelada" now starts the refunds; a cancellation that was refused or left with Esc still
  // reads "Transmitida" and refunds nothing.
  if (VendaInvalida(TController_NFce::GetStatus(l.Codvenda, &estacao_->Conexao())))
    EstornaPagamentos(l.Codvenda, *estacao_);
}

bool TVisualizarVendasRegras::Recuperar(int linha)
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return false;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return false;
  if (!l->Status.trimmed().isEmpty()) {
    Aviso(QStringLiteral("Venda já Transmitida"));
    return false;
  }
  // Taken up, the sale takes payments and is finished: in a shift, as a sale that starts.
  if (!bv::pdv::VerificaOperadorAberto()) {
    TPDV::ExibeStatusCaixa(2);
    return false;
  }
  TPDV::RecuperaVendaAberta(l->Codvenda);
  return true;
}

void TVisualizarVendasRegras::EntrarContingencia()
{
  if (EmContingencia(*estacao_)) return Aviso(QStringLiteral("Caixa Já Encontra-se em Contingência!"));
  TNFCe::EntrarContingencia();
  // The state is asked for again, so success is announced only when the till really is in
  // contingency.
  if (EmContingencia(*estacao_)) Aviso(QStringLiteral("Operação Realizada!"));
}

void TVisualizarVendasRegras::SairContingencia()
{
  if (!EmContingencia(*estacao_)) return Aviso(QStringLiteral("Caixa Já Fora de Contingência!"));
  if (TNFCe::SairContingencia()) AbreListaVendas();
}

std::vector<TPagamentoVendaLista> TVisualizarVendasRegras::Pagamentos(int linha) const
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l) return {};
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QString::fromUtf8(bv::dm1sql::ListaVendasPagamentos));
  q.ParamByName(QStringLiteral("CODVENDA")).SetAsInteger(l->Codvenda);
  q.Open();
  return bv::LeLinhas<TPagamentoVendaLista>(q);
}

std::vector<TItemVendaLista> TVisualizarVendasRegras::Itens(int linha) const
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l) return {};
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QString::fromUtf8(bv::dm1sql::ListaVendasProdutos));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(l->Codvenda);
  q.Open();
  auto r = bv::LeLinhas<TItemVendaLista>(q);
  // The display order is set here and does not depend on the statement's own order.
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.Sequencia < b.Sequencia; });
  return r;
}

void TVisualizarVendasRegras::TrocarPagamento(int linha, int codpgtomovimentoecf)
{
  const TLinhaVendaLista* l = Linha(linha);
  // Outside order mode, or on an order that is not closed, the command ends without a message.
  if (!Pedido || !l || l->Status != u"Fechado") return;
  if (codpgtomovimentoecf <= 0) return Aviso(QStringLiteral("Pedido Sem Forma De Pagamento!"));
  // The payment changes the money of a finished sale: the consent the till's cancel key asks.
  if (estacao_->Configuracao("cancelamentosenha") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Troca de Pagamento de Pedido"), QStringLiteral("TFVisualizarVendas")))
    return;
  TPedidoTrocarPagamentoPDVPedido janela;
  janela.codpgtomovimentoecf = codpgtomovimentoecf;
  MostraJanelaPDV(janela);
}

void TVisualizarVendasRegras::InformarResponsavel(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l) return;
  TPedidoSelecionaResponsavel janela;
  janela.CodVenda = l->Codvenda;
  const bool ok = MostraJanelaPDV(janela);
  // The request itself says that its window was unavailable; without this return the operator
  // would be told "Operação Cancelada" for a choice never offered.
  if (janela.Indisponivel) return;
  // An employee code of 0 counts as an answer; only a negative one reads as cancelled.
  Aviso(ok && janela.CodFuncionario >= 0 ? QStringLiteral("Responsável Atualizado")
                                         : QStringLiteral("Operação Cancelada"));
}

void TVisualizarVendasRegras::AlterarStatusVisor(int linha, int sequencia)
{
  if (sequencia <= 0) return;
  // Works as a switch: an item with an empty Statusvisor is marked "***", and one that holds any
  // text is emptied.
  for (const auto& i : Itens(linha))
    if (i.Sequencia == sequencia)
      TController_ProdutoVenda::SetStatusVisor(sequencia, i.Statusvisor.isEmpty() ? QStringLiteral("***") : QString(),
                                               &estacao_->Conexao());
}

void TVisualizarVendasRegras::Relatorios()
{
  // The hook is empty until something is assigned to it. It is tested first, since calling an
  // empty one would fail, and the operator is told that the function is unavailable.
  if (!G::AbreRelMovimentacaoGeral) return Indisponivel();
  G::AbreRelMovimentacaoGeral(CaixaEstacao());
}

bool TVisualizarVendasRegras::CancelarTransacaoTEFVisivel(int linha, const TPagamentoVendaLista& p) const
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l) return false;
  // Offered only on a sale no longer valid, for a payment with an electronic transaction not yet
  // reversed: codes 57 and 0 qualify, 57 and 58 do not.
  return VendaInvalida(l->Status) && p.Codrespostatef > 0 && p.Codrespostatefcancelamento <= 0;
}

void TVisualizarVendasRegras::CancelarTransacaoTEF(int linha, const TPagamentoVendaLista& p)
{
  // The menu's own condition is tested again, because the command must not rely on the caller
  // having asked first.
  if (!CancelarTransacaoTEFVisivel(linha, p)) return;
  const std::unique_ptr<TPgtoVenda> pg =
      TController_PgtoVenda::Get(p.Codpgtomovimentoecf, &estacao_->Conexao());
  // The payment is read again from the database and must still carry the codes of the line on
  // screen; otherwise the reversal could reach another transaction.
  if (pg->Codpgtomovimentoecf != p.Codpgtomovimentoecf || pg->CodRespostaTef != p.Codrespostatef) return;
  // Tested before the consent, so no administrator is called for a reversal this station cannot
  // start. A PIX payment needs the PixCD object, the others the Tef one.
  if (!(pg->PixPsp ? bool(estacao_->PixCD()) : bool(estacao_->Tef()))) return Indisponivel();
  if (!ConsenteCancelamento(*estacao_)) return;
  if (EstornaPagamento(*pg, *estacao_) == TEstorno::Falhou)
    Aviso(QStringLiteral("Impossível Cancelar Transação"));
}

TVisualizarVendasRegras::TEstorno TVisualizarVendasRegras::EstornaPagamento(TPgtoVenda& pg,
                                                                           bv::pdv::IEstacao& Estacao)
{
  // Stays null when the station has no object for this kind of payment, which is then treated as a
  // failure below.
  std::unique_ptr<TRespostaTEF> r;
  if (pg.PixPsp) {
    if (const auto pix = Estacao.PixCD()) r = pix->EstornarPagamento(pg.CodRespostaTef);
    // A charge without an end-to-end identifier was never paid: there is nothing to refund.
    if (r && r->Sucesso && r->E2E.trimmed().isEmpty()) return TEstorno::NadaAEstornar;
  } else if (const auto tef = Estacao.Tef()) {
    r = tef->Cancelamento(pg.CodRespostaTef);
  }
  // Success alone is not enough: the code of the reversal's answer must be positive, because it is
  // what marks the payment as reversed. With 0 stored there, the payment would still look active
  // and be offered for refund again.
  if (!r || !r->Sucesso || r->Codrespostatef <= 0) {
    // The last argument names the reason: no payment object, a refusal without text, or the text
    // the peer returned for the operator.
    bv::LogErro(QStringLiteral("EstornaPagamento"),
                QStringLiteral("venda %1, pagamento %2 (%3, codrespostatef %4): %5 falhou: %6")
                    .arg(pg.Codvenda)
                    .arg(pg.Codpgtomovimentoecf)
                    .arg(DescrevePagamento(pg, &Estacao.Conexao()))
                    .arg(pg.CodRespostaTef)
                    .arg(pg.PixPsp ? QStringLiteral("devolução PIX") : QStringLiteral("estorno TEF"))
                    .arg(!r ? QStringLiteral("sem o objeto de pagamento no caixa")
                            : r->Textoespecialoperador.trimmed().isEmpty() ? QStringLiteral("recusado")
                                                                           : r->Textoespecialoperador.trimmed()));
    return TEstorno::Falhou;
  }
  // The reversal is done at the peer: it is recorded whatever else follows.
  pg.CodRespostaTefCancelamento = r->Codrespostatef;
  // A failed save is raised and not answered as Falhou, because the money has already gone back
  // and Falhou makes EstornaPagamentos ask for the refund to be repeated. The message carries both
  // codes, so the record can be matched by hand.
  try {
    TController_PgtoVenda::Salvar(pg, &Estacao.Conexao());
  } catch (const std::exception& e) {
    throw bv::Exception(QStringLiteral("Pagamento %1 estornado (resposta %2) e o estorno não foi registrado: %3")
                            .arg(pg.Codpgtomovimentoecf)
                            .arg(r->Codrespostatef)
                            .arg(bv::ExceptionMessage(e)));
  }
  return TEstorno::Feito;
}

void TVisualizarVendasRegras::EstornaPagamentos(int codvenda, bv::pdv::IEstacao& Estacao)
{
  const auto linhas = TController_PgtoVenda::GetPagamentos(codvenda, false, &Estacao.Conexao());
  for (auto& pg : *linhas) {
    // Skips payments without an electronic transaction and those already reversed, so a second run
    // takes up only what is left.
    if (pg->CodRespostaTef <= 0 || pg->CodRespostaTefCancelamento > 0) continue;
    const QString linha = DescrevePagamento(*pg, &Estacao.Conexao());
    // The TEF client's cancellation asks the operator at the pin pad: which line it is, before it starts.
    if (!pg->PixPsp)
      Aviso(QStringLiteral("Estorno do Pagamento ") + linha +
            QStringLiteral(":\r\nSiga as Instruções do TEF e do PinPad Para Estornar Este Cartão."));
    TEstorno feito = TEstorno::Falhou;
    // Caught for each payment, so one failure does not keep the remaining ones from being
    // refunded.
    try {
      feito = EstornaPagamento(*pg, Estacao);
    } catch (const std::exception& e) {
      bv::LogErro(QStringLiteral("EstornaPagamentos"), bv::ExceptionMessage(e));
      Aviso(bv::ExceptionMessage(e));
      // Skips the notice below, which asks for the refund to be repeated: this exception may mean
      // that the refund was made and only its record failed.
      continue;
    }
    // NadaAEstornar passes in silence, as a PIX charge that was never paid has nothing to repeat.
    if (feito == TEstorno::Falhou)
      Aviso((pg->PixPsp ? QStringLiteral("Devolução PIX Não Realizada: ") : QStringLiteral("Estorno do Cartão Não Realizado: ")) +
            linha +
            QStringLiteral(".\r\nO Pagamento Continua Ativo: Refaça o Estorno Pelo Menu do Pagamento \"Cancelar "
                           "Transação TEF\" Desta Venda."));
  }
}

bool TVisualizarVendasRegras::PedidoFechado(const TLinhaVendaLista* l, const QString& recusa) const
{
  // Accepts a null line and refuses it with the same message, so callers may use the pointer
  // freely once this answers true.
  if (l && l->Status == u"Fechado") return true;
  Aviso(recusa);
  return false;
}

void TVisualizarVendasRegras::TransformarEmNFCe(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!PedidoFechado(l, QStringLiteral("Somente Pedido Fechado Pode ser Transformado em NFC-e!"))) return;
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Transformar Este Pedido em uma NFC-e:"), TASimNao)) return;
  if (!G::TransformaPedidoEmNFCe) return Indisponivel();
  G::TransformaPedidoEmNFCe(l->Codvenda, false, false);
}

void TVisualizarVendasRegras::ImprimirPedido(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!PedidoFechado(l, QStringLiteral("Somente Pedido Fechado pode ser Impresso!"))) return;
  if (!G::ImprimePedidoPDV) return Indisponivel();
  G::ImprimePedidoPDV(l->Codvenda);
}

void TVisualizarVendasRegras::CancelarPedido(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!PedidoFechado(l, QStringLiteral("Somente Pedido Fechado Pode Ser Cancelado"))) return;
  // Comes before the consent, so the administrator is not asked for a cancellation that cannot
  // run.
  if (!G::CancelaPedido) return Indisponivel();
  // The money of a finished order goes back: the consent the till's cancel key asks. The order route asks
  // the justification.
  if (estacao_->Configuracao("cancelamentosenha") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Cancelamento Pedido"), QStringLiteral("TFVisualizarVendas")))
    return;
  TCarregandoAberto carregando;
  G::CancelaPedido(l->Codvenda);
}

bool TVisualizarVendasRegras::RecuperarPedido(int linha)
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return false;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return false;
  const QString status = l->Status.trimmed();
  // An order may be taken up while still open, with a blank status, or when closed; any other
  // status is refused.
  if (!status.isEmpty() && status != u"Fechado") {
    Aviso(QStringLiteral("Venda já Transmitida"));
    return false;
  }
  // Taken up, the order is paid and finished again: in a shift, as a sale that starts; its closed mark stays
  // until then.
  if (!bv::pdv::VerificaOperadorAberto()) {
    TPDV::ExibeStatusCaixa(2);
    return false;
  }
  // The closed mark is the order's NFC-e record. It is deleted only after the checks above, so a
  // refusal leaves the order closed; an order with a blank status has no mark to remove.
  if (status == u"Fechado") TController_NFce::ExcluirPorVenda(l->Codvenda, &estacao_->Conexao());
  TPDV::RecuperaVendaAberta(l->Codvenda);
  return true;
}

void TVisualizarVendasRegras::SelecionarPedidos()
{
  if (!Pedido) return;
  // Brings the normal list back on each way out. The reload has its own catch because an exception
  // leaving a destructor would end the program.
  struct Fim {
    TVisualizarVendasRegras& r;
    ~Fim()
    {
      r.SelecaoPedidos = false;
      FFiltro.clear();
      try {
        r.AbreListaVendas();
      } catch (const std::exception& e) {
        bv::LogErro(QStringLiteral("SelecionarPedidos"), bv::ExceptionMessage(e));
      }
    }
  };
  SelecaoPedidos = true;
  // Created after the flag is set and before the first load, so a load that fails also restores
  // the list.
  Fim fim{*this};
  AbreListaVendas();
  TPedidoSelecionarPDVPedido janela;
  // The window works on this object's own lists, which must hold the selection for as long as it
  // is shown.
  janela.Lista = this;
  MostraJanelaPDV(janela);
}

// The item commands of an order: the item of that sequence, the order closed and paid by one line.
bool TVisualizarVendasRegras::ItemAlteravel(int linha, int sequencia)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!Pedido || !l || sequencia <= 0) return false;
  // A cancelled order gave its stock and money back: its items change no more.
  if (!PedidoFechado(l, QStringLiteral("Somente Pedido Fechado Pode Ser Alterado!"))) return false;
  // One payment at most, because CancelarItem settles the new total with AjustaPagamentoUnico,
  // which works on a single payment.
  if (Pagamentos(linha).size() >= 2) {
    Aviso(QStringLiteral("Operação Não Permitida para Venda com mais de um Pagamento"));
    return false;
  }
  for (const auto& i : Itens(linha)) {
    if (i.Sequencia != sequencia) continue;
    if (i.Cancelado) {
      Aviso(QStringLiteral("Item Cancelado"));
      return false;
    }
    // Asked last, so the administrator is called only for an item that can really be changed.
    return ConsenteCancelamento(*estacao_);
  }
  // No item has that sequence: refused without a message.
  return false;
}

void TVisualizarVendasRegras::CancelarItem(int linha, int sequencia)
{
  if (!ItemAlteravel(linha, sequencia)) return;
  // The index needs no test, since ItemAlteravel answers true only for a line that Linha found.
  const int codvenda = Linhas[size_t(linha)].Codvenda;
  // Declared before the waiting notice starts, so an exception in the transaction closes it too.
  struct Fim {
    ~Fim() { TFuncoesUteis::Carregando(TCFim); }
  } fim;
  TFuncoesUteis::Carregando(TCInicio);
  // The item, its stock and the single payment leave together.
  bv::db::Connection* conn = &estacao_->Conexao();
  bv::EmTransacao(conn, [&] {
    TController_Venda::CancelaItem(codvenda, sequencia, conn);
    TController_Venda::AjustaPagamentoUnico(codvenda, conn);
  });
  // Reached only when the transaction ended without an exception.
  Aviso(QStringLiteral("Item Cancelado"));
}

void TVisualizarVendasRegras::AlterarQuantidade(int linha, int sequencia)
{
  if (!ItemAlteravel(linha, sequencia)) return;
  const int codvenda = Linhas[size_t(linha)].Codvenda;
  QString texto = QStringLiteral("0");
  if (!TFuncoesUteis::ObterCampo(QStringLiteral("Quantidade"), QStringLiteral("Digite a quantidade desejada"), texto,
                                 0, 0, tcDouble))
    return;
  // A text that is no number reads as 0. The rounding to four places comes before the test, so
  // 0.00004 also becomes 0 and is refused, not stored as an empty quantity.
  const double quantidade = bv::RoundABNT(bv::StrToFloatDef(texto.trimmed(), 0), 4);
  if (quantidade <= 0) return Aviso(QStringLiteral("Informe Uma Quantidade Válida"));
  // Set up only once the quantity is accepted, so the refusals above leave no waiting notice to
  // close.
  struct Fim {
    ~Fim() { TFuncoesUteis::Carregando(TCFim); }
  } fim;
  TFuncoesUteis::Carregando(TCInicio);
  TController_Venda::AlteraQuantidadeItem(codvenda, sequencia, quantidade, &estacao_->Conexao());
}
