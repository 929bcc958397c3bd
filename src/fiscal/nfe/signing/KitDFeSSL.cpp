#include "fiscal/nfe/signing/KitDFeSSL.h"

#include "platform/xml/KitXmlDocument.h"

#include "fiscal/nfe/signing/KitDFeOpenSSL.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/signing/KitDFeXmlSignLibXml2.h"
#include "platform/os/bvCaminhos.h"
#include "platform/xml/KitValidador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cmath>

namespace kit {

QByteArray StrCrypt(const QByteArray& valor, const QByteArray& chave)
{
  if (valor.isEmpty() || chave.isEmpty()) return valor;
  QByteArray r = valor;
  for (qsizetype i = 0; i < r.size(); ++i) {
    const char c = char(r[i] ^ chave[i % chave.size()]);
    if (c != 0) r[i] = c;
  }
  return r;
}

QByteArray ChaveDoRelogio()
{
  return QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
}

void Apaga(QByteArray& segredo)
{
  if (!segredo.isEmpty()) {
    segredo.detach();
    OPENSSL_cleanse(segredo.data(), size_t(segredo.size()));
  }
  segredo.clear();
}

qint64 SegundosDoPrazo(int TimeOut) { return qint64(std::trunc(std::round(TimeOut / 1000.0 * 1e9) / 1e9)); }

// ---------------------------------------------------------------------------------------------------------
// TDadosCertificado

void TDadosCertificado::Clear()
{
  certificadora_.clear();
  cnpj_.clear();
  issuerName_.clear();
  NumeroSerie.clear();
  razaoSocial_.clear();
  subjectName_.clear();
  DERBase64.clear();
  ThumbPrint.clear();
  DataVenc = 0;
  DataInicioValidade = 0;
  Tipo = tpcDesconhecido;
}

void TDadosCertificado::SetSubjectName(const QString& v)
{
  if (v == subjectName_) return;
  subjectName_ = v;
  razaoSocial_.clear();
  cnpj_.clear();
  const qsizetype p = v.indexOf(QLatin1String("CN="));
  if (p < 0) return;
  const qsizetype ini = p + 3;
  qsizetype fim = v.indexOf(u':', ini);
  const qsizetype doisPontos = fim;
  if (fim < 0) fim = v.indexOf(u',', ini);
  razaoSocial_ = fim < 0 ? v.mid(ini) : v.mid(ini, fim - ini);
  if (doisPontos < 0) return;
  QString doc;
  for (const QChar c : v.mid(doisPontos + 1, 14))
    if (c.isLetterOrNumber() && c.unicode() < 128) doc += c.toUpper();
  if (TKitValidador::ValidarCNPJouCPF(doc).isEmpty() && (doc.size() == 14 || doc.size() == 11)) cnpj_ = doc;
}

void TDadosCertificado::SetIssuerName(const QString& v)
{
  if (v == issuerName_) return;
  issuerName_ = v;
  certificadora_.clear();
  const qsizetype p = v.indexOf(QLatin1String("CN="));
  if (p < 0) return;
  const qsizetype ini = p + 3;
  qsizetype fim = v.indexOf(QLatin1String("RFB"), ini);
  if (fim < 0) fim = v.indexOf(u',', ini);
  certificadora_ = (fim < 0 ? v.mid(ini) : v.mid(ini, fim - ini)).trimmed();
}

// ---------------------------------------------------------------------------------------------------------
// TListaCertificados

TDadosCertificado* TListaCertificados::New()
{
  itens_.push_back(std::make_unique<TDadosCertificado>());
  return itens_.back().get();
}

int TListaCertificados::Add(std::unique_ptr<TDadosCertificado> obj)
{
  itens_.push_back(std::move(obj));
  return int(itens_.size()) - 1;
}

TDadosCertificado* TListaCertificados::GetObject(int index) const
{
  if (index < 0 || index >= Count())
    throw EKitListError(QStringLiteral("Índice fora dos limites da lista (%1)").arg(index));
  return itens_[size_t(index)].get();
}

void TListaCertificados::SetObject(int index, std::unique_ptr<TDadosCertificado> item)
{
  GetObject(index);
  itens_[size_t(index)] = std::move(item);
}

// ---------------------------------------------------------------------------------------------------------
// TDFeSSLCryptClass

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}

