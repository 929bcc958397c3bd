/*
 * Carries out a PIX charge or refund with the configured provider, leaving the progress in public
 * state and the outcome in a result record. ReiniciarFluxo clears the previous flow, the caller
 * then sets the amount and kind of operation, and IniciaFluxo creates the record and sends the
 * request. While the charge or refund stays open, the timed queries ask for their own repetition.
 * AtualizaStatus turns the provider's statuses into status line, result and ending; once EmErro is
 * set, it stays so until ReiniciarFluxo.
 */
#include "payment/qrcharges/uCobrancaPixCDRegras.h"

#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "pix/KitPixCD.h"
#include "pix/KitPixEndPoints.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

using namespace kit::pix;
using C = TKitPIXStatusCobranca;
using D = TKitPIXStatusDevolucao;

namespace {

// The provider's problem in the error log, whole, any secret it repeats masked.
void RegistraProblema(const char* Rotina, const TKitPIXProblema& p)
{
  bv::LogErro(QStringLiteral("TCobrancaPixCD.") + QLatin1String(Rotina),
              PIXMascararSegredos(QStringLiteral("PSP: status %1 | %2").arg(p.status).arg(p.AsJSON())));
}

// A text of the provider as a sentence: any secret masked, trimmed, ending with its stop.
QString Frase(const QString& texto)
{
  // Masked first, then simplified, which also folds line breaks into spaces, so that each text
  // stays on one line.
  const QString t = PIXMascararSegredos(texto).simplified();
  if (t.isEmpty() || t.endsWith(u'.') || t.endsWith(u'!') || t.endsWith(u'?')) return t;
  return t + u'.';
}

// A failed query's status line: the text, then the provider's title and detail on lines of their own.
QString ComProblema(const QString& texto, const TKitPIXProblema& p)
{
  // Both line breaks are written even when title or detail is empty.
  return texto + QStringLiteral("\r\n") + PIXMascararSegredos(p.title).simplified() + QStringLiteral("\r\n") +
         PIXMascararSegredos(p.detail).simplified();
}

} // namespace

QString TCobrancaPixCD::TextoProblema(const TKitPIXProblema& p)
{
  QStringList frases;
  // Compared after Frase has added the stop, so a title "Chave inválida" and a detail "Chave
  // inválida." appear once.
  for (const QString& t : {p.title, p.detail})
    if (const QString f = Frase(t); !f.isEmpty() && !frases.contains(f)) frases << f;
  // With no text to show, status 503 gives "(status 503)", while zero or less is told as no
  // answer.
  if (frases.isEmpty())
    frases << (p.status > 0 ? QStringLiteral("O provedor recusou a cobrança (status %1).").arg(p.status)
                            : QStringLiteral("O provedor não respondeu."));
  return frases.join(QStringLiteral("\r\n"));
}

namespace {

// A failure of the flow: its cause to the error log, the program's text for the status line.
QString TextoFalha(const std::exception& e)
{
  bv::LogErro(QStringLiteral("TCobrancaPixCD"), bv::TGuarda::Causa(e, QString()));
  return bv::TGuarda::Texto(e, QStringLiteral("Erro ao gravar a cobrança"));
}

} // namespace

TCobrancaPixCD::TCobrancaPixCD(TDMPixCD& DM) : dm_(DM) {}

// Raises instead of returning null, so callers can dereference at once. The public steps that
// reach it catch the exception.
TKitPSP& TCobrancaPixCD::Psp() const
{
  TKitPSP* p = dm_.PSP();
  if (!p) throw bv::Exception(dm_.UltimoErro().isEmpty() ? QStringLiteral("PSP não configurado") : dm_.UltimoErro());
  return *p;
}

void TCobrancaPixCD::MostraStatus(const QString& Texto, uint32_t Cor)
{
  Status = Texto;
  CorStatus = Cor;
  // Called after text and colour are both set, so the painting never mixes an old colour with a
  // new text.
  if (AoMostrarStatus) AoMostrarStatus();
}

