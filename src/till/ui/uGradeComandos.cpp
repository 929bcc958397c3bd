#include "till/ui/uGradeComandos.h"

#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"

#include <QHeaderView>
#include <QLineEdit>

QTableWidget* bv::pdv::ui::NovaGrade(const char* nome, const QStringList& titulos)
{
  auto* g = bv::ui::Nomeado(new QTableWidget(0, int(titulos.size())), nome);
  g->setHorizontalHeaderLabels(titulos);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the list for the window's next control; the arrows choose the row.
  g->setTabKeyNavigation(false);
  g->setAlternatingRowColors(true);
  bv::ui::ColunasCabem(g, true); // every title and value in view whole, every column in sight
  QPalette p = g->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, QColor(233, 233, 233));
  g->setPalette(p);
  bv::frame::ui::PintaSelecaoLista(*g);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

void bv::pdv::ui::PreencheGrade(QTableWidget* g, const std::vector<QStringList>& linhas)
{
  const int atual = g->currentRow();
  g->setRowCount(int(linhas.size()));
  for (int l = 0; l < int(linhas.size()); ++l)
    for (int c = 0; c < g->columnCount(); ++c)
      g->setItem(l, c, new QTableWidgetItem(linhas[size_t(l)].value(c)));
  if (!linhas.empty()) g->selectRow(atual >= 0 && atual < int(linhas.size()) ? atual : 0);
}

QString bv::pdv::ui::Moeda(double v)
{
  return bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

QLineEdit* bv::pdv::ui::CampoData(const char* nome)
{
  auto* e = bv::ui::Nomeado(new QLineEdit, nome);
  e->setInputMask(QStringLiteral("99/99/9999;_"));
  return e;
}

QString bv::pdv::ui::TextoData(const QLineEdit* e)
{
  return e->text().contains(u'_') ? QString() : e->text();
}
