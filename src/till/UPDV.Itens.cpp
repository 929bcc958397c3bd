/*
 * Puts items into the till's current sale. LancaItem turns what was scanned or typed into a
 * product, a quantity and a price: it locates the product in the list held in memory, reads the
 * rest with LeEntrada's single statement and applies the weighing, bar code, stock and price
 * rules. RegistraItem then makes the fiscal and quantity checks, stores the item and brings the
 * screen up to date; RegistraProduto is the same road for callers that have not read the product's
 * data. The sale, the connection, the prepared queries and the scale's state are shared through
 * Estacao(), so a sale must be under way before an item is stored.
 */
#include "till/UPDV.h"

#include "entities/config/uHelperConfig.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.VTribProdutoPdv.h"
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "entities/sale/uComandosVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "persistence/bvPoolQuery.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/BrFormat.h"
#include "till/bvEstacao.h"
#include "till/uOperador.h"
#include "till/uPDVInterno.h"
#include "till/uPDVJanelas.h"
#include "till/uFuncoesModuloAdicionaisProduto.h"
#include "till/uTelaPrincipal.h"

#include <cmath>

using bv::pdv::Configuracao;

namespace {

// Returns false in every case, so that a caller can refuse an item with one return statement. It
// also ends the loading window, which a scale reading may have left open.
bool Recusa(const QString& mensagem)
{
  TFuncoesUteis::ExibeMensagem(mensagem, TAPressioneESC);
  TPDV::ExibeStatusCaixa(3, true);
  TFuncoesUteis::Carregando(TCFim);
  return false;
}

// A pharmacy's medicine that the finishing asks a prescription and batches for (controlled or
// antimicrobial).
bool ExigeReceita(int codproduto)
{
  bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
  bv::db::Query e(conn);
  // bool_or over no rows gives null, which the coalesce turns into false. One shop marked as a
  // pharmacy is enough for the product's own flags to be looked at.
  e.SetSQL(QStringLiteral("select coalesce(bool_or(farmacia), false) from emitente"));
  e.Open();
  if (e.IsEmpty() || !e.Fields(0).AsBoolean()) return false;
  bv::db::Query q(conn);
  q.SetSQL(QStringLiteral("select coalesce(controlado, false) or coalesce(antimicrobiano, false) from produto "
                          "where codproduto = :codproduto"));
  q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
  q.Open();
  // A product that is not found asks for no prescription, and a null flag counts as false.
  return !q.IsEmpty() && q.Fields(0).AsBoolean();
}

// The product row of QListaProduto the entry works on, read once.
struct ProdutoLista {
  int codproduto = 0;
  QString descricao, unidade, tipo;
  double preco = 0, precorevenda = 0;
  bool inativo = false, fracionada = false, solicitapreco = false, compostoindividual = false;
};

// Copies the list's current row, so the caller must have located the product first. The copy stays
// valid when the list's cursor moves or the list is closed and reloaded.
ProdutoLista LeProduto(bv::db::Query& q)
{
  auto f = [&q](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
  ProdutoLista p;
  p.codproduto = f("codproduto").AsInteger();
  p.descricao = f("descricao").AsString();
  p.unidade = f("unidademedida").AsString();
  p.tipo = f("tipo").AsString();
  p.preco = f("preco").AsFloat();
  p.precorevenda = f("precorevenda").AsFloat();
  p.inativo = f("inativo").AsBoolean();
  // A product with no value here is treated as not sold in fractions.
  p.fracionada = !f("vendafracionada").IsNull() && f("vendafracionada").AsBoolean();
  p.solicitapreco = f("solicitarprecovendapdv").AsBoolean();
  p.compostoindividual = f("registraritenscompostoindividualmente").AsBoolean();
  return p;
}

// Used after the values window, where the operator may have changed the quantity. LancaItem's
// earlier check, which works on the balance already read, is skipped in that case.
bool VerificaEstoque(const std::shared_ptr<ibvEstoque>& estoque, int codproduto, double quantidade)
{
  return estoque->Saida()->VerificarQuantidade(TTipoMovimentacao::tmVenda, codproduto, quantidade);
}

// What the entry reads of the database before the product's checks, in one statement: the sale's NFC-e
// attempt, the row of the bar code (its factor, price index and additional information) and, for the
// product found in the list, its maximum quantity, whether it has add-on groups, its fiscal data and its
// stock balance with the shop's stock settings.
struct LeituraEntrada {
  // Above 0 once a transmission was attempted; LancaItem then refuses to add anything to the sale.
  int cnfe = 0;
  // Tells a bar code that has no row from one whose row holds no factor, index or text.
  bool temCodigoBarra = false;
  int fatorbaixa = 0;
  double indicedesconto = 0;
  QString campo1;
  // 0 stands for no maximum, the value ConfirmaQuantidadeMaxima lets through.
  double quantidademaxima = 0;
  bool possuiadicionais = false;
  bool selecionaPreco = false; // the price-list choice, as stored now
  TFiscalProdutoPdv fiscal;
  TSaldoEConfigEstoque estoque;
};

// A component of a composite product's recipe (TTelaVenda::ProdutosReceita).
struct TLinhaComponente final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codprodutoorigem = 0;
  // The quantity is that of one unit of the composite product; LancaItem multiplies it by the
  // quantity sold.
  double Quantidade = 0, Precoreceita = 0;
};
const bv::EntityMeta& TLinhaComponente::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaComponente>("UPDV.Itens.TLinhaComponente")
                                       .prop(BV_MEMBRO(Codprodutoorigem))
                                       .prop(BV_MEMBRO(Quantidade))
                                       .prop(BV_MEMBRO(Precoreceita))
                                       .build();
  return m;
}

