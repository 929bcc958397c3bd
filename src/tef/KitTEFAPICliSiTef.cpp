/*
 * Drives payment, administrative, cancellation and pin-pad operations through the CliSiTef
 * library, which works as a dialogue: it sends commands and the program answers until the status
 * changes. An operation picks a function number, stores known answers in RespostasPorTipo and
 * calls RodarFuncaoSiTef, which opens the function and then loops in ConduzirDialogoSiTef. What
 * the library reports is collected in the current response, Resp(), with the driver's own
 * bookkeeping kept under field 899. FinalizarTransacao later confirms or undoes the transaction
 * using the document and time recorded there. Inicializar must have run before a function is
 * opened, and fIniciouRequisicao bars a second opening while one is in progress.
 */
#include "tef/KitTEFAPICliSiTef.h"

#include "platform/rtl/BrFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace bv::tef {

namespace {
// Status by which the library asks for one more round. Not to be confused with -10000, the value
// that marks an abort in fUltimoRetornoAPI.
constexpr int32_t kContinua = 10000;

// isDigit accepts decimal digits of other scripts too, so the limit of 128 keeps ASCII ones only:
// "COM12" gives "12".
QString Digitos(const QString& s)
{
  QString r;
  for (QChar c : s)
    if (c.isDigit() && c.unicode() < 128) r += c;
  return r;
}
} // namespace

TKitTEFAPIClassCliSiTef::TKitTEFAPIClassCliSiTef(TKitTEFAPI* kitTEFAPI) : TKitTEFAPIClass(kitTEFAPI)
{
  // RespCliSiTef casts the current response to this class and raises an error for any other, so
  // the two must stay in step.
  fpTEFRespClass = &NovaResposta<TKitTEFRespCliSiTef>;
  // The handler captures this, so it must not be called after this object is gone.
  TEFCliSiTefAPI.OnGravarLog = [this](const QString& linha, bool& tratado) { RepassarLogBiblioteca(linha, tratado); };
}

void TKitTEFAPIClassCliSiTef::RepassarLogBiblioteca(const QString& linha, bool& tratado)
{
  fpKitTEFAPI->GravarLog(linha);
  // Tells the library wrapper that the line has been dealt with here.
  tratado = true;
}

// There is no test of sts: the translated text goes to DoException for success as well, and
// VersaoAPI counts on getting control back in that case.
void TKitTEFAPIClassCliSiTef::LevantarErroTransacao(int32_t sts)
{
  fpKitTEFAPI->DoException(TKitTEFCliSiTefAPI::TraduzirErroTransacao(sts));
}

// False only for the four navigation answers, with or without the colon. An empty answer counts as
// data, so the caller still formats and stores it.
bool TKitTEFAPIClassCliSiTef::RespostaDeDado(const QString& a)
{
  const QString t = a.trimmed();
  return !(t == u"-1" || t == u":-1" || t == u"-2" || t == u":-2");
}

// The code is the enumeration position plus one, in upper-case hexadecimal: position 9 gives "A"
// and position 15 gives "10". Reordering the enumeration therefore changes what is sent to the
// library.
QString TKitTEFAPIClassCliSiTef::CodigoCapturaPinPad(TKitTEFAPIDadoPinPad tipo)
{
  return QString::number(int(tipo) + 1, 16).toUpper();
}

// Looks only at the first k entries, those loaded from the work directory before the library was
// queried. Entries appended during the query are not compared with each other. Coupon (899-102)
// and date with time (899-106) must both match.
bool TKitTEFAPIClassCliSiTef::RespostaPendenteJaCarregada(TKitTEFAPIRespostas& lista, int k, const QString& cupom,
                                                          const QString& dataHora)
{
  for (int j = 0; j < k && j < lista.Count(); ++j) {
    TKitTEFResp* r = lista.Items(j);
    if (r->Conteudo.LeInformacao(899, 102).AsString == cupom && r->Conteudo.LeInformacao(899, 106).AsString == dataHora)
      return true;
  }
  return false;
}

TKitTEFRespCliSiTef& TKitTEFAPIClassCliSiTef::RespCliSiTef()
{
  auto* r = dynamic_cast<TKitTEFRespCliSiTef*>(&Resp());
  // The dereference below relies on DoException not returning for this message.
  if (!r) fpKitTEFAPI->DoException(QStringLiteral("Resposta TEF de classe inválida"));
  return *r;
}

QString TKitTEFAPIClassCliSiTef::ArquivoBackupSiTef() const
{
  // The name is fixed, so one provisional backup exists at a time and a later one takes its place.
  // No separator is added between directory and name.
  return fpKitTEFAPI->RespostasTEF().DiretorioTrabalho() + QStringLiteral("Kit_999.tef");
}

QString TKitTEFAPIClassCliSiTef::AjustarTextoTela(const QString& t)
{
  QString r = t;
  // The mark is a slash followed by n, not an escape sequence. Both marks are replaced wherever
  // they occur, so "A@B/nC" is shown on three lines.
  r.replace(QStringLiteral("/n"), QStringLiteral("\r\n"));
  r.replace(QStringLiteral("@"), QStringLiteral("\r\n"));
  return r;
}

// Lays the text out for a display of two lines of 16 characters. A bar starts a new line, longer
// parts wrap, and whatever falls after the second line is dropped. The result is 16 or 32
// characters long; an empty text gives 16 blanks.
QString TKitTEFAPIClassCliSiTef::AjustarTextoPinPad(const QString& t)
{
  QStringList linhas;
  for (const QString& parte : t.split(u'|')) {
    QString p = parte;
    // The body runs at least once so that an empty part still yields a line: "|ABC" leaves the
    // first line blank and puts ABC on the second.
    do {
      linhas << p.left(16);
      p = p.mid(16);
    } while (!p.isEmpty());
  }
  QString r;
  for (int i = 0; i < linhas.size() && i < 2; ++i)
    r += linhas[i].leftJustified(16, u' ');
  return r;
}

// Turns a loose list into the bracketed form, without duplicates and in order: "3988;27;3988;10"
// becomes "[10;27;3988]". Items that are not numbers, and zeros, are dropped; if nothing is left
// the result is empty, without brackets.
QString TKitTEFAPIClassCliSiTef::NormalizarRestricoes(const QString& texto)
{
  static const QRegularExpression sep(QStringLiteral("[;\r\n]"));
  std::set<int64_t> numeros;
  for (const QString& item : texto.split(sep)) {
    const int64_t n = StrToInt64Def(item.trimmed(), 0);
    if (n != 0) numeros.insert(n);
  }
  if (numeros.empty()) return {};
  // Sorted as five-digit texts (a sign before the digits): numeric order from 1 to 99999.
  QStringList t;
  for (int64_t n : numeros)
    t << (n < 0 ? QStringLiteral("-") : QString()) + QString::number(n < 0 ? -n : n).rightJustified(5, u'0');
  std::sort(t.begin(), t.end());
  QStringList r;
  for (const QString& s : t)
    r << QString::number(s.toLongLong());
  return u'[' + r.join(u';') + u']';
}

