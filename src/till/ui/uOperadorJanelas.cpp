#include "till/ui/uOperadorJanelas.h"

#include "frame/bvGanchos.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;
namespace u = bv::pdv::ui;

namespace {

void Preenche(QComboBox* c, const std::vector<bv::pdv::TItemEscolha>& itens, int32_t atual)
{
  c->clear();
  for (const auto& i : itens)
    c->addItem(i.Texto, i.Codigo);
  const int n = c->findData(atual);
  c->setCurrentIndex(n >= 0 ? n : 0);
}

// The choice's pop-up menu "pm"+name with "mi"+name "Limpar", which leaves it without a choice (key 0).
void MenuLimpar(QComboBox* c)
{
  auto* pm = new QMenu(c);
  pm->setObjectName(QStringLiteral("pm") + c->objectName());
  QAction* mi = pm->addAction(QStringLiteral("Limpar"));
  mi->setObjectName(QStringLiteral("mi") + c->objectName());
  QObject::connect(mi, &QAction::triggered, c, [c] { c->setCurrentIndex(-1); });
  c->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(c, &QWidget::customContextMenuRequested, c,
                   [c, pm](const QPoint& p) { pm->popup(c->mapToGlobal(p)); });
}

int32_t Chave(const QComboBox* c)
{
  return c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

bool Enter(const QKeyEvent* k)
{
  return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

// ---- Operator selection

TFSelecionaOperador::TFSelecionaOperador(TSelecionaOperadorRegras& Regras, QWidget* parent)
    : QDialog(parent, Qt::Tool), regras_(Regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FSelecionaOperador"));
  setWindowTitle(QStringLiteral("Operador de Caixa"));
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(new QLabel(QStringLiteral("Operador")));
  DBLookupComboBox1 = Nomeado(new QComboBox, "DBLookupComboBox1");
  raiz->addWidget(DBLookupComboBox1);
  auto* botoes = new QHBoxLayout;
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar")), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar")), "BitBtn2");
  for (QPushButton* b : {BitBtn1, BitBtn2}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  new bv::ui::TKitEnterTab(this);
  connect(BitBtn1, &QPushButton::clicked, this, &TFSelecionaOperador::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFSelecionaOperador::BitBtn2Click);
  resize(360, 140);
}

void TFSelecionaOperador::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFSelecionaOperador::FormShow()
{
  u::Protegido(this, [this] {
    regras_.Inicia();
    DBLookupComboBox1->clear();
    for (const auto& o : regras_.Lista)
      DBLookupComboBox1->addItem(o.Nome, o.Codfuncionario);
    DBLookupComboBox1->setCurrentIndex(0);
    DBLookupComboBox1->setFocus();
  });
}

void TFSelecionaOperador::BitBtn1Click()
{
  u::Protegido(this, [this] {
    if (regras_.Confirmar(DBLookupComboBox1->currentIndex())) accept();
  });
}

void TFSelecionaOperador::BitBtn2Click()
{
  regras_.Cancelar();
  reject();
}

void TFSelecionaOperador::keyPressEvent(QKeyEvent* e)
{
  // Esc does nothing here; Enter moves on.
  if (e->key() == Qt::Key_Escape || Enter(e)) {
    if (Enter(e)) focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}

// ---- Supply and withdrawal

TFSuprimentoSangria::TFSuprimentoSangria(TSuprimentoSangriaRegras& Regras, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), regras_(Regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FSuprimentoSangria"));
  setStyleSheet(QStringLiteral("#FSuprimentoSangria { background-color: rgb(102, 151, 216); }"));
  auto* raiz = new QHBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  auto* pnPrincipal = Nomeado(new QWidget, "pnPrincipal");
  auto* col = new QVBoxLayout(pnPrincipal);
  // Tight enough for the design's 280-pixel client height.
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  QFont grande = font();
  grande.setPointSize(16);
  Label1 = Nomeado(new QLabel, "Label1");
  Label1->setFont(grande);
  edtValorSupSang = Nomeado(new QLineEdit, "edtValorSupSang");
  edtValorSupSang->setFont(grande);
  edtValorSupSang->setAlignment(Qt::AlignRight);
  bv::ui::CampoValor(edtValorSupSang);
  Label2 = Nomeado(new QLabel, "Label2");
  edtMotivo = Nomeado(new QLineEdit, "edtMotivo");
  Label3 = Nomeado(new QLabel(QStringLiteral("Plano de Contas")), "Label3");
  dblPlanoConta = Nomeado(new QComboBox, "dblPlanoConta");
  lbCliente = Nomeado(new QLabel(QStringLiteral("Cliente")), "lbCliente");
  dblCliente = Nomeado(new QComboBox, "dblCliente");
  MenuLimpar(dblPlanoConta);
  MenuLimpar(dblCliente);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, edtValorSupSang, Label2, edtMotivo, Label3, dblPlanoConta,
                                                    lbCliente, dblCliente})
    col->addWidget(w);
  auto* botoes = new QHBoxLayout;
  BitBtn1 =
      bv::ui::BotaoComFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "BitBtn1", nullptr);
  BitBtn2 =
      bv::ui::BotaoComFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "BitBtn2", nullptr);
  Label4 = Nomeado(new QLabel(QStringLiteral("F10 - Menu Fiscal ")), "Label4");
  Label4->setStyleSheet(QStringLiteral("color: gray; font-weight: bold;"));
  for (QToolButton* b : {BitBtn1, BitBtn2})
    botoes->addWidget(b);
  botoes->addStretch();
  botoes->addWidget(Label4);
  col->addLayout(botoes);
  raiz->addWidget(pnPrincipal, 1);
  pnTeclado = Nomeado(new QWidget, "pnTeclado");
  auto* tecl = new QVBoxLayout(pnTeclado);
  tecl->addWidget(Nomeado(new bv::ui::TTouchKeyboard, "TouchKeyboard1"));
  pnTeclado->setFixedWidth(192);
  raiz->addWidget(pnTeclado);
  new bv::ui::TKitEnterTab(this);
  connect(BitBtn1, &QToolButton::clicked, this, [this] { u::Protegido(this, [this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
  resize(556, 280);
}

void TFSuprimentoSangria::BitBtn1Click()
{
  if (regras_.Confirmar(edtValorSupSang->text(), edtMotivo->text(), Chave(dblPlanoConta), Chave(dblCliente))) accept();
}

void TFSuprimentoSangria::BitBtn2Click()
{
  regras_.Cancelar();
  reject();
}

void TFSuprimentoSangria::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  u::Protegido(this, [this] { FormShow(); });
}

void TFSuprimentoSangria::FormShow()
{
  setWindowTitle(regras_.Titulo);
  Label1->setText(regras_.RotuloValor);
  Label2->setText(regras_.RotuloMotivo);
  Preenche(dblPlanoConta, regras_.Contas, regras_.Conta);
  // The account given stands even when it is not one of the list (a default account of both directions).
  if (regras_.Conta > 0 && dblPlanoConta->findData(regras_.Conta) < 0) {
    dblPlanoConta->addItem(QString::number(regras_.Conta), regras_.Conta);
    dblPlanoConta->setCurrentIndex(dblPlanoConta->count() - 1);
  }
  Preenche(dblCliente, regras_.Clientes, regras_.Cliente);
  dblPlanoConta->setEnabled(regras_.ContaHabilitada);
  dblCliente->setEnabled(regras_.ClienteHabilitado);
  // A touch till keeps its keypad.
  TFuncoesUteis::OcultaTeclado(this, true);
  edtMotivo->clear();
  edtValorSupSang->setText(bv::FormatCurr(QStringLiteral("#,##0.00"), regras_.Valor));
  edtValorSupSang->setFocus();
  edtValorSupSang->selectAll();
}

void TFSuprimentoSangria::keyPressEvent(QKeyEvent* e)
{
  if (!FormKeyDown(e)) QDialog::keyPressEvent(e);
}

bool TFSuprimentoSangria::FormKeyDown(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    BitBtn2->click();
    return true;
  }
  return Enter(e);
}

// ---- Blind count-up

TFConferenciaFechamento::TFConferenciaFechamento(TConferenciaFechamentoRegras& Regras, QWidget* parent)
    : QDialog(parent, Qt::Tool), regras_(Regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FConferenciaFechamento"));
  setWindowTitle(QStringLiteral("Conferência Fechamento"));
  auto* raiz = new QVBoxLayout(this);
  ScrollBox1 = Nomeado(new QScrollArea, "ScrollBox1");
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setWidgetResizable(true);
  raiz->addWidget(ScrollBox1, 1);
  auto* botoes = new QHBoxLayout;
  btnGravar =
      bv::ui::BotaoComFigura(QStringLiteral("Gravar"), QStyle::SP_DialogSaveButton, "btnGravar", nullptr);
  btnCancelar = bv::ui::BotaoComFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton,
                                       "btnCancelar", nullptr);
  btnCancelar->setFocusPolicy(Qt::ClickFocus);
  for (QToolButton* b : {btnGravar, btnCancelar})
    botoes->addWidget(b);
  raiz->addLayout(botoes);
  connect(btnGravar, &QToolButton::clicked, this, [this] { u::Protegido(this, [this] { btnGravarClick(); }); });
  connect(btnCancelar, &QToolButton::clicked, this, [this] { btnCancelarClick(); });
  resize(480, 636);
}

