#include "tables/touch/Dto.ListaPedido.h"

#include "frame/uDM1.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace {

void Executa(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params)
{
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(sql);
  for (const auto& [nome, valor] : params) {
    auto& p = q.ParamByName(QLatin1String(nome));
    if (valor.typeId() == QMetaType::Int) p.SetAsInteger(valor.toInt());
    else if (valor.typeId() == QMetaType::Double) p.SetAsFloat(valor.toDouble());
    else if (valor.typeId() == QMetaType::Bool) p.SetAsBoolean(valor.toBool());
    else p.SetAsString(valor.toString());
  }
  q.ExecSQL();
}

QString NomeMesa(int codpedido)
{
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral("select m.nome from pedido p join mesa m on m.codmesa = p.codmesa where p.codpedido = :c"));
  q.ParamByName(QStringLiteral("c")).SetAsInteger(codpedido);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// The order's totals from its valid main lines (items of an all-you-can-eat cover excluded): products,
// then products + the stored service charge + the order's surcharge - its discount.
void AtualizaTotaisPedido(int codpedido)
{
  Executa(QStringLiteral(
              "update pedido p set valortotalprod = t.produtos, valortotalproduto = t.produtos, "
              "valortotalgeral = t.produtos + coalesce(p.acrescimo, 0) + coalesce(p.acrescimopedido, 0) - "
              "coalesce(p.descontopedido, 0), valortotalnf = t.produtos + coalesce(p.acrescimo, 0) + "
              "coalesce(p.acrescimopedido, 0) - coalesce(p.descontopedido, 0) from (select "
              "coalesce(sum(totalproduto), 0) as produtos from produtopedido where codpedido = :c and "
              "coalesce(sequenciaacrescimo, 0) = 0 and coalesce(rodizio, false) = false and situacao = 'Válido') t "
              "where p.codpedido = :c"),
          {{"c", codpedido}});
}

} // namespace

void TListaPedido::Adicionar(std::unique_ptr<TPedido> Pedido)
{
  if (!Pedido) return;
  for (const auto& p : Items)
    if (p->CodPedido == Pedido->CodPedido) return;
  Items.push_back(std::move(Pedido));
}

void TListaPedido::Apagar(int codpedido)
{
  const auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& p) { return p->CodPedido == codpedido; });
  if (it != Items.end()) Items.erase(it);
}

QString TListaPedido::GetCodigos() const
{
  QStringList r;
  for (const auto& p : Items)
    r << QStringLiteral("'%1'").arg(p->CodPedido);
  return r.join(QStringLiteral(", "));
}

int TListaPedido::MaxCodPedido() const
{
  int m = 0;
  for (const auto& p : Items)
    m = std::max(m, int(p->CodPedido));
  return m;
}

double TListaPedido::Total() const
{
  double t = 0;
  for (const auto& p : Items)
    t += p->Valortotalnf;
  return t;
}

void TListaPedido::Juntar(int MaxCodPedido)
{
  const QString alvo = NomeMesa(MaxCodPedido);
  bv::EmTransacao(DM1->GetConn(), [&] {
    QStringList nomes;
    for (const auto& p : Items) {
      if (p->CodPedido == MaxCodPedido) continue;
      const QString nome = NomeMesa(p->CodPedido);
      Executa(QStringLiteral("update produtopedido set codpedido = :alvo where codpedido = :origem"),
              {{"alvo", MaxCodPedido}, {"origem", int(p->CodPedido)}});
      Executa(QStringLiteral("update pagamentoparcial set codpedido = :alvo where codpedido = :origem and "
                             "coalesce(cancelado, false) = false"),
              {{"alvo", MaxCodPedido}, {"origem", int(p->CodPedido)}});
      Executa(QStringLiteral("update mesa set status = 'LIVRE', codpedido = null, nomecliente = null, "
                             "fecharmesa = false where codmesa = :m and codpedido = :origem"),
              {{"m", int(p->Codmesa)}, {"origem", int(p->CodPedido)}});
      Executa(QStringLiteral("update pedido set fechado = true, cancelado = true, situacao = :s where codpedido = :origem"),
              {{"s", QStringLiteral("JUNTOU NA COMANDA: ") + alvo}, {"origem", int(p->CodPedido)}});
      AtualizaTotaisPedido(p->CodPedido);
      nomes << nome;
    }
    if (!nomes.isEmpty())
      Executa(QStringLiteral("update pedido set situacao = :s where codpedido = :c"),
              {{"s", QStringLiteral("JUNTOU DA COMANDA: ") + nomes.join(QStringLiteral(", "))}, {"c", MaxCodPedido}});
    AtualizaTotaisPedido(MaxCodPedido);
  });
}

void TListaPedido::GravaPagamento(int codpedido, int codformapagamento, const QString& descricao, double valor,
                                  int codrespostatef)
{
  Executa(QStringLiteral("insert into pagamentoparcial (codpedido, descformapgto, codformapagamento, valorpago, tef, "
                         "vinculado, codrespostatef, cancelado) values (:p, :d, :f, :v, true, true, :r, false)"),
          {{"p", codpedido}, {"d", descricao}, {"f", codformapagamento}, {"v", valor}, {"r", codrespostatef}});
}
