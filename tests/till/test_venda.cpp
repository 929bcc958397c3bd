// Starting a sale, the till row between "Livre" and "Em Venda", releasing it, and the open sale
// offered again at the next start.
#include "ambiente_caixa.h"
#include "frame/bvGuarda.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestLigacaoCongelada.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestFalhaBanco.h"
#include "support/fakes/bvRelayTcp.h"
#include "till/uOperador.h"
#include "till/uPDVJanelas.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace test_venda {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using Venda = bvtest::AmbienteCaixa;
// The start on a database down or silent and the status line read only the station: the shop without the
// data module.
using VendaEstacao = bvtest::EstacaoLoja;

TEST_F(Venda, F2StartsASaleBoundToTheTill)
{
  // Today, read on both sides of the start so that a midnight between them cannot fail it.
  const QString antes = QDate::currentDate().toString(Qt::ISODate);
  estacao->ConfirmarTransacaoTEF() = true; // left by a card payment of the sale before
  const int codvenda = Inicia();
  const QString depois = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_FALSE(estacao->ConfirmarTransacaoTEF()) << "a new sale confirms no earlier card transaction";
  EXPECT_EQ(Texto("select status || '|' || codvenda from caixa"),
            QStringLiteral("Em Venda|%1").arg(codvenda));
  EXPECT_EQ(Texto("select v.tipo || '|' || c.codigo || '|' || v.numeronf || '|' || v.ecf || '|' || "
                  "v.codoperador || '|' || v.versaoapp || '|' || (v.dataemisao in (cast(:a as date), cast(:d as date))) "
                  "|| '|' || coalesce(v.codvendedor, 0) from venda v join cfop c on c.codcfop = "
                  "v.codcfop where v.codvenda = :codvenda",
                  {{"codvenda", codvenda}, {"a", antes}, {"d", depois}}),
            "E|5102|41|007|5|9.9|true|0");
  // The till's own keys, the shift's movement, the leaving date and time as text.
  EXPECT_EQ(Texto("select (v.codcaixa = c.codcaixa) || '|' || (v.codmodeloserie = c.codmodeloserie) || '|' || "
                  "(v.codmovimentoacumulado = c.codmovimentoacumulado) || '|' || (v.datasaida = v.dataemisao) || "
                  "'|' || (v.horasaida ~ '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$') from venda v cross join caixa c "
                  "where v.codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "true|true|true|true|true");
  EXPECT_EQ(estacao->TelaVenda().Venda.FieldByName("codvenda").AsInteger(), codvenda);
  EXPECT_EQ(tela.texto, QString()) << "status 1";

  presenter->vistos.clear();
  tela.texto = "antes";
  EXPECT_EQ(PDV::IniciaVenda(), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Venda já iniciada!")});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
  EXPECT_EQ(tela.texto, QString()) << "status 1";
  EXPECT_EQ(Texto("select count(*) from venda"), "1");
}

// A second till with a series of its own: the sale takes that till's keys and that series' next number,
// and the first till and its series stay as they were.
TEST_F(Venda, ASaleOnASecondTillTakesThatTillsKeysAndSeries)
{
  Executa("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (2, '65', '2', 300);"
          "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento) values (2, '008', 2, 'Livre', '', false, false, false)");
  AbreCaixa(2);
  EntraOperador(QStringLiteral("ana"));
  const int codvenda = Inicia();
  EXPECT_EQ(Texto("select codcaixa || '|' || codmodeloserie || '|' || numeronf || '|' || ecf from venda where "
                  "codvenda = :v",
                  {{"v", codvenda}}),
            "2|2|300|008");
  EXPECT_EQ(Texto("select string_agg(codcaixa || ':' || status || '|' || codvenda, ',' order by codcaixa) from caixa"),
            QStringLiteral("1:Livre|,2:Em Venda|%1").arg(codvenda));
  EXPECT_EQ(Texto("select string_agg(codmodeloserie || ':' || numeroinicionf, ',' order by codmodeloserie) from "
                  "modeloserie"),
            "1:41,2:301");
}

// Only a till whose row says "Livre" starts a sale: one left in any other status is refused as one in sale.
TEST_F(Venda, F2OnATillLeftInErrorStartsNoSale)
{
  Executa("update caixa set status = 'Erro iniciavenda', codvenda = '77'");
  EXPECT_EQ(PDV::IniciaVenda(), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Venda já iniciada!")});
  EXPECT_EQ(Texto("select count(*) from venda"), "0");
  EXPECT_EQ(Texto("select status || '|' || codvenda from caixa"), "Erro iniciavenda|77");
}

// A start from the screen (no text) empties the status line for the first code and gives the search edit
// the keyboard while the main window is the active one; a start by another routine ("item") leaves both.
TEST_F(Venda, OnlyAStartFromTheScreenClearsTheStatusLineAndTakesTheFocus)
{
  const struct {
    const char* texto;
    bool ativa;
    const char* status;
    int focos;
  } casos[] = {
      {"", true, "", 1},
      {"", false, "", 0},
      {"item", true, "antes", 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string("'") + k.texto + (k.ativa ? "' active" : "' inactive"));
    tela.ativa = k.ativa;
    tela.texto = "antes";
    tela.focos = 0;
    EXPECT_GT(PDV::IniciaVenda(QString::fromLatin1(k.texto)), 0) << presenter->Textos().join(" | ").toStdString();
    EXPECT_EQ(tela.texto, QString::fromUtf8(k.status));
    EXPECT_EQ(tela.focos, k.focos);
    PDV::LiberaCaixa();
  }
}

// Whether the till is free, from its row read again: only "Livre" is; "Em Venda" is told when asked, any
// other status answers no in silence. The sale in progress is the row as last read.
TEST_F(Venda, TheTillIsFreeOnlyWhenItsRowSaysLivre)
{
  const struct {
    const char* status;
    bool aviso, livre;
    const char* mensagem;
  } casos[] = {
      {"Livre", true, true, nullptr},
      {"Em Venda", true, false, "Caixa Não Está Livre!"},
      {"Em Venda", false, false, nullptr},
      {"Erro iniciavenda", true, false, nullptr},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.status) + (k.aviso ? " told" : " silent"));
    Executa("update caixa set status = :s", {{"s", QString::fromUtf8(k.status)}});
    presenter->vistos.clear();
    EXPECT_EQ(PDV::CaixaLivre(k.aviso), k.livre);
    EXPECT_EQ(presenter->Textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    if (k.mensagem) EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
    EXPECT_EQ(PDV::VendaEmAndamento(), std::string(k.status) == "Em Venda");
  }
  // Changed by another window: not seen until the row is read again.
  Executa("update caixa set status = 'Em Venda'");
  EXPECT_FALSE(PDV::CaixaLivre(false));
  Executa("update caixa set status = 'Livre'");
  EXPECT_TRUE(PDV::VendaEmAndamento());
  EXPECT_TRUE(PDV::CaixaLivre(true));
  EXPECT_FALSE(PDV::VendaEmAndamento());
}

TEST_F(Venda, RefusedStartsLeaveTheTillFree)
{
  const struct {
    const char* nome;
    const char* sql;
    const char* mensagem;
    const char* status; // the status line afterwards
    std::optional<bv::TTipoAlerta> tipo = std::nullopt; // the box's kind, where this sale routine shows it
  } casos[] = {
      {"operator not open", "update configuracao set supervisor = true", "Abra o operador!",
       " Abra o operador...., Pressione F12."},
      {"seller compulsory", "update configuracao set informavendedorcupomfiscal = true, "
                            "bloqueiavendasemvendedor = true",
       "Impossível Iniciar Venda sem Informar Vendedor!", "antes", bv::TAPressioneESC},
      {"offline for 31 minutes", "update configuracao2 set pdv_alerta_atualizacaooffline = 30; update caixa set "
                                 "pdvoffline = true, ip = '10.0.0.1', nomedb = 'loja', ultimaatualizacao = "
                                 "now() - interval '31 minutes 10 seconds'",
       nullptr, "antes", bv::TASimNao},
      // A shift under operator control whose drawer holds the shop's maximum (nothing), not released.
      {"cash over the withdrawal limit",
       "update configuracao set supervisor = true, retiradadecaixaobrigatorio = true, valormaximocaixa = 0;"
       "delete from movimentoacumulado where codmovimentoacumulado = 900; insert into movimentoacumulado "
       "(codmovimentoacumulado, codcaixa, codfuncionario, datainicial, saldofinal, supervisor, retaguarda) values "
       "(900, 1, 5, now(), 0, true, false); update caixa set operadoraberto = true, codmovimentoacumulado = 900",
       "Realize Retirada de Caixa ou Solicite a Liberação!", "antes"},
      // Operator control switched on over a shift opened without it: that shift ends, none is open.
      {"a shift opened without operator control",
       "update configuracao set supervisor = true; delete from movimentoacumulado where codmovimentoacumulado = "
       "900; insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial, "
       "saldofinal, supervisor, retaguarda) values (900, 1, 5, now(), 0, false, false); update caixa set "
       "operadoraberto = true, codmovimentoacumulado = 900",
       "Abra o operador!", " Abra o operador...., Pressione F12."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Executa(QString::fromUtf8(c.sql));
    RelerConfiguracao();
    tela.texto = "antes";
    EXPECT_EQ(PDV::IniciaVenda(), 0);
    if (c.mensagem) EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(c.mensagem)});
    else EXPECT_TRUE(presenter->Textos().value(0).startsWith(QString::fromUtf8("ATENÇÃO - Este caixa está há 31 minutos")));
    EXPECT_EQ(tela.texto, QString::fromUtf8(c.status));
    if (c.tipo) EXPECT_EQ(presenter->Tipos(), std::vector{*c.tipo});
    EXPECT_EQ(Texto("select count(*) from venda"), "0");
    EXPECT_EQ(Texto("select status from caixa"), "Livre");
    TearDown();
  }
  SetUp();
  Executa("update configuracao set informavendedorcupomfiscal = true");
  const int semVendedor = Inicia();
  EXPECT_GT(semVendedor, 0) << "a seller window cancelled without the block starts the sale";
  EXPECT_EQ(Texto("select count(*) from venda where codvendedor is null and codvenda = :v", {{"v", semVendedor}}), "1");
  Executa("update configuracao set informavendedorcupomfiscal = false, bloqueiavendasemvendedor = true; "
          "update caixa set status = 'Livre'");
  RelerConfiguracao();
  presenter->janelasVistas.clear();
  EXPECT_GT(Inicia(), 0) << "without the seller window the block is not looked at";
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  Executa("update configuracao2 set pdv_alerta_atualizacaooffline = 30; update caixa set pdvoffline = true, "
          "ip = '10.0.0.1', nomedb = 'loja', status = 'Livre', ultimaatualizacao = now() - interval '29 minutes'");
  presenter->vistos.clear();
  EXPECT_GT(Inicia(), 0) << "within the limit: no warning";
  EXPECT_TRUE(presenter->Textos().isEmpty());
  Executa("update caixa set status = 'Livre', ultimaatualizacao = now() - interval '30 minutes 10 seconds'");
  EXPECT_GT(Inicia(), 0) << "30 whole minutes are not above the limit: no warning";
  EXPECT_TRUE(presenter->Textos().isEmpty());

  // Without operator control a till with no shift open gets one of the logged operator's.
  Executa("delete from movimentoacumulado; update caixa set status = 'Livre', pdvoffline = false, "
          "operadoraberto = false, codmovimentoacumulado = null");
  EXPECT_GT(Inicia(), 0);
  EXPECT_EQ(Texto("select count(*) || '|' || min(codfuncionario) || '|' || bool_and(not supervisor) from "
                  "movimentoacumulado where datafinal is null"),
            "1|5|true");
  EXPECT_EQ(Texto("select operadoraberto::text from caixa"), "true");
}

// The sale row and the till's mark are one unit: when the mark fails (as a stop between them would
// leave it) no sale holding a number remains and the till stays free.
TEST_F(Venda, AStartThatCannotMarkTheTillLeavesNoSale)
{
  Executa("create or replace function falha_caixa() returns trigger language plpgsql as $$ begin raise "
          "exception 'caixa bloqueado'; end $$; create trigger falha_caixa before update on caixa for each row "
          "execute function falha_caixa()");
  presenter->vistos.clear();
  EXPECT_EQ(PDV::IniciaVenda(), 0);
  Executa("drop trigger falha_caixa on caixa");
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Impossível Iniciar a Venda!")});
  EXPECT_EQ(Texto("select count(*) from venda"), "0");
  EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
  EXPECT_EQ(estacao->LinhaCaixa().FieldByName("status").AsString(), "Livre") << "the data module's row as stored";
  EXPECT_GT(Inicia(), 0) << "and the next start works";
}

// A failure after the sale row is stored and the till marked (here the consumer's window) is shown, and the
// start still answers the sale it made, which stays open on the till.
TEST_F(Venda, AFailureAfterTheSaleIsStoredAnswersItsNumber)
{
  Executa("update configuracao set pdvsolicitarcpfvenda = true");
  RelerConfiguracao();
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) -> bool { throw bv::Exception(QStringLiteral("janela falhou")); });
  presenter->vistos.clear();
  const int codvenda = PDV::IniciaVenda();
  ASSERT_GT(codvenda, 0);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSolicitaCPFVenda"});
  EXPECT_EQ(presenter->Textos(), QStringList{"janela falhou"});
  EXPECT_EQ(presenter->vistos.back().Tipo, bv::TAPressioneESC);
  EXPECT_EQ(Texto("select status || '|' || codvenda from caixa"), QStringLiteral("Em Venda|%1").arg(codvenda));
  EXPECT_EQ(Texto("select count(*) from venda where codvenda = :v", {{"v", codvenda}}), "1");
}

