#include "till/ui/uConsultas.h"

#include "frame/uFuncoesUteis.h"
#include "frame/ui/uCorJanela.h"
#include "platform/ui/bvComponentes.h"
#include "till/ui/uGradeComandos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

// A group of radio buttons (one column each row of colunas) named nome0, nome1...
QGroupBox* Grupo(const QString& titulo, const QStringList& itens, QButtonGroup*& botoes, const char* nome, int colunas)
{
  auto* g = Nomeado(new QGroupBox(titulo), nome);
  auto* l = new QGridLayout(g);
  botoes = new QButtonGroup(g);
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = Nomeado(new QRadioButton(itens[i]), "");
    r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
    botoes->addButton(r, i);
    l->addWidget(r, i / colunas, i % colunas);
  }
  return g;
}

QTableView* Grade(TModeloLinhas* m, const char* nome)
{
  auto* g = Nomeado(new QTableView, nome);
  g->setModel(m);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  bv::frame::ui::PintaSelecaoLista(*g);
  bv::ui::ColunasCabem(g); // every title and bar code whole
  return g;
}

void Posiciona(QTableView* g, int linha)
{
  if (linha >= 0 && linha < g->model()->rowCount()) {
    g->selectRow(linha);
    g->scrollTo(g->model()->index(linha, 0));
  }
}

} // namespace

TModeloLinhas::TModeloLinhas(QStringList titulos, std::function<int()> linhas, Dado dado, QObject* parent)
    : QAbstractTableModel(parent), titulos_(std::move(titulos)), linhas_(std::move(linhas)), dado_(std::move(dado))
{
}

QVariant TModeloLinhas::headerData(int s, Qt::Orientation o, int papel) const
{
  if (o == Qt::Horizontal && papel == Qt::DisplayRole && s >= 0 && s < titulos_.size()) return titulos_[s];
  return {};
}

void TModeloLinhas::Recarrega()
{
  beginResetModel();
  endResetModel();
}

void TModeloLinhas::LeSobDemanda(std::function<bool()> haMais, TLeMais leMais)
{
  haMais_ = std::move(haMais);
  leMais_ = std::move(leMais);
}

bool TModeloLinhas::canFetchMore(const QModelIndex& pai) const
{
  return !pai.isValid() && haMais_ && haMais_();
}

void TModeloLinhas::fetchMore(const QModelIndex& pai)
{
  if (canFetchMore(pai)) Le(false);
}

void TModeloLinhas::LeTudo()
{
  if (canFetchMore({})) Le(true);
}

void TModeloLinhas::Le(bool tudo)
{
  const int antes = rowCount();
  const int n = leMais_(tudo, [this, antes](int novas) { beginInsertRows({}, antes, antes + novas - 1); });
  if (n > 0) endInsertRows();
}

// --- Code look-up --------------------------------------------------------------------------------

TFConsultaCodigo::TFConsultaCodigo(TConsultaCodigoRegras& regras, QWidget* parent)
    : TJanelaItem("FConsultaCodigo", QStringLiteral("Consulta Código"), parent, false), regras_(regras)
{
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  bv::ui::CentraAoMostrar(this);
  auto* fora = new QVBoxLayout(this);
  Panel2 = Nomeado(new QWidget, "Panel2");
  bv::frame::ui::PintaPainelBranco(*Panel2);
  fora->addWidget(Panel2);
  auto* l = new QVBoxLayout(Panel2);
  Edit1 = Nomeado(new QLineEdit, "Edit1");
  QFont grande = Edit1->font();
  grande.setPointSize(16);
  Edit1->setFont(grande);
  lbDescricao = Nomeado(new QLabel, "lbDescricao");
  lbDescricao->setWordWrap(true);
  QFont negrito = lbDescricao->font();
  negrito.setBold(true);
  lbDescricao->setFont(negrito);
  lbPreco = Nomeado(new QLabel, "lbPreco");
  lbPreco->setAlignment(Qt::AlignCenter);
  QFont preco = grande;
  preco.setBold(true);
  lbPreco->setFont(preco);
  Panel1 = Nomeado(new QFrame, "Panel1");
  Panel1->setFrameShape(QFrame::HLine);
  Panel1->setFixedHeight(2);
  l->addWidget(Edit1);
  l->addWidget(Panel1);
  l->addWidget(lbDescricao);
  l->addWidget(lbPreco);
  QFont fixa(QStringLiteral("Monospace"));
  fixa.setStyleHint(QFont::TypeWriter);
  QLabel** baixos[] = {&lbCodQuantidade_, &lbQuantidade, &lbDevolucao, &lbEmTransito, &lbDisponivel};
  const char* nomes[] = {"lbCodQuantidade_", "lbQuantidade", "lbDevolucao", "lbEmTransito", "lbDisponivel"};
  for (int i = 0; i < 5; ++i) {
    *baixos[i] = Nomeado(new QLabel, nomes[i]);
    (*baixos[i])->setFont(fixa);
    (*baixos[i])->hide();
    l->addWidget(*baixos[i]);
  }
  int altura = 209;
  switch (TConsultaCodigoRegras::Leiaute()) {
  case TConsultaCodigoRegras::TLeiaute::Total:
    lbDevolucao->show();
    altura = 242;
    break;
  case TConsultaCodigoRegras::TLeiaute::Disponivel:
    for (QLabel** b : baixos) (*b)->show();
    altura = 338;
    break;
  case TConsultaCodigoRegras::TLeiaute::Quantidade: lbCodQuantidade_->show(); break;
  case TConsultaCodigoRegras::TLeiaute::Nenhum: break;
  }
  resize(420, altura);
  regras_.TotalConsultado = 0;
  Edit1->setText(QStringLiteral("Informe o código"));
  Edit1->selectAll();
  Edit1->installEventFilter(this);
  Edit1->setFocus();
}

