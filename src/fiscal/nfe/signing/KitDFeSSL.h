#pragma once
// The signing, certificate and HTTPS facade of the fiscal-document component: certificate loading, digests
// and signatures (crypto object), HTTPS requests with the client certificate (HTTP object), XML signing,
// signature checks and schema validation (XML-signature object). The three library objects are exchanged
// by the three library choices.
#include "fiscal/nfe/signing/KitDFe.SSLTipos.h"
#include "platform/rtl/DateTime.h"
#include "platform/xml/KitExceptions.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

class TKitXmlDocument;

enum TSSLCryptLib : uint8_t { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt, cryCNGCrypt };
enum TSSLHttpLib : uint8_t { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib : uint8_t { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLHashOutput : uint8_t { outHexa, outBase64, outBinary };
enum TSSLC14NMode : uint8_t { cmC14N_1_0, cmC14N_EXCLUSIVE };
enum TSSLStoreLocation : uint8_t { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum TSSLTipoCertificado : uint8_t { tpcDesconhecido, tpcA1, tpcA3 };
enum TSSLType : uint8_t { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };

// A connection that did not answer in time.
class EKitDFeExceptionTimeOut : public EKitDFeException {
public:
  using EKitDFeException::EKitDFeException;
};

// The text cipher of the passwords kept in memory: byte i of the value exclusive-or byte i of the key (the
// key repeated); a byte equal to its key byte stays unchanged. The same call unscrambles.
QByteArray StrCrypt(const QByteArray& valor, const QByteArray& chave);
// A new scrambling key from the time of day: hours, minutes, seconds and milliseconds as nine digits.
QByteArray ChaveDoRelogio();
// Overwrites the bytes before the array lets them go.
void Apaga(QByteArray& segredo);
// The whole seconds a send thread is given: TimeOut / 1000 rounded to nine places, then truncated.
qint64 SegundosDoPrazo(int TimeOut);

class TDFeSSL;

// The data of a certificate.
class TDadosCertificado {
public:
  TDadosCertificado() { Clear(); }
  void Clear();

  QString NumeroSerie;
  QString IssuerName() const { return issuerName_; }
  void SetIssuerName(const QString& v);
  QString Certificadora() const { return certificadora_; }
  TDateTime DataVenc;
  TDateTime DataInicioValidade;
  QString SubjectName() const { return subjectName_; }
  void SetSubjectName(const QString& v);
  QString RazaoSocial() const { return razaoSocial_; }
  QString CNPJ() const { return cnpj_; }
  TSSLTipoCertificado Tipo = tpcDesconhecido;
  QString DERBase64;
  QString ThumbPrint;

private:
  QString issuerName_, certificadora_, subjectName_, razaoSocial_, cnpj_;
};

// An owning list of certificate data.
class TListaCertificados {
public:
  TDadosCertificado* New();
  int Add(std::unique_ptr<TDadosCertificado> obj);
  int Count() const { return int(itens_.size()); }
  // An index outside the list raises EKitListError.
  TDadosCertificado* GetObject(int index) const;
  void SetObject(int index, std::unique_ptr<TDadosCertificado> item);
  void Clear() { itens_.clear(); }

private:
  std::vector<std::unique_ptr<TDadosCertificado>> itens_;
};

// The crypto object: certificate loading, digests and signatures. The base offers only the file route.
class TDFeSSLCryptClass {
public:
  explicit TDFeSSLCryptClass(TDFeSSL* ADFeSSL);
  virtual ~TDFeSSLCryptClass() = default;
  TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
  TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

  virtual QByteArray GetCertPFXData();
  virtual void CarregarCertificadoDeArquivoPFX();
  virtual void CarregarCertificadoDeURLPFX();
  virtual void CarregarCertificadoDeDadosPFX();
  virtual void CarregarCertificadoDeNumeroSerie();
  virtual void LerInfoCertificadoCarregado() {}
  virtual void Clear();
  virtual QString Versao() { return {}; }
  // The raw digest of the data; with Assina the RSA signature of it with the certificate's private key.
  virtual QByteArray CalcHash(const QByteArray& dados, TSSLDgst Digest, bool Assina);
  virtual bool ValidarHash(const QByteArray& dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado);
  virtual void DescarregarCertificado();
  virtual QString SelecionarCertificado();
  virtual void LerCertificadosStore();
  virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);
  virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLCryptClass"); }

