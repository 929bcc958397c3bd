/*
 * Lists a sale's items with their exchange coupons, lets the operator tick them, then makes or
 * reprints a coupon for the ticked ones. Le is the one reader: Mostrado loads by sale code,
 * Localiza by till and receipt number, and SelecionaCliente repeats whichever ran last, so items,
 * customer and total come from the same query. Marca sets the tick and the quantity that
 * GravaImprimeCuponsDeTroca later stores. A Codcupomdetroca above 0 means the item has its coupon,
 * which settles whether it is reprinted or gets a new one.
 */
#include "till/uCupomDeTrocaRegras.h"

#include "entities/sale/Controller.CupomDeTroca.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"

namespace {

// An item's total is net: 100.00 less 10.00 discount plus 2.00 surcharge lists as 92.00. The
// lateral join takes the lowest coupon code, so an item with several coupons still gives one row,
// and the left joins keep a sale without a customer. Le appends the condition and the order.
const char* const kSqlItens =
    "select pv.codproduto, p.descricao, pv.valortotal - coalesce(pv.desconto, 0) + coalesce(pv.acrescimo, 0) "
    "as valortotal, pv.quantidade, coalesce(pv.statusatualizado, false) as cancelado, v.codvenda, pv.sequencia, "
    "coalesce(ct.codcupomdetroca, 0) as codcupomdetroca, ct.quantidadetroca as quantidadecupom, "
    "v.valortotalnf, coalesce(v.codcliente, 0) as codcliente, "
    "c.razaosocialnome, c.cnpjcpf, c.logradouro, c.numero, c.complemento, c.bairro, c.cep, c.telefone, "
    "c.email, "
    "cd.nomecidade as cidade, cd.uf "
    "from produtovenda pv join venda v on v.codvenda = pv.codvenda "
    "join modeloserie m on m.codmodeloserie = v.codmodeloserie "
    "join produto p on p.codproduto = pv.codproduto "
    "left join cliente c on c.codcliente = v.codcliente left join cidade cd on cd.codcidade = c.codcidade "
    "left join lateral (select t.codcupomdetroca, t.quantidadetroca from cupomdetroca t "
    "where t.codvenda = pv.codvenda and t.sequencia = pv.sequencia order by t.codcupomdetroca limit 1) "
    "ct on true ";

// The sale's total, over its items.
struct TLinhaTotalTroca final : bv::TbvEntidade {
  BV_ENTIDADE
  double Valortotalnf = 0;
};
const bv::EntityMeta& TLinhaTotalTroca::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaTotalTroca>("uCupomDeTrocaRegras.TLinhaTotalTroca")
                                   .prop(BV_MEMBRO(Valortotalnf))
                                   .build();
  return m;
}

} // namespace

// The tick and the unit price are the window's.
const bv::EntityMeta& TCupomDeTrocaRegras::TItem::Meta()
{
  // The mapping follows kSqlItens: each property has a column or alias of the same name there, so
  // Valortotal is the net figure and not the stored column.
  static const bv::EntityMeta& m = bv::entity<TItem>("uCupomDeTrocaRegras.TCupomDeTrocaRegras::TItem")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Valortotal))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Cancelado))
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Codcupomdetroca))
                                   .prop(BV_MEMBRO(QuantidadeCupom))
                                   .build();
  return m;
}

// Codcliente is 0 for a sale without a customer, which GravaImprimeCuponsDeTroca tests; Cidade is
// the alias of nomecidade.
const bv::EntityMeta& TCupomDeTrocaRegras::TCliente::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TCliente>("uCupomDeTrocaRegras.TCupomDeTrocaRegras::TCliente")
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Razaosocialnome))
                                   .prop(BV_MEMBRO(Cnpjcpf))
                                   .prop(BV_MEMBRO(Logradouro))
                                   .prop(BV_MEMBRO(Numero))
                                   .prop(BV_MEMBRO(Complemento))
                                   .prop(BV_MEMBRO(Bairro))
                                   .prop(BV_MEMBRO(Cep))
                                   .prop(BV_MEMBRO(Cidade))
                                   .prop(BV_MEMBRO(Uf))
                                   .prop(BV_MEMBRO(Telefone))
                                   .prop(BV_MEMBRO(Email))
                                   .build();
  return m;
}

int TCupomDeTrocaRegras::CodVendaListada() const
{
  return Itens.empty() ? 0 : Itens.front().Codvenda;
}

