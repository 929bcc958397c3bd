#pragma once
#include "fiscal/nfe/model/KitDFe.RTC.Classes.h"
#include "fiscal/nfe/model/KitDFeComum.Proc.h"
#include "fiscal/nfe/model/KitXmlReader.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitExceptions.h"

#include <QString>

namespace kit {

class TKitXmlNode;
class TKitXmlNodeArray;

// Reads the tax-reform groups (IBS, CBS, IS, their totals, government purchase, advance payment, the
// referenced item) into their model objects. Every reader returns at once on a missing element, leaving
// its target as it was; a present group sets every field it knows. Base of the document readers.
class TDFeRTCXmlReader : public TKitXmlReader {
public:
  void Ler_IBSCBS(const TKitXmlNode* ANode, TIBSCBS& IBSCBS);
  void Ler_gIBSCBS(const TKitXmlNode* ANode, TgIBSCBS& gIBSCBS);
  void Ler_gIBSUF(const TKitXmlNode* ANode, TgIBSUFValores& gIBSUF);
  void Ler_gIBSMun(const TKitXmlNode* ANode, TgIBSMunValores& gIBSMun);
  void Ler_gCBS(const TKitXmlNode* ANode, TgCBSValores& gCBS);
  void Ler_gDif(const TKitXmlNode* ANode, TgDif& gDif);
  void Ler_gDevTrib(const TKitXmlNode* ANode, TgDevTrib& gDevTrib);
  void Ler_gRed(const TKitXmlNode* ANode, TgRed& gRed);
  void Ler_gALCZFMCBS(const TKitXmlNode* ANode, TgALCZFMCBS& g);
  void Ler_gTribRegular(const TKitXmlNode* ANode, TgTribRegular& g);
  void Ler_gTribCompraGov(const TKitXmlNode* ANode, TgTribCompraGov& g);
  void Ler_gIBSCBSMono(const TKitXmlNode* ANode, TgIBSCBSMono& g);
  void Ler_gIBSMonoAdRem(const TKitXmlNode* ANode, TgIBSMonoAdRem& g);
  void Ler_gIBSMonoAdValorem(const TKitXmlNode* ANode, TgIBSMonoAdValorem& g);
  void Ler_gCBSMonoAdRem(const TKitXmlNode* ANode, TgCBSMonoAdRem& g);
  void Ler_gCBSMonoAdValorem(const TKitXmlNode* ANode, TgCBSMonoAdValorem& g);
  void Ler_gMonoPadraoIBSQtde(const TKitXmlNode* ANode, TgMonoPadraoIBSQtde& g);
  void Ler_gMonoRetenIBSQtde(const TKitXmlNode* ANode, TgMonoRetenIBSQtde& g);
  void Ler_gMonoPadraoIBSAliq(const TKitXmlNode* ANode, TgMonoPadraoIBSAliq& g);
  void Ler_gMonoRetenIBSAliq(const TKitXmlNode* ANode, TgMonoRetenIBSAliq& g);
  void Ler_gMonoRetIBS(const TKitXmlNode* ANode, TgMonoRetIBS& g);
  void Ler_gpBioDiferencaIBS(const TKitXmlNode* ANode, TgpBioDiferencaIBS& g);
  void Ler_gMonoPadraoCBSQtde(const TKitXmlNode* ANode, TgMonoPadraoCBSQtde& g);
  void Ler_gMonoRetenCBSQtde(const TKitXmlNode* ANode, TgMonoRetenCBSQtde& g);
  void Ler_gMonoPadraoCBSAliq(const TKitXmlNode* ANode, TgMonoPadraoCBSAliq& g);
  void Ler_gMonoRetenCBSAliq(const TKitXmlNode* ANode, TgMonoRetenCBSAliq& g);
  void Ler_gMonoRetCBS(const TKitXmlNode* ANode, TgMonoRetCBS& g);
  void Ler_gpBioDiferencaCBS(const TKitXmlNode* ANode, TgpBioDiferencaCBS& g);
  void Ler_gTransfCred(const TKitXmlNode* ANode, TgTransfCred& g);
  void Ler_gAjusteCompet(const TKitXmlNode* ANode, TgAjusteCompet& g);
  void Ler_gEstornoCred(const TKitXmlNode* ANode, TgEstornoCred& g);
  void Ler_gCredPresOper(const TKitXmlNode* ANode, TgCredPresOper& g);
  void Ler_gIBSCredPres(const TKitXmlNode* ANode, TgIBSCBSCredPres& g);
  void Ler_gCBSCredPres(const TKitXmlNode* ANode, TgIBSCBSCredPres& g);
  void Ler_gCredPresIBSZFM(const TKitXmlNode* ANode, TCredPresIBSZFM& g);
  void Ler_ISel(const TKitXmlNode* ANode, TgIS& g);
  void Ler_IBSCBSTot(const TKitXmlNode* ANode, TIBSCBSTot& g);
  void Ler_gIBSTot(const TKitXmlNode* ANode, TgIBS& g);
  void Ler_gIBSUFTot(const TKitXmlNode* ANode, TgIBSUFTot& g);
  void Ler_gIBSMunTot(const TKitXmlNode* ANode, TgIBSMunTot& g);
  void Ler_gCBSTot(const TKitXmlNode* ANode, TgCBS& g);
  void Ler_gMonoTot(const TKitXmlNode* ANode, TgMono& g);
  void Ler_gEstornoCredTot(const TKitXmlNode* ANode, TgEstornoCred& g);
  void Ler_ISTot(const TKitXmlNode* ANode, TISTot& g);
  void Ler_gCompraGov(const TKitXmlNode* ANode, TgCompraGov& g);
  void Ler_gPagAntecipado(const TKitXmlNode* ANode, TgPagAntecipado& g);
  void Ler_DFeReferenciado(const TKitXmlNode* ANode, TDFeReferenciado& g);
  void Ler_gCompraGovReduzido(const TKitXmlNode* ANode, TgCompraGovReduzido& g);
  void Ler_gPagAntecipadoIde(const TKitXmlNode* ANode, TgPagAntecipado& g);
  void Ler_gPagAntecipadoProd(const TKitXmlNode* ANode, TgPagAntecipadoProd& g);
  void Ler_pgtoVinc(const TKitXmlNode* ANode, TpgtoVinc& g);
  void Ler_pgto(const TKitXmlNode* ANode, TpgtoVinc& g);

