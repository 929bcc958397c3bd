#pragma once
// One XML document stored for a sale (table xmlvenda; PostgreSQL only): the authorised or offline NFC-e,
// the document after a cancellation or a query, a voiding answer. A sale may have several; the newest by
// Data (then by key) is the sale's current one. ArquivoXml holds the document's bytes exactly as they
// were signed or received (UTF-8), so a stored document still verifies against its signature.
#include "persistence/bvEntidade.h"

#include <memory>

class TXmlVenda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codxmlvenda = 0;
  int32_t Codvenda = 0;
  int32_t Venda_Id = 0;
  TDateTime Data; // set by the database when the row is inserted
  QString Cstat;
  QString Status;
  QString Xmotivo;
  bool Valido = false;
  QString Ambiente; // "Produção" or "Homologação"
  bv::TBytes ArquivoXml;

  std::unique_ptr<TXmlVenda> Copia() const;
  void LimparDados();
};
