#include "till/ui/uPrincipal.h"

#include "frame/bvEncerramento.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/uCorJanela.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uPrincipalRegras.h"
#include "till/ui/uPresenterPDV.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

using bv::ui::Nomeado;

namespace {

// The item entry and the sale's closing run under the error guard: the cause to the error log, the
// program's text to the operator, the loading window closed.
void Guardado(const char* Rotina, const QString& TextoBanco, const std::function<void()>& f)
{
  bv::TGuarda guarda(QString::fromLatin1(Rotina), TextoBanco);
  guarda.Executa(f);
}
// What the operator types stops at 50 characters; the status texts the program writes may be longer and are
// shown whole (a length limit of the edit itself would cut them).
class TLimiteDigitado final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& texto, int&) const override { return texto.size() <= 50 ? Acceptable : Invalid; }
};

const QString kErroLancaItem = QStringLiteral("Erro ao lançar o item");
const QString kErroFechaVenda = QStringLiteral("Erro ao fechar a venda");

const char* const kLegendas[] = {
    "F2  -  Inicia Venda", "F3  -  Finaliza Venda", "F5  -  Importar", "F6  -  Cancelar Venda",
    "F7  -  Consulta Código", "F8  -  Consulta Produto", "F9    -  Receber", "F10  -  Configuração",
    "F11  -  Cancela Item", "F12  -  Operador", "ESC - Sair", "Ctrl  + A - Atualizar Preço",
    "Ctrl  + B - Recarga Celular", "Ctrl  + C - Cor", "Ctrl  + D - Desc. / Acr. Item", "Ctrl  + G - Abrir Gaveta",
    "Ctrl  + I  - Imp. Itens", "Ctrl  + L - Limite", "Ctrl  + M - Movimentações", "Ctrl  + N - Trans. NFC-e",
    "Ctrl  + P - Presentes", "Ctrl  + R - Reimprimir Gerencial", "Ctrl  + S - Suporte",
    "Ctrl  + T - Cupom de Troca", "Ctrl  + U - Ult. Cupom"};

const char* const kColunasItens[] = {"Item", "Código de Barras", "Descrição", "Quantidade", "UN.", "Valor Unit.",
                                     "Total"};
// The widest ordinary value of each column of the item list (the description takes the room left) and of
// the totals: a price in the thousands.
const char* const kAmostrasItens[] = {"999999", "7890000000017", "", "1.234,567", "UN", "R$ 12.345,67", "R$ 12.345,67"};
const QString kAmostraTotal = QStringLiteral("R$ 12.345,67");
constexpr int kColunaDescricao = 2;

QString Quantidade(double v)
{
  return bv::FormatFloat(QStringLiteral("#,##0.00##"), v);
}
QString Moeda(double v)
{
  return QStringLiteral("R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

QLineEdit* EditTotal(const char* nome)
{
  auto* e = Nomeado(new QLineEdit, nome);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignRight);
  QFont f = e->font();
  f.setPointSize(18);
  f.setBold(true);
  e->setFont(f);
  bv::ui::LarguraPara(e, kAmostraTotal);
  return e;
}

bool Ativo(bv::db::Query& q)
{
  return q.Active() && !q.IsEmpty();
}

// The station's datasets whose changes the screen follows: the items, the sale, the look-up list and the
// operator's row; none without a station that holds them (no data module).
std::vector<bv::db::Query*> DadosSeguidos()
{
  try {
    const bv::dm1sql::TTelaVenda t = bv::pdv::Estacao().TelaVenda();
    return {&t.ItensVenda, &t.Venda, &t.LocalizaProduto, &t.Funcionario};
  } catch (const bv::Exception&) {
    return {};
  }
}

constexpr int kPapelCancelado = Qt::UserRole + 10;

// The item list's rows: a cancelled item white on red, also when selected; the selected row white on the
// highlight colour; any other row as the list draws it.
class TPinturaItens final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    const bool cancelado = indice.data(kPapelCancelado).toBool();
    const bool selecionado = opcao.state.testFlag(QStyle::State_Selected);
    if (!cancelado && !selecionado) {
      QStyledItemDelegate::paint(p, opcao, indice);
      return;
    }
    QStyleOptionViewItem o(opcao);
    initStyleOption(&o, indice);
    p->save();
    p->fillRect(o.rect, cancelado ? QColor(Qt::red) : o.palette.color(QPalette::Active, QPalette::Highlight));
    p->setPen(Qt::white);
    p->setFont(o.font);
    p->drawText(o.rect.adjusted(3, 0, -3, 0), int(o.displayAlignment), o.text);
    p->restore();
  }
};

