/*
 * Lets the operator keep and print the reports of one back-office list. ChamaListaRelatorio
 * gathers the list's statement, columns, grid and parameters into a TListaDoRelatorio, which the
 * report list, the search window and the editor work from. The editor holds the definition as
 * stored beside a working copy of its columns, and stores that copy before the actions that reload
 * its grids. Child rows are edited in dialogs with their own rules object. Printing loads the
 * definition, asks for the filter values, opens the query and hands the layout to the preview.
 */
#include "backoffice/reports/ui/uListaRelatorio.h"

#include "backoffice/bvLayoutLista.h"
#include "backoffice/reports/dbDMRelatorio.h"
#include "backoffice/reports/uConsultaRelatorio.h"
#include "backoffice/reports/uImprimeRelatorio.h"
#include "backoffice/reports/ui/uSelecionaOrientacao.h"
#include "backoffice/uPaginacao.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/EditFiltroC.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using bv::ui::Nomeado;
using namespace bv::retaguarda;
using namespace bv::retaguarda::relatorio;

namespace {

// Key of the report table, and the parent key under which ChamaDialogo opens the child rows.
const QString kChave = QStringLiteral("codrelatorio");

QPushButton* Botao(QWidget* pai, QBoxLayout* l, const char* nome, const QString& texto,
                   const QString& dica = {})
{
  auto* b = Nomeado(new QPushButton(texto, pai), nome);
  b->setToolTip(dica);
  // A push button in a dialog is auto-default unless told otherwise, and Enter in an input would
  // then press one.
  b->setAutoDefault(false);
  l->addWidget(b);
  return b;
}

QTableWidget* Grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
  auto* g = Nomeado(new QTableWidget(0, int(titulos.size()), pai), nome);
  g->setHorizontalHeaderLabels(titulos);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// A read-only cell. The row's key travels in UserRole of column 0, where CodigoDaLinha and
// PosicionaNaChave look for it; the cells of the other columns keep 0.
QTableWidgetItem* Item(const QString& texto, int32_t codigo = 0)
{
  auto* i = new QTableWidgetItem(texto);
  i->setData(Qt::UserRole, codigo);
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

// Keeps the hints of a window's widgets from showing while the window lives (their texts stay).
class TSemDicas final : public QObject {
public:
  // Hint events go to the widget under the mouse, not to its window, so the filter sits on the
  // application. The window owns it, and destroying a QObject also removes it as a filter.
  explicit TSemDicas(QWidget* janela) : QObject(janela), janela_(janela) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    // The widget test makes the cast below valid. isAncestorOf counts only widgets of the same
    // window, so a dialog opened over this one still shows its hints.
    if (e->type() != QEvent::ToolTip || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    return w == janela_ || janela_->isAncestorOf(w);
  }

private:
  QWidget* janela_;
};

// The option of that id checked, every other one cleared (none for an id the group lacks).
void MarcaOpcao(QButtonGroup* g, int id)
{
  // An exclusive group does not let its checked button be cleared, so "none checked" can be
  // reached only while exclusivity is off. The buttons' toggle signals still fire meanwhile;
  // MostraCampo raises mostrando_ so that they are not taken for edits.
  g->setExclusive(false);
  for (QAbstractButton* b : g->buttons())
    b->setChecked(g->id(b) == id);
  g->setExclusive(true);
}

// The key of the grid's current row, or 0 without a current row or first cell; callers treat 0 as
// nothing selected.
int32_t CodigoDaLinha(const QTableWidget* g)
{
  const int r = g->currentRow();
  return r < 0 || !g->item(r, 0) ? 0 : g->item(r, 0)->data(Qt::UserRole).toInt();
}

// The grid put on the row of that key; where it stood when there is none.
void PosicionaNaChave(QTableWidget* g, int32_t codigo)
{
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->item(r, 0) && g->item(r, 0)->data(Qt::UserRole).toInt() == codigo) {
      g->setCurrentCell(r, 0);
      return;
    }
}

// The key of the query's current row. A closed or empty query gives 0, which the callers answer
// with a message instead of opening or printing anything.
int32_t CodigoDaConsulta(bv::db::Query& q)
{
  return q.Active() && !q.IsEmpty() ? q.FieldByName(kChave).AsInteger() : 0;
}

void Falha(const QString& funcao, const std::exception& e,
           const QString& tabela = QStringLiteral("relatorio"))
{
  // The cause to the log; the operator reads the failure's message, a database error as the program's text.
  TFuncoesUteis::RegistraLog(kModulo, tabela, funcao, bv::ExceptionMessage(e));
  TFuncoesUteis::ExibeMensagem(TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro no relatório")),
                               TAPressioneESC);
}

// A routine of a window: a failure logged under the module, the routine's table and its name, and shown;
// never raised out of a handler.
void Guarda(const QString& funcao, const std::function<void()>& f,
            const QString& tabela = QStringLiteral("relatorio"))
{
  // f has finished when Guarda returns, so callers may capture their locals by reference. As the
  // failure ends here, whatever the caller does after Guarda still runs when f failed.
  try {
    f();
  } catch (const std::exception& e) {
    Falha(funcao, e, tabela);
  }
}

// The routines of a report's child rows are named by their table: "CampoCalculadoExcluir", "FiltroNovo",
// "OrdenacaoRelatorioCancelar" ...
QString RotinaItem(const QString& tabela, const char* acao)
{
  // A table other than the first two is taken for the sort keys. With an empty acao the bare base
  // comes back, which ChamaDialogo uses to build "ChamaCadastroFiltro" and the like.
  const QString base = tabela == u"relatoriocampo"    ? QStringLiteral("CampoCalculado")
                       : tabela == u"relatoriofiltro" ? QStringLiteral("Filtro")
                                                      : QStringLiteral("OrdenacaoRelatorio");
  return base + QLatin1String(acao);
}

const QString kTabelaCampo = QStringLiteral("relatoriocampo");

// A data-aware control placed by hand, bound to the field of the row with its caption label.
void Liga(TDadosControleC* c, QLabel* rotulo, TCadastroPadrao& regras, const QString& campo)
{
  // The label goes in first; the mandatory flag is then given the value it already has, so its
  // setter runs with the label in place. The label may be null, as it is for the check box.
  c->_02Titulo = rotulo;
  c->Set_01Obrigatorio(c->_01Obrigatorio());
  c->SetCampo(&regras.Tabela, campo);
}

// The columns of the report as (field, caption) choices, by caption.
std::vector<std::pair<QVariant, QString>> Escolhas(const TDefinicaoRelatorio& d, bool SoVisiveis)
{
  // Calculated columns are left out because they have no field of the list behind them, and
  // boolean ones are left out too. The filter dialog offers hidden columns as well, while the sort
  // dialog asks for the visible ones alone.
  std::vector<std::pair<QVariant, QString>> r;
  for (const TCampoRelatorio& c : d.Campos)
    if (!c.Calculado() && c.Tipocampo != u"TBooleanField" && (c.Visivel || !SoVisiveis))
      r.emplace_back(c.Campo, c.Caption);
  std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return r;
}

// Compared as text so that one test covers both forms of no choice: an unset value reads as empty,
// a numeric zero as "0".
bool SemChave(const TDBLookupComboBoxC* c)
{
  const QString k = c->KeyValue().toString();
  return k.isEmpty() || k == u"0";
}

// The editor on the report's rules; the calling list read again and standing on the report.
void ChamaCadastroRelatorio(const TListaDoRelatorio& lista, TCadastroPadrao& regras, bv::db::Query& chamada,
                            QWidget* parent)
{
  Guarda(QStringLiteral("ChamaCadastroRelatorio"), [&] {
    TFCadastroRelatorio w(regras, lista, parent);
    w.exec();
    const int32_t cod = regras.Codigo();
    if (chamada.Active()) {
      // The query is read again before it is searched, since a report just created is not among
      // its rows until then. cod was taken from the rules after the editor closed, whether it was
      // confirmed or cancelled.
      chamada.Refresh();
      PesquisaPadrao(kChave, cod, chamada);
    }
  });
  TFuncoesUteis::LiberaMemoria();
}

// The module grid's columns as shown: in display order, with their widths in pixels and visibility.
std::vector<TColunaGrade> GradeDaLista(const TDBGridC& g, const TColunasLista& colunas)
{
  // The default columns are indexed with positions found in colunas, so ColunasDaLista has to
  // return one entry per list column in the same order.
  const std::vector<TColunaGrade> padrao = ColunasDaLista(colunas);
  std::vector<TColunaGrade> r;
  for (const TColunaLayout& c : g.Layout().Colunas) {
    const int i = colunas.IndiceCampo(c.Campo);
    // A grid column whose field the list does not define cannot be printed from its statement and
    // is left out.
    if (i < 0) continue;
    TColunaGrade col = padrao[size_t(i)];
    col.Visivel = c.Visivel;
    // A hidden column, or one without a width, keeps the default width, so it has a usable one if
    // it is made visible in the report later.
    if (c.Visivel && c.Largura > 0) col.LarguraPixels = c.Largura;
    r.push_back(col);
  }
  // When no grid column matched, the defaults stand in, so the report does not start without
  // columns.
  return r.empty() ? padrao : r;
}

} // namespace

