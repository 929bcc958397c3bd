#include "dashboard/DTO.DashboardMovimento.h"

#include "dashboard/uDashboardJson.h"
#include "persistence/jsonbr.builders.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;

const EntityMeta& TDashboardMovimento::Meta()
{
  using T = TDashboardMovimento;
  static const EntityMeta& m = entity<T>("DTO.DashboardMovimento.TDashboardMovimento")
                                   .tabela("dashboard_movimento", "dashboard_movimento", "dm")
                                   .prop(BV_MEMBRO(Id), PKPg | AutoIncPG | PKMy | AutoIncMy)
                                   .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
                                   .prop(BV_MEMBRO(Chave_integracao), PKMy, formatField(255, 0))
                                   .prop(BV_MEMBRO(Origem), formatField(60, 0))
                                   .prop(BV_MEMBRO(Operacao), formatField(60, 0))
                                   .prop(BV_MEMBRO(Tipo), formatField(60, 0))
                                   .prop(BV_MEMBRO(Status_movimento), formatField(60, 0))
                                   .prop(BV_MEMBRO(Cnpj_emitente), formatField(18, 0))
                                   .prop(BV_MEMBRO(Imei), formatField(255, 0))
                                   .prop(BV_MEMBRO(Cod_movimento_app))
                                   .prop(BV_MEMBRO(Cod_movimento_acumulado))
                                   .prop(BV_MEMBRO(Cod_caixa))
                                   .prop(BV_MEMBRO(Ecf), formatField(20, 0))
                                   .prop(BV_MEMBRO(Cod_funcionario))
                                   .prop(BV_MEMBRO(Funcionario), formatField(255, 0))
                                   .prop(BV_MEMBRO(Cod_cliente))
                                   .prop(BV_MEMBRO(Cliente), formatField(255, 0))
                                   .prop(BV_MEMBRO(Cod_movimento_local), formatField(120, 0))
                                   .prop(BV_MEMBRO(Cod_movimento_servidor), formatField(120, 0))
                                   .prop(BV_MEMBRO(Cod_venda))
                                   .prop(BV_MEMBRO(Cod_mesa))
                                   .prop(BV_MEMBRO(Cod_pedido))
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Data_abertura))
                                   .prop(BV_MEMBRO(Data_fechamento))
                                   .prop(BV_MEMBRO(Data_cancelamento))
                                   .prop(BV_MEMBRO(Data_snapshot))
                                   .prop(BV_MEMBRO(Total_produtos))
                                   .prop(BV_MEMBRO(Taxa_entrega))
                                   .prop(BV_MEMBRO(Acrescimo))
                                   .prop(BV_MEMBRO(Desconto))
                                   .prop(BV_MEMBRO(Total_geral))
                                   .prop(BV_MEMBRO(Troco))
                                   .prop(BV_MEMBRO(Cancelado))
                                   .prop(BV_MEMBRO(Fechado))
                                   .prop(BV_MEMBRO(Observacoes))
                                   .prop(BV_MEMBRO(Extras))
                                   .prop(BV_MEMBRO(Status_fila), IgnoreMy, formatField(20, 0))
                                   .prop(BV_MEMBRO(Tentativas), IgnoreMy)
                                   .prop(BV_MEMBRO(Ultima_tentativa_em), IgnoreMy)
                                   .prop(BV_MEMBRO(Proxima_tentativa_em), IgnoreMy)
                                   .prop(BV_MEMBRO(Enviado_em), IgnoreMy)
                                   .prop(BV_MEMBRO(Ultimo_erro), IgnoreMy)
                                   .prop(BV_MEMBRO(Payload_json), IgnoreMy)
                                   .prop(BV_MEMBRO(Created_at))
                                   .prop(BV_MEMBRO(Updated_at))
                                   .build();
  return m;
}