void TDFeSSLCryptClass::NaoSuportado(const QString& operacao) const
{
  throw EKitDFeException(QStringLiteral("\"%1\" não suportado em: %2").arg(operacao, NomeClasse()));
}

QByteArray TDFeSSLCryptClass::GetCertPFXData() { return FpDFeSSL->DadosPFX(); }

void TDFeSSLCryptClass::CarregarCertificadoDeArquivoPFX()
{
  const QString arquivo = FpDFeSSL->ArquivoPFX();
  QFile f(arquivo);
  if (!f.exists()) throw EKitDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
  if (!f.open(QIODevice::ReadOnly))
    throw EKitDFeException(QStringLiteral("Arquivo: %1 não pode ser lido").arg(arquivo));
  FpDFeSSL->SetDadosPFX(f.readAll());
  CarregarCertificadoDeDadosPFX();
}

void TDFeSSLCryptClass::CarregarCertificadoDeURLPFX()
{
  const QString url = FpDFeSSL->URLPFX();
  const QString arquivo = FpDFeSSL->ArquivoPFX();
  QString cnpjAtual;
  if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
    CarregarCertificadoDeArquivoPFX();
    LerInfoCertificadoCarregado();
    cnpjAtual = dados_.CNPJ();
    const double hoje = std::floor(double(bv::Now()));
    const bool validoAinda = std::floor(double(dados_.DataVenc)) - hoje > 15;
    const bool baixadoHoje =
        QFileInfo(arquivo).lastModified().date() >= QDate::currentDate();
    if (validoAinda || baixadoHoje) return;
  }
  const bool usaCert = FpDFeSSL->UseCertificateHTTP;
  FpDFeSSL->UseCertificateHTTP = false;
  QByteArray baixado;
  try {
    baixado = FpDFeSSL->HTTPGet(url);
  } catch (...) {
    FpDFeSSL->UseCertificateHTTP = usaCert;
    throw;
  }
  FpDFeSSL->UseCertificateHTTP = usaCert;
  const int status = FpDFeSSL->HTTPResultCode();
  if (status != 200 && status != 201 && status != 202)
    throw EKitDFeException(QStringLiteral("Http erro %1, baixando Certificado de %2").arg(status).arg(url));
  const QString invalido = QStringLiteral("Certificado obtido de %1 é inválido").arg(url);
  if (baixado.isEmpty()) throw EKitDFeException(invalido);
  DescarregarCertificado();
  FpDFeSSL->SetDadosPFX(baixado);
  try {
    CarregarCertificadoDeDadosPFX();
  } catch (const EKitDFeException&) {
    throw EKitDFeException(invalido);
  }
  LerInfoCertificadoCarregado();
  if (!cnpjAtual.isEmpty() && dados_.CNPJ() != cnpjAtual)
    throw EKitDFeException(QStringLiteral("CNPJ do Certificado obtido de %1 é diferente do CNPJ atual").arg(url));
  if (!arquivo.isEmpty()) {
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write(baixado);
  }
}

void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX()
{
  throw EKitDFeException(QStringLiteral("CarregarCertificadoDeDadosPFX não implementado em: %1").arg(NomeClasse()));
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie() { NaoSuportado(QStringLiteral("CarregarCertificadoDeNumeroSerie")); }

void TDFeSSLCryptClass::Clear()
{
  dados_.Clear();
  lista_.Clear();
}

QByteArray TDFeSSLCryptClass::CalcHash(const QByteArray&, TSSLDgst, bool) { NaoSuportado(QStringLiteral("CalcHash")); }

bool TDFeSSLCryptClass::ValidarHash(const QByteArray&, TSSLDgst, const QByteArray&, bool)
{
  NaoSuportado(QStringLiteral("ValidarHash"));
}

void TDFeSSLCryptClass::DescarregarCertificado()
{
  Clear();
  certificadoLido_ = false;
}

QString TDFeSSLCryptClass::SelecionarCertificado() { NaoSuportado(QStringLiteral("SelecionarCertificado")); }

void TDFeSSLCryptClass::LerCertificadosStore() { NaoSuportado(QStringLiteral("LerCertificadosStore")); }

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QString&)
{
  NaoSuportado(QStringLiteral("CarregarCertificadoPublico"));
}

