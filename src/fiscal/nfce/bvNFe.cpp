/*
 * Issues a sale's NFC-e from its stored rows and settles it with SEFAZ. GerarNFCe builds the XML
 * into FNFe and FXml; the transmitting methods sign it, mark the row before the send and store the
 * answer, or put the till into contingency and issue offline. Query answers pass through
 * TrataRetornoConsulta, which writes status, document, stock and money in one transaction. The
 * flows share one component, FKitNfe, and clear it with LimparComponente between uses. FSituacao,
 * FNFceGerada and FTextosGerados carry what one step read to later steps of the same issue.
 */
#include "fiscal/nfce/bvNFe.h"

#include "entities/company/Controller.Cliente.h"
#include "entities/company/Controller.EmitenteDFe.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/config/Controller.Configuracao2.h"
#include "entities/config/Controller.ConfiguracaoNfce.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/nfce/Controller.XmlVenda.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/till/Controller.Caixa.h"
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/net/bvHttpsCliente.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tef/Controller.RespostaTEF.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>

using namespace kit;
using namespace kit::nfe;

namespace {

// The row's status for SEFAZ's answer: authorised, cancelled, voided or denied; any other answer keeps it.
QString StatusDoCStat(int cStat, const QString& atual)
{
  if (cStat == 100 || cStat == 150) return nfcestatus::Transmitida;
  if (cStat == 101) return nfcestatus::Cancelada;
  if (cStat == 102) return nfcestatus::Inutilizada;
  if (TbvNFe::UsoDenegado(cStat)) return nfcestatus::Denegada;
  // An answer outside the list leaves the row alone: 217, which says that SEFAZ does not hold the
  // key, keeps a sale in contingency in contingency.
  return atual;
}

// The operator's text of an answer that says nothing of the document (SEFAZ unavailable); the reason
// stored while the till goes into contingency starts with it too.
const QString kSefazIndisponivel = QStringLiteral("A SEFAZ Está Indisponível");

// A denied document as SEFAZ keeps it: the signed document with the denial's protocol out of SEFAZ's
// answer; the signed document alone when the answer carries no protocol.
QByteArray ProcDenegada(const QString& assinado, const QString& resposta)
{
  static const QRegularExpression prot(QStringLiteral("<(?:\\w+:)?protNFe[ >].*?</(?:\\w+:)?protNFe>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  // The space or bracket after the name keeps longer element names from matching. The declaration
  // and whatever else surrounds the signed element are left out, since the text below writes its
  // own.
  static const QRegularExpression nfe(QStringLiteral("<NFe[ >].*</NFe>"), QRegularExpression::DotMatchesEverythingOption);
  const QString p = prot.match(resposta).captured(0);
  const QString doc = nfe.match(assinado).captured(0);
  if (p.isEmpty() || doc.isEmpty()) return assinado.toUtf8();
  // The parts are joined as text and not parsed and written again: the signature covers the
  // document's exact content, and a new serialisation could break it.
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                         "versao=\"4.00\">") +
          doc + p + QStringLiteral("</nfeProc>"))
      .toUtf8();
}

// A normal emission SEFAZ refuses as late (704): its dhEmi older than the tolerance.
bool EmissaoAtrasada(const kit::nfe::TIde& Ide)
{
  // Dates count in days, so the tolerance in minutes is divided by 1440: five minutes, for
  // instance, would be about 0.00347. Offline documents are exempt because their date is the
  // moment of the sale and their send comes later.
  return Ide.tpEmis == teNormal &&
         double(bv::Now()) - double(Ide.dEmi) > TbvNFe::kMinutosToleranciaEmissao / (24.0 * 60.0);
}

// Fixed-point document values take the sale's values rounded to four decimals.
Currency C(double v)
{
  return Currency(v);
}

// What the operator reads of a database failure while a document is looked up; the cause is logged.
const QString kErroConsulta = QStringLiteral("Erro ao consultar a NFC-e");
// The reason a sale's row holds while its document is on its way to SEFAZ, and once SEFAZ took it without
// answering.
const QString kMotivoEnviada = QStringLiteral("NFC-e Enviada à SEFAZ, Aguardando a Resposta");
const QString kMotivoSemResposta = QStringLiteral("A SEFAZ RECEBEU A NFC-E E NÃO RESPONDEU");
// The justification of a voiding sent again, its first request left without an answer.
const QString kJustificativaRepetida = QStringLiteral("Inutilizacao enviada sem resposta da SEFAZ, pedido repetido");

// Strict where a plain toInt would give 0: " 65 " gives 65, while a blank or "A1" raises an error
// naming the field, so that a wrong model, series or postal code stops the issue before a document
// exists.
int Inteiro(const QString& texto, const char* campo)
{
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  if (!ok) throw bv::Exception(QStringLiteral("%1 inválido: \"%2\"").arg(QString::fromUtf8(campo), texto));
  return v;
}

// The date with the time of day of the text ("hh:nn" takes second 0, never a time still to come; blank or
// unreadable: now).
TDateTime ComHora(double data, const QString& hora)
{
  // A time of five characters gets its seconds, "14:30" becoming "14:30:00". Other lengths go to
  // AjustaHora as they are.
  const QString t = hora.trimmed().size() == 5 ? hora.trimmed() + QStringLiteral(":00") : hora;
  return bv::FromQDateTime(TFuncoesUteis::AjustaHora(bv::ToQDateTime(data), t));
}

} // namespace

// Reads a wait that may be written in seconds or in milliseconds. A value below 1000 counts as
// seconds, so "5" gives 5000 and "999" gives 999000, while "1500" stays 1500. Blank gives 0; a
// negative or unreadable text raises an error with the setting's name.
uint32_t MilissegundosConfiguracao(const QString& texto, const char* campo)
{
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const int v = t.toInt(&ok);
  if (!ok || v < 0) throw bv::Exception(QStringLiteral("'%1' não é um valor inteiro válido para %2").arg(texto, QLatin1String(campo)));
  return v < 1000 ? uint32_t(v) * 1000u : uint32_t(v);
}

// The comparison is exact, accents and capitals included. Whatever differs from that one word, a
// blank setting too, selects production, where documents have fiscal effect.
TKitTipoAmbiente AmbienteConfiguracao(const QString& texto)
{
  return texto == QStringLiteral("Homologação") ? taHomologacao : taProducao;
}

namespace {

// A configuration step: its failure is logged and raised again under the step's name.
void Passo(const char* nome, const std::function<void()>& corpo)
{
  try {
    corpo();
  } catch (const std::exception& e) {
    const QString rotina = QStringLiteral("bvNFe.") + QLatin1String(nome);
    // The program's own exceptions carry their text as a QString; the standard ones hold bytes,
    // which are read as UTF-8 so that accents survive in the log.
    const QString msg = dynamic_cast<const bv::Exception*>(&e) ? static_cast<const bv::Exception&>(e).Message()
                                                               : QString::fromUtf8(e.what());
    TFuncoesUteis::RegistraErro(rotina, msg);
    bv::db::Relanca(e, rotina + QStringLiteral(": ") + msg);
  }
}

} // namespace

// The callbacks are set before the configuration runs, so that what the component reports
// meanwhile is not lost. A setting that cannot be read raises its error out of this constructor,
// and no object exists then. The status callback holds this object's pointer, which is sound
// because the object owns the component.
TbvNFe::TbvNFe(bv::db::Connection* conn, bool aExibeStatus)
    : FConn(conn), FKitNfe(std::make_unique<TKitNFe>()), FNFe(std::make_unique<TNFe>()), FExibeStatus(aExibeStatus)
{
  AtivaRegrasReformaDB = TController_Configuracao2::AtivaRegrasReforma();
  FKitNfe->OnStatusChange = [this] { TextoProgresso(); };
  FKitNfe->OnEnderecoNaoConfirmado = &TbvNFe::RegistraEnderecoNaoConfirmado;
  ConfiguraComponente();
}

void TbvNFe::RegistraEnderecoNaoConfirmado(const QString& UF, const QString& Servico, const QString& URL)
{
  // One line per address and run: the QR code is built for every sale.
  static std::mutex mutex;
  // Shared by the whole process, since the method has no object of its own; hence the mutex.
  static QSet<QString> registrados;
  {
    // The lock covers the look-up and the insertion together, so that two threads with the same
    // address write one line. It is released before the log is written, and a slow log holds no
    // other caller.
    std::lock_guard lock(mutex);
    if (registrados.contains(URL)) return;
    registrados.insert(URL);
  }
  TFuncoesUteis::RegistraLogSemFalha(QStringLiteral("NFC-e"), QStringLiteral("EnderecoNaoConfirmado"),
                                     QStringLiteral("Endereço %1 do estado %2 não confirmado pela fonte publicada, "
                                                    "confira: %3")
                                         .arg(Servico, UF, URL));
}

void TbvNFe::InformaProgresso(int Estagio, const QString& Texto)
{
  if (OnProgresso) OnProgresso(Estagio, Texto);
}

// Serves two audiences from one status. OnProgresso receives a stage number: 2 for sending and 3
// for querying here, with 1 for building and 4 for offline issue reported by the transmitting
// methods. The waiting window is moved only when FExibeStatus is on, which TransmitirSobNovoNumero
// turns off while it settles an old number.
void TbvNFe::TextoProgresso()
{
  const TStatusKitNFe status = FKitNfe->Status();
  switch (status) {
  case stNFeStatusServico: InformaProgresso(3, QStringLiteral("Verificando o serviço da SEFAZ")); break;
  case stNFeRecepcao: InformaProgresso(2, QStringLiteral("Enviando a NFC-e para a SEFAZ")); break;
  case stNFeRetRecepcao:
  case stNFeRecibo: InformaProgresso(2, QStringLiteral("Aguardando o retorno da SEFAZ")); break;
  case stNFeConsulta: InformaProgresso(3, QStringLiteral("Consultando a NFC-e na SEFAZ")); break;
  default: break;
  }
  if (!FExibeStatus) return;
  // The till's windows keep painting while the component waits on SEFAZ.
  struct Mensagens {
    // The events run in the destructor so that the early returns below are covered as well as the
    // end of the method. Handlers of the program can run at this point, in the middle of a call to
    // SEFAZ, so they must not start another one on this object.
    ~Mensagens()
    {
      if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
  } mensagens;
  if (status == stDistDFeInt) return;
  // The component going idle closes the waiting window.
  if (status == stIdle) {
    TFuncoesUteis::Carregando(TCFim);
    return;
  }
  static const std::pair<TStatusKitNFe, const char*> textos[] = {
      {stNFeStatusServico, "Verificando Status do serviço..."},
      {stNFeRecepcao, "Enviando Dados da NFC-e..."},
      {stNFeRetRecepcao, "Recebendo Dados da NFC-e..."},
      {stNFeConsulta, "Consultando NFC-e..."},
      {stConsNFeDest, "Consultando NFC-e..."},
      {stNFeCancelamento, "Enviando Cancelamento de NFC-e..."},
      {stNFeInutilizacao, "Enviando Pedido de Inutilização..."},
      {stNFeRecibo, "Consultando Recibo de Lote..."},
      {stNFeCadastro, "Consultando Cadastro..."},
      {stNFeEmail, "Enviando Email..."},
      {stNFeCCe, "Enviando Carta de Correção..."},
      {stNFeEvento, "Enviando Evento..."},
      {stEnvioWebService, "Enviando Evento..."},
      {stDownloadNFe, "Realizando Download NFC-e..."},
      {stAdmCSCNFCe, "Administrando CSC..."},
  };
  TFuncoesUteis::Carregando(TCInicio);
  // A status that is not in the table leaves the window open with the text it had.
  for (const auto& [s, texto] : textos)
    if (s == status) TFuncoesUteis::TextoCarregando(QString::fromUtf8(texto));
}

QString TbvNFe::Certificado_CnpjCpf()
{
  return FKitNfe->SSL().CertCNPJ();
}

TDateTime TbvNFe::Certificado_Date()
{
  return FKitNfe->SSL().CertDataVenc();
}

QString TbvNFe::SelecionarCertificado()
{
  return FKitNfe->SSL().SelecionarCertificado();
}

// The configuration and the emitter are read first because the steps below work from these two
// copies and not from the database. A change made to the stored settings afterwards is seen by
// this object only when this method runs again.
void TbvNFe::ConfiguraComponente()
{
  FConfigNfce = *TController_ConfiguracaoNfce::GetConfiguracao(FConn);
  Emitente = *TController_EmitenteDFe::GetEmitente(0, FConn);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("    ConfiguraComponente: le configuracao NFC-e + emitente"));
  Passo("ConfiguraInfoGeral", [this] { ConfiguraInfoGeral(); });
  Passo("ConfiguraCertificado", [this] { ConfiguraCertificado(); });
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("    ConfiguraComponente: ConfiguraCertificado"));
  Passo("ConfiguraWebServices", [this] { ConfiguraWebServices(); });
  Passo("ConfiguraPastas", [this] { ConfiguraPastas(); });
  Passo("ConfiguraDanfe", [this] { ConfiguraDanfe(); });
  Passo("ConfiguraEmail", [this] { ConfiguraEmail(); });
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("    ConfiguraComponente: webservices + pastas + danfe + email"));
}

void TbvNFe::ConfiguraInfoGeral()
{
  auto& g = FKitNfe->Configuracoes().Geral();
  g.SetSSLLib(libOpenSSL);
  FKitNfe->SSL().SSLType = LT_TLSv1_2;
  g.VersaoDF = ve400;
  // Normal emission is the resting state. TransmitirOffLine switches it for one document and
  // LimparComponente brings it back.
  g.FormaEmissao = teNormal;
  g.SetModeloDF(moNFCe);
  g.AtualizarXMLCancelado = true;
  g.SetIdCSC(FConfigNfce.Geralidtoken);
  g.SetCSC(FConfigNfce.Geraltoken);
  // A starting value: the issuing methods replace it with the version chosen for the document at
  // hand before it is sent.
  g.VersaoQRCode = veqr200;
  g.ExibirErroSchema = FConfigNfce.Geralexibirerroschemas;
  g.RetirarAcentos = FConfigNfce.Geralretiraracentos;
  g.SetFormatoAlerta(FConfigNfce.Geralformatoalerta);
}

void TbvNFe::ConfiguraCertificado()
{
  auto& c = FKitNfe->Configuracoes().Certificados();
  // The PFX is held as its raw bytes; a password is needed to open it.
  if (!FConfigNfce.CertificadoPfx.isEmpty() && !FConfigNfce.Senhapfx.isEmpty()) {
    // The text holds one byte per character, and toLatin1 gives those bytes back unchanged. A
    // conversion to UTF-8 would turn each byte from 0x80 up into two and ruin the file.
    c.SetDadosPFX(FConfigNfce.CertificadoPfx.toLatin1());
    c.SetSenha(FConfigNfce.Senhapfx.toUtf8());
    // The two sources of the certificate exclude each other: with the stored PFX the serial number
    // is blanked, and in the other branch the PFX file name is blanked and the serial number is
    // set.
    c.SetNumeroSerie(QString());
  } else {
    c.SetArquivoPFX(QString());
    c.SetSenha(FConfigNfce.Senhacertificado.toUtf8());
    c.SetNumeroSerie(FConfigNfce.Certificadonumerodeserie);
  }
}

void TbvNFe::ConfiguraWebServices()
{
  auto& w = FKitNfe->Configuracoes().WebServices();
  w.SetUF(Emitente.Uf);
  if (Emitente.Uf == u"MT") w.TimeZoneConf.ModoDeteccao = kit::tzPCN;
  Ambiente = AmbienteConfiguracao(FConfigNfce.Webservicesambiente);
  w.Ambiente = Ambiente;
  w.Visualizar = FConfigNfce.Webservicesvisualizar;
  w.AjustaAguardaConsultaRet = FConfigNfce.Webservicesajustaraut;
  // The two waits and the number of attempts are read into locals and set further down, so a bad
  // value raises its error before any of the three has changed.
  const uint32_t aguardar = MilissegundosConfiguracao(FConfigNfce.Webservicesaguardar, "webservicesaguardar");
  const QString t = FConfigNfce.Webservicestentativas.trimmed();
  bool ok = true;
  // A blank setting means 0 attempts here, while a text that is no number is an error.
  const int tentativas = t.isEmpty() ? 0 : t.toInt(&ok);
  if (!ok)
    throw bv::Exception(QStringLiteral("'%1' não é um valor inteiro válido para webservicestentativas").arg(t));
  const uint32_t intervalo = MilissegundosConfiguracao(FConfigNfce.Webservicesintervalo, "webservicesintervalo");
  w.AguardarConsultaRet = aguardar;
  w.SetTentativas(tentativas);
  w.SetIntervaloTentativas(intervalo);
  // The proxy is blanked on purpose at each configuration, so that no earlier setting of the
  // component remains in force.
  w.SetProxyHost(QString());
  w.SetProxyPort(QString());
  w.SetProxyUser(QString());
  w.SetProxyPass(QString());
  // The station may name the authorities that sign SEFAZ's certificates and a services table of its own;
  // empty: the system's authorities, and the table beside the program or the built-in one.
  w.SetArquivoCA(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("CERTIFICADOSCA")).trimmed());
  const QString servicos = TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("SERVICOS")).trimmed();
  if (!servicos.isEmpty()) FKitNfe->Configuracoes().Arquivos().SetIniServicos(servicos);
  // How long SEFAZ is waited for, in milliseconds (a slow link); empty: the component's own.
  const QString tempo = TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("TEMPOLIMITE")).trimmed();
  if (!tempo.isEmpty()) {
    // Taken as milliseconds as it stands, without the reading in seconds that
    // MilissegundosConfiguracao gives to small numbers: "30" would be 30 milliseconds, and thirty
    // seconds is written "30000". Zero and negative values are refused.
    const int ms = tempo.toInt(&ok);
    if (!ok || ms <= 0)
      throw bv::Exception(QStringLiteral("'%1' não é um tempo limite válido (milissegundos) para a NFC-e").arg(tempo));
    w.SetTimeOut(ms);
  }
}

