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
  // A payment of a sale: the route may tie it to the sale (its transactions share the sale's document at
  // the TEF service). Without a route of its own, a plain payment.
  virtual std::unique_ptr<TRespostaTEF> EfetuaPagamentoVenda(const TFormaPagamento& FormaPagamento, double Valor,
                                                             const QString& ObsComprovante, int CodVenda);
  // Confirms the approved transaction of a stored result once what it paid is stored (a route whose
  // payments need no confirmation answers true). False when it could not be confirmed: it stays pending
  // and is settled at the next start.
  virtual bool ConfirmaTransacao(int CodRespostaTeF);
};
