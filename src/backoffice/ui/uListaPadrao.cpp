#include "backoffice/ui/uListaPadrao.h"

#include "backoffice/bvGanchosRetaguarda.h"
#include "backoffice/bvLayoutLista.h"
#include "backoffice/cFuncoesModuloOrdenacao.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/uPaginacao.h"
#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/uBarraPaginacao.h"
#include "backoffice/ui/bvGanchosRetaguardaUi.h"
#include "backoffice/ui/uCadastroPadrao.h"
#include "backoffice/ui/uEditarLista.h"
#include "backoffice/ui/uHistoricoPadrao.h"
#include "backoffice/ui/uListaOrdenacao.h"
#include "backoffice/ui/uPesquisaPadrao.h"
#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

TListaCadastro::TListaCadastro(TContextoRetaguarda ctx, TModuloRegistro modulo)
    : ctx_(std::move(ctx)), modulo_(std::move(modulo)), QLista(ctx_.Conexao)
{
  QLista.SetSQL(modulo_.SqlLista);
  modelo_ = std::make_unique<TModeloTabela>(QLista, modulo_.Colunas);
}

TListaCadastro::~TListaCadastro() = default;

void TListaCadastro::Guarda(const QString& funcao, const std::function<void()>& f)
{
  try {
    f();
  } catch (const std::exception& E) {
    FalhaRotina(modulo_.Cadastro.Modulo, modulo_.Cadastro.Tabela, funcao, E,
                QStringLiteral("Não Foi Possível Concluir a Operação!"));
  }
}

int32_t TListaCadastro::CodigoAtual() const
{
  auto& q = const_cast<bv::db::Query&>(QLista);
  if (!q.Active() || q.IsEmpty()) return 0;
  return q.FieldByName(modulo_.Cadastro.Chave).AsInteger();
}

void TListaCadastro::ChamaCadastro(bool novo)
{
  TCadastroPadrao regras(ctx_, modulo_.Cadastro);
  PreparaRegras(regras);
  if (novo) {
    regras.Novo();
    AoNovo(regras);
  } else if (!regras.Alterar(CodigoAtual()))
    return;
  ExibeCadastroDaLista(regras, *modelo_, [this](TCadastroPadrao& r) { return CriaCadastro(r); });
  ListaMudou();
  PreencheStatusBar();
}

void ExibeCadastroDaLista(TCadastroPadrao& regras, TModeloTabela& lista,
                          const std::function<TFCadastroPadrao*(TCadastroPadrao&)>& cria)
{
  std::unique_ptr<TFCadastroPadrao> w(cria(regras));
  w->ListaChamada = &lista;
  w->exec();
  const int32_t cod = regras.Codigo();
  bv::db::Query& q = lista.Query();
  if (q.Active()) {
    q.Refresh();
    PesquisaPadrao(regras.Descricao().Chave, cod, q);
  }
}

void TListaCadastro::ExcluiAtual()
{
  TCadastroPadrao regras(ctx_, modulo_.Cadastro);
  PreparaRegras(regras);
  if (!regras.Exclui(CodigoAtual())) return;
  const int anterior = QLista.RecNo() - 1;
  QLista.Refresh();
  if (QLista.RecordCount() > 0) QLista.SetRecNo(std::clamp(anterior, 1, QLista.RecordCount()));
  ListaMudou();
  PreencheStatusBar();
}