  void CarregarCertificado();
  void CarregarCertificadoSeNecessario();
  bool CertificadoLido() const { return certificadoLido_; }
  QString CertNumeroSerie();
  QString CertIssuerName();
  QString CertCertificadora();
  TDateTime CertDataVenc();
  QString CertSubjectName();
  QString CertRazaoSocial();
  QString CertCNPJ();
  TSSLTipoCertificado CertTipo();
  TDadosCertificado& DadosCertificado() { return dados_; }
  TListaCertificados& ListaCertificados() { return lista_; }

protected:
  [[noreturn]] void NaoSuportado(const QString& operacao) const;
  // Loads before a Cert... value is read, when nothing is loaded yet.
  void CarregaParaLer();
  TDFeSSL* FpDFeSSL;
  bool certificadoLido_ = false;

private:
  TDadosCertificado dados_;
  TListaCertificados lista_;
};

// The header lists of a request and an answer.
class THttpHeader {
public:
  void AddHeader(const QString& nome, const QString& valor) { itens_.append({nome, valor}); }
  void Clear() { itens_.clear(); }
  int Count() const { return int(itens_.size()); }
  // The first value of that name (case-insensitive); empty when missing.
  QString GetHeaderValue(const QString& nome) const;
  const QList<QPair<QString, QString>>& Itens() const { return itens_; }

private:
  QList<QPair<QString, QString>> itens_;
};

// The HTTP object: one request at a time, with the facade's certificate as client certificate.
class TDFeSSLHttpClass {
public:
  explicit TDFeSSLHttpClass(TDFeSSL* ADFeSSL);
  virtual ~TDFeSSLHttpClass() = default;
  TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
  TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

  virtual void ConfigurarConexao();
  virtual QString GetLastErrorDesc() { return {}; }
  virtual void Execute();
  // Cancels a request running in another thread, or the next one: an aborted object stays aborted.
  virtual void Abortar() {}

  QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                 const QString& AMimeType, const QString& AAuthorizationHeader = {},
                 bool AValidateReturnCode = true);
  void HTTPMethod(const QString& AMethod, const QString& AURL);
  void Clear();

  QByteArray DataReq;
  QByteArray DataResp;
  THttpHeader HeaderReq;
  THttpHeader HeaderResp;
  QString URL, Method, SoapAction, MimeType;
  int HTTPResultCode() const { return FpHTTPResultCode; }
  int InternalErrorCode() const { return FpInternalErrorCode; }
  QString LastErrorDesc() { return GetLastErrorDesc(); }

protected:
  TDFeSSL* FpDFeSSL;
  int FpHTTPResultCode = 0;
  int FpInternalErrorCode = 0;
};

// The XML-signature object.
class TDFeSSLXmlSignClass {
public:
  explicit TDFeSSLXmlSignClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}
  virtual ~TDFeSSLXmlSignClass() = default;
  TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
  TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

  virtual QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                          const QString& SignatureNode, const QString& SelectionNamespaces,
                          const QString& IdSignature, const QString& IdAttr, const QString& IdSignatureValue);
  // Signs the document in place: the Signature becomes the last child of docElement. By default through
  // the text form (Assinar) and back.
  virtual void AssinarDocumento(TKitXmlDocument& Documento, const QString& docElement, const QString& infElement,
                                const QString& SignatureNode, const QString& SelectionNamespaces,
                                const QString& IdSignature, const QString& IdAttr,
                                const QString& IdSignatureValue);
  virtual bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
  virtual bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                   const QString& SignatureNode, const QString& SelectionNamespaces,
                                   const QString& IdSignature, const QString& IdAttr);
  virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLXmlSignClass"); }

  // The signature method of a signed document: dgstSHA1, dgstSHA256 or dgstSHA512.
  static TSSLDgst ObterAlgoritmoDigest(const QString& ConteudoXML);

