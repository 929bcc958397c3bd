#pragma once
// The update histories of a recurrence, a recurring charge and a charge attempt: each entry the new
// status and when it changed (a plain date-time, "...Z", no zone applied).
#include "pix/KitPIXSchemasBase.h"

namespace kit::pix {

// One entry of an update history: the new status and when it changed.
template <class E>
class TKitPIXAtualizacaoDe : public TKitPIXSchema {
public:
  explicit TKitPIXAtualizacaoDe(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) { Clear(); }
  E status = E(0);
  TDateTime data;
  void Assign(const TKitPIXAtualizacaoDe& o) { *this = o; }
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXAtualizacaoDe>(o); }
  void Clear() override
  {
    status = E(0);
    data = TDateTime();
  }
  bool IsEmpty() const override { return status == E(0) && data.Val == 0; }
  void DoWriteToJSon(TKitJson& o) const override
  {
    EscreveEnum(o, QStringLiteral("status"), status);
    EscreveDataHora(o, QStringLiteral("data"), data);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    status = LeEnum<E>(o, QStringLiteral("status"));
    data = LeDataHoraSimples(o, QStringLiteral("data"));
  }
};
using TKitPIXRecAtualizacao = TKitPIXAtualizacaoDe<TKitPIXStatusRecorrencia>;
using TKitPIXCobRAtualizacao = TKitPIXAtualizacaoDe<TKitPIXStatusRegistroCobranca>;
using TKitPIXCobRTentativaAtualizacao = TKitPIXAtualizacaoDe<TKitPIXStatusTentativaCobranca>;
using TKitPIXRecHistoricoAtualizacao = TKitPIXSchemaArrayDe<TKitPIXRecAtualizacao>;
using TKitPIXCobRHistoricoAtualizacao = TKitPIXSchemaArrayDe<TKitPIXCobRAtualizacao>;
using TKitPIXCobRHistoricoTentativaAtualizacao = TKitPIXSchemaArrayDe<TKitPIXCobRTentativaAtualizacao>;

} // namespace kit::pix
