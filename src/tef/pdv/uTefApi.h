#pragma once
// The till's card-payment object on the CliSiTef TEF client: started at login, it charges payment lines,
// cancels them, runs the administrative functions and the mobile top-up, and settles the sale's card
// transactions: confirmed when the sale is finished, reversed when it is not (also at the next start,
// for a transaction a stopped program left pending).
#include "frame/uTEfApiIntf.h"
#include "tef/pdv/uDMTefApi.h"

namespace bv::tef {

// The sale identifier of a TEF payment: day of the year (three digits), hour, minute and second.
QString GeraIdTransacao(TDateTime agora);

class TbvTefApi final : public ibvTefApi {
public:
  explicit TbvTefApi(int codcaixa);

  bool Inicializa() override;
  void FuncoesAdministrativas() override;
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento& FormaPagamento, double Valor,
                                                const QString& ObsComprovante) override;
  std::unique_ptr<TRespostaTEF> Cancelamento(int CodRespostaTeF) override;
  std::unique_ptr<TRespostaTEF> RecargaCelular() override;

  // The finished sale: prints the card receipts of its TEF lines (when imprimir) and confirms their
  // transactions.
  void FinalizaVenda(int codvenda, bool imprimir);
  // A pending transaction found at start: confirmed when its payment line belongs to a sale that got its
  // document, otherwise reversed and its payment line cancelled.
  void ResolvePendente(TKitTEFResp& resp);

  // Set before Inicializa, they take the place of tef.ini's library folder and of the folder "tef"
  // beside the program.
  QString PastaBiblioteca, DiretorioTrabalho;
  TDMTefApi& DM() { return dm_; }
  // The file of approved transactions whose result could not be stored.
  QString ArquivoNaoGravadas() { return dm_.KitTEF.DiretorioTrabalho() + QStringLiteral("transacoes-nao-gravadas.txt"); }

private:
  std::unique_ptr<TRespostaTEF> Salva(const QString& operacao, const QString& obs);
  // Whether the TEF is ready; otherwise tells the operator "TEF Não Disponível!".
  bool Disponivel();
  // The end of an operation: the sale back in payment and the loading window closed, then the answer
  // stored (Salva), or the cause of a failure logged under the routine's name and a failed answer.
  std::unique_ptr<TRespostaTEF> Conclui(const QString& operacao, const QString& obs);
  std::unique_ptr<TRespostaTEF> Falha(const QString& rotina, const std::exception& e);

  int codcaixa_;
  TDMTefApi dm_;
};

} // namespace bv::tef
