#include "platform/net/bvSmtp.h"

#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeSmtp.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_smtp {

using namespace bv::net;
using bvtest::fakes::CertificadosDoBinario;
using bvtest::fakes::CertificadosTeste;
using bvtest::fakes::FakeSmtp;
using bvtest::fakes::TlsSmtp;

namespace {

// A loopback port nothing listens on.
int PortaFechada()
{
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), n) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
    throw std::runtime_error("no free port");
  ::close(fd);
  return ntohs(a.sin_port);
}

// Binary bytes with the sequences SMTP treats specially (a lone dot line, bare CR and LF).
QByteArray AnexoBinario()
{
  QByteArray b(64 * 1024, '\0');
  QRandomGenerator gen(42);
  for (char& c : b) c = char(gen.bounded(256));
  b.insert(1000, "\r\n.\r\n.\r\n..x\n\r");
  return b;
}

MensagemEmail Mensagem(const QByteArray& anexo)
{
  MensagemEmail m;
  m.RemetenteEndereco = "caixa@loja.com.br";
  m.RemetenteNome = "caixa@loja.com.br";
  m.Destinatarios = {"gerente@loja.com.br"};
  m.Assunto = QString::fromUtf8("Relatório de caixa – turno nº 3 ✓");
  m.Corpo = QString::fromUtf8("Segue o relatório.\nAtenção: conferência às 18h.\n.\nFim");
  m.Anexos.push_back({"Relatorio_16-12-2026_10-00-00.pdf", anexo, "application/pdf"});
  return m;
}

ServidorSmtp Servidor(const FakeSmtp& fake, SegurancaSmtp seguranca)
{
  ServidorSmtp s;
  s.Host = "localhost";
  s.Porta = fake.Port();
  s.Usuario = "caixa@loja.com.br";
  s.Senha = "s3nh@";
  s.Seguranca = seguranca;
  s.CaCertificados = CertificadosDoBinario().Ca;
  s.TempoLimiteMs = 20000;
  return s;
}

// The MIME parts of a multipart message: headers and decoded body of each.
struct Parte {
  QByteArray Cabecalhos;
  QByteArray Corpo;
};
std::vector<Parte> Partes(const QByteArray& dados)
{
  const QRegularExpression re(QStringLiteral("boundary=\"([^\"]+)\""));
  const auto m = re.match(QString::fromLatin1(dados));
  if (!m.hasMatch()) return {};
  const QByteArray sep = "--" + m.captured(1).toLatin1();
  std::vector<Parte> out;
  const QList<QByteArray> blocos = dados.split('\n');
  QByteArray atual;
  bool dentro = false;
  auto fecha = [&] {
    if (!dentro) return;
    const qsizetype fim = atual.indexOf("\r\n\r\n");
    Parte p{atual.left(fim), QByteArray::fromBase64(atual.mid(fim + 4))};
    out.push_back(p);
  };
  for (QByteArray linha : blocos) {
    if (linha.endsWith('\r')) linha.chop(1);
    if (linha == sep || linha == sep + "--") {
      fecha();
      atual.clear();
      dentro = linha == sep;
      continue;
    }
    if (dentro) atual += linha + "\r\n";
  }
  return out;
}

// The Subject header with its encoded words decoded.
QString Assunto(const QByteArray& dados)
{
  const qsizetype i = dados.indexOf("\r\nSubject: ");
  if (i < 0) return {};
  qsizetype fim = i + 2;
  QByteArray cab;
  for (;;) { // the header with its folded lines
    const qsizetype nl = dados.indexOf("\r\n", fim + 1);
    cab += dados.mid(fim, nl - fim);
    fim = nl + 2;
    if (dados[fim] != ' ') break;
  }
  cab = cab.mid(QByteArray("\r\nSubject: ").size() - 2);
  QByteArray utf8;
  const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]+)\\?="));
  auto it = palavra.globalMatch(QString::fromLatin1(cab));
  if (!it.hasNext()) return QString::fromUtf8(cab);
  while (it.hasNext()) utf8 += QByteArray::fromBase64(it.next().captured(1).toLatin1());
  return QString::fromUtf8(utf8);
}

