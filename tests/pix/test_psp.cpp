#include "pix/KitPIXBRCode.h"
#include "pix/KitPIXJson.h"
#include "pix/KitPixEndPointCobV.h"
#include "pix/KitPixEndPointRec.h"
#include "pix/KitPixEndPoints.h"
#include "platform/net/bvHttpsCliente.h"
#include "platform/xml/KitValidador.h"

#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"
#include "support/bvTestPsp.h"
#include "support/fakes/bvFakePsp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_psp {

using namespace kit::pix;
using bvtest::TKitPSPTeste;
using bvtest::fakes::CertificadosDoBinario;
using bvtest::fakes::CertificadosTeste;
using bvtest::fakes::FakePsp;

namespace {

// A provider without authentication (the base Autenticar).
class TKitPSPSemToken final : public TKitPSP {
public:
  QString UrlBase;
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente) override { return UrlBase; }
};

// The same outside the Central Bank's rules (a provider that deviates from them).
class TKitPSPForaDoBacen final : public TKitPSP {
public:
  QString UrlBase;
  TKitPSPForaDoBacen() { SetIsBacen(false); }
  QString ObterURLAmbientePadrao(TKitPixCDAmbiente) override { return UrlBase; }
};

// The provider at the fake server's address, trusting the test authority, made the component's provider.
template <class P>
void LigaPSP(TKitPixCD& pix, P& psp, const QString& url)
{
  psp.UrlBase = url;
  psp.ArquivoCA = CertificadosDoBinario().Ca;
  pix.SetPSP(&psp);
}

// A provider whose clock the test sets; each Autenticar hands out a token valid until `Validade`.
class TKitPSPComRelogio final : public TKitPSP {
public:
  TDateTime Relogio, Validade;
  int Autenticacoes = 0;
  void Autenticar() override
  {
    ++Autenticacoes;
    DefineToken(QStringLiteral("tok"), Validade);
  }

protected:
  TDateTime Agora() const override { return Relogio; }
};

struct Cenario {
  QStringList log; // outlives the component, which logs while it unlinks
  FakePsp fake{CertificadosDoBinario()};
  TKitPixCD pix;
  TKitPSPTeste psp;

  Cenario()
  {
    pix.NivelLog = 4;
    pix.QuandoGravarLog = [this](const QString& l, bool&) { log << l; };
    bvtest::LigaAoFake(pix, psp, fake, CertificadosDoBinario().Ca);
  }

  // An immediate charge of the amount, created with a txid of the provider's choice.
  QString Cria(Currency valor)
  {
    TKitPixEndPointCob& cob = *psp.epCob;
    cob.CobSolicitada.Clear();
    cob.CobSolicitada.Setchave(psp.ChavePIX());
    cob.CobSolicitada.calendario.expiracao = 3600;
    cob.CobSolicitada.valor.original = valor;
    if (!cob.CriarCobrancaImediata({})) {
      ADD_FAILURE() << cob.Problema.AsJSON().toStdString();
      return {};
    }
    return cob.CobGerada.txId();
  }
};

std::vector<bvtest::fakes::RequisicaoHttp> Para(const FakePsp& f, const QByteArray& prefixo)
{
  std::vector<bvtest::fakes::RequisicaoHttp> r;
  for (auto& q : f.https.requisicoes.Todos())
    if (q.Caminho.startsWith(prefixo)) r.push_back(q);
  return r;
}

} // namespace

TEST(Psp, CobrancaImediataCriadaRevisadaConsultadaEListada)
{
  Cenario c;
  const QString txid = c.Cria(Currency(25));
  ASSERT_EQ(txid.size(), 32);
  TKitPixEndPointCob& cob = *c.psp.epCob;
  EXPECT_TRUE(cob.CobSolicitada.IsEmpty());
  EXPECT_EQ(cob.CobGerada.status, TKitPIXStatusCobranca::stcATIVA);

  // What went out: POST /cob with the members in their order, the token, compression asked.
  const auto cobs = Para(c.fake, "/api/v2/cob");
  ASSERT_EQ(cobs.size(), 1u);
  EXPECT_EQ(cobs[0].Metodo, "POST");
  EXPECT_EQ(cobs[0].Corpo, QByteArray(R"({"calendario":{"expiracao":3600},"valor":{"original":"25.00"},"chave":")") +
                               c.fake.ChavePix.toUtf8() + "\"}");
  EXPECT_TRUE(cobs[0].Cabecalho("Authorization").startsWith("Bearer tok-"));
  EXPECT_EQ(cobs[0].Cabecalho("Accept-Encoding"), "gzip, compress, deflate");
  EXPECT_EQ(cobs[0].Cabecalho("Content-Type"), "application/json");

  // The copy-and-paste text reads back: CRC right and the location's URL in it.
  TKitPIXQRCodeDinamico qr;
  qr.SetAsString(cob.CobGerada.pixCopiaECola);
  EXPECT_NO_THROW(qr.ValidateCRC());
  EXPECT_EQ(qr.URL(), cob.CobGerada.location);
  EXPECT_EQ(qr.TransactionAmount(), Currency(25));

  ASSERT_TRUE(cob.ConsultarCobrancaImediata(txid, 0));
  EXPECT_EQ(Para(c.fake, "/api/v2/cob").back().Alvo, "/api/v2/cob/" + txid.toUtf8()) << "revision 0 asks no revisao";
  EXPECT_EQ(cob.CobCompleta.txId(), txid);
  EXPECT_EQ(cob.CobCompleta.valor.original, Currency(25));
  EXPECT_TRUE(cob.CobGerada.IsEmpty()) << "each call clears the answers of the others";
  cob.Problema.detail = QStringLiteral("anterior"); // a problem of an earlier call goes with the next

  const QString e2e = c.fake.Paga(txid);
  ASSERT_TRUE(cob.ConsultarCobrancaImediata(txid, 2));
  EXPECT_TRUE(cob.Problema.IsEmpty());
  EXPECT_TRUE(Para(c.fake, "/api/v2/cob").back().Alvo.endsWith("?revisao=2"));
  EXPECT_EQ(cob.CobCompleta.status, TKitPIXStatusCobranca::stcCONCLUIDA);
  ASSERT_EQ(cob.CobCompleta.pix.Count(), 1);
  EXPECT_EQ(cob.CobCompleta.pix.Items(0).endToEndId(), e2e);

  const QString outra = c.Cria(Currency(7.5));
  cob.CobRevisada.Clear();
  cob.CobRevisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  ASSERT_TRUE(cob.RevisarCobrancaImediata(outra));
  EXPECT_EQ(Para(c.fake, "/api/v2/cob").back().Metodo, "PATCH");
  EXPECT_EQ(Para(c.fake, "/api/v2/cob").back().Corpo, R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");
  EXPECT_EQ(cob.CobGerada.status, TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  EXPECT_EQ(cob.CobGerada.revisao(), 1);
  EXPECT_TRUE(cob.CobRevisada.IsEmpty()) << "the revision's request goes with the call";
  EXPECT_TRUE(cob.CobCompleta.IsEmpty()) << "the paid charge read before goes with the revision";

  const TDateTime agora = bv::Now();
  ASSERT_TRUE(cob.ConsultarCobrancas(TDateTime(agora.Val - 1), TDateTime(agora.Val + 1), {}, false,
                                     TKitPIXStatusCobranca::stcATIVA, 0, 0));
  const QByteArray alvo = Para(c.fake, "/api/v2/cob").back().Alvo;
  EXPECT_TRUE(alvo.contains("locationPresente=false&status=ATIVA")) << alvo.toStdString();
  EXPECT_FALSE(alvo.contains("paginacao"));
  EXPECT_EQ(cob.CobsConsultadas.cobs.Count(), 0) << "the paid and the removed charge are no longer active";

  // No status: no "status" filter, so both come back; the payer's CPF, the flag and the page go as asked.
  ASSERT_TRUE(cob.ConsultarCobrancas(TDateTime(agora.Val - 1), TDateTime(agora.Val + 1),
                                     QStringLiteral("123.456.789-09"), true, TKitPIXStatusCobranca::stcNENHUM, 2, 50));
  const QByteArray todas = Para(c.fake, "/api/v2/cob").back().Alvo;
  const QUrlQuery q(QString::fromUtf8(todas.mid(todas.indexOf('?') + 1)));
  QStringList nomes;
  for (const auto& [n, v] : q.queryItems()) nomes << n;
  EXPECT_EQ(nomes, (QStringList{"inicio", "fim", "cpf", "locationPresente", "paginacao.paginaAtual",
                                "paginacao.itensPorPagina"}))
      << todas.toStdString();
  EXPECT_EQ(q.queryItemValue("cpf"), "12345678909");
  EXPECT_EQ(q.queryItemValue("locationPresente"), "true");
  EXPECT_EQ(q.queryItemValue("paginacao.paginaAtual"), "2");
  EXPECT_EQ(q.queryItemValue("paginacao.itensPorPagina"), "50");
  EXPECT_EQ(cob.CobsConsultadas.cobs.Count(), 2);

  // The token was fetched once for all of it.
  EXPECT_EQ(c.fake.TokensEmitidos(), 1);
  EXPECT_TRUE(c.fake.Violacoes().isEmpty()) << c.fake.Violacoes().join('\n').toStdString();

  EXPECT_FALSE(cob.ConsultarCobrancaImediata(QString(30, 'A')));
  EXPECT_TRUE(cob.CobsConsultadas.IsEmpty()) << "the list read before goes with a failed look-up";
  // Any revision but 0 is asked for, a negative one too.
  (void)cob.ConsultarCobrancaImediata(txid, -1);
  EXPECT_TRUE(Para(c.fake, "/api/v2/cob").back().Alvo.endsWith("?revisao=-1"));
}

// A created charge answered without its copy-and-paste text gets the dynamic code of its location when the
// receiver has a name and a city, none otherwise; one answered without a location is stored and refused.
// Each operation logs its call first; a missing txid, an empty request or a bad payer document is refused
// with its own message before anything goes out.
TEST(Psp, CobrancaImediataRecusadaAntesDeEnviar)
{
  Cenario c;
  TKitPixEndPointCob& cob = *c.psp.epCob;
  const QString txid = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01");
  const TDateTime inicio(bv::EncodeDate(2024, 5, 10).Val + 0.5), fim = bv::EncodeDate(2024, 5, 11);
  const struct {
    const char* nome;
    std::function<void()> chama;
    QString log, mensagem;
  } casos[] = {
      {"create without a request", [&] { cob.CriarCobrancaImediata({}); }, "CriarCobrancaImediata(  )",
       "Objeto CobSolicitada não preenchido"},
      {"revise without a txid", [&] { cob.RevisarCobrancaImediata(QStringLiteral("  ")); }, "RevisarCobrancaImediata(    )",
       "Parâmetros txid inválido ou não informado"},
      {"revise without a request", [&] { cob.RevisarCobrancaImediata(txid); }, "RevisarCobrancaImediata( " + txid + " )",
       "Objeto CobRevisada não preenchido"},
      {"query without a txid", [&] { cob.ConsultarCobrancaImediata({}, 3); }, "ConsultarCobrancaImediata( , 3 )",
       "Parâmetros txid inválido ou não informado"},
      {"list with a bad CPF",
       [&] { cob.ConsultarCobrancas(inicio, fim, QStringLiteral("123.456.789-00"), true, TKitPIXStatusCobranca::stcATIVA, 1, 10); },
       "ConsultarCobrancas( 10/05/2024 12:00:00, 11/05/2024 00:00:00, 123.456.789-00, true, ATIVA, 1, 10 )", "CPF inválido"},
      {"list with a bad CNPJ",
       [&] { cob.ConsultarCobrancas(inicio, fim, QStringLiteral("11.222.333/0001-80"), false, TKitPIXStatusCobranca::stcNENHUM, 0, 0); },
       "ConsultarCobrancas( 10/05/2024 12:00:00, 11/05/2024 00:00:00, 11.222.333/0001-80, false, , 0, 0 )", "CNPJ inválido"},
      // A txid goes into the path only as the Central Bank writes one.
      {"create under a txid with path signs",
       [&] {
         cob.CobSolicitada.valor.original = Currency(1);
         cob.CriarCobrancaImediata(QStringLiteral("ABC/../DEFGHIJKLMNOPQRSTUVWXYZ"));
       },
       "CriarCobrancaImediata( ABC/../DEFGHIJKLMNOPQRSTUVWXYZ )", "Caracteres inválidos no TxId"},
      {"revise a short txid",
       [&] {
         cob.CobRevisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
         cob.RevisarCobrancaImediata(QStringLiteral("CURTO"));
       },
       "RevisarCobrancaImediata( CURTO )", "Chave TxId inferior a 26 Caracteres"},
      {"query a txid with a blank after it", [&] { cob.ConsultarCobrancaImediata(txid + QStringLiteral(" "), 0); },
       "ConsultarCobrancaImediata( " + txid + " , 0 )", "Caracteres inválidos no TxId"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    c.log.clear();
    try {
      k.chama();
      ADD_FAILURE() << "no exception";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), k.mensagem);
    }
    ASSERT_FALSE(c.log.isEmpty());
    EXPECT_EQ(c.log.first(), k.log);
  }
  EXPECT_TRUE(Para(c.fake, "/api/v2/cob").empty());
}

TEST(Psp, CobrancaSemCopiaEColaOuSemLocation)
{
  Cenario c;
  TKitPixEndPointCob& cob = *c.psp.epCob;
  EXPECT_THROW(cob.CriarCobrancaImediata({}), EKitPixException) << "Objeto CobSolicitada não preenchido";
  EXPECT_TRUE(Para(c.fake, "/api/v2/cob").empty());

  c.fake.SemCopiaECola = true;
  ASSERT_FALSE(c.Cria(Currency(4)).isEmpty());
  TKitPIXQRCodeDinamico qr;
  qr.SetAsString(cob.CobGerada.pixCopiaECola);
  EXPECT_EQ(qr.URL(), cob.CobGerada.location);
  EXPECT_EQ(qr.MerchantName(), c.fake.NomeRecebedor);
  c.pix.Recebedor.SetNome(QString());
  ASSERT_FALSE(c.Cria(Currency(4)).isEmpty());
  EXPECT_TRUE(cob.CobGerada.pixCopiaECola.isEmpty());

  // The provider's answer loses its location on the way.
  c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString& metodo, const TKitCabecalhosHttp&, int& codigo,
                                       QByteArray& corpo) {
    if (metodo == u"POST" && codigo == 201) {
      TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(corpo));
      o.Poe(QStringLiteral("location"), TKitJson::DeTexto(QString()));
      corpo = o.Compacto().toUtf8();
    }
  };
  cob.CobSolicitada.Setchave(c.psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(5);
  try {
    cob.CriarCobrancaImediata({});
    ADD_FAILURE() << "no exception";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Falha de seguranca: resposta sem \"location\". Verifique se a resposta foi adulterada"));
  }
  EXPECT_FALSE(cob.CobGerada.txId().isEmpty()) << "the answer was stored before the check";
  EXPECT_TRUE(cob.CobSolicitada.IsEmpty());
  // The answer is checked only while the component asks for it and the provider follows the Central Bank.
  for (const bool componente : {false, true}) {
    SCOPED_TRACE(componente);
    c.pix.ValidarCopiaECola = componente;
    c.psp.SetIsBacen(!componente);
    cob.CobSolicitada.Setchave(c.psp.ChavePIX());
    cob.CobSolicitada.valor.original = Currency(5);
    EXPECT_TRUE(cob.CriarCobrancaImediata({}));
    EXPECT_TRUE(cob.CobGerada.location.isEmpty());
  }

  // A location too long for a BR Code: the dynamic code fails, the charge still stands without one.
  const QString longa = QStringLiteral("pix.example.com/qr/v2/") + QString(100, u'a');
  c.pix.Recebedor.SetNome(c.fake.NomeRecebedor);
  c.psp.QuandoReceberRespostaHttp = [&longa](const QString&, const QString& metodo, const TKitCabecalhosHttp&,
                                             int& codigo, QByteArray& corpo) {
    if (metodo == u"POST" && codigo == 201) {
      TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(corpo));
      o.Poe(QStringLiteral("location"), TKitJson::DeTexto(longa));
      corpo = o.Compacto().toUtf8();
    }
  };
  cob.CobSolicitada.Setchave(c.psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(5);
  EXPECT_TRUE(cob.CriarCobrancaImediata({}));
  EXPECT_EQ(cob.CobGerada.location, longa);
  EXPECT_TRUE(cob.CobGerada.pixCopiaECola.isEmpty());

  // A text of blanks is no text: the location's dynamic code takes its place.
  c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString& metodo, const TKitCabecalhosHttp&, int& codigo,
                                       QByteArray& corpo) {
    if (metodo == u"POST" && codigo == 201) {
      TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(corpo));
      o.Poe(QStringLiteral("pixCopiaECola"), TKitJson::DeTexto(QStringLiteral("  ")));
      corpo = o.Compacto().toUtf8();
    }
  };
  cob.CobSolicitada.Setchave(c.psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(5);
  EXPECT_TRUE(cob.CriarCobrancaImediata({}));
  TKitPIXQRCodeDinamico emBranco;
  emBranco.SetAsString(cob.CobGerada.pixCopiaECola);
  EXPECT_EQ(emBranco.URL(), cob.CobGerada.location);
  EXPECT_FALSE(cob.CobGerada.location.isEmpty());

  // An answer with more additional items than a charge holds raises the list's own limit while it is read.
  c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString& metodo, const TKitCabecalhosHttp&, int& codigo,
                                       QByteArray& corpo) {
    if (metodo == u"POST" && codigo == 201) {
      TKitJson itens = TKitJson::Lista();
      for (int i = 0; i < 51; ++i) {
        TKitJson item = TKitJson::Objeto();
        item.Poe(QStringLiteral("nome"), TKitJson::DeTexto(QStringLiteral("n%1").arg(i)));
        item.Poe(QStringLiteral("valor"), TKitJson::DeTexto(QStringLiteral("v")));
        itens.Adiciona(item);
      }
      TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(corpo));
      o.Poe(QStringLiteral("infoAdicionais"), itens);
      corpo = o.Compacto().toUtf8();
    }
  };
  cob.CobSolicitada.Setchave(c.psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(5);
  c.log.clear();
  try {
    cob.CriarCobrancaImediata({});
    ADD_FAILURE() << "no exception";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Limite de infoAdicionais atingido (50)"));
  }
  EXPECT_TRUE(c.log.join(u'\n').contains(QStringLiteral(": Limite de infoAdicionais atingido (50)")))
      << c.log.join(u'\n').toStdString();
}

