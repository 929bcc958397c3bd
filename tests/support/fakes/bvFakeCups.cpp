/*
 * Runs a private cupsd in a temporary folder and reads back what its queues print. The constructor
 * lays out the folder, writes the backend script and both configuration files, starts the
 * scheduler, points CUPS_SERVER at its socket and creates the queue once a connection is accepted.
 * The backend leaves a job's title, copies, options and data as files, which the reading methods
 * wait for and return in job order. CUPS_SERVER belongs to the whole process, so two instances
 * alive together would overwrite each other's value.
 */
#include "support/fakes/bvFakeCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace bvtest::fakes {
namespace {
// How long the server and its jobs are waited for: only turns one that never comes into a failure.
constexpr int kLimiteMs = 60000;
} // namespace

FakeCups::FakeCups(const QString& fila)
{
  // The backend runs as lp: the folder must be open to it (the test's own folder is not).
  if (!tmp_.isValid()) throw std::runtime_error("fake cups: no temporary folder");
  // Qt's hexadecimal digits stand for owner, user, group and others: here the owner may do
  // everything, the rest read and enter. QTemporaryDir creates the folder for its owner alone.
  QFile::setPermissions(tmp_.path(), QFileDevice::Permissions(0x7555));
  pasta_ = tmp_.path();
  QDir().mkpath(pasta_ + "/bin/backend");
  for (const char* d : {"spool", "cache", "state", "log", "saida", "ppd", "ssl"})
    QDir().mkpath(pasta_ + "/" + d);
  // Open for writing to all, since the backend creates its files here as lp.
  QFile::setPermissions(pasta_ + "/saida", QFileDevice::Permissions(0x7777));
  // ServerBin points at this bin folder, so the installed programs are linked in, while
  // bin/backend holds only the script below.
  for (const char* d : {"filter", "daemon", "notifier", "cgi-bin", "monitor"})
    QFile::link(QStringLiteral("/usr/lib/cups/") + d, pasta_ + "/bin/" + d);
  // Without arguments the script describes its device, which is how CUPS discovers backends. For a
  // job, the data comes from the sixth argument's file or from standard input. It is written as
  // .tmp and renamed to .prn last, so whoever sees the .prn finds whole data and the other three
  // files in place.
  Grava("bin/backend/arquivo",
        "#!/bin/sh\n"
        "[ $# -eq 0 ] && { echo 'direct arquivo \"Unknown\" \"Arquivo de teste\"'; exit 0; }\n"
        "dir=\"${DEVICE_URI#arquivo:}\"\n"
        "echo \"$3\" > \"$dir/job-$1.titulo\"\n"
        "echo \"$4\" > \"$dir/job-$1.copias\"\n"
        "echo \"$5\" > \"$dir/job-$1.opcoes\"\n"
        "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$dir/job-$1.tmp\" && mv \"$dir/job-$1.tmp\" \"$dir/job-$1.prn\"\n");
  // CUPS runs a backend as the unprivileged user only when others may read and execute it.
  QFile::setPermissions(pasta_ + "/bin/backend/arquivo", QFileDevice::Permissions(0x7555));
  Grava("cupsd.conf", QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nWebInterface No\nDefaultAuthType None\n"
                                     "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                                     "<Policy default>\n <Limit All>\n  Order allow,deny\n  Allow all\n </Limit>\n</Policy>\n")
                          .arg(pasta_)
                          .toUtf8());
  Grava("cups-files.conf",
        QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                       "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                       "ServerBin %1/bin\nDataDir /usr/share/cups\nUser lp\nGroup lp\nSystemGroup root\n")
            .arg(pasta_)
            .toUtf8());
  // "-f" keeps cupsd in the foreground, so this QProcess is the scheduler itself and terminate()
  // reaches it.
  cupsd_.start("/usr/sbin/cupsd", {"-f", "-c", pasta_ + "/cupsd.conf", "-s", pasta_ + "/cups-files.conf"});
  if (!cupsd_.waitForStarted(10000)) throw std::runtime_error("fake cups: cupsd is needed (package cups)");
  // Has to be set before the first lpadmin, which inherits it and so talks to this scheduler.
  qputenv("CUPS_SERVER", (pasta_ + "/cups.sock").toUtf8());
  // The socket's file appears when it is bound, before the scheduler listens on it: it is ready only once
  // a connection to it is accepted.
  QElapsedTimer t;
  t.start();
  for (;;) {
    QLocalSocket s;
    s.connectToServer(pasta_ + "/cups.sock");
    if (s.waitForConnected(kLimiteMs)) break;
    if (t.elapsed() > kLimiteMs || cupsd_.state() != QProcess::Running)
      throw std::runtime_error(("fake cups: the scheduler never accepted a connection: " + Log()).toStdString());
    QThread::msleep(50);
  }
  // "-E" after "-p" enables the queue and lets it accept jobs; "raw" passes the data on
  // unfiltered.
  Roda("lpadmin", {"-p", fila, "-E", "-v", "arquivo:" + pasta_ + "/saida", "-m", "raw"});
  Roda("lpadmin", {"-d", fila});
  fila_ = fila;
}

