#pragma once
// The status texts the issuing writes into nfce.status (the database mirrors them onto the sale and its
// payment lines); an empty status means no answer was stored yet. A sale whose document is issued
// ("Transmitida"), issued offline ("Contingência") or finished as an order ("Fechado") is final: it
// counts in every figure of its shift, its day and its till, and its stock goes out.
#include <QString>
#include <QStringList>

namespace nfcestatus {
inline const QString Transmitida = QStringLiteral("Transmitida");
inline const QString Cancelada = QStringLiteral("Cancelada");
inline const QString Inutilizada = QStringLiteral("Inutilizada");
// SEFAZ denied the document's use (110, 301, 302, 303): the number is spent and the sale undone.
inline const QString Denegada = QStringLiteral("Denegada");
inline const QString Contingencia = QStringLiteral("Contingência");
inline const QString ContingenciaInut = QStringLiteral("Contingência Inut.");
inline const QString Fechado = QStringLiteral("Fechado");

inline bool Final(const QString& status)
{
  return status == Transmitida || status == Contingencia || status == Fechado;
}

// The final statuses as a statement's list, for "status in <list>".
inline QString SqlFinais()
{
  return QStringLiteral("('%1', '%2', '%3')").arg(Transmitida, Contingencia, Fechado);
}

// An NFC-e issued, online or offline: a document the customer holds.
inline bool Emitida(const QString& status)
{
  return status == Transmitida || status == Contingencia;
}
inline QString SqlEmitidas()
{
  return QStringLiteral("('%1', '%2')").arg(Transmitida, Contingencia);
}
} // namespace nfcestatus