TEST(Smtp, EnviaComStartTlsEAnexoIdentico)
{
  FakeSmtp fake;
  fake.UsaTls(CertificadosDoBinario(), TlsSmtp::StartTls);
  fake.ExigeLogin("caixa@loja.com.br", "s3nh@");
  const QByteArray anexo = AnexoBinario();
  const MensagemEmail m = Mensagem(anexo);
  qint64 ultimo = 0, total = 0;
  ASSERT_NO_THROW(EnviaEmail(Servidor(fake, SegurancaSmtp::StartTls), m, [&](qint64 e, qint64 t) {
    ultimo = e;
    total = t;
  }));

  ASSERT_EQ(fake.mensagens.Count(), 1u);
  const auto r = fake.mensagens.Todos()[0];
  EXPECT_TRUE(r.Tls);
  EXPECT_EQ(r.Usuario, "caixa@loja.com.br");
  EXPECT_EQ(r.De, "caixa@loja.com.br");
  EXPECT_EQ(r.Para, QStringList{"gerente@loja.com.br"});
  EXPECT_EQ(Assunto(r.Dados), m.Assunto);
  EXPECT_TRUE(QRegularExpression("(^|\r\n)Date: (\\w{3}, )?\\d{1,2} \\w{3} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\r\n")
                  .match(QString::fromLatin1(r.Dados.left(400)))
                  .hasMatch())
      << r.Dados.left(400).constData();
  const auto partes = Partes(r.Dados);
  ASSERT_EQ(partes.size(), 2u) << r.Dados.left(2000).constData();
  EXPECT_TRUE(partes[0].Cabecalhos.contains("text/plain; charset=UTF-8"));
  EXPECT_EQ(QString::fromUtf8(partes[0].Corpo), m.Corpo);
  EXPECT_TRUE(partes[1].Cabecalhos.contains("filename=\"Relatorio_16-12-2026_10-00-00.pdf\""));
  EXPECT_TRUE(partes[1].Cabecalhos.contains("application/pdf"));
  EXPECT_EQ(partes[1].Corpo, anexo);
  EXPECT_GT(total, 0);
  EXPECT_EQ(ultimo, total);
}

// Copies are named in a "Cc" header and go in the envelope beside the recipients.
TEST(Smtp, CopiasNoCabecalhoCcENoEnvelope)
{
  FakeSmtp fake;
  fake.UsaTls(CertificadosDoBinario(), TlsSmtp::StartTls);
  fake.ExigeLogin("caixa@loja.com.br", "s3nh@");
  MensagemEmail m = Mensagem("x");
  m.Copias = {"dono@loja.com.br", "contador@escritorio.com.br"};
  ASSERT_NO_THROW(EnviaEmail(Servidor(fake, SegurancaSmtp::StartTls), m));
  ASSERT_EQ(fake.mensagens.Count(), 1u);
  const auto r = fake.mensagens.Todos()[0];
  EXPECT_EQ(r.To, QStringList{"gerente@loja.com.br"});
  EXPECT_EQ(r.Cc, (QStringList{"dono@loja.com.br", "contador@escritorio.com.br"}));
  EXPECT_EQ(r.Para, (QStringList{"gerente@loja.com.br", "dono@loja.com.br", "contador@escritorio.com.br"}));
  const QByteArray cabecalhos = r.Dados.left(r.Dados.indexOf("\r\n\r\n"));
  EXPECT_EQ(cabecalhos.count("\r\nCc: "), 1) << cabecalhos.constData();
  m.Copias.clear();
  EXPECT_FALSE(MontaMensagem(m).contains("\r\nCc:")) << "no copies, no header";

  // Copies alone: no "To" header, the copies in the envelope; with neither, nothing goes.
  m.Destinatarios.clear();
  m.Copias = {"dono@loja.com.br"};
  ASSERT_NO_THROW(EnviaEmail(Servidor(fake, SegurancaSmtp::StartTls), m));
  ASSERT_EQ(fake.mensagens.Count(), 2u);
  const auto so = fake.mensagens.Todos()[1];
  EXPECT_EQ(so.Para, QStringList{"dono@loja.com.br"});
  EXPECT_EQ(so.Cc, QStringList{"dono@loja.com.br"});
  EXPECT_FALSE(so.Dados.left(so.Dados.indexOf("\r\n\r\n")).contains("\r\nTo:")) << so.Dados.left(400).constData();
  m.Copias.clear();
  try {
    EnviaEmail(Servidor(fake, SegurancaSmtp::StartTls), m);
    ADD_FAILURE() << "sent without any address";
  } catch (const ESmtp& e) {
    EXPECT_EQ(e.Message(), "Nenhum destinatário informado");
  }
  EXPECT_EQ(fake.mensagens.Count(), 2u);
}

