#include "backoffice/bvContextoRetaguarda.h"

#include "frame/dbDMConexao.h"
#include "platform/rtl/Exceptions.h"

namespace bv::retaguarda {

TContextoRetaguarda ContextoPrograma()
{
  if (!DMConexao) throw bv::Exception(QStringLiteral("Conexão com o Banco de Dados Não Iniciada"));
  TContextoRetaguarda c;
  c.Conexao = &DMConexao->DBPostgres;
  db::Query& f = DMConexao->QFuncionarioLogado;
  if (f.Active() && !f.IsEmpty()) {
    c.Funcionario.Codigo = f.FieldByName("codfuncionario").AsInteger();
    c.Funcionario.Nome = f.FieldByName("nomefuncionario").AsString();
    c.Funcionario.Administrador = f.FieldByName("administrador").AsBoolean();
  }
  return c;
}

} // namespace bv::retaguarda
