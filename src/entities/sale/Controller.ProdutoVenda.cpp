/*
 * Handles the items of a sale as rows of produtovenda: inserting them, moving their stock,
 * cancelling, checking them off, sharing out the sale's values and taxing them. Simple reads and
 * writes go through a DAO, while the PostgreSQL insert folds the row, the stock-out and the sale's
 * totals into one statement. Apportionment and IBS/CBS are worked out in memory over a list and
 * then written back by column group; ICMS, PIS and COFINS are worked out by SQL steps on the
 * stored rows. The order matters: the IBS/CBS calculation takes freight, insurance, discounts,
 * ICMS, PIS and COFINS from the items it reads, so those must be stored first. Cancelled items
 * stay in the table with StatusAtualizado set, and most reads leave them out.
 */
#include "entities/sale/Controller.ProdutoVenda.h"

#include "entities/company/Controller.EmitenteDFe.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/product/Controller.Produto.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/DTO.Venda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/sale/uComandosVenda.h"
#include "fiscal/tax/MotorFiscal.Engine.h"
#include "fiscal/tax/MotorFiscal.Infra.RegrasRT.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"

#include <QElapsedTimer>
#include <algorithm>
#include <initializer_list>
#include <optional>

using namespace bv;
using T = TProdutoVenda;

namespace {

QString VersaoDoPrograma()
{
  return venda::ganchos::VersaoApp();
}

// Gives the column as an entity member, for the SQL updates, while ValorDaColuna gives the same
// column's value in memory. A new apportioned column needs its case in both and its name in
// CamposRateio; without the cases it would fall through to Desconto and overwrite the discount.
Membro<T> MembroDaColuna(TColunaRateio c)
{
  switch (c) {
  case TColunaRateio::Desconto: return &T::Desconto;
  case TColunaRateio::Acrescimo: return &T::Acrescimo;
  case TColunaRateio::Valorfrete: return &T::Valorfrete;
  case TColunaRateio::Valorseguro: return &T::Valorseguro;
  }
  return &T::Desconto;
}

double& ValorDaColuna(T& item, TColunaRateio c)
{
  switch (c) {
  case TColunaRateio::Desconto: return item.Desconto;
  case TColunaRateio::Acrescimo: return item.Acrescimo;
  case TColunaRateio::Valorfrete: return item.Valorfrete;
  case TColunaRateio::Valorseguro: return item.Valorseguro;
  }
  return item.Desconto;
}

// Engine values are fixed point with 4 decimals: the double times 10,000, to the nearest, ties to even.
Currency ParaMotor(double v)
{
  // The product may land a hair below the whole number, and the cast alone would then drop one
  // ten-thousandth.
  return Currency::FromRaw(int64_t(std::nearbyint(v * 10000.0)));
}
// Inverse of ParaMotor: a raw 12345 comes back as 1.2345.
double DoMotor(Currency c)
{
  return double(c.Raw()) / 10000.0;
}

// The item's own ICMS (monophase included), PIS and COFINS as its document carries them, which the reform's
// base leaves out: under the normal regime the CST's ICMS group shows the operation's ICMS except in the
// groups of another's or of no ICMS (02, 15, 30, 40, 41, 50, 53, 60, 61) and the monophase ICMS in 02, 15
// and 53; PIS and COFINS show their values in the taxed codes (all but 04 to 09). The item carries no FCP,
// DIFAL nor ISSQN: they stay zero.
motorfiscal::TResultadoFiscal TributosDoDocumento(const T& item, int32_t crt)
{
  motorfiscal::TResultadoFiscal r;
  // CRT 1 and 4 skip this block, so their items take no ICMS off the base; PIS and COFINS below
  // are weighed for every CRT.
  if (crt != 1 && crt != 4) {
    // The first character is left out and the code proper starts after it: "060" gives "60", and
    // "0102" gives "102". The comparison is on the whole remaining text.
    const QString cst = item.Cst.mid(1, 3);
    const auto em = [&](std::initializer_list<const char*> codigos) {
      return std::any_of(codigos.begin(), codigos.end(), [&](const char* c) { return cst == QLatin1String(c); });
    };
    if (!em({"02", "15", "30", "40", "41", "50", "53", "60", "61"})) r.ICMS.VICMS = ParaMotor(item.Valoricms);
    if (em({"02", "15", "53"})) r.ICMSMono.VICMSMono = ParaMotor(item.vicmsmono);
  }
  // Decides on the number, so "01" and "49" count as taxed and "06" does not. An empty or
  // non-numeric code fails the conversion and counts as untaxed, which leaves the value at zero.
  const auto tributada = [](const QString& cst) {
    bool ok = false;
    const int c = cst.trimmed().toInt(&ok);
    return ok && (c < 4 || c > 9);
  };
  if (tributada(item.CstPisVenda)) r.PIS.VPIS = ParaMotor(item.ValorPis);
  if (tributada(item.CstCofinsVenda)) r.COFINS.VCOFINS = ParaMotor(item.ValorCofins);
  return r;
}

} // namespace

ibvDAO<T> TController_ProdutoVenda::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

void TController_ProdutoVenda::ItemNaoEncontrado(int32_t sequencia)
{
  throw Exception(QStringLiteral("Item %1 não encontrado").arg(sequencia));
}

// A missing row shows as Sequencia 0 on the returned item: that is what AlteraPreco tests, rather
// than a null pointer.
std::unique_ptr<T> TController_ProdutoVenda::Get(int32_t sequencia, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Sequencia, sequencia).Find(1);
  return dao->First();
}

std::unique_ptr<T> TController_ProdutoVenda::GetItem(int32_t codvenda, int32_t codprodutovenda,
                                                     db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda).AddWhere(&T::CodProdutoVenda, codprodutovenda).Find(1);
  return dao->First();
}

// Only builds the query and leaves it unsent, so GetProdutos can run it at once and
// AtualizaTributacaoRT can put it in a pipeline. Both therefore get the same filter and the same
// order.
ibvDAO<T> TController_ProdutoVenda::DaoProdutos(int32_t codvenda, bool todos, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda);
  if (!todos) dao->AddWhereIsNull(&T::StatusAtualizado);
  dao->Order(&T::Sequencia);
  return dao;
}

std::unique_ptr<TListaProdutoVenda> TController_ProdutoVenda::GetProdutos(int32_t codvenda, bool todos,
                                                                          db::Connection* conn)
{
  auto dao = DaoProdutos(codvenda, todos, conn);
  dao->Find();
  return dao->ItensTomados();
}

// Lists the active items whose stock-out is still to be done. An item that moved its stock while
// being inserted is already marked in baixouestoque (see kColunasBaixaPropria) and does not come
// back here.
std::unique_ptr<TListaProdutoVenda> TController_ProdutoVenda::GetProdutosSemBaixa(int32_t codvenda,
                                                                                  db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda)
      .AddWhereIsNull(&T::StatusAtualizado)
      .AddWhere(&T::BaixouEstoque, false);
  dao->Order(&T::Sequencia).Find();
  return dao->ItensCopia();
}

// The pointer belongs to the list and lives only as long as it does. With repeated numbers the
// first item in list order wins, and null means no item has that number.
T* TController_ProdutoVenda::GetPorNItem(const TListaProdutoVenda& lista, int32_t nItem)
{
  for (const auto& p : lista)
    if (p->nItemNfe == nItem) return p.get();
  return nullptr;
}

