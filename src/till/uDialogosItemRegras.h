#pragma once
// The rules of the till's small windows around one sale item: the price-list choice, the item
// cancellation and its choice among items of one bar code, the item discount and surcharge, the seller
// choice, the item values, the sold-item price change and the item check before the payment. Each
// window maps its controls to these fields and calls these steps; the rules write nothing on screen.
#include "entities/sale/DTO.ProdutoVenda.h"
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"
#include "till/uCancelamentoProduto.h"
#include "till/uPDVJanelas.h"

#include <array>
#include <memory>
#include <vector>

// How a window's button ends: cancelled, staying open, or confirmed.
enum class TFimJanela { Cancelada, Fica, Confirmada };

// --- Price-list choice (TFSelecionaPrecoProduto) ---
class TSelecionaPrecoProdutoRegras {
public:
  explicit TSelecionaPrecoProdutoRegras(TPedidoSelecionaPrecoProduto& pedido,
                                        bv::pdv::IEstacao& Estacao = bv::pdv::Estacao())
      : pedido_(pedido), estacao_(&Estacao)
  {
  }
  // The product's description, its three prices and the captions ("F1 - Preço" or the shop's text).
  void Carrega();
  QString Descricao;
  std::array<double, 3> Precos{};
  std::array<QString, 3> Legendas;
  static QString TextoPreco(double v); // "R$ 1.234,50"
  bool Habilitado(int i) const { return i >= 0 && i < 3 && Precos[size_t(i)] > 0; }
  bool AlgumHabilitado() const { return Habilitado(0) || Habilitado(1) || Habilitado(2); }
  // Button i (0..2) or F1..F3: true when it chose a price (the window ends confirmed).
  bool Escolhe(int i);

private:
  TPedidoSelecionaPrecoProduto& pedido_;
  bv::pdv::IEstacao* estacao_;
};

// --- Item-to-cancel choice (TFSelecionaItemProdutoVendaCancelar) ---
class TPedidoSelecionaItemCancelar final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFSelecionaItemProdutoVendaCancelar"); }
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Item = 0; // codprodutovenda
    int Codproduto = 0;
    QString Codigobarra, Descricao;
    double Quantidade = 0;
  };
  std::vector<Linha> Linhas;
  int ItemSelecionado = 0;
};

// --- Item cancellation (TFCancelamentoProduto) ---
class TCancelamentoProdutoRegras {
public:
  explicit TCancelamentoProdutoRegras(TPedidoCancelamentoProduto& pedido,
                                      bv::pdv::IEstacao& Estacao = bv::pdv::Estacao())
      : pedido_(pedido), estacao_(&Estacao)
  {
  }
  // configuracao2.pdv_motivocancelamentoitemobrigatorio.
  bool MotivoObrigatorio() const;
  QString RotuloMotivo() const;
  // The item field is left with texto: true when it found a live item (the focus goes to the reason).
  // A not-found or cancelled item is shown and leaves no item; an empty text leaves none silently.
  bool SaiItem(const QString& texto);
  QString Descricao() const;
  // "Gravar" with the memo's text.
  TFimJanela Gravar(const QString& motivo);

private:
  TPedidoCancelamentoProduto& pedido_;
  bv::pdv::IEstacao* estacao_;
};

// --- Item discount and surcharge (TFDescAcrescProduto) ---
class TDescAcrescProdutoRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFDescAcrescProduto"); }
  int CodVenda = 0;
  std::unique_ptr<TProdutoVenda> Produto;
  // The fields, as shown.
  QString Descricao;
  double Total = 0, AcrescimoValor = 0, AcrescimoPerc = 0, DescontoValor = 0, DescontoPerc = 0, ValorFinal = 0;

  // "Nº Item" left: true when a live item was found.
  bool SaiItem(const QString& texto);
  void Atualiza();
  void SaiAcrescimoValor();
  void SaiDescontoValor();
  void EntraAcrescimoPerc() { oldPercAcres_ = AcrescimoPerc; }
  void EntraDescontoPerc() { oldPercDesc_ = DescontoPerc; }
  void SaiAcrescimoPerc();
  void SaiDescontoPerc();
  // Asks "Confirma?", checks the discount limit and stores the item; the sale's totals summed again.
  TFimJanela Gravar();

private:
  void RecalculaFinal();
  double oldPercAcres_ = 0, oldPercDesc_ = 0;
};

// --- Seller choice (TFSelecionaVendedor) ---
class TSelecionaVendedorRegras {
public:
  explicit TSelecionaVendedorRegras(TPedidoSelecionaVendedor& pedido,
                                    bv::pdv::IEstacao& Estacao = bv::pdv::Estacao())
      : pedido_(pedido), estacao_(&Estacao)
  {
  }
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codvendedor = 0;
    QString Nome;
    bool Inativo_funcionario = false, Inativo_vendedor = false;
  };
  // The blank row and every seller, by code, without the inactive ones the settings hide.
  void Carrega();
  std::vector<Linha> Linhas;
  // "Confirmar" on row indice (the blank row before any choice): false, with the message, for an inactive
  // employee or seller.
  bool Confirma(int indice);
  void Cancela() { pedido_.codvendedor = 0; }

private:
  TPedidoSelecionaVendedor& pedido_;
  bv::pdv::IEstacao* estacao_;
};

// --- Item values (TFInformaValoresProduto) ---
struct TInformaValoresProdutoRegras {
  // Quantity or price edited: the total.
  static double Total(double quantidade, double preco);
  // Total edited: the price, or the price unchanged when the quantity is 0.
  static double Preco(double total, double quantidade, double precoAtual);
};

// --- Sold-item price change (TFAlteraPrecoProdutoVendido) ---
class TAlteraPrecoRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFAlteraPrecoProdutoVendido"); }
  int CodVenda = 0;
  std::unique_ptr<TProdutoVenda> Produto;
  QString Descricao;
  double Total = 0, Preco = 0;

  bool SaiItem(const QString& texto);
  void Atualiza();
  void SaiPreco();
  // Asks the question and stores the new price; the sale's totals and the screen refreshed.
  TFimJanela Gravar();
};

// --- Item check before the payment (TFConferenciaItensVenda) ---
class TConferenciaItensRegras final : public TPedidoJanelaPDV {
public:
  explicit TConferenciaItensRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  QString Janela() const override { return QStringLiteral("TFConferenciaItensVenda"); }
  int CodVenda = 0;
  enum class TEstado { NaoConferido, ComDivergencia, Conferido };
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Sequencia = 0;
    QString Codigo, Descricao;
    double Quantidade = 0, QtdConferido = 0;
    TEstado Estado() const;
  };
  std::vector<Linha> Linhas;
  int Atual = -1; // the list's current row

  // The counts zeroed and the list loaded: every opening starts from nothing.
  void Abre();
  void CarregaLista();
  // Enter in the search field: the product counted once (or by its weight); false when the text was empty.
  bool Le(const QString& texto);
  // F3: true when the window ends confirmed (no difference, or the operator goes on).
  bool Prossegue();

  // The sale's live items with their code, description, sold and counted quantities (:codvenda).
  bv::db::Query QItensVenda;

private:
  bv::pdv::IEstacao* estacao_;
};