// A database that is down or has gone silent: F2 ends with the program's message (the driver's text in
// the error log), and a silent one is waited for once, within its limit, with no new connect added to it.
TEST_F(VendaEstacao, AStartWithTheDatabaseDownOrSilentShowsTheProgramsMessage)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/venda-banco/");
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  for (bool silencioso : {false, true}) {
    SCOPED_TRACE(silencioso ? "silent" : "down");
    SetUp();
    QFile::remove(pasta + QStringLiteral("pdv.log"));
    auto relay = std::make_unique<bvtest::fakes::Relay>(bvtest::PgSchema().port);
    const int porta = relay->Port();
    if (!silencioso) relay.reset(); // nobody listens there any more
    bv::db::Connection& conexao = *Conexao();
    conexao.Disconnect();
    conexao.SetPort(porta);
    conexao.SetCommandTimeout(1);
    if (silencioso) {
      conexao.Connect();
      RelerCaixa();
      relay->Freeze(true);
    }
    const int conexoes = relay ? relay->Conexoes() : 0;
    presenter->vistos.clear();
    EXPECT_EQ(PDV::IniciaVenda(), 0);
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Erro de Conexão com o Banco de Dados")});
    if (relay) EXPECT_EQ(relay->Conexoes(), conexoes) << "no connect added to the wait";
    QFile f(pasta + QStringLiteral("pdv.log"));
    const QString log = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    EXPECT_TRUE(log.contains(QStringLiteral("PDV.IniciaVenda"))) << log.toStdString();
    EXPECT_TRUE(log.contains(silencioso ? QStringLiteral("não respondeu") : QString::number(porta)))
        << log.toStdString();
    if (relay) relay->Freeze(false);
    TearDown();
  }
  bv::app::SetArquivoPrograma(QString());
  SetUp();
}

