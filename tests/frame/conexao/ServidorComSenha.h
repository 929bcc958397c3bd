#pragma once
// A private PostgreSQL server that asks for passwords (scram-sha-256), for the tests of a refused
// password: started on a free loopback port in a folder of its own, stopped at the end.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace framebanco {

class ServidorComSenha {
public:
  static constexpr const char* kSenha = "senha-certa-do-servidor";

  ServidorComSenha()
  {
    // A folder of its own that the postgres user owns (the binary's temporary folder is root's only).
    if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
    pasta_ = dir_.path();
    porta = PortaLivre();
    QFile pw(pasta_ + QStringLiteral("/pw"));
    if (!pw.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the password file");
    pw.write(kSenha);
    pw.close();
    // Must come after the password file is written and before initdb, which runs as postgres and
    // has to read pw and create data here.
    Roda({QStringLiteral("chown"), QStringLiteral("-R"), QStringLiteral("postgres"), pasta_});
    Postgres({QStringLiteral("/usr/lib/postgresql/15/bin/initdb"), QStringLiteral("-D"), pasta_ + "/data",
              QStringLiteral("-A"), QStringLiteral("scram-sha-256"), QStringLiteral("-U"),
              QStringLiteral("postgres"), QStringLiteral("--pwfile"), pasta_ + "/pw"});
    // -w blocks until the server is ready; -k keeps its Unix socket inside this folder.
    Postgres({QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl"), QStringLiteral("-D"), pasta_ + "/data",
              QStringLiteral("-l"), pasta_ + "/log", QStringLiteral("-w"), QStringLiteral("-o"),
              QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1").arg(porta).arg(pasta_),
              QStringLiteral("start")});
    rodando_ = true;
  }
  ~ServidorComSenha()
  {
    if (rodando_) {
      try {
        // Runs before dir_ is destroyed, so the server stops before its folder is deleted. An
        // exception must not leave a destructor, hence the catch.
        Postgres({QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl"), QStringLiteral("-D"), pasta_ + "/data",
                  QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
      } catch (...) {
      }
    }
  }
  int porta = 0;

private:
  static int PortaLivre()
  {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    // sin_port is still 0, so bind lets the kernel choose a port and getsockname reads it back.
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
      if (s >= 0) ::close(s);
      throw std::runtime_error("no free port");
    }
    ::close(s);
    return ntohs(a.sin_port);
  }
  static void Roda(const QStringList& comando)
  {
    QProcess p;
    // Folds stderr into readAll, so the exception text carries the command's own error message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(comando.first(), comando.mid(1));
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      throw std::runtime_error(("command failed: " + comando.join(' ') + "\n" + p.readAll()).toStdString());
  }
  static void Postgres(const QStringList& comando)
  {
    Roda(QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                     QStringLiteral("--")} +
         comando);
  }
  QTemporaryDir dir_{QStringLiteral("/tmp/bv_pg_senha_XXXXXX")};
  QString pasta_;
  bool rodando_ = false;
};

} // namespace framebanco
