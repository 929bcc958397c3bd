/*
 * Holds the settings of the fiscal component as a tree whose root makes its general, web service,
 * certificate, file and technical-contact parts on first use. Setters for security libraries,
 * connection and certificate keep the value in their part and also hand it to the signing facade,
 * which is reached through the root and exists only when the root has an owner. Assign and LerIni
 * go through those same setters, so copying or loading a tree also updates the facade. The INI
 * methods split the values between fixed sections shared by the document kinds and a section named
 * by the root. The file part also turns its flags into dated, per-company folders and creates them
 * on disk.
 */
#include "fiscal/nfe/signing/KitDFeConfiguracoes.h"

#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/signing/KitDFe.h"
#include "platform/os/bvCaminhos.h"
#include "platform/xml/KitStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kit {

namespace {

// Keeps only ASCII letters and digits, in upper case, so that a formatted document number can be a
// folder name: "12.345.678/0001-90" becomes "12345678000190". Accented letters are dropped, not
// converted.
QString LetrasDigitos(const QString& s)
{
  QString r;
  for (const QChar c : s)
    if (c.isLetterOrNumber() && c.unicode() < 128) r += c.toUpper();
  return r;
}

} // namespace

// An empty or blank path stays empty; adding the slash there would turn an unset folder into the
// root "/". Otherwise the result ends in a slash: " Docs " gives "Docs/" and "Docs/" stays as it
// is.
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
  // Recalculation is off while the three libraries change one by one, because the half-changed
  // combinations would be classified as something else. libCustom changes none of the three and is
  // only recorded.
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
    // When a setter throws midway, some libraries may be new and others old, so FSSLLib is worked
    // out from what was really stored before the error goes on.
    FCalcSSLLib = true;
    CalcularSSLLib();
    throw;
  }
  FCalcSSLLib = true;
  FSSLLib = v;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib v)
{
  // The facade comes first: if it throws, the field keeps its former value and still describes the
  // library in use. The HTTP and signature setters follow the same order.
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

// The reverse of SetSSLLib: finds the preset that matches the three current libraries. The table
// must stay equal to the switch there, or choosing a preset and then setting one of its libraries
// again would report another one.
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
  // Stays libCustom unless a whole row matches; cryOpenSSL with httpWinHttp and xsLibXml2, for
  // instance, fits no row.
  FSSLLib = libCustom;
  for (const Linha& l : tabela)
    if (l.c == FSSLCryptLib && l.h == FSSLHttpLib && l.x == FSSLXmlSignLib) FSSLLib = l.lib;
}

// The number comes from the text of TpEmisToStr, not from the enum's own value, which is what the
// INI file stores. A text that is not a number would give 0.
int TGeralConf::FormaEmissaoCodigo() const { return TpEmisToStr(FormaEmissao).toInt(); }

