#pragma once
// The rules of the table and delivery selection screen (TFSelecionaMesaEntrega): the period of its lists,
// the list shown, the number search, and what "Selecionada" and "Todas" do. Widget-free.
#include "tables/import/uDMPedido.h"

#include <QDate>
#include <QString>

#include <vector>

class TSelecionaMesaEntregaRegras {
public:
  enum TTipo { tMesa, tEntrega };
  enum TExibicao { eNenhum = -1, eDiaAtual, eMesAtual, eAnoAtual, eTodos };

  struct TFiltros {
    TTipo Tipo = tMesa;
    TExibicao Exibicao = eDiaAtual;
    QString DataInicial; // "dd/mm/yyyy", read only without an "Exibição" choice
    QString DataFinal;
    int FormaPagamento = 0;
  };

  // The bounds a list is read with: the parameter exibicao, and the first and last day of the period (the
  // delivery list takes the first day's first instant up to the day after the last day).
  struct TPeriodo {
    QString Exibicao;
    QDate Inicio;
    QDate Fim;
    QString Erro; // "Informe a Data Inicial" / "Informe a Data Final"; the list is then not read
  };
  static TPeriodo Periodo(const TFiltros& Filtros, const QDate& Hoje);

  bool PodeAbrirLista = false;
  TTipo Tipo = tMesa; // the list held below
  std::vector<TLinhaMesaComanda> Mesas;
  std::vector<TLinhaEntregaBalcao> Entregas;
  int Atual = -1;

  // Reads the list of the filters' kind, on its last row. False (the list kept) while PodeAbrirLista is
  // off, or after an invalid date was told.
  bool AbreLista(const TFiltros& Filtros);
  int Linhas() const { return Tipo == tMesa ? int(Mesas.size()) : int(Entregas.size()); }
  // The current row's order (table list) or delivery code; 0 with an empty list.
  int CodigoAtual() const;
  // The payments of the current row.
  std::vector<TLinhaPagamentoPedido> PagamentosAtual() const;
  // Moves to the table whose name, or the delivery whose code, is the text (whole, any case); false when
  // none.
  bool Localiza(const QString& Texto);
  // A click on a column's title: the list shown ordered by that column, on its last row. The table names
  // that are numbers go by value.
  void OrdenaPorColuna(int Coluna);

  // "Selecionada": the guards, then the current row into a sale. False when a guard refused: nothing else
  // happens and the window stays; after an import, whatever it did, the window shuts.
  bool ImportaSelecionada();
  // "Todas": the guards and settings, then every listed row into a sale with its NFC-e; the failures are
  // told at the end in one message and the list is read again.
  void ImportaTodas(const TFiltros& Filtros);
};
