/*
 * Charges and cancels card payments on the terminal over the WebSocket alone, pairing a request
 * with its answer by a correlation id; HTTP serves to fetch the details of an approved
 * transaction. EfetuaPagamento and Cancelamento build a payload, SolicitarEAguardar sends it and
 * waits, WSMessage delivers the reply, and ConverterRetorno turns it into the till's answer.
 * Requests left undecided stay in FAtrasadas under their id, so a late approval is recorded and a
 * late payment reversed. The factory at the top picks between this protocol and the first one.
 */
#include "tef/pdv/uTefSmartposApiV2.h"

#include "entities/company/Controller.Dispositivos.h"
#include "frame/uFuncoesUteis.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tef/Controller.RespostaTEF.h"
#include "tef/DTO.MensagemWsV2.h"
#include "tef/DTO.RetornoOperacaoV2.h"
#include "tef/DTO.SolicitacaoOperacaoV2.h"
#include "tef/DTO.TransacaoPagamento_v2.h"
#include "tef/pdv/uTefSmartposApiV1.h"

#include <QUuid>

#include <cmath>

namespace bv::tef {

namespace {
const QString kCanalV2 = QStringLiteral("terminal_pagamento");
const QString kOpPagamentoV2 = QStringLiteral("solicita_pagamento");
const QString kOpCancelamentoV2 = QStringLiteral("solicita_cancelamento");
const QString kSemResposta = QStringLiteral("Sem resposta do smartpos.");
} // namespace

TbvTefSmartposApiV2::TbvTefSmartposApiV2(int ACodCaixa, const QString& ACnpjEmitente)
    : TbvTefSmartposComum(ACodCaixa, ACnpjEmitente, QStringLiteral("TefSmartposApiV2"))
{
}

std::shared_ptr<ibvTefApi> NewTefSmartposApiV2(int ACodCaixa, const QString& ACnpjEmitente)
{
  try {
    return std::make_shared<TbvTefSmartposApiV2>(ACodCaixa, ACnpjEmitente);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("NewTefSmartposApiV2"), bv::ExceptionMessage(e));
    return nullptr;
  }
}

// A till with no receiving terminal registered counts as not using the second version; otherwise
// the terminal's own record decides.
bool DetectarSmartposV2(int ACodCaixa)
{
  const QString imei = TController_Dispositivos::GetImeiTerminalRecebimento(ACodCaixa);
  if (imei.trimmed().isEmpty()) return false;
  return TController_Dispositivos::UsaWsV2(imei);
}

// A failed detection is logged and leaves v2 false, so the till gets the first protocol instead of
// no payment object. The result may still be null, since both factories return null on failure.
std::shared_ptr<ibvTefApi> NewTefSmartposApi(int ACodCaixa, const QString& ACnpjEmitente)
{
  bool v2 = false;
  try {
    v2 = DetectarSmartposV2(ACodCaixa);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("NewTefSmartposApi.deteccao"), bv::ExceptionMessage(e));
  }
  return v2 ? NewTefSmartposApiV2(ACodCaixa, ACnpjEmitente) : NewTefSmartposApiV1(ACodCaixa, ACnpjEmitente);
}

bool TbvTefSmartposApiV2::Inicializa()
{
  return IniciaConexao();
}

