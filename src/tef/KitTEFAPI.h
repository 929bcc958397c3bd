#pragma once
// The TEF API component: the common transaction core (settings, the response store, confirmation and
// reversal, pending transactions, the TEF log), the driver base every driver derives from, and the facade
// the program uses (the choice of driver, the interactive events, the pin-pad operations).
#include "tef/KitTEFAPIComum.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>

namespace bv::tef {

enum TKitTEFTratamentoTransacaoPendente { tefpenConfirmar, tefpenEstornar, tefpenPerguntar };
enum TKitTEFTratamentoTransacaoInicializacao { tefopiNenhum, tefopiProcessarPendentes, tefopiCancelarOuEstornar };
enum TKitTEFStatusTransacao {
  tefstsSucessoAutomatico,
  tefstsSucessoManual,
  tefstsErroImpressao,
  tefstsErroDispesador,
  tefstsErroEnergia,
  tefstsErroDiverso
};
enum TKitTEFOperacao {
  tefopNenhuma,
  tefopPagamento,
  tefopAdministrativo,
  tefopTesteComunicacao,
  tefopVersao,
  tefopFechamento,
  tefopCancelamento,
  tefopReimpressao,
  tefopPrePago,
  tefopPreAutorizacao,
  tefopConsultaSaldo,
  tefopConsultaCheque,
  tefopPagamentoConta,
  tefopRelatResumido,
  tefopRelatSintetico,
  tefopRelatDetalhado,
  tefopCargaTabelas,
  tefopManutencao
};
enum TKitTEFModalidadePagamento { tefmpNaoDefinido, tefmpCartao, tefmpDinheiro, tefmpCheque, tefmpCarteiraVirtual };
enum TKitTEFTipoCartao {
  teftcNaoDefinido,
  teftcCredito,
  teftcDebito,
  teftcVoucher,
  teftcFrota,
  teftcPrivateLabel,
  teftcOutros
};
// A set of card kinds: bit n for the kind of ordinal n.
using TKitTEFTiposCartao = uint32_t;
constexpr TKitTEFTiposCartao Cartoes(std::initializer_list<TKitTEFTipoCartao> l)
{
  TKitTEFTiposCartao r = 0;
  for (auto t : l)
    r |= 1u << t;
  return r;
}
constexpr bool Tem(TKitTEFTiposCartao s, TKitTEFTipoCartao t) { return (s >> t) & 1u; }

enum TKitTEFModalidadeFinanciamento {
  tefmfNaoDefinido,
  tefmfAVista,
  tefmfParceladoEmissor,
  tefmfParceladoEstabelecimento,
  tefmfPredatado,
  tefmfCreditoEmissor
};
enum TKitTEFAPIMetodo { tefmtdNenhuma, tefmtdPagamento, tefmtdCancelamento, tefmtdAdministrativa };

enum TKitTEFAPITipo {
  tefApiNenhum,
  tefApiPayGoWeb,
  tefApiCliSiTEF,
  tefApiElgin,
  tefStoneAutoTEF,
  tefAditumAPI,
  tefScopeAPI,
  tefDestaxaAPI,
  tefTPag,
  tefEquals,
  tefDirectPin,
  tefTXT,
  tefAuttar
};
enum TKitTEFAPIExibicaoQRCode { qrapiNaoSuportado, qrapiAuto, qrapiExibirPinPad, qrapiExibirAplicacao };
enum TKitTEFAPIIdioma { idPortugues, idIngles, idEspanhol };
enum TKitTEFAPIOperacaoAPI {
  opapiFluxoAPI,
  opapiAguardaUsuario,
  opapiPinPad,
  opapiPinPadLerCartao,
  opapiPinPadDigitacao,
  opapiRemoveCartao,
  opapiLeituraQRCode
};
enum TKitTEFAPITela { telaTodas, telaOperador, telaCliente };
enum TKitTEFAPITiposEntrada { tedApenasLeitura, tedTodos, tedNumerico, tedAlfabetico, tedAlfaNum };
enum TKitTEFAPIValidacaoDado {
  valdNenhuma,
  valdNaoVazio,
  valdDigMod10,
  valdCPF,
  valdCNPJ,
  valdCPFouCNPJ,
  valdMesAno,
  valdDiaMesAno,
  valdDuplaDigitacao,
  valdSenhaGerente,
  valdSenhaLojista,
  valdSenhaTecnica,
  valdQuantidadeParcelas
};
enum TKitTEFAPITipoBarras { tbQualquer, tbDigitado, tbLeitor };
enum TKitTEFAPIImagemPinPad { imgJPG, imgPNG };
enum TKitTEFAPIAmbiente { ambNaoDefinido, ambHomologacao, ambProducao };
enum TKitTEFAPIDadoPinPad {
  dpDDD, dpRedDDD, dpFone, dpRedFone, dpDDDeFone, dpRedDDDeFone, dpCPF, dpRedCPF, dpRG, dpRedRG,
  dp4UltDigitos, dpCodSeguranca, dpCNPJ, dpRedCNPJ, dpDataDDMMAAAA, dpDataDDMMAA, dpDataDDMM, dpDiaDD,
  dpMesMM, dpAnoAA, dpAnoAAAA, dpDataNascimentoDDMMAAAA, dpDataNascimentoDDMMAA, dpDataNascimentoDDMM,
  dpDiaNascimentoDD, dpMesNascimentoMM, dpAnoNascimentoAA, dpAnoNascimentoAAAA, dpIdentificacao,
  dpCodFidelidade, dpNumeroMesa, dpQtdPessoas, dpQuantidade, dpNumeroBomba, dpNumeroVaga, dpNumeroGuiche,
  dpCodVendedor, dpCodGarcom, dpNotaAtendimento, dpNumeroNotaFiscal, dpNumeroComanda, dpPlacaVeiculo,
  dpQuilometragem, dpQuilometragemInicial, dpQuilometragemFinal, dpPorcentagem, dpPesquisaSatisfacao0_10,
  dpAvalieAtendimento0_10, dpToken, dpNumeroCartao, dpNumeroParcelas, dpCodigoPlano, dpCodigoProduto
};

// Names of the values as declared, for the log.
QString NomeStatus(TKitTEFStatusTransacao s);
QString NomeOperacao(TKitTEFOperacao o);
QString NomeModalidade(TKitTEFModalidadePagamento m);
QString NomeFinanciamento(TKitTEFModalidadeFinanciamento f);
QString NomeModelo(TKitTEFAPITipo m);
QString NomeDadoPinPad(TKitTEFAPIDadoPinPad d);
// "[ teftcCredito, teftcDebito ]", or "[]".
QString NomeCartoes(TKitTEFTiposCartao s);
// 1234.5 as "1.234,50".
QString ValorTEF(double v);
// Every run of 13 to 19 digits (a card number) as its first 6 digits, "*" and its last 4.
QString MascararCartoes(const QString& texto);

struct TKitTEFAPIDefinicaoCampo {
  QString TituloPergunta, MascaraDeCaptura;
  TKitTEFAPITiposEntrada TipoDeEntrada = tedTodos;
  int32_t TamanhoMinimo = 0, TamanhoMaximo = 0;
  uint32_t ValorMinimo = 0, ValorMaximo = 0;
  bool OcultarDadosDigitados = false;
  TKitTEFAPIValidacaoDado ValidacaoDado = valdNenhuma;
  QString ValorInicial, MsgErroDeValidacao, MsgErroDadoMaior, MsgErroDadoMenor, MsgConfirmacaoDuplaDigitacao;
  TKitTEFAPITipoBarras TipoEntradaCodigoBarras = tbQualquer;
  int32_t TipoCampo = 0;
};

// What a name of the automation keeps: trimmed, at most 128 characters.
inline QString TextoAutomacao(const QString& s)
{
  return s.trimmed().left(128);
}

struct TKitTEFAPIDadosAutomacao {
  const QString& NomeSoftwareHouse() const { return FNomeSoftwareHouse; }
  void SetNomeSoftwareHouse(const QString& v) { FNomeSoftwareHouse = TextoAutomacao(v); }
  const QString& NomeAplicacao() const { return FNomeAplicacao; }
  void SetNomeAplicacao(const QString& v) { FNomeAplicacao = TextoAutomacao(v); }
  const QString& VersaoAplicacao() const { return FVersaoAplicacao; }
  void SetVersaoAplicacao(const QString& v) { FVersaoAplicacao = TextoAutomacao(v); }
  QString CNPJSoftwareHouse, ParamAplicacao, MensagemPinPad;
  bool SuportaSaque = false, SuportaDesconto = false, ImprimeViaClienteReduzida = false,
       SuportaViasDiferenciadas = true, UtilizaSaldoTotalVoucher = false;
  int32_t MoedaISO4217 = 986;
  TKitTEFAPIIdioma Idioma = idPortugues;
  bool AutoAtendimento = false;
  // Back to the defaults; the software house's company number stays.
  void Clear()
  {
    const QString cnpj = CNPJSoftwareHouse;
    *this = TKitTEFAPIDadosAutomacao();
    CNPJSoftwareHouse = cnpj;
  }
  // Every field of the other record, the software house's company number included.
  void Assign(const TKitTEFAPIDadosAutomacao& origem) { *this = origem; }

private:
  QString FNomeSoftwareHouse, FNomeAplicacao, FVersaoAplicacao;
};
struct TKitTEFAPIDadosEstabelecimento {
  QString CNPJ;
  const QString& RazaoSocial() const { return FRazaoSocial; }
  void SetRazaoSocial(const QString& v) { FRazaoSocial = v.trimmed(); }
  void Clear() { *this = {}; }
  void Assign(const TKitTEFAPIDadosEstabelecimento& origem) { *this = origem; }

private:
  QString FRazaoSocial;
};
struct TKitTEFAPIDadosTerminal {
  QString EnderecoServidor, CodEmpresa, CodFilial, CodTerminal, Operador, Senha, PortaPinPad, ParamComunicacao;
  TKitTEFAPIAmbiente Ambiente = ambNaoDefinido;
  bool GravarLogTEF = false;
  void Clear() { *this = {}; }
  void Assign(const TKitTEFAPIDadosTerminal& origem) { *this = origem; }
};

class TKitTEFAPI;

// The driver base: what every driver provides, and the processing all drivers share at the end of an
// operation. The base implements no transaction.
class TKitTEFAPIClass {
public:
  explicit TKitTEFAPIClass(TKitTEFAPI* kitTEFAPI);
  virtual ~TKitTEFAPIClass() = default;
  TKitTEFAPIClass(const TKitTEFAPIClass&) = delete;
  TKitTEFAPIClass& operator=(const TKitTEFAPIClass&) = delete;