// The version is stamped only on an item that has none, so a later save keeps the one already
// there. The stamp also stays on the caller's object.
void TController_ProdutoVenda::Salvar(T& item, db::Connection* conn)
{
  if (item.VersaoApp.isEmpty()) item.VersaoApp = VersaoDoPrograma();
  GetDao(conn)->InsertOrUpdate(item, 0);
}

namespace {
// The one-statement insert of a new item on PostgreSQL; `totaliza` adds the sale's totals to it, read
// from the stored items and the new one.
void InsereUmaInstrucao(T& item, const ibvDAO<T>& dao, bool totaliza)
{
  // This path does not go through Salvar, so it has to stamp the version itself.
  if (item.VersaoApp.isEmpty()) item.VersaoApp = VersaoDoPrograma();
  // Every stored column as the whole-row write binds it, but the key, which the column's default draws.
  const EntityMeta& meta = T::Meta();
  QStringList colunas, valores;
  QString chave;
  std::vector<std::pair<Value, db::TFieldType>> argumentos;
  for (const PropertyMeta& p : meta.Props) {
    // The key is not bound; its column name is kept for the returning clause, which brings back
    // the value the database drew.
    if (p.IsPKPg()) {
      chave = p.GetNomeCampoPg();
      continue;
    }
    if (!p.IsCampoInsert(false, true)) continue;
    colunas << p.GetCampoComAlias(true, false);
    // Numbered before the value is pushed, so the first column is :c0 and each number is the
    // value's index in argumentos, which the binding loop below relies on.
    valores << QStringLiteral(":c%1").arg(argumentos.size());
    argumentos.push_back(dao->Rtti().ValorDataSet(p, item));
  }
  const QString tabela = meta.GetTableName(true, false);
  const QString insert = QStringLiteral("insert into ") + tabela + QStringLiteral(" (") +
                         colunas.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                         valores.join(QStringLiteral(", ")) + QStringLiteral(") returning ");
  db::Query q(dao->Conn());
  // In PostgreSQL every part of one WITH statement sees the table as it was before the statement,
  // so the totals would miss the new row; the union all with novo adds it. The totals update runs
  // although the final select never names it.
  if (totaliza)
    q.SetSQL(QStringLiteral("with novo as (") + insert + QStringLiteral("*), totais as (") +
             venda::AtualizaTotalVendaDe(QStringLiteral("(select * from ") + tabela +
                                         QStringLiteral(" union all select * from novo)")) +
             QStringLiteral(") select ") + chave + QStringLiteral(" from novo"));
  else
    q.SetSQL(insert + chave);
  for (size_t i = 0; i < argumentos.size(); ++i) {
    db::Param& p = q.ParamByName(QStringLiteral("c%1").arg(i));
    p.SetDataType(argumentos[i].second);
    p.SetValue(argumentos[i].first);
  }
  // Only the text with the totals has this parameter.
  if (totaliza) q.ParamByName(u"codvenda").SetAsInteger(item.Codvenda);
  q.Open();
  // From here on the item counts as stored, and Insere would send it to Salvar instead of
  // inserting it again.
  item.Sequencia = q.Fields(0).AsInteger();
}
} // namespace

void TController_ProdutoVenda::Insere(T& item, db::Connection* conn)
{
  auto dao = GetDao(conn);
  // An item that already has its key, or a connection that is not PostgreSQL, takes the ordinary
  // save. Neither path touches the sale's totals or the stock.
  if (item.Sequencia != 0 || !dao->IsPg()) {
    Salvar(item, conn);
    return;
  }
  InsereUmaInstrucao(item, dao, false);
}

namespace {
// The item's stock columns as the own-product stock-out writes them (TController_ItensSaida::BaixaPropria),
// by column, its zero values null as the record writes them; quantidadebaixada, which the record does not
// map, takes the quantity moved.
const std::pair<const char*, const char*> kColunasBaixaPropria[] = {
    {"baixouestoque", "true"},      {"codproducao", "null"},   {"quantidadeproduto", "null"},
    {"codbaixar", "null"},          {"voltouestoque", "null"}, {"quantidadebaixar", "null"},
    {"codbaixarnoestoque", "null"}, {"tipoproduto", "null"},   {"quantidadebaixada", "m.quantidade"},
};

// The record's columns the one-statement insert binds, in their order: every stored column but the key.
bool ColunaDoInsert(const PropertyMeta& p)
{
  // The builder of the text and the loop that binds it both filter with this test and count what
  // passes. If the two differed, :c0, :c1 and so on would carry the values of the wrong columns.
  return !p.IsPKPg() && p.IsCampoInsert(false, true);
}

// Builds a chain of steps: a holds the rounded quantity and whether the CFOP leaves stock alone, s
// takes the quantity from the product, m tells whether stock moved and whether the case is
// settled, novo inserts the item and totais updates the sale. Without the stock-out, m is a single
// settled row, so the insert goes ahead. The text in retorno goes into the final select as it is,
// and may refer to novo, totais and p.
QString TextoInsereItemTotalizaEBaixa(bool baixa, const QString& retorno)
{
  const EntityMeta& meta = T::Meta();
  QStringList colunas, valores;
  // Gives an empty text for a column the stock-out does not write. A column it clears gives the
  // word null, which is not empty, so the two cases stay apart.
  const auto aoMover = [](const QString& coluna) -> QString {
    for (const auto& [c, v] : kColunasBaixaPropria)
      if (coluna == QLatin1String(c)) return QString::fromLatin1(v);
    return {};
  };
  for (const PropertyMeta& p : meta.Props) {
    if (!ColunaDoInsert(p)) continue;
    const QString coluna = p.GetCampoComAlias(true, false);
    // Numbered by the columns listed so far, before this one is added.
    const QString parametro = QStringLiteral(":c%1").arg(colunas.size());
    const QString movida = baixa ? aoMover(coluna) : QString();
    colunas << coluna;
    // A stock column is chosen row by row in SQL: baixouestoque, for instance, becomes true when
    // stock moved and keeps the item's own bound value when it did not.
    valores << (movida.isEmpty() ? parametro
                                 : QStringLiteral("case when m.moveu then %1 else %2 end").arg(movida, parametro));
  }
  // Stock columns that the record does not map are added after the mapped ones and without a
  // parameter, so the numbering of the bound ones does not shift. They stay null when no stock
  // moved.
  if (baixa)
    for (const auto& [c, v] : kColunasBaixaPropria)
      if (!colunas.contains(QLatin1String(c))) {
        colunas << QString::fromLatin1(c);
        valores << QStringLiteral("case when m.moveu then %1 end").arg(QLatin1String(v));
      }
  const QString tabela = meta.GetTableName(true, false);
  // The own product gives only when its kind never takes from a linked product or a recipe, or its
  // balance covers the quantity (checked on the balance as the update finds it), and the item's CFOP
  // moves stock; a CFOP without its row leaves the item to the general stock-out, as a product that
  // does not give by itself does: then nothing is stored.
  const QString baixaSql =
      baixa ? QStringLiteral(
                  "a as (select round(cast(cast(:baixa_quantidade as float8) as numeric), 4) as quantidade, case "
                  "when :baixa_codcfop = 0 then false else (select coalesce(c.naoalteraestoque, false) from cfop c "
                  "where c.codcfop = :baixa_codcfop limit 1) end as naoaltera), "
                  "s as (update produto p set quantidade = round(coalesce(p.quantidade, 0), 4) - a.quantidade from "
                  "a where p.codproduto = :baixa_codproduto and not a.naoaltera and (coalesce(p.tipo, '') not in "
                  "(:baixa_baixar, :baixa_acrescimo, :baixa_composto) or round(coalesce(p.quantidade, 0), 4) >= "
                  "a.quantidade) returning p.codproduto), "
                  "m as (select a.quantidade, exists (select 1 from s) as moveu, coalesce(a.naoaltera or exists "
                  "(select 1 from s), false) as resolvida from a), ")
            : QStringLiteral("m as (select true as resolvida), ");
  // With a balance of 5 and a quantity of 3 the product drops to 2 and the item is stored as
  // moved. A "Composto" with a balance of 2 and a quantity of 3 updates no product, so m is not
  // settled, novo is empty, the totals are not touched and no row comes back. When the CFOP leaves
  // stock alone, m is settled without moving and the item keeps its own stock columns. The join to
  // produto sees the row as it was before the statement, so p.quantidade there is the balance
  // before the stock-out.
  return QStringLiteral("with ") + baixaSql + QStringLiteral("novo as (insert into ") + tabela +
         QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(") select ") +
         valores.join(QStringLiteral(", ")) +
         QStringLiteral(" from m where m.resolvida returning *), totais as (") +
         venda::AtualizaTotalVendaDe(QStringLiteral("(select * from ") + tabela +
                                     QStringLiteral(" union all select * from novo)")) +
         QStringLiteral(" and exists (select 1 from novo) returning v.*) select novo.sequencia as "
                        "novo_sequencia") +
         (retorno.isEmpty() ? QString() : QStringLiteral(", ") + retorno) +
         QStringLiteral(" from novo left join totais on true left join produto p on p.codproduto = "
                        "novo.codproduto");
}
} // namespace

