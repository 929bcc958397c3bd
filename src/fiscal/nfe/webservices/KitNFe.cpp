/*
 * Drives the operations on Brazilian electronic invoices: sending, querying, cancelling,
 * correcting and distributing them, and building the QR-Code and contingency texts printed with
 * them. The component owns the document list, the event lot, the correction and voiding models and
 * the web service objects, and its methods copy arguments into those objects, run one and turn a
 * failed run into GerarException. Cancelamento and EnviarCartaCorrecao both refill the shared
 * event lot and pass it to EnviarEvento, which completes missing fields from the loaded documents.
 * The QR-Code methods first settle the version from the document and the configuration, then look
 * up the address and append the parameters to it.
 */
#include "fiscal/nfe/webservices/KitNFe.h"

#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "platform/xml/KitStrings.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace kit {
namespace {

const char* const kNameSpaceNFe = "http://www.portalfiscal.inf.br/nfe";

// Gives upper-case hex, two characters a byte. Callers that need lower case convert the result
// afterwards.
QString Hex(const QByteArray& bytes)
{
  return QString::fromLatin1(bytes.toHex().toUpper());
}

QString Sha1Hex(const QString& texto)
{
  return Hex(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1));
}

// For these state codes the hex of digVal and dhEmi goes out in lower case. The final hash does
// not pass through this choice and stays in upper case.
bool MinusculoNoEstado(int cUF)
{
  return cUF == 35 || cUF == 41 || cUF == 50;
}

// Pads to two digits, so 7 gives "07"; a longer number is not cut.
QString Digitos2(int v)
{
  return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Every environment other than taProducao is written as "2".
QString CodigoAmbiente(TKitTipoAmbiente a)
{
  return a == taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

// The state abbreviation of an IBGE code; empty for none.
QString UFDoCodigoIBGE(int cUF)
{
  // Only the abbreviations are listed here; each is converted by UFtoCUF and compared, so the
  // codes themselves are not repeated. A code that matches none gives an empty string, which the
  // address lookups then receive as the state.
  static const char* const ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                    "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                    "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  for (const char* uf : ufs)
    if (UFtoCUF(QLatin1String(uf)) == cUF) return QLatin1String(uf);
  return {};
}

TKitNFe::TKitNFe()
{
  // The document list and the web services are handed a reference to this component, so neither
  // may outlive it.
  FNotasFiscais = std::make_unique<TNotasFiscais>(*this);
  FCartaCorrecao = std::make_unique<TCartaCorrecao>();
  FEventoNFe = std::make_unique<TEventoNFe>();
  FInutNFe = std::make_unique<TinutNFe>();
  FWebServices = std::make_unique<TWebServices>(*this);
}

TKitNFe::~TKitNFe()
{
  SetDANFE(nullptr); // the removal notice, before the documents the layout reads go
  // The explicit resets fix the order of destruction whatever the order in which the members are
  // declared.
  FNotasFiscais.reset();
  FCartaCorrecao.reset();
  FEventoNFe.reset();
  FInutNFe.reset();
  FWebServices.reset();
}

void TKitNFe::SetStatus(TStatusKitNFe AValue)
{
  // Setting the same status again raises no notice. The new value is stored before the callback
  // runs, so a handler that reads the status sees the new one.
  if (AValue == FStatus) return;
  FStatus = AValue;
  if (OnStatusChange) OnStatusChange();
}

void TKitNFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                          const QStringList& sCC, const QStringList& Anexos, const QByteArray* StreamNFe,
                          const QString& NomeArq, const QStringList& sReplyTo, const QStringList& sBCC)
{
  SetStatus(stNFeEmail);
  // The destructor of this local puts the status back to stIdle on every way out, including an
  // exception thrown by the base method. It does not restore the status that held before the call.
  struct Fim {
    TKitNFe* k;
    ~Fim() { k->SetStatus(stIdle); }
  } fim{this};
  TKitDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo, sBCC);
}

QString TKitNFe::GetNomeModeloDFe() const
{
  auto* self = const_cast<TKitNFe*>(this);
  return ModeloDFToPrefixo(self->Configuracoes().Geral().ModeloDF());
}

QString TKitNFe::GetNameSpaceURI() const
{
  return QString::fromLatin1(kNameSpaceNFe);
}

QString TKitNFe::NomeSchemaDoServico(const QString& NomeServico) const
{
  // An unknown service name gives an empty string, which GerarNomeArqSchema passes on as an empty
  // path instead of searching for a file.
  bool ok = false;
  const TLayOut l = ServicoToLayOut(ok, NomeServico);
  if (!ok) return {};
  return SchemaNFeToStr(LayOutToSchema(l));
}

// This check and CstatProcessado accept the same codes, so a code added to one calls for a
// decision about the other.
bool TKitNFe::CstatConfirmada(int AValue)
{
  return AValue == 100 || AValue == 120 || AValue == 150;
}
bool TKitNFe::CstatProcessado(int AValue)
{
  return AValue == 100 || AValue == 120 || AValue == 150;
}
bool TKitNFe::CstatCancelada(int AValue)
{
  return AValue == 101 || AValue == 135 || AValue == 151 || AValue == 155;
}

