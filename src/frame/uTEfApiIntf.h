#pragma once
// The card-payment interface every electronic card operation of the till goes through. One object per
// program run, created at login into TDM1.bvTef.
#include <QString>
#include <memory>

class TFormaPagamento;
class TRespostaTEF;

class ibvTefApi {
public:
  virtual ~ibvTefApi() = default;
  // Prepares the payment route; true when it is ready. May be called again to start afresh.
  virtual bool Inicializa() = 0;
  virtual void FuncoesAdministrativas() = 0;
  // The three operations always return a new result (never none) and do not raise for a declined,
  // cancelled or failed transaction.
  virtual std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento& FormaPagamento, double Valor,
                                                        const QString& ObsComprovante) = 0;
  virtual std::unique_ptr<TRespostaTEF> Cancelamento(int CodRespostaTeF) = 0;
  virtual std::unique_ptr<TRespostaTEF> RecargaCelular() = 0;
};
