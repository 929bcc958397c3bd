/*
 * Implements reset, emptiness test, copying and JSON exchange for recurring charges, their
 * collection attempts and the parameters of a listing. Ids given by a caller pass through setters
 * that take the IsBacen mode into account, while ids read from JSON go straight into the fields.
 * Reading clears the object and then fills it, with each nested group reading from the same
 * TKitJson. Assign uses the setters, so copying an object can apply checks that reading it did
 * not.
 */
#include "pix/KitPIXSchemasCobR.h"

#include <cmath>

namespace kit::pix {

namespace {

// Turns the validator's answer into an exception: an empty text means valid, any other text
// becomes the message.
void ChecaCobR(const QString& erro)
{
  if (!erro.isEmpty()) throw EKitPixException(erro);
}

// An enumeration member read from its text only when the member is there.
template <class E>
void LeEnumSePresente(const TKitJson& o, const QString& nome, E& e)
{
  // With the member absent or empty, e keeps its value. The callers run Clear first, so that value
  // is the NENHUM member of the enumeration.
  if (!o.Texto(nome).isEmpty()) e = LeEnum<E>(o, nome);
}

} // namespace

// ---- attempt

void TKitPIXCobRTentativa::SetendToEndId(const QString& v)
{
  // An unchanged id is not checked again, so one that came in through JSON can be set once more
  // without an exception.
  if (v == endToEndId_) return;
  // Checked before it is stored: when this throws, the old id is still in place.
  if (IsBacen()) ChecaCobR(PIXValidarEndToEndId(v));
  endToEndId_ = v;
}

void TKitPIXCobRTentativa::Clear()
{
  endToEndId_.clear();
  tipo = TKitPIXTipoTentativaCobranca::ttcNENHUM;
  status = TKitPIXStatusTentativaCobranca::steNENHUM;
  dataLiquidacao = TDateTime();
  rejeicao.Clear();
  atualizacao.Clear();
}

bool TKitPIXCobRTentativa::IsEmpty() const
{
  // A date counts as unset when its Val is 0, which is what Clear leaves behind.
  return endToEndId_.isEmpty() && tipo == TKitPIXTipoTentativaCobranca::ttcNENHUM &&
         status == TKitPIXStatusTentativaCobranca::steNENHUM && dataLiquidacao.Val == 0 && rejeicao.IsEmpty() &&
         atualizacao.IsEmpty();
}

void TKitPIXCobRTentativa::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("endToEndId"), endToEndId_);
  EscreveEnum(o, QStringLiteral("tipo"), tipo);
  EscreveEnum(o, QStringLiteral("status"), status);
  EscreveData(o, QStringLiteral("dataLiquidacao"), dataLiquidacao);
  rejeicao.WriteToJSon(o);
  atualizacao.WriteToJSon(o);
}

void TKitPIXCobRTentativa::DoReadFromJSon(const TKitJson& o)
{
  // Needed because LeEnumSePresente leaves absent members alone; without it, tipo and status of an
  // earlier read could survive.
  Clear();
  // Stored without the setter, so an id that the validator would refuse does not stop the reading
  // of an answer.
  endToEndId_ = o.Texto(QStringLiteral("endToEndId"));
  LeEnumSePresente(o, QStringLiteral("tipo"), tipo);
  LeEnumSePresente(o, QStringLiteral("status"), status);
  dataLiquidacao = LeDataHoraSimples(o, QStringLiteral("dataLiquidacao"));
  rejeicao.ReadFromJSon(o);
  atualizacao.ReadFromJSon(o);
}

void TKitPIXCobRTentativa::Assign(const TKitPIXCobRTentativa& o)
{
  // Without this test, assigning an object to itself would clear the source before it is copied.
  if (&o == this) return;
  Clear();
  // The mode of this object decides on the check, not that of the source. An empty source id
  // equals the id just cleared and so skips the check. If the check throws, this object stays
  // cleared.
  SetendToEndId(o.endToEndId());
  tipo = o.tipo;
  status = o.status;
  dataLiquidacao = o.dataLiquidacao;
  rejeicao = o.rejeicao;
  atualizacao = o.atualizacao;
}

// ---- recurring charge

void TKitPIXCobRBase::Assign(const TKitPIXCobRBase& o)
{
  if (&o == this) return;
  Clear();
  SetidRec(o.idRec());
  SettxId(o.txId());
  // The setter cuts here as well: a note of 200 characters read from JSON is held in full by the
  // source, but the copy keeps 140.
  SetinfoAdicional(o.infoAdicional());
  ajusteDiaUtil = o.ajusteDiaUtil;
  politicaRetentativa = o.politicaRetentativa;
  status = o.status;
  devedor = o.devedor;
  recebedor = o.recebedor;
  calendario = o.calendario;
  valor = o.valor;
  encerramento = o.encerramento;
  atualizacao = o.atualizacao;
  tentativas.Assign(o.tentativas);
  pix = o.pix;
}

void TKitPIXCobRBase::SetidRec(const QString& v)
{
  // Stores what PIXIdRecAceito returns, not the argument itself. The same id set again does not go
  // through it.
  if (v != idRec_) idRec_ = PIXIdRecAceito(v, IsBacen());
}

void TKitPIXCobRBase::SettxId(const QString& v)
{
  if (v != txId_) txId_ = PIXTxIdAceito(v, IsBacen());
}

