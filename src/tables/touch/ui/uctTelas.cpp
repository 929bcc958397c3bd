/*
 * Takes the customer through five modal windows: start, reading, consumption, payment choice and
 * payment. Each blocks in exec() inside the call that opened it, so leaving the consumption or the
 * choice unwinds to the start screen, while leaving the payment screen unpaid returns to the
 * choice. The windows hand no comandas to each other: they share the one TComandaTouch of
 * DMComandaTouch, whose list is emptied when the reading window is shown. The charge itself runs
 * from the payment window's timer.
 */
#include "tables/touch/ui/uctTelas.h"

#include "frame/bvEncerramento.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "tables/touch/uFuncoesComandaTouch.h"
#include "till/uNFCe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QString kFundo = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1b2a49, stop:1 #0b1220)");
const QString kVermelho = QStringLiteral("#c62828");
const QString kVerde = QStringLiteral("#2e7d32");
const QString kAzul = QStringLiteral("#1565c0");

QString Dinheiro(double v)
{
  return bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// Returns the timer stopped; the window starts it when shown. The title is the connection's
// context, so the connection ends with it. At 700 ms a full blink, hidden and shown again, takes
// 1.4 seconds.
QTimer* Pisca(QObject* dono, QWidget* alvo, int ms)
{
  // The blinking title keeps its place, so nothing else on the screen moves with it.
  QSizePolicy p = alvo->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  alvo->setSizePolicy(p);
  auto* t = new QTimer(dono);
  t->setInterval(ms);
  QObject::connect(t, &QTimer::timeout, alvo, [alvo] { alvo->setVisible(!alvo->isVisible()); });
  return t;
}

} // namespace

// ---- start ----

TFctPrincipal::TFctPrincipal(QWidget* parent) : TFctJanela(QStringLiteral("TFctPrincipal"), kFundo, parent)
{
  lbTitulo = Titulo(QStringLiteral("lbTitulo"));
  lbTitulo->setStyleSheet(QStringLiteral("color: #ffd500; font: bold 54pt;"));
  lbTitulo->setText(QString::fromUtf8(TComandaTouch::kTituloInicio));
  Timer1 = Pisca(this, lbTitulo, 700);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  auto* btnIniciar = Botao(QStringLiteral("btnIniciar"), QStringLiteral("INICIAR"), kVermelho);
  btnIniciar->setMinimumSize(420, 130);
  corpo_->addWidget(lbTitulo, 1);
  corpo_->addWidget(btnIniciar, 0, Qt::AlignHCenter);
  // This handler returns only when the customer's whole visit is over, because the following
  // windows run inside it. Errors raised while building them or between them therefore end here.
  connect(btnIniciar, &QPushButton::clicked, this,
          [this] { Protegido("TFctPrincipal.btnIniciarClick", [] { bv::comandatouch::LerComandasTouch(); }); });
}

void TFctPrincipal::showEvent(QShowEvent* e)
{
  TFctJanela::showEvent(e);
  MostraTitulo();
}

// The base goes first, so the keyboard is already back with this window when the title is reset.
bool TFctPrincipal::event(QEvent* e)
{
  const bool r = TFctJanela::event(e);
  // Back on top after a message or the customer's windows: the title at once, whatever its blink was.
  if (e->type() == QEvent::WindowUnblocked) MostraTitulo();
  return r;
}

// Starting a running timer restarts it, so the title stays visible for a full interval before its
// first blink.
void TFctPrincipal::MostraTitulo()
{
  lbTitulo->setText(QString::fromUtf8(TComandaTouch::kTituloInicio));
  lbTitulo->show();
  Timer1->start();
}

