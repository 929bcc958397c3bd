/*
 * Charges and cancels card payments on a payment terminal reached through a server: the request
 * goes out as an HTTP post, and the result comes back as a message on the WebSocket.
 * EfetuaPagamento and Cancelamento build the JSON and pass it to SolicitarEAguardar, which notes
 * what is expected, posts, and waits in Aguarda until WSMessage or ProcessarRetornoPost signals
 * the event. WSMessage and SolicitarEAguardar hand the answer over under FLockResposta. A request
 * whose wait ended undecided stays noted as late, so that an approval arriving afterwards is still
 * recorded, and reversed if it was a payment.
 */
#include "tef/pdv/uTefSmartposApiV1.h"

#include "frame/uFuncoesUteis.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tef/Controller.RespostaTEF.h"
#include "tef/DTO.MensagemWs.h"

#include <cmath>

namespace bv::tef {

namespace {
const QString kCanalV1 = QStringLiteral("Canal_TerminalPagamento");
const QString kOpPagamentoV1 = QStringLiteral("Operacao_SolicitaPagamento");
const QString kOpCancelamentoV1 = QStringLiteral("Operacao_CancelamentoPagamento");
const QString kEndPagamento = QStringLiteral("terminalrecebimento/SolicitaPagamento");
const QString kEndCancelamento = QStringLiteral("terminalrecebimento/SolicitaCancelamento");

std::unique_ptr<TPagamento> SemResposta()
{
  auto p = std::make_unique<TPagamento>();
  p->Cancelado = p->CanceladoPos = true;
  return p;
}

// Amounts are doubles, so they are compared within half a cent: 10.00 and 10.004 are the same
// amount, 10.00 and 10.01 are not.
bool MesmoValor(double a, double b)
{
  return std::fabs(a - b) < 0.005;
}
} // namespace

TbvTefSmartposApi::TbvTefSmartposApi(int ACodCaixa, const QString& ACnpjEmitente)
    : TbvTefSmartposComum(ACodCaixa, ACnpjEmitente, QStringLiteral("TefSmartposApi"))
{
}

// A constructor failure becomes a log entry and a null pointer, so the caller has to check the
// result before using it.
std::shared_ptr<ibvTefApi> NewTefSmartposApiV1(int ACodCaixa, const QString& ACnpjEmitente)
{
  try {
    return std::make_shared<TbvTefSmartposApi>(ACodCaixa, ACnpjEmitente);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("NewTefSmartposApi"), bv::ExceptionMessage(e));
    return nullptr;
  }
}

bool TbvTefSmartposApi::Inicializa()
{
  return IniciaConexao();
}

// Sent before the content is looked at, so it tells the server that the message arrived, not that
// its payment was accepted.
void TbvTefSmartposApi::EnviarRecebido()
{
  TMensagemWs m;
  m.Canal = kCanalV1;
  m.Status = QStringLiteral("Status_Recebido");
  EnviaTexto(m.ToJSON());
}

// An identifier or amount the terminal left out is not held against the answer: a blank Imei and a
// Valor of zero are skipped. With 50.00 asked, an answer of 45.00 is logged and refused.
bool TbvTefSmartposApi::RespostaValida(const TPagamento& p, double valor) const
{
  QString motivo;
  if (!p.Imei.trimmed().isEmpty() && !Igual(p.Imei.trimmed(), FImeiOrigem))
    motivo = QStringLiteral("outro caixa (%1)").arg(p.Imei);
  else if (p.Valor > 0 && !MesmoValor(p.Valor, valor))
    motivo = QStringLiteral("outro valor (%1, pedido %2)").arg(p.Valor, 0, 'f', 2).arg(valor, 0, 'f', 2);
  if (motivo.isEmpty()) return true;
  Log(QStringLiteral("RespostaIgnorada"),
      QStringLiteral("Resposta de %1 NSU %2 ignorada").arg(motivo, p.Pay_Nsu));
  return false;
}