// The link going silent inside the start's transaction, as the sale is written or as the till is marked:
// the operator is told once, with no new connection waited for first; with the link back no sale is left,
// the till is free and the next start works.
TEST_F(VendaEstacao, ALinkLostAsTheSaleIsWrittenIsToldWithoutAnotherWait)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/venda-ligacao/");
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  for (const char* trecho : {"insert into venda", "update caixa"}) {
    SCOPED_TRACE(trecho);
    SetUp();
    QFile::remove(pasta + QStringLiteral("pdv.log"));
    ASSERT_TRUE(bv::pdv::VerificaOperadorAberto()) << "the shift open before the link goes";
    bvtest::fakes::Relay relay(bvtest::PgSchema().port);
    bv::db::Connection& conexao = *Conexao();
    int conexoes = -1;
    bvtest::CongelaNoComando(
        relay, conexao,
        [t = QString::fromLatin1(trecho)](const QString& texto, bv::db::TTraceFlag flag) {
          return (flag == bv::db::tfQExecute || flag == bv::db::tfQPipelined) && texto.contains(t, Qt::CaseInsensitive);
        },
        conexoes);
    presenter->vistos.clear();
    EXPECT_EQ(PDV::IniciaVenda(), 0);
    bv::db::Connection::SetMonitor(nullptr);
    EXPECT_GE(conexoes, 1) << "the link went silent in the start";
    EXPECT_EQ(relay.Conexoes(), conexoes) << "no new connection waited for before the operator was told";
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Erro de Conexão com o Banco de Dados")});
    QFile f(pasta + QStringLiteral("pdv.log"));
    const QString log = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    EXPECT_EQ(log.count(QStringLiteral("PDV.IniciaVenda")), 1) << log.toStdString();
    relay.Freeze(false);
    relay.Cut();
    conexao.Disconnect();
    conexao.SetPort(bvtest::PgSchema().port);
    conexao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
    EXPECT_EQ(Texto("select count(*) from venda"), "0");
    EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
    presenter->vistos.clear();
    EXPECT_GT(Inicia(), 0) << "the next start works";
    EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
    TearDown();
  }
  bv::app::SetArquivoPrograma(QString());
  SetUp();
}

