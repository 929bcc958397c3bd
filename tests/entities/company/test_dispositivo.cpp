// The device register: the till's own entry, its payment terminal and the service version.
#include "BancoCompany.h"
#include "entities/company/Controller.Dispositivos.h"
#include "entities/company/bvGanchosEmpresa.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestPrint.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace test_dispositivo {

using CD = TController_Dispositivos;
using teste::Exec;
using teste::Numero;
using teste::Texto;

namespace {

class Dispositivos : public ::testing::Test {
public:
  void SetUp() override
  {
    teste::Conexao();
    Exec(QStringLiteral("delete from dispositivos"));
    Exec(QStringLiteral("insert into caixa (codcaixa) select g from generate_series(1, 9) g "
                        "on conflict do nothing"));
  }
  // A device row; codcaixa and coddispositivotr of 0 are null.
  void Insere(int cod, const QString& imei, const char* modalidade, int caixa, bool ativo, int tr = 0,
              bool wsv2 = false)
  {
    const auto chave = [](int k) { return k == 0 ? bv::Value::Null() : bv::Value(k); };
    Exec(QStringLiteral(
             "insert into dispositivos (coddispositivos, imei, modalidadeapp, codcaixa, ativo, "
             "coddispositivotr, wsv2, updated_at) values (:cod, :imei, :modalidade, :caixa, :ativo, "
             ":tr, :wsv2, '2020-01-01')"),
         {{"cod", cod},
          {"imei", imei},
          {"modalidade", QString::fromUtf8(modalidade)},
          {"caixa", chave(caixa)},
          {"ativo", ativo},
          {"tr", chave(tr)},
          {"wsv2", wsv2}});
  }
};

const char* const TR = "Terminal Recebimento";

TEST_F(Dispositivos, TheFirstStartRegistersTheTillAndALaterOneTakesItsRowOver)
{
  CD::RegistraDispositivo(QStringLiteral("PDV-1"), 1, CD::ModalidadePdv);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dispositivos")), 1);
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws('|', imei, ativo, codcaixa, modalidadeapp, online, "
                                 "coalesce(coddispositivotr, -1), coalesce(codmovimentoacumulado, -1), "
                                 "modelodispositivo, coalesce(marca, 'null'), created_at is not null, "
                                 "updated_at is not null) from dispositivos")),
            u"PDV-1|t|1|PDV|f|-1|-1|Geral|null|t|t");

  Insere(50, QStringLiteral("T-1"), TR, 0, true);
  Exec(QStringLiteral(
      "update dispositivos set ativo = false, codcaixa = 2, modalidadeapp = 'Outro', wsv2 = true, "
      "coddispositivotr = 50, created_at = '2019-05-05', updated_at = '2020-01-01' "
      "where imei = 'PDV-1'"));
  CD::RegistraDispositivo(QStringLiteral("PDV-1"), 1, CD::ModalidadePdv);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dispositivos where imei = 'PDV-1'")), 1);
  EXPECT_EQ(
      Texto(QStringLiteral("select concat_ws('|', ativo, codcaixa, modalidadeapp, wsv2, coddispositivotr, "
                           "created_at, updated_at > '2020-01-01') from dispositivos where imei = 'PDV-1'")),
      u"t|1|PDV|t|50|2019-05-05 00:00:00|t");

  // Every row of the IMEI is taken over; another IMEI, or one differing in case, is a new device.
  Insere(60, QStringLiteral("PDV-1"), "Geral", 3, false);
  CD::RegistraDispositivo(QStringLiteral("PDV-1"), 4, CD::ModalidadePdv);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dispositivos where imei = 'PDV-1' and ativo and "
                                  "codcaixa = 4")),
            2);
  CD::RegistraDispositivo(QStringLiteral("pdv-1"), 5, CD::ModalidadePdv);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dispositivos")), 4);
  // An empty IMEI equals the empty device read: its take-over touches no row and nothing is inserted.
  CD::RegistraDispositivo(QString(), 5, CD::ModalidadePdv);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dispositivos")), 4);

  const auto d = CD::GetDispositivo(QStringLiteral("T-1"));
  EXPECT_EQ(d->Coddispositivos, 50);
  EXPECT_EQ(d->ModalidadeApp, QString::fromUtf8(TR));
  EXPECT_EQ(CD::GetDispositivo(QStringLiteral("nenhum"))->Coddispositivos, 0);
}