// A touch tile: the picture over its texts, in proportion and stretched to the room they leave; the name
// centred and wrapped; a product's price large and its code line under it. Without a picture the texts
// stand in the middle.
class TPinturaTile final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
  {
    QStyleOptionViewItem o(opcao);
    initStyleOption(&o, indice);
    const QPixmap figura = indice.data(Qt::DecorationRole).value<QPixmap>();
    // The cell's ground, its selection included, without the item's own text and picture.
    o.text.clear();
    o.icon = QIcon();
    o.features &= ~QStyleOptionViewItem::HasDecoration;
    (o.widget ? o.widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    const QRect area = o.rect.adjusted(3, 3, -3, -3);
    const QString nome = indice.data(TFPrincipal::PapelNome).toString();
    const QString preco = indice.data(TFPrincipal::PapelTextoPreco).toString();
    const QString codigo = indice.data(TFPrincipal::PapelTextoCodigo).toString();
    QFont fontePreco = o.font;
    fontePreco.setBold(true);
    if (fontePreco.pointSizeF() > 0) fontePreco.setPointSizeF(fontePreco.pointSizeF() * 1.6);
    else fontePreco.setPixelSize(fontePreco.pixelSize() * 8 / 5);
    const QFontMetrics mn(o.font), mp(fontePreco);
    constexpr int kQuebra = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const int alturaNome = std::min(area.height(), mn.boundingRect(area, kQuebra, nome).height());
    const int alturaPreco = preco.isEmpty() ? 0 : mp.height();
    const int alturaCodigo = codigo.isEmpty() ? 0 : mn.height();
    const int textos = std::min(area.height(), alturaNome + alturaPreco + alturaCodigo);
    const QRect resto(area.left(), area.top(), area.width(), area.height() - textos);
    p->save();
    int y = area.top() + (area.height() - textos) / 2;
    if (!figura.isNull() && resto.height() > 0) {
      const QPixmap f = figura.scaled(resto.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      p->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, f.size(), resto), f);
      y = resto.bottom() + 1;
    }
    p->setPen(o.palette.color(o.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const auto linha = [&](const QFont& fonte, int altura, int alinhamento, const QString& texto) {
      if (altura <= 0) return;
      p->setFont(fonte);
      p->drawText(QRect(area.left(), y, area.width(), altura), alinhamento, texto);
      y += altura;
    };
    linha(o.font, alturaNome, kQuebra, nome);
    linha(fontePreco, alturaPreco, Qt::AlignHCenter | Qt::AlignTop, preco);
    linha(o.font, alturaCodigo, Qt::AlignHCenter | Qt::AlignTop, codigo);
    p->restore();
  }
};

QTableWidget* GradeTiles(const char* nome, int linhas, int colunas)
{
  auto* g = Nomeado(new QTableWidget(linhas, colunas), nome);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->horizontalHeader()->setDefaultSectionSize(167);
  g->verticalHeader()->setDefaultSectionSize(125);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setFocusPolicy(Qt::NoFocus);
  g->setItemDelegate(new TPinturaTile(g));
  return g;
}

QPushButton* BotaoTouch(const char* nome, const QString& texto)
{
  auto* b = Nomeado(new QPushButton(texto), nome);
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumHeight(70);
  return b;
}

} // namespace

