#pragma once
// The helper routines every screen calls, on the never-constructed global FuncoesUteis. Here: the error
// log and the performance log.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QString>
#include <functional>

// ---- Used by the messages, station settings and system helpers below ----
#include "platform/ui/bvPresenter.h"

#include <QDateTime>
#include <QTime>
#include <cstdint>

namespace kit {
enum TCSTIcms : uint8_t;
enum TCSOSNIcms : uint8_t;
enum TpcnFormaPagamento : uint8_t;
} // namespace kit

class QWidget;
namespace bv::report {
class Relatorio;
}
namespace bv::db {
class Connection;
}
class Currency;

// How a report goes out (PlanejaImpressao): the printer, and either the preview or the copies printed.
struct TPlanoImpressao {
  QString Impressora;
  bool Visualiza = false; // the preview window; the operator prints from it
  int Vias = 1;           // copies printed at once (0 with the preview)
};
namespace bv::db {
class Field;
class Query;
} // namespace bv::db

// The kind of a message box (ExibeMensagem), in this order.
using bv::TTipoAlerta;
using bv::TAConfirmaCancela;
using bv::TASimNao;
using bv::TAPressioneESC;
using bv::TANaoSim;
using bv::TAPersonalizado;

// The kind of value of ObterCampo, in this order.
using bv::ui::TCOperacaoCampo;
using bv::ui::tcString;
using bv::ui::tcDouble;
using bv::ui::tcInteger;
using bv::ui::tcSenha;

// The action of Carregando: show or end the "Processando..." window.
enum TAcaoCarregando { TCInicio, TCFim };
// ---- end ----

// The error log could not be written.
class EInOutError : public bv::Exception {
public:
  using bv::Exception::Exception;
};

class TFuncoesUteis {
public:
  TFuncoesUteis() = delete;

  // --- Error log: "<program>.log" beside the program ---

  // Writes one framed record. Foto: a capture of the screen goes to the folder "LOG" and its path into
  // the record. Exibe: the message is shown afterwards (TAPressioneESC). When the file cannot be written,
  // the first failure raises EInOutError (after showing Erro when asked); later ones, until a record is
  // written again, are only reported to the debug output, so a broken log folder never stops the till.
  static void RegistraLog(const QString& Modulo, const QString& Tabela, const QString& Funcao,
                          const QString& Erro, bool Exibe = false, bool Foto = false);
  static void RegistraErro(const QString& Funcao, const QString& Erro, bool Foto = false);
  static void RegistraErroExibe(const QString& Funcao, const QString& Erro, bool Exibe = true,
                                bool Foto = false);
  // RegistraLog without showing, for an error path that must go on: a log that cannot be written is
  // reported to the debug output, never raised.
  static void RegistraLogSemFalha(const QString& Modulo, const QString& Funcao, const QString& Erro,
                                  bool Foto = false);
  // The text the operator reads for a failure: a database error (whose driver text is English and
  // technical, and belongs in the error log) reads as TextoBanco; any other error as its own message.
  static QString MensagemOperador(const std::exception& E, const QString& TextoBanco);
  // A failure the operator is told of: the error log gets its whole text (with the SQL state of a
  // database error) under Funcao, the operator reads MensagemOperador (a lost or refused connection as
  // "Erro de Conexão com o Banco de Dados"), after Prefixo when one is given. Never raises.
  static void ExibeFalha(const QString& Funcao, const std::exception& E, const QString& TextoBanco,
                         const QString& Prefixo = QString());
  // A lost connection, or one that could not be made.
  static bool FalhaConexao(const std::exception& E);
  // Saves a 24-bit bitmap of the whole virtual screen through the capture routine in use; true when saved.
  static bool CapturaTela(const QString& Arquivo);
  // A log of 20 MiB or more becomes "<name>.1" (an older one is deleted). Failures are ignored.
  static void RotacionaLog(const QString& Arquivo);
  static QString ArquivoLog();

  // The capture routine; the default grabs every screen of the running GUI application and answers
  // false without one. A null routine restores the default.
  using TCapturaTela = std::function<bool(const QString& arquivo)>;
  static void SetCapturaTela(TCapturaTela rotina);

  // --- Performance log: "LOG/desempenho.txt", only when arquivo.ini [parametros] logdesempenho=1 ---

