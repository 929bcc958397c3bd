#include "platform/net/bvHttpsCliente.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/evp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace bv::net {

void IniciaCurl()
{
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

struct Destino {
  RespostaHttps* resposta;
  const std::function<bool(const char*, size_t)>* recebe;
};

size_t RecebeCorpo(char* p, size_t tam, size_t n, void* ctx)
{
  const auto* d = static_cast<Destino*>(ctx);
  if (*d->recebe) return (*d->recebe)(p, tam * n) ? tam * n : 0;
  d->resposta->Corpo.append(p, qsizetype(tam * n));
  return tam * n;
}

size_t RecebeCabecalho(char* p, size_t tam, size_t n, void* ctx)
{
  auto* r = static_cast<RespostaHttps*>(ctx);
  const QByteArrayView linha = QByteArrayView(p, qsizetype(tam * n)).trimmed();
  if (linha.startsWith("HTTP/")) {
    r->Cabecalhos.clear(); // a new status line (100 Continue, a proxy's answer): the headers start again
    // "HTTP/1.1 404 Not Found": the reason phrase after the second blank, empty when there is none
    const qsizetype a = linha.indexOf(' '), b = a < 0 ? -1 : linha.indexOf(' ', a + 1);
    r->TextoStatus = b < 0 ? QByteArray() : linha.sliced(b + 1).toByteArray();
  } else if (const qsizetype i = linha.indexOf(':'); i > 0) {
    r->Cabecalhos.append({linha.first(i).trimmed().toByteArray(), linha.sliced(i + 1).trimmed().toByteArray()});
  }
  return tam * n;
}

int Progresso(void* ctx, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
  const auto* cancelar = static_cast<const std::atomic<bool>*>(ctx);
  return cancelar && cancelar->load() ? 1 : 0;
}

// How a request's body reaches libcurl, which sends a request again by itself when a kept connection turns
// out dead with nothing of the answer read, even after the whole request went. A small body over HTTP/1.x
// goes whole with the headers, in one write (one TLS record) that either leaves whole or fails with
// nothing sent: a second attempt is let through only when nothing of the first was written. Otherwise
// the body is handed over piece by piece and rewound only when none of it was read, so what the server
// may have taken is never sent twice.
constexpr qsizetype kCorpoInteiro = 4096;

// What a kept handle knows of its connections: the sockets libcurl opened for it, so that a request can
// look at the one it is about to use, and the HTTP version of its last answer.
struct Soquetes {
  std::vector<curl_socket_t> abertos;
  long versao = CURL_HTTP_VERSION_NONE;
};

int AnotaSoquete(void* ctx, curl_socket_t s, curlsocktype)
{
  static_cast<Soquetes*>(ctx)->abertos.push_back(s);
  return CURL_SOCKOPT_OK;
}

int FechaSoquete(void* ctx, curl_socket_t s)
{
  auto& v = static_cast<Soquetes*>(ctx)->abertos;
  v.erase(std::remove(v.begin(), v.end(), s), v.end());
  return ::close(s);
}

struct Envio {
  const QByteArray* corpo;
  CURL* h = nullptr;
  Soquetes* soquetes = nullptr; // null on a handle of one request
  bool inteiro = false;         // the body goes with the headers
  bool semCorpo = false;        // handed over piece by piece without a body: its headers are all of it
  qsizetype pos = 0;
  int tentativas = 0;
  bool repeticaoRecusada = false;
};

size_t LeCorpo(char* p, size_t tam, size_t n, void* ctx)
{
  auto* e = static_cast<Envio*>(ctx);
  const size_t k = std::min(tam * n, size_t(e->corpo->size() - e->pos));
  std::memcpy(p, e->corpo->constData() + e->pos, k);
  e->pos += qsizetype(k);
  return k;
}

int VoltaCorpo(void* ctx, curl_off_t, int)
{
  auto* e = static_cast<Envio*>(ctx);
  if (e->pos == 0) return CURL_SEEKFUNC_OK;
  e->repeticaoRecusada = true;
  return CURL_SEEKFUNC_FAIL;
}

// A kept connection the server has closed, or is closing, while it was idle: something waits on it (its
// TLS closing alert, its end) though nothing was asked. libcurl's own look before reusing a connection
// takes a waiting closing alert for life.
bool MantidaFechadaPeloServidor(const Envio& e, int portaLocal)
{
  long novas = 0;
  if (!e.soquetes || curl_easy_getinfo(e.h, CURLINFO_NUM_CONNECTS, &novas) != CURLE_OK || novas != 0) return false;
  for (const curl_socket_t s : e.soquetes->abertos) {
    sockaddr_storage local{};
    socklen_t n = sizeof local;
    if (::getsockname(s, reinterpret_cast<sockaddr*>(&local), &n) != 0) continue;
    const int porta = local.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(local).sin6_port)
                      : local.ss_family == AF_INET ? ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port)
                                                   : -1;
    if (porta != portaLocal) continue; // not the connection the request is about to go on
    pollfd p{s, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    // Closed here, the request's write fails with nothing sent, and libcurl goes on a new connection.
    ::shutdown(s, SHUT_RDWR);
    return true;
  }
  return false;
}

