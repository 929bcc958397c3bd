/*
 * Fills in a new customer on the request's TabCliente, in a modal window whose fields and
 * mandatory marks depend on Pedido.Offline. The constructor builds and binds the controls; the
 * first showEvent runs Mostra, which reads the settings, fills the look-ups and has
 * TCadastroClienteRegras prepare the row. Confirma leaves the saving to those rules and accepts
 * only when they agree, while Cancela drops the pending changes and rejects. Escape and the
 * window's close are ignored, so that one of the two buttons decides. The request is held by
 * reference and must outlive the window.
 */
#include "backoffice/ui/uCadastroClienteUtil.h"

#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/UCadastroBairro.h"
#include "frame/bvGuarda.h"
#include "frame/uCadastroClienteRegras.h"
#include "frame/uDMUteis.h"
#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uSelecioneacidadeRegras.h"
#include "platform/db/Field.h"
#include "platform/ui/bvComponentes.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

// The CEP typed in the mask "99999-999", the hyphen stored; an edit without digits stores nothing.
class TDBEditCep final : public TDBEditC {
public:
  explicit TDBEditCep(QWidget* parent) : TDBEditC(parent)
  {
    setInputMask(QStringLiteral("99999-999;_"));
    // Drops what textEdited already calls on this edit, so that the handler below is the one that
    // writes the field. It has to come before the connect, which has the same receiver and would
    // be dropped with the rest.
    QObject::disconnect(this, &QLineEdit::textEdited, this, nullptr);
    // The text comes with the mask's hyphen, so an emptied edit still gives "-"; the test for
    // digits turns that into an empty string, while "12345-678" is stored as it stands.
    QObject::connect(this, &QLineEdit::textEdited, this,
                     [this](const QString& t) { GravaCampo(SomenteNumeros(t).isEmpty() ? QString() : t); });
  }
};

// Runs an action under the guard, named by window and routine, as in
// "TFCadastroClienteUtil.FormShow".
template <class F>
void Protegido(const char* Funcao, const QString& TextoBanco, F&& f)
{
  bv::TGuarda::Protege(QStringLiteral("TFCadastroClienteUtil.") + QLatin1String(Funcao), TextoBanco, f);
}

// The rows of a list as (key, text), the list opened or read again.
std::vector<std::pair<QVariant, QString>> Itens(bv::db::Query& q, const char* chave, const char* texto)
{
  if (q.Active())
    q.Refresh();
  else
    q.Open();
  std::vector<std::pair<QVariant, QString>> r;
  // Looked up once before the loop: the same field objects give the values of whichever row the
  // query is on.
  bv::db::Field& k = q.FieldByName(QLatin1String(chave));
  bv::db::Field& t = q.FieldByName(QLatin1String(texto));
  // Starting with First makes the result independent of the row the query stood on before.
  for (q.First(); !q.Eof(); q.Next())
    r.emplace_back(k.AsInteger(), t.AsString());
  return r;
}

} // namespace

// The leading comma makes the first item empty, so that the state can be left blank.
QStringList TFCadastroClienteUtil::UFs()
{
  return QStringLiteral(",AC,AL,AM,AP,BA,CE,DF,ES,EX,GO,MA,MG,MS,MT,PA,PB,PE,PI,PR,RJ,RN,RO,RR,RS,SC,SE,SP,TO").split(u',');
}