TFPrincipal::TFPrincipal(QWidget* parent, TPassosAbertura& Passos) : QWidget(parent), passos_(&Passos)
{
  setObjectName(QStringLiteral("FPrincipal"));
  setWindowTitle(QStringLiteral("TaliscopePDV"));
  setWindowFlag(Qt::FramelessWindowHint);
  bv::frame::ui::PintaFundoJanela(*this);

  auto* raiz = new QVBoxLayout(this);

  // Header band.
  auto* panel5 = panel5_ = Nomeado(new QWidget, "Panel5");
  auto* cab = new QGridLayout(panel5);
  lbtitulo = Nomeado(new QLabel, "lbtitulo");
  QFont ft = lbtitulo->font();
  ft.setPointSize(20);
  ft.setBold(true);
  lbtitulo->setFont(ft);
  cab->addWidget(lbtitulo, 0, 0, 1, 10);
  Label30 = Nomeado(new QLabel, "Label30");
  LbData = Nomeado(new QLabel, "LbData");
  lbhorario = Nomeado(new QLabel, "lbhorario");
  LbOperador = Nomeado(new QLabel, "LbOperador");
  LabelPoucoPapel = Nomeado(new QLabel(QStringLiteral("Pouco Papel")), "LabelPoucoPapel");
  lbHomologacao = Nomeado(new QLabel(QStringLiteral("Homologação")), "lbHomologacao");
  for (QLabel* l : {LabelPoucoPapel, lbHomologacao}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    l->hide();
  }
  int col = 0;
  for (auto [rotulo, valor] : {std::pair{"CAIXA:", Label30}, std::pair{"DATA:", LbData},
                               std::pair{"HORA:", lbhorario}, std::pair{"OPERADOR:", LbOperador}}) {
    menuCabecalho_.push_back(new QLabel(QString::fromUtf8(rotulo)));
    menuCabecalho_.push_back(valor);
    cab->addWidget(menuCabecalho_[menuCabecalho_.size() - 2], 1, col++);
    cab->addWidget(valor, 1, col++);
  }
  cab->addWidget(LabelPoucoPapel, 1, col++);
  cab->addWidget(lbHomologacao, 1, col++);
  raiz->addWidget(panel5);

  // Search band.
  auto* panel7 = panel7_ = Nomeado(new QWidget, "Panel7");
  auto* busca = new QVBoxLayout(panel7);
  edtpesquisaproduto = Nomeado(new QLineEdit, "edtpesquisaproduto");
  edtpesquisaproduto->setValidator(new TLimiteDigitado(edtpesquisaproduto));
  QFont fp = edtpesquisaproduto->font();
  fp.setPointSize(22);
  edtpesquisaproduto->setFont(fp);
  QPalette azul = edtpesquisaproduto->palette();
  azul.setColor(QPalette::Text, Qt::blue);
  edtpesquisaproduto->setPalette(azul);
  busca->addWidget(edtpesquisaproduto);
  raiz->addWidget(panel7);

  // Item list and totals.
  pcPrincipal = Nomeado(new QStackedWidget, "pcPrincipal");
  auto* normal = TabListaNormal = Nomeado(new QWidget, "TabListaNormal");
  auto* corpo = new QHBoxLayout(normal);
  DBGrid1 = Nomeado(new QTableWidget(0, 7), "DBGrid1");
  QStringList titulos;
  for (const char* t : kColunasItens)
    titulos << QString::fromUtf8(t);
  DBGrid1->setHorizontalHeaderLabels(titulos);
  DBGrid1->setFocusPolicy(Qt::NoFocus);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->horizontalHeader()->setSectionResizeMode(kColunaDescricao, QHeaderView::Stretch);
  // Titles stay in their own font when a row is selected (a bold title would no longer fit its column).
  DBGrid1->horizontalHeader()->setHighlightSections(false);
  bv::frame::ui::PintaSelecaoLista(*DBGrid1);
  DBGrid1->setItemDelegate(new TPinturaItens(DBGrid1));
  // The scroll bar always there, as the list fills: the item that overflows the list is painted once,
  // not again for a narrower list.
  DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LargurasItens({});
  corpo->addWidget(DBGrid1, 3);
  auto* pnTotais = pnTotais_ = Nomeado(new QWidget, "pnTotais");
  auto* tot = new QVBoxLayout(pnTotais);
  edtquantidade = EditTotal("edtquantidade");
  edtvalorunitario = EditTotal("edtvalorunitario");
  edttotalitem = EditTotal("edttotalitem");
  edittotalvenda = EditTotal("edittotalvenda");
  for (auto [rotulo, edit] : {std::pair{"QUANTIDADE", edtquantidade}, std::pair{"VALOR UNITÁRIO", edtvalorunitario},
                              std::pair{"TOTAL ITEM", edttotalitem}, std::pair{"TOTAL", edittotalvenda}}) {
    titulosTotais_.push_back(new QLabel(QString::fromUtf8(rotulo)));
    tot->addWidget(titulosTotais_.back());
    tot->addWidget(edit);
  }
  lbUltimaVenda = Nomeado(new QLabel, "lbUltimaVenda");
  lbTroco = Nomeado(new QLabel, "lbTroco");
  for (QLabel* l : {lbUltimaVenda, lbTroco}) {
    l->setAlignment(Qt::AlignRight);
    l->hide();
    tot->addWidget(l);
  }
  imgLogoCliente = Nomeado(new QLabel, "imgLogoCliente");
  imgLogoCliente->setAlignment(Qt::AlignCenter);
  tot->addStretch();
  tot->addWidget(imgLogoCliente);
  corpo->addWidget(pnTotais, 1);
  pcPrincipal->addWidget(normal);

  // Touch page: the tiles at the left, the sale's items and total at the right.
  TabListaToutch = Nomeado(new QWidget, "TabListaToutch");
  auto* toque = new QHBoxLayout(TabListaToutch);
  PCTouch = Nomeado(new QStackedWidget, "PCTouch");
  TabGrupo = Nomeado(new QWidget, "TabGrupo");
  TabProduto = Nomeado(new QWidget, "TabProduto");
  DGListaGrupo = GradeTiles("DGListaGrupo", 4, 4);
  DGListaProduto = GradeTiles("DGListaProduto", 4, 4);
  (new QVBoxLayout(TabGrupo))->addWidget(DGListaGrupo);
  (new QVBoxLayout(TabProduto))->addWidget(DGListaProduto);
  PCTouch->addWidget(TabGrupo);
  PCTouch->addWidget(TabProduto);
  toque->addWidget(PCTouch, 3);
  pnListaProdutoTouch = Nomeado(new QWidget, "pnListaProdutoTouch");
  auto* listaToque = new QVBoxLayout(pnListaProdutoTouch);
  DBCtrlGrid1 = Nomeado(new QTableWidget(0, 7), "DBCtrlGrid1");
  DBCtrlGrid1->horizontalHeader()->hide();
  DBCtrlGrid1->verticalHeader()->hide();
  DBCtrlGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  DBCtrlGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  DBCtrlGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  DBCtrlGrid1->setShowGrid(false);
  DBCtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBCtrlGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBCtrlGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBCtrlGrid1->setFocusPolicy(Qt::NoFocus);
  listaToque->addWidget(DBCtrlGrid1, 1);
  listaToque->addWidget(new QLabel(QStringLiteral("Total Produto")));
  edtTotalProdutoTouch = EditTotal("edtTotalProdutoTouch");
  listaToque->addWidget(edtTotalProdutoTouch);
  toque->addWidget(pnListaProdutoTouch, 2);
  pcPrincipal->addWidget(TabListaToutch);
  raiz->addWidget(pcPrincipal, 1);

  // Key captions.
  auto* panel2 = Panel2 = Nomeado(new QWidget, "Panel2");
  auto* leg = new QGridLayout(panel2);
  leg->setContentsMargins(4, 2, 4, 2);
  leg->setVerticalSpacing(0);
  int i = 0;
  for (const char* t : kLegendas) {
    auto* l = new QLabel(QString::fromUtf8(t));
    leg->addWidget(l, i % 5, i / 5);
    legendas_.push_back(l);
    if (i == 12) legendaRecarga_ = l;
    if (i == 2) Label21 = Nomeado(l, "Label21");
    if (i == 19) {
      // Shown by the start's rules only where sales are checked; hidden while a notice of the start waits.
      Label39 = Nomeado(l, "Label39");
      l->hide();
    }
    if (i == 20) Label22 = Nomeado(l, "Label22");
    ++i;
  }
  raiz->addWidget(panel2);

  // Touch button band, shown in touch mode.
  pnBotoesTouch = Nomeado(new QWidget, "pnBotoesTouch");
  auto* botoes = new QHBoxLayout(pnBotoesTouch);
  btnIniciaVenda = BotaoTouch("btnIniciaVenda", QStringLiteral("Inicia Venda"));
  btnFechaVenda = BotaoTouch("btnFechaVenda", QStringLiteral("Fechar Venda"));
  btnLocalizaProduto = BotaoTouch("btnLocalizaProduto", QStringLiteral("Produto"));
  btnOpcoes = BotaoTouch("btnOpcoes", QStringLiteral("Opcoes"));
  PngSpeedButton1 = BotaoTouch("PngSpeedButton1", QStringLiteral("Grupos"));
  btnRolarParaCima = BotaoTouch("btnRolarParaCima", QStringLiteral("\u25B2"));
  PngSpeedButton2 = BotaoTouch("PngSpeedButton2", QStringLiteral("\u25BC"));
  for (QPushButton* b : {btnIniciaVenda, btnFechaVenda, btnLocalizaProduto, btnOpcoes})
    botoes->addWidget(b);
  botoes->addStretch();
  // The right group: back to the groups, one row forward, one row back.
  for (QPushButton* b : {PngSpeedButton1, PngSpeedButton2, btnRolarParaCima})
    botoes->addWidget(b);
  pnBotoesTouch->hide();
  raiz->addWidget(pnBotoesTouch);
  auto liga = [this](QPushButton* b, auto f) { connect(b, &QPushButton::clicked, this, [this, f] { Protegido(f); }); };
  liga(btnIniciaVenda, [] { TPrincipalRegras::IniciaVenda(); });
  connect(btnFechaVenda, &QPushButton::clicked, this, [] {
    Guardado("TFPrincipal.btnFechaVendaClick", kErroFechaVenda, [] { TPrincipalRegras::FechaVenda(); });
  });
  liga(btnLocalizaProduto, [] { TFuncoesTouch::LocalizaProdutoTouch(); });
  liga(btnOpcoes, [] { TFuncoesTouch::AbreOpcoesTouch(); });
  liga(PngSpeedButton1, [] { TFuncoesTouch::VoltaParaGrupos(); });
  liga(PngSpeedButton2, [] { TFuncoesTouch::AvancaListaTouch(); });
  liga(btnRolarParaCima, [] { TFuncoesTouch::VoltaListaTouch(); });
  connect(DBCtrlGrid1, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { DBCtrlGrid1DblClick(l); });
  connect(DGListaGrupo, &QTableWidget::cellClicked, this, [this](int l, int c) { DGListaGrupoClick(l, c); });
  connect(DGListaProduto, &QTableWidget::cellClicked, this, [this](int l, int c) { DGListaProdutoClick(l, c); });

  // The product look-up list, over the item list under the search edit.
  DBLookupListBox1 = Nomeado(new QListWidget(this), "DBLookupListBox1");
  DBLookupListBox1->setMinimumHeight(420);
  bv::frame::ui::PintaSelecaoLista(*DBLookupListBox1);
  DBLookupListBox1->hide();

  TimerHora.setObjectName(QStringLiteral("TimerHora"));
  TimerHora.setInterval(1000);
  connect(&TimerHora, &QTimer::timeout, this, &TFPrincipal::TimerHoraTimer);
  TimerHora.start();

  connect(edtpesquisaproduto, &QLineEdit::textChanged, this,
          [this](const QString& t) { Protegido([&] { TPDV::PesquisaProduto(t, QString()); }); });
  connect(DBLookupListBox1, &QListWidget::currentRowChanged, this, [this](int linha) {
    if (atualizando_ || linha < 0) return;
    const QVariant cod = DBLookupListBox1->item(linha)->data(Qt::UserRole);
    Protegido([&] {
      bv::pdv::Estacao().TelaVenda().LocalizaProduto.Locate(QStringLiteral("codproduto"), bv::Value(cod.toInt()));
    });
  });

  // FormCreate: the whole screen.
  if (QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect r = tela->geometry();
    resize(r.size());
  }
  setWindowState(Qt::WindowMaximized);

  bv::ui::DevolveTecladoAoFechar(); // the windows of the sale hand the keyboard back here
  // Keys reach the dispatcher before the focused control.
  for (QWidget* w : findChildren<QWidget*>())
    w->installEventFilter(this);
  installEventFilter(this);

  seguidos_ = DadosSeguidos();
  for (bv::db::Query* q : seguidos_)
    ouvintes_.push_back(q->AddListener([this](bv::db::TDataEvent) { AgendaAtualizacao(); }));
  TelaPrincipal = this;
  TelaTouch = this;
  janelas_ = TPresenterPDV::Instala();
}

