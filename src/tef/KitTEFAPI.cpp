/*
 * Runs payment operations through one replaceable driver (fTEF), keeping results in a store
 * (fRespostas) and the latest one apart in fUltimaResposta. An operation is logged, checked for
 * initialisation and run by the driver; FinalizarOperacao then interprets the outcome, stores a
 * successful response, may confirm it at once and raises QuandoFinalizarOperacao. Confirming or
 * undoing is a separate step, FinalizarTransacao, and responses still waiting for it can be
 * resolved at start-up or on request. Model and settings come before Inicializar, since their
 * setters refuse changes once the component is initialised.
 */
#include "tef/KitTEFAPI.h"

#include "platform/os/bvCaminhos.h"
#include "platform/report/bvQrCode.h"
#include "platform/rtl/BrFormat.h"
#include "tef/KitTEFAPICliSiTef.h"

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>

namespace bv::tef {

namespace {
// The array length N is deduced from the argument, so the bound follows the table by itself. A
// value outside it comes back as its number: kStatus has 6 names, so 6 gives "6" instead of
// reading past the end.
template <size_t N>
QString Nome(const char* const (&nomes)[N], int v)
{
  return v >= 0 && size_t(v) < N ? QString::fromLatin1(nomes[v]) : QString::number(v);
}
// Here and in the tables below, the position is the enum's numeric value. A name inserted or moved
// without the same change in the enum shifts the names after it.
const char* const kStatus[] = {"tefstsSucessoAutomatico", "tefstsSucessoManual", "tefstsErroImpressao",
                               "tefstsErroDispesador",    "tefstsErroEnergia",   "tefstsErroDiverso"};
const char* const kOperacao[] = {
    "tefopNenhuma",        "tefopPagamento",      "tefopAdministrativo", "tefopTesteComunicacao", "tefopVersao",
    "tefopFechamento",     "tefopCancelamento",   "tefopReimpressao",    "tefopPrePago",          "tefopPreAutorizacao",
    "tefopConsultaSaldo",  "tefopConsultaCheque", "tefopPagamentoConta", "tefopRelatResumido",    "tefopRelatSintetico",
    "tefopRelatDetalhado", "tefopCargaTabelas",   "tefopManutencao"};
const char* const kModalidade[] = {"tefmpNaoDefinido", "tefmpCartao", "tefmpDinheiro", "tefmpCheque",
                                   "tefmpCarteiraVirtual"};
const char* const kFinanciamento[] = {"tefmfNaoDefinido",     "tefmfAVista",       "tefmfParceladoEmissor",
                                      "tefmfParceladoEstabelecimento", "tefmfPredatado", "tefmfCreditoEmissor"};
const char* const kCartao[] = {"teftcNaoDefinido", "teftcCredito",      "teftcDebito", "teftcVoucher",
                               "teftcFrota",       "teftcPrivateLabel", "teftcOutros"};
const char* const kModelo[] = {"tefApiNenhum", "tefApiPayGoWeb", "tefApiCliSiTEF", "tefApiElgin", "tefStoneAutoTEF",
                               "tefAditumAPI", "tefScopeAPI",    "tefDestaxaAPI",  "tefTPag",     "tefEquals",
                               "tefDirectPin", "tefTXT",         "tefAuttar"};
const char* const kDadoPinPad[] = {
    "dpDDD", "dpRedDDD", "dpFone", "dpRedFone", "dpDDDeFone", "dpRedDDDeFone", "dpCPF", "dpRedCPF", "dpRG",
    "dpRedRG", "dp4UltDigitos", "dpCodSeguranca", "dpCNPJ", "dpRedCNPJ", "dpDataDDMMAAAA", "dpDataDDMMAA",
    "dpDataDDMM", "dpDiaDD", "dpMesMM", "dpAnoAA", "dpAnoAAAA", "dpDataNascimentoDDMMAAAA",
    "dpDataNascimentoDDMMAA", "dpDataNascimentoDDMM", "dpDiaNascimentoDD", "dpMesNascimentoMM",
    "dpAnoNascimentoAA", "dpAnoNascimentoAAAA", "dpIdentificacao", "dpCodFidelidade", "dpNumeroMesa",
    "dpQtdPessoas", "dpQuantidade", "dpNumeroBomba", "dpNumeroVaga", "dpNumeroGuiche", "dpCodVendedor",
    "dpCodGarcom", "dpNotaAtendimento", "dpNumeroNotaFiscal", "dpNumeroComanda", "dpPlacaVeiculo",
    "dpQuilometragem", "dpQuilometragemInicial", "dpQuilometragemFinal", "dpPorcentagem",
    "dpPesquisaSatisfacao0_10", "dpAvalieAtendimento0_10", "dpToken", "dpNumeroCartao", "dpNumeroParcelas",
    "dpCodigoPlano", "dpCodigoProduto"};

// Indexed by the same enum as kModelo, so the two tables must grow together. SetModelo hands these
// names to the external driver class.
const char* const kClasseDriver[] = {
    "TKitTEFAPIClass",        "TKitTEFAPIClassPayGoWeb",    "TKitTEFAPIClassCliSiTef", "TKitTEFAPIClassElgin",
    "TKitTEFAPIClassStoneAutoTEF", "TKitTEFAPIClassAditum", "TKitTEFAPIClassScope",    "TKitTEFAPIClassDestaxa",
    "TKitTEFAPIClassTPag",    "TKitTEFAPIClassPayKit",      "TKitTEFAPIDirectPin",     "TKitTEFAPIClassTXT",
    "TKitTEFAPIClassAuttar"};

// A list as one text: every line followed by CR LF.
QString ComoTexto(const QStringList& linhas)
{
  QString r;
  for (const QString& l : linhas)
    r += l + QStringLiteral("\r\n");
  return r;
}

const QString kNaoInicializado = QStringLiteral("Componente não está inicializado");
const QString kEventoFaltando = QStringLiteral("Evento %1 não foi implementado na sua aplicação");
const QString kProtegido = QStringLiteral("%1 não pode ser modificado após TEF Inicializado");
const QString kPendente = QStringLiteral("Transação Pendente.\r\nRede: %1\r\nNSU: %2");
} // namespace

QString NomeStatus(TKitTEFStatusTransacao s) { return Nome(kStatus, s); }
QString NomeOperacao(TKitTEFOperacao o) { return Nome(kOperacao, o); }
QString NomeModalidade(TKitTEFModalidadePagamento m) { return Nome(kModalidade, m); }
QString NomeFinanciamento(TKitTEFModalidadeFinanciamento f) { return Nome(kFinanciamento, f); }
QString NomeModelo(TKitTEFAPITipo m) { return Nome(kModelo, m); }
QString NomeDadoPinPad(TKitTEFAPIDadoPinPad d) { return Nome(kDadoPinPad, d); }
QString NomeClasseDriver(TKitTEFAPITipo m) { return Nome(kClasseDriver, m); }

// Writes the set as a list, for instance "[ teftcCredito, teftcDebito ]", or "[]" when it is
// empty. The loop indexes kCartao directly, without the bound check of Nome, so the enum must stay
// contiguous, teftcOutros must stay last and each value needs its name in the table.
QString NomeCartoes(TKitTEFTiposCartao s)
{
  QStringList n;
  for (int t = teftcNaoDefinido; t <= teftcOutros; ++t)
    if (Tem(s, TKitTEFTipoCartao(t))) n << QString::fromLatin1(kCartao[t]);
  return n.isEmpty() ? QStringLiteral("[]") : QStringLiteral("[ ") + n.join(QStringLiteral(", ")) + QStringLiteral(" ]");
}

// Both separators are passed explicitly, so the amounts in the log do not change with the
// machine's locale.
QString ValorTEF(double v)
{
  return FormatFloat(QStringLiteral(",0.00"), v, u',', u'.');
}

// Masks digit runs of 13 to 19 (6 + 3 to 9 + 4), keeping the first six and the last four:
// 4111111111111111 becomes 411111*1111. The look-arounds demand that the run stand alone, so a
// longer number, such as a 44-digit key, is left whole. Other numbers of a matching length, such
// as a 14-digit CNPJ, are masked too.
QString MascararCartoes(const QString& texto)
{
  static const QRegularExpression pan(QStringLiteral("(?<![0-9])([0-9]{6})([0-9]{3,9})([0-9]{4})(?![0-9])"));
  QString r = texto;
  return r.replace(pan, QStringLiteral("\\1*\\3"));
}

// ---- driver base ----

TKitTEFAPIClass::TKitTEFAPIClass(TKitTEFAPI* kitTEFAPI) : fpKitTEFAPI(kitTEFAPI)
{
  // The pointer is kept without ownership and used unchecked by the methods below, so null is
  // refused here. The exception is thrown directly because there is no component yet to log it
  // through DoException.
  if (!kitTEFAPI)
    throw EKitTEFAPIErro(QStringLiteral("O componente TKitTEFAPIComumClass, deve ser filho de TKitTEFAPIComum"));
}

// Does not return to its caller: the message is never blank, so DoException logs it and throws.
void TKitTEFAPIClass::MetodoNaoImplementado(const QString& metodo)
{
  fpKitTEFAPI->DoException(QStringLiteral("Método: %1 \r\nnão implementado para o TEF: %2").arg(metodo, ClassName()));
}

// The guard's destructor resets fpMetodoOperacao even when processing throws. The reset must come
// last, because AtualizarHeaderResposta reads the running method to choose the header.
void TKitTEFAPIClass::FinalizarOperacao()
{
  struct Limpa {
    TKitTEFAPIMetodo& m;
    ~Limpa() { m = tefmtdNenhuma; }
  } limpa{fpMetodoOperacao};
  ProcessarRespostaOperacao();
}

// Fallback for a driver without its own interpretation: the last response is emptied and marked as
// failed, so ProcessarRespostaOperacao stores and confirms nothing but still raises the event.
void TKitTEFAPIClass::InterpretarDadosDaTransacao()
{
  TKitTEFResp& r = fpKitTEFAPI->UltimaRespostaTEF();
  r.Clear();
  r.TextoEspecialOperador = QStringLiteral("TKitTEFAPI.InterpretarDadosDaTransacao não implementado.");
  r.Sucesso = false;
}

void TKitTEFAPIClass::CarregarRespostasPendentes(TKitTEFAPIRespostas& lista)
{
  lista.CarregarRespostasDoDiretorioTrabalho();
}

// Derives the header from the method in progress: payment gives CRT, cancellation CNC, anything
// else ADM. CancelarOuEstornarTransacoesDiretorioTrabalho later relies on it to tell payments from
// the rest.
void TKitTEFAPIClass::AtualizarHeaderResposta()
{
  TKitTEFResp& r = fpKitTEFAPI->UltimaRespostaTEF();
  r.Header = fpMetodoOperacao == tefmtdPagamento      ? QStringLiteral("CRT")
             : fpMetodoOperacao == tefmtdCancelamento ? QStringLiteral("CNC")
                                                      : QStringLiteral("ADM");
  // The header goes into the raw content as well, before the backup is written, so that the file
  // and the Header field agree. A response with no backup file named is changed in memory only.
  r.Conteudo.GravaInformacao(899, 100, r.Header);
  if (!r.ArqBackup.isEmpty()) r.Conteudo.GravarArquivo(r.ArqBackup, true);
}

// Reads the identifier that EfetuarPagamento and EfetuarAdministrativa put in the store before the
// driver runs; blanks alone count as empty.
void TKitTEFAPIClass::VerificarIdentificadorVendaInformado()
{
  if (fpKitTEFAPI->RespostasTEF().IdentificadorTransacao().trimmed().isEmpty())
    fpKitTEFAPI->DoException(QStringLiteral("IdentificadorVenda não pode ser vazio"));
}

// The order matters: interpretation fills the response, the header completes it, and only then is
// it copied to the store. The event comes last and is raised for failed operations too, so the
// application hears of both outcomes.
void TKitTEFAPIClass::ProcessarRespostaOperacao()
{
  InterpretarDadosDaTransacao();
  AtualizarHeaderResposta();
  TKitTEFResp& r = fpKitTEFAPI->UltimaRespostaTEF();
  if (r.Sucesso) {
    TKitTEFAPIRespostas& store = fpKitTEFAPI->RespostasTEF();
    // The count is compared because adding may return an index without growing the store. With 2
    // responses before and 2 after, nothing new came in and no automatic confirmation is sent;
    // with 3 after, it may be.
    const int antes = store.Count();
    const int i = store.AdicionarRespostaTEF(r);
    if (store.Count() > antes && fpKitTEFAPI->ConfirmarTransacaoAutomaticamente && r.Confirmar) {
      // The last response's confirmation, by the fields of its stored copy (the one it marks as sent).
      const TKitTEFResp* s = store.Items(i);
      fpKitTEFAPI->GravarLog(QStringLiteral("  FinalizarTransacao( ") + NomeStatus(tefstsSucessoAutomatico) +
                             QStringLiteral(" )"));
      fpKitTEFAPI->FinalizarTransacao(s->Rede, s->NSU, s->Finalizacao, tefstsSucessoAutomatico);
    }
  }
  fpKitTEFAPI->ChamarEventoFinalizarOperacao();
}

// Fills in the default length limits for a kind of data, for example 11 and 11 for dpCPF or 8 and
// 9 for dpFone. Kinds not listed leave minLen and maxLen untouched, so the caller must give both a
// value beforehand.
void TKitTEFAPIClass::TamanhosPadraoDadoPinPad(TKitTEFAPIDadoPinPad t, uint16_t& minLen, uint16_t& maxLen)
{
  auto fixa = [&](uint16_t a, uint16_t b) {
    minLen = a;
    maxLen = b;
  };
  switch (t) {
  case dpDDD: case dpRedDDD: case dpCodSeguranca: fixa(3, 3); break;
  case dpFone: case dpRedFone: fixa(8, 9); break;
  case dpDDDeFone: case dpRedDDDeFone: fixa(10, 11); break;
  case dpCPF: case dpRedCPF: fixa(11, 11); break;
  case dpRG: case dpRedRG: fixa(5, 11); break;
  case dp4UltDigitos: case dpDataDDMM: case dpAnoAAAA: case dpDataNascimentoDDMM: case dpAnoNascimentoAAAA:
    fixa(4, 4);
    break;
  case dpCNPJ: case dpRedCNPJ: fixa(14, 14); break;
  case dpDataDDMMAAAA: case dpDataNascimentoDDMMAAAA: fixa(8, 8); break;
  case dpDataDDMMAA: case dpDataNascimentoDDMMAA: fixa(6, 6); break;
  case dpDiaDD: case dpMesMM: case dpAnoAA: case dpDiaNascimentoDD: case dpMesNascimentoMM: case dpAnoNascimentoAA:
    fixa(2, 2);
    break;
  case dpNotaAtendimento: case dpPesquisaSatisfacao0_10: case dpAvalieAtendimento0_10: fixa(1, 2); break;
  case dpNumeroParcelas: fixa(1, 3); break;
  default: break;
  }
}

// ---- component ----

TKitTEFAPI::TKitTEFAPI()
{
  // The base driver stands in until a model is chosen, so fTEF is not null. It must exist before
  // CriarRespostas, which asks it for the response class.
  fTEF = std::make_unique<TKitTEFAPIClass>(this);
  CriarRespostas();
}

TKitTEFAPI::~TKitTEFAPI()
{
  // Members are destroyed after this body, so a driver that logs while going away finds neither a
  // file nor a callback into an application that may be closing.
  ArqLOG.clear();
  QuandoGravarLog = nullptr;
}

// Replaces the store and the last response with new ones of the driver's class. The store gets the
// settings as they stand now, so a setter called later reaches it only when the store is rebuilt,
// as Inicializar does.
void TKitTEFAPI::CriarRespostas()
{
  fRespostas = std::make_unique<TKitTEFAPIRespostas>(fTEF->TEFRespClass(), fDiretorioTrabalho, fGravarRespostas,
                                                     fLimparRespostasPorTransacao);
  CriarUltimaResposta();
}

void TKitTEFAPI::CriarUltimaResposta()
{
  // The first call yields the driver's factory, the second makes the response, so its concrete
  // type follows the driver in use.
  fUltimaResposta = fTEF->TEFRespClass()();
}

// Throws when the component is already initialised. The setters compare the values first, so
// assigning the current value again is accepted even then.
void TKitTEFAPI::Protegido(const QString& nome)
{
  if (Inicializado()) DoException(kProtegido.arg(nome));
}

// The default, the folder tef beside the program, is filled in on the first read and kept from
// then on.
QString TKitTEFAPI::DiretorioTrabalho()
{
  if (fDiretorioTrabalho.isEmpty()) fDiretorioTrabalho = os::PastaExecutavel() + QStringLiteral("/tef/");
  return fDiretorioTrabalho;
}

// The path is trimmed and given its final slash before the comparison, so "/dados/tef" and
// "/dados/tef/" count as the same folder and do not trip the guard. An empty value brings the
// default back at the next call to DiretorioTrabalho().
void TKitTEFAPI::SetDiretorioTrabalho(const QString& v)
{
  QString d = v.trimmed();
  if (!d.isEmpty() && !d.endsWith(u'/')) d += u'/';
  if (d == fDiretorioTrabalho) return;
  Protegido(QStringLiteral("DiretorioTrabalho"));
  fDiretorioTrabalho = d;
}

void TKitTEFAPI::SetGravarRespostas(bool v)
{
  if (v == fGravarRespostas) return;
  Protegido(QStringLiteral("GravarRespostas"));
  fGravarRespostas = v;
}

void TKitTEFAPI::SetLimparRespostasQuandoNovoIdentificador(bool v)
{
  if (v == fLimparRespostasPorTransacao) return;
  Protegido(QStringLiteral("LimparRespostasQuandoNovoIdentificador"));
  fLimparRespostasPorTransacao = v;
}

void TKitTEFAPI::SetTratamentoTransacaoPendente(TKitTEFTratamentoTransacaoPendente v)
{
  if (v == fTratamentoPendente) return;
  Protegido(QStringLiteral("TratamentoTransacaoPendente"));
  fTratamentoPendente = v;
}

// Inicializar reads this choice: cancel or reverse what is stored, process what is pending, or
// just load it.
void TKitTEFAPI::SetTratamentoTransacaoInicializacao(TKitTEFTratamentoTransacaoInicializacao v)
{
  if (v == fTratamentoInicializacao) return;
  Protegido(QStringLiteral("TratamentoTransacaoInicalizacao"));
  fTratamentoInicializacao = v;
}

// The guard runs before the driver is replaced, so a running one is never swapped out here. Stored
// responses belong to the previous driver and are cleared, and the last response is made anew
// because the new driver may use another class.
void TKitTEFAPI::SetModelo(TKitTEFAPITipo m)
{
  if (m == fModelo) return;
  GravarLog(QStringLiteral("SetModelo( ") + NomeModelo(m) + QStringLiteral(" )"));
  Protegido(QStringLiteral("Modelo"));
  // Two models have a class of their own here; the others share the external driver class and
  // differ by the name from kClasseDriver.
  if (m == tefApiCliSiTEF)
    fTEF = std::make_unique<TKitTEFAPIClassCliSiTef>(this);
  else if (m == tefApiNenhum)
    fTEF = std::make_unique<TKitTEFAPIClass>(this);
  else
    fTEF = std::make_unique<TKitTEFAPIClassExterna>(this, NomeClasseDriver(m));
  fModelo = m;
  fRespostas->LimparRespostasTEF();
  CriarUltimaResposta();
}

// Takes ownership of a ready-made driver; null leaves the current one in place. fModelo is not
// changed, so a later SetModelo with that same model returns early and keeps the driver given
// here.
void TKitTEFAPI::UsarDriver(std::unique_ptr<TKitTEFAPIClass> driver)
{
  Protegido(QStringLiteral("Modelo"));
  if (!driver) return;
  fTEF = std::move(driver);
  fRespostas->LimparRespostasTEF();
  CriarUltimaResposta();
}

// A blank message is ignored and the call returns normally, so a caller that counts on not coming
// back must pass a text.
void TKitTEFAPI::DoException(const QString& msg)
{
  if (msg.trimmed().isEmpty()) return;
  GravarLog(QStringLiteral("EKitTEFAPIErro: ") + msg);
  throw EKitTEFAPIErro(msg);
}

void TKitTEFAPI::GravarLog(const QString& linha)
{
  // No card number reaches a log in full.
  const QString texto = MascararCartoes(linha);
  // The callback sees the masked text first and can set tratado to keep the line out of the file.
  // With no callback, the file alone receives it.
  bool tratado = false;
  if (QuandoGravarLog) QuandoGravarLog(texto, tratado);
  if (!tratado && !ArqLOG.isEmpty()) GravarLogEmArquivo(texto);
}

void TKitTEFAPI::GravarLogEmArquivo(const QString& texto)
{
  // A bare file name lies in the program's folder, also before Inicializar: never in the current folder.
  QFile f(ArqLOG.contains(u'/') ? ArqLOG : os::PastaExecutavel() + u'/' + ArqLOG);
  // A log that cannot be opened is skipped without an error, so the payment operation carries on.
  if (!f.open(QIODevice::Append | QIODevice::WriteOnly)) return;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write((FormatDateTime(QStringLiteral("dd/mm/yy hh:nn:ss:zzz"), Now()) + QStringLiteral(" - ") + texto)
              .toLocal8Bit() +
          "\r\n");
}

// The completion event, and the pending event when the policy is to ask, are demanded before the
// driver starts, because dealing with pending transactions can already raise them. The store is
// built again after the checks, this time through DiretorioTrabalho(), which supplies the default
// folder.
void TKitTEFAPI::Inicializar()
{
  GravarLog(QStringLiteral("Inicializar"));
  CriarRespostas();
  if (!QuandoFinalizarOperacao) DoException(kEventoFaltando.arg(QStringLiteral("QuandoFinalizarOperacao")));
  if (fTratamentoPendente == tefpenPerguntar && !QuandoDetectarTransacaoPendente)
    DoException(kEventoFaltando.arg(QStringLiteral("QuandoDetectarTransacaoPendente")));
  if (!ArqLOG.isEmpty() && !ArqLOG.contains(u'/')) ArqLOG = os::PastaExecutavel() + u'/' + ArqLOG;
  // The store takes the directory as it is now.
  fRespostas = std::make_unique<TKitTEFAPIRespostas>(fTEF->TEFRespClass(), DiretorioTrabalho(), fGravarRespostas,
                                                     fLimparRespostasPorTransacao);
  {
    // True only while the driver starts and old responses are handled; the local guard clears it
    // when one of these steps throws as well.
    fInicializando = true;
    struct Fim {
      bool& b;
      ~Fim() { b = false; }
    } fim{fInicializando};
    fTEF->Inicializar();
    // The cancelling branch loads the pending responses itself, so they are loaded here only on
    // the other branch. There they are processed only under tefopiProcessarPendentes and otherwise
    // just stay in the store.
    if (fTratamentoInicializacao == tefopiCancelarOuEstornar) {
      CancelarOuEstornarTransacoesDiretorioTrabalho();
    } else {
      fTEF->CarregarRespostasPendentes(*fRespostas);
      if (fTratamentoInicializacao == tefopiProcessarPendentes) VerificarTransacoesPendentes();
    }
  }
  if (!QuandoExibirMensagem) DoException(kEventoFaltando.arg(QStringLiteral("QuandoExibirMensagem")));
  if (!QuandoPerguntarMenu) DoException(kEventoFaltando.arg(QStringLiteral("QuandoPerguntarMenu")));
  if (!QuandoPerguntarCampo) DoException(kEventoFaltando.arg(QStringLiteral("QuandoPerguntarCampo")));
  // Without a handler to show QR codes on the screen, they are directed to the pin pad.
  if (!QuandoExibirQRCode) ExibicaoQRCode = qrapiExibirPinPad;
}

void TKitTEFAPI::DesInicializar()
{
  GravarLog(QStringLiteral("DesInicializar"));
  CriarRespostas();
  fTEF->DesInicializar();
}

void TKitTEFAPI::ExigeInicializado()
{
  if (!Inicializado()) DoException(kNaoInicializado);
}

namespace {
// The driver's operation between IniciarOperacao and FinalizarOperacao, which runs even when it fails.
template <class F>
bool Operacao(TKitTEFAPIClass& tef, TKitTEFAPIMetodo metodo, F&& f)
{
  tef.IniciarOperacao(metodo);
  bool r = false;
  try {
    r = f();
  } catch (...) {
    // An error while finishing is swallowed here so that the caller gets the driver's original
    // exception from the rethrow below.
    try {
      tef.FinalizarOperacao();
    } catch (...) {
    }
    throw;
  }
  // Stands outside the try block: an error at this point reaches the caller, and the operation is
  // not finished twice.
  tef.FinalizarOperacao();
  return r;
}
} // namespace

bool TKitTEFAPI::EfetuarPagamento(const QString& identificador, double valorPagto,
                                  TKitTEFModalidadePagamento modalidade, TKitTEFTiposCartao cartoes,
                                  TKitTEFModalidadeFinanciamento financiamento, uint8_t parcelas,
                                  TDateTime dataPreDatado, const QString& dadosAdicionais)
{
  QString log = QStringLiteral("EfetuarPagamento( ") + identificador + QStringLiteral(", ") + ValorTEF(valorPagto) +
                QStringLiteral(", ") + NomeModalidade(modalidade) + QStringLiteral(", ") +
                NomeFinanciamento(financiamento) + QStringLiteral(", ") + NomeCartoes(cartoes);
  // Instalments, date and extra data are logged only when given, so 0 instalments or a zero date
  // leave no trace in the line.
  if (parcelas != 0) log += QStringLiteral(", ") + QString::number(parcelas);
  if (double(dataPreDatado) != 0) log += QStringLiteral(", ") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), dataPreDatado);
  if (!dadosAdicionais.isEmpty()) log += QStringLiteral(", ") + dadosAdicionais;
  GravarLog(log + QStringLiteral(" )"));
  ExigeInicializado();
  // Set before the driver runs, because a driver can check it through
  // VerificarIdentificadorVendaInformado and the response is stored during the operation.
  fRespostas->SetIdentificadorTransacao(identificador);
  return Operacao(*fTEF, tefmtdPagamento, [&] {
    return fTEF->EfetuarPagamento(valorPagto, modalidade, cartoes, financiamento, parcelas, dataPreDatado,
                                  dadosAdicionais);
  });
}