TEST(Psp, TokenCobrancaLocationEConsultasPorUmaSoConexao)
{
  Cenario c;
  const QString txid = c.Cria(Currency(9.9)); // token, charge, its location's payload and the key set
  ASSERT_FALSE(txid.isEmpty());
  ASSERT_TRUE(c.psp.epCob->ConsultarCobrancaImediata(txid));
  ASSERT_TRUE(c.psp.epCob->ConsultarCobrancaImediata(txid));
  const auto recebidas = c.fake.https.requisicoes.Todos();
  ASSERT_EQ(recebidas.size(), 6u);
  EXPECT_EQ(recebidas[0].Caminho, c.fake.Perfil.CaminhoToken);
  EXPECT_TRUE(recebidas[2].Caminho.startsWith("/qr/v2/")) << recebidas[2].Caminho.constData();
  EXPECT_EQ(recebidas[3].Caminho, "/jwks");
  EXPECT_EQ(c.fake.https.ConexoesAceitas(), 1);

  // The provider closed the idle connection (here: another client connected): the next request connects
  // again, once, and goes through.
  TKitPixCD outroPix;
  TKitPSPTeste outro;
  bvtest::LigaAoFake(outroPix, outro, c.fake, CertificadosDoBinario().Ca);
  ASSERT_FALSE(outro.epCob->ConsultarCobrancaImediata(QStringLiteral("naoexiste00000000000000000000000")));
  ASSERT_TRUE(c.psp.epCob->ConsultarCobrancaImediata(txid)) << c.psp.epCob->Problema.AsJSON().toStdString();
  EXPECT_EQ(c.fake.https.ConexoesAceitas(), 3);
}

// The provider closes the kept connection after each charge: every next charge goes on a new connection,
// resuming the TLS session, and reaches the provider once.
TEST(Psp, ConexaoFechadaEntreCobrancasCadaUmaChegaUmaVez)
{
  Cenario c;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(c.Cria(Currency(i)).isEmpty());
    c.fake.https.FechaConexaoMantida();
    ASSERT_TRUE(c.fake.https.EsperaOcioso());
  }
  QList<QByteArray> corpos;
  for (const auto& r : c.fake.https.requisicoes.Todos())
    if (r.Metodo == "POST" && r.Caminho.endsWith("/cob")) corpos << r.Corpo;
  ASSERT_EQ(corpos.size(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(corpos[i].contains(QStringLiteral("\"original\":\"%1.00\"").arg(i + 1).toUtf8())) << corpos[i].constData();
  EXPECT_EQ(c.fake.https.ConexoesAceitas(), 3);
  EXPECT_EQ(c.fake.https.SessoesRetomadas(), 2);
}

TEST(Psp, CobrancaComTxIdVaiPorPutETxIdForaDoPadraoNaoSai)
{
  Cenario c;
  TKitPixEndPointCob& cob = *c.psp.epCob;
  const QString txid = QStringLiteral("VENDA0000000000000000000000042");
  cob.CobSolicitada.Setchave(c.psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(3);
  ASSERT_TRUE(cob.CriarCobrancaImediata(txid)) << cob.Problema.AsJSON().toStdString();
  EXPECT_EQ(Para(c.fake, "/api/v2/cob").back().Metodo, "PUT");
  EXPECT_EQ(Para(c.fake, "/api/v2/cob").back().Caminho, "/api/v2/cob/" + txid.toUtf8());
  EXPECT_EQ(cob.CobGerada.txId(), txid);

  const size_t antes = c.fake.https.requisicoes.Count();
  for (const QString& ruim : {QStringLiteral("../../pix/x"), QStringLiteral("curto"), txid + QStringLiteral("?a=1"),
                              QStringLiteral("VENDA00000000000000000000000/42")}) {
    cob.CobSolicitada.Setchave(c.psp.ChavePIX());
    cob.CobSolicitada.valor.original = Currency(3);
    EXPECT_THROW(cob.CriarCobrancaImediata(ruim), EKitPixException) << ruim.toStdString();
    EXPECT_THROW(cob.ConsultarCobrancaImediata(ruim), EKitPixException) << ruim.toStdString();
  }
  for (const QString& ruim : {QStringLiteral("E1234/../../cob"), QStringLiteral("E123"), QStringLiteral(" ")}) {
    EXPECT_THROW(c.psp.epPix->ConsultarPix(ruim), EKitPixException) << ruim.toStdString();
    c.psp.epPix->DevolucaoSolicitada.valor = Currency(1);
    EXPECT_THROW(c.psp.epPix->SolicitarDevolucaoPix(ruim, QStringLiteral("D1")), EKitPixException);
  }
  c.psp.epPix->DevolucaoSolicitada.valor = Currency(1);
  EXPECT_THROW(c.psp.epPix->SolicitarDevolucaoPix(QString(32, 'E'), QStringLiteral("D1/../x")), EKitPixException);
  EXPECT_EQ(c.fake.https.requisicoes.Count(), antes) << "nothing was sent";
}

TEST(Psp, PixRecebidoDevolvidoAteDevolvido)
{
  Cenario c;
  const QString txid = c.Cria(Currency(10.5));
  const QString e2e = c.fake.Paga(txid);
  TKitPixEndPointPix& ep = *c.psp.epPix;
  ASSERT_TRUE(ep.ConsultarPix(e2e)) << ep.Problema.AsJSON().toStdString();
  EXPECT_EQ(ep.Pix.valor, Currency(10.5));
  EXPECT_EQ(ep.Pix.txid(), txid);

  const TDateTime agora = bv::Now();
  ASSERT_TRUE(ep.ConsultarPixRecebidos(TDateTime(agora.Val - 1), TDateTime(agora.Val + 1)));
  EXPECT_EQ(ep.PixConsultados.pix.Count(), 1);

  // The till's refund: the whole amount, nature ORIGINAL, the id made from the end-to-end id.
  QString idDevolucao = e2e;
  idDevolucao.replace('E', 'D');
  ep.DevolucaoSolicitada.Clear();
  ep.DevolucaoSolicitada.valor = Currency(10.5);
  ep.DevolucaoSolicitada.natureza = TKitPIXNaturezaDevolucao::ndORIGINAL;
  ep.DevolucaoSolicitada.Setdescricao(QStringLiteral("Devolucao da Venda"));
  ASSERT_TRUE(ep.SolicitarDevolucaoPix(e2e, idDevolucao)) << ep.Problema.AsJSON().toStdString();
  EXPECT_TRUE(ep.DevolucaoSolicitada.IsEmpty());
  const auto put = Para(c.fake, "/api/v2/pix").back();
  EXPECT_EQ(put.Metodo, "PUT");
  EXPECT_EQ(put.Caminho, "/api/v2/pix/" + e2e.toUtf8() + "/devolucao/" + idDevolucao.toUtf8());
  EXPECT_EQ(put.Corpo, R"({"descricao":"Devolucao da Venda","natureza":"ORIGINAL","valor":"10.50"})");
  EXPECT_EQ(ep.Devolucao.status, TKitPIXStatusDevolucao::stdEM_PROCESSAMENTO);

  ASSERT_TRUE(ep.ConsultarPix(e2e));
  ASSERT_EQ(ep.Pix.devolucoes.Count(), 1);
  EXPECT_EQ(ep.Pix.devolucoes.Items(0).status, TKitPIXStatusDevolucao::stdDEVOLVIDO);
  ASSERT_TRUE(ep.ConsultarDevolucaoPix(e2e, idDevolucao));
  EXPECT_EQ(ep.Devolucao.status, TKitPIXStatusDevolucao::stdDEVOLVIDO);
  EXPECT_NE(ep.Devolucao.horario.liquidacao.Val, 0.0);

  // A second refund of the same id is a problem answer of the API, not an exception.
  ep.DevolucaoSolicitada.valor = Currency(1);
  EXPECT_FALSE(ep.SolicitarDevolucaoPix(e2e, idDevolucao));
  EXPECT_TRUE(ep.Pix.IsEmpty()) << "the last answers go with the call";
  EXPECT_TRUE(ep.Devolucao.IsEmpty());
  EXPECT_EQ(ep.Problema.status, 400);
  EXPECT_EQ(ep.Problema.type_uri, QStringLiteral("https://pix.bcb.gov.br/api/v2/error/RequisicaoInvalida"));
  EXPECT_EQ(ep.Problema.title, QStringLiteral("Devolução inválida"));
  EXPECT_EQ(ep.Problema.detail, QStringLiteral("id de devolução já utilizado"));
}

// The list of received PIX asked by txid and by a formatted CNPJ, without paging; a CPF that fails its check
// goes nowhere; a refund the provider answers 200 instead of 201 is not taken, and its request is gone.
TEST(Psp, PixRecebidosFiltradosEDevolucaoSemCriacao)
{
  bvtest::fakes::PerfilPsp perfil;
  perfil.Devolucao200 = true;
  FakePsp fake(CertificadosDoBinario(), perfil);
  TKitPixCD pix;
  TKitPSPTeste psp;
  bvtest::LigaAoFake(pix, psp, fake, CertificadosDoBinario().Ca);
  TKitPixEndPointCob& cob = *psp.epCob;
  cob.CobSolicitada.Setchave(psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(2);
  ASSERT_TRUE(cob.CriarCobrancaImediata({})) << cob.Problema.AsJSON().toStdString();
  const QString txid = cob.CobGerada.txId();
  const QString e2e = fake.Paga(txid);

  TKitPixEndPointPix& ep = *psp.epPix;
  const TDateTime agora = bv::Now();
  ASSERT_TRUE(ep.ConsultarPixRecebidos(TDateTime(agora.Val - 1), TDateTime(agora.Val + 1), QStringLiteral(" ") + txid,
                                       QStringLiteral("11.222.333/0001-81"), 0, 0))
      << ep.Problema.AsJSON().toStdString();
  const QByteArray alvo = Para(fake, "/api/v2/pix").back().Alvo;
  EXPECT_TRUE(alvo.contains("&txid=" + txid.toUtf8() + "&txIdPresente=true&cnpj=11222333000181")) << alvo.toStdString();
  EXPECT_FALSE(alvo.contains("paginacao")) << alvo.toStdString();
  const size_t antes = fake.https.requisicoes.Count();
  ASSERT_FALSE(ep.PixConsultados.pix.IsEmpty());
  const QString mensagemCpf = kit::TKitValidador::ValidarCPF(QStringLiteral("12345678900"));
  ASSERT_FALSE(mensagemCpf.isEmpty());
  try {
    ep.ConsultarPixRecebidos(agora, agora, {}, QStringLiteral("123.456.789-00"), 0, 0);
    ADD_FAILURE() << "sent";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), mensagemCpf) << "the CPF check's own message";
  }
  EXPECT_EQ(fake.https.requisicoes.Count(), antes);
  EXPECT_TRUE(ep.PixConsultados.pix.IsEmpty()) << "the document is checked after the answers are cleared";
  // A page and its size go as the paging parameters, after the period.
  ep.ConsultarPixRecebidos(TDateTime(agora.Val - 1), TDateTime(agora.Val + 1), {}, {}, 2, 5);
  const QByteArray paginada = Para(fake, "/api/v2/pix").back().Alvo;
  EXPECT_TRUE(paginada.endsWith("Z&paginacao.paginaAtual=2&paginacao.itensPorPagina=5")) << paginada.toStdString();

  ep.DevolucaoSolicitada.valor = Currency(1);
  EXPECT_FALSE(ep.SolicitarDevolucaoPix(e2e, QStringLiteral("D1")));
  EXPECT_EQ(Para(fake, "/api/v2/pix").back().Metodo, "PUT");
  EXPECT_TRUE(ep.DevolucaoSolicitada.IsEmpty());
  EXPECT_TRUE(ep.Devolucao.IsEmpty());
}

TEST(Psp, RespostasDeProblemaDaApi)
{
  Cenario c;
  TKitPixEndPointCob& cob = *c.psp.epCob;
  EXPECT_FALSE(cob.ConsultarCobrancaImediata(QString(30, 'A')));
  EXPECT_EQ(cob.Problema.status, 404);
  EXPECT_EQ(cob.Problema.type_uri, QStringLiteral("https://pix.bcb.gov.br/api/v2/error/CobNaoEncontrado"));
  EXPECT_EQ(cob.Problema.title, QStringLiteral("Cobrança não encontrada."));
  EXPECT_EQ(cob.CobCompleta.AsJSON(), QStringLiteral("{}"));

  cob.CobSolicitada.valor.original = Currency(1);
  cob.CobSolicitada.Setchave(QStringLiteral("outra@loja.com.br"));
  EXPECT_FALSE(cob.CriarCobrancaImediata({}));
  EXPECT_EQ(cob.Problema.type_uri, QStringLiteral("https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida"));
  EXPECT_EQ(cob.Problema.detail, QStringLiteral("A chave não pertence ao recebedor"));
  EXPECT_TRUE(cob.CobSolicitada.IsEmpty());

  try {
    cob.VerificarResposta(false);
    ADD_FAILURE();
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cobrança inválida.: A chave não pertence ao recebedor"));
  }
  EXPECT_THROW(cob.CriarCobrancaImediata({}), EKitPixException) << "an empty request is not sent";
  EXPECT_FALSE(c.psp.epPix->ConsultarPix(QString(32, 'E')));
  EXPECT_EQ(c.psp.epPix->Problema.title, QStringLiteral("Pix não encontrado."));

  // An answer that is no problem object: status and title from HTTP, the body as detail.
  c.fake.https.requisicoes.Clear();
  c.psp.URLSandbox = c.fake.https.Url() + QStringLiteral("/inexistente");
  EXPECT_FALSE(c.psp.epLocRec->ConsultarLocation(15));
  EXPECT_EQ(c.psp.epLocRec->Problema.status, 404);
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Caminho, "/inexistente/locrec/15");
}

