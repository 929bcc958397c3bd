#pragma once
// The issuing company as the fiscal documents need it: address with city, tax-regime code (CRT) and the
// accountant allowed to download the XML files (emitente with cidade, vcrtemitente and contador; MySQL
// empresas with config_notas and tributacaos). Read only.
#include "persistence/bvEntidade.h"

class TEmitenteDFe final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Empresa_id = 0;
  QString Razaosocial;
  QString Nomefantasia;
  QString Cep;
  QString Logradouro;
  QString Numero;
  QString Complemento;
  QString Bairro;
  QString Telefone;
  QString Cnpjcpf;
  QString Inscricaoestadualrg;
  QString Inscricaomunicipal;
  QString Cnaeprimario;
  QString Nomecidade;
  QString Uf;
  int32_t Codigomunicipio = 0;
  int32_t Crt = 0;
  QString Contador_BaixarXml;
  QString Contador_Cnpj;
  QString Contador_Cpf;
  int32_t CodUltimoModelo = 0;
  QString Regime;
  QString Email;
  int32_t CodEmitente = 0; // orders the rows, so every till takes the same emitter

  // The document with ASCII letters and digits only, upper-cased (an alphanumeric CNPJ keeps its letters).
  QString CnpjCpf_OnlyNumber() const;
  // The full name of the state in Uf; empty for an unknown code.
  QString UF_Extenso() const;
};
