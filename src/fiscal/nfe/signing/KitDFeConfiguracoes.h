#pragma once
// The settings tree of the fiscal-document component: general, web-service, certificate, file and
// technical-responsible groups. Settings the facade also holds are pushed to the owner's TDFeSSL the
// moment they change; the file group computes the folders of saved XML.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/signing/KitDFeSSL.h"
#include "platform/ini/IniFiles.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace kit {

class TKitDFe;
class TConfiguracoes;

// A number read from a settings file that names no member of its enumeration.
class EKitConversaoEnumeradoException : public EKitException {
public:
  using EKitException::EKitException;
};

enum TSSLLib : uint8_t { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum TTagOrdenacaoPath : uint8_t { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };
enum TTimeZoneModoDeteccao : uint8_t { tzSistema, tzPCN, tzManual };

// Gives a text a trailing "/" (trimmed; an empty text stays empty).
QString PathWithDelim(const QString& s);

class TTimeZoneConf {
public:
  TTimeZoneModoDeteccao ModoDeteccao = tzSistema;
  QString TimeZoneStr;
  void Assign(const TTimeZoneConf& o) { *this = o; }
};

class TGeralConf {
public:
  explicit TGeralConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}
  virtual ~TGeralConf() = default;
  virtual void Assign(const TGeralConf& De);
  virtual void GravarIni(bv::ini::TIniFile& AIni) const;
  virtual void LerIni(const bv::ini::TIniFile& AIni);

  TSSLLib SSLLib() const { return FSSLLib; }
  void SetSSLLib(TSSLLib v);
  TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
  void SetSSLCryptLib(TSSLCryptLib v);
  TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
  void SetSSLHttpLib(TSSLHttpLib v);
  TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
  void SetSSLXmlSignLib(TSSLXmlSignLib v);
  TKitTipoEmissao FormaEmissao = teNormal;
  int FormaEmissaoCodigo() const;
  bool Salvar = true;
  bool ExibirErroSchema = true;
  // The stored pattern when it holds a placeholder; otherwise the default pattern.
  QString FormatoAlerta() const;
  void SetFormatoAlerta(const QString& v) { FFormatoAlerta = v; }
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  bool ValidarDigest = true;

  static constexpr const char* FormatoAlertaPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

protected:
  TConfiguracoes* fpConfiguracoes;

private:
  void CalcularSSLLib();
  TSSLLib FSSLLib = libNone;
  TSSLCryptLib FSSLCryptLib = cryNone;
  TSSLHttpLib FSSLHttpLib = httpNone;
  TSSLXmlSignLib FSSLXmlSignLib = xsNone;
  QString FFormatoAlerta = QString::fromUtf8(FormatoAlertaPadrao);
  bool FCalcSSLLib = true;
};

class TWebServicesConf {
public:
  explicit TWebServicesConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}
  virtual ~TWebServicesConf() = default;
  virtual void Assign(const TWebServicesConf& De);
  virtual void GravarIni(bv::ini::TIniFile& AIni) const;
  virtual void LerIni(const bv::ini::TIniFile& AIni, bool ValidarAmbiente);

  bool Visualizar = false;
  QString UF() const { return FUF; }
  // One of the 27 state abbreviations in upper case; anything else is ignored.
  void SetUF(const QString& v);
  int UFCodigo() const { return FUFCodigo; }
  TKitTipoAmbiente Ambiente = taHomologacao;
  int AmbienteCodigo() const;
  QString ProxyHost() const { return FProxyHost; }
  void SetProxyHost(const QString& v);
  QString ProxyPort() const { return FProxyPort; }
  void SetProxyPort(const QString& v);
  QString ProxyUser() const { return FProxyUser; }
  void SetProxyUser(const QString& v);
  QString ProxyPass() const { return FProxyPass; }
  void SetProxyPass(const QString& v);
  uint32_t AguardarConsultaRet = 0;
  int Tentativas() const { return FTentativas; }
  void SetTentativas(int v) { FTentativas = v <= 0 ? 5 : v; }
  uint32_t IntervaloTentativas() const { return FIntervaloTentativas; }
  void SetIntervaloTentativas(uint32_t v) { FIntervaloTentativas = v <= 1000 ? 1000 : v; }
  bool AjustaAguardaConsultaRet = false;
  bool Salvar = false;
  QStringList Params;
  int TimeOut() const { return FTimeOut; }
  void SetTimeOut(int v);
  bool TimeOutPorThread() const { return FTimeOutPorThread; }
  void SetTimeOutPorThread(bool v);
  QString QuebradeLinha = QStringLiteral("|");
  TTimeZoneConf TimeZoneConf;
  TSSLType SSLType() const { return FSSLType; }
  void SetSSLType(TSSLType v);
  // The CA file against which the services' servers are verified (the fiscal chain is not in the system's
  // bundle); pushed to the facade.
  QString ArquivoCA() const { return FArquivoCA; }
  void SetArquivoCA(const QString& v);
  QString ResourceName = QStringLiteral("KitServicos");

  // The services table text: the file IniServicos when it exists and gives text, else the resource.
  virtual QString LerParamsDoArquivo();
  virtual QString LerParamsDoRecurso();
  void LerParams();
  // The folder of the program's built-in services tables (":/servicos"; tests point it elsewhere).
  QString PastaRecursos = QStringLiteral(":/servicos");

