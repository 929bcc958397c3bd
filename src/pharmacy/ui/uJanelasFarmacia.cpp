/*
 * Builds the pharmacy's dialogs in code and ties them to rules objects that hold the data and take
 * the decisions. Each dialog works on the caller's rules object through r_, which must outlive it
 * and holds the result after it closes. A handler copies what it needs from the controls into r_,
 * runs the action inside Protegido and, if the window stays open, usually ends in Mostra, which
 * refills the controls from r_. Text not copied before that refill is lost. Grid rows follow the
 * rules' vectors index by index, so a row number is enough to name a record.
 */
#include "pharmacy/ui/uJanelasFarmacia.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace bv::farmacia::ui {

namespace {

using bv::ui::Nomeado;

// The grid starts with no rows; the Mostra of its window sets the row count and fills the cells.
// It is read-only and selects one whole row at a time, because the handlers use currentRow() as an
// index into the rules' vector.
QTableWidget* Grade(const char* nome, const QStringList& titulos)
{
  auto* g = Nomeado(new QTableWidget(0, int(titulos.size())), nome);
  g->setHorizontalHeaderLabels(titulos);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list for the window's next control; the arrows choose the row.
  g->setTabKeyNavigation(false);
  g->horizontalHeader()->setStretchLastSection(true);
  bv::ui::ColunasCabem(g, true); // every title and value in view whole, every column in sight
  return g;
}

// The focus on a field the rules name, its text selected: what is typed there replaces what it holds.
void Foca(QWidget* w)
{
  if (!w) return;
  w->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
}

// The row must already exist, so the callers set the row count first. The table owns the new item
// and deletes the one it replaces, which lets Mostra refill a grid again and again. An invalid
// colour, the default, leaves the text in the grid's own colour.
void Celula(QTableWidget* g, int l, int c, const QString& t, const QColor& cor = {})
{
  auto* i = new QTableWidgetItem(t);
  if (cor.isValid()) i->setForeground(cor);
  g->setItem(l, c, i);
}

QLineEdit* Edit(const char* nome, bool somenteLeitura = false)
{
  auto* e = Nomeado(new QLineEdit, nome);
  e->setReadOnly(somenteLeitura);
  return e;
}

// The mask keeps its separators in an empty field, whose text() is then "//" and not an empty
// string. Test such a field through DataDe, not with isEmpty().
QLineEdit* EditData(const char* nome)
{
  auto* e = Edit(nome);
  e->setInputMask(QStringLiteral("99/99/9999;_"));
  return e;
}

QComboBox* Combo(const char* nome, const QStringList& itens)
{
  auto* c = Nomeado(new QComboBox, nome);
  c->addItems(itens);
  return c;
}

// An empty, half-typed or impossible date gives an invalid QDate: "//" and "31/02/2024" both do.
// TextoData turns that back into an empty text, so a form that reads its fields and refills them
// clears a date that could not be read.
QDate DataDe(const QLineEdit* e)
{
  return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

QString TextoData(const QDate& d)
{
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A quantity of packages or tablets: no decimals of money ("30", "1,5").
QString Quantidade(double v)
{
  return bv::FormatFloat(QStringLiteral("0.###"), v);
}

QString SimNao(bool b)
{
  return b ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// The match is exact. A text that is not in the list falls back to the first entry, which is blank
// for kSexos and kUFs but a real value for kTiposUso and kTiposReceituario: an empty Tipouso shows
// as "Humano", and the next Le stores "Humano" in the prescription.
void Escolhe(QComboBox* c, const QString& texto)
{
  const int i = c->findText(texto);
  c->setCurrentIndex(i < 0 ? 0 : i);
}

// Shared by two lists. In the medicine list green means that the item has a prescription and red
// that it has none; in the Farmácia Popular list green is a request with a sale and red a reversed
// one.
const QColor kVerde(0, 128, 0), kVermelho(200, 0, 0);

} // namespace

// ---------------------------------------------------------------------------------------------------

TFListaMedicamentos::TFListaMedicamentos(TListaMedicamentosRegras& r, QWidget* parent)
    : TJanelaItem("FListaMedicamentos", QStringLiteral("Lista Medicamentos Venda"), parent, false), r_(r)
{
  setWindowFlags(Qt::Tool);
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opens it
  auto* l = new QVBoxLayout(this);
  btnReceita = BotaoJanelaFigura(QStringLiteral("Receita"), QStyle::SP_FileIcon, "btnReceita");
  btnAlterar = BotaoJanelaFigura(QStringLiteral("Alterar"), QStyle::SP_FileDialogDetailedView, "btnAlterar");
  btnApagar = BotaoJanelaFigura(QStringLiteral("Apagar"), QStyle::SP_TrashIcon, "btnApagar");
  btnSair = BotaoJanelaFigura(QStringLiteral("Sair"), QStyle::SP_DialogCloseButton, "btnSair");
  auto* topo = new QHBoxLayout;
  for (auto* b : {btnReceita, btnAlterar, btnApagar})
    topo->addWidget(b);
  topo->addStretch();
  l->addLayout(topo);
  grdMedicamentos = Grade("grdMedicamentos", {QStringLiteral("Nº Receituário"), QStringLiteral("Cód. Produto"),
                                              QStringLiteral("Produto"), QStringLiteral("Quantidade"),
                                              QStringLiteral("Controlado"), QStringLiteral("Antimicrobiano"),
                                              QStringLiteral("Registro MS")});
  // The grid must not sort by itself: row i has to stay Linhas[i], since the row number goes to
  // the rules as Atual. A click on a title sorts the rules' vector instead, and Mostra then draws
  // it in the new order.
  grdMedicamentos->setSortingEnabled(false);
  l->addWidget(grdMedicamentos);
  l->addWidget(btnSair, 0, Qt::AlignRight);
  // Wraps an action of the list: the current row goes into Atual, which is -1 when no row is
  // current, the action runs inside Protegido, and the grid is drawn again because the action may
  // have changed the rows or their prescriptions.
  auto age = [this](std::function<void()> f) {
    return [this, f] {
      r_.Atual = grdMedicamentos->currentRow();
      Protegido(f);
      Mostra();
    };
  };
  connect(btnReceita, &QToolButton::clicked, this, age([this] { r_.Receita(); }));
  connect(btnAlterar, &QToolButton::clicked, this, age([this] { r_.Alterar(); }));
  connect(btnApagar, &QToolButton::clicked, this, age([this] { r_.Apagar(); }));
  connect(grdMedicamentos, &QTableWidget::cellDoubleClicked, this, age([this] { r_.DuploClique(); }));
  connect(grdMedicamentos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // The current row is handed over before the sort, since Mostra afterwards selects whatever row
    // Atual names.
    r_.Atual = grdMedicamentos->currentRow();
    r_.OrdenaPorColuna(coluna);
    Mostra();
  });
  // The button ends in the overridden reject(), the same call QDialog makes for Esc, so both ways
  // out pass through the question in Sair.
  connect(btnSair, &QToolButton::clicked, this, &TFListaMedicamentos::reject);
  resize(820, 360);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
  Mostra();
}

void TFListaMedicamentos::reject()
{
  // Starts as true, so the window also closes when Sair ends inside Protegido without giving an
  // answer. The ok flags of the confirming buttons start as false and keep their windows open in
  // that case.
  bool sai = true;
  Protegido([&] { sai = r_.Sair(); });
  if (sai) QDialog::reject();
}

// Refills the grid from r_.Linhas. Setting the row count first drops surplus rows and adds missing
// ones, and Celula then replaces the contents. The column order must stay that of the titles,
// because OrdenaPorColuna receives the column's number.
void TFListaMedicamentos::Mostra()
{
  grdMedicamentos->setRowCount(int(r_.Linhas.size()));
  for (int i = 0; i < int(r_.Linhas.size()); ++i) {
    const auto& m = r_.Linhas[size_t(i)];
    // The colour tells only whether a prescription exists, not whether its batches cover the
    // quantity. A prescription still in the draft has a key below 0, and TemReceita tests for a
    // key other than 0, so an item with key -1 and no batches is already green.
    const QColor cor = m.TemReceita() ? kVerde : kVermelho;
    Celula(grdMedicamentos, i, 0, m.Numeroreceituario, cor);
    Celula(grdMedicamentos, i, 1, QString::number(m.Codproduto), cor);
    Celula(grdMedicamentos, i, 2, m.Descricao, cor);
    Celula(grdMedicamentos, i, 3, TextoNumero(m.Quantidade, 3), cor);
    Celula(grdMedicamentos, i, 4, SimNao(m.Controlado), cor);
    Celula(grdMedicamentos, i, 5, SimNao(m.Antimicrobiano), cor);
    Celula(grdMedicamentos, i, 6, m.Registroms, cor);
  }
  // Selecting the row also makes it the current one, which is what the next handler reads back
  // through currentRow(). With a negative Atual the grid's selection is left as it stands.
  if (r_.Atual >= 0) grdMedicamentos->selectRow(r_.Atual);
}

// ---------------------------------------------------------------------------------------------------

TFReceita::TFReceita(TReceitaRegras& r, QWidget* parent)
    : TJanelaItem("FReceita", QStringLiteral("Receituário"), parent), r_(r)
{
  setWindowFlags(Qt::Tool);
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opens it
  auto* l = new QVBoxLayout(this);
  auto* gp = new QGroupBox(QStringLiteral(" Prescritor "));
  auto* lp = new QGridLayout(gp);
  // Created empty, as is the buyer's combo: Mostra fills both from the rules at each refresh,
  // since a search may change the lists.
  cbbPrescritor = Combo("cbbPrescritor", {});
  btnPesquisaPrescritor =
      BotaoJanelaFigura(QStringLiteral("..."), QStyle::SP_FileDialogContentsView, "btnPesquisaPrescritor");
  edtConselho = Edit("edtConselho", true);
  edtInscricao = Edit("edtInscricao", true);
  edtUFPrescritor = Edit("edtUFPrescritor", true);
  // These three only show data of the chosen prescriber. Mostra fills them and Le does not read
  // them back.
  for (auto* e : {edtConselho, edtInscricao, edtUFPrescritor})
    e->setEnabled(false);
  lp->addWidget(new QLabel(QStringLiteral("Nome Prescritor")), 0, 0);
  lp->addWidget(cbbPrescritor, 1, 0);
  lp->addWidget(btnPesquisaPrescritor, 1, 1);
  lp->addWidget(new QLabel(QStringLiteral("Conselho")), 0, 2);
  lp->addWidget(edtConselho, 1, 2);
  lp->addWidget(new QLabel(QStringLiteral("Inscrição")), 0, 3);
  lp->addWidget(edtInscricao, 1, 3);
  lp->addWidget(new QLabel(QStringLiteral("UF")), 0, 4);
  lp->addWidget(edtUFPrescritor, 1, 4);
  l->addWidget(gp);

  auto* gpa = new QGroupBox(QStringLiteral(" Paciente "));
  auto* lpa = new QGridLayout(gpa);
  edtPacienteNome = Edit("edtPacienteNome");
  cbbSexo = Combo("cbbSexo", kSexos);
  edtNascimento = EditData("edtNascimento");
  lpa->addWidget(new QLabel(QStringLiteral("Nome Paciente")), 0, 0);
  lpa->addWidget(edtPacienteNome, 1, 0);
  lpa->addWidget(new QLabel(QStringLiteral("Sexo")), 0, 1);
  lpa->addWidget(cbbSexo, 1, 1);
  lpa->addWidget(new QLabel(QStringLiteral("Data de Nascimento")), 0, 2);
  lpa->addWidget(edtNascimento, 1, 2);
  l->addWidget(gpa);

  auto* gr = new QGroupBox(QStringLiteral(" Dados da Receita "));
  auto* lr = new QGridLayout(gr);
  cbbUso = Combo("cbbUso", kTiposUso);
  cbbTipoReceituario = Combo("cbbTipoReceituario", kTiposReceituario);
  cbbUF = Combo("cbbUF", kUFs);
  edtNumero = Edit("edtNumero");
  edtDataPrescricao = EditData("edtDataPrescricao");
  lbDataVenda = Nomeado(new QLabel, "lbDataVenda");
  // Column counter of the label and field pairs: the label goes in row 0 and its field in row 1 of
  // the same column, and the counter advances only after the field. It is set back to 0 for the
  // medicine's grid below.
  int c = 0;
  for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Uso", cbbUso}, {"Tipo Receituário", cbbTipoReceituario}, {"UF", cbbUF}, {"Número", edtNumero},
           {"Data Prescrição", edtDataPrescricao}, {"Data Venda", lbDataVenda}}) {
    lr->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, c);
    lr->addWidget(w, 1, c++);
  }
  l->addWidget(gr);

  auto* gm = new QGroupBox(QStringLiteral(" Medicamento "));
  auto* lm = new QVBoxLayout(gm);
  auto* dm = new QGridLayout;
  edtMedicamento = Edit("edtMedicamento", true);
  edtRegistroMS = Edit("edtRegistroMS", true);
  edtQuantidade = Edit("edtQuantidade", true);
  c = 0;
  for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Medicamento", edtMedicamento}, {"Registro MS", edtRegistroMS}, {"Quantidade", edtQuantidade}}) {
    dm->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, c);
    dm->addWidget(w, 1, c++);
  }
  dm->setColumnStretch(0, 1);
  lm->addLayout(dm);
  auto* gl = new QGroupBox(QStringLiteral(" Lotes "));
  auto* ll = new QVBoxLayout(gl);
  grdLotes = Grade("grdLotes", {QStringLiteral("Nº Lote"), QStringLiteral("Data Validade"), QStringLiteral("Quantidade")});
  ll->addWidget(grdLotes);
  btnInserirLote =
      BotaoJanelaFigura(QStringLiteral("Inserir"), QStyle::SP_FileDialogNewFolder, "btnInserirLote");
  btnApagarLote = BotaoJanelaFigura(QStringLiteral("Apagar"), QStyle::SP_TrashIcon, "btnApagarLote");
  auto* bl = new QHBoxLayout;
  bl->addStretch();
  bl->addWidget(btnInserirLote);
  bl->addWidget(btnApagarLote);
  ll->addLayout(bl);
  lm->addWidget(gl);
  l->addWidget(gm);

  auto* gc = new QGroupBox(QStringLiteral(" Comprador "));
  auto* lc = new QGridLayout(gc);
  cbbComprador = Combo("cbbComprador", {});
  btnPesquisaComprador =
      BotaoJanelaFigura(QStringLiteral("..."), QStyle::SP_FileDialogContentsView, "btnPesquisaComprador");
  edtDocumento = Edit("edtDocumento", true);
  chkPaciente = Nomeado(new QCheckBox(QStringLiteral("Paciente")), "chkPaciente");
  edtCID = Edit("edtCID");
  // A dot takes up one of the four places: "J189" fits whole, while "J18.9" would be cut to
  // "J18.".
  edtCID->setMaxLength(4);
  lc->addWidget(new QLabel(QStringLiteral("Comprador")), 0, 0);
  lc->addWidget(cbbComprador, 1, 0);
  lc->addWidget(btnPesquisaComprador, 1, 1);
  lc->addWidget(new QLabel(QStringLiteral("Tipo Documento")), 0, 2);
  lc->addWidget(edtDocumento, 1, 2);
  lc->addWidget(chkPaciente, 1, 3);
  l->addWidget(gc);
  // The disease code stands in no group, below the buyer's.
  auto* lcid = new QHBoxLayout;
  lcid->addWidget(new QLabel(QStringLiteral("CID")));
  lcid->addWidget(edtCID);
  lcid->addStretch();
  l->addLayout(lcid);

  btnGravar = BotaoJanelaFigura(QStringLiteral("Gravar"), QStyle::SP_DialogSaveButton, "btnGravar");
  btnCancelar = BotaoJanelaFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "btnCancelar");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(btnGravar);
  b->addWidget(btnCancelar);
  l->addLayout(b);

  // Wraps an action of the form. Le must come first: Mostra rewrites all the fields from r_, so
  // without it a click on a search button would throw away what had been typed since the last
  // refresh.
  auto age = [this](std::function<void()> f) {
    return [this, f] {
      Le();
      Protegido(f);
      Mostra();
    };
  };
  connect(btnPesquisaPrescritor, &QToolButton::clicked, this, age([this] { r_.PesquisaPrescritor(); }));
  // F5 on the prescriber, as the key comes up: the search, as its button.
  cbbPrescritor->installEventFilter(this);
  connect(btnPesquisaComprador, &QToolButton::clicked, this, age([this] { r_.PesquisaComprador(); }));
  connect(btnInserirLote, &QToolButton::clicked, this, age([this] { r_.InserirLote(); }));
  connect(btnApagarLote, &QToolButton::clicked, this, age([this] {
            // The batch row is read here and not in Le, as only this action needs it. It is -1
            // when no row is current.
            r_.LoteAtual = grdLotes->currentRow();
            r_.ApagarLote();
          }));
  // Uses clicked and not toggled, so the setChecked call in Mostra does not run this handler
  // again. The rules handle the patient's fields first; pacienteAberto_ is then taken from the
  // resulting R.Pacientecomprador and decides in Mostra whether those fields are enabled.
  connect(chkPaciente, &QCheckBox::clicked, this, age([this] {
            r_.PacienteClicado(chkPaciente->isChecked());
            pacienteAberto_ = !r_.R.Pacientecomprador;
          }));
  // The empty action is enough: Le takes the new choice, and Mostra then shows the council, number
  // and state of that prescriber, or the document of that buyer in the case below. The activated
  // signal comes only from the user's choice, so refilling the combos in Mostra does not start
  // this again.
  connect(cbbPrescritor, &QComboBox::activated, this, age([] {}));
  connect(cbbComprador, &QComboBox::activated, this, age([] {}));
  // Does not use age, because a form that was accepted closes without a refresh. When Gravar gives
  // no true result the form stays open, and Mostra shows the rules' values and moves the focus to
  // the field named in Foco, if there is one.
  connect(btnGravar, &QToolButton::clicked, this, [this] {
    Le();
    bool ok = false;
    Protegido([&] { ok = r_.Gravar(); });
    if (ok)
      accept();
    else
      Mostra();
  });
  // Leaves r_ as it is, including what an earlier Le copied there. The caller learns of the
  // cancelling from the result of exec().
  connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
  resize(760, 640);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
  Mostra();
}

