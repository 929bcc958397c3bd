#include "backoffice/ui/uPesquisaPadrao.h"

#include "backoffice/bvModeloTabela.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/bvGanchosRetaguardaUi.h"
#include "backoffice/ui/uEditarLista.h"
#include "backoffice/ui/uFiltroPadrao.h"
#include "backoffice/ui/uListaOrdenacao.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

TFPesquisaPadrao::TFPesquisaPadrao(TContextoRetaguarda ctx, TModuloRegistro modulo, QWidget* parent)
    : QDialog(parent), QPesquisa(ctx.Conexao), ctx_(std::move(ctx)), modulo_(std::move(modulo)),
      filtros_(modulo_.Colunas)
{
  setObjectName(QStringLiteral("FPesquisa") + modulo_.Cadastro.Modulo);
  setWindowTitle(QStringLiteral("Pesquisa ") + modulo_.TituloLista);
  resize(917, 482);
  QPesquisa.SetSQL(modulo_.SqlLista);
  auto* v = new QVBoxLayout(this);
  modelo_ = std::make_unique<TModeloTabela>(QPesquisa, modulo_.Colunas);
  DGLista = Nomeado(new TDBGridC(this), "DGLista");
  DGLista->_01OrdenaPorTitulo = true;
  DGLista->SetModelo(modelo_.get());
  v->addWidget(DGLista, 1);

  PcTipoPesquisa = Nomeado(new QTabWidget(this), "PcTipoPesquisa");
  auto* simples = Nomeado(new QWidget, "TabPesquisaSimples");
  auto* vs = new QVBoxLayout(simples);
  lbPesquisaSimples = Nomeado(new QLabel(QStringLiteral("Pesquisas Simples"), simples), "lbPesquisaSimples");
  vs->addWidget(lbPesquisaSimples);
  vs->addWidget(new QLabel(QStringLiteral("* Selecione a coluna a ser pesquisada."), simples));
  edtPesquisaSimples = Nomeado(new QLineEdit(simples), "edtPesquisaSimples");
  vs->addWidget(edtPesquisaSimples);
  PcTipoPesquisa->addTab(simples, QStringLiteral("Simples"));
  auto* avancada = Nomeado(new QWidget, "TabPesquisaAvancada");
  auto* va = new QVBoxLayout(avancada);
  va->addWidget(new QLabel(QStringLiteral("Pesquisas Avançada"), avancada));
  va->addWidget(new QLabel(
      QStringLiteral("* Digite a informação a ser pesquisada em todos os campos e aperte ENTER."), avancada));
  edtPesquisaAvancada = Nomeado(new QLineEdit(avancada), "edtPesquisaAvancada");
  va->addWidget(edtPesquisaAvancada);
  va->addWidget(new QLabel(QStringLiteral("Ordenação Personalizada"), avancada));
  dblOrdenacao = new TDBLookupComboBoxC(avancada, QStringLiteral("dblOrdenacao"));
  va->addWidget(dblOrdenacao);
  PcTipoPesquisa->addTab(avancada, QStringLiteral("Avançada"));
  auto* filtro = Nomeado(new QWidget, "TabFiltro");
  auto* hf = new QHBoxLayout(filtro);
  auto* colf = new QVBoxLayout;
  colf->addWidget(new QLabel(QStringLiteral("Colunas"), filtro));
  DBLookupComboBoxC1 = Nomeado(new QComboBox(filtro), "DBLookupComboBoxC1");
  colf->addWidget(DBLookupComboBoxC1);
  BtnAdicionar = Nomeado(new QPushButton(QStringLiteral("Adicionar "), filtro), "BtnAdicionar");
  BtnLimpar = Nomeado(new QPushButton(QStringLiteral("Limpar "), filtro), "BtnLimpar");
  colf->addWidget(BtnAdicionar);
  colf->addWidget(BtnLimpar);
  hf->addLayout(colf);
  auto* memo = new QVBoxLayout;
  memo->addWidget(new QLabel(QStringLiteral("Filtros Aplicados"), filtro));
  mFiltroAplicado = Nomeado(new QPlainTextEdit(filtro), "mFiltroAplicado");
  mFiltroAplicado->setReadOnly(true);
  memo->addWidget(mFiltroAplicado);
  hf->addLayout(memo, 1);
  PcTipoPesquisa->addTab(filtro, QStringLiteral("Filtro"));
  v->addWidget(PcTipoPesquisa);

  auto* botoes = new QWidget(this);
  auto* hb = new QHBoxLayout(botoes);
  BtnNovo = BotaoPainel(botoes, hb, "BtnNovo", QStringLiteral("Novo"));
  BtnAlterar = BotaoPainel(botoes, hb, "BtnAlterar", QStringLiteral("Alterar"));
  BtnImprimir = BotaoPainel(botoes, hb, "BtnImprimir", QStringLiteral("Imprimir"));
  hb->addStretch();
  BtnPesquisar = BotaoPainel(botoes, hb, "BtnPesquisar", QStringLiteral("Pesquisar"), QStringLiteral("F4"));
  BtnConfirma = BotaoPainel(botoes, hb, "BtnConfirma", QStringLiteral("Confirmar"), QStringLiteral("F9"));
  v->addWidget(botoes);

  connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
  DGLista->installEventFilter(this);
  connect(DGLista, &QAbstractItemView::doubleClicked, this, [this] { BtnAlterar->click(); });
  connect(BtnImprimir, &QPushButton::clicked, this, [this] {
    setFocus();
    namespace g = bv::retaguarda::ganchos;
    if (!g::ImprimeLista) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
      return;
    }
    try {
      g::ImprimeLista(*DGLista, modulo_.Cadastro.Modulo,
                      edtPesquisaSimples->text() + edtPesquisaAvancada->text(),
                      mFiltroAplicado->toPlainText().split(u'\n', Qt::SkipEmptyParts).join(u' '));
    } catch (const std::exception& E) {
      FalhaRotina(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("ImprimeLista"), E,
                  QStringLiteral("Não Foi Possível Imprimir a Lista!"));
    }
  });
  connect(BtnPesquisar, &QPushButton::clicked, this, [this] {
    setFocus();
    if (PcTipoPesquisa->currentIndex() == 0)
      PesquisaFiltrarLista(QPesquisa, DGLista->CamposVisiveis(), edtPesquisaSimples->text(), 0);
    else if (PcTipoPesquisa->currentIndex() == 1)
      PesquisaFiltrarLista(QPesquisa, DGLista->CamposVisiveis(), edtPesquisaAvancada->text(), 1);
    DGLista->setFocus();
  });
  // Every change of the text, its emptying by the window included: an empty text takes the filter away.
  connect(edtPesquisaSimples, &QLineEdit::textChanged, this,
          [this](const QString& t) { PesquisaFiltrarLista(QPesquisa, DGLista->CamposVisiveis(), t, 0); });
  connect(edtPesquisaSimples, &QLineEdit::returnPressed, this, [this] { DGLista->setFocus(); });
  connect(edtPesquisaAvancada, &QLineEdit::returnPressed, this, [this] {
    PesquisaFiltrarLista(QPesquisa, DGLista->CamposVisiveis(), edtPesquisaAvancada->text(), 1);
    DGLista->setFocus();
  });
  DGLista->_09DBLookupOrdenacao = dblOrdenacao;
  ordenacoes_ = std::make_unique<TOrdenacoesSalvas>(ctx_.Conexao, modulo_.Cadastro.Modulo, *DGLista,
                                                    *dblOrdenacao, CodigoUltimaOrdenacao);
  dblOrdenacao->_OnChange = [this](QObject*) { ordenacoes_->AplicaOrdenacao(); };
  DGLista->_04DepoisdeOrdenarLista = [this](int) {
    CodigoUltimaOrdenacao = 0;
    MudaLabelPesquisar();
  };
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  QAction* colunas = PopupMenu->addAction(QStringLiteral("Colunas"));
  colunas->setObjectName(QStringLiteral("Colunas1"));
  connect(colunas, &QAction::triggered, this, [this] { EditarLista(*DGLista); });
  QAction* ordenacao = PopupMenu->addAction(QStringLiteral("Ordenação"));
  ordenacao->setObjectName(QStringLiteral("Ordenacao1"));
  connect(ordenacao, &QAction::triggered, this, [this] {
    try {
      ChamaListaOrdenacao(ctx_, modulo_.Cadastro.Modulo, modulo_.Colunas, DGLista->CamposVisiveis(), this);
      ordenacoes_->CarregaOrdenacao();
    } catch (const std::exception& E) {
      FalhaRotina(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("Ordenacao"), E,
                  QStringLiteral("Não Foi Possível Concluir a Operação!"));
    }
  });
  DGLista->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DGLista, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(DGLista->viewport()->mapToGlobal(p)); });
  connect(PcTipoPesquisa, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 0) {
      edtPesquisaSimples->clear();
      edtPesquisaSimples->setFocus();
    } else if (i == 1) {
      edtPesquisaAvancada->clear();
      edtPesquisaAvancada->setFocus();
    } else {
      PreencheListaColunas();
    }
  });
  connect(BtnAdicionar, &QPushButton::clicked, this, [this] {
    setFocus();
    const TColunaLista* c = modulo_.Colunas.PorCampo(DBLookupComboBoxC1->currentData().toString());
    if (!c) return;
    try {
      // The memo shows the filter at once, also when the list cannot be read again with it.
      const bool adicionou = AdicionaFiltro(c->Campo, c->Titulo, NomeClasseCampo(c->Tipo), filtros_, this);
      mFiltroAplicado->setPlainText(filtros_.Memo());
      if (adicionou) AplicaFiltros();
    } catch (const std::exception& E) {
      FalhaRotina(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("AdicionaFiltro"), E,
                  QStringLiteral("Não Foi Possível Aplicar o Filtro!"));
    }
  });
  connect(BtnLimpar, &QPushButton::clicked, this, [this] {
    setFocus();
    // The filters and their memo go once the list has opened without them; a failure keeps them.
    const TFiltrosLista antes = filtros_;
    try {
      LimpaFiltro(filtros_, QPesquisa, modulo_.SqlLista);
      AplicaFiltros();
      mFiltroAplicado->clear();
    } catch (const std::exception& E) {
      filtros_ = antes;
      FalhaRotina(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("LimpaFiltro"), E, bv::TGuarda::ErroBanco());
    }
  });
}