QString TGeralConf::FormatoAlerta() const
{
  // One known placeholder is enough to accept the configured format; without any, the alert would
  // carry no data and the default is returned instead. The stored text is not changed, so saving
  // writes what was configured.
  for (const char* p : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
    if (FFormatoAlerta.contains(QLatin1String(p))) return FFormatoAlerta;
  return QString::fromUtf8(FormatoAlertaPadrao);
}

void TGeralConf::Assign(const TGeralConf& De)
{
  // The setters pass the libraries to this tree's own facade. The preset is not copied but derived
  // again from the three.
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
  // The match is exact and in upper case. An unknown, empty or lower-case text such as "sp" leaves
  // both the state and its code as they were, so the two always belong together.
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

// Generates a setter that stores the value and passes it on. The name given must exist both as the
// field with the F prefix here and as a member of the facade. An equal value returns early, so
// setting it again does not restore a facade member that was changed directly.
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
  // An unset path, a missing file and one that cannot be opened all give an empty text, which
  // makes LerParams fall back to the resource. Trimming makes a file of blanks count as empty too.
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
  // Accepts the resource name with or without ".ini". A match that cannot be opened does not end
  // the search; the next match is tried.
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
  // A services file of the installation wins over the resource shipped in the resource folder; the
  // two are not merged.
  QString texto = LerParamsDoArquivo();
  if (texto.isEmpty()) texto = LerParamsDoRecurso();
  // Splitting on the line feed leaves the carriage return of Windows line ends, which is cut
  // below: "a\r\nb" becomes "a" and "b". An empty text still gives one empty line, not an empty
  // list.
  Params = texto.split(u'\n');
  for (QString& l : Params)
    if (l.endsWith(u'\r')) l.chop(1);
}

void TWebServicesConf::Assign(const TWebServicesConf& De)
{
  Visualizar = De.Visualizar;
  // SetUF ignores a state it does not know, so copying from settings without a valid state keeps
  // the state already here.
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
  // Serial numbers are often pasted in groups, so spaces go and letters become upper case: "12 ab
  // 3f" is stored, and passed to the facade, as "12AB3F". The early return above compares the raw
  // text with this normalised form.
  QString n = v;
  n.remove(u' ');
  FNumeroSerie = n.toUpper().trimmed();
  if (TDFeSSL* ssl = fpConfiguracoes->SSL()) ssl->SetNumeroSerie(FNumeroSerie);
}

void TCertificadosConf::SetSenha(const QByteArray& v)
{
  // The stored password is never decrypted for the comparison: the new one is encrypted with the
  // current key and the results are compared. An empty key means that none was set yet.
  if (!FK.isEmpty() && StrCrypt(v, FK) == FSenha) return;
  // Each change takes a new key, and FSenha can be read only with the FK it was made with, so the
  // two must change together. The facade receives the plain password.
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
  // The password is taken out in plain form and stored again under this object's own key, since
  // De's encrypted bytes belong to De's key. The local copy is cleared as soon as it has been
  // handed on.
  QByteArray senha = De.Senha();
  SetSenha(senha);
  Apaga(senha);
  VerificarValidade = De.VerificarValidade;
}

// ---------------------------------------------------------------------------------------------------------
// TOrdenacaoPath, TArquivosConf

TOrdenacaoPathItem* TOrdenacaoPath::Add()
{
  // The list owns the items and holds them by pointer, so an item returned here stays where it is
  // when the list grows.
  itens_.push_back(std::make_unique<TOrdenacaoPathItem>());
  return itens_.back().get();
}

TOrdenacaoPathItem* TOrdenacaoPath::GetItem(int Index) const
{
  // Valid positions run from 0 to Count() - 1; any other raises EKitListError with the index in
  // its text.
  if (Index < 0 || Index >= Count())
    throw EKitListError(QStringLiteral("Índice fora dos limites da lista (%1)").arg(Index));
  return itens_[size_t(Index)].get();
}

void TOrdenacaoPath::Assign(const TOrdenacaoPath& o)
{
  // The current items are discarded and new ones made, so the two lists do not share item objects.
  Clear();
  for (const auto& i : o.itens_) Add()->Assign(*i);
}

QString TArquivosConf::PathSalvar()
{
  // The default is written into the field on first use: with the program in "/opt/app/" the result
  // is "/opt/app/Docs/". Without an owner there is no default and the path stays empty.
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
  // The default takes ResourceName as it is at the first call and then keeps it, so a different
  // resource name must be set before this path is first asked for.
  if (FIniServicos.isEmpty() && fpConfiguracoes->Owner())
    FIniServicos =
        TConfiguracoes::PastaPrograma() + fpConfiguracoes->WebServices().ResourceName + QStringLiteral(".ini");
  return FIniServicos;
}

void TArquivosConf::SetSepararPorMes(bool v)
{
  FSepararPorMes = v;
  // Day folders sit inside month folders, so turning months off turns days off; SetSepararPorDia
  // keeps the same rule from the other side by turning months on.
  if (!v) FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool v)
{
  FSepararPorDia = v;
  if (v) FSepararPorMes = true;
}

// Appends one folder per entry of OrdenacaoPath to the base, creates the result and returns it.
// With base "Docs/", company, year, month and literal on, CNPJ "12.345.678/0001-90", 5 March 2024
// and the literal "Down", it gives "Docs/12345678000190/2024/03/Down", without a final slash.
QString TArquivosConf::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                               const QString& IE, TDateTime Data, const QString& ModeloDescr)
{
  QString dir = APath.isEmpty() ? PathSalvar() : APath;
  // An order set beforehand wins over these flags, which only fill an empty list. The entries
  // added here stay for later calls, while the flags inside the date part are read each time.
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
      // Without a usable CNPJ from the caller, that of the certificate is taken; if this is empty
      // as well, the level is left out.
      QString doc = LetrasDigitos(CNPJ);
      if (doc.isEmpty())
        if (TDFeSSL* ssl = fpConfiguracoes->SSL()) doc = LetrasDigitos(ssl->CertCNPJ());
      if (!doc.isEmpty()) acrescenta(doc);
      break;
    }
    case opModelo: {
      // The caller's description comes first, then the component's model name, whose base
      // implementation returns an empty text.
      QString m = ModeloDescr;
      if (m.isEmpty() && fpConfiguracoes->Owner()) m = fpConfiguracoes->Owner()->GetNomeModeloDFe();
      acrescenta(m);
      break;
    }
    case opData: {
      // A date of zero means that none was given, and today is used.
      const QDate d = double(Data) == 0 ? QDate::currentDate() : bv::ToQDate(Data);
      if (SepararPorAno) acrescenta(d.toString(QStringLiteral("yyyy")));
      if (FSepararPorMes) {
        // The month carries the year when there is no year folder, so that months of different
        // years do not mix: 5 March 2024 gives "2024/03/05" with year folders and "202403/05"
        // without them.
        acrescenta(d.toString(SepararPorAno ? QStringLiteral("MM") : QStringLiteral("yyyyMM")));
        if (FSepararPorDia) acrescenta(d.toString(QStringLiteral("dd")));
      }
      break;
    }
    case opLiteral:
      // The literal is not repeated when the path so far already ends in it.
      if (!ALiteral.isEmpty() && !dir.endsWith(ALiteral)) acrescenta(ALiteral);
      break;
    case opIE: {
      // Only digits count for a state registration, so a text such as "ISENTO" leaves nothing and
      // adds no level.
      const QString ie = LetrasDigitos(IE).remove(QRegularExpression(QStringLiteral("[^0-9]")));
      if (!ie.isEmpty()) acrescenta(ie);
      break;
    }
    case opNenhum: break;
    }
  }
  // mkpath also creates the missing parent folders. The path is returned whether or not the
  // creation worked.
  if (!QDir(dir).exists()) QDir().mkpath(dir);
  return dir;
}

