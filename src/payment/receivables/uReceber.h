#pragma once
// Receivables at the till (F9): a customer's open instalments listed, marked, charged with interest and
// fines, and settled in cash or by card; a shortfall becomes one remaining instalment with its promissory
// note; settled instalments can be reopened (F1). Every settlement and every reopening is one
// transaction: an instalment is settled only while it is still open, so two tills never settle it twice,
// and a failure half-way leaves nothing behind. A customer's settlements and reopenings at the tills run one
// after the other (TController_ContasaReceber::TravaCliente), the later one told what the earlier changed.
#include "payment/receivables/uEncargosReceber.h"
#include "persistence/bvEntidade.h"
#include "platform/ui/bvPresenter.h"

#include <QString>

#include <vector>

namespace bv::report {
class Relatorio;
}

namespace bv::db {
class Connection;
}

// A form of payment the settlement offers (the till's list).
struct TFormaReceber {
  int32_t Codformapagamento = 0;
  QString Descricao;
  QString Tipotratamento;
};

// What the items panel of the settlement window shows for the current instalment.
struct TItensParcela {
  enum Pagina { SemVinculo, Venda, Pedido } Exibe = SemVinculo;
  QString Titulo;
  struct Item final : bv::TbvEntidade {
    BV_ENTIDADE
    int32_t Codproduto = 0;
    QString Descricao;
    double Quantidade = 0;
    Currency Total;
  };
  std::vector<Item> Itens;
};

// Sums over the marked rows of the list, of the values as stored: valortotal; valorjuros + valorjurostotal;
// valormulta; valordesconto + valordescontoporcentagem.
Currency TotalSelecionado(const std::vector<TParcelaReceber>& Lista);
Currency TotalJuros(const std::vector<TParcelaReceber>& Lista);
Currency TotalMulta(const std::vector<TParcelaReceber>& Lista);
Currency TotalDesconto(const std::vector<TParcelaReceber>& Lista);

// The rules of the settlement window (TFQuitaContaAReceber, "Quitar Contas A Receber").
class TQuitaContaReceberRegras final : public bv::ui::PedidoJanela {
public:
  explicit TQuitaContaReceberRegras(bv::db::Connection* Conexao = nullptr);
  QString Janela() const override { return QStringLiteral("TFQuitaContaAReceber"); }

  // The customer (QCliente).
  int32_t Codcliente = 0;
  QString RazaoSocial, CnpjCpf;
  std::vector<TParcelaReceber> Parcelas; // open instalments, due date ascending
  std::vector<TFormaReceber> Formas;
  TConfigFinanc Config;
  TDate DataPagamento;
  int Atual = 0; // the current row
  // Window fields.
  Currency TotalPagar, ValorRecebido, TotalJuros, TotalMulta, TotalDesconto;
  int32_t Codformapagamento = 0;
  bool ExibeReabrir = false;

  // Opens the customer, its open instalments, the forms of payment and the settings of interest and
  // fines (a failure of the last is shown; no charge is then worked out).
  void CarregaContasCliente(int32_t Codcliente);
  void Marca(int Linha, bool Marcado);
  void MarcaParcelas(bool Marcado);
  // Charges of the marked rows worked out again at the payment date; every total, and the value received
  // back to the full total.
  void AtualizaTotais();
  TItensParcela ItensParcela() const;
  // "Quitar": true when the window shuts (nothing marked, or settled); false keeps it open.
  bool QuitaContas();
  // F1: reopening settled instalments (setting and administrator), then the list read again.
  void ReabrirParcelas();

  // The F9 entry.
  static void AbreContasAReceber();

private:
  bv::db::Connection* conn_;
  // Both run inside the caller's transaction, every row closed under the settlement's number Grupo. The
  // marked rows settled in full:
  void QuitaParcelasMarcadas(int32_t Grupo);
  // ... or each with what it received and what remained of it (the money spread from the earliest due
  // date on), and the remaining instalment Resto (> 0) due on VencimentoResto. The due date is asked
  // before the card is charged, so this writes only.
  void QuitaComResto(Currency Recebido, Currency Resto, TDate VencimentoResto, TDate EmissaoResto,
                     QString& DocumentoResto, int32_t Grupo);
  // The reopening window over this customer, from today's settlements on.
  void ChamaReabrirParcelas();
  // The settled instalments tied to the card answer that paid them (inside the same transaction).
  void VinculaRespostaTEF(int codresposta);
  // Reverses the card of a settlement that was not stored; the text that tells the operator how it ended.
  QString DesfazCartao(int codresposta, const QString& motivo);
};

// The rules of the remaining-instalment window (TFParcelaResto, "Parcela Resto").
class TParcelaRestoRegras final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFParcelaResto"); }
  Currency TotalSelecionado, TotalPagamento, Restante;
  TDate DataEmissao;         // the due date may not lie before it
  QString DataVencimento;    // EditDataVencimento, as typed
  bool PermiteRetroativo = false;
  // "Confirmar": true when the due date is accepted (its refusal shown otherwise).
  bool Confirmar();
};

// A settled instalment of the reopening list.
struct TParcelaQuitada final : bv::TbvEntidade {
  BV_ENTIDADE
  bool Marcado = false;
  int32_t Codcontasarecebeer = 0;
  QString Documento;
  TDate Dataemissao, Datavencimento, Dataquitacao;
  Currency Valor;
};

// The rules of the reopening window (TFReabrirParcelaQuitada, "Reabrir Parcelas").
class TReabrirParcelasRegras final : public bv::ui::PedidoJanela {
public:
  explicit TReabrirParcelasRegras(bv::db::Connection* Conexao = nullptr);
  QString Janela() const override { return QStringLiteral("TFReabrirParcelaQuitada"); }
  int32_t Codcliente = 0;
  QString RazaoSocial, CnpjCpf;
  QString DataFiltro; // dtDataFiltro, as typed
  std::vector<TParcelaQuitada> Parcelas;
  // The customer's instalments settled on the filter day or later, oldest settlement first; a filter that
  // is no date is refused and emptied.
  bool Filtra();
  void MarcaParcelas(bool Marcado);
  // "Reabrir": every marked instalment reopened in one transaction (its remaining instalments removed),
  // a settlement whose remainder another marked one settled after that one; a refusal or failure reopens
  // none and is shown. The list is read again.
  bool ReabreParcelasMarcadas();

private:
  bv::db::Connection* conn_;
};

// Printing of the settlement: the receipt of the settled instalments and the promissory note of a
// remaining instalment (80 x 150 mm).
class TImpressaoReceber {
public:
  TImpressaoReceber() = delete;
  static void ImprimeComprovanteRecebimento(int32_t Codcliente, const std::vector<TParcelaReceber>& Lista,
                                            bv::db::Connection* Conexao = nullptr);
  static void ImprimirPromissoria(int32_t Codcliente, const QString& Documento, TDate DataEmissao,
                                  TDate DataVencimento, Currency ValorResto, bv::db::Connection* Conexao = nullptr);
  // The note as ImprimirPromissoria prints it.
  static bv::report::Relatorio Promissoria(int32_t Codcliente, const QString& Documento, TDate DataEmissao,
                                           TDate DataVencimento, Currency ValorResto, bv::db::Connection* Conexao);
};