void TDFeSSLCryptClass::CarregarCertificado()
{
  DescarregarCertificado();
  Clear();
  if (!FpDFeSSL->URLPFX().isEmpty())
    CarregarCertificadoDeURLPFX();
  else if (!FpDFeSSL->DadosPFX().isEmpty())
    CarregarCertificadoDeDadosPFX();
  else if (!FpDFeSSL->ArquivoPFX().isEmpty())
    CarregarCertificadoDeArquivoPFX();
  else if (!FpDFeSSL->NumeroSerie().isEmpty())
    CarregarCertificadoDeNumeroSerie();
  else
    throw EKitDFeException(QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"));
  LerInfoCertificadoCarregado();
  certificadoLido_ = true;
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario()
{
  if (!certificadoLido_) CarregarCertificado();
}

void TDFeSSLCryptClass::CarregaParaLer()
{
  if (dados_.NumeroSerie.isEmpty() && !certificadoLido_) CarregarCertificado();
}

QString TDFeSSLCryptClass::CertNumeroSerie() { CarregaParaLer(); return dados_.NumeroSerie; }
QString TDFeSSLCryptClass::CertIssuerName() { CarregaParaLer(); return dados_.IssuerName(); }
QString TDFeSSLCryptClass::CertCertificadora() { CarregaParaLer(); return dados_.Certificadora(); }
TDateTime TDFeSSLCryptClass::CertDataVenc() { CarregaParaLer(); return dados_.DataVenc; }
QString TDFeSSLCryptClass::CertSubjectName() { CarregaParaLer(); return dados_.SubjectName(); }
QString TDFeSSLCryptClass::CertRazaoSocial() { CarregaParaLer(); return dados_.RazaoSocial(); }
QString TDFeSSLCryptClass::CertCNPJ() { CarregaParaLer(); return dados_.CNPJ(); }
TSSLTipoCertificado TDFeSSLCryptClass::CertTipo() { CarregaParaLer(); return dados_.Tipo; }

// ---------------------------------------------------------------------------------------------------------
// THttpHeader, TDFeSSLHttpClass

QString THttpHeader::GetHeaderValue(const QString& nome) const
{
  for (const auto& [n, v] : itens_)
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
  return {};
}

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) { Clear(); }

void TDFeSSLHttpClass::ConfigurarConexao()
{
  DataResp.clear();
  FpHTTPResultCode = 0;
  FpInternalErrorCode = 0;
}

void TDFeSSLHttpClass::Execute() { ConfigurarConexao(); }

void TDFeSSLHttpClass::HTTPMethod(const QString& AMethod, const QString& AURL)
{
  Method = AMethod;
  URL = AURL;
  Execute();
}

void TDFeSSLHttpClass::Clear()
{
  DataReq.clear();
  DataResp.clear();
  HeaderReq.Clear();
  HeaderResp.Clear();
  FpHTTPResultCode = 0;
  FpInternalErrorCode = 0;
  URL.clear();
  Method.clear();
  SoapAction.clear();
  MimeType.clear();
}

QString TDFeSSLHttpClass::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                 const QString& AMimeType, const QString& AAuthorizationHeader,
                                 bool AValidateReturnCode)
{
  DataReq.clear();
  QString metodo = QStringLiteral("GET");
  if (!ConteudoXML.isEmpty()) {
    metodo = QStringLiteral("POST");
    // The messages go as UTF-8, the charset their content type names.
    DataReq = ConteudoXML.toUtf8();
  }
  HeaderReq.Clear();
  if (!AAuthorizationHeader.isEmpty()) HeaderReq.AddHeader(QStringLiteral("Authorization"), AAuthorizationHeader);
  SoapAction = ASoapAction;
  MimeType = AMimeType;
  QString resposta;
  bool falhou = false;
  bool tempoEsgotado = false;
  try {
    HTTPMethod(metodo, AURL);
    resposta = QString::fromUtf8(DataResp);
    if (AValidateReturnCode && FpHTTPResultCode != 200 && FpHTTPResultCode != 201 && FpHTTPResultCode != 202)
      falhou = true;
  } catch (const EKitDFeExceptionTimeOut&) {
    resposta = QString::fromUtf8(DataResp);
    falhou = tempoEsgotado = true;
  } catch (const std::exception&) {
    resposta = QString::fromUtf8(DataResp);
    falhou = true;
  }
  if (falhou) {
    const QString texto = QStringLiteral("Erro Interno: %1\nErro HTTP: %2\nURL: %3\n%4\n%5")
                              .arg(FpInternalErrorCode)
                              .arg(FpHTTPResultCode)
                              .arg(AURL, LastErrorDesc(), resposta);
    if (tempoEsgotado) throw EKitDFeExceptionTimeOut(texto);
    throw EKitDFeException(texto);
  }
  return resposta;
}