TFCadastroClienteUtil::TFCadastroClienteUtil(TPedidoCadastroCliente& Pedido, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Pedido(Pedido)
{
  const bool online = !Pedido.Offline;
  setObjectName(online ? QStringLiteral("FCadastroClienteUtil")
                       : QStringLiteral("FCadastroClienteUtilOffline"));
  setWindowTitle(QStringLiteral("Cadastrar Cliente"));
  setModal(true);
  bv::ui::CentraAoMostrar(this);
  bv::db::Query* t = &Pedido.TabCliente;
  auto* grade = new QGridLayout;
  grade->setVerticalSpacing(2);
  int linha = 0;
  // A control under its caption label at (row, column), bound to its column.
  auto campo = [&](const QString& rotulo, QWidget* w, TDadosControleC* c, const char* coluna, int coluna0,
                   int largura = 1, bool titulo = true) {
    auto* l = new QLabel(rotulo, this);
    grade->addWidget(l, linha, coluna0, 1, largura);
    grade->addWidget(w, linha + 1, coluna0, 1, largura);
    // Ties the caption to its control; only "Insc. Est. / RG" passes false and goes without.
    if (titulo) c->_02Titulo = l;
    c->SetCampo(t, QLatin1String(coluna));
    return l;
  };
  auto edit = [&](const char* nome, int tamanho) {
    auto* e = Nomeado(new TDBEditC(this), nome);
    // A size of 0 sets no limit here, as for DBCODIGO and DBLIMITE.
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
  };
  DBCODIGO = edit("DBCODIGO", 0);
  DBCODIGO->setEnabled(false);
  // The caption is kept because Mostra changes it when the settings show the record-card code
  // instead.
  lbCodigo = Nomeado(campo(QStringLiteral("Código"), DBCODIGO, DBCODIGO, "codcliente", 0), "lbCodigo");
  DBRAZAOSOCIALNOME = edit("DBRAZAOSOCIALNOME", 65);
  campo(QStringLiteral("Razão Social / Nome"), DBRAZAOSOCIALNOME, DBRAZAOSOCIALNOME, "razaosocialnome", 1, 4);
  // A line of fields takes two grid rows, captions at linha and controls at linha + 1, hence the
  // step of 2.
  linha += 2;
  DBCNPJCPF = edit("DBCNPJCPF", 18);
  campo(QStringLiteral("CPF / CNPJ"), DBCNPJCPF, DBCNPJCPF, "cnpjcpf", 0, 2);
  DBINSCRICAOESTADUALRG = edit("DBINSCRICAOESTADUALRG", 20);
  campo(QStringLiteral("Insc. Est. / RG"), DBINSCRICAOESTADUALRG, DBINSCRICAOESTADUALRG,
        "inscricaoestadualrg", 2, 1, false);
  DBORGAOEMISSOR = edit("DBORGAOEMISSOR", 5);
  campo(QStringLiteral("Órg. Emissor"), DBORGAOEMISSOR, DBORGAOEMISSOR, "orgaoemissor", 3);
  DBUFEXPEDITOR = Nomeado(new TDBComboBoxC(this), "DBUFEXPEDITOR");
  DBUFEXPEDITOR->addItems(UFs());
  campo(QStringLiteral("UF"), DBUFEXPEDITOR, DBUFEXPEDITOR, "ufexpeditor", 4);
  linha += 2;
  DBLOGRADOURO = edit("DBLOGRADOURO", 41);
  campo(QStringLiteral("Endereço"), DBLOGRADOURO, DBLOGRADOURO, "logradouro", 0, 3);
  DBNUMERO = edit("DBNUMERO", 20);
  campo(QStringLiteral("Nº"), DBNUMERO, DBNUMERO, "numero", 3);
  DBCOMPLEMENTO = edit("DBCOMPLEMENTO", 40);
  campo(QStringLiteral("Complemento"), DBCOMPLEMENTO, DBCOMPLEMENTO, "complemento", 4);
  linha += 2;
  // A control with its search button beside it.
  auto comBotao = [this](QWidget* w, QPushButton*& botao, const char* nome) {
    // Set through the reference, so the member already points to its button when the constructor
    // connects it further down.
    botao = Nomeado(new QPushButton(QStringLiteral("..."), this), nome);
    auto* caixa = new QWidget(this);
    auto* h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(w, 1);
    h->addWidget(botao);
    return caixa;
  };
  DBBAIRRO = edit("DBBAIRRO", 41);
  // The box with the button goes into the grid, but the column is bound to the edit inside it.
  campo(QStringLiteral("Bairro"), comBotao(DBBAIRRO, btnPesquisaBairro, "btnPesquisaBairro"), DBBAIRRO, "bairro", 0,
        2);
  DBCIDADE = new TDBLookupComboBoxC(this, QStringLiteral("DBCIDADE"));
  campo(QStringLiteral("Cidade"), comBotao(DBCIDADE, btnLocalizaCidade, "btnLocalizaCidade"), DBCIDADE,
        "codcidade", 2, 2);
  DBCEP = Nomeado(new TDBEditCep(this), "DBCEP");
  campo(QStringLiteral("CEP"), DBCEP, DBCEP, "cep", 4);
  linha += 2;
  DBTELEFONE = edit("DBTELEFONE", 14);
  DBTELEFONE->_03SomenteNumeros = true;
  campo(QStringLiteral("Telefone"), DBTELEFONE, DBTELEFONE, "telefone", 0);
  DBCELULAR = edit("DBCELULAR", 14);
  DBCELULAR->_03SomenteNumeros = true;
  campo(QStringLiteral("Celular"), DBCELULAR, DBCELULAR, "celular", 1);
  DBCONTATO = edit("DBCONTATO", 30);
  campo(QStringLiteral("Contato"), DBCONTATO, DBCONTATO, "contato", 2);
  DBNASCIMENTO = Nomeado(new TDBDateEditC(this), "DBNASCIMENTO");
  campo(QStringLiteral("Data Nascimento"), DBNASCIMENTO, DBNASCIMENTO, "nascimento", 3);
  linha += 2;
  DBEMAIL = edit("DBEMAIL", online ? 1000 : 100);
  campo(QStringLiteral("E-Mail"), DBEMAIL, DBEMAIL, "email", 0, 2);
  DBPONTOREFERENCIA = edit("DBPONTOREFERENCIA", 41);
  campo(QStringLiteral("Ponto de Referência"), DBPONTOREFERENCIA, DBPONTOREFERENCIA, "pontoreferencia", 2, 3);
  linha += 2;
  // These controls are made in both modes, so their pointers are valid everywhere; only online do
  // they get a column and a place in the grid.
  DBLIMITE = edit("DBLIMITE", 0);
  DBLIMITE->_03SomenteNumeros = true;
  DBDIAFIXOARECEBER = edit("DBDIAFIXOARECEBER", 2);
  DBDIAFIXOARECEBER->_03SomenteNumeros = true;
  DBESTILOCLIENTE = new TDBLookupComboBoxC(this, QStringLiteral("DBESTILOCLIENTE"));
  DBTIPOCLIENTE = new TDBLookupComboBoxC(this, QStringLiteral("DBTIPOCLIENTE"));
  pnTeclado = Nomeado(new QFrame(this), "pnTeclado");
  if (online) {
    campo(QStringLiteral("Limite"), DBLIMITE, DBLIMITE, "limite", 0);
    campo(QStringLiteral("Dia Fixo A Receber"), DBDIAFIXOARECEBER, DBDIAFIXOARECEBER, "diafixoareceber", 1);
    campo(QStringLiteral("Estilo Cliente"), DBESTILOCLIENTE, DBESTILOCLIENTE, "codestilocliente", 2);
    campo(QStringLiteral("Tipo Cliente"), DBTIPOCLIENTE, DBTIPOCLIENTE, "codtipocliente", 3, 2);
    linha += 2;
    pnTeclado->setFixedHeight(230);
    auto* lt = new QVBoxLayout(pnTeclado);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(
        Nomeado(new bv::ui::TTouchKeyboard(bv::ui::TLayoutTeclado::Completo, pnTeclado), "TouchKeyboard1"));
  } else {
    // Apart from the neighbourhood button, these have no place in a layout when offline and would
    // be drawn over the window's corner if left visible.
    for (QWidget* w : std::initializer_list<QWidget*>{DBLIMITE, DBDIAFIXOARECEBER, DBESTILOCLIENTE,
                                                      DBTIPOCLIENTE, btnPesquisaBairro, pnTeclado})
      w->hide();
  }
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "btnConfirmar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
  // In a dialog a push button is auto-default unless told otherwise, and Enter in an edit would
  // then click one of these.
  for (QPushButton* b : {btnPesquisaBairro, btnLocalizaCidade, btnConfirmar, btnCancelar})
    b->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  auto* janela = new QVBoxLayout(this);
  // The window is held to its layout's size hint: the user cannot resize it, and it shrinks by
  // itself when the keyboard is hidden.
  janela->setSizeConstraint(QLayout::SetFixedSize);
  janela->addLayout(grade);
  janela->addLayout(botoes);
  if (online) janela->addWidget(pnTeclado);
  // The marks as laid out; showing the window settles them by the settings.
  for (TDadosControleC* c : std::initializer_list<TDadosControleC*>{
           DBRAZAOSOCIALNOME, DBCNPJCPF, DBLOGRADOURO, DBNUMERO, DBBAIRRO, DBCIDADE, DBCEP})
    c->Set_01Obrigatorio(online);
  DBCODIGO->Set_01Obrigatorio(true);
  new bv::ui::TKitEnterTab(this);

  DBCNPJCPF->_OnExit = [this](QObject*) { SaiDocumento(); };
  connect(btnLocalizaCidade, &QPushButton::clicked, this, [this] { LocalizaCidade(); });
  connect(btnPesquisaBairro, &QPushButton::clicked, this, [this] { PesquisaBairro(); });
  connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirma(); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancela(); });
}

