#pragma once
// An item of a delivery or counter order (table produtoentrega; the cloud side item_venda_caixas), with
// the product's, group's and delivery's columns read through its joins. Add-on lines have
// Sequenciaacrescimo 1 or more; the till writes only the five stock columns.
#include "entities/order/DTO.Acrescimo.h"
#include "entities/order/DTO.OpcoesItens.h"
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TProdutoEntrega final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Sequencia = 0;
  int32_t Codentrega = 0;
  int32_t Codproduto = 0;
  int32_t Codapp = 0;
  QString Imei;
  QString Impressao;
  QString Observacoes;
  double Quantidade = 0;
  int32_t Sequenciaacrescimo = 0;
  int32_t Sequenciaapp = 0;
  double Valortotal = 0;
  double Valorunitario = 0;
  int32_t Codpedidoapp = 0;
  QString Uuid;
  bv::TObjectList<TAcrescimo> Acrescimos; // in memory only
  bool Cancelado = false;
  TDateTime Data_Retorno;
  TDateTime DataHoraInsercao;
  bool BaixouEstoque = false;
  int32_t CodProducao = 0;
  double QuantidadeProduto = 0;
  int32_t CodBaixar = 0;
  bool VoltouEstoque = false;
  QString Tipo;
  bool RegistrarItensCompostoIndividualmente = false;
  int32_t Codgrupo = 0;
  bv::Nullable<int32_t> Codproduto_fachada;
  QString Grupo;
  QString Descricao;
  QString Nomeimagemapi;
  QString Unidademedida;
  bv::TObjectList<TOpcoesItens> Opcoes; // in memory only
  bv::Nullable<int32_t> QtdFicha;
  bool app_imprimir_producao_ficha = false;
  bv::Nullable<TDateTime> Datahora_Validade;
  QString StatusEntrega;
  int32_t Seq_Principal_Adicional = 0;
  bv::Nullable<int32_t> Codprodutogrupoadicionais;
  QString Evento_Local;
  QString Evento_Horario;
  QString Evento_Setor;
  QString Evento_Codigo_Prefixo;
  bv::Nullable<TDateTime> Evento_Data;

  // The item's note, options and add-ons as text, every line ending with CR LF, as the settings
  // IdentificacaoAcrescimo (the add-ons' heading, "ACRESC:" when blank) and Rest_QuebrarLinhaObsItens
  // (one line per option and add-on) say; read on every call.
  QString GetObsComAcrescimo() const;
};

using TListaProdutoEntrega = bv::TObjectList<TProdutoEntrega>;