protected:
  TConfiguracoes* fpConfiguracoes;

private:
  TSSLType FSSLType = LT_TLSv1_2;
  int FTimeOut = 5000;
  bool FTimeOutPorThread = false;
  QString FUF = QStringLiteral("SP");
  int FUFCodigo = 35;
  QString FProxyHost, FProxyPort, FProxyUser, FProxyPass, FArquivoCA;
  int FTentativas = 5;
  uint32_t FIntervaloTentativas = 1000;
};

class TCertificadosConf {
public:
  explicit TCertificadosConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}
  virtual ~TCertificadosConf();
  virtual void Assign(const TCertificadosConf& De);
  // The password is never written; a file that carries one is still read.
  virtual void GravarIni(bv::ini::TIniFile& AIni) const;
  virtual void LerIni(const bv::ini::TIniFile& AIni);

  QString URLPFX() const { return FURLPFX; }
  void SetURLPFX(const QString& v);
  QString ArquivoPFX() const { return FArquivoPFX; }
  void SetArquivoPFX(const QString& v);
  QByteArray DadosPFX() const { return FDadosPFX; }
  void SetDadosPFX(const QByteArray& v);
  QString NumeroSerie() const { return FNumeroSerie; }
  void SetNumeroSerie(const QString& v);
  // Kept scrambled with a key from the clock; pushed in plain to the facade, which scrambles its own copy.
  QByteArray Senha() const { return StrCrypt(FSenha, FK); }
  void SetSenha(const QByteArray& v);
  bool VerificarValidade = true;

protected:
  TConfiguracoes* fpConfiguracoes;

private:
  QByteArray FDadosPFX;
  QByteArray FSenha;
  QByteArray FK;
  QString FNumeroSerie, FArquivoPFX, FURLPFX;
};

class TOrdenacaoPathItem {
public:
  TTagOrdenacaoPath Item = opNenhum;
  void Assign(const TOrdenacaoPathItem& o) { Item = o.Item; }
};

class TOrdenacaoPath {
public:
  TOrdenacaoPathItem* Add();
  int Count() const { return int(itens_.size()); }
  TOrdenacaoPathItem* GetItem(int Index) const;
  void SetItem(int Index, const TOrdenacaoPathItem& Value) { GetItem(Index)->Assign(Value); }
  void Clear() { itens_.clear(); }
  void Assign(const TOrdenacaoPath& o);

private:
  std::vector<std::unique_ptr<TOrdenacaoPathItem>> itens_;
};

class TDownloadConf {
public:
  QString PathDownload;
  bool SepararPorNome = false;
  void Assign(const TDownloadConf& o) { *this = o; }
};

class TArquivosConf {
public:
  explicit TArquivosConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}
  virtual ~TArquivosConf() = default;
  virtual void Assign(const TArquivosConf& De);
  virtual void GravarIni(bv::ini::TIniFile& AIni);
  virtual void LerIni(const bv::ini::TIniFile& AIni);

  // Trimmed, with a trailing delimiter; the default beside the program is stored on first read.
  QString PathSalvar();
  void SetPathSalvar(const QString& v) { FPathSalvar = v; }
  QString PathSchemas();
  void SetPathSchemas(const QString& v) { FPathSchemas = v; }
  QString IniServicos();
  void SetIniServicos(const QString& v) { FIniServicos = v; }
  bool Salvar = true;
  bool AdicionarLiteral = false;
  bool SepararPorCNPJ = false;
  bool SepararPorIE = false;
  bool SepararPorModelo = false;
  TOrdenacaoPath OrdenacaoPath;
  bool SepararPorAno = false;
  bool SepararPorMes() const { return FSepararPorMes; }
  void SetSepararPorMes(bool v);
  bool SepararPorDia() const { return FSepararPorDia; }
  void SetSepararPorDia(bool v);
  TDownloadConf DownloadDFe;

  // The folder for a file (created when missing).
  virtual QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ, const QString& IE,
                          TDateTime Data, const QString& ModeloDescr = {});
  QString GetPathDownload(const QString& xNome, const QString& CNPJ, const QString& IE, TDateTime Data);
  QString GetPathDownloadEvento(TKitTipoEvento tipoEvento, const QString& xNome, const QString& CNPJ,
                                const QString& IE, TDateTime Data);

