#include "backoffice/bvContextoRetaguarda.h"

#include "frame/dbDMConexao.h"
#include "persistence/bvLinha.h"
#include "platform/rtl/Exceptions.h"

namespace bv::retaguarda {

namespace {

// The logged employee as the back office knows them.
struct TLinhaFuncionarioRetaguarda final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codfuncionario = 0;
  QString Nomefuncionario;
  bool Administrador = false;
};

} // namespace

const EntityMeta& TLinhaFuncionarioRetaguarda::Meta()
{
  static const EntityMeta& m =
      entity<TLinhaFuncionarioRetaguarda>("bvContextoRetaguarda.TLinhaFuncionarioRetaguarda")
          .prop(BV_MEMBRO(Codfuncionario))
          .prop(BV_MEMBRO(Nomefuncionario))
          .prop(BV_MEMBRO(Administrador))
          .build();
  return m;
}

TContextoRetaguarda ContextoPrograma()
{
  if (!DMConexao) throw bv::Exception(QStringLiteral("Conexão com o Banco de Dados Não Iniciada"));
  TContextoRetaguarda c;
  c.Conexao = &DMConexao->DBPostgres;
  db::Query& f = DMConexao->QFuncionarioLogado;
  if (f.Active() && !f.IsEmpty()) {
    const auto l = LeLinha<TLinhaFuncionarioRetaguarda>(f);
    c.Funcionario.Codigo = l.Codfuncionario;
    c.Funcionario.Nome = l.Nomefuncionario;
    c.Funcionario.Administrador = l.Administrador;
  }
  return c;
}

} // namespace bv::retaguarda