// At ve310 an NFC-e is refused only for state code 13. All other cases rest on the order of the
// version enumeration: ve310 and whatever is declared after it qualify, so a new version must be
// inserted in its proper place.
bool TKitNFe::EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo)
{
  if (AModelo == moNFCe && AVersao == ve310) return AUFCodigo != 13;
  return AVersao >= ve310;
}

// Under the two SVC contingency modes the address is looked up under the substitute authorizer
// instead of the state; any other emission mode keeps the state.
QString TKitNFe::AutorizadorDaUF(const QString& UF)
{
  switch (Configuracoes().Geral().FormaEmissao) {
  case teSVCAN: return QStringLiteral("SVC-AN");
  case teSVCRS: return QStringLiteral("SVC-RS");
  default: return UF;
  }
}

void TKitNFe::LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                                 QString& SoapAction)
{
  auto& conf = Configuracoes();
  const QString uf = AutorizadorDaUF(conf.WebServices().UF());
  // The output parameters are overwritten before the lookup: the version starts from the
  // configured one and the strings start empty, so nothing the caller left in them has an effect.
  Versao = VersaoDFToDbl(conf.Geral().VersaoDF);
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  TKitDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, conf.WebServices().Ambiente,
                              LayOutToServico(LayOutServico), Versao, URL, Servico, SoapAction);
}

QString TKitNFe::LerVersaoDeParams(TLayOut LayOutServico)
{
  auto& conf = Configuracoes();
  const double v =
      TKitDFe::LerVersaoDeParams(GetNomeModeloDFe(), conf.WebServices().UF(), conf.WebServices().Ambiente,
                                 LayOutToServico(LayOutServico), VersaoDFToDbl(conf.Geral().VersaoDF));
  // Two fixed decimals, so 4.0 becomes "4.00".
  return FormatFloatFixed(v, 2);
}

QString TKitNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico)
{
  const QString stem = NomeSchemaDoServico(LayOutToServico(ALayOut));
  if (stem.isEmpty()) return {};
  QString arquivo;
  LocalizarArquivoSchema(stem, VersaoServico, arquivo);
  return arquivo;
}