TFPrincipal::~TFPrincipal()
{
  TPresenterPDV::Remove(janelas_);
  if (TelaPrincipal == this) TelaPrincipal = nullptr;
  if (TelaTouch == this) TelaTouch = nullptr;
  // Only from the datasets the station still holds (a data module gone before the window took its own).
  if (DadosSeguidos() == seguidos_)
    for (size_t i = 0; i < ouvintes_.size() && i < seguidos_.size(); ++i)
      seguidos_[i]->RemoveListener(ouvintes_[i]);
}

template <class F>
void TFPrincipal::Protegido(F&& f)
{
  bv::TGuarda::Protege(QStringLiteral("TFPrincipal"), bv::TGuarda::ErroBanco(), f);
}

void TFPrincipal::TimerHoraTimer()
{
  lbhorario->setText(bv::TimeToStr(bv::Now()));
}

QString TFPrincipal::TextoPesquisa() const
{
  return edtpesquisaproduto->text();
}
void TFPrincipal::SetTextoPesquisa(const QString& texto)
{
  edtpesquisaproduto->setText(texto);
}
void TFPrincipal::SelecionaTextoPesquisa()
{
  edtpesquisaproduto->selectAll();
}
void TFPrincipal::FocaPesquisa()
{
  edtpesquisaproduto->setFocus();
}
bool TFPrincipal::JanelaAtiva() const
{
  return QApplication::activeWindow() == this;
}
void TFPrincipal::ExibeListaLocaliza(bool visivel)
{
  if (visivel) {
    AtualizaLocaliza();
    const QPoint p = edtpesquisaproduto->mapTo(this, QPoint(0, edtpesquisaproduto->height()));
    DBLookupListBox1->setGeometry(p.x(), p.y(), DBGrid1->width(), std::max(420, DBGrid1->height()));
    DBLookupListBox1->raise();
  }
  DBLookupListBox1->setVisible(visivel);
}
bool TFPrincipal::ListaLocalizaVisivel() const
{
  return DBLookupListBox1->isVisible();
}
void TFPrincipal::FocaListaLocaliza()
{
  DBLookupListBox1->setFocus();
  if (DBLookupListBox1->count() > 0 && DBLookupListBox1->currentRow() < 0) DBLookupListBox1->setCurrentRow(0);
}
void TFPrincipal::ColunasListaLocaliza(const QString& campos)
{
  colunasLocaliza_ = campos.split(u';', Qt::SkipEmptyParts);
  DBLookupListBox1->setCurrentRow(-1);
}
void TFPrincipal::SetTotais(const QString& quantidade, const QString& unitario, const QString& totalItem,
                            const QString& totalVenda)
{
  edtquantidade->setText(quantidade);
  edtvalorunitario->setText(unitario);
  edttotalitem->setText(totalItem);
  edittotalvenda->setText(totalVenda);
}

