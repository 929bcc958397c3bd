/*
 * Points the till's optional print and report hooks at the routines of bv::relatorios, so that the
 * till reaches its printouts without including the report code. LigaTillReports has to run before
 * a hook is needed: until then the hook is empty and gives the answer written beside its
 * declaration.
 */
#include "till/reports/bvLigacaoTillReports.h"

#include "till/bvGanchosPDV.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/reports/uJanelasRelatorios.h"
#include "till/reports/uOperadorRelatorios.h"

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
  d::ImprimePedidoPDV = &r::ImprimePedidoPDV;
  d::ImprimeFechamentoOperador = &r::ImprimeFechamentoOperador;
  d::VerificaSaldoOperador = &r::VerificaSaldoOperador;
  d::AbreReimprimirOperador = &r::AbreReimprimirOperador;
  d::AbreRelMovimentacaoGeral = &r::AbreRelMovimentacaoGeral;
}