void TKitPIXCobRBase::Clear()
{
  idRec_.clear();
  txId_.clear();
  infoAdicional_.clear();
  // True is the resting state of this flag, and IsEmpty relies on it: a charge whose only change
  // is ajusteDiaUtil set to false is not empty.
  ajusteDiaUtil = true;
  politicaRetentativa = TKitPIXRetentativa::rttNENHUM;
  status = TKitPIXStatusRegistroCobranca::srcNENHUM;
  devedor.Clear();
  recebedor.Clear();
  calendario.Clear();
  valor.Clear();
  encerramento.Clear();
  atualizacao.Clear();
  tentativas.Clear();
  pix.Clear();
}

bool TKitPIXCobRBase::IsEmpty() const
{
  return idRec_.isEmpty() && txId_.isEmpty() && infoAdicional_.isEmpty() && ajusteDiaUtil &&
         politicaRetentativa == TKitPIXRetentativa::rttNENHUM && status == TKitPIXStatusRegistroCobranca::srcNENHUM &&
         devedor.IsEmpty() && recebedor.IsEmpty() && calendario.IsEmpty() && valor.IsEmpty() && encerramento.IsEmpty() &&
         atualizacao.IsEmpty() && tentativas.IsEmpty() && pix.IsEmpty();
}

void TKitPIXCobRBase::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("idRec"), idRec_);
  // The JSON name is txid in lower case, unlike the accessor; reading uses the same spelling.
  EscreveTexto(o, QStringLiteral("txid"), txId_);
  EscreveEnum(o, QStringLiteral("politicaRetentativa"), politicaRetentativa);
  EscreveEnum(o, QStringLiteral("status"), status);
  EscreveTexto(o, QStringLiteral("infoAdicional"), infoAdicional_);
  // Put without a condition, so false is written out as well as true.
  o.Poe(QStringLiteral("ajusteDiaUtil"), TKitJson::DeLogico(ajusteDiaUtil));
  devedor.WriteToJSon(o);
  recebedor.WriteToJSon(o);
  calendario.WriteToJSon(o);
  valor.WriteToJSon(o);
  encerramento.WriteToJSon(o);
  atualizacao.WriteToJSon(o);
  tentativas.WriteToJSon(o);
  pix.WriteToJSon(o);
}

void TKitPIXCobRBase::DoReadFromJSon(const TKitJson& o)
{
  Clear();
  idRec_ = o.Texto(QStringLiteral("idRec"));
  txId_ = o.Texto(QStringLiteral("txid"));
  ajusteDiaUtil = o.Logico(QStringLiteral("ajusteDiaUtil"));
  LeEnumSePresente(o, QStringLiteral("politicaRetentativa"), politicaRetentativa);
  LeEnumSePresente(o, QStringLiteral("status"), status);
  infoAdicional_ = o.Texto(QStringLiteral("infoAdicional"));
  devedor.ReadFromJSon(o);
  recebedor.ReadFromJSon(o);
  calendario.ReadFromJSon(o);
  valor.ReadFromJSon(o);
  encerramento.ReadFromJSon(o);
  atualizacao.ReadFromJSon(o);
  tentativas.ReadFromJSon(o);
  pix.ReadFromJSon(o);
}

void TKitPIXCobRConsultaParametros::Clear()
{
  inicio = fim = TDateTime();
  idRec.clear();
  cpf.clear();
  cnpj.clear();
  status = TKitPIXStatusRegistroCobranca::srcNENHUM;
  recebedor.Clear();
  paginacao.Clear();
}

bool TKitPIXCobRConsultaParametros::IsEmpty() const
{
  return inicio.Val == 0 && fim.Val == 0 && idRec.isEmpty() && cpf.isEmpty() && cnpj.isEmpty() &&
         status == TKitPIXStatusRegistroCobranca::srcNENHUM && recebedor.IsEmpty() && paginacao.IsEmpty();
}

void TKitPIXCobRConsultaParametros::DoWriteToJSon(TKitJson& o) const
{
  // Both ends of the period are put without a test for an unset date.
  o.Poe(QStringLiteral("inicio"), TKitJson::DeTexto(PIXDataHora(inicio)));
  o.Poe(QStringLiteral("fim"), TKitJson::DeTexto(PIXDataHora(fim)));
  EscreveTexto(o, QStringLiteral("idRec"), idRec);
  EscreveTexto(o, QStringLiteral("cpf"), cpf);
  EscreveTexto(o, QStringLiteral("cnpj"), cnpj);
  EscreveEnum(o, QStringLiteral("status"), status);
  recebedor.WriteToJSon(o);
  paginacao.WriteToJSon(o);
}

void TKitPIXCobRConsultaParametros::DoReadFromJSon(const TKitJson& o)
{
  // Resets the status as well, which the guarded read below leaves alone when the member is
  // absent.
  Clear();
  inicio = LeDataHoraSimples(o, QStringLiteral("inicio"));
  fim = LeDataHoraSimples(o, QStringLiteral("fim"));
  idRec = o.Texto(QStringLiteral("idRec"));
  cpf = o.Texto(QStringLiteral("cpf"));
  cnpj = o.Texto(QStringLiteral("cnpj"));
  LeEnumSePresente(o, QStringLiteral("status"), status);
  recebedor.ReadFromJSon(o);
  paginacao.ReadFromJSon(o);
}

} // namespace kit::pix
