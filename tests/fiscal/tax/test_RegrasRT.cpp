// The rule tables, the provider and its cache on the program's schema (PostgreSQL).
#include "TaxFixture.h"

#include "fiscal/tax/Controller.RT_Aliquota.h"
#include "fiscal/tax/Controller.RT_CClasstrib.h"
#include "fiscal/tax/Controller.RT_CST.h"
#include "fiscal/tax/MotorFiscal.Infra.RegrasRT.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "persistence/bvConexao.h"
#include "persistence/bvRTTI.h"
#include "platform/rtl/bvLog.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "support/bvTestDb.h"
#include "support/bvTestLog.h"
#include "support/bvTestMapeamento.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

namespace test_RegrasRT {

using namespace taxtest;
using bvtest::Executa;

namespace {

// The schema's connection, with the tax records registered before its first use.
bv::db::Connection& Conexao()
{
  static bv::db::Connection* c = [] {
    bv::RegistraEntidadesFiscalTax();
    return &bvtest::banco::Conexao();
  }();
  return *c;
}

TDateTime Quando(int a, int m, int d, int h = 0, int min = 0)
{
  return TDateTime(bv::EncodeDate(a, m, d).Val + bv::EncodeTime(h, min, 0).Val);
}

// A classification row; the code is unique per test because the cache lives as long as the process.
void Classe(const char* codigo, const char* cst, const char* colunas = "", const char* valores = "")
{
  Executa(Conexao(),
          QStringLiteral("insert into rt_cclasstrib (cclasstrib, cst, tipoaliquota%1) values (:codigo, :cst, "
                         "'2 - Padrão'%2)")
              .arg(QString::fromLatin1(colunas), QString::fromLatin1(valores)),
          {{"codigo", codigo}, {"cst", cst}});
}

struct Contagem {
  int64_t acertos, faltas;
  int32_t itens;
  static Contagem Agora()
  {
    auto& c = ObterCacheRT();
    return {c.Acertos(), c.Faltas(), c.TotalItens()};
  }
};

} // namespace

TEST(RegrasRTTabelas, DeliveredCstRowsAndExactCodes)
{
  Conexao();
  auto e = TController_RT_CST::Get("000");
  EXPECT_EQ(e->Cst, "000");
  EXPECT_EQ(e->Descricaocst, QStringLiteral("Tributação integral"));
  EXPECT_TRUE(e->Indibscbs);
  EXPECT_FALSE(e->Indredaliq || e->Indredbc || e->Inddif || e->Indibscbsmono);
  EXPECT_EQ(bv::ToQDate(e->Publicacao), QDate(2025, 5, 12));
  EXPECT_EQ(bv::ToQDate(e->Iniciovigencia), QDate(2025, 5, 1));
  EXPECT_FALSE(e->Fimvigencia.HasValue());
  EXPECT_EQ(bvtest::Scalar(Conexao(), "select count(*) from rt_cst"), 18);

  e = TController_RT_CST::Get("515");
  EXPECT_TRUE(e->Indibscbs && e->Indredaliq && e->Inddif);
  e = TController_RT_CST::Get("620");
  EXPECT_TRUE(e->Indibscbsmono);
  EXPECT_FALSE(e->Indibscbs);
  e = TController_RT_CST::Get("400");
  EXPECT_EQ(e->Cst, "400");
  EXPECT_FALSE(e->Indibscbs || e->Indibscbsmono);
  for (const char* c : {"999", " 000", "000 ", "0000", "0", ""}) {
    e = TController_RT_CST::Get(QString::fromLatin1(c));
    EXPECT_EQ(e->Id, 0) << '"' << c << '"';
    EXPECT_TRUE(e->Cst.isEmpty());
  }

  // Two rows of one code: one of them, no error; a row without a code matches no text; a short code is
  // asked as passed, its blanks kept.
  Executa(Conexao(), "insert into rt_cst (cst, descricaocst, indibscbs) values ('9Y9', 'um', true), "
                     "('9Y9', 'outro', true), (null, 'sem codigo', true), ('9Y', 'curto', true)");
  {
    // Every row of the code is loaded, as its timing line counts; the first is the one returned.
    const bv::TLogDAO antes = bv::LogDAO.exchange(&bv::LogDetalhe);
    bvtest::LogGravado log;
    e = TController_RT_CST::Get("9Y9");
    bv::LogDAO = antes;
    EXPECT_EQ(log.detalhes.join(u'\n').section(QStringLiteral(" | "), 0, 0), "DAO TRT_CST: 2 reg");
  }
  EXPECT_EQ(e->Cst, "9Y9");
  EXPECT_TRUE(e->Descricaocst == "um" || e->Descricaocst == "outro") << e->Descricaocst.toStdString();
  EXPECT_TRUE(e->Indibscbs);
  for (const char* c : {"", " ", "9Y ", " 9Y", "9y9"})
    EXPECT_EQ(TController_RT_CST::Get(QString::fromLatin1(c))->Id, 0) << '"' << c << '"';
  EXPECT_EQ(TController_RT_CST::Get("9Y")->Descricaocst, "curto");
  Executa(Conexao(), "delete from rt_cst where cst in ('9Y9', '9Y') or cst is null");
  EXPECT_EQ(bvtest::Scalar(Conexao(), "select count(*) from rt_cst"), 18);
}

// A code without a row gives an entity in the state a new one has, every property compared; each look-up is
// one query, shown by its one timing line naming the entity, and a code longer than the column asks nothing.
TEST(RegrasRTTabelas, AMissIsANewEntityAndEachLookUpOneQuery)
{
  Conexao();
  const auto diferentes = [](const bv::TbvEntidade& e) {
    const bv::EntityMeta& m = e.ClassMeta();
    const bv::TbvRTTI rtti(m, true);
    const auto nova = m.Create();
    QStringList r;
    for (const bv::PropertyMeta& p : m.Props)
      if (rtti.ValorSQL(p, e) != rtti.ValorSQL(p, *nova)) r << p.Name;
    return r;
  };
  EXPECT_EQ(diferentes(*TController_RT_CST::Get("999")), QStringList());
  EXPECT_EQ(diferentes(*TController_RT_CClasstrib::Get("990199")), QStringList());
  EXPECT_EQ(diferentes(*TController_RT_CST::Get("000")).size(), 6) << "a row found differs from a new entity";

  const struct {
    std::function<void()> le;
    QStringList linhas;
  } casos[] = {
      {[] { TController_RT_CST::Get("000"); }, {"DAO TRT_CST: 1 reg"}},
      {[] { TController_RT_CST::Get("999"); }, {"DAO TRT_CST: 0 reg"}},
      {[] { TController_RT_CST::Get("0000"); }, {}},
      {[] { TController_RT_CClasstrib::Get("990199"); }, {"DAO TRT_CClasstrib: 0 reg"}},
      {[] { TController_RT_CClasstrib::ExigeTribRegular("990199"); }, {"DAO TRT_CClasstrib: 0 reg"}},
  };
  const bv::TLogDAO antes = bv::LogDAO.exchange(&bv::LogDetalhe);
  int i = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(++i);
    bvtest::LogGravado log;
    c.le();
    QStringList linhas;
    for (const QString& l : log.detalhes) linhas << l.section(QStringLiteral(" | "), 0, 0);
    EXPECT_EQ(linhas, c.linhas);
  }
  bv::LogDAO = antes;
}