TFListaPadrao::TFListaPadrao(TContextoRetaguarda ctx, TModuloRegistro modulo, QWidget* parent)
    : QDialog(parent), TListaCadastro(std::move(ctx), std::move(modulo))
{
  setObjectName(QStringLiteral("FLista") + Modulo().Cadastro.Modulo);
  setWindowTitle(Modulo().TituloLista);
  resize(900, 560);
  auto* v = new QVBoxLayout(this);
  auto* botoes = Nomeado(new QWidget(this), "PainelBotoes");
  auto* hb = new QHBoxLayout(botoes);
  BtnNovo = BotaoPainel(botoes, hb, "BtnNovo", QStringLiteral("Novo"), QStringLiteral("F1"));
  BtnAlterar = BotaoPainel(botoes, hb, "BtnAlterar", QStringLiteral("Alterar"), QStringLiteral("F2"));
  BtnApagar = BotaoPainel(botoes, hb, "BtnApagar", QStringLiteral("Excluir"), QStringLiteral("F3"));
  BtnPesquisa = BotaoPainel(botoes, hb, "BtnPesquisa", QStringLiteral("Pesquisar"), QStringLiteral("F4"));
  BtnHistorico = BotaoPainel(botoes, hb, "BtnHistorico", QStringLiteral("Histórico"), QStringLiteral("F6"));
  BtnRelatorio = BotaoPainel(botoes, hb, "BtnRelatorio", QStringLiteral("Relatório"), QStringLiteral("F7"));
  BtnSuporte = BotaoPainel(botoes, hb, "BtnSuporte", QStringLiteral("Suporte"), QStringLiteral("F8"));
  BtnContato = BotaoPainel(botoes, hb, "BtnContato", QStringLiteral("Contato"), QStringLiteral("F8"));
  BtnSair = BotaoPainel(botoes, hb, "BtnSair", QStringLiteral("Sair"), QStringLiteral("F9"));
  hb->addStretch();
  v->addWidget(botoes);

  DGLista = Nomeado(new TDBGridC(this), "DGLista");
  DGLista->_01OrdenaPorTitulo = true;
  DGLista->SetModelo(Modelo());
  v->addWidget(DGLista, 1);
  DGLista->viewport()->installEventFilter(this);

  // Rows of equal values keep one order across pages: the key breaks the tie when the list shows it.
  const QString chave = Modulo().Colunas.PorCampo(Modulo().Cadastro.Chave) ? Modulo().Cadastro.Chave : QString();
  Paginacao = std::make_unique<TPaginacao>(QLista, Modulo().Colunas, chave);
  Paginacao->PreencherParametros = [this](bv::db::Query& q) { AplicaParametros(q, Parametros); };
  // Read in the order of the register's name, as the list's own text orders it.
  if (Modulo().Colunas.PorCampo(Modulo().CampoNome)) Paginacao->SetOrdenacaoSemDirecao(Modulo().CampoNome);
  PainelPaginacao = new TBarraPaginacao(
      *Paginacao, [this](const QString& rotina, const std::function<void()>& f) { Guarda(rotina, f); }, this);
  Paginacao->DepoisAbrirLista = [this] { MostraPagina(); };
  DGLista->Set_Paginacao(Paginacao.get());
  v->addWidget(PainelPaginacao);

  auto* rodape = Nomeado(new QWidget(this), "PainelRodape");
  auto* hr = new QHBoxLayout(rodape);
  BtnPrimeiro = BotaoPainel(rodape, hr, "BtnPrimeiro", QStringLiteral("Primeiro"));
  BtnAnterior = BotaoPainel(rodape, hr, "BtnAnterior", QStringLiteral("Anterior"));
  BtnProximo = BotaoPainel(rodape, hr, "BtnProximo", QStringLiteral("Próximo"));
  BtnUltimo = BotaoPainel(rodape, hr, "BtnUltimo", QStringLiteral("Último"));
  hr->addStretch();
  auto* gb = Nomeado(new QGroupBox(QStringLiteral(" Ordenação Personalizada "), rodape), "gbOrdenacao");
  auto* hg = new QHBoxLayout(gb);
  dblOrdenacao = new TDBLookupComboBoxC(gb, QStringLiteral("dblOrdenacao"));
  dblOrdenacao->setMinimumWidth(220);
  hg->addWidget(dblOrdenacao);
  hr->addWidget(gb);
  v->addWidget(rodape);
  auto* barra = Nomeado(new QWidget(this), "StatusBar");
  auto* hs = new QHBoxLayout(barra);
  const int larguras[] = {300, 200, 200, 50};
  for (int i = 0; i < 4; ++i) {
    StatusBar[size_t(i)] = new QLabel(barra);
    StatusBar[size_t(i)]->setObjectName(QStringLiteral("StatusBar%1").arg(i));
    StatusBar[size_t(i)]->setMinimumWidth(larguras[i]);
    if (i == 3) StatusBar[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hs->addWidget(StatusBar[size_t(i)]);
  }
  v->addWidget(barra);
  DGLista->_09DBLookupOrdenacao = dblOrdenacao;

  PopupLayout = new QMenu(this);
  PopupLayout->setObjectName(QStringLiteral("PopupLayout"));
  QAction* coluna = PopupLayout->addAction(QStringLiteral("Coluna"));
  coluna->setObjectName(QStringLiteral("EditarLayoutdaGrida1"));
  connect(coluna, &QAction::triggered, this, [this] { EditarLista(*DGLista); });
  QAction* ordenacao = PopupLayout->addAction(QStringLiteral("Ordenação"));
  ordenacao->setObjectName(QStringLiteral("Ordenao1"));
  connect(ordenacao, &QAction::triggered, this, [this] {
    Guarda("Ordenacao", [this] {
      ChamaListaOrdenacao(Contexto(), Modulo().Cadastro.Modulo, Modulo().Colunas, DGLista->CamposVisiveis(),
                          this);
      CarregaOrdenacao();
    });
  });
  DGLista->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DGLista, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupLayout->popup(DGLista->viewport()->mapToGlobal(p)); });

  connect(BtnNovo, &QPushButton::clicked, this,
          [this] { Guarda(Modulo().Cadastro.Rotina("Novo"), [this] { BtnNovoClick(); }); });
  connect(BtnAlterar, &QPushButton::clicked, this,
          [this] { Guarda(Modulo().Cadastro.Rotina("Alterar"), [this] { BtnAlterarClick(); }); });
  connect(BtnApagar, &QPushButton::clicked, this,
          [this] { Guarda(Modulo().Cadastro.Rotina("Excluir"), [this] { BtnApagarClick(); }); });
  connect(BtnPesquisa, &QPushButton::clicked, this,
          [this] { Guarda("Pesquisa", [this] { BtnPesquisaClick(); }); });
  connect(BtnHistorico, &QPushButton::clicked, this,
          [this] { Guarda(Modulo().Cadastro.RotinaHistorico(), [this] { BtnHistoricoClick(); }); });
  connect(BtnRelatorio, &QPushButton::clicked, this,
          [this] { Guarda("ChamaListaRelatorio", [this] { BtnRelatorioClick(); }); });
  connect(BtnContato, &QPushButton::clicked, this, [this] {
    setFocus();
    bv::retaguarda::ganchos::TPedidoJanelaRetaguarda p(bv::retaguarda::ganchos::JanelaSugestao);
    bv::ui::GetPresenter()->MostrarJanela(p);
  });
  connect(BtnSuporte, &QPushButton::clicked, this, [] { TFuncoesUteis::AbreSuporteRemoto(); });
  connect(BtnSair, &QPushButton::clicked, this, [this] { accept(); });
  connect(BtnPrimeiro, &QPushButton::clicked, this, [this] { QLista.First(); });
  connect(BtnAnterior, &QPushButton::clicked, this, [this] { QLista.Prior(); });
  connect(BtnProximo, &QPushButton::clicked, this, [this] { QLista.Next(); });
  connect(BtnUltimo, &QPushButton::clicked, this, [this] { QLista.Last(); });
  connect(DGLista, &QAbstractItemView::doubleClicked, this, [this] { BtnAlterar->click(); });
  DGLista->_04DepoisdeOrdenarLista = [this](int) {
    CodigoUltimaOrdenacao = 0;
    PreencheStatusBar();
  };
  ordenacoes_ = std::make_unique<TOrdenacoesSalvas>(Contexto().Conexao, Modulo().Cadastro.Modulo, *DGLista,
                                                    *dblOrdenacao, CodigoUltimaOrdenacao);
  dblOrdenacao->_OnChange = [this](QObject*) { AplicaOrdenacao(); };
  // Scrolling through the list keeps the grid's selection on the dataset's row.
  QLista.AddListener([this](bv::db::TDataEvent e) {
    if (e == bv::db::TDataEvent::Scroll && QLista.RecNo() > 0) DGLista->selectRow(QLista.RecNo() - 1);
  });
}