TEST_F(Venda, ReleasingResetsTheTillAndTheScreen)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  PDV::LiberaCaixa();
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "fecha"})) << "under the loading window";
  EXPECT_EQ(Texto("select status || '|' || codvenda || '|'  from caixa"), "Livre||");
  EXPECT_TRUE(estacao->TelaVenda().Venda.IsEmpty());
  EXPECT_TRUE(estacao->TelaVenda().ItensVenda.IsEmpty());
  EXPECT_EQ(tela.totais, (QStringList{"0,00", "R$ 0,00", "R$ 0,00", "R$ 0,00"}));
  EXPECT_EQ(tela.texto, " Caixa Livre...., Pressione F2.");
  EXPECT_EQ(Itens(codvenda).size(), 1) << "the sale itself stays";
  for (bool ativa : {false, true}) {
    SCOPED_TRACE(ativa ? "active" : "inactive");
    tela.ativa = ativa;
    tela.focos = 0;
    PDV::LiberaCaixa();
    EXPECT_EQ(Texto("select status from caixa"), "Livre") << "releasing twice is harmless";
    EXPECT_EQ(tela.focos, ativa ? 1 : 0) << "the search edit takes the focus only in the active window";
  }
  tela.ativa = false;

  // The till row read again from the database first: one changed behind the station's back names the sale.
  const QString numero = QString::number(codvenda);
  for (const QString& codigo : {QStringLiteral("x"), QString(), numero}) {
    SCOPED_TRACE(codigo.toStdString());
    Executa(QStringLiteral("update caixa set codvenda = :c, status = 'Em Venda'"), {{"c", codigo}});
    PDV::AtualizaVendaAberta();
    const int linhas = codigo == numero ? 1 : 0;
    EXPECT_EQ(estacao->TelaVenda().Venda.RecordCount(), linhas)
        << "a till row naming no number shows no sale";
    EXPECT_EQ(estacao->TelaVenda().ItensVenda.RecordCount(), linhas);
  }
  Executa("update caixa set codvenda = '', status = 'Livre'");
}

// The search edit refusing the focus as the till is released: the release is done, the failure goes to the
// error log only.
TEST_F(Venda, AFocusRefusedOnReleaseIsLoggedAndNotShown)
{
  Inicia();
  QFile::remove(TFuncoesUteis::ArquivoLog());
  tela.ativa = true;
  tela.falhaFoco = true;
  presenter->vistos.clear();
  EXPECT_NO_THROW(PDV::LiberaCaixa());
  tela.falhaFoco = false;
  tela.ativa = false;
  EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
  EXPECT_EQ(tela.texto, " Caixa Livre...., Pressione F2.");
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  const QString registros = bvtest::LogDeErros();
  EXPECT_TRUE(registros.contains(QString::fromUtf8("Função      : EditPesquisaProduto\r\n")) &&
              registros.contains(QStringLiteral("campo de pesquisa sem foco")))
      << registros.toStdString();
}

// The database refusing the till's release: the failure goes to the error log under the routine's name and
// on to the caller, and the till row keeps what the database holds.
TEST_F(Venda, AReleaseTheDatabaseRefusesIsLoggedAndPassedOn)
{
  const int codvenda = Inicia();
  QFile::remove(TFuncoesUteis::ArquivoLog());
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("caixa"), QStringLiteral("table"));
    EXPECT_ANY_THROW(PDV::LiberaCaixa());
  }
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "fecha"})) << "the loading window taken down";
  const QString registros = bvtest::LogDeErros();
  EXPECT_TRUE(registros.contains(QString::fromUtf8("Função      : LiberaCaixa\r\n")) &&
              registros.contains(QStringLiteral("caixa")))
      << registros.toStdString();
  EXPECT_EQ(Texto("select status || '|' || codvenda from caixa"), QStringLiteral("Em Venda|%1").arg(codvenda));
}

// The totals recomputed in the database from the items not cancelled, then the screen read again: the
// stored totals and the screen's sale row agree, the cancelled item still listed at a staffed till.
TEST_F(Venda, RecomputingTheTotalsStoresThemAndShowsTheSaleAgain)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  const bvtest::Parametros v{{"v", codvenda}};
  Executa("update produtovenda set statusatualizado = true where codvenda = :v and codproduto = 1", v);
  Executa("update venda set valortotalproduto = 0, valortotalnf = 0 where codvenda = :v", v);
  PDV::AtualizaTotalVendaAberta(codvenda);
  EXPECT_EQ(Texto("select (v.valortotalproduto = pv.valortotal) || '|' || (v.valortotalnf = pv.valortotal) || '|' "
                  "|| (pv.valortotal > 0) from venda v join produtovenda pv on pv.codvenda = v.codvenda and "
                  "pv.codproduto = 2 where v.codvenda = :v",
                  v),
            "true|true|true");
  bv::db::Query& venda = estacao->TelaVenda().Venda;
  EXPECT_EQ(venda.FieldByName("codvenda").AsInteger(), codvenda);
  EXPECT_DOUBLE_EQ(venda.FieldByName("valortotalnf").AsFloat(),
                   Texto("select valortotalnf from venda where codvenda = :v", v).toDouble());
  EXPECT_EQ(estacao->TelaVenda().ItensVenda.RecordCount(), 2);
  EXPECT_EQ(estacao->TelaVenda().ItensVenda.FieldByName("codproduto").AsInteger(), 2);
}