// The sale's and the bar code's columns of the entry's statement.
struct TLinhaEntrada final : bv::TbvEntidade {
  BV_ENTIDADE
  int Cnfe = 0;
  bool Temcodigobarra = false;
  int Fatorbaixa = 0;
  double Indicedesconto = 0;
  QString Campo1;
  double Quantidademaxima = 0;
  bool Possuiadicionais = false;
  // The setting as stored text; LeEntrada turns it into the logical selecionaPreco.
  QString Selecionapreco;
};
// Two members are bound to explicit column names starting with "entrada_". They must match the
// aliases in LeEntrada's statement, so an alias is renamed in both places or in neither.
const bv::EntityMeta& TLinhaEntrada::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaEntrada>("UPDV.Itens.TLinhaEntrada")
          .prop(BV_MEMBRO(Cnfe))
          .prop(BV_MEMBRO(Temcodigobarra))
          .prop(BV_MEMBRO(Fatorbaixa))
          .prop(BV_MEMBRO(Indicedesconto))
          .prop(BV_MEMBRO(Campo1))
          .prop(BV_MEMBRO(Quantidademaxima), bv::campo("entrada_quantidademaxima", ""))
          .prop(BV_MEMBRO(Possuiadicionais))
          .prop(BV_MEMBRO(Selecionapreco), bv::campo("entrada_selecionapreco", ""))
          .build();
  return m;
}

// The statement starts from a one-row source and uses left joins, so a missing sale, bar code or
// product gives nulls instead of losing the row; a codproduto of 0 stands for a product not found.
// The fiscal and stock parts are cross joined: the result is one row only if each of them returns
// exactly one. The bar code is compared without regard to case, as in the search of the list held
// in memory.
LeituraEntrada LeEntrada(int codvenda, const QString& codigobarra, int codproduto)
{
  static const QString sql =
      QStringLiteral(
          "select v.cnfe, cb.codigobarra is not null as temcodigobarra, cb.fatorbaixa, cb.indicedesconto, cb.campo1, "
          "coalesce(mx.quantidademaxima, 0) as entrada_quantidademaxima, exists (select 1 from produtogrupoadicionais "
          "a where a.codproduto = :codproduto_fiscal) as possuiadicionais, (select c.conteudo from config c where "
          "c.chave = :cfg_chave and c.nome = :cfg_nome and c.identificador = :cfg_identificador limit 1) as "
          "entrada_selecionapreco, fiscal.*, estoque.* "
          "from (select 1) u left join venda v on v.codvenda = :codvenda left join lateral (select c.codigobarra, "
          "c.fatorbaixa, c.indicedesconto, c.campo1 from codigobarra c where upper(c.codigobarra) = "
          "upper(:codigobarra) limit 1) cb on true left join lateral (select p.quantidademaxima from produto p "
          "where p.codproduto = :codproduto_fiscal) mx on true cross join lateral (") +
      TController_VTribProdutoPdv::SqlFiscal() + QStringLiteral(") fiscal cross join lateral (") +
      SqlSaldoEConfigEstoque() + QStringLiteral(") estoque");
  // Prepared once on the connection: the server parses and plans it once, not at every item.
  bv::TPoolQueryGuard guarda(&bv::pdv::Estacao().Conexao(), sql, false);
  bv::db::Query& q = *guarda;
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.ParamByName(QStringLiteral("codigobarra")).SetAsString(codigobarra);
  // This parameter also serves the maximum quantity and the add-on groups. The stock part has its
  // own one, and both must receive the same product or the checks would mix two products' data.
  q.ParamByName(QStringLiteral("codproduto_fiscal")).SetAsInteger(codproduto);
  q.ParamByName(QStringLiteral("codproduto_estoque")).SetAsInteger(codproduto);
  q.ParamByName(QStringLiteral("cfg_chave")).SetAsString(bv::cfgSelecionaPrecoProduto.Chave);
  q.ParamByName(QStringLiteral("cfg_nome")).SetAsString(bv::cfgSelecionaPrecoProduto.Nome);
  q.ParamByName(QStringLiteral("cfg_identificador")).SetAsString(bv::cfgSelecionaPrecoProduto.Identificador);
  q.Open();
  // Everything is copied out of the row before returning, because the query is held by the guard
  // and must not be used after it ends.
  const auto l = bv::LeLinha<TLinhaEntrada>(q);
  LeituraEntrada r;
  r.cnfe = l.Cnfe;
  r.temCodigoBarra = l.Temcodigobarra;
  r.fatorbaixa = l.Fatorbaixa;
  r.indicedesconto = l.Indicedesconto;
  r.campo1 = l.Campo1;
  r.quantidademaxima = l.Quantidademaxima;
  r.possuiadicionais = l.Possuiadicionais;
  r.selecionaPreco = bv::ConfigTextoVerdadeiro(l.Selecionapreco);
  r.fiscal = TController_VTribProdutoPdv::FiscalDe(q);
  r.estoque = SaldoEConfigEstoqueDe(q);
  return r;
}

