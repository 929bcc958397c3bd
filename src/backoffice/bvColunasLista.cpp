/*
 * Holds the columns of a list and finds them by field or by title, together with the text helpers
 * that searches and SQL building share. The constructor refuses a bad column name, so the lookups
 * work on names that have already been checked. The lookups return pointers or references into the
 * object's own vector, valid only while it lives.
 */
#include "backoffice/bvColunasLista.h"

#include "platform/rtl/Exceptions.h"

#include <QRegularExpression>

namespace bv::retaguarda {

QString NomeClasseCampo(TTipoColuna t)
{
  switch (t) {
  case TTipoColuna::Texto: return QStringLiteral("TStringField");
  case TTipoColuna::Inteiro: return QStringLiteral("TIntegerField");
  case TTipoColuna::Decimal: return QStringLiteral("TFloatField");
  case TTipoColuna::Data: return QStringLiteral("TDateField");
  case TTipoColuna::Logico: return QStringLiteral("TBooleanField");
  }
  return {};
}

TTipoColuna TipoPorCampo(db::TFieldType t)
{
  if (t == db::ftBoolean) return TTipoColuna::Logico;
  if (db::IsIntegerType(t)) return TTipoColuna::Inteiro;
  if (db::IsFloatType(t)) return TTipoColuna::Decimal;
  if (db::IsDateTimeType(t)) return TTipoColuna::Data;
  return TTipoColuna::Texto;
}

// One bad name rejects the whole list, whether it is the field or the term.
TColunasLista::TColunasLista(std::vector<TColunaLista> c) : colunas_(std::move(c))
{
  for (const TColunaLista& col : colunas_)
    if (!IdentificadorValido(col.Campo) || !IdentificadorValido(col.Termo()))
      throw bv::Exception(QStringLiteral("Coluna Inválida: ") + col.Campo);
}

int TColunasLista::IndiceCampo(const QString& campo) const
{
  for (size_t i = 0; i < colunas_.size(); ++i)
    if (colunas_[i].Campo.compare(campo, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

const TColunaLista* TColunasLista::PorCampo(const QString& campo) const
{
  const int i = IndiceCampo(campo);
  return i < 0 ? nullptr : &colunas_[size_t(i)];
}

const TColunaLista* TColunasLista::PorTitulo(const QString& titulo) const
{
  // A title may carry the sort arrow the grid shows, so it is removed before the comparison, which
  // is otherwise exact, letter case included.
  const QString t = TituloSemSeta(titulo);
  for (const TColunaLista& c : colunas_)
    if (c.Titulo == t) return &c;
  return nullptr;
}

const TColunaLista& TColunasLista::Exige(const QString& campo) const
{
  if (const TColunaLista* c = PorCampo(campo)) return *c;
  throw bv::Exception(QStringLiteral("Coluna Não Pertence à Lista: ") + campo);
}

std::vector<const TColunaLista*> TColunasLista::Visiveis() const
{
  std::vector<const TColunaLista*> r;
  for (const TColunaLista& c : colunas_)
    if (c.Visivel) r.push_back(&c);
  return r;
}

QString TituloSemSeta(QString titulo)
{
  titulo.remove(QStringLiteral(" ↓"));
  titulo.remove(QStringLiteral(" ↑"));
  return titulo;
}

// Bars quote and are themselves dropped: "a*b |c d|" gives a, b and "c d". A bar left open keeps
// the rest as one term, spaces and asterisks included.
QStringList SeparaTermos(const QString& texto)
{
  QStringList termos;
  QString atual;
  bool aspas = false;
  for (QChar ch : texto) {
    if (ch == u'|') {
      aspas = !aspas;
    } else if (!aspas && (ch == u'*' || ch.isSpace())) {
      if (!atual.isEmpty()) termos << atual;
      atual.clear();
    } else {
      atual += ch;
    }
  }
  if (!atual.isEmpty()) termos << atual;
  return termos;
}

bool IdentificadorValido(const QString& nome)
{
  // One dot is allowed, for a qualified name such as tabela.coluna; "a.b.c", "1a" and an empty
  // name are refused.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
  return re.match(nome).hasMatch();
}

} // namespace bv::retaguarda
