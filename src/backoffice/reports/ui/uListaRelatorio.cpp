#include "backoffice/reports/ui/uListaRelatorio.h"

#include "backoffice/reports/uConsultaRelatorio.h"
#include "backoffice/reports/uImprimeRelatorio.h"
#include "backoffice/ui/uListaPadrao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/report/bvImpressao.h"
#include "platform/report/ui/bvVisualizador.h"
#include "platform/ui/bvComponentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using bv::ui::Nomeado;
using namespace bv::retaguarda;
using namespace bv::retaguarda::relatorio;

namespace {

QPushButton* Botao(QWidget* pai, QBoxLayout* l, const char* nome, const QString& texto,
                   const QString& dica = {})
{
  auto* b = Nomeado(new QPushButton(texto, pai), nome);
  b->setToolTip(dica);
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

QTableWidgetItem* Item(const QString& texto, int32_t codigo = 0)
{
  auto* i = new QTableWidgetItem(texto);
  i->setData(Qt::UserRole, codigo);
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

int32_t CodigoDaLinha(const QTableWidget* g)
{
  const int r = g->currentRow();
  return r < 0 || !g->item(r, 0) ? 0 : g->item(r, 0)->data(Qt::UserRole).toInt();
}

void Falha(const QString& funcao, const std::exception& e)
{
  TFuncoesUteis::RegistraLog(kModulo, QStringLiteral("relatorio"), funcao,
                             TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro no relatório")), true);
}

// A routine of a window: a failure logged under the module and shown, never raised out of a handler.
void Guarda(const QString& funcao, const std::function<void()>& f)
{
  try {
    f();
  } catch (const std::exception& e) {
    Falha(funcao, e);
  }
}

// A choice among texts, asked in a small dialog.
class TFEscolha final : public QDialog {
public:
  TFEscolha(const QString& titulo, QWidget* parent) : QDialog(parent)
  {
    setWindowTitle(titulo);
    form = new QFormLayout(this);
    auto* botoes = new QHBoxLayout;
    auto* ok = Botao(this, botoes, "BtnConfirmar", QStringLiteral("Confirmar"), QStringLiteral("F9"));
    auto* cancela = Botao(this, botoes, "BtnCancelar", QStringLiteral("Cancelar"), QStringLiteral("F10"));
    form->addRow(botoes);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
  }
  QComboBox* Combo(const char* nome, const QString& rotulo)
  {
    auto* c = Nomeado(new QComboBox(this), nome);
    form->insertRow(form->rowCount() - 1, rotulo, c);
    return c;
  }
  QLineEdit* Edit(const char* nome, const QString& rotulo)
  {
    auto* e = Nomeado(new QLineEdit(this), nome);
    form->insertRow(form->rowCount() - 1, rotulo, e);
    return e;
  }
  QFormLayout* form;
};

} // namespace

TFListaRelatorio::TFListaRelatorio(TListaDoRelatorio lista, QWidget* parent)
    : QDialog(parent), ModuloRelatorio(lista.Modulo), lista_(std::move(lista)),
      mod_(lista_.Contexto.Conexao, lista_.Colunas)
{
  setObjectName(QStringLiteral("FListaRelatorio"));
  setWindowTitle(QStringLiteral("Lista Relatório"));
  auto* l = new QVBoxLayout(this);
  DGLista = Grade(this, "DGLista",
                  {QStringLiteral("Código"), QStringLiteral("Nome Relatório"), QStringLiteral("Orientação")});
  l->addWidget(DGLista);
  auto* b = new QHBoxLayout;
  BtnNovo = Botao(this, b, "BtnNovo", QStringLiteral("Novo"), QStringLiteral("F1"));
  BtnAlterar = Botao(this, b, "BtnAlterar", QStringLiteral("Alterar"), QStringLiteral("F2"));
  BtnApagar = Botao(this, b, "BtnApagar", QStringLiteral("Excluir"), QStringLiteral("F3"));
  BtnRelatorio = Botao(this, b, "BtnRelatorio", QStringLiteral("Relatório"), QStringLiteral("F7"));
  BtnSair = Botao(this, b, "BtnSair", QStringLiteral("Sair"), QStringLiteral("F9"));
  l->addLayout(b);
  BtnNovo->setShortcut(Qt::Key_F1);
  BtnAlterar->setShortcut(Qt::Key_F2);
  BtnApagar->setShortcut(Qt::Key_F3);
  BtnRelatorio->setShortcut(Qt::Key_F7);
  BtnSair->setShortcut(Qt::Key_F9);
  connect(BtnNovo, &QPushButton::clicked, this, [this] { RelatorioNovo(); });
  connect(BtnAlterar, &QPushButton::clicked, this, [this] { RelatorioAlterar(); });
  connect(BtnApagar, &QPushButton::clicked, this, [this] { RelatorioExcluir(); });
  connect(BtnRelatorio, &QPushButton::clicked, this, [this] { Imprime(); });
  connect(BtnSair, &QPushButton::clicked, this, &QDialog::accept);
  resize(640, 420);
  Guarda(QStringLiteral("Lista"), [this] { Recarrega(); });
}

void TFListaRelatorio::Recarrega()
{
  const int32_t atual = CodigoAtual();
  DGLista->setRowCount(0);
  for (const TItemListaRelatorio& r : mod_.Lista(ModuloRelatorio)) {
    const int i = DGLista->rowCount();
    DGLista->insertRow(i);
    DGLista->setItem(i, 0, Item(QString::number(r.Codrelatorio), r.Codrelatorio));
    DGLista->setItem(i, 1, Item(r.Nomerelatorio));
    DGLista->setItem(i, 2, Item(r.Orientacao));
    if (r.Codrelatorio == atual || (atual == 0 && i == 0)) DGLista->setCurrentCell(i, 0);
  }
}

int32_t TFListaRelatorio::CodigoAtual() const
{
  return CodigoDaLinha(DGLista);
}

void TFListaRelatorio::RelatorioNovo()
{
  Guarda(QStringLiteral("RelatorioNovo"), [this] {
    QString nome;
    if (!TFuncoesUteis::ObterCampo(QStringLiteral("Cadastro Relatório"), QStringLiteral("Nome Relatório"),
                                   nome, 150, 1))
      return;
    const int32_t cod = mod_.Novo(ModuloRelatorio, nome, lista_.Grade);
    TFCadastroRelatorio w(mod_, lista_, cod, true, this);
    w.exec();
    Recarrega();
  });
}

void TFListaRelatorio::RelatorioAlterar()
{
  Guarda(QStringLiteral("RelatorioAlterar"), [this] {
    const int32_t cod = CodigoAtual();
    if (cod <= 0) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Alterada!"), TAPressioneESC);
      return;
    }
    if (mod_.Carrega(cod).Fornecido()) {
      TFuncoesUteis::ExibeMensagem(MensagemRelatorioFornecido(), TAPressioneESC);
      return;
    }
    TFCadastroRelatorio w(mod_, lista_, cod, false, this);
    w.exec();
    Recarrega();
  });
}

void TFListaRelatorio::RelatorioExcluir()
{
  const int32_t cod = CodigoAtual();
  if (cod <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Excluída!"), TAPressioneESC);
    return;
  }
  try {
    if (mod_.Carrega(cod).Fornecido()) {
      TFuncoesUteis::ExibeMensagem(MensagemRelatorioFornecido(), TAPressioneESC);
      return;
    }
    if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), TASimNao))
      return;
    mod_.Exclui(cod, lista_.Contexto);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLog(kModulo, QStringLiteral("relatorio"), QStringLiteral("RelatorioExcluir"),
                               e.what(), false);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Foi Possível Excluir o Registro Selecionado!"),
                                 TAPressioneESC);
  }
  Guarda(QStringLiteral("RelatorioExcluir"), [this] { Recarrega(); });
}

