#include "till/ui/uPrincipal.h"

#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvComponentes.h"
#include "till/UPDV.h"
#include "till/uPDVInterno.h"
#include "till/uPrincipalRegras.h"
#include "till/ui/uPresenterPDV.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using bv::ui::Nomeado;

namespace {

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
  return e;
}

bool Ativo(bv::db::Query& q)
{
  return q.Active() && !q.IsEmpty();
}

} // namespace

TFPrincipal::TFPrincipal(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("FPrincipal"));
  setWindowTitle(QStringLiteral("TaliscopePDV"));
  setWindowFlag(Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, QColor(102, 151, 216));
  setPalette(fundo);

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
  LabelPoucoPapel->hide();
  lbHomologacao->hide();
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
  edtpesquisaproduto->setMaxLength(50);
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
  auto* normal = corpo_ = Nomeado(new QWidget, "TabListaNormal");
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
  DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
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
  tot->addStretch();
  corpo->addWidget(pnTotais, 1);
  pcPrincipal->addWidget(normal);
  raiz->addWidget(pcPrincipal, 1);

  // Key captions.
  auto* panel2 = panel2_ = Nomeado(new QWidget, "Panel2");
  auto* leg = new QGridLayout(panel2);
  int i = 0;
  for (const char* t : kLegendas) {
    auto* l = new QLabel(QString::fromUtf8(t));
    leg->addWidget(l, i % 5, i / 5);
    legendas_.push_back(l);
    if (i == 12) legendaRecarga_ = l;
    if (i == 2) Label21 = Nomeado(l, "Label21");
    if (i == 19) Label39 = Nomeado(l, "Label39");
    if (i == 20) Label22 = Nomeado(l, "Label22");
    ++i;
  }
  raiz->addWidget(panel2);

  // The product look-up list, over the item list under the search edit.
  DBLookupListBox1 = Nomeado(new QListWidget(this), "DBLookupListBox1");
  DBLookupListBox1->setMinimumHeight(420);
  DBLookupListBox1->hide();

  TimerHora.setObjectName(QStringLiteral("TimerHora"));
  TimerHora.setInterval(1000);
  connect(&TimerHora, &QTimer::timeout, this, [this] { lbhorario->setText(bv::TimeToStr(bv::Now())); });
  TimerHora.start();

  connect(edtpesquisaproduto, &QLineEdit::textChanged, this,
          [this](const QString& t) { Protegido([&] { TPDV::PesquisaProduto(t, QString()); }); });
  connect(DBLookupListBox1, &QListWidget::currentRowChanged, this, [this](int linha) {
    if (atualizando_ || linha < 0) return;
    const QVariant cod = DBLookupListBox1->item(linha)->data(Qt::UserRole);
    Protegido([&] { DM1->QLocalizaProduto.Locate(QStringLiteral("codproduto"), bv::Value(cod.toInt())); });
  });

  // FormCreate: the whole screen.
  if (QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect r = tela->geometry();
    resize(r.size());
  }
  setWindowState(Qt::WindowMaximized);

  // Keys reach the dispatcher before the focused control.
  for (QWidget* w : findChildren<QWidget*>())
    w->installEventFilter(this);
  installEventFilter(this);

  if (DM1) {
    for (bv::db::Query* q : {&DM1->QListaProdutoVenda, &DM1->TabVenda, &DM1->QLocalizaProduto})
      ouvintes_.push_back(q->AddListener([this](bv::db::TDataEvent) { AgendaAtualizacao(); }));
  }
  TelaPrincipal = this;
  janelas_ = TPresenterPDV::Instala();
}

TFPrincipal::~TFPrincipal()
{
  TPresenterPDV::Remove(janelas_);
  if (TelaPrincipal == this) TelaPrincipal = nullptr;
  if (DM1) {
    bv::db::Query* qs[] = {&DM1->QListaProdutoVenda, &DM1->TabVenda, &DM1->QLocalizaProduto};
    for (size_t i = 0; i < ouvintes_.size() && i < 3; ++i)
      qs[i]->RemoveListener(ouvintes_[i]);
  }
}

template <class F>
void TFPrincipal::Protegido(F&& f)
{
  try {
    f();
  } catch (const std::exception& e) {
    TDM1::AppEventsException(this, e);
  }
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
  });
}

