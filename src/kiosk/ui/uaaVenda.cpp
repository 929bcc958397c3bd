/*
 * Runs the two sale screens on a shared base that owns the item list, the total and the cancel,
 * pay and scroll buttons. Each change goes to the till or kiosk functions first; AtualizaItens
 * then reads the sale back and MostraItens rebuilds the whole list, so the table is never edited
 * in place. TFaaVenda takes its products from scanner keys and runs the camera, while
 * TFaaVendaModelo2 offers them as tiles. The derived constructors lay out the base's widgets.
 */
#include "kiosk/ui/uaaVenda.h"

#include "frame/uFuncoesUteis.h"
#include "kiosk/uFuncoesAutoAtendimento.h"
#include "kiosk/uFuncoesCapturaVideo.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Dinheiro(double v)
{
  return QStringLiteral("R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// Columns in the order shown, so a line reads like a sum: quantity X unit price = total, then the
// two buttons. cColunas is the count and must stay last.
enum Coluna { cItem, cDescricao, cQuantidade, cX, cUnitario, cIgual, cTotal, cMenos, cMais, cColunas };

} // namespace

// Creates the shared controls without a layout; each derived constructor must place them, or they
// stay unarranged on the window.
TFaaVendaBase::TFaaVendaBase(const char* nome, QWidget* parent) : TFaaJanela(nome, parent)
{
  dgListaProduto = new QTableWidget(0, cColunas, this);
  dgListaProduto->setObjectName(QStringLiteral("dgListaProduto"));
  dgListaProduto->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dgListaProduto->setSelectionBehavior(QAbstractItemView::SelectRows);
  dgListaProduto->verticalHeader()->hide();
  dgListaProduto->horizontalHeader()->hide();
  // Rows as tall as the touch buttons in them; the description takes the width the others leave.
  dgListaProduto->verticalHeader()->setDefaultSectionSize(70);
  dgListaProduto->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  dgListaProduto->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
  lbTotal = Rotulo("lbTotal", QString(), 28);
  btnCancelar = Botao("btnCancelar", QStringLiteral("CANCELAR"), [this] {
    // The window closes only when CancelaVenda returns true; otherwise the sale stays on screen.
    if (TPDV::CancelaVenda()) reject();
  });
  btnFinalizar = Botao("btnFinalizar", QStringLiteral("PAGAR"), [this] {
    TFuncoesPagamentoPDV::ChamaPagamento(bv::pdv::Estacao().CodVenda());
    // A finished payment may have dismissed this window through DispensaJanelasAutoAtendimento;
    // the list is read again only if it is still on screen.
    if (isVisible()) AtualizaItens();
  });
  btnSobeLista = Botao("btnSobeLista", QStringLiteral("SUBIR"), [this] {
    // The limits keep the selection on the first or last row. On an empty list the computed row
    // does not exist and selectRow ignores it.
    dgListaProduto->selectRow(std::max(0, dgListaProduto->currentRow() - 1));
  });
  btnDesceLista = Botao("btnDesceLista", QStringLiteral("DESCER"), [this] {
    dgListaProduto->selectRow(std::min(dgListaProduto->rowCount() - 1, dgListaProduto->currentRow() + 1));
  });
}

// Reads back what MostraItens stored in the first cell, so the four roles must match there and
// here. A row with no cell gives code 0, which the callers take as nothing to do.
TFaaVendaBase::Item TFaaVendaBase::ItemDaLinha(int linha) const
{
  auto* c = dgListaProduto->item(linha, cItem);
  if (!c) return {0, 0, 0, false};
  return {c->data(Qt::UserRole).toInt(), c->data(Qt::UserRole + 1).toInt(), c->data(Qt::UserRole + 2).toDouble(),
          c->data(Qt::UserRole + 3).toBool()};
}

// With quantities on show, DiminuiItem gets the line's current quantity; without them the whole
// item is cancelled. Cancelled lines are ignored. The refresh passes the item's code so that its
// line is selected again.
void TFaaVendaBase::Menos(int linha)
{
  const Item i = ItemDaLinha(linha);
  if (i.codprodutovenda <= 0 || i.cancelado) return;
  if (ComQuantidade()) {
    TFuncoesAutoAtendimento::DiminuiItem(i.codprodutovenda, i.sequencia, i.quantidade);
  } else {
    TPDV::CancelaItem(i.codprodutovenda);
  }
  AtualizaItens(i.codprodutovenda);
}

// AtualizaVendaAberta runs before CodVenda is read, so the items and the total are both asked for
// the sale the station holds after that update. codprodutovenda names the line to select.
void TFaaVendaBase::AtualizaItens(int codprodutovenda)
{
  TPDV::AtualizaVendaAberta();
  const int codvenda = bv::pdv::Estacao().CodVenda();
  MostraItens(TFuncoesAutoAtendimento::ItensVenda(codvenda, TFuncoesUteis::ModoAutoAtendimento()),
              TFuncoesAutoAtendimento::TotalVenda(codvenda), codprodutovenda);
}

// Rebuilds the table from the given items, sorted by codprodutovenda, so the list order does not
// depend on the order of the input. Cancelled items keep their line. ItensMudaram is told at the
// end whether the list is empty, so a derived window can adapt.
void TFaaVendaBase::MostraItens(const std::vector<TItemAutoAtendimento>& itens, double total,
                                int codprodutovenda)
{
  struct Linha {
    int codprodutovenda, sequencia;
    QString descricao;
    double quantidade, unitario, total;
    bool cancelado;
  };
  std::vector<Linha> linhas;
  for (const TItemAutoAtendimento& i : itens)
    linhas.push_back(
        {i.Codprodutovenda, i.Sequencia, i.Descricao, i.Quantidade, i.Unitario, i.Total, i.Cancelado});
  std::sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.codprodutovenda < b.codprodutovenda; });
  dgListaProduto->clearContents();
  // The rows must exist before setItem and setCellWidget can fill them.
  dgListaProduto->setRowCount(int(linhas.size()));
  int atual = -1;
  for (int r = 0; r < int(linhas.size()); ++r) {
    const Linha& l = linhas[size_t(r)];
    auto* c = new QTableWidgetItem(QString::number(l.codprodutovenda));
    // These values are what ItemDaLinha returns later. The quantity is kept as a number, so + and
    // − do not have to parse the formatted text.
    c->setData(Qt::UserRole, l.codprodutovenda);
    c->setData(Qt::UserRole + 1, l.sequencia);
    c->setData(Qt::UserRole + 2, l.quantidade);
    c->setData(Qt::UserRole + 3, l.cancelado);
    dgListaProduto->setItem(r, cItem, c);
    // A cancelled item: description and quantity in red, its values and buttons gone.
    const QBrush tinta(l.cancelado ? QColor(Qt::red) : QColor(Qt::black));
    auto* descricao = new QTableWidgetItem(l.descricao);
    descricao->setForeground(tinta);
    dgListaProduto->setItem(r, cDescricao, descricao);
    // At most three decimals, and none for a whole quantity: 2 shows as "2".
    auto* quantidade = new QTableWidgetItem(bv::FormatFloat(QStringLiteral("0.###"), l.quantidade));
    quantidade->setForeground(tinta);
    dgListaProduto->setItem(r, cQuantidade, quantidade);
    // Fills the cells that a cancelled line leaves blank.
    const auto valor = [&](int coluna, const QString& texto) {
      auto* v = new QTableWidgetItem(l.cancelado ? QString() : texto);
      v->setForeground(tinta);
      dgListaProduto->setItem(r, coluna, v);
    };
    valor(cX, QStringLiteral("X"));
    valor(cUnitario, Dinheiro(l.unitario));
    valor(cIgual, QStringLiteral("="));
    valor(cTotal, Dinheiro(l.total));
    if (!l.cancelado) {
      // The button remembers its row, not its item. That holds because the rows and their buttons
      // are built together on each refresh, and the click looks the item up by row.
      auto* menos = Botao("btnCancelaItem", QStringLiteral("−"), [this, r] { Menos(r); });
      dgListaProduto->setCellWidget(r, cMenos, menos);
      if (ComQuantidade()) {
        auto* mais = Botao("btnAddItem", QStringLiteral("+"), [this, r] {
          const Item i = ItemDaLinha(r);
          if (i.codprodutovenda <= 0 || i.cancelado) return;
          // Asks for one more than the stored quantity, 2 becoming 3. The sound plays only if the
          // change is accepted; the list is read again in both cases, so it shows what the sale
          // really holds.
          if (TFuncoesAutoAtendimento::AlteraQuantidadeItemAutoAtendimento(bv::pdv::Estacao().CodVenda(),
                                                                           i.sequencia, i.quantidade + 1))
            TFuncoesAutoAtendimento::SomAdicionouItem();
          AtualizaItens(i.codprodutovenda);
        });
        dgListaProduto->setCellWidget(r, cMais, mais);
      }
    }
    if (l.codprodutovenda == codprodutovenda) atual = r;
  }
  // Without quantities a line keeps only its code, description, total and the − button.
  if (!ComQuantidade())
    for (int c : {int(cQuantidade), int(cX), int(cUnitario), int(cIgual), int(cMais)}) dgListaProduto->setColumnHidden(c, true);
  // If the requested item is not in the list, the last row is selected. With codes 11, 12 and 15,
  // asking for 12 selects row 1 and asking for 99 selects row 2; an empty list gives -1 and
  // selects nothing.
  if (atual < 0) atual = int(linhas.size()) - 1;
  if (atual >= 0) dgListaProduto->selectRow(atual);
  lbTotal->setText(QStringLiteral("Total Produto ") + Dinheiro(total));
  ItensMudaram(linhas.empty());
}

