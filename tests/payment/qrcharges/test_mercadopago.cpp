// Mercado Pago: the answer wrapper and the store record, the QR picture routines, the client's reading of
// the point of sale's order, and a payment line charged through the charge window's rules on the fake
// (paid, gone without a payment, Esc, refusals, a transport failure).
#include "entities/sale/Controller.PgtoVenda.h"
#include "payment/qrcharges/bvGanchosQrCharges.h"
#include "payment/qrcharges/bvLigacaoQrCharges.h"
#include "payment/qrcharges/uCobrancaMercadoPagoRegras.h"
#include "payment/road/uFuncoesPagamentoPDV.h"

#include "support/bvTestConnection.h"
#include "support/bvTestMercadoPago.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

namespace test_mercadopago {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;

TEST(RetornoMercadoPago, StatusAndBodyRead)
{
  struct Caso {
    const char* nome;
    int status;
    const char* corpo;
    const char* results;
    int total;
    const char* erro;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"204 without a body", 204, "", "", 0, "", ""},
      {"an empty listing", 200, R"({"results": [], "paging": {"total": 0}})", "[]", 0, "", ""},
      {"a listing", 200, R"({"paging": {"total": 2}, "results": [{"id": 1}, {"id": 2}]})",
       R"([{"id":1},{"id":2}])", 2, "", ""},
      {"a listing whose results are an object", 200, R"({"results": {"id": 1}, "paging": {"total": 1}})",
       R"({"id":1})", 1, "", ""},
      {"the order not found", 404,
       R"({"message": "The order does not exist", "error": "point_of_sale_in_store_order_not_found", "status": 404})",
       "", 0, "point_of_sale_in_store_order_not_found", "The order does not exist"},
      {"300 is no error", 300, R"({"message": "x", "error": "y"})", "", 0, "", ""},
      {"301 is", 301, R"({"MESSAGE": "x", "Error": "y"})", "", 0, "y", "x"},
      {"an HTML page of a proxy", 502, "<html>Bad Gateway</html>", "", 0, "", ""},
      // Only the word in small letters marks a listing.
      {"\"Results\" in capitals is no listing", 200, R"({"Results": [1], "Paging": 3})", "", 0, "", ""},
      {"the word in a text beside the paging, no member of that name", 200,
       R"({"message": "no results", "paging": {"total": 0}})", "", 0, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = TMP_Retorno::New(c.status, QString::fromUtf8(c.corpo));
    EXPECT_EQ(r->StatusCode, c.status);
    EXPECT_EQ(r->Mensagem, QString::fromUtf8(c.corpo));
    EXPECT_EQ(r->Results, QString::fromUtf8(c.results));
    EXPECT_EQ(r->TotalItens, c.total);
    EXPECT_EQ(r->Erro.Error, QString::fromUtf8(c.erro));
    EXPECT_EQ(r->Erro.Message, QString::fromUtf8(c.mensagem));
  }
  // A body with "results" is an object whose "paging" holds a whole "total", or the wrapper is not made.
  for (const char* corpo : {"<html>no results</html>", R"({"results": []})", R"({"results": [], "paging": 3})",
                            R"({"results": [], "paging": {"total": "dois"}})"})
    EXPECT_THROW(TMP_Retorno::New(200, QString::fromUtf8(corpo)), std::exception) << corpo;

  TMP_Loja loja{QStringLiteral("L1"), QStringLiteral("Loja Ã"), QStringLiteral("2026-12-16T10:00:00Z"),
                QStringLiteral("11222333000181")};
  TMP_Loja lida;
  lida.Parse(loja.ToJSON());
  EXPECT_EQ(lida.ToJSON(), loja.ToJSON());
  EXPECT_EQ(lida.External_Id, loja.External_Id);
  // Stored under the property names; the API's lower-case answer fills the same properties.
  EXPECT_EQ(QJsonDocument::fromJson(loja.ToJSON().toUtf8()).object().keys(),
            (QStringList{"Date_Creation", "External_Id", "ID", "Name"}));
  TMP_Loja api;
  api.Parse(R"({"id": "9", "name": "Centro", "date_creation": "2026-01-02", "external_id": "e1", "outro": 1})");
  EXPECT_EQ(QStringList({api.ID, api.Name, api.Date_Creation, api.External_Id}),
            (QStringList{"9", "Centro", "2026-01-02", "e1"}));
}

// The point of sale, its QR and the order written member by member under the API's names, a distinct value
// each; the point of sale read back from the API's answer in any letter case, and emptied whole.
TEST(RetornoMercadoPago, EveryRecordMemberUnderItsOwnName)
{
  TMP_Caixa caixa;
  caixa.Id = 11;
  caixa.Status = QStringLiteral("active");
  caixa.UuId = QStringLiteral("u-1");
  caixa.User_Id = 22;
  caixa.Name = QStringLiteral("Caixa 1");
  caixa.Fixed_Amount = true;
  caixa.Category = 33;
  caixa.Store_Id = QStringLiteral("s-1");
  caixa.External_Id = QStringLiteral("e-1");
  caixa.Qr_Code = QStringLiteral("q-1");
  caixa.Qr = {QStringLiteral("img"), QStringLiteral("doc"), QStringLiteral("tpl")};
  caixa.MP_QRCode = QStringLiteral("base64");
  EXPECT_EQ(caixa.ToJSON(),
            QStringLiteral(R"({"MP_QRCode":"base64","category":33,"external_id":"e-1","fixed_amount":true,"id":11,"name":"Caixa 1",)"
                           R"("qr":{"image":"img","template_document":"doc","template_image":"tpl"},"qr_code":"q-1",)"
                           R"("status":"active","store_id":"s-1","user_id":22,"uuid":"u-1"})"));
  TMP_Caixa lido;
  lido.Parse(QStringLiteral(R"({"ID": 11, "Status": "active", "UUID": "u-1", "User_Id": 22, "NAME": "Caixa 1",)"
                            R"( "fixed_amount": true, "category": 33, "store_id": "s-1", "external_id": "e-1",)"
                            R"( "qr_code": "q-1", "qr": {"image": "img", "template_document": "doc",)"
                            R"( "template_image": "tpl"}})"));
  EXPECT_TRUE(lido.MP_QRCode.isEmpty()) << "the API's answer carries no picture";
  lido.MP_QRCode = caixa.MP_QRCode;
  EXPECT_EQ(lido.ToJSON(), caixa.ToJSON());
  TMP_Caixa relido;
  relido.Parse(caixa.ToJSON());
  EXPECT_EQ(relido.ToJSON(), caixa.ToJSON()) << "written and read back whole";
  lido.Limpar();
  EXPECT_EQ(lido.ToJSON(), TMP_Caixa().ToJSON());
  EXPECT_TRUE(lido.MP_QRCode.isEmpty());

  TMP_Ordem ordem;
  ordem.Description = QStringLiteral("Venda 10");
  ordem.External_Reference = QStringLiteral("0007");
  ordem.Title = QStringLiteral("Loja");
  ordem.Total_Amount = 12.5;
  ordem.Items.push_back({QStringLiteral("cat"), QStringLiteral("Arroz 5kg"), 2, QStringLiteral("901"),
                         QStringLiteral("Arroz"), 12.5, QStringLiteral("unit"), 6.25});
  EXPECT_EQ(ordem.ToJSON(),
            QStringLiteral(R"({"description":"Venda 10","external_reference":"0007","items":[{"category":"cat",)"
                           R"("description":"Arroz 5kg","quantity":2,"sku_number":"901","title":"Arroz",)"
                           R"("total_amount":12.5,"unit_measure":"unit","unit_price":6.25}],"title":"Loja",)"
                           R"("total_amount":12.5})"));

  const auto erro = TMP_Retorno::New(400, QStringLiteral(R"({"message": "m", "status": 400, "error": "e"})"));
  EXPECT_EQ(erro->Erro.Message + '|' + QString::number(erro->Erro.Status) + '|' + erro->Erro.Error,
            QStringLiteral("m|400|e"));
}

TEST(ImagemMercadoPago, PictureAsBase64AndBack)
{
  const QImage qr = bv::report::ImagemQr(QStringLiteral("https://mpago.la/x"), 4, 2);
  const QString b64 = bv::qrcharges::PngParaBase64(qr);
  EXPECT_FALSE(b64.contains(u'\n'));
  // The standard alphabet in whole groups of four, a short last group padded with "=".
  int comSobra = 0;
  for (int modulo : {2, 3, 4, 5}) {
    const QString texto =
        bv::qrcharges::PngParaBase64(bv::report::ImagemQr(QStringLiteral("https://mpago.la/x"), modulo, 2));
    const qsizetype bytes = QByteArray::fromBase64(texto.toLatin1()).size();
    comSobra += bytes % 3 != 0;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$")).match(texto).hasMatch())
        << modulo;
    EXPECT_EQ(texto.size(), (bytes + 2) / 3 * 4) << modulo;
  }
  ASSERT_GT(comSobra, 0) << "no picture with a short last group";
  EXPECT_EQ(bv::qrcharges::Base64ParaPng(b64).convertToFormat(qr.format()), qr);
  EXPECT_TRUE(bv::qrcharges::Base64ParaPng(QStringLiteral("bm8gcG5n")).isNull());
  EXPECT_EQ(bv::qrcharges::ArquivoPngParaBase64(QDir(TempDir()).filePath("mp-nenhum.png")), QString());

  // A download through the fixed file: served, unreachable, and a stale file of an earlier run.
  fakes::FakeHttps servidor(CertificadosMp());
  fakes::RespostaHttp png;
  png.Corpo = QByteArray::fromBase64(b64.toLatin1());
  png.TipoConteudo = "image/png";
  servidor.Responde("GET", "/qr.png", png);
  const QString pasta = QDir(TempDir()).filePath("mp-img");
  QDir().mkpath(pasta);
  const QString temp = QDir(pasta).filePath("tempQRCode.png");
  EXPECT_EQ(bv::qrcharges::BaixarImagemBase64(servidor.Url() + "/qr.png", pasta, CertificadosMp().Ca), b64);
  EXPECT_FALSE(QFile::exists(temp));
  // An answer that is not a picture gives no text, and its file goes too.
  fakes::RespostaHttp pagina;
  pagina.Corpo = "<html>Bad Gateway</html>";
  pagina.TipoConteudo = "text/html";
  servidor.Responde("GET", "/pagina.png", pagina);
  EXPECT_EQ(bv::qrcharges::BaixarImagemBase64(servidor.Url() + "/pagina.png", pasta, CertificadosMp().Ca), QString());
  EXPECT_FALSE(QFile::exists(temp));
  {
    QFile velho(temp);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("velho");
  }
  EXPECT_EQ(bv::qrcharges::BaixarImagemBase64(QStringLiteral("https://127.0.0.1:1/qr.png"), pasta), QString());
  EXPECT_FALSE(QFile::exists(temp));
}

class MercadoPago : public AmbienteMp {
protected:
  // How the payer and the operator act while the window waits, by poll (1 = the first).
  struct Roteiro {
    int paga = 0, remove = 0, erro500 = 0, rede = 0, esc = 0;
    const char* recusaExclusao = nullptr; // the body of a refused deletion
    bool escAoIniciar = false; // Esc while "AGUARDANDO..." is shown
    bool pagaAoCancelar = false; // the payer pays while the deletion is being confirmed
    int ordemFicaAoCancelar = 0; // polls that still find the order after its deletion was accepted
  } roteiro;
  int consultas = 0, consultasCancelamento = 0;
  QString statusFinal;
  uint32_t corFinal = 0;
  bool qrMostrado = false;
  // Each waiting text with the colour it was shown in.
  void ConfereCor(const TCobrancaMercadoPago& f)
  {
    static const QMap<QString, uint32_t> cores{{QStringLiteral("AGUARDANDO..."), 0x000000u},
                                              {QStringLiteral("AGUARDANDO PAGAMENTO"), 0xE3DA1Au},
                                              {QStringLiteral("AGUARDANDO CANCELAMENTO"), 0xFF0000u}};
    if (cores.contains(f.Status)) EXPECT_EQ(f.CorStatus, cores.value(f.Status)) << f.Status.toStdString();
  }