TEST(Psp, TokenRenovadoAoExpirarEApos401)
{
  Cenario c;
  c.Cria(Currency(1));
  EXPECT_EQ(c.fake.TokensEmitidos(), 1);
  c.Cria(Currency(2));
  EXPECT_EQ(c.fake.TokensEmitidos(), 1) << "kept while valid";
  // Clearing the provider empties its endpoints' answers and keeps the token.
  ASSERT_FALSE(c.psp.epCob->CobGerada.IsEmpty());
  c.psp.epPix->Problema.detail = QStringLiteral("anterior");
  c.psp.epSolicRec->SolicitacaoCompleta.SetidSolicRec(QStringLiteral("SC1"));
  c.psp.epSolicRec->SolicitacaoSolicitada.SetidRec(QStringLiteral("RR1"));
  c.psp.epRec->RecorrenciaCompleta.SetidRec(QStringLiteral("RR1"));
  c.psp.epWebhook->WebhookConsultado.webhookUrl = QStringLiteral("https://loja.example/pix");
  c.psp.epWebhook->WebhooksConsultados.webhooks.New().webhookUrl = QStringLiteral("https://loja.example/pix");
  c.psp.epWebhookRec->WebhookRecSolicitado.webhookUrl = QStringLiteral("https://loja.example/rec");
  c.psp.epWebhookCobR->Problema.detail = QStringLiteral("anterior");
  c.psp.epCobV->Problema.detail = QStringLiteral("anterior");
  c.psp.epCobR->Problema.detail = QStringLiteral("anterior");
  c.psp.epLocRec->LocationGerada.id = 15;
  c.psp.Http.Cabecalhos = {{"X-Resto", "1"}};
  c.psp.Http.Documento = "{}";
  c.psp.URLQueryParams.Add(QStringLiteral("inicio"), QStringLiteral("2024-05-01T00:00:00.000Z"));
  c.psp.Clear();
  EXPECT_TRUE(c.psp.epCobV->Problema.IsEmpty());
  EXPECT_TRUE(c.psp.epCobR->Problema.IsEmpty());
  EXPECT_TRUE(c.psp.epLocRec->LocationGerada.IsEmpty());
  EXPECT_TRUE(c.psp.Http.Cabecalhos.isEmpty());
  EXPECT_TRUE(c.psp.Http.Documento.isEmpty());
  EXPECT_EQ(c.psp.URLQueryParams.Count(), 0);
  EXPECT_TRUE(c.psp.epWebhook->WebhookConsultado.IsEmpty());
  EXPECT_TRUE(c.psp.epWebhook->WebhooksConsultados.IsEmpty());
  EXPECT_TRUE(c.psp.epWebhookRec->WebhookRecSolicitado.IsEmpty());
  EXPECT_TRUE(c.psp.epWebhookCobR->Problema.IsEmpty());
  EXPECT_TRUE(c.psp.epRec->RecorrenciaCompleta.IsEmpty());
  EXPECT_TRUE(c.psp.epCob->CobGerada.IsEmpty());
  EXPECT_TRUE(c.psp.epSolicRec->SolicitacaoCompleta.IsEmpty());
  EXPECT_TRUE(c.psp.epSolicRec->SolicitacaoSolicitada.IsEmpty());
  EXPECT_TRUE(c.psp.epPix->Problema.IsEmpty());
  EXPECT_TRUE(c.psp.Autenticado());
  c.Cria(Currency(2.5));
  EXPECT_EQ(c.fake.TokensEmitidos(), 1);
  c.psp.ExpiraToken();
  c.Cria(Currency(3));
  EXPECT_EQ(c.fake.TokensEmitidos(), 2) << "renewed once it expired";

  // No margin before the end: a token valid for half a minute more is kept, one a millisecond past is renewed.
  c.psp.ValidoAte(30);
  c.Cria(Currency(3.5));
  EXPECT_EQ(c.fake.TokensEmitidos(), 2);
  c.psp.ValidoAte(-0.001);
  c.Cria(Currency(3.75));
  EXPECT_EQ(c.fake.TokensEmitidos(), 3);

  // A refused token fails the call with the provider's 401 and takes the flag away; the request is not
  // repeated, and the next call authenticates again before it sends.
  c.fake.RevogaTokens();
  const size_t enviadas = Para(c.fake, "/api/v2/cob").size();
  TKitPixEndPointCob& cob = *c.psp.epCob;
  cob.CobSolicitada.Setchave(c.psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(4);
  EXPECT_FALSE(cob.CriarCobrancaImediata({}));
  EXPECT_EQ(cob.Problema.status, 401);
  EXPECT_FALSE(c.psp.Autenticado());
  EXPECT_EQ(Para(c.fake, "/api/v2/cob").size(), enviadas + 1);
  EXPECT_EQ(c.fake.TokensEmitidos(), 3);
  EXPECT_FALSE(c.Cria(Currency(5)).isEmpty());
  EXPECT_EQ(c.fake.TokensEmitidos(), 4);
  EXPECT_EQ(c.psp.Autenticacoes, 4);
  EXPECT_EQ(Para(c.fake, "/api/v2/cob").size(), enviadas + 2);

  // The credentials held, assigned again, keep the token; a new one drops it.
  c.psp.SetClientID(c.psp.ClientID());
  c.psp.SetClientSecret(c.psp.ClientSecret());
  EXPECT_TRUE(c.psp.Autenticado());
  c.Cria(Currency(6));
  EXPECT_EQ(c.fake.TokensEmitidos(), 4);

  // A new client id drops the token as a new secret does.
  const QString id = c.psp.ClientID();
  c.psp.SetClientID(id + QStringLiteral("x"));
  EXPECT_FALSE(c.psp.Autenticado());
  c.psp.SetClientID(id);

  // Credentials the provider refuses: the exception of authentication, nothing else sent.
  c.psp.SetClientSecret(QStringLiteral("errado"));
  EXPECT_FALSE(c.psp.Autenticado());
  c.psp.epCob->CobSolicitada.valor.original = Currency(1);
  EXPECT_THROW(c.psp.epCob->CriarCobrancaImediata({}), EKitPixHttpException);
}

TEST(Psp, CertificadoDoClienteEmPfxEEmPem)
{
  Cenario c;
  c.fake.https.ExigeCertificadoCliente(true);
  EXPECT_THROW(c.Cria(Currency(1)), EKitPixHttpException) << "no client certificate: the handshake fails";

  c.psp.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  c.psp.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  EXPECT_FALSE(c.Cria(Currency(1)).isEmpty());
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().SujeitoCliente.contains("cliente-teste"), true);
  // A wrong password: the PKCS#12 cannot be read and the exchange fails as any other.
  c.psp.SetSenhaPFX("outra-senha");
  const size_t antes = c.fake.https.requisicoes.Todos().size();
  c.psp.epCob->CobSolicitada.Clear();
  c.psp.epCob->CobSolicitada.valor.original = Currency(1);
  EXPECT_FALSE(c.psp.epCob->CriarCobrancaImediata({}));
  EXPECT_EQ(c.psp.epCob->Problema.status, 0);
  EXPECT_FALSE(c.psp.epCob->Problema.title.isEmpty());
  EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), antes) << "nothing reached the provider";
  c.psp.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());

  QFile pfx(CertificadosDoBinario().ClientePfx);
  ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
  c.psp.SetPFX(pfx.readAll());
  EXPECT_TRUE(c.psp.ArquivoPFX().isEmpty());
  EXPECT_FALSE(c.Cria(Currency(2)).isEmpty());

  // The PEM pair, as files and as contents (the key given as DER).
  c.psp.SetPFX({});
  c.psp.SetSenhaPFX({});
  c.psp.SetArquivoCertificado(CertificadosDoBinario().ClienteCert);
  c.psp.SetArquivoChavePrivada(CertificadosDoBinario().ClienteChave);
  EXPECT_FALSE(c.Cria(Currency(3)).isEmpty());
  QFile cert(CertificadosDoBinario().ClienteCert);
  ASSERT_TRUE(cert.open(QIODevice::ReadOnly));
  c.psp.SetCertificado(cert.readAll());
  QProcess der;
  der.start("openssl", {"pkey", "-in", CertificadosDoBinario().ClienteChave, "-outform", "DER"});
  ASSERT_TRUE(der.waitForFinished());
  c.psp.SetChavePrivada(der.readAllStandardOutput());
  EXPECT_TRUE(c.psp.ArquivoChavePrivada().isEmpty());
  EXPECT_FALSE(c.Cria(Currency(4)).isEmpty());
  // The certificate given as DER content.
  QProcess certDer;
  certDer.start("openssl", {"x509", "-in", CertificadosDoBinario().ClienteCert, "-outform", "DER"});
  ASSERT_TRUE(certDer.waitForFinished());
  c.psp.SetCertificado(certDer.readAllStandardOutput());
  ASSERT_FALSE(c.psp.Certificado().contains("BEGIN"));
  EXPECT_FALSE(c.Cria(Currency(4)).isEmpty());
  EXPECT_TRUE(c.fake.https.requisicoes.Todos().back().SujeitoCliente.contains("cliente-teste"));
  EXPECT_TRUE(c.fake.https.falhasTls.Count() >= 1u);

  // Both given: the PKCS#12 alone goes out, the pair of another authority is left aside.
  const CertificadosTeste outra(QDir(bvtest::TempDir()).filePath("psp-pfx-e-pem"), QStringLiteral("outra-loja"));
  c.psp.SetArquivoCertificado(outra.ClienteCert);
  c.psp.SetArquivoChavePrivada(outra.ClienteChave);
  c.psp.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  c.psp.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  EXPECT_FALSE(c.Cria(Currency(5)).isEmpty());
  EXPECT_TRUE(c.fake.https.requisicoes.Todos().back().SujeitoCliente.contains("cliente-teste"));
}

// Each credential is held as a file or as content, never both: setting one empties the other, both ways; a
// file's path is kept trimmed.
TEST(Psp, CadaCredencialEmArquivoOuConteudoEsvaziaAOutra)
{
  TKitPSPTeste psp;
  const struct {
    const char* nome;
    std::function<void(const QString&)> arquivo;
    std::function<void(const QByteArray&)> conteudo;
    std::function<QString()> arquivoLido;
    std::function<QByteArray()> conteudoLido;
  } casos[] = {
      {"PFX", [&](const QString& v) { psp.SetArquivoPFX(v); }, [&](const QByteArray& v) { psp.SetPFX(v); },
       [&] { return psp.ArquivoPFX(); }, [&] { return psp.PFX(); }},
      {"certificado", [&](const QString& v) { psp.SetArquivoCertificado(v); },
       [&](const QByteArray& v) { psp.SetCertificado(v); }, [&] { return psp.ArquivoCertificado(); },
       [&] { return psp.Certificado(); }},
      {"chave privada", [&](const QString& v) { psp.SetArquivoChavePrivada(v); },
       [&](const QByteArray& v) { psp.SetChavePrivada(v); }, [&] { return psp.ArquivoChavePrivada(); },
       [&] { return psp.ChavePrivada(); }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    k.conteudo("conteudo");
    k.arquivo(QStringLiteral("  /certificados/loja.pem "));
    EXPECT_EQ(k.arquivoLido(), QStringLiteral("/certificados/loja.pem"));
    EXPECT_TRUE(k.conteudoLido().isEmpty());
    k.conteudo("conteudo");
    EXPECT_EQ(k.conteudoLido(), QByteArray("conteudo"));
    EXPECT_TRUE(k.arquivoLido().isEmpty());
  }
}

// The answer check fetches the location as anyone may: without the client certificate and without the token,
// also from a server that asks for a certificate and on the provider's own host.
TEST(Psp, LocationBuscadaSemCertificadoESemToken)
{
  Cenario c;
  c.fake.https.PedeCertificadoCliente();
  c.psp.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  c.psp.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  ASSERT_FALSE(c.Cria(Currency(1)).isEmpty());
  const auto cobs = Para(c.fake, "/api/v2/cob");
  ASSERT_EQ(cobs.size(), 1u);
  EXPECT_TRUE(cobs[0].SujeitoCliente.contains("cliente-teste"));
  EXPECT_FALSE(cobs[0].Cabecalho("Authorization").isEmpty());
  const auto locations = Para(c.fake, "/qr/v2/");
  ASSERT_EQ(locations.size(), 1u);
  EXPECT_EQ(locations[0].Metodo, "GET");
  EXPECT_TRUE(locations[0].SujeitoCliente.isEmpty());
  EXPECT_TRUE(locations[0].Cabecalho("Authorization").isEmpty());
}

TEST(Psp, ServidorDeOutraAutoridadeOuOutroHostRecusadoAntesDeQualquerRequisicao)
{
  Cenario c;
  const CertificadosTeste outra(QDir(bvtest::TempDir()).filePath("psp-outra-ca"));
  c.psp.ArquivoCA = outra.Ca;
  c.psp.epCob->CobSolicitada.valor.original = Currency(1);
  EXPECT_THROW(c.psp.epCob->CriarCobrancaImediata({}), EKitPixHttpException);
  EXPECT_EQ(c.fake.https.requisicoes.Count(), 0u);

  // The right authority, but a certificate of another host.
  CertificadosTeste outroHost = CertificadosDoBinario();
  QProcess p;
  p.setWorkingDirectory(CertificadosDoBinario().Pasta);
  p.start("sh", {"-c", "printf 'subjectAltName=DNS:outro.exemplo\\n' > outro.ext && "
                       "openssl req -new -newkey rsa:2048 -nodes -keyout outro.key -out outro.csr -subj /CN=outro.exemplo "
                       "2>/dev/null && openssl x509 -req -in outro.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
                       "-extfile outro.ext -out outro.pem 2>/dev/null"});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  outroHost.ServidorCert = CertificadosDoBinario().Pasta + "/outro.pem";
  outroHost.ServidorChave = CertificadosDoBinario().Pasta + "/outro.key";
  FakePsp impostor(outroHost);
  c.psp.ArquivoCA = CertificadosDoBinario().Ca;
  c.psp.UrlBase = impostor.Url();
  c.psp.UrlToken = impostor.UrlToken();
  EXPECT_THROW(c.psp.epCob->CriarCobrancaImediata({}), EKitPixHttpException);
  EXPECT_EQ(impostor.https.requisicoes.Count(), 0u);
}

// The authorities' file rewritten in place between two charges is read again: the kept connection made
// under the old ones is not used for the next charge.
TEST(Psp, AutoridadesReescritasNoLugarEntreCobrancas)
{
  Cenario c;
  const CertificadosTeste outra(QDir(bvtest::TempDir()).filePath("psp-ca-reescrita"));
  const QString ca = QDir(bvtest::TempDir()).filePath("psp-ca-reescrita.pem");
  const auto escreve = [&ca](const QString& de) {
    QFile origem(de), destino(ca);
    ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly | (destino.exists() ? QIODevice::ExistingOnly : QIODevice::NewOnly)));
    destino.write(origem.readAll());
  };
  QFile::remove(ca);
  escreve(CertificadosDoBinario().Ca);
  c.psp.ArquivoCA = ca;
  EXPECT_FALSE(c.Cria(Currency(1)).isEmpty());
  EXPECT_FALSE(c.Cria(Currency(2)).isEmpty());
  const size_t feitas = c.fake.https.requisicoes.Count();

  escreve(outra.Ca);
  c.psp.epCob->CobSolicitada.valor.original = Currency(3);
  EXPECT_FALSE(c.psp.epCob->CriarCobrancaImediata({}));
  EXPECT_TRUE(c.psp.Http.CertificadoRecusado);
  EXPECT_EQ(c.fake.https.requisicoes.Count(), feitas);

  escreve(CertificadosDoBinario().Ca);
  EXPECT_FALSE(c.Cria(Currency(4)).isEmpty());
  EXPECT_EQ(c.fake.https.ConexoesAceitas(), 2);
}

TEST(Psp, RedirecionamentoParaOutroHostNaoLevaCredenciais)
{
  Cenario c;
  // The same host: followed with the token.
  c.fake.Redireciona("/api/v2/antigo/cob", 307, c.fake.Url().toUtf8() + "/cob");
  c.psp.URLSandbox = c.fake.Url() + QStringLiteral("/antigo");
  EXPECT_FALSE(c.Cria(Currency(5)).isEmpty());
  auto todas = Para(c.fake, "/api/v2/");
  ASSERT_EQ(todas.size(), 2u);
  EXPECT_EQ(todas.front().Caminho, "/api/v2/antigo/cob");
  EXPECT_EQ(todas.back().Metodo, "POST") << "307 keeps the method and body";
  EXPECT_FALSE(todas.back().Corpo.isEmpty());

  // Another host (same test authority, so TLS passes): neither the token nor the client certificate go.
  FakePsp outro(CertificadosDoBinario());
  c.psp.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  c.psp.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  QString destino = outro.Url() + QStringLiteral("/cob");
  destino.replace(QStringLiteral("localhost"), QStringLiteral("127.0.0.1"));
  c.fake.Redireciona("/api/v2/fora/cob", 302, destino.toUtf8());
  c.psp.URLSandbox = c.fake.Url() + QStringLiteral("/fora");
  c.psp.epCob->CobSolicitada.Setchave(c.psp.ChavePIX());
  c.psp.epCob->CobSolicitada.valor.original = Currency(6);
  EXPECT_FALSE(c.psp.epCob->CriarCobrancaImediata({}));
  const auto recebidas = outro.https.requisicoes.Todos();
  ASSERT_GE(recebidas.size(), 1u);
  for (const auto& r : recebidas) {
    EXPECT_EQ(r.Metodo, "GET") << "302 after POST goes on with GET";
    EXPECT_TRUE(r.Cabecalho("Authorization").isEmpty());
    EXPECT_TRUE(r.SujeitoCliente.isEmpty());
  }
  EXPECT_EQ(c.psp.epCob->Problema.status, 401);
}

TEST(Psp, RespostaComprimidaEAtrasada)
{
  Cenario c;
  c.fake.Gzip = true;
  c.fake.AtrasoMs = 300; // late, well within the client's time-out
  const QString txid = c.Cria(Currency(12.34));
  ASSERT_FALSE(txid.isEmpty());
  EXPECT_EQ(c.psp.epCob->CobGerada.valor.original, Currency(12.34));
  // The decompression is told from level 3.
  for (const int nivel : {3, 2}) {
    c.pix.NivelLog = nivel;
    c.log.clear();
    ASSERT_TRUE(c.psp.epCob->ConsultarCobrancaImediata(txid));
    EXPECT_EQ(c.log.contains(QStringLiteral("    Decompress Content")), nivel == 3) << nivel;
  }
  c.pix.NivelLog = 4;

  // No answer until the client gives up.
  c.fake.Retem = true;
  c.pix.TimeOut = 300;
  EXPECT_FALSE(c.psp.epCob->ConsultarCobrancaImediata(txid)) << "no answer within the time limit";
  EXPECT_EQ(c.psp.epCob->Problema.status, 0);
  EXPECT_FALSE(c.psp.epCob->Problema.title.isEmpty());
}