// Watches the release of F5 on the prescriber's combo and clicks the search button, so the key
// takes the same path as the mouse, with Le before the search and Mostra after it. Other events go
// on to the base class.
bool TFReceita::eventFilter(QObject* o, QEvent* e)
{
  if (o == cbbPrescritor && e->type() == QEvent::KeyRelease) {
    const auto* k = static_cast<QKeyEvent*>(e);
    // A key held down sends repeated releases marked as auto-repeat. Skipping them makes one long
    // press open one search.
    if (k->key() == Qt::Key_F5 && !k->isAutoRepeat()) {
      btnPesquisaPrescritor->click();
      return true;
    }
  }
  return TJanelaItem::eventFilter(o, e);
}

// Copies the form into r_.R. Only what the user can edit is read; the medicine, the sale's date
// and the batches belong to the rules and pass through unchanged.
void TFReceita::Le()
{
  auto& R = r_.R;
  const int p = cbbPrescritor->currentIndex();
  // The combo and Prescritores share their indexes, because the vector itself starts with the
  // blank entry. An index of -1, or one beyond the vector, gives 0, which stands for no
  // prescriber.
  R.Codprescritor = p >= 0 && size_t(p) < r_.Prescritores.size() ? r_.Prescritores[size_t(p)].Codprescritor : 0;
  // Clientes has no blank entry of its own, so the combo runs one ahead of it: entry 3 is
  // Clientes[2]. The blank entry gives -1 and no selection gives -2, and both end as customer 0.
  // Mostra adds the 1 back.
  const int c = cbbComprador->currentIndex() - 1; // the blank entry first
  R.Codcliente = c >= 0 && size_t(c) < r_.Clientes.size() ? r_.Clientes[size_t(c)].Codcliente : 0;
  R.Paciente_nome = edtPacienteNome->text();
  R.Paciente_sexo = cbbSexo->currentText();
  R.Paciente_nascimento = DataDe(edtNascimento);
  R.Tipouso = cbbUso->currentText();
  R.Tiporeceituario = cbbTipoReceituario->currentText();
  R.Uf = cbbUF->currentText();
  R.Numeroreceituario = edtNumero->text();
  R.Dataprescricao = DataDe(edtDataPrescricao);
  R.Cid = edtCID->text();
  R.Pacientecomprador = chkPaciente->isChecked();
}

