/*
 * Turns a formula's text into a tree by recursive descent and works that tree out for a row. Le
 * checks the length and runs a Leitor, whose rule methods call one another from the loosest
 * binding (Expressao) through Termo and Fator to the tightest (Primario), all advancing one shared
 * position. Captions met on the way are gathered into the formula's own list, and the tree refers
 * to them by index. Calcula walks the tree with Avalia, asking the caller for each column by that
 * index. Bad text raises in Le, while a row without a result gives an empty value.
 */
#include "backoffice/reports/bvFormulaRelatorio.h"

#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bv::retaguarda::relatorio {

struct TFormula::No {
  enum Tipo {
    Numero,
    Campo,
    Soma,
    Subtrai,
    Multiplica,
    Divide,
    Negativo,
    Abs,
    Round,
    Min,
    Max
  } tipo = Numero;
  double valor = 0;
  // An index into the formula's campos_, not into the captions given to Le; -1 in nodes of the
  // other kinds.
  int campo = -1;
  // Operands in written order, which Subtrai, Divide and Round depend on.
  std::vector<std::shared_ptr<const No>> filhos;
};

namespace {

using NoP = std::shared_ptr<const TFormula::No>;

[[noreturn]] void Invalida(const QString& motivo)
{
  throw bv::Exception(QStringLiteral("Fórmula Inválida: ") + motivo);
}

// Keeps references only, so the text, the captions and the list it fills must outlive it.
class Leitor {
public:
  Leitor(const QString& t, const QStringList& captions, QStringList& usados)
      : t_(t), captions_(captions), usados_(usados)
  {
  }

