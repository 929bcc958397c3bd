#include "fiscal/nfe/model/KitXmlReader.h"
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit {

// ---- TNFeConsultaCadastro ---------------------------------------------------------------------------------

void TNFeConsultaCadastro::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stNFeCadastro;
  FPLayout = LayNfeCadastro;
  FPArqEnv = QStringLiteral("ped-cad");
  FPArqResp = QStringLiteral("cad");
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  cStat = 0;
  cUF = 0;
  DhCons = 0;
}

void TNFeConsultaCadastro::SetIE(const QString& v)
{
  FIE = v;
  if (!v.isEmpty()) FCNPJ.clear(), FCPF.clear();
}

void TNFeConsultaCadastro::SetCNPJ(const QString& v)
{
  FCNPJ = v;
  if (!v.isEmpty()) FIE.clear(), FCPF.clear();
}

void TNFeConsultaCadastro::SetCPF(const QString& v)
{
  FCPF = v;
  if (!v.isEmpty()) FIE.clear(), FCNPJ.clear();
}

void TNFeConsultaCadastro::DefinirURL()
{
  if (UF.isEmpty()) UF = FPConfiguracoes->WebServices().UF();
  FPVersaoServico.clear();
  FPURL.clear();
  double versao = VersaoDFToDbl(ConfNFe().Geral().VersaoDF);
  KitNFe().TKitDFe::LerServicoDeParams(
      KitNFe().GetNomeModeloDFe(), UF, FPConfiguracoes->WebServices().Ambiente,
      LayOutToServico(LayNfeCadastro), versao, FPURL, FPServico, FPSoapAction);
  FPVersaoServico = FormatFloatFixed(versao, 2);
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  if (ConfNFe().Geral().VersaoDF >= ve400) {
    if (FPServico.isEmpty()) FPServico = p + QStringLiteral("CadConsultaCadastro4");
    if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/consultaCadastro");
    return;
  }
  FPServico = p + QStringLiteral("CadConsultaCadastro2");
  FPSoapAction = FPServico;
}

void TNFeConsultaCadastro::DefinirDadosMsg()
{
  QString doc;
  if (!FIE.isEmpty())
    doc = QStringLiteral("<IE>") + FIE + QStringLiteral("</IE>");
  else if (!FCNPJ.isEmpty())
    doc = QStringLiteral("<CNPJ>") + FCNPJ + QStringLiteral("</CNPJ>");
  else
    doc = QStringLiteral("<CPF>") + FCPF + QStringLiteral("</CPF>");
  FPDadosMsg = QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") +
               FPVersaoServico + QStringLiteral("\"><infCons><xServ>CONS-CAD</xServ><UF>") + UF +
               QStringLiteral("</UF>") + doc + QStringLiteral("</infCons></ConsCad>");
}

void TNFeConsultaCadastro::MontarEnvelopeSoap()
{
  // Mato Grosso takes the message wrapped once more, under a body element of its own.
  const bool mt = ConfNFe().Geral().VersaoDF >= ve400 && UF == QLatin1String("MT");
  const QString corpo = FPBodyElement;
  if (mt) {
    FPDadosMsg = QStringLiteral("<nfeDadosMsg>") + FPDadosMsg + QStringLiteral("</nfeDadosMsg>");
    FPBodyElement = QStringLiteral("consultaCadastro");
  }
  TNFeWebService::MontarEnvelopeSoap();
  FPBodyElement = corpo;
}

QString TNFeConsultaCadastro::GerarUFSoap()
{
  return QStringLiteral("<cUF>") + QString::number(UFtoCUF(UF)) + QStringLiteral("</cUF>");
}

bool TNFeConsultaCadastro::TratarResposta()
{
  ExtrairRetWS({QStringLiteral("consultaCadastroResult"), QStringLiteral("consultaCadastro2Result"),
                QStringLiteral("nfeResultMsg"), QStringLiteral("consultaCadastro4Result")});
  try {
    TKitXmlDocument doc;
    doc.LoadFromXml(FPRetWS);
    const TKitXmlNode* r = doc.Root();
    versao = r ? r->AttributeValue(QStringLiteral("versao")) : QString();
    const TKitXmlNode* inf = r ? r->FindAnyNs(QStringLiteral("infCons")) : nullptr;
    auto texto = [&](const char* n) {
      return ObterConteudoTag(inf ? inf->FindAnyNs(QLatin1String(n)) : nullptr, tcStr).ToString();
    };
    verAplic = texto("verAplic");
    cStat = texto("cStat").toInt();
    xMotivo = texto("xMotivo");
    cUF = texto("cUF").toInt();
    DhCons =
        ObterConteudoTag(inf ? inf->FindAnyNs(QStringLiteral("dhCons")) : nullptr, tcDatHor).ToDateTime();
  } catch (const std::exception&) {
    cStat = 0;
  }
  FPMsg = xMotivo;
  return cStat == 111 || cStat == 112;
}

// ---- TNFeEnvioWebService ----------------------------------------------------------------------------------

void TNFeEnvioWebService::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stEnvioWebService;
}

void TNFeEnvioWebService::DefinirServicoEAction()
{
  FPSoapAction = SoapActionEnvio;
  const qsizetype barra = SoapActionEnvio.lastIndexOf(u'/');
  FPServico = barra > 0 ? SoapActionEnvio.left(barra) : SoapActionEnvio;
}

bool TNFeEnvioWebService::TratarResposta()
{
  ExtrairRetWS({QStringLiteral("Body")});
  return true;
}

QString TNFeEnvioWebService::GerarMsgErro(const std::exception&)
{
  return QStringLiteral("WebService: ") + FPServico +
         QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace kit