  // Read from arquivo.ini on the first call of the run and kept.
  static bool LogDesempenhoAtivo();
  static void IniciaDesempenho(const QString& Titulo);
  // A step line; the step is handed to the hook EtapaMarcada as well.
  static void MarcaDesempenho(const QString& Etapa);
  static void RegistraSQLDesempenho(const QString& SQL);
  static void RegistraDetalheDesempenho(const QString& Texto);
  static void FinalizaDesempenho();
  // Forgets the kept switch and any open measurement, so the next call reads arquivo.ini again.
  static void RedefineLogDesempenho();

  // The program's log sink (platform/rtl/bvLog.h) over these two logs: an error record is RegistraLogSemFalha,
  // a step MarcaDesempenho, a detail RegistraDetalheDesempenho. Installed by bv::LigaFrame.
  static bv::TDestinoLog& DestinoLogPrograma();

  // ==== Messages, station settings, modes, loading window, sounds and processes ====
  // (uFuncoesUteis.Mensagens.cpp, uFuncoesUteis.Estacao.cpp, uFuncoesUteis.Sistema.cpp; the members
  // marked [janelas] are in uFuncoesUteis.Clientes.cpp and uFuncoesUteis.Janelas.cpp and reach the
  // windows through the presenter or the frame's hooks)

  // --- Message boxes, through the presenter (bvPresenter.h) ---

  // Shows Texto modally; true only when the first (affirmative) button was chosen. Legenda1 and
  // Legenda2 caption the buttons of TAPersonalizado and are ignored otherwise. The full-screen window is
  // used when AlertaTelaCheiaAtivo.
  static bool ExibeMensagem(const QString& Texto, TTipoAlerta Tipo, const QString& Legenda1 = {},
                            const QString& Legenda2 = {});
  static bool ExibeMensagemJanela(const QString& Texto, TTipoAlerta Tipo, const QString& Legenda1 = {},
                                  const QString& Legenda2 = {});
  static bool ExibeMensagemTelaCheia(const QString& Texto, TTipoAlerta Tipo, const QString& Legenda1 = {},
                                     const QString& Legenda2 = {});
  // The platform's standard message box titled Titulo (an error's when Erro), for the few messages that
  // carry a title of their own; true only when the first button was chosen.
  static bool ExibeMensagemComTitulo(const QString& Texto, TTipoAlerta Tipo, const QString& Titulo, bool Erro = false);
  // configuracao2.pdv_alerta_tela_cheia, read on every call; false when it cannot be read, and while the
  // database is known to be unavailable and the default connection is not connected (nothing connects for
  // it then).
  static bool AlertaTelaCheiaAtivo();
  // Set by the connection set-up: true after it failed, false once it connected.
  static void SetBancoIndisponivel(bool Indisponivel);
  static bool BancoIndisponivel();

  // --- Prompts, through the presenter (uFuncoesUteis.Prompts.cpp) ---

  // The one-value prompt with the caption Titulo and the label Rotulo, starting from Valor (tcDouble: a
  // Valor reading as a number above 0 is shown as that number). At most TamanhoMaximo characters can be
  // typed; a text shorter than TamanhoMinimo (trimmed) is refused with "O Tamanho Mínimo para este campo
  // e: " and the minimum, the prompt staying open (0: no limit). Confirmed: true, Valor the trimmed text;
  // cancelled: false, Valor empty.
  static bool ObterCampo(const QString& Titulo, const QString& Rotulo, QString& Valor, int TamanhoMaximo = 0,
                         int TamanhoMinimo = 0, TCOperacaoCampo Operacao = tcString);
  // An administrator's consent (Tipo 0; Tipo 1: any listed user), by his password or his card
  // (pdvusacartaosenhaadm asks the card first). TDM1.CodFuncionarioLiberacao becomes 0, and the
  // authorising employee's code on success. Every refusal shows its message; cancelling shows nothing.
  // The password and the card are compared with their stored hashes in the program (an empty password
  // never grants; a card grants only by the card number registered for the employee) and never logged.
  // Failed tries are bounded per employee at the till (frame/bvTentativasSenha.h). Every granted consent
  // leaves one operacaoadm row: Formulario, the authorising employee, Operacao (a general text when
  // empty), the till, its open sale and the time; a failure to record it raises, and the consent is not
  // given.
  static bool AutorizaAdministrador(uint8_t Tipo = 0, const QString& Operacao = {},
                                    const QString& Formulario = {});
  // The same consent, answered by the employee CodOperador himself or by an administrator.
  static bool AutorizaOperador(int32_t CodOperador, const QString& Operacao, const QString& Formulario);
  // One operacaoadm row: the window, the employee, now, the operation, the till and its open sale.
  static void RegistraOperacaoAdm(const QString& Formulario, const QString& Operacao, int32_t Codigo);

