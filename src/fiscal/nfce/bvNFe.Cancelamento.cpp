// After the issue: cancelling an authorised NFC-e (events 110111 and 110112), voiding numbers at SEFAZ and
// giving up a document issued offline. A sale is marked only by SEFAZ's answer; its new state, its stock
// given back, its unlinking and its reversed payments are written in one transaction.
#include "fiscal/nfce/bvNFe.h"

#include "entities/company/Controller.ModeloSerie.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/nfce/Controller.XmlVenda.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "fiscal/nfce/danfe/KitDFeReport.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QDate>
#include <QRegularExpression>

using namespace kit;

namespace {

// The answers of a registered cancellation: in time, and out of time.
bool CancelamentoRegistrado(int cStat)
{
  return cStat == 135 || cStat == 155;
}

// The protocol query's answers that say the document exists at SEFAZ (authorised, cancelled, denied).
bool DocumentoConstaNaSefaz(int cStat)
{
  return cStat == 100 || cStat == 150 || cStat == 101 || cStat == 151 || cStat == 110 || cStat == 301 ||
         cStat == 302 || cStat == 303;
}

void Etapa(const QString& texto)
{
  if (bv::LogMedindo()) bv::LogEtapa(texto);
}

// The justifications of the settlements the till makes by itself, when the sale has none SEFAZ takes: the
// voiding of a number left for its copy, the cancellation by substitution, the voiding of a number given up.
const QString kJustificativaOrigem = QStringLiteral("NFC-e sem retorno da SEFAZ, substituida em contingencia");
const QString kJustificativaSubstituicao = QStringLiteral("Sem Retorno da Sefaz de Origem");
const QString kJustificativaDesistencia = QStringLiteral("Venda cancelada em contingencia, numero nao utilizado");

// The query's answers of a cancelled document: in time, and out of time.
bool DocumentoCancelado(int cStat)
{
  return cStat == 101 || cStat == 151;
}

} // namespace

void TbvNFe::GravaCancelada(int32_t Codvenda, int CStat, const QString& XMotivo, const QByteArray& Xml,
                            bool GuardaMotivoAnterior, bv::db::Connection* Conn)
{
  GravaEstadoFinal(Codvenda, nfcestatus::Cancelada, CStat, XMotivo, nullptr, Xml, GuardaMotivoAnterior, Conn);
  EstornaVendaInvalidada(Codvenda, Conn);
}

bool TbvNFe::GravaEstadoFinal(int32_t Codvenda, const QString& Status, int CStat, const QString& XMotivo,
                              const QString* NProt, const QByteArray& Xml, bool GuardaMotivoAnterior,
                              bv::db::Connection* Conn)
{
  auto r = TController_NFce::GetNFce(Codvenda, Conn);
  const bool nova = r->Status != Status;
  r->Status = Status;
  r->Cstat = QString::number(CStat);
  if (GuardaMotivoAnterior) r->Xmotivoanterior = r->Xmotivo;
  r->Xmotivo = XMotivo;
  if (NProt) r->Nprot = *NProt;
  r->Dhrecibo = bv::Now();
  r->Naoconfirmada = false;
  TController_NFce::Salvar(*r, Conn);
  TController_XmlVenda::GravarXml(Codvenda, Xml, r->Cstat, r->Status, r->Xmotivo, Conn);
  TController_PgtoVenda::AtualizaVendaAposNFCe(Codvenda, Conn);
  return nova;
}

QString TbvNFe::FalhaSefaz(const QString& Rotina, const QString& Falha)
{
  return TextoFalhaSefaz(Rotina, Falha, FKitNfe->SSL().InternalErrorCode(), FKitNfe->SSL().SSLHttpClass().URL);
}

QString TbvNFe::FalhaServico(const QString& Rotina)
{
  try {
    LimparComponente();
    auto& s = FKitNfe->WebServices().StatusServico();
    s.Executar();
    if (ServicoEmOperacao(s.cStat)) return {};
    return QStringLiteral("A SEFAZ Não Está em Operação: %1 - %2").arg(s.cStat).arg(s.xMotivo);
  } catch (const std::exception& e) {
    return FalhaSefaz(Rotina, bv::ExceptionMessage(e));
  }
}

QByteArray TbvNFe::DocumentoNaSefaz(int32_t CodVenda, const QByteArray& Documento, int& CStat, QString& Falha)
{
  CStat = 0;
  Falha.clear();
  try {
    // Asked by the document loaded again (the calls before emptied the component): asked by its key
    // alone, the query would build nothing of the document.
    LimparComponente();
    CarregaXmlArmazenado(CodVenda);
    auto& c = FKitNfe->WebServices().Consulta();
    c.Clear();
    FKitNfe->Consultar();
    CStat = c.cStat;
    const QString completo = c.RetNFeDFe;
    return completo.trimmed().isEmpty() ? Documento : completo.toUtf8();
  } catch (const std::exception& e) {
    Falha = FalhaSefaz(QStringLiteral("bvNFe.DocumentoNaSefaz"), bv::ExceptionMessage(e));
    return Documento;
  }
}

