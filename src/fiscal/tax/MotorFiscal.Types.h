#pragma once
// Enumerations, the tax set and the tax-reform rule records of the tax engine.

#include "platform/rtl/Currency.h"

#include <QString>
#include <cstdint>

namespace motorfiscal {

enum class TRegimeTributario : uint8_t { rtSimplesNacional, rtNormal };
enum class TTipoDocumento : uint8_t { tdNFe, tdNFCe, tdNFSe, tdCTe, tdNFCom, tdOutro };
enum class TFinalidadeOperacao : uint8_t {
  foRevenda,
  foConsumoFinal,
  foAtivoImobilizado,
  foIndustrializacao
};
enum class TTipoImposto : uint8_t { tiIPI, tiICMS, tiDIFAL, tiPISCOFINS, tiISS, tiIS, tiIBSCBS, tiRetencoes };
enum class TModoIPI : uint8_t { miPercentual, miPorUnidade };
enum class TModalidadeBCST : uint8_t { mbMargemValorAgregado, mbPauta, mbPrecoTabelado, mbValorOperacao };
enum class TRegimePISCOFINS : uint8_t { rpcCumulativo, rpcNaoCumulativo };

// A set of TTipoImposto, member n at bit n.
class TTributos {
public:
  constexpr TTributos() = default;
  constexpr TTributos(std::initializer_list<TTipoImposto> membros)
  {
    for (auto m : membros)
      bits_ |= Bit(m);
  }
  static constexpr TTributos FromByte(uint8_t b)
  {
    TTributos t;
    t.bits_ = b;
    return t;
  }
  constexpr uint8_t Byte() const { return bits_; }
  constexpr bool Contem(TTipoImposto m) const { return (bits_ & Bit(m)) != 0; }
  constexpr TTributos& Inclui(TTipoImposto m)
  {
    bits_ |= Bit(m);
    return *this;
  }
  constexpr TTributos& Exclui(TTipoImposto m)
  {
    bits_ &= uint8_t(~Bit(m));
    return *this;
  }
  friend constexpr bool operator==(TTributos, TTributos) = default;

private:
  static constexpr uint8_t Bit(TTipoImposto m) { return uint8_t(1u << unsigned(m)); }
  uint8_t bits_ = 0;
};

struct TRegraCST {
  QString Cst;
  bool IndIBSCBS = false;
  bool IndRedBC = false;
  bool IndRedAliq = false;
  bool IndTransfCred = false;
  bool IndDif = false;
  bool IndAjusteCompet = false;
  bool IndIBSCBSMono = false;
  bool IndCredPresIBSZFM = false;
  friend bool operator==(const TRegraCST&, const TRegraCST&) = default;
};

struct TRegraClassTrib {
  QString CClassTrib;
  QString Cst;
  Currency PRedIBS;
  Currency PRedCBS;
  bool IndTribRegular = false;
  bool IndCredPresOper = false;
  bool IndEstornoCred = false;
  bool MonofasiaPadrao = false;
  bool MonofasiaRetidaAnt = false;
  bool MonofasiaSujeitaRetencao = false;
  bool IndPercentualDiferencaBioCombustivel = false;
  QString TipoAliquota;
  int32_t Anexo = 0;
  friend bool operator==(const TRegraClassTrib&, const TRegraClassTrib&) = default;
};

struct TAliquotasRT {
  Currency PCBS;
  Currency PIBSUF;
  Currency PIBSMun;
  Currency PIS;
  friend bool operator==(const TAliquotasRT&, const TAliquotasRT&) = default;
};

} // namespace motorfiscal