void TbvNFe::ConfiguraPastas()
{
  auto& a = FKitNfe->Configuracoes().Arquivos();
  // Beside the program, where it lives (a tool or a test may move it).
  const QDir programa(bv::app::PastaPrograma());
  a.Salvar = true;
  a.SalvarEvento = true;
  a.SetPathSchemas(programa.filePath(QStringLiteral("Schemas/NFe")));
  a.PathEvento = programa.filePath(QStringLiteral("EVENTOS"));
  a.SetSepararPorMes(FConfigNfce.Arquivospastamensal);
  a.AdicionarLiteral = FConfigNfce.Arquivosaddliteral;
  a.EmissaoPathNFe = FConfigNfce.Arquivosemissaopathnfe;
  a.SepararPorCNPJ = FConfigNfce.Arquivossepararporcnpj;
  a.SepararPorModelo = false;
  a.SetPathSalvar(FConfigNfce.Geralpathsalvar);
  a.PathNFe = FConfigNfce.Arquivospathnfe;
  a.PathInu = FConfigNfce.Arquivospathinul;
}

// Starts from an empty structure and copies the mail settings over. Nothing is connected or sent
// at this point.
void TbvNFe::ConfiguraEmail()
{
  FEmail = TConfEmailNfce();
  FEmail.Host = FConfigNfce.Emailhost;
  FEmail.Porta = FConfigNfce.Emailport;
  FEmail.SSL = FConfigNfce.Emailssl;
  FEmail.Usuario = FConfigNfce.Emailuser;
  FEmail.Senha = FConfigNfce.Emailpass;
}

TbvNFe::~TbvNFe() = default;

// Returns the shared component and this object's own results to an empty state between two
// documents. What is still needed must be copied out first: the loaded notes, the query's code,
// the connection's error and URL, FXml and FNFe are gone afterwards. References into them, such as
// the TNFe of a loaded note, do not survive the call.
void TbvNFe::LimparComponente()
{
  // A failure of an earlier call must not be taken for the next one's.
  FKitNfe->SSL().SSLHttpClass().Clear();
  FKitNfe->WebServices().Retorno().Clear();
  FKitNfe->NotasFiscais().Clear();
  FKitNfe->WebServices().Consulta().Clear();
  FKitNfe->EventoNFe().Evento.Clear();
  FKitNfe->WebServices().Inutilizacao().Clear();
  // An offline issue leaves the component in offline emission; without this line the next online
  // document would be handled as one.
  FKitNfe->Configuracoes().Geral().FormaEmissao = teNormal;
  FNFe = std::make_unique<TNFe>();
  FXml.clear();
  FAlertas.clear();
}

// Gives the unsigned XML and sends nothing, yet it is no pure read: GerarNFCe settles the sale's
// values on the way and gives the sale a document code when it has none. The date stays, since
// nothing here asks for a new one.
QByteArray TbvNFe::CriarXML(int32_t CodVenda)
{
  LimparComponente();
  GerarNFCe(CodVenda, false);
  return FXml;
}

// Builds the whole document and returns its number as text, with the XML left unsigned in FXml.
// Contingencia forces an offline document; without it the document is still offline when the row
// holds contingency data, as GerarIde shows. Signing, storing and sending belong to the callers.
QString TbvNFe::GerarNFCe(int32_t CodVenda, bool Contingencia)
{
  // The sale's NFC-e row is read in the round trip of the sale and its items. A document sent without a
  // stored answer is built again as it was sent: its date stays.
  const bool naGeracao = FDataNaGeracao;
  // The request for a new date serves one build. It is taken and cleared at once, so that an error
  // further down cannot pass it on to the next document.
  FDataNaGeracao = false;
  auto daoNFce = TController_NFce::GetDao(FConn);
  daoNFce->AddWhere(&TNFce::Codvenda, CodVenda);
  std::optional<bv::TFindJunto<TNFce>> nfceLida;
  std::optional<bv::TFindJunto<TPgtoVenda>> pagamentosLidos;
  std::optional<bv::TFindJunto<TLoteProdutoVendaNF>> lotesLidos;
  std::unique_ptr<TNFce> NFce;
  bool atualizaData = false;
  // Can be called more than once, and the first call does the work. It takes the row from the
  // shared round trip, or reads it by itself when that trip did not bring it.
  const auto leNFce = [&] {
    if (NFce) return;
    NFce = nfceLida ? nfceLida->First() : TController_NFce::GetNFce(CodVenda, FConn);
    NFce->Codvenda = CodVenda;
    // An empty status beside a stored key marks a document that left without an answer. Its date
    // stays even when a new one was asked for, because the key contains the year and month of
    // issue and SEFAZ may already hold the document with the old date.
    atualizaData = naGeracao && !(NFce->Status.isEmpty() && !NFce->Chnfe.trimmed().isEmpty());
  };
  QString UFCons = Emitente.Uf;

  // The date and the document's code are stored with the totals, before the document exists.
  // The regime as read for this issue; the items as the settling stored them.
  std::unique_ptr<TListaProdutoVenda> Itens;
  auto Venda = TController_Venda::RateiaValoresETotaliza(
      CodVenda, true, 65, FConn,
      [&](TVenda& v) {
        leNFce();
        if (atualizaData) TController_Venda::DataEmissaoAgora(v);
        // The code is part of the access key. One that exists is kept, so that a rebuild gives the
        // same key; a sale whose mark was undone by DesfazMarca has 0 here and draws a new one.
        if (v.Cnfe <= 0) v.Cnfe = GerarCodigoDFe(v.Numeronf, 8);
      },
      FSituacao && FSituacao->Codvenda == CodVenda ? FSituacao->Crt : std::nullopt, &Itens,
      [&](bv::db::Pipeline& p) {
        nfceLida.emplace(daoNFce, p, 1);
        // The payments and the batches, which the settling leaves as they are.
        pagamentosLidos.emplace(TController_PgtoVenda::DaoPagamentos(CodVenda, false, FConn), p);
        lotesLidos.emplace(TController_LoteProdutoVendaNF::DaoLotesVenda(CodVenda, FConn), p);
      });
  leNFce();
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("GerarNFCe: RateiaValoresETotaliza (rateio + tributacao + RT)"));

  // Both the setting and the date must agree: a sale dated 31 December 2025 gets no reform groups
  // even with the setting on. It is decided after the settling, which may have moved the date to
  // today.
  AtivaRegrasReformaDocumento = AtivaRegrasReformaDB && bv::EncodeDate(2026, 1, 1) <= Venda->Dataemisao;

  // A separate read for the case in which the settling handed no items over.
  if (!Itens) Itens = TController_ProdutoVenda::GetProdutos(CodVenda, false, FConn);
  auto Pagamentos = pagamentosLidos->Itens();
  FTextosGerados = TextosOrigem(*Itens, *Pagamentos);
  // An item is moved out of stock once and never back while its sale is issued.
  FEstoqueMovido = std::all_of(Itens->begin(), Itens->end(), [](const auto& i) { return i->BaixouEstoque; });
  // A copy of the row as read, kept for GravaRetornoEnvio, which can then store SEFAZ's answer
  // without reading the row again. GravaXmlSemRetorno brings it up to date when the document is
  // marked.
  FNFceGerada = std::make_unique<TNFce>();
  CopyObject(*NFce, *FNFceGerada);
  TFuncoesUteis::MarcaDesempenho(
      QStringLiteral("  GerarNFCe: le NFce + %1 produtos + pagamentos do banco").arg(Itens->Count()));

  FNFe = std::make_unique<TNFe>();
  TNFe& n = *FNFe;
  n.infNFe.Versao = 4.0;
  n.Ide.indPag = ipVista;
  n.Ide.tpAmb = Ambiente;
  n.Emit.EnderEmit.cPais = 1058;
  n.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
  n.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
  n.Dest.EnderDest.cPais = 1058;
  n.Dest.EnderDest.xPais = QStringLiteral("BRASIL");

  // The order of the parts matters. GerarIde settles the type of emission, which the QR code
  // version depends on. GerarDestinatario finds the state of consumption that the items need and
  // tells whether an address was written, which the transport needs. GerarTransporte may then
  // still change the presence indicator in Ide.
  GerarIde(*Venda, *NFce, n.Ide, Contingencia);
  GerarEmitente(n.Emit);
  const bool Endereco = GerarDestinatario(*Venda, n.Dest, UFCons);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("  GerarNFCe: cabecalho + emitente + destinatario"));

  // An offline document (forced now, or rebuilt from the row's contingency data) to a CPF: version 2.00.
  VersaoQRCode = n.Ide.tpEmis == teOffLine && n.Dest.CNPJCPF.size() == 11 ? veqr200 : veqr300;

  // The batches of every item in one read.
  const auto lotesVenda = lotesLidos->Itens();
  // The map holds plain pointers into lotesVenda, so that list must live until the items have been
  // written.
  TLotesPorItem lotes;
  for (const auto& l : *lotesVenda)
    lotes.emplace(l->Sequenciaprodutovenda, l.get());
  ProdutosNFCe(*Itens, n.Det, UFCons, lotes);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("  GerarNFCe: ProdutosNFCe (%1 itens no XML)").arg(Itens->Count()));

  GerarPagamentos(*Pagamentos, n.pag);
  // Sums the items and therefore comes after ProdutosNFCe. The document's total it finds is what
  // the payments are then matched against.
  GerarTotais(n.Det, n.Total);
  AjustaRestoPagamentos(n.pag, n.Total.ICMSTot.vNF);
  GerarTransporte(*Venda, n.Transp, n.Ide, Endereco);
  GerarAutXML(n.autXML);
  GerarInfAdicionais(*Venda, n.InfAdic);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("  GerarNFCe: pagamentos + rodape + transporte + info adicionais"));

  const QString numero = QString::number(Venda->Numeronf);

  TNFeXmlWriter w(n);
  w.ModeloDF = moNFCe;
  w.VersaoDF = ve400;
  w.tpAmb = Ambiente;
  w.tpEmis = n.Ide.tpEmis;
  w.Opcoes().GerarTagAssinatura = taSomenteSeAssinada;
  // The writer reports failure by its result, and this turns it into an error, so that no caller
  // signs an empty document.
  if (!w.GerarXml()) throw bv::Exception(QStringLiteral("NFC-e da venda %1 não gerada").arg(CodVenda));
  FXml = w.Document().XmlBytes();
  FAlertas = w.ListaDeAlertas;
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("  GerarNFCe: NotasFiscais.GerarNFe (serializa o XML)"));
  return numero;
}

void TbvNFe::ProdutosNFCe(const bv::TObjectList<TProdutoVenda>& Itens, TDetCollection& Det,
                          const QString& UFCons, const TLotesPorItem& Lotes)
{
  // Items are numbered from 1 in the order of the list: three items give 1, 2 and 3.
  // ValidaProdutosPeloXML later finds the sale's items again by this number.
  int nItem = 0;
  for (const auto& item : Itens) {
    TDetCollectionItem& det = *Det.New();
    GerarItemNFCe(*item, det, ++nItem, UFCons, Lotes);
    GerarImpostoItem(*item, det);
  }
}

// Fills the document's heading. The series, model, number, date, code and type of emission written
// here are also parts of the access key, so a change in any of them makes another document in
// SEFAZ's eyes.
void TbvNFe::GerarIde(TVenda& Venda, const TNFce& NFce, TIde& Ide, bool Contingencia)
{
  // The settling in GerarNFCe normally gave the code already. This covers a sale that arrives
  // without one, and stores it at once, because a later rebuild must find the same code.
  if (Venda.Cnfe <= 0) {
    Venda.Cnfe = GerarCodigoDFe(Venda.Numeronf, 8);
    TController_Venda::SetCnfe(Venda.Codvenda, Venda.Cnfe, FConn);
  }
  Ide.cNF = Venda.Cnfe;
  Ide.natOp = QStringLiteral("VENDA");
  Ide.verProc = QStringLiteral("1.0.0.0");
  Ide.modelo = Inteiro(Venda.Modelo, "Modelo");
  Ide.serie = Inteiro(Venda.serie, "Série");
  Ide.nNF = Venda.Numeronf;
  // The one stored time of day serves for issue and exit alike. With no time stored the text is
  // empty and ComHora takes the present time.
  const QString hora = Venda.Horasaida.HasValue() ? Venda.Horasaida.Value() : QString();
  Ide.dEmi = ComHora(Venda.Dataemisao, hora);
  if (Venda.Datasaida.HasValue()) {
    Ide.dSaiEnt = ComHora(Venda.Datasaida.Value(), hora);
    Ide.hSaiEnt = Ide.dSaiEnt;
  }
  Ide.tpEmis = teNormal;
  // Stored contingency data come first, whatever the caller asked for. A sale issued offline at
  // the till and rebuilt later must show the same moment and reason as the document the customer
  // holds; the branch below applies to a first offline issue, which takes the present moment.
  if (!NFce.Cont_xjust.trimmed().isEmpty()) {
    Ide.dhCont = NFce.Cont_dhcont;
    Ide.xJust = NFce.Cont_xjust;
    Ide.idDest = doInterna;
    Ide.tpEmis = teOffLine;
  } else if (Contingencia) {
    Ide.dhCont = bv::Now();
    Ide.xJust = QStringLiteral("Sem Retorno da Sefaz de Origem!");
    Ide.idDest = doInterna;
    Ide.tpEmis = teOffLine;
  }
  Ide.tpNF = tnSaida;
  Ide.tpAmb = Ambiente;
  Ide.cUF = UFtoCUF(Emitente.Uf);
  Ide.cMunFG = Emitente.Codigomunicipio;
  Ide.finNFe = fnNormal;
  Ide.tpImp = tiNFCe;
  Ide.indFinal = cfConsumidorFinal;
  // The ordinary case of a sale at the counter. GerarTransporte replaces it when the sale is
  // delivered.
  Ide.indPres = pcPresencial;
}

void TbvNFe::GerarEmitente(TEmit& Emit)
{
  const TEmitenteDFe& e = Emitente;
  Emit.CNPJCPF = LimpaDocumento(e.Cnpjcpf);
  Emit.IE = e.Inscricaoestadualrg;
  Emit.xNome = e.Razaosocial;
  Emit.xFant = e.Nomefantasia;
  TenderEmit& d = Emit.EnderEmit;
  d.fone = e.Telefone;
  // The postal code is required of the emitter: a blank or one without digits stops the issue with
  // an error, whereas the customer's may be missing.
  d.CEP = Inteiro(SomenteNumeros(e.Cep), "CEP do emitente");
  d.xLgr = e.Logradouro;
  d.nro = e.Numero;
  d.xCpl = e.Complemento;
  d.xBairro = e.Bairro;
  d.cMun = e.Codigomunicipio;
  d.xMun = e.Nomecidade;
  d.UF = e.Uf;
  d.cPais = 1058;
  d.xPais = QStringLiteral("BRASIL");
  Emit.IEST.clear();
  // A regime outside 1 to 4 leaves the document's own default in place. The same number decides in
  // GerarItemNFCe whether the items carry a CSOSN or a CST.
  switch (e.Crt) {
  case 1: Emit.CRT = crtSimplesNacional; break;
  case 2: Emit.CRT = crtSimplesExcessoReceita; break;
  case 3: Emit.CRT = crtRegimeNormal; break;
  case 4: Emit.CRT = crtMEI; break;
  default: break;
  }
}

