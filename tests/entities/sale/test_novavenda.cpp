// New sales for a till on PostgreSQL: what they take from the till, their numbering from two tills at
// once, and the fiscal check of products before they are sold.
#include "BancoVenda.h"
#include "entities/order/Controller.ProdutoEntrega.h"
#include "entities/order/Controller.ProdutoPedido.h"
#include "entities/order/Controller.ProdutoPedidoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/Controller.VTribProdutoPdv.h"
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "persistence/bvRTTI.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestFalhaBanco.h"

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

namespace test_novavenda {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;

using CV = TController_Venda;

class NovaVenda : public BancoVenda {
protected:
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    Executa(*c, QStringLiteral("delete from cfop"));
    Executa(*c, QStringLiteral("insert into caixa (codcaixa, codmodeloserie, numerocaixa, codmovimentoacumulado, "
                        "codfuncionarioaberturadia) values (3, 1, '003', 55, 9)"));
  }
};

TEST_F(NovaVenda, ASaleTakesItsTillsSeriesNumberAndDataAndCreatesTheCfopOnce)
{
  QDateTime antesHora = QDateTime::currentDateTime();
  antesHora.setTime(QTime(antesHora.time().hour(), antesHora.time().minute(), antesHora.time().second()));
  const double antes = std::floor(bv::Now().Val);
  const auto a = CV::NovaVenda(3, 0);
  const double depois = std::floor(bv::Now().Val);
  const QDateTime depoisHora = QDateTime::currentDateTime();
  ASSERT_GT(a->Codvenda, 0);
  // Dated today, as read back from the row.
  EXPECT_GE(a->Dataemisao.Val, antes);
  EXPECT_LE(a->Dataemisao.Val, depois);
  ASSERT_TRUE(a->Datasaida.HasValue());
  EXPECT_EQ(a->Datasaida.Value().Val, a->Dataemisao.Val);
  ASSERT_TRUE(a->Horasaida.HasValue());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(a->Horasaida.Value()).hasMatch())
      << a->Horasaida.Value().toStdString();
  // The time of day the sale was started, on the day it is dated.
  const QDateTime hora(bv::ToQDateTime(a->Dataemisao.Val).date(),
                       QTime::fromString(a->Horasaida.Value(), QStringLiteral("hh:mm:ss")));
  EXPECT_LE(antesHora, hora) << a->Horasaida.Value().toStdString();
  EXPECT_LE(hora, depoisHora) << a->Horasaida.Value().toStdString();
  EXPECT_EQ(a->serie, Texto(*c, QStringLiteral("select serie::text from modeloserie where codmodeloserie = 1")));
  EXPECT_EQ(a->Numeronf, 10);
  EXPECT_EQ(a->Codmodeloserie, 1);
  EXPECT_EQ(a->Modelo, u"65");
  EXPECT_EQ(a->Codvendedor, 0);
  EXPECT_EQ(a->CodOperador, 9);
  EXPECT_EQ(a->CodMovimentoAcumulado, 55);
  EXPECT_EQ(a->CodCaixa, 3);
  EXPECT_EQ(a->Ecf.Value(), u"003");
  EXPECT_EQ(a->Codcliente, 0);
  EXPECT_TRUE(a->VersaoApp.isEmpty());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f-]{36}$")).match(a->Dashboard_uuid).hasMatch());
  EXPECT_EQ(Texto(*c, QStringLiteral("select dashboard_uuid from venda where codvenda = :v"), {{"v", a->Codvenda}}),
            a->Dashboard_uuid);
  EXPECT_EQ(Texto(*c, QStringLiteral("select codigo::text from cfop where codcfop = :Codcfop"), {{"Codcfop", a->Codcfop}}), u"5102");

  const auto b = CV::NovaVenda(3, 4);
  EXPECT_EQ(b->Codvendedor, 4);
  EXPECT_EQ(b->Codcfop, a->Codcfop);
  EXPECT_NE(b->Codvenda, a->Codvenda);
  EXPECT_NE(b->Dashboard_uuid, a->Dashboard_uuid);
  EXPECT_EQ(b->Numeronf, 11);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop")), 1);
}