void TFListaRelatorio::Imprime()
{
  Guarda(QStringLiteral("ImprimeRelatorioCadastrado"),
         [this] { ImprimeRelatorioCadastrado(lista_, CodigoAtual(), this); });
}

TFCadastroRelatorio::TFCadastroRelatorio(TModuloRelatorio& mod, const TListaDoRelatorio& lista,
                                         int32_t Codigo, bool Novo, QWidget* parent)
    : QDialog(parent), mod_(mod), lista_(lista), codigo_(Codigo), novo_(Novo)
{
  setObjectName(QStringLiteral("FCadastroRelatorio"));
  setWindowTitle(QStringLiteral("Cadastro Relatório"));
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtNomeRelatorio = Nomeado(new QLineEdit(this), "edtNomeRelatorio");
  edtNomeRelatorio->setMaxLength(150);
  f->addRow(QStringLiteral("Nome Relatório"), edtNomeRelatorio);
  auto* o = new QHBoxLayout;
  rbRetrato = Nomeado(new QRadioButton(QStringLiteral("Retrato"), this), "rbRetrato");
  rbPaisagem = Nomeado(new QRadioButton(QStringLiteral("Paisagem"), this), "rbPaisagem");
  o->addWidget(rbRetrato);
  o->addWidget(rbPaisagem);
  f->addRow(QStringLiteral(" Orientação "), o);
  edtTamanho = Nomeado(new QLineEdit(this), "edtTamanho");
  edtTamanho->setValidator(new QIntValidator(0, 99, edtTamanho));
  f->addRow(QStringLiteral("Tamanho"), edtTamanho);
  cbZebrar = Nomeado(new QCheckBox(QStringLiteral("Zebrar Linhas"), this), "cbZebrar");
  f->addRow(cbZebrar);
  l->addLayout(f);

  pcRelatorio = Nomeado(new QTabWidget(this), "pcRelatorio");
  auto aba = [&](const QString& titulo, QTableWidget* g, bool mover, std::function<void()> novo) {
    auto* w = new QWidget(pcRelatorio);
    auto* v = new QVBoxLayout(w);
    v->addWidget(g);
    auto* b = new QHBoxLayout;
    if (mover) {
      connect(Botao(w, b, "BtnSobe", QStringLiteral("▲")), &QPushButton::clicked, this,
              [this, g] { Move(g, -1); });
      connect(Botao(w, b, "BtnDesce", QStringLiteral("▼")), &QPushButton::clicked, this,
              [this, g] { Move(g, +1); });
    }
    connect(Botao(w, b, "BtnNovo", QStringLiteral("Novo"), QStringLiteral("F1")), &QPushButton::clicked, this,
            novo);
    connect(Botao(w, b, "BtnExcluir", QStringLiteral("Excluir"), QStringLiteral("F3")), &QPushButton::clicked,
            this, [this, g] { ExcluiLinha(g); });
    v->addLayout(b);
    pcRelatorio->addTab(w, titulo);
  };
  DGCampos = Grade(this, "DGCampos",
                   {QStringLiteral("Campo"), QStringLiteral("Largura"), QStringLiteral("Totalizar"),
                    QStringLiteral("Alinhamento"), QStringLiteral("Formatação")});
  DGFiltro = Grade(this, "DGFiltro",
                   {QStringLiteral("Campo"), QStringLiteral("Filtro"), QStringLiteral("Valor Padrao")});
  DGOrdenacao = Grade(this, "DGOrdenacao",
                      {QStringLiteral("Campo"), QStringLiteral("Decrescente"), QStringLiteral("Sequência")});
  aba(QStringLiteral("Campos"), DGCampos, true, [this] { NovoCampoCalculado(); });
  aba(QStringLiteral("Filtro"), DGFiltro, false, [this] { NovoFiltro(); });
  aba(QStringLiteral("Ordenação"), DGOrdenacao, true, [this] { NovaOrdenacao(); });
  l->addWidget(pcRelatorio);
  PopupCampos = new QMenu(this);
  PopupCampos->setObjectName(QStringLiteral("PopupCampos"));
  auto acao = [this](const QString& texto, const char* nome, const char* rotina, std::function<void()> f) {
    QAction* a = PopupCampos->addAction(texto);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, [this, rotina, f] {
      Guarda(QLatin1String(rotina), [this, f] {
        GravaCampos();
        f();
        Carrega();
      });
    });
  };
  acao(QStringLiteral("Desmarcar Todos"), "DesmarcarTodos1", "DesmarcarTodos",
       [this] { mod_.MarcaTodos(codigo_, false); });
  acao(QStringLiteral("Marcar Todos"), "MarcarTodos1", "MarcarTodos", [this] { mod_.MarcaTodos(codigo_, true); });
  acao(QStringLiteral("Excluír Não Marcados"), "ExcluirNaoMarcados1", "ExcluirNaoMarcados",
       [this] { mod_.ExcluiNaoMarcados(codigo_); });
  acao(QStringLiteral("Restaurar Campos"), "RestaurarCampos1", "CarregaCamposRelatorio", [this] {
    if (TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Carregar Novamente os Campos Para Este Relatório"),
                                     TASimNao))
      mod_.CarregaCamposRelatorio(codigo_, lista_.Grade);
  });
  DGCampos->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DGCampos, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupCampos->popup(DGCampos->viewport()->mapToGlobal(p)); });
  auto* b = new QHBoxLayout;
  BtnConfirmar = Botao(this, b, "BtnConfirmar", QStringLiteral("Confirmar"), QStringLiteral("F9"));
  BtnCancelar = Botao(this, b, "BtnCancelar", QStringLiteral("Cancelar"), QStringLiteral("F10"));
  BtnConfirmar->setShortcut(Qt::Key_F9);
  BtnCancelar->setShortcut(Qt::Key_F10);
  l->addLayout(b);
  connect(BtnConfirmar, &QPushButton::clicked, this, [this] { Confirma(); });
  connect(BtnCancelar, &QPushButton::clicked, this, [this] { Cancela(); });
  resize(760, 560);
  Guarda(QStringLiteral("ChamaCadastroRelatorio"), [this] { Carrega(); });
}

