#pragma once
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "fiscal/nfe/xml/KitDFe.RTC.XmlReader.h"

namespace kit::nfe {

// Reads the NF-e / NFC-e XML of a document, plain or processed (nfeProc with its protocol), back into the
// TNFe it is bound to (not owned). Fields are looked up among the direct children of their group by local
// name, the first one winning; every field known is set each time its group is read. The first error ends
// the read and the model keeps what was read before it.
class TNFeXmlReader : public TDFeRTCXmlReader {
public:
  explicit TNFeXmlReader(TNFe* AOwner) : FNFe(AOwner) {}

  TNFe* NFe() const { return FNFe; }
  bool LerXml() override;

private:
  TNFe* FNFe;

  bool Desde(double versao) const { return FNFe->infNFe.Versao >= versao; }

  void Ler_ProtNFe(const TKitXmlNode* ANode);
  void Ler_InfNFe(const TKitXmlNode* ANode);
  void Ler_Ide(const TKitXmlNode* ANode);
  void Ler_NFref(const TKitXmlNode* ANode);
  void Ler_Emit(const TKitXmlNode* ANode);
  void Ler_EnderEmit(const TKitXmlNode* ANode);
  void Ler_Avulsa(const TKitXmlNode* ANode);
  void Ler_Dest(const TKitXmlNode* ANode);
  void Ler_EnderDest(const TKitXmlNode* ANode);
  void Ler_Retirada(const TKitXmlNode* ANode);
  void Ler_Entrega(const TKitXmlNode* ANode);
  void Ler_Agropecuario(const TKitXmlNode* ANode);

  // Items (KitNFe.XmlReader.Det.cpp).
  void Ler_Det(const TKitXmlNode* ANode);
  void Ler_Det_Prod(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Prod_DI(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Prod_detExport(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Prod_rastro(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Prod_veicProd(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Prod_med(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Prod_arma(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Prod_comb(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Imposto(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  void Ler_Det_Imposto_ICMS(TDetCollectionItem& Item, const TKitXmlNode* ANode);
  // PIS or COFINS (nome): the group by rate, by quantity, not taxed or of other operations, each with its
  // CST; and the substitution group.
  template <class T, class C>
  void Ler_Contribuicao(const TKitXmlNode* ANode, const QString& nome, T& p, C (*cst)(const QString&),
                        Currency T::*aliquota, Currency T::*valor) const;
  template <class T, class I>
  void Ler_ContribuicaoST(const TKitXmlNode* ANode, const QString& nome, T& p, Currency T::*base,
                          Currency T::*aliquota, Currency T::*valor, I T::*indSoma,
                          I (*conv)(bool&, const QString&)) const;
  void Ler_Det_obsItem(TDetCollectionItem& Item, const TKitXmlNode* ANode);

  // Totals and the groups after the items (KitNFe.XmlReader.Total.cpp).
  void Ler_Total(const TKitXmlNode* ANode);
  void Ler_Transp(const TKitXmlNode* ANode);
  void Ler_Transp_Vol(const TKitXmlNode* ANode);
  void Ler_CobrPag(const TKitXmlNode* ANode);
  void Ler_InfIntermed(const TKitXmlNode* ANode);
  void Ler_InfAdic(const TKitXmlNode* ANode);
  void Ler_Exporta(const TKitXmlNode* ANode);
  void Ler_Compra(const TKitXmlNode* ANode);
  void Ler_Cana(const TKitXmlNode* ANode);
  void Ler_InfRespTec(const TKitXmlNode* ANode);
  void Ler_InfNFeSupl(const TKitXmlNode* ANode);
  void Ler_InfPAA(const TKitXmlNode* ANode, TinfPAA& infPAA);

  // A currency field: a number beyond the range of Currency raises EOverflow.
  Currency Valor(const TKitXmlNode* ANode, const QString& nome, TKitTipoCampo Tipo = tcDe2) const;
  // A tolerant code: the value of its text, or the table's first value.
  template <class E>
  E Tolerante(E (*conv)(bool&, const QString&), const TKitXmlNode* ANode, const QString& nome) const
  {
    bool ok = true;
    return conv(ok, Texto(ANode, nome));
  }
};

} // namespace kit::nfe
