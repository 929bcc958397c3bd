// A restaurant evening: three tables opened, two joined, an item moved, one table imported into a sale and
// one comanda imported by the quick dialog, each finished by the till (its NFC-e authorised by the fake
// SEFAZ and valid against the schema, the cash book posted); the orders, items, stock and cash book agree
// afterwards. A table order made into a sale and issued in one call, by the same SEFAZ: authorised, and
// refused with the same sale kept for the next attempt.
#include "ambiente_importacao.h"
#include "entities/nfce/Controller.XmlVenda.h"
#include "entities/nfce/RegistroNfce.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/bvGanchosPedido.h"
#include "entities/product/stock/bvEstoque.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvTransacao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestEsquemaNFe.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeSefaz.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "tables/import/uGerarVendaMesa.h"
#include "tables/import/uImportaComandaRegras.h"
#include "tef/RegistroTef.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

namespace test_noiterestaurante {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using CM = TController_Mesa;
using bvtest::fakes::CenarioSefaz;

bvtest::fakes::CertificadosTeste& Certs()
{
  static bvtest::fakes::CertificadosTeste c(bvtest::TempDir() + QStringLiteral("/certificados-noite"));
  return c;
}

bvtest::fakes::FakeSefaz& Sefaz()
{
  static bvtest::fakes::FakeSefaz s(Certs(), QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  return s;
}

class NoiteRestaurante : public bvtest::AmbienteImportacao {
protected:
  void SetUp() override
  {
    Executa(QStringLiteral("delete from pagamentoprodutopedido; delete from pagamentoparcial; delete from bloqueiadelete; delete from produtopedido; "
                           "delete from pedido; delete from mesa; delete from xmlvenda; delete from configuracaonfce;"));
    // The station's SEFAZ is the fake (arquivo.ini beside the program), the schemas beside the program as
    // an installation has them.
    Sefaz().Cenario(CenarioSefaz::Normal);
    Sefaz().problemas.Clear();
    Sefaz().requisicoes.Clear();
    // The sales are deleted after each test and their numbers drawn again: a SEFAZ new to them too.
    Sefaz().chaves.Clear();
    const QString pasta = bvtest::TempDir() + QStringLiteral("/noite");
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("/pdv"));
    TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("CERTIFICADOSCA"), Certs().Ca);
    TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("SERVICOS"),
                            Sefaz().GravaTabelaServicos(pasta + QStringLiteral("/tabela")));
    const QString schemas = bv::app::PastaPrograma() + QStringLiteral("/Schemas");
    QDir().mkpath(schemas);
    if (!QFileInfo::exists(schemas + QStringLiteral("/NFe")))
      QFile::link(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"), schemas + QStringLiteral("/NFe"));
    AmbienteImportacao::SetUp();
    bv::RegistraEntidadesNfce();
    bv::RegistraEntidadesTef();
    bv::pedido::ganchos::ExcluirLivroCaixaPedido = [](int32_t codpedido, bv::db::Connection* c) {
      bvtest::sql::Executa(*c, "delete from livrocaixa where codpedido = :p", {{"p", codpedido}});
    };
    // The shop of the document: its address, its tax rows, the products' fiscal data.
    Executa(QStringLiteral(
        "delete from cidade; insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 3550308, "
        "'São Paulo', 'SP'); update emitente set cnpjcpf = '11.222.333/0001-81', razaosocial = 'Bar Teste Ltda', "
        "nomefantasia = 'Bar Teste', codcidade = 1, cep = '01001-000', logradouro = 'Rua Um', numero = '100', "
        "bairro = 'Centro', inscricaoestadualrg = '111222333444', telefone = '1133334444';"
        "update formapagamento set pdvlivrocaixa = true;"
        "update configuracao set importardavretaguarda = false, pdvimportacomandarapida = true, tipomesa = true, "
        "utilizarbaixaestoquerestaurante = true, calculacomissao = true, comissaopedido = 10, pis = 1.65, "
        "cofins = 7.6; update configuracao2 set pdvimportacomandarapidadireto = true;"
        "update aliquotaecf set aliquota = 18; update produto set quantidade = 50, cst = '000', csosn = '102', "
        "aliquotaicms = 18, cstpis = '01', cstcofins = '01', cti = 'TTT'"));
    QFile pfx(Certs().ClientePfx);
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    Executa(
        "insert into configuracaonfce (webservicesambiente, webservicestentativas, senhapfx, geralidtoken, "
        "geraltoken, temposaidacontigencia, qtdemcontigencia, certificadopfx) values ('Homologação', '1', "
        ":senha, '000001', 'A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6', 600, 100, :pfx)",
        {{"senha", Certs().SenhaPfx}, {"pfx", pfx.readAll()}});
    LiberaNFeSessao();
    RelerConfiguracao();
    presenter->padrao = true;
  }
  void TearDown() override
  {
    for (const QString& e : Sefaz().problemas.Todos())
      ADD_FAILURE() << "the fake SEFAZ refused a request: " << e.toStdString();
    LiberaNFeSessao();
    AmbienteImportacao::TearDown();
    Executa(QStringLiteral("delete from pagamentoprodutopedido; delete from pagamentoparcial; delete from produtovenda; "
                           "delete from pgtomovimentoecf; delete from livrocaixa; delete from nfce; delete from xmlvenda; "
                           "delete from venda; "
                           "delete from bloqueiadelete; delete from produtopedido; delete from pedido; delete from mesa;"));
  }
  // A table opened by a waiter with its order.
  static void Abre(int mesa, int pedido, int pessoas)
  {
    Executa("insert into mesa (codmesa, nome, status, codpedido) values (:mesa, :nome, 'ABERTA', :pedido)",
            {{"mesa", mesa}, {"nome", QString::number(mesa)}, {"pedido", pedido}});
    Executa(
        "insert into pedido (codpedido, codmesa, codvendedor, fechado, cancelado, numpessoas, dataemisao) "
        "values (:pedido, :mesa, 3, false, false, :pessoas, current_date)",
        {{"pedido", pedido}, {"mesa", mesa}, {"pessoas", pessoas}});
  }
  // An item entered on a waiter's device, its stock taken as an order's.
  static int Pede(int pedido, int produto, double quantidade, double unitario)
  {
    const int seq =
        Texto("insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, "
              "valortotal, totalproduto, situacao, sequenciaacrescimo) values (:pedido, :produto, "
              ":quantidade, :unitario, :quantidade * :unitario, :quantidade * :unitario, 'Válido', 0) "
              "returning sequencia",
              {{"pedido", pedido}, {"produto", produto}, {"quantidade", quantidade}, {"unitario", unitario}})
            .toInt();
    Executa("update produtopedido set baixouestoque = true, quantidadeproduto = quantidade where sequencia = "
            ":seq",
            {{"seq", seq}});
    Executa("update produto set quantidade = quantidade - :quantidade where codproduto = :produto",
            {{"quantidade", quantidade}, {"produto", produto}});
    CM::AtualizaTotaisPedido(pedido);
    return seq;
  }
  // The sale's stored document: authorised, its NFe valid against the schema.
  static QByteArray Autorizada(int codvenda)
  {
    EXPECT_EQ(
        Texto("select status || '|' || cstat from nfce where codvenda = :codvenda", {{"codvenda", codvenda}}),
        QStringLiteral("Transmitida|100"));
    const QByteArray arquivo = TController_XmlVenda::GetArquivoXml(codvenda);
    const qsizetype ini = arquivo.indexOf("<NFe "), fim = arquivo.lastIndexOf("</NFe>");
    EXPECT_TRUE(ini >= 0 && fim > ini) << arquivo.constData();
    if (ini < 0 || fim <= ini) return {};
    const QByteArray xml = arquivo.mid(ini, fim + 6 - ini);
    const QStringList erros = bvtest::ValidarContraPacoteNFe(xml);
    EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n')) << "\n" << xml.constData();
    return xml;
  }
  // Paid in cash and finished as the till finishes a sale.
  static void Finaliza(int codvenda)
  {
    const double total =
        Texto("select valortotalnf::float8 from venda where codvenda = :codvenda", {{"codvenda", codvenda}})
            .toDouble();
    ASSERT_GT(TFuncoesPagamentoPDV::InserePagamento(codvenda, 1, total), 0);
    ASSERT_TRUE(TPDV::FechaVenda(codvenda, true));
  }
};

