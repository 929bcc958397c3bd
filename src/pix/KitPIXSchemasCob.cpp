/*
 * Turns PIX charge objects into JSON members and back, and fills the request and the revision from
 * INI sections. Each class handles its own members and calls its parent's Clear, IsEmpty,
 * DoWriteToJSon and DoReadFromJSon for the rest, so a new field belongs in all four. The setters
 * of the key and the txid check a changed value, while reading JSON assigns the fields directly
 * and keeps what was received. The revision extends the request, and the complete charge extends
 * the generated one with its pix list.
 */
#include "pix/KitPIXSchemasCob.h"

#include "platform/ini/IniFiles.h"

namespace kit::pix {

void TKitPIXInfoAdicional::DoWriteToJSon(TKitJson& o) const
{
  // Both members are written even when empty, so an item that is written has the full pair.
  EscreveTexto(o, QStringLiteral("nome"), nome_, true);
  EscreveTexto(o, QStringLiteral("valor"), valor_, true);
}

void TKitPIXInfoAdicional::DoReadFromJSon(const TKitJson& o)
{
  nome_ = o.Texto(QStringLiteral("nome"));
  valor_ = o.Texto(QStringLiteral("valor"));
}

// Compares without regard to case and returns the first of several equal names, or nullptr. The
// array keeps ownership; the pointer survives later additions, since items are held by unique_ptr,
// but not a Clear.
TKitPIXInfoAdicional* TKitPIXInfoAdicionalArray::Find(const QString& nome) const
{
  for (int i = 0; i < Count(); ++i)
    if (Items(i).nome().compare(nome, Qt::CaseInsensitive) == 0) return &Items(i);
  return nullptr;
}

void TKitPIXInfoAdicionalArray::AntesDeAdicionar()
{
  // Runs before the item is appended: with 49 items the 50th is accepted, and the next one raises.
  // New goes through Add, so reading from JSON or INI meets the same limit.
  if (Count() >= 50) throw EKitPixException(QStringLiteral("Limite de infoAdicionais atingido (50)"));
}

void TKitPIXRetirada::DoWriteToJSon(TKitJson& o) const
{
  // Only one of the two is written, and saque wins when both are filled.
  if (!saque.IsEmpty())
    saque.WriteToJSon(o);
  else
    troco.WriteToJSon(o);
}

void TKitPIXRetirada::DoReadFromJSon(const TKitJson& o)
{
  // Both are read, so each one absent from the object ends up cleared and no value of an earlier
  // read remains.
  saque.ReadFromJSon(o);
  troco.ReadFromJSon(o);
}

void TKitPIXCobValor::Clear()
{
  original = Currency();
  modalidadeAlteracao = false;
  retirada.Clear();
}

void TKitPIXCobValor::DoWriteToJSon(TKitJson& o) const
{
  // The amount is written even when it is zero, whereas modalidadeAlteracao appears only when set,
  // as the number 1.
  EscreveValor(o, QStringLiteral("original"), original, true);
  if (modalidadeAlteracao) EscreveInteiro(o, QStringLiteral("modalidadeAlteracao"), 1);
  retirada.WriteToJSon(o);
}

void TKitPIXCobValor::DoReadFromJSon(const TKitJson& o)
{
  original = LeValor(o, QStringLiteral("original"));
  const TKitJson* m = o.Membro(QStringLiteral("modalidadeAlteracao"));
  // Only the JSON integer 1 counts as set; a missing member, a logical true or the text "1" gives
  // false.
  modalidadeAlteracao = m && m->tipo() == TKitJson::Tipo::Inteiro && m->ComoInteiro() == 1;
  retirada.ReadFromJSon(o);
}

// ---- base

void TKitPIXCobBase::Setchave(const QString& v)
{
  // An unchanged value skips the validation, so setting an empty key on a cleared object does not
  // raise.
  if (v == chave_) return;
  const QString erro = PIXValidarChave(v);
  // PIXValidarChave answers with an error text, empty when the key is accepted. The exception
  // leaves the previous key in place.
  if (!erro.isEmpty()) throw EKitPixException(erro);
  chave_ = v;
}

void TKitPIXCobBase::Clear()
{
  chave_.clear();
  solicitacaoPagador_.clear();
  infoAdicionais.Clear();
}

bool TKitPIXCobBase::IsEmpty() const
{
  return chave_.isEmpty() && solicitacaoPagador_.isEmpty() && infoAdicionais.IsEmpty();
}

void TKitPIXCobBase::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("chave"), chave_);
  EscreveTexto(o, QStringLiteral("solicitacaoPagador"), solicitacaoPagador_);
  infoAdicionais.WriteToJSon(o);
}

void TKitPIXCobBase::DoReadFromJSon(const TKitJson& o)
{
  chave_ = o.Texto(QStringLiteral("chave"));
  solicitacaoPagador_ = o.Texto(QStringLiteral("solicitacaoPagador"));
  infoAdicionais.ReadFromJSon(o);
}