// The seller is on the sale: the one chosen in the seller window when the shop asks for one, or the one
// the caller gives, with no window.
TEST_F(Venda, TheSaleTakesItsSeller)
{
  Executa("delete from vendedor; insert into vendedor (codvendedor, nome, codfuncionario, inativo) values "
          "(1, 'Ana', 5, false), (2, 'Caio', 5, false)");
  Liga("configuracao", "informavendedorcupomfiscal");
  const auto vendedor = [](int codvenda) {
    return Texto("select coalesce(codvendedor, 0) from venda where codvenda = :v", {{"v", codvenda}});
  };
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TPedidoSelecionaVendedor&>(p).codvendedor = 2;
    return true;
  });
  int codvenda = Inicia();
  EXPECT_EQ(vendedor(codvenda), "2");
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaVendedor"});
  PDV::LiberaCaixa();

  presenter->janelasVistas.clear();
  codvenda = PDV::IniciaVenda(QStringLiteral("item"), 1);
  EXPECT_EQ(vendedor(codvenda), "1");
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "a seller given asks for none";
  PDV::LiberaCaixa();

  // A compulsory seller, chosen in the window: the sale starts with them.
  Liga("configuracao", "bloqueiavendasemvendedor");
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TPedidoSelecionaVendedor&>(p).codvendedor = 1;
    return true;
  });
  presenter->vistos.clear();
  codvenda = Inicia();
  EXPECT_EQ(vendedor(codvenda), "1");
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
}

// A cancelled item stays in the list of a staffed till and leaves a kiosk's; with touch grids releasing
// the till shows the product groups again.
TEST_F(Venda, TheItemListAtAKioskAndTheTouchGroupsOnRelease)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  Executa("update produtovenda set statusatualizado = true where codvenda = :v and codproduto = 1",
          {{"v", codvenda}});
  for (const auto& [quiosque, linhas] : {std::pair{false, 2}, std::pair{true, 1}}) {
    SCOPED_TRACE(quiosque);
    Executa(quiosque ? "update caixa set autoatendimento = true" : "update caixa set autoatendimento = false");
    RelerCaixa();
    PDV::AtualizaVendaAberta();
    bv::db::Query& itens = estacao->TelaVenda().ItensVenda;
    EXPECT_EQ(itens.RecordCount(), linhas);
    EXPECT_EQ(itens.FieldByName("codproduto").AsInteger(), 2) << "the last item is the current one";
  }
  Executa("update caixa set autoatendimento = false");
  RelerCaixa();
  // The list's bar code is the item's own, else the product's code; the rows go by the item number.
  ASSERT_TRUE(PDV::RegistraProduto(2, 1, 5.49, 0, 0, QStringLiteral("7890000000024"), QString(), false, 0));
  Executa("update produtovenda set codigobarra = null where codvenda = :v and codproduto = 1", {{"v", codvenda}});
  Executa("update produtovenda set codprodutovenda = 10 - codprodutovenda where codvenda = :v", {{"v", codvenda}});
  PDV::AtualizaVendaAberta();
  {
    bv::db::Query& itens = estacao->TelaVenda().ItensVenda;
    QStringList linhas;
    for (itens.First(); !itens.Eof(); itens.Next())
      linhas << itens.FieldByName("codprodutovenda").AsString() + '|' + itens.FieldByName("codigobarra").AsString() +
                    '|' + itens.FieldByName("statusatualizado").AsString();
    EXPECT_EQ(linhas, (QStringList{"7|7890000000024|", "8|2|", "9|1|True"}));
  }
  tela.paginaGrupos = 0;
  PDV::LiberaCaixa();
  EXPECT_EQ(tela.paginaGrupos, 0);
  Liga("configuracao", "pdvtouch");
  PDV::LiberaCaixa();
  EXPECT_EQ(tela.paginaGrupos, 1);
}

// The product list the items are found in is read again at a sale's start only when the catalogue moved
// on since it was read: a start in an unchanged shop reads no product, whatever the catalogue's size; a
// price, a bar code, a unit or the saleable-only setting changed elsewhere reaches the next sale, and so
// does the inactive products' setting; a balance moved by selling is no change of the list.
TEST_F(VendaEstacao, ASaleStartReadsTheProductListAgainOnlyWhenTheCatalogueChanged)
{
  const auto inicia = [&] {
    QStringList textos;
    bvtest::IdasAoBanco([&] { Inicia(); }, &textos);
    return !textos.filter(QStringLiteral("as versaolista")).isEmpty();
  };
  EXPECT_TRUE(inicia()) << "a station's first sale reads the list";
  PDV::LiberaCaixa();
  const struct {
    const char* mudanca;
    bool le;
    const char* item; // the product 2 registered by its bar code afterwards
  } casos[] = {
      {nullptr, false, "2 x 1 = 5.49"},
      {"update produto set quantidade = quantidade - 1 where codproduto = 2", false, "2 x 1 = 5.49"},
      {"update produto set preco = 6.49 where codproduto = 2", true, "2 x 1 = 6.49"},
      {"update codigobarra set fatorbaixa = 3 where codigobarra = '7890000000024'", true, "2 x 3 = 19.47"},
      {"insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (3, '7890000000031', 1)", true,
       "2 x 3 = 19.47"},
      {"update unidademedida set vendafracionada = true where nomenclatura = 'UN'", true, "2 x 3 = 19.47"},
      {"update configuracao set pdvsomentecomercializavel = false", true, "2 x 3 = 19.47"},
      {"update configuracao set pdvexibeprodutoinativo = true", true, "2 x 3 = 19.47"},
      {nullptr, false, "2 x 3 = 19.47"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mudanca ? c.mudanca : "nothing changed");
    if (c.mudanca) Executa(QString::fromUtf8(c.mudanca));
    RelerConfiguracao();
    EXPECT_EQ(inicia(), c.le);
    ASSERT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER")) << presenter->Textos().join(" | ").toStdString();
    EXPECT_EQ(Itens(estacao->CodVenda()), QStringList{c.item});
    PDV::LiberaCaixa();
  }
}