void TFCadastroClienteUtil::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  if (mostrado_) return;
  // Set before Mostra runs, so that a later show event never prepares another new row over the one
  // being filled in.
  mostrado_ = true;
  Protegido("FormShow", QStringLiteral("Erro ao abrir o cliente"), [this] { Mostra(); });
}

void TFCadastroClienteUtil::Mostra()
{
  const bool online = !Pedido.Offline;
  if (online) {
    // Hiding the keyboard shrinks the window after it was placed: it goes back to the middle of the screen.
    TFuncoesUteis::OcultaTeclado(this, false);
    // Laid out at once, so that the centring below measures the window without the keyboard and
    // not its former size.
    if (layout()) layout()->activate();
    bv::ui::CentraNaTela(this);
  }
  // Read before the rest, as the marks, the code's caption and its column depend on it; Confirma
  // later passes the same settings to the rules.
  Config = TConfigCadastroCliente::Le(Pedido.TabCliente.GetConnection(), Pedido.Offline);
  CamposFacultativos = Config.CamposFacultativos;
  // Without the DMUteis module the two combos stay unfilled and the registration goes on.
  if (online && DMUteis) {
    DBESTILOCLIENTE->SetLista(Itens(DMUteis->qListaEstiloCliente, "codestilocliente", "descricao"));
    DBTIPOCLIENTE->SetLista(Itens(DMUteis->qListaTipoCliente, "codtipocliente", "descricao"));
  }
  DBCIDADE->SetLista(Itens(Pedido.QListaCidade, "codcidade", "nomecidade"));
  // The outcome is reset first, so that a request used before does not keep its earlier customer.
  Pedido.CodCliente = 0;
  Pedido.confirmou = false;
  // Must come before the name and document are written, as they go into the row prepared here.
  TCadastroClienteRegras::PreparaNovo(Pedido);
  // Only what was given: an empty name or document leaves the column as it is.
  bv::db::Query& t = Pedido.TabCliente;
  if (!Pedido.Nome.isEmpty()) t.FieldByName(QStringLiteral("razaosocialnome")).SetAsString(Pedido.Nome);
  if (!Pedido.CPF.isEmpty()) t.FieldByName(QStringLiteral("cnpjcpf")).SetAsString(Pedido.CPF);
  // With CamposFacultativos on, an online registration makes all of these optional, whatever the
  // settings say of birth date and telephone. Otherwise those two follow their own settings in
  // both modes, and the remaining six are made mandatory only online; offline they stay as the
  // constructor left them. The name and the city are not touched here, so they keep the
  // constructor's mark.
  if (online && CamposFacultativos) {
    for (TDadosControleC* c :
         std::initializer_list<TDadosControleC*>{DBNASCIMENTO, DBTELEFONE, DBCNPJCPF, DBINSCRICAOESTADUALRG,
                                                 DBLOGRADOURO, DBNUMERO, DBBAIRRO, DBCEP})
      c->Set_01Obrigatorio(false);
  } else {
    DBNASCIMENTO->Set_01Obrigatorio(Config.NascimentoObrigatorio);
    DBTELEFONE->Set_01Obrigatorio(Config.TelefoneObrigatorio);
    if (online)
      for (TDadosControleC* c : std::initializer_list<TDadosControleC*>{
               DBCNPJCPF, DBINSCRICAOESTADUALRG, DBLOGRADOURO, DBNUMERO, DBBAIRRO, DBCEP})
        c->Set_01Obrigatorio(true);
  }
  lbCodigo->setText(Config.ExibeCodFicha ? QStringLiteral("Cód. Ficha") : QStringLiteral("Código"));
  // Bound again because the constructor chose codcliente before the settings were known.
  DBCODIGO->SetCampo(&Pedido.TabCliente,
                     Config.ExibeCodFicha ? QStringLiteral("codigoficha") : QStringLiteral("codcliente"));
  DBRAZAOSOCIALNOME->setFocus();
}

