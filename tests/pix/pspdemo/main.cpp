// psp-demo <folder> <ini> <parent pid>: the fake PSP on loopback for the demo shop, whose client secret is
// the environment's BV_DEMO_PIX_SEGREDO. Makes its test CA in <folder>, writes the section "PSP
// Demonstração" of <ini> (the address, the token address and the CA; as with a real provider no key is
// stored: the till takes the locations' key from the key set their signature names, and
// <folder>/location.pem holds it for a stored-key try), and pays every charge ten seconds after the till
// first queries it. Writes each charge it paid and each refund it was asked for to standard output. Ends
// when the parent process is gone.
#include "support/fakes/bvFakePsp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QThread>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  if (argc != 4 || qEnvironmentVariable("BV_DEMO_PIX_SEGREDO").isEmpty()) {
    std::fprintf(stderr, "uso: BV_DEMO_PIX_SEGREDO=... psp-demo <pasta> <pix.ini> <pid do pai>\n");
    return 2;
  }
  const QString pasta = QString::fromLocal8Bit(argv[1]);
  const QString ini = QString::fromLocal8Bit(argv[2]);
  const pid_t pai = pid_t(std::atol(argv[3]));
  QDir().mkpath(pasta);
  const bvtest::fakes::CertificadosTeste certificados(QDir(pasta).filePath(QStringLiteral("ca")));
  bvtest::fakes::FakePsp psp(certificados);
  psp.ClientSecret = qEnvironmentVariable("BV_DEMO_PIX_SEGREDO");
  // The account of the demo shop (resources/demo/01-company.sql): its QR codes name it and its city.
  psp.NomeRecebedor = QStringLiteral("LOJA DEMO");
  psp.CidadeRecebedor = QStringLiteral("SAO PAULO");

  const QString chave = QDir(pasta).filePath(QStringLiteral("location.pem"));
  {
    QFile f(chave);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    f.write(psp.ChavePublicaPem());
    QFile i(ini);
    if (!i.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    i.write(QStringLiteral("[PSP Demonstração]\r\nGeradoPor=scripts/run.sh\r\nUrl=%1\r\nUrlToken=%2\r\nArquivoCA=%3\r\n")
                .arg(psp.Url(), psp.UrlToken(), certificados.Ca)
                .toUtf8());
  }
  std::printf("psp-demo: %s\n", qUtf8Printable(psp.Url()));
  std::fflush(stdout);

  QMap<QString, qint64> vistas; // txid -> when first queried
  QSet<QString> pagas;
  qsizetype lidas = 0; // requests looked at for refunds
  while (pai <= 1 || ::kill(pai, 0) == 0) {
    QThread::msleep(1000);
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    const auto requisicoes = psp.https.requisicoes.Todos();
    // Each refund asked for: "/api/v2/pix/<e2eid>/devolucao/<id>" with its amount.
    for (; lidas < qsizetype(requisicoes.size()); ++lidas) {
      const auto& r = requisicoes[size_t(lidas)];
      const QList<QByteArray> partes = r.Caminho.split('/');
      if (r.Metodo != "PUT" || partes.size() != 7 || partes[3] != "pix" || partes[5] != "devolucao") continue;
      std::printf("psp-demo: devolução %s do PIX %s pedida: %s\n", partes[6].constData(), partes[4].constData(),
                  r.Corpo.constData());
      std::fflush(stdout);
    }
    for (const auto& r : requisicoes) {
      if (r.Metodo != "GET" || !r.Caminho.startsWith("/api/v2/cob/")) continue;
      const QString txid = QString::fromUtf8(r.Caminho.mid(12));
      if (!vistas.contains(txid)) vistas[txid] = agora;
    }
    for (auto it = vistas.cbegin(); it != vistas.cend(); ++it)
      if (!pagas.contains(it.key()) && agora - it.value() >= 10000) {
        pagas << it.key();
        psp.Paga(it.key());
        std::printf("psp-demo: cobrança %s paga\n", qUtf8Printable(it.key()));
        std::fflush(stdout);
      }
  }
  return 0;
}