// The delivered table whole, in the order of its ids: each code with its description, its eight
// indicators in declaration order, its dates and no end of validity.
TEST(RegrasRTTabelas, TheDeliveredCstTableWhole)
{
  const QString esperado = QString::fromUtf8(
      "146|000|Tributação integral|10000000|2025-05-12|2025-05-01|t\n"
      "147|010|Tributação com alíquotas uniformes|10000000|2025-05-12|2025-05-01|t\n"
      "148|011|Tributação com alíquotas uniformes reduzidas|10100000|2025-05-12|2025-05-01|t\n"
      "149|200|Alíquota reduzida|10100000|2025-05-12|2025-05-01|t\n"
      "150|220|Alíquota fixa|10000000|2025-05-12|2025-05-01|t\n"
      "151|221|Alíquota fixa proporcional|10000000|2025-05-12|2025-05-01|t\n"
      "152|222|Redução de Base de Cálculo|11000000|2025-05-05|2025-05-05|t\n"
      "153|400|Isenção|00000000|2025-05-12|2025-05-01|t\n"
      "154|410|Imunidade e não incidência|00000000|2025-05-12|2025-05-01|t\n"
      "155|510|Diferimento|10001000|2025-05-12|2025-05-01|t\n"
      "156|515|Diferimento com redução de alíquota|10101000|2025-09-30|2025-09-30|t\n"
      "157|550|Suspensão|10000000|2025-05-12|2025-05-01|t\n"
      "158|620|Tributação Monofásica|00000010|2025-05-12|2025-05-01|t\n"
      "159|800|Transferência de crédito|00010000|2025-05-12|2025-05-01|t\n"
      "160|810|Ajuste de IBS na ZFM|00000001|2025-05-12|2025-05-01|t\n"
      "161|811|Ajustes|00000100|2025-09-30|2025-09-30|t\n"
      "162|820|Tributação em documento específico|00000000|2025-05-12|2025-05-01|t\n"
      "163|830|Exclusão da Base de Cálculo|10000000|2025-05-05|2025-05-05|t");
  const auto bit = [](const char* c) { return QStringLiteral("case when %1 then '1' else '0' end").arg(c); };
  QStringList bits;
  for (const char* c : {"indibscbs", "indredbc", "indredaliq", "indtransfcred", "inddif", "indajustecompet",
                        "indibscbsmono", "indcredpresibszfm"})
    bits << bit(c);
  EXPECT_EQ(bvtest::Coluna(Conexao(), "select concat_ws('|', id, cst, descricaocst, " + bits.join(" || ") +
                                          ", publicacao, iniciovigencia, fimvigencia is null) from rt_cst "
                                          "where id between 146 and 163 order by id")
                .join('\n'),
            esperado);
  EXPECT_EQ(bvtest::Scalar(Conexao(), "select count(*) from rt_cst where id < 146 or id > 163"), 0);
  // The key's sequence stands at the highest id delivered (or past it, once rows were added), so a new row
  // never takes a delivered row's id.
  EXPECT_EQ(bvtest::Scalar(Conexao(), "select count(*) from rt_cst_id_seq where last_value >= 163"), 1);
  // Each row read by its code gives the same values.
  for (const QString& linha : esperado.split('\n')) {
    const QStringList c = linha.split('|');
    const auto e = TController_RT_CST::Get(c[1]);
    SCOPED_TRACE(c[1].toStdString());
    EXPECT_EQ(e->Id, c[0].toInt());
    EXPECT_EQ(e->Descricaocst, c[2]);
    const bool lidos[] = {e->Indibscbs, e->Indredbc,       e->Indredaliq,    e->Indtransfcred,
                          e->Inddif,    e->Indajustecompet, e->Indibscbsmono, e->Indcredpresibszfm};
    QString b;
    for (bool x : lidos) b += x ? '1' : '0';
    EXPECT_EQ(b, c[3]);
    EXPECT_EQ(bv::ToQDate(e->Publicacao).toString(Qt::ISODate), c[4]);
    EXPECT_EQ(bv::ToQDate(e->Iniciovigencia).toString(Qt::ISODate), c[5]);
    EXPECT_FALSE(e->Fimvigencia.HasValue());
  }
}

// The provider's rule of a delivered code carries each of the code's eight indicators.
TEST(RegrasRTTabelas, TheRuleOfACodeCarriesItsEightIndicators)
{
  Conexao();
  const auto regra = [](const char* cst, std::initializer_list<bool TRegraCST::*> ligados) {
    TRegraCST r;
    r.Cst = QString::fromLatin1(cst);
    for (bool TRegraCST::*i : ligados)
      r.*i = true;
    return r;
  };
  const TRegraCST esperadas[] = {
      regra("000", {&TRegraCST::IndIBSCBS}),
      regra("222", {&TRegraCST::IndIBSCBS, &TRegraCST::IndRedBC}),
      regra("200", {&TRegraCST::IndIBSCBS, &TRegraCST::IndRedAliq}),
      regra("800", {&TRegraCST::IndTransfCred}),
      regra("510", {&TRegraCST::IndIBSCBS, &TRegraCST::IndDif}),
      regra("811", {&TRegraCST::IndAjusteCompet}),
      regra("620", {&TRegraCST::IndIBSCBSMono}),
      regra("810", {&TRegraCST::IndCredPresIBSZFM}),
      regra("400", {}),
  };
  TProvedorRegrasRT_ORM p;
  for (const TRegraCST& e : esperadas)
    EXPECT_TRUE(p.ObterCST(e.Cst) == e) << e.Cst.toStdString();
}

// The provider's rule of a classification carries what the engine reads of its row, each in its place.
TEST(RegrasRTTabelas, TheRuleOfAClassificationCarriesItsRatesAndFlags)
{
  Conexao();
  const char* colunas = ", predibs, predcbs, indtribregular, indcredpresoper, indestornocred, monofasiapadrao, "
                        "monofasiaretidaant, monofasiasujeitaretencao, indpercentualdiferencabiocombustivel";
  Classe("990701", "200", colunas, ", 60.1234, 100, true, false, true, false, true, false, true");
  Classe("990702", "550", colunas, ", 0, 30, false, true, false, true, false, true, false");
  const auto regra = [](const char* codigo, const char* cst, int64_t ibs, int64_t cbs, bool par) {
    TRegraClassTrib r;
    r.CClassTrib = QString::fromLatin1(codigo);
    r.Cst = QString::fromLatin1(cst);
    r.PRedIBS = Currency::FromRaw(ibs);
    r.PRedCBS = Currency::FromRaw(cbs);
    r.IndTribRegular = r.IndEstornoCred = r.MonofasiaRetidaAnt = r.IndPercentualDiferencaBioCombustivel = par;
    r.IndCredPresOper = r.MonofasiaPadrao = r.MonofasiaSujeitaRetencao = !par;
    r.TipoAliquota = QStringLiteral("2 - Padrão");
    return r;
  };
  TProvedorRegrasRT_ORM p;
  EXPECT_TRUE(p.ObterClassTrib("990701") == regra("990701", "200", 601234, 1000000, true));
  EXPECT_TRUE(p.ObterClassTrib("990702") == regra("990702", "550", 0, 300000, false));
}

TEST(RegrasRTTabelas, ClassificationAndRegularFlag)
{
  Conexao();
  Classe("990101", "200", ", indtribregular, anexo", ", true, 7");
  auto e = TController_RT_CClasstrib::Get("990101");
  EXPECT_EQ(e->Cst, "200");
  EXPECT_TRUE(e->Indtribregular);
  EXPECT_EQ(e->Anexo.Value(), 7);
  EXPECT_TRUE(TController_RT_CClasstrib::ExigeTribRegular("990101"));
  EXPECT_FALSE(TController_RT_CClasstrib::ExigeTribRegular("990109"));
  // A code with a blank before or after it finds nothing, though the code itself has a row; the entity is
  // then at its zero values.
  for (const char* c : {" 990101", "990101 "}) {
    SCOPED_TRACE(c);
    e = TController_RT_CClasstrib::Get(QString::fromLatin1(c));
    EXPECT_EQ(e->Id, 0);
    EXPECT_TRUE(e->Cclasstrib.isEmpty() && e->Cst.isEmpty() && e->Tipoaliquota.isEmpty());
    EXPECT_EQ(e->Predibs, 0.0);
    EXPECT_FALSE(e->Indtribregular || e->Indnfce);
    EXPECT_EQ(e->Publicacao.Val, 0.0);
    EXPECT_EQ(e->Iniciovigencia.Val, 0.0);
    EXPECT_FALSE(e->Fimvigencia.HasValue());
    EXPECT_FALSE(e->Anexo.HasValue());
    EXPECT_FALSE(TController_RT_CClasstrib::ExigeTribRegular(QString::fromLatin1(c)));
  }

  // Neither an ended validity nor the document flags keep a row from being found.
  Classe("990102", "200", ", fimvigencia, indnfce, indnfe", ", '2020-12-31', false, false");
  e = TController_RT_CClasstrib::Get("990102");
  EXPECT_EQ(e->Cclasstrib, "990102");
  ASSERT_TRUE(e->Fimvigencia.HasValue());
  EXPECT_EQ(bv::ToQDate(e->Fimvigencia.Value()), QDate(2020, 12, 31));
  EXPECT_FALSE(e->Indnfce);
  EXPECT_FALSE(TController_RT_CClasstrib::ExigeTribRegular("990102")) << "a row whose flag is off";
  // Two rows of one code: one of them, no error.
  Classe("990103", "200", ", predibs", ", 30");
  Classe("990103", "200", ", predibs", ", 40");
  e = TController_RT_CClasstrib::Get("990103");
  EXPECT_TRUE(e->Predibs == 30 || e->Predibs == 40) << e->Predibs;
  // The flag alone is asked for.
  const QString comando =
      bvtest::ComandoExecutado([] { TController_RT_CClasstrib::ExigeTribRegular("990101"); }, "rt_cclasstrib");
  EXPECT_TRUE(comando.contains("indtribregular")) << comando.toStdString();
  for (const char* outra : {"cclasstrib,", "predibs", "link", "descricaoclasstrib"})
    EXPECT_FALSE(comando.section(" from ", 0, 0, QString::SectionCaseInsensitiveSeps).contains(outra))
        << outra << ": " << comando.toStdString();
}