protected:
  TDFeSSL* FpDFeSSL;
};

// The hook run before signing; it may change ConteudoXML, which then is the result.
using TDFeSSLAntesDeAssinar =
    std::function<void(QString& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces,
                       const QString& IdSignature)>;

class TDFeSendThread;

// The HTTP object over libcurl (the one of every library choice but httpNone).
std::unique_ptr<TDFeSSLHttpClass> NovoHttpCurl(TDFeSSL* ADFeSSL);

class TDFeSSL {
public:
  TDFeSSL();
  virtual ~TDFeSSL();
  TDFeSSL(const TDFeSSL&) = delete;
  TDFeSSL& operator=(const TDFeSSL&) = delete;

  void Clear();

  // Library choices; a refused choice raises EKitDFeException and changes nothing.
  TSSLCryptLib SSLCryptLib() const { return sslCryptLib_; }
  void SetSSLCryptLib(TSSLCryptLib v);
  TSSLHttpLib SSLHttpLib() const { return sslHttpLib_; }
  void SetSSLHttpLib(TSSLHttpLib v);
  TSSLXmlSignLib SSLXmlSignLib() const { return sslXmlSignLib_; }
  void SetSSLXmlSignLib(TSSLXmlSignLib v);

  TSSLType SSLType = LT_TLSv1_2;
  TSSLDgst SSLDgst = dgstSHA1;
  TSSLC14NMode SSLC14NMode = cmC14N_1_0;
  TSSLStoreLocation StoreLocation = slCurrentUser;
  // The certificate store: a folder of PFX files. An absolute path is the folder; any other name is a
  // sub-folder of "Certificados" beside the program.
  QString StoreName = QStringLiteral("My");
  QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  int TimeOut = 5000;
  bool TimeOutPorThread = false;
  QString NameSpaceURI;
  bool UseCertificateHTTP = true;
  // The CA file against which HTTPS peers are verified; empty: the system's CA bundle.
  QString ArquivoCA;
  TDFeSSLAntesDeAssinar AntesDeAssinar;

  // Certificate sources.
  QString ArquivoPFX() const { return arquivoPFX_; }
  void SetArquivoPFX(const QString& v);
  QByteArray DadosPFX() const { return dadosPFX_; }
  void SetDadosPFX(const QByteArray& v);
  QString URLPFX() const { return urlPFX_; }
  void SetURLPFX(const QString& v);
  QString NumeroSerie() const { return numeroSerie_; }
  void SetNumeroSerie(const QString& v);
  // The plain password (the library objects read it to open the PFX); kept scrambled.
  QByteArray Senha() const;
  void SetSenha(const QByteArray& v);

