#include "backoffice/bvLayoutLista.h"

#include "frame/dbDMConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace bv::retaguarda {

QByteArray SerializaColunas(const std::vector<TColunaLayout>& c)
{
  QJsonArray a;
  for (const TColunaLayout& col : c)
    a.append(QJsonObject{{QStringLiteral("campo"), col.Campo},
                         {QStringLiteral("titulo"), col.Titulo},
                         {QStringLiteral("largura"), col.Largura},
                         {QStringLiteral("visivel"), col.Visivel}});
  return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

std::vector<TColunaLayout> LeColunas(const QByteArray& b)
{
  std::vector<TColunaLayout> r;
  const QJsonDocument d = QJsonDocument::fromJson(b);
  for (const QJsonValue& v : d.array()) {
    const QJsonObject o = v.toObject();
    TColunaLayout c;
    c.Campo = o.value(QStringLiteral("campo")).toString();
    if (c.Campo.isEmpty()) continue;
    c.Titulo = o.value(QStringLiteral("titulo")).toString();
    c.Largura = o.value(QStringLiteral("largura")).toInt();
    c.Visivel = o.value(QStringLiteral("visivel")).toBool(true);
    r.push_back(std::move(c));
  }
  return r;
}

namespace {

// The employee's row of a window.
struct TLinhaConfiguracaoFormulario final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codconfiguracaoformulario = 0;
  int32_t Codigoultimaordenacao = 0;
};

// A grid's stored layout.
struct TLinhaConfiguracaoLista final : TbvEntidade {
  BV_ENTIDADE
  TBytes Lista;
  int32_t Tamanhofonte = 0;
  QString Ordenacao;
  bool Negrito = false;
};

} // namespace

const EntityMeta& TLinhaConfiguracaoFormulario::Meta()
{
  static const EntityMeta& m =
      entity<TLinhaConfiguracaoFormulario>("bvLayoutLista.TLinhaConfiguracaoFormulario")
          .prop(BV_MEMBRO(Codconfiguracaoformulario))
          .prop(BV_MEMBRO(Codigoultimaordenacao))
          .build();
  return m;
}

const EntityMeta& TLinhaConfiguracaoLista::Meta()
{
  static const EntityMeta& m = entity<TLinhaConfiguracaoLista>("bvLayoutLista.TLinhaConfiguracaoLista")
                                   .prop(BV_MEMBRO(Lista))
                                   .prop(BV_MEMBRO(Tamanhofonte))
                                   .prop(BV_MEMBRO(Ordenacao))
                                   .prop(BV_MEMBRO(Negrito))
                                   .build();
  return m;
}

namespace {

// QConfiguracaoFormulario of the connection module, opened on conn for the employee's window.
void AbreConfiguracaoFormulario(db::Query& q, int32_t funcionario, const QString& formulario)
{
  q.SetSQL(QString::fromLatin1(kSqlQConfiguracaoFormulario));
  q.ParamByName("codfuncionario").SetAsInteger(funcionario);
  q.ParamByName("formulario").SetAsString(formulario);
  q.Open();
}

int32_t CodigoConfiguracao(db::Connection* conn, int32_t funcionario, const QString& formulario)
{
  db::Query q(conn);
  AbreConfiguracaoFormulario(q, funcionario, formulario);
  return q.IsEmpty() ? 0 : LeLinha<TLinhaConfiguracaoFormulario>(q).Codconfiguracaoformulario;
}

} // namespace

void SalvaConfiguracaoFormulario(const TContextoRetaguarda& ctx, const QString& formulario,
                                 const TConfiguracaoJanela& cfg)
{
  bv::EmTransacao(ctx.Conexao, [&] {
    int32_t cod = CodigoConfiguracao(ctx.Conexao, ctx.Funcionario.Codigo, formulario);
    db::Query q(ctx.Conexao);
    if (cod == 0) {
      q.SetSQL(QStringLiteral("insert into configuracaoformulario (codfuncionario, formulario, codigoultimaordenacao) "
                              "values (:codfuncionario, :formulario, :ordem) returning codconfiguracaoformulario"));
      q.ParamByName("codfuncionario").SetAsInteger(ctx.Funcionario.Codigo);
      q.ParamByName("formulario").SetAsString(formulario);
      q.ParamByName("ordem").SetAsInteger(cfg.CodigoUltimaOrdenacao);
      q.Open();
      cod = q.Fields(0).AsInteger();
    } else {
      q.SetSQL(QStringLiteral("update configuracaoformulario set codigoultimaordenacao = :ordem "
                              "where codconfiguracaoformulario = :cod"));
      q.ParamByName("ordem").SetAsInteger(cfg.CodigoUltimaOrdenacao);
      q.ParamByName("cod").SetAsInteger(cod);
      q.ExecSQL();
    }
    for (const TLayoutGrade& g : cfg.Grades) {
      db::Query u(ctx.Conexao);
      u.SetSQL(QStringLiteral("update configuracaoformulariolistas set lista = :lista, tamanhofonte = :fonte, "
                              "ordenacao = :ordenacao, negrito = :negrito where codconfiguracaoformulario = :cod "
                              "and nomelista = :nomelista"));
      const auto vincula = [&](db::Query& x) {
        x.ParamByName("lista").SetAsBytes(SerializaColunas(g.Colunas));
        x.ParamByName("fonte").SetAsInteger(g.TamanhoFonte);
        x.ParamByName("ordenacao").SetAsString(g.Ordenacao);
        x.ParamByName("negrito").SetAsBoolean(g.Negrito);
        x.ParamByName("cod").SetAsInteger(cod);
        x.ParamByName("nomelista").SetAsString(g.NomeLista);
      };
      vincula(u);
      if (u.ExecSQL() > 0) continue;
      db::Query i(ctx.Conexao);
      i.SetSQL(QStringLiteral("insert into configuracaoformulariolistas (codconfiguracaoformulario, nomelista, lista, "
                              "tamanhofonte, ordenacao, negrito) values (:cod, :nomelista, :lista, :fonte, :ordenacao, "
                              ":negrito)"));
      vincula(i);
      i.ExecSQL();
    }
  });
}

TConfiguracaoJanela CarregaConfiguracaoFormulario(const TContextoRetaguarda& ctx, const QString& formulario,
                                                  const QStringList& nomesListas)
{
  TConfiguracaoJanela cfg;
  db::Query q(ctx.Conexao);
  AbreConfiguracaoFormulario(q, ctx.Funcionario.Codigo, formulario);
  if (q.IsEmpty()) return cfg;
  cfg.Existe = true;
  const auto linha = LeLinha<TLinhaConfiguracaoFormulario>(q);
  const int32_t cod = linha.Codconfiguracaoformulario;
  cfg.CodigoUltimaOrdenacao = linha.Codigoultimaordenacao;
  for (const QString& nome : nomesListas) {
    TLayoutGrade g;
    g.NomeLista = nome;
    db::Query l(ctx.Conexao);
    l.SetSQL(QString::fromLatin1(kSqlQListasFormulario));
    l.ParamByName("codconfiguracaoformulario").SetAsInteger(cod);
    l.ParamByName("nomelista").SetAsString(nome);
    l.Open();
    if (!l.IsEmpty()) {
      g.Existe = true;
      const auto lida = LeLinha<TLinhaConfiguracaoLista>(l);
      g.Colunas = LeColunas(lida.Lista);
      g.TamanhoFonte = lida.Tamanhofonte;
      g.Ordenacao = lida.Ordenacao;
      g.Negrito = lida.Negrito;
    }
    cfg.Grades.push_back(std::move(g));
  }
  return cfg;
}

} // namespace bv::retaguarda
