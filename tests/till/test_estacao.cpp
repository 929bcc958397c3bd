// The station context over the main data module: the till row and the operator as records as their
// datasets hold them, the open sale, the settings by key, and a test's station installed in its place.
#include "ambiente_caixa.h"
#include "frame/bvEncerramento.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uVerificaCaixa.h"
#include "support/bvTestEstacao.h"
#include "support/fakes/bvRelayTcp.h"
#include "till/bvEstacao.h"
#include "till/uListaCaixas.h"
#include "till/uPDVInterno.h"

#include <QDir>

#include <memory>

namespace test_estacao {

namespace {

// The data module's own station is what is tested: on the main data module.
class Estacao : public bvtest::AmbienteCaixa {
protected:
  Estacao() : AmbienteCaixa(Posto::Modulo) {}
};

TEST_F(Estacao, TheDataModulesStationReadsItsDatasetsByMember)
{
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  EXPECT_EQ(&e.Conexao(), dm->GetConn());
  const TCaixa& c = e.Caixa();
  EXPECT_EQ(c.Codcaixa, 1);
  EXPECT_EQ(c.Numerocaixa, QStringLiteral("007"));
  EXPECT_EQ(c.Codmodeloserie, 1);
  EXPECT_EQ(c.Status, QStringLiteral("Livre"));
  EXPECT_EQ(e.CodVenda(), 0);
  EXPECT_EQ(e.DataVenda(), TDateTime());
  EXPECT_EQ(e.CodVendaTela(), 0);

  const TFuncionario& f = e.Operador();
  EXPECT_EQ(f.Codfuncionario, 5);
  EXPECT_EQ(f.Nome, QStringLiteral("Ana Operadora"));
  EXPECT_TRUE(f.Administrador);
  EXPECT_TRUE(f.Senha.isEmpty()) << "the password is never read";

  // A sale opened: the till's datasets follow, and so does the station.
  const int codvenda = Inicia();
  EXPECT_EQ(e.CodVenda(), codvenda);
  EXPECT_EQ(e.CodVendaTela(), codvenda);
  EXPECT_EQ(e.Caixa().Status, QStringLiteral("Em Venda"));
  EXPECT_EQ(e.Caixa().Codvenda.trimmed(), QString::number(codvenda));
  EXPECT_NE(e.DataVenda(), TDateTime());

  // A change of the row made elsewhere is read on demand.
  Executa("update caixa set numerocaixa = '008' where codcaixa = 1");
  EXPECT_EQ(e.Caixa().Numerocaixa, QStringLiteral("007"));
  EXPECT_EQ(e.Caixa(true).Numerocaixa, QStringLiteral("008"));

  // The settings by key, on the data module's settings rows.
  EXPECT_FALSE(e.Configuracao("pdvtouch"));
  Executa("update configuracao set pdvtouch = true");
  dm->TabConfiguracao.Close();
  EXPECT_TRUE(e.Configuracao("pdvtouch"));
  EXPECT_TRUE(bv::pdv::Configuracao("pdvtouch")) << "the till's own reader agrees";
  PDV::LiberaCaixa();
  EXPECT_EQ(e.CodVenda(), 0);
}

// Another till in a sale of its own keeps its row as this station's till is released.
// The offline warning reads the till row's last refresh again: one stored while the seller window was open
// counts, whichever way it moved.
TEST_F(Estacao, TheOfflineWarningReadsTheLastRefreshStoredDuringTheSellerWindow)
{
  Executa("update configuracao set informavendedorcupomfiscal = true; update configuracao2 set "
          "pdv_alerta_atualizacaooffline = 30; update caixa set pdvoffline = true, ip = '10.0.0.1', nomedb = "
          "'loja'");
  const struct {
    const char *antes, *durante;
    bool avisa;
  } casos[] = {{"3 days", "1 minute", false}, {"1 minute", "3 days", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.durante);
    Executa(QStringLiteral("update caixa set status = 'Livre', codvenda = '', ultimaatualizacao = now() - "
                           "interval '%1'")
                .arg(QLatin1String(c.antes)));
    NovoModulo();
    RelerConfiguracao();
    presenter->janelas.push_back([&c](bv::ui::PedidoJanela&) {
      Executa(QStringLiteral("update caixa set ultimaatualizacao = now() - interval '%1'")
                  .arg(QLatin1String(c.durante)));
      return false;
    });
    presenter->vistos.clear();
    presenter->respostas.clear(); // the warning, when it comes, answered "Não"
    EXPECT_EQ(PDV::IniciaVenda() > 0, !c.avisa);
    EXPECT_EQ(presenter->Textos().size(), c.avisa ? 1 : 0) << presenter->Textos().join(" | ").toStdString();
    if (c.avisa)
      EXPECT_TRUE(presenter->Textos().value(0).startsWith(QString::fromUtf8("ATENÇÃO - Este caixa")));
  }
}

TEST_F(Estacao, ReleasingFreesThisTillsRowAlone)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento) values (2, '008', 1, 'Em Venda', '77', false, false, false)");
  Inicia();
  PDV::LiberaCaixa();
  EXPECT_EQ(bvtest::Texto(*dm->GetConn(), "select string_agg(codcaixa || ':' || status || '|' || codvenda, ',' "
                                          "order by codcaixa) from caixa"),
            "1:Livre|,2:Em Venda|77");
}

