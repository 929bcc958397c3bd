/*
 * Asks for the number of a comanda or table and acts on it, and in a second dialog lists the items
 * of one. Typed keys pass first through eventFilter, which takes Enter and refuses characters;
 * what the field leaves unused, such as the function keys, reaches keyPressEvent. Both hand the
 * text to TImportaComandaRegras, which decides, while the dialog only clears the field, moves the
 * focus or closes. Calls into the rules from the handlers mostly run under bv::TGuarda::Protege
 * with one common error text.
 */
#include "tables/import/ui/uImportaComanda.h"

#include "frame/bvGuarda.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "tables/import/uDMPedido.h"
#include "tables/import/uImportaComandaRegras.h"
#include "till/UPDV.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

// What the operator reads of a database failure in a handler.
const QString kErroComanda = QStringLiteral("Erro ao importar a comanda");

QLabel* Dica(QWidget* dono, const char* nome, const char* texto)
{
  auto* l = Nomeado(new QLabel(QString::fromUtf8(texto), dono), nome);
  l->setStyleSheet(QStringLiteral("color: grey; font-weight: bold;"));
  l->setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
  return l;
}

QWidget* PainelBranco(QWidget* dono, const char* nome)
{
  auto* p = Nomeado(new QWidget(dono), nome);
  // A plain child widget shows its parent's background; the white set in the palette is painted
  // only with this on.
  p->setAutoFillBackground(true);
  QPalette cores = p->palette();
  cores.setColor(QPalette::Window, Qt::white);
  p->setPalette(cores);
  return p;
}

} // namespace

TFImportaComanda::TFImportaComanda(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FImportaComanda"));
  setWindowTitle(QStringLiteral("Importar Comanda"));
  resize(331, 155);
  setStyleSheet(QStringLiteral("QDialog#FImportaComanda { background-color: rgb(102, 151, 216); }"));
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(3, 3, 3, 3);
  Label1 = Nomeado(new QLabel(QStringLiteral("Comanda / Mesa"), this), "Label1");
  Label1->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
  Label1->setAlignment(Qt::AlignCenter);
  raiz->addWidget(Label1);
  edtComanda = Nomeado(new QLineEdit(this), "edtComanda");
  edtComanda->setFont(QFont(QStringLiteral("Arial"), 20));
  edtComanda->setAlignment(Qt::AlignCenter);
  edtComanda->setFixedSize(304, 40);
  // Digits only, also what is pasted into it.
  edtComanda->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtComanda));
  // Lets eventFilter see the field's keys before the field itself does.
  edtComanda->installEventFilter(this);
  raiz->addWidget(edtComanda, 0, Qt::AlignHCenter);
  auto* botoes = new QHBoxLayout;
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("&Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("C&ancelar"), this), "BitBtn2");
  // Push buttons in a QDialog are auto-default and would answer Enter by themselves. With this off
  // on both, Enter is left to eventFilter and keyPressEvent.
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  raiz->addLayout(botoes);
  auto* dicas = new QHBoxLayout;
  dicas->setSpacing(8);
  Label2 = Dica(this, "Label2", "F5   - Exibir Itens");
  Label3 = Dica(this, "Label3", "F6   - Liberar");
  lbMenuFiscal = Dica(this, "lbMenuFiscal", "F10 - Menu Fiscal ");
  dicas->addWidget(Label2);
  dicas->addWidget(Label3);
  dicas->addWidget(lbMenuFiscal);
  raiz->addLayout(dicas);
  connect(BitBtn1, &QPushButton::clicked, this, &TFImportaComanda::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(331, 155);
  bv::ui::CentraAoMostrar(this); // on the screen, not on the window that opens it
}

void TFImportaComanda::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // The captions are asked for at each show and replace those set in the constructor, which remain
  // if the rules fail.
  bv::TGuarda::Protege("TFImportaComanda.FormShow", kErroComanda, [&] {
    const TImportaComandaRegras::TTitulos t = TImportaComandaRegras::Titulos();
    Label1->setText(t.Rotulo);
    setWindowTitle(t.Janela);
  });
  // Kept outside the guarded block, so the focus does not depend on the captions having been read.
  edtComanda->setFocus();
}

void TFImportaComanda::BitBtn1Click()
{
  bv::TGuarda::Protege("TFImportaComanda.BitBtn1Click", kErroComanda, [&] {
    // Three outcomes: a refused number leaves the text and the window as they are, one not found
    // empties the field for another try, and Fecha ends exec() with Accepted, which the window
    // request reports as true.
    switch (TImportaComandaRegras::Confirma(edtComanda->text())) {
    case TImportaComandaRegras::TConfirma::Recusado: break;
    case TImportaComandaRegras::TConfirma::NaoLocalizada:
      edtComanda->clear();
      edtComanda->setFocus();
      break;
    case TImportaComandaRegras::TConfirma::Fecha: accept(); break;
    }
  });
}

