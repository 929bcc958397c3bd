#include "fiscal/tax/Controller.RT_Aliquota.h"

#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"

#include <cmath>

using namespace bv;

ibvDAO<TRT_Aliquota> TController_RT_Aliquota::GetDao(db::Connection* conn)
{
  return NewDAO<TRT_Aliquota>(conn, true);
}

std::unique_ptr<TRT_Aliquota> TController_RT_Aliquota::ObterVigente(TDateTime AData, const QString& AUF,
                                                                    const QString& AMun, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_RT_Aliquota")));
  q.SetSQL(QStringLiteral(
      "select pcbs, pibsuf, pibsmun, pis from rt_aliquota where dtinivig <= :data1 and (dtfimvig is null or "
      "dtfimvig >= :data2)   and (uf = '' or uf = :uf)   and (codmunicipio = '' or codmunicipio = :mun) "
      "order by (codmunicipio <> '') desc, (uf <> '') desc, dtinivig desc limit 1"));
  // The day alone: a row's last day of validity covers that whole day.
  const TDate dia(std::floor(AData.Val));
  q.ParamByName(u"data1").SetAsDate(dia);
  q.ParamByName(u"data2").SetAsDate(dia);
  q.ParamByName(u"uf").SetAsString(AUF);
  q.ParamByName(u"mun").SetAsString(AMun);
  q.Open();
  if (q.Eof()) return nullptr;
  auto r = std::make_unique<TRT_Aliquota>();
  LeLinha(q, *r, {&TRT_Aliquota::Pcbs, &TRT_Aliquota::Pibsuf, &TRT_Aliquota::Pibsmun, &TRT_Aliquota::Pis});
  return r;
}