QString TbvNFe::JustificativaInvalida(const QString& Justificativa)
{
  const qsizetype n = Justificativa.trimmed().size();
  if (n < 15 || n > 255) return QStringLiteral("A Justificativa Deve Ter Entre 15 e 255 Caracteres!");
  return {};
}

void TbvNFe::EstornaVendaInvalidada(int32_t CodVenda, bv::db::Connection* conn)
{
  TbvEstoque::New(conn)->Saida()->VoltaOperacao(TTipoMovimentacao::tmVenda, CodVenda, false);
  TController_Venda::DesvinculaVenda(CodVenda, conn);
  TController_Venda::EstornaFinanceiroVenda(CodVenda, conn);
}

void TbvNFe::MarcaRespostaPerdida(int32_t CodVenda, bool Perdida)
{
  auto row = TController_NFce::GetNFce(CodVenda, FConn);
  row->Naoconfirmada = Perdida;
  TController_NFce::Salvar(*row, FConn);
}

int TbvNFe::ConsultaChave(int32_t CodVenda, const QString& Chave, QString& Falha)
{
  Falha.clear();
  auto& c = FKitNfe->WebServices().Consulta();
  try {
    c.Clear();
    c.SetNFeChave(Chave);
    // The sale's stored document of that key, so that an authorisation completes it (its digest checked).
    auto& notas = FKitNfe->NotasFiscais();
    if (notas.Count() == 0) {
      const QByteArray xml = TController_XmlVenda::GetArquivoXml(CodVenda, FConn);
      try {
        if (!xml.trimmed().isEmpty()) notas.LoadFromString(QString::fromUtf8(xml));
      } catch (const std::exception&) {
        notas.Clear(); // an unreadable stored document: the key alone is asked
      }
      if (notas.Count() > 0 && ExtrairChaveAcesso(notas.Items(0).NFe().infNFe.ID) != ExtrairChaveAcesso(Chave))
        notas.Clear();
    }
    c.Executar();
  } catch (const std::exception& e) {
    // An answer that came and could not be taken (its digest not the document's) is no lost answer.
    if (c.cStat != 0) RelancaRespostaDaConsulta(e);
    Falha = bv::ExceptionMessage(e);
    return 0;
  }
  // An answer that is none about the key: the road of a query that failed.
  if (SefazIndisponivel(c.cStat)) {
    Falha = TextoIndisponivel(c.cStat, c.XMotivo);
    return 0;
  }
  // SEFAZ answered: an answer that cannot be stored raises, to be asked again.
  if (c.cStat != 217 && !c.NFeChave().trimmed().isEmpty()) TrataRetornoConsulta(CodVenda, false);
  return c.cStat;
}

QString TbvNFe::CancelarVenda(int32_t Codvenda, const QString& Justificativa)
{
  const QString r = CancelaVendaNaSefaz(Codvenda, Justificativa);
  if (FExibeStatus && !r.isEmpty()) TFuncoesUteis::ExibeMensagem(r, TAPressioneESC);
  return r;
}

