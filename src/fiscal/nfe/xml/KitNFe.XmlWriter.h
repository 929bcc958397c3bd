#pragma once
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/xml/KitDFe.RTC.XmlWriter.h"

#include <QString>
#include <memory>

namespace kit::nfe {

// Which UTC offset the date-times of "ide" and "protNFe" carry.
enum TKitTimeZoneModoDeteccao : uint8_t {
  tzSistema, // the computer's offset at that instant
  tzPCN,     // the offset of the document's state (cUF), with the summer time of the years it applied
  tzManual   // the fixed text TimeZone ("-03:00")
};

struct TKitTimeZoneConf {
  TKitTimeZoneModoDeteccao ModoDeteccao = tzSistema;
  QString TimeZone;
};

class TNFeXmlWriterOptions : public TKitXmlWriterOptions {
public:
  bool AjustarTagNro = false;
  bool GerarTagIPIparaNaoTributado = true;
  bool NormatizarMunicipios = false;
  QString PathArquivoMunicipios;
  TKitTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
  bool ValidarInscricoes = false;
  bool ValidarListaServicos = false;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;
};

// Writes one TNFe as the NF-e / NFC-e XML of the national layout. A build completes the access key in the
// model (infNFe.ID, Ide.cNF, Ide.cDV) and may complete other values; bad content becomes alerts.
// Group writers return their element (or nothing); list writers return their elements in model order.
class TNFeXmlWriter : public TDFeRTCXmlWriter {
public:
  explicit TNFeXmlWriter(TNFe& AOwner);

  TNFe& NFe;
  TNFeXmlWriterOptions& Opcoes();

  int IdCSRT = 0;
  QString CSRT;
  TpcnVersaoDF VersaoDF = ve400;
  TpcnModeloDF ModeloDF = moNFe;
  TKitTipoAmbiente tpAmb = taProducao;
  TKitTipoEmissao tpEmis = teNormal;
  TKitTimeZoneConf TimeZoneConf;

  bool GerarXml() override;
  QString ObterNomeArquivo() override;

  // ---- document frame ----
  TKitXmlNode* Gerar_InfNFe();
  TKitXmlNode* Gerar_ProtNFe();
  // The QR code group (outside the signed part), not attached; nothing without a QR code text.
  TKitXmlNode* Gerar_InfNFeSupl();

  // ---- identification and referenced documents ----
  TKitXmlNode* Gerar_Ide();
  TKitXmlNodeArray Gerar_NFref();
  TKitXmlNode* Gerar_refNFe(int i);
  TKitXmlNode* Gerar_refNF(int i);
  TKitXmlNode* Gerar_refNFP(int i);
  TKitXmlNode* Gerar_refCTe(int i);
  TKitXmlNode* Gerar_refECF(int i);

  // ---- emitter, recipient and places ----
  TKitXmlNode* Gerar_Emit();
  TKitXmlNode* Gerar_EnderEmit();
  TKitXmlNode* Gerar_Avulsa();
  TKitXmlNode* Gerar_Dest();
  TKitXmlNode* Gerar_EnderDest(QString& UF);
  TKitXmlNode* Gerar_Retirada();
  TKitXmlNode* Gerar_Entrega();
  TKitXmlNodeArray Gerar_autXML();
  TKitXmlNode* Gerar_Agropecuario();
  TKitXmlNodeArray Gerar_Defensivo();
  void ObterNomeMunicipio(int cPais, const QString& UF, const QString& xMun, int cMun, QString& OutUF,
                          QString& OutxMun, int& OutcMun);

  // ---- item and product ----
  TKitXmlNodeArray Gerar_Det();
  TKitXmlNode* Gerar_Det_Prod(int i);
  TKitXmlNode* Gerar_Det_impostoDevol(int i);
  TKitXmlNode* Gerar_Det_obsItem(int i);

  // ---- import, export and tracking groups of the product ----
  TKitXmlNodeArray Gerar_Det_Prod_NVE(int i);
  TKitXmlNodeArray Gerar_Det_Prod_gCred(int i);
  TKitXmlNodeArray Gerar_Det_Prod_DI(int i);
  TKitXmlNodeArray Gerar_Det_Prod_DI_adi(int i, int idi);
  TKitXmlNodeArray Gerar_Det_Prod_detExport(int i);
  TKitXmlNodeArray Gerar_Det_Prod_rastro(int i);

  // ---- specific products ----
  TKitXmlNode* Gerar_Det_Prod_veicProd(int i);
  TKitXmlNodeArray Gerar_Det_Prod_med(int i);
  TKitXmlNodeArray Gerar_Det_Prod_arma(int i);
  TKitXmlNode* Gerar_Det_Prod_comb(int i);
  TKitXmlNode* Gerar_Det_Prod_comb_CIDE(int i);
  TKitXmlNode* Gerar_Det_Prod_comb_encerrante(int i);
  TKitXmlNodeArray Gerar_Det_Prod_comb_origComb(int i);
  TKitXmlNode* Gerar_Det_Prod_comb_ICMSComb(int i);
  TKitXmlNode* Gerar_Det_Prod_comb_ICMSInter(int i);
  TKitXmlNode* Gerar_Det_Prod_comb_ICMSCons(int i);

