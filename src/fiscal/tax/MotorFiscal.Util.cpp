#include "fiscal/tax/MotorFiscal.Util.h"

#include "platform/rtl/BrFormat.h"

#include <cmath>

namespace motorfiscal {

Currency Produto(Currency a, Currency b)
{
  const __int128 p = __int128(a.Raw()) * b.Raw();
  const __int128 d = Currency::Scale;
  __int128 q = p / d;
  __int128 r = p % d;
  if (r < 0) r = -r;
  const bool neg = p < 0;
  if (2 * r > d || (2 * r == d && (q % 2) != 0)) q += neg ? -1 : 1;
  if (q > INT64_MAX || q < -__int128(INT64_MAX)) throw bv::EOverflow();
  return Currency::FromRaw(int64_t(q));
}

Currency DeContagem(double contagem)
{
  if (!std::isfinite(contagem) || std::fabs(contagem) >= 9.2e18) throw bv::EOverflow();
  return Currency::FromRaw(int64_t(std::nearbyint(contagem)));
}

Currency Arredondar(Currency v, int casas)
{
  if (casas < 0) casas = 0;
  if (casas >= 4) return v;
  return bv::RoundHalfAwayFromZero(v, casas);
}

Currency ArredondarAliquota(Currency v)
{
  return Arredondar(v, 4);
}

Currency Percentual(Currency base, Currency aliquota)
{
  if (base.Raw() == 0 || aliquota.Raw() == 0) return Currency();
  const Currency p = Produto(base, aliquota);
  return Arredondar(DeContagem(double(p.Raw()) / 100.0), 2);
}

Currency Reduzir(Currency v, Currency r)
{
  return Arredondar(DeContagem(double(v.Raw()) * (10000.0 - double(r.Raw()) / 100.0) / 10000.0), 2);
}

} // namespace motorfiscal

namespace motorfiscal {
QString Apara(const QString& s)
{
  qsizetype i = 0, f = s.size();
  while (i < f && s[i].unicode() <= ' ')
    ++i;
  while (f > i && s[f - 1].unicode() <= ' ')
    --f;
  return s.mid(i, f - i);
}
} // namespace motorfiscal
