#pragma once
// The inutNFe request of a number-range voiding, built, and read back from a stored document.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/KitDFe.Signature.h"
#include "fiscal/nfe/webservices/KitNFe.RetInut.h"

#include <QString>

namespace kit {

// The voiding's file names: the Id from its first two digits on, only its ASCII letters and digits.
QString PrefixoIdInut(const QString& Id);

class TinutNFe {
public:
  TKitTipoAmbiente tpAmb = taProducao;
  int cUF = 0, ano = 0, modelo = 0, serie = 0, nNFIni = 0, nNFFin = 0;
  QString CNPJ, xJust, ID, Versao, XML;
  TRetInutNFe RetInutNFe;
  // The signature of a request read back; written again after infInut when it has a reference.
  TSignature signature;
  // The inutNFe request; stores its Id.
  QString GerarXML();
  // The file as text, then LerXMLFromString.
  bool LerXML(const QString& ArquivoXML);
  // A stored ProcInutNFe document or a bare request.
  bool LerXMLFromString(const QString& AXML);
  // The Id without its prefix, then "-ped-inu.xml".
  QString ObterNomeArquivo() const;
};

} // namespace kit
