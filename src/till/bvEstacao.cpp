#include "till/bvEstacao.h"

#include "frame/uDM1.h"
#include "persistence/bvRTTI.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

namespace bv::pdv {

namespace {

bool TemLinha(bv::db::Query& q)
{
  return q.Active() && !q.IsEmpty();
}

// The main data module as the station: the till row as QCaixa holds it, the operator as QFuncionario holds
// it (the till routines reopen both as they change), so a record is as fresh as its dataset.
class TEstacaoDM1 final : public IEstacao {
public:
  bv::db::Connection& Conexao() override { return *Dm().GetConn(); }

  const TCaixa& Caixa(bool Atualiza) override
  {
    bv::db::Query& q = Dm().QCaixa;
    if (Atualiza) q.Active() ? q.Refresh() : q.Open();
    caixa_ = TCaixa();
    if (TemLinha(q)) Rtti(TCaixa::Meta()).DataSetToEntity(q, caixa_);
    return caixa_;
  }

  int32_t CodVenda() override
  {
    bv::db::Query& v = Dm().TabVenda;
    if (TemLinha(v)) return v.FieldByName(QStringLiteral("codvenda")).AsInteger();
    bv::db::Query& c = Dm().QCaixa;
    return TemLinha(c) ? bv::StrToIntDef(c.FieldByName(QStringLiteral("codvenda")).AsString().trimmed(), 0)
                       : 0;
  }

  TDateTime DataVenda() override
  {
    bv::db::Query& v = Dm().TabVenda;
    return TemLinha(v) ? v.FieldByName(QStringLiteral("dataemisao")).AsDateTime() : TDateTime();
  }

  const TFuncionario& Operador() override
  {
    bv::db::Query& f = Dm().QFuncionario;
    operador_ = TFuncionario();
    if (TemLinha(f)) Rtti(TFuncionario::Meta()).DataSetToEntity(f, operador_);
    return operador_;
  }

  bv::db::Query& LinhaConfiguracao(const bv::config::TChaveConfig& Chave) override
  {
    bv::db::Query& q = Tabela(Chave);
    if (!q.Active()) q.Open();
    return q;
  }

  void RelerConfiguracao(bv::config::TChaveCampo Chave) override
  {
    bv::db::Query& q = Tabela(*Chave);
    if (q.Active()) q.Refresh();
  }

  int32_t FuncionarioLiberacao() override { return Dm().CodFuncionarioLiberacao; }

  void RelerConfiguracaoNFCe() override
  {
    bv::db::Query& q = Dm().QConfiguracaoNFCe;
    q.Close();
    q.Open();
  }

  std::shared_ptr<ibvTefApi> Tef() override { return Dm().bvTef; }
  std::shared_ptr<ibvPixCD> PixCD() override { return Dm().bvPixCD; }
  std::shared_ptr<IKitBAL> Balanca() override { return Dm().balancacaixa; }
  std::shared_ptr<IKitPosPrinter> ImpressoraPos() override { return Dm().ImpPOSGav; }

private:
  static TDM1& Dm()
  {
    if (!DM1) throw bv::Exception(QStringLiteral("Estação sem módulo de dados"));
    return *DM1;
  }
  static bv::db::Query& Tabela(const bv::config::TChaveConfig& Chave)
  {
    return Chave.Tabela == bv::config::TTabelaConfig::Configuracao ? Dm().TabConfiguracao
                                                                   : Dm().TabConfiguracao2;
  }
  static bv::TbvRTTI Rtti(const bv::EntityMeta& Meta)
  {
    return bv::TbvRTTI(Meta, !Dm().GetConn()->IsMySQL());
  }
  TCaixa caixa_;
  TFuncionario operador_;
};

IEstacao* g_instalada = nullptr;

} // namespace

IEstacao& Estacao()
{
  if (g_instalada) return *g_instalada;
  static TEstacaoDM1 doModulo;
  return doModulo;
}

IEstacao* SetEstacao(IEstacao* E)
{
  IEstacao* antiga = g_instalada;
  g_instalada = E;
  return antiga;
}

} // namespace bv::pdv