QString TKitTEFAPIClassCliSiTef::NormalizarValor(const QString& a)
{
  const QString t = a.trimmed();
  // The last comma or dot is taken as the decimal mark and earlier ones as grouping: "1.234,56" is
  // read as 1234.56. A single mark is decimal as well, so "1.234" is a little over one, not a
  // thousand.
  const qsizetype p = std::max(t.lastIndexOf(u','), t.lastIndexOf(u'.'));
  QString inteiro = p < 0 ? t : t.left(p);
  const QString fracao = p < 0 ? QString() : t.mid(p + 1);
  inteiro.remove(u',');
  inteiro.remove(u'.');
  // A lone "," or a blank text has no digits on either side and counts as zero without being
  // parsed.
  bool ok = !inteiro.isEmpty() || !fracao.isEmpty();
  double v = 0;
  if (ok) {
    const QString numero = (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) +
                           (fracao.isEmpty() ? QString() : QStringLiteral(".") + fracao);
    v = numero.toDouble(&ok);
    if (!ok || !std::isfinite(v)) v = 0;
  }
  return ValorTEF(v);
}

// ---- events ----

void TKitTEFAPIClassCliSiTef::MostrarMensagem(const QString& msg, TKitTEFAPITela tela, int32_t ms)
{
  if (fpKitTEFAPI->QuandoExibirMensagem) fpKitTEFAPI->QuandoExibirMensagem(AjustarTextoTela(msg), tela, ms);
}

QString TKitTEFAPIClassCliSiTef::EscolherOpcao(const QString& titulo, const QStringList& opcoes)
{
  // Without a menu handler the answer is empty, which is neither a choice nor a cancellation.
  if (!fpKitTEFAPI->QuandoPerguntarMenu) return {};
  // Starts as -1, so a handler that leaves the item untouched counts as a cancellation.
  int32_t item = -1;
  fpKitTEFAPI->QuandoPerguntarMenu(titulo, opcoes, item);
  if (item >= 0 && item < opcoes.size()) {
    const QString& o = opcoes[item];
    // The library expects the code before the colon, not the position in the list: choosing
    // "2:Debito" returns "2". An option without a colon is returned whole.
    const qsizetype p = o.indexOf(u':');
    return p < 0 ? o : o.left(p);
  }
  // The colon form is what the dialogue recognises as navigation. Other out-of-range positions
  // give an empty answer.
  if (item == -1) return QStringLiteral(":-1");
  if (item == -2) return QStringLiteral(":-2");
  return {};
}

QString TKitTEFAPIClassCliSiTef::EscolherOpcaoDeTexto(const QString& titulo, const QString& texto)
{
  // A closing semicolon would otherwise add a blank option. Dropping empty parts cannot shift the
  // choice, because the answer is the option's code and not its index.
  return EscolherOpcao(titulo, texto.split(u';', Qt::SkipEmptyParts));
}

QString TKitTEFAPIClassCliSiTef::PerguntarConfirmacao(const QString& pergunta)
{
  // With nobody to ask, the answer is "1", the code of NÃO below, so nothing is confirmed by
  // default.
  if (!fpKitTEFAPI->QuandoPerguntarMenu) return QStringLiteral("1");
  const QString t = pergunta.trimmed();
  return EscolherOpcao(t.isEmpty() ? QStringLiteral("CONFIRMA ?") : t, {QStringLiteral("0:SIM"), QStringLiteral("1:NÃO")});
}

QString TKitTEFAPIClassCliSiTef::PerguntarCampo(const TKitTEFAPIDefinicaoCampo& def)
{
  if (!fpKitTEFAPI->QuandoPerguntarCampo) return {};
  QString resposta;
  bool validado = true, cancelado = false;
  fpKitTEFAPI->QuandoPerguntarCampo(def, resposta, validado, cancelado);
  // Cancelling wins over any text the handler also filled in.
  return cancelado ? QStringLiteral(":-1") : resposta;
}

void TKitTEFAPIClassCliSiTef::DoExibirQRCode(const QString& dados)
{
  Log(QStringLiteral("TKitTEFAPIClassCliSiTef.DoExibirQRCode( ") + dados + QStringLiteral(" )"));
  // Command 51 arrives here with empty data, so the handler must accept an empty string.
  if (fpKitTEFAPI->QuandoExibirQRCode) fpKitTEFAPI->QuandoExibirQRCode(dados);
}

// Without a handler the wait simply goes on. The dialogue turns a false result into navigation -1.
bool TKitTEFAPIClassCliSiTef::AguardarSemCancelar(TKitTEFAPIOperacaoAPI operacao)
{
  bool cancelar = false;
  if (fpKitTEFAPI->QuandoEsperarOperacao) fpKitTEFAPI->QuandoEsperarOperacao(operacao, cancelar);
  return !cancelar;
}

// ---- start and stop ----

