#pragma once
// The PIX charge interface, one object per program run, created at login into TDM1.bvPixCD.
#include <memory>

class TRespostaTEF;

class ibvPixCD {
public:
  virtual ~ibvPixCD() = default;
  // Prepares the object from the PIX configuration.
  virtual void Inicializa() = 0;
  virtual bool Ativo() = 0;
  virtual std::unique_ptr<TRespostaTEF> EfetuaPagamento(double ValorOperacao) = 0;
  virtual std::unique_ptr<TRespostaTEF> EstornarPagamento(int CodRespostaTef) = 0;
};
