#include "entities/till/Controller.ContasaReceber.h"

#include "entities/till/Controller.LivroCaixa.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"

#include <QSet>

using namespace bv;
using T = TContasaReceber;

namespace {

// One of the statements that remove what a settlement linked to an instalment (the table name comes
// from the code, the key is bound).
void ExcluiLigados(const char* tabela, int32_t cod, db::Connection* conn)
{
  db::Query q(TController_ContasaReceber::GetDao(conn)->Conn());
  q.SetSQL(QStringLiteral("delete from %1 where codcontasareceber=:codcontasareceber").arg(QLatin1String(tabela)));
  q.ParamByName(u"codcontasareceber").SetAsInteger(cod);
  q.ExecSQL();
}

bool Existe(const TCampoValor& condicao, db::Connection* conn)
{
  auto dao = TController_ContasaReceber::GetDao(conn);
  dao->Campos({&T::Codcontasarecebeer}).AddWhere(condicao);
  return dao->Count() > 0;
}

} // namespace

ibvDAO<T> TController_ContasaReceber::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

void TController_ContasaReceber::Salvar(T& Conta, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(Conta, 0);
}

void TController_ContasaReceber::Excluir(int32_t Codcontasarecebeer, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codcontasarecebeer, Codcontasarecebeer)}, 0);
}

std::unique_ptr<T> TController_ContasaReceber::GetContaReceber(int32_t Codcontasarecebeer, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codcontasarecebeer, Codcontasarecebeer).Find(1);
  return dao->First();
}

std::unique_ptr<TObjectList<T>> TController_ContasaReceber::GetRestos(int32_t Codcontasarecebeer, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Resto, Codcontasarecebeer).Find(0);
  return dao->ItensCopia();
}

void TController_ContasaReceber::ExcluirMovimentoPlanoConta(int32_t cod, db::Connection* conn)
{
  ExcluiLigados("movimentoplanoconta", cod, conn);
}

void TController_ContasaReceber::ExcluirLivroCaixaBanco(int32_t cod, db::Connection* conn)
{
  ExcluiLigados("livrocaixabanco", cod, conn);
}

void TController_ContasaReceber::ExcluirPgtoContasAReceber(int32_t cod, db::Connection* conn)
{
  ExcluiLigados("PGTOCONTASARECEBER", cod, conn);
}

void TController_ContasaReceber::ExcluirReciboQuitacao(int32_t cod, db::Connection* conn)
{
  ExcluiLigados("reciboquitacao", cod, conn);
}

namespace {

// The other instalments closed by the same settlement with a remainder as this one (none when it was
// settled in full, or before settlements were grouped).
QList<int32_t> MesmaQuitacao(int32_t Codcontasarecebeer, db::Connection* conn)
{
  QList<int32_t> r;
  db::Connection* c = TController_ContasaReceber::GetDao(conn)->Conn();
  if (c->GetDialect() != db::sql::Dialect::PostgreSQL) return r;
  db::Query q(c);
  q.SetSQL(QStringLiteral("select o.codcontasarecebeer from contasareceber c join contasareceber o on "
                          "o.grupoquitacaoresto = c.grupoquitacaoresto and o.codcontasarecebeer <> c.codcontasarecebeer "
                          "where c.codcontasarecebeer = :k order by o.codcontasarecebeer"));
  q.ParamByName(u"k").SetAsInteger(Codcontasarecebeer);
  q.Open();
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsInteger();
  return r;
}

// Reopens one instalment after the remainders made from it, deepest first. A settlement that left a
// remainder is undone whole, whichever of its instalments is named: the unpaid part of each of them lives
// in that remainder, so all of them are owed again once it is gone. Each instalment is reopened once: a
// chain of remainders that loops back (two instalments each the other's remainder) ends there.
void Reabre(int32_t Codcontasarecebeer, const QString& Tipo, db::Connection* conn, QSet<int32_t>& Reabertas)
{
  using C = TController_ContasaReceber;
  Reabertas.insert(Codcontasarecebeer);
  for (const int32_t outra : MesmaQuitacao(Codcontasarecebeer, conn))
    if (!Reabertas.contains(outra)) Reabre(outra, Tipo, conn, Reabertas);
  const auto restos = C::GetRestos(Codcontasarecebeer, conn);
  for (const auto& resto : *restos) {
    if (Reabertas.contains(resto->Codcontasarecebeer)) continue;
    Reabre(resto->Codcontasarecebeer, Tipo, conn, Reabertas);
    C::Excluir(resto->Codcontasarecebeer, conn);
  }
  const auto conta = C::GetContaReceber(Codcontasarecebeer, conn);
  if (conta->Codcontasarecebeer < 1) return;
  const QList<TCampoValor> chave{CampoValor(&T::Codcontasarecebeer, Codcontasarecebeer)};
  C::GetDao(conn)->Update({NovoCampoValorNull(Membro<T>(&T::DataRecebido).Nome()),
                           NovoCampoValorNull(Membro<T>(&T::CodVendedorQuitacao).Nome()),
                           NovoCampoValorNull(Membro<T>(&T::DataQuitacao).Nome()),
                           NovoCampoValorNull(Membro<T>(&T::HoraQuitacao).Nome()),
                           NovoCampoValorNull(Membro<T>(&T::Codpgtomovimentoecf).Nome()),
                           CampoValor(&T::ValorRecebido, 0.0), CampoValor(&T::Valorresto, conta->Valor),
                           CampoValor(&T::Situacao, QStringLiteral("0"))},
                          chave);
  if (C::GetDao(conn)->Conn()->GetDialect() == db::sql::Dialect::PostgreSQL) {
    db::Query g(C::GetDao(conn)->Conn());
    g.SetSQL(QStringLiteral("update contasareceber set grupoquitacaoresto = null where codcontasarecebeer = :k and "
                            "grupoquitacaoresto is not null"));
    g.ParamByName(u"k").SetAsInteger(Codcontasarecebeer);
    g.ExecSQL();
  }
  C::ExcluirMovimentoPlanoConta(Codcontasarecebeer, conn);
  TController_LivroCaixa::ExcluirPorContasaReceber(Codcontasarecebeer, conn);
  C::ExcluirLivroCaixaBanco(Codcontasarecebeer, conn);
  C::ExcluirPgtoContasAReceber(Codcontasarecebeer, conn);
  C::ExcluirReciboQuitacao(Codcontasarecebeer, conn);
  if (Tipo == QLatin1String("1"))
    C::GetDao(conn)->Update({CampoValor(&T::ParcelaReaberta, true)}, chave);
  else if (Tipo == QLatin1String("2"))
    C::GetDao(conn)->Update({CampoValor(&T::ParcelaReabertaGrupoQuitacao, true)}, chave);
}

} // namespace

