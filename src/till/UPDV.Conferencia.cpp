/*
 * Returns true without a window for sale 0 or when the setting is off; otherwise the item window's
 * result decides.
 */
#include "till/UPDV.h"

#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "till/uDialogosItemRegras.h"
#include "till/uPDVInterno.h"

bool TPDV::ConferenciaItensVenda(int codvenda)
{
  if (codvenda == 0 || !bv::pdv::Configuracao("conferenciaprodutosaofecharvenda")) return true;
  TConferenciaItensRegras janela;
  janela.CodVenda = codvenda;
  return MostraJanelaPDV(janela);
}