// A sale taken up again reads the product list again when the catalogue changed meanwhile.
TEST_F(VendaEstacao, ASaleTakenUpAgainReadsTheChangedCatalogue)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
  PDV::LiberaCaixa();
  Executa("update produto set preco = 6.49 where codproduto = 2");
  PDV::RecuperaVendaAberta(codvenda);
  ASSERT_EQ(estacao->CodVenda(), codvenda);
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER")) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Itens(codvenda), (QStringList{"2 x 1 = 5.49", "2 x 1 = 6.49"}));
}

// With the resale price in use, the start asks which price the sale takes: "Sim" the normal one, "Não" the
// resale one. The offline warning reads as a whole, and "Não" to it refuses the start.
TEST_F(Venda, TheResalePriceQuestionAndTheOfflineWarningReadAsWritten)
{
  Executa("update configuracao set pdvutilizaprecorevenda = true");
  RelerConfiguracao();
  const QString pergunta = QString::fromUtf8("Deseja Utilizar O Preço Normal Para Essa Venda? ");
  for (const bool sim : {true, false}) {
    SCOPED_TRACE(sim ? "Sim" : "Não");
    presenter->vistos.clear();
    presenter->respostas[pergunta] = sim;
    tela.PrecoRevenda = sim;
    Inicia();
    EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
    EXPECT_EQ(presenter->Tipos(), std::vector{bv::TASimNao});
    EXPECT_EQ(tela.PrecoRevenda, !sim);
    PDV::LiberaCaixa();
  }

  Executa("update configuracao set pdvutilizaprecorevenda = false; update configuracao2 set "
          "pdv_alerta_atualizacaooffline = 30; update caixa set pdvoffline = true, ip = '10.0.0.1', nomedb = "
          "'loja', ultimaatualizacao = now() - interval '45 minutes 10 seconds'");
  RelerConfiguracao();
  NovoModulo(); // the till row read afresh
  const QString aviso = QString::fromUtf8(
      "ATENÇÃO - Este caixa está há 45 minutos sem receber atualizações do servidor\r\nEssa falta de "
      "comunicação poderá resultar em você vender com informações desatualizadas, como preços, tributações, "
      "descrições, entre outros campos divergentes! \r\n\r\nRecomendamos entrar em contato com o suporte "
      "técnico!\r\n Deseja Continuar efetuando a venda?\r\n\r\n\r\n.");
  presenter->vistos.clear();
  presenter->respostas[aviso] = false;
  EXPECT_EQ(PDV::IniciaVenda(), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{aviso});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TASimNao});
  EXPECT_EQ(Texto("select status from caixa"), "Livre");
  presenter->vistos.clear();
  presenter->respostas[aviso] = true;
  tela.PrecoRevenda = true; // without the resale price in use the start leaves it as it was
  Inicia();
  EXPECT_EQ(presenter->Textos(), QStringList{aviso});
  EXPECT_TRUE(tela.PrecoRevenda);
}

// The warning comes only past the setting's minutes: as many minutes as the setting ask nothing.
TEST_F(Venda, TheOfflineWarningComesOnlyPastTheSettingsMinutes)
{
  Executa("update configuracao2 set pdv_alerta_atualizacaooffline = 30; update caixa set pdvoffline = true, ip = "
          "'10.0.0.1', nomedb = 'loja'");
  RelerConfiguracao();
  const struct {
    const char* desde; // since the last refresh, a few seconds into the minute
    bool avisa;
  } casos[] = {{"30 minutes 5 seconds", false}, {"31 minutes 5 seconds", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desde);
    Executa(QStringLiteral("update caixa set ultimaatualizacao = now() - interval '%1'").arg(QLatin1String(c.desde)));
    NovoModulo();
    presenter->vistos.clear();
    presenter->respostas.clear();
    for (const QString& t : {QStringLiteral("30"), QStringLiteral("31")})
      presenter->respostas[QStringLiteral("ATENÇÃO - Este caixa está há ") + t +
                           QString::fromUtf8(" minutos sem receber atualizações do servidor\r\nEssa falta de "
                                             "comunicação poderá resultar em você vender com informações "
                                             "desatualizadas, como preços, tributações, descrições, entre "
                                             "outros campos divergentes! \r\n\r\nRecomendamos entrar em "
                                             "contato com o suporte técnico!\r\n Deseja Continuar efetuando a "
                                             "venda?\r\n\r\n\r\n.")] = true;
    Inicia();
    EXPECT_EQ(presenter->Textos().size(), c.avisa ? 1 : 0) << presenter->Textos().join(" | ").toStdString();
    if (c.avisa) EXPECT_TRUE(presenter->Textos().value(0).contains(QStringLiteral(" 31 minutos ")));
    PDV::LiberaCaixa();
  }
  // A till not set up for offline work warns of no age, however old its last refresh.
  for (const char* sql : {"update caixa set pdvoffline = false", "update caixa set pdvoffline = true, ip = '  '",
                          "update caixa set ip = '10.0.0.1', nomedb = ' '"}) {
    SCOPED_TRACE(sql);
    Executa(QString::fromLatin1(sql) + QStringLiteral(", ultimaatualizacao = now() - interval '3 days'"));
    NovoModulo();
    presenter->vistos.clear();
    Inicia();
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
    PDV::LiberaCaixa();
  }
  Executa("update caixa set pdvoffline = true, ip = '10.0.0.1', nomedb = 'loja'");
  // The setting at 0 warns of no age at all.
  Executa("update configuracao2 set pdv_alerta_atualizacaooffline = 0; update caixa set ultimaatualizacao = "
          "now() - interval '3 days'");
  RelerConfiguracao();
  NovoModulo();
  presenter->vistos.clear();
  Inicia();
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
}