// A classification is read with its 37 columns in their order, and each flag and text into its own
// property: a row with one flag set sets that property alone.
TEST(RegrasRTTabelas, AClassificationIsReadColumnByColumn)
{
  Conexao();
  Classe("990801", "200", ", descricaoclasstrib, predibs, predcbs, publicacao, iniciovigencia, tiporeceitabrutasn, link",
         ", 'Descricao da lei', 12.5, 7.25, '2025-05-01', '2026-01-01', '1 - Receita Bruta Interna', 'https://lei'");
  const QString comando = bvtest::ComandoExecutado([] { TController_RT_CClasstrib::Get("990801"); }, "rt_cclasstrib");
  const QString lista = comando.section(QStringLiteral(" from "), 0, 0, QString::SectionCaseInsensitiveSeps);
  const char* colunas[] = {"id", "cst", "cclasstrib", "descricaoclasstrib", "predibs", "predcbs", "indtribregular",
                           "indcredpresoper", "indestornocred", "monofasiasujeitaretencao", "monofasiaretidaant",
                           "monofasiapadrao", "publicacao", "iniciovigencia", "fimvigencia", "tipoaliquota", "indnfe",
                           "indnfce", "indcte", "indcteos", "indbpe", "indnf3e", "indnfcom", "indnfse", "indbpetm",
                           "indbpeta", "indnfag", "indnfsvia", "indnfabi", "indnfgas", "inddere",
                           "indpercentualdiferencabiocombustivel", "inddir", "indduimp", "tiporeceitabrutasn", "anexo",
                           "link"};
  qsizetype onde = 0;
  for (const char* c : colunas) {
    const qsizetype i = lista.indexOf(QLatin1Char(' ') + QLatin1String(c) + QLatin1Char(' '), onde);
    const qsizetype j = lista.indexOf(QLatin1Char(' ') + QLatin1String(c) + QLatin1Char(','), onde);
    const qsizetype achado = i < 0 ? j : j < 0 ? i : std::min(i, j);
    ASSERT_GE(achado, 0) << c << " in order in: " << lista.toStdString();
    onde = achado + 1;
  }
  EXPECT_EQ(lista.split(QLatin1Char(',')).size(), qsizetype(std::size(colunas))) << lista.toStdString();
  EXPECT_FALSE(lista.contains(QLatin1Char('.'))) << "the columns stand unqualified: " << lista.toStdString();
  // One condition on the code, no ordering and no row limit: every row of the code is loaded.
  const QString resto = comando.section(QStringLiteral(" from "), 1, -1, QString::SectionCaseInsensitiveSeps).toLower();
  EXPECT_FALSE(resto.contains(QStringLiteral("limit")) || resto.contains(QStringLiteral("order by")))
      << comando.toStdString();

  auto e = TController_RT_CClasstrib::Get("990801");
  EXPECT_EQ(e->Descricaoclasstrib, QStringLiteral("Descricao da lei"));
  EXPECT_EQ(e->Predibs, 12.5);
  EXPECT_EQ(e->Predcbs, 7.25);
  EXPECT_EQ(bv::ToQDate(e->Publicacao), QDate(2025, 5, 1));
  EXPECT_EQ(bv::ToQDate(e->Iniciovigencia), QDate(2026, 1, 1));
  EXPECT_EQ(e->Tipoaliquota, QStringLiteral("2 - Padrão"));
  EXPECT_EQ(e->Tiporeceitabrutasn, QStringLiteral("1 - Receita Bruta Interna"));
  EXPECT_EQ(e->Link, QStringLiteral("https://lei"));

  using Flag = bool TRT_CClasstrib::*;
  const std::pair<const char*, Flag> flags[] = {
      {"indtribregular", &TRT_CClasstrib::Indtribregular},
      {"indcredpresoper", &TRT_CClasstrib::Indcredpresoper},
      {"indestornocred", &TRT_CClasstrib::Indestornocred},
      {"monofasiasujeitaretencao", &TRT_CClasstrib::Monofasiasujeitaretencao},
      {"monofasiaretidaant", &TRT_CClasstrib::Monofasiaretidaant},
      {"monofasiapadrao", &TRT_CClasstrib::Monofasiapadrao},
      {"indnfe", &TRT_CClasstrib::Indnfe},
      {"indnfce", &TRT_CClasstrib::Indnfce},
      {"indcte", &TRT_CClasstrib::Indcte},
      {"indcteos", &TRT_CClasstrib::Indcteos},
      {"indbpe", &TRT_CClasstrib::Indbpe},
      {"indnf3e", &TRT_CClasstrib::Indnf3e},
      {"indnfcom", &TRT_CClasstrib::Indnfcom},
      {"indnfse", &TRT_CClasstrib::Indnfse},
      {"indbpetm", &TRT_CClasstrib::Indbpetm},
      {"indbpeta", &TRT_CClasstrib::Indbpeta},
      {"indnfag", &TRT_CClasstrib::Indnfag},
      {"indnfsvia", &TRT_CClasstrib::Indnfsvia},
      {"indnfabi", &TRT_CClasstrib::Indnfabi},
      {"indnfgas", &TRT_CClasstrib::Indnfgas},
      {"inddere", &TRT_CClasstrib::Inddere},
      {"indpercentualdiferencabiocombustivel", &TRT_CClasstrib::Indpercentualdiferencabiocombustivel},
      {"inddir", &TRT_CClasstrib::Inddir},
      {"indduimp", &TRT_CClasstrib::Indduimp}};
  int n = 0;
  for (const auto& [coluna, proprio] : flags) {
    SCOPED_TRACE(coluna);
    const std::string codigo = "9909" + std::to_string(10 + n++);
    Classe(codigo.c_str(), "200", (std::string(", ") + coluna).c_str(), ", true");
    e = TController_RT_CClasstrib::Get(QString::fromStdString(codigo));
    for (const auto& [outra, membro] : flags)
      EXPECT_EQ((*e).*membro, membro == proprio) << outra;
  }
}

TEST(RegrasRTTabelas, RateInForce)
{
  Conexao();
  // The delivered national row.
  auto a = TController_RT_Aliquota::ObterVigente(Quando(2026, 1, 1, 9), "", "");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Pcbs, C("0.9"));
  EXPECT_EQ(a->Pibsuf, C("0.1"));
  EXPECT_EQ(a->Pibsmun, Currency());
  EXPECT_EQ(a->Id, 0);
  // Any state and municipality take the national row, its IS rate included.
  a = TController_RT_Aliquota::ObterVigente(Quando(2027, 6, 1, 15), "MG", "3106200");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Pcbs, C("0.9"));
  EXPECT_EQ(a->Pibsuf, C("0.1"));
  EXPECT_EQ(a->Pibsmun, Currency());
  EXPECT_EQ(a->Pis, Currency());
  EXPECT_FALSE(TController_RT_Aliquota::ObterVigente(Quando(2025, 12, 31, 23, 59), "", ""));
  EXPECT_EQ(bvtest::Texto(Conexao(), "select id || '|' || dtinivig || '|' || coalesce(dtfimvig::text, '-') || '|' "
                                     "|| uf || '|' || codmunicipio || '|' || pcbs || '|' || pibsuf || '|' || "
                                     "pibsmun || '|' || pis || '|' || descricao from rt_aliquota where id = 1"),
            QStringLiteral("1|2026-01-01|-|||0.9000|0.1000|0.0000|0.0000|"
                           "Fase de teste 2026 (LC 214/2025) - CBS 0,9% + IBS 0,1%"));

  // Place outranks recency; a row's last day is in force until its end.
  Executa(Conexao(), "insert into rt_aliquota (dtinivig, dtfimvig, uf, codmunicipio, pcbs, pibsuf, pibsmun, pis) values "
       "('2030-01-01', '2030-06-30', '', '3106200', 1, 2, 3, 0), "
       "('2030-03-01', null, '', '', 8, 8, 8, 0), "
       "('2030-02-01', null, 'MG', '', 5, 5, 0, 0)");
  struct {
    TDateTime quando;
    const char *uf, *mun, *cbs;
  } casos[] = {
      {Quando(2030, 4, 1), "MG", "3106200", "1"}, {Quando(2030, 6, 30, 23, 59), "MG", "3106200", "1"},
      {Quando(2030, 7, 1), "MG", "3106200", "5"}, {Quando(2030, 4, 1), "SP", "", "8"},
      {Quando(2030, 4, 1), "mg", "", "8"},        {Quando(2030, 4, 1), " MG", "", "8"},
      {Quando(2030, 4, 1), "", "", "8"},
      {Quando(2030, 2, 15), "", "", "0.9"},
      // A row starting after the day is not in force however specific; on its first day it is.
      {Quando(2030, 1, 31, 23, 59), "MG", "", "0.9"}, {Quando(2030, 2, 1), "MG", "", "5"},
  };
  for (const auto& c : casos) {
    a = TController_RT_Aliquota::ObterVigente(c.quando, c.uf, c.mun);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Pcbs, C(c.cbs)) << bv::ToQDateTime(c.quando).toString().toStdString() << ' ' << c.uf << ' '
                                 << c.mun;
  }
}