  void SetUp() override
  {
    AmbienteMp::SetUp();
    bv::LigaQrCharges();
  }
  void EsperaJanela()
  {
    presenter->janelas.push_back([this](bv::ui::PedidoJanela& p) {
      Conduz(dynamic_cast<bv::qrcharges::TPedidoCobrancaMercadoPago&>(p).Fluxo);
      return true;
    });
  }
  void Conduz(TCobrancaMercadoPago& f)
  {
    Aponta(f);
    f.Mostra();
    ConfereCor(f);
    const auto exclusoes = [&] {
      int n = 0;
      for (const auto& r : fake.https.requisicoes.Todos()) n += r.Metodo == "DELETE";
      return n;
    };
    if (roteiro.escAoIniciar) {
      const int antes = exclusoes();
      f.Cancelar();
      EXPECT_EQ(exclusoes(), antes);
      EXPECT_FALSE(f.Encerrar);
      EXPECT_EQ(f.Status, QStringLiteral("AGUARDANDO..."));
    }
    f.IniciaFluxo();
    ConfereCor(f);
    qrMostrado = f.QrVisivel;
    consultas = consultasCancelamento = 0;
    for (int passo = 0; passo < 50 && !f.Encerrar; ++passo) {
      if (f.IniciarTimerPagto) {
        f.IniciarTimerPagto = false;
        const int n = ++consultas;
        if (n == roteiro.paga) fake.Paga(QStringLiteral("0007"));
        if (n == roteiro.remove) fake.Remove(QStringLiteral("0007"));
        if (n == roteiro.erro500) fake.RecusaProxima("GET", 500, "<html>erro</html>");
        if (n == roteiro.rede) f.bvMercadoPago.UrlBase = QStringLiteral("https://127.0.0.1:1/");
        if (n == roteiro.esc) {
          if (roteiro.recusaExclusao) fake.RecusaProxima("DELETE", 400, roteiro.recusaExclusao);
          // Accepted, yet the point of sale lets the order go only some polls later.
          if (roteiro.ordemFicaAoCancelar) fake.RecusaProxima("DELETE", 204, "");
          f.Cancelar();
          ConfereCor(f);
        } else {
          f.ConsultaPagtoTimer();
        }
      } else if (f.IniciarTimerCancelamento) {
        f.IniciarTimerCancelamento = false;
        // While the cancellation is awaited, the picture is gone and Esc offers nothing more: no second
        // deletion.
        const int antes = exclusoes();
        EXPECT_FALSE(f.QrVisivel);
        EXPECT_FALSE(f.PodeCancelar);
        f.Cancelar();
        EXPECT_EQ(exclusoes(), antes);
        if (roteiro.pagaAoCancelar) fake.Paga(QStringLiteral("0007"));
        if (++consultasCancelamento > roteiro.ordemFicaAoCancelar && fake.TemOrdem(QStringLiteral("0007")))
          fake.Remove(QStringLiteral("0007"));
        f.ConsultaCancelamentoTimer();
      } else {
        break;
      }
    }
    statusFinal = f.Status;
    corFinal = f.CorStatus;
    // Once ended, Esc cancels nothing: a paid charge stays paid.
    const int antes = exclusoes();
    const bool sucesso = f.Sucesso;
    f.Cancelar();
    EXPECT_EQ(exclusoes(), antes);
    EXPECT_EQ(f.Sucesso, sucesso);
    EXPECT_EQ(f.Status, statusFinal);
  }
};

TEST_F(MercadoPago, PointOfSaleOrderAsTheClientReadsIt)
{
  TbvMercadoPago mp;
  mp.UrlBase = fake.Url();
  mp.CaCertificados = CertificadosMp().Ca;
  mp.CarregaDadosBasicos();
  mp.CarregaDadosCaixa(1);
  EXPECT_TRUE(mp.EstaAtivo());
  EXPECT_EQ(mp.Caixa.External_Id, QStringLiteral("0007"));
  EXPECT_EQ(mp.Loja.External_Id, fake.Loja); // the path takes the store of mp_loja
  // Active only with all three set: any of them blank or spaces only is not.
  for (QString TbvMercadoPago::* campo : {&TbvMercadoPago::Token, &TbvMercadoPago::User_ID, &TbvMercadoPago::External_Id}) {
    TbvMercadoPago espacos;
    espacos.Token = espacos.User_ID = espacos.External_Id = QStringLiteral("1");
    espacos.*campo = QStringLiteral("   ");
    EXPECT_FALSE(espacos.EstaAtivo());
  }

  TMP_Ordem ordem;
  ordem.External_Reference = QStringLiteral("1");
  ordem.Title = QStringLiteral("VENDA");
  ordem.Total_Amount = 1;
  ordem.Items = {TMP_Item{QStringLiteral("Geral"), QStringLiteral("Venda"), 1, QStringLiteral("1"),
                          QStringLiteral("Venda"), 1, QStringLiteral("UN"), 1}};
  // Only 204 places the order; another success status is no order, and carries no message.
  for (const int status : {200, 201}) {
    SCOPED_TRACE(status);
    fake.RecusaProxima("PUT", status, "");
    EXPECT_FALSE(mp.EnviarOrdem(ordem));
    EXPECT_TRUE(mp.UltimaMensagem.isEmpty());
  }
  ASSERT_TRUE(mp.EnviarOrdem(ordem)) << mp.UltimaMensagem.toStdString();

  struct Caso {
    const char* nome;
    int status;
    const char* corpo;
    bool ativa;
  };
  const Caso casos[] = {
      {"200: waiting", 0, nullptr, true},
      {"404 with another code", 404, R"({"error": "not_found", "message": "x"})", true},
      {"404 with the code in capitals", 404, R"({"error": "POINT_OF_SALE_IN_STORE_ORDER_NOT_FOUND"})", true},
      {"401", 401, R"({"error": "unauthorized"})", true},
      {"400 with the code", 400, R"({"error": "point_of_sale_in_store_order_not_found"})", true},
      {"500", 500, "<html/>", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.corpo) fake.RecusaProxima("GET", c.status, c.corpo);
    EXPECT_EQ(mp.CaixaPossuiOrdemAtiva(), c.ativa);
    EXPECT_TRUE(mp.UltimaMensagem.isEmpty()) << "a poll never reports the answer's message";
  }
  ASSERT_TRUE(mp.CancelarOrdem());
  EXPECT_FALSE(mp.CaixaPossuiOrdemAtiva());
  EXPECT_FALSE(mp.CancelarOrdem());
  EXPECT_EQ(mp.UltimaMensagem, QStringLiteral("The order does not exist"));
  // The next call starts without the message of the last.
  ASSERT_TRUE(mp.EnviarOrdem(ordem));
  EXPECT_TRUE(mp.UltimaMensagem.isEmpty()) << mp.UltimaMensagem.toStdString();
  // A blank token sends no Authorization header.
  mp.Token = QStringLiteral("  ");
  EXPECT_FALSE(mp.CancelarOrdem());
  EXPECT_EQ(mp.UltimaMensagem, QStringLiteral("invalid access token"));
  const auto ultima = fake.https.requisicoes.Todos().back();
  for (const auto& [nome, valor] : ultima.Cabecalhos)
    EXPECT_NE(nome.toLower(), QByteArray("authorization")) << valor.toStdString();
  EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();
}

TEST_F(MercadoPago, PaymentLineChargedThroughThePointOfSale)
{
  struct Caso {
    const char* nome;
    Roteiro roteiro;
    const char* recusaEnvio;
    bool pago;
    const char* status;
    uint32_t cor;
    bool ordemFica;
    bool semQr = false; // the till has no stored QR picture
  };
  const uint32_t verde = 0x1FE309u, vermelho = 0xFF0000u;
  const Caso casos[] = {
      {"paid after three polls", {3, 0, 0, 0, 0}, nullptr, true, "PAGAMENTO FINALIZADO", verde, false},
      {"a poll answered 500 is followed by the next", {2, 0, 1, 0, 0}, nullptr, true,
       "PAGAMENTO FINALIZADO", verde, false},
      {"gone without a payment", {0, 2, 0, 0, 0}, nullptr, false, "PAGAMENTO NÃO LOCALIZADO NO MERCADO PAGO",
       vermelho, false},
      {"Esc: the order deleted", {0, 0, 0, 0, 2}, nullptr, false, "ORDEM CANCELADA", verde, false},
      {"Esc: the deleted order stays two polls longer", {0, 0, 0, 0, 2, nullptr, false, false, 2}, nullptr, false,
       "ORDEM CANCELADA", verde, false},
      {"Esc: the deletion refused", {0, 0, 0, 0, 2, R"({"message": "cannot delete", "error": "bad_request", "status": 400})"},
       nullptr, false, "cannot delete", vermelho, true},
      {"Esc: the deletion refused without a message", {0, 0, 0, 0, 2, ""}, nullptr, false,
       "Cancelamento não aceito pelo Mercado Pago", vermelho, true},
      {"Esc just after the payment: the deletion finds no order and the payment counts", {2, 0, 0, 0, 2}, nullptr,
       true, "PAGAMENTO FINALIZADO", verde, false},
      {"Esc: the order deleted once paid: the payment counts", {0, 0, 0, 0, 2, nullptr, false, true}, nullptr, true,
       "PAGAMENTO FINALIZADO", verde, false},
      {"the send refused", {}, R"({"message": "invalid order", "error": "bad_request", "status": 400})", false,
       "invalid order", vermelho, false},
      {"the send refused without a message", {}, "", false, "Ordem não aceita pelo Mercado Pago", vermelho, false},
      {"Esc while starting does nothing", {2, 0, 0, 0, 0, nullptr, true}, nullptr, true, "PAGAMENTO FINALIZADO",
       verde, false},
      {"a till without its QR picture charges all the same", {2, 0, 0, 0, 0}, nullptr, true,
       "PAGAMENTO FINALIZADO", verde, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("delete from pgtomovimentoecf");
    fake.Remove(QStringLiteral("0007"));
    roteiro = c.roteiro;
    if (c.recusaEnvio) fake.RecusaProxima("PUT", 400, c.recusaEnvio);
    if (c.semQr) Executa("update caixa set mp_qrcode = '' where codcaixa = 1");
    EsperaJanela();
    const int cod = TFuncoesPagamentoPDV::InserePagamento(10, 21, 80);
    EXPECT_EQ(cod > 0, c.pago);
    EXPECT_EQ(statusFinal, QString::fromUtf8(c.status));
    EXPECT_EQ(corFinal, c.cor);
    EXPECT_EQ(qrMostrado, !c.recusaEnvio);
    EXPECT_EQ(fake.TemOrdem(QStringLiteral("0007")), c.ordemFica);
    EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where not cancelado"), c.pago ? "1" : "0");
    if (!c.recusaEnvio) {
      const QJsonObject o = fake.Ordem(QStringLiteral("0007"));
      EXPECT_EQ(o.value("external_reference").toString(),
                Texto("select codpgtomovimentoecf from pgtomovimentoecf"));
      EXPECT_EQ(o.value("total_amount").toDouble(), 80.0);
      ASSERT_EQ(o.value("items").toArray().size(), 1);
      const QJsonObject item = o.value("items").toArray().at(0).toObject();
      EXPECT_EQ(item.value("unit_price").toDouble(), 80.0);
      EXPECT_EQ(item.value("quantity").toDouble(), 1.0);
      EXPECT_EQ(item.value("total_amount").toDouble(), 80.0);
    }
  }
  EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();
}

// A charge on another till shows that till's point of sale and QR picture, not those of till 1.
TEST_F(MercadoPago, TheChargeTakesThePointOfSaleOfItsOwnTill)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, mp_ativo, mp_caixa, mp_qrcode) values "
          "(3, '009', 1, true, '{\"id\": 9, \"external_id\": \"0009\"}', 'qr-9')");
  QString pontoDeVenda, qr;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    TCobrancaMercadoPago& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaMercadoPago&>(p).Fluxo;
    f.Mostra();
    pontoDeVenda = f.bvMercadoPago.Caixa.External_Id;
    qr = f.bvMercadoPago.GetQrCode();
    return false;
  });
  EXPECT_FALSE(CobrarMercadoPago(3, 345, 12.5));
  EXPECT_EQ(pontoDeVenda + '|' + qr, QStringLiteral("0009|qr-9"));
}