// Before each attempt of the request (a new or reused connection): nothing of it went on this one yet.
int AntesDoPedido(void* ctx, char*, char*, int, int portaLocal)
{
  auto* e = static_cast<Envio*>(ctx);
  const bool primeira = e->tentativas++ == 0;
  if (e->inteiro && primeira) {
    MantidaFechadaPeloServidor(*e, portaLocal);
  } else if (e->inteiro) {
    long escritos = 0; // the bytes of the request written, on every attempt of this transfer
    if (curl_easy_getinfo(e->h, CURLINFO_REQUEST_SIZE, &escritos) != CURLE_OK || escritos != 0) {
      e->repeticaoRecusada = true;
      return CURL_PREREQFUNC_ABORT;
    }
  } else if (!primeira && e->semCorpo) {
    e->repeticaoRecusada = true;
    return CURL_PREREQFUNC_ABORT;
  }
  e->pos = 0;
  return CURL_PREREQFUNC_OK;
}

struct Cabecalhos {
  curl_slist* lista = nullptr;
  ~Cabecalhos() { curl_slist_free_all(lista); }
};

struct LiberaCurl {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};

CURL* NovoCurl()
{
  IniciaCurl();
  CURL* h = curl_easy_init();
  if (!h) throw EHttps(QStringLiteral("Não foi possível iniciar o cliente HTTPS"), CURLE_FAILED_INIT);
  return h;
}

