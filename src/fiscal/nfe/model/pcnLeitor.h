#pragma once
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/rtl/Value.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace kit {

// Reads groups, fields and attributes out of an XML text by searching tag texts, without a DOM.
class TLeitor {
public:
  TLeitor();

  QString Arquivo;
  // The current group: where rCampo and rAtributo search.
  QString Grupo;
  // Decimal fields hold digits only, the decimals implied by the field type.
  bool FloatIsIntString = false;

  // Lines joined with CR LF after each one; a file error raises.
  bool CarregarArquivo(const QString& CaminhoArquivo);
  bool CarregarArquivo(QIODevice& Stream);

  // Cuts occurrence 'item' (1-based) of group TagInicio out of the group of level nivel-1 (level 0 is the
  // whole text) and makes it the current group; letter case matters. The empty text when it is absent.
  QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = {}, int item = 1);
  // A field of the current group typed by Tipo; letter case is ignored. A field standing after TAGparada
  // is absent.
  bv::Value rCampo(TKitTipoCampo Tipo, const QString& TAG, const QString& TAGparada = {});
  QString rCampoCNPJCPF(const QString& TAGparada = {});
  // The value of an attribute ("Reference URI=") in the current group, searched from Tag when given.
  QString rAtributo(const QString& Atributo, const QString& Tag = {});
  // 1-based position of the last SubStr in S; 0 when none.
  static int PosLast(const QString& SubStr, const QString& S);
  void GroupStore();
  void GroupRestore(bool ARemoveLast = true);

  const QStringList& Niveis() const { return FNivel; }

private:
  QStringList FNivel;
  QStringList FGroup;
};

// The character references of a name turned into their characters, in one pass: numeric ones (decimal,
// and hexadecimal after "#x" or "#X"), and the named ones of a table of 58 ("&nbsp;" a plain blank, "&amp;",
// "&lt;", "&gt;", "&quot;", "&cent;", "&pound;", "&yen;", "&euro;", "&copy;", "&reg;" and the accented
// vowels and C, upper and lower case); any other "&...;" and an "&" without a ";" after it stay.
QString DecodificarEntidadesXml(const QString& s);

} // namespace kit