void TFConsultaCodigo::Limpa()
{
  for (QLabel* l : {lbDescricao, lbPreco, lbCodQuantidade_, lbQuantidade, lbDevolucao, lbEmTransito, lbDisponivel})
    l->clear();
}

void TFConsultaCodigo::done(int r)
{
  Edit1->clear();
  Limpa();
  TJanelaItem::done(r);
}

void TFConsultaCodigo::Consulta()
{
  Protegido([this] {
    Limpa();
    QString texto = Edit1->text();
    const TConsultaCodigoRegras::TResultado r = regras_.Consulta(texto);
    if (texto != Edit1->text()) {
      Edit1->setText(texto);
      Edit1->setCursorPosition(int(texto.size()));
    }
    lbDescricao->setText(r.Descricao);
    lbPreco->setText(r.Preco);
    lbCodQuantidade_->setText(r.CodQuantidade);
    lbQuantidade->setText(r.Quantidade);
    lbDevolucao->setText(r.Devolucao);
    lbEmTransito->setText(r.EmTransito);
    lbDisponivel->setText(r.Disponivel);
    Edit1->setFocus();
    Edit1->selectAll();
  });
}

bool TFConsultaCodigo::eventFilter(QObject* o, QEvent* e)
{
  if (o == Edit1 && TeclaEnter(e)) {
    Consulta();
    return true;
  }
  return TJanelaItem::eventFilter(o, e);
}

void TFConsultaCodigo::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_F10) {
    reject();
    return;
  }
  TJanelaItem::keyPressEvent(e);
}

// --- Product and price look-up -------------------------------------------------------------------

TFConsulta::TFConsulta(TConsultaProdutoRegras& regras, QWidget* parent)
    : TJanelaItem("FConsulta", QStringLiteral("Consulta Produto"), parent), regras_(regras)
{
  regras_.Abre();
  auto* l = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* topo = new QHBoxLayout;
  RadioGroup1 = Grupo(QStringLiteral(" Pesquisar Por "), regras_.Modos, modos, "RadioGroup1", 3);
  RadioGroup2 = Grupo(QStringLiteral(" Ordernar Por "), regras_.Ordens, ordens, "RadioGroup2", regras_.ColunasOrdem());
  rgFiltroQuantidade = Grupo(QStringLiteral(" Filtro Quantidade "), {QStringLiteral("Todos"), QStringLiteral("Maior que 0")},
                             filtro, "rgFiltroQuantidade", 1);
  rgFiltroQuantidade->setVisible(regras_.FiltroQuantidadeVisivel);
  topo->addWidget(RadioGroup1);
  topo->addWidget(RadioGroup2);
  topo->addWidget(rgFiltroQuantidade);
  l->addLayout(topo);
  Label1 = Nomeado(new QLabel(regras_.Modos.value(regras_.Modo)), "Label1");
  Edit1 = Nomeado(new QLineEdit, "Edit1");
  l->addWidget(Label1);
  l->addWidget(Edit1);
  QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Cód. Alternativo A"), QStringLiteral("Cód. Alternativo B"),
                         QStringLiteral("Cód. Alternativo C"), QStringLiteral("Código de Barras"), QStringLiteral("Descrição"),
                         QStringLiteral("Medida"), QStringLiteral("Quantidade")};
  titulos << regras_.TitulosPreco;
  modelo = new TModeloLinhas(
      titulos, [this] { return int(regras_.Linhas.size()); },
      [this](int r, int c, int papel) -> QVariant {
        if (papel != Qt::DisplayRole || r < 0 || size_t(r) >= regras_.Linhas.size()) return {};
        const auto& p = regras_.Linhas[size_t(r)];
        switch (c) {
        case 0: return p.Codproduto;
        case 1: return p.Codalternativoa;
        case 2: return p.Codalternativob;
        case 3: return p.Codalternativoc;
        case 4: return p.Codigobarra;
        case 5: return p.Descricao;
        case 6: return p.Unidademedida;
        case 7: return TextoQuantidadeConsulta(p.Quantidade, regras_.QuatroCasas);
        case 8: return TextoNumero(p.Preco);
        case 9: return TextoNumero(p.Precorevenda);
        case 10: return TextoNumero(p.Precorevista);
        }
        return {};
      },
      this);
  modelo->LeSobDemanda([this] { return !regras_.Completa(); },
                       [this](bool tudo, const std::function<void(int)>& antes) {
                         int n = 0;
                         Protegido([&] { n = tudo ? regras_.CarregaTudo(antes) : regras_.CarregaMais(antes); });
                         return n;
                       });
  DBGrid1 = Grade(modelo, "DBGrid1");
  for (int i = 0; i < 3; ++i) DBGrid1->setColumnHidden(1 + i, !regras_.ExibeAlternativo[i]);
  DBGrid1->setColumnHidden(9, !regras_.ExibeRevenda);
  DBGrid1->setColumnHidden(10, !regras_.ExibePMC);
  l->addWidget(DBGrid1);
  BitBtn1 = BotaoJanela(QStringLiteral("Confirmar"), "BitBtn1");
  BitBtn2 = BotaoJanela(QStringLiteral("Cancelar"), "BitBtn2");
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(BitBtn1);
  botoes->addWidget(BitBtn2);
  l->addLayout(botoes);
  auto* teclado = new bv::ui::TTouchKeyboard;
  l->addWidget(teclado);
  resize(743 + regras_.LarguraExtra, 560);
  OcultaTeclado(teclado, false); // under the list

  modos->button(regras_.Modo)->setChecked(true);
  ordens->button(regras_.Ordem)->setChecked(true);
  filtro->button(0)->setChecked(true);
  connect(modos, &QButtonGroup::idClicked, this, [this](int id) {
    regras_.SelecionaModo(id);
    Label1->setText(regras_.Modos.value(id));
    Edit1->clear();
  });
  connect(ordens, &QButtonGroup::idClicked, this, [this](int id) {
    regras_.SelecionaOrdem(id);
    Mostra();
  });
  connect(filtro, &QButtonGroup::idClicked, this, [this](int id) {
    regras_.FiltroQuantidade(id == 1);
    Mostra();
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    Protegido([&] {
      QString texto = t;
      regras_.Pesquisa(texto);
      if (texto != t) {
        const QSignalBlocker b(Edit1);
        Edit1->setText(texto);
        Edit1->setCursorPosition(int(texto.size()));
      }
      Mostra();
    });
  });
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { regras_.Atual = i.row(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Protegido(QStringLiteral("Erro ao lançar o item"), [this] {
      if (regras_.Confirma()) accept();
    });
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(BitBtn1),
                     static_cast<QWidget*>(BitBtn2)})
    w->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
    bv::ui::ReservaNegrito(w);
  Mostra();
  Edit1->setFocus();
}

