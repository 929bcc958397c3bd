/*
 * Tests a state registration number against its state's check-digit rule, returning an empty text
 * when it passes and a message when it doesn't. The entry point strips separators, settles the
 * empty and exempt cases and refuses non-digits; a dispatcher then picks the rule by the
 * two-letter code. The rules keep no state and share a few weighted-sum helpers that read digits
 * unchecked, so a rule must settle the length before it sums.
 */
#include "platform/xml/KitValidador.h"

#include <initializer_list>

// The state registration (IE) rules of each UF.
namespace kit {

namespace {

// Value of the digit at i, counted from 0. Nothing is checked here: i must lie inside s and the
// character must be a digit, which ValidarIE ensures before any rule runs.
int D(const QString& s, int i)
{
  return s.at(i).unicode() - '0';
}

// Sum of the first weights.size() digits, each times its weight, from the left.
int Soma(const QString& s, std::initializer_list<int> pesos, int desde = 0)
{
  int soma = 0, i = desde;
  for (int p : pesos) soma += D(s, i++) * p;
  return soma;
}

// Weights n, n-1 ... 2 over the first n-1 digits.
int SomaDecrescente(const QString& s, int n, int desde = 0)
{
  int soma = 0;
  for (int i = 0; i < n - 1; ++i) soma += D(s, desde + i) * (n - i);
  return soma;
}

// 11 minus the remainder, 0 when the remainder is 0 or 1.
int Dv11(int soma)
{
  // A sum of 24 leaves 2 and gives 9; a sum of 23 leaves 1, where 11 - 1 would not fit one digit,
  // so it gives 0.
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

// The usual rule: n digits, the last one Dv11 over weights n..2.
bool Simples(const QString& d, int n)
{
  return d.size() == n && D(d, n - 1) == Dv11(SomaDecrescente(d, n));
}

bool AC_DF(const QString& d, const char* prefixo)
{
  if (d.size() != 13 || !d.startsWith(QLatin1String(prefixo))) return false;
  // The second sum takes in the first check digit, as its twelfth digit with weight 2.
  return D(d, 11) == Dv11(Soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
         D(d, 12) == Dv11(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool AL(const QString& d)
{
  if (d.size() != 9 || !d.startsWith(QLatin1String("24"))) return false;
  // Same result as Dv11 by another route: a sum of 24 gives 240 % 11 = 9, and a remainder of 1
  // gives 10, turned into 0 below.
  const int dv = SomaDecrescente(d, 9) * 10 % 11;
  return D(d, 8) == (dv == 10 ? 0 : dv);
}

bool AP(const QString& d)
{
  if (d.size() != 9 || !d.startsWith(QLatin1String("03"))) return false;
  const int n = d.left(8).toInt();
  int p = 0, dd = 0;
  // The number's band sets p, added to the sum, and dd, the digit used when the remainder is 0.
  // For 03012345 the sum is 74, p is 5, 79 % 11 is 2 and the check digit is 9.
  if (n >= 3000001 && n <= 3017000) {
    p = 5;
  } else if (n >= 3017001 && n <= 3019022) {
    p = 9;
    dd = 1;
  }
  int dv = 11 - (p + SomaDecrescente(d, 9)) % 11;
  if (dv == 10) dv = 0;
  if (dv == 11) dv = dd;
  return D(d, 8) == dv;
}

bool AM(const QString& d)
{
  if (d.size() != 9) return false;
  const int soma = SomaDecrescente(d, 9);
  // Differs from plain Dv11 at a sum of 0: that gives 11, which no digit equals, so nine zeros are
  // refused.
  const int dv = soma < 11 ? 11 - soma : Dv11(soma);
  return D(d, 8) == dv;
}

bool BA(const QString& d)
{
  if (d.size() != 8 && d.size() != 9) return false;
  const int n = int(d.size());
  // The modulus hangs on the first digit of an 8-digit number but on the second of a 9-digit one.
  const int escolha = n == 8 ? D(d, 0) : D(d, 1);
  const bool mod10 = !(escolha == 6 || escolha == 7 || escolha == 9);
  auto dv = [&](int soma) {
    if (mod10) return (10 - soma % 10) % 10;
    return Dv11(soma);
  };
  // The last digit first, over the digits before the two check digits; then the first check digit over
  // those digits and the last one.
  const int base = n - 2;
  // For 12345663 the sum over 123456 is 77, giving 3, the last digit; the next sum is 98 + 3 * 2 =
  // 104, giving 6, the digit before it.
  const int d2 = dv(SomaDecrescente(d, base + 1));
  if (D(d, n - 1) != d2) return false;
  int soma = 0;
  for (int i = 0; i < base; ++i) soma += D(d, i) * (base + 2 - i);
  soma += d2 * 2;
  return D(d, n - 2) == dv(soma);
}

bool GO(const QString& d)
{
  if (d.size() != 9) return false;
  const int n = d.left(8).toInt();
  if (n == 11094402) return D(d, 8) == 0 || D(d, 8) == 1;
  const int r = SomaDecrescente(d, 9) % 11;
  int dv = 11 - r;
  if (r == 0) dv = 0;
  // A remainder of 1 would give 10, so the digit becomes 1 inside this band and 0 outside it.
  if (r == 1) dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
  return D(d, 8) == dv;
}

bool MT(QString d)
{
  if (d.size() > 11) return false;
  // Zeros on the left bring shorter numbers to 11 digits, so the weights fall on the right
  // positions.
  d = QString(11 - d.size(), u'0') + d;
  return D(d, 10) == Dv11(Soma(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool MG(const QString& d)
{
  if (d.size() != 13) return false;
  // The zero put in after the third digit shifts the alternating 1 and 2 weights for the digits
  // that follow; the second check below uses the number without it.
  const QString s = d.left(3) + u'0' + d.mid(3, 8);
  int soma = 0;
  for (int i = 0; i < 12; ++i) {
    const int p = D(s, i) * (i % 2 == 0 ? 1 : 2);
    // Adds the digits of the product, not the product: 9 * 2 = 18 counts as 9.
    soma += p / 10 + p % 10;
  }
  if (D(d, 11) != (10 - soma % 10) % 10) return false;
  return D(d, 12) == Dv11(Soma(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool PR(const QString& d)
{
  if (d.size() != 10) return false;
  return D(d, 8) == Dv11(Soma(d, {3, 2, 7, 6, 5, 4, 3, 2})) &&
         D(d, 9) == Dv11(Soma(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
}

bool PE(const QString& d)
{
  if (d.size() == 9) return D(d, 7) == Dv11(SomaDecrescente(d, 8)) && D(d, 8) == Dv11(SomaDecrescente(d, 9));
  if (d.size() == 14) {
    int dv = 11 - Soma(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // Here 10 becomes 0 and 11 becomes 1, whereas Dv11 would give 0 for both.
    if (dv > 9) dv -= 10;
    return D(d, 13) == dv;
  }
  return false;
}

bool RN(const QString& d)
{
  if ((d.size() != 9 && d.size() != 10) || !d.startsWith(QLatin1String("20"))) return false;
  const int n = int(d.size());
  const int dv = SomaDecrescente(d, n) * 10 % 11;
  return D(d, n - 1) == (dv == 10 ? 0 : dv);
}

bool RO(const QString& d)
{
  int dv = 0;
  if (d.size() == 14)
    dv = 11 - Soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  else if (d.size() == 9)
    dv = 11 - Soma(d, {6, 5, 4, 3, 2}, 3) % 11;
  else
    return false;
  if (dv >= 10) dv -= 10;
  return D(d, int(d.size()) - 1) == dv;
}

bool RR(const QString& d)
{
  if (d.size() != 9 || !d.startsWith(QLatin1String("24"))) return false;
  // The remainder is itself the check digit, so a number ending in 9 never passes.
  return D(d, 8) == Soma(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

bool SP(const QString& texto, const QString& d)
{
  if (texto.startsWith(u'P')) {
    // Rural producer: "P" and 12 digits, the ninth a check digit of the first eight.
    return d.size() == 12 && D(d, 8) == Soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
  }
  if (d.size() != 12) return false;
  return D(d, 8) == Soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 &&
         D(d, 11) == Soma(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
}

bool TO(const QString& d)
{
  if (d.size() == 9) return Simples(d, 9);
  if (d.size() != 11) return false;
  const QString tipo = d.mid(2, 2);
  if (tipo != u"01" && tipo != u"02" && tipo != u"03" && tipo != u"99") return false;
  // The two type digits are checked above but take no part in the sum.
  const QString s = d.left(2) + d.mid(4);
  return D(s, 8) == Dv11(SomaDecrescente(s, 9));
}

// Expects uf trimmed and in upper case. An unknown code returns false, so the caller reports it
// just like a wrong check digit.
bool PorUF(const QString& uf, const QString& texto, const QString& d)
{
  if (uf == u"AC") return AC_DF(d, "01");
  if (uf == u"AL") return AL(d);
  if (uf == u"AP") return AP(d);
  if (uf == u"AM") return AM(d);
  if (uf == u"BA") return BA(d);
  if (uf == u"DF") return AC_DF(d, "07");
  if (uf == u"GO") return GO(d);
  if (uf == u"MA") return d.startsWith(QLatin1String("12")) && Simples(d, 9);
  if (uf == u"MT") return MT(d);
  if (uf == u"MG") return MG(d);
  if (uf == u"PA") return d.startsWith(QLatin1String("15")) && Simples(d, 9);
  if (uf == u"PR") return PR(d);
  if (uf == u"PE") return PE(d);
  if (uf == u"RJ") return d.size() == 8 && D(d, 7) == Dv11(Soma(d, {2, 7, 6, 5, 4, 3, 2}));
  if (uf == u"RN") return RN(d);
  if (uf == u"RS") return d.size() == 10 && D(d, 9) == Dv11(Soma(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
  if (uf == u"RO") return RO(d);
  if (uf == u"RR") return RR(d);
  if (uf == u"SP") return SP(texto, d);
  if (uf == u"TO") return TO(d);
  if (uf == u"CE" || uf == u"ES" || uf == u"PB" || uf == u"PI" || uf == u"SC" || uf == u"SE")
    return Simples(d, 9);
  if (uf == u"MS")
    return (d.startsWith(QLatin1String("28")) || d.startsWith(QLatin1String("50"))) && Simples(d, 9);
  return false;
}

} // namespace

QString TKitValidador::ValidarIE(const QString& ie, const QString& uf)
{
  QString texto;
  for (QChar c : ie.trimmed().toUpper())
    if (c != u'.' && c != u'-' && c != u'/' && c != u' ') texto += c;
  if (texto.isEmpty()) return QStringLiteral("Inscrição Estadual não informada");
  // Accepted before the UF is looked at, so an exempt registration passes even with an invalid UF.
  if (texto == u"ISENTO") return {};
  const QString u = uf.trimmed().toUpper();
  if (u.size() != 2) return QStringLiteral("UF inválida: %1").arg(uf);
  QString d = texto;
  // The producer's "P" leaves d but stays in texto, where SP looks for it; for another UF it fails
  // the digit test below.
  if (u == u"SP" && d.startsWith(u'P')) d.remove(0, 1);
  for (QChar c : d)
    if (c < u'0' || c > u'9') return QStringLiteral("Inscrição Estadual inválida para %1").arg(u);
  if (!PorUF(u, texto, d)) return QStringLiteral("Inscrição Estadual inválida para %1").arg(u);
  return {};
}

} // namespace kit
