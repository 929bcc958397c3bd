#include "payment/road/uDescAcrescVendaRegras.h"

#include "frame/uFuncoesUteis.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Currency.h"
#include "till/bvEstacao.h"

void TDescAcrescVendaRegras::Prepara(const TVenda& venda)
{
  BaseDesconto = BaseAcrescimo = venda.Valortotalproduto;
  MostraBases = bv::pdv::Estacao().Configuracao("pdvdescontoitenspreconormal");
  if (MostraBases) BaseDesconto = TFuncoesPagamentoPDV::TotalItensSemPromocao(venda.Codvenda);
}

double TDescAcrescVendaRegras::Porcentagem(double valor, double base)
{
  if (base == 0) return 0;
  return bv::RoundABNT(valor / base * 100, 2);
}

double TDescAcrescVendaRegras::Valor(double percentual, double base)
{
  return bv::RoundABNT(base * percentual / 100, 2);
}

void TDescAcrescVendaRegras::SaiAcrescimo()
{
  AcrescimoPerc = 0;
  if (Acrescimo > 0) {
    Desconto = DescontoPerc = 0;
    AcrescimoPerc = CalculaPorcentagemAcrescimo(Acrescimo);
  }
}

void TDescAcrescVendaRegras::SaiAcrescimoPerc(double aoEntrar)
{
  if (AcrescimoPerc == aoEntrar) return;
  Acrescimo = 0;
  if (AcrescimoPerc > 0) {
    Desconto = DescontoPerc = 0;
    Acrescimo = CalculaValorAcrescimo(AcrescimoPerc);
  }
}

void TDescAcrescVendaRegras::SaiDesconto()
{
  DescontoPerc = 0;
  if (Desconto > 0) {
    Acrescimo = AcrescimoPerc = 0;
    DescontoPerc = CalculaPorcentagemDesconto(Desconto);
  }
}

void TDescAcrescVendaRegras::SaiDescontoPerc(double aoEntrar)
{
  if (DescontoPerc == aoEntrar) return;
  Desconto = 0;
  if (DescontoPerc > 0) {
    Acrescimo = AcrescimoPerc = 0;
    Desconto = CalculaValorDesconto(DescontoPerc);
  }
}

bool TDescAcrescVendaRegras::Gravar(TVenda& venda) const
{
  if (Acrescimo > 0) {
    TFuncoesPagamentoPDV::AplicaDescontoAcrescimoVenda(venda, Acrescimo);
    return true;
  }
  if (Desconto > 0) {
    if (Disponivel > 0 && bv::RoundABNT(Currency(Desconto), 2) > bv::RoundABNT(Currency(Disponivel), 2)) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Desconto Superior ao Restante da Venda."), TAPressioneESC);
      return false;
    }
    TFuncoesPagamentoPDV::AplicaDescontoAcrescimoVenda(venda, -Desconto);
    return true;
  }
  TFuncoesPagamentoPDV::AplicaDescontoAcrescimoVenda(venda, 0);
  return true;
}
