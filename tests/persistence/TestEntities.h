#pragma once
#include "persistence/bvEntidade.h"
#include "support/bvTestPrint.h"

#include <ostream>

// Entities of the tests: one with a property of every kind, and the shapes of the mapping examples.

class TItemTeste final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Coditem = 0;
  QString Descricao;
};

enum class TCor : int32_t { Vermelho, Verde, Azul };

class TTodosTipos final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codigo = 0;
  int64_t Grande = 0;
  bool Ativo = false;
  TCor Cor = TCor::Vermelho;
  double Peso = 0;
  Currency Valor;
  TDate Dia;
  TTime Hora;
  TDateTime Momento;
  QString Nome;
  QByteArray Oito;
  bv::Value Livre;
  bv::Nullable<QString> NTexto;
  bv::Nullable<bool> NBool;
  bv::Nullable<int32_t> NInt;
  bv::Nullable<int64_t> NInt64;
  bv::Nullable<double> NDouble;
  bv::Nullable<Currency> NCurr;
  bv::Nullable<TDate> NData;
  bv::Nullable<TTime> NHora;
  bv::Nullable<TDateTime> NMomento;
  bv::TBlob Foto;
  bv::TBytes Bytes;
  QList<QString> Textos;
  QList<int32_t> Inteiros;
  QList<double> Reais;
  std::unique_ptr<TItemTeste> Principal;
  bv::TObjectList<TItemTeste> Itens;
};

// The abbreviated second configuration record.
class TConfig2Teste final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t CodConfiguracao = 0;
  int32_t Empresa_id = 0;
  QByteArray App_Logo_Relatorio;
  bv::Nullable<int32_t> App_ps_Pix;
};

// An entity with a joined column, a column alias and a property without a column.
class TEmitenteTeste final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codemitente = 0;
  QString UF;
  double Total = 0;
  QString SemCampo;
  int32_t Codcidade = 0;
  QString Referencia;
  QString Observacao;
};
