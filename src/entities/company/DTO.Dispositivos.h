#pragma once
// The register of devices (table dispositivos): the shop's app devices, the payment terminals that
// serve a till ("Terminal Recebimento") and the tills themselves ("PDV-" and the till number).
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TDispositivos final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t ID = 0;
  int32_t Coddispositivos = 0;
  QString Imei;
  bool Ativo = false;
  int32_t Codmovimentoacumulado = 0;
  bool Controlacaixa = false;
  QString Ns;
  TDateTime Created_at;
  TDateTime Updated_at;
  int32_t Empresa_Id = 0;
  QString ModalidadeApp;
  int32_t CodCaixa = 0;
  bool Online = false;
  bool UsaTerminalRecebimento = false;
  bool ImprimirNoTerminalRecebimento = false;
  int32_t CodDispositivoTr = 0; // the payment terminal serving this device
  bool Wsv2 = false;            // works with version 2 of the payment-terminal service
  QString ImeiTerminalRecebimento;
  QString AutoatendimentoModalidade;
  QString AutoatendimentoDestino;
  bool AutoatendimentoPerguntaConsumo = false;
  bool AutoatendimentoPedeCpf = false;
  QString AppCardapiodigitalModalidade;
};
