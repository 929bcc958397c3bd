#include "fiscal/nfe/model/KitNFe.Classes.h"

#include "platform/xml/KitStrings.h"

namespace kit::nfe {

QString TveicProd::CombDescricao() const
{
  static constexpr const char* names[] = {"",
                                          "01 - ALCOOL",
                                          "02 - GASOLINA",
                                          "03 - DIESEL",
                                          "04 - GASOGENIO",
                                          "05 - GAS METANO",
                                          "06 - ELETRICO/FONTE INTERNA",
                                          "07 - ELETRICO/FONTE EXTERNA",
                                          "08 - GASOL/GAS NATURAL COMBUSTIVEL",
                                          "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
                                          "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
                                          "11 - VIDE/CAMPO/OBSERVACAO",
                                          "12 - ALCOOL/GAS NATURAL VEICULAR",
                                          "13 - GASOLINA/GAS NATURAL VEICULAR",
                                          "14 - DIESEL/GAS NATURAL VEICULAR",
                                          "15 - GAS NATURAL VEICULAR",
                                          "16 - ALCOOL/GASOLINA",
                                          "17 - GASOLINA/ALCOOL/GAS NATURAL",
                                          "18 - GASOLINA/ELETRICO"};
  bool ok = false;
  const int n = Trim(tpComb).toInt(&ok);
  if (ok && n >= 1 && size_t(n) < std::size(names)) return QString::fromLatin1(names[n]);
  return tpComb;
}

TNFe::TNFe() : procNFe(QString(), QString(), QString(), QString())
{
  infNFe.Versao = 0;
  Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
  Emit.EnderEmit.cPais = 1058;
  Dest.EnderDest.xPais = QStringLiteral("BRASIL");
  Dest.EnderDest.cPais = 1058;
}

} // namespace kit::nfe