QString TArquivosConf::BaseDownload(const QString& xNome)
{
  // An unset download folder takes the save folder on first use and keeps it, so a later change of
  // PathSalvar does not move downloads.
  if (DownloadDFe.PathDownload.isEmpty()) DownloadDFe.PathDownload = PathSalvar();
  QString base = DownloadDFe.PathDownload;
  if (DownloadDFe.SepararPorNome && !xNome.isEmpty()) base = PathWithDelim(base) + OnlyAlphaNum(xNome);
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
  // The folder of the event type goes below "Evento" only when literals are on. GetPath has
  // created just the levels above it, so this one is created here.
  if (AdicionarLiteral) {
    dir = PathWithDelim(dir) + TpEventoToDescStr(tipoEvento);
    if (!QDir(dir).exists()) QDir().mkpath(dir);
  }
  return dir;
}

void TArquivosConf::Assign(const TArquivosConf& De)
{
  // The fields are copied, not the getters' results: a path left unset in De stays unset here and
  // later takes this tree's own default.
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

// The section name given here is where Secao and Leitura keep the values of the document kind, so
// it must be in place before a settings file is read or written.
std::unique_ptr<TConfiguracoes> TConfiguracoes::CreateNomearSessao(TKitDFe* AOwner, const QString& aSessaoIni)
{
  auto conf = std::make_unique<TConfiguracoes>(AOwner);
  conf->FPSessaoIni = aSessaoIni;
  return conf;
}

TConfiguracoes::~TConfiguracoes() = default;

TGeralConf& TConfiguracoes::Geral() const
{
  // Made on first use, even through a const tree. The four accessors below work the same way, each
  // with its own factory method.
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

// Null for a tree without an owner, which is why each setter tests the result before passing a
// value on; such a tree only stores values.
TDFeSSL* TConfiguracoes::SSL() const { return owner_ ? &owner_->SSL() : nullptr; }

QString TConfiguracoes::PastaPrograma() { return PathWithDelim(bv::os::PastaExecutavel()); }

void TConfiguracoes::Assign(const TConfiguracoes& De)
{
  // Copies part by part, creating in either tree the parts not used yet. The owner, the INI
  // section name and ChaveCryptINI are not copied.
  Geral().Assign(De.Geral());
  WebServices().Assign(De.WebServices());
  Certificados().Assign(De.Certificados());
  Arquivos().Assign(De.Arquivos());
  RespTec().Assign(De.RespTec());
}

void TConfiguracoes::LerParams(const QString& NomeArqParams)
{
  // Unlike the LerParams of the web service part, there is no fallback: a missing or unreadable
  // file raises, and the services table loaded before stays in place.
  QFile f(NomeArqParams);
  if (!f.exists() || !f.open(QIODevice::ReadOnly))
    throw EKitDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + NomeArqParams);
  QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
  for (QString& l : linhas)
    if (l.endsWith(u'\r')) l.chop(1);
  WebServices().Params = linhas;
}

} // namespace kit