TFConsulta::~TFConsulta()
{
  try {
    regras_.Fecha();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("TFConsulta.Fecha"), QString::fromUtf8(e.what()));
  }
}

void TFConsulta::Mostra()
{
  const int atual = regras_.Atual;
  modelo->Recarrega();
  regras_.Atual = atual;
  Posiciona(DBGrid1, atual);
}

bool TFConsulta::eventFilter(QObject* o, QEvent* e)
{
  if (o == DBGrid1 && TeclaEnter(e)) {
    BitBtn1->setFocus();
    return true;
  }
  // The focus is seen in bold: the search's caption while the search has it, the list's rows and each
  // button while it has it.
  if ((o == Edit1 || o == DBGrid1 || o == BitBtn1 || o == BitBtn2) &&
      (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
    QWidget* w = o == Edit1 ? static_cast<QWidget*>(Label1) : static_cast<QWidget*>(o);
    QFont f = w->font();
    f.setBold(e->type() == QEvent::FocusIn);
    w->setFont(f);
  }
  // Ctrl+End goes to the list's last row: the rows not yet read are read first.
  if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_End && (k->modifiers() & Qt::ControlModifier)) modelo->LeTudo();
  }
  return TJanelaItem::eventFilter(o, e);
}

// --- Second product look-up ----------------------------------------------------------------------