bool TKitNFe::Enviar(const QString& ALote, bool Imprimir, bool Sincrono, bool Zipado)
{
  // Both results are cleared before the checks, so a batch that is refused does not leave the
  // answers of an earlier one behind.
  WebServices().Enviar().Clear();
  WebServices().Retorno().Clear();
  if (NotasFiscais().Count() <= 0) GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
  // Fifty documents are still accepted; the fifty-first raises the error.
  if (NotasFiscais().Count() > 50)
    GerarException(
        QStringLiteral(
            "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
        QString::number(NotasFiscais().Count()));
  // A document signed before (stored as it was signed) goes with those very bytes.
  NotasFiscais().AssinarNaoAssinadas();
  // Validation follows signing so that it sees the documents in the form in which they are sent.
  NotasFiscais().Validar();
  const bool r = WebServices().Envia(ALote, Sincrono, Zipado);
  // Printing goes by the state of each document and not by r, so in a partly accepted batch the
  // confirmed documents are still printed.
  if (Imprimir && FDANFE)
    for (int i = 0; i < NotasFiscais().Count(); ++i)
      if (NotasFiscais().Items(i).Confirmada()) NotasFiscais().Items(i).Imprimir();
  return r;
}

QString TKitNFe::PathPDFDANFE(const QString& PastaInicial, const nfe::TNFe& NFe)
{
  TArquivosConfNFe& arquivos = Configuracoes().Arquivos();
  // Files are grouped by emission date or by today's date, as configured. With the second choice,
  // the same document can get a different folder when it is printed on another day.
  const TDateTime data = arquivos.EmissaoPathNFe ? NFe.Ide.dEmi : bv::Now();
  QString modelo;
  // A document with no model number takes the configured model. A number other than 0, 55 or 65
  // leaves the name empty, and the literal folder with it.
  if (NFe.Ide.modelo == 0) modelo = GetNomeModeloDFe();
  else if (NFe.Ide.modelo == 55) modelo = QStringLiteral("NFe");
  else if (NFe.Ide.modelo == 65) modelo = QStringLiteral("NFCe");
  const QString literal = arquivos.AdicionarLiteral ? modelo : QString();
  return arquivos.GetPath(PastaInicial, literal, NFe.Emit.CNPJCPF, NFe.Emit.IE, data, modelo);
}

int TKitNFe::QuantidadeNFe() { return NotasFiscais().Count(); }

const nfe::TNFe& TKitNFe::NFeDaLista(int Index) { return NotasFiscais().Items(Index).NFe(); }

// Returns a pointer to a member that the next call overwrites, so a caller must not free it or
// keep it as a snapshot. Null means that there is neither a request ID nor any answer to print.
const TInutilizacaoDANFE* TKitNFe::InutilizacaoDANFE()
{
  const TRetInutNFe& r = FInutNFe->RetInutNFe;
  if (FInutNFe->ID.isEmpty() && r.Id.isEmpty() && r.cStat == 0) return nullptr;
  TInutilizacaoDANFE& d = FInutilizacaoDANFE;
  d.IDInutilizacao = FInutNFe->ID;
  d.versao = r.versao;
  d.Id = r.Id;
  d.verAplic = r.verAplic;
  d.xMotivo = r.xMotivo;
  d.xJust = r.xJust;
  d.CNPJ = r.CNPJ;
  d.nProt = r.nProt;
  d.tpAmb = r.tpAmb;
  d.cStat = r.cStat;
  d.cUF = r.cUF;
  d.ano = r.ano;
  d.Modelo = r.Modelo;
  d.Serie = r.Serie;
  d.nNFIni = r.nNFIni;
  d.nNFFin = r.nNFFin;
  d.dhRecbto = r.dhRecbto;
  return &d;
}

// The layout prints from this component's event lot and voiding model: no document is named.
void TKitNFe::ImprimirEvento()
{
  // The return matters: GerarException can come back instead of throwing when the log hook takes
  // the error as handled, and the null layout would then be used on the next line. The three
  // methods below follow the same pattern.
  if (!FDANFE) return GerarException(QStringLiteral("Componente DANFE não associado."));
  FDANFE->ImprimirEVENTO(nullptr);
}

void TKitNFe::ImprimirEventoPDF()
{
  if (!FDANFE) return GerarException(QStringLiteral("Componente DANFE não associado."));
  FDANFE->ImprimirEVENTOPDF(nullptr);
}

void TKitNFe::ImprimirInutilizacao()
{
  if (!FDANFE) return GerarException(QStringLiteral("Componente DANFE não associado."));
  FDANFE->ImprimirINUTILIZACAO(nullptr);
}

void TKitNFe::ImprimirInutilizacaoPDF()
{
  if (!FDANFE) return GerarException(QStringLiteral("Componente DANFE não associado."));
  FDANFE->ImprimirINUTILIZACAOPDF(nullptr);
}

bool TKitNFe::Inutilizar(const QString& CNPJ, const QString& AJustificativa, int AAno, int ASerie,
                         int ANumInicial, int ANumFinal)
{
  // The model comes from the configuration and not from the caller. The true returned below says
  // only that this call came back without throwing.
  WebServices().Inutiliza(CNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie,
                          ANumInicial, ANumFinal);
  return true;
}

QString TKitNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico)
{
  // Version 0 stands for no version found and gives an empty path. Otherwise the name is the
  // schema stem plus the version with two decimals, so 1.0 ends in "_v1.00.xsd".
  if (VersaoServico == 0) return {};
  QString nome = SchemaEventoToStr(ASchemaEventoNFe);
  // The EPEC schema has one file per document model, so the model prefix becomes part of the stem.
  if (ASchemaEventoNFe == schEnvEPEC) nome += GetNomeModeloDFe();
  return PathWithDelim(Configuracoes().Arquivos().PathSchemas()) + nome + QStringLiteral("_v") +
         FormatFloatFixed(VersaoServico, 2) + QStringLiteral(".xsd");
}

// Completes each event of the lot from the loaded documents and then sends the lot. Values already
// given for CNPJ, key, protocol and sequence are kept, but the environment is overwritten with the
// configured one.
bool TKitNFe::EnviarEvento(int64_t idLote)
{
  auto& lote = EventoNFe().Evento;
  if (lote.Count() <= 0) GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
  if (lote.Count() > 20)
    GerarException(
        QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
        QString::number(lote.Count()));
  WebServices().EnvEvento().idLote = idLote;
  for (int i = 0; i < lote.Count(); ++i) {
    TInfEvento& ev = lote.Items(i)->InfEvento;
    if (ev.nSeqEvento == 0) ev.nSeqEvento = 1;
    ev.tpAmb = Configuracoes().WebServices().Ambiente;
    // With no documents loaded there is nothing to complete from, so the event goes with the
    // values it was given.
    if (NotasFiscais().Count() == 0) continue;
    const QString k = ExtrairChaveAcesso(ev.chNFe);
    // The document is looked up again for each event and no pointer is kept across turns, because
    // the query further down may rebuild documents.
    NotaFiscal* nota = nullptr;
    if (k.isEmpty()) {
      // An event without a key is taken to concern the first loaded document, and every such event
      // in the lot gets that same one.
      nota = &NotasFiscais().Items(0);
    } else {
      for (int j = 0; j < NotasFiscais().Count() && !nota; ++j)
        if (NotasFiscais().Items(j).NumID() == k) nota = &NotasFiscais().Items(j);
      if (!nota) {
        // Taken as handled by the log hook: the event goes as it was given.
        GerarException(QStringLiteral("Não existe NFe com a chave [") + k + QStringLiteral("] carregada"));
        continue;
      }
    }
    if (ev.CNPJ.trimmed().isEmpty()) ev.CNPJ = nota->NFe().Emit.CNPJCPF;
    // The key has to be filled in before the protocol step, since the query below uses ev.chNFe.
    if (k.isEmpty()) ev.chNFe = nota->NumID();
    // Only the two cancellation types need the authorization protocol; other events, and
    // cancellations that already carry one, are complete here.
    if (!ev.detEvento.nProt.trimmed().isEmpty() ||
        (ev.tpEvento != teCancelamento && ev.tpEvento != teCancSubst))
      continue;
    ev.detEvento.nProt = nota->NFe().procNFe.nProt;
    // The loaded document holds no protocol, for instance when its XML was read without the
    // authorization, so the service is asked for it.
    if (ev.detEvento.nProt.trimmed().isEmpty()) {
      auto& consulta = WebServices().Consulta();
      consulta.SetNFeChave(ev.chNFe);
      if (!consulta.Executar()) GerarException(consulta.Msg());
      ev.detEvento.nProt = consulta.Protocolo;
    }
  }
  const bool r = WebServices().EnvEvento().Executar();
  if (!r) GerarException(WebServices().EnvEvento().Msg());
  return r;
}