bool TKitTEFAPI::EfetuarAdministrativa(TKitTEFOperacao operacao, const QString& identificador)
{
  GravarLog(QStringLiteral("EfetuarAdministrativa( ") + NomeOperacao(operacao) + QStringLiteral(", ") + identificador +
            QStringLiteral(" )"));
  ExigeInicializado();
  fRespostas->SetIdentificadorTransacao(identificador);
  return Operacao(*fTEF, tefmtdAdministrativa, [&] { return fTEF->EfetuarAdministrativa(operacao); });
}

// Takes the operation as the driver's own text code instead of the enum; the path is otherwise the
// same, and the response gets the ADM header too.
bool TKitTEFAPI::EfetuarAdministrativa(const QString& codOperacao, const QString& identificador)
{
  GravarLog(QStringLiteral("EfetuarAdministrativa( ") + codOperacao + QStringLiteral(", ") + identificador +
            QStringLiteral(" )"));
  ExigeInicializado();
  fRespostas->SetIdentificadorTransacao(identificador);
  return Operacao(*fTEF, tefmtdAdministrativa, [&] { return fTEF->EfetuarAdministrativa(codOperacao); });
}

// Unlike the payment, this leaves the store's identifier as it was. The outcome becomes a response
// of its own with the CNC header, stored when it succeeds.
bool TKitTEFAPI::CancelarTransacao(const QString& nsu, const QString& codigoAutorizacao, TDateTime dataHora,
                                   double valor, const QString& codigoFinalizacao, const QString& rede)
{
  GravarLog(QStringLiteral("CancelarTransacao( ") + nsu + QStringLiteral(", ") + codigoAutorizacao +
            QStringLiteral(", ") + FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dataHora) +
            QStringLiteral(", ") + ValorTEF(valor) + QStringLiteral(", ") + codigoFinalizacao + QStringLiteral(", ") +
            rede + QStringLiteral(" )"));
  ExigeInicializado();
  return Operacao(*fTEF, tefmtdCancelamento, [&] {
    return fTEF->CancelarTransacao(nsu, codigoAutorizacao, dataHora, valor, codigoFinalizacao, rede);
  });
}