// The stored item as QListaProdutoVenda lists it and the sale's totals as TabVenda holds them
// ("venda_"), as the item's statement returns them for the screen (TPDV::AcrescentaItemVendaAberta).
const char* const kRetornoItem =
    "cast((case when length(novo.codigobarra) > 0 then novo.codigobarra else cast(p.codproduto as varchar) end) "
    "as varchar(20)) as codigobarra, p.codproduto, novo.codprodutovenda, novo.codvenda, novo.sequencia, "
    "p.descricao, novo.quantidade, p.unidademedida, novo.valorunitario, novo.valortotal, novo.statusatualizado, "
    "cast(coalesce(nullif(novo.codigobarra, ''), (select c.codigobarra from codigobarra c where c.codproduto = "
    "p.codproduto and length(c.codigobarra) > 0 order by c.codcodigobarra limit 1), cast(p.codproduto as varchar)) "
    "as varchar(20)) as codigobarratela, totais.codvenda as venda_codvenda, totais.valortotalproduto as venda_valortotalproduto, "
    "totais.valortotalnf as venda_valortotalnf, totais.totalibpt as venda_totalibpt";

// What the entry read of the product it registers: the fiscal data, the maximum quantity and whether it
// has add-on groups.
struct ProdutoLido {
  TFiscalProdutoPdv fiscal;
  double quantidademaxima = 0;
  bool possuiadicionais = false;
};

bool ConfirmaQuantidadeMaxima(double maxima, double quantidade);

} // namespace

// With the alert switched off the query is not run at all. A product without a row gives a maximum
// of 0, which means no limit.
bool TPDV::VerificaQuantidadeMaxima(int codproduto, double quantidade)
{
  if (!Configuracao("alertaquantidademaxima")) return true;
  bv::db::Query& q = bv::pdv::Estacao().TelaVenda().VerificaQuantidadeMaxima;
  q.Close();
  q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
  q.Open();
  const double maxima = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("quantidademaxima")).AsFloat();
  q.Close();
  return ConfirmaQuantidadeMaxima(maxima, quantidade);
}

namespace {

// Returns whether the item may be registered. The quantity is rounded to 4 places before it is
// compared, so that the noise of a multiplication raises no question: with a maximum of 10,
// 10.00001 passes and 10.0001 asks. Above the maximum the operator chooses, and the loop then
// holds the till until an administrator agrees, even when the choice was not to register.
bool ConfirmaQuantidadeMaxima(double maxima, double quantidade)
{
  if (maxima <= 0 || bv::RoundABNT(quantidade, 4) <= maxima) return true;
  const bool registra = TFuncoesUteis::ExibeMensagem(
      QStringLiteral("Quantidade Informada Superior à Máxima, deseja Continuar?"), TASimNao);
  TFuncoesUteis::ExibeMensagem(registra ? QStringLiteral("Você Optou por Registrar o Item.\rInforme a Senha do "
                                                         "Administrador Para Continuar!")
                                        : QStringLiteral("Você Optou por Não Registrar o Item.\rInforme a "
                                                         "Senha do Administrador Para Continuar!"),
                               TAPressioneESC);
  // Either answer stands only under an administrator's consent: asked again until it is given.
  while (!TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Registro de Item"), QStringLiteral("TFPrincipal"))) {
  }
  return registra;
}

bool RegistraItem(int codproduto, double quantidade, double valorunitario, double descontoitem,
                  double acrescimoitem, const QString& codigobarra, const QString& infadprod, bool adicionais,
                  int sequenciaprincipal, ProdutoLido* lido, int* sequencia = nullptr);

} // namespace

