#pragma once
// A product as the till reads it (table produto; produtos on the cloud side). On PostgreSQL the row
// brings the quantities of the transit and exit views, the text of its bar codes, its unit's
// fractional-sale flag and its group's flags (inner join: a product without a group row is not found);
// on MySQL the balance of estoques and the category's ticket flag. A record with Codproduto 0 stands for
// no product.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>

class TProduto final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t ID = 0;
  int32_t Codproduto = 0;
  QString Codalternativoa;
  QString Descricao;
  QString Unidademedida;
  bool Vendafracionada = false;
  double Quantidade = 0;
  double Preco = 0;
  int32_t Codgrupo = 0;
  bool Ficha = false;
  bool Exibirtablet = false;
  bool Inativo = false;
  QString Tipo;
  QString Aplicacao;
  double Emtransito = 0;
  double Devolucao = 0;
  double Perda = 0;
  double Uso = 0;
  QString CodBarras;
  bool Exibirnoappcliente = false;
  double Precorevenda = 0;
  double Precorevista = 0;
  bool Promocao = false;
  int32_t Codmarca = 0;
  QString CST;
  QString Csosn;
  double Aliquotaicms = 0;
  QString Cstpis;
  QString Cstcofins;
  int32_t Codbeneficiolc224 = 0;
  QString Referencia_grade;
  QString Nomeimagemapi;
  TDateTime Created_at;
  TDateTime Updated_at;
  int32_t Empresa_id = 0;
  QString Aliquota_Por_Estado;
  int32_t Codbalanca = 0;
  bool Enviarbalanca = false;
  bool Exportar = false;
  double Peso = 0;
  double Pesobruto = 0;
  double Altura = 0;
  double Largura = 0;
  double Profundidade = 0;
  QByteArray FotoNoBanco; // the picture, as the Base64 text of the column's bytes
  bool IndicadorRodizio = false;
  int32_t QtdOpcoes = 0;
  bool Rodizio = false;
  bool OferecerAcrescimo = false;
  bool OferecerObs = false;
  int32_t CodGrupoOpcoes = 0;
  QString Locacao01;
  QString Locacao02;
  bool ExibirGrupoTablet = false;
  bool Ingresso = false;
  QString CodigoOriginal;
  QString Classe;
  QString ClassificacaoServico;
  double Mva = 0;
  double Ipi = 0;
  bool IpiPorUnidade = false;
  QString CodAlternativoB;
  QString CodAlternativoC;
  bv::Nullable<int32_t> Validade;
  bv::Nullable<double> ProporcaoCalculoPreco;
  bv::Nullable<QString> UnidadeProporcional;
  bv::Nullable<int32_t> QtdFicha;
  QString CClassTrib_Nfce;
  QString CclassTrib_Nfe;
  QString CclassTrib_Nfcom;
  bool App_Pdv_SolicitarTotal = false;
  double app_perc_desconto_maximo = 0;
  double app_perc_acrescimo_maximo = 0;
  double app_fracao_incrementar_preco = 0;
  bv::Nullable<TDate> app_ingresso_dt_inicial;
  bv::Nullable<TDate> app_ingresso_dt_final;
  bool app_imprimir_producao_ficha = false;
  QString Evento_Local;
  QString Evento_Horario;
  QString Evento_Setor;
  QString Evento_Codigo_Prefixo;
  bv::Nullable<TDate> Evento_Data;
  bool tem_adicionais = false;
  bool Eh_fachada = false;
  bv::Nullable<int32_t> Codproduto_fachada;
  bv::Nullable<int32_t> Codtamanho;
  bv::Nullable<int32_t> Posicao;
};