// Returns true only when a complete address was written, and UFCons changes only then; in the
// other cases it keeps the emitter's state that the caller put there. The result says nothing of
// the customer's identification, which can be present with a false result.
bool TbvNFe::GerarDestinatario(const TVenda& Venda, TDest& Dest, QString& UFCons)
{
  if (Venda.Codcliente > 0) {
    auto c = TController_Cliente::GetCliente(Venda.Codcliente, FConn);
    if (c->Codcliente <= 0) {
      // Read with its city: a customer without one gets the emitter's, as every customer without a city.
      TFuncoesUteis::AjustaCidadeCliente(bv::ConexaoOuPadrao(FConn, QStringLiteral("GerarNFCe")));
      c = TController_Cliente::GetCliente(Venda.Codcliente, FConn);
    }
    // A registered customer with an invalid document leaves the recipient empty. The document
    // typed on the sale is not tried in its place, since that road is for sales without a
    // customer.
    if (c->Codcliente <= 0 || !ValidaCPFCNPJ(c->Cnpjcpf)) return false;
    Dest.CNPJCPF = LimpaDocumento(c->Cnpjcpf);
    Dest.indIEDest = inNaoContribuinte;
    Dest.xNome = c->Razaosocialnome;
    // A number with fewer than eight digits is left out, rather than risk the refusal of the whole
    // document for its telephone.
    if (SomenteNumeros(c->Telefone).size() >= 8) Dest.EnderDest.fone = c->Telefone;
    const QString cep = SomenteNumeros(c->Cep);
    // The address goes in whole or not at all. Street and district need more than two characters,
    // the number more than one, the city its code, and the postal code must have eight digits or
    // be absent. One missing piece leaves the customer identified without an address, and
    // GerarTransporte then treats the sale as not delivered.
    if (c->Logradouro.trimmed().size() > 2 && c->Numero.trimmed().size() > 1 && c->Bairro.trimmed().size() > 2 &&
        c->CodigoMunicipio > 0 && (cep.size() == 8 || cep.isEmpty())) {
      TEnderDest& d = Dest.EnderDest;
      if (!cep.isEmpty()) d.CEP = cep.toInt();
      d.xLgr = c->Logradouro;
      d.nro = c->Numero;
      d.xCpl = c->Complemento;
      d.xBairro = c->Bairro;
      d.cMun = c->CodigoMunicipio;
      d.xMun = c->Nomecidade;
      d.UF = c->Uf;
      d.cPais = 1058;
      d.xPais = QStringLiteral("BRASIL");
      UFCons = c->Uf;
      return true;
    }
    return false;
  }
  if (!LimpaDocumento(Venda.CnpjCpf).isEmpty() && ValidaCPFCNPJ(Venda.CnpjCpf)) {
    Dest.CNPJCPF = LimpaDocumento(Venda.CnpjCpf);
    Dest.indIEDest = inNaoContribuinte;
    // The layout allows 60 characters for the recipient's name.
    Dest.xNome = Venda.Nome.left(60);
  }
  return false;
}

void TbvNFe::GerarItemNFCe(const TProdutoVenda& i, TDetCollectionItem& Det, int NItem, const QString& UFCons,
                           const TLotesPorItem& Lotes)
{
  TProd& p = Det.Prod;
  p.nItem = NItem;
  p.cProd = QString::number(i.Codproduto);
  // The document accepts a barcode with a valid check digit or the words SEM GTIN. An internal
  // code of the shop therefore becomes SEM GTIN instead of causing a refusal.
  p.cEAN = TFuncoesUteis::ValidaGTIN(i.CodigoBarra) ? i.CodigoBarra : QStringLiteral("SEM GTIN");
  p.cEANTrib = p.cEAN;
  // With the escapes of C++ read, two backslashes in a row in the description become one.
  p.xProd = QString(i.Descricao).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  p.NCM = i.NcmVenda;
  p.EXTIPI.clear();
  p.CFOP = QString::number(i.CFOP);
  p.uCom = i.UnidadeMedidaVenda;
  p.uTrib = i.UnidadeMedidaTrib.trimmed().isEmpty() ? i.UnidadeMedidaVenda : i.UnidadeMedidaTrib;
  p.qCom = C(i.Quantidade);
  // Assigned without the conversion to four decimals that the amounts go through, so the unit
  // price keeps the decimals that UnitarioNFE gives it.
  p.vUnCom = i.UnitarioNFE();
  p.vUnTrib = p.vUnCom;
  p.vProd = C(i.TotalNFE());
  // Goods taxed in another unit than the one sold need a price for that unit. An item of 50.00
  // with a taxable quantity of 20 gets 50 / 20 = 2.50, so that quantity times price still gives
  // the total. Without such a quantity the sold one is used, and the test also keeps a zero out of
  // the division.
  if (i.QTrib > 0) {
    p.qTrib = C(i.QTrib);
    p.vUnTrib = i.TotalNFE() / i.QTrib;
  } else {
    p.qTrib = C(i.Quantidade);
  }
  // The item's own and apportioned discounts and surcharges both reach the document.
  p.vDesc = C(i.DescontoTotal());
  // A CEST has seven digits; a text of another length is left out.
  if (i.CestVenda.trimmed().size() == 7) p.CEST = i.CestVenda;
  p.vOutro = C(i.AcrescimoTotal());
  p.vFrete = C(i.Valorfrete);
  p.vSeg = C(i.Valorseguro);
  Det.infAdProd = i.InfAdProd;
  Det.Imposto.vTotTrib = C(i.ValorImpostoIbpt);

  if (!i.CodigoAnp.trimmed().isEmpty()) {
    TComb& c = p.comb;
    bool ok = false;
    // A code that is not a number becomes 0 and the fuel group is still written.
    c.cProdANP = i.CodigoAnp.trimmed().toInt(&ok);
    if (!ok) c.cProdANP = 0;
    c.UFcons = UFCons;
    c.descANP = i.DescAnp;
    c.pGLP = C(i.PercentualGlpDerivadoPetroleo);
    c.pGNn = C(i.PercentualGasNatual);
    c.pGNi = C(i.PercentualGastNaturalImportado);
    c.vPart = C(i.ValorPartilhaGlp);
  }

  TICMS& icms = Det.Imposto.ICMS;
  icms.orig = oeNacional;
  icms.modBC = dbiValorOperacao;
  // The regimes 1 and 4 declare the item by its CSOSN, and this branch writes no base, rate or
  // value. The other regimes take the CST, which decides below what group of values the document
  // carries.
  if (Emitente.Crt == 1 || Emitente.Crt == 4) {
    icms.CSOSN = TFuncoesUteis::StrToCSOSN(i.Cst);
  } else {
    icms.CST = TFuncoesUteis::StrToCSTICMS(i.Cst);
    // Only the groups of an operation's own ICMS carry its base, rate and value; the groups that declare a
    // reduction of the base carry the reduction the base was worked with.
    switch (icms.CST) {
    case cst00:
    case cst10:
    case cst20:
    case cst51:
    case cst70:
    case cst90:
    case cstPart10:
    case cstPart90:
      icms.vBC = C(i.Baseicms);
      icms.pICMS = C(i.Aliquotaicms);
      icms.vICMS = C(i.Valoricms);
      // Of the CSTs handled here, 00 and 10 and the two shared ones carry no reduction, so a
      // reduction stored on the item does not reach their document.
      if (icms.CST == cst20 || icms.CST == cst51 || icms.CST == cst70 || icms.CST == cst90)
        icms.pRedBC = C(i.Reducao);
      // No deferral: the operation's ICMS is the ICMS charged.
      if (icms.CST == cst51) icms.vICMSOp = icms.vICMS;
      // The till sells no product with a value-added margin under these CSTs: the ST base is the operation's,
      // at its own rate, and the ST charged is none.
      if (icms.CST == cst10 || icms.CST == cst70) {
        icms.modBCST = dbisMargemValorAgregado;
        icms.pMVAST = Currency();
        icms.pRedBCST = icms.pRedBC;
        icms.vBCST = icms.vBC;
        icms.pICMSST = icms.pICMS;
        icms.vICMSST = Currency();
      }
      break;
    default: break;
    }
    // A second choice for the fuels taxed once, by quantity instead of by value. Its CSTs are not
    // among those above, so an item gets its figures from one of the two switches at most.
    switch (icms.CST) {
    case cst02:
      icms.qBCMono = C(i.qbcmono);
      icms.adRemICMS = C(i.adremicms);
      icms.vICMSMono = C(i.vicmsmono);
      break;
    case cst15:
      icms.qBCMono = C(i.qbcmono);
      icms.adRemICMS = C(i.adremicms);
      icms.vICMSMono = C(i.vicmsmono);
      // The whole quantity taxed is the one withheld at its own rate.
      icms.qBCMonoReten = icms.qBCMono;
      icms.adRemICMSReten = C(i.adremicmsreten);
      // The withheld amount of this operation goes where the layout's CST 15 group names it.
      icms.vICMSMonoReten = C(i.vicmsmonoreten);
      // The withheld part carries no reduction of its rate.
      icms.pRedAdRem = Currency();
      break;
    case cst53: {
      // The operation's ICMS, its deferred part (the quantity at the deferred rate) and the ICMS owed.
      icms.qBCMono = C(i.qbcmono);
      icms.adRemICMS = C(i.adremicms);
      icms.vICMSMonoDif = C(i.vicmsmonodif);
      icms.vICMSMono = C(i.vicmsmono);
      icms.vICMSMonoOp = icms.vICMSMonoDif + icms.vICMSMono;
      // The deferred share in percent, to four decimals (Currency's own scale).
      const int64_t op = icms.vICMSMonoOp.Raw(), dif = icms.vICMSMonoDif.Raw();
      icms.pDif = op > 0 && dif > 0 ? Currency::FromRaw((dif * 1000000 + op / 2) / op) : Currency();
      // Without a deferred amount the deferred quantity and rate stay at zero too, so that the
      // group does not declare half a deferral.
      if (icms.vICMSMonoDif > Currency()) {
        icms.qBCMonoDif = icms.qBCMono;
        icms.adRemICMSDif = C(i.adremicmsdif);
      }
      break;
    }
    case cst61:
      icms.qBCMonoRet = C(i.qbcmonoret);
      icms.adRemICMSRet = C(i.adremicmsret);
      icms.vICMSMonoRet = C(i.vicmsmonoret);
      break;
    default: break;
    }
  }

  // CSTs 04 to 09 are not taxed: their group carries no value.
  const auto tributada = [](const QString& cst) {
    // A text that is no number gives 0 and counts as taxed, but the callers ask only after the
    // code has been recognised. Thus "01" and "49" pass and "06" does not.
    const int c = cst.trimmed().toInt();
    return c < 4 || c > 9;
  };
  TCSTPis cstPis;
  // An unknown code leaves the PIS group at its defaults instead of stopping the issue. COFINS
  // below follows the same road on its own code, so one can be filled without the other.
  if (TryStrToCSTPis(i.CstPisVenda.trimmed(), cstPis)) {
    TPIS& pis = Det.Imposto.PIS;
    pis.CST = cstPis;
    if (tributada(i.CstPisVenda)) {
      pis.vBC = C(i.BasePis);
      pis.pPIS = C(i.AliquotaPis);
      pis.vPIS = C(i.ValorPis);
    }
  }
  TCSTCofins cstCofins;
  if (TryStrToCSTCofins(i.CstCofinsVenda.trimmed(), cstCofins)) {
    TCOFINS& cof = Det.Imposto.COFINS;
    cof.CST = cstCofins;
    if (tributada(i.CstCofinsVenda)) {
      cof.vBC = C(i.BaseCofins);
      cof.pCOFINS = C(i.AliquotaCofins);
      cof.vCOFINS = C(i.ValorCofins);
    }
  }

  // Batches are found by the item's sequence, not by its product, so two items of the same product
  // keep their own. An item with two batches writes two records, and one without batches writes
  // none.
  for (auto [l, fim] = Lotes.equal_range(i.Sequencia); l != fim; ++l) {
    const TLoteProdutoVendaNF* lote = l->second;
    TRastroCollectionItem& r = *p.rastro.New();
    r.nLote = lote->Numerolote;
    r.qLote = C(lote->Qlote);
    r.dFab = lote->Datacompra;
    r.dVal = lote->Datavalidade;
    r.cAgreg = lote->Codigoagregacao;
  }
  // The registration marks the item as a medicine; the reason for exemption and the maximum price
  // go with it and are left out when there is no registration.
  if (!i.RegistroMs.trimmed().isEmpty()) {
    TMedCollectionItem& m = *p.med.New();
    m.cProdANVISA = i.RegistroMs;
    m.xMotivoIsencao = i.MotivoIsencao;
    m.vPMC = C(i.PrecoRevista);
  }
}