const EntityMeta& TDashboardMovimentoItem::Meta()
{
  using T = TDashboardMovimentoItem;
  static const EntityMeta& m = entity<T>("DTO.DashboardMovimento.TDashboardMovimentoItem")
                                   .tabela("dashboard_movimento_item", "dashboard_movimento_item", "di")
                                   .prop(BV_MEMBRO(Id), PKPg | AutoIncPG | PKMy | AutoIncMy)
                                   .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
                                   .prop(BV_MEMBRO(Dashboard_movimento_id), FKPg | FKMy)
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Cod_produto))
                                   .prop(BV_MEMBRO(Cod_grupo))
                                   .prop(BV_MEMBRO(Grupo), formatField(120, 0))
                                   .prop(BV_MEMBRO(Descricao), formatField(255, 0))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Valor_unitario))
                                   .prop(BV_MEMBRO(Valor_total))
                                   .prop(BV_MEMBRO(Desconto))
                                   .prop(BV_MEMBRO(Acrescimo))
                                   .prop(BV_MEMBRO(Observacao))
                                   .prop(BV_MEMBRO(Situacao), formatField(60, 0))
                                   .prop(BV_MEMBRO(Cancelado))
                                   .prop(BV_MEMBRO(Cod_funcionario))
                                   .prop(BV_MEMBRO(Funcionario), formatField(255, 0))
                                   .prop(BV_MEMBRO(Imei), formatField(255, 0))
                                   .prop(BV_MEMBRO(Unidade), formatField(20, 0))
                                   .prop(BV_MEMBRO(Extras))
                                   .prop(BV_MEMBRO(Created_at))
                                   .prop(BV_MEMBRO(Updated_at))
                                   .build();
  return m;
}

const EntityMeta& TDashboardMovimentoPgto::Meta()
{
  using T = TDashboardMovimentoPgto;
  static const EntityMeta& m = entity<T>("DTO.DashboardMovimento.TDashboardMovimentoPgto")
                                   .tabela("dashboard_movimento_pgto", "dashboard_movimento_pgto", "dp")
                                   .prop(BV_MEMBRO(Id), PKPg | AutoIncPG | PKMy | AutoIncMy)
                                   .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
                                   .prop(BV_MEMBRO(Dashboard_movimento_id), FKPg | FKMy)
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Cod_forma_pagamento))
                                   .prop(BV_MEMBRO(Descricao_forma_pagamento), formatField(255, 0))
                                   .prop(BV_MEMBRO(Valor_pago))
                                   .prop(BV_MEMBRO(Troco))
                                   .prop(BV_MEMBRO(Data_pagamento))
                                   .prop(BV_MEMBRO(Cancelado))
                                   .prop(BV_MEMBRO(Cod_funcionario))
                                   .prop(BV_MEMBRO(Funcionario), formatField(255, 0))
                                   .prop(BV_MEMBRO(Imei), formatField(255, 0))
                                   .prop(BV_MEMBRO(Nome_pagador), formatField(255, 0))
                                   .prop(BV_MEMBRO(Nsu), formatField(120, 0))
                                   .prop(BV_MEMBRO(Bandeira), formatField(120, 0))
                                   .prop(BV_MEMBRO(Tipo_operacao), formatField(120, 0))
                                   .prop(BV_MEMBRO(Documento_vinculado), formatField(255, 0))
                                   .prop(BV_MEMBRO(Tef))
                                   .prop(BV_MEMBRO(Numero_parcela))
                                   .prop(BV_MEMBRO(Data_vencimento))
                                   .prop(BV_MEMBRO(Extras))
                                   .prop(BV_MEMBRO(Created_at))
                                   .prop(BV_MEMBRO(Updated_at))
                                   .build();
  return m;
}

const EntityMeta& TDashboardMovimentoPayload::Meta()
{
  using T = TDashboardMovimentoPayload;
  static const EntityMeta& m =
      entity<T>("DTO.DashboardMovimento.TDashboardMovimentoPayload")
          .prop<&T::Movimento>("Movimento", campo("movimento", "", {}, {}, "movimento"), IgnorePg | IgnoreMy)
          .prop<&T::Itens>("Itens", campo("itens", "", {}, {}, "itens"), IgnorePg | IgnoreMy)
          .prop<&T::Pagamentos>("Pagamentos", campo("pagamentos", "", {}, {}, "pagamentos"), IgnorePg | IgnoreMy)
          .build();
  return m;
}

void TDashboardMovimentoPayload::CriarObjetos()
{
  Movimento = std::make_unique<TDashboardMovimento>();
  Itens.Clear();
  Pagamentos.Clear();
}