TFListaPadrao::~TFListaPadrao() = default;

void TFListaPadrao::IniciaLista()
{
  try {
    Paginacao->AbrirLista();
    CarregaOrdenacao();
    PreencheStatusBar();
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("TFListaPadrao"), {}, QStringLiteral("IniciaLista"), E,
                QStringLiteral("Não Foi Possível Abrir a Lista!"));
  }
}

void TFListaPadrao::MostraPagina()
{
  totalPendente_ = isVisible() && !Paginacao->TotalConhecido();
  PainelPaginacao->Atualiza(!totalPendente_);
  PreencheStatusBar();
}

void TFListaPadrao::MostraTotal()
{
  if (!totalPendente_) return;
  totalPendente_ = false;
  Guarda(QStringLiteral("Paginacao"), [this] {
    PainelPaginacao->Atualiza();
    PreencheStatusBar();
  });
}

bool TFListaPadrao::eventFilter(QObject* o, QEvent* e)
{
  // Counted once this paint of the page is done.
  if (totalPendente_ && e->type() == QEvent::Paint && o == DGLista->viewport())
    QTimer::singleShot(0, this, [this] { MostraTotal(); });
  return QDialog::eventFilter(o, e);
}

void TFListaPadrao::PreencheStatusBar()
{
  try {
    StatusBar[0]->setText(windowTitle());
    if (!totalPendente_)
      StatusBar[1]->setText(QStringLiteral("Registros : %1").arg(QLista.Active() ? Paginacao->TotalRegistros() : 0));
    if (CodigoUltimaOrdenacao <= 0) {
      // The page's own order in memory, else the order the pages are read in.
      QStringList campos = CamposDaOrdenacao(QLista.IndexFieldNames());
      if (campos.isEmpty() && !Paginacao->CampoOrdenado().isEmpty()) campos << Paginacao->CampoOrdenado();
      if (!campos.isEmpty())
        if (const TColunaLista* c = Modulo().Colunas.PorCampo(campos.first()))
          StatusBar[2]->setText(QStringLiteral("Ordenação :  ") + c->Titulo);
    }
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("TFListaPadrao"), {}, QStringLiteral("PreencheStatusBar"), E,
                QStringLiteral("Não Foi Possível Concluir a Operação!"));
  }
}

