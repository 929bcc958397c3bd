/*
 * Assigns the till's routines to hooks declared by the frame and the sale entities, so that those
 * layers can call them without including the till's headers.
 */
#include "till/bvLigacaoTill.h"

#include "entities/sale/bvGanchosVenda.h"
#include "frame/bvGanchos.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/uFuncoesTouch.h"
#include "till/uListaPresentesRegras.h"
#include "till/uOperador.h"

void bv::LigaTill()
{
  bv::ganchos::AtualizaListaProdutos = [] { PDV::AtualizaListaProdutos(); };
  bv::ganchos::EnviarFechamentoEmail = &PDV::EnviarFechamentoEmail;
  bv::ganchos::AbreConfiguracaoMinima = &PDV::AbreConfiguracaoMinima;
  bv::ganchos::ReabreConfiguracaoCaixa = &PDV::ReabreConfiguracaoCaixa;
  bv::ganchos::EstacaoInstalada = []() -> bv::frame::IEstacaoFrame* { return bv::pdv::EstacaoInstalada(); };
  // The station is asked at each call, so a change of operator or of installed station shows at
  // the next one.
  bv::venda::ganchos::OperadorLogado = [] { return bv::pdv::Estacao().Operador().Codfuncionario; };
}
