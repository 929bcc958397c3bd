#pragma once
// The rules of the sales-order import screen (TFImportaPedido): the list's filters, its order and search,
// and what "Selecionada" and "Todas" do. Widget-free; the window maps its controls to them.
#include "tables/import/uDMPedido.h"

#include <QString>

#include <vector>

class TImportaPedidoRegras {
public:
  enum TOrdenacao { oCodigo, oData, oValorTotal, oRazaoSocial, oVendedor };
  enum TExibicao { eNenhum = -1, eTodos, eMesAtual, eDiaAtual };
  enum TStatus { sTodos, sAberto, sFechado };

  // The screen's filters, as the operator left them.
  struct TFiltros {
    TStatus Status = sTodos;
    TExibicao Exibicao = eDiaAtual;
    TOrdenacao Ordenacao = oCodigo;
    QString DataInicial; // "dd/mm/yyyy"; empty or the empty mask: none
    QString DataFinal;
    int FormaPagamento = 0; // the combo's key; counts only with pdvfiltroformapagamentopedido
  };

  std::vector<TLinhaDavRetaguarda> Linhas;
  int Atual = -1; // the current row; -1 with an empty list

  // Refreshes the list (FormataLista). A typed period in force clears the "Exibir" choice (Filtros
  // changed); an invalid date shows "Data Inválida!" and keeps the list. False when nothing was refreshed.
  bool FormataLista(TFiltros& Filtros);
  // A click on a grid title: the list ordered by that column (0 "Código" .. 7 "Vendedor"), on the last row.
  void OrdenaPorColuna(int Coluna);
  // The guards every import passes first: an open operator ("Abra o operador!" with the supervisor
  // setting and no guard installed) and the drawer's limit.
  static bool Guardas();
  // Both date texts hold valid dates.
  static bool PeriodoValido(const TFiltros& Filtros);
  // The list moved to the order of that code (whole text) / to the first name that begins so; false when
  // none matches (the list stays).
  bool LocalizaCodigo(const QString& Texto);
  bool LocalizaNome(const QString& Texto);
  // Leaving the code field: a code not in the list shows "Código Não Localizado!" and moves the list to its
  // last row; false then.
  bool SaiCodigo(const QString& Texto);
  int CodigoAtual() const { return Atual >= 0 && Atual < int(Linhas.size()) ? Linhas[size_t(Atual)].Codpedidovenda : 0; }

  // "Selecionada": the guards, then the current order into the till's sale; true when it was imported
  // (the window shuts). The refusals are shown in one message.
  bool ImportaSelecionada();
  // "Todas": every listed order in turn, each sale finished at once; true when the window is to shut (a
  // sale could not be finished).
  bool ImportaTodas(TFiltros& Filtros);
};
