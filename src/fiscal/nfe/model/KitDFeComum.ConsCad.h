#pragma once
// The ConsCad message of the taxpayer-register query.
#include <QString>

namespace kit {

// The state and one document: the IE, else the CNPJ, else the CPF.
class TConsCad {
public:
  QString UF, IE, CNPJ, CPF, Versao;
  QString GerarXML() const;
};

} // namespace kit