  // --- arquivo.ini beside the program: read again whenever it changed (TIniFile) ---

  // The value, or empty when the file, the section or the key is missing.
  static QString LeIni(const QString& Secao, const QString& Chave);
  // Creates the file, the section and the key as needed. Failures raise (bv::ini::EIniFileException).
  static void GravaIni(const QString& Secao, const QString& Chave, const QString& Valor);
  // [NFCE] IMPRESSORA; empty on any failure.
  static QString ImpressoraNFCe();

  // --- Shop settings of the open configuracao row (TDMConexao.QConfiguracao); raise bv::Exception when it
  // is not open ---
  static bv::db::Field* CampoLogoRelatorio(); // pdvlogorelatorio
  static bool NaoExibirClienteBloqueado();    // pdvnaoexibirclientebloqueado
  static QString PrefixoCartao();             // pdvprefixocartao
  static bool SairComEsc();                   // saircomesc
  static bool UsaCartaoSenhaAdm();            // pdvusacartaosenhaadm
  static bool VisualizarImpressoes();         // pdvvisualizarimpressoes
  static int32_t TempoExibicaoAlertaAutoAtendimento(); // pdv_tempoexibicaoalerta_autoatendimento, seconds

  // --- Modes of the till row (TDM1.QCaixa) ---

  // caixa.autoatendimento; false without an open till row.
  static bool ModoAutoAtendimento();
  // Touch till: false without an open till row and for an offline till (pdvoffline not false); true for
  // a touch-comanda till; otherwise configuracao.pdvtouch (false when unreadable) or ModoAutoAtendimento.
  static bool ModoToque();
  // The till works offline on its own database (pdvoffline, ip and nomedb set): shows "Função Não
  // Disponível!" and answers true.
  static bool FuncaoIndisponivelOffline();
  // --- Till and client pickers, client registration ---

  // The till works offline on its own database: pdvoffline set and ip and nomedb not blank. Nothing shown.
  static bool CaixaOffline();
  // Gives every client without a city (codcidade null) the emitter's city. Runs DMUteis.QAjustaCidadeCliente,
  // or its statement on the connection given.
  static void AjustaCidadeCliente(bv::db::Connection* Conn = nullptr);
  // "Caixa Não Definido, Informe o Número do Caixa!", then the till picker; the chosen till's code as
  // text, empty when none.
  static QString SelecionaCaixa();
  // The customer picker; the chosen codcliente, 0 when none.
  static int32_t SelecionaCliente();
  // [janelas] A new client in the registration window; its codcliente, 0 when none. An offline till
  // registers on the central server and copies the client into its own database (CadastraClienteOffline);
  // when the server cannot be reached: "Função Não Disponível!", nothing written, 0.
  static int32_t CadastraCliente();
  // A new client with Nome and CnpjCpf filled in, always in the till's own database.
  static int32_t CadastraClienteRapido(const QString& Nome, const QString& CnpjCpf);
  // [janelas] The client Codigo in the registration window; offline as CadastraCliente.
  static void EditaCliente(int32_t Codigo);
  // [janelas] The offline registration on the server's database (ConectaServidorOffline done); a client
  // registered or confirmed there is written to the till's database under the same codcliente, in one
  // write. The window is freed in every case.
  static int32_t CadastraClienteOffline();
  static void EditaClienteOffline(int32_t Codigo);
  // The same registrations under the names the till's callers know them by.
  static int32_t NovoClienteRapido() { return CadastraCliente(); }
  static void EditaClienteRapido(int32_t Codigo) { EditaCliente(Codigo); }
  static int32_t NovoClienteOffline() { return CadastraClienteOffline(); }
  // [janelas] Connects the offline client-registration window's server connection to [offline]
  // hostoffline / nomeoffline; false on any failure (nothing shown).
  static bool ConectaServidorOffline();

  // --- Loading window, keyboard panel, sounds, processes, memory ---

