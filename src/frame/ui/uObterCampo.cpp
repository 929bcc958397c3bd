#include "frame/ui/uObterCampo.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "platform/ui/bvSenhaAsteriscos.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFObterCampo* FObterCampo = nullptr;

using bv::ui::Nomeado;

TFObterCampo::TFObterCampo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
  setObjectName(QStringLiteral("FObterCampo"));
  setModal(true);
  GroupBox1 = Nomeado(new QGroupBox(this), "GroupBox1");
  lbTitulo = Nomeado(new QLabel(GroupBox1), "lbTitulo");
  Edit1 = Nomeado(new QLineEdit(GroupBox1), "Edit1");
  bv::ui::SenhaComAsteriscos(Edit1); // a password shows as stars
  auto* g = new QVBoxLayout(GroupBox1);
  g->addWidget(lbTitulo);
  g->addWidget(Edit1);
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("&Confirmar"), this), "btnConfirmar");
  btnConfirmar->setDefault(true);
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("C&ancelar"), this), "btnCancelar");
  pnTeclado = Nomeado(new QFrame(this), "pnTeclado");
  pnTeclado->setFixedHeight(200);
  auto* lt = new QVBoxLayout(pnTeclado);
  lt->setContentsMargins(0, 0, 0, 0);
  lt->addWidget(Nomeado(new bv::ui::TTouchKeyboard(bv::ui::TLayoutTeclado::Completo, pnTeclado), "TouchKeyboard1"));

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  auto* janela = new QVBoxLayout(this);
  janela->setSizeConstraint(QLayout::SetNoConstraint);
  janela->addWidget(GroupBox1);
  janela->addLayout(botoes);
  janela->addWidget(pnTeclado);
  resize(420, 340);

  Edit1->installEventFilter(this);
  connect(btnConfirmar, &QPushButton::clicked, this, &TFObterCampo::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &TFObterCampo::reject);
}

void TFObterCampo::Prepara(const bv::ui::PedidoCampo& p)
{
  setWindowTitle(p.Titulo);
  lbTitulo->setText(p.Rotulo);
  Operacao = p.Operacao;
  TamanhoMaximo = p.TamanhoMaximo;
  ValorInicial = p.ValorInicial;
  Valida = p.Valida;
  Edit1->setText(p.Texto);
}

void TFObterCampo::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFObterCampo::FormShow()
{
  if (TFuncoesUteis::ModoToque()) {
    btnConfirmar->setText(QStringLiteral("Confirmar"));
    btnCancelar->setText(QStringLiteral("Cancelar"));
  }
  Edit1->setEchoMode(QLineEdit::Normal);
  switch (Operacao) {
  case bv::ui::tcDouble:
    Edit1->setText(ValorInicial > 0 ? bv::FloatToStr(ValorInicial) : QStringLiteral("0,00"));
    break;
  case bv::ui::tcInteger:
    if (Edit1->text().trimmed().isEmpty()) Edit1->setText(QStringLiteral("0"));
    break;
  case bv::ui::tcSenha:
    Edit1->clear();
    Edit1->setEchoMode(QLineEdit::Password);
    break;
  case bv::ui::tcString:
    break;
  }
  TFuncoesUteis::OcultaTeclado(this, false);
  Edit1->setFocus();
  Edit1->selectAll();
}

bool TFObterCampo::AceitaCaractere(const QString& texto) const
{
  // The digits 0 to 9 only: other scripts' digits are no number for the callers.
  for (const QChar c : texto) {
    const bool digito = bv::IsAsciiDigit(c);
    if (Operacao == bv::ui::tcDouble && !(digito || c == u',')) return false;
    if (Operacao == bv::ui::tcInteger && !digito) return false;
  }
  return TamanhoMaximo <= 0 || Edit1->text().trimmed().size() < TamanhoMaximo;
}

bool TFObterCampo::eventFilter(QObject* o, QEvent* e)
{
  if (o == Edit1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    const bool caractere = !t.isEmpty() && t.at(0).isPrint();
    if (caractere && !AceitaCaractere(t)) return true;
  }
  return QDialog::eventFilter(o, e);
}

void TFObterCampo::accept()
{
  if (Valida) {
    const QString recusa = Valida(Edit1->text());
    if (!recusa.isEmpty()) {
      TFuncoesUteis::ExibeMensagem(recusa, TAPressioneESC);
      Edit1->setFocus();
      return;
    }
  }
  QDialog::accept();
}
