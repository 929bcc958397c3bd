#include "payment/qrcharges/uPspDemonstracao.h"

#include "pix/KitPIXJson.h"
#include "platform/ini/IniFiles.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>

using namespace kit::pix;

void TKitPSPDemonstracao::Autenticar()
{
  LimparHTTP();
  Http.Documento = ("grant_type=client_credentials&scope=" + PIXCodificarURL(ScopesToString(Scopes))).toUtf8();
  Http.TipoMime = "application/x-www-form-urlencoded";
  Http.Cabecalhos.append(
      qMakePair(QByteArray("Authorization"), "Basic " + (ClientID() + ':' + ClientSecret()).toUtf8().toBase64()));
  int codigo = 0;
  QByteArray corpo;
  if (!TransmitirHttp(QStringLiteral("POST"), UrlToken, codigo, corpo) || codigo != 200)
    RegistrarErroERelancar(EKitPixHttpException(DescreverFalhaHttp(codigo, QStringLiteral("POST"), UrlToken)));
  const TKitJson o = LerRespostaJson(corpo);
  const QString token = o.Texto(QStringLiteral("access_token"));
  if (token.isEmpty()) RegistrarErroERelancar(EKitPixHttpException(QStringLiteral("Erro de Autenticação")));
  DefineToken(token, TDateTime(bv::Now().Val + double(o.Inteiro(QStringLiteral("expires_in"))) / 86400.0));
}

std::unique_ptr<TKitPSP> CriaPspDemonstracao(const QString& Pasta)
{
  const bv::ini::TIniFile ini(QDir(Pasta).filePath(QStringLiteral("pix.ini")));
  const QString secao = QStringLiteral("PSP Demonstração");
  auto p = std::make_unique<TKitPSPDemonstracao>();
  p->UrlBase = ini.ReadString(secao, QStringLiteral("Url"));
  p->UrlToken = ini.ReadString(secao, QStringLiteral("UrlToken"));
  p->ArquivoCA = ini.ReadString(secao, QStringLiteral("ArquivoCA"));
  if (!p->UrlBase.startsWith(QStringLiteral("https://")) || !p->UrlToken.startsWith(QStringLiteral("https://")))
    throw bv::Exception(QStringLiteral("pix.ini não informa o endereço HTTPS do PSP de demonstração"));
  // Optional: without it the locations' signature is checked against the provider's key set.
  if (const QString arquivo = ini.ReadString(secao, QStringLiteral("ChavePublica")); !arquivo.isEmpty()) {
    QFile chave(arquivo);
    if (!chave.open(QIODevice::ReadOnly))
      throw bv::Exception(QStringLiteral("pix.ini: chave pública do PSP de demonstração ilegível: ") + arquivo);
    p->ChavePublicaLocation = chave.readAll();
  }
  return p;
}
