/*
 * Declares the building blocks that charge, recurrence and list schemas hold as members. Base
 * classes carry the fields and the JSON code, and thin derived classes give a role its own type or
 * default JSON name. Constructors of the field-holding classes end in Clear, so an object starts
 * out in the same state that Clear restores later. Payer, receiver and query documents are private
 * behind setters, whereas dates and counters are plain public fields.
 */
#pragma once
// The groups that several PIX schemas embed: charge and recurrence calendars, payer and receiver
// identification, paging and the charge-list parameters.
#include "pix/KitPIXSchemasBase.h"

namespace kit::pix {

// criacao and apresentacao are zoned date-times (bias in minutes west of UTC).
class TKitPIXCalendarioCobBase : public TKitPIXSchema {
public:
  // The virtual call resolves to this class's own Clear while the base is being built, so an
  // override in a derived class would not run here.
  explicit TKitPIXCalendarioCobBase(const QString& nomeObjeto) : TKitPIXSchema(nomeObjeto) { Clear(); }
  TDateTime criacao;
  int criacao_Bias = 0;
  TDateTime apresentacao;
  int apresentacao_Bias = 0;
  // Written as a date alone, without a bias, unlike the two moments above.
  TDateTime dataDeVencimento;
  // In the PIX standard, the lifetime of the charge in seconds, counted from its creation.
  int32_t expiracao = 0;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// Adds no field. The separate types for requested, generated and recurring charges keep Assign
// from taking the calendar of one kind for another.
class TKitPIXCalendarioCobSolicitada : public TKitPIXCalendarioCobBase {
public:
  using TKitPIXCalendarioCobBase::TKitPIXCalendarioCobBase;
  void Assign(const TKitPIXCalendarioCobSolicitada& o) { *this = o; }
};
class TKitPIXCalendarioCobGerada : public TKitPIXCalendarioCobBase {
public:
  using TKitPIXCalendarioCobBase::TKitPIXCalendarioCobBase;
  void Assign(const TKitPIXCalendarioCobGerada& o) { *this = o; }
};
class TKitPIXCalendarioCobR : public TKitPIXCalendarioCobBase {
public:
  using TKitPIXCalendarioCobBase::TKitPIXCalendarioCobBase;
  void Assign(const TKitPIXCalendarioCobR& o) { *this = o; }
};

class TKitPIXCalendarioRecBase : public TKitPIXSchema {
public:
  explicit TKitPIXCalendarioRecBase(const QString& nomeObjeto) : TKitPIXSchema(nomeObjeto) { Clear(); }
  TKitPIXPeriodicidade periodicidade = TKitPIXPeriodicidade::perNENHUM;
  // Written as dates; a time of day set here doesn't reach the JSON.
  TDateTime dataInicial, dataFinal;
  TDateTime dataExpiracaoSolicitacao; // plain date-time
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};
// Differs from the base by the default name and by an Assign that accepts its own type;
// TKitPIXCalendarioRecSolic follows the same pattern.
class TKitPIXCalendarioRec : public TKitPIXCalendarioRecBase {
public:
  explicit TKitPIXCalendarioRec(const QString& nomeObjeto = QStringLiteral("calendario"))
      : TKitPIXCalendarioRecBase(nomeObjeto)
  {
  }
  void Assign(const TKitPIXCalendarioRec& o) { *this = o; }
};
class TKitPIXCalendarioRecSolic : public TKitPIXCalendarioRecBase {
public:
  explicit TKitPIXCalendarioRecSolic(const QString& nomeObjeto = QStringLiteral("calendario"))
      : TKitPIXCalendarioRecBase(nomeObjeto)
  {
  }
  void Assign(const TKitPIXCalendarioRecSolic& o) { *this = o; }
};

// Nine texts, each checked when assigned through its setter (reading JSON stores them unchecked).
class TKitPIXDevedorRecebedorBase : public TKitPIXSchema {
public:
  explicit TKitPIXDevedorRecebedorBase(const QString& nomeObjeto) : TKitPIXSchema(nomeObjeto) { Clear(); }
  const QString& cnpj() const { return cnpj_; }
  const QString& cpf() const { return cpf_; }
  const QString& nome() const { return nome_; }
  const QString& nomeFantasia() const { return nomeFantasia_; }
  const QString& email() const { return email_; }
  const QString& logradouro() const { return logradouro_; }
  const QString& cidade() const { return cidade_; }
  const QString& cep() const { return cep_; }
  const QString& uf() const { return uf_; }
  void Setcnpj(const QString& v);
  void Setcpf(const QString& v);
  // The cut texts leave a value equal to the stored one alone: one read whole from an answer stays whole.
  void Setnome(const QString& v) { if (v != nome_) nome_ = v.left(200); }
  // A 250-character text is stored as its first 200. Assigning the same 250 again differs from the
  // stored text and simply yields those 200 once more.
  void SetnomeFantasia(const QString& v) { if (v != nomeFantasia_) nomeFantasia_ = v.left(200); }
  void Setemail(const QString& v);
  void Setlogradouro(const QString& v) { if (v != logradouro_) logradouro_ = v.left(200); }
  void Setcidade(const QString& v) { if (v != cidade_) cidade_ = v.left(200); }
  // Adjusts the length to eight instead of raising, in contrast to the setters for cnpj, cpf,
  // email and uf.
  void Setcep(const QString& v);
  void Setuf(const QString& v);
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  // Clear, IsEmpty, the write and the read name these nine one by one, so an added text has to be
  // entered in all four.
  QString cnpj_, cpf_, nome_, nomeFantasia_, email_, logradouro_, cidade_, cep_, uf_;
};

// Assign takes any TKitPIXDevedor, and the two classes derived from it inherit that, so payer data
// can be assigned to a receiver and the other way round.
class TKitPIXDevedor : public TKitPIXDevedorRecebedorBase {
public:
  explicit TKitPIXDevedor(const QString& nomeObjeto = QStringLiteral("devedor"))
      : TKitPIXDevedorRecebedorBase(nomeObjeto)
  {
  }
  void Assign(const TKitPIXDevedor& o) { *this = o; }
};
class TKitPIXDadosDevedor : public TKitPIXDevedor {
public:
  using TKitPIXDevedor::TKitPIXDevedor;
};
// Same fields as the payer; the default name is what puts them under "recebedor".
class TKitPIXDadosRecebedor : public TKitPIXDevedor {
public:
  explicit TKitPIXDadosRecebedor(const QString& nomeObjeto = QStringLiteral("recebedor"))
      : TKitPIXDevedor(nomeObjeto)
  {
  }
};

class TKitPIXPaginacao : public TKitPIXSchema {
public:
  explicit TKitPIXPaginacao(const QString& nomeObjeto = QStringLiteral("paginacao")) : TKitPIXSchema(nomeObjeto)
  {
    Clear();
  }
  int32_t itensPorPagina = 0, paginaAtual = 0, quantidadeDePaginas = 0, quantidadeTotalDeItens = 0;
  void Assign(const TKitPIXPaginacao& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// The payer's document as the list queries take it: letters and digits upper-cased, then the CPF or CNPJ
// check (its message raised).
QString PIXDocumentoChecado(const QString& v, bool cnpj);

class TKitPIXParametrosConsultaCob : public TKitPIXSchema {
public:
  explicit TKitPIXParametrosConsultaCob(const QString& nomeObjeto = QStringLiteral("parametros"))
      : TKitPIXSchema(nomeObjeto)
  {
    // Members are already constructed when the body runs, so Clear can safely reach into paginacao
    // too.
    Clear();
  }
  // Both are written even when unset.
  TDateTime inicio, fim; // plain date-times
  const QString& cpf() const { return cpf_; }
  const QString& cnpj() const { return cnpj_; }
  // Leaves cnpj alone. Setting one document doesn't clear the other, so a caller that switches
  // from CPF to CNPJ has to empty the first one itself.
  void Setcpf(const QString& v)
  {
    if (v != cpf_) cpf_ = PIXDocumentoChecado(v, false);
  }
  void Setcnpj(const QString& v)
  {
    if (v != cnpj_) cnpj_ = PIXDocumentoChecado(v, true);
  }
  bool locationPresente = false;
  // Free text, not the status enum that the charges use; it is written and read without a check.
  QString status;
  TKitPIXPaginacao paginacao;
  void Assign(const TKitPIXParametrosConsultaCob& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString cpf_, cnpj_;
};

} // namespace kit::pix