  NoP Tudo()
  {
    NoP n = Expressao();
    Espacos();
    // Text left after a complete expression is refused: "2e3" reads 2 and then fails on "e3".
    if (p_ < t_.size()) Invalida(QStringLiteral("\"%1\" inesperado").arg(t_.mid(p_, 10)));
    return n;
  }

private:
  void Espacos()
  {
    while (p_ < t_.size() && t_[p_].isSpace())
      ++p_;
  }
  bool Aceita(QChar c)
  {
    Espacos();
    if (p_ < t_.size() && t_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }
  static NoP Novo(TFormula::No::Tipo tipo, std::vector<NoP> filhos)
  {
    auto n = std::make_shared<TFormula::No>();
    n->tipo = tipo;
    n->filhos = std::move(filhos);
    return n;
  }
  // Each further term takes the tree so far as its left operand, so 10 - 4 - 3 is (10 - 4) - 3 =
  // 3.
  NoP Expressao()
  {
    NoP n = Termo();
    for (;;) {
      if (Aceita(u'+'))
        n = Novo(TFormula::No::Soma, {n, Termo()});
      else if (Aceita(u'-'))
        n = Novo(TFormula::No::Subtrai, {n, Termo()});
      else
        return n;
    }
  }
  NoP Termo()
  {
    NoP n = Fator();
    for (;;) {
      if (Aceita(u'*'))
        n = Novo(TFormula::No::Multiplica, {n, Fator()});
      else if (Aceita(u'/'))
        n = Novo(TFormula::No::Divide, {n, Fator()});
      else
        return n;
    }
  }
  NoP Fator()
  {
    // Parentheses, function arguments and signs all nest through here, so this count bounds the
    // parser's recursion; a long flat sum does not add to it.
    if (++profundidade_ > 64) Invalida(QStringLiteral("expressão longa demais"));
    NoP n = Primario();
    --profundidade_;
    return n;
  }
  NoP Primario()
  {
    Espacos();
    if (p_ >= t_.size()) Invalida(QStringLiteral("expressão incompleta"));
    // The sign takes a single factor: -2 * 3 is (-2) * 3, and 2 * -3 is accepted.
    if (Aceita(u'-')) return Novo(TFormula::No::Negativo, {Fator()});
    if (Aceita(u'+')) return Fator();
    if (Aceita(u'(')) {
      NoP n = Expressao();
      if (!Aceita(u')')) Invalida(QStringLiteral("falta \")\""));
      return n;
    }
    const QChar c = t_[p_];
    if (c == u'"') return Caption();
    if (bv::IsAsciiDigit(c)) return Numero();
    if (c.isLetter()) return Funcao();
    Invalida(QStringLiteral("\"%1\" inesperado").arg(c));
  }
  NoP Caption()
  {
    const qsizetype fim = t_.indexOf(u'"', p_ + 1);
    if (fim < 0) Invalida(QStringLiteral("aspas sem fechamento"));
    const QString nome = t_.mid(p_ + 1, fim - p_ - 1);
    p_ = fim + 1;
    qsizetype i = -1;
    // The first caption that matches wins when two differ only in case.
    for (qsizetype k = 0; k < captions_.size() && i < 0; ++k)
      if (captions_[k].compare(nome, Qt::CaseInsensitive) == 0) i = k;
    if (i < 0)
      Invalida(QStringLiteral("o campo \"%1\" não é um campo numérico visível do relatório").arg(nome));
    // A caption used again keeps its first index: "B" + "A" * "B" gives B index 0 and A index 1,
    // whatever their order in captions_.
    qsizetype u = usados_.indexOf(captions_[i]);
    if (u < 0) {
      usados_ << captions_[i];
      u = usados_.size() - 1;
    }
    auto n = std::make_shared<TFormula::No>();
    n->tipo = TFormula::No::Campo;
    n->campo = int(u);
    return n;
  }
  NoP Numero()
  {
    const qsizetype ini = p_;
    while (p_ < t_.size() && (bv::IsAsciiDigit(t_[p_]) || t_[p_] == u',' || t_[p_] == u'.'))
      ++p_;
    QString s = t_.mid(ini, p_ - ini);
    s.replace(u',', u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok) Invalida(QStringLiteral("número \"%1\"").arg(t_.mid(ini, p_ - ini)));
    auto n = std::make_shared<TFormula::No>();
    n->valor = v;
    return n;
  }
  NoP Funcao()
  {
    const qsizetype ini = p_;
    while (p_ < t_.size() && (t_[p_].isLetterOrNumber() || t_[p_] == u'_'))
      ++p_;
    const QString nome = t_.mid(ini, p_ - ini).toUpper();
    TFormula::No::Tipo tipo;
    int args = 1;
    if (nome == u"ABS")
      tipo = TFormula::No::Abs;
    else if (nome == u"ROUND")
      tipo = TFormula::No::Round, args = 2;
    else if (nome == u"MIN")
      tipo = TFormula::No::Min, args = 2;
    else if (nome == u"MAX")
      tipo = TFormula::No::Max, args = 2;
    else
      Invalida(QStringLiteral("função \"%1\" desconhecida").arg(t_.mid(ini, p_ - ini)));
    if (!Aceita(u'(')) Invalida(QStringLiteral("falta \"(\" após %1").arg(nome));
    std::vector<NoP> filhos{Expressao()};
    for (int i = 1; i < args; ++i) {
      // The comma is already a decimal sign, so only ";" can part the arguments: MIN(1,5; 2) is
      // 1.5.
      if (!Aceita(u';'))
        Invalida(QStringLiteral("%1 pede %2 valores separados por \";\"").arg(nome).arg(args));
      filhos.push_back(Expressao());
    }
    if (!Aceita(u')')) Invalida(QStringLiteral("falta \")\""));
    return Novo(tipo, std::move(filhos));
  }

  const QString& t_;
  const QStringList& captions_;
  QStringList& usados_;
  qsizetype p_ = 0;
  int profundidade_ = 0;
};

std::optional<double> Avalia(const TFormula::No& n, const std::function<std::optional<double>(int)>& valor)
{
  using N = TFormula::No;
  if (n.tipo == N::Numero) return n.valor;
  if (n.tipo == N::Campo) return valor(n.campo);
  std::vector<double> v;
  for (const auto& f : n.filhos) {
    const std::optional<double> r = Avalia(*f, valor);
    // One missing operand empties the whole result, in MIN and MAX too.
    if (!r) return std::nullopt;
    v.push_back(*r);
  }
  switch (n.tipo) {
  case N::Soma: return v[0] + v[1];
  case N::Subtrai: return v[0] - v[1];
  case N::Multiplica: return v[0] * v[1];
  case N::Divide:
    if (v[1] == 0) return std::nullopt;
    return v[0] / v[1];
  case N::Negativo: return -v[0];
  case N::Abs: return std::abs(v[0]);
  case N::Round: {
    // Negative places round to the left of the point: ROUND(1234; -2) has k = 0.01, so 12.34
    // becomes 12 and then 1200.
    const double k = std::pow(10.0, std::clamp(std::round(v[1]), -10.0, 10.0));
    return std::round(v[0] * k) / k;
  }
  case N::Min: return std::min(v[0], v[1]);
  case N::Max: return std::max(v[0], v[1]);
  default: return std::nullopt;
  }
}

} // namespace

TFormula TFormula::Le(const QString& formula, const QStringList& captions)
{
  if (formula.trimmed().isEmpty()) Invalida(QStringLiteral("vazia"));
  if (formula.size() > 1000) Invalida(QStringLiteral("longa demais"));
  TFormula f;
  Leitor l(formula, captions, f.campos_);
  f.raiz_ = l.Tudo();
  return f;
}

std::optional<double> TFormula::Calcula(const std::function<std::optional<double>(int)>& Valor) const
{
  if (!raiz_) return std::nullopt;
  const std::optional<double> r = Avalia(*raiz_, Valor);
  // An overflow to infinity or a NaN counts as no value.
  if (r && !std::isfinite(*r)) return std::nullopt;
  return r;
}

} // namespace bv::retaguarda::relatorio
