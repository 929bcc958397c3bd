#include "backoffice/ui/uCadastroPadrao.h"

#include "backoffice/bvModeloTabela.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/uFormularioLista.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

namespace {

// A handler of the register that fails: logged under the register and the routine, shown, and the handler
// ends.
template <class F>
void GuardaCadastroPadrao(const char* funcao, F&& f)
{
  try {
    f();
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("FCadastroPadrao"), {}, QString::fromLatin1(funcao), E,
                QStringLiteral("Não Foi Possível Concluir a Operação!"));
  }
}

} // namespace

TFCadastroPadrao::TFCadastroPadrao(TCadastroPadrao& regras, QWidget* parent)
    : QDialog(parent), regras_(regras)
{
  setObjectName(QStringLiteral("FCadastroPadrao"));
  setWindowTitle(QStringLiteral("Cadastro Padrão"));
  // Minimise and maximise only: nothing in the title bar shuts the window.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  auto* v = new QVBoxLayout(this);
  PainelSuperior = Nomeado(new QWidget(this), "PainelSuperior");
  campos_ = new QGridLayout(PainelSuperior);
  v->addWidget(PainelSuperior, 1);
  PainelInferior = Nomeado(new QWidget(this), "PainelInferior");
  auto* h = new QHBoxLayout(PainelInferior);
  BtnPrimeiro = BotaoPainel(PainelInferior, h, "BtnPrimeiro", QStringLiteral("Primeiro"));
  BtnAnterior = BotaoPainel(PainelInferior, h, "BtnAnterior", QStringLiteral("Anterior"));
  BtnProximo = BotaoPainel(PainelInferior, h, "BtnProximo", QStringLiteral("Próximo"));
  BtnUltimo = BotaoPainel(PainelInferior, h, "BtnUltimo", QStringLiteral("Último"));
  h->addStretch();
  BtnSuporte = BotaoPainel(PainelInferior, h, "BtnSuporte", QStringLiteral("Suporte"), QStringLiteral("F7"));
  BtnCancelar =
      BotaoPainel(PainelInferior, h, "BtnCancelar", QStringLiteral("Cancelar"), QStringLiteral("F10"));
  BtnSair = BotaoPainel(PainelInferior, h, "BtnSair", QStringLiteral("Sair"));
  BtnConfirmar =
      BotaoPainel(PainelInferior, h, "BtnConfirmar", QStringLiteral("Confirmar"), QStringLiteral("F9"));
  v->addWidget(PainelInferior);
  EnterTabC1 = new TEnterTabC(this);
  EnterTabC1->setObjectName(QStringLiteral("EnterTabC1"));
  EnterTabC1->SetEnterAsTab(true);
  PopupLayout = new QMenu(this);
  PopupLayout->setObjectName(QStringLiteral("PopupLayout"));
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (!PopupLayout->isEmpty()) PopupLayout->popup(mapToGlobal(p));
  });

  connect(BtnConfirmar, &QPushButton::clicked, this, [this] { BtnConfirmarClick(); });
  connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
  connect(BtnSair, &QPushButton::clicked, this, [this] {
    setFocus();
    accept();
  });
  connect(BtnSuporte, &QPushButton::clicked, this, [this] {
    setFocus();
    TFuncoesUteis::AbreSuporteRemoto();
  });
  connect(BtnPrimeiro, &QPushButton::clicked, this, [this] { Navega(-2); });
  connect(BtnAnterior, &QPushButton::clicked, this, [this] { Navega(-1); });
  connect(BtnProximo, &QPushButton::clicked, this, [this] { Navega(1); });
  connect(BtnUltimo, &QPushButton::clicked, this, [this] { Navega(2); });
  ouvinte_ = regras_.Tabela.AddListener([this](bv::db::TDataEvent e) {
    if (e == bv::db::TDataEvent::StateChange || e == bv::db::TDataEvent::DataSetChange) DSTabelaStateChange();
  });
}

TFCadastroPadrao::~TFCadastroPadrao()
{
  regras_.Tabela.RemoveListener(ouvinte_);
}

