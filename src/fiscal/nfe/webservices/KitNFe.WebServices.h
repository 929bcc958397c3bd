#pragma once
// The NF-e services of SEFAZ: status, authorisation, receipt query and protocol query, with the readers
// of their answers, and the holder of one object per service.
#include "fiscal/nfe/model/KitDFe.Signature.h"
#include "fiscal/nfe/model/KitDFeComum.ConsCad.h"
#include "fiscal/nfe/model/KitDFeComum.ConsReciDFe.h"
#include "fiscal/nfe/model/KitDFeComum.ConsStatServ.h"
#include "fiscal/nfe/model/KitDFeComum.Proc.h"
#include "fiscal/nfe/model/KitDFeComum.RetConsReciDFe.h"
#include "fiscal/nfe/model/KitDFeComum.RetConsStatServ.h"
#include "fiscal/nfe/model/KitDFeComum.RetEnvio.h"
#include "fiscal/nfe/signing/KitNFe.EnvEvento.h"
#include "fiscal/nfe/signing/KitNFe.RetEnvEvento.h"
#include "fiscal/nfe/webservices/KitNFe.ConsSit.h"
#include "fiscal/nfe/webservices/KitNFe.Inut.h"
#include "fiscal/nfe/webservices/KitNFe.RetConsSit.h"
#include "fiscal/nfe/webservices/KitDFe.WebService.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "platform/xml/KitObjectList.h"

#include <functional>
#include <memory>
#include <vector>

namespace kit {

class TNotasFiscais;
class NotaFiscal;

// ---- answer readers -------------------------------------------------------------------------------------

// ---- services -------------------------------------------------------------------------------------------

class TNFeWebService : public TDFeWebService {
public:
  explicit TNFeWebService(TKitNFe* AOwner);
  void Clear() override;
  TStatusKitNFe Status() const { return FPStatus; }
  TLayOut Layout() const { return FPLayout; }

protected:
  void PrepararServico() override;
  void DefinirURL() override;
  QString GerarVersaoDadosSoap() override;
  void FinalizarServico() override;
  // Gives back the SSL type and the header element the call began with.
  void RestaurarServico();
  TpcnModeloDF ExtrairModeloDF(const QString& Chave) const;
  // The configured environment and state code, when there are settings.
  void AmbienteConfigurado(TKitTipoAmbiente& Ambiente, int& UF) const;
  TKitNFe& KitNFe() const { return *FPKitNFe; }
  TConfiguracoesNFe& ConfNFe() const { return FPKitNFe->Configuracoes(); }
  // Gives a document its protocol and its processed text, and saves it as the settings ask; with
  // SomenteProcessadas false the save does not wait for a processed document (the protocol query writes a
  // cancelled one too).
  void AplicarProtocolo(NotaFiscal& Nota, const TProcDFe& Prot, const QString& XMLprot, bool Processada,
                        bool SomenteProcessadas = true);
  // The protocol's digest against the document's; the protocol query compares them in upper case.
  void ConferirDigest(NotaFiscal& Nota, const QString& digVal, bool EmMaiusculas = false);
  // Address, service, action and version of Layout in the services table, for the model's prefix, the state
  // or authoriser and the environment; Versao is the version to start from.
  void LerServico(const QString& Prefixo, const QString& UF, TKitTipoAmbiente Ambiente, TLayOut Layout,
                  double Versao);
  // The layout version of the first document; the configured one without documents.
  TpcnVersaoDF VersaoDasNotas(const TNotasFiscais& Notas) const;
  // The address of a service that sends or settles documents: by the first document's model and state
  // (its environment must be the configured one), the contingency authoriser by the issue form; the layout
  // Autorizacao where that model and state authorise, else Recepcao. Gives the environment in TpAmb.
  void DefinirURLDasNotas(const TNotasFiscais& Notas, TpcnVersaoDF VersaoDF, TLayOut Autorizacao,
                          TLayOut Recepcao, TKitTipoAmbiente& TpAmb);