QString TbvNFe::CancelaVendaNaSefaz(int32_t Codvenda, const QString& Justificativa)
{
  const QString rotina = QStringLiteral("bvNFe.CancelarVenda");
  auto row = TController_NFce::GetNFce(Codvenda, FConn);
  const QString chave = row->Chnfe.trimmed();
  if (chave.isEmpty()) return QStringLiteral("Impossível Cancelar NFC-e Sem Chave de Acesso!");
  if (row->Status != nfcestatus::Transmitida)
    return QStringLiteral("Impossível Cancelar NFC-e Não Transmitida!");
  if (const QString sem = SemSefaz(); !sem.isEmpty()) return sem;
  if (row->Naoconfirmada) {
    // An earlier cancellation got no answer: SEFAZ is asked what became of it before anything is sent.
    QString falha;
    LimparComponente();
    const int cStat = ConsultaChave(Codvenda, chave, falha);
    if (cStat == 0)
      return QStringLiteral("Não Foi Possível Consultar a NFC-e na SEFAZ: ") + FalhaSefaz(rotina, falha);
    row = TController_NFce::GetNFce(Codvenda, FConn);
    if (row->Status == nfcestatus::Cancelada) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("%1 - %2").arg(cStat).arg(row->Xmotivo), TAPressioneESC);
      return {};
    }
  }
  if (row->Status != nfcestatus::Transmitida) return QStringLiteral("Impossível Cancelar NFC-e Não Transmitida!");

  QString just = Justificativa;
  if (FExibeStatus) {
    if (!TFuncoesUteis::ObterCampo(QStringLiteral("Cancelamento NFC-e"), QStringLiteral(" Justificativa:"), just,
                                   255, 15)) {
      TFuncoesUteis::Carregando(TCFim);
      return {};
    }
  } else if (just.trimmed().isEmpty()) {
    return QStringLiteral("Motivo do Cancelamento não Informado!");
  }
  just = just.trimmed();
  if (const QString erro = JustificativaInvalida(just); !erro.isEmpty()) return erro;

  struct Limpa {
    TbvNFe& n;
    ~Limpa() { n.LimparComponente(); }
  } limpa{*this};
  LimparComponente();
  QByteArray documento;
  try {
    CarregaXmlArmazenado(Codvenda);
    documento = FKitNfe->NotasFiscais().Items(0).XMLOriginal().toUtf8();
  } catch (const std::exception&) {
    return QStringLiteral("Não Foi Possível Carregar o XML!");
  }
  // SEFAZ out of operation, or not answering, sends nothing and says why.
  if (const QString fora = FalhaServico(rotina); !fora.isEmpty())
    return QStringLiteral("A NFC-e Não Foi Cancelada: ") + fora;
  auto& lote = FKitNfe->EventoNFe();
  lote.Evento.Clear();
  lote.idLote = 1;
  {
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.chNFe = chave;
    ev.detEvento.nProt = row->Nprot.trimmed();
    ev.dhEvento = bv::Now();
    ev.tpEvento = teCancelamento;
    ev.detEvento.xJust = just;
  }
  auto& envio = FKitNfe->WebServices().EnvEvento();
  envio.Clear();
  try {
    FKitNfe->EnviarEvento(1);
  } catch (const std::exception& e) {
    const QString bruto = bv::ExceptionMessage(e);
    const QString motivo = FalhaSefaz(rotina, bruto);
    // SEFAZ's answer to a lot it received, and failures before anything was sent, are the failure itself.
    if (envio.cStat != 0 || lote.Evento.Count() == 0 || envio.EnvelopeSoap().isEmpty()) {
      if (motivo == bruto) throw;
      throw bv::Exception(motivo);
    }
    // The answer is lost: SEFAZ may have registered the event. It is asked, never sent the event again.
    TFuncoesUteis::RegistraErro(rotina,
                                QStringLiteral("venda %1: sem resposta ao cancelamento: %2").arg(Codvenda).arg(motivo));
    QString falha;
    const int cStat = ConsultaChave(Codvenda, chave, falha);
    if (TController_NFce::GetStatus(Codvenda, FConn) == nfcestatus::Cancelada) {
      TController_Venda::SetJustificativaCancelamento(Codvenda, just, FConn);
      TFuncoesUteis::ExibeMensagem(QStringLiteral("%1 - %2").arg(cStat).arg(TController_NFce::GetNFce(Codvenda, FConn)->Xmotivo),
                                   TAPressioneESC);
      return {};
    }
    if (cStat == 0) {
      MarcaRespostaPerdida(Codvenda, true);
      throw bv::Exception(QStringLiteral("A SEFAZ Não Respondeu ao Cancelamento (%1). A NFC-e Não Foi Marcada "
                                         "Como Cancelada e Será Consultada Antes de Nova Tentativa.")
                              .arg(motivo));
    }
    throw bv::Exception(QStringLiteral("A SEFAZ Não Respondeu ao Cancelamento (%1) e a Consulta Mostra a NFC-e "
                                       "Não Cancelada: %2 - %3")
                            .arg(motivo)
                            .arg(cStat)
                            .arg(FKitNfe->WebServices().Consulta().XMotivo));
  }
  const TRetInfEvento& ret = lote.Evento.Items(0)->RetInfEvento;
  const int cStat = ret.cStat;
  const QString xMotivo = ret.xMotivo;
  if (!CancelamentoRegistrado(cStat))
    throw bv::Exception(QStringLiteral("Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\n"
                                       "Código:%1\r\nMotivo: %2")
                            .arg(cStat)
                            .arg(xMotivo));

  TFuncoesUteis::ExibeMensagem(QStringLiteral("%1 - %2").arg(cStat).arg(xMotivo), TAPressioneESC);
  Etapa(QStringLiteral("  CancelarVenda: venda %1 | cStat do evento = %2 (%3)").arg(Codvenda).arg(cStat).arg(xMotivo));
  Etapa(QStringLiteral("  CancelarVenda: APLICANDO cancelamento (grava NFce, estorna estoque)"));
  // The document with its protocol and events as SEFAZ holds it now; the loaded one when the query fails.
  int consulta = 0;
  QString falhaConsulta;
  const QByteArray xml = DocumentoNaSefaz(Codvenda, documento, consulta, falhaConsulta);
  if (!falhaConsulta.isEmpty()) TFuncoesUteis::RegistraErro(rotina, falhaConsulta);
  bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("CancelarVenda"));
  bv::EmTransacao(conn, [&] {
    TController_Venda::SetJustificativaCancelamento(Codvenda, just, conn);
    GravaCancelada(Codvenda, cStat, xMotivo, xml, false, conn);
  });
  return {};
}

