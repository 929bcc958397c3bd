#pragma once
// The base of every SEFAZ web-service client: one call is a fixed sequence of steps (prepare, build the
// message, wrap it in a SOAP 1.2 envelope, save it, post it over HTTPS with the company certificate, take
// the service's answer out of the SOAP answer, interpret it, save it, log a summary).
#include "fiscal/nfe/model/KitXmlWriter.h"
#include "fiscal/nfe/signing/KitDFe.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace kit {

// The text between the first start tag of one of the names (tried in order; letter case ignored; a
// namespace prefix accepted when no unprefixed tag exists) and its end tag, trimmed; empty when none.
QString ExtrairRetornoSoap(const QString& ARetorno, const QStringList& ANomes);
// The service's text decoded from the character references a SEFAZ may escape its answer with.
QString DecodificarEntidades(const QString& ATexto);

class TDFeWebService {
public:
  explicit TDFeWebService(TKitDFe* AOwner);
  virtual ~TDFeWebService() = default;
  TDFeWebService(const TDFeWebService&) = delete;
  TDFeWebService& operator=(const TDFeWebService&) = delete;

  virtual void Clear();
  // Runs one call; returns what TratarResposta returned.
  virtual bool Executar();

  // Logs "ERRO: " and the text through the owner, then raises EKitDFeException unless handled.
  void GerarException(const QString& Msg, const std::exception* E = nullptr);

  QString SoapVersion() const { return FPSoapVersion; }
  QString SoapEnvelopeAtributtes() const { return FPSoapEnvelopeAtributtes; }
  QString HeaderElement() const { return FPHeaderElement; }
  QString BodyElement() const { return FPBodyElement; }
  QString DadosMsg() const { return FPDadosMsg; }
  QString EnvelopeSoap() const { return FPEnvelopeSoap; }
  QString RetornoWS() const { return FPRetornoWS; }
  QString RetWS() const { return FPRetWS; }
  QString Msg() const { return FPMsg; }
  QString URL() const { return FPURL; }
  QString VersaoServico() const { return FPVersaoServico; }
  QString Servico() const { return FPServico; }
  QString SoapAction() const { return FPSoapAction; }
  QString MimeType() const { return FPMimeType; }
  QString AuthorizationHeader() const { return FPAuthorizationHeader; }
  bool ValidateReturnCode() const { return FPValidateReturnCode; }
  QString ArqEnv() const { return FPArqEnv; }
  QString ArqResp() const { return FPArqResp; }

protected:
  // The writer options of the configuration: alert template, accents, blanks, indentation, line break.
  void CarregarOpcoesXml(TKitXmlWriterOptions& Opcoes) const;
  // Msg to the owner's log hook; unless the hook handled it, with Exibir and WebServices.Visualizar on it is
  // also shown to the operator through the presenter.
  virtual void FazerLog(const QString& Msg, bool Exibir);
  virtual void PrepararServico();
  virtual void DefinirServicoEAction();
  virtual void DefinirURL();
  virtual void DefinirDadosMsg();
  virtual void MontarEnvelopeSoap();
  virtual void SalvarEnvio();
  virtual void EnviarDados();
  virtual bool TratarResposta();
  virtual void SalvarRetorno();
  virtual void FinalizarServico() {}
  virtual void VerificarRetornoVazio();
  virtual QString GetUrlWsdl();
  virtual void AssinarXML(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                          const QString& MsgErro, const QString& SignatureNode = {},
                          const QString& SelectionNamespaces = {}, const QString& IdSignature = {});
  virtual QString GerarMsgLog() { return {}; }
  virtual QString GerarMsgErro(const std::exception&) { return {}; }
  virtual QString GerarCabecalhoSoap() { return GerarUFSoap() + GerarVersaoDadosSoap(); }
  virtual QString GerarVersaoDadosSoap();
  virtual QString GerarUFSoap();
  virtual QString GerarPrefixoArquivo();
  virtual QString NomeClasse() const = 0;

  // Takes RetWS out of RetornoWS with the service's names, then checks that it is not empty.
  void ExtrairRetWS(const QStringList& ANomes);

  TKitDFe* FPDFeOwner;
  TConfiguracoes* FPConfiguracoes;
  QString FPSoapVersion = QStringLiteral("soap12");
  QString FPSoapEnvelopeAtributtes;
  QString FPHeaderElement = QStringLiteral("nfeCabecMsg");
  QString FPBodyElement = QStringLiteral("nfeDadosMsg");
  QString FPDadosMsg, FPEnvelopeSoap, FPRetornoWS, FPRetWS, FPMsg, FPURL, FPVersaoServico, FPServico,
      FPSoapAction, FPMimeType, FPAuthorizationHeader;
  bool FPValidateReturnCode = true;
  QString FPArqEnv, FPArqResp;
};

} // namespace kit