const QString& bv::venda::SqlInsereItemTotalizaEBaixa(bool baixa, const QString& retorno)
{
  // Built once for each stock-out choice and select list: the same text keeps its prepared statement.
  struct Texto {
    QString retorno, sql;
    // Marks a slot that was really built: an empty retorno equals the default text, and without
    // this flag the first call would return an empty statement.
    bool feito = false;
  };
  // Each thread has its own slots, so no lock is needed. A call with the same stock-out choice and
  // another retorno rebuilds the slot, and a reference obtained earlier then shows the new text.
  thread_local Texto textos[2];
  Texto& t = textos[baixa ? 1 : 0];
  if (!t.feito || t.retorno != retorno) t = {retorno, TextoInsereItemTotalizaEBaixa(baixa, retorno), true};
  return t.sql;
}

// Returns false when the statement stored nothing, with Sequencia still 0, and the caller must
// then take the general stock-out path. On true, the query stays open on the one row holding
// novo_sequencia and the columns asked for in retorno. Only the key is copied to the item: stock
// columns set by the statement are in the table, not in memory.
bool bv::venda::InsereItemTotalizaEBaixa(T& item, bool baixa, const QString& retorno, db::Query& q)
{
  if (item.Sequencia != 0 || q.GetConnection()->IsMySQL())
    throw Exception(QStringLiteral("InsereItemTotalizaEBaixa: só um item novo, no PostgreSQL"));
  if (item.VersaoApp.isEmpty()) item.VersaoApp = VersaoDoPrograma();
  auto dao = TController_ProdutoVenda::GetDao(q.GetConnection());
  q.Close();
  const QString& sql = SqlInsereItemTotalizaEBaixa(baixa, retorno);
  // Setting the text only when it differs lets a query used again for item after item keep the
  // statement it already has.
  if (q.SQLText() != sql) q.SetSQL(sql);
  // Counts only the columns that pass ColunaDoInsert, just as the builder numbered them; the loop
  // position over all properties would be off after the first one skipped.
  int i = 0;
  for (const PropertyMeta& p : T::Meta().Props) {
    if (!ColunaDoInsert(p)) continue;
    const auto [valor, tipo] = dao->Rtti().ValorDataSet(p, item);
    db::Param& c = q.ParamByName(QStringLiteral("c%1").arg(i++));
    c.SetDataType(tipo);
    c.SetValue(valor);
  }
  q.ParamByName(u"codvenda").SetAsInteger(item.Codvenda);
  // These parameters exist only in the text built with the stock-out.
  if (baixa) {
    // Goes as a float and is rounded to 4 decimals in the SQL, so 2.00004 takes 2.0000 from the
    // balance.
    q.ParamByName(u"baixa_quantidade").SetAsFloat(item.Quantidade);
    q.ParamByName(u"baixa_codcfop").SetAsInteger(item.Codcfop);
    q.ParamByName(u"baixa_codproduto").SetAsInteger(item.Codproduto);
    // The kinds whose own balance gives only when it covers (TSaldoProduto::TipoProduto's texts).
    q.ParamByName(u"baixa_baixar").SetAsString(QStringLiteral("Produto Baixar"));
    q.ParamByName(u"baixa_acrescimo").SetAsString(QStringLiteral("Acréscimo"));
    q.ParamByName(u"baixa_composto").SetAsString(QStringLiteral("Composto"));
  }
  q.Open();
  // No row means the stock-out could not be settled here; product, item and totals are all as they
  // were.
  if (q.IsEmpty()) return false;
  item.Sequencia = q.FieldByName(u"novo_sequencia").AsInteger();
  return true;
}

void bv::venda::InsereItemETotaliza(T& item, db::Connection* conn)
{
  auto dao = TController_ProdutoVenda::GetDao(conn);
  // The one-statement form serves only a new item on PostgreSQL. Elsewhere the item is saved first
  // and the totals follow, since they are read from the stored items.
  if (item.Sequencia != 0 || !dao->IsPg()) {
    TController_ProdutoVenda::Salvar(item, conn);
    venda::ExecutaComVenda(venda::QAtualizaTotalVenda, item.Codvenda, dao->Conn());
    return;
  }
  InsereUmaInstrucao(item, dao, true);
}

// The list comes from the entity's own properties by their first six letters, in either case, so a
// new member with that prefix is written by GravaDadosRT with no change here. VersaoApp goes along
// to record which version computed the values. It is built once, on first use.
const QStringList& TController_ProdutoVenda::CamposIBSCBS()
{
  static const QStringList campos = [] {
    QStringList r;
    for (const PropertyMeta& p : T::Meta().Props)
      if (p.Name.left(6).toUpper() == u"IBSCBS") r << p.Name;
    r << QStringLiteral("VersaoApp");
    return r;
  }();
  return campos;
}

// Writes just these four columns, without loading the item. The total is taken as given and not
// worked out from the price, so the caller must pass values that agree.
void TController_ProdutoVenda::AtualizaDescontoAcrescimoItem(int32_t sequencia, double descontoitem,
                                                             double acrescimoitem, double valorunitario,
                                                             double valortotal, db::Connection* conn)
{
  const bool gravou = GetDao(conn)->UpdateCondicional(
      {CampoValor(&T::Descontoitem, descontoitem), CampoValor(&T::Acrescimoitem, acrescimoitem),
       CampoValor(&T::Valorunitario, valorunitario), CampoValor(&T::Valortotal, valortotal)},
      {CampoValor(&T::Sequencia, sequencia)});
  if (!gravou) ItemNaoEncontrado(sequencia);
}