// Runs when the document edit is left: the text is checked and formatted, and the result goes into
// the row. An empty edit returns before the row is touched, an empty result clears the column, and
// an exception is told to the operator and goes no further.
void TFCadastroClienteUtil::SaiDocumento()
{
  const QString texto = DBCNPJCPF->text().trimmed();
  if (texto.isEmpty()) return;
  try {
    bv::db::Field& f = Pedido.TabCliente.FieldByName(QStringLiteral("cnpjcpf"));
    // Done before Edit, so that a document that makes it throw does not put a browsing row into
    // editing.
    const QString formatado = ValidaFormataCPFCNPJ(texto);
    // A row being inserted or edited already takes values; only a browsing one has to be opened
    // for change.
    if (Pedido.TabCliente.State() == bv::db::dsBrowse) Pedido.TabCliente.Edit();
    if (formatado.isEmpty())
      f.Clear();
    else
      f.SetAsString(formatado);
  } catch (const std::exception&) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Valor digitado incorreto."), TAPressioneESC);
    DBCONTATO->setFocus();
  }
}

void TFCadastroClienteUtil::LocalizaCidade()
{
  Protegido("btnLocalizaCidadeClick", QStringLiteral("Erro ao listar as cidades"), [this] {
    // Built on the query that also fills the city combo and on the customer row being edited, with
    // the window's own mode passed along.
    TSelecaoCidadeRegras r(Pedido.QListaCidade, Pedido.TabCliente);
    r.Offline = Pedido.Offline;
    bv::ui::GetPresenter()->MostrarJanela(r);
    DBCIDADE->setFocus();
  });
}

