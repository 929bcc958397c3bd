#include "platform/net/bvHttpsCliente.h"

#include "support/bvTestPrint.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeHttps.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace test_https {

using namespace bv::net;
using bvtest::fakes::CertificadosDoBinario;
using bvtest::fakes::FakeHttps;
using bvtest::fakes::RespostaHttp;

namespace {

QByteArray Le(const QString& arquivo)
{
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A server that keeps its connections and answers GET /a and POST /b.
struct Servidor {
  FakeHttps fake{CertificadosDoBinario()};
  Servidor()
  {
    fake.ConexoesPersistentes(true);
    RespostaHttp a;
    a.Corpo = "primeira";
    fake.Responde("GET", "/a", a);
    RespostaHttp b;
    b.Status = 201;
    b.Corpo = "segunda";
    fake.Responde("POST", "/b", b);
  }
  RequisicaoHttps Req(const QByteArray& metodo, const char* caminho) const
  {
    RequisicaoHttps r;
    r.Metodo = metodo;
    r.Url = fake.Url() + QLatin1String(caminho);
    r.CaCertificados = CertificadosDoBinario().Ca;
    r.TempoLimiteMs = 20000;
    if (metodo == "POST") r.Corpo = "{\"x\":1}";
    return r;
  }
};

} // namespace

TEST(ClienteHttps, RequisicoesSeguidasUsamUmaSoConexaoTls)
{
  Servidor s;
  ClienteHttps cliente;
  const RespostaHttps r1 = cliente.Executa(s.Req("GET", "/a"));
  const RespostaHttps r2 = cliente.Executa(s.Req("POST", "/b"));
  EXPECT_EQ(r1.Status, 200);
  EXPECT_EQ(r1.Corpo, "primeira");
  EXPECT_EQ(r2.Status, 201);
  EXPECT_EQ(r2.Corpo, "segunda");
  EXPECT_EQ(s.fake.ConexoesAceitas(), 1);
  const auto recebidas = s.fake.requisicoes.Todos();
  ASSERT_EQ(recebidas.size(), 2u);
  EXPECT_EQ(recebidas[1].Conexao, recebidas[0].Conexao);
  EXPECT_EQ(recebidas[1].Corpo, "{\"x\":1}");

  // A request on its own opens and closes a connection of its own each time.
  ExecutaHttps(s.Req("GET", "/a"));
  ExecutaHttps(s.Req("GET", "/a"));
  EXPECT_EQ(s.fake.ConexoesAceitas(), 3);

  // Once closed, the client connects again.
  cliente.Fecha();
  EXPECT_EQ(cliente.Executa(s.Req("GET", "/a")).Corpo, "primeira");
  EXPECT_EQ(s.fake.ConexoesAceitas(), 4);
}

TEST(ClienteHttps, UmaConexaoQueOServidorFechouEFeitaDeNovo)
{
  Servidor s;
  ClienteHttps a, b;
  ASSERT_EQ(a.Executa(s.Req("GET", "/a")).Status, 200);
  // The fake ends the idle connection of `a` when `b` connects, as a server ends an idle connection.
  ASSERT_EQ(b.Executa(s.Req("GET", "/a")).Status, 200);
  const RespostaHttps r = a.Executa(s.Req("POST", "/b"));
  EXPECT_EQ(r.Status, 201);
  EXPECT_EQ(r.Corpo, "segunda");
  EXPECT_EQ(s.fake.ConexoesAceitas(), 3);
  ASSERT_EQ(s.fake.requisicoes.Count(), 3u);
  EXPECT_EQ(s.fake.requisicoes.Todos()[2].Corpo, "{\"x\":1}") << "the body goes whole on the new connection";

  // A body too large to go with the headers, handed over piece by piece: the same.
  ClienteHttps c;
  RequisicaoHttps grande = s.Req("POST", "/b");
  grande.Corpo = QByteArray(100000, 'g');
  ASSERT_EQ(c.Executa(grande).Status, 201);
  ASSERT_EQ(ExecutaHttps(s.Req("GET", "/a")).Status, 200);
  ASSERT_EQ(c.Executa(grande).Status, 201);
  EXPECT_EQ(s.fake.ConexoesAceitas(), 6);
  ASSERT_EQ(s.fake.requisicoes.Count(), 6u);
  EXPECT_EQ(s.fake.requisicoes.Todos()[5].Corpo, grande.Corpo);
}

TEST(ClienteHttps, OCertificadoDoClienteNaoPassaDeUmaConexaoAOutra)
{
  Servidor s;
  s.fake.PedeCertificadoCliente();
  ClienteHttps cliente;
  RequisicaoHttps comCert = s.Req("GET", "/a");
  comCert.CertificadoPem = Le(CertificadosDoBinario().ClienteCert);
  comCert.ChavePem = Le(CertificadosDoBinario().ClienteChave);
  ASSERT_FALSE(comCert.CertificadoPem.isEmpty());
  // Without, with, without, with: a connection made with a certificate is never lent to a request
  // without one, nor the reverse; each kind keeps its own.
  const RequisicaoHttps sem = s.Req("GET", "/a");
  const RequisicaoHttps& com = comCert;
  for (const RequisicaoHttps* r : {&sem, &com, &sem, &com})
    ASSERT_EQ(cliente.Executa(*r).Status, 200);
  const auto recebidas = s.fake.requisicoes.Todos();
  ASSERT_EQ(recebidas.size(), 4u);
  for (size_t i = 0; i < recebidas.size(); ++i)
    EXPECT_EQ(recebidas[i].SujeitoCliente.contains("cliente-teste"), i % 2 == 1) << i;
  EXPECT_NE(recebidas[0].Conexao, recebidas[1].Conexao);
}

TEST(ClienteHttps, VariasThreadsNoMesmoClienteUmaDeCadaVez)
{
  Servidor s;
  ClienteHttps cliente;
  constexpr int kThreads = 3, kPorThread = 4;
  std::vector<std::thread> threads;
  std::atomic<int> certas{0};
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kPorThread; ++i) {
        try {
          const RespostaHttps r = cliente.Executa(s.Req(i % 2 ? "POST" : "GET", i % 2 ? "/b" : "/a"));
          if (r.Corpo == (i % 2 ? "segunda" : "primeira")) ++certas;
        } catch (const EHttps&) {
        }
      }
    });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(certas.load(), kThreads * kPorThread);
  EXPECT_EQ(s.fake.ConexoesAceitas(), 1);
}