// Rounds to cents once, on the product: 0.453 x 29.90 = 13.5447 gives 13.54.
double TController_ProdutoVenda::TotalItem(double quantidade, double valorunitario)
{
  return RoundABNT(quantidade * valorunitario, 2);
}

// The new price replaces any discount or surcharge of the item, so the total is again plain
// quantity times price: 2 at 9.90 gives 19.80. The sale's totals, shares and taxes are not redone
// here.
void TController_ProdutoVenda::AlteraPreco(int32_t sequencia, double preco, db::Connection* conn)
{
  auto item = Get(sequencia, conn);
  // ItemNaoEncontrado throws, so nothing below runs on an empty item and Salvar cannot insert one
  // by mistake.
  if (item->Sequencia == 0) ItemNaoEncontrado(sequencia);
  item->Valorunitario = preco;
  item->Descontoitem = 0;
  item->Acrescimoitem = 0;
  item->Valortotal = TotalItem(item->Quantidade, preco);
  Salvar(*item, conn);
}

void TController_ProdutoVenda::SetStatusVisor(int32_t sequencia, const QString& status, db::Connection* conn)
{
  if (!GetDao(conn)->UpdateCondicional({CampoValor(&T::statusvisor, status)},
                                       {CampoValor(&T::Sequencia, sequencia)}))
    ItemNaoEncontrado(sequencia);
}

// Cancelling marks the rows instead of deleting them, and takes the whole structure: the item and
// the sub-items that point to it through SequenciaPrincipal. The sale's totals are left to the
// caller.
void TController_ProdutoVenda::CancelaItem(int32_t sequencia, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.CancelaItem"));
  auto dao = GetDao(c);
  dao->Campos({&T::Sequencia, &T::SequenciaPrincipal}).AddWhere(&T::Sequencia, sequencia).Find(1);
  const auto item = dao->First();
  if (item->Sequencia == 0) ItemNaoEncontrado(sequencia);
  // A sub-item falls only together with its main item; cancelling it alone would leave the
  // structure incomplete.
  if (item->SequenciaPrincipal > 0)
    throw Exception(
        QStringLiteral("Item %1 nao pode ser cancelado individualmente \u2014 e subitem do principal "
                       "sequencia=%2. Cancele o principal pra cancelar a estrutura inteira.")
            .arg(sequencia)
            .arg(item->SequenciaPrincipal));
  // Only the sub-items' keys are needed, for the stock movements below; the marking itself goes by
  // SequenciaPrincipal.
  dao->Campos({&T::Sequencia}).AddWhere(&T::SequenciaPrincipal, sequencia).Find();
  const auto adicionais = dao->ItensCopia();
  // The marks and the stock movements share one transaction, so a failure in giving stock back
  // does not leave the items cancelled.
  EmTransacao(c, [&] {
    auto d = GetDao(c);
    d->Update({CampoValor(&T::StatusAtualizado, true)}, {CampoValor(&T::Sequencia, sequencia)});
    d->Update({CampoValor(&T::StatusAtualizado, true)}, {CampoValor(&T::SequenciaPrincipal, sequencia)});
    // The facade gives back only what was taken out and not given back yet.
    auto saida = TbvEstoque::New(c)->Saida();
    for (const auto& a : *adicionais)
      saida->VoltaItem(TTipoMovimentacao::tmVenda, a->Sequencia, false);
  });
}

// Credits a checked quantity to one item of the product and returns its key, or 0 when the sale
// has no active item of it. The quantity is never split: an item of 3 with 2 already checked that
// receives 5 ends with 7.
int32_t TController_ProdutoVenda::ConfereItem(int32_t codvenda, int32_t codproduto, double quantidade,
                                              db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.ConfereItem"));
  // The product's pending items of the sale stay locked from the choice to the credit, so two reads at
  // once never credit the same stale count.
  return EmTransacao(c, [&]() -> int32_t {
    db::Query trava(c);
    trava.SetSQL(QStringLiteral("select sequencia from produtovenda where codvenda = :codvenda and codproduto = "
                                ":codproduto and statusatualizado is null for update"));
    trava.ParamByName(u"codvenda").SetAsInteger(codvenda);
    trava.ParamByName(u"codproduto").SetAsInteger(codproduto);
    trava.Open();
    if (trava.IsEmpty()) return 0;
    // The counts are read only after the lock is held, so they include what another reading has
    // just committed.
    auto dao = GetDao(c);
    dao->Campos({&T::Sequencia, &T::Quantidade, &T::QtdConferido})
        .AddWhere(&T::Codproduto, codproduto)
        .AddWhere(&T::Codvenda, codvenda)
        .AddWhereIsNull(&T::StatusAtualizado)
        .Order({NovoCampoOrder(Membro<T>(&T::QtdConferido).Nome(), tcoCrescente, true),
                NovoCampoOrder(Membro<T>(&T::Sequencia).Nome(), tcoCrescente, true)})
        .Find();
    const auto& itens = dao->Itens();
    if (itens.isEmpty()) return 0;
    // The default for when every item is already complete: the excess goes to the first in the
    // order, the one with the lowest count. With item 10 at 2 of 2 and item 11 at 1 of 3, the
    // order is 11 then 10, and 11 is chosen because 3 > 1. With 2 of 2 and 3 of 3, item 10 takes
    // the excess.
    const T* escolhido = &itens[0];
    for (const auto& i : itens)
      if (i->Quantidade > i->QtdConferido) {
        escolhido = i.get();
        break;
      }
    GetDao(c)->Update({CampoValor(&T::QtdConferido, escolhido->QtdConferido + quantidade)},
                      {CampoValor(&T::Sequencia, escolhido->Sequencia)});
    return escolhido->Sequencia;
  });
}

// Resets every item of the sale, the cancelled ones included.
void TController_ProdutoVenda::ZeraConferencia(int32_t codvenda, db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::QtdConferido, 0.0)}, {CampoValor(&T::Codvenda, codvenda)});
}

