#include "frame/uDMUteis_PDV.h"

#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "entities/production/bvTransacaoEstoque.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPreparaDataset.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

#include <optional>
#include <utility>

using namespace bv;

namespace {

// Balances are added in the statement itself, so two tills never lose a movement; a null balance counts
// as 0. The sold batches of an item are read by its sale too, since sales-order items share item keys.
struct TComandoUteisPDV {
  const char* nome;
  const char* sql;
  bool cached = true; // edits stay in the dataset until applied
};

const TComandoUteisPDV kSqlUteisPDV[] = {
    {"QConfiguracao", "select c1.codconfiguracao, c1.utilizabaixaautomaticacomposicao, c1.prodbaixardireto, "
                      "c1.estoquenegativo, "
                      "c1.alertaquantidademaxima, c1.utilizarbaixaestoquerestaurante, c1.restaurante, "
                      "c2.pdvbaixaestoquesomenteaofinalizarvenda from configuracao c1, configuracao2 c2"},
    {"QGetEstoqueSecundario", "select estoquesecundario from produtovenda where sequencia = :sequencia", false},
    {"QTestaAlterouEstoque", "select naoalteraestoque from produtovenda where sequencia =:sequencia"},
    {"QTestaBaixouEstoque", "select pv.baixouestoque from produtovenda pv where pv.sequencia =:sequencia"},
    {"QVerificaTipoProduto", "select tipo from produto where codproduto =:codproduto"},
    {"QVoltaEstoque",
     "update produto set quantidade=coalesce(quantidade,0)+:quantidade where codproduto=:codproduto"},
    {"QVoltaEstoqueSecundario",
     "update produto set quantidadeestoquesecundario=coalesce(quantidadeestoquesecundario,0)+:quantidade "
     "where codproduto=:codproduto"},
    {"TabProducaoProduto", "select * from producaoproduto where codproducao =:codproducao"},
    {"QDeletaProdutoProducao", "delete from producaoproduto where codproducao =:codproducao"},
    {"QDeletaProducao", "delete from producao where codproducao =:codproducao"},
    {"QApagaCodproducaoProdutovenda", "update produtovenda set codproducao =null where sequencia=:sequencia"},
    {"QMarcaVoltouEstoque", "update produtovenda set voltouestoque = true where sequencia =:sequencia"},
    {"QListaLoteProdutoVenda",
     "SELECT codloteprodutovendanf FROM loteprodutovendanf where sequenciaprodutovenda=:sequencia "
     "and codvenda=:codvenda and not cancelado order by codloteprodutovendanf"},
    // The item's stock record, locked until the give-back ends.
    {"QItemEstoque",
     "select codvenda, codproduto, quantidade, baixouestoque, coalesce(voltouestoque, false) as "
     "voltouestoque, "
     "naoalteraestoque, estoquesecundario, coalesce(codbaixarnoestoque, 0) as codbaixarnoestoque, "
     "coalesce(quantidadeproduto, 0) as quantidadeproduto, coalesce(codproducao, 0) as codproducao, "
     "quantidadebaixada from produtovenda where sequencia = :sequencia for update",
     false},
};

// The sale item's stock record (QItemEstoque).
struct TItemEstoqueUteisPDV final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codvenda = 0;
  int32_t Codproduto = 0;
  double Quantidade = 0;
  bool Baixouestoque = false;
  bool Voltouestoque = false;
  bool Naoalteraestoque = false;
  bool Estoquesecundario = false;
  int32_t Codbaixarnoestoque = 0;
  double Quantidadeproduto = 0;
  int32_t Codproducao = 0;
  Nullable<double> Quantidadebaixada;
};

// A line of the item's production record (TabProducaoProduto).
struct TProducaoProdutoUteisPDV final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codprodutoproducao = 0;
  double Quantidadetot = 0;
  bool Estoquesecundario = false;
};

} // namespace

const EntityMeta& TDMUteis_PDV::TConfiguracaoEstoque::Meta()
{
  static const EntityMeta& m = entity<TConfiguracaoEstoque>("uDMUteis_PDV.TConfiguracaoEstoque")
                                   .prop(BV_MEMBRO(codconfiguracao))
                                   .prop(BV_MEMBRO(utilizabaixaautomaticacomposicao))
                                   .prop(BV_MEMBRO(prodbaixardireto))
                                   .prop(BV_MEMBRO(estoquenegativo))
                                   .prop(BV_MEMBRO(alertaquantidademaxima))
                                   .prop(BV_MEMBRO(utilizarbaixaestoquerestaurante))
                                   .prop(BV_MEMBRO(restaurante))
                                   .prop(BV_MEMBRO(pdvbaixaestoquesomenteaofinalizarvenda))
                                   .build();
  return m;
}

