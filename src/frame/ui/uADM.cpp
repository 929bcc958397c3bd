#include "frame/ui/uADM.h"
#include "frame/ui/uCorJanela.h"

#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TFADM* FADM = nullptr;

using bv::ui::Nomeado;

TFADM::TFADM(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
  setObjectName(QStringLiteral("FADM"));
  setModal(true);
  bv::frame::ui::PintaFundoJanela(*this);
  pcPrincipal = Nomeado(new QStackedWidget(this), "pcPrincipal");

  TabSenha = Nomeado(new QWidget(pcPrincipal), "TabSenha");
  Label1 = Nomeado(new QLabel(QStringLiteral("Administrador"), TabSenha), "Label1");
  Label2 = Nomeado(new QLabel(QStringLiteral("Senha"), TabSenha), "Label2");
  DBLookupComboBox1 = Nomeado(new QComboBox(TabSenha), "DBLookupComboBox1");
  edtSenha = Nomeado(new QLineEdit(TabSenha), "edtSenha");
  edtSenha->setEchoMode(QLineEdit::Password);
  auto* ls = new QGridLayout(TabSenha);
  ls->addWidget(Label1, 0, 0);
  ls->addWidget(DBLookupComboBox1, 0, 1);
  ls->addWidget(Label2, 1, 0);
  ls->addWidget(edtSenha, 1, 1);

  TabCartao = Nomeado(new QWidget(pcPrincipal), "TabCartao");
  Label3 = Nomeado(new QLabel(QStringLiteral("Informe o Cartão"), TabCartao), "Label3");
  lbMenuFiscal = Nomeado(new QLabel(QStringLiteral("F1 - Selecionar Usuário"), TabCartao), "lbMenuFiscal");
  edtCartao = Nomeado(new QLineEdit(TabCartao), "edtCartao");
  edtCartao->setEchoMode(QLineEdit::Password);
  bv::ui::CampoCartao(edtCartao);
  auto* lc = new QVBoxLayout(TabCartao);
  lc->addWidget(Label3);
  lc->addWidget(edtCartao);
  lc->addWidget(lbMenuFiscal);
  pcPrincipal->addWidget(TabSenha);
  pcPrincipal->addWidget(TabCartao);

  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  for (QPushButton* b : {BitBtn1, BitBtn2})
    b->setAutoDefault(true);
  pnTeclado = Nomeado(new QFrame(this), "pnTeclado");
  pnTeclado->setFixedWidth(192);
  auto* lt = new QVBoxLayout(pnTeclado);
  lt->setContentsMargins(0, 0, 0, 0);
  lt->addWidget(Nomeado(new bv::ui::TTouchKeyboard(pnTeclado), "TouchKeyboard1"));

  // pnFundo: the main panel (the pages) above Panel3 (the buttons); the keypad on the right.
  auto* pnFundo = Nomeado(new QWidget(this), "pnFundo");
  auto* pnPrincipal = Nomeado(new QWidget(pnFundo), "pnPrincipal");
  auto* lp = new QVBoxLayout(pnPrincipal);
  lp->setContentsMargins(0, 0, 0, 0);
  lp->addWidget(pcPrincipal);
  auto* Panel3 = Nomeado(new QWidget(pnFundo), "Panel3");
  auto* lb = bv::ui::LinhaBotoes({BitBtn1, BitBtn2});
  lb->setContentsMargins(0, 0, 0, 0);
  Panel3->setLayout(lb);
  auto* principal = new QVBoxLayout(pnFundo);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->addWidget(pnPrincipal, 1);
  principal->addWidget(Panel3);
  auto* janela = new QHBoxLayout(this);
  janela->setSizeConstraint(QLayout::SetNoConstraint);
  janela->addWidget(pnFundo, 1);
  janela->addWidget(pnTeclado);
  resize(562, 198); // the keypad included
  bv::ui::CentraAoMostrar(this);

  Nomeado(new bv::ui::TKitEnterTab(this), "KitEnterTab1");
  connect(BitBtn1, &QPushButton::clicked, this, &TFADM::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFADM::BitBtn2Click);
  connect(edtCartao, &QLineEdit::textChanged, this, &TFADM::edtCartaoChange);
}

void TFADM::Prepara(const bv::ui::PedidoAutorizacao& p)
{
  Label1->setText(p.Legenda);
  DBLookupComboBox1->clear();
  for (const auto& u : p.Usuarios)
    DBLookupComboBox1->addItem(u.Nome, u.Codigo);
  DBLookupComboBox1->setCurrentIndex(-1); // nobody chosen
  SetSolicitaCartao(p.SolicitaCartao);
}

void TFADM::SetSolicitaCartao(bool v)
{
  FSolicitaCartao = v;
  if (v) {
    edtCartao->clear();
    pcPrincipal->setCurrentWidget(TabCartao);
    edtCartao->setFocus();
  } else {
    edtSenha->clear();
    pcPrincipal->setCurrentWidget(TabSenha);
    DBLookupComboBox1->setFocus();
  }
}

void TFADM::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFADM::FormShow()
{
  TFuncoesUteis::OcultaTeclado(this, true);
  // A touch till keeps the keypad: the window tall enough for its five rows of keys.
  if (!pnTeclado->isHidden()) resize(width(), qMax(height(), sizeHint().height()));
  setFixedSize(size()); // a tool-window border: not resizable
  SetSolicitaCartao(FSolicitaCartao);
}

void TFADM::keyPressEvent(QKeyEvent* e)
{
  FormKeyDown(e);
}

void TFADM::FormKeyDown(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    BitBtn2Click();
    return;
  }
  if (e->key() == Qt::Key_F1 && FSolicitaCartao) {
    SetSolicitaCartao(false);
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFADM::BitBtn1Click()
{
  accept();
}

void TFADM::BitBtn2Click()
{
  reject();
}

void TFADM::edtCartaoChange()
{
  CartaoDigitado = edtCartao->text(); // a card reader types into the edit
}

bv::ui::RespostaAutorizacao TFADM::Resposta() const
{
  bv::ui::RespostaAutorizacao r;
  r.Cartao = FSolicitaCartao;
  if (r.Cartao) {
    r.CartaoDigitado = CartaoDigitado;
    return r;
  }
  const QVariant codigo = DBLookupComboBox1->currentData();
  r.Codigo = codigo.isValid() ? codigo.toInt() : 0;
  r.Senha = edtSenha->text();
  return r;
}
