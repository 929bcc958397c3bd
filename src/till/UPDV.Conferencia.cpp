#include "till/UPDV.h"

#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "till/uDialogosItemRegras.h"

bool TPDV::ConferenciaItensVenda(int codvenda)
{
  if (codvenda == 0) return true;
  bv::db::Query& c = DM1->TabConfiguracao2;
  if (!c.Active()) c.Open();
  const bv::db::Field* f = c.IsEmpty() ? nullptr : c.FindField("conferenciaprodutosaofecharvenda");
  if (!f || !f->AsBoolean()) return true;
  TConferenciaItensRegras janela;
  janela.CodVenda = codvenda;
  return MostraJanelaPDV(janela);
}