TEST_F(Dispositivos, UsaWsV2IsTheFlagOfTheDeviceAndFalseWithoutARow)
{
  Insere(1, QStringLiteral("A"), TR, 0, true, 0, true);
  Insere(2, QStringLiteral("B"), TR, 0, true, 0, false);
  EXPECT_TRUE(CD::UsaWsV2(QStringLiteral("A")));
  EXPECT_FALSE(CD::UsaWsV2(QStringLiteral("B")));
  EXPECT_FALSE(CD::UsaWsV2(QStringLiteral("C")));
  EXPECT_FALSE(CD::UsaWsV2(QStringLiteral("0"))) << "no row of its own, whatever rows sort after it";
  // With the unified-database flag set every device uses version 2, without a read.
  bv::empresa::ganchos::BancoUnificado = [] { return true; };
  Exec(QStringLiteral("drop table if exists dispositivos_guardada; alter table dispositivos rename to "
                      "dispositivos_guardada"));
  const bool b = CD::UsaWsV2(QStringLiteral("B")), c = CD::UsaWsV2(QStringLiteral("C"));
  Exec(QStringLiteral("alter table dispositivos_guardada rename to dispositivos"));
  bv::empresa::ganchos::BancoUnificado = [] { return false; };
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);
  EXPECT_FALSE(CD::UsaWsV2(QStringLiteral("B")));
  bv::empresa::ganchos::BancoUnificado = nullptr;
}