TEST_F(NoiteRestaurante, TablesJoinedMovedImportedAndInvoicedAgree)
{
  Abre(1, 10, 2);
  Abre(2, 20, 3);
  Abre(3, 30, 1);
  Pede(10, 1, 2, 18.9);
  Pede(20, 2, 3, 5.49);
  const int movido = Pede(20, 1, 1, 18.9);
  Pede(30, 2, 1, 5.49);
  ASSERT_EQ(Texto(QStringLiteral("select quantidade::float8 from produto where codproduto = 1")),
            QStringLiteral("47"));

  // Table 3 joins table 1.
  TMesa destino;
  destino.Codmesa = 1;
  bv::TObjectList<TMesa> juntar;
  juntar.Add(std::make_unique<TMesa>()).Codmesa = 3;
  EXPECT_EQ(CM::JuntarMesas(destino, juntar)->Acao, QStringLiteral("Mesa Juntar OK"));

  // One item of table 2 moves to table 1: the copy takes its stock, the old line gives it back and is
  // cancelled by the caller as the move's other half.
  auto linhas = std::make_unique<TListaProdutoPedido>();
  const auto daMesa2 = CM::GetProdutos(20, false, true);
  for (const auto& i : *daMesa2)
    if (i->Sequencia == movido) {
      auto copia = std::make_unique<TProdutoPedido>();
      CopyObject(*i, *copia);
      linhas->Add(std::move(copia));
    }
  ASSERT_EQ(linhas->Count(), 1);
  QMap<int32_t, int32_t> sequencias;
  bv::EmTransacao(Conexao(), [&] {
    TbvEstoque::New(Conexao())->Saida()->VoltaItem(TTipoMovimentacao::tmPedido, movido, false);
    bvtest::sql::Executa(*Conexao(), "update produtopedido set situacao = 'Cancelado' where sequencia = :s",
                         {{"s", movido}});
    CM::TransfereProdutos(*linhas, 10, 2, 0, QStringLiteral(" (da mesa 2)"), sequencias);
  });
  CM::AtualizaTotaisPedido(20);
  Executa(QStringLiteral("update pedido set fechado = true where codpedido = 10"));

  // Table 1 into a sale, paid and invoiced.
  ASSERT_TRUE(TFuncoesImportaPedido::ImportaMesa(10, true)) << presenter->Textos().join(QLatin1Char('|')).toStdString();
  const int v = bv::pdv::CodVendaAberta();
  ASSERT_GT(v, 0);
  EXPECT_EQ(Itens(v).size(), 3);
  const double total =
      Texto("select valortotalnf::float8 from venda where codvenda = :v", {{"v", v}}).toDouble();
  // 2 x 18.90 + 5.49 + 18.90 and the 10% service charge.
  EXPECT_NEAR(total, 62.19 + 6.22, 0.001);
  Finaliza(v);
  EXPECT_TRUE(Autorizada(v).contains("<vNF>68.41</vNF>"));

  // Table 2 by the quick dialog, at another sale of the till.
  Executa(QStringLiteral("update caixa set status = 'Livre', codvenda = ''"));
  NovoModulo();
  EntraOperador(QStringLiteral("ana"));
  EXPECT_EQ(TImportaComandaRegras::Confirma(QStringLiteral("02")), TImportaComandaRegras::TConfirma::Fecha);
  const int v2 = bv::pdv::CodVendaAberta();
  EXPECT_NE(v2, v);
  EXPECT_EQ(Itens(v2), QStringList{QStringLiteral("2 x 3 @ 5.49 = 16.47 cfop 1")});
  Finaliza(v2);
  Autorizada(v2);

  EXPECT_EQ(
      Texto(QStringLiteral("select string_agg(codpedido || ':' || fechado || ':' || cancelado || ':' || "
                           "coalesce(codvenda::text, '-'), ' ' order by codpedido) from pedido")),
      QStringLiteral("10:true:false:%1 20:true:false:%2 30:true:true:-").arg(v).arg(v2));
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(status, ' ' order by codmesa) from mesa")),
            QStringLiteral("LIVRE LIVRE LIVRE"));
  // Stock: every item taken once, by the sales now.
  EXPECT_EQ(Texto(QStringLiteral(
                "select string_agg(quantidade::float8::text, ' ' order by codproduto) from produto "
                "where codproduto in (1, 2)")),
            QStringLiteral("47 46"));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from produtopedido where baixouestoque and not "
                                 "coalesce(voltouestoque, false)")),
            QStringLiteral("0"));
  // Cash book: one entry per sale, its amount the sale's total, the balance their sum; the till free.
  EXPECT_EQ(
      Texto(QStringLiteral(
          "select string_agg(l.valor::numeric(10,2) || '=' || v.valortotalnf::numeric(10,2), "
          "' ' order by l.codlivrocaixa) from livrocaixa l join pgtomovimentoecf p on "
          "p.codpgtomovimentoecf = l.codpgtomovimentoecf join venda v on v.codvenda = p.codvenda")),
      QStringLiteral("68.41=68.41 %1=%1")
          .arg(Texto("select valortotalnf::numeric(10,2) from venda where codvenda = :v2", {{"v2", v2}})));
  EXPECT_EQ(Texto(QStringLiteral("select (max(saldoacumulado) = sum(valor))::text from livrocaixa")),
            QStringLiteral("true"));
  EXPECT_EQ(Texto(QStringLiteral("select status from caixa")), QStringLiteral("Livre"));
}

