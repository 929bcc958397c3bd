#include "entities/company/Controller.Bairro.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

double TController_Bairro::TaxaBairroCliente(int32_t CodCliente, bv::db::Connection* conn)
{
  bv::db::Query q(bv::ConexaoOuPadrao(conn, QStringLiteral("TController_Bairro.TaxaBairroCliente")));
  q.SetSQL(QStringLiteral("select b.taxa from cliente c join bairro b on upper(b.nome) = upper(c.bairro) "
                          "where c.codcliente = :codcliente order by b.codbairro limit 1"));
  q.ParamByName(u"codcliente").SetAsInteger(CodCliente);
  q.Open();
  if (q.IsEmpty() || q.Fields(0).IsNull()) return 0;
  const double taxa = q.Fields(0).AsFloat();
  return taxa > 0 ? taxa : 0;
}
