// The mobile top-up record's declared mapping.
#include "payment/records/DTO.RecargaCelular.h"
#include "support/bvTestMapeamento.h"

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

} // namespace

} // namespace test_recargacelular
