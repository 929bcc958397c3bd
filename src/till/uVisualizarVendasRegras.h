#pragma once
// The sales viewer ("Movimentações", Ctrl+M) without widgets: the till's sales of a period, ordered and
// filtered in memory, and the NFC-e commands on the chosen one with the checks and authorisations of the
// matching till keys. The window (till/ui) shows Linhas and calls the commands with a row index.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvPresenter.h"
#include "till/bvEstacao.h"
#include "till/uListaCaixas.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TPgtoVenda;

struct TLinhaVendaLista final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codvenda = 0;
  int Codcaixa = 0;
  int Numeronf = 0;
  QString Numerocaixa;
  double Descontoacrescimo = 0; // the sale's own adjustment: a discount negative
  double AjusteItens = 0;       // the items' surcharges less their discounts
  double Valortotalnf = 0;
  // What the sale was discounted (negative) or charged in all.
  double DescontoAcrescimoTotal() const { return Descontoacrescimo + AjusteItens; }
  QString Cliente;
  TDateTime Dataemisao;
  QString Horasaida;
  QString Status; // empty: not transmitted
  bool StatusNulo = true;
  QString Xmotivo;
  int Codvendasubistituta = 0;
  bool Marcador = false; // ticked in the order selection
};

// A line of the chosen sale's payment grid (payments not cancelled).
struct TPagamentoVendaLista final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Formapagamento;
  double Valorpago = 0;
  double Troco = 0;
  int Codpgtomovimentoecf = 0;
  int Codrespostatef = 0;
  int Codrespostatefcancelamento = 0;
};

// A line of the chosen sale's item grid.
struct TItemVendaLista final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codproduto = 0;
  int Codprodutovenda = 0; // the item number the operator reads
  int Sequencia = 0;
  QString Descricao;
  double Quantidade = 0;
  QString Unidademedida;
  double Valorunitario = 0;
  double Valortotal = 0;
  bool Cancelado = false; // statusatualizado
  QString Statusvisor;
};

// A till of the " Caixa " choice: the tills with a series.
using TCaixaVendaLista = bv::pdv::TCaixaLista;

// The " Mesa/Comanda Importada " box: the table order imported into the sale.
struct TMesaImportadaLista final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpedido = 0;
  QString Nome;
  TDateTime Datahoraabertura;
  TDateTime Datahorafechamento;
};

class TVisualizarVendasRegras final : public bv::ui::PedidoJanela {
public:
  explicit TVisualizarVendasRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFVisualizarVendas"); }

  enum class TExibicao { DiaAtual, MesAtual, AnoAtual };
  enum class TOrdem { NumeroNF, Cliente, DataEmissao };
  // "Todos", "Transmitidas", "Canceladas", "Inutilizadas", "Contingência", "Não Transmitidas"; empty: none
  // chosen (the filter stays as it was).
  static QStringList OpcoesStatus();
  // The colour a sale's row is written in, by its status: red for a cancelled NFC-e or order, green for an
  // authorised one, black while not transmitted, the list's own for every other.
  enum class TCorStatus { Normal, Vermelho, Verde, Preto };
  static TCorStatus CorStatus(const QString& status);
  // What the "Nº NFC-e" search keeps of a typed text: its digits.
  static QString NumeroPesquisa(const QString& texto);

  TExibicao Exibicao = TExibicao::DiaAtual;
  // " Tipo ": false "NFC-e" (the till's series), true "Pedido" (the sales finished as orders, series of
  // model 0). The choice is offered only with configuracao2.conferenciapdv.
  bool Pedido = false;
  static bool TipoVisivel();
  TOrdem Ordem = TOrdem::NumeroNF;
  QString FiltroStatus;
  // Both set: they win over the period.
  std::optional<TDate> DataInicial, DataFinal;
  int CodCaixa = 0; // the till of the list; the station's when shown
  std::vector<TCaixaVendaLista> Caixas; // read when shown
  // " Filtro por Data ": the texts of the two edits ("dd/mm/aaaa", blanks or mask characters for none). Both
  // dates given narrow the list to them; either left empty turns the filter off. A text that is not a date
  // is refused with its message, the filter unchanged (false). Without Avisa (the list reopened for another
  // choice) such a text turns the filter off, without a word.
  bool FiltroPorData(const QString& inicial, const QString& final, bool Avisa = true);
  std::vector<TLinhaVendaLista> Linhas;

  // The window is shown: the station's till, the day's list.
  void Mostrado();
  // Reads the list again with the choices above.
  void AbreListaVendas();
  // The row of a sale number after a refresh; the last row when it is not listed; -1 for an empty list.
  int AtualizaLista(int codvenda);
  // The first row whose NFC-e number is the typed one; -1 when none.
  int Pesquisa(const QString& numero) const;

