/*
 * Holds the common body of a recurrence and the parts it is made of, and converts them to and from
 * JSON. TKitPIXRecBase passes each operation on to its parts, which do the same for their own
 * nested members. The requested, revised and complete recurrences build on it by calling these
 * hooks first and then handling what they add. For enums, the "NENHUM" member is the unset value
 * that Clear sets and IsEmpty looks for.
 */
#include "pix/KitPIXSchemasRecBase.h"

namespace kit::pix {

// ---- parts

void TKitPIXRecVinculo::Clear()
{
  contrato_.clear();
  objeto_.clear();
  devedor.Clear();
}

// The debtor is a schema of its own, so a link with only the debtor filled in still counts as
// content.
bool TKitPIXRecVinculo::IsEmpty() const { return contrato_.isEmpty() && objeto_.isEmpty() && devedor.IsEmpty(); }

void TKitPIXRecVinculo::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("contrato"), contrato_);
  EscreveTexto(o, QStringLiteral("objeto"), objeto_);
  devedor.WriteToJSon(o);
}

void TKitPIXRecVinculo::DoReadFromJSon(const TKitJson& o)
{
  contrato_ = o.Texto(QStringLiteral("contrato"));
  objeto_ = o.Texto(QStringLiteral("objeto"));
  devedor.ReadFromJSon(o);
}

void TKitPIXRecValor::DoWriteToJSon(TKitJson& o) const
{
  // The two amounts have separate keys and are stored independently; neither is derived from the
  // other.
  EscreveValor(o, QStringLiteral("valorRec"), valorRec);
  EscreveValor(o, QStringLiteral("valorMinimoRecebedor"), valorMinimoRecebedor);
}

void TKitPIXRecValor::DoReadFromJSon(const TKitJson& o)
{
  valorRec = LeValor(o, QStringLiteral("valorRec"));
  valorMinimoRecebedor = LeValor(o, QStringLiteral("valorMinimoRecebedor"));
}

void TKitPIXRecRejeicao::Clear()
{
  codigo = TKitPIXCodRejeicao::crjNENHUM;
  descricao_.clear();
}

bool TKitPIXRecRejeicao::IsEmpty() const { return codigo == TKitPIXCodRejeicao::crjNENHUM && descricao_.isEmpty(); }

void TKitPIXRecRejeicao::DoWriteToJSon(TKitJson& o) const
{
  EscreveEnum(o, QStringLiteral("codigo"), codigo);
  EscreveTexto(o, QStringLiteral("descricao"), descricao_);
}

void TKitPIXRecRejeicao::DoReadFromJSon(const TKitJson& o)
{
  codigo = LeEnum<TKitPIXCodRejeicao>(o, QStringLiteral("codigo"));
  descricao_ = o.Texto(QStringLiteral("descricao"));
}

void TKitPIXRecCancelamento::Clear()
{
  codigo = TKitPIXCodCancelamento::cclNENHUM;
  descricao_.clear();
  solicitante = TKitPIXSolicitante::sttNENHUM;
}

// One of the three fields is enough to make it count as content, so a cancellation that names only
// who asked for it is not empty.
bool TKitPIXRecCancelamento::IsEmpty() const
{
  return codigo == TKitPIXCodCancelamento::cclNENHUM && descricao_.isEmpty() &&
         solicitante == TKitPIXSolicitante::sttNENHUM;
}

void TKitPIXRecCancelamento::DoWriteToJSon(TKitJson& o) const
{
  EscreveEnum(o, QStringLiteral("codigo"), codigo);
  EscreveTexto(o, QStringLiteral("descricao"), descricao_);
  EscreveEnum(o, QStringLiteral("solicitante"), solicitante);
}

void TKitPIXRecCancelamento::DoReadFromJSon(const TKitJson& o)
{
  codigo = LeEnum<TKitPIXCodCancelamento>(o, QStringLiteral("codigo"));
  descricao_ = o.Texto(QStringLiteral("descricao"));
  solicitante = LeEnum<TKitPIXSolicitante>(o, QStringLiteral("solicitante"));
}

void TKitPIXRecEncerramento::Clear()
{
  rejeicao.Clear();
  cancelamento.Clear();
}

void TKitPIXRecEncerramento::DoWriteToJSon(TKitJson& o) const
{
  // Both outcomes are passed on without choosing between them; nothing here makes a rejection and
  // a cancellation exclude each other.
  rejeicao.WriteToJSon(o);
  cancelamento.WriteToJSon(o);
}

void TKitPIXRecEncerramento::DoReadFromJSon(const TKitJson& o)
{
  rejeicao.ReadFromJSon(o);
  cancelamento.ReadFromJSon(o);
}

void TKitPIXRecDadosQR::Clear()
{
  jornada = TKitPIXJornada::jorNENHUM;
  pixCopiaECola.clear();
}

bool TKitPIXRecDadosQR::IsEmpty() const { return jornada == TKitPIXJornada::jorNENHUM && pixCopiaECola.isEmpty(); }