  // Shows (TCInicio, without blocking) or ends (TCFim) the "Processando..." window through the loading
  // indicator in use (uCarregando.h). Failures are logged ("Carregando.TCInicio" / "Carregando.TCFim"),
  // never shown or passed on.
  static void Carregando(TAcaoCarregando Acao);
  static void TextoCarregando(const QString& Texto);
  // [janelas] Hides the form's "pnTeclado" panels outside touch mode and shrinks the form by their width
  // (PelaLargura) or height plus 3 pixels.
  static void OcultaTeclado(QWidget* Form, bool PelaLargura);
  // Plays "Sons/<Arquivo>" beside the program (an absolute Arquivo as it stands; empty: "campainha.wav"
  // beside the program), once or in a loop until the next call; first stops what plays. A missing file
  // plays nothing. A relative name that leaves the folder "Sons" raises bv::Exception.
  static void TocaSom(const QString& Arquivo = {}, bool Repetir = false);
  // Ends the current user's processes of this session whose executable file name or full path is Nome
  // (letter case aside); the success of the last ending, false when nothing matched.
  static bool EncerraProcesso(const QString& Nome);
  // Asks the system to give back the memory the program no longer uses, then processes pending events.
  static void LiberaMemoria();
  // Starts the remote-support tool "bvDesk.exe" beside the program: ends running copies (each waited for
  // at most 5 s, then killed), downloads it when missing (bvInstalacao.h: address and SHA-256) and
  // starts it only when its SHA-256 matches (a file that does not match is deleted). Failures go to the
  // error log.
  static void AbreSuporteRemoto();

  // ==== Conversions and validations (uFuncoesUteis.Conversoes.cpp); none has side effects ====

  // "101" ... "900" exactly; anything else csosnVazio.
  static kit::TCSOSNIcms StrToCSOSN(const QString& CSOSN);
  // The origin digit and the two-digit CST ("060" -> cst60); a text of another length or an unknown CST
  // gives cst00.
  static kit::TCSTIcms StrToCSTICMS(const QString& CST);
  // The NFC-e payment kind by its name (exact; "Sem Pagamento" in any letter case); an unknown name
  // gives fpOutro.
  static kit::TpcnFormaPagamento StrToFormaPagamentoNFCe(const QString& Nome);
  // The shortest text of the value with a decimal point ("2.5").
  static QString FloatParaTextoPonto(double Valor);
  // Valor x Percentual / 100 rounded to two decimals (ABNT NBR 5891); 0 when either is 0.
  static double CalculaPercentual(double Valor, double Percentual);
  // At most Casas decimals, the rest cut off (2,999 with 2 -> 2,99).
  static double TruncaCasasDecimais(double Valor, int Casas);
  // Without ".", "-", "/" and blanks.
  static QString RemoveMascara(const QString& Texto);
  // "(11)3333-4444", "(11)93333-4444", "(  )3333-4444", "(  )93333-4444" by the count of digits (8 to
  // 11); any other count gives an empty text.
  static QString FormataTelefone(const QString& Telefone);
  // The field's text as FormataTelefone of it, only while its dataset is being edited or inserted.
  static void AplicaMascaraTelefone(bv::db::Field& Campo);
  // A GTIN-8, 12, 13 or 14 (trimmed) with its check digit and a trade item's GS1 prefix (uPrefixoGS1.h).
  static bool ValidaGTIN(const QString& Codigo);
  // The approximate tax of Valor by the ibpt row of the NCM (national rate): aliqnacional x Valor / 100
  // rounded as CalculaPercentual; 0 without a row. Runs DMUteis.QListaIBPT.
  static double CalculaTributoIBPT(const QString& NCM, double Valor);
  // A date typed as "dd/mm/yyyy" or "dd/mm/yy" (separators optional) that exists. A two-digit year is
  // of the 1900s.
  static bool ValidaData(const QString& Data);
  // "hh:mm:ss", or "hh:mm" taken as hh:mm:59; blank or unreadable: the current time of day (Agora).
  static QTime StrToHora(const QString& Hora);
  static QTime StrToHora(const QString& Hora, const QTime& Agora);
  // The date of DataHora at the time of StrToHora(Hora), milliseconds 0.
  static QDateTime AjustaHora(const QDateTime& DataHora, const QString& Hora);
  // Day of the year, hour, minute and second of the clock as one integer (day 45 at 13:05:09:
  // 45130509).
  static int32_t GeraIdTransacao();
  static int32_t GeraIdTransacao(const QDateTime& Momento);
  // The text compressed with gzip (best compression), as Base64.
  static QString CompactaGZipBase64(const QString& Texto);

