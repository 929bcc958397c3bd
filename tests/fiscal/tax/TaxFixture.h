#pragma once
// Inputs of one calculation and an in-memory rule provider for the tax engine tests.

#include "fiscal/tax/MotorFiscal.Engine.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const Currency& c, std::ostream* os)
{
  *os << c.ToString().toStdString();
}
inline Currency C(const char* s)
{
  Currency c;
  if (!Currency::TryParse(QString::fromLatin1(s), c)) ADD_FAILURE() << "bad literal " << s;
  return c;
}

namespace taxtest {

using namespace motorfiscal;

// Rules held in memory; counts every question and keeps each one as a line ("CST 000").
class ProvedorMemoria final : public IProvedorRegrasRT {
public:
  QHash<QString, TRegraCST> Csts;
  QHash<QString, TRegraClassTrib> Classes;
  TAliquotasRT Aliquotas{C("0.9"), C("0.1"), Currency(), Currency()};
  int Perguntas = 0;
  QStringList Vistas;

  TRegraCST ObterCST(const QString& c) override
  {
    ++Perguntas;
    Vistas << QStringLiteral("CST ") + c;
    return Csts.value(c);
  }
  TRegraClassTrib ObterClassTrib(const QString& c) override
  {
    ++Perguntas;
    Vistas << QStringLiteral("ClassTrib ") + c;
    return Classes.value(c);
  }
  TAliquotasRT ObterAliquotasVigentes(TDateTime d, const QString& uf, const QString& mun) override
  {
    ++Perguntas;
    Vistas << QStringLiteral("Aliquotas %1 %2 %3").arg(QString::number(d.Val, 'f', 2), uf, mun);
    return Aliquotas;
  }
};

struct Entrada {
  TItemFiscal Item;
  TPerfilFiscal Emit, Dest;
  TOperacaoFiscal Op;
  std::shared_ptr<ProvedorMemoria> Prov = std::make_shared<ProvedorMemoria>();

  std::unique_ptr<TResultadoFiscal> Calcula() const
  {
    return TMotorFiscal(Prov).Calcular(Item, Emit, Dest, Op);
  }
};

} // namespace taxtest
