#include "payment/road/ui/uDescAcrescVenda.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/BrMoeda.h"
#include "platform/ui/bvComponentes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using bv::ui::Nomeado;

namespace {

double Le(const QLineEdit* e)
{
  QString t = e->text();
  t.remove(u'%');
  t.remove(u' ');
  return t.isEmpty() ? 0 : bv::StrToFloatDef(t, 0);
}

// "% 5,00", and "-% 5,00" below zero.
QString Percentual(double v)
{
  return (v < 0 ? QStringLiteral("-% ") : QStringLiteral("% ")) + bv::FormataMoeda(std::abs(v));
}

} // namespace

TFDescAcrescVenda::TFDescAcrescVenda(TVenda& venda, QWidget* parent) : QDialog(parent), venda_(venda)
{
  setObjectName(QStringLiteral("FDescAcrescVenda"));
  setWindowTitle(QStringLiteral("Desconto / Acréscimo"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* fora = new QHBoxLayout(this);
  auto* raiz = new QVBoxLayout();
  fora->addLayout(raiz);
  auto* campos = new QFormLayout();
  edtAcrescimo = Nomeado(new QLineEdit(this), "edtAcrescimo");
  edtAcrescimoPerc = Nomeado(new QLineEdit(this), "edtAcrescimoPerc");
  edtDesconto = Nomeado(new QLineEdit(this), "edtDesconto");
  edtDescontoPerc = Nomeado(new QLineEdit(this), "edtDescontoPerc");
  campos->addRow(QStringLiteral("Acréscimo (R$)"), edtAcrescimo);
  campos->addRow(QStringLiteral("Acréscimo (%)"), edtAcrescimoPerc);
  campos->addRow(QStringLiteral("Desconto (R$)"), edtDesconto);
  campos->addRow(QStringLiteral("Desconto (%)"), edtDescontoPerc);
  raiz->addLayout(campos);
  GroupBox2 = Nomeado(new QWidget(this), "GroupBox2");
  auto* bases = new QFormLayout(GroupBox2);
  edtBaseDesconto = Nomeado(new QLineEdit(GroupBox2), "edtBaseDesconto");
  edtBaseAcrescimo = Nomeado(new QLineEdit(GroupBox2), "edtBaseAcrescimo");
  for (QLineEdit* e : {edtBaseDesconto, edtBaseAcrescimo}) {
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setFocusPolicy(Qt::NoFocus);
  }
  bases->addRow(Nomeado(new QLabel(QStringLiteral("Base Desconto Correspondente a Itens Fora da Promoção"), GroupBox2),
                        "Label12"));
  bases->addRow(QStringLiteral("Base Desconto"), edtBaseDesconto);
  bases->addRow(QStringLiteral("Base Acréscimo"), edtBaseAcrescimo);
  raiz->addWidget(GroupBox2);
  auto* botoes = new QHBoxLayout();
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Gravar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  raiz->addLayout(botoes);
  pnTeclado = Nomeado(new bv::ui::TTouchKeyboard(bv::ui::TLayoutTeclado::Numerico, this), "pnTeclado");
  fora->addWidget(pnTeclado);
  setTabOrder(edtAcrescimo, edtAcrescimoPerc);
  setTabOrder(edtAcrescimoPerc, edtDesconto);
  setTabOrder(edtDesconto, edtDescontoPerc);
  for (QLineEdit* e : {edtAcrescimo, edtAcrescimoPerc, edtDesconto, edtDescontoPerc})
    e->installEventFilter(this);
  // Enter moves on through the four fields to "Gravar", and presses the focused button.
  new bv::ui::TKitEnterTab(this);
  setTabOrder(edtDescontoPerc, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Gravar(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDescAcrescVenda::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  try {
    Regras.Prepara(venda_);
    GroupBox2->setVisible(Regras.MostraBases);
    // Off a touch till the keypad goes and the window narrows by it.
    if (!TFuncoesUteis::ModoToque() && !pnTeclado->isHidden()) {
      const int teclado = pnTeclado->width();
      pnTeclado->hide();
      // The layout lets the window go narrower only once it has dropped the hidden keypad.
      layout()->activate();
      resize(width() - (teclado + 3), height());
    }
    // A tool window of a fixed size, as tall as what it shows (shorter without the bases), centred on the
    // screen whichever window opened it.
    layout()->activate();
    setFixedSize(width(), sizeHint().height());
    bv::ui::CentraNaTela(this);
    Mostra();
  } catch (const std::exception& x) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("TFDescAcrescVenda.FormShow"), x,
                              QStringLiteral("Erro ao carregar a venda"));
  }
}

void TFDescAcrescVenda::Le()
{
  Regras.Acrescimo = ::Le(edtAcrescimo);
  Regras.AcrescimoPerc = ::Le(edtAcrescimoPerc);
  Regras.Desconto = ::Le(edtDesconto);
  Regras.DescontoPerc = ::Le(edtDescontoPerc);
}

void TFDescAcrescVenda::Mostra()
{
  edtAcrescimo->setText(bv::FormataMoeda(Regras.Acrescimo));
  edtAcrescimoPerc->setText(Percentual(Regras.AcrescimoPerc));
  edtDesconto->setText(bv::FormataMoeda(Regras.Desconto));
  edtDescontoPerc->setText(Percentual(Regras.DescontoPerc));
  edtBaseDesconto->setText(bv::FormataMoeda(Regras.BaseDesconto));
  edtBaseAcrescimo->setText(bv::FormataMoeda(Regras.BaseAcrescimo));
}

void TFDescAcrescVenda::Gravar()
{
  try {
    Le();
    if (Regras.Gravar(venda_))
      accept();
    else
      edtDesconto->setFocus();
  } catch (const std::exception& x) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("TFDescAcrescVenda.Gravar"), x,
                              QStringLiteral("Erro ao gravar o desconto da venda"));
  }
}

bool TFDescAcrescVenda::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::FocusIn) {
    Le();
    if (o == edtAcrescimoPerc) OldPercAcres = Regras.AcrescimoPerc;
    if (o == edtDescontoPerc) OldPercDesc = Regras.DescontoPerc;
  } else if (e->type() == QEvent::FocusOut) {
    Sai(o);
  }
  return QDialog::eventFilter(o, e);
}

void TFDescAcrescVenda::Sai(QObject* o)
{
  Le();
  if (o == edtAcrescimo) Regras.SaiAcrescimo();
  else if (o == edtAcrescimoPerc) Regras.SaiAcrescimoPerc(OldPercAcres);
  else if (o == edtDesconto) Regras.SaiDesconto();
  else if (o == edtDescontoPerc) Regras.SaiDescontoPerc(OldPercDesc);
  Mostra();
}
