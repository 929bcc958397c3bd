#pragma once
// The gift lists' rules, without widgets: the lists, the products still to be bought on the chosen one,
// the bought quantity recorded or taken back, and the search by code or either receiver's name.
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"
#include "till/bvEstacao.h"

#include <QString>

#include <vector>

class TListaPresentesRegras final : public bv::ui::PedidoJanela {
public:
  explicit TListaPresentesRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  QString Janela() const override { return QStringLiteral("TFInformarItensPresente"); }

  struct TLista final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codpresente = 0; // 0: the blank row
    QString Nome1, Nome2;
    QString Presenteados() const
    {
      return Codpresente > 0 ? Nome1 + QStringLiteral(" - ") + Nome2 : QString();
    }
  };
  struct TItem final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codpresente = 0;
    int Codproduto = 0;
    QString Codigobarra;
    QString Descricao;
    double Qtd = 0; // still to be bought
  };

  std::vector<TLista> Listas; // the blank row first, then by code
  int ListaAtual = -1;        // in Listas
  std::vector<TItem> Itens;   // the current list's products, by description
  int ItemAtual = -1;         // in Itens

  // The window is shown: the lists read again, the products emptied.
  void Mostrado();
  // The drop-down left or typed in: the chosen list's products (none for the blank row).
  void SelecionaLista(int indice);
  // "Código / Cód Barras ": shorter than 7 characters a product code, longer a bar code (exact, case
  // ignored); exactly 7 characters are tried as either.
  void LocalizaCodigo(const QString& texto);
  // "Confirmar" with the typed quantity: the question, the quantity check, the bought quantity added.
  // True when the window is to be dismissed.
  bool Confirma(const QString& quantidade);
  // "Estorno": the question, the quantity check, the bought quantity taken back. True: dismissed.
  bool Estorna(const QString& quantidade);

  // The search window: the lists ordered by a column (0 code, 1 first name, 2 second name) and the first
  // row whose value in it begins with the text, case ignored; its index in Listas, -1 when none.
  std::vector<int> OrdemPesquisa(int coluna) const;
  int PesquisaLista(int coluna, const QString& texto) const;

  bv::db::Query QListaPresenteados;     // every gift list, by code
  bv::db::Query QItensLista;            // one list's products, a row per bar code (:codpresente)
  bv::db::Query QAtualizarQTDComprada;  // adds :qtdcomprado to the row (:codproduto, :codpresente)
  bv::db::Query QEstornarQTDComprada;   // subtracts it

private:
  bool Altera(const QString& quantidade, bool estorno);
};