void TCobrancaPixCD::Falha(const QString& Texto)
{
  // Marks the flow itself, not just the status line: later calls of AtualizaStatus take their
  // error branch, and no timed query is asked for again.
  fFluxoDados.EmErro = true;
  if (resposta_) resposta_->Sucesso = false;
  MostraStatus(Texto, kVermelho);
  AgendarEncerramento();
}

void TCobrancaPixCD::ReiniciarFluxo()
{
  // Back to a charge by default, so a caller wanting a refund must set Devolucao after this call.
  // ValorOperacao, E2EDevolucao and Config are left as they were.
  Devolucao = false;
  Progresso = -1;
  if (TKitPSP* p = dm_.PSP()) p->Clear();
  QrVisivel = false;
  IniciarTimerPagto = IniciarTimerDevolucao = Encerrar = false;
  HabilitaCancelamento(false);
  // Must come before AtualizaStatus: with an old EmErro still set, that call would show an error
  // and set Encerrar again. The record goes too, so the call has none to change.
  fFluxoDados = TFluxoPgtoPixCD();
  resposta_.reset();
  AtualizaStatus(C::stcNENHUM, D::stdNENHUM);
}

void TCobrancaPixCD::IniciaFluxo()
{
  resposta_ = std::make_unique<TRespostaTEF>();
  // Unsuccessful until a status proves otherwise, so an early exit never counts as paid.
  resposta_->Sucesso = false;
  resposta_->Datahoratransacaolocal = bv::Now();
  try {
    if (Devolucao)
      IniciarDevolucao();
    else
      IniciarCobranca();
  } catch (const std::exception& e) {
    Falha(TextoFalha(e));
  }
}

void TCobrancaPixCD::IniciarCobranca()
{
  TRespostaTEF& r = *resposta_;
  r.Valortotal = ValorOperacao;
  r.Rede = QStringLiteral("PSP_") + (Config ? Config->Psp : QString());
  TKitPSP& psp = Psp();
  TKitPixEndPointCob& cob = *psp.epCob;
  cob.CobSolicitada.Clear();
  cob.CobSolicitada.Setchave(psp.ChavePIX());
  cob.CobSolicitada.calendario.expiracao = Config ? Config->Expiracaocobranca : 0;
  cob.CobSolicitada.valor.original = Currency(ValorOperacao); // four decimals, rounded once
  if (!cob.CriarCobrancaImediata({})) {
    RegistraProblema("IniciarCobranca", cob.Problema);
    // Recorded before the message is shown, so the flow already counts as ended while the operator
    // reads it.
    Falha(QStringLiteral("Erro ao criar cobrança"));
    // The provider's reason (a wrong PIX key, say) is what the operator can act on: its title and detail
    // as sentences, no secret shown; the whole answer is in the log.
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Erro ao criar cobrança: \r\n") + TextoProblema(cob.Problema),
                                 bv::TAPressioneESC);
    return;
  }
  // The charge was requested without an identifier, so the one in the answer is what later queries
  // and the cancellation use.
  r.Nsu = fFluxoDados.TxID = cob.CobGerada.txId();
  fFluxoDados.QRCode = cob.CobGerada.pixCopiaECola.trimmed();
  // The provider's copy-and-paste text is preferred. Only when it is blank is the code built from
  // the charge's location.
  if (fFluxoDados.QRCode.isEmpty()) fFluxoDados.QRCode = dm_.KitPixCD1.GerarQRCodeDinamico(cob.CobGerada.location);
  r.Qrcode = fFluxoDados.QRCode;
  QrVisivel = true;
  HabilitaCancelamento(true);
  if (AoMostrarQr) AoMostrarQr();
  ConsultarCobranca();
  // The first query decides: an open charge starts the timed queries, while one already paid or
  // removed has set Encerrar through AtualizaStatus.
  if (fFluxoDados.StatusCobranca == C::stcATIVA && !fFluxoDados.EmErro) IniciarTimerPagto = true;
}

