#pragma once
// Saved orderings of the lists: named sort orders of a list's module, each with its sort fields in
// position order, and the sort text they give a list's dataset.
#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "persistence/bvEntidade.h"

#include <QString>

#include <vector>

namespace bv::retaguarda {

struct TOrdenacaoSalva final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codigo = 0;
  QString Nome;
  bool PosicionaInicioLista = false;
};

// The registers of the orderings and of their sort fields.
TDescricaoCadastro DescricaoOrdenacao();
TDescricaoCadastro DescricaoCampos_Ordenacao();

// The module's orderings (kind 'ordenacao'), by name.
std::vector<TOrdenacaoSalva> ListaOrdenacoes(db::Connection* conn, const QString& modulo);
// The local sort text of an ordering for a list ("nome DESC;codigo"); empty for an ordering without
// fields. A field that is not one of the list's columns raises "Coluna Não Pertence à Lista: <campo>".
QString TextoOrdenacao(db::Connection* conn, int32_t codordenacao, const TColunasLista& colunas);
// Position for a new sort field: the highest plus 1, or 1.
int32_t Campos_OrdenacaoProximaPosicao(db::Connection* conn, int32_t codordenacao);
// The sort field one place up or down, swapping positions with its neighbour in one transaction; nothing
// for the first (up) or the last (down).
void Campos_OrdenacaoSubir(db::Connection* conn, int32_t codordenacaocampo);
void Campos_OrdenacaoDescer(db::Connection* conn, int32_t codordenacaocampo);

} // namespace bv::retaguarda
