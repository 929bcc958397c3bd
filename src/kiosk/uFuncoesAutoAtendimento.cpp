/*
 * Drives a customer's turn at the kiosk on top of the till's own sale. IniciaAutoAtendimento
 * settles any sale left open, opens a new one, runs the configured identification steps and shows
 * the sale window, whose items and payment go through LancaCodigo, DiminuiItem and Pagar. The
 * current sale is always asked of TPDV and Estacao; the only state kept here is the shared
 * inactivity timer, which cancels an abandoned sale. Pagar stops that timer before charging, and a
 * charged sale that fails to close is left for ConcluiVendaPendente.
 */
#include "kiosk/uFuncoesAutoAtendimento.h"

#include "entities/product/stock/bvEstoque.Saida.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/uFuncoesUteis.h"
#include "kiosk/Controller.VendaFoto.h"
#include "kiosk/bvGanchosKiosk.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

namespace K = bv::kiosk::ganchos;
using bv::pdv::Estacao;

// A sound that fails with a standard exception is only logged, so it cannot interrupt a sale or a
// payment.
void Som(const char* arquivo)
{
  try {
    TFuncoesUteis::TocaSom(QString::fromUtf8(arquivo), false);
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("AutoAtendimento.Som"), bv::ExceptionMessage(e));
  }
}

} // namespace

void TFuncoesAutoAtendimento::ChamaPrincipalAutoAtendimento()
{
  // The countdown stops first so that it cannot fire while the pending sale is being settled. The
  // result of that settling is not needed here: the start screen appears either way, and
  // IniciaAutoAtendimento tries again before each turn.
  ParaTimerInatividade();
  ConcluiVendaPendente();
  if (K::MostraPrincipal) K::MostraPrincipal();
}

void TFuncoesAutoAtendimento::IniciaAutoAtendimento(const QString& codigo)
{
  // A sale left open by a failed finishing is settled before a new customer starts.
  if (!ConcluiVendaPendente()) return;
  // The scanner's look-up list, with the shop's choice of inactive products; the till owns it.
  TPDV::PreparaListaProdutos();
  TPDV::IniciaVenda(QString(), 0);
  // IniciaVenda's outcome is read from the till: without an open sale there is no number to work
  // with and the turn ends.
  if (!TPDV::VendaEmAndamento()) return;
  const int codvenda = Estacao().CodVenda();
  // The countdown already covers the identification steps, so a customer who walks away there is
  // timed out too.
  ReiniciaTimerInatividade();
  // The second layout skips the identification steps and does not use the scanned code.
  if (Estacao().Configuracao("autoatendimentomodelo2")) {
    ChamaVendaModelo2AutoAtendimento();
    ParaTimerInatividade();
    return;
  }
  bool identificado = false;
  try {
    // Each step runs only when its setting is on, and the && chain stops at the first refusal.
    // With photo off and CPF and phone on, a cancelled CPF keypad means the phone is never asked.
    identificado =
        (!Estacao().Configuracao("aa_tirar_foto_iniciovenda") || SolicitaFotoAutoAtendimento(codvenda)) &&
        (!Estacao().Configuracao("aa_solicitar_cpf_iniciovenda") || SolicitaCPFAutoAtendimento(codvenda)) &&
        (!Estacao().Configuracao("aa_solicitar_telefone_iniciovenda") ||
         SolicitaTelefoneAutoAtendimento(codvenda));
  } catch (...) {
    // A step that could not be stored ends the turn there: the sale stays open, no countdown cancels it.
    ParaTimerInatividade();
    throw;
  }
  if (!identificado) {
    // The inactivity timer may already have cancelled the sale while a step's window was open,
    // hence the test before cancelling.
    if (TPDV::VendaEmAndamento()) TPDV::CancelaVenda();
    ParaTimerInatividade();
    return;
  }
  ChamaVendaAutoAtendimento(codigo);
  ParaTimerInatividade();
}

