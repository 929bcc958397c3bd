#pragma once
// The NF-e and NFC-e variant of the settings tree: document model and layout, the NFC-e security code and
// QR-code version on the general side; what is saved and the folders of documents, voidings and events on
// the file side. The XML writer's own options stay the writer's; the document list copies them over.
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "fiscal/nfe/signing/KitDFeConfiguracoes.h"

namespace kit {

class TGeralConfNFe : public TGeralConf {
public:
  using TGeralConf::TGeralConf;
  void Assign(const TGeralConf& De) override;
  // The CSC is not written; a "CSC" key is read when present.
  void GravarIni(bv::ini::TIniFile& AIni) const override;
  void LerIni(const bv::ini::TIniFile& AIni) override;

  TpcnModeloDF ModeloDF() const { return FModeloDF; }
  void SetModeloDF(TpcnModeloDF v);
  int ModeloDFCodigo() const { return FModeloDFCodigo; }
  TpcnVersaoDF VersaoDF = ve400;
  bool AtualizarXMLCancelado = false;
  QString IdCSC() const { return FIdCSC; }
  // Read as an integer (0 when it is none) and made six digits.
  void SetIdCSC(const QString& v);
  // A secret of the installation: never logged nor written to the till's files.
  QString CSC() const { return FCSC; }
  void SetCSC(const QString& v);
  TpcnVersaoQrCode VersaoQRCode = veqr200;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;

private:
  TpcnModeloDF FModeloDF = moNFe;
  int FModeloDFCodigo = 55;
  QString FIdCSC;
  QString FCSC;
};

class TArquivosConfNFe : public TArquivosConf {
public:
  using TArquivosConf::TArquivosConf;
  void Assign(const TArquivosConf& De) override;
  void GravarIni(bv::ini::TIniFile& AIni) override;
  void LerIni(const bv::ini::TIniFile& AIni) override;

  bool EmissaoPathNFe = false;
  bool SalvarEvento = false;
  bool SalvarApenasNFeProcessadas = false;
  bool NormatizarMunicipios = false;
  QString PathNFe;
  QString PathInu;
  QString PathEvento;
  QString PathArquivoMunicipios;

  // Modelo 0: the component's model; 55 "NFe"; 65 "NFCe"; another number: no model text.
  QString GetPathNFe(TDateTime Data = 0, const QString& CNPJ = {}, const QString& IE = {}, int Modelo = 0);
  QString GetPathInu(const QString& CNPJ = {}, const QString& IE = {}, const QString& AModelo = {});
  QString GetPathEvento(TKitTipoEvento tipoEvento, const QString& CNPJ = {}, const QString& IE = {},
                        TDateTime Data = 0);
};

class TConfiguracoesNFe : public TConfiguracoes {
public:
  explicit TConfiguracoesNFe(TKitDFe* AOwner);

  TGeralConfNFe& Geral() const { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
  TArquivosConfNFe& Arquivos() const { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }

protected:
  std::unique_ptr<TGeralConf> CreateGeralConf() const override { return std::make_unique<TGeralConfNFe>(Self()); }
  std::unique_ptr<TArquivosConf> CreateArquivosConf() const override
  {
    return std::make_unique<TArquivosConfNFe>(Self());
  }
};

} // namespace kit