  virtual QString ClassName() const { return QStringLiteral("TKitTEFAPIClass"); }
  bool Inicializado() const { return fpInicializado; }
  TKitTEFAPIMetodo OperacaoEmAndamento() const { return fpMetodoOperacao; }
  TKitTEFRespClass TEFRespClass() const { return fpTEFRespClass; }
  QString PathDLL;

  virtual void IniciarOperacao(TKitTEFAPIMetodo metodo) { fpMetodoOperacao = metodo; }
  // Runs the end-of-operation processing, then clears the operation in progress.
  virtual void FinalizarOperacao();
  virtual void InterpretarDadosDaTransacao();
  virtual void CarregarRespostasPendentes(TKitTEFAPIRespostas& lista);
  virtual void ProcessarRespostaOperacao();
  virtual void Inicializar()
  {
    Autenticar();
    fpInicializado = true;
  }
  virtual void DesInicializar() { fpInicializado = false; }
  virtual void Autenticar() {}
  virtual bool EfetuarPagamento(double, TKitTEFModalidadePagamento, TKitTEFTiposCartao, TKitTEFModalidadeFinanciamento,
                                uint8_t, TDateTime, const QString&)
  {
    return false;
  }
  virtual bool EfetuarAdministrativa(TKitTEFOperacao) { return false; }
  virtual bool EfetuarAdministrativa(const QString&) { return false; }
  virtual bool CancelarTransacao(const QString&, const QString&, TDateTime, double, const QString&, const QString&)
  {
    return false;
  }
  virtual void FinalizarTransacao(const QString&, const QString&, const QString&, TKitTEFStatusTransacao)
  {
    MetodoNaoImplementado(QStringLiteral("FecharOperacao"));
  }
  virtual void ResolverTransacaoPendente(TKitTEFStatusTransacao)
  {
    MetodoNaoImplementado(QStringLiteral("ResolverOperacaoPendente"));
  }
  virtual void AbortarTransacaoEmAndamento() { MetodoNaoImplementado(QStringLiteral("AbortarTransacaoEmAndamento")); }
  virtual void FinalizarVenda() {}