  // ---- item taxes ----
  TKitXmlNode* Gerar_Det_Imposto(int i);
  TKitXmlNode* Gerar_Det_Imposto_ICMS(int i);
  TKitXmlNode* Gerar_Det_Imposto_IPI(int i);
  TKitXmlNode* Gerar_Det_Imposto_II(int i);
  TKitXmlNode* Gerar_Det_Imposto_PIS(int i);
  TKitXmlNode* Gerar_Det_Imposto_PISST(int i);
  TKitXmlNode* Gerar_Det_Imposto_COFINS(int i);
  TKitXmlNode* Gerar_Det_Imposto_COFINSST(int i);
  TKitXmlNode* Gerar_Det_Imposto_ISSQN(int i);
  TKitXmlNode* Gerar_Det_Imposto_ICMSUFDest(int i);

  // ---- totals ----
  TKitXmlNode* Gerar_Total();
  TKitXmlNode* Gerar_Total_ICMSTot();
  TKitXmlNode* Gerar_Total_ISSQNtot();
  TKitXmlNode* Gerar_Total_retTrib();

  // ---- billing and payment ----
  TKitXmlNode* Gerar_Cobr();
  TKitXmlNode* Gerar_Cobr_Fat();
  TKitXmlNodeArray Gerar_Cobr_Dup();
  TKitXmlNodeArray Gerar_Pag();

  // ---- transport ----
  TKitXmlNode* Gerar_Transp();
  TKitXmlNode* Gerar_Transp_Transporta();
  TKitXmlNode* Gerar_Transp_RetTransp();
  TKitXmlNode* Gerar_Transp_VeicTransp();
  TKitXmlNodeArray Gerar_Transp_Reboque();
  TKitXmlNodeArray Gerar_Transp_Vol();
  TKitXmlNodeArray Gerar_Transp_Vol_Lacres(int i);

  // ---- additional information, intermediary, export, purchase, sugar cane, technical responsible ----
  TKitXmlNode* Gerar_InfIntermed();
  TKitXmlNode* Gerar_InfAdic();
  TKitXmlNodeArray Gerar_InfAdic_obsCont();
  TKitXmlNodeArray Gerar_InfAdic_obsFisco();
  TKitXmlNodeArray Gerar_InfAdic_procRef();
  TKitXmlNode* Gerar_Exporta();
  TKitXmlNode* Gerar_Compra();
  TKitXmlNode* Gerar_Cana();
  TKitXmlNodeArray Gerar_Cana_fordia();
  TKitXmlNodeArray Gerar_Cana_deduc();
  TKitXmlNode* Gerar_InfRespTec();

  // The date-time with the UTC offset that the time-zone setting gives for the document's state.
  // A date-time still the one read keeps the designator it was read with.
  QString DataHoraComFuso(TDateTime dt, const TFusoLido& lido = {}) const;

  // Access key of the last build.
  QString FpChaveNFe;
  bool FpUsar_tcDe4 = false;
  TKitTipoCampo FormatoValor4ou2 = tcDe2;
  TKitTipoCampo FormatoValor10ou4 = tcDe4;
  TKitTipoCampo FormatoAliq4ou2 = tcDe2;

protected:
  std::unique_ptr<TKitXmlWriterOptions> CreateOptions() override;
  // The layout version of the document at least v.
  bool Versao(double v) const;

private:
  // An address of the document with the field sizes of its group.
  struct TEndereco {
    QString xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    QString xMun, UF;
    int CEP = 0, cPais = 0;
    QString xPais, fone;
    int cPaisRegra = 1058; // the country the municipality rule sees
    int16_t minBairro = 2, occCEP = 0, minPais = 1, minxPais = 2;
    bool ValidarPais = true;
    // Pick-up and delivery places carry the party and its contacts as well.
    bool Local = false;
    const QString *CNPJCPF = nullptr, *xNome = nullptr, *Email = nullptr, *IE = nullptr;
  };
  struct TEnderecoIds {
    QString CNPJ, CPF, xNome, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, email, IE;
  };
  TKitXmlNode* GerarEndereco(const QString& Grupo, const TEnderecoIds& ids, const TEndereco& end, QString* UFEscrita);
  template <class TLocal>
  TKitXmlNode* GerarLocal(const QString& grupo, const QString& letra, const TLocal& local);

  // A code checked and what its check said ("" when valid): an item's two bar codes are mostly one code.
  struct TGtinVisto {
    QString codigo, erro;
    bool visto = false;
  };
  // A bar code field; an empty one of a recent document becomes "SEM GTIN". The check of the item's code
  // seen before is reused when this one is the same.
  void GerarCodigoBarras(TKitXmlNode* prod, QString& codigo, const QString& id, const QString& tag,
                         const QString& descricao, TGtinVisto& visto);

  // The texts of one of the four contribution groups (PIS, PISST, COFINS, COFINSST).
  struct TContribuicaoCampos {
    QString Grupo, idCST, idBC, idAliq, tagAliq, descAliq, idQtde, idAliqProd, idValor, tagValor, descValor, idOutr,
        descOutr, msgConjunto, tagIndSoma, descIndSoma;
    // The inner groups of PIS and COFINS by rate, quantity, not taxed and other (none for the ST groups).
    QString grupoAliq{}, grupoQtde{}, grupoNT{}, grupoOutr{};
  };
  TKitXmlNode* GerarContribuicao(const TContribuicaoCampos& c, const QString& cst, Currency vBC, Currency aliquota,
                                 Currency valor, Currency qBCProd, Currency vAliqProd);
  TKitXmlNode* GerarContribuicaoST(const TContribuicaoCampos& c, Currency vBC, Currency aliquota, Currency valor,
                                   Currency qBCProd, Currency vAliqProd, bool comIndSoma, const QString& indSoma);
};

using kit::TimeZoneUF;

} // namespace kit::nfe
