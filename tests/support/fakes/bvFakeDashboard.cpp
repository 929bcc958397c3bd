/*
 * Checks dashboard uploads strictly and keeps the documents it accepts. The HTTPS server hands
 * each request to Trata, which tests the address, headers, body encoding, batch size and document
 * fields in that order; the first broken rule is noted in rejeicoes and answered 400. A request
 * that passes is counted, and the test's Status function may then still turn it into a simulated
 * failure. Documents are recorded only for a 2xx answer.
 */
#include "support/fakes/bvFakeDashboard.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <zlib.h>

namespace bvtest::fakes {

namespace {

// Adding 16 to the window bits makes zlib accept the gzip format only. True needs a complete
// stream with nothing after it: cut-off input ends the loop with an error code, and trailing bytes
// leave avail_in above zero.
bool Gunzip(const QByteArray& in, QByteArray& out)
{
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  char buf[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buf, int(sizeof buf - z.avail_out));
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END && z.avail_in == 0;
}

} // namespace

FakeDashboard::FakeDashboard(const CertificadosTeste& certificados) : https(certificados)
{
  https.ConexoesPersistentes(true);
  https.RespondeCom([this](const RequisicaoHttp& r) { return Trata(r); });
}

RespostaHttp FakeDashboard::Trata(const RequisicaoHttp& r)
{
  auto recusa = [&](const QString& motivo) {
    rejeicoes.Add(motivo);
    RespostaHttp a;
    a.Status = 400;
    a.Corpo = motivo.toUtf8();
    return a;
  };
  if (r.Metodo != "POST" || r.Caminho != "/dashboard/Receber") return recusa(QStringLiteral("recurso ") + r.Alvo);
  if (r.Cabecalho("Content-Type") != "text/plain") return recusa(QStringLiteral("Content-Type"));
  if (r.Cabecalho("Accept") != "application/json") return recusa(QStringLiteral("Accept"));
  if (r.Cabecalho("dados_emitente") != "0") return recusa(QStringLiteral("dados_emitente"));
  if (r.Cabecalho("testar_imei") != "nao") return recusa(QStringLiteral("testar_imei"));
  // The key arrives percent-encoded and is decoded before the comparison; the other headers are
  // compared as they come.
  if (QByteArray::fromPercentEncoding(r.Cabecalho("apikeydashboard")) != ApiKey.toUtf8())
    return recusa(QStringLiteral("apikeydashboard"));
  QByteArray texto = r.Corpo;
  bool compactado = false;
  // A JSON text starts with a brace or bracket, which Base64 never contains, so the first
  // character tells the two forms apart.
  if (!texto.startsWith('{') && !texto.startsWith('[')) {
    QByteArray g;
    if (!Gunzip(QByteArray::fromBase64(texto, QByteArray::AbortOnBase64DecodingErrors), g))
      return recusa(QStringLiteral("corpo nem JSON nem Base64 de gzip"));
    texto = g;
    compactado = true;
  }
  const qsizetype tamanho = QString::fromUtf8(texto).size();
  // The length is counted in UTF-16 units of the unpacked text, not in bytes: "ç" counts once
  // though it takes two bytes. 2047 must come plain and 2048 compressed; either form on the wrong
  // side is refused.
  if (compactado != (tamanho >= 2048)) return recusa(QStringLiteral("compactação com %1 caracteres").arg(tamanho));
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
  if (erro.error != QJsonParseError::NoError) return recusa(QStringLiteral("JSON: ") + erro.errorString());
  QJsonArray lista;
  if (doc.isArray()) {
    lista = doc.array();
    // A single document has to come as an object, so an array of one is refused, as is one of 26.
    if (lista.size() < 2 || lista.size() > 25) return recusa(QStringLiteral("lote de %1").arg(lista.size()));
  } else {
    lista.append(doc.object());
  }
  const QString cnpj = QString::fromUtf8(r.Cabecalho("cnpj_emitente"));
  for (const QJsonValue& v : lista) {
    const QJsonObject m = v.toObject().value(QStringLiteral("movimento")).toObject();
    if (m.value(QStringLiteral("chave_integracao")).toString().isEmpty()) return recusa(QStringLiteral("sem chave"));
    if (m.value(QStringLiteral("cnpj_emitente")).toString() != cnpj) return recusa(QStringLiteral("cnpj_emitente"));
  }
  // Refused requests returned earlier and do not use up a number, so Status(1) is for the first
  // well-formed one.
  const int n = ++pedidos;
  RespostaHttp a;
  a.AtrasoMs = AtrasoMs;
  a.TipoConteudo = "application/json";
  a.Status = Status ? Status(n) : 200;
  if (a.Status < 200 || a.Status > 299) {
    a.Corpo = CorpoRecusa.isEmpty() ? QByteArray("{\"erro\":\"falha simulada\"}") : CorpoRecusa;
    return a;
  }
  for (const QJsonValue& v : lista) {
    Documento d;
    d.Json = v.toObject();
    d.Chave = d.Json.value(QStringLiteral("movimento")).toObject().value(QStringLiteral("chave_integracao")).toString();
    d.Compactado = compactado;
    d.TamanhoLote = int(lista.size());
    documentos.Add(d);
  }
  a.Corpo = "{\"sucesso\":true}";
  return a;
}

} // namespace bvtest::fakes