TFPesquisaPadrao::~TFPesquisaPadrao() = default;

void TFPesquisaPadrao::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  try {
    const TConfiguracaoJanela cfg = LeConfiguracaoJanela(ctx_, objectName(), *DGLista);
    if (cfg.Existe) CodigoUltimaOrdenacao = cfg.CodigoUltimaOrdenacao;
    codigo = 0;
    PcTipoPesquisa->setCurrentIndex(0);
    edtPesquisaSimples->clear();
    edtPesquisaAvancada->clear();
    mFiltroAplicado->clear();
    filtros_.Limpa();
    IniciaLista();
    if (cfg.Existe && !cfg.Grades.empty()) {
      DGLista->AplicaLayout(cfg.Grades.front());
      if (CodigoUltimaOrdenacao > 0) ordenacoes_->CarregaOrdenacao();
    }
    resize(917, 482);
    MudaLabelPesquisar();
    edtPesquisaSimples->setFocus();
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("FormShow"), E,
                QStringLiteral("Não Foi Possível Abrir a Lista!"));
  }
  // On the desktop's centre, not over the list that opened it.
  bv::ui::CentraNaTela(this);
}

void TFPesquisaPadrao::IniciaLista()
{
  try {
    QPesquisa.Close();
    QPesquisa.SetFiltered(false);
    QPesquisa.SetSQL(modulo_.SqlLista);
    // Unlike a list, the search refuses a parameter its query does not have.
    for (const TParametroC& x : Parametros)
      if (!x.Campo.isEmpty() && !x.valor.isEmpty()) QPesquisa.ParamByName(x.Campo).SetAsString(x.valor);
    QPesquisa.Open();
    ordenacoes_->CarregaOrdenacao();
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("IniciaLista"), E,
                QStringLiteral("Não Foi Possível Abrir a Lista!"));
  }
}