void TKitTEFAPIClassCliSiTef::Inicializar()
{
  if (fpInicializado) return;
  TEFCliSiTefAPI.PathDLL = PathDLL;
  TEFCliSiTefAPI.SetInicializada(true);

  const TKitTEFAPIDadosTerminal& t = fpKitTEFAPI->DadosTerminal;
  const TKitTEFAPIDadosAutomacao& a = fpKitTEFAPI->DadosAutomacao;
  // The company code is used when it is not blank; otherwise the branch code stands in for it.
  QString loja = (t.CodEmpresa.trimmed().isEmpty() ? t.CodFilial : t.CodEmpresa).trimmed();
  QString terminal = t.CodTerminal.trimmed();
  QString ip = t.EnderecoServidor.trimmed();
  QString comunicacao = t.ParamComunicacao.trimmed();
  TKitTEFAPIAmbiente ambiente = t.Ambiente;

  // The address of the production gateway forces the production environment whatever was
  // configured. The first test matters because a blank address would otherwise equal a blank
  // gateway setting.
  if (!EnderecoGatewayProducao.isEmpty() && ip.compare(EnderecoGatewayProducao, Qt::CaseInsensitive) == 0 &&
      ambiente != ambProducao) {
    Log(QStringLiteral("\"EnderecoIP\" informado é de Producao, mudando ambiente"));
    ambiente = ambProducao;
  }
  // Communication parameters also imply production, so outside production comunicacao is blank
  // from here on and its group is not sent.
  if (!comunicacao.isEmpty() && ambiente != ambProducao) {
    Log(QStringLiteral("\"ParamComunicacao\" Informado, mudando para ambiente de producao"));
    ambiente = ambProducao;
  }
  // Production insists on a store and a terminal code; elsewhere the blanks are filled with
  // defaults below.
  if (ambiente == ambProducao) {
    Log(QStringLiteral("Validando Loja e Terminal para ambiente de producao"));
    if (ip.isEmpty()) ip = EnderecoGatewayProducao;
    if (loja.isEmpty()) fpKitTEFAPI->DoException(QStringLiteral("Código de Loja não informado"));
    if (terminal.isEmpty()) fpKitTEFAPI->DoException(QStringLiteral("Código de Terminal não informado"));
  } else {
    if (ip.isEmpty()) {
      ip = QStringLiteral("localhost");
      Log(QStringLiteral("Ajustando IP para: ") + ip);
    }
    if (loja.isEmpty()) {
      loja = QStringLiteral("00000000");
      Log(QStringLiteral("Ajustando CodLoja para: 00000000"));
    }
    if (terminal.isEmpty()) {
      terminal = QStringLiteral("SE000001");
      Log(QStringLiteral("Ajustando NumeroTerminal para: SE000001"));
    }
  }

  // The entries the program set win; the driver's own are worked out afresh at every start, so a start after
  // a change of settings (another pin-pad port) sends the new values.
  TKitTEFParametros parametros = ParamAdicConfig;
  // Adds an entry only when its name is absent, so a PortaPinPad set by the program is not
  // replaced by the one from the terminal data.
  auto acrescenta = [&parametros](const QString& nome, const QString& valor) {
    if (parametros.IndexOfName(nome) < 0) parametros.SetValues(nome, valor);
  };
  const QString porta = t.PortaPinPad.trimmed();
  // Cutting at nine digits keeps the number small enough for the conversion. "COM3" is sent as 3,
  // while "/dev/ttyS0" yields 0 and is therefore sent as written; a blank port becomes AUTO_USB.
  const int64_t numeroPorta = StrToInt64Def(Digitos(porta).left(9), 0);
  acrescenta(QStringLiteral("PortaPinPad"),
             porta.isEmpty() ? QStringLiteral("AUTO_USB") : numeroPorta > 0 ? QString::number(numeroPorta) : porta);
  if (t.GravarLogTEF) acrescenta(QStringLiteral("HabilitaTrace"), QStringLiteral("1"));
  if (a.SuportaViasDiferenciadas) acrescenta(QStringLiteral("MultiplosCupons"), QStringLiteral("1"));
  // Five characters for the name and five for the version, padded or cut: "Loja" with "1.2.34"
  // gives "Loja 1.2.3". The fixed text is used only when both are empty.
  const QString versao = a.NomeAplicacao().isEmpty() && a.VersaoAplicacao().isEmpty()
                             ? QStringLiteral("KIT 10101")
                             : a.NomeAplicacao().left(5).leftJustified(5, u' ') + a.VersaoAplicacao().left(5).leftJustified(5, u' ');
  acrescenta(QStringLiteral("VersaoAutomacaoCielo"), versao);

  QString cliente;
  // Built only if the program has not supplied ParmsClient itself. With just the second CNPJ
  // present the text would start with a semicolon, hence the removal below.
  if (ParamAdicConfig.IndexOfName(QStringLiteral("ParmsClient")) < 0) {
    if (!fpKitTEFAPI->DadosEstabelecimento.CNPJ.isEmpty()) cliente = QStringLiteral("1=") + fpKitTEFAPI->DadosEstabelecimento.CNPJ;
    if (!a.CNPJSoftwareHouse.isEmpty()) cliente += QStringLiteral(";2=") + a.CNPJSoftwareHouse;
    if (cliente.startsWith(u';')) cliente.remove(0, 1);
  }

  if (ambiente == ambProducao) {
    static const QRegularExpression token(QStringLiteral("^[0-9]{4}-[0-9]{4}-[0-9]{4}-[0-9]{4}$"));
    QStringList entradas;
    // Four groups of four digits are taken as a bare registration token and given their name. Any
    // other text is read as a list of name=value entries.
    if (token.match(comunicacao).hasMatch())
      entradas << QStringLiteral("TokenRegistro=") + comunicacao;
    else if (!comunicacao.isEmpty())
      entradas = comunicacao.split(u';', Qt::SkipEmptyParts);
    // A communication type given by the caller, in any letter case, is kept; otherwise TLSGWP is
    // put in front of the other entries.
    const bool temTipo = std::any_of(entradas.begin(), entradas.end(), [](const QString& e) {
      return e.section(u'=', 0, 0).trimmed().compare(QStringLiteral("TipoComunicacaoExterna"), Qt::CaseInsensitive) == 0;
    });
    if (!temTipo) entradas.prepend(QStringLiteral("TipoComunicacaoExterna=TLSGWP"));
    comunicacao = entradas.join(u';');
  }

  // Each group has its own brackets and the groups are joined by semicolons, as in
  // "[PortaPinPad=3;HabilitaTrace=1];[ParmsClient=...]".
  QStringList grupos;
  QString config = parametros.Linhas().join(u';');
  if (config.startsWith(u';')) config.remove(0, 1);
  if (parametros.Count() > 0) grupos << u'[' + config + u']';
  if (!comunicacao.isEmpty()) grupos << u'[' + comunicacao + u']';
  if (!cliente.isEmpty()) grupos << QStringLiteral("[ParmsClient=") + cliente + u']';

  const int32_t sts = TEFCliSiTefAPI.ConfiguraIntSiTefInterativo(ip, loja, terminal, 0, grupos.join(u';'));
  // Called whatever the status, so the steps below run only if DoException returns.
  fpKitTEFAPI->DoException(TKitTEFCliSiTefAPI::TraduzirErroInicializacao(sts));

  QString msg = AjustarTextoPinPad(a.MensagemPinPad);
  // AjustarTextoPinPad pads to full lines, so even an empty message comes back as 16 blanks.
  // Trimming them is what lets the test below tell that there is nothing to display; a blank first
  // line before text is kept.
  while (!msg.isEmpty() && msg.back().isSpace())
    msg.chop(1);
  if (!msg.isEmpty()) TEFCliSiTefAPI.DefineMensagemPermanentePinPad(msg);
  // Comes last, so an error raised while configuring the library skips the base class's start.
  TKitTEFAPIClass::Inicializar();
}

void TKitTEFAPIClassCliSiTef::DesInicializar()
{
  // From here on AbrirFuncaoSiTef refuses to open functions until the next start.
  TEFCliSiTefAPI.SetInicializada(false);
  TKitTEFAPIClass::DesInicializar();
}

// ---- running a function ----