QLabel* TFCadastroPadrao::AdicionaCampo(const QString& titulo, QWidget* controle, const QString& campo)
{
  const int linha = campos_->rowCount();
  QLabel* l = nullptr;
  if (!titulo.isEmpty()) {
    l = new QLabel(titulo, PainelSuperior);
    l->setObjectName(QStringLiteral("lb") + controle->objectName());
    campos_->addWidget(l, linha, 0);
  }
  controle->setParent(PainelSuperior);
  campos_->addWidget(controle, linha, 1);
  if (auto* c = dynamic_cast<TDadosControleC*>(controle)) {
    c->_02Titulo = l;
    c->Set_01Obrigatorio(c->_01Obrigatorio());
    c->SetCampo(&regras_.Tabela, campo);
  }
  return l;
}

std::vector<TDadosControleC*> TFCadastroPadrao::Controles() const
{
  std::vector<TDadosControleC*> r;
  for (QWidget* w : PainelSuperior->findChildren<QWidget*>())
    // A child window's controls (a dialog opened from an embedded list) are not this register's.
    if (auto* c = dynamic_cast<TDadosControleC*>(w);
        c && w->window() == this && !dynamic_cast<TDBDateEditC*>(w) && !dynamic_cast<TDBCheckBoxC*>(w))
      r.push_back(c);
  return r;
}

void TFCadastroPadrao::BtnConfirmarClick()
{
  setFocus();
  if (!Gravar()) return;
  if (FechaAoGravar) accept();
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação realizada com sucesso!"), TAPressioneESC);
}

bool TFCadastroPadrao::Gravar()
{
  const std::vector<TDadosControleC*> cs = Controles();
  std::vector<TCampoVerificado> campos;
  for (TDadosControleC* c : cs)
    campos.push_back({c->DataField(), c->_02Titulo ? c->_02Titulo->text() : QString(), c->TextoExibido(),
                      c->_01Obrigatorio(), c->_04VerificaDuplicado});
  auto foca = [&](int i) {
    if (auto* w = dynamic_cast<QWidget*>(cs[size_t(i)]); w && w->isEnabled()) w->setFocus();
  };
  int i = regras_.VerificaCamposObrigatorios(campos);
  if (i != -1) {
    if (i >= 0) foca(i);
    return false;
  }
  i = regras_.VerificaCamposNumericos(campos);
  if (i >= 0) {
    foca(i);
    return false;
  }
  i = regras_.VerificaRegistroExistente(campos, EscopoDuplicado);
  if (i >= 0) {
    foca(i);
    return false;
  }
  // A failure while the row is made ready stops the save: logged, shown, the row still pending.
  try {
    AntesDeGravar();
  } catch (const std::exception& E) {
    FalhaRotina(regras_.Descricao().Modulo, regras_.Descricao().Tabela, regras_.Descricao().Rotina("Gravar"), E,
                QStringLiteral("Não Foi Possível Gravar o Registro!"));
    return false;
  }
  const bool gravou = GravaRegistro(regras_, ListaChamada ? &ListaChamada->Query() : nullptr);
  if (gravou) DSTabelaStateChange();
  return gravou;
}

void TFCadastroPadrao::BtnCancelarClick()
{
  setFocus();
  CancelaRegistro(regras_);
  QDialog::reject();
}

void TFCadastroPadrao::HabilitaBotoesNavegacao(bool v)
{
  navegacaoVisivel_ = v;
  for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo})
    b->setVisible(v);
}

void TFCadastroPadrao::DSTabelaStateChange()
{
  GuardaCadastroPadrao("DSTabelaStateChange", [this] {
    const bool editando = regras_.Editando();
    BtnCancelar->setVisible(editando);
    BtnSair->setVisible(!editando);
    BtnConfirmar->setEnabled(editando);
    if (regras_.Inserindo())
      NavegacaoDesabilitar();
    else
      NavegacaoHabilitar();
  });
}

void TFCadastroPadrao::NavegacaoDesabilitar()
{
  GuardaCadastroPadrao("NavegacaoDesabilitar", [this] {
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo})
      b->setEnabled(false);
  });
}