void TFCadastroRelatorio::Carrega()
{
  def_ = mod_.Carrega(codigo_);
  edtNomeRelatorio->setText(def_.Nomerelatorio);
  (def_.Orientacao == u"Retrato" ? rbRetrato : rbPaisagem)->setChecked(true);
  edtTamanho->setText(QString::number(def_.Tamanhofonte));
  cbZebrar->setChecked(def_.Zebrado);
  DGCampos->setRowCount(0);
  for (const TCampoRelatorio& c : def_.Campos) {
    const int i = DGCampos->rowCount();
    DGCampos->insertRow(i);
    QTableWidgetItem* nome = Item(c.Caption, c.Codrelatoriocampo);
    nome->setFlags(nome->flags() | Qt::ItemIsUserCheckable);
    nome->setCheckState(c.Visivel ? Qt::Checked : Qt::Unchecked);
    DGCampos->setItem(i, 0, nome);
    auto* largura = new QTableWidgetItem(QString::number(c.Largura));
    DGCampos->setItem(i, 1, largura);
    const bool totalizavel = c.Tipocampo == u"TFloatField" || c.Calculado();
    auto* total = Nomeado(new QCheckBox(DGCampos), "cbTotalizar");
    total->setChecked(c.Totalizar);
    total->setEnabled(totalizavel && !c.Calculado());
    DGCampos->setCellWidget(i, 2, total);
    auto* alinha = Nomeado(new QComboBox(DGCampos), "cbAlinhamento");
    alinha->addItems(Alinhamentos());
    alinha->setCurrentText(c.Alinhamento);
    DGCampos->setCellWidget(i, 3, alinha);
    auto* formato = Nomeado(new QComboBox(DGCampos), "cbFormatacao");
    formato->addItems(Formatos());
    formato->setCurrentText(c.Formato);
    formato->setEnabled(totalizavel);
    DGCampos->setCellWidget(i, 4, formato);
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
}

void TFCadastroRelatorio::GravaCampos()
{
  for (int i = 0; i < DGCampos->rowCount() && size_t(i) < def_.Campos.size(); ++i) {
    TCampoRelatorio c = def_.Campos[size_t(i)];
    c.Visivel = DGCampos->item(i, 0)->checkState() == Qt::Checked;
    c.Largura = DGCampos->item(i, 1)->text().replace(u',', u'.').toDouble();
    c.Totalizar = static_cast<QCheckBox*>(DGCampos->cellWidget(i, 2))->isChecked();
    c.Alinhamento = static_cast<QComboBox*>(DGCampos->cellWidget(i, 3))->currentText();
    c.Formato = static_cast<QComboBox*>(DGCampos->cellWidget(i, 4))->currentText();
    mod_.AtualizaCampo(c);
  }
}

void TFCadastroRelatorio::Confirma()
{
  Guarda(QStringLiteral("RelatorioGravar"), [this] {
    if (edtNomeRelatorio->text().trimmed().isEmpty()) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Verifique Os Campos Em Negrito!"), TAPressioneESC);
      return;
    }
    GravaCampos();
    def_.Nomerelatorio = edtNomeRelatorio->text();
    def_.Orientacao = rbRetrato->isChecked() ? QStringLiteral("Retrato") : QStringLiteral("Paisagem");
    def_.Tamanhofonte = edtTamanho->text().toInt();
    def_.Zebrado = cbZebrar->isChecked();
    mod_.GravaCabecalho(def_);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação realizada com sucesso!"), TAPressioneESC);
    accept();
  });
}