bool TKitNFe::Consultar(const QString& AChave, bool AExtrairEventos)
{
  if (NotasFiscais().Count() == 0 && AChave.isEmpty())
    GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
  auto& consulta = WebServices().Consulta();
  if (!AChave.isEmpty()) {
    // A given key replaces the loaded documents: the list is emptied and only that key is queried.
    // Callers that still need the documents must pass an empty key, which queries each loaded one.
    NotasFiscais().Clear();
    consulta.SetNFeChave(AChave);
    consulta.ExtrairEventos = AExtrairEventos;
    consulta.Executar();
  } else {
    for (int i = 0; i < NotasFiscais().Count(); ++i) {
      consulta.SetNFeChave(NotasFiscais().Items(i).NumID());
      consulta.ExtrairEventos = AExtrairEventos;
      consulta.Executar();
    }
  }
  // The results of the single queries are not combined here; true means that they were carried
  // out, and the outcome is read from the query object.
  return true;
}

// Cancels every loaded document, each with its own query and its own one-event lot under the same
// lot number. If one fails with an exception, those before it have already been sent and are not
// undone.
bool TKitNFe::Cancelamento(const QString& AJustificativa, int64_t ALote)
{
  if (NotasFiscais().Count() == 0)
    GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
  auto& consulta = WebServices().Consulta();
  for (int i = 0; i < NotasFiscais().Count(); ++i) {
    consulta.SetNFeChave(NotasFiscais().Items(i).NumID());
    // The query supplies the protocol used below; with it filled in, EnviarEvento has no need to
    // query a second time.
    if (!consulta.Executar()) GerarException(consulta.Msg());
    // The query may have rebuilt the document: read it again by its index.
    const NotaFiscal& nota = NotasFiscais().Items(i);
    // The lot is emptied on each turn, otherwise the events of earlier documents would be sent
    // again. Events the caller had placed in it are lost.
    EventoNFe().Evento.Clear();
    TInfEvento& ev = EventoNFe().Evento.New()->InfEvento;
    ev.CNPJ = nota.NFe().Emit.CNPJCPF;
    // An access key begins with the two-digit state code, so a key starting with "35" gives 35.
    ev.SetcOrgao(consulta.NFeChave().left(2).toInt());
    ev.dhEvento = bv::Now();
    ev.tpEvento = teCancelamento;
    ev.chNFe = consulta.NFeChave();
    ev.detEvento.nProt = consulta.Protocolo;
    ev.detEvento.xJust = AJustificativa;
    try {
      EnviarEvento(ALote);
    } catch (const std::exception& e) {
      // The reason given by the service becomes the message, and the caught exception travels with
      // it as the cause.
      GerarException(WebServices().EnvEvento().EventoRetorno().xMotivo, &e);
    }
  }
  return true;
}

// Replaces the event lot with a copy of the correction letters and sends it through the common
// path. The type is forced to teCCe whatever the letter held, and EnviarEvento later overwrites
// tpAmb and turns a zero sequence into 1. A new field of the letter reaches the service only if it
// is copied here as well.
bool TKitNFe::EnviarCartaCorrecao(int64_t idLote)
{
  auto& lote = EventoNFe().Evento;
  lote.Clear();
  auto& cartas = CartaCorrecao().CCe().Evento;
  for (int i = 0; i < cartas.Count(); ++i) {
    const TInfEvento& de = cartas.Items(i)->InfEvento;
    TInfEvento& para = lote.New()->InfEvento;
    para.id = de.id;
    para.SetcOrgao(de.cOrgao());
    para.tpAmb = de.tpAmb;
    para.CNPJ = de.CNPJ;
    para.chNFe = de.chNFe;
    para.dhEvento = de.dhEvento;
    para.tpEvento = teCCe;
    para.nSeqEvento = de.nSeqEvento;
    para.versaoEvento = de.versaoEvento;
    para.detEvento.versao = de.detEvento.versao;
    para.detEvento.descEvento = de.detEvento.descEvento;
    para.detEvento.SetxCondUso(de.detEvento.xCondUso());
    para.detEvento.xCorrecao = de.detEvento.xCorrecao;
  }
  return EnviarEvento(idLote);
}

