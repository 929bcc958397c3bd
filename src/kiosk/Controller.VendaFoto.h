#pragma once
// The photos of a sale: one row added per photo; the first stored photo read back.
#include "kiosk/DTO.VendaFoto.h"
#include "persistence/bvDAO.h"

#include <QByteArray>

class TController_VendaFoto {
public:
  TController_VendaFoto() = delete;

  static bv::ibvDAO<TVendaFoto> GetDao(bv::db::Connection* conn = nullptr);
  // Adds a photo row for the sale (a second photo is a second row). Errors reach the caller.
  static void Salvar(int32_t CodVenda, const QByteArray& Foto, bv::db::Connection* conn = nullptr);
  // The photo of the sale's first row as the database returns it; empty without one or when its bytes are null.
  static QByteArray GetFoto(int32_t CodVenda, bv::db::Connection* conn = nullptr);
};
