#include "till/ui/uConsultaClienteLimite.h"

#include "frame/uFuncoesUteis.h"
#include "frame/ui/uCorJanela.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

namespace {

void Negrito(QWidget* w, bool negrito)
{
  QFont f = w->font();
  f.setBold(negrito);
  w->setFont(f);
}

} // namespace

TFConsultaCliente::TFConsultaCliente(TConsultaClienteLimiteRegras& regras, QWidget* parent)
    : QDialog(parent), regras_(regras)
{
  setObjectName(QStringLiteral("FConsultaCliente"));
  setWindowTitle(QStringLiteral("Consulta Cliente"));
  auto* raiz = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* busca = new QGridLayout;
  lbNome = new QLabel(QStringLiteral("Razão Social / Nome"));
  lbCnpjCpf = new QLabel(QStringLiteral("CNPJ / CPF"));
  edtNome = Nomeado(new QLineEdit, "edtNome");
  edtCnpjCpf = Nomeado(new QLineEdit, "edtCnpjCpf");
  busca->addWidget(lbNome, 0, 0);
  busca->addWidget(lbCnpjCpf, 0, 1);
  busca->addWidget(edtNome, 1, 0);
  busca->addWidget(edtCnpjCpf, 1, 1);
  raiz->addLayout(busca);
  DBGrid1 = u::NovaGrade("DBGrid1", {QStringLiteral("Código"), QStringLiteral("Razão Social / Nome"),
                                     QStringLiteral("CNPJ / CPF"), QStringLiteral("Situação")});
  raiz->addWidget(DBGrid1, 1);
  auto* valores = new QGridLayout;
  edtLimite = Nomeado(new QLineEdit, "edtLimite");
  edtDisponivel = Nomeado(new QLineEdit, "edtDisponivel");
  for (QLineEdit* e : {edtLimite, edtDisponivel}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
  }
  mmObservacao = Nomeado(new QPlainTextEdit, "mmObservacao");
  mmObservacao->setReadOnly(true);
  mmObservacao->setFocusPolicy(Qt::NoFocus);
  valores->addWidget(new QLabel(QStringLiteral("Limite")), 0, 0);
  valores->addWidget(edtLimite, 1, 0);
  valores->addWidget(new QLabel(QStringLiteral("Disponivel")), 0, 1);
  valores->addWidget(edtDisponivel, 1, 1);
  valores->addWidget(new QLabel(QStringLiteral("Observações")), 2, 0);
  valores->addWidget(mmObservacao, 3, 0, 1, 2);
  raiz->addLayout(valores);
  pnTeclado = Nomeado(new QWidget, "pnTeclado");
  (new QVBoxLayout(pnTeclado))->addWidget(new bv::ui::TTouchKeyboard);
  raiz->addWidget(pnTeclado);
  for (QWidget* w :
       {static_cast<QWidget*>(edtNome), static_cast<QWidget*>(edtCnpjCpf), static_cast<QWidget*>(DBGrid1)})
    w->installEventFilter(this);
  connect(edtNome, &QLineEdit::textEdited, this, [this](const QString& t) {
    u::Protegido(this, [&] {
      regras_.LocalizaNome(t);
      Exibe();
    });
  });
  connect(edtCnpjCpf, &QLineEdit::textEdited, this, [this](const QString& t) {
    u::Protegido(this, [&] {
      regras_.LocalizaDocumento(t);
      Exibe();
    });
  });
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) {
    if (exibindo_) return;
    u::Protegido(this, [&] {
      regras_.Seleciona(l);
      Exibe();
    });
  });
  resize(760, 560);
}

void TFConsultaCliente::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (mostrado_) return;
  mostrado_ = true;
  u::Protegido(this, [this] { TFuncoesUteis::OcultaTeclado(this, false); });
  u::Protegido(this, [this] {
    regras_.Mostrado();
    std::vector<QStringList> linhas;
    for (const auto& c : regras_.Clientes)
      linhas.push_back({QString::number(c.Codcliente), c.Razaosocialnome, c.Cnpjcpf,
                        TConsultaClienteLimiteRegras::Situacao(c)});
    exibindo_ = true;
    u::PreencheGrade(DBGrid1, linhas);
    exibindo_ = false;
    Exibe();
    edtNome->setFocus();
  });
}

void TFConsultaCliente::Exibe()
{
  exibindo_ = true;
  if (regras_.Atual >= 0) DBGrid1->selectRow(regras_.Atual);
  exibindo_ = false;
  edtLimite->setText(regras_.Limite);
  edtDisponivel->setText(regras_.Disponivel);
  mmObservacao->setPlainText(regras_.Atual >= 0 ? regras_.Clientes[size_t(regras_.Atual)].Observacao
                                                : QString());
}

bool TFConsultaCliente::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    const bool foco = e->type() == QEvent::FocusIn;
    if (o == edtNome) Negrito(lbNome, foco);
    if (o == edtCnpjCpf) Negrito(lbCnpjCpf, foco);
    if (o == DBGrid1) Negrito(DBGrid1, foco);
  }
  // Any key in the list shows the current customer's available amount again, once the list has moved.
  if (o == DBGrid1 && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Escape)
      QTimer::singleShot(0, this, [this] {
        u::Protegido(this, [this] {
          regras_.Seleciona(DBGrid1->currentRow());
          Exibe();
        });
      });
  }
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      (o == edtNome      ? static_cast<QWidget*>(edtCnpjCpf)
       : o == edtCnpjCpf ? static_cast<QWidget*>(DBGrid1)
                         : edtNome)
          ->setFocus();
      return true;
    }
    if (tecla == Qt::Key_Escape) {
      edtNome->clear();
      edtCnpjCpf->clear();
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

bool MostraConsultaCliente(TConsultaClienteLimiteRegras& regras)
{
  TFConsultaCliente janela(regras);
  return janela.exec() == QDialog::Accepted;
}
