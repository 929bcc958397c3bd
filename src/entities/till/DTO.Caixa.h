#pragma once
// A till station (table caixa): its number and fiscal series, the sale open on it, the operator shift and
// day opened on it, its NFC-e contingency state, its daily sequence, pin pad and Mercado Pago set-up,
// whether it prints the card receipt at once, its offline mode, drawer printer and the layout of its item
// list. No key mark: every read and write names the till by its codcaixa.
#include "persistence/bvEntidade.h"

class TCaixa final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codcaixa = 0;
  bool EmContigencia = false;
  TDateTime DataHoraEntradaContigencia;
  int32_t QtdEmContigencia = 0;
  bool AtualizarContigencia = false;
  int32_t Codmodeloserie = 0;
  QString Codvenda;
  QString Status;
  QString Numerocaixa;
  int32_t Codmovimentoacumulado = 0;
  int32_t CodFuncionarioAberturaDia = 0;
  bool PdvComandaTouch = false;
  QString PortaPinPad;
  bool ImprimirComprovanteTef = false;
  int32_t SequenciaDiaria = 0;
  bool Mp_Ativo = false;
  QString Mp_Caixa;
  QString Mp_Qrcode;
  bool AutoAtendimento = false;
  bool OperadorAberto = false;
  TDateTime DataDiaAberto;
  TDate DataUltimaAbertura; // the day of the last opening of an operator's shift
  TDateTime UltimaAtualizacao; // the last update an offline till received from the server
  bool ControlaCaixa = false;
  bool Restaurante = false;
  bool PdvOffline = false;
  // The drawer's printer: its make and port.
  QString ModeloImpressoraGaveta;
  QString PortaImpressoraGaveta;
  // The sale screen's item list: the column widths and its font.
  int32_t Largura_Item = 0;
  int32_t Largura_Codigo = 0;
  int32_t Largura_Descricao = 0;
  int32_t Largura_Quantidade = 0;
  int32_t Largura_Un = 0;
  int32_t Largura_Unitario = 0;
  int32_t Largura_Total = 0;
  int32_t TamanhoFonteListaProdutos = 0;
  bool NegritoFonteListaProdutos = false;
  // The till's default form of payment: above 0 the payment screens offer only that form.
  int32_t Codformapagamento = 0;
};
