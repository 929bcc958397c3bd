// Receivables: reopening a settled instalment with its chain of remainders and linked rows, all or
// nothing; instalments following their payment line, sale and order-sale.
#include "Dados.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "support/bvTestComandos.h"
#include "support/bvTestMapeamento.h"

#include <gtest/gtest.h>
#include <span>

namespace test_contasareceber {

using C = TController_ContasaReceber;
using namespace bvtest::banco;

namespace {

class ContasaReceber : public testing::Test {
protected:
  void SetUp() override
  {
    dados::Formas();
    Exec("delete from movimentoplanoconta; delete from livrocaixabanco; delete from pgtocontasareceber;"
         "delete from reciboquitacao");
  }
  // A settled instalment of 100 paid 60 (total 105), with a remainder of 45 that was itself settled in
  // part, leaving a remainder of 5; each with linked rows. Returns the first key and the first remainder's.
  static std::pair<int32_t, int32_t> Quitada()
  {
    const QString insere = QStringLiteral(
        "insert into contasareceber (codcliente, valor, valortotal, valorresto, valorrecebido, situacao, "
        "datarecebido, dataquitacao, horaquitacao, codpgtomovimentoecf, documento, resto, grupoquitacaoresto, "
        "codvendedorquitacao) "
        "values (3, ");
    const QString chave = QStringLiteral(") returning codcontasarecebeer");
    const auto a = int32_t(Numero(
        insere + QStringLiteral("100, 105, 45, 60, '1', current_date, current_date, '10:00', 9, 'D1', null, 1, 4") +
        chave));
    const auto b =
        int32_t(Numero(insere +
                           QStringLiteral("45, 45, 5, 40, '1', current_date, current_date, '11:00', "
                                          "null, 'R D1', :resto, 2, 4") +
                           chave,
                       {{"resto", a}}));
    Numero(insere + QStringLiteral("5, 5, 5, 0, '0', null, null, null, null, 'R D1', :resto, null, null") + chave,
           {{"resto", b}});
    for (int32_t k : {a, b})
      for (const char* sql : {"insert into movimentoplanoconta (codcontasareceber) values (:k)",
                              "insert into livrocaixabanco (codcontasareceber) values (:k)",
                              "insert into pgtocontasareceber (codcontasareceber) values (:k)",
                              "insert into reciboquitacao (codcontasareceber) values (:k)",
                              "insert into livrocaixa (tipo, valor, codcontasareceber) values ('E', 1, :k)"})
        Exec(QString::fromLatin1(sql), {{"k", k}});
    return {a, b};
  }
  static int64_t Ligados()
  {
    return Numero("select (select count(*) from movimentoplanoconta) + (select count(*) from livrocaixabanco) + "
                  "(select count(*) from pgtocontasareceber) + (select count(*) from reciboquitacao) + "
                  "(select count(*) from livrocaixa)");
  }
  // Every instalment as "document situation unpaid", by document.
  static QString Todas()
  {
    return Texto("select string_agg(documento || ' ' || situacao || ' ' || valorresto::numeric(15,2), ', ' order by "
                 "documento, codcontasarecebeer) from contasareceber");
  }
  // The refusal of reopening k (nothing written), or "" when it reopened.
  static QString Recusa(int32_t k)
  {
    try {
      C::ReabrirParcela(k, "1");
    } catch (const EReaberturaRecusada& e) {
      return bv::ExceptionMessage(e);
    }
    return {};
  }
};

TEST(ContasaReceberMapeamento, EveryPropertyWithItsColumnMarkersAndSize)
{
  const bv::EntityMeta& m = TContasaReceber::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("contasareceber cr"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("contasareceber"));
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  const bvtest::PropEsperada props[] = {
      {"Empresa_id", "empresa_id", "empresa_id", "cr", "IgnorePg PKMy", "", 0, 0},
      {"Codcontasarecebeer", "codcontasarecebeer", "codcontasarecebeer", "cr", "PKPg AutoIncPG PKMy", "", 0,
       0},
      {"Codvenda", "codvenda", "codvenda", "cr", "FKPg FKMy", "", 0, 0},
      {"Codnfcom", "codnfcom", "codnfcom", "cr", "FKPg IgnoreMy", "", 0, 0},
      {"Documento", "documento", "documento", "cr", "", "", 255, 0},
      {"Codplanoconta", "codplanoconta", "codplanoconta", "cr", "FKPg FKMy", "", 0, 0},
      {"Codformapagamento", "codformapagamento", "codformapagamento", "cr", "FKPg FKMy", "", 0, 0},
      {"Codcliente", "codcliente", "codcliente", "cr", "FKPg FKMy", "", 0, 0},
      {"Dataemissao", "dataemissao", "dataemissao", "cr", "", "", 0, 0},
      {"Datavencimento", "datavencimento", "datavencimento", "cr", "", "", 0, 0},
      {"Parcela", "parcela", "parcela", "cr", "", "", 10, 0},
      {"Valor", "valor", "valor", "cr", "", "", 0, 0},
      {"Valortotal", "valortotal", "valortotal", "cr", "", "", 0, 0},
      {"Valorresto", "valorresto", "valorresto", "cr", "", "", 0, 0},
      {"Situacao", "situacao", "situacao", "cr", "", "", 1, 0},
      {"Portador", "portador", "portador", "cr", "", "", 41, 0},
      {"Codpgtomovimentoecf", "codpgtomovimentoecf", "codpgtomovimentoecf", "cr", "FKPg IgnoreMy", "", 0, 0},
      {"Codpedidovenda", "codpedidovenda", "codpedidovenda", "cr", "FKPg IgnoreMy", "", 0, 0},
      {"CodPgtoPedidoVenda", "codpgtopedidovenda", "codpgtopedidovenda", "cr", "FKPg IgnoreMy", "", 0, 0},
      {"Resto", "resto", "resto", "cr", "FKPg IgnoreMy", "", 0, 0},
      {"DataRecebido", "datarecebido", "datarecebido", "cr", "", "", 0, 0},
      {"CodVendedorQuitacao", "codvendedorquitacao", "codvendedorquitacao", "cr", "IgnoreMy", "", 0, 0},
      {"DataQuitacao", "dataquitacao", "dataquitacao", "cr", "", "", 0, 0},
      {"HoraQuitacao", "horaquitacao", "horaquitacao", "cr", "", "", 0, 0},
      {"ValorRecebido", "valorrecebido", "valorrecebido", "cr", "", "", 0, 0},
      {"ParcelaReaberta", "parcelareaberta", "parcelareaberta", "cr", "IgnoreMy", "", 0, 0},
      {"ParcelaReabertaGrupoQuitacao", "parcelareabertagrupoquitacao", "parcelareabertagrupoquitacao", "cr",
       "IgnoreMy", "", 0, 0},
      {"Created_at", "created_at", "created_at", "cr", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "cr", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  bvtest::ConfereAliasMyEFotos(m, props);
}

TEST_F(ContasaReceber, ReopeningUndoesTheSettlementAndItsRemainders)
{
  const auto [a, b] = Quitada();
  // Another instalment's linked rows stay whatever is reopened.
  const auto outra = Numero("insert into contasareceber (codcliente, valor, situacao, documento) values (3, 8, '1', "
                            "'D2') returning codcontasarecebeer");
  for (const char* sql : {"insert into movimentoplanoconta (codcontasareceber) values (:k)",
                          "insert into livrocaixabanco (codcontasareceber) values (:k)",
                          "insert into pgtocontasareceber (codcontasareceber) values (:k)",
                          "insert into reciboquitacao (codcontasareceber) values (:k)",
                          "insert into livrocaixa (tipo, valor, codcontasareceber) values ('E', 1, :k)"})
    Exec(QString::fromLatin1(sql), {{"k", outra}});
  // The open remainder at the end of the chain has rows of its own: they go with it.
  const auto aberto = Numero("select codcontasarecebeer from contasareceber where resto = :b", {{"b", b}});
  for (const char* sql : {"insert into movimentoplanoconta (codcontasareceber) values (:k)",
                          "insert into reciboquitacao (codcontasareceber) values (:k)"})
    Exec(QString::fromLatin1(sql), {{"k", aberto}});
  // Its remainder was settled later: the later settlement goes first.
  const int64_t ligados = Ligados();
  EXPECT_EQ(Recusa(a), QStringLiteral("A Parcela D1 Não Pode Ser Reaberta: o Resto da Sua Quitação Foi Quitado "
                                      "Depois. Reabra Primeiro a Parcela R D1, Quitada em %1 às 11:00. Nenhuma "
                                      "Parcela Foi Reaberta.")
                          .arg(Texto("select to_char(dataquitacao, 'DD/MM/YYYY') from contasareceber where "
                                     "codcontasarecebeer = :b",
                                     {{"b", b}})));
  EXPECT_EQ(Numero("select count(*) from contasareceber"), 4);
  EXPECT_EQ(Ligados(), ligados);
  EXPECT_EQ(C::ReabrirParcela(b, "1"), QList<int32_t>{b});
  EXPECT_EQ(C::ReabrirParcela(a, "1"), QList<int32_t>{a});
  EXPECT_EQ(Numero("select count(*) from contasareceber"), 2) << "the chain of remainders is gone";
  EXPECT_EQ(Ligados(), 5) << "only the other instalment's rows";
  const auto c = C::GetContaReceber(a);
  EXPECT_EQ(c->Situacao, "0");
  EXPECT_EQ(c->Valorresto, 100.0) << "the value, not the total with charges";
  EXPECT_EQ(c->ValorRecebido, 0.0);
  EXPECT_FALSE(c->DataRecebido.HasValue());
  EXPECT_FALSE(c->DataQuitacao.HasValue());
  EXPECT_FALSE(c->HoraQuitacao.HasValue());
  EXPECT_FALSE(c->CodVendedorQuitacao.HasValue());
  EXPECT_EQ(c->Codpgtomovimentoecf, 0);
  EXPECT_TRUE(c->ParcelaReaberta);
  EXPECT_FALSE(c->ParcelaReabertaGrupoQuitacao);
  // Open now: a second reopening is told so.
  EXPECT_EQ(Recusa(a), QStringLiteral("A Parcela D1 Já Foi Reaberta ou Alterada em Outro Caixa! Nenhuma Parcela Foi "
                                      "Reaberta."));
}

TEST_F(ContasaReceber, TheKindSetsItsFlagOnly)
{
  const struct {
    const char* tipo;
    bool sozinha, grupo;
  } casos[] = {{"1", true, false}, {"2", false, true}, {"", false, false}, {" 1", false, false}, {"2 ", false, false},
               {"3", false, false}};
  for (const auto& k : casos) {
    Exec("delete from contasareceber");
    const auto [a, b] = Quitada();
    C::ReabrirParcela(b, "");
    C::ReabrirParcela(a, k.tipo);
    const auto c = C::GetContaReceber(a);
    EXPECT_EQ(c->ParcelaReaberta, k.sozinha) << "[" << k.tipo << "]";
    EXPECT_EQ(c->ParcelaReabertaGrupoQuitacao, k.grupo) << "[" << k.tipo << "]";
  }
}

TEST_F(ContasaReceber, AFailedReopeningLeavesEverything)
{
  const auto [a, b] = Quitada();
  C::ReabrirParcela(b, "1");
  const int64_t antes = Ligados();
  Exec("alter table contasareceber add constraint contasareceber_teste check (situacao <> '0' or valorresto < 50)");
  try {
    C::ReabrirParcela(a, "1");
    ADD_FAILURE() << "reopened";
  } catch (const EReaberturaRecusada& e) {
    ADD_FAILURE() << bv::ExceptionMessage(e).toStdString();
  } catch (const std::exception&) {
  }
  Exec("alter table contasareceber drop constraint contasareceber_teste");
  EXPECT_EQ(Numero("select count(*) from contasareceber"), 2);
  EXPECT_EQ(Ligados(), antes);
  EXPECT_EQ(C::GetContaReceber(a)->Situacao, "1");
  EXPECT_EQ(C::GetContaReceber(b)->Situacao, "0") << "the remainder stays";
}

// The remainders of an instalment are every row that names it, however many, and no other.
TEST_F(ContasaReceber, TheRemaindersOfAnInstalmentAreTheRowsThatNameIt)
{
  const auto [a, b] = Quitada();
  const int32_t outro = int32_t(Numero("insert into contasareceber (codcliente, valor, situacao, documento, resto) "
                                       "values (3, 7, '0', 'R D1', :a) returning codcontasarecebeer",
                                       {{"a", a}}));
  const auto chaves = [](int32_t k) {
    QList<int32_t> l;
    const auto restos = C::GetRestos(k);
    for (const auto& r : *restos)
      l << r->Codcontasarecebeer;
    std::sort(l.begin(), l.end());
    return l;
  };
  EXPECT_EQ(chaves(a), (QList<int32_t>{b, outro}));
  EXPECT_EQ(chaves(b).size(), 1);
}

TEST_F(ContasaReceber, NothingToReopen)
{
  Quitada();
  // A remainder naming a row that is gone stays: the reopening starts from the named row.
  Exec("insert into contasareceber (codcliente, valor, situacao, documento, resto) values (3, 7, '0', 'R X', 999999)");
  for (int32_t k : {0, -3, 999999})
    EXPECT_TRUE(C::ReabrirParcela(k, "1").isEmpty());
  EXPECT_EQ(Numero("select count(*) from contasareceber where situacao = '1'"), 2);
  EXPECT_EQ(Numero("select count(*) from contasareceber where resto = 999999"), 1);
  for (int32_t k : {0, -3})
    EXPECT_EQ(bvtest::IdasAoBanco([k] { C::ReabrirParcela(k, "1"); }), 0) << k << ": no statement";
}

// Remainders that loop back (an instalment its own remainder, two or three each the next one's): the till
// goes on. An instalment its own remainder is reopened by itself; a loop of several tells no settlement
// apart, so it is refused and nothing is written.
TEST_F(ContasaReceber, AChainOfRemaindersThatLoopsBackIsReopenedOnce)
{
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    Exec("delete from contasareceber; delete from livrocaixa");
    QList<int32_t> k;
    for (int i = 0; i < n; ++i)
      k << int32_t(Numero("insert into contasareceber (codcliente, valor, valortotal, valorresto, valorrecebido, "
                          "situacao, datarecebido, documento) values (3, 20, 20, 0, 20, '1', current_date, 'C') "
                          "returning codcontasarecebeer"));
    for (int i = 0; i < n; ++i) {
      Exec("update contasareceber set resto = :r where codcontasarecebeer = :k",
           {{"r", k[(i + 1) % n]}, {"k", k[i]}});
      Exec("insert into livrocaixa (tipo, valor, codcontasareceber) values ('E', 1, :k)", {{"k", k[i]}});
    }
    const QString recusa = Recusa(k[0]);
    EXPECT_EQ(Numero("select count(*) from contasareceber"), n);
    const auto c = C::GetContaReceber(k[0]);
    if (n == 1) {
      EXPECT_EQ(recusa, QString());
      EXPECT_EQ(Numero("select count(*) from livrocaixa"), 0);
      EXPECT_EQ(c->Situacao, "0");
      EXPECT_EQ(c->Valorresto, 20.0);
      EXPECT_TRUE(c->ParcelaReaberta);
    } else {
      EXPECT_TRUE(recusa.contains(QStringLiteral("Não Puderam Ser Identificadas"))) << recusa.toStdString();
      EXPECT_EQ(Numero("select count(*) from livrocaixa"), n);
      EXPECT_EQ(c->Situacao, "1");
    }
  }
}

// A chain: A (60) and B (40) settled with 70 (A paid 60, B 10, R1 owing 30); later R1 and C (20) settled
// together, in full or with 35 (R1 paid 30, C 5, R2 owing 15). Reopening gives back what the settlement
// reopened took and nothing a later one took: the first settlement waits for the later one, which reopens
// whole when it left a remainder and instalment by instalment when it was in full. At every step the
// customer owes what the settlements left standing left unpaid, and owed plus cash book is the debt.
TEST_F(ContasaReceber, ReopeningGivesBackWhatTheSettlementTookAndNothingALaterOneTook)
{
  const auto insere = [](const char* doc, double valor, double recebido, const char* situacao, const char* hora) {
    return int32_t(Numero("insert into contasareceber (codcliente, documento, valor, valortotal, valorresto, "
                          "valorrecebido, situacao, datarecebido, dataquitacao, horaquitacao) values (3, :d, :v, :v, "
                          ":v - :r, :r, :s, current_date, current_date, nullif(:h, '')) returning codcontasarecebeer",
                          {{"d", QString::fromUtf8(doc)},
                           {"v", valor},
                           {"r", recebido},
                           {"s", QString::fromUtf8(situacao)},
                           {"h", QString::fromUtf8(hora)}}));
  };
  const auto devido = [] { return Texto("select to_char(coalesce(sum(valor), 0), 'FM99990.00') from contasareceber where situacao = '0'"); };
  const auto livro = [] { return Texto("select to_char(coalesce(sum(valor), 0), 'FM99990.00') from livrocaixa"); };
  const QString hoje = Texto("select to_char(current_date, 'DD/MM/YYYY')");
  const struct Passo {
    const char* nomeada;
    const char* recusa; // the instalment the refusal says to reopen first, or "" when it reopens
    const char* hora;   // of its settlement
    const char* todas;
    const char* devido, *livro;
  } comResto[] = {
      {"A", "R A", "16:30:00", "A 1 0.00, B 1 30.00, C 1 15.00, R A 1 0.00, R R A 0 15.00", "15.00", "105.00"},
      {"B", "R A", "16:30:00", "A 1 0.00, B 1 30.00, C 1 15.00, R A 1 0.00, R R A 0 15.00", "15.00", "105.00"},
      {"C", "", "", "A 1 0.00, B 1 30.00, C 0 20.00, R A 0 30.00", "50.00", "70.00"},
      {"A", "", "", "A 0 60.00, B 0 40.00, C 0 20.00", "120.00", "0.00"},
  },
    emDia[] = {
      {"A", "R A", "16:30:00", "A 1 0.00, B 1 30.00, C 1 0.00, R A 1 0.00", "0.00", "120.00"},
      {"R A", "", "", "A 1 0.00, B 1 30.00, C 1 0.00, R A 0 30.00", "30.00", "90.00"},
      {"B", "", "", "A 0 60.00, B 0 40.00, C 1 0.00", "100.00", "20.00"},
      {"C", "", "", "A 0 60.00, B 0 40.00, C 0 20.00", "120.00", "0.00"},
  },
    // R R A settled later by itself: the chain is followed to it.
    tresQuitacoes[] = {
      {"A", "R R A", "17:00:00", "A 1 0.00, B 1 30.00, C 1 15.00, R A 1 0.00, R R A 1 0.00", "0.00", "120.00"},
      {"C", "R R A", "17:00:00", "A 1 0.00, B 1 30.00, C 1 15.00, R A 1 0.00, R R A 1 0.00", "0.00", "120.00"},
      {"R R A", "", "", "A 1 0.00, B 1 30.00, C 1 15.00, R A 1 0.00, R R A 0 15.00", "15.00", "105.00"},
      {"R A", "", "", "A 1 0.00, B 1 30.00, C 0 20.00, R A 0 30.00", "50.00", "70.00"},
      {"B", "", "", "A 0 60.00, B 0 40.00, C 0 20.00", "120.00", "0.00"},
  };
  const std::span<const Passo> variantes[] = {comResto, emDia, tresQuitacoes};
  for (int v = 0; v < 3; ++v) {
    const bool resto = v != 1;
    SCOPED_TRACE(v == 0 ? "the later settlement left a remainder"
                 : v == 1 ? "the later settlement was in full"
                          : "the later settlement's remainder settled later again");
    Exec("delete from contasareceber; delete from livrocaixa");
    QMap<QString, int32_t> k{{"A", insere("A", 60, 60, "1", "10:00:00")}, {"B", insere("B", 40, 10, "1", "10:00:00")},
                             {"R A", insere("R A", 30, 30, "1", "16:30:00")},
                             {"C", insere("C", 20, resto ? 5 : 20, "1", "16:30:00")}};
    if (resto) k["R R A"] = v == 2 ? insere("R R A", 15, 15, "1", "17:00:00") : insere("R R A", 15, 0, "0", "");
    Exec("update contasareceber set grupoquitacaoresto = case when codcontasarecebeer in (:a, :b) then 901 when "
         "codcontasarecebeer = :r2 then 903 else 902 end, resto = case codcontasarecebeer when :r1 then :a when :r2 "
         "then :r1 end where situacao = '1' or codcontasarecebeer = :r2",
         {{"a", k["A"]}, {"b", k["B"]}, {"r1", k["R A"]}, {"r2", k.value("R R A", 0)}});
    Exec("update contasareceber set grupoquitacaoresto = null where situacao = '0'");
    Exec("insert into livrocaixa (tipo, valor, codcontasareceber) select 'E', valorrecebido, codcontasarecebeer "
         "from contasareceber where valorrecebido > 0");
    for (const Passo& p : variantes[v]) {
      SCOPED_TRACE(p.nomeada);
      const QString recusa = Recusa(k[QString::fromUtf8(p.nomeada)]);
      EXPECT_EQ(recusa, *p.recusa ? QStringLiteral("A Parcela %1 Não Pode Ser Reaberta: o Resto da Sua Quitação Foi "
                                                   "Quitado Depois. Reabra Primeiro a Parcela %2, Quitada em %3 às "
                                                   "%4. Nenhuma Parcela Foi Reaberta.")
                                        .arg(QString::fromUtf8(p.nomeada), QString::fromUtf8(p.recusa), hoje,
                                             QString::fromUtf8(p.hora))
                                  : QString());
      EXPECT_EQ(Todas(), QString::fromUtf8(p.todas));
      EXPECT_EQ(devido(), QString::fromUtf8(p.devido));
      EXPECT_EQ(livro(), QString::fromUtf8(p.livro));
    }
  }
}

// Settlements stored before the till grouped them: the remainder's resto names the first instalment, the
// rows settled with it share its day, time, form and shift. Linked where the rows tell them apart (the
// schema step's routine, run again by the reopening for the customer), reopened whole then; refused where
// they do not; a settlement in full of before reopens instalment by instalment as it always did.
TEST_F(ContasaReceber, ASettlementStoredWithoutAGroupIsLinkedOrRefused)
{
  // A (60) and B (40) settled with 70 at 10:00 in form 1 and shift 7; R1 owes 30. E (25) was settled in
  // another settlement, in full or paid 20 with a remainder of its own.
  const auto cria = [](double resto, const char* horaE, double restoE) {
    Exec("delete from contasareceber; delete from livrocaixa");
    Exec("insert into contasareceber (codcontasarecebeer, codcliente, documento, datavencimento, valor, valortotal, "
         "valorresto, valorrecebido, situacao, dataquitacao, horaquitacao, codformapagamentonorecebimento, "
         "codmovimentoacumulado, resto) values "
         "(801, 3, 'A', current_date - 5, 60, 60, 0, 60, '1', current_date, '10:00:00', 1, 7, null),"
         "(802, 3, 'B', current_date + 5, 40, 40, 30, 10, '1', current_date, '10:00:00', 1, 7, null),"
         "(803, 3, 'R A', current_date + 9, :resto, :resto, :resto, 0, '0', null, null, null, null, 801),"
         "(804, 3, 'E', current_date + 6, 25, 25, :restoe, 25 - :restoe, '1', current_date, :hora, 1, 7, null)",
         {{"resto", resto}, {"hora", QString::fromUtf8(horaE)}, {"restoe", restoE}});
    Exec("insert into contasareceber (codcontasarecebeer, codcliente, documento, valor, valortotal, valorresto, "
         "situacao, resto) select 805, 3, 'R E', :restoe, :restoe, :restoe, '0', 804 where :restoe > 0",
         {{"restoe", restoE}});
    Exec("insert into livrocaixa (tipo, valor, codcontasareceber) values ('E', 60, 801), ('E', 10, 802), "
         "('E', 25 - :restoe, 804)",
         {{"restoe", restoE}});
  };
  // The step's routine links A and B, not E.
  cria(30, "11:00:00", 0);
  EXPECT_EQ(Numero("select vinculaquitacoessemgrupo(null)"), 2);
  EXPECT_EQ(Texto("select string_agg(codcontasarecebeer || ':' || coalesce(grupoquitacaoresto, 0), ',' order by codcontasarecebeer) "
                  "from contasareceber"),
            "801:801,802:801,803:0,804:0");
  EXPECT_EQ(Numero("select vinculaquitacoessemgrupo(null)"), 0) << "once";

  const struct {
    const char* caso;
    double resto;
    const char* horaE;
    double restoE;
    int32_t nomeada;
    bool reabre;
    const char* todas;
  } casos[] = {
      {"linked at the reopening, from its second instalment", 30, "11:00:00", 0, 802, true,
       "A 0 60.00, B 0 40.00, E 1 0.00"},
      {"linked at the reopening, from its first", 30, "11:00:00", 0, 801, true, "A 0 60.00, B 0 40.00, E 1 0.00"},
      {"the remainder does not add up", 31, "11:00:00", 0, 802, false, "A 1 0.00, B 1 30.00, E 1 0.00, R A 0 31.00"},
      {"another settlement with a remainder in the same second", 30, "10:00:00", 5, 801, false,
       "A 1 0.00, B 1 30.00, E 1 5.00, R A 0 30.00, R E 0 5.00"},
      {"a settlement in full of before", 30, "11:00:00", 0, 804, true, "A 1 0.00, B 1 30.00, E 0 25.00, R A 0 30.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    cria(c.resto, c.horaE, c.restoE);
    const QString recusa = Recusa(c.nomeada);
    if (c.reabre)
      EXPECT_EQ(recusa, QString());
    else
      EXPECT_EQ(recusa, QStringLiteral("A Parcela %1 Foi Quitada com Resto Antes do Agrupamento das Quitações e Suas "
                                       "Parcelas Não Puderam Ser Identificadas: Ela Não Pode Ser Reaberta no Caixa. "
                                       "Nenhuma Parcela Foi Reaberta.")
                        .arg(c.nomeada == 801 ? "A" : "B"));
    EXPECT_EQ(Todas(), QString::fromUtf8(c.todas));
    // Owed and in the cash book, every centavo once.
    EXPECT_EQ(Texto("select to_char((select coalesce(sum(valor), 0) from contasareceber where situacao = '0') + "
                    "(select coalesce(sum(valor), 0) from livrocaixa), 'FM99990.00')"),
              c.resto == 30 ? "125.00" : "126.00");
  }
}

TEST_F(ContasaReceber, InstalmentsFollowTheirPaymentLineAndOrder)
{
  const auto nova = [](const char* colunas, const char* valores) {
    Exec(QStringLiteral("insert into contasareceber (valor, situacao, %1) values (10, '0', %2)")
             .arg(QLatin1String(colunas), QLatin1String(valores)));
  };
  nova("codvenda, codpgtomovimentoecf", "1, 11");
  nova("codvenda, codpgtomovimentoecf", "2, 11");
  nova("codvenda, codpgtomovimentoecf", "1, 12");
  nova("codpedidovenda, codpgtopedidovenda", "50, 501");
  nova("codpedidovenda, codpgtopedidovenda", "50, 502");
  nova("codpedidovenda, codpgtopedidovenda", "60, 601");

  TPgtoVenda p;
  p.Codvenda = 1;
  p.Codpgtomovimentoecf = 11;
  C::DesvincularPagamento(p);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda is null and codpgtomovimentoecf is null "
                   "and codpedidovenda is null"),
            1)
      << "only the line under its own sale";
  C::TransferirPagamento(13, 12, 3);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda = 3 and codpgtomovimentoecf = 13"), 1);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda = 2 and codpgtomovimentoecf = 11"), 1)
      << "another payment line stays";
  // Deleting needs both too: the same line under another sale, or another line of the sale, stays.
  for (const auto& [venda, linha] : {std::pair{5, 11}, std::pair{2, 99}}) {
    p.Codvenda = venda;
    p.Codpgtomovimentoecf = linha;
    C::ExcluirPorPagamento(p);
    EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda = 2 and codpgtomovimentoecf = 11"), 1)
        << venda << "/" << linha;
  }
  // A line of code 0 matches nothing, not even the rows left without a sale and a line.
  p.Codvenda = 0;
  p.Codpgtomovimentoecf = 0;
  C::ExcluirPorPagamento(p);
  C::DesvincularPagamento(p);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda is null and codpgtomovimentoecf is null "
                   "and codpedidovenda is null"),
            1);
  EXPECT_EQ(Numero("select count(*) from contasareceber"), 6);
  p.Codvenda = 3;
  p.Codpgtomovimentoecf = 13;
  C::ExcluirPorPagamento(p);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codpgtomovimentoecf = 13"), 0);

  EXPECT_TRUE(C::ExistePorPedidoVenda(50));
  EXPECT_FALSE(C::ExistePorPedidoVenda(51));
  EXPECT_TRUE(C::ExistePorPgtoPedidoVenda(601));
  C::VincularVenda(50, 501, 70, 7);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codpedidovenda = 50"), 1) << "only that payment";
  C::VincularVenda(50, 0, 71, 7);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda = 7 and codpedidovenda is null"), 2);
  EXPECT_TRUE(C::ExistePorPedidoVenda(60));
  EXPECT_FALSE(C::ExistePorPgtoPedidoVenda(502)) << "moved onto the sale";
  EXPECT_FALSE(C::ExistePorPgtoPedidoVenda(999));
  // Each moved row under its own payment line and the sale, the order-sale's columns cleared; the other
  // order-sale's row as it was.
  EXPECT_EQ(Texto("select string_agg(concat_ws(' ', coalesce(codpedidovenda::text, '-'), "
                               "coalesce(codpgtopedidovenda::text, '-'), coalesce(codpgtomovimentoecf::text, '-'), "
                               "coalesce(codvenda::text, '-')), '; ' order by codcontasarecebeer) from contasareceber "
                               "where codvenda = 7 or codpedidovenda is not null"),
            QStringLiteral("- - 70 7; - - 71 7; 60 601 - -"));
  // A new sale of 0 leaves the moved rows without a sale.
  C::TransferirPagamento(72, 71, 0);
  EXPECT_EQ(Texto("select concat_ws(' ', coalesce(codvenda::text, '-'), codpgtomovimentoecf) from "
                               "contasareceber where codpgtomovimentoecf = 72"),
            QStringLiteral("- 72"));
}

