#pragma once
// The touch till: the group and product tiles of the main window, the button band's routines and the
// options panel's buttons. Widget-free; the main window shows what these routines hand it.
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "till/uPDVJanelas.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One tile: a group (Codigo codgrupo, Nome) or a product (Codigo codproduto, Nome the description).
struct TTileTouch final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codigo = 0;
  QString Nome;
  QByteArray Foto;
  QString Unidade;
  double Preco = 0;
  double Quantidade = 0; // the stock, to 2 decimals
  int Posicao = 0;       // the place on the product page (none: 0)
  QString CodigoDoProduto; // "Cód.: 123"
};

// The touch page of the main window.
class ITelaTouch {
public:
  virtual ~ITelaTouch() = default;
  // Touch mode (tiles and button band) or normal mode (item grid and key legend).
  virtual void ModoTouch(bool touch) = 0;
  virtual void MostraGrupos(const std::vector<TTileTouch>& grupos) = 0;
  virtual void MostraProdutos(const std::vector<TTileTouch>& produtos) = 0;
  virtual void PaginaGrupos() = 0;
  virtual void PaginaProdutos() = 0;
  virtual bool EmProdutos() const = 0;
  // The current page's list moves by one row (1 forward, -1 back).
  virtual void Rola(int linhas) = 0;
  virtual void Minimiza() = 0;
  // Ends the program as Esc does after its question.
  virtual void Fecha() = 0;
};
// The main window's touch page; null without one.
extern ITelaTouch* TelaTouch;

namespace bv::pdv::ganchos {
// "TFOpcoesTouch" (TPedidoOpcoesTouch): shown by till/ui (bv::LigaTillUi). "TFInsereProduto"
// (TPedidoInsereProduto): shown by tables/dialogs/ui (bv::LigaTablesDialogsUi).
inline bv::ui::JanelaPedida JanelaOpcoesTouch{"TFOpcoesTouch"};
inline bv::ui::JanelaPedida JanelaInsereProduto{"TFInsereProduto"};
} // namespace bv::pdv::ganchos

// The quantity window of a touched product: the start quantity in, the quantity to sell out.
class TPedidoInsereProduto final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFInsereProduto"); }
  QString Descricao;
  double Preco = 0;
  double Quantidade = 1;
};

// The options panel; Sair when "Fechar PDV" was confirmed.
class TPedidoOpcoesTouch final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFOpcoesTouch"); }
  bool Sair = false;
};

// The options panel (TFOpcoesTouch): the captions of its buttons, left column then right.
class TOpcoesTouchRegras {
public:
  static const QStringList& Botoes();
  // Runs the button's routine; true when the panel is to be dismissed first ("Manutenção" leaves it
  // open, "Inicia Venda" dismisses it after the sale started). Sair is set by "Fechar PDV" when the
  // program is to end.
  static bool Dispensa(const QString& botao);
  static void Executa(const QString& botao, bool& Sair);
};

// The touch data module: the group and product statements, made on the first touch set-up and kept for
// the run of the program; each list reopens them, the products with the conditions of the moment.
class TDMTouch {
public:
  static TDMTouch& DM();
  TDMTouch(const TDMTouch&) = delete;
  TDMTouch& operator=(const TDMTouch&) = delete;
  bv::db::Query QGrupo, QProduto;

private:
  TDMTouch();
};

class TFuncoesTouch {
public:
  TFuncoesTouch() = delete;
  static void ConfiguraTelaTouch();
  // The data module made unless it exists.
  static void CriaDMTouch();
  // The group page shown (the tiles' page control shows no tabs).
  static void ExibeGruposTouch();
  static void AbreGruposTouch();
  static std::vector<TTileTouch> Grupos();
  static void ListaProdutosGrupo(int codgrupo);
  static void LocalizaProdutoTouch();
  static void LancaProdutoTouch(int codproduto, const QString& unidademedida, double preco);
  static void AvancaListaTouch();
  static void VoltaListaTouch();
  static void VoltaParaGrupos();
  static void AbreOpcoesTouch();
  // The products of a group (codgrupo > 0) or of a search text; active only, and only "Comercializável"
  // when the shop sells only those.
  static std::vector<TTileTouch> Produtos(int codgrupo, const QString& busca = {});
};
