#pragma once
// The base of the fiscal-document component: owns the settings tree and the signing facade, keeps the
// schema files of the schema folder, answers from the services table the address, version, WSDL namespace
// and SOAP action of every SEFAZ service, saves XML files and routes log lines and errors through one hook.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/signing/KitDFeConfiguracoes.h"
#include "fiscal/nfe/signing/KitDFeSSL.h"
#include "platform/ini/IniFiles.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

// What the component needs of the e-mail component it links (not owned): a message built step by step and
// sent.
class TKitDFe;

class TVUVoRura {
public:
  TVUVoRura() = default;
  TVUVoRura(const TVUVoRura&) = delete;
  TVUVoRura& operator=(const TVUVoRura&) = delete;
  // The components that link it lose their link.
  virtual ~TVUVoRura();
  virtual void Clear() = 0;
  virtual void AddAddress(const QString& Endereco, const QString& Nome = {}) = 0;
  virtual void SetSubject(const QString& Assunto) = 0;
  virtual void SetBody(const QString& Corpo) = 0;
  virtual void SetAltBody(const QString& Corpo) = 0;
  virtual void ClearAttachments() = 0;
  virtual void AddAttachment(const QByteArray& Dados, const QString& Nome) = 0;
  virtual void AddAttachmentFile(const QString& Arquivo) = 0;
  virtual void AddCC(const QString& Endereco) = 0;
  virtual void AddBCC(const QString& Endereco) = 0;
  virtual void AddReplyTo(const QString& Endereco) = 0;
  virtual void Send() = 0;

private:
  friend class TKitDFe;
  std::vector<TKitDFe*> ligados_;
};

// An integrator component (a local fiscal device route) the component can link, not owned; its route is not
// built here, and this program links none.
class TKitIntegrador {
public:
  TKitIntegrador() = default;
  TKitIntegrador(const TKitIntegrador&) = delete;
  TKitIntegrador& operator=(const TKitIntegrador&) = delete;
  // The components that link it lose their link.
  virtual ~TKitIntegrador();

private:
  friend class TKitDFe;
  std::vector<TKitDFe*> ligados_;
};

class TKitDFe {
public:
  TKitDFe();
  virtual ~TKitDFe();
  TKitDFe(const TKitDFe&) = delete;
  TKitDFe& operator=(const TKitDFe&) = delete;

  // The settings, made by CriarConfiguracoes on first use; the facade then takes the settings it holds.
  TConfiguracoes& Configuracoes();
  TDFeSSL& SSL() { return *FSSL; }

  // Hooks (events of the component).
  std::function<void(const QString& ALogLine, bool& Tratado)> OnGerarLog;
  std::function<void(const QString& Dados, const QString& URL, const QString& SoapAction, const QString& MimeType,
                     QString& Resposta, int& HTTPResultCode, int& InternalErrorCode)>
      OnTransmit;
  std::function<void(int HttpError, int InternalError, const QString& URL, const QString& DadosEnviados,
                     const QString& SoapAction, bool& Retentar, bool& Tratado)>
      OnTransmitError;
  std::function<void(const QByteArray& XML, int HTTPResultCode)> OnTransmitted;
  std::function<void()> OnStatusChange;
  TDFeSSLAntesDeAssinar OnAntesDeAssinar() const { return FSSL->AntesDeAssinar; }
  void SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar f) { FSSL->AntesDeAssinar = std::move(f); }

  virtual void CarregarParamsServicos(bool ApenasSeNecessario = true);
  virtual QString NomeSchemaDoServico(const QString& NomeServico) const;
  virtual QString VersaoDoNomeSchema(const QString& NomeArquivo) const;
  virtual QString VersaoParaTexto(double Versao) const;
  virtual double TextoParaVersao(const QString& Texto) const;
  // The schema file of NomeSchema for the version (the highest not above it when the exact one is
  // missing; Versao then holds that version, 0 when none fits).
  virtual void LocalizarArquivoSchema(const QString& NomeSchema, double& Versao, QString& ArquivoSchema);
  virtual QString GetNomeModeloDFe() const { return {}; }
  virtual QString GetNameSpaceURI() const { return {}; }
  // Sends through the linked e-mail component; raises "Componente VUVoRura não associado" without one.
  virtual void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC = {}, const QStringList& Anexos = {},
                           const QByteArray* StreamNFe = nullptr, const QString& NomeArq = {},
                           const QStringList& sReplyTo = {}, const QStringList& sBCC = {});
  TVUVoRura* MAIL() const { return FMAIL; }
  // Linked both ways: when the e-mail component goes, MAIL becomes none.
  void SetMAIL(TVUVoRura* AMail);
  TKitIntegrador* Integrador() const { return FIntegrador; }
  // Linked both ways, as MAIL.
  void SetIntegrador(TKitIntegrador* AIntegrador);
  virtual double LerVersaoDeParams(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                                   const QString& NomeServico, double VersaoBase);
  virtual QString LerURLDeParams(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double VersaoBase);
  // False when the state's section lists the key under "NaoConfirmado": its address was not found in a
  // published source and is the installation's to check.
  bool EnderecoConfirmado(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                          const QString& NomeServico);

  // Saves an XML text as UTF-8 (a file name without folder goes to aPath, else to PathSalvar).
  bool Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath = {},
              bool ConteudoEhUTF8 = true);
  void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                          const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                          QString& SoapAction);
  void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TKitTipoAmbiente TipoAmbiente,
                          const QString& NomeServico, double& Versao, QString& URL);
  void LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                               QString& URL);
  void LerDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& URL)
  {
    LerServicoChaveDeParams(NomeSessao, NomeServico, Versao, URL);
  }

  // Before a send: when the settings name a certificate and ask for its validity to be checked, an expired
  // one raises "Data de Validade do Certificado já expirou: " and its expiry as DD/MM/YYYY.
  void VerificarValidadeCertificado();

  void FazerLog(const QString& Msg, bool& Tratado);
  // Logs "ERRO: " and the text; raises EKitDFeException unless the log hook marked it handled.
  void GerarException(const QString& Msg, const std::exception* E = nullptr);

protected:
  virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

private:
  friend class TVUVoRura;
  friend class TKitIntegrador;
  TVUVoRura* FMAIL = nullptr;
  TKitIntegrador* FIntegrador = nullptr;
  std::unique_ptr<TDFeSSL> FSSL;
  std::unique_ptr<TConfiguracoes> FPConfiguracoes;
  QStringList FListaDeSchemas;
  QString FPathSchemas;
  // The services table, parsed once from the text it was given (FPIniParamsTexto) or read from the file
  // FPIniParamsArquivo; another text, another file or a change of the file parse it again.
  bv::ini::TMemIniFile FPIniParams;
  bool FPIniParamsCarregado = false;
  QStringList FPIniParamsTexto;
  QString FPIniParamsArquivo;
  // The file as it was when the table was read from it (size and modification time, empty when it did
  // not exist); none when the table was given.
  std::optional<QString> FPIniParamsMarca;
  const QString FPSeparadorVersaoSchema = QStringLiteral("_v");
};

} // namespace kit
