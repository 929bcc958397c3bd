/*
 * Finds the order tied to one line of the sales list by running a command that the station holds
 * and lends.
 */
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"
#include "till/uVisualizarVendasRegras.h"

const bv::EntityMeta& TMesaImportadaLista::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TMesaImportadaLista>("uVisualizarVendasRegras.TMesaImportadaLista")
          .prop(BV_MEMBRO(Codpedido))
          .prop(BV_MEMBRO(Nome))
          .prop(BV_MEMBRO(Datahoraabertura))
          .prop(BV_MEMBRO(Datahorafechamento))
          .build();
  return m;
}

std::optional<TMesaImportadaLista> TVisualizarVendasRegras::MesaImportada(int linha) const
{
  if (linha < 0 || linha >= int(Linhas.size())) return std::nullopt;
  bv::db::Query& q = bv::pdv::Estacao().Comando(bv::dm1sql::TComando::MesaImportada);
  // The command is shared and reused, so it is closed before its parameter changes and again once
  // the row has been copied out.
  q.Close();
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(Linhas[size_t(linha)].Codvenda);
  q.Open();
  std::optional<TMesaImportadaLista> r;
  if (!q.IsEmpty()) {
    auto m = bv::LeLinha<TMesaImportadaLista>(q);
    // A row without a positive Codpedido counts as no order.
    if (m.Codpedido > 0) r = std::move(m);
  }
  q.Close();
  return r;
}