// The rate in force is read by one statement of its own, as it stands.
TEST(RegrasRTTabelas, TheRateInForceIsReadByItsOwnStatement)
{
  Conexao();
  const QString texto = bvtest::ComandoExecutado(
      [] { TController_RT_Aliquota::ObterVigente(Quando(2026, 5, 5, 10), "SP", "3550308"); },
      QStringLiteral("from rt_aliquota"));
  EXPECT_EQ(texto, QStringLiteral(
                       "select pcbs, pibsuf, pibsmun, pis from rt_aliquota where dtinivig <= :data1 and (dtfimvig is "
                       "null or dtfimvig >= :data2)   and (uf = '' or uf = :uf)   and (codmunicipio = '' or "
                       "codmunicipio = :mun) order by (codmunicipio <> '') desc, (uf <> '') desc, dtinivig desc "
                       "limit 1"));
}

// State and municipality are separate conditions: a municipal row with no state holds whatever the state,
// a row with both holds only where both match and ranks above it; every rate of the row is read.
TEST(RegrasRTTabelas, StateAndMunicipalityOfARateRow)
{
  Executa(Conexao(), "insert into rt_aliquota (dtinivig, uf, codmunicipio, pcbs, pibsuf, pibsmun, pis) values "
       "('2036-01-01', '', '3550308', 1, 0, 0, 0), "
       "('2036-01-01', 'SP', '3550308', 2, 0.25, 0.5, 1.2345), "
       "('2036-01-01', 'SP', '', 3, 0, 0, 0)");
  const struct {
    const char *uf, *mun, *cbs;
  } casos[] = {{"SP", "3550308", "2"}, {"RJ", "3550308", "1"}, {"", "3550308", "1"}, {"SP", "", "3"}, {"SP", "3304557", "3"}};
  for (const auto& c : casos) {
    const auto a = TController_RT_Aliquota::ObterVigente(Quando(2036, 5, 5, 10), c.uf, c.mun);
    ASSERT_TRUE(a) << c.uf << ' ' << c.mun;
    EXPECT_EQ(a->Pcbs, C(c.cbs)) << c.uf << ' ' << c.mun;
  }
  const auto a = TController_RT_Aliquota::ObterVigente(Quando(2036, 5, 5, 10), "SP", "3550308");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Pibsuf, C("0.25"));
  EXPECT_EQ(a->Pibsmun, C("0.5"));
  EXPECT_EQ(a->Pis, C("1.2345"));
  EXPECT_FALSE(a->Dtinivig.HasValue());
  EXPECT_TRUE(a->Uf.isEmpty() && a->Codmunicipio.isEmpty());
}

TEST(RegrasRTCache, BlankCodesAndMissesAreRemembered)
{
  Conexao();
  TProvedorRegrasRT_ORM p;
  auto antes = Contagem::Agora();
  const TRegraCST vazio = p.ObterCST(" \t");
  EXPECT_EQ(vazio.Cst, " \t");
  EXPECT_EQ(p.ObterClassTrib("  ").CClassTrib, "  ");
  // Control characters are blanks too.
  EXPECT_EQ(p.ObterCST(QStringLiteral("\x01\x1f")).Cst, QStringLiteral("\x01\x1f"));
  EXPECT_EQ(p.ObterClassTrib(QStringLiteral("\x02 \x1e")).CClassTrib, QStringLiteral("\x02 \x1e"));
  auto depois = Contagem::Agora();
  EXPECT_EQ(depois.acertos, antes.acertos);
  EXPECT_EQ(depois.faltas, antes.faltas);
  EXPECT_EQ(depois.itens, antes.itens);

  antes = Contagem::Agora();
  EXPECT_TRUE(p.ObterCST("998").Cst.isEmpty());
  EXPECT_FALSE(p.ObterCST("998").IndIBSCBS);
  const TRegraClassTrib sem = p.ObterClassTrib("998001");
  EXPECT_TRUE(sem.CClassTrib.isEmpty() && sem.Cst.isEmpty() && sem.TipoAliquota.isEmpty());
  EXPECT_EQ(sem.PRedIBS, Currency());
  p.ObterAliquotasVigentes(Quando(2031, 1, 2, 8), "", "");
  p.ObterAliquotasVigentes(Quando(2031, 1, 2, 23, 59), "", "");
  depois = Contagem::Agora();
  EXPECT_EQ(depois.faltas - antes.faltas, 3);
  EXPECT_EQ(depois.acertos - antes.acertos, 2);
  EXPECT_EQ(depois.itens - antes.itens, 3);

  // Lower and upper case state: two keys; the next day: a new key.
  antes = Contagem::Agora();
  p.ObterAliquotasVigentes(Quando(2031, 1, 2), "mg", "");
  p.ObterAliquotasVigentes(Quando(2031, 1, 2), "MG", "");
  p.ObterAliquotasVigentes(Quando(2031, 1, 3), "MG", "");
  EXPECT_EQ(Contagem::Agora().faltas - antes.faltas, 3);
  EXPECT_EQ(TCacheRT::ChaveAliquotas(Quando(2026, 1, 15, 17), "MG", "3106200"), "20260115|MG|3106200");
  EXPECT_EQ(TCacheRT::ChaveAliquotas(Quando(2026, 1, 15), "", ""), "20260115||");
}

// Each flag of a classification's row reaches its own member of the rule, and no other; the reductions are
// rounded ties to even; the annex is never filled.
TEST(RegrasRTCache, EachClassificationFlagReachesItsOwnMember)
{
  Conexao();
  using Flag = bool TRegraClassTrib::*;
  const std::pair<const char*, Flag> flags[] = {
      {"indtribregular", &TRegraClassTrib::IndTribRegular},
      {"indcredpresoper", &TRegraClassTrib::IndCredPresOper},
      {"indestornocred", &TRegraClassTrib::IndEstornoCred},
      {"monofasiapadrao", &TRegraClassTrib::MonofasiaPadrao},
      {"monofasiaretidaant", &TRegraClassTrib::MonofasiaRetidaAnt},
      {"monofasiasujeitaretencao", &TRegraClassTrib::MonofasiaSujeitaRetencao},
      {"indpercentualdiferencabiocombustivel", &TRegraClassTrib::IndPercentualDiferencaBioCombustivel}};
  TProvedorRegrasRT_ORM p;
  int n = 0;
  for (const auto& [coluna, proprio] : flags) {
    SCOPED_TRACE(coluna);
    const std::string codigo = "99095" + std::to_string(n++);
    Classe(codigo.c_str(), "200", (std::string(", ") + coluna).c_str(), ", true");
    const TRegraClassTrib r = p.ObterClassTrib(QString::fromStdString(codigo));
    for (const auto& [outra, membro] : flags)
      EXPECT_EQ(r.*membro, membro == proprio) << outra;
  }
  Classe("990560", "200", ", predibs, predcbs, anexo", ", 12.34585, 0.00025, 7");
  const TRegraClassTrib r = p.ObterClassTrib("990560");
  EXPECT_EQ(r.PRedIBS, C("12.3458"));
  EXPECT_EQ(r.PRedCBS, C("0.0002"));
  EXPECT_EQ(r.Anexo, 0);
}

// The four rates of the row in force, each to its own member. The state and municipality reach the table as
// given: written otherwise than the row they find nothing of it, only what holds nationwide.
TEST(RegrasRTCache, TheRatesOfTheRowInForceEachToItsPlace)
{
  Conexao();
  Executa(Conexao(), "insert into rt_aliquota (dtinivig, dtfimvig, uf, codmunicipio, pcbs, pibsuf, pibsmun, pis) "
                     "values ('2041-01-01', '2041-01-01', 'PR', '4106902', 1.1, 2.2, 3.3, 4.4)");
  TProvedorRegrasRT_ORM p;
  const TAliquotasRT doMunicipio{C("1.1"), C("2.2"), C("3.3"), C("4.4")};
  EXPECT_EQ(p.ObterAliquotasVigentes(Quando(2041, 1, 1, 12), "PR", "4106902"), doMunicipio);
  const TAliquotasRT nacional = p.ObterAliquotasVigentes(Quando(2041, 1, 1), "", "");
  EXPECT_NE(nacional, doMunicipio);
  for (const auto& [uf, mun] : {std::pair{"pr", "4106902"}, std::pair{"PR", " 4106902"}}) {
    SCOPED_TRACE(std::string(uf) + '|' + mun);
    EXPECT_EQ(p.ObterAliquotasVigentes(Quando(2041, 1, 1, 12), uf, mun), nacional);
  }
}

