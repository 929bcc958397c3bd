// The demo shop's SEFAZ: the fake SEFAZ of the tests as a program of its own, for scripts/run.sh.
//
//   sefaz-demo <folder> <schemas folder> <pid>
//
// Keeps a test authority and the shop's certificate in <folder>/certificados (CN "LOJA DEMO
// LTDA:11222333000181", ten years): made at the first start, and again only when a file is missing or
// they expire within 30 days, so documents signed at an earlier start still verify. It listens on a free
// loopback port, writes the services table naming it to <folder>/servicos.ini and then the line "pronto" to
// <folder>/estado. It keeps the keys it authorised and the cancellations it registered, so the protocol query
// answers as SEFAZ would (with the processed event of a cancellation), and a cancellation sent again is
// refused as a duplicate event (573). SIGUSR1 takes it away (its port refuses connections, as a SEFAZ out of
// reach; <folder>/estado reads "fora"), SIGHUP makes it lose its answers (it takes every request, authorises
// the lot, registers the event, voids the number, and closes the connection without a word; "sem-resposta"),
// and SIGUSR2 brings it back on the same port answering again ("pronto"), each within a second, from
// whichever of the three it was in (signals sent closer together than that: the last one counts, unless two
// are sent at the same instant, which the system hands over together in an order of its own). It ends
// when the process <pid> (the till) is gone, or on SIGTERM, and then removes <folder>/estado. Every request
// it refused is written to standard error, and so is every request it took, one line each (the document,
// event or numbers it names; "answer lost" when its answer was dropped). What it holds (the keys authorised
// and cancelled, the events and the ranges voided) is kept in <folder>/registro.txt and read back at the
// next start, as SEFAZ does not forget a document when the till starts again. The answers it gives are
// asked by writing <folder>/respostas (read within a second, then removed): "denega" denies every lot (110,
// the key kept, its query answering 110), "paralisada 108" (or 109, 999) answers the status service, every
// lot and every query with that code and keeps nothing, "normal" answers as before; every mode refuses a
// document as SEFAZ does (a normal emission dated past the tolerance: 704) and a refused document leaves no
// key. A relative <folder> is taken from the current folder.
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <signal.h>

