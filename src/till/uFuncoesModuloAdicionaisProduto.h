#pragma once
// The add-on routines of the sale: after a main item is stored, the add-on window when its product has add-on
// groups, then each option chosen registered as its own item of the main item's quantity, linked to it.
#include "till/uSelecionaAdicionaisRegras.h"

#include <vector>

void ExibeAdicionais(int sequencia, int codproduto, double quantidade);
void LancaAdicionais(int sequencia, double quantidade, const std::vector<TSelecionaAdicionaisRegras::Selecionado>& itens);
// Makes the add-ons' data module when it does not exist yet.
void CriaDMAdicionaisProduto();