// pnCamera and imgLogoCliente share the right-hand column; the camera panel stays hidden until
// showEvent finds the camera enabled and swaps the two.
TFaaVenda::TFaaVenda(QWidget* parent) : TFaaVendaBase("FaaVenda", parent)
{
  lbtitulo = Rotulo("lbtitulo", QStringLiteral("PASSE O CÓDIGO DE BARRAS NO LEITOR"), 26);
  // The scanner's keys are the window's: a tap on the list never takes them (its type-ahead search).
  dgListaProduto->setFocusPolicy(Qt::NoFocus);
  imgLeiaCodigo = Rotulo("imgLeiaCodigo", QStringLiteral("PASSE O PRODUTO NO LEITOR"), 36);
  pnDadosVenda = new QWidget(this);
  pnDadosVenda->setObjectName(QStringLiteral("pnDadosVenda"));
  imgLogoCliente = Rotulo("imgLogoCliente", QString());
  pnCamera = new QWidget(this);
  pnCamera->setObjectName(QStringLiteral("pnCamera"));
  pnCamera->setMinimumSize(320, 240);
  pnCamera->hide();
  auto* direita = new QVBoxLayout;
  direita->addWidget(lbTotal);
  direita->addWidget(imgLogoCliente, 1);
  direita->addWidget(pnCamera, 1);
  auto* dados = new QHBoxLayout(pnDadosVenda);
  dados->addWidget(dgListaProduto, 3);
  dados->addLayout(direita, 1);
  auto* rodape = new QHBoxLayout;
  for (QWidget* w : {btnCancelar, btnSobeLista, btnDesceLista, btnFinalizar}) rodape->addWidget(w);
  auto* l = new QVBoxLayout(this);
  l->addWidget(lbtitulo);
  l->addWidget(imgLeiaCodigo, 1);
  l->addWidget(pnDadosVenda, 1);
  l->addLayout(rodape);
}

