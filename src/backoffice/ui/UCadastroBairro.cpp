/*
 * Runs the neighbourhood windows: the entry form, the management list, the search and a fee
 * lookup. The search's buttons reach the form through Novo and Alterar, which share ChamaCadastro,
 * while the management list leaves the work to its base class and supplies the form in
 * CriaCadastro. Both lists ask PodeAlterar before changing a row. PesquisaBairro opens the search
 * for a bound edit and writes the chosen value into its field. The fee window works on the dataset
 * of the global DMBairro, which has to exist before the window is built.
 */
#include "backoffice/ui/UCadastroBairro.h"

#include "backoffice/bvModeloTabela.h"
#include "backoffice/cFuncoesModuloBairro.h"
#include "backoffice/dbDMBairro.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "entities/config/bvChavesConfig.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

namespace {

using bairro::kModulo;
using bairro::kTabela;

// The module's fee list; the module made first, a failure to make it raised.
bv::db::Query& ListaDeTaxas(bv::db::Connection* conn)
{
  bairro::CriarDM(conn);
  if (!DMBairro) throw bv::Exception(QStringLiteral("Conexão com o Banco de Dados Não Iniciada"));
  // The dataset belongs to DMBairro, so the reference is good only while the module lives.
  return DMBairro->QExibeBairro;
}

// Changing a neighbourhood needs an administrator while senhaadmalterarcadastrobairro is on.
bool PodeAlterar()
{
  const bool pedeSenha = DMConexao && bv::config::Logico(DMConexao->QConfiguracao, "senhaadmalterarcadastrobairro");
  return !pedeSenha || TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Alterou o cadastro"),
                                                            QStringLiteral("FPesquisaBairro"));
}

void Falha(const QString& rotina, const std::exception& E)
{
  FalhaRotina(kModulo, kTabela, rotina, E, QStringLiteral("Não Foi Possível Concluir a Operação!"));
}

// The register on a new row or on the list's current one ("Não Existe Informação A Ser Alterada!" when the
// list has none), the list read again afterwards.
void ChamaCadastro(const TContextoRetaguarda& ctx, TModeloTabela& lista, bool novo, QWidget* parent)
{
  // The form takes this object by reference, so it has to stay in scope until ExibeCadastroDaLista
  // has returned.
  TCadastroPadrao regras(ctx, ModuloBairro().Cadastro);
  if (novo) {
    regras.Novo();
  } else {
    bv::db::Query& q = lista.Query();
    // A closed or empty list gives code 0. When Alterar answers false, the call ends without
    // opening a form.
    const int32_t codigo = q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("codbairro")).AsInteger() : 0;
    if (!regras.Alterar(codigo)) return;
  }
  // The register shown and the list read again: a failure there is logged under this routine.
  try {
    ExibeCadastroDaLista(regras, lista, [parent](TCadastroPadrao& r) { return new TFCadastroBairro(r, parent); });
  } catch (const std::exception& E) {
    // Not passed on: LiberaMemoria below still runs, and the catch in Novo or Alterar does not
    // report the same failure again.
    Falha(QStringLiteral("ChamaCadastro"), E);
  }
  TFuncoesUteis::LiberaMemoria();
}

} // namespace

TFCadastroBairro::TFCadastroBairro(TCadastroPadrao& regras, QWidget* parent) : TFCadastroPadrao(regras, parent)
{
  setObjectName(QStringLiteral("FCadastroBairro"));
  setWindowTitle(QStringLiteral("Cadastro Bairro"));
  DBEditC1 = Nomeado(new TDBEditC, "DBEditC1");
  DBEditC1->setEnabled(false);
  DBEditC1->_03SomenteNumeros = true;
  DBEditC1->Set_01Obrigatorio(true);
  AdicionaCampo(QStringLiteral("Código"), DBEditC1, QStringLiteral("codbairro"));
  DBEditC2 = Nomeado(new TDBEditC, "DBEditC2");
  DBEditC2->Set_01Obrigatorio(true);
  DBEditC2->_04VerificaDuplicado = true;
  DBEditC2->setMaxLength(kTamanhoNomeBairro);
  AdicionaCampo(QStringLiteral("Descrição"), DBEditC2, QStringLiteral("nome"));
  DBEditC3 = Nomeado(new TDBEditC, "DBEditC3");
  DBEditC3->_03SomenteNumeros = true;
  DBEditC3->Set_01Obrigatorio(true); // a fee left empty (its letters dropped) is refused by its name
  AdicionaCampo(QStringLiteral("Taxa"), DBEditC3, QStringLiteral("taxa"));
  HabilitaBotoesNavegacao(true);
}

bool TFCadastroBairro::AntesDeNavegar()
{
  // A row being edited is saved before the form moves off it. Fecha is false so the form stays
  // open, and a refused save is returned as false.
  return !Regras().Editando() || bairro::Gravar(*this, false);
}

