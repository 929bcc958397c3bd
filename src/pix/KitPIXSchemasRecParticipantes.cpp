/*
 * Implements the participant fields shared by every kind of participant. Setters of fixed-length
 * fields go through one length check, while reading from JSON fills the fields directly. A new
 * field has to be added to clearing, the emptiness test, writing and reading alike.
 */
#include "pix/KitPIXSchemasRecParticipantes.h"

namespace kit::pix {

QString PIXTamanhoExato(const QString& v, const QString& campo, int tamanho)
{
  // Only the length is tested, not the content. An empty text fails too (0 is not 11 for a CPF),
  // so these setters cannot blank a field; Clear does that. The exception leaves before the
  // assignment, so the field keeps its old value.
  if (v.size() != tamanho)
    throw EKitPixException(QStringLiteral("Campo %1 deve conter %2 caracteres").arg(campo).arg(tamanho));
  return v;
}

// ---- participant

void TKitPIXRecParticipante::Setcpf(const QString& v) { cpf_ = PIXTamanhoExato(v, QStringLiteral("CPF"), 11); }
void TKitPIXRecParticipante::Setcnpj(const QString& v) { cnpj_ = PIXTamanhoExato(v, QStringLiteral("CNPJ"), 14); }
void TKitPIXRecParticipante::SetcodMun(const QString& v) { codMun_ = PIXTamanhoExato(v, QStringLiteral("CodMun"), 7); }
void TKitPIXRecParticipante::SetispbParticipante(const QString& v)
{
  ispbParticipante_ = PIXTamanhoExato(v, QStringLiteral("IspbParticipante"), 8);
}

void TKitPIXRecParticipante::Clear()
{
  for (QString* s : {&cpf_, &cnpj_, &nome_, &convenio_, &codMun_, &ispbParticipante_, &agencia_, &conta_}) s->clear();
  tipoConta = TKitPIXTipoConta::ptcNENHUM;
}

bool TKitPIXRecParticipante::IsEmpty() const
{
  for (const QString* s : {&cpf_, &cnpj_, &nome_, &convenio_, &codMun_, &ispbParticipante_, &agencia_, &conta_})
    if (!s->isEmpty()) return false;
  // The account type is no text, so it is tested apart from the list; alone it makes the
  // participant count as filled.
  return tipoConta == TKitPIXTipoConta::ptcNENHUM;
}

void TKitPIXRecParticipante::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("cpf"), cpf_);
  EscreveTexto(o, QStringLiteral("cnpj"), cnpj_);
  EscreveTexto(o, QStringLiteral("nome"), nome_);
  EscreveTexto(o, QStringLiteral("convenio"), convenio_);
  EscreveTexto(o, QStringLiteral("codMun"), codMun_);
  EscreveTexto(o, QStringLiteral("ispbParticipante"), ispbParticipante_);
  EscreveTexto(o, QStringLiteral("agencia"), agencia_);
  EscreveTexto(o, QStringLiteral("conta"), conta_);
  EscreveEnum(o, QStringLiteral("tipoConta"), tipoConta);
}

void TKitPIXRecParticipante::DoReadFromJSon(const TKitJson& o)
{
  // Bypasses the setters on purpose of data flow: a text of another length is kept as received
  // instead of raising an exception.
  cpf_ = o.Texto(QStringLiteral("cpf"));
  cnpj_ = o.Texto(QStringLiteral("cnpj"));
  nome_ = o.Texto(QStringLiteral("nome"));
  convenio_ = o.Texto(QStringLiteral("convenio"));
  codMun_ = o.Texto(QStringLiteral("codMun"));
  ispbParticipante_ = o.Texto(QStringLiteral("ispbParticipante"));
  agencia_ = o.Texto(QStringLiteral("agencia"));
  conta_ = o.Texto(QStringLiteral("conta"));
  tipoConta = LeEnum<TKitPIXTipoConta>(o, QStringLiteral("tipoConta"));
}

} // namespace kit::pix