bool TKitTEFAPIClassCliSiTef::RodarFuncaoSiTef(int32_t funcao, double valor)
{
  int32_t sts = 0;
  try {
    sts = AbrirFuncaoSiTef(funcao, valor);
  } catch (...) {
    // The operation's preset answers belong to it alone, whether its dialogue ran or not.
    RespostasPorTipo.Clear();
    throw;
  }
  // The dialogue clears the flag and the preset answers by itself. With any other status it does
  // not run, so the same must be done here or the next function would be refused.
  if (sts == kContinua) {
    ConduzirDialogoSiTef();
  } else {
    fIniciouRequisicao = false;
    RespostasPorTipo.Clear();
  }
  TKitTEFResp& r = Resp();
  // Replaces the "999" that SalvarBackupSiTef may have written during the dialogue with the
  // function really run.
  r.Conteudo.GravaInformacao(899, 110, QString::number(funcao));
  // Field 899-105 tells FinalizarTransacao whether the library must be told the outcome. A value
  // set during the dialogue is respected; this is only the default by type of operation.
  if (r.Conteudo.LeInformacao(899, 105).AsString.trimmed().isEmpty())
    r.Conteudo.GravaInformacao(899, 105,
                               fpMetodoOperacao == tefmtdPagamento || fpMetodoOperacao == tefmtdCancelamento
                                   ? QStringLiteral("True")
                                   : QStringLiteral("False"));
  // The amount is stored in cents. Rounding is needed because 0.29 * 100 falls just below 29 in
  // floating point and truncation would give 28.
  if (fUltimoRetornoAPI == 0)
    r.Conteudo.GravaInformacao(899, 103, QString::number(int64_t(std::llround(valor * 100))));
  return fUltimoRetornoAPI == 0;
}

int32_t TKitTEFAPIClassCliSiTef::AbrirFuncaoSiTef(int32_t funcao, double valor)
{
  if (!TEFCliSiTefAPI.Inicializada()) fpKitTEFAPI->DoException(QStringLiteral("CliSiTEF não inicializado"));
  // Checked before anything is altered, so a refused call leaves the running request's response as
  // it was.
  if (fIniciouRequisicao) fpKitTEFAPI->DoException(QStringLiteral("Requisição anterior não concluida"));

  QString cupom;
  TDateTime dataHora;
  // Payments share the identifier and time of the sale, which lets them be finalised together.
  // Other operations get a 15-digit coupon made from the current time down to milliseconds.
  if (fpMetodoOperacao == tefmtdPagamento) {
    cupom = fpKitTEFAPI->RespostasTEF().IdentificadorTransacao();
    dataHora = fpKitTEFAPI->RespostasTEF().DataHoraIdentificador();
  } else {
    dataHora = Now();
    cupom = FormatDateTime(QStringLiteral("yymmddhhnnsszzz"), dataHora);
  }
  const QString data = FormatDateTime(QStringLiteral("yyyymmdd"), dataHora);
  const QString hora = FormatDateTime(QStringLiteral("hhnnss"), dataHora);

  // Added for self-service only if the caller has not given this entry, even with another value.
  if (fpKitTEFAPI->DadosAutomacao.AutoAtendimento &&
      !std::any_of(ParamAdicFuncao.begin(), ParamAdicFuncao.end(),
                   [](const QString& e) { return e.startsWith(QStringLiteral("ExibeMsgOperadorPinpad="), Qt::CaseInsensitive); }))
    ParamAdicFuncao << QStringLiteral("ExibeMsgOperadorPinpad=1");
  QString params = ParamAdicFuncao.join(u';');
  // Asks for the QR code as text when the application is to draw it, unless the parameters already
  // mention the option.
  if (!params.contains(QStringLiteral("DevolveStringQRCode")) && fpKitTEFAPI->ExibicaoQRCode == qrapiExibirAplicacao) {
    if (!params.isEmpty()) params += u';';
    params += QStringLiteral("{DevolveStringQRCode=1;}");
  }

  // Forgets the documents finalised earlier, so that a coupon used again by this function can be
  // finalised again.
  fDocumentosFinalizados.clear();
  // Must come before the fields below are written, since it empties the response.
  Resp().Clear();
  fUltimoRetornoAPI = TEFCliSiTefAPI.IniciaFuncaoSiTefInterativo(funcao, ValorTEF(valor), cupom, data, hora,
                                                                 fpKitTEFAPI->DadosTerminal.Operador, params);
  // Coupon and time are kept exactly as sent: FinalizarTransacao must hand the same pair back to
  // the library.
  Resp().Conteudo.GravaInformacao(899, 102, cupom);
  Resp().Conteudo.GravaInformacao(899, 106, FormatDateTime(QStringLiteral("yyyymmddhhnnss"), dataHora));
  // Raised even if the library refused the start; RodarFuncaoSiTef lowers it when no dialogue
  // follows.
  fIniciouRequisicao = true;
  // Both lists serve a single function. Parameters for the finalisation must therefore be added
  // after the function has run, or they are lost here.
  ParamAdicFuncao.clear();
  ParamAdicFinalizacao.clear();
  return fUltimoRetornoAPI;
}

