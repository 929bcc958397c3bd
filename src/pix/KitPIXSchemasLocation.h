/*
 * Defines one location record with its identifiers, type, creation moment and URL, and gives it
 * several types according to where it is embedded. The derived types add no fields; they differ in
 * default name and in how arrays can copy them. The list answer combines its query parameters with
 * an array of these records and forwards clearing, writing and reading to both.
 */
#pragma once
// Locations: the provider-side record behind the URL of a dynamic QR code, as charges and recurrences
// embed it ("loc"), and the list answer of "/locrec".
#include "pix/KitPIXSchemasGrupos.h"
#include "pix/KitPIXSchemasRecParticipantes.h"

namespace kit::pix {

class TKitPIXLocationBase : public TKitPIXSchema {
public:
  explicit TKitPIXLocationBase(const QString& nomeObjeto = QStringLiteral("loc")) : TKitPIXSchema(nomeObjeto)
  {
    Clear();
  }
  // Kept at 64 bits and read without the narrowing cast that the paging counters get.
  int64_t id = 0;
  TKitPIXTipoCobranca tipoCob = TKitPIXTipoCobranca::tcoNenhuma;
  TDateTime criacao;
  int criacao_Bias = 0;
  // Public and unchecked, unlike the two identifiers, which can be changed from outside through
  // their setters alone.
  QString location;
  const QString& txId() const { return txId_; }
  const QString& idRec() const { return idRec_; }
  // Trimmed; in Central Bank mode a txid of 26 to 35 letters and digits.
  void SettxId(const QString& v);
  // Trimmed; in Central Bank mode the recurrence id rules.
  void SetidRec(const QString& v);
  // Accepts any of the derived location types, because they add nothing that a copy at this level
  // could lose.
  void Assign(const TKitPIXLocationBase& o) { TKitPIXLocationBase::operator=(o); }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString txId_, idRec_;
};

// Inherits the constructor and with it the default name "loc", so a charge can embed it without
// naming it.
class TKitPIXLocationCobSolicitada : public TKitPIXLocationBase {
public:
  using TKitPIXLocationBase::TKitPIXLocationBase;
};
class TKitPIXLocationCompleta : public TKitPIXLocationBase {
public:
  using TKitPIXLocationBase::TKitPIXLocationBase;
};
// The name defaults to empty because records of this type are held as items of
// TKitPIXRecLocationArray.
class TKitPIXRecLocation : public TKitPIXLocationBase {
public:
  explicit TKitPIXRecLocation(const QString& nomeObjeto = {}) : TKitPIXLocationBase(nomeObjeto) {}
  // Lets a copy made through TKitPIXSchema references end up in this type.
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXRecLocation>(o); }
};
class TKitPIXRecLocationGerada : public TKitPIXLocationBase {
public:
  explicit TKitPIXRecLocationGerada(const QString& nomeObjeto = {}) : TKitPIXLocationBase(nomeObjeto) {}
};
using TKitPIXRecLocationArray = TKitPIXSchemaArrayDe<TKitPIXRecLocation>;

class TKitPIXLocRecConsultaParametros : public TKitPIXSchema {
public:
  explicit TKitPIXLocRecConsultaParametros(const QString& nomeObjeto = QStringLiteral("parametros"))
      : TKitPIXSchema(nomeObjeto)
  {
    Clear();
  }
  TDateTime inicio, fim; // plain date-times, always written
  bool idRecPresente = false;
  // Groups with their own JSON methods; the parameters don't touch their fields directly.
  TKitPIXRecSolicRecebedor recebedor;
  TKitPIXPaginacao paginacao;
  void Assign(const TKitPIXLocRecConsultaParametros& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXRecLocConsultadas : public TKitPIXSchema {
public:
  explicit TKitPIXRecLocConsultadas(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXLocRecConsultaParametros parametros;
  // Under the key "loc" this answer holds an array, whereas in a charge the same key names a
  // single record.
  TKitPIXRecLocationArray loc{QStringLiteral("loc")};
  void Assign(const TKitPIXRecLocConsultadas& o) { *this = o; }
  void Clear() override
  {
    parametros.Clear();
    loc.Clear();
  }
  // Parameters without a record found still count as content.
  bool IsEmpty() const override { return parametros.IsEmpty() && loc.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override
  {
    parametros.WriteToJSon(o);
    loc.WriteToJSon(o);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    parametros.ReadFromJSon(o);
    loc.ReadFromJSon(o);
  }
};

} // namespace kit::pix
