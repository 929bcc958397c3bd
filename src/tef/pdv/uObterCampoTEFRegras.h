#pragma once
// The rules of the TEF field window: which typed characters enter, how the text is shown after every
// change (money typed from the right, a capture mask applied), the answer read back, and the length
// checks before the window may be confirmed.
#include "tef/pdv/bvGanchosTef.h"

#include <optional>

namespace bv::tef {

class TRegrasObterCampoTEF {
public:
  TTipoCampo TipoCampo = tcoString;
  int TamanhoMinimo = 0, TamanhoMaximo = 0;
  // Kept with every "@" as "*".
  void SetMascara(const QString& m);
  const QString& Mascara() const { return mascara_; }

  // On show: the text the box starts with (money and decimals start at zero), and the bounds a mask
  // implies.
  QString AoMostrar(const QString& inicial);
  // A typed character as it enters the box, or none when it is refused.
  std::optional<QChar> Filtra(QChar c, const QString& textoAtual) const;
  // The box's text after a change.
  QString AposMudanca(const QString& texto) const;
  // The answer the text gives: money and decimals as "1234.56", a masked text without the mask.
  QString Resposta(const QString& texto) const;
  // Empty when the window may be confirmed, else the message that keeps it open.
  QString ValidaConfirmacao(const QString& texto) const;

  bool Monetario() const { return TipoCampo == tcoCurrency || TipoCampo == tcoDecimal; }
  static QString RemoveMascara(const QString& texto, const QString& mascara);
  static QString AplicaMascara(const QString& texto, const QString& mascara);

private:
  // The digits of the text as cents: 0 when none or beyond 32 bits.
  static int64_t Centavos(const QString& texto);
  QString mascara_;
};

} // namespace bv::tef