  TStatusKitNFe FPStatus = stIdle;
  TLayOut FPLayout = LayNfeStatusServico;
  TKitNFe* FPKitNFe;
  TSSLType FOldSSLType = LT_TLSv1_2;
  QString FOldHeaderElement;
};

class TNFeStatusServico : public TNFeWebService {
public:
  explicit TNFeStatusServico(TKitNFe* AOwner) : TNFeWebService(AOwner) { Clear(); }
  void Clear() override;

  QString versao, verAplic, xMotivo, xObs;
  TKitTipoAmbiente tpAmb = taProducao;
  int cStat = 0, cUF = 0, TMed = 0;
  TDateTime dhRecbto, dhRetorno;
  // The host that marks the shared SVRS authoriser, whose clock may run an hour off.
  QString HostSVRS = QStringLiteral("svrs.rs.gov.br");

protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception& E) override;
  QString NomeClasse() const override { return QStringLiteral("TNFeStatusServico"); }
};

class TNFeRecepcao : public TNFeWebService {
public:
  TNFeRecepcao(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais);
  void Clear() override;

  QString Lote() const { return FLote.trimmed(); }
  void SetLote(const QString& v) { FLote = v; }
  QString Recibo() const { return FRecibo.trimmed(); }
  bool Sincrono = false;
  bool Zipado = false;
  QString versao, verAplic, xMotivo, Protocolo;
  TKitTipoAmbiente TpAmb = taProducao;
  int cStat = 0, cUF = 0, TMed = 0;
  TDateTime dhRecbto;
  TpcnVersaoDF VersaoDF = ve400;
  TRetConsSitNFe& NFeRetornoSincrono() { return *FNFeRetornoSincrono; }
  TretEnvDFe& NFeRetorno() { return *FNFeRetorno; }

protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarPrefixoArquivo() override;
  QString NomeClasse() const override { return QStringLiteral("TNFeRecepcao"); }

private:
  TNotasFiscais& FNotasFiscais;
  QString FLote, FRecibo;
  bool FSincronoUsado = false;
  bool FRespostaSincrona = false;
  std::unique_ptr<TRetConsSitNFe> FNFeRetornoSincrono;
  std::unique_ptr<TretEnvDFe> FNFeRetorno;
};

// One query of a lot's receipt (consReciNFe) and the reading of its answer, shared by the query that waits
// and asks again (TNFeRetRecepcao) and the one that asks once (TNFeRecibo).
class TNFeConsultaReciboBase : public TNFeWebService {
public:
  TNFeConsultaReciboBase(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais);
  void Clear() override;

  QString Recibo() const { return FRecibo.trimmed(); }
  void SetRecibo(const QString& v) { FRecibo = v; }
  QString versao, verAplic, xMotivo, xMsg;
  TKitTipoAmbiente TpAmb = taProducao;
  int cStat = 0, cUF = 0, cMsg = 0;
  TpcnVersaoDF VersaoDF = ve400;
  TRetConsReciDFe& NFeRetorno() { return *FNFeRetorno; }

protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  // Reads the answer into the fields; TratarResposta then tells by its cStat.
  void LerResposta();
  // The summary's lines, the first n of them.
  QString MsgLog(int n) const;

  TNotasFiscais& FNotasFiscais;
  std::unique_ptr<TRetConsReciDFe> FNFeRetorno;

private:
  QString FRecibo;
};

// Waits, asks for the receipt, asks again while the lot is in processing, and gives each document of the
// list its protocol.
class TNFeRetRecepcao : public TNFeConsultaReciboBase {
public:
  TNFeRetRecepcao(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais);
  void Clear() override;
  bool Executar() override;