// Copies the values of the tax reform from the item's row to the document's groups. Nothing is
// calculated here: bases, rates and amounts are those stored with the item, and GerarTotais later
// sums what this method wrote.
void TbvNFe::GerarImpostoItem(const TProdutoVenda& Item, TDetCollectionItem& Det)
{
  // The decision was made once for the whole document in GerarNFCe, and GerarTotais looks at the
  // same flag, so the items and the totals cannot disagree on whether the groups exist.
  if (!AtivaRegrasReformaDocumento) return;
  const TProdutoVenda& i = Item;
  TIBSCBS& t = Det.Imposto.IBSCBS;
  t.CST = StrToCSTIBSCBS(i.Ibscbs_cst);
  t.cClassTrib = i.Ibscbs_cclasstrib;
  t.indDoacao = tieNenhum;
  auto& g = t.gIBSCBS;
  g.vBC = i.Ibscbs_gibscbs_vbc;
  g.gIBSUF.pIBSUF = i.Ibscbs_gibscbs_gibsuf_pibsuf;
  g.gIBSUF.vIBSUF = i.Ibscbs_gibscbs_gibsuf_vibsuf;
  g.gIBSUF.gDif.pDif = i.Ibscbs_gibscbs_gibsuf_gdif_pdif;
  g.gIBSUF.gDif.vDif = i.Ibscbs_gibscbs_gibsuf_gdif_vdif;
  g.gIBSUF.gDevTrib.vDevTrib = i.Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib;
  g.gIBSUF.gRed.pRedAliq = i.Ibscbs_gibscbs_gibsuf_gred_predaliq;
  g.gIBSUF.gRed.pAliqEfet = i.Ibscbs_gibscbs_gibsuf_gred_paliqefet;
  g.gIBSMun.pIBSMun = i.Ibscbs_gibscbs_gibsmun_pibsmun;
  g.gIBSMun.vIBSMun = i.Ibscbs_gibscbs_gibsmun_vibsmun;
  g.gIBSMun.gDif.pDif = i.Ibscbs_gibscbs_gibsmun_gdif_pdif;
  g.gIBSMun.gDif.vDif = i.Ibscbs_gibscbs_gibsmun_gdif_vdif;
  g.gIBSMun.gDevTrib.vDevTrib = i.Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib;
  g.gIBSMun.gRed.pRedAliq = i.Ibscbs_gibscbs_gibsmun_gred_predaliq;
  g.gIBSMun.gRed.pAliqEfet = i.Ibscbs_gibscbs_gibsmun_gred_paliqefet;
  g.vIBS = i.Ibscbs_gibscbs_vibs;
  g.gCBS.pCBS = i.Ibscbs_gibscbs_gcbs_pcbs;
  g.gCBS.vCBS = i.Ibscbs_gibscbs_gcbs_vcbs;
  g.gCBS.gDif.pDif = i.Ibscbs_gibscbs_gcbs_gdif_pdif;
  g.gCBS.gDif.vDif = i.Ibscbs_gibscbs_gcbs_gdif_vdif;
  g.gCBS.gDevTrib.vDevTrib = i.Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib;
  g.gCBS.gRed.pRedAliq = i.Ibscbs_gibscbs_gcbs_gred_predaliq;
  g.gCBS.gRed.pAliqEfet = i.Ibscbs_gibscbs_gcbs_gred_paliqefet;
  // The stored CST decides whether the group of regular taxation exists. Without it the rates and
  // values below are not looked at.
  if (i.Ibscbs_gibscbs_gtribregular_cstreg.HasValue()) {
    auto& r = g.gTribRegular;
    r.CSTReg = StrToCSTIBSCBS(i.Ibscbs_gibscbs_gtribregular_cstreg.Value());
    r.cClassTribReg = i.Ibscbs_gibscbs_gtribregular_cclasstribreg.HasValue()
                          ? i.Ibscbs_gibscbs_gtribregular_cclasstribreg.Value()
                          : QString();
    r.pAliqEfetRegIBSUF = i.Ibscbs_gibscbs_gtribregular_paliqefetregibsuf;
    r.vTribRegIBSUF = i.Ibscbs_gibscbs_gtribregular_vtribregibsuf;
    r.pAliqEfetRegIBSMun = i.Ibscbs_gibscbs_gtribregular_paliqefetregibsmun;
    r.vTribRegIBSMun = i.Ibscbs_gibscbs_gtribregular_vtribregibsmun;
    r.pAliqEfetRegCBS = i.Ibscbs_gibscbs_gtribregular_paliqefetregcbs;
    r.vTribRegCBS = i.Ibscbs_gibscbs_gtribregular_vtribregcbs;
  }
  auto& gov = g.gTribCompraGov;
  gov.pAliqIBSUF = i.Ibscbs_gibscbs_gtribcompragov_paliqibsuf;
  gov.vTribIBSUF = i.Ibscbs_gibscbs_gtribcompragov_vtribibsuf;
  gov.pAliqIBSMun = i.Ibscbs_gibscbs_gtribcompragov_paliqibsmun;
  gov.vTribIBSMun = i.Ibscbs_gibscbs_gtribcompragov_vtribibsmun;
  gov.pAliqCBS = i.Ibscbs_gibscbs_gtribcompragov_paliqcbs;
  gov.vTribCBS = i.Ibscbs_gibscbs_gtribcompragov_vtribcbs;

  auto& ibs = t.gIBSCBSMono.gIBSMonoAdRem;
  auto& cbs = t.gIBSCBSMono.gCBSMonoAdRem;
  // One taxed quantity serves both taxes, so it is written to the IBS and the CBS side together;
  // the same holds for the withheld quantity further down.
  ibs.gMonoPadrao.qBCMono = cbs.gMonoPadrao.qBCMono = i.Ibscbs_gibscbsmono_gmonopadrao_qbcmono;
  ibs.gMonoPadrao.adRemIBS = i.Ibscbs_gibscbsmono_gmonopadrao_adremibs;
  ibs.gMonoPadrao.vIBSMono = i.Ibscbs_gibscbsmono_gmonopadrao_vibsmono;
  cbs.gMonoPadrao.adRemCBS = i.Ibscbs_gibscbsmono_gmonopadrao_adremcbs;
  cbs.gMonoPadrao.vCBSMono = i.Ibscbs_gibscbsmono_gmonopadrao_vcbsmono;
  ibs.gMonoReten.qBCMonoReten = cbs.gMonoReten.qBCMonoReten = i.Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten;
  ibs.gMonoReten.adRemIBSReten = i.Ibscbs_gibscbsmono_gmonoreten_adremibsreten;
  ibs.gMonoReten.vIBSMonoReten = i.Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten;
  cbs.gMonoReten.adRemCBSReten = i.Ibscbs_gibscbsmono_gmonoreten_adremcbsreten;
  cbs.gMonoReten.vCBSMonoReten = i.Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten;
  ibs.gMonoRet.vIBSMonoRet = i.Ibscbs_gibscbsmono_gmonoret_vibsmonoret;
  cbs.gMonoRet.vCBSMonoRet = i.Ibscbs_gibscbsmono_gmonoret_vcbsmonoret;
  t.gIBSCBSMono.vTotIBSMonoItem = i.Ibscbs_gibscbsmono_vtotibsmonoitem;
  t.gIBSCBSMono.vTotCBSMonoItem = i.Ibscbs_gibscbsmono_vtotcbsmonoitem;

  t.gTransfCred.vIBS = i.Ibscbs_gtransfcred_vibs;
  t.gTransfCred.vCBS = i.Ibscbs_gtransfcred_vcbs;
  // The period of assessment decides whether this adjustment is declared, since amounts without
  // their period would say nothing.
  if (i.Ibscbs_gajustecompet_competapur.HasValue()) {
    t.gAjusteCompet.competApur = i.Ibscbs_gajustecompet_competapur.Value();
    t.gAjusteCompet.vIBS = i.Ibscbs_gajustecompet_vibs;
    t.gAjusteCompet.vCBS = i.Ibscbs_gajustecompet_vcbs;
  }
  t.gEstornoCred.vIBSEstCred = i.Ibscbs_gestornocred_vibsestcred;
  t.gEstornoCred.vCBSEstCred = i.Ibscbs_gestornocred_vcbsestcred;
  if (i.Ibscbs_gcredpresoper_ccredpres.HasValue()) {
    auto& cp = t.gCredPresOper;
    TcCredPres codigo;
    // The codes are written with two digits, so a stored 5 is looked up as "05". When the code is
    // not known the field keeps its default, while the base and the amounts below are filled all
    // the same.
    if (TryStrToCCredPres(QStringLiteral("%1").arg(i.Ibscbs_gcredpresoper_ccredpres.Value(), 2, 10, QLatin1Char('0')),
                          codigo))
      cp.cCredPres = codigo;
    cp.vBCCredPres = i.Ibscbs_gcredpresoper_vbccredpres;
    cp.gIBSCredPres.pCredPres = i.Ibscbs_gcredpresoper_gibscredpres_pcredpres;
    cp.gIBSCredPres.vCredPres = i.Ibscbs_gcredpresoper_gibscredpres_vcredpres;
    cp.gIBSCredPres.vCredPresCondSus = i.Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus;
    cp.gCBSCredPres.pCredPres = i.Ibscbs_gcredpresoper_gcbscredpres_pcredpres;
    cp.gCBSCredPres.vCredPres = i.Ibscbs_gcredpresoper_gcbscredpres_vcredpres;
    cp.gCBSCredPres.vCredPresCondSus = i.Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus;
  }
  // Here too the period decides whether the group is filled, and the type of credit is added when
  // the item has one.
  if (i.Ibscbs_gcredpresibszfm_competapur.HasValue()) {
    auto& z = t.gCredPresIBSZFM;
    z.competApur = i.Ibscbs_gcredpresibszfm_competapur.Value();
    if (i.Ibscbs_gcredpresibszfm_tpcredpresibszfm.HasValue())
      z.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(QString::number(i.Ibscbs_gcredpresibszfm_tpcredpresibszfm.Value()));
    z.vCredPresIBSZFM = i.Ibscbs_gcredpresibszfm_vcredpresibszfm;
  }
}

// Writes one entry for each payment of the sale. The kind is settled by the best evidence first:
// what the card terminal says, then whether the payment was a dynamic PIX charge, and last the
// name the shop gave to the form of payment.
void TbvNFe::GerarPagamentos(const bv::TObjectList<TPgtoVenda>& Pagamentos, TpagCollection& Pag)
{
  double troco = 0;
  for (const auto& pg : Pagamentos) {
    TpagCollectionItem& d = *Pag.New();
    if (pg->Pay_tipo_operacao == u"CREDIT")
      d.tPag = fpCartaoCredito;
    else if (pg->Pay_tipo_operacao == u"DEBIT")
      d.tPag = fpCartaoDebito;
    else if (pg->PixPsp)
      d.tPag = fpPagamentoInstantaneo; // a dynamic PIX charge, whatever the form's NFC-e name
    else
      d.tPag = TFuncoesUteis::StrToFormaPagamentoNFCe(pg->NomePagamentoNfce);
    d.vPag = C(pg->Valorpago);
    // The document has one field for change, so the change of the payments is gathered and written
    // after the loop. The amounts above stay as the customer handed them over.
    troco += pg->Troco;
    // A payment of the kind "other" needs a description; the shop's own name for it is used.
    if (d.tPag == fpOutro) d.xPag = pg->FormaPagamento;
    const bool pix = d.tPag == fpPagamentoInstantaneo;
    // Cards and PIX begin as not integrated with an unnamed brand. Those values stand unless the
    // terminal's answer below brings an authorisation.
    if (d.tPag == fpCartaoCredito || d.tPag == fpCartaoDebito || pix) {
      d.tpIntegra = tiPagNaoIntegrado;
      d.tBand = bcOutros;
    }
    if (pg->Tef) {
      const auto cartao = TController_RespostaTEF::GetDadosCartao(pg->CodRespostaTef, FConn);
      // A card needs both the authorisation and the acquirer's CNPJ before it may be declared as
      // integrated. PIX has no acquirer, so its authorisation is enough, and it stays declared as
      // not integrated.
      if (!cartao->Autorizacao.isEmpty() && (!cartao->Cnpjcredenciadora.isEmpty() || pix)) {
        d.cAut = cartao->Autorizacao;
        if (pix) {
          d.tpIntegra = tiPagNaoIntegrado;
        } else {
          d.tpIntegra = tiPagIntegrado;
          d.CNPJ = cartao->Cnpjcredenciadora;
          bool ok = false;
          d.tBand = StrToBandeiraCartao(ok, cartao->Bandeira);
          // A brand that the conversion does not recognise takes the value 0 of the enumeration,
          // whatever the conversion left in the field.
          if (!ok) d.tBand = TpcnBandeiraCartao(0);
        }
      }
    }
  }
  Pag.vTroco = C(troco);
}

// Absorbs the cents left over when rounded payments do not add up to the document's total, because
// SEFAZ compares the two. With payments of 10.00 and 5.00 against a total of 15.01 the remainder
// is 0.01, within the limit of 0.02, and the last payment becomes 5.01.
void TbvNFe::AjustaRestoPagamentos(TpagCollection& Pag, Currency vNF)
{
  if (Pag.Count() == 0) return;
  // Starts from the change as a negative amount: 20.00 paid with 5.00 of change counts as 15.00.
  Currency liquido = -Pag.vTroco;
  for (int n = 0; n < Pag.Count(); ++n)
    liquido += Pag[n]->vPag;
  const Currency resto = vNF - liquido;
  const Currency limite = Currency(0.01) * Pag.Count();
  // The limit is one cent per payment, in either direction. A larger difference is not a matter of
  // rounding and is left as it is rather than hidden in a payment.
  if (resto == Currency() || resto > limite || -resto > limite) return;
  TpagCollectionItem& ultima = *Pag[Pag.Count() - 1];
  // A correction that would bring the last payment to zero or below is not made.
  if (ultima.vPag + resto <= Currency()) return;
  ultima.vPag += resto;
}

void TbvNFe::GerarTotais(const TDetCollection& Det, TTotal& Total)
{
  // Every total is the sum of what the items carry, so that the document agrees with itself.
  TICMSTot& t = Total.ICMSTot;
  TIBSCBSTot& g = Total.IBSCBSTot;
  // Adds to fields that must start at zero, which holds because GerarNFCe works on a new TNFe. A
  // second call on the same document would double the totals.
  for (int n = 0; n < Det.Count(); ++n) {
    const TDetCollectionItem& d = *Det[n];
    const TProd& p = d.Prod;
    const TICMS& icms = d.Imposto.ICMS;
    t.vBC += icms.vBC;
    t.vICMS += icms.vICMS;
    t.vBCST += icms.vBCST;
    t.vST += icms.vICMSST;
    t.vProd += p.vProd;
    t.vFrete += p.vFrete;
    t.vSeg += p.vSeg;
    t.vDesc += p.vDesc;
    t.vOutro += p.vOutro;
    t.vIPI += d.Imposto.IPI.vIPI;
    t.vPIS += d.Imposto.PIS.vPIS;
    t.vCOFINS += d.Imposto.COFINS.vCOFINS;
    t.vTotTrib += d.Imposto.vTotTrib;
    t.qBCMono += icms.qBCMono;
    t.vICMSMono += icms.vICMSMono;
    t.qBCMonoReten += icms.qBCMonoReten;
    t.vICMSMonoReten += icms.vICMSMonoReten;
    t.qBCMonoRet += icms.qBCMonoRet;
    t.vICMSMonoRet += icms.vICMSMonoRet;
    // Before the reform applies, the rest of the loop is skipped and its totals stay at zero.
    if (!AtivaRegrasReformaDocumento) continue;
    const TIBSCBS& r = d.Imposto.IBSCBS;
    const auto& gi = r.gIBSCBS;
    g.vBCIBSCBS += gi.vBC;
    g.gIBS.gIBSUFTot.vDif += gi.gIBSUF.gDif.vDif;
    g.gIBS.gIBSUFTot.vDevTrib += gi.gIBSUF.gDevTrib.vDevTrib;
    g.gIBS.gIBSUFTot.vIBSUF += gi.gIBSUF.vIBSUF;
    g.gIBS.gIBSMunTot.vDif += gi.gIBSMun.gDif.vDif;
    g.gIBS.gIBSMunTot.vDevTrib += gi.gIBSMun.gDevTrib.vDevTrib;
    g.gIBS.gIBSMunTot.vIBSMun += gi.gIBSMun.vIBSMun;
    g.gIBS.vIBS += gi.vIBS;
    g.gIBS.vCredPres += r.gCredPresOper.gIBSCredPres.vCredPres;
    g.gIBS.vCredPresCondSus += r.gCredPresOper.gIBSCredPres.vCredPresCondSus;
    g.gCBS.vDif += gi.gCBS.gDif.vDif;
    g.gCBS.vDevTrib += gi.gCBS.gDevTrib.vDevTrib;
    g.gCBS.vCBS += gi.gCBS.vCBS;
    g.gCBS.vCredPres += r.gCredPresOper.gCBSCredPres.vCredPres;
    g.gCBS.vCredPresCondSus += r.gCredPresOper.gCBSCredPres.vCredPresCondSus;
    const auto& m = r.gIBSCBSMono;
    g.gMono.vIBSMono += m.gIBSMonoAdRem.gMonoPadrao.vIBSMono;
    g.gMono.vCBSMono += m.gCBSMonoAdRem.gMonoPadrao.vCBSMono;
    g.gMono.vIBSMonoReten += m.gIBSMonoAdRem.gMonoReten.vIBSMonoReten;
    g.gMono.vCBSMonoReten += m.gCBSMonoAdRem.gMonoReten.vCBSMonoReten;
    g.gMono.vIBSMonoRet += m.gIBSMonoAdRem.gMonoRet.vIBSMonoRet;
    g.gMono.vCBSMonoRet += m.gCBSMonoAdRem.gMonoRet.vCBSMonoRet;
    g.gEstornoCred.vIBSEstCred += r.gEstornoCred.vIBSEstCred;
    g.gEstornoCred.vCBSEstCred += r.gEstornoCred.vCBSEstCred;
  }
  // ICMS, PIS and COFINS are already inside the prices and are not added. Products of 100.00 with
  // a discount of 10.00, freight of 5.00 and other charges of 2.00 give 97.00.
  t.vNF = t.vProd - t.vDesc + t.vST + t.vFrete + t.vSeg + t.vOutro + t.vIPI;
  // The reform's taxes come on top of the price: with 97.00 above and IBS of 0.10 and CBS of 0.90
  // the grand total is 98.00.
  if (AtivaRegrasReformaDocumento) Total.vNFTot = t.vNF.ToDouble() + g.gIBS.vIBS + g.gCBS.vCBS + Total.ISTot.vIS;
}

// Declares a delivery only when the sale is marked for it and GerarDestinatario wrote an address.
// It changes the presence indicator in Ide together with the freight, so the two stay in
// agreement. Freight charged on the sale goes to the emitter's account and otherwise to the
// recipient's.
void TbvNFe::GerarTransporte(const TVenda& Venda, TTransp& Transp, TIde& Ide, bool Endereco)
{
  Transp.modFrete = mfSemFrete;
  if (Venda.Entrega && Endereco) {
    Ide.indPres = pcEntregaDomicilio;
    Transp.Transporta.xNome = QStringLiteral("O PROPRIO");
    Transp.modFrete = Venda.Valorfrete > 0 ? mfContaEmitente : mfContaDestinatario;
  }
}

// Names the accountant's documents that may download the XML. "Ambos" passes both tests and can
// add two entries; a document that fails its check digits is left out, so that it does not cause
// the refusal of the sale's document.
void TbvNFe::GerarAutXML(kit::nfe::TautXMLCollection& AutXML)
{
  const QString& quem = Emitente.Contador_BaixarXml;
  if ((quem == u"CPF" || quem == u"Ambos") && ValidaCPFCNPJ(Emitente.Contador_Cpf))
    AutXML.New()->CNPJCPF = LimpaDocumento(Emitente.Contador_Cpf);
  if ((quem == u"CNPJ" || quem == u"Ambos") && ValidaCPFCNPJ(Emitente.Contador_Cnpj))
    AutXML.New()->CNPJCPF = LimpaDocumento(Emitente.Contador_Cnpj);
}

void TbvNFe::GerarInfAdicionais(const TVenda& Venda, TInfAdic& InfAdic)
{
  InfAdic.infCpl.clear();
  InfAdic.infAdFisco.clear();
  if (VendaTemProdutoBeneficioLC224(Venda.Codvenda))
    InfAdic.infAdFisco = QStringLiteral("Operacao sujeita a reducao linear de beneficios da LC 224/2025");
  const QString info = Venda.Informacaocomplementaradicional.trimmed();
  if (!info.isEmpty()) InfAdic.infCpl = info;
}

