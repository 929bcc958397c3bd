#include "frame/bvGuarda.h"

#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/DbError.h"
#include "platform/rtl/Exceptions.h"

namespace bv {

TGuarda::TGuarda(QString Rotina, QString TextoBanco) : rotina_(std::move(Rotina)), textoBanco_(std::move(TextoBanco)) {}

TGuarda::~TGuarda()
{
  try {
    if (bv::app::GetIndicadorCarregando()->Existe()) TFuncoesUteis::Carregando(TCFim);
  } catch (...) {
    qWarning("%s: Carregando.TCFim", qUtf8Printable(rotina_));
  }
}

bool TGuarda::Executa(const std::function<void()>& Rotina)
{
  try {
    Rotina();
    return true;
  } catch (const std::exception& e) {
    Falha(e);
  } catch (...) {
    Falha(bv::Exception(QStringLiteral("falha desconhecida")));
  }
  return false;
}

void TGuarda::Falha(const std::exception& E)
{
  TFuncoesUteis::RegistraLogSemFalha(QString(), rotina_, Causa(E, etapa_));
  try {
    TFuncoesUteis::ExibeMensagem(TFuncoesUteis::MensagemOperador(E, textoBanco_), TAPressioneESC);
  } catch (const std::exception& e) {
    qWarning("%s: %s", qUtf8Printable(rotina_), qUtf8Printable(bv::ExceptionMessage(e)));
  }
}

QString TGuarda::Causa(const std::exception& E, const QString& Etapa)
{
  QString r = bv::ExceptionMessage(E);
  if (const auto* d = dynamic_cast<const bv::db::EDatabaseError*>(&E)) {
    if (!d->SqlState().isEmpty()) r += QStringLiteral(" | SQLSTATE: ") + d->SqlState();
    if (!d->Detail().isEmpty()) r += QStringLiteral(" | Detalhe: ") + d->Detail();
  }
  if (!Etapa.isEmpty()) r += QStringLiteral(" | Etapa: ") + Etapa;
  return r;
}

} // namespace bv