void TKitTEFAPIClassCliSiTef::ConduzirDialogoSiTef()
{
  // One buffer serves both directions: the library writes its text into it and finds the answer
  // there on the next call. It starts zeroed, so the first call carries an empty answer.
  std::vector<char> buffer(kTamanhoBufferSiTef, '\0');
  int32_t navegacao = 0;
  QString titulo;
  // Once field 107 has arrived, carteira stays set for the rest of the dialogue and makes command
  // 3 ask whether to go on waiting.
  bool carteira = false, oculto = false;
  fIniciouRequisicao = true;

  // Shared by the normal and the exception exit, so neither leaves preset answers, a raised flag
  // or an old message behind.
  auto limpa = [&] {
    RespostasPorTipo.Clear();
    fIniciouRequisicao = false;
    MostrarMensagem({}, telaTodas, -1);
  };
  try {
    do {
      int32_t comando = 0, campo = 0;
      int16_t minimo = 0, maximo = 0;
      // navegacao and oculto describe the answer given in the previous round, which is why they
      // are passed here and reset only afterwards.
      const int32_t sts = TEFCliSiTefAPI.ContinuaFuncaoSiTefInterativo(comando, campo, minimo, maximo, buffer.data(),
                                                                       kTamanhoBufferSiTef, navegacao, oculto);
      // An abort asked while the library answered wins over its status.
      if (fUltimoRetornoAPI != -10000) fUltimoRetornoAPI = sts;
      navegacao = 0;
      oculto = false;
      QString resposta;
      // Bounded by the buffer size, in case the text fills it without a terminator.
      const size_t n = strnlen(buffer.data(), buffer.size());
      const QByteArray bruto(buffer.data(), qsizetype(n));
      QString texto = TextoDeAnsi(bruto);
      while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);

      if (fUltimoRetornoAPI == kContinua) {
        // An operation may have answered this field in advance. The data-entry commands then skip
        // the prompt, while commands 20 and 21 ask anyway and replace the value.
        if (campo > 0) resposta = RespostasPorTipo.ValueInfo(uint16_t(campo));
        const int32_t tempo = campo == 5005 ? 5000 : -1;
        switch (comando) {
        // Command 0 delivers data and asks nothing. The bytes are stored as received apart from
        // the trimming, not the text converted for display.
        case 0: {
          // Right-trimmed of blanks and control characters, as the text shown.
          QByteArray valor = bruto;
          while (!valor.isEmpty() && uchar(valor.back()) <= ' ')
            valor.chop(1);
          RespCliSiTef().GravaInformacao(campo, valor);
          switch (campo) {
          // The field has just been stored, so the backup made here already contains it.
          case 1: case 133: case 952: SalvarBackupSiTef(); break;
          // These fields count by their arrival, so their value is overwritten with "True".
          case 15: case 25: case 29: RespCliSiTef().GravaInformacao(campo, "True"); break;
          // Fields 56, 57 and 58 say that no finalisation is due and 110 that it is. The last one
          // to arrive prevails, and RodarFuncaoSiTef keeps it.
          case 56: case 57: case 58: Resp().Conteudo.GravaInformacao(899, 105, QStringLiteral("False")); break;
          case 107: carteira = true; break;
          case 110: Resp().Conteudo.GravaInformacao(899, 105, QStringLiteral("True")); break;
          default: break;
          }
          break;
        }
        case 1: MostrarMensagem(texto, telaOperador, tempo); break;
        case 2: MostrarMensagem(texto, telaCliente, tempo); break;
        case 3:
          MostrarMensagem(texto, telaTodas, tempo);
          if (carteira && !AguardarSemCancelar(opapiLeituraQRCode)) navegacao = -1;
          break;
        // Kept as the heading of later menus (command 21) until command 14 clears it.
        case 4: titulo = AjustarTextoTela(texto); break;
        case 11: MostrarMensagem({}, telaOperador, -1); break;
        case 12: MostrarMensagem({}, telaCliente, -1); break;
        case 13: MostrarMensagem({}, telaTodas, -1); break;
        case 14: titulo.clear(); break;
        case 15: MostrarMensagem(texto, telaCliente, -1); break;
        case 16: MostrarMensagem({}, telaCliente, -1); break;
        case 20: resposta = PerguntarConfirmacao(texto); break;
        case 21: resposta = EscolherOpcaoDeTexto(titulo, texto); break;
        case 22:
          MostrarMensagem(texto.isEmpty() ? QStringLiteral("PRESSIONE <ENTER>") : texto, telaOperador, 0);
          break;
        case 23:
          // The handler is consulted each time the command arrives, so a long wait can be
          // interrupted between rounds.
          if (!AguardarSemCancelar(opapiPinPad)) navegacao = -1;
          break;
        case 30: case 31: case 34: case 35: case 41: {
          // Answers to command 41 and to field 500, the manager's password, are masked on entry
          // and kept out of the response.
          const bool esconde = comando == 41 || campo == 500;
          if (resposta.isEmpty()) {
            TKitTEFAPIDefinicaoCampo def;
            def.TituloPergunta = texto;
            def.TamanhoMinimo = minimo;
            def.TamanhoMaximo = maximo;
            def.TipoCampo = campo;
            def.TipoDeEntrada = comando == 30 || comando == 41 ? tedTodos : tedNumerico;
            if (comando == 34) def.MascaraDeCaptura = QStringLiteral("@@@@@@@@@,@@");
            def.TipoEntradaCodigoBarras = comando == 35 ? tbLeitor : tbQualquer;
            def.OcultarDadosDigitados = esconde;
            def.ValidacaoDado = campo == 500 ? valdSenhaGerente : valdNenhuma;
            resposta = PerguntarCampo(def);
          }
          // Navigation answers must skip this step, or ":-1" would be turned into an amount of
          // zero and stored as data. An empty answer to command 34 does become zero.
          if (RespostaDeDado(resposta)) {
            if (comando == 34) resposta = NormalizarValor(resposta);
            // A hidden answer goes to the library only, never into the response.
            if (!esconde) RespCliSiTef().GravaInformacao(campo, TextoParaAnsi(resposta));
          }
          oculto = esconde;
          break;
        }
        case 50: DoExibirQRCode(AjustarTextoTela(texto)); break;
        case 51: DoExibirQRCode({}); break;
        case 52:
          MostrarMensagem(texto, telaCliente, -1);
          if (!AguardarSemCancelar(opapiLeituraQRCode)) navegacao = -1;
          break;
        default: break;
        }
        // Translates the textual answers into navigation: -1 cancels and -2 becomes 1, both sent
        // with an empty buffer. Cancelling does not leave the loop; the library is told and the
        // rounds go on until it returns another status.
        const QString t = resposta.trimmed();
        if (t == u"-1" || t == u":-1") {
          navegacao = -1;
          resposta.clear();
        } else if (t == u"-2" || t == u":-2") {
          navegacao = 1;
          resposta.clear();
        } else if (!resposta.isEmpty()) {
          navegacao = 0;
        }
      } else {
        Log(QStringLiteral("*** Finalizando ContinuaFuncaoSiTefInterativo: STS = ") + QString::number(fUltimoRetornoAPI));
      }

      // Converted before the size test because bytes count, not characters, plus one for the
      // terminator. An empty answer is written too, so the library does not read its own text back
      // as the reply.
      const QByteArray a = TextoParaAnsi(resposta);
      if (a.size() + 1 > qsizetype(buffer.size())) {
        // Never written past the buffer: the answer is refused and the dialogue cancelled.
        Log(QStringLiteral("Resposta maior que o buffer (%1 bytes): recusada").arg(a.size()));
        std::fill(buffer.begin(), buffer.end(), '\0');
        navegacao = -1;
      } else {
        std::memcpy(buffer.data(), a.constData(), size_t(a.size()));
        buffer[size_t(a.size())] = '\0';
      }
    } while (fUltimoRetornoAPI == kContinua);
  } catch (...) {
    limpa();
    throw;
  }
  limpa();
}