TEST_F(MercadoPago, TransportFailureWhileWaitingEndsTheWait)
{
  roteiro.rede = 2;
  EsperaJanela();
  EXPECT_EQ(TFuncoesPagamentoPDV::InserePagamento(10, 21, 80), 0);
  EXPECT_TRUE(statusFinal.startsWith(QStringLiteral("Falha de comunicação com o Mercado Pago"))) << statusFinal.toStdString();
  EXPECT_EQ(consultas, 2);
  EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
}

// The shop's company in Campinas (SP), and this till numbered 0001.
void EmitenteCampinas()
{
  Executa("delete from emitente;"
          "insert into cidade (codcidade, nomecidade, uf) select 9001, 'Campinas', 'SP' where not exists (select "
          "1 from cidade where codcidade = 9001);"
          "insert into regimetributario (codregime, nomeregime) select 9001, 'Simples Nacional' where not exists "
          "(select 1 from regimetributario where codregime = 9001);"
          "insert into emitente (codemitente, codcidade, codregime, farmacia, razaosocial, cnpjcpf, logradouro, "
          "numero) values (1, 9001, 9001, false, 'Loja Teste Ltda', '11.222.333/0001-81', 'Rua A', '12');"
          "update caixa set numerocaixa = '0001'");
}

TEST_F(MercadoPago, StoreAndPointOfSaleSetUp)
{
  EmitenteCampinas();
  const QImage qr = bv::report::ImagemQr(QString::fromLatin1(kQr), 4, 4);
  fake.ImagemPng = QByteArray::fromBase64(bv::qrcharges::PngParaBase64(qr).toLatin1());
  TbvMercadoPago mp;
  mp.UrlBase = fake.Url();
  mp.CaCertificados = CertificadosMp().Ca;
  mp.PastaImagem = QDir(TempDir()).filePath("mp-img");
  QDir().mkpath(mp.PastaImagem);

  fake.Caixas = {QJsonObject{{"id", 41}, {"external_id", "0009"}}, QJsonObject{{"id", 42}, {"external_id", "0010"}}};
  fake.Lojas = {QJsonObject{{"id", "300"}, {"name", "Velha"}, {"external_id", "1"}}};
  // A latitude or longitude that is no number is refused before anything is deleted at the provider.
  for (const auto& [lat, lon] : {std::pair{"-22,9", "-47.06"}, std::pair{"-22.9", "oeste"}, std::pair{"nan", "-47.06"},
                                 std::pair{"-22.9", "-47.06,\"x\":1"}}) {
    SCOPED_TRACE(std::string(lat) + " " + lon);
    EXPECT_THROW(mp.AtivarLoja(fake.Token, fake.UserId, QString::fromLatin1(lat), QString::fromLatin1(lon)),
                 bv::Exception);
    EXPECT_EQ(fake.Caixas.size(), 2);
    EXPECT_EQ(fake.Lojas.size(), 1);
  }
  for (const auto& r : fake.https.requisicoes.Todos()) EXPECT_NE(r.Metodo, "DELETE") << r.Alvo.toStdString();
  // One point of sale whose deletion is refused: stops there, no store deleted, every till cleared.
  fake.RecusaProxima("DELETE", 400, R"({"message": "pos in use", "error": "bad_request", "status": 400})");
  EXPECT_FALSE(mp.AtivarLoja(fake.Token, fake.UserId, QStringLiteral("-22.9"), QStringLiteral("-47.06")));
  EXPECT_EQ(mp.UltimaMensagem, QStringLiteral("pos in use"));
  EXPECT_EQ(fake.Lojas.size(), 1);
  EXPECT_EQ(fake.Caixas.size(), 2) << "the second point of sale is not tried";
  int exclusoesTentadas = 0;
  for (const auto& r : fake.https.requisicoes.Todos()) exclusoesTentadas += r.Metodo == "DELETE";
  EXPECT_EQ(exclusoesTentadas, 1);
  EXPECT_EQ(
      Texto("select mp_ativo::text || '|' || mp_caixa || '|' || mp_qrcode from caixa where codcaixa = 1"),
      QStringLiteral("false||"));
  EXPECT_EQ(Texto("select mp_token from configuracao2"), QString());
  // The points of sale go in the listing's order: the first is deleted, the refused second one stays.
  fake.RecusaProxima("DELETE", 400, R"({"message": "pos 42 in use", "error": "bad_request", "status": 400})",
                     "/pos/42");
  EXPECT_FALSE(mp.AtivarLoja(fake.Token, fake.UserId, QStringLiteral("-22.9"), QStringLiteral("-47.06")));
  EXPECT_EQ(mp.UltimaMensagem, QStringLiteral("pos 42 in use"));
  ASSERT_EQ(fake.Caixas.size(), 1);
  EXPECT_EQ(fake.Caixas[0].value("id").toInt(), 42);
  EXPECT_EQ(fake.Lojas.size(), 1);

  // Then it goes through: old points of sale and stores deleted, the store made and stored.
  ASSERT_TRUE(mp.AtivarLoja(fake.Token, fake.UserId, QStringLiteral("-22.9"), QStringLiteral("-47.060")))
      << mp.UltimaMensagem.toStdString();
  EXPECT_TRUE(mp.External_Id.isEmpty()) << "stored, not taken into memory until the set-up is read again";
  // As sent: the days from Monday to Sunday, the coordinates as typed.
  QByteArray corpoLoja;
  for (const auto& r : fake.https.requisicoes.Todos())
    if (r.Metodo == "POST" && r.Caminho.endsWith("/stores")) corpoLoja = r.Corpo;
  qsizetype antesDia = -1;
  for (const char* dia : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) {
    const qsizetype onde = corpoLoja.indexOf('"' + QByteArray(dia) + '"');
    EXPECT_GT(onde, antesDia) << dia << ": " << corpoLoja.toStdString();
    antesDia = onde;
  }
  EXPECT_TRUE(corpoLoja.contains(R"("latitude":-22.9,"longitude":-47.060})")) << corpoLoja.toStdString();
  ASSERT_EQ(fake.Lojas.size(), 1);
  const QJsonObject loja = fake.Lojas[0];
  EXPECT_EQ(loja.value("external_id").toString(), QStringLiteral("11222333000181"));
  EXPECT_EQ(loja.value("name").toString(), QStringLiteral("Loja Teste Ltda"));
  // Open all day, every day of the week.
  const QJsonObject horas = loja.value("business_hours").toObject();
  EXPECT_EQ(horas.keys(), (QStringList{"friday", "monday", "saturday", "sunday", "thursday", "tuesday", "wednesday"}));
  for (const QString& dia : horas.keys())
    EXPECT_EQ(horas.value(dia), QJsonValue(QJsonArray{QJsonObject{{"open", "00:00"}, {"close", "23:59"}}})) << dia.toStdString();
  const QJsonObject local = loja.value("location").toObject();
  EXPECT_EQ(local.value("street_number").toString(), QStringLiteral("12"));
  EXPECT_EQ(local.value("street_name").toString(), QStringLiteral("Rua A"));
  EXPECT_EQ(local.value("city_name").toString(), QStringLiteral("Campinas"));
  EXPECT_EQ(loja.value("location").toObject().value("state_name").toString(), QStringLiteral("São Paulo"));
  EXPECT_EQ(loja.value("location").toObject().value("latitude").toDouble(), -22.9);
  EXPECT_TRUE(fake.Caixas.isEmpty());
  EXPECT_EQ(Texto("select mp_external_id || '|' || mp_user_id || '|' || mp_token from configuracao2"),
            QStringLiteral("11222333000181|") + fake.UserId + u'|' + fake.Token);

  // The till's point of sale, with its QR picture; another till keeps what it holds.
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, mp_ativo, mp_caixa, mp_qrcode) values "
          "(2, '0002', 1, false, '{\"id\": 9}', 'y')");
  ASSERT_TRUE(mp.CriarCaixa(1)) << mp.UltimaMensagem.toStdString();
  EXPECT_EQ(Texto("select mp_ativo::text || '|' || mp_caixa || '|' || mp_qrcode from caixa where codcaixa = 2"),
            QStringLiteral("false|{\"id\": 9}|y"));
  ASSERT_EQ(fake.Caixas.size(), 1);
  EXPECT_EQ(fake.Caixas[0].value("name").toString(), QStringLiteral("Caixa_0001"));
  EXPECT_EQ(fake.Caixas[0].value("external_id").toString(), QStringLiteral("0001"));
  EXPECT_EQ(fake.Caixas[0].value("store_id").toString(), fake.Lojas[0].value("id").toString());
  // The till keeps the provider's answer as it came.
  EXPECT_EQ(QJsonDocument::fromJson(Texto("select mp_caixa from caixa where codcaixa = 1").toUtf8()).object(),
            fake.Caixas[0]);
  TbvMercadoPago lido;
  lido.CarregaDadosBasicos();
  lido.CarregaDadosCaixa(1);
  // The store as the provider created it, kept whole through configuracao2.mp_loja.
  EXPECT_EQ(QStringList({lido.Loja.ID, lido.Loja.Name, lido.Loja.Date_Creation, lido.Loja.External_Id}),
            QStringList({fake.Lojas[0].value("id").toString(), QStringLiteral("Loja Teste Ltda"),
                         QStringLiteral("2026-12-16T12:00:00Z"), QStringLiteral("11222333000181")}));
  EXPECT_EQ(lido.Caixa.External_Id, QStringLiteral("0001"));
  EXPECT_EQ(bv::qrcharges::Base64ParaPng(lido.GetQrCode()).convertToFormat(qr.format()), qr);
  EXPECT_EQ(Texto("select mp_ativo::text from caixa where codcaixa = 1"), QStringLiteral("true"));
  // Each till's point of sale, made again in any order, takes that till's number and goes to that till's row.
  for (const int cod : {2, 2, 1, 1, 2}) {
    SCOPED_TRACE(cod);
    ASSERT_TRUE(mp.CriarCaixa(cod)) << mp.UltimaMensagem.toStdString();
    const QJsonObject pos = fake.Caixas.last();
    EXPECT_EQ(pos.value("name").toString(), QStringLiteral("Caixa_000%1").arg(cod));
    EXPECT_EQ(pos.value("external_id").toString(), QStringLiteral("000%1").arg(cod));
    EXPECT_EQ(QJsonDocument::fromJson(Texto("select mp_caixa from caixa where codcaixa = :c", {{"c", cod}}).toUtf8())
                  .object(),
              pos);
  }

  // An account without points of sale or stores: nothing to delete, the store made.
  fake.Caixas.clear();
  fake.Lojas.clear();
  const auto exclusoes = [&] {
    int n = 0;
    for (const auto& r : fake.https.requisicoes.Todos()) n += r.Metodo == "DELETE";
    return n;
  };
  const int antes = exclusoes();
  ASSERT_TRUE(mp.AtivarLoja(fake.Token, fake.UserId, QStringLiteral("-22.9"), QStringLiteral("-47.06")))
      << mp.UltimaMensagem.toStdString();
  EXPECT_EQ(exclusoes(), antes);
  EXPECT_EQ(fake.Lojas.size(), 1);

  // The creation of the point of sale or of the store refused: false with the API's message.
  fake.RecusaProxima("POST", 400, R"({"message": "invalid pos", "error": "bad_request", "status": 400})");
  EXPECT_FALSE(mp.CriarCaixa(1));
  EXPECT_EQ(mp.UltimaMensagem, QStringLiteral("invalid pos"));
  fake.RecusaProxima("POST", 400, R"({"message": "invalid store", "error": "bad_request", "status": 400})");
  EXPECT_FALSE(mp.AtivarLoja(fake.Token, fake.UserId, QStringLiteral("-22.9"), QStringLiteral("-47.06")));
  EXPECT_EQ(mp.UltimaMensagem, QStringLiteral("invalid store"));
  EXPECT_EQ(Texto("select mp_token || '|' || mp_loja from configuracao2"), QStringLiteral("|"));
  ASSERT_TRUE(mp.AtivarLoja(fake.Token, fake.UserId, QStringLiteral("-22.9"), QStringLiteral("-47.06")))
      << mp.UltimaMensagem.toStdString();

  // A QR picture that cannot be read still activates the till, without a picture.
  fake.ImagemPng = "not a picture";
  ASSERT_TRUE(mp.CriarCaixa(1)) << mp.UltimaMensagem.toStdString();
  EXPECT_EQ(Texto("select mp_ativo::text || '|' || (mp_caixa <> '')::text || '|' || mp_qrcode from caixa where "
                  "codcaixa = 1"),
            QStringLiteral("true|true|"));
  EXPECT_FALSE(QFile::exists(QDir(mp.PastaImagem).filePath("tempQRCode.png")));
  EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();
}