  // Pin-pad services; the base implements none of them.
  virtual void ExibirMensagemPinPad(const QString&) { MetodoNaoImplementado(QStringLiteral("ExibirMensagemPinPad")); }
  virtual QString ObterDadoPinPad(TKitTEFAPIDadoPinPad, int32_t, uint16_t, uint16_t)
  {
    MetodoNaoImplementado(QStringLiteral("ObterDadoPinPad"));
    return {};
  }
  virtual int32_t MenuPinPad(const QString&, const QStringList&, int32_t)
  {
    MetodoNaoImplementado(QStringLiteral("MenuPinPad"));
    return 0;
  }
  virtual uint8_t VerificarPresencaPinPad()
  {
    MetodoNaoImplementado(QStringLiteral("VerificarPresencaPinPad"));
    return 0;
  }
  virtual void ObterListaImagensPinPad(QStringList&) { MetodoNaoImplementado(QStringLiteral("ObterListaImagensPinPad")); }
  virtual void ObterDimensoesVisorPinPad(uint16_t& width, uint16_t& height)
  {
    width = 150;
    height = 150;
  }
  virtual void ExibirImagemPinPad(const QString&) { MetodoNaoImplementado(QStringLiteral("ExibirImagemPinPad")); }
  virtual void ApagarImagemPinPad(const QString&) { MetodoNaoImplementado(QStringLiteral("ApagarImagemPinPad")); }
  virtual void CarregarImagemPinPad(const QString&, const QByteArray&, TKitTEFAPIImagemPinPad)
  {
    MetodoNaoImplementado(QStringLiteral("CarregarImagemPinPad"));
  }
  virtual QString VersaoAPI()
  {
    MetodoNaoImplementado(QStringLiteral("VersaoAPI"));
    return {};
  }