// Keeps a provisional copy of the response while the dialogue is still running, so that a
// transaction already reported by the library leaves a trace if the program stops before the end.
void TKitTEFAPIClassCliSiTef::SalvarBackupSiTef()
{
  // Must come first: it fills the receipt images that the test below examines.
  InterpretarDadosDaTransacao();
  TKitTEFResp& r = Resp();
  const bool pagamentoOuCancelamento = fpMetodoOperacao == tefmtdPagamento || fpMetodoOperacao == tefmtdCancelamento;
  // Operations other than payment and cancellation are worth keeping only if they produced a
  // receipt.
  if (!pagamentoOuCancelamento && r.ImagemComprovante1aVia.isEmpty() && r.ImagemComprovante2aVia.isEmpty()) return;
  fpKitTEFAPI->RespostasTEF().VerificarDiretorioTrabalho();
  r.SetArqBackup(ArquivoBackupSiTef());
  r.SetCNFEnviado(false);
  // Marks the copy as provisional. CarregarRespostasPendentes uses this value to recognise
  // leftovers, and RodarFuncaoSiTef replaces it at the end.
  r.Conteudo.GravaInformacao(899, 110, QStringLiteral("999"));
  if (r.Conteudo.LeInformacao(899, 105).AsString.trimmed().isEmpty())
    r.Conteudo.GravaInformacao(899, 105, pagamentoOuCancelamento ? QStringLiteral("True") : QStringLiteral("False"));
  AtualizarHeaderResposta();
}

void TKitTEFAPIClassCliSiTef::ProcessarRespostaOperacao()
{
  TKitTEFResp& r = Resp();
  // The operation has finished, so the provisional copy goes. The path is compared first so that a
  // response backed up under another name is left alone, and cleared so the base class does not go
  // on with a deleted file.
  if (!r.ArqBackup.isEmpty() && r.ArqBackup == ArquivoBackupSiTef() && QFileInfo::exists(r.ArqBackup)) {
    QFile::remove(r.ArqBackup);
    r.SetArqBackup({});
  }
  TKitTEFAPIClass::ProcessarRespostaOperacao();
}

void TKitTEFAPIClassCliSiTef::InterpretarDadosDaTransacao()
{
  TKitTEFResp& r = Resp();
  Log(QStringLiteral("TKitTEFAPIClassCliSiTef.InterpretarRespostaAPI"));
  Log(r.Conteudo.Conteudo().join(QStringLiteral("\r\n")));
  r.ViaClienteReduzida = fpKitTEFAPI->DadosAutomacao.ImprimeViaClienteReduzida;
  r.ConteudoToProperty();
  // Also called from SalvarBackupSiTef in mid-dialogue, when the status is still 10000; that is no
  // error and must not produce an error text.
  if (fUltimoRetornoAPI != 0 && fUltimoRetornoAPI != kContinua)
    r.TextoEspecialOperador = TKitTEFCliSiTefAPI::TraduzirErroTransacao(fUltimoRetornoAPI);
}

// ---- operations ----

bool TKitTEFAPIClassCliSiTef::EfetuarPagamento(double valorPagto, TKitTEFModalidadePagamento modalidade,
                                               TKitTEFTiposCartao cartoes, TKitTEFModalidadeFinanciamento financiamento,
                                               uint8_t parcelas, TDateTime dataPreDatado, const QString& dadosAdicionais)
{
  // AbrirFuncaoSiTef takes coupon and time from the sale identifier when paying, so it has to be
  // there first.
  VerificarIdentificadorVendaInformado();
  if (valorPagto <= 0) fpKitTEFAPI->DoException(QStringLiteral("Valor do Pagamento inválido"));

  // The payment mode decides before the card types. Credit and debit together, or no type at all,
  // give 0; otherwise the first match in the order below wins, so debit with voucher gives 2.
  // Combinations not listed stay at 0.
  int32_t funcao = 0;
  if (modalidade == tefmpDinheiro)
    funcao = 0;
  else if (modalidade == tefmpCheque)
    funcao = 1;
  else if (modalidade == tefmpCarteiraVirtual)
    funcao = 122;
  else if (cartoes == 0 || (Tem(cartoes, teftcCredito) && Tem(cartoes, teftcDebito)))
    funcao = 0;
  else if (Tem(cartoes, teftcDebito))
    funcao = 2;
  else if (Tem(cartoes, teftcCredito))
    funcao = 3;
  else if (Tem(cartoes, teftcVoucher))
    funcao = 5;
  else if (Tem(cartoes, teftcFrota))
    funcao = 7;
  else if (Tem(cartoes, teftcPrivateLabel))
    funcao = 15;

  // Joins the caller's restrictions with those already waiting in ParamAdicFuncao, then strips
  // separators and brackets from both ends so that the numbers can be parsed.
  QString r = dadosAdicionais.trimmed();
  QStringList extras;
  for (const QString& e : ParamAdicFuncao)
    if (!e.trimmed().isEmpty()) extras << e.trimmed();
  if (!extras.isEmpty()) r += u';' + extras.join(u';');
  while (!r.isEmpty() && (r.front() == u';' || r.front() == u'['))
    r.remove(0, 1);
  while (!r.isEmpty() && (r.back() == u';' || r.back() == u']'))
    r.chop(1);
  // The default lists apply only when the caller gave no restriction. For function 3 with
  // tefmfAVista the result after sorting is
  // "[10;17;18;27;28;35;36;44;45;3004;3049;3052;3053;3480;3988]"; the repeated 3988 appears once.
  if (r.isEmpty()) {
    if (funcao != 0 && funcao != 1) r += QStringLiteral("10;");
    if (funcao == 2) r += QStringLiteral("19;3003;3024;3031;");
    if (funcao == 3) r += QStringLiteral("36;3004;3049;3052;3053;3480;");
    switch (financiamento) {
    case tefmfAVista:
      r += QStringLiteral("18;35;44;17;45;28;3988;27;3988;");
      if (funcao == 0) r += QStringLiteral("19;3003;3024;3031;36;3004;3049;3052;3053;3480;");
      break;
    case tefmfParceladoEmissor: r += QStringLiteral("16;24;26;34;17;45;27;3988;"); break;
    case tefmfParceladoEstabelecimento: r += QStringLiteral("16;24;26;34;17;45;28;3988;"); break;
    case tefmfPredatado: r += QStringLiteral("16;24;26;34;28;3988;27;3988;"); break;
    default: break;
    }
  }
  if (!r.isEmpty()) {
    const QString normal = NormalizarRestricoes(r);
    // Replaces the list instead of extending it, since its entries were already merged into r. If
    // no number was found the list stays as it was.
    if (!normal.isEmpty()) ParamAdicFuncao = QStringList{normal};
  }
  // Installments and date are given in advance by field number, so the dialogue does not ask the
  // operator. Zero means not given, and the question is then asked if the library raises it.
  if (parcelas != 0) RespostasPorTipo.SetValueInfo(505, QString::number(parcelas));
  if (double(dataPreDatado) != 0)
    RespostasPorTipo.SetValueInfo(506, FormatDateTime(QStringLiteral("ddmmyyyy"), dataPreDatado));
  return RodarFuncaoSiTef(funcao, valorPagto);
}

