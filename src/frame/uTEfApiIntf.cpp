#include "frame/uTEfApiIntf.h"

#include "tef/DTO.RespostaTEF.h"

std::unique_ptr<TRespostaTEF> ibvTefApi::EfetuaPagamentoVenda(const TFormaPagamento& FormaPagamento, double Valor,
                                                              const QString& ObsComprovante, int)
{
  return EfetuaPagamento(FormaPagamento, Valor, ObsComprovante);
}

bool ibvTefApi::ConfirmaTransacao(int)
{
  return true;
}