void TFuncoesAutoAtendimento::ChamaVendaAutoAtendimento(const QString& codigo)
{
  // The code is registered before the window opens because MostraVenda is modal. A refused code
  // only plays the error sound; the window still opens.
  if (!codigo.trimmed().isEmpty()) LancaCodigo(codigo);
  if (K::MostraVenda) K::MostraVenda();
}

void TFuncoesAutoAtendimento::ChamaVendaModelo2AutoAtendimento()
{
  // The window reads the tiles as it shows.
  if (K::MostraVendaModelo2) K::MostraVendaModelo2();
}

void TFuncoesAutoAtendimento::ChamaSelecionaFPAutoAtendimento()
{
  if (K::MostraSelecionaFP) K::MostraSelecionaFP();
}

// An empty hook counts as a cancelled step, and nothing is stored in either case. The CPF and
// phone steps follow the same pattern. A failure while storing is not caught here: it reaches
// IniciaAutoAtendimento, which leaves the sale open.
bool TFuncoesAutoAtendimento::SolicitaFotoAutoAtendimento(int codvenda)
{
  QByteArray foto;
  if (!K::MostraTirarFoto || !K::MostraTirarFoto(foto)) return false;
  TController_VendaFoto::Salvar(codvenda, foto);
  return true;
}

bool TFuncoesAutoAtendimento::SolicitaCPFAutoAtendimento(int codvenda)
{
  QString cpf;
  if (!K::MostraSolicitaCPF || !K::MostraSolicitaCPF(cpf)) return false;
  TController_Venda::SetConsumidor(codvenda, QString(), cpf);
  return true;
}

bool TFuncoesAutoAtendimento::SolicitaTelefoneAutoAtendimento(int codvenda)
{
  QString telefone;
  if (!K::MostraSolicitaTelefone || !K::MostraSolicitaTelefone(telefone)) return false;
  TController_Venda::SetInformacaoComplementar(codvenda, telefone);
  return true;
}

bool TFuncoesAutoAtendimento::LancaCodigo(const QString& codigo)
{
  // Any scan counts as activity, even one whose code is then refused.
  ReiniciaTimerInatividade();
  const bool lancou = TPDV::LancaItemAutoAtendimento(codigo.trimmed());
  lancou ? SomAdicionouItem() : SomErro();
  return lancou;
}

void TFuncoesAutoAtendimento::ReiniciaTimerInatividade()
{
  if (!TFuncoesUteis::ModoAutoAtendimento()) return;
  const int minutos = int(Estacao().ConfiguracaoNumero("pdv_tempoinatividadecancelarvenda_autoatendimento"));
  if (minutos == 0) return;
  QTimer& t = TimerInatividade();
  t.stop();
  // The setting is in minutes and QTimer takes milliseconds: 3 gives 180000.
  t.setInterval(minutos * 60000);
  t.start();
}

void TFuncoesAutoAtendimento::ParaTimerInatividade()
{
  TimerInatividade().stop();
}

QTimer& TFuncoesAutoAtendimento::TimerInatividade()
{
  // Owned by the application, made again should another one start.
  static QPointer<QTimer> timer;
  // The QPointer becomes null when the application deletes its child timer, so a stale pointer is
  // never returned. Connecting inside this branch gives each timer exactly one connection.
  if (!timer) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QStringLiteral("tmInatividadeAutoAtendimento"));
    QObject::connect(timer, &QTimer::timeout, &TFuncoesAutoAtendimento::tmInatividadeAutoAtendimentoTimer);
  }
  return *timer;
}

void TFuncoesAutoAtendimento::tmInatividadeAutoAtendimentoTimer()
{
  CancelaAtendimentoPorInatividade();
}

void TFuncoesAutoAtendimento::CancelaAtendimentoPorInatividade()
{
  // A QTimer repeats unless told otherwise, so it is stopped before anything else and fires once
  // per countdown.
  ParaTimerInatividade();
  if (!TFuncoesUteis::ModoAutoAtendimento()) return;
  // The windows are dismissed only after the sale was really cancelled; if the till refuses, they
  // stay as they are.
  if (!TPDV::CancelaVenda()) return;
  TFuncoesUteis::Carregando(TCFim);
  if (K::DispensaJanelas) K::DispensaJanelas();
}

