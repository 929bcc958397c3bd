#include "till/uSelecionaOperadorRegras.h"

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
                                   .prop(BV_MEMBRO(Inativo))
                                   .build();
  return m;
}

void TSelecionaOperadorRegras::Inicia()
{
  codoperador = 0;
  Usuario.clear();
  Lista.clear();
  Lista.push_back({});
  // The password never leaves the database: the opening checks the one the operator types.
  const bool semInativos = estacao_->Configuracao("naoexibir_usuario_inativo");
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QStringLiteral("select f.codfuncionario, f.nome, f.usuario, coalesce(f.inativo, false) as inativo from "
                          "funcionario f where f.tipousuario in ('Geral', 'PDV')%1 order by f.codfuncionario")
               .arg(semInativos ? QStringLiteral(" and coalesce(f.inativo, false) = false") : QString()));
  q.Open();
  for (TOperador& o : bv::LeLinhas<TOperador>(q))
    Lista.push_back(std::move(o));
}

bool TSelecionaOperadorRegras::Confirmar(int linha)
{
  const TOperador o = linha >= 0 && size_t(linha) < Lista.size() ? Lista[size_t(linha)] : TOperador{};
  if (o.Inativo) {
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
