/*
 * Models a webhook registration and the result of querying registrations. A result joins the
 * query's parameters, with their period and paging, to an array of webhooks, and forwards each
 * operation to those two parts. One webhook class serves requests and responses alike through
 * aliases, so a change to it affects them all.
 */
#pragma once
// Webhooks: the address at which the provider notifies the receiver, per PIX key, for recurrences and
// for recurring charges; and the list of the registered ones.
#include "pix/KitPIXSchemasGrupos.h"

namespace kit::pix {

class TKitPIXWebhook : public TKitPIXSchema {
public:
  explicit TKitPIXWebhook(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  QString webhookUrl, chave;
  // A zero value stands for "not set", both in IsEmpty and when writing.
  TDateTime criacao;
  void Assign(const TKitPIXWebhook& o) { *this = o; }
  void AssignSchema(const TKitPIXSchema& o) override { AtribuiDoMesmoTipo<TKitPIXWebhook>(o); }
  void Clear() override
  {
    webhookUrl.clear();
    chave.clear();
    criacao = TDateTime();
  }
  bool IsEmpty() const override { return webhookUrl.isEmpty() && chave.isEmpty() && criacao.Val == 0; }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};
using TKitPIXWebhookRequest = TKitPIXWebhook;
using TKitPIXWebhookResponse = TKitPIXWebhook;
using TKitPIXWebhookCobResponse = TKitPIXWebhook;

using TKitPIXWebhookLista = TKitPIXSchemaArrayDe<TKitPIXWebhook>;

class TKitPIXWebhookParametros : public TKitPIXSchema {
public:
  explicit TKitPIXWebhookParametros(const QString& nomeObjeto = QStringLiteral("parametros")) : TKitPIXSchema(nomeObjeto) {}
  // The period of the query. No order between the two ends is enforced here.
  TDateTime inicio, fim;
  TKitPIXPaginacao paginacao;
  void Assign(const TKitPIXWebhookParametros& o) { *this = o; }
  void Clear() override
  {
    inicio = fim = TDateTime();
    paginacao.Clear();
  }
  // One end of the period, or paging data alone, is enough to make the parameters count as filled.
  bool IsEmpty() const override { return inicio.Val == 0 && fim.Val == 0 && paginacao.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override;
  void DoReadFromJSon(const TKitJson& o) override;
};

class TKitPIXWebhookConsultados : public TKitPIXSchema {
public:
  explicit TKitPIXWebhookConsultados(const QString& nomeObjeto = {}) : TKitPIXSchema(nomeObjeto) {}
  TKitPIXWebhookParametros parametros;
  // The text given here names the array in the JSON; webhooks inside it are built with their own
  // default, an empty name.
  TKitPIXWebhookLista webhooks{QStringLiteral("webhooks")};
  // The parameters and every webhook of the list.
  void Assign(const TKitPIXWebhookConsultados& o) { *this = o; }
  void Clear() override
  {
    parametros.Clear();
    webhooks.Clear();
  }
  bool IsEmpty() const override { return parametros.IsEmpty() && webhooks.IsEmpty(); }
  void DoWriteToJSon(TKitJson& o) const override
  {
    // Both parts receive the same parent object, so the parameters and the array end up side by
    // side in it.
    parametros.WriteToJSon(o);
    webhooks.WriteToJSon(o);
  }
  void DoReadFromJSon(const TKitJson& o) override
  {
    parametros.ReadFromJSon(o);
    webhooks.ReadFromJSon(o);
  }
};

} // namespace kit::pix
