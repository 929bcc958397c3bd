/*
 * Holds the JSON bodies of immediate charges as schema objects that write themselves to a TKitJson
 * and read themselves back. Two chains grow from TKitPIXCobBase: the request, which the revision
 * extends with a status, and the copy-and-paste base, which the created charge and then the
 * complete charge extend. Each level of these chains overrides Clear, IsEmpty and the two JSON
 * methods, so a field added at one level has to be handled in all four there. Texts with a length
 * or format rule sit behind setters, while nested groups are public members that are changed in
 * place.
 */
#pragma once
// Immediate charges ("cob"): the request, the revision, the charge as created, the complete charge with
// its received PIX, and the list answer.
#include "pix/KitPIXSchemasLocation.h"
#include "pix/KitPIXSchemasPix.h"

namespace kit::pix {

class TKitPIXInfoAdicional : public TKitPIXSchema {
public:
  explicit TKitPIXInfoAdicional(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  const QString& nome() const { return nome_; }
  const QString& valor() const { return valor_; }
  // Trims before it cuts, so blanks in front do not use up the 50 characters. The value is cut at
  // 200 but keeps its blanks.
  void Setnome(const QString& v) { nome_ = v.trimmed().left(50); }
  void Setvalor(const QString& v) { valor_ = v.left(200); }
  void Assign(const TKitPIXInfoAdicional& o) { *this = o; }
  // Lets code that knows only the base type copy an item. In this header the classes kept in
  // TKitPIXSchemaArrayDe lists, this one and TKitPIXCobCompleta, override it.
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXInfoAdicional>(o); }
  void Clear() override
  {
    nome_.clear();
    valor_.clear();
  }
  // An item with a name but no value, or the reverse, counts as filled.
  bool IsEmpty() const override { return nome_.isEmpty() && valor_.isEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString nome_, valor_;
};

// At most 50 items.
class TKitPIXInfoAdicionalArray : public TKitPIXSchemaArrayDe<TKitPIXInfoAdicional> {
public:
  explicit TKitPIXInfoAdicionalArray(const QString& nomeArray = QStringLiteral("infoAdicionais"))
      : TKitPIXSchemaArrayDe(nomeArray)
  {
  }
  // The first item whose name equals the given one without regard to case; nullptr else.
  TKitPIXInfoAdicional* Find(const QString& nome) const;

protected:
  void AntesDeAdicionar() override;
};

// Withdrawal or change asked with a charge; written as saque, or else troco, never both.
class TKitPIXRetirada : public TKitPIXSchema {
public:
  explicit TKitPIXRetirada(const QString& nomeObjeto = QStringLiteral("retirada")) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXSaqueTroco saque{QStringLiteral("saque"), QStringLiteral("prestadorDoServicoDeSaque")};
  TKitPIXSaqueTroco troco{QStringLiteral("troco"), QStringLiteral("prestadorDoServicoDeSaque")};
  void Assign(const TKitPIXRetirada& o) { *this = o; }
  void Clear() override
  {
    saque.Clear();
    troco.Clear();
  }
  // One filled side is enough for the group to count as filled.
  bool IsEmpty() const override { return saque.IsEmpty() && troco.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXCobValor : public TKitPIXSchema {
public:
  // A virtual call in a constructor reaches this class's own Clear, not an override in a derived
  // class.
  explicit TKitPIXCobValor(const QString& nomeObjeto = QStringLiteral("valor")) : TKitPIXSchema(nomeObjeto) { Clear(); }
  Currency original;
  bool modalidadeAlteracao = false;
  TKitPIXRetirada retirada;
  void Assign(const TKitPIXCobValor& o) { *this = o; }
  void Clear() override;
  // The modalidadeAlteracao flag takes no part in the test: an amount of zero with the flag set
  // and no withdrawal still counts as empty.
  bool IsEmpty() const override { return original == Currency() && retirada.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXCobBase : public TKitPIXSchema {
public:
  // The qualified call shows which Clear runs: the derived part does not exist yet at this point,
  // so no override further down could be reached. The request, the revision and the created charge
  // therefore clear again in their own constructors.
  explicit TKitPIXCobBase(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) { TKitPIXCobBase::Clear(); }
  const QString& chave() const { return chave_; }
  // A PIX key by PIXValidarChave, stored as given.
  void Setchave(const QString& v);
  const QString& solicitacaoPagador() const { return solicitacaoPagador_; }
  // QString::left counts UTF-16 units, so a character stored as a surrogate pair, such as an
  // emoji, uses two of the 140.
  void SetsolicitacaoPagador(const QString& v) { solicitacaoPagador_ = v.left(140); }
  TKitPIXInfoAdicionalArray infoAdicionais;
  // Reads INI content or an INI file into the request, without clearing it first; nothing here.
  virtual void LoadFromIni(const QString&) {}
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

protected:
  QString chave_, solicitacaoPagador_;
};

class TKitPIXCobSolicitada : public TKitPIXCobBase {
public:
  explicit TKitPIXCobSolicitada(const QString& nomeObjeto = {}) : TKitPIXCobBase(nomeObjeto)
  {
    TKitPIXCobSolicitada::Clear();
  }
  TKitPIXCalendarioCobSolicitada calendario{QStringLiteral("calendario")};
  TKitPIXDevedor devedor;
  TKitPIXLocationCobSolicitada loc;
  TKitPIXCobValor valor;
  // The assignment is not virtual. Called on a revision through this class, it copies the request
  // part and leaves the status of the revision as it was.
  void Assign(const TKitPIXCobSolicitada& o) { TKitPIXCobSolicitada::operator=(o); }
  // The section "CobSolicitada" (keys chave, solicitacaoPagador, expiracao, valorOriginal,
  // modalidadeAlteracao, devedorCPF, devedorCNPJ, devedorNome) and the sections infoAdicionais001,
  // infoAdicionais002 ... up to the first missing one.
  void LoadFromIni(const QString& ini) override;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

protected:
  // Takes the section name as a parameter because request and revision use the same keys under
  // different section names.
  void LeSecaoIni(const QString& ini, const QString& secao);
};

class TKitPIXCobRevisada : public TKitPIXCobSolicitada {
public:
  explicit TKitPIXCobRevisada(const QString& nomeObjeto = {}) : TKitPIXCobSolicitada(nomeObjeto)
  {
    TKitPIXCobRevisada::Clear();
  }
  TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM;
  void Assign(const TKitPIXCobRevisada& o) { *this = o; }
  // The section "CobRevisada" with the keys of CobSolicitada and "status" (an ordinal).
  void LoadFromIni(const QString& ini) override;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// Sits between the base and the created charge, so that the immediate request, which derives
// straight from TKitPIXCobBase, has no copy-and-paste text.
class TKitPIXCobBaseCopiaCola : public TKitPIXCobBase {
public:
  explicit TKitPIXCobBaseCopiaCola(const QString& nomeObjeto = {}) : TKitPIXCobBase(nomeObjeto) {}
  QString pixCopiaECola;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// Not derived from the request, although both have calendario, devedor, loc and valor: calendario
// and loc have other types here, so an answer cannot be passed where a request is expected.
class TKitPIXCobGerada : public TKitPIXCobBaseCopiaCola {
public:
  explicit TKitPIXCobGerada(const QString& nomeObjeto = {}) : TKitPIXCobBaseCopiaCola(nomeObjeto)
  {
    TKitPIXCobGerada::Clear();
  }
  TKitPIXCalendarioCobGerada calendario{QStringLiteral("calendario")};
  TKitPIXDevedor devedor;
  TKitPIXLocationCompleta loc;
  TKitPIXCobValor valor;
  const QString& txId() const { return txId_; }
  // Trimmed; in Central Bank mode 26 to 35 letters and digits.
  void SettxId(const QString& v);
  int32_t revisao() const { return revisao_; }
  // A negative revision is raised to 0: -1 is stored as 0, 3 stays 3.
  void Setrevisao(int32_t v) { revisao_ = v < 0 ? 0 : v; }
  // A plain text beside the loc group; setting one does not change the other.
  QString location;
  TKitPIXStatusCobranca status = TKitPIXStatusCobranca::stcNENHUM;
  // Called on a complete charge through this class, it copies the fields of the created charge and
  // leaves the pix list untouched.
  void Assign(const TKitPIXCobGerada& o) { TKitPIXCobGerada::operator=(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString txId_;
  int32_t revisao_ = 0;
};

class TKitPIXCobCompleta : public TKitPIXCobGerada {
public:
  explicit TKitPIXCobCompleta(const QString& nomeObjeto = {}) : TKitPIXCobGerada(nomeObjeto) {}
  TKitPIXArray pix{QStringLiteral("pix")};
  void Assign(const TKitPIXCobCompleta& o) { *this = o; }
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXCobCompleta>(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};
using TKitPIXCobCompletaArray = TKitPIXSchemaArrayDe<TKitPIXCobCompleta>;

class TKitPIXCobsConsultadas : public TKitPIXSchema {
public:
  explicit TKitPIXCobsConsultadas(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXParametrosConsultaCob parametros;
  TKitPIXCobCompletaArray cobs{QStringLiteral("cobs")};
  void Assign(const TKitPIXCobsConsultadas& o) { *this = o; }
  void Clear() override
  {
    parametros.Clear();
    cobs.Clear();
  }
  bool IsEmpty() const override { return parametros.IsEmpty() && cobs.IsEmpty(); }
  // Both parts get the same object and add themselves to it; this class has no member of its own
  // to write.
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
