#pragma once
// The device register as the till uses it: its own entry at the start of the payment-terminal client,
// the payment terminal that serves it, and the service version of a device.
#include "entities/company/DTO.Dispositivos.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_Dispositivos {
public:
  TController_Dispositivos() = delete;

  static inline const QString ModalidadePdv = QStringLiteral("PDV");
  static inline const QString ModalidadeTerminal = QStringLiteral("Terminal Recebimento");

  // A data-access object on `conn`, or on the default connection when it is null.
  static bv::ibvDAO<TDispositivos> GetDao(bv::db::Connection* conn = nullptr);

  // The whole row of the device; a new entity with Coddispositivos 0 when none. Owned by the caller.
  static std::unique_ptr<TDispositivos> GetDispositivo(const QString& imei,
                                                       bv::db::Connection* conn = nullptr);
  // The IMEI of the active device with this code; empty for a code of 0 or less (no query) or none.
  static QString GetImeiDispositivo(int32_t codDispositivo, bv::db::Connection* conn = nullptr);
  // Whether the device works with version 2 of the payment-terminal service; false when it has no row,
  // true without a read while the unified-database flag is set.
  static bool UsaWsV2(const QString& imei, bv::db::Connection* conn = nullptr);
  // The IMEI of the payment terminal serving the till: the active one its own row names, else an active
  // terminal assigned to the till, else empty. Returned as stored (not trimmed).
  static QString GetImeiTerminalRecebimento(int32_t codCaixa, bv::db::Connection* conn = nullptr);
  // Enters the device for the till, active, or takes over every row with this IMEI (creation time,
  // terminal link and service version kept).
  static void RegistraDispositivo(const QString& imei, int32_t codCaixa, const QString& modalidadeApp,
                                  bv::db::Connection* conn = nullptr);
  // When the till has no active payment terminal, moves one active terminal to it, taking it from the
  // till that held it (a shop with one terminal: it follows the till that starts). A till number of 0 or
  // less does nothing. True when the till has a terminal afterwards.
  static bool VinculaTerminalRecebimento(int32_t codCaixa, bv::db::Connection* conn = nullptr);
};