TFConsultaProduto2::TFConsultaProduto2(TConsultaProduto2Regras& regras, QWidget* parent)
    : TJanelaItem("FConsultaProduto2", QStringLiteral("Consulta Produto"), parent, false), regras_(regras)
{
  regras_.Abre();
  auto* l = new QVBoxLayout(bv::frame::ui::PainelJanela(*this));
  auto* topo = new QHBoxLayout;
  topo->addWidget(Grupo(QStringLiteral(" Pesquisar Por "),
                        {QStringLiteral("Código"), QStringLiteral("Cód. Barras"), QStringLiteral("Descrição")},
                        rgTipoPesquisa, "rgTipoPesquisa", 3));
  topo->addWidget(Grupo(QStringLiteral(" Ordernar Por "),
                        {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Cód. de  Barras"),
                         QStringLiteral("Preço Total")},
                        RadioGroup2, "RadioGroup2", 4));
  l->addLayout(topo);
  lbTituloPesquisa = Nomeado(new QLabel(QStringLiteral("Descrição")), "lbTituloPesquisa");
  edtPesquisa = Nomeado(new QLineEdit, "edtPesquisa");
  dblMarca = Nomeado(new QComboBox, "dblMarca");
  for (const auto& m : regras_.Marcas) dblMarca->addItem(m.Marcadescricao, m.Codmarca);
  auto* busca = new QGridLayout;
  busca->addWidget(lbTituloPesquisa, 0, 0);
  busca->addWidget(new QLabel(QStringLiteral("Marca")), 0, 1);
  busca->addWidget(edtPesquisa, 1, 0);
  busca->addWidget(dblMarca, 1, 1);
  l->addLayout(busca);
  modelo = new TModeloLinhas(
      {QStringLiteral("Código"), QStringLiteral("Cód. Barras"), QStringLiteral("Descrição"), QStringLiteral("Campo 2"),
       QStringLiteral("Quantidade"), QStringLiteral("F. Baixa"), QStringLiteral("Preço Total"), QStringLiteral("Marca")},
      [this] { return int(regras_.Linhas.size()); },
      [this](int r, int c, int papel) -> QVariant {
        if (r < 0 || size_t(r) >= regras_.Linhas.size()) return {};
        const auto& p = regras_.Linhas[size_t(r)];
        if (papel == Qt::ForegroundRole) return QColor(p.Principal ? Qt::black : Qt::red);
        if (papel != Qt::DisplayRole) return {};
        switch (c) {
        case 0: return p.Codproduto;
        case 1: return p.Codigobarra;
        case 2: return p.Descricao;
        case 3: return p.Campo2;
        case 4: return TextoQuantidadeConsulta(p.Quantidade, regras_.QuatroCasas);
        case 5: return p.Fatorbaixa;
        case 6: return TextoNumero(p.Preco);
        case 7: return p.Marcadescricao;
        }
        return {};
      },
      this);
  DBGridC1 = Grade(modelo, "DBGridC1");
  DBGridC1->setStyleSheet(QStringLiteral("QTableView::item:selected { background: silver; }"));
  l->addWidget(DBGridC1);
  auto* rodape = new QHBoxLayout;
  for (const char* t : {"■ Código Principal", "F6 -  Pesquisa por Código", "F7 -  Pesquisa por Cód. Barras",
                        "F8 - Pesquisa por Descrição"})
    rodape->addWidget(new QLabel(QString::fromUtf8(t)));
  auto* vermelho = new QLabel(QStringLiteral("■ Código De Barras"));
  vermelho->setStyleSheet(QStringLiteral("color: red"));
  rodape->insertWidget(1, vermelho);
  BitBtn1 = BotaoJanela(QStringLiteral("Confirmar"), "BitBtn1");
  BitBtn2 = BotaoJanela(QStringLiteral("Cancelar"), "BitBtn2");
  rodape->addStretch();
  rodape->addWidget(BitBtn1);
  rodape->addWidget(BitBtn2);
  l->addLayout(rodape);
  resize(900, 560);

  rgTipoPesquisa->button(TConsultaProduto2Regras::Descricao)->setChecked(true);
  RadioGroup2->button(TConsultaProduto2Regras::OrdemDescricao)->setChecked(true);
  connect(rgTipoPesquisa, &QButtonGroup::idClicked, this, [this](int id) {
    regras_.Tipo = id;
    lbTituloPesquisa->setText(rgTipoPesquisa->button(id)->text());
  });
  connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int id) {
    regras_.Ordem = id;
    regras_.AplicaOrdem();
    Mostra();
  });
  connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) {
    regras_.Texto = t;
    regras_.AplicaFiltro();
    Mostra();
  });
  connect(dblMarca, &QComboBox::currentIndexChanged, this, [this](int i) {
    regras_.CodMarca = dblMarca->itemData(i).toInt();
    regras_.AplicaFiltro();
    Mostra();
  });
  connect(DBGridC1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { regras_.Atual = i.row(); });
  connect(DBGridC1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    regras_.OrdenaPorTitulo(coluna);
    Mostra();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Protegido(QStringLiteral("Erro ao lançar o item"), [this] {
      if (regras_.Confirma()) accept();
    });
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  edtPesquisa->installEventFilter(this);
  DBGridC1->installEventFilter(this);
  Mostra();
  edtPesquisa->setFocus();
}

void TFConsultaProduto2::Mostra()
{
  const int atual = regras_.Atual;
  modelo->Recarrega();
  regras_.Atual = atual;
  Posiciona(DBGridC1, atual);
}

void TFConsultaProduto2::Tipo(int t)
{
  rgTipoPesquisa->button(t)->setChecked(true);
  regras_.Tipo = t;
  lbTituloPesquisa->setText(rgTipoPesquisa->button(t)->text());
  edtPesquisa->clear();
  edtPesquisa->setFocus();
}

bool TFConsultaProduto2::eventFilter(QObject* o, QEvent* e)
{
  if (TeclaEnter(e) && (o == edtPesquisa || o == DBGridC1)) {
    (o == edtPesquisa ? static_cast<QWidget*>(DBGridC1) : BitBtn1)->setFocus();
    return true;
  }
  return TJanelaItem::eventFilter(o, e);
}

void TFConsultaProduto2::keyPressEvent(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_F6: Tipo(TConsultaProduto2Regras::Codigo); return;
  case Qt::Key_F7: Tipo(TConsultaProduto2Regras::CodigoBarras); return;
  case Qt::Key_F8: Tipo(TConsultaProduto2Regras::Descricao); return;
  default: TJanelaItem::keyPressEvent(e);
  }
}

// --- Add-ons -------------------------------------------------------------------------------------

namespace {
constexpr int kAlturaAdicional = 90; // an option tile's height
constexpr int kAlturaSelecionado = 56, kEspacoSelecionado = 4, kSelecionadosVisiveis = 6; // the chosen tiles
} // namespace