void TFCadastroRelatorio::Cancela()
{
  Guarda(QStringLiteral("RelatorioCancelar"), [this] {
    if (novo_) mod_.Exclui(codigo_, lista_.Contexto);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação Cancelada Com Sucesso!"), TAPressioneESC);
    reject();
  });
}

void TFCadastroRelatorio::NovoCampoCalculado()
{
  Guarda(QStringLiteral("ChamaCadastroCampoCalculado"), [this] {
    GravaCampos();
    def_ = mod_.Carrega(codigo_);
    TFEscolha w(QStringLiteral("Cadastro Campo"), this);
    QLineEdit* campo = w.Edit("edtCampo", QStringLiteral("Campo"));
    QLineEdit* formula = w.Edit("edtFormula", QStringLiteral("Fórmula"));
    QComboBox* lista = w.Combo("cbListaCampos", QStringLiteral("Lista de Campos"));
    for (const TCampoRelatorio* c : TModuloRelatorio::CamposCalculaveis(def_))
      lista->addItem(c->Caption);
    auto* adiciona = Nomeado(new QPushButton(QStringLiteral("+"), &w), "BtnAdicionaCampo");
    w.form->insertRow(w.form->rowCount() - 1, adiciona);
    connect(adiciona, &QPushButton::clicked, &w, [=] {
      formula->setText(formula->text() + QStringLiteral(" \"") + lista->currentText() +
                       QStringLiteral("\" "));
    });
    if (w.exec() != QDialog::Accepted) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação Cancelada Com Sucesso!"), TAPressioneESC);
      return;
    }
    TCampoRelatorio c;
    c.Caption = campo->text();
    c.Formula = formula->text();
    c.Tipocampo = kCalculado;
    mod_.GravaCampoCalculado(codigo_, c);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação realizada com sucesso!"), TAPressioneESC);
    Carrega();
  });
}