void TbvNFe::CancelarVendaSubistituicao(int32_t Codvenda, const QString& ChaveContingencia, bool ExibeRetorno,
                                        const QString& Justificativa)
{
  const QString rotina = QStringLiteral("bvNFe.CancelarVendaSubistituicao");
  FFalhaSubstituicao.clear();
  struct Limpa {
    TbvNFe& n;
    ~Limpa() { n.LimparComponente(); }
  } limpa{*this};
  LimparComponente();
  auto row = TController_NFce::GetNFce(Codvenda, FConn);
  if (row->Status != nfcestatus::Transmitida) return;
  const auto falhou = [&](const QString& texto) {
    FFalhaSubstituicao = texto;
    TFuncoesUteis::RegistraErro(rotina, QStringLiteral("venda %1: %2").arg(Codvenda).arg(texto));
    if (ExibeRetorno) TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  };
  if (const QString sem = SemSefaz(); !sem.isEmpty()) return falhou(sem);
  // The settlement's own justification, never a text of SEFAZ's answers kept on the row.
  QString just = Justificativa.trimmed();
  if (!JustificativaInvalida(just).isEmpty()) just = kJustificativaSubstituicao;
  try {
    CarregaXmlArmazenado(Codvenda);
    const QByteArray documento = FKitNfe->NotasFiscais().Items(0).XMLOriginal().toUtf8();
    if (const QString fora = FalhaServico(rotina); !fora.isEmpty()) return falhou(fora);
    auto& lote = FKitNfe->EventoNFe();
    lote.Evento.Clear();
    lote.idLote = Codvenda;
    {
      TInfEvento& ev = lote.Evento.New()->InfEvento;
      ev.chNFe = row->Chnfe;
      ev.CNPJ = SomenteLetrasEDigitos(Emitente.Cnpjcpf);
      ev.dhEvento = bv::Now();
      ev.tpEvento = teCancSubst;
      ev.detEvento.xJust = just;
      ev.detEvento.nProt = row->Nprot;
      ev.detEvento.cOrgaoAutor = UFtoCUF(Emitente.Uf);
      ev.detEvento.verAplic = QStringLiteral("1.0.0.0");
      ev.detEvento.chNFeRef = ChaveContingencia;
    }
    auto& envio = FKitNfe->WebServices().EnvEvento();
    envio.Clear();
    int cStat = 0;
    QString xMotivo;
    // SEFAZ holding this event already (573: an earlier send whose answer was lost), or this send's answer
    // lost: the query of the document tells whether it is cancelled.
    bool pergunta = false;
    try {
      FKitNfe->EnviarEvento(Codvenda);
      const TRetInfEvento& ret = lote.Evento.Items(0)->RetInfEvento;
      cStat = ret.cStat;
      xMotivo = ret.xMotivo;
      pergunta = cStat == 573;
      if (!pergunta && !CancelamentoRegistrado(cStat))
        return falhou(QStringLiteral("a SEFAZ respondeu %1 - %2").arg(cStat).arg(xMotivo));
    } catch (const std::exception& e) {
      const QString motivo = FalhaSefaz(rotina, bv::ExceptionMessage(e));
      if (envio.cStat != 0 || lote.Evento.Count() == 0 || envio.EnvelopeSoap().isEmpty()) return falhou(motivo);
      TFuncoesUteis::RegistraErro(
          rotina, QStringLiteral("venda %1: sem resposta ao cancelamento por substituição: %2").arg(Codvenda).arg(motivo));
      pergunta = true;
    }
    int consulta = 0;
    QString falhaConsulta;
    const QByteArray xml = DocumentoNaSefaz(Codvenda, documento, consulta, falhaConsulta);
    if (pergunta) {
      if (consulta == 0)
        return falhou(QStringLiteral("a SEFAZ não confirmou o cancelamento por substituição: ") + falhaConsulta);
      const auto& c = FKitNfe->WebServices().Consulta();
      if (!DocumentoCancelado(consulta))
        return falhou((cStat == 0 ? QStringLiteral("a SEFAZ não respondeu ao cancelamento por substituição")
                                  : QStringLiteral("a SEFAZ respondeu %1 - %2").arg(cStat).arg(xMotivo)) +
                      QStringLiteral(", e a consulta informa %1 - %2").arg(consulta).arg(c.XMotivo));
      cStat = consulta;
      xMotivo = c.XMotivo;
    } else if (!falhaConsulta.isEmpty()) {
      TFuncoesUteis::RegistraErro(rotina, falhaConsulta);
    }
    bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("CancelarVendaSubistituicao"));
    bv::EmTransacao(conn, [&] {
      GravaCancelada(Codvenda, cStat, xMotivo, xml, true, conn);
    });
  } catch (const std::exception& e) {
    // SEFAZ's event stays registered: the next settlement meets it (573) and asks again.
    TFuncoesUteis::RegistraErro(rotina, QStringLiteral("venda %1: %2").arg(Codvenda).arg(bv::ExceptionMessage(e)));
    FFalhaSubstituicao = QStringLiteral("o cancelamento por substituição não pôde ser concluído no caixa");
  }
}

