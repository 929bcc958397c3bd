#pragma once
#include "platform/rtl/Exceptions.h"

namespace bv::db {

// An error of the database layer. Errors raised by a server carry the driver's message unchanged, with
// the SQLSTATE (PostgreSQL and MySQL) and the server's error number (MySQL; 0 on PostgreSQL).
class EDatabaseError : public bv::Exception {
public:
  enum class Kind { Other, UniqueViolation, ConnectionLost, ConnectFailed };

  explicit EDatabaseError(const QString& message) : bv::Exception(message) {}
  EDatabaseError(const QString& message, const QString& sqlState, int errorCode, Kind kind,
                 const QString& detail = {})
      : bv::Exception(message), sqlState_(sqlState), detail_(detail), errorCode_(errorCode), kind_(kind)
  {
  }

  const QString& SqlState() const noexcept { return sqlState_; }
  int ErrorCode() const noexcept { return errorCode_; }
  // The server's detail line (PostgreSQL "DETAIL:"), empty when there is none.
  const QString& Detail() const noexcept { return detail_; }
  Kind ErrorKind() const noexcept { return kind_; }
  // A unique or primary key already holds the value (SQLSTATE 23505, MySQL error 1062).
  bool IsUniqueViolation() const noexcept { return kind_ == Kind::UniqueViolation; }
  // The connection went away during the call; the next call connects again.
  bool IsConnectionLost() const noexcept { return kind_ == Kind::ConnectionLost; }

private:
  QString sqlState_;
  QString detail_;
  int errorCode_ = 0;
  Kind kind_ = Kind::Other;
};

// Raises Texto in place of E's message, keeping a database failure a database failure (its SQL state,
// detail and kind), so that the guard that ends it can tell it and log its state.
[[noreturn]] inline void Relanca(const std::exception& E, const QString& Texto)
{
  if (const auto* d = dynamic_cast<const EDatabaseError*>(&E))
    throw EDatabaseError(Texto, d->SqlState(), d->ErrorCode(), d->ErrorKind(), d->Detail());
  throw bv::Exception(Texto);
}

} // namespace bv::db
