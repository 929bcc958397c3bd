#pragma once
#include "fiscal/nfe/model/KitNFe.Classes.h"

#include <QStringList>

// A full NFC-e (model 65) or NF-e (model 55) with every group of the model filled, tax-reform groups
// included.
void PreencherNFe(kit::nfe::TNFe& nfe, int modelo, int itens);
// One line per value of the document ("Det[0].Prod.xProd=..."), in a fixed order.
QStringList Impressao(const kit::nfe::TNFe& nfe);
