#pragma once
// An item of a table or comanda order (table produtopedido; PostgreSQL only), with the product, seller and
// group columns read through its joins. A main line has Sequenciaacrescimo 0; an add-on line carries the
// Sequencia of its main line there. Lines are cancelled ("Cancelado"), never deleted.
#include "entities/order/DTO.Acrescimo.h"
#include "entities/order/DTO.OpcoesItens.h"
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TProdutoPedido final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Sequencia = 0;
  int32_t Codproduto = 0;
  int32_t Codpedido = 0;
  double Acrescimo = 0;
  int32_t Codmesaorigem = 0;
  int32_t Codprodutopedido = 0;
  int32_t Codvendedor = 0;
  TDateTime Datahoraimpressao;
  TDateTime Datahorainsercao;
  double Desconto = 0;
  QString Imei;
  QString Observacoes;
  QString Prioridade;
  double Quantidade = 0;
  QString Referencia;
  int32_t Sequenciaapp = 0;
  QString Situacao;
  double Totalproduto = 0;
  double Valortotal = 0;
  double Valorunitario = 0;
  int32_t Sequenciaacrescimo = 0;
  QString Garcon;
  int32_t Codgrupo = 0;
  bv::Nullable<int32_t> Codproduto_fachada;
  QString Grupo;
  QString Descricao;
  QString Tipo;
  bool NaoCobrarTaxa = false;
  bv::TObjectList<TAcrescimo> Acrescimos; // in memory only
  bv::TObjectList<TOpcoesItens> Opcoes;   // in memory only
  QString impressao;
  QString MotivoCancelamento;
  bool Rodizio = false;
  bool BaixouEstoque = false;
  int32_t CodProducao = 0;
  double QuantidadeProduto = 0;
  int32_t CodBaixar = 0;
  bool VoltouEstoque = false;
  QString VersaoApp;
  bool IndicadorRodizio = false;
  int32_t Seq_Principal_Adicional = 0;
  bv::Nullable<int32_t> Codprodutogrupoadicionais;

  // The line's note, options and add-ons as text: one line per option and add-on with QuebrarLinha (each
  // ending with CR LF), else one per section, joined by CR LF. The add-ons' heading is
  // _IdentificacaoAcrescimo, or "ACRESC:" when blank.
  QString GetObs(const QString& _IdentificacaoAcrescimo, bool QuebrarLinha) const;
};

using TListaProdutoPedido = bv::TObjectList<TProdutoPedido>;
