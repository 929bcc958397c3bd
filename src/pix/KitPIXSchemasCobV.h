/*
 * Models the JSON groups of due-date charges as classes that share one contract: clear, test for
 * emptiness, write into a JSON object and read back from it. A charge embeds its calendar, payer,
 * location and value, and the value in turn embeds the rules for fine, interest, abatement and
 * discount. The requested charge is extended by the revised one and the generated charge by the
 * complete one, which adds the payments. The list answer sits on top, pairing the query parameters
 * with an array of complete charges and passing every call on to both.
 */
#pragma once
// Due-date charges ("/cobv"): a due date, a validity after it, and the value rules for fine, interest,
// abatement and discounts. The modalities travel as their positions.
#include "pix/KitPIXSchemasCob.h"

namespace kit::pix {

// The position is the number on the wire, so inserting or reordering an entry changes what
// existing charges mean: pvmPercentual goes out as 2 and must come back as 2.
enum class TKitPIXValoresModalidade { pvmNenhum, pvmValorFixo, pvmPercentual };
// Positions 1 to 4 are the calendar-day forms and 5 to 8 repeat them in the same order for
// business days, so pjmPercentualMesDiasCorridos is 3 and pjmPercentualMesDiasUteis is 7.
enum class TKitPIXJurosModalidade {
  pjmNenhum, pjmValorDiasCorridos, pjmPercentualDiaDiasCorridos, pjmPercentualMesDiasCorridos,
  pjmPercentualAnoDiasCorridos, pjmValorDiasUteis, pjmPercentualDiaDiasUteis, pjmPercentualMesDiasUteis,
  pjmPercentualAnoDiasUteis
};
// Calendar and business days alternate here (3 and 4 by amount, 5 and 6 by percentage), unlike the
// interest list, so a position can't be carried from one enum to the other.
enum class TKitPIXDescontoModalidade {
  pdmNenhum, pdmValorFixo, pdmPercentual, pdmValorDiaCorrido, pdmValorDiaUtil, pdmPercentualDiaCorrido,
  pdmPercentualDiaUtil
};

class TKitPIXCalendarioCobVBase : public TKitPIXSchema {
public:
  explicit TKitPIXCalendarioCobVBase(const QString& nomeObjeto = QStringLiteral("calendario")) : TKitPIXSchema(nomeObjeto) {}
  TDateTime criacao;
  int criacao_Bias = 0;
  // The due date is private so that a change has to pass through the setter, which drops the time
  // of day.
  TDateTime dataDeVencimento() const { return vencimento_; }
  void SetdataDeVencimento(TDateTime v); // the date alone
  int32_t validadeAposVencimento = 0;
  void Assign(const TKitPIXCalendarioCobVBase& o) { TKitPIXCalendarioCobVBase::operator=(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  TDateTime vencimento_;
};
using TKitPIXCalendarioCobVSolicitada = TKitPIXCalendarioCobVBase;
using TKitPIXCalendarioCobVGerada = TKitPIXCalendarioCobVBase;

// A fine or an abatement (modalidade of TKitPIXValoresModalidade), or interest (TKitPIXJurosModalidade).
template <class M>
class TKitPIXRegraValor : public TKitPIXSchema {
public:
  // The name has no default because the same type serves several JSON keys; the owner decides
  // whether this is a fine, an abatement or interest.
  explicit TKitPIXRegraValor(const QString& nomeObjeto) : TKitPIXSchema(nomeObjeto) {}
  // M(0) must be the "none" entry of whichever enum is used; Clear and IsEmpty rely on it as well.
  M modalidade = M(0);
  // An amount or a percentage, depending on modalidade; the number alone doesn't tell which.
  Currency valorPerc;
  void Assign(const TKitPIXRegraValor& o) { *this = o; }
  void Clear() override
  {
    modalidade = M(0);
    valorPerc = Currency();
  }
  // A modality without a value still counts as content, and so does a value without a modality.
  bool IsEmpty() const override { return int(modalidade) == 0 && valorPerc == Currency(); }
  void DoWriteToJSon(TKitJson& o) const override
  {
    EscreveInteiro(o, QStringLiteral("modalidade"), int(modalidade));
    // A zero or negative value leaves the key out, so modality 1 with value 0 hands over the
    // modality alone.
    if (valorPerc > Currency()) EscreveValor(o, QStringLiteral("valorPerc"), valorPerc, true);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    // The reverse of the cast in the write: 2 read into a TKitPIXModalidadeValor gives
    // pvmPercentual, while in TKitPIXJuros the same 2 gives pjmPercentualDiaDiasCorridos.
    modalidade = M(o.Inteiro(QStringLiteral("modalidade")));
    valorPerc = LeValor(o, QStringLiteral("valorPerc"));
  }
};
using TKitPIXModalidadeValor = TKitPIXRegraValor<TKitPIXValoresModalidade>;
using TKitPIXJuros = TKitPIXRegraValor<TKitPIXJurosModalidade>;

class TKitPIXDescontoDataFixa : public TKitPIXSchema {
public:
  explicit TKitPIXDescontoDataFixa(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  TDateTime data() const { return data_; }
  void Setdata(TDateTime v); // the date alone
  Currency valorPerc;
  void Assign(const TKitPIXDescontoDataFixa& o) { *this = o; }
  // Virtual counterpart of Assign, for callers that hold the objects as TKitPIXSchema references.
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXDescontoDataFixa>(o); }
  void Clear() override;
  // Both parts are needed for a discount to count: a date with value 0 is empty, and so is a value
  // of 5.00 without a date.
  bool IsEmpty() const override { return data_.Val == 0 || valorPerc == Currency(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  TDateTime data_;
};

// At most three fixed-date discounts.
class TKitPIXDescontosDataFixa : public TKitPIXSchemaArrayDe<TKitPIXDescontoDataFixa> {
public:
  explicit TKitPIXDescontosDataFixa(const QString& nomeArray = QStringLiteral("descontoDataFixa"))
      : TKitPIXSchemaArrayDe(nomeArray)
  {
  }
  // Written whole, also items that count as empty.
  void WriteToJSon(TKitJson& objeto) const override;

protected:
  void AntesDeAdicionar() override;
};

// In the PIX standard, modalities 1 and 2 use the dated list and 3 to 6 use the single valorPerc;
// the class has room for both forms.
class TKitPIXDesconto : public TKitPIXSchema {
public:
  explicit TKitPIXDesconto(const QString& nomeObjeto = QStringLiteral("desconto")) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXDescontoModalidade modalidade = TKitPIXDescontoModalidade::pdmNenhum;
  Currency valorPerc;
  TKitPIXDescontosDataFixa descontosDataFixa;
  void Assign(const TKitPIXDesconto& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXCobVValor : public TKitPIXSchema {
public:
  explicit TKitPIXCobVValor(const QString& nomeObjeto = QStringLiteral("valor")) : TKitPIXSchema(nomeObjeto) {}
  Currency original;
  // Abatement and fine have the same type, so the name given here is what keeps their JSON keys
  // apart.
  TKitPIXModalidadeValor abatimento{QStringLiteral("abatimento")};
  TKitPIXDesconto desconto;
  TKitPIXJuros juros{QStringLiteral("juros")};
  TKitPIXModalidadeValor multa{QStringLiteral("multa")};
  void Assign(const TKitPIXCobVValor& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXCobVSolicitada : public TKitPIXCobBaseCopiaCola {
public:
  explicit TKitPIXCobVSolicitada(const QString& nomeObjeto = {}) : TKitPIXCobBaseCopiaCola(nomeObjeto) {}
  TKitPIXCalendarioCobVSolicitada calendario;
  TKitPIXDadosDevedor devedor;
  TKitPIXLocationCobSolicitada loc;
  TKitPIXCobVValor valor;
  // Copies the members of this level. Called on a TKitPIXCobVRevisada through a reference to this
  // class, it leaves status as it was.
  void Assign(const TKitPIXCobVSolicitada& o) { TKitPIXCobVSolicitada::operator=(o); }
  // The section "CobVSolicitada" and the sections infoAdicionais001, 002 ..., without clearing first.
  void LoadFromIni(const QString& ini) override;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

protected:
  // Takes the section name as a parameter and is protected, so a derived class can run it on a
  // section of its own.
  void LeSecaoIni(const QString& ini, const QString& secao, bool completa);
};

// A revision carries the same groups as a request plus a status; stcNENHUM stands for no status
// chosen.
class TKitPIXCobVRevisada : public TKitPIXCobVSolicitada {
public:
  explicit TKitPIXCobVRevisada(const QString& nomeObjeto = {}) : TKitPIXCobVSolicitada(nomeObjeto) {}
  TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM;
  void Assign(const TKitPIXCobVRevisada& o) { *this = o; }
  void LoadFromIni(const QString& ini) override;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// Repeats calendar, payer and value instead of deriving from the requested charge, because loc has
// another type and a receiver is added. A function that takes a TKitPIXCobVSolicitada therefore
// doesn't accept this class.
class TKitPIXCobVGerada : public TKitPIXCobBaseCopiaCola {
public:
  explicit TKitPIXCobVGerada(const QString& nomeObjeto = {}) : TKitPIXCobBaseCopiaCola(nomeObjeto) {}
  TKitPIXCalendarioCobVGerada calendario;
  TKitPIXDadosDevedor devedor;
  TKitPIXDadosRecebedor recebedor;
  TKitPIXLocationCompleta loc;
  TKitPIXCobVValor valor;
  const QString& txId() const { return txId_; }
  void SettxId(const QString& v); // trimmed; in Central Bank mode 26 to 35 letters and digits
  int32_t revisao() const { return revisao_; }
  // Negative revisions are stored as 0, so -1 becomes 0 without an exception.
  void Setrevisao(int32_t v) { revisao_ = v < 0 ? 0 : v; }
  TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM;
  void Assign(const TKitPIXCobVGerada& o) { TKitPIXCobVGerada::operator=(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString txId_;
  int32_t revisao_ = 0;
};

class TKitPIXCobVCompleta : public TKitPIXCobVGerada {
public:
  explicit TKitPIXCobVCompleta(const QString& nomeObjeto = {}) : TKitPIXCobVGerada(nomeObjeto) {}
  TKitPIXArray pix{QStringLiteral("pix")};
  void Assign(const TKitPIXCobVCompleta& o) { *this = o; }
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXCobVCompleta>(o); }
  void Clear() override
  {
    pix.Clear();
    TKitPIXCobVGerada::Clear();
  }
  // A charge with nothing but payments is not empty.
  bool IsEmpty() const override { return TKitPIXCobVGerada::IsEmpty() && pix.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override
  {
    // The inherited fields go straight into this object; pix then adds itself to the same object
    // under its own name.
    TKitPIXCobVGerada::DoWriteToJSon(o);
    pix.WriteToJSon(o);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    TKitPIXCobVGerada::DoReadFromJSon(o);
    pix.ReadFromJSon(o);
  }
};
using TKitPIXCobVCompletaArray = TKitPIXSchemaArrayDe<TKitPIXCobVCompleta>;

class TKitPIXCobsVConsultadas : public TKitPIXSchema {
public:
  explicit TKitPIXCobsVConsultadas(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXParametrosConsultaCob parametros;
  TKitPIXCobVCompletaArray cobs{QStringLiteral("cobs")};
  void Assign(const TKitPIXCobsVConsultadas& o) { *this = o; }
  void Clear() override
  {
    parametros.Clear();
    cobs.Clear();
  }
  // An answer that found no charges still isn't empty when its parameters came back.
  bool IsEmpty() const override { return parametros.IsEmpty() && cobs.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override
  {
    parametros.WriteToJSon(o);
    cobs.WriteToJSon(o);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    parametros.ReadFromJSon(o);
    cobs.ReadFromJSon(o);
  }
};

} // namespace kit::pix
