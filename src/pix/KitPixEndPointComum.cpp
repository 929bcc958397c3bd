#include "pix/KitPixEndPointComum.h"

#include "pix/KitPIXSchemasGrupos.h"

namespace kit::pix {

QString PIXParametroInvalido(const QString& nome)
{
  return QStringLiteral("Parâmetros %1 inválido ou não informado").arg(nome);
}

QString PIXObjetoNaoPreenchido(const QString& nome)
{
  return QStringLiteral("Objeto %1 não preenchido").arg(nome);
}

bool PIXEnviarEndPoint(TKitPixEndPoint& ep, const QString& metodo, int sucesso, TKitPIXSchema* resposta)
{
  TKitPSP* psp = ep.PSP();
  int codigo = 0;
  QByteArray corpo;
  psp->AcessarEndPoint(metodo, ep.EndPoint(), codigo, corpo);
  if (codigo != sucesso) {
    psp->TratarRetornoComErro(codigo, corpo, ep.Problema);
    return false;
  }
  if (resposta) {
    // An answer that is no JSON object is refused whole; the schema's own rules raise as they read.
    resposta->Clear();
    const TKitJson o = psp->LerRespostaJson(corpo);
    try {
      resposta->ReadFromJSon(o);
    } catch (const EKitPixException& e) {
      psp->RegistrarErroERelancar(e);
    }
  }
  return true;
}

void PIXCorpoEndPoint(TKitPSP* psp, const QString& metodo, const QString& endPoint, QString corpo)
{
  psp->ConfigurarBody(metodo, endPoint, corpo);
  psp->Http.Documento = corpo.toUtf8();
  psp->Http.TipoMime = "application/json";
}

bool PIXPedir(TKitPixEndPoint& ep, const QString& metodo, int sucesso, TKitPIXSchema* resposta,
              const QStringList& caminho, const QString& corpo)
{
  ep.Clear();
  TKitPSP* psp = ep.PSP();
  psp->PrepararHTTP();
  psp->URLPathParams << caminho;
  if (!corpo.isEmpty()) PIXCorpoEndPoint(psp, metodo, ep.EndPoint(), corpo);
  return PIXEnviarEndPoint(ep, metodo, sucesso, resposta);
}

bool PIXConsultarCobrancas(TKitPixEndPoint& ep, TKitPIXSchema& resposta, TDateTime inicio, TDateTime fim,
                           const QString& cpfCnpj, bool locationPresente, TKitPIXStatusCobranca status,
                           int pagAtual, int itensPorPagina)
{
  ep.Clear();
  TKitPSP* psp = ep.PSP();
  psp->PrepararHTTP();
  TKitQueryParams& q = psp->URLQueryParams;
  PIXAdicionaPeriodo(q, inicio, fim);
  PIXAdicionaDocumento(q, cpfCnpj);
  q.Add(QStringLiteral("locationPresente"),
        locationPresente ? QStringLiteral("true") : QStringLiteral("false"));
  if (status != TKitPIXStatusCobranca::stcNENHUM)
    q.Add(QStringLiteral("status"), PIXStatusCobrancaToString(status));
  PIXAdicionaPaginacao(q, pagAtual, itensPorPagina);
  return PIXEnviarEndPoint(ep, QStringLiteral("GET"), 200, &resposta);
}

void PIXAdicionaPeriodo(TKitQueryParams& q, TDateTime inicio, TDateTime fim)
{
  const auto texto = [](TDateTime dt) { return dt.Val == 0 ? QString() : PIXDataHora(dt); };
  q.Add(QStringLiteral("inicio"), texto(inicio));
  q.Add(QStringLiteral("fim"), texto(fim));
}

void PIXAdicionaDocumento(TKitQueryParams& q, const QString& cpfCnpj)
{
  QString d;
  for (QChar c : cpfCnpj)
    if (c.isLetterOrNumber() && c.unicode() < 128) d += c.toUpper();
  if (d.isEmpty()) return;
  const bool cnpj = d.size() > 11;
  q.Add(cnpj ? QStringLiteral("cnpj") : QStringLiteral("cpf"), PIXDocumentoChecado(d, cnpj));
}

void PIXAdicionaPaginacao(TKitQueryParams& q, int pagAtual, int itensPorPagina, bool negativos)
{
  if (pagAtual > 0 || (negativos && pagAtual != 0))
    q.Add(QStringLiteral("paginacao.paginaAtual"), QString::number(pagAtual));
  if (itensPorPagina > 0 || (negativos && itensPorPagina != 0))
    q.Add(QStringLiteral("paginacao.itensPorPagina"), QString::number(itensPorPagina));
}

QString PIXDataLog(TDateTime dt)
{
  return bv::ToQDateTime(dt).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

void PIXPreencheCopiaECola(TKitPSP* psp, QString& copiaECola, const QString& location)
{
  TKitPixCD* pixcd = psp->KitPixCD();
  if (!copiaECola.trimmed().isEmpty() || !pixcd || location.isEmpty() || pixcd->Recebedor.Nome().isEmpty() ||
      pixcd->Recebedor.Cidade().isEmpty())
    return;
  try {
    copiaECola = pixcd->GerarQRCodeDinamico(location);
  } catch (...) {
  }
}

} // namespace kit::pix