// A till whose link went silent waits for the hold its earlier session, alive at the server, still keeps:
// meanwhile it adds no item and finishes nothing; a second station that takes the till as that session
// ends is seen at the next try, told once, and the till writes nothing more. Taken back after another
// station sold on it and left, the till tells the operator and shows the till row's own sale first.
TEST_F(Estacao, ATillWithoutItsHoldWritesNothingUntilItHasItBack)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/posse-caixa/");
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  TFuncoesUteis::GravaIni(QStringLiteral("nfce"), QStringLiteral("codcaixa"), QStringLiteral("1"));
  bv::db::Connection& conexao = *dm->GetConn();
  bvtest::fakes::Relay relay(bvtest::PgSchema().port);
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  const auto sessao = [&] { return bvtest::Texto(conexao, "select pg_backend_pid()"); };
  // The station's session through the relay, the till held on it; the link then dies unheard and the next
  // call runs on a new session, the earlier one still alive at the server.
  const auto tomaCaixa = [&] {
    conexao.SetOnReconnect({});
    conexao.Disconnect();
    conexao.SetPort(relay.Port());
    conexao.SetCommandTimeout(1);
    conexao.Connect();
    EXPECT_TRUE(bv::app::VerificaCaixa()) << presenter->Textos().join('|').toStdString();
  };
  const auto perdeLigacao = [&] {
    const QString anterior = sessao();
    relay.Strand();
    EXPECT_THROW(bvtest::Texto(conexao, "select 1"), bv::db::EDatabaseError);
    EXPECT_NE(sessao(), anterior);
    return anterior;
  };
  const auto termina = [&](const QString& pid) {
    EXPECT_EQ(bvtest::Texto(*outra, "select pg_terminate_backend(:p, 60000)::int", {{"p", pid.toInt()}}), "1");
  };
  const QString emUso = QString::fromUtf8("Caixa 007 em Uso por Outra Estação, Impossível Continuar!");

  tomaCaixa();
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER")) << presenter->Textos().join('|').toStdString();
  const QString primeira = perdeLigacao();
  presenter->vistos.clear();
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_FALSE(PDV::FechaVenda(codvenda, true));
  EXPECT_EQ(presenter->Textos(), QStringList(2, PDV::kCaixaAguardandoPosse));
  EXPECT_EQ(Itens(codvenda).size(), 1);

  // The earlier session ends and a second station takes the till at once.
  termina(primeira);
  bvtest::Executa(*outra, "select pg_advisory_lock(hashtext('caixa'), 1)");
  presenter->vistos.clear();
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_FALSE(PDV::FechaVenda(codvenda, true));
  EXPECT_EQ(presenter->Textos(), QStringList{emUso});
  EXPECT_TRUE(bv::app::EncerramentoSolicitado());
  EXPECT_EQ(Itens(codvenda).size(), 1);
  EXPECT_EQ(bvtest::caixa::Primeiro("select count(*) from nfce"), "0");
  bvtest::Executa(*outra, "select pg_advisory_unlock(hashtext('caixa'), 1)");
  bv::app::RedefineEncerramento();

  // Again; this time the second station sells on the till and leaves before the next try.
  tomaCaixa();
  presenter->vistos.clear();
  const QString segunda = perdeLigacao();
  termina(segunda);
  bvtest::Executa(*outra, "select pg_advisory_lock(hashtext('caixa'), 1)");
  const QString outraVenda = bvtest::Texto(
      *outra,
      "insert into venda (codcaixa, codmodeloserie, numeronf, codmovimentoacumulado, codoperador) select codcaixa, "
      "codmodeloserie, numeronf + 1, codmovimentoacumulado, codoperador from venda where codvenda = :v returning "
      "codvenda",
      {{"v", codvenda}});
  bvtest::Executa(*outra, "update caixa set status = 'Em Venda', codvenda = :v", {{"v", outraVenda}});
  bvtest::Executa(*outra, "select pg_advisory_unlock(hashtext('caixa'), 1)");
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{PDV::kCaixaRetomado});
  EXPECT_EQ(bv::pdv::Estacao().CodVendaTela(), outraVenda.toInt()) << "the till row's own sale on screen";
  EXPECT_EQ(Itens(codvenda).size(), 1);
  EXPECT_TRUE(Itens(outraVenda.toInt()).isEmpty());
  EXPECT_FALSE(bv::app::EncerramentoSolicitado());
  EXPECT_EQ(bvtest::Texto(*outra, "select coalesce(max(pid), 0) from pg_locks where locktype = 'advisory' and "
                                  "granted and classid = hashtext('caixa')::oid and objid = 1 and database = "
                                  "(select oid from pg_database where datname = current_database())"),
            sessao())
      << "held by the station again";
  presenter->vistos.clear();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER")) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Itens(outraVenda.toInt()).size(), 1) << "the item goes to the row's sale";

  conexao.SetOnReconnect({});
  conexao.Disconnect();
  conexao.SetPort(bvtest::PgSchema().port);
  conexao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
  bv::app::SetArquivoPrograma(QString());
}