// The order matters: Novo gives the report its number, the columns are stored under that number,
// and then the editor opens and finds them in its grid. They are therefore in the database before
// the report is confirmed, which is why RelatorioCancelar deletes them again.
void RelatorioNovo(const TListaDoRelatorio& lista, bv::db::Query& chamada, QWidget* parent)
{
  TCadastroPadrao regras(lista.Contexto, DescricaoRelatorio());
  regras.Novo();
  regras.Tabela.FieldByName("modulo").SetAsString(lista.Modulo);
  TModuloRelatorio(lista.Contexto.Conexao, lista.Colunas)
      .CarregaCamposRelatorio(regras.Codigo(), lista.Grade);
  ChamaCadastroRelatorio(lista, regras, chamada, parent);
}

void RelatorioAlterar(const TListaDoRelatorio& lista, bv::db::Query& chamada, QWidget* parent)
{
  const int32_t cod = CodigoDaConsulta(chamada);
  if (cod <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Alterada!"), TAPressioneESC);
    return;
  }
  // The report is loaded here just to learn whether it is a supplied one; such a report is refused
  // before the rules open it for editing.
  if (TModuloRelatorio(lista.Contexto.Conexao, lista.Colunas).Carrega(cod).Fornecido()) {
    TFuncoesUteis::ExibeMensagem(MensagemRelatorioFornecido(), TAPressioneESC);
    return;
  }
  TCadastroPadrao regras(lista.Contexto, DescricaoRelatorio());
  if (!regras.Alterar(cod)) return;
  ChamaCadastroRelatorio(lista, regras, chamada, parent);
}

void PesquisaRelatorio(const TListaDoRelatorio& lista, bv::db::Query& chamada, QWidget* parent)
{
  TFPesquisaRelatorio w(lista, parent);
  w.ListaChamada = &chamada;
  w.exec();
  // The calling list moves only when the search came back with a report; otherwise it stays on its
  // row.
  if (w.codigo > 0) PesquisaPadrao(kChave, w.codigo, chamada);
  TFuncoesUteis::LiberaMemoria();
}

// The base and ModuloRelatorio read lista before it is moved into lista_. Members are initialised
// in the order the class declares them, so ModuloRelatorio must stay declared ahead of lista_.
TFListaRelatorio::TFListaRelatorio(TListaDoRelatorio lista, QWidget* parent)
    : TFListaPadrao(lista.Contexto, ModuloListaRelatorio(), parent), ModuloRelatorio(lista.Modulo),
      lista_(std::move(lista))
{
  setObjectName(QStringLiteral("FListaRelatorio"));
  setWindowTitle(QStringLiteral("Lista Relatório"));
  Parametros[0] = {QStringLiteral("modulo"), ModuloRelatorio};
  BtnHistorico->hide();
  // Every connection of the button's click is dropped, those made by the base constructor
  // included. Otherwise a click would run them besides Imprime.
  QObject::disconnect(BtnRelatorio, &QPushButton::clicked, nullptr, nullptr);
  connect(BtnRelatorio, &QPushButton::clicked, this, [this] { Imprime(); });
}

TFCadastroPadrao* TFListaRelatorio::CriaCadastro(TCadastroPadrao& regras)
{
  return new TFCadastroRelatorio(regras, lista_, this);
}

void TFListaRelatorio::BtnNovoClick()
{
  setFocus();
  RelatorioNovo(lista_, QLista, this);
}

void TFListaRelatorio::BtnAlterarClick()
{
  setFocus();
  RelatorioAlterar(lista_, QLista, this);
}

void TFListaRelatorio::BtnPesquisaClick()
{
  setFocus();
  PesquisaRelatorio(lista_, QLista, this);
}

void TFListaRelatorio::BtnApagarClick()
{
  setFocus();
  RelatorioExcluir();
}

// Works in two stages. The deletion has its own handler, which logs the cause and shows a fixed
// text; the list is then read again under a separate Guarda, whether or not the deletion worked.
// The early returns (no row, a supplied report, a "no" to the question) leave the list as it was.
void TFListaRelatorio::RelatorioExcluir()
{
  const int32_t cod = CodigoAtual();
  if (cod <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Excluída!"), TAPressioneESC);
    return;
  }
  try {
    TModuloRelatorio mod(lista_.Contexto.Conexao, lista_.Colunas);
    if (mod.Carrega(cod).Fornecido()) {
      TFuncoesUteis::ExibeMensagem(MensagemRelatorioFornecido(), TAPressioneESC);
      return;
    }
    if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), TANaoSim))
      return;
    mod.Exclui(cod, lista_.Contexto);
    AtualizaSequenciaSemFalha(lista_.Contexto.Conexao, QStringLiteral("relatorio"), kChave);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLog(kModulo, QStringLiteral("relatorio"), QStringLiteral("RelatorioExcluir"),
                               e.what(), false);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Foi Possível Excluir o Registro Selecionado!"),
                                 TAPressioneESC);
  }
  Guarda(QStringLiteral("RelatorioExcluir"), [this] {
    // Read before Refresh, while the position still refers to the old rows. Record numbers start
    // at 1: from row 5 the list goes to 4, and from row 1 the 0 is clamped back to 1.
    const int anterior = QLista.RecNo() - 1;
    QLista.Refresh();
    // The test also protects std::clamp, whose upper bound may not be below its lower one; an
    // empty list would give the bounds 1 and 0.
    if (QLista.RecordCount() > 0) QLista.SetRecNo(std::clamp(anterior, 1, QLista.RecordCount()));
    PreencheStatusBar();
  });
}

void TFListaRelatorio::Imprime()
{
  // ImprimeRelatorioCadastrado answers a missing report itself but lets other failures out, such
  // as a filter value that does not read as a whole number. They are logged and shown here.
  Guarda(QStringLiteral("ImprimeRelatorioCadastrado"),
         [this] { ImprimeRelatorioCadastrado(lista_, CodigoAtual(), this); });
}

TFPesquisaRelatorio::TFPesquisaRelatorio(const TListaDoRelatorio& lista, QWidget* parent)
    : TFPesquisaPadrao(lista.Contexto, ModuloListaRelatorio(), parent), ModuloRelatorio(lista.Modulo),
      lista_(lista)
{
  setObjectName(QStringLiteral("FPesquisaRelatorio"));
  setWindowTitle(QStringLiteral("Pesquisa Relatório"));
  Parametros[0] = {QStringLiteral("modulo"), ModuloRelatorio};
  // Novo and Alterar are given QPesquisa, so it is this window's result that is read again and put
  // on the report, not the list that opened the window.
  connect(BtnNovo, &QPushButton::clicked, this, [this] {
    setFocus();
    Guarda(QStringLiteral("RelatorioNovo"), [this] { RelatorioNovo(lista_, QPesquisa, this); });
  });
  connect(BtnAlterar, &QPushButton::clicked, this, [this] {
    setFocus();
    Guarda(QStringLiteral("RelatorioAlterar"), [this] { RelatorioAlterar(lista_, QPesquisa, this); });
  });
  // As in the report list, the click's existing connections go first, so that it prints the
  // selected report and does nothing else.
  QObject::disconnect(BtnImprimir, &QPushButton::clicked, nullptr, nullptr);
  connect(BtnImprimir, &QPushButton::clicked, this, [this] {
    setFocus();
    Guarda(QStringLiteral("ImprimeRelatorioCadastrado"),
           [this] { ImprimeRelatorioCadastrado(lista_, CodigoDaConsulta(QPesquisa), this); });
  });
}

