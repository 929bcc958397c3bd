#include "frame/bvGuarda.h"

#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/DbError.h"
#include "platform/rtl/Exceptions.h"

namespace bv {

TGuarda::TGuarda(QString Rotina, QString TextoBanco) : rotina_(std::move(Rotina)), textoBanco_(std::move(TextoBanco)) {}

TGuarda::~TGuarda()
{
  FechaCarregando(rotina_);
}

void TGuarda::FechaCarregando(const QString& Rotina)
{
  try {
    if (bv::app::GetIndicadorCarregando()->Existe()) TFuncoesUteis::Carregando(TCFim);
  } catch (...) {
    qWarning("%s: Carregando.TCFim", qUtf8Printable(Rotina));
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
  Registra(rotina_, E, etapa_, textoBanco_);
}

void TGuarda::Protege(const char* Rotina, const QString& TextoBanco, const std::function<void()>& Manipulador)
{
  Protege(QString::fromLatin1(Rotina), TextoBanco, Manipulador);
}

void TGuarda::Protege(const QString& Rotina, const QString& TextoBanco,
                      const std::function<void()>& Manipulador)
{
  try {
    Manipulador();
  } catch (const std::exception& e) {
    TGuarda(Rotina, TextoBanco).Falha(e);
  } catch (...) {
    TGuarda(Rotina, TextoBanco).Falha(bv::Exception(QStringLiteral("falha desconhecida")));
  }
}

QString TGuarda::Texto(const std::exception& E, const QString& TextoBanco)
{
  return TFuncoesUteis::FalhaConexao(E) ? QStringLiteral("Erro de Conexão com o Banco de Dados")
                                        : TFuncoesUteis::MensagemOperador(E, TextoBanco);
}

void TGuarda::Registra(const QString& Rotina, const std::exception& E, const QString& Etapa,
                       const QString& TextoBanco, const QString& Prefixo)
{
  TFuncoesUteis::RegistraLogSemFalha(QString(), Rotina, Causa(E, Etapa));
  const QString texto = Prefixo + Texto(E, TextoBanco);
  try {
    TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  } catch (const std::exception& e) {
    qWarning("%s: %s", qUtf8Printable(Rotina), qUtf8Printable(bv::ExceptionMessage(e)));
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
