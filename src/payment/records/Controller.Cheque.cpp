#include "payment/records/Controller.Cheque.h"

#include "entities/sale/uVinculosVenda.h"
#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

using namespace bv;

ibvDAO<TCheque> TController_Cheque::GetDao(db::Connection* conn)
{
  return NewDAO<TCheque>(conn, true);
}

// The till writes the columns of its cheque window only: the back office's columns keep their defaults,
// and a field the operator left empty is stored as none.
void TController_Cheque::Salvar(TCheque& Cheque, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Cheque")));
  q.SetSQL(QStringLiteral(
      "insert into cheque (codcliente, bandamagnetica, cnpjcpfproprietario, valor, dataemissao, observacoes, bompara, "
      "proprietario, status, exportado, tipocheque, numerocheque, codvenda, numerosequenciacheque, marcador, "
      "devolucao, codpgtomovimentoecf) values (:codcliente, :bandamagnetica, :cnpjcpfproprietario, :valor, "
      ":dataemissao, :observacoes, :bompara, :proprietario, :status, :exportado, :tipocheque, :numerocheque, "
      ":codvenda, :numerosequenciacheque, :marcador, :devolucao, :codpgtomovimentoecf) returning codcheque"));
  // The parameter typed as its column, so that a null reads as one; null when the field is empty.
  const auto parametro = [&q](const char16_t* nome, db::TFieldType tipo, bool vazio) -> db::Param* {
    db::Param& p = q.ParamByName(nome);
    p.SetDataType(tipo);
    if (!vazio) return &p;
    p.Clear();
    return nullptr;
  };
  const auto texto = [&](const char16_t* nome, const QString& v) {
    if (db::Param* p = parametro(nome, db::ftString, v.isEmpty())) p->SetAsString(v);
  };
  const auto inteiro = [&](const char16_t* nome, int32_t v) {
    if (db::Param* p = parametro(nome, db::ftInteger, v == 0)) p->SetAsInteger(v);
  };
  const auto data = [&](const char16_t* nome, TDate v) {
    if (db::Param* p = parametro(nome, db::ftDate, v.Val == 0)) p->SetAsDate(v);
  };
  inteiro(u"codcliente", Cheque.Codcliente);
  texto(u"bandamagnetica", Cheque.Bandamagnetica);
  texto(u"cnpjcpfproprietario", Cheque.Cnpjcpfproprietario);
  q.ParamByName(u"valor").SetAsFloat(Cheque.Valor);
  data(u"dataemissao", Cheque.Dataemissao);
  texto(u"observacoes", Cheque.Observacoes);
  data(u"bompara", Cheque.Bompara);
  texto(u"proprietario", Cheque.Proprietario);
  texto(u"status", Cheque.Status);
  q.ParamByName(u"exportado").SetAsBoolean(Cheque.Exportado);
  texto(u"tipocheque", Cheque.Tipocheque);
  texto(u"numerocheque", Cheque.Numerocheque);
  inteiro(u"codvenda", Cheque.Codvenda);
  inteiro(u"numerosequenciacheque", Cheque.Numerosequenciacheque);
  q.ParamByName(u"marcador").SetAsBoolean(Cheque.Marcador);
  q.ParamByName(u"devolucao").SetAsBoolean(Cheque.Devolucao);
  inteiro(u"codpgtomovimentoecf", Cheque.Codpgtomovimentoecf);
  q.Open();
  Cheque.Codcheque = q.Fields(0).AsInteger();
}

void TController_Cheque::ExcluirPorPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  venda::vinculos::ExcluirChequesPorPagamento(Pagamento, conn);
}

void TController_Cheque::DesvincularPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  venda::vinculos::DesvincularCheques(Pagamento, conn);
}

void TController_Cheque::TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                             db::Connection* conn)
{
  venda::vinculos::TransferirCheques(CodPgtoNovo, CodPgtoAntigo, CodVendaNova, conn);
}
