#include "backoffice/ui/uEditarLista.h"

#include "backoffice/bvModeloTabela.h"
#include "backoffice/ui/DBGridC.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFEditarLista::TFEditarLista(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FEditarLista"));
  setWindowTitle(QStringLiteral("Alterar Coluna"));
  auto* v = new QVBoxLayout(this);
  clCampos = Nomeado(new QListWidget(this), "clCampos");
  v->addWidget(clCampos, 1);
  auto* p = Nomeado(new QWidget(this), "Panel1");
  auto* h = new QHBoxLayout(p);
  h->addWidget(Nomeado(new QLabel(QStringLiteral("Tamanho da Fonte"), p), "Label3"));
  EdtFonte = Nomeado(new QLineEdit(p), "EdtFonte");
  // Digits only: no group separator of the locale either ("1,1" would read as no size).
  auto* digitos = new QIntValidator(1, 72, EdtFonte);
  QLocale semSeparador = QLocale::c();
  semSeparador.setNumberOptions(QLocale::RejectGroupSeparator);
  digitos->setLocale(semSeparador);
  EdtFonte->setValidator(digitos);
  h->addWidget(EdtFonte);
  CBNegrito = Nomeado(new QCheckBox(QStringLiteral("Negrito"), p), "CBNegrito");
  h->addWidget(CBNegrito);
  auto* restaurar = Nomeado(new QPushButton(QStringLiteral("Restaurar Padrão"), p), "btnLimparXXX");
  restaurar->setAutoDefault(false);
  h->addWidget(restaurar);
  v->addWidget(p);
  connect(restaurar, &QPushButton::clicked, this, [this] {
    Restaurar = true;
    accept();
  });
  connect(EdtFonte, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void EditarLista(TDBGridC& grade)
{
  auto* m = grade.Modelo();
  if (!m) return;
  TFEditarLista w(&grade);
  // In the order the grid shows its columns.
  for (int v = 0; v < grade.horizontalHeader()->count(); ++v) {
    const int i = grade.horizontalHeader()->logicalIndex(v);
    if (i < 0 || i >= m->Colunas().Count()) continue;
    const auto& c = m->Colunas()[i];
    if (c.Titulo == c.Campo) continue;
    auto* item = new QListWidgetItem(c.Titulo, w.clCampos);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(grade.isColumnHidden(i) ? Qt::Unchecked : Qt::Checked);
  }
  w.CBNegrito->setChecked(grade.font().bold());
  w.EdtFonte->setText(QString::number(grade.font().pointSize()));
  w.clCampos->setFocus();
  w.exec();
  if (w.Restaurar) {
    grade.RestauraPadrao();
  } else {
    for (int r = 0; r < w.clCampos->count(); ++r) {
      const QListWidgetItem* item = w.clCampos->item(r);
      for (int i = 0; i < m->Colunas().Count(); ++i)
        if (m->Colunas()[i].Titulo == item->text()) grade.setColumnHidden(i, item->checkState() != Qt::Checked);
    }
    QFont f = grade.font();
    // An emptied size keeps the grid's.
    if (const int n = w.EdtFonte->text().toInt(); n > 0) f.setPointSize(n);
    f.setBold(w.CBNegrito->isChecked());
    grade.setFont(f);
  }
  TFuncoesUteis::LiberaMemoria();
}