void TFCadastroPadrao::NavegacaoHabilitar()
{
  GuardaCadastroPadrao("NavegacaoHabilitar", [this] {
    if (!ListaChamada || !ListaChamada->Query().Active()) {
      NavegacaoDesabilitar();
      return;
    }
    const auto& q = ListaChamada->Query();
    const bool primeiro = q.RecNo() <= 1, ultimo = q.RecNo() >= q.RecordCount();
    BtnPrimeiro->setEnabled(!primeiro);
    BtnAnterior->setEnabled(!primeiro);
    BtnProximo->setEnabled(!ultimo);
    BtnUltimo->setEnabled(!ultimo);
  });
}

void TFCadastroPadrao::Navega(int passo)
{
  const char* rotina = passo == -2  ? "NavegacaoPrimeiro"
                       : passo == -1 ? "NavegacaoAnterior"
                       : passo == 1  ? "NavegacaoProximo"
                                     : "NavegacaoUltimo";
  GuardaCadastroPadrao(rotina, [&] {
    setFocus();
    // Only a row being browsed moves: not one being edited, nor a closed one.
    if (!ListaChamada || !AntesDeNavegar() || regras_.Editando() || !regras_.Tabela.Active()) return;
    auto& q = ListaChamada->Query();
    switch (passo) {
    case -2: q.First(); break;
    case -1: q.Prior(); break;
    case 1: q.Next(); break;
    default: q.Last(); break;
    }
    regras_.AbrePelaLista(q);
    NavegacaoHabilitar();
  });
}

void TFCadastroPadrao::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  GuardaCadastroPadrao("FormShow", [this] {
    DSTabelaStateChange();
    HabilitaBotoesNavegacao(navegacaoVisivel_);
    OrdenaTabulacao();
    // The keyboard starts on the first field it may type in (a disabled key field is passed over).
    for (TDadosControleC* c : Controles())
      if (auto* w = dynamic_cast<QWidget*>(c); w && w->isEnabled() && w->isVisible()) {
        w->setFocus();
        break;
      }
  });
  // On the screen's centre, not over the list that opened it.
  bv::ui::CentraNaTela(this);
}

void TFCadastroPadrao::OrdenaTabulacao()
{
  // The register's own controls first, then Confirmar, Cancelar, Sair, Suporte and the navigation.
  QWidget* ultimo = nullptr;
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
    if (PainelSuperior->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) ultimo = w;
  if (!ultimo) return;
  for (QWidget* b : {static_cast<QWidget*>(BtnConfirmar), static_cast<QWidget*>(BtnCancelar),
                     static_cast<QWidget*>(BtnSair), static_cast<QWidget*>(BtnSuporte), static_cast<QWidget*>(BtnPrimeiro),
                     static_cast<QWidget*>(BtnAnterior), static_cast<QWidget*>(BtnProximo), static_cast<QWidget*>(BtnUltimo)}) {
    setTabOrder(ultimo, b);
    ultimo = b;
  }
}

void TFCadastroPadrao::keyPressEvent(QKeyEvent* e)
{
  bool passa = false;
  GuardaCadastroPadrao("FormKeyDown", [&] {
    if (e->key() == Qt::Key_F4 && e->modifiers() & Qt::AltModifier) return;
    QPushButton* b = e->key() == Qt::Key_F9    ? BtnConfirmar
                     : e->key() == Qt::Key_F10 ? BtnCancelar
                     : e->key() == Qt::Key_F7  ? BtnSuporte
                                               : nullptr;
    if (b) {
      if (b->isVisible() && b->isEnabled()) b->click();
      return;
    }
    if (e->key() == Qt::Key_Escape) return; // leaving is Sair or Cancelar
    passa = true;
  });
  if (passa) QDialog::keyPressEvent(e);
}

void TFCadastroPadrao::closeEvent(QCloseEvent* e)
{
  if (regras_.Editando())
    e->ignore();
  else
    QDialog::closeEvent(e);
}

void TFCadastroPadrao::reject()
{
  if (!regras_.Editando()) QDialog::reject();
}
