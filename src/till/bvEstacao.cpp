/*
 * Gives the till routines one access point to the station: its connection, till row, open sale,
 * operator, settings and devices. Estacao() hands out the installed IEstacao, or else a default
 * one that forwards to the main data module DM1. That default reads the module's datasets, opening
 * some on demand, and maps rows into entities it keeps as members, so a returned reference shows
 * new contents after a later call of the same method. Changes to the till row go through
 * GravaCaixa, either through the dataset or in one pipeline with other queries.
 */
#include "till/bvEstacao.h"

#include "frame/uDM1.h"
#include "persistence/bvLinha.h"
#include "persistence/bvRTTI.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

namespace bv::pdv {

namespace {

// A closed query counts as having no row; Active is tested first, so IsEmpty is asked only of an
// open one.
bool TemLinha(bv::db::Query& q)
{
  return q.Active() && !q.IsEmpty();
}

// The main data module as the station: the till row as QCaixa holds it, the operator as QFuncionario holds
// it (the till routines reopen both as they change), so a record is as fresh as its dataset.
class TEstacaoDM1 final : public IEstacao {
public:
  bv::db::Connection& Conexao() override { return *Dm().GetConn(); }

  // Read again only when the row changed since (TDM1::VersaoCaixa).
  const TCaixa& Caixa(bool Atualiza) override
  {
    TDM1& dm = Dm();
    bv::db::Query& q = dm.QCaixa;
    if (Atualiza) q.Active() ? q.Refresh() : q.Open();
    // The row is mapped into a fresh TCaixa, so when the till row is gone the cache falls back to
    // defaults instead of keeping the former row's values. The version is stored even then, which
    // avoids mapping again until it moves.
    if (versaoCaixa_ != dm.VersaoCaixa()) {
      TCaixa lido;
      if (TemLinha(q)) Rtti(TCaixa::Meta()).DataSetToEntity(q, lido);
      caixa_ = std::move(lido);
      versaoCaixa_ = dm.VersaoCaixa();
    }
    return caixa_;
  }

  // The loaded sale wins over the till row. The till row holds the number as text, so it is
  // trimmed and converted: " 152 " gives 152, while an empty or non-numeric text gives 0.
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
    // Cleared first, so that without an operator row the caller gets a default record and not the
    // previous operator.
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
    // A closed table needs nothing here: LinhaConfiguracao opens it, and so reads it, on its next
    // use.
    if (q.Active()) q.Refresh();
  }

  int32_t FuncionarioLiberacao() override { return Dm().CodFuncionarioLiberacao; }

  void RelerConfiguracaoNFCe() override
  {
    bv::db::Query& q = Dm().QConfiguracaoNFCe;
    q.Close();
    q.Open();
  }

  bv::db::Query& Comando(bv::dm1sql::TComando C) override { return Dm().Comando(C); }

  bv::db::Query& TabelaConfiguracao(bv::config::TTabelaConfig T) override
  {
    return T == bv::config::TTabelaConfig::Configuracao ? Dm().TabConfiguracao : Dm().TabConfiguracao2;
  }

  bv::db::Query& LinhaCaixa() override
  {
    bv::db::Query& q = Dm().QCaixa;
    if (!q.Active()) q.Open();
    return q;
  }

  const TEmitente& Emitente() override
  {
    bv::db::Query& q = LinhaEmitente();
    TEmitente lido;
    if (!q.IsEmpty()) Rtti(TEmitente::Meta()).DataSetToEntity(q, lido);
    emitente_ = std::move(lido);
    return emitente_;
  }

  bool Farmacia() override
  {
    bv::db::Query& q = LinhaEmitente();
    // No issuer row, a missing column and a null value all count as not a pharmacy.
    const bv::db::Field* f = q.IsEmpty() ? nullptr : q.FindField("farmacia");
    return f && !f->IsNull() && f->AsBoolean();
  }

  const TConfiguracaoNfce& ConfiguracaoNFCe() override
  {
    bv::db::Query& q = Dm().QConfiguracaoNFCe;
    if (!q.Active()) q.Open();
    TConfiguracaoNfce lido;
    if (!q.IsEmpty()) Rtti(TConfiguracaoNfce::Meta()).DataSetToEntity(q, lido);
    nfce_ = std::move(lido);
    return nfce_;
  }