bool TKitNFe::AdministrarCSC(const QString& ARaizCNPJ, TpcnIndOperacao AIndOP, const QString& AIdCSC,
                             const QString& ACodigoCSC)
{
  auto& s = WebServices().AdministrarCSCNFCe();
  s.RaizCNPJ = ARaizCNPJ;
  s.indOP = AIndOP;
  s.idCsc = AIdCSC;
  s.codigoCsc = ACodigoCSC;
  const bool r = s.Executar();
  if (!r) GerarException(s.Msg());
  return r;
}

bool TKitNFe::DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                              const QString& ANSU, const QString& AchNFe)
{
  auto& s = WebServices().DistribuicaoDFe();
  // All the fields are written on every call, so an empty argument wipes what the previous query
  // left. The three methods below rely on this: each fills one search field and leaves the other
  // two empty.
  s.cUFAutor = AcUFAutor;
  s.CNPJCPF = ACNPJCPF;
  s.ultNSU = AultNSU;
  s.NSU = ANSU;
  s.chNFe = AchNFe;
  const bool r = s.Executar();
  if (!r) GerarException(s.Msg());
  return r;
}

bool TKitNFe::DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU)
{
  return DistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, {}, {});
}

bool TKitNFe::DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU)
{
  return DistribuicaoDFe(AcUFAutor, ACNPJCPF, {}, ANSU, {});
}

bool TKitNFe::DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe)
{
  return DistribuicaoDFe(AcUFAutor, ACNPJCPF, {}, {}, AchNFe);
}

// Decides by searching the text for opening tags, without parsing it. The first match wins, and
// text with none of the tags is treated as an invoice.
TSchemaNFe TKitNFe::IdentificaSchema(const QString& AXML)
{
  if (AXML.contains(QLatin1String("<infNFe"))) return schNfe;
  if (AXML.contains(QLatin1String("<infCanc"))) return schcancNFe;
  if (AXML.contains(QLatin1String("<infInut"))) return schInutNFe;
  if (!AXML.contains(QLatin1String("<infEvento"))) return schNfe;
  const qsizetype ini = AXML.indexOf(QLatin1String("<tpEvento>"));
  const qsizetype fim = ini < 0 ? -1 : AXML.indexOf(QLatin1String("</tpEvento>"), ini);
  // Skips the 10 characters of "<tpEvento>": with the tag at 0 and its closing at 16, mid(10, 6)
  // yields the six-digit code. A missing or unclosed tag gives an empty type, which ends at
  // schEnvCCe like any code not listed.
  const QString tipo = fim < 0 ? QString() : AXML.mid(ini + 10, fim - ini - 10).trimmed();
  if (tipo == QLatin1String("110111")) return schEnvEventoCancNFe;
  if (tipo == QLatin1String("210200") || tipo == QLatin1String("210210") ||
      tipo == QLatin1String("210220") || tipo == QLatin1String("210240"))
    return schEnvConfRecebto;
  if (tipo == QLatin1String("110140")) return schEnvEPEC;
  return schEnvCCe;
}

void TKitNFe::GravarStream(QIODevice& AStream)
{
  // The XML is generated only when none is held yet; text that is already there is written
  // unchanged, whatever the events now contain. The stream must already be open for writing.
  if (EventoNFe().XmlEnvio.isEmpty()) EventoNFe().GerarXml();
  AStream.write(EventoNFe().XmlEnvio.toUtf8());
}

void TKitNFe::EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                const QStringList& sCC, const QStringList& Anexos,
                                const QStringList& sReplyTo)
{
  QBuffer xml;
  xml.open(QIODevice::WriteOnly);
  GravarStream(xml);
  // The PDF is produced before ArquivoPDF is read, so that the attached path is the one of this
  // event.
  ImprimirEventoPDF();
  QStringList anexos = Anexos;
  if (FDANFE) anexos << FDANFE->ArquivoPDF();
  // Only the digits of the event Id go into the file name; with no event in the lot the name is
  // just the suffix.
  const QString id =
      EventoNFe().Evento.Count() > 0 ? OnlyNumber(EventoNFe().Evento.Items(0)->InfEvento.id) : QString();
  // This named copy has to live until EnviarEmail returns, because only its address is passed.
  const QByteArray bytes = xml.data();
  EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &bytes, id + QStringLiteral("-procEventoNFe.xml"),
              sReplyTo);
}

// Layouts up to ve310 give veqr000, whatever is configured. For later ones, 2.00 and 3.00 are kept
// and any other setting becomes veqr100.
TpcnVersaoQrCode TKitNFe::AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML) const
{
  if (AVersaoXML <= ve310) return veqr000;
  if (AVersaoQRCode == veqr200 || AVersaoQRCode == veqr300) return AVersaoQRCode;
  return veqr100;
}