// Builds the header fields, the three tabs and the column menu, connects them, and loads the grids
// last. CarregaGrades writes to widgets created all through this constructor, so nothing may call
// it earlier.
TFCadastroRelatorio::TFCadastroRelatorio(TCadastroPadrao& regras, const TListaDoRelatorio& lista,
                                         QWidget* parent)
    : TFCadastroPadrao(regras, parent), lista_(lista), mod_(lista.Contexto.Conexao, lista.Colunas)
{
  setObjectName(QStringLiteral("FCadastroRelatorio"));
  setWindowTitle(QStringLiteral("Cadastro Relatório"));
  HabilitaBotoesNavegacao(false);
  new TSemDicas(this); // the editor shows no hints
  auto* grupo = Nomeado(new QGroupBox(QStringLiteral(" Definições Relatorio ")), "gbDefinicoes");
  auto* f = new QGridLayout(grupo);
  // Label in row 0, control under it in row 1 of the same column. The label's name is derived from
  // the control's, so the control must be named before it is passed.
  auto rotulo = [&](const QString& texto, QWidget* c, int coluna) {
    auto* l = new QLabel(texto, grupo);
    l->setObjectName(QStringLiteral("lb") + c->objectName());
    f->addWidget(l, 0, coluna);
    f->addWidget(c, 1, coluna);
    return l;
  };
  edtCodigo = Nomeado(new TDBEditC(grupo), "edtCodigo");
  edtCodigo->setEnabled(false);
  Liga(edtCodigo, rotulo(QStringLiteral("Código"), edtCodigo, 0), regras, kChave);
  edtNomeRelatorio = Nomeado(new TDBEditC(grupo), "edtNomeRelatorio");
  edtNomeRelatorio->setMaxLength(150);
  edtNomeRelatorio->Set_01Obrigatorio(true);
  Liga(edtNomeRelatorio, rotulo(QStringLiteral("Nome Relatório"), edtNomeRelatorio, 1), regras,
       QStringLiteral("nomerelatorio"));
  auto* orientacao = Nomeado(new QGroupBox(QStringLiteral(" Orientação "), grupo), "rgOrientacao");
  auto* o = new QHBoxLayout(orientacao);
  // These buttons are not bound to the table. They are set from "orientacao" further down, where
  // any text but "Paisagem" selects portrait, and AntesDeGravar writes the choice back.
  rbRetrato = Nomeado(new QRadioButton(QStringLiteral("Retrato"), orientacao), "rbRetrato");
  rbPaisagem = Nomeado(new QRadioButton(QStringLiteral("Paisagem"), orientacao), "rbPaisagem");
  o->addWidget(rbRetrato);
  o->addWidget(rbPaisagem);
  f->addWidget(orientacao, 0, 2, 2, 1);
  edtTamanho = Nomeado(new TDBEditC(grupo), "edtTamanho");
  edtTamanho->_03SomenteNumeros = true;
  Liga(edtTamanho, rotulo(QStringLiteral("Tamanho"), edtTamanho, 3), regras, QStringLiteral("tamanhofonte"));
  cbZebrar = Nomeado(new TDBCheckBoxC(QStringLiteral("Zebrar Linhas"), grupo), "cbZebrar");
  f->addWidget(cbZebrar, 1, 4);
  Liga(cbZebrar, nullptr, regras, QStringLiteral("zebrado"));
  AdicionaCampo({}, grupo, {});
  (regras.Tabela.FieldByName("orientacao").AsString() == u"Paisagem" ? rbPaisagem : rbRetrato)
      ->setChecked(true);

  pcRelatorio = Nomeado(new QTabWidget, "pcRelatorio");
  using Rotina = void (TFCadastroRelatorio::*)();
  // A tab: its grid, the moves (when it has them) and its Novo, Alterar and Excluir routines.
  auto aba = [&](const QString& titulo, QTableWidget* g, Rotina sobe, Rotina desce, Rotina novo,
                 Rotina alterar, Rotina excluir, QWidget* abaixo = nullptr) {
    auto* w = new QWidget(pcRelatorio);
    auto* v = new QVBoxLayout(w);
    v->addWidget(g);
    if (abaixo) {
      // The widget was created without a parent; from here on the tab's page owns it.
      abaixo->setParent(w);
      v->addWidget(abaixo);
    }
    auto* b = new QHBoxLayout;
    // Only sobe is tested, so a tab passes both moves or neither. The filter tab passes none, as
    // filters have no order to change.
    if (sobe) {
      connect(Botao(w, b, "BtnSobe", QStringLiteral("▲")), &QPushButton::clicked, this, sobe);
      connect(Botao(w, b, "BtnDesce", QStringLiteral("▼")), &QPushButton::clicked, this, desce);
    }
    b->addStretch();
    connect(Botao(w, b, "BtnNovo", QStringLiteral("Novo"), QStringLiteral("F1")), &QPushButton::clicked, this,
            novo);
    connect(Botao(w, b, "BtnAlterar", QStringLiteral("Alterar"), QStringLiteral("F2")), &QPushButton::clicked,
            this, alterar);
    connect(Botao(w, b, "BtnExcluir", QStringLiteral("Excluir"), QStringLiteral("F3")), &QPushButton::clicked,
            this, excluir);
    v->addLayout(b);
    pcRelatorio->addTab(w, titulo);
  };
  DGCampos = Grade(this, "DGCampos", {QStringLiteral("Campo")});
  // The current column's settings, under the grid.
  auto* campo = Nomeado(new QWidget, "pnCampo");
  auto* hc = new QHBoxLayout(campo);
  hc->setContentsMargins(0, 0, 0, 0);
  auto* largura = new QVBoxLayout;
  edtLargura = Nomeado(new QLineEdit(campo), "edtLargura");
  // Accepts digits with at most one comma or point, and also an empty text. EditaCampo turns the
  // comma into a point before reading the number.
  edtLargura->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[,.]?[0-9]*")), edtLargura));
  auto* lbLargura = Nomeado(new QLabel(QStringLiteral("Largura"), campo), "lbLargura");
  lbLargura->setBuddy(edtLargura);
  largura->addWidget(lbLargura);
  largura->addWidget(edtLargura);
  cbTotalizar = Nomeado(new QCheckBox(QStringLiteral("Totalizar"), campo), "cbTotalizar");
  largura->addWidget(cbTotalizar);
  largura->addStretch();
  hc->addLayout(largura);
  // A set of radio buttons whose ids are the positions in textos. MostraCampo finds the id with
  // indexOf and EditaCampo reads the text back with at, so buttons and list must keep the same
  // order. The group is handed back through bg.
  auto opcoes = [&](const char* nome, const QString& titulo, const QStringList& textos, QButtonGroup*& bg) {
    auto* g = Nomeado(new QGroupBox(titulo, campo), nome);
    auto* l = new QVBoxLayout(g);
    bg = new QButtonGroup(g);
    for (int i = 0; i < textos.size(); ++i) {
      auto* r = new QRadioButton(textos[i], g);
      bg->addButton(r, i);
      l->addWidget(r);
    }
    hc->addWidget(g);
    // A change of option toggles two buttons, the one left and the one chosen; reacting to the
    // checked one alone stores the edit once, after the choice is complete.
    connect(bg, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
      if (marcado) EditaCampo();
    });
    return g;
  };
  rgAlinhamento = opcoes("rgAlinhamento", QStringLiteral(" Alinhamento "), Alinhamentos(), bgAlinhamento);
  rgFormatacao = opcoes("rgFormatacao", QStringLiteral(" Formatação "), Formatos(), bgFormatacao);
  connect(edtLargura, &QLineEdit::textChanged, this, [this] { EditaCampo(); });
  connect(cbTotalizar, &QCheckBox::toggled, this, [this] { EditaCampo(); });
  DGFiltro = Grade(this, "DGFiltro",
                   {QStringLiteral("Campo"), QStringLiteral("Filtro"), QStringLiteral("Valor Padrao")});
  DGOrdenacao = Grade(this, "DGOrdenacao",
                      {QStringLiteral("Campo"), QStringLiteral("Decrescente"), QStringLiteral("Sequência")});
  aba(QStringLiteral("Campos"), DGCampos, &TFCadastroRelatorio::SobeCampo, &TFCadastroRelatorio::DesceCampo,
      &TFCadastroRelatorio::CampoCalculadoNovo, &TFCadastroRelatorio::CampoCalculadoAlterar,
      &TFCadastroRelatorio::CampoCalculadoExcluir, campo);
  aba(QStringLiteral("Filtro"), DGFiltro, nullptr, nullptr, &TFCadastroRelatorio::FiltroNovo,
      &TFCadastroRelatorio::FiltroAlterar, &TFCadastroRelatorio::FiltroExcluir);
  aba(QStringLiteral("Ordenação"), DGOrdenacao, &TFCadastroRelatorio::SobeOrdenacao,
      &TFCadastroRelatorio::DesceOrdenacao, &TFCadastroRelatorio::OrdenacaoRelatorioNovo,
      &TFCadastroRelatorio::OrdenacaoRelatorioAlterar, &TFCadastroRelatorio::OrdenacaoRelatorioExcluir);
  AdicionaCampo({}, pcRelatorio, {});
  PopupCampos = new QMenu(this);
  PopupCampos->setObjectName(QStringLiteral("PopupCampos"));
  auto acao = [this](const QString& texto, const char* nome, std::function<void()> f) {
    QAction* a = PopupCampos->addAction(texto);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, f);
  };
  acao(QStringLiteral("Desmarcar Todos"), "DesmarcarTodos1", [this] { DesmarcarTodos(); });
  acao(QStringLiteral("Marcar Todos"), "MarcarTodos1", [this] { MarcarTodos(); });
  acao(QStringLiteral("Excluír Não Marcados"), "ExcluirNaoMarcados1", [this] { ExcluirNaoMarcados(); });
  // The question comes before Marca, so a "no" neither stores the pending edits nor reloads the
  // grids.
  acao(QStringLiteral("Restaurar Campos"), "RestaurarCampos1", [this] {
    if (TFuncoesUteis::ExibeMensagem(
            QStringLiteral("Deseja Carregar Novamente os Campos Para Este Relatório"), TANaoSim))
      Marca("CarregaCamposRelatorio", [this] { mod_.CarregaCamposRelatorio(Codigo(), lista_.Grade); });
  });
  DGCampos->setContextMenuPolicy(Qt::CustomContextMenu);
  // An item view reports the position in its viewport's coordinates, not the grid's; mapping from
  // the grid itself would shift the menu by the header's height.
  connect(DGCampos, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupCampos->popup(DGCampos->viewport()->mapToGlobal(p)); });
  // A column is stored when it is left after an edit; an edit on another row makes that row the current
  // one first.
  connect(DGCampos, &QTableWidget::currentCellChanged, this, [this](int atual, int, int anterior, int) {
    // Rebuilding the grids moves the current cell as well, and storing then would pair rows of the
    // grid with columns that no longer match. A move within the same row changes nothing to store.
    if (carregando_ || anterior == atual) return;
    // There is no row to store when the grid had no current one (-1). Guarda keeps a failed store
    // from stopping MostraCampo, so the controls follow the new row in any case.
    if (anterior >= 0)
      Guarda(
          QStringLiteral("GravaCampos"), [this, anterior] { GravaLinha(anterior); }, kTabelaCampo);
    MostraCampo(atual);
  });
  connect(DGCampos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { EditaLinha(i->row()); });
  resize(760, 600);
  AbreListasRelatorio();
}