// The driver is told first and the stored copy is marked afterwards, so if the driver throws, the
// response still counts as pending and can be resolved later.
void TKitTEFAPI::FinalizarTransacao(const QString& rede, const QString& nsu, const QString& codigoFinalizacao,
                                    TKitTEFStatusTransacao status)
{
  GravarLog(QStringLiteral("    FinalizarTransacao( ") + rede + QStringLiteral(", ") + nsu + QStringLiteral(", ") +
            codigoFinalizacao + QStringLiteral(", ") + NomeStatus(status) + QStringLiteral(" )"));
  ExigeInicializado();
  fTEF->FinalizarTransacao(rede, nsu, codigoFinalizacao, status);
  const int i = fRespostas->AcharTransacao(rede, nsu, codigoFinalizacao);
  // The driver has already been told by now; a transaction absent from the store just gets no mark
  // and no event.
  if (i < 0) return;
  TKitTEFResp* r = fRespostas->Items(i);
  fRespostas->AtualizarTransacaoComTerceiraPerna(r);
  ChamarEventoFinalizarTransacao(*r, status);
}

void TKitTEFAPI::ChamarEventoFinalizarTransacao(TKitTEFResp& resposta, TKitTEFStatusTransacao status)
{
  if (!QuandoFinalizarTransacao) return;
  GravarLog(QStringLiteral("      QuandoFinalizarTransacao"));
  QuandoFinalizarTransacao(resposta, status);
}