TEST_F(Estacao, ATestsStationStandsInWhileItLives)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda) values "
          "(2, '012', 1, 'Em Venda', '77')");
  {
    bvtest::EstacaoTeste teste(2);
    bv::pdv::IEstacao& e = bv::pdv::Estacao();
    EXPECT_EQ(&e, &teste);
    EXPECT_NE(&e.Conexao(), dm->GetConn());
    EXPECT_EQ(e.Caixa().Numerocaixa, QStringLiteral("012"));
    EXPECT_EQ(e.CodVenda(), 77) << "the sale the till row names";
    teste.Venda = 0;
    EXPECT_EQ(e.CodVenda(), 0);
    teste.Funcionario.Codfuncionario = 9;
    EXPECT_EQ(e.Operador().Codfuncionario, 9);
    Executa("update configuracao set pdvtouch = true");
    teste.RelerConfiguracao();
    EXPECT_TRUE(e.Configuracao("pdvtouch"));
  }
  EXPECT_EQ(bv::pdv::Estacao().Caixa().Codcaixa, 1) << "the data module's station again";
}

TEST_F(Estacao, TheTillRecordFollowsItsDataset)
{
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  EXPECT_EQ(e.Caixa().Status, QStringLiteral("Livre"));
  // Edited in place, cancelled, closed and opened again: the record is the row as the dataset holds it.
  dm->QCaixa.Edit();
  dm->QCaixa.FieldByName(QStringLiteral("status")).SetAsString(QStringLiteral("Bloqueado"));
  EXPECT_EQ(e.Caixa().Status, QStringLiteral("Bloqueado"));
  dm->QCaixa.Cancel();
  EXPECT_EQ(e.Caixa().Status, QStringLiteral("Livre"));
  Executa("update caixa set numerocaixa = '009' where codcaixa = 1");
  dm->QCaixa.Close();
  EXPECT_EQ(e.Caixa().Codcaixa, 0);
  dm->QCaixa.Open();
  EXPECT_EQ(e.Caixa().Numerocaixa, QStringLiteral("009"));
  // A new data module (a new start, maybe at the same address): its row, never the record of the one before.
  Executa("update caixa set numerocaixa = '010' where codcaixa = 1");
  NovoModulo();
  EXPECT_EQ(e.Caixa().Numerocaixa, QStringLiteral("010"));
  // The row as a dataset is the data module's, opened when closed.
  dm->QCaixa.Close();
  EXPECT_EQ(&e.LinhaCaixa(), &dm->QCaixa);
  EXPECT_TRUE(dm->QCaixa.Active());
  EXPECT_EQ(e.Caixa().Codcaixa, 1);

  // A test's station reads its record once, and again when its till row's dataset changed.
  bvtest::EstacaoTeste teste(1);
  EXPECT_EQ(teste.Caixa().Numerocaixa, QStringLiteral("010"));
  Executa("update caixa set numerocaixa = '011' where codcaixa = 1");
  EXPECT_EQ(teste.Caixa().Numerocaixa, QStringLiteral("010"));
  teste.LinhaCaixa().Refresh();
  EXPECT_EQ(teste.Caixa().Numerocaixa, QStringLiteral("011"));
}