// The cache alone: a miss empties the record it is given, a store replaces the entry of its key, and only
// the look-ups count.
TEST(RegrasRTCache, TheCacheCountsItsLookUpsOnly)
{
  TCacheRT cache;
  TRegraCST cst;
  cst.Cst = "000";
  cst.IndIBSCBS = true;
  EXPECT_FALSE(cache.TentarCST("000", cst));
  EXPECT_EQ(cst, TRegraCST());
  TRegraClassTrib classe;
  classe.CClassTrib = "x";
  EXPECT_FALSE(cache.TentarClassTrib("x", classe));
  EXPECT_EQ(classe, TRegraClassTrib());
  TAliquotasRT aliquotas{C("1"), C("1"), C("1"), C("1")};
  EXPECT_FALSE(cache.TentarAliquotas("20260101||", aliquotas));
  EXPECT_EQ(aliquotas, TAliquotasRT());
  EXPECT_EQ(cache.Faltas(), 3);

  cst.Cst = "000";
  cache.GuardarCST("000", cst);
  cst.IndDif = true;
  cache.GuardarCST("000", cst); // replaces
  classe.Cst = "200";
  cache.GuardarClassTrib("x", classe);
  cache.GuardarAliquotas("20260101||", aliquotas);
  EXPECT_EQ(cache.TotalItens(), 3);
  EXPECT_EQ(cache.Acertos(), 0);
  EXPECT_EQ(cache.Faltas(), 3);

  TRegraCST lido;
  EXPECT_TRUE(cache.TentarCST("000", lido));
  EXPECT_EQ(lido, cst);
  EXPECT_FALSE(cache.TentarCST("000 ", lido)) << "keys compared exactly";
  TRegraClassTrib classeLida;
  EXPECT_TRUE(cache.TentarClassTrib("x", classeLida));
  EXPECT_EQ(classeLida, classe);
  TAliquotasRT lidas;
  EXPECT_TRUE(cache.TentarAliquotas("20260101||", lidas));
  EXPECT_EQ(lidas, aliquotas);
  EXPECT_EQ(cache.Acertos(), 3);
  EXPECT_EQ(cache.Faltas(), 4);
  EXPECT_EQ(cache.TotalItens(), 3);
}

// A code given with blanks is looked up trimmed: it never stores "missing" for the correct one.
TEST(RegrasRTCache, PaddedCodeFindsTheRow)
{
  Conexao();
  Classe("990201", "011", ", predibs, predcbs", ", 12.34567, 60");
  TProvedorRegrasRT_ORM p;
  const TRegraClassTrib a = p.ObterClassTrib(" 990201 ");
  EXPECT_EQ(a.CClassTrib, "990201");
  EXPECT_EQ(a.Cst, "011");
  EXPECT_EQ(a.PRedIBS, C("12.3457"));
  EXPECT_EQ(a.PRedCBS, C("60"));
  const auto antes = Contagem::Agora();
  EXPECT_EQ(p.ObterClassTrib("990201"), a);
  EXPECT_EQ(Contagem::Agora().acertos - antes.acertos, 1);
  EXPECT_TRUE(p.ObterCST("011 ").IndRedAliq);
  EXPECT_TRUE(p.ObterCST("011").IndRedAliq);
}

// An answer held by the cache costs no round trip, whichever thread asked first: each question, asked first
// on a thread of its own connection, is then a hit here that reaches no database.
TEST(RegrasRTCache, AHeldAnswerAsksNothingOnAnyThread)
{
  Conexao();
  Classe("990601", "221", ", predibs", ", 25");
  const std::function<bool(TProvedorRegrasRT_ORM&)> perguntas[] = {
      [](TProvedorRegrasRT_ORM& p) { return p.ObterCST("221").Cst == "221"; },
      [](TProvedorRegrasRT_ORM& p) { return p.ObterClassTrib("990601").PRedIBS == C("25"); },
      [](TProvedorRegrasRT_ORM& p) {
        return p.ObterAliquotasVigentes(Quando(2019, 3, 4, 10), "RS", "4314902").PCBS == C("0.9");
      },
  };
  int i = 0;
  for (const auto& pergunta : perguntas) {
    SCOPED_TRACE(++i);
    bool noFio = false;
    std::thread([&] {
      auto conn = bvtest::OpenConnection(bvtest::PgSchema());
      TProvedorRegrasRT_ORM p(conn.get());
      noFio = pergunta(p);
    }).join();
    EXPECT_TRUE(noFio);
    const auto antes = Contagem::Agora();
    TProvedorRegrasRT_ORM p(&Conexao());
    bool aqui = false;
    EXPECT_EQ(bvtest::IdasAoBanco([&] { aqui = pergunta(p); }), 0);
    EXPECT_TRUE(aqui);
    EXPECT_EQ(Contagem::Agora().acertos - antes.acertos, 1);
    EXPECT_EQ(Contagem::Agora().faltas - antes.faltas, 0);
  }
}

// No rate in force: the defaults, on the hits of the same day too, and nothing reported; a row of zeros gives
// zeros.
TEST(RegrasRTCache, DefaultRatesAreKeptSilentlyAndZeroRowsKept)
{
  Conexao();
  bvtest::LogGravado log;
  TProvedorRegrasRT_ORM p;
  const auto antes = Contagem::Agora();
  const TAliquotasRT padrao = p.ObterAliquotasVigentes(Quando(2020, 3, 4, 10), "", "");
  EXPECT_EQ(padrao, (TAliquotasRT{C("0.9"), C("0.1"), Currency(), Currency()}));
  EXPECT_EQ(p.ObterAliquotasVigentes(Quando(2020, 3, 4, 11), "", ""), padrao);
  // The defaults are remembered for the day: the second question is a hit.
  EXPECT_EQ(Contagem::Agora().faltas - antes.faltas, 1);
  EXPECT_EQ(Contagem::Agora().acertos - antes.acertos, 1);

  Executa(Conexao(), "insert into rt_aliquota (dtinivig, dtfimvig, uf, codmunicipio) values ('2040-01-01', '2040-01-01', "
       "'AC', '')");
  EXPECT_EQ(p.ObterAliquotasVigentes(Quando(2040, 1, 1, 15), "AC", ""), TAliquotasRT());
  EXPECT_EQ(log.erros, QStringList());
}

// A sale of 50 items that share one classification: one query per key.
TEST(RegrasRTCache, FiftyItemsOneQueryPerKey)
{
  Conexao();
  Classe("990301", "010");
  auto motor = TMotorFiscal(std::make_shared<TProvedorRegrasRT_ORM>());
  TPerfilFiscal emitente, dest;
  TOperacaoFiscal op;
  op.Tributos = {TTipoImposto::tiIBSCBS};
  op.DataEmissao = Quando(2027, 5, 6, 14);
  const auto antes = Contagem::Agora();
  for (int i = 0; i < 50; ++i) {
    TItemFiscal it;
    it.VProd = C("100");
    it.VDesc = C("10");
    it.Reforma.CClassTrib = "990301";
    const auto r = motor.Calcular(it, emitente, dest, op);
    ASSERT_EQ(r->CBS.VTrib, C("0.81"));
    ASSERT_EQ(r->IBSUF.VTrib, C("0.09"));
  }
  const auto depois = Contagem::Agora();
  EXPECT_EQ(depois.faltas - antes.faltas, 3); // classification, its CST, the rates
  EXPECT_EQ(depois.itens - antes.itens, 3);
  // Per item: IBS and CBS ask for classification, CST and rates; the regular group for the classification.
  EXPECT_EQ((depois.acertos - antes.acertos) + (depois.faltas - antes.faltas), 50 * 7);
}