bool TbvNFe::InutilizaVenda(int32_t Codvenda, const QString& Justificativa, bool ExibirRetorno)
{
  const QString rotina = QStringLiteral("bvNFe.InutilizaVenda");
  FSemRespostaSefaz = false;
  FFalhaInutilizacao.clear();
  auto row = TController_NFce::GetNFce(Codvenda, FConn);
  auto venda = TController_Venda::GetVenda(Codvenda, FConn);
  LimparComponente();
  QString resultado;
  const auto mostra = [&] {
    if (FExibeStatus && !resultado.isEmpty()) TFuncoesUteis::ExibeMensagem(resultado, TAPressioneESC);
  };
  if (row->Status == nfcestatus::Transmitida || row->Status == nfcestatus::Inutilizada) {
    if (ExibirRetorno) resultado = QStringLiteral("Impossível Inutilizar NFC-e ") + row->Status;
    mostra();
    return false;
  }
  if (const QString sem = SemSefaz(); !sem.isEmpty()) {
    if (ExibirRetorno) resultado = sem;
    mostra();
    return false;
  }
  QString just = Justificativa;
  if (just.trimmed().isEmpty()) {
    just = venda ? venda->JustificativaCancelamento : QString();
    if (!ExibirRetorno) return false;
    if (!TFuncoesUteis::ObterCampo(QStringLiteral("Inutilizar NFC-e"), QStringLiteral(" Justificativa:"), just, 255,
                                   15)) {
      TFuncoesUteis::Carregando(TCFim);
      return false;
    }
  }
  just = just.trimmed();
  if (const QString erro = JustificativaInvalida(just); !erro.isEmpty()) {
    if (ExibirRetorno) resultado = erro;
    mostra();
    return false;
  }
  if (FExibeStatus) TFuncoesUteis::Carregando(TCInicio);
  struct Fim {
    TbvNFe& n;
    bool carregando;
    ~Fim()
    {
      n.LimparComponente();
      if (carregando) TFuncoesUteis::Carregando(TCFim);
    }
  } fim{*this, FExibeStatus};

  // A number is voided only when SEFAZ says it holds no document of it: an authorised, cancelled or
  // denied one takes SEFAZ's state instead, and an answer that says neither voids nothing.
  const QString chave = row->Chnfe.trimmed().isEmpty() ? ChaveAcessoVenda(Codvenda, 1) : row->Chnfe.trimmed();
  QString falha;
  int consulta = 0;
  try {
    consulta = ConsultaChave(Codvenda, chave, falha);
  } catch (const std::exception& e) {
    // SEFAZ's answer not stored: nothing is voided, and it is asked again.
    falha = bv::ExceptionMessage(e);
  }
  FSemRespostaSefaz = consulta == 0;
  if (consulta != 217) {
    auto& c = FKitNfe->WebServices().Consulta();
    if (consulta == 0)
      resultado = QStringLiteral("Não Foi Possível Confirmar na SEFAZ Que a NFC-e Não Foi Autorizada, Nada Foi "
                                 "Inutilizado: ") +
                  FalhaSefaz(rotina, falha);
    else if (DocumentoConstaNaSefaz(consulta))
      resultado = QStringLiteral("Impossível Inutilizar NFC-e: a SEFAZ Informa %1 - %2").arg(consulta).arg(c.XMotivo);
    else
      resultado = QStringLiteral("Impossível Inutilizar NFC-e: a Consulta à SEFAZ Respondeu %1 - %2")
                      .arg(consulta)
                      .arg(c.XMotivo);
    Etapa(QStringLiteral("  InutilizaVenda: NAO aplicou (venda intacta, estoque nao estornado)"));
    FFalhaInutilizacao = resultado;
    LimparComponente();
    // Authorised at SEFAZ while the sale holds another document or was given up: the duplicate is cancelled.
    if (TController_NFce::GetStatus(Codvenda, FConn) == nfcestatus::Transmitida &&
        (TController_Venda::GetCopiaContingencia(Codvenda, FConn) > 0 ||
         row->Status == nfcestatus::ContingenciaInut)) {
      CancelaDuplicata(Codvenda, just);
      if (!Acertos.isEmpty()) resultado = Acertos.last();
    }
    if (!ExibirRetorno) resultado.clear();
    mostra();
    return false;
  }

  auto& inut = FKitNfe->WebServices().Inutilizacao();
  // Marked before it leaves, as a document's send is: after a stop before its answer was stored, the number
  // is never sent as a sale, and SEFAZ's answer to the same request again says whether it was voided.
  const bool marcadaAntes = row->Naoconfirmada;
  if (!marcadaAntes) MarcaRespostaPerdida(Codvenda, true);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("InutilizaVenda: marca a inutilização enviada"));
  bool feita = false;
  bool perdida = false;
  try {
    inut.cStat = 0;
    const int modelo = venda ? venda->Modelo.trimmed().toInt() : 65;
    const int serie = venda ? venda->serie.trimmed().toInt() : 0;
    const int numero = venda ? venda->Numeronf : 0;
    FKitNfe->WebServices().Inutiliza(Emitente.Cnpjcpf, just, QDate::currentDate().year(), modelo, serie, numero,
                                     numero);
    feita = true;
  } catch (const std::exception& e) {
    // The range of this one number voided already (563: the same request; 256: within another range): the
    // number is voided, whichever request SEFAZ took.
    if (inut.cStat == 563 || inut.cStat == 256) {
      feita = true;
    } else {
      perdida = inut.cStat == 0 && !inut.EnvelopeSoap().isEmpty();
      FSemRespostaSefaz = inut.cStat == 0;
      FFalhaInutilizacao = FalhaSefaz(rotina, bv::ExceptionMessage(e));
      // Refused, or never sent: this request voided nothing, and an earlier one's mark stays. A row made
      // only for the mark goes with it.
      if (!perdida && !marcadaAntes) {
        if (row->Codnfce == 0) TController_NFce::ExcluirPorVenda(Codvenda, FConn);
        else MarcaRespostaPerdida(Codvenda, false);
      }
      if (perdida) {
        resultado = QStringLiteral("A SEFAZ Não Respondeu à Inutilização (%1). A Venda Não Foi Alterada e Será "
                                   "Consultada Antes de Nova Tentativa.")
                        .arg(FFalhaInutilizacao);
      } else {
        resultado = FFalhaInutilizacao;
      }
      if (!ExibirRetorno) resultado.clear();
    }
  }
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("InutilizaVenda: Inutiliza (ida e volta SEFAZ)"));
  if (!feita || perdida) {
    Etapa(QStringLiteral("  InutilizaVenda: venda %1 | inutilizou agora = False | cStat = %2 (%3)")
              .arg(Codvenda)
              .arg(inut.cStat)
              .arg(inut.xMotivo));
    Etapa(QStringLiteral("  InutilizaVenda: NAO aplicou (venda intacta, estoque nao estornado)"));
    mostra();
    return false;
  }
  if (ExibirRetorno)
    resultado = inut.cStat == 102 ? QStringLiteral("%1 - %2").arg(inut.cStat).arg(inut.xMotivo)
                                  : QStringLiteral("NFC-e Nº %1 Inutilizada: a SEFAZ Já Havia Registrado a "
                                                   "Inutilização Deste Número.")
                                        .arg(venda ? venda->Numeronf : 0);
  Etapa(QStringLiteral("  InutilizaVenda: venda %1 | inutilizou agora = True | cStat = %2 (%3)")
            .arg(Codvenda)
            .arg(inut.cStat)
            .arg(inut.xMotivo));
  Etapa(QStringLiteral("  InutilizaVenda: APLICANDO inutilizacao (grava NFce, estorna estoque, cancela venda)"));
  bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("InutilizaVenda"));
  bv::EmTransacao(conn, [&] {
    TController_Venda::SetJustificativaCancelamento(Codvenda, just, conn);
    auto r = TController_NFce::GetNFce(Codvenda, conn);
    r->Status = nfcestatus::Inutilizada;
    r->Cstat = QString::number(inut.cStat);
    r->Dhrecibo = bv::Now();
    r->Xmotivo = inut.xMotivo;
    r->Nprot = inut.Protocolo;
    r->Chnfe = QString(inut.ID).remove(QStringLiteral("ID"), Qt::CaseInsensitive);
    r->Naoconfirmada = false;
    TController_NFce::Salvar(*r, conn);
    // 256 carries no processed voiding to keep.
    if (!inut.XML_ProcInutNFe.isEmpty())
      TController_XmlVenda::GravarXml(Codvenda, inut.XML_ProcInutNFe.toUtf8(), r->Cstat, r->Status, r->Xmotivo,
                                      conn);
    TController_PgtoVenda::AtualizaVendaAposNFCe(Codvenda, conn);
    EstornaVendaInvalidada(Codvenda, conn);
  });
  mostra();
  return true;
}

