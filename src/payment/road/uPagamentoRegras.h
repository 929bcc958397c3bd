#pragma once
// The rules of the payment screen without widgets: what it shows of the sale and its payment lines, what
// Enter in the form or the amount does, the sale-level discount fields, finishing and leaving. The window
// maps its fields to these and shows nothing itself.
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "payment/road/uVendaPagamento.h"
#include "till/bvEstacao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TPagamentoRegras {
public:
  struct TForma {
    int Cod = 0;
    QString Descricao;
    QString TipoTratamento;
  };
  struct TLinha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Cod = 0;
    QString Forma;
    double Pago = 0;
    double Troco = 0;
  };
  // Falhou: the finishing failed after the document was tried, the window stays as it was left (Esc may
  // leave); Recusado: the finishing refused the sale before any document (a controlled medicine without
  // its prescription), which stays open to be finished again or left.
  enum class TResultadoFechar { Restante, Invalido, SemCliente, Recusado, Falhou, Fechado };

  // The till's finishing and identification steps (the till's own unless another is given), and the
  // station whose settings and forms of payment the screen reads (the program's unless another is given).
  explicit TPagamentoRegras(IVendaPagamento& venda = VendaPagamentoPDV(),
                            bv::pdv::IEstacao& estacao = bv::pdv::Estacao())
      : venda_(&venda), estacao_(&estacao)
  {
  }

  // The sale loaded by the opening (DadosPagamentoPDV).
  TVenda& Venda() const;
  int Codvenda() const { return Venda().Codvenda; }

  double Recebido = 0, Restante = 0, Troco = 0;
  TConsumidorVenda Consumidor;

  QString Titulo() const;
  // "total", "direto" or empty, read at each call.
  QString ModoDesconto() const;
  bool ObservacaoNaTela() const;
  // F7 and its legend "F7 - Bairros" (configuracao2.pdvtaxaentregaporbairro).
  bool BairrosNaTela() const;
  // F7: the neighbourhoods with their delivery fees, when the shop charges by neighbourhood; "Função Não
  // Disponível!" while that window is not part of the program.
  void ExibeBairro();

  // Reloads the sale, then the totals (and the main till window).
  void AtualizaVenda();
  // Received, remaining and change from the stored lines, and the consumer.
  void AtualizaTotais();
  // The forms offered at the till, read anew, and the one to preselect ("Dinheiro", else the first).
  std::vector<TForma> Formas() const;
  static int FormaPadrao(const std::vector<TForma>& formas);
  // The form preselected after an amount was entered: "Dinheiro" once a line was recorded; while none was
  // (an instalment window left, a refusal) the form the operator chose stays, so that the next Enter never
  // records a form nobody picked.
  static int FormaAposLancamento(const std::vector<TForma>& formas, int escolhida, int registrado);
  // The sale's lines that are not cancelled, in their order.
  std::vector<TLinha> Pagamentos() const;

  // Enter on a form: the exchange coupon of a coupon form (false: fall back to form 1), then the form's
  // only customer. PresetValor tells what the amount field gets while it holds 0: the remaining amount,
  // or nothing for cash forms with pdvvalorrecebidovazio.
  bool EnterForma(int codforma);
  // The exchange coupon of a coupon form: asked, checked and recorded at its net value; false when the
  // window falls back to form 1 (no number, not found, already used, not confirmed).
  bool LancaCupomTroca(int codforma);
  // The last EnterForma accepted an exchange coupon: its line (if any) is stored and the window shows the
  // lines read anew.
  bool CupomAceito = false;
  // ... and its value (above 0) was handed to InserePagamento: the amount field is emptied.
  bool CupomLancado = false;
  // The window held (false) while a coupon's line is recorded, and freed again (true) however it ends.
  std::function<void(bool)> Habilita;
  bool PresetValorVazio(const TForma& forma) const;
  // Enter on the amount: records the line (negative refused with its message; 0 or a sale already
  // received records nothing); the line's key or 0.
  int LancaPagamento(int codforma, double valor);
  // An amount a line is tried for: not 0, on a sale not yet received in full.
  bool RecebeValor(double valor) const;
  // The end of that Enter, once the window shows the sale and its lines anew: the static PIX code of a
  // recorded line (key above 0) is shown.
  void ConcluiPagamento(int cod);
  // A form reserved to one customer puts that customer on the sale; false when the customer's CNPJ/CPF
  // is one the NFC-e refuses (the operator told why): the form is not used.
  bool AplicaClienteExclusivoForma(int codforma);

  // Deleting lines (F8): the chosen line, or every line; the sale is reloaded after. "Excluir Todos" is
  // offered only for a sale that does not come from an order.
  void ExcluiPagamento(int codpgtomovimentoecf);
  void ExcluiTodosPagamentos();
  bool OfereceExcluirTodos() const;

  // Keys of the window.
  void InformaClienteVenda();
  void IdentificaClienteVenda();
  void RemoveClienteVenda();
  void InformaEntregaVenda();
  void ObservacaoVenda();
  void SetObservacao(const QString& texto);

  // Sale-level discount fields and buttons.
  void SaiDesconto(double valor);
  void SaiTotal(double valor);
  void ZerarDesconto();
  // Ctrl+D and "Desconto" outside the field modes: the value given is applied (false: refused).
  bool PodeChamarDesconto();
  QString MensagemModoDesconto() const;

  // Unformatted entry (pdvdigitarvalorsemformatacao): amounts typed as digits counting cents.
  bool DigitaSemFormatacao() const;
  // "R$ 1.234,56", "123456" and "1234,56" all give "1234,56"; "5" gives "0,05". A text without any
  // digit raises.
  static QString FormatarValor(const QString& texto);
  // An amount field's text ("1.234,56"; blank is 0). Any other text ("abc5") is refused with "'abc5' não
  // é um valor válido" and gives false.
  static bool LeValor(const QString& texto, double& valor);
  // Whether a typed character passes the amount fields' filter; the minus sign only where allowed.
  static bool AceitaCaractere(QChar c, bool semFormatacao, bool permiteSinal);
  // Whether a character typed on the forms' list can pick a form: some form's name holds it (letter case
  // and accents aside). A digit or sign that no name holds (an amount typed there) picks nothing.
  static bool LetraDeForma(QChar c, const QStringList& nomes);

  // "Fechar": the checks, then the till's finishing once; Fechado when the window goes, the sale's number
  // and change left on the main window.
  TResultadoFechar Fechar();
  // "Cancelar" and Esc.
  bool PodeSair();

private:
  IVendaPagamento* venda_;
  bv::pdv::IEstacao* estacao_;
};