// Threads with connections of their own share the cache.
TEST(RegrasRTCache, SeveralThreads)
{
  Conexao();
  Classe("990401", "200", ", predibs, predcbs", ", 60, 60");
  Classe("990402", "010");
  std::vector<std::thread> fios;
  std::atomic<int> erros{0}, certos{0};
  for (int t = 0; t < 4; ++t)
    fios.emplace_back([&, t] {
      try {
        auto conn = bvtest::OpenConnection(bvtest::PgSchema());
        TMotorFiscal motor(std::make_shared<TProvedorRegrasRT_ORM>(conn.get()));
        TPerfilFiscal emitente, dest;
        TOperacaoFiscal op;
        op.Tributos = {TTipoImposto::tiIBSCBS};
        op.DataEmissao = Quando(2028, 1, 1 + t % 2, 9);
        for (int i = 0; i < 25; ++i) {
          TItemFiscal it;
          it.VProd = C("90");
          it.Reforma.CClassTrib = i % 2 ? "990401" : "990402";
          const auto r = motor.Calcular(it, emitente, dest, op);
          const bool ok =
              i % 2 ? r->CBS.PAliqEfet == C("0.36") && r->CBS.VTrib == C("0.32") : r->CBS.VTrib == C("0.81");
          (ok ? certos : erros)++;
        }
      } catch (...) {
        erros++;
      }
    });
  for (auto& f : fios)
    f.join();
  EXPECT_EQ(erros, 0);
  EXPECT_EQ(certos, 100);
}