TEST(Psp, CopiaEColaAdulteradaOuChaveDaLocationDiferenteRecusados)
{
  {
    Cenario c;
    c.fake.AdulteraCopiaECola = true;
    EXPECT_THROW(c.Cria(Currency(1)), EKitPixException);
  }
  {
    Cenario c;
    c.fake.ChaveNoJws = QStringLiteral("fraude@golpe.com");
    try {
      c.Cria(Currency(1));
      ADD_FAILURE() << "no exception";
    } catch (const EKitPixException& e) {
      EXPECT_TRUE(e.Message().startsWith("Falha de seguranca: chave no JWT da location")) << e.Message().toStdString();
    }
    EXPECT_FALSE(c.psp.epCob->CobGerada.txId().isEmpty()) << "the answer was stored before the check";
  }
  {
    // A payload signed by another key is not trusted, also when the key changes after a charge checked
    // against the provider's own.
    Cenario c;
    EXPECT_NO_THROW(c.Cria(Currency(1)));
    FakePsp outro(CertificadosDoBinario());
    c.psp.ChavePublicaLocation = outro.ChavePublicaPem();
    try {
      c.Cria(Currency(1));
      ADD_FAILURE() << "no exception";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Falha de seguranca: assinatura do JWT da location invalida"));
    }
  }
  {
    // A charge asked under its own txid whose answer names another one, in its body and in its code, is
    // checked against the txid asked for.
    Cenario c;
    const QString pedido = QStringLiteral("VENDA0000000000000000000000042");
    const QString outro = QStringLiteral("OUTRA0000000000000000000000099");
    c.psp.QuandoReceberRespostaHttp = [&outro](const QString&, const QString& metodo, const TKitCabecalhosHttp&,
                                               int& codigo, QByteArray& corpo) {
      if (metodo == u"PUT" && codigo == 201) {
        TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(corpo));
        TKitPIXQRCodeDinamico qr;
        qr.SetAsString(o.Texto(QStringLiteral("pixCopiaECola")));
        qr.SetTxId(outro);
        o.Poe(QStringLiteral("pixCopiaECola"), TKitJson::DeTexto(qr.AsString()));
        o.Poe(QStringLiteral("txid"), TKitJson::DeTexto(outro));
        corpo = o.Compacto().toUtf8();
      }
    };
    TKitPixEndPointCob& cob = *c.psp.epCob;
    cob.CobSolicitada.Setchave(c.psp.ChavePIX());
    cob.CobSolicitada.valor.original = Currency(3);
    try {
      cob.CriarCobrancaImediata(pedido);
      ADD_FAILURE() << "no exception";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Falha de seguranca: txid \"%1\" difere do esperado \"%2\"").arg(outro, pedido));
    }
    EXPECT_EQ(cob.CobGerada.txId(), outro) << "the answer was stored before the check";
  }
}

// The location is fetched by a client of its own: without the provider's token, and without the client
// certificate, so a host that demands one refuses the fetch and only a warning is left.
TEST(Psp, TheLocationIsFetchedWithoutTheProvidersCredentials)
{
  Cenario c;
  ASSERT_FALSE(c.Cria(Currency(1)).isEmpty());
  ASSERT_FALSE(Para(c.fake, "/api/v2/cob").empty());
  EXPECT_FALSE(Para(c.fake, "/api/v2/cob").back().Cabecalho("Authorization").isEmpty());
  const auto locations = Para(c.fake, "/qr/v2/");
  ASSERT_EQ(locations.size(), 1u);
  EXPECT_EQ(locations[0].Metodo, "GET");
  EXPECT_TRUE(locations[0].Cabecalho("Authorization").isEmpty());

  c.fake.https.ExigeCertificadoCliente(true);
  c.psp.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  c.psp.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  c.log.clear();
  EXPECT_FALSE(c.Cria(Currency(2)).isEmpty());
  EXPECT_EQ(Para(c.fake, "/qr/v2/").size(), 1u) << "the second location was not reached";
  EXPECT_TRUE(std::any_of(c.log.begin(), c.log.end(), [](const QString& l) {
    return l.startsWith(QStringLiteral("ALERTA seguranca: falha no GET da location: "));
  })) << c.log.join('\n').toStdString();
}

// The location waits as long as the component's time limit, not the HTTP client's own five seconds: a
// location that answers later than those is still read, and the key it names still compared.
TEST(Psp, ALateLocationIsWaitedForWithinTheComponentsTimeOut)
{
  Cenario c;
  c.pix.TimeOut = 20000;
  c.fake.AtrasoLocationMs = 5500;
  c.fake.ChaveNoJws = QStringLiteral("fraude@golpe.com");
  try {
    c.Cria(Currency(1));
    ADD_FAILURE() << "no exception: " << c.log.join('\n').toStdString();
  } catch (const EKitPixException& e) {
    EXPECT_TRUE(e.Message().startsWith("Falha de seguranca: chave no JWT da location")) << e.Message().toStdString();
  }
}

// Without a stored key the payload's signature is checked against the key its header names ("kid") in
// the key set at its "jku", which must be https on the location's own host; a stored key comes first.
TEST(Psp, AssinaturaDaLocationConferidaPeloJku)
{
  struct Caso {
    const char* nome;
    std::function<void(Cenario&)> prepara;
    const char* erro; // the start of the refusal; null: the charge passes
    bool buscaChaves; // the key set was asked for
    const char* aviso = nullptr; // the warning left in the log
    bool exato = false;          // the refusal is the whole message
  };
  const auto outroHost = [](Cenario& c) {
    QString jku = c.fake.UrlJwks();
    c.fake.JkuNoJws = jku.replace(QStringLiteral("localhost"), QStringLiteral("127.0.0.1"));
  };
  const Caso casos[] = {
      {"the provider's key set", [](Cenario&) {}, nullptr, true},
      {"the provider's RSA key", [](Cenario& c) { c.fake.AssinaRsa = true; }, nullptr, true},
      {"a forged signature", [](Cenario& c) { c.fake.AssinaturaForjada = true; },
       "Falha de seguranca: assinatura do JWT da location invalida", true},
      {"a key set on another host", outroHost, "Falha de seguranca: jku ", false},
      {"a key set over http", [](Cenario& c) { c.fake.JkuNoJws = c.fake.UrlJwks().replace(QStringLiteral("https:"), QStringLiteral("http:")); },
       "Falha de seguranca: jku ", false},
      {"a key set that cannot be fetched", [](Cenario& c) { c.fake.JkuNoJws = c.fake.https.Url() + QStringLiteral("/nada"); },
       "Falha de seguranca: chaves do PSP (jku) indisponiveis: HTTP 404", false},
      {"a key set without the header's key", [](Cenario& c) { c.fake.KidNoJws = QStringLiteral("psp-outra"); },
       "Falha de seguranca: chave \"psp-outra\" nao encontrada no jku", true},
      {"a location that cannot be fetched", [](Cenario& c) { c.fake.LocationAusente = true; }, nullptr, false,
       "ALERTA seguranca: GET na location retornou HTTP 404"},
      {"a location without a signed payload", [](Cenario& c) { c.fake.LocationSemJws = true; }, nullptr, false,
       "ALERTA seguranca: location nao retornou um JWT valido (sem pontos)"},
      {"a location whose payload has no signature part (one dot)", [](Cenario& c) { c.fake.LocationUmPonto = true; },
       nullptr, false, "ALERTA seguranca: location nao retornou um JWT valido (sem pontos)"},
      {"a location whose answer is lost", [](Cenario& c) { c.fake.LocationPerdida = true; }, nullptr, false,
       "ALERTA seguranca: falha no GET da location: "},
      {"a location with an empty answer: nothing to check, nothing to warn of",
       [](Cenario& c) { c.fake.LocationVazia = true; }, nullptr, false},
      {"the configured key in capitals", [](Cenario& c) { c.fake.ChaveNoJws = c.psp.ChavePIX().toUpper(); }, nullptr, true},
      {"the configured key between blanks", [](Cenario& c) { c.fake.ChaveNoJws = QStringLiteral(" %1 ").arg(c.psp.ChavePIX()); },
       nullptr, true},
      {"a signed payload that is no JSON: no key to compare", [](Cenario& c) { c.fake.PayloadIlegivel = true; }, nullptr, true},
      {"another key in the signed payload", [](Cenario& c) { c.fake.ChaveNoJws = QStringLiteral("outra@pix.com.br"); },
       "Falha de seguranca: chave no JWT da location \"outra@pix.com.br\" difere da chave configurada "
       "\"123e4567-e89b-12d3-a456-426614174000\"", true, nullptr, true},
      {"the stored key, whatever the header names", [outroHost](Cenario& c) {
         c.psp.ChavePublicaLocation = c.fake.ChavePublicaPem();
         outroHost(c);
       }, nullptr, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Cenario c;
    k.prepara(c);
    QString erro;
    try {
      c.Cria(Currency(1));
    } catch (const EKitPixException& e) {
      erro = e.Message();
    }
    if (k.erro && k.exato)
      EXPECT_EQ(erro, QString::fromUtf8(k.erro));
    else if (k.erro)
      EXPECT_TRUE(erro.startsWith(QString::fromUtf8(k.erro))) << erro.toStdString();
    else
      EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(Para(c.fake, "/jwks").size(), k.buscaChaves ? 1u : 0u);
    EXPECT_EQ(c.log.count(QStringLiteral("- HTTPMethod(GET): Consultando location")), 1) << c.log.join('\n').toStdString();
    if (k.aviso) {
      // A warning ending in ": " is followed by the failure's own text.
      const QString aviso = QString::fromUtf8(k.aviso);
      const bool prefixo = aviso.endsWith(QLatin1String(": "));
      EXPECT_TRUE(std::any_of(c.log.begin(), c.log.end(),
                              [&](const QString& l) { return prefixo ? l.startsWith(aviso) && l.size() > aviso.size() : l == aviso; }))
          << c.log.join('\n').toStdString();
    } else {
      EXPECT_FALSE(std::any_of(c.log.begin(), c.log.end(),
                               [](const QString& l) { return l.startsWith(QLatin1String("ALERTA seguranca")); }))
          << c.log.join('\n').toStdString();
    }
  }
}

// The check's lines reach the log file by their levels: the location's fetch and its alerts from level 1,
// the receiver warnings from level 3.
TEST(Psp, LinhasDaChecagemNoArquivoPorNivel)
{
  const struct {
    const char* caso;
    std::function<void(FakePsp&)> prepara;
    QString alerta; // a line ending in ": " is followed by the failure's own text
  } casos[] = {
      {"a location that cannot be fetched", [](FakePsp& f) { f.LocationAusente = true; },
       QStringLiteral("ALERTA seguranca: GET na location retornou HTTP 404")},
      {"a location whose answer is lost", [](FakePsp& f) { f.LocationPerdida = true; },
       QStringLiteral("ALERTA seguranca: falha no GET da location: ")},
      {"a location without a signed payload", [](FakePsp& f) { f.LocationSemJws = true; },
       QStringLiteral("ALERTA seguranca: location nao retornou um JWT valido (sem pontos)")},
  };
  const QString nome = QStringLiteral("seguranca: nome do recebedor \"LOJA TESTE\" difere do configurado \"OUTRA LOJA\"");
  const QString cidade = QStringLiteral("seguranca: cidade do recebedor \"CURITIBA\" difere da configurada \"LONDRINA\"");
  const QString arquivo = QDir(bvtest::TempDir()).filePath("pix-checagem.log");
  for (const auto& k : casos)
    for (const int nivel : {0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(k.caso) + ", level " + std::to_string(nivel));
      QFile::remove(arquivo);
      Cenario c;
      k.prepara(c.fake);
      c.pix.Recebedor.SetNome(QStringLiteral("OUTRA LOJA"));
      c.pix.Recebedor.SetCidade(QStringLiteral("LONDRINA"));
      c.pix.ArqLOG = arquivo;
      c.pix.NivelLog = nivel;
      ASSERT_FALSE(c.Cria(Currency(1)).isEmpty());
      QStringList linhas;
      QFile f(arquivo);
      if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
          if (l.size() > 24) linhas << QString::fromLatin1(l.mid(24)).chopped(1); // past the time, before the CR
      const bool prefixo = k.alerta.endsWith(QLatin1String(": "));
      const auto conta = [&linhas](const QString& t, bool prefixo) {
        return std::count_if(linhas.begin(), linhas.end(),
                             [&](const QString& l) { return prefixo ? l.startsWith(t) && l.size() > t.size() : l == t; });
      };
      EXPECT_EQ(conta(QStringLiteral("- HTTPMethod(GET): Consultando location"), false), nivel >= 1 ? 1 : 0);
      EXPECT_EQ(conta(k.alerta, prefixo), nivel >= 1 ? 1 : 0);
      EXPECT_EQ(conta(nome, false), nivel >= 3 ? 1 : 0);
      EXPECT_EQ(conta(cidade, false), nivel >= 3 ? 1 : 0);
      EXPECT_TRUE(c.log.contains(nome)) << "the handler has every line, whatever the level";
    }
}

// A provider without a PIX key set: the code's location is not fetched, there is no key to compare.
TEST(Psp, SemChavePixALocationNaoEBuscada)
{
  QStringList log;
  FakePsp fake{CertificadosDoBinario()};
  TKitPixCD pix;
  pix.Recebedor.SetNome(fake.NomeRecebedor);
  pix.Recebedor.SetCidade(fake.CidadeRecebedor);
  pix.NivelLog = 4;
  pix.QuandoGravarLog = [&log](const QString& l, bool&) { log << l; };
  TKitPSPTeste psp;
  LigaPSP(pix, psp, fake.Url());
  const QUrl api(fake.Url());
  const QString location = QStringLiteral("%1:%2/qr/v2/semchave").arg(api.host()).arg(api.port());
  EXPECT_NO_THROW(psp.ValidarSegurancaCopiaECola(pix.GerarQRCodeDinamico(location), location, {}));
  EXPECT_TRUE(Para(fake, "/qr/v2/").empty());
  EXPECT_FALSE(log.contains(QStringLiteral("- HTTPMethod(GET): Consultando location")));
}

// The key found in the provider's key set serves the next charges without asking the set again; another
// key id, or a kept key that no longer verifies the payload (a forgery, still refused, or a new key the
// provider put under the same id, then kept in its turn), asks it again.
TEST(Psp, ChaveDoJkuGuardadaEntreCobrancas)
{
  Cenario c;
  const auto cobra = [&c]() -> QString {
    try {
      c.Cria(Currency(1));
    } catch (const EKitPixException& e) {
      return e.Message();
    }
    return {};
  };
  struct Passo {
    const char* nome;
    std::function<void()> prepara;
    const char* erro; // null: the charge passes
    size_t buscas;    // the key set's fetches so far
  };
  const Passo passos[] = {
      {"the first charge", [] {}, nullptr, 1},
      {"the next ones", [] {}, nullptr, 1},
      {"again", [] {}, nullptr, 1},
      {"another key id", [&c] { c.fake.AssinaRsa = true; }, nullptr, 2},
      {"the kept key id again", [] {}, nullptr, 2},
      {"a forged signature under the kept id", [&c] { c.fake.AssinaturaForjada = true; },
       "Falha de seguranca: assinatura do JWT da location invalida", 3},
      {"the provider's own signature", [&c] { c.fake.AssinaturaForjada = false; }, nullptr, 3},
      {"the EC key's id again", [&c] { c.fake.AssinaRsa = false; }, nullptr, 4},
      {"a new key under the kept id", [&c] { c.fake.TrocaChave(); }, nullptr, 5},
      {"the new key kept", [] {}, nullptr, 5},
      {"a key set on another host is refused before any key", [&c] {
         QString jku = c.fake.UrlJwks();
         c.fake.JkuNoJws = jku.replace(QStringLiteral("localhost"), QStringLiteral("127.0.0.1"));
       }, "Falha de seguranca: jku ", 5},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.prepara();
    const QString erro = cobra();
    if (p.erro)
      EXPECT_TRUE(erro.startsWith(QString::fromUtf8(p.erro))) << erro.toStdString();
    else
      EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(Para(c.fake, "/jwks").size(), p.buscas);
  }
}

// From log level 2 each call of the charge, received-PIX and location endpoints first writes its own line
// with its arguments; below it, none.
TEST(Psp, CadaChamadaEscreveSuaLinhaNoLog)
{
  Cenario c;
  c.pix.NivelLog = 2;
  const QString txid(26, QLatin1Char('T')), e2e(32, QLatin1Char('E'));
  const TDateTime inicio(bv::EncodeDate(2024, 5, 10).Val + (14 * 60 + 30) / 1440.0), fim = bv::EncodeDate(2024, 5, 11);
  TKitPixEndPointCob& cob = *c.psp.epCob;
  TKitPixEndPointPix& pix = *c.psp.epPix;
  TKitPixEndPointLocRec& loc = *c.psp.epLocRec;
  const struct {
    std::function<void()> chamada;
    QString linha;
  } casos[] = {
      {[&] { c.Cria(Currency(1)); }, QStringLiteral("CriarCobrancaImediata(  )")},
      {[&] {
         cob.CobRevisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
         cob.RevisarCobrancaImediata(txid);
       },
       "RevisarCobrancaImediata( " + txid + " )"},
      {[&] { cob.ConsultarCobrancaImediata(txid, 2); }, "ConsultarCobrancaImediata( " + txid + ", 2 )"},
      {[&] { cob.ConsultarCobrancas(inicio, fim, {}, true, TKitPIXStatusCobranca::stcATIVA, 1, 10); },
       QStringLiteral("ConsultarCobrancas( 10/05/2024 14:30:00, 11/05/2024 00:00:00, , true, ATIVA, 1, 10 )")},
      {[&] { pix.ConsultarPix(e2e); }, "ConsultarPix( " + e2e + " )"},
      {[&] { pix.ConsultarPixRecebidos(inicio, fim, txid, {}, 2, 5); },
       "ConsultarPixRecebidos( 10/05/2024 14:30:00, 11/05/2024 00:00:00, " + txid + ", , 2, 5 )"},
      {[&] {
         pix.DevolucaoSolicitada.valor = Currency(1);
         pix.SolicitarDevolucaoPix(e2e, QStringLiteral("D1"));
       },
       "SolicitarDevolucaoPix( " + e2e + ", D1 )"},
      {[&] { pix.ConsultarDevolucaoPix(e2e, QStringLiteral("D1")); }, "ConsultarDevolucaoPix( " + e2e + ", D1 )"},
      {[&] { loc.CriarLocation(); }, QStringLiteral("CriarLocation")},
      {[&] { loc.ConsultarLocation(15); }, QStringLiteral("ConsultarLocation(15)")},
      {[&] { loc.DesvincularLocation(15); }, QStringLiteral("DesvincularLocation(Id: 15)")},
      {[&] { loc.ConsultarLocations(inicio, fim, true, QStringLiteral("C1"), 2, 10); },
       QStringLiteral("ConsultarLocations(10/05/2024 14:30:00, 11/05/2024 00:00:00, -1, C1, 2, 10)")},
      {[&] { loc.ConsultarLocations(inicio, fim, false, {}, 0, 0); },
       QStringLiteral("ConsultarLocations(10/05/2024 14:30:00, 11/05/2024 00:00:00, 0, , 0, 0)")},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha.toStdString());
    c.log.clear();
    k.chamada();
    EXPECT_TRUE(c.log.contains(k.linha)) << c.log.join(QStringLiteral(" | ")).toStdString();
  }
  c.pix.NivelLog = 1;
  c.log.clear();
  pix.ConsultarPix(e2e);
  pix.ConsultarPixRecebidos(inicio, fim, txid, {}, 2, 5);
  pix.DevolucaoSolicitada.valor = Currency(1);
  pix.SolicitarDevolucaoPix(e2e, QStringLiteral("D1"));
  pix.ConsultarDevolucaoPix(e2e, QStringLiteral("D1"));
  loc.CriarLocation();
  loc.ConsultarLocation(15);
  loc.DesvincularLocation(15);
  loc.ConsultarLocations(inicio, fim, true, QStringLiteral("C1"), 2, 10);
  for (const char* chamada : {"ConsultarPix(", "ConsultarPixRecebidos(", "SolicitarDevolucaoPix(", "ConsultarDevolucaoPix(",
                              "CriarLocation", "ConsultarLocation(", "DesvincularLocation(", "ConsultarLocations("})
    EXPECT_TRUE(c.log.filter(QLatin1String(chamada)).isEmpty()) << chamada;
  c.log.clear();
  c.Cria(Currency(1));
  cob.CobRevisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  cob.RevisarCobrancaImediata(txid);
  cob.ConsultarCobrancaImediata(txid, 2);
  cob.ConsultarCobrancas(inicio, fim, {}, true, TKitPIXStatusCobranca::stcATIVA, 1, 10);
  for (const char* chamada : {"CriarCobrancaImediata(", "RevisarCobrancaImediata(", "ConsultarCobrancaImediata(",
                              "ConsultarCobrancas("})
    EXPECT_TRUE(c.log.filter(QLatin1String(chamada)).isEmpty()) << chamada;
}

