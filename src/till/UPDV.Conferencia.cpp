#include "till/UPDV.h"

#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "till/uPDVInterno.h"

bool TPDV::ConferenciaItensVenda(int codvenda)
{
  if (codvenda == 0) return true;
  if (!bv::pdv::Configuracao("conferenciaprodutosaofecharvenda")) return true;
  FuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), bv::TAPressioneESC);
  return false;
}