// Only what the till, the series, the CFOP and the clock give is set: every other property of the sale, as
// read back from its row, is at its default (no customer, no texts, no values, no contingency).
TEST_F(NovaVenda, EveryOtherPropertyOfTheNewSaleKeepsItsDefault)
{
  const auto v = CV::NovaVenda(3, 4);
  const QStringList dados = {"Codvenda",       "Codmodeloserie", "Numeronf",   "Codcfop",  "Dataemisao",
                             "Datasaida",      "Ecf",            "CodCaixa",   "Horasaida", "CodMovimentoAcumulado",
                             "Codvendedor",    "CodOperador",    "Dashboard_uuid", "NomeCfop", "Modelo",
                             "serie"};
  const TVenda padrao;
  const bv::TbvRTTI rtti(TVenda::Meta(), true);
  int conferidas = 0;
  for (const bv::PropertyMeta& p : TVenda::Meta().Props) {
    if (dados.contains(p.Name)) continue;
    ++conferidas;
    EXPECT_EQ(rtti.ValorDataSet(p, *v).first.ToString(), rtti.ValorDataSet(p, padrao).first.ToString())
        << p.Name.toStdString();
  }
  EXPECT_EQ(conferidas, 115 - dados.size());
}

// The operator logged in at the station signs the sale; without one, the operator who opened the shift.
TEST_F(NovaVenda, TheLoggedOperatorSignsTheSaleElseTheShiftsOpener)
{
  struct Esvazia {
    ~Esvazia() { bv::venda::ganchos::OperadorLogado.Esvazia(); }
  } esvazia;
  const struct {
    int32_t logado, esperado;
  } casos[] = {{12, 12}, {0, 9}};
  for (const auto& k : casos) {
    bv::venda::ganchos::OperadorLogado = [&k] { return k.logado; };
    EXPECT_EQ(CV::NovaVenda(3, 0)->CodOperador, k.esperado) << k.logado;
  }
}

// Each till's sale takes that till's own record: its series and the series' number, its number, its shift
// and the operator who opened it. The second till is asked first, so that a record taken by the wrong key
// or as the first row shows.
TEST_F(NovaVenda, EachTillsSaleTakesThatTillsOwnRecord)
{
  Executa(*c, QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) "
                             "values (2, '65', '7', 40);"
                             "insert into caixa (codcaixa, codmodeloserie, numerocaixa, codmovimentoacumulado, "
                             "codfuncionarioaberturadia) values (4, 2, '004', 66, 8)"));
  const struct {
    int32_t caixa, serie, numero, movimento, operador;
    const char* ecf;
  } casos[] = {{4, 2, 40, 66, 8, "004"}, {3, 1, 10, 55, 9, "003"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caixa);
    const auto v = CV::NovaVenda(k.caixa, 0);
    EXPECT_EQ(v->CodCaixa, k.caixa);
    EXPECT_EQ(v->Codmodeloserie, k.serie);
    EXPECT_EQ(v->Numeronf, k.numero);
    EXPECT_EQ(v->Ecf.Value(), QString::fromLatin1(k.ecf));
    EXPECT_EQ(v->CodMovimentoAcumulado, k.movimento);
    EXPECT_EQ(v->CodOperador, k.operador);
  }
}