// One call makes the table's sale and issues it: authorised, the order settled by that sale; refused by
// SEFAZ, no order is returned and the next call issues the same sale (never a second one); an order that
// does not exist raises and makes nothing.
TEST_F(NoiteRestaurante, GerarVendaIssuesTheTableSaleOnceAndKeepsItWhenSefazRefuses)
{
  Abre(1, 10, 2);
  Pede(10, 1, 2, 18.9);
  Abre(2, 20, 1);
  Pede(20, 2, 1, 5.49);
  // Paid at the table, as the touch comanda pays before it makes the sale.
  Executa(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
                         "select codpedido, 1, valortotalnf, 0, false from pedido where codpedido in (10, 20)"));
  const auto vendas = [] { return Texto(QStringLiteral("select count(*) from venda")).toInt(); };

  QStringList progresso;
  auto pedido = TController_MesaVenda::GerarVenda(1, 10, false, false, false, true, QString(), QString(),
                                                  [&](int, const QString& t) { progresso << t; });
  ASSERT_TRUE(pedido) << presenter->Textos().join(QLatin1Char('|')).toStdString();
  const int v = pedido->CodVenda;
  ASSERT_GT(v, 0);
  // The progress is told the sale being made, its number, and then what the NFC-e does.
  ASSERT_GE(progresso.size(), 3) << qPrintable(progresso.join('|'));
  EXPECT_EQ(progresso.mid(0, 2), (QStringList{QStringLiteral("Gerando a venda da mesa"), QStringLiteral("Venda %1").arg(v)}));
  EXPECT_FALSE(progresso.contains(QStringLiteral("Imprimindo o cupom"))) << "printed only on request";
  EXPECT_TRUE(Autorizada(v).contains("<vNF>41.58</vNF>"));
  EXPECT_EQ(Texto(QStringLiteral("select codvenda from pedido where codpedido = 10")), QString::number(v));
  EXPECT_EQ(Itens(v), QStringList{QStringLiteral("1 x 2 @ 18.9 = 37.8 cfop 1")});

  // Refused for its items' NCM, which SEFAZ does not know.
  Sefaz().NcmRecusado(QStringLiteral("09012100"));
  EXPECT_THROW(TController_MesaVenda::GerarVenda(1, 20, false, false, false, true, QString(), QString()),
               std::exception);
  const int v2 = Texto(QStringLiteral("select codvenda from pedido where codpedido = 20")).toInt();
  ASSERT_GT(v2, v);
  EXPECT_NE(Texto("select status from nfce where codvenda = :v2", {{"v2", v2}}),
            QStringLiteral("Transmitida"));
  EXPECT_EQ(vendas(), 2);

  Sefaz().NcmRecusado({});
  LiberaNFeSessao();
  pedido = TController_MesaVenda::GerarVenda(1, 20, false, false, false, true, QString(), QString());
  ASSERT_TRUE(pedido) << presenter->Textos().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(pedido->CodVenda, v2);
  Autorizada(v2);
  EXPECT_EQ(vendas(), 2);

  EXPECT_THROW(TController_MesaVenda::GerarVenda(1, 99, false, false, false, true, QString(), QString()),
               std::exception);
  EXPECT_EQ(vendas(), 2);

  // An issue that stops without an error (the prescription book refuses it) answers none; the sale made stays
  // linked to the order.
  Abre(3, 30, 1);
  Pede(30, 1, 1, 18.9);
  Executa(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
                         "select codpedido, 1, valortotalnf, 0, false from pedido where codpedido = 30"));
  auto& receituario = bv::pdv::ganchos::ReceituarioCompleto;
  ASSERT_FALSE(receituario) << "this binary wires no prescription book";
  receituario = [](int) { return false; };
  const auto nenhum = TController_MesaVenda::GerarVenda(1, 30, false, false, false, true, QString(), QString());
  receituario.Esvazia();
  EXPECT_EQ(nenhum, nullptr);
  EXPECT_EQ(vendas(), 3);
  EXPECT_NE(Texto(QStringLiteral("select coalesce(codvenda, 0) from pedido where codpedido = 30")), u"0");
}

