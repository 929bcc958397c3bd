/*
 * Stores and reads the photos of a sale: writing goes through the DAO, reading through a direct
 * query.
 */
#include "kiosk/Controller.VendaFoto.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

using namespace bv;
using T = TVendaFoto;

ibvDAO<T> TController_VendaFoto::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

void TController_VendaFoto::Salvar(int32_t CodVenda, const QByteArray& Foto, db::Connection* conn)
{
  // Id stays 0, so each call hands over a new record.
  T foto;
  foto.Codvenda = CodVenda;
  foto.Foto = Foto.toBase64();
  GetDao(conn)->InsertOrUpdate(foto, 0);
}

QByteArray TController_VendaFoto::GetFoto(int32_t CodVenda, db::Connection* conn)
{
  // Without a connection from the caller, the default one is used.
  db::Query q(conn ? conn : ConexaoPadrao());
  // No order: with several photos, the row the database hands over first.
  q.SetSQL(QStringLiteral("select foto from vendafoto where codvenda = :codvenda"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(CodVenda);
  q.Open();
  if (q.IsEmpty() || q.Fields(0).IsNull()) return {};
  return q.Fields(0).AsBytes();
}