// Tells whether the sale has a product under this benefit, so that the note to the tax authority
// is written. The issue's own situation answers when it was read for this same sale and holds the
// answer; otherwise the database is asked.
bool TbvNFe::VendaTemProdutoBeneficioLC224(int32_t CodVenda)
{
  if (CodVenda <= 0) return false;
  // Three tests in this order: the situation exists, it is of this sale, and the question was
  // answered in it. A situation left from another sale would otherwise decide for this one.
  if (FSituacao && FSituacao->Codvenda == CodVenda && FSituacao->BeneficioLC224)
    return *FSituacao->BeneficioLC224;
  try {
    bv::db::Query q(bv::ConexaoOuPadrao(FConn, QStringLiteral("VendaTemProdutoBeneficioLC224")));
    q.SetSQL(QStringLiteral("select 1 from produtovenda v join produto p on p.codproduto = v.codproduto "
                            "where v.codvenda = :cv and v.statusatualizado is null and p.codbeneficiolc224 is "
                            "not null limit 1"));
    q.ParamByName(QStringLiteral("cv")).SetAsInteger(CodVenda);
    q.Open();
    return !q.IsEmpty();
  } catch (...) {
    // A failed look-up counts as no benefit: the document loses its note, but the sale can still
    // be issued.
    return false;
  }
}

// Asks SEFAZ about the sale's key. True means that an answer was received and stored, not that the
// document is authorised; the row's status tells that. With ExibirRetorno the operator may type
// another key and reads the messages, without it the method works in silence.
bool TbvNFe::Consultar(int32_t CodVenda, bool ExibirRetorno, bool CarregaXml)
{
  QString chave = TController_NFce::GetChave(CodVenda, FConn);
  // The operator sees the stored key and may change it, with 44 characters required. Giving up the
  // question ends the query before anything is touched.
  if (ExibirRetorno) {
    if (!TFuncoesUteis::ObterCampo(QStringLiteral("Taliscope NFC-E"), QStringLiteral("Chave da NFC-e:"), chave, 44,
                                   44))
      return false;
  } else if (chave.trimmed().isEmpty()) {
    return false;
  }
  if (const QString sem = SemSefaz(); !sem.isEmpty()) {
    if (ExibirRetorno) TFuncoesUteis::ExibeMensagem(sem, TAPressioneESC);
    return false;
  }
  try {
    LimparComponente();
    FKitNfe->WebServices().Consulta().Clear();
    // The operator's query loads the stored document too, when it is of the key asked: an authorisation
    // then completes it.
    if (CarregaXml || ExibirRetorno) {
      const QByteArray xml = TController_XmlVenda::GetArquivoXml(CodVenda, FConn);
      auto& notas = FKitNfe->NotasFiscais();
      // A text that yields no document leaves the notes empty; the query then goes on by the key
      // alone, and the answer is stored without a document.
      if (!xml.isEmpty()) notas.LoadFromString(QString::fromUtf8(xml));
      if (ExibirRetorno && notas.Count() > 0 &&
          ExtrairChaveAcesso(notas.Items(0).NFe().infNFe.ID) != ExtrairChaveAcesso(chave))
        notas.Clear();
    }
    auto& consulta = FKitNfe->WebServices().Consulta();
    consulta.SetNFeChave(chave);
    consulta.Executar();
    return TrataRetornoConsulta(CodVenda, ExibirRetorno);
  } catch (const std::exception& e) {
    // A silent caller gets the exception, because it must tell a failed query from an answer about
    // a document that SEFAZ does not hold. The operator gets the message instead, and false.
    if (!ExibirRetorno) throw;
    ExibeFalhaSefaz(QStringLiteral("bvNFe.Consultar"), e, kErroConsulta);
    return false;
  }
}

// Applies the answer held by the shared query service to the sale, and so must run before
// LimparComponente. Returns false when there was nothing to store, and true once the rows are
// written. An error inside the transaction undoes all of them and is raised to the caller.
bool TbvNFe::TrataRetornoConsulta(int32_t CodVenda, bool ExibirRetorno)
{
  auto& c = FKitNfe->WebServices().Consulta();
  if (ExibirRetorno) TFuncoesUteis::ExibeMensagem(QStringLiteral("%1 - %2").arg(c.cStat).arg(c.XMotivo), TAPressioneESC);
  if (c.NFeChave().trimmed().isEmpty()) {
    if (ExibirRetorno) TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Foi Possível Consultar!"), TAPressioneESC);
    return false;
  }
  // SEFAZ does not hold the key. The row keeps its mark, and the caller reads the code from the
  // service to decide whether to send the document again.
  if (c.cStat == 217) return false;
  // No answer about the key: nothing to store.
  if (SefazIndisponivel(c.cStat)) return false;

  bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("TrataRetornoConsulta"));
  // Says whether a document is loaded beside the answer. When the query went by the key alone, the
  // rows are updated and no document is stored.
  const bool comXml =
      FKitNfe->NotasFiscais().Count() > 0 && !FKitNfe->NotasFiscais().Items(0).XMLOriginal().isEmpty();
  const QByteArray xml = comXml ? FKitNfe->NotasFiscais().Items(0).XMLOriginal().toUtf8() : QByteArray();
  // A cancelled document is kept with the cancellation SEFAZ registered: the authorised document followed by
  // its events, as the answer brings them.
  // A denied one with the denial's protocol.
  const QByteArray guardado = comXml && (c.cStat == 101 || c.cStat == 151) && !c.RetNFeDFe.trimmed().isEmpty()
                                  ? c.RetNFeDFe.toUtf8()
                              : comXml && UsoDenegado(c.cStat) ? ProcDenegada(QString::fromUtf8(xml), c.RetWS())
                                                               : xml;
  QString chave;
  // The answer, the stored document and the stock and money it moves stand or fall together.
  bv::EmTransacao(conn, [&] {
    auto row = TController_NFce::GetNFce(CodVenda, conn);
    // Kept from before the update, since the comparisons below need to know what the sale was
    // until now.
    const QString anterior = row->Status;
    // A sale becomes authorised only with the document SEFAZ authorised (the stored one, completed with its
    // protocol): never a status without its document.
    if ((c.cStat == 100 || c.cStat == 150) && anterior != nfcestatus::Transmitida &&
        !xml.contains("<protNFe"))
      throw bv::Exception(QStringLiteral("A SEFAZ Autorizou a NFC-e %1, Mas Seu Documento Não Foi Carregado para "
                                         "Ser Gravado: a Venda Continua Bloqueada e Será Consultada de Novo.")
                              .arg(c.NFeChave()));
    row->Nprot = c.Protocolo;
    row->Chnfe = c.NFeChave();
    row->Cstat = QString::number(c.cStat);
    row->Xmotivo = c.XMotivo;
    row->Dhrecibo = bv::Now();
    row->Status = StatusDoCStat(c.cStat, row->Status);
    // SEFAZ's answer is known now.
    row->Naoconfirmada = false;
    TController_NFce::Salvar(*row, conn);

    // The reversal depends on the status having changed with this answer. A second query of a
    // document already stored as cancelled finds the same status and does not return the stock
    // twice.
    if ((c.cStat == 101 || c.cStat == 102 || UsoDenegado(c.cStat)) && anterior != row->Status) {
      EstornaVendaInvalidada(CodVenda, conn);
    } else if ((anterior == nfcestatus::Cancelada || anterior == nfcestatus::Inutilizada ||
                anterior == nfcestatus::ContingenciaInut) &&
               row->Status == nfcestatus::Transmitida) {
      // The opposite case: a sale given up as cancelled or voided proves to be authorised. Its
      // stock had gone back with the reversal and is taken out again.
      TbvEstoque::New(conn)->Saida()->BaixaOperacaoQueJaVoltouEstoque(TTipoMovimentacao::tmVenda, CodVenda, false);
    }
    if (comXml) TController_XmlVenda::GravarXml(CodVenda, guardado, row->Cstat, row->Status, row->Xmotivo, conn);
    TController_XmlVenda::InvalidaUltimoXml(CodVenda, conn);
    TController_PgtoVenda::AtualizaVendaAposNFCe(CodVenda, conn);
    // Carried out of the transaction for the file's name, since the row is local to it.
    chave = row->Chnfe;
  });
  if (comXml) {
    // The file is written after the commit, so a slow or full disk holds no row locked and cannot
    // undo the stored answer. A failure is logged and the result stays true, because the database
    // already has the document.
    const QString arquivo = CaminhoXmlNFe(chave);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml) != xml.size())
      TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.TrataRetornoConsulta"),
                                  QStringLiteral("%1: %2").arg(arquivo, f.errorString()));
  }
  return true;
}

QString TbvNFe::TextoDenegada(int32_t CodVenda, bv::db::Connection* Conn)
{
  const auto row = TController_NFce::GetNFce(CodVenda, Conn);
  return QStringLiteral("A SEFAZ Denegou a NFC-e nº %1 da Venda %2 (%3 - %4): a Venda Não Vale, Seu Estoque e Seus "
                        "Pagamentos Foram Estornados e o Número Não Será Usado de Novo.")
      .arg(TController_Venda::GetNumeroNF(CodVenda, Conn))
      .arg(CodVenda)
      .arg(row->Cstat, row->Xmotivo);
}

QString TbvNFe::TextoIndisponivel(int cStat, const QString& xMotivo)
{
  // The text must go on beginning with this constant: SemRespostaDaSefaz recognises an unavailable
  // service by it and sends the till into contingency.
  return QStringLiteral("%1 (%2 - %3)").arg(kSefazIndisponivel).arg(cStat).arg(xMotivo.trimmed());
}

// Frees a sale whose document SEFAZ does not hold, so that it can be corrected and issued again.
// To be called only after SEFAZ has said so, because the stored document and its key are deleted
// and could not be asked for afterwards.
void TbvNFe::DesfazMarca(int32_t CodVenda, const QString& Motivo)
{
  bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("DesfazMarca"));
  bv::EmTransacao(conn, [&] {
    TController_XmlVenda::GetDao(conn)->Delete({bv::CampoValor(&TXmlVenda::Codvenda, CodVenda)});
    TController_NFce::ExcluirPorVenda(CodVenda, conn);
    // With the code at zero the next build draws a new one and so gets a new key, while the sale
    // keeps its number.
    TController_Venda::SetCnfe(CodVenda, 0, conn);
  });
  TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.DesfazMarca"),
                              QStringLiteral("Venda %1: %2; a NFC-e será gerada de novo").arg(CodVenda).arg(Motivo));
}

void TbvNFe::GravaDenegada(int32_t CodVenda, int CStat, const QString& XMotivo, const QString& NProt,
                           const QByteArray& Documento)
{
  bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("GravaDenegada"));
  bv::EmTransacao(conn, [&] {
    // The stock and the payments are reversed only when GravaEstadoFinal reports true, and in the
    // same transaction, so that a denied status and its reversal are stored together.
    if (GravaEstadoFinal(CodVenda, nfcestatus::Denegada, CStat, XMotivo, &NProt, Documento, false, conn))
      EstornaVendaInvalidada(CodVenda, conn);
  });
}

void TbvNFe::RelancaRespostaDaConsulta(const std::exception& E)
{
  const QString m = bv::ExceptionMessage(E);
  // A bare throw raises the exception being handled, which is why this method may be called only
  // from inside a catch. A failure that does not speak of the digest goes on unchanged; the
  // digest's own becomes a sentence for the operator.
  if (!m.contains(QStringLiteral("DigestValue"))) throw;
  TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.Consulta"), m);
  throw bv::Exception(QStringLiteral("A Resposta da SEFAZ Não Corresponde ao Documento Enviado (Seu Resumo Digital "
                                     "É Outro): a Venda Continua Bloqueada e a SEFAZ Será Consultada de Novo."));
}

// The file's name is made of the ASCII letters and digits of the key. Spaces and separators are
// dropped, so the name stays within the folder.
QString TbvNFe::CaminhoXmlNFe(const QString& Chave)
{
  QString digitos;
  for (const QChar c : Chave)
    if (c.isLetterOrNumber() && c.unicode() < 128) digitos += c;
  return QDir(FKitNfe->Configuracoes().Arquivos().GetPathNFe()).filePath(digitos + QStringLiteral("-nfe.xml"));
}

// Works out the key that the document of this sale has or would have, from the sale's fields and
// the emitter's. It matches the issued document as long as date, series, number and code are
// unchanged. The type of emission is part of the key, so the caller must say which of the two
// documents it means.
QString TbvNFe::ChaveAcessoVenda(int32_t CodVenda, int TipoEmissao)
{
  const auto v = TController_Venda::GetIdentificacaoVenda(CodVenda, FConn);
  bool ok = false;
  const int serie = v->serie.trimmed().toInt(&ok);
  return GerarChaveAcesso(UFtoCUF(Emitente.Uf), v->Dataemisao, Emitente.Cnpjcpf, ok ? serie : 0, v->Numeronf,
                          TipoEmissao, v->Cnfe, 65);
}

// Queries with the document loaded, so that the answer can complete and store it. The stored
// document is preferred; without it the files written earlier are tried. Unlike Consultar it also
// answers false to a silent caller when the query fails, and raises an error only for a stored
// document that cannot be read.
bool TbvNFe::ConsultarXML(int32_t CodVenda, bool ExibirRetorno)
{
  LimparComponente();
  auto& notas = FKitNfe->NotasFiscais();
  const QString chave = TController_NFce::GetChave(CodVenda, FConn).trimmed();
  const QByteArray xml = TController_XmlVenda::GetArquivoXml(CodVenda, FConn);
  if (!chave.isEmpty() && !xml.trimmed().isEmpty()) {
    // A stored document that cannot be read is no answer to wait for: its caller is told.
    if (!notas.LoadFromString(QString::fromUtf8(xml), true))
      throw bv::Exception(QStringLiteral("O XML Armazenado da Venda %1 Não Pôde Ser Carregado.").arg(CodVenda));
  } else {
    // A file is looked for under the key of an offline emission first and of a normal one next,
    // since the two documents of one sale differ in that digit of the key.
    QString arquivo = CaminhoXmlNFe(ChaveAcessoVenda(CodVenda, 9));
    if (!QFile::exists(arquivo)) arquivo = CaminhoXmlNFe(ChaveAcessoVenda(CodVenda, 1));
    if (!QFile::exists(arquivo)) return false;
    try {
      notas.LoadFromFile(arquivo);
    } catch (const std::exception& e) {
      if (ExibirRetorno) TFuncoesUteis::ExibeFalha(QStringLiteral("bvNFe.ConsultarXML"), e, kErroConsulta);
      return false;
    }
  }
  try {
    FKitNfe->Consultar();
    return TrataRetornoConsulta(CodVenda, ExibirRetorno);
  } catch (const std::exception& e) {
    if (ExibirRetorno) ExibeFalhaSefaz(QStringLiteral("bvNFe.ConsultarXML"), e, kErroConsulta);
    return false;
  }
}

// Builds the document again when the stored one is missing, so that SEFAZ's answer has something
// to complete. This works because the sale's date and code are kept, and the rebuilt document
// comes out under the same key. Failures are logged and give false.
bool TbvNFe::RecomporXML(int32_t CodVenda, bool ExibeMensagem)
{
  try {
    LimparComponente();
    GerarNFCe(CodVenda, false);
    auto& notas = FKitNfe->NotasFiscais();
    notas.LoadFromString(QString::fromUtf8(FXml));
    // The version found while building has to reach the component before the document is signed.
    FKitNfe->Configuracoes().Geral().VersaoQRCode = VersaoQRCode;
    notas.Assinar();
    FKitNfe->Consultar();
    return TrataRetornoConsulta(CodVenda, ExibeMensagem);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.RecomporXML"),
                                QStringLiteral("venda %1: %2").arg(CodVenda).arg(bv::ExceptionMessage(e)));
    if (ExibeMensagem) ExibeFalhaSefaz(QStringLiteral("bvNFe.RecomporXML"), e, kErroConsulta);
    return false;
  }
}