// The stored set-up as read, then read again after it was cleared, and for a till without a row: empty values, nothing of
// the earlier reading kept.
TEST_F(MercadoPago, ReadingAClearedSetUpGivesEmptyValues)
{
  TbvMercadoPago mp;
  mp.CarregaDadosBasicos();
  mp.CarregaDadosCaixa(1);
  // Each credential from its own column (the store's external id of mp_loja differs from mp_external_id).
  EXPECT_EQ(QStringList({mp.Token, mp.User_ID, mp.External_Id}),
            QStringList({fake.Token, fake.UserId, QStringLiteral("99999999000199")}));
  ASSERT_EQ(mp.Caixa.External_Id, QStringLiteral("0007"));
  ASSERT_EQ(mp.Loja.External_Id, fake.Loja);
  ASSERT_FALSE(mp.GetQrCode().isEmpty());
  mp.CarregaDadosCaixa(99);
  EXPECT_EQ(mp.Caixa.ToJSON(), TMP_Caixa().ToJSON()) << "a till without a row";
  mp.CarregaDadosCaixa(1);
  Executa("update caixa set mp_ativo = false, mp_caixa = '', mp_qrcode = ''; update configuracao2 set mp_token = '', "
          "mp_user_id = '', mp_external_id = '', mp_loja = ''");
  mp.CarregaDadosBasicos();
  mp.CarregaDadosCaixa(1);
  EXPECT_EQ(mp.Caixa.ToJSON(), TMP_Caixa().ToJSON());
  EXPECT_EQ(mp.Loja.ToJSON(), TMP_Loja().ToJSON());
  EXPECT_FALSE(mp.EstaAtivo());
}

