/*
 * Keeps the NFC-e row of a sale, found by codvenda. Plain reads and writes go through a DAO made
 * for each call, while MarcaEnviada uses SQL of its own because it writes two tables at once. The
 * key and status it leaves are what Marcada tests, so a change to either must keep the two in
 * step.
 */
#include "entities/nfce/Controller.NFce.h"

#include "persistence/bvConexao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TNFce;

ibvDAO<T> TController_NFce::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_NFce::GetNFce(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda).Find(1);
  auto r = dao->First();
  r->Codvenda = codvenda;
  return r;
}

QString TController_NFce::GetChave(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Chnfe}).AddWhere(&T::Codvenda, codvenda).Find(1);
  return dao->First()->Chnfe;
}

QString TController_NFce::GetStatus(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  // Only the status column is asked for, so the other fields of this object do not reflect the
  // stored row.
  dao->Campos({&T::Status}).AddWhere(&T::Codvenda, codvenda).Find(1);
  return dao->First()->Status;
}

void TController_NFce::Salvar(T& nfce, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(nfce, 0);
}

void TController_NFce::ExcluirPorVenda(int32_t codvenda, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codvenda, codvenda)});
}

int32_t TController_NFce::MarcaEnviada(int32_t codvenda, const QString& chave, const QByteArray& xml,
                                       const QString& motivo, db::Connection* conn)
{
  // The first part inserts the sale's row or, on a repeated codvenda, overwrites it and blanks the
  // previous answer. The second selects from the first, adding one XML row for it. The last joins
  // both, giving one line with codnfce when each wrote its row.
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_NFce.MarcaEnviada")));
  // One statement: the row and the document stand or fall together.
  q.SetSQL(QStringLiteral(
      "with n as (insert into nfce (codvenda, chnfe, status, cstat, xmotivo, nprot, recibo, dhrecibo) "
      "values (:codvenda, :chave, '', '', :motivo, '', '', :agora) on conflict (codvenda) do update set "
      "chnfe = excluded.chnfe, status = '', cstat = '', xmotivo = excluded.xmotivo, nprot = '', recibo = '', "
      "dhrecibo = excluded.dhrecibo returning codnfce), "
      "x as (insert into xmlvenda (codvenda, arquivoxml, cstat, status, xmotivo, valido) "
      "select :codvenda, :xml, '', '', '', false from n returning codxmlvenda) "
      "select n.codnfce from n, x"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.ParamByName(QStringLiteral("chave")).SetAsString(chave);
  q.ParamByName(QStringLiteral("motivo")).SetAsString(motivo);
  q.ParamByName(QStringLiteral("agora")).SetAsDateTime(bv::Now());
  q.ParamByName(QStringLiteral("xml")).SetAsBytes(xml);
  q.Open();
  if (q.IsEmpty()) throw bv::Exception(QStringLiteral("NFC-e da venda %1 não marcada como enviada").arg(codvenda));
  return q.Fields(0).AsInteger();
}

void TController_NFce::MarcaReenvio(int32_t codvenda, db::Connection* conn)
{
  // The key and status are not among the values written, so Marcada answers the same before and
  // after.
  GetDao(conn)->Update({CampoValor(&T::Dthoraretransmissao, bv::Now())}, {CampoValor(&T::Codvenda, codvenda)});
}
