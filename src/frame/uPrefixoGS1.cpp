#include "frame/uPrefixoGS1.h"

#include <algorithm>
#include <iterator>

namespace {

struct Faixa {
  int de;
  int ate;
};

// The three-digit prefixes that GS1 assigns to trade items, in ascending order.
constexpr Faixa kFaixas[] = {
    {0, 19},    {30, 39},   {60, 139},  {300, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 390},
    {400, 440}, {450, 471}, {474, 489}, {490, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549},
    {560, 560}, {569, 579}, {590, 590}, {594, 594}, {599, 601}, {603, 609}, {611, 611}, {613, 613},
    {615, 631}, {640, 649}, {680, 681}, {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771},
    {773, 773}, {775, 775}, {777, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 850}, {858, 860},
    {865, 865}, {867, 881}, {883, 885}, {888, 888}, {890, 890}, {893, 894}, {896, 896}, {899, 919},
    {930, 951}, {955, 955}, {958, 958}, {960, 969}, {977, 979},
};

bool NaFaixa(int prefixo)
{
  const auto it = std::upper_bound(std::begin(kFaixas), std::end(kFaixas), prefixo,
                                   [](int p, const Faixa& f) { return p < f.de; });
  return it != std::begin(kFaixas) && prefixo <= std::prev(it)->ate;
}

bool SoDigitos(const QString& t)
{
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool Gtin8Valido(const QString& g)
{
  if (g.startsWith(u'0') || g.startsWith(u'2')) return false;
  return NaFaixa(g.left(3).toInt());
}

} // namespace

bool PrefixoGS1Valido(const QString& Gtin)
{
  if (!SoDigitos(Gtin)) return false;
  if (std::all_of(Gtin.begin(), Gtin.end(), [](QChar c) { return c == u'0'; })) return false;
  QString g13;
  switch (Gtin.size()) {
  case 8: return Gtin8Valido(Gtin);
  case 12: g13 = u'0' + Gtin; break;
  case 13: g13 = Gtin; break;
  case 14: g13 = Gtin.mid(1); break;
  default: return false;
  }
  if (g13.startsWith(QLatin1String("00000"))) return Gtin8Valido(g13.mid(5));
  return NaFaixa(g13.left(3).toInt());
}
