/*
 * Lets the user maintain the saved orderings of a list, in windows nested one inside the other.
 * ChamaListaOrdenacao opens TFListaOrdenacao for the module it was called from; its dialog,
 * TFCadastroOrdenacao, edits one ordering and embeds TFListaCampos_Ordenacao with that ordering's
 * sort fields, each edited in TFCadastroCampos_Ordenacao. The columns and visible fields of the
 * calling list are handed down through all of them, because the innermost dialog offers them as
 * sort fields. An ordering must be saved before it can receive fields, since they refer to it by
 * its code.
 */
#include "backoffice/ui/uListaOrdenacao.h"

#include "backoffice/cFuncoesModuloOrdenacao.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

namespace {

TModuloRegistro ModuloOrdenacao()
{
  TModuloRegistro m;
  m.Cadastro = DescricaoOrdenacao();
  m.TituloLista = QStringLiteral("Lista Ordenação Filtro");
  m.TituloCadastro = QStringLiteral("Cadastro Ordenação Filtro");
  m.TituloHistorico = QStringLiteral("Histórico Ordenação Filtro");
  // The :modulo parameter is filled from Parametros[0], which TFListaOrdenacao sets to the calling
  // module, so the list holds that module's orderings alone.
  m.SqlLista =
      QStringLiteral("select op.codordenacao, op.nomeordenacao, op.posicionainiciolista from ordenacao op "
                     "where op.modulo = :modulo order by op.nomeordenacao");
  m.Colunas =
      TColunasLista({{QStringLiteral("codordenacao"), QStringLiteral("op.codordenacao"),
                      QStringLiteral("Código"), TTipoColuna::Inteiro, 8},
                     {QStringLiteral("nomeordenacao"), QStringLiteral("op.nomeordenacao"),
                      QStringLiteral("Nome Ordenação"), TTipoColuna::Texto, 35},
                     {QStringLiteral("posicionainiciolista"), QStringLiteral("op.posicionainiciolista"),
                      QStringLiteral("Posicionar no Início da Lista"), TTipoColuna::Logico, 12}});
  m.CampoNome = QStringLiteral("nomeordenacao");
  m.TituloNome = QStringLiteral("Nome Ordenação");
  return m;
}

TModuloRegistro ModuloCampos_Ordenacao()
{
  TModuloRegistro m;
  m.Cadastro = DescricaoCampos_Ordenacao();
  m.TituloLista = QStringLiteral("Campos Ordenação");
  m.TituloCadastro = QStringLiteral("Campos Ordenação");
  // Rows follow posicao, the value behind the sort sequence, and codordenacaocampo settles ties so
  // that the order stays the same between reads. The parameter must carry the name
  // TFListaCampos_Ordenacao puts in CampoPai.
  m.SqlLista = QStringLiteral(
      "select opc.codordenacaocampo, opc.codordenacao, opc.campo, opc.caption, opc.decrescente, "
      "opc.posicao from ordenacaocampo opc where opc.codordenacao = :codordenacao "
      "order by opc.posicao, opc.codordenacaocampo");
  m.Colunas = TColunasLista({{QStringLiteral("caption"), QStringLiteral("opc.caption"),
                              QStringLiteral("Coluna"), TTipoColuna::Texto, 30},
                             {QStringLiteral("decrescente"), QStringLiteral("opc.decrescente"),
                              QStringLiteral("Decrescente"), TTipoColuna::Logico, 10},
                             {QStringLiteral("posicao"), QStringLiteral("opc.posicao"),
                              QStringLiteral("Sequência"), TTipoColuna::Inteiro, 8}});
  return m;
}

} // namespace

TFCadastroCampos_Ordenacao::TFCadastroCampos_Ordenacao(TCadastroPadrao& regras, const TColunasLista& colunas,
                                                       const QStringList& visiveis, QWidget* parent)
    : TFCadastroBasicoPadrao(regras, parent), colunas_(colunas)
{
  setObjectName(QStringLiteral("FCadastroCampos_Ordenacao"));
  setWindowTitle(QStringLiteral("Campos Ordenação"));
  // The lookup has to exist before PreencheCamposGrid, which puts its list into it.
  DBLookupComboBoxC1 = new TDBLookupComboBoxC(nullptr, QStringLiteral("DBLookupComboBoxC1"));
  PreencheCamposGrid(visiveis);
  DBLookupComboBoxC1->Set_01Obrigatorio(true);
  DBLookupComboBoxC1->_04VerificaDuplicado = true;
  if (QLabel* l = AdicionaCampo(QStringLiteral("Coluna"), DBLookupComboBoxC1, QStringLiteral("campo")))
    l->setObjectName(QStringLiteral("Label1"));
  DBCheckBox1 = Nomeado(new TDBCheckBoxC(QStringLiteral("Decrescente")), "DBCheckBox1");
  AdicionaCampo({}, DBCheckBox1, QStringLiteral("decrescente"));
}

