#include "entities/product/Controller.Cfop.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TCfop;

namespace {

// Digits only, a value of four digits whose first names a valid operation group (1-3 in, 5-7 out).
int32_t CodigoValido(const QString& s)
{
  if (s.isEmpty() || s.size() > 9) return 0;
  int32_t v = 0;
  for (QChar ch : s) {
    if (ch < u'0' || ch > u'9') return 0;
    v = v * 10 + (ch.unicode() - u'0');
  }
  const int grupo = v / 1000;
  return v >= 1000 && v <= 9999 && grupo != 4 ? v : 0;
}

} // namespace

ibvDAO<T> TController_CFOP::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

int32_t TController_CFOP::GetCodCfop(const QString& codigo, db::Connection* conn)
{
  const int32_t v = CodigoValido(codigo);
  if (v == 0) throw Exception(QStringLiteral("CFOP inválido: '%1'").arg(codigo));
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_CFOP.GetCodCfop"));
  db::Query ins(c);
  ins.SetSQL(QStringLiteral("insert into cfop (codigo) select :codigo where not exists "
                            "(select 1 from cfop where codigo = :codigo) on conflict do nothing"));
  ins.ParamByName(u"codigo").SetAsInteger(v);
  ins.ExecSQL();
  db::Query q(c);
  q.SetSQL(QStringLiteral("select codcfop from cfop where codigo = :codigo order by codcfop limit 1"));
  q.ParamByName(u"codigo").SetAsInteger(v);
  q.Open();
  if (q.IsEmpty()) throw Exception(QStringLiteral("CFOP %1 não foi gravado").arg(v));
  return q.Fields(0).AsInteger();
}

bool TController_CFOP::NaoAlteraEstoque(int32_t codcfop, db::Connection* conn)
{
  if (codcfop == 0) return false;
  auto dao = GetDao(conn);
  dao->Campos({&T::NaoAlteraEstoque}).AddWhere(&T::Codcfop, codcfop);
  dao->Find(0);
  if (dao->Itens().Count() == 0) throw Exception(SemCfop(codcfop));
  return dao->First()->NaoAlteraEstoque;
}

QString TController_CFOP::SemCfop(int32_t codcfop)
{
  return QStringLiteral("CFOP de código %1 não encontrado").arg(codcfop);
}