// Rebuilds the whole form from r_. The two combos are emptied and filled again, so for a moment
// their indexes do not reflect R; Le must not run in between, or it would store the wrong
// prescriber or buyer.
void TFReceita::Mostra()
{
  const auto& R = r_.R;
  cbbPrescritor->clear();
  for (const auto& p : r_.Prescritores)
    cbbPrescritor->addItem(p.Nomeprescritor);
  // Finds the entry by key and not by name, as two prescribers may share a name. Without a match
  // the combo stays on its first entry, the blank one.
  for (size_t i = 0; i < r_.Prescritores.size(); ++i)
    if (r_.Prescritores[i].Codprescritor == R.Codprescritor) cbbPrescritor->setCurrentIndex(int(i));
  // Null when there is no chosen prescriber to show, and the three fields are then emptied so that
  // they do not keep the data of the previous one.
  const TPrescritor* p = r_.PrescritorEscolhido();
  edtConselho->setText(p ? p->Conselho : QString());
  edtInscricao->setText(p ? p->Inscricao : QString());
  edtUFPrescritor->setText(p ? p->Uf : QString());
  cbbComprador->clear();
  cbbComprador->addItem(QString());
  for (const auto& c : r_.Clientes)
    cbbComprador->addItem(c.Nome);
  cbbComprador->setCurrentIndex(0);
  // The added 1 skips the blank entry put in above: Clientes[0] is shown as entry 1.
  for (size_t i = 0; i < r_.Clientes.size(); ++i)
    if (r_.Clientes[i].Codcliente == R.Codcliente) cbbComprador->setCurrentIndex(int(i) + 1);
  const auto* c = r_.CompradorEscolhido();
  edtDocumento->setText(c ? c->Cnpjcpf : QString());
  chkPaciente->setChecked(R.Pacientecomprador);
  edtPacienteNome->setText(R.Paciente_nome);
  Escolhe(cbbSexo, R.Paciente_sexo);
  edtNascimento->setText(TextoData(R.Paciente_nascimento));
  // The patient's fields open and close with pacienteAberto_, which is changed in the handler of
  // the check box, and not with R.Pacientecomprador directly.
  for (QWidget* w : std::initializer_list<QWidget*>{edtPacienteNome, cbbSexo, edtNascimento})
    w->setEnabled(pacienteAberto_);
  Escolhe(cbbUso, R.Tipouso);
  Escolhe(cbbTipoReceituario, R.Tiporeceituario);
  Escolhe(cbbUF, R.Uf);
  edtNumero->setText(R.Numeroreceituario);
  edtDataPrescricao->setText(TextoData(R.Dataprescricao));
  edtCID->setText(R.Cid);
  lbDataVenda->setText(TextoData(r_.DataVenda));
  edtMedicamento->setText(r_.Medicamento);
  edtRegistroMS->setText(r_.RegistroMS);
  edtQuantidade->setText(TextoNumero(r_.Quantidade, 3));
  grdLotes->setRowCount(int(r_.Lotes.size()));
  for (int i = 0; i < int(r_.Lotes.size()); ++i) {
    const auto& lote = r_.Lotes[size_t(i)];
    Celula(grdLotes, i, 0, lote.Numerolote);
    Celula(grdLotes, i, 1, TextoData(lote.Datavalidade));
    Celula(grdLotes, i, 2, TextoNumero(lote.Qlote, 3));
  }
  // Comes last for two reasons: the field must already be enabled to take the focus, and setText
  // would undo the selection that Foca makes. Foco holds the object name given when the control
  // was created. It is emptied after use, so the next refresh does not pull the focus back.
  if (!r_.Foco.isEmpty()) {
    Foca(findChild<QWidget*>(r_.Foco));
    r_.Foco.clear();
  }
}