// An item that does not exist, or that was not imported from a comanda, needs no consent. For an
// imported one the administrator's answer is the result.
bool TPDV::AutorizaCancelamentoItemAutoAtendimento(int sequencia)
{
  const std::unique_ptr<TProdutoVenda> item = TController_ProdutoVenda::Get(sequencia);
  if (!item || !item->Codpedidocomanda.HasValue()) return true;
  return TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Cancelamento de Item Importado"),
                                              QStringLiteral("TFaaPrincipal"));
}

// Compares the discount, taken without its sign, with the limit as a percentage of the total. With
// a limit of 10, a discount of 10 on 80 is 12.5 % and is refused, while 8 on 80 is exactly 10 %
// and passes. A limit of 0 or less means none is set, and a discount of 0 passes before the total
// is looked at.
bool TPDV::ValidaLimiteDesconto(double desconto, double total)
{
  const double limite = bv::pdv::ConfiguracaoNumero("descontomaximovendapdv");
  if (desconto == 0 || limite <= 0) return true;
  // A discount on a total of 0 has no percentage: it exceeds every limit.
  const double percentual = total == 0 ? HUGE_VAL : bv::RoundABNT(std::fabs(desconto) / total * 100, 2);
  if (percentual > limite) {
    TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Desconto informado Superior ao limite permitido nas configurações!"), TAPressioneESC);
    return false;
  }
  return true;
}

// Passes null for the product's data, so RegistraItem uses the variants of its checks that are not
// given that data. LancaItem calls this for the components of a composite product, whose data
// LeEntrada did not read.
bool TPDV::RegistraProduto(int codproduto, double quantidade, double valorunitario, double descontoitem,
                           double acrescimoitem, const QString& codigobarra, const QString& infadprod,
                           bool adicionais, int sequenciaprincipal, int* sequencia)
{
  return RegistraItem(codproduto, quantidade, valorunitario, descontoitem, acrescimoitem, codigobarra, infadprod,
                      adicionais, sequenciaprincipal, nullptr, sequencia);
}

// The batch window comes before the add-ons, each under its own setting. It is separate from the
// storing so that it can run once no transaction is open; the item must already be stored, since
// both windows work on its sequence.
void TPDV::JanelasDoItem(int codvenda, int sequencia, int codproduto, double quantidade, bool adicionais)
{
  if (Configuracao("pdvsolicitaloteaoinserirproduto")) SolicitaLoteProduto(codvenda, codproduto, sequencia);
  if (adicionais && Configuracao("pdv_adicionais_produto")) ExibeAdicionais(sequencia, codproduto, quantidade);
}