void TFPrincipal::AtualizaItens()
{
  bv::db::Query& q = DM1->QListaProdutoVenda;
  atualizando_ = true;
  DBGrid1->setRowCount(0);
  if (q.Active()) {
    const int atual = q.RecNo();
    q.DisableControls();
    int linha = 0;
    for (q.First(); !q.Eof(); q.Next(), ++linha) {
      auto f = [&q](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
      DBGrid1->insertRow(linha);
      const QString textos[] = {f("codprodutovenda").AsString(), f("codigobarra").AsString(), f("descricao").AsString(),
                                Quantidade(f("quantidade").AsFloat()), f("unidademedida").AsString(),
                                Moeda(f("valorunitario").AsFloat()), Moeda(f("valortotal").AsFloat())};
      const bool cancelado = f("statusatualizado").AsBoolean();
      for (int c = 0; c < 7; ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        if (c == 0 || c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (cancelado) {
          item->setBackground(Qt::red);
          item->setForeground(Qt::white);
        }
        DBGrid1->setItem(linha, c, item);
      }
    }
    if (atual > 0) q.SetRecNo(atual);
    q.EnableControls();
    if (Ativo(q)) {
      DBGrid1->selectRow(q.RecNo() - 1);
      edtquantidade->setText(Quantidade(q.FieldByName(QStringLiteral("quantidade")).AsFloat()));
      edtvalorunitario->setText(Moeda(q.FieldByName(QStringLiteral("valorunitario")).AsFloat()));
      edttotalitem->setText(Moeda(q.FieldByName(QStringLiteral("valortotal")).AsFloat()));
    }
  }
  if (Ativo(DM1->TabVenda))
    edittotalvenda->setText(Moeda(DM1->TabVenda.FieldByName(QStringLiteral("valortotalnf")).AsFloat()));
  atualizando_ = false;
}

void TFPrincipal::AtualizaLocaliza()
{
  bv::db::Query& q = DM1->QLocalizaProduto;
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
    if (atual > 0) q.SetRecNo(atual);
    q.EnableControls();
  }
  atualizando_ = false;
}

void TFPrincipal::showEvent(QShowEvent* e)
{
  QWidget::showEvent(e);
  if (mostrado_) return;
  mostrado_ = true;
  QTimer::singleShot(0, this, [this] { Protegido([this] { FormShow(); }); });
}

void TFPrincipal::FormShow()
{
  LbData->setText(bv::DateToStr(bv::Now()));
  Label21->setText(bv::pdv::Configuracao("restaurante") ? QStringLiteral("F5  -  Importar Comanda")
                                                        : QStringLiteral("F5  -  Importar Pedido"));
  if (DM1->QFuncionario.Active() && !DM1->QFuncionario.IsEmpty())
    LbOperador->setText(DM1->QFuncionario.FieldByName(QStringLiteral("nome")).AsString());
  TPDV::CarregaConfiguracaoCores();
  TPrincipalRegras::FormShow();
  if (DM1->QCaixa.Active() && !DM1->QCaixa.IsEmpty())
    Label30->setText(DM1->QCaixa.FieldByName(QStringLiteral("numerocaixa")).AsString());
  Label22->setText(bv::pdv::Configuracao("utilizafarmaciapopular") ? QStringLiteral("Ctrl  + F - Farmácia Popular")
                                                                   : QStringLiteral("Ctrl  + P - Presentes"));
  Label39->setVisible(bv::pdv::Configuracao("conferenciapdv"));
  AtualizaTela();
}

bool TFPrincipal::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  // A key reaches the window's filter once: through the focused control, or the window itself.
  QWidget* foco = focusWidget();
  if (o != (foco ? foco : this)) return QWidget::eventFilter(o, e);
  FormKeyDown(k->key(), k->modifiers());
  if (o == edtpesquisaproduto) {
    edtpesquisaprodutoKeyDown(k->key());
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down;
  }
  if (o == DBLookupListBox1) return DBLookupListBox1KeyDown(k->key(), k->text());
  return false;
}

void TFPrincipal::FormKeyDown(int tecla, Qt::KeyboardModifiers mod)
{
  Protegido([&] {
    if (TPrincipalRegras::TeclaPressionada(tecla, mod) == TPrincipalRegras::Resultado::Sair) {
      TimerHora.stop();
      close();
    }
  });
}

void TFPrincipal::edtpesquisaprodutoKeyDown(int tecla)
{
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
    Protegido([&] { TPDV::PesquisaProduto(edtpesquisaproduto->text(), QStringLiteral("ENTER")); });
  else if (tecla == Qt::Key_Down)
    Protegido([&] { TPDV::PesquisaProduto(edtpesquisaproduto->text(), QStringLiteral("BAIXO")); });
}

bool TFPrincipal::DBLookupListBox1KeyDown(int tecla, const QString& texto)
{
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    Protegido([&] {
      QString forma, codigo;
      const double quantidade = TPDV::ExtraiQuantidade(edtpesquisaproduto->text(), forma, codigo);
      bv::db::Query& q = DM1->QLocalizaProduto;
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
  for (QWidget* w : {pnTotais_, panel7_, corpo_})
    Fundo(w, c.p2Fundo);
  for (QLabel* l : titulosTotais_)
    Fonte(l, c.p2Titulo);
  for (QLineEdit* e : {edtquantidade, edtvalorunitario, edttotalitem, edittotalvenda})
    Fonte(e, c.p2Campo, QPalette::Text);
  Fundo(panel2_, c.p3Fundo);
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
  LabelPoucoPapel->setText(c.contingencia ? QStringLiteral("Em Contingência") : LabelPoucoPapel->text());
  LabelPoucoPapel->setVisible(c.contingencia);
  for (QLabel* l : {LabelPoucoPapel, lbHomologacao}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
  }
  if (c.homologacao) lbHomologacao->show();
  // Widths in characters of the list's font, never narrower than the column's title.
  const int caractere = DBGrid1->fontMetrics().averageCharWidth();
  for (int i = 0; i < 7; ++i)
    if (c.larguras[size_t(i)] > 0 && i != 2)
      DBGrid1->setColumnWidth(
          i, std::max(c.larguras[size_t(i)] * caractere, DBGrid1->horizontalHeader()->sectionSizeHint(i)));
}