// ---------------------------------------------------------------------------------------------------------
// TDFeSSLXmlSignClass

QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&,
                                     const QString&, const QString&, const QString&, const QString&)
{
  throw EKitDFeException(NomeClasse() + QStringLiteral(".Assinar, não implementado"));
}

void TDFeSSLXmlSignClass::AssinarDocumento(TKitXmlDocument& Documento, const QString& docElement,
                                           const QString& infElement, const QString& SignatureNode,
                                           const QString& SelectionNamespaces, const QString& IdSignature,
                                           const QString& IdAttr, const QString& IdSignatureValue)
{
  Documento.LoadFromXml(Assinar(Documento.Xml(), docElement, infElement, SignatureNode, SelectionNamespaces,
                                IdSignature, IdAttr, IdSignatureValue));
}

bool TDFeSSLXmlSignClass::Validar(const QString&, const QString&, QString& MsgErro)
{
  MsgErro.clear();
  throw EKitDFeException(QStringLiteral("\"Validar\" não suportado em: %1").arg(NomeClasse()));
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QString&, QString& MsgErro, const QString&, const QString&,
                                              const QString&, const QString&, const QString&)
{
  MsgErro.clear();
  throw EKitDFeException(QStringLiteral("\"ValidarAssinatura\" não suportado em: %1").arg(NomeClasse()));
}

