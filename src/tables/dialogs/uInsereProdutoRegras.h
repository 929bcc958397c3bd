#pragma once
// "Insere Produto": how much of a touched product to sell, with the item's total. Widget-free.
#include <QString>

class TInsereProdutoRegras {
public:
  double Preco = 0;
  double Quantidade = 1;
  bool Invalida = false; // the text typed last is no number

  void Aumentar()
  {
    Quantidade += 1;
    Invalida = false;
  }
  // Only while the quantity is above 1.
  void Diminuir()
  {
    if (Quantidade > 1) Quantidade -= 1;
    Invalida = false;
  }
  // Quantity x price in currency ("R$ 2,50").
  QString TotalItem() const;
  // True (sell) when the quantity is at least 0.0001.
  bool Confirma() const { return Quantidade >= 0.0001; }
  // What "Confirmar" shows instead of closing: a typed text that is no quantity. Empty: it closes.
  QString Recusa() const { return Invalida ? QStringLiteral("Quantidade Inválida!") : QString(); }
  // The quantity as the field shows it (" 1,000", "- 1,000") and a typed text read back (false: not a number).
  QString TextoQuantidade() const;
  bool LeQuantidade(const QString& texto);
};