TEST_F(Venda, TheFinishedSalesNumberAndChangeStayUntilTheNextSale)
{
  Inicia();
  PDV::LiberaCaixa();
  PDV::ExibeUltimaVenda(41, 1234.5);
  PDV::LiberaCaixa();
  EXPECT_EQ(tela.ultimaVenda, "41");
  EXPECT_EQ(tela.ultimoTroco, "R$ 1.234,50") << "releasing the till keeps them";
  Inicia();
  EXPECT_EQ(tela.ultimaVenda, QString());
  EXPECT_EQ(tela.ultimoTroco, QString());
}

TEST_F(Venda, AnOpenSaleIsOfferedAgainAtStart)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("3*7890000000017", "ENTER"));
  const QString total =
      Texto("select valortotalnf from venda where codvenda = :codvenda", {{"codvenda", codvenda}});
  EXPECT_EQ(total.toDouble(), 62.19);

  const QString pergunta = QString::fromUtf8("Existe uma operação Em Venda, deseja recuperá-la?");
  const QString recusa = QString::fromUtf8("Atenção, Existe uma operação que não foi finalizada, acesse o menu "
                                            "Movimento para finalizar, inutilizar ou cancelar a operação");
  const struct {
    const char* nome;
    const char* antes;
    bool sim;
    QStringList mensagens;
    bool recupera;
    const char* status = "Em Venda"; // the till row's, as the program left it
    const char* numero = nullptr;     // the till row's sale number text; the sale's when none
  } casos[] = {
      // A sale number that is not one is sale 0: asked about, then the till is released either way.
      {"a number that is none, taken up", nullptr, true, {pergunta}, false, "Em Venda", "x1"},
      {"a number that is none, refused", nullptr, false, {pergunta, recusa}, false, "Em Venda", ""},
      {"taken up", nullptr, true, {pergunta}, true},
      {"left in error as it started", nullptr, true, {pergunta}, true, "Erro iniciavenda"},
      // A free till is only released: no question, whatever number its row still holds.
      {"free", nullptr, true, {}, false, "Livre"},
      {"refused",
       nullptr,
       false,
       {pergunta,
        QString::fromUtf8("Atenção, Existe uma operação que não foi finalizada, acesse o menu Movimento "
                          "para finalizar, inutilizar ou cancelar a operação")},
       false},
      {"already invoiced", "insert into nfce (codvenda, status) values (:v, 'Transmitida')", true, {}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The program was killed during the sale: a new data module finds the till row as it was left.
    Executa("update caixa set status = :s, codvenda = :v",
            {{"s", QString::fromUtf8(c.status)},
             {"v", c.numero ? QString::fromLatin1(c.numero) : QString::number(codvenda)}});
    if (c.antes) Executa(QString::fromUtf8(c.antes), {{"v", codvenda}});
    // A total the stop left behind its items: taken up, the sale is summed again.
    if (c.recupera) Executa("update venda set valortotalnf = 0 where codvenda = :v", {{"v", codvenda}});
    NovoModulo();
    presenter->vistos.clear();
    presenter->respostas[pergunta] = c.sim;
    tela.texto = "antes";
    PDV::RecuperaVendaAberta(0);
    // Already invoiced: finished without taking it up, and the operator told which sale it was.
    const QStringList oferta{
        QStringLiteral("A Venda %1 (NFC-e 41, R$ 62,19) Foi Finalizada ao Iniciar o Caixa. Deseja Imprimir o Cupom?")
            .arg(codvenda)};
    EXPECT_EQ(presenter->Textos(), c.antes ? oferta : c.mensagens);
    if (!c.antes)
      for (const auto& p : presenter->vistos)
        EXPECT_EQ(p.Tipo, p.Texto == pergunta ? bv::TASimNao : bv::TAPressioneESC) << p.Texto.toStdString();
    if (c.recupera) {
      EXPECT_EQ(Texto("select status || '|' || codvenda from caixa"),
                QStringLiteral("Em Venda|%1").arg(codvenda));
      EXPECT_EQ(estacao->TelaVenda().Venda.FieldByName("codvenda").AsInteger(), codvenda);
      EXPECT_DOUBLE_EQ(estacao->TelaVenda().Venda.FieldByName("valortotalnf").AsFloat(), 62.19);
      EXPECT_EQ(estacao->TelaVenda().ItensVenda.RecordCount(), 2);
      EXPECT_EQ(estacao->TelaVenda().ItensVenda.FieldByName("codprodutovenda").AsInteger(), 2) << "on the last item";
      EXPECT_EQ(tela.texto, QString()) << "status 1";
    } else {
      EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
      EXPECT_TRUE(estacao->TelaVenda().Venda.IsEmpty());
    }
  }
}