void TFCadastroRelatorio::AbreListasRelatorio()
{
  Guarda(QStringLiteral("AbreListasRelatorio"), [this] { CarregaGrades(); });
}

// Shared course of the menu's actions: store the pending edits, change the stored columns, read
// everything again. The store comes first because f works on the database and the reload replaces
// the working copy. If the store fails, the exception skips both f and the reload, and the edits
// stay on screen.
void TFCadastroRelatorio::Marca(const char* rotina, const std::function<void()>& f)
{
  Guarda(
      QLatin1String(rotina),
      [this, &f] {
        GravaCampos();
        f();
        CarregaGrades();
      },
      kTabelaCampo);
}

void TFCadastroRelatorio::MarcarTodos()
{
  Marca("MarcarTodos", [this] { mod_.MarcaTodos(Codigo(), true); });
}

void TFCadastroRelatorio::DesmarcarTodos()
{
  Marca("DesmarcarTodos", [this] { mod_.MarcaTodos(Codigo(), false); });
}

void TFCadastroRelatorio::ExcluirNaoMarcados()
{
  Marca("ExcluirNaoMarcados", [this] { mod_.ExcluiNaoMarcados(Codigo()); });
}

// The buttons are connected to these named routines, which differ in the grid they pass and, for
// the moves, in the sign. The grid decides the table, the dialog and the name under which a
// failure is logged.
void TFCadastroRelatorio::CampoCalculadoNovo() { Novo(DGCampos); }
void TFCadastroRelatorio::CampoCalculadoAlterar() { Alterar(DGCampos); }
void TFCadastroRelatorio::CampoCalculadoExcluir() { ExcluiLinha(DGCampos); }
void TFCadastroRelatorio::SobeCampo() { Move(DGCampos, -1); }
void TFCadastroRelatorio::DesceCampo() { Move(DGCampos, +1); }
void TFCadastroRelatorio::FiltroNovo() { Novo(DGFiltro); }
void TFCadastroRelatorio::FiltroAlterar() { Alterar(DGFiltro); }
void TFCadastroRelatorio::FiltroExcluir() { ExcluiLinha(DGFiltro); }
void TFCadastroRelatorio::OrdenacaoRelatorioNovo() { Novo(DGOrdenacao); }
void TFCadastroRelatorio::OrdenacaoRelatorioAlterar() { Alterar(DGOrdenacao); }
void TFCadastroRelatorio::OrdenacaoRelatorioExcluir() { ExcluiLinha(DGOrdenacao); }
void TFCadastroRelatorio::SobeOrdenacao() { Move(DGOrdenacao, -1); }
void TFCadastroRelatorio::DesceOrdenacao() { Move(DGOrdenacao, +1); }

// A codigo of 0 creates a row, any other value opens the row with that key. novo fills the
// starting values of a created row and is not called for an existing one.
void TFCadastroRelatorio::ChamaCadastroCampoCalculado(int32_t codigo,
                                                      const std::function<void(TCadastroPadrao&)>& novo)
{
  ChamaDialogo<TFCadastroCampoCalculado>(DescricaoCampoCalculado(), codigo, novo);
}

void TFCadastroRelatorio::ChamaCadastroFiltro(int32_t codigo)
{
  ChamaDialogo<TFCadastroFiltro>(DescricaoFiltro(), codigo, {});
}

void TFCadastroRelatorio::ChamaCadastroOrdenacaoRelatorio(int32_t codigo,
                                                          const std::function<void(TCadastroPadrao&)>& novo)
{
  ChamaDialogo<TFCadastroOrdenacaoRelatorio>(DescricaoOrdenacao(), codigo, novo);
}

// Ties each grid to its child table. A grid other than the first two is taken for DGOrdenacao, so
// a fourth grid would need its own case here.
TDescricaoCadastro TFCadastroRelatorio::DescricaoDaGrade(const QTableWidget* g) const
{
  return g == DGCampos ? DescricaoCampoCalculado() : g == DGFiltro ? DescricaoFiltro() : DescricaoOrdenacao();
}

int32_t TFCadastroRelatorio::Codigo()
{
  return Regras().Codigo();
}

// Storing first keeps the column edits that the reload would otherwise replace with the stored
// values.
void TFCadastroRelatorio::Carrega()
{
  GravaCampos();
  CarregaGrades();
}

// Ticking the box of a row that is not current makes it current. That fires currentCellChanged,
// which stores the row being left and shows this one's settings. On the current row nothing is
// needed: GravaLinha reads the box itself when it stores.
void TFCadastroRelatorio::EditaLinha(int linha)
{
  if (!carregando_ && linha >= 0 && DGCampos->currentRow() != linha) DGCampos->setCurrentCell(linha, 0);
}

// Reads the definition again and rebuilds the three grids. Row i of DGCampos, def_.Campos[i] and
// edicao_[i] are the same column: def_ holds it as stored, edicao_ as the operator has edited it.
// Any code that adds, removes or reorders columns must end in this reload to keep the three in
// step, and must store pending edits before it.
void TFCadastroRelatorio::CarregaGrades()
{
  carregando_ = true;
  // Cleared on leaving by any path; if a failed load left the flag up, later edits would be
  // silently ignored.
  const auto fim = qScopeGuard([this] { carregando_ = false; });
  // Read before any grid is emptied, so a failure here leaves the rows on screen as they were.
  def_ = mod_.Itens(Codigo());
  edicao_ = def_.Campos;
  DGCampos->setRowCount(0);
  for (const TCampoRelatorio& c : def_.Campos) {
    const int i = DGCampos->rowCount();
    DGCampos->insertRow(i);
    QTableWidgetItem* nome = Item(c.Caption, c.Codrelatoriocampo);
    // Added to the flags Item left: the box can be ticked while the caption stays read-only.
    nome->setFlags(nome->flags() | Qt::ItemIsUserCheckable);
    nome->setCheckState(c.Visivel ? Qt::Checked : Qt::Unchecked);
    DGCampos->setItem(i, 0, nome);
  }
  DGFiltro->setRowCount(0);
  for (const TFiltroRelatorio& f : def_.Filtros) {
    const int i = DGFiltro->rowCount();
    DGFiltro->insertRow(i);
    DGFiltro->setItem(i, 0, Item(f.Caption, f.Codrelatoriofiltro));
    DGFiltro->setItem(i, 1, Item(f.Filtro));
    DGFiltro->setItem(i, 2, Item(f.Valorpadrao));
  }
  DGOrdenacao->setRowCount(0);
  for (const TOrdenacaoRelatorio& o : def_.Ordenacoes) {
    const int i = DGOrdenacao->rowCount();
    DGOrdenacao->insertRow(i);
    DGOrdenacao->setItem(i, 0, Item(o.Caption, o.Codrelatorioordenacao));
    DGOrdenacao->setItem(i, 1, Item(o.Decrescente ? QStringLiteral("Sim") : QStringLiteral("Não")));
    DGOrdenacao->setItem(i, 2, Item(QString::number(o.Posicao)));
  }
  for (QTableWidget* g : {DGCampos, DGFiltro, DGOrdenacao})
    if (g->rowCount() > 0) g->setCurrentCell(0, 0);
  // Called by hand because the currentCellChanged handler ignores the selection just made while
  // carregando_ is set.
  MostraCampo(DGCampos->currentRow());
}

