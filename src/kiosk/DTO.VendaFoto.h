#pragma once
// A customer photo taken at the start of a kiosk turn (table vendafoto, PostgreSQL only): JPEG bytes,
// one row per photo; deleting the sale deletes its photos.
#include "persistence/bvEntidade.h"
#include "persistence/bvNullable.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>

class TVendaFoto final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  int32_t Codvenda = 0;
  QByteArray Foto; // the photo, as the Base64 text of the column's bytes
  bv::Nullable<TDateTime> Created_at;
  bv::Nullable<TDateTime> Updated_at;
};