// The till's number is the sale's as it stands: an empty one is stored as text and not as none, one with
// blanks keeps them.
TEST_F(NovaVenda, ATillWithoutANumberGivesAnEmptyEcf)
{
  for (const char* numero : {"", " 7 "}) {
    Executa(*c, QStringLiteral("update caixa set numerocaixa = :n where codcaixa = 3"),
            {{"n", QString::fromLatin1(numero)}});
    const auto v = CV::NovaVenda(3, 0);
    ASSERT_TRUE(v->Ecf.HasValue()) << numero;
    EXPECT_EQ(v->Ecf.Value(), QString::fromLatin1(numero));
    EXPECT_EQ(Texto(*c, QStringLiteral("select coalesce(ecf, 'nulo') from venda where codvenda = :v"),
                    {{"v", v->Codvenda}}),
              QString::fromLatin1(numero));
  }
}

TEST_F(NovaVenda, TwoTillsOnOneSeriesGetDistinctNumbers)
{
  Executa(*c, QStringLiteral("insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (4, 1, '004')"));
  CV::NovaVenda(3, 0); // the CFOP row exists before the race
  constexpr int porTill = 15;
  QList<int> numeros[2];
  auto vende = [&](int i, int caixa) {
    auto conn = bvtest::OpenConnection(bvtest::PgSchema());
    for (int n = 0; n < porTill; ++n)
      numeros[i] << CV::NovaVenda(caixa, 0, conn.get())->Numeronf;
  };
  std::thread t1(vende, 0, 3), t2(vende, 1, 4);
  t1.join();
  t2.join();
  QList<int> todos = numeros[0] + numeros[1];
  std::sort(todos.begin(), todos.end());
  for (int i = 0; i < todos.size(); ++i)
    EXPECT_EQ(todos[i], 11 + i);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(distinct numeronf) from venda")), 2 * porTill + 1);
}

TEST_F(NovaVenda, ATillWithoutASeriesRowFailsAndStoresNothing)
{
  Executa(*c, QStringLiteral("update caixa set codmodeloserie = 99"));
  try {
    CV::NovaVenda(3, 0);
    ADD_FAILURE() << "a till without a series row started a sale";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), u"Série fiscal 99 não cadastrada (modeloserie)");
  }
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 0);
}

// A database failure at any step (the till's record, the CFOP created on the way, the sale's own insert)
// reaches the caller with the driver's message, and no sale is stored.
TEST_F(NovaVenda, ADatabaseFailureAtAnyStepReachesTheCallerAndStoresNoSale)
{
  const struct {
    const char* passo;
    std::function<bvtest::FalhaBanco()> falha;
    const char* mensagem;
  } casos[] = {
      {"till", [] { return bvtest::FalhaBanco::SemRelacao(QStringLiteral("caixa"), QStringLiteral("table")); },
       "caixa"},
      {"cfop", [] { return bvtest::FalhaBanco::NaInsercao(QStringLiteral("cfop"), QStringLiteral("P0001")); },
       "falha forçada"},
      {"sale", [] { return bvtest::FalhaBanco::NaInsercao(QStringLiteral("venda"), QStringLiteral("P0001")); },
       "falha forçada"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.passo);
    {
      const auto f = k.falha();
      try {
        CV::NovaVenda(3, 0);
        ADD_FAILURE() << "a failed step gave a sale";
      } catch (const bv::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(k.mensagem))) << e.Message().toStdString();
      }
    }
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), 0);
  }
}