void TFCadastroBairro::BtnConfirmarClick()
{
  // Takes the focus from the field being typed in, so its focus-out handling and _OnExit run
  // before the save.
  setFocus();
  bairro::Gravar(*this, true);
}

void TFCadastroBairro::BtnCancelarClick()
{
  setFocus();
  bairro::Cancelar(*this);
}

bool bv::retaguarda::bairro::Gravar(TFCadastroBairro& Cadastro, bool Fecha)
{
  // A refused save leaves the form open with what was typed.
  if (!Cadastro.Gravar()) return false;
  if (Fecha) {
    // Closed before the message, so the operator reads it with the register already off the
    // screen.
    Cadastro.done(QDialog::Accepted);
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação realizada com sucesso!"), TAPressioneESC);
  }
  return true;
}

void bv::retaguarda::bairro::Cancelar(TFCadastroBairro& Cadastro)
{
  CancelaRegistro(Cadastro.Regras());
  Cadastro.done(QDialog::Rejected);
}

TFListaBairro::TFListaBairro(TContextoRetaguarda ctx, QWidget* parent) : TFListaPadrao(std::move(ctx), ModuloBairro(), parent)
{
}

TFCadastroPadrao* TFListaBairro::CriaCadastro(TCadastroPadrao& regras)
{
  // The list window is the form's parent and frees it with itself if it has not been deleted
  // sooner.
  return new TFCadastroBairro(regras, this);
}

void TFListaBairro::BtnAlterarClick()
{
  if (PodeAlterar()) TFListaPadrao::BtnAlterarClick();
}

TFPesquisaBairro::TFPesquisaBairro(TContextoRetaguarda ctx, QWidget* parent) : TFPesquisaPadrao(std::move(ctx), ModuloBairro(), parent)
{
  setWindowTitle(QStringLiteral("Pesquisa Bairro"));
  connect(BtnNovo, &QPushButton::clicked, this, [this] { BtnNovoClick(); });
  connect(BtnAlterar, &QPushButton::clicked, this, [this] { BtnAlterarClick(); });
}

void TFPesquisaBairro::showEvent(QShowEvent* e)
{
  TFPesquisaPadrao::showEvent(e);
  // Checked after the base handling, so an ordering already in place by then is kept; a list with
  // none is ordered by the name field.
  if (DGLista->Modelo() && QPesquisa.IndexFieldNames().trimmed().isEmpty()) {
    DGLista->Modelo()->LimparTitulos();
    DGLista->Ordenar(ModuloBairro().CampoNome);
    MudaLabelPesquisar();
  }
}

void bv::retaguarda::bairro::Novo(const TContextoRetaguarda& ctx, TModeloTabela& lista, QWidget* parent)
{
  try {
    ChamaCadastro(ctx, lista, true, parent);
  } catch (const std::exception& E) {
    // What fails while the form is shown is reported inside ChamaCadastro; this catch gets the
    // steps outside that block, such as starting the new row.
    Falha(QStringLiteral("Novo"), E);
  }
}

// Does not ask for the administrator itself: a caller has to settle that first, as BtnAlterarClick
// does with PodeAlterar.
void bv::retaguarda::bairro::Alterar(const TContextoRetaguarda& ctx, TModeloTabela& lista, QWidget* parent)
{
  try {
    ChamaCadastro(ctx, lista, false, parent);
  } catch (const std::exception& E) {
    Falha(QStringLiteral("Alterar"), E);
  }
}

void TFPesquisaBairro::BtnNovoClick()
{
  setFocus();
  bairro::Novo(Contexto(), *Modelo(), this);
  // The keyboard goes back to the list, on the row saved (Enter picks it).
  DGLista->setFocus();
}

void TFPesquisaBairro::BtnAlterarClick()
{
  setFocus();
  // A failure while asking counts as a refusal: pode stays false, the failure is reported, the row
  // is not opened, and the focus still returns to the list.
  bool pode = false;
  try {
    pode = PodeAlterar();
  } catch (const std::exception& E) {
    Falha(QStringLiteral("Alterar"), E);
  }
  if (pode) bairro::Alterar(Contexto(), *Modelo(), this);
  DGLista->setFocus();
}

