/*
 * Builds the frame the touch windows derive from: a body layout that subclasses fill through
 * corpo_, above a footer with the logo. The window takes the keyboard when shown and again when a
 * modal window over it closes. Botao and Titulo create styled children but put them in no layout,
 * so the subclass has to place them.
 */
#include "tables/touch/ui/uctJanela.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFctJanela::TFctJanela(const QString& nome, const QString& fundo, QWidget* parent) : QDialog(parent)
{
  setObjectName(nome);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_StyledBackground, true);
  // A Qt type selector matches derived classes too, so this rule paints each subclass with the
  // fundo it passed.
  setStyleSheet(QStringLiteral("TFctJanela { background: %1; } QLabel { color: white; }").arg(fundo));
  bv::ui::TelaCheia(this);
  setFocusPolicy(Qt::StrongFocus);
  auto* raiz = new QVBoxLayout(this);
  corpo_ = new QVBoxLayout;
  raiz->addLayout(corpo_, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch();
  auto* logo = new QLabel(QStringLiteral("TaliscopePDV"), this);
  logo->setObjectName(QStringLiteral("imgLogoBrivant"));
  logo->setStyleSheet(QStringLiteral("color: #bbbbbb; font: bold 14pt;"));
  rodape->addWidget(logo);
  raiz->addLayout(rodape);
}

void TFctJanela::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  TomaFoco();
}

bool TFctJanela::event(QEvent* e)
{
  // Back on top once the window over it has gone.
  if (e->type() == QEvent::WindowUnblocked) TomaFoco();
  return QDialog::event(e);
}

void TFctJanela::TomaFoco()
{
  bv::ui::TomaTeclado(this);
}

QPushButton* TFctJanela::Botao(const QString& nome, const QString& texto, const QString& cor)
{
  auto* b = new QPushButton(texto, this);
  b->setObjectName(nome);
  // Qt makes buttons in a dialog autoDefault, so Enter could press one wherever the window leaves
  // that key to QDialog.
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumSize(260, 90);
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font: bold 24pt; border-radius: 12px; }"
                                  "QPushButton:disabled { background: #555555; }")
                       .arg(cor));
  return b;
}

QLabel* TFctJanela::Titulo(const QString& nome)
{
  auto* l = new QLabel(this);
  l->setObjectName(nome);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color: #ffd500; font: bold 34pt;"));
  return l;
}
