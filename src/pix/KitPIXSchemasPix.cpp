/*
 * Moves received PIX payments, their refunds, the withdrawal and change parts and the list query
 * between typed fields and JSON. Each class has the same set of hooks: Clear sets the unset
 * values, and DoWriteToJSon and DoReadFromJSon use the same keys, so a field added to one of them
 * has to be added to the others. Nested members are given the parent's JSON object and handle it
 * through their own WriteToJSon and ReadFromJSon. The setters check or cut what callers pass,
 * while values read from JSON go into the fields without them.
 */
#include "pix/KitPIXSchemasPix.h"

#include "platform/ini/IniFiles.h"

namespace kit::pix {

// ---- times of a refund

void TKitPIXHorario::Clear()
{
  solicitacao = liquidacao = TDateTime();
  solicitacao_Bias = liquidacao_Bias = 0;
}

// A bias other than zero counts as content even when both times are zero.
bool TKitPIXHorario::IsEmpty() const
{
  return solicitacao.Val == 0 && liquidacao.Val == 0 && solicitacao_Bias == 0 && liquidacao_Bias == 0;
}

void TKitPIXHorario::DoWriteToJSon(TKitJson& o) const
{
  EscreveDataHoraZonada(o, QStringLiteral("solicitacao"), solicitacao, solicitacao_Bias, true);
  EscreveDataHoraZonada(o, QStringLiteral("liquidacao"), liquidacao, liquidacao_Bias, true);
}

void TKitPIXHorario::DoReadFromJSon(const TKitJson& o)
{
  // Each call gets a time and the bias that belongs to it; mixing the pairs would change the
  // moment the time stands for.
  LeDataHoraZonada(o, QStringLiteral("solicitacao"), solicitacao, solicitacao_Bias);
  LeDataHoraZonada(o, QStringLiteral("liquidacao"), liquidacao, liquidacao_Bias);
}

// ---- refunds

void TKitPIXDevolucaoSolicitada::Clear()
{
  descricao_.clear();
  natureza = TKitPIXNaturezaDevolucao::ndNENHUMA;
  valor = Currency();
}

bool TKitPIXDevolucaoSolicitada::IsEmpty() const
{
  return descricao_.isEmpty() && natureza == TKitPIXNaturezaDevolucao::ndNENHUMA && valor == Currency();
}

void TKitPIXDevolucaoSolicitada::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("descricao"), descricao_);
  EscreveEnum(o, QStringLiteral("natureza"), natureza);
  EscreveValor(o, QStringLiteral("valor"), valor);
}

void TKitPIXDevolucaoSolicitada::DoReadFromJSon(const TKitJson& o)
{
  descricao_ = o.Texto(QStringLiteral("descricao"));
  natureza = LeEnum<TKitPIXNaturezaDevolucao>(o, QStringLiteral("natureza"));
  valor = LeValor(o, QStringLiteral("valor"));
}

