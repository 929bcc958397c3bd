/*
 * Clears, tests and converts the filters used to list recurrences. Unlike the parameters for
 * received PIX, these can be empty, which holds only when each filter, the receiver and the paging
 * are unset. Reading fills the CPF and CNPJ directly, without the setters' length check.
 */
#include "pix/KitPIXSchemasRec.h"

namespace kit::pix {

// ---- listing parameters of recurrences

void TKitPIXRecConsultaParametros::Clear()
{
  inicio = fim = TDateTime();
  locationPresente = false;
  cpf_.clear();
  cnpj_.clear();
  recebedor.Clear();
  paginacao.Clear();
}

bool TKitPIXRecConsultaParametros::IsEmpty() const
{
  return inicio.Val == 0 && fim.Val == 0 && !locationPresente && cpf_.isEmpty() && cnpj_.isEmpty() && recebedor.IsEmpty() &&
         paginacao.IsEmpty();
}

void TKitPIXRecConsultaParametros::DoWriteToJSon(TKitJson& o) const
{
  EscreveDataHora(o, QStringLiteral("inicio"), inicio);
  EscreveDataHora(o, QStringLiteral("fim"), fim);
  // Only true is written. With false the key is left out, so the JSON does not tell false from
  // never set.
  if (locationPresente) o.Poe(QStringLiteral("locationPresente"), TKitJson::DeLogico(true));
  EscreveTexto(o, QStringLiteral("cpf"), cpf_);
  EscreveTexto(o, QStringLiteral("cnpj"), cnpj_);
  recebedor.WriteToJSon(o);
  paginacao.WriteToJSon(o);
}

void TKitPIXRecConsultaParametros::DoReadFromJSon(const TKitJson& o)
{
  inicio = LeDataHoraSimples(o, QStringLiteral("inicio"));
  fim = LeDataHoraSimples(o, QStringLiteral("fim"));
  locationPresente = o.Logico(QStringLiteral("locationPresente"));
  cpf_ = o.Texto(QStringLiteral("cpf"));
  cnpj_ = o.Texto(QStringLiteral("cnpj"));
  recebedor.ReadFromJSon(o);
  paginacao.ReadFromJSon(o);
}

} // namespace kit::pix