// ---------------------------------------------------------------------------------------------------

TFPesquisaPrescritor::TFPesquisaPrescritor(TPesquisaPrescritorRegras& r, QWidget* parent)
    : TJanelaItem("FPesquisaPrescritor", QStringLiteral("Pesquisa Prescritor"), parent, false), r_(r)
{
  setWindowFlags(Qt::Tool);
  EscAoSoltar();
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opens it
  auto* l = new QVBoxLayout(this);
  grdPrescritores = Grade("grdPrescritores", {QStringLiteral("Código"), QStringLiteral("Nome Prescritor"),
                                              QStringLiteral("Conselho"), QStringLiteral("Inscrição"),
                                              QStringLiteral("UF")});
  l->addWidget(grdPrescritores);
  edtPesquisa = Edit("edtPesquisa");
  btnConfirmar = BotaoJanelaFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "btnConfirmar");
  btnCancelar = BotaoJanelaFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "btnCancelar");
  btnNovo = BotaoJanelaFigura(QStringLiteral("Novo"), QStyle::SP_FileDialogNewFolder, "btnNovo");
  auto* b = new QHBoxLayout;
  b->addWidget(new QLabel(QStringLiteral("Nome Prescritor")));
  b->addWidget(edtPesquisa);
  for (auto* w : {btnConfirmar, btnCancelar, btnNovo})
    b->addWidget(w);
  l->addLayout(b);
  // Filters at each change of the text. Filtra rebuilds r_.Linhas, and the grid has to be drawn
  // again at once, or its row numbers would no longer match the vector.
  connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) {
    r_.Filtra(t);
    Mostra();
  });
  connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] {
    // Enter goes on to the grid unless there is nothing to work with, that is, no text and no
    // rows. An empty text over a full list still moves, and so does a typed name that finds
    // nobody.
    if (!(edtPesquisa->text().isEmpty() && r_.Linhas.empty())) grdPrescritores->setFocus();
  });
  connect(btnConfirmar, &QToolButton::clicked, this, [this] {
    // The window is accepted even when no row is current. Atual is then -1, and Escolhido() turns
    // that into 0, the key that stands for no prescriber.
    r_.Atual = grdPrescritores->currentRow();
    accept();
  });
  connect(btnCancelar, &QToolButton::clicked, this, &QDialog::reject);
  // Novo may change the rows and Atual, so the grid is refilled before it takes the focus. From
  // there Enter leads to the confirming button.
  connect(btnNovo, &QToolButton::clicked, this, [this] {
    Protegido([this] { r_.Novo(); });
    Mostra();
    grdPrescritores->setFocus();
  });
  connect(grdPrescritores->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    r_.Atual = grdPrescritores->currentRow();
    r_.OrdenaPorColuna(coluna);
    Mostra();
  });
  // The event filter gets the grid's key releases, which carry Enter on to the confirming button.
  grdPrescritores->installEventFilter(this);
  resize(640, 400);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
  edtPesquisa->clear();
  edtPesquisa->setFocus();
  Mostra();
}

void TFPesquisaPrescritor::Mostra()
{
  grdPrescritores->setRowCount(int(r_.Linhas.size()));
  for (int i = 0; i < int(r_.Linhas.size()); ++i) {
    const auto& p = r_.Linhas[size_t(i)];
    // A prescriber registered in this prescription has no code until the sale's finishing stores it.
    Celula(grdPrescritores, i, 0, p.Codprescritor > 0 ? QString::number(p.Codprescritor) : QString());
    Celula(grdPrescritores, i, 1, p.Nomeprescritor);
    Celula(grdPrescritores, i, 2, p.Conselho);
    Celula(grdPrescritores, i, 3, p.Inscricao);
    Celula(grdPrescritores, i, 4, p.Uf);
  }
  // Filtering and registering both go through here, so the selection follows the row that the
  // rules left in Atual. A negative value changes nothing.
  if (r_.Atual >= 0) grdPrescritores->selectRow(r_.Atual);
}

bool TFPesquisaPrescritor::eventFilter(QObject* o, QEvent* e)
{
  // Enter in the grid (on its release) moves to "Confirmar", as in the batch search.
  if (o == grdPrescritores && e->type() == QEvent::KeyRelease) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    // Key_Return is the main key and Key_Enter the one on the numeric keypad. Only the focus moves
    // here; confirming takes another action on the button.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      btnConfirmar->setFocus();
      return true;
    }
  }
  return TJanelaItem::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------------------

TFCadastroPrescritor::TFCadastroPrescritor(TCadastroPrescritorRegras& r, QWidget* parent)
    : TJanelaItem("FCadastroPrescritor", QStringLiteral("Cadastro Prescritor"), parent), r_(r)
{
  setWindowFlags(Qt::Tool);
  EscAoSoltar();
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opens it
  auto* l = new QGridLayout(this);
  // Stays blank and disabled, since this form does not copy P.Codprescritor into it.
  edtCodigo = Edit("edtCodigo", true);
  edtCodigo->setEnabled(false);
  edtNome = Edit("edtNome");
  cbbConselho = Combo("cbbConselho", kConselhos);
  edtInscricao = Edit("edtInscricao");
  cbbUF = Combo("cbbUF", kUFs);
  edtTelefone01 = Edit("edtTelefone01");
  edtTelefone02 = Edit("edtTelefone02");
  edtTelefone03 = Edit("edtTelefone03");
  edtDataCadastro = Edit("edtDataCadastro", true);
  edtDataCadastro->setEnabled(false);
  edtDataCadastro->setText(TextoData(r.P.Datacadastro));
  // Row counter of the form: nine fields fill rows 0 to 8, which leaves n at 9 for the row of
  // buttons added below.
  int n = 0;
  for (auto [rotulo, w, obrigatorio] : std::initializer_list<std::tuple<const char*, QWidget*, bool>>{
           {"Código", edtCodigo, true}, {"Nome Prescritor", edtNome, true}, {"Conselho", cbbConselho, true},
           {"Inscrição", edtInscricao, true}, {"UF", cbbUF, true}, {"Telefone 01", edtTelefone01, false},
           {"Telefone 02", edtTelefone02, false}, {"Telefone 03", edtTelefone03, false},
           {"Data Cadastro", edtDataCadastro, false}}) {
    auto* rot = new QLabel(QString::fromUtf8(rotulo));
    // The flag only makes the label bold and underlined. The check itself is in the rules'
    // Confirmar, whose message sends the user to the bold fields, so a change of what is required
    // must be made in both places.
    if (obrigatorio) {
      QFont f = rot->font();
      f.setBold(true);
      f.setUnderline(true);
      rot->setFont(f);
    }
    l->addWidget(rot, n, 0);
    l->addWidget(w, n++, 1);
  }
  for (auto* t : {edtTelefone01, edtTelefone02, edtTelefone03}) {
    // A phone takes its digits and the signs of its mask, never letters.
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9() -]{0,20}")), t));
    // The phone mask on leaving: a count of digits that fits no mask leaves the field empty.
    connect(t, &QLineEdit::editingFinished, this, [t] { t->setText(TFuncoesUteis::FormataTelefone(t->text())); });
  }
  btnConfirmar = BotaoJanelaFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "btnConfirmar");
  btnCancelar = BotaoJanelaFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "btnCancelar");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(btnConfirmar);
  b->addWidget(btnCancelar);
  l->addLayout(b, n, 0, 1, 2);
  // Combo leaves the first council, "CRM", selected, and this list has no blank entry. Removing
  // the selection makes currentText() empty until the user chooses, so an untouched council
  // reaches Confirmar as empty and not as "CRM". The state needs no such step, as kUFs starts with
  // a blank.
  cbbConselho->setCurrentIndex(-1);
  // Copies the fields into P before asking the rules to confirm. When the answer is not true the
  // window stays open with the typed values in place, as there is no refresh here.
  connect(btnConfirmar, &QToolButton::clicked, this, [this] {
    r_.P.Nomeprescritor = edtNome->text();
    r_.P.Conselho = cbbConselho->currentText();
    r_.P.Inscricao = edtInscricao->text();
    r_.P.Uf = cbbUF->currentText();
    r_.P.Telefone01 = edtTelefone01->text();
    r_.P.Telefone02 = edtTelefone02->text();
    r_.P.Telefone03 = edtTelefone03->text();
    bool ok = false;
    Protegido([&] { ok = r_.Confirmar(); });
    if (ok) accept();
  });
  connect(btnCancelar, &QToolButton::clicked, this, &TFCadastroPrescritor::reject);
  resize(460, 360);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
}

