/*
 * Shows the child rows of one parent row and sends the buttons, the function keys and the double
 * click through the same handlers. The owner sets CampoPai and CodigoPai before the list is shown,
 * because showEvent opens the query with them. Showing also restores the stored grid layout and
 * last ordering, and closing stores them again. IniciaLista can be called at any later time, for
 * instance after the parent's code has changed.
 */
#include "backoffice/ui/uListaBasicoPadrao.h"

#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/uCadastroPadrao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

TFListaBasicoPadrao::TFListaBasicoPadrao(TContextoRetaguarda ctx, TModuloRegistro modulo, QWidget* parent)
    : QWidget(parent), TListaCadastro(std::move(ctx), std::move(modulo))
{
  setObjectName(QStringLiteral("FListaBasicoPadrao"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  PainelBotoes = Nomeado(new QWidget(this), "PainelBotoes");
  auto* h = new QHBoxLayout(PainelBotoes);
  BtnNovo = BotaoPainel(PainelBotoes, h, "BtnNovo", QStringLiteral("Novo"), QStringLiteral("F1"));
  BtnAlterar = BotaoPainel(PainelBotoes, h, "BtnAlterar", QStringLiteral("Alterar"), QStringLiteral("F2"));
  BtnApagar = BotaoPainel(PainelBotoes, h, "BtnApagar", QStringLiteral("Excluir"), QStringLiteral("F3"));
  h->addStretch();
  v->addWidget(PainelBotoes);
  PainelLista = Nomeado(new QWidget(this), "PainelLista");
  auto* hl = new QHBoxLayout(PainelLista);
  hl->setContentsMargins(0, 0, 0, 0);
  DGLista = Nomeado(new TDBGridC(PainelLista), "DGLista");
  DGLista->_01OrdenaPorTitulo = true;
  DGLista->SetModelo(Modelo());
  hl->addWidget(DGLista, 1);
  v->addWidget(PainelLista, 1);

  // The handlers are virtual and called from inside the lambda, so a derived list's override runs
  // under Guarda as well, with the routine name taken from the module's description.
  connect(BtnNovo, &QPushButton::clicked, this,
          [this] { Guarda(Modulo().Cadastro.Rotina("Novo"), [this] { BtnNovoClick(); }); });
  connect(BtnAlterar, &QPushButton::clicked, this,
          [this] { Guarda(Modulo().Cadastro.Rotina("Alterar"), [this] { BtnAlterarClick(); }); });
  connect(BtnApagar, &QPushButton::clicked, this,
          [this] { Guarda(Modulo().Cadastro.Rotina("Excluir"), [this] { BtnApagarClick(); }); });
  // The double click goes through the button, so it does nothing while BtnAlterar is disabled.
  connect(DGLista, &QAbstractItemView::doubleClicked, this, [this] { BtnAlterar->click(); });
  QLista.AddListener([this](bv::db::TDataEvent e) {
    // Records count from 1 and grid rows from 0: record 3 selects row 2. Record 0 is left out, as
    // it would ask for row -1.
    if (e == bv::db::TDataEvent::Scroll && QLista.RecNo() > 0) DGLista->selectRow(QLista.RecNo() - 1);
  });
}

TFListaBasicoPadrao::~TFListaBasicoPadrao() = default;

void TFListaBasicoPadrao::PreparaRegras(TCadastroPadrao& regras)
{
  // The dialog's rules get the same column and code that IniciaLista filters by, which ties the
  // edited row to the parent shown here.
  regras.DefinePai(CampoPai, CodigoPai);
}

void TFListaBasicoPadrao::IniciaLista()
{
  try {
    // The query is closed and opened again so that it runs with the new parent code. CampoPai
    // serves as the parameter's name, so the module's SQL must use a parameter called exactly
    // that.
    QLista.Close();
    QLista.ParamByName(CampoPai).SetAsInteger(CodigoPai);
    QLista.Open();
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("TFListaBasicoPadrao"), {}, QStringLiteral("IniciaLista"), E,
                QStringLiteral("Não Foi Possível Abrir a Lista!"));
  }
}

void TFListaBasicoPadrao::BtnNovoClick()
{
  setFocus();
  ChamaCadastro(true);
}

void TFListaBasicoPadrao::BtnAlterarClick()
{
  setFocus();
  ChamaCadastro(false);
}

void TFListaBasicoPadrao::BtnApagarClick()
{
  setFocus();
  ExcluiAtual();
}

void TFListaBasicoPadrao::showEvent(QShowEvent* e)
{
  QWidget::showEvent(e);
  // The object name is the key of the stored configuration. A derived list must therefore set its
  // own name before it is shown, as it would otherwise share this one's layout.
  const TConfiguracaoJanela cfg = LeConfiguracaoJanela(Contexto(), objectName(), *DGLista);
  configurada_ = true;
  if (cfg.Existe) CodigoUltimaOrdenacao = cfg.CodigoUltimaOrdenacao;
  IniciaLista();
  if (cfg.Existe && !cfg.Grades.empty()) DGLista->AplicaLayout(cfg.Grades.front());
}

void TFListaBasicoPadrao::closeEvent(QCloseEvent* e)
{
  // A list that was never shown has not read its stored configuration. Storing on close would then
  // replace the employee's layout with the grid's initial one.
  if (configurada_) GravaConfiguracaoJanela(Contexto(), objectName(), *DGLista, CodigoUltimaOrdenacao);
  QWidget::closeEvent(e);
}

void TFListaBasicoPadrao::keyPressEvent(QKeyEvent* e)
{
  QPushButton* b = nullptr;
  switch (e->key()) {
  case Qt::Key_F5: IniciaLista(); return;
  case Qt::Key_F1: b = BtnNovo; break;
  case Qt::Key_F2: b = BtnAlterar; break;
  case Qt::Key_F3: b = BtnApagar; break;
  default: QWidget::keyPressEvent(e); return;
  }
  // Pressing the button instead of calling its handler keeps the Guarda wrapper and ignores the
  // key while the button is disabled.
  b->click();
}