  // The commands of the NFC-e bar on Linhas[linha] (-1 for none). Each refuses with its message; the
  // window refreshes the list afterwards with AtualizaLista of Codvenda (Recuperar: the viewer shuts when
  // it answers true).
  void Transmitir(int linha);
  void Imprimir(int linha);
  void Consultar(int linha);
  void EMail(int linha);
  void Cancelar(int linha);
  void Inutilizar(int linha);
  bool Recuperar(int linha);
  // The detail grids of Linhas[linha]: its payments and its items (empty for no row).
  std::vector<TPagamentoVendaLista> Pagamentos(int linha) const;
  std::vector<TItemVendaLista> Itens(int linha) const;
  // The table order imported into Linhas[linha]; none when the sale came from no table (codpedido 0).
  std::optional<TMesaImportadaLista> MesaImportada(int linha) const;
  // The payment menu's "Trocar Pagamento" (type "Pedido" only; a closed order): the payment-change window for
  // that payment line, after the consent the till's cancel key asks.
  void TrocarPagamento(int linha, int codpgtomovimentoecf);
  // The item menu's "Alterar Status Visor": the item's kitchen-display mark toggled ("***" or none).
  void AlterarStatusVisor(int linha, int sequencia);
  // The item menu's "Informar Responsável": the employee responsible for the sale, chosen in its window.
  void InformarResponsavel(int linha);
  // The payment menu's "Cancelar Transação TEF": offered for a card payment not yet reversed of a sale that
  // is no longer valid (cancelled or voided); it reverses the card transaction, after the consent the
  // till's cancel key asks, and records the reversal on the payment line.
  // A PIX line is refunded at its provider instead.
  bool CancelarTransacaoTEFVisivel(int linha, const TPagamentoVendaLista& p) const;
  void CancelarTransacaoTEF(int linha, const TPagamentoVendaLista& p);
  // Once the sale is no longer valid: each card and PIX payment line not yet reversed is reversed at its
  // peer (the card's at the TEF client, the operator told first which line it is and that the pin pad
  // leads; the PIX's refunded at its provider). A line is marked reversed only on the peer's success; a
  // failure is shown and logged and the line stays live for the payment menu. Cash and other forms are
  // the operator's. Runs after "Cancelar" and "Inutilizar" have invalidated the sale.
  static void EstornaPagamentos(int codvenda, bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  // The item menu's "Cancelar" and "Alterar Quantidade" on a closed order of one payment line, after the
  // consent the till's cancel key asks; the single payment follows the new total.
  void CancelarItem(int linha, int sequencia);
  void AlterarQuantidade(int linha, int sequencia);
  // "Relatórios": the general movement report of the station's till.
  void Relatorios();
  // The list menu.
  void EntrarContingencia();
  void SairContingencia();

  // The order bar (type "Pedido"), each only on a closed order ("Fechado"): turned into an NFC-e, printed,
  // cancelled; "Recuperar" hands an open or closed order of this till back to the sale screen (true: the
  // viewer shuts).
  void TransformarEmNFCe(int linha);
  void ImprimirPedido(int linha);
  void CancelarPedido(int linha);
  bool RecuperarPedido(int linha);
  // "Selecionar Pedido para Transformar em NFC-e" (type "Pedido"): the list narrowed to the station's closed
  // orders while the selection window works on it and its marks; afterwards the marks and the status filter
  // are gone.
  void SelecionarPedidos();
  bool SelecaoPedidos = false; // the list holds the station's closed orders only
  int CaixaEstacao() const;

private:
  const TLinhaVendaLista* Linha(int linha) const;
  bool MesmoCaixa(const TLinhaVendaLista& l) const;
  void CancelaOuInutiliza(const TLinhaVendaLista& l, bool Cancelar);
  void EstornaSeInvalidou(const TLinhaVendaLista& l);
  bool PedidoFechado(const TLinhaVendaLista* l, const QString& recusa) const;
  bool ItemAlteravel(int linha, int sequencia);
  enum class TEstorno { Feito, NadaAEstornar, Falhou };
  // The line's card or PIX transaction reversed at its peer; the reversal recorded on the line.
  static TEstorno EstornaPagamento(TPgtoVenda& pg, bv::pdv::IEstacao& Estacao);
  static inline QString FFiltro; // the list outlives the window: no status choice keeps the filter it had
  std::vector<TLinhaVendaLista> FTodas; // the rows read, before the status filter
  bv::pdv::IEstacao* estacao_;
};