TSSLDgst TDFeSSLXmlSignClass::ObterAlgoritmoDigest(const QString& ConteudoXML)
{
  auto apos = [&](const QString& ns) -> QString {
    const QString abre = QStringLiteral("<SignatureMethod Algorithm=\"") + ns;
    qsizetype p = ConteudoXML.indexOf(abre);
    if (p < 0) return {};
    p += abre.size();
    const qsizetype fim = ConteudoXML.indexOf(u'"', p);
    return fim < 0 ? QString() : ConteudoXML.mid(p, fim - p).toLower();
  };
  QString nome = apos(QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
  if (nome.isEmpty()) nome = apos(QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#"));
  if (nome.isEmpty())
    throw EKitDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
  if (nome == QLatin1String("rsa-sha1")) return dgstSHA1;
  if (nome == QLatin1String("rsa-sha256")) return dgstSHA256;
  if (nome == QLatin1String("rsa-sha512")) return dgstSHA512;
  throw EKitDFeException(QStringLiteral("Digest Algorithm, \"%1\" não suportado").arg(nome));
}

// ---------------------------------------------------------------------------------------------------------
// TDFeSSL

TDFeSSL::TDFeSSL() { Clear(); }

TDFeSSL::~TDFeSSL()
{
  for (auto& t : abandonadas_) t->Join();
  abandonadas_.clear();
  if (crypt_) crypt_->DescarregarCertificado();
  crypt_.reset();
  http_.reset();
  xmlSign_.reset();
  Apaga(senha_);
}

void TDFeSSL::Clear()
{
  arquivoPFX_.clear();
  dadosPFX_.clear();
  urlPFX_.clear();
  numeroSerie_.clear();
  Apaga(senha_);
  k_.clear();
  ProxyHost.clear();
  ProxyPort.clear();
  ProxyUser.clear();
  ProxyPass.clear();
  NameSpaceURI.clear();
  sslCryptLib_ = cryNone;
  sslHttpLib_ = httpNone;
  sslXmlSignLib_ = xsNone;
  TimeOut = 5000;
  TimeOutPorThread = false;
  SSLType = LT_TLSv1_2;
  SSLDgst = dgstSHA1;
  StoreLocation = slCurrentUser;
  StoreName = QStringLiteral("My");
  SSLC14NMode = cmC14N_1_0;
  UseCertificateHTTP = true;
  if (crypt_) crypt_->DescarregarCertificado();
  crypt_ = std::make_unique<TDFeSSLCryptClass>(this);
  http_ = std::make_unique<TDFeSSLHttpClass>(this);
  xmlSign_ = std::make_unique<TDFeSSLXmlSignClass>(this);
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib v)
{
  if (v == sslCryptLib_ && crypt_) return;
  std::unique_ptr<TDFeSSLCryptClass> novo;
  switch (v) {
  case cryNone: novo = std::make_unique<TDFeSSLCryptClass>(this); break;
  case cryCapicom:
    throw EKitDFeException(
        QStringLiteral("Suporte a libCapicom foi desativado por compilação {$DEFINE DFE_SEM_CAPICOM}"));
  case cryOpenSSL:
  case cryWinCrypt:
  case cryCNGCrypt: novo = std::make_unique<TDFeOpenSSL>(this); break;
  }
  if (crypt_) crypt_->DescarregarCertificado();
  crypt_ = std::move(novo);
  sslCryptLib_ = v;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib v)
{
  if (v == sslHttpLib_ && http_) return;
  sslHttpLib_ = v;
  http_ = NovoHttp();
}

std::unique_ptr<TDFeSSLHttpClass> TDFeSSL::NovoHttp()
{
  if (sslHttpLib_ == httpNone) return std::make_unique<TDFeSSLHttpClass>(this);
  return NovoHttpCurl(this);
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib v)
{
  if (v == sslXmlSignLib_ && xmlSign_) return;
  std::unique_ptr<TDFeSSLXmlSignClass> novo;
  switch (v) {
  case xsNone: novo = std::make_unique<TDFeSSLXmlSignClass>(this); break;
  case xsXmlSec:
    throw EKitDFeException(QStringLiteral("Suporte a \"xsXmlSec\" foi desativado por compilação "
                                          "{$DEFINE DFE_SEM_OPENSSL} ou {$DEFINE DFE_SEM_XMLSEC}"));
  case xsMsXml:
    throw EKitDFeException(
        QStringLiteral("Suporte a \"xsMsXml\" foi desativado por compilação {$DEFINE DFE_SEM_MSXML}"));
  case xsMsXmlCapicom:
    throw EKitDFeException(QStringLiteral("Suporte a \"xsMsXmlCapicom\" só está disponível em compilações "
                                          "Windows sem {$DEFINE DFE_SEM_MSXML}"));
  case xsLibXml2: novo = std::make_unique<TDFeSSLXmlSignLibXml2>(this); break;
  }
  xmlSign_ = std::move(novo);
  sslXmlSignLib_ = v;
}

void TDFeSSL::SetArquivoPFX(const QString& v)
{
  if (v == arquivoPFX_) return;
  arquivoPFX_ = v;
  if (!v.isEmpty()) {
    numeroSerie_.clear();
    dadosPFX_.clear();
    DescarregarCertificado();
  }
}

void TDFeSSL::SetDadosPFX(const QByteArray& v)
{
  if (v == dadosPFX_) return;
  dadosPFX_ = v;
  if (!v.isEmpty()) {
    arquivoPFX_.clear();
    urlPFX_.clear();
    numeroSerie_.clear();
    DescarregarCertificado();
  }
}

void TDFeSSL::SetURLPFX(const QString& v)
{
  if (v == urlPFX_) return;
  urlPFX_ = v;
  if (!v.isEmpty()) {
    numeroSerie_.clear();
    dadosPFX_.clear();
    DescarregarCertificado();
  }
}

void TDFeSSL::SetNumeroSerie(const QString& v)
{
  if (v == numeroSerie_) return;
  QString n = v;
  n.remove(u' ');
  numeroSerie_ = n.toUpper().trimmed();
  if (!numeroSerie_.isEmpty()) {
    arquivoPFX_.clear();
    dadosPFX_.clear();
    urlPFX_.clear();
    DescarregarCertificado();
  }
}

QByteArray TDFeSSL::Senha() const { return StrCrypt(senha_, k_); }

void TDFeSSL::SetSenha(const QByteArray& v)
{
  if (!k_.isEmpty() && StrCrypt(v, k_) == senha_) return;
  k_ = ChaveDoRelogio();
  Apaga(senha_);
  senha_ = StrCrypt(v, k_);
  DescarregarCertificado();
}

void TDFeSSL::CarregarCertificado() { crypt_->CarregarCertificado(); }
void TDFeSSL::CarregarCertificadoSeNecessario() { crypt_->CarregarCertificadoSeNecessario(); }
void TDFeSSL::DescarregarCertificado()
{
  if (crypt_) crypt_->DescarregarCertificado();
}
bool TDFeSSL::CertificadoLido() const { return crypt_->CertificadoLido(); }
QString TDFeSSL::CertNumeroSerie() { return crypt_->CertNumeroSerie(); }
TDateTime TDFeSSL::CertDataVenc() { return crypt_->CertDataVenc(); }
QString TDFeSSL::CertCertificadora() { return crypt_->CertCertificadora(); }
QString TDFeSSL::CertIssuerName() { return crypt_->CertIssuerName(); }
QString TDFeSSL::CertSubjectName() { return crypt_->CertSubjectName(); }
QString TDFeSSL::CertRazaoSocial() { return crypt_->CertRazaoSocial(); }
QString TDFeSSL::CertCNPJ() { return crypt_->CertCNPJ(); }
TSSLTipoCertificado TDFeSSL::CertTipo() { return crypt_->CertTipo(); }
TDadosCertificado& TDFeSSL::DadosCertificado() { return crypt_->DadosCertificado(); }
TListaCertificados& TDFeSSL::ListaCertificados() { return crypt_->ListaCertificados(); }

QString TDFeSSL::SelecionarCertificado()
{
  const QString serie = crypt_->SelecionarCertificado();
  if (!serie.isEmpty()) {
    SetNumeroSerie(serie);
    CarregarCertificado();
  }
  return serie;
}

void TDFeSSL::LerCertificadosStore() { crypt_->LerCertificadosStore(); }

bool TDFeSSL::CarregarCertificadoPublico(const QString& DadosX509Base64)
{
  DescarregarCertificado();
  if (DadosX509Base64.isEmpty()) return false;
  return crypt_->CarregarCertificadoPublico(DadosX509Base64);
}

QString TDFeSSL::PastaStore() const
{
  if (QDir::isAbsolutePath(StoreName)) return StoreName;
  return bv::os::PastaExecutavel() + QStringLiteral("/Certificados/") + StoreName;
}

void TDFeSSL::ValidarCNPJCertificado(const QString& CNPJDocumento)
{
  auto limpa = [](const QString& s) {
    QString r;
    for (const QChar c : s)
      if (c.isLetterOrNumber() && c.unicode() < 128) r += c.toUpper();
    return r;
  };
  const QString doc = limpa(CNPJDocumento);
  if (doc.size() != 14) return;
  const QString cert = limpa(CertCNPJ());
  if (cert.size() != 14) return;
  const QString erro = TKitValidador::ValidarCNPJ(doc);
  if (!erro.isEmpty()) throw EKitDFeException(QStringLiteral("Erro CNPJ Documento: ") + erro);
  if (doc.left(8) != cert.left(8))
    throw EKitDFeException(QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

QString TDFeSSL::Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                         const QString& SignatureNode, const QString& SelectionNamespaces,
                         const QString& IdSignature, const QString& IdAttr, const QString& IdSignatureValue)
{
  QString declaracao;
  if (DeclaraUtf8(ConteudoXML)) {
    const qsizetype a = ConteudoXML.indexOf(QLatin1String("<?"));
    const qsizetype b = a < 0 ? -1 : ConteudoXML.indexOf(QLatin1String("?>"), a);
    if (a >= 0 && b > a) declaracao = ConteudoXML.mid(a, b + 2 - a);
  }
  if (AntesDeAssinar) {
    QString copia = ConteudoXML;
    AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
    if (copia != ConteudoXML) return copia;
  }
  QString r = xmlSign_->Assinar(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                IdSignature, IdAttr, IdSignatureValue);
  if (!declaracao.isEmpty()) {
    if (!r.startsWith(QLatin1String("<?"))) {
      r = declaracao + r;
    } else {
      const qsizetype b = r.indexOf(QLatin1String("?>"));
      if (b > 0 && r.left(b + 2) != declaracao) r = declaracao + r.mid(b + 2);
    }
  }
  return r;
}

void TDFeSSL::AssinarDocumento(TKitXmlDocument& Documento, const QString& docElement, const QString& infElement,
                               const QString& SignatureNode, const QString& SelectionNamespaces,
                               const QString& IdSignature, const QString& IdAttr, const QString& IdSignatureValue)
{
  if (AntesDeAssinar) {
    const QString texto = Documento.Xml();
    QString copia = texto;
    AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
    if (copia != texto) {
      Documento.LoadFromXml(copia);
      return;
    }
  }
  xmlSign_->AssinarDocumento(Documento, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature,
                             IdAttr, IdSignatureValue);
}

bool TDFeSSL::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
  MsgErro.clear();
  if (ArqSchema.isEmpty()) throw EKitDFeException(QStringLiteral("Arquivo de Schema não especificado"));
  if (!QFileInfo::exists(ArqSchema))
    throw EKitDFeException(QStringLiteral("Arquivo \n%1\nNão encontrado").arg(ArqSchema));
  return xmlSign_->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                  const QString& SignatureNode, const QString& SelectionNamespaces,
                                  const QString& IdSignature, const QString& IdAttr)
{
  MsgErro.clear();
  return xmlSign_->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces,
                                       IdSignature, IdAttr);
}

namespace {

// A list as it is saved: each line followed by a line break.
QByteArray TextoDaLista(const QStringList& lista)
{
  QByteArray dados;
  for (const QString& l : lista) dados += l.toUtf8() + "\r\n";
  return dados;
}

QByteArray Saida(const QByteArray& bruto, TSSLHashOutput modo)
{
  switch (modo) {
  case outHexa: return bruto.toHex().toUpper();
  case outBase64: return bruto.toBase64().trimmed();
  case outBinary: break;
  }
  return bruto;
}

} // namespace

QByteArray TDFeSSL::CalcHash(const QByteArray& dados, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina)
{
  if (dados.isEmpty()) throw EKitDFeException(QStringLiteral("Stream vazio"));
  return Saida(crypt_->CalcHash(dados, Digest, Assina), ModoSaida);
}

QByteArray TDFeSSL::CalcHash(const QStringList& lista, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina)
{
  return CalcHash(TextoDaLista(lista), Digest, ModoSaida, Assina);
}

QByteArray TDFeSSL::CalcHashArquivo(const QString& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                                    bool Assina)
{
  QFile f(NomeArquivo);
  if (!f.open(QIODevice::ReadOnly)) throw EKitDFeException(QStringLiteral("Stream inválido"));
  return CalcHash(f.readAll(), Digest, ModoSaida, Assina);
}

bool TDFeSSL::ValidarHash(const QByteArray& dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
  if (dados.isEmpty()) throw EKitDFeException(QStringLiteral("Stream vazio"));
  if (Hash.isEmpty()) throw EKitDFeException(QStringLiteral("Hash vazio"));
  return crypt_->ValidarHash(dados, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QStringList& lista, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
  return ValidarHash(TextoDaLista(lista), Digest, Hash, Assinado);
}

QByteArray TDFeSSL::CalcHMAC(const QByteArray& dados, const QByteArray& AKey, TSSLDgst Digest)
{
  // OpenSSL's own HMAC, with the block size of each digest.
  const EVP_MD* md = TDFeOpenSSL::Algoritmo(Digest);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!HMAC(md, AKey.constData(), int(AKey.size()), reinterpret_cast<const unsigned char*>(dados.constData()),
            size_t(dados.size()), out, &n))
    throw EKitDFeException(QStringLiteral("Erro ao calcular HMAC"));
  return QByteArray(reinterpret_cast<const char*>(out), int(n));
}

QString TDFeSSL::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                        const QString& AMimeType, const QString& AAuthorizationHeader, bool AValidateReturnCode)
{
  if (UseCertificateHTTP) CarregarCertificadoSeNecessario();
  const QString mime = AMimeType.isEmpty() ? QString::fromLatin1(MimeTypePadrao) : AMimeType;
  if (TimeOutPorThread) return EnviarPorThread(ConteudoXML, AURL, ASoapAction, mime);
  std::lock_guard lock(httpSend_);
  return http_->Enviar(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader, AValidateReturnCode);
}

