/*
 * Implements the location record and the parameters of the location list. The setters hand new
 * identifiers to shared acceptance functions together with the current mode, while the JSON read
 * stores them as received. The list parameters pass receiver and paging on to those groups' own
 * methods.
 */
#include "pix/KitPIXSchemasLocation.h"

namespace kit::pix {

void TKitPIXLocationBase::SettxId(const QString& v)
{
  // The mode is asked at the moment of assignment, so switching it later doesn't recheck a stored
  // txid. An unchanged value skips the rules, which lets one read from JSON be assigned back.
  if (v != txId_) txId_ = PIXTxIdAceito(v, IsBacen());
}

void TKitPIXLocationBase::SetidRec(const QString& v)
{
  if (v != idRec_) idRec_ = PIXIdRecAceito(v, IsBacen());
}

void TKitPIXLocationBase::Clear()
{
  id = 0;
  tipoCob = TKitPIXTipoCobranca::tcoNenhuma;
  criacao = TDateTime();
  criacao_Bias = 0;
  txId_.clear();
  location.clear();
  idRec_.clear();
}

bool TKitPIXLocationBase::IsEmpty() const
{
  return id == 0 && tipoCob == TKitPIXTipoCobranca::tcoNenhuma && criacao.Val == 0 && criacao_Bias == 0 &&
         txId_.isEmpty() && location.isEmpty() && idRec_.isEmpty();
}

void TKitPIXLocationBase::DoWriteToJSon(TKitJson& o) const
{
  EscreveInteiro(o, QStringLiteral("id"), id);
  EscreveEnum(o, QStringLiteral("tipoCob"), tipoCob);
  // An unset creation moment is held back here, together with its bias, before the writer is
  // called.
  if (criacao.Val > 0) EscreveDataHoraZonada(o, QStringLiteral("criacao"), criacao, criacao_Bias);
  EscreveTexto(o, QStringLiteral("txid"), txId_);
  EscreveTexto(o, QStringLiteral("location"), location);
  EscreveTexto(o, QStringLiteral("idRec"), idRec_);
}

void TKitPIXLocationBase::DoReadFromJSon(const TKitJson& o)
{
  id = o.Inteiro(QStringLiteral("id"));
  txId_ = o.Texto(QStringLiteral("txid"));
  location = o.Texto(QStringLiteral("location"));
  tipoCob = LeEnum<TKitPIXTipoCobranca>(o, QStringLiteral("tipoCob"));
  // Fills the moment and its bias in one call, since the text carries both.
  LeDataHoraZonada(o, QStringLiteral("criacao"), criacao, criacao_Bias);
  idRec_ = o.Texto(QStringLiteral("idRec"));
}

void TKitPIXLocRecConsultaParametros::Clear()
{
  inicio = fim = TDateTime();
  idRecPresente = false;
  recebedor.Clear();
  paginacao.Clear();
}

bool TKitPIXLocRecConsultaParametros::IsEmpty() const
{
  // The flag counts as content: idRecPresente set to true alone makes the parameters non-empty.
  return inicio.Val == 0 && fim.Val == 0 && !idRecPresente && recebedor.IsEmpty() && paginacao.IsEmpty();
}

void TKitPIXLocRecConsultaParametros::DoWriteToJSon(TKitJson& o) const
{
  EscreveDataHora(o, QStringLiteral("inicio"), inicio, true);
  EscreveDataHora(o, QStringLiteral("fim"), fim, true);
  EscreveLogico(o, QStringLiteral("idRecPresente"), idRecPresente);
  recebedor.WriteToJSon(o);
  paginacao.WriteToJSon(o);
}

void TKitPIXLocRecConsultaParametros::DoReadFromJSon(const TKitJson& o)
{
  inicio = LeDataHoraSimples(o, QStringLiteral("inicio"));
  fim = LeDataHoraSimples(o, QStringLiteral("fim"));
  idRecPresente = o.Logico(QStringLiteral("idRecPresente"));
  recebedor.ReadFromJSon(o);
  paginacao.ReadFromJSon(o);
}

} // namespace kit::pix