void TFConferenciaFechamento::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  u::Protegido(this, [this] { FormShow(); });
}

void TFConferenciaFechamento::FormShow()
{
  QTDFormasPagamento = int(regras_.Linhas.size());
  MontaCampos();
}

// Every box written again; the window ends with OK only on "Sim" to the question.
void TFConferenciaFechamento::btnGravarClick()
{
  QStringList textos;
  for (QLineEdit* e : FEdits)
    textos << e->text();
  if (regras_.Gravar(textos)) accept();
}

void TFConferenciaFechamento::btnCancelarClick()
{
  reject();
}

void TFConferenciaFechamento::MontaCampos()
{
  FEdits.clear();
  FCods.clear();
  auto* area = new QWidget;
  // Rows 52 pixels apart from 10 down: the name (36 high, 8 below the row's top) 12 from the left, the
  // box (180 by 44) 12 from the right.
  auto* col = new QVBoxLayout(area);
  col->setContentsMargins(12, 10, 12, 10);
  col->setSpacing(8);
  QFont rotulo(QStringLiteral("Arial"), 12), caixa(QStringLiteral("Tahoma"), 14);
  for (size_t i = 0; i < regras_.Linhas.size(); ++i) {
    const auto& l = regras_.Linhas[i];
    auto* linha = new QHBoxLayout;
    linha->setSpacing(12);
    auto* lb = new QLabel(l.Descricao);
    lb->setFont(rotulo);
    lb->setFixedHeight(36);
    auto* ed = new QLineEdit(bv::FormatCurr(QStringLiteral("#,##0.00"), l.Valor));
    ed->setObjectName(QStringLiteral("edtValor%1").arg(i));
    ed->setFont(caixa);
    ed->setAlignment(Qt::AlignRight);
    ed->setFixedSize(180, 44);
    bv::ui::CampoValor(ed);
    ed->installEventFilter(this);
    linha->addWidget(lb, 1, Qt::AlignBottom);
    linha->addWidget(ed);
    col->addLayout(linha);
    FEdits << ed;
    FCods << l.Codconferenciafechamento;
  }
  col->addStretch();
  ScrollBox1->setWidget(area);
  if (!FEdits.isEmpty()) {
    FEdits.first()->setFocus();
    FEdits.first()->selectAll();
  }
}