namespace {

// RegistraProduto; `lido`: the product's data the entry read already (null: read here).
bool RegistraItem(int codproduto, double quantidade, double valorunitario, double descontoitem,
                  double acrescimoitem, const QString& codigobarra, const QString& infadprod, bool adicionais,
                  int sequenciaprincipal, ProdutoLido* lido, int* sequencia)
{
  // Cleared before the first check, so a caller that gets a refusal finds 0 and not the sequence
  // of an earlier item.
  if (sequencia) *sequencia = 0;
  if (!TPDV::ConfereCaixaRetido()) return false;
  // The product's fiscal data must allow its sale on this till; the item takes its tax data.
  std::unique_ptr<TVTribProdutoPdv> tributacao;
  QString motivo;
  const int codcaixa = bv::pdv::Estacao().Caixa().Codcaixa;
  const bool comoPedido = Configuracao("fecharsemprecomopedido"), conferencia = Configuracao("conferenciapdv");
  // This check comes first because it also fills tributacao, which the item needs further down,
  // and motivo, the text shown on a refusal. Both calls take the same arguments except for the
  // fiscal data already read.
  const bool fiscalOk = lido ? TController_Venda::ValidaFiscalProduto(codcaixa, codproduto, comoPedido, conferencia,
                                                                      false, lido->fiscal, tributacao, motivo)
                              : TController_Venda::ValidaFiscalProduto(codcaixa, codproduto, comoPedido, conferencia,
                                                                      false, tributacao, motivo);
  if (!fiscalOk) {
    TFuncoesUteis::ExibeMensagem(motivo, TAPressioneESC);
    TPDV::ExibeStatusCaixa(3);
    return false;
  }
  // Without the alert no maximum is applied. With data from the entry the question is asked at
  // once; otherwise the maximum is queried first.
  const bool quantidadeOk = !Configuracao("alertaquantidademaxima") ? true
                            : lido ? ConfirmaQuantidadeMaxima(lido->quantidademaxima, quantidade)
                                   : TPDV::VerificaQuantidadeMaxima(codproduto, quantidade);
  if (!quantidadeOk) {
    TPDV::ExibeStatusCaixa(3);
    return false;
  }
  bool resultado = false;
  try {
    const double total = TController_ProdutoVenda::TotalItem(quantidade, valorunitario);
    // Written as a negation so that a quantity that is not a number is refused as well, which
    // "quantidade <= 0" would let through.
    if (!(quantidade > 0)) {
      TPDV::ExibeStatusCaixa(3);
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Impossível Registrar Produto com Quantidade Zerada"),
                                   TAPressioneESC);
      return false;
    }
    // An item that hangs on a main item (sequenciaprincipal above 0) may have a total of 0
    // whatever the setting says.
    if (!Configuracao("permitirprodutozerado") && !(total > 0) && sequenciaprincipal <= 0) {
      TPDV::ExibeStatusCaixa(3);
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Impossível Registrar Produto com Valor Total Zerado"),
                                   TAPressioneESC);
      return false;
    }
    const int codvenda = bv::pdv::Estacao().CodVenda();
    TProdutoVenda item;
    item.Codvenda = codvenda;
    item.Codproduto = codproduto;
    item.Valorunitario = valorunitario;
    item.Quantidade = quantidade;
    item.Valortotal = total;
    // The bar code is left unset when empty; kRetornoItem then shows the product's code in its
    // place.
    if (!codigobarra.isEmpty()) item.CodigoBarra = codigobarra;
    item.Descontoitem = descontoitem;
    item.Acrescimoitem = acrescimoitem;
    item.DataVenda = TDate(bv::pdv::Estacao().DataVenda());
    item.InfAdProd = infadprod;
    item.SequenciaPrincipal = sequenciaprincipal > 0 ? sequenciaprincipal : 0;
    // tributacao is filled by the fiscal check above, so this line must not be reached without it.
    item.SetTributacao(*tributacao);
    // The item, the sale's totals and its stock together: a failure leaves none of them behind. The
    // common stock-out goes in the item's own statement, whose returned row brings the screen up to
    // date; any other takes the general road in a transaction and the screen is read again.
    const bool baixa = !Configuracao("pdvbaixaestoquesomenteaofinalizarvenda");
    bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
    // The item's statement prepared once on the connection (the pool keeps it by its text).
    static const QString retorno = QString::fromLatin1(kRetornoItem);
    // The statement's text depends on baixa, so each of the two settings gives its own prepared
    // statement. MySQL gets an empty text, as it does not use the single statement. The guard has
    // to live until the returned row has been read for the screen.
    bv::TPoolQueryGuard guarda(conn, conn->IsMySQL() ? QString() : bv::venda::SqlInsereItemTotalizaEBaixa(baixa, retorno),
                               conn->IsMySQL());
    bv::db::Query& gravado = *guarda;
    bool umaInstrucao = false;
    if (!conn->IsMySQL()) {
      // Returns false when the single statement did not do the work, which sends the item to the
      // general road below.
      const auto grava = [&] { return bv::venda::InsereItemTotalizaEBaixa(item, baixa, retorno, gravado); };
      // Outside a transaction the one statement is atomic by itself. Inside a caller's transaction
      // it goes through EmTransacao instead of running bare.
      umaInstrucao = conn->InTransaction() ? bv::EmTransacao(conn, grava) : grava();
    }
    // Reached by MySQL in every case, and by the other databases when the single statement was not
    // used. The item is inserted first because the stock movement needs the sequence that the
    // insertion gives it.
    if (!umaInstrucao)
      bv::EmTransacao(conn, [&] {
        bv::venda::InsereItemETotaliza(item, conn);
        if (baixa) TbvEstoque::New(conn)->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, item.Sequencia);
      });
    // Set as soon as the item is stored and before the screen is touched: a later failure in the
    // display or in a window does not turn a stored item into a refused one.
    resultado = true;
    TPDV::ExibeStatusCaixa(3);
    // The returned row exists only on the single-statement road; after the general one the open
    // sale has to be read again.
    if (umaInstrucao)
      TPDV::AcrescentaItemVendaAberta(gravado);
    else
      TPDV::AtualizaVendaAberta();
    if (sequencia) *sequencia = item.Sequencia;
    // No window inside a transaction: the product's rows would stay locked while the operator chooses.
    if (!conn->InTransaction())
      TPDV::JanelasDoItem(codvenda, item.Sequencia, codproduto, quantidade,
                          adicionais && (!lido || lido->possuiadicionais));
  } catch (const std::exception& e) {
    bv::TGuarda(QStringLiteral("PDV.RegistraProduto"), QStringLiteral("Erro ao lançar o item")).Falha(e);
  }
  return resultado;
}

} // namespace

