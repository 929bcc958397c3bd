/*
 * Carries out one HTTPS exchange for the facade: it turns the object's request fields and the
 * facade's connection settings into a request, sends it, and copies the answer back into the
 * response fields. Failures leave whatever arrived in those fields before an exception is raised,
 * so callers can still read status and body.
 */
#include "fiscal/nfe/signing/KitDFeHttpCurl.h"

#include "fiscal/nfe/signing/KitDFeOpenSSL.h"
#include "platform/net/bvHttpsCliente.h"

namespace kit {

std::unique_ptr<TDFeSSLHttpClass> NovoHttpCurl(TDFeSSL* ADFeSSL) { return std::make_unique<TDFeHttpCurl>(ADFeSSL); }

void TDFeHttpCurl::Execute()
{
  ConfigurarConexao();
  lastError_.clear();
  bv::net::RequisicaoHttps req;
  req.Metodo = Method.toLatin1();
  req.Url = URL;
  req.Corpo = DataReq;
  if (!MimeType.isEmpty()) {
    QByteArray tipo = MimeType.toLatin1();
    // SOAP 1.2 carries its action in the content type.
    if (!SoapAction.isEmpty() && tipo.startsWith("application/soap+xml")) tipo += ";action=\"" + SoapAction.toLatin1() + '"';
    req.Cabecalhos.append({"Content-Type", tipo});
  }
  // Exactly one place carries the action: a SOAP 1.2 type already has it as a parameter, so the
  // separate header is left to other types.
  if (!SoapAction.isEmpty() && !MimeType.startsWith(QLatin1String("application/soap+xml")))
    req.Cabecalhos.append({"SOAPAction", '"' + SoapAction.toLatin1() + '"'});
  for (const auto& [nome, valor] : HeaderReq.Itens()) req.Cabecalhos.append({nome.toLatin1(), valor.toLatin1()});
  req.CaCertificados = FpDFeSSL->ArquivoCA;
  req.ProxyHost = FpDFeSSL->ProxyHost;
  req.ProxyPort = FpDFeSSL->ProxyPort;
  req.ProxyUser = FpDFeSSL->ProxyUser;
  req.ProxyPass = FpDFeSSL->ProxyPass;
  req.TempoLimiteMs = FpDFeSSL->TimeOut;
  // Any choice other than LT_TLSv1_3 becomes a minimum of TLS 1.2.
  req.Tls = FpDFeSSL->SSLType == LT_TLSv1_3 ? bv::net::TlsMinimo::Tls13 : bv::net::TlsMinimo::Tls12;
  req.Cancelar = &cancelar_;
  if (FpDFeSSL->UseCertificateHTTP) {
    FpDFeSSL->CarregarCertificadoSeNecessario();
    // Only the OpenSSL crypto class can hand out PEM; with another class the request goes without
    // a client certificate.
    if (auto* openssl = dynamic_cast<TDFeOpenSSL*>(&FpDFeSSL->SSLCryptClass())) {
      req.CertificadoPem = openssl->CertificadoPEM();
      req.ChavePem = openssl->ChavePrivadaPEM();
    }
  }
  bv::net::RespostaHttps parcial;
  try {
    const bv::net::RespostaHttps r = bv::net::ExecutaHttpsMantida(req, &parcial);
    Apaga(req.ChavePem);
    DataResp = r.Corpo;
    FpHTTPResultCode = r.Status;
    for (const auto& [n, v] : r.Cabecalhos) HeaderResp.AddHeader(QString::fromLatin1(n), QString::fromLatin1(v));
  } catch (const bv::net::EHttps& e) {
    Apaga(req.ChavePem);
    DataResp = parcial.Corpo;
    FpHTTPResultCode = parcial.Status;
    FpInternalErrorCode = e.CodigoInterno;
    lastError_ = e.Message();
    if (e.TempoEsgotado) throw EKitDFeExceptionTimeOut(e.Message());
    throw EKitDFeException(e.Message());
  }
}

} // namespace kit
