/*
 * Looks up the status of a sale's NFC-e row with one bound query on the caller's connection or the
 * default one.
 */
#include "entities/sale/uVinculosVenda.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

using namespace bv;

namespace bv::venda::vinculos {

QString StatusNFCe(int32_t codvenda, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("Vínculos da venda")));
  // There is no order by: should a sale have several rows, the database picks the one that
  // answers.
  q.SetSQL(QStringLiteral("select status from nfce where codvenda = :codvenda limit 1"));
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

} // namespace bv::venda::vinculos
