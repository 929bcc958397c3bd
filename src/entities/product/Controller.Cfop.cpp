#include "entities/product/Controller.Cfop.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TCfop;

namespace {

// The code as a whole number of 32 bits; blanks around it are dropped.
int32_t Codigo(const QString& s)
{
  bool ok = false;
  const int32_t v = s.trimmed().toInt(&ok, 10);
  if (!ok) throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(s));
  return v;
}

} // namespace

ibvDAO<T> TController_CFOP::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

int32_t TController_CFOP::GetCodCfop(const QString& codigo, db::Connection* conn)
{
  const int32_t v = Codigo(codigo);
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_CFOP.GetCodCfop"));
  db::Query q(c);
  q.SetSQL(QStringLiteral("select codcfop from cfop where codigo = :codigo order by codcfop limit 1"));
  q.ParamByName(u"codigo").SetAsInteger(v);
  q.Open();
  if (!q.IsEmpty()) return q.Fields(0).AsInteger();
  // A missing code is inserted once, even when another till inserts it at the same moment.
  db::Query ins(c);
  ins.SetSQL(QStringLiteral("insert into cfop (codigo, nomecfop, tipopreco, devolucao, naoalteraestoque, "
                            "transferencia, eh_venda, eh_compra, eh_gerencial, eh_entrada, eh_saida) "
                            "select :codigo, '', '', false, false, false, false, false, false, false, false "
                            "where not exists "
                            "(select 1 from cfop where codigo = :codigo) on conflict do nothing"));
  ins.ParamByName(u"codigo").SetAsInteger(v);
  ins.ExecSQL();
  q.Close();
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
