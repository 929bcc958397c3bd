#include "maintenance/bvLigacaoMaintenance.h"

#include "frame/bvGanchos.h"
#include "maintenance/uAtualizacao.h"
#include "maintenance/uAtualizacaoAPI.h"
#include "maintenance/uCopiaSeguranca.h"
#include "till/bvGanchosPDV.h"

void bv::LigaMaintenance()
{
  bv::ganchos::VerificaAtualizacao = [] { ::VerificaAtualizacao(); };
  bv::ganchos::AntecipaAtualizacao = [] { ::AntecipaConexaoAtualizacao(); };
  bv::ganchos::PossuiAtualizacaoAPI = [] {
    bv::maint::CarregaConfigAtualizacaoAPI();
    return bv::maint::PossuiAtualizacaoAPI();
  };
  bv::ganchos::ChamaAtualizador = [](const QString&) { bv::maint::ChamaAtualizador(); };
  bv::ganchos::VersaoPrograma = [] { return bv::maint::VersaoPrograma(); };
  bv::pdv::ganchos::EfetuaCopiaSeguranca = [] { bv::maint::EfetuaCopiaSeguranca(); };
}
