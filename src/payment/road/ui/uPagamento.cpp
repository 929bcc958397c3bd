#include "payment/road/ui/uPagamento.h"

#include "payment/road/ui/uDescAcrescVenda.h"

#include "frame/bvEstacaoFrame.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/uCorJanela.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/BrMoeda.h"
#include "platform/rtl/Exceptions.h"
#include "payment/road/bvGanchosPagamento.h"
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

// The amount as shown ("1.234,56"); 0 for an empty text.
double LeMoeda(const QLineEdit* e)
{
  const QString t = e->text().trimmed();
  return t.isEmpty() ? 0 : bv::StrToFloatDef(t, 0);
}

// The amount typed; false, with its message shown and the text selected, when it is no amount.
bool LeValorDigitado(QLineEdit* e, double& valor)
{
  if (TPagamentoRegras::LeValor(e->text(), valor)) return true;
  e->setFocus();
  e->selectAll();
  return false;
}

QLineEdit* Valor(QWidget* pai, const char* nome, bool somenteLeitura)
{
  auto* e = Nomeado(new QLineEdit(pai), nome);
  e->setAlignment(Qt::AlignRight);
  e->setReadOnly(somenteLeitura);
  if (somenteLeitura) e->setFocusPolicy(Qt::ClickFocus);
  return e;
}

} // namespace

template <class F>
void TFPagamento::Protegido(const char* nome, F&& f)
{
  bv::TGuarda::Protege(nome, QStringLiteral("Erro ao gravar o pagamento"), f);
}