  // The default length bounds of a pin-pad datum; other kinds keep the values given.
  static void TamanhosPadraoDadoPinPad(TKitTEFAPIDadoPinPad tipo, uint16_t& minLen, uint16_t& maxLen);

protected:
  void MetodoNaoImplementado(const QString& metodo);
  // Header "CRT", "CNC" or "ADM" by the operation, in line 899-100; the backup file rewritten.
  void AtualizarHeaderResposta();
  void VerificarIdentificadorVendaInformado();

  TKitTEFAPI* fpKitTEFAPI;
  bool fpInicializado = false;
  TKitTEFAPIMetodo fpMetodoOperacao = tefmtdNenhuma;
  TKitTEFRespClass fpTEFRespClass = &NovaResposta<TKitTEFResp>;
};

// The driver of a model whose TEF client this program does not carry (a vendor's library or client outside
// it): it answers as the base does, no transaction and no pin-pad service, under the driver's own class name.
class TKitTEFAPIClassExterna final : public TKitTEFAPIClass {
public:
  TKitTEFAPIClassExterna(TKitTEFAPI* kitTEFAPI, QString nome) : TKitTEFAPIClass(kitTEFAPI), nome_(std::move(nome)) {}
  QString ClassName() const override { return nome_; }

private:
  QString nome_;
};

// The class name of each model's driver ("TKitTEFAPIClassPayGoWeb" ...; "TKitTEFAPIClass" for none).
QString NomeClasseDriver(TKitTEFAPITipo m);

// The TEF component. Usual order: Modelo, PathDLL, the settings and the three records, the handlers,
// Inicializar; then transactions; DesInicializar before a change of model or settings.
// The component's events: the end of a transaction (with its status, or the failure of a pending one found),
// and the driver's requests to the application.
using TKitTEFAPIEventoTransacao = std::function<void(TKitTEFResp& RespostaTEF)>;
using TKitTEFAPIEventoTransacaoStatus = std::function<void(TKitTEFResp& RespostaTEF, TKitTEFStatusTransacao AStatus)>;
using TKitTEFAPIEventoTransacaoErro = std::function<void(TKitTEFResp& RespostaTEF, const QString& MsgErro)>;
using TKitTEFAPIQuandoEsperarFluxoAPI = std::function<void(TKitTEFAPIOperacaoAPI OperacaoAPI, bool& Cancelar)>;
using TKitTEFAPIQuandoExibirMensagem =
    std::function<void(const QString& Mensagem, TKitTEFAPITela Terminal, int32_t MilissegundosExibicao)>;
using TKitTEFAPIQuandoPerguntarMenu =
    std::function<void(const QString& Titulo, const QStringList& Opcoes, int32_t& ItemSelecionado)>;
using TKitTEFAPIQuandoPerguntarCampo = std::function<void(const TKitTEFAPIDefinicaoCampo& DefinicaoCampo,
                                                          QString& Resposta, bool& Validado, bool& Cancelado)>;
using TKitTEFAPIQuandoExibirQRCode = std::function<void(const QString& DadosQRCode)>;

class TKitTEFAPI {
public:
  TKitTEFAPI();
  virtual ~TKitTEFAPI();
  TKitTEFAPI(const TKitTEFAPI&) = delete;
  TKitTEFAPI& operator=(const TKitTEFAPI&) = delete;