// Shows a column's settings from the working copy; a row outside it, such as -1 for an empty grid,
// clears and disables the controls.
void TFCadastroRelatorio::MostraCampo(int linha)
{
  // Each setter below fires the signal that leads to EditaCampo. Without the flag, setting the
  // width would at once write the previous column's total, alignment and format into the row being
  // shown.
  mostrando_ = true;
  const auto fim = qScopeGuard([this] { mostrando_ = false; });
  const bool ha = linha >= 0 && size_t(linha) < edicao_.size();
  const TCampoRelatorio c = ha ? edicao_[size_t(linha)] : TCampoRelatorio{};
  edtLargura->setText(ha ? QString::number(c.Largura) : QString());
  cbTotalizar->setChecked(c.Totalizar);
  // A stored text that is not in the list gives -1 and leaves all options clear. EditaCampo then
  // finds no checked option and keeps that text unchanged.
  MarcaOpcao(bgAlinhamento, ha ? int(Alinhamentos().indexOf(c.Alinhamento)) : -1);
  MarcaOpcao(bgFormatacao, ha ? int(Formatos().indexOf(c.Formato)) : -1);
  // A total and a number format only for a decimal or a calculated column.
  const bool totalizavel = ha && (c.Tipocampo == u"TFloatField" || c.Calculado());
  edtLargura->setEnabled(ha);
  rgAlinhamento->setEnabled(ha);
  cbTotalizar->setEnabled(totalizavel);
  rgFormatacao->setEnabled(totalizavel);
}

// Copies the controls into the working copy of the current column. Nothing reaches the database
// here; that waits for GravaLinha, when the row is left or an action stores the edits.
void TFCadastroRelatorio::EditaCampo()
{
  const int r = DGCampos->currentRow();
  if (mostrando_ || carregando_ || r < 0 || size_t(r) >= edicao_.size()) return;
  TCampoRelatorio& c = edicao_[size_t(r)];
  // "12,5" becomes "12.5" and reads as 12.5. A text that is no number, such as an empty one or a
  // lone comma, gives 0.
  c.Largura = edtLargura->text().replace(u',', u'.').toDouble();
  c.Totalizar = cbTotalizar->isChecked();
  if (const int a = bgAlinhamento->checkedId(); a >= 0) c.Alinhamento = Alinhamentos().at(a);
  if (const int f = bgFormatacao->checkedId(); f >= 0) c.Formato = Formatos().at(f);
}

// Stores one column if it differs from the definition as last read or written. The five values
// compared are those this tab can change; four come from edicao_, the visibility from the row's
// check box.
void TFCadastroRelatorio::GravaLinha(int i)
{
  if (i < 0 || i >= DGCampos->rowCount() || size_t(i) >= def_.Campos.size() || size_t(i) >= edicao_.size())
    return;
  TCampoRelatorio& gravado = def_.Campos[size_t(i)];
  TCampoRelatorio c = edicao_[size_t(i)];
  c.Visivel = DGCampos->item(i, 0)->checkState() == Qt::Checked;
  if (c.Visivel == gravado.Visivel && c.Largura == gravado.Largura && c.Totalizar == gravado.Totalizar &&
      c.Alinhamento == gravado.Alinhamento && c.Formato == gravado.Formato)
    return;
  mod_.AtualizaCampo(c);
  // Both copies are updated after the write has succeeded. If AtualizaCampo raises, the row still
  // differs from def_ and the next store tries it again.
  gravado = c;
  edicao_[size_t(i)] = c;
}

void TFCadastroRelatorio::GravaCampos()
{
  // A row that fails ends the loop with its exception. The rows before it are stored already,
  // those after it stay pending, and the caller's action does not go on.
  for (int i = 0; i < DGCampos->rowCount(); ++i)
    GravaLinha(i);
}

void TFCadastroRelatorio::AntesDeGravar()
{
  // A column that cannot be stored stops the save, the report still pending.
  GravaCampos();
  Regras()
      .Tabela.FieldByName("orientacao")
      .SetAsString(rbRetrato->isChecked() ? QStringLiteral("Retrato") : QStringLiteral("Paisagem"));
}

void TFCadastroRelatorio::BtnConfirmarClick()
{
  RelatorioGravar();
}

void TFCadastroRelatorio::RelatorioGravar()
{
  TFCadastroPadrao::BtnConfirmarClick(); // failures logged as "RelatorioGravar"
}

void TFCadastroRelatorio::BtnCancelarClick()
{
  RelatorioCancelar();
}

void TFCadastroRelatorio::RelatorioCancelar()
{
  setFocus();
  // The child rows are deleted while the rules still hold the report's number; the base's cancel
  // below ends the insertion. Should the deletion fail, Guarda reports it and the cancel still
  // goes ahead.
  if (Regras().Inserindo()) {
    // A new report takes the columns, filters and sort keys already stored for its number with it.
    const int32_t cod = Codigo();
    Guarda(QStringLiteral("RelatorioCancelar"), [&] { mod_.ExcluiItens(cod); });
  }
  TFCadastroPadrao::BtnCancelarClick(); // the report's number given back
}

// Opens the dialog D on one child row of this report: stores the pending column edits, sets the
// report as the parent, creates or opens the row, runs the dialog, reloads the grids and selects
// the row. What fails before the dialog is raised to the Guarda of Novo or Alterar; from the
// dialog on it is logged under the opener's own name.
template <class D>
void TFCadastroRelatorio::ChamaDialogo(const TDescricaoCadastro& desc, int32_t codigo,
                                       const std::function<void(TCadastroPadrao&)>& novo)
{
  GravaCampos();
  TCadastroPadrao regras(lista_.Contexto, desc);
  // The parent has to be known before the row is created, and D's constructor reads it through
  // CodigoPai to load the definition.
  regras.DefinePai(kChave, Codigo());
  if (codigo == 0) {
    regras.Novo();
    if (novo) novo(regras);
  } else if (!regras.Alterar(codigo)) {
    return;
  }
  // The dialog opener of the row's kind: "ChamaCadastroCampoCalculado", "ChamaCadastroFiltro" ...
  const QString rotina = QStringLiteral("ChamaCadastro") + RotinaItem(desc.Tabela, "");
  Guarda(
      rotina,
      [&] {
        D w(regras, mod_, this);
        w.exec();
        // The grids are reloaded however the dialog was closed. If the key is not among the rows,
        // PosicionaNaChave finds nothing and the first row stays selected.
        CarregaGrades();
        // The tab's list on the row saved.
        const int32_t salvo = regras.Codigo();
        if (salvo > 0)
          PosicionaNaChave(desc.Tabela == kTabelaCampo         ? DGCampos
                           : desc.Tabela == u"relatoriofiltro" ? DGFiltro
                                                               : DGOrdenacao,
                           salvo);
      },
      desc.Tabela);
  TFuncoesUteis::LiberaMemoria();
}

void TFCadastroRelatorio::Novo(QTableWidget* g)
{
  const QString tabela = DescricaoDaGrade(g).Tabela;
  Guarda(
      RotinaItem(tabela, "Novo"),
      [&] {
        if (g == DGCampos)
          ChamaCadastroCampoCalculado(0, [this](TCadastroPadrao& r) {
            // Runs right after the row is created and before the dialog binds to it. The empty
            // field and the type kCalculado set it apart from a column of the list. The width of
            // 65 units of 1/96 inch prints as about 17.2 mm.
            r.Tabela.FieldByName("campo").SetAsString({});
            r.Tabela.FieldByName("tipocampo").SetAsString(kCalculado);
            r.Tabela.FieldByName("largura").SetAsFloat(65);
            r.Tabela.FieldByName("posicao").SetAsInteger(mod_.ProximaPosicaoCampo(Codigo()));
          });
        else if (g == DGFiltro)
          ChamaCadastroFiltro(0);
        else
          ChamaCadastroOrdenacaoRelatorio(0, [this](TCadastroPadrao& r) {
            // The new key takes the next position mod_ gives for this report. Filters have no
            // position, so they start without such a step.
            r.Tabela.FieldByName("posicao").SetAsInteger(mod_.ProximaPosicaoOrdenacao(Codigo()));
          });
      },
      tabela);
}