TFPagamento::TFPagamento(IVendaPagamento& venda, QWidget* parent) : QDialog(parent), Regras(venda)
{
  setObjectName(QStringLiteral("FPagamento"));
  setWindowTitle(QStringLiteral("Pagamentos"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  bv::ui::CentraAoMostrar(this);
  auto* raiz = new QVBoxLayout(this);

  pnDadosPagamento = Nomeado(new QWidget(this), "pnDadosPagamento");
  auto* grade = new QGridLayout(pnDadosPagamento);
  edtFrete = Valor(pnDadosPagamento, "edtFrete", true);
  edtDescAcresc = Valor(pnDadosPagamento, "edtDescAcresc", true);
  edtValorTotal = Valor(pnDadosPagamento, "edtValorTotal", true);
  dblFormaPagamento = Nomeado(new QComboBox(pnDadosPagamento), "dblFormaPagamento");
  // The list drops below the field: opened over it, the release of the opening click would pick the form
  // under the mouse. The arrows choose in the field and in the list, Enter confirms.
  dblFormaPagamento->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  edtValorPago = Valor(pnDadosPagamento, "edtValorPago", false);
  DBGrid1 = Nomeado(new QTableWidget(0, 3, pnDadosPagamento), "DBGrid1");
  DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago"),
                                      QStringLiteral("Troco")});
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  bv::frame::ui::PintaSelecaoLista(*DBGrid1);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->horizontalHeader()->setHighlightSections(false);
  DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  DBGrid1->setMinimumHeight(40); // the list gives up height to the window's fixed heights
  edtRecebido = Valor(pnDadosPagamento, "edtRecebido", true);
  edtRestante = Valor(pnDadosPagamento, "edtRestante", true);
  edtTroco = Valor(pnDadosPagamento, "edtTroco", true);
  DBText1 = Nomeado(new QLabel(pnDadosPagamento), "DBText1");
  DBText2 = Nomeado(new QLabel(pnDadosPagamento), "DBText2");
  int l = 0;
  const auto linha = [&](const QString& rotulo, QWidget* w) {
    auto* r = new QLabel(rotulo, pnDadosPagamento);
    grade->addWidget(r, l, 0);
    grade->addWidget(w, l++, 1);
    return r;
  };
  linha(QStringLiteral("Frete"), edtFrete);
  linha(QStringLiteral("Ctrl + D - Desc. / Acrésc."), edtDescAcresc);
  linha(QStringLiteral("Total"), edtValorTotal);
  lbFormaPagamento = Nomeado(linha(QStringLiteral("Formas De Pagamentos"), dblFormaPagamento), "lbFormaPagamento");
  lbValorRecebido = Nomeado(linha(QStringLiteral("Valor Recebido"), edtValorPago), "lbValorRecebido");
  grade->addWidget(DBGrid1, l++, 0, 1, 2);
  linha(QStringLiteral("Total Recebido"), edtRecebido);
  linha(QStringLiteral("Restante"), edtRestante);
  linha(QStringLiteral("Troco"), edtTroco);
  linha(QStringLiteral("Consumidor"), DBText1);
  linha(QStringLiteral("CPF / CNPJ"), DBText2);
  // The values, and beside them the on-screen keypad of touch tills.
  auto* corpo = new QHBoxLayout;
  corpo->addWidget(pnDadosPagamento, 1);
  raiz->addLayout(corpo);

  pobservacao = Nomeado(new QWidget(this), "pobservacao");
  auto* obs = new QHBoxLayout(pobservacao);
  obs->addWidget(new QLabel(QStringLiteral("Observação"), pobservacao));
  edtObservacao = Nomeado(new QLineEdit(pobservacao), "edtObservacao");
  obs->addWidget(edtObservacao);
  raiz->addWidget(pobservacao);

  pBotoes = Nomeado(new QWidget(this), "pBotoes");
  auto* botoes = new QHBoxLayout(pBotoes);
  // The keys' reminder, in grey, four to a column: narrow enough for the window without the keypad.
  auto* legenda = new QGridLayout;
  legenda->setHorizontalSpacing(12);
  legenda->setVerticalSpacing(0);
  const char* const legendas[] = {"F1 - Forma De Pagamento", "F10 - Cliente",         "F11 - Observação",
                                  "F8 - Excluir Pagamento",  "F12 - Entrega",         "F9   - Excluir Cliente",
                                  "F7 - Bairros",            "F6 - CPF/CNPJ "};
  int coluna = 0;
  for (const char* t : legendas) {
    auto* l = new QLabel(QString::fromUtf8(t), pBotoes);
    QPalette cinza = l->palette();
    cinza.setColor(QPalette::WindowText, Qt::gray);
    l->setPalette(cinza);
    if (coluna == 6) lbBairros = Nomeado(l, "lbBairros");
    legenda->addWidget(l, coluna % 4, coluna / 4);
    ++coluna;
  }
  botoes->addLayout(legenda);
  botoes->addStretch();
  // F2 has no action here: its legend is kept and never shown.
  (new QLabel(QStringLiteral("F2 - Cupom Desconto"), pBotoes))->hide();
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Fechar"), pBotoes), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), pBotoes), "BitBtn2");
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  raiz->addWidget(pBotoes);

  pnTeclado = Nomeado(new QWidget(this), "pnTeclado");
  auto* teclado = new QVBoxLayout(pnTeclado);
  teclado->addWidget(Nomeado(new bv::ui::TTouchKeyboard(pnTeclado), "TouchKeyboard1"));
  // The buttons of the keys, for touch tills.
  pnOpcoes = Nomeado(new QWidget(pnTeclado), "pnOpcoes");
  auto* opcoes = new QGridLayout(pnOpcoes);
  const struct {
    const char* nome;
    const char* texto;
    QStyle::StandardPixmap figura;
    int tecla;
    bool ctrl;
  } botoesOpcoes[] = {
      {"btnFormaPagamento", "Forma de Pagamento", QStyle::SP_FileDialogListView, Qt::Key_F1, false},
      {"btnCliente", "Cliente", QStyle::SP_DirHomeIcon, Qt::Key_F10, false},
      {"btnExcluirPagamento", "Excluir Pagamento", QStyle::SP_TrashIcon, Qt::Key_F8, false},
      {"btnObservacao", "Observação", QStyle::SP_FileDialogDetailedView, Qt::Key_F11, false},
      {"btnEntrega", "Entrega", QStyle::SP_ArrowForward, Qt::Key_F12, false},
      {"btnDesconto", "Desconto", QStyle::SP_ArrowDown, Qt::Key_D, true},
      {"btnZerarDesconto", "Zerar Desconto", QStyle::SP_DialogResetButton, 0, false},
  };
  int n = 0;
  for (const auto& b : botoesOpcoes) {
    QToolButton* botao = bv::ui::BotaoComFigura(QString::fromUtf8(b.texto), b.figura, b.nome, pnOpcoes);
    botao->setFocusPolicy(Qt::NoFocus);
    opcoes->addWidget(botao, n / 2, n % 2);
    ++n;
    const int tecla = b.tecla;
    const bool ctrl = b.ctrl;
    const char* nome = b.nome;
    connect(botao, &QPushButton::clicked, this, [this, tecla, ctrl, nome] {
      if (fechando_) return;
      Protegido(nome, [&] {
        if (tecla) {
          Acao(tecla, ctrl);
          return;
        }
        Regras.ZerarDesconto();
        ExibeValores();
      });
    });
  }
  teclado->addWidget(pnOpcoes);
  teclado->addStretch();
  corpo->addWidget(pnTeclado);
  // The size at design, with the keypad; off a touch till the window narrows by it when shown.
  resize(861, 517);

  // In kiosk mode the kiosk's own payment choice takes over once the window is shown.
  tmChamaPgAutoAtendimento = Nomeado(new QTimer(this), "tmChamaPgAutoAtendimento");
  tmChamaPgAutoAtendimento->setSingleShot(true);
  tmChamaPgAutoAtendimento->setInterval(10);
  connect(tmChamaPgAutoAtendimento, &QTimer::timeout, this, [this] {
    Protegido("tmChamaPgAutoAtendimentoTimer", [] {
      if (TFuncoesUteis::ModoAutoAtendimento() && bv::pagamento::ganchos::ChamaSelecionaFPAutoAtendimento)
        bv::pagamento::ganchos::ChamaSelecionaFPAutoAtendimento();
    });
  });

  // Deleting lines, popped up by F8.
  PopupMenuPagamento = Nomeado(new QMenu(this), "PopupMenuPagamento");
  menuExcluirPagamentoSelecionado = PopupMenuPagamento->addAction(QStringLiteral("Excluir Pagamento Selecionado"));
  menuExcluirPagamentoSelecionado->setObjectName(QStringLiteral("menuExcluirPagamentoSelecionado"));
  menuExcluirTodosPagamentos = PopupMenuPagamento->addAction(QStringLiteral("Excluir Todos"));
  menuExcluirTodosPagamentos->setObjectName(QStringLiteral("menuExcluirTodosPagamentos"));
  connect(menuExcluirPagamentoSelecionado, &QAction::triggered, this, [this] {
    Protegido("menuExcluirPagamentoSelecionadoClick", [this] {
      Regras.ExcluiPagamento(PagamentoSelecionado());
      ExibeValores();
      AtualizaListas();
      SelecionaPagamento();
    });
  });
  connect(menuExcluirTodosPagamentos, &QAction::triggered, this, [this] {
    TFuncoesUteis::Carregando(TCInicio);
    Protegido("menuExcluirTodosPagamentosClick", [this] {
      Regras.ExcluiTodosPagamentos();
      ExibeValores();
      AtualizaListas();
      SelecionaPagamento();
    });
    TFuncoesUteis::Carregando(TCFim);
  });

  setTabOrder(dblFormaPagamento, edtValorPago);
  setTabOrder(edtValorPago, DBGrid1);
  setTabOrder(DBGrid1, edtObservacao);
  setTabOrder(edtObservacao, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);

  // The list of forms folded up.
  dblFormaPagamento->view()->window()->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(dblFormaPagamento), static_cast<QWidget*>(edtValorPago),
                     static_cast<QWidget*>(edtDescAcresc), static_cast<QWidget*>(edtValorTotal),
                     static_cast<QWidget*>(edtObservacao), static_cast<QWidget*>(BitBtn1),
                     static_cast<QWidget*>(BitBtn2), static_cast<QWidget*>(DBGrid1)})
    w->installEventFilter(this);
  Regras.Habilita = [this](bool h) { setEnabled(h); };
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { Protegido("BitBtn1Click", [this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFPagamento::Exibe()
{
  TFPagamento w;
  w.exec();
}

void TFPagamento::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // The labels turned bold by the focus keep their room: the fields beside them never move.
  for (QLabel* l : {lbFormaPagamento, lbValorRecebido}) bv::ui::ReservaNegrito(l);
  try {
    PreparaTela();
    const QString modo = Regras.ModoDesconto();
    Regras.AtualizaVenda();
    ExibeValores();
    AtualizaListas();
    if (modo == QStringLiteral("direto")) {
      edtDescAcresc->setFocus();
      edtDescAcresc->selectAll();
    } else if (modo == QStringLiteral("total")) {
      edtValorTotal->setFocus();
      edtValorTotal->selectAll();
    } else {
      SelecionaPagamento();
    }
    // Never taller than the screen: the list of payments gives up the height.
    if (screen()) {
      const QRect tela = screen()->availableGeometry();
      if (frameGeometry().height() > tela.height())
        setGeometry(x(), tela.top() + (frameGeometry().height() - height()),
                    width(), tela.height() - (frameGeometry().height() - height()));
    }
    TFuncoesUteis::Carregando(TCFim);
    tmChamaPgAutoAtendimento->start();
  } catch (const std::exception& e) {
    // A failure here only ends the window's preparation and the loading window, unless the link was lost:
    // then the operator is told at once, the loading window ends and the window closes, so that nothing is
    // paid on a sale the window could not read.
    if (!TFuncoesUteis::FalhaConexao(e)) {
      TFuncoesUteis::Carregando(TCFim);
      return;
    }
    bv::TGuarda(QStringLiteral("TFPagamento.FormShow"), QStringLiteral("Erro ao abrir o pagamento")).Falha(e);
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
  } catch (...) {
    TFuncoesUteis::Carregando(TCFim);
  }
}

void TFPagamento::PreparaTela()
{
  menuExcluirTodosPagamentos->setVisible(Regras.OfereceExcluirTodos());
  setWindowTitle(Regras.Titulo());
  for (QWidget* w : {static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2), pnDadosPagamento, pBotoes})
    w->setEnabled(true);
  lbBairros->setVisible(Regras.BairrosNaTela());
  pobservacao->setVisible(Regras.ObservacaoNaTela());
  pobservacao->setEnabled(Regras.ObservacaoNaTela());
  // The observation row adds its height to the window.
  const int altura = Regras.ObservacaoNaTela() ? 518 : 460;
  resize(width(), altura);
  const QString modo = Regras.ModoDesconto();
  edtDescAcresc->setReadOnly(modo != QStringLiteral("direto"));
  edtValorTotal->setReadOnly(modo != QStringLiteral("total"));
  // Off a touch till the keypad goes and the window narrows by it and 3 pixels.
  if (!TFuncoesUteis::ModoToque() && !pnTeclado->isHidden()) {
    const int teclado = pnTeclado->width();
    pnTeclado->hide();
    // The layout lets the window go narrower (and as short as above) only once it has dropped the keypad.
    layout()->activate();
    resize(width() - (teclado + 3), altura);
  }
}

void TFPagamento::ExibeValores()
{
  const TVenda& v = Regras.Venda();
  edtFrete->setText(bv::FormataMoeda(v.Valorfrete));
  edtDescAcresc->setText(bv::FormataMoeda(v.DescontoAcrescimoProduto));
  edtValorTotal->setText(bv::FormataMoeda(v.Valortotalnf));
  edtRecebido->setText(bv::FormataMoeda(Regras.Recebido));
  edtRestante->setText(bv::FormataMoeda(Regras.Restante));
  edtTroco->setText(bv::FormataMoeda(Regras.Troco));
  DBText1->setText(Regras.Consumidor.Nome);
  DBText2->setText(Regras.Consumidor.CnpjCpf);
  edtObservacao->setText(v.Informacaocomplementaradicional);
}

void TFPagamento::AtualizaListas(int forma)
{
  const auto formas = Regras.Formas();
  dblFormaPagamento->clear();
  for (const auto& f : formas)
    dblFormaPagamento->addItem(f.Descricao, f.Cod);
  dblFormaPagamento->setCurrentIndex(
      dblFormaPagamento->findData(forma > 0 ? TPagamentoRegras::FormaAposLancamento(formas, forma, 0)
                                            : TPagamentoRegras::FormaPadrao(formas)));
  const auto linhas = Regras.Pagamentos();
  DBGrid1->setRowCount(int(linhas.size()));
  for (int i = 0; i < int(linhas.size()); ++i) {
    auto* forma = new QTableWidgetItem(linhas[size_t(i)].Forma);
    forma->setData(Qt::UserRole, linhas[size_t(i)].Cod);
    DBGrid1->setItem(i, 0, forma);
    DBGrid1->setItem(i, 1, new QTableWidgetItem(bv::FormataMoeda(linhas[size_t(i)].Pago)));
    DBGrid1->setItem(i, 2, new QTableWidgetItem(bv::FormataMoeda(linhas[size_t(i)].Troco)));
  }
  if (!linhas.empty()) DBGrid1->setCurrentCell(0, 0); // the lines read anew start at the first
}

void TFPagamento::AtualizaAposPagamento(int forma)
{
  ExibeValores();
  TFuncoesUteis::MarcaDesempenho(
      QStringLiteral("    AtualizaAposPagamento: AtualizaVenda (GetVenda + ExibeValores + AtualizaVendaAberta)"));
  AtualizaListas(forma);
  TFuncoesUteis::MarcaDesempenho(
      QStringLiteral("    AtualizaAposPagamento: AtualizaListas (formas de pagamento + pagamentos da venda)"));
  SegueAposValor();
}

void TFPagamento::SegueAposValor()
{
  if (Regras.Restante != 0)
    SelecionaPagamento();
  else if (Regras.ObservacaoNaTela())
    edtObservacao->setFocus();
  else
    BitBtn1->setFocus();
}

void TFPagamento::SelecionaPagamento()
{
  QTimer::singleShot(0, this, [this] { dblFormaPagamento->setFocus(); });
}

QStringList TFPagamento::NomesFormas() const
{
  QStringList r;
  for (int i = 0; i < dblFormaPagamento->count(); ++i)
    r << dblFormaPagamento->itemText(i);
  return r;
}

int TFPagamento::FormaEscolhida() const
{
  return dblFormaPagamento->currentData().toInt();
}

void TFPagamento::SaiForma()
{
  if (Regras.AplicaClienteExclusivoForma(FormaEscolhida())) {
    ExibeValores();
    return;
  }
  dblFormaPagamento->setCurrentIndex(dblFormaPagamento->findData(1));
  ExibeValores();
  SelecionaPagamento();
}

void TFPagamento::EnterForma()
{
  const int cod = FormaEscolhida();
  // An amount not typed yet is what remains, or nothing for cash forms where the shop asks for that.
  const auto sugereValor = [this] {
    if (LeMoeda(edtValorPago) != 0) return;
    TPagamentoRegras::TForma forma;
    const int escolhida = FormaEscolhida();
    for (const auto& f : Regras.Formas())
      if (f.Cod == escolhida) forma = f;
    edtValorPago->setText(Regras.PresetValorVazio(forma) ? QString() : bv::FormataMoeda(Regras.Restante));
  };
  if (!Regras.EnterForma(cod)) {
    // Fallen back to form 1: its amount is offered as for any form, the keyboard stays on the forms.
    dblFormaPagamento->setCurrentIndex(dblFormaPagamento->findData(1));
    ExibeValores();
    sugereValor();
    SelecionaPagamento();
    return;
  }
  // A coupon is a payment recorded: the keyboard goes where it goes after any other form.
  if (Regras.CupomAceito) {
    if (Regras.CupomLancado) edtValorPago->clear();
    TFuncoesUteis::Carregando(TCInicio);
    struct FimCarregando {
      ~FimCarregando() { TFuncoesUteis::Carregando(TCFim); }
    } fimCarregando;
    AtualizaAposPagamento();
    return;
  }
  ExibeValores();
  sugereValor();
  edtValorPago->setFocus();
  edtValorPago->selectAll();
}

void TFPagamento::EnterValor()
{
  PodeExitValorPago = false;
  struct Libera {
    bool& pode;
    ~Libera() { pode = true; }
  } libera{PodeExitValorPago};
  // Shown while the line is recorded, ended on every way out.
  TFuncoesUteis::Carregando(TCInicio);
  struct FimCarregando {
    ~FimCarregando() { TFuncoesUteis::Carregando(TCFim); }
  } fimCarregando;
  if (Regras.DigitaSemFormatacao() && !edtValorPago->text().trimmed().isEmpty())
    edtValorPago->setText(TPagamentoRegras::FormatarValor(edtValorPago->text()));
  double valor = 0;
  if (!LeValorDigitado(edtValorPago, valor)) return;
  const int escolhida = FormaEscolhida();
  // A negative amount becomes 0; an amount no line is tried for (0, or a sale received in full) stays.
  const bool limpa = valor < 0 || Regras.RecebeValor(valor);
  int registrado = 0;
  setEnabled(false);
  try {
    registrado = Regras.LancaPagamento(escolhida, valor);
  } catch (...) {
    setEnabled(true);
    edtValorPago->clear();
    AtualizaAposPagamento(escolhida);
    Regras.ConcluiPagamento(0);
    throw;
  }
  setEnabled(true);
  if (limpa) edtValorPago->clear();
  // Nothing recorded: the chosen form stays (an Esc in the instalments must not turn into cash).
  AtualizaAposPagamento(registrado > 0 ? 0 : escolhida);
  Regras.ConcluiPagamento(registrado);
}

void TFPagamento::SaiValorPago()
{
  if (edtValorPago->text().trimmed().isEmpty()) edtValorPago->setText(QStringLiteral("0,00"));
  if (Regras.DigitaSemFormatacao()) edtValorPago->setText(TPagamentoRegras::FormatarValor(edtValorPago->text()));
  SegueAposValor();
}

void TFPagamento::BitBtn1Click()
{
  using R = TPagamentoRegras::TResultadoFechar;
  for (QWidget* w : {static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2), pnDadosPagamento, pBotoes,
                     pobservacao})
    w->setEnabled(false);
  R r;
  const QScopedValueRollback fechando(fechando_, true);
  try {
    r = Regras.Fechar();
  } catch (...) {
    throw; // the window stays as the failure left it
  }
  if (r == R::Fechado) {
    accept();
    return;
  }
  if (r == R::Falhou) return; // its message shown; Esc may still leave
  for (QWidget* w : {static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2), pnDadosPagamento, pBotoes})
    w->setEnabled(true);
  pobservacao->setEnabled(Regras.ObservacaoNaTela());
  if (r == R::Restante) SelecionaPagamento();
  if (r == R::Recusado) BitBtn1->setFocus(); // "Fechar" again, or "Cancelar"
}