// The request on a handle whose options are all at their defaults (new, or reset); `soquetes`: those of a
// kept handle, null for a handle of one request.
RespostaHttps Executa(CURL* h, Soquetes* soquetes, const RequisicaoHttps& req, RespostaHttps* parcial)
{
  Cabecalhos cab;
  RespostaHttps r;
  const QByteArray url = req.Url.toUtf8();
  curl_easy_setopt(h, CURLOPT_URL, url.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, req.Redirecionamentos > 0 ? 1L : 0L);
  if (req.Redirecionamentos > 0) {
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(req.Redirecionamentos));
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  }
  if (req.Http11) curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_SSLVERSION,
                   req.Tls == TlsMinimo::Tls13 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2);
  const QByteArray ca = req.CaCertificados.toLocal8Bit();
  if (!ca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(req.TempoLimiteMs > 0 ? req.TempoLimiteMs : 0));
  const int conexao = req.TempoConexaoMs > 0 ? req.TempoConexaoMs : req.TempoLimiteMs;
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(conexao > 0 ? conexao : 0));
  if (req.TempoLeituraMs > 0) {
    // Under one byte a second for that long: a time-out like the others.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long((req.TempoLeituraMs + 999) / 1000));
  }

  curl_blob pkcs12{const_cast<char*>(req.Pkcs12.constData()), size_t(req.Pkcs12.size()), CURL_BLOB_COPY};
  if (!req.Pkcs12.isEmpty()) {
    curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
    curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &pkcs12);
  } else if (!req.CertificadoPem.isEmpty()) {
    curl_blob cert{const_cast<char*>(req.CertificadoPem.constData()), size_t(req.CertificadoPem.size()),
                   CURL_BLOB_COPY};
    curl_blob chave{const_cast<char*>(req.ChavePem.constData()), size_t(req.ChavePem.size()), CURL_BLOB_COPY};
    curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "PEM");
    curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &cert);
    curl_easy_setopt(h, CURLOPT_SSLKEYTYPE, "PEM");
    curl_easy_setopt(h, CURLOPT_SSLKEY_BLOB, &chave);
  }

  const QByteArray senhaChave = req.SenhaChave;
  if (!senhaChave.isEmpty()) curl_easy_setopt(h, CURLOPT_KEYPASSWD, senhaChave.constData());

  QByteArray proxy, proxyUser, proxyPass;
  if (!req.ProxyHost.isEmpty()) {
    proxy = req.ProxyHost.toUtf8();
    if (!req.ProxyPort.isEmpty()) proxy += ':' + req.ProxyPort.toUtf8();
    curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
    if (!req.ProxyUser.isEmpty()) {
      proxyUser = req.ProxyUser.toUtf8();
      proxyPass = req.ProxyPass.toUtf8();
      curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
      curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPass.constData());
    }
  } else {
    curl_easy_setopt(h, CURLOPT_PROXY, ""); // no proxy from the environment either
  }

  const QByteArray metodo = req.Metodo.toUpper();
  Envio envio{&req.Corpo};
  if (metodo == "GET") {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else if (metodo == "HEAD") {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else {
    envio.h = h;
    envio.soquetes = soquetes;
    // HTTP/1.x: asked for, or what the kept connection spoke last (a new handle learns it on its first).
    const bool http1 = req.Http11 || (soquetes && (soquetes->versao == CURL_HTTP_VERSION_1_1 ||
                                                    soquetes->versao == CURL_HTTP_VERSION_1_0));
    envio.inteiro = http1 && req.Corpo.size() <= kCorpoInteiro;
    envio.semCorpo = !envio.inteiro && req.Corpo.isEmpty();
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    if (envio.inteiro) {
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, req.Corpo.constData());
    } else {
      curl_easy_setopt(h, CURLOPT_READFUNCTION, LeCorpo);
      curl_easy_setopt(h, CURLOPT_READDATA, &envio);
      curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, VoltaCorpo);
      curl_easy_setopt(h, CURLOPT_SEEKDATA, &envio);
    }
    curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, AntesDoPedido);
    curl_easy_setopt(h, CURLOPT_PREREQDATA, &envio);
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(req.Corpo.size()));
    if (metodo != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, metodo.constData());
  }
  for (const auto& [nome, valor] : req.Cabecalhos) {
    if (nome.contains('\r') || nome.contains('\n') || valor.contains('\r') || valor.contains('\n'))
      throw EHttps(QStringLiteral("Cabeçalho HTTP inválido: %1").arg(QString::fromUtf8(nome)), CURLE_BAD_FUNCTION_ARGUMENT);
    cab.lista = curl_slist_append(cab.lista, (nome + ": " + valor).constData());
  }
  cab.lista = curl_slist_append(cab.lista, "Expect:");
  // A request without a body claims no form of one (libcurl would name it a form).
  const bool comTipo = std::any_of(req.Cabecalhos.cbegin(), req.Cabecalhos.cend(), [](const auto& c) {
    return c.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
  });
  if (req.Corpo.isEmpty() && !comTipo) cab.lista = curl_slist_append(cab.lista, "Content-Type:");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, cab.lista);

  Destino destino{&r, &req.RecebeCorpo};
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, RecebeCorpo);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &destino);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, RecebeCabecalho);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &r);
  if (req.Cancelar) {
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progresso);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, req.Cancelar);
  }
  if (soquetes) {
    curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, AnotaSoquete);
    curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, soquetes);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, FechaSoquete);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, soquetes);
  }
  char erro[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);

  const CURLcode rc = curl_easy_perform(h);
  // A kept handle must not point at this call's buffers once it returns.
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, nullptr);
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, nullptr);
  curl_easy_setopt(h, CURLOPT_READDATA, nullptr);
  curl_easy_setopt(h, CURLOPT_SEEKDATA, nullptr);
  curl_easy_setopt(h, CURLOPT_PREREQDATA, nullptr);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  r.Status = int(status);
  if (soquetes) {
    soquetes->versao = CURL_HTTP_VERSION_NONE; // unknown after a failure
    if (rc == CURLE_OK) curl_easy_getinfo(h, CURLINFO_HTTP_VERSION, &soquetes->versao);
  }
  if (rc != CURLE_OK) {
    if (parcial) *parcial = r;
    if (envio.repeticaoRecusada) {
      // The request went on a kept connection that then died without a word: an answer lost, as on a
      // connection of its own.
      throw EHttps(QStringLiteral("Falha na comunicação com o servidor: ") +
                       QString::fromUtf8(curl_easy_strerror(CURLE_GOT_NOTHING)),
                   CURLE_GOT_NOTHING);
    }
    const QString detalhe = erro[0] ? QString::fromUtf8(erro) : QString::fromUtf8(curl_easy_strerror(rc));
    QString msg;
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: msg = QStringLiteral("Tempo esgotado aguardando o servidor"); break;
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR: msg = QStringLiteral("Envio cancelado"); break;
    case CURLE_PEER_FAILED_VERIFICATION:
      msg = QStringLiteral("O certificado do servidor não é confiável");
      break;
    case CURLE_SSL_CONNECT_ERROR: msg = QStringLiteral("Falha na conexão segura com o servidor"); break;
    default: msg = QStringLiteral("Falha na comunicação com o servidor"); break;
    }
    // A time-out after the whole request went is an answer lost, not a server out of reach.
    int codigo = int(rc);
    if (rc == CURLE_OPERATION_TIMEDOUT) {
      curl_off_t antes = 0, enviados = 0;
      curl_easy_getinfo(h, CURLINFO_PRETRANSFER_TIME_T, &antes);
      curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &enviados);
      if (antes > 0 && enviados >= curl_off_t(req.Corpo.size())) codigo = kTempoEsgotadoAposPedido;
    }
    throw EHttps(msg + QStringLiteral(": ") + detalhe, codigo, rc == CURLE_OPERATION_TIMEDOUT);
  }
  return r;
}