TEST_F(Dispositivos, GetImeiTerminalRecebimentoOverTheTillsRowAndItsTerminals)
{
  struct Caso {
    const char* nome;
    std::function<void(Dispositivos&)> monta;
    int caixa;
    const char* esperado;
  };
  const std::vector<Caso> casos = {
      {"own row names an active terminal of another till",
       [](Dispositivos& t) {
         t.Insere(1, "T-9", TR, 9, true);
         t.Insere(2, "PDV-1", "PDV", 1, true, 1);
         t.Insere(3, "T-1", TR, 1, true);
       },
       1, "T-9"},
      {"own row names a terminal of no till",
       [](Dispositivos& t) {
         t.Insere(1, "T-x", TR, 0, true);
         t.Insere(2, "PDV-1", "PDV", 1, true, 1);
       },
       1, "T-x"},
      {"the till's own row inactive still names its terminal",
       [](Dispositivos& t) {
         t.Insere(1, "T-9", TR, 9, true);
         t.Insere(2, "PDV-1", "PDV", 1, false, 1);
       },
       1, "T-9"},
      {"named terminal inactive: the till's active terminal",
       [](Dispositivos& t) {
         t.Insere(1, "T-9", TR, 9, false);
         t.Insere(2, "PDV-1", "PDV", 1, true, 1);
         t.Insere(3, "T-1", TR, 1, true);
       },
       1, "T-1"},
      {"named terminal without an IMEI: the till's active terminal",
       [](Dispositivos& t) {
         t.Insere(1, "", TR, 9, true);
         t.Insere(2, "PDV-1", "PDV", 1, true, 1);
         t.Insere(3, "T-1", TR, 1, true);
       },
       1, "T-1"},
      {"no terminal named: the till's active terminal",
       [](Dispositivos& t) {
         t.Insere(2, "PDV-1", "PDV", 1, true);
         t.Insere(3, "T-1", TR, 1, true);
       },
       1, "T-1"},
      {"another till's row names a terminal: not this till's",
       [](Dispositivos& t) {
         t.Insere(1, "T-9", TR, 9, true);
         t.Insere(2, "PDV-9", "PDV", 9, true, 1);
         t.Insere(3, "PDV-1", "PDV", 1, true);
         t.Insere(4, "T-1", TR, 1, true);
       },
       1, "T-1"},
      {"no row of the till itself", [](Dispositivos& t) { t.Insere(3, "T-1", TR, 1, true); }, 1, "T-1"},
      {"the till's terminal inactive",
       [](Dispositivos& t) {
         t.Insere(2, "PDV-1", "PDV", 1, true);
         t.Insere(3, "T-1", TR, 1, false);
       },
       1, ""},
      {"blanks kept", [](Dispositivos& t) { t.Insere(3, " T-1 ", TR, 1, true); }, 1, " T-1 "},
      {"nothing at all", [](Dispositivos&) {}, 1, ""},
      // A receiving terminal of the till is never the till's own row, whatever terminal it names.
      {"a terminal of the till is not its own row",
       [](Dispositivos& t) {
         t.Insere(5, "T-5", TR, 9, true);
         t.Insere(1, "T-1", TR, 1, true, 5);
         t.Insere(6, "PDV-1", "PDV", 1, true);
       },
       1, "T-1"},
  };
  for (const Caso& c : casos) {
    Exec(QStringLiteral("delete from dispositivos"));
    c.monta(*this);
    EXPECT_EQ(CD::GetImeiTerminalRecebimento(c.caixa), QString::fromUtf8(c.esperado)) << c.nome;
  }
  // No device code, no till: nothing is read.
  for (int cod : {0, -1})
    EXPECT_EQ(bvtest::IdasAoBanco([cod] { EXPECT_EQ(CD::GetImeiDispositivo(cod), QString()); }), 0) << cod;
  for (int caixa : {0, -3})
    EXPECT_EQ(bvtest::IdasAoBanco([caixa] { EXPECT_FALSE(CD::VinculaTerminalRecebimento(caixa)); }), 0) << caixa;
}

TEST_F(Dispositivos, VinculaTerminalRecebimentoMovesATerminalToTheTillThatStarts)
{
  const auto caixaDe = [](int cod) {
    return Texto(
        QStringLiteral("select concat_ws('|', codcaixa, updated_at > '2020-01-01') from dispositivos "
                       "where coddispositivos = :cod"),
        {{"cod", cod}});
  };
  Insere(1, "T-1", TR, 1, true);
  Insere(9, "T-9", TR, 5, true);
  EXPECT_TRUE(CD::VinculaTerminalRecebimento(1));
  EXPECT_EQ(caixaDe(1), u"1|f") << "the till already has one: nothing written";
  EXPECT_EQ(caixaDe(9), u"5|f") << "another till's terminal stays where it is";
  for (const int32_t semCaixa : {0, -3}) // no till: the database is not read
    EXPECT_EQ(bvtest::IdasAoBanco([semCaixa] { EXPECT_FALSE(CD::VinculaTerminalRecebimento(semCaixa)); }), 0)
        << semCaixa;
  EXPECT_EQ(caixaDe(1), u"1|f");

  // A terminal follows the till that starts (the lowest key when all are held), and comes back with the
  // first one.
  EXPECT_TRUE(CD::VinculaTerminalRecebimento(2));
  EXPECT_EQ(caixaDe(1), u"2|t");
  EXPECT_TRUE(CD::VinculaTerminalRecebimento(1));
  EXPECT_EQ(caixaDe(1), u"1|t");

  // An inactive terminal, or another kind of device, is never taken.
  Exec(QStringLiteral("update dispositivos set ativo = false"));
  Insere(2, "PDV-3", "PDV", 0, true);
  EXPECT_FALSE(CD::VinculaTerminalRecebimento(3));
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dispositivos where codcaixa = 3")), 0);

  // A terminal no till holds goes before one that serves another till, whatever their keys; the till's
  // own active row is no terminal of it.
  Insere(3, "T-3", TR, 7, true);
  Insere(4, "T-4", TR, 0, true);
  Insere(5, "PDV-8", "PDV", 8, true);
  EXPECT_TRUE(CD::VinculaTerminalRecebimento(8));
  EXPECT_EQ(caixaDe(4), u"8|t");
  EXPECT_EQ(caixaDe(3), u"7|f") << "the other till keeps its terminal";

  // The only active terminal, held by a till numbered 0 or below, moves like any other.
  Exec(QStringLiteral("insert into caixa (codcaixa) values (0), (-2) on conflict do nothing"));
  for (const int dono : {0, -2}) {
    SCOPED_TRACE(dono);
    Exec(QStringLiteral("update dispositivos set ativo = false"));
    Exec(QStringLiteral("insert into dispositivos (coddispositivos, imei, modalidadeapp, codcaixa, ativo, updated_at) "
                        "values (:cod, 'T-dono', :tr, :dono, true, '2020-01-01')"),
         {{"cod", 30 - dono}, {"tr", QString::fromUtf8(TR)}, {"dono", dono}});
    EXPECT_TRUE(CD::VinculaTerminalRecebimento(6));
    EXPECT_EQ(caixaDe(30 - dono), u"6|t");
  }
  Exec(QStringLiteral("delete from dispositivos; delete from caixa where codcaixa <= 0"));
}

