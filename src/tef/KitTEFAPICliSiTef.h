#pragma once
// The CliSiTef driver: every TEF operation as one run of a CliSiTef function, its interactive dialogue
// answered through the facade's events, the answer's fields collected into the last response, a backup
// file of an authorised transaction, and the finishing call that confirms or undoes it.
#include "tef/KitTEFAPI.h"
#include "tef/KitTEFCliSiTefComum.h"

namespace bv::tef {

class TKitTEFAPIClassCliSiTef : public TKitTEFAPIClass {
public:
  explicit TKitTEFAPIClassCliSiTef(TKitTEFAPI* kitTEFAPI);
  QString ClassName() const override { return QStringLiteral("TKitTEFAPIClassCliSiTef"); }

  TKitTEFParametros ParamAdicConfig;
  // Entries of the next function start and finishing call ("name=value" or a bracketed list).
  QStringList ParamAdicFuncao, ParamAdicFinalizacao;
  TKitTEFParametros RespostasPorTipo;
  TKitTEFCliSiTefAPI TEFCliSiTefAPI;
  int32_t OperacaoCancelamento = 200;
  bool FinalizarTransacaoIndividual = false;
  // The TEF network's production gateway host: compared with the server address and used as the default
  // address in production. Empty: no address counts as the gateway.
  QString EnderecoGatewayProducao;
  bool IniciouRequisicao() const { return fIniciouRequisicao; }
  int32_t UltimoRetornoAPI() const { return fUltimoRetornoAPI; }

  void InterpretarDadosDaTransacao() override;
  void CarregarRespostasPendentes(TKitTEFAPIRespostas& lista) override;
  void ProcessarRespostaOperacao() override;
  void Inicializar() override;
  void DesInicializar() override;
  bool EfetuarPagamento(double valorPagto, TKitTEFModalidadePagamento modalidade, TKitTEFTiposCartao cartoes,
                        TKitTEFModalidadeFinanciamento financiamento, uint8_t parcelas, TDateTime dataPreDatado,
                        const QString& dadosAdicionais) override;
  bool EfetuarAdministrativa(TKitTEFOperacao operacao) override;
  bool EfetuarAdministrativa(const QString& codOperacao) override;
  bool CancelarTransacao(const QString& nsu, const QString& codigoAutorizacao, TDateTime dataHora, double valor,
                         const QString& codigoFinalizacao, const QString& rede) override;
  void FinalizarTransacao(const QString& rede, const QString& nsu, const QString& codigoFinalizacao,
                          TKitTEFStatusTransacao status) override;
  void ResolverTransacaoPendente(TKitTEFStatusTransacao status) override;
  void AbortarTransacaoEmAndamento() override { fUltimoRetornoAPI = -10000; }
  void ExibirMensagemPinPad(const QString& msg) override;
  QString ObterDadoPinPad(TKitTEFAPIDadoPinPad tipo, int32_t timeOut, uint16_t minLen, uint16_t maxLen) override;
  uint8_t VerificarPresencaPinPad() override { return TEFCliSiTefAPI.VerificaPresencaPinPad() ? 1 : 0; }
  QString VersaoAPI() override;

  // "@" and "/n" as line breaks.
  static QString AjustarTextoTela(const QString& t);
  // Lines at every "|" and after 16 characters, at most two, each padded to 16, joined.
  static QString AjustarTextoPinPad(const QString& t);
  // A payment's restriction list: whole numbers sorted as five-digit texts, without zeros or repeats,
  // "[a;b]"; empty when none.
  static QString NormalizarRestricoes(const QString& r);
  // Command 34: a number with "," or "." as decimal separator (the last counts), as "1.234,50".
  static QString NormalizarValor(const QString& a);
  QString ArquivoBackupSiTef() const;
  // An answer that is data, not a cancel or back reply ("-1", ":-1", "-2", ":-2").
  static bool RespostaDeDado(const QString& a);
  // The capture code of a pin-pad datum: its ordinal plus one in upper-case hexadecimal.
  static QString CodigoCapturaPinPad(TKitTEFAPIDadoPinPad tipo);

private:
  bool RodarFuncaoSiTef(int32_t funcao, double valor);
  int32_t AbrirFuncaoSiTef(int32_t funcao, double valor);
  void ConduzirDialogoSiTef();
  void SalvarBackupSiTef();
  void EncerrarFuncaoSiTef(bool confirmar, const QString& documento, TDateTime dataHora);
  TKitTEFResp& Resp() { return fpKitTEFAPI->UltimaRespostaTEF(); }
  TKitTEFRespCliSiTef& RespCliSiTef();
  void MostrarMensagem(const QString& msg, TKitTEFAPITela tela, int32_t ms);
  QString EscolherOpcao(const QString& titulo, const QStringList& opcoes);
  // The menu of a text whose options are separated by ";".
  QString EscolherOpcaoDeTexto(const QString& titulo, const QString& texto);
  QString PerguntarConfirmacao(const QString& pergunta);
  QString PerguntarCampo(const TKitTEFAPIDefinicaoCampo& def);
  void DoExibirQRCode(const QString& dados);
  // False when the handler asked to cancel.
  bool AguardarSemCancelar(TKitTEFAPIOperacaoAPI operacao);
  void Log(const QString& linha) { fpKitTEFAPI->GravarLog(linha); }
  // Every line of the library's log goes to the facade's log, handled.
  void RepassarLogBiblioteca(const QString& linha, bool& tratado);
  // A status the library's table translates fails with that message.
  void LevantarErroTransacao(int32_t sts);
  // One of the first k stored responses is the pending transaction of this coupon at this date and time.
  static bool RespostaPendenteJaCarregada(TKitTEFAPIRespostas& lista, int k, const QString& cupom,
                                          const QString& dataHora);

  bool fIniciouRequisicao = false;
  int32_t fUltimoRetornoAPI = 0;
  QString fDocumentosFinalizados;
};

} // namespace bv::tef