  // ==== Reports, PDF, e-mail and the static PIX code (uFuncoesUteis.Relatorios.cpp; [janelas]: the
  // preview through the hook VisualizaRelatorio) ====

  // Every master-data band named "MDLogo" is shown only when the shop's report logo holds a byte.
  static void AplicaRegraLogo(bv::report::Relatorio& Rel);
  // Impressora (trimmed when Apara) when not empty, else ImpressoraNFCe.
  static QString EscolheImpressora(const QString& Impressora, bool Apara);
  // The printer, and the preview (VisualizarImpressoes) or one copy, two with DuasVias.
  static TPlanoImpressao PlanejaImpressao(const QString& Impressora, bool Apara, bool DuasVias);
  // [janelas] Logo rule, prepare, then the preview or printing as PlanejaImpressao says; Impressora
  // trimmed. A printer CUPS does not know falls back to the default queue. Failures go to the caller.
  static void ImprimeRelatorio(bv::report::Relatorio& Rel, bool DuasVias = false, const QString& Impressora = {});
  // [janelas] The same with a non-empty Impressora used untrimmed.
  static void ImprimeRelatorioImpressora(bv::report::Relatorio& Rel, bool DuasVias = false, const QString& Impressora = {});
  // "Relatorios/<name>_DD-MM-YYYY_hh-nn-ss.pdf" in the program's folder (made when missing); a file of
  // that name is deleted first.
  static QString CaminhoRelatorioPDF(const bv::report::Relatorio& Rel);
  static QString CaminhoRelatorioPDF(const bv::report::Relatorio& Rel, const QDateTime& Momento);
  // Logo rule, prepare, PDF at CaminhoRelatorioPDF; the file's path.
  static QString ExportaRelatorioPDF(bv::report::Relatorio& Rel);
  // The TEF receipt: 80 mm roll paper with the memo "ComprovanteTEF".
  static bv::report::Relatorio RelatorioComprovanteTEF();
  // [janelas] Texto in the receipt's memo, printed with ImprimeRelatorio on the station printer.
  static void ImprimeTextoComprovanteTEF(const QString& Texto);
  // One e-mail from Usuario to Destinatario with the file Anexo (none when empty), UTF-8, 3 attempts,
  // 300 s per attempt. SSL: implicit TLS on port 465, STARTTLS on any other; without SSL a login still
  // requires STARTTLS (never a password in clear). The server's certificate is always verified (system
  // authorities, or the file of arquivo.ini [EMAIL] CERTIFICADOSCA). UsaEventos: the steps go to
  // the progress handler of DMUteis (the loading window). A failure: MostraErro shows it
  // (TAPressioneESC) and answers false; otherwise the loading window ends and bv::Exception with the
  // message is raised.
  static bool EnviaEmail(const QString& Host, const QString& Porta, const QString& Usuario, const QString& Senha,
                         bool SSL, const QString& Destinatario, const QString& Assunto, const QString& Anexo,
                         const QString& Corpo, bool MostraErro, bool UsaEventos);
  static QString CaCertificadosEmail();
  // The static BR Code of the emitter (TabEmitente: razaosocial, nomecidade, cep) for the key and the
  // amount. An amount of zero or less, or a key of no known kind, raises with the reason.
  static QString TextoQrCodePixEstatico(const QString& Chave, Currency Valor);
  // That code in the QR window (TFQrCode, through the presenter), modally.
  static void ExibeQrCodePixEstatico(const QString& Chave, Currency Valor);
};

using FuncoesUteis = TFuncoesUteis;

// The loading window for one scope: shown when made, ended on every way out.
class TCarregandoAberto {
public:
  TCarregandoAberto() { TFuncoesUteis::Carregando(TCInicio); }
  ~TCarregandoAberto() { TFuncoesUteis::Carregando(TCFim); }
  TCarregandoAberto(const TCarregandoAberto&) = delete;
  TCarregandoAberto& operator=(const TCarregandoAberto&) = delete;
};

namespace bv::app {
// Appends a text to the error log as it stands (no rotation, no folder made), under the lock of the
// error log's records. Returns the failure's text, empty when written.
QString AnexaLogErros(const QString& texto);
} // namespace bv::app
