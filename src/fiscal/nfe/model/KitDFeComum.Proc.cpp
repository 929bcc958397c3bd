#include "fiscal/nfe/model/KitDFeComum.Proc.h"

namespace kit {

TProcDFe::TProcDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupo,
                   const QString& AtagDFe)
    : FpVersao(AVersao), FpNameSpace(ANameSpace), FptagGrupo(AtagGrupo), FptagDFe(AtagDFe)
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
  FusoRecbto = Source.FusoRecbto;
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

QString TProcDFe::GerarXML() const
{
  if (XML_DFe.isEmpty() || XML_prot.isEmpty()) return {};
  const QString abertura = QLatin1Char('<') + FptagDFe + QLatin1String(" xmlns");
  const QString fim = QLatin1String("</") + FptagDFe + QLatin1Char('>');
  // A document element without its namespace right after the name gives nothing: the copy starts there.
  const qsizetype ini = XML_DFe.indexOf(abertura);
  if (ini < 0) return {};
  const qsizetype de = ini + abertura.size();
  const qsizetype ate = XML_DFe.indexOf(fim, de);
  if (ate < 0) return {};
  const QString corpo = XML_DFe.mid(de, ate - de);
  return QLatin1Char('<') + FptagGrupo + QLatin1Char(' ') + FpNameSpace + QLatin1String(" versao=\"") +
         FpVersao + QLatin1String("\">") + abertura + corpo + fim + XML_prot + QLatin1String("</") +
         FptagGrupo + QLatin1Char('>');
}

} // namespace kit