// A database error reaches the caller, never an empty answer; a write refused leaves the rows as they were.
TEST_F(Dispositivos, ADatabaseErrorReachesTheCallerAndWritesNothing)
{
  Insere(50, QStringLiteral("PDV-1"), "PDV", 1, false);
  // Till 77 does not exist: the insert and the take-over are refused by the till's foreign key.
  EXPECT_THROW(CD::RegistraDispositivo(QStringLiteral("PDV-77"), 77, CD::ModalidadePdv), std::exception);
  EXPECT_THROW(CD::RegistraDispositivo(QStringLiteral("PDV-1"), 77, CD::ModalidadePdv), std::exception);
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(concat_ws('|', imei, ativo, codcaixa, updated_at), ',') "
                                 "from dispositivos")),
            u"PDV-1|f|1|2020-01-01 00:00:00");

  auto c = teste::OutraConexao();
  c->Disconnect();
  c->SetDatabase(c->Database() + QStringLiteral("_inexistente"));
  EXPECT_THROW(CD::GetDispositivo(QStringLiteral("PDV-1"), c.get()), std::exception);
  EXPECT_THROW(CD::GetImeiDispositivo(50, c.get()), std::exception);
  EXPECT_THROW(CD::UsaWsV2(QStringLiteral("PDV-1"), c.get()), std::exception);
  EXPECT_THROW(CD::GetImeiTerminalRecebimento(1, c.get()), std::exception);
  EXPECT_THROW(CD::VinculaTerminalRecebimento(1, c.get()), std::exception);
  // No device code, no till: the database is not asked at all.
  EXPECT_EQ(CD::GetImeiDispositivo(0, c.get()), QString());
  EXPECT_FALSE(CD::VinculaTerminalRecebimento(0, c.get()));
}

