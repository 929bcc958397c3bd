// The promotion feed (ScannTech): the current promotions stored in promocaoscanntech, each applied to
// the sale's items whose bar codes it names.
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "payment/promotions/uDMPromocoes.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/promotions/uPromocoesInterno.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

using namespace bv::promocao;

namespace {



// The promotion as the provider writes it; members not read keep their zero or empty value.
struct TArticulos {
  QString codigoBarras, nombre;
};

struct TItems {
  int cantidad = 0; // units that make one set
  std::vector<TArticulos> articulos;
};

struct TCondiciones {
  std::vector<TItems> items;
};

struct TBeneficios {
  std::vector<TItems> items;
};

struct TAutor {
  QString descripcion;
};

struct TDetallesPromo {
  TCondiciones condiciones; // what the customer must buy
  TBeneficios beneficios;   // what the customer gets (the two additional kinds)
  // A percentage for DESCUENTO_VARIABLE and ADICIONAL_DESCUENTO, but an amount of money per set
  // for DESCUENTO_FIJO.
  double descuento = 0;
  int paga = 0;
  // The price of a whole set, not of a unit; used by PRECIO_FIJO.
  double precio = 0;
};

struct TResults {
  int id = 0;
  QString titulo, descripcion, tipo;
  TAutor autor;
  QDateTime vigenciaDesde, vigenciaHasta;
  // Sets of this promotion allowed in one sale; 0 or less means no limit.
  int limitePromocionesPorTicket = 0;
  TDetallesPromo detalles;

  static TResults Le(int id, const QString& json);
  // The bar codes of the first condition (benefit) item, bound as values (never written into a statement).
  QStringList GetProdutosCondicoes() const { return Codigos(detalles.condiciones.items, "condiciones"); }
  QStringList GetProdutosBeneficio() const { return Codigos(detalles.beneficios.items, "beneficios"); }

private:
  static QStringList Codigos(const std::vector<TItems>& itens, const char* lista);
};

// Qt's JSON getters answer an empty or zero value for a member that is absent or of another type,
// so nothing fails here; the callers check what they need. The order is kept because Codigos reads
// the first item.
std::vector<TItems> LeItens(const QJsonObject& o)
{
  std::vector<TItems> r;
  for (const QJsonValue v : o.value(u"items").toArray()) {
    const QJsonObject item = v.toObject();
    TItems i;
    i.cantidad = item.value(u"cantidad").toInt();
    for (const QJsonValue a : item.value(u"articulos").toArray())
      i.articulos.push_back({a.toObject().value(u"codigoBarras").toString(), a.toObject().value(u"nombre").toString()});
    r.push_back(std::move(i));
  }
  return r;
}

TResults TResults::Le(int id, const QString& json)
{
  QJsonParseError erro;
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &erro);
  // Only text that is not a JSON object is refused. The message uses the id of the stored row,
  // since the one inside the text cannot be read.
  if (erro.error != QJsonParseError::NoError || !doc.isObject())
    throw bv::Exception(QStringLiteral("Promoção ScannTech %1 ilegível: %2").arg(id).arg(erro.errorString()));
  const QJsonObject o = doc.object();
  TResults r;
  r.id = o.value(u"id").toInt();
  r.titulo = o.value(u"titulo").toString();
  r.descripcion = o.value(u"descripcion").toString();
  r.tipo = o.value(u"tipo").toString();
  r.autor.descripcion = o.value(u"autor").toObject().value(u"descripcion").toString();
  r.vigenciaDesde = QDateTime::fromString(o.value(u"vigenciaDesde").toString(), Qt::ISODate);
  r.vigenciaHasta = QDateTime::fromString(o.value(u"vigenciaHasta").toString(), Qt::ISODate);
  r.limitePromocionesPorTicket = o.value(u"limitePromocionesPorTicket").toInt();
  const QJsonObject d = o.value(u"detalles").toObject();
  r.detalles.condiciones.items = LeItens(d.value(u"condiciones").toObject());
  r.detalles.beneficios.items = LeItens(d.value(u"beneficios").toObject());
  r.detalles.descuento = d.value(u"descuento").toDouble();
  r.detalles.paga = d.value(u"paga").toInt();
  r.detalles.precio = d.value(u"precio").toDouble();
  return r;
}

// Throws rather than return an empty list, so a caller that gets codes back may count on a first
// item being there.
QStringList TResults::Codigos(const std::vector<TItems>& itens, const char* lista)
{
  if (itens.empty())
    throw bv::Exception(QStringLiteral("Promoção ScannTech sem itens em \"%1\"").arg(QString::fromUtf8(lista)));
  QStringList r;
  for (const TArticulos& a : itens.front().articulos) r << a.codigoBarras;
  if (r.isEmpty())
    throw bv::Exception(
        QStringLiteral("Promoção ScannTech sem artigos no primeiro item de \"%1\"").arg(QString::fromUtf8(lista)));
  return r;
}

// Makes the codes a single text such as ["111","222"], so that one parameter carries a list of any
// length.
QString ComoJson(const QStringList& codigos)
{
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(codigos)).toJson(QJsonDocument::Compact));
}

