#pragma once
// The TEF data module: the TEF component of the till, whose events it answers with the TEF windows (the
// wait window kept for the run, a menu, a typed field or a timed message for one request each), and the
// store of a finished operation's answer as the till's TEF result record.
#include "tef/DTO.RespostaTEF.h"
#include "tef/KitTEFAPI.h"
#include "tef/pdv/bvGanchosTef.h"

#include <memory>

namespace bv::tef {

enum TStatusVendaTEF { stsLivre, stsIniciada, stsEmPagamento, stsCancelada, stsAguardandoTEF, stsOperacaoTEF, stsFinalizada };

// What the field request of the TEF client becomes in the field window: the kind, the read-only flag,
// and whether it is answered at once without a window (an empty answer: ask).
struct TCampoTEF {
  TTipoCampo Tipo = tcoString;
  bool SomenteLeitura = false;
  bool RespondidoSemJanela = false;
  QString Resposta;
};
TCampoTEF CampoDaDefinicao(const TKitTEFAPIDefinicaoCampo& d);

class TDMTefApi {
public:
  TDMTefApi();
  ~TDMTefApi();
  TDMTefApi(const TDMTefApi&) = delete;
  TDMTefApi& operator=(const TDMTefApi&) = delete;

  TKitTEFAPI KitTEF;
  TStatusVendaTEF FStatusVenda = stsLivre;
  ITelaEsperaTEF& StatusTEF() { return *FStatusTEF; }

  // The wait window made with the module, and freed with it.
  void DataModuleCreate();
  void DataModuleDestroy();

  void ExibirCarregando();
  void OcultaCarregando();
  void ExibirMensagens(const QString& operador, const QString& cliente);
  // A new stored result of the answer (its receipt copies followed by the observation) and its
  // instalments, in one transaction; the caller owns it. The answer stored last, given again with the same
  // observation (the finishing event stores it and then the operation that asked for it), is not stored
  // twice: the result is a copy of the record stored first.
  std::unique_ptr<TRespostaTEF> SalvarResposta(const TKitTEFResp& resp, const QString& observacao);

  // The component's events.
  void KitTEFQuandoExibirMensagem(const QString& texto, TKitTEFAPITela tela, int32_t ms);
  void KitTEFQuandoEsperarOperacao(TKitTEFAPIOperacaoAPI operacao, bool& cancelar);
  void KitTEFQuandoExibirQRCode(const QString& texto);
  void KitTEFQuandoPerguntarMenu(const QString& titulo, const QStringList& opcoes, int32_t& item);
  void KitTEFQuandoPerguntarCampo(const TKitTEFAPIDefinicaoCampo& d, QString& resposta, bool& validado, bool& cancelado);
  void KitTEFQuandoFinalizarOperacao(TKitTEFResp& resp);
  // Every line goes to the component's own log file.
  void KitTEFQuandoGravarLog(const QString& ALogLine, bool& Tratado);

private:
  std::unique_ptr<ITelaEsperaTEF> FStatusTEF;
  // The answer stored last: its content, its observation and its record.
  QStringList ultimoConteudo_;
  QString ultimaObservacao_;
  std::unique_ptr<TRespostaTEF> ultimaGravada_;
};

} // namespace bv::tef