void TController_ProdutoVenda::AjustaNItem(int32_t codvenda, db::Connection* conn)
{
  venda::ExecutaComVenda(venda::QAjustanItem, codvenda,
                         ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.AjustaNItem")));
}

// Cancelled items count too, as the query does not look at statusatualizado. One row is enough to
// answer.
bool TController_ProdutoVenda::PossuiItemComanda(int32_t codvenda, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.PossuiItemComanda")));
  q.SetSQL(QStringLiteral("select 1 from produtovenda  where codvenda = :codvenda    and codpedidocomanda is not "
                          "null  limit 1"));
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.Open();
  return !q.IsEmpty();
}

// ---- Apportionment

void TController_ProdutoVenda::ZeraColunaRateio(int32_t codvenda, TColunaRateio coluna, db::Connection* conn)
{
  // Zeroes the stored column on every item of the sale, cancelled ones included. Lists already in
  // memory keep their old values.
  GetDao(conn)->Update({NovoCampoValorFloat(MembroDaColuna(coluna).Nome(), 0.0, twIgual)},
                       {CampoValor(&T::Codvenda, codvenda)});
}

namespace {
const QStringList& CamposRateio()
{
  static const QStringList campos{Membro<T>(&T::Desconto).Prop().Name, Membro<T>(&T::Acrescimo).Prop().Name,
                                  Membro<T>(&T::Valorfrete).Prop().Name,
                                  Membro<T>(&T::Valorseguro).Prop().Name};
  return campos;
}
// The pointers are borrowed, so the list must outlive the vector.
template <typename L>
std::vector<const TbvEntidade*> Linhas(const L& itens)
{
  std::vector<const TbvEntidade*> r;
  for (const auto& i : itens)
    r.push_back(i.get());
  return r;
}
} // namespace

void TController_ProdutoVenda::GravaValoresRateio(const T& item, db::Connection* conn)
{
  venda::AtualizaLinhas(ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.GravaValoresRateio")), {&item},
                        CamposRateio());
}

// Writes only the four apportioned columns; other changes made to the items in memory are not
// stored by this call.
void TController_ProdutoVenda::GravaValoresRateio(const TListaProdutoVenda& itens, db::Connection* conn)
{
  venda::AtualizaLinhas(ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.GravaValoresRateio")), Linhas(itens),
                        CamposRateio());
}

namespace {

// The shares of one column over the listed items, in memory: 0 on every item, then each active item's share.
void RateiaNaLista(TListaProdutoVenda& lista, double total, double valor, TColunaRateio coluna)
{
  // Cancelled items and those the loop below never reaches must end at 0, not at a share from an
  // earlier run.
  for (const auto& i : lista)
    ValorDaColuna(*i, coluna) = 0;
  // Avoids the division by zero and, with nothing to share, leaves the zeros as the result.
  if (total == 0 || valor == 0) return;
  // Expects total to be the sum of the active items' Valortotal. If it is not, the difference ends
  // up in the remainder, and so on a single item.
  const double fator = RoundABNT(valor / total, 15);
  double soma = 0;
  double maior = -1;
  T* escolhido = nullptr;
  for (const auto& i : lista) {
    if (i->StatusAtualizado) continue;
    const double parte = RoundABNT(i->Valortotal * fator, 2);
    ValorDaColuna(*i, coluna) = parte;
    // Strictly greater, so among equal items the first one is kept to receive the remainder.
    if (i->Valortotal > maior) {
      maior = i->Valortotal;
      escolhido = i.get();
    }
    soma += parte;
    // Shares rounded up can use up the value early. Seven items of 1.00 sharing 0.11 get 0.02 each
    // (0.0157 rounded); the sixth brings the sum to 0.12 and the loop stops, leaving the seventh
    // at 0. The remainder of -0.01 brings the first item down to 0.01, and the shares add up to
    // 0.11.
    if (soma >= valor) break;
  }
  const double resto = RoundABNT(valor - soma, 15);
  // Puts the remainder on the largest item visited, so the shares close on the value: 10.00 over
  // three items of 10.00 gives 3.33 each, sum 9.99, and the first becomes 3.34. With no active
  // item nobody is chosen and the value is not shared.
  if (escolhido && resto != 0) ValorDaColuna(*escolhido, coluna) += resto;
}

} // namespace

// Zeroes the column in the database but leaves the new shares in memory only; the caller stores
// them with GravaValoresRateio. The sale is taken from the first item, so the list must hold items
// of a single sale.
void TController_ProdutoVenda::RateiaValor(TListaProdutoVenda& lista, double total, double valor,
                                           TColunaRateio coluna, db::Connection* conn)
{
  if (lista.isEmpty()) return;
  ZeraColunaRateio(lista[0].Codvenda, coluna, conn);
  RateiaNaLista(lista, total, valor, coluna);
}

// Shares the sale's discount or surcharge, freight and insurance over the list and stores them.
// When comAProxima is given and there is nothing to share, it runs no SQL: it adds the zeroing
// statement to that list, and the caller must run it with :codvenda bound or the table keeps the
// old shares.
void TController_ProdutoVenda::RatearValores(TListaProdutoVenda& lista, const TVenda& venda,
                                             db::Connection* conn, QStringList* comAProxima)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.RatearValores"));
  const bool grava = venda.DescontoAcrescimoProduto != 0 || venda.Valorfrete != 0 || venda.Valorseguro != 0;
  const double total = venda.Valortotalproduto;
  if (lista.isEmpty()) return;
  if (comAProxima && !grava) {
    // Nothing to share: every item's four columns start from 0 in the caller's next statements.
    for (const auto& i : lista)
      for (TColunaRateio coluna :
           {TColunaRateio::Desconto, TColunaRateio::Acrescimo, TColunaRateio::Valorfrete, TColunaRateio::Valorseguro})
        ValorDaColuna(*i, coluna) = 0;
    *comAProxima << QStringLiteral("update produtovenda set desconto = 0, acrescimo = 0, valorfrete = 0, "
                                   "valorseguro = 0 where codvenda = :codvenda");
    return;
  }
  EmTransacao(c, [&] {
    // The four columns of every item of the sale start from 0, in one statement.
    GetDao(c)->Update({NovoCampoValorFloat(MembroDaColuna(TColunaRateio::Desconto).Nome(), 0.0, twIgual),
                       NovoCampoValorFloat(MembroDaColuna(TColunaRateio::Acrescimo).Nome(), 0.0, twIgual),
                       NovoCampoValorFloat(MembroDaColuna(TColunaRateio::Valorfrete).Nome(), 0.0, twIgual),
                       NovoCampoValorFloat(MembroDaColuna(TColunaRateio::Valorseguro).Nome(), 0.0, twIgual)},
                      {CampoValor(&T::Codvenda, lista[0].Codvenda)});
    // The sign picks the column: 5 is shared as a surcharge, and -5 is shared as a discount of 5.
    // The other column is still passed, with 0, to clear its old shares in memory.
    if (venda.DescontoAcrescimoProduto > 0) {
      RateiaNaLista(lista, total, 0, TColunaRateio::Desconto);
      RateiaNaLista(lista, total, venda.DescontoAcrescimoProduto, TColunaRateio::Acrescimo);
    } else {
      RateiaNaLista(lista, total, venda.DescontoAcrescimoProduto * -1, TColunaRateio::Desconto);
      RateiaNaLista(lista, total, 0, TColunaRateio::Acrescimo);
    }
    RateiaNaLista(lista, total, venda.Valorfrete, TColunaRateio::Valorfrete);
    RateiaNaLista(lista, total, venda.Valorseguro, TColunaRateio::Valorseguro);
    // With nothing to share, the zeros written by the update above are already the result.
    if (grava) GravaValoresRateio(lista, c);
  });
}

// ---- ICMS, PIS and COFINS