bool TbvNFe::InutilizarFaixa(int32_t CodModeloSerie, int32_t nInicial, int32_t nFinal, const QString& Justificativa,
                             QString& Protocolo, QString& xMotivo)
{
  LimparComponente();
  try {
    if (const QString sem = SemSefaz(); !sem.isEmpty()) throw bv::Exception(sem);
    if (const QString erro = JustificativaInvalida(Justificativa); !erro.isEmpty()) throw bv::Exception(erro);
    const auto ms = TController_ModeloSerie::GetModeloSerie(CodModeloSerie, FConn);
    // A series that is not registered (or not numeric) never reaches SEFAZ as model 0, series 0.
    bool modeloOk = false, serieOk = false;
    const int modelo = ms->Modelo.trimmed().toInt(&modeloOk);
    const int serie = ms->Serie.trimmed().toInt(&serieOk);
    if (!modeloOk || !serieOk)
      throw bv::Exception(QStringLiteral("Modelo/série %1 não cadastrado ou inválido (modelo \"%2\", série \"%3\")")
                              .arg(CodModeloSerie)
                              .arg(ms->Modelo, ms->Serie));
    auto& inut = FKitNfe->WebServices().Inutilizacao();
    FKitNfe->WebServices().Inutiliza(Emitente.Cnpjcpf, Justificativa.trimmed(), QDate::currentDate().year(),
                                     modelo, serie, nInicial, nFinal);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("%1 - %2").arg(inut.cStat).arg(inut.xMotivo), TAPressioneESC);
    Protocolo = inut.Protocolo;
    xMotivo = inut.xMotivo;
    return true;
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeMensagem(FalhaSefaz(QStringLiteral("bvNFe.InutilizarFaixa"), bv::ExceptionMessage(e)),
                                 TAPressioneESC);
    return false;
  }
}

