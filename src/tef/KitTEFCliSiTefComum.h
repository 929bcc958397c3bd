#pragma once
// The CliSiTef TEF client library: its binding (the entry points loaded at run time, texts converted to
// the library's code page, every call logged, return codes as messages) and the response record that
// turns the library's numbered fields into the typed properties of a response.
#include "tef/KitTEFComum.h"

#include <functional>

namespace bv::tef {

class EKitTEFCliSiTef : public EKitTEFErro {
public:
  using EKitTEFErro::EKitTEFErro;
};

// The library's file name; the Linux build of the vendor's client.
inline constexpr char kBibliotecaCliSiTef[] = "libclisitef.so";
// The size of the dialogue buffer and of the receive buffer of EnviaRecebeSiTefDireto.
inline constexpr int kTamanhoBufferSiTef = 20480;
inline constexpr int kTamanhoBufferDireto = 20001;

class TKitTEFCliSiTefAPI {
public:
  TKitTEFCliSiTefAPI() = default;
  ~TKitTEFCliSiTefAPI();
  TKitTEFCliSiTefAPI(const TKitTEFCliSiTefAPI&) = delete;
  TKitTEFCliSiTefAPI& operator=(const TKitTEFCliSiTefAPI&) = delete;

  bool Inicializada() const { return fInicializada; }
  void SetInicializada(bool v);
  QString PathDLL;
  std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
  // The library's full name: PathDLL, one separator and the file name.
  QString NomeCompleto() const;

  int32_t ConfiguraIntSiTefInterativo(const QString& pEnderecoIP, const QString& pCodigoLoja,
                                      const QString& pNumeroTerminal, int16_t configuraResultado,
                                      const QString& pParametrosAdicionais);
  int32_t IniciaFuncaoSiTefInterativo(int32_t modalidade, const QString& pValor, const QString& pNumeroCuponFiscal,
                                      const QString& pDataFiscal, const QString& pHorario, const QString& pOperador,
                                      const QString& pParamAdic);
  // buffer holds tamMaxBuffer bytes; the library writes at most that many. With ocultarBuffer the
  // buffer's text (a hidden answer) is logged as "********", after the call too while it is still there.
  int32_t ContinuaFuncaoSiTefInterativo(int32_t& proximoComando, int32_t& tipoCampo, int16_t& tamanhoMinimo,
                                        int16_t& tamanhoMaximo, char* buffer, int32_t tamMaxBuffer,
                                        int32_t continuaNavegacao, bool ocultarBuffer = false);
  void FinalizaFuncaoSiTefInterativo(int16_t pConfirma, const QString& pCupomFiscal, const QString& pDataFiscal,
                                     const QString& pHoraFiscal, const QString& pParamAdic);
  int32_t EscreveMensagemPinPad(const QString& mensagem);
  int32_t DefineMensagemPermanentePinPad(const QString& mensagem);
  int32_t ObtemQuantidadeTransacoesPendentes(TDateTime data, const QString& cupomFiscal);
  int32_t ObtemVersao(QString& versaoCliSiTef, QString& versaoCliSiTefI);
  bool VerificaPresencaPinPad();
  int32_t EnviaRecebeSiTefDireto(int16_t redeDestino, int16_t funcaoSiTef, int16_t offsetCartao, const QString& dadosTx,
                                 QString& dadosRx, int16_t* codigoResposta, int16_t tempoEsperaRx,
                                 const QString& cupomFiscal, bool confirmar, const QString& operador);
  int32_t ValidaCampoCodigoEmBarras(const QString& dados, int16_t* tipo);
  // 1 CPF, 2 CNPJ, 3 mobile number; empty for any other kind or on failure.
  QString ObtemDadoPinPadDiretoEx(int tipoDocumento, const QString& chaveAcesso, const QString& identificador);
  QString LeDigitoPinPad(const QString& mensagemDisplay);
  int32_t LeSimNaoPinPad(const QString& mensagemDisplay);
  int32_t ObtemInformacoesPinPad(QString& infoPinPad);

  // Logs and raises a failure of the library; a blank message is none.
  void LevantarErroBiblioteca(const QString& msg);
  static QString TraduzirErroInicializacao(int32_t status);
  static QString TraduzirErroTransacao(int32_t status);

private:
  void LoadDLLFunctions();
  void UnLoadDLLFunctions();
  void RegistrarLogBiblioteca(const QString& linha);

  bool fInicializada = false;
  void* fHandle = nullptr;
  void* fSlots[16] = {};
};

// The CliSiTef driver's response: the library's fields as numbered lines and their typed properties.
class TKitTEFRespCliSiTef : public TKitTEFResp {
public:
  // A repeated field takes the next free sequence from 1; every other field sequence 0. Bytes outside
  // 32..127 are stored as "\xHH".
  void GravaInformacao(int32_t identificacao, const QByteArray& informacao);
  void ConteudoToProperty() override;

  static bool CampoRepetido(int32_t identificacao);
  static QString Escapar(const QByteArray& b);
  static QByteArray DesEscapar(const QString& s);
};

} // namespace bv::tef
