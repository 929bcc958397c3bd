#include "frame/uHelperArray.h"

#include <algorithm>

QString ArrayParaListaSQL(const QList<int32_t>& Valores, bool IgnorarZeros)
{
  QString r;
  for (int32_t v : Valores) {
    if (IgnorarZeros && v == 0) continue;
    if (!r.isEmpty()) r += QStringLiteral(", ");
    r += QString::number(v);
  }
  if (r.isEmpty()) r = QStringLiteral("null");
  return u'(' + r + u')';
}

QString CondicaoListaSQL(const QString& Campo, const QList<int32_t>& Valores, bool IgnorarZeros, bool Negada)
{
  const bool vazia = std::all_of(Valores.begin(), Valores.end(), [&](int32_t v) { return IgnorarZeros && v == 0; });
  if (vazia) return Negada ? QStringLiteral("1=1") : QStringLiteral("1=0");
  return Campo + (Negada ? QStringLiteral(" not in ") : QStringLiteral(" in ")) +
         ArrayParaListaSQL(Valores, IgnorarZeros);
}

void SeparaInteiros(QList<int32_t>& Valores, const QString& Texto)
{
  for (const QString& parte : Texto.split(u',')) {
    bool ok = false;
    const int32_t v = parte.trimmed().toInt(&ok);
    if (ok && v > 0) AdicionaInteiro(Valores, v);
  }
}

bool ExisteNaLista(const QString& Texto, const QStringList& Lista) { return Lista.contains(Texto); }

void AdicionaInteiro(QList<int32_t>& Valores, int32_t Valor) { Valores.append(Valor); }

void AdicionaCampoValor(QList<bv::TCampoValor>& Campos, const bv::TCampoValor& Item) { Campos.append(Item); }