TFSelecionaAdicionais::TFSelecionaAdicionais(TSelecionaAdicionaisRegras& regras, QWidget* parent)
    : TJanelaItem("FSelecionaAdicionais", QStringLiteral("Adicionais"), parent), regras_(regras)
{
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Protegido([this] { regras_.Abre(); });
  auto* l = new QGridLayout(bv::frame::ui::PainelJanela(*this));
  lbTituloGrupo = Nomeado(new QLabel, "lbTituloGrupo");
  QFont f = lbTituloGrupo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  lbTituloGrupo->setFont(f);
  lbQtdOpcoes = Nomeado(new QLabel, "lbQtdOpcoes");
  dgListaItens = Nomeado(new QWidget, "dgListaItens");
  (new QGridLayout(dgListaItens))->setVerticalSpacing(6);
  sbListaItens = Nomeado(new QScrollArea, "sbListaItens");
  sbListaItens->setWidgetResizable(true);
  sbListaItens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbListaItens->setWidget(dgListaItens);
  dgSelecionados = Nomeado(new QWidget, "dgSelecionados");
  auto* selecionados = new QVBoxLayout(dgSelecionados);
  selecionados->setSpacing(kEspacoSelecionado);
  selecionados->setAlignment(Qt::AlignTop);
  sbSelecionados = Nomeado(new QScrollArea, "sbSelecionados");
  sbSelecionados->setWidgetResizable(true);
  sbSelecionados->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbSelecionados->setWidget(dgSelecionados);
  {
    const QMargins m = selecionados->contentsMargins();
    sbSelecionados->setFixedHeight(kSelecionadosVisiveis * kAlturaSelecionado +
                                   (kSelecionadosVisiveis - 1) * kEspacoSelecionado + m.top() + m.bottom() +
                                   2 * sbSelecionados->frameWidth());
  }
  btnVoltar = BotaoJanela(QStringLiteral("Voltar"), "btnVoltar");
  btnFinalizar = BotaoJanela(QStringLiteral("Finalizar"), "btnFinalizar");
  btnAvancar = BotaoJanela(QStringLiteral("Avançar"), "btnAvancar");
  l->addWidget(lbTituloGrupo, 0, 0);
  l->addWidget(lbQtdOpcoes, 1, 0);
  l->addWidget(sbListaItens, 2, 0, Qt::AlignTop);
  l->addWidget(new QLabel(QStringLiteral("Selecionados")), 0, 1);
  l->addWidget(sbSelecionados, 1, 1, 2, 1, Qt::AlignTop);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(btnVoltar);
  botoes->addStretch();
  botoes->addWidget(btnFinalizar);
  botoes->addWidget(btnAvancar);
  l->addLayout(botoes, 3, 0, 1, 2);
  connect(btnAvancar, &QPushButton::clicked, this, [this] {
    Protegido([this] { regras_.ProximoGrupo(); });
    Mostra();
  });
  connect(btnVoltar, &QPushButton::clicked, this, [this] {
    Protegido([this] { regras_.GrupoAnterior(); });
    Mostra();
  });
  connect(btnFinalizar, &QPushButton::clicked, this, [this] {
    if (regras_.ConcluiSelecao()) done(QDialog::Accepted);
  });
  resize(860, 560);
  Mostra();
}

