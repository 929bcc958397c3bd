// Settling the comanda items of an issued sale: the order items' stock given back, the sale items'
// taken, each comanda finished once with the sale, all or nothing.
#include "ambiente_caixa.h"
#include "entities/order/Controller.Mesa.h"
#include "frame/bvGuarda.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvTransacao.h"
#include "support/bvTestLigacaoCongelada.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestLog.h"
#include "support/fakes/bvRelayTcp.h"
#include "till/bvGanchosPDV.h"
#include "till/uPrincipalRegras.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <future>
#include <thread>

namespace test_comandas {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

namespace G = bv::pdv::ganchos;

class Comandas : public bvtest::AmbienteCaixa {
protected:
  QString pasta;
  void SetUp() override
  {
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/comandas%1/").arg(++n);
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    TFuncoesUteis::GravaIni("parametros", "logdesempenho", "1");
    TFuncoesUteis::RedefineLogDesempenho();
    AmbienteCaixa::SetUp();
    // Stock of the sale taken at its end; the comandas' items took theirs as order movements.
    // Comandas 42 and 43 hold the open orders 77 and 78.
    Executa("delete from bloqueiadelete; delete from produtopedido; delete from pedido; delete from mesa; drop trigger if exists falha_pedido "
            "on pedido; update configuracao2 set pdvbaixaestoquesomenteaofinalizarvenda = true;"
            "update configuracao set utilizarbaixaestoquerestaurante = true;"
            "insert into mesa (codmesa, nome, status, codpedido) values (907, '42', 'ABERTA', 77), "
            "(908, '43', 'ABERTA', 78);"
            "insert into pedido (codpedido, codmesa, fechado) values (77, 907, false), (78, 908, false);"
            "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, baixouestoque) values "
            "(601, 77, 1, 2, true), (602, 77, 2, 1, true), (603, 78, 1, 1, true), (604, 78, 2, 5, true);"
            "update produto set quantidade = 97 where codproduto = 1; update produto set quantidade = 94 where "
            "codproduto = 2");
    RelerConfiguracao();
  }
  void TearDown() override
  {
    Executa("drop trigger if exists falha_pedido on pedido; delete from bloqueiadelete; delete from produtopedido; delete from pedido; "
            "delete from mesa");
    AmbienteCaixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
  }
  QString Log() const
  {
    QFile f(pasta + QStringLiteral("pdv.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QStringList Consolida(int codvenda)
  {
    QFile::remove(pasta + "LOG/desempenho.txt");
    TFuncoesUteis::IniciaDesempenho("Finalizavenda");
    try {
      PDV::ConsolidarComandasDaVenda(codvenda);
    } catch (...) {
      TFuncoesUteis::FinalizaDesempenho();
      throw;
    }
    TFuncoesUteis::FinalizaDesempenho();
    QFile f(pasta + "LOG/desempenho.txt");
    QStringList r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QRegularExpression passo(QStringLiteral(R"(^  [ \d]{7}\d ms  (    ConsolidarComandas: .*)$)"));
    for (const QString& l : QString::fromUtf8(f.readAll()).split("\r\n"))
      if (auto m = passo.match(l); m.hasMatch()) r << m.captured(1);
    return r;
  }
  // Items copied from comandas 77 and 78 (one of 78 cancelled) and one typed item.
  int VendaComComandas()
  {
    const int v = Inicia();
    for (auto [produto, qtd] : {std::pair{1, 2.0}, std::pair{2, 1.0}, std::pair{1, 1.0}, std::pair{2, 5.0},
                                std::pair{1, 4.0}})
      EXPECT_TRUE(PDV::RegistraProduto(produto, qtd, 10, 0, 0, QString(), QString(), false, 0));
    Executa(
        "update produtovenda p set codpedidocomanda = x.pedido, sequenciapedido = x.seq from (values (1, 77, "
        "601), (2, 77, 602), (3, 78, 603), (4, 78, 604)) as x(n, pedido, seq) where p.codvenda = :v and "
        "p.codprodutovenda = x.n",
        {{"v", v}});
    Executa("update produtovenda set statusatualizado = true where codvenda = :v and codprodutovenda = 4",
            {{"v", v}});
    return v;
  }
  // The finished orders as "codpedido codvenda", and the tables still holding an order.
  static QString Finalizados()
  {
    return Texto("select coalesce(string_agg(codpedido || ' ' || codvenda, ',' order by codpedido), '') from "
                 "pedido where fechado");
  }
  static QString MesasOcupadas()
  {
    return Texto(
        "select coalesce(string_agg(nome, ',' order by nome), '') from mesa where codpedido is not null "
        "and codpedido > 0");
  }
  // Finishing an order fails while the trigger is there.
  static void BloqueiaPedidos()
  {
    Executa("create or replace function falha_pedido() returns trigger language plpgsql as $$ begin raise "
            "exception 'pedido bloqueado'; end $$; create trigger falha_pedido before update on pedido for each "
            "row execute function falha_pedido()");
  }
  QString Estoques() const
  {
    return Texto("select string_agg(quantidade::float8::text, ',' order by codproduto) from produto where "
                 "codproduto in (1, 2)");
  }
};

TEST_F(Comandas, OrderMovementsBackSaleMovementsTakenEachComandaFinishedOnce)
{
  const int v = VendaComComandas();
  ASSERT_EQ(Estoques(), "97,94") << "nothing taken while the sale is open";
  EXPECT_EQ(Consolida(v), (QStringList{"    ConsolidarComandas: GetProdutos (4 itens)",
                                      "    ConsolidarComandas: estoque diferido (2 comandas)",
                                      "    ConsolidarComandas: fecha 2 comanda(s)"}));
  EXPECT_EQ(Finalizados(), QStringLiteral("77 %1,78 %1").arg(v));
  EXPECT_EQ(MesasOcupadas(), "") << "both tables freed";
  // Product 1: +2 +1 back from the orders, -2 -1 by the sale; product 2: +1 back, -1. The cancelled
  // line's order item (604) keeps its movement; the typed item is left to the end of the sale.
  EXPECT_EQ(Estoques(), "97,94");
  EXPECT_EQ(
      Texto(
          "select string_agg(sequencia || ':' || voltouestoque, ',' order by sequencia) from produtopedido"),
      "601:true,602:true,603:true,604:false");
  EXPECT_EQ(Texto("select string_agg(codprodutovenda || ':' || baixouestoque, ',' order by "
                  "codprodutovenda) from produtovenda where codvenda = :v",
                  {{"v", v}}),
            "1:true,2:true,3:true,4:false,5:false");

  Consolida(v);
  EXPECT_EQ(Estoques(), "97,94") << "a second run moves nothing twice";
  EXPECT_EQ(Texto("select count(*) from produtopedido where voltouestoque"), "3");
}

// A comanda whose order another sale holds, or that this sale finished already, is not finished again at
// the end of the sale; only the one another sale holds is logged. The other comanda is finished.
TEST_F(Comandas, AComandaAnotherSaleHoldsOrThisOneFinishedIsLeftAsItIs)
{
  const struct {
    const char* caso;
    const char* preparo; // :v the sale
    const char* pedido78; // "fechado codvenda" of order 78 after the settling, :v the sale
    bool registrado;
  } casos[] = {
      {"held by another sale",
       "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) values (950, 1, 1, 950);"
       "update pedido set codvenda = 950 where codpedido = 78",
       "false 950", true},
      {"finished with this sale already",
       "update pedido set codvenda = :v, fechado = true where codpedido = 78;"
       "update mesa set status = 'LIVRE', codpedido = null where codmesa = 908",
       "true :v", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    const int v = VendaComComandas();
    Executa(QString::fromUtf8(c.preparo).replace(QStringLiteral(":v"), QString::number(v)));
    bvtest::LogGravado log;
    PDV::ConsolidarComandasDaVenda(v);
    EXPECT_EQ(Texto("select fechado || ' ' || coalesce(codvenda, 0) from pedido where codpedido = 77"),
              QStringLiteral("true %1").arg(v));
    EXPECT_EQ(Texto("select fechado || ' ' || coalesce(codvenda, 0) from pedido where codpedido = 78"),
              QString::fromUtf8(c.pedido78).replace(QStringLiteral(":v"), QString::number(v)));
    EXPECT_EQ(log.erros,
              c.registrado ? QStringList{QStringLiteral("ConsolidarComandasDaVenda: Pedido 78 da venda %1 é de outra "
                                                        "venda ou foi fechado: não finalizado")
                                             .arg(v)}
                           : QStringList{});
    TearDown();
  }
  SetUp();
}

TEST_F(Comandas, AFailureLeavesEveryMovementAsItWas)
{
  const int v = VendaComComandas();
  BloqueiaPedidos();
  EXPECT_THROW(Consolida(v), bv::Exception);
  EXPECT_EQ(Texto("select count(*) from produtopedido where voltouestoque"), "0");
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v and baixouestoque", {{"v", v}}),
            "0");
  EXPECT_EQ(Finalizados(), "");
  EXPECT_EQ(MesasOcupadas(), "42,43");
  Executa("drop trigger falha_pedido on pedido");
  Consolida(v);
  EXPECT_EQ(Texto("select count(*) from produtopedido where voltouestoque"), "3") << "settled on a retry";
}

TEST_F(Comandas, ASaleWithoutComandaItems)
{
  const int v = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  EXPECT_EQ(Consolida(v), QStringList{"    ConsolidarComandas: venda sem item de comanda (nada a fazer)"});
  EXPECT_EQ(Finalizados(), "");
  EXPECT_EQ(Texto("select count(*) from produtopedido where voltouestoque"), "0");
}

// Comanda items that were all cancelled: nothing read stops the settling, or with a typed item left it
// settles no comanda and finishes none.
TEST_F(Comandas, CancelledComandaItemsSettleNothing)
{
  const struct {
    const char* caso;
    bool digitado; // a typed item stays live
    QStringList passos;
  } casos[] = {
      {"nothing live", false, {"    ConsolidarComandas: GetProdutos (0 itens)"}},
      {"a typed item live", true,
       {"    ConsolidarComandas: GetProdutos (1 itens)", "    ConsolidarComandas: estoque diferido (0 comandas)"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    const int v = VendaComComandas();
    Executa(c.digitado ? "update produtovenda set statusatualizado = true where codvenda = :v and codprodutovenda < 5"
                       : "update produtovenda set statusatualizado = true where codvenda = :v",
            {{"v", v}});
    EXPECT_EQ(Consolida(v), c.passos);
    EXPECT_EQ(Finalizados(), "");
    EXPECT_EQ(MesasOcupadas(), "42,43");
    EXPECT_EQ(Texto("select count(*) from produtopedido where voltouestoque"), "0");
    TearDown();
  }
  SetUp();
}

TEST_F(Comandas, CtrlNOffersTheLastOrderAsAnNFCe)
{
  QStringList transformadas;
  G::TransformaPedidoEmNFCe = [&](int v, bool data, bool semImprimir) {
    transformadas << QStringLiteral("%1 %2 %3").arg(v).arg(data).arg(semImprimir);
  };
  struct Esvazia {
    ~Esvazia() { G::TransformaPedidoEmNFCe.Esvazia(); }
  } esvazia;
  const auto ctrlN = [] { TPrincipalRegras::TeclaPressionada(Qt::Key_N, Qt::ControlModifier); };
  Liga("configuracao2", "conferenciapdv");
  ctrlN();
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "no order on the till: nothing";

  Executa("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (2, '0', '1', 1);"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, valortotalnf) values (900, 1, 2, 314, 10), "
          "(901, 1, 2, 315, 1234.50), (902, 2, 2, 316, 1), (903, 1, 1, 41, 5);"
          "update venda set numeronf = 315 where codvenda = 901");
  const QString pergunta = QString::fromUtf8("Deseja Transformar o Pedido Nº 315 De R$ 1.234,50 em uma NFC-e:");
  Liga("configuracao2", "conferenciapdv", "false");
  presenter->vistos.clear();
  ctrlN();
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "an order on the till, but the setting off: nothing";
  Liga("configuracao2", "conferenciapdv");
  for (bool sim : {false, true}) {
    presenter->vistos.clear();
    presenter->respostas[pergunta] = sim;
    ctrlN();
    EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
    EXPECT_EQ(presenter->vistos.front().Tipo, bv::TASimNao);
  }
  EXPECT_EQ(transformadas, QStringList{"901 0 0"});
  // Without the order route's routine the operator is told so after the question.
  G::TransformaPedidoEmNFCe.Esvazia();
  presenter->vistos.clear();
  ctrlN();
  EXPECT_EQ(presenter->Textos(), (QStringList{pergunta, QString::fromUtf8("Função Não Disponível!")}));
}

// The comanda is read from its table row and its order's valid lines in order of insertion, an add-on
// line after its main line and a cancelled one left out.
TEST_F(Comandas, AKioskScanCopiesAnOpenComandaOnce)
{
  Executa("delete from bloqueiadelete; delete from produtopedido; delete from pedido; delete from mesa;"
          "insert into mesa (codmesa, nome, status, codpedido) values (907, '42', ' aberta ', 77), "
          "(908, '43', 'FECHADA', 78), (909, '44', 'ABERTA', 0), (910, '45', 'ABERTA', 79), "
          "(911, '46', 'ABERTA', 80);"
          "insert into pedido (codpedido, codmesa, fechado) values (77, 907, false), (78, 908, false), "
          "(79, 910, false), (80, 911, false);"
          "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, valortotal, "
          "situacao, sequenciaacrescimo, datahorainsercao) values "
          "(601, 77, 1, 2, 18.9, 37.8, 'Válido', 0, '2026-05-01 10:00'), "
          "(605, 77, 1, 9, 18.9, 170.1, 'Cancelado', 0, '2026-05-01 10:02'), "
          "(602, 77, 2, 1, 3, 3, 'Válido', 601, '2026-05-01 10:01'), "
          "(607, 77, 2, 1, 3, 3, 'Válido', 1, '2026-05-01 10:03'), "
          "(606, 78, 1, 1, 18.9, 18.9, 'Válido', 0, '2026-05-01 10:00'), "
          "(603, 80, 1, 1, 18.9, 18.9, 'Válido', 0, '2026-05-01 10:00'), "
          "(604, 80, 3, 1, 1, 1, 'Válido', 0, '2026-05-01 10:01')");
  Executa("create or replace function falha_item() returns trigger language plpgsql as $$ begin if new.codproduto "
          "= 3 then raise exception 'produto 3 bloqueado'; end if; return new; end $$; drop trigger if exists "
          "falha_item on produtovenda; create trigger falha_item before insert on produtovenda for each row "
          "execute function falha_item()");
  const int v = Inicia();
  using R = PDV::TImportacaoComanda;
  const struct {
    const char* codigo;
    R resultado;
  } casos[] = {{"0042", R::Importada}, {" 42 ", R::Nenhuma} /* already in the sale */, {"43", R::Nenhuma},
               {"44", R::Nenhuma},     {"45", R::Nenhuma} /* no lines */,             {"46", R::Nenhuma} /* a line fails */,
               {"x", R::Nenhuma}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(PDV::ImportaComandaKiosk(c.codigo), c.resultado);
  }
  Executa("drop trigger falha_item on produtovenda");
  EXPECT_EQ(Texto("select string_agg(codproduto || ':' || quantidade::float8 || ':' || valorunitario::float8 || ':' "
                  "|| valortotal::float8 || ':' || codpedidocomanda || ':' || sequenciapedido || ':' || "
                  "coalesce(statusatualizado::text, 'null'), ',' order by sequencia) from produtovenda where "
                  "codvenda = :v",
                  {{"v", v}}),
            "1:2:18.9:37.8:77:601:null,2:1:0:0:77:602:null,2:1:0:0:77:607:null")
      << "the add-on lines at 0, the first add-on number too; nothing of the failed comanda";
  EXPECT_DOUBLE_EQ(estacao->TelaVenda().Venda.FieldByName("valortotalnf").AsFloat(), 37.8) << "totals and screen follow";
  EXPECT_EQ(Estoques(), "97,94") << "no stock moves on import";
  EXPECT_EQ(Log().count(QString::fromUtf8("Função      : ImportaComandaKiosk\r\n")), 1) << Log().toStdString();
  EXPECT_TRUE(Log().contains("produto 3 bloqueado"));

  // Its lines cancelled in the sale, the comanda is still in it: scanned again, it is not copied a second time.
  Executa("update produtovenda set statusatualizado = true where codvenda = :v", {{"v", v}});
  EXPECT_EQ(PDV::ImportaComandaKiosk("42"), R::Nenhuma);
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v", {{"v", v}}), "3");
}

// Comandas 42 and 43 with one valid line each (order 77: 2 x 18.90, order 78: 1 x 5.49).
void ComandasComLinhas()
{
  Executa("delete from bloqueiadelete; delete from produtopedido;"
          "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, "
          "valortotal, situacao, "
          "sequenciaacrescimo, datahorainsercao) values (601, 77, 1, 2, 18.9, 37.8, 'Válido', 0, '2026-05-01 "
          "10:00'), "
          "(603, 78, 2, 1, 5.49, 5.49, 'Válido', 0, '2026-05-01 10:00')");
}

// The link goes silent while a comanda is read or copied at the kiosk: the failure reaches the caller's
// guard at the statement's own limit, with no new connection waited for, the customer reads the program's
// message and not "Produto Não Encontrado!", and nothing of the comanda is in the sale.
TEST_F(Comandas, ALinkLostInAKioskScanTellsTheLossAtTheLimit)
{
  for (const char* passo : {R"(\bfrom\s+mesa\b)", R"(\binsert\s+into\s+produtovenda\b)"}) {
    SCOPED_TRACE(passo);
    SetUp();
    ComandasComLinhas();
    const int v = Inicia();
    bvtest::fakes::Relay relay(bvtest::PgSchema().port);
    bv::db::Connection& conexao = *Conexao();
    const QRegularExpression alvo(QString::fromLatin1(passo), QRegularExpression::CaseInsensitiveOption);
    int conexoes = -1;
    bvtest::CongelaNoComando(
        relay, conexao,
        [&alvo](const QString& texto, bv::db::TTraceFlag flag) {
          return flag == bv::db::tfQExecute && alvo.match(texto).hasMatch();
        },
        conexoes);
    presenter->vistos.clear();
    bv::TGuarda::Protege("TFaaVenda.FormKeyPress", QStringLiteral("Erro ao lançar o item"),
                         [] { PDV::LancaItemAutoAtendimento(QStringLiteral("42")); });
    bv::db::Connection::SetMonitor(nullptr);
    EXPECT_GE(conexoes, 1) << "the link went silent in the scan";
    EXPECT_EQ(relay.Conexoes(), conexoes) << "no new connection waited for before the customer was told";
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro de Conexão com o Banco de Dados")});
    relay.Freeze(false);
    relay.Cut();
    conexao.Disconnect();
    conexao.SetPort(bvtest::PgSchema().port);
    conexao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
    EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v", {{"v", v}}), "0");
    EXPECT_EQ(Texto("select coalesce(codvenda, 0) from pedido where codpedido = 77"), "0") << "the comanda stays free";
    TearDown();
  }
  SetUp();
}

// A second till (or kiosk) scanning a comanda another sale holds is told so and copies nothing: after the
// first one, or at the same moment (it waits on the order until the other's claim is committed).
TEST_F(Comandas, AComandaHeldByAnotherSaleIsRefused)
{
  ComandasComLinhas();
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento) values (2, '008', 1, 'Livre', '', false, false, false)");
  const int a = Inicia();
  ASSERT_EQ(PDV::ImportaComandaKiosk("42"), PDV::TImportacaoComanda::Importada);
  AbreCaixa(2);
  EntraOperador(QStringLiteral("ana"));
  const int b = Inicia();
  ASSERT_NE(a, b);
  for (const bool aoMesmoTempo : {false, true}) {
    SCOPED_TRACE(aoMesmoTempo ? "at once" : "one after the other");
    presenter->vistos.clear();
    const char* comanda = aoMesmoTempo ? "43" : "42";
    if (aoMesmoTempo) {
      bv::db::Connection outra, espia;
      bvtest::SetCoordinates(outra, bvtest::PgSchema());
      bvtest::SetCoordinates(espia, bvtest::PgSchema());
      outra.Connect();
      espia.Connect();
      bv::db::Query eu(Conexao());
      eu.SetSQL(QStringLiteral("select pg_backend_pid()"));
      eu.Open();
      const int pid = eu.Fields(0).AsInteger();
      std::promise<void> tomou;
      std::thread t([&] {
        bv::EmTransacao(&outra, [&] {
          EXPECT_TRUE(TController_Mesa::ReservaComanda(78, a, &outra));
          tomou.set_value();
          // Committed once this till's connection waits on the order.
          bvtest::AguardaEsperaPorTrava(espia, pid);
        });
      });
      ASSERT_EQ(tomou.get_future().wait_for(std::chrono::minutes(2)), std::future_status::ready);
      EXPECT_EQ(PDV::ImportaComandaKiosk(comanda), PDV::TImportacaoComanda::Recusada);
      t.join();
    } else {
      // Scanned at the kiosk: refused with its own message only, never looked up as a product after it.
      EXPECT_FALSE(PDV::LancaItemAutoAtendimento(QString::fromLatin1(comanda)));
    }
    EXPECT_EQ(presenter->Textos(),
              QStringList{QString::fromUtf8("Comanda %1 Já Importada em Outra Venda!").arg(QLatin1String(comanda))});
    EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :b", {{"b", b}}), "0");
  }
  EXPECT_EQ(Texto("select string_agg(codpedido || ' ' || codvenda, ',' order by codpedido) from pedido"),
            QStringLiteral("77 %1,78 %1").arg(a));
}

// A comanda whose bill was asked (its order closed, its table still "ABERTA", no sale holding it) is taken
// by its number at a self-service till and finished with the sale; a refusal names another sale only when
// one holds the comanda.
TEST_F(Comandas, AComandaWhoseBillWasAskedIsTakenAndNoAbsentSaleIsBlamed)
{
  ComandasComLinhas();
  Executa("update pedido set fechado = true; update pedido set codvenda = 987654 where codpedido = 78");
  const int v = Inicia();
  presenter->vistos.clear();
  EXPECT_EQ(PDV::ImportaComandaKiosk("42"), PDV::TImportacaoComanda::Importada);
  EXPECT_EQ(PDV::ImportaComandaKiosk("43"), PDV::TImportacaoComanda::Recusada);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Comanda 43 Não Está Aberta Para Importação!")});
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v and codpedidocomanda = 77", {{"v", v}}), "1");
  PDV::ConsolidarComandasDaVenda(v);
  EXPECT_EQ(Texto("select p.fechado || ' ' || p.codvenda || ' ' || m.status from pedido p join mesa m on m.codmesa = "
                  "p.codmesa where p.codpedido = 77"),
            QStringLiteral("true %1 LIVRE").arg(v));
}

// On a till that finishes every sale as an order, a comanda's items still take their products' own tax
// data: the order-only data (CST 102, CTI "TTT", no NCM) is the item entry's alone.
TEST_F(Comandas, AComandaItemTakesItsProductsTaxDataOnATillOfOrdersOnly)
{
  ComandasComLinhas();
  Executa("update produto set cti = 'TTT', ncm = '09012100', codcfop = 1, cst = '000', csosn = '102';"
          "update configuracao2 set fecharsemprecomopedido = true, conferenciapdv = true");
  RelerConfiguracao();
  const int v = Inicia();
  ASSERT_EQ(PDV::ImportaComandaKiosk("42"), PDV::TImportacaoComanda::Importada);
  EXPECT_EQ(Texto("select ncmvenda || ' ' || cti || ' ' || codcfop from produtovenda where codvenda = :v",
                  {{"v", v}}),
            "09012100 TTT 1");
}

// The fiscal check's verdict does not stop the copy: a product without its NCM is copied all the same.
TEST_F(Comandas, AProductFailingTheFiscalCheckIsCopiedAllTheSame)
{
  ComandasComLinhas();
  Executa("update produto set ncm = null where codproduto = 1");
  const int v = Inicia();
  ASSERT_EQ(PDV::ImportaComandaKiosk("42"), PDV::TImportacaoComanda::Importada);
  EXPECT_EQ(Texto("select string_agg(codproduto::text, ',') from produtovenda where codvenda = :v", {{"v", v}}), "1");
}

// The kiosk stopped with comandas 42 and 43 in its sale; meanwhile another sale took 42 and finished it, and
// 43 lost its claim (imported before claims were kept). Taken up again, the sale drops 42's lines and says
// so, claims 43 again, and its end finishes 43 only.
TEST_F(Comandas, ARecoveredSaleDropsTheLinesOfAComandaAnotherSaleTook)
{
  ComandasComLinhas();
  const int v = Inicia();
  ASSERT_EQ(PDV::ImportaComandaKiosk("42"), PDV::TImportacaoComanda::Importada);
  ASSERT_EQ(PDV::ImportaComandaKiosk("43"), PDV::TImportacaoComanda::Importada);
  Executa("insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) values (950, 1, 1, 950);"
          "update pedido set codvenda = 950, fechado = true where codpedido = 77;"
          "update mesa set status = 'LIVRE', codpedido = null where codmesa = 907;"
          "update pedido set codvenda = null where codpedido = 78");
  NovoModulo();
  presenter->vistos.clear();
  presenter->respostas[QStringLiteral("Existe uma operação Em Venda, deseja recuperá-la?")] = true;
  PDV::RecuperaVendaAberta(0);
  EXPECT_TRUE(presenter->Textos().contains(QString::fromUtf8(
      "Os Itens da Comanda 42 Foram Retirados da Venda: a Comanda Já Foi Importada em Outra Venda.")))
      << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Texto("select string_agg(codpedidocomanda || ':' || coalesce(statusatualizado, false), ',' "
                  "order by sequencia) from produtovenda where codvenda = :v",
                  {{"v", v}}),
            "77:true,78:false");
  EXPECT_EQ(Texto("select valortotalnf::float8 from venda where codvenda = :v", {{"v", v}}), "5.49");
  EXPECT_EQ(Texto("select codvenda from pedido where codpedido = 78"), QString::number(v)) << "claimed again";
  Consolida(v);
  EXPECT_EQ(Finalizados(), QStringLiteral("77 950,78 %1").arg(v));
}

} // namespace

} // namespace test_comandas