// ListaDeTaxas raises when the module could not be made, so the constructor stops before creating
// its controls.
TFExibeBairro::TFExibeBairro(bv::db::Connection* conn, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), QExibeBairro(ListaDeTaxas(conn))
{
  setObjectName(QStringLiteral("FExibeBairro"));
  setWindowTitle(QStringLiteral("Bairros"));
  resize(520, 420);
  modelo_ = std::make_unique<TModeloTabela>(
      QExibeBairro,
      TColunasLista({{QStringLiteral("codbairro"), {}, QStringLiteral("Código"), TTipoColuna::Inteiro, 8, false},
                     {QStringLiteral("nome"), {}, QStringLiteral("Bairro"), TTipoColuna::Texto, 40},
                     ColunaMoeda(QStringLiteral("taxa"), {}, QStringLiteral("Taxa"), 12)}));
  auto* v = new QVBoxLayout(this);
  DBGridC1 = Nomeado(new TDBGridC(this), "DBGridC1");
  // The window owns the model through modelo_; the grid only points to it.
  DBGridC1->SetModelo(modelo_.get());
  // Column 1 is nome, which takes the width the others leave. Its section has to exist, so this
  // follows SetModelo.
  DBGridC1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  v->addWidget(DBGridC1, 1);
  edtPesquisa = Nomeado(new QLineEdit(this), "edtPesquisa");
  edtPesquisa->setPlaceholderText(QStringLiteral("DIGITE AQUI PARA PESQUISAR"));
  v->addWidget(edtPesquisa);
  lbSair = Nomeado(new QLabel(QStringLiteral("ESC - Sair"), this), "lbSair");
  v->addWidget(lbSair);
  connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { edtPesquisaChange(); });
}

// Defaulted here, where TModeloTabela is a complete type, which unique_ptr needs to delete it.
TFExibeBairro::~TFExibeBairro() = default;

void TFExibeBairro::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Qt places a dialog over its parent; without one it is centred on the primary screen. In a free
  // area of 1920 x 1040 from 0,0, a 520 x 420 window goes to 959 - 259 = 700, 519 - 209 = 310.
  if (!parentWidget())
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  // Closed and opened at each showing, so the rows are read afresh.
  QExibeBairro.Close();
  QExibeBairro.Open();
  // Cleared after Open: if a text was left from before, textChanged runs edtPesquisaChange, which
  // needs the dataset active to go to the first row.
  edtPesquisa->clear();
  edtPesquisa->setFocus();
}

// Runs at each change of the text and moves the dataset, not a filter, so the other rows stay in
// view. Typing "cen" looks for a name beginning that way in either letter case, such as "Centro".
// Locate's result is not used, so a text without a match brings no message.
void TFExibeBairro::edtPesquisaChange()
{
  if (!QExibeBairro.Active()) return;
  // Blanks alone go to the first row; otherwise the text as typed, blanks included.
  if (edtPesquisa->text().trimmed().isEmpty())
    QExibeBairro.First();
  else
    QExibeBairro.Locate(QStringLiteral("nome"), bv::Value(edtPesquisa->text()),
                        bv::db::loCaseInsensitive | bv::db::loPartialKey);
}

void TFExibeBairro::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

void ExibeBairro()
{
  bairro::CriarDM();
  // Ends quietly without a module; the window's constructor would raise instead.
  if (!DMBairro) return;
  TFExibeBairro w;
  w.exec();
}

// Coluna tells the search which column to hand back, and the value returns in ValorCampo. Failures
// are logged and shown here, so the caller does not see them.
void PesquisaBairro(TDBEditC& Edit, const QString& Coluna)
{
  try {
    bv::db::Field* f = Edit.Campo();
    // An unbound edit or a read-only field opens no window. The lines below use DataSet()
    // unchecked, counting on a field to come with its dataset.
    if (!f || f->ReadOnly()) return;
    // On the row's database; the logged-in employee keeps his layout of the search.
    TContextoRetaguarda ctx = DMConexao ? ContextoPrograma() : TContextoRetaguarda{};
    ctx.Conexao = Edit.DataSet()->GetConnection();
    // After the window is freed, whichever way it was left.
    const auto libera = qScopeGuard([] { TFuncoesUteis::LiberaMemoria(); });
    // Locals are destroyed in reverse order, so w has to be declared after libera for the window
    // to go first.
    TFPesquisaBairro w(ctx, Edit.window());
    w.Campo = Coluna;
    // Acceptance without a positive code is treated like a cancelled search.
    if (w.exec() != QDialog::Accepted || w.codigo <= 0) return;
    // A name longer than the customer's column would only fail when the customer is saved.
    if (f->Size() > 0 && w.ValorCampo.size() > f->Size()) {
      // A column of 20 refuses a name of 25 and the field keeps its value. A Size of 0 sets no
      // limit.
      TFuncoesUteis::ExibeMensagem(
          QStringLiteral("Bairro Com Mais de %1 Caracteres, Não Cabe no Cadastro do Cliente!").arg(f->Size()),
          TAPressioneESC);
      return;
    }
    bv::db::Query& q = *Edit.DataSet();
    // A row already being edited or inserted stays in that state. The value is not posted here;
    // saving or cancelling the row is left to the form that owns the edit.
    if (q.State() == bv::db::dsBrowse) q.Edit();
    f->SetAsString(w.ValorCampo);
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(kModulo, kTabela, QStringLiteral("Pesquisa"), QString::fromUtf8(E.what()));
    TFuncoesUteis::ExibeMensagem(
        TFuncoesUteis::MensagemOperador(E, QStringLiteral("Não Foi Possível Pesquisar os Bairros!")), TAPressioneESC);
  }
}
