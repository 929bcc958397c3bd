#include "backoffice/ui/uListaOrdenacao.h"

#include "backoffice/cFuncoesModuloOrdenacao.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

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
  m.SqlLista = QStringLiteral("select op.codordenacao, op.nomeordenacao, op.posicionainiciolista from ordenacao op "
                              "where op.modulo = :modulo and op.tipo = 'ordenacao' order by op.nomeordenacao");
  m.Colunas = TColunasLista({{QStringLiteral("codordenacao"), QStringLiteral("op.codordenacao"), QStringLiteral("Código"),
                              TTipoColuna::Inteiro, 8},
                             {QStringLiteral("nomeordenacao"), QStringLiteral("op.nomeordenacao"),
                              QStringLiteral("Nome Ordenação"), TTipoColuna::Texto, 35},
                             {QStringLiteral("posicionainiciolista"), QStringLiteral("op.posicionainiciolista"),
                              QStringLiteral("Posicionar no Início da Lista"), TTipoColuna::Logico, 12}});
  m.CampoNome = QStringLiteral("nomeordenacao");
  m.TituloNome = QStringLiteral("Nome Ordenação");
  return m;
}

} // namespace

TFCadastroOrdenacao::TFCadastroOrdenacao(TCadastroPadrao& regras, TColunasLista colunas, QStringList visiveis,
                                         QWidget* parent)
    : TFCadastroPadrao(regras, parent), colunas_(std::move(colunas))
{
  setObjectName(QStringLiteral("FCadastroOrdenacao"));
  setWindowTitle(QStringLiteral("Cadastro Ordenação Filtro"));
  FechaAoGravar = false;
  DBEditC1 = Nomeado(new TDBEditC, "DBEditC1");
  DBEditC1->setEnabled(false);
  DBEditC1->Set_01Obrigatorio(true);
  DBEditC1->_03SomenteNumeros = true;
  TFCadastroPadrao::AdicionaCampo(QStringLiteral("Código"), DBEditC1, QStringLiteral("codordenacao"));
  DBEditC2 = Nomeado(new TDBEditC, "DBEditC2");
  DBEditC2->Set_01Obrigatorio(true);
  DBEditC2->_04VerificaDuplicado = true;
  DBEditC2->setMaxLength(200);
  TFCadastroPadrao::AdicionaCampo(QStringLiteral("Nome Ordenação"), DBEditC2, QStringLiteral("nomeordenacao"));
  DBCheckBox3 = Nomeado(new TDBCheckBoxC(QStringLiteral("Posicionar no Início da Lista")), "DBCheckBox3");
  TFCadastroPadrao::AdicionaCampo({}, DBCheckBox3, QStringLiteral("posicionainiciolista"));

  Panel1 = Nomeado(new QWidget(PainelSuperior), "Panel1");
  auto* h = new QHBoxLayout(Panel1);
  lbCampos = Nomeado(new QListWidget(Panel1), "lbCampos");
  h->addWidget(lbCampos, 1);
  auto* v = new QVBoxLayout;
  DBLookupComboBoxC1 = Nomeado(new QComboBox(Panel1), "DBLookupComboBoxC1");
  for (const QString& campo : visiveis)
    if (const TColunaLista* c = colunas_.PorCampo(campo)) DBLookupComboBoxC1->addItem(c->Titulo, c->Campo);
  DBCheckBox1 = Nomeado(new QCheckBox(QStringLiteral("Decrescente"), Panel1), "DBCheckBox1");
  BtnAdicionarCampo = Nomeado(new QPushButton(QStringLiteral("Novo"), Panel1), "BtnNovo");
  BtnExcluirCampo = Nomeado(new QPushButton(QStringLiteral("Excluir"), Panel1), "BtnApagar");
  BtnSubir = Nomeado(new QPushButton(QStringLiteral("Subir"), Panel1), "BtnSubir");
  BtnDescer = Nomeado(new QPushButton(QStringLiteral("Descer"), Panel1), "BtnDescer");
  for (QWidget* w : std::initializer_list<QWidget*>{DBLookupComboBoxC1, DBCheckBox1, BtnAdicionarCampo, BtnExcluirCampo,
                                                     BtnSubir, BtnDescer})
    v->addWidget(w);
  h->addLayout(v);
  static_cast<QGridLayout*>(PainelSuperior->layout())->addWidget(Panel1, 10, 0, 1, 2);
  HabilitaBotoesNavegacao(false);

  auto ligado = [this](const char* funcao, std::function<void()> f) {
    return [this, funcao, f] {
      try {
        f();
      } catch (const std::exception& E) {
        TFuncoesUteis::RegistraLog(QStringLiteral("Campos_Ordenacao"), QStringLiteral("ordenacaocampo"),
                                   QString::fromLatin1(funcao), QString::fromUtf8(E.what()));
        TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!"), TAPressioneESC);
      }
      CarregaCampos();
    };
  };
  connect(BtnAdicionarCampo, &QPushButton::clicked, this, [this] {
    AdicionaCampo(DBLookupComboBoxC1->currentData().toString(), DBCheckBox1->isChecked());
  });
  connect(BtnExcluirCampo, &QPushButton::clicked, this, ligado("Campos_OrdenacaoExcluir", [this] {
            const int r = lbCampos->currentRow();
            if (r < 0) {
              TFuncoesUteis::ExibeMensagem(QStringLiteral("Não Existe Informação A Ser Excluída!"), TAPressioneESC);
              return;
            }
            TCadastroPadrao campos(Regras().Contexto(), DescricaoCampos_Ordenacao());
            campos.Exclui(codigos_[size_t(r)]);
          }));
  connect(BtnSubir, &QPushButton::clicked, this, ligado("Campos_OrdenacaoSubir", [this] {
            if (lbCampos->currentRow() >= 0)
              Campos_OrdenacaoSubir(Regras().Contexto().Conexao, codigos_[size_t(lbCampos->currentRow())]);
          }));
  connect(BtnDescer, &QPushButton::clicked, this, ligado("Campos_OrdenacaoDescer", [this] {
            if (lbCampos->currentRow() >= 0)
              Campos_OrdenacaoDescer(Regras().Contexto().Conexao, codigos_[size_t(lbCampos->currentRow())]);
          }));
  // Sort fields need a saved ordering.
  Panel1->setEnabled(!regras.Inserindo());
  CarregaCampos();
}

