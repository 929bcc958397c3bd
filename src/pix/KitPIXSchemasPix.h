/*
 * Models received PIX as nested value objects that can be cleared, tested for content, copied and
 * turned into or out of JSON. A query result holds its parameters and an array of payments; each
 * payment owns its value components and an array of refunds, and a refund extends the refund
 * request. Nested members are held by value, so Assign copies them through their own assignment,
 * and most get their JSON name where they are declared. Fields with a rule on their content are
 * private behind setters, and the rest are public.
 */
#pragma once
// A received PIX with its value components and refunds, the refund request, and the list query of
// received PIX.
#include "pix/KitPIXSchemasGrupos.h"

namespace kit::pix {

// The two times of a refund, each kept with its own bias; a time and its bias are written and read
// as a pair.
class TKitPIXHorario : public TKitPIXSchema {
public:
  explicit TKitPIXHorario(const QString& nomeObjeto = QStringLiteral("horario")) : TKitPIXSchema(nomeObjeto)
  {
    Clear();
  }
  TDateTime solicitacao, liquidacao;
  int solicitacao_Bias = 0, liquidacao_Bias = 0;
  void Assign(const TKitPIXHorario& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// Also the base of TKitPIXDevolucao, which runs these JSON hooks on its own object, so the keys
// used here must not clash with the refund's.
class TKitPIXDevolucaoSolicitada : public TKitPIXSchema {
public:
  explicit TKitPIXDevolucaoSolicitada(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto)
  {
    // The qualified name spells out what a virtual call in a constructor does anyway: this class's
    // Clear runs, not that of a derived class, whose members do not exist yet.
    TKitPIXDevolucaoSolicitada::Clear();
  }
  const QString& descricao() const { return descricao_; }
  // Longer text is cut, not rejected: of 150 characters the first 140 stay.
  void Setdescricao(const QString& v) { descricao_ = v.left(140); }
  TKitPIXNaturezaDevolucao natureza = TKitPIXNaturezaDevolucao::ndNENHUMA;
  Currency valor;
  // Copies only the request part: given a TKitPIXDevolucao, its id, reason, status and times are
  // left behind.
  void Assign(const TKitPIXDevolucaoSolicitada& o) { TKitPIXDevolucaoSolicitada::operator=(o); }
  // The section "DevolucaoSolicitada" (descricao, naturezaDevolucao as an ordinal, valor) of INI content
  // or an INI file.
  void LoadFromIni(const QString& ini);
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString descricao_;
};

class TKitPIXDevolucao : public TKitPIXDevolucaoSolicitada {
public:
  explicit TKitPIXDevolucao(const QString& nomeObjeto = {}) : TKitPIXDevolucaoSolicitada(nomeObjeto)
  {
    // The base constructor has already cleared the request part; this call goes through it again
    // together with the members added here.
    TKitPIXDevolucao::Clear();
  }
  const QString& id() const { return id_; }
  // Trimmed; in Central Bank mode 1 to 35 letters and digits.
  void Setid(const QString& v);
  const QString& motivo() const { return motivo_; }
  void Setmotivo(const QString& v) { motivo_ = v.left(140); }
  QString rtrId;
  TKitPIXStatusDevolucao status = TKitPIXStatusDevolucao::stdNENHUM;
  TKitPIXHorario horario;
  void Assign(const TKitPIXDevolucao& o) { *this = o; }
  // Allows a copy when the caller holds only a TKitPIXSchema reference, where Assign needs the
  // refund type at compile time.
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXDevolucao>(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString id_, motivo_;
};
using TKitPIXDevolucoes = TKitPIXSchemaArrayDe<TKitPIXDevolucao>;

// A single amount under a name of its own. Unset is zero here, so the two cannot be told apart,
// unlike in TKitPIXSaqueTroco.
class TKitPIXValor : public TKitPIXSchema {
public:
  explicit TKitPIXValor(const QString& nomeObjeto) : TKitPIXSchema(nomeObjeto) {}
  Currency valor;
  void Assign(const TKitPIXValor& o) { *this = o; }
  void Clear() override { valor = Currency(); }
  bool IsEmpty() const override { return valor == Currency(); }
  void DoWriteToJSon(TKitJson& o) const override { EscreveValor(o, QStringLiteral("valor"), valor, true); }
  void DoReadFromJSon(const TKitJson& o) override { valor = LeValor(o, QStringLiteral("valor")); }
};

// Withdrawal or change: valor and the provider's ISPB are -1 while not set.
class TKitPIXSaqueTroco : public TKitPIXSchema {
public:
  TKitPIXSaqueTroco(const QString& nomeObjeto, const QString& nomePrestador)
      : TKitPIXSchema(nomeObjeto), nomePrestador_(nomePrestador)
  {
    Clear();
  }
  Currency valor = Currency(-1);
  bool modalidadeAlteracao = false;
  TKitPIXModalidadeAgente modalidadeAgente = TKitPIXModalidadeAgente::maNENHUM;
  int32_t prestadorDoServicoDeSaque() const { return prestador_; }
  void SetprestadorDoServicoDeSaque(int32_t v);
  void Assign(const TKitPIXSaqueTroco& o) { *this = o; }
  void Clear() override;
  // Only modalidadeAgente decides: an amount or a provider set without it still counts as empty,
  // which TKitPIXComponentesValor::IsEmpty takes over.
  bool IsEmpty() const override { return modalidadeAgente == TKitPIXModalidadeAgente::maNENHUM; }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  // JSON key of the provider's ISPB, taken from the constructor and used for both writing and
  // reading, so the two directions agree.
  TKitNomeFixo nomePrestador_;
  int32_t prestador_ = -1;
};

// The parts of a payment's amount. No total is derived from them; TKitPIX::valor is a separate
// field with its own key.
class TKitPIXComponentesValor : public TKitPIXSchema {
public:
  explicit TKitPIXComponentesValor(const QString& nomeObjeto = QStringLiteral("componentesValor"))
      : TKitPIXSchema(nomeObjeto)
  {
    Clear();
  }
  TKitPIXValor original{QStringLiteral("original")};
  TKitPIXSaqueTroco saque{QStringLiteral("saque"), QStringLiteral("prestadorDeServicoDeSaque")};
  TKitPIXSaqueTroco troco{QStringLiteral("troco"), QStringLiteral("prestadorDeServicoDeSaque")};
  TKitPIXValor juros{QStringLiteral("juros")};
  TKitPIXValor multa{QStringLiteral("multa")};
  TKitPIXValor abatimento{QStringLiteral("abatimento")};
  TKitPIXValor desconto{QStringLiteral("desconto")};
  void Assign(const TKitPIXComponentesValor& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIX : public TKitPIXSchema {
public:
  explicit TKitPIX(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) { Clear(); }
  const QString& endToEndId() const { return endToEndId_; }
  void SetendToEndId(const QString& v);
  const QString& txid() const { return txid_; }
  void Settxid(const QString& v);
  Currency valor;
  TKitPIXComponentesValor componentesValor;
  const QString& chave() const { return chave_; }
  void Setchave(const QString& v);
  // A single time with its bias, whereas the horario of a refund is an object holding two times.
  TDateTime horario;
  int horario_Bias = 0;
  const QString& infoPagador() const { return infoPagador_; }
  void SetinfoPagador(const QString& v) { infoPagador_ = v.left(140); }
  TKitPIXDevolucoes devolucoes{QStringLiteral("devolucoes")};
  void Assign(const TKitPIX& o) { *this = o; }
  // Lets a payment be copied through a base reference, as TKitPIXDevolucao does for refunds; both
  // classes are array elements.
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIX>(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString endToEndId_, txid_, chave_, infoPagador_;
};
using TKitPIXArray = TKitPIXSchemaArrayDe<TKitPIX>;

// The filters of a listing of received PIX: a period, and optionally a txid, presence flags, a CPF
// or CNPJ and the paging.
class TKitPIXParametrosConsultaPix : public TKitPIXSchema {
public:
  explicit TKitPIXParametrosConsultaPix(const QString& nomeObjeto = QStringLiteral("parametros"))
      : TKitPIXSchema(nomeObjeto)
  {
    Clear();
  }
  TDateTime inicio, fim;
  const QString& txid() const { return txid_; }
  void Settxid(const QString& v);
  bool txIdPresente = false, devolucaoPresente = false;
  const QString& cpf() const { return cpf_; }
  const QString& cnpj() const { return cnpj_; }
  // The flag picks the kind of document, false for a CPF and true for a CNPJ. Setting one leaves
  // the other as it was.
  void Setcpf(const QString& v) { cpf_ = PIXDocumentoChecado(v, false); }
  void Setcnpj(const QString& v) { cnpj_ = PIXDocumentoChecado(v, true); }
  TKitPIXPaginacao paginacao;
  void Assign(const TKitPIXParametrosConsultaPix& o) { *this = o; }
  void Clear() override;
  // Reports content even right after Clear, so the result does not show whether a filter was set.
  bool IsEmpty() const override { return false; }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString txid_, cpf_, cnpj_;
};

// The query's parameters together with the payments found. Both members work on the same JSON
// object, under the names "parametros" and "pix".
class TKitPIXConsultados : public TKitPIXSchema {
public:
  explicit TKitPIXConsultados(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXParametrosConsultaPix parametros;
  TKitPIXArray pix{QStringLiteral("pix")};
  void Assign(const TKitPIXConsultados& o) { *this = o; }
  void Clear() override
  {
    parametros.Clear();
    pix.Clear();
  }
  // A listing that found no payments is still a result, so it does not count as empty.
  bool IsEmpty() const override { return false; }
  void DoWriteToJSon(TKitJson& o) const override
  {
    parametros.WriteToJSon(o);
    pix.WriteToJSon(o);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    parametros.ReadFromJSon(o);
    pix.ReadFromJSon(o);
  }
};

} // namespace kit::pix