  QString Protocolo, ChaveNFe;
  // How many queries the last Executar posted.
  int Consultas() const { return FConsultas; }
  // How a wait before a query is spent (milliseconds; a wait of 0 is none): the calling thread sleeps.
  std::function<void(uint32_t)> Esperar;

protected:
  bool TratarResposta() override;
  void FinalizarServico() override;
  QString GerarMsgLog() override { return MsgLog(9); }
  QString GerarPrefixoArquivo() override;
  QString NomeClasse() const override { return QStringLiteral("TNFeRetRecepcao"); }

private:
  bool TratarProtocolos();
  int FConsultas = 0;
};

// Asks for the receipt once and only reports the answer (true when the lot was processed); the documents
// are not touched.
class TNFeRecibo : public TNFeConsultaReciboBase {
public:
  TNFeRecibo(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais);
  void Clear() override;

protected:
  bool TratarResposta() override;
  QString GerarMsgLog() override { return MsgLog(7); }
  QString NomeClasse() const override { return QStringLiteral("TNFeRecibo"); }
};

class TNFeConsulta : public TNFeWebService {
public:
  TNFeConsulta(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais);
  void Clear() override;

  QString NFeChave() const { return FNFeChave; }
  // Keeps the key without its prefix; an invalid key raises "Chave "<value>" inválida." and keeps the old.
  void SetNFeChave(const QString& AValue);
  bool ExtrairEventos = false;
  QString Protocolo, XMotivo, versao, verAplic, RetNFeDFe;
  TDateTime DhRecbto;
  TKitTipoAmbiente TpAmb = taProducao;
  int cStat = 0, cUF = 0;
  TProcDFe& protNFe() { return *FprotNFe; }
  TRetCancNFe& retCancNFe() { return FretCancNFe; }
  // The events the last answer carried, in its order.
  TRetEventoNFeCollection& procEventoNFe() { return *FprocEventoNFe; }

protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarUFSoap() override;
  QString GerarPrefixoArquivo() override { return FNFeChave.trimmed(); }
  QString NomeClasse() const override { return QStringLiteral("TNFeConsulta"); }

private:
  TNotasFiscais& FNotasFiscais;
  QString FNFeChave;
  std::unique_ptr<TProcDFe> FprotNFe;
  TRetCancNFe FretCancNFe;
  std::unique_ptr<TRetEventoNFeCollection> FprocEventoNFe;
};

// Sends the component's event lot (envEvento, each event signed) and gives every registered event its
// procEventoNFe.
class TNFeEnvEvento : public TNFeWebService {
public:
  TNFeEnvEvento(TKitNFe* AOwner, TEventoNFe& AEvento);
  void Clear() override;

  int64_t idLote = 0;
  int cStat = 0;
  QString xMotivo, CNPJ, IE;
  TKitTipoAmbiente TpAmb = taProducao;
  TRetEventoNFe& EventoRetorno() { return *FEventoRetorno; }

protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarPrefixoArquivo() override { return QString::number(idLote); }
  QString NomeClasse() const override { return QStringLiteral("TNFeEnvEvento"); }

private:
  TEventoNFe& FEvento;
  std::unique_ptr<TRetEventoNFe> FEventoRetorno;
};

// ---- voiding of a range of numbers ----------------------------------------------------------------------

class TNFeInutilizacao : public TNFeWebService {
public:
  explicit TNFeInutilizacao(TKitNFe* AOwner) : TNFeWebService(AOwner) { Clear(); }
  void Clear() override;

  QString ID, Protocolo, CNPJ, NomeArquivo;
  int Modelo = 0, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
  QString Justificativa() const { return FJustificativa; }
  // Trimmed; empty or shorter than 15 characters fails.
  void SetJustificativa(const QString& AValue);
  QString versao, verAplic, xMotivo, XML_ProcInutNFe;
  TKitTipoAmbiente TpAmb = taProducao;
  int cStat = 0, cUF = 0;
  TDateTime dhRecbto;

protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarPrefixoArquivo() override;
  QString NomeClasse() const override { return QStringLiteral("TNFeInutilizacao"); }

private:
  QString FJustificativa;
};