// The matching items' quantity and value before item discounts and surcharges.
struct TLinhaSomaScanntech final : bv::TbvEntidade {
  BV_ENTIDADE
  double Q = 0, V = 0;
};
const bv::EntityMeta& TLinhaSomaScanntech::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaSomaScanntech>("uScanntech.TLinhaSomaScanntech")
                                   .prop(BV_MEMBRO(Q))
                                   .prop(BV_MEMBRO(V))
                                   .build();
  return m;
}

// A matching item the discount may be spread over.
struct TLinhaItemScanntech final : bv::TbvEntidade {
  BV_ENTIDADE
  int Sequencia = 0;
  double Quantidade = 0;
};
const bv::EntityMeta& TLinhaItemScanntech::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaItemScanntech>("uScanntech.TLinhaItemScanntech")
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .build();
  return m;
}

// A promotion in force: its id, kind and rules.
struct TLinhaPromocaoScanntech final : bv::TbvEntidade {
  BV_ENTIDADE
  int Id = 0;
  // This Tipo, from the row, chooses the calculation; the kind written inside the JSON does not.
  QString Tipo, Jsonpromocao;
};
const bv::EntityMeta& TLinhaPromocaoScanntech::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaPromocaoScanntech>("uScanntech.TLinhaPromocaoScanntech")
                                   .prop(BV_MEMBRO(Id))
                                   .prop(BV_MEMBRO(Tipo))
                                   .prop(BV_MEMBRO(Jsonpromocao))
                                   .build();
  return m;
}

// q: the matching items' quantity; u: their average unit price before item discounts and surcharges.
void Soma(int codvenda, const QStringList& codigos, double& q, double& u)
{
  bv::db::Query& s = TDMScanntech::DM().QProdutoVenda;
  s.Close();
  s.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("Promoções")));
  s.ParamByName(u"codvenda").SetAsInteger(codvenda);
  s.ParamByName(u"codigos").SetAsString(ComoJson(codigos));
  s.Open();
  const auto soma = bv::LeLinha<TLinhaSomaScanntech>(s);
  q = soma.Q;
  // The average weighs each price by its quantity: 2 units at 10 and 1 at 4 give V = 24, q = 3 and
  // u = 8. With no quantity the price is 0 instead of a division by zero.
  u = q > 0 ? soma.V / q : 0;
}

// D spread over the matching items that cover N units, largest quantities first, all or none.
void Rateia(int codvenda, int id, const QStringList& codigos, double D, double N)
{
  bv::db::Connection* c = bv::ConexaoOuPadrao(nullptr, QStringLiteral("Promoções"));
  bv::db::Query& s = TDMScanntech::DM().QProdutosRatear;
  s.Close();
  s.SetConnection(c);
  s.ParamByName(u"codvenda").SetAsInteger(codvenda);
  s.ParamByName(u"codigos").SetAsString(ComoJson(codigos));
  s.Open();
  QList<int32_t> sequencias;
  double coberto = 0;
  const auto linhas = bv::LeLinhas<TLinhaItemScanntech>(s);
  const size_t n = linhas.size();
  for (size_t i = 0; i < n && coberto < N; ++i) {
    const double qtd = linhas[i].Quantidade;
    // Items are taken whole, when they fit in what is left to cover. For N = 5 and quantities 4, 3
    // and 1, the 4 is taken, the 3 skipped and the 1 taken. The last row goes in whatever its size
    // if units are still missing, so a sale with one item of 10 still has somewhere to put the
    // discount.
    if (qtd <= N - coberto || i == n - 1) {
      coberto += qtd;
      sequencias << linhas[i].Sequencia;
    }
  }
  auto itens = TController_ProdutoVenda::GetPorSequencias(codvenda, sequencias, c);
  // These pointers refer to objects held by itens, which must outlive the transaction below.
  std::vector<TProdutoVenda*> lista;
  for (int k = 0; k < itens->Count(); ++k)
    lista.push_back(&(*itens)[k]);
  // One transaction for each promotion: a failure here undoes this spread but not those of
  // promotions already applied.
  bv::EmTransacao(c, [&] {
    TController_ProdutoVenda::RateiaDescontoPromocao(lista, D, id, c);
    TController_Venda::RecalculaTotais(codvenda, c);
  });
}

