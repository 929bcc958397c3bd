// The till row: single-column reads and writes, the daily sequence taken from two stations at once, and
// the contingency state machine with its thresholds.
#include "entities/till/Controller.Caixa.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestBanco.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMapeamento.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <thread>

namespace test_caixa {

using C = TController_Caixa;
using namespace bvtest::banco;

namespace {

class Caixa : public testing::Test {
protected:
  // Runs before each test and rebuilds the rows, so no test depends on what another left behind.
  // The four tills differ in their status text; the contingency thresholds are 30 minutes and 10
  // documents.
  void SetUp() override
  {
    Exec("delete from caixa; delete from configuracao; delete from configuracaonfce;"
         "insert into configuracao (contingenciaforcada) values (false);"
         "insert into configuracaonfce (temposaidacontigencia, qtdemcontigencia) values (30, 10);"
         "insert into caixa (codcaixa, numerocaixa, status, codmodeloserie) values (1, '001', 'Livre', null),"
         "  (2, '002', 'Em Venda', null), (3, '003', 'livre', null), (4, '004', '', null)");
  }
  // Puts a till in contingency as if it had entered `intervalo` ago, with `qtd` already counted.
  // The server's clock does the arithmetic, and a negative interval such as "-29 minutes" gives an
  // entry time in the future.
  static void Entrada(int cod, const char* intervalo, int qtd)
  {
    Exec(QStringLiteral(
             "update caixa set emcontigencia = true, qtdemcontigencia = :qtd, datahoraentradacontigencia "
             "= now()::timestamp - cast(:intervalo as interval) where codcaixa = :cod"),
         {{"qtd", qtd}, {"intervalo", QString::fromLatin1(intervalo)}, {"cod", cod}});
  }
};

TEST_F(Caixa, FreeOnlyWhenTheStatusSaysLivre)
{
  // The comparison is exact: "livre" in lower case and the empty status are not free, and neither
  // is a code without a row.
  EXPECT_TRUE(C::CaixaLivre(1));
  for (int cod : {2, 3, 4, 99})
    EXPECT_FALSE(C::CaixaLivre(cod)) << cod;
  EXPECT_TRUE(C::Existe(1));
  EXPECT_FALSE(C::Existe(99));
  // An unknown till still gives a usable object, with code 0, so callers tell by the code and not
  // by an exception.
  EXPECT_EQ(C::GetDadosCaixa(99)->Codcaixa, 0);
  EXPECT_EQ(C::GetDadosCaixa(2)->Numerocaixa, "002");
}

TEST_F(Caixa, SingleColumnsAreReadAndWritten)
{
  C::SetCodVenda(1, 1234);
  EXPECT_EQ(Texto("select codvenda from caixa where codcaixa = 1"), "1234");
  // Zero or less clears the column to an empty text and not to null, which Texto would show as
  // "<null>".
  for (int n : {0, -5}) {
    C::SetCodVenda(1, n);
    EXPECT_EQ(Texto("select codvenda from caixa where codcaixa = 1"), "") << n;
  }
  C::SetCodVenda(2, 77);
  // Joining a null with || gives null, and string_agg leaves nulls out. "Livre " with nothing
  // after the blank therefore also proves that till 1 holds an empty text.
  EXPECT_EQ(Texto("select string_agg(status || ' ' || codvenda, '|' order by codcaixa) from caixa where codcaixa in (1, 2)"),
            "Livre |Em Venda 77")
      << "the sale's status is left alone";
  // Outer blanks are trimmed on the way through, and a port made of blanks ends up empty.
  C::SetPortaPinPad(1, "  COM3  ");
  EXPECT_EQ(C::GetPortaPinPad(1), "COM3");
  C::SetPortaPinPad(1, "   ");
  EXPECT_EQ(C::GetPortaPinPad(1), "");
  EXPECT_EQ(C::GetNumeroCaixa(2), "002");
  EXPECT_FALSE(C::MercadoPagoAtivo(1));
  // Caught by hand because the message itself is checked: it has to carry the till's code.
  try {
    C::GetNumeroCaixa(99);
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Caixa 99 não cadastrado");
  }
  C::SetCodVenda(99, 5); // no row: nothing changes, nothing raised
}

// The new sale's copy carries its six columns and nothing else; each single reader takes its own column, and
// raises when no row has the code.
TEST_F(Caixa, TheSaleCopyAndTheReadersTakeTheirOwnColumns)
{
  // The values are chosen to show a mix-up: 7, 8 and 9 are all different, and controlacaixa is set
  // to false because till 1, left at its defaults, reads true.
  Exec("update caixa set codmodeloserie = 7, codmovimentoacumulado = 8, codfuncionarioaberturadia = 9, "
       "controlacaixa = false, mp_ativo = true, portapinpad = 'COM5', emcontigencia = true, sequenciadiaria = 40, "
       "autoatendimento = true, restaurante = true, codvenda = '77' where codcaixa = 2");
  const auto d = C::GetDadosCaixa(2);
  EXPECT_EQ((std::tuple{d->Codcaixa, d->Codmodeloserie, d->Numerocaixa, d->Codmovimentoacumulado,
                        d->CodFuncionarioAberturaDia, d->ControlaCaixa}),
            (std::tuple{2, 7, QStringLiteral("002"), 8, 9, false}));
  // These columns were given values in the row above, so the empty results come from the copy
  // leaving them out and not from the row being empty.
  EXPECT_EQ((std::tuple{d->Status, d->Codvenda, d->PortaPinPad, d->Mp_Ativo, d->EmContigencia, d->SequenciaDiaria,
                        d->AutoAtendimento, d->Restaurante}),
            (std::tuple{QString(), QString(), QString(), false, false, 0, false, false}))
      << "no other column is carried";
  EXPECT_TRUE(C::GetDadosCaixa(1)->ControlaCaixa);
  EXPECT_EQ(C::GetCodModeloSerie(2), 7);
  EXPECT_EQ(C::GetCodModeloSerie(1), 0) << "a null series reads as 0";
  EXPECT_TRUE(C::MercadoPagoAtivo(2));
  EXPECT_TRUE(C::EmContingencia(2, false));

  // Till 99 has no row. The name beside each call goes into the failure message, since the
  // functions themselves cannot be printed.
  const std::pair<const char*, std::function<void()>> leitores[] = {
      {"GetCodModeloSerie", [] { C::GetCodModeloSerie(99); }},
      {"GetPortaPinPad", [] { C::GetPortaPinPad(99); }},
      {"MercadoPagoAtivo", [] { C::MercadoPagoAtivo(99); }},
      {"GetDataHoraEntradaContingencia", [] { C::GetDataHoraEntradaContingencia(99); }},
      {"EmContingencia", [] { C::EmContingencia(99, false); }},
      {"IncrementaQtdContingencia", [] { C::IncrementaQtdContingencia(99); }},
  };
  for (const auto& [nome, ler] : leitores)
    EXPECT_THROW(ler(), bv::Exception) << nome;
  Exec("update configuracao set contingenciaforcada = true");
  // The same till raised in the list above when the second argument was false. Here the forced
  // state answers first, before a missing row could matter.
  EXPECT_TRUE(C::EmContingencia(99, true)) << "forced: the row is not read";
}

TEST_F(Caixa, TheDailySequenceIsTakenOnceByEachStation)
{
  // The counter starts from null to show that the first number is then 1.
  Exec("update caixa set sequenciadiaria = null where codcaixa = 1");
  EXPECT_EQ(C::ProximaSequenciaDiaria(1), 1) << "a null counter counts as 0";
  EXPECT_EQ(C::ProximaSequenciaDiaria(1), 2);
  EXPECT_THROW(C::ProximaSequenciaDiaria(99), bv::Exception);

  // One set per thread, so the threads share no container and need no lock. The sets are merged
  // after both joins.
  std::set<int32_t> vistos[2];
  std::thread t[2];
  for (int i = 0; i < 2; ++i)
    t[i] = std::thread([&, i] {
      // Each thread works on a connection of its own, as two stations would, so the competition
      // for the row takes place in the database.
      auto conn = OutraConexao();
      for (int k = 0; k < 100; ++k) {
        vistos[i].insert(C::ProximaSequenciaDiaria(1, conn.get()));
        // Writes another column of the same row between two sequence calls, so an update that
        // wrote back a stale copy of the row would show in one of the two counters.
        C::IncrementaQtdContingencia(1, conn.get());
      }
    });
  for (auto& x : t)
    x.join();
  std::set<int32_t> todos(vistos[0]);
  todos.insert(vistos[1].begin(), vistos[1].end());
  EXPECT_EQ(todos.size(), 200u) << "no number given twice";
  // Two numbers were taken before the threads started, and they take 200 more, 3 to 202. With 200
  // different values and 202 as the highest, there is neither a repeat nor a gap.
  EXPECT_EQ(*todos.rbegin(), 202);
  EXPECT_EQ(Numero("select qtdemcontigencia from caixa where codcaixa = 1"), 200) << "no increment lost";
}

TEST_F(Caixa, EnteringAndLeavingContingency)
{
  C::EntrarContingencia(1);
  EXPECT_TRUE(C::EmContingencia(1, false));
  EXPECT_EQ(Numero("select qtdemcontigencia from caixa where codcaixa = 1"), 0);
  // Times count in days, so 1.0 / 1440 is one minute: enough slack for the test to run, far too
  // little for an old entry time to pass.
  EXPECT_LT(std::fabs(double(C::GetDataHoraEntradaContingencia(1)) - double(bv::Now())), 1.0 / 1440);
  C::IncrementaQtdContingencia(1);
  // Gives the till an old entry time and a count of 1, so that the second entry has something to
  // reset.
  Entrada(1, "2 days", 1);
  Exec("update caixa set atualizarcontigencia = true where codcaixa = 1");
  C::EntrarContingencia(1);
  EXPECT_EQ(Texto("select atualizarcontigencia::text from caixa where codcaixa = 1"), "false");
  EXPECT_EQ(Numero("select qtdemcontigencia from caixa where codcaixa = 1"), 0) << "entering again restarts";
  EXPECT_LT(std::fabs(double(C::GetDataHoraEntradaContingencia(1)) - double(bv::Now())), 1.0 / 1440)
      << "and takes the time anew";

  C::EntrarContingencia(2);
  Exec("update configuracao set contingenciaforcada = true");
  // The second argument says whether the shop's forced state counts. Till 3 never entered
  // contingency, so it reads true with it and false without it.
  EXPECT_TRUE(C::EmContingencia(3, true)) << "forced: every till";
  EXPECT_FALSE(C::EmContingencia(3, false));
  // Raises the count first; otherwise the 0 expected after leaving would prove nothing.
  C::IncrementaQtdContingencia(1);
  C::SairContingencia(1);
  EXPECT_FALSE(C::EmContingencia(1, false));
  EXPECT_EQ(Numero("select qtdemcontigencia from caixa where codcaixa = 1"), 0) << "leaving sets the count back";
  EXPECT_EQ(Texto("select datahoraentradacontigencia from caixa where codcaixa = 1"), "<null>");
  EXPECT_EQ(Texto("select atualizarcontigencia::text from caixa where codcaixa = 1"), "true");
  // Leaving on one till clears the forced state for the whole shop, while till 2, which entered by
  // itself, remains in contingency.
  EXPECT_EQ(Texto("select contingenciaforcada::text from configuracao"), "false") << "ends the forced state";
  EXPECT_TRUE(C::EmContingencia(2, false)) << "the other tills keep their own state";

  // The till row not written: the shop's forced state is left on.
  Exec("update configuracao set contingenciaforcada = true");
  {
    // Makes the update of caixa fail for the length of this block. Leaving must then raise and
    // change nothing: the forced state is still on and till 2 is still in contingency.
    const auto f = bvtest::FalhaBanco::NaAlteracao(QStringLiteral("caixa"), QStringLiteral("P0001"));
    EXPECT_THROW(C::SairContingencia(2), std::exception);
  }
  EXPECT_EQ(Texto("select contingenciaforcada::text from configuracao"), "true");
  EXPECT_TRUE(C::EmContingencia(2, false));
}

TEST_F(Caixa, WhenATillShouldLeaveContingency)
{
  // With thresholds of 30 minutes and 10 documents, the time must be exceeded while the count need
  // only be reached. 30 minutes 30 seconds is 30 whole minutes and stays, 31 minutes 30 seconds is
  // 31 and leaves; a count of 9 stays and 10 leaves. The odd seconds keep the time the test itself
  // takes from tipping a case over.
  const struct {
    const char* idade;
    int qtd;
    bool sai;
  } casos[] = {
      {"29 minutes", 0, false}, {"30 minutes 30 seconds", 0, false}, {"31 minutes 30 seconds", 0, true},
      // Whole minutes, never rounded up.
      {"30 minutes 40 seconds", 0, false},
      {"1 minute", 9, false},   {"1 minute", 10, true},
      // An entry time ahead of the clock counts by its distance.
      {"-29 minutes", 0, false}, {"-40 minutes", 0, true},
  };
  for (const auto& c : casos) {
    Entrada(1, c.idade, c.qtd);
    EXPECT_EQ(C::DeveSairContingencia(1), c.sai) << c.idade << " / " << c.qtd;
  }
  // The last case left the count at 0, so the missing entry time alone decides here.
  Exec("update caixa set datahoraentradacontigencia = null where codcaixa = 1");
  EXPECT_TRUE(C::DeveSairContingencia(1)) << "no entry time counts as long ago";
  EXPECT_TRUE(C::DeveSairContingencia(99)) << "no till row: no entry time and no count";
  Exec("delete from configuracaonfce");
  Entrada(1, "1 minute", 0);
  EXPECT_TRUE(C::DeveSairContingencia(1)) << "no NFC-e settings: both thresholds 0";
  // An age of 10 days and a count of 500 pass both thresholds by far, so false can come from
  // nothing but the forced state.
  Exec("update configuracao set contingenciaforcada = true");
  Entrada(1, "10 days", 500);
  EXPECT_FALSE(C::DeveSairContingencia(1)) << "never while the shop is forced";
}

TEST_F(Caixa, TheEntryTimeIsRenewedAfterADay)
{
  // 23 hours 59 minutes is 23 whole hours, short of the day, so the stored time must stay exactly
  // as it was.
  Entrada(1, "23 hours 59 minutes", 0);
  const double antes = double(C::GetDataHoraEntradaContingencia(1));
  C::RenovaEntradaContingencia(1);
  EXPECT_EQ(double(C::GetDataHoraEntradaContingencia(1)), antes);
  // 24 whole hours are enough.
  Entrada(1, "24 hours 30 seconds", 0);
  C::RenovaEntradaContingencia(1);
  EXPECT_LT(std::fabs(double(C::GetDataHoraEntradaContingencia(1)) - double(bv::Now())), 1.0 / 1440);
  Entrada(1, "24 hours 1 minute", 0);
  C::RenovaEntradaContingencia(1);
  EXPECT_LT(std::fabs(double(C::GetDataHoraEntradaContingencia(1)) - double(bv::Now())), 1.0 / 1440);
  Entrada(1, "-25 hours", 0);
  C::RenovaEntradaContingencia(1);
  EXPECT_LT(std::fabs(double(C::GetDataHoraEntradaContingencia(1)) - double(bv::Now())), 1.0 / 1440)
      << "a day ahead of the clock is a day too";
  // A missing entry time is filled in and not left null.
  Exec("update caixa set datahoraentradacontigencia = null where codcaixa = 1");
  C::RenovaEntradaContingencia(1);
  EXPECT_NE(Texto("select datahoraentradacontigencia from caixa where codcaixa = 1"), "<null>");
  // A till without a row is passed over quietly, unlike the readers, which raise for it.
  EXPECT_NO_THROW(C::RenovaEntradaContingencia(99));
}

TEST_F(Caixa, TextsAreCutToTheirColumns)
{
  auto dao = C::GetDao();
  // The first list holds the values to write, the second the condition. Going through the DAO
  // directly tests the cutting by the mapping itself, apart from the controller's own methods.
  dao->Update({bv::CampoValor(&TCaixa::Numerocaixa, QStringLiteral("123456")),
               bv::CampoValor(&TCaixa::Codvenda, QStringLiteral("1234567890123456789")),
               bv::CampoValor(&TCaixa::Status, QString(60, u'x'))},
              {bv::CampoValor(&TCaixa::Codcaixa, 1)});
  // Six characters are cut to 4, nineteen to 15 and sixty to 50, the sizes the mapping test below
  // expects for these three properties.
  EXPECT_EQ(C::GetNumeroCaixa(1), "1234");
  EXPECT_EQ(Texto("select codvenda from caixa where codcaixa = 1"), "123456789012345");
  EXPECT_EQ(Texto("select status from caixa where codcaixa = 1"), QString(50, u'x'));
}

// The till row's mapping, property by property: the table by its unquoted name (no cloud table), no key (every
// read and write names the till by its code), the references to other rows as foreign keys (a 0 stored as
// null), the texts cut to their columns; beside the columns of the till's own operations, those the station
// reads from the same row (the drawer printer, the list's widths and font, the offline flag).
TEST(CaixaMapeamento, EveryPropertyInItsOrderWithItsColumnMarkersAndSizes)
{
  const bv::EntityMeta& m = TCaixa::Meta();
  EXPECT_EQ(m.GetTableName(true, false), QStringLiteral("caixa"));
  // The empty name on the cloud side is what keeps a record out of the MySQL comparison of all
  // mappings.
  EXPECT_TRUE(m.GetTableName(false, false).isEmpty());
  // One row per property, in the order of the mapping: a property added to TCaixa needs its row at
  // the same position. Codformapagamento carries no foreign key marker, unlike Codmodeloserie,
  // Codmovimentoacumulado and CodFuncionarioAberturaDia.
  const bvtest::PropEsperada props[] = {
      {"Codcaixa", "codcaixa", "", "", "", "", 0, 0},
      {"EmContigencia", "emcontigencia", "", "", "", "", 0, 0},
      {"DataHoraEntradaContigencia", "datahoraentradacontigencia", "", "", "", "", 0, 0},
      {"QtdEmContigencia", "qtdemcontigencia", "", "", "", "", 0, 0},
      {"AtualizarContigencia", "atualizarcontigencia", "", "", "", "", 0, 0},
      {"Codmodeloserie", "codmodeloserie", "", "", "FKPg", "", 0, 0},
      {"Codvenda", "codvenda", "", "", "", "", 15, 0},
      {"Status", "status", "", "", "", "", 50, 0},
      {"Numerocaixa", "numerocaixa", "", "", "", "", 4, 0},
      {"Codmovimentoacumulado", "codmovimentoacumulado", "", "", "FKPg", "", 0, 0},
      {"CodFuncionarioAberturaDia", "codfuncionarioaberturadia", "", "", "FKPg", "", 0, 0},
      {"PdvComandaTouch", "pdvcomandatouch", "", "", "", "", 0, 0},
      {"PortaPinPad", "portapinpad", "", "", "", "", 0, 0},
      {"ImprimirComprovanteTef", "imprimircomprovantetef", "", "", "", "", 0, 0},
      {"SequenciaDiaria", "sequenciadiaria", "", "", "", "", 0, 0},
      {"Mp_Ativo", "mp_ativo", "", "", "", "", 0, 0},
      {"Mp_Caixa", "mp_caixa", "", "", "", "", 0, 0},
      {"Mp_Qrcode", "mp_qrcode", "", "", "", "", 0, 0},
      {"AutoAtendimento", "autoatendimento", "", "", "", "", 0, 0},
      {"OperadorAberto", "operadoraberto", "", "", "", "", 0, 0},
      {"DataDiaAberto", "datadiaaberto", "", "", "", "", 0, 0},
      {"DataUltimaAbertura", "dataultimaabertura", "", "", "", "", 0, 0},
      {"UltimaAtualizacao", "ultimaatualizacao", "", "", "", "", 0, 0},
      {"ControlaCaixa", "controlacaixa", "", "", "", "", 0, 0},
      {"Restaurante", "restaurante", "", "", "", "", 0, 0},
      {"PdvOffline", "pdvoffline", "", "", "", "", 0, 0},
      {"ModeloImpressoraGaveta", "modeloimpressoragaveta", "", "", "", "", 0, 0},
      {"PortaImpressoraGaveta", "portaimpressoragaveta", "", "", "", "", 0, 0},
      {"Largura_Item", "largura_item", "", "", "", "", 0, 0},
      {"Largura_Codigo", "largura_codigo", "", "", "", "", 0, 0},
      {"Largura_Descricao", "largura_descricao", "", "", "", "", 0, 0},
      {"Largura_Quantidade", "largura_quantidade", "", "", "", "", 0, 0},
      {"Largura_Un", "largura_un", "", "", "", "", 0, 0},
      {"Largura_Unitario", "largura_unitario", "", "", "", "", 0, 0},
      {"Largura_Total", "largura_total", "", "", "", "", 0, 0},
      {"TamanhoFonteListaProdutos", "tamanhofontelistaprodutos", "", "", "", "", 0, 0},
      {"NegritoFonteListaProdutos", "negritofontelistaprodutos", "", "", "", "", 0, 0},
      {"Codformapagamento", "codformapagamento", "", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

} // namespace

} // namespace test_caixa