void TFCadastroOrdenacao::DSTabelaStateChange()
{
  TFCadastroPadrao::DSTabelaStateChange();
  if (Panel1) Panel1->setEnabled(!Regras().Inserindo());
}

void TFCadastroOrdenacao::CarregaCampos()
{
  const int atual = lbCampos->currentRow();
  lbCampos->clear();
  codigos_.clear();
  const int32_t cod = Regras().Codigo();
  bv::db::Query q(Regras().Contexto().Conexao);
  q.SetSQL(QStringLiteral("select codordenacaocampo, caption, decrescente from ordenacaocampo where codordenacao = "
                          ":codordenacao order by posicao, codordenacaocampo"));
  q.ParamByName("codordenacao").SetAsInteger(cod);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    codigos_.push_back(q.Fields(0).AsInteger());
    lbCampos->addItem(q.Fields(1).AsString() + (q.Fields(2).AsBoolean() ? QStringLiteral(" (Decrescente)") : QString()));
  }
  if (atual >= 0 && atual < lbCampos->count()) lbCampos->setCurrentRow(atual);
}

bool TFCadastroOrdenacao::AdicionaCampo(const QString& campo, bool decrescente)
{
  const TColunaLista* c = colunas_.PorCampo(campo);
  if (!c || Regras().Inserindo()) return false;
  const int32_t ordem = Regras().Codigo();
  TCadastroPadrao campos(Regras().Contexto(), DescricaoCampos_Ordenacao());
  campos.Novo();
  campos.Tabela.FieldByName("codordenacao").SetAsInteger(ordem);
  campos.Tabela.FieldByName("campo").SetAsString(c->Campo);
  campos.Tabela.FieldByName("caption").SetAsString(c->Titulo);
  campos.Tabela.FieldByName("decrescente").SetAsBoolean(decrescente);
  campos.Tabela.FieldByName("posicao").SetAsInteger(Campos_OrdenacaoProximaPosicao(Regras().Contexto().Conexao, ordem));
  if (!campos.TestaCampoDuplicado(QStringLiteral("campo"), QStringLiteral("codordenacao"))) return false;
  const bool ok = campos.Grava();
  CarregaCampos();
  return ok;
}

TFListaOrdenacao::TFListaOrdenacao(TContextoRetaguarda ctx, const QString& ModuloOrigem, TColunasLista colunas,
                                   QStringList visiveis, QWidget* parent)
    : TFListaPadrao(std::move(ctx), ModuloOrdenacao(), parent),
      moduloOrigem_(ModuloOrigem), colunas_(std::move(colunas)), visiveis_(std::move(visiveis))
{
  Parametros[0] = {QStringLiteral("modulo"), ModuloOrigem};
  StatusBar[0]->parentWidget()->hide();
  BtnRelatorio->hide();
  BtnPesquisa->hide();
  dblOrdenacao->parentWidget()->hide();
  for (QAction* a : PopupLayout->actions())
    if (a->objectName() == u"Ordenao1") a->setVisible(false);
}

TFCadastroPadrao* TFListaOrdenacao::CriaCadastro(TCadastroPadrao& regras)
{
  return new TFCadastroOrdenacao(regras, colunas_, visiveis_, this);
}

void TFListaOrdenacao::AoNovo(TCadastroPadrao& regras)
{
  regras.Tabela.FieldByName("modulo").SetAsString(moduloOrigem_);
}

void ChamaListaOrdenacao(const TContextoRetaguarda& ctx, const QString& Modulo, const TColunasLista& colunas,
                         const QStringList& visiveis, QWidget* parent)
{
  TFListaOrdenacao w(ctx, Modulo, colunas, visiveis, parent);
  w.exec();
  TFuncoesUteis::LiberaMemoria();
}