QString TKitNFe::GetURLQRCode(const nfe::TNFe& NFe)
{
  const QString chave = ExtrairChaveAcesso(NFe.infNFe.ID);
  const QString prefixo = NFe.Ide.modelo == 55 ? QStringLiteral("NFe") : QStringLiteral("NFCe");
  const QString uf = UFDoCodigoIBGE(NFe.Ide.cUF);
  // A lambda, so that only the address of the chosen version is looked up and the notice about an
  // unconfirmed address is not raised for the others.
  auto url = [&](double versao) {
    return LerURLPublica(prefixo, uf, NFe.Ide.tpAmb, QStringLiteral("URL-QRCode"), versao);
  };
  switch (VersaoQRCodeDe(NFe)) {
  case veqr200: return QRCodeVersao2(NFe, url(2.0), chave);
  case veqr300: return QRCodeVersao3(NFe, url(3.0), chave);
  // Both veqr000 and veqr100 arrive here and use the version 1 text.
  default: return QRCodeVersao1(NFe, url(1.0), chave);
  }
}

TpcnVersaoQrCode TKitNFe::VersaoQRCodeDe(const nfe::TNFe& NFe)
{
  // Model 55 ignores the configured version. For the rest, a layout number that is not recognised
  // counts as ve400, so the configuration decides.
  if (NFe.Ide.modelo == 55) return veqr300;
  bool ok = false;
  TpcnVersaoDF vdf = DblToVersaoDF(ok, NFe.infNFe.Versao);
  if (!ok) vdf = ve400;
  return AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, vdf);
}

QString TKitNFe::GetURLQRCode(int CUF, TKitTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                              const QString& Destinatario, TDateTime DataHoraEmissao, double ValorTotalNF,
                              double ValorTotalICMS, const QString& DigestValue, double Versao)
{
  // The values become the fields of a document the text is built from.
  nfe::TNFe NFe;
  NFe.infNFe.ID = AChaveNFe;
  NFe.infNFe.Versao = Versao;
  NFe.Ide.cUF = CUF;
  NFe.Ide.tpAmb = TipoAmbiente;
  NFe.Ide.modelo = 65;
  NFe.Ide.dEmi = DataHoraEmissao;
  NFe.Dest.CNPJCPF = Destinatario;
  NFe.Total.ICMSTot.vNF = Currency(ValorTotalNF);
  NFe.Total.ICMSTot.vICMS = Currency(ValorTotalICMS);
  NFe.signature.DigestValue = DigestValue;
  const QString chave = ExtrairChaveAcesso(AChaveNFe);
  bool ok = false;
  TpcnVersaoDF vdf = DblToVersaoDF(ok, Versao);
  if (!ok) vdf = ve400;
  const TpcnVersaoQrCode q = AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, vdf);
  const double vq = VersaoQrCodeToDbl(q);
  // Versions other than 2 and 3 look up their address under 1.0, in line with the default branch
  // of the other overload.
  const QString url = LerURLPublica(QStringLiteral("NFCe"), UFDoCodigoIBGE(CUF), TipoAmbiente,
                                    QStringLiteral("URL-QRCode"), q == veqr200 || q == veqr300 ? vq : 1.0);
  if (q == veqr200 || q == veqr300) return QRCodeVersao2(NFe, url, chave, QString::number(int(vq)));
  return QRCodeVersao1(NFe, url, chave);
}

namespace {

struct DadosQR {
  QString ambiente, vNF, dia, digVal;
  bool offline = false;
};

// Prepares the fields that more than one QR-Code version uses. Offline is read from the emission
// type inside the access key, not from the document's own field, so the key must already be final.
DadosQR ComunsQR(const nfe::TNFe& NFe, const QString& chave)
{
  DadosQR d;
  d.offline = ExtrairTipoEmissaoChaveAcesso(chave) == 9;
  d.ambiente = CodigoAmbiente(NFe.Ide.tpAmb);
  d.vNF = FormatFloatFixed(NFe.Total.ICMSTot.vNF.ToDouble(), 2);
  d.dia = Digitos2(bv::ToQDate(NFe.Ide.dEmi).day());
  // Encodes the characters of the Base64 text, not the digest bytes it stands for: "Zm8=" becomes
  // 5A6D383D, or 5a6d383d in the lower-case states.
  d.digVal = Hex(NFe.signature.DigestValue.toLatin1());
  if (MinusculoNoEstado(NFe.Ide.cUF)) d.digVal = d.digVal.toLower();
  return d;
}

// A foreign identifier takes precedence and is only trimmed. A CNPJ or CPF loses its punctuation
// and has its letters raised to upper case. The result is empty when there is no recipient.
QString Destinatario(const nfe::TDest& dest)
{
  if (!dest.idEstrangeiro.isEmpty()) return dest.idEstrangeiro.trimmed();
  return OnlyAlphaNum(dest.CNPJCPF).toUpper().trimmed();
}

} // namespace

