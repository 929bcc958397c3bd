#pragma once
// The loading window double: its state, and what it was asked, in order ("mostra", "fecha" and each text
// given), the texts also on their own.
#include "frame/uCarregando.h"

#include <QStringList>

namespace bvtest {

class IndicadorTeste final : public bv::app::IndicadorCarregando {
public:
  void Cria() override { existe = true; }
  void Mostra() override { chamadas << QStringLiteral("mostra"); }
  void Fecha() override
  {
    existe = false;
    chamadas << QStringLiteral("fecha");
  }
  bool Existe() const override { return existe; }
  void DefineTexto(const QString& t) override
  {
    chamadas << t;
    textos << t;
  }

  bool existe = false;
  QStringList chamadas;
  QStringList textos;
};

} // namespace bvtest