namespace {

QString Elemento(const QString& xml, const char* nome)
{
  return QRegularExpression(QStringLiteral("<(?:\\w+:)?%1[^>]*>([^<]*)</").arg(QLatin1String(nome)))
      .match(xml)
      .captured(1);
}

// "NFC-e 1/7 (<key>)": series and number of an access key.
QString Documento(const QString& chave)
{
  if (chave.size() != 44) return chave;
  return QStringLiteral("NFC-e %1/%2 (%3)")
      .arg(chave.mid(22, 3).toInt())
      .arg(chave.mid(25, 9).toInt())
      .arg(chave);
}

// One line of what a request asked; a voiding names the numbers of the range SEFAZ holds a document of
// (<held>: the keys received).
QString Pedido(const bvtest::fakes::RequisicaoSefaz& r, const std::vector<QString>& recebidas)
{
  const QString& m = r.Mensagem;
  if (r.Servico == QLatin1String("NFeAutorizacao4")) {
    QStringList docs;
    auto it = QRegularExpression(QStringLiteral("Id=\"NFe(\\d{44})\"")).globalMatch(m);
    while (it.hasNext()) {
      const QString chave = it.next().captured(1);
      docs << Documento(chave) +
                  (chave.mid(34, 1) == QLatin1String("1") ? QString() : QStringLiteral(" offline"));
    }
    return QStringLiteral("lot authorised: ") + docs.join(QStringLiteral(", "));
  }
  if (r.Servico == QLatin1String("NFeRecepcaoEvento4")) {
    const QString ref = Elemento(m, "chNFeRef");
    return QStringLiteral("event %1 on %2%3")
        .arg(Elemento(m, "tpEvento"), Documento(Elemento(m, "chNFe")),
             ref.isEmpty() ? QString() : QStringLiteral(", substituted by ") + Documento(ref));
  }
  if (r.Servico == QLatin1String("NFeInutilizacao4")) {
    const int serie = Elemento(m, "serie").toInt(), ini = Elemento(m, "nNFIni").toInt(),
              fim = Elemento(m, "nNFFin").toInt();
    QStringList usados;
    for (const QString& chave : recebidas) {
      const int n = chave.mid(25, 9).toInt();
      if (chave.mid(20, 2) == Elemento(m, "mod") && chave.mid(22, 3).toInt() == serie && n >= ini && n <= fim)
        usados << QString::number(n);
    }
    return QStringLiteral("numbers voided: series %1, %2 to %3%4")
        .arg(serie)
        .arg(ini)
        .arg(fim)
        .arg(usados.isEmpty() ? QString()
                              : QStringLiteral(" (a document of it is held: ") + usados.join(u',') + u')');
  }
  if (r.Servico == QLatin1String("NFeConsultaProtocolo4"))
    return QStringLiteral("query of ") + Documento(Elemento(m, "chNFe"));
  return r.Servico;
}

// The three modes the signals ask for.
enum class Modo { Pronto, Fora, SemResposta };

// Puts the stand-in in a mode whatever mode it was in: its port listening or refusing, its answers given
// or lost. The state file's text of the mode.
QByteArray Aplica(bvtest::fakes::FakeSefaz& sefaz, Modo modo)
{
  if (modo == Modo::SemResposta)
    sefaz.ServicosSemResposta({QStringLiteral("NFeStatusServico4"), QStringLiteral("NFeAutorizacao4"),
                               QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4"),
                               QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("NFeInutilizacao4")});
  else
    sefaz.ServicosSemResposta({});
  if (modo == Modo::Fora) {
    sefaz.Fora();
    return "fora\n";
  }
  sefaz.Volta();
  return modo == Modo::SemResposta ? "sem-resposta\n" : "pronto\n";
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: sefaz-demo <folder> <schemas folder> <pid>\n");
    return 2;
  }
  const QString pasta = QDir(args[1]).absolutePath();
  const qint64 pid = args[3].toLongLong();
  std::signal(SIGTERM, [](int) { QCoreApplication::exit(0); });
  // Asked by a signal, done by the watch below (a handler may only set a flag).
  static std::atomic<int> pedido{0};
  std::signal(SIGUSR1, [](int) { pedido = SIGUSR1; });
  std::signal(SIGUSR2, [](int) { pedido = SIGUSR2; });
  std::signal(SIGHUP, [](int) { pedido = SIGHUP; });
  try {
    QDir().mkpath(pasta);
    QFile::remove(pasta + QStringLiteral("/estado"));
    const auto certificados = bvtest::fakes::CertificadosTeste::Mantidos(
        pasta + QStringLiteral("/certificados"), QStringLiteral("LOJA DEMO LTDA:11222333000181"), 3650, 30);
    bvtest::fakes::FakeSefaz sefaz(certificados, args[2]);
    sefaz.LembraCancelamentos = true;
    sefaz.Https().ConexoesPersistentes(true); // as SEFAZ: a client's connection kept for its next request
    sefaz.ProtocoloPorChave = true;
    const QString tabela = sefaz.GravaTabelaServicos(pasta);
    QFile::remove(pasta + QStringLiteral("/servicos.ini"));
    if (!QFile::rename(tabela, pasta + QStringLiteral("/servicos.ini"))) throw std::runtime_error("services table");
    const auto anota = [&](const QByteArray& texto) {
      QFile estado(pasta + QStringLiteral("/estado"));
      return estado.open(QIODevice::WriteOnly | QIODevice::Truncate) && estado.write(texto) == texto.size();
    };
    if (!anota("pronto\n")) throw std::runtime_error("state file");

    // What it held at its last run, then each key it authorises or cancels from now on.
    QFile registro(pasta + QStringLiteral("/registro.txt"));
    if (registro.open(QIODevice::ReadOnly | QIODevice::Text)) {
      QTextStream in(&registro);
      for (QString linha; in.readLineInto(&linha);) {
        const QStringList campos = linha.split(u' ');
        // "evento <key> <the processed event in Base64>"
        if (campos.size() == 3 && campos[0] == QLatin1String("evento"))
          sefaz.GuardaEvento(campos[1], QString::fromUtf8(QByteArray::fromBase64(campos[2].toLatin1())));
        // "autorizada <key> [<the digest of its document>]"
        if (campos.size() == 3 && campos[0] == QLatin1String("autorizada")) sefaz.GuardaDigVal(campos[1], campos[2]);
        if (campos[0] == QLatin1String("autorizada") && campos.size() >= 2) sefaz.chaves.Add(campos[1]);
        if (campos.size() != 2) continue;
        if (campos[0] == QLatin1String("cancelada")) sefaz.canceladas.Add(campos[1]);
        // "inutilizada <year>|<CNPJ>|<model>|<series>|<first>|<last>"
        if (campos[0] == QLatin1String("inutilizada")) sefaz.inutilizadas.Add(campos[1]);
      }
      registro.close();
    }
    if (!registro.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
      throw std::runtime_error("record file");
    size_t chavesVistas = sefaz.chaves.Count(), canceladasVistas = sefaz.canceladas.Count(),
           inutilizadasVistas = sefaz.inutilizadas.Count();

    size_t vistos = 0, pedidosVistos = 0;
    int conexoesVistas = 0;
    bool semResposta = false;
    const auto registra = [&] {
      if (const int conexoes = sefaz.Https().ConexoesAceitas(); conexoes > conexoesVistas) {
        conexoesVistas = conexoes;
        std::fprintf(stderr, "sefaz-demo: TLS connections accepted: %d (%d of them resumed a session)\n", conexoes,
                     sefaz.Https().SessoesRetomadas());
      }
      if (sefaz.requisicoes.Count() > pedidosVistos) {
        const auto pedidos = sefaz.requisicoes.Todos();
        const auto recebidas = sefaz.chaves.Todos();
        for (; pedidosVistos < pedidos.size(); ++pedidosVistos)
          std::fprintf(stderr, "sefaz-demo: %s%s\n", qPrintable(Pedido(pedidos[pedidosVistos], recebidas)),
                       semResposta ? ", answer lost" : "");
      }
      const auto chaves = sefaz.chaves.Todos();
      for (; chavesVistas < chaves.size(); ++chavesVistas) {
        const QByteArray digVal = sefaz.DigValDe(chaves[chavesVistas]).toLatin1();
        registro.write("autorizada " + chaves[chavesVistas].toLatin1() + (digVal.isEmpty() ? "" : " " + digVal) + '\n');
      }
      const auto canceladas = sefaz.canceladas.Todos();
      for (; canceladasVistas < canceladas.size(); ++canceladasVistas) {
        const QByteArray chave = canceladas[canceladasVistas].toLatin1();
        registro.write("cancelada " + chave + '\n');
        // Its event too, so the query answers with it after a new start as it did before.
        const QString evento = sefaz.EventoRegistrado(canceladas[canceladasVistas]);
        if (!evento.isEmpty()) registro.write("evento " + chave + ' ' + evento.toUtf8().toBase64() + '\n');
      }
      const auto inutilizadas = sefaz.inutilizadas.Todos();
      for (; inutilizadasVistas < inutilizadas.size(); ++inutilizadasVistas)
        registro.write("inutilizada " + inutilizadas[inutilizadasVistas].toLatin1() + '\n');
      if (!registro.flush()) std::fprintf(stderr, "sefaz-demo: record file not written\n");
    };
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      const auto problemas = sefaz.problemas.Todos();
      for (; vistos < problemas.size(); ++vistos)
        std::fprintf(stderr, "sefaz-demo: refused: %s\n", qPrintable(problemas[vistos]));
      registra();
      if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) QCoreApplication::exit(0);
      if (QFile respostas(pasta + QStringLiteral("/respostas")); respostas.open(QIODevice::ReadOnly)) {
        const QStringList pedidoRespostas = QString::fromUtf8(respostas.readAll()).simplified().split(u' ');
        respostas.close();
        respostas.remove();
        const QString modoRespostas = pedidoRespostas.value(0);
        const int codigo = pedidoRespostas.value(1).toInt();
        if (modoRespostas == QLatin1String("denega")) {
          sefaz.CStatParalisado = 0;
          sefaz.Cenario(bvtest::fakes::CenarioSefaz::Denega110);
        } else if (modoRespostas == QLatin1String("paralisada") && (codigo == 108 || codigo == 109 || codigo == 999)) {
          sefaz.CStatParalisado = codigo;
        } else if (modoRespostas == QLatin1String("normal")) {
          sefaz.CStatParalisado = 0;
          sefaz.Cenario(bvtest::fakes::CenarioSefaz::Normal);
        } else {
          std::fprintf(stderr, "sefaz-demo: unknown answers asked: %s\n", qPrintable(pedidoRespostas.join(u' ')));
        }
        std::fprintf(stderr, "sefaz-demo: answers: %s\n", qPrintable(pedidoRespostas.join(u' ')));
      }
      const int sinal = pedido.exchange(0);
      if (sinal != SIGUSR1 && sinal != SIGHUP && sinal != SIGUSR2) return;
      const Modo modo = sinal == SIGUSR1 ? Modo::Fora : sinal == SIGHUP ? Modo::SemResposta : Modo::Pronto;
      QByteArray estado;
      try {
        estado = Aplica(sefaz, modo);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "sefaz-demo: not back: %s\n", e.what());
        return;
      }
      semResposta = modo == Modo::SemResposta;
      if (!anota(estado)) std::fprintf(stderr, "sefaz-demo: state file not written\n");
      std::fprintf(stderr, "sefaz-demo: %s\n",
                   modo == Modo::Fora  ? "taken away (connections refused)"
                   : semResposta ? "answers lost (requests taken, connections closed without answer)"
                                 : "back");
    });
    vigia.start(250);
    const int r = app.exec();
    registra();
    // Gone with the till: no state file tells a later reader that it still answers.
    QFile::remove(pasta + QStringLiteral("/estado"));
    return r;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sefaz-demo: %s\n", e.what());
    return 1;
  }
}
