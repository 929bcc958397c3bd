#pragma once
#include <QString>

namespace kit {

// Document checks of the component layer: each answers an empty text when the document is valid and a
// message otherwise.
class TKitValidador {
public:
  // The one rule for the characters of a typed CPF or CNPJ, which every check below and every other
  // validator of documents applies: ASCII digits and letters (taken in upper case) and the mask characters
  // ".", "/" and "-", which are dropped. False, with an empty document, when the text carries any other
  // character, a blank too.
  static bool LimparDocumento(const QString& texto, QString& documento);
  // 11 digits with both check digits.
  static QString ValidarCPF(const QString& cpf);
  // 14 characters: 12 digits or letters and 2 check digits (module 11 over the character codes minus 48,
  // so letters count from 17).
  static QString ValidarCNPJ(const QString& cnpj);
  // By length: up to 11 letters and digits a CPF, else a CNPJ.
  static QString ValidarCNPJouCPF(const QString& documento);
  // The consumer's document as the NF-e schema package in use (PL_010b_V1.30) takes it in the recipient
  // group and in the consumer field of the offline QR code: a CNPJ of digits only, and a foreign identifier
  // (any length but 11 and 14) without letters. Empty when taken; otherwise why not, in Portuguese. Check
  // digits are the CPF and CNPJ checks' business.
  static QString ValidarDocumentoConsumidor(const QString& documento);
  // State registration (IE) by the rule of its UF; "ISENTO" is accepted. ".", "/", "-" and blanks are
  // ignored. In KitValidador.IE.cpp.
  static QString ValidarIE(const QString& ie, const QString& uf);
  // GTIN-8, 12, 13 or 14 with its module-10 check digit; ".", "/" and "-" of a typed code are ignored.
  static QString ValidarGTIN(const QString& gtin);
  // 000.000.000-00 and 00.000.000/0000-00 over the document cleaned by LimparDocumento; a document of
  // another length is returned so cleaned, unformatted, and a text the rule refuses as it is.
  static QString FormatarCPF(const QString& cpf);
  static QString FormatarCNPJ(const QString& cnpj);
};

} // namespace kit