bool TbvNFe::InutilizaContingencia(int32_t Codvenda, const QString& Justificativa)
{
  bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("InutilizaContingencia"));
  bv::EmTransacao(conn, [&] {
    TController_Venda::SetJustificativaCancelamento(Codvenda, Justificativa, conn);
    auto r = TController_NFce::GetNFce(Codvenda, conn);
    r->Status = nfcestatus::ContingenciaInut;
    r->Dhrecibo = bv::Now();
    TController_NFce::Salvar(*r, conn);
    EstornaVendaInvalidada(Codvenda, conn);
    TController_PgtoVenda::AtualizaVendaAposNFCe(Codvenda, conn);
  });
  return true;
}

bool TbvNFe::CancelaDuplicata(int32_t Codvenda, const QString& Justificativa)
{
  const int32_t numero = TController_Venda::GetNumeroNF(Codvenda, FConn);
  const int32_t copia = TController_Venda::GetCopiaContingencia(Codvenda, FConn);
  QString statusCopia = copia > 0 ? TController_NFce::GetStatus(copia, FConn) : QString();
  // A copy stopped before its document carries the sale all the same: it is issued first.
  if (copia > 0 && statusCopia.isEmpty()) {
    try {
      TransmitirOffLine(copia, TController_Venda::GetCodCaixa(copia, FConn));
    } catch (const std::exception& e) {
      TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.CancelaDuplicata"),
                                  QStringLiteral("Venda %1: %2").arg(copia).arg(bv::ExceptionMessage(e)));
    }
    statusCopia = TController_NFce::GetStatus(copia, FConn);
  }
  // The copy that stays must be at SEFAZ before it is referenced.
  if (statusCopia == nfcestatus::Contingencia) {
    TransmitirNFContingencia(copia, false, true);
    statusCopia = TController_NFce::GetStatus(copia, FConn);
  }
  const int32_t numeroCopia = copia > 0 ? TController_Venda::GetNumeroNF(copia, FConn) : 0;
  const bool exibe = FExibeStatus;
  FExibeStatus = false;
  QString feito, falha;
  if (statusCopia == nfcestatus::Transmitida) {
    CancelarVendaSubistituicao(Codvenda, TController_NFce::GetChave(copia, FConn).trimmed(), false, Justificativa);
    if (TController_NFce::GetStatus(Codvenda, FConn) == nfcestatus::Cancelada)
      feito = QStringLiteral("NFC-e Nº %1 Cancelada por Substituição: a SEFAZ a Havia Autorizado Sem Que a Resposta "
                             "Chegasse, e a Venda Está na NFC-e Nº %2, Emitida em Contingência.")
                  .arg(numero)
                  .arg(numeroCopia);
    else
      falha = FFalhaSubstituicao.isEmpty() ? QStringLiteral("a SEFAZ não registrou o cancelamento por substituição")
                                           : FFalhaSubstituicao;
  } else if (statusCopia == nfcestatus::Contingencia) {
    falha = QStringLiteral("a NFC-e Nº %1, que fica com a venda, ainda não foi autorizada").arg(numeroCopia);
  } else if (copia > 0 && statusCopia.isEmpty()) {
    falha = QStringLiteral("a NFC-e Nº %1, que fica com a venda, ainda não foi emitida").arg(numeroCopia);
  } else {
    // No authorised copy stays: the sale was given up, and so is this document.
    const auto venda = TController_Venda::GetVenda(Codvenda, FConn);
    QString just = venda ? venda->JustificativaCancelamento.trimmed() : QString();
    if (!JustificativaInvalida(just).isEmpty()) just = kJustificativaDesistencia;
    try {
      falha = CancelarVenda(Codvenda, just);
    } catch (const std::exception& e) {
      falha = bv::ExceptionMessage(e);
    }
    if (TController_NFce::GetStatus(Codvenda, FConn) == nfcestatus::Cancelada)
      feito = QStringLiteral("NFC-e Nº %1 Cancelada: a SEFAZ a Havia Autorizado Sem Que a Resposta Chegasse, e a "
                             "Venda Já Havia Sido Cancelada no Caixa.")
                  .arg(numero);
    else if (falha.isEmpty())
      falha = QStringLiteral("a SEFAZ não registrou o cancelamento");
  }
  FExibeStatus = exibe;
  const bool cancelada = !feito.isEmpty();
  const QString texto =
      cancelada ? feito
                : QStringLiteral("Atenção: a NFC-e Nº %1 Está Autorizada na SEFAZ em Duplicidade e Não Pôde Ser "
                                 "Cancelada (%2). A SEFAZ Será Chamada de Novo a Cada Início e Retorno; Cancele-a "
                                 "Antes do Fim do Prazo de Cancelamento.")
                      .arg(numero)
                      .arg(falha);
  TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.CancelaDuplicata"),
                              QStringLiteral("Venda %1: %2").arg(Codvenda).arg(texto));
  Acerto(texto);
  return cancelada;
}

