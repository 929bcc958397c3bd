#include "backoffice/cFuncoesModuloOrdenacao.h"

#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"

namespace bv::retaguarda {

namespace {

// A sort field of a saved ordering.
struct TLinhaCampoOrdenacao final : TbvEntidade {
  BV_ENTIDADE
  QString Campo;
  bool Decrescente = false;
};

// Where a sort field stands (Move).
struct TLinhaPosicaoOrdenacao final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codordenacao = 0;
  int32_t Posicao = 0;
};

} // namespace

const EntityMeta& TOrdenacaoSalva::Meta()
{
  static const EntityMeta& m = entity<TOrdenacaoSalva>("cFuncoesModuloOrdenacao.TOrdenacaoSalva")
                                   .prop(BV_MEMBRO(Codigo))
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(PosicionaInicioLista))
                                   .build();
  return m;
}

const EntityMeta& TLinhaCampoOrdenacao::Meta()
{
  static const EntityMeta& m = entity<TLinhaCampoOrdenacao>("cFuncoesModuloOrdenacao.TLinhaCampoOrdenacao")
                                   .prop(BV_MEMBRO(Campo))
                                   .prop(BV_MEMBRO(Decrescente))
                                   .build();
  return m;
}

const EntityMeta& TLinhaPosicaoOrdenacao::Meta()
{
  static const EntityMeta& m =
      entity<TLinhaPosicaoOrdenacao>("cFuncoesModuloOrdenacao.TLinhaPosicaoOrdenacao")
          .prop(BV_MEMBRO(Codordenacao))
          .prop(BV_MEMBRO(Posicao))
          .build();
  return m;
}

TDescricaoCadastro DescricaoOrdenacao()
{
  TDescricaoCadastro d;
  d.Modulo = QStringLiteral("Ordenacao");
  d.PrefixoRotinas = QStringLiteral("Ordenacao");
  d.Tabela = QStringLiteral("ordenacao");
  d.Chave = QStringLiteral("codordenacao");
  d.SqlEdicao = QStringLiteral("select op.codordenacao, op.nomeordenacao, op.posicionainiciolista, op.modulo "
                               "from ordenacao op where op.codordenacao = :codordenacao");
  d.Rotulos = {{QStringLiteral("codordenacao"), QStringLiteral("Código")},
               {QStringLiteral("nomeordenacao"), QStringLiteral("Nome Ordenação")},
               {QStringLiteral("posicionainiciolista"), QStringLiteral("Posicionar no Início da Lista")},
               {QStringLiteral("modulo"), QStringLiteral("Módulo")}};
  return d;
}

TDescricaoCadastro DescricaoCampos_Ordenacao()
{
  TDescricaoCadastro d;
  d.Modulo = QStringLiteral("Campos_Ordenacao");
  d.PrefixoRotinas = QStringLiteral("Campos_Ordenacao");
  d.Tabela = QStringLiteral("ordenacaocampo");
  d.Chave = QStringLiteral("codordenacaocampo");
  d.SqlEdicao = QStringLiteral("select opc.codordenacaocampo, opc.codordenacao, opc.campo, opc.caption, opc.decrescente, "
                               "opc.posicao from ordenacaocampo opc where opc.codordenacaocampo = :codordenacaocampo "
                               "and opc.codordenacao = :codordenacao");
  d.Rotulos = {{QStringLiteral("codordenacaocampo"), QStringLiteral("Código")},
               {QStringLiteral("codordenacao"), QStringLiteral("Código Ordenação")},
               {QStringLiteral("campo"), QStringLiteral("Campo")},
               {QStringLiteral("caption"), QStringLiteral("Coluna")},
               {QStringLiteral("decrescente"), QStringLiteral("Decrescente")},
               {QStringLiteral("posicao"), QStringLiteral("Sequência")}};
  d.FalhaExclusao = QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!");
  return d;
}