// Tills starting together each end with a terminal; a terminal serves one till at a time.
TEST_F(Dispositivos, TillsStartingTogetherEachGetATerminal)
{
  for (int i = 1; i <= 3; ++i)
    Insere(i, QStringLiteral("T-%1").arg(i), TR, 0, true);
  constexpr int tills = 8;
  std::atomic<int> comTerminal{0};
  std::vector<std::string> erros(tills);
  std::vector<std::thread> ts;
  for (int caixa = 1; caixa <= tills; ++caixa)
    ts.emplace_back([&, caixa] {
      try {
        auto conn = teste::OutraConexao();
        if (CD::VinculaTerminalRecebimento(caixa, conn.get())) ++comTerminal;
      } catch (const std::exception& e) {
        erros[size_t(caixa - 1)] = e.what();
      }
    });
  for (auto& t : ts)
    t.join();
  for (const auto& e : erros)
    EXPECT_EQ(e, "");
  EXPECT_EQ(comTerminal.load(), tills);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dispositivos where codcaixa between 1 and :tills"),
                   {{"tills", tills}}),
            3);
}

// The columns the schema gives the register, with their defaults, and its two links.
TEST_F(Dispositivos, ColumnTypesDefaultsAndLinks)
{
  const char* const colunas =
      "coddispositivos integer NO nextval('dispositivos_coddispositivos_seq'::regclass)|imei varchar(200) YES|"
      "ativo boolean YES true|codmovimentoacumulado integer YES|controlacaixa boolean YES false|"
      "ns varchar(100) YES|created_at timestamp without time zone YES date_trunc('second'::text, LOCALTIMESTAMP)|"
      "updated_at timestamp without time zone YES date_trunc('second'::text, LOCALTIMESTAMP)|"
      "modalidadeapp varchar(50) YES 'Geral'::character varying|codcaixa integer YES|online boolean YES false|"
      "usaterminalrecebimento boolean YES false|imprimirnoterminalrecebimento boolean YES false|"
      "coddispositivotr integer YES|wsv2 boolean YES false|"
      "autoatendimento_modalidade varchar(20) NO ''::character varying|"
      "autoatendimento_destino varchar(20) NO 'PDV'::character varying|"
      "autoatendimento_pergunta_consumo boolean NO false|autoatendimento_pede_cpf boolean NO false|"
      "app_cardapiodigital_modalidade varchar(30) YES ''::character varying|marca varchar(80) YES|"
      "modelo varchar(80) YES|usuario varchar(80) YES|liberarentrega boolean YES false|"
      "codclienteaplicativo integer YES|appcliente boolean YES false|codmesa integer YES 0|"
      "modelodispositivo varchar(100) YES 'Geral'::character varying";
  for (const QString& linha : QString::fromLatin1(colunas).split(u'|')) {
    const QString nome = linha.section(u' ', 0, 0);
    EXPECT_EQ(Texto(QStringLiteral("select concat_ws(' ', column_name, case when data_type = 'character varying' "
                                   "then 'varchar(' || character_maximum_length || ')' else data_type end, "
                                   "is_nullable, column_default) from information_schema.columns where "
                                   "table_schema = current_schema() and table_name = 'dispositivos' and "
                                   "column_name = :c"),
                    {{"c", nome}}),
              linha);
  }
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(conname || ' ' || pg_get_constraintdef(oid), '|' order by "
                                 "conname) from pg_constraint where conrelid = 'dispositivos'::regclass and "
                                 "contype = 'f'")),
            u"fk_dispositivo_caixa FOREIGN KEY (codcaixa) REFERENCES caixa(codcaixa)|"
            u"fk_dispositivos_terminal FOREIGN KEY (coddispositivotr) REFERENCES dispositivos(coddispositivos) "
            u"ON DELETE SET NULL");
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from pg_indexes where schemaname = current_schema() and "
                                  "tablename = 'dispositivos' and indexdef like '%(coddispositivotr)'")),
            1);
}

