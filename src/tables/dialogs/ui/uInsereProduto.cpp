#include "tables/dialogs/ui/uInsereProduto.h"

#include "frame/bvAviso.h"
#include "platform/ui/bvComponentes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

QWidget* Painel(QWidget* dono)
{
  auto* p = new QWidget(dono);
  p->setAutoFillBackground(true);
  QPalette cores = p->palette();
  cores.setColor(QPalette::Window, Qt::white);
  p->setPalette(cores);
  return p;
}

// A 64 x 64 button with its picture above the caption.
QToolButton* BotaoImagem(const QString& texto, const QIcon& figura, QWidget* dono)
{
  QToolButton* b = bv::ui::BotaoComFigura(texto, figura, dono);
  b->setFixedSize(64, 64);
  return b;
}

} // namespace

TFInsereProduto::TFInsereProduto(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
  setObjectName(QStringLiteral("FInsereProduto"));
  setWindowTitle(QStringLiteral("Insere Produto"));
  setFixedSize(621, 223);
  // Centred on the screen, whoever opened it.
  bv::ui::CentraAoMostrar(this);
  // The four panels fill the client area edge to edge: name 53 high on top, the quantity and the 60 high
  // button row at the left, the keypad at the right.
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  // The product's name on a white panel at the top.
  auto* painelNome = Painel(this);
  painelNome->setFixedHeight(53);
  auto* nome = new QVBoxLayout(painelNome);
  DBText1 = Nomeado(new QLabel(painelNome), "DBText1");
  DBText1->setWordWrap(true);
  QFont fd(QStringLiteral("Tahoma"));
  fd.setPointSize(15);
  DBText1->setFont(fd);
  nome->addWidget(DBText1);
  raiz->addWidget(painelNome);
  auto* corpo = new QHBoxLayout;
  corpo->setSpacing(0);
  auto* esquerda = new QVBoxLayout;
  esquerda->setSpacing(0);
  // The quantity on a white panel at the left, the plus button above the minus one.
  auto* painelQtd = Painel(this);
  auto* qtd = new QHBoxLayout(painelQtd);
  qtd->setContentsMargins(4, 4, 4, 4);
  auto* maisMenos = new QVBoxLayout;
  maisMenos->setSpacing(2);
  btnAumentar = Nomeado(new QPushButton(painelQtd), "btnAumentar");
  btnAumentar->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  btnDiminuir = Nomeado(new QPushButton(painelQtd), "btnDiminuir");
  btnDiminuir->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  for (QPushButton* b : {btnAumentar, btnDiminuir}) {
    b->setFixedSize(80, 49);
    b->setIconSize(QSize(32, 32));
    b->setAutoDefault(false);
    maisMenos->addWidget(b);
  }
  qtd->addLayout(maisMenos);
  edtQuantidade = Nomeado(new QLineEdit(painelQtd), "edtQuantidade");
  QFont fq(QStringLiteral("Tahoma"));
  fq.setPointSize(47);
  edtQuantidade->setFont(fq);
  edtQuantidade->setAlignment(Qt::AlignRight);
  edtQuantidade->setFrame(false);
  qtd->addWidget(edtQuantidade, 1);
  esquerda->addWidget(painelQtd, 1);
  // The buttons and the item total on a white panel at the bottom left.
  auto* painelRodape = Painel(this);
  painelRodape->setFixedHeight(60);
  auto* rodape = new QHBoxLayout(painelRodape);
  rodape->setContentsMargins(0, 0, 0, 0);
  Confirmar = BotaoImagem(QStringLiteral("Confirmar"), style()->standardIcon(QStyle::SP_DialogApplyButton),
                          painelRodape);
  Confirmar->setObjectName(QStringLiteral("Confirmar"));
  btnVoltar = BotaoImagem(QStringLiteral("Cancelar"), style()->standardIcon(QStyle::SP_DialogCancelButton),
                          painelRodape);
  btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
  rodape->addWidget(Confirmar);
  rodape->addWidget(btnVoltar);
  auto* total = new QVBoxLayout;
  total->addWidget(Nomeado(new QLabel(QStringLiteral("Total Item"), painelRodape), "Label1"));
  lbTotalItem = Nomeado(new QLabel(painelRodape), "lbTotalItem");
  total->addWidget(lbTotalItem);
  rodape->addLayout(total);
  esquerda->addWidget(painelRodape);
  corpo->addLayout(esquerda, 1);
  // The numeric keypad types into the quantity.
  auto* teclado = new QGridLayout;
  const QString teclas[] = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                            QStringLiteral("3"), QStringLiteral("0"), QStringLiteral(","), QStringLiteral("\u232B")};
  auto* painelTeclado = Nomeado(Painel(this), "TouchKeyboard1");
  for (int i = 0; i < 12; ++i) {
    auto* b = new QPushButton(teclas[i], painelTeclado);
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
  painelTeclado->setFixedWidth(220);
  painelTeclado->setLayout(teclado);
  corpo->addWidget(painelTeclado);
  raiz->addLayout(corpo);

  connect(edtQuantidade, &QLineEdit::textChanged, this, [this] { edtQuantidadeChange(); });
  connect(btnAumentar, &QPushButton::clicked, this, [this] { btnAumentarClick(); });
  connect(btnDiminuir, &QPushButton::clicked, this, [this] { btnDiminuirClick(); });
  connect(Confirmar, &QToolButton::clicked, this, [this] { ConfirmarClick(); });
  connect(btnVoltar, &QToolButton::clicked, this, [this] { btnVoltarClick(); });
  // The typed quantity confirmed by Enter, as by "Confirmar".
  connect(edtQuantidade, &QLineEdit::returnPressed, Confirmar, &QToolButton::click);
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