// A kept connection the server closed while idle is made again, resuming the TLS session; a request that
// went whole on a kept connection that then died unanswered is a lost answer, never sent again (libcurl
// itself sends again on a fresh connection when nothing of the answer came).
TEST(ClienteHttps, AConexaoMantidaQueMorreNaoReenviaOPedido)
{
  for (const bool doPrograma : {false, true}) {
    SCOPED_TRACE(doPrograma ? "ExecutaHttpsMantida" : "ClienteHttps");
    Servidor s;
    ClienteHttps cliente;
    const auto executa = [&](const RequisicaoHttps& r) {
      return doPrograma ? ExecutaHttpsMantida(r) : cliente.Executa(r);
    };
    ASSERT_EQ(executa(s.Req("POST", "/b")).Status, 201);
    s.fake.FechaConexaoMantida();
    ASSERT_TRUE(s.fake.EsperaOcioso());
    ASSERT_EQ(executa(s.Req("POST", "/b")).Status, 201);
    EXPECT_EQ(s.fake.ConexoesAceitas(), 2);
    EXPECT_EQ(s.fake.SessoesRetomadas(), 1) << "the new connection resumes the TLS session";

    RespostaHttp perdida;
    perdida.Perdida = true;
    // A small body goes with the headers, a large one piece by piece, none at all for DELETE.
    for (const qsizetype tamanho : {qsizetype(-1), qsizetype(100000), qsizetype(0)}) {
      const char* metodo = tamanho == 0 ? "DELETE" : "POST";
      SCOPED_TRACE(testing::Message() << metodo << ' ' << tamanho);
      s.fake.Responde(metodo, "/c", perdida);
      RequisicaoHttps r = s.Req(metodo, "/c");
      if (tamanho >= 0) r.Corpo = QByteArray(tamanho, 'p');
      const size_t antes = s.fake.requisicoes.Count();
      ASSERT_EQ(executa(s.Req("GET", "/a")).Status, 200); // on a kept connection
      try {
        executa(r);
        ADD_FAILURE() << "an answer came";
      } catch (const EHttps& e) {
        EXPECT_TRUE(RespostaPerdida(e.CodigoInterno)) << e.CodigoInterno << ' ' << e.Message().toStdString();
        EXPECT_EQ(TextoFalhaConexao(e.CodigoInterno, r.Url),
                  QStringLiteral("a conexão com o servidor localhost:%1 foi interrompida").arg(s.fake.Port()));
      }
      ASSERT_TRUE(s.fake.EsperaOcioso());
      EXPECT_EQ(s.fake.requisicoes.Count(), antes + 2) << "the lost one reached the server once";
      // The next request goes on a new connection.
      EXPECT_EQ(executa(s.Req("GET", "/a")).Status, 200);
    }
  }
}