QString TKitNFe::QRCodeVersao2(const nfe::TNFe& NFe, const QString& url, const QString& chave,
                               const QString& numero)
{
  const QString csc = Configuracoes().Geral().CSC();
  if (csc.isEmpty())
    throw EKitNFeException(QStringLiteral("CSC não informado: não é possível gerar o QR-Code da NFC-e."));
  const DadosQR d = ComunsQR(NFe, chave);
  // Online the parameters are key|number|environment|id|hash; offline adds day, total and digest
  // before the id. The trailing bar in p lets the id be appended directly.
  QString p = chave + QLatin1Char('|') + numero + QLatin1Char('|') + d.ambiente + QLatin1Char('|');
  if (d.offline) p += d.dia + QLatin1Char('|') + d.vNF + QLatin1Char('|') + d.digVal + QLatin1Char('|');
  // Going through an integer drops leading zeros, so "000001" becomes "1".
  const QString id = QString::number(Configuracoes().Geral().IdCSC().toInt());
  // The CSC goes into the hash straight after the id, with no bar between them, and is never put
  // in the address itself.
  const QString hash = Sha1Hex(p + id + csc);
  QString r = url;
  // The configured address may already carry "?p="; it must not appear twice.
  if (!r.contains(QLatin1String("?p="))) r += QStringLiteral("?p=");
  return r + p + id + QLatin1Char('|') + hash;
}

QString TKitNFe::QRCodeVersao3(const nfe::TNFe& NFe, const QString& url, const QString& chave)
{
  const DadosQR d = ComunsQR(NFe, chave);
  // Online the text ends here, and unlike versions 1 and 2 it needs no CSC.
  QString p = chave + QStringLiteral("|3|") + d.ambiente;
  if (d.offline) {
    QString tipo;
    if (!NFe.Dest.idEstrangeiro.isEmpty()) tipo = QStringLiteral("3");
    // The length is taken after punctuation is removed, so a formatted CPF still counts 11 and a
    // formatted CNPJ 14. Without a recipient the type and the identifier stay empty but their bars
    // remain, giving total|||signature.
    const qsizetype n = OnlyAlphaNum(NFe.Dest.CNPJCPF).size();
    if (n == 11) tipo = QStringLiteral("2");
    if (n == 14) tipo = QStringLiteral("1");
    p += QLatin1Char('|') + d.dia + QLatin1Char('|') + d.vNF + QLatin1Char('|') + tipo + QLatin1Char('|') +
         Destinatario(NFe.Dest);
    // Computed over p as it stands at this point, so every field must be added before this line.
    const QByteArray assinatura = SSL().CalcHash(p.toUtf8(), dgstSHA1, outBase64, true);
    p += QLatin1Char('|') + QString::fromLatin1(assinatura);
  }
  QString r = url;
  if (!r.contains(QLatin1String("?p="))) r += QStringLiteral("?p=");
  return r + p;
}

// Throws when the recipient could not be carried by an offline version 3 QR-Code. Any other
// emission type or version passes unchecked, and so does a document without a recipient.
void TKitNFe::ConferirDestinatarioQRCode(const nfe::TNFe& NFe)
{
  if (ExtrairTipoEmissaoChaveAcesso(ExtrairChaveAcesso(NFe.infNFe.ID)) != 9 || VersaoQRCodeDe(NFe) != veqr300)
    return;
  const bool estrangeiro = !NFe.Dest.idEstrangeiro.isEmpty();
  const QString id = Destinatario(NFe.Dest);
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{3,14}$"));
  // A foreign identifier such as "AB123" fails the pattern and is reported as idEstrangeiro; a
  // 14-character CNPJ containing a letter is reported as CNPJ.
  if (id.isEmpty() || digitos.match(id).hasMatch()) return;
  const QString campo = estrangeiro ? QStringLiteral("idEstrangeiro")
                                    : (id.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
  throw EKitNFeException(QStringLiteral("%1 do destinatário inválido para a emissão em contingência off-line: o "
                                        "QR Code só aceita de 3 a 14 dígitos, sem letras (informado: \"%2\").")
                             .arg(campo, id));
}

QString TKitNFe::QRCodeVersao1(const nfe::TNFe& NFe, const QString& url, const QString& chave)
{
  const QString csc = Configuracoes().Geral().CSC();
  if (csc.isEmpty())
    throw EKitNFeException(QStringLiteral("CSC não informado: não é possível gerar o QR-Code da NFC-e."));
  const DadosQR d = ComunsQR(NFe, chave);
  const QString dest = Destinatario(NFe.Dest);
  const QDateTime dt = bv::ToQDateTime(NFe.Ide.dEmi);
  QString fuso;
  const auto& tz = Configuracoes().WebServices().TimeZoneConf;
  if (tz.ModoDeteccao == tzManual)
    fuso = tz.TimeZoneStr.trimmed();
  else if (tz.ModoDeteccao == tzPCN)
    fuso = nfe::TimeZoneUF(NFe.Ide.cUF, NFe.Ide.dEmi);
  else {
    // The system offset is taken at the emission time, not now, so a change of daylight saving in
    // between does not alter it. An offset of -10800 seconds gives "-03:00".
    const int s = QTimeZone::systemTimeZone().offsetFromUtc(dt);
    fuso = (s < 0 ? QStringLiteral("-") : QStringLiteral("+")) + Digitos2(std::abs(s) / 3600) +
           QLatin1Char(':') + Digitos2(std::abs(s) % 3600 / 60);
  }
  // The date text including its offset is hex-encoded character by character, so a leading "2"
  // becomes "32".
  QString dhEmi = Hex((dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fuso).toLatin1());
  if (MinusculoNoEstado(NFe.Ide.cUF)) dhEmi = dhEmi.toLower();
  // Here the id is padded to six digits, 1 becoming "000001", whereas version 2 writes it without
  // zeros.
  const QString id6 =
      QStringLiteral("%1").arg(Configuracoes().Geral().IdCSC().toInt(), 6, 10, QLatin1Char('0'));
  QString t = QStringLiteral("chNFe=") + chave + QStringLiteral("&nVersao=100&tpAmb=") + d.ambiente;
  if (!dest.isEmpty()) t += QStringLiteral("&cDest=") + dest;
  t += QStringLiteral("&dhEmi=") + dhEmi + QStringLiteral("&vNF=") + d.vNF + QStringLiteral("&vICMS=") +
       FormatFloatFixed(NFe.Total.ICMSTot.vICMS.ToDouble(), 2) + QStringLiteral("&digVal=") + d.digVal +
       QStringLiteral("&cIdToken=");
  // The hash covers the parameters exactly as written, so changing their order, names or
  // formatting changes it. The CSC enters only here and does not appear in the address.
  const QString hash = Sha1Hex(t + id6 + csc);
  return url + (url.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?")) + t + id6 +
         QStringLiteral("&cHashQRCode=") + hash;
}

QString TKitNFe::GetURLConsultaNFCe(int CUF, TKitTipoAmbiente TipoAmbiente, double Versao)
{
  bool ok = false;
  TpcnVersaoDF vdf = DblToVersaoDF(ok, Versao);
  if (!ok) vdf = ve400;
  const TpcnVersaoQrCode q = AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, vdf);
  // The model comes from the configuration, as no document is passed in, and it selects both the
  // section and the service name of the lookup.
  const bool nfce = Configuracoes().Geral().ModeloDF() == moNFCe;
  return LerURLPublica(
      nfce ? QStringLiteral("NFCe") : QStringLiteral("NFe"), UFDoCodigoIBGE(CUF), TipoAmbiente,
      nfce ? QStringLiteral("URL-ConsultaNFCe") : QStringLiteral("URL-ConsultaNFe"), VersaoQrCodeToDbl(q));
}

QString TKitNFe::LerURLPublica(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                               const QString& NomeServico, double VersaoBase)
{
  const QString url = LerURLDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase);
  // The hook only informs: the address is returned whether or not it is confirmed.
  if (OnEnderecoNaoConfirmado && !EnderecoConfirmado(ModeloDFe, UF, TipoAmbiente, NomeServico))
    OnEnderecoNaoConfirmado(UF, NomeServico, url);
  return url;
}

