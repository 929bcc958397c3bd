#include "frame/bvLigacaoFrame.h"

#include "entities/company/bvGanchosEmpresa.h"
#include "entities/sale/bvGanchosVenda.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"

void bv::LigaFrame()
{
  bv::InstalaDestinoLog(&TFuncoesUteis::DestinoLogPrograma());
  bv::venda::ganchos::VersaoApp = [] { return DM1 ? DM1->VersaoApp : QString(); };
  bv::empresa::ganchos::BancoUnificado = [] { return DM1 && DM1->BancoUnificado; };
}