// The authorities' file changed in place, or another client certificate: a connection made under the old
// ones is not used again, nor its TLS session resumed.
TEST(ClienteHttps, OutrasAutoridadesOuOutroCertificadoNaoUsamAConexaoMantida)
{
  Servidor s;
  s.fake.PedeCertificadoCliente();
  const QString ca = QFileInfo(CertificadosDoBinario().Ca).absolutePath() + QStringLiteral("/ca-mantida.pem");
  QFile::remove(ca);
  ASSERT_TRUE(QFile::copy(CertificadosDoBinario().Ca, ca));
  RequisicaoHttps r = s.Req("GET", "/a");
  r.CaCertificados = ca;
  ASSERT_EQ(ExecutaHttpsMantida(r).Status, 200);
  ASSERT_EQ(ExecutaHttpsMantida(r).Status, 200);
  EXPECT_EQ(s.fake.ConexoesAceitas(), 1);
  {
    QFile f(ca);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n");
  }
  ASSERT_EQ(ExecutaHttpsMantida(r).Status, 200);
  EXPECT_EQ(s.fake.ConexoesAceitas(), 2);
  {
    // Rewritten in place to the same size, the same inode: still other authorities.
    QFile f(ca);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(f.size() - 1));
    f.write(" ");
  }
  ASSERT_EQ(QFileInfo(ca).size(), Le(CertificadosDoBinario().Ca).size() + 1);
  ASSERT_EQ(ExecutaHttpsMantida(r).Status, 200);
  ASSERT_EQ(ExecutaHttpsMantida(r).Status, 200);
  EXPECT_EQ(s.fake.ConexoesAceitas(), 3);
  r.CertificadoPem = Le(CertificadosDoBinario().ClienteCert);
  r.ChavePem = Le(CertificadosDoBinario().ClienteChave);
  ASSERT_EQ(ExecutaHttpsMantida(r).Status, 200);
  EXPECT_EQ(s.fake.ConexoesAceitas(), 4);
  EXPECT_EQ(s.fake.SessoesRetomadas(), 0);
  EXPECT_TRUE(s.fake.requisicoes.Todos().back().SujeitoCliente.contains("cliente-teste"));

  // Authorities that do not know the server refuse it, though a connection to it is kept.
  {
    QFile f(ca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Le(CertificadosDoBinario().ClienteCert));
  }
  try {
    ExecutaHttpsMantida(r);
    ADD_FAILURE() << "the server was trusted";
  } catch (const EHttps& e) {
    EXPECT_TRUE(CertificadoDoServidorRecusado(e.CodigoInterno)) << e.CodigoInterno;
  }
}

