#pragma once
// What every endpoint shares: the refusal texts, sending a prepared request, a JSON body, the query
// members of a list (document, paging), the dates of a log line and the copy-and-paste text of a charge.
#include "pix/KitPixCD.h"

namespace kit::pix {

// "Parâmetros <nome> inválido ou não informado" and "Objeto <nome> não preenchido".
QString PIXParametroInvalido(const QString& nome);
QString PIXObjetoNaoPreenchido(const QString& nome);

// Sends the prepared request and reads the answer into the schema (when given) on the success status,
// or the problem otherwise.
bool PIXEnviarEndPoint(TKitPixEndPoint& ep, const QString& metodo, int sucesso, TKitPIXSchema* resposta);
// Puts a JSON body as the driver adjusts it.
void PIXCorpoEndPoint(TKitPSP* psp, const QString& metodo, const QString& endPoint, QString corpo);
// The whole of a request: the endpoint's answers cleared, the request prepared with the path members and
// the JSON body (when not empty), sent and its answer read (PIXEnviarEndPoint).
bool PIXPedir(TKitPixEndPoint& ep, const QString& metodo, int sucesso, TKitPIXSchema* resposta,
              const QStringList& caminho = {}, const QString& corpo = {});
// The charges of a period, immediate (/cob) or due-dated (/cobv), by document, location and status, a
// page at a time, into resposta.
bool PIXConsultarCobrancas(TKitPixEndPoint& ep, TKitPIXSchema& resposta, TDateTime inicio, TDateTime fim,
                           const QString& cpfCnpj, bool locationPresente, TKitPIXStatusCobranca status,
                           int pagAtual, int itensPorPagina);

// The period of a list: "inicio" and "fim" always, a zero date as an empty text.
void PIXAdicionaPeriodo(TKitQueryParams& q, TDateTime inicio, TDateTime fim);
// The letters and digits of a document, checked as a CPF or a CNPJ, as the query member it goes to.
void PIXAdicionaDocumento(TKitQueryParams& q, const QString& cpfCnpj);
// The paging members, each when positive (with negativos, when not zero).
void PIXAdicionaPaginacao(TKitQueryParams& q, int pagAtual, int itensPorPagina, bool negativos = false);
QString PIXDataLog(TDateTime dt);

// Fills an empty copy-and-paste text of a created charge from its location, when the receiver is known;
// a text that cannot be made is left empty.
void PIXPreencheCopiaECola(TKitPSP* psp, QString& copiaECola, const QString& location);

} // namespace kit::pix