void TFCadastroClienteUtil::PesquisaBairro()
{
  // Not run under Protegido, as the search logs and shows its own failures. "nome" is the column
  // of the chosen neighbourhood that goes into the customer's field.
  bv::retaguarda::bairro::Pesquisa(*DBBAIRRO, QStringLiteral("nome"));
  DBBAIRRO->setFocus();
}

void TFCadastroClienteUtil::Confirma()
{
  Protegido("btnConfirmarClick", QStringLiteral("Erro ao gravar o cliente"), [this] {
    // On a refusal the window stays open with the focus on the name, to be corrected and confirmed
    // again; an exception does not reach accept either.
    if (TCadastroClienteRegras::Confirma(Pedido, Config))
      accept();
    else
      DBRAZAOSOCIALNOME->setFocus();
  });
}

void TFCadastroClienteUtil::Cancela()
{
  Protegido("btnCancelarClick", QStringLiteral("Erro ao cancelar o cliente"), [this] {
    // Cleared before the row is touched, so the request says "not confirmed" even when a later
    // step throws.
    Pedido.confirmou = false;
    Pedido.CodCliente = 0;
    bv::db::Query& t = Pedido.TabCliente;
    // Two steps, in this order: Cancel ends the edit or insert in progress, and CancelUpdates then
    // drops changes already posted but still pending.
    if (t.State() == bv::db::dsEdit || t.State() == bv::db::dsInsert) t.Cancel();
    if (t.UpdatesPending()) t.CancelUpdates();
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação Cancelada Com Sucesso!"), TAPressioneESC);
  });
  // Kept outside the guarded steps, so that leaving the window is not one of the things skipped
  // when a step there throws.
  reject();
}

void TFCadastroClienteUtil::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) return; // only the two buttons leave the window
  QDialog::keyPressEvent(e);
}

void TFCadastroClienteUtil::closeEvent(QCloseEvent* e)
{
  // QDialog's own handler would reject the window, leaving the pending row in place and skipping
  // the message that Cancela gives.
  e->ignore();
}