// Acts on the last response, so any operation or pending check in between changes which
// transaction is meant.
void TKitTEFAPI::FinalizarTransacao(TKitTEFStatusTransacao status)
{
  GravarLog(QStringLiteral("  FinalizarTransacao( ") + NomeStatus(status) + QStringLiteral(" )"));
  FinalizarTransacao(fUltimaResposta->Rede, fUltimaResposta->NSU, fUltimaResposta->Finalizacao, status);
}

void TKitTEFAPI::VerificarTransacoesPendentes()
{
  GravarLog(QStringLiteral("VerificarTransacoesPendentes: ") + QString::number(fRespostas->Count()));
  for (int i = 0; i < fRespostas->Count(); ++i) {
    // Each stored response is copied into fUltimaResposta because the handling of pending ones
    // works on that object. After the loop it holds the last stored response, pending or not.
    fUltimaResposta->Assign(*fRespostas->Items(i));
    if (fUltimaResposta->Confirmar && !fUltimaResposta->CNFEnviado)
      ProcessarTransacaoPendente(kPendente.arg(fUltimaResposta->Rede, fUltimaResposta->NSU));
  }
}

// When the policy is to ask, nothing is settled here: the application's handler must decide, for
// instance by calling ResolverTransacaoPendente. The other two policies settle the transaction at
// once.
void TKitTEFAPI::ProcessarTransacaoPendente(const QString& msgErro)
{
  GravarLog(QStringLiteral("ProcessarTransacaoPendente( ") + msgErro + QStringLiteral(" )"));
  switch (fTratamentoPendente) {
  case tefpenPerguntar:
    GravarLog(QStringLiteral("  QuandoDetectarTransacaoPendente"));
    if (QuandoDetectarTransacaoPendente) QuandoDetectarTransacaoPendente(*fUltimaResposta, msgErro);
    break;
  case tefpenEstornar: ResolverTransacaoPendente(StatusEstornar()); break;
  case tefpenConfirmar: ResolverTransacaoPendente(StatusConfirmar()); break;
  }
}