// A time-out tells whether the request reached the server: the answer held after the request was read
// is a lost answer, a server that never finished its handshake was not reached (its request never went).
TEST(ClienteHttps, UmTempoEsgotadoDizSeOPedidoChegouAoServidor)
{
  // Only these calls wait for their limit (the fake holds its answer until the client gives up), limits that
  // leave a loaded machine the time to make the connection and send the request first.
  const struct {
    const char* caso;
    bool semHandshake;
    bool perdida;
    const char* texto;
    int limite, conexao, leitura;
  } casos[] = {{"answer held", false, true, "o servidor localhost:%1 recebeu o pedido e não respondeu a tempo",
                5000, 0, 0},
               {"no handshake", true, false, "o servidor localhost:%1 não respondeu a tempo", 1000, 0, 0},
               {"answer held, read limit alone", false, true,
                "o servidor localhost:%1 recebeu o pedido e não respondeu a tempo", 0, 5000, 2000}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Servidor s;
    RespostaHttp retida;
    retida.Retida = true;
    s.fake.Responde("POST", "/b", retida);
    s.fake.SemHandshake(c.semHandshake);
    RequisicaoHttps r = s.Req("POST", "/b");
    r.TempoLimiteMs = c.limite;
    r.TempoConexaoMs = c.conexao;
    r.TempoLeituraMs = c.leitura;
    try {
      ExecutaHttps(r);
      ADD_FAILURE() << "an answer came";
    } catch (const EHttps& e) {
      EXPECT_TRUE(e.TempoEsgotado);
      EXPECT_EQ(RespostaPerdida(e.CodigoInterno), c.perdida) << e.CodigoInterno;
      EXPECT_EQ(TextoFalhaConexao(e.CodigoInterno, r.Url), QString::fromUtf8(c.texto).arg(s.fake.Port()));
    }
    EXPECT_EQ(s.fake.requisicoes.Count(), c.semHandshake ? 0u : 1u);
  }
}

TEST(ClienteHttps, RedirecionamentosSoQuandoPedidosESoParaHttps)
{
  Servidor s;
  auto redireciona = [](const QByteArray& para) {
    RespostaHttp r;
    r.Status = 302;
    r.Corpo = "mudou";
    r.Cabecalhos = {{"Location", para}};
    return r;
  };
  s.fake.Responde("GET", "/velho", redireciona("/a"));
  s.fake.Responde("GET", "/inseguro", redireciona("http://localhost:1/a"));
  s.fake.Responde("GET", "/laco", redireciona("/laco"));

  // Not asked for: the 3xx answer is the answer.
  RespostaHttps r = ExecutaHttps(s.Req("GET", "/velho"));
  EXPECT_EQ(r.Status, 302);
  EXPECT_EQ(r.Corpo, "mudou");

  // Asked for: the target's answer, with the target's headers only.
  RequisicaoHttps req = s.Req("GET", "/velho");
  req.Redirecionamentos = 3;
  r = ExecutaHttps(req);
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Corpo, "primeira");
  EXPECT_FALSE(std::any_of(r.Cabecalhos.begin(), r.Cabecalhos.end(),
                           [](const auto& c) { return c.first.compare("Location", Qt::CaseInsensitive) == 0; }));
  const auto recebidas = s.fake.requisicoes.Todos();
  ASSERT_EQ(recebidas.size(), 3u);
  EXPECT_EQ(recebidas[2].Caminho, "/a");

  // Never to plain http, and never past the limit.
  for (const char* caminho : {"/inseguro", "/laco"}) {
    SCOPED_TRACE(caminho);
    req = s.Req("GET", caminho);
    req.Redirecionamentos = 3;
    EXPECT_THROW(ExecutaHttps(req), EHttps);
  }
  EXPECT_EQ(s.fake.requisicoes.Count(), 3u + 1u + 4u); // /laco: the first try and three redirections
}

} // namespace test_https