// Returns SEFAZ's code for the sale's document, 217 included, and raises an error when no answer
// came. Resposta tells a caller that catches the error whether SEFAZ had answered all the same, as
// when its answer could not be stored.
int TbvNFe::ConsultaDocumento(int32_t CodVenda, int* Resposta)
{
  int respondida = 0;
  // Hands the last known code to the caller on leaving, by a return or by an exception. It refers
  // to respondida, which is declared before it and so still exists when this destructor runs.
  struct Informa {
    int* destino;
    const int& valor;
    ~Informa()
    {
      if (destino) *destino = valor;
    }
  } informa{Resposta, respondida};
  if (const QString sem = SemSefaz(); !sem.isEmpty()) throw bv::Exception(sem);
  // Without a stored document the sale's is built again, to be stored with SEFAZ's answer; when it cannot
  // be, the key alone is asked.
  auto& consulta = FKitNfe->WebServices().Consulta();
  if (TController_XmlVenda::GetArquivoXml(CodVenda, FConn).trimmed().isEmpty()) {
    consulta.Clear();
    // Set to zero before the query, so that a code found afterwards comes from this query and not
    // from an earlier one.
    consulta.cStat = 0;
    const bool aplicada = RecomporXML(CodVenda, false);
    // Read before LimparComponente, which clears the service that holds it.
    const int cStat = consulta.cStat;
    respondida = cStat;
    LimparComponente();
    // A stored answer or a key that SEFAZ does not hold settles the matter. Otherwise the key
    // alone is asked below, which needs no document.
    if (aplicada || cStat == 217) return cStat;
  }
  LimparComponente();
  QString chave = TController_NFce::GetChave(CodVenda, FConn).trimmed();
  // A sale whose row has no key is asked for under the key of a normal emission.
  if (chave.isEmpty()) chave = ChaveAcessoVenda(CodVenda, 1);
  QString falha;
  int cStat = 0;
  try {
    cStat = ConsultaChave(CodVenda, chave, falha);
  } catch (const std::exception&) {
    // SEFAZ answered and its answer could not be stored.
    if (const int c = consulta.cStat; c != 0) respondida = c;
    // The error goes on to the caller, with the code already noted for Resposta.
    throw;
  }
  if (cStat != 0) respondida = cStat;
  // SEFAZ's own answer goes to the log; the operator reads what happened.
  const QString texto = cStat == 0 ? FalhaSefaz(QStringLiteral("bvNFe.ConsultaDocumento"), falha) : QString();
  LimparComponente();
  if (cStat == 0) throw bv::Exception(QStringLiteral("Não Foi Possível Consultar a NFC-e na SEFAZ: ") + texto);
  return cStat;
}

// Asks about a sale that left without an answer. A code other than 0 is SEFAZ's and ends the
// matter. When no answer comes the till goes into contingency and a copy of the sale is issued
// offline; CodVenda then names the copy and the result is 0.
int TbvNFe::ConsultaEnviada(int32_t& CodVenda)
{
  if (const QString sem = SemSefaz(); !sem.isEmpty()) throw bv::Exception(sem);
  LimparComponente();
  const QString chave = TController_NFce::GetChave(CodVenda, FConn).trimmed();
  QString falha;
  const int cStat = ConsultaChave(CodVenda, chave, falha);
  // Code and URL are copied now, since LimparComponente wipes the connection they come from.
  const int codigo = FKitNfe->SSL().InternalErrorCode();
  const QString url = FKitNfe->SSL().SSLHttpClass().URL;
  LimparComponente();
  if (cStat != 0) return cStat;
  const QString numero = QString::number(TController_Venda::GetNumeroNF(CodVenda, FConn));
  TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.ConsultaEnviada"),
                              QStringLiteral("Venda %1, NFC-e %2 enviada sem resposta: consulta falhou (%3)")
                                  .arg(CodVenda)
                                  .arg(numero, falha));
  // Raises an error when the failure is no outage or when the shop does not use contingency; the
  // copy below is then not made.
  SemRespostaDaSefaz(CodVenda, numero, falha, codigo, url);
  EmiteCopiaContingencia(CodVenda);
  return 0;
}

// The first sale's document may have reached SEFAZ, so its number cannot be used offline. The
// customer's document is issued for a copy of the sale instead.
bool TbvNFe::EmiteCopiaContingencia(int32_t& CodVenda)
{
  const int32_t copia = TController_Venda::DuplicaVendaContingencia(CodVenda, FConn);
  // The caller is moved to the copy before it is issued, so that after an error it still holds the
  // sale to go on with.
  CodVenda = copia;
  // A copy that already has its document is not issued a second time.
  if (nfcestatus::Emitida(TController_NFce::GetStatus(copia, FConn))) return true;
  return TransmitirOffLine(copia, TController_Venda::GetCodCaixa(copia, FConn));
}

// Takes a file from disk as the sale's document when its number, model and series are those
// expected. Schema messages and the digest check are off meanwhile, so the match of these three
// fields is the whole test made here.
bool TbvNFe::GravaXmlByFile(const QString& FileName, int32_t CodVenda, int32_t NumeroNF, int32_t Modelo, int32_t Serie)
{
  auto& geral = FKitNfe->Configuracoes().Geral();
  const bool erroSchema = geral.ExibirErroSchema, digest = geral.ValidarDigest;
  struct Restaura {
    TGeralConfNFe& g;
    bool e, d;
    ~Restaura()
    {
      g.ExibirErroSchema = e;
      g.ValidarDigest = d;
    }
  } restaura{geral, erroSchema, digest};
  try {
    LimparComponente();
    geral.ExibirErroSchema = false;
    geral.ValidarDigest = false;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    auto& notas = FKitNfe->NotasFiscais();
    notas.LoadFromString(QString::fromUtf8(bytes));
    if (notas.Count() == 0) return false;
    const auto& ide = notas.Items(0).NFe().Ide;
    if (ide.nNF != NumeroNF || ide.modelo != Modelo || ide.serie != Serie) return false;
    TXmlVenda x;
    x.Codvenda = CodVenda;
    // Stored with a false verdict: a file found by its number has not yet been checked as
    // ValidaXML does.
    x.Valido = false;
    x.ArquivoXml = bytes;
    TController_XmlVenda::Salvar(x, FConn);
    LimparComponente();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A connection that fails or an answer that cannot be read counts as a service out of operation;
// no error leaves this method.
bool TbvNFe::StatusServico()
{
  try {
    LimparComponente();
    auto& s = FKitNfe->WebServices().StatusServico();
    s.Executar();
    return ServicoEmOperacao(s.cStat);
  } catch (...) {
    return false;
  }
}

void TbvNFe::ContingenciaEntrar(int32_t CodCaixa)
{
  if (FConfigNfce.Naoentraremcontingencia) return;
  TController_Caixa::EntrarContingencia(CodCaixa, FConn);
}

void TbvNFe::ContingenciaEntrarForcada(int32_t CodCaixa)
{
  // Tested here as well as in ContingenciaEntrar: without it the forced flag would be set for a
  // shop that does not use contingency.
  if (FConfigNfce.Naoentraremcontingencia) return;
  ContingenciaEntrar(CodCaixa);
  TController_Configuracao::SetContingenciaForcada(true);
}

namespace {

// The connection failures that put the till into contingency, and the reason stored for each.
const std::pair<const char*, const char*> kFalhasConexao[] = {
    {"12007 - ", "12007 - ERRO DE CONEXÃO COM O SERVIDOR"},
    {"12002 - ", "12002 - ERRO TIMEOUT DE CONEXÃO COM O SERVIDOR"},
    {"12029 - ", "12029 - ATINGIDO LIMITE DE TEMPO DE CONEXÃO"},
    {"ERRO HTTP:", "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR"},
    {"ERRO NAO CATALOGADO", "ERRO NÃO CATALOGADO"},
};

QString ChaveDoId(const QString& id)
{
  // The document's identifier is the key with three letters before it, while the rows hold the key
  // alone. Text without the prefix comes back unchanged.
  return id.startsWith(u"NFe") ? id.mid(3) : id;
}

// A SEFAZ that answered with a fault of its own server (a SOAP fault, an HTTP server error): what it said,
// in one sentence for the operator; empty for any other failure. The envelope or page stays for the log.
QString FalhaDoServidor(const QString& Falha)
{
  static const QRegularExpression fault(
      QStringLiteral("<(?:\\w+:)?Fault\\b.*?<(?:\\w+:)?Value>\\s*([^<]*?)\\s*</.*?<(?:\\w+:)?Text\\b[^>]*>\\s*([^<]*?)\\s*<"),
      QRegularExpression::DotMatchesEverythingOption);
  if (const auto m = fault.match(Falha); m.hasMatch())
    return QStringLiteral("A SEFAZ respondeu com uma falha do seu servidor (%1: %2)")
        .arg(m.captured(1), m.captured(2).isEmpty() ? QStringLiteral("sem motivo") : m.captured(2));
  // Server errors alone count here: "Erro HTTP: 503" matches and "Erro HTTP: 404" does not. The
  // distinction matters because SemRespostaDaSefaz takes a non-empty text from this function for
  // an outage.
  static const QRegularExpression http(QStringLiteral("Erro HTTP: (5\\d\\d)\\b"));
  if (const auto m = http.match(Falha); m.hasMatch()) {
    static const QRegularExpression titulo(QStringLiteral("<(?:title|h1)\\b[^>]*>\\s*([^<]*?)\\s*<"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The title of the error page, when it has one, is the short reason shown to the operator in
    // brackets.
    const QString t = titulo.match(Falha).captured(1);
    return QStringLiteral("A SEFAZ respondeu com o erro HTTP %1 do seu servidor%2")
        .arg(m.captured(1), t.isEmpty() ? QString() : QStringLiteral(" (") + t + u')');
  }
  return {};
}

} // namespace

QString TbvNFe::MotivoFalhaConexao(const QString& Falha)
{
  // Every marker found, in the table's order: a later one overwrites an earlier one.
  const QString m = Falha.toUpper();
  // An empty result means that the failure is not one of connection. The search is made in
  // capitals, so the component's "Erro HTTP:" finds its entry; a text holding both "12002 - " and
  // "Erro HTTP:" ends with the HTTP reason, which stands later in the table.
  QString motivo;
  for (const auto& [marca, texto] : kFalhasConexao)
    if (m.contains(QString::fromUtf8(marca))) motivo = QString::fromUtf8(texto);
  return motivo;
}

// Empty means that the station has an address to send to; a text is the reason why it has none.
// Callers ask before they mark or send anything, so a station without a services table does not
// leave sales waiting for an answer.
QString TbvNFe::SemSefaz()
{
  try {
    double versao = 0;
    QString url, servico, acao;
    FKitNfe->LerServicoDeParams(LayNfeAutorizacao, versao, url, servico, acao);
    if (!url.trimmed().isEmpty()) return {};
  } catch (const std::exception&) {
    // a table without the state's section or address: no SEFAZ either
  }
  const auto& w = FKitNfe->Configuracoes().WebServices();
  return QStringLiteral("Nenhuma SEFAZ configurada para esta estação: a tabela de serviços não tem o endereço de "
                        "autorização da NFC-e de %1 em %2. Nada foi enviado.")
      .arg(w.UF(), w.Ambiente == taHomologacao ? QStringLiteral("homologação") : QStringLiteral("produção"));
}

// Turns a failure into a sentence for the operator and logs the raw text beside it. Codigo 0 means
// that the connection itself did not fail, so the text is searched for what the server said;
// another code is explained by the network layer.
QString TbvNFe::TextoFalhaSefaz(const QString& Rotina, const QString& Falha, int Codigo, const QString& Url)
{
  if (Codigo == 0) {
    QString texto = FalhaDoServidor(Falha);
    // Whatever else SEFAZ sent back (an envelope, a page) goes to the log, never to the operator.
    const qsizetype marca = Falha.indexOf(u'<');
    // The words before the first bracket are kept and the markup is cut off, so that the operator
    // is pointed to the log instead of reading an envelope.
    if (texto.isEmpty() && marca >= 0)
      texto = Falha.left(marca).trimmed() + QStringLiteral(" A resposta da SEFAZ foi registrada no log de erros.");
    // Plain text without markup is already readable and goes back as it came, with no entry in the
    // log.
    if (texto.isEmpty()) return Falha;
    TFuncoesUteis::RegistraErro(Rotina, texto + QStringLiteral(" | ") + Falha);
    return texto.trimmed();
  }
  const QString motivo = bv::net::TextoFalhaConexao(Codigo, Url);
  // A refused certificate is worded apart from a lost connection, because it calls for another
  // remedy: the network works, and TransmitirOnline does not go into contingency for it.
  const QString texto = bv::net::CertificadoDoServidorRecusado(Codigo)
                            ? QStringLiteral("Certificado do servidor da SEFAZ recusado: ") + motivo
                            : QStringLiteral("Não foi possível comunicar com a SEFAZ: ") + motivo;
  TFuncoesUteis::RegistraErro(Rotina, texto + QStringLiteral(" | ") + Falha);
  return texto;
}

void TbvNFe::ExibeFalhaSefaz(const QString& Rotina, const std::exception& E, const QString& TextoBanco)
{
  const int codigo = FKitNfe->SSL().InternalErrorCode();
  // With no connection error and no markup the failure is an ordinary one, perhaps of the
  // database, and goes the usual way with the text given for that case.
  if (codigo == 0 && !bv::ExceptionMessage(E).contains(u'<')) return TFuncoesUteis::ExibeFalha(Rotina, E, TextoBanco);
  TFuncoesUteis::ExibeMensagem(
      TextoFalhaSefaz(Rotina, bv::ExceptionMessage(E), codigo, FKitNfe->SSL().SSLHttpClass().URL), TAPressioneESC);
}

bool TbvNFe::Transmitir(int32_t& Codvenda, bool PermiteDuplicar)
{
  return Transmitir(Codvenda, PermiteDuplicar, TController_Caixa::SituacaoEmissao(Codvenda, FConn));
}

// Chooses the road of a sale: a new number when its voiding was already requested, offline when
// the till is in contingency and is not due to leave it, online otherwise. Codvenda can come back
// changed to a copy, so the caller must go on with the value it finds there. True means issued on
// the road taken.
bool TbvNFe::Transmitir(int32_t& Codvenda, bool PermiteDuplicar, const TController_Caixa::TSituacaoEmissao& Situacao)
{
  // Both values belong to a single issue. They are reset on leaving, also by an exception, so that
  // the next sale neither keeps an old date nor reads another sale's situation.
  struct Limpa {
    bool& f;
    std::optional<TController_Caixa::TSituacaoEmissao>& s;
    ~Limpa()
    {
      f = false;
      s.reset();
    }
  } limpa{NaoAtualizarDataHora, FSituacao};
  // Checked first: a number whose voiding is on its way to SEFAZ must not be sent as a sale.
  if (Situacao.InutilizacaoEnviada) return TransmitirSobNovoNumero(Codvenda, PermiteDuplicar);
  FSituacao = Situacao;
  EntrouContingencia = SaiuContingencia = false;
  FEmitida.reset();
  FNFceGerada.reset();
  // A denied number is spent: nothing of the sale goes to SEFAZ again.
  if (Situacao.StatusNFCe == nfcestatus::Denegada)
    throw bv::Exception(TextoDenegada(Codvenda, FConn));
  const int32_t caixa = Situacao.Codcaixa;
  const bool emContingencia = Situacao.EmContingencia;
  // A sale whose document left for SEFAZ is never issued offline under its own number: SEFAZ is asked
  // about it first, and its copy takes the offline document.
  if (emContingencia && !Situacao.Enviada && !TController_Caixa::DeveSairContingencia(caixa, FConn))
    return TransmitirOffLine(Codvenda, caixa);
  const bool r = TransmitirOnline(Codvenda);
  // An authorisation received while in contingency proves that SEFAZ is back. The till leaves
  // contingency first, and then the documents issued offline meanwhile are sent.
  if (r && emContingencia) {
    TController_Caixa::SairContingencia(caixa, FConn);
    SaiuContingencia = true;
    SaiuDeContingencia(caixa);
  }
  // A sale SEFAZ answered for (by the query after a failed send) has its document: never a copy.
  const bool duplicar = !r && !FRespondidaPorConsulta && PermiteDuplicar &&
                        TController_Caixa::EmContingencia(caixa, true, FConn);
  // Without a copy to make, the online result stands. False here covers several cases, among them
  // a document already settled by the query, which is why TransmitirOuEmitida reads the row.
  if (!duplicar) return r;
  return EmiteCopiaContingencia(Codvenda);
}

// Carries the sale on as a copy with a number of its own, because the old number is already in a
// voiding request. The old number is settled after the new document is authorised, and otherwise
// waits.
bool TbvNFe::TransmitirSobNovoNumero(int32_t& Codvenda, bool PermiteDuplicar)
{
  const int32_t origem = Codvenda;
  const int32_t numero = TController_Venda::GetNumeroNF(origem, FConn);
  Codvenda = TController_Venda::DuplicaVendaContingencia(origem, FConn, false);
  TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.Transmitir"),
                              QStringLiteral("Venda %1: a inutilização da NFC-e %2 foi enviada à SEFAZ; a venda segue "
                                             "como venda %3, NFC-e %4")
                                  .arg(origem)
                                  .arg(numero)
                                  .arg(Codvenda)
                                  .arg(TController_Venda::GetNumeroNF(Codvenda, FConn)));
  // The overload without a situation is used, since the one at hand describes the sale left behind
  // and the copy needs its own.
  const bool r = Transmitir(Codvenda, PermiteDuplicar);
  // SEFAZ answered for the new number: the number left behind is settled now (voided, or cancelled by
  // substitution of the new one were it held). Otherwise it waits with the numbers to void.
  if (TController_NFce::GetStatus(Codvenda, FConn) == nfcestatus::Transmitida) {
    // Turned off so that the till does not show the settling of an old number after its sale is
    // finished, and put back below on both outcomes.
    const bool exibe = FExibeStatus;
    FExibeStatus = false;
    try {
      InutilizaVenda(origem, kJustificativaRepetida, false);
    } catch (const std::exception& e) {
      // Only logged: the customer's sale is authorised by now, and a voiding that failed must not
      // make it look as if it were not.
      TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.Transmitir"),
                                  QStringLiteral("Venda %1: NFC-e %2 não inutilizada: %3")
                                      .arg(origem)
                                      .arg(numero)
                                      .arg(bv::ExceptionMessage(e)));
    }
    FExibeStatus = exibe;
  }
  return r;
}

// For callers that want to know whether the customer has a document, whichever way it came about.
// The row is read under Codvenda as Transmitir left it, which may be the copy's.
bool TbvNFe::TransmitirOuEmitida(int32_t& Codvenda, bool PermiteDuplicar)
{
  if (Transmitir(Codvenda, PermiteDuplicar)) return true;
  const auto row = TController_NFce::GetNFce(Codvenda, FConn);
  return row && nfcestatus::Emitida(row->Status);
}

// Sends one sale and returns true when the send itself was authorised and stored. It returns false
// when a query settled the sale, with FRespondidaPorConsulta set, or when the till went into
// contingency, and raises an error when the sale needs attention. A document that left before is
// asked about before anything is sent again.
bool TbvNFe::TransmitirOnline(int32_t CodVenda)
{
  FRespondidaPorConsulta = false;
  if (const QString sem = SemSefaz(); !sem.isEmpty()) throw bv::Exception(sem);
  LimparComponente();
  auto& notas = FKitNfe->NotasFiscais();
  // The situation read at the start of the issue is used when it is of this sale, and the row is
  // read otherwise.
  const bool enviada = FSituacao && FSituacao->Codvenda == CodVenda
                           ? FSituacao->Enviada
                           : TController_NFce::Marcada(*TController_NFce::GetNFce(CodVenda, FConn));
  QString numero;
  QString chave;
  // The document that left before, as stored then (empty: none stored, it is built again as it was).
  QByteArray armazenado;
  if (enviada) {
    chave = TController_NFce::GetChave(CodVenda, FConn).trimmed();
    armazenado = TController_XmlVenda::GetArquivoXml(CodVenda, FConn);
    if (!armazenado.trimmed().isEmpty()) {
      // The stored text counts only if it loads, is signed and has the key on the row. When one of
      // these fails it is dropped, and the document is built again further down.
      notas.LoadFromString(QString::fromUtf8(armazenado));
      if (notas.Count() == 0 || !notas.Items(0).Assinada() || ChaveDoId(notas.Items(0).NFe().infNFe.ID) != chave)
        armazenado.clear();
      notas.Clear();
    }
  }
  // Builds, loads and signs the document in one go. It is used for a sale that has none yet and
  // once more when an old one turns out to be too late to send.
  const auto gera = [&](bool dataAgora) {
    FDataNaGeracao = dataAgora;
    InformaProgresso(1, QStringLiteral("Gerando a NFC-e"));
    numero = GerarNFCe(CodVenda, false);
    InformaProgresso(1, QStringLiteral("NFC-e nº %1 gerada").arg(numero));
    notas.LoadFromString(QString::fromUtf8(FXml));
    FKitNfe->Configuracoes().Geral().VersaoQRCode = VersaoQRCode;
    notas.Assinar();
  };
  if (!armazenado.isEmpty()) {
    notas.LoadFromString(QString::fromUtf8(armazenado));
    numero = QString::number(notas.Items(0).NFe().Ide.nNF);
    // GerarNFCe did not run on this road, so the texts that go with the issued sale are read here.
    FTextosGerados = TextosDaVenda(CodVenda);
  } else {
    gera(!NaoAtualizarDataHora);
  }
  if (enviada && ChaveDoId(notas.Items(0).NFe().infNFe.ID) == chave) {
    // Left before with no answer stored: SEFAZ is asked for its key first, and only a document it does not
    // hold goes again, as the bytes stored when it left (never built again under the same key).
    const QByteArray documento = notas.Items(0).XMLAssinado().toUtf8();
    QString falha;
    const int cStat = ConsultaChave(CodVenda, chave, falha);
    // Authorised (or cancelled since), or denied: stored as SEFAZ holds it.
    if (cStat == 100 || cStat == 150 || cStat == 101 || cStat == 151 || cStat == 135 || cStat == 155 ||
        UsoDenegado(cStat)) {
      // The sale is settled, though not by a send. The flag tells Transmitir not to make a copy of
      // it, and the false result tells callers to look at the row.
      FRespondidaPorConsulta = true;
      FNFceGerada.reset();
      LimparComponente();
      return false;
    }
    if (cStat == 0) {
      // Neither the send's answer nor the query's: the road of a send whose query failed too.
      const int codigo = FKitNfe->SSL().InternalErrorCode();
      const QString url = FKitNfe->SSL().SSLHttpClass().URL;
      TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.TransmitirOnline"),
                                  QStringLiteral("Venda %1, NFC-e %2 já enviada sem resposta: consulta falhou (%3)")
                                      .arg(CodVenda)
                                      .arg(numero, falha));
      // The row held from the build is dropped, because SemRespostaDaSefaz reads and changes the
      // stored one.
      FNFceGerada.reset();
      LimparComponente();
      return SemRespostaDaSefaz(CodVenda, numero, falha, codigo, url);
    }
    // Neither settled nor absent: the document might exist at SEFAZ in a state not foreseen here.
    // Sending it again could give the sale two documents, so the sale stops with an error.
    if (cStat != 217) {
      FNFceGerada.reset();
      LimparComponente();
      throw bv::Exception(QStringLiteral("A SEFAZ Respondeu %1 à Consulta da NFC-e nº %2: Ela Não Será Enviada de "
                                         "Novo.")
                              .arg(cStat)
                              .arg(numero));
    }
    if (EmissaoAtrasada(notas.Items(0).NFe().Ide)) {
      // SEFAZ does not hold it, and would refuse it as late: built again, dated now, under a new key.
      DesfazMarca(CodVenda, QStringLiteral("NFC-e nº %1 não consta na SEFAZ e sua emissão passou do prazo").arg(numero));
      // The late document leaves the component before the new one is loaded. Clearing armazenado
      // also makes the code below mark the new document as sent; its old mark was deleted with the
      // row.
      notas.Clear();
      armazenado.clear();
      gera(true);
    } else {
      // SEFAZ does not hold it: it goes again.
      notas.Clear();
      // Loaded afresh from the bytes taken before the query, so that what goes out is exactly the
      // document that left the first time.
      notas.LoadFromString(QString::fromUtf8(documento));
    }
  }
  // The key and the signed document are stored before the send. If the program stops in between,
  // the row shows that a document may be at SEFAZ and the next attempt asks first. A document read
  // from storage has this mark already.
  if (armazenado.isEmpty()) GravaXmlSemRetorno(CodVenda);
  try {
    FKitNfe->Enviar(numero, false, true, true);
  } catch (const std::exception& e) {
    QString msg = bv::ExceptionMessage(e);
    // Code and URL are kept now, because the query further down uses the same connection and would
    // replace them.
    const int codigo = FKitNfe->SSL().InternalErrorCode();
    const QString url = FKitNfe->SSL().SSLHttpClass().URL;
    FNFceGerada.reset();
    if (bv::net::CertificadoDoServidorRecusado(codigo)) {
      // SEFAZ was reached but is not who it says: no outage, so no contingency.
      throw bv::Exception(TextoFalhaSefaz(QStringLiteral("bvNFe.TransmitirOnline"), msg, codigo, url));
    }
    // SEFAZ's own answer to the lot (0: none came).
    const auto& envio = FKitNfe->WebServices().Enviar();
    // Code 103 says only that the lot was received; the verdict on the document is then in the
    // return service. Without that step a refusal would be read as a successful reception.
    const int recusa = envio.cStat == 103 ? FKitNfe->WebServices().Retorno().cStat : envio.cStat;
    const QString motivo = envio.cStat == 103 ? FKitNfe->WebServices().Retorno().xMotivo : envio.xMotivo;
    if (UsoDenegado(recusa)) {
      // Denied: final as SEFAZ keeps it, with the denial's protocol of the answer.
      const auto& ret = FKitNfe->WebServices().Enviar().NFeRetornoSincrono();
      GravaDenegada(CodVenda, recusa, motivo, ret.protNFe.nProt,
                    ProcDenegada(notas.Items(0).XMLAssinado(), FKitNfe->WebServices().Enviar().RetWS()));
      TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.TransmitirOnline"),
                                  QStringLiteral("Venda %1, NFC-e %2 denegada: %3 - %4").arg(CodVenda).arg(numero).arg(recusa).arg(motivo));
      FRespondidaPorConsulta = true;
      LimparComponente();
      return false;
    }
    // The text is replaced by one that SemRespostaDaSefaz recognises, so an unavailable service
    // leads to contingency as a lost connection does.
    if (SefazIndisponivel(recusa)) msg = TextoIndisponivel(recusa, motivo);
    // Refused by SEFAZ itself, not as a duplicate of what it holds, nor for want of its service.
    const bool recusada = recusa != 0 && !SefazIndisponivel(recusa) && !TKitNFe::CstatProcessado(recusa) &&
                          recusa != 103 && recusa != 104 && recusa != 105 && recusa != 204 && recusa != 539;
    // The document as it left is stored with its mark: the query completes it.
    try {
      // The send may have reached SEFAZ with only its answer lost, and a refusal as a duplicate
      // says that SEFAZ holds something under this number. The query finds the document in such
      // cases and stores the answer.
      if (Consultar(CodVenda, false, true)) {
        FRespondidaPorConsulta = true;
        return false;
      }
    } catch (const std::exception& ec) {
      // SEFAZ answered and its answer could not be stored: asked again later, never taken for no answer.
      if (FKitNfe->WebServices().Consulta().cStat != 0) RelancaRespostaDaConsulta(ec);
    }
    // Both conditions are needed. The refusal says that the document will not pass as it is, and
    // 217 proves that nothing of it is held, so its mark can be removed.
    if (recusada && FKitNfe->WebServices().Consulta().cStat == 217) {
      // SEFAZ refused it and holds nothing of it: the sale is free again, to be corrected and built anew.
      DesfazMarca(CodVenda, QStringLiteral("NFC-e nº %1 recusada pela SEFAZ: %2 - %3").arg(numero).arg(recusa).arg(motivo));
      LimparComponente();
      throw bv::Exception(QStringLiteral("A SEFAZ Recusou a NFC-e nº %1 (%2 - %3). Corrija o Que Ela Aponta e "
                                         "Finalize a Venda de Novo: a NFC-e Será Gerada Outra Vez.")
                              .arg(numero)
                              .arg(recusa)
                              .arg(motivo));
    }
    // No verdict from the send and none from the query: the mark stays and the sale is treated as
    // sent without an answer.
    return SemRespostaDaSefaz(CodVenda, numero, msg, codigo, url);
  }
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("TransmitirOnline: Enviar (ida e volta SEFAZ)"));
  try {
    GravaRetornoEnvio(CodVenda);
  } catch (const std::exception& e) {
    // SEFAZ has authorised the document and the database failed to store it. This call returns
    // only when a new query managed to store the answer; otherwise it raises an error, and the
    // lines below do not run.
    RecuperaRespostaNaoGravada(CodVenda, e);
    notas.Clear();
    FRespondidaPorConsulta = true;
    return false;
  }
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("TransmitirOnline: grava status + XML da venda"));
  notas.Clear();
  return true;
}