  // ---- settings ----
  QString ArqLOG;
  bool ConfirmarTransacaoAutomaticamente = true;
  QString DiretorioTrabalho();
  void SetDiretorioTrabalho(const QString& v);
  bool GravarRespostas() const { return fGravarRespostas; }
  void SetGravarRespostas(bool v);
  bool LimparRespostasQuandoNovoIdentificador() const { return fLimparRespostasPorTransacao; }
  void SetLimparRespostasQuandoNovoIdentificador(bool v);
  TKitTEFTratamentoTransacaoPendente TratamentoTransacaoPendente() const { return fTratamentoPendente; }
  void SetTratamentoTransacaoPendente(TKitTEFTratamentoTransacaoPendente v);
  TKitTEFTratamentoTransacaoInicializacao TratamentoTransacaoInicializacao() const { return fTratamentoInicializacao; }
  void SetTratamentoTransacaoInicializacao(TKitTEFTratamentoTransacaoInicializacao v);
  TKitTEFAPIDadosAutomacao DadosAutomacao;
  TKitTEFAPIDadosEstabelecimento DadosEstabelecimento;
  TKitTEFAPIDadosTerminal DadosTerminal;
  TKitTEFAPITipo Modelo() const { return fModelo; }
  void SetModelo(TKitTEFAPITipo m);
  QString PathDLL() const { return fTEF ? fTEF->PathDLL : QString(); }
  void SetPathDLL(const QString& p)
  {
    if (fTEF) fTEF->PathDLL = p;
  }
  TKitTEFAPIExibicaoQRCode ExibicaoQRCode = qrapiAuto;

