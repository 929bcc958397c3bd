#pragma once
// The formula of a calculated report column: numbers ("," or "." decimals), + - * /, parentheses, the
// functions ABS(x), ROUND(x; n), MIN(a; b), MAX(a; b), and "Caption" for the value of a visible numeric
// column of the report (caption matched without regard to case). Nothing else is accepted: the formula
// is read once into a tree and evaluated per row, never handed to SQL or a script engine.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace bv::retaguarda::relatorio {

class TFormula {
public:
  // Captions: the columns the formula may name. Raises "Fórmula Inválida: <reason>" for anything else.
  static TFormula Le(const QString& formula, const QStringList& captions);

  // The value for a row; Valor(i) gives the value of Campos()[i]. Empty for a division by zero or a
  // missing value.
  std::optional<double> Calcula(const std::function<std::optional<double>(int)>& Valor) const;
  // The captions named, as given to Le (index = what Calcula asks for).
  const QStringList& Campos() const { return campos_; }

  struct No;

private:
  std::shared_ptr<const No> raiz_;
  QStringList campos_;
};

} // namespace bv::retaguarda::relatorio