bool TFImportaComanda::eventFilter(QObject* o, QEvent* e)
{
  if (o == edtComanda && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      bv::TGuarda::Protege("TFImportaComanda.edtComandaKeyDown", kErroComanda, [&] {
        // With Direto() one Enter confirms at once. Otherwise the first only moves to the button,
        // and a second one, handled in keyPressEvent, confirms.
        if (TImportaComandaRegras::Direto())
          BitBtn1Click();
        else
          BitBtn1->setFocus();
      });
      // True stops the key here, so Enter reaches neither the field nor the dialog and cannot
      // confirm twice.
      return true;
    }
    const QString t = k->text();
    // Only a single printable character is put to the rules. Keys with no text, such as F5 or the
    // arrows, and control characters such as Backspace go through.
    if (t.size() == 1 && t[0].isPrint() && !TImportaComandaRegras::AceitaCaractere(t[0])) return true;
  }
  return QDialog::eventFilter(o, e);
}

void TFImportaComanda::keyPressEvent(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_F10:
    // The settings open whatever the field holds, and its text is left alone.
    bv::TGuarda::Protege("TFImportaComanda.FormKeyDown", kErroComanda,
                         [] { PDV::AbreConfiguracaoMinima(true); });
    return;
  case Qt::Key_F5:
    bv::TGuarda::Protege("TFImportaComanda.FormKeyDown", kErroComanda, [&] {
      // The typed number stays when Visualiza succeeds, so it can then be confirmed; on false it
      // is cleared. The focus returns to the field in both cases.
      if (!TImportaComandaRegras::Visualiza(edtComanda->text())) edtComanda->clear();
    });
    edtComanda->setFocus();
    return;
  case Qt::Key_F6:
    bv::TGuarda::Protege("TFImportaComanda.FormKeyDown", kErroComanda,
                         [&] { TImportaComandaRegras::Libera(edtComanda->text()); });
    // Unlike F5, the field is emptied whatever the result, as these lines stand outside the guard
    // and Libera's answer is not looked at.
    edtComanda->clear();
    edtComanda->setFocus();
    return;
  case Qt::Key_Escape: reject(); return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Enter on "&Confirmar" confirms.
    if (BitBtn1->hasFocus()) {
      // With auto-default off the button itself does not take Enter, so the key comes up to the
      // dialog and is answered here.
      BitBtn1Click();
      return;
    }
    break;
  default: break;
  }
  QDialog::keyPressEvent(e);
}

TFVisualizarComanda::TFVisualizarComanda(const QString& Titulo, const QString& Total, int Codpedido, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FVisualizarComanda"));
  setWindowTitle(QStringLiteral("Visualizar Comanda"));
  resize(606, 436);
  auto* raiz = new QVBoxLayout(this);
  pnProdutos = PainelBranco(this, "pnProdutos");
  auto* produtos = new QVBoxLayout(pnProdutos);
  // Titulo and Total arrive as finished texts from the caller. The total is not summed from the
  // rows below, so the two agree only if the caller took it from the same order.
  Panel4 = Nomeado(new QLabel(Titulo, pnProdutos), "Panel4");
  Panel4->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
  Panel4->setAlignment(Qt::AlignCenter);
  produtos->addWidget(Panel4);
  DBGridC2 = Nomeado(new QTableWidget(0, 5, pnProdutos), "DBGridC2");
  DBGridC2->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                       QStringLiteral("Quantidade"), QStringLiteral("R$ Unitário"),
                                       QStringLiteral("R$ Total")});
  DBGridC2->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridC2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridC2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  produtos->addWidget(DBGridC2);
  raiz->addWidget(pnProdutos, 1);
  pnTotal = PainelBranco(this, "pnTotal");
  auto* rodape = new QVBoxLayout(pnTotal);
  lbTotal = Nomeado(new QLabel(Total, pnTotal), "lbTotal");
  lbTotal->setFont(QFont(QStringLiteral("Tahoma"), 18, QFont::Bold));
  lbTotal->setStyleSheet(QStringLiteral("color: green;"));
  lbTotal->setAlignment(Qt::AlignCenter);
  rodape->addWidget(lbTotal);
  // This class has no key handler of its own: QDialog's treatment of Esc shuts it.
  Label1 = Nomeado(new QLabel(QStringLiteral("Pressione ESC para sair."), pnTotal), "Label1");
  rodape->addWidget(Label1);
  raiz->addWidget(pnTotal);
  // Read once, while the window is being built; later changes to the order do not show. An order
  // without items leaves just the headers.
  const auto itens = TDMPedido::QListaProdutos(Codpedido);
  DBGridC2->setRowCount(int(itens.size()));
  for (int i = 0; i < int(itens.size()); ++i) {
    const auto& l = itens[size_t(i)];
    // Five texts for the five header titles, in the same order. The description is cut to 50
    // characters.
    const QStringList c{QString::number(l.Codproduto), l.Descricao.left(50), bv::FormatFloat(QStringLiteral("0.###"), l.Quantidade),
                        bv::FormatFloat(QStringLiteral("#,##0.00"), l.Valorunitario),
                        bv::FormatFloat(QStringLiteral("#,##0.00"), l.Valortotal)};
    for (int j = 0; j < c.size(); ++j)
      DBGridC2->setItem(i, j, new QTableWidgetItem(c[j]));
  }
  // Comes after the rows and labels are in place, so that the minimum hint counts them; the window
  // can grow past 606 by 436 but not fall below it.
  setFixedSize(size().expandedTo(minimumSizeHint()));
  bv::ui::CentraAoMostrar(this); // on the screen, not on the window that opens it
}
