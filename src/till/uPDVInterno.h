#pragma once
// Small readers shared by the sale routines' units.
#include "frame/uDM1.h"

namespace bv::pdv {

// The field of the shop's settings rows (configuracao, then configuracao2), opened on first use; null
// when neither row has it.
inline bv::db::Field* CampoConfiguracao(const char* campo)
{
  for (bv::db::Query* q : {&DM1->TabConfiguracao, &DM1->TabConfiguracao2}) {
    if (!q->Active()) q->Open();
    if (bv::db::Field* f = q->FindField(campo)) return q->IsEmpty() ? nullptr : f;
  }
  return nullptr;
}
inline bool Configuracao(const char* campo)
{
  bv::db::Field* f = CampoConfiguracao(campo);
  return f && !f->IsNull() && f->AsBoolean();
}
inline double ConfiguracaoNumero(const char* campo)
{
  bv::db::Field* f = CampoConfiguracao(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

// A setting of configuracao or configuracao2 (the first that has the column), read afresh from the
// database when the data module's rows do not carry it; false or 0 when neither row has it. The column
// name is always a text of the program.
bool ConfiguracaoLoja(const char* campo);
double ConfiguracaoLojaNumero(const char* campo);

// A field of the till row (QCaixa), which must be open.
inline bv::db::Field& Caixa(const char* campo)
{
  return DM1->QCaixa.FieldByName(QLatin1String(campo));
}

} // namespace bv::pdv
