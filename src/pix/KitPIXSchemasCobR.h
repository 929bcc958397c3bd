/*
 * Declares recurring charges as schema objects, from the amount and the single attempt up to the
 * charge and the answer of a listing. One class, TKitPIXCobRBase, serves as request, created
 * charge, revision and complete charge through aliases, so the compiler does not tell these roles
 * apart. A charge holds its attempts and its received PIX as lists, and the listing holds the
 * query parameters with a list of charges. Charge and attempt copy by clearing and setting again
 * through their accessors, the other classes by plain assignment.
 */
#pragma once
// Recurring charges ("/cobr"): the charge, its attempts and its listing, built on the recurrence schemas.
#include "pix/KitPIXSchemasLocation.h"
#include "pix/KitPIXSchemasPix.h"
#include "pix/KitPIXSchemasRecBase.h"

namespace kit::pix {

// ---- recurring charges

class TKitPIXCobRValor : public TKitPIXSchema {
public:
  explicit TKitPIXCobRValor(const QString& nomeObjeto = QStringLiteral("valor")) : TKitPIXSchema(nomeObjeto) {}
  Currency original;
  void Assign(const TKitPIXCobRValor& o) { *this = o; }
  void Clear() override { original = Currency(); }
  // An amount of zero cannot be told from one that was never set.
  bool IsEmpty() const override { return original == Currency(); }
  void DoWriteToJSon(TKitJson& o) const override { EscreveValor(o, QStringLiteral("original"), original, true); }
  void DoReadFromJSon(const TKitJson& o) override { original = LeValor(o, QStringLiteral("original")); }
};

class TKitPIXCobRTentativa : public TKitPIXSchema {
public:
  explicit TKitPIXCobRTentativa(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  const QString& endToEndId() const { return endToEndId_; }
  void SetendToEndId(const QString& v);
  TKitPIXTipoTentativaCobranca tipo = TKitPIXTipoTentativaCobranca::ttcNENHUM;
  TKitPIXStatusTentativaCobranca status = TKitPIXStatusTentativaCobranca::steNENHUM;
  TDateTime dataLiquidacao;
  TKitPIXRecRejeicao rejeicao;
  TKitPIXCobRHistoricoTentativaAtualizacao atualizacao{QStringLiteral("atualizacao")};
  void AssignSchema(const TKitPIXSchema& o) override
  {
    // A source of another type gives a null pointer here and is ignored without an error, leaving
    // this object unchanged. A class derived from the attempt is accepted, but only the attempt's
    // part is copied.
    if (auto* t = dynamic_cast<const TKitPIXCobRTentativa*>(&o)) Assign(*t);
  }
  // Cleared, then copied with the end-to-end id through its write accessor.
  void Assign(const TKitPIXCobRTentativa& o);
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  // Private so that callers change it through SetendToEndId, which can check it. Clear and
  // DoReadFromJSon write to it directly.
  QString endToEndId_;
};
using TKitPIXCobRHistoricoTentativas = TKitPIXSchemaArrayDe<TKitPIXCobRTentativa>;

// Since the aliases after the class name one and the same type, functions cannot be overloaded on
// them, and a field added for one role appears in all of them.
class TKitPIXCobRBase : public TKitPIXSchema {
public:
  explicit TKitPIXCobRBase(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  const QString& idRec() const { return idRec_; }
  void SetidRec(const QString& v);
  const QString& txId() const { return txId_; }
  void SettxId(const QString& v);
  const QString& infoAdicional() const { return infoAdicional_; }
  // Cut to 140 characters; the value it holds, set again, is left as it stands.
  void SetinfoAdicional(const QString& v) { if (v != infoAdicional_) infoAdicional_ = v.left(140); }
  TKitPIXRetentativa politicaRetentativa = TKitPIXRetentativa::rttNENHUM;
  TKitPIXStatusRegistroCobranca status = TKitPIXStatusRegistroCobranca::srcNENHUM;
  // Starts as true, the same value that Clear restores and IsEmpty expects.
  bool ajusteDiaUtil = true;
  TKitPIXDadosDevedor devedor;
  TKitPIXCobRRecebedor recebedor;
  TKitPIXCalendarioCobR calendario{QStringLiteral("calendario")};
  TKitPIXCobRValor valor;
  TKitPIXRecEncerramento encerramento;
  TKitPIXCobRHistoricoAtualizacao atualizacao{QStringLiteral("atualizacao")};
  TKitPIXCobRHistoricoTentativas tentativas{QStringLiteral("tentativas")};
  TKitPIXArray pix{QStringLiteral("pix")};
  void AssignSchema(const TKitPIXSchema& o) override
  {
    // Assign is not virtual, so this override is how a caller with only a TKitPIXSchema reference
    // reaches the full copy. Another type of schema is skipped silently.
    if (auto* c = dynamic_cast<const TKitPIXCobRBase*>(&o)) Assign(*c);
  }
  // Cleared, then copied with the ids and the note through their write accessors.
  void Assign(const TKitPIXCobRBase& o);
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  // Setting these goes through accessors, which may change or refuse a value; reading from JSON
  // fills them as received.
  QString idRec_, txId_, infoAdicional_;
};
using TKitPIXCobRSolicitada = TKitPIXCobRBase;
using TKitPIXCobRGerada = TKitPIXCobRBase;
using TKitPIXCobRRevisada = TKitPIXCobRBase;
using TKitPIXCobRCompleta = TKitPIXCobRBase;
using TKitPIXCobRCompletaArray = TKitPIXSchemaArrayDe<TKitPIXCobRCompleta>;

class TKitPIXCobRConsultaParametros : public TKitPIXSchema {
public:
  explicit TKitPIXCobRConsultaParametros(const QString& nomeObjeto = QStringLiteral("parametros")) : TKitPIXSchema(nomeObjeto) {}
  TDateTime inicio, fim;
  // Plain public texts: nothing in this class checks or formats them, so the caller sets them in
  // their final form.
  QString idRec, cpf, cnpj;
  TKitPIXStatusRegistroCobranca status = TKitPIXStatusRegistroCobranca::srcNENHUM;
  TKitPIXRecSolicRecebedor recebedor;
  TKitPIXPaginacao paginacao;
  // All eight, the nested ones included.
  void Assign(const TKitPIXCobRConsultaParametros& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

// The answer of a listing: the parameters of the query and the charges found, read from and
// written to one JSON object.
class TKitPIXCobsRConsultadas : public TKitPIXSchema {
public:
  explicit TKitPIXCobsRConsultadas(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXCobRConsultaParametros parametros;
  TKitPIXCobRCompletaArray cobsr{QStringLiteral("cobsr")};
  // The parameters and a copy of every charge.
  void Assign(const TKitPIXCobsRConsultadas& o) { *this = o; }
  void Clear() override
  {
    parametros.Clear();
    cobsr.Clear();
  }
  // An answer that only echoes its parameters, with no charge in the list, is not empty.
  bool IsEmpty() const override { return parametros.IsEmpty() && cobsr.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override
  {
    parametros.WriteToJSon(o);
    cobsr.WriteToJSon(o);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    // Drops the earlier parameters and charges before reading, so one object can take several
    // answers in turn without mixing them.
    Clear();
    parametros.ReadFromJSon(o);
    cobsr.ReadFromJSon(o);
  }
};

} // namespace kit::pix