const EntityMeta& TItemEstoqueUteisPDV::Meta()
{
  static const EntityMeta& m = entity<TItemEstoqueUteisPDV>("uDMUteis_PDV.TItemEstoqueUteisPDV")
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Baixouestoque))
                                   .prop(BV_MEMBRO(Voltouestoque))
                                   .prop(BV_MEMBRO(Naoalteraestoque))
                                   .prop(BV_MEMBRO(Estoquesecundario))
                                   .prop(BV_MEMBRO(Codbaixarnoestoque))
                                   .prop(BV_MEMBRO(Quantidadeproduto))
                                   .prop(BV_MEMBRO(Codproducao))
                                   .prop(BV_MEMBRO(Quantidadebaixada))
                                   .build();
  return m;
}

const EntityMeta& TProducaoProdutoUteisPDV::Meta()
{
  static const EntityMeta& m = entity<TProducaoProdutoUteisPDV>("uDMUteis_PDV.TProducaoProdutoUteisPDV")
                                   .prop(BV_MEMBRO(Codprodutoproducao))
                                   .prop(BV_MEMBRO(Quantidadetot))
                                   .prop(BV_MEMBRO(Estoquesecundario))
                                   .build();
  return m;
}

const char* const TDMUteis_PDV::Nomes[] = {
    "QConfiguracao",          "QGetEstoqueSecundario", "QTestaAlterouEstoque",          "QTestaBaixouEstoque",
    "QVerificaTipoProduto",   "QVoltaEstoque",         "QVoltaEstoqueSecundario",       "TabProducaoProduto",
    "QDeletaProdutoProducao", "QDeletaProducao",       "QApagaCodproducaoProdutovenda", "QMarcaVoltouEstoque",
    "QListaLoteProdutoVenda", "QItemEstoque"};
const int TDMUteis_PDV::QtdNomes = int(std::size(TDMUteis_PDV::Nomes));

namespace {

const TComandoUteisPDV& Comando(const char* nome)
{
  for (const auto& c : kSqlUteisPDV)
    if (qstrcmp(c.nome, nome) == 0) return c;
  throw Exception(QStringLiteral("Comando desconhecido: %1").arg(QString::fromUtf8(nome)));
}

} // namespace

QString TDMUteis_PDV::Sql(const char* nome)
{
  return QString::fromUtf8(Comando(nome).sql);
}

void TDMUteis_PDV::Prepara(db::Query& q, const char* nome)
{
  const TComandoUteisPDV& c = Comando(nome);
  bv::frame::PreparaDataset(q, c.sql, c.cached);
}

db::Connection* TDMUteis_PDV::Conn() const
{
  return ConexaoOuPadrao(FConn, QStringLiteral("TDMUteis_PDV"));
}

TDMUteis_PDV::TConfiguracaoEstoque TDMUteis_PDV::ReabreConfiguracaoUteisPDV() const
{
  db::Query q(Conn());
  Prepara(q, "QConfiguracao");
  q.Open();
  return q.IsEmpty() ? TConfiguracaoEstoque{} : LeLinha<TConfiguracaoEstoque>(q);
}

bool TDMUteis_PDV::Restaurante() const
{
  return ReabreConfiguracaoUteisPDV().restaurante;
}

bool TDMUteis_PDV::UtilizaBaixaEstoqueRestaurante() const
{
  return ReabreConfiguracaoUteisPDV().utilizarbaixaestoquerestaurante;
}

bool TDMUteis_PDV::GetEstoqueSecundario(int32_t sequencia) const
{
  try {
    db::Query q(Conn());
    Prepara(q, "QGetEstoqueSecundario");
    q.ParamByName(u"sequencia").SetAsInteger(sequencia);
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsBoolean();
  } catch (...) {
    return false;
  }
}

bool TDMUteis_PDV::Soma(int32_t codproduto, double quantidade, bool secundario) const
{
  db::Query q(Conn());
  Prepara(q, secundario ? "QVoltaEstoqueSecundario" : "QVoltaEstoque");
  q.ParamByName(u"quantidade").SetAsFloat(RoundABNT(quantidade, 4));
  q.ParamByName(u"codproduto").SetAsInteger(codproduto);
  return q.ExecSQL() == 1;
}

