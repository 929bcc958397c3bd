#pragma once
// The XML documents of a sale. The newest row (greatest data, then greatest key) is the sale's current
// document. Documents are kept as the exact bytes given, never re-encoded.
#include "entities/nfce/DTO.XmlVenda.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_XmlVenda {
public:
  TController_XmlVenda() = delete;

  static bv::ibvDAO<TXmlVenda> GetDao(bv::db::Connection* conn = nullptr);
  // A new row with these values (data = the database's time of insertion, valido false, ambiente
  // empty), then its copy into the copy folder (PastaCopia, when the caller read the folder for this
  // document already). Answers the stored row.
  static std::unique_ptr<TXmlVenda> GravarXml(int32_t codvenda, const QByteArray& xml, const QString& cstat,
                                              const QString& status, const QString& xmotivo,
                                              bv::db::Connection* conn = nullptr,
                                              const QString* PastaCopia = nullptr);
  static void Salvar(TXmlVenda& xml, bv::db::Connection* conn = nullptr);
  // The newest row, or an empty one (key 0). Owned by the caller.
  static std::unique_ptr<TXmlVenda> GetXmlVenda(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // The document of the newest row (only that column is read); empty without one.
  static QByteArray GetArquivoXml(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Marks the newest row not valid.
  static void InvalidaUltimoXml(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void AtualizaValido(int32_t codxmlvenda, bool valido, bv::db::Connection* conn = nullptr);
  static void ExcluirXml(int32_t codxmlvenda, bv::db::Connection* conn = nullptr);
  // Deletes every row of the sale but the one given.
  static void ExcluirOutrosXml(int32_t codvenda, int32_t codxmlvenda, bv::db::Connection* conn = nullptr);
  // Writes a sent, cancelled or voided document as <codvenda>.xml into configuracao2.caminhocopiaxmlnfce,
  // replacing the sale's earlier copy, its lines ended with CR LF. Nothing happens without a document,
  // without an existing folder or for any other status (an offline issue is never copied); every failure
  // is swallowed. Pasta: the folder as read already; null reads it.
  static void CopiarXmlParaPasta(const TXmlVenda& xml, const QString* Pasta = nullptr);
};