TEST_F(Estacao, BothStationsGiveTheShopTheShiftAndTheOperatorsChange)
{
  Executa("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values "
          "(7, 'Campinas', 'SP', 3509502)");
  Executa("update emitente set codcidade = 7, farmacia = true");
  Executa("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
          "(6, 'bia', 'y', 'Bia Caixa', false, false)");
  for (const bool deTeste : {false, true}) {
    SCOPED_TRACE(deTeste ? "the test's station" : "the data module's station");
    std::unique_ptr<bvtest::EstacaoTeste> teste;
    if (deTeste) {
      teste = std::make_unique<bvtest::EstacaoTeste>(1);
      teste->EntraOperador(QStringLiteral("ana"));
    }
    bv::pdv::IEstacao& e = bv::pdv::Estacao();
    EXPECT_EQ(&e == teste.get(), deTeste);
    EXPECT_TRUE(e.Farmacia());
    EXPECT_EQ(e.Emitente().CodCidade, 7);
    EXPECT_EQ(e.Emitente().NomeCidade, QStringLiteral("Campinas"));
    // By key, once the caller checked the password: an employee that does not exist leaves the operator
    // who he was.
    EXPECT_FALSE(e.TrocaOperador(99));
    EXPECT_EQ(e.Operador().Codfuncionario, 5);
    EXPECT_TRUE(e.TrocaOperador(6));
    EXPECT_EQ(e.Operador().Nome, QStringLiteral("Bia Caixa"));
    EXPECT_TRUE(e.Operador().Senha.isEmpty()) << "the password is never read";
    EXPECT_FALSE(e.BloqueadoSomenteFechamento());
    e.SetBloqueadoSomenteFechamento(true);
    EXPECT_TRUE(e.BloqueadoSomenteFechamento());
    e.SetFuncionarioLiberacao(6);
    EXPECT_EQ(e.FuncionarioLiberacao(), 6);
    // The data module's statements, on the station's own connection.
    const auto caixas = bv::pdv::ListaCaixas();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].Codcaixa, 1);
  }
}

} // namespace

} // namespace test_estacao
