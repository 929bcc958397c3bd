#include "entities/till/Controller.OperadorDeCaixa.h"

using namespace bv;
using T = TOperadorDeCaixa;

ibvDAO<T> TController_OperadorDeCaixa::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

void TController_OperadorDeCaixa::Salvar(T& Movimento, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(Movimento, 0);
}

void TController_OperadorDeCaixa::ExcluirTrocoSolidario(int32_t codvenda, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codvenda, codvenda), CampoValor(&T::Tipo, QStringLiteral("Troco Solidário"))},
                       0);
}

void TController_OperadorDeCaixa::TransferirVenda(int32_t codvendaNova, int32_t codvendaCopiada, db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::Codvenda, codvendaNova)}, {CampoValor(&T::Codvenda, codvendaCopiada)});
}