std::vector<TOrdenacaoSalva> ListaOrdenacoes(db::Connection* conn, const QString& modulo)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select codordenacao as codigo, nomeordenacao as nome, posicionainiciolista from "
                          "ordenacao where modulo = :modulo and tipo = 'ordenacao' order by nomeordenacao, "
                          "codordenacao"));
  q.ParamByName("modulo").SetAsString(modulo);
  q.Open();
  return LeLinhas<TOrdenacaoSalva>(q);
}

QString TextoOrdenacao(db::Connection* conn, int32_t codordenacao, const TColunasLista& colunas)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select campo, decrescente from ordenacaocampo where codordenacao = :codordenacao "
                          "order by posicao, codordenacaocampo"));
  q.ParamByName("codordenacao").SetAsInteger(codordenacao);
  q.Open();
  QStringList partes;
  for (const auto& l : LeLinhas<TLinhaCampoOrdenacao>(q)) {
    const TColunaLista& c = colunas.Exige(l.Campo);
    partes << c.Campo + (l.Decrescente ? QStringLiteral(" DESC") : QString());
  }
  return partes.join(u';');
}

int32_t Campos_OrdenacaoProximaPosicao(db::Connection* conn, int32_t codordenacao)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select max(opc.posicao) as posicao from ordenacaocampo opc where opc.codordenacao = :codordenacao"));
  q.ParamByName("codordenacao").SetAsInteger(codordenacao);
  q.Open();
  const int32_t m = q.Fields(0).AsInteger();
  return m >= 1 ? m + 1 : 1;
}

namespace {

// Moves the field by one position (-1 up, +1 down): the neighbour at the target position takes the
// field's place.
void Move(db::Connection* conn, int32_t codcampo, int passo)
{
  bv::EmTransacao(conn, [&] {
    db::Query q(conn);
    q.SetSQL(QStringLiteral("select codordenacao, posicao from ordenacaocampo where codordenacaocampo = :cod for update"));
    q.ParamByName("cod").SetAsInteger(codcampo);
    q.Open();
    if (q.IsEmpty()) return;
    const auto lido = LeLinha<TLinhaPosicaoOrdenacao>(q);
    const int32_t ordem = lido.Codordenacao;
    const int32_t pos = lido.Posicao;
    db::Query v(conn);
    v.SetSQL(QStringLiteral("select count(*) from ordenacaocampo where codordenacao = :ordem and posicao = :alvo"));
    v.ParamByName("ordem").SetAsInteger(ordem);
    v.ParamByName("alvo").SetAsInteger(pos + passo);
    v.Open();
    if (v.Fields(0).AsInteger() == 0) {
      // No neighbour at that number: the first (up) or last (down) field stays; a gap is closed.
      db::Query ext(conn);
      ext.SetSQL(QStringLiteral("select count(*) from ordenacaocampo where codordenacao = :ordem and ")
                 + (passo < 0 ? QStringLiteral("posicao < :pos") : QStringLiteral("posicao > :pos")));
      ext.ParamByName("ordem").SetAsInteger(ordem);
      ext.ParamByName("pos").SetAsInteger(pos);
      ext.Open();
      if (ext.Fields(0).AsInteger() == 0) return;
    }
    db::Query u(conn);
    u.SetSQL(QStringLiteral("update ordenacaocampo set posicao = posicao - :passo where codordenacao = :ordem "
                            "and posicao = :alvo"));
    u.ParamByName("passo").SetAsInteger(passo);
    u.ParamByName("ordem").SetAsInteger(ordem);
    u.ParamByName("alvo").SetAsInteger(pos + passo);
    u.ExecSQL();
    db::Query s(conn);
    s.SetSQL(QStringLiteral("update ordenacaocampo set posicao = posicao + :passo where codordenacaocampo = :cod"));
    s.ParamByName("passo").SetAsInteger(passo);
    s.ParamByName("cod").SetAsInteger(codcampo);
    s.ExecSQL();
  });
}

} // namespace

void Campos_OrdenacaoSubir(db::Connection* conn, int32_t codordenacaocampo)
{
  Move(conn, codordenacaocampo, -1);
}

void Campos_OrdenacaoDescer(db::Connection* conn, int32_t codordenacaocampo)
{
  Move(conn, codordenacaocampo, +1);
}

} // namespace bv::retaguarda