bool TKitTEFAPIClassCliSiTef::EfetuarAdministrativa(TKitTEFOperacao operacao)
{
  int funcao = -1;
  switch (operacao) {
  case tefopPagamento: funcao = 0; break;
  case tefopAdministrativo: funcao = 110; break;
  case tefopTesteComunicacao: case tefopVersao: funcao = 111; break;
  case tefopFechamento: funcao = 999; break;
  case tefopCancelamento: funcao = 200; break;
  case tefopReimpressao: funcao = 112; break;
  case tefopPrePago: funcao = 314; break;
  case tefopPreAutorizacao: funcao = 115; break;
  case tefopConsultaSaldo: funcao = 600; break;
  case tefopConsultaCheque: funcao = 1; break;
  case tefopPagamentoConta: funcao = 310; break;
  // Relies on DoException not returning; -1 is not meant to reach the library.
  default:
    fpKitTEFAPI->DoException(
        QStringLiteral("Função Administrativa: %1 não suportada por: %2").arg(NomeOperacao(operacao), ClassName()));
  }
  return EfetuarAdministrativa(QString::number(funcao));
}

bool TKitTEFAPIClassCliSiTef::EfetuarAdministrativa(const QString& codOperacao)
{
  bool ok = false;
  int funcao = codOperacao.trimmed().toInt(&ok);
  // A failed toInt yields 0, which is the payment function, so text that is not a number is sent
  // to 110, the administrative one, instead.
  if (!ok) funcao = 110;
  return RodarFuncaoSiTef(funcao, 0);
}

bool TKitTEFAPIClassCliSiTef::CancelarTransacao(const QString& nsu, const QString&, TDateTime dataHora, double valor,
                                                const QString& codigoFinalizacao, const QString&)
{
  const QString v = FormatFloat(QStringLiteral("0.00"), valor, u',', u'.');
  // Amount, date and NSU of the original transaction answer the dialogue's questions in advance.
  // The amount is given under two fields.
  RespostasPorTipo.SetValueInfo(146, v);
  RespostasPorTipo.SetValueInfo(147, v);
  RespostasPorTipo.SetValueInfo(515, FormatDateTime(QStringLiteral("ddmmyyyy"), dataHora));
  RespostasPorTipo.SetValueInfo(516, nsu);
  int32_t funcao = OperacaoCancelamento;
  // The first two characters choose the function: "01" gives 211 and "02" gives 210. Anything
  // else, including text that is not a number, keeps OperacaoCancelamento.
  const int tipo = StrToIntDef(codigoFinalizacao.left(2), 0);
  if (tipo == 1) funcao = 211;
  if (tipo == 2) funcao = 210;
  return RodarFuncaoSiTef(funcao, valor);
}

void TKitTEFAPIClassCliSiTef::FinalizarTransacao(const QString& rede, const QString& nsu,
                                                 const QString& codigoFinalizacao, TKitTEFStatusTransacao status)
{
  const bool confirmar = status == tefstsSucessoAutomatico || status == tefstsSucessoManual;
  TKitTEFAPIRespostas& store = fpKitTEFAPI->RespostasTEF();
  QString documento;
  TDateTime dataHora = 0;
  // Stays true when no response is found, so the library is still told the outcome, with the
  // sale's own identifier and time where these are missing.
  bool segue = true;
  const qsizetype antes = ParamAdicFinalizacao.size();
  // With an NSU, or without a finalisation code, the transaction is looked up in the store.
  // Otherwise the code itself is the document, as for the entries built by
  // CarregarRespostasPendentes, whose NSU is cleared.
  if (!nsu.isEmpty() || codigoFinalizacao.isEmpty()) {
    const int i = store.AcharTransacao(rede, nsu, codigoFinalizacao);
    if (i >= 0) {
      TKitTEFResp* r = store.Items(i);
      documento = r->DocumentoVinculado;
      dataHora = r->Conteudo.LeInformacao(899, 106).AsTimeStampSQL();
      // Only "True" calls for finalisation; for any other content the library is not contacted.
      segue = r->Conteudo.LeInformacao(899, 105).AsString == u"True";
      if (FinalizarTransacaoIndividual)
        ParamAdicFinalizacao << QStringLiteral("{NumeroPagamentoCupom=") + QString::number(r->IdPagamento) + u'}';
    }
  } else {
    documento = codigoFinalizacao;
    for (int i = 0; i < store.Count(); ++i) {
      TKitTEFResp* r = store.Items(i);
      if (r->DocumentoVinculado == documento) {
        dataHora = r->Conteudo.LeInformacao(899, 106).AsTimeStampSQL();
        segue = r->Conteudo.LeInformacao(899, 105).AsString == u"True";
        break;
      }
    }
  }
  if (segue) EncerrarFuncaoSiTef(confirmar, documento, dataHora);
  // Takes out the payment number added above, leaving the caller's own parameters, so the next
  // finalisation does not carry the number of this one.
  while (ParamAdicFinalizacao.size() > antes)
    ParamAdicFinalizacao.removeLast();
  fIniciouRequisicao = false;
}

void TKitTEFAPIClassCliSiTef::EncerrarFuncaoSiTef(bool confirmar, const QString& documento, TDateTime dataHora)
{
  TKitTEFAPIRespostas& store = fpKitTEFAPI->RespostasTEF();
  // Blank document and zero date fall back to those of the sale in progress.
  const QString cupom = documento.isEmpty() ? store.IdentificadorTransacao() : documento;
  if (double(dataHora) == 0) dataHora = store.DataHoraIdentificador();
  if (!FinalizarTransacaoIndividual) {
    // Without individual finalisation one call settles the payments under a document, so repeating
    // it for the same document is skipped. Splitting on the bar compares whole entries: "12" does
    // not match a stored "123".
    if (fDocumentosFinalizados.split(u'|').contains(cupom)) return;
    fDocumentosFinalizados += documento + u'|';
  }
  // 1 confirms and 0 undoes. The parameters are joined without a separator because the entry added
  // by FinalizarTransacao has its own braces.
  TEFCliSiTefAPI.FinalizaFuncaoSiTefInterativo(confirmar ? 1 : 0, cupom,
                                               FormatDateTime(QStringLiteral("yyyymmdd"), dataHora),
                                               FormatDateTime(QStringLiteral("hhnnss"), dataHora),
                                               ParamAdicFinalizacao.join(QString()));
}