void TFPagamento::BitBtn2Click()
{
  if (fechando_) return;
  bool sai = false;
  Protegido("BitBtn2Click", [&] { sai = Regras.PodeSair(); });
  if (sai) QDialog::reject();
}

void TFPagamento::reject()
{
  BitBtn2Click();
}

void TFPagamento::done(int r)
{
  QDialog::done(r);
  // However the window ends, the keyboard and the mouse are the operator's again.
  if (bv::frame::IEstacaoFrame* e = bv::frame::EstacaoFrame()) e->TecladoMouseBloqueado() = false;
}

void TFPagamento::SaiDesconto()
{
  if (edtDescAcresc->isReadOnly()) return SelecionaPagamento();
  // Plain digits count cents; a field left without any is no value (the conversion's error is told).
  if (Regras.DigitaSemFormatacao()) edtDescAcresc->setText(TPagamentoRegras::FormatarValor(edtDescAcresc->text()));
  double valor = 0;
  if (!LeValorDigitado(edtDescAcresc, valor)) return;
  Regras.SaiDesconto(valor);
  ExibeValores();
  SelecionaPagamento();
}

void TFPagamento::SaiTotal()
{
  if (edtValorTotal->isReadOnly()) return SelecionaPagamento();
  if (Regras.DigitaSemFormatacao()) edtValorTotal->setText(TPagamentoRegras::FormatarValor(edtValorTotal->text()));
  double valor = 0;
  if (!LeValorDigitado(edtValorTotal, valor)) return;
  Regras.SaiTotal(valor);
  ExibeValores();
  SelecionaPagamento();
}

