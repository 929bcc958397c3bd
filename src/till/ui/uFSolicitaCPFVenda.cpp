#include "till/ui/uFSolicitaCPFVenda.h"

#include "frame/ui/uCorJanela.h"
#include "platform/ui/bvComponentes.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/ui/uGradeComandos.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

using bv::ui::Nomeado;

TFSolicitaCPFVenda::TFSolicitaCPFVenda(TSolicitaCPFVendaRegras& regras, QWidget* parent)
    : QDialog(parent), regras_(regras)
{
  setObjectName(QStringLiteral("FSolicitaCPFVenda"));
  setWindowTitle(QStringLiteral("Dados do Consumidor"));
  auto* grade = new QGridLayout(bv::frame::ui::PainelJanela(*this));
  edtCpfCnpj = Nomeado(new QLineEdit, "edtCpfCnpj");
  edtCpfCnpj->setMaxLength(18);
  edtNome = Nomeado(new QLineEdit, "edtNome");
  edtNome->setMaxLength(65);
  grade->addWidget(new QLabel(QStringLiteral("CPF / CNPJ")), 0, 0);
  grade->addWidget(edtCpfCnpj, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Consumidor")), 1, 0);
  grade->addWidget(edtNome, 1, 1);
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("&Confirmar")), "btnConfirmar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("C&ancelar")), "btnCancelar");
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QPushButton* b : {btnConfirmar, btnCancelar}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  grade->addLayout(botoes, 2, 0, 1, 2);
  connect(btnConfirmar, &QPushButton::clicked, this, &TFSolicitaCPFVenda::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &TFSolicitaCPFVenda::reject);

  // Letters stay (upper-cased) for the alphanumeric CNPJ; anything else that is not part of a document
  // is dropped as it is typed.
  connect(edtCpfCnpj, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString aceito = TSolicitaCPFVendaRegras::TextoAceito(t);
    if (aceito == t) return;
    const int cursor = edtCpfCnpj->cursorPosition() - int(t.size() - aceito.size());
    edtCpfCnpj->setText(aceito);
    edtCpfCnpj->setCursorPosition(std::max(0, cursor));
  });
  edtCpfCnpj->setText(regras_.Documento);
  edtNome->setText(regras_.Nome);
  verificado_ = regras_.Documento;
  for (QLineEdit* e : {edtCpfCnpj, edtNome})
    e->installEventFilter(this);
  for (QPushButton* b : findChildren<QPushButton*>())
    b->installEventFilter(this); // F10 wherever the focus is, Enter on a button
  setTabOrder(edtCpfCnpj, edtNome);
  edtCpfCnpj->setFocus();
}

bool TFSolicitaCPFVenda::SaiDocumento()
{
  if (verificando_) return true;
  verificando_ = true;
  const bool digitado = !edtCpfCnpj->text().trimmed().isEmpty();
  regras_.Documento = edtCpfCnpj->text();
  regras_.Nome = edtNome->text();
  regras_.SaiDocumento();
  edtCpfCnpj->setText(regras_.Documento);
  edtNome->setText(regras_.Nome);
  verificado_ = regras_.Documento;
  verificando_ = false;
  return !digitado || !regras_.Documento.isEmpty();
}

bool TFSolicitaCPFVenda::eventFilter(QObject* o, QEvent* e)
{
  // A refused document keeps the cursor in its field, so the document typed again never lands in the name.
  if (o == edtCpfCnpj && e->type() == QEvent::FocusOut) {
    if (!verificadoNaTecla_ && !SaiDocumento()) // else checked by the key that moves on
      QMetaObject::invokeMethod(edtCpfCnpj, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
  }
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (o == edtCpfCnpj && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab)) {
      if (SaiDocumento()) {
        verificadoNaTecla_ = true;
        focusNextChild();
        verificadoNaTecla_ = false;
      }
      return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && qobject_cast<QLineEdit*>(o)) {
      focusNextChild();
      return true;
    }
    // Enter on "Confirmar" or "Cancelar" presses it.
    if (qobject_cast<QPushButton*>(o) && bv::ui::PressionaBotaoFocado(this, static_cast<QKeyEvent*>(e))) return true;
    if (tecla == Qt::Key_F10) {
      // The choice goes to the customer search of the sale on screen; the window ends cancelled in every
      // case.
      bv::pdv::ui::Protegido(this, [] {
        TPDV::SelecionaClienteVenda(bv::pdv::Estacao().VendaNaTela({&TVenda::Codvenda}).Codvenda);
      });
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFSolicitaCPFVenda::accept()
{
  // Confirmed by its shortcut, the document has not left its field yet.
  if (edtCpfCnpj->text() != verificado_) {
    SaiDocumento();
    if (edtCpfCnpj->text().isEmpty()) return; // refused: the window stays open
  }
  regras_.Documento = edtCpfCnpj->text();
  regras_.Nome = edtNome->text();
  regras_.ConfirmaNome();
  edtNome->setText(regras_.Nome);
  QDialog::accept();
}

bool MostraSolicitaCPFVenda(TSolicitaCPFVendaRegras& regras)
{
  TFSolicitaCPFVenda janela(regras);
  return janela.exec() == QDialog::Accepted;
}
