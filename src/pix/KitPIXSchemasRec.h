#pragma once
// The recurrences as requested, revised and returned ("/rec"), their listing and its parameters.
#include "pix/KitPIXSchemasLocation.h"
#include "pix/KitPIXSchemasSolicRec.h"

namespace kit::pix {

class TKitPIXRecSolicitadaBase : public TKitPIXRecBase {
public:
  explicit TKitPIXRecSolicitadaBase(const QString& nomeObjeto = {}) : TKitPIXRecBase(nomeObjeto) {}
  int64_t loc = 0; // the id of a recurrence location
  // The recurrence's members, then the location's id.
  void Assign(const TKitPIXRecSolicitadaBase& o) { *this = o; }
  void Clear() override
  {
    TKitPIXRecBase::Clear();
    loc = 0;
  }
  bool IsEmpty() const override { return TKitPIXRecBase::IsEmpty() && loc == 0; }
  void DoWriteToJSon(TKitJson& o) const override
  {
    TKitPIXRecBase::DoWriteToJSon(o);
    EscreveInteiro(o, QStringLiteral("loc"), loc);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    TKitPIXRecBase::DoReadFromJSon(o);
    loc = o.Inteiro(QStringLiteral("loc"));
  }
};

// Each kind of request and answer offers only the members its caller may set; all are written and read.

// A recurrence asked for: its location, value, link, receiver, activation, calendar and retry policy.
class TKitPIXRecSolicitada : public TKitPIXRecSolicitadaBase {
public:
  using TKitPIXRecSolicitadaBase::TKitPIXRecSolicitadaBase;

private:
  using TKitPIXRecSolicitadaBase::idRec;
  using TKitPIXRecSolicitadaBase::SetidRec;
  using TKitPIXRecSolicitadaBase::status;
  using TKitPIXRecSolicitadaBase::dadosQR;
  using TKitPIXRecSolicitadaBase::pagador;
  using TKitPIXRecSolicitadaBase::encerramento;
  using TKitPIXRecSolicitadaBase::atualizacao;
};

// A revision: its location, status, link, activation and calendar.
class TKitPIXRecRevisada : public TKitPIXRecSolicitadaBase {
public:
  using TKitPIXRecSolicitadaBase::TKitPIXRecSolicitadaBase;

private:
  using TKitPIXRecSolicitadaBase::idRec;
  using TKitPIXRecSolicitadaBase::SetidRec;
  using TKitPIXRecSolicitadaBase::politicaRetentativa;
  using TKitPIXRecSolicitadaBase::valor;
  using TKitPIXRecSolicitadaBase::dadosQR;
  using TKitPIXRecSolicitadaBase::pagador;
  using TKitPIXRecSolicitadaBase::recebedor;
  using TKitPIXRecSolicitadaBase::encerramento;
  using TKitPIXRecSolicitadaBase::atualizacao;
};

class TKitPIXRecCompleta : public TKitPIXRecBase {
public:
  explicit TKitPIXRecCompleta(const QString& nomeObjeto = {}) : TKitPIXRecBase(nomeObjeto) {}
  TKitPIXRecLocation loc{QStringLiteral("loc")};
  TKitPIXSolicitacaoRecCompleta solicitacao{QStringLiteral("solicitacao")};
  // The recurrence's members, its location and its request.
  void Assign(const TKitPIXRecCompleta& o) { *this = o; }
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXRecCompleta>(o); }
  void Clear() override
  {
    TKitPIXRecBase::Clear();
    loc.Clear();
    solicitacao.Clear();
  }
  bool IsEmpty() const override { return TKitPIXRecBase::IsEmpty() && loc.IsEmpty() && solicitacao.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override
  {
    TKitPIXRecBase::DoWriteToJSon(o);
    loc.WriteToJSon(o);
    solicitacao.WriteToJSon(o);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    TKitPIXRecBase::DoReadFromJSon(o);
    loc.ReadFromJSon(o);
    solicitacao.ReadFromJSon(o);
  }
};

// A recurrence as created or revised: everything but the payer, the retry policy, the QR data and the request.
class TKitPIXRecGerada : public TKitPIXRecCompleta {
public:
  using TKitPIXRecCompleta::TKitPIXRecCompleta;

private:
  using TKitPIXRecCompleta::pagador;
  using TKitPIXRecCompleta::politicaRetentativa;
  using TKitPIXRecCompleta::dadosQR;
  using TKitPIXRecCompleta::solicitacao;
};

using TKitPIXRecCompletaLista = TKitPIXSchemaArrayDe<TKitPIXRecCompleta>;

class TKitPIXRecConsultaParametros : public TKitPIXSchema {
public:
  explicit TKitPIXRecConsultaParametros(const QString& nomeObjeto = QStringLiteral("parametros")) : TKitPIXSchema(nomeObjeto) {}
  TDateTime inicio, fim;
  bool locationPresente = false;
  const QString& cpf() const { return cpf_; }
  const QString& cnpj() const { return cnpj_; }
  void Setcpf(const QString& v) { cpf_ = PIXTamanhoExato(v, QStringLiteral("CPF"), 11); }
  void Setcnpj(const QString& v) { cnpj_ = PIXTamanhoExato(v, QStringLiteral("CNPJ"), 14); }
  TKitPIXRecSolicRecebedor recebedor;
  TKitPIXPaginacao paginacao;
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString cpf_, cnpj_;
};

class TKitPIXRecsConsultadas : public TKitPIXSchema {
public:
  explicit TKitPIXRecsConsultadas(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXRecConsultaParametros parametros;
  TKitPIXRecCompletaLista recs{QStringLiteral("recs")};
  void Clear() override
  {
    parametros.Clear();
    recs.Clear();
  }
  bool IsEmpty() const override { return parametros.IsEmpty() && recs.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override
  {
    parametros.WriteToJSon(o);
    recs.WriteToJSon(o);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    parametros.ReadFromJSon(o);
    recs.ReadFromJSon(o);
  }
};

} // namespace kit::pix
