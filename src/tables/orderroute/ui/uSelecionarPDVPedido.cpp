/*
 * Shows the viewer's sales in a grid with a check mark per row, and beside it the payments of the
 * current row. Clicks go to Regras, which changes the shared list, and Exibe then redraws the
 * grid, the total and the payments from that list; the grid itself holds no state of its own that
 * counts. This works because grid row r is the same sale as Lista.Linhas[r], so the grid must not
 * be sorted or filtered on its own.
 */
#include "tables/orderroute/ui/uSelecionarPDVPedido.h"

#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

// Regras keeps a reference to the caller's list, so that list must outlive the window.
TFSelecionarPDVPedido::TFSelecionarPDVPedido(TVisualizarVendasRegras& lista, QWidget* parent)
    : QDialog(parent, Qt::Tool), Regras(lista)
{
  setObjectName(QStringLiteral("FSelecionarPDVPedido"));
  setWindowTitle(QStringLiteral("Selecionar Pedido"));
  auto* raiz = new QVBoxLayout(this);
  auto* meio = new QHBoxLayout;
  // The column positions are shared: Exibe fills the cells in this order and OrdenaPorColuna picks
  // its key by the same index. Moving a column means changing all three.
  dgListaPedido = u::NovaGrade("dgListaPedido", {QStringLiteral("."), QStringLiteral("Número"), QStringLiteral("Emissão"),
                                                 QStringLiteral("Desc./Acrés."), QStringLiteral("Valor Total"),
                                                 QStringLiteral("Status")});
  meio->addWidget(dgListaPedido, 1);
  auto* direita = new QVBoxLayout;
  direita->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), this));
  dgListaPagamento =
      u::NovaGrade("dgListaPagamento", {QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Troco")});
  direita->addWidget(dgListaPagamento, 1);
  auto* painel = new QWidget(this);
  painel->setLayout(direita);
  painel->setFixedWidth(234);
  meio->addWidget(painel);
  raiz->addLayout(meio, 1);
  auto* barra = new QHBoxLayout;
  btnConfirmar =
      bv::ui::BotaoComFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "btnConfirmar", this);
  btnCancelar =
      bv::ui::BotaoComFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "btnCancelar", this);
  cbManterData = Nomeado(new QCheckBox(QStringLiteral("Manter Data do Pedido"), this), "cbManterData");
  lbTotal = Nomeado(new QLabel(Regras.Total, this), "lbTotal");
  barra->addWidget(btnConfirmar);
  barra->addWidget(btnCancelar);
  barra->addWidget(cbManterData);
  barra->addStretch(1);
  barra->addWidget(new QLabel(QStringLiteral("Total Marcado"), this));
  barra->addWidget(lbTotal);
  raiz->addLayout(barra);
  menuPedidos = Nomeado(new QMenu(this), "menuPedidos");
  acSelecionarTodos = menuPedidos->addAction(QStringLiteral("Selecionar Todos"));
  acDesmarcarTodos = menuPedidos->addAction(QStringLiteral("Desmarcar Todos"));
  dgListaPedido->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area the signal gives the point in viewport coordinates, so it is mapped from the
  // viewport; mapping from the table would be off by the size of the headers.
  connect(dgListaPedido, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { menuPedidos->popup(dgListaPedido->viewport()->mapToGlobal(p)); });
  new bv::ui::TKitEnterTab(this);

  connect(dgListaPedido, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
    // Only the marker column ticks. A click elsewhere just moves the current row, which brings up
    // that sale's payments.
    if (coluna != 0) return;
    u::Protegido(this, [&] {
      Regras.AlternaMarcador(linha);
      Exibe();
    });
  });
  connect(dgListaPedido->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    u::Protegido(this, [&] {
      Regras.OrdenaPorColuna(coluna);
      Exibe();
    });
  });
  connect(dgListaPedido, &QTableWidget::currentCellChanged, this,
          [this] { u::Protegido(this, [this] { ExibePagamentos(); }); });
  for (auto [acao, marca] : {std::pair{acSelecionarTodos, true}, std::pair{acDesmarcarTodos, false}}) {
    // The copy marca = marca is needed because a structured binding cannot be captured by name
    // before C++20.
    connect(acao, &QAction::triggered, this, [this, marca = marca] {
      if (Regras.Lista.Linhas.empty()) return;
      u::Protegido(this, [&] {
        Regras.MarcaTodos(marca);
        Exibe();
      });
    });
  }
  connect(cbManterData, &QCheckBox::toggled, this, [this](bool v) { Regras.ManterData = v; });
  connect(btnConfirmar, &QToolButton::clicked, this, [this] {
    // The redraw is a guarded call of its own, so that the grid shows the list's present state
    // even when Confirmar stops at an error. The window stays open afterwards for another round.
    u::Protegido(this, [this] { Regras.Confirmar(); });
    u::Protegido(this, [this] { Exibe(); });
  });
  connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
  resize(900, 480);
  // Centred on the screen, not on the viewer that opens it.
  bv::ui::CentraAoMostrar(this);
}

void TFSelecionarPDVPedido::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // A dialog can get more than one show event; without this flag a later one would reset the date
  // option.
  if (mostrado_) return;
  mostrado_ = true;
  Regras.Mostrado();
  // Follows Mostrado, which sets ManterData to true, so the box and the rule start out equal; from
  // then on the toggled signal keeps them so.
  cbManterData->setChecked(true);
  u::Protegido(this, [this] { Exibe(); });
}

void TFSelecionarPDVPedido::Exibe()
{
  std::vector<QStringList> linhas;
  for (const auto& l : Regras.Lista.Linhas)
    linhas.push_back({QString(), QString::number(l.Numeronf),
                      bv::DateToStr(double(l.Dataemisao)), u::Moeda(l.Descontoacrescimo), u::Moeda(l.Valortotalnf),
                      l.Status});
  u::PreencheGrade(dgListaPedido, linhas);
  // The marker cell was filled with empty text; its check state can be set only now that the items
  // exist.
  for (int r = 0; r < dgListaPedido->rowCount(); ++r)
    if (QTableWidgetItem* it = dgListaPedido->item(r, 0))
      it->setCheckState(Regras.Lista.Linhas[size_t(r)].Marcador ? Qt::Checked : Qt::Unchecked);
  lbTotal->setText(Regras.Total);
  ExibePagamentos();
}

void TFSelecionarPDVPedido::ExibePagamentos()
{
  std::vector<QStringList> p;
  // Follows the current row, not the ticked ones. With no current row, currentRow gives -1 and
  // that is what is passed on.
  for (const auto& l : Regras.Lista.Pagamentos(dgListaPedido->currentRow()))
    p.push_back({l.Formapagamento, u::Moeda(l.Valorpago), u::Moeda(l.Troco)});
  u::PreencheGrade(dgListaPagamento, p);
}
