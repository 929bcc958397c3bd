#pragma once
// Sale 10 of the payment fixture on the test's station, with this till set up as a point of sale ("0007")
// of the shop's store on the fake Mercado Pago, and a form of payment "Mercado Pago".
#include "payment/qrcharges/bvGanchosQrCharges.h"
#include "payment/qrcharges/cFuncoesImagens.h"
#include "payment/qrcharges/uCobrancaMercadoPagoRegras.h"
#include "platform/report/bvQrCode.h"
#include "support/bvTestDb.h"
#include "support/bvTestPagamento.h"
#include "support/fakes/bvFakeMercadoPago.h"

#include <QDir>

namespace bvtest {

inline const fakes::CertificadosTeste& CertificadosMp()
{
  static const fakes::CertificadosTeste c(QDir(TempDir()).filePath("mp-ca"));
  return c;
}

class AmbienteMp : public AmbientePagamento {
protected:
  fakes::FakeMercadoPago fake{CertificadosMp()};
  static constexpr const char* kQr = "https://mpago.la/pos/0007";

  void SetUp() override
  {
    AmbientePagamento::SetUp();
    const QString loja = TMP_Loja{QStringLiteral("55"), QStringLiteral("Loja"), QStringLiteral("2026-01-01"),
                                  fake.Loja}
                             .ToJSON();
    Executa(
        QStringLiteral("update configuracao2 set mp_token = :token, mp_user_id = :usuario, mp_external_id = "
                       "'99999999000199', mp_loja = :loja"),
        {{"token", fake.Token}, {"usuario", fake.UserId}, {"loja", loja}});
    const QString png = bv::qrcharges::PngParaBase64(bv::report::ImagemQr(QString::fromLatin1(kQr), 4, 4));
    Executa(
        QStringLiteral("update caixa set mp_ativo = true, mp_caixa = '{\"id\": 7, \"external_id\": \"0007\", "
                       "\"name\": \"Caixa_0007\"}', mp_qrcode = :qr where codcaixa = 1"),
        {{"qr", png}});
    Executa("insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
            "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, exibirqrcodenatela, troca, "
            "nomepagamentonfce, exibirpdv, brivantpaytipo) values "
            "(21, 'Mercado Pago QR', false, false, false, 0, false, 0, 0, false, false, 'Outros', true, "
            "'Mercado Pago')");
  }
  // The client aimed at the fake.
  void Aponta(TCobrancaMercadoPago& f) const
  {
    f.bvMercadoPago.UrlBase = fake.Url();
    f.bvMercadoPago.CaCertificados = CertificadosMp().Ca;
  }
};

} // namespace bvtest
