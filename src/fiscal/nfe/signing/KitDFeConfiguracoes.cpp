#include "fiscal/nfe/signing/KitDFeConfiguracoes.h"

#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/signing/KitDFe.h"
#include "platform/os/bvCaminhos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kit {

namespace {

QString LetrasDigitos(const QString& s)
{
  QString r;
  for (const QChar c : s)
    if (c.isLetterOrNumber() && c.unicode() < 128) r += c.toUpper();
  return r;
}

} // namespace

QString PathWithDelim(const QString& s)
{
  QString r = s.trimmed();
  if (!r.isEmpty() && !r.endsWith(u'/')) r += u'/';
  return r;
}

// ---------------------------------------------------------------------------------------------------------
// TGeralConf

void TGeralConf::SetSSLLib(TSSLLib v)
{
  FCalcSSLLib = false;
  try {
    switch (v) {
    case libNone:
      SetSSLCryptLib(cryNone);
      SetSSLHttpLib(httpNone);
      SetSSLXmlSignLib(xsNone);
      break;
    case libOpenSSL:
      SetSSLCryptLib(cryOpenSSL);
      SetSSLHttpLib(httpOpenSSL);
      SetSSLXmlSignLib(xsLibXml2);
      break;
    case libCapicom:
      SetSSLCryptLib(cryCapicom);
      SetSSLHttpLib(httpWinINet);
      SetSSLXmlSignLib(xsMsXmlCapicom);
      break;
    case libCapicomDelphiSoap:
      SetSSLCryptLib(cryCapicom);
      SetSSLHttpLib(httpIndy);
      SetSSLXmlSignLib(xsMsXmlCapicom);
      break;
    case libWinCrypt:
      SetSSLCryptLib(cryWinCrypt);
      SetSSLHttpLib(httpWinHttp);
      SetSSLXmlSignLib(xsLibXml2);
      break;
    case libCustom: break;
    }
  } catch (...) {
    FCalcSSLLib = true;
    CalcularSSLLib();
    throw;
  }
  FCalcSSLLib = true;
  FSSLLib = v;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib v)
{
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetSSLCryptLib(v);
  FSSLCryptLib = v;
  if (FCalcSSLLib) CalcularSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib v)
{
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetSSLHttpLib(v);
  FSSLHttpLib = v;
  if (FCalcSSLLib) CalcularSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib v)
{
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetSSLXmlSignLib(v);
  FSSLXmlSignLib = v;
  if (FCalcSSLLib) CalcularSSLLib();
}

