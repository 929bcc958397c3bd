#include "fiscal/nfe/model/KitXmlReader.h"
#include "fiscal/nfe/model/KitXmlWriter.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

#include <QDateTime>
#include <QFile>

namespace kit {
namespace {

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The voiding's file names: the Id from its first two digits on. A valid Id holds only ASCII letters and
// digits; anything else is dropped, so no text of an Id reaches another folder.
QString PrefixoId(const QString& Id)
{
  return OnlyAlphaNum(ExtrairChaveAcesso(Id.trimmed()));
}

QString Zeros(int v, int n)
{
  return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0'));
}

// Every field of the request goes through the writer: texts are escaped and cleaned of what the schema
// refuses; the justification keeps its accents and its blanks.
class TEscritorInut final : public TKitXmlWriter {
public:
  bool GerarXml() override { return true; }

protected:
  std::unique_ptr<TKitXmlWriterOptions> CreateOptions() override
  {
    auto o = std::make_unique<TKitXmlWriterOptions>();
    o->RetirarAcentos = false;
    o->RetirarEspacos = false;
    return o;
  }
};

} // namespace

bool TRetInutNFe::LerXml()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* raiz) {
    versao = raiz->AttributeValue(QStringLiteral("versao"));
    const TKitXmlNode* base = raiz;
    if (const TKitXmlNode* ret = raiz->FindAnyNs(QStringLiteral("retInutNFe"))) base = ret;
    const TKitXmlNode* inf = base->FindAnyNs(QStringLiteral("infInut"));
    if (!inf) return true;
    Id = inf->AttributeValue(QStringLiteral("Id"));
    tpAmb = StrToTipoAmbiente(TextoTag(inf, "tpAmb"));
    verAplic = TextoTag(inf, "verAplic");
    cStat = InteiroTag(inf, "cStat");
    xMotivo = TextoTag(inf, "xMotivo");
    cUF = InteiroTag(inf, "cUF");
    ano = InteiroTag(inf, "ano");
    CNPJ = ObterCNPJCPF(inf);
    Modelo = InteiroTag(inf, "mod");
    Serie = InteiroTag(inf, "serie");
    nNFIni = InteiroTag(inf, "nNFIni");
    nNFFin = InteiroTag(inf, "nNFFin");
    dhRecbto = ObterConteudoTag(inf->FindAnyNs(QStringLiteral("dhRecbto")), tcDatHor).ToDateTime();
    nProt = TextoTag(inf, "nProt");
    xJust = TextoTag(inf, "xJust");
    return true;
  });
}

QString TinutNFe::GerarXML()
{
  const QString d = OnlyAlphaNum(CNPJ).toUpper();
  const bool cpf = cUF == 51 && d.size() == 11;
  ID = QStringLiteral("ID") + Zeros(cUF, 2) + Zeros(ano, 4).mid(2, 2) + (cpf ? QStringLiteral("000") + d : d) +
       Zeros(modelo, 2) + Zeros(serie, 3) + Zeros(nNFIni, 9) + Zeros(nNFFin, 9);
  if (ano > 2000) ano -= 2000;
  TEscritorInut w;
  TKitXmlNode* raiz = w.CreateElement(QStringLiteral("inutNFe"), kNameSpaceNFe);
  raiz->SetAttribute(QStringLiteral("versao"), Versao);
  w.Document().SetRoot(raiz);
  TKitXmlNode* inf = w.CreateElement(QStringLiteral("infInut"));
  inf->SetAttribute(QStringLiteral("Id"), ID);
  raiz->AppendChild(inf);
  const auto add = [&](TKitTipoCampo tipo, const char* tag, int max, const bv::Value& valor, int min = 1) {
    if (TKitXmlNode* n = w.AddNode(tipo, {}, QLatin1String(tag), int16_t(min), int16_t(max), 1, valor))
      inf->AppendChild(n);
  };
  add(tcStr, "tpAmb", 1, TipoAmbienteToStr(tpAmb));
  add(tcStr, "xServ", 10, QStringLiteral("INUTILIZAR"));
  add(tcInt, "cUF", 2, cUF);
  add(tcInt, "ano", 2, ano);
  add(tcStr, cpf ? "CPF" : "CNPJ", 14, d);
  add(tcInt, "mod", 2, modelo);
  add(tcInt, "serie", 3, serie);
  add(tcInt, "nNFIni", 9, nNFIni);
  add(tcInt, "nNFFin", 9, nNFFin);
  add(tcStr, "xJust", 255, xJust, 15);
  QString xml = w.Document().Xml();
  // A request read back with its signature is written with it, after infInut.
  if (!signature.URI.isEmpty()) {
    const qsizetype fim = xml.lastIndexOf(QLatin1String("</inutNFe>"));
    if (fim >= 0) xml.insert(fim, signature.GerarXML());
  }
  return xml;
}