void TFCadastroRelatorio::NovoFiltro()
{
  Guarda(QStringLiteral("ChamaCadastroFiltro"), [this] {
    GravaCampos(); // the columns' edits are kept when the tabs are loaded again
    def_ = mod_.Carrega(codigo_);
    TFEscolha w(QStringLiteral("Cadastro Filtro"), this);
    QComboBox* campo = w.Combo("cbCampo", QStringLiteral("Campo"));
    QComboBox* filtro = w.Combo("cbFiltro", QStringLiteral("Filtro"));
    QLineEdit* valor = w.Edit("edtValorPadrao", QStringLiteral("Valor Padrão"));
    for (const TCampoRelatorio& c : def_.Campos)
      if (!c.Calculado() && c.Tipocampo != u"TBooleanField") campo->addItem(c.Caption, c.Campo);
    auto escolhe = [=] {
      filtro->clear();
      valor->clear();
      if (const TColunaLista* col = lista_.Colunas.PorCampo(campo->currentData().toString()))
        filtro->addItems(FiltrosDoTipo(NomeClasseCampo(col->Tipo)));
    };
    connect(campo, &QComboBox::currentIndexChanged, &w, escolhe);
    escolhe();
    if (w.exec() != QDialog::Accepted) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação Cancelada Com Sucesso!"), TAPressioneESC);
      return;
    }
    TFiltroRelatorio f;
    f.Campo = campo->currentData().toString();
    f.Filtro = filtro->currentText();
    f.Valorpadrao = valor->text();
    mod_.GravaFiltro(codigo_, f);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação realizada com sucesso!"), TAPressioneESC);
    Carrega();
  });
}

