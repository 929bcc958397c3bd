#include "till/bvEstacao.h"

#include "frame/uDM1.h"
#include "persistence/bvLinha.h"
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

  bv::dm1sql::TTelaVenda TelaVenda() override
  {
    TDM1& d = Dm();
    return {d.TabVenda,         d.QListaProdutoVenda,        d.QFuncionario,
            d.QLocalizaProduto, d.QListaProduto,             d.QListaProduto1,
            d.QVerificaQuantidadeMaxima, d.QProdutosReceita, d.QAtualizaPrecoProduto,
            d.QCancelaProdutoVenda,      d.QVerificaVendaAberta};
  }

  // Written through the till row's dataset, which holds the row as stored.
  void GravaCaixa(const QString& Status, const QString& CodVenda) override
  {
    bv::db::Query& q = Dm().QCaixa;
    if (!q.Active()) q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("status")).SetAsString(Status);
    q.FieldByName(QStringLiteral("codvenda")).SetAsString(CodVenda);
    q.Post();
    q.ApplyUpdates();
  }

  TLeituraBalanca LeituraBalanca() override
  {
    TDM1& d = Dm();
    return {d.PesoLido, d.UltimoPesolido, d.liberapeso};
  }
  bool& TecladoMouseBloqueado() override { return Dm().TecladoMouseBloqueado; }
  bool& ConfirmarTransacaoTEF() override { return Dm().ConfirmarTransacaoTEF; }
  QString VersaoApp() override { return Dm().VersaoApp; }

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

TVenda IEstacao::VendaNaTela(std::initializer_list<bv::Membro<TVenda>> Membros)
{
  TVenda v;
  bv::db::Query& q = TelaVenda().Venda;
  if (TemLinha(q)) bv::TColunasLinha(q, TVenda::Meta(), bv::PropriedadesDe(Membros)).Le(v);
  return v;
}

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
