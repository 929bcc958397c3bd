#include "entities/till/bvLigacaoVenda.h"

#include "entities/order/bvGanchosPedido.h"
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/till/Controller.Caixa.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "entities/till/Controller.OperadorDeCaixa.h"
#include "entities/till/RegistroTill.h"

void bv::LigaVendaAoCaixa()
{
  RegistraEntidadesTill();
  namespace v = bv::venda::ganchos;
  v::DadosCaixa = [](int32_t codcaixa, bv::db::Connection* c) {
    const auto caixa = TController_Caixa::GetDadosCaixa(codcaixa, c);
    return bv::venda::TDadosCaixa{caixa->Codcaixa, caixa->Codmodeloserie, caixa->Numerocaixa,
                                  caixa->Codmovimentoacumulado, caixa->CodFuncionarioAberturaDia};
  };
  v::CaixaEmContingencia = &TController_Caixa::EmContingencia;
  v::SetCodVendaCaixa = &TController_Caixa::SetCodVenda;
  v::ExcluirLivroCaixaPorPagamento = &TController_LivroCaixa::ExcluirPorPagamento;
  v::DesvincularLivroCaixa = &TController_LivroCaixa::DesvincularPagamento;
  v::TransferirLivroCaixa = &TController_LivroCaixa::TransferirPagamento;
  v::ExcluirContasaReceberPorPagamento = &TController_ContasaReceber::ExcluirPorPagamento;
  v::DesvincularContasaReceber = &TController_ContasaReceber::DesvincularPagamento;
  v::TransferirContasaReceber = &TController_ContasaReceber::TransferirPagamento;
  v::ExcluirTrocoSolidario = &TController_OperadorDeCaixa::ExcluirTrocoSolidario;
  v::TransferirOperadorDeCaixa = &TController_OperadorDeCaixa::TransferirVenda;
  bv::pedido::ganchos::ExcluirLivroCaixaPedido = &TController_LivroCaixa::ExcluirPorPedido;
}