protected:
  TConfiguracoes* fpConfiguracoes;

private:
  QString BaseDownload(const QString& xNome);
  QString FPathSalvar, FPathSchemas, FIniServicos;
  bool FSepararPorMes = false;
  bool FSepararPorDia = false;
};

class TRespTecConf {
public:
  explicit TRespTecConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}
  virtual ~TRespTecConf() = default;
  virtual void Assign(const TRespTecConf& De) { IdCSRT = De.IdCSRT; CSRT = De.CSRT; }
  // The CSRT is a secret of the installation: never written.
  virtual void GravarIni(bv::ini::TIniFile& AIni) const;
  virtual void LerIni(const bv::ini::TIniFile& AIni);
  int IdCSRT = 0;
  QString CSRT;

protected:
  TConfiguracoes* fpConfiguracoes;
};

class TConfiguracoes {
public:
  // AOwner: the component the configuration belongs to, or none.
  explicit TConfiguracoes(TKitDFe* AOwner);
  // A configuration whose own keys go in the INI section aSessaoIni.
  static std::unique_ptr<TConfiguracoes> CreateNomearSessao(TKitDFe* AOwner, const QString& aSessaoIni);
  virtual ~TConfiguracoes();
  TConfiguracoes(const TConfiguracoes&) = delete;
  TConfiguracoes& operator=(const TConfiguracoes&) = delete;
  // The groups, made by the factories on first use.
  TGeralConf& Geral() const;
  TWebServicesConf& WebServices() const;
  TCertificadosConf& Certificados() const;
  TArquivosConf& Arquivos() const;
  TRespTecConf& RespTec() const;
  QString SessaoIni() const { return FPSessaoIni; }
  QByteArray ChaveCryptINI;

  virtual void Assign(const TConfiguracoes& De);
  // Every setting in an INI file (sections "DFe", "Proxy" and SessaoIni); passwords and codes that are
  // secrets are not written. Reading goes through the setters, the current values as defaults.
  virtual void GravarIni(bv::ini::TIniFile& AIni);
  virtual void LerIni(const bv::ini::TIniFile& AIni, bool ValidarAmbiente = true);
  // Loads the lines of a services file into WebServices.Params.
  void LerParams(const QString& NomeArqParams);

  TKitDFe* Owner() const { return owner_; }
  // The owner's facade, or none without an owner.
  TDFeSSL* SSL() const;
  // The folder of the running program with its trailing "/".
  static QString PastaPrograma();

protected:
  // The factories are const so the groups can be made on first use.
  virtual std::unique_ptr<TGeralConf> CreateGeralConf() const { return std::make_unique<TGeralConf>(Self()); }
  virtual std::unique_ptr<TWebServicesConf> CreateWebServicesConf() const { return std::make_unique<TWebServicesConf>(Self()); }
  virtual std::unique_ptr<TCertificadosConf> CreateCertificadosConf() const { return std::make_unique<TCertificadosConf>(Self()); }
  virtual std::unique_ptr<TArquivosConf> CreateArquivosConf() const { return std::make_unique<TArquivosConf>(Self()); }
  virtual std::unique_ptr<TRespTecConf> CreateRespTecConf() const { return std::make_unique<TRespTecConf>(Self()); }
  TConfiguracoes* Self() const { return const_cast<TConfiguracoes*>(this); }
  QString FPSessaoIni;

private:
  TKitDFe* owner_;
  mutable std::unique_ptr<TGeralConf> FPGeral;
  mutable std::unique_ptr<TWebServicesConf> FPWebServices;
  mutable std::unique_ptr<TCertificadosConf> FPCertificados;
  mutable std::unique_ptr<TArquivosConf> FPArquivos;
  mutable std::unique_ptr<TRespTecConf> FPRespTec;
};

} // namespace kit
