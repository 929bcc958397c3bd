#pragma once
// The sale discount and surcharge window's rules: amounts and percentages converted into each other over
// their bases, at most one side holding a value, and "Gravar" applying the amount to the sale.
#include "entities/sale/DTO.Venda.h"

class TDescAcrescVendaRegras {
public:
  double Disponivel = 0; // still to pay on the payment screen
  double BaseDesconto = 0, BaseAcrescimo = 0;
  double Acrescimo = 0, AcrescimoPerc = 0, Desconto = 0, DescontoPerc = 0;
  bool MostraBases = false; // the discount base leaves the items in promotion out

  // The bases from the sale's items.
  void Prepara(const TVenda& venda);
  // Leaving each field; a percentage left unchanged (its value when entered) keeps the amount.
  void SaiAcrescimo();
  void SaiAcrescimoPerc(double aoEntrar);
  void SaiDesconto();
  void SaiDescontoPerc(double aoEntrar);
  // percent of base and amount of a percent, to 2 decimals (ABNT); 0 on a base of 0.
  static double Porcentagem(double valor, double base);
  static double Valor(double percentual, double base);
  // The same over this sale's bases.
  double CalculaPorcentagemAcrescimo(double valor) const { return Porcentagem(valor, BaseAcrescimo); }
  double CalculaPorcentagemDesconto(double valor) const { return Porcentagem(valor, BaseDesconto); }
  double CalculaValorAcrescimo(double percentual) const { return Valor(percentual, BaseAcrescimo); }
  double CalculaValorDesconto(double percentual) const { return Valor(percentual, BaseDesconto); }
  // false: refused with "Desconto Superior ao Restante da Venda." and the window stays open.
  bool Gravar(TVenda& venda) const;
};