void TFSelecionaAdicionais::Mostra()
{
  lbTituloGrupo->setText(regras_.Atual() ? regras_.Atual()->Titulo() : QStringLiteral("Sem Adicionais"));
  lbQtdOpcoes->setText(regras_.TextoAtual());
  // The tiles of before go once their own click has ended.
  const auto limpa = [](QWidget* pai) {
    for (QWidget* w : pai->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
  };
  limpa(dgListaItens);
  auto* grade = static_cast<QGridLayout*>(dgListaItens->layout());
  for (int i = 0; i < int(regras_.Opcoes.size()); ++i) {
    const auto& o = regras_.Opcoes[size_t(i)];
    // The tile: the picture (proportional), the description and the price (right, bold, as money); a click
    // anywhere on it, or Enter or Space while it has the keys, picks the option.
    auto* b = BotaoJanela(QString(), "");
    b->setObjectName(QStringLiteral("pnPago%1").arg(i));
    b->setAccessibleName(o.Descricao);
    auto* partes = new QGridLayout(b);
    partes->setContentsMargins(6, 4, 6, 4);
    auto* foto = Nomeado(new QLabel, "imgProdPago");
    foto->setFixedSize(64, 64);
    foto->setAlignment(Qt::AlignCenter);
    if (QPixmap p; !o.Fotonobanco.isEmpty() && p.loadFromData(o.Fotonobanco))
      foto->setPixmap(p.scaled(foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* descricao = Nomeado(new QLabel(o.Descricao), "dbtDescPago");
    descricao->setWordWrap(true);
    auto* preco = Nomeado(new QLabel(QStringLiteral("R$ ") + TextoNumero(o.Preco)), "dbtPrecoPago");
    preco->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrito = preco->font();
    negrito.setBold(true);
    preco->setFont(negrito);
    for (QLabel* parte : {foto, descricao, preco}) parte->setAttribute(Qt::WA_TransparentForMouseEvents);
    partes->addWidget(foto, 0, 0, 2, 1);
    partes->addWidget(descricao, 0, 1);
    partes->addWidget(preco, 1, 1);
    partes->setColumnStretch(1, 1);
    b->setMinimumWidth(150);
    b->setFixedHeight(kAlturaAdicional);
    grade->addWidget(b, i / regras_.Colunas, i % regras_.Colunas);
    connect(b, &QPushButton::clicked, this, [this, i] {
      Protegido([this, i] { regras_.SelecionaItem(i); });
      Mostra();
    });
  }
  // The tile grid shows its rows of tiles; more rows scroll.
  const QMargins m = grade->contentsMargins();
  sbListaItens->setFixedHeight(regras_.Linhas * kAlturaAdicional + (regras_.Linhas - 1) * grade->verticalSpacing() +
                               m.top() + m.bottom() + 2 * sbListaItens->frameWidth());
  limpa(dgSelecionados);
  for (const auto& s : regras_.MTSelecionados) {
    // The chosen tile: the group's title (small), the picture, the description, the word "Pago" or "Grátis"
    // (right, bold) and the remove picture.
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("pnSelecionado%1").arg(s.Sequencia));
    tile->setFrameShape(QFrame::StyledPanel);
    tile->setFixedHeight(kAlturaSelecionado);
    auto* grade = new QGridLayout(tile);
    grade->setContentsMargins(4, 2, 4, 2);
    grade->setVerticalSpacing(0);
    auto* grupo = Nomeado(new QLabel(s.Descgrupo), "DBText1");
    QFont pequena = grupo->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.8);
    grupo->setFont(pequena);
    auto* foto = Nomeado(new QLabel, "DBImage1");
    foto->setFixedSize(40, 40);
    if (QPixmap p; !s.Foto.isEmpty() && p.loadFromData(s.Foto))
      foto->setPixmap(p.scaled(foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* descricao = new QLabel(s.Descricao);
    auto* resumo = Nomeado(new QLabel(s.Resumo), "lbResumo");
    resumo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrito = resumo->font();
    negrito.setBold(true);
    resumo->setFont(negrito);
    auto* b = new QPushButton;
    b->setObjectName(QStringLiteral("btnRemoverSelecionado%1").arg(s.Sequencia));
    b->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    b->setFlat(true);
    b->setAutoDefault(false);
    grade->addWidget(foto, 0, 0, 2, 1);
    grade->addWidget(grupo, 0, 1, 1, 2);
    grade->addWidget(descricao, 1, 1);
    grade->addWidget(resumo, 1, 2);
    grade->addWidget(b, 0, 3, 2, 1);
    grade->setColumnStretch(1, 1);
    dgSelecionados->layout()->addWidget(tile);
    const int seq = s.Sequencia;
    connect(b, &QPushButton::clicked, this, [this, seq] {
      Protegido([this, seq] { regras_.RemoveSelecionado(seq); });
      Mostra();
    });
  }
  btnVoltar->setVisible(regras_.VoltarVisivel());
  btnAvancar->setVisible(regras_.AvancarVisivel());
  btnFinalizar->setVisible(regras_.FinalizarVisivel());
  // The tiles are new: the keys start again on the first option (Tab walks them, Enter or Space picks),
  // or on the step that ends the group.
  if (QWidget* primeiro = grade->itemAtPosition(0, 0) ? grade->itemAtPosition(0, 0)->widget() : nullptr)
    primeiro->setFocus();
  else
    for (QPushButton* b : {btnAvancar, btnFinalizar, btnVoltar})
      if (!b->isHidden()) {
        b->setFocus();
        break;
      }
}

// --- Batches -------------------------------------------------------------------------------------

TFListaLoteProduto::TFListaLoteProduto(TListaLoteProdutoRegras& regras, QWidget* parent)
    : TJanelaItem("FListaLoteProduto", QStringLiteral("Lote Produto"), parent), regras_(regras)
{
  auto* l = new QGridLayout(bv::frame::ui::PainelJanela(*this));
  edtCodigo = Nomeado(new QLineEdit, "edtCodigo");
  edtDescricao = Nomeado(new QLineEdit, "edtDescricao");
  edtQtdVendida = Nomeado(new QLineEdit, "edtQtdVendida");
  const std::pair<const char*, QLineEdit*> campos[] = {
      {"Código", edtCodigo}, {"Descrição", edtDescricao}, {"Qtd. Vendida", edtQtdVendida}};
  int n = 0;
  for (const auto& [rotulo, e] : campos) {
    e->setReadOnly(true);
    l->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, n);
    l->addWidget(e, 1, n++);
  }
  grdLotes = bv::pdv::ui::NovaGrade(
      "grdLotes", {QStringLiteral("Nº Lote"), QStringLiteral("Data Validade"), QStringLiteral("Quantidade")});
  l->addWidget(grdLotes, 2, 0, 1, 3);
  btnInserirLote = BotaoJanela(QStringLiteral("Inserir"), "btnInserirLote");
  btnApagarLote = BotaoJanela(QStringLiteral("Apagar"), "btnApagarLote");
  auto* b = new QHBoxLayout;
  b->addWidget(new QLabel(QStringLiteral("ESC - Sair")));
  b->addStretch();
  b->addWidget(btnInserirLote);
  b->addWidget(btnApagarLote);
  l->addLayout(b, 3, 0, 1, 3);
  connect(btnInserirLote, &QPushButton::clicked, this, [this] {
    Protegido([this] { regras_.Inserir(); });
    Mostra();
  });
  connect(btnApagarLote, &QPushButton::clicked, this, [this] {
    regras_.Atual = grdLotes->currentRow();
    Protegido([this] { regras_.Apagar(); });
    Mostra();
  });
  resize(600, 380);
  Protegido([this] { regras_.AbreLista(); });
  Mostra();
}

void TFListaLoteProduto::Mostra()
{
  edtCodigo->setText(regras_.Codigo);
  edtDescricao->setText(regras_.Descricao);
  edtQtdVendida->setText(TextoNumero(regras_.QtdVendida, 3));
  grdLotes->setRowCount(int(regras_.Lotes.size()));
  for (int r = 0; r < int(regras_.Lotes.size()); ++r) {
    const auto& lote = regras_.Lotes[size_t(r)];
    grdLotes->setItem(r, 0, new QTableWidgetItem(lote.Numerolote));
    grdLotes->setItem(r, 1, new QTableWidgetItem(lote.Datavalidade.toString(QStringLiteral("dd/MM/yyyy"))));
    grdLotes->setItem(r, 2, new QTableWidgetItem(TextoNumero(lote.Qlote, 3)));
  }
  if (regras_.Atual >= 0) grdLotes->selectRow(regras_.Atual);
}

TFLoteProdutoVenda::TFLoteProdutoVenda(TPedidoLoteProdutoVenda& pedido, QWidget* parent)
    : TJanelaItem("FLoteProdutoVenda", QStringLiteral("Lote Receituário"), parent), pedido_(pedido)
{
  setWindowFlags(Qt::Tool);
  EscAoSoltar();
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opens it
  auto* g = new QGridLayout(this);
  cbbLote = Nomeado(new QComboBox, "cbbLote");
  cbbLote->setEditable(false);
  cbbLote->installEventFilter(this);
  btnPesquisaLote =
      BotaoJanelaFigura(QStringLiteral("Pesquisar"), QStyle::SP_FileDialogContentsView, "btnPesquisaLote");
  edtDataValidade = Nomeado(new QLineEdit, "edtDataValidade");
  edtQtdDisponivel = Nomeado(new QLineEdit, "edtQtdDisponivel");
  for (QLineEdit* e : {edtDataValidade, edtQtdDisponivel}) {
    e->setReadOnly(true);
    e->setEnabled(false);
  }
  edtQtdVenda = Nomeado(new QLineEdit(TextoNumero(pedido.Quantidade, 3)), "edtQtdVenda");
  bv::ui::CampoValor(edtQtdVenda, 3);
  btnGravar = BotaoJanelaFigura(QStringLiteral("Gravar"), QStyle::SP_DialogSaveButton, "btnGravar");
  btnCancelar = BotaoJanelaFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "btnCancelar");
  g->addWidget(new QLabel(QStringLiteral("Nº Lote")), 0, 0);
  g->addWidget(cbbLote, 0, 1, 1, 2);
  g->addWidget(btnPesquisaLote, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Data Validade")), 1, 0);
  g->addWidget(edtDataValidade, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("QTD Disponível")), 1, 2);
  g->addWidget(edtQtdDisponivel, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("QTD Venda")), 2, 0);
  g->addWidget(edtQtdVenda, 2, 1);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(btnGravar);
  b->addWidget(btnCancelar);
  g->addLayout(b, 3, 0, 1, 4);
  setTabOrder(cbbLote, edtQtdVenda);
  setTabOrder(edtQtdVenda, btnGravar);
  setTabOrder(btnGravar, btnCancelar);
  setTabOrder(btnCancelar, btnPesquisaLote);
  Mostra();
  connect(cbbLote, &QComboBox::currentIndexChanged, this, [this] { MostraLote(); });
  connect(btnPesquisaLote, &QToolButton::clicked, this, [this] { Pesquisa(); });
  connect(btnGravar, &QToolButton::clicked, this, [this] {
    pedido_.Escolhido = cbbLote->currentIndex() - 1;
    pedido_.Quantidade = NumeroTexto(edtQtdVenda->text());
    bool ok = false;
    Protegido([&] { ok = pedido_.Confirma(); });
    if (ok) {
      accept();
      return;
    }
    if (auto* w = findChild<QWidget*>(pedido_.Foco)) w->setFocus();
  });
  connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
  cbbLote->setFocus();
  resize(520, 180);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
}

