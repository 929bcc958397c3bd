/*
 * Runs a modal city search dialog over rules that the caller owns and that must outlive it. Each
 * showing starts the rules and loads their list into the grid, and typing then filters that list
 * through Regras.Pesquisa. An event filter leads Enter from the search field to the grid and on to
 * the confirm button, while keyPressEvent handles the keys that reach the dialog. Confirming,
 * cancelling and Escape all end in done, which empties the field.
 */
#include "frame/ui/uSelecioneacidade.h"

#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/uGradeConsulta.h"
#include "platform/ui/bvComponentes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

void NegritoCidade(QWidget* w, bool negrito)
{
  QFont f = w->font();
  f.setBold(negrito);
  w->setFont(f);
}

// Hands the handler to the guard under a name such as TFSelecaoCidade.FormShow, with the same
// message for each of them.
template <class F>
void ProtegidoCidade(const char* Funcao, F&& f)
{
  bv::TGuarda::Protege(QStringLiteral("TFSelecaoCidade.") + QLatin1String(Funcao),
                       QStringLiteral("Erro ao listar as cidades"), f);
}

} // namespace

TFSelecaoCidade::TFSelecaoCidade(TSelecaoCidadeRegras& Regras, QWidget* parent)
    : QDialog(parent,
              (Regras.Offline ? Qt::Tool : Qt::Dialog) | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      Regras(Regras)
{
  setObjectName(Regras.Offline ? QStringLiteral("FSelecaoCidadeOffline") : QStringLiteral("FSelecaoCidade"));
  setWindowTitle(QStringLiteral("Selecione a cidade"));
  setModal(true);
  Label1 = Nomeado(new QLabel(QStringLiteral("Nome Cidade"), this), "Label1");
  Edit1 = Nomeado(new QLineEdit(this), "Edit1");
  DBGrid1 = Nomeado(new TGradeConsulta(this), "DBGrid1");
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  // With auto-default off, Enter does not turn a button that merely has the focus into the
  // dialog's default button.
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  auto* janela = new QVBoxLayout(this);
  janela->addWidget(Label1);
  janela->addWidget(Edit1);
  janela->addWidget(DBGrid1, 1);
  janela->addLayout(bv::ui::LinhaBotoes({BitBtn1, BitBtn2}));
  resize(520, 480);
  if (Regras.Offline) bv::ui::CentraAoMostrar(this);

  // textEdited fires for the user's typing only, so the clear in done starts no search. The lambda
  // writes this->Regras because the bare name would mean the constructor's parameter.
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
    ProtegidoCidade("Edit1Change", [&] {
      if (this->Regras.Pesquisa(t)) DBGrid1->Sincroniza();
    });
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    ProtegidoCidade("BitBtn1Click", [&] { this->Regras.Confirmar(); });
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, DBGrid1, BitBtn1, BitBtn2})
    w->installEventFilter(this);
}

void TFSelecaoCidade::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  ProtegidoCidade("FormShow", [&] {
    // Inicia must come before Carrega, which reads Regras.Lista.
    Regras.Inicia();
    DBGrid1->Carrega(Regras.Lista, {QStringLiteral("nomecidade")}, {QStringLiteral("Cidade / UF")});
    Edit1->setFocus();
  });
}

void TFSelecaoCidade::done(int r)
{
  // accept and reject both pass through done, so one clear covers both.
  Edit1->clear();
  QDialog::done(r);
}

void TFSelecaoCidade::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    // The rules learn of Escape before the dialog is rejected.
    ProtegidoCidade("FormKeyDown", [&] { Regras.Esc(); });
    reject();
    return;
  }
  // The focused button, never the default one.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    bv::ui::PressionaBotaoFocado(this, e);
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFSelecaoCidade::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    const bool entra = e->type() == QEvent::FocusIn;
    // Focus on Edit1 is shown by its label in bold; the other widgets turn bold themselves.
    NegritoCidade(o == Edit1 ? Label1 : static_cast<QWidget*>(o), entra);
  } else if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (o == Edit1) {
        // Returning true consumes the Enter, so it never reaches keyPressEvent and presses
        // nothing.
        DBGrid1->setFocus();
        return true;
      }
      if (o == DBGrid1) {
        BitBtn1->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}
