/*
 * Filters typed characters, reformats the box's text after a change and checks the answer's length
 * before confirming. The text itself is the only record of what was typed: each step works the
 * value out of it again, by its digits for money or by removing the mask. Length limits apply to
 * that answer, not to the text shown. The type, bounds and mask must be set before AoMostrar,
 * which adjusts the bounds the later calls use.
 */
#include "tef/pdv/uObterCampoTEFRegras.h"

#include "platform/rtl/AsciiCaixa.h"
#include "platform/rtl/BrFormat.h"

#include <limits>

namespace bv::tef {

void TRegrasObterCampoTEF::SetMascara(const QString& m)
{
  QString s = m;
  mascara_ = s.replace(u'@', u'*');
}

int64_t TRegrasObterCampoTEF::Centavos(const QString& texto)
{
  QString d;
  for (QChar c : texto)
    if (c >= u'0' && c <= u'9') d += c;
  bool ok = false;
  const int v = d.toInt(&ok);
  return ok ? v : 0;
}

QString TRegrasObterCampoTEF::AoMostrar(const QString& inicial)
{
  if (Monetario()) {
    // The answer's decimal point takes one place: six digits give "1234.56", seven characters. A
    // second call would widen the limit again.
    if (TamanhoMaximo > 0) ++TamanhoMaximo;
    return TipoCampo == tcoCurrency ? QStringLiteral("R$ 0,00") : QStringLiteral("0,00");
  }
  if (!mascara_.isEmpty()) {
    const int lugares = int(mascara_.count(u'*'));
    if (TamanhoMaximo == 0) TamanhoMaximo = lugares;
    if (TamanhoMinimo == 0) TamanhoMinimo = lugares;
  }
  return inicial;
}

std::optional<QChar> TRegrasObterCampoTEF::Filtra(QChar c, const QString& textoAtual) const
{
  // Backspace, Enter and Esc pass before the type and length tests, so a full box can still be
  // corrected or closed.
  if (c == QChar(8) || c == QChar(13) || c == QChar(27)) return c;
  const bool digito = c >= u'0' && c <= u'9';
  QChar r = c;
  bool aceito = false;
  switch (TipoCampo) {
  case tcoString: aceito = true; break;
  case tcoNumeric: case tcoCurrency: case tcoDecimal: aceito = digito; break;
  case tcoAlfa:
  case tcoAlfaNum:
    if (TipoCampo == tcoAlfaNum && digito) {
      aceito = true;
      break;
    }
    r = MaiusculaAscii(c);
    aceito = r >= u'A' && r <= u'Z';
    break;
  }
  if (!aceito) return std::nullopt;
  if (TamanhoMaximo > 0 && Resposta(textoAtual).size() >= TamanhoMaximo) return std::nullopt;
  return r;
}

QString TRegrasObterCampoTEF::AposMudanca(const QString& texto) const
{
  if (Monetario()) {
    // Typing 5 after "0,00" gives "0,005", read as 5 cents and shown as "0,05".
    const double v = double(Centavos(texto)) / 100.0;
    return TipoCampo == tcoCurrency ? QStringLiteral("R$ ") + FormatFloat(QStringLiteral(",0.00"), v, u',', u'.')
                                    : FormatFloat(QStringLiteral("0.00"), v, u',', u'.');
  }
  if (!mascara_.isEmpty()) return AplicaMascara(RemoveMascara(texto, mascara_), mascara_);
  return texto;
}

QString TRegrasObterCampoTEF::Resposta(const QString& texto) const
{
  if (Monetario()) return FormatFloatDot(QStringLiteral("0.00"), double(Centavos(texto)) / 100.0);
  if (!mascara_.isEmpty()) return RemoveMascara(texto, mascara_);
  return texto;
}

QString TRegrasObterCampoTEF::ValidaConfirmacao(const QString& texto) const
{
  const QString r = Resposta(texto);
  if (TamanhoMinimo > 0 && r.size() < TamanhoMinimo)
    return QStringLiteral("O Tamanho Mínimo para este campo e: ") + QString::number(TamanhoMinimo);
  if (TamanhoMaximo > 0 && r.size() > TamanhoMaximo)
    return QStringLiteral("O Tamanho Maximo para este campo e: ") + QString::number(TamanhoMaximo);
  return {};
}

QString TRegrasObterCampoTEF::RemoveMascara(const QString& texto, const QString& mascara)
{
  const QString t = texto.trimmed();
  QString r;
  for (qsizetype i = 0; i < std::min(t.size(), mascara.size()); ++i)
    if (mascara[i] == u'*' || mascara[i] != t[i]) r += t[i];
  return r;
}

QString TRegrasObterCampoTEF::AplicaMascara(const QString& texto, const QString& mascara)
{
  const QString t = texto.trimmed();
  QString r;
  qsizetype j = 0;
  // Stops with the text, so "12" gains no trailing "/".
  for (qsizetype i = 0; i < mascara.size() && j < t.size(); ++i)
    r += mascara[i] == u'*' ? t[j++] : mascara[i];
  return r;
}

} // namespace bv::tef
