#pragma once
// The till's card-payment object on the CliSiTef TEF client: started at login, it charges payment lines,
// cancels them, runs the administrative functions and the mobile top-up, and settles the sale's card
// transactions: confirmed when the sale is finished, reversed when it is not (also at the next start,
// for a transaction a stopped program left pending).
#include "frame/uTEfApiIntf.h"
#include "tef/pdv/uDMTefApi.h"

#include <vector>

namespace bv::tef {

// The document number of a TEF payment at the TEF service: the till's number (four digits), the sale's
// code (ten digits) and the payment's ordinal in the sale (three digits), so that two tills, two sales or
// two payments never share one; without a sale, the till's number and the moment (year to second, twelve
// digits).
QString GeraIdTransacao(const QString& numerocaixa, int codvenda, int pagamento, TDateTime agora);

// The card-payment object of the till; none when making it failed (logged under "NewTefApi").
std::shared_ptr<ibvTefApi> NewTefApi(int aCodCaixa);

class TbvTefApi final : public ibvTefApi {
public:
  explicit TbvTefApi(int codcaixa);

  bool Inicializa() override;
  void FuncoesAdministrativas() override;
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento& FormaPagamento, double Valor,
                                                const QString& ObsComprovante) override;
  std::unique_ptr<TRespostaTEF> EfetuaPagamentoVenda(const TFormaPagamento& FormaPagamento, double Valor,
                                                     const QString& ObsComprovante, int CodVenda) override;
  bool ConfirmaTransacao(int CodRespostaTeF) override;
  std::unique_ptr<TRespostaTEF> Cancelamento(int CodRespostaTeF) override;
  std::unique_ptr<TRespostaTEF> RecargaCelular() override;

  // The finished sale: prints the card receipts of its TEF lines (when imprimir) and confirms their
  // transactions.
  void FinalizaVenda(int codvenda, bool imprimir);
  // The card slip of the sale's payment line or of the settlement of receivables that an answer paid,
  // unless it was printed already (bv::relatorios::ImprimeComprovanteTEFUmaVez); a failure is logged and
  // told, its mark given back.
  void ImprimeComprovanteUmaVez(int codrespostatef);
  // A pending transaction found at start: confirmed when what it paid is stored (its payment line belongs
  // to a sale whose NFC-e or order is stored, or it paid a stored settlement of receivables), otherwise
  // reversed and its payment line cancelled. The slip of a card confirmed here prints (once) when the start
  // is done: a sale's as the till's setting prints slips at the finishing, a settlement's as its road does.
  void ResolvePendente(TKitTEFResp& resp);

  // Set before Inicializa, they take the place of tef.ini's library folder, of the folder "tef" beside
  // the program and of tef.ini's log folder (else the program's folder).
  QString PastaBiblioteca, DiretorioTrabalho, PastaLog;
  // The file the TEF log goes to.
  QString ArquivoLog() const;
  // The document number of the next payment (GeraIdTransacao) at the moment given. Without a sale (a
  // settlement of receivables), a second this run already gave, or whose number a stored TEF answer
  // holds, moves on to the next free one: two settlements in one second never share a document.
  QString IdTransacao(int codvenda, TDateTime agora) const;
  TDMTefApi& DM() { return dm_; }
  // The state of the card operation, kept by the data module so that its handlers see and move it.
  TStatusVendaTEF StatusVenda() const { return dm_.FStatusVenda; }
  void SetStatusVenda(TStatusVendaTEF s) { dm_.FStatusVenda = s; }
  // The amount as the TEF component takes it: four decimal places, rounded to the nearest.
  static double ValorComponente(double Valor);
  // The TEF transaction codes a payment passes to the TEF client: the fixed list, then the groups of the
  // modality, the cards accepted and the financing.
  static QString MontaRestricoes(TKitTEFModalidadePagamento Modalidade, TKitTEFTiposCartao Cartoes,
                                 TKitTEFModalidadeFinanciamento Financiamento);
  // The file of approved transactions whose result could not be stored.
  QString ArquivoNaoGravadas() { return dm_.KitTEF.DiretorioTrabalho() + QStringLiteral("transacoes-nao-gravadas.txt"); }

  // One key of the section "tef" of tef.ini beside the program, trimmed.
  static QString LeTefIni(const QString& Chave);

private:
  // The store code, the server's address, the pin pad's port (each from the settings, else tef.ini) and
  // the terminal's id; false when one is missing, the till row is or a read fails.
  bool CarregaConfiguracoes();
  // Before an operation: the wait window's cancel request cleared.
  void LimpaOperacao();
  QString CodigoLoja, EnderecoIP, NumeroTerminal, PortaPinPad;
  std::unique_ptr<TRespostaTEF> Salva(const QString& operacao, const QString& obs);
  // Whether the TEF is ready; otherwise tells the operator "TEF Não Disponível!".
  bool Disponivel();
  // The end of an operation: the sale back in payment and the loading window closed, then the answer
  // stored (Salva), or the cause of a failure logged under the routine's name and a failed answer.
  std::unique_ptr<TRespostaTEF> Conclui(const QString& operacao, const QString& obs);
  std::unique_ptr<TRespostaTEF> Falha(const QString& rotina, const std::exception& e);

  // The till's number (caixa.numerocaixa, trimmed) for codcaixa_; empty when the row is missing.
  QString NumeroCaixa() const;
  QString IdSemVenda(const QString& numero, TDateTime agora) const;
  void ImprimeComprovantesDoInicio();
  int codcaixa_;
  struct TComprovanteDoInicio {
    int Codrespostatef = 0;
    bool Quitacao = false; // paid a settlement of receivables, not a sale
  };
  std::vector<TComprovanteDoInicio> comprovantesDoInicio_; // answers of the cards the start confirmed
  TDMTefApi dm_;
};

} // namespace bv::tef
