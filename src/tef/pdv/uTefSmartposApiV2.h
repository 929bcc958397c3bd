#pragma once
// The card-payment object on the payment terminal of the shop's server, second protocol version: each
// operation goes as a message on the WebSocket channel "terminal_pagamento" with a correlation id, and
// after an approval the server's record of the transaction is read back over HTTP. Also the choice of
// the version at login.
#include "tef/pdv/uTefSmartposComum.h"

#include <QHash>

class TFormaPagamento;

namespace bv::tef {

// The wait of a request of this version: the one both clients share.
using TThreadEsperaRespostaV2 = TThreadEsperaResposta;

class TbvTefSmartposApiV2 final : public TbvTefSmartposComum {
public:
  TbvTefSmartposApiV2(int ACodCaixa, const QString& ACnpjEmitente);

  bool Inicializa() override;
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento& FormaPagamento, double Valor,
                                                const QString& ObsComprovante) override;
  std::unique_ptr<TRespostaTEF> Cancelamento(int CodRespostaTeF) override;

  static QString ObterModoPagamento(const TFormaPagamento& forma);
  static QString ObterModalidadeCredito(const TFormaPagamento& forma);
  static QString NovoCorrelationId();
  // The payload of a payment request.
  QString PayloadPagamento(const TFormaPagamento& forma, double valor) const;

private:
  QString SolicitarEAguardar(const QString& operacao, const QString& payload, double valor,
                             const QString& mensagem);
  std::unique_ptr<TRespostaTEF> ConverterRetorno(const QString& retorno, double valor);
  QString BuscarTransacao(int id) const;
  QString PayloadEstorno(int idpagamento, double valor) const;
  bool Envia(const QString& operacao, const QString& id, const QString& payload);
  void EnviarHello();

  // Connected: the greeting goes at once, on every new connection.
  void WSConnect() override;
  void WSMessage(const QString& texto) override;
  bool Aguardando() const override { return !FCorrelationEsperado.isEmpty(); }

  QString FRetorno;
  QString FCorrelationEsperado;
  int FOperadorId = 0;
  // Requests whose wait ended without an answer, by correlation id (upper case): an approval that comes
  // later is stored and, for a payment, reversed.
  struct Atrasada {
    QString Operacao;
    double Valor = 0;
  };
  QHash<QString, Atrasada> FAtrasadas;
};

std::shared_ptr<ibvTefApi> NewTefSmartposApiV2(int ACodCaixa, const QString& ACnpjEmitente);
bool DetectarSmartposV2(int ACodCaixa);
std::shared_ptr<ibvTefApi> NewTefSmartposApi(int ACodCaixa, const QString& ACnpjEmitente);

} // namespace bv::tef
