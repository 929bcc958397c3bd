#pragma once
// The till's client of the Mercado Pago in-store QR API: the shop's store and this till's point of sale
// (read from configuracao2 and caixa), an order placed on the point of sale, polled and deleted, and the
// payments of an order found by its external reference. Transport failures raise bv::net::EHttps.
#include "payment/qrcharges/DTO.MP_Registros.h"

#include <QByteArray>

class TbvMercadoPago {
public:
  static QString UrlPadrao() { return QStringLiteral("https://api.mercadopago.com/"); }

  QString UrlBase = UrlPadrao();  // ends in "/"
  QString CaCertificados;         // authorities to trust instead of the system's; empty: the system's
  int TempoLimiteMs = 30000;

  QString Token;
  QString External_Id;
  QString User_ID;
  QString UltimaMensagem;
  TMP_Loja Loja;
  TMP_Caixa Caixa;

  void CarregaDadosBasicos();
  void CarregaDadosCaixa(int CodCaixa);
  bool EstaAtivo() const;
  QString GetQrCode() const { return Caixa.MP_QRCode; }
  bool EnviarOrdem(const TMP_Ordem& Ordem);
  bool CaixaPossuiOrdemAtiva();
  bool CancelarOrdem();
  // Whether a payment of the order with this external reference was approved.
  bool PagamentoAprovado(const QString& ExternalReference);

  // Set-up: the shop's store made anew (every earlier set-up of the shop and of the tills cleared first,
  // the account's points of sale and stores deleted), and the point of sale of a till.
  bool AtivarLoja(const QString& aToken, const QString& aUser_id, const QString& aLatitude, const QString& aLongitude);
  bool CriarCaixa(int CodCaixa);
  // The store's body and its external id (the company's CNPJ or CPF digits).
  QString MontaJsonLoja(const QString& aLatitude, const QString& aLongitude, QString& ExternalId) const;
  QString MontaJsonCaixa(const QString& NumeroCaixa) const;
  // Where the picture of a new point of sale is downloaded ("tempQRCode.png" inside).
  QString PastaImagem;

private:
  void LimparConfiguracao();
  bool ExcluirCaixas();
  bool ExcluirLojas();
  // Every call: the request made anew (headers, token, time-out, body), sent once, its answer read.
  std::unique_ptr<TMP_Retorno> NovaRequisicao(const QByteArray& Metodo, const QString& Recurso,
                                             const QByteArray& Corpo = {});
  bool Espera(const TMP_Retorno& r, int Status);
  QString CaminhoOrdemCaixa() const;
};
