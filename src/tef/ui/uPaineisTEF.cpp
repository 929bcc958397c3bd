/*
 * Gives the TEF dialogs their common buttons and panels. A form calls CriarBotoesTEF first,
 * connects Confirmar itself, and passes the buttons to DisporPaineisTEF, which places them and
 * fixes the window's size.
 */
#include "tef/ui/uPaineisTEF.h"

#include "platform/ui/bvComponentes.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TBotoesTEF CriarBotoesTEF(QDialog* Janela, int CodigoVoltar)
{
  TBotoesTEF b;
  b.Confirmar = bv::ui::BotaoComFigura(QStringLiteral("&Confirmar"), QStyle::SP_DialogApplyButton,
                                       "btnConfirmar", Janela);
  // The shortcut is Alt+A because Alt+C already belongs to Confirmar.
  b.Cancelar =
      bv::ui::BotaoComFigura(QStringLiteral("C&ancelar"), QStyle::SP_DialogCancelButton, "btnCancelar", Janela);
  b.Voltar = bv::ui::BotaoComFigura(QStringLiteral("&Voltar"), QStyle::SP_ArrowBack, "btnVoltar", Janela);
  QObject::connect(b.Cancelar, &QToolButton::clicked, Janela, &QDialog::reject);
  QObject::connect(b.Voltar, &QToolButton::clicked, Janela, [Janela, CodigoVoltar] { Janela->done(CodigoVoltar); });
  return b;
}

void DisporPaineisTEF(QDialog* Janela, const std::function<void(QVBoxLayout*)>& Preencher,
                      const TBotoesTEF& Botoes, QSize Tamanho)
{
  // The background rule is built from the window's object name, so the name must be set before
  // this call.
  Janela->setStyleSheet(QStringLiteral("#%1 { background: rgb(102, 151, 216); } #pnTitulo, #pnBotoes { background: white; }")
                            .arg(Janela->objectName()));
  auto* pnTitulo = Nomeado(new QFrame(Janela), "pnTitulo");
  auto* t = new QVBoxLayout(pnTitulo);
  t->setContentsMargins(4, 4, 4, 4);
  t->setSpacing(4);
  // Runs before this function returns, so a callback may capture the caller's locals by reference.
  Preencher(t);
  auto* pnBotoes = Nomeado(new QFrame(Janela), "pnBotoes");
  auto* linha = new QHBoxLayout(pnBotoes);
  linha->setContentsMargins(4, 2, 4, 2);
  linha->addStretch();
  // The list order is the order from left to right, and the stretch before it pushes the buttons
  // to the right edge. Adding them to the layout also makes pnBotoes their parent.
  for (QToolButton* b : {Botoes.Confirmar, Botoes.Cancelar, Botoes.Voltar}) {
    b->setFixedSize(57, 49);
    b->setIconSize(QSize(24, 24));
    linha->addWidget(b);
  }
  auto* l = new QVBoxLayout(Janela);
  l->setContentsMargins(3, 3, 3, 3);
  l->setSpacing(3);
  l->addWidget(pnTitulo, 1);
  l->addWidget(pnBotoes);
  Janela->setFixedSize(Tamanho);
}