// The sale is on screen before the camera is touched, so a camera failure, caught by the guard,
// leaves a working list.
void TFaaVenda::showEvent(QShowEvent* e)
{
  TFaaVendaBase::showEvent(e);
  Trata(
      "FormShow",
      [this] {
        CarregaLogoCliente();
        TFuncoesAutoAtendimento::TocaAudioIniciar();
        AtualizaItens();
        bv::kiosk::TCapturaVideo& camera = bv::kiosk::CapturaVideo();
        if (camera.Habilitado()) {
          imgLogoCliente->hide();
          pnCamera->show();
          // The preview draws into a window handle, so the panel is made a native window before
          // winId is handed over.
          pnCamera->setAttribute(Qt::WA_NativeWindow);
          camera.IniciarPreview(uintptr_t(pnCamera->winId()));
          camera.IniciarGravacao(bv::pdv::Estacao().Caixa().Codcaixa, bv::pdv::Estacao().CodVenda());
          // Tells done that there is a recording and a preview to stop.
          gravando_ = true;
        }
      },
      false);
}

// The tests run in order and stop at the first that holds, so the bytes are loaded only when there
// are some. The picture is fitted into 300 by 300 with its proportions kept; with no icon either,
// the label stays as it was.
void TFaaVenda::CarregaLogoCliente()
{
  bv::db::Field* logo = bv::pdv::Estacao().CampoConfiguracao("pdvlogoprincipal");
  QPixmap p;
  // No stored picture (or one that does not load): the till's own logo, the program's icon.
  if (!logo || logo->AsBytes().isEmpty() || !p.loadFromData(logo->AsBytes()))
    p = QApplication::windowIcon().pixmap(128, 128);
  if (!p.isNull()) imgLogoCliente->setPixmap(p.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Every way of closing the dialog, including a dismissal from the payment screen, comes through
// here. The flag is then cleared, so a second call does not stop the camera twice.
void TFaaVenda::done(int r)
{
  if (gravando_) {
    bv::kiosk::CapturaVideo().PararGravacao();
    bv::kiosk::CapturaVideo().PararPreview();
    gravando_ = false;
  }
  TFaaVendaBase::done(r);
}

// The scanner types like a keyboard: digits gather in CodigoBarra and Enter sends them, so 7, 8, 9
// and Enter launch "789". Other keys go to the base.
void TFaaVenda::keyPressEvent(QKeyEvent* e)
{
  const QString t = e->text();
  if (DigitoLeitor(t)) {
    CodigoBarra += t;
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    const QString codigo = CodigoBarra.trimmed();
    // Emptied before the launch, so a code that fails is not joined to the next scan.
    CodigoBarra.clear();
    // Enter with no digits before it does nothing.
    if (codigo.isEmpty()) return;
    // Trata runs with its default here, so a scanned product restarts the inactivity countdown
    // just as a tap does.
    Trata("FormKeyPress", [&] {
      TFuncoesAutoAtendimento::LancaCodigo(codigo);
      AtualizaItens();
    });
    return;
  }
  TFaaVendaBase::keyPressEvent(e);
}

// Called at the end of MostraItens. An empty sale shows only the invitation to scan and CANCELAR;
// the list, the scroll buttons and PAGAR come with the first item.
void TFaaVenda::ItensMudaram(bool vazio)
{
  imgLeiaCodigo->setVisible(vazio);
  for (QWidget* w : {pnDadosVenda, static_cast<QWidget*>(btnDesceLista), static_cast<QWidget*>(btnSobeLista),
                     static_cast<QWidget*>(btnFinalizar)})
    w->setVisible(!vazio);
}

TFaaVendaModelo2::TFaaVendaModelo2(QWidget* parent) : TFaaVendaBase("FaaVendaModelo2", parent)
{
  lbtitulo = Rotulo("lbtitulo", QStringLiteral("SELECIONE OS PRODUTOS"), 26);
  DBCtrlGrid1 = new QTableWidget(0, 3, this);
  DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
  DBCtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBCtrlGrid1->verticalHeader()->hide();
  DBCtrlGrid1->horizontalHeader()->hide();
  connect(DBCtrlGrid1, &QTableWidget::cellClicked, this, [this](int r, int c) {
    Trata("DBCtrlGrid1Click", [&] {
      auto* t = DBCtrlGrid1->item(r, c);
      // The last row may have fewer than three tiles; a tap on an empty cell is ignored.
      if (!t) return;
      // The tile carries the product's Codproduto, stored by AtualizaProdutos, and it is passed on
      // as text.
      TPDV::PesquisaProduto(QString::number(t->data(Qt::UserRole).toInt()), QStringLiteral("ENTER"));
      AtualizaItens();
    });
  });
  // SUBIR / DESCER move through the tiles in this layout.
  btnSobeLista->disconnect();
  btnDesceLista->disconnect();
  // One tile back or on, in the tiles' order (three to a row), from the current one.
  const auto ladrilho = [this](int passo) {
    // n becomes the position after the last filled tile, so blank cells at the end of the last row
    // cannot be reached.
    int n = 0;
    for (int i = 0; i < DBCtrlGrid1->rowCount() * 3; ++i)
      if (DBCtrlGrid1->item(i / 3, i % 3)) n = i + 1;
    if (n == 0) return;
    const int atual = DBCtrlGrid1->currentRow() < 0 ? 0 : DBCtrlGrid1->currentRow() * 3 + std::max(0, DBCtrlGrid1->currentColumn());
    // With 7 tiles, DESCER from row 1, column 2 (position 5) goes to position 6, which is row 2,
    // column 0; pressed again, it stays there.
    const int alvo = std::clamp(atual + passo, 0, n - 1);
    DBCtrlGrid1->setCurrentCell(alvo / 3, alvo % 3);
  };
  connect(btnSobeLista, &QPushButton::clicked, this, [this, ladrilho] {
    Trata("btnSobeListaClick", [&] { ladrilho(-1); });
  });
  connect(btnDesceLista, &QPushButton::clicked, this, [this, ladrilho] {
    Trata("btnDesceListaClick", [&] { ladrilho(+1); });
  });
  // The arrows scroll the item list, as SUBIR and DESCER do in the base, since those two now move
  // through the tiles.
  PngSpeedButton1 = Botao("PngSpeedButton1", QStringLiteral("▲"), [this] {
    dgListaProduto->selectRow(std::max(0, dgListaProduto->currentRow() - 1));
  });
  PngSpeedButton2 = Botao("PngSpeedButton2", QStringLiteral("▼"), [this] {
    dgListaProduto->selectRow(std::min(dgListaProduto->rowCount() - 1, dgListaProduto->currentRow() + 1));
  });
  auto* setas = new QHBoxLayout;
  setas->addWidget(PngSpeedButton1);
  setas->addWidget(PngSpeedButton2);
  auto* meio = new QHBoxLayout;
  meio->addWidget(DBCtrlGrid1, 3);
  auto* direita = new QVBoxLayout;
  direita->addWidget(dgListaProduto, 1);
  direita->addLayout(setas);
  direita->addWidget(lbTotal);
  meio->addLayout(direita, 2);
  auto* rodape = new QHBoxLayout;
  for (QWidget* w : {btnCancelar, btnSobeLista, btnDesceLista, btnFinalizar}) rodape->addWidget(w);
  auto* l = new QVBoxLayout(this);
  l->addWidget(lbtitulo);
  l->addLayout(meio, 1);
  l->addLayout(rodape);
}

// Product i goes to row i / 3, column i % 3, so product 4 lands at row 1, column 1. The click
// handler and the tile navigation count on the same three columns.
void TFaaVendaModelo2::AtualizaProdutos()
{
  const std::vector<TProdutoAutoAtendimento> produtos = TFuncoesAutoAtendimento::ProdutosModelo2();
  const int n = int(produtos.size());
  // Rounds up to whole rows: 7 products need 3 rows, 6 need 2 and none need 0.
  DBCtrlGrid1->setRowCount((n + 2) / 3);
  for (int i = 0; i < n; ++i) {
    const TProdutoAutoAtendimento& p = produtos[size_t(i)];
    auto* t = new QTableWidgetItem(p.Codigo + u'\n' + p.Descricao + u'\n' + Dinheiro(p.Preco));
    t->setData(Qt::UserRole, p.Codproduto);
    QPixmap foto;
    // A missing or unreadable photo leaves the tile with its text alone.
    if (!p.Foto.isEmpty() && foto.loadFromData(p.Foto)) t->setIcon(QIcon(foto));
    DBCtrlGrid1->setItem(i / 3, i % 3, t);
  }
}

// The tiles are loaded on each showing, so product changes appear the next time the window opens.
// This runs without counting as a customer's touch.
void TFaaVendaModelo2::showEvent(QShowEvent* e)
{
  TFaaVendaBase::showEvent(e);
  Trata("FormShow", [this] {
    AtualizaProdutos();
    AtualizaItens();
  }, false);
}
