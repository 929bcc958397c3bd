#include "platform/rtl/bvLog.h"

#include <QDebug>

#include <atomic>
#include <exception>

namespace {
std::atomic<bv::TDestinoLog*> g_destino{nullptr};
}

bv::TDestinoLog* bv::InstalaDestinoLog(TDestinoLog* destino)
{
  return g_destino.exchange(destino);
}

bv::TDestinoLog* bv::DestinoLog()
{
  return g_destino.load();
}

void bv::LogErro(const QString& Funcao, const QString& Texto, const QString& Modulo)
{
  try {
    if (TDestinoLog* d = g_destino.load()) {
      d->Erro(Modulo, Funcao, Texto);
      return;
    }
  } catch (const std::exception& e) {
    qWarning("log de erros: %s", e.what());
  } catch (...) {
  }
  qWarning("%s: %s", qUtf8Printable(Funcao), qUtf8Printable(Texto));
}

bool bv::LogMedindo()
{
  try {
    TDestinoLog* d = g_destino.load();
    return d && d->Medindo();
  } catch (...) {
    return false;
  }
}

void bv::LogEtapa(const QString& Etapa)
{
  try {
    if (TDestinoLog* d = g_destino.load()) d->Etapa(Etapa);
  } catch (...) {
  }
}

void bv::LogDetalhe(const QString& Linha)
{
  try {
    if (TDestinoLog* d = g_destino.load()) d->Detalhe(Linha);
  } catch (...) {
  }
}
