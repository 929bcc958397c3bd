#include "platform/net/bvSmtp.h"

#include "platform/net/bvHttpsCliente.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <algorithm>


namespace bv::net {
namespace {

Q_LOGGING_CATEGORY(lcSmtp, "bv.net.smtp")

void RecusaQuebra(const QString& campo, const QString& valor)
{
  if (valor.contains(QLatin1Char('\r')) || valor.contains(QLatin1Char('\n')))
    throw ESmtp(QStringLiteral("O campo %1 do e-mail contém uma quebra de linha").arg(campo));
}

bool SoAscii(const QString& s)
{
  for (QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  return true;
}

// RFC 2047 encoded words of at most 75 characters each, split on whole UTF-8 characters.
QByteArray Codifica2047(const QString& s)
{
  if (SoAscii(s)) return s.toUtf8();
  QByteArray out;
  QByteArray bloco;
  auto fecha = [&] {
    if (bloco.isEmpty()) return;
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + bloco.toBase64() + "?=";
    bloco.clear();
  };
  for (qsizetype i = 0; i < s.size(); ++i) {
    QString ch(s[i]);
    if (s[i].isHighSurrogate() && i + 1 < s.size()) ch += s[++i];
    const QByteArray u = ch.toUtf8();
    if ((bloco.size() + u.size() + 2) / 3 * 4 > 60) fecha();
    bloco += u;
  }
  fecha();
  return out;
}

QByteArray Endereco(const QString& nome, const QString& endereco)
{
  if (nome.isEmpty()) return "<" + endereco.toUtf8() + ">";
  QByteArray n;
  if (SoAscii(nome)) {
    QString q = nome;
    q.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
    n = "\"" + q.toUtf8() + "\"";
  } else {
    n = Codifica2047(nome);
  }
  return n + " <" + endereco.toUtf8() + ">";
}

QByteArray Base64Linhas(const QByteArray& dados)
{
  const QByteArray b = dados.toBase64();
  QByteArray out;
  out.reserve(b.size() + b.size() / 76 * 2 + 2);
  for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
  return out;
}

// A parameter value of a MIME header: RFC 2231 for names beyond ASCII, quoted otherwise.
QByteArray ParametroNome(const char* nome, const QString& valor)
{
  if (SoAscii(valor) && !valor.contains(QLatin1Char('"')) && !valor.contains(QLatin1Char('\\')))
    return QByteArray(nome) + "=\"" + valor.toUtf8() + "\"";
  return QByteArray(nome) + "*=UTF-8''" + valor.toUtf8().toPercentEncoding();
}

struct Leitura {
  const QByteArray* dados;
  qsizetype pos = 0;
};

size_t Le(char* buffer, size_t size, size_t nitems, void* user)
{
  auto* l = static_cast<Leitura*>(user);
  const size_t n = std::min<size_t>(size * nitems, size_t(l->dados->size() - l->pos));
  memcpy(buffer, l->dados->constData() + l->pos, n);
  l->pos += qsizetype(n);
  return n;
}

struct ProgressoEnvio {
  const ProgressoSmtp* cb;
  qint64 total;
};

int AoProgredir(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow)
{
  auto* p = static_cast<ProgressoEnvio*>(user);
  if (*p->cb) (*p->cb)(qint64(ulnow), p->total);
  return 0;
}

bool FalhaDeConexao(CURLcode c)
{
  switch (c) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_CONNECT:
  case CURLE_OPERATION_TIMEDOUT:
  case CURLE_SEND_ERROR:
  case CURLE_RECV_ERROR:
  case CURLE_GOT_NOTHING:
  case CURLE_PARTIAL_FILE:
  case CURLE_WEIRD_SERVER_REPLY:
    return true;
  default:
    return false;
  }
}

QString TextoDaFalha(CURLcode c, const char* detalhe)
{
  QString motivo;
  switch (c) {
  case CURLE_LOGIN_DENIED: motivo = QStringLiteral("usuário ou senha recusados pelo servidor"); break;
  case CURLE_COULDNT_RESOLVE_HOST: motivo = QStringLiteral("servidor não encontrado"); break;
  case CURLE_COULDNT_CONNECT: motivo = QStringLiteral("não foi possível conectar ao servidor"); break;
  case CURLE_OPERATION_TIMEDOUT: motivo = QStringLiteral("tempo limite esgotado"); break;
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CACERT_BADFILE:
    motivo = QStringLiteral("o certificado do servidor não foi aceito"); break;
  case CURLE_USE_SSL_FAILED: motivo = QStringLiteral("o servidor não oferece conexão segura (STARTTLS)"); break;
  case CURLE_SSL_CONNECT_ERROR: motivo = QStringLiteral("falha ao estabelecer a conexão segura"); break;
  case CURLE_SEND_FAIL_REWIND:
  case CURLE_SEND_ERROR: motivo = QStringLiteral("falha ao enviar os dados"); break;
  case CURLE_RECV_ERROR: motivo = QStringLiteral("falha ao receber a resposta do servidor"); break;
  default: motivo = QString::fromUtf8(curl_easy_strerror(c)); break;
  }
  QString d = detalhe && *detalhe ? QString::fromUtf8(detalhe).trimmed() : QString();
  return d.isEmpty() ? QStringLiteral("Falha ao enviar o e-mail: %1").arg(motivo)
                     : QStringLiteral("Falha ao enviar o e-mail: %1 (%2)").arg(motivo, d);
}

// Follows the commands the client sends (never their arguments: a login's line holds the credentials).
struct Etapas {
  const EtapasSmtp* f;
  bool login = false, envio = false, destinatarios = false, dados = false;
  void Avisa(EtapaSmtp e) const
  {
    try {
      (*f)(e);
    } catch (...) {
    }
  }
};

int AoDepurar(CURL*, curl_infotype tipo, char* d, size_t n, void* u)
{
  if (tipo != CURLINFO_HEADER_OUT) return 0;
  auto* e = static_cast<Etapas*>(u);
  const QByteArray linha = QByteArray(d, qsizetype(std::min<size_t>(n, 12))).toUpper();
  if (!e->login && linha.startsWith("AUTH ")) {
    e->login = true;
    e->Avisa(EtapaSmtp::Login);
  } else if (!e->envio && linha.startsWith("MAIL FROM:")) {
    e->envio = true;
    e->Avisa(EtapaSmtp::InicioEnvios);
  } else if (!e->destinatarios && linha.startsWith("RCPT TO:")) {
    e->destinatarios = true;
    e->Avisa(EtapaSmtp::Destinatarios);
  } else if (!e->dados && e->destinatarios && linha == "DATA\r\n") {
    e->dados = true;
    for (EtapaSmtp l : {EtapaSmtp::ListaCC, EtapaSmtp::ListaBCC, EtapaSmtp::ListaReplyTo, EtapaSmtp::EnviandoDados})
      e->Avisa(l);
  }
  return 0;
}

} // namespace

AnexoEmail AnexoDeArquivo(const QString& caminho)
{
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw ESmtp(QStringLiteral("Não foi possível ler o anexo %1: %2").arg(caminho, f.errorString()));
  AnexoEmail a;
  a.NomeArquivo = QFileInfo(caminho).fileName();
  a.Dados = f.readAll();
  if (a.NomeArquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) a.TipoMime = "application/pdf";
  else if (a.NomeArquivo.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) a.TipoMime = "application/xml";
  return a;
}

QByteArray MontaMensagem(const MensagemEmail& m)
{
  RecusaQuebra(QStringLiteral("remetente"), m.RemetenteEndereco);
  RecusaQuebra(QStringLiteral("nome do remetente"), m.RemetenteNome);
  RecusaQuebra(QStringLiteral("assunto"), m.Assunto);
  for (const QString& d : m.Destinatarios) RecusaQuebra(QStringLiteral("destinatário"), d);
  for (const QString& d : m.Copias) RecusaQuebra(QStringLiteral("cópia"), d);
  for (const AnexoEmail& a : m.Anexos) {
    RecusaQuebra(QStringLiteral("nome do anexo"), a.NomeArquivo);
    RecusaQuebra(QStringLiteral("tipo do anexo"), QString::fromLatin1(a.TipoMime));
  }

  const QByteArray fronteira = "=_bv_" + QUuid::createUuid().toByteArray(QUuid::Id128);
  QByteArray out;
  out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  out += "From: " + Endereco(m.RemetenteNome, m.RemetenteEndereco) + "\r\n";
  if (!m.Destinatarios.isEmpty()) {
    QByteArrayList para;
    for (const QString& d : m.Destinatarios) para << "<" + d.toUtf8() + ">";
    out += "To: " + para.join(",\r\n ") + "\r\n";
  }
  if (!m.Copias.isEmpty()) {
    QByteArrayList copias;
    for (const QString& d : m.Copias) copias << "<" + d.toUtf8() + ">";
    out += "Cc: " + copias.join(",\r\n ") + "\r\n";
  }
  out += "Subject: " + Codifica2047(m.Assunto) + "\r\n";
  const QString dominio = m.RemetenteEndereco.section(QLatin1Char('@'), 1);
  out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" +
         (dominio.isEmpty() ? QByteArray("localhost") : dominio.toUtf8()) + ">\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
  out += "--" + fronteira + "\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  out += Base64Linhas(m.Corpo.toUtf8());
  for (const AnexoEmail& a : m.Anexos) {
    out += "--" + fronteira + "\r\n";
    out += "Content-Type: " + a.TipoMime + "; " + ParametroNome("name", a.NomeArquivo) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + ParametroNome("filename", a.NomeArquivo) + "\r\n\r\n";
    out += Base64Linhas(a.Dados);
  }
  out += "--" + fronteira + "--\r\n";
  return out;
}

SegurancaSmtp SegurancaDoServidor(bool ssl, int porta, const QString& usuario)
{
  if (ssl) return porta == 465 ? SegurancaSmtp::TlsImplicito : SegurancaSmtp::StartTls;
  return usuario.isEmpty() ? SegurancaSmtp::Nenhuma : SegurancaSmtp::StartTls;
}

void EnviaEmail(const ServidorSmtp& s, const MensagemEmail& m, const ProgressoSmtp& progresso,
                const EtapasSmtp& etapas)
{
  RecusaQuebra(QStringLiteral("servidor"), s.Host);
  RecusaQuebra(QStringLiteral("usuário"), s.Usuario);
  if (s.Host.trimmed().isEmpty()) throw ESmtp(QStringLiteral("Servidor de e-mail não informado"));
  const QByteArray host = QUrl::toAce(s.Host.trimmed());
  if (host.isEmpty() || host.contains('/') || host.contains('@') || host.contains('?') || host.contains('#') ||
      host.contains(' ') || s.Porta <= 0 || s.Porta > 65535)
    throw ESmtp(QStringLiteral("Servidor de e-mail inválido: %1:%2").arg(s.Host).arg(s.Porta));
  if (m.Destinatarios.isEmpty() && m.Copias.isEmpty()) throw ESmtp(QStringLiteral("Nenhum destinatário informado"));
  if (s.Seguranca == SegurancaSmtp::Nenhuma && !s.Usuario.isEmpty())
    throw ESmtp(QStringLiteral("O login no servidor de e-mail exige conexão segura (SSL/TLS)"));
  if (etapas) Etapas{&etapas}.Avisa(EtapaSmtp::Cabecalho);
  const QByteArray dados = MontaMensagem(m);

  IniciaCurl();
  const QByteArray url = (s.Seguranca == SegurancaSmtp::TlsImplicito ? "smtps://" : "smtp://") + host + ":" +
                         QByteArray::number(s.Porta);
  const QByteArray de = "<" + m.RemetenteEndereco.toUtf8() + ">";
  const QByteArray usuario = s.Usuario.toUtf8(), senha = s.Senha.toUtf8();
  const QByteArray ca = QFile::encodeName(s.CaCertificados);
  const int tentativas = std::max(1, s.Tentativas);

  for (int tentativa = 1;; ++tentativa) {
    CURL* c = curl_easy_init();
    if (!c) throw ESmtp(QStringLiteral("Falha ao preparar o envio do e-mail"));
    curl_slist* rcpt = nullptr;
    for (const QString& d : m.Destinatarios + m.Copias)
      rcpt = curl_slist_append(rcpt, ("<" + d.toUtf8() + ">").constData());
    char erro[CURL_ERROR_SIZE] = {};
    Leitura leitura{&dados};
    ProgressoEnvio prog{&progresso, dados.size()};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &Le);
    curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(dados.size()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(s.TempoLimiteMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(s.TempoLimiteMs, 30000)));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (s.Seguranca == SegurancaSmtp::StartTls) curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!usuario.isEmpty()) {
      curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
      curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    Etapas passos{&etapas};
    if (etapas) {
      curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &AoDepurar);
      curl_easy_setopt(c, CURLOPT_DEBUGDATA, &passos);
      curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    }
    if (progresso) {
      curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &AoProgredir);
      curl_easy_setopt(c, CURLOPT_XFERINFODATA, &prog);
      curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode r = curl_easy_perform(c);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(c);
    if (r == CURLE_OK) {
      if (etapas) passos.Avisa(EtapaSmtp::Logout);
      return;
    }
    const QString texto = TextoDaFalha(r, erro);
    qCWarning(lcSmtp).noquote() << "SMTP" << s.Host << s.Porta << "tentativa" << tentativa << ":" << texto;
    if (tentativa >= tentativas || !FalhaDeConexao(r)) throw ESmtp(texto);
  }
}

} // namespace bv::net