// SHA-256 over length-prefixed parts, so that no two different lists of parts hash alike.
class Resumo {
public:
  Resumo() : ctx_(EVP_MD_CTX_new())
  {
    // Fetched once: a fetch per digest costs more than hashing a key's parts.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!ctx_ || !sha256 || EVP_DigestInit_ex(ctx_, sha256, nullptr) != 1) {
      EVP_MD_CTX_free(ctx_);
      throw EHttps(QStringLiteral("Não foi possível iniciar o cliente HTTPS"), CURLE_FAILED_INIT);
    }
  }
  ~Resumo() { EVP_MD_CTX_free(ctx_); }
  Resumo(const Resumo&) = delete;
  Resumo& operator=(const Resumo&) = delete;
  void Parte(const char* p, size_t n)
  {
    unsigned char tamanho[8];
    for (int i = 0; i < 8; ++i)
      tamanho[i] = static_cast<unsigned char>(uint64_t(n) >> (8 * i));
    EVP_DigestUpdate(ctx_, tamanho, sizeof tamanho);
    EVP_DigestUpdate(ctx_, p, n);
  }
  void Parte(const QByteArray& b) { Parte(b.constData(), size_t(b.size())); }
  QByteArray Fim()
  {
    unsigned char r[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(ctx_, r, &n);
    return QByteArray(reinterpret_cast<const char*>(r), int(n));
  }

private:
  EVP_MD_CTX* ctx_;
};

