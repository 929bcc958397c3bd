#include "pix/KitPIXPSPMercadoPago.h"

#include "pix/KitPIXBRCode.h"
#include "pix/KitPIXPSPComum.h"
#include "pix/KitPixEndPoints.h"

#include <cmath>

namespace kit::pix {

namespace {

const QStringList& TextosStatusMp()
{
  static const QStringList t{"", "pending", "approved", "authorized", "in_process", "in_mediation", "rejected",
                             "cancelled", "refunded", "charged_back"};
  return t;
}

// An amount as the provider writes it: a JSON number.
TKitJson NumeroMp(Currency v)
{
  TKitJson o = TKitJson::LeObjeto(QStringLiteral("{\"v\":%1}").arg(PIXFormatarValor(v)));
  return *o.Membro(QStringLiteral("v"));
}

Currency ValorMp(const TKitJson& o, const QString& nome) { return LeValorPIX(o.Texto(nome)); }

// Seconds from one ISO 8601 date-time to another, each with its own zone.
int64_t SegundosEntre(const QString& de, const QString& ate)
{
  try {
    int b1 = 0, b2 = 0;
    const TDateTime d1 = PIXLeDataHora(de, &b1), d2 = PIXLeDataHora(ate, &b2);
    const double dias = (d2.Val + b2 / 1440.0) - (d1.Val + b1 / 1440.0);
    return int64_t(std::llround(dias * 86400.0));
  } catch (const bv::Exception&) {
    return 0;
  }
}

// A list-query date-time of the endpoint (the local clock) with the zone the till really has.
QString ComZonaLocal(const QString& texto)
{
  try {
    const TDateTime dt = PIXLeDataHora(texto.trimmed().left(23));
    return PIXDataHoraZonada(dt, PIXBiasLocal(dt));
  } catch (const bv::Exception&) {
    return texto;
  }
}

TKitJson TextoMp(const QString& s) { return TKitJson::DeTexto(s); }

QString StatusDevolucaoTexto(TKitPIXStatusDevolucao s)
{
  switch (s) {
  case TKitPIXStatusDevolucao::stdDEVOLVIDO: return QStringLiteral("DEVOLVIDO");
  case TKitPIXStatusDevolucao::stdEM_PROCESSAMENTO: return QStringLiteral("EM_PROCESSAMENTO");
  case TKitPIXStatusDevolucao::stdNAO_REALIZADO: return QStringLiteral("NAO_REALIZADO");
  default: return {};
  }
}

TKitJson DevolucaoDeReembolso(const TKitJson& r)
{
  TKitJson d = TKitJson::Objeto();
  d.Poe(QStringLiteral("id"), TextoMp(QString::number(r.Inteiro(QStringLiteral("id")))));
  d.Poe(QStringLiteral("valor"), TextoMp(PIXFormatarValor(ValorMp(r, QStringLiteral("amount")))));
  const QString criado = r.Texto(QStringLiteral("date_created"));
  if (!criado.isEmpty()) {
    TKitJson h = TKitJson::Objeto();
    h.Poe(QStringLiteral("solicitacao"), TextoMp(criado));
    d.Poe(QStringLiteral("horario"), h);
  }
  const QString st = StatusDevolucaoTexto(MercadoPagoStatusDevolucao(StringToMercadoPagoRefundStatus(r.Texto(QStringLiteral("status")))));
  if (!st.isEmpty()) d.Poe(QStringLiteral("status"), TextoMp(st));
  return d;
}

// The received PIX of a paid payment; empty when the payment is not paid.
TKitJson PixDePagamento(const TKitJson& p)
{
  TKitJson pix = TKitJson::Objeto();
  const auto st = StringToMercadoPagoPaymentStatus(p.Texto(QStringLiteral("status")));
  if (st != TMercadoPagoPaymentStatus::mpsApproved && st != TMercadoPagoPaymentStatus::mpsRefunded) return pix;
  pix.Poe(QStringLiteral("txid"), TextoMp(p.Texto(QStringLiteral("id"))));
  pix.Poe(QStringLiteral("valor"), TextoMp(PIXFormatarValor(ValorMp(p, QStringLiteral("transaction_amount")))));
  if (const TKitJson* refunds = p.Membro(QStringLiteral("refunds")); refunds && refunds->EhLista() && refunds->Count() > 0) {
    TKitJson devs = TKitJson::Lista();
    for (int i = 0; i < refunds->Count(); ++i) devs.Adiciona(DevolucaoDeReembolso(refunds->Item(i)));
    pix.Poe(QStringLiteral("devolucoes"), devs);
  }
  return pix;
}

QString StatusCobrancaTexto(TKitPIXStatusCobranca s) { return PIXStatusCobrancaToString(s); }

// A created (or full) charge of a payment.
TKitJson CobDePagamento(const TKitJson& p, bool completa)
{
  TKitJson c = TKitJson::Objeto();
  const QString criado = p.Texto(QStringLiteral("date_created"));
  TKitJson cal = TKitJson::Objeto();
  if (!criado.isEmpty()) cal.Poe(QStringLiteral("criacao"), TextoMp(criado));
  const int64_t exp = SegundosEntre(criado, p.Texto(QStringLiteral("date_of_expiration")));
  if (exp > 0) cal.Poe(QStringLiteral("expiracao"), TKitJson::DeInteiro(exp));
  c.Poe(QStringLiteral("calendario"), cal);
  c.Poe(QStringLiteral("txid"), TextoMp(p.Texto(QStringLiteral("id"))));
  const QString st = StatusCobrancaTexto(MercadoPagoStatusCobranca(StringToMercadoPagoPaymentStatus(p.Texto(QStringLiteral("status")))));
  if (!st.isEmpty()) c.Poe(QStringLiteral("status"), TextoMp(st));
  QString copia;
  if (const TKitJson* poi = p.Membro(QStringLiteral("point_of_interaction")))
    if (const TKitJson* td = poi->Membro(QStringLiteral("transaction_data"))) copia = td->Texto(QStringLiteral("qr_code"));
  QString url;
  if (!copia.isEmpty()) {
    TKitPIXQRCodeDinamico qr;
    qr.IgnoreErrors = true;
    try {
      qr.SetAsString(copia);
      url = qr.URL();
    } catch (const bv::Exception&) {
    }
  }
  TKitJson loc = TKitJson::Objeto();
  if (!url.isEmpty()) loc.Poe(QStringLiteral("location"), TextoMp(url));
  loc.Poe(QStringLiteral("tipoCob"), TextoMp(QStringLiteral("cob")));
  c.Poe(QStringLiteral("loc"), loc);
  if (!url.isEmpty()) c.Poe(QStringLiteral("location"), TextoMp(url));
  TKitJson valor = TKitJson::Objeto();
  valor.Poe(QStringLiteral("original"), TextoMp(PIXFormatarValor(ValorMp(p, QStringLiteral("transaction_amount")))));
  c.Poe(QStringLiteral("valor"), valor);
  if (!copia.isEmpty()) c.Poe(QStringLiteral("pixCopiaECola"), TextoMp(copia));
  if (completa) {
    const TKitJson pix = PixDePagamento(p);
    if (pix.Count() > 0) {
      TKitJson lista = TKitJson::Lista();
      lista.Adiciona(pix);
      c.Poe(QStringLiteral("pix"), lista);
    }
  }
  return c;
}

} // namespace

TMercadoPagoPaymentStatus StringToMercadoPagoPaymentStatus(const QString& s)
{
  const qsizetype i = TextosStatusMp().indexOf(s.trimmed().toLower());
  return i <= 0 ? TMercadoPagoPaymentStatus::mpsNone : TMercadoPagoPaymentStatus(i);
}

QString MercadoPagoPaymentStatusToString(TMercadoPagoPaymentStatus s) { return TextosStatusMp().value(int(s)); }

TMercadoPagoRefundStatus StringToMercadoPagoRefundStatus(const QString& s)
{
  static const QStringList t{"", "approved", "in_process", "rejected", "cancelled", "authorized"};
  const qsizetype i = t.indexOf(s.trimmed().toLower());
  return i <= 0 ? TMercadoPagoRefundStatus::mrsNone : TMercadoPagoRefundStatus(i);
}

TKitPIXStatusCobranca MercadoPagoStatusCobranca(TMercadoPagoPaymentStatus s)
{
  using S = TMercadoPagoPaymentStatus;
  switch (s) {
  case S::mpsPending:
  case S::mpsAuthorized:
  case S::mpsInProcess:
  case S::mpsInMediation: return TKitPIXStatusCobranca::stcATIVA;
  case S::mpsApproved: return TKitPIXStatusCobranca::stcCONCLUIDA;
  case S::mpsRejected: return TKitPIXStatusCobranca::stcREMOVIDA_PELO_PSP;
  case S::mpsCancelled:
  case S::mpsRefunded: return TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  default: return TKitPIXStatusCobranca::stcNENHUM;
  }
}

TKitPIXStatusDevolucao MercadoPagoStatusDevolucao(TMercadoPagoRefundStatus s)
{
  using S = TMercadoPagoRefundStatus;
  switch (s) {
  case S::mrsApproved: return TKitPIXStatusDevolucao::stdDEVOLVIDO;
  case S::mrsInProcess: return TKitPIXStatusDevolucao::stdEM_PROCESSAMENTO;
  case S::mrsRejected:
  case S::mrsCancelled: return TKitPIXStatusDevolucao::stdNAO_REALIZADO;
  default: return TKitPIXStatusDevolucao::stdNENHUM;
  }
}

TKitPSPMercadoPago::TKitPSPMercadoPago()
{
  NomeComponente = QStringLiteral("Mercado Pago");
  SetIsBacen(false);
  for (TKitPIXSchema* s : std::initializer_list<TKitPIXSchema*>{&epCob->CobsConsultadas, &epCob->CobSolicitada, &epCob->CobGerada,
                                                                &epCob->CobRevisada, &epCob->CobCompleta})
    s->SetIsBacen(false);
  QuandoAcessarEndPoint = [](const QString& e, QString&, QString& metodo) {
    if (e != QLatin1String("/pix") && e != QLatin1String("/cob")) return;
    if (metodo == QLatin1String("PUT"))
      metodo = QStringLiteral("POST");
    else if (metodo == QLatin1String("PATCH"))
      metodo = QStringLiteral("PUT");
  };
  QuandoReceberRespostaEndPoint = [this](const QString& e, const QString& u, const QString& m, int& c, QByteArray& b) {
    AoReceber(e, u, m, c, b);
  };
}

void TKitPSPMercadoPago::SetAccessToken(const QString& v) { DefineToken(v, TDateTime()); }

void TKitPSPMercadoPago::Clear()
{
  TKitPSP::Clear();
  for (TKitJson* j : {&PagamentoSolicitado, &PagamentoGerado, &PagamentosConsultados, &PagamentoAtualizado,
                      &ReembolsoSolicitado, &ReembolsoGerado, &ResponseError})
    *j = TKitJson();
}

QString TKitPSPMercadoPago::ObterURLAmbientePadrao(TKitPixCDAmbiente) { return {}; }

QString TKitPSPMercadoPago::CalcularEndPointPath(const QString&, const QString& endPoint)
{
  return endPoint == QLatin1String("/cob") || endPoint == QLatin1String("/pix") ? QStringLiteral("/v1/payments") : QString();
}

void TKitPSPMercadoPago::ConfigurarParametrosPath(const QString& metodo, const QString& endPoint)
{
  if (metodo == QLatin1String("PUT") && endPoint == QLatin1String("/cob")) URLPathParams.clear();
  if (metodo == QLatin1String("PUT") && endPoint == QLatin1String("/pix"))
    URLPathParams = QStringList{URLPathParams.value(0), QStringLiteral("refunds")};
  if (metodo == QLatin1String("GET")) {
    for (QString& p : URLPathParams)
      if (p == QLatin1String("devolucao")) p = QStringLiteral("refunds");
    if (URLQueryParams.Count() > 1) URLPathParams << QStringLiteral("search");
  }
}

void TKitPSPMercadoPago::ConfigurarParametrosURL(const QString& metodo, const QString& endPoint)
{
  if (metodo != QLatin1String("GET") || endPoint != QLatin1String("/cob") || URLQueryParams.Count() <= 1) return;
  TKitQueryParams q;
  q.Add(QStringLiteral("sort"), QStringLiteral("date_created"));
  q.Add(QStringLiteral("criteria"), QStringLiteral("asc"));
  for (int i = 0; i < 2; ++i) {
    const auto& [n, v] = URLQueryParams.Itens()[i];
    if (n == QLatin1String("inicio"))
      q.Add(QStringLiteral("begin_date"), ComZonaLocal(v));
    else if (n == QLatin1String("fim"))
      q.Add(QStringLiteral("end_date"), ComZonaLocal(v));
    else
      q.Add(n, v);
  }
  URLQueryParams = q;
}

void TKitPSPMercadoPago::ConfigurarBody(const QString& metodo, const QString& endPoint, QString& corpo)
{
  if (metodo == QLatin1String("PUT") && endPoint == QLatin1String("/pix")) {
    ReembolsoGerado = TKitJson();
    ReembolsoSolicitado = TKitJson::Objeto();
    const Currency v = epPix->DevolucaoSolicitada.valor;
    if (v != Currency()) ReembolsoSolicitado.Poe(QStringLiteral("amount"), NumeroMp(v));
    corpo = ReembolsoSolicitado.Compacto();
    return;
  }
  if (endPoint != QLatin1String("/cob")) return;
  PagamentoGerado = PagamentoSolicitado = PagamentoAtualizado = PagamentosConsultados = TKitJson();
  if (metodo == QLatin1String("PUT") || metodo == QLatin1String("POST")) {
    const TKitPIXCobSolicitada& s = epCob->CobSolicitada;
    TKitJson p = TKitJson::Objeto();
    if (s.valor.original != Currency()) p.Poe(QStringLiteral("transaction_amount"), NumeroMp(s.valor.original));
    p.Poe(QStringLiteral("payment_method_id"), TextoMp(QStringLiteral("pix")));
    if (s.calendario.expiracao > 0) {
      // The expiry carries the offset the machine really has at that moment.
      const TDateTime exp(bv::Now().Val + double(s.calendario.expiracao) / 86400.0);
      p.Poe(QStringLiteral("date_of_expiration"), TextoMp(PIXDataHoraZonada(exp, PIXBiasLocal(exp))));
    }
    TKitJson payer = TKitJson::Objeto();
    payer.Poe(QStringLiteral("email"), TextoMp(EmailPagador));
    if (!s.devedor.nome().isEmpty()) payer.Poe(QStringLiteral("first_name"), TextoMp(s.devedor.nome()));
    TKitJson ident = TKitJson::Objeto();
    if (!s.devedor.cpf().isEmpty())
      ident.Poe(QStringLiteral("type"), TextoMp(QStringLiteral("CPF")));
    else if (!s.devedor.cnpj().isEmpty())
      ident.Poe(QStringLiteral("type"), TextoMp(QStringLiteral("CNPJ")));
    ident.Poe(QStringLiteral("number"), TextoMp(!s.devedor.cpf().isEmpty() ? s.devedor.cpf() : s.devedor.cnpj()));
    payer.Poe(QStringLiteral("identification"), ident);
    p.Poe(QStringLiteral("payer"), payer);
    PagamentoSolicitado = p;
    corpo = p.Compacto();
  } else if (metodo == QLatin1String("PATCH")) {
    const TKitPIXCobRevisada& r = epCob->CobRevisada;
    TKitJson u = TKitJson::Objeto();
    TMercadoPagoPaymentStatus st = TMercadoPagoPaymentStatus::mpsNone;
    switch (r.status) {
    case TKitPIXStatusCobranca::stcATIVA: st = TMercadoPagoPaymentStatus::mpsPending; break;
    case TKitPIXStatusCobranca::stcCONCLUIDA: st = TMercadoPagoPaymentStatus::mpsApproved; break;
    case TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR:
    case TKitPIXStatusCobranca::stcREMOVIDA_PELO_PSP: st = TMercadoPagoPaymentStatus::mpsCancelled; break;
    default: break;
    }
    if (st != TMercadoPagoPaymentStatus::mpsNone) u.Poe(QStringLiteral("status"), TextoMp(MercadoPagoPaymentStatusToString(st)));
    if (r.valor.original != Currency()) u.Poe(QStringLiteral("transaction_amount"), NumeroMp(r.valor.original));
    PagamentoAtualizado = u;
    corpo = u.Compacto();
  }
}

void TKitPSPMercadoPago::ConfigurarHeaders(const QString& metodo, const QString& url)
{
  TKitPSP::ConfigurarHeaders(metodo, url);
  if (metodo == QLatin1String("POST") && url.contains(QLatin1String("/v1/payments")))
    Http.Cabecalhos.append(qMakePair(QByteArray("X-Idempotency-Key"), PIXGuidRegistro(false).toLatin1()));
}

void TKitPSPMercadoPago::AoReceber(const QString& endPoint, const QString& url, const QString& metodo, int& codigo,
                                   QByteArray& corpo)
{
  const QString m = metodo.toUpper();
  if (codigo != 200 && codigo != 201 && codigo != 202) {
    ResponseError = corpo.trimmed().isEmpty() ? TKitJson::Objeto() : TKitJson::LeObjeto(QString::fromUtf8(corpo));
    return;
  }
  const auto le = [&corpo]() { return corpo.trimmed().isEmpty() ? TKitJson::Objeto() : TKitJson::LeObjeto(QString::fromUtf8(corpo)); };
  TKitJson pix;
  if (endPoint == QLatin1String("/pix")) {
    if (m == QLatin1String("GET")) {
      PagamentoGerado = le();
      pix = PixDePagamento(PagamentoGerado);
    } else if (url.contains(QLatin1String("/refunds"))) {
      ReembolsoGerado = le();
      pix = DevolucaoDeReembolso(ReembolsoGerado);
    } else {
      return;
    }
  } else if (endPoint == QLatin1String("/cob")) {
    if (m == QLatin1String("PUT")) {
      PagamentoGerado = le();
      pix = TKitJson::Objeto();
      const QString st =
          StatusCobrancaTexto(MercadoPagoStatusCobranca(StringToMercadoPagoPaymentStatus(PagamentoGerado.Texto(QStringLiteral("status")))));
      if (!st.isEmpty()) pix.Poe(QStringLiteral("status"), TextoMp(st));
      TKitJson valor = TKitJson::Objeto();
      valor.Poe(QStringLiteral("original"), TextoMp(PIXFormatarValor(ValorMp(PagamentoGerado, QStringLiteral("transaction_amount"))))); 
      pix.Poe(QStringLiteral("valor"), valor);
    } else if (m == QLatin1String("POST")) {
      PagamentoGerado = le();
      pix = CobDePagamento(PagamentoGerado, false);
      codigo = 201;
    } else if (m == QLatin1String("GET") && URLQueryParams.Count() < 2) {
      PagamentoGerado = le();
      pix = CobDePagamento(PagamentoGerado, true);
    } else if (m == QLatin1String("GET")) {
      PagamentosConsultados = le();
      pix = TKitJson::Objeto();
      TKitJson cobs = TKitJson::Lista();
      if (const TKitJson* r = PagamentosConsultados.Membro(QStringLiteral("results")); r && r->EhLista())
        for (int i = 0; i < r->Count(); ++i) cobs.Adiciona(CobDePagamento(r->Item(i), true));
      pix.Poe(QStringLiteral("cobs"), cobs);
    } else {
      return;
    }
  } else {
    return;
  }
  corpo = pix.Compacto().toUtf8();
}

void TKitPSPMercadoPago::TratarRetornoComErro(int codigo, const QByteArray& corpo, TKitPIXProblema& problema)
{
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("TratarRetornoComErro( %1 )").arg(codigo));
  if (codigo == 401) TKitPSP::TratarRetornoComErro(codigo, {}, problema); // clears the flag and the problem
  problema.Clear();
  if (corpo.trimmed().isEmpty()) {
    AtribuirErroHTTPProblema(problema);
    return;
  }
  try {
    ResponseError = TKitJson::LeObjeto(QString::fromUtf8(corpo));
    problema.title = ResponseError.Texto(QStringLiteral("error"));
    problema.status = int(ResponseError.Inteiro(QStringLiteral("status")));
    problema.detail = ResponseError.Texto(QStringLiteral("message"));
  } catch (const bv::Exception&) {
  }
}

} // namespace kit::pix