bool TbvNFe::SemRespostaDaSefaz(int32_t CodVenda, const QString& Numero, const QString& Falha, int Codigo,
                                const QString& Url)
{
  // A fault of SEFAZ's server is an outage as a lost connection is.
  QString motivo = FalhaDoServidor(Falha).left(255);
  // The reason is looked for in steps: the server's own fault, a known connection failure, and
  // last the text of an unavailable service. The first one found is kept, and texts taken from an
  // answer are cut to 255 characters.
  if (motivo.isEmpty()) {
    motivo = MotivoFalhaConexao(Falha);
    // Reached, the request taken, and no answer: not a refused connection.
    if (!motivo.isEmpty() && bv::net::RespostaPerdida(Codigo)) motivo = kMotivoSemResposta;
  }
  if (motivo.isEmpty() && Falha.startsWith(kSefazIndisponivel)) motivo = Falha.left(255);
  // With no reason found the failure is no outage, and a shop that does not use contingency has no
  // other road. Both end in an error before the row or the till is changed.
  if (motivo.isEmpty() || FConfigNfce.Naoentraremcontingencia)
    throw bv::Exception(TextoFalhaSefaz(QStringLiteral("bvNFe.TransmitirOnline"), Falha, Codigo, Url));
  auto row = TController_NFce::GetNFce(CodVenda, FConn);
  row->Xmotivo = motivo;
  TController_NFce::Salvar(*row, FConn);
  const int32_t caixa = TController_Venda::GetCodCaixa(CodVenda, FConn);
  // Noted before the till enters, since afterwards the question would have lost its meaning: it is
  // true only when this sale is the one that put the till there.
  EntrouContingencia = !TController_Caixa::EmContingencia(caixa, true, FConn);
  ContingenciaEntrar(caixa);
  TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.TransmitirOnline"),
                              QStringLiteral("Venda %1, NFC-e %2 sem resposta da SEFAZ (%3): caixa em contingência | %4")
                                  .arg(CodVenda)
                                  .arg(Numero, motivo, Falha));
  return false;
}

// Asks SEFAZ again for an answer that was received and could not be stored. The signed document
// must still be loaded, because the query completes it with the protocol. Returning normally means
// that the row is now authorised; every other outcome is an error.
void TbvNFe::RecuperaRespostaNaoGravada(int32_t CodVenda, const std::exception& Falha)
{
  const QString chave = ChaveDoId(FKitNfe->NotasFiscais().Items(0).NFe().infNFe.ID);
  const QString motivo = bv::ExceptionMessage(Falha);
  TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.TransmitirOnline"),
                              QStringLiteral("Venda %1: a SEFAZ autorizou a NFC-e %2 e a resposta não foi gravada: %3")
                                  .arg(CodVenda)
                                  .arg(chave, motivo));
  // The answer again, by the key, with the signed document still loaded.
  QString falha;
  try {
    // Both are checked, since an answer alone does not prove that the row was written as
    // authorised.
    if (ConsultaChave(CodVenda, chave, falha) != 0 && TController_NFce::GetStatus(CodVenda, FConn) == nfcestatus::Transmitida)
      return;
  } catch (const std::exception& e) {
    falha = bv::ExceptionMessage(e);
  }
  TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.TransmitirOnline"),
                              QStringLiteral("Venda %1: resposta da NFC-e %2 não recuperada: %3").arg(CodVenda).arg(chave, falha));
  // The mark stored before the send (its key, no status) stays: it locks the sale until SEFAZ is asked again.
  // The database's own text went to the log above.
  throw bv::Exception(QStringLiteral("A SEFAZ Autorizou a NFC-e, Mas a Resposta Não Pôde Ser Gravada. A Venda "
                                     "Fica Bloqueada e a SEFAZ Será Consultada Antes de Qualquer Alteração."));
}

void TbvNFe::GravaXmlSemRetorno(int32_t CodVenda)
{
  auto& nota = FKitNfe->NotasFiscais().Items(0);
  const QString chave = ChaveDoId(nota.NFe().infNFe.ID);
  const int32_t codnfce =
      TController_NFce::MarcaEnviada(CodVenda, chave, nota.XMLAssinado().toUtf8(), kMotivoEnviada, FConn);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("TransmitirOnline: marca a NFC-e enviada (chave + XML assinado)"));
  // The row in memory is brought level with the one just stored. GravaRetornoEnvio saves this copy
  // later, and with the old values it would put back a status, protocol or receipt from before the
  // send.
  if (FNFceGerada && FNFceGerada->Codvenda == CodVenda) {
    FNFceGerada->Codnfce = codnfce;
    FNFceGerada->Chnfe = chave;
    FNFceGerada->Status.clear();
    FNFceGerada->Cstat.clear();
    FNFceGerada->Nprot.clear();
    FNFceGerada->Recibo.clear();
    FNFceGerada->Xmotivo = kMotivoEnviada;
  }
}