// What tells a file's contents apart from any it had before without reading it: the same inode of the
// same device, with the same size and the same modification and change times to the nanosecond (a write
// in place moves both times; the change time cannot be set back).
struct Identidade {
  dev_t dispositivo;
  ino_t inode;
  off_t tamanho;
  timespec modificado, mudado;
  bool operator==(const Identidade& o) const
  {
    return dispositivo == o.dispositivo && inode == o.inode && tamanho == o.tamanho &&
           modificado.tv_sec == o.modificado.tv_sec && modificado.tv_nsec == o.modificado.tv_nsec &&
           mudado.tv_sec == o.mudado.tv_sec && mudado.tv_nsec == o.mudado.tv_nsec;
  }
};

bool IdentidadeDe(const std::string& caminho, Identidade& id)
{
  struct stat st {};
  if (::stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  return true;
}

// Whether a later change of the file is sure to move its times: its last change is older than the clock
// ticks of the file system (milliseconds; whole seconds where its times carry no nanoseconds), so that a
// change still to come cannot fall in the same tick.
bool MudancaAntiga(const Identidade& id)
{
  timespec agora{};
  clock_gettime(CLOCK_REALTIME, &agora);
  const bool soSegundos = id.modificado.tv_nsec == 0 && id.mudado.tv_nsec == 0;
  const int64_t margemNs = soSegundos ? 2'000'000'000LL : 100'000'000LL;
  const auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; };
  return std::max(ns(id.modificado), ns(id.mudado)) + margemNs < ns(agora);
}

// The SHA-256 of a file's contents as they read now ("?" when it cannot be read), read again only when
// its identity changed or its last change was too recent to tell the next one apart.
QByteArray ResumoDoArquivo(const QString& arquivo)
{
  struct Guardado {
    Identidade id;
    QByteArray resumo;
  };
  static std::mutex mutex;
  static std::map<std::string, Guardado> guardados;
  const std::string caminho = QFile::encodeName(arquivo).toStdString();
  Identidade antes{};
  const bool temIdentidade = IdentidadeDe(caminho, antes);
  if (temIdentidade) {
    std::lock_guard lock(mutex);
    if (const auto it = guardados.find(caminho); it != guardados.end() && it->second.id == antes)
      return it->second.resumo;
  }
  // Told before reading: a change made while the file is read falls after this moment.
  const bool antiga = temIdentidade && MudancaAntiga(antes);
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return QByteArrayLiteral("?");
  const QByteArray conteudo = f.readAll();
  f.close();
  Resumo r;
  r.Parte(conteudo);
  const QByteArray resumo = r.Fim();
  Identidade depois{};
  std::lock_guard lock(mutex);
  if (antiga && IdentidadeDe(caminho, depois) && depois == antes) {
    if (guardados.size() >= 16) guardados.clear();
    guardados[caminho] = {antes, resumo};
  } else {
    guardados.erase(caminho);
  }
  return resumo;
}

// What a kept connection must share with a request to carry it: the server and the way to it (origem), and
// every TLS setting, the client's identity and the authorities as they read now (a file changed in place is
// another set of authorities), hashed.
struct Chave {
  QByteArray origem;
  QByteArray identidade;
  bool operator==(const Chave&) const = default;
};

// `resumoCa`: ResumoDoArquivo of the authorities' file, empty without one.
Chave ChaveDe(const RequisicaoHttps& req, const QByteArray& resumoCa)
{
  const QUrl url(req.Url);
  Chave c;
  c.origem = url.scheme().toUtf8() + "://" + url.host().toUtf8() + ':' + QByteArray::number(url.port(443)) +
             " via " + req.ProxyHost.toUtf8() + ':' + req.ProxyPort.toUtf8();
  Resumo h;
  h.Parte(req.ProxyUser.toUtf8());
  h.Parte(req.ProxyPass.toUtf8());
  h.Parte(req.Tls == TlsMinimo::Tls13 ? "1.3" : "1.2");
  h.Parte(req.Http11 ? "http/1.1" : "");
  h.Parte(req.CertificadoPem);
  h.Parte(req.ChavePem);
  h.Parte(req.Pkcs12);
  h.Parte(req.SenhaChave);
  h.Parte(req.CaCertificados.toUtf8());
  if (!req.CaCertificados.isEmpty()) h.Parte(resumoCa);
  c.identidade = h.Fim();
  return c;
}