void TKitTEFAPIClassCliSiTef::ResolverTransacaoPendente(TKitTEFStatusTransacao status)
{
  TKitTEFResp& r = Resp();
  FinalizarTransacao(r.Rede, r.NSU, r.Finalizacao, status);
  QString msg;
  if (status == tefstsSucessoAutomatico || status == tefstsSucessoManual) {
    // Shows the linked document, or the finalisation code if that is blank.
    const QString doc = r.DocumentoVinculado.trimmed().isEmpty() ? r.Finalizacao : r.DocumentoVinculado.trimmed();
    msg = QStringLiteral("Transação T.E.F. realizada com sucesso.\r\nPara reimpressão, favor solicitar o último "
                         "cupom.\r\n") +
          doc + QStringLiteral("\r\nNo caso da Cielo, utilize apenas os 6 últimos dígitos");
  } else {
    msg = QStringLiteral("Transação T.E.F. não efetuada.");
  }
  MostrarMensagem(msg, telaOperador, 0);
}

void TKitTEFAPIClassCliSiTef::CarregarRespostasPendentes(TKitTEFAPIRespostas& lista)
{
  lista.CarregarRespostasDoDiretorioTrabalho();
  // Goes backwards because deleting an entry shifts the ones after it. Removed are those with "S"
  // in 899-1 that still carry the provisional mark "999".
  for (int i = lista.Count() - 1; i >= 0; --i) {
    TKitTEFResp* r = lista.Items(i);
    if (r->Conteudo.LeInformacao(899, 1).AsString == u"S" && r->Conteudo.LeInformacao(899, 110).AsString == u"999")
      lista.ApagarRespostaTEF(i);
  }
  // Taken before the query, so that later comparisons cover only what came from the work
  // directory.
  const int k = lista.Count();
  const TKitTEFAPIMetodo metodo = fpMetodoOperacao;
  // As an administrative operation the query gets a coupon of its own instead of the current
  // sale's, and its own response is marked as needing no finalisation. The previous method is put
  // back afterwards.
  fpMetodoOperacao = tefmtdAdministrativa;
  RodarFuncaoSiTef(130, 0);
  fpMetodoOperacao = metodo;
  TKitTEFResp& u = Resp();
  // Field 210 holds the number of pending transactions; at zero there is nothing to add.
  if (u.Conteudo.LeInformacao(210, 0).AsInteger() == 0) return;
  // Each pending transaction uses the same index in fields 160, 161, 163, 164 and 1319. The first
  // blank coupon ends the list, and at most 998 are read.
  for (int16_t e = 1; e < 999; ++e) {
    const QString cupom = u.Conteudo.LeInformacao(160, e).AsString.trimmed();
    if (cupom.isEmpty()) break;
    const QString indice = u.Conteudo.LeInformacao(161, e).AsString.trimmed();
    const QString data = u.Conteudo.LeInformacao(163, e).AsString.trimmed();
    const QString hora = u.Conteudo.LeInformacao(164, e).AsString.trimmed();
    const QString valor = u.Conteudo.LeInformacao(1319, e).AsString.trimmed();
    // Date and time joined have the same layout as 899-106 written by AbrirFuncaoSiTef, which
    // makes them comparable.
    if (RespostaPendenteJaCarregada(lista, k, cupom, data + hora)) continue;
    TKitTEFRespCliSiTef nova;
    nova.Conteudo.GravaInformacao(899, 100, QStringLiteral("CRT"));
    nova.Conteudo.GravaInformacao(899, 102, cupom);
    nova.Conteudo.GravaInformacao(899, 500, indice);
    nova.Conteudo.GravaInformacao(899, 106, data + hora);
    // Without "True" here FinalizarTransacao would skip the library and the transaction would stay
    // pending there.
    nova.Conteudo.GravaInformacao(899, 105, QStringLiteral("True"));
    nova.Conteudo.GravaInformacao(105, 0, data + hora);
    nova.Conteudo.GravaInformacao(899, 103, valor);
    nova.Conteudo.GravaInformacao(899, 110, QStringLiteral("130"));
    nova.ConteudoToProperty();
    // The coupon serves as finalisation code and document, so FinalizarTransacao can find this
    // entry by document.
    nova.Finalizacao = cupom;
    nova.DocumentoVinculado = cupom;
    const int i = lista.AdicionarRespostaTEF(nova);
    TKitTEFResp* s = lista.Items(i);
    // Clearing the NSU steers FinalizarTransacao to the search by document. These changes are made
    // on the entry in the list, not on the local response.
    s->NSU.clear();
    s->CNFEnviado = false;
    s->Confirmar = true;
  }
}

// ---- pin pad ----

void TKitTEFAPIClassCliSiTef::ExibirMensagemPinPad(const QString& msg)
{
  TEFCliSiTefAPI.EscreveMensagemPinPad(AjustarTextoPinPad(msg));
}

QString TKitTEFAPIClassCliSiTef::VersaoAPI()
{
  QString v1, v2;
  // Raises the error before a version that was not obtained could be returned.
  LevantarErroTransacao(TEFCliSiTefAPI.ObtemVersao(v1, v2));
  return v1;
}

QString TKitTEFAPIClassCliSiTef::ObterDadoPinPad(TKitTEFAPIDadoPinPad tipo, int32_t timeOut, uint16_t minLen,
                                                 uint16_t maxLen)
{
  if (tipo == dpNumeroCartao)
    fpKitTEFAPI->DoException(
        QStringLiteral("Captura Tipo: %1 não suportada por: %2").arg(NomeDadoPinPad(tipo), ClassName()));
  const QString codigo = CodigoCapturaPinPad(tipo);
  // The defaults apply only if both lengths are zero; a minimum of zero with a given maximum is
  // kept.
  if (minLen == 0 && maxLen == 0) TamanhosPadraoDadoPinPad(tipo, minLen, maxLen);
  // Scales large values down: 30000 becomes 30, 500 becomes 5 and 1000 becomes 10, while 100 or
  // less is passed on unchanged.
  if (timeOut > 1000)
    timeOut /= 1000;
  else if (timeOut > 100)
    timeOut /= 100;
  // These four fields answer the questions of function 789 in advance: the kind of data, the
  // minimum and maximum lengths and the timeout.
  RespostasPorTipo.SetValueInfo(2967, codigo);
  RespostasPorTipo.SetValueInfo(2968, QString::number(minLen));
  RespostasPorTipo.SetValueInfo(2969, QString::number(maxLen));
  RespostasPorTipo.SetValueInfo(2970, QString::number(timeOut));
  if (!RodarFuncaoSiTef(789, 0)) return {};
  // The typed data comes back in field 2971 in escaped form, so the escaping is undone before the
  // bytes are converted to text.
  return TextoDeAnsi(TKitTEFRespCliSiTef::DesEscapar(Resp().Conteudo.LeInformacao(2971, 0).AsString));
}

} // namespace bv::tef