TEST(Psp, LocationsDeRecorrencia)
{
  try {
    TKitPixEndPointLocRec semPsp(nullptr);
    ADD_FAILURE() << "made without a PSP";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido"));
  }
  Cenario c;
  TKitPixEndPointLocRec& ep = *c.psp.epLocRec;
  // The error of a failed call stays until another failure replaces it.
  const QString base = c.psp.URLSandbox;
  c.psp.URLSandbox = c.fake.https.Url() + QStringLiteral("/inexistente");
  EXPECT_FALSE(ep.ConsultarLocation(15));
  c.psp.URLSandbox = base;
  ASSERT_TRUE(ep.CriarLocation()) << ep.Problema.AsJSON().toStdString();
  EXPECT_EQ(ep.Problema.status, 404);
  const int64_t id = ep.LocationGerada.id;
  const QString location = ep.LocationGerada.location;
  EXPECT_GT(id, 0);
  EXPECT_FALSE(location.isEmpty());
  {
    const auto criacao = c.fake.https.requisicoes.Todos().back();
    EXPECT_EQ(criacao.Metodo, "POST");
    EXPECT_EQ(criacao.Alvo, "/api/v2/locrec");
    EXPECT_TRUE(criacao.Corpo.isEmpty()) << criacao.Corpo.constData();
  }
  ASSERT_TRUE(ep.ConsultarLocation(id));
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Metodo, "GET");
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Alvo, "/api/v2/locrec/" + QByteArray::number(qlonglong(id)));
  EXPECT_TRUE(ep.LocationGerada.IsEmpty());
  EXPECT_EQ(ep.LocationCompleta.location, location);
  // Unbinding starts from cleared answers too and reads the location it answers as the full one.
  ep.LocationGerada.id = 99;
  ASSERT_TRUE(ep.DesvincularLocation(id));
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Metodo, "DELETE");
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Caminho, "/api/v2/locrec/" + QByteArray::number(qlonglong(id)) + "/idRec");
  EXPECT_TRUE(ep.LocationGerada.IsEmpty());
  EXPECT_EQ(ep.LocationCompleta.id, id);
  EXPECT_EQ(ep.LocationCompleta.location, location);
  // The query: the two dates always, as local time to the millisecond with a literal Z; the agreement and the
  // page only when given; the flag never.
  const TDateTime inicio(bv::EncodeDate(2024, 5, 1).Val + (8 * 60 + 30) / 1440.0);
  const TDateTime fim(bv::EncodeDate(2024, 5, 2).Val + (18 * 3600 + 0.25) / 86400.0);
  const QByteArray datas = "/api/v2/locrec?inicio=2024-05-01T08%3A30%3A00.000Z&fim=2024-05-02T18%3A00%3A00.250Z";
  ASSERT_TRUE(ep.ConsultarLocations(inicio, fim));
  EXPECT_EQ(ep.LocationsConsultadas.loc.Count(), 1);
  EXPECT_TRUE(ep.LocationCompleta.IsEmpty()) << "every request starts from cleared answers";
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Alvo, datas);
  EXPECT_TRUE(ep.ConsultarLocations(inicio, fim, true, QStringLiteral("C1"), 2, 10));
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Alvo,
            datas + "&convenio=C1&paginacao.paginaAtual=2&paginacao.itensPorPagina=10");
  EXPECT_TRUE(ep.ConsultarLocations(inicio, fim, false, {}, -1, -5));
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Alvo, datas) << "a page below 1 is not sent";
  // Id 0 is refused by both operations that take one, before anything goes out.
  const size_t enviadas = c.fake.https.requisicoes.Todos().size();
  for (const auto& chama : std::initializer_list<std::function<void()>>{[&] { ep.ConsultarLocation(0); },
                                                                        [&] { ep.DesvincularLocation(0); }}) {
    try {
      chama();
      ADD_FAILURE() << "no exception";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Parâmetros Id inválido ou não informado"));
    }
  }
  EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), enviadas);
  EXPECT_EQ(ep.LocationsConsultadas.loc.Count(), 1) << "a refused call clears nothing";
  ASSERT_TRUE(ep.ConsultarLocation(id));
  EXPECT_TRUE(ep.LocationsConsultadas.IsEmpty());
}

TEST(Psp, LogDeUmDiaDeCobrancasSemSegredos)
{
  const QString arquivo = QDir(bvtest::TempDir()).filePath("pix-dia.log");
  QFile::remove(arquivo);
  Cenario c;
  c.pix.ArqLOG = arquivo;
  c.psp.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  c.psp.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  c.psp.QuandoTransmitirHttp = [](QString& url, QString&, QList<QPair<QByteArray, QByteArray>>& h, QByteArray&) {
    if (url.contains("/api/v2/")) url += (url.contains('?') ? "&" : "?") + QStringLiteral("gw-dev-app-key=app-key-segredo-993");
    h.append(qMakePair(QByteArray("x-sandbox-token"), QByteArray("sandbox-segredo-991")));
    h.append(qMakePair(QByteArray("gw-dev-app-key"), QByteArray("app-key-segredo-992")));
  };
  QStringList tokens;
  c.psp.OnDepoisAutenticar = [&](const QString& t, TDateTime) { tokens << t; };
  for (int i = 1; i <= 5; ++i) {
    const QString txid = c.Cria(Currency(i));
    const QString e2e = c.fake.Paga(txid);
    c.psp.epPix->DevolucaoSolicitada.valor = Currency(i);
    c.psp.epPix->SolicitarDevolucaoPix(e2e, QStringLiteral("DEV%1").arg(i));
    c.psp.epPix->ConsultarPix(e2e);
    if (i == 3) {
      c.fake.RevogaTokens();
      EXPECT_FALSE(c.psp.epPix->ConsultarPix(e2e)) << "the revoked token refused; the next call asks for a new one";
    }
  }
  c.psp.epCob->ConsultarCobrancaImediata(QString(30, 'X')); // a problem answer, logged too
  ASSERT_GE(tokens.size(), 2);

  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString todo = QString::fromLatin1(f.readAll()) + c.log.join('\n');
  EXPECT_TRUE(todo.contains("Authorization")) << "the header is named, its value masked";
  EXPECT_TRUE(todo.contains("Resp.Body"));
  EXPECT_TRUE(todo.contains("gw-dev-app-key=****")) << "the query went out and was masked";
  QStringList segredos{c.fake.ClientSecret,
                       QString::fromLatin1((c.fake.ClientId + ':' + c.fake.ClientSecret).toUtf8().toBase64()),
                       "sandbox-segredo-991",
                       "app-key-segredo-992",
                       "app-key-segredo-993",
                       CertificadosDoBinario().SenhaPfx,
                       "BEGIN",
                       "invalid_token"};
  segredos += tokens;
  for (const QString& t : tokens) segredos << t.mid(4, 12);
  for (const QString& s : segredos) EXPECT_FALSE(todo.contains(s)) << s.toStdString();
}

// The trace of one request, line by line in the order it is composed, each line only from its own log level;
// a refused answer, a token that ran out and a lost authentication add their lines at level 3.
TEST(Psp, CadaLinhaDoRastroNoSeuNivel)
{
  const struct {
    const char* texto;
    int nivel;
    bool inteira; // the whole line, else its beginning
  } rastro[] = {
      {"ConsultarCobrancaImediata( ", 2, false},
      {"PrepararHTTP", 3, true},
      {"LimparHTTP", 3, true},
      {"AcessarEndPoint( GET, /cob )", 2, true},
      {"ConfigurarAutenticacao( GET, /cob )", 3, true},
      {"CalcularURLEndPoint( GET, /cob )", 4, true},
      {"  https://", 4, false},
      {"ChamarEventoQuandoAcessarEndPoint( /cob, https://", 3, false},
      {"TransmitirHttp( GET, https://", 2, false},
      {"ConfigurarHTTP", 3, true},
      {"ConfigurarProxy", 4, true},
      {"ConfigurarTimeOut", 4, true},
      {"ConfigurarHeaders( GET, https://", 3, false},
      {"ChamarEventoQuandoTransmitirHttp( https://", 3, false},
      {"  Req.Headers:\n", 3, false},
      {"  Req.Body:\n", 3, false},
      {"  ResultCode: 200 - ", 2, false},
      {"  Sock.LastError: 0", 4, true},
      {"  Resp.Headers:\n", 4, false},
      {"Resp.Body:\n{", 3, false},
      {"ChamarEventoQuandoReceberRespostaHttp( https://", 3, false},
      {"ChamarEventoQuandoReceberRespostaEndPoint( /cob, GET )", 3, true},
      {"  ResultCode:200", 2, true},
      {"  RespostaHttp: {", 3, false},
  };
  const auto doRastro = [&](const QStringList& log) {
    QStringList r;
    for (const QString& l : log)
      for (const auto& t : rastro)
        if (t.inteira ? l == QLatin1String(t.texto) : l.startsWith(QString::fromUtf8(t.texto))) {
          r << QString::fromUtf8(t.texto);
          break;
        }
    return r;
  };
  for (const int nivel : {1, 2, 3, 4}) {
    SCOPED_TRACE(nivel);
    Cenario c;
    const QString txid = c.Cria(Currency(2));
    ASSERT_FALSE(txid.isEmpty());
    c.pix.NivelLog = nivel;
    c.psp.QuandoAcessarEndPoint = [](const QString&, QString&, QString&, QByteArray&) {};
    c.psp.QuandoReceberRespostaEndPoint = [](const QString&, const QString&, const QString&, int&, QByteArray&) {};
    c.psp.QuandoTransmitirHttp = [](QString&, QString&, QList<QPair<QByteArray, QByteArray>>&, QByteArray&) {};
    c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString&, const QList<QPair<QByteArray, QByteArray>>&,
                                         int&, QByteArray&) {};
    c.log.clear();
    ASSERT_TRUE(c.psp.epCob->ConsultarCobrancaImediata(txid, 0));
    QStringList esperado;
    for (const auto& t : rastro)
      if (nivel >= t.nivel) esperado << QString::fromUtf8(t.texto);
    EXPECT_EQ(doRastro(c.log), esperado);

    c.log.clear();
    EXPECT_FALSE(c.psp.epCob->ConsultarCobrancaImediata(QString(30, QLatin1Char('X')), 0));
    EXPECT_EQ(c.log.contains(QStringLiteral("TratarRetornoComErro( 404 )")), nivel >= 3);
    c.psp.ExpiraToken();
    c.log.clear();
    ASSERT_TRUE(c.psp.epCob->ConsultarCobrancaImediata(txid, 0));
    EXPECT_EQ(c.log.contains(QStringLiteral("RenovarToken")), nivel >= 3);
    EXPECT_FALSE(c.log.contains(QStringLiteral("Autenticar")));
    const QString id = c.psp.ClientID();
    c.psp.SetClientID(id + QStringLiteral("x"));
    c.psp.SetClientID(id);
    c.log.clear();
    ASSERT_TRUE(c.psp.epCob->ConsultarCobrancaImediata(txid, 0));
    EXPECT_EQ(c.log.contains(QStringLiteral("Autenticar")), nivel >= 3);
    EXPECT_FALSE(c.log.contains(QStringLiteral("RenovarToken")));

    // Hooks that change the address, the method and the result code: each change told from level 3.
    QString antes, depois;
    c.psp.QuandoAcessarEndPoint = [&](const QString&, QString& url, QString& metodo, QByteArray&) {
      antes = url;
      url += QStringLiteral("?a=1");
      depois = url;
      metodo = QStringLiteral("POST");
    };
    c.psp.QuandoTransmitirHttp = [](QString&, QString& metodo, QList<QPair<QByteArray, QByteArray>>&, QByteArray&) {
      metodo = QStringLiteral("GET");
    };
    c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString&, const QList<QPair<QByteArray, QByteArray>>&,
                                         int& codigo, QByteArray&) { codigo = 202; };
    c.psp.QuandoReceberRespostaEndPoint = [](const QString&, const QString&, const QString&, int& codigo, QByteArray&) {
      codigo = 200;
    };
    c.log.clear();
    ASSERT_TRUE(c.psp.epCob->ConsultarCobrancaImediata(txid, 0));
    const QStringList mudancas{QStringLiteral("  URL modificada: ") + antes + QStringLiteral(" -> ") + depois,
                               QStringLiteral("  Method modificado: GET -> POST"),
                               QStringLiteral("  Method modificado: POST -> GET"),
                               QStringLiteral("  ResultCode modificado: 200 -> 202"),
                               QStringLiteral("  ResultCode modificado: 202 -> 200")};
    QStringList vistas;
    for (const QString& l : c.log)
      if (mudancas.contains(l)) vistas << l;
    EXPECT_EQ(vistas, nivel >= 3 ? mudancas : QStringList{});
  }
}