void TFLoteProdutoVenda::Mostra()
{
  const QSignalBlocker bloqueio(cbbLote);
  cbbLote->clear();
  cbbLote->addItem(QString()); // the blank entry: no batch chosen
  for (const auto& lote : pedido_.Lotes)
    cbbLote->addItem(lote.Numerolote);
  cbbLote->setCurrentIndex(pedido_.Escolhido + 1);
  MostraLote();
}

void TFLoteProdutoVenda::MostraLote()
{
  const int i = cbbLote->currentIndex() - 1;
  const bool lote = i >= 0 && size_t(i) < pedido_.Lotes.size();
  edtDataValidade->setText(lote ? pedido_.Lotes[size_t(i)].Datavalidade.toString(QStringLiteral("dd/MM/yyyy"))
                                : QString());
  edtQtdDisponivel->setText(lote ? TextoNumero(pedido_.Lotes[size_t(i)].Saldo, 3) : QString());
}

void TFLoteProdutoVenda::Pesquisa()
{
  Protegido([this] {
    if (!pedido_.PesquisaLote()) return;
    Mostra();
    edtQtdVenda->setFocus();
  });
}

bool TFLoteProdutoVenda::eventFilter(QObject* o, QEvent* e)
{
  if (o == cbbLote && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      edtQtdVenda->setFocus();
      edtQtdVenda->selectAll();
      return true;
    }
  }
  // F5 on the batch, as the key comes up: the batch search, as its button.
  if (o == cbbLote && e->type() == QEvent::KeyRelease) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F5 && !k->isAutoRepeat()) {
      Pesquisa();
      return true;
    }
  }
  return TJanelaItem::eventFilter(o, e);
}