// The store made anew, refused at each step before its creation: false with the API's message, nothing sent
// after the refusal, and the shop's earlier set-up, of every configuration row and every till, left cleared.
TEST_F(MercadoPago, AStoreActivationRefusedOnTheWayLeavesTheSetUpCleared)
{
  EmitenteCampinas();
  // A till's POS is added to those of the account: none is deleted first.
  {
    fake.Caixas = {QJsonObject{{"id", 41}, {"external_id", "0009"}}};
    TbvMercadoPago mp;
    mp.UrlBase = fake.Url();
    mp.CaCertificados = CertificadosMp().Ca;
    mp.PastaImagem = QDir(TempDir()).filePath("mp-img");
    QDir().mkpath(mp.PastaImagem);
    ASSERT_TRUE(mp.CriarCaixa(1)) << mp.UltimaMensagem.toStdString();
    EXPECT_EQ(fake.Caixas.size(), 2);
    for (const auto& r : fake.https.requisicoes.Todos()) EXPECT_NE(r.Metodo, "DELETE") << r.Alvo.toStdString();
  }
  // Another configuration row, numbered 0, and another till charging by Mercado Pago.
  Executa("insert into configuracao2 (codconfiguracao, mp_token, mp_user_id, mp_external_id, mp_loja) values "
          "(0, 't', 'u', 'e', 'l'); insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1)");
  // A till that does not charge by Mercado Pago keeps what it holds.
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, mp_ativo, mp_caixa, mp_qrcode) values "
          "(3, '009', 1, false, '{\"id\": 9}', 'y')");
  const auto inativo = [] {
    return Texto("select mp_ativo::text || '|' || mp_caixa || '|' || mp_qrcode from caixa where codcaixa = 3");
  };
  const QByteArray lojas = "/users/" + fake.UserId.toUtf8() + "/stores";
  const struct {
    const char* caso;
    QByteArray metodo, caminho;
    int status;
    const char* mensagem;
    int exclusoes; // DELETE requests sent
  } casos[] = {
      {"the POS listing", "GET", "/pos", 500, "pos listing failed", 0},
      {"the store listing", "GET", lojas + "/search", 401, "store listing failed", 1},
      {"a store deletion", "DELETE", lojas + "/300", 400, "store in use", 2},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("update caixa set mp_ativo = true, mp_caixa = '{}', mp_qrcode = 'x' where codcaixa <> 3");
    fake.Caixas = {QJsonObject{{"id", 41}, {"external_id", "0009"}}};
    fake.Lojas = {QJsonObject{{"id", "300"}, {"name", "Velha"}, {"external_id", "1"}}};
    const size_t antes = fake.https.requisicoes.Todos().size();
    fake.RecusaProxima(k.metodo, k.status,
                       QJsonDocument(QJsonObject{{"message", k.mensagem}, {"error", "x"}, {"status", k.status}})
                           .toJson(),
                       k.caminho);
    TbvMercadoPago mp;
    mp.UrlBase = fake.Url();
    mp.CaCertificados = CertificadosMp().Ca;
    EXPECT_FALSE(mp.AtivarLoja(fake.Token, fake.UserId, QStringLiteral("-22.9"), QStringLiteral("-47.06")));
    EXPECT_EQ(mp.UltimaMensagem, QString::fromUtf8(k.mensagem));
    int exclusoes = 0, criacoes = 0;
    const auto todas = fake.https.requisicoes.Todos();
    for (size_t i = antes; i < todas.size(); ++i) {
      exclusoes += todas[i].Metodo == "DELETE";
      criacoes += todas[i].Metodo == "POST";
    }
    EXPECT_EQ(exclusoes, k.exclusoes);
    EXPECT_EQ(criacoes, 0) << "no store created";
    EXPECT_EQ(Texto("select string_agg(mp_token || mp_user_id || mp_external_id || mp_loja || '.', '') from "
                    "configuracao2"),
              QStringLiteral(".."));
    EXPECT_EQ(Texto("select count(*) filter (where mp_ativo or mp_caixa <> '' or mp_qrcode <> '') from caixa "
                    "where codcaixa <> 3"),
              QStringLiteral("0"));
    EXPECT_EQ(inativo(), QStringLiteral("false|{\"id\": 9}|y"));
  }
  // Made at last: every configuration row holds the new set-up.
  TbvMercadoPago mp;
  mp.UrlBase = fake.Url();
  mp.CaCertificados = CertificadosMp().Ca;
  ASSERT_TRUE(mp.AtivarLoja(fake.Token, fake.UserId, QStringLiteral("-22.9"), QStringLiteral("-47.06")))
      << mp.UltimaMensagem.toStdString();
  const QString linha = fake.Token + u'|' + fake.UserId + QStringLiteral("|11222333000181");
  EXPECT_EQ(Texto("select string_agg(mp_token || '|' || mp_user_id || '|' || mp_external_id, ' ') from configuracao2"),
            linha + u' ' + linha);
}

} // namespace test_mercadopago