bool TFuncoesAutoAtendimento::AlteraQuantidadeItemAutoAtendimento(int codvenda, int sequencia, double quantidade)
{
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(quantidade > 0)) return false;
  std::unique_ptr<TProdutoVenda> item = TController_ProdutoVenda::Get(sequencia);
  if (!item || item->Sequencia <= 0 || item->StatusAtualizado) return false;
  // Only the increase is checked against the stock: going from 2 to 5 asks for 3 more, and a
  // decrease asks for nothing. The check is also skipped when the shop allows negative stock or
  // takes stock only when the sale is finished.
  const double acrescimo = quantidade - item->Quantidade;
  const bool baixaNoRegistro = !Estacao().Configuracao("pdvbaixaestoquesomenteaofinalizarvenda");
  if (acrescimo > 0 && !Estacao().Configuracao("estoquenegativo") && baixaNoRegistro &&
      !TbvEstoque::New()->Saida()->VerificarQuantidade(TTipoMovimentacao::tmVenda, item->Codproduto,
                                                       acrescimo)) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Quantidade em Estoque Insuficiente!"), TAPressioneESC);
    return false;
  }
  bv::db::Connection* conn = &Estacao().Conexao();
  bv::EmTransacao(conn, [&] {
    // True when the item's stock was taken and not yet given back. Only then is there a movement
    // to redo, so an item that never touched the stock just gets its new quantity.
    const bool movido = item->BaixouEstoque && !item->VoltouEstoque;
    auto saida = TbvEstoque::New(conn)->Saida();
    // The order matters: the stock goes back while the row still has the old quantity, and is
    // taken again after the update. The shared transaction keeps the row and the stock from
    // disagreeing if a step fails.
    if (movido) saida->VoltaItem(TTipoMovimentacao::tmVenda, sequencia, true);
    bv::db::Query q(conn);
    // The line total is recomputed from the stored unit price and rounded to cents: 0.333 at 10.00
    // gives 3.33.
    q.SetSQL(QStringLiteral("update produtovenda set quantidade=:quantidade, valortotal = "
                            "(:quantidade*valorunitario)::NUMERIC(10,2) where sequencia =:sequencia"));
    q.ParamByName(QStringLiteral("quantidade")).SetAsFloat(quantidade);
    q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
    q.ExecSQL();
    if (movido) saida->BaixaItem(TTipoMovimentacao::tmVenda, sequencia);
  });
  // The sale's total is refreshed after the transaction, once the new line total is stored.
  TPDV::AtualizaTotalVendaAberta(codvenda);
  return true;
}

// No table is named, as these objects are only filled from the query in ItensVenda, whose column
// aliases repeat the member names.
const bv::EntityMeta& TItemAutoAtendimento::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TItemAutoAtendimento>("uFuncoesAutoAtendimento.TItemAutoAtendimento")
                                   .prop(BV_MEMBRO(Codprodutovenda))
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Unitario))
                                   .prop(BV_MEMBRO(Total))
                                   .prop(BV_MEMBRO(Cancelado))
                                   .build();
  return m;
}

const bv::EntityMeta& TProdutoAutoAtendimento::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TProdutoAutoAtendimento>("uFuncoesAutoAtendimento.TProdutoAutoAtendimento")
          .prop(BV_MEMBRO(Codproduto))
          .prop(BV_MEMBRO(Codigo))
          .prop(BV_MEMBRO(Descricao))
          .prop(BV_MEMBRO(Preco))
          .prop(BV_MEMBRO(Foto))
          .build();
  return m;
}