// From log level 4 each exchange tells the TLS credentials set on it, in their order, contents masked and
// files by their path; below it, nothing.
TEST(Psp, CredenciaisTlsNoLogDoNivelQuatro)
{
  const auto le = [](const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const auto& cert = CertificadosDoBinario();
  const struct {
    const char* caso;
    std::function<void(TKitPSPTeste&)> prepara;
    QString linha;
  } casos[] = {
      {"a PKCS#12 content", [&](TKitPSPTeste& p) { p.SetPFX(le(cert.ClientePfx)); }, QStringLiteral("\nHttp.Sock.SSL.PFX: ****\n")},
      // A PKCS#12 file is none of the five settings told.
      {"a PKCS#12 file", [&](TKitPSPTeste& p) { p.SetArquivoPFX(cert.ClientePfx); }, QString()},
      {"a certificate and key as contents",
       [&](TKitPSPTeste& p) {
         p.SetCertificado(le(cert.ClienteCert));
         p.SetChavePrivada(le(cert.ClienteChave));
       },
       QStringLiteral("\nHttp.Sock.SSL.PrivateKey: ****\nHttp.Sock.SSL.Certificate: ****\n")},
      {"a certificate and key as files",
       [&](TKitPSPTeste& p) {
         p.SetArquivoCertificado(cert.ClienteCert);
         p.SetArquivoChavePrivada(cert.ClienteChave);
       },
       QStringLiteral("\nHttp.Sock.SSL.PrivateKeyFile: %1\nHttp.Sock.SSL.CertificateFile: %2\n")
           .arg(cert.ClienteChave, cert.ClienteCert)},
  };
  for (const auto& k : casos) {
    for (const int nivel : {3, 4}) {
      SCOPED_TRACE(std::string(k.caso) + " " + std::to_string(nivel));
      Cenario c;
      c.pix.NivelLog = nivel;
      k.prepara(c.psp);
      c.psp.SetSenhaPFX(cert.SenhaPfx.toUtf8());
      c.Cria(Currency(1));
      const bool algum = std::any_of(c.log.begin(), c.log.end(),
                                     [](const QString& l) { return l.startsWith(QLatin1String("\nHttp.Sock.SSL.")); });
      EXPECT_EQ(algum, nivel == 4 && !k.linha.isEmpty());
      if (nivel == 4 && !k.linha.isEmpty()) EXPECT_TRUE(c.log.contains(k.linha)) << c.log.join(QStringLiteral(" | ")).left(3000).toStdString();
    }
  }
}

// A body one of the four hooks changes is logged: at level 3 that it changed, at level 4 the body as it was,
// its secrets masked; the endpoint hook is given the request document and what it makes of it goes out.
TEST(Psp, CorpoMudadoPorUmGanchoFicaNoLog)
{
  for (const int nivel : {3, 4}) {
    SCOPED_TRACE(nivel);
    Cenario c;
    c.pix.NivelLog = nivel;
    const auto acrescenta = [](QByteArray& corpo, const char* fim) {
      if (corpo.startsWith('{')) corpo += fim;
    };
    c.psp.QuandoAcessarEndPoint = [&](const QString&, QString&, QString&, QByteArray& corpo) { acrescenta(corpo, " "); };
    c.psp.QuandoTransmitirHttp = [&](QString&, QString&, QList<QPair<QByteArray, QByteArray>>&, QByteArray& corpo) {
      acrescenta(corpo, "\n");
    };
    c.psp.QuandoReceberRespostaEndPoint = [&](const QString&, const QString&, const QString&, int&, QByteArray& corpo) {
      acrescenta(corpo, " ");
    };
    c.psp.QuandoReceberRespostaHttp = [&](const QString&, const QString&, const QList<QPair<QByteArray, QByteArray>>&,
                                          int&, QByteArray& corpo) { acrescenta(corpo, "\n"); };
    QStringList tokens;
    c.psp.OnDepoisAutenticar = [&](const QString& t, TDateTime) { tokens << t; };
    c.log.clear();
    ASSERT_FALSE(c.Cria(Currency(3)).isEmpty());
    const auto cobs = Para(c.fake, "/api/v2/cob");
    ASSERT_EQ(cobs.size(), 1u);
    EXPECT_TRUE(cobs[0].Corpo.endsWith("} \n")) << "both request hooks' bodies went out";
    const QString todo = c.log.join(u'\n');
    const auto conta = [&](const QString& inicio) {
      return int(std::count_if(c.log.begin(), c.log.end(), [&](const QString& l) { return l.startsWith(inicio); }));
    };
    if (nivel == 3) {
      EXPECT_EQ(c.log.count(QStringLiteral("  Body Modificado")), 1);       // the endpoint hook
      EXPECT_EQ(c.log.count(QStringLiteral("  Body Modificado:")), 1);      // the HTTP hook
      EXPECT_EQ(c.log.count(QStringLiteral("  RespostaHTTP Modificada:")), 1);
      EXPECT_EQ(c.log.count(QStringLiteral("  RespostaHttp Modificada:")), 2); // the token's answer too
      EXPECT_FALSE(todo.contains(QStringLiteral("Original:")));
    } else {
      EXPECT_EQ(conta(QStringLiteral("  Body Original:\n{\"calendario\"")), 2) << qPrintable(todo);
      EXPECT_EQ(conta(QStringLiteral("  RespostaHttp Original:\n{")), 3) << qPrintable(todo);
      EXPECT_FALSE(todo.contains(QStringLiteral("Modificad"))) << qPrintable(todo);
      EXPECT_TRUE(todo.contains(QStringLiteral("\"access_token\":\"****\""))) << "the token's answer as it was, masked";
    }
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_FALSE(todo.contains(tokens[0])) << qPrintable(todo);
  }
}

TEST(Psp, MascaraDeSegredosNasLinhas)
{
  const struct {
    const char* linha;
    const char* segredo;
  } casos[] = {
      {"Authorization: Bearer abc.def.ghi", "abc.def"},
      {"authorization:Basic dXNlcjpwYXNz", "dXNlcjpwYXNz"},
      {R"({"access_token":"tk-1","token_type":"Bearer"})", "tk-1"},
      {R"({"refresh_token" : "rf-2"})", "rf-2"},
      {"grant_type=client_credentials&client_secret=cs-3&scope=cob.write", "cs-3"},
      {"x-sandbox-token: sb-4", "sb-4"},
      {"GW-DEV-APP-KEY: ak-5", "ak-5"},
      {"TransmitirHttp( GET, https://api.exemplo/pix/cob?gw-dev-app-key=ak-9&x=1 )", "ak-9"},
      {"WWW-Authenticate: Bearer realm=\"x\", error=\"invalid_token\"", "invalid_token"},
      {"-----BEGIN PRIVATE KEY-----\nMIIEvQ-key-6\n-----END PRIVATE KEY-----", "key-6"},
      {R"({"chavePrivada":"pk-7","certificado":"ct-8"})", "pk-7"},
      {R"({"chavePrivada":"pk-7","certificado":"ct-8"})", "ct-8"},
      // A secret's name inside a sentence: at its start, in its middle, at its end, in a problem's JSON.
      {"client_secret: cs-10 recusado pelo provedor", "cs-10"},
      {"O provedor recusou o x-api-key: ak-11 da loja", "ak-11"},
      {"Recusado: X-API-KEY:ak-12", "ak-12"},
      {R"(PSP: status 401 | {"title":"Erro","detail":"o client_secret: cs-13 expirou"})", "cs-13"},
      {"Recusado o access_token: at-14", "at-14"},
  };
  for (const auto& c : casos) {
    const QString r = PIXMascararSegredos(QString::fromUtf8(c.linha));
    EXPECT_FALSE(r.contains(QString::fromUtf8(c.segredo))) << c.linha << " -> " << r.toStdString();
  }
  EXPECT_EQ(PIXMascararSegredos(QStringLiteral("O x-api-key: ak-11 da loja")),
            QStringLiteral("O x-api-key: ****"));
  EXPECT_EQ(PIXMascararSegredos(QStringLiteral("my-cookie: azul")), QStringLiteral("my-cookie: azul"))
      << "a name that only ends like a secret's";
  EXPECT_EQ(PIXMascararSegredos(QStringLiteral(R"({"chave":"loja@pix.com","valor":"1.00"})")),
            QStringLiteral(R"({"chave":"loja@pix.com","valor":"1.00"})"))
      << "the PIX key is no secret";
}

// A relative location replaces the last segment of the current path; a redirect that never ends is
// followed eleven times and its answer is then the result.
TEST(Psp, RedirecionamentoRelativoEAteOnzeVezes)
{
  Cenario c;
  c.fake.Redireciona("/api/v2/rel/cob", 307, "nova");
  c.fake.Redireciona("/api/v2/rel/nova", 307, " nova; x=1");
  c.psp.URLSandbox = c.fake.Url() + QStringLiteral("/rel");
  TKitPixEndPointCob& cob = *c.psp.epCob;
  cob.CobSolicitada.Setchave(c.psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(3);
  EXPECT_FALSE(cob.CriarCobrancaImediata({}));
  const auto todas = Para(c.fake, "/api/v2/rel/");
  ASSERT_EQ(todas.size(), 12u);
  EXPECT_EQ(todas.front().Caminho, "/api/v2/rel/cob");
  for (size_t i = 1; i < todas.size(); ++i) {
    EXPECT_EQ(todas[i].Caminho, "/api/v2/rel/nova");
    EXPECT_EQ(todas[i].Metodo, "POST");
  }
  EXPECT_EQ(cob.Problema.status, 307);
  EXPECT_EQ(c.log.filter(QStringLiteral("  Redirect: ")).size(), 11);
}

// A location without a scheme ("//host/…") or with its scheme in capitals is an address of its own, not a
// path relative to the current one.
TEST(Psp, RedirecionamentoSemEsquemaOuComEsquemaMaiusculo)
{
  Cenario c;
  const QString url = c.fake.Url();
  const struct {
    const char* base; // under the API's path
    QString destino;
    const char* chegada;
  } casos[] = {
      {"/sem", url.mid(url.indexOf(QLatin1String("//"))) + QStringLiteral("/alvo1"), "/api/v2/alvo1"},
      {"/caps", QStringLiteral("HTTPS") + url.mid(url.indexOf(QLatin1Char(':'))) + QStringLiteral("/alvo2"), "/api/v2/alvo2"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.destino.toStdString());
    c.fake.Redireciona("/api/v2" + QByteArray(k.base) + "/cob", 307, k.destino.toUtf8());
    c.psp.URLSandbox = url + QLatin1String(k.base);
    TKitPixEndPointCob& cob = *c.psp.epCob;
    cob.CobSolicitada.Setchave(c.psp.ChavePIX());
    cob.CobSolicitada.valor.original = Currency(3);
    cob.CriarCobrancaImediata({});
    const auto chegadas = Para(c.fake, k.chegada);
    ASSERT_EQ(chegadas.size(), 1u) << c.fake.https.requisicoes.Todos().back().Caminho.constData();
    EXPECT_EQ(chegadas[0].Caminho, QByteArray(k.chegada));
    EXPECT_EQ(chegadas[0].Metodo, "POST");
  }
  // A location beginning with "www." is an address of its own as well, taken over https; the hook that sees
  // each attempt's URL keeps that host on this machine.
  QStringList urls;
  const QString www = QStringLiteral("https://www.exemplo.test");
  c.psp.QuandoTransmitirHttp = [&](QString& u, QString&, QList<QPair<QByteArray, QByteArray>>&, QByteArray&) {
    urls << u;
    if (u.startsWith(www)) u.replace(0, www.size(), url);
  };
  c.fake.Redireciona("/api/v2/www/cob", 307, "www.exemplo.test/alvo3");
  c.psp.URLSandbox = url + QLatin1String("/www");
  TKitPixEndPointCob& cob = *c.psp.epCob;
  cob.CobSolicitada.Setchave(c.psp.ChavePIX());
  cob.CobSolicitada.valor.original = Currency(3);
  cob.CriarCobrancaImediata({});
  ASSERT_EQ(urls.size(), 2) << urls.join(u' ').toStdString();
  EXPECT_EQ(urls[1], www + QStringLiteral("/alvo3"));
  EXPECT_EQ(Para(c.fake, "/api/v2/alvo3").size(), 1u);
}

TEST(Psp, UrlDoEndPoint)
{
  TKitPixCD pix;
  TKitPSPTeste psp;
  psp.UrlBase = QStringLiteral("https://padrao.exemplo/api/v2/");
  pix.SetPSP(&psp);
  EXPECT_EQ(psp.KitPixCD(), &pix);
  psp.URLPathParams << QStringLiteral("a/b c") << QStringLiteral("x");
  psp.URLQueryParams.Add(QStringLiteral("inicio"), QStringLiteral("2024-05-01T00:00:00.000Z"));
  psp.URLQueryParams.Add({}, QStringLiteral("ignorado"));
  psp.URLQueryParams.Add(QStringLiteral("q"), QStringLiteral("a&b"));
  EXPECT_EQ(psp.CalcularURLEndPoint("GET", "/cob"),
            QStringLiteral("https://padrao.exemplo/api/v2/cob/a%2Fb%20c/x?inicio=2024-05-01T00%3A00%3A00.000Z&q=a%26b"));
  pix.Ambiente = TKitPixCDAmbiente::ambPreProducao;
  psp.URLSandbox = QStringLiteral("https://sandbox.exemplo");
  psp.URLPathParams.clear();
  psp.URLQueryParams.Clear();
  QStringList log;
  pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  pix.NivelLog = 2;
  EXPECT_EQ(psp.CalcularURLEndPoint("GET", "/pix"), QStringLiteral("https://sandbox.exemplo/pix"));
  pix.Ambiente = TKitPixCDAmbiente::ambProducao;
  EXPECT_EQ(psp.CalcularURLEndPoint("GET", "/pix"), QStringLiteral("https://padrao.exemplo/api/v2/pix"));
  psp.URLProducao = QStringLiteral(" https://producao.exemplo/ ");
  EXPECT_EQ(psp.CalcularURLEndPoint("GET", "/pix"), QStringLiteral("https://producao.exemplo/pix"));
  psp.URLProducao.clear();
  // A custom address is told at the second level; the built-in one is not.
  EXPECT_EQ(log, (QStringList{QStringLiteral("ObterURLAmbiente: usando URLSandbox customizada -> https://sandbox.exemplo"),
                              QStringLiteral("ObterURLAmbiente: usando URLProducao customizada ->  https://producao.exemplo/ ")}));
  pix.QuandoGravarLog = nullptr;
  pix.NivelLog = 1;
  for (const char* pontos : {".", "..", " .. "}) {
    SCOPED_TRACE(pontos);
    psp.URLPathParams = QStringList{QString::fromLatin1(pontos)};
    try {
      psp.CalcularURLEndPoint("PUT", "/cobv");
      ADD_FAILURE() << "no exception";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Parâmetro de caminho inválido: ") + QString::fromLatin1(pontos));
    }
  }
  psp.URLPathParams = QStringList{QStringLiteral("a.b")};
  EXPECT_EQ(psp.CalcularURLEndPoint("GET", "/webhook"), QStringLiteral("https://padrao.exemplo/api/v2/webhook/a.b"));
  psp.URLPathParams.clear();

  TKitQueryParams q;
  q.SetAsURL(QStringLiteral("?a=1&b=x%26y"));
  ASSERT_EQ(q.Count(), 3) << "decoded first, then split";
  EXPECT_EQ(q.Value("a"), QStringLiteral("1"));
  // Blanks around the text go first; then one "?" only.
  q.SetAsURL(QStringLiteral("  ?a=1 "));
  EXPECT_EQ(q.Value("a"), QStringLiteral("1"));
  q.SetAsURL(QStringLiteral("??a=1"));
  EXPECT_EQ(q.Value("?a"), QStringLiteral("1"));
  // The query is read back in the code page it is written in.
  TKitQueryParams ida, volta;
  ida.Add(QStringLiteral("descricao"), QStringLiteral("Ação – 5 € “x”"));
  EXPECT_EQ(ida.AsURL(), QStringLiteral("descricao=A%E7%E3o%20%96%205%20%80%20%93x%94"));
  volta.SetAsURL(ida.AsURL());
  EXPECT_EQ(volta.Value("descricao"), QStringLiteral("Ação – 5 € “x”"));
  volta.SetAsURL(QStringLiteral("v=€ ação"));
  EXPECT_EQ(volta.Value("v"), QStringLiteral("€ ação"));
  // Every printable character: the reserved ones written as their code, the others as they are; control
  // characters and DEL as their code too.
  QString ascii;
  for (char c = 32; c < 127; ++c) ascii += QLatin1Char(c);
  EXPECT_EQ(PIXCodificarURL(ascii + QStringLiteral("\x01\x1F\x7F")),
            QStringLiteral("%20!%22%23$%25%26'()*%2B,-.%2F0123456789%3A%3B%3C%3D%3E%3F%40ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                           "%5B%5C%5D%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D~%01%1F%7F"));

  // Linked to another component: the first lets it go.
  TKitPixCD outro;
  psp.SetKitPixCD(&outro);
  EXPECT_EQ(pix.PSP(), nullptr);
  EXPECT_EQ(outro.PSP(), &psp);
  TKitPSPTeste segundo;
  outro.SetPSP(&segundo);
  EXPECT_EQ(psp.KitPixCD(), nullptr);
  EXPECT_EQ(segundo.KitPixCD(), &outro);
  pix.SetPSP(&psp);
  pix.SetPSP(nullptr);
  EXPECT_EQ(psp.KitPixCD(), nullptr);
  EXPECT_THROW(psp.PrepararHTTP(), EKitPixException);
}

// A driver with no address of its own serves only the environments given a custom address.
TEST(Psp, SemEnderecoProprioSoComOCustomizado)
{
  TKitPixCD pix;
  TKitPSP psp;
  pix.SetPSP(&psp);
  try {
    psp.CalcularURLEndPoint(QStringLiteral("GET"), QStringLiteral("/cob"));
    ADD_FAILURE() << "no address";
  } catch (const EKitPixHttpException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Método ObterURLAmbientePadrao não implementado na Classe TKitPSP"));
  }
  psp.URLSandbox = QStringLiteral("https://sandbox.exemplo/");
  EXPECT_EQ(psp.CalcularURLEndPoint(QStringLiteral("GET"), QStringLiteral("/cob")), QStringLiteral("https://sandbox.exemplo/cob"));
  pix.Ambiente = TKitPixCDAmbiente::ambProducao;
  EXPECT_THROW(psp.CalcularURLEndPoint(QStringLiteral("GET"), QStringLiteral("/cob")), EKitPixHttpException);
}

// An end-to-end id of 31 characters: refused before anything is sent under the Central Bank's rules, sent
// as it is to a provider outside them.
TEST(Psp, EndToEndCurtoSoForaDoBacen)
{
  bvtest::fakes::FakeHttps https(CertificadosDoBinario());
  const QByteArray id(31, 'E');
  https.Responde("GET", "/api/pix/" + id, {200, R"({"endToEndId":")" + id + R"(","valor":"2.00"})", "application/json", {}, 0});
  https.Start();
  TKitPixCD pix;
  TKitPSPSemToken bacen;
  LigaPSP(pix, bacen, https.Url() + QStringLiteral("/api"));
  try {
    bacen.epPix->ConsultarPix(QString::fromLatin1(id));
    ADD_FAILURE() << "sent";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("EndToEndIdentification deve ser 32 caracteres alfanuméricos"));
  }
  try {
    bacen.epPix->ConsultarPix(QStringLiteral("   "));
    ADD_FAILURE() << "sent";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Parâmetros e2eid inválido ou não informado"));
  }
  // A refund needs its id under those rules, and something to refund.
  const auto recusa = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const EKitPixException& e) {
      return e.Message();
    }
    return QStringLiteral("sent");
  };
  bacen.epPix->DevolucaoSolicitada.valor = Currency(1);
  EXPECT_EQ(recusa([&] { bacen.epPix->SolicitarDevolucaoPix(QString(32, QLatin1Char('E')), QStringLiteral("  ")); }),
            QStringLiteral("Parâmetros idDevolucao inválido ou não informado"));
  bacen.epPix->DevolucaoSolicitada.Clear();
  EXPECT_EQ(recusa([&] { bacen.epPix->SolicitarDevolucaoPix(QString(32, QLatin1Char('E')), QStringLiteral("D1")); }),
            QStringLiteral("Objeto DevolucaoSolicitada não preenchido"));
  // A refund and its look-up check their ids alike: a blank end-to-end id, and a blank refund id under those rules.
  const QString e2eVazio = QStringLiteral("Parâmetros e2eid inválido ou não informado");
  const QString idVazio = QStringLiteral("Parâmetros idDevolucao inválido ou não informado");
  const struct {
    const char* caso;
    std::function<void()> chamada;
    QString mensagem;
  } checagens[] = {
      {"refund, blank end-to-end id",
       [&] {
         bacen.epPix->DevolucaoSolicitada.valor = Currency(1);
         bacen.epPix->SolicitarDevolucaoPix(QStringLiteral("  "), QStringLiteral("D1"));
       },
       e2eVazio},
      {"look-up, blank end-to-end id", [&] { bacen.epPix->ConsultarDevolucaoPix(QStringLiteral("  "), QStringLiteral("D1")); },
       e2eVazio},
      {"look-up, blank refund id", [&] { bacen.epPix->ConsultarDevolucaoPix(QString(32, QLatin1Char('E')), QStringLiteral(" ")); },
       idVazio},
  };
  for (const auto& k : checagens) {
    SCOPED_TRACE(k.caso);
    EXPECT_EQ(recusa(k.chamada), k.mensagem);
  }
  EXPECT_EQ(https.requisicoes.Count(), 0u);
  // Unlike the charge endpoint's, its schemas keep the relaxed rules under such a PSP.
  TKitPixEndPointPix& ep = *bacen.epPix;
  const TKitPixEndPointCob& cob = *bacen.epCob;
  for (const TKitPIXSchema* s : std::initializer_list<const TKitPIXSchema*>{&cob.CobsConsultadas, &cob.CobSolicitada,
                                                                          &cob.CobGerada, &cob.CobRevisada, &cob.CobCompleta})
    ASSERT_TRUE(s->IsBacen()) << "the charge endpoint's five schemas take the PSP's flag";
  for (const TKitPIXSchema* s : std::initializer_list<const TKitPIXSchema*>{&ep.PixConsultados, &ep.Pix, &ep.Devolucao,
                                                                          &ep.DevolucaoSolicitada})
    EXPECT_FALSE(s->IsBacen());
  ep.Pix.Settxid(QStringLiteral("curto"));
  EXPECT_EQ(ep.Pix.txid(), QStringLiteral("curto"));
  try {
    TKitPixEndPointPix semPsp(nullptr);
    ADD_FAILURE() << "made without a PSP";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido"));
  }
  TKitPSPForaDoBacen outro;
  outro.UrlBase = bacen.UrlBase;
  outro.ArquivoCA = bacen.ArquivoCA;
  pix.SetPSP(&outro);
  ASSERT_TRUE(outro.epPix->ConsultarPix(QString::fromLatin1(id))) << outro.epPix->Problema.AsJSON().toStdString();
  EXPECT_EQ(outro.epPix->Pix.valor, Currency(2));
  // Outside those rules too an id is one path segment of letters and digits: one that would change the path
  // is refused before anything is sent.
  const size_t enviadas = https.requisicoes.Count();
  EXPECT_THROW(outro.epPix->ConsultarPix(QStringLiteral("E1234/../../cob")), EKitPixException);
  outro.epPix->DevolucaoSolicitada.valor = Currency(1);
  EXPECT_EQ(recusa([&] { outro.epPix->SolicitarDevolucaoPix(QString::fromLatin1(id), QStringLiteral("D1/../x")); }),
            QStringLiteral("idDevolucao inválido: Caracteres inválidos no TxId"));
  EXPECT_EQ(https.requisicoes.Count(), enviadas);
  // Outside them a refund may be looked up without its id.
  outro.epPix->ConsultarDevolucaoPix(QString::fromLatin1(id), QString());
  EXPECT_EQ(https.requisicoes.Count(), enviadas + 1);
  EXPECT_EQ(https.requisicoes.Todos().back().Caminho, "/api/pix/" + id + "/devolucao/");
  https.Stop();
}

// The refund request and the charge revision are emptied only once their exchange is ready: when the token
// cannot be had, the request stays to be sent again.
TEST(Psp, UmaDevolucaoSemTokenGuardaOPedido)
{
  Cenario c;
  c.psp.SetClientSecret(QStringLiteral("errado"));
  TKitPixEndPointPix& ep = *c.psp.epPix;
  TKitPixEndPointCob& cob = *c.psp.epCob;
  const struct {
    const char* nome;
    std::function<void()> chama;
    std::function<bool()> guardado;
    const char* caminho;
  } casos[] = {
      {"refund",
       [&] {
         ep.DevolucaoSolicitada.valor = Currency(3);
         ep.SolicitarDevolucaoPix(QString(32, QLatin1Char('E')), QStringLiteral("D1"));
       },
       [&] { return ep.DevolucaoSolicitada.valor == Currency(3); }, "/api/v2/pix"},
      {"charge revision",
       [&] {
         cob.CobRevisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
         cob.RevisarCobrancaImediata(QString(30, QLatin1Char('T')));
       },
       [&] { return cob.CobRevisada.status == TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR; },
       "/api/v2/cob"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    EXPECT_THROW(k.chama(), EKitPixHttpException);
    EXPECT_TRUE(k.guardado());
    EXPECT_TRUE(Para(c.fake, k.caminho).empty());
  }
}

// An HTTP proxy on loopback that tunnels each CONNECT to its target and writes down the request line and
// the proxy credentials it was given.
class ProxyTunel final : public bvtest::fakes::FakeServer {
public:
  bvtest::fakes::Registro<QByteArray> Pedidos, Credenciais;
  ~ProxyTunel() override { Stop(); }

protected:
  void Serve(int fd) override
  {
    bvtest::fakes::CanalSocket c(fd);
    QByteArray linha, primeira, credencial;
    if (!c.ReadLine(primeira)) return;
    while (c.ReadLine(linha) && !linha.isEmpty())
      if (linha.toLower().startsWith("proxy-authorization:")) credencial = linha.mid(20).trimmed();
    Pedidos.Add(primeira);
    Credenciais.Add(credencial);
    const QList<QByteArray> partes = primeira.split(' ');
    const int porta = partes.value(1).split(':').value(1).toInt();
    const int alvo = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (partes.value(0) != "CONNECT" || ::connect(alvo, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      c.Write(QByteArray("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n"));
      close(alvo);
      return;
    }
    c.Write(QByteArray("HTTP/1.1 200 Connection established\r\n\r\n"));
    char buf[16384];
    for (;;) {
      pollfd p[2] = {{fd, POLLIN, 0}, {alvo, POLLIN, 0}};
      if (poll(p, 2, 200) < 0 || Stopping()) break;
      bool fim = false;
      for (int i = 0; i < 2 && !fim; ++i) {
        if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = read(p[i].fd, buf, sizeof buf);
        fim = n <= 0 || write(p[1 - i].fd, buf, size_t(n)) != n;
      }
      if (fim) break;
    }
    close(alvo);
  }
};

// The component's proxy reaches every request of its provider: the request goes through the tunnel with the
// proxy's user and password.
TEST(Psp, PedidosPeloProxyDoComponente)
{
  bvtest::fakes::FakeHttps https(CertificadosDoBinario());
  const QByteArray id(32, 'A');
  https.Responde("GET", "/api/pix/" + id, {200, R"({"endToEndId":")" + id + R"(","valor":"3.00"})", "application/json", {}, 0});
  https.Start();
  ProxyTunel proxy;
  proxy.Start();
  TKitPixCD pix;
  pix.Proxy.Host = QStringLiteral("127.0.0.1");
  pix.Proxy.Port = QString::number(proxy.Port());
  pix.Proxy.User = QStringLiteral("loja");
  pix.Proxy.Pass = QStringLiteral("s3nha");
  TKitPSPSemToken psp;
  LigaPSP(pix, psp, https.Url() + QStringLiteral("/api"));
  ASSERT_TRUE(psp.epPix->ConsultarPix(QString::fromLatin1(id))) << psp.epPix->Problema.AsJSON().toStdString();
  EXPECT_EQ(psp.epPix->Pix.valor, Currency(3));
  ASSERT_EQ(proxy.Pedidos.Count(), 1u);
  EXPECT_TRUE(proxy.Pedidos.Todos()[0].startsWith("CONNECT localhost:" + QByteArray::number(https.Port()) + " "))
      << proxy.Pedidos.Todos()[0].toStdString();
  EXPECT_EQ(proxy.Credenciais.Todos()[0], "Basic " + QByteArray("loja:s3nha").toBase64());
  EXPECT_EQ(https.requisicoes.Count(), 1u);
  proxy.Stop();
  https.Stop();
}

// An answer over 16 MiB is refused, as it came or once inflated, however small it came.
TEST(Psp, RespostaGrandeDemaisRecusada)
{
  const QByteArray id(32, 'A');
  const QByteArray grande(16 * 1024 * 1024 + 1, ' ');
  const struct {
    const char* nome;
    QByteArray corpo;
    QByteArray codificacao;
  } casos[] = {
      {"plain", grande, {}},
      {"deflated", qCompress(grande).mid(4), "deflate"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::fakes::FakeHttps https(CertificadosDoBinario());
    bvtest::fakes::RespostaHttp resposta{200, c.corpo, "application/json", {}, 0};
    if (!c.codificacao.isEmpty()) resposta.Cabecalhos = {{"Content-Encoding", c.codificacao}};
    https.Responde("GET", "/api/pix/" + id, resposta);
    https.Start();
    TKitPixCD pix;
    TKitPSPSemToken psp;
    LigaPSP(pix, psp, https.Url() + QStringLiteral("/api"));
    try {
      psp.epPix->ConsultarPix(QString::fromLatin1(id));
      ADD_FAILURE() << "no exception";
    } catch (const EKitPixHttpException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Resposta do PSP grande demais"));
    }
    EXPECT_EQ(https.requisicoes.Count(), 1u);
    https.Stop();
  }
}

// The answer check's fetch of the location goes through the component's proxy as well, on its own
// connection (it carries no client certificate).
TEST(Psp, LocationBuscadaPeloProxyDoComponente)
{
  Cenario c;
  c.fake.https.PedeCertificadoCliente();
  c.psp.SetArquivoPFX(CertificadosDoBinario().ClientePfx);
  c.psp.SetSenhaPFX(CertificadosDoBinario().SenhaPfx.toUtf8());
  ProxyTunel proxy;
  proxy.Start();
  c.pix.Proxy.Host = QStringLiteral("127.0.0.1");
  c.pix.Proxy.Port = QString::number(proxy.Port());
  c.pix.Proxy.User = QStringLiteral("loja");
  c.pix.Proxy.Pass = QStringLiteral("s3nha");
  ASSERT_FALSE(c.Cria(Currency(1)).isEmpty());
  const auto cobs = Para(c.fake, "/api/v2/cob");
  const auto locations = Para(c.fake, "/qr/v2/");
  ASSERT_EQ(cobs.size(), 1u);
  ASSERT_EQ(locations.size(), 1u);
  EXPECT_NE(locations[0].Conexao, cobs[0].Conexao);
  EXPECT_EQ(int(proxy.Pedidos.Count()), c.fake.https.ConexoesAceitas()) << "every connection through the tunnel";
  for (const QByteArray& credencial : proxy.Credenciais.Todos())
    EXPECT_EQ(credencial, "Basic " + QByteArray("loja:s3nha").toBase64());
  proxy.Stop();
}

// What a redirect does to the method: 303 always, and 301 or 302 after a POST, go on with GET; 307, and 301
// after another method, keep the method and the body.
TEST(Psp, MetodoAposCadaRedirecionamento)
{
  bvtest::fakes::FakeHttps https(CertificadosDoBinario());
  bvtest::fakes::Registro<bvtest::fakes::RequisicaoHttp> destinos;
  const QString destino = https.Url() + QStringLiteral("/destino");
  https.RespondeCom([&](const bvtest::fakes::RequisicaoHttp& r) {
    bvtest::fakes::RespostaHttp a;
    if (r.Caminho.startsWith("/api/r")) {
      a.Status = r.Caminho.mid(6, 3).toInt();
      a.Cabecalhos = {{"Location", destino.toUtf8()}};
    } else {
      destinos.Add(r);
      a.Status = 404;
    }
    return a;
  });
  https.Start();
  TKitPixCD pix;
  TKitPSPSemToken psp;
  psp.ArquivoCA = CertificadosDoBinario().Ca;
  pix.SetPSP(&psp);
  const QString txid(26, QLatin1Char('T'));
  const struct {
    int codigo;
    const char* metodo;
    const char* seguido;
    bool comCorpo;
  } casos[] = {{301, "POST", "GET", false}, {302, "POST", "GET", false}, {303, "PATCH", "GET", false},
               {301, "PUT", "PUT", true},   {307, "POST", "POST", true}, {307, "PATCH", "PATCH", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.codigo << " " << c.metodo);
    destinos.Clear();
    psp.UrlBase = https.Url() + QStringLiteral("/api/r%1").arg(c.codigo);
    const QByteArray metodo(c.metodo);
    if (metodo == "POST") {
      psp.epCob->CobSolicitada.Setchave(QStringLiteral("loja@pix.com.br"));
      psp.epCob->CobSolicitada.valor.original = Currency(1);
      EXPECT_FALSE(psp.epCob->CriarCobrancaImediata({}));
    } else if (metodo == "PATCH") {
      psp.epCob->CobRevisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
      EXPECT_FALSE(psp.epCob->RevisarCobrancaImediata(txid));
    } else {
      psp.epPix->DevolucaoSolicitada.valor = Currency(1);
      EXPECT_FALSE(psp.epPix->SolicitarDevolucaoPix(QString(32, QLatin1Char('E')), QStringLiteral("D1")));
    }
    ASSERT_EQ(destinos.Count(), 1u);
    const auto r = destinos.Todos()[0];
    EXPECT_EQ(r.Metodo, QByteArray(c.seguido));
    if (c.comCorpo) {
      EXPECT_FALSE(r.Corpo.isEmpty());
    } else {
      // Turned into a GET, the request goes without the body and its type.
      EXPECT_TRUE(r.Corpo.isEmpty()) << r.Corpo.constData();
      EXPECT_TRUE(r.Cabecalho("Content-Type").isEmpty()) << r.Cabecalho("Content-Type").constData();
    }
  }
  https.Stop();
}

TEST(Psp, RespostasDeErroSemObjetoDeProblema)
{
  bvtest::fakes::FakeHttps https(CertificadosDoBinario());
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'A'), {404, {}, "text/plain", {}, 0});
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'B'), {404, "Pagina nao existe", "text/html", {}, 0});
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'C'),
                 {400, R"({"title":"Outro","status":422,"detail":"Provedor"})", "application/problem+json", {}, 0});
  // A problem written in Windows-1252 ("Cobrança não encontrada").
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'D'),
                 {404, "{\"title\":\"N\xe3" "o encontrada\",\"status\":404,\"detail\":\"Cobran\xe7" "a n\xe3" "o encontrada\"}",
                  "application/problem+json", {}, 0});
  // A problem without "detail": its own title, and its own status when it gives one.
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'F'), {400, R"({"title":"Chave inválida"})", "application/problem+json", {}, 0});
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'G'),
                 {400, R"({"title":"Chave inválida","status":422})", "application/problem+json", {}, 0});
  // A plain-text refusal sent compressed (a zlib stream under "deflate").
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'E'),
                 {404, qCompress(QByteArray("Pagina nao existe")).mid(4), "text/plain", {{"Content-Encoding", "deflate"}}, 0});
  https.Start();
  TKitPixCD pix;
  TKitPSPSemToken psp;
  LigaPSP(pix, psp, https.Url() + QStringLiteral("/api"));
  TKitPixEndPointPix& ep = *psp.epPix;
  EXPECT_FALSE(ep.ConsultarPix(QString(32, 'E')));
  EXPECT_EQ(ep.Problema.status, 404);
  EXPECT_EQ(ep.Problema.detail, QStringLiteral("Pagina nao existe")) << "the answer as inflated, not its compressed bytes";
  EXPECT_FALSE(ep.ConsultarPix(QString(32, 'A')));
  EXPECT_EQ(ep.Problema.status, 404);
  EXPECT_EQ(ep.Problema.title, QStringLiteral("Not Found"));
  EXPECT_TRUE(ep.Problema.detail.isEmpty());
  EXPECT_FALSE(ep.ConsultarPix(QString(32, 'B')));
  EXPECT_EQ(ep.Problema.detail, QStringLiteral("Pagina nao existe"));
  EXPECT_FALSE(ep.ConsultarPix(QString(32, 'C')));
  EXPECT_EQ(ep.Problema.status, 422) << "the provider's own status and title stay";
  EXPECT_EQ(ep.Problema.title, QStringLiteral("Outro"));
  EXPECT_FALSE(ep.ConsultarPix(QString(32, 'D')));
  EXPECT_EQ(ep.Problema.title, QStringLiteral("Não encontrada"));
  EXPECT_EQ(ep.Problema.detail, QStringLiteral("Cobrança não encontrada"));
  for (const auto& [e2e, status] : {std::pair{'F', 400}, std::pair{'G', 422}}) {
    SCOPED_TRACE(e2e);
    EXPECT_FALSE(ep.ConsultarPix(QString(32, QLatin1Char(e2e))));
    EXPECT_EQ(ep.Problema.title, QStringLiteral("Chave inválida"));
    EXPECT_EQ(ep.Problema.status, status);
  }
  EXPECT_TRUE(https.requisicoes.Todos().front().Cabecalho("Authorization").isEmpty()) << "a provider without token";
  https.Stop();
}