void TKitPIXRecDadosQR::DoWriteToJSon(TKitJson& o) const
{
  // The journey has the key "jornada" here but "tipoJornada" in TKitPIXRecAtivacao, although both
  // use the same enum; the two keys are not interchangeable.
  EscreveEnum(o, QStringLiteral("jornada"), jornada);
  EscreveTexto(o, QStringLiteral("pixCopiaECola"), pixCopiaECola);
}

void TKitPIXRecDadosQR::DoReadFromJSon(const TKitJson& o)
{
  jornada = LeEnum<TKitPIXJornada>(o, QStringLiteral("jornada"));
  pixCopiaECola = o.Texto(QStringLiteral("pixCopiaECola"));
}

void TKitPIXRecAtivacao::Clear()
{
  tipoJornada = TKitPIXJornada::jorNENHUM;
  dadosJornada.Clear();
}

bool TKitPIXRecAtivacao::IsEmpty() const { return tipoJornada == TKitPIXJornada::jorNENHUM && dadosJornada.IsEmpty(); }

void TKitPIXRecAtivacao::DoWriteToJSon(TKitJson& o) const
{
  EscreveEnum(o, QStringLiteral("tipoJornada"), tipoJornada);
  // The journey's data sits one level below its type and is handled by its own schema, on the same
  // JSON object.
  dadosJornada.WriteToJSon(o);
}

void TKitPIXRecAtivacao::DoReadFromJSon(const TKitJson& o)
{
  tipoJornada = LeEnum<TKitPIXJornada>(o, QStringLiteral("tipoJornada"));
  dadosJornada.ReadFromJSon(o);
}

// ---- recurrence

TKitPIXRecBase::TKitPIXRecBase(const QString& nomeObjeto) : TKitPIXSchema(nomeObjeto) { TKitPIXRecBase::Clear(); }

void TKitPIXRecBase::SetidRec(const QString& v)
{
  // The id is checked only when it changes, so setting the current value again, even an empty one,
  // cannot fail.
  if (v != idRec_) idRec_ = PIXIdRecAceito(v, IsBacen());
}

void TKitPIXRecBase::AssignSchema(const TKitPIXSchema& o)
{
  // The pointer form of dynamic_cast gives null for a schema of another kind, which is then
  // ignored without an error. The qualified operator= copies the base part only, so what a derived
  // class adds, such as loc, keeps its value; TKitPIXRecCompleta overrides this method to copy
  // itself whole.
  if (auto* r = dynamic_cast<const TKitPIXRecBase*>(&o)) TKitPIXRecBase::operator=(*r);
}

// A part added to the class has to be listed here, in IsEmpty and in both JSON hooks; left out
// here, it would keep old data when the object is used again.
void TKitPIXRecBase::Clear()
{
  idRec_.clear();
  status = TKitPIXStatusRecorrencia::strNENHUM;
  politicaRetentativa = TKitPIXRetentativa::rttNENHUM;
  valor.Clear();
  dadosQR.Clear();
  vinculo.Clear();
  pagador.Clear();
  recebedor.Clear();
  ativacao.Clear();
  calendario.Clear();
  encerramento.Clear();
  atualizacao.Clear();
}

bool TKitPIXRecBase::IsEmpty() const
{
  return idRec_.isEmpty() && status == TKitPIXStatusRecorrencia::strNENHUM &&
         politicaRetentativa == TKitPIXRetentativa::rttNENHUM && valor.IsEmpty() && dadosQR.IsEmpty() &&
         vinculo.IsEmpty() && pagador.IsEmpty() && recebedor.IsEmpty() && ativacao.IsEmpty() &&
         calendario.IsEmpty() && encerramento.IsEmpty() && atualizacao.IsEmpty();
}

// Leaves out "loc" on purpose of its form: derived classes write it after this call, as a number
// in a request and as an object in a complete recurrence.
void TKitPIXRecBase::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("idRec"), idRec_);
  EscreveEnum(o, QStringLiteral("status"), status);
  EscreveEnum(o, QStringLiteral("politicaRetentativa"), politicaRetentativa);
  valor.WriteToJSon(o);
  dadosQR.WriteToJSon(o);
  vinculo.WriteToJSon(o);
  pagador.WriteToJSon(o);
  recebedor.WriteToJSon(o);
  ativacao.WriteToJSon(o);
  calendario.WriteToJSon(o);
  encerramento.WriteToJSon(o);
  atualizacao.WriteToJSon(o);
}

void TKitPIXRecBase::DoReadFromJSon(const TKitJson& o)
{
  // Taken as it stands, without the PIXIdRecAceito check that SetidRec applies to ids from
  // callers.
  idRec_ = o.Texto(QStringLiteral("idRec"));
  status = LeEnum<TKitPIXStatusRecorrencia>(o, QStringLiteral("status"));
  politicaRetentativa = LeEnum<TKitPIXRetentativa>(o, QStringLiteral("politicaRetentativa"));
  valor.ReadFromJSon(o);
  dadosQR.ReadFromJSon(o);
  vinculo.ReadFromJSon(o);
  pagador.ReadFromJSon(o);
  recebedor.ReadFromJSon(o);
  ativacao.ReadFromJSon(o);
  calendario.ReadFromJSon(o);
  encerramento.ReadFromJSon(o);
  atualizacao.ReadFromJSon(o);
}

} // namespace kit::pix
