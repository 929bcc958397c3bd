#include "pix/KitPIXSchemasCob.h"

namespace kit::pix {

void TKitPIXInfoAdicional::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("nome"), nome_, true);
  EscreveTexto(o, QStringLiteral("valor"), valor_, true);
}

void TKitPIXInfoAdicional::DoReadFromJSon(const TKitJson& o)
{
  nome_ = o.Texto(QStringLiteral("nome"));
  valor_ = o.Texto(QStringLiteral("valor"));
}

TKitPIXInfoAdicional* TKitPIXInfoAdicionalArray::Find(const QString& nome) const
{
  for (int i = 0; i < Count(); ++i)
    if (Items(i).nome().compare(nome, Qt::CaseInsensitive) == 0) return &Items(i);
  return nullptr;
}

void TKitPIXInfoAdicionalArray::AntesDeAdicionar()
{
  if (Count() >= 50) throw EKitPixException(QStringLiteral("Limite de infoAdicionais atingido (50)"));
}

void TKitPIXRetirada::DoWriteToJSon(TKitJson& o) const
{
  if (!saque.IsEmpty())
    saque.WriteToJSon(o);
  else
    troco.WriteToJSon(o);
}

void TKitPIXRetirada::DoReadFromJSon(const TKitJson& o)
{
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
  EscreveValor(o, QStringLiteral("original"), original, true);
  if (modalidadeAlteracao) EscreveInteiro(o, QStringLiteral("modalidadeAlteracao"), 1);
  retirada.WriteToJSon(o);
}

void TKitPIXCobValor::DoReadFromJSon(const TKitJson& o)
{
  original = LeValor(o, QStringLiteral("original"));
  const TKitJson* m = o.Membro(QStringLiteral("modalidadeAlteracao"));
  modalidadeAlteracao = m && m->tipo() == TKitJson::Tipo::Inteiro && m->ComoInteiro() == 1;
  retirada.ReadFromJSon(o);
}

// ---- base

void TKitPIXCobBase::Setchave(const QString& v)
{
  if (v == chave_) return;
  const QString erro = PIXValidarChave(v);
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
  return TKitPIXCobSolicitada::IsEmpty() && status == TKitPIXStatusCobranca::stcNENHUM;
}

void TKitPIXCobRevisada::DoWriteToJSon(TKitJson& o) const
{
  TKitPIXCobSolicitada::DoWriteToJSon(o);
  EscreveEnum(o, QStringLiteral("status"), status);
}

void TKitPIXCobRevisada::DoReadFromJSon(const TKitJson& o)
{
  TKitPIXCobSolicitada::DoReadFromJSon(o);
  status = LeEnum<TKitPIXStatusCobranca>(o, QStringLiteral("status"));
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
  if (v == txId_) return;
  const QString t = v.trimmed();
  if (!t.isEmpty() && IsBacen()) {
    const QString erro = PIXValidarTxId(t, 35, 26);
    if (!erro.isEmpty()) throw EKitPixException(erro);
  }
  txId_ = t;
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