// The receivables are looked up by customer, payment line, sale, due date, state, amount and document: each
// column has an index of its own.
TEST_F(ContasaReceber, EachLookUpColumnHasItsIndex)
{
  EXPECT_EQ(Texto("select string_agg(distinct a.attname, ' ' order by a.attname) from pg_index i join pg_class t on "
                  "t.oid = i.indrelid join pg_attribute a on a.attrelid = t.oid and a.attnum = i.indkey[0] where "
                  "t.relname = 'contasareceber' and i.indnatts = 1 and i.indpred is null and a.attname in "
                  "('codcliente', 'codpgtomovimentoecf', 'codvenda', 'datavencimento', 'situacao', 'valor', "
                  "'documento')"),
            "codcliente codpgtomovimentoecf codvenda datavencimento documento situacao valor");
}

// The columns the update steps add, each in its type and default.
TEST_F(ContasaReceber, TheAddedColumnsTypesAndDefaults)
{
  EXPECT_EQ(Texto("select string_agg(column_name || ' ' || data_type || coalesce('(' || character_maximum_length || "
                  "')', '') || coalesce(' default ' || column_default, ''), ', ' order by column_name) from "
                  "information_schema.columns where table_schema = current_schema() and table_name = "
                  "'contasareceber' and column_name in ('codvenda', 'codpgtomovimentoecf', 'codpedidovenda', "
                  "'codpgtopedidovenda', 'resto', 'codvendedorquitacao', 'dataquitacao', 'horaquitacao', "
                  "'parcelareaberta', 'parcelareabertagrupoquitacao')"),
            "codpedidovenda integer, codpgtomovimentoecf integer, codpgtopedidovenda integer, codvenda integer, "
            "codvendedorquitacao integer, dataquitacao date, horaquitacao character varying(10), parcelareaberta "
            "boolean default false, parcelareabertagrupoquitacao boolean default false, resto integer");
}

