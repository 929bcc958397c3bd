#pragma once
// Interest and fines of the marked open instalments at the till, worked out in memory before each total
// is shown and stored with each instalment when it is settled. Unmarked rows are never changed.
#include "persistence/bvEntidade.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <vector>

// One open instalment of the settlement list, with its mark and the charges worked out for it.
struct TParcelaReceber final : bv::TbvEntidade {
  BV_ENTIDADE
  bool Marcado = false;
  int32_t Codcontasarecebeer = 0;
  int32_t Codcliente = 0;
  QString Documento;
  TDate Dataemissao;
  TDate Datavencimento;
  Currency Valor;
  int32_t Codplanoconta = 0;
  int32_t Codvenda = 0;
  int32_t Codpedidovenda = 0;
  // Charges (written only for marked rows).
  Currency Valorjuros, Valorjurostotal, Valormulta, Valordesconto, Valordescontoporcentagem;
  double Porcentagemjuros = 0, Porcentagemjurostotal = 0, Porcentagemdesconto = 0;
  Currency Valortotal;
};

// The shop's settings of interest and fines (configuracao, each null as 0 or false). Aberta false: they
// could not be read, and no charge is worked out.
struct TConfigFinanc {
  bool Aberta = false;
  double JurosDia = 0;    // percent: per day, or a monthly rate spread over 30 days in the simple mode
  double JurosTotal = 0;  // flat percent of the value
  double ValorMulta = 0;  // fixed fine shared among the marked instalments
  double PorcMulta = 0;   // percent fine of an overdue instalment
  bool JurosSimples = false;
};

class TEncargosReceber {
public:
  TEncargosReceber() = delete;

  // Every step in order at the reference date (the payment date).
  static void RecalculaEncargos(std::vector<TParcelaReceber>& Parcelas, const TConfigFinanc& Config, TDate Referencia);
  static void ZeraEncargos(std::vector<TParcelaReceber>& Parcelas);
  static void CalculaJurosMulta(std::vector<TParcelaReceber>& Parcelas, const TConfigFinanc& Config, TDate Referencia);
  static void CalculaJurosTotal(std::vector<TParcelaReceber>& Parcelas, const TConfigFinanc& Config);
  static void CalculaMultaValor(std::vector<TParcelaReceber>& Parcelas, const TConfigFinanc& Config);
  static void CalculaValorTotal(std::vector<TParcelaReceber>& Parcelas);
  // The value of the marked rows whose value is above 0.
  static Currency TotalValorMarcado(const std::vector<TParcelaReceber>& Parcelas);
};
