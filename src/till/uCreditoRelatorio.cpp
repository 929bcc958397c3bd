/*
 * Hands back one fixed line of text, the same on each call.
 */
#include "till/uCreditoRelatorio.h"

QString bv::relatorios::TextoCredito()
{
  return QStringLiteral("TaliscopePDV - Sistema de Automação Comercial");
}