// The steps of a send follow the commands that go out; without a user there is no login step.
TEST(Smtp, EtapasSeguemOsComandosEnviados)
{
  using E = EtapaSmtp;
  const std::vector<E> comLogin = {E::Cabecalho,    E::Login,         E::InicioEnvios,
                                   E::Destinatarios, E::ListaCC,       E::ListaBCC,
                                   E::ListaReplyTo,  E::EnviandoDados, E::Logout};
  struct Caso {
    bool login;
    std::vector<E> esperado;
  };
  std::vector<E> semLogin = comLogin;
  semLogin.erase(semLogin.begin() + 1);
  for (const Caso& c : {Caso{true, comLogin}, Caso{false, semLogin}}) {
    FakeSmtp fake;
    fake.UsaTls(CertificadosDoBinario(), TlsSmtp::StartTls);
    if (c.login) fake.ExigeLogin("caixa@loja.com.br", "s3nh@");
    ServidorSmtp s = Servidor(fake, SegurancaSmtp::StartTls);
    if (!c.login) s.Usuario.clear();
    std::vector<E> vistas;
    ASSERT_NO_THROW(EnviaEmail(s, Mensagem("x"), {}, [&](E e) {
      vistas.push_back(e);
      if (e == E::Destinatarios) throw std::runtime_error("ignored");
    }));
    EXPECT_EQ(vistas, c.esperado) << c.login;
    EXPECT_EQ(fake.mensagens.Count(), 1u);
  }

  // A refused message never shows the logout.
  FakeSmtp fake;
  fake.UsaTls(CertificadosDoBinario(), TlsSmtp::StartTls);
  fake.ExigeLogin("caixa@loja.com.br", "outra");
  std::vector<E> vistas;
  EXPECT_THROW(EnviaEmail(Servidor(fake, SegurancaSmtp::StartTls), Mensagem("x"), {}, [&](E e) { vistas.push_back(e); }),
               ESmtp);
  EXPECT_EQ(vistas, (std::vector<E>{E::Cabecalho, E::Login}));
}

TEST(Smtp, EnviaComTlsImplicito)
{
  FakeSmtp fake;
  fake.UsaTls(CertificadosDoBinario(), TlsSmtp::Implicito);
  fake.ExigeLogin("caixa@loja.com.br", "s3nh@");
  ASSERT_NO_THROW(EnviaEmail(Servidor(fake, SegurancaSmtp::TlsImplicito), Mensagem("%PDF-1.4 x")));
  ASSERT_EQ(fake.mensagens.Count(), 1u);
  EXPECT_TRUE(fake.mensagens.Todos()[0].Tls);
}

// The SSL setting of a mail account: implicit TLS only with SSL on 465; a login never goes in clear.
TEST(Smtp, ASegurancaSegueOSslEAPorta)
{
  struct Caso {
    bool ssl;
    int porta;
    const char* usuario;
    SegurancaSmtp seguranca;
  } casos[] = {
      {true, 465, "caixa", SegurancaSmtp::TlsImplicito}, {true, 587, "caixa", SegurancaSmtp::StartTls},
      {false, 465, "caixa", SegurancaSmtp::StartTls},    {false, 25, "caixa", SegurancaSmtp::StartTls},
      {false, 25, "", SegurancaSmtp::Nenhuma},           {true, 25, "", SegurancaSmtp::StartTls},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(SegurancaDoServidor(c.ssl, c.porta, QString::fromUtf8(c.usuario)), c.seguranca)
        << c.ssl << " " << c.porta << " " << c.usuario;
}

// Every one of these is a failure raised to the caller, and no message arrives.
TEST(Smtp, FalhasChegamComoErro)
{
  const CertificadosTeste outra(QDir(bvtest::TempDir()).filePath("outra-ca"));
  const struct {
    const char* caso;
    TlsSmtp tlsDoServidor;
    SegurancaSmtp seguranca;
    const char* senha;
    bool caDeOutra;
    bool desligado;
    const char* trecho; // part of the message
  } casos[] = {
      {"login recusado", TlsSmtp::StartTls, SegurancaSmtp::StartTls, "errada", false, false, "recusados"},
      {"servidor inalcançável", TlsSmtp::StartTls, SegurancaSmtp::StartTls, "s3nh@", false, true, "conectar"},
      {"certificado de outra autoridade", TlsSmtp::StartTls, SegurancaSmtp::StartTls, "s3nh@", true, false, "certificado"},
      {"servidor sem STARTTLS", TlsSmtp::Nenhum, SegurancaSmtp::StartTls, "s3nh@", false, false, "STARTTLS"},
      {"tls implícito num servidor em texto", TlsSmtp::Nenhum, SegurancaSmtp::TlsImplicito, "s3nh@", false, false, "segura"},
      {"login sem criptografia", TlsSmtp::Nenhum, SegurancaSmtp::Nenhuma, "s3nh@", false, false, "conexão segura"},
  };
  for (const auto& c : casos) {
    FakeSmtp fake;
    if (c.tlsDoServidor != TlsSmtp::Nenhum) fake.UsaTls(CertificadosDoBinario(), c.tlsDoServidor);
    fake.ExigeLogin("caixa@loja.com.br", "s3nh@");
    ServidorSmtp s = Servidor(fake, c.seguranca);
    s.Senha = c.senha;
    if (c.caDeOutra) s.CaCertificados = outra.Ca;
    if (c.desligado) s.Porta = PortaFechada();
    try {
      EnviaEmail(s, Mensagem("x"));
      ADD_FAILURE() << c.caso << ": sent";
    } catch (const ESmtp& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.trecho))) << c.caso << ": " << e.Message().toStdString();
      EXPECT_FALSE(e.Message().contains("s3nh@")) << c.caso;
    }
    EXPECT_EQ(fake.mensagens.Count(), 0u) << c.caso;
  }
}

