#pragma once
#include "platform/rtl/DateTime.h"
#include "fiscal/nfe/model/KitDFe.Conversao.h"

#include <QString>

namespace kit {

// The zone designator ("-03:00", "Z") a date-time was read with, so that the same time is written again with
// it; it holds only while the date-time is the one read.
struct TFusoLido {
  TDateTime Lido;
  QString Fuso;
  QString Para(TDateTime dt) const { return dt == Lido ? Fuso : QString(); }
};

// Authorisation protocol of a processed document. An empty nProt means the document has no protocol.
class TProcDFe {
public:
  TProcDFe() = default;
  TProcDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupo,
           const QString& AtagDFe);
  TProcDFe(const TProcDFe&) = default;
  // Copies the protocol values, not the four texts given at creation.
  TProcDFe& operator=(const TProcDFe& Source);
  void Assign(const TProcDFe& Source) { *this = Source; }

  QString Versao() const { return FpVersao; }
  QString NameSpace() const { return FpNameSpace; }
  QString tagGrupo() const { return FptagGrupo; }
  QString tagDFe() const { return FptagDFe; }

  // The processed document: the group element with the namespace and version, the document element of
  // XML_DFe from its xmlns attribute to its end tag, and XML_prot. Empty unless both texts are set and
  // XML_DFe holds the document element with its namespace first.
  QString GerarXML() const;

  QString PathDFe;
  QString PathRetConsReciDFe;
  QString PathRetConsSitDFe;
  QString Id;
  TKitTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  QString chDFe;
  TDateTime dhRecbto;
  TFusoLido FusoRecbto;
  QString nProt;
  QString digVal;
  int cStat = 0;
  QString xMotivo;
  int cMsg = 0;
  QString xMsg;
  QString XML_DFe;
  QString XML_prot;

private:
  QString FpVersao;
  QString FpNameSpace;
  QString FptagGrupo;
  QString FptagDFe;
};

} // namespace kit