// Upper case matters: WSMessage converts an incoming id to upper case before looking it up in
// FAtrasadas, so keys must be stored in that form.
QString TbvTefSmartposApiV2::NovoCorrelationId()
{
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The greeting follows the shared connection handling and is repeated whenever the connection is
// made again; an object being destroyed does neither.
void TbvTefSmartposApiV2::WSConnect()
{
  if (FDestruindo) return;
  TbvTefSmartposComum::WSConnect();
  EnviarHello();
}

void TbvTefSmartposApiV2::EnviarHello()
{
  TMensagemWsV2 m;
  m.Versao = 2;
  m.Canal = kCanalV2;
  m.Operacao = QStringLiteral("hello");
  EnviaTexto(m.ToJSON());
}

// Returns whether the text was sent, not whether the terminal accepted it; that comes later in
// WSMessage under the same id.
bool TbvTefSmartposApiV2::Envia(const QString& operacao, const QString& id, const QString& payload)
{
  TMensagemWsV2 m;
  m.Versao = 2;
  m.Canal = kCanalV2;
  m.Operacao = operacao;
  m.CorrelationId = id;
  m.Status = QStringLiteral("solicitado");
  m.Payload = payload;
  return EnviaTexto(m.ToJSON());
}

// Matches a message by its correlation id, first to the awaited request, then to the late ones. An
// id found in neither place is dropped, so an answer to another request cannot end this wait.
void TbvTefSmartposApiV2::WSMessage(const QString& texto)
{
  TMensagemWsV2 m;
  try {
    m.Parse(texto);
  } catch (...) {
    return;
  }
  if (!Igual(m.Canal, kCanalV2)) return;
  // These two states report progress, not a result; they neither end the wait nor use up a late
  // entry.
  const bool progresso =
      Igual(m.Status, QStringLiteral("processando")) || Igual(m.Status, QStringLiteral("solicitado"));
  Atrasada atrasada;
  {
    std::lock_guard l(FLockResposta);
    if (!FCorrelationEsperado.isEmpty() && Igual(m.CorrelationId, FCorrelationEsperado)) {
      if (progresso) return;
      // The payload is kept whatever the final status says, since ConverterRetorno decides on
      // approval from its content.
      FRetorno = m.Payload;
      if (!Igual(m.Status, QStringLiteral("processado")) && m.Payload.trimmed().isEmpty())
        FRespostaErro = QStringLiteral("Terminal retornou ") + m.Status + u'.';
      SinalizaEvento();
      return;
    }
    const auto it = FAtrasadas.constFind(m.CorrelationId.toUpper());
    if (progresso || it == FAtrasadas.constEnd()) return;
    // Copied and erased under the lock, so a repeated final answer finds no entry and the payment
    // is not reversed twice.
    atrasada = *it;
    FAtrasadas.erase(it);
  }
  // The final answer of a request the till stopped waiting for.
  const std::unique_ptr<TRespostaTEF> r = ConverterRetorno(m.Payload, atrasada.Valor);
  if (!r->Sucesso) return;
  LogAprovadaAtrasada(atrasada.Operacao, *r, atrasada.Valor);
  // A late cancellation ends here, which also keeps the reversal sent below from causing another
  // one when its own answer arrives.
  if (atrasada.Operacao != kOpPagamentoV2) return;
  // The reversal refers to the transaction by the server's id; without one no request can be
  // built, and the log asks for a reversal at the terminal.
  if (r->Idpagamento <= 0) {
    Log(QStringLiteral("RespostaAtrasada"),
        QStringLiteral("Transação sem id de servidor: estorne-a no terminal."));
    return;
  }
  const QString id = NovoCorrelationId();
  {
    std::lock_guard l(FLockResposta);
    // Entered before the message is sent, since the answer may come at once and is recognised only
    // through this entry.
    FAtrasadas.insert(id, {kOpCancelamentoV2, atrasada.Valor});
  }
  if (!Envia(kOpCancelamentoV2, id, PayloadEstorno(r->Idpagamento, atrasada.Valor)))
    Log(QStringLiteral("WriteData"),
        QStringLiteral("Estorno da transacao %1 nao enviado").arg(r->Idpagamento));
}

// Sends one request and returns the raw payload of its answer. Without a connection or an answer
// the text is empty, which ConverterRetorno reports as no response.
QString TbvTefSmartposApiV2::SolicitarEAguardar(const QString& operacao, const QString& payload, double valor,
                                                const QString& mensagem)
{
  if (!Conectado()) return {};
  const QString id = NovoCorrelationId();
  {
    // The id is made the awaited one before sending, and the old result and event are cleared with
    // it, so a quick answer is neither missed nor erased.
    std::lock_guard l(FLockResposta);
    ReiniciaEvento();
    FRetorno.clear();
    FRespostaErro.clear();
    FCorrelationEsperado = id;
    FPerdeuConexao = false;
  }
  // A failed send still goes through the wait and the clean-up below, so the awaited id is
  // withdrawn on this path as well.
  if (!Envia(operacao, id, payload))
    FalhaAoAcionar(QStringLiteral("WriteData"), QStringLiteral("a mensagem não foi enviada"));
  const bool respondida = Aguarda(valor, mensagem);
  std::lock_guard l(FLockResposta);
  FCorrelationEsperado.clear();
  // A request becomes late when it has no payload and the wait ran out or the connection was lost.
  // A final answer with an empty payload, received while connected, is settled. Doing this under
  // the same lock that clears the awaited id leaves no moment at which an answer matches neither.
  if (FRetorno.isEmpty() && (!respondida || FPerdeuConexao)) FAtrasadas.insert(id, {operacao, valor});
  return FRetorno;
}

// The explicit kind is compared exactly and goes first; the payment type is searched only when
// that fails. An empty Tef_Tipo with "Cartão Débito" gives "Debito", and "Carteira Digital" is
// sent as "Pix".
QString TbvTefSmartposApiV2::ObterModoPagamento(const TFormaPagamento& forma)
{
  const QString tipo = forma.Tef_Tipo.trimmed();
  if (tipo == u"Crédito") return QStringLiteral("Credito");
  if (tipo == u"Débito") return QStringLiteral("Debito");
  if (tipo == u"Carteira Digital") return QStringLiteral("Pix");
  // The terminal's service takes these three kinds only; a form none of the rules names is charged as credit.
  const QString u = forma.Brivantpaytipo.trimmed().toUpper();
  if (u.contains(QStringLiteral("CRÉD"))) return QStringLiteral("Credito");
  if (u.contains(QStringLiteral("DÉB"))) return QStringLiteral("Debito");
  if (u.contains(QStringLiteral("CARTEIRA"))) return QStringLiteral("Pix");
  return QStringLiteral("Credito");
}

// Translates the till's instalment plan into the service's word: "Parcelado Emissor" becomes
// "ParceladoAdministradora". An empty or unlisted plan is sent as "AVista".
QString TbvTefSmartposApiV2::ObterModalidadeCredito(const TFormaPagamento& forma)
{
  const QString p = forma.Tef_Tipo_Parcelamento.trimmed();
  if (p == u"Parcelado Emissor") return QStringLiteral("ParceladoAdministradora");
  if (p == u"Parcelado Estabelecimento") return QStringLiteral("ParceladoLoja");
  return QStringLiteral("AVista");
}

QString TbvTefSmartposApiV2::PayloadPagamento(const TFormaPagamento& forma, double valor) const
{
  // The card-specific instalments win, then the general ones, and the result is at least 1: 0 and
  // 4 give 4, 0 and 0 give 1.
  int n = forma.Tef_Parcelas;
  if (n <= 0) n = forma.Parcelas;
  if (n < 1) n = 1;
  TSolicitacaoOperacaoV2 s;
  // The payment is sent as a standalone one with reference 0, so the payload names no sale of the
  // till.
  s.ReferenciaTipo = QStringLiteral("avulso");
  s.ReferenciaId = 0;
  s.ValorEsperado = valor;
  s.ModoPagamento = ObterModoPagamento(forma);
  s.Parcelas = n;
  s.ModalidadeCredito = ObterModalidadeCredito(forma);
  s.OperadorId = FOperadorId;
  s.CnpjEmitente = FCnpjEmitente;
  s.ImeiOrigem = FImeiOrigem;
  s.Descricao = QStringLiteral("Pagamento avulso PDV");
  return s.ToJSON();
}

// Points at the transaction to reverse by the server's id and repeats its amount. For id 57 the
// description reads "Estorno #57".
QString TbvTefSmartposApiV2::PayloadEstorno(int idpagamento, double valor) const
{
  TSolicitacaoOperacaoV2 s;
  s.ReferenciaTipo = QStringLiteral("transacao_pagamento");
  s.ReferenciaId = idpagamento;
  s.ValorEsperado = valor;
  s.OperadorId = FOperadorId;
  s.CnpjEmitente = FCnpjEmitente;
  s.ImeiOrigem = FImeiOrigem;
  s.Descricao = QStringLiteral("Estorno #") + QString::number(idpagamento);
  s.Parcelas = 1;
  return s.ToJSON();
}

std::unique_ptr<TRespostaTEF> TbvTefSmartposApiV2::EfetuaPagamento(const TFormaPagamento& FormaPagamento,
                                                                   double Valor, const QString&)
{
  const QString retorno =
      SolicitarEAguardar(kOpPagamentoV2, PayloadPagamento(FormaPagamento, Valor), Valor, QString());
  return ConverterRetorno(retorno, Valor);
}

// Takes the server's id and the amount from the stored answer and asks for a reversal of that full
// amount. A missing row, or one without a server id, gives a failed answer with no request sent.
std::unique_ptr<TRespostaTEF> TbvTefSmartposApiV2::Cancelamento(int CodRespostaTeF)
{
  int idpagamento = 0;
  double valor = 0;
  {
    // The row lives only in this block; its two values are copied out, so it is released before
    // the wait for the terminal.
    const std::unique_ptr<TRespostaTEF> row = TController_RespostaTEF::Get(CodRespostaTeF);
    if (!row || row->Codrespostatef == 0) return OriginalNaoEncontrada();
    idpagamento = row->Idpagamento;
    valor = row->Valortotal;
  }
  if (idpagamento <= 0) {
    auto r = std::make_unique<TRespostaTEF>();
    r->Textoespecialoperador =
        QStringLiteral("Transacao sem id de servidor — nao da pra cancelar pelo terminal.");
    return r;
  }
  const QString retorno = SolicitarEAguardar(kOpCancelamentoV2, PayloadEstorno(idpagamento, valor), valor,
                                             QStringLiteral("Cancelando transacao no smartpos..."));
  return ConverterRetorno(retorno, valor);
}

// An HTTP failure gives an empty text rather than an exception, which ConverterRetorno treats as
// no details available.
QString TbvTefSmartposApiV2::BuscarTransacao(int id) const
{
  const RespostaPost r =
      Post(QStringLiteral("transacaopagamentov2/GetPorId"), QStringLiteral("id=%1").arg(id));
  if (r.Status < 200 || r.Status > 299) return {};
  return r.Corpo;
}

// Works in two stages: the terminal's payload decides between approval and refusal, then the
// server's record adds details to an approval. Refusals return early with a text for the operator
// and do not reach SalvaResposta.
std::unique_ptr<TRespostaTEF> TbvTefSmartposApiV2::ConverterRetorno(const QString& retorno, double valor)
{
  auto r = std::make_unique<TRespostaTEF>();
  if (retorno.trimmed().isEmpty()) {
    r->Textoespecialoperador = kSemResposta;
    return r;
  }
  TRetornoOperacaoV2 ret;
  try {
    ret.Parse(retorno);
  } catch (...) {
    // Plain text that is no JSON object reads as nothing concluded.
    if (!retorno.trimmed().startsWith(u'{')) {
      r->Textoespecialoperador = QStringLiteral("Pagamento nao concluido no terminal.");
      return r;
    }
    r->Textoespecialoperador = QStringLiteral("Resposta do terminal em formato invalido.");
    return r;
  }
  // Any result other than "success" is a refusal; the terminal's own message is shown when it has
  // one.
  if (!Igual(ret.Resultado, QStringLiteral("success"))) {
    r->Textoespecialoperador = ret.Mensagem.trimmed().isEmpty()
                                   ? QStringLiteral("Pagamento nao concluido no terminal.")
                                   : ret.Mensagem;
    return r;
  }
  // The approval is complete before the server is asked for more, so a failed lookup costs the
  // details but not the result.
  r->Sucesso = r->Transacaoaprovada = true;
  r->Confirmar = false;
  r->Nsu = r->Nsu_tef = ret.Nsu;
  r->Codigoautorizacaotransacao = r->Autorizacao = ret.Autorizacao;
  r->Valortotal = valor;
  r->Datahoratransacaolocal = r->Datahoratransacaohost = bv::Now();
  r->Idpagamento = ret.TransacaoPagamentoId;
  if (ret.TransacaoPagamentoId > 0) {
    try {
      const QString texto = BuscarTransacao(ret.TransacaoPagamentoId);
      TTransacaoPagamentoV2DTO t;
      if (!texto.trimmed().isEmpty()) t.ParseGzip(texto);
      QString motivo;
      // The record is checked against till, terminal and amount, and a value missing on either
      // side skips its check. With 80.00 asked, a record of 80.01 is refused as another amount.
      if (t.ID > 0 && t.Codcaixa > 0 && t.Codcaixa != FCodCaixa)
        motivo = QStringLiteral("outro caixa (%1)").arg(t.Codcaixa);
      else if (t.ID > 0 && !t.Imei.trimmed().isEmpty() && !FImeiTerminal.isEmpty() &&
               !Igual(t.Imei.trimmed(), FImeiTerminal))
        motivo = QStringLiteral("outro terminal (%1)").arg(t.Imei);
      else if (t.ID > 0 && t.Valor > 0 && std::fabs(t.Valor - valor) >= 0.005)
        motivo = QStringLiteral("outro valor (%1, pedido %2)").arg(t.Valor, 0, 'f', 2).arg(valor, 0, 'f', 2);
      // A record that does not fit is logged and left out as a whole; the answer keeps the NSU and
      // authorization the terminal gave.
      if (!motivo.isEmpty()) {
        Log(QStringLiteral("BuscarTransacao"), QStringLiteral("Registro da transacao %1 de %2 ignorado")
                                                   .arg(ret.TransacaoPagamentoId)
                                                   .arg(motivo));
      } else if (t.ID > 0) {
        r->Bandeira = r->Rede = t.Bandeira;
        if (t.Parcelas > 0) r->Qtdparcelas = t.Parcelas;
        r->Credito = Igual(t.Modo, QStringLiteral("Credito"));
        r->Debito = Igual(t.Modo, QStringLiteral("Debito"));
        r->Serialpos = t.Imei;
        r->Imagemcomprovante1avia = t.ComprovanteEstabelecimento;
        r->Imagemcomprovante2avia = t.ComprovanteCliente;
        r->E2E = t.Endtoendid;
        // The record's NSU and authorization replace the terminal's only when filled in, so an
        // empty column cannot erase a known value.
        if (!t.Nsu.isEmpty()) r->Nsu = r->Nsu_tef = t.Nsu;
        if (!t.Autorizacao.isEmpty()) r->Codigoautorizacaotransacao = r->Autorizacao = t.Autorizacao;
      }
    } catch (const std::exception& e) {
      Log(QStringLiteral("BuscarTransacao"), bv::ExceptionMessage(e));
    }
  }
  // Comes last so that the answer is handed over with the details merged in, or without them if
  // the lookup failed.
  SalvaResposta(*r);
  return r;
}

} // namespace bv::tef
