#include "payment/qrcharges/ubvMercadoPago.h"

#include "entities/config/Controller.Configuracao2.h"
#include "entities/till/Controller.Caixa.h"
#include "platform/net/bvHttpsCliente.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
const QString kSemOrdem = QStringLiteral("point_of_sale_in_store_order_not_found");
}

void TbvMercadoPago::CarregaDadosBasicos()
{
  Token.clear();
  User_ID.clear();
  External_Id.clear();
  auto dao = TController_Configuracao2::GetDao();
  dao->Campos({&TConfiguracao2::Mp_Token, &TConfiguracao2::Mp_User_Id, &TConfiguracao2::Mp_External_Id,
               &TConfiguracao2::Mp_Loja})
      .Find(1);
  const auto c = dao->First();
  Token = c->Mp_Token;
  User_ID = c->Mp_User_Id;
  External_Id = c->Mp_External_Id;
  Loja.LimpaDados();
  Loja.Parse(c->Mp_Loja);
}

void TbvMercadoPago::CarregaDadosCaixa(int CodCaixa)
{
  Caixa.Limpar();
  auto dao = TController_Caixa::GetDao();
  dao->Campos({&TCaixa::Mp_Caixa, &TCaixa::Mp_Qrcode}).AddWhere(&TCaixa::Codcaixa, int32_t(CodCaixa)).Find(1);
  const auto c = dao->First();
  Caixa.Parse(c->Mp_Caixa);
  Caixa.MP_QRCode = c->Mp_Qrcode;
}

bool TbvMercadoPago::EstaAtivo() const
{
  return !Token.trimmed().isEmpty() && !User_ID.trimmed().isEmpty() && !External_Id.trimmed().isEmpty();
}

std::unique_ptr<TMP_Retorno> TbvMercadoPago::Requisicao(const QByteArray& Metodo, const QString& Recurso,
                                                        const QByteArray& Corpo)
{
  UltimaMensagem.clear();
  bv::net::RequisicaoHttps req;
  req.Metodo = Metodo;
  req.Url = UrlBase + Recurso;
  req.Corpo = Corpo;
  req.CaCertificados = CaCertificados;
  req.TempoLimiteMs = TempoLimiteMs;
  req.Cabecalhos = {{"Content-Type", "application/json"}, {"Accept", "*/*"}};
  if (!Token.trimmed().isEmpty()) req.Cabecalhos.append({"Authorization", "Bearer " + Token.toUtf8()});
  const bv::net::RespostaHttps r = bv::net::ExecutaHttps(req);
  return TMP_Retorno::New(r.Status, QString::fromUtf8(r.Corpo));
}

bool TbvMercadoPago::Espera(const TMP_Retorno& r, int Status)
{
  if (r.StatusCode == Status) return true;
  UltimaMensagem = r.Erro.Message;
  return false;
}

QString TbvMercadoPago::CaminhoOrdemCaixa() const
{
  return QStringLiteral("instore/qr/seller/collectors/") + User_ID + QStringLiteral("/pos/") + Caixa.External_Id +
         QStringLiteral("/orders");
}

bool TbvMercadoPago::EnviarOrdem(const TMP_Ordem& Ordem)
{
  const auto r = Requisicao("PUT",
                            QStringLiteral("instore/qr/seller/collectors/") + User_ID + QStringLiteral("/stores/") +
                                Loja.External_Id + QStringLiteral("/pos/") + Caixa.External_Id +
                                QStringLiteral("/orders"),
                            Ordem.ToJSON().toUtf8());
  return Espera(*r, 204);
}

bool TbvMercadoPago::CaixaPossuiOrdemAtiva()
{
  const auto r = Requisicao("GET", CaminhoOrdemCaixa());
  UltimaMensagem.clear();
  if (r->StatusCode == 404 && r->Erro.Error == kSemOrdem) return false;
  return true;
}

bool TbvMercadoPago::CancelarOrdem()
{
  const auto r = Requisicao("DELETE", CaminhoOrdemCaixa());
  return Espera(*r, 204);
}

bool TbvMercadoPago::PagamentoAprovado(const QString& ExternalReference)
{
  const auto r = Requisicao("GET", QStringLiteral("v1/payments/search?external_reference=") +
                                       QString::fromLatin1(QUrl::toPercentEncoding(ExternalReference)));
  if (!Espera(*r, 200)) return false;
  for (const QJsonValue v : QJsonDocument::fromJson(r->Results.toUtf8()).array()) {
    const QJsonObject p = v.toObject();
    if (p.value(QStringLiteral("external_reference")).toString() == ExternalReference &&
        p.value(QStringLiteral("status")).toString() == QLatin1String("approved"))
      return true;
  }
  return false;
}
