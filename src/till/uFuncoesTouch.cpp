#include "till/uFuncoesTouch.h"

#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uOperador.h"
#include "till/uPDVInterno.h"
#include "till/uPrincipalRegras.h"

#include <memory>

ITelaTouch* TelaTouch = nullptr;

const bv::EntityMeta& TTileTouch::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TTileTouch>("uFuncoesTouch.TTileTouch")
                                       .prop(BV_MEMBRO(Codigo))
                                       .prop(BV_MEMBRO(Nome))
                                       .prop(BV_MEMBRO(Foto))
                                       .prop(BV_MEMBRO(Unidade))
                                       .prop(BV_MEMBRO(Preco))
                                       .prop(BV_MEMBRO(Quantidade))
                                       .prop(BV_MEMBRO(Posicao))
                                       .build();
  return m;
}

namespace {

namespace G = bv::pdv::ganchos;
using bv::pdv::Configuracao;

bool SoDigitos(const QString& t)
{
  if (t.isEmpty()) return false;
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

} // namespace

// ---- Tiles ----

TDMTouch& TDMTouch::DM()
{
  static const std::unique_ptr<TDMTouch> dm(new TDMTouch());
  return *dm;
}

TDMTouch::TDMTouch()
{
  QGrupo.SetSQL(QStringLiteral("select g.codgrupo as codigo, g.nomegrupo as nome, g.foto from grupo g where "
                               "g.exibirpdvtouch = true and "
                               "(select count(*) from produto p where p.codgrupo = g.codgrupo) > 0 "
                               "order by coalesce(g.posicaogrupotablet, 0), g.nomegrupo"));
  QGrupo.SetAutoPrepare(true);
  // The conditions are added at run time.
  QProduto.SetSQL(QStringLiteral("select p.codproduto as codigo, p.descricao as nome, p.unidademedida as unidade, "
                                 "p.preco, p.fotonobanco as foto, cast(p.quantidade as numeric(15, 2)) as quantidade, "
                                 "p.posicao from produto p order by case when "
                                 "coalesce(p.posicao, 0) >= 0 then p.posicao else p.codproduto end nulls last, "
                                 "p.codproduto"));
  QProduto.SetAutoPrepare(true);
}

std::vector<TTileTouch> TFuncoesTouch::Grupos()
{
  bv::db::Query& QGrupo = TDMTouch::DM().QGrupo;
  QGrupo.Close();
  QGrupo.SetConnection(&bv::pdv::Estacao().Conexao());
  QGrupo.Open();
  using T = TTileTouch;
  std::vector<TTileTouch> r = bv::LeLinhas<T>(QGrupo, {&T::Codigo, &T::Nome, &T::Foto});
  for (TTileTouch& t : r)
    t.Nome = t.Nome.left(40);
  return r;
}

std::vector<TTileTouch> TFuncoesTouch::Produtos(int codgrupo, const QString& busca)
{
  bv::db::Query& QProduto = TDMTouch::DM().QProduto;
  QProduto.Close();
  QProduto.SetConnection(&bv::pdv::Estacao().Conexao());
  QProduto.DeleteWhere();
  if (codgrupo > 0)
    QProduto.AddWhere(QStringLiteral("p.codgrupo = :codgrupo"));
  else if (SoDigitos(busca))
    QProduto.AddWhere(QStringLiteral("p.codproduto = :codproduto"));
  else
    QProduto.AddWhere(QStringLiteral("p.descricao ilike :descricao"));
  QProduto.AddWhere(QStringLiteral("coalesce(p.inativo, false) = false"));
  if (Configuracao("pdvsomentecomercializavel")) QProduto.AddWhere(QStringLiteral("p.classe = 'Comercializável'"));
  if (codgrupo > 0)
    QProduto.ParamByName(QStringLiteral("codgrupo")).SetAsInteger(codgrupo);
  else if (SoDigitos(busca))
    QProduto.ParamByName(QStringLiteral("codproduto")).SetAsLargeInt(busca.left(18).toLongLong());
  else
    QProduto.ParamByName(QStringLiteral("descricao")).SetAsString(u'%' + busca + u'%');
  QProduto.Open();
  std::vector<TTileTouch> r = bv::LeLinhas<TTileTouch>(QProduto);
  for (TTileTouch& t : r) {
    t.Nome = t.Nome.left(50);
    t.CodigoDoProduto = QStringLiteral("Cód.: %1").arg(t.Codigo).left(16);
  }
  return r;
}

// ---- The band's routines ----

void TFuncoesTouch::ConfiguraTelaTouch()
{
  const bool touch = Configuracao("pdvtouch");
  if (!TelaTouch) return;
  TelaTouch->ModoTouch(touch);
  if (!touch) return;
  CriaDMTouch();
  ExibeGruposTouch();
  AbreGruposTouch();
}

void TFuncoesTouch::CriaDMTouch()
{
  TDMTouch::DM(); // its making touches no database: nothing to fail
}

void TFuncoesTouch::ExibeGruposTouch()
{
  if (TelaTouch) TelaTouch->PaginaGrupos();
}

void TFuncoesTouch::AbreGruposTouch()
{
  if (TelaTouch) TelaTouch->MostraGrupos(Grupos());
}

void TFuncoesTouch::ListaProdutosGrupo(int codgrupo)
{
  if (codgrupo <= 0 || !TelaTouch) return;
  TelaTouch->MostraProdutos(Produtos(codgrupo));
  TelaTouch->PaginaProdutos();
}

void TFuncoesTouch::LocalizaProdutoTouch()
{
  QString texto;
  if (!TFuncoesUteis::ObterCampo(QStringLiteral("Localiza Produto"), QStringLiteral(" Código  / Descrição"), texto) ||
      texto.trimmed().isEmpty())
    return;
  const auto produtos = Produtos(0, texto);
  if (TelaTouch) TelaTouch->MostraProdutos(produtos);
  if (produtos.empty()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Produto Não Localizado."), TAPressioneESC);
    if (TelaTouch) TelaTouch->PaginaGrupos();
    return;
  }
  if (TelaTouch) TelaTouch->PaginaProdutos();
}

void TFuncoesTouch::LancaProdutoTouch(int codproduto, const QString& unidademedida, double preco)
{
  if (codproduto <= 0 || bv::pdv::CaixaBloqueado()) return;
  TPedidoInsereProduto janela;
  janela.Preco = preco;
  janela.Quantidade = 1;
  if (Configuracao("balancaintegrada") && unidademedida.toUpper() == u"KG") {
    const double peso = TPDV::LePesoBalanca(1);
    if (bv::pdv::Estacao().LeituraBalanca().Liberado && peso > 0) janela.Quantidade = peso;
  }
  {
    bv::db::Query q(&bv::pdv::Estacao().Conexao());
    q.SetSQL(QStringLiteral("select descricao from produto where codproduto = :codproduto"));
    q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
    q.Open();
    if (!q.IsEmpty()) janela.Descricao = q.Fields(0).AsString();
  }
  if (!MostraJanelaPDV(janela) || janela.Quantidade < 0.0001) return;
  TPDV::LancaItem(janela.Quantidade, QString(), QString::number(codproduto), QStringLiteral("*"), true);
}

void TFuncoesTouch::AvancaListaTouch()
{
  if (TelaTouch) TelaTouch->Rola(1);
}

void TFuncoesTouch::VoltaListaTouch()
{
  if (TelaTouch) TelaTouch->Rola(-1);
}

void TFuncoesTouch::VoltaParaGrupos()
{
  if (!TelaTouch || !TelaTouch->EmProdutos()) return;
  AbreGruposTouch();
  TelaTouch->PaginaGrupos();
}

// ---- The options panel ----

const QStringList& TOpcoesTouchRegras::Botoes()
{
  static const QStringList b = {
      // left column
      QStringLiteral("Inicia Venda"), QStringLiteral("Finaliza Venda"), QStringLiteral("Consulta Produto"),
      QStringLiteral("Cancela Item"), QStringLiteral("Cancelar Venda"), QStringLiteral("Desc. / Acr. Item"),
      QStringLiteral("Cupom de Troca"), QStringLiteral("Abrir Gaveta"), QStringLiteral("Importar"),
      QStringLiteral("Atualizar Preço"), QStringLiteral("Minimizar"),
      // right column
      QStringLiteral("Operador"), QStringLiteral("Recarga Celular"), QStringLiteral("Configuração"),
      QStringLiteral("Reimprimir Gerencial"), QStringLiteral("Importar Itens"), QStringLiteral("Limite"),
      QStringLiteral("Presentes"), QStringLiteral("Cor"), QStringLiteral("Suporte"), QStringLiteral("Manutenção"),
      QStringLiteral("Fechar PDV"), QStringLiteral("Voltar")};
  return b;
}

bool TOpcoesTouchRegras::Dispensa(const QString& botao)
{
  return botao != u"Inicia Venda" && botao != u"Manutenção";
}

void TOpcoesTouchRegras::Executa(const QString& b, bool& Sair)
{
  Sair = false;
  // A blocked till offers only the supervisor menu and the way out, as its keys do.
  if (b != u"Operador" && b != u"Fechar PDV" && b != u"Voltar" && bv::pdv::CaixaBloqueado()) return;
  if (b == u"Inicia Venda") TPrincipalRegras::IniciaVenda();
  else if (b == u"Finaliza Venda") TPrincipalRegras::FechaVenda();
  else if (b == u"Consulta Produto") TPDV::AbreConsultaProduto();
  else if (b == u"Cancela Item") TPDV::CancelaItem(0);
  else if (b == u"Cancelar Venda") TPDV::CancelaVenda();
  else if (b == u"Desc. / Acr. Item") TPDV::AbreDescontoAcrescimoItem();
  else if (b == u"Cupom de Troca") TPDV::AbreCupomDeTroca(0);
  else if (b == u"Abrir Gaveta") {
    if (Configuracao("pdvabrirgavetacomsenha") &&
        !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Abertura de Gaveta"), QStringLiteral("TFPrincipal")))
      return;
    TPDV::AbreGaveta(0);
  } else if (b == u"Importar") TPrincipalRegras::Comando(G::ChamaImportacao);
  // Updating the prices reloads the product list; it never hides the program.
  else if (b == u"Atualizar Preço") TPDV::AtualizaListaProdutos();
  else if (b == u"Minimizar") {
    if (TelaTouch) TelaTouch->Minimiza();
  } else if (b == u"Operador") TPrincipalRegras::AbreSupervisor(false); // the status line stays as it is
  else if (b == u"Recarga Celular") TPDV::EfetuaRecargaCelular();
  else if (b == u"Configuração") TPDV::AbreConfiguracaoMinima(true);
  else if (b == u"Reimprimir Gerencial") TPDV::ReimprimirGerencial();
  else if (b == u"Importar Itens") TPDV::AbreImportacaoItensCupomAnterior();
  else if (b == u"Limite") TPDV::AbreConsultaCliente();
  else if (b == u"Presentes") TPDV::AbreListaPresentes();
  else if (b == u"Cor") TPDV::AbreConfiguracaoCor();
  else if (b == u"Suporte") TPDV::AbreSuporte();
  else if (b == u"Manutenção") TPDV::VisualizarVendas();
  else if (b == u"Fechar PDV") Sair = TPrincipalRegras::ConfirmaSaida();
}

void TFuncoesTouch::AbreOpcoesTouch()
{
  TPedidoOpcoesTouch janela;
  MostraJanelaPDV(janela);
  if (janela.Sair && TelaTouch) TelaTouch->Fecha();
}
