#include "till/uSelecionaOperadorRegras.h"

#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

const bv::EntityMeta& TSelecionaOperadorRegras::TOperador::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TOperador>("uSelecionaOperadorRegras.TSelecionaOperadorRegras::TOperador")
                                   .prop(BV_MEMBRO(Codfuncionario))
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(Usuario))
                                   .prop(BV_MEMBRO(Inativo_funcionario))
                                   .build();
  return m;
}

namespace {
// The employees who may work a till, each with his seller row, after one empty row (there while funcionario
// holds any row); the password stays in the database.
const QString SqlSelecionaOperador = QStringLiteral(
    "select * from (select f.codfuncionario, f.nome, f.usuario, f.tipousuario, v.codvendedor, "
    "coalesce(v.inativo, false) as inativo, coalesce(f.inativo, false) as inativo_funcionario from funcionario f "
    "left join vendedor v on v.codfuncionario = f.codfuncionario where f.tipousuario in ('Geral', 'PDV') "
    "union select 0, '', '', '', 0, false, false from funcionario) q");
} // namespace

void TSelecionaOperadorRegras::Inicia()
{
  codoperador = 0;
  Usuario.clear();
  Lista.clear();
  // The password never leaves the database: the opening checks the one the operator types.
  const bool semInativos = estacao_->Configuracao("naoexibir_usuario_inativo");
  bv::db::Query& q = QSelecionaOperador();
  q.Close();
  q.SetConnection(&estacao_->Conexao());
  q.SetSQL(SqlSelecionaOperador + (semInativos ? QStringLiteral(" where inativo_funcionario = false") : QString()) +
           QStringLiteral(" order by codfuncionario"));
  q.Open();
  for (TOperador& o : bv::LeLinhas<TOperador>(q))
    Lista.push_back(std::move(o));
  q.First();
}

bv::db::Query& TSelecionaOperadorRegras::QSelecionaOperador()
{
  return DMOperador ? DMOperador->QSelecionaOperador : proprio_;
}

bool TSelecionaOperadorRegras::Confirmar(int linha)
{
  const bool listada = linha >= 0 && size_t(linha) < Lista.size();
  const TOperador o = listada ? Lista[size_t(linha)] : TOperador{};
  if (listada && QSelecionaOperador().Active()) QSelecionaOperador().SetRecNo(linha + 1);
  if (o.Inativo_funcionario) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Funcionário Inativo"), TAPressioneESC);
    return false;
  }
  codoperador = o.Codfuncionario;
  Usuario = o.Usuario;
  return true;
}

void TSelecionaOperadorRegras::Cancelar()
{
  codoperador = 0;
  Usuario.clear();
}
