#pragma once
// Recurrence requests ("/solicrec"): the proposed recurrence, the request as sent, revised and returned.
#include "pix/KitPIXSchemasRecBase.h"

namespace kit::pix {

class TKitPIXRecPayload : public TKitPIXRecBase {
public:
  explicit TKitPIXRecPayload(const QString& nomeObjeto = QStringLiteral("recPayload")) : TKitPIXRecBase(nomeObjeto) {}
};

class TKitPIXSolicitacaoRecBase : public TKitPIXSchema {
public:
  explicit TKitPIXSolicitacaoRecBase(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  const QString& idRec() const { return idRec_; }
  void SetidRec(const QString& v);
  const QString& idSolicRec() const { return idSolicRec_; }
  void SetidSolicRec(const QString& v);
  TKitPIXStatusSolicitacaoRecorrencia status = TKitPIXStatusSolicitacaoRecorrencia::ssrNENHUM;
  TKitPIXRecHistoricoAtualizacao atualizacao{QStringLiteral("atualizacoes")};
  TKitPIXCalendarioRecSolic calendario;
  TKitPIXRecDestinatario destinatario;
  TKitPIXRecPayload recPayload;
  // The ids, the status, the history, the calendar, the addressee and the proposed recurrence.
  void Assign(const TKitPIXSolicitacaoRecBase& o) { *this = o; }
  void Clear() override;
  bool IsEmpty() const override;
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;

private:
  QString idRec_, idSolicRec_;
};
// Classes of their own: their names are the ones an error about them gives.
class TKitPIXSolicitacaoRecSolicitada : public TKitPIXSolicitacaoRecBase {
public:
  using TKitPIXSolicitacaoRecBase::TKitPIXSolicitacaoRecBase;
};

class TKitPIXSolicitacaoRecRevisada : public TKitPIXSolicitacaoRecBase {
public:
  using TKitPIXSolicitacaoRecBase::TKitPIXSolicitacaoRecBase;
};
class TKitPIXSolicitacaoRecCompleta : public TKitPIXSolicitacaoRecBase {
public:
  explicit TKitPIXSolicitacaoRecCompleta(const QString& nomeObjeto = {}) : TKitPIXSolicitacaoRecBase(nomeObjeto) {}
};

} // namespace kit::pix