QStringList TController_ProdutoVenda::PassosTributacao(int32_t crt, bool AtualizaICMS)
{
  QStringList passos;
  const auto passo = [&](const char* sql) { passos << QString::fromUtf8(sql); };
  // CRT 1 and 4 have a single ICMS step, while 2 and 3 go through code, base, value and fuel in
  // this order. Any other CRT gets no ICMS step at all.
  if (AtualizaICMS && (crt == 1 || crt == 4)) passo(venda::QAtualizaTributacaoSimples);
  if (AtualizaICMS && (crt == 2 || crt == 3)) {
    passo(venda::QAtualizaTributacaoICMS);
    passo(venda::QAtualizaTributacaoBaseIcms);
    passo(venda::QAtualizaTributacaoValorIcms);
    passo(venda::QAtualizaTribCombustivel);
  }
  // These steps run even without the ICMS ones and must come after them, because one takes the
  // ICMS off the PIS/COFINS bases. That step gets a further condition appended to its text, so its
  // constant has to end inside a where clause, without a semicolon.
  passo(venda::QAtualizaTributacaoPisCofins);
  passo(venda::QAtualizaTributacaoBasePISCOFINS);
  // The ICMS comes off the PIS/COFINS bases when the shop's configuration says so.
  passos << QString::fromUtf8(venda::QAtualizaTributacaoReduzBaseICMSPISCOFINS).trimmed() +
                QStringLiteral(" and (select cfg.reduziricmsbasepiscofins from configuracao cfg limit 1) is true");
  // Stays last: the values must come from the bases as the steps above leave them, reduced or not.
  passo(venda::QAtualizaTributacaoValoresPISCOFINS);
  return passos;
}

// Changes the stored rows only. Items loaded earlier still hold the old ICMS, PIS and COFINS and
// must be read again before the IBS/CBS calculation uses them.
void TController_ProdutoVenda::AtualizaTributacao(int32_t crt, int32_t codvenda, bool AtualizaICMS,
                                                  db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.AtualizaTributacao"));
  // The steps in their order, in one round trip.
  EmTransacao(c, [&] { venda::ExecutaComVenda(PassosTributacao(crt, AtualizaICMS), codvenda, c); });
}