void TFPesquisaPadrao::AplicaFiltros()
{
  const QString ordem = QPesquisa.IndexFieldNames();
  filtros_.Aplica(QPesquisa, modulo_.SqlLista);
  // The list's own parameters again: the filters only add to its conditions.
  AplicaParametros(QPesquisa, Parametros);
  QPesquisa.Open();
  QPesquisa.SetIndexFieldNames(ordem);
}

void TFPesquisaPadrao::PreencheListaColunas()
{
  DBLookupComboBoxC1->clear();
  std::vector<const TColunaLista*> colunas;
  for (const QString& campo : DGLista->CamposVisiveis())
    if (const TColunaLista* c = modulo_.Colunas.PorCampo(campo)) colunas.push_back(c);
  // Offered in the order of their titles, whatever the grid's order.
  std::stable_sort(colunas.begin(), colunas.end(), [](const TColunaLista* a, const TColunaLista* b) {
    return QString::localeAwareCompare(a->Titulo, b->Titulo) < 0;
  });
  for (const TColunaLista* c : colunas) DBLookupComboBoxC1->addItem(c->Titulo, c->Campo);
}

void TFPesquisaPadrao::MudaLabelPesquisar()
{
  if (PcTipoPesquisa->currentIndex() != 0 || !QPesquisa.Active()) return;
  try {
    if (QPesquisa.IndexFieldNames().trimmed().isEmpty()) {
      // No ordering in memory: the column whose title carries the arrow gives it, unless a paging
      // component orders the list.
      const int c = modelo_->ColunaOrdenada();
      if (modelo_->Paginacao() || c < 0 || c >= modulo_.Colunas.Count()) return;
      const QString campo = modulo_.Colunas[c].Campo;
      if (!QPesquisa.FindField(campo)) return;
      QPesquisa.SetIndexFieldNames(campo + (modelo_->Decrescente() ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    }
    // Each ordered field of the query by its display label: its column's title, else its own name.
    QStringList titulos;
    for (const QString& campo : CamposDaOrdenacao(QPesquisa.IndexFieldNames())) {
      if (!QPesquisa.FindField(campo)) continue;
      const TColunaLista* c = modulo_.Colunas.PorCampo(campo);
      titulos << (c ? c->Titulo : campo);
    }
    lbPesquisaSimples->setText(titulos.join(QStringLiteral(", ")));
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("MudaLabelPesquisar"), E,
                QStringLiteral("Não Foi Possível Concluir a Operação!"));
  }
}

void TFPesquisaPadrao::BtnConfirmaClick()
{
  setFocus();
  try {
    if (!QPesquisa.Active() || QPesquisa.IsEmpty()) {
      codigo = 0;
    } else {
      const auto& chave = QPesquisa.FieldByName(modulo_.Cadastro.Chave);
      // A row without a key is no choice: said, and the window stays open.
      if (chave.IsNull()) throw bv::EConvertError(QStringLiteral("'' não é um valor inteiro válido"));
      codigo = chave.AsInteger();
      if (!Campo.isEmpty()) ValorCampo = QPesquisa.FieldByName(Campo).AsString();
    }
    accept();
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("BtnConfirmaClick"),
                               QString::fromUtf8(E.what()), true);
  }
}

void TFPesquisaPadrao::keyPressEvent(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_Escape:
    codigo = 0;
    reject();
    return;
  case Qt::Key_F9: BtnConfirma->click(); return;
  case Qt::Key_F4: BtnPesquisar->click(); return;
  case Qt::Key_F1: BtnNovo->click(); return;
  default: break;
  }
  QDialog::keyPressEvent(e);
}

bool TFPesquisaPadrao::eventFilter(QObject* o, QEvent* e)
{
  if (o == DGLista && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      BtnConfirma->click();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFPesquisaPadrao::done(int r)
{
  GravaConfiguracaoJanela(ctx_, objectName(), *DGLista, CodigoUltimaOrdenacao);
  try {
    QPesquisa.SetFiltered(false);
    if (ListaChamada && ListaChamada->Active() && ListaChamada->RecordCount() != QPesquisa.RecordCount())
      ListaChamada->Refresh();
    QPesquisa.Close();
    QPesquisa.SetSQL(modulo_.SqlLista);
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(QStringLiteral("TFPesquisaPadrao"), {}, QStringLiteral("FormClose"),
                               QString::fromUtf8(E.what()));
  }
  QDialog::done(r);
}