// Overwrites all three fields from INI lines. The nature is a number here, whereas the JSON form
// goes through LeEnum.
void TKitPIXDevolucaoSolicitada::LoadFromIni(const QString& texto)
{
  bv::ini::TMemIniFile ini;
  ini.SetStrings(PIXLinhasIni(texto));
  const QString secao = QStringLiteral("DevolucaoSolicitada");
  descricao_ = ini.ReadString(secao, QStringLiteral("descricao"));
  // Text that is not a number gives 0 from toInt and then passes through the range test like any
  // other ordinal.
  const int n = ini.ReadString(secao, QStringLiteral("naturezaDevolucao"), QStringLiteral("0")).toInt();
  // A cast from an int outside the enum would yield a value that has no name, so -1 or a number
  // past ndRETIRADA becomes ndNENHUMA. ndRETIRADA serves as the upper bound: an enum member added
  // after it is turned away until the bound is moved.
  natureza = n >= 0 && n <= int(TKitPIXNaturezaDevolucao::ndRETIRADA) ? TKitPIXNaturezaDevolucao(n)
                                                                       : TKitPIXNaturezaDevolucao::ndNENHUMA;
  valor = Currency(ini.ReadString(secao, QStringLiteral("valor"), QStringLiteral("0")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
}

void TKitPIXDevolucao::Setid(const QString& v)
{
  // Setting the same id again skips the check. The last argument is the minimum length, one
  // character for a refund id.
  if (v != id_) id_ = PIXTxIdAceito(v, IsBacen(), 1);
}

void TKitPIXDevolucao::Clear()
{
  // The qualified call clears the request's fields; an unqualified Clear() would enter this
  // override again without end.
  TKitPIXDevolucaoSolicitada::Clear();
  id_.clear();
  motivo_.clear();
  rtrId.clear();
  status = TKitPIXStatusDevolucao::stdNENHUM;
  horario.Clear();
}

bool TKitPIXDevolucao::IsEmpty() const
{
  return TKitPIXDevolucaoSolicitada::IsEmpty() && id_.isEmpty() && motivo_.isEmpty() && rtrId.isEmpty() &&
         status == TKitPIXStatusDevolucao::stdNENHUM && horario.IsEmpty();
}

void TKitPIXDevolucao::DoWriteToJSon(TKitJson& o) const
{
  // Calls the base hook directly on o, so that the request's keys and the refund's own keys end up
  // side by side in one JSON object.
  TKitPIXDevolucaoSolicitada::DoWriteToJSon(o);
  EscreveTexto(o, QStringLiteral("id"), id_);
  EscreveTexto(o, QStringLiteral("motivo"), motivo_);
  EscreveTexto(o, QStringLiteral("rtrId"), rtrId);
  EscreveEnum(o, QStringLiteral("status"), status);
  horario.WriteToJSon(o);
}

void TKitPIXDevolucao::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXDevolucaoSolicitada::DoReadFromJSon(o);
  id_ = o.Texto(QStringLiteral("id"));
  motivo_ = o.Texto(QStringLiteral("motivo"));
  rtrId = o.Texto(QStringLiteral("rtrId"));
  status = LeEnum<TKitPIXStatusDevolucao>(o, QStringLiteral("status"));
  horario.ReadFromJSon(o);
}

// ---- withdrawal and change

void TKitPIXSaqueTroco::SetprestadorDoServicoDeSaque(int32_t v)
{
  // On a cleared object this also lets -1 through without the range check.
  if (v == prestador_) return;
  // The throw comes before the assignment, so a rejected number leaves the earlier one in place.
  if (!PIXValidarISPB(v).isEmpty()) throw EKitPixException(QStringLiteral("Código ISPB fora da Faixa, 0-99999999"));
  prestador_ = v;
}

void TKitPIXSaqueTroco::Clear()
{
  // Zero is a possible amount and a possible ISPB, so -1 marks both as not set; DoWriteToJSon
  // tells the two cases apart by the sign.
  valor = Currency(-1);
  modalidadeAlteracao = false;
  modalidadeAgente = TKitPIXModalidadeAgente::maNENHUM;
  prestador_ = -1;
}

void TKitPIXSaqueTroco::DoWriteToJSon(TKitJson& o) const
{
  // Keeps the -1 mark out of the JSON, while an amount of 0 passes the test.
  if (valor >= Currency()) EscreveValor(o, QStringLiteral("valor"), valor, true);
  EscreveInteiro(o, QStringLiteral("modalidadeAlteracao"), modalidadeAlteracao ? 1 : 0, true);
  EscreveEnum(o, QStringLiteral("modalidadeAgente"), modalidadeAgente);
  // An ISPB has eight digits, so the leading zeros lost in the integer are put back: 1234 is
  // written as "00001234".
  if (prestador_ >= 0) EscreveTexto(o, nomePrestador_.nome, QString::asprintf("%08d", prestador_));
}

void TKitPIXSaqueTroco::DoReadFromJSon(const TKitJson& o)
{
  valor = LeValor(o, QStringLiteral("valor"));
  const TKitJson* m = o.Membro(QStringLiteral("modalidadeAlteracao"));
  // Counterpart of the 1 or 0 written above. The null test has to come first; a missing member,
  // another JSON type or another number gives false.
  modalidadeAlteracao = m && m->tipo() == TKitJson::Tipo::Inteiro && m->ComoInteiro() == 1;
  modalidadeAgente = LeEnum<TKitPIXModalidadeAgente>(o, QStringLiteral("modalidadeAgente"));
  bool ok = false;
  const int v = o.Texto(nomePrestador_.nome).trimmed().toInt(&ok);
  // Parsing drops the leading zeros, "00001234" giving 1234. Empty or non-numeric text leaves ok
  // false, and the provider goes back to not set.
  prestador_ = ok ? v : -1;
}

// ---- value components

void TKitPIXComponentesValor::Clear()
{
  // The members are of two classes, so the list type is spelled out to turn their addresses into
  // base pointers; a mixed braced list could not be deduced. IsEmpty, DoWriteToJSon and
  // DoReadFromJSon go through the same members, and a new component has to join each of them.
  for (TKitPIXSchema* s : std::initializer_list<TKitPIXSchema*>{&original, &saque, &troco, &juros, &multa, &abatimento, &desconto})
    s->Clear();
}

bool TKitPIXComponentesValor::IsEmpty() const
{
  for (const TKitPIXSchema* s :
       std::initializer_list<const TKitPIXSchema*>{&original, &saque, &troco, &juros, &multa, &abatimento, &desconto})
    if (!s->IsEmpty()) return false;
  return true;
}

void TKitPIXComponentesValor::DoWriteToJSon(TKitJson& o) const
{
  for (const TKitPIXSchema* s :
       std::initializer_list<const TKitPIXSchema*>{&original, &saque, &troco, &juros, &multa, &abatimento, &desconto})
    s->WriteToJSon(o);
}

void TKitPIXComponentesValor::DoReadFromJSon(const TKitJson& o)
{
  const TKitJson* m = o.Membro(QStringLiteral("original"));
  // The original amount is accepted in two forms: as plain text, {"original":"10.00"}, or as an
  // object, {"original":{"valor":"10.00"}}. The first is parsed here, and the second, like a
  // missing member, goes through the component's own reader.
  if (m && !m->EhObjeto())
    original.valor = LeValorPIX(m->ComoTexto());
  else
    original.ReadFromJSon(o);
  // The original amount is not in this list because it was dealt with above, where its plain form
  // is recognised.
  for (TKitPIXSchema* s : std::initializer_list<TKitPIXSchema*>{&saque, &troco, &juros, &multa, &abatimento, &desconto})
    s->ReadFromJSon(o);
}

// ---- received PIX

void TKitPIX::SetendToEndId(const QString& v)
{
  if (v == endToEndId_) return;
  // The format is checked only in Central Bank mode; otherwise the text is kept as given. A
  // rejected id throws before the assignment and leaves the old one.
  if (IsBacen() && !PIXValidarEndToEndId(v).isEmpty())
    throw EKitPixException(QStringLiteral("EndToEndIdentification deve ser 32 caracteres alfanuméricos"));
  endToEndId_ = v;
}

void TKitPIX::Settxid(const QString& v)
{
  if (v == txid_) return;
  // In PIX QR codes "***" stands for a payment without a txid, so it is stored as empty. The test
  // comes before PIXTxIdAceito so that the mark is not judged as an id.
  if (v == QLatin1String("***")) {
    txid_.clear();
    return;
  }
  txid_ = PIXTxIdAceito(v, IsBacen());
}

void TKitPIX::Setchave(const QString& v)
{
  if (v == chave_) return;
  // Unlike the end-to-end id, the key is checked in either mode, and the validator's message
  // becomes the exception text. Setting the current value again, such as an empty key on a cleared
  // object, never gets this far.
  const QString erro = PIXValidarChave(v);
  if (!erro.isEmpty()) throw EKitPixException(erro);
  chave_ = v;
}

void TKitPIX::Clear()
{
  endToEndId_.clear();
  txid_.clear();
  valor = Currency();
  componentesValor.Clear();
  chave_.clear();
  horario = TDateTime();
  horario_Bias = 0;
  infoPagador_.clear();
  devolucoes.Clear();
}

bool TKitPIX::IsEmpty() const
{
  return endToEndId_.isEmpty() && txid_.isEmpty() && valor == Currency() && componentesValor.IsEmpty() &&
         chave_.isEmpty() && horario.Val == 0 && horario_Bias == 0 && infoPagador_.isEmpty() && devolucoes.IsEmpty();
}

void TKitPIX::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("endToEndId"), endToEndId_, true);
  EscreveTexto(o, QStringLiteral("txid"), txid_);
  EscreveValor(o, QStringLiteral("valor"), valor, true);
  componentesValor.WriteToJSon(o);
  EscreveTexto(o, QStringLiteral("chave"), chave_);
  EscreveDataHoraZonada(o, QStringLiteral("horario"), horario, horario_Bias, true);
  EscreveTexto(o, QStringLiteral("infoPagador"), infoPagador_, true);
  devolucoes.WriteToJSon(o);
}