  // The first direct child of that local name (case counts, any namespace), or nullptr.
  static TKitXmlNode* Filho(const TKitXmlNode* ANode, const QString& nome);
  // The first direct child whose name after any "prefix:" is that one.
  static TKitXmlNode* FilhoSemPrefixo(const TKitXmlNode* ANode, const QString& nome);
  // Every direct child of that local name, in document order.
  static TKitXmlNodeArray Filhos(const TKitXmlNode* ANode, const QString& nome);
  static TKitXmlNodeArray FilhosSemPrefixo(const TKitXmlNode* ANode, const QString& nome);

  // The child's content by kind; an absent child gives the empty value of the kind. A number field whose
  // text holds no number raises EConvertError, its field and document named.
  QString Texto(const TKitXmlNode* ANode, const QString& nome) const;
  int Inteiro(const TKitXmlNode* ANode, const QString& nome) const;
  int64_t Inteiro64(const TKitXmlNode* ANode, const QString& nome) const;
  double Decimal(const TKitXmlNode* ANode, const QString& nome, TKitTipoCampo Tipo = tcDe2) const;
  TDateTime Data(const TKitXmlNode* ANode, const QString& nome, TKitTipoCampo Tipo = tcDat) const;
  // The number of node no (the child nome of ANode, or nullptr) by kind, refused as above.
  bv::Value Numero(const TKitXmlNode* ANode, const TKitXmlNode* no, const QString& nome, TKitTipoCampo Tipo) const;
  // The zone designator ending the child's date-time ("-03:00", "+01:00", "Z"; empty without one), kept
  // with the time read from it.
  TFusoLido Fuso(const TKitXmlNode* ANode, const QString& nome, TDateTime lido) const;
  // "YYYY-MM" read as the first day of that month at 00:00; anything else raises EConvertError.
  TDateTime Competencia(const TKitXmlNode* ANode, const QString& nome) const;

  // The document a failure names: the document reader sets it (the Id of infNFe) before reading.
  QString Documento;
  // Where a field lies, put before a failure's message: "Documento NFe35..., campo det[nItem=1]/prod/NCM: ".
  QString Local(const TKitXmlNode* ANode, const QString& nome) const;
  // Runs ler; a failure of the field is raised again, of the same kind, its field and document named.
  template <class F>
  auto NoCampo(const TKitXmlNode* ANode, const QString& nome, F&& ler) const -> decltype(ler())
  {
    try {
      return ler();
    } catch (const EKitException& e) {
      throw EKitException(Local(ANode, nome) + e.Message());
    } catch (const bv::EConvertError& e) {
      throw bv::EConvertError(Local(ANode, nome) + e.Message());
    } catch (const bv::EOverflow& e) {
      throw bv::EOverflow(Local(ANode, nome) + e.Message());
    }
  }
  // A strict code: the value of the child's text; a text that is no code raises EKitException with the
  // conversion's message, its field and document named.
  template <class E>
  E Estrito(E (*conv)(const QString&), const TKitXmlNode* ANode, const QString& nome) const
  {
    return NoCampo(ANode, nome, [&] { return conv(Texto(ANode, nome)); });
  }
};

} // namespace kit
