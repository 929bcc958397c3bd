#include "pix/KitPIXPSPBancoDoBrasil.h"

#include "pix/KitPIXPSPComum.h"

#include <QUrl>

namespace kit::pix {

TKitPSPBancoDoBrasil::TKitPSPBancoDoBrasil()
{
  NomeComponente = QStringLiteral("Banco do Brasil");
  QuandoAcessarEndPoint = [this](const QString& e, QString& u, QString& m, QByteArray&) { AoAcessar(e, u, m); };
  QuandoReceberRespostaEndPoint = [this](const QString& e, const QString& u, const QString& m, int& c, QByteArray& b) {
    AoReceber(e, u, m, c, b);
  };
}

TKitPixCDAmbiente TKitPSPBancoDoBrasil::Ambiente() const
{
  return KitPixCD() ? KitPixCD()->Ambiente : TKitPixCDAmbiente::ambTeste;
}

QString TKitPSPBancoDoBrasil::ObterURLAmbientePadrao(TKitPixCDAmbiente ambiente)
{
  const bool v2 = BBAPIVersao == TKitBBAPIVersao::apiVersao2;
  QString base = ambiente == TKitPixCDAmbiente::ambProducao ? (v2 ? URLProducaoV2 : URLProducaoV1) : URLSandboxBB;
  return PIXRemoverBarraFinal(base) + (v2 ? QStringLiteral("/pix/v2") : QStringLiteral("/pix/v1"));
}

QString TKitPSPBancoDoBrasil::CalcularEndPointPath(const QString& metodo, const QString& endPoint)
{
  QString path = endPoint.trimmed();
  if (BBAPIVersao == TKitBBAPIVersao::apiVersao2) return path;
  const QString m = metodo.toUpper();
  if ((m == QLatin1String("POST") || m == QLatin1String("PUT")) && endPoint == QLatin1String("/cob") &&
      Ambiente() == TKitPixCDAmbiente::ambTeste)
    path = QStringLiteral("/cobqrcode");
  if (endPoint == QLatin1String("/cob")) path += QLatin1Char('/');
  return path;
}

void TKitPSPBancoDoBrasil::ConfigurarParametrosURL(const QString& metodo, const QString& endPoint)
{
  TKitPSP::ConfigurarParametrosURL(metodo, endPoint);
  if (metodo == QLatin1String("GET") && endPoint == QLatin1String("/pix") &&
      !URLQueryParams.Value(QStringLiteral("inicio")).isEmpty()) {
    TKitQueryParams q;
    for (const auto& [n, v] : URLQueryParams.Itens())
      q.Add(n, n == QLatin1String("inicio") || n == QLatin1String("fim") ? PIXReescreveDataHora(v, true, true) : v);
    URLQueryParams = q;
  }
  if (!DeveloperApplicationKey.isEmpty()) {
    TKitQueryParams q;
    for (const auto& [n, v] : URLQueryParams.Itens())
      if (n != QLatin1String("gw-dev-app-key")) q.Add(n, v);
    q.Add(QStringLiteral("gw-dev-app-key"), DeveloperApplicationKey);
    URLQueryParams = q;
  }
}

void TKitPSPBancoDoBrasil::ConfigurarHeaders(const QString& metodo, const QString& url)
{
  TKitPSPCertificate::ConfigurarHeaders(metodo, url);
  if (KitPixCD() && !KitPixCD()->DadosAutomacao.CNPJSoftwareHouse.isEmpty())
    Http.Cabecalhos.append(qMakePair(QByteArray("x-bb-portal-devx-cnpj-parceiro"),
                                     KitPixCD()->DadosAutomacao.CNPJSoftwareHouse.toLatin1()));
}

void TKitPSPBancoDoBrasil::AoAcessar(const QString&, QString&, QString& metodo)
{
  if (BBAPIVersao == TKitBBAPIVersao::apiVersao1 && metodo.toUpper() == QLatin1String("POST")) metodo = QStringLiteral("PUT");
  if (BBAPIVersao == TKitBBAPIVersao::apiVersao2 && Ambiente() == TKitPixCDAmbiente::ambProducao &&
      ArquivoPFX().isEmpty() && PFX().isEmpty() &&
      ((ArquivoCertificado().isEmpty() && Certificado().isEmpty()) ||
       (ArquivoChavePrivada().isEmpty() && ChavePrivada().isEmpty())))
    RegistrarErroERelancar(EKitPixHttpException(QStringLiteral("Certificado e/ou Chave Privada não informados")));
}

void TKitPSPBancoDoBrasil::AoReceber(const QString& endPoint, const QString& url, const QString& metodo, int& codigo,
                                     QByteArray& corpo)
{
  const QString m = metodo.toUpper();
  if (m == QLatin1String("GET") && endPoint == QLatin1String("/cob") && codigo != 200 &&
      url.toLower().contains(QLatin1String("inicio")))
    RegistrarErroERelancar(EKitPixException(QStringLiteral("Endpoint não implementado pelo PSP")));
  if (codigo != 200 && codigo != 201) return;
  if (m == QLatin1String("PUT") &&
      (endPoint == QLatin1String("/cob") || endPoint == QLatin1String("/pix") || endPoint == QLatin1String("/cobv")))
    codigo = 201;
  if (!corpo.contains("pixCopiaECola") && corpo.contains("textoImagemQRcode"))
    corpo.replace("textoImagemQRcode", "pixCopiaECola");
  if (m == QLatin1String("PATCH") && endPoint == QLatin1String("/cob")) codigo = 200;
}

void TKitPSPBancoDoBrasil::TratarRetornoComErro(int codigo, const QByteArray& corpo, TKitPIXProblema& problema)
{
  if (corpo.contains("\"ocorrencia\"")) {
    const TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(corpo));
    const TKitJson* erros = o.Membro(QStringLiteral("erros"));
    if (erros && erros->EhLista() && erros->Count() > 0) {
      const TKitJson& e = erros->Item(0);
      problema.title = e.Texto(QStringLiteral("ocorrencia"));
      bool ok = false;
      const int c = e.Texto(QStringLiteral("codigo")).trimmed().toInt(&ok);
      problema.status = ok ? c : -1;
      problema.detail = e.Texto(QStringLiteral("mensagem"));
    }
  } else if (corpo.contains("\"statusCode\"")) {
    const TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(corpo));
    problema.title = o.Texto(QStringLiteral("error"));
    problema.status = int(o.Inteiro(QStringLiteral("statusCode")));
    problema.detail = o.Texto(QStringLiteral("message"));
  } else {
    TKitPSP::TratarRetornoComErro(codigo, corpo, problema);
    return;
  }
  if (problema.title.isEmpty()) AtribuirErroHTTPProblema(problema);
}