std::vector<int32_t> TDMUteis_PDV::VoltaEstoqueItemVenda(int32_t sequencia, int32_t codproduto, double quantidade,
                                                         double QuantidadeProduto, int32_t CodBaixarnoEstoque,
                                                         int32_t codproducao) const
{
  std::vector<int32_t> faltam;
  QStringList perdidos;
  const auto devolve = [&](int32_t produto, double qtd, bool secundario) {
    if (Soma(produto, qtd, secundario)) return;
    faltam.push_back(produto);
    perdidos << QStringLiteral("produto %1 não encontrado, quantidade %2 não devolvida")
                    .arg(produto)
                    .arg(RoundABNT(qtd, 4));
  };
  EmTransacao(Conn(), [&] {
    bool secundario = false;
    int32_t codvenda = 0;
    if (sequencia > 0) {
      db::Query item(Conn());
      Prepara(item, "QItemEstoque");
      item.ParamByName(u"sequencia").SetAsInteger(sequencia);
      item.Open();
      if (item.IsEmpty()) return;
      const auto i = LeLinha<TItemEstoqueUteisPDV>(item);
      const TConfiguracaoEstoque cfg = ReabreConfiguracaoUteisPDV();
      if (cfg.utilizarbaixaestoquerestaurante && cfg.restaurante && i.Naoalteraestoque) return;
      if (!i.Baixouestoque) return;
      if (i.Voltouestoque) return; // given back before
      // What the item recorded when its stock went out, not what the caller or the item says now.
      codvenda = i.Codvenda;
      codproduto = i.Codproduto;
      quantidade = i.Quantidadebaixada.HasValue() ? i.Quantidadebaixada.Value() : i.Quantidade;
      CodBaixarnoEstoque = i.Codbaixarnoestoque;
      QuantidadeProduto = i.Quantidadeproduto;
      codproducao = i.Codproducao;
      secundario = i.Estoquesecundario;
    }
    if (CodBaixarnoEstoque > 0) {
      devolve(CodBaixarnoEstoque, QuantidadeProduto, secundario);
    } else if (codproducao <= 0) {
      devolve(codproduto, quantidade, secundario);
    } else {
      db::Query linhas(Conn());
      Prepara(linhas, "TabProducaoProduto");
      linhas.ParamByName(u"codproducao").SetAsInteger(codproducao);
      linhas.Open();
      for (const auto& l : LeLinhas<TProducaoProdutoUteisPDV>(linhas))
        devolve(l.Codprodutoproducao, l.Quantidadetot, l.Estoquesecundario);
      for (const char* nome : {"QDeletaProdutoProducao", "QDeletaProducao"}) {
        db::Query d(Conn());
        Prepara(d, nome);
        d.ParamByName(u"codproducao").SetAsInteger(codproducao);
        d.ExecSQL();
      }
      if (sequencia > 0) {
        db::Query u(Conn());
        Prepara(u, "QApagaCodproducaoProdutovenda");
        u.ParamByName(u"sequencia").SetAsInteger(sequencia);
        u.ExecSQL();
      }
    }
    if (sequencia <= 0) return;
    db::Query marca(Conn());
    Prepara(marca, "QMarcaVoltouEstoque");
    marca.ParamByName(u"sequencia").SetAsInteger(sequencia);
    marca.ExecSQL();
    db::Query lotes(Conn());
    Prepara(lotes, "QListaLoteProdutoVenda");
    lotes.ParamByName(u"sequencia").SetAsInteger(sequencia);
    lotes.ParamByName(u"codvenda").SetAsInteger(codvenda);
    lotes.Open();
    for (lotes.First(); !lotes.Eof(); lotes.Next())
      TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(lotes.Fields(0).AsInteger(), Conn());
  });
  if (!perdidos.isEmpty())
    TFuncoesUteis::RegistraLogSemFalha(QStringLiteral("uDMUteis_PDV"), QStringLiteral("VoltaEstoqueItemVenda"),
                                       QStringLiteral("Item %1: %2").arg(sequencia).arg(perdidos.join(u"; ")));
  return faltam;
}

TDMUteis_PDV& CriaDMUteisPDV()
{
  static TDMUteis_PDV modulo;
  return modulo;
}