void TFCadastroRelatorio::Alterar(QTableWidget* g)
{
  const int32_t cod = CodigoDaLinha(g);
  if (g == DGCampos) {
    // Only a calculated column has a dialog; the others are edited on the tab. Asked before the list
    // is seen to be empty: no column is no calculated one.
    const int r = g->currentRow();
    if (r < 0 || size_t(r) >= def_.Campos.size() || !def_.Campos[size_t(r)].Calculado()) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Apenas Campo Calculado Pode Ser Alterado!"),
                                   TAPressioneESC);
      return;
    }
  }
  // Reached without a row from the filter and sort tabs; the columns tab has already answered
  // above.
  if (cod <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Alterada!"), TAPressioneESC);
    return;
  }
  const QString tabela = DescricaoDaGrade(g).Tabela;
  Guarda(
      RotinaItem(tabela, "Alterar"),
      [&] {
        if (g == DGCampos)
          ChamaCadastroCampoCalculado(cod);
        else if (g == DGFiltro)
          ChamaCadastroFiltro(cod);
        else
          ChamaCadastroOrdenacaoRelatorio(cod);
      },
      tabela);
}

void TFCadastroRelatorio::ExcluiLinha(QTableWidget* g)
{
  const int32_t cod = CodigoDaLinha(g);
  if (cod <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Excluída!"), TAPressioneESC);
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), TANaoSim))
    return;
  // Description and row are taken before the deletion, because the reload below moves the current
  // row.
  const TDescricaoCadastro d = DescricaoDaGrade(g);
  const int linha = g->currentRow();
  try {
    // Inside the try on purpose: when a pending column cannot be stored, the deletion is not
    // attempted and the operator gets the deletion's failure text.
    GravaCampos();
    if (g == DGCampos)
      mod_.ExcluiCampo(cod);
    else if (g == DGFiltro)
      mod_.ExcluiFiltro(cod);
    else
      mod_.ExcluiOrdenacao(cod);
    AtualizaSequenciaSemFalha(lista_.Contexto.Conexao, d.Tabela, d.Chave);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLog(kModulo, d.Tabela, RotinaItem(d.Tabela, "Excluir"),
                               QString::fromUtf8(e.what()), false);
    TFuncoesUteis::ExibeMensagem(d.FalhaExclusao, TAPressioneESC);
  }
  // Runs after a failure too, so the grids show what the database really holds.
  Guarda(
      QStringLiteral("AbreListasRelatorio"),
      [&] {
        CarregaGrades();
        // Goes to the row above the one deleted: from row 3, counted from 0, to row 2, and from
        // row 0 the -1 is clamped to 0.
        if (g->rowCount() > 0) g->setCurrentCell(std::clamp(linha - 1, 0, g->rowCount() - 1), 0);
      },
      d.Tabela);
}

// Moves the current column or sort key one place, up for -1 and down for +1. The exchange is done
// by mod_ in the database; the grid shows it through the reload, and the selection then follows
// the moved row.
void TFCadastroRelatorio::Move(QTableWidget* g, int delta)
{
  // Gives "SobeCampo", "DesceCampo", "SobeOrdenacao" or "DesceOrdenacao", the name for the log.
  const QString rotina =
      QLatin1String(delta < 0 ? "Sobe" : "Desce") + QLatin1String(g == DGCampos ? "Campo" : "Ordenacao");
  Guarda(
      rotina,
      [&] {
        const int32_t cod = CodigoDaLinha(g);
        if (cod <= 0) return;
        const int linha = g->currentRow();
        GravaCampos();
        if (g == DGCampos && delta < 0)
          mod_.SobeCampo(Codigo(), cod);
        else if (g == DGCampos)
          mod_.DesceCampo(Codigo(), cod);
        else if (delta < 0)
          mod_.SobeOrdenacao(Codigo(), cod);
        else
          mod_.DesceOrdenacao(Codigo(), cod);
        CarregaGrades();
        // Up from row 0 stays at 0; down from the last of five rows asks for 5 and gets 4. The
        // inner max keeps the bounds in order when the reload finds no rows.
        g->setCurrentCell(std::clamp(linha + delta, 0, std::max(0, g->rowCount() - 1)), 0);
      },
      DescricaoDaGrade(g).Tabela);
}

// Loads the parent report's definition, from which the derived constructors fill their column
// lists. regras must already have its parent set, as ChamaDialogo does before creating the dialog.
TFCadastroItemRelatorio::TFCadastroItemRelatorio(TCadastroPadrao& regras, const TModuloRelatorio& mod,
                                                 QWidget* parent)
    : TFCadastroBasicoPadrao(regras, parent), mod_(mod), def_(mod.Itens(regras.CodigoPai()))
{
}

void TFCadastroItemRelatorio::CancelaItem()
{
  TFCadastroPadrao::BtnCancelarClick(); // a new row's number given back
}

void TFCadastroCampoCalculado::CampoCalculadoGravar() { GravaItem(); }
void TFCadastroCampoCalculado::CampoCalculadoCancelar() { CancelaItem(); }
void TFCadastroFiltro::FiltroGravar() { GravaItem(); }
void TFCadastroFiltro::FiltroCancelar() { CancelaItem(); }
void TFCadastroOrdenacaoRelatorio::OrdenacaoRelatorioGravar() { GravaItem(); }
void TFCadastroOrdenacaoRelatorio::OrdenacaoRelatorioCancelar() { CancelaItem(); }

// Valida runs before the base's confirm because it writes the checked values into the row that is
// about to be saved. When it returns false it has shown its own message; when it raises, the
// message is shown here. In both cases the dialog stays open with what was typed.
void TFCadastroItemRelatorio::GravaItem()
{
  setFocus();
  try {
    if (!Valida()) return;
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeMensagem(
        TFuncoesUteis::MensagemOperador(e, QStringLiteral("Não Foi Possível Gravar!")), TAPressioneESC);
    return;
  }
  TFCadastroPadrao::BtnConfirmarClick();
}

TFCadastroCampoCalculado::TFCadastroCampoCalculado(TCadastroPadrao& regras, const TModuloRelatorio& mod,
                                                   QWidget* parent)
    : TFCadastroItemRelatorio(regras, mod, parent)
{
  setObjectName(QStringLiteral("FCadastroCampoCalculado"));
  setWindowTitle(QStringLiteral("Cadastro Campo"));
  edtCampo = Nomeado(new TDBEditC, "edtCampo");
  edtCampo->setMaxLength(150);
  edtCampo->Set_01Obrigatorio(true);
  edtCampo->_04VerificaDuplicado = true;
  AdicionaCampo(QStringLiteral("Campo"), edtCampo, QStringLiteral("caption"));
  edtFormula = Nomeado(new TDBMemoC, "edtFormula");
  AdicionaCampo(QStringLiteral("Fórmula"), edtFormula, QStringLiteral("formula"));
  auto* lista = new QWidget;
  auto* h = new QHBoxLayout(lista);
  h->setContentsMargins(0, 0, 0, 0);
  cbListaCampos = Nomeado(new QComboBox(lista), "cbListaCampos");
  // The captions offered are the ones a formula may name; MontaFormulaRelatorio matches against
  // the same CamposCalculaveis list when printing.
  for (const TCampoRelatorio* c : TModuloRelatorio::CamposCalculaveis(def_))
    cbListaCampos->addItem(c->Caption);
  h->addWidget(cbListaCampos, 1);
  BtnAdicionaCampo = Botao(lista, h, "BtnAdicionaCampo", QStringLiteral("+"));
  AdicionaCampo(QStringLiteral("Lista de Campos"), lista, {});
  connect(BtnAdicionaCampo, &QPushButton::clicked, this, [this] {
    if (cbListaCampos->currentIndex() < 0) return;
    // The caption goes in quotes, as a formula names its columns, and at the end of the text,
    // wherever the cursor is. With "Total" * typed, picking Custo gives "Total" * "Custo".
    edtFormula->setPlainText(edtFormula->toPlainText() + QStringLiteral(" \"") +
                             cbListaCampos->currentText() + QStringLiteral("\" "));
  });
}

