#include "payment/qrcharges/ubvMercadoPago.h"

#include "entities/company/Controller.EmitenteDFe.h"
#include "entities/config/Controller.Configuracao2.h"
#include "entities/till/Controller.Caixa.h"
#include "payment/qrcharges/cFuncoesImagens.h"
#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "platform/net/bvHttpsCliente.h"

#include <QCoreApplication>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

std::unique_ptr<TMP_Retorno> TbvMercadoPago::NovaRequisicao(const QByteArray& Metodo, const QString& Recurso,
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
  const bv::net::RespostaHttps r = bv::net::ExecutaHttpsMantida(req);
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
  const auto r = NovaRequisicao("PUT",
                            QStringLiteral("instore/qr/seller/collectors/") + User_ID + QStringLiteral("/stores/") +
                                Loja.External_Id + QStringLiteral("/pos/") + Caixa.External_Id +
                                QStringLiteral("/orders"),
                            Ordem.ToJSON().toUtf8());
  return Espera(*r, 204);
}

bool TbvMercadoPago::CaixaPossuiOrdemAtiva()
{
  const auto r = NovaRequisicao("GET", CaminhoOrdemCaixa());
  UltimaMensagem.clear();
  if (r->StatusCode == 404 && r->Erro.Error == kSemOrdem) return false;
  return true;
}

bool TbvMercadoPago::CancelarOrdem()
{
  const auto r = NovaRequisicao("DELETE", CaminhoOrdemCaixa());
  return Espera(*r, 204);
}

bool TbvMercadoPago::PagamentoAprovado(const QString& ExternalReference)
{
  const auto r = NovaRequisicao("GET", QStringLiteral("v1/payments/search?external_reference=") +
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

namespace {

void Grava(const QString& sql, std::initializer_list<std::pair<const char*, QString>> ps)
{
  bv::db::Query q(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TbvMercadoPago")));
  q.SetSQL(sql);
  for (const auto& [nome, valor] : ps)
    q.ParamByName(QString::fromLatin1(nome)).SetAsString(valor);
  q.ExecSQL();
}

} // namespace

void TbvMercadoPago::LimparConfiguracao()
{
  Token.clear();
  User_ID.clear();
  External_Id.clear();
  Grava(QStringLiteral("update configuracao2 set mp_token = '', mp_user_id = '', mp_external_id = '', mp_loja = '' "
                       "where codconfiguracao >= 0"),
        {});
  Grava(QStringLiteral("update caixa set mp_ativo = false, mp_caixa = '', mp_qrcode = '' where mp_ativo = true"), {});
}

bool TbvMercadoPago::ExcluirCaixas()
{
  const auto r = NovaRequisicao("GET", QStringLiteral("pos"));
  if (!Espera(*r, 200)) return false;
  if (r->TotalItens == 0) return true;
  for (const QJsonValue v : QJsonDocument::fromJson(r->Results.toUtf8()).array()) {
    TMP_Caixa c;
    c.Parse(QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)));
    if (!Espera(*NovaRequisicao("DELETE", QStringLiteral("pos/") + QString::number(c.Id)), 204)) return false;
  }
  return true;
}

bool TbvMercadoPago::ExcluirLojas()
{
  const auto r = NovaRequisicao("GET", QStringLiteral("users/") + User_ID + QStringLiteral("/stores/search"));
  if (!Espera(*r, 200)) return false;
  if (r->TotalItens == 0) return true;
  for (const QJsonValue v : QJsonDocument::fromJson(r->Results.toUtf8()).array()) {
    TMP_Loja l;
    l.Parse(QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)));
    if (!Espera(*NovaRequisicao("DELETE", QStringLiteral("users/") + User_ID + QStringLiteral("/stores/") + l.ID), 200))
      return false;
  }
  return true;
}