class ValidaFiscal : public NovaVenda {
protected:
  void SetUp() override
  {
    NovaVenda::SetUp();
    Executa(*c, QStringLiteral("insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda')"));
    Executa(*c, QStringLiteral("insert into ncm (ncm) values ('22030000')"));
    Executa(*c, QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('FFF', 18, 1)"));
  }
  // The check of one product whose tax data is given directly (the view's row is replaced).
  bool Valida(int produto, QString& motivo, std::unique_ptr<TVTribProdutoPdv>& trib, bool exigeUnidade = false,
              bool pedido1 = false, bool pedido2 = false)
  {
    return CV::ValidaFiscalProduto(3, produto, pedido1, pedido2, exigeUnidade, trib, motivo);
  }
};

TEST_F(ValidaFiscal, EachMissingFiscalFieldGivesItsReasonInOrder)
{
  const struct {
    const char* nome;
    const char* ajuste; // produto columns
    bool exigeUnidade;
    const char* motivo; // nullptr: passes
  } casos[] = {
      {"completo", "", true, nullptr},
      {"sem CTI", "cti = ''", false, "Campo CTI no Cadastro do Produto Esta Vazio!"},
      {"NCM de 7", "ncm = '2203000'", false, "Campo NCM no Cadastro do Produto Esta Vazio!"},
      {"FFF sem CEST", "cti = 'FFF', cest = '', codcfop = 1", false, "Campo CEST no Cadastro do Produto Esta Vazio!"},
      {"FFF com CEST", "cti = 'FFF', cest = '1234567', codcfop = 1", false, nullptr},
      {"fff sem CEST", "cti = 'fff', cest = '', codcfop = 1", false, "Campo CEST no Cadastro do Produto Esta Vazio!"},
      {"sem unidade exigida", "unidademedida = ''", true, "Campo Unidade Medida no Cadastro do Produto Esta Vazio!"},
      {"sem unidade", "unidademedida = ''", false, nullptr},
      {"sem alíquota ECF", "aliquotaicms = 5, codcfop = 1", true,
       "Campo CTI / Alíquota ICMS no Cadastro do Produto sem Alíquota ECF (CTI \"TTT\", 5,00%)!"},
      // The till charges no tax substitution: a margin under CST 10 or 70 would go uncharged.
      {"CST 10 com MVA", "cst = '010', mva = 40", false,
       "Produto 110 - Produto 110: CST 10 com MVA de 40,00% exige ICMS ST, que o PDV não calcula. Ajuste a "
       "Tributação do Produto!"},
      {"CST 10 sem MVA", "cst = '010', mva = 0", false, nullptr},
      {"CST 70 com MVA", "cst = '070', reducaoicms = 10, mva = 35.5", false,
       "Produto 112 - Produto 112: CST 70 com MVA de 35,50% exige ICMS ST, que o PDV não calcula. Ajuste a "
       "Tributação do Produto!"},
      {"CST 20 com MVA", "cst = '020', reducaoicms = 10, mva = 40", false, nullptr},
  };
  int produto = 100;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ++produto;
    Produto(produto, QString::fromUtf8(caso.ajuste).isEmpty() ? QString() : QString::fromUtf8(caso.ajuste));
    std::unique_ptr<TVTribProdutoPdv> trib;
    QString motivo;
    const bool ok = Valida(produto, motivo, trib, caso.exigeUnidade);
    ASSERT_TRUE(trib);
    EXPECT_EQ(trib->Codproduto, produto);
    EXPECT_EQ(ok, caso.motivo == nullptr);
    EXPECT_EQ(motivo, caso.motivo ? QString::fromUtf8(caso.motivo) : QString());
  }
}

