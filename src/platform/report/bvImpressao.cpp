#include "platform/report/bvImpressao.h"

#include "platform/rtl/bvLog.h"

#include <QLoggingCategory>

#include <cups/cups.h>

#include <memory>

namespace bv::report {
namespace {

Q_LOGGING_CATEGORY(lcImpressao, "bv.report.impressao")

using Http = std::unique_ptr<http_t, void (*)(http_t*)>;

// A failure of the print service: the operator reads the Portuguese text, the log also the library's own.
[[noreturn]] void Falha(const QString& texto)
{
  bv::LogErro(QStringLiteral("bv::report::Impressao"),
              texto + QStringLiteral(" | CUPS: ") + QString::fromUtf8(cupsLastErrorString()));
  throw ERelatorio(texto);
}

Http Conecta()
{
  cupsSetServer(nullptr); // the server named now (CUPS_SERVER, client.conf), not one remembered
  Http h(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, TempoConexaoMs, nullptr), &httpClose);
  if (!h) Falha(QStringLiteral("Serviço de impressão (CUPS) indisponível."));
  httpSetTimeout(h.get(), TempoConexaoMs / 1000.0, nullptr, nullptr);
  return h;
}

struct Destino {
  cups_dest_t* d = nullptr;
  ~Destino()
  {
    if (d) cupsFreeDests(1, d);
  }
};

} // namespace

QStringList Impressoras()
{
  Http h = Conecta();
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(h.get(), &dests);
  QStringList out;
  for (int i = 0; i < n; ++i) out << QString::fromUtf8(dests[i].name);
  cupsFreeDests(n, dests);
  return out;
}

QString ImpressoraPadrao()
{
  Http h = Conecta();
  Destino d{cupsGetNamedDest(h.get(), nullptr, nullptr)};
  return d.d ? QString::fromUtf8(d.d->name) : QString();
}

ResultadoImpressao ImprimePdf(const QByteArray& pdf, const QString& impressora, const QString& titulo, int copias,
                              bool umLado)
{
  Http h = Conecta();
  ResultadoImpressao r;
  Destino d;
  const QByteArray nome = impressora.toUtf8();
  if (!nome.isEmpty()) d.d = cupsGetNamedDest(h.get(), nome.constData(), nullptr);
  if (!d.d) {
    d.d = cupsGetNamedDest(h.get(), nullptr, nullptr);
    if (!d.d) throw ERelatorio(QStringLiteral("Impressora \"%1\" não encontrada e não há impressora padrão").arg(impressora));
    r.Substituida = !nome.isEmpty();
    if (r.Substituida)
      qCWarning(lcImpressao).noquote() << "Impressora" << impressora << "desconhecida; impresso na padrão" << d.d->name;
  }
  r.Impressora = QString::fromUtf8(d.d->name);

  cups_option_t* opcoes = nullptr;
  int nopcoes = 0;
  nopcoes = cupsAddOption("copies", QByteArray::number(std::max(1, copias)).constData(), nopcoes, &opcoes);
  if (umLado) nopcoes = cupsAddOption("sides", "one-sided", nopcoes, &opcoes);
  const QByteArray t = titulo.toUtf8();
  r.Trabalho = cupsCreateJob(h.get(), d.d->name, t.constData(), nopcoes, opcoes);
  cupsFreeOptions(nopcoes, opcoes);
  if (r.Trabalho <= 0)
    Falha(QStringLiteral("A impressora %1 recusou o trabalho.").arg(r.Impressora));
  bool ok = cupsStartDocument(h.get(), d.d->name, r.Trabalho, t.constData(), CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
            cupsWriteRequestData(h.get(), pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
  ok = cupsFinishDocument(h.get(), d.d->name) == IPP_STATUS_OK && ok;
  if (!ok) {
    cupsCancelJob2(h.get(), d.d->name, r.Trabalho, 0);
    Falha(QStringLiteral("Falha ao enviar o relatório à impressora %1.").arg(r.Impressora));
  }
  return r;
}

ResultadoImpressao Imprime(const RelatorioPreparado& r, const QString& impressora, int copias, bool umLado)
{
  return ImprimePdf(ParaPdf(r), impressora, r.Nome, copias, umLado);
}

} // namespace bv::report