// Writes to the code tables are logged for the offline copies; the rate table stamps its changes.
TEST(RegrasRTTabelas, TheCodeTableMappingPropertyByProperty)
{
  const bv::EntityMeta& m = TRT_CST::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("rt_cst c"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("rt_cst"));
  EXPECT_EQ(m.GetJoin(true), QString());
  EXPECT_EQ(m.GetJoin(false), QString());
  // Every column unqualified; the alias stays on the table.
  const bvtest::PropEsperada props[] = {
      {"Id", "id", "id", "", "PKPg PKMy AutoIncPG AutoIncMy", "", 0, 0},
      {"Cst", "cst", "cst", "", "", "", 3, 0},
      {"Descricaocst", "descricaocst", "descricaocst", "", "", "", 0, 0},
      {"Indibscbs", "indibscbs", "indibscbs", "", "", "", 0, 0},
      {"Indredbc", "indredbc", "indredbc", "", "", "", 0, 0},
      {"Indredaliq", "indredaliq", "indredaliq", "", "", "", 0, 0},
      {"Indtransfcred", "indtransfcred", "indtransfcred", "", "", "", 0, 0},
      {"Inddif", "inddif", "inddif", "", "", "", 0, 0},
      {"Indajustecompet", "indajustecompet", "indajustecompet", "", "", "", 0, 0},
      {"Indibscbsmono", "indibscbsmono", "indibscbsmono", "", "", "", 0, 0},
      {"Indcredpresibszfm", "indcredpresibszfm", "indcredpresibszfm", "", "", "", 0, 0},
      {"Publicacao", "publicacao", "publicacao", "", "", "", 0, 0},
      {"Iniciovigencia", "iniciovigencia", "iniciovigencia", "", "", "", 0, 0},
      {"Fimvigencia", "fimvigencia", "fimvigencia", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// On MySQL each rule table's data-access object works on a connection of its own; on PostgreSQL it shares
// the caller's.
TEST(RegrasRTTabelas, EachRuleTablesDaoOpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_RT_CST, TController_RT_CClasstrib, TController_RT_Aliquota>();
}

// The rate record: the same table and column names on both sides, the columns unqualified and the alias al on
// the table only, the key drawn by each database, no other marker.
TEST(RegrasRTTabelas, TheRateTableMappingPropertyByProperty)
{
  const bv::EntityMeta& m = TRT_Aliquota::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("rt_aliquota al"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("rt_aliquota"));
  EXPECT_EQ(m.GetJoin(true), QString());
  EXPECT_EQ(m.GetJoin(false), QString());
  const bvtest::PropEsperada props[] = {
      {"Id", "id", "id", "", "PKPg PKMy AutoIncPG AutoIncMy", "", 0, 0},
      {"Dtinivig", "dtinivig", "dtinivig", "", "", "", 0, 0},
      {"Dtfimvig", "dtfimvig", "dtfimvig", "", "", "", 0, 0},
      {"Uf", "uf", "uf", "", "", "", 0, 0},
      {"Codmunicipio", "codmunicipio", "codmunicipio", "", "", "", 0, 0},
      {"Pcbs", "pcbs", "pcbs", "", "", "", 0, 0},
      {"Pibsuf", "pibsuf", "pibsuf", "", "", "", 0, 0},
      {"Pibsmun", "pibsmun", "pibsmun", "", "", "", 0, 0},
      {"Pis", "pis", "pis", "", "", "", 0, 0},
      {"Descricao", "descricao", "descricao", "", "", "", 0, 0},
      {"Created_at", "created_at", "created_at", "", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The classification record: the same table and column names on both sides, the columns unqualified and the
// alias c on the table only, the key drawn by each database, no other marker.
TEST(RegrasRTTabelas, TheClassificationMappingPropertyByProperty)
{
  const bv::EntityMeta& m = TRT_CClasstrib::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("rt_cclasstrib c"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("rt_cclasstrib"));
  EXPECT_EQ(m.GetJoin(true), QString());
  EXPECT_EQ(m.GetJoin(false), QString());
  const bvtest::PropEsperada props[] = {
      {"Id", "id", "id", "", "PKPg PKMy AutoIncPG AutoIncMy", "", 0, 0},
      {"Cst", "cst", "cst", "", "", "", 0, 0},
      {"Cclasstrib", "cclasstrib", "cclasstrib", "", "", "", 0, 0},
      {"Descricaoclasstrib", "descricaoclasstrib", "descricaoclasstrib", "", "", "", 0, 0},
      {"Predibs", "predibs", "predibs", "", "", "", 0, 0},
      {"Predcbs", "predcbs", "predcbs", "", "", "", 0, 0},
      {"Indtribregular", "indtribregular", "indtribregular", "", "", "", 0, 0},
      {"Indcredpresoper", "indcredpresoper", "indcredpresoper", "", "", "", 0, 0},
      {"Indestornocred", "indestornocred", "indestornocred", "", "", "", 0, 0},
      {"Monofasiasujeitaretencao", "monofasiasujeitaretencao", "monofasiasujeitaretencao", "", "", "", 0, 0},
      {"Monofasiaretidaant", "monofasiaretidaant", "monofasiaretidaant", "", "", "", 0, 0},
      {"Monofasiapadrao", "monofasiapadrao", "monofasiapadrao", "", "", "", 0, 0},
      {"Publicacao", "publicacao", "publicacao", "", "", "", 0, 0},
      {"Iniciovigencia", "iniciovigencia", "iniciovigencia", "", "", "", 0, 0},
      {"Fimvigencia", "fimvigencia", "fimvigencia", "", "", "", 0, 0},
      {"Tipoaliquota", "tipoaliquota", "tipoaliquota", "", "", "", 0, 0},
      {"Indnfe", "indnfe", "indnfe", "", "", "", 0, 0},
      {"Indnfce", "indnfce", "indnfce", "", "", "", 0, 0},
      {"Indcte", "indcte", "indcte", "", "", "", 0, 0},
      {"Indcteos", "indcteos", "indcteos", "", "", "", 0, 0},
      {"Indbpe", "indbpe", "indbpe", "", "", "", 0, 0},
      {"Indnf3e", "indnf3e", "indnf3e", "", "", "", 0, 0},
      {"Indnfcom", "indnfcom", "indnfcom", "", "", "", 0, 0},
      {"Indnfse", "indnfse", "indnfse", "", "", "", 0, 0},
      {"Indbpetm", "indbpetm", "indbpetm", "", "", "", 0, 0},
      {"Indbpeta", "indbpeta", "indbpeta", "", "", "", 0, 0},
      {"Indnfag", "indnfag", "indnfag", "", "", "", 0, 0},
      {"Indnfsvia", "indnfsvia", "indnfsvia", "", "", "", 0, 0},
      {"Indnfabi", "indnfabi", "indnfabi", "", "", "", 0, 0},
      {"Indnfgas", "indnfgas", "indnfgas", "", "", "", 0, 0},
      {"Inddere", "inddere", "inddere", "", "", "", 0, 0},
      {"Indpercentualdiferencabiocombustivel", "indpercentualdiferencabiocombustivel", "indpercentualdiferencabiocombustivel", "", "", "", 0, 0},
      {"Inddir", "inddir", "inddir", "", "", "", 0, 0},
      {"Indduimp", "indduimp", "indduimp", "", "", "", 0, 0},
      {"Tiporeceitabrutasn", "tiporeceitabrutasn", "tiporeceitabrutasn", "", "", "", 0, 0},
      {"Anexo", "anexo", "anexo", "", "", "", 0, 0},
      {"Link", "link", "link", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The classification table as the update steps build it: every column in the table's own order, with its
// type and default, and the index on the annex.
TEST(RegrasRTTabelas, TheClassificationTableItsColumnsAndIndex)
{
  auto& c = Conexao();
  QStringList esperado;
  esperado << "id integer nextval('rt_cclasstrib_id_seq'::regclass)"
           << "cst character varying(3) -"
           << "cclasstrib character varying(6) -"
           << "descricaoclasstrib text -"
           << "predibs numeric(8,5) -"
           << "predcbs numeric(8,5) -";
  for (const char* f : {"indtribregular", "indcredpresoper", "indestornocred", "monofasiasujeitaretencao",
                        "monofasiaretidaant", "monofasiapadrao"})
    esperado << QString::fromLatin1(f) + " boolean false";
  esperado << "publicacao date -"
           << "iniciovigencia date -"
           << "fimvigencia date -"
           << "tipoaliquota text -";
  for (const char* f : {"indnfe", "indnfce", "indcte", "indcteos", "indbpe", "indnf3e", "indnfcom", "indnfse",
                        "indbpetm", "indbpeta", "indnfag", "indnfsvia", "indnfabi", "indnfgas", "inddere"})
    esperado << QString::fromLatin1(f) + " boolean false";
  esperado << "anexo integer -"
           << "link text -"
           << "indpercentualdiferencabiocombustivel boolean false"
           << "inddir boolean false"
           << "indduimp boolean false"
           << "tiporeceitabrutasn text -"
           << "monofasiadiferimento boolean false";
  bv::db::Query q(&c);
  q.SetSQL(QStringLiteral(
      "select column_name || ' ' || case when data_type = 'character varying' then data_type || '(' || "
      "character_maximum_length || ')' when data_type = 'numeric' then data_type || '(' || numeric_precision || ',' "
      "|| numeric_scale || ')' else data_type end || ' ' || coalesce(nullif(column_default, 'NULL::date'), '-') "
      "from information_schema.columns where table_schema = current_schema() and table_name = 'rt_cclasstrib' "
      "order by ordinal_position"));
  q.Open();
  QStringList colunas;
  for (; !q.Eof(); q.Next()) colunas << q.Fields(0).AsString();
  EXPECT_EQ(colunas, esperado);
  EXPECT_EQ(bvtest::Scalar(c, "select count(*) from pg_indexes where schemaname = current_schema() and tablename = "
                              "'rt_cclasstrib' and indexname = 'idx_rt_cclasstrib_anexo' and indexdef like "
                              "'%USING btree (anexo)'"),
            1);
}

// The code and rate tables as the update steps build them: each column in its order with its type, null rule
// and default; the rate table's key, its index of validity and its sequence past the delivered row; the till
// row's version of the code table.
TEST(RegrasRTTabelas, TheCodeAndRateTablesTheirColumnsKeyAndIndex)
{
  auto& c = Conexao();
  const auto colunas = [&](const char* tabela) {
    bv::db::Query q(&c);
    q.SetSQL(QStringLiteral(
        "select column_name || ' ' || case when data_type = 'character varying' then data_type || '(' || "
        "character_maximum_length || ')' when data_type = 'numeric' then data_type || '(' || numeric_precision || "
        "',' || numeric_scale || ')' else data_type end || ' ' || case is_nullable when 'NO' then 'not null' else "
        "'null' end || ' ' || coalesce(nullif(column_default, 'NULL::date'), '-') from information_schema.columns "
        "where table_schema = current_schema() and table_name = :tabela order by ordinal_position"));
    q.ParamByName(u"tabela").SetAsString(QString::fromLatin1(tabela));
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r;
  };
  QStringList cst{"id integer not null nextval('rt_cst_id_seq'::regclass)", "cst character varying(3) null -",
                  "descricaocst text null -"};
  for (const char* f : {"indibscbs", "indredbc", "indredaliq", "indtransfcred", "inddif", "indajustecompet",
                        "indibscbsmono", "indcredpresibszfm"})
    cst << QString::fromLatin1(f) + " boolean null false";
  cst << "publicacao date null -" << "iniciovigencia date null -" << "fimvigencia date null -";
  EXPECT_EQ(colunas("rt_cst"), cst);

  QStringList aliquota{"id integer not null nextval('rt_aliquota_id_seq'::regclass)", "dtinivig date not null -",
                       "dtfimvig date null -", "uf character varying(2) not null ''::character varying",
                       "codmunicipio character varying(7) not null ''::character varying"};
  for (const char* f : {"pcbs", "pibsuf", "pibsmun", "pis"})
    aliquota << QString::fromLatin1(f) + " numeric(7,4) not null 0";
  aliquota << "descricao character varying(120) not null ''::character varying"
           << "created_at timestamp without time zone null LOCALTIMESTAMP"
           << "updated_at timestamp without time zone null LOCALTIMESTAMP";
  EXPECT_EQ(colunas("rt_aliquota"), aliquota);
  EXPECT_EQ(bvtest::Scalar(c, "select count(*) from pg_constraint where conname = 'rt_aliquota_pkey' and contype = "
                              "'p' and conrelid = 'rt_aliquota'::regclass"),
            1);
  EXPECT_EQ(bvtest::Scalar(c, "select count(*) from pg_indexes where schemaname = current_schema() and tablename = "
                              "'rt_aliquota' and indexname = 'idx_rt_aliquota_vigencia' and indexdef like "
                              "'%USING btree (dtinivig, uf, codmunicipio)'"),
            1);
  // The sequence stands on the delivered row: a new row never takes its id.
  EXPECT_EQ(bvtest::Scalar(c, "select count(*) from rt_aliquota_id_seq where is_called and last_value >= 1"), 1);
  EXPECT_EQ(colunas("caixa").filter(QRegularExpression(QStringLiteral("^versao_rt_cst "))),
            QStringList{"versao_rt_cst integer null '-1'::integer"});
}

TEST(RegrasRTTabelas, ChangeLogAndTimestamp)
{
  Conexao();
  auto& c = Conexao();
  // Each code table: an insert and an update logged as changes, a delete as deleted and in the deleted rows.
  const struct {
    const char *tabela, *insere, *altera;
  } tabelas[] = {
      {"rt_cst", "insert into rt_cst (cst, descricaocst) values ('9Z9', 'x') returning id",
       "update rt_cst set descricaocst = 'y' where id = :id"},
      {"rt_cclasstrib", "insert into rt_cclasstrib (cclasstrib, cst) values ('9Z9001', '9Z9') returning id",
       "update rt_cclasstrib set predibs = 10 where id = :id"},
  };
  for (const auto& t : tabelas) {
    SCOPED_TRACE(t.tabela);
    const QString tabela = QString::fromLatin1(t.tabela);
    const int64_t id = bvtest::Scalar(c, QString::fromLatin1(t.insere));
    Executa(Conexao(), QString::fromLatin1(t.altera), {{"id", id}});
    Executa(Conexao(), QStringLiteral("delete from %1 where id = :id").arg(tabela), {{"id", id}});
    EXPECT_EQ(bvtest::Scalar(c, QStringLiteral("select count(*) from offline_%1 where codigo = :id and not deletado")
                                    .arg(tabela),
                             {{"id", id}}),
              2);
    EXPECT_EQ(bvtest::Scalar(c, QStringLiteral("select count(*) from offline_%1 where codigo = :id and deletado")
                                    .arg(tabela),
                             {{"id", id}}),
              1);
    EXPECT_EQ(bvtest::Scalar(c, QStringLiteral("select count(*) from registrodeletado where tabela = :t and codigo = :id"),
                             {{"t", tabela}, {"id", id}}),
              1);
  }

  Executa(Conexao(), "update rt_aliquota set updated_at = '2000-01-01', descricao = descricao where id = 1");
  EXPECT_EQ(bvtest::Scalar(c, "select count(*) from rt_aliquota where id = 1 and updated_at > '2020-01-01' "
                              "and updated_at = date_trunc('second', updated_at)"),
            1);
}

namespace {

QString Arquivo(const QString& nome, const QByteArray& conteudo)
{
  const QString caminho = QDir(bvtest::TempDir()).filePath(nome);
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(conteudo);
  return caminho;
}

// The published table's text export, in its column titles; a title this table does not keep is passed
// over.
const QByteArray kPublicada =
    "\xEF\xBB\xBF" "CST-IBS/CBS;Descri\xC3\xA7\xC3\xA3o CST-IBS/CBS;cClassTrib;Nome cClassTrib;pRedIBS;pRedCBS;"
    "ind_gTribRegular;ind_gCredPresOper;ind_gMonoPadrao;dIniVig;dFimVig;Tipo de Al\xC3\xADquota;ind_NFe;ind_NFCe\r\n"
    "000;Tributa\xC3\xA7\xC3\xA3o integral;990001;Situa\xC3\xA7\xC3\xB5" "es tributadas;0;0;0;0;0;01/01/2026;;Padr\xC3\xA3o;1;1\r\n"
    "200;Al\xC3\xADquota reduzida;990002;\"Redu\xC3\xA7\xC3\xA3o; 60%\";60,00;60,00;1;0;0;2026-01-01;31/12/2032;Reduzida;1;0\r\n";

TEST(RegrasRTTabelas, ThePublishedTableReplacesTheWholeTableAllRowsOrNone)
{
  Conexao().StartTransaction(); // the schema's own rows come back for the other tests
  Classe("990009", "000");
  EXPECT_EQ(TController_RT_CClasstrib::CarregaTabelaPublicada(Arquivo("classtrib.csv", kPublicada)), 2);
  EXPECT_EQ(TController_RT_CClasstrib::Quantidade(), 2);
  EXPECT_EQ(TController_RT_CClasstrib::Get(QStringLiteral("990009"))->Id, 0);
  const auto r = TController_RT_CClasstrib::Get(QStringLiteral("990002"));
  EXPECT_EQ(r->Cst, u"200");
  EXPECT_EQ(r->Descricaoclasstrib, u"Redução; 60%");
  EXPECT_DOUBLE_EQ(r->Predibs, 60);
  EXPECT_DOUBLE_EQ(r->Predcbs, 60);
  EXPECT_TRUE(r->Indtribregular);
  EXPECT_TRUE(r->Indnfe);
  EXPECT_FALSE(r->Indnfce);
  EXPECT_EQ(r->Tipoaliquota, u"Reduzida");
  EXPECT_EQ(r->Iniciovigencia.Val, bv::EncodeDate(2026, 1, 1).Val);
  ASSERT_TRUE(r->Fimvigencia.HasValue());
  EXPECT_EQ(r->Fimvigencia.Value().Val, bv::EncodeDate(2032, 12, 31).Val);
  EXPECT_FALSE(TController_RT_CClasstrib::Get(QStringLiteral("990001"))->Fimvigencia.HasValue());

  // A new edition of the table replaces the last one; a comma-separated file reads the same, and a column
  // the file leaves out, or a cell it leaves empty, takes the table's default.
  EXPECT_EQ(TController_RT_CClasstrib::CarregaTabelaPublicada(Arquivo(
                "classtrib2.csv", "cClassTrib,CST-IBS/CBS,pRedIBS,ind_NFCe,dIniVig\n990002,200,40,1,\n")),
            1);
  EXPECT_EQ(TController_RT_CClasstrib::Quantidade(), 1);
  EXPECT_EQ(bvtest::Linha(Conexao(), "select predibs, predcbs, indnfce, indtribregular, iniciovigencia "
                                     "from rt_cclasstrib where cclasstrib = '990002'"),
            QStringList({"40", "<null>", "True", "False", "<null>"}));

  const struct {
    const char* conteudo;
    const char* erro;
  } ruins[] = {
      {"cClassTrib;ind_NFCe\n990003;1\n990004;talvez\n", "linha 3"},
      {"cClassTrib;pRedIBS\n990003;1\n;5\n", "linha 3"},
      {"cClassTrib;dIniVig\n990003;31/02/2026\n", "linha 2"},
      {"CST;pRedIBS\n000;1\n", "sem a coluna cclasstrib"},
  };
  for (const auto& k : ruins) {
    try {
      TController_RT_CClasstrib::CarregaTabelaPublicada(Arquivo("ruim.csv", k.conteudo));
      ADD_FAILURE() << k.conteudo;
    } catch (const bv::Exception& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromLatin1(k.erro))) << e.Message().toStdString();
    }
    EXPECT_EQ(TController_RT_CClasstrib::Get(QStringLiteral("990003"))->Id, 0) << k.conteudo;
    EXPECT_EQ(TController_RT_CClasstrib::Quantidade(), 1) << k.conteudo;
  }
  EXPECT_THROW(TController_RT_CClasstrib::CarregaTabelaPublicada(QStringLiteral("/nao/existe.csv")), bv::Exception);
  Conexao().Rollback();
}

// Nothing is said before a product is classified; a code without its row then says whether the whole
// table is empty, once per code.
TEST(RegrasRTTabelas, AMissingClassificationIsNoticedWhereAProductIsClassified)
{
  bvtest::LogGravado log;
  const QStringList& avisos = log.erros;
  Classe("990010", "000");
  EXPECT_TRUE(motorfiscal::TabelaClassTribCarregada(&Conexao()));
  TProvedorRegrasRT_ORM p(&Conexao());
  EXPECT_EQ(p.ObterClassTrib("990010").Cst, u"000");
  EXPECT_TRUE(avisos.isEmpty());

  EXPECT_TRUE(p.ObterClassTrib("990011").CClassTrib.isEmpty());
  EXPECT_TRUE(p.ObterClassTrib("990011").CClassTrib.isEmpty());
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].contains(QStringLiteral("Classificação tributária 990011 não cadastrada"))) << avisos[0].toStdString();

  Conexao().StartTransaction();
  Executa(Conexao(), QStringLiteral("delete from rt_cclasstrib"));
  EXPECT_FALSE(motorfiscal::TabelaClassTribCarregada(&Conexao()));
  EXPECT_EQ(avisos.size(), 1);
  motorfiscal::AvisaClassTribAusente(QStringLiteral("990012"), 31, &Conexao());
  motorfiscal::AvisaClassTribAusente(QStringLiteral("990012"), 32, &Conexao());
  Conexao().Rollback();
  ASSERT_EQ(avisos.size(), 2);
  EXPECT_EQ(avisos[1], QStringLiteral("ObterAliquotasVigentes: Tabela de classificação tributária da reforma (rt_cclasstrib) vazia: "
                                      "classificação tributária 990012 do produto 31 sem IBS/CBS até que a "
                                      "tabela publicada seja carregada"));
}

} // namespace

// A failing table reaches the caller with the database's message, from each reader and through the
// provider, which stores nothing for the key and asks again the next time. The flag of the regular group
// is read alone: a column it does not need going missing leaves it working.
TEST(RegrasRTTabelas, DatabaseFailuresReachTheCaller)
{
  Conexao();
  Classe("990501", "000", ", indtribregular", ", true");
  const auto falha = [](const char* tabela, const std::function<void()>& le) {
    try {
      le();
    } catch (const bv::Exception& e) {
      return QString::fromUtf8(e.what()).contains(QLatin1String(tabela));
    }
    return false;
  };
  TProvedorRegrasRT_ORM p(&Conexao());
  struct {
    const char* tabela;
    std::function<void()> le;
    int faltas; // the provider's miss, counted before its query fails
  } leituras[] = {
      {"rt_cst", [] { TController_RT_CST::Get("000"); }, 0},
      {"rt_cclasstrib", [] { TController_RT_CClasstrib::Get("990501"); }, 0},
      {"rt_cclasstrib", [] { TController_RT_CClasstrib::ExigeTribRegular("990501"); }, 0},
      {"rt_aliquota", [] { TController_RT_Aliquota::ObterVigente(Quando(2026, 3, 1), "", ""); }, 0},
      {"rt_cst", [&p] { p.ObterCST("419"); }, 1},
      {"rt_cclasstrib", [&p] { p.ObterClassTrib("990501"); }, 1},
      {"rt_aliquota", [&p] { p.ObterAliquotasVigentes(Quando(2032, 5, 5), "", ""); }, 1},
  };
  int i = 0;
  for (const auto& l : leituras) {
    SCOPED_TRACE(++i);
    const auto antes = Contagem::Agora();
    {
      const auto f = bvtest::FalhaBanco::SemRelacao(QString::fromLatin1(l.tabela), QStringLiteral("table"));
      EXPECT_TRUE(falha(l.tabela, l.le));
    }
    EXPECT_EQ(Contagem::Agora().itens, antes.itens);
    EXPECT_EQ(Contagem::Agora().faltas - antes.faltas, l.faltas);
    EXPECT_NO_THROW(l.le());
  }
  const auto antes = Contagem::Agora();
  EXPECT_EQ(p.ObterClassTrib("990501").Cst, "000");
  EXPECT_EQ(p.ObterAliquotasVigentes(Quando(2032, 5, 5, 18), "", "").PCBS,
            TController_RT_Aliquota::ObterVigente(Quando(2032, 5, 5), "", "")->Pcbs);
  EXPECT_EQ(Contagem::Agora().acertos - antes.acertos, 2);

  {
    struct SemColuna {
      SemColuna() { Executa(Conexao(), "alter table rt_cclasstrib rename column link to link_bv_falha"); }
      ~SemColuna() { Executa(Conexao(), "alter table rt_cclasstrib rename column link_bv_falha to link"); }
    } semLink;
    EXPECT_TRUE(falha("link", [] { TController_RT_CClasstrib::Get("990501"); }));
    EXPECT_TRUE(TController_RT_CClasstrib::ExigeTribRegular("990501"));
  }
  EXPECT_EQ(TController_RT_CClasstrib::Get("990501")->Cst, "000");
}

} // namespace test_RegrasRT