void TFPrincipal::SetUltimaVenda(const QString& numero, const QString& troco)
{
  lbUltimaVenda->setText(numero.isEmpty() ? QString() : QStringLiteral("Venda Nº ") + numero);
  lbTroco->setText(troco.isEmpty() ? QString() : QStringLiteral("Troco ") + troco);
  lbUltimaVenda->setVisible(!numero.isEmpty());
  lbTroco->setVisible(!troco.isEmpty());
}

void TFPrincipal::AgendaAtualizacao()
{
  if (atualizando_ || agendado_) return;
  agendado_ = true;
  QTimer::singleShot(0, this, [this] {
    agendado_ = false;
    AtualizaTela();
  });
}

void TFPrincipal::AtualizaTela()
{
  Protegido([this] {
    AtualizaItens();
    if (DBLookupListBox1->isVisible()) AtualizaLocaliza();
    // The logged user's name, as the operator changes.
    LbOperador->setText(bv::pdv::Estacao().Operador().Nome);
  });
}

namespace {

// A cell of the item list set to its text and state; a cell that shows them already is left alone, so
// that only the rows that changed are painted again.
void Celula(QTableWidget* grade, int linha, int coluna, const QString& texto, bool cancelado)
{
  QTableWidgetItem* item = grade->item(linha, coluna);
  if (item && item->text() == texto && item->data(kPapelCancelado).toBool() == cancelado) return;
  if (!item) {
    item = new QTableWidgetItem;
    if (coluna == 0 || coluna >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->setItem(linha, coluna, item);
  }
  item->setText(texto);
  item->setData(kPapelCancelado, cancelado);
}

} // namespace

void TFPrincipal::AtualizaItens()
{
  const bv::dm1sql::TTelaVenda tela = bv::pdv::Estacao().TelaVenda();
  bv::db::Query& q = tela.ItensVenda;
  atualizando_ = true;
  int linhas = 0;
  if (q.Active()) {
    const int atual = q.RecNo();
    q.DisableControls();
    DBGrid1->setRowCount(std::max(DBGrid1->rowCount(), q.RecordCount()));
    for (q.First(); !q.Eof(); q.Next(), ++linhas) {
      auto f = [&q](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
      const QString textos[] = {f("codprodutovenda").AsString(), f("codigobarratela").AsString(),
                                f("descricao").AsString(),       Quantidade(f("quantidade").AsFloat()),
                                f("unidademedida").AsString(),   Moeda(f("valorunitario").AsFloat()),
                                Moeda(f("valortotal").AsFloat())};
      const bool cancelado = f("statusatualizado").AsBoolean();
      if (linhas >= DBGrid1->rowCount()) DBGrid1->insertRow(linhas);
      for (int c = 0; c < 7; ++c)
        Celula(DBGrid1, linhas, c, textos[c], cancelado);
    }
    if (atual > 0) q.SetRecNo(atual);
    q.EnableControls();
  }
  DBGrid1->setRowCount(linhas);
  if (Ativo(q)) {
    DBGrid1->selectRow(q.RecNo() - 1);
    edtquantidade->setText(Quantidade(q.FieldByName(QStringLiteral("quantidade")).AsFloat()));
    edtvalorunitario->setText(Moeda(q.FieldByName(QStringLiteral("valorunitario")).AsFloat()));
    edttotalitem->setText(Moeda(q.FieldByName(QStringLiteral("valortotal")).AsFloat()));
  }
  if (Ativo(tela.Venda))
    edittotalvenda->setText(Moeda(bv::pdv::Estacao().VendaNaTela({&TVenda::Valortotalnf}).Valortotalnf));
  // The touch page's list only while it is the page shown (ModoTouch fills it when it comes).
  if (pcPrincipal->currentWidget() == TabListaToutch) AtualizaItensTouch();
  atualizando_ = false;
}

// Item number, description, quantity "X" unit price "=" total; the separators only on a stored item, the
// values red on a cancelled one.
void TFPrincipal::AtualizaItensTouch()
{
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  bv::db::Query& q = estacao.TelaVenda().ItensVenda;
  DBCtrlGrid1->setRowCount(0);
  edtTotalProdutoTouch->setText(Ativo(estacao.TelaVenda().Venda)
                                    ? Moeda(estacao.VendaNaTela({&TVenda::Valortotalnf}).Valortotalnf)
                                    : QStringLiteral("R$ 0,00"));
  if (!q.Active()) return;
  const int atual = q.RecNo();
  q.DisableControls();
  int linha = 0;
  for (q.First(); !q.Eof(); q.Next(), ++linha) {
    auto f = [&q](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
    const bool item = f("sequencia").AsInteger() > 0;
    const bool cancelado = f("statusatualizado").AsBoolean();
    const QString textos[] = {f("codprodutovenda").AsString(), f("descricao").AsString(),
                              Quantidade(f("quantidade").AsFloat()), item ? QStringLiteral("X") : QString(),
                              Moeda(f("valorunitario").AsFloat()), item ? QStringLiteral("=") : QString(),
                              Moeda(f("valortotal").AsFloat())};
    DBCtrlGrid1->insertRow(linha);
    for (int c = 0; c < 7; ++c) {
      auto* celula = new QTableWidgetItem(textos[c]);
      if (c == 1 || c == 2 || c == 4 || c == 6) celula->setForeground(cancelado ? Qt::red : Qt::black);
      if (c == 0) celula->setData(Qt::UserRole, f("codprodutovenda").AsInteger());
      DBCtrlGrid1->setItem(linha, c, celula);
    }
  }
  if (atual > 0) q.SetRecNo(atual);
  q.EnableControls();
  const int altura = std::max(20, DBCtrlGrid1->viewport()->height() / kLinhasTouch);
  DBCtrlGrid1->verticalHeader()->setDefaultSectionSize(altura);
  if (Ativo(q)) DBCtrlGrid1->selectRow(q.RecNo() - 1);
}

void TFPrincipal::DBCtrlGrid1DblClick(int linha)
{
  QTableWidgetItem* item = DBCtrlGrid1->item(linha, 0);
  if (!item) return;
  const int codprodutovenda = item->data(Qt::UserRole).toInt();
  Protegido([&] { TPDV::CancelaItem(codprodutovenda); });
}

void TFPrincipal::DGListaGrupoClick(int linha, int coluna)
{
  QTableWidgetItem* tile = DGListaGrupo->item(linha, coluna);
  if (!tile) return;
  const int codgrupo = tile->data(PapelCodigo).toInt();
  Protegido([&] { TFuncoesTouch::ListaProdutosGrupo(codgrupo); });
}

void TFPrincipal::DGListaProdutoClick(int linha, int coluna)
{
  QTableWidgetItem* tile = DGListaProduto->item(linha, coluna);
  if (!tile) return;
  const int codproduto = tile->data(PapelCodigo).toInt();
  const QString unidade = tile->data(PapelUnidade).toString();
  const double preco = tile->data(PapelPreco).toDouble();
  Guardado("TFPrincipal.DGListaProdutoClick", kErroLancaItem,
           [&] { TFuncoesTouch::LancaProdutoTouch(codproduto, unidade, preco); });
}

QLabel* TFPrincipal::Rotulo(TRotuloTela r) const
{
  switch (r) {
  case TRotuloTela::Data: return LbData;
  case TRotuloTela::NumeroCaixa: return Label30;
  case TRotuloTela::LegendaF5: return Label21;
  case TRotuloTela::LegendaCtrlP: return Label22;
  case TRotuloTela::LegendaCtrlN: return Label39;
  }
  return nullptr;
}

void TFPrincipal::SetRotulo(TRotuloTela r, const QString& texto)
{
  if (QLabel* l = Rotulo(r)) l->setText(texto);
}

void TFPrincipal::ExibeRotulo(TRotuloTela r, bool visivel)
{
  if (QLabel* l = Rotulo(r)) l->setVisible(visivel);
}

void TFPrincipal::DimensionaGradeGrupos(int linhas, int colunas)
{
  if (linhas >= 1) linhasGrupo_ = linhas;
  if (colunas >= 1) DGListaGrupo->setColumnCount(colunas);
  // The tiles shown already flow again over the new columns.
  MostraGrupos(gruposTouch_);
}

void TFPrincipal::ExibeGruposTouch()
{
  PCTouch->setCurrentWidget(TabGrupo);
}

namespace {

// The tiles row by row over the grid's columns, in at least the rows given and in as many more as they
// need; each cell carries its code, unit and price and the texts its tile draws.
void PreencheTiles(QTableWidget* grade, const std::vector<TTileTouch>& tiles, bool produtos, int linhas)
{
  const int colunas = std::max(1, grade->columnCount());
  grade->clearContents();
  grade->setRowCount(std::max(linhas, int((tiles.size() + colunas - 1) / colunas)));
  for (size_t i = 0; i < tiles.size(); ++i) {
    const TTileTouch& t = tiles[i];
    const QString preco = produtos ? QStringLiteral("R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), t.Preco) : QString();
    QString texto = t.Nome;
    if (produtos) texto += u'\n' + preco + u'\n' + t.CodigoDoProduto;
    auto* celula = new QTableWidgetItem(texto);
    celula->setTextAlignment(Qt::AlignCenter);
    celula->setData(TFPrincipal::PapelCodigo, t.Codigo);
    celula->setData(TFPrincipal::PapelUnidade, t.Unidade);
    celula->setData(TFPrincipal::PapelPreco, t.Preco);
    celula->setData(TFPrincipal::PapelNome, t.Nome);
    if (produtos) {
      celula->setData(TFPrincipal::PapelTextoPreco, preco);
      celula->setData(TFPrincipal::PapelTextoCodigo, t.CodigoDoProduto);
    }
    QPixmap figura;
    if (!t.Foto.isEmpty() && figura.loadFromData(t.Foto)) celula->setData(Qt::DecorationRole, figura);
    grade->setItem(int(i) / colunas, int(i) % colunas, celula);
  }
}

} // namespace

void TFPrincipal::ModoTouch(bool touch)
{
  const bool mudou = pcPrincipal->currentWidget() != (touch ? TabListaToutch : TabListaNormal);
  pcPrincipal->setCurrentWidget(touch ? TabListaToutch : TabListaNormal);
  if (touch && mudou) Protegido([this] { AtualizaItensTouch(); });
  pnBotoesTouch->setVisible(touch);
  Panel2->setVisible(!touch);
  pnBotoesTouch->setFixedHeight(86);
  Panel2->setFixedHeight(86);
}

void TFPrincipal::MostraGrupos(const std::vector<TTileTouch>& grupos)
{
  gruposTouch_ = grupos;
  PreencheTiles(DGListaGrupo, gruposTouch_, false, linhasGrupo_);
}

void TFPrincipal::MostraProdutos(const std::vector<TTileTouch>& produtos)
{
  PreencheTiles(DGListaProduto, produtos, true, 1);
}

void TFPrincipal::PaginaGrupos()
{
  PCTouch->setCurrentWidget(TabGrupo);
}

void TFPrincipal::PaginaProdutos()
{
  PCTouch->setCurrentWidget(TabProduto);
}

bool TFPrincipal::EmProdutos() const
{
  return PCTouch->currentWidget() == TabProduto;
}

void TFPrincipal::Rola(int linhas)
{
  QTableWidget* g = EmProdutos() ? DGListaProduto : DGListaGrupo;
  const int atual = std::max(0, g->currentRow());
  const int linha = std::clamp(atual + linhas, 0, std::max(0, g->rowCount() - 1));
  g->setCurrentCell(linha, std::max(0, g->currentColumn()));
  g->scrollToItem(g->item(linha, 0));
}

void TFPrincipal::Minimiza()
{
  showMinimized();
}

void TFPrincipal::Fecha()
{
  TimerHora.stop();
  close();
}

void TFPrincipal::SetLogo(const QByteArray& imagem)
{
  // The built-in picture is the program's icon; a stored picture that does not load keeps it too.
  QPixmap figura;
  if (imagem.isEmpty() || !figura.loadFromData(imagem)) figura = QApplication::windowIcon().pixmap(128, 128);
  imgLogoCliente->setPixmap(figura.isNull() ? QPixmap() : figura.scaled(200, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFPrincipal::AtualizaLocaliza()
{
  bv::db::Query& q = bv::pdv::Estacao().TelaVenda().LocalizaProduto;
  // A row the operator moved to stays chosen; a list filtered again starts with none.
  const bool escolhida = DBLookupListBox1->currentRow() >= 0;
  atualizando_ = true;
  DBLookupListBox1->clear();
  if (q.Active()) {
    const int atual = q.RecNo();
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList partes;
      for (const QString& c : std::as_const(colunasLocaliza_))
        if (bv::db::Field* f = q.FindField(c)) partes << f->AsString();
      auto* item = new QListWidgetItem(partes.join(QStringLiteral("  |  ")));
      item->setData(Qt::UserRole, q.FieldByName(QStringLiteral("codproduto")).AsInteger());
      DBLookupListBox1->addItem(item);
    }
    if (atual > 0) {
      q.SetRecNo(atual);
      if (escolhida) DBLookupListBox1->setCurrentRow(atual - 1);
    }
    q.EnableControls();
  }
  atualizando_ = false;
}

void TFPrincipal::showEvent(QShowEvent* e)
{
  QWidget::showEvent(e);
  if (mostrado_) return;
  mostrado_ = true;
  QTimer::singleShot(0, this, [this] { Rotina([this] { Protegido([this] { FormShow(); }); }); });
}

void TFPrincipal::FormShow()
{
  TPrincipalRegras::FormShow(*passos_);
  if (bv::app::EncerramentoSolicitado()) {
    // Left from the kiosk's start screen: the program ends with this window.
    TimerHora.stop();
    close();
    return;
  }
  AtualizaTela();
}

namespace {

// The Ctrl keys of the till's commands are the window's: the search edit never edits its text with them
// (Ctrl+U would empty it, Ctrl+D or Ctrl+A change it).
bool ComandoCtrl(const QKeyEvent* k)
{
  static constexpr int kComandos[] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_F,
                                      Qt::Key_G, Qt::Key_I, Qt::Key_L, Qt::Key_M, Qt::Key_N,
                                      Qt::Key_P, Qt::Key_R, Qt::Key_S, Qt::Key_T, Qt::Key_U};
  return (k->modifiers() & Qt::ControlModifier) &&
         std::find(std::begin(kComandos), std::end(kComandos), k->key()) != std::end(kComandos);
}

} // namespace

bool TFPrincipal::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  // A key reaches the window's filter once: through the focused control, or the window itself.
  QWidget* foco = focusWidget();
  if (o != (foco ? foco : this)) return QWidget::eventFilter(o, e);
  if (rotinas_ > 0) {
    adiadas_.push_back({o, k->key(), k->modifiers(), k->text()});
    return true;
  }
  bool tratada = false;
  Rotina([&] {
    if (FormKeyDown(k->key(), k->modifiers())) {
      tratada = true;
    } else if (o == edtpesquisaproduto) {
      edtpesquisaprodutoKeyDown(k->key());
      tratada = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down ||
                ComandoCtrl(k);
    } else if (o == DBLookupListBox1) {
      tratada = DBLookupListBox1KeyDown(k->key(), k->text());
    }
  });
  return tratada;
}

template <class F>
void TFPrincipal::Rotina(F&& f)
{
  ++rotinas_;
  struct Fim {
    TFPrincipal* j;
    ~Fim()
    {
      if (--j->rotinas_ > 0 || j->adiadas_.empty()) return;
      // Sent again in the order typed; one that starts a routine holds back the ones behind it again.
      // An Esc typed while a routine ran was meant for that routine's windows: sent to this window it
      // would ask to leave, and the next key typed for those windows would answer the question.
      const std::vector<TeclaAdiada> teclas = std::move(j->adiadas_);
      j->adiadas_.clear();
      for (const TeclaAdiada& t : teclas)
        if (t.alvo && t.tecla != Qt::Key_Escape)
          QCoreApplication::postEvent(t.alvo, new QKeyEvent(QEvent::KeyPress, t.tecla, t.modificadores, t.texto));
    }
  } fim{this};
  f();
}

bool TFPrincipal::FormKeyDown(int tecla, Qt::KeyboardModifiers mod)
{
  bool recusada = false;
  Protegido([&] {
    const TPrincipalRegras::Resultado r = TPrincipalRegras::TeclaPressionada(tecla, mod);
    recusada = r == TPrincipalRegras::Resultado::Recusada;
    if (r == TPrincipalRegras::Resultado::Sair) {
      TimerHora.stop();
      close();
    }
  });
  return recusada;
}

void TFPrincipal::edtpesquisaprodutoKeyDown(int tecla)
{
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
    Guardado("TFPrincipal.edtpesquisaprodutoKeyDown", kErroLancaItem,
             [&] { TPDV::PesquisaProduto(edtpesquisaproduto->text(), QStringLiteral("ENTER")); });
  else if (tecla == Qt::Key_Down)
    Protegido([&] { TPDV::PesquisaProduto(edtpesquisaproduto->text(), QStringLiteral("BAIXO")); });
}

bool TFPrincipal::DBLookupListBox1KeyDown(int tecla, const QString& texto)
{
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    Guardado("TFPrincipal.DBLookupListBox1KeyDown", kErroLancaItem, [&] {
      QString forma, codigo;
      const double quantidade = TPDV::ExtraiQuantidade(edtpesquisaproduto->text(), forma, codigo);
      bv::db::Query& q = bv::pdv::Estacao().TelaVenda().LocalizaProduto;
      const QString cod = q.Active() && !q.IsEmpty()
                              ? QString::number(q.FieldByName(QStringLiteral("codproduto")).AsInteger())
                              : QStringLiteral("0");
      TPDV::LancaItem(quantidade, QString(), cod, forma, false);
      DBLookupListBox1->hide();
      edtpesquisaproduto->setFocus();
    });
    return true;
  }
  if (tecla == Qt::Key_Backspace) {
    edtpesquisaproduto->setFocus();
    QString t = edtpesquisaproduto->text();
    t.chop(1);
    edtpesquisaproduto->setText(t);
    edtpesquisaproduto->end(false);
    return true;
  }
  if (texto.size() == 1) {
    const QChar c = texto.at(0);
    if (c >= u'!' && c <= u'~' && c != u',' && c != u'.' && c != u'?' && c != u'\\') {
      edtpesquisaproduto->setFocus();
      edtpesquisaproduto->setText(edtpesquisaproduto->text() + c);
      edtpesquisaproduto->end(false);
      return true;
    }
  }
  return false;
}

namespace {

void Fundo(QWidget* w, const TConfiguracaoTela::Cor& c)
{
  if (!c.definida) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QColor::fromRgb(c.rgb));
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

void Fonte(QWidget* w, const TConfiguracaoTela::Cor& c, QPalette::ColorRole papel = QPalette::WindowText)
{
  if (!c.definida) return;
  QPalette p = w->palette();
  p.setColor(papel, QColor::fromRgb(c.rgb));
  w->setPalette(p);
}

} // namespace

void TFPrincipal::AplicaConfiguracaoTela(const TConfiguracaoTela& c)
{
  Fundo(panel5_, c.p1Fundo);
  Fonte(lbtitulo, c.p1Titulo);
  if (!c.textoCabecalho.isEmpty()) lbtitulo->setText(c.textoCabecalho);
  for (QLabel* l : menuCabecalho_)
    Fonte(l, c.p1Menu);
  for (QWidget* w : {pnTotais_, panel7_, TabListaNormal})
    Fundo(w, c.p2Fundo);
  if (pnListaProdutoTouch->isVisible()) Fundo(pnListaProdutoTouch, c.p2Fundo);
  for (QLabel* l : titulosTotais_)
    Fonte(l, c.p2Titulo);
  for (QLineEdit* e : {edtquantidade, edtvalorunitario, edttotalitem, edittotalvenda})
    Fonte(e, c.p2Campo, QPalette::Text);
  Fundo(Panel2, c.p3Fundo);
  Fundo(pnBotoesTouch, c.p3Fundo);
  for (QLabel* l : legendas_)
    Fonte(l, c.p3Menu);
  Fonte(edtpesquisaproduto, c.pesquisaProduto, QPalette::Text);
  Fonte(DBLookupListBox1, c.pesquisaProduto, QPalette::Text);
  Fonte(DBGrid1, c.listaProduto, QPalette::Text);
  if (!c.recargaCelular && legendaRecarga_) legendaRecarga_->hide();
  for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBLookupListBox1)}) {
    QFont f = w->font();
    f.setPointSize(c.tamanhoFonteLista);
    f.setBold(c.negritoLista);
    w->setFont(f);
  }
  const QColor cor = c.rotulosBrancos ? Qt::white : Qt::red;
  LabelPoucoPapel->setText(c.contingencia ? QStringLiteral("Em Contingência") : QStringLiteral("Pouco Papel"));
  LabelPoucoPapel->setVisible(c.contingencia);
  for (QLabel* l : {LabelPoucoPapel, lbHomologacao}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
  }
  if (c.homologacao) ExibeHomologacao();
  LargurasItens(c.larguras);
}