std::vector<TItemAutoAtendimento> TFuncoesAutoAtendimento::ItensVenda(int codvenda, bool SoValidos)
{
  bv::db::Query q(&Estacao().Conexao());
  // A non-null statusatualizado marks a cancelled item. With SoValidos true the case keeps only
  // the rows where it is null; with false it lets every row through.
  q.SetSQL(QStringLiteral(
      "select pv.codprodutovenda, pv.sequencia, p.descricao, pv.quantidade, pv.valorunitario as unitario, "
      "pv.valortotal as total, pv.statusatualizado as cancelado from produto p inner join produtovenda pv on "
      "pv.codproduto=p.codproduto where pv.codvenda = :codvenda and case when :autoatendimento "
      "= true then pv.statusatualizado is null else true end order by pv.codprodutovenda"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.ParamByName(QStringLiteral("autoatendimento")).SetAsBoolean(SoValidos);
  q.Open();
  return bv::LeLinhas<TItemAutoAtendimento>(q);
}

double TFuncoesAutoAtendimento::TotalVenda(int codvenda)
{
  return codvenda > 0 ? TController_Venda::GetValorTotalNF(codvenda, &Estacao().Conexao()) : 0;
}

std::vector<TProdutoAutoAtendimento> TFuncoesAutoAtendimento::ProdutosModelo2()
{
  bv::db::Query q(&Estacao().Conexao());
  // A product without a position passes the coalesce test as 0 but sorts by its null position,
  // which PostgreSQL places last. Positions 3 and null, plus a product of code 2 at position -1,
  // come out as code 2, position 3, then the null.
  q.SetSQL(QStringLiteral(
      "select p.codproduto, cast(('Cód.: ' || cast(p.codproduto as varchar(7))) as varchar(16)) as "
      "codigo, p.descricao, p.preco, p.fotonobanco as foto from produto p "
      "where exibirautoatendimento = true "
      "order by case when coalesce(posicao,0)>=0 then posicao else codproduto end"));
  q.Open();
  return bv::LeLinhas<TProdutoAutoAtendimento>(q);
}

bool TFuncoesAutoAtendimento::DiminuiItem(int codprodutovenda, int sequencia, double quantidade)
{
  const int codvenda = Estacao().CodVenda();
  // An item of 1 or less (a weighed one too) goes as a whole: no quantity of 0 or below is stored.
  if (quantidade <= 1) {
    TPDV::CancelaItem(codprodutovenda);
    // Refused (an imported item the administrator kept): nothing changed, no sound.
    const std::unique_ptr<TProdutoVenda> item = TController_ProdutoVenda::Get(sequencia);
    // CancelaItem's outcome is read back from the database: a set StatusAtualizado means the item
    // was cancelled.
    if (!item || !item->StatusAtualizado) return false;
  } else {
    // Permission is asked before the quantity changes, so a refusal leaves the item and its stock
    // as they were.
    if (!TPDV::AutorizaCancelamentoItemAutoAtendimento(sequencia)) return false;
    if (!AlteraQuantidadeItemAutoAtendimento(codvenda, sequencia, quantidade - 1)) return false;
  }
  SomRemoveuItem();
  return true;
}

TFuncoesAutoAtendimento::TResultadoPagamento TFuncoesAutoAtendimento::Pagar(int codformapagamento)
{
  // Stopped before charging so that the countdown cannot cancel a sale while it is being paid. The
  // refusals before the charge start it again; after the charge it stays stopped, even when
  // closing fails.
  ParaTimerInatividade();
  const int codvenda = Estacao().CodVenda();
  // A sale the finishing would stop for want of a prescription is never charged (an imported comanda may
  // bring such a medicine past the scan's refusal).
  if (bv::pdv::ganchos::ReceituarioCompleto && !bv::pdv::ganchos::ReceituarioCompleto(codvenda)) {
    SomErro();
    TFuncoesUteis::ExibeMensagem(TPDV::MensagemReceitaNoBalcao(), TAPressioneESC);
    ReiniciaTimerInatividade();
    return TResultadoPagamento::Recusado;
  }
  // The whole total is charged in one payment. A result of 0 or below means that no payment was
  // recorded, so the customer may choose again.
  const int linha = TFuncoesPagamentoPDV::InserePagamento(codvenda, codformapagamento, TotalVenda(codvenda));
  if (linha <= 0) {
    SomErro();
    ReiniciaTimerInatividade();
    return TResultadoPagamento::Recusado;
  }
  // Charged: whatever happens now, the payment is never offered again for this sale.
  bool fechou = false;
  // An exception here must not leave Pagar, since the caller has to learn that the money was
  // taken. It is logged and ends as Pendente, just as a false from FechaVenda does.
  try {
    fechou = TPDV::FechaVenda(codvenda, false);
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("AutoAtendimento.Pagar"), bv::ExceptionMessage(e));
  }
  if (fechou) return TResultadoPagamento::Finalizado;
  SomErro();
  TFuncoesUteis::ExibeMensagem(
      QStringLiteral("Pagamento recebido, mas a venda não pôde ser concluída. Chame um atendente."), TAPressioneESC);
  return TResultadoPagamento::Pendente;
}

bool TFuncoesAutoAtendimento::ConcluiVendaPendente()
{
  if (!TPDV::VendaEmAndamento()) return true;
  const int codvenda = Estacao().CodVenda();
  if (codvenda <= 0) return true;
  bv::db::Query q(&Estacao().Conexao());
  // Yields the payments that are not cancelled minus the sale's total, with a missing value on
  // either side counted as 0.
  q.SetSQL(QStringLiteral(
      "select coalesce((select sum(valorpago) from pgtomovimentoecf where codvenda = :v and not coalesce(cancelado, "
      "false)), 0) - coalesce((select valortotalnf from venda where codvenda = :v), 0)"));
  q.ParamByName(QStringLiteral("v")).SetAsInteger(codvenda);
  q.Open();
  // The half-cent margin absorbs floating-point error: 50.00 paid on 50.00 gives 0 and counts as
  // paid, while 49.99 gives -0.01 and does not. The total must also be above 0, otherwise an empty
  // sale (0 - 0) would be finished instead of cancelled.
  const bool pago = !q.IsEmpty() && q.Fields(0).AsFloat() >= -0.005 &&
                    TController_Venda::GetValorTotalNF(codvenda) > 0;
  q.Close();
  bool livre = false;
  try {
    if (pago) {
      TPDV::FechaVenda(codvenda, false);
    } else {
      // CancelaVenda takes no sale number, so the sale is first recovered by its number.
      TPDV::RecuperaVendaAberta(codvenda);
      TPDV::CancelaVenda();
    }
    // Whether the terminal is free is asked of the till, which covers both branches. An exception
    // leaves livre false, so the customer is told to call an attendant.
    livre = !TPDV::VendaEmAndamento();
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("AutoAtendimento.ConcluiVendaPendente"),
                                       bv::ExceptionMessage(e));
  }
  if (!livre)
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Terminal indisponível. Chame um atendente."), TAPressioneESC);
  return livre;
}

void TFuncoesAutoAtendimento::SomAdicionouItem() { Som("adicionouitem.wav"); }
void TFuncoesAutoAtendimento::SomErro() { Som("erro.wav"); }
void TFuncoesAutoAtendimento::SomRemoveuItem() { Som("removeuitem.wav"); }
void TFuncoesAutoAtendimento::SomFinalizouVenda() { Som("finalizouvenda.wav"); }
void TFuncoesAutoAtendimento::SomCapturaFoto() { Som("capturafoto.wav"); }
void TFuncoesAutoAtendimento::SomInformeCPF() { Som("informeoseucpf.wav"); }
void TFuncoesAutoAtendimento::SomInformeTelefone() { Som("informeseutelefone.wav"); }

void TFuncoesAutoAtendimento::TocaAudioIniciar()
{
  bv::db::Field* f = Estacao().CampoConfiguracao("aa_audiopersonalizado_iniciar");
  // A missing setting or a blank file name plays nothing.
  const QString nome = f ? f->AsString().trimmed() : QString();
  // The buffer from qPrintable lives until the call ends, which is enough because Som copies it
  // into a QString.
  if (!nome.isEmpty()) Som(qPrintable(nome));
}
