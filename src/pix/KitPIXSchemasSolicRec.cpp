/*
 * Keeps a recurrence request's two checked ids and passes clearing, the emptiness test, writing
 * and reading on to its parts. Ids set by callers are trimmed and, when IsBacen is on, checked;
 * ids read from JSON are stored as they come.
 */
#include "pix/KitPIXSchemasSolicRec.h"

namespace kit::pix {

void TKitPIXSolicitacaoRecBase::SetidRec(const QString& v)
{
  if (v != idRec_) idRec_ = PIXIdRecAceito(v, IsBacen());
}

void TKitPIXSolicitacaoRecBase::SetidSolicRec(const QString& v)
{
  // An id already held is accepted again without a check, so one that was read from JSON can be
  // set back unchanged.
  if (v == idSolicRec_) return;
  const QString t = v.trimmed();
  // Blank input skips the check and clears the id. A refused id throws before the assignment
  // below, leaving the old one in place.
  if (!t.isEmpty() && IsBacen()) {
    const QString erro = PIXValidarIdSolicRec(t);
    if (!erro.isEmpty()) throw EKitPixException(erro);
  }
  idSolicRec_ = t;
}

void TKitPIXSolicitacaoRecBase::Clear()
{
  idRec_.clear();
  idSolicRec_.clear();
  status = TKitPIXStatusSolicitacaoRecorrencia::ssrNENHUM;
  atualizacao.Clear();
  calendario.Clear();
  destinatario.Clear();
  recPayload.Clear();
}

bool TKitPIXSolicitacaoRecBase::IsEmpty() const
{
  return idRec_.isEmpty() && idSolicRec_.isEmpty() && status == TKitPIXStatusSolicitacaoRecorrencia::ssrNENHUM &&
         atualizacao.IsEmpty() && calendario.IsEmpty() && destinatario.IsEmpty() && recPayload.IsEmpty();
}

void TKitPIXSolicitacaoRecBase::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("idRec"), idRec_);
  EscreveTexto(o, QStringLiteral("idSolicRec"), idSolicRec_);
  EscreveEnum(o, QStringLiteral("status"), status);
  atualizacao.WriteToJSon(o);
  calendario.WriteToJSon(o);
  destinatario.WriteToJSon(o);
  recPayload.WriteToJSon(o);
}

void TKitPIXSolicitacaoRecBase::DoReadFromJSon(const TKitJson& o)
{
  idRec_ = o.Texto(QStringLiteral("idRec"));
  idSolicRec_ = o.Texto(QStringLiteral("idSolicRec"));
  status = LeEnum<TKitPIXStatusSolicitacaoRecorrencia>(o, QStringLiteral("status"));
  atualizacao.ReadFromJSon(o);
  calendario.ReadFromJSon(o);
  destinatario.ReadFromJSon(o);
  recPayload.ReadFromJSon(o);
}

} // namespace kit::pix