TFPesquisaLoteReceituario::TFPesquisaLoteReceituario(TPesquisaLoteRegras& regras, QWidget* parent)
    : TJanelaItem("FPesquisaLoteReceituario", QStringLiteral("Pesquisa Lote"), parent, false), regras_(regras)
{
  setWindowFlags(Qt::Tool);
  EscAoSoltar();
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opens it
  auto* l = new QVBoxLayout(this);
  grdLotes = Nomeado(new QTableWidget(0, 4), "grdLotes");
  grdLotes->setHorizontalHeaderLabels({QStringLiteral("Nº Lote"), QStringLiteral("Quantidade"),
                                       QStringLiteral("Data Compra"), QStringLiteral("Data Validade")});
  grdLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdLotes->setSelectionMode(QAbstractItemView::SingleSelection);
  grdLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdLotes->installEventFilter(this);
  connect(grdLotes->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    regras_.Atual = grdLotes->currentRow();
    regras_.OrdenaPorColuna(coluna);
    Mostra();
  });
  edtPesquisa = Nomeado(new QLineEdit, "edtPesquisa");
  btnConfirmar = BotaoJanelaFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "btnConfirmar");
  btnCancelar = BotaoJanelaFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "btnCancelar");
  l->addWidget(grdLotes);
  auto* b = new QHBoxLayout;
  b->addWidget(new QLabel(QStringLiteral("Nº Lote")));
  b->addWidget(edtPesquisa, 1);
  b->addWidget(btnConfirmar);
  b->addWidget(btnCancelar);
  l->addLayout(b);
  connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) {
    regras_.Filtra(t);
    Mostra();
  });
  connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] {
    if (!(edtPesquisa->text().isEmpty() && regras_.Linhas.empty())) grdLotes->setFocus();
  });
  connect(btnConfirmar, &QToolButton::clicked, this, [this] {
    // The row under the cursor, as the grid shows it (a title click may have reordered it).
    const QTableWidgetItem* item = grdLotes->item(grdLotes->currentRow(), 0);
    const int cod = item ? item->data(Qt::UserRole).toInt() : 0;
    regras_.Atual = -1;
    for (size_t i = 0; i < regras_.Linhas.size(); ++i)
      if (regras_.Linhas[i].Codloteproduto == cod) regras_.Atual = int(i);
    accept();
  });
  connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
  resize(560, 360);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
  Mostra();
  edtPesquisa->setFocus();
}

void TFPesquisaLoteReceituario::Mostra()
{
  grdLotes->setRowCount(int(regras_.Linhas.size()));
  for (int r = 0; r < int(regras_.Linhas.size()); ++r) {
    const auto& lote = regras_.Linhas[size_t(r)];
    auto* numero = new QTableWidgetItem(lote.Numerolote);
    numero->setData(Qt::UserRole, lote.Codloteproduto);
    grdLotes->setItem(r, 0, numero);
    grdLotes->setItem(r, 1, new QTableWidgetItem(TextoNumero(lote.Quantidadelote, 3)));
    grdLotes->setItem(r, 2, new QTableWidgetItem(lote.Datacompra.toString(QStringLiteral("dd/MM/yyyy"))));
    grdLotes->setItem(r, 3, new QTableWidgetItem(lote.Datavalidade.toString(QStringLiteral("dd/MM/yyyy"))));
  }
  if (grdLotes->rowCount() > 0) grdLotes->selectRow(qMax(regras_.Atual, 0));
}

bool TFPesquisaLoteReceituario::eventFilter(QObject* o, QEvent* e)
{
  if (o == grdLotes && e->type() == QEvent::KeyRelease) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      btnConfirmar->setFocus();
      return true;
    }
  }
  return TJanelaItem::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------------------

bool MostraConsulta(bv::ui::PedidoJanela& p, bool& tratada)
{
  tratada = true;
  const auto mostra = [](QDialog&& w) { return w.exec() == QDialog::Accepted; };
  if (auto* j = dynamic_cast<TConsultaCodigoRegras*>(&p)) return mostra(TFConsultaCodigo(*j));
  if (auto* j = dynamic_cast<TConsultaProdutoRegras*>(&p)) return mostra(TFConsulta(*j));
  if (auto* j = dynamic_cast<TConsultaProduto2Regras*>(&p)) return mostra(TFConsultaProduto2(*j));
  if (auto* j = dynamic_cast<TSelecionaAdicionaisRegras*>(&p)) return mostra(TFSelecionaAdicionais(*j));
  if (auto* j = dynamic_cast<TListaLoteProdutoRegras*>(&p)) return mostra(TFListaLoteProduto(*j));
  if (auto* j = dynamic_cast<TPedidoLoteProdutoVenda*>(&p)) return mostra(TFLoteProdutoVenda(*j));
  if (auto* j = dynamic_cast<TPesquisaLoteRegras*>(&p)) return mostra(TFPesquisaLoteReceituario(*j));
  tratada = false;
  return false;
}