bool TFConferenciaFechamento::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::KeyPress && Enter(static_cast<QKeyEvent*>(e))) {
    const int i = FEdits.indexOf(qobject_cast<QLineEdit*>(o));
    if (i >= 0) {
      if (i + 1 < FEdits.size()) {
        FEdits[i + 1]->setFocus();
        FEdits[i + 1]->selectAll();
      } else {
        btnGravar->setFocus();
      }
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn)
    if (auto* ed = qobject_cast<QLineEdit*>(o)) ed->selectAll();
  return QDialog::eventFilter(o, e);
}

void TFConferenciaFechamento::keyPressEvent(QKeyEvent* e)
{
  // Esc does not end the count-up; Enter presses only the focused button ("Gravar").
  if (bv::ui::PressionaBotaoFocado(this, e)) return;
  if (e->key() == Qt::Key_Escape || Enter(e)) return;
  QDialog::keyPressEvent(e);
}

// ---- Supervisor menu

TFSupervisor::TFSupervisor(TSupervisorRegras& Regras, QWidget* parent)
    : QDialog(parent, Qt::Tool), regras_(Regras)
{
  bv::ui::CentraAoMostrar(this);
  setObjectName(QStringLiteral("FSupervisor"));
  setWindowTitle(QStringLiteral("Supervisor"));
  auto* raiz = new QVBoxLayout(this);
  Panel1 = Nomeado(new QWidget, "Panel1");
  auto* col = new QVBoxLayout(Panel1);
  const auto botao = [&](const char* nome, const char* texto, void (TFSupervisor::*clique)()) {
    auto* b = Nomeado(new QPushButton(QString::fromUtf8(texto)), nome);
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    col->addWidget(b);
    connect(b, &QPushButton::clicked, this, clique);
    return b;
  };
  btnAberturaOperador = botao("btnAberturaOperador", "Abertura do operador", &TFSupervisor::btnAberturaOperadorClick);
  btnSuprimento = botao("btnSuprimento", "Suprimento", &TFSupervisor::btnSuprimentoClick);
  btnSaldoOperador = botao("btnSaldoOperador", "Verificar Saldo Operador", &TFSupervisor::btnSaldoOperadorClick);
  btnFechamentoOperador =
      botao("btnFechamentoOperador", "Fechamento do operador", &TFSupervisor::btnFechamentoOperadorClick);
  btnSangria = botao("btnSangria", "Sangria", &TFSupervisor::btnSangriaClick);
  btnReimpromirFechamento =
      botao("btnReimpromirFechamento", "Reimprimir Fechamento", &TFSupervisor::btnReimpromirFechamentoClick);
  raiz->addWidget(Panel1);
  resize(320, 320);
  setFixedSize(size().expandedTo(sizeHint())); // a tool window: not resizable
}