// The link goes silent while a sale found issued at start is posted to the cash book: the operator is told
// at the statement's own limit, with no new connection waited for, the till keeps the sale, and the next
// start posts it and frees the till.
TEST_F(Venda, ALinkLostWhilePostingASaleIssuedBeforeTheStartKeepsItForTheNextStart)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  Executa("update caixa set status = 'Em Venda', codvenda = :v", {{"v", QString::number(codvenda)}});
  Executa("insert into nfce (codvenda, status) values (:v, 'Transmitida')", {{"v", codvenda}});
  NovoModulo();
  bvtest::fakes::Relay relay(bvtest::PgSchema().port);
  bv::db::Connection& conexao = *Conexao();
  int conexoes = -1;
  bvtest::CongelaNoComando(relay, conexao, [](const QString& texto, bv::db::TTraceFlag flag) {
    return (flag == bv::db::tfQExecute || flag == bv::db::tfQPipelined) && texto.contains(QStringLiteral("livrocaixa"));
  }, conexoes);
  presenter->vistos.clear();
  bv::TGuarda::Protege("PDV.IniciaVenda", QStringLiteral("Impossível Iniciar a Venda!"),
                       [] { PDV::RecuperaVendaAberta(0); });
  bv::db::Connection::SetMonitor(nullptr);
  EXPECT_GE(conexoes, 1) << "the link went silent in the posting";
  EXPECT_EQ(relay.Conexoes(), conexoes) << "no new connection waited for before the operator was told";
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Erro de Conexão com o Banco de Dados")});
  relay.Freeze(false);
  relay.Cut();
  conexao.Disconnect();
  conexao.SetPort(bvtest::PgSchema().port);
  conexao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
  EXPECT_EQ(Texto("select status || '|' || codvenda from caixa"), QStringLiteral("Em Venda|%1").arg(codvenda));

  NovoModulo();
  presenter->vistos.clear();
  PDV::RecuperaVendaAberta(0);
  EXPECT_EQ(presenter->Textos().size(), 1);
  EXPECT_TRUE(presenter->Textos().value(0).startsWith(QStringLiteral("A Venda %1 ").arg(codvenda)))
      << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
}

TEST_F(VendaEstacao, TheStatusLineAndItsPrompts)
{
  const struct {
    uint8_t status;
    bool codigoItem;
    const char* texto;
  } casos[] = {
      {0, false, " Caixa Livre...., Pressione F2."},
      {0, true, " Caixa Livre...., Pressione F2 ou Digite o Código do Item."},
      {1, false, ""},
      {2, false, " Abra o operador...., Pressione F12."},
      {3, false, ""},
      {4, false, "digitado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(int(c.status));
    Liga("configuracao", "abrircupomcodigoitem", c.codigoItem ? "true" : "false");
    tela.texto = "digitado";
    tela.selecionado = false;
    PDV::ExibeStatusCaixa(c.status);
    EXPECT_EQ(tela.texto, QString::fromUtf8(c.texto));
    EXPECT_TRUE(tela.selecionado);
    EXPECT_EQ(PDV::ValidaTextoPesquisa(QString::fromUtf8(c.texto)), c.status == 4);
  }
  PDV::ExibeStatusCaixa(3, true);
  EXPECT_FALSE(tela.selecionado);
  EXPECT_TRUE(PDV::ValidaTextoPesquisa("7890000000017"));
  TelaPrincipal = nullptr;
  PDV::ExibeStatusCaixa(0); // no window: nothing happens

  EXPECT_DOUBLE_EQ(PDV::DivideArredondando(10, 3), 3.33);
  EXPECT_DOUBLE_EQ(PDV::DivideArredondando(1, 0), 0);
  EXPECT_DOUBLE_EQ(PDV::DivideArredondando(0.125, 1), 0.12);
}

TEST_F(Venda, ScreenSettingsFromTheColourTableAndTheTillRow)
{
  const struct {
    const char* texto;
    bool ok;
    uint32_t rgb;
  } cores[] = {{"clWhite", true, 0xFFFFFF}, {"clred", true, 0xFF0000}, {"$000000FF", true, 0xFF0000},
               {"$00D89766", true, 0x6697D8}, {"$00GG0000", false, 0}, {"azul", false, 0}, {"", false, 0}};
  for (const auto& c : cores) {
    uint32_t rgb = 0;
    EXPECT_EQ(PDV::CorDeTexto(c.texto, rgb), c.ok) << c.texto;
    if (c.ok) EXPECT_EQ(rgb, c.rgb) << c.texto;
  }
  Executa("insert into configuracaocorcaixa (corp1fundo, corp2fundo, textocabecalho) values ('$000000FF', '', "
          "'Mercado'); update caixa set tamanhofontelistaprodutos = 1, negritofontelistaprodutos = true, "
          "emcontigencia = true, largura_descricao = 40");
  RelerCaixa();
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  PDV::CarregaConfiguracaoCores();
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "fecha"})) << "under the loading window";
  const TConfiguracaoTela& t = tela.configuracao;
  EXPECT_TRUE(t.p1Fundo.definida);
  EXPECT_FALSE(t.p2Fundo.definida) << "an empty colour leaves its target";
  EXPECT_EQ(t.textoCabecalho, "Mercado");
  EXPECT_TRUE(t.rotulosBrancos) << "pure red header";
  EXPECT_EQ(t.tamanhoFonteLista, 8);
  EXPECT_TRUE(t.negritoLista);
  EXPECT_TRUE(t.contingencia);
  EXPECT_FALSE(t.recargaCelular);
  EXPECT_EQ(t.larguras[2], 40);
  // A red that is not pure keeps the labels red; a size of 2 is the till's own; out of contingency.
  Executa("update configuracaocorcaixa set corp1fundo = '$000000FE'; update caixa set tamanhofontelistaprodutos "
          "= 2, negritofontelistaprodutos = false, emcontigencia = false, largura_item = 11, largura_codigo = 12, "
          "largura_descricao = 13, largura_quantidade = 14, largura_un = 15, largura_unitario = 16, largura_total = "
          "17; update configuracao set pdvrecargacelular = true");
  RelerCaixa();
  RelerConfiguracao();
  PDV::CarregaConfiguracaoCores();
  EXPECT_TRUE(t.p1Fundo.definida);
  EXPECT_FALSE(t.rotulosBrancos);
  EXPECT_EQ(t.tamanhoFonteLista, 2);
  EXPECT_FALSE(t.negritoLista);
  EXPECT_FALSE(t.contingencia);
  EXPECT_TRUE(t.recargaCelular);
  EXPECT_EQ(t.larguras, (std::array<int, 7>{11, 12, 13, 14, 15, 16, 17}))
      << "item, bar code, description, quantity, unit, unit value, total";
}

} // namespace

} // namespace test_venda
