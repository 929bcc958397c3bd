#include "tables/dialogs/ui/uInsereProduto.h"

#include "frame/bvAviso.h"
#include "platform/ui/bvComponentes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFInsereProduto::TFInsereProduto(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
  setObjectName(QStringLiteral("FInsereProduto"));
  setWindowTitle(QStringLiteral("Insere Produto"));
  resize(621, 223);
  auto* raiz = new QVBoxLayout(this);
  DBText1 = Nomeado(new QLabel(this), "DBText1");
  DBText1->setWordWrap(true);
  QFont fd(QStringLiteral("Tahoma"));
  fd.setPixelSize(15);
  DBText1->setFont(fd);
  raiz->addWidget(DBText1);
  auto* corpo = new QHBoxLayout;
  auto* esquerda = new QVBoxLayout;
  auto* qtd = new QHBoxLayout;
  auto* maisMenos = new QVBoxLayout;
  btnAumentar = Nomeado(new QPushButton(QStringLiteral("+"), this), "btnAumentar");
  btnDiminuir = Nomeado(new QPushButton(QStringLiteral("-"), this), "btnDiminuir");
  for (QPushButton* b : {btnAumentar, btnDiminuir}) {
    b->setFixedSize(80, 49);
    b->setAutoDefault(false);
    maisMenos->addWidget(b);
  }
  qtd->addLayout(maisMenos);
  edtQuantidade = Nomeado(new QLineEdit(this), "edtQuantidade");
  QFont fq(QStringLiteral("Tahoma"));
  fq.setPixelSize(47);
  edtQuantidade->setFont(fq);
  edtQuantidade->setAlignment(Qt::AlignRight);
  edtQuantidade->setFrame(false);
  qtd->addWidget(edtQuantidade, 1);
  esquerda->addLayout(qtd);
  auto* rodape = new QHBoxLayout;
  Confirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "Confirmar");
  btnVoltar = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "btnVoltar");
  for (QPushButton* b : {Confirmar, btnVoltar}) {
    b->setFixedSize(64, 64);
    b->setAutoDefault(false);
    rodape->addWidget(b);
  }
  auto* total = new QVBoxLayout;
  total->addWidget(new QLabel(QStringLiteral("Total Item"), this));
  lbTotalItem = Nomeado(new QLabel(this), "lbTotalItem");
  total->addWidget(lbTotalItem);
  rodape->addLayout(total);
  esquerda->addLayout(rodape);
  corpo->addLayout(esquerda, 1);
  // The numeric keypad types into the quantity.
  auto* teclado = new QGridLayout;
  const QString teclas[] = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                            QStringLiteral("3"), QStringLiteral("0"), QStringLiteral(","), QStringLiteral("\u232B")};
  for (int i = 0; i < 12; ++i) {
    auto* b = new QPushButton(teclas[i], this);
    b->setObjectName(QStringLiteral("tecla") + QString::number(i));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    teclado->addWidget(b, i / 3, i % 3);
    const QString t = teclas[i];
    connect(b, &QPushButton::clicked, this, [this, t] {
      if (t == u"\u232B") edtQuantidade->backspace();
      else edtQuantidade->insert(t);
    });
  }
  auto* painelTeclado = new QWidget(this);
  painelTeclado->setFixedWidth(220);
  painelTeclado->setLayout(teclado);
  corpo->addWidget(painelTeclado);
  raiz->addLayout(corpo);

  connect(edtQuantidade, &QLineEdit::textChanged, this, [this] { edtQuantidadeChange(); });
  connect(btnAumentar, &QPushButton::clicked, this, [this] { btnAumentarClick(); });
  connect(btnDiminuir, &QPushButton::clicked, this, [this] { btnDiminuirClick(); });
  connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
  connect(btnVoltar, &QPushButton::clicked, this, [this] { btnVoltarClick(); });
  // The typed quantity confirmed by Enter, as by "Confirmar".
  connect(edtQuantidade, &QLineEdit::returnPressed, Confirmar, &QPushButton::click);
}

void TFInsereProduto::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // The keyboard and the keypad type over the start quantity.
  edtQuantidade->setFocus();
  edtQuantidade->selectAll();
}

void TFInsereProduto::keyPressEvent(QKeyEvent* e)
{
  if (bv::ui::PressionaBotaoFocado(this, e)) return;
  QDialog::keyPressEvent(e); // Esc cancels
}

void TFInsereProduto::Inicia(const QString& descricao, double preco, double quantidade)
{
  DBText1->setText(descricao);
  Regras.Preco = preco;
  Regras.Quantidade = quantidade;
  Mostra();
}

void TFInsereProduto::edtQuantidadeChange()
{
  // A text that is no number counts as no quantity: "Confirmar" then refuses it.
  if (!Regras.LeQuantidade(edtQuantidade->text())) Regras.Quantidade = 0;
  lbTotalItem->setText(Regras.TotalItem());
}

void TFInsereProduto::btnAumentarClick()
{
  Regras.Aumentar();
  Mostra();
}

void TFInsereProduto::btnDiminuirClick()
{
  Regras.Diminuir();
  Mostra();
}

void TFInsereProduto::ConfirmarClick()
{
  if (const QString recusa = Regras.Recusa(); !recusa.isEmpty()) {
    bv::Aviso(recusa);
    edtQuantidade->setFocus();
    edtQuantidade->selectAll();
    return;
  }
  if (Regras.Confirma()) accept();
  else reject();
}

void TFInsereProduto::btnVoltarClick()
{
  reject();
}

void TFInsereProduto::Mostra()
{
  edtQuantidade->setText(Regras.TextoQuantidade());
  lbTotalItem->setText(Regras.TotalItem());
}
