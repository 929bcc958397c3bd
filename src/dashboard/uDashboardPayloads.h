#pragma once
// The builders of the dashboard's movement documents: a till sale finished or cancelled on the order
// route, a delivery, a table order. Each reads the current rows on the caller's (main) connection and
// returns a new document, or raises with what is missing.
#include "dashboard/DTO.DashboardMovimento.h"

#include <QString>

#include <memory>

namespace bv::dashboard {

std::unique_ptr<TDashboardMovimentoPayload> MontaPayloadVendaPdv(int32_t CodVenda, const QString& Operacao,
                                                                 const QString& Tipo);
std::unique_ptr<TDashboardMovimentoPayload> MontaPayloadEntrega(int32_t CodEntrega, const QString& Operacao);
std::unique_ptr<TDashboardMovimentoPayload> MontaPayloadMesa(int32_t CodMesa, int32_t CodPedido,
                                                             const QString& Operacao);

// Shared routines of the builders.
QString NormalizaTexto(const QString& s);
bv::Nullable<int32_t> InteiroOuNulo(int32_t n);
bv::Nullable<TDateTime> DataOuNula(double d);
QString InteiroParaTexto(int32_t n);
int32_t CodigoOperadorLogado();
QString NomeFuncionario(int32_t cod);
QString NomeOperadorLogado();
int32_t CodigoCaixaAtual();
QString ImeiDoCaixa(int32_t codcaixa);
QString CnpjEmitenteDashboard();
int32_t PrimeiroNumero(const QString& s);
// The company id queued with every document.
constexpr int32_t EmpresaIdDashboard()
{
  return 0;
}
QString NormalizaStatusDfe(const QString& s);
bool StatusDfeCancelado(const QString& s);
bool StatusDfeFechado(const QString& s);
QString ParteChaveIntegracao(const QString& s, const QString& padrao);
// The date part of d with the time of day of the text ("h:n", "h:n:s" or "h:n:s.zzz"); d when the text is
// no time; 0 when d is not above 0.
double CombinaDataHora(double d, const QString& hora);
// ISO 8601 local time with milliseconds and the offset from UTC ("Z" for none).
QString DataIsoComFuso(double d);

} // namespace bv::dashboard
