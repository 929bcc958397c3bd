#include "till/uSelecionaOperadorRegras.h"

#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

void TSelecionaOperadorRegras::Inicia()
{
  codoperador = 0;
  Usuario.clear();
  Lista.clear();
  Lista.push_back({});
  // The password never leaves the database: the opening checks the one the operator types.
  const bool semInativos = estacao_->Configuracao("naoexibir_usuario_inativo");
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QStringLiteral("select f.codfuncionario, f.nome, f.usuario, coalesce(f.inativo, false) from funcionario f "
                          "where f.tipousuario in ('Geral', 'PDV')%1 order by f.codfuncionario")
               .arg(semInativos ? QStringLiteral(" and coalesce(f.inativo, false) = false") : QString()));
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    Lista.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsBoolean()});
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