// QDialog's own handler is not called, so the only way out from the keyboard is the reject()
// below, after ExecutaTeclaInicio has answered true.
void TFctPrincipal::keyPressEvent(QKeyEvent* e)
{
  const TTeclaInicio tecla = TComandaTouch::TeclaInicio(e->key(), e->modifiers());
  // Nothing else of the keyboard reaches the customer's screen; Esc never shuts it by itself.
  e->accept();
  if (tecla == TTeclaInicio::Nenhuma) return;
  Protegido("TFctPrincipal.FormKeyDown", [&] {
    if (TComandaTouch::ExecutaTeclaInicio(tecla)) {
      // Set before the window closes: ExibirComandaTouch reads it after exec() and asks for the
      // program's end only when it is true.
      Encerrar = true;
      reject();
    }
  });
}

// ---- reading ----

TFctLerComanda::TFctLerComanda(QWidget* parent) : TFctJanela(QStringLiteral("TFctLerComanda"), kFundo, parent)
{
  lbTitulo = Titulo(QStringLiteral("lbTitulo"));
  Timer2 = Pisca(this, lbTitulo, 700);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  TimerVoltaCaption = new QTimer(this);
  TimerVoltaCaption->setObjectName(QStringLiteral("TimerVoltaCaption"));
  TimerVoltaCaption->setInterval(10000);
  // Single shot: the reading title comes back once and stays until another message replaces it.
  TimerVoltaCaption->setSingleShot(true);
  connect(TimerVoltaCaption, &QTimer::timeout, this,
          [this] { lbTitulo->setText(QString::fromUtf8(TComandaTouch::kTituloLeitura)); });

  auto* meio = new QHBoxLayout;
  meio->addWidget(lbTitulo, 1);
  pnComandas = new QWidget(this);
  pnComandas->setObjectName(QStringLiteral("pnComandas"));
  pnComandas->setMinimumWidth(380);
  pnComandas->setStyleSheet(QStringLiteral("#pnComandas { background: rgba(255,255,255,30); border-radius: 10px; }"));
  auto* lista = new QVBoxLayout(pnComandas);
  auto* cab = new QLabel(QStringLiteral("COMANDAS"), pnComandas);
  cab->setStyleSheet(QStringLiteral("font: bold 22pt;"));
  lista->addWidget(cab, 0, Qt::AlignHCenter);
  // The list's own area takes the panel's height below its heading; each row is a tenth of it.
  areaComandas = new QWidget(pnComandas);
  areaComandas->setObjectName(QStringLiteral("dbListaComandas"));
  dbListaComandas = new QVBoxLayout(areaComandas);
  dbListaComandas->setContentsMargins(0, 0, 0, 0);
  dbListaComandas->setSpacing(0);
  dbListaComandas->setAlignment(Qt::AlignTop);
  // The area's height is known only once the layout has run, and changes with it, so the rows are
  // sized from its Resize event.
  areaComandas->installEventFilter(this);
  lista->addWidget(areaComandas, 1);
  meio->addWidget(pnComandas);
  corpo_->addLayout(meio, 1);

  auto* botoes = new QHBoxLayout;
  auto* btnVoltar = Botao(QStringLiteral("btnVoltar"), QStringLiteral("VOLTAR"), kVermelho);
  btnConfirmar = Botao(QStringLiteral("btnConfirmar"), QStringLiteral("CONFIRMAR"), kVerde);
  botoes->addWidget(btnVoltar);
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addStretch();
  corpo_->addLayout(botoes);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
}

// Showing this window starts a new customer: Inicia drops the list, so it must not be shown again
// while the comandas are still wanted. Inicia comes before ExibePedidos, which then finds no
// orders and hides the panel and the confirm button without a query.
void TFctLerComanda::showEvent(QShowEvent* e)
{
  TFctJanela::showEvent(e);
  bv::comandatouch::DMComandaTouch().Inicia();
  lbTitulo->setText(QString::fromUtf8(TComandaTouch::kTituloLeitura));
  Timer2->start();
  ExibePedidos();
}