// ---- request and revision

void TKitPIXCobSolicitada::Clear()
{
  TKitPIXCobBase::Clear();
  calendario.Clear();
  devedor.Clear();
  loc.Clear();
  valor.Clear();
}

bool TKitPIXCobSolicitada::IsEmpty() const
{
  return TKitPIXCobBase::IsEmpty() && calendario.IsEmpty() && devedor.IsEmpty() && loc.IsEmpty() && valor.IsEmpty();
}

void TKitPIXCobSolicitada::DoWriteToJSon(TKitJson& o) const
{
  // The nested parts come before the base members here; TKitPIXCobGerada writes its base first.
  calendario.WriteToJSon(o);
  devedor.WriteToJSon(o);
  loc.WriteToJSon(o);
  valor.WriteToJSon(o);
  TKitPIXCobBase::DoWriteToJSon(o);
}

void TKitPIXCobSolicitada::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobBase::DoReadFromJSon(o);
  calendario.ReadFromJSon(o);
  devedor.ReadFromJSon(o);
  loc.ReadFromJSon(o);
  valor.ReadFromJSon(o);
}

void TKitPIXCobRevisada::Clear()
{
  TKitPIXCobSolicitada::Clear();
  status = TKitPIXStatusCobranca::stcNENHUM;
}

bool TKitPIXCobRevisada::IsEmpty() const
{
  // A revision that carries nothing but a status is not empty, so it is still written.
  return TKitPIXCobSolicitada::IsEmpty() && status == TKitPIXStatusCobranca::stcNENHUM;
}

void TKitPIXCobRevisada::DoWriteToJSon(TKitJson& o) const
{
  TKitPIXCobSolicitada::DoWriteToJSon(o);
  // stcNENHUM has no text, so the member is left out.
  EscreveEnum(o, QStringLiteral("status"), status);
}

void TKitPIXCobRevisada::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobSolicitada::DoReadFromJSon(o);
  // A missing or unknown text gives stcNENHUM rather than an error.
  status = LeEnum<TKitPIXStatusCobranca>(o, QStringLiteral("status"));
}

