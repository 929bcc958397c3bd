#pragma once
// The observation text of an order or delivery item: its note, its options and its add-ons.
#include "entities/order/DTO.Acrescimo.h"
#include "entities/order/DTO.OpcoesItens.h"

namespace bv::pedido {

// Caption: the add-ons' heading ("ACRESC:" when blank). QuebrarLinha: one line per option and add-on, each
// ending with CR LF. Otherwise one line per section: for an order item the sections with text, joined by
// CR LF; for a delivery item (LinhasTerminadas) every section whose list has elements, each ending with
// CR LF.
QString MontaObservacao(const QString& Observacoes, const TObjectList<TOpcoesItens>& Opcoes,
                        const TObjectList<TAcrescimo>& Acrescimos, const QString& Identificacao, bool QuebrarLinha,
                        bool LinhasTerminadas);

} // namespace bv::pedido
