// The cheques of a payment line deleted, unlinked and moved by the cheque controller: only the line's
// own under its sale, and a move that follows the old line whatever sale its cheques are on.
#include "payment/records/Controller.Cheque.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <functional>

namespace test_cheque {

namespace {

class Cheque : public ::testing::Test {
protected:
  std::unique_ptr<bv::db::Connection> c = bvtest::OpenConnection(bvtest::PgSchema());
  void SetUp() override
  {
    c->ExecSQL(QStringLiteral("delete from cheque;"
                              "insert into cheque (codvenda, codpgtomovimentoecf, numerocheque) values "
                              "(10, 500, 'a'), (10, 500, 'b'), (11, 500, 'c'), (10, 501, 'd'), (null, 500, 'e')"));
  }
  // Each cheque as number:sale:line, in number order.
  QString Cheques()
  {
    return bvtest::Texto(*c, QStringLiteral("select string_agg(numerocheque || ':' || coalesce(codvenda::text, '-') "
                                            "|| ':' || coalesce(codpgtomovimentoecf::text, '-'), ' ' order by "
                                            "numerocheque) from cheque"));
  }
};

// The cheque's declared mapping, property by property: a PostgreSQL table only, its 39 columns in their
// order with their sizes, and each reference to another row a foreign key (a 0 stored as null).
TEST(ChequeMapeamento, EveryPropertyWithItsColumnMarkersAndSizes)
{
  const bv::EntityMeta& m = TCheque::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("cheque ch"));
  EXPECT_TRUE(m.GetTableName(false, false).isEmpty());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  const bvtest::PropEsperada props[] = {
      {"Codcheque", "codcheque", "", "ch", "PKPg", "", 0, 0},
      {"Codcliente", "codcliente", "", "ch", "FKPg", "", 0, 0},
      {"Bandamagnetica", "bandamagnetica", "", "ch", "", "", 34, 0},
      {"Cnpjcpfproprietario", "cnpjcpfproprietario", "", "ch", "", "", 18, 0},
      {"Valor", "valor", "", "ch", "", "", 0, 0},
      {"Dataemissao", "dataemissao", "", "ch", "", "", 0, 0},
      {"Observacoes", "observacoes", "", "ch", "", "", 255, 0},
      {"Bompara", "bompara", "", "ch", "", "", 0, 0},
      {"Proprietario", "proprietario", "", "ch", "", "", 41, 0},
      {"Status", "status", "", "ch", "", "", 41, 0},
      {"Exportado", "exportado", "", "ch", "", "", 0, 0},
      {"Valorextenso", "valorextenso", "", "ch", "", "", 100, 0},
      {"Tipocheque", "tipocheque", "", "ch", "", "", 10, 0},
      {"Codfornecedor", "codfornecedor", "", "ch", "FKPg", "", 0, 0},
      {"Datacompensado", "datacompensado", "", "ch", "", "", 0, 0},
      {"Numerocheque", "numerocheque", "", "ch", "", "", 10, 0},
      {"Codvenda", "codvenda", "", "ch", "FKPg", "", 0, 0},
      {"Numerosequenciacheque", "numerosequenciacheque", "", "ch", "", "", 0, 0},
      {"Marcador", "marcador", "", "ch", "", "", 0, 0},
      {"Codgrupopagamentocheque", "codgrupopagamentocheque", "", "ch", "FKPg", "", 0, 0},
      {"Codbanco", "codbanco", "", "ch", "FKPg", "", 0, 0},
      {"Devolucao", "devolucao", "", "ch", "", "", 0, 0},
      {"Linha", "linha", "", "ch", "", "", 0, 0},
      {"Codpgtoncfe", "codpgtoncfe", "", "ch", "FKPg", "", 0, 0},
      {"Codpgtomovimentoecf", "codpgtomovimentoecf", "", "ch", "FKPg", "", 0, 0},
      {"Nometerceiros", "nometerceiros", "", "ch", "", "", 100, 0},
      {"Agencia", "agencia", "", "ch", "", "", 10, 0},
      {"Conta", "conta", "", "ch", "", "", 10, 0},
      {"Bancocheque", "bancocheque", "", "ch", "", "", 75, 0},
      {"Datadevolucao", "datadevolucao", "", "ch", "", "", 0, 0},
      {"Codpedidovenda", "codpedidovenda", "", "ch", "FKPg", "", 0, 0},
      {"Devolucaoressarcida", "devolucaoressarcida", "", "ch", "", "", 0, 0},
      {"Ressarcidopor", "ressarcidopor", "", "ch", "", "", 10, 0},
      {"Chequeentregue", "chequeentregue", "", "ch", "", "", 10, 0},
      {"Dataterceiros", "dataterceiros", "", "ch", "", "", 0, 0},
      {"Documentocar", "documentocar", "", "ch", "", "", 0, 0},
      {"Codpgtocontasareceber", "codpgtocontasareceber", "", "ch", "FKPg", "", 0, 0},
      {"Dataentrada", "dataentrada", "", "ch", "", "", 0, 0},
      {"CodPgtoPedidoVenda", "codpgtopedidovenda", "", "ch", "FKPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

TPgtoVenda Linha(int32_t codvenda, int32_t codpgto)
{
  TPgtoVenda p;
  p.Codvenda = codvenda;
  p.Codpgtomovimentoecf = codpgto;
  return p;
}

TEST_F(Cheque, TheLinesChequesDeletedUnlinkedOrMoved)
{
  // Each through the cheque's data access: its delete or update of the table with the conditions given.
  const struct {
    const char* caso;
    std::function<void()> faz;
    const char* depois;
    const char* comando; // how the statement starts
  } casos[] = {
      {"deleted under its sale", [&] { TController_Cheque::ExcluirPorPagamento(Linha(10, 500), c.get()); },
       "c:11:500 d:10:501 e:-:500", "DELETE FROM cheque WHERE "},
      {"a line without cheques", [&] { TController_Cheque::ExcluirPorPagamento(Linha(10, 777), c.get()); },
       "a:10:500 b:10:500 c:11:500 d:10:501 e:-:500", "DELETE FROM cheque WHERE "},
      {"unlinked under its sale", [&] { TController_Cheque::DesvincularPagamento(Linha(10, 500), c.get()); },
       "a:-:- b:-:- c:11:500 d:10:501 e:-:500", "UPDATE cheque SET "},
      {"moved whatever their sale", [&] { TController_Cheque::TransferirPagamento(600, 500, 42, c.get()); },
       "a:42:600 b:42:600 c:42:600 d:10:501 e:42:600", "UPDATE cheque SET "},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    const QString comando = bvtest::ComandoExecutado(k.faz, QStringLiteral(" cheque "));
    EXPECT_TRUE(comando.startsWith(QString::fromUtf8(k.comando))) << comando.toStdString();
    EXPECT_EQ(Cheques(), QString::fromUtf8(k.depois));
  }
}

} // namespace

} // namespace test_cheque