// Works out one promotion and writes it, answering the discount given or 0 when it does not apply.
// The steps are the units bought (q), the sets they make (s), the money by kind (D), and then the
// spread over the items that receive it.
double Aplica(int codvenda, int id, const QString& tipo, const QString& json)
{
  const TResults promo = TResults::Le(id, json);
  const int L = promo.limitePromocionesPorTicket;
  const double descuento = promo.detalles.descuento;
  const double precio = promo.detalles.precio;
  const QStringList condicoes = promo.GetProdutosCondicoes();
  // Relies on GetProdutosCondicoes, called just above, having thrown if there were no items; keep
  // that order.
  const int c = promo.detalles.condiciones.items.front().cantidad;
  // Without a positive set size there are no sets to count, so the promotion is logged and skipped
  // and the next ones still run.
  if (c <= 0) {
    bv::LogErro(QStringLiteral("ScannTech.AplicaPromocao"),
                QStringLiteral("promoção %1 ignorada: cantidad %2 deve ser acima de 0").arg(id).arg(c));
    return 0;
  }
  double q = 0, u = 0;
  Soma(codvenda, condicoes, q, u);
  if (q < c) return 0;
  int s = Quantas(q, c);
  // Caps the sets at the limit: 7 units in sets of 3 make 2 sets, and a limit of 1 brings s down
  // to 1. When the units do not reach L sets, s is already below it.
  if (L > 0 && q >= double(L) * c) s = L;

  // N is the number of units the discount concerns, 2 sets of 3 being 6; the leftover units of an
  // incomplete set stay out.
  double D = 0, N = double(s) * c;
  QStringList recebem = condicoes;
  if (tipo == u"LLEVA_PAGA") {
    D = s * u;
  } else if (tipo == u"DESCUENTO_VARIABLE") {
    // With u = 10, N = 6 and a descuento of 10, the discount is 6.00.
    D = u * N * descuento / 100;
  } else if (tipo == u"PRECIO_FIJO") {
    // What the sets cost at the average price less their fixed price: with u = 10, two sets of 3
    // and a precio of 25, 60 - 50 = 10.
    D = u * N - precio * s;
  } else if (tipo == u"DESCUENTO_FIJO") {
    D = s * descuento;
  } else {
    // Takes ADICIONAL_REGALO and ADICIONAL_DESCUENTO, the two kinds TipoConhecido lets through
    // that have no branch above. A kind added there without a branch here would be worked out as
    // ADICIONAL_DESCUENTO.
    recebem = promo.GetProdutosBeneficio();
    double qb = 0, ub = 0;
    Soma(codvenda, recebem, qb, ub);
    // The customer has earned the benefit but the sale holds none of its products, so there is
    // nothing to discount.
    if (!(qb > 0)) return 0;
    // Each set grants one unit of the benefit, limited to the whole units in the sale: 3 sets with
    // 2 units present give s2 = 2.
    const int s2 = qb > s ? s : Quantas(qb, 1);
    N = s2;
    // The gift takes off the full average price, the other kind a percentage of it: with ub = 8,
    // s2 = 2 and a descuento of 50, 16.00 against 8.00.
    D = tipo == u"ADICIONAL_REGALO" ? ub * s2 : ub * s2 * descuento / 100;
  }
  D = bv::RoundABNT(D, 2);
  // A fixed set price above the normal one gives a negative D, which must not raise the items.
  if (!(D > 0)) return 0;
  // For the two additional kinds recebem now holds the benefit's codes, so the discount falls on
  // those items and not on the ones that earned it.
  Rateia(codvenda, id, recebem, D, N);
  return D;
}

bool TipoConhecido(const QString& tipo)
{
  // The comparison is exact, including upper and lower case.
  static const QStringList tipos = {QStringLiteral("LLEVA_PAGA"),       QStringLiteral("DESCUENTO_VARIABLE"),
                                    QStringLiteral("PRECIO_FIJO"),      QStringLiteral("ADICIONAL_REGALO"),
                                    QStringLiteral("ADICIONAL_DESCUENTO"), QStringLiteral("DESCUENTO_FIJO")};
  return tipos.contains(tipo);
}

// The sale marked as having promotions in force and, when some discount was given, its total.
void GravaDadosVenda(int codvenda, double total)
{
  bv::db::Query& v = TDMScanntech::DM().QDadosVenda;
  v.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("Promoções")));
  v.ParamByName(u"codvenda").SetAsInteger(codvenda);
  if (total > 0)
    v.ParamByName(u"desconto").SetAsFloat(total);
  else {
    // The type is given explicitly because a null carries no value to take it from.
    v.ParamByName(u"desconto").SetDataType(bv::db::ftFloat);
    v.ParamByName(u"desconto").Clear();
  }
  v.ExecSQL();
}

} // namespace

double TScanntech::AplicaPromocao(int codvenda)
{
  bv::db::Query& q = Consulta(TDMScanntech::DM().QPromocao, 0);
  // With no promotion in force the sale's data is not touched at all.
  if (q.IsEmpty()) return 0;
  // Done before the promotions are tried, so the mark does not depend on one of them giving a
  // discount.
  GravaDadosVenda(codvenda, 0);
  double total = 0;
  for (const auto& p : bv::LeLinhas<TLinhaPromocaoScanntech>(q)) {
    const QString tipo = p.Tipo;
    // An unknown kind is passed over before its JSON is read, so its contents cannot stop the
    // others.
    if (!TipoConhecido(tipo)) continue;
    const double d = Aplica(codvenda, p.Id, tipo, p.Jsonpromocao);
    if (d > 0) total += d;
  }
  // Each discount is already in cents, but adding doubles can leave residue, so the sum is rounded
  // before it is stored and returned.
  total = bv::RoundABNT(total, 2);
  if (total > 0) GravaDadosVenda(codvenda, total);
  return total;
}