TEST(DispositivosMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TDispositivos::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("dispositivos"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("dispositivos"));
  EXPECT_EQ(m.GetJoin(true), QString());
  EXPECT_EQ(m.GetJoin(false), QString());
  const bvtest::PropEsperada props[] = {
      {"ID", "id", "id", "", "IgnorePg PKMy AutoIncMy", "", 0, 0},
      {"Coddispositivos", "coddispositivos", "coddispositivos", "", "PKPg PKMy", "", 0, 0},
      {"Imei", "imei", "imei", "", "", "", 200, 0},
      {"Ativo", "ativo", "ativo", "", "", "", 0, 0},
      {"Codmovimentoacumulado", "codmovimentoacumulado", "abertura_id", "", "FKPg FKMy", "", 0, 0},
      {"Controlacaixa", "controlacaixa", "controlacaixa", "", "", "", 0, 0},
      {"Ns", "ns", "ns", "", "", "", 100, 0},
      {"Created_at", "created_at", "created_at", "", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "", "", "", 0, 0},
      {"Empresa_Id", "empresa_id", "empresa_id", "", "IgnorePg PKMy", "", 0, 0},
      {"ModalidadeApp", "modalidadeapp", "modalidadeapp", "", "", "", 0, 0},
      {"CodCaixa", "codcaixa", "codcaixa", "", "IgnoreMy FKPg", "", 0, 0},
      {"Online", "online", "online", "", "IgnoreMy", "", 0, 0},
      {"UsaTerminalRecebimento", "usaterminalrecebimento", "usaterminalrecebimento", "", "IgnoreMy", "", 0, 0},
      {"ImprimirNoTerminalRecebimento", "imprimirnoterminalrecebimento", "imprimirnoterminalrecebimento", "",
       "IgnoreMy", "", 0, 0},
      {"CodDispositivoTr", "coddispositivotr", "coddispositivotr", "", "IgnoreMy FKPg", "", 0, 0},
      {"Wsv2", "wsv2", "wsv2", "", "IgnoreMy", "", 0, 0},
      {"ImeiTerminalRecebimento", "imei_terminal_recebimento", "imei_terminal_recebimento", "",
       "IgnorePg IgnoreMy", "", 0, 0},
      {"AutoatendimentoModalidade", "autoatendimento_modalidade", "autoatendimento_modalidade", "", "", "", 20,
       0},
      {"AutoatendimentoDestino", "autoatendimento_destino", "autoatendimento_destino", "", "", "", 20, 0},
      {"AutoatendimentoPerguntaConsumo", "autoatendimento_pergunta_consumo", "autoatendimento_pergunta_consumo",
       "", "", "", 0, 0},
      {"AutoatendimentoPedeCpf", "autoatendimento_pede_cpf", "autoatendimento_pede_cpf", "", "", "", 0, 0},
      {"AppCardapiodigitalModalidade", "app_cardapiodigital_modalidade", "app_cardapiodigital_modalidade", "",
       "IgnoreMy", "", 30, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The cloud side keeps one row per device and company, the shift under its own column name.
TEST(DispositivosMy, RowsRoundTripByDeviceAndCompany)
{
  teste::Conexao(); // registers the entities
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/dispositivos.sql"), {"dispositivos"});
  for (int32_t empresa : {1, 2}) {
    TDispositivos d;
    d.Coddispositivos = 7;
    d.Imei = QStringLiteral("IMEI-%1").arg(empresa);
    d.Ativo = true;
    d.Codmovimentoacumulado = 40 + empresa;
    d.ModalidadeApp = QStringLiteral("Garçom");
    CD::GetDao(c.get())->InsertOrUpdate(d, empresa);
  }
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select abertura_id from dispositivos where empresa_id = 2")),
            42);
  const auto d = CD::GetDispositivo(QStringLiteral("IMEI-2"), c.get());
  EXPECT_EQ(d->Coddispositivos, 7);
  EXPECT_EQ(d->Empresa_Id, 2);
  EXPECT_EQ(d->Codmovimentoacumulado, 42);
  EXPECT_EQ(d->ModalidadeApp, u"Garçom");
  EXPECT_EQ(CD::GetDispositivo(QStringLiteral("IMEI-1"), c.get())->Empresa_Id, 1);
}

} // namespace

} // namespace test_dispositivo