  // Certificate.
  void CarregarCertificado();
  void CarregarCertificadoSeNecessario();
  void DescarregarCertificado();
  bool CertificadoLido() const;
  QString CertNumeroSerie();
  TDateTime CertDataVenc();
  QString CertCertificadora();
  QString CertIssuerName();
  QString CertSubjectName();
  QString CertRazaoSocial();
  QString CertCNPJ();
  TSSLTipoCertificado CertTipo();
  TDadosCertificado& DadosCertificado();
  TListaCertificados& ListaCertificados();
  QString SelecionarCertificado();
  void LerCertificadosStore();
  virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);
  void ValidarCNPJCertificado(const QString& CNPJDocumento);
  // The folder of the certificate store.
  QString PastaStore() const;

  // Signing and validation.
  QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                  const QString& SignatureNode = {}, const QString& SelectionNamespaces = {},
                  const QString& IdSignature = {}, const QString& IdAttr = {},
                  const QString& IdSignatureValue = {});
  // The same signature made on a document already built, in place, without writing and parsing it again
  // (a hook run before signing sees its text, as with Assinar).
  void AssinarDocumento(TKitXmlDocument& Documento, const QString& docElement, const QString& infElement,
                        const QString& SignatureNode = {}, const QString& SelectionNamespaces = {},
                        const QString& IdSignature = {}, const QString& IdAttr = {},
                        const QString& IdSignatureValue = {});
  bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
  bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement = {},
                           const QString& SignatureNode = {}, const QString& SelectionNamespaces = {},
                           const QString& IdSignature = {}, const QString& IdAttr = {});

  // Digests.
  QByteArray CalcHash(const QByteArray& dados, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                      bool Assina = false);
  QByteArray CalcHash(const QStringList& lista, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                      bool Assina = false);
  QByteArray CalcHashArquivo(const QString& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                             bool Assina = false);
  bool ValidarHash(const QByteArray& dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
  bool ValidarHash(const QStringList& lista, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
  QByteArray CalcHMAC(const QByteArray& dados, const QByteArray& AKey, TSSLDgst Digest);

  // HTTP.
  QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                 const QString& AMimeType = {}, const QString& AAuthorizationHeader = {},
                 bool AValidateReturnCode = true);
  QByteArray HTTPGet(const QString& AURL);
  QByteArray HTTPPost(const QByteArray& ADataToSend, const QString& AURL);
  void HTTPMethod(const QString& AMethod, const QString& AURL);
  int HTTPResultCode() const;
  int InternalErrorCode() const;

  TDFeSSLCryptClass& SSLCryptClass() { return *crypt_; }
  TDFeSSLHttpClass& SSLHttpClass() { return *http_; }
  TDFeSSLXmlSignClass& SSLXmlSignClass() { return *xmlSign_; }
  // A new HTTP object of the current kind (the send thread has its own).
  std::unique_ptr<TDFeSSLHttpClass> NovoHttp();

  static constexpr const char* MimeTypePadrao = "application/soap+xml; charset=utf-8";

private:
  QString EnviarPorThread(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                          const QString& AMimeType);

  TSSLCryptLib sslCryptLib_ = cryNone;
  TSSLHttpLib sslHttpLib_ = httpNone;
  TSSLXmlSignLib sslXmlSignLib_ = xsNone;
  QString arquivoPFX_, urlPFX_, numeroSerie_;
  QByteArray dadosPFX_;
  QByteArray senha_; // scrambled with k_
  QByteArray k_;
  std::unique_ptr<TDFeSSLCryptClass> crypt_;
  std::unique_ptr<TDFeSSLHttpClass> http_;
  std::unique_ptr<TDFeSSLXmlSignClass> xmlSign_;
  std::mutex httpSend_;
  std::vector<std::shared_ptr<TDFeSendThread>> abandonadas_;
  friend class TDFeSendThread;
};

// A send in a thread of its own, so the caller can give up after a time-out.
class TDFeSendThread {
public:
  // Raises "TDFeSendThread, parâmetros inválidos" without a facade, message or URL; starts at once.
  TDFeSendThread(TDFeSSL* ADFeSSL, const QString& AConteudoXML, const QString& AURL,
                 const QString& ASoapAction, const QString& AMimeType);
  ~TDFeSendThread();
  TDFeSendThread(const TDFeSendThread&) = delete;
  TDFeSendThread& operator=(const TDFeSendThread&) = delete;

  QString Response() const;
  QString ExceptMessage() const;
  bool Done() const;
  // Cancels a send still running; the thread ends on its own.
  void Abort();
  void Join();

private:
  void Execute();
  std::unique_ptr<TDFeSSLHttpClass> http_;
  std::mutex* critical_;
  QString conteudo_, url_, soapAction_, mimeType_;
  mutable std::mutex estado_;
  QString response_, exceptMessage_;
  std::atomic<bool> abortado_{false};
  std::atomic<bool> terminated_{false};
  std::thread thread_;
};

} // namespace kit