void TController_ProdutoVenda::GravaDadosRT(T& item, db::Connection* conn)
{
  // VersaoApp is among the columns written, so it must be filled before the write.
  if (item.VersaoApp.isEmpty()) item.VersaoApp = VersaoDoPrograma();
  venda::AtualizaLinhas(ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.GravaDadosRT")), {&item}, CamposIBSCBS());
}

// Writes the IBS/CBS columns of the whole list at once; junto is passed on with the write, so the
// caller's own pipeline work can travel with it.
void TController_ProdutoVenda::GravaDadosRT(TListaProdutoVenda& itens, db::Connection* conn,
                                            const std::function<void(db::Pipeline&)>& junto)
{
  std::vector<TbvEntidade*> linhas;
  for (const auto& i : itens) {
    if (i->VersaoApp.isEmpty()) i->VersaoApp = VersaoDoPrograma();
    linhas.push_back(i.get());
  }
  venda::AtualizaLinhasLendo(ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.GravaDadosRT")),
                             linhas, CamposIBSCBS(), junto);
}

// ---- IBS and CBS

void TController_ProdutoVenda::AjustaCClassTribNFCe(T& item,
                                                    const QHash<int32_t, TCClassTribProduto>* dicionario)
{
  // Swaps the product's NF-e classification for its NFC-e one, and has to run before
  // CalculaTributacaoRTItem, which taxes by the code it finds. An item without a code stays
  // without one, and an item whose product is not in the dictionary is left as it is.
  if (item.Ibscbs_cclasstrib.trimmed().isEmpty() || !dicionario) return;
  const auto e = dicionario->constFind(item.Codproduto);
  if (e == dicionario->constEnd()) return;
  const QString nfe = e->Nfe.trimmed();
  const QString nfce = e->Nfce.trimmed();
  // With no separate NFC-e code there is nothing to swap.
  if (nfce.isEmpty() || nfce == nfe) return;
  // Only a code equal to the product's NF-e one is replaced: with NF-e code A and NFC-e code B, an
  // item holding A gets B, while an item holding C keeps C.
  if (item.Ibscbs_cclasstrib.trimmed() == nfe) item.Ibscbs_cclasstrib = nfce;
  if (item.Ibscbs_gibscbs_gtribregular_cclasstribreg.GetValueOrDefault().trimmed() == nfe)
    item.Ibscbs_gibscbs_gtribregular_cclasstribreg = nfce;
}

// Feeds one item to the engine and copies the result back, in memory only; GravaDadosRT stores it.
// The crt serves just to decide which taxes leave the base.
void TController_ProdutoVenda::CalculaTributacaoRTItem(T& item, const motorfiscal::TMotorFiscal& motor,
                                                       motorfiscal::IProvedorRegrasRT& provedor,
                                                       TDateTime dataEmissao, int32_t crt)
{
  using namespace motorfiscal;
  const QString cclass = item.Ibscbs_cclasstrib.trimmed();
  if (cclass.isEmpty()) {
    // Without a classification the earlier results are cleared, so values of a code since removed
    // do not stay on the item.
    item.LimparDadosRT();
    return;
  }
  TItemFiscal it;
  it.VProd = ParaMotor(item.TotalNFE());
  it.Quantidade = ParaMotor(item.Quantidade);
  it.VFrete = ParaMotor(item.Valorfrete);
  it.VSeg = ParaMotor(item.Valorseguro);
  it.VOutro = ParaMotor(item.AcrescimoTotal());
  it.VDesc = ParaMotor(item.DescontoTotal());
  it.Reforma.CClassTrib = cclass;
  it.Reforma.CClassTribReg = item.Ibscbs_gibscbs_gtribregular_cclasstribreg.GetValueOrDefault().trimmed();
  TPerfilFiscal emitente, destinatario;
  // Set to the normal regime whatever the sale's crt is.
  emitente.Regime = TRegimeTributario::rtNormal;
  TOperacaoFiscal op;
  // The engine's rules are those of the NF-e layout, which the NFC-e shares.
  op.TipoDocumento = TTipoDocumento::tdNFe;
  op.DataEmissao = dataEmissao;
  // Only IBS/CBS is asked of the engine. The other taxes go in ready-made through
  // TributosDoDocumento and are not calculated again.
  op.Tributos = TTributos{TTipoImposto::tiIBSCBS};
  // The base of IBS and CBS is the item's value less the taxes its document already carries.
  const auto r = motor.Calcular(it, emitente, destinatario, op, TributosDoDocumento(item, crt));
  // The CST comes from the classification's own rule and not from the engine's result, so
  // PreencheTributacaoRTItem does not set it.
  item.Ibscbs_cst = provedor.ObterClassTrib(cclass).Cst;
  PreencheTributacaoRTItem(item, *r);
}

// Writes every field of these groups on each call, with zeros or empty text where nothing applies,
// so a recalculated item keeps nothing from the previous run. The classification codes and the CST
// are left as they are.
void TController_ProdutoVenda::PreencheTributacaoRTItem(T& item, const motorfiscal::TResultadoFiscal& res)
{
  const motorfiscal::TResultadoFiscal* r = &res;
  item.Ibscbs_gibscbs_vbc = DoMotor(r->IBSUF.VBC);
  item.Ibscbs_gibscbs_gibsuf_pibsuf = DoMotor(r->IBSUF.PAliq);
  item.Ibscbs_gibscbs_gibsuf_gdif_pdif = DoMotor(r->IBSUF.PDif);
  item.Ibscbs_gibscbs_gibsuf_gdif_vdif = DoMotor(r->IBSUF.VDif);
  item.Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib = 0;
  item.Ibscbs_gibscbs_gibsuf_gred_predaliq = DoMotor(r->IBSUF.PRedAliq);
  item.Ibscbs_gibscbs_gibsuf_gred_paliqefet = DoMotor(r->IBSUF.PAliqEfet);
  item.Ibscbs_gibscbs_gibsuf_vibsuf = DoMotor(r->IBSUF.VTrib);
  item.Ibscbs_gibscbs_gibsmun_pibsmun = DoMotor(r->IBSMun.PAliq);
  item.Ibscbs_gibscbs_gibsmun_gdif_pdif = DoMotor(r->IBSMun.PDif);
  item.Ibscbs_gibscbs_gibsmun_gdif_vdif = DoMotor(r->IBSMun.VDif);
  item.Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib = 0;
  item.Ibscbs_gibscbs_gibsmun_gred_predaliq = DoMotor(r->IBSMun.PRedAliq);
  item.Ibscbs_gibscbs_gibsmun_gred_paliqefet = DoMotor(r->IBSMun.PAliqEfet);
  item.Ibscbs_gibscbs_gibsmun_vibsmun = DoMotor(r->IBSMun.VTrib);
  // The state and municipal parts are added in fixed point before the conversion, so the sum is
  // exact to 4 decimals.
  item.Ibscbs_gibscbs_vibs = DoMotor(r->IBSUF.VTrib + r->IBSMun.VTrib);
  item.Ibscbs_gibscbs_gcbs_pcbs = DoMotor(r->CBS.PAliq);
  item.Ibscbs_gibscbs_gcbs_gdif_pdif = DoMotor(r->CBS.PDif);
  item.Ibscbs_gibscbs_gcbs_gdif_vdif = DoMotor(r->CBS.VDif);
  item.Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib = 0;
  item.Ibscbs_gibscbs_gcbs_gred_predaliq = DoMotor(r->CBS.PRedAliq);
  item.Ibscbs_gibscbs_gcbs_gred_paliqefet = DoMotor(r->CBS.PAliqEfet);
  item.Ibscbs_gibscbs_gcbs_vcbs = DoMotor(r->CBS.VTrib);

  const auto& tr = r->TribRegular;
  // When the regular taxation does not apply, its whole group is emptied, whatever the engine left
  // in it.
  const bool regular = tr.Aplicavel;
  item.Ibscbs_gibscbs_gtribregular_cstreg = regular ? tr.CstReg : QString();
  item.Ibscbs_gibscbs_gtribregular_paliqefetregibsuf = regular ? DoMotor(tr.PAliqEfetRegIBSUF) : 0;
  item.Ibscbs_gibscbs_gtribregular_vtribregibsuf = regular ? DoMotor(tr.VTribRegIBSUF) : 0;
  item.Ibscbs_gibscbs_gtribregular_paliqefetregibsmun = regular ? DoMotor(tr.PAliqEfetRegIBSMun) : 0;
  item.Ibscbs_gibscbs_gtribregular_vtribregibsmun = regular ? DoMotor(tr.VTribRegIBSMun) : 0;
  item.Ibscbs_gibscbs_gtribregular_paliqefetregcbs = regular ? DoMotor(tr.PAliqEfetRegCBS) : 0;
  item.Ibscbs_gibscbs_gtribregular_vtribregcbs = regular ? DoMotor(tr.VTribRegCBS) : 0;
  // This group is not filled from the engine; it is set to zero for every item.
  item.Ibscbs_gibscbs_gtribcompragov_paliqibsuf = 0;
  item.Ibscbs_gibscbs_gtribcompragov_vtribibsuf = 0;
  item.Ibscbs_gibscbs_gtribcompragov_paliqibsmun = 0;
  item.Ibscbs_gibscbs_gtribcompragov_vtribibsmun = 0;
  item.Ibscbs_gibscbs_gtribcompragov_paliqcbs = 0;
  item.Ibscbs_gibscbs_gtribcompragov_vtribcbs = 0;

  const auto& m = r->IBSCBSMono;
  item.Ibscbs_gibscbsmono_gmonopadrao_qbcmono = DoMotor(m.Padrao.QBCMono);
  item.Ibscbs_gibscbsmono_gmonopadrao_adremibs = DoMotor(m.Padrao.AdRemIBS);
  item.Ibscbs_gibscbsmono_gmonopadrao_adremcbs = DoMotor(m.Padrao.AdRemCBS);
  item.Ibscbs_gibscbsmono_gmonopadrao_vibsmono = DoMotor(m.Padrao.VIBSMono);
  item.Ibscbs_gibscbsmono_gmonopadrao_vcbsmono = DoMotor(m.Padrao.VCBSMono);
  item.Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten = DoMotor(m.Reten.QBCMono);
  item.Ibscbs_gibscbsmono_gmonoreten_adremibsreten = DoMotor(m.Reten.AdRemIBS);
  item.Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten = DoMotor(m.Reten.VIBSMono);
  item.Ibscbs_gibscbsmono_gmonoreten_adremcbsreten = DoMotor(m.Reten.AdRemCBS);
  item.Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten = DoMotor(m.Reten.VCBSMono);
  item.Ibscbs_gibscbsmono_gmonoret_qbcmonoret = DoMotor(m.Ret.QBCMono);
  item.Ibscbs_gibscbsmono_gmonoret_adremibsret = DoMotor(m.Ret.AdRemIBS);
  item.Ibscbs_gibscbsmono_gmonoret_vibsmonoret = DoMotor(m.Ret.VIBSMono);
  item.Ibscbs_gibscbsmono_gmonoret_adremcbsret = DoMotor(m.Ret.AdRemCBS);
  item.Ibscbs_gibscbsmono_gmonoret_vcbsmonoret = DoMotor(m.Ret.VCBSMono);
  item.Ibscbs_gibscbsmono_gmonodif_pdifibs = DoMotor(m.Dif.PDifIBS);
  item.Ibscbs_gibscbsmono_gmonodif_vibsmonodif = DoMotor(m.Dif.VIBSMonoDif);
  item.Ibscbs_gibscbsmono_gmonodif_pdifcbs = DoMotor(m.Dif.PDifCBS);
  item.Ibscbs_gibscbsmono_gmonodif_vcbsmonodif = DoMotor(m.Dif.VCBSMonoDif);
  item.Ibscbs_gibscbsmono_vtotibsmonoitem = DoMotor(m.VTotIBSMonoItem);
  item.Ibscbs_gibscbsmono_vtotcbsmonoitem = DoMotor(m.VTotCBSMonoItem);
}

namespace {

// An item's product, whether its classification code is one the table lacks (Ausente).
struct TLinhaClassTribAusente final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codproduto = 0;
  QString Cclasstrib;
  bool Ausente = false;
};

} // namespace

const EntityMeta& TLinhaClassTribAusente::Meta()
{
  // The property names match column names of the products' codes query in AtualizaTributacaoRT, so
  // renaming one side means renaming the other.
  static const EntityMeta& m =
      entity<TLinhaClassTribAusente>("Controller.ProdutoVenda.TLinhaClassTribAusente")
          .prop(BV_MEMBRO(Codproduto))
          .prop(BV_MEMBRO(Cclasstrib))
          .prop(BV_MEMBRO(Ausente))
          .build();
  return m;
}