// A codcaixa above 0 selects the search by receipt number and codvenda is then ignored; otherwise
// the sale code decides and cancelled items are listed too, flagged in Cancelado. The three
// arguments are kept for the later re-read.
void TCupomDeTrocaRegras::Le(int codvenda, int codcaixa, const QString& numero)
{
  bv::db::Query q(&estacao_->Conexao());
  if (codcaixa > 0) {
    q.SetSQL(QString::fromLatin1(kSqlItens) +
             QStringLiteral("where v.codcaixa = :codcaixa and v.numeronf = :numeronf "
                            "and pv.statusatualizado is null order by pv.sequencia"));
    q.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
    // The number as printed on the receipt, zeros in front or not; a text that is no number is null and
    // finds nothing.
    bool ok = false;
    bv::db::Param& p = q.ParamByName(QStringLiteral("numeronf"));
    p.SetAsLargeInt(numero.toLongLong(&ok));
    // The failed conversion has just set 0, which could match a sale numbered 0; null matches no
    // row. "000123" converts to 123.
    if (!ok) p.Clear();
  } else {
    q.SetSQL(QString::fromLatin1(kSqlItens) +
             QStringLiteral("where v.codvenda = :codvenda order by pv.sequencia"));
    q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda > 0 ? codvenda : 0);
  }
  q.Open();
  lidoCodvenda_ = codvenda;
  lidoCodcaixa_ = codcaixa;
  lidoNumero_ = numero;
  // Everything shown is reset before the rows are read, so a search that finds nothing leaves an
  // empty list, a blank customer and a zero total.
  Itens.clear();
  Cliente = TCliente();
  ValorTotalVenda = 0;
  const bv::TColunasLinha item(q, TItem::Meta()), cliente(q, TCliente::Meta()), total(q, TLinhaTotalTroca::Meta());
  for (q.First(); !q.Eof(); q.Next()) {
    TItem i;
    item.Le(i);
    // Worked from the net total: 92.00 for 4 units gives 23.00 each.
    i.Valorunitario = TPDV::DivideArredondando(i.Valortotal, i.Quantidade);
    // A coupon made before its units were kept stands for the whole item.
    if (!(i.Codcupomdetroca > 0 && i.QuantidadeCupom > 0)) i.QuantidadeCupom = i.Quantidade;
    // The total and the customer repeat on each row of the join, so the first row is enough.
    if (Itens.empty()) {
      TLinhaTotalTroca t;
      total.Le(t);
      ValorTotalVenda = t.Valortotalnf;
      cliente.Le(Cliente);
    }
    Itens.push_back(std::move(i));
  }
}

void TCupomDeTrocaRegras::Mostrado()
{
  Le(CodVenda, 0, QString());
  Caixas = bv::pdv::ListaCaixas();
  // The till row as the station holds it, read when it holds none yet.
  CodCaixa = bv::pdv::CaixaLido(*estacao_).Codcaixa;
}

// True means the search was run, not that a sale was found: Itens may be empty. False leaves the
// list on screen as it was.
bool TCupomDeTrocaRegras::Localiza(const QString& Numero)
{
  if (CodCaixa <= 0 || Numero.trimmed().isEmpty()) return false;
  Le(0, CodCaixa, Numero.trimmed());
  return true;
}

// Ticks or unticks one item. An item with a coupon is ticked without a question, as its quantity
// is already settled.
void TCupomDeTrocaRegras::Marca(size_t linha)
{
  if (linha >= Itens.size()) return;
  TItem& i = Itens[linha];
  if (i.Marcador) {
    i.Marcador = false;
    return;
  }
  // Drops a part chosen on an earlier tick: 2 of 5 units, unticked, starts again from 5.
  // Quantities up to 1, such as 0.350, go whole without a question.
  if (i.Codcupomdetroca <= 0) i.QuantidadeCupom = i.Quantidade;
  if (i.Codcupomdetroca <= 0 && i.Quantidade > 1) {
    QString valor = bv::FormatFloat(QStringLiteral("0.####"), i.Quantidade);
    if (!TFuncoesUteis::ObterCampo(QStringLiteral("Cupom de Troca"),
                                   QStringLiteral("Quantidade do Item no Cupom de Troca:"), valor, 0, 0,
                                   tcDouble))
      return;
    double q = 0;
    // Both sides are rounded to 4 decimals, so digits beyond those shown don't refuse the full
    // quantity: 3.00004 passes for an item of 3, 3.0001 doesn't.
    if (!bv::TryStrToFloat(valor, q) || !(q > 0) || bv::RoundABNT(q, 4) > bv::RoundABNT(i.Quantidade, 4)) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Quantidade Inválida!"), TAPressioneESC);
      return;
    }
    i.QuantidadeCupom = bv::RoundABNT(q, 4);
  }
  i.Marcador = true;
}

