#include "till/ui/uPesquisaPresenteados.h"

#include "frame/ui/uCorJanela.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

TFPesquisaPresenteado::TFPesquisaPresenteado(TListaPresentesRegras& regras, QWidget* parent)
    : QDialog(parent), regras_(regras)
{
  setObjectName(QStringLiteral("FPesquisaPresenteado"));
  setWindowTitle(QStringLiteral("Pesquisa Presenteado"));
  auto* raiz = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* campos = new QGridLayout;
  edtCodigo = Nomeado(new QLineEdit, "edtCodigo");
  edtNome1 = Nomeado(new QLineEdit, "edtNome1");
  edtNome2 = Nomeado(new QLineEdit, "edtNome2");
  const std::pair<const char*, QLineEdit*> c[] = {
      {"Código Lista", edtCodigo}, {"Presenteado 1", edtNome1}, {"Presenteado 2", edtNome2}};
  for (int i = 0; i < 3; ++i) {
    campos->addWidget(new QLabel(QString::fromUtf8(c[i].first)), 0, i);
    campos->addWidget(c[i].second, 1, i);
    c[i].second->installEventFilter(this);
    connect(c[i].second, &QLineEdit::textEdited, this, [this, i](const QString& t) {
      const int achada = regras_.PesquisaLista(i, t);
      for (int l = 0; l < int(ordem_.size()); ++l)
        if (ordem_[size_t(l)] == achada) DBGrid1->selectRow(l);
    });
  }
  raiz->addLayout(campos);
  DBGrid1 = u::NovaGrade("DBGrid1", {QStringLiteral("Código Lista"), QStringLiteral("Presenteado 1"),
                                     QStringLiteral("Presenteado 2")});
  raiz->addWidget(DBGrid1, 1);
  DBGrid1->installEventFilter(this);
  // The lists are the drop-down's own: moving in them moves its current list.
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) {
    if (!ordenando_ && l >= 0 && l < int(ordem_.size())) regras_.ListaAtual = ordem_[size_t(l)];
  });
  auto* botoes = new QHBoxLayout;
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar")), "btnConfirmar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar")), "btnCancelar");
  botoes->addStretch();
  for (QPushButton* b : {btnConfirmar, btnCancelar}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  Ordena(0);
  resize(560, 420);
}

void TFPesquisaPresenteado::Ordena(int coluna)
{
  coluna_ = coluna;
  ordem_ = regras_.OrdemPesquisa(coluna);
  std::vector<QStringList> linhas;
  for (int i : ordem_) {
    const auto& l = regras_.Listas[size_t(i)];
    linhas.push_back({QString::number(l.Codpresente), l.Nome1, l.Nome2});
  }
  // Reordered, the list stays on the current one.
  ordenando_ = true;
  u::PreencheGrade(DBGrid1, linhas);
  for (int l = 0; l < int(ordem_.size()); ++l)
    if (ordem_[size_t(l)] == regras_.ListaAtual) DBGrid1->selectRow(l);
  ordenando_ = false;
}

int TFPesquisaPresenteado::Escolhida() const
{
  const int l = DBGrid1->currentRow();
  return l >= 0 && l < int(ordem_.size()) ? ordem_[size_t(l)] : -1;
}

bool TFPesquisaPresenteado::eventFilter(QObject* o, QEvent* e)
{
  // Enter in the list takes its row, as "Confirmar" does.
  if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      btnConfirmar->click();
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn) {
    if (o == edtCodigo && coluna_ != 0) Ordena(0);
    if (o == edtNome1 && coluna_ != 1) Ordena(1);
    if (o == edtNome2 && coluna_ != 2) Ordena(2);
  }
  return QDialog::eventFilter(o, e);
}