void TFPagamento::ChamaDescontoAcrescimo()
{
  const QString m = Regras.MensagemModoDesconto();
  if (!m.isEmpty()) {
    TFuncoesUteis::ExibeMensagem(m, TAPressioneESC);
    QLineEdit* campo = Regras.ModoDesconto() == QStringLiteral("direto") ? edtDescAcresc : edtValorTotal;
    campo->setFocus();
    campo->selectAll();
    return;
  }
  if (!Regras.PodeChamarDesconto()) return;
  TFDescAcrescVenda janela(Regras.Venda(), this);
  janela.Regras.Disponivel = Regras.Restante;
  janela.exec();
  Regras.AtualizaVenda();
  ExibeValores();
}

int TFPagamento::PagamentoSelecionado() const
{
  const int linha = DBGrid1->currentRow();
  const QTableWidgetItem* item = linha < 0 ? nullptr : DBGrid1->item(linha, 0);
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TFPagamento::ExibeMenuExcluirPagamento()
{
  menuExcluirTodosPagamentos->setVisible(Regras.OfereceExcluirTodos());
  // In the middle of the till's main window, or of this one without it.
  QWidget* principal = parentWidget() ? parentWidget()->window() : this;
  PopupMenuPagamento->popup(principal->mapToGlobal(QPoint(qRound(principal->width() / 2.0),
                                                          qRound(principal->height() / 2.0))));
}

bool TFPagamento::Acao(int tecla, bool ctrl)
{
  switch (tecla) {
  case Qt::Key_F1: SelecionaPagamento(); return true;
  case Qt::Key_F6: Regras.IdentificaClienteVenda(); ExibeValores(); return true;
  case Qt::Key_F7: Regras.ExibeBairro(); return true;
  case Qt::Key_F8: ExibeMenuExcluirPagamento(); return true;
  case Qt::Key_F9: Regras.RemoveClienteVenda(); ExibeValores(); return true;
  case Qt::Key_F10: Regras.InformaClienteVenda(); ExibeValores(); return true;
  case Qt::Key_F11: Regras.ObservacaoVenda(); ExibeValores(); return true;
  case Qt::Key_F12:
    // A cleared delivery cancels the lines too: the grid is read again with the values.
    Regras.InformaEntregaVenda();
    ExibeValores();
    AtualizaListas();
    return true;
  case Qt::Key_D:
    if (!ctrl) return false;
    ChamaDescontoAcrescimo();
    return true;
  default: return false;
  }
}

void TFPagamento::keyPressEvent(QKeyEvent* e)
{
  if (fechando_) return;
  Protegido("FormKeyDown", [&] {
    if (e->key() == Qt::Key_Escape) {
      BitBtn2Click();
      return;
    }
    if (Acao(e->key(), e->modifiers() & Qt::ControlModifier)) return;
    QDialog::keyPressEvent(e);
  });
}

// The focus cues: the label of the combo or of the amount field bold while it has the focus ("Fechar" and
// "Cancelar" as every focused button, bv::ui::MarcaFocoBotoes).
void TFPagamento::MarcaFoco(QObject* o, bool focado)
{
  QLabel* marca = o == dblFormaPagamento ? lbFormaPagamento : o == edtValorPago ? lbValorRecebido : nullptr;
  if (!marca) return;
  QFont fonte = marca->font();
  fonte.setBold(focado);
  marca->setFont(fonte);
}

bool TFPagamento::eventFilter(QObject* o, QEvent* e)
{
  // The list of forms: its keys are its own; folded up, the form it left chosen is applied.
  if (o == dblFormaPagamento->view()->window()) {
    if (e->type() == QEvent::Hide)
      QTimer::singleShot(0, this, [this] { Protegido("dblFormaPagamentoCloseUp", [this] { SaiForma(); }); });
    return QDialog::eventFilter(o, e);
  }
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) MarcaFoco(o, e->type() == QEvent::FocusIn);
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // A character that no form's name holds picks nothing: it says so and goes nowhere else (an amount
    // typed before Enter reached the amount field).
    if (o == dblFormaPagamento && !k->text().isEmpty() && k->text().at(0).isPrint() &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !TPagamentoRegras::LetraDeForma(k->text().at(0), NomesFormas())) {
      QApplication::beep();
      return true;
    }
    if ((o == edtValorPago || o == edtValorTotal || o == edtDescAcresc) && !k->text().isEmpty() &&
        k->text().at(0).isPrint() &&
        !TPagamentoRegras::AceitaCaractere(k->text().at(0), Regras.DigitaSemFormatacao(), o == edtDescAcresc))
      return true;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Escape) {
      BitBtn2Click();
      return true;
    }
    if (enter) {
      if (o == dblFormaPagamento) Protegido("dblFormaPagamentoKeyDown", [this] { EnterForma(); });
      else if (o == edtValorPago) Protegido("edtValorPagoKeyDown", [this] { EnterValor(); });
      else if (o == edtDescAcresc) Protegido("edtDescAcrescExit", [this] { SaiDesconto(); });
      else if (o == edtValorTotal) Protegido("edtValorTotalExit", [this] { SaiTotal(); });
      else if (o == edtObservacao) Protegido("edtObservacaoExit", [this] {
          Regras.SetObservacao(edtObservacao->text());
          BitBtn1->setFocus();
        });
      else if (auto* b = qobject_cast<QPushButton*>(o)) b->click();
      else if (o == DBGrid1) focusNextChild();
      return true;
    }
  }
  if (o == edtValorPago && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
    // Another window coming up (a prompt, the instalments) and going is no move of the keyboard's place.
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
    const bool janela = razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason;
    if (e->type() == QEvent::FocusIn && !janela) {
      PodeExitValorPago = true;
      if (Regras.DigitaSemFormatacao()) {
        const double v = LeMoeda(edtValorPago);
        edtValorPago->setText(QString::number(qRound64(v * 100)));
        edtValorPago->selectAll();
      }
    }
    if (e->type() == QEvent::FocusOut && !janela && PodeExitValorPago)
      Protegido("edtValorPagoExit", [this] { SaiValorPago(); });
  }
  // The discount or the total typed and left by a click or Tab is applied as by Enter (which shows the
  // values again, so it is not applied twice); another window coming up is no leaving.
  if (e->type() == QEvent::FocusOut && (o == edtDescAcresc || o == edtValorTotal)) {
    auto* campo = static_cast<QLineEdit*>(o);
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
    if (campo->isModified() && !campo->isReadOnly() && razao != Qt::ActiveWindowFocusReason &&
        razao != Qt::PopupFocusReason) {
      if (o == edtDescAcresc)
        Protegido("edtDescAcrescExit", [this] { SaiDesconto(); });
      else
        Protegido("edtValorTotalExit", [this] { SaiTotal(); });
    } else if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason) {
      // Left read-only or as it was: nothing to apply, and the keyboard goes back to the forms.
      SelecionaPagamento();
    }
  }
  // Left for another control by the keyboard or the mouse (Enter moves on by itself, after its own
  // handling; another window coming up is no leaving).
  if (e->type() == QEvent::FocusOut && o == dblFormaPagamento) {
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
    if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason)
      Protegido("dblFormaPagamentoExit", [this] { SaiForma(); });
  }
  if (e->type() == QEvent::FocusOut && o == edtObservacao)
    Protegido("edtObservacaoExit", [this] { Regras.SetObservacao(edtObservacao->text()); });
  return QDialog::eventFilter(o, e);
}