// Works on fUltimaResposta without looking in the store, so that object must hold the pending
// transaction when this is called.
void TKitTEFAPI::ResolverTransacaoPendente(TKitTEFStatusTransacao status)
{
  GravarLog(QStringLiteral("ResolverOperacaoPendente( ") + NomeStatus(status) + QStringLiteral(" )"));
  fTEF->ResolverTransacaoPendente(status);
  fRespostas->AtualizarTransacaoComTerceiraPerna(fUltimaResposta.get());
  ChamarEventoFinalizarTransacao(*fUltimaResposta, status);
}

void TKitTEFAPI::ConfirmarTransacoesPendentes()
{
  GravarLog(QStringLiteral("ConfirmarTransacoesPendentes"));
  FinalizarTransacoesPendentes(StatusConfirmar());
}

void TKitTEFAPI::EstornarTransacoesPendentes()
{
  GravarLog(QStringLiteral("EstornarTransacoesPendentes"));
  FinalizarTransacoesPendentes(StatusEstornar());
}

void TKitTEFAPI::FinalizarTransacoesPendentes(TKitTEFStatusTransacao status)
{
  GravarLog(QStringLiteral("FinalizarTransacoesPendentes( ") + NomeStatus(status) + QStringLiteral(" )"));
  const int n = fRespostas->Count();
  // The count is taken once, so responses added on the way are not visited, and checked again at
  // each turn, because the application's event may shrink the store. If a handler empties a store
  // of 3, the loop ends at the next test.
  for (int i = 0; i < n && i < fRespostas->Count(); ++i) {
    const TKitTEFResp* r = fRespostas->Items(i);
    if (r->Confirmar && !r->CNFEnviado) {
      // Copies, because FinalizarTransacao takes references and raises an event whose handler may
      // remove the response that r points to.
      const QString rede = r->Rede, nsu = r->NSU, fin = r->Finalizacao;
      FinalizarTransacao(rede, nsu, fin, status);
    }
  }
  // Runs even when nothing was pending; FinalizarVenda itself skips the driver if the store is
  // empty.
  FinalizarVenda();
}

