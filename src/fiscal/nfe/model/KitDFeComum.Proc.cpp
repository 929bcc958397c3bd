#include "fiscal/nfe/model/KitDFeComum.Proc.h"

namespace kit {

TProcDFe::TProcDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupo,
                   const QString& AtagDFe)
    : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupo(AtagGrupo), FtagDFe(AtagDFe)
{
}

TProcDFe& TProcDFe::operator=(const TProcDFe& Source)
{
  if (&Source == this) return *this;
  PathDFe = Source.PathDFe;
  PathRetConsReciDFe = Source.PathRetConsReciDFe;
  PathRetConsSitDFe = Source.PathRetConsSitDFe;
  Id = Source.Id;
  tpAmb = Source.tpAmb;
  verAplic = Source.verAplic;
  chDFe = Source.chDFe;
  dhRecbto = Source.dhRecbto;
  nProt = Source.nProt;
  digVal = Source.digVal;
  cStat = Source.cStat;
  xMotivo = Source.xMotivo;
  cMsg = Source.cMsg;
  xMsg = Source.xMsg;
  XML_DFe = Source.XML_DFe;
  XML_prot = Source.XML_prot;
  return *this;
}

} // namespace kit
