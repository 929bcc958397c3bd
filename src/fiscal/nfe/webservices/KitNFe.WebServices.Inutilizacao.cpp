/*
 * Asks the tax authority to void a range of invoice numbers, then keeps its verdict and a combined
 * document of request and answer. DefinirURL has to run before DefinirDadosMsg, because the
 * service version it finds is written into the signed request. DefinirDadosMsg in turn sets ID,
 * from which the file names are made. TratarResposta reads the answer into the public fields and
 * joins it to the request still held in FPDadosMsg.
 */
#include "fiscal/nfe/model/KitXmlReader.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

#include <QDateTime>

namespace kit {
namespace {

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

} // namespace

void TNFeInutilizacao::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stNFeInutilizacao;
  FPLayout = LayNfeInutilizacao;
  FPArqEnv = QStringLiteral("ped-inu");
  FPArqResp = QStringLiteral("inu");
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  dhRecbto = 0;
  Protocolo.clear();
  XML_ProcInutNFe.clear();
  AmbienteConfigurado(TpAmb, cUF);
}

void TNFeInutilizacao::SetJustificativa(const QString& AValue)
{
  // Trimming comes before the length test, so padding does not count: ten letters between spaces
  // are still ten and are refused, while exactly fifteen pass.
  const QString t = AValue.trimmed();
  if (t.isEmpty())
    GerarException(QStringLiteral(
        "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
  else if (t.size() < 15)
    GerarException(
        QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no "
                       "minimo 15 caracteres"));
  FJustificativa = t;
}

QString TNFeInutilizacao::GerarPrefixoArquivo()
{
  return PrefixoIdInut(ID);
}

void TNFeInutilizacao::DefinirURL()
{
  FPVersaoServico.clear();
  FPURL.clear();
  bool ok = false;
  // Modelo is a plain number from the caller; one that StrToModeloDF does not know stops here,
  // before an address is looked up.
  const TpcnModeloDF modelo = StrToModeloDF(ok, QString::number(Modelo));
  if (!ok) throw EKitNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
  LerServico(ModeloDFToPrefixo(modelo), FPConfiguracoes->WebServices().UF(), FPConfiguracoes->WebServices().Ambiente,
             LayNfeInutilizacao, VersaoDFToDbl(ConfNFe().Geral().VersaoDF));
}

void TNFeInutilizacao::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  if (ConfNFe().Geral().VersaoDF >= ve400) {
    // A name that LerServico already supplied wins; the one built here only fills a gap.
    if (FPServico.isEmpty()) FPServico = p + QStringLiteral("NFeInutilizacao4");
    if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeInutilizacaoNF");
    return;
  }
  // Bahia kept its own service name for NF-e on layout 3.10.
  if (FPConfiguracoes->WebServices().UFCodigo() == 29 && Modelo == 55 && ConfNFe().Geral().VersaoDF == ve310 &&
      ConfNFe().Geral().FormaEmissao == teNormal) {
    if (FPServico.isEmpty()) FPServico = p + QStringLiteral("NfeInutilizacao");
    FPSoapAction = FPServico + QStringLiteral("/NfeInutilizacao");
    return;
  }
  FPServico = p + QStringLiteral("NfeInutilizacao2");
  FPSoapAction = FPServico;
}

void TNFeInutilizacao::DefinirDadosMsg()
{
  TinutNFe inut;
  inut.tpAmb = FPConfiguracoes->WebServices().Ambiente;
  inut.cUF = FPConfiguracoes->WebServices().UFCodigo();
  inut.ano = Ano;
  inut.CNPJ = CNPJ;
  inut.modelo = Modelo;
  inut.serie = Serie;
  inut.nNFIni = NumeroInicial;
  inut.nNFFin = NumeroFinal;
  inut.xJust = FJustificativa;
  inut.Versao = FPVersaoServico;
  AssinarXML(inut.GerarXML(), QStringLiteral("inutNFe"), QStringLiteral("infInut"),
             QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
  // The code above gives inut no ID, so it is read only once GerarXML has run; GerarPrefixoArquivo
  // needs it for the file names.
  ID = inut.ID;
}

bool TNFeInutilizacao::TratarResposta()
{
  ExtrairRetWS({QStringLiteral("nfeInutilizacaoNF2Result"), QStringLiteral("nfeInutilizacaoNFResult"),
                QStringLiteral("nfeResultMsg")});
  TRetInutNFe ret;
  ret.XmlRetorno = FPRetWS;
  ret.LerXml();
  versao = ret.versao;
  TpAmb = ret.tpAmb;
  verAplic = ret.verAplic;
  cStat = ret.cStat;
  xMotivo = ret.xMotivo;
  cUF = ret.cUF;
  dhRecbto = ret.dhRecbto;
  Protocolo = ret.nProt;
  FPMsg = xMotivo;
  // Both codes yield the combined document, but the last line returns true for 102 alone, so a 563
  // can leave a file behind while the call reports false.
  if (cStat == 102 || cStat == 563) {
    // The wrapper brings its own XML declaration, and a second one inside it would make the
    // document malformed.
    const QString pedido = RemoveDeclaracao(FPDadosMsg);
    XML_ProcInutNFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"") +
                      FPVersaoServico + QStringLiteral("\" xmlns=\"") + kNameSpaceNFe +
                      QStringLiteral("\">") + pedido + FPRetWS + QStringLiteral("</ProcInutNFe>");
    auto& arq = ConfNFe().Arquivos();
    bool ok = false;
    const TpcnModeloDF modelo = StrToModeloDF(ok, QString::number(Modelo));
    const QString pasta =
        PathWithDelim(arq.GetPathInu(arq.SepararPorCNPJ ? CNPJ : QString(), {}, ModeloDFToPrefixo(modelo)));
    const QString nome = GerarPrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
    // Set even when Salvar is off, so a name here does not prove that a file was written.
    NomeArquivo = pasta + nome;
    if (arq.Salvar) FPDFeOwner->Gravar(nome, XML_ProcInutNFe, pasta, true);
  }
  return cStat == 102;
}

QString TNFeInutilizacao::GerarMsgLog()
{
  return QStringLiteral(
             "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
             "Status Descrição: %5 \r\nUF: %6 \r\nRecebimento: %7 \r\n")
      .arg(versao, TipoAmbienteToStr(TpAmb), verAplic, QString::number(cStat), xMotivo, UFDoCodigoIBGE(cUF),
           dhRecbto == TDateTime(0)
               ? QString()
               : bv::ToQDateTime(dhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

} // namespace kit
