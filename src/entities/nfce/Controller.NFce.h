#pragma once
// The NFC-e row of a sale, read and written by its codvenda. Every call reads the database afresh.
#include "entities/nfce/DTO.NFce.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_NFce {
public:
  TController_NFce() = delete;

  static bv::ibvDAO<TNFce> GetDao(bv::db::Connection* conn = nullptr);
  // The sale's row, or a new one (key 0) when there is none; Codvenda is set either way, so saving a new
  // one inserts the sale's row. Owned by the caller.
  static std::unique_ptr<TNFce> GetNFce(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // chnfe / status of the sale's row; empty without one.
  static QString GetChave(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static QString GetStatus(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Inserts a row of key 0 (a second row for the same sale is refused by the unique key), updates
  // any other, and reads the stored row back.
  static void Salvar(TNFce& nfce, bv::db::Connection* conn = nullptr);
  // The mark of a document about to leave for SEFAZ, in one statement: the sale's row holds its key, no
  // status and Motivo, and the signed document (as it will be sent, no answer with it) is the sale's newest
  // stored XML. Until SEFAZ answers about that key nothing of the sale may change. The row's codnfce.
  static int32_t MarcaEnviada(int32_t codvenda, const QString& chave, const QByteArray& xml, const QString& motivo,
                              bv::db::Connection* conn = nullptr);
  // The sale's document left (or was about to leave) for SEFAZ and no answer about its key is stored yet:
  // a key with no status.
  static bool Marcada(const TNFce& nfce) { return nfce.Status.isEmpty() && !nfce.Chnfe.trimmed().isEmpty(); }
  // The sale's offline document is about to leave for SEFAZ: its row keeps the time (dthoraretransmissao),
  // so that a stop before the answer is stored has it asked of SEFAZ before it is sent again.
  static void MarcaReenvio(int32_t codvenda, bv::db::Connection* conn = nullptr);
  static void ExcluirPorVenda(int32_t codvenda, bv::db::Connection* conn = nullptr);
};
