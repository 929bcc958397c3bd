/*
 * Holds the order route's three statements and the global that points at its data module. Each
 * static method borrows a query for its statement on the station's connection, fills the
 * parameters and runs it, so none of them needs a TDMPDVPedido object to exist.
 */
#include "tables/orderroute/uDMPDVPedido.h"

#include "persistence/bvPoolQuery.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"

TDMPDVPedido* DMPDVPedido = nullptr;

namespace {

// The module's statements, each prepared once on the station's connection and kept there.
const QString kQtdPGFiscal = QStringLiteral(
    "select count(*) from pgtomovimentoecf p inner join formapagamento f on f.codformapagamento = "
    "p.codformapagamento where p.codvenda = :codvenda and f.ecf = true and p.cancelado = false");
const QString kTotalTroco = QStringLiteral(
    "select coalesce(sum(p.troco), 0)::float8 from pgtomovimentoecf p inner join formapagamento f on "
    "f.codformapagamento = p.codformapagamento where p.codvenda = :codvenda and p.cancelado = false");
// Only the leading number of the document moves: "157/1" of another sale's numbering stays whole.
const QString kAtualizaDocumentoContaReceber = QStringLiteral(
    "update contasareceber set documento = :nova || substr(documento, length(:antiga) + 1) where codvenda = "
    ":codvenda and substr(documento, 1, length(:antiga)) = :antiga");

} // namespace

TDMPDVPedido::TDMPDVPedido(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMPDVPedido"));
  // The first object created claims the global and a later one leaves it alone; the destructor
  // clears it only for the object it points at.
  if (!DMPDVPedido) DMPDVPedido = this;
}

TDMPDVPedido::~TDMPDVPedido()
{
  if (DMPDVPedido == this) DMPDVPedido = nullptr;
}

int64_t TDMPDVPedido::QQtdPGFiscal(int codvenda)
{
  bv::TPoolQueryGuard q(&bv::pdv::Estacao().Conexao(), kQtdPGFiscal, false);
  q->ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q->Open();
  return q->Fields(0).AsLargeInt();
}

double TDMPDVPedido::QTotalTroco(int codvenda)
{
  bv::TPoolQueryGuard q(&bv::pdv::Estacao().Conexao(), kTotalTroco, false);
  q->ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q->Open();
  return q->Fields(0).AsFloat();
}

void TDMPDVPedido::QAtualizaDocumentoContaReceber(int nfantiga, int nfnova, int codvenda)
{
  bv::TPoolQueryGuard q(&bv::pdv::Estacao().Conexao(), kAtualizaDocumentoContaReceber, false);
  // The slash is part of the match. From 155 to 203, "155/1" becomes "203/1", as length("155/") +
  // 1 = 5 leaves "1" to append, while "1557/1" does not begin with "155/" and stays.
  q->ParamByName(QStringLiteral("nova")).SetAsString(QString::number(nfnova) + u'/');
  q->ParamByName(QStringLiteral("antiga")).SetAsString(QString::number(nfantiga) + u'/');
  q->ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q->ExecSQL();
}