void TFCadastroRelatorio::NovaOrdenacao()
{
  Guarda(QStringLiteral("ChamaCadastroOrdenacaoRelatorio"), [this] {
    GravaCampos();
    def_ = mod_.Carrega(codigo_);
    TFEscolha w(QStringLiteral("Ordenação"), this);
    QComboBox* campo = w.Combo("cbCampo", QStringLiteral("Campo"));
    auto* desc = Nomeado(new QCheckBox(QStringLiteral("Decrescente"), &w), "cbDecrescente");
    w.form->insertRow(w.form->rowCount() - 1, desc);
    for (const TCampoRelatorio& c : def_.Campos)
      if (c.Visivel && !c.Calculado() && c.Tipocampo != u"TBooleanField") campo->addItem(c.Caption, c.Campo);
    if (w.exec() != QDialog::Accepted) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação Cancelada Com Sucesso!"), TAPressioneESC);
      return;
    }
    mod_.GravaOrdenacao(codigo_, {0, campo->currentData().toString(), {}, desc->isChecked(), 0});
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação realizada com sucesso!"), TAPressioneESC);
    Carrega();
  });
}

void TFCadastroRelatorio::ExcluiLinha(QTableWidget* g)
{
  const int32_t cod = CodigoDaLinha(g);
  if (cod <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Excluída!"), TAPressioneESC);
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), TASimNao))
    return;
  try {
    if (g == DGCampos) GravaCampos();
    if (g == DGCampos)
      mod_.ExcluiCampo(cod);
    else if (g == DGFiltro)
      mod_.ExcluiFiltro(cod);
    else
      mod_.ExcluiOrdenacao(cod);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLog(kModulo, QStringLiteral("relatorio"), QStringLiteral("Excluir"), e.what(),
                               false);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!"),
                                 TAPressioneESC);
  }
  Guarda(QStringLiteral("AbreListasRelatorio"), [this] { Carrega(); });
}

void TFCadastroRelatorio::Move(QTableWidget* g, int delta)
{
  Guarda(QStringLiteral("SobeCampo"), [&] {
    const int32_t cod = CodigoDaLinha(g);
    if (cod <= 0) return;
    const int linha = g->currentRow();
    if (g == DGCampos) {
      GravaCampos();
      mod_.MoveCampo(codigo_, cod, delta);
    } else {
      mod_.MoveOrdenacao(codigo_, cod, delta);
    }
    Carrega();
    g->setCurrentCell(std::clamp(linha + delta, 0, std::max(0, g->rowCount() - 1)), 0);
  });
}

