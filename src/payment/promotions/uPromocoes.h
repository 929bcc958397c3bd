#pragma once
// The promotions applied to a sale before its payment opens: quantity promotions, payment-form offers,
// buy-X-pay-Y, quantity steps (per product and grouped) and the promotion feed's current promotions.
// Each kind reads its tables on the default connection and writes its discounts into the sale's items
// through the sale controllers, every promotion's items in one transaction; the alerts and offers are
// windows asked of the presenter. Main thread only.
#include "persistence/bvEntidade.h"
#include "platform/ui/bvPresenter.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <vector>

namespace bv::promocao {

// Whole steps or sets in a quotient: its integer part after rounding it to 9 decimals (2.9999999999
// counts as 3); 0 for a divisor of 0 or less.
int Quantas(double quantidade, double porPasso);

// "1.234,56"; "R$ 1.234,56".
QString Valor2(double v);
QString Moeda(double v);

} // namespace bv::promocao

// The alert windows of the quantity and buy-X-pay-Y promotions: the text above and the promotion's rows
// (one text per column), closed with Esc.
class TAlertaPromocaoRegras final : public bv::ui::PedidoJanela {
public:
  explicit TAlertaPromocaoRegras(QString janela) : janela_(std::move(janela)) {}
  QString Janela() const override { return janela_; }
  QString Alerta;
  QStringList Titulos;
  std::vector<QStringList> Linhas;

private:
  QString janela_;
};

// A form of payment offered with a promotion; Valor is typed in the values window.
struct TFormaPromocao final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codformapagamento = 0;
  QString Descricao;
  bool Permitetroco = false;
  bool Tef = false;
  double Valorminimo = 0;
  double Valor = 0;
  // A row whose excess cannot be change: only forms that allow change and are not card charges give it.
  bool SemTroco() const { return !Permitetroco || Tef; }
};

// The offer windows that list a promotion's forms of payment (TFMensagemPromocaoPagamento and
// TFAlertaPromocaoPorQuantidadeEFPagamento): the text, the forms, and "Confirmar" on the chosen one.
class TOfertaPromocaoRegras final : public bv::ui::PedidoJanela {
public:
  enum TTipo { PorPagamento, PorQuantidade };
  TOfertaPromocaoRegras(TTipo tipo, int codvenda, int codpromocao)
      : Tipo(tipo), CodVenda(codvenda), CodPromocao(codpromocao)
  {
  }
  QString Janela() const override;
  const TTipo Tipo;
  const int CodVenda, CodPromocao;
  QString Mensagem;
  std::vector<TFormaPromocao> Formas;
  // "&Confirmar" on the row: asks "Deseja fechar a venda com a forma de pagamento ...?" and on "Sim"
  // grants the promotion and records the line. The window is dismissed whatever the answer.
  void Confirmar(int linha);
  // Confirmar as the window runs it: a failure is kept, and raised again by RelancaFalha once the window
  // has closed, so that it goes on to whoever showed the offer.
  void ConfirmarNaJanela(int linha);
  void RelancaFalha() const;

private:
  std::exception_ptr falha_;
};

// The values window (TFPromocaoPagamentoValores): the promotion's total split over its forms.
class TPromocaoPagamentoValoresRegras final : public bv::ui::PedidoJanela {
public:
  TPromocaoPagamentoValoresRegras(int codvenda, int codpromocao, double total)
      : CodVenda(codvenda), CodPromocao(codpromocao), TotalPromocao(total)
  {
  }
  QString Janela() const override { return QStringLiteral("TFPromocaoPagamentoValores"); }
  const int CodVenda, CodPromocao;
  const double TotalPromocao;
  QString Mensagem;
  std::vector<TFormaPromocao> Formas;
  double TotalInformado = 0, TotalSemTroco = 0;

  void AtualizaTotais();
  // "Total: ...   Informado: ...   Restante: ...   Troco: ..."
  QString Totais() const;
  // Enter on a row: false (the refusal shown) when its amount makes change in a form without change.
  bool ValidaTroco(int linha);
  // The totals against the promotion's and each form's minimum; false after showing the first refusal.
  bool ValidaValores();
  // "&Confirmar": the amounts checked (each refusal shown), the question asked, the lines recorded; true
  // when the window is to be dismissed.
  bool Confirmar();
};

class TFuncoesPromocaoPorQuantidade {
public:
  TFuncoesPromocaoPorQuantidade() = delete;
  static void AlertaPromocaoPorQuantidade(int codvenda);
  // The discounts of the quantity promotions (tied to forms of payment or not); the last promotion that
  // gave one, 0 when none did.
  static int AplicarPromocao(int codvenda, bool porFp);
  static void AlertaPromocaoPorQuantidadeEFPagamento(int codvenda);
  static void AplicarPromocaoPorQuantidadeEFPagamento(int codvenda, int codformapagamento);
};

class TPromocaoPagamento {
public:
  TPromocaoPagamento() = delete;
  static void VerificaPromocaoPagamento(int codvenda);
  static std::vector<TFormaPromocao> FormasPagamento(int codpromocao);
  // The promotion's prices written into the sale's items of that promotion, all or none.
  static void AplicarDescontoItensPagamento(int codvenda, int codpromocao);
  static void AplicarPromocaoPagamento(int codformapagamento, int codvenda, int codpromocao);
  // false when a line was refused.
  static bool AplicarPromocaoPagamentoValores(int codvenda, int codpromocao, const std::vector<TFormaPromocao>& formas);
};

class TFuncoesPromocaoLevePague {
public:
  TFuncoesPromocaoLevePague() = delete;
  // The discount of a row: the free share of the quantity (up to the maximum) at the product's price.
  static double Desconto(double quantidade, double leve, double pague, double maximo, double preco,
                         double* livre = nullptr);
  static void AlertaPromocao(int codvenda);
  static void Aplicar(int codvenda);
};

class TFuncoesPromocaoDescQtd {
public:
  TFuncoesPromocaoDescQtd() = delete;
  static void AplicarDesconto(int codvenda); // per product
};

class TFuncoesPromocaoDescQtdGrupo {
public:
  TFuncoesPromocaoDescQtdGrupo() = delete;
  static void AplicarDesconto(int codvenda); // the promotion's products together
};

class TScanntech {
public:
  TScanntech() = delete;
  // Every current promotion of the feed applied to the sale; the total discount given.
  static double AplicaPromocao(int codvenda);
};