// ---- secondary services ---------------------------------------------------------------------------------

// The taxpayer-register query (ConsCad).
// The register query's answer: the query's own lines and one entry per registration found.
class TRetConsCad {
public:
  struct InfCad {
    QString IE, CNPJ, CPF, UF, cSit, xNome;
  };
  QString versao, verAplic, xMotivo, UF, IE, CNPJ, CPF;
  int cStat = 0, cUF = 0;
  TDateTime dhCons;
  std::vector<InfCad> infCad;
  QString XmlRetorno;
  bool LerXml();
};

class TNFeConsultaCadastro : public TNFeWebService {
public:
  explicit TNFeConsultaCadastro(TKitNFe* AOwner) : TNFeWebService(AOwner) { Clear(); }
  void Clear() override;

  QString UF;
  QString IE() const { return FIE; }
  QString CNPJ() const { return FCNPJ; }
  QString CPF() const { return FCPF; }
  // A non-empty value empties the other two.
  void SetIE(const QString& v);
  void SetCNPJ(const QString& v);
  void SetCPF(const QString& v);
  QString versao, verAplic, xMotivo;
  int cStat = 0, cUF = 0;
  TDateTime DhCons;
  // The answer read, made anew by every Clear.
  const TRetConsCad& RetConsCad() const { return *FRetConsCad; }

protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void MontarEnvelopeSoap() override;
  bool TratarResposta() override;
  QString GerarUFSoap() override;
  QString NomeClasse() const override { return QStringLiteral("TNFeConsultaCadastro"); }

private:
  QString FIE, FCNPJ, FCPF;
  std::unique_ptr<TRetConsCad> FRetConsCad;
};

// The NFC-e security-code administration: the codes (CSC) of a CNPJ root queried, a new one asked for or
// one revoked.

class TRetAdmCSCNFCe {
public:
  struct Csc {
    QString idCsc, codigoCsc;
  };
  QString versao, xMotivo;
  TKitTipoAmbiente tpAmb = taProducao;
  TpcnIndOperacao indOp = ioConsultaCSC;
  int cStat = 0;
  std::vector<Csc> dadosCsc;
  QString XmlRetorno;
  bool LerXml();
};

class TAdministrarCSCNFCe : public TNFeWebService {
public:
  explicit TAdministrarCSCNFCe(TKitNFe* AOwner) : TNFeWebService(AOwner) { Clear(); }
  void Clear() override;

  QString RaizCNPJ, idCsc, codigoCsc;
  TpcnIndOperacao indOP = ioConsultaCSC;
  TRetAdmCSCNFCe& retAdmCSCNFCe() { return *FretAdmCSCNFCe; }

protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgErro(const std::exception& E) override;
  QString NomeClasse() const override { return QStringLiteral("TAdministrarCSCNFCe"); }

private:
  std::unique_ptr<TRetAdmCSCNFCe> FretAdmCSCNFCe;
};

// The documents of interest to a CNPJ/CPF held by the national environment, by the last NSU received, by
// one NSU or by a key.
class TRetDistDFeInt {
public:
  // One document of the answer, unpacked.
  struct DocZip {
    QString NSU, schema, XML;
    QString chDFe;       // the key it concerns
    QString NomeArq;     // its full file name
    bool Evento = false; // an event or an event summary
    TKitTipoEvento tpEvento = teNaoMapeado;
    TDateTime Data; // emission (documents) or event time
  };
  QString versao, verAplic, xMotivo, ultNSU, maxNSU;
  TKitTipoAmbiente tpAmb = taProducao;
  int cStat = 0;
  TDateTime dhResp;
  std::vector<DocZip> docZip;
  QString XmlRetorno;
  bool LerXml();
};

class TDistribuicaoDFe : public TNFeWebService {
public:
  explicit TDistribuicaoDFe(TKitNFe* AOwner) : TNFeWebService(AOwner) { Clear(); }
  void Clear() override;

