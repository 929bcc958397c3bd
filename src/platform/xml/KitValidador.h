#pragma once
#include <QString>

namespace kit {

// Document checks of the component layer: each answers an empty text when the document is valid and a
// message otherwise.
class TKitValidador {
public:
  // 11 digits with both check digits; "." and "-" of a typed CPF are ignored.
  static QString ValidarCPF(const QString& cpf);
  // 14 characters: 12 digits or upper-case letters and 2 check digits (module 11 over the character
  // codes minus 48, so letters count from 17); ".", "/" and "-" of a typed CNPJ are ignored.
  static QString ValidarCNPJ(const QString& cnpj);
  // By length: up to 11 characters a CPF, else a CNPJ.
  static QString ValidarCNPJouCPF(const QString& documento);
  // State registration (IE) by the rule of its UF; "ISENTO" is accepted. ".", "/", "-" and blanks are
  // ignored. In KitValidador.IE.cpp.
  static QString ValidarIE(const QString& ie, const QString& uf);
  // GTIN-8, 12, 13 or 14 with its module-10 check digit; ".", "/" and "-" of a typed code are ignored.
  static QString ValidarGTIN(const QString& gtin);
  // 000.000.000-00 and 00.000.000/0000-00 over the characters of the document with "./-" and blanks
  // taken out; a document of another length is returned so cleaned, unformatted.
  static QString FormatarCPF(const QString& cpf);
  static QString FormatarCNPJ(const QString& cnpj);
};

} // namespace kit