// Builds the numeric contingency key: state, emission type, recipient, total in cents, ICMS flag,
// ST flag and day, 35 digits when the total fits its 14, followed by a check digit.
QString TKitNFe::GerarChaveContingencia(const nfe::TNFe& NFe)
{
  const bool exterior = NFe.Dest.EnderDest.UF == QLatin1String("EX");
  QString r;
  if (exterior)
    r = QStringLiteral("99");
  else
    r = QString::number(NFe.Ide.tpNF == tnSaida ? NFe.Dest.EnderDest.cMun : NFe.Emit.EnderEmit.cMun).left(2);
  switch (NFe.Ide.tpEmis) {
  case teContingencia: r += QLatin1Char('2'); break;
  case teFSDA: r += QLatin1Char('5'); break;
  case teSVCAN: r += QLatin1Char('6'); break;
  case teSVCRS: r += QLatin1Char('7'); break;
  default: r += QLatin1Char('0'); break;
  }
  r += exterior ? QString(14, QLatin1Char('0')) : PadLeft(NFe.Dest.CNPJCPF.trimmed(), 14).left(14);
  // Cents, a half going to the even cent.
  const int64_t raw = NFe.Total.ICMSTot.vNF.Raw(); // four decimals
  // Integer arithmetic avoids binary rounding. 123.4550 is raw 1234550: 12345 cents with 50 left
  // over, and being odd it becomes 12346; 123.4450 stays at 12344.
  int64_t centavos = raw / 100;
  const int64_t resto = raw % 100;
  if (resto > 50 || (resto == 50 && (centavos % 2) != 0)) ++centavos;
  r += PadLeft(QString::number(centavos), 14);
  // In both flags "1" means that the amount is present and "2" that it is zero.
  r += NFe.Total.ICMSTot.vICMS == Currency() ? QLatin1Char('2') : QLatin1Char('1');
  r += NFe.Total.ICMSTot.vST == Currency() ? QLatin1Char('2') : QLatin1Char('1');
  r += Digitos2(bv::ToQDate(NFe.Ide.dEmi).day());
  // Modulo 11 from the right with weights 2 to 9, repeating. For "19" the sum is 9*2 + 1*3 = 21,
  // the remainder 10 and the digit 1. Every character of r is expected to be a digit.
  int soma = 0, peso = 2;
  for (qsizetype i = r.size() - 1; i >= 0; --i) {
    soma += r.at(i).digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto11 = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
  r += QString::number(resto11 <= 1 ? 0 : 11 - resto11);
  return r;
}

} // namespace kit
