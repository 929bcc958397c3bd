#pragma once
#include "persistence/bvEntidade.h"

// A stored record with a joined column, a picture, nullable values and a company column.
class TProdutoTeste final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codproduto = 0;
  QString Descricao;
  Currency Preco;
  double Peso = 0;
  bool Ativo = false;
  int32_t Codcidade = 0;
  QString NomeCidade;
  TDateTime Cadastro;
  bv::Nullable<TDate> Nascimento;
  bv::Nullable<QString> Obs;
  QByteArray Foto;
  TDateTime Updated_at;
  int32_t Empresa_id = 0;
};

// DDL of the test tables in each dialect, remove_acento included on PostgreSQL.
void CriaTabelasProduto(bool my, const std::function<void(const QString&)>& exec);