namespace {

double LeNumeroIni(const bv::ini::TMemIniFile& ini, const QString& secao, const QString& chave)
{
  // Accepts a decimal comma: "12,50" becomes "12.50" and then 12.5. A missing key or an unreadable
  // number gives 0.
  return ini.ReadString(secao, chave, QStringLiteral("0")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

bool LeLogicoIni(const bv::ini::TMemIniFile& ini, const QString& secao, const QString& chave)
{
  const QString v = ini.ReadString(secao, chave).trimmed().toLower();
  // True for "1", "true" and "s" in either case; any other text, or a missing key, is false.
  return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("s");
}

} // namespace

// Shared by the request and the revision, which differ in the section name. loc is not read from
// the INI and keeps its value.
void TKitPIXCobSolicitada::LeSecaoIni(const QString& texto, const QString& secao)
{
  bv::ini::TMemIniFile ini;
  ini.SetStrings(PIXLinhasIni(texto));
  // Assigned to the field directly, without the validation in Setchave.
  chave_ = ini.ReadString(secao, QStringLiteral("chave"));
  solicitacaoPagador_ = ini.ReadString(secao, QStringLiteral("solicitacaoPagador"));
  // A missing key gives 3600, but a text that is not a number gives 0, since toInt fails.
  calendario.expiracao = int32_t(ini.ReadString(secao, QStringLiteral("expiracao"), QStringLiteral("3600")).toInt());
  valor.original = Currency(LeNumeroIni(ini, secao, QStringLiteral("valorOriginal")));
  valor.modalidadeAlteracao = LeLogicoIni(ini, secao, QStringLiteral("modalidadeAlteracao"));
  devedor.Setcpf(ini.ReadString(secao, QStringLiteral("devedorCPF")));
  devedor.Setcnpj(ini.ReadString(secao, QStringLiteral("devedorCNPJ")));
  devedor.Setnome(ini.ReadString(secao, QStringLiteral("devedorNome")));
  for (int n = 1;; ++n) {
    // Section names are padded to three digits: infoAdicionais001, infoAdicionais002 and so on.
    const QString s = QStringLiteral("infoAdicionais%1").arg(n, 3, 10, QLatin1Char('0'));
    // The first missing number ends the list, so with sections 001, 002 and 004 only two items are
    // read.
    if (!ini.SectionExists(s)) break;
    TKitPIXInfoAdicional& i = infoAdicionais.New();
    i.Setnome(ini.ReadString(s, QStringLiteral("nome")));
    i.Setvalor(ini.ReadString(s, QStringLiteral("valor")));
  }
}

void TKitPIXCobSolicitada::LoadFromIni(const QString& ini) { LeSecaoIni(ini, QStringLiteral("CobSolicitada")); }

void TKitPIXCobRevisada::LoadFromIni(const QString& texto)
{
  LeSecaoIni(texto, QStringLiteral("CobRevisada"));
  // LeSecaoIni keeps its parsed INI to itself, so the text is parsed again for the status; if a
  // file name was given, the file is opened twice.
  bv::ini::TMemIniFile ini;
  ini.SetStrings(PIXLinhasIni(texto));
  // The status is given as the enumeration's number, not its API text: 1 is stcATIVA and 4 is
  // stcREMOVIDA_PELO_PSP. A word such as ATIVA fails toInt and gives 0, stcNENHUM, as does a
  // number outside 0 to 4.
  const int s = ini.ReadString(QStringLiteral("CobRevisada"), QStringLiteral("status"), QStringLiteral("0")).toInt();
  status = s >= 0 && s <= int(TKitPIXStatusCobranca::stcREMOVIDA_PELO_PSP) ? TKitPIXStatusCobranca(s)
                                                                          : TKitPIXStatusCobranca::stcNENHUM;
}

// ---- created and complete charges

void TKitPIXCobBaseCopiaCola::Clear()
{
  TKitPIXCobBase::Clear();
  pixCopiaECola.clear();
}

bool TKitPIXCobBaseCopiaCola::IsEmpty() const { return TKitPIXCobBase::IsEmpty() && pixCopiaECola.isEmpty(); }

void TKitPIXCobBaseCopiaCola::DoWriteToJSon(TKitJson& o) const
{
  TKitPIXCobBase::DoWriteToJSon(o);
  EscreveTexto(o, QStringLiteral("pixCopiaECola"), pixCopiaECola);
}

void TKitPIXCobBaseCopiaCola::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobBase::DoReadFromJSon(o);
  pixCopiaECola = o.Texto(QStringLiteral("pixCopiaECola"));
}

void TKitPIXCobGerada::SettxId(const QString& v)
{
  // The outcome depends on the IsBacen flag at the time of the call, so set the flag before the
  // txid. Setting the same txid again skips the check.
  if (v != txId_) txId_ = PIXTxIdAceito(v, IsBacen());
}

void TKitPIXCobGerada::Clear()
{
  TKitPIXCobBaseCopiaCola::Clear();
  calendario.Clear();
  devedor.Clear();
  loc.Clear();
  valor.Clear();
  txId_.clear();
  revisao_ = 0;
  location.clear();
  status = TKitPIXStatusCobranca::stcNENHUM;
}

bool TKitPIXCobGerada::IsEmpty() const
{
  // One filled field anywhere, including in a nested part, makes the charge non-empty and so lets
  // WriteToJSon write it.
  return TKitPIXCobBaseCopiaCola::IsEmpty() && calendario.IsEmpty() && devedor.IsEmpty() && loc.IsEmpty() &&
         valor.IsEmpty() && txId_.isEmpty() && revisao_ == 0 && location.isEmpty() &&
         status == TKitPIXStatusCobranca::stcNENHUM;
}

void TKitPIXCobGerada::DoWriteToJSon(TKitJson& o) const
{
  TKitPIXCobBaseCopiaCola::DoWriteToJSon(o);
  calendario.WriteToJSon(o);
  devedor.WriteToJSon(o);
  loc.WriteToJSon(o);
  valor.WriteToJSon(o);
  EscreveTexto(o, QStringLiteral("txid"), txId_);
  // Revision 0 is treated as unset and left out.
  EscreveInteiro(o, QStringLiteral("revisao"), revisao_);
  EscreveTexto(o, QStringLiteral("location"), location);
  EscreveEnum(o, QStringLiteral("status"), status);
}

void TKitPIXCobGerada::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobBaseCopiaCola::DoReadFromJSon(o);
  calendario.ReadFromJSon(o);
  devedor.ReadFromJSon(o);
  loc.ReadFromJSon(o);
  valor.ReadFromJSon(o);
  // Stored without PIXTxIdAceito, so the txid stays exactly as the JSON gave it.
  txId_ = o.Texto(QStringLiteral("txid"));
  revisao_ = int32_t(o.Inteiro(QStringLiteral("revisao")));
  location = o.Texto(QStringLiteral("location"));
  status = LeEnum<TKitPIXStatusCobranca>(o, QStringLiteral("status"));
}

void TKitPIXCobCompleta::Clear()
{
  TKitPIXCobGerada::Clear();
  pix.Clear();
}

// A charge holding only entries in pix still counts as filled.
bool TKitPIXCobCompleta::IsEmpty() const { return TKitPIXCobGerada::IsEmpty() && pix.IsEmpty(); }

void TKitPIXCobCompleta::DoWriteToJSon(TKitJson& o) const
{
  TKitPIXCobGerada::DoWriteToJSon(o);
  pix.WriteToJSon(o);
}

void TKitPIXCobCompleta::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobGerada::DoReadFromJSon(o);
  pix.ReadFromJSon(o);
}

} // namespace kit::pix