// An answer marked compressed is inflated only when it holds a compressed stream; plain bytes under that
// mark are read as they are, and a compressed stream cut short is refused.
TEST(Psp, RespostaMarcadaComprimidaSemFluxoComprimido)
{
  bvtest::fakes::FakeHttps https(CertificadosDoBinario());
  const QByteArray json = R"({"endToEndId":")" + QByteArray(32, 'P') + R"(","valor":"1.00"})";
  const QList<QPair<QByteArray, QByteArray>> gzip{{"Content-Encoding", "gzip"}};
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'P'), {200, json, "application/json", gzip, 0});
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'Q'),
                 {200, QByteArray::fromHex("1f8b0800000000000003abae0500"), "application/json", gzip, 0});
  https.Start();
  TKitPixCD pix;
  TKitPSPSemToken psp;
  LigaPSP(pix, psp, https.Url() + QStringLiteral("/api"));
  ASSERT_TRUE(psp.epPix->ConsultarPix(QString(32, 'P'))) << psp.epPix->Problema.AsJSON().toStdString();
  EXPECT_EQ(psp.epPix->Pix.valor, Currency(1));
  EXPECT_THROW(psp.epPix->ConsultarPix(QString(32, 'Q')), EKitPixHttpException);
  https.Stop();
}

// Header names as a server writes them in lower case (HTTP/2 always does): the redirect is followed and
// the compressed answer inflated.
TEST(Psp, CabecalhosDaRespostaEmMinusculas)
{
  bvtest::fakes::FakeHttps https(CertificadosDoBinario());
  const QByteArray e2e(32, 'M');
  const QByteArray json = R"({"endToEndId":")" + e2e + R"(","valor":"2.50"})";
  https.Responde("GET", "/api/velho/pix/" + e2e, {301, {}, "text/plain", {{"location", https.Url().toUtf8() + "/api/pix/" + e2e}}, 0});
  https.Responde("GET", "/api/pix/" + e2e,
                 {200, qCompress(json).mid(4), "application/json", {{"content-encoding", "deflate"}}, 0});
  https.Start();
  TKitPixCD pix;
  TKitPSPSemToken psp;
  LigaPSP(pix, psp, https.Url() + QStringLiteral("/api/velho"));
  ASSERT_TRUE(psp.epPix->ConsultarPix(QString::fromLatin1(e2e))) << psp.epPix->Problema.AsJSON().toStdString();
  EXPECT_EQ(psp.epPix->Pix.valor, Currency(2.5));
  https.Stop();
}

