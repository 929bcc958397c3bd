#include "till/UPDV.h"

#include "frame/uDM1.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"
#include "till/uPDVJanelas.h"

bool TPDV::ConferenciaItensVenda(int codvenda)
{
  if (codvenda == 0 || !bv::pdv::Configuracao("conferenciaprodutosaofecharvenda")) return true;
  TPedidoJanelaComando janela(bv::pdv::ganchos::JanelaConferenciaItensVenda.Nome());
  janela.CodVenda = codvenda;
  return bv::ui::GetPresenter()->MostrarJanela(janela);
}