// Made with the order's date, the sale and its NFC-e keep the time the order was closed.
TEST_F(NoiteRestaurante, GerarVendaWithTheOrdersDateIssuesTheNfceAtThatTime)
{
  Abre(1, 10, 2);
  Pede(10, 1, 2, 18.9);
  Executa(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
                         "select codpedido, 1, valortotalnf, 0, false from pedido where codpedido = 10;"
                         "update pedido set datahorafechamento = date_trunc('second', localtimestamp) - interval "
                         "'2 hours' where codpedido = 10"));
  const QString fechamento =
      Texto(QStringLiteral("select to_char(datahorafechamento, 'YYYY-MM-DD\"T\"HH24:MI:SS') from pedido where codpedido = 10"));
  // The fake SEFAZ takes it however late (the real one refuses an NFC-e issued long before it is sent).
  Sefaz().ConfereAtraso = false;
  const std::shared_ptr<void> volta(nullptr, [](void*) { Sefaz().ConfereAtraso = true; });
  // Printed on request, after the transmission.
  bvtest::fakes::FakeCups cups(QStringLiteral("NFCe"));
  QStringList progresso;
  const auto pedido = TController_MesaVenda::GerarVenda(1, 10, true, false, true, true, QString(), QString(),
                                                        [&](int, const QString& t) { progresso << t; });
  ASSERT_TRUE(pedido) << presenter->Textos().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(progresso.last(), QStringLiteral("Imprimindo o cupom")) << qPrintable(progresso.join('|'));
  EXPECT_EQ(cups.Trabalhos(1).size(), 1) << cups.Log().constData();
  const QByteArray xml = Autorizada(pedido->CodVenda);
  EXPECT_TRUE(xml.contains("<dhEmi>" + fechamento.toUtf8())) << fechamento.toStdString() << "\n" << xml.constData();
}