// Lets the operator change the unit price of this item. Cancelling, typing something that is no
// number or confirming the same price leaves preco as it was. precoatualizado becomes true only
// when the product's stored price was changed too, which tells LancaItem to reload the list in
// memory.
void TPDV::SolicitaPrecoUnitario(int codproduto, double& preco, bool& precoatualizado)
{
  precoatualizado = false;
  if (!Configuracao("pdvsolicitaprecoproduto")) return;
  QString valor = bv::FormatFloat(QStringLiteral("0.00"), preco);
  if (!TFuncoesUteis::ObterCampo(QStringLiteral("Preço Unitário do Produto"),
                                 QStringLiteral("Informe o Preço Unitário do Produto"), valor, 0, 0, tcDouble))
    return;
  bv::pdv::Estacao().TecladoMouseBloqueado() = false;
  const double novo = bv::StrToFloatDef(valor, preco);
  if (novo == preco) return;
  // With this setting the new price holds for this item alone: neither the administrator nor the
  // question about the stored price comes up.
  if (Configuracao("naopedirparaatualizarprecocadastro")) {
    preco = bv::RoundABNT(novo, 2);
    return;
  }
  // Without consent the function leaves before preco is assigned, so the item keeps its former
  // price.
  if (!TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Alteração de Preço"), QStringLiteral("TFPrincipal"))) return;
  preco = bv::RoundABNT(novo, 2);
  if (TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Atualizar o Preço no Cadastro do Produto?"), TASimNao)) {
    bv::db::Query& q = bv::pdv::Estacao().TelaVenda().AtualizaPrecoProduto;
    q.ParamByName(QStringLiteral("preco")).SetAsFloat(preco);
    q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
    q.ExecSQL();
    precoatualizado = true;
  }
}

// Works back from the total to a unit price of 2 places: 10,00 for 3 units gives 3,33. Only that
// price is handed back, not the typed total. A cancelled window, or a total or quantity of 0,
// leaves preco unchanged.
void TPDV::SolicitaValorTotalProduto(double quantidade, double& preco)
{
  QString valor;
  if (!TFuncoesUteis::ObterCampo(QStringLiteral("Valor Total"), QStringLiteral("Informe o Valor Total do Produto"),
                                 valor, 0, 0, tcDouble))
    return;
  const double total = bv::StrToFloatDef(valor, 0);
  if (total > 0 && quantidade > 0) preco = bv::RoundABNT(total / quantidade, 2);
}

// The window works on its own copies; quantidade and preco change together, and only when it is
// confirmed.
bool TPDV::SolicitaValoresProduto(const QString& descricao, double& quantidade, double& preco)
{
  TPedidoInformaValoresProduto janela;
  janela.descricao = descricao;
  janela.quantidade = quantidade;
  janela.preco = preco;
  if (!MostraJanelaPDV(janela)) return false;
  quantidade = janela.quantidade;
  preco = janela.preco;
  return true;
}

// On false, indisponivel separates two cases: true comes from the window itself, and LancaItem
// then adds no message; false makes it announce a cancelled operation. preco changes only on true.
bool TPDV::SelecionaPrecoProduto(int codproduto, double& preco, bool& indisponivel)
{
  TPedidoSelecionaPrecoProduto janela;
  janela.CodProduto = codproduto;
  janela.PrecoSelecionado = preco;
  indisponivel = false;
  if (!MostraJanelaPDV(janela)) {
    indisponivel = janela.Indisponivel;
    return false;
  }
  preco = janela.PrecoSelecionado;
  return true;
}

QString TPDV::MensagemReceitaNoBalcao()
{
  return QStringLiteral("Medicamento Controlado Exige Receita: Dirija-se ao Balcão da Farmácia!");
}

// codigobarraDado holds a bar code, nothing, or the marker "ETIQUETA" for a scale label; in the
// last two cases codproduto names the product, and for a label quantidade is what the label
// carried. forma is "*" for a quantity or "/" for an amount of money to be divided by the price.
// The order of the steps matters: weighing settles the quantity, then the bar code's factor
// multiplies it, and the stock and fraction checks look at the result.
bool TPDV::LancaItem(double quantidade, const QString& codigobarraDado, const QString& codproduto,
                     const QString& forma, bool sempeso)
{
  if (bv::pdv::CaixaBloqueado()) return false;
  const QString kEtiqueta = QStringLiteral("ETIQUETA");
  QString codigobarra = codigobarraDado;
  if (!(quantidade > 0)) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Informe Uma Quantidade Válida"), TAPressioneESC);
    ExibeStatusCaixa(3, true);
    return false;
  }
  // An item asks the database only: the loading window is shown where a peer is waited for (the scale);
  // shown for every item, it repainted the sale screen each time.
  bv::pdv::Estacao().LeituraBalanca().Liberado = true;
  if (!VendaEmAndamento()) {
    if (Configuracao("abrircupomcodigoitem")) {
      IniciaVenda(QStringLiteral("item"), 0);
    } else {
      TFuncoesUteis::Carregando(TCFim);
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Pressione F2 Para Iniciar a Venda!"), TAPressioneESC);
      FocaPesquisaProduto();
      return false;
    }
  }
  // Asked again because IniciaVenda may end without a sale being started. The sale's number is
  // taken only after this.
  if (!VendaEmAndamento()) {
    TFuncoesUteis::Carregando(TCFim);
    return false;
  }
  const int codvenda = bv::pdv::Estacao().CodVenda();
  const bool porCodigoBarra = !codigobarra.isEmpty() && codigobarra != kEtiqueta;
  // The product is found in the list held in memory; the database is read once for the rest.
  bv::db::Query& lista = bv::pdv::Estacao().TelaVenda().ListaProduto;
  if (!lista.Active()) lista.Open();
  bool achou = false;
  if (porCodigoBarra) {
    achou = lista.Locate(QStringLiteral("codigobarra"), bv::Value(codigobarra), bv::db::loCaseInsensitive);
  } else {
    int64_t cod = 0;
    // The range is checked before the cast to 32 bits: a 13-digit number such as 7891234567890
    // counts as not found instead of wrapping round to some other product's code.
    achou = bv::TryStrToInt64(codproduto.trimmed(), cod) && cod > 0 && cod <= INT32_MAX &&
            lista.Locate(QStringLiteral("codproduto"), bv::Value(int32_t(cod)));
  }
  // Read even when the product was not found, with product 0, because the sale's NFC-e attempt has
  // to be known first: a sale that can no longer change is refused before the message about the
  // product.
  LeituraEntrada leitura = LeEntrada(codvenda, porCodigoBarra ? codigobarra : QString(),
                                     achou ? lista.FieldByName(QStringLiteral("codproduto")).AsInteger() : 0);
  if (leitura.cnfe > 0) {
    TFuncoesUteis::Carregando(TCFim);
    TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"),
        TAPressioneESC);
    return false;
  }
  if (!achou) {
    TFuncoesUteis::Carregando(TCFim);
    TFuncoesUteis::TocaSom(QStringLiteral("produtonaoencontrado.wav"));
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Produto Não Encontrado!"), TAPressioneESC);
    ExibeStatusCaixa(3, true);
    return false;
  }
  const ProdutoLista p = LeProduto(lista);
  const std::shared_ptr<ibvEstoque> estoque = TbvEstoque::New();

  const bool revenda = Configuracao("pdvutilizaprecorevenda") && TelaPrincipal && TelaPrincipal->PrecoRevenda;
  // At the resale price a price above 0 is required whatever permitirprodutozerado says; that
  // setting relaxes the rule for the normal price only.
  if (revenda ? !(p.precorevenda > 0) : (!Configuracao("permitirprodutozerado") && !(p.preco > 0)))
    return Recusa(QStringLiteral("Impossível Vender Item com Valor Zerado!"));
  if (p.unidade.isEmpty()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Impossível Registrar Item sem Unidade de Medida!"), TAPressioneESC);
    TFuncoesUteis::Carregando(TCFim);
    return false;
  }
  if (p.inativo) return Recusa(QStringLiteral("Produto Bloqueado!"));
  // A customer at a kiosk has no way to hand in a prescription: such a medicine is refused before it is
  // registered, so no sale is charged that could never be finished.
  if (TFuncoesUteis::ModoAutoAtendimento() && ExigeReceita(p.codproduto)) return Recusa(MensagemReceitaNoBalcao());

  const QString unidade = p.unidade.toUpper();
  if (Configuracao("balancaintegrada") && unidade == u"KG" && !sempeso) {
    // A quantity of exactly 1 means none was given, so the scale is asked. Another quantity, or a
    // label's, is taken as the weight itself, and the bar code is dropped so that its factor does
    // not multiply a weight.
    if (quantidade == 1 && codigobarra != kEtiqueta) {
      TFuncoesUteis::Carregando(TCInicio);
      const double peso = LePesoBalanca(1);
      if (!bv::pdv::Estacao().LeituraBalanca().Liberado) {
        TFuncoesUteis::Carregando(TCFim);
        ExibeStatusCaixa(3, true);
        return false;
      }
      if (peso > 0) quantidade = peso;
    } else {
      codigobarra.clear();
    }
  }
  // For KU a label's quantity is multiplied by 1000, so 0.25 becomes 250, unless the setting says
  // otherwise. Without a label the bar code is dropped, and its factor with it.
  if (unidade == u"KU" && !sempeso) {
    if (codigobarra != kEtiqueta) codigobarra.clear();
    else if (!Configuracao("pdvcodbarrabalancaseisdigitospreco")) quantidade *= 1000;
  }
  // The marker is no real bar code and must not be stored with the item.
  if (codigobarra == kEtiqueta) codigobarra.clear();

  QString infadprod;
  double indice = 0;
  // A bar code dropped by the weighing rules brings no factor.
  if (porCodigoBarra && !codigobarra.isEmpty() && leitura.temCodigoBarra) {
    // With a factor of 12, a quantity of 2 becomes 24 units. A factor below 1, as when none is
    // stored, leaves the quantity alone.
    if (leitura.fatorbaixa >= 1) quantidade *= leitura.fatorbaixa;
    infadprod = leitura.campo1;
    if (Configuracao("pdvutilizadescontocodbarras") && leitura.indicedesconto > 0) indice = leitura.indicedesconto;
  }
  // A value divided by a price of 0 gives no quantity (refused when the item is stored).
  if (forma == u"/") quantidade = p.preco > 0 ? bv::RoundABNT(quantidade / p.preco, 4) : 0;

  // forma is "*" for a plain code too, so it is the quantity above 1 that shows a multiplication.
  // Weighed units are exempt.
  if (Configuracao("pdvnaopermitirinseriritemmultiplicando") && forma == u"*" && unidade != u"KU" &&
      unidade != u"KG" && quantidade > 1)
    return Recusa(QStringLiteral("Não Permitido Inserir Produto Multiplicando a Quantidade!"));
  // Skipped when negative stock is allowed, when stock leaves only at the finishing, and when the
  // values window may still change the quantity. It uses the balance LeEntrada has read.
  if (!Configuracao("estoquenegativo") && !Configuracao("pdvbaixaestoquesomenteaofinalizarvenda") &&
      !Configuracao("pdvinformavaloresproduto") &&
      !estoque->Saida()->VerificarQuantidade(TTipoMovimentacao::tmVenda, p.codproduto, quantidade, leitura.estoque))
    return Recusa(QStringLiteral("Quantidade em Estoque Insuficiente!"));
  // Checked after weight, factor and division, since each of them can produce a fraction: 2.5
  // passes only for a product sold in fractions.
  if (quantidade != std::floor(quantidade) && !p.fracionada)
    return Recusa(QStringLiteral("Este Produto Não Permite Venda Fracionada!"));

  bool resultado = false;
  bool precoatualizado = false;
  // Such a product is not stored itself; its components become items of their own. With 0.5 of a
  // component in the recipe and 3 sold, 1.5 of it is registered at the recipe's price.
  if (p.tipo == u"Composto" && p.compostoindividual) {
    bv::db::Query& receita = bv::pdv::Estacao().TelaVenda().ProdutosReceita;
    receita.Close();
    receita.ParamByName(QStringLiteral("Codproduto")).SetAsInteger(p.codproduto);
    receita.Open();
    // The rows are copied and the shared query closed before the loop, because registering an item
    // can open windows and refresh the screen while the components are still being gone through.
    const auto componentes = bv::LeLinhas<TLinhaComponente>(receita);
    receita.Close();
    for (const TLinhaComponente& c : componentes)
      RegistraProduto(c.Codprodutoorigem, c.Quantidade * quantidade, c.Precoreceita, 0, 0, QString(),
                      QString(), true, 0);
  } else {
    // The price passes through the steps below in order, each starting from the result of the one
    // before: the operator's values or price, the bar code's index, then the price list. The list
    // comes last, so its choice is the price stored.
    double preco = revenda ? p.precorevenda : p.preco;
    if (Configuracao("pdvinformavaloresproduto")) {
      if (!SolicitaValoresProduto(p.descricao, quantidade, preco)) {
        ExibeStatusCaixa(3, true);
        TFuncoesUteis::Carregando(TCFim);
        return false;
      }
      if (!VerificaEstoque(estoque, p.codproduto, quantidade))
        return Recusa(QStringLiteral("Quantidade em Estoque Insuficiente!"));
    } else {
      SolicitaPrecoUnitario(p.codproduto, preco, precoatualizado);
      if (p.solicitapreco) SolicitaValorTotalProduto(quantidade, preco);
    }
    // An index of 0 means no adjustment; the test also keeps it from being used as a divisor.
    if (indice > 0) preco = DivideArredondando(preco, indice);
    if (leitura.selecionaPreco) {
      bool indisponivel = false;
      if (!SelecionaPrecoProduto(p.codproduto, preco, indisponivel)) {
        if (!indisponivel) return Recusa(QStringLiteral("Operação Cancelada"));
        ExibeStatusCaixa(3, true);
        TFuncoesUteis::Carregando(TCFim);
        return false;
      }
    }
    // The fiscal data is moved out here, so leitura.fiscal must not be read after this line.
    ProdutoLido lido{std::move(leitura.fiscal), leitura.quantidademaxima, leitura.possuiadicionais};
    resultado = RegistraItem(p.codproduto, quantidade, preco, 0, 0, codigobarra, infadprod, true, 0, &lido);
  }
  // Reloaded only after registering, and also when RegistraItem refused the item, since the
  // product's stored price has changed either way.
  if (precoatualizado) AtualizaListaProdutos();
  TFuncoesUteis::Carregando(TCFim);
  return resultado;
}
