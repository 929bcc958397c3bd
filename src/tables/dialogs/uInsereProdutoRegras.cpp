/*
 * Turns the item's quantity and total into text, and typed text back into the quantity that the
 * total is worked out from.
 */
#include "tables/dialogs/uInsereProdutoRegras.h"

#include "platform/rtl/BrFormat.h"

QString TInsereProdutoRegras::TotalItem() const
{
  // The currency form: 10 significant digits at most, then 2 decimals.
  return QStringLiteral("R$ ") + bv::FloatToStrF(Quantidade * Preco, bv::TFloatFormat::ffNumber, 10, 2);
}

QString TInsereProdutoRegras::TextoQuantidade() const
{
  return bv::FormatFloat(QStringLiteral(" ,0.000;- ,0.000"), Quantidade);
}

bool TInsereProdutoRegras::LeQuantidade(const QString& texto)
{
  QString t = texto.trimmed();
  // Dots only group thousands here: "1.234,500" goes on as "1234,500".
  t.remove(u'.');
  double v = 0;
  if (t.isEmpty()) v = 0;
  else if (!bv::TryStrToFloat(t, v)) {
    // Quantidade keeps its earlier value on this path.
    Invalida = true;
    return false;
  }
  Invalida = false;
  Quantidade = v;
  return true;
}