void TFPrincipal::LargurasItens(const std::array<int, 7>& larguras)
{
  // Widths in characters of the list's font, never narrower than the column's title or its widest
  // ordinary value; the description takes the rest, never less than its title and twenty characters.
  const QFontMetrics fonte(DBGrid1->font());
  const int caractere = fonte.averageCharWidth();
  const int margem = 2 * std::max(3, DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGrid1) + 1);
  QHeaderView* titulos = DBGrid1->horizontalHeader();
  int fixas = 0;
  for (int i = 0; i < 7; ++i) {
    if (i == kColunaDescricao) continue;
    const int largura = std::max({larguras[size_t(i)] * caractere, titulos->sectionSizeHint(i),
                                  fonte.horizontalAdvance(QString::fromUtf8(kAmostrasItens[i])) + margem});
    DBGrid1->setColumnWidth(i, largura);
    fixas += largura;
  }
  const int descricao = std::max(titulos->sectionSizeHint(kColunaDescricao), 20 * caractere);
  // The list never narrower than its columns: the window's least size keeps every column in sight (its
  // share of the screen at most, for a font larger than the screen holds).
  int minimo = fixas + descricao + DBGrid1->verticalScrollBar()->sizeHint().width() + 2 * DBGrid1->frameWidth();
  if (const QScreen* tela = DBGrid1->screen()) minimo = std::min(minimo, tela->availableGeometry().width() * 3 / 4);
  DBGrid1->setMinimumWidth(minimo);
}

void TFPrincipal::ExibeHomologacao()
{
  lbHomologacao->show();
}