void TbvNFe::Acerto(const QString& Texto)
{
  Acertos << Texto;
  if (!AvisaAcerto) return;
  ++AcertosAvisados;
  AvisaAcerto(Texto);
}

void TbvNFe::AcertaNumerosPendentes(int32_t CodCaixa)
{
  Acertos.clear();
  AcertosAvisados = 0;
  if (!SemSefaz().isEmpty()) return;
  const bool exibe = FExibeStatus;
  FExibeStatus = false;
  struct Restaura {
    TbvNFe& n;
    bool exibe;
    ~Restaura() { n.FExibeStatus = exibe; }
  } restaura{*this, exibe};
  for (const TVenda& v : TController_Venda::GetNumerosAInutilizar(CodCaixa, FConn)) {
    if (v.Dfe_Status == nfcestatus::Transmitida) {
      CancelaDuplicata(v.Codvenda);
      continue;
    }
    const bool desistida = v.Dfe_Status == nfcestatus::ContingenciaInut;
    QString just = v.JustificativaCancelamento.trimmed();
    if (!desistida || !JustificativaInvalida(just).isEmpty())
      just = desistida ? kJustificativaDesistencia : kJustificativaOrigem;
    const qsizetype antes = Acertos.size();
    // SEFAZ is asked first: a document it holds is cancelled, a number it does not know is voided.
    if (InutilizaVenda(v.Codvenda, just, false)) {
      const QString texto = QStringLiteral("NFC-e Nº %1 Inutilizada na SEFAZ (%2).").arg(v.Numeronf).arg(just);
      TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.AcertaNumerosPendentes"),
                                  QStringLiteral("Venda %1: %2").arg(v.Codvenda).arg(texto));
      Acerto(texto);
    } else if (Acertos.size() == antes) {
      const QString status = TController_NFce::GetStatus(v.Codvenda, FConn);
      if (status == v.Dfe_Status) {
        const QString texto = QStringLiteral("NFC-e Nº %1 Aguarda a SEFAZ: %2").arg(v.Numeronf).arg(FFalhaInutilizacao);
        TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.AcertaNumerosPendentes"),
                                    QStringLiteral("Venda %1: %2").arg(v.Codvenda).arg(texto));
      }
    }
    // SEFAZ gone again: the others wait for its next answer.
    if (FSemRespostaSefaz) break;
  }
}