// Sorts a channel message into three cases: the answer or error of the awaited request, the late
// answer of an earlier one, or nothing of interest. An awaited request takes precedence over a
// late one.
void TbvTefSmartposApi::WSMessage(const QString& texto)
{
  TMensagemWs m;
  try {
    m.Parse(texto);
  } catch (...) {
    return;
  }
  if (!Igual(m.Canal, kCanalV1)) return;
  EnviarRecebido();

  const bool processado = Igual(m.Status, QStringLiteral("Status_Processado"));
  const bool erro = Igual(m.Status, QStringLiteral("Status_Erro"));
  const bool recebido = Igual(m.Status, QStringLiteral("Status_Recebido"));
  const bool temConteudo = !m.Conteudo.trimmed().isEmpty();
  std::unique_ptr<TPagamento> atrasada;
  {
    // The expectation is tested and the answer stored under one lock, so SolicitarEAguardar cannot
    // end its wait between the two steps.
    std::lock_guard l(FLockResposta);
    if (FOperacaoEsperada.isEmpty()) {
      if (FOperacaoAtrasada.isEmpty() || recebido || erro || !temConteudo) return;
    } else {
      // The message's operation is the server's own text: the awaited request takes the answer whatever it says.
      if (recebido) return;
      // A server error ends the wait without a payment; SolicitarEAguardar then returns
      // SemResposta and ComErroDaEspera adds this text to the refused answer.
      if (erro) {
        FRespostaErro = m.Conteudo;
        SinalizaEvento();
        return;
      }
      if (!processado && !temConteudo) return;
    }
    auto p = std::make_unique<TPagamento>();
    try {
      // "null" would read as a payment of nothing that nobody cancelled.
      if (m.Conteudo.trimmed().compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        throw bv::Exception(QStringLiteral("pagamento nulo"));
      p->Parse(m.Conteudo);
    } catch (const std::exception& e) {
      // A payment that cannot be read is no answer: refused and logged, and the awaited one is told.
      Log(QStringLiteral("RespostaInvalida"), QStringLiteral("Pagamento ilegível recusado: %1").arg(bv::ExceptionMessage(e)));
      // An unreadable late message leaves FOperacaoAtrasada set, so a readable one that follows
      // can still be matched.
      if (FOperacaoEsperada.isEmpty()) return;
      FRespostaErro = QStringLiteral("Resposta do terminal em formato invalido.");
      SinalizaEvento();
      return;
    }
    // A late payment is only moved out here and handled after the lock is released, because its
    // reversal makes an HTTP post and ProcessarRetornoPost takes the same lock.
    if (FOperacaoEsperada.isEmpty()) {
      atrasada = std::move(p);
    } else {
      // An answer for another till or amount does not signal the event, so the wait goes on for
      // the right one.
      if (!RespostaValida(*p, FValorEsperado)) return;
      FRespostaPagamento = std::move(p);
      SinalizaEvento();
      return;
    }
  }
  RespostaAtrasada(std::move(atrasada));
}

void TbvTefSmartposApi::RespostaAtrasada(std::unique_ptr<TPagamento> p)
{
  const QString operacao = FOperacaoAtrasada;
  const double valor = FValorAtrasado;
  if (!RespostaValida(*p, valor)) return;
  // Cleared before anything is stored or posted, so a repeated copy of the same answer finds no
  // late request and does not cause a second reversal.
  FOperacaoAtrasada.clear();
  if (p->Cancelado || p->CanceladoPos) return;
  // Approved after the till gave up waiting: kept as a result of its own, and a payment is reversed,
  // since its payment line was not kept.
  const std::unique_ptr<TRespostaTEF> r = PagamentoParaResposta(p.get(), valor);
  LogAprovadaAtrasada(operacao, *r, valor);
  // A late approved cancellation needs no further step; a payment goes on to be reversed.
  if (operacao != kOpPagamentoV1) return;
  const std::unique_ptr<TPagamento> c = RespostaParaPagamento(*r);
  // The reversal is itself noted as a late request, since nobody waits for its result. This comes
  // before the post because the result may reach the WebSocket before the post returns.
  FOperacaoAtrasada = kOpCancelamentoV1;
  FValorAtrasado = valor;
  try {
    DispararPostRest(kEndCancelamento, c->ToJSON());
  } catch (const std::exception& e) {
    FOperacaoAtrasada.clear();
    Log(QStringLiteral("DispararPostRest"), bv::ExceptionMessage(e));
  }
}

// The payment endpoint takes the JSON alone, the cancellation endpoint also the till's code. A
// status outside 200 to 299 is thrown, and the callers catch it.
void TbvTefSmartposApi::DispararPostRest(const QString& endpoint, const QString& json)
{
  const QString corpo = Igual(endpoint, kEndPagamento)
                            ? QStringLiteral("parametroPagamento=") + Codifica(json)
                            : QStringLiteral("codcaixa=%1&pagamento=").arg(FCodCaixa) + Codifica(json);
  const RespostaPost r = Post(endpoint, corpo);
  if (r.Status < 200 || r.Status > 299)
    throw bv::Exception(QStringLiteral("TaliscopeAPI HTTP %1: %2").arg(r.Status).arg(r.TextoStatus));
  ProcessarRetornoPost(r.Corpo);
}

// Looks in the HTTP reply for an immediate error; the payment's result is not taken from here. An
// empty or unreadable body is ignored and the wait continues.
void TbvTefSmartposApi::ProcessarRetornoPost(const QString& texto)
{
  if (texto.isEmpty()) return;
  TMensagemWs m;
  try {
    // The compressed form is tried first; when it yields no status, the body is read again as
    // plain text.
    m.ParseGzip(texto);
    if (m.Status.isEmpty()) m.Parse(texto);
  } catch (...) {
    return;
  }
  if (!Igual(m.Status, QStringLiteral("Status_Erro"))) return;
  std::lock_guard l(FLockResposta);
  FRespostaErro = m.Conteudo.isEmpty() ? QStringLiteral("Smartpos retornou erro sem detalhe.") : m.Conteudo;
  SinalizaEvento();
}

// Runs one request from start to end and returns a payment in every case: the terminal's, or
// SemResposta when there is none.
std::unique_ptr<TPagamento> TbvTefSmartposApi::SolicitarEAguardar(const QString& endpoint,
                                                                  const QString& operacao,
                                                                  const QString& json, double valor,
                                                                  const QString& mensagem)
{
  if (!Conectado()) {
    // No request goes out: an earlier request's error is not this one's.
    std::lock_guard l(FLockResposta);
    FRespostaErro.clear();
    return SemResposta();
  }
  {
    std::lock_guard l(FLockResposta);
    // The event, the old answer and the old error are cleared before the post, since an answer may
    // arrive while the post is still running and must not be wiped.
    ReiniciaEvento();
    FRespostaPagamento.reset();
    FRespostaErro.clear();
    FOperacaoEsperada = operacao;
    FValorEsperado = valor;
    FOperacaoAtrasada.clear();
    FPerdeuConexao = false;
  }
  try {
    DispararPostRest(endpoint, json);
  } catch (const std::exception& e) {
    // A failed post does not leave the method here: the wait and the clean-up below still run, so
    // the expectation is withdrawn on this path too.
    FalhaAoAcionar(QStringLiteral("DispararPostRest"), bv::ExceptionMessage(e));
  }
  const bool respondida = Aguarda(valor, mensagem);
  std::lock_guard l(FLockResposta);
  FOperacaoEsperada.clear();
  // Undecided means that no payment came and either the wait ran out or the connection dropped. A
  // request refused with an error while connected was answered and is not noted as late. Both
  // changes happen under the lock, so an answer finds the request either awaited or late.
  if (!FRespostaPagamento && (!respondida || FPerdeuConexao)) {
    FOperacaoAtrasada = operacao;
    FValorAtrasado = valor;
  }
  if (FRespostaPagamento) return std::move(FRespostaPagamento);
  return SemResposta();
}

std::unique_ptr<TParametrosPagamento> TbvTefSmartposApi::Parametros(const TFormaPagamento& forma,
                                                                    double valor, int codcaixa)
{
  QString tipo = forma.Tef_Tipo.trimmed();
  QString parcelamento = forma.Tef_Tipo_Parcelamento.trimmed();
  const QString paytipo = forma.Brivantpaytipo.trimmed();
  // The card-specific number of instalments wins over the general one, with 1 as the floor:
  // Tef_Parcelas 0 and Parcelas 3 give 3, both 0 give 1.
  int parcelas = forma.Tef_Parcelas;
  if (parcelas <= 0) parcelas = forma.Parcelas;
  if (parcelas < 1) parcelas = 1;
  // Without an explicit kind, it is derived from the upper-cased payment type: "Cartão Crédito"
  // contains "CRÉD" and becomes "Crédito". When no rule matches, the kind stays empty.
  if (tipo.isEmpty()) {
    const QString u = paytipo.toUpper();
    if (u.contains(QStringLiteral("CRÉD")))
      tipo = QStringLiteral("Crédito");
    else if (u.contains(QStringLiteral("DÉB")))
      tipo = QStringLiteral("Débito");
    else if (u.contains(QStringLiteral("CARTEIRA")))
      tipo = QStringLiteral("Carteira Digital");
  }
  // Credit without a stated plan takes it from the instalments: 3 give "Parcelado Emissor", 1
  // gives "À Vista". Other kinds keep the field as it was.
  if (tipo == u"Crédito" && parcelamento.isEmpty())
    parcelamento = parcelas > 1 ? QStringLiteral("Parcelado Emissor") : QStringLiteral("À Vista");
  auto p = std::make_unique<TParametrosPagamento>();
  p->Tef = true;
  p->Tef_Tipo = tipo;
  p->Tef_Tipo_Parcelamento = parcelamento;
  p->Tef_Parcelas = parcelas;
  p->BrivantPayTipo = paytipo;
  p->Valor = valor;
  p->codcaixa = codcaixa;
  p->Imei_Origem = ImeiDoCaixa(codcaixa);
  return p;
}

std::unique_ptr<TRespostaTEF> TbvTefSmartposApi::EfetuaPagamento(const TFormaPagamento& FormaPagamento,
                                                                 double Valor, const QString&)
{
  const QString json = Parametros(FormaPagamento, Valor, FCodCaixa)->ToJSON();
  Log(QStringLiteral("parametroPagamento"), json);
  const std::unique_ptr<TPagamento> p =
      SolicitarEAguardar(kEndPagamento, kOpPagamentoV1, json, Valor, QString());
  return ComErroDaEspera(PagamentoParaResposta(p.get(), Valor));
}

// Fills in a reason only where a failed answer has none, so a text set earlier is kept. The lock
// is needed because WSMessage writes the error too.
std::unique_ptr<TRespostaTEF> TbvTefSmartposApi::ComErroDaEspera(std::unique_ptr<TRespostaTEF> r) const
{
  std::lock_guard l(FLockResposta);
  if (!r->Sucesso && r->Textoespecialoperador.isEmpty()) r->Textoespecialoperador = FRespostaErro;
  return r;
}

std::unique_ptr<TRespostaTEF> TbvTefSmartposApi::Cancelamento(int CodRespostaTeF)
{
  const std::unique_ptr<TRespostaTEF> row = TController_RespostaTEF::Get(CodRespostaTeF);
  // With no stored answer under this code there is nothing to identify the transaction by, so the
  // method ends before a request is sent.
  if (!row || row->Codrespostatef == 0) return OriginalNaoEncontrada();
  const double valor = row->Valortotal;
  const QString json = RespostaParaPagamento(*row)->ToJSON();
  const std::unique_ptr<TPagamento> p = SolicitarEAguardar(
      kEndCancelamento, kOpCancelamentoV1, json, valor, QStringLiteral("Cancelando transacao no smartpos..."));
  return ComErroDaEspera(PagamentoParaResposta(p.get(), valor));
}

// Rebuilds the terminal's record from a stored answer for a cancellation. The TEF-specific NSU and
// authorization code are preferred, the general ones used when those are empty.
std::unique_ptr<TPagamento> TbvTefSmartposApi::RespostaParaPagamento(const TRespostaTEF& r) const
{
  auto p = std::make_unique<TPagamento>();
  p->Pay_Nsu = r.Nsu_tef.isEmpty() ? r.Nsu : r.Nsu_tef;
  p->Pay_Atk = r.Codigoautorizacaotransacao.isEmpty() ? r.Autorizacao : r.Codigoautorizacaotransacao;
  p->Pay_Bandeira = r.Bandeira;
  p->Pay_Ns = r.Serialpos;
  p->Valor = r.Valortotal;
  p->Imei = FImeiOrigem;
  p->CodRespostaTef = r.Codrespostatef;
  p->Pay_DocumentoVinculado = r.Documentovinculado;
  return p;
}

// Turns the terminal's payment into the till's answer and passes it to SalvaResposta, refused ones
// included; a null payment returns before that step.
std::unique_ptr<TRespostaTEF> TbvTefSmartposApi::PagamentoParaResposta(const TPagamento* p, double valor)
{
  auto r = std::make_unique<TRespostaTEF>();
  if (!p) {
    r->Textoespecialoperador = QStringLiteral("Sem resposta do smartpos.");
    return r;
  }
  r->Sucesso = !p->Cancelado && !p->CanceladoPos;
  r->Nsu = r->Nsu_tef = p->Pay_Nsu;
  r->Codigoautorizacaotransacao = r->Autorizacao = p->Pay_Atk;
  r->Bandeira = r->Rede = p->Pay_Bandeira;
  r->Serialpos = p->Pay_Ns;
  r->Documentovinculado = p->Pay_DocumentoVinculado;
  r->Datahoratransacaolocal = r->Datahoratransacaohost = bv::Now();
  // The requested amount: an answer of another amount was not taken.
  r->Valortotal = valor;
  // Text that is no whole number counts as one instalment: "3" gives 3, "3x" gives 1. An empty
  // field leaves the record's default.
  if (!p->Pay_Parcelas.isEmpty()) {
    bool ok = false;
    const int n = p->Pay_Parcelas.trimmed().toInt(&ok);
    r->Qtdparcelas = ok ? n : 1;
  }
  // Ten characters are the least from which the first six and the last four can be cut without
  // overlapping.
  if (p->Pay_Cartao.size() > 9) {
    r->Bin = p->Pay_Cartao.left(6);
    r->Ultimosquatrodigitos = p->Pay_Cartao.right(4);
  }
  // The terminal's answer is compared with the unaccented words, while the request's Tef_Tipo uses
  // the accented "Crédito" and "Débito".
  if (p->Pay_Tipo == u"Credito")
    r->Credito = true;
  else if (p->Pay_Tipo == u"Debito")
    r->Debito = true;
  r->Transacaoaprovada = r->Sucesso;
  r->Confirmar = false;
  SalvaResposta(*r);
  return r;
}

} // namespace bv::tef