// Needs an existing result record, which it uses unchecked: IniciaFluxo creates it, and the timer
// and cancel paths test for it first.
void TCobrancaPixCD::ConsultarCobranca()
{
  if (fFluxoDados.TxID.isEmpty()) {
    MostraStatus(QStringLiteral("Cobrança cancelada com sucesso"), kVermelho);
    resposta_->Sucesso = false;
    AgendarEncerramento();
    return;
  }
  TKitPixEndPointCob& cob = *Psp().epCob;
  const bool ok = cob.ConsultarCobrancaImediata(fFluxoDados.TxID, 0);
  if (!ok) {
    RegistraProblema("ConsultarCobranca", cob.Problema);
    Falha(ComProblema(QStringLiteral("Erro ao consultar cobrança"), cob.Problema));
  }
  // The list is empty until a payment arrives. The first payment's end-to-end id goes into the
  // record because a later refund is requested by it.
  if (ok && cob.CobCompleta.pix.Count() > 0)
    resposta_->E2E = fFluxoDados.E2E = cob.CobCompleta.pix.Items(0).endToEndId();
  // After a failed query EmErro is set, so this call ends in the error branch and the stcNENHUM
  // passed is not stored. StatusCobranca can therefore still read ATIVA, which is why tests for an
  // open charge also look at EmErro.
  AtualizaStatus(ok ? cob.CobCompleta.status : C::stcNENHUM, D::stdNENHUM);
}

void TCobrancaPixCD::ConsultaPagtoTimer()
{
  // Ignores a timer that fires after the record was handed over or the flow reset.
  if (!resposta_) return;
  if (fFluxoDados.TxID.isEmpty()) {
    resposta_->Sucesso = false;
    MostraStatus(QStringLiteral("Nenhuma cobrança a ser consultada"), kVermelho);
    AgendarEncerramento();
  }
  // The count is raised only after the query, so the first one, with QtdConsultas at 0, puts the
  // bar at 1.
  MostraProgresso(fFluxoDados.QtdConsultas + 1);
  try {
    ConsultarCobranca();
  } catch (const std::exception& e) {
    // No answer from the provider: the wait goes on, the operator sees why.
    bv::LogErro(QStringLiteral("TFCobrancaPixCD.ConsultarCobranca"), bv::ExceptionMessage(e));
    MostraStatus(QStringLiteral("Sem resposta do PSP: ") + bv::ExceptionMessage(e), kVermelho);
  }
  // Counted even when the query raised. The limit below is inclusive: after query 36 the count is
  // 36 and one more is asked for; after query 37 it stops.
  ++fFluxoDados.QtdConsultas;
  // Out of queries with the charge still open, the window waits for the operator to cancel it.
  if (fFluxoDados.StatusCobranca == C::stcATIVA && !fFluxoDados.EmErro && !Encerrar &&
      fFluxoDados.QtdConsultas <= kMaxConsultas)
    IniciarTimerPagto = true;
}

bool TCobrancaPixCD::CancelamentoPossivel() const
{
  // The record test keeps Esc without effect before IniciaFluxo and after TomaResposta.
  return FPodeCancelar && !Devolucao && resposta_ != nullptr;
}

void TCobrancaPixCD::Cancelar()
{
  if (!CancelamentoPossivel()) return;
  try {
    CancelarCobranca();
  } catch (const std::exception& e) {
    Falha(TextoFalha(e));
  }
}