  // ---- events ----
  std::function<void(const QString& linha, bool& tratado)> QuandoGravarLog;
  TKitTEFAPIEventoTransacao QuandoFinalizarOperacao;
  TKitTEFAPIEventoTransacaoStatus QuandoFinalizarTransacao;
  TKitTEFAPIEventoTransacaoErro QuandoDetectarTransacaoPendente;
  TKitTEFAPIQuandoEsperarFluxoAPI QuandoEsperarOperacao;
  TKitTEFAPIQuandoExibirMensagem QuandoExibirMensagem;
  TKitTEFAPIQuandoPerguntarMenu QuandoPerguntarMenu;
  TKitTEFAPIQuandoPerguntarCampo QuandoPerguntarCampo;
  TKitTEFAPIQuandoExibirQRCode QuandoExibirQRCode;

  // ---- state ----
  bool Inicializado() const { return fTEF && fTEF->Inicializado(); }
  void SetInicializado(bool v) { v ? Inicializar() : DesInicializar(); }
  bool Inicializando() const { return fInicializando; }
  TKitTEFAPIRespostas& RespostasTEF() { return *fRespostas; }
  TKitTEFResp& UltimaRespostaTEF() { return *fUltimaResposta; }
  bool EmTransacao() const { return fTEF && fTEF->OperacaoEmAndamento() != tefmtdNenhuma; }
  TKitTEFAPIClass* TEF() const { return fTEF.get(); }

  // ---- operations ----
  virtual void Inicializar();
  virtual void DesInicializar();
  // Logs "EKitTEFAPIErro: " and the message and raises it; an empty message does nothing.
  virtual void DoException(const QString& msg);
  bool EfetuarPagamento(const QString& identificador, double valorPagto,
                        TKitTEFModalidadePagamento modalidade = tefmpNaoDefinido, TKitTEFTiposCartao cartoes = 0,
                        TKitTEFModalidadeFinanciamento financiamento = tefmfNaoDefinido, uint8_t parcelas = 0,
                        TDateTime dataPreDatado = 0, const QString& dadosAdicionais = {});
  bool EfetuarAdministrativa(TKitTEFOperacao operacao = tefopAdministrativo, const QString& identificador = {});
  bool EfetuarAdministrativa(const QString& codOperacao, const QString& identificador = {});
  bool CancelarTransacao(const QString& nsu, const QString& codigoAutorizacao, TDateTime dataHora, double valor,
                         const QString& codigoFinalizacao = {}, const QString& rede = {});
  void FinalizarTransacao(const QString& rede, const QString& nsu, const QString& codigoFinalizacao,
                          TKitTEFStatusTransacao status = tefstsSucessoAutomatico);
  void FinalizarTransacao(TKitTEFStatusTransacao status);
  void ProcessarTransacaoPendente(const QString& msgErro);
  void ResolverTransacaoPendente(TKitTEFStatusTransacao status = tefstsSucessoManual);
  void CarregarRespostasPendentes();
  void GravarLog(const QString& linha);
  void AbortarTransacaoEmAndamento();
  void LimparRespostasTEF();
  void CarregarRespostasDoDiretorioTrabalho();
  void VerificarTransacoesPendentes();
  void ConfirmarTransacoesPendentes();
  void EstornarTransacoesPendentes();
  void CancelarOuEstornarTransacoesDiretorioTrabalho();
  void FinalizarTransacoesPendentes(TKitTEFStatusTransacao status);
  void FinalizarVenda();
  void ChamarEventoFinalizarOperacao();
  // QuandoFinalizarTransacao with the response and the status, logged.
  void ChamarEventoFinalizarTransacao(TKitTEFResp& resposta, TKitTEFStatusTransacao status);
  // The log line appended to ArqLOG with the moment it was written; a failure to write is ignored.
  void GravarLogEmArquivo(const QString& texto);

