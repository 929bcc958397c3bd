#pragma once
// What the sale routines ask of the till's main window, without knowing its widgets. The window
// (till/ui/uPrincipal.h) registers itself here while it exists; without a window every request is
// answered as the routines expect from a screen that is not there.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The main screen's settings (CarregaConfiguracaoCores): colours as RGB (empty colour columns leave
// their target as it is), the header text, the legend and label switches, the item list's font and
// column widths.
struct TConfiguracaoTela {
  struct Cor {
    bool definida = false;
    uint32_t rgb = 0; // 0xRRGGBB
  };
  Cor p1Fundo, p1Titulo, p1Menu, p2Fundo, p2Titulo, p2Campo, p3Fundo, p3Menu, pesquisaProduto, listaProduto;
  QString textoCabecalho; // empty: unchanged
  bool recargaCelular = true;
  int tamanhoFonteLista = 8;
  bool negritoLista = false;
  bool contingencia = false;
  bool homologacao = false;
  bool rotulosBrancos = false; // the header band is pure red: the two labels in white, else red
  std::array<int, 7> larguras{}; // item, bar code, description, quantity, unit, unit value, total
};

// The captions the start of the window writes.
enum class TRotuloTela {
  Data,         // LbData
  NumeroCaixa,  // Label30
  LegendaF5,    // Label21
  LegendaCtrlP, // Label22
  LegendaCtrlN, // Label39
};

class ITelaPrincipal {
public:
  virtual ~ITelaPrincipal() = default;
  // The search edit, which doubles as the status line.
  virtual QString TextoPesquisa() const = 0;
  virtual void SetTextoPesquisa(const QString& texto) = 0;
  virtual void SelecionaTextoPesquisa() = 0;
  // The search edit takes the focus; raises when it cannot.
  virtual void FocaPesquisa() = 0;
  // The application's active window is the main window.
  virtual bool JanelaAtiva() const = 0;
  // The product look-up list under the search edit.
  virtual void ExibeListaLocaliza(bool visivel) = 0;
  virtual bool ListaLocalizaVisivel() const = 0;
  virtual void FocaListaLocaliza() = 0;
  // ";"-separated field names of the look-up list; the selection is cleared.
  virtual void ColunasListaLocaliza(const QString& campos) = 0;
  // The four value edits: quantity, unit value, item total, sale total.
  virtual void SetTotais(const QString& quantidade, const QString& unitario, const QString& totalItem,
                         const QString& totalVenda) = 0;
  // The finished sale's number and change, shown until the next sale starts; empty texts hide them.
  virtual void SetUltimaVenda(const QString& numero, const QString& troco) = 0;
  virtual void AplicaConfiguracaoTela(const TConfiguracaoTela& c) = 0;
  virtual void SetRotulo(TRotuloTela r, const QString& texto) = 0;
  virtual void ExibeRotulo(TRotuloTela r, bool visivel) = 0;
  // Rows and columns of the touch group tiles.
  virtual void DimensionaGradeGrupos(int linhas, int colunas) = 0;
  // The touch page back on its product-group page.
  virtual void ExibeGruposTouch() = 0;
  // The homologation label shown (red, or white on a pure red header band); never hidden again.
  virtual void ExibeHomologacao() {}
  // The shop's logo in the totals panel from the picture's bytes; empty: the window's built-in picture.
  virtual void SetLogo(const QByteArray& imagem) { (void)imagem; }
  // The sale is sold at the resale price.
  bool PrecoRevenda = false;
};

// The main window while it exists, else null.
extern ITelaPrincipal* TelaPrincipal;