void TCobrancaPixCD::CancelarCobranca()
{
  IniciarTimerPagto = false;
  // The last timed query may be seconds old, so the charge is queried afresh before the operator
  // is asked.
  ConsultarCobranca();
  if (fFluxoDados.StatusCobranca == C::stcCONCLUIDA) {
    MostraStatus(QStringLiteral("Cobrança já foi PAGA. Impossível cancelar"), kVermelho);
    resposta_->Sucesso = true;
    AgendarEncerramento();
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja realmente Cancelar a Cobrança?"), bv::TANaoSim)) {
    // Declining resumes the wait unless the query above ended the flow. With the queries already
    // used up this gives just one more, as the count is then past the limit.
    if (!Encerrar) IniciarTimerPagto = true;
    return;
  }
  // Withdrawn before the provider is called, so that another Esc during the request or the pause
  // does not start a second cancellation.
  HabilitaCancelamento(false);
  TKitPixEndPointCob& cob = *Psp().epCob;
  cob.CobRevisada.Clear();
  // Cancelling is a revision of the charge in which, after Clear, only the status is filled in.
  cob.CobRevisada.status = C::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  if (cob.RevisarCobrancaImediata(fFluxoDados.TxID)) {
    // Gives the provider a second to apply the revision before the charge is read back.
    Pausa(1000);
    ConsultarCobranca();
    resposta_->Sucesso = false;
    MostraStatus(QStringLiteral("Cobrança cancelada com sucesso"), kVermelho);
    AgendarEncerramento();
    return;
  }
  // Not cancelled at the provider: said so; paid meanwhile, it counts as paid.
  RegistraProblema("CancelarCobranca", cob.Problema);
  ConsultarCobranca();
  if (fFluxoDados.StatusCobranca == C::stcCONCLUIDA) {
    MostraStatus(QStringLiteral("Cobrança já foi PAGA. Impossível cancelar"), kVermelho);
    resposta_->Sucesso = true;
  } else {
    MostraStatus(QStringLiteral("Falha ao cancelar a cobrança"), kVermelho);
    resposta_->Sucesso = false;
  }
  AgendarEncerramento();
}

void TCobrancaPixCD::IniciarDevolucao()
{
  TRespostaTEF& r = *resposta_;
  fFluxoDados.E2E = E2EDevolucao;
  fFluxoDados.Total = ValorOperacao;
  r.E2E = fFluxoDados.E2E;
  r.Valortotal = ValorOperacao;
  TKitPixEndPointPix& pix = *Psp().epPix;
  pix.DevolucaoSolicitada.Clear();
  pix.DevolucaoSolicitada.valor = Currency(fFluxoDados.Total); // four decimals, rounded once
  pix.DevolucaoSolicitada.natureza = TKitPIXNaturezaDevolucao::ndORIGINAL;
  pix.DevolucaoSolicitada.Setdescricao(QStringLiteral("Devolucao da Venda"));
  QString id = fFluxoDados.E2E;
  // The refund's id is derived from the payment's: each capital E becomes D, so "E12aE3" gives
  // "D12aD3". The same payment thus yields the same id on every attempt.
  id.replace(QLatin1Char('E'), QLatin1Char('D'));
  if (!pix.SolicitarDevolucaoPix(fFluxoDados.E2E, id)) {
    Falha(QStringLiteral("Falha ao Estornar"));
    return;
  }
  Pausa(1000);
  ConsultarDevolucao();
  // ConsultarDevolucao has already stored the status. A refused refund or a failed query has also
  // set Encerrar with its own text, so the last branch below is kept from overwriting it.
  if (fFluxoDados.StatusDevolucao == D::stdDEVOLVIDO) {
    r.Datahoratransacaocancelada = bv::Now();
    r.Sucesso = true;
    MostraStatus(QStringLiteral("Pagamento Estornado com Sucesso"), kVermelho);
    AgendarEncerramento();
  } else if (fFluxoDados.StatusDevolucao == D::stdEM_PROCESSAMENTO) {
    IniciarTimerDevolucao = true;
  } else if (!Encerrar) {
    // Accepted but not listed by the provider: the refund cannot be confirmed.
    r.Sucesso = false;
    MostraStatus(QStringLiteral("Devolução não localizada no PSP"), kVermelho);
    AgendarEncerramento();
  }
}