void TFCadastroCampos_Ordenacao::PreencheCamposGrid(const QStringList& visiveis)
{
  // The shown columns of the ordered list, by title.
  std::vector<std::pair<QVariant, QString>> itens;
  // The field name becomes the key that is stored and the title is what the user sees. A visible
  // field without a column description is left out.
  for (const QString& campo : visiveis)
    if (const TColunaLista* c = colunas_.PorCampo(campo)) itens.emplace_back(c->Campo, c->Titulo);
  // QString compares by character code and not by the language's alphabet, so accented letters
  // come after the plain ones: "Coluna" is placed before "Código", because ó has a higher code
  // than o.
  std::sort(itens.begin(), itens.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  DBLookupComboBoxC1->SetLista(std::move(itens));
}

void TFCadastroCampos_Ordenacao::AntesDeGravar()
{
  // The title is stored beside the field name because the list of sort fields reads its "Coluna"
  // column from opc.caption. If the chosen key matches no column, the caption is left as it is.
  if (const TColunaLista* c = colunas_.PorCampo(DBLookupComboBoxC1->KeyValue().toString()))
    Regras().Tabela.FieldByName("caption").SetAsString(c->Titulo);
}

TFListaCampos_Ordenacao::TFListaCampos_Ordenacao(TContextoRetaguarda ctx, TColunasLista colunas,
                                                 QStringList visiveis, QWidget* parent)
    : TFListaBasicoPadrao(std::move(ctx), ModuloCampos_Ordenacao(), parent), colunas_(std::move(colunas)),
      visiveis_(std::move(visiveis))
{
  setObjectName(QStringLiteral("FListaCampos_Ordenacao"));
  setWindowTitle(QStringLiteral("Campos Ordenação"));
  CampoPai = QStringLiteral("codordenacao");
  // Sorting by title is switched off here because the row order carries meaning: it is the
  // sequence that Subir and Descer change.
  DGLista->_01OrdenaPorTitulo = false;
  Panel1 = Nomeado(new QWidget(PainelLista), "Panel1");
  auto* v = new QVBoxLayout(Panel1);
  BtnSubir = Nomeado(new QPushButton(QStringLiteral("Subir"), Panel1), "BtnSubir");
  BtnDescer = Nomeado(new QPushButton(QStringLiteral("Descer"), Panel1), "BtnDescer");
  v->addWidget(BtnSubir);
  v->addStretch();
  v->addWidget(BtnDescer);
  PainelLista->layout()->addWidget(Panel1);
  // Both buttons share Move and differ only in the function they pass and the name it is reported
  // under.
  connect(BtnSubir, &QPushButton::clicked, this,
          [this] { Move("Campos_OrdenacaoSubir", &Campos_OrdenacaoSubir); });
  connect(BtnDescer, &QPushButton::clicked, this,
          [this] { Move("Campos_OrdenacaoDescer", &Campos_OrdenacaoDescer); });
}

void TFListaCampos_Ordenacao::Move(const char* funcao, void (*move)(bv::db::Connection*, int32_t))
{
  Guarda(QString::fromLatin1(funcao), [this, move] {
    const int32_t cod = CodigoAtual();
    // A code of zero or less means there is no row to move, as in an empty list.
    if (cod <= 0) return;
    // The move is made in the database first, then the rows are read again in their new order. The
    // search by key comes last, because the moved row now stands at another place and must be the
    // current one for a repeated click to move it further.
    move(Contexto().Conexao, cod);
    QLista.Refresh();
    PesquisaPadrao(Modulo().Cadastro.Chave, cod, QLista);
  });
}

TFCadastroPadrao* TFListaCampos_Ordenacao::CriaCadastro(TCadastroPadrao& regras)
{
  return new TFCadastroCampos_Ordenacao(regras, colunas_, visiveis_, this);
}

void TFListaCampos_Ordenacao::AoNovo(TCadastroPadrao& regras)
{
  // The position of a new field is asked for by the parent ordering's code, so CodigoPai must
  // already be that of the saved ordering.
  regras.Tabela.FieldByName("posicao").SetAsInteger(
      Campos_OrdenacaoProximaPosicao(Contexto().Conexao, CodigoPai));
}

TFCadastroOrdenacao::TFCadastroOrdenacao(TCadastroPadrao& regras, TColunasLista colunas, QStringList visiveis,
                                         QWidget* parent)
    : TFCadastroPadrao(regras, parent)
{
  setObjectName(QStringLiteral("FCadastroOrdenacao"));
  setWindowTitle(QStringLiteral("Cadastro Ordenação Filtro"));
  // The dialog stays open after saving, because the panel with the sort fields becomes usable only
  // once the ordering exists.
  FechaAoGravar = false;
  DBEditC1 = Nomeado(new TDBEditC, "DBEditC1");
  DBEditC1->setEnabled(false);
  DBEditC1->Set_01Obrigatorio(true);
  DBEditC1->_03SomenteNumeros = true;
  if (QLabel* l = AdicionaCampo(QStringLiteral("Código"), DBEditC1, QStringLiteral("codordenacao")))
    l->setObjectName(QStringLiteral("Label1"));
  DBEditC2 = Nomeado(new TDBEditC, "DBEditC2");
  DBEditC2->Set_01Obrigatorio(true);
  DBEditC2->_04VerificaDuplicado = true;
  DBEditC2->setMaxLength(200);
  if (QLabel* l = AdicionaCampo(QStringLiteral("Nome Ordenação"), DBEditC2, QStringLiteral("nomeordenacao")))
    l->setObjectName(QStringLiteral("Label2"));
  DBCheckBox3 = Nomeado(new TDBCheckBoxC(QStringLiteral("Posicionar no Início da Lista")), "DBCheckBox3");
  AdicionaCampo({}, DBCheckBox3, QStringLiteral("posicionainiciolista"));

  Panel1 = Nomeado(new QWidget(PainelSuperior), "Panel1");
  auto* h = new QHBoxLayout(Panel1);
  h->setContentsMargins(0, 0, 0, 0);
  ListaCampos =
      new TFListaCampos_Ordenacao(regras.Contexto(), std::move(colunas), std::move(visiveis), Panel1);
  // The parent code must be set before the embedded list is shown, as showing it opens its query.
  // For a new ordering DSTabelaStateChange replaces the code later.
  ListaCampos->CodigoPai = regras.Codigo();
  ListaCampos->DSPai = &regras.Tabela;
  h->addWidget(ListaCampos);
  // The cast relies on PainelSuperior having a grid layout. The panel takes row 10 and spans both
  // columns, below the fields added above.
  static_cast<QGridLayout*>(PainelSuperior->layout())->addWidget(Panel1, 10, 0, 1, 2);
  HabilitaBotoesNavegacao(false);
  // Sort fields need a saved ordering.
  Panel1->setEnabled(!regras.Inserindo());
}

void TFCadastroOrdenacao::DSTabelaStateChange()
{
  TFCadastroPadrao::DSTabelaStateChange();
  // A state change can arrive while the constructor is still adding fields, before Panel1 has been
  // built.
  if (!Panel1) return;
  Panel1->setEnabled(!Regras().Inserindo());
  // Saving a new ordering or moving to another one changes the code. If it goes from 0 to 12,
  // CodigoPai becomes 12 and a visible list is read again for ordering 12. A hidden list needs no
  // reading now, since showEvent will open it with the new code.
  if (ListaCampos->CodigoPai != Regras().Codigo()) {
    ListaCampos->CodigoPai = Regras().Codigo();
    if (ListaCampos->isVisible()) ListaCampos->IniciaLista();
  }
}

void TFCadastroOrdenacao::done(int r)
{
  // Qt sends no close event to a child widget when its dialog ends. Closing the list explicitly,
  // while it still exists, runs its closeEvent, which stores the grid's layout.
  ListaCampos->close();
  TFCadastroPadrao::done(r);
}

TFListaOrdenacao::TFListaOrdenacao(TContextoRetaguarda ctx, const QString& ModuloOrigem,
                                   TColunasLista colunas, QStringList visiveis, QWidget* parent)
    : TFListaPadrao(std::move(ctx), ModuloOrdenacao(), parent), moduloOrigem_(ModuloOrigem),
      colunas_(std::move(colunas)), visiveis_(std::move(visiveis))
{
  // The window type is a single value held in the masked bits, so the old type is cleared before
  // Qt::Tool is put in. The remaining window flags are kept.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  Parametros[0] = {QStringLiteral("modulo"), ModuloOrigem};
  StatusBar[0]->parentWidget()->hide();
  // Choosing an ordering is not offered in the list of orderings itself, so the lookup's panel is
  // hidden here and the matching menu entry below.
  dblOrdenacao->parentWidget()->hide();
  for (QAction* a : PopupLayout->actions())
    if (a->objectName() == u"Ordenao1") {
      a->setEnabled(false);
      a->setVisible(false);
    }
}

TFCadastroPadrao* TFListaOrdenacao::CriaCadastro(TCadastroPadrao& regras)
{
  return new TFCadastroOrdenacao(regras, colunas_, visiveis_, this);
}

void TFListaOrdenacao::BtnPesquisaClick()
{
  setFocus();
  bv::Indisponivel();
}

void TFListaOrdenacao::AoNovo(TCadastroPadrao& regras)
{
  // The new row gets the module the list filters by. Without it the saved ordering would not show
  // up in this list, nor among the calling module's orderings.
  regras.Tabela.FieldByName("modulo").SetAsString(moduloOrigem_);
}

void ChamaListaOrdenacao(const TContextoRetaguarda& ctx, const QString& Modulo, const TColunasLista& colunas,
                         const QStringList& visiveis, QWidget* parent)
{
  // The window is modal, so the caller goes on only after it is closed and can then load the
  // changed orderings.
  TFListaOrdenacao w(ctx, Modulo, colunas, visiveis, parent);
  w.exec();
  TFuncoesUteis::LiberaMemoria();
}