void TController_ContasaReceber::ReabrirParcela(int32_t Codcontasarecebeer, const QString& Tipo, db::Connection* conn)
{
  if (Codcontasarecebeer <= 0) return;
  EmTransacao(GetDao(conn)->Conn(), [&] {
    QSet<int32_t> reabertas;
    Reabre(Codcontasarecebeer, Tipo, conn, reabertas);
  });
}

void TController_ContasaReceber::ExcluirPorPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codvenda, Pagamento.Codvenda),
                        CampoValor(&T::Codpgtomovimentoecf, Pagamento.Codpgtomovimentoecf)},
                       0);
}

void TController_ContasaReceber::DesvincularPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  GetDao(conn)->Update(
      {NovoCampoValorNull(Membro<T>(&T::Codvenda).Nome()), NovoCampoValorNull(Membro<T>(&T::Codpgtomovimentoecf).Nome())},
      {CampoValor(&T::Codvenda, Pagamento.Codvenda), CampoValor(&T::Codpgtomovimentoecf, Pagamento.Codpgtomovimentoecf)});
}

void TController_ContasaReceber::TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                                     db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::Codvenda, CodVendaNova), CampoValor(&T::Codpgtomovimentoecf, CodPgtoNovo)},
                       {CampoValor(&T::Codpgtomovimentoecf, CodPgtoAntigo)});
}

bool TController_ContasaReceber::ExistePorPedidoVenda(int32_t Codpedidovenda, db::Connection* conn)
{
  return Existe(CampoValor(&T::Codpedidovenda, Codpedidovenda), conn);
}

bool TController_ContasaReceber::ExistePorPgtoPedidoVenda(int32_t CodPgtoPedidoVenda, db::Connection* conn)
{
  return Existe(CampoValor(&T::CodPgtoPedidoVenda, CodPgtoPedidoVenda), conn);
}

void TController_ContasaReceber::VincularVenda(int32_t Codpedidovenda, int32_t CodPgtoPedidoVenda,
                                               int32_t Codpgtomovimentoecf, int32_t Codvenda, db::Connection* conn)
{
  QList<TCampoValor> onde{CampoValor(&T::Codpedidovenda, Codpedidovenda)};
  if (CodPgtoPedidoVenda > 0) onde << CampoValor(&T::CodPgtoPedidoVenda, CodPgtoPedidoVenda);
  GetDao(conn)->Update({NovoCampoValorNull(Membro<T>(&T::Codpedidovenda).Nome()),
                        NovoCampoValorNull(Membro<T>(&T::CodPgtoPedidoVenda).Nome()),
                        CampoValor(&T::Codpgtomovimentoecf, Codpgtomovimentoecf), CampoValor(&T::Codvenda, Codvenda)},
                       onde);
}

QString TController_ContasaReceber::SqlEmAberto(const QString& Cliente)
{
  return QStringLiteral("coalesce((select sum(aberta.valor) from contasareceber aberta where aberta.codcliente = %1 "
                        "and coalesce(aberta.situacao, '0') = '0' and coalesce(aberta.valorrecebido, 0) = 0), 0)")
      .arg(Cliente);
}