// ---------------------------------------------------------------------------------------------------------
// Settings files

namespace kit {

namespace {

// Sections with fixed names, for values common to the document kinds; the section named by
// SessaoIni holds those of one kind.
const QString kDFe = QStringLiteral("DFe");
const QString kProxy = QStringLiteral("Proxy");

// Writes into the section of the document kind, only when there is one.
struct Secao {
  bv::ini::TIniFile& ini;
  QString nome;
  void Str(const char* chave, const QString& v) const
  {
    if (!nome.isEmpty()) ini.WriteString(nome, QLatin1String(chave), v);
  }
  void Int(const char* chave, int v) const
  {
    if (!nome.isEmpty()) ini.WriteInteger(nome, QLatin1String(chave), v);
  }
  void Bool(const char* chave, bool v) const
  {
    if (!nome.isEmpty()) ini.WriteBool(nome, QLatin1String(chave), v);
  }
};

// The reading counterpart of Secao. Callers pass the current value as the fallback, so a missing
// key, or a tree without a section name, leaves the setting as it is.
struct Leitura {
  const bv::ini::TIniFile& ini;
  QString nome;
  QString Str(const char* chave, const QString& atual) const
  {
    return nome.isEmpty() ? atual : ini.ReadString(nome, QLatin1String(chave), atual);
  }
  int Int(const char* chave, int atual) const
  {
    return nome.isEmpty() ? atual : ini.ReadInteger(nome, QLatin1String(chave), atual);
  }
  bool Bool(const char* chave, bool atual) const
  {
    return nome.isEmpty() ? atual : ini.ReadBool(nome, QLatin1String(chave), atual);
  }
};

} // namespace

// Enums are stored as their numeric values, so reordering one changes the meaning of existing
// files. The preset is not written, because the three libraries determine it again on reading.
void TGeralConf::GravarIni(bv::ini::TIniFile& AIni) const
{
  AIni.WriteInteger(kDFe, QStringLiteral("SSLCryptLib"), FSSLCryptLib);
  AIni.WriteInteger(kDFe, QStringLiteral("SSLHttpLib"), FSSLHttpLib);
  AIni.WriteInteger(kDFe, QStringLiteral("SSLXmlSignLib"), FSSLXmlSignLib);
  const Secao s{AIni, fpConfiguracoes->SessaoIni()};
  s.Int("FormaEmissao", FormaEmissao);
  s.Bool("SalvarGer", Salvar);
  s.Bool("ExibirErroSchema", ExibirErroSchema);
  s.Str("FormatoAlerta", FFormatoAlerta);
  s.Bool("RetirarAcentos", RetirarAcentos);
  s.Bool("RetirarEspacos", RetirarEspacos);
  s.Bool("IdentarXML", IdentarXML);
  s.Bool("ValidarDigest", ValidarDigest);
}

void TGeralConf::LerIni(const bv::ini::TIniFile& AIni)
{
  SetSSLCryptLib(TSSLCryptLib(AIni.ReadInteger(kDFe, QStringLiteral("SSLCryptLib"), FSSLCryptLib)));
  SetSSLHttpLib(TSSLHttpLib(AIni.ReadInteger(kDFe, QStringLiteral("SSLHttpLib"), FSSLHttpLib)));
  SetSSLXmlSignLib(TSSLXmlSignLib(AIni.ReadInteger(kDFe, QStringLiteral("SSLXmlSignLib"), FSSLXmlSignLib)));
  const Leitura l{AIni, fpConfiguracoes->SessaoIni()};
  FormaEmissao = TKitTipoEmissao(l.Int("FormaEmissao", FormaEmissao));
  Salvar = l.Bool("SalvarGer", Salvar);
  ExibirErroSchema = l.Bool("ExibirErroSchema", ExibirErroSchema);
  FFormatoAlerta = l.Str("FormatoAlerta", FFormatoAlerta);
  RetirarAcentos = l.Bool("RetirarAcentos", RetirarAcentos);
  RetirarEspacos = l.Bool("RetirarEspacos", RetirarEspacos);
  IdentarXML = l.Bool("IdentarXML", IdentarXML);
  ValidarDigest = l.Bool("ValidarDigest", ValidarDigest);
}

// The proxy password is not written, though LerIni still accepts it. The state's code is left out
// as well, since SetUF derives it.
void TWebServicesConf::GravarIni(bv::ini::TIniFile& AIni) const
{
  AIni.WriteString(kDFe, QStringLiteral("UF"), FUF);
  AIni.WriteInteger(kDFe, QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao);
  AIni.WriteString(kDFe, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr);
  AIni.WriteString(kProxy, QStringLiteral("Servidor"), FProxyHost);
  AIni.WriteString(kProxy, QStringLiteral("Porta"), FProxyPort);
  AIni.WriteString(kProxy, QStringLiteral("Usuario"), FProxyUser);
  const Secao s{AIni, fpConfiguracoes->SessaoIni()};
  s.Bool("Visualizar", Visualizar);
  s.Int("Ambiente", Ambiente);
  // The unsigned value passes through a signed integer and LerIni converts it back: 4294967295 is
  // written as -1 and read as 4294967295 again.
  s.Int("AguardarConsultaRet", int(AguardarConsultaRet));
  s.Int("Tentativas", FTentativas);
  s.Int("IntervaloTentativas", int(FIntervaloTentativas));
  s.Bool("AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
  s.Bool("SalvarWS", Salvar);
  s.Int("Timeout", FTimeOut);
  s.Bool("TimeoutPorThread", FTimeOutPorThread);
  s.Str("QuebradeLinha", QuebradeLinha);
  s.Int("SSLType", FSSLType);
  s.Str("ArquivoCA", FArquivoCA);
}

void TWebServicesConf::LerIni(const bv::ini::TIniFile& AIni, bool ValidarAmbiente)
{
  SetUF(AIni.ReadString(kDFe, QStringLiteral("UF"), FUF));
  TimeZoneConf.ModoDeteccao =
      TTimeZoneModoDeteccao(AIni.ReadInteger(kDFe, QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao));
  TimeZoneConf.TimeZoneStr = AIni.ReadString(kDFe, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr);
  SetProxyHost(AIni.ReadString(kProxy, QStringLiteral("Servidor"), FProxyHost));
  SetProxyPort(AIni.ReadString(kProxy, QStringLiteral("Porta"), FProxyPort));
  SetProxyUser(AIni.ReadString(kProxy, QStringLiteral("Usuario"), FProxyUser));
  if (AIni.ValueExists(kProxy, QStringLiteral("Senha"))) {
    // Files of older installations may carry it.
    QByteArray senha = QByteArray::fromBase64(AIni.ReadString(kProxy, QStringLiteral("Senha")).toLatin1());
    // Without a configured key the proxy host serves as the key, so the host must be read before
    // the password, as it is above.
    const QByteArray chave = fpConfiguracoes->ChaveCryptINI.isEmpty() ? FProxyHost.toUtf8() : fpConfiguracoes->ChaveCryptINI;
    SetProxyPass(QString::fromUtf8(StrCrypt(senha, chave)));
    Apaga(senha);
  }
  const Leitura l{AIni, fpConfiguracoes->SessaoIni()};
  Visualizar = l.Bool("Visualizar", Visualizar);
  const int ambiente = l.Int("Ambiente", Ambiente);
  // Checked as a plain number before it becomes an enum. A value such as 2 raises when
  // ValidarAmbiente is set, after the state and proxy have already been applied; otherwise the
  // current environment is kept.
  if (ambiente < 0 || ambiente > 1) {
    if (ValidarAmbiente)
      throw EKitConversaoEnumeradoException(QStringLiteral("%1 não é valor válido para TKitTipoAmbiente").arg(ambiente));
  } else {
    Ambiente = TKitTipoAmbiente(ambiente);
  }
  AguardarConsultaRet = uint32_t(l.Int("AguardarConsultaRet", int(AguardarConsultaRet)));
  SetTentativas(l.Int("Tentativas", FTentativas));
  SetIntervaloTentativas(uint32_t(l.Int("IntervaloTentativas", int(FIntervaloTentativas))));
  AjustaAguardaConsultaRet = l.Bool("AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
  Salvar = l.Bool("SalvarWS", Salvar);
  SetTimeOut(l.Int("Timeout", FTimeOut));
  SetTimeOutPorThread(l.Bool("TimeoutPorThread", FTimeOutPorThread));
  QuebradeLinha = l.Str("QuebradeLinha", QuebradeLinha);
  SetSSLType(TSSLType(l.Int("SSLType", FSSLType)));
  SetArquivoCA(l.Str("ArquivoCA", FArquivoCA));
}

void TCertificadosConf::GravarIni(bv::ini::TIniFile& AIni) const
{
  AIni.WriteString(kDFe, QStringLiteral("URLPFX"), FURLPFX);
  AIni.WriteString(kDFe, QStringLiteral("ArquivoPFX"), FArquivoPFX);
  // The certificate is binary, so it is stored as base64 text. The password is not written with
  // it.
  AIni.WriteString(kDFe, QStringLiteral("DadosPFX"), QString::fromLatin1(FDadosPFX.toBase64()));
  AIni.WriteString(kDFe, QStringLiteral("NumeroSerie"), FNumeroSerie);
  AIni.WriteBool(kDFe, QStringLiteral("VerificarValidade"), VerificarValidade);
}

void TCertificadosConf::LerIni(const bv::ini::TIniFile& AIni)
{
  SetURLPFX(AIni.ReadString(kDFe, QStringLiteral("URLPFX"), FURLPFX));
  SetArquivoPFX(AIni.ReadString(kDFe, QStringLiteral("ArquivoPFX"), FArquivoPFX));
  // The fallback is the current certificate encoded the same way, so a missing key decodes to
  // equal bytes and SetDadosPFX returns without touching the facade.
  SetDadosPFX(QByteArray::fromBase64(
      AIni.ReadString(kDFe, QStringLiteral("DadosPFX"), QString::fromLatin1(FDadosPFX.toBase64())).toLatin1()));
  SetNumeroSerie(AIni.ReadString(kDFe, QStringLiteral("NumeroSerie"), FNumeroSerie));
  VerificarValidade = AIni.ReadBool(kDFe, QStringLiteral("VerificarValidade"), VerificarValidade);
  if (AIni.ValueExists(kDFe, QStringLiteral("Senha"))) {
    QByteArray senha = QByteArray::fromBase64(AIni.ReadString(kDFe, QStringLiteral("Senha")).toLatin1());
    // Decrypted with ChaveCryptINI, which must therefore be set before loading. SetSenha encrypts
    // the result again under its own key, and both temporary buffers are cleared afterwards.
    QByteArray plana = StrCrypt(senha, fpConfiguracoes->ChaveCryptINI);
    SetSenha(plana);
    Apaga(senha);
    Apaga(plana);
  }
}

// Not const, because the path getters fill in their defaults: with an owner, the file receives the
// resolved folders even if none was configured.
void TArquivosConf::GravarIni(bv::ini::TIniFile& AIni)
{
  const Secao s{AIni, fpConfiguracoes->SessaoIni()};
  s.Str("PathSalvar", PathSalvar());
  s.Str("PathSchemas", PathSchemas());
  s.Str("IniServicos", IniServicos());
  s.Bool("SalvarArq", Salvar);
  s.Bool("AdicionarLiteral", AdicionarLiteral);
  s.Bool("SepararPorCNPJ", SepararPorCNPJ);
  s.Bool("SepararPorIE", SepararPorIE);
  s.Bool("SepararPorModelo", SepararPorModelo);
  s.Bool("SepararPorAno", SepararPorAno);
  s.Bool("SepararPorMes", FSepararPorMes);
  s.Bool("SepararPorDia", FSepararPorDia);
  s.Str("Download.PathDownload", DownloadDFe.PathDownload);
  s.Bool("Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(const bv::ini::TIniFile& AIni)
{
  const Leitura l{AIni, fpConfiguracoes->SessaoIni()};
  // The raw field is the fallback here, not the getter, so reading a file without this key does
  // not fix the default folder.
  FPathSalvar = l.Str("PathSalvar", FPathSalvar);
  FPathSchemas = l.Str("PathSchemas", FPathSchemas);
  SetIniServicos(l.Str("IniServicos", FIniServicos));
  Salvar = l.Bool("SalvarArq", Salvar);
  AdicionarLiteral = l.Bool("AdicionarLiteral", AdicionarLiteral);
  SepararPorCNPJ = l.Bool("SepararPorCNPJ", SepararPorCNPJ);
  SepararPorIE = l.Bool("SepararPorIE", SepararPorIE);
  SepararPorModelo = l.Bool("SepararPorModelo", SepararPorModelo);
  SepararPorAno = l.Bool("SepararPorAno", SepararPorAno);
  // Month must come before day. With month 0 and day 1 in the file, the first call clears both and
  // the second turns both on; in the reverse order the day setting would be lost. If the day key
  // is missing, its fallback is the value the month call left.
  SetSepararPorMes(l.Bool("SepararPorMes", FSepararPorMes));
  SetSepararPorDia(l.Bool("SepararPorDia", FSepararPorDia));
  DownloadDFe.PathDownload = l.Str("Download.PathDownload", DownloadDFe.PathDownload);
  DownloadDFe.SepararPorNome = l.Bool("Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

void TRespTecConf::GravarIni(bv::ini::TIniFile& AIni) const
{
  Secao{AIni, fpConfiguracoes->SessaoIni()}.Int("IdCSRT", IdCSRT);
}

// CSRT is read when the section has it, but GravarIni writes only IdCSRT.
void TRespTecConf::LerIni(const bv::ini::TIniFile& AIni)
{
  const Leitura l{AIni, fpConfiguracoes->SessaoIni()};
  IdCSRT = l.Int("IdCSRT", IdCSRT);
  CSRT = l.Str("CSRT", CSRT);
}

void TConfiguracoes::GravarIni(bv::ini::TIniFile& AIni)
{
  Geral().GravarIni(AIni);
  WebServices().GravarIni(AIni);
  Certificados().GravarIni(AIni);
  Arquivos().GravarIni(AIni);
  RespTec().GravarIni(AIni);
}

void TConfiguracoes::LerIni(const bv::ini::TIniFile& AIni, bool ValidarAmbiente)
{
  // The parts are applied one after another with no way back: if the web service part raises on an
  // invalid environment, the general settings are already changed and the certificate, file and
  // technical-contact parts are still the old ones.
  Geral().LerIni(AIni);
  WebServices().LerIni(AIni, ValidarAmbiente);
  Certificados().LerIni(AIni);
  Arquivos().LerIni(AIni);
  RespTec().LerIni(AIni);
}

} // namespace kit