// Without an answer the operator is told whether the server's certificate was refused or the server did
// not answer (the transport's reason logged); an answer that is no JSON, or the provider's error object,
// is summarised, never shown raw.
TEST(Psp, FalhasDeTransporteEDeRespostaDizemACausa)
{
  bvtest::fakes::FakeHttps https(CertificadosDoBinario());
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'G'), {200, "<html>erro interno</html>", "text/html", {}, 0});
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'H'), {200, "{\"endToEndId\": ", "application/json", {}, 0});
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'I'),
                 {400, R"({"error":"invalid_request","error_description":"Campo e2eid invalido","trace":"x1"})",
                  "application/json", {}, 0});
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'J'), {404, "<html><body>Sem rota</body></html>", "text/html", {}, 0});
  bvtest::fakes::RespostaHttp retida;
  retida.Retida = true;
  https.Responde("GET", "/api/pix/" + QByteArray(32, 'K'), retida);
  https.Start();
  // A port that refuses connections: bound, never listening, held for the test.
  const int surdo = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t tamanho = sizeof a;
  ASSERT_EQ(::bind(surdo, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::getsockname(surdo, reinterpret_cast<sockaddr*>(&a), &tamanho), 0);
  const QString recusa = QStringLiteral("https://localhost:%1").arg(ntohs(a.sin_port));
  const CertificadosTeste outra(QDir(bvtest::TempDir()).filePath("psp-transporte-ca"));

  const struct {
    const char* caso;
    QString base, ca;
    char e2e;
    const char* titulo;  // the problem's title, or the message raised
    const char* detalhe; // the problem's detail; null: the operation raises
    const char* noLog;
    int erroSocket; // the transport's code logged at level 4 (libcurl's)
  } casos[] = {
      {"another authority", https.Url(), outra.Ca, 'A', "Certificado do servidor recusado", "", "O certificado do servidor não é confiável", 60},
      {"a refused connection", recusa, CertificadosDoBinario().Ca, 'A', "Servidor não responde", "", "Falha na comunicação", 7},
      {"markup as answer", https.Url(), CertificadosDoBinario().Ca, 'G', "Resposta inválida do provedor", nullptr, "Resposta ilegível", 0},
      {"JSON cut short", https.Url(), CertificadosDoBinario().Ca, 'H', "Resposta inválida do provedor", nullptr, "Resposta ilegível", 0},
      {"an OAuth error object", https.Url(), CertificadosDoBinario().Ca, 'I', "Bad Request", "invalid_request: Campo e2eid invalido", "ResultCode: 400", 0},
      {"a proxy's page", https.Url(), CertificadosDoBinario().Ca, 'J', "Not Found", "Resposta inválida do provedor", "ResultCode: 404", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QStringList log;
    TKitPixCD pix;
    pix.NivelLog = 4;
    pix.QuandoGravarLog = [&log](const QString& l, bool&) { log << l; };
    TKitPSPSemToken psp;
    psp.UrlBase = c.base + QStringLiteral("/api");
    psp.ArquivoCA = c.ca;
    pix.SetPSP(&psp);
    TKitPixEndPointPix& ep = *psp.epPix;
    if (c.detalhe) {
      EXPECT_FALSE(ep.ConsultarPix(QString(32, QLatin1Char(c.e2e))));
      EXPECT_EQ(ep.Problema.title, QString::fromUtf8(c.titulo));
      EXPECT_EQ(ep.Problema.detail, QString::fromUtf8(c.detalhe));
    } else {
      try {
        ep.ConsultarPix(QString(32, QLatin1Char(c.e2e)));
        ADD_FAILURE() << "read an answer that is no JSON";
      } catch (const EKitPixHttpException& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.titulo));
      }
    }
    EXPECT_TRUE(log.join('\n').contains(QString::fromUtf8(c.noLog))) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("  Sock.LastError: %1").arg(c.erroSocket))) << log.join('\n').toStdString();
  }
  // A server that reads the request and never answers: libcurl's time-out code, not the program's own.
  {
    QStringList log;
    TKitPixCD pix;
    pix.NivelLog = 4;
    pix.TimeOut = 300;
    pix.QuandoGravarLog = [&log](const QString& l, bool&) { log << l; };
    TKitPSPSemToken psp;
    LigaPSP(pix, psp, https.Url() + QStringLiteral("/api"));
    EXPECT_FALSE(psp.epPix->ConsultarPix(QString(32, QLatin1Char('K'))));
    EXPECT_TRUE(log.contains(QStringLiteral("  Sock.LastError: 28"))) << log.join('\n').toStdString();
  }
  ::close(surdo);
  https.Stop();
}

// The token events: the need event stands in for Autenticar and, since the provider is then not held as
// authenticated, is asked again before every request; a token given before authenticating is taken once and
// kept, its validity logged and the token never.
TEST(Psp, TokenPelosEventosDeAutenticacao)
{
  Cenario c;
  QString token;
  TDateTime validade;
  ASSERT_TRUE(c.psp.GerarToken(token, validade));
  const int emitidos = c.fake.TokensEmitidos(), autenticacoes = c.psp.Autenticacoes;
  int pedidos = 0, depois = 0, antes = 0;
  c.psp.OnPrecisaAutenticar = [&](QString& t, TDateTime& v) {
    ++pedidos;
    t = token;
    v = validade;
  };
  c.psp.OnDepoisAutenticar = [&](const QString& t, TDateTime) {
    ++depois;
    EXPECT_EQ(t, token);
  };
  EXPECT_FALSE(c.Cria(Currency(1)).isEmpty());
  EXPECT_FALSE(c.Cria(Currency(2)).isEmpty());
  EXPECT_EQ(pedidos, 2);
  EXPECT_EQ(depois, 2);
  EXPECT_FALSE(c.psp.Autenticado());

  c.psp.OnAntesAutenticar = [&](QString& t, TDateTime& v) {
    ++antes;
    t = token;
    v = validade;
  };
  c.log.clear();
  EXPECT_FALSE(c.Cria(Currency(3)).isEmpty());
  EXPECT_FALSE(c.Cria(Currency(4)).isEmpty());
  EXPECT_EQ(antes, 1);
  EXPECT_EQ(pedidos, 2);
  EXPECT_TRUE(c.psp.Autenticado());
  EXPECT_TRUE(c.log.contains(QStringLiteral("Efetuada autenticação manual\n - Validade: ") +
                             bv::ToQDateTime(validade).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))))
      << c.log.join(QStringLiteral(" | ")).left(2000).toStdString();
  EXPECT_FALSE(c.log.join(u'\n').contains(token));
  EXPECT_EQ(c.fake.TokensEmitidos(), emitidos);
  EXPECT_EQ(c.psp.Autenticacoes, autenticacoes);
}

TEST(Psp, TokenManualEGerarToken)
{
  Cenario c;
  c.psp.OnAntesAutenticar = [](QString& t, TDateTime& v) {
    t = QStringLiteral("manual");
    v = TDateTime(0);
  };
  EXPECT_FALSE(c.Cria(Currency(1)).isEmpty()) << "a token without validity is ignored and Autenticar runs";
  EXPECT_EQ(c.psp.Autenticacoes, 1);
  c.psp.OnAntesAutenticar = nullptr;
  {
    // A validity without a token is ignored the same way.
    TKitPixCD pix;
    TKitPSPComRelogio psp;
    psp.SetKitPixCD(&pix);
    psp.Validade = TDateTime(46100.5);
    psp.Relogio = TDateTime(46100);
    psp.OnAntesAutenticar = [](QString& t, TDateTime& v) {
      t.clear();
      v = TDateTime(46100.5);
    };
    psp.VerificarAutenticacao();
    EXPECT_EQ(psp.Autenticacoes, 1);
  }

  QString token;
  TDateTime validade;
  c.log.clear();
  EXPECT_TRUE(c.psp.GerarToken(token, validade));
  EXPECT_TRUE(token.startsWith("tok-"));
  EXPECT_FALSE(c.psp.Autenticado());
  EXPECT_EQ(c.psp.ValidadeToken().Val, 0.0);
  // Nothing of the exchange stays behind: not the answer holding the token, not the answers before it.
  EXPECT_FALSE(c.psp.Http.Resposta.contains(token.toUtf8()));
  EXPECT_TRUE(c.psp.epCob->CobGerada.IsEmpty());
  // Its two lines: the call, and the validity as a day, never the token.
  ASSERT_FALSE(c.log.isEmpty());
  EXPECT_EQ(c.log.first(), QStringLiteral("GerarToken"));
  EXPECT_EQ(c.log.last(), QStringLiteral("\nValidade: ") + bv::ToQDateTime(validade).toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_FALSE(c.log.join(u'\n').contains(token));

  // A provider without authentication hands out no token, and says so.
  TKitPixCD semPix;
  TKitPSPSemToken semToken;
  semToken.SetKitPixCD(&semPix);
  QString nenhum;
  TDateTime semValidade;
  EXPECT_FALSE(semToken.GerarToken(nenhum, semValidade));
  EXPECT_TRUE(nenhum.isEmpty());
}

// A token handed in before authenticating is told from the second log level, its validity with it.
TEST(Psp, AutenticacaoManualNoLogDoSegundoNivel)
{
  const TDateTime validade(46100.5);
  const QString linha = QStringLiteral("Efetuada autenticação manual\n - Validade: ") +
                        bv::ToQDateTime(validade).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  for (const auto& [nivel, contada] : {std::pair{1, false}, std::pair{2, true}}) {
    SCOPED_TRACE(nivel);
    QStringList log;
    TKitPixCD pix;
    TKitPSPComRelogio psp;
    psp.SetKitPixCD(&pix);
    psp.Relogio = TDateTime(validade.Val - 1);
    psp.OnAntesAutenticar = [&](QString& t, TDateTime& v) {
      t = QStringLiteral("manual");
      v = validade;
    };
    pix.NivelLog = nivel;
    pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
    psp.VerificarAutenticacao();
    EXPECT_TRUE(psp.Autenticado());
    EXPECT_EQ(psp.Autenticacoes, 0);
    EXPECT_EQ(log.contains(linha), contada) << log.join(u'|').toStdString();
  }
}

// A failed answer starts from an empty problem: nothing of the one before stays, whatever the endpoint cleared.
TEST(Psp, ProblemaDaRespostaAnteriorNaoFica)
{
  TKitPixCD pix;
  TKitPSPTeste psp;
  pix.SetPSP(&psp);
  psp.Http.ResultCode = 404;
  psp.Http.TextoStatus = "Not Found";
  TKitPIXProblema problema;
  problema.SetAsJSON(QStringLiteral(R"({"type":"https://pix.exemplo/erro","title":"Outro","status":422,"detail":"antes"})"));
  ASSERT_EQ(problema.detail, QStringLiteral("antes"));
  psp.TratarRetornoComErro(404, {}, problema);
  EXPECT_TRUE(problema.type_uri.isEmpty());
  EXPECT_EQ(problema.status, 404);
  EXPECT_EQ(problema.title, QStringLiteral("Not Found"));
  EXPECT_TRUE(problema.detail.isEmpty());
}

// The token is renewed once the time is later than its validity: at the very instant it still holds.
TEST(Psp, TokenValidoAteOInstanteDaValidade)
{
  const double validade = 46100.5, umMs = 1.0 / 86400000.0;
  const struct {
    double agora;
    int autenticacoes;
  } casos[] = {{validade - umMs, 1}, {validade, 1}, {validade + umMs, 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.agora);
    TKitPixCD pix;
    TKitPSPComRelogio psp;
    psp.SetKitPixCD(&pix);
    psp.Validade = TDateTime(validade);
    psp.Relogio = TDateTime(validade - 1);
    psp.VerificarAutenticacao();
    ASSERT_EQ(psp.Autenticacoes, 1);
    psp.Relogio = TDateTime(c.agora);
    psp.VerificarAutenticacao();
    EXPECT_EQ(psp.Autenticacoes, c.autenticacoes);
    EXPECT_TRUE(psp.Autenticado());
  }
  // A token held without a validity is never renewed, however late it is.
  TKitPixCD pix;
  TKitPSPComRelogio psp;
  psp.SetKitPixCD(&pix);
  psp.Relogio = TDateTime(validade + 1000);
  psp.VerificarAutenticacao();
  psp.VerificarAutenticacao();
  EXPECT_EQ(psp.Autenticacoes, 1);
}

// A token run out is renewed through the application's event when it is set, the driver's exchange
// otherwise; the after-event hears of the renewed token either way.
TEST(Psp, TokenVencidoRenovadoPeloEventoDaAplicacao)
{
  const double validade = 46100.5, umMs = 1.0 / 86400000.0;
  for (const bool comEvento : {true, false}) {
    SCOPED_TRACE(comEvento);
    TKitPixCD pix;
    TKitPSPComRelogio psp;
    psp.SetKitPixCD(&pix);
    psp.Validade = TDateTime(validade + 1);
    psp.Relogio = TDateTime(validade - 1);
    psp.OnAntesAutenticar = [&](QString& t, TDateTime& v) {
      t = QStringLiteral("da-aplicacao");
      v = TDateTime(validade);
    };
    psp.VerificarAutenticacao();
    ASSERT_TRUE(psp.Autenticado());
    int pedidos = 0;
    QStringList depois;
    if (comEvento)
      psp.OnPrecisaAutenticar = [&](QString& t, TDateTime& v) {
        ++pedidos;
        t = QStringLiteral("renovado");
        v = TDateTime(validade + 1);
      };
    psp.OnDepoisAutenticar = [&](const QString& t, TDateTime) { depois << t; };
    psp.Relogio = TDateTime(validade + umMs);
    psp.VerificarAutenticacao();
    EXPECT_EQ(pedidos, comEvento ? 1 : 0);
    EXPECT_EQ(psp.Autenticacoes, comEvento ? 0 : 1);
    EXPECT_EQ(depois, QStringList{comEvento ? QStringLiteral("renovado") : QStringLiteral("tok")});
    EXPECT_EQ(psp.ValidadeToken().Val, validade + 1);
  }
}

} // namespace test_psp
