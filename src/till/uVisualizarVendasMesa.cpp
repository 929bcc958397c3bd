#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"
#include "till/uVisualizarVendasRegras.h"

std::optional<TMesaImportadaLista> TVisualizarVendasRegras::MesaImportada(int linha) const
{
  if (linha < 0 || linha >= int(Linhas.size())) return std::nullopt;
  bv::db::Query& q = bv::pdv::Estacao().Comando(bv::dm1sql::TComando::MesaImportada);
  q.Close();
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(Linhas[size_t(linha)].Codvenda);
  q.Open();
  std::optional<TMesaImportadaLista> r;
  if (!q.IsEmpty() && q.FieldByName(QStringLiteral("codpedido")).AsInteger() > 0) {
    auto c = [&](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
    r = TMesaImportadaLista{c("codpedido").AsInteger(), c("nome").AsString(), c("datahoraabertura").AsDateTime(),
                            c("datahorafechamento").AsDateTime()};
  }
  q.Close();
  return r;
}