// Entry point for callers that have only the sale's code: it reads the issue date and the CRT,
// then hands over to the full overload. A sale that does not exist throws before anything is
// written.
void TController_ProdutoVenda::AtualizaTributacaoRT(int32_t codvenda, bool reset, int32_t modelo,
                                                    db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.AtualizaTributacaoRT"));
  auto dao = NewDAO<TVenda>(c, true);
  dao->Campos({&TVenda::Codvenda, &TVenda::Dataemisao}).AddWhere(&TVenda::Codvenda, codvenda).Find(1);
  const auto v = dao->First();
  if (v->Codvenda == 0) throw Exception(QStringLiteral("Venda %1 não localizada").arg(codvenda));
  AtualizaTributacaoRT(codvenda, reset, modelo, TDateTime(v->Dataemisao.Val),
                       TController_EmitenteDFe::GetCrt(0, c), c);
}

// Recalculates IBS/CBS for the sale's active items in one transaction: optional earlier statements
// (antes), optional reset of the items' data, reading, calculation in memory and a single write.
// With reset on PostgreSQL, the earlier statements, the reset and both reads share one pipeline.
// The callback aposAntes runs once antes has been executed, with or without the reset.
void TController_ProdutoVenda::AtualizaTributacaoRT(int32_t codvenda, bool reset, int32_t modelo,
                                                    TDateTime dataEmissao, int32_t crt, db::Connection* conn,
                                                    const QStringList& antes,
                                                    std::unique_ptr<TListaProdutoVenda>* Itens,
                                                    const std::function<void(db::Pipeline&)>& junto,
                                                    const std::function<void()>& aposAntes)
{
  using namespace motorfiscal;
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_ProdutoVenda.AtualizaTributacaoRT"));
  // A sale without an issue date is calculated as of now.
  if (dataEmissao.Val <= 0) dataEmissao = Now();
  TCacheRT& cache = ObterCacheRT();
  // The counters are taken at the start so that the log line shows only what they grew during this
  // call.
  const int64_t acertos0 = cache.Acertos();
  const int64_t faltas0 = cache.Faltas();
  EmTransacao(c, [&] {
    if (!reset && !antes.isEmpty()) venda::ExecutaComVenda(antes, codvenda, c);
    if (!reset && aposAntes) aposAntes();
    std::optional<QHash<int32_t, TCClassTribProduto>> dicionario;
    // Filled only by the PostgreSQL pipeline; on the other paths it stays empty and the items are
    // read further down.
    std::optional<TFindJunto<T>> lidos;
    if (reset) {
      // A product's code that the classification table lacks left its item without IBS/CBS: say so. The
      // statements before it, the reset and the products' codes (as GetCClassTribVenda reads them) in the
      // same round trip.
      const QStringList passos = QStringList(antes) << QString::fromUtf8(venda::QAtualizaDadosRTProdutoVendaPDV);
      // One row for each product of the sale, however many items it has. The flag ausente is true
      // only when the product has at least one active item and a non-empty NFC-e code that
      // rt_cclasstrib lacks, so products whose items are all cancelled raise no notice.
      const QString codigos = QStringLiteral(
          "select p.codproduto, coalesce(p.cclasstrib_nfe, '') as cclasstrib_nfe, "
          "coalesce(p.cclasstrib_nfce, '') as cclasstrib_nfce, trim(p.cclasstrib_nfce) "
          "as cclasstrib, bool_or(pv.statusatualizado is null) and "
          "trim(coalesce(p.cclasstrib_nfce, '')) <> '' and not exists (select 1 from "
          "rt_cclasstrib rc where rc.cclasstrib = p.cclasstrib_nfce) as ausente from "
          "produtovenda pv inner join produto p on p.codproduto = pv.codproduto where "
          "pv.codvenda = :codvenda group by p.codproduto");
      db::Query q(c);
      // Here the statements and the final select go as a single text with the sale's code already
      // in it, and the items are read later by GetProdutos.
      if (c->IsMySQL()) {
        q.SetSQL(venda::TextoComVenda(QStringList(passos) << codigos, codvenda));
        q.Open();
      } else {
        // Each statement with the sale's code bound, and the items as they stored them, in one pipeline.
        db::Pipeline p;
        // Keeps the queries alive until the pipeline has run. They are held by pointer, so their
        // addresses do not move as the vector grows.
        std::vector<std::unique_ptr<db::Query>> escritas;
        for (const QString& sql : passos) {
          auto& e = *escritas.emplace_back(std::make_unique<db::Query>(c));
          e.SetSQL(sql.trimmed());
          e.ParamByName(u"codvenda").SetAsInteger(codvenda);
          p.Exec(e);
        }
        q.SetSQL(codigos);
        q.ParamByName(u"codvenda").SetAsInteger(codvenda);
        // Both reads are queued after the writes, so they see the items already reset.
        p.Open(q);
        lidos.emplace(DaoProdutos(codvenda, false, c), p);
        // Nothing queued above has a result before this call, neither the codes in q nor the items
        // in lidos.
        p.Run();
      }
      if (aposAntes) aposAntes();
      for (const auto& l : LeLinhas<TLinhaClassTribAusente>(q))
        if (l.Ausente) AvisaClassTribAusente(l.Cclasstrib, l.Codproduto, c);
      // The codes query also brings each product's NF-e and NFC-e codes, so the dictionary comes
      // from the same rows without another read.
      if (modelo == 65) dicionario = TController_Produto::CClassTribDasLinhas(q);
    }
    // GetProdutos builds on the same DaoProdutos, so both paths give the active items in the same
    // order.
    auto itens = lidos ? lidos->Itens() : GetProdutos(codvenda, false, c);
    // The engine and the CST lookup in CalculaTributacaoRTItem share this provider, so both draw
    // on the same rules.
    auto provedor = std::make_shared<TProvedorRegrasRT_ORM>(c);
    const TMotorFiscal motor(provedor);
    // Reached when there was no reset, and so no rows to build the dictionary from.
    if (modelo == 65 && !dicionario) dicionario = TController_Produto::GetCClassTribVenda(codvenda, c);
    int64_t calculo = 0, gravacao = 0;
    // Captures by reference, so it prints the times as they stand when it is called. It runs on
    // success and also before an error goes on, to show how far the work got.
    auto linha = [&] {
      if (!LogMedindo()) return;
      LogEtapa(
          QStringLiteral("  AtualizaTributacaoRT: %1 itens | calculo %2 ms, gravacao %3 ms | cache RT: %4 "
                         "acertos, %5 consultas ao banco (cache tem %6 regras)")
              .arg(itens->Count())
              .arg(calculo)
              .arg(gravacao)
              .arg(cache.Acertos() - acertos0)
              .arg(cache.Faltas() - faltas0)
              .arg(cache.TotalItens()));
    };
    try {
      QElapsedTimer t;
      for (const auto& item : *itens) {
        t.start();
        if (modelo == 65) AjustaCClassTribNFCe(*item, dicionario ? &*dicionario : nullptr);
        CalculaTributacaoRTItem(*item, motor, *provedor, dataEmissao, crt);
        // Counts whole milliseconds for each item, so an item that takes less than one adds 0.
        calculo += t.elapsed();
      }
      // Every item in one statement: the round trips do not grow with the items.
      t.start();
      // Nothing is written until every item has been calculated; an error in the loop above leaves
      // before this line.
      GravaDadosRT(*itens, c, junto);
      gravacao = t.elapsed();
    } catch (...) {
      linha();
      throw;
    }
    linha();
    // Hands the calculated list to the caller. It must stay after the log line, which still counts
    // the items through this pointer.
    if (Itens) *Itens = std::move(itens);
  });
}