void TFListaPadrao::ListaMudou()
{
  // Counted again; the page stays, on the row that was saved or the one that took its place.
  const int32_t atual = CodigoAtual();
  const int linha = QLista.RecNo();
  Paginacao->AbrirLista();
  if (!PesquisaPadrao(Modulo().Cadastro.Chave, atual, QLista) && QLista.RecordCount() > 0)
    QLista.SetRecNo(std::clamp(linha, 1, QLista.RecordCount()));
}

void TFListaPadrao::CarregaOrdenacao()
{
  ordenacoes_->CarregaOrdenacao();
}

void TFListaPadrao::AplicaOrdenacao()
{
  ordenacoes_->AplicaOrdenacao();
}

void TFListaPadrao::BtnNovoClick()
{
  setFocus();
  ChamaCadastro(true);
}

void TFListaPadrao::BtnAlterarClick()
{
  setFocus();
  ChamaCadastro(false);
}

void TFListaPadrao::BtnApagarClick()
{
  setFocus();
  ExcluiAtual();
}

void TFListaPadrao::BtnPesquisaClick()
{
  setFocus();
  TFPesquisaPadrao p(Contexto(), Modulo(), this);
  p.ListaChamada = &QLista;
  p.Parametros = Parametros;
  if (p.exec() == QDialog::Accepted) PesquisaPadrao(Modulo().Cadastro.Chave, p.codigo, QLista);
}

void TFListaPadrao::BtnHistoricoClick()
{
  setFocus();
  TFHistoricoPadrao h(Contexto(),
                      {Modulo().Cadastro.Modulo, Modulo().Cadastro.Tabela, Modulo().Cadastro.Chave,
                       Modulo().CampoNome, Modulo().TituloNome},
                      CodigoAtual(), this);
  h.setWindowTitle(Modulo().TituloHistorico);
  h.exec();
}

void TFListaPadrao::BtnRelatorioClick()
{
  setFocus();
  if (!bv::retaguarda::ganchos::ChamaListaRelatorio) {
    bv::Indisponivel();
    return;
  }
  bv::retaguarda::ganchos::ChamaListaRelatorio(*this);
}

void TFListaPadrao::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  const TConfiguracaoJanela cfg = LeConfiguracaoJanela(Contexto(), objectName(), *DGLista);
  if (cfg.Existe) CodigoUltimaOrdenacao = cfg.CodigoUltimaOrdenacao;
  IniciaLista();
  if (!cfg.Existe) return;
  if (!cfg.Grades.empty()) DGLista->AplicaLayout(cfg.Grades.front());
  // The stored layout may bring back a title sort; a saved ordering in use wins.
  if (CodigoUltimaOrdenacao > 0) CarregaOrdenacao();
  PreencheStatusBar();
}

void TFListaPadrao::done(int r)
{
  GravaConfiguracaoJanela(Contexto(), objectName(), *DGLista, CodigoUltimaOrdenacao);
  QDialog::done(r);
}

void TFListaPadrao::keyPressEvent(QKeyEvent* e)
{
  try {
    if (e->key() == Qt::Key_F5) {
      IniciaLista();
      return;
    }
    QPushButton* b = nullptr;
    switch (e->key()) {
    case Qt::Key_F1: b = BtnNovo; break;
    case Qt::Key_F2: b = BtnAlterar; break;
    case Qt::Key_F3: b = BtnApagar; break;
    case Qt::Key_F4: b = BtnPesquisa; break;
    case Qt::Key_F6: b = BtnHistorico; break;
    case Qt::Key_F7: b = BtnRelatorio; break;
    case Qt::Key_F8: b = BtnSuporte; break;
    case Qt::Key_F9: b = BtnSair; break;
    default: break;
    }
    if (b) {
      if (b->isVisible()) b->click();
      return;
    }
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("TFListaPadrao"), {}, QStringLiteral("FormKeyDown"), E,
                QStringLiteral("Não Foi Possível Concluir a Operação!"));
    return;
  }
  QDialog::keyPressEvent(e);
}