// Goes straight to QDialog, past any handling of reject in TJanelaItem.
void TFCadastroPrescritor::reject()
{
  QDialog::reject();
}

// ---------------------------------------------------------------------------------------------------

TFListaFP::TFListaFP(TListaFPRegras& r, QWidget* parent)
    : TJanelaItem("FListaFP", QStringLiteral("Lista Farmácia Popular"), parent, false), r_(r)
{
  setWindowFlags(Qt::Tool);
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opened it
  auto* l = new QVBoxLayout(this);
  btnNovo = BotaoJanela(QStringLiteral("Novo"), "btnNovo");
  btnEstornar = BotaoJanela(QStringLiteral("Estornar"), "btnEstornar");
  auto* topo = new QHBoxLayout;
  topo->addWidget(btnNovo);
  topo->addWidget(btnEstornar);
  topo->addStretch();
  l->addLayout(topo);
  grdLista = Grade("grdLista", {QStringLiteral("Data"), QStringLiteral("Autorização"), QStringLiteral("CPF"),
                                QStringLiteral("Cliente"), QStringLiteral("Valor MS"), QStringLiteral("Valor Cliente"),
                                QStringLiteral("Vendedor"), QStringLiteral("Retorno MS")});
  l->addWidget(grdLista);
  auto* baixo = new QHBoxLayout;
  edtAutorizacao = Edit("edtAutorizacao");
  // The dots belong to the mask, so the text passed to LocalizaNsu contains them, even while only
  // part of the number has been typed.
  edtAutorizacao->setInputMask(QStringLiteral("999.999.999.999.999;_"));
  bv::ui::LarguraPara(edtAutorizacao, QStringLiteral("000.000.000.000.000"));
  edtCliente = Edit("edtCliente");
  baixo->addWidget(new QLabel(QStringLiteral("Nª Autorização")));
  baixo->addWidget(edtAutorizacao);
  baixo->addWidget(new QLabel(QStringLiteral("Cliente")));
  baixo->addWidget(edtCliente);
  auto* filtro = new QGroupBox(QStringLiteral(" Filtro por Data "));
  auto* lf = new QHBoxLayout(filtro);
  edtDataInicial = EditData("edtDataInicial");
  edtDataFinal = EditData("edtDataFinal");
  btnFiltrar = BotaoJanela(QStringLiteral("Pesquisar"), "btnFiltrar");
  lf->addWidget(new QLabel(QStringLiteral("Inicial")));
  lf->addWidget(edtDataInicial);
  lf->addWidget(new QLabel(QStringLiteral("Final")));
  lf->addWidget(edtDataFinal);
  lf->addWidget(btnFiltrar);
  baixo->addWidget(filtro);
  auto* exibir = new QGroupBox(QStringLiteral(" Exibir "));
  auto* le = new QGridLayout(exibir);
  const char* nomes[4] = {"rbDiaAtual", "rbMesAtual", "rbAnoAtual", "rbTodos"};
  const char* textos[4] = {"Dia Atual", "Mês Atual", "Ano Atual", "Todos"};
  // The button's index is cast to TExibir below and compared with r_.Exibir in Mostra, so the
  // order of these names and captions must follow the values of that enumeration.
  for (int i = 0; i < 4; ++i) {
    rbExibir[i] = Nomeado(new QRadioButton(QString::fromUtf8(textos[i])), nomes[i]);
    le->addWidget(rbExibir[i], i / 2, i % 2);
    // Choosing a period replaces a typed date range, hence the emptied date fields. The clicked
    // signal does not come from setChecked, so Mostra can set the buttons without running this
    // again.
    connect(rbExibir[i], &QRadioButton::clicked, this, [this, i] {
      Protegido([this, i] { r_.EscolheExibir(TListaFPRegras::TExibir(i)); });
      edtDataInicial->clear();
      edtDataFinal->clear();
      Mostra();
    });
  }
  baixo->addWidget(exibir);
  auto* legenda = new QGroupBox(QStringLiteral(" Legenda "));
  auto* lg = new QVBoxLayout(legenda);
  auto* concluida = new QLabel(QStringLiteral("■ Solicitação Concluída"));
  concluida->setStyleSheet(QStringLiteral("color: green"));
  auto* estornada = new QLabel(QStringLiteral("■ Solicitação Estornada"));
  estornada->setStyleSheet(QStringLiteral("color: red"));
  lg->addWidget(concluida);
  lg->addWidget(estornada);
  baixo->addWidget(legenda);
  l->addLayout(baixo);

  connect(btnFiltrar, &QPushButton::clicked, this, [this] {
    // The dates go to the rules as text, unread by this window. A field left empty arrives as
    // "//", because of the mask.
    r_.DataInicial = edtDataInicial->text();
    r_.DataFinal = edtDataFinal->text();
    Protegido([this] { r_.Filtrar(); });
    Mostra();
  });
  edtCliente->installEventFilter(this);
  edtAutorizacao->installEventFilter(this);
  connect(grdLista->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    r_.Atual = grdLista->currentRow();
    r_.OrdenaPorColuna(coluna);
    Mostra();
  });
  // Uses textEdited, which reports only what the user types. The event filter empties this field
  // when the other one is entered, and with textChanged that would start a search for an empty
  // name. The same holds for the authorisation number below.
  connect(edtCliente, &QLineEdit::textEdited, this, [this](const QString& t) {
    r_.LocalizaCliente(t);
    Mostra();
  });
  connect(edtAutorizacao, &QLineEdit::textEdited, this, [this](const QString& t) {
    r_.LocalizaNsu(t);
    Mostra();
  });
  connect(btnNovo, &QPushButton::clicked, this, [this] {
    Protegido([this] { r_.Novo(); });
    // After Novo the rules may ask, through Fechar, for the list to end. It then closes as
    // accepted, which is how the caller can tell it from a list the user just closed.
    if (r_.Fechar) accept();
    else Mostra();
  });
  connect(btnEstornar, &QPushButton::clicked, this, [this] {
    // The reversal works on the current row, so its number is stored before the call. The refresh
    // afterwards brings in the new colour and the returned message.
    r_.Atual = grdLista->currentRow();
    Protegido([this] { r_.Estornar(); });
    Mostra();
  });
  resize(980, 520);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
  Mostra();
}

bool TFListaFP::eventFilter(QObject* o, QEvent* e)
{
  // Entering one of the two search fields empties the other.
  if (e->type() == QEvent::FocusIn) {
    if (o == edtCliente) edtAutorizacao->clear();
    else if (o == edtAutorizacao) edtCliente->clear();
  }
  // The focus event is passed on and not consumed, because the field still needs it to show its
  // cursor and take the keys.
  return TJanelaItem::eventFilter(o, e);
}

