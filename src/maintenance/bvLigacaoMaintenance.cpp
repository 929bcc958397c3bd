#include "maintenance/bvLigacaoMaintenance.h"

#include "frame/bvGanchos.h"
#include "maintenance/uAtualizacao.h"

void bv::LigaMaintenance()
{
  bv::ganchos::VerificaAtualizacao = [] { ::VerificaAtualizacao(); };
}