void TFSupervisor::HabilitaBotoes()
{
  const auto b = regras_.HabilitaBotoes();
  btnAberturaOperador->setEnabled(b.Abertura);
  btnSuprimento->setEnabled(b.Suprimento);
  btnSaldoOperador->setEnabled(b.Saldo);
  btnFechamentoOperador->setEnabled(b.Fechamento);
  btnSangria->setEnabled(b.Sangria);
  btnReimpromirFechamento->setEnabled(b.Reimprimir);
}

void TFSupervisor::btnAberturaOperadorClick()
{
  Acao(TSupervisorRegras::Abertura);
}

void TFSupervisor::btnSuprimentoClick()
{
  Acao(TSupervisorRegras::Suprimento);
}

void TFSupervisor::btnSaldoOperadorClick()
{
  Acao(TSupervisorRegras::Saldo);
}

void TFSupervisor::btnFechamentoOperadorClick()
{
  Acao(TSupervisorRegras::Fechamento);
}

void TFSupervisor::btnSangriaClick()
{
  Acao(TSupervisorRegras::Sangria);
}

void TFSupervisor::btnReimpromirFechamentoClick()
{
  Acao(TSupervisorRegras::Reimprimir);
}

void TFSupervisor::Acao(TSupervisorRegras::TAcao a)
{
  QWidget* botao = focusWidget();
  Panel1->setEnabled(false);
  u::Protegido(this, [&] {
    if (regras_.Executa(a)) HabilitaBotoes();
  });
  Panel1->setEnabled(true);
  // The disabled panel lost the focus: back on the button pressed, or the first one still usable.
  if (botao && botao->isEnabled())
    botao->setFocus();
  else
    FocaPrimeiroBotao();
}

void TFSupervisor::FocaPrimeiroBotao()
{
  for (QPushButton* b : Panel1->findChildren<QPushButton*>())
    if (b->isEnabled()) {
      b->setFocus();
      return;
    }
}

void TFSupervisor::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFSupervisor::FormShow()
{
  u::Protegido(this, [this] { HabilitaBotoes(); });
  FocaPrimeiroBotao();
}

void TFSupervisor::keyPressEvent(QKeyEvent* e)
{
  if (!FormKeyDown(e)) QDialog::keyPressEvent(e);
}

bool TFSupervisor::FormKeyDown(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  return bv::ui::PressionaBotaoFocado(this, e);
}

bool MostraSelecionaOperador(TSelecionaOperadorRegras& r)
{
  TFSelecionaOperador w(r);
  return w.exec() == QDialog::Accepted;
}

bool MostraSuprimentoSangria(TSuprimentoSangriaRegras& r)
{
  TFSuprimentoSangria w(r);
  return w.exec() == QDialog::Accepted;
}

bool MostraConferenciaFechamento(TConferenciaFechamentoRegras& r)
{
  TFConferenciaFechamento w(r);
  return w.exec() == QDialog::Accepted;
}

bool MostraSupervisor(TSupervisorRegras& r)
{
  TFSupervisor w(r);
  w.exec();
  return true;
}