// The sale comes from the listed items and not from CodVenda, since a receipt search may have
// brought up another one.
void TCupomDeTrocaRegras::SelecionaCliente()
{
  const int codvenda = CodVendaListada();
  if (codvenda <= 0) return;
  TPDV::SelecionaClienteVenda(codvenda);
  // The ticks survive the refresh.
  std::vector<TItem> antes = Itens;
  // Read again as it was read: a list found by its receipt number keeps its cancelled items out.
  Le(lidoCodvenda_, lidoCodcaixa_, lidoNumero_);
  for (TItem& i : Itens)
    for (const TItem& a : antes)
      if (a.Sequencia == i.Sequencia && a.Marcador) {
        i.Marcador = true;
        // The re-read sets the whole quantity again, so a chosen 2 of 5 is put back; an item with
        // a coupon keeps the quantity just read.
        if (i.Codcupomdetroca <= 0) i.QuantidadeCupom = a.QuantidadeCupom;
      }
}

// False when there is nothing listed or the operator declines to go on without a customer. True
// otherwise, even when no item was ticked or some were passed over.
bool TCupomDeTrocaRegras::GravaImprimeCuponsDeTroca()
{
  if (Cliente.Codcliente < 1) {
    if (Itens.empty()) return false;
    if (!TFuncoesUteis::ExibeMensagem(
            QStringLiteral("Deseja imprimir cupom de troca sem informar o Cliente?"), TASimNao))
      return false;
  }
  namespace G = bv::pdv::ganchos;
  TFuncoesUteis::Carregando(TCInicio);
  struct Fim {
    // The destructor ends the wait notice on every way out of the function, exceptions included.
    ~Fim() { TFuncoesUteis::Carregando(TCFim); }
  } fim;
  bv::db::Connection* conn = &estacao_->Conexao();
  for (TItem& i : Itens) {
    if (!i.Marcador) continue;
    if (i.Codcupomdetroca <= 0) {
      // The item's row is locked while its coupon is looked for and made, so two tills never both make
      // one; a coupon made elsewhere since the list was read is refused, not printed again.
      const int feito = bv::EmTransacao(conn, [&] {
        bv::db::Query trava(conn);
        // The lock has to come before the look-up below; the other way round, two tills could both
        // read that no coupon exists.
        trava.SetSQL(QStringLiteral("select sequencia from produtovenda where sequencia = :s for update"));
        trava.ParamByName(QStringLiteral("s")).SetAsInteger(i.Sequencia);
        trava.Open();
        bv::db::Query existe(conn);
        existe.SetSQL(QStringLiteral("select coalesce(min(codcupomdetroca), 0) from cupomdetroca "
                                     "where codvenda = :v and sequencia = :s"));
        existe.ParamByName(QStringLiteral("v")).SetAsInteger(i.Codvenda);
        existe.ParamByName(QStringLiteral("s")).SetAsInteger(i.Sequencia);
        existe.Open();
        // The sign carries the outcome: an existing coupon 57 returns -57, a new one its positive
        // code. The aggregate gives a row even when no coupon is found, with 0 in it.
        if (existe.Fields(0).AsInteger() > 0) return -existe.Fields(0).AsInteger();
        TCupomDeTroca cupom;
        cupom.Codvenda = i.Codvenda;
        cupom.Data = bv::Date();
        cupom.Status = StatusCupomNaoUtilizado;
        cupom.Codproduto = i.Codproduto;
        cupom.Sequencia = i.Sequencia;
        cupom.Quantidadetroca = i.QuantidadeCupom > 0 ? i.QuantidadeCupom : i.Quantidade;
        TController_CupomDeTroca::Salvar(cupom, conn);
        return int(cupom.Codcupomdetroca);
      });
      if (feito < 0) {
        // With the code kept, the next run takes the reprint branch for this item.
        i.Codcupomdetroca = -feito;
        TFuncoesUteis::ExibeMensagem(QStringLiteral("Cupom de Troca do item %1 - %2 já foi emitido!")
                                         .arg(i.Sequencia)
                                         .arg(i.Descricao),
                                     TAPressioneESC);
        continue;
      }
      i.Codcupomdetroca = feito;
    } else {
      auto cupom = TController_CupomDeTroca::Get(i.Codcupomdetroca, conn);
      // A coupon no longer found sets the code to 0 and the item is skipped; a later run would
      // then make a new one.
      i.Codcupomdetroca = cupom ? cupom->Codcupomdetroca : 0;
      if (i.Codcupomdetroca <= 0) continue;
    }
    // The coupon is already saved here, so without a print hook it stays recorded and the operator
    // gets the message.
    if (G::ImprimeCupomDeTroca)
      G::ImprimeCupomDeTroca(i.Codcupomdetroca);
    else
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
  }
  return true;
}
