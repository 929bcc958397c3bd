#pragma once
// The NFC-e state of one sale (table nfce; PostgreSQL only): one row per sale (a unique key on codvenda),
// holding the status text, the last answer of the tax authority, the access key and the identification
// values an offline issue gave the document, so that it is built again with the same values when it is
// sent later. Dthoraretransmissao is when an offline document last left for SEFAZ; Datanfce, Statusanterior
// and Xmotivoanterior are never set by the till: they travel unchanged when a row is read and saved again.
#include "entities/sale/bvStatusNFCe.h"
#include "persistence/bvEntidade.h"

class TNFce final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codnfce = 0;
  int32_t Codvenda = 0;
  QString Nprot;
  QString Recibo;
  QString Chnfe; // the 44 digits, without the "NFe" of the document id
  QString Status;
  QString Cstat;
  QString Xmotivo;
  TDateTime Dhrecibo;
  TDateTime Dthoraretransmissao;
  TDate Datanfce;
  QString Statusanterior;
  bool Naoconfirmada = false;
  QString Xmotivoanterior;
  TDateTime Cont_dhcont;
  QString Cont_xjust;
  QString Cont_iddest;  // enumeration names: "doInterna"
  QString Cont_tpemis;  // "teOffLine"
  QString Cont_finnfe;  // "fnNormal"
  QString Cont_indfinal; // "cfConsumidorFinal"
  QString Cont_indpres; // "pcPresencial"
};