void TFListaFP::Mostra()
{
  // Typed days choose no option: an exclusive group would keep the last one checked.
  for (int i = 0; i < 4; ++i) {
    // With exclusivity off, each button takes exactly the state computed for it. A value of Exibir
    // outside 0 to 3 therefore leaves all four unchecked. Exclusivity comes back at once, so the
    // user's clicks still choose a single option.
    rbExibir[i]->setAutoExclusive(false);
    rbExibir[i]->setChecked(int(r_.Exibir) == i);
    rbExibir[i]->setAutoExclusive(true);
  }
  grdLista->setRowCount(int(r_.Linhas.size()));
  for (int i = 0; i < int(r_.Linhas.size()); ++i) {
    const auto& l = r_.Linhas[size_t(i)];
    // Reversal is tested first: a reversed request is red even when Codvenda is 15. Without the
    // reversal the same request is green, and with Codvenda 0 it keeps the grid's default colour,
    // which stands for neither entry of the legend.
    const QColor cor = l.S.Estornado ? kVermelho : l.Codvenda > 0 ? kVerde : QColor();
    Celula(grdLista, i, 0, l.S.Datapedido.toString(QStringLiteral("dd/MM/yyyy")), cor);
    Celula(grdLista, i, 1, l.S.Nsu, cor);
    Celula(grdLista, i, 2, l.S.Cpf, cor);
    Celula(grdLista, i, 3, l.S.Cliente, cor);
    Celula(grdLista, i, 4, TextoNumero(l.S.Valordatasus, 2), cor);
    Celula(grdLista, i, 5, TextoNumero(l.S.Valorcliente, 2), cor);
    Celula(grdLista, i, 6, l.Vendedor, cor);
    Celula(grdLista, i, 7, l.S.Descmensagemerro, cor);
  }
  if (r_.Atual >= 0) grdLista->selectRow(r_.Atual);
}

// ---------------------------------------------------------------------------------------------------

TFSolicitacaoFP::TFSolicitacaoFP(TSolicitacaoFPRegras& r, QWidget* parent)
    : TJanelaItem("FSolicitacaoFP", QStringLiteral("Farmácia Popular"), parent, false), r_(r)
{
  setWindowFlags(Qt::Tool);
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opened it
  auto* l = new QVBoxLayout(this);
  auto* gc = new QGroupBox(QStringLiteral(" Cliente / Receita "));
  auto* lc = new QGridLayout(gc);
  edtCPF = Edit("edtCPF");
  btnPesquisaCliente = BotaoJanela(QStringLiteral("..."), "btnPesquisaCliente");
  edtCRM = Edit("edtCRM");
  edtCRM->setMaxLength(10);
  cbbUFCRM = Combo("cbbUFCRM", kUFs);
  edtDataReceita = EditData("edtDataReceita");
  edtUltimaAutorizacao = Edit("edtUltimaAutorizacao", true);
  int c = 0;
  for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"CPF Paciente", edtCPF}, {"", btnPesquisaCliente}, {"CRM Prescritor", edtCRM}, {"UF CRM ", cbbUFCRM},
           {"Data da Receita", edtDataReceita}, {"Úlima Autorização", edtUltimaAutorizacao}}) {
    lc->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, c);
    lc->addWidget(w, 1, c++);
  }
  l->addWidget(gc);
  auto* gm = new QGroupBox(QStringLiteral(" Medicamentos "));
  auto* lm = new QGridLayout(gm);
  edtCodigo = Edit("edtCodigo");
  btnPesquisaProduto = BotaoJanela(QStringLiteral("..."), "btnPesquisaProduto");
  edtMedicamento = Edit("edtMedicamento", true);
  edtQtd = Edit("edtQtd");
  edtQtdDia = Edit("edtQtdDia");
  // Only digits can be typed, and an empty field is allowed too. The values stay text until the
  // rules read them.
  for (auto* e : {edtQtd, edtQtdDia})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  edtValorUnit = Edit("edtValorUnit", true);
  btnInserir = BotaoJanela(QStringLiteral("Inserir"), "btnInserir");
  c = 0;
  for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Código / Cód. Barras", edtCodigo}, {"", btnPesquisaProduto}, {"Medicamento", edtMedicamento},
           {"Qtd.", edtQtd}, {"Comp/ML ao Dia", edtQtdDia}, {"Valor Unit.", edtValorUnit}, {"", btnInserir}}) {
    lm->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, c);
    lm->addWidget(w, 1, c++);
  }
  // The numbers take the room of a number; the medicine's description the room of a long one (50 characters).
  for (auto* e : {edtQtd, edtQtdDia, edtValorUnit}) {
    bv::ui::LarguraPara(e, QStringLiteral("1.234,56"));
    // A maximum equal to the minimum pins the width of these fields, so the spare room of the row
    // goes to the description, whose column is the one stretched below.
    e->setMaximumWidth(e->minimumWidth());
  }
  bv::ui::LarguraPara(edtMedicamento, QString(50, u'n'));
  lm->setColumnStretch(2, 1);
  l->addWidget(gm);
  grdItens = Grade("grdItens", {QStringLiteral("Cód. Barras"), QStringLiteral("Medicamento"),
                                QStringLiteral("Qtd. Prescrita"), QStringLiteral("Qtd. Autorizada"),
                                QStringLiteral("Valor Unit."), QStringLiteral("R$ Paciente"), QStringLiteral("R$ MS"),
                                QStringLiteral("Retorno")});
  l->addWidget(grdItens);
  auto* b = new QHBoxLayout;
  lbNsu = Nomeado(new QLabel(QStringLiteral("NSU      :")), "lbNsu");
  lbNsuValor = Nomeado(new QLabel, "lbNsuValor");
  lbPaciente = Nomeado(new QLabel(QStringLiteral("Paciente :")), "lbPaciente");
  lbPacienteValor = Nomeado(new QLabel, "lbPacienteValor");
  for (auto* w : {lbNsu, lbNsuValor, lbPaciente, lbPacienteValor})
    b->addWidget(w);
  b->addStretch();
  btnVender = BotaoJanela(QStringLiteral("Vender"), "btnVender");
  btnExcluirItem = BotaoJanela(QStringLiteral("Excluir Item"), "btnExcluirItem");
  btnPreAutorizar = BotaoJanela(QStringLiteral("Pré-Autorizar"), "btnPreAutorizar");
  for (auto* w : {btnVender, btnExcluirItem, btnPreAutorizar})
    b->addWidget(w);
  l->addLayout(b);

  // Wraps a button's action. LeCabecalho takes over only the CRM, its state and the prescription's
  // date; Mostra then puts the rules' values back into the other fields. An action that needs one
  // of those must copy it first, as the inserting button does with the two quantities.
  auto age = [this](std::function<void()> f) {
    return [this, f] {
      LeCabecalho();
      Protegido(f);
      Mostra();
      // Checked after each action, since the rules decide when the request is finished. The window
      // then ends as accepted.
      if (r_.Fechar) accept();
    };
  };
  // Enter moves to the next field ("UF CRM" too); in "CPF Paciente" it starts the request first.
  for (auto* e : findChildren<QLineEdit*>())
    e->installEventFilter(this);
  // A combo box is not a QLineEdit, so the search above does not find it and it needs a filter of
  // its own.
  cbbUFCRM->installEventFilter(this);
  connect(btnPesquisaCliente, &QPushButton::clicked, this, age([this] { r_.SelecionaClienteFP(); }));
  // The button searches with an empty text, whatever the code field holds. Leaving that field is
  // what passes on the typed code.
  connect(btnPesquisaProduto, &QPushButton::clicked, this, age([this] { r_.LocalizaMedicamentoFP(QString()); }));
  connect(btnInserir, &QPushButton::clicked, this, age([this] {
            r_.Qtd = edtQtd->text();
            r_.QtdDia = edtQtdDia->text();
            r_.InsereItemSolicitacaoFP();
          }));
  connect(btnExcluirItem, &QPushButton::clicked, this, age([this] {
            r_.Atual = grdItens->currentRow();
            r_.ExcluiItemSolicitacaoFP();
          }));
  connect(btnPreAutorizar, &QPushButton::clicked, this, age([this] { r_.SolicitaAutorizacaoFP(); }));
  connect(btnVender, &QPushButton::clicked, this, age([this] { r_.ConfirmaVendaFP(); }));
  resize(980, 560);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
  // Runs before the first Mostra, which copies the medicine's fields from r_ into the window.
  r_.LimpaMedicamento();
  Mostra();
}

