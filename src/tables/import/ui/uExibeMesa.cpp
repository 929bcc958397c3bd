/*
 * Shows the payments and the products of one order in two read-only tables. The constructor does
 * all the work: it builds both tables, queries TDMPedido for the order's code and fills the rows
 * before the window appears. Nothing is read again while it is open.
 */
#include "tables/import/ui/uExibeMesa.h"

#include "platform/rtl/BrFormat.h"
#include "platform/rtl/BrMoeda.h"
#include "platform/ui/bvComponentes.h"
#include "tables/import/uDMPedido.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

QLabel* Titulo(const QString& texto, const char* nome, QWidget* pai)
{
  auto* l = Nomeado(new QLabel(texto, pai), nome);
  l->setFont(QFont(QStringLiteral("Tahoma"), 10, QFont::Bold));
  l->setAlignment(Qt::AlignCenter);
  return l;
}

QTableWidget* Grade(const QStringList& titulos, const char* nome, QWidget* pai)
{
  auto* g = Nomeado(new QTableWidget(0, int(titulos.size()), pai), nome);
  g->setHorizontalHeaderLabels(titulos);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  // Column 1 takes the spare width, so titulos needs at least two entries.
  g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  return g;
}

// The row must already exist, since QTableWidget does not store an item outside its range; the
// callers therefore set the row count first.
void Preenche(QTableWidget* g, int linha, const QStringList& c)
{
  for (int j = 0; j < c.size(); ++j)
    g->setItem(linha, j, new QTableWidgetItem(c[j]));
}

} // namespace

TFExibeMesa::TFExibeMesa(int Codpedido, QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FExibeMesa"));
  setWindowTitle(QStringLiteral("Informações Gerais"));
  resize(611, 507);
  auto* raiz = new QVBoxLayout(this);

  raiz->addWidget(Titulo(QStringLiteral("Pagamentos"), "pnPagamentos", this));
  DBGridPagamentos = Grade({QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago"),
                            QStringLiteral("Pagador"), QStringLiteral("Hora Pagamento")},
                           "DBGridPagamentos", this);
  // In this table the description stands in column 0, so the stretching set by Grade is moved
  // there and column 1 goes back to a width the operator can drag.
  DBGridPagamentos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  DBGridPagamentos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
  DBGridPagamentos->setFixedHeight(120);
  raiz->addWidget(DBGridPagamentos);

  raiz->addWidget(Titulo(QStringLiteral("Produtos"), "pnProdutos", this));
  DBGridProdutos = Grade({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                          QStringLiteral("R$ Unitário"), QStringLiteral("R$ Total")},
                         "DBGridProdutos", this);
  raiz->addWidget(DBGridProdutos, 1);
  raiz->addWidget(Nomeado(new QLabel(QStringLiteral("Pressione ESC para sair."), this), "Label1"));

  const auto pagamentos = TDMPedido::QListaPagamentos(Codpedido);
  DBGridPagamentos->setRowCount(int(pagamentos.size()));
  for (int i = 0; i < int(pagamentos.size()); ++i) {
    const auto& p = pagamentos[size_t(i)];
    // The payer's name is cut to its first 15 characters; a shorter one stays whole.
    Preenche(DBGridPagamentos, i,
             {p.Descricao, bv::FormataMoeda(p.Valorpago), p.Nomepagador.left(15), p.Horapagamento});
  }
  const auto itens = TDMPedido::QListaProdutos(Codpedido);
  DBGridProdutos->setRowCount(int(itens.size()));
  for (int i = 0; i < int(itens.size()); ++i) {
    const auto& l = itens[size_t(i)];
    // The texts follow the order of the header titles, with the description cut to 50 characters.
    Preenche(DBGridProdutos, i,
             {QString::number(l.Codproduto), l.Descricao.left(50),
              bv::FormatFloat(QStringLiteral("0.###"), l.Quantidade), bv::FormataMoeda(l.Valorunitario),
              bv::FormataMoeda(l.Valortotal)});
  }
  // Takes the larger of each dimension: a minimum hint of 640 by 400 against 611 by 507 would give
  // 640 by 507.
  setFixedSize(size().expandedTo(minimumSizeHint()));
  bv::ui::CentraAoMostrar(this); // on the screen, not on the window that opens it
}

void TFExibeMesa::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    // Ends exec() with Rejected.
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}
