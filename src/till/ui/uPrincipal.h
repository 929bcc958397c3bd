#pragma once
// The till's main window: the open sale's item list and totals, the product search edit that doubles as
// the status line, the product look-up list under it, the key dispatcher (till/uPrincipalRegras.h), and
// for touch tills the touch page (group and product tiles, an 8-row item list) and the touch button band.
#include "till/uFuncoesTouch.h"
#include "till/uPrincipalRegras.h"
#include "till/uTelaPrincipal.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TPresenterPDV;
namespace bv::db {
class Query;
} // namespace bv::db

class TFPrincipal final : public QWidget, public ITelaPrincipal, public ITelaTouch {
  Q_OBJECT
public:
  // Passos: the first showing's routines (the till's own unless a test stands in for them).
  explicit TFPrincipal(QWidget* parent = nullptr, TPassosAbertura& Passos = PassosAberturaPDV());
  ~TFPrincipal() override;

  int codigoultimaordenacao = 0;

  // ITelaPrincipal
  QString TextoPesquisa() const override;
  void SetTextoPesquisa(const QString& texto) override;
  void SelecionaTextoPesquisa() override;
  void FocaPesquisa() override;
  bool JanelaAtiva() const override;
  void ExibeListaLocaliza(bool visivel) override;
  bool ListaLocalizaVisivel() const override;
  void FocaListaLocaliza() override;
  void ColunasListaLocaliza(const QString& campos) override;
  void SetTotais(const QString& quantidade, const QString& unitario, const QString& totalItem,
                 const QString& totalVenda) override;
  void SetUltimaVenda(const QString& numero, const QString& troco) override;
  void AplicaConfiguracaoTela(const TConfiguracaoTela& c) override;
  void SetRotulo(TRotuloTela r, const QString& texto) override;
  void ExibeRotulo(TRotuloTela r, bool visivel) override;
  void DimensionaGradeGrupos(int linhas, int colunas) override;
  void ExibeGruposTouch() override;
  void SetLogo(const QByteArray& imagem) override;
  void ExibeHomologacao() override;

  // ITelaTouch
  void ModoTouch(bool touch) override;
  void MostraGrupos(const std::vector<TTileTouch>& grupos) override;
  void MostraProdutos(const std::vector<TTileTouch>& produtos) override;
  void PaginaGrupos() override;
  void PaginaProdutos() override;
  bool EmProdutos() const override;
  void Rola(int linhas) override;
  void Minimiza() override;
  void Fecha() override;

  // Rebuilds the item list, the totals and the look-up list from the data module's datasets now.
  void AtualizaTela();

  QLabel *lbtitulo, *Label30, *LbData, *lbhorario, *LbOperador, *LabelPoucoPapel, *lbHomologacao;
  QLabel *Label21, *Label22, *Label39;
  QLineEdit* edtpesquisaproduto;
  QStackedWidget* pcPrincipal;
  QWidget *TabListaNormal, *TabListaToutch;
  QTableWidget* DBGrid1;
  QLineEdit *edtquantidade, *edtvalorunitario, *edttotalitem, *edittotalvenda;
  QLabel* imgLogoCliente;
  QLabel *lbUltimaVenda, *lbTroco; // the finished sale's number and change
  // Touch page: the group and product tiles (a cell's data: codgrupo; codproduto, unidademedida and
  // preco under the roles below) and the item list of 8 rows with its total.
  QStackedWidget* PCTouch;
  QWidget *TabGrupo, *TabProduto, *pnListaProdutoTouch;
  QTableWidget *DGListaGrupo, *DGListaProduto, *DBCtrlGrid1;
  QLineEdit* edtTotalProdutoTouch;
  // What a tile carries: its code, unit and price, and the texts it draws (name, price, code line).
  enum PapelTile { PapelCodigo = Qt::UserRole, PapelUnidade, PapelPreco, PapelNome, PapelTextoPreco, PapelTextoCodigo };
  static constexpr int kLinhasTouch = 8;
  // Touch button band.
  QWidget* pnBotoesTouch;
  QPushButton *btnIniciaVenda, *btnFechaVenda, *btnLocalizaProduto, *btnOpcoes;
  QPushButton *PngSpeedButton1, *btnRolarParaCima, *PngSpeedButton2;
  QWidget* Panel2;
  QListWidget* DBLookupListBox1;
  QTimer TimerHora;
  // The clock's tick: the time of day in the header.
  void TimerHoraTimer();

protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  void FormShow();
  // True when the key was refused (a blocked till): the focused control does not get it.
  bool FormKeyDown(int tecla, Qt::KeyboardModifiers mod);
  void edtpesquisaprodutoKeyDown(int tecla);
  bool DBLookupListBox1KeyDown(int tecla, const QString& texto);
  void AgendaAtualizacao();
  void AtualizaItens();
  // The item list's column widths: those set for the till (characters, 0 for none), each column's title
  // and widest ordinary value whole.
  void LargurasItens(const std::array<int, 7>& larguras);
  void AtualizaItensTouch();
  void DBCtrlGrid1DblClick(int linha);
  void DGListaGrupoClick(int linha, int coluna);
  void DGListaProdutoClick(int linha, int coluna);
  QLabel* Rotulo(TRotuloTela r) const;
  void AtualizaLocaliza();
  template <class F>
  void Protegido(F&& f);

  QWidget *panel5_, *panel7_, *pnTotais_;
  std::vector<QLabel*> menuCabecalho_, titulosTotais_, legendas_;
  QLabel* legendaRecarga_ = nullptr;
  QStringList colunasLocaliza_;
  std::vector<bv::db::Query*> seguidos_; // the station's datasets the screen follows, ouvintes_ their listeners
  std::vector<int> ouvintes_;
  bool atualizando_ = false;
  // The group tiles shown, laid out again when the shop's column and row counts come.
  std::vector<TTileTouch> gruposTouch_;
  int linhasGrupo_ = 4;
  bool agendado_ = false;
  bool mostrado_ = false;
  // Routines of this window (a key's, the first showing's) never nest: a key delivered while one runs
  // (from inside its pumps: the loading window, a message) waits and is handled, in order, once it ends.
  struct TeclaAdiada {
    QPointer<QObject> alvo;
    int tecla;
    Qt::KeyboardModifiers modificadores;
    QString texto;
  };
  int rotinas_ = 0;
  std::vector<TeclaAdiada> adiadas_;
  template <class F>
  void Rotina(F&& f);
  std::shared_ptr<TPresenterPDV> janelas_; // the till's windows, while this window lives
  TPassosAbertura* passos_;
};