bool TinutNFe::LerXML(const QString& ArquivoXML)
{
  QFile f(ArquivoXML);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return LerXMLFromString(QString::fromUtf8(f.readAll()));
}

QString TinutNFe::ObterNomeArquivo() const
{
  return PrefixoId(ID) + QStringLiteral("-ped-inu.xml");
}

bool TinutNFe::LerXMLFromString(const QString& AXML)
{
  try {
    TKitXmlDocument doc;
    doc.LoadFromXml(AXML);
    XML = AXML;
    const TKitXmlNode* raiz = doc.Root();
    if (!raiz) return false;
    const TKitXmlNode* pedido = raiz;
    if (raiz->LocalName().toLower() == QLatin1String("procinutnfe")) {
      Versao = raiz->AttributeValue(QStringLiteral("versao"));
      pedido = raiz->FindAnyNs(QStringLiteral("inutNFe"));
    }
    if (const TKitXmlNode* inf = pedido ? pedido->FindAnyNs(QStringLiteral("infInut")) : nullptr) {
      ID = inf->AttributeValue(QStringLiteral("Id"));
      tpAmb = StrToTipoAmbiente(TextoTag(inf, "tpAmb"));
      cUF = InteiroTag(inf, "cUF");
      ano = InteiroTag(inf, "ano");
      CNPJ = ObterCNPJCPF(inf);
      modelo = InteiroTag(inf, "mod");
      serie = InteiroTag(inf, "serie");
      nNFIni = InteiroTag(inf, "nNFIni");
      nNFFin = InteiroTag(inf, "nNFFin");
      xJust = TextoTag(inf, "xJust");
    }
    if (pedido)
      for (const TKitXmlNode* c : pedido->Childrens())
        if (c->Name() == QLatin1String("Signature")) {
          LerSignature(c, signature);
          break;
        }
    // The answer part: of a bare request it holds no status.
    TRetInutNFe ret;
    ret.XmlRetorno = AXML;
    if (ret.LerXml()) {
      if (ID.isEmpty()) ID = ret.Id;
      tpAmb = ret.tpAmb;
      RetInutNFe = ret;
      if (RetInutNFe.xJust.isEmpty()) RetInutNFe.xJust = xJust;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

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
  return PrefixoId(ID);
}

void TNFeInutilizacao::DefinirURL()
{
  FPVersaoServico.clear();
  FPURL.clear();
  bool ok = false;
  const TpcnModeloDF modelo = StrToModeloDF(ok, QString::number(Modelo));
  if (!ok) throw EKitNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
  LerServico(ModeloDFToPrefixo(modelo), FPConfiguracoes->WebServices().UF(), FPConfiguracoes->WebServices().Ambiente,
             LayNfeInutilizacao, VersaoDFToDbl(ConfNFe().Geral().VersaoDF));
}

void TNFeInutilizacao::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  if (ConfNFe().Geral().VersaoDF >= ve400) {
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
  if (cStat == 102 || cStat == 563) {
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
