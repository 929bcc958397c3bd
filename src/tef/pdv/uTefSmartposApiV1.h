#pragma once
// The card-payment object on the payment terminal of the shop's server, first protocol version: the
// payment or cancellation is posted to the server's HTTP API, and the terminal's result comes on the
// WebSocket channel "Canal_TerminalPagamento".
#include "tef/DTO.Pagamento.h"
#include "tef/DTO.ParametrosPagamento.h"
#include "tef/pdv/uTefSmartposComum.h"

class TFormaPagamento;

namespace bv::tef {

class TbvTefSmartposApi final : public TbvTefSmartposComum {
public:
  TbvTefSmartposApi(int ACodCaixa, const QString& ACnpjEmitente);

  bool Inicializa() override;
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento& FormaPagamento, double Valor,
                                                const QString& ObsComprovante) override;
  std::unique_ptr<TRespostaTEF> Cancelamento(int CodRespostaTeF) override;

  // The request of a payment as it is sent.
  static std::unique_ptr<TParametrosPagamento> Parametros(const TFormaPagamento& forma, double valor,
                                                          int codcaixa);

private:
  std::unique_ptr<TPagamento> SolicitarEAguardar(const QString& endpoint, const QString& operacao,
                                                 const QString& json, double valor, const QString& mensagem);
  void DispararPostRest(const QString& endpoint, const QString& json);
  void ProcessarRetornoPost(const QString& texto);
  std::unique_ptr<TRespostaTEF> PagamentoParaResposta(const TPagamento* p, double valor);
  // A refused answer takes the reason the wait ended with (an unreadable payment, the server's error).
  std::unique_ptr<TRespostaTEF> ComErroDaEspera(std::unique_ptr<TRespostaTEF> r) const;
  std::unique_ptr<TPagamento> RespostaParaPagamento(const TRespostaTEF& r) const;
  // Whether the terminal's record answers what was asked: this till and the amount.
  bool RespostaValida(const TPagamento& p, double valor) const;
  void RespostaAtrasada(std::unique_ptr<TPagamento> p);
  void EnviarRecebido();

  void WSMessage(const QString& texto) override;
  bool Aguardando() const override { return !FOperacaoEsperada.isEmpty(); }

  std::unique_ptr<TPagamento> FRespostaPagamento;
  QString FOperacaoEsperada;
  double FValorEsperado = 0;
  // A request whose wait ended without an answer; a later approval of it is stored and, for a payment,
  // reversed.
  QString FOperacaoAtrasada;
  double FValorAtrasado = 0;
};

std::shared_ptr<ibvTefApi> NewTefSmartposApiV1(int ACodCaixa, const QString& ACnpjEmitente);

} // namespace bv::tef
