#include "till/reports/bvLigacaoTillReports.h"

#include "frame/uFuncoesUteis.h"
#include "till/bvGanchosPDV.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/reports/uJanelasRelatorios.h"
#include "till/reports/uOperadorRelatorios.h"
#include "till/uPDVInterno.h"

void bv::LigaTillReports()
{
  namespace d = bv::pdv::ganchos;
  namespace r = bv::relatorios;
  d::ImprimeRelatoriosVenda = &r::ImprimeRelatoriosVenda;
  d::ImprimeCupomPromocional = &r::ImprimeCupomPromocional;
  d::ImprimeCupomDeTroca = &r::ImprimeCupomDeTroca;
  d::ImprimeComprovanteTEF = &r::ImprimeComprovanteTEF;
  d::ImprimeCheque = &r::ImprimeCheque;
  d::ImprimeGuiaCheque = &r::ImprimeGuiaCheque;
  d::ImprimePromissoria = &r::ImprimePromissoria;
  d::ImprimeEntrega = &r::ImprimeEntrega;
  d::ImprimeGuiaCancelamento = &r::ImprimeGuiaCancelamento;
  d::ImprimePedidoPDV = [](int codvenda) {
    DM1->TabConfiguracao2.Close();
    // "Não Imprimir Pedido" holds for reprints too; "Confirma Impressão da Venda" asks first.
    if (bv::pdv::Configuracao("naoimprimirpedido")) return;
    if (bv::pdv::Configuracao("pdvperguntaimprimircupom") &&
        !TFuncoesUteis::ExibeMensagem(QStringLiteral("Imprimir Pedido?"),
                                      bv::pdv::Configuracao("pdvperguntaimprimirdiretononao") ? TANaoSim : TASimNao))
      return;
    r::ImprimePedidoVenda(codvenda, bv::pdv::Configuracao("pdvpedidoduasvidas"));
  };
  d::ImprimeFechamentoOperador = &r::ImprimeFechamentoOperador;
  d::VerificaSaldoOperador = &r::VerificaSaldoOperador;
  d::AbreReimprimirOperador = &r::AbreReimprimirOperador;
  d::AbreRelMovimentacaoGeral = &r::AbreRelMovimentacaoGeral;
}