// The scheme and authority of an address as written ("https://host:port"), empty when it has none.
QStringView Autoridade(const QString& url)
{
  const qsizetype i = url.indexOf(QLatin1String("://"));
  if (i <= 0) return {};
  qsizetype f = i + 3;
  while (f < url.size() && url[f] != u'/' && url[f] != u'?' && url[f] != u'#' && url[f] != u'\\')
    ++f;
  return QStringView(url).left(f);
}

// The key of the last request with what it was made of: the next request to the same server written
// alike, with the same settings and the authorities' file reading the same, has the same key.
struct ChaveGuardada {
  QString autoridade, proxyHost, proxyPort, proxyUser, proxyPass, ca;
  QByteArray certificado, chavePem, pkcs12, senha, resumoCa;
  TlsMinimo tls = TlsMinimo::Tls12;
  bool http11 = false;
  Chave chave;

  bool Serve(const RequisicaoHttps& r, QStringView aut, const QByteArray& resumo) const
  {
    return !aut.isEmpty() && aut == autoridade && r.Tls == tls && r.Http11 == http11 && resumo == resumoCa &&
           r.CaCertificados == ca && r.ProxyHost == proxyHost && r.ProxyPort == proxyPort &&
           r.ProxyUser == proxyUser && r.ProxyPass == proxyPass && r.CertificadoPem == certificado &&
           r.ChavePem == chavePem && r.Pkcs12 == pkcs12 && r.SenhaChave == senha;
  }
};

// Handles kept between requests, each with its connection and TLS sessions, one per key in use. A request
// takes one of its key (none in use meanwhile by another request) and gives it back afterwards.
class Conexoes {
public:
  // A kept handle with the sockets of its connections, which outlive the handle's end (its connections
  // close through FechaSoquete when it ends).
  struct Mantido {
    Soquetes soquetes;
    std::unique_ptr<CURL, LiberaCurl> curl;
  };
  using Handle = std::unique_ptr<Mantido>;

  Handle Pega(const Chave& c)
  {
    std::lock_guard lock(mutex_);
    for (auto it = ociosas_.begin(); it != ociosas_.end(); ++it) {
      if (it->first == c) {
        Handle h = std::move(it->second);
        ociosas_.erase(it);
        curl_easy_reset(h->curl.get()); // the options go; the connection and TLS sessions stay
        return h;
      }
    }
    // Another certificate or set of authorities for this server: what was made under the old ones goes.
    ociosas_.remove_if([&](const auto& o) { return o.first.origem == c.origem; });
    Handle h = std::make_unique<Mantido>();
    h->curl.reset(NovoCurl());
    return h;
  }

  void Devolve(const Chave& c, Handle h)
  {
    std::lock_guard lock(mutex_);
    ociosas_.emplace_front(c, std::move(h));
    while (ociosas_.size() > kMaximo)
      ociosas_.pop_back();
  }

  void Fecha()
  {
    std::lock_guard lock(mutex_);
    ociosas_.clear();
    guardada_ = {};
  }

  Chave ChaveDoPedido(const RequisicaoHttps& req)
  {
    const QStringView aut = Autoridade(req.Url);
    const QByteArray resumoCa = req.CaCertificados.isEmpty() ? QByteArray() : ResumoDoArquivo(req.CaCertificados);
    {
      std::lock_guard lock(mutex_);
      if (guardada_.Serve(req, aut, resumoCa)) return guardada_.chave;
    }
    ChaveGuardada g{aut.toString(), req.ProxyHost, req.ProxyPort, req.ProxyUser, req.ProxyPass, req.CaCertificados,
                    req.CertificadoPem, req.ChavePem, req.Pkcs12, req.SenhaChave, resumoCa, req.Tls, req.Http11,
                    ChaveDe(req, resumoCa)};
    std::lock_guard lock(mutex_);
    guardada_ = std::move(g);
    return guardada_.chave;
  }

