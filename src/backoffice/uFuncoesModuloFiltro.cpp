/*
 * Turns a column, an operator name and a typed value into SQL text with a named parameter, keeping
 * the value beside the text until it is bound. Adiciona stores such conditions with a memo line,
 * and Aplica later rebuilds the query from its base text, adds the conditions and binds their
 * values. LimpaFiltro empties that state and applies it again, so the query falls back to the
 * base. FormulaWhare keeps no state: it returns one condition under a parameter name its caller
 * picks.
 */
#include "backoffice/uFuncoesModuloFiltro.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QRegularExpression>

namespace bv::retaguarda {

namespace {

// The symbols carry their own spaces because callers join them straight to the term and the
// parameter. An unknown name gives an empty string, which callers read as no condition; "Contém"
// is among these and is handled apart by them.
QString OperadorSql(const QString& op)
{
  if (op == u"Maior ou Igual") return QStringLiteral(" >= ");
  if (op == u"Menor ou Igual") return QStringLiteral(" <= ");
  if (op == u"Maior") return QStringLiteral(" > ");
  if (op == u"Menor") return QStringLiteral(" < ");
  if (op == u"Igual") return QStringLiteral(" = ");
  if (op == u"Diferente") return QStringLiteral(" <> ");
  return {};
}

bool SoDigitos(const QString& s)
{
  static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
  return re.match(s).hasMatch();
}

// Digits with at most one decimal separator ("," or "."), anywhere: "5", "5,", ",5", "5,25".
bool LeDecimal(QString s, double& v)
{
  s.replace(u',', u'.');
  // The lookahead demands at least one digit, since the rest of the pattern would also accept an
  // empty text or a lone dot.
  static const QRegularExpression re(QStringLiteral("^(?=[0-9.]*[0-9])[0-9]*\\.?[0-9]*$"));
  if (!re.match(s).hasMatch()) return false;
  bool ok = false;
  v = s.toDouble(&ok);
  return ok;
}

} // namespace

void VinculaValores(db::Query& q, const TCondicaoSql& c)
{
  for (const auto& [nome, valor] : c.Valores) q.ParamByName(nome).SetValue(valor);
}

QStringList OperadoresFiltro(TTipoColuna tipo)
{
  switch (tipo) {
  case TTipoColuna::Texto: return {QStringLiteral("Igual"), QStringLiteral("Diferente"), QStringLiteral("Contém")};
  case TTipoColuna::Inteiro:
  case TTipoColuna::Decimal:
    return {QStringLiteral("Maior ou Igual"), QStringLiteral("Menor ou Igual"), QStringLiteral("Maior"),
            QStringLiteral("Menor"), QStringLiteral("Igual"), QStringLiteral("Diferente")};
  case TTipoColuna::Data:
    return {QStringLiteral("Igual"), QStringLiteral("Menor ou Igual"), QStringLiteral("Menor"), QStringLiteral("Maior"),
            QStringLiteral("Maior ou Igual")};
  case TTipoColuna::Logico: return {};
  }
  return {};
}

QString TituloFiltro(TTipoColuna tipo)
{
  switch (tipo) {
  case TTipoColuna::Texto: return QStringLiteral("Filtrar Texto");
  case TTipoColuna::Inteiro:
  case TTipoColuna::Decimal: return QStringLiteral("Filtrar Valor");
  case TTipoColuna::Data: return QStringLiteral("Filtro Data");
  case TTipoColuna::Logico: return QStringLiteral("Filtrar Opção");
  }
  return {};
}

bool TipoPorClasse(const QString& classe, TTipoColuna& tipo)
{
  // On no match tipo keeps the caller's value, so it means something only after true.
  for (TTipoColuna t : {TTipoColuna::Texto, TTipoColuna::Inteiro, TTipoColuna::Decimal, TTipoColuna::Data,
                        TTipoColuna::Logico})
    if (NomeClasseCampo(t) == classe) {
      tipo = t;
      return true;
    }
  return false;
}

QString AcrescentaLinhaMemo(const QString& memo, const QString& entrada)
{
  if (memo.isEmpty()) return entrada;
  return memo + QStringLiteral("\n | ") + entrada;
}

// A value refused by its kind returns before the memo is touched. An operator that yields no text
// still leaves its memo line but returns false.
bool TFiltrosLista::Adiciona(const TPedidoFiltro& p)
{
  const TColunaLista& col = colunas_.Exige(p.Coluna);
  const QString termo = col.Termo();
  // Each stored condition needs its own name, because all of them end up in one query and are
  // bound by name: bvfiltro1, then bvfiltro2.
  const QString par = QStringLiteral("bvfiltro%1").arg(proximo_);
  TCondicaoSql c;
  QString valorMostrado = p.Valor;
  switch (col.Tipo) {
  case TTipoColuna::Texto: {
    if (p.Valor.isEmpty()) return false;
    if (p.Operador == u"Igual" || p.Operador == u"Diferente") {
      // Both sides go through upper, so case does not count. The three-argument arg fills all
      // places in one pass, leaving any percent sign inside the term alone.
      c.Texto = QStringLiteral("upper(%1)%2upper(:%3)").arg(termo, OperadorSql(p.Operador), par);
      c.Valores.emplace_back(par, p.Valor);
    } else if (p.Operador == u"Contém") {
      c.Texto = QStringLiteral("%1 ilike :%2").arg(termo, par);
      c.Valores.emplace_back(par, QStringLiteral("%") + p.Valor + QStringLiteral("%"));
    }
    break;
  }
  case TTipoColuna::Inteiro: {
    if (p.Valor.isEmpty() || !SoDigitos(p.Valor)) return false;
    bool ok = false;
    const qlonglong v = p.Valor.toLongLong(&ok);
    if (!OperadorSql(p.Operador).isEmpty()) {
      c.Texto = termo + OperadorSql(p.Operador) + QStringLiteral(":") + par;
      // Digits past 64 bits are still a number the column is compared with.
      if (ok)
        c.Valores.emplace_back(par, int64_t(v));
      else
        c.Valores.emplace_back(par, p.Valor.toDouble());
    }
    break;
  }
  case TTipoColuna::Decimal: {
    // The dialog takes digits only, as for whole numbers.
    if (p.Valor.isEmpty() || !SoDigitos(p.Valor)) return false;
    bool ok = false;
    const double v = p.Valor.toDouble(&ok);
    if (ok && !OperadorSql(p.Operador).isEmpty()) {
      c.Texto = termo + OperadorSql(p.Operador) + QStringLiteral(":") + par;
      c.Valores.emplace_back(par, v);
    }
    break;
  }
  case TTipoColuna::Data: {
    if (!p.Data.isValid()) return false;
    valorMostrado = p.Data.toString(QStringLiteral("dd/MM/yyyy"));
    // "Diferente" is not among the operators offered for dates and makes no condition here either.
    if (!OperadorSql(p.Operador).isEmpty() && p.Operador != u"Diferente") {
      c.Texto = termo + OperadorSql(p.Operador) + QStringLiteral(":") + par;
      c.Valores.emplace_back(par, TDate(bv::FromQDate(p.Data)));
    }
    break;
  }
  // Returns on its own because there is no operator or value for the shared memo line below, and
  // no parameter, so the numbering stays put.
  case TTipoColuna::Logico:
    c.Texto = termo + (p.Marcado ? QStringLiteral(" is true") : QStringLiteral(" is false"));
    memo_ = AcrescentaLinhaMemo(memo_, p.Caption + u' ' + (p.Marcado ? QStringLiteral("Sim") : QStringLiteral("Não")));
    condicoes_.push_back(std::move(c));
    return true;
  }
  memo_ = AcrescentaLinhaMemo(memo_, p.Caption + u' ' + p.Operador + u' ' + valorMostrado);
  if (c.Vazia()) return false;
  // The number moves on only when a condition is kept; after a refusal the next request reuses it.
  ++proximo_;
  condicoes_.push_back(std::move(c));
  return true;
}

void TFiltrosLista::Limpa()
{
  // The numbering can restart because no stored condition holds an old name any more. A query
  // already filtered keeps its text until Aplica runs on it.
  condicoes_.clear();
  memo_.clear();
  proximo_ = 1;
}

void TFiltrosLista::Aplica(db::Query& q, const QString& sqlBase) const
{
  q.Close();
  // Starting from the base text each time keeps a second call from adding the same conditions
  // twice.
  q.SetSQL(sqlBase);
  for (const TCondicaoSql& c : condicoes_) q.AddWhere(c.Texto);
  // A second loop, since a parameter can be found by name only once its condition is in the
  // query's text.
  for (const TCondicaoSql& c : condicoes_) VinculaValores(q, c);
}

void LimpaFiltro(TFiltrosLista& filtros, db::Query& q, const QString& sqlBase)
{
  filtros.Limpa();
  filtros.Aplica(q, sqlBase);
}

TCondicaoSql FormulaWhare(const QString& Campo, const QString& Filtro, TTipoValor Tipo, const QString& Texto,
                          const QString& Parametro)
{
  // The column name is joined into the SQL text and cannot be bound as a value, so it must pass as
  // an identifier first.
  if (!IdentificadorValido(Campo)) throw bv::Exception(QStringLiteral("Coluna Inválida: ") + Campo);
  const QString op = Filtro == u"Contém" ? QStringLiteral(" ilike ") : OperadorSql(Filtro);
  // Tested before the value is read: with an unknown operator even a malformed whole number
  // returns empty instead of raising.
  if (op.isEmpty()) return {};
  TCondicaoSql c;
  c.Texto = Campo + op + QStringLiteral(":") + Parametro;
  switch (Tipo) {
  case TInteiro: {
    if (Texto.isEmpty()) return {};
    bool ok = false;
    // Spaces around the number are dropped and a sign is accepted, so " -5 " gives -5; a text of
    // spaces alone is not empty and raises.
    const qlonglong v = Texto.trimmed().toLongLong(&ok);
    if (!ok) throw bv::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(Texto));
    c.Valores.emplace_back(Parametro, int64_t(v));
    break;
  }
  case TFloat: {
    double v = 0;
    if (Texto.isEmpty() || !LeDecimal(Texto, v)) return {};
    c.Valores.emplace_back(Parametro, v);
    break;
  }
  case TNenhum:
    // Text is bound as typed, even when empty, and compared without upper. For "Contém", "ana" is
    // bound as "%ana%".
    c.Valores.emplace_back(Parametro, Filtro == u"Contém" ? QStringLiteral("%") + Texto + QStringLiteral("%") : Texto);
    break;
  }
  return c;
}

} // namespace bv::retaguarda