TEST_F(NoiteRestaurante, GerarVendaWithoutATillTakesTheAppsAndGivesALinkedSaleTheConsumer)
{
  Abre(1, 10, 2);
  Pede(10, 2, 1, 5.49);
  Executa(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
                         "select codpedido, 1, valortotalnf, 0, false from pedido where codpedido = 10;"
                         "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
                         "pdvoffline, autoatendimento) values (2, '008', 1, 'Livre', '', true, false, false);"
                         "update configuracao2 set app_codcaixa = 2"));
  // Refused by SEFAZ: the sale stays made on the apps' till and linked to the order.
  Sefaz().NcmRecusado(QStringLiteral("09012100"));
  EXPECT_THROW(TController_MesaVenda::GerarVenda(0, 10, false, false, false, true, QString(), QString()),
               std::exception);
  const int v = Texto(QStringLiteral("select codvenda from pedido where codpedido = 10")).toInt();
  ASSERT_GT(v, 0);
  EXPECT_EQ(Texto("select codcaixa from venda where codvenda = :v", {{"v", v}}), u"2");
  // A document of blanks is none: the linked sale keeps its customer.
  const QString cliente = QStringLiteral("select coalesce(codcliente, 0) || '|' || coalesce(nome, '-') from venda where "
                                         "codvenda = :v");
  const QString antes = Texto(cliente, {{"v", v}});
  EXPECT_THROW(TController_MesaVenda::GerarVenda(0, 10, false, false, false, true, QStringLiteral("   "),
                                                 QStringLiteral("Outro Consumidor")),
               std::exception);
  EXPECT_EQ(Texto(cliente, {{"v", v}}), antes);
  // Linked already: no second sale; the document given replaces the customer, the name cut to 45 characters.
  Sefaz().NcmRecusado({});
  LiberaNFeSessao();
  const QString nome = QStringLiteral("  Consumidor Com Um Nome Bem Mais Longo Que Quarenta e Cinco Letras ");
  const auto pedido =
      TController_MesaVenda::GerarVenda(0, 10, false, false, false, true, QStringLiteral("529.982.247-25"), nome);
  ASSERT_TRUE(pedido) << presenter->Textos().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(pedido->CodVenda, v);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), u"1");
  EXPECT_EQ(Texto("select coalesce(codcliente, 0) || '|' || nome from venda where codvenda = :v", {{"v", v}}),
            QStringLiteral("0|") + nome.trimmed().left(45));
  Autorizada(v);
}

} // namespace

} // namespace test_noiterestaurante