  RespostaHttps Executa(const RequisicaoHttps& req, RespostaHttps* parcial)
  {
    const Chave c = ChaveDoPedido(req);
    Handle h = Pega(c);
    struct Devolucao {
      Conexoes& dono;
      const Chave& chave;
      Handle& h;
      ~Devolucao() { dono.Devolve(chave, std::move(h)); }
    } devolucao{*this, c, h};
    return net::Executa(h->curl.get(), &h->soquetes, req, parcial);
  }

private:
  static constexpr size_t kMaximo = 8;
  std::mutex mutex_;
  std::list<std::pair<Chave, Handle>> ociosas_; // the last used first
  ChaveGuardada guardada_;
};

} // namespace

namespace {
Conexoes& ConexoesDoPrograma()
{
  static Conexoes conexoes;
  return conexoes;
}
} // namespace

RespostaHttps ExecutaHttpsMantida(const RequisicaoHttps& req, RespostaHttps* parcial)
{
  return ConexoesDoPrograma().Executa(req, parcial);
}

void FechaHttpsMantidas()
{
  ConexoesDoPrograma().Fecha();
}

RespostaHttps ExecutaHttps(const RequisicaoHttps& req, RespostaHttps* parcial)
{
  const std::unique_ptr<CURL, LiberaCurl> h(NovoCurl());
  return Executa(h.get(), nullptr, req, parcial);
}

struct ClienteHttps::Impl {
  std::mutex mutex;
  Conexoes conexoes;
};

ClienteHttps::ClienteHttps() : d_(std::make_unique<Impl>()) {}

ClienteHttps::~ClienteHttps() = default;

RespostaHttps ClienteHttps::Executa(const RequisicaoHttps& req, RespostaHttps* parcial)
{
  std::lock_guard lock(d_->mutex);
  return d_->conexoes.Executa(req, parcial);
}

void ClienteHttps::Fecha()
{
  std::lock_guard lock(d_->mutex);
  d_->conexoes.Fecha();
}

bool CertificadoDoServidorRecusado(int CodigoInterno)
{
  switch (CodigoInterno) {
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_SSL_ISSUER_ERROR:
  case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return true;
  default: return false;
  }
}

bool RespostaPerdida(int CodigoInterno)
{
  return CodigoInterno == CURLE_GOT_NOTHING || CodigoInterno == CURLE_RECV_ERROR ||
         CodigoInterno == kTempoEsgotadoAposPedido;
}

QString TextoFalhaConexao(int CodigoInterno, const QString& Url)
{
  const QUrl url(Url);
  QString servidor = url.host();
  if (servidor.isEmpty()) servidor = Url;
  if (url.port(443) != 443) servidor += u':' + QString::number(url.port());
  if (CertificadoDoServidorRecusado(CodigoInterno))
    return QStringLiteral("o certificado do servidor %1 não é confiável").arg(servidor);
  switch (CodigoInterno) {
  case CURLE_COULDNT_RESOLVE_HOST:
    return QStringLiteral("o servidor %1 não foi encontrado (confira o endereço e a conexão com a internet)")
        .arg(servidor);
  case CURLE_COULDNT_RESOLVE_PROXY: return QStringLiteral("o servidor proxy não foi encontrado");
  case CURLE_COULDNT_CONNECT: return QStringLiteral("o servidor %1 recusou a conexão").arg(servidor);
  case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("o servidor %1 não respondeu a tempo").arg(servidor);
  case kTempoEsgotadoAposPedido:
    return QStringLiteral("o servidor %1 recebeu o pedido e não respondeu a tempo").arg(servidor);
  case CURLE_SSL_CONNECT_ERROR:
    return QStringLiteral("a conexão segura com o servidor %1 não pôde ser estabelecida").arg(servidor);
  case CURLE_SEND_ERROR:
  case CURLE_RECV_ERROR:
  case CURLE_GOT_NOTHING: return QStringLiteral("a conexão com o servidor %1 foi interrompida").arg(servidor);
  default: return QStringLiteral("falha na comunicação com o servidor %1").arg(servidor);
  }
}

} // namespace bv::net
