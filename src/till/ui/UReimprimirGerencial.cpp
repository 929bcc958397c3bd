#include "till/ui/UReimprimirGerencial.h"

#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

TFReimprimirGerencial::TFReimprimirGerencial(TReimprimirGerencialRegras& regras, QWidget* parent)
    : QDialog(parent), regras_(regras)
{
  setObjectName(QStringLiteral("FReimprimirGerencial"));
  setWindowTitle(QStringLiteral("Reimprimir Cupom Gerencial"));
  auto* raiz = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* topo = new QHBoxLayout;
  edtData = Nomeado(new QDateEdit, "edtData");
  edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  edtData->setCalendarPopup(true);
  btnPesquisar = Nomeado(new QPushButton(QStringLiteral("Pesquisar")), "btnPesquisar");
  topo->addWidget(edtData);
  topo->addWidget(btnPesquisar);
  topo->addStretch();
  raiz->addLayout(topo);
  DBGrid1 = u::NovaGrade("DBGrid1",
                         {QStringLiteral("Data / Hora"), QStringLiteral("Nº NF"), QStringLiteral("Nº Caixa"),
                          QStringLiteral("Cliente"), QStringLiteral("Pagamento"), QStringLiteral("R$ Pago")});
  raiz->addWidget(DBGrid1, 1);
  auto* botoes = new QHBoxLayout;
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar")), "btnConfirmar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar")), "btnCancelar");
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  for (QPushButton* b : {btnPesquisar, btnConfirmar, btnCancelar})
    b->setAutoDefault(false);
  connect(btnPesquisar, &QPushButton::clicked, this, [this] { u::Protegido(this, [this] { Pesquisa(); }); });
  connect(btnConfirmar, &QPushButton::clicked, this, [this] { u::Protegido(this, [this] { Confirma(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(820, 480);
}

void TFReimprimirGerencial::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (mostrado_) return;
  mostrado_ = true;
  u::Protegido(this, [this] { Mostra(); });
}

void TFReimprimirGerencial::Mostra()
{
  edtData->setDate(QDate::currentDate());
  regras_.Mostrado();
  Preenche();
}

void TFReimprimirGerencial::Pesquisa()
{
  if (regras_.Pesquisa(edtData->date().toString(QStringLiteral("dd/MM/yyyy")))) Preenche();
  DBGrid1->setFocus();
}

void TFReimprimirGerencial::Preenche()
{
  std::vector<QStringList> linhas;
  for (const auto& l : regras_.Linhas)
    linhas.push_back({bv::DateTimeToStr(l.Datahora), QString::number(l.Numeronf), l.Numerocaixa, l.Cliente,
                      l.Formapagamento, u::Moeda(l.Valorpago)});
  u::PreencheGrade(DBGrid1, linhas);
  if (!linhas.empty()) DBGrid1->selectRow(0);
  DBGrid1->setFocus();
}

void TFReimprimirGerencial::Confirma()
{
  if (regras_.Confirma(DBGrid1->currentRow())) accept();
}

bool MostraReimprimirGerencial(TReimprimirGerencialRegras& regras)
{
  TFReimprimirGerencial janela(regras);
  return janela.exec() == QDialog::Accepted;
}