void TKitTEFAPI::FinalizarVenda()
{
  if (fRespostas->Count() < 1) return;
  GravarLog(QStringLiteral("FinalizarVenda"));
  fTEF->FinalizarVenda();
}

// Settles stored responses in two passes, leaving confirmed payments for the second. With a
// confirmed CRT, an unconfirmed CRT and an unconfirmed ADM, both of the latter awaiting
// confirmation, the first pass reverses the second and confirms the third; the second pass cancels
// the first.
void TKitTEFAPI::CancelarOuEstornarTransacoesDiretorioTrabalho()
{
  GravarLog(QStringLiteral("CancelarOuEstornarTransacoesDiretorioTrabalho( ") + fDiretorioTrabalho +
            QStringLiteral(" )"));
  fTEF->CarregarRespostasPendentes(*fRespostas);
  // The walk goes over a copy because cancelling and finishing work on the real store and may
  // change it on the way.
  TKitTEFAPIRespostas copia(fTEF->TEFRespClass(), fRespostas->DiretorioTrabalho(), false, false);
  copia.Assign(*fRespostas);
  for (int passo = 0; passo < 2 && copia.Count() > 0; ++passo) {
    int j = 0;
    while (j < copia.Count()) {
      TKitTEFResp* r = copia.Items(j);
      const bool crt = r->Header == u"CRT";
      if (passo == 0 && crt && r->CNFEnviado) {
        ++j;
        continue;
      }
      // Only a confirmed payment needs a cancellation, which is a new operation in itself. Other
      // confirmed responses, and those that need no confirmation, are simply removed.
      if (r->CNFEnviado) {
        if (crt)
          CancelarTransacao(r->NSU, r->CodigoAutorizacaoTransacao, r->DataHoraTransacaoLocal, r->ValorTotal,
                            r->Finalizacao, r->Rede);
      } else if (r->Confirmar) {
        FinalizarTransacao(r->Rede, r->NSU, r->Finalizacao, crt ? StatusEstornar() : tefstsSucessoManual);
      }
      // Removed from both lists under the same index, so j must mean the same response in each. It
      // does not advance, since the next response moves into its place.
      copia.ApagarRespostaTEF(j);
      fRespostas->ApagarRespostaTEF(j);
    }
  }
  FinalizarVenda();
}

