#pragma once
// The issuing company (table emitente; MySQL empresas with config_notas). The till only reads it: its
// document and legal name, and the whole row for the PIX receiver.
#include "persistence/bvEntidade.h"

enum TPerfilExportacao { peNenhum, peApp, peEcommerce, peAmbos };

class TEmitente final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t CodEmitente = 0;
  QString Razaosocial;
  QString Nomefantasia;
  QString Cnpjcpf;
  bool App_rep = false;
  bool App_pix = false;
  bool App_pedido = false;
  bool App_restaurante = false;
  bool App_cliente = false;
  bool App_consultaproduto = false;
  bool App_solicitacaoproduto = false;
  bool App_coleta = false;
  bool App_conferenciaentrada = false;
  bool App_pdv = false;
  bool App_ficha = false;
  bool App_ingresso = false;
  bool Somentebanco = false;
  bool Taliscopeonline = false;
  bool Status = false;
  QString Telefone;
  QString Email;
  int32_t Nat_Op_Padrao_App = 0;
  int32_t Nat_op_padrao = 0;
  bool App_Receber = false;
  int32_t CodCidade = 0;
  QString UF;
  QString NomeCidade;
  int32_t CodigoMunicipio = 0;
  QString CEP;
  QString Logo;
  bool App_Exporta_Contasareceber = false;
  bool Dashboard_Integrado_Restaurante = false;
  bool Dashboard_Integrado_Pdv = false;
  bool Dashboard_Integrado_Movimentacao_Produto = false;
  QString tokenapp;
  bool Habilitar_Ecommerce = false;
  bool Habilitar_App = false;

  // Whether the company's rows carry the cloud's ids.
  bool UsaIdNuvem() const { return Taliscopeonline || Somentebanco; }
  TPerfilExportacao PerfilExportacao() const
  {
    if (Somentebanco) return Habilitar_Ecommerce ? peAmbos : peApp;
    return Habilitar_Ecommerce ? peEcommerce : peNenhum;
  }
  bool ExportaEcommerce() const { return PerfilExportacao() == peEcommerce || PerfilExportacao() == peAmbos; }
};