void FakeCups::AdicionaFila(const QString& fila)
{
  // A subfolder of its own, carried in the device URI, keeps these jobs out of the default queue's
  // listing.
  const QString saida = pasta_ + "/saida/" + fila;
  QDir().mkpath(saida);
  QFile::setPermissions(saida, QFileDevice::Permissions(0x7777));
  Roda("lpadmin", {"-p", fila, "-E", "-v", "arquivo:" + saida, "-m", "raw"});
}

void FakeCups::Recusa(bool recusa)
{
  Roda(recusa ? QStringLiteral("cupsreject") : QStringLiteral("cupsaccept"), {fila_});
}

FakeCups::~FakeCups()
{
  // cupsd gets up to 10 s to leave before the members are destroyed, which also removes the folder
  // it works in.
  cupsd_.terminate();
  cupsd_.waitForFinished(10000);
  qunsetenv("CUPS_SERVER");
}

void FakeCups::Roda(const QString& programa, const QStringList& args)
{
  QProcess p;
  p.start(programa, args);
  // waitForFinished is also false when the program cannot start or exceeds 20 s, so those cases
  // throw as well.
  if (!p.waitForFinished(20000) || p.exitCode() != 0)
    throw std::runtime_error(("fake cups: " + programa + " failed: " + p.readAllStandardError()).toStdString());
}

void FakeCups::Grava(const QString& nome, const QByteArray& dados)
{
  QFile f(pasta_ + "/" + nome);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("fake cups: cannot write");
  f.write(dados);
}

QByteArray FakeCups::Log() const
{
  QFile f(pasta_ + "/log/error_log");
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no log)");
}

QByteArray FakeCups::Trabalho(int id) const
{
  // Looks only in the default queue's folder; jobs of queues made by AdicionaFila lie one level
  // deeper.
  const QString arquivo = QStringLiteral("%1/saida/job-%2.prn").arg(pasta_).arg(id);
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(arquivo) && t.elapsed() < kLimiteMs)
    QThread::msleep(50);
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> FakeCups::Trabalhos(int n, const QString& fila) const
{
  const QDir saida(pasta_ + "/saida" + (fila.isEmpty() ? QString() : "/" + fila));
  QElapsedTimer t;
  t.start();
  QStringList arquivos;
  do {
    arquivos = saida.entryList({QStringLiteral("job-*.prn")}, QDir::Files);
    // n counts the queue's jobs since it was created, not since the last call. When time runs out,
    // whatever arrived is returned without an error.
    if (arquivos.size() >= n) break;
    QThread::msleep(50);
  } while (t.elapsed() < kLimiteMs);
  // Sorts by number: "job-10.prn" becomes "10.prn", then 10, and lands after job 9, where a text
  // sort would put it before.
  std::sort(arquivos.begin(), arquivos.end(), [](const QString& a, const QString& b) {
    return a.mid(4).section('.', 0, 0).toInt() < b.mid(4).section('.', 0, 0).toInt();
  });
  QList<QByteArray> r;
  for (const QString& a : arquivos) {
    QFile f(saida.filePath(a));
    if (f.open(QIODevice::ReadOnly)) r << f.readAll();
  }
  return r;
}

QList<QByteArray> FakeCups::PorTrabalho(int n, const QString& fila, const QString& sufixo) const
{
  // Called only for its wait; the data it returns is dropped.
  Trabalhos(n, fila);
  const QDir saida(pasta_ + "/saida" + (fila.isEmpty() ? QString() : "/" + fila));
  QStringList arquivos = saida.entryList({QStringLiteral("job-*.prn")}, QDir::Files);
  std::sort(arquivos.begin(), arquivos.end(), [](const QString& a, const QString& b) {
    return a.mid(4).section('.', 0, 0).toInt() < b.mid(4).section('.', 0, 0).toInt();
  });
  QList<QByteArray> r;
  for (const QString& a : arquivos) {
    QFile f(saida.filePath(a.section('.', 0, 0) + sufixo));
    // A missing file still adds an empty entry, so positions keep matching those of Trabalhos;
    // Copias turns such an entry into 0.
    r << (f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray());
  }
  return r;
}

QList<int> FakeCups::Copias(int n, const QString& fila) const
{
  QList<int> r;
  for (const QByteArray& c : PorTrabalho(n, fila, QStringLiteral(".copias")))
    r << c.toInt();
  return r;
}

QList<QByteArray> FakeCups::Opcoes(int n, const QString& fila) const
{
  return PorTrabalho(n, fila, QStringLiteral(".opcoes"));
}

QList<QByteArray> FakeCups::Titulos(int n, const QString& fila) const
{
  return PorTrabalho(n, fila, QStringLiteral(".titulo"));
}

} // namespace bvtest::fakes