bool TFCadastroCampoCalculado::Valida()
{
  if (edtCampo->text().trimmed().isEmpty()) return true; // the mandatory check refuses it
  // The row's own key goes along with the caption and formula, so that the check knows which
  // column it is looking at.
  TCampoRelatorio c;
  c.Codrelatoriocampo = Regras().Codigo();
  c.Caption = edtCampo->text();
  c.Formula = edtFormula->toPlainText();
  c = mod_.ValidaCampoCalculado(CodigoPai(), c);
  // The values written are those the check returned, not those typed. A refusal comes as an
  // exception, so neither field is touched then.
  Regras().Tabela.FieldByName("caption").SetAsString(c.Caption);
  Regras().Tabela.FieldByName("formula").SetAsString(c.Formula);
  return true;
}

TFCadastroFiltro::TFCadastroFiltro(TCadastroPadrao& regras, const TModuloRelatorio& mod, QWidget* parent)
    : TFCadastroItemRelatorio(regras, mod, parent)
{
  setObjectName(QStringLiteral("FCadastroFiltro"));
  setWindowTitle(QStringLiteral("Cadastro Filtro"));
  cbCampo = new TDBLookupComboBoxC(nullptr, QStringLiteral("cbCampo"));
  cbCampo->Set_01Obrigatorio(true);
  // Hidden columns are offered too: a report may be filtered by a column it does not print.
  cbCampo->SetLista(Escolhas(def_, false));
  AdicionaCampo(QStringLiteral("Campo"), cbCampo, QStringLiteral("campo"));
  pgFiltro = Nomeado(new QStackedWidget, "pgFiltro");
  // Builds one page of the stack: the conditions that fit the type and the input of the default
  // value. The choice starts empty, so that Valida can tell when none was made.
  auto pagina = [this](const char* nome, QComboBox*& filtro, const char* nomeFiltro, const QString& tipo,
                       QWidget* valor) {
    auto* p = Nomeado(new QWidget(pgFiltro), nome);
    auto* f = new QFormLayout(p);
    filtro = Nomeado(new QComboBox(p), nomeFiltro);
    filtro->addItems(FiltrosDoTipo(tipo));
    filtro->setCurrentIndex(-1);
    f->addRow(QStringLiteral("Filtro"), filtro);
    valor->setParent(p);
    f->addRow(QStringLiteral("Valor Padrão"), valor);
    pgFiltro->addWidget(p);
    return p;
  };
  edtValorTexto = Nomeado(new QLineEdit, "edtValorTexto");
  edtValorTexto->setMaxLength(150);
  tsTexto = pagina("tsTexto", cbFiltroTexto, "cbFiltroTexto", QStringLiteral("TStringField"), edtValorTexto);
  edtValorNumero = Nomeado(new QLineEdit, "edtValorNumero");
  // One page serves whole and decimal numbers, with the conditions of the whole number type;
  // MostraPagina changes just the characters the input accepts.
  edtValorNumero->setMaxLength(150);
  tsNumero =
      pagina("tsNumero", cbFiltroNumero, "cbFiltroNumero", QStringLiteral("TIntegerField"), edtValorNumero);
  edtValorData = Nomeado(new QDateEdit(QDate::currentDate()), "edtValorData");
  edtValorData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  edtValorData->setCalendarPopup(true);
  tsData = pagina("tsData", cbFiltroData, "cbFiltroData", QStringLiteral("TDateField"), edtValorData);
  AdicionaCampo({}, pgFiltro, {});
  // An existing filter opens on the page of its kind with its condition and default value.
  if (regras.Inserindo()) {
    MostraPagina(QStringLiteral("TStringField"));
  } else {
    const QString tipo = regras.Tabela.FieldByName("tipocampo").AsString();
    const QString valor = regras.Tabela.FieldByName("valorpadrao").AsString();
    // The page is shown first because FiltroAtual depends on it. A stored condition the page does
    // not list gives -1, and the operator has to choose again before saving.
    MostraPagina(tipo);
    FiltroAtual()->setCurrentIndex(FiltroAtual()->findText(regras.Tabela.FieldByName("filtro").AsString()));
    // The default value is stored as text and goes into the input of the page shown. A date is
    // read as dd/MM/yyyy, the format the input displays; a text that is no such date shows today.
    if (pgFiltro->currentWidget() == tsNumero)
      edtValorNumero->setText(valor);
    else if (pgFiltro->currentWidget() == tsData)
      edtValorData->setDate(QDate::fromString(valor, QStringLiteral("dd/MM/yyyy")).isValid()
                                ? QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"))
                                : QDate::currentDate());
    else
      edtValorTexto->setText(valor);
  }
  // Connected after the stored values are in place, because EscolheCampo empties the value input.
  cbCampo->_OnChange = [this](QObject*) { EscolheCampo(); };
}

// The condition list of the page shown; the text page answers for anything that is neither number
// nor date.
QComboBox* TFCadastroFiltro::FiltroAtual() const
{
  QWidget* p = pgFiltro->currentWidget();
  return p == tsNumero ? cbFiltroNumero : p == tsData ? cbFiltroData : cbFiltroTexto;
}

// The type of a plain column of the report, or an empty text when none has that field.
// MostraPagina knows no such type and leaves the page as it is.
QString TFCadastroFiltro::TipoDoCampo(const QString& campo) const
{
  for (const TCampoRelatorio& c : def_.Campos)
    if (!c.Calculado() && c.Campo == campo) return c.Tipocampo;
  return {};
}

void TFCadastroFiltro::MostraPagina(const QString& tipo)
{
  if (tipo == u"TStringField") {
    pgFiltro->setCurrentWidget(tsTexto);
  } else if (tipo == u"TIntegerField" || tipo == u"TFloatField") {
    // Digits only, and the decimal comma for a decimal column; any other key is dropped.
    edtValorNumero->setValidator(new QRegularExpressionValidator(
        QRegularExpression(tipo == u"TFloatField" ? QStringLiteral("[0-9,]*") : QStringLiteral("[0-9]*")),
        edtValorNumero));
    pgFiltro->setCurrentWidget(tsNumero);
  } else if (tipo == u"TDateField") {
    pgFiltro->setCurrentWidget(tsData);
  }
}

// The default value is dropped even when the new column has the same type, as it was meant for the
// column before. The condition chosen on the page stays.
void TFCadastroFiltro::EscolheCampo()
{
  MostraPagina(TipoDoCampo(cbCampo->KeyValue().toString()));
  QWidget* p = pgFiltro->currentWidget();
  if (p == tsNumero)
    edtValorNumero->clear();
  else if (p == tsData)
    edtValorData->setDate(QDate::currentDate());
  else
    edtValorTexto->clear();
}

bool TFCadastroFiltro::Valida()
{
  // The condition is asked for before the column is looked at, so with both missing its message is
  // the first shown.
  QComboBox* condicao = FiltroAtual();
  if (condicao->currentIndex() < 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Selecione o Filtro Para Continuar!"), TAPressioneESC);
    return false;
  }
  if (SemChave(cbCampo)) return true; // the mandatory check refuses it
  TFiltroRelatorio f;
  f.Campo = cbCampo->KeyValue().toString();
  f.Filtro = condicao->currentText();
  // f goes in with the column and the condition alone; the caption and the type used below come
  // from the result.
  f = mod_.ValidaFiltro(f);
  // The value is taken from the input that belongs to the type returned. A date is kept as the
  // input displays it, dd/MM/yyyy, which is the form the constructor reads back.
  if (f.Tipocampo == u"TStringField")
    f.Valorpadrao = edtValorTexto->text();
  else if (f.Tipocampo == u"TDateField")
    f.Valorpadrao = edtValorData->text();
  else
    f.Valorpadrao = edtValorNumero->text();
  // The page's inputs are not bound to the table, so the condition and the default value reach the
  // row only through these lines.
  bv::db::Query& t = Regras().Tabela;
  t.FieldByName("campo").SetAsString(f.Campo);
  t.FieldByName("filtro").SetAsString(f.Filtro);
  t.FieldByName("caption").SetAsString(f.Caption);
  t.FieldByName("tipocampo").SetAsString(f.Tipocampo);
  t.FieldByName("valorpadrao").SetAsString(f.Valorpadrao);
  return true;
}