namespace {

// The text as a JSON string.
QString JsonTexto(const QString& s)
{
  const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(a.mid(1, a.size() - 2));
}

bool NumeroJson(const QString& s)
{
  static const QRegularExpression numero(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
  return numero.match(s).hasMatch();
}

} // namespace

QString TbvMercadoPago::MontaJsonLoja(const QString& aLatitude, const QString& aLongitude, QString& ExternalId) const
{
  // Latitude and longitude go out as the numbers typed: texts that are no JSON number are refused.
  if (!NumeroJson(aLatitude) || !NumeroJson(aLongitude))
    throw bv::Exception(QStringLiteral("Latitude e longitude devem ser números com ponto decimal"));
  const auto e = TController_EmitenteDFe::GetEmitente(0);
  ExternalId = e->CnpjCpf_OnlyNumber();
  // Written member by member: the days of the week in their order.
  QStringList dias;
  for (const char* dia : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
    dias << JsonTexto(QLatin1String(dia)) + QStringLiteral(R"(:[{"open":"00:00","close":"23:59"}])");
  return QStringLiteral("{\"name\":") + JsonTexto(e->Razaosocial) + QStringLiteral(",\"business_hours\":{") +
         dias.join(u',') + QStringLiteral("},\"external_id\":") + JsonTexto(ExternalId) +
         QStringLiteral(",\"location\":{\"street_number\":") + JsonTexto(e->Numero) +
         QStringLiteral(",\"street_name\":") + JsonTexto(e->Logradouro) + QStringLiteral(",\"city_name\":") +
         JsonTexto(e->Nomecidade) + QStringLiteral(",\"state_name\":") + JsonTexto(e->UF_Extenso()) +
         QStringLiteral(",\"latitude\":") + aLatitude + QStringLiteral(",\"longitude\":") + aLongitude +
         QStringLiteral("}}");
}

QString TbvMercadoPago::MontaJsonCaixa(const QString& NumeroCaixa) const
{
  const QJsonObject o{{"name", QStringLiteral("Caixa_") + NumeroCaixa},
                      {"fixed_amount", true},
                      {"store_id", Loja.ID},
                      {"external_store_id", Loja.External_Id},
                      {"external_id", NumeroCaixa}};
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

bool TbvMercadoPago::AtivarLoja(const QString& aToken, const QString& aUser_id, const QString& aLatitude,
                                const QString& aLongitude)
{
  LimparConfiguracao();
  Token = aToken;
  User_ID = aUser_id;
  // The new store is built first: a latitude that is no number leaves the provider's stores untouched.
  QString externalId;
  const QString corpo = MontaJsonLoja(aLatitude, aLongitude, externalId);
  if (!ExcluirCaixas() || !ExcluirLojas()) return false;
  const auto r = NovaRequisicao("POST", QStringLiteral("users/") + aUser_id + QStringLiteral("/stores"), corpo.toUtf8());
  if (!Espera(*r, 201)) return false;
  Loja.LimpaDados();
  Loja.Parse(r->Mensagem);
  Grava(QStringLiteral("update configuracao2 set mp_token = :token, mp_user_id = :usuario, mp_external_id = :externo, "
                       "mp_loja = :loja where codconfiguracao >= 0"),
        {{"token", aToken}, {"usuario", aUser_id}, {"externo", externalId}, {"loja", Loja.ToJSON()}});
  return true;
}

bool TbvMercadoPago::CriarCaixa(int CodCaixa)
{
  CarregaDadosBasicos();
  auto dao = TController_Caixa::GetDao();
  dao->Campos({&TCaixa::Codcaixa, &TCaixa::Numerocaixa}).AddWhere(&TCaixa::Codcaixa, int32_t(CodCaixa)).Find(1);
  const auto caixa = dao->First();
  const auto r = NovaRequisicao("POST", QStringLiteral("pos"), MontaJsonCaixa(caixa->Numerocaixa).toUtf8());
  if (!Espera(*r, 201)) return false;
  TMP_Caixa novo;
  novo.Parse(r->Mensagem);
  const QString imagem = bv::qrcharges::BaixarImagemBase64(
      novo.Qr.Image, PastaImagem.isEmpty() ? QCoreApplication::applicationDirPath() : PastaImagem, CaCertificados);
  Grava(QStringLiteral("update caixa set mp_ativo = true, mp_caixa = :corpo, mp_qrcode = :imagem where codcaixa = "
                       "cast(:cod as integer)"),
        {{"corpo", r->Mensagem}, {"imagem", imagem}, {"cod", QString::number(CodCaixa)}});
  return true;
}