// Stores the answer of a successful send by one of two roads. When the stock was already moved,
// everything may go in a single round trip; otherwise, or when that road declines, an ordinary
// transaction does it. Either way the result is left in FEmitida for the caller.
void TbvNFe::GravaRetornoEnvio(int32_t CodVenda)
{
  auto& nota = FKitNfe->NotasFiscais().Items(0);
  bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("GravaRetornoEnvio"));
  QString status;
  // Status, stored document and stock-out stand or fall together.
  std::unique_ptr<TNFce> gerada = std::move(FNFceGerada);
  // The row read while building serves only for the sale it was read for, and the short road also
  // requires that every item has already left the stock.
  const bool estoqueMovido = gerada && gerada->Codvenda == CodVenda && FEstoqueMovido;
  if (estoqueMovido && GravaRetornoJunto(CodVenda, *gerada, conn)) return;
  TXmlVenda xml;
  bv::EmTransacao(conn, [&] {
    // The row kept from the build is used when it is of this sale, which saves a read. It is moved
    // from, so gerada is empty after this line.
    auto row = gerada && gerada->Codvenda == CodVenda ? std::move(gerada) : TController_NFce::GetNFce(CodVenda, conn);
    PreencheRetornoEnvio(*row);
    TController_NFce::Salvar(*row, conn);
    xml.Codvenda = CodVenda;
    xml.ArquivoXml = nota.XMLOriginal().toUtf8();
    xml.Cstat = row->Cstat;
    xml.Status = row->Status;
    xml.Xmotivo = row->Xmotivo;
    TController_XmlVenda::Salvar(xml, conn);
    TController_PgtoVenda::AtualizaVendaAposNFCe(CodVenda, conn, &row->Status, estoqueMovido);
    status = row->Status;
  });
  // The copy to the shop's folder (a network share, perhaps) once the rows are stored: a slow folder
  // holds no row locked.
  const QString* pasta =
      FSituacao && FSituacao->Codvenda == CodVenda && FSituacao->PastaCopiaXml ? &*FSituacao->PastaCopiaXml : nullptr;
  TController_XmlVenda::CopiarXmlParaPasta(xml, pasta);
  // Gathers what comes after the issue, such as the printed receipt, from memory: the status, the
  // XML with its protocol and the texts read while building.
  FEmitida = std::make_unique<TEmitidaAgora>();
  FEmitida->CodVenda = CodVenda;
  FEmitida->Status = status;
  FEmitida->Xml = nota.XMLOriginal();
  FEmitida->Textos = FTextosGerados;
}

void TbvNFe::PreencheRetornoEnvio(TNFce& row)
{
  auto& nota = FKitNfe->NotasFiscais().Items(0);
  const auto& prot = nota.NFe().procNFe;
  row.Dhrecibo = bv::Now();
  row.Nprot = prot.nProt;
  row.Recibo = FKitNfe->WebServices().Enviar().Recibo();
  row.Cstat = QString::number(prot.cStat);
  row.Xmotivo = prot.xMotivo;
  row.Chnfe = ChaveDoId(nota.NFe().infNFe.ID);
  // Decided by the protocol's code, with the row's own status kept when the code is none of the
  // known ones.
  row.Status = StatusDoCStat(prot.cStat, row.Status);
}

// False means that nothing was sent to the database, and GravaRetornoEnvio goes on with its own
// transaction; the row has been filled by then, and filling it again gives the same values. An
// error means that the group was tried and undone.
bool TbvNFe::GravaRetornoJunto(int32_t CodVenda, TNFce& linha, bv::db::Connection* conn)
{
  // The group brings its own begin and commit, so it cannot run inside a transaction already open,
  // and it is not used on MySQL.
  if (conn->InTransaction() || conn->IsMySQL()) return false;
  TNFce* row = &linha;
  auto& nota = FKitNfe->NotasFiscais().Items(0);
  PreencheRetornoEnvio(*row);
  TXmlVenda xml;
  xml.Codvenda = CodVenda;
  xml.ArquivoXml = nota.XMLOriginal().toUtf8();
  xml.Cstat = row->Cstat;
  xml.Status = row->Status;
  xml.Xmotivo = row->Xmotivo;
  // The row, the stored document and the sale's mark, in a transaction begun and committed in the same
  // round trip; undone when any of them fails. The receipt's settings are read in that trip too.
  bv::db::Query inicio(conn), venda(conn), fim(conn), cupom(conn);
  inicio.SetSQL(QStringLiteral("begin"));
  venda.SetSQL(QStringLiteral("update venda set sincronizado = false where codvenda = :codvenda"));
  venda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(CodVenda);
  fim.SetSQL(QStringLiteral("commit"));
  TController_Configuracao::ConsultaConfiguracaoCupom(cupom);
  auto daoNFce = TController_NFce::GetDao(conn);
  auto daoXml = TController_XmlVenda::GetDao(conn);
  bv::db::Pipeline p;
  // The settings first: a failure to read them leaves nothing stored.
  p.Open(cupom).Exec(inicio);
  // The rows are only queued at this point. If either cannot join the group, the pipeline is left
  // without running and the database has seen nothing.
  if (!daoNFce->GravaJuntoBase(p, *row) || !daoXml->GravaJuntoBase(p, xml)) return false;
  p.Exec(venda).Exec(fim);
  try {
    p.Run();
  } catch (...) {
    try {
      conn->ExecSQL(QStringLiteral("rollback"));
    } catch (...) {
      // a lost connection ended the transaction with it
    }
    // Raises the failure of the group itself and not that of the rollback, which has its own
    // handler.
    throw;
  }
  // The objects are completed after the commit, so they are not marked as stored when the group
  // fails.
  daoNFce->ConcluiGravaBase(*row);
  daoXml->ConcluiGravaBase(xml);
  const QString* pasta =
      FSituacao && FSituacao->Codvenda == CodVenda && FSituacao->PastaCopiaXml ? &*FSituacao->PastaCopiaXml : nullptr;
  TController_XmlVenda::CopiarXmlParaPasta(xml, pasta);
  FEmitida = std::make_unique<TEmitidaAgora>(
      TEmitidaAgora{CodVenda, row->Status, nota.XMLOriginal(), FTextosGerados,
                    TController_Configuracao::ConfiguracaoCupomLida(cupom)});
  return true;
}

// Issues the document without SEFAZ: built as offline, signed and checked here, then stored for a
// later send by TransmitirNFContingencia. It returns true or raises an error. The four writes
// stand in one transaction, so a till's count of offline documents agrees with the rows.
bool TbvNFe::TransmitirOffLine(int32_t CodVenda, int32_t CodCaixa)
{
  try {
    // A till of 0 means that the caller does not know it, and it is taken from the sale.
    if (CodCaixa == 0) CodCaixa = TController_Venda::GetCodCaixa(CodVenda, FConn);
    TController_Caixa::RenovaEntradaContingencia(CodCaixa, FConn);
    LimparComponente();
    // The customer receives the document now, so it is dated now unless the caller asked to keep
    // the sale's date. GerarNFCe uses the request once.
    FDataNaGeracao = !NaoAtualizarDataHora;
    InformaProgresso(4, QStringLiteral("Caixa em contingência: emitindo a NFC-e offline"));
    // Built, signed and validated first: the status is written only together with the signed document.
    const QString numero = GerarNFCe(CodVenda, true);
    auto& notas = FKitNfe->NotasFiscais();
    notas.LoadFromString(QString::fromUtf8(FXml));
    // Set after the load and before the signature, because the offline document is signed in this
    // mode. LimparComponente restores normal emission.
    FKitNfe->Configuracoes().Geral().FormaEmissao = teOffLine;
    FKitNfe->Configuracoes().Geral().VersaoQRCode = VersaoQRCode;
    notas.Assinar();
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("TransmitirOffLine (CONTINGENCIA): assina o XML"));
    // No answer from SEFAZ will point out a mistake while the customer is still there, so the
    // schema is checked before anything is stored. An error here leaves the sale without a
    // contingency status.
    notas.Validar();
    auto& nota = notas.Items(0);
    const QByteArray assinado = nota.XMLAssinado().toUtf8();

    const QString justificativa = QStringLiteral("Sem Retorno da Sefaz de Origem!");
    auto row = TController_NFce::GetNFce(CodVenda, FConn);
    row->Nprot.clear();
    row->Recibo.clear();
    row->Status = nfcestatus::Contingencia;
    row->Xmotivo = justificativa;
    row->Dhrecibo = bv::Now();
    // The document takes the same values when it is built again for the later send.
    row->Cont_dhcont = FNFe->Ide.dhCont;
    row->Cont_xjust = FNFe->Ide.xJust;
    row->Cont_iddest = QStringLiteral("doInterna");
    row->Cont_tpemis = QStringLiteral("teOffLine");
    row->Cont_finnfe = QStringLiteral("fnNormal");
    row->Cont_indfinal = QStringLiteral("cfConsumidorFinal");
    row->Cont_indpres = QStringLiteral("pcPresencial");
    row->Chnfe = ChaveDoId(nota.NFe().infNFe.ID);
    bv::db::Connection* conn = bv::ConexaoOuPadrao(FConn, QStringLiteral("TransmitirOffLine"));
    bv::EmTransacao(conn, [&] {
      TController_NFce::Salvar(*row, conn);
      TController_XmlVenda::GravarXml(CodVenda, assinado, QString(), nfcestatus::Contingencia, justificativa, conn);
      TController_PgtoVenda::AtualizaVendaAposNFCe(CodVenda, conn);
      TController_Caixa::IncrementaQtdContingencia(CodCaixa, conn);
    });
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("TransmitirOffLine (CONTINGENCIA): grava NFce + XML + status"));
    InformaProgresso(4, QStringLiteral("NFC-e nº %1 emitida em contingência").arg(numero));
    LimparComponente();
    return true;
  } catch (const std::exception& e) {
    bv::db::Relanca(e, bv::ExceptionMessage(e));
  }
}

// Sends a document issued offline earlier. True means that it no longer waits: it was sent, or a
// query brought its answer. FSemRespostaSefaz is set when SEFAZ itself is missing, which tells
// AtualizarNotasContigencia to stop instead of trying the next sale.
bool TbvNFe::TransmitirNFContingencia(int32_t Codvenda, bool Retorno, bool CarregaXmlGerado)
{
  auto& notas = FKitNfe->NotasFiscais();
  if (const QString sem = SemSefaz(); !sem.isEmpty()) {
    if (Retorno) TFuncoesUteis::ExibeMensagem(sem, TAPressioneESC);
    return false;
  }
  FSemRespostaSefaz = false;
  // The answer is stored on the row a rebuild here reads, never on one an earlier issue read.
  FNFceGerada.reset();
  // Its number's voiding left for SEFAZ: the document is never sent; the voiding is settled instead.
  if (const auto row = TController_NFce::GetNFce(Codvenda, FConn);
      row->Naoconfirmada && row->Status != nfcestatus::Transmitida) {
    // The sale's document is not sent, so the result is false whatever comes of the voiding.
    InutilizaVenda(Codvenda, kJustificativaRepetida, Retorno);
    return false;
  }
  try {
    LimparComponente();
    const auto row = TController_NFce::GetNFce(Codvenda, FConn);
    // Sent before from here and no answer stored (a stop meanwhile): SEFAZ is asked first, and only a
    // document it does not hold goes again.
    if (double(row->Dthoraretransmissao) > 0 && !row->Chnfe.trimmed().isEmpty()) {
      QString falha;
      const int cStat = ConsultaChave(Codvenda, row->Chnfe.trimmed(), falha);
      const QString texto =
          cStat == 0 ? FalhaSefaz(QStringLiteral("bvNFe.TransmitirNFContingencia"), falha) : QString();
      LimparComponente();
      if (cStat == 0) {
        // No answer at all, so the document is not sent again blindly: it might already be there.
        FSemRespostaSefaz = true;
        if (Retorno) TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Foi Possível Consultar a NFC-e na SEFAZ: ") + texto,
                                                  TAPressioneESC);
        return false;
      }
      // SEFAZ knows the document and ConsultaChave has dealt with the answer. The row tells the
      // result: a status other than Contingencia means that the sale is settled.
      if (cStat != 217) return TController_NFce::GetStatus(Codvenda, FConn) != nfcestatus::Contingencia;
    }
    const QByteArray xml = CarregaXmlGerado ? TController_XmlVenda::GetArquivoXml(Codvenda, FConn) : QByteArray();
    QString lote;
    bool carregado = false;
    if (!xml.isEmpty()) {
      lote = QString::number(TController_Venda::GetNumeroNF(Codvenda, FConn));
      notas.LoadFromString(QString::fromUtf8(xml));
      // The stored text is sent as it is when it is an offline document, since that is the one the
      // customer holds. Another type of emission is set aside and the document is built again.
      carregado = notas.Count() > 0 && notas.Items(0).NFe().Ide.tpEmis == teOffLine;
      if (!carregado) notas.Clear();
      else VersaoQRCode = notas.Items(0).NFe().Dest.CNPJCPF.size() == 11 ? veqr200 : veqr300;
    }
    if (!carregado) {
      // Called without forcing contingency, and still offline, because the row's stored moment and
      // reason make GerarIde write them again.
      lote = GerarNFCe(Codvenda, false);
      notas.LoadFromString(QString::fromUtf8(FXml));
    }
    FKitNfe->Configuracoes().Geral().VersaoQRCode = VersaoQRCode;
    // Marked before the send: if the program stops during it, the check above finds the time of
    // this attempt and asks SEFAZ first.
    TController_NFce::MarcaReenvio(Codvenda, FConn);
    FKitNfe->Enviar(lote, false, true, true);
    GravaRetornoEnvio(Codvenda);
    LimparComponente();
    return true;
  } catch (const std::exception& e) {
    const QString msg = bv::ExceptionMessage(e);
    const int codigo = FKitNfe->SSL().InternalErrorCode();
    const QString url = FKitNfe->SSL().SSLHttpClass().URL;
    bool consultado = false;
    // The send may have arrived with only its answer lost, so the query has the last word. A query
    // that fails as well means that SEFAZ is out of reach.
    try {
      consultado = Consultar(Codvenda, false, true);
    } catch (...) {
      FSemRespostaSefaz = true;
    }
    // A stopped service answers every document the same way: the others wait for it.
    if (SefazIndisponivel(FKitNfe->WebServices().Enviar().cStat) || SefazIndisponivel(FKitNfe->WebServices().Consulta().cStat))
      FSemRespostaSefaz = true;
    // The operator reads the first failure, that of the send, whose text and code were kept before
    // the query replaced them.
    if (!consultado && Retorno) {
      if (codigo != 0 || msg.contains(u'<'))
        TFuncoesUteis::ExibeMensagem(
            TextoFalhaSefaz(QStringLiteral("bvNFe.TransmitirNFContingencia"), msg, codigo, url), TAPressioneESC);
      else
        TFuncoesUteis::ExibeFalha(QStringLiteral("bvNFe.TransmitirNFContingencia"), e,
                                  QStringLiteral("Erro ao transmitir a NFC-e"));
    }
    LimparComponente();
    return consultado;
  }
}

int TbvNFe::AtualizarNotasContigencia(int32_t CodCaixa, int* Total)
{
  const auto vendas = TController_Venda::GetVendasPorStatus(CodCaixa, nfcestatus::Contingencia, FConn);
  if (Total) *Total = int(vendas->Count());
  int enviadas = 0;
  for (const auto& v : *vendas) {
    // The result counts as 1 or 0. With five sales waiting and SEFAZ lost at the third, two are
    // counted, the loop ends, and the log says that 3 of 5 were not sent.
    enviadas += TransmitirNFContingencia(v->Codvenda, false, true);
    // SEFAZ gone again: the others wait for its return rather than each being sent into the outage.
    if (FSemRespostaSefaz) break;
  }
  if (enviadas < int(vendas->Count()))
    TFuncoesUteis::RegistraErro(QStringLiteral("bvNFe.AtualizarNotasContigencia"),
                                QStringLiteral("Caixa %1: %2 de %3 NFC-e em contingência não transmitidas")
                                    .arg(CodCaixa)
                                    .arg(int(vendas->Count()) - enviadas)
                                    .arg(vendas->Count()));
  return enviadas;
}

TbvNFe::TEnvioContingencia TbvNFe::SaiuDeContingencia(int32_t CodCaixa)
{
  TEnvioContingencia r;
  // A shop may keep its offline documents from being sent at this point. The pending numbers are
  // settled in both cases, and after the send, since the documents sent may have decided some of
  // them.
  if (!FConfigNfce.Naoatualizarnotascontingencia) r.Enviadas = AtualizarNotasContigencia(CodCaixa, &r.Total);
  AcertaNumerosPendentes(CodCaixa);
  return r;
}