QString TDFeSSL::EnviarPorThread(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                 const QString& AMimeType)
{
  const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(SegundosDoPrazo(TimeOut));
  // Sends given up earlier that have ended meanwhile are let go.
  std::erase_if(abandonadas_, [](const std::shared_ptr<TDFeSendThread>& t) {
    if (!t->Done()) return false;
    t->Join();
    return true;
  });
  auto t = std::make_shared<TDFeSendThread>(this, ConteudoXML, AURL, ASoapAction, AMimeType);
  while (!t->Done() && std::chrono::steady_clock::now() <= prazo)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const QString resposta = t->Response();
  const QString erro = t->ExceptMessage();
  if (t->Done()) {
    t->Join();
  } else {
    t->Abort();
    abandonadas_.push_back(t);
  }
  if (!erro.isEmpty()) throw EKitDFeException(QStringLiteral("Erro na thread de envio: ") + erro);
  if (resposta.isEmpty())
    throw EKitDFeExceptionTimeOut(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
  return resposta;
}

QByteArray TDFeSSL::HTTPGet(const QString& AURL)
{
  http_->Clear();
  http_->HTTPMethod(QStringLiteral("GET"), AURL);
  return http_->DataResp;
}

QByteArray TDFeSSL::HTTPPost(const QByteArray& ADataToSend, const QString& AURL)
{
  http_->Clear();
  http_->DataReq = ADataToSend;
  http_->HTTPMethod(QStringLiteral("POST"), AURL);
  return http_->DataResp;
}

void TDFeSSL::HTTPMethod(const QString& AMethod, const QString& AURL) { http_->HTTPMethod(AMethod, AURL); }
int TDFeSSL::HTTPResultCode() const { return http_->HTTPResultCode(); }
int TDFeSSL::InternalErrorCode() const { return http_->InternalErrorCode(); }

// ---------------------------------------------------------------------------------------------------------
// TDFeSendThread

TDFeSendThread::TDFeSendThread(TDFeSSL* ADFeSSL, const QString& AConteudoXML, const QString& AURL,
                               const QString& ASoapAction, const QString& AMimeType)
{
  if (!ADFeSSL || AConteudoXML.isEmpty() || AURL.isEmpty())
    throw EKitDFeException(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
  critical_ = &ADFeSSL->httpSend_;
  http_ = ADFeSSL->NovoHttp();
  conteudo_ = AConteudoXML;
  url_ = AURL;
  soapAction_ = ASoapAction;
  mimeType_ = AMimeType;
  thread_ = std::thread([this] { Execute(); });
}

TDFeSendThread::~TDFeSendThread() { Join(); }

void TDFeSendThread::Join()
{
  if (thread_.joinable()) thread_.join();
}

void TDFeSendThread::Execute()
{
  {
    std::lock_guard lock(*critical_);
    try {
      // A send given up before its turn came is not made: it would hold the lock for nothing.
      if (abortado_) throw bv::Exception(QStringLiteral("Envio abandonado"));
      const QString r = http_->Enviar(conteudo_, url_, soapAction_, mimeType_, {}, true);
      std::lock_guard e(estado_);
      response_ = r;
    } catch (const bv::Exception& e) {
      std::lock_guard l(estado_);
      exceptMessage_ = e.Message();
    } catch (const std::exception& e) {
      std::lock_guard l(estado_);
      exceptMessage_ = QString::fromUtf8(e.what());
    }
  }
  terminated_ = true;
}

QString TDFeSendThread::Response() const
{
  std::lock_guard l(estado_);
  return response_;
}

QString TDFeSendThread::ExceptMessage() const
{
  std::lock_guard l(estado_);
  return exceptMessage_;
}

bool TDFeSendThread::Done() const
{
  std::lock_guard l(estado_);
  return terminated_ || !response_.isEmpty() || !exceptMessage_.isEmpty();
}

void TDFeSendThread::Abort()
{
  // Whether the send has started or not: its own HTTP object stays cancelled.
  abortado_ = true;
  http_->Abortar();
}

} // namespace kit
