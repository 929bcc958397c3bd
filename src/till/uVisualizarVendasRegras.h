#pragma once
// The sales viewer ("Movimentações", Ctrl+M) without widgets: the till's sales of a period, ordered and
// filtered in memory, and the NFC-e commands on the chosen one with the checks and authorisations of the
// matching till keys. The window (till/ui) shows Linhas and calls the commands with a row index.
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvPresenter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TLinhaVendaLista {
  int Codvenda = 0;
  int Codcaixa = 0;
  int Numeronf = 0;
  QString Numerocaixa;
  double Descontoacrescimo = 0;
  double Valortotalnf = 0;
  QString Cliente;
  TDateTime Dataemisao;
  QString Horasaida;
  QString Status; // empty: not transmitted
  bool StatusNulo = true;
  QString Xmotivo;
  int Codvendasubistituta = 0;
};

class TVisualizarVendasRegras final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFVisualizarVendas"); }

  enum class TExibicao { DiaAtual, MesAtual, AnoAtual };
  enum class TOrdem { NumeroNF, Cliente, DataEmissao };
  // "Todos", "Transmitidas", "Canceladas", "Inutilizadas", "Contingência", "Não Transmitidas"; empty: none
  // chosen (the filter stays as it was).
  static QStringList OpcoesStatus();

  TExibicao Exibicao = TExibicao::DiaAtual;
  TOrdem Ordem = TOrdem::NumeroNF;
  QString FiltroStatus;
  // Both set: they win over the period.
  std::optional<TDate> DataInicial, DataFinal;
  int CodCaixa = 0; // the till of the list; the station's when shown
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
  // The list menu.
  void EntrarContingencia();
  void SairContingencia();

private:
  const TLinhaVendaLista* Linha(int linha) const;
  bool MesmoCaixa(const TLinhaVendaLista& l) const;
  void CancelaOuInutiliza(const TLinhaVendaLista& l, bool Cancelar);
  std::vector<TLinhaVendaLista> FTodas; // the rows read, before the status filter
};