void TKitPIX::DoReadFromJSon(const TKitJson& o)
{
  endToEndId_ = o.Texto(QStringLiteral("endToEndId"));
  txid_ = o.Texto(QStringLiteral("txid"));
  valor = LeValor(o, QStringLiteral("valor"));
  chave_ = o.Texto(QStringLiteral("chave"));
  LeDataHoraZonada(o, QStringLiteral("horario"), horario, horario_Bias);
  infoPagador_ = o.Texto(QStringLiteral("infoPagador"));
  devolucoes.ReadFromJSon(o);
  componentesValor.ReadFromJSon(o);
}

// ---- list parameters

void TKitPIXParametrosConsultaPix::Settxid(const QString& v)
{
  // The minimum length of 1 is passed explicitly here, which TKitPIX::Settxid does not do.
  if (v != txid_) txid_ = PIXTxIdAceito(v, IsBacen(), 1);
}

void TKitPIXParametrosConsultaPix::Clear()
{
  inicio = fim = TDateTime();
  txid_.clear();
  txIdPresente = devolucaoPresente = false;
  cpf_.clear();
  cnpj_.clear();
  paginacao.Clear();
}

void TKitPIXParametrosConsultaPix::DoWriteToJSon(TKitJson& o) const
{
  // The period is written without a bias, unlike the zoned times of a payment; DoReadFromJSon
  // matches this with LeDataHoraSimples.
  EscreveDataHora(o, QStringLiteral("inicio"), inicio, true);
  EscreveDataHora(o, QStringLiteral("fim"), fim, true);
  EscreveTexto(o, QStringLiteral("txid"), txid_);
  EscreveLogico(o, QStringLiteral("txIdPresente"), txIdPresente);
  EscreveLogico(o, QStringLiteral("devolucaoPresente"), devolucaoPresente);
  EscreveTexto(o, QStringLiteral("cpf"), cpf_);
  EscreveTexto(o, QStringLiteral("cnpj"), cnpj_);
  paginacao.WriteToJSon(o);
}

void TKitPIXParametrosConsultaPix::DoReadFromJSon(const TKitJson& o)
{
  inicio = LeDataHoraSimples(o, QStringLiteral("inicio"));
  fim = LeDataHoraSimples(o, QStringLiteral("fim"));
  txid_ = o.Texto(QStringLiteral("txid"));
  txIdPresente = o.Logico(QStringLiteral("txIdPresente"));
  devolucaoPresente = o.Logico(QStringLiteral("devolucaoPresente"));
  cpf_ = o.Texto(QStringLiteral("cpf"));
  cnpj_ = o.Texto(QStringLiteral("cnpj"));
  paginacao.ReadFromJSon(o);
}

} // namespace kit::pix