// Tax data as handed to the check: a CTI of blanks is not empty, the CEST test compares the trimmed CTI in
// upper case, the NCM must be found, a CFOP of 0 is refused and kept, and the shop's forced contingency passes.
TEST_F(ValidaFiscal, TheTestsReadTheTaxDataAsGiven)
{
  const struct {
    const char* nome;
    std::function<void(TVTribProdutoPdv&)> ajuste;
    const char* motivo; // nullptr: passes
    int cfopDepois;
  } casos[] = {
      {"completo", [](TVTribProdutoPdv&) {}, nullptr, 1},
      {"CTI de brancos", [](TVTribProdutoPdv& t) { t.Cti = QStringLiteral("   "); }, nullptr, 1},
      {"fff com brancos sem CEST", [](TVTribProdutoPdv& t) { t.Cti = QStringLiteral(" fff "); },
       "Campo CEST no Cadastro do Produto Esta Vazio!", 1},
      {"NCM fora da tabela", [](TVTribProdutoPdv& t) { t.Ncmcorreto.clear(); },
       "Campo NCM no Cadastro do Produto Esta Vazio!", 1},
      {"NCM de 9", [](TVTribProdutoPdv& t) { t.Ncm = QStringLiteral("220300001"); },
       "Campo NCM no Cadastro do Produto Esta Vazio!", 1},
      // Its length is counted as stored, blanks included.
      {"NCM de 7 e um branco", [](TVTribProdutoPdv& t) { t.Ncm = QStringLiteral("2203000 "); }, nullptr, 1},
      {"NCM de 8 e um branco", [](TVTribProdutoPdv& t) { t.Ncm = QStringLiteral(" 22030000"); },
       "Campo NCM no Cadastro do Produto Esta Vazio!", 1},
      {"FFF com CEST de brancos",
       [](TVTribProdutoPdv& t) { t.Cti = QStringLiteral("FFF"), t.Cest = QStringLiteral("  "); },
       "Campo CEST no Cadastro do Produto Esta Vazio!", 1},
      {"unidade de brancos", [](TVTribProdutoPdv& t) { t.UnidadeMedida = QStringLiteral("  "); },
       "Campo Unidade Medida no Cadastro do Produto Esta Vazio!", 1},
      {"sem CFOP", [](TVTribProdutoPdv& t) { t.Codcfopsaida = 0; }, "Campo CFOP Não esta Configurado!", 0},
      // The first failing test gives the reason: CFOP before NCM, NCM before CEST, CEST before the unit.
      {"sem CFOP nem NCM", [](TVTribProdutoPdv& t) { t.Codcfopsaida = 0, t.Ncm.clear(); },
       "Campo CFOP Não esta Configurado!", 0},
      {"sem NCM nem CEST", [](TVTribProdutoPdv& t) { t.Cti = QStringLiteral("FFF"), t.Ncm = QStringLiteral("1"); },
       "Campo NCM no Cadastro do Produto Esta Vazio!", 1},
      {"sem CEST nem unidade", [](TVTribProdutoPdv& t) { t.Cti = QStringLiteral("FFF"), t.UnidadeMedida.clear(); },
       "Campo CEST no Cadastro do Produto Esta Vazio!", 1},
      {"contingência forçada",
       [](TVTribProdutoPdv& t) { t.ContingenciaForcada = true, t.Cti.clear(), t.Codcfopsaida = 0, t.Ncm.clear(); },
       nullptr, 1},
      // The default CFOP only fills a missing one: the product's own stays.
      {"contingência forçada com CFOP próprio",
       [](TVTribProdutoPdv& t) { t.ContingenciaForcada = true, t.Codcfopsaida = 7, t.Ncm.clear(); }, nullptr, 7},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TFiscalProdutoPdv lido;
    lido.TemAliquotaEcf = true;
    TVTribProdutoPdv& t = *lido.Tributacao;
    t.Cti = QStringLiteral("TTT");
    t.Codcfopsaida = 1;
    t.Ncm = t.Ncmcorreto = QStringLiteral("22030000");
    t.UnidadeMedida = QStringLiteral("UN");
    caso.ajuste(t);
    std::unique_ptr<TVTribProdutoPdv> trib;
    QString motivo = QStringLiteral("anterior");
    const bool ok = CV::ValidaFiscalProduto(3, 501, false, false, true, lido, trib, motivo);
    ASSERT_TRUE(trib);
    EXPECT_EQ(ok, caso.motivo == nullptr);
    EXPECT_EQ(motivo, caso.motivo ? QString::fromUtf8(caso.motivo) : QString());
    EXPECT_EQ(trib->Codproduto, 501);
    EXPECT_EQ(trib->Codcfopsaida, caso.cfopDepois);
  }
}

