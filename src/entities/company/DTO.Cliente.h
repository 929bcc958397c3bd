#pragma once
// A customer as the till reads it (table cliente; clientes on the cloud side), with its city (inner join:
// a customer without a city row is not found) and, on PostgreSQL, its route (left join).
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TCliente final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t ID = 0;
  int32_t Codcliente = 0;
  int32_t Codvendedor = 0;
  QString Razaosocialnome;
  QString Nomefantasia;
  QString Contato;
  QString Cep;
  QString Logradouro;
  QString Numero;
  QString Complemento;
  QString Bairro;
  QString Telefone;
  QString Fax;
  QString Celular;
  QString Inscricaoestadualrg;
  QString Inscricaomunicipal;
  QString Rt_indfinal;
  QString Rt_tpentegov;
  QString Email;
  QString Cnpjcpf;
  QString Tipopreco;
  bool Exibirnodispositivo = false;
  bool Inativo = false;
  double Acrescimoindividual = 0;
  bool Pedidocomst = false;
  int32_t Codcidade = 0;
  int32_t CodigoMunicipio = 0;
  QString Nomecidade;
  QString Uf;
  TDateTime Created_at;
  TDateTime Updated_at;
  int32_t Idapp = 0;
  QString Imei;
  int32_t Empresa_id = 0;
  QString Regiao;
  int32_t CodigoOriginal = 0;
  QString TipoAssinante;
  int32_t CodTabelaPreco = 0;
  QString NomeRota;
  QString AnotaAi_Id;
  QString PontoReferencia;
  QString AnotaAi_Phone;
  bv::Nullable<TDate> DataAlvara;
  // A delivery place of its own, each part optional (PostgreSQL only).
  bv::Nullable<QString> EntregaCnpjCpf;
  bv::Nullable<QString> EntregaXNome;
  bv::Nullable<QString> EntregaLogradouro;
  bv::Nullable<QString> EntregaNumero;
  bv::Nullable<QString> EntregaComplemento;
  bv::Nullable<QString> EntregaBairro;
  bv::Nullable<int32_t> EntregaCodCidade;
  bv::Nullable<QString> EntregaCep;
  bv::Nullable<QString> EntregaTelefone;
  bv::Nullable<QString> EntregaEmail;
  bv::Nullable<QString> EntregaIE;
};