void TGeralConf::CalcularSSLLib()
{
  struct Linha {
    TSSLLib lib;
    TSSLCryptLib c;
    TSSLHttpLib h;
    TSSLXmlSignLib x;
  };
  static const Linha tabela[] = {{libNone, cryNone, httpNone, xsNone},
                                 {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
                                 {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
                                 {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
                                 {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2}};
  FSSLLib = libCustom;
  for (const Linha& l : tabela)
    if (l.c == FSSLCryptLib && l.h == FSSLHttpLib && l.x == FSSLXmlSignLib) FSSLLib = l.lib;
}

int TGeralConf::FormaEmissaoCodigo() const { return TpEmisToStr(FormaEmissao).toInt(); }

QString TGeralConf::FormatoAlerta() const
{
  for (const char* p : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
    if (FFormatoAlerta.contains(QLatin1String(p))) return FFormatoAlerta;
  return QString::fromUtf8(FormatoAlertaPadrao);
}

void TGeralConf::Assign(const TGeralConf& De)
{
  SetSSLCryptLib(De.SSLCryptLib());
  SetSSLHttpLib(De.SSLHttpLib());
  SetSSLXmlSignLib(De.SSLXmlSignLib());
  FormaEmissao = De.FormaEmissao;
  Salvar = De.Salvar;
  ExibirErroSchema = De.ExibirErroSchema;
  FFormatoAlerta = De.FFormatoAlerta;
  RetirarAcentos = De.RetirarAcentos;
  RetirarEspacos = De.RetirarEspacos;
  IdentarXML = De.IdentarXML;
  ValidarDigest = De.ValidarDigest;
}

// ---------------------------------------------------------------------------------------------------------
// TWebServicesConf

void TWebServicesConf::SetUF(const QString& v)
{
  static const char* const ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                    "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  for (const char* uf : ufs)
    if (v == QLatin1String(uf)) {
      FUF = v;
      FUFCodigo = UFtoCUF(v);
      return;
    }
}

int TWebServicesConf::AmbienteCodigo() const { return TpAmbToStr(Ambiente).toInt(); }

#define BV_PUSH_PROXY(Campo)                                                                                      \
  void TWebServicesConf::Set##Campo(const QString& v)                                                            \
  {                                                                                                               \
    if (v == F##Campo) return;                                                                                    \
    F##Campo = v;                                                                                                 \
    if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->Campo = v;                                                    \
  }
BV_PUSH_PROXY(ProxyHost)
BV_PUSH_PROXY(ProxyPort)
BV_PUSH_PROXY(ProxyUser)
BV_PUSH_PROXY(ProxyPass)
BV_PUSH_PROXY(ArquivoCA)
#undef BV_PUSH_PROXY

void TWebServicesConf::SetTimeOut(int v)
{
  if (v == FTimeOut) return;
  FTimeOut = v;
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->TimeOut = v;
}

void TWebServicesConf::SetTimeOutPorThread(bool v)
{
  if (v == FTimeOutPorThread) return;
  FTimeOutPorThread = v;
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->TimeOutPorThread = v;
}

void TWebServicesConf::SetSSLType(TSSLType v)
{
  if (v == FSSLType) return;
  FSSLType = v;
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SSLType = v;
}

QString TWebServicesConf::LerParamsDoArquivo()
{
  const QString arquivo = fpConfiguracoes->Arquivos().IniServicos();
  if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return {};
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).trimmed();
}

QString TWebServicesConf::LerParamsDoRecurso()
{
  // Resource names ignore case.
  const QDir pasta(PastaRecursos);
  for (const QString& n : pasta.entryList(QDir::Files))
    if (n.compare(ResourceName + QStringLiteral(".ini"), Qt::CaseInsensitive) == 0 ||
        n.compare(ResourceName, Qt::CaseInsensitive) == 0) {
      QFile f(pasta.filePath(n));
      if (f.open(QIODevice::ReadOnly)) return QString::fromUtf8(f.readAll());
    }
  return {};
}

void TWebServicesConf::LerParams()
{
  QString texto = LerParamsDoArquivo();
  if (texto.isEmpty()) texto = LerParamsDoRecurso();
  Params = texto.split(u'\n');
  for (QString& l : Params)
    if (l.endsWith(u'\r')) l.chop(1);
}

void TWebServicesConf::Assign(const TWebServicesConf& De)
{
  Visualizar = De.Visualizar;
  SetUF(De.UF());
  Ambiente = De.Ambiente;
  SetProxyHost(De.ProxyHost());
  SetProxyPort(De.ProxyPort());
  SetProxyUser(De.ProxyUser());
  SetProxyPass(De.ProxyPass());
  SetArquivoCA(De.ArquivoCA());
  AguardarConsultaRet = De.AguardarConsultaRet;
  SetTentativas(De.Tentativas());
  SetIntervaloTentativas(De.IntervaloTentativas());
  AjustaAguardaConsultaRet = De.AjustaAguardaConsultaRet;
  Salvar = De.Salvar;
  Params = De.Params;
  SetTimeOut(De.TimeOut());
  SetTimeOutPorThread(De.TimeOutPorThread());
  QuebradeLinha = De.QuebradeLinha;
  TimeZoneConf.Assign(De.TimeZoneConf);
  SetSSLType(De.SSLType());
  ResourceName = De.ResourceName;
}

// ---------------------------------------------------------------------------------------------------------
// TCertificadosConf

TCertificadosConf::~TCertificadosConf() { Apaga(FSenha); }

void TCertificadosConf::SetURLPFX(const QString& v)
{
  if (v == FURLPFX) return;
  FURLPFX = v;
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetURLPFX(v);
}

void TCertificadosConf::SetArquivoPFX(const QString& v)
{
  if (v == FArquivoPFX) return;
  FArquivoPFX = v;
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetArquivoPFX(v);
}

void TCertificadosConf::SetDadosPFX(const QByteArray& v)
{
  if (v == FDadosPFX) return;
  FDadosPFX = v;
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetDadosPFX(v);
}

void TCertificadosConf::SetNumeroSerie(const QString& v)
{
  if (v == FNumeroSerie) return;
  QString n = v;
  n.remove(u' ');
  FNumeroSerie = n.toUpper().trimmed();
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetNumeroSerie(FNumeroSerie);
}

void TCertificadosConf::SetSenha(const QByteArray& v)
{
  if (!FK.isEmpty() && StrCrypt(v, FK) == FSenha) return;
  FK = ChaveDoRelogio();
  Apaga(FSenha);
  FSenha = StrCrypt(v, FK);
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetSenha(v);
}

void TCertificadosConf::Assign(const TCertificadosConf& De)
{
  SetDadosPFX(De.DadosPFX());
  SetArquivoPFX(De.ArquivoPFX());
  SetURLPFX(De.URLPFX());
  SetNumeroSerie(De.NumeroSerie());
  QByteArray senha = De.Senha();
  SetSenha(senha);
  Apaga(senha);
  VerificarValidade = De.VerificarValidade;
}

// ---------------------------------------------------------------------------------------------------------
// TOrdenacaoPath, TArquivosConf

TOrdenacaoPathItem* TOrdenacaoPath::Add()
{
  itens_.push_back(std::make_unique<TOrdenacaoPathItem>());
  return itens_.back().get();
}

TOrdenacaoPathItem* TOrdenacaoPath::GetItem(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw EKitListError(QStringLiteral("Índice fora dos limites da lista (%1)").arg(Index));
  return itens_[size_t(Index)].get();
}

void TOrdenacaoPath::Assign(const TOrdenacaoPath& o)
{
  Clear();
  for (const auto& i : o.itens_) Add()->Assign(*i);
}

QString TArquivosConf::PathSalvar()
{
  if (FPathSalvar.isEmpty() && fpConfiguracoes->Owner())
    FPathSalvar = TConfiguracoes::PastaPrograma() + QStringLiteral("Docs");
  FPathSalvar = PathWithDelim(FPathSalvar);
  return FPathSalvar;
}

QString TArquivosConf::PathSchemas()
{
  if (FPathSchemas.isEmpty() && fpConfiguracoes->Owner())
    FPathSchemas = TConfiguracoes::PastaPrograma() + QStringLiteral("Schemas");
  FPathSchemas = PathWithDelim(FPathSchemas);
  return FPathSchemas;
}

QString TArquivosConf::IniServicos()
{
  if (FIniServicos.isEmpty() && fpConfiguracoes->Owner())
    FIniServicos =
        TConfiguracoes::PastaPrograma() + fpConfiguracoes->WebServices().ResourceName + QStringLiteral(".ini");
  return FIniServicos;
}

void TArquivosConf::SetSepararPorMes(bool v)
{
  FSepararPorMes = v;
  if (!v) FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool v)
{
  FSepararPorDia = v;
  if (v) FSepararPorMes = true;
}

QString TArquivosConf::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                               const QString& IE, TDateTime Data, const QString& ModeloDescr)
{
  QString dir = APath.isEmpty() ? PathSalvar() : APath;
  if (OrdenacaoPath.Count() == 0) {
    if (SepararPorCNPJ) OrdenacaoPath.Add()->Item = opCNPJ;
    if (SepararPorIE) OrdenacaoPath.Add()->Item = opIE;
    if (SepararPorModelo) OrdenacaoPath.Add()->Item = opModelo;
    if (SepararPorAno || FSepararPorMes || FSepararPorDia) OrdenacaoPath.Add()->Item = opData;
    if (AdicionarLiteral) OrdenacaoPath.Add()->Item = opLiteral;
  }
  auto acrescenta = [&](const QString& parte) { dir = PathWithDelim(dir) + parte; };
  for (int i = 0; i < OrdenacaoPath.Count(); ++i) {
    switch (OrdenacaoPath.GetItem(i)->Item) {
    case opCNPJ: {
      QString doc = LetrasDigitos(CNPJ);
      if (doc.isEmpty())
        if (TDFeSSL* ssl = fpConfiguracoes->SSL()) doc = LetrasDigitos(ssl->CertCNPJ());
      if (!doc.isEmpty()) acrescenta(doc);
      break;
    }
    case opModelo: {
      QString m = ModeloDescr;
      if (m.isEmpty() && fpConfiguracoes->Owner()) m = fpConfiguracoes->Owner()->GetNomeModeloDFe();
      acrescenta(m);
      break;
    }
    case opData: {
      const QDate d = double(Data) == 0 ? QDate::currentDate() : bv::ToQDate(Data);
      if (SepararPorAno) acrescenta(d.toString(QStringLiteral("yyyy")));
      if (FSepararPorMes) {
        acrescenta(d.toString(SepararPorAno ? QStringLiteral("MM") : QStringLiteral("yyyyMM")));
        if (FSepararPorDia) acrescenta(d.toString(QStringLiteral("dd")));
      }
      break;
    }
    case opLiteral:
      if (!ALiteral.isEmpty() && !dir.endsWith(ALiteral)) acrescenta(ALiteral);
      break;
    case opIE: {
      const QString ie = LetrasDigitos(IE).remove(QRegularExpression(QStringLiteral("[^0-9]")));
      if (!ie.isEmpty()) acrescenta(ie);
      break;
    }
    case opNenhum: break;
    }
  }
  if (!QDir(dir).exists()) QDir().mkpath(dir);
  return dir;
}

QString TArquivosConf::BaseDownload(const QString& xNome)
{
  if (DownloadDFe.PathDownload.isEmpty()) DownloadDFe.PathDownload = PathSalvar();
  QString base = DownloadDFe.PathDownload;
  if (DownloadDFe.SepararPorNome && !xNome.isEmpty()) base = PathWithDelim(base) + LetrasDigitos(xNome);
  return base;
}

QString TArquivosConf::GetPathDownload(const QString& xNome, const QString& CNPJ, const QString& IE, TDateTime Data)
{
  return GetPath(BaseDownload(xNome), QStringLiteral("Down"), CNPJ, IE, Data);
}

QString TArquivosConf::GetPathDownloadEvento(TKitTipoEvento tipoEvento, const QString& xNome, const QString& CNPJ,
                                             const QString& IE, TDateTime Data)
{
  QString dir = GetPath(BaseDownload(xNome), QStringLiteral("Evento"), CNPJ, IE, Data);
  if (AdicionarLiteral) {
    dir = PathWithDelim(dir) + TpEventoToDescStr(tipoEvento);
    if (!QDir(dir).exists()) QDir().mkpath(dir);
  }
  return dir;
}

void TArquivosConf::Assign(const TArquivosConf& De)
{
  FPathSalvar = De.FPathSalvar;
  FPathSchemas = De.FPathSchemas;
  FIniServicos = De.FIniServicos;
  Salvar = De.Salvar;
  AdicionarLiteral = De.AdicionarLiteral;
  SepararPorCNPJ = De.SepararPorCNPJ;
  SepararPorIE = De.SepararPorIE;
  SepararPorModelo = De.SepararPorModelo;
  OrdenacaoPath.Assign(De.OrdenacaoPath);
  SepararPorAno = De.SepararPorAno;
  FSepararPorMes = De.FSepararPorMes;
  FSepararPorDia = De.FSepararPorDia;
  DownloadDFe.Assign(De.DownloadDFe);
}

// ---------------------------------------------------------------------------------------------------------
// TConfiguracoes

TConfiguracoes::TConfiguracoes(TKitDFe* AOwner) : owner_(AOwner) {}

TConfiguracoes::~TConfiguracoes() = default;

TGeralConf& TConfiguracoes::Geral() const
{
  if (!FPGeral) FPGeral = CreateGeralConf();
  return *FPGeral;
}

TWebServicesConf& TConfiguracoes::WebServices() const
{
  if (!FPWebServices) FPWebServices = CreateWebServicesConf();
  return *FPWebServices;
}

TCertificadosConf& TConfiguracoes::Certificados() const
{
  if (!FPCertificados) FPCertificados = CreateCertificadosConf();
  return *FPCertificados;
}

TArquivosConf& TConfiguracoes::Arquivos() const
{
  if (!FPArquivos) FPArquivos = CreateArquivosConf();
  return *FPArquivos;
}

TRespTecConf& TConfiguracoes::RespTec() const
{
  if (!FPRespTec) FPRespTec = CreateRespTecConf();
  return *FPRespTec;
}

TDFeSSL* TConfiguracoes::SSL() const { return owner_ ? &owner_->SSL() : nullptr; }

QString TConfiguracoes::PastaPrograma() { return PathWithDelim(bv::os::PastaExecutavel()); }

void TConfiguracoes::Assign(const TConfiguracoes& De)
{
  Geral().Assign(De.Geral());
  WebServices().Assign(De.WebServices());
  Certificados().Assign(De.Certificados());
  Arquivos().Assign(De.Arquivos());
  RespTec().Assign(De.RespTec());
}

void TConfiguracoes::LerParams(const QString& NomeArqParams)
{
  QFile f(NomeArqParams);
  if (!f.exists() || !f.open(QIODevice::ReadOnly))
    throw EKitDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + NomeArqParams);
  QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
  for (QString& l : linhas)
    if (l.endsWith(u'\r')) l.chop(1);
  WebServices().Params = linhas;
}

} // namespace kit