TEST_F(ValidaFiscal, ContingencyAndTheOrderRoutePassWithTheDefaultCfop)
{
  std::unique_ptr<TVTribProdutoPdv> trib;
  QString motivo;
  // Both order settings: built without reading anything, even for a product that does not exist.
  EXPECT_TRUE(Valida(4040, motivo, trib, true, true, true));
  EXPECT_EQ(trib->Codproduto, 4040);
  EXPECT_EQ(trib->Aliquotaicms, 0);
  EXPECT_TRUE(trib->Ncm.isEmpty() && trib->Cest.isEmpty() && !trib->ContingenciaForcada);
  EXPECT_EQ(trib->Cstcsosn, u"102");
  EXPECT_EQ(trib->Cti, u"TTT");
  EXPECT_EQ(trib->Codcfopsaida, 1);
  // A product with tax data of its own gets the same data: nothing of it is read.
  Produto(4050, QStringLiteral("cst = '060', csosn = '500', cti = 'FFF', cest = '1234567', aliquotaicms = 12, "
                               "codcfop = 1"));
  EXPECT_TRUE(Valida(4050, motivo, trib, true, true, true));
  EXPECT_TRUE(motivo.isEmpty());
  const auto dados = [](const TVTribProdutoPdv& t) {
    return QStringList{QString::number(t.Codproduto), t.Cstcsosn, QString::number(t.Aliquotaicms),
                       QString::number(t.Codcfopsaida), t.Ncm, t.Cti, t.Cest, t.Ncmcorreto, t.UnidadeMedida,
                       t.CClassTrib_Nfce, t.ContingenciaForcada ? QStringLiteral("t") : QStringLiteral("f")}
        .join(u'|');
  };
  EXPECT_EQ(dados(*trib), QStringLiteral("4050|102|0|1||TTT|||||f"));
  // Only one of them, either one: the full check, and a product without a row fails on its CTI.
  for (const auto& [sempre, conferencia] : {std::pair{true, false}, std::pair{false, true}}) {
    SCOPED_TRACE(sempre ? "fecharsemprecomopedido" : "conferenciapdv");
    motivo = QStringLiteral("anterior");
    EXPECT_FALSE(Valida(4040, motivo, trib, false, sempre, conferencia));
    EXPECT_EQ(motivo, u"Campo CTI no Cadastro do Produto Esta Vazio!");
  }
  // The shop's forced-contingency setting is not asked here: only the product's own flag and the till's
  // state let an incomplete product pass.
  Executa(*c, QStringLiteral("update configuracao set contingenciaforcada = true"));
  ASSERT_EQ(Scalar(*c, QStringLiteral("select count(*) from configuracao where contingenciaforcada")), 1);
  TFiscalProdutoPdv semCti;
  semCti.TemAliquotaEcf = true;
  semCti.Tributacao->Codcfopsaida = 1;
  EXPECT_FALSE(CV::ValidaFiscalProduto(3, 4043, false, false, false, semCti, trib, motivo));
  EXPECT_EQ(motivo, u"Campo CTI no Cadastro do Produto Esta Vazio!");
  Executa(*c, QStringLiteral("update configuracao set contingenciaforcada = false"));
  // A till in contingency lets a product without CFOP and NCM pass, with CFOP 5102; one whose CTI and rate
  // have no tax-rate row is refused on this road too: its item would lack its unit.
  Executa(*c, QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 3, 999)"));
  Produto(4041, QStringLiteral("aliquotaicms = 3, ncm = ''"));
  Produto(4042, QStringLiteral("aliquotaicms = 4, codcfop = 1, ncm = ''"));
  Executa(*c, QStringLiteral("update caixa set emcontigencia = true"));
  EXPECT_TRUE(Valida(4041, motivo, trib));
  EXPECT_TRUE(motivo.isEmpty());
  EXPECT_EQ(trib->Codcfopsaida, 1);
  EXPECT_FALSE(Valida(4042, motivo, trib));
  EXPECT_EQ(motivo, u"Campo CTI / Alíquota ICMS no Cadastro do Produto sem Alíquota ECF (CTI \"TTT\", 4,00%)!");
  EXPECT_FALSE(Valida(4040, motivo, trib));
  EXPECT_EQ(motivo, u"Campo CTI / Alíquota ICMS no Cadastro do Produto sem Alíquota ECF (CTI \"\", 0,00%)!");
  // A till without a row cannot answer.
  EXPECT_THROW(CV::ValidaFiscalProduto(77, 4040, false, false, false, trib, motivo), std::exception);
}

