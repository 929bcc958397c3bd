/*
 * Builds the history window in code and keeps its grid in step with the period, employee and
 * record filters. The controls lead to FiltrarHistoricoRegistro, which gathers their state into a
 * TFiltroHistorico and lets regras_ refill QHistorico, the query behind the grid's model. The
 * quick search works on that same query through PesquisaFiltrarLista and is emptied on each new
 * filter. Failures while filtering are reported and leave the window open.
 */
#include "backoffice/ui/uHistoricoPadrao.h"

#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "backoffice/bvModeloTabela.h"
#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/uFormularioLista.h"
#include "backoffice/ui/uVisualizaHistoricoRegistro.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

namespace {

// A handler of the history window that fails: logged under the window and the routine, shown; the window
// stays with the rows it had.
template <class F>
void GuardaHistoricoPadrao(const char* funcao, F&& f)
{
  // The routine's name is passed as text because it goes to the log. Code after the guarded call
  // still runs when f throws, so callers must have sensible values in place beforehand.
  try {
    f();
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("TFHistoricoPadrao"), {}, QString::fromLatin1(funcao), E,
                QStringLiteral("Não Foi Possível Filtrar o Histórico!"));
  }
}

} // namespace

// The order of the steps matters: the controls come first, then the model on QHistorico with the
// columns from regras_, then the initial dates, the connections and the first filter. QHistorico
// is declared before modelo_, so the model is destroyed before the query it was built on.
TFHistoricoPadrao::TFHistoricoPadrao(TContextoRetaguarda ctx, TDescricaoHistorico d, int32_t codigo,
                                     QWidget* parent)
    : QDialog(parent, Qt::Tool), QHistorico(ctx.Conexao), CodigoSelecionado(codigo), regras_(ctx, std::move(d))
{
  setObjectName(QStringLiteral("FHistoricoPadrao"));
  // On the desktop's centre, not over the list that opened it.
  bv::ui::CentraAoMostrar(this);
  resize(860, 480);
  auto* v = new QVBoxLayout(this);
  PageControl1 = Nomeado(new QTabWidget(this), "PageControl1");
  auto* registros = Nomeado(new QWidget(PageControl1), "TabRegistros");
  auto* vr = new QVBoxLayout(registros);
  DGLista = Nomeado(new TDBGridC(registros), "DGLista");
  DGLista->_01OrdenaPorTitulo = true;
  vr->addWidget(DGLista);
  PageControl1->addTab(registros, QStringLiteral("Registros"));
  v->addWidget(PageControl1, 1);
  auto* painel = Nomeado(new QWidget(this), "Panel1");
  auto* h = new QHBoxLayout(painel);
  auto* periodo = Nomeado(new QGroupBox(QStringLiteral(" Filtro Período "), painel), "gbPeriodo");
  auto* hp = new QHBoxLayout(periodo);
  hp->addWidget(new QLabel(QStringLiteral("De:"), periodo));
  dtInicial = Nomeado(new QDateEdit(periodo), "dtInicial");
  dtFinal = Nomeado(new QDateEdit(periodo), "dtFinal");
  for (QDateEdit* e : {dtInicial, dtFinal}) {
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
  }
  hp->addWidget(dtInicial);
  hp->addWidget(new QLabel(QStringLiteral("Até:"), periodo));
  hp->addWidget(dtFinal);
  btnFiltroData = Nomeado(new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Filtrar"),
                                          periodo),
                          "btnFiltroData");
  hp->addWidget(btnFiltroData);
  h->addWidget(periodo);
  // Each pair of radio buttons gets its own group box as parent, and Qt makes radio buttons with
  // the same parent exclusive, so choosing an employee option never unchecks a record option. The
  // first button of a pair starts checked, which makes the first load use "Logado" and
  // "Selecionado".
  auto grupo = [&](const char* nome, const QString& titulo, const QString& a, const QString& b,
                   QRadioButton*& ra, QRadioButton*& rb) {
    auto* g = Nomeado(new QGroupBox(titulo, painel), nome);
    auto* hg = new QHBoxLayout(g);
    ra = new QRadioButton(a, g);
    rb = new QRadioButton(b, g);
    ra->setChecked(true);
    hg->addWidget(ra);
    hg->addWidget(rb);
    h->addWidget(g);
  };
  grupo("rgUsuario", QStringLiteral(" Filtro Usuário "), QStringLiteral("Logado"), QStringLiteral("Todos"),
        rgUsuarioLogado, rgUsuarioTodos);
  grupo("rgFiltroRegistro", QStringLiteral("Filtro Registro "), QStringLiteral("Selecionado"),
        QStringLiteral("Todos"), rgRegistroSelecionado, rgRegistroTodos);
  auto* pesquisa = Nomeado(new QGroupBox(QStringLiteral(" Pesquisa "), painel), "GroupBox1");
  auto* hq = new QHBoxLayout(pesquisa);
  edtFiltro = Nomeado(new QLineEdit(pesquisa), "edtFiltro");
  hq->addWidget(edtFiltro);
  h->addWidget(pesquisa);
  v->addWidget(painel);

  modelo_ = std::make_unique<TModeloTabela>(QHistorico, regras_.Colunas());
  DGLista->SetModelo(modelo_.get());

  // The dates must be in place before the filter at the end of the constructor reads them. If
  // FiltroInicial throws, the failure is shown, the date fields keep the values they were created
  // with and the window still opens.
  GuardaHistoricoPadrao("FormShow", [this] {
    const TFiltroHistorico f = regras_.FiltroInicial(CodigoSelecionado);
    dtInicial->setDate(f.Inicial);
    dtFinal->setDate(f.Final);
  });
  connect(btnFiltroData, &QPushButton::clicked, this, [this] { btnFiltroDataClick(); });
  // The clicked signal comes from the user and not from setChecked, so rgUsuarioClick can switch
  // back to rgUsuarioLogado without calling itself again. With toggled, a refused consent would
  // filter more than once.
  connect(rgUsuarioTodos, &QRadioButton::clicked, this, [this] { rgUsuarioClick(); });
  connect(rgUsuarioLogado, &QRadioButton::clicked, this, [this] { rgUsuarioClick(); });
  connect(rgRegistroSelecionado, &QRadioButton::clicked, this, [this] { rgFiltroRegistroClick(); });
  connect(rgRegistroTodos, &QRadioButton::clicked, this, [this] { rgFiltroRegistroClick(); });
  connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& t) { edtFiltroChange(t); });
  connect(DGLista, &QAbstractItemView::doubleClicked, this, [this] { DGListaDblClick(); });
  // Loads the first rows once all the controls have their starting state, since the filter reads
  // every one of them.
  FiltrarHistoricoRegistro();
}