// A server that drops every connection at once: counts the attempts.
class Derruba final : public bvtest::fakes::FakeServer {
public:
  Derruba() { Start(); }
  ~Derruba() override { Stop(); }
  bvtest::fakes::Registro<int> conexoes;

protected:
  void Serve(int) override { conexoes.Add(1); }
};

TEST(Smtp, TresTentativasQuandoAConexaoCai)
{
  Derruba servidor;
  ServidorSmtp s;
  s.Host = "127.0.0.1";
  s.Porta = servidor.Port();
  s.Seguranca = SegurancaSmtp::Nenhuma;
  s.TempoLimiteMs = 10000;
  EXPECT_THROW(EnviaEmail(s, Mensagem("x")), ESmtp);
  EXPECT_EQ(servidor.conexoes.Count(), 3u);
}

TEST(Smtp, SemLoginEmTextoSimplesEnvia)
{
  FakeSmtp fake;
  ServidorSmtp s = Servidor(fake, SegurancaSmtp::Nenhuma);
  s.Usuario.clear();
  s.Senha.clear();
  ASSERT_NO_THROW(EnviaEmail(s, Mensagem("abc")));
  ASSERT_EQ(fake.mensagens.Count(), 1u);
  EXPECT_FALSE(fake.mensagens.Todos()[0].Tls);
}

TEST(Smtp, QuebraDeLinhaEmCabecalhoRecusada)
{
  const struct {
    const char* campo;
    void (*altera)(MensagemEmail&);
  } casos[] = {
      {"assunto", [](MensagemEmail& m) { m.Assunto = "Oi\r\nBcc: todos@x.com"; }},
      {"remetente", [](MensagemEmail& m) { m.RemetenteEndereco = "a@b.com\nRCPT TO:<x@y.com>"; }},
      {"nome do remetente", [](MensagemEmail& m) { m.RemetenteNome = "Loja\r"; }},
      {"destinatário", [](MensagemEmail& m) { m.Destinatarios = {"g@loja.com.br\r\nDATA"}; }},
      {"cópia", [](MensagemEmail& m) { m.Copias = {"c@loja.com.br\nBcc: x@y.com"}; }},
      {"nome do anexo", [](MensagemEmail& m) { m.Anexos[0].NomeArquivo = "a.pdf\r\nX: y"; }},
  };
  for (const auto& c : casos) {
    FakeSmtp fake;
    MensagemEmail m = Mensagem("x");
    c.altera(m);
    ServidorSmtp s = Servidor(fake, SegurancaSmtp::Nenhuma);
    s.Usuario.clear();
    try {
      EnviaEmail(s, m);
      ADD_FAILURE() << c.campo << ": sent";
    } catch (const ESmtp& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.campo))) << e.Message().toStdString();
    }
    EXPECT_EQ(fake.mensagens.Count(), 0u) << c.campo;
  }
}

TEST(Smtp, ServidorInvalidoRecusadoAntesDeConectar)
{
  FakeSmtp fake;
  for (const char* host : {"", "  ", "mail.loja.com.br/x", "user@mail.loja.com.br", "mail loja", "a?b"}) {
    ServidorSmtp s = Servidor(fake, SegurancaSmtp::StartTls);
    s.Host = host;
    EXPECT_THROW(EnviaEmail(s, Mensagem("x")), ESmtp) << host;
  }
  ServidorSmtp s = Servidor(fake, SegurancaSmtp::StartTls);
  s.Porta = 70000;
  EXPECT_THROW(EnviaEmail(s, Mensagem("x")), ESmtp);
  EXPECT_EQ(fake.mensagens.Count(), 0u);
}

TEST(Smtp, AnexoDeArquivo)
{
  const QString caminho = QDir(bvtest::TempDir()).filePath("anexo.pdf");
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AnexoBinario());
  f.close();
  const AnexoEmail a = AnexoDeArquivo(caminho);
  EXPECT_EQ(a.NomeArquivo, "anexo.pdf");
  EXPECT_EQ(a.TipoMime, "application/pdf");
  EXPECT_EQ(a.Dados, AnexoBinario());
  EXPECT_THROW(AnexoDeArquivo(caminho + ".nao"), ESmtp);
}

} // namespace

} // namespace test_smtp