TFFiltroRelatorio::TFFiltroRelatorio(const TDefinicaoRelatorio& d, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FFiltroRelatorio"));
  setWindowTitle(QStringLiteral("Filtro Relatório"));
  setWindowFlags(Qt::Tool);
  auto* l = new QVBoxLayout(this);
  auto* area = Nomeado(new QScrollArea(this), "ScrollBox1");
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  auto* dentro = new QWidget(area);
  auto* v = new QVBoxLayout(dentro);
  int y = 4;
  for (const TFiltroRelatorio& f : d.Filtros) {
    v->addWidget(new QLabel(f.Caption + QStringLiteral(" (") + f.Filtro + u')', dentro));
    QLineEdit* e = nullptr;
    if (f.Tipocampo != u"TDateField") {
      e = Nomeado(new QLineEdit(f.Valorpadrao, dentro), "edtFiltro");
      v->addWidget(e);
    }
    Edits.push_back(e);
    y += 40;
  }
  v->addStretch();
  area->setWidget(dentro);
  l->addWidget(area);
  auto* b = new QHBoxLayout;
  BtnCancelar = Botao(this, b, "BtnCancelar", QStringLiteral("Cancelar"), QStringLiteral("F10"));
  BtnSuporte = Botao(this, b, "BtnSuporte", QStringLiteral("Suporte"), QStringLiteral("F7"));
  BtnConfirmar = Botao(this, b, "BtnConfirmar", QStringLiteral("Confirmar"), QStringLiteral("F9"));
  l->addLayout(b);
  const int h = y + 85;
  resize(h < 650 ? 230 : 255, h < 650 ? h : 440);
  connect(BtnConfirmar, &QPushButton::clicked, this, [this] {
    Confirmou = true;
    accept();
  });
  connect(BtnCancelar, &QPushButton::clicked, this, [this] {
    Confirmou = false;
    reject();
  });
  connect(BtnSuporte, &QPushButton::clicked, this, [] { TFuncoesUteis::AbreSuporteRemoto(); });
}

QStringList TFFiltroRelatorio::Valores() const
{
  QStringList r;
  for (const QLineEdit* e : Edits)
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
  const TDefinicaoRelatorio d = mod.Carrega(codrelatorio);
  QStringList valores;
  if (!d.Filtros.empty()) {
    TFFiltroRelatorio f(d, parent);
    f.exec();
    if (!f.Confirmou) return;
    valores = f.Valores();
  }
  bv::db::Query q(lista.Contexto.Conexao);
  AbreConsultaRelatorio(q, lista.SqlLista, lista.Colunas, d, valores, lista.PreencherParametros);
  bv::db::Query e(lista.Contexto.Conexao);
  e.SetSQL(QStringLiteral("select razaosocial from emitente order by codemitente limit 1"));
  e.Open();
  q.DisableControls();
  bv::report::Relatorio r =
      MontaRelatorio(d, q, {e.IsEmpty() ? QString() : e.Fields(0).AsString(), QDateTime::currentDateTime()});
  const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
  bv::report::VisualizaRelatorio(
      p, [&p] { bv::report::Imprime(p, bv::report::ImpressoraPadrao()); }, parent);
  q.EnableControls();
}

void LigaRelatoriosNaLista(TFListaPadrao& lista)
{
  QObject::disconnect(lista.BtnRelatorio, &QPushButton::clicked, nullptr, nullptr);
  QObject::connect(lista.BtnRelatorio, &QPushButton::clicked, &lista, [&lista] {
    try {
      TListaDoRelatorio l;
      l.Contexto = lista.Contexto();
      l.Modulo = lista.Modulo().Cadastro.Modulo;
      l.SqlLista = lista.Modulo().SqlLista;
      l.Colunas = lista.Modulo().Colunas;
      l.Grade = ColunasDaLista(l.Colunas);
      const auto parametros = lista.Parametros;
      l.PreencherParametros = [parametros](bv::db::Query& q) {
        for (const TParametroC& p : parametros)
          if (!p.Campo.isEmpty() && !p.valor.isEmpty())
            if (bv::db::Param* par = q.FindParam(p.Campo)) par->SetAsString(p.valor);
      };
      TFListaRelatorio w(std::move(l), &lista);
      w.exec();
    } catch (const std::exception& e) {
      Falha(QStringLiteral("ChamaListaRelatorio"), e);
    }
  });
}
