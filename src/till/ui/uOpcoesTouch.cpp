#include "till/ui/uOpcoesTouch.h"

#include "frame/bvGuarda.h"
#include "frame/ui/uCorJanela.h"
#include "platform/ui/bvComponentes.h"

#include <QGridLayout>
#include <QPushButton>

TFOpcoesTouch::TFOpcoesTouch(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
  setObjectName(QStringLiteral("FOpcoesTouch"));
  setWindowTitle(QStringLiteral("Opções"));
  setFixedSize(316, 489);
  bv::ui::CentraAoMostrar(this);
  // Two columns of 145 by 35 on the white panel, at 6 and 157 from its left, packed from the top.
  auto* g = new QGridLayout(bv::frame::ui::PainelJanela(*this));
  g->setContentsMargins(6, 6, 0, 6);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(4);
  g->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QStringList& botoes = TOpcoesTouchRegras::Botoes();
  constexpr int kEsquerda = 11; // the left column's buttons
  for (int i = 0; i < botoes.size(); ++i) {
    const QString texto = botoes[i];
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QStringLiteral("btn") + QString::number(i));
    b->setFixedSize(145, 35);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    Botoes[texto] = b;
    g->addWidget(b, i < kEsquerda ? i : i - kEsquerda, i < kEsquerda ? 0 : 1);
    connect(b, &QPushButton::clicked, this, [this, texto] {
      if (texto == u"Voltar") return reject();
      // The panel goes before the routine runs, except where the routine is to be seen over it.
      if (TOpcoesTouchRegras::Dispensa(texto)) hide();
      try {
        TOpcoesTouchRegras::Executa(texto, Sair);
      } catch (const std::exception& e) {
        bv::TGuarda(QStringLiteral("TFOpcoesTouch"), QStringLiteral("Erro ao executar a opção")).Falha(e);
      }
      if (texto != u"Manutenção") accept();
    });
  }
}

bool MostraOpcoesTouch(TPedidoOpcoesTouch& pedido)
{
  TFOpcoesTouch w;
  const bool r = w.exec() == QDialog::Accepted;
  pedido.Sair = w.Sair;
  return r;
}
