#include "till/uOperador.h"

#include "frame/uDM1.h"
#include "frame/uDMModulos.h"

void AbreMovimentoAcumulado()
{
  bv::db::Query& q = DMOperador->TabMovimentoAcumulado;
  q.Close();
  int32_t turno = 0;
  bv::db::Query& caixa = DM1->QCaixa;
  if (const bv::db::Field* f = caixa.Active() && !caixa.IsEmpty() ? caixa.FindField("codmovimentoacumulado") : nullptr)
    turno = f->AsInteger();
  q.ParamByName(QStringLiteral("codmovimentoacumulado")).SetAsInteger(turno >= 1 ? turno : 0);
  q.Open();
}
