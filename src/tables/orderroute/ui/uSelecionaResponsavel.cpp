/*
 * Lets the operator pick one employee from a combo and leaves the answer in Regras.CodFuncionario,
 * which the caller reads after exec. The first showing resets that answer and fills the list; the
 * two buttons then set it and close the window. Nothing is written to the sale here.
 */
#include "tables/orderroute/ui/uSelecionaResponsavel.h"

#include "frame/bvGuarda.h"
#include "platform/ui/bvComponentes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFSelecionaResponsavel::TFSelecionaResponsavel(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
  setObjectName(QStringLiteral("FSelecionaResponsavel"));
  setWindowTitle(QStringLiteral("Selecione o Responsável"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Funcionario"), this));
  DBLookupComboBox1 = Nomeado(new QComboBox(this), "DBLookupComboBox1");
  l->addWidget(DBLookupComboBox1);
  auto* b = new QHBoxLayout;
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  // With autoDefault on, QDialog would press a button when Enter is hit in the combo.
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  b->addWidget(BitBtn1);
  b->addWidget(BitBtn2);
  l->addLayout(b);
  new bv::ui::TKitEnterTab(this);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // With no row picked the code is 0, the same as the blank first entry, so confirming at once
    // means "no employee" and not a cancel.
    const QVariant v = DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData() : QVariant();
    Regras.Confirma(v.isValid() ? v.toInt() : 0);
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    Regras.Cancela();
    reject();
  });
}

void TFSelecionaResponsavel::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  bv::ui::CentraNaTela(this);
  if (aberto_) return;
  aberto_ = true;
  // Esc rejects the dialog without passing through the Cancelar handler, so the answer must
  // already stand at cancelled.
  Regras.CodFuncionario = -1;
  try {
    DBLookupComboBox1->clear();
    for (const auto& f : TSelecionaResponsavelRegras::QFuncionario())
      DBLookupComboBox1->addItem(f.Descricao, f.Codigo);
    // A combo selects its first entry when filled; this puts it back to nothing chosen.
    DBLookupComboBox1->setCurrentIndex(-1);
  } catch (const std::exception& ex) {
    bv::TGuarda(QStringLiteral("TFSelecionaResponsavel.FormShow"), QStringLiteral("Erro ao listar os funcionários"))
        .Falha(ex);
    // Without the list there is nothing to choose: the window shuts as cancelled, so no choice is written.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
  }
}