void TKitPSPBancoDoBrasil::Autenticar()
{
  LimparHTTP();
  const QString url = PIXRemoverBarraFinal(Ambiente() == TKitPixCDAmbiente::ambProducao ? URLTokenProducao : URLTokenSandbox) +
                      QStringLiteral("/oauth/token");
  TKitQueryParams form;
  form.Add(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
  form.Add(QStringLiteral("scope"), ScopesToString(Scopes));
  Http.Documento = ParaWindows1252(form.AsURL());
  Http.TipoMime = "application/x-www-form-urlencoded";
  Http.Cabecalhos.append(qMakePair(QByteArray("Authorization"), PIXCredencialBasic(ClientID(), ClientSecret())));
  const TKitJson o = PIXPedirToken(*this, url);
  DefineToken(o.Texto(QStringLiteral("access_token")).trimmed(), PIXValidadeToken(o.Inteiro(QStringLiteral("expires_in"))));
}

void TKitPSPBancoDoBrasil::SimularPagamentoPIX(const QString& pixCopiaECola, int& code, QString& texto)
{
  if (pixCopiaECola.trimmed().isEmpty())
    RegistrarErroERelancar(EKitPixException(QStringLiteral("Parâmetros %1 inválido ou não informado").arg(QStringLiteral("pixCopiaECola"))));
  TKitJson corpo = TKitJson::Objeto();
  corpo.Poe(QStringLiteral("pix"), TKitJson::DeTexto(pixCopiaECola));
  PrepararHTTP();
  Http.Documento = ParaWindows1252(corpo.Compacto());
  Http.TipoMime = "application/json";
  ConfigurarAutenticacao(QStringLiteral("POST"), QStringLiteral("/boletos-pix/pagar"));
  const QUrl sandbox(URLSandboxBB);
  QString url = sandbox.scheme() + QStringLiteral("://") + sandbox.authority() +
                QStringLiteral("/testes-portal-desenvolvedor/v1/boletos-pix/pagar?gw-app-key=") + PIXCodificarURL(ChaveAplicacaoTeste);
  int codigo = 0;
  QByteArray resposta;
  const bool ok = TransmitirHttp(QStringLiteral("POST"), url, codigo, resposta);
  if (!ok || codigo != 200) PIXErroHttp(*this, codigo, QStringLiteral("POST"), url);
  const TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(resposta));
  code = int(o.Inteiro(QStringLiteral("code")));
  texto = o.Texto(QStringLiteral("texto"));
}

} // namespace kit::pix