// Every change of a receivable is logged by the row trigger; a deletion also in registrodeletado.
TEST_F(ContasaReceber, EveryChangeIsLogged)
{
  TContasaReceber c;
  c.Codcliente = 3;
  c.Valor = c.Valortotal = c.Valorresto = 12.5;
  c.Situacao = "0";
  c.Documento = "LOG1";
  C::Salvar(c);
  const QString id = QString::number(c.Codcontasarecebeer);
  Exec("update contasareceber set observacao = 'x' where codcontasarecebeer = " + id);
  C::Excluir(c.Codcontasarecebeer);
  EXPECT_EQ(Texto("select string_agg(deletado::text, ' ' order by id) from offline_controle_cliente where codigo = " +
                  id),
            "false false true");
  EXPECT_EQ(Texto("select count(*) from registrodeletado where tabela = 'contasareceber' and codigo = " + id), "1");
}

TEST_F(ContasaReceber, SavingGivesTheNewKey)
{
  TContasaReceber c;
  c.Codcliente = 3;
  c.Valor = c.Valortotal = c.Valorresto = 33.33;
  c.Situacao = "0";
  c.Parcela = "1/2";
  c.Documento = "D9";
  C::Salvar(c);
  EXPECT_GT(c.Codcontasarecebeer, 0);
  EXPECT_EQ(C::GetContaReceber(c.Codcontasarecebeer)->Documento, "D9");
  // Saved again under its key: the same row is updated.
  const int32_t chave = c.Codcontasarecebeer;
  c.Documento = "D10";
  C::Salvar(c);
  EXPECT_EQ(c.Codcontasarecebeer, chave);
  EXPECT_EQ(Texto("select string_agg(documento, ' ') from contasareceber where documento like 'D%'"), "D10");
  C::Excluir(c.Codcontasarecebeer);
  EXPECT_EQ(C::GetContaReceber(c.Codcontasarecebeer)->Codcontasarecebeer, 0);
}

} // namespace

} // namespace test_contasareceber