  // Unlike CodVenda, this does not fall back on the till row: it gives 0 when no sale is loaded,
  // even if the till row names one.
  int32_t CodVendaTela() override
  {
    bv::db::Query& v = Dm().TabVenda;
    return TemLinha(v) ? v.FieldByName(QStringLiteral("codvenda")).AsInteger() : 0;
  }

  bool BloqueadoSomenteFechamento() override { return Dm().BloqueadoSomenteFechamento; }
  void SetBloqueadoSomenteFechamento(bool Bloqueado) override { Dm().BloqueadoSomenteFechamento = Bloqueado; }
  void SetFuncionarioLiberacao(int32_t CodFuncionario) override
  {
    Dm().CodFuncionarioLiberacao = CodFuncionario;
  }

  // QFuncionario opened on that employee; opened again on the former one when there is none.
  bool TrocaOperador(int32_t CodFuncionario) override
  {
    bv::db::Query& f = Dm().QFuncionario;
    // Read before loga overwrites the parameter, since it is the only record of whom to go back
    // to.
    const int32_t antes = f.ParamByName(QStringLiteral("codfuncionario")).AsInteger();
    const auto loga = [&f](int32_t cod) {
      f.Close();
      f.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(cod);
      f.Open();
    };
    loga(CodFuncionario);
    if (f.RecordCount() == 1) return true;
    loga(antes);
    return false;
  }

  // Written through the till row's dataset, which holds the row as stored; with queries to open, the
  // write, the row read again and those queries go in one round trip.
  using IEstacao::GravaCaixa;
  void GravaCaixa(const QString& Status, const QString& CodVenda, const std::vector<bv::db::Query*>& Juntos) override
  {
    bv::db::Query& q = Dm().QCaixa;
    if (Juntos.empty()) {
      if (!q.Active()) q.Open();
      q.Edit();
      q.FieldByName(QStringLiteral("status")).SetAsString(Status);
      q.FieldByName(QStringLiteral("codvenda")).SetAsString(CodVenda);
      q.Post();
      q.ApplyUpdates();
      return;
    }
    // Taken from the query's parameter, not from a field, so the row can be identified even when
    // QCaixa is closed.
    const int32_t codcaixa = q.ParamByName(QStringLiteral("codcaixa")).AsInteger();
    bv::db::Query grava(q.GetConnection());
    grava.SetSQL(QStringLiteral("update caixa set status = :status, codvenda = :codvenda where codcaixa = :codcaixa"));
    grava.ParamByName(QStringLiteral("status")).SetAsString(Status);
    grava.ParamByName(QStringLiteral("codvenda")).SetAsString(CodVenda);
    grava.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
    q.Close();
    bv::db::Pipeline p;
    // The update is queued ahead of the reopening, so QCaixa and the queries in Juntos read the
    // till row as just written. They are closed first because the pipeline opens them again.
    p.Exec(grava).Open(q);
    for (bv::db::Query* j : Juntos) {
      j->Close();
      p.Open(*j);
    }
    p.Run();
    // Checked only after Run, so when no row matched codcaixa the exception comes with the queries
    // already run.
    if (grava.RowsAffected() != 1) throw bv::Exception(QStringLiteral("Caixa %1 não localizado").arg(codcaixa));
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
    // Looked up at each call, so the station object may exist before the data module does; using
    // it without one raises here.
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
  static bv::db::Query& LinhaEmitente()
  {
    bv::db::Query& q = Dm().TabEmitente;
    if (!q.Active()) q.Open();
    return q;
  }
  TCaixa caixa_;
  uint64_t versaoCaixa_ = 0; // the version of QCaixa caixa_ was read from
  TFuncionario operador_;
  TEmitente emitente_;
  TConfiguracaoNfce nfce_;
};

// Not owned: whoever installs a station keeps it alive while it is installed. Null means the data
// module's station is used.
IEstacao* g_instalada = nullptr;

} // namespace

// Fills only the properties listed in Membros; the others keep TVenda's defaults, as does the
// whole record when no sale is loaded.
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

// Returns the station installed before, so a caller can put it back afterwards; passing null goes
// back to the data module's.
IEstacao* SetEstacao(IEstacao* E)
{
  IEstacao* antiga = g_instalada;
  g_instalada = E;
  return antiga;
}

// Null while the default station is in use, whereas Estacao() always gives a station.
IEstacao* EstacaoInstalada()
{
  return g_instalada;
}

} // namespace bv::pdv
