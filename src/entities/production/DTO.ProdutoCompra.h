/*
 * Holds one purchase item in memory as plain public fields, with no checks and no logic of its
 * own. Persistence reaches it through Meta, which the production registration lists beside the
 * other records. Numbers start at 0, flags at false and texts empty, so a fresh object is a blank
 * row.
 */
#pragma once
// A purchase item (table produtocompra, PostgreSQL only). The till reads its stock columns and writes
// back how its stock went in; it never inserts or deletes purchase items.
#include "persistence/bvEntidade.h"

class TProdutoCompra final : public bv::TbvEntidade {
  // The class body declares no Meta itself; this macro stands for the declaration that the
  // registration's &TProdutoCompra::Meta relies on.
  BV_ENTIDADE
public:
  int32_t Codprodutocompra = 0;
  int32_t Codcompra = 0;
  int32_t Codproduto = 0;
  int32_t Codcfop = 0;
  // Quantities and amounts are binary doubles: 0.1 + 0.2 is not exactly 0.3, so round them or
  // compare with a tolerance.
  double Quantidade = 0;
  double Valortotal = 0;
  double Valorunitario = 0;
  double Aliquotaicms = 0;
  double Baseicms = 0;
  double Basest = 0;
  double Valorst = 0;
  double Aliquotaipi = 0;
  double Valoripi = 0;
  double Valoricms = 0;
  double Mva = 0;
  QString Cst;
  double Reducao = 0;
  double Descontoitem = 0;
  // Has no initialiser here, so a new item gets the date that TDate's own default gives.
  TDate Datacompra;
  double Valoroutrasdespesas = 0;
  QString Cstpisentrada;
  QString Cstcofinsentrada;
  int32_t Codcreditoentrada = 0;
  int32_t Codreceitaentrada = 0;
  QString Codbc;
  double Aliquotadiferenciadapisentrada = 0;
  double Aliquotadiferenciadacofinsentrada = 0;
  double Aliquotaporunidadepisentrada = 0;
  double Aliquotaporunidadecofinsentrada = 0;
  QString Generoentrada;
  QString Codreceitapagamentopisentrada;
  QString Codreceitapagamentocofinsentrada;
  QString Cstipientrada;
  double Freterateado = 0;
  double Segurorateado = 0;
  int32_t Codcreditonaotributado = 0;
  int32_t Codcreditoexterior = 0;
  int32_t Codcreditonaotributadoentrada = 0;
  int32_t Codcreditoexteriorentrada = 0;
  bool Alteracaopreco = false;
  double Despesaoperacional = 0;
  int32_t Codcupomimportado = 0;
  QString Cstipi;
  int32_t Vinculopedido = 0;
  double Vbcfcpst = 0;
  double Pfcpst = 0;
  double Vfcpst = 0;
  double Vbcfcp = 0;
  double Pfcp = 0;
  double Vfcp = 0;
  bool Alteracaocodigobarra = false;
  bool Marcador = false;
  double Porcentagemlucro = 0;
  int32_t Codloteprodutoinfadicionalproduto = 0;
  QString Xml_ncm;
  QString Xml_cest;
  QString Xml_cfop;
  QString Xml_cst;
  double Xml_aliquota = 0;
  bool Xml_ignorarcfop = false;
  int32_t Codbaixarnoestoque = 0;
  double Quantidadebaixar = 0;
  QString Xml_cst_pis;
  QString Xml_cst_cofins;
  double Xml_base_pis = 0;
  double Xml_aliq_pis = 0;
  double Xml_vpis = 0;
  double Xml_base_cofins = 0;
  double Xml_aliq_cofins = 0;
  double Xml_vcofins = 0;
  bool Subiuestoque = false;
  int32_t Codproducao = 0;
};
