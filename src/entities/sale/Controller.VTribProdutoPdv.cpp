/*
 * Reads what the till needs to know about a product's taxes: its row in the tax view, and its CTI
 * and ICMS rate checked against aliquotaecf. On MySQL LeFiscal makes the two reads one after the
 * other. On other connections it runs the single text built by SqlFiscal, whose one row FiscalDe
 * splits into the view's entity and the fiscal_* columns. The private row types only map query
 * columns to fields, and nothing here writes to the database.
 */
#include "entities/sale/Controller.VTribProdutoPdv.h"

#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvRTTI.h"
#include "persistence/bvSQL.h"
#include "platform/db/Query.h"

using namespace bv;
using T = TVTribProdutoPdv;

namespace {

// The product's ICMS rate and whether the ECF has it (TemAliquotaEcf).
struct TLinhaAliquotaEcfPdv final : TbvEntidade {
  BV_ENTIDADE
  QString Cti;
  double Aliquota = 0;
  int32_t Temaliquotaecf = 0; // how many ECF rates match
};

// SqlFiscal's own columns, named "fiscal_*" beside the view's.
struct TLinhaFiscalPdv final : TbvEntidade {
  BV_ENTIDADE
  bool Temvista = false;
  QString Cti;
  double Aliquota = 0;
  bool Temaliquotaecf = false;
  QString Descricao;
  double Mva = 0;
};

} // namespace

const EntityMeta& TLinhaAliquotaEcfPdv::Meta()
{
  static const EntityMeta& m = entity<TLinhaAliquotaEcfPdv>("Controller.VTribProdutoPdv.TLinhaAliquotaEcfPdv")
                                   .prop(BV_MEMBRO(Cti))
                                   .prop(BV_MEMBRO(Aliquota))
                                   .prop(BV_MEMBRO(Temaliquotaecf))
                                   .build();
  return m;
}

const EntityMeta& TLinhaFiscalPdv::Meta()
{
  using L = TLinhaFiscalPdv;
  // These column names must match the aliases in SqlFiscal. The prefix keeps them apart from the
  // view's own columns, which f.* puts in the same row.
  static const EntityMeta& m =
      entity<L>("Controller.VTribProdutoPdv.TLinhaFiscalPdv")
          .prop<&L::Temvista>("Temvista", campo("fiscal_temvista", ""))
          .prop<&L::Cti>("Cti", campo("fiscal_cti", ""))
          .prop<&L::Aliquota>("Aliquota", campo("fiscal_aliquota", ""))
          .prop<&L::Temaliquotaecf>("Temaliquotaecf", campo("fiscal_temaliquotaecf", ""))
          .prop<&L::Descricao>("Descricao", campo("fiscal_descricao", ""))
          .prop<&L::Mva>("Mva", campo("fiscal_mva", ""))
          .build();
  return m;
}

ibvDAO<T> TController_VTribProdutoPdv::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_VTribProdutoPdv::GetPorProduto(int32_t codproduto, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codproduto, codproduto).Find();
  auto r = dao->First();
  // Set only when PostgreSQL really returned a row; the default row that First gives for an empty
  // result keeps it false.
  r->IbptLido = dao->IsPg() && dao->Itens().Count() > 0;
  return r;
}

bool TController_VTribProdutoPdv::TemAliquotaEcf(int32_t codproduto, QString& Cti, double& Aliquota,
                                                db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_VTribProdutoPdv.TemAliquotaEcf")));
  // The lookup uses the same coalesce as the selected rate, so a product with a null rate needs an
  // aliquotaecf row of rate 0. A null cti equals nothing and counts 0.
  q.SetSQL(QStringLiteral(
      "select p.cti, coalesce(p.aliquotaicms, 0) as aliquota, (select count(*) from aliquotaecf a "
      "where a.cti = p.cti and a.aliquota = coalesce(p.aliquotaicms, 0)) as temaliquotaecf "
      "from produto p where p.codproduto = :codproduto"));
  q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
  q.Open();
  if (q.IsEmpty()) {
    // Both outputs are reset so that the caller does not go on with the values of a product read
    // before.
    Cti.clear();
    Aliquota = 0;
    return false;
  }
  const auto l = LeLinha<TLinhaAliquotaEcfPdv>(q);
  Cti = l.Cti;
  Aliquota = l.Aliquota;
  return l.Temaliquotaecf > 0;
}

QString TController_VTribProdutoPdv::SqlFiscal()
{
  // Built once and then shared. The text added after the view's select relies on that select
  // calling its table tp and having no where clause of its own.
  static const QString sql = [] {
    QString vista;
    TbvSQL(T::Meta(), true).Select(vista);
    // The one-row base with left joins gives a row even when the view or the product has none, so
    // a caller's cross join does not lose its own row.
    return QStringLiteral("select f.*, f.codproduto is not null as fiscal_temvista, pa.cti as fiscal_cti, "
                          "pa.aliquota as fiscal_aliquota, pa.temaliquotaecf as fiscal_temaliquotaecf, pa.descricao as "
                          "fiscal_descricao, pa.mva as fiscal_mva from (select "
                          "1) fiscal_u left join lateral (") +
           vista +
           QStringLiteral(" where tp.codproduto = :codproduto_fiscal limit 1) f on true left join lateral (select "
                          "p.cti, coalesce(p.aliquotaicms, 0) as aliquota, exists (select 1 from aliquotaecf a "
                          "where a.cti = p.cti and a.aliquota = coalesce(p.aliquotaicms, 0)) as temaliquotaecf, "
                          "p.descricao, coalesce(p.mva, 0) as mva from produto p where p.codproduto = "
                          ":codproduto_fiscal) pa on true");
  }();
  return sql;
}

TFiscalProdutoPdv TController_VTribProdutoPdv::FiscalDe(db::Query& q)
{
  TFiscalProdutoPdv r;
  const auto l = LeLinha<TLinhaFiscalPdv>(q);
  if (l.Temvista) {
    // Second reading of the same row, now by the view's column names. Without a view row those
    // columns are all null, so Tributacao stays the default one.
    TbvRTTI(T::Meta(), true).DataSetToEntity(q, *r.Tributacao);
    r.Tributacao->IbptLido = true;
  }
  r.TemAliquotaEcf = l.Temaliquotaecf;
  r.Cti = l.Cti;
  r.Aliquota = l.Aliquota;
  r.Descricao = l.Descricao;
  r.Mva = l.Mva;
  return r;
}

TFiscalProdutoPdv TController_VTribProdutoPdv::LeFiscal(int32_t codproduto, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_VTribProdutoPdv.LeFiscal"));
  if (c->IsMySQL()) {
    // On this road Descricao stays empty and Mva stays 0, as neither read brings them.
    TFiscalProdutoPdv r;
    r.Tributacao = GetPorProduto(codproduto, c);
    r.TemAliquotaEcf = TemAliquotaEcf(codproduto, r.Cti, r.Aliquota, c);
    return r;
  }
  db::Query q(c);
  q.SetSQL(SqlFiscal());
  q.ParamByName(u"codproduto_fiscal").SetAsInteger(codproduto);
  q.Open();
  return FiscalDe(q);
}
