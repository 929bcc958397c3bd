#pragma once
// A provider driver for the fake PSP (bvFakePsp.h): the Central Bank's API at the fake's address, its
// token by OAuth2 client credentials, its TLS certificate checked against the test CA. Binaries that
// include it link bv_pix and bv_testfakes.
#include "pix/KitPixCD.h"
#include "platform/rtl/DateTime.h"
#include "pix/KitPIXJson.h"
#include "support/fakes/bvFakePsp.h"

#include <memory>

namespace bvtest {

class TKitPSPTeste final : public kit::pix::TKitPSPCertificate {
public:
  QString UrlBase, UrlToken;
  int Autenticacoes = 0; // tokens asked for
  QString ObterURLAmbientePadrao(kit::pix::TKitPixCDAmbiente) override { return UrlBase; }
  void Autenticar() override
  {
    using namespace kit::pix;
    ++Autenticacoes;
    LimparHTTP();
    Http.Documento = ("grant_type=client_credentials&scope=" + PIXCodificarURL(ScopesToString(Scopes))).toUtf8();
    Http.TipoMime = "application/x-www-form-urlencoded";
    Http.Cabecalhos.append(
        qMakePair(QByteArray("Authorization"), "Basic " + (ClientID() + ':' + ClientSecret()).toUtf8().toBase64()));
    int codigo = 0;
    QByteArray corpo;
    if (!TransmitirHttp(QStringLiteral("POST"), UrlToken, codigo, corpo) || codigo != 200)
      RegistrarErroERelancar(EKitPixHttpException(QStringLiteral("Erro HTTP: %1 no token").arg(codigo)));
    const TKitJson o = TKitJson::LeObjeto(QString::fromUtf8(corpo));
    const QString token = o.Texto(QStringLiteral("access_token"));
    if (token.isEmpty()) RegistrarErroERelancar(EKitPixHttpException(QStringLiteral("Erro de Autenticação")));
    DefineToken(token, TDateTime(bv::Now().Val + double(o.Inteiro(QStringLiteral("expires_in"))) / 86400.0));
  }
  // The token's validity ran out a second ago: the next call must renew it.
  void ExpiraToken() { ValidoAte(-1); }
  // The token held, valid until that many seconds from now (past when negative).
  void ValidoAte(double segundos) { DefineToken(Token(), TDateTime(bv::Now().Val + segundos / 86400.0)); }
  // A provider outside the Central Bank's rules from now on (as a driver's constructor makes it).
  using kit::pix::TKitPSP::SetIsBacen;
};

// Points the driver at the fake (its addresses, the CA, its PIX key and client credentials) and links it
// to the component, whose receiver is the fake's. As with a real provider no key of its locations is
// stored: their signature is checked against the fake's key set.
inline void LigaAoFake(kit::pix::TKitPixCD& pix, TKitPSPTeste& psp, const fakes::FakePsp& fake,
                       const QString& ArquivoCA)
{
  pix.Recebedor.SetNome(fake.NomeRecebedor);
  pix.Recebedor.SetCidade(fake.CidadeRecebedor);
  pix.TimeOut = 10000;
  psp.UrlBase = fake.Url();
  psp.UrlToken = fake.UrlToken();
  psp.ArquivoCA = ArquivoCA;
  psp.SetChavePIX(fake.ChavePix);
  psp.SetClientID(fake.ClientId);
  psp.SetClientSecret(fake.ClientSecret);
  pix.SetPSP(&psp);
}

// A driver aimed at the fake, trusting the CA that signed it.
inline std::unique_ptr<kit::pix::TKitPSP> PspDoFake(const fakes::FakePsp& fake, const QString& ArquivoCA)
{
  auto p = std::make_unique<TKitPSPTeste>();
  p->UrlBase = fake.Url();
  p->UrlToken = fake.UrlToken();
  p->ArquivoCA = ArquivoCA;
  return p;
}

} // namespace bvtest