// Both Enter keys become character 13, the end of a code for Tecla; keys with no text, or more
// than one character, are swallowed. The keys 0, 0, 7 and Enter look up comanda "7". The base
// handler is not called on any path, so Esc does not close the window.
void TFctLerComanda::keyPressEvent(QKeyEvent* e)
{
  const QString texto = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? QString(QChar(13)) : e->text();
  if (texto.size() != 1) {
    e->accept();
    return;
  }
  e->accept();
  Protegido("TFctLerComanda.FormKeyPress", [&] {
    QString mensagem;
    const bool enter = texto.at(0) == QChar(13);
    TComandaTouch& t = bv::comandatouch::DMComandaTouch();
    if (!t.Tecla(texto.at(0), mensagem)) return;
    if (!mensagem.isEmpty()) {
      lbTitulo->setText(mensagem);
      // A second message within the ten seconds restarts the count, so it gets its full time too.
      TimerVoltaCaption->start();
    }
    // Digits change nothing in the list, so the query and the rebuilding wait for Enter.
    if (enter) ExibePedidos();
  });
}

// Deletes all rows and builds them again from the database. It must not run directly from a row's
// delete button, since that button is destroyed here.
void TFctLerComanda::ExibePedidos()
{
  // takeAt hands over the layout item, and deleting the item does not delete its widget, so both
  // are freed.
  while (QLayoutItem* i = dbListaComandas->takeAt(0)) {
    delete i->widget();
    delete i;
  }
  TComandaTouch& t = bv::comandatouch::DMComandaTouch();
  const bool algum = !t.Pedidos.Items.empty();
  btnConfirmar->setVisible(algum);
  pnComandas->setVisible(algum);
  if (!algum) return;
  for (const TComandaLida& c : t.QListaPedidos()) {
    auto* linha = new QWidget(pnComandas);
    auto* l = new QHBoxLayout(linha);
    auto* nome = new QLabel(c.Nome + QStringLiteral(" - ") + Dinheiro(c.Valortotalnf), linha);
    nome->setStyleSheet(QStringLiteral("font: bold 20pt;"));
    auto* apaga = Botao(QStringLiteral("imgDelete"), QStringLiteral("✕"), kVermelho);
    apaga->setMinimumSize(56, 48);
    apaga->setProperty("codpedido", c.CodPedido);
    l->addWidget(nome, 1);
    l->addWidget(apaga);
    // c belongs to the query's result, which is gone when the button is pressed, so the handler
    // captures its own copy of the code.
    const int codpedido = c.CodPedido;
    connect(apaga, &QPushButton::clicked, this, [this, codpedido] {
      bv::comandatouch::DMComandaTouch().Pedidos.Apagar(codpedido);
      // Later, when the button that was pressed is no longer in its handler.
      QTimer::singleShot(0, this, [this] { Protegido("TFctLerComanda.imgDeleteClick", [this] { ExibePedidos(); }); });
    });
    dbListaComandas->addWidget(linha);
  }
  // Adding rows need not resize the area, so the event filter alone could leave new rows without
  // their height.
  AjustaLinhas();
}

// Whole-number division: an area of 605 pixels gives rows of 60. Below 10 pixels it gives 0, which
// max raises to 1.
void TFctLerComanda::AjustaLinhas()
{
  const int altura = std::max(1, areaComandas->height() / 10);
  for (int i = 0; i < dbListaComandas->count(); ++i)
    if (QWidget* linha = dbListaComandas->itemAt(i)->widget()) linha->setFixedHeight(altura);
}

// Only watches: the resize still goes on to the area through the base's answer.
bool TFctLerComanda::eventFilter(QObject* o, QEvent* e)
{
  if (o == areaComandas && e->type() == QEvent::Resize) AjustaLinhas();
  return TFctJanela::eventFilter(o, e);
}

// ---- consumption ----