// Handles the keyboard path of the form: Enter as a step to the next field, and the code field's
// entry and exit. Enter is consumed, because passed on it would reach the dialog, where it can
// press a default button. The focus events are acted on and then still go to the base class.
bool TFSolicitacaoFP::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::KeyPress && (qobject_cast<QLineEdit*>(o) || o == cbbUFCRM)) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // A filled CPF is given to the rules, and the focus is not moved from here; Mostra places it
      // if the rules named a field. With a blank CPF, Enter just moves on as in the other fields.
      if (o == edtCPF && !edtCPF->text().trimmed().isEmpty()) {
        r_.CpfTexto = edtCPF->text();
        Protegido([this] { r_.EnterCpf(); });
        Mostra();
        return true; // the focus stays in the CPF field, or is on "CRM Prescritor" once the request started
      }
      focusNextChild();
      return true;
    }
  }
  if (o == edtCodigo && e->type() == QEvent::FocusIn) {
    // The header must be read before the refresh two lines down, or a CRM or date typed just
    // before entering the code field would be replaced by the older values in r_.
    LeCabecalho();
    Protegido([this] { r_.EntraCodigo(); });
    Mostra();
  }
  // Searches when the user leaves the field with a code typed and no product found for it yet.
  // Once CodprodutoLocalizado is set, leaving the field again does not repeat the search. The
  // header was already read on entering the field.
  if (o == edtCodigo && e->type() == QEvent::FocusOut && !edtCodigo->text().trimmed().isEmpty() &&
      r_.CodprodutoLocalizado == 0) {
    // The text is copied before the call, so the search works on what was typed even if the field
    // changes meanwhile.
    const QString t = edtCodigo->text();
    Protegido([this, t] { r_.LocalizaMedicamentoFP(t); });
    Mostra();
  }
  return TJanelaItem::eventFilter(o, e);
}

// Reads only the fields that no action reads by itself. A date that is not valid becomes an
// invalid QDate, and the following Mostra shows it as an empty field.
void TFSolicitacaoFP::LeCabecalho()
{
  r_.Solicitacao.Crm = edtCRM->text().trimmed();
  r_.Solicitacao.Ufcrm = cbbUFCRM->currentText();
  r_.Solicitacao.Datareceita = DataDe(edtDataReceita);
}

// Refills the window from r_, including which controls can be used. The rules set the flags for
// the CPF, inserting, pre-authorising and selling, so the order of the steps of a request is
// decided there and only shown here.
void TFSolicitacaoFP::Mostra()
{
  edtCPF->setText(r_.CpfTexto);
  // The field and its search button share one flag, so the patient cannot be changed by one way
  // while the other is closed.
  edtCPF->setEnabled(r_.CpfHabilitado);
  btnPesquisaCliente->setEnabled(r_.CpfHabilitado);
  edtCRM->setText(r_.Solicitacao.Crm);
  Escolhe(cbbUFCRM, r_.Solicitacao.Ufcrm);
  edtDataReceita->setText(TextoData(r_.Solicitacao.Datareceita));
  edtUltimaAutorizacao->setText(r_.UltimaAutorizacao.isValid()
                                    ? r_.UltimaAutorizacao.toString(QStringLiteral("dd/MM/yyyy"))
                                    : QString());
  edtCodigo->setText(r_.Codigo);
  edtMedicamento->setText(r_.Medicamento);
  edtQtd->setText(r_.Qtd);
  edtQtdDia->setText(r_.QtdDia);
  edtValorUnit->setText(r_.ValorUnit);
  btnInserir->setEnabled(r_.InserirHabilitado);
  btnPreAutorizar->setEnabled(r_.PreAutorizarHabilitado);
  btnVender->setEnabled(r_.VenderHabilitado);
  for (auto* w : {lbNsu, lbNsuValor, lbPaciente, lbPacienteValor})
    w->setVisible(r_.NsuVisivel);
  lbNsuValor->setText(r_.Solicitacao.Nsu);
  lbPacienteValor->setText(r_.Solicitacao.Cliente);
  grdItens->setRowCount(int(r_.Itens.size()));
  for (int i = 0; i < int(r_.Itens.size()); ++i) {
    const auto& it = r_.Itens[size_t(i)];
    Celula(grdItens, i, 0, it.Codigobarras);
    Celula(grdItens, i, 1, it.Descricao);
    // The prescribed quantity comes from the item as it is; the authorised one in the next column
    // is computed by EmbalagensAutorizadas. Both drop needless decimals, unlike the money columns
    // with their fixed two.
    Celula(grdItens, i, 2, Quantidade(it.Quantidade));
    Celula(grdItens, i, 3, Quantidade(it.EmbalagensAutorizadas()));
    Celula(grdItens, i, 4, TextoNumero(it.Valorunitario, 2));
    Celula(grdItens, i, 5, TextoNumero(it.Valorcliente, 2));
    Celula(grdItens, i, 6, TextoNumero(it.Valorfarmaciapopular, 2));
    Celula(grdItens, i, 7, it.Msg);
  }
  if (r_.Atual >= 0) grdItens->selectRow(r_.Atual);
  // Runs after the fields are filled and enabled, since a disabled field cannot take the focus and
  // setText would drop the selection. Emptying Foco makes the request count once.
  if (!r_.Foco.isEmpty()) {
    Foca(findChild<QWidget*>(r_.Foco));
    r_.Foco.clear();
  }
}

// ---------------------------------------------------------------------------------------------------

TFLocalizaProdutoFP::TFLocalizaProdutoFP(TLocalizaProdutoFPRegras& r, QWidget* parent)
    : TJanelaItem("FLocalizaProdutoFP", QStringLiteral("Localiza Medicamento"), parent), r_(r)
{
  setWindowFlags(Qt::Tool);
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opened it
  auto* l = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  edtPesquisa = Edit("edtPesquisa");
  edtPesquisa->setText(r.Texto);
  topo->addWidget(new QLabel(QStringLiteral("Cód. Barras / Descrição")));
  topo->addWidget(edtPesquisa);
  auto* ord = new QGroupBox(QStringLiteral(" Ordenação "));
  auto* lo = new QHBoxLayout(ord);
  rbCodBarras = Nomeado(new QRadioButton(QStringLiteral("Cód. Barras")), "rbCodBarras");
  rbMedicamento = Nomeado(new QRadioButton(QStringLiteral("Medicamento")), "rbMedicamento");
  lo->addWidget(rbCodBarras);
  lo->addWidget(rbMedicamento);
  // The two pairs of radio buttons sit in separate group boxes, so each pair is exclusive by
  // itself. Their first state is set before the signals are connected, so it does not start a
  // search.
  rbCodBarras->setChecked(!r.OrdenaPorDescricao);
  rbMedicamento->setChecked(r.OrdenaPorDescricao);
  auto* exi = new QGroupBox(QStringLiteral(" Exibição "));
  auto* lx = new QHBoxLayout(exi);
  rbTodos = Nomeado(new QRadioButton(QStringLiteral("Todos")), "rbTodos");
  rbComEstoque = Nomeado(new QRadioButton(QStringLiteral("Com Estoque")), "rbComEstoque");
  lx->addWidget(rbTodos);
  lx->addWidget(rbComEstoque);
  rbComEstoque->setChecked(r.ComEstoque);
  rbTodos->setChecked(!r.ComEstoque);
  topo->addWidget(ord);
  topo->addWidget(exi);
  l->addLayout(topo);
  grdProdutos = Grade("grdProdutos", {QStringLiteral("Cód. Barras"), QStringLiteral("Medicamento"),
                                      QStringLiteral("Laboratório"), QStringLiteral("Quantidade"),
                                      QStringLiteral("QTD. F. Popular"), QStringLiteral("Preço F. Popular")});
  // With this policy a right click on the grid shows the actions added to it, so the price change
  // needs no menu code of its own.
  grdProdutos->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* alterar = new QAction(QStringLiteral("Alterar Preço Farmácia Popular"), grdProdutos);
  grdProdutos->addAction(alterar);
  l->addWidget(grdProdutos);
  btnConfirmar = BotaoJanela(QStringLiteral("Confirmar"), "btnConfirmar");
  btnCancelar = BotaoJanela(QStringLiteral("Cancelar"), "btnCancelar");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(btnConfirmar);
  b->addWidget(btnCancelar);
  l->addLayout(b);
  // The one path to a new search: it copies the text and both options together, so the rules do
  // not search with a mix of old and new settings.
  auto pesquisa = [this] {
    r_.Texto = edtPesquisa->text();
    r_.ComEstoque = rbComEstoque->isChecked();
    r_.OrdenaPorDescricao = rbMedicamento->isChecked();
    Protegido([this] { r_.Pesquisa(); });
    Mostra();
  };
  connect(edtPesquisa, &QLineEdit::textChanged, this, [pesquisa](const QString& t) {
    // Emptying the field does not search, and the last list found stays in view.
    if (!t.isEmpty()) pesquisa();
  });
  // Connecting one button of the pair is enough: toggled fires both when it is switched on and
  // when it is switched off. Connecting both would search twice for each change.
  connect(rbTodos, &QRadioButton::toggled, this, pesquisa);
  // A change of order sorts the rows already found and does not search again.
  connect(rbMedicamento, &QRadioButton::toggled, this, [this] {
    r_.OrdenaPorDescricao = rbMedicamento->isChecked();
    r_.Ordena();
    Mostra();
  });
  connect(grdProdutos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    r_.Atual = grdProdutos->currentRow();
    r_.OrdenaPorColuna(coluna);
    Mostra();
  });
  // Changes the price of the current row. The grid is refilled afterwards, as the quantity and
  // price it shows may be the ones just changed.
  auto altera = [this] {
    r_.Atual = grdProdutos->currentRow();
    Protegido([this] { r_.AlterarPreco(); });
    Mostra();
  };
  connect(alterar, &QAction::triggered, this, altera);
  connect(btnConfirmar, &QPushButton::clicked, this, [this] {
    // The row goes to the rules before they confirm. Without a current row Atual is -1, and the
    // window is accepted all the same.
    r_.Atual = grdProdutos->currentRow();
    r_.Confirmar();
    accept();
  });
  // The rules are told of the cancelling before the window closes.
  connect(btnCancelar, &QPushButton::clicked, this, [this] {
    r_.Cancelar();
    reject();
  });
  resize(900, 480);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
  // Opens with a search for the text the caller put in r.Texto. Called directly, it also searches
  // for an empty text, which the field's own handler would skip.
  pesquisa();
}