  // ---- pin pad ----
  void ExibirMensagemPinPad(const QString& msg);
  QString ObterDadoPinPad(TKitTEFAPIDadoPinPad tipo, int32_t timeOut = 30000, uint16_t minLen = 0, uint16_t maxLen = 0);
  // The option the customer chose on the pin pad among Opcoes under Titulo.
  int32_t MenuPinPad(const QString& titulo, const QStringList& opcoes, int32_t timeOut = 30000);
  uint8_t VerificarPresencaPinPad();
  QString VersaoAPI();
  // The images the pin pad holds, filled by the driver into an emptied list.
  void ObterListaImagensPinPad(QStringList& lista);
  void ObterDimensoesVisorPinPad(uint16_t& width, uint16_t& height);
  void ExibirImagemPinPad(const QString& nomeImagem);
  void ApagarImagemPinPad(const QString& nomeImagem);
  void CarregarImagemPinPad(const QString& nomeImagem, const QByteArray& imagem, TKitTEFAPIImagemPinPad tipo);
  // The picture of a file: PNG when its extension is ".png" in any case, else JPG; an empty name does nothing.
  void CarregarImagemPinPad(const QString& nomeImagem, const QString& arquivo);
  // The QR code of the data as a PNG of tamanho by tamanho pixels (0: the display's smaller side less 20),
  // loaded and shown on the pin pad; empty data blank the display.
  void ExibirQRCodePinPad(const QString& dadosQRCode, const QString& nomeImg = QStringLiteral("QRCODE"),
                          int32_t tamanho = 0);
  // Letters and digits only, padded with "0" or cut to 8, in upper case.
  static QString AjustarNomeImagem(const QString& nome);
  // The PNG ExibirQRCodePinPad loads: one pixel per module with a quiet zone of one, stretched to tamanho.
  static QByteArray ImagemQRCodePinPad(const QString& dadosQRCode, int32_t tamanho);
  // Two lines of 16 characters, split at the first "|" or after 16 characters: always 32 characters.
  static QString FormatarMensagemPinPad(const QString& msg);

protected:
  // A component of a driver outside this program installs it as SetModelo installs this program's drivers.
  void UsarDriver(std::unique_ptr<TKitTEFAPIClass> driver);

private:
  void CriarRespostas();
  void CriarUltimaResposta();
  void Protegido(const QString& nome);
  void ExigeInicializado();
  TKitTEFStatusTransacao StatusConfirmar() const { return fInicializando ? tefstsSucessoManual : tefstsSucessoAutomatico; }
  TKitTEFStatusTransacao StatusEstornar() const { return fInicializando ? tefstsErroEnergia : tefstsErroDiverso; }

  std::unique_ptr<TKitTEFAPIClass> fTEF;
  std::unique_ptr<TKitTEFAPIRespostas> fRespostas;
  std::unique_ptr<TKitTEFResp> fUltimaResposta;
  TKitTEFAPITipo fModelo = tefApiNenhum;
  QString fDiretorioTrabalho;
  bool fGravarRespostas = true, fLimparRespostasPorTransacao = true, fInicializando = false;
  TKitTEFTratamentoTransacaoPendente fTratamentoPendente = tefpenConfirmar;
  TKitTEFTratamentoTransacaoInicializacao fTratamentoInicializacao = tefopiProcessarPendentes;
};

// With one driver family, the common core and the facade are one class, and so are the driver base and the
// facade's driver class; the core's names stay for the code that speaks of the core.
using TKitTEFAPIComum = TKitTEFAPI;
using TKitTEFAPIComumClass = TKitTEFAPIClass;

} // namespace bv::tef