void TKitTEFAPI::AbortarTransacaoEmAndamento()
{
  GravarLog(QStringLiteral("AbortarTransacaoEmAndamento"));
  fTEF->AbortarTransacaoEmAndamento();
}

void TKitTEFAPI::LimparRespostasTEF()
{
  GravarLog(QStringLiteral("LimparRespostasTEF"));
  fRespostas->LimparRespostasTEF();
}

void TKitTEFAPI::CarregarRespostasDoDiretorioTrabalho()
{
  GravarLog(QStringLiteral("CarregarRespostasDoDiretorioTrabalho"));
  fRespostas->CarregarRespostasDoDiretorioTrabalho();
}

// Goes through the driver, which may have its own source of pending responses; the base driver
// reads the work directory, just as CarregarRespostasDoDiretorioTrabalho does.
void TKitTEFAPI::CarregarRespostasPendentes()
{
  GravarLog(QStringLiteral("CarregarRespostasPendentes"));
  fTEF->CarregarRespostasPendentes(*fRespostas);
}

void TKitTEFAPI::ChamarEventoFinalizarOperacao()
{
  if (!QuandoFinalizarOperacao) return;
  GravarLog(QStringLiteral("  QuandoFinalizarOperacao"));
  QuandoFinalizarOperacao(*fUltimaResposta);
}

// Gives exactly 32 characters, two lines of 16, cut or padded with blanks. The first "|" separates
// the lines; without one the break falls after 16 characters, so "INSIRA O CARTAO NO LEITOR"
// becomes "INSIRA O CARTAO " and "NO LEITOR". A shorter text leaves the second line blank.
QString TKitTEFAPI::FormatarMensagemPinPad(const QString& msg)
{
  QString m = msg;
  if (!m.contains(u'|')) m.insert(std::min<qsizetype>(16, m.size()), u'|');
  const qsizetype p = m.indexOf(u'|');
  auto linha = [](const QString& s) { return s.left(16).leftJustified(16, u' '); };
  return linha(m.left(p)) + linha(m.mid(p + 1));
}

void TKitTEFAPI::ExibirMensagemPinPad(const QString& msg)
{
  GravarLog(QStringLiteral("ExibirMensagemPinPad( ") + msg + QStringLiteral(" )"));
  fTEF->ExibirMensagemPinPad(FormatarMensagemPinPad(msg));
}

QString TKitTEFAPI::ObterDadoPinPad(TKitTEFAPIDadoPinPad tipo, int32_t timeOut, uint16_t minLen, uint16_t maxLen)
{
  // Only the request is logged, not the value the customer types.
  GravarLog(QStringLiteral("ObterDadoPinPad( ") + NomeDadoPinPad(tipo) + QStringLiteral(", ") +
            QString::number(timeOut) + QStringLiteral(", ") + QString::number(minLen) + QStringLiteral(", ") +
            QString::number(maxLen) + QStringLiteral(" )"));
  return fTEF->ObterDadoPinPad(tipo, timeOut, minLen, maxLen);
}

int32_t TKitTEFAPI::MenuPinPad(const QString& titulo, const QStringList& opcoes, int32_t timeOut)
{
  GravarLog(QStringLiteral("MenuPinPad( ") + titulo + QStringLiteral("\r\n") + ComoTexto(opcoes) + QStringLiteral(" )"));
  const int32_t r = fTEF->MenuPinPad(titulo, opcoes, timeOut);
  GravarLog(QStringLiteral("   ") + QString::number(r));
  return r;
}

uint8_t TKitTEFAPI::VerificarPresencaPinPad()
{
  GravarLog(QStringLiteral("VerificarPresencaPinPad"));
  const uint8_t r = fTEF->VerificarPresencaPinPad();
  GravarLog(QStringLiteral("   ") + QString::number(r));
  return r;
}

QString TKitTEFAPI::VersaoAPI()
{
  GravarLog(QStringLiteral("VersaoAPI"));
  const QString v = fTEF->VersaoAPI();
  GravarLog(v);
  return v;
}

void TKitTEFAPI::ObterListaImagensPinPad(QStringList& lista)
{
  GravarLog(QStringLiteral("ObterListaImagensPinPad"));
  // Emptied first, so that names left by the caller do not mix with the driver's.
  lista.clear();
  fTEF->ObterListaImagensPinPad(lista);
  GravarLog(ComoTexto(lista));
}