  int cUFAutor = 0;
  QString CNPJCPF, ultNSU, NSU, chNFe;
  // Where the documents go; empty: the document folder (events: the event folder) of the settings.
  QString PathDownload;
  QString NomeArq;
  QStringList ListaArqs;
  TRetDistDFeInt& retDistDFeInt() { return *FretDistDFeInt; }

protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void MontarEnvelopeSoap() override;
  bool TratarResposta() override;
  QString GerarMsgErro(const std::exception& E) override;
  QString GerarPrefixoArquivo() override;
  QString NomeClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }

private:
  std::unique_ptr<TRetDistDFeInt> FretDistDFeInt;
};

// Posts a message given whole to an address given, and returns the SOAP body of the answer.
class TNFeEnvioWebService : public TNFeWebService {
public:
  explicit TNFeEnvioWebService(TKitNFe* AOwner) : TNFeWebService(AOwner) { Clear(); }
  void Clear() override;

  QString XMLEnvio, URLEnvio, SoapActionEnvio;

protected:
  void DefinirURL() override { FPURL = URLEnvio; }
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override { FPDadosMsg = XMLEnvio; }
  bool TratarResposta() override;
  QString GerarMsgErro(const std::exception& E) override;
  QString NomeClasse() const override { return QStringLiteral("TNFeEnvioWebService"); }
};

class TWebServices {
public:
  explicit TWebServices(TKitNFe& AOwner);
  ~TWebServices();
  TWebServices(const TWebServices&) = delete;
  TWebServices& operator=(const TWebServices&) = delete;

  TNFeStatusServico& StatusServico() { return *FStatusServico; }
  TNFeRecepcao& Enviar() { return *FEnviar; }
  TNFeRetRecepcao& Retorno() { return *FRetorno; }
  TNFeRecibo& Recibo() { return *FRecibo; }
  TNFeConsulta& Consulta() { return *FConsulta; }
  TNFeEnvEvento& EnvEvento() { return *FEnvEvento; }
  TNFeInutilizacao& Inutilizacao() { return *FInutilizacao; }
  TNFeConsultaCadastro& ConsultaCadastro() { return *FConsultaCadastro; }
  TNFeEnvioWebService& EnvioWebService() { return *FEnvioWebService; }
  TAdministrarCSCNFCe& AdministrarCSCNFCe() { return *FAdministrarCSCNFCe; }
  TDistribuicaoDFe& DistribuicaoDFe() { return *FDistribuicaoDFe; }
  // Voids a range of numbers; an invalid CNPJ raises "CNPJ: <cnpj>, inválido.".
  void Inutiliza(const QString& CNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                 int NumeroInicial, int NumeroFinal);

  // Authorisation, followed by the receipt query when the lot was left for later processing.
  bool Envia(const QString& ALote, bool ASincrono = false, bool AZipado = false);
  bool Envia(int ALote, bool ASincrono = false, bool AZipado = false)
  {
    return Envia(QString::number(ALote), ASincrono, AZipado);
  }

private:
  TKitNFe& FKitNFe;
  std::unique_ptr<TNFeStatusServico> FStatusServico;
  std::unique_ptr<TNFeRecepcao> FEnviar;
  std::unique_ptr<TNFeRetRecepcao> FRetorno;
  std::unique_ptr<TNFeRecibo> FRecibo;
  std::unique_ptr<TNFeConsulta> FConsulta;
  std::unique_ptr<TNFeInutilizacao> FInutilizacao;
  std::unique_ptr<TNFeConsultaCadastro> FConsultaCadastro;
  std::unique_ptr<TNFeEnvEvento> FEnvEvento;
  std::unique_ptr<TAdministrarCSCNFCe> FAdministrarCSCNFCe;
  std::unique_ptr<TDistribuicaoDFe> FDistribuicaoDFe;
  std::unique_ptr<TNFeEnvioWebService> FEnvioWebService;
};

} // namespace kit
