#pragma once
#include <QString>
#include <stdexcept>

namespace bv {

// Root of the program's own errors: a Portuguese message the operator may read.
class Exception : public std::runtime_error {
public:
  explicit Exception(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const noexcept { return message_; }

private:
  QString message_;
};

// A text or value that does not convert to the asked kind.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// A value of a kind that cannot take part in the operation.
class EVariantError : public Exception {
public:
  using Exception::Exception;
};

// Arithmetic that has no result: a division by zero, a value out of range, not a number.
class EMathError : public Exception {
public:
  using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
  EZeroDivide() : EMathError(QStringLiteral("Divisão por zero")) {}
  using EMathError::EMathError;
};

class EOverflow : public EMathError {
public:
  EOverflow() : EMathError(QStringLiteral("Estouro de ponto flutuante")) {}
  using EMathError::EMathError;
};

class EInvalidOp : public EMathError {
public:
  EInvalidOp() : EMathError(QStringLiteral("Operação de ponto flutuante inválida")) {}
  using EMathError::EMathError;
};

// Message of any caught exception, ours or the standard library's.
QString ExceptionMessage(const std::exception& e);

} // namespace bv
