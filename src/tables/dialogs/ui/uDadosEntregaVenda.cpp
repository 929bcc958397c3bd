/*
 * Shows a modal form for a sale's delivery fee, observation and volumes, and hands back what was
 * typed. Edita drives it: the fee is put in as text, the dialog runs, and the fields are copied to
 * the caller's variables only after acceptance. The confirm button accepts only when LeTaxa can
 * parse the fee, so Edita can parse the same text again without testing the result.
 */
#include "tables/dialogs/ui/uDadosEntregaVenda.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

QLabel* Rotulo(const QString& texto, QWidget* dono)
{
  auto* l = new QLabel(texto, dono);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(27);
  l->setFont(f);
  return l;
}

} // namespace

TFDadosEntregaVenda::TFDadosEntregaVenda(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FDadosEntregaVenda"));
  setWindowTitle(QStringLiteral("Dados Entrega"));
  // CustomizeWindowHint turns off the default title bar controls, so only the title is asked for
  // and the window is left through its buttons or the keyboard.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // A tool window's border: the size is fixed.
  setFixedSize(665, 298);
  auto* raiz = new QVBoxLayout(this);
  // Tight enough for the three fields and the buttons to fit the window's 665 x 298.
  raiz->setContentsMargins(8, 4, 8, 4);
  raiz->setSpacing(2);
  QFont grande(QStringLiteral("Tahoma"));
  grande.setPixelSize(27);
  QFont texto(QStringLiteral("Tahoma"));
  texto.setPixelSize(21);
  raiz->addWidget(Rotulo(QStringLiteral("Taxa Entrega"), this));
  edtValorEntrega = Nomeado(new QLineEdit(this), "edtValorEntrega");
  edtValorEntrega->setFont(grande);
  edtValorEntrega->setAlignment(Qt::AlignRight);
  raiz->addWidget(edtValorEntrega);
  raiz->addWidget(Rotulo(QStringLiteral("Observação"), this));
  edtObsEntrega = Nomeado(new QLineEdit(this), "edtObsEntrega");
  edtObsEntrega->setFont(texto);
  raiz->addWidget(edtObsEntrega);
  raiz->addWidget(Rotulo(QStringLiteral("Volumes"), this));
  edtVolumesEntrega = Nomeado(new QLineEdit(this), "edtVolumesEntrega");
  edtVolumesEntrega->setFont(texto);
  raiz->addWidget(edtVolumesEntrega);
  auto* botoes = new QHBoxLayout();
  btnConfirmar =
      bv::ui::BotaoComFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "btnConfirmar", this);
  btnCancelar =
      bv::ui::BotaoComFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "btnCancelar", this);
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  botoes->addStretch(1);
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  connect(btnConfirmar, &QToolButton::clicked, this, [this] { btnConfirmarClick(); });
  connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
  // Centred on the screen, whoever opens it.
  bv::ui::CentraAoMostrar(this);
}

void TFDadosEntregaVenda::MostraTaxa(double Taxa)
{
  edtValorEntrega->setText(bv::FormatFloat(QStringLiteral("0.00"), Taxa));
}

bool TFDadosEntregaVenda::LeTaxa(double& Taxa) const
{
  QString t = edtValorEntrega->text().trimmed();
  // Inner spaces go too, so "R$ 12,50" is left as "12,50".
  t.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
  // An emptied field is a valid fee of zero, not an error.
  if (t.isEmpty()) {
    Taxa = 0;
    return true;
  }
  // "1.234,56" or "12,50" as the station writes money; "12.50" as typed on a keypad.
  if (t.contains(QLatin1Char(','))) {
    // Dots must go before the comma becomes one: "2.500,75" turns into "2500,75", then "2500.75".
    // In the other order the decimal point would be removed as well.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Taxa is assigned only on success, so a caller's value survives text that cannot be read.
  if (!ok) return false;
  Taxa = v;
  return true;
}

void TFDadosEntregaVenda::btnConfirmarClick()
{
  double taxa = 0;
  if (!LeTaxa(taxa)) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Taxa de Entrega Inválida!"), TAPressioneESC);
    edtValorEntrega->setFocus();
    edtValorEntrega->selectAll();
    // The dialog stays open with the bad text selected, so the next key replaces it.
    return;
  }
  accept();
}

void TFDadosEntregaVenda::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Observation and volumes start blank at each showing, so text set in them beforehand would be
  // lost; the fee is kept and selected for overtyping.
  edtObsEntrega->clear();
  edtVolumesEntrega->clear();
  edtValorEntrega->setFocus();
  edtValorEntrega->selectAll();
}

void TFDadosEntregaVenda::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFDadosEntregaVenda::Edita(double& Taxa, QString& Observacao, QString& Volumes)
{
  TFDadosEntregaVenda w;
  // Must come before exec, because showEvent selects whatever fee text is already there.
  w.MostraTaxa(Taxa);
  if (w.exec() != QDialog::Accepted) return false;
  w.LeTaxa(Taxa);
  Observacao = w.edtObsEntrega->text();
  Volumes = w.edtVolumesEntrega->text();
  return true;
}
