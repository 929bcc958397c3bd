/*
 * Points the log and the lower libraries' hooks at the running program; the hooks look up DM1 or
 * the preview when called, not when LigaFrame runs.
 */
#include "frame/bvLigacaoFrame.h"

#include "entities/company/bvGanchosEmpresa.h"
#include "entities/sale/bvGanchosVenda.h"
#include "fiscal/nfce/danfe/bvGanchosDanfe.h"
#include "frame/bvGanchos.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"

void bv::LigaFrame()
{
  bv::InstalaDestinoLog(&TFuncoesUteis::DestinoLogPrograma());
  // While DM1 is null the version is empty, and the next hook answers false.
  bv::venda::ganchos::VersaoApp = [] { return DM1 ? DM1->VersaoApp : QString(); };
  bv::empresa::ganchos::BancoUnificado = [] { return DM1 && DM1->BancoUnificado; };
  // The fiscal layouts' preview is the program's report preview.
  bv::danfe::ganchos::VisualizaDocumento = [](const bv::report::RelatorioPreparado& Relatorio,
                                              const std::function<void()>& Imprime) {
    bv::ganchos::VisualizaRelatorio(Relatorio, Imprime);
  };
}