TFctExibeConsumo::TFctExibeConsumo(QWidget* parent) : TFctJanela(QStringLiteral("TFctExibeConsumo"), QStringLiteral("black"), parent)
{
  // Items and totals are read once, here, so the window shows the consumption as it was when
  // built. A failing query leaves the constructor and is caught by the Protegido around the start
  // button.
  TComandaTouch& t = bv::comandatouch::DMComandaTouch();
  auto* meio = new QHBoxLayout;
  dgListaConsumo = new QTableWidget(this);
  dgListaConsumo->setObjectName(QStringLiteral("dgListaConsumo"));
  dgListaConsumo->setColumnCount(1);
  dgListaConsumo->horizontalHeader()->hide();
  dgListaConsumo->verticalHeader()->hide();
  dgListaConsumo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  dgListaConsumo->setFocusPolicy(Qt::NoFocus);
  dgListaConsumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dgListaConsumo->setStyleSheet(QStringLiteral("QTableWidget { background: black; color: white; font: 18pt; }"));
  const auto itens = t.QProdutos();
  dgListaConsumo->setRowCount(int(itens.size()));
  for (int i = 0; i < int(itens.size()); ++i) {
    const TItemConsumo& c = itens[size_t(i)];
    // The pattern drops needless decimals: a quantity of 2 shows as 2, while 1.5 keeps its half.
    // The total is the stored one, not quantity times price worked out here.
    dgListaConsumo->setItem(i, 0, new QTableWidgetItem(c.Descricao + u'\n' + bv::FormatFloat(QStringLiteral("0.###"), c.Quantidade) +
                                                       QStringLiteral(" X ") + Dinheiro(c.Valorunitario) +
                                                       QStringLiteral(" = ") + Dinheiro(c.Valortotal)));
  }
  // Watches the viewport, not the table, because the rows are measured against the area they are
  // drawn in.
  dgListaConsumo->viewport()->installEventFilter(this);
  meio->addWidget(dgListaConsumo, 3);

  const TTotaisConsumo tot = t.QPedido();
  auto* totais = new QVBoxLayout;
  const auto caixa = [&](const char* nome, const char* rotulo, double valor) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), this);
    l->setStyleSheet(QStringLiteral("font: bold 18pt;"));
    auto* e = new QLineEdit(Dinheiro(valor), this);
    e->setObjectName(QString::fromUtf8(nome));
    // Disabled, so the field can neither be edited nor take the keyboard from the window.
    e->setEnabled(false);
    e->setAlignment(Qt::AlignRight);
    e->setStyleSheet(QStringLiteral("font: bold 26pt; color: black; background: white;"));
    totais->addWidget(l);
    totais->addWidget(e);
  };
  caixa("valortotalproduto", "TOTAL PRODUTOS", tot.Valortotalproduto);
  // Keeps QPedido's sign: a net discount shows as positive, a net surcharge as negative.
  caixa("descontoacrescimo", "DESCONTO / ACRÉSCIMO", tot.Descontoacrescimo);
  caixa("acrescimo", "TAXA", tot.Acrescimo);
  caixa("valortotalnf", "Total Comanda", tot.Valortotalnf);
  totais->addStretch();
  auto* btnConfirmar = Botao(QStringLiteral("btnConfirmar"), QStringLiteral("CONFIRMAR"), kVerde);
  auto* btnVoltar = Botao(QStringLiteral("btnVoltar"), QStringLiteral("VOLTAR"), kVermelho);
  totais->addWidget(btnConfirmar);
  totais->addWidget(btnVoltar);
  meio->addLayout(totais, 2);
  corpo_->addLayout(meio, 1);
  connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

// Ten rows fill the visible height: 800 pixels give 80 each, shared by the two lines of an item's
// text.
void TFctExibeConsumo::AjustaLinhas()
{
  const int altura = std::max(1, dgListaConsumo->viewport()->height() / 10);
  dgListaConsumo->verticalHeader()->setDefaultSectionSize(altura);
  for (int i = 0; i < dgListaConsumo->rowCount(); ++i)
    dgListaConsumo->setRowHeight(i, altura);
}