namespace {

[[noreturn]] void NaoObjeto()
{
  throw Exception(QStringLiteral("Payload do dashboard deve ser um objeto JSON"));
}

// The object's members without those named.
std::shared_ptr<TJsonData> SemMembros(const TJsonData& d, const QStringList& nomes)
{
  auto r = std::make_shared<TJsonData>();
  r->FVKind = TJsonTypeKind::jtkObject;
  for (int i = 0; i < d.FNames.size(); ++i)
    if (!nomes.contains(d.FNames[i])) r->AddNameValue(d.FNames[i], d.FValues[i]);
  return r;
}

} // namespace

void TDashboardMovimentoPayload::Parse(const QString& psJSON)
{
  const TJsonParseResult r = ParseJson(psJSON);
  if (!r.data || r.data->FVKind == TJsonTypeKind::jtkUndefined)
    throw Exception(QStringLiteral("JSON do dashboard invalido"));
  if (r.data->FVKind != TJsonTypeKind::jtkObject) NaoObjeto();
  if (r.data->NameIndex(QStringLiteral("movimento")) >= 0) {
    TbvEntidade::Parse(psJSON);
    return;
  }
  auto vazio = [] {
    auto a = std::make_shared<TJsonData>();
    a->FVKind = TJsonTypeKind::jtkArray;
    return dashboard::ValorJson(a);
  };
  auto doc = std::make_shared<TJsonData>();
  doc->FVKind = TJsonTypeKind::jtkObject;
  doc->AddNameValue(QStringLiteral("movimento"),
                    dashboard::ValorJson(SemMembros(*r.data, {QStringLiteral("itens"), QStringLiteral("pagamentos")})));
  const int ii = r.data->NameIndex(QStringLiteral("itens"));
  doc->AddNameValue(QStringLiteral("itens"), ii >= 0 ? r.data->FValues[ii] : vazio());
  const int ip = r.data->NameIndex(QStringLiteral("pagamentos"));
  doc->AddNameValue(QStringLiteral("pagamentos"), ip >= 0 ? r.data->FValues[ip] : vazio());
  TbvEntidade::Parse(bv::dashboard::JsonCodificado(*doc));
}

QString TDashboardMovimentoPayload::ToEnvioJSON() const
{
  const TJsonParseResult r = ParseJson(ToJSON());
  if (!r.data || r.data->FVKind == TJsonTypeKind::jtkUndefined)
    throw Exception(QStringLiteral("Falha ao serializar payload do dashboard"));
  if (r.data->FVKind != TJsonTypeKind::jtkObject) NaoObjeto();
  static const QStringList kMovimento = {
      QStringLiteral("id"),          QStringLiteral("empresa_id"),           QStringLiteral("status_fila"),
      QStringLiteral("tentativas"),  QStringLiteral("ultima_tentativa_em"),  QStringLiteral("proxima_tentativa_em"),
      QStringLiteral("enviado_em"),  QStringLiteral("ultimo_erro"),          QStringLiteral("payload_json"),
      QStringLiteral("created_at"),  QStringLiteral("updated_at")};
  static const QStringList kFilhos = {QStringLiteral("id"), QStringLiteral("empresa_id"),
                                      QStringLiteral("dashboard_movimento_id"), QStringLiteral("created_at"),
                                      QStringLiteral("updated_at")};
  auto doc = std::make_shared<TJsonData>();
  doc->FVKind = TJsonTypeKind::jtkObject;
  for (int i = 0; i < r.data->FNames.size(); ++i) {
    const QString& nome = r.data->FNames[i];
    const TJsonData* d = JsonDataOf(r.data->FValues[i]);
    if (nome == QLatin1String("movimento") && d && d->FVKind == TJsonTypeKind::jtkObject) {
      doc->AddNameValue(nome, dashboard::ValorJson(SemMembros(*d, kMovimento)));
    } else if ((nome == QLatin1String("itens") || nome == QLatin1String("pagamentos")) && d &&
               d->FVKind == TJsonTypeKind::jtkArray) {
      auto a = std::make_shared<TJsonData>();
      a->FVKind = TJsonTypeKind::jtkArray;
      for (const Value& v : d->FValues) {
        const TJsonData* e = JsonDataOf(v);
        a->AddValue(e && e->FVKind == TJsonTypeKind::jtkObject ? dashboard::ValorJson(SemMembros(*e, kFilhos)) : v);
      }
      doc->AddNameValue(nome, dashboard::ValorJson(a));
    } else {
      doc->AddNameValue(nome, r.data->FValues[i]);
    }
  }
  return bv::dashboard::JsonCodificado(*doc, true);
}