void TCobrancaPixCD::ConsultarDevolucao()
{
  TKitPixEndPointPix& pix = *Psp().epPix;
  const bool ok = pix.ConsultarPix(fFluxoDados.E2E);
  if (!ok) {
    RegistraProblema("ConsultarDevolucao", pix.Problema);
    Falha(ComProblema(QStringLiteral("Erro ao consultar devolucao"), pix.Problema));
  }
  // Reads only the first refund listed. An empty list leaves StatusDevolucao untouched, which
  // IniciarDevolucao recognises as stdNENHUM. A failed query skips this call, so the provider's
  // title and detail stay on the status line.
  if (ok && pix.Pix.devolucoes.Count() > 0) AtualizaStatus(C::stcNENHUM, pix.Pix.devolucoes.Items(0).status);
}

void TCobrancaPixCD::ConsultaDevolucaoTimer()
{
  if (!resposta_) return;
  try {
    ConsultarDevolucao();
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("TFCobrancaPixCD.ConsultarDevolucao"), bv::ExceptionMessage(e));
    MostraStatus(QStringLiteral("Sem resposta do PSP: ") + bv::ExceptionMessage(e), kVermelho);
  }
  // No count limits these queries. After an exception the status is still the pending one, so the
  // wait goes on.
  if (fFluxoDados.StatusDevolucao == D::stdEM_PROCESSAMENTO && !fFluxoDados.EmErro) IniciarTimerDevolucao = true;
}

void TCobrancaPixCD::AtualizaStatus(C c, D d)
{
  // Returns before the statuses are stored, so they keep the values of the last good query.
  if (fFluxoDados.EmErro) {
    MostraStatus(QStringLiteral("ERRO AO CONSULTAR"), kVermelho);
    if (resposta_) resposta_->Sucesso = false;
    AgendarEncerramento();
    return;
  }
  fFluxoDados.StatusCobranca = c;
  fFluxoDados.StatusDevolucao = d;
  TRespostaTEF* r = resposta_.get();
  // The refund status goes first, and each value but stdNENHUM returns here. The charge status is
  // looked at only when no refund status is given.
  switch (d) {
  case D::stdEM_PROCESSAMENTO:
    MostraStatus(QStringLiteral("DEVOLUÇAO PENDENTE"), 0x303C52u);
    return;
  case D::stdDEVOLVIDO:
    MostraStatus(QStringLiteral("PAGAMENTO DEVOLVIDO"), 0x9A9A9Au);
    if (r) {
      r->Sucesso = true;
      r->Datahoratransacaocancelada = bv::Now();
    }
    AgendarEncerramento();
    return;
  case D::stdNAO_REALIZADO:
    MostraStatus(QStringLiteral("DEVOLUÇÃO NÃO REALIZADA"), 0x303C52u);
    if (r) r->Sucesso = false;
    AgendarEncerramento();
    return;
  case D::stdNENHUM:
    break;
  }
  switch (c) {
  case C::stcATIVA:
    MostraStatus(QStringLiteral("AGUARDANDO PAGAMENTO"), 0xE3DA1Au);
    break;
  case C::stcCONCLUIDA:
    MostraStatus(QStringLiteral("PAGAMENTO FINALIZADO"), 0x1FE309u);
    if (r) r->Sucesso = true;
    AgendarEncerramento();
    // Esc must not open a cancellation of a paid charge while the window is closing.
    HabilitaCancelamento(false);
    break;
  case C::stcREMOVIDA_PELO_USUARIO_RECEBEDOR:
    MostraStatus(QStringLiteral("PAGAMENTO CANCELADO"), 0xEA0006u);
    if (r) r->Sucesso = false;
    AgendarEncerramento();
    HabilitaCancelamento(false);
    break;
  case C::stcREMOVIDA_PELO_PSP:
    MostraStatus(QStringLiteral("CANCELADO PELO PSP"), 0xEA0006u);
    if (r) r->Sucesso = false;
    AgendarEncerramento();
    HabilitaCancelamento(false);
    break;
  case C::stcNENHUM:
    // Neither ends the flow nor touches the result, which lets ReiniciarFluxo use it as the idle
    // state.
    MostraStatus(QStringLiteral("AGUARDANDO..."), kCorRealce);
    break;
  }
}