TFHistoricoPadrao::~TFHistoricoPadrao() = default;

void TFHistoricoPadrao::btnFiltroDataClick()
{
  FiltrarHistoricoRegistro();
}

void TFHistoricoPadrao::rgUsuarioClick()
{
  // Everyone's changes only with an administrator's consent; refused, back to the logged-in employee's.
  if (rgUsuarioTodos->isChecked()) {
    bool pode = false;
    GuardaHistoricoPadrao("rgUsuarioClick", [&] { pode = regras_.PodeVerTodos(); });
    if (!pode) rgUsuarioLogado->setChecked(true);
  }
  FiltrarHistoricoRegistro();
}

void TFHistoricoPadrao::rgFiltroRegistroClick()
{
  // When clicked arrives the radio buttons already hold the new choice, so the message and the
  // filter agree on it. FiltrarHistoricoRegistro catches its own standard exceptions, which leaves
  // this guard to cover the message.
  GuardaHistoricoPadrao("rgFiltroRegistroClick", [this] {
    TFuncoesUteis::ExibeMensagem(rgRegistroSelecionado->isChecked()
                                     ? QStringLiteral("Será Exibido o Histórico do Item Selecionado na Lista Principal!")
                                     : QStringLiteral("Será Exibido o Histórico de todos os Itens deste Módulo!"),
                                 TAPressioneESC);
    FiltrarHistoricoRegistro();
  });
}

void TFHistoricoPadrao::edtFiltroChange(const QString& texto)
{
  // The search gets the columns currently visible in the grid and works on the query as last
  // filtered. Period, employee and record are not read again here.
  PesquisaFiltrarLista(QHistorico, DGLista->CamposVisiveis(), texto, 1);
}

void TFHistoricoPadrao::DGListaDblClick()
{
  VisualizaHistorico();
}

void TFHistoricoPadrao::FiltrarHistoricoRegistro()
{
  try {
    // Clearing a field that holds text fires edtFiltroChange with an empty string, so the old
    // search is dropped on the present rows before Filtra brings the new ones. Without this the
    // field could show a text that the new rows were not searched for.
    edtFiltro->clear();
    TFiltroHistorico f;
    f.Inicial = dtInicial->date();
    f.Final = dtFinal->date();
    f.TodosFuncionarios = rgUsuarioTodos->isChecked();
    f.TodosRegistros = rgRegistroTodos->isChecked();
    f.CodigoSelecionado = CodigoSelecionado;
    regras_.Filtra(QHistorico, f);
  } catch (const std::exception& E) {
    FalhaRotina(QStringLiteral("FHistoricoPadrao"), {}, QStringLiteral("FiltrarHistoricoRegistro"), E,
                QStringLiteral("Não Foi Possível Filtrar o Histórico!"));
  }
}

void TFHistoricoPadrao::VisualizaHistorico()
{
  // A double click can arrive while the query is closed, for instance after a failed filter, or
  // has no rows. There is then no current row to read "informacoes" from.
  if (!QHistorico.Active() || QHistorico.IsEmpty()) return;
  // The viewer lives on the stack and exec returns only when it is closed, so it is gone before
  // its parent window can be.
  TFVisualizaHistoricoRegistro w(QHistorico.FieldByName("informacoes").AsString(), this);
  w.exec();
}

void TFHistoricoPadrao::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
}

void TFHistoricoPadrao::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}