TEST_F(ValidaFiscal, AnOrdersReportListsEachFailingProduct)
{
  Produto(201);
  Produto(202, QStringLiteral("cti = ''"));
  Produto(203, QStringLiteral("ncm = '1'"));
  Executa(*c, QStringLiteral("insert into produtopedido (codpedido, codproduto, situacao) values (8, 201, 'Válido'), "
                      "(8, 202, 'Válido'), (8, 202, 'Válido'), (8, 203, 'Válido'), (8, 204, 'Cancelado')"));
  Executa(*c, QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (9, 'Cliente') on conflict "
                             "(codcliente) do nothing; insert into entrega (codentrega, codcliente) values (9, 9)"));
  Executa(*c, QStringLiteral("insert into produtoentrega (codentrega, codproduto, cancelado) values (9, 202, true), "
                      "(9, 201, false)"));
  // Of an order-sale only the items of products that have a row are read.
  Executa(*c, QStringLiteral("insert into produtopedidovenda (codpedidovenda, codproduto) values (10, 203), (10, 203), "
                             "(10, 299), (10, 202)"));
  const QMap<int32_t, QString> motivos{{202, QStringLiteral("Campo CTI no Cadastro do Produto Esta Vazio!")},
                                       {203, QStringLiteral("Campo NCM no Cadastro do Produto Esta Vazio!")}};
  const struct {
    int tipo;
    int codigo;
    QList<int32_t> falham;
  } casos[] = {{1, 8, {202, 203}}, {2, 9, {}}, {3, 10, {202, 203}}, {1, 99, {}}, {4, 8, {}}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipo * 1000 + caso.codigo);
    // The lines follow the source's product list as the database hands it over, unsorted.
    QList<int32_t> lista;
    switch (caso.tipo) {
    case 1: lista = TController_ProdutoPedido::GetCodProdutos(caso.codigo); break;
    case 2: lista = TController_ProdutoEntrega::GetCodProdutos(caso.codigo); break;
    case 3: lista = TController_ProdutoPedidoVenda::GetCodProdutos(caso.codigo); break;
    default: break;
    }
    QString esperado;
    QList<int32_t> falharam;
    for (int32_t p : lista)
      if (caso.falham.contains(p)) {
        esperado += QStringLiteral("Cód. Produto: %1 %2\r\n").arg(p).arg(motivos.value(p));
        falharam << p;
      }
    std::sort(falharam.begin(), falharam.end());
    ASSERT_EQ(falharam, caso.falham);
    QString relatorio = QStringLiteral("antes");
    EXPECT_EQ(CV::ValidaProdutosFiscais(caso.tipo, 3, caso.codigo, true, relatorio), caso.falham.isEmpty());
    EXPECT_EQ(relatorio, esperado);
  }
  // The unit of measure is asked of each product only when the caller requires it.
  Produto(205, QStringLiteral("unidademedida = ''"));
  Executa(*c, QStringLiteral("insert into produtopedido (codpedido, codproduto, situacao) values (11, 205, 'Válido')"));
  for (const bool exige : {true, false}) {
    SCOPED_TRACE(exige);
    QString relatorio;
    EXPECT_EQ(CV::ValidaProdutosFiscais(1, 3, 11, exige, relatorio), !exige);
    EXPECT_EQ(relatorio, exige ? QStringLiteral("Cód. Produto: 205 Campo Unidade Medida no Cadastro do Produto Esta "
                                                "Vazio!\r\n")
                               : QString());
  }
}

} // namespace

} // namespace test_novavenda