// Refills the grid in the order of its titles, which is also the column number given to
// OrdenaPorColuna. The stock keeps up to three decimals, while the Farmácia Popular quantity is a
// whole number.
void TFLocalizaProdutoFP::Mostra()
{
  grdProdutos->setRowCount(int(r_.Linhas.size()));
  for (int i = 0; i < int(r_.Linhas.size()); ++i) {
    const auto& p = r_.Linhas[size_t(i)];
    Celula(grdProdutos, i, 0, p.Codigobarra);
    Celula(grdProdutos, i, 1, p.Descricao);
    Celula(grdProdutos, i, 2, p.Razaosocial);
    Celula(grdProdutos, i, 3, TextoNumero(p.Quantidade, 3));
    Celula(grdProdutos, i, 4, QString::number(p.Quantidadefarmaciapopular));
    Celula(grdProdutos, i, 5, TextoNumero(p.Precofp, 2));
  }
  if (r_.Atual >= 0) grdProdutos->selectRow(r_.Atual);
}

TFAlterarDadosProdutoFP::TFAlterarDadosProdutoFP(TAlterarDadosProdutoFPRegras& r, QWidget* parent)
    : TJanelaItem("FAlterarDadosProdutoFP", QStringLiteral("Alteração Dados Produto"), parent), r_(r)
{
  setWindowFlags(Qt::Tool);
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opened it
  auto* l = new QGridLayout(this);
  edtCod = Edit("edtCod", true);
  edtCod->setText(QString::number(r.Codproduto));
  edtCodBarras = Edit("edtCodBarras", true);
  edtCodBarras->setText(r.Codigobarra);
  edtMedicamento = Edit("edtMedicamento", true);
  edtMedicamento->setText(r.Descricao);
  edtQtdFP = Edit("edtQtdFP");
  // The quantity and the price travel as text in both directions. This window does not convert
  // them, so judging what was typed is left to Confirmar.
  edtQtdFP->setText(r.QtdFarmaciaPopular);
  edtPrecoFP = Edit("edtPrecoFP");
  edtPrecoFP->setText(r.PrecoFarmaciaPopular);
  // Five fields take rows 0 to 4, and the buttons then go into row 5.
  int n = 0;
  for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Cód", edtCod}, {"Cód. Barras", edtCodBarras}, {"Medicamento", edtMedicamento},
           {"QTD. Farmácia Popular", edtQtdFP}, {"Preço Farmacia Popular", edtPrecoFP}}) {
    l->addWidget(new QLabel(QString::fromUtf8(rotulo)), n, 0);
    l->addWidget(w, n++, 1);
  }
  btnConfirmar = BotaoJanela(QStringLiteral("Confirmar"), "btnConfirmar");
  btnCancelar = BotaoJanela(QStringLiteral("Cancelar"), "btnCancelar");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(btnConfirmar);
  b->addWidget(btnCancelar);
  l->addLayout(b, n, 0, 1, 2);
  connect(btnConfirmar, &QPushButton::clicked, this, [this] {
    r_.QtdFarmaciaPopular = edtQtdFP->text();
    r_.PrecoFarmaciaPopular = edtPrecoFP->text();
    // Stays false when Confirmar ends without an answer, and the window then remains open with the
    // typed values.
    bool ok = false;
    Protegido([&] { ok = r_.Confirmar(); });
    if (ok) accept();
  });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(sizeHint()); // a fixed-size window, as large as its contents
}

TFEstornoFP::TFEstornoFP(TEstornoFPRegras& r, QWidget* parent)
    : TJanelaItem("FEstornoFP", QStringLiteral("Estorno Farmácia Popular"), parent, false), r_(r)
{
  setWindowFlags(Qt::Tool);
  bv::ui::CentraAoMostrar(this); // on the screen, whoever opened it
  auto* l = new QVBoxLayout(this);
  grdItens = Grade("grdItens", {QStringLiteral("Cód."), QStringLiteral("Cód. Barras"), QStringLiteral("Medicamento"),
                                QStringLiteral("Qtd. Prescrita"), QStringLiteral("Retorno Medicamento"),
                                QStringLiteral("Retorno Solicitação")});
  l->addWidget(grdItens);
  btnEstornar = BotaoJanela(QStringLiteral("Estornar"), "btnEstornar");
  btnSair = BotaoJanela(QStringLiteral("Sair"), "btnSair");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(btnEstornar);
  b->addWidget(btnSair);
  l->addLayout(b);
  // The window closes after one attempt, whatever came of it. Its accepted result tells only that
  // the button was used; the outcome is in the rules' rows.
  connect(btnEstornar, &QPushButton::clicked, this, [this] {
    Protegido([this] { r_.Estornar(); });
    accept();
  });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
  resize(820, 360);
  setFixedSize(size().expandedTo(sizeHint())); // a fixed-size window, never narrower than its contents
  Mostra();
}

// Fills the grid once, from the constructor. No row is read back, because the reversal is asked
// for without naming an item.
void TFEstornoFP::Mostra()
{
  grdItens->setRowCount(int(r_.Linhas.size()));
  for (int i = 0; i < int(r_.Linhas.size()); ++i) {
    const auto& it = r_.Linhas[size_t(i)];
    Celula(grdItens, i, 0, QString::number(it.Codproduto));
    Celula(grdItens, i, 1, it.Codigobarras);
    Celula(grdItens, i, 2, it.Descricao);
    Celula(grdItens, i, 3, Quantidade(it.Quantidade));
    Celula(grdItens, i, 4, it.Msgestorno);
    Celula(grdItens, i, 5, it.Descmensagemerroestorno);
  }
}

} // namespace bv::farmacia::ui