void TKitTEFAPI::ObterDimensoesVisorPinPad(uint16_t& width, uint16_t& height)
{
  GravarLog(QStringLiteral("ObterDimensoesVisorPinPad"));
  fTEF->ObterDimensoesVisorPinPad(width, height);
  GravarLog(QStringLiteral("  Width: %1, Height: %2").arg(width).arg(height));
}

void TKitTEFAPI::ExibirImagemPinPad(const QString& nomeImagem)
{
  GravarLog(QStringLiteral("ExibirImagemPinPad( ") + nomeImagem + QStringLiteral(" )"));
  // Loading, showing and erasing all adjust the name the same way, so a caller can use its own
  // spelling for the three.
  fTEF->ExibirImagemPinPad(AjustarNomeImagem(nomeImagem));
}

void TKitTEFAPI::ApagarImagemPinPad(const QString& nomeImagem)
{
  GravarLog(QStringLiteral("ApagarImagemPinPad( ") + nomeImagem + QStringLiteral(" )"));
  fTEF->ApagarImagemPinPad(AjustarNomeImagem(nomeImagem));
}

void TKitTEFAPI::CarregarImagemPinPad(const QString& nomeImagem, const QByteArray& imagem, TKitTEFAPIImagemPinPad tipo)
{
  GravarLog(QStringLiteral("CarregarImagemPinPad( ") + nomeImagem + QStringLiteral(", ") +
            QString::number(imagem.size()) + QStringLiteral(" bytes )"));
  fTEF->CarregarImagemPinPad(AjustarNomeImagem(nomeImagem), imagem, tipo);
}

void TKitTEFAPI::CarregarImagemPinPad(const QString& nomeImagem, const QString& arquivo)
{
  GravarLog(QStringLiteral("CarregarImagemPinPad( ") + nomeImagem + QStringLiteral(", ") + arquivo +
            QStringLiteral(" )"));
  // A blank file name is silently ignored, whereas a missing or unreadable file raises an error.
  const QString nome = arquivo.trimmed();
  if (nome.isEmpty()) return;
  QFile f(nome);
  if (!QFileInfo(nome).isFile()) DoException(QStringLiteral("Arquivo %1 não Encontrado").arg(nome));
  if (!f.open(QIODevice::ReadOnly))
    DoException(QStringLiteral("Arquivo %1 não pode ser lido: %2").arg(nome, f.errorString()));
  const QByteArray imagem = f.readAll();
  // The type comes from the extension alone, in any letter case: LOGO.PNG is sent as PNG and
  // everything else as JPG, whatever the content.
  const TKitTEFAPIImagemPinPad tipo = QFileInfo(nome).suffix().toLower() == u"png" ? imgPNG : imgJPG;
  fTEF->CarregarImagemPinPad(AjustarNomeImagem(nomeImagem), imagem, tipo);
}

// Keeps ASCII letters and digits, then cuts or fills with zeros to 8 characters: "logo" gives
// "LOGO0000" and an empty name "00000000". Names alike in their first 8 kept characters collide,
// as "logo principal" and "logo-principe" both give "LOGOPRIN".
QString TKitTEFAPI::AjustarNomeImagem(const QString& nome)
{
  QString r;
  for (const QChar c : nome)
    if (c.unicode() < 128 && c.isLetterOrNumber()) r += c;
  return r.leftJustified(8, u'0', true).toUpper();
}

QByteArray TKitTEFAPI::ImagemQRCodePinPad(const QString& dadosQRCode, int32_t tamanho)
{
  // Encoded as UTF-8 with its byte-order mark, as the pin pad's readers expect.
  const report::MatrizQr m = report::CodificaQr(QString(QChar(0xFEFF)) + dadosQRCode);
  // Leaves one white module on each side, so a code 21 modules wide makes a 23-pixel bitmap; the
  // +1 offsets below skip this border.
  const int lado = m.Largura + 2;
  QImage bitmap(lado, lado, QImage::Format_Grayscale8);
  bitmap.fill(255);
  for (int y = 0; y < m.Largura; ++y)
    for (int x = 0; x < m.Largura; ++x)
      if (m.Escuro(x, y)) bitmap.scanLine(y + 1)[x + 1] = 0;
  const int t = std::max(tamanho, 1);
  // Fast scaling takes the nearest pixel, keeping modules pure black or white; smoothing would
  // blur their edges into grey.
  const QImage imagem = bitmap.scaled(t, t, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  if (!imagem.save(&b, "PNG")) throw EKitTEFAPIErro(QStringLiteral("Não foi possível gerar a imagem do QR Code"));
  return png;
}

void TKitTEFAPI::ExibirQRCodePinPad(const QString& dadosQRCode, const QString& nomeImg, int32_t tamanho)
{
  // Blank data means clearing the display: the empty message is padded to 32 blanks.
  if (dadosQRCode.trimmed().isEmpty()) {
    ExibirMensagemPinPad(QString());
    return;
  }
  if (tamanho == 0) {
    uint16_t w = 0, h = 0;
    ObterDimensoesVisorPinPad(w, h);
    // Takes the smaller side less 20 pixels, so a 320 x 240 display gives 220. One that reports
    // zero gives -20, which the check below rejects.
    tamanho = int32_t(std::min(w, h)) - 20;
  }
  if (tamanho <= 0) DoException(QStringLiteral("Tamanho inválido para o QR Code no PinPad: %1").arg(tamanho));
  const QString nome = nomeImg.trimmed().leftJustified(8, u'0', true).toUpper();
  QByteArray png;
  try {
    png = ImagemQRCodePinPad(dadosQRCode, tamanho);
  } catch (const std::exception& e) {
    // Whatever fails in making the image is logged and raised again as the component's own
    // exception type.
    DoException(ExceptionMessage(e));
  }
  // The image must be on the pin pad before it can be shown by name.
  CarregarImagemPinPad(nome, png, imgPNG);
  ExibirImagemPinPad(nome);
}

} // namespace bv::tef
