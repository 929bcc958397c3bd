// The mobile top-up record's declared mapping, a top-up stored and stored again, and the payment records'
// data-access objects on each server.
#include "payment/records/Controller.Cheque.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/Controller.RecargaCelular.h"
#include "payment/records/DTO.RecargaCelular.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace test_recargacelular {

namespace {

TEST(RecargaCelularMapeamento, EveryPropertyWithItsColumnMarkerAndSize)
{
  const bv::EntityMeta& m = TRecargaCelular::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("recargacelular r"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column under the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Codrecargacelular", "codrecargacelular", "", "r", "PKPg", "", 0, 0},
      {"Codcaixa", "codcaixa", "", "r", "FKPg", "", 0, 0},
      {"Codfuncionario", "codfuncionario", "", "r", "FKPg", "", 0, 0},
      {"Id", "id", "", "r", "", "", 0, 0},
      {"Documentovinculado", "documentovinculado", "", "r", "", "", 30, 0},
      {"Nsu", "nsu", "", "r", "", "", 20, 0},
      {"Transacaoaprovada", "transacaoaprovada", "", "r", "", "", 0, 0},
      {"Tipotransacao", "tipotransacao", "", "r", "", "", 0, 0},
      {"Codigoautorizacaotransacao", "codigoautorizacaotransacao", "", "r", "", "", 30, 0},
      {"Datahora", "datahora", "", "r", "", "", 0, 0},
      {"Codigooperadoracelular", "codigooperadoracelular", "", "r", "", "", 30, 0},
      {"Nomeoperadoracelular", "nomeoperadoracelular", "", "r", "", "", 30, 0},
      {"Valor", "valor", "", "r", "", "", 0, 0},
      {"Numerotelefone", "numerotelefone", "", "r", "", "", 15, 0},
      {"Tipopagamento", "tipopagamento", "", "r", "", "", 30, 0},
      {"Cupomgerencial1", "cupomgerencial1", "", "r", "", "", 0, 0},
      {"Cupomgerencial2", "cupomgerencial2", "", "r", "", "", 0, 0},
      {"CodRespostaTef", "codrespostatef", "", "r", "FKPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// A new top-up takes its key from the key column's sequence and keeps it; stored again with that key, the
// same row is updated.
TEST(RecargaCelularGravada, ANewTopUpTakesTheSequencesKeyAndIsThenUpdated)
{
  auto c = bvtest::OpenConnection(bvtest::PgSchema());
  c->ExecSQL(QStringLiteral("delete from recargacelular"));
  const int proxima =
      bvtest::Texto(*c, QStringLiteral("select nextval(pg_get_serial_sequence('recargacelular', "
                                       "'codrecargacelular'))"))
          .toInt() +
      1;
  TRecargaCelular r;
  r.Nsu = QStringLiteral("111");
  r.Valor = 15;
  TController_RecargaCelular::Salvar(r, c.get());
  EXPECT_EQ(r.Codrecargacelular, proxima);
  // Keys of 0 and the empty date-time stored null; the flag false.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select concat_ws('|', num_nulls(codcaixa, codfuncionario, "
                                             "codrespostatef, datahora), transacaoaprovada) from recargacelular")),
            QStringLiteral("4|f"));
  r.Nsu = QStringLiteral("222");
  TController_RecargaCelular::Salvar(r, c.get());
  EXPECT_EQ(r.Codrecargacelular, proxima);
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select string_agg(codrecargacelular || ':' || nsu, ' ') from "
                                             "recargacelular")),
            QStringLiteral("%1:222").arg(proxima));
}

// On MySQL the payment records' data-access objects work on a connection of their own; on PostgreSQL they
// share the caller's.
TEST(PagamentoDao, EachPaymentRecordsDaoOpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_FormaPagamento, TController_Cheque, TController_RecargaCelular>();
}

} // namespace

} // namespace test_recargacelular