bool TFctExibeConsumo::eventFilter(QObject* o, QEvent* e)
{
  if (o == dgListaConsumo->viewport() && e->type() == QEvent::Resize) AjustaLinhas();
  return TFctJanela::eventFilter(o, e);
}

// ---- payment choice ----

TFctSelecionaFP::TFctSelecionaFP(QWidget* parent) : TFctJanela(QStringLiteral("TFctSelecionaFP"), kFundo, parent)
{
  auto* titulo = Titulo(QStringLiteral("lbTitulo"));
  titulo->setText(QStringLiteral("FORMA DE PAGAMENTO"));
  corpo_->addWidget(titulo);
  // One entry for each button: object name, label, icon, routine to run and the name its errors
  // are logged under. A new form needs an entry here and a routine without parameters.
  const struct {
    const char* nome;
    const char* texto;
    QStyle::StandardPixmap figura;
    bool (*recebe)();
    const char* rotina;
  } botoes[] = {{"btnCredito", "CRÉDITO", QStyle::SP_DialogApplyButton, &bv::comandatouch::ReceberCreditoTouch,
                 "TFctSelecionaFP.btnCreditoClick"},
                {"btnDebito", "DÉBITO", QStyle::SP_DialogOkButton, &bv::comandatouch::ReceberDebitoTouch,
                 "TFctSelecionaFP.btnDebitoClick"},
                {"btnPix", "PIX       ", QStyle::SP_DialogSaveButton, &bv::comandatouch::ReceberPixTouch,
                 "TFctSelecionaFP.btnPixClick"}};
  for (const auto& b : botoes) {
    auto* w = Botao(QString::fromUtf8(b.nome), QString::fromUtf8(b.texto), kAzul);
    w->setMinimumSize(520, 110);
    w->setIcon(style()->standardIcon(b.figura));
    w->setIconSize(QSize(64, 64));
    corpo_->addWidget(w, 0, Qt::AlignHCenter);
    // Copied because the array is gone when the click comes; the texts are literals and outlive
    // it.
    const auto recebe = b.recebe;
    const char* rotina = b.rotina;
    connect(w, &QPushButton::clicked, this, [this, recebe, rotina] { Recebe(recebe, rotina); });
  }
  corpo_->addStretch();
  auto* btnVoltar = Botao(QStringLiteral("btnVoltar"), QStringLiteral("Voltar"), kVermelho);
  corpo_->addWidget(btnVoltar, 0, Qt::AlignLeft);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

// pago stays false when recebe fails inside Protegido, so the choice remains open for another try.
// SelecionarFPTouch ignores the dialog's result, so reject() serves for a paid visit as well.
void TFctSelecionaFP::Recebe(bool (*recebe)(), const char* rotina)
{
  bool pago = false;
  Protegido(rotina, [&] { pago = recebe(); });
  // Paid: the chain unwinds to the start screen.
  if (pago) reject();
}

// ---- payment ----

TFctRecebimento::TFctRecebimento(TFormaTouch forma, QWidget* parent)
    : TFctJanela(QStringLiteral("TFctRecebimento"), kFundo, parent), FormaPagamento(forma)
{
  lbMensagem = Titulo(QStringLiteral("lbMensagem"));
  lbMensagem->setText(QStringLiteral("SIGA AS INSTRUÇÕES DO TERMINAL DE PAGAMENTO"));
  corpo_->addWidget(lbMensagem, 1);
  auto* btnVoltar = Botao(QStringLiteral("btnVoltar"), QStringLiteral("CANCELAR"), kVermelho);
  corpo_->addWidget(btnVoltar, 0, Qt::AlignLeft);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  // The charge starts from a timer rather than from showEvent, which gives the event loop 200 ms
  // to paint the instructions before Recebe blocks it.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, &TFctRecebimento::Timer1Timer);
}

// Each showing starts a charge, so this window must not be hidden and shown again during one
// attempt.
void TFctRecebimento::showEvent(QShowEvent* e)
{
  TFctJanela::showEvent(e);
  setEnabled(true);
  Timer1->start();
}

void TFctRecebimento::Timer1Timer()
{
  // The timer repeats, and Recebe can show messages that run their own event loop; without this
  // stop a later tick could enter Recebe a second time.
  Timer1->stop();
  // While Recebe runs, "CANCELAR" cannot be pressed, so the window is not closed under a charge in
  // progress. The button works before the first tick and after the answer.
  setEnabled(false);
  // Pago is assigned only when Recebe returns; an error is handled in Protegido, and the window is
  // still enabled again below.
  Protegido("TFctRecebimento.Timer1Timer", [this] { Pago = bv::comandatouch::DMComandaTouch().Recebe(FormaPagamento); });
  setEnabled(true);
  // Paid: the chain unwinds. Declined or failed: the screen stays, not tried again by itself, until
  // "CANCELAR" brings back the choice.
  if (Pago) reject();
}

// ---- the chain ----

namespace bv::comandatouch {

namespace {
// Created on first use and kept until the program ends, so no order of static initialisation
// matters.
std::unique_ptr<TComandaTouch>& Modulo()
{
  static std::unique_ptr<TComandaTouch> m;
  return m;
}
} // namespace

// A further call keeps the existing module, with its comandas and any paid sale waiting to be
// finished.
void CriarDMComandaTouch()
{
  if (!Modulo()) Modulo() = std::make_unique<TComandaTouch>();
}

// Creates the module when needed, so the windows do not depend on the hook having run first. One
// instance has to serve all visits: Inicia leaves VendaPaga, PedidoPago and RespostaPaga alone,
// and Recebe needs them at the next try to finish a paid sale without charging again.
TComandaTouch& DMComandaTouch()
{
  CriarDMComandaTouch();
  return *Modulo();
}

void ExibirComandaTouch()
{
  // Shown before the sale screen: the contingency checks of a till's start run here first.
  try {
    // A failure here is only logged, so the start screen opens all the same.
    TNFCe::VerificaSaidaContingencia();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("ExibirComandaTouch"), bv::ExceptionMessage(e));
  }
  TFctPrincipal w;
  w.exec();
  if (w.Encerrar) bv::app::SolicitaEncerramento();
}

// The reading window is not shown again after the consumption: going back from there ends this
// call, and the next visit starts with an empty list.
void LerComandasTouch()
{
  DMComandaTouch().Comanda.clear();
  TFctLerComanda w;
  const int r = w.exec();
  // The list is tested as well as the answer, so the consumption never opens without orders.
  if (r != QDialog::Rejected && !DMComandaTouch().Pedidos.Items.empty()) {
    w.hide();
    ExibirConsumoTouch();
  }
}

// Going back skips the payment choice. Once the choice closes, paid or not, this returns too and
// the customer is at the start screen.
void ExibirConsumoTouch()
{
  TFctExibeConsumo w;
  if (w.exec() == QDialog::Accepted) {
    w.hide();
    SelecionarFPTouch();
  }
}

void SelecionarFPTouch()
{
  TFctSelecionaFP w;
  w.exec();
}

// True only when Recebe answered true in the window. FormaConfigurada also answers false for a
// blocked till, and then the payment window is not opened.
bool ReceberComandaTouch(TFormaTouch forma)
{
  // A form not set up is told on the choice, never over the terminal's instructions.
  if (!TComandaTouch::FormaConfigurada(forma)) return false;
  TFctRecebimento w(forma);
  w.exec();
  return w.Pago;
}

// This and the two below take no parameters because TFctSelecionaFP keeps them as plain function
// pointers.
bool ReceberCreditoTouch()
{
  return ReceberComandaTouch(TFormaTouch::Credito);
}

bool ReceberDebitoTouch()
{
  return ReceberComandaTouch(TFormaTouch::Debito);
}

bool ReceberPixTouch()
{
  return ReceberComandaTouch(TFormaTouch::Pix);
}

} // namespace bv::comandatouch