TFCadastroOrdenacaoRelatorio::TFCadastroOrdenacaoRelatorio(TCadastroPadrao& regras,
                                                           const TModuloRelatorio& mod, QWidget* parent)
    : TFCadastroItemRelatorio(regras, mod, parent)
{
  setObjectName(QStringLiteral("FCadastroOrdenacaoRelatorio"));
  setWindowTitle(QStringLiteral("Ordenação"));
  cbCampo = new TDBLookupComboBoxC(nullptr, QStringLiteral("cbCampo"));
  cbCampo->Set_01Obrigatorio(true); // a sort key without a column sorts nothing
  // Here the hidden columns are left out, unlike in the filter dialog.
  cbCampo->SetLista(Escolhas(def_, true));
  AdicionaCampo(QStringLiteral("Campo"), cbCampo, QStringLiteral("campo"));
  cbDecrescente = Nomeado(new TDBCheckBoxC(QStringLiteral("Decrescente")), "cbDecrescente");
  AdicionaCampo({}, cbDecrescente, QStringLiteral("decrescente"));
}

bool TFCadastroOrdenacaoRelatorio::Valida()
{
  if (SemChave(cbCampo)) return true; // the mandatory check refuses it
  // The key and the position go in as 0 and the caption empty, and just the field and the caption
  // are taken from the result. The descending mark is saved by its bound check box, and the
  // position was set when the row was created.
  const TOrdenacaoRelatorio o = mod_.ValidaOrdenacao(
      CodigoPai(), {0, cbCampo->KeyValue().toString(), {}, cbDecrescente->isChecked(), 0});
  Regras().Tabela.FieldByName("campo").SetAsString(o.Campo);
  Regras().Tabela.FieldByName("caption").SetAsString(o.Caption);
  return true;
}

// Lays out one label and one input for each filter in a scrolling area, with the buttons fixed
// below it. The inputs start with the filters' default values.
TFFiltroRelatorio::TFFiltroRelatorio(const TDefinicaoRelatorio& d, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FFiltroRelatorio"));
  setWindowTitle(QStringLiteral("Filtro Relatório"));
  setWindowFlags(Qt::Tool);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  auto* area = Nomeado(new QScrollArea(this), "ScrollBox1");
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  // A label per filter and under it the input of its value kind (none for a date), 40 apart.
  auto* dentro = new QWidget(area);
  int y = 4;
  for (const TFiltroRelatorio& f : d.Filtros) {
    auto* r = new QLabel(f.Caption + QStringLiteral(" (") + f.Filtro + u')', dentro);
    // The label may take 13 to 16 of height and the input starts 16 below it; a taller font would
    // otherwise run into the input.
    r->setGeometry(4, y, 220,
                   std::clamp(r->sizeHint().height(), 13, 16)); // the font's own height, at most the gap
    y += 16;
    TEditFiltroC* e = nullptr;
    if (f.Tipocampo != u"TDateField") {
      e = Nomeado(new TEditFiltroC(dentro), "edtFiltro");
      e->Campo = f.Campo;
      e->Filtro = f.Filtro;
      e->TipoValor = f.Tipocampo == u"TIntegerField" ? TInteiro
                     : f.Tipocampo == u"TFloatField" ? TFloat
                                                     : TNenhum;
      e->setText(f.Valorpadrao);
      e->setGeometry(4, y, 220, 21);
    }
    // A date filter adds a null, so Edits keeps one entry per filter and Valores lines up with the
    // definition's order.
    Edits.push_back(e);
    // With the 16 of the label this makes the 40 of a filter. Three filters take y from 4 to 124.
    y += 24;
  }
  dentro->setMinimumSize(228, y);
  area->setWidget(dentro);
  l->addWidget(area, 1);
  auto* b = new QHBoxLayout;
  // Three buttons of 70, two gaps of 4 and the side margins of 4 add up to 226.
  b->setContentsMargins(4, 4, 4, 4);
  b->setSpacing(4);
  BtnCancelar = Botao(this, b, "BtnCancelar", QStringLiteral("Cancelar"), QStringLiteral("F10"));
  BtnSuporte = Botao(this, b, "BtnSuporte", QStringLiteral("Suporte"), QStringLiteral("F7"));
  BtnConfirmar = Botao(this, b, "BtnConfirmar", QStringLiteral("Confirmar"), QStringLiteral("F9"));
  // The three fit the window's 230.
  for (QPushButton* x : {BtnCancelar, BtnSuporte, BtnConfirmar})
    x->setMinimumWidth(70);
  l->addLayout(b);
  // Up to 14 filters the window fits them; more scroll in the designed height, widened for the scroll bar.
  const int h = y + 85;
  // Fourteen filters give y = 4 + 14 × 40 = 564 and a height of 649, which still fits; fifteen
  // give 689 and scroll.
  if (h < 650)
    resize(230, h);
  else
    resize(255, 440);
  // A button first takes the focus, so the input being typed is finished.
  connect(BtnConfirmar, &QPushButton::clicked, this, [this] {
    BtnConfirmar->setFocus();
    Confirmou = true;
    accept();
  });
  connect(BtnCancelar, &QPushButton::clicked, this, [this] {
    BtnCancelar->setFocus();
    Confirmou = false;
    reject();
  });
  connect(BtnSuporte, &QPushButton::clicked, this, [this] {
    BtnSuporte->setFocus();
    TFuncoesUteis::AbreSuporteRemoto();
  });
}

void TFFiltroRelatorio::showEvent(QShowEvent* e)
{
  // Reset at each showing, so closing the window by any way other than Confirmar counts as a
  // cancelled print.
  Confirmou = false;
  QDialog::showEvent(e);
  // On the desktop's centre, not over the list that opened it.
  bv::ui::CentraNaTela(this);
}

// One text per filter, so AbreConsultaRelatorio does not fall back to a default after this dialog:
// an input the operator emptied stays empty. A date filter gives an empty text, and a date column
// adds no condition.
QStringList TFFiltroRelatorio::Valores() const
{
  QStringList r;
  for (const TEditFiltroC* e : Edits)
    r << (e ? e->text() : QString());
  return r;
}

void ImprimeRelatorioCadastrado(const TListaDoRelatorio& lista, int32_t codrelatorio, QWidget* parent)
{
  if (codrelatorio <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Relatório Para Ser Impresso!"), TAPressioneESC);
    return;
  }
  TModuloRelatorio mod(lista.Contexto.Conexao, lista.Colunas);
  // The layout keeps pointers to the columns inside d and reads q row by row, so both must outlive
  // the report that MontaRelatorio builds from them.
  const TDefinicaoRelatorio d = mod.Carrega(codrelatorio);
  // Closed before the filters are asked: a cancelled print leaves no rows of the last one.
  bv::db::Query& q = ConsultaRelatorio(&TDMRelatorio::QImprimeRelatorio, lista.Contexto.Conexao);
  // Stays empty for a report without filters, whose window is not shown.
  QStringList valores;
  if (!d.Filtros.empty()) {
    TFFiltroRelatorio f(d, parent);
    f.exec();
    if (!f.Confirmou) return;
    valores = f.Valores();
  }
  AbreConsultaRelatorio(q, lista.SqlLista, lista.Colunas, d, valores, lista.PreencherParametros);
  // The layout is built by a function the preview calls, which captures d and q by reference. It
  // must not be kept for use after this routine has returned.
  MostraPrevia(
      q, [&] { return MontaRelatorio(d, q, CabecalhoImpressao()); }, parent);
}

// Collects what the report windows need from the calling list and opens the report list over it.
// Failures of either step are logged and shown here, so none goes back to the list whose button
// was pressed.
void ChamaListaRelatorio(TFListaPadrao& lista)
{
  try {
    TListaDoRelatorio l;
    l.Contexto = lista.Contexto();
    l.Modulo = lista.Modulo().Cadastro.Modulo;
    // The statement as the list last ran it, in the order it shows, without its page.
    l.SqlLista = TPaginacao::SemPagina(lista.QLista.SQLText());
    l.Colunas = lista.Modulo().Colunas;
    l.Grade = GradeDaLista(*lista.DGLista, l.Colunas);
    // Copied into the function below, so binding works from the values the list had when the
    // reports were opened.
    const auto parametros = lista.Parametros;
    l.PreencherParametros = [parametros](bv::db::Query& q) {
      // AbreConsultaRelatorio calls this after removing the list's own conditions, so a parameter
      // used just there may be gone; FindParam's null is the sign to pass over it. Entries without
      // a name or a value are skipped too.
      for (const TParametroC& p : parametros)
        if (!p.Campo.isEmpty() && !p.valor.isEmpty())
          if (bv::db::Param* par = q.FindParam(p.Campo)) par->SetAsString(p.valor);
    };
    {
      // The inner block ends the window's life before LiberaMemoria runs. l is moved into the
      // window and must not be read after this line.
      TFListaRelatorio w(std::move(l), &lista);
      w.exec();
    }
    TFuncoesUteis::LiberaMemoria();
  } catch (const std::exception& e) {
    Falha(QStringLiteral("ChamaListaRelatorio"), e);
  }
}
