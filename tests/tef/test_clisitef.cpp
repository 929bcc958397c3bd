// Card transactions through the TEF component and the CliSiTef driver against the stand-in library: the
// scripted dialogue, the journal of library calls, the stored response and its file, pending
// transactions at the next start, the binding's loading and messages, and the response record's fields.
#include "tef/KitTEFAPI.h"
#include "tef/KitTEFAPICliSiTef.h"
#include "tef/KitTEFCliSiTefComum.h"
#include "platform/os/bvBibliotecas.h"

#include "support/bvTestCliSiTef.h"
#include "support/bvTestLog.h"

#include <QTemporaryDir>

#include <QFileInfo>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace test_clisitef {

using namespace bv::tef;

namespace {

// A component on the stand-in library whose events record what the driver asked.
struct Componente {
  TKitTEFAPI api;
  QStringList mensagens, menus, campos, log;
  std::vector<TKitTEFAPIDefinicaoCampo> definicoes;
  QStringList respostasCampo; // answered in order; ":cancela" cancels
  int itemMenu = 0;
  int finalizadas = 0;
  std::function<void(const QString&)> aoMostrar;

  explicit Componente(const bvtest::CliSiTefSimulada& sim, bool autoConfirma = true)
  {
    api.SetModelo(tefApiCliSiTEF);
    api.SetPathDLL(bvtest::CliSiTefSimulada::PastaBiblioteca());
    api.SetDiretorioTrabalho(sim.PastaTrabalho());
    api.ConfirmarTransacaoAutomaticamente = autoConfirma;
    api.SetLimparRespostasQuandoNovoIdentificador(false);
    api.DadosAutomacao.SuportaViasDiferenciadas = false;
    api.QuandoGravarLog = [this](const QString& l, bool& tratado) {
      log << l;
      tratado = true;
    };
    api.QuandoFinalizarOperacao = [this](TKitTEFResp&) { ++finalizadas; };
    api.QuandoExibirMensagem = [this](const QString& m, TKitTEFAPITela t, int32_t ms) {
      mensagens << QStringLiteral("%1|%2|%3").arg(int(t)).arg(ms).arg(m);
      if (aoMostrar) aoMostrar(m);
    };
    api.QuandoPerguntarMenu = [this](const QString& titulo, const QStringList& opcoes, int32_t& item) {
      menus << titulo + u'|' + opcoes.join(u';');
      item = itemMenu;
    };
    api.QuandoPerguntarCampo = [this](const TKitTEFAPIDefinicaoCampo& d, QString& r, bool&, bool& cancelado) {
      campos << d.TituloPergunta;
      definicoes.push_back(d);
      const QString a = respostasCampo.isEmpty() ? QString() : respostasCampo.takeFirst();
      if (a == u":cancela")
        cancelado = true;
      else
        r = a;
    };
    api.QuandoExibirQRCode = [](const QString&) {};
  }
};

const QString kAprovada = QStringLiteral(
    "cmd 1 0 0 0 INSIRA OU PASSE O CARTAO\n"
    "cmd 0 156 0 0 REDE TESTE\n"
    "cmd 0 134 0 0 123456\n"
    "cmd 0 135 0 0 AUT77\n"
    "cmd 0 100 0 0 %1\n"
    "cmd 0 2021 0 0 4761731234560010\n"
    "cmd 0 1190 0 0 0010\n"
    "cmd 0 121 0 0 VIA CLIENTE\\r\\nVALOR 12,50\\r\\n\n"
    "cmd 0 122 0 0 VIA LOJA\\r\\n\n"
    "cmd 0 133 0 0 998877\n"
    "fim 0\n");

} // namespace

TEST(CliSiTef, TransacoesDoRoteiro)
{
  struct Caso {
    const char* nome;
    TKitTEFModalidadePagamento modalidade;
    TKitTEFTiposCartao cartoes;
    int funcao;
    QString roteiro; // after "funcao N"
    QStringList respostasCampo;
    bool sucesso;
    QString textoOperador;
  };
  const QString cancelaCampo = QStringLiteral("cmd 30 0 1 10 CODIGO DE SEGURANCA\nfim 0\n");
  const std::vector<Caso> casos = {
      {"debito aprovado", tefmpCartao, Cartoes({teftcDebito}), 2, kAprovada.arg("0100"), {}, true, {}},
      {"credito aprovado", tefmpCartao, Cartoes({teftcCredito}), 3, kAprovada.arg("0200"), {}, true, {}},
      {"voucher aprovado", tefmpCartao, Cartoes({teftcVoucher}), 5, kAprovada.arg("0300"), {}, true, {}},
      {"pix aprovado", tefmpCarteiraVirtual, Cartoes({teftcOutros}), 122,
       QStringLiteral("cmd 0 107 0 0 PIX\ncmd 0 133 0 0 55\ncmd 0 4249 0 0 E2E123\n"
                      "cmd 0 121 0 0 PIX PAGO\\r\\n\\r\\n\nfim 0\n"),
       {}, true, {}},
      {"negada", tefmpCartao, Cartoes({teftcCredito}), 3, QStringLiteral("cmd 1 0 0 0 AGUARDE\nfim 5\n"), {}, false,
       QStringLiteral("Negada pelo autorizador (5)")},
      {"cancelada pelo operador", tefmpCartao, Cartoes({teftcDebito}), 2, cancelaCampo, {QStringLiteral(":cancela")},
       false, QStringLiteral("Operação cancelada pelo operador")},
      {"cancelada no pin pad", tefmpCartao, Cartoes({teftcDebito}), 2, QStringLiteral("cmd 23 0 0 0\nfim -6\n"), {},
       false, QStringLiteral("Operação cancelada pelo usuário no PinPad")},
      {"tempo esgotado", tefmpCartao, Cartoes({teftcDebito}), 2, QStringLiteral("cmd 1 0 0 0 AGUARDE\nfim -5\n"), {},
       false, QStringLiteral("Sem comunicação com o SiTef")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao %1\n").arg(c.funcao) + c.roteiro);
    Componente k(sim);
    k.respostasCampo = c.respostasCampo;
    k.api.Inicializar();
    const bool ok = k.api.EfetuarPagamento(QStringLiteral("1234"), 12.5, c.modalidade, c.cartoes, tefmfAVista);
    EXPECT_EQ(ok, c.sucesso);
    TKitTEFResp& r = k.api.UltimaRespostaTEF();
    EXPECT_EQ(r.Sucesso, c.sucesso);
    EXPECT_EQ(r.TextoEspecialOperador, c.textoOperador);
    EXPECT_EQ(k.finalizadas, 1);
    const QStringList inicio = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    ASSERT_EQ(inicio.size(), 2); // the pending list at start, then the payment
    EXPECT_TRUE(inicio[1].startsWith(QStringLiteral("IniciaFuncaoSiTefInterativo|%1|12,50|1234|").arg(c.funcao)))
        << qPrintable(inicio[1]);
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
    const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    EXPECT_FALSE(QFileInfo::exists(sim.PastaTrabalho() + QStringLiteral("Kit_999.tef")));
    if (c.sucesso) {
      ASSERT_EQ(finaliza.size(), 1);
      EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|1234|")));
      EXPECT_EQ(r.Header, QStringLiteral("CRT"));
      ASSERT_EQ(k.api.RespostasTEF().Count(), 1);
      const TKitTEFResp* s = k.api.RespostasTEF().Items(0);
      EXPECT_TRUE(s->CNFEnviado);
      EXPECT_DOUBLE_EQ(s->ValorTotal, 12.5);
      ASSERT_EQ(sim.ArquivosResposta(), QStringList{QStringLiteral("Kit_000.tef")});
      struct stat st {};
      ASSERT_EQ(::stat(qPrintable(sim.PastaTrabalho() + QStringLiteral("Kit_000.tef")), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      EXPECT_FALSE(r.ImagemComprovante1aVia.isEmpty());
      // A reported value is kept right-trimmed: no blank line closes the receipt.
      EXPECT_FALSE(r.ImagemComprovante1aVia.last().trimmed().isEmpty()) << qPrintable(r.ImagemComprovante1aVia.join(u'|'));
    } else {
      EXPECT_TRUE(finaliza.isEmpty());
      EXPECT_EQ(k.api.RespostasTEF().Count(), 0);
      EXPECT_TRUE(sim.ArquivosResposta().isEmpty());
    }
  }
}

TEST(CliSiTef, CartaoDebitoCreditoVoucherNaResposta)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100"));
  Componente k(sim);
  k.api.Inicializar();
  ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("77"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
  const TKitTEFResp& r = k.api.UltimaRespostaTEF();
  EXPECT_TRUE(r.Debito);
  EXPECT_EQ(r.TipoOperacao, opAvista);
  EXPECT_EQ(r.Rede, QStringLiteral("REDE TESTE"));
  EXPECT_EQ(r.NSU, QStringLiteral("123456"));
  EXPECT_EQ(r.CodigoAutorizacaoTransacao, QStringLiteral("AUT77"));
  EXPECT_EQ(r.ImagemComprovante1aVia, (QStringList{QStringLiteral("VIA CLIENTE"), QStringLiteral("VALOR 12,50")}));
  EXPECT_EQ(r.BIN, QStringLiteral("476173"));
  // The restriction list of a debit at sight.
  const QString inicio = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|2|")).value(0);
  EXPECT_TRUE(inicio.endsWith(QStringLiteral("|[10;17;18;19;27;28;35;44;45;3003;3024;3031;3988]"))) << qPrintable(inicio);
  // No full card number in the TEF log.
  EXPECT_FALSE(k.log.join(u'\n').contains(QStringLiteral("4761731234560010")));
  EXPECT_TRUE(k.log.join(u'\n').contains(QStringLiteral("476173*0010")));
}

TEST(CliSiTef, DialogoMenusCamposEMensagens)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 3\n"
                           "cmd 4 0 0 0 FORMA DE PAGAMENTO\n"
                           "cmd 21 0 0 0 1:A Vista;2:Parcelado\n"
                           "espera 2\n"
                           "cmd 20 0 0 0 CONFIRMA?\n"
                           "espera 1\n"
                           "cmd 34 146 1 12 VALOR\n"
                           "espera 1.234,50\n"
                           "cmd 41 500 4 8 SENHA DO GERENTE\n"
                           "espera 9876\n"
                           "cmd 30 505 1 2 PARCELAS\n"
                           "espera 3\n"
                           "cmd 30 506 8 8 DATA\n"
                           "espera 15042026\n"
                           "cmd 22 0 0 0\n"
                           "cmd 1 5005 0 0 APROVADA\n"
                           "fim 5\n"));
  Componente k(sim);
  k.itemMenu = 1;
  k.respostasCampo = {QStringLiteral("1234,5"), QStringLiteral("9876")};
  k.api.Inicializar();
  k.menus.clear();
  k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcCredito}), tefmfParceladoEmissor, 3,
                         bv::EncodeDate(2026, 4, 15).Val + 0.75);
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(k.menus, (QStringList{QStringLiteral("FORMA DE PAGAMENTO|1:A Vista;2:Parcelado"),
                                  QStringLiteral("CONFIRMA?|0:SIM;1:NÃO")}));
  // Fields 505 and 506 came from the instalments and the date given, without a prompt.
  ASSERT_EQ(k.definicoes.size(), 2u);
  EXPECT_EQ(k.definicoes[0].MascaraDeCaptura, QStringLiteral("@@@@@@@@@,@@"));
  EXPECT_EQ(k.definicoes[0].TipoDeEntrada, tedNumerico);
  EXPECT_EQ(k.definicoes[0].TamanhoMinimo, 1);
  EXPECT_EQ(k.definicoes[0].TamanhoMaximo, 12);
  EXPECT_TRUE(k.definicoes[1].OcultarDadosDigitados);
  EXPECT_EQ(k.definicoes[1].ValidacaoDado, valdSenhaGerente);
  EXPECT_TRUE(k.mensagens.contains(QStringLiteral("1|0|PRESSIONE <ENTER>")));
  EXPECT_TRUE(k.mensagens.contains(QStringLiteral("1|5000|APROVADA")));
  // The library's closing status is logged.
  EXPECT_TRUE(k.log.contains(QStringLiteral("*** Finalizando ContinuaFuncaoSiTefInterativo: STS = 5")))
      << qPrintable(k.log.join(u'\n'));
  // The manager's password reaches the library only: not in the log, not in the response.
  EXPECT_FALSE(k.log.join(u'\n').contains(QStringLiteral("9876")));
  EXPECT_FALSE(k.api.UltimaRespostaTEF().Conteudo.Conteudo().join(u'\n').contains(QStringLiteral("9876")));
}

// One step of the dialogue at a time: what the driver shows, asks and stores for each command, and the
// navigation and answer it gives the library on the next call (-1 cancel, 1 back, 0 on).
TEST(CliSiTef, CadaComandoDoDialogo)
{
  const struct {
    const char* nome;
    const char* passo;
    QStringList respostasCampo;
    int itemMenu;
    const char* continua; // the next call's navigation and buffer
    QStringList mensagens;  // shown, in order (screen|time|text), the dialogue's closing clear left out
    QStringList menus;
    QStringList qr;
  } casos[] = {
      {"a field cancelled", "cmd 30 0 1 10 CODIGO", {QStringLiteral(":cancela")}, 0, "-1|20480|", {}, {}, {}},
      {"a field answered back", "cmd 31 0 1 10 CODIGO", {QStringLiteral("-2")}, 0, "1|20480|", {}, {}, {}},
      {"a field answered", "cmd 35 0 1 10 CODIGO", {QStringLiteral("7891")}, 0, "0|20480|7891", {}, {}, {}},
      {"a menu choice beyond the list", "cmd 21 0 0 0 1:A;2:B", {}, 5, "0|20480|", {},
       {QStringLiteral("|1:A;2:B")}, {}},
      {"a menu left by its back button", "cmd 21 0 0 0 1:A;2:B", {}, -2, "1|20480|", {},
       {QStringLiteral("|1:A;2:B")}, {}},
      {"a menu cancelled", "cmd 21 0 0 0 1:A;2:B", {}, -1, "-1|20480|", {}, {QStringLiteral("|1:A;2:B")}, {}},
      {"a menu option without a code", "cmd 21 0 0 0 1:A;SEM CODIGO", {}, 1, "0|20480|SEM CODIGO", {},
       {QStringLiteral("|1:A;SEM CODIGO")}, {}},
      {"a question without text", "cmd 20 0 0 0", {}, 0, "0|20480|0", {},
       {QStringLiteral("CONFIRMA ?|0:SIM;1:NÃO")}, {}},
      {"a question after blanks", "cmd 20 0 0 0   PROSSEGUIR?", {}, 1, "0|20480|1", {},
       {QStringLiteral("PROSSEGUIR?|0:SIM;1:NÃO")}, {}},
      {"the customer's screen", "cmd 2 0 0 0 CLIENTE@LINHA", {}, 0, "0|20480|",
       {QStringLiteral("2|-1|CLIENTE\r\nLINHA")}, {}, {}},
      {"the library's text right-trimmed", "cmd 1 0 0 0  VEJA  \\r\\n", {}, 0, "0|20480|",
       {QStringLiteral("1|-1| VEJA")}, {}, {}},
      {"both screens", "cmd 3 0 0 0 AMBOS", {}, 0, "0|20480|", {QStringLiteral("0|-1|AMBOS")}, {}, {}},
      {"the customer's standing text", "cmd 15 0 0 0 FIXO", {}, 0, "0|20480|", {QStringLiteral("2|-1|FIXO")}, {}, {}},
      {"the operator's screen cleared", "cmd 11 0 0 0", {}, 0, "0|20480|", {QStringLiteral("1|-1|")}, {}, {}},
      {"the customer's screen cleared", "cmd 12 0 0 0", {}, 0, "0|20480|", {QStringLiteral("2|-1|")}, {}, {}},
      {"both screens cleared", "cmd 13 0 0 0", {}, 0, "0|20480|", {QStringLiteral("0|-1|")}, {}, {}},
      {"the operator's text to confirm", "cmd 22 0 0 0 CONFIRA O VALOR", {}, 0, "0|20480|",
       {QStringLiteral("1|0|CONFIRA O VALOR")}, {}, {}},
      {"the customer's standing text cleared", "cmd 16 0 0 0", {}, 0, "0|20480|", {QStringLiteral("2|-1|")}, {}, {}},
      {"a QR code", "cmd 50 0 0 0 QR/nDADOS", {}, 0, "0|20480|", {}, {}, {QStringLiteral("QR\r\nDADOS")}},
      {"the QR code removed", "cmd 51 0 0 0", {}, 0, "0|20480|", {}, {}, {QString()}},
      {"a QR code to be read", "cmd 52 0 0 0 LEIA O QR", {}, 0, "0|20480|", {QStringLiteral("2|-1|LEIA O QR")}, {}, {}},
      // The approval field's time is that of the customer's and both screens; the standing text and the QR
      // code to be read stay until removed.
      {"the customer's screen for the approval field", "cmd 2 5005 0 0 APROVADA", {}, 0, "0|20480|",
       {QStringLiteral("2|5000|APROVADA")}, {}, {}},
      {"both screens for the approval field", "cmd 3 5005 0 0 APROVADA", {}, 0, "0|20480|",
       {QStringLiteral("0|5000|APROVADA")}, {}, {}},
      {"the customer's standing text for the approval field", "cmd 15 5005 0 0 FIXO", {}, 0, "0|20480|",
       {QStringLiteral("2|-1|FIXO")}, {}, {}},
      {"a QR code to be read for the approval field", "cmd 52 5005 0 0 LEIA O QR", {}, 0, "0|20480|",
       {QStringLiteral("2|-1|LEIA O QR")}, {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\n") + QString::fromUtf8(c.passo) + QStringLiteral("\nfim 0\n"));
    Componente k(sim);
    QStringList qr;
    k.api.QuandoExibirQRCode = [&](const QString& t) { qr << t; };
    k.respostasCampo = c.respostasCampo;
    k.itemMenu = c.itemMenu;
    k.api.Inicializar();
    k.mensagens.clear();
    k.menus.clear();
    sim.LimpaDiario();
    k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
    const QStringList continua = sim.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo|"));
    ASSERT_EQ(continua.size(), 2) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_EQ(continua[1], QStringLiteral("ContinuaFuncaoSiTefInterativo|") + QString::fromUtf8(c.continua));
    QStringList mensagens = k.mensagens;
    // The dialogue closes by clearing both screens; the operation's end shows the operator text.
    ASSERT_FALSE(mensagens.isEmpty());
    const qsizetype fim = mensagens.lastIndexOf(QStringLiteral("0|-1|"));
    ASSERT_GE(fim, 0) << qPrintable(mensagens.join(u'\n'));
    EXPECT_EQ(mensagens.mid(0, fim), c.mensagens) << qPrintable(mensagens.join(u'\n'));
    EXPECT_EQ(k.menus, c.menus);
    EXPECT_EQ(qr, c.qr);
  }
}

// Each field command describes its field to the operator's window: the library's title, lengths and field
// number, the kind of input, the mask of an amount, the bar-code reader, and the hiding and check of a
// password; the answer is stored as the field, a hidden one never.
TEST(CliSiTef, CadaComandoDeCampoDescreveSeuCampo)
{
  const struct {
    const char* passo;
    const char* resposta;
    const char* definicao; // title|min|max|field|input|mask|bar code|hidden|check
    const char* guardado;  // as stored in the response; null when not stored
  } casos[] = {
      {"cmd 30 530 1 20 NOME", "ANA", "NOME|1|20|530|todos||qualquer|0|nenhuma", "ANA"},
      {"cmd 31 531 2 6 CODIGO", "123", "CODIGO|2|6|531|numerico||qualquer|0|nenhuma", "123"},
      {"cmd 34 532 1 12 VALOR", "7,5", "VALOR|1|12|532|numerico|@@@@@@@@@,@@|qualquer|0|nenhuma", "7,50"},
      {"cmd 35 533 0 48 BARRAS", "789", "BARRAS|0|48|533|numerico||leitor|0|nenhuma", "789"},
      {"cmd 41 534 4 8 SENHA", "1111", "SENHA|4|8|534|todos||qualquer|1|nenhuma", nullptr},
      {"cmd 30 500 4 8 SUPERVISOR", "2222", "SUPERVISOR|4|8|500|todos||qualquer|1|gerente", nullptr},
  };
  QString roteiro = QStringLiteral("funcao 2\n");
  QStringList respostas;
  for (const auto& c : casos) {
    roteiro += QString::fromUtf8(c.passo) + u'\n';
    respostas << QString::fromUtf8(c.resposta);
  }
  bvtest::CliSiTefSimulada sim;
  // Refused at the end, so the response read is the dialogue's.
  sim.Grava(roteiro + QStringLiteral("fim 5\n"));
  Componente k(sim);
  k.respostasCampo = respostas;
  k.api.Inicializar();
  k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
  ASSERT_EQ(k.definicoes.size(), std::size(casos));
  TKitTEFResp& r = k.api.UltimaRespostaTEF();
  for (size_t i = 0; i < std::size(casos); ++i) {
    const auto& c = casos[i];
    SCOPED_TRACE(c.passo);
    const TKitTEFAPIDefinicaoCampo& d = k.definicoes[i];
    EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                  .arg(d.TituloPergunta)
                  .arg(d.TamanhoMinimo)
                  .arg(d.TamanhoMaximo)
                  .arg(d.TipoCampo)
                  .arg(d.TipoDeEntrada == tedTodos      ? QStringLiteral("todos")
                       : d.TipoDeEntrada == tedNumerico ? QStringLiteral("numerico")
                                                        : QStringLiteral("outro"))
                  .arg(d.MascaraDeCaptura)
                  .arg(d.TipoEntradaCodigoBarras == tbLeitor     ? QStringLiteral("leitor")
                       : d.TipoEntradaCodigoBarras == tbQualquer ? QStringLiteral("qualquer")
                                                                 : QStringLiteral("outro"))
                  .arg(d.OcultarDadosDigitados ? 1 : 0)
                  .arg(d.ValidacaoDado == valdSenhaGerente ? QStringLiteral("gerente")
                       : d.ValidacaoDado == valdNenhuma    ? QStringLiteral("nenhuma")
                                                           : QStringLiteral("outra")),
              QString::fromUtf8(c.definicao));
    EXPECT_EQ(d.ValorMinimo, 0u);
    EXPECT_EQ(d.ValorMaximo, 0u);
    EXPECT_TRUE(d.ValorInicial.isEmpty() && d.MsgErroDeValidacao.isEmpty() && d.MsgErroDadoMaior.isEmpty() &&
                d.MsgErroDadoMenor.isEmpty() && d.MsgConfirmacaoDuplaDigitacao.isEmpty());
    EXPECT_EQ(r.Conteudo.LeInformacao(d.TipoCampo, 0).AsString.trimmed(),
              c.guardado ? QString::fromUtf8(c.guardado) : QString());
  }
}

// The menu's title stands until the library empties it.
TEST(CliSiTef, TituloDoMenuAteALimpeza)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\ncmd 4 0 0 0 TITULO@LINHA\ncmd 21 0 0 0 1:A;2:B\ncmd 14 0 0 0\n"
                           "cmd 21 0 0 0 3:C\nfim 0\n"));
  Componente k(sim);
  k.api.Inicializar();
  k.menus.clear();
  sim.LimpaDiario();
  k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
  EXPECT_EQ(k.menus, (QStringList{QStringLiteral("TITULO\r\nLINHA|1:A;2:B"), QStringLiteral("|3:C")}));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo|")),
            (QStringList{QStringLiteral("ContinuaFuncaoSiTefInterativo|0|20480|"),
                         QStringLiteral("ContinuaFuncaoSiTefInterativo|0|20480|"),
                         QStringLiteral("ContinuaFuncaoSiTefInterativo|0|20480|1"),
                         QStringLiteral("ContinuaFuncaoSiTefInterativo|0|20480|"),
                         QStringLiteral("ContinuaFuncaoSiTefInterativo|0|20480|3")}));
}

// Without the program's handlers a question answers "1" (no) and a menu or a field answers nothing; with them,
// a menu is offered with no item chosen and a field with an empty answer, validated and not cancelled, and the
// handler's answer counts whatever it says of its validation.
TEST(CliSiTef, PerguntasSemEComOsEventosDoPrograma)
{
  const QString passos = QStringLiteral("funcao 2\ncmd 20 0 0 0 CONFIRMA?\nespera %1\ncmd 21 0 0 0 1:A;2:B\nespera %2\n"
                                        "cmd 30 0 1 10 CODIGO\nespera %3\nfim 0\n");
  for (const bool eventos : {false, true}) {
    SCOPED_TRACE(eventos ? "with handlers" : "without handlers");
    bvtest::CliSiTefSimulada sim;
    sim.Grava(eventos ? passos.arg(QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5"))
                      : passos.arg(QStringLiteral("1"), QStringLiteral("\"\""), QStringLiteral("\"\"")));
    Componente k(sim);
    QList<int32_t> itens;
    QStringList campos;
    if (eventos) {
      k.api.QuandoPerguntarMenu = [&](const QString&, const QStringList&, int32_t& item) {
        itens << item;
        item = itens.size() == 1 ? 0 : 1;
      };
      k.api.QuandoPerguntarCampo = [&](const TKitTEFAPIDefinicaoCampo&, QString& r, bool& validado, bool& cancelado) {
        campos << QStringLiteral("%1|%2|%3").arg(r).arg(validado).arg(cancelado);
        r = QStringLiteral("5");
        validado = false;
      };
    }
    k.api.Inicializar();
    if (!eventos) {
      // Required to start; a program may still take them away afterwards.
      k.api.QuandoPerguntarMenu = nullptr;
      k.api.QuandoPerguntarCampo = nullptr;
    }
    EXPECT_TRUE(k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_EQ(itens, eventos ? (QList<int32_t>{-1, -1}) : QList<int32_t>{});
    EXPECT_EQ(campos, eventos ? QStringList{QStringLiteral("|1|0")} : QStringList{});
  }
}

// The menu options a payment tells the library not to offer: built from the function and the financing when
// nothing is given, else from the additional data and the extra start entries, always as sorted numbers
// without repeats; entries without any number are sent as they are.
TEST(CliSiTef, RestricoesDeCadaPagamento)
{
  const struct {
    const char* nome;
    TKitTEFModalidadePagamento modalidade;
    TKitTEFTiposCartao cartoes;
    TKitTEFModalidadeFinanciamento financiamento;
    const char* adicionais;
    QStringList extras; // ParamAdicFuncao before the payment
    const char* parametros;
  } casos[] = {
      {"credit by the issuer's instalments", tefmpCartao, Cartoes({teftcCredito}), tefmfParceladoEmissor, "", {},
       "[10;16;17;24;26;27;34;36;45;3004;3049;3052;3053;3480;3988]"},
      {"credit by the shop's instalments", tefmpCartao, Cartoes({teftcCredito}), tefmfParceladoEstabelecimento, "", {},
       "[10;16;17;24;26;28;34;36;45;3004;3049;3052;3053;3480;3988]"},
      {"debit post-dated", tefmpCartao, Cartoes({teftcDebito}), tefmfPredatado, "", {},
       "[10;16;19;24;26;27;28;34;3003;3024;3031;3988]"},
      {"any card at sight", tefmpCartao, Cartoes({}), tefmfAVista, "", {},
       "[17;18;19;27;28;35;36;44;45;3003;3004;3024;3031;3049;3052;3053;3480;3988]"},
      {"voucher, no financing", tefmpCartao, Cartoes({teftcVoucher}), tefmfNaoDefinido, "", {}, "[10]"},
      {"cheque, no financing", tefmpCheque, Cartoes({}), tefmfNaoDefinido, "", {}, ""},
      {"additional data", tefmpCartao, Cartoes({teftcDebito}), tefmfAVista, "19;10;19;abc", {}, "[10;19]"},
      {"additional data in brackets with an extra entry", tefmpCartao, Cartoes({teftcDebito}), tefmfAVista, " [5;3] ",
       {QStringLiteral(" 3\n7 ")}, "[3;5;7]"},
      {"an extra entry without numbers", tefmpCartao, Cartoes({teftcDebito}), tefmfAVista, "",
       {QStringLiteral("{TipoTratamento=x}")}, "{TipoTratamento=x}"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    Componente k(sim);
    k.api.Inicializar();
    static_cast<TKitTEFAPIClassCliSiTef*>(k.api.TEF())->ParamAdicFuncao = c.extras;
    sim.LimpaDiario();
    k.api.EfetuarPagamento(QStringLiteral("9"), 10, c.modalidade, c.cartoes, c.financiamento, 0, 0,
                           QString::fromUtf8(c.adicionais));
    const QStringList inicio = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    ASSERT_EQ(inicio.size(), 1);
    EXPECT_EQ(inicio[0].section(u'|', 7), QLatin1String(c.parametros)) << qPrintable(inicio[0]);
  }
}

// The lines the driver writes into the last response around a function: the coupon number and the fiscal date
// and time it sent, the function run, whether it is to be confirmed (a payment or a cancellation, unless the
// library said otherwise) and, only when the function ended with 0, the value in cents rounded half away from
// zero.
TEST(CliSiTef, LinhasDeIdentificacaoDeCadaFuncao)
{
  const struct {
    const char* nome;
    const char* roteiro;
    std::function<void(TKitTEFAPI&)> operacao;
    const char* funcao;
    const char* confirmar;
    const char* centavos; // "" when no line 899-103
  } casos[] = {
      {"payment approved", "funcao 2\nfim 0\n",
       [](TKitTEFAPI& a) { a.EfetuarPagamento(QStringLiteral("9"), 0.125, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista); },
       "2", "True", "13"},
      {"payment refused", "funcao 2\ncmd 1 0 0 0 AGUARDE\nfim 5\n",
       [](TKitTEFAPI& a) { a.EfetuarPagamento(QStringLiteral("9"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista); },
       "2", "True", ""},
      {"payment refused at its start", "funcao 3 -5\n",
       [](TKitTEFAPI& a) { a.EfetuarPagamento(QStringLiteral("9"), 12.5, tefmpCartao, Cartoes({teftcCredito}), tefmfAVista); },
       "3", "True", ""},
      {"administrative", "funcao 110\nfim 0\n", [](TKitTEFAPI& a) { a.EfetuarAdministrativa(tefopAdministrativo); },
       "110", "False", "0"},
      {"cancellation", "funcao 200\nfim 0\n",
       [](TKitTEFAPI& a) { a.CancelarTransacao(QStringLiteral("1"), {}, 0, 2.5, {}, QStringLiteral("REDE")); },
       "200", "True", "250"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QString::fromUtf8(c.roteiro));
    Componente k(sim, false);
    k.api.Inicializar();
    sim.LimpaDiario();
    c.operacao(k.api);
    const QStringList inicio = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    ASSERT_EQ(inicio.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    const QStringList enviado = inicio[0].split(u'|');
    ASSERT_GE(enviado.size(), 6);
    TKitTEFResp& r = k.api.UltimaRespostaTEF();
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 102).AsString, enviado[3]);
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 106).AsString, enviado[4] + enviado[5]);
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 110).AsString, QLatin1String(c.funcao));
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 105).AsString, QLatin1String(c.confirmar));
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 103).AsString.trimmed(), QLatin1String(c.centavos));
    if (QLatin1String(c.funcao) == QLatin1String("110")) {
      // Not a payment: the coupon is the date and time of the start, milliseconds last.
      EXPECT_EQ(enviado[3].size(), 15);
      EXPECT_EQ(enviado[3].left(12), (enviado[4] + enviado[5]).mid(2));
    } else if (QLatin1String(c.funcao) != QLatin1String("200")) {
      EXPECT_EQ(enviado[3], QStringLiteral("9"));
    }
  }
}

// The dialogue's waits: the pin pad's, a QR code's to be read and, after a wallet was named, both screens';
// each cancelled by its handler goes back to the library as a cancel, unless the field has a preset answer.
// Both screens without a wallet wait for nothing.
TEST(CliSiTef, EsperasDoDialogoCanceladas)
{
  const struct {
    const char* nome;
    const char* passos;
    QList<TKitTEFAPIOperacaoAPI> esperas;
    const char* continua; // the last call's navigation and buffer
    uint8_t parcelas = 0;
  } casos[] = {
      {"the pin pad", "cmd 23 0 0 0", {opapiPinPad}, "-1|20480|"},
      // A preset answer of the field goes back as an answer, not as the cancel of the wait.
      {"the pin pad on a preset field", "cmd 23 505 0 0", {opapiPinPad}, "0|20480|3", 3},
      {"a QR code to be read", "cmd 52 0 0 0 LEIA O QR", {opapiLeituraQRCode}, "-1|20480|"},
      {"both screens after a wallet", "cmd 0 107 0 0 PIX\ncmd 3 0 0 0 AGUARDE", {opapiLeituraQRCode}, "-1|20480|"},
      {"both screens without a wallet", "cmd 3 0 0 0 AGUARDE", {}, "0|20480|"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\n") + QString::fromUtf8(c.passos) + QStringLiteral("\nfim 0\n"));
    Componente k(sim);
    QList<TKitTEFAPIOperacaoAPI> esperas;
    k.api.QuandoEsperarOperacao = [&](TKitTEFAPIOperacaoAPI op, bool& cancelar) {
      esperas << op;
      cancelar = true;
    };
    k.api.Inicializar();
    sim.LimpaDiario();
    k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista, c.parcelas);
    EXPECT_EQ(esperas, c.esperas);
    const QStringList continua = sim.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo|"));
    ASSERT_FALSE(continua.isEmpty());
    EXPECT_EQ(continua.last(), QStringLiteral("ContinuaFuncaoSiTefInterativo|") + QString::fromUtf8(c.continua));
  }
}

// The library's version, or the reason it could not be read.
TEST(CliSiTef, VersaoDaBiblioteca)
{
  for (const auto& [status, erro] : {std::pair{"0", ""}, std::pair{"-5", "Sem comunicação com o SiTef"}}) {
    SCOPED_TRACE(status);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("versao %1\n").arg(QLatin1String(status)));
    Componente k(sim);
    k.api.Inicializar();
    QString versao, falha;
    try {
      versao = k.api.VersaoAPI();
    } catch (const EKitTEFAPIErro& e) {
      falha = e.Message();
    }
    EXPECT_EQ(falha, QString::fromUtf8(erro));
    EXPECT_EQ(versao, *erro ? QString() : QStringLiteral("6.2.115.40 r1 (simulada)"));
  }
}

// The interpretation of an answer is logged with its lines and takes the automation's reduced customer copy;
// a QR code handed to the screen is logged first.
TEST(CliSiTef, InterpretacaoNoLogEViaReduzida)
{
  for (const bool reduzida : {true, false}) {
    SCOPED_TRACE(reduzida);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\ncmd 50 0 0 0 QRX\ncmd 0 134 0 0 5551\nfim 0\n"));
    Componente k(sim);
    k.api.DadosAutomacao.ImprimeViaClienteReduzida = reduzida;
    k.api.Inicializar();
    k.log.clear();
    k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
    EXPECT_EQ(k.api.UltimaRespostaTEF().ViaClienteReduzida, reduzida);
    const qsizetype qr = k.log.indexOf(QStringLiteral("TKitTEFAPIClassCliSiTef.DoExibirQRCode( QRX )"));
    const qsizetype interpretacao = k.log.indexOf(QStringLiteral("TKitTEFAPIClassCliSiTef.InterpretarRespostaAPI"));
    ASSERT_GE(qr, 0) << qPrintable(k.log.join(u'\n'));
    ASSERT_GT(interpretacao, qr) << qPrintable(k.log.join(u'\n'));
    EXPECT_TRUE(k.log.value(interpretacao + 1).contains(QStringLiteral("134-000 = 5551"))) << qPrintable(k.log.value(interpretacao + 1));
  }
}

// The library's reports of a field: some flag the card kind as "True", some tell whether to confirm.
TEST(CliSiTef, CamposQueORelatorioMarca)
{
  const struct {
    const char* passos;
    int campo;
    const char* valor;
    const char* confirmar; // line 899-105
  } casos[] = {
      {"cmd 0 15 0 0 1\n", 15, "True", "True"},
      {"cmd 0 25 0 0 x\n", 25, "True", "True"},
      {"cmd 0 29 0 0 1\n", 29, "True", "True"},
      {"cmd 0 56 0 0 A\n", 56, "A", "False"},
      {"cmd 0 58 0 0 B\n", 58, "B", "False"},
      {"cmd 0 57 0 0 C\ncmd 0 110 0 0 D\n", 110, "D", "True"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\n") + QString::fromUtf8(c.passos) + QStringLiteral("fim 5\n"));
    Componente k(sim);
    k.api.Inicializar();
    k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
    TKitTEFResp& r = k.api.UltimaRespostaTEF();
    EXPECT_EQ(r.Conteudo.LeInformacao(c.campo, 0).AsString, QString::fromUtf8(c.valor));
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 105).AsString, QString::fromUtf8(c.confirmar));
  }
}

TEST(CliSiTef, RespostaMaiorQueOBufferERecusada)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\ncmd 30 0 0 0 NOME\nespera \"\"\nfim 0\n"));
  Componente k(sim);
  k.respostasCampo = {QString(kTamanhoBufferSiTef, u'A')};
  k.api.Inicializar();
  EXPECT_FALSE(k.api.EfetuarPagamento(QStringLiteral("9"), 10, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  // The answer was refused and the operation cancelled.
  const QStringList c = sim.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo|"));
  ASSERT_EQ(c.size(), 2);
  EXPECT_EQ(c[1], QStringLiteral("ContinuaFuncaoSiTefInterativo|-1|20480|"));
}

// Each field that reports an authorisation writes the backup of the payment at once; any other field does not;
// the end of the operation deletes it.
TEST(CliSiTef, CadaCampoDeAutorizacaoGravaACopiaDeSeguranca)
{
  for (const auto& [campo, copia] : {std::pair{1, true}, std::pair{133, true}, std::pair{952, true}, std::pair{135, false}}) {
    SCOPED_TRACE(campo);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\ncmd 0 156 0 0 REDE TESTE\ncmd 0 134 0 0 123456\ncmd 0 %1 0 0 77\n"
                             "cmd 1 0 0 0 VEJA\nfim 0\n")
                  .arg(campo));
    Componente k(sim);
    k.api.Inicializar();
    const QString backup = sim.PastaTrabalho() + QStringLiteral("Kit_999.tef");
    bool havia = false;
    k.api.QuandoExibirMensagem = [&](const QString& m, TKitTEFAPITela, int32_t) {
      if (m == u"VEJA") havia = QFileInfo::exists(backup);
    };
    k.api.EfetuarPagamento(QStringLiteral("4321"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
    EXPECT_EQ(havia, copia);
    EXPECT_FALSE(QFileInfo::exists(backup));
  }
}

TEST(CliSiTef, PendenteAposQuedaDoProgramaEDesfeitaNoInicio)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100"));
  // The program dies after the library reported the authorisation, before the operation ends.
  const pid_t filho = ::fork();
  if (filho == 0) {
    Componente k(sim);
    k.api.Inicializar();
    const QString backup = sim.PastaTrabalho() + QStringLiteral("Kit_999.tef");
    k.api.QuandoExibirMensagem = [backup](const QString&, TKitTEFAPITela, int32_t) {
      if (QFileInfo::exists(backup)) ::_exit(0);
    };
    k.api.EfetuarPagamento(QStringLiteral("4321"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
    ::_exit(1);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  ASSERT_EQ(sim.ArquivosResposta(), QStringList{QStringLiteral("Kit_999.tef")});
  {
    // The backup of the authorised transaction: not confirmed, of function 999, a payment to confirm.
    TKitTEFRespCliSiTef backup;
    backup.LeArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_999.tef"));
    EXPECT_EQ(backup.Conteudo.LeInformacao(899, 1).AsString, QStringLiteral("N"));
    EXPECT_EQ(backup.Conteudo.LeInformacao(899, 110).AsString, QStringLiteral("999"));
    EXPECT_EQ(backup.Conteudo.LeInformacao(899, 105).AsString, QStringLiteral("True"));
    EXPECT_EQ(backup.Header, QStringLiteral("CRT"));
    EXPECT_EQ(backup.NSU, QStringLiteral("123456"));
  }

  // The next start finds it pending; the program decides (here: the sale was not finished).
  sim.Grava({});
  Componente k(sim);
  ASSERT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenPerguntar));
  QString pendente;
  k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp& r, const QString& msg) {
    pendente = msg;
    EXPECT_EQ(r.DocumentoVinculado, QStringLiteral("4321"));
    k.api.ResolverTransacaoPendente(tefstsErroEnergia);
  };
  k.api.Inicializar();
  EXPECT_EQ(pendente, QStringLiteral("Transação Pendente.\r\nRede: REDE TESTE\r\nNSU: 123456"));
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1);
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|0|4321|"))) << qPrintable(finaliza[0]);
  EXPECT_TRUE(k.mensagens.contains(QStringLiteral("1|0|Transação T.E.F. não efetuada.")));

  // Settled once: the start after that finds nothing more to settle.
  sim.LimpaDiario();
  Componente k2(sim);
  k2.api.Inicializar();
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty());
}

// What a function start sends besides the sale: the operator's messages on the pin pad of a kiosk, the QR
// code's text asked of the library when the application shows it; a payment of no value is refused first;
// an abort stops the dialogue after the command being handled.
TEST(CliSiTef, AberturaDaFuncaoEInterrupcao)
{
  const struct {
    const char* nome;
    double valor;
    bool quiosque;
    TKitTEFAPIExibicaoQRCode qr;
    bool aborta;
    const char* erro;
    const char* parametros; // the start's function parameters ("-": no start)
    const char* texto;      // the operator text of the answer
  } casos[] = {
      {"no value", 0, false, qrapiExibirPinPad, false, "Valor do Pagamento inválido", "-", ""},
      {"a negative value", -1, false, qrapiExibirPinPad, false, "Valor do Pagamento inválido", "-", ""},
      {"a kiosk", 12.5, true, qrapiExibirPinPad, false, "", "[10;17;18;19;27;28;35;44;45;3003;3024;3031;3988];"
                                                                    "ExibeMsgOperadorPinpad=1", ""},
      {"QR codes on the screen", 12.5, false, qrapiExibirAplicacao, false, "",
       "[10;17;18;19;27;28;35;44;45;3003;3024;3031;3988];{DevolveStringQRCode=1;}", ""},
      {"aborted", 12.5, false, qrapiExibirPinPad, true, "", "[10;17;18;19;27;28;35;44;45;3003;3024;3031;3988]",
       "Erros detectados internamente pela rotina (-10000)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\ncmd 1 0 0 0 AGUARDE\ncmd 1 0 0 0 PASSE O CARTAO\nfim 0\n"));
    Componente k(sim);
    k.api.DadosAutomacao.AutoAtendimento = c.quiosque;
    k.api.Inicializar();
    k.api.ExibicaoQRCode = c.qr;
    if (c.aborta)
      k.aoMostrar = [&](const QString& m) {
        if (m == u"AGUARDE") k.api.AbortarTransacaoEmAndamento();
      };
    sim.LimpaDiario();
    QString erro;
    bool ok = false;
    try {
      ok = k.api.EfetuarPagamento(QStringLiteral("77"), c.valor, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
    } catch (const EKitTEFAPIErro& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, QString::fromUtf8(c.erro));
    const QStringList inicio = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    if (QLatin1String(c.parametros) == QLatin1String("-")) {
      EXPECT_TRUE(inicio.isEmpty()) << qPrintable(inicio.join(u'\n'));
      continue;
    }
    ASSERT_EQ(inicio.size(), 1);
    EXPECT_TRUE(inicio[0].endsWith(u'|' + QString::fromUtf8(c.parametros))) << qPrintable(inicio[0]);
    EXPECT_EQ(ok, !c.aborta);
    EXPECT_EQ(k.api.UltimaRespostaTEF().TextoEspecialOperador, QString::fromUtf8(c.texto));
    // Aborted after the first message: the library is not asked for the second.
    EXPECT_EQ(k.mensagens.contains(QStringLiteral("1|-1|PASSE O CARTAO")), !c.aborta) << qPrintable(k.mensagens.join(u'\n'));
  }
}

// The entries a start adds for a kiosk and for QR codes on the screen: only when the program's own entries
// lack them, and after a ";" only when there are entries before them.
TEST(CliSiTef, EntradasDoInicioSemRepetir)
{
  const struct {
    const char* nome;
    bool quiosque;
    TKitTEFAPIExibicaoQRCode qr;
    QStringList extras; // ParamAdicFuncao before the start
    const char* parametros;
  } casos[] = {
      {"QR codes on the screen, nothing else", false, qrapiExibirAplicacao, {}, "{DevolveStringQRCode=1;}"},
      {"QR codes on the screen, asked already", false, qrapiExibirAplicacao, {QStringLiteral("{DevolveStringQRCode=0;}")},
       "{DevolveStringQRCode=0;}"},
      {"a kiosk, nothing else", true, qrapiExibirPinPad, {}, "ExibeMsgOperadorPinpad=1"},
      {"a kiosk, asked already", true, qrapiExibirPinPad, {QStringLiteral("ExibeMsgOperadorPinpad=0")},
       "ExibeMsgOperadorPinpad=0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    Componente k(sim);
    k.api.DadosAutomacao.AutoAtendimento = c.quiosque;
    k.api.Inicializar();
    k.api.ExibicaoQRCode = c.qr;
    static_cast<TKitTEFAPIClassCliSiTef*>(k.api.TEF())->ParamAdicFuncao = c.extras;
    sim.LimpaDiario();
    k.api.EfetuarAdministrativa(tefopAdministrativo);
    const QStringList inicio = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    ASSERT_EQ(inicio.size(), 1);
    EXPECT_EQ(inicio[0].section(u'|', 7), QLatin1String(c.parametros)) << qPrintable(inicio[0]);
  }
}

// A function starts only on the loaded library and only when none is outstanding: a second start inside the
// first one's dialogue is refused and the first goes on.
TEST(CliSiTef, UmaFuncaoSoComABibliotecaCarregadaEUmaDeCadaVez)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 110\ncmd 1 0 0 0 AGUARDE\ncmd 1 0 0 0 CONCLUIDO\nfim 0\n"));
  Componente k(sim);
  QString erro;
  try {
    k.api.TEF()->EfetuarAdministrativa(QStringLiteral("110"));
  } catch (const EKitTEFAPIErro& e) {
    erro = e.Message();
  }
  EXPECT_EQ(erro, QStringLiteral("CliSiTEF não inicializado"));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).isEmpty());

  k.api.Inicializar();
  erro.clear();
  k.aoMostrar = [&](const QString& m) {
    if (m != u"AGUARDE") return;
    try {
      k.api.TEF()->EfetuarAdministrativa(QStringLiteral("110"));
    } catch (const EKitTEFAPIErro& e) {
      erro = e.Message();
    }
  };
  sim.LimpaDiario();
  EXPECT_TRUE(k.api.EfetuarAdministrativa(tefopAdministrativo));
  EXPECT_EQ(erro, QStringLiteral("Requisição anterior não concluida"));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).size(), 1);
  EXPECT_TRUE(k.mensagens.contains(QStringLiteral("1|-1|CONCLUIDO"))) << qPrintable(k.mensagens.join(u'\n'));
}

// A backup whose confirmation was sent is deleted at the start, never taken for a pending transaction.
TEST(CliSiTef, CopiaJaConfirmadaApagadaNoInicio)
{
  bvtest::CliSiTefSimulada sim;
  QDir().mkpath(sim.PastaTrabalho());
  TKitTEFRespCliSiTef r;
  r.Conteudo.GravaInformacao(899, 100, QStringLiteral("CRT"));
  r.Conteudo.GravaInformacao(899, 102, QStringLiteral("77"));
  r.Conteudo.GravaInformacao(899, 105, QStringLiteral("True"));
  r.Conteudo.GravaInformacao(899, 110, QStringLiteral("999"));
  r.Conteudo.GravaInformacao(899, 1, QStringLiteral("S"));
  r.GravaInformacao(134, "123456");
  r.GravaInformacao(156, "REDE");
  r.Conteudo.GravarArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_999.tef"));
  Componente k(sim, false);
  ASSERT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenPerguntar));
  int pendentes = 0;
  k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp&, const QString&) { ++pendentes; };
  k.api.Inicializar();
  EXPECT_EQ(pendentes, 0);
  EXPECT_TRUE(sim.ArquivosResposta().isEmpty());
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty());
}

// The library's own list of pending transactions (function 130) at the start: each entry becomes a pending
// answer of its coupon, date, time, payment index and value, settled by its coupon.
TEST(CliSiTef, PendentesDaListaDaBiblioteca)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 130\ncmd 0 210 0 0 2\n"
                           "cmd 0 160 0 0 CUPOM1\ncmd 0 161 0 0 1\ncmd 0 163 0 0 20260310\ncmd 0 164 0 0 101500\n"
                           "cmd 0 1319 0 0 1250\n"
                           "cmd 0 160 0 0 CUPOM2\ncmd 0 161 0 0 2\ncmd 0 163 0 0 20260310\ncmd 0 164 0 0 101600\n"
                           "cmd 0 1319 0 0 500\nfim 0\n"));
  Componente k(sim, false);
  ASSERT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenPerguntar));
  QStringList pendentes;
  k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp& r, const QString&) {
    pendentes << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(r.DocumentoVinculado, r.Finalizacao)
                     .arg(r.ValorTotal, 0, 'f', 2)
                     .arg(r.IdPagamento)
                     .arg(r.NSU, r.Confirmar ? QStringLiteral("confirmar") : QStringLiteral("-"));
    k.api.ResolverTransacaoPendente(tefstsSucessoManual);
  };
  k.api.Inicializar();
  EXPECT_EQ(pendentes, (QStringList{QStringLiteral("CUPOM1|CUPOM1|12.50|1||confirmar"),
                                    QStringLiteral("CUPOM2|CUPOM2|5.00|2||confirmar")}));
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 2) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|CUPOM1|20260310|101500|")))
      << qPrintable(finaliza[0]);
  EXPECT_TRUE(finaliza[1].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|CUPOM2|20260310|101600|")))
      << qPrintable(finaliza[1]);
}

// An entry of the library's list left unresolved at the start stays in the store to be confirmed: confirming
// the pending transactions later finishes it under its coupon, date and time.
TEST(CliSiTef, PendenteDaListaFicaAConfirmar)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 130\ncmd 0 210 0 0 1\n"
                           "cmd 0 160 0 0 CUPOM1\ncmd 0 161 0 0 1\ncmd 0 163 0 0 20260310\ncmd 0 164 0 0 101500\n"
                           "cmd 0 1319 0 0 1250\nfim 0\n"));
  Componente k(sim, false);
  ASSERT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenPerguntar));
  int vistas = 0;
  k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp&, const QString&) { ++vistas; };
  k.api.Inicializar();
  ASSERT_EQ(vistas, 1);
  ASSERT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty());
  k.api.ConfirmarTransacoesPendentes();
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|CUPOM1|20260310|101500|")))
      << qPrintable(finaliza[0]);
}

// An entry of the library's list that a stored answer already holds (same coupon, same date and time) is not
// loaded twice; a list whose count (field 210) is 0 loads nothing. Each entry loaded carries its header, coupon,
// payment index, date and time and the mark to be confirmed.
TEST(CliSiTef, PendentesDaListaJaGuardadosOuSemContagem)
{
  const struct {
    const char* nome;
    const char* guardada; // date and time of the stored answer of CUPOM1, nullptr for none
    const char* contagem;
    QStringList carregadas;
    const char* mais = ""; // entries the list adds after the two
  } casos[] = {
      {"the first already stored", "20260310101500", "2",
       {QStringLiteral("CUPOM2|2|CRT|True|20260310101600|20260310101600")}},
      {"the first stored at another time", "20260310101501", "2",
       {QStringLiteral("CUPOM1|1|CRT|True|20260310101500|20260310101500"),
        QStringLiteral("CUPOM2|2|CRT|True|20260310101600|20260310101600")}},
      {"a count of 0", nullptr, "0", {}},
      // Only the answers stored before the list count: an entry the list names twice is loaded twice.
      {"an entry the list names twice", nullptr, "3",
       {QStringLiteral("CUPOM1|1|CRT|True|20260310101500|20260310101500"),
        QStringLiteral("CUPOM2|2|CRT|True|20260310101600|20260310101600"),
        QStringLiteral("CUPOM1|1|CRT|True|20260310101500|20260310101500")},
       "cmd 0 160 0 0 CUPOM1\ncmd 0 161 0 0 1\ncmd 0 163 0 0 20260310\ncmd 0 164 0 0 101500\n"
       "cmd 0 1319 0 0 1250\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 130\ncmd 0 210 0 0 %1\n"
                             "cmd 0 160 0 0 CUPOM1\ncmd 0 161 0 0 1\ncmd 0 163 0 0 20260310\ncmd 0 164 0 0 101500\n"
                             "cmd 0 1319 0 0 1250\n"
                             "cmd 0 160 0 0 CUPOM2\ncmd 0 161 0 0 2\ncmd 0 163 0 0 20260310\ncmd 0 164 0 0 101600\n"
                             "cmd 0 1319 0 0 500\n%2fim 0\n")
                  .arg(QLatin1String(c.contagem), QLatin1String(c.mais)));
    if (c.guardada) {
      QDir().mkpath(sim.PastaTrabalho());
      TKitTEFRespCliSiTef r;
      r.Conteudo.GravaInformacao(899, 100, QStringLiteral("CRT"));
      r.Conteudo.GravaInformacao(899, 102, QStringLiteral("CUPOM1"));
      r.Conteudo.GravaInformacao(899, 106, QLatin1String(c.guardada));
      r.Conteudo.GravaInformacao(899, 105, QStringLiteral("True"));
      r.Conteudo.GravaInformacao(899, 110, QStringLiteral("2"));
      r.Conteudo.GravaInformacao(899, 1, QStringLiteral("N"));
      r.Conteudo.GravarArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_000.tef"));
    }
    Componente k(sim, false);
    ASSERT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenPerguntar));
    QStringList carregadas;
    k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp& r, const QString&) {
      if (r.Conteudo.LeInformacao(899, 110).AsString == u"130")
        carregadas << QStringList{r.Conteudo.LeInformacao(899, 102).AsString, r.Conteudo.LeInformacao(899, 500).AsString,
                                  r.Conteudo.LeInformacao(899, 100).AsString, r.Conteudo.LeInformacao(899, 105).AsString,
                                  r.Conteudo.LeInformacao(899, 106).AsString, r.Conteudo.LeInformacao(105, 0).AsString}
                              .join(u'|');
      k.api.ResolverTransacaoPendente(tefstsSucessoManual);
    };
    k.api.Inicializar();
    EXPECT_EQ(carregadas, c.carregadas);
  }
}

// A pending answer settled with success names its document, or its finishing code when it has no document.
TEST(CliSiTef, PendenteSemDocumentoResolvidoPeloCodigoDeFinalizacao)
{
  bvtest::CliSiTefSimulada sim;
  QDir().mkpath(sim.PastaTrabalho());
  TKitTEFRespCliSiTef r;
  r.Conteudo.GravaInformacao(899, 100, QStringLiteral("CRT"));
  r.Conteudo.GravaInformacao(899, 105, QStringLiteral("True"));
  r.Conteudo.GravaInformacao(899, 110, QStringLiteral("2"));
  r.Conteudo.GravaInformacao(899, 1, QStringLiteral("N"));
  r.GravaInformacao(100, "0100");
  r.GravaInformacao(134, "123456");
  r.GravaInformacao(156, "REDE");
  r.GravaInformacao(135, "AUT77");
  r.GravaInformacao(121, "VIA CLIENTE");
  r.GravaInformacao(133, "998877");
  r.Conteudo.GravarArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_000.tef"));
  Componente k(sim, false);
  ASSERT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenPerguntar));
  int pendentes = 0;
  k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp& p, const QString&) {
    ++pendentes;
    EXPECT_TRUE(p.DocumentoVinculado.trimmed().isEmpty());
    k.api.ResolverTransacaoPendente(tefstsSucessoManual);
  };
  k.api.Inicializar();
  EXPECT_EQ(pendentes, 1);
  EXPECT_TRUE(k.mensagens.contains(QStringLiteral("1|0|Transação T.E.F. realizada com sucesso.\r\nPara reimpressão, "
                                                  "favor solicitar o último cupom.\r\n0100\r\nNo caso da Cielo, utilize "
                                                  "apenas os 6 últimos dígitos")))
      << qPrintable(k.mensagens.join(u'\n'));
}

// A payment of a sale without identifier is refused before the library is asked; the operation still ends.
TEST(CliSiTef, PagamentoSemIdentificadorDaVendaRecusado)
{
  bvtest::CliSiTefSimulada sim;
  Componente k(sim);
  k.api.Inicializar();
  sim.LimpaDiario();
  try {
    k.api.EfetuarPagamento(QString(), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
    ADD_FAILURE() << "paid without a sale";
  } catch (const EKitTEFAPIErro& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("IdentificadorVenda não pode ser vazio"));
  }
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).isEmpty());
  EXPECT_EQ(k.finalizadas, 1);
  EXPECT_FALSE(k.api.EmTransacao());
  EXPECT_TRUE(k.log.contains(QStringLiteral("EKitTEFAPIErro: IdentificadorVenda não pode ser vazio")));
}

TEST(CliSiTef, AprovadaSemConfirmacaoAutomaticaFicaPendenteAteConfirmar)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100"));
  {
    Componente k(sim, false);
    k.api.Inicializar();
    ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("55"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty());
  }
  // Found at the next start and confirmed by the default policy (the sale was finished).
  sim.Grava(QStringLiteral("funcao 2\n") + QString(kAprovada.arg("0100")).replace("123456", "654321"));
  Componente k(sim, false);
  k.api.Inicializar();
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1);
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|55|")));
  EXPECT_TRUE(k.mensagens.contains(QStringLiteral("1|0|Transação T.E.F. realizada com sucesso.\r\nPara reimpressão, "
                                                  "favor solicitar o último cupom.\r\n55\r\nNo caso da Cielo, utilize "
                                                  "apenas os 6 últimos dígitos")))
      << qPrintable(k.mensagens.join(u'\n'));
  // The file records that the confirmation was sent.
  ASSERT_EQ(sim.ArquivosResposta(), QStringList{QStringLiteral("Kit_000.tef")});
  TKitTEFRespCliSiTef lida;
  lida.LeArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_000.tef"));
  EXPECT_TRUE(lida.CNFEnviado);
  // A new answer never takes the file of one loaded at start.
  ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("56"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
  EXPECT_EQ(sim.ArquivosResposta(), (QStringList{QStringLiteral("Kit_000.tef"), QStringLiteral("Kit_001.tef")}));
  lida.LeArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_000.tef"));
  EXPECT_EQ(lida.NSU, QStringLiteral("123456"));
}

// Undoing everything at the start: first the unconfirmed answers are settled (administrative ones
// confirmed, payments not), then the confirmed payments are cancelled; none of the files remains.
TEST(CliSiTef, NoInicioCancelaOuEstornaTudoDaPasta)
{
  bvtest::CliSiTefSimulada sim;
  QDir().mkpath(sim.PastaTrabalho());
  struct Arquivo {
    const char* header;
    const char* documento;
    const char* nsu;
    bool enviado;
  };
  const Arquivo arquivos[] = {
      {"CRT", "VENDA1", "111", true}, {"CRT", "VENDA2", "222", false}, {"ADM", "ADM3", "333", false}};
  int i = 0;
  for (const Arquivo& a : arquivos) {
    TKitTEFArquivo c;
    c.GravaInformacao(899, 100, QString::fromLatin1(a.header));
    c.GravaInformacao(899, 102, QString::fromLatin1(a.documento));
    c.GravaInformacao(899, 105, QStringLiteral("True"));
    if (a.enviado) c.GravaInformacao(899, 1, QStringLiteral("S"));
    c.GravaInformacao(899, 106, QStringLiteral("20260105103000"));
    c.GravaInformacao(134, 0, QString::fromLatin1(a.nsu));
    c.GravaInformacao(156, 0, QStringLiteral("REDE TESTE"));
    c.GravaInformacao(899, 103, QStringLiteral("1250"));
    c.GravaInformacao(121, 0, QStringLiteral("COMPROVANTE"));
    c.GravarArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_%1.tef").arg(i++, 3, 10, QLatin1Char('0')));
  }
  Componente k(sim);
  ASSERT_NO_THROW(k.api.SetTratamentoTransacaoInicializacao(tefopiCancelarOuEstornar));
  k.api.Inicializar();
  const QStringList chamadas =
      sim.Chamadas().filter(QRegularExpression(QStringLiteral("^(FinalizaFuncaoSiTefInterativo|IniciaFuncaoSiTefInterativo\\|200)\\|")));
  ASSERT_EQ(chamadas.size(), 3) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(chamadas[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|0|VENDA2|"))) << qPrintable(chamadas[0]);
  EXPECT_TRUE(chamadas[1].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|ADM3|"))) << qPrintable(chamadas[1]);
  EXPECT_TRUE(chamadas[2].startsWith(QStringLiteral("IniciaFuncaoSiTefInterativo|200|12,50|"))) << qPrintable(chamadas[2]);
  for (const QString& f : sim.ArquivosResposta()) {
    TKitTEFRespCliSiTef lida;
    lida.LeArquivo(sim.PastaTrabalho() + f);
    EXPECT_FALSE(QStringList({"VENDA1", "VENDA2", "ADM3"}).contains(lida.DocumentoVinculado)) << qPrintable(f);
  }
}

// The library function each request runs: the payment by its mode and cards, the cancellation by its
// finishing code; a pin-pad datum with its capture code and its time limit in seconds.
TEST(CliSiTef, FuncaoDeCadaPedido)
{
  bvtest::CliSiTefSimulada sim;
  Componente k(sim);
  k.api.Inicializar();
  auto ultimaFuncao = [&] {
    const QStringList l = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    return l.isEmpty() ? QString() : l.last().section(u'|', 1, 1);
  };
  struct Pagamento {
    TKitTEFModalidadePagamento modalidade;
    TKitTEFTiposCartao cartoes;
    const char* funcao;
  };
  for (const Pagamento& p : {Pagamento{tefmpCheque, Cartoes({teftcCredito}), "1"},
                             Pagamento{tefmpCartao, Cartoes({teftcCredito, teftcDebito}), "0"},
                             Pagamento{tefmpCartao, Cartoes({}), "0"},
                             Pagamento{tefmpCarteiraVirtual, Cartoes({teftcDebito}), "122"}}) {
    k.api.EfetuarPagamento(QStringLiteral("9"), 5, p.modalidade, p.cartoes, tefmfAVista);
    EXPECT_EQ(ultimaFuncao(), QLatin1String(p.funcao)) << p.funcao;
  }
  for (const auto& [codigo, funcao] : {std::pair{"0123", "211"}, std::pair{"02", "210"}, std::pair{"03", "200"},
                                       std::pair{"", "200"}}) {
    k.api.CancelarTransacao(QStringLiteral("123"), {}, 0, 5, QLatin1String(codigo), QStringLiteral("REDE"));
    EXPECT_EQ(ultimaFuncao(), QLatin1String(funcao)) << codigo;
  }
  static_cast<TKitTEFAPIClassCliSiTef*>(k.api.TEF())->OperacaoCancelamento = 201;
  k.api.CancelarTransacao(QStringLiteral("123"), {}, 0, 5, QStringLiteral("03"), QStringLiteral("REDE"));
  EXPECT_EQ(ultimaFuncao(), QStringLiteral("201"));
  for (const auto& [limite, segundos] : {std::pair{30000, "30"}, std::pair{500, "5"}, std::pair{60, "60"},
                                        std::pair{1000, "10"}, std::pair{100, "100"}}) {
    sim.LimpaDiario();
    sim.Grava(QStringLiteral("funcao 789\ncmd 30 2967 0 9\nespera 7\ncmd 30 2970 0 9\nespera %1\nfim 0\n").arg(segundos));
    k.api.SetInicializado(false);
    k.api.Inicializar();
    k.api.ObterDadoPinPad(dpCPF, limite);
    EXPECT_EQ(ultimaFuncao(), QStringLiteral("789"));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  }
  try {
    k.api.ObterDadoPinPad(dpNumeroCartao);
    ADD_FAILURE() << "card number captured";
  } catch (const EKitTEFAPIErro& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Captura Tipo: dpNumeroCartao não suportada por: TKitTEFAPIClassCliSiTef"));
  }
}

// The menu options a payment tells the library not to offer: built from its function and financing when
// neither the additional data nor the extra parameters give any, sorted without repeats; extra parameters
// without a number are sent as they are.
TEST(CliSiTef, RestricoesDoPagamentoPorFuncaoEFinanciamento)
{
  const struct {
    const char* nome;
    TKitTEFModalidadePagamento modalidade;
    TKitTEFTiposCartao cartoes;
    TKitTEFModalidadeFinanciamento financiamento;
    const char* dadosAdicionais;
    QStringList extras; // ParamAdicFuncao before the payment
    const char* parametros;
  } casos[] = {
      {"credit at sight", tefmpCartao, Cartoes({teftcCredito}), tefmfAVista, "", {},
       "[10;17;18;27;28;35;36;44;45;3004;3049;3052;3053;3480;3988]"},
      {"any card at sight", tefmpCartao, Cartoes({teftcCredito, teftcDebito}), tefmfAVista, "", {},
       "[17;18;19;27;28;35;36;44;45;3003;3004;3024;3031;3049;3052;3053;3480;3988]"},
      {"debit by the issuer's instalments", tefmpCartao, Cartoes({teftcDebito}), tefmfParceladoEmissor, "", {},
       "[10;16;17;19;24;26;27;34;45;3003;3024;3031;3988]"},
      {"debit by the shop's instalments", tefmpCartao, Cartoes({teftcDebito}), tefmfParceladoEstabelecimento, "", {},
       "[10;16;17;19;24;26;28;34;45;3003;3024;3031;3988]"},
      {"debit post-dated", tefmpCartao, Cartoes({teftcDebito}), tefmfPredatado, "", {},
       "[10;16;19;24;26;27;28;34;3003;3024;3031;3988]"},
      {"voucher without financing", tefmpCartao, Cartoes({teftcVoucher}), tefmfNaoDefinido, "", {}, "[10]"},
      {"cheque without financing", tefmpCheque, Cartoes({}), tefmfNaoDefinido, "", {}, ""},
      {"the additional data", tefmpCartao, Cartoes({teftcDebito}), tefmfAVista, "19;10;19;abc", {}, "[10;19]"},
      {"the additional data and the extras", tefmpCartao, Cartoes({teftcDebito}), tefmfAVista, " [5;7 ",
       {QStringLiteral(" 12 "), QStringLiteral("5]")}, "[5;7;12]"},
      {"no number among them", tefmpCartao, Cartoes({teftcDebito}), tefmfAVista, "abc", {QStringLiteral("X=1")}, "X=1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    Componente k(sim);
    k.api.Inicializar();
    sim.LimpaDiario();
    static_cast<TKitTEFAPIClassCliSiTef*>(k.api.TEF())->ParamAdicFuncao = c.extras;
    k.api.EfetuarPagamento(QStringLiteral("9"), 5, c.modalidade, c.cartoes, c.financiamento, 0, 0,
                           QString::fromUtf8(c.dadosAdicionais));
    const QStringList inicio = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    ASSERT_EQ(inicio.size(), 1);
    EXPECT_EQ(inicio[0].section(u'|', 7), QString::fromUtf8(c.parametros)) << qPrintable(inicio[0]);
  }
}

// The CliSiTef function of each administrative operation and card kind; an operation without one is refused,
// and a code that is no number runs the administrative menu.
TEST(CliSiTef, FuncaoDeCadaOperacaoECartao)
{
  bvtest::CliSiTefSimulada sim;
  Componente k(sim);
  k.api.Inicializar();
  auto ultimaFuncao = [&] {
    const QStringList l = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    return l.isEmpty() ? QString() : l.last().section(u'|', 1, 1);
  };
  for (const auto& [operacao, funcao] :
       {std::pair{tefopPagamento, "0"}, std::pair{tefopAdministrativo, "110"}, std::pair{tefopTesteComunicacao, "111"},
        std::pair{tefopVersao, "111"}, std::pair{tefopFechamento, "999"}, std::pair{tefopCancelamento, "200"},
        std::pair{tefopReimpressao, "112"}, std::pair{tefopPrePago, "314"}, std::pair{tefopPreAutorizacao, "115"},
        std::pair{tefopConsultaSaldo, "600"}, std::pair{tefopConsultaCheque, "1"},
        std::pair{tefopPagamentoConta, "310"}}) {
    k.api.EfetuarAdministrativa(operacao);
    EXPECT_EQ(ultimaFuncao(), QLatin1String(funcao)) << funcao;
  }
  for (const auto& [operacao, nome] : {std::pair{tefopNenhuma, "tefopNenhuma"},
                                       std::pair{tefopRelatResumido, "tefopRelatResumido"},
                                       std::pair{tefopManutencao, "tefopManutencao"}}) {
    sim.LimpaDiario();
    QString erro;
    try {
      k.api.EfetuarAdministrativa(operacao);
    } catch (const EKitTEFAPIErro& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, QStringLiteral("Função Administrativa: %1 não suportada por: TKitTEFAPIClassCliSiTef").arg(QLatin1String(nome)));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).isEmpty());
  }
  for (const auto& [codigo, funcao] : {std::pair{"300", "300"}, std::pair{" 314 ", "314"}, std::pair{"abc", "110"}}) {
    k.api.EfetuarAdministrativa(QLatin1String(codigo));
    EXPECT_EQ(ultimaFuncao(), QLatin1String(funcao)) << codigo;
    // An administrative function runs with no value.
    EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).last().section(u'|', 2, 2), QStringLiteral("0,00"));
  }
  struct Pagamento {
    TKitTEFModalidadePagamento modalidade;
    TKitTEFTiposCartao cartoes;
    const char* funcao;
  };
  for (const Pagamento& p : {Pagamento{tefmpDinheiro, Cartoes({teftcCredito}), "0"},
                             Pagamento{tefmpCartao, Cartoes({teftcVoucher}), "5"},
                             Pagamento{tefmpCartao, Cartoes({teftcFrota}), "7"},
                             Pagamento{tefmpCartao, Cartoes({teftcPrivateLabel}), "15"},
                             Pagamento{tefmpCartao, Cartoes({teftcOutros}), "0"}}) {
    k.api.EfetuarPagamento(QStringLiteral("9"), 5, p.modalidade, p.cartoes, tefmfAVista);
    EXPECT_EQ(ultimaFuncao(), QLatin1String(p.funcao)) << p.funcao;
  }
}

// A handler that fails inside the dialogue ends it after its clean-up: the failure reaches the caller, the
// screens are cleared, the preset answers are gone and the next operation starts.
TEST(CliSiTef, FalhaDeUmEventoNoDialogo)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\ncmd 1 0 0 0 AGUARDE\nfim 0\nfuncao 2\ncmd 30 505 0 2 PARCELAS\nespera 4\nfim 0\n"));
  Componente k(sim);
  k.api.Inicializar();
  k.aoMostrar = [](const QString& m) {
    if (m == u"AGUARDE") throw bv::Exception(QStringLiteral("a tela caiu"));
  };
  QString erro;
  try {
    k.api.EfetuarPagamento(QStringLiteral("9"), 30, tefmpCartao, Cartoes({teftcDebito}), tefmfParceladoEmissor, 3);
  } catch (const std::exception& e) {
    erro = bv::ExceptionMessage(e);
  }
  EXPECT_TRUE(erro.contains(QStringLiteral("a tela caiu"))) << qPrintable(erro);
  EXPECT_TRUE(k.mensagens.contains(QStringLiteral("0|-1|"))) << qPrintable(k.mensagens.join(u'\n'));
  k.aoMostrar = nullptr;
  k.respostasCampo = {QStringLiteral("4")};
  EXPECT_NO_THROW(k.api.EfetuarPagamento(QStringLiteral("9"), 30, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
  EXPECT_EQ(k.campos, QStringList{QStringLiteral("PARCELAS")});
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
}

// The preset answers of an operation whose start the library refuses do not answer the next operation's
// questions.
TEST(CliSiTef, RespostasDeUmaOperacaoRecusadaNaoServemAProxima)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 200 -5\nfuncao 2\ncmd 30 146 0 12 VALOR\nespera 7,00\nfim 0\n"));
  Componente k(sim);
  k.api.Inicializar();
  EXPECT_FALSE(k.api.CancelarTransacao(QStringLiteral("654321"), {}, bv::EncodeDate(2026, 3, 10).Val, 5, {}, {}));
  k.respostasCampo = {QStringLiteral("7,00")};
  k.api.EfetuarPagamento(QStringLiteral("9"), 7, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
  EXPECT_EQ(k.campos, QStringList{QStringLiteral("VALOR")}) << "asked of the operator";
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
}

// A datum typed on the pin pad: the kind's default lengths when none are given, the typed value from field
// 2971 when the function ends well, nothing otherwise.
TEST(CliSiTef, DadoDigitadoNoPinPad)
{
  for (const auto& [fim, lido] : {std::pair{"0", "12345678909"}, std::pair{"-6", ""}}) {
    SCOPED_TRACE(fim);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 789\ncmd 30 2967 0 9\nespera 7\ncmd 30 2968 0 9\nespera 11\ncmd 30 2969 0 9\n"
                             "espera 11\ncmd 30 2970 0 9\nespera 30\ncmd 0 2971 0 0 12345678909\nfim %1\n")
                  .arg(QLatin1String(fim)));
    Componente k(sim);
    k.api.Inicializar();
    EXPECT_EQ(k.api.ObterDadoPinPad(dpCPF, 30000), QLatin1String(lido));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_TRUE(k.campos.isEmpty());
  }
  // Lengths the caller gives are sent as they are; only both at 0 take the kind's defaults.
  for (const auto& [minimo, maximo, enviados] :
       {std::tuple{4, 6, "4|6"}, std::tuple{0, 6, "0|6"}, std::tuple{4, 0, "4|0"}}) {
    SCOPED_TRACE(enviados);
    bvtest::CliSiTefSimulada sim;
    const QString envio = QLatin1String(enviados);
    sim.Grava(QStringLiteral("funcao 789\ncmd 30 2967 0 9\nespera 7\ncmd 30 2968 0 9\nespera %1\ncmd 30 2969 0 9\n"
                             "espera %2\ncmd 30 2970 0 9\nespera 30\ncmd 0 2971 0 0 1234\nfim 0\n")
                  .arg(envio.section(u'|', 0, 0), envio.section(u'|', 1, 1)));
    Componente k(sim);
    k.api.Inicializar();
    EXPECT_EQ(k.api.ObterDadoPinPad(dpCPF, 30000, uint16_t(minimo), uint16_t(maximo)), QStringLiteral("1234"));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  }
}

// A cancellation answers the library's questions for the value, the date and the NSU itself.
TEST(CliSiTef, CancelamentoRespondeValorDataENsu)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 200\ncmd 30 146 0 12 VALOR\nespera 1234,50\ncmd 30 147 0 12 VALOR\nespera 1234,50\n"
                           "cmd 30 515 0 8 DATA\nespera 10032026\ncmd 30 516 0 9 NSU\nespera 654321\n"
                           // A command the driver does not know still gets its field's preset answer.
                           "cmd 99 516 0 0 X\nespera 654321\nfim 0\n"));
  Componente k(sim);
  k.api.Inicializar();
  k.api.CancelarTransacao(QStringLiteral("654321"), QStringLiteral("AUT"),
                          bv::EncodeDate(2026, 3, 10).Val + 0.5, 1234.5, QString(), QStringLiteral("REDE"));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  // The start sends the value with its thousands separator.
  const QStringList inicio = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|200|"));
  ASSERT_EQ(inicio.size(), 1);
  EXPECT_EQ(inicio[0].section(u'|', 2, 2), QStringLiteral("1.234,50"));
  EXPECT_TRUE(k.campos.isEmpty()) << "nothing asked of the operator";
}

// Finishing twice for one document after one function run finishes it once, unless each payment is
// finished on its own, which names the payment.
TEST(CliSiTef, FinalizacaoPorDocumentoOuPorPagamento)
{
  for (const bool individual : {false, true}) {
    SCOPED_TRACE(individual ? "individual" : "por documento");
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100"));
    Componente k(sim, false);
    static_cast<TKitTEFAPIClassCliSiTef*>(k.api.TEF())->FinalizarTransacaoIndividual = individual;
    k.api.Inicializar();
    ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("88"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
    k.api.FinalizarTransacao(tefstsSucessoAutomatico);
    k.api.FinalizarTransacao(tefstsSucessoAutomatico);
    const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    ASSERT_EQ(finaliza.size(), individual ? 2 : 1);
    for (const QString& f : finaliza) {
      EXPECT_TRUE(f.startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|88|"))) << qPrintable(f);
      EXPECT_EQ(f.endsWith(QStringLiteral("|{NumeroPagamentoCupom=0}")), individual) << qPrintable(f);
    }
  }
}

// A document is finished once per function run: the sale's second card payment, under the same document,
// is finished after its own run as well.
TEST(CliSiTef, CadaPagamentoDaVendaFinalizadoAposSuaFuncao)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100") + QStringLiteral("funcao 3\n") + kAprovada.arg("0200"));
  Componente k(sim, false);
  k.api.Inicializar();
  for (const auto cartao : {teftcDebito, teftcCredito}) {
    ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("88"), 12.5, tefmpCartao, Cartoes({cartao}), tefmfAVista));
    k.api.FinalizarTransacao(tefstsSucessoAutomatico);
  }
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 2) << qPrintable(sim.Chamadas().join(u'\n'));
  for (const QString& f : finaliza)
    EXPECT_TRUE(f.startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|88|"))) << qPrintable(f);
}

// Finishing by document alone, the first stored payment of that document decides whether it is finished: a
// first payment the library needs no confirmation of (field 57) is not finished, though a later one is to be.
TEST(CliSiTef, FinalizacaoPorDocumentoDecididaPeloPrimeiroPagamento)
{
  for (const bool primeiroSemConfirmacao : {false, true}) {
    SCOPED_TRACE(primeiroSemConfirmacao ? "first without confirmation" : "second without confirmation");
    const QString sem = QStringLiteral("cmd 0 57 0 0 X\n");
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\n") + (primeiroSemConfirmacao ? sem : QString()) + kAprovada.arg("0100") +
              QStringLiteral("funcao 3\n") + (primeiroSemConfirmacao ? QString() : sem) + kAprovada.arg("0200"));
    Componente k(sim, false);
    k.api.Inicializar();
    for (const auto cartao : {teftcDebito, teftcCredito})
      ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("88"), 12.5, tefmpCartao, Cartoes({cartao}), tefmfAVista));
    ASSERT_EQ(k.api.RespostasTEF().Count(), 2);
    sim.LimpaDiario();
    k.api.FinalizarTransacao(QString(), QString(), QStringLiteral("88"), tefstsSucessoAutomatico);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).size(), primeiroSemConfirmacao ? 0 : 1)
        << qPrintable(sim.Chamadas().join(u'\n'));
  }
}

// Finishing parameters left over before a function start ride on none of its confirmations.
TEST(CliSiTef, ParametrosDeFinalizacaoEsvaziadosNoInicio)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100"));
  Componente k(sim, false);
  k.api.Inicializar();
  static_cast<TKitTEFAPIClassCliSiTef*>(k.api.TEF())->ParamAdicFinalizacao = {QStringLiteral("{Anterior=1}")};
  ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("88"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
  k.api.FinalizarTransacao(tefstsSucessoAutomatico);
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(finaliza[0].section(u'|', 5), QString()) << qPrintable(finaliza[0]);
}

// The program's finishing parameters go joined without a separator, the payment's number after them when
// finishing one payment at a time; that number is taken off the list again afterwards.
TEST(CliSiTef, ParametrosDeFinalizacaoDoProgramaJuntos)
{
  for (const bool individual : {false, true}) {
    SCOPED_TRACE(individual ? "individual" : "por documento");
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100"));
    Componente k(sim, false);
    auto* driver = static_cast<TKitTEFAPIClassCliSiTef*>(k.api.TEF());
    driver->FinalizarTransacaoIndividual = individual;
    k.api.Inicializar();
    ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("88"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
    const QStringList programa{QStringLiteral("{A=1}"), QStringLiteral("{B=2}")};
    driver->ParamAdicFinalizacao = programa;
    k.api.FinalizarTransacao(tefstsSucessoAutomatico);
    const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_EQ(finaliza[0].section(u'|', 5),
              individual ? QStringLiteral("{A=1}{B=2}{NumeroPagamentoCupom=0}") : QStringLiteral("{A=1}{B=2}"));
    EXPECT_EQ(driver->ParamAdicFinalizacao, programa);
  }
}

// Documents finished in one run are matched whole: finishing 1234 does not count as finishing 34, nor 34 as 4.
TEST(CliSiTef, DocumentoFinalizadoComparadoInteiro)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100"));
  Componente k(sim, false);
  k.api.Inicializar();
  ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("88"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
  sim.LimpaDiario();
  for (const char* d : {"1234", "34", "4", "34"})
    k.api.FinalizarTransacao(QString(), QString(), QLatin1String(d), tefstsSucessoAutomatico);
  QStringList documentos;
  for (const QString& f : sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"))) documentos << f.section(u'|', 2, 2);
  EXPECT_EQ(documentos, (QStringList{QStringLiteral("1234"), QStringLiteral("34"), QStringLiteral("4")}));
}

// A stored transaction the library marked as needing no confirmation (field 56, 57 or 58) is not finished,
// whether it is found by its NSU or by its document; field 110 after it marks it to be finished again.
TEST(CliSiTef, FinalizacaoSoDoQueAguardaConfirmacao)
{
  const struct {
    const char* campos;
    int finalizacoes;
  } casos[] = {{"", 1}, {"cmd 0 57 0 0 X\n", 0}, {"cmd 0 58 0 0 X\ncmd 0 110 0 0 X\n", 1}};
  for (const bool porDocumento : {false, true})
    for (const auto& c : casos) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(porDocumento ? u"documento" : u"NSU", QString::fromUtf8(c.campos)).toStdString());
      bvtest::CliSiTefSimulada sim;
      sim.Grava(QStringLiteral("funcao 2\n") + QString::fromUtf8(c.campos) + kAprovada.arg("0100"));
      Componente k(sim, false);
      k.api.Inicializar();
      k.api.EfetuarPagamento(QStringLiteral("88"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista);
      ASSERT_GE(k.api.RespostasTEF().AcharTransacao(QStringLiteral("REDE TESTE"), QStringLiteral("123456"), {}), 0);
      if (porDocumento)
        k.api.FinalizarTransacao(QString(), QString(), QStringLiteral("88"), tefstsSucessoAutomatico);
      else
        k.api.FinalizarTransacao(tefstsSucessoAutomatico);
      EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).size(), c.finalizacoes);
    }
}

// A transaction the store does not know is finished under the sale's identifier and its time; undoing sends 0.
TEST(CliSiTef, FinalizacaoSemRespostaGuardada)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 2\n") + kAprovada.arg("0100"));
  Componente k(sim, false);
  k.api.Inicializar();
  ASSERT_TRUE(k.api.EfetuarPagamento(QStringLiteral("88"), 12.5, tefmpCartao, Cartoes({teftcDebito}), tefmfAVista));
  const QDateTime quando = bv::ToQDateTime(double(k.api.RespostasTEF().DataHoraIdentificador()));
  k.api.FinalizarTransacao(QStringLiteral("OUTRA"), QStringLiteral("999"), QString(), tefstsErroDiverso);
  // The document noted as finished is the one passed (none here): the identifier is not, so it goes again.
  k.api.FinalizarTransacao(QStringLiteral("OUTRA"), QStringLiteral("999"), QString(), tefstsErroDiverso);
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 2) << qPrintable(finaliza.join(u'\n'));
  EXPECT_EQ(finaliza[1], finaliza[0]);
  EXPECT_EQ(finaliza[0], QStringLiteral("FinalizaFuncaoSiTefInterativo|0|88|%1|%2|")
                             .arg(quando.toString(QStringLiteral("yyyyMMdd")), quando.toString(QStringLiteral("HHmmss"))));
}

// A transaction of an earlier run found by its NSU is finished under its own date and time, not the new
// start's, and, one payment at a time, under its own payment number.
TEST(CliSiTef, FinalizacaoDaGuardadaPelaSuaDataEPagamento)
{
  for (const auto& [individual, parametros] :
       {std::pair{false, ""}, std::pair{true, "{NumeroPagamentoCupom=2}"}}) {
    SCOPED_TRACE(individual);
    bvtest::CliSiTefSimulada sim;
    QDir().mkpath(sim.PastaTrabalho());
    TKitTEFRespCliSiTef r;
    r.Conteudo.GravaInformacao(899, 100, QStringLiteral("CRT"));
    r.Conteudo.GravaInformacao(899, 102, QStringLiteral("77"));
    r.Conteudo.GravaInformacao(899, 105, QStringLiteral("True"));
    r.Conteudo.GravaInformacao(899, 106, QStringLiteral("20260310101500"));
    r.Conteudo.GravaInformacao(899, 110, QStringLiteral("2"));
    r.Conteudo.GravaInformacao(899, 1, QStringLiteral("N"));
    r.GravaInformacao(134, "123456");
    r.GravaInformacao(156, "REDE");
    r.GravaInformacao(161, "2");
    r.GravaInformacao(121, "VIA CLIENTE");
    r.Conteudo.GravarArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_000.tef"));
    Componente k(sim, false);
    static_cast<TKitTEFAPIClassCliSiTef*>(k.api.TEF())->FinalizarTransacaoIndividual = individual;
    ASSERT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenPerguntar));
    k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp&, const QString&) {
      k.api.ResolverTransacaoPendente(tefstsSucessoManual);
    };
    k.api.Inicializar();
    EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")),
              QStringList{QStringLiteral("FinalizaFuncaoSiTefInterativo|1|77|20260310|101500|") + QLatin1String(parametros)});
  }
}

TEST(CliSiTef, Inicializacao)
{
  bvtest::CliSiTefSimulada sim;
  Componente k(sim);
  k.api.DadosTerminal.PortaPinPad = QStringLiteral("COM3");
  k.api.DadosAutomacao.SetNomeAplicacao(QStringLiteral("  Caixa "));
  k.api.DadosAutomacao.SetVersaoAplicacao(QStringLiteral(" 2.1"));
  k.api.DadosEstabelecimento.CNPJ = QStringLiteral("X");
  k.api.DadosAutomacao.CNPJSoftwareHouse = QStringLiteral("Y");
  k.api.DadosAutomacao.MensagemPinPad = QStringLiteral("  TEF BRIVANT");
  k.api.Inicializar();
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")),
            QStringList{QStringLiteral("ConfiguraIntSiTefInterativoEx|localhost|00000000|SE000001|0|"
                                       "[PortaPinPad=3;VersaoAutomacaoCielo=Caixa2.1  ];[ParmsClient=1=X;2=Y]")});
  EXPECT_EQ(sim.Chamadas(QStringLiteral("EscreveMensagemPermanentePinPad|")),
            QStringList{QStringLiteral("EscreveMensagemPermanentePinPad|  TEF BRIVANT")});
  for (const char* linha : {"Ajustando IP para: localhost", "Ajustando CodLoja para: 00000000",
                            "Ajustando NumeroTerminal para: SE000001"})
    EXPECT_TRUE(k.log.contains(QLatin1String(linha))) << linha;
  EXPECT_TRUE(k.api.VerificarPresencaPinPad());
  EXPECT_EQ(k.api.VersaoAPI(), QStringLiteral("6.2.115.40 r1 (simulada)"));
  k.api.ExibirMensagemPinPad(QStringLiteral("12345678901234567890"));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("EscreveMensagemPinPad|")).value(0),
            QStringLiteral("EscreveMensagemPinPad|12345678901234567890            "));
  // A setting protected while started.
  EXPECT_THROW(k.api.SetDiretorioTrabalho(QStringLiteral("/tmp/outro")), EKitTEFAPIErro);
  EXPECT_NO_THROW(k.api.SetDiretorioTrabalho(sim.PastaTrabalho()));
  // Without a port the library looks for the pin pad on USB.
  sim.LimpaDiario();
  Componente semPorta(sim);
  semPorta.api.Inicializar();
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).value(0).contains(QStringLiteral("[PortaPinPad=AUTO_USB;")))
      << qPrintable(sim.Chamadas().join(u'\n'));
}

// Production: reached by the environment, by the gateway's address or by communication parameters; the store
// and terminal codes then required, the gateway the default address, the external communication first.
TEST(CliSiTef, InicializacaoEmProducao)
{
  const QString gateway = QStringLiteral("gateway.tef.exemplo");
  const struct {
    const char* nome;
    TKitTEFAPIAmbiente ambiente;
    const char* ip;
    const char* loja;
    const char* terminal;
    const char* comunicacao;
    bool trace, vias;
    const char* erro;
    QString configura; // the library's configuration call, "" when none
    const char* linhaLog;
  } casos[] = {
      {"no store code", ambProducao, "", "", "T1", "", false, false, "Código de Loja não informado", QString(),
       "Validando Loja e Terminal para ambiente de producao"},
      {"no terminal", ambProducao, "", "L1", "", "", false, false, "Código de Terminal não informado", QString(),
       "Validando Loja e Terminal para ambiente de producao"},
      {"neither", ambProducao, "", "", "", "", false, false, "Código de Loja não informado", QString(),
       "Validando Loja e Terminal para ambiente de producao"},
      {"a registration token", ambHomologacao, "", "L1", "T1", "1234-5678-9012-3456", false, false, "",
       QStringLiteral("ConfiguraIntSiTefInterativoEx|gateway.tef.exemplo|L1|T1|0|[PortaPinPad=AUTO_USB;"
                      "VersaoAutomacaoCielo=KIT 10101];[TipoComunicacaoExterna=TLSGWP;TokenRegistro=1234-5678-9012-3456]"),
       "\"ParamComunicacao\" Informado, mudando para ambiente de producao"},
      {"the gateway's address, its own communication", ambNaoDefinido, "GATEWAY.tef.exemplo", "L1", "T1",
       "TipoComunicacaoExterna=SSL;Porta=4096", true, true, "",
       QStringLiteral("ConfiguraIntSiTefInterativoEx|GATEWAY.tef.exemplo|L1|T1|0|[PortaPinPad=AUTO_USB;HabilitaTrace=1;"
                      "MultiplosCupons=1;VersaoAutomacaoCielo=KIT 10101];[TipoComunicacaoExterna=SSL;Porta=4096]"),
       "\"EnderecoIP\" informado é de Producao, mudando ambiente"},
      // A text that holds a token but is more than one is split as any other.
      {"a token inside other text", ambProducao, "10.0.0.1", "L1", "T1", "Token=1234-5678-9012-3456", false, false, "",
       QStringLiteral("ConfiguraIntSiTefInterativoEx|10.0.0.1|L1|T1|0|[PortaPinPad=AUTO_USB;"
                      "VersaoAutomacaoCielo=KIT 10101];[TipoComunicacaoExterna=TLSGWP;Token=1234-5678-9012-3456]"),
       "Validando Loja e Terminal para ambiente de producao"},
      {"production without communication parameters", ambProducao, "10.0.0.1", "L1", "T1", "", false, false, "",
       QStringLiteral("ConfiguraIntSiTefInterativoEx|10.0.0.1|L1|T1|0|[PortaPinPad=AUTO_USB;"
                      "VersaoAutomacaoCielo=KIT 10101];[TipoComunicacaoExterna=TLSGWP]"),
       "Validando Loja e Terminal para ambiente de producao"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    Componente k(sim);
    dynamic_cast<TKitTEFAPIClassCliSiTef&>(*k.api.TEF()).EnderecoGatewayProducao = gateway;
    auto& t = k.api.DadosTerminal;
    t.Ambiente = c.ambiente;
    t.EnderecoServidor = QLatin1String(c.ip);
    t.CodEmpresa = QLatin1String(c.loja);
    t.CodTerminal = QLatin1String(c.terminal);
    t.ParamComunicacao = QLatin1String(c.comunicacao);
    t.GravarLogTEF = c.trace;
    k.api.DadosAutomacao.SuportaViasDiferenciadas = c.vias;
    QString erro;
    try {
      k.api.Inicializar();
    } catch (const EKitTEFAPIErro& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, QString::fromUtf8(c.erro));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")),
              c.configura.isEmpty() ? QStringList() : QStringList{c.configura});
    EXPECT_TRUE(k.log.contains(QString::fromUtf8(c.linhaLog))) << qPrintable(k.log.join(u'\n'));
  }
}

// The store code falls back on the branch's; the client value names only the company numbers given; a
// configuration the library refuses ends the start with the library's reason.
TEST(CliSiTef, LojaDaFilialValorDoClienteEConfiguracaoRecusada)
{
  const struct {
    const char* nome;
    const char* roteiro;
    const char* empresa;
    const char* filial;
    const char* cnpj;
    const char* softwareHouse;
    const char* configura; // the call after the server address
    const char* erro;
  } casos[] = {
      {"the branch's code", "", "  ", " F9 ", "", "", "|F9|SE000001|0|[PortaPinPad=AUTO_USB;VersaoAutomacaoCielo=KIT 10101]",
       ""},
      {"the company's code first", "", "E1", "F9", "", "", "|E1|SE000001|0|[PortaPinPad=AUTO_USB;VersaoAutomacaoCielo=KIT 10101]",
       ""},
      {"the software house alone", "", "", "", "", "Y",
       "|00000000|SE000001|0|[PortaPinPad=AUTO_USB;VersaoAutomacaoCielo=KIT 10101];[ParmsClient=2=Y]", ""},
      {"the establishment alone", "", "", "", "X", "",
       "|00000000|SE000001|0|[PortaPinPad=AUTO_USB;VersaoAutomacaoCielo=KIT 10101];[ParmsClient=1=X]", ""},
      {"refused by the library", "configura 2\n", "", "", "", "",
       "|00000000|SE000001|0|[PortaPinPad=AUTO_USB;VersaoAutomacaoCielo=KIT 10101]", "Código da loja inválido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QString::fromUtf8(c.roteiro));
    Componente k(sim);
    k.api.DadosTerminal.CodEmpresa = QString::fromUtf8(c.empresa);
    k.api.DadosTerminal.CodFilial = QString::fromUtf8(c.filial);
    k.api.DadosEstabelecimento.CNPJ = QString::fromUtf8(c.cnpj);
    k.api.DadosAutomacao.CNPJSoftwareHouse = QString::fromUtf8(c.softwareHouse);
    QString erro;
    try {
      k.api.Inicializar();
    } catch (const EKitTEFAPIErro& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, QString::fromUtf8(c.erro));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")),
              QStringList{QStringLiteral("ConfiguraIntSiTefInterativoEx|localhost") + QString::fromUtf8(c.configura)});
    EXPECT_EQ(k.api.Inicializado(), !*c.erro);
  }
}

// An administrative answer authorised in the dialogue gets its backup file only when it carries a receipt; a
// cancellation gets it with or without one, to be confirmed.
TEST(CliSiTef, CopiaDeSegurancaDaAdministrativaSoComComprovante)
{
  const struct {
    bool cancelamento;
    const char* roteiro;
    bool copia;
    const char* confirmar; // line 899-105 of the backup
  } casos[] = {
      {false, "cmd 0 133 0 0 1\ncmd 1 0 0 0 VEJA\nfim 0\n", false, ""},
      {false, "cmd 0 121 0 0 VIA\\r\\n\ncmd 0 133 0 0 1\ncmd 1 0 0 0 VEJA\nfim 0\n", true, "False"},
      {true, "cmd 0 133 0 0 1\ncmd 1 0 0 0 VEJA\nfim 0\n", true, "True"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.roteiro);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QLatin1String(c.cancelamento ? "funcao 200\n" : "funcao 110\n") + QLatin1String(c.roteiro));
    Componente k(sim);
    k.api.Inicializar();
    int vistas = 0;
    bool existia = false;
    QString confirmar;
    k.aoMostrar = [&](const QString& m) {
      if (m != u"VEJA") return;
      ++vistas;
      existia = QFileInfo::exists(sim.PastaTrabalho() + QStringLiteral("Kit_999.tef"));
      if (!existia) return;
      TKitTEFRespCliSiTef backup;
      backup.LeArquivo(sim.PastaTrabalho() + QStringLiteral("Kit_999.tef"));
      confirmar = backup.Conteudo.LeInformacao(899, 105).AsString;
    };
    if (c.cancelamento)
      k.api.CancelarTransacao(QStringLiteral("123"), {}, 0, 5, {}, QStringLiteral("REDE"));
    else
      k.api.EfetuarAdministrativa(tefopAdministrativo);
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(existia, c.copia);
    // An administrative backup is not one to confirm at the next start; a cancellation's is.
    EXPECT_EQ(confirmar, QLatin1String(c.confirmar));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  }
}

// The configuration entries the program gives win over the driver's; the driver's own follow the settings of
// each start.
TEST(CliSiTef, ParametrosDaConfiguracaoACadaInicio)
{
  bvtest::CliSiTefSimulada sim;
  Componente k(sim);
  auto& driver = dynamic_cast<TKitTEFAPIClassCliSiTef&>(*k.api.TEF());
  k.api.DadosTerminal.PortaPinPad = QStringLiteral("COM3");
  k.api.Inicializar();
  k.api.DesInicializar();
  k.api.DadosTerminal.PortaPinPad = QStringLiteral("COM5");
  driver.ParamAdicConfig.SetValues(QStringLiteral("VersaoAutomacaoCielo"), QStringLiteral("MINHA"));
  driver.ParamAdicConfig.SetValues(QStringLiteral("ParmsClient"), QStringLiteral("1=Z"));
  // The program's client entry stands alone: none is built from the company's number.
  k.api.DadosEstabelecimento.CNPJ = QStringLiteral("X");
  k.api.Inicializar();
  const QStringList configura = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|"));
  ASSERT_EQ(configura.size(), 2);
  EXPECT_TRUE(configura[0].endsWith(QStringLiteral("|[PortaPinPad=3;VersaoAutomacaoCielo=KIT 10101]"))) << qPrintable(configura[0]);
  EXPECT_TRUE(configura[1].endsWith(QStringLiteral("|[VersaoAutomacaoCielo=MINHA;ParmsClient=1=Z;PortaPinPad=5]")))
      << qPrintable(configura[1]);
  // Started already: the library is not configured again.
  k.api.Inicializar();
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).size(), 2);
}

// The pin pad's port: the number its digits form when above 0, else the trimmed name as it is; none, AUTO_USB.
TEST(CliSiTef, PortaDoPinPadPeloNumeroDoNome)
{
  const std::pair<const char*, const char*> portas[] = {
      {"COM3", "3"}, {" COM12 ", "12"}, {"a1b2", "12"}, {" USB ", "USB"}, {"COM0", "COM0"}, {"", "AUTO_USB"}};
  for (const auto& [porta, enviada] : portas) {
    SCOPED_TRACE(porta);
    bvtest::CliSiTefSimulada sim;
    Componente k(sim);
    k.api.DadosTerminal.PortaPinPad = QString::fromUtf8(porta);
    k.api.Inicializar();
    const QStringList configura = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|"));
    ASSERT_EQ(configura.size(), 1);
    EXPECT_TRUE(configura[0].contains(QStringLiteral("|[PortaPinPad=%1;").arg(QLatin1String(enviada))))
        << qPrintable(configura[0]);
  }
}

// The automation's name and version go five characters each, the kit's own text only when both are blank; the
// pin pad's standing message is sent only when something but blanks is left of it.
TEST(CliSiTef, VersaoDaAutomacaoEMensagemPermanente)
{
  const struct {
    const char* nome;
    const char* versao;
    const char* mensagem;
    const char* cielo;
    QStringList permanente;
  } casos[] = {
      {"Caixa", "", "", "Caixa     ", {}},
      {"CaixaPDV", "12.3.45", "", "Caixa12.3.", {}}, // both cut to five
      {"", "2.1", "   ", "     2.1  ", {}},
      {"", "", " | ", "KIT 10101", {}},
      {"", "", " A", "KIT 10101", {QStringLiteral("EscreveMensagemPermanentePinPad| A")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cielo);
    bvtest::CliSiTefSimulada sim;
    Componente k(sim);
    k.api.DadosAutomacao.SetNomeAplicacao(QLatin1String(c.nome));
    k.api.DadosAutomacao.SetVersaoAplicacao(QLatin1String(c.versao));
    k.api.DadosAutomacao.MensagemPinPad = QLatin1String(c.mensagem);
    k.api.Inicializar();
    const QStringList configura = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|"));
    ASSERT_EQ(configura.size(), 1);
    EXPECT_TRUE(configura[0].endsWith(QStringLiteral(";VersaoAutomacaoCielo=%1]").arg(QLatin1String(c.cielo))))
        << qPrintable(configura[0]);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EscreveMensagemPermanentePinPad|")), c.permanente);
  }
}

// The automation's names are kept trimmed and at most 128 characters long; the merchant's name trimmed.
TEST(CliSiTef, TheAutomationNamesAreTrimmedAndCut)
{
  TKitTEFAPIDadosAutomacao a;
  TKitTEFAPIDadosEstabelecimento e;
  const QString longo = QString(130, u'x');
  const struct {
    const char* nome;
    std::function<void(const QString&)> grava;
    std::function<QString()> le;
  } campos[] = {
      {"NomeSoftwareHouse", [&](const QString& v) { a.SetNomeSoftwareHouse(v); }, [&] { return a.NomeSoftwareHouse(); }},
      {"NomeAplicacao", [&](const QString& v) { a.SetNomeAplicacao(v); }, [&] { return a.NomeAplicacao(); }},
      {"VersaoAplicacao", [&](const QString& v) { a.SetVersaoAplicacao(v); }, [&] { return a.VersaoAplicacao(); }},
  };
  for (const auto& c : campos) {
    SCOPED_TRACE(c.nome);
    c.grava(QStringLiteral("  Loja  Kit \t"));
    EXPECT_EQ(c.le(), QStringLiteral("Loja  Kit"));
    c.grava(QStringLiteral(" ") + longo + QStringLiteral(" "));
    EXPECT_EQ(c.le(), QString(128, u'x'));
  }
  e.SetRazaoSocial(QStringLiteral("  Mercado ") + longo + QStringLiteral(" "));
  EXPECT_EQ(e.RazaoSocial(), QStringLiteral("Mercado ") + longo);
}

TEST(CliSiTef, BibliotecaAusenteOuIncompleta)
{
  TKitTEFCliSiTefAPI b;
  b.PathDLL = QStringLiteral("/nao/existe/");
  EXPECT_EQ(b.NomeCompleto(), QStringLiteral("/nao/existe/libclisitef.so"));
  try {
    b.SetInicializada(true);
    FAIL();
  } catch (const EKitTEFCliSiTef& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erro ao carregar método \"ConfiguraIntSiTefInterativoEx\" da biblioteca: "
                                          "/nao/existe/libclisitef.so"));
  }
  EXPECT_FALSE(b.Inicializada());
  // The stand-in lacks the optional entry points: it loads, and they answer their neutral values.
  TKitTEFCliSiTefAPI s;
  QStringList log;
  s.OnGravarLog = [&](const QString& l, bool&) { log << l; };
  s.PathDLL = bvtest::CliSiTefSimulada::PastaBiblioteca();
  s.SetInicializada(true);
  EXPECT_TRUE(s.Inicializada());
  // The library's name, then each entry point in its order, a missing optional one said under it.
  const QString nomeSimulada = s.NomeCompleto();
  const auto ausente = [&](const char* nome) {
    return QStringLiteral("     Método não obrigatório: %1 não encontrado na biblioteca: %2")
        .arg(QLatin1String(nome), nomeSimulada);
  };
  EXPECT_EQ(log, (QStringList{QStringLiteral("TKitTEFCliSiTefAPI.LoadDLLFunctions - ") + nomeSimulada,
                              QStringLiteral("   ConfiguraIntSiTefInterativoEx"), QStringLiteral("   IniciaFuncaoSiTefInterativo"),
                              QStringLiteral("   ContinuaFuncaoSiTefInterativo"), QStringLiteral("   FinalizaFuncaoSiTefInterativo"),
                              QStringLiteral("   EscreveMensagemPermanentePinPad"), QStringLiteral("   EscreveMensagemPinPad"),
                              QStringLiteral("   ObtemQuantidadeTransacoesPendentes"),
                              QStringLiteral("   ValidaCampoCodigoEmBarras"), QStringLiteral("   EnviaRecebeSiTefDireto"),
                              QStringLiteral("   VerificaPresencaPinPad"), QStringLiteral("   ObtemVersao"),
                              QStringLiteral("   KeepAlivePinPad"), ausente("KeepAlivePinPad"),
                              QStringLiteral("   ObtemDadoPinPadDiretoEx"), ausente("ObtemDadoPinPadDiretoEx"),
                              QStringLiteral("   LeDigitoPinPad"), ausente("LeDigitoPinPad"),
                              QStringLiteral("   LeSimNaoPinPad"), QStringLiteral("   ObtemInformacoesPinPad"),
                              ausente("ObtemInformacoesPinPad")}))
      << qPrintable(log.join(u'\n'));
  EXPECT_EQ(s.LeDigitoPinPad(QStringLiteral("X")), QString());
  EXPECT_EQ(s.ObtemDadoPinPadDiretoEx(4, {}, {}), QString());
  EXPECT_TRUE(s.VerificaPresencaPinPad());
  // An absent optional entry point answers its neutral value and leaves no line.
  log.clear();
  QString info = QStringLiteral("antes");
  EXPECT_EQ(s.ObtemInformacoesPinPad(info), -1);
  EXPECT_EQ(info, QString());
  EXPECT_EQ(s.ObtemDadoPinPadDiretoEx(1, QStringLiteral("K"), QStringLiteral("I")), QString());
  EXPECT_EQ(s.LeDigitoPinPad(QStringLiteral("X")), QString());
  EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join(u'\n'));
  {
    // Without the yes/no question the answer is -1, with no line either.
    TKitTEFCliSiTefAPI n;
    n.PathDLL = QStringLiteral(BV_PASTA_CLISITEF_SEMSIMNAO);
    n.SetInicializada(true);
    n.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    EXPECT_EQ(n.LeSimNaoPinPad(QStringLiteral("CONFIRMA?")), -1);
    EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join(u'\n'));
  }
  // Loaded once; unloading twice says so once.
  log.clear();
  s.SetInicializada(true);
  EXPECT_TRUE(log.isEmpty());
  s.SetInicializada(false);
  s.SetInicializada(false);
  EXPECT_EQ(log, QStringList{QStringLiteral("TKitTEFCliSiTefAPI.UnLoadDLLFunctions")});
  // Freed while loaded: unloaded without a line, its log handler (the component's, perhaps being freed too)
  // no longer called.
  log.clear();
  {
    TKitTEFCliSiTefAPI d;
    d.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    d.PathDLL = bvtest::CliSiTefSimulada::PastaBiblioteca();
    d.SetInicializada(true);
    log.clear();
  }
  EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join(u'\n'));
  // The library's name: by itself without a folder, one separator before it with one.
  for (const auto& [pasta, nome] : {std::pair{"", "libclisitef.so"}, std::pair{"/opt/tef", "/opt/tef/libclisitef.so"},
                                    std::pair{"/opt/tef/", "/opt/tef/libclisitef.so"}}) {
    b.PathDLL = QLatin1String(pasta);
    EXPECT_EQ(b.NomeCompleto(), QLatin1String(nome)) << pasta;
  }
}

// The binding's failure routine logs and raises a message; an empty or blank one is no failure at all.
TEST(CliSiTef, FalhaDaBibliotecaSoComMensagem)
{
  for (const auto& [msg, falha] : {std::pair{"", false}, std::pair{"   ", false}, std::pair{"\t\n", false},
                                   std::pair{" sem biblioteca ", true}}) {
    SCOPED_TRACE(msg);
    TKitTEFCliSiTefAPI b;
    QStringList log;
    b.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    const QString texto = QLatin1String(msg);
    try {
      b.LevantarErroBiblioteca(texto);
      EXPECT_FALSE(falha) << "no failure raised";
    } catch (const EKitTEFCliSiTef& e) {
      EXPECT_TRUE(falha) << "raised for a blank message";
      EXPECT_EQ(e.Message(), texto);
    }
    EXPECT_EQ(log, falha ? QStringList{QStringLiteral("EKitTEFCliSiTef: ") + texto} : QStringList{});
  }
}

// Without KeepAlivePinPad the presence is asked of VerificaPresencaPinPad and holds only for exactly 1; a
// direct exchange that fails receives nothing, whatever the library left in its buffer; a library without
// ObtemVersao does not load.
TEST(CliSiTef, PresencaEnvioDiretoEFuncaoObrigatoriaAusente)
{
  for (const auto& [resultado, presente] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
    SCOPED_TRACE(resultado);
    bvtest::CliSiTefSimulada sim;
    sim.Grava(QStringLiteral("presenca %1\nenviarecebe -3 RESTO DE OUTRA TROCA\nversao -5\n").arg(resultado));
    TKitTEFCliSiTefAPI b;
    b.PathDLL = bvtest::CliSiTefSimulada::PastaBiblioteca();
    ASSERT_EQ(b.ConfiguraIntSiTefInterativo(QStringLiteral("ip"), QStringLiteral("loja"), QStringLiteral("t"), 0, {}), 0);
    QStringList log;
    b.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    EXPECT_EQ(b.VerificaPresencaPinPad(), presente);
    EXPECT_EQ(log, (QStringList{QStringLiteral("- VerificaPresencaPinPad"), QStringLiteral("  Ret: %1").arg(resultado)}));
    b.OnGravarLog = nullptr;
    EXPECT_EQ(sim.Chamadas(QStringLiteral("VerificaPresencaPinPad")).size(), 1);
    QString rx = QStringLiteral("antes");
    int16_t codigo = 7;
    EXPECT_EQ(b.EnviaRecebeSiTefDireto(1, 2, 0, QStringLiteral("dados"), rx, &codigo, 5, QStringLiteral("1"), false,
                                       QStringLiteral("op")),
              -3);
    EXPECT_EQ(rx, QString());
    // A version asked with a refusal gives both texts empty.
    QString v1 = QStringLiteral("x"), v2 = QStringLiteral("y");
    EXPECT_EQ(b.ObtemVersao(v1, v2), -5);
    EXPECT_EQ(v1, QString());
    EXPECT_EQ(v2, QString());
  }
  TKitTEFCliSiTefAPI v;
  QStringList log;
  v.OnGravarLog = [&](const QString& l, bool&) { log << l; };
  v.PathDLL = QStringLiteral(BV_PASTA_CLISITEF_SEMVERSAO);
  const QString nome = v.PathDLL + QStringLiteral("/libclisitef.so");
  try {
    v.SetInicializada(true);
    ADD_FAILURE() << "loaded without ObtemVersao";
  } catch (const EKitTEFCliSiTef& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erro ao carregar método \"ObtemVersao\" da biblioteca: ") + nome);
  }
  EXPECT_FALSE(v.Inicializada());
  EXPECT_TRUE(log.contains(QStringLiteral("EKitTEFCliSiTef: Erro ao carregar método \"ObtemVersao\" da biblioteca: ") + nome));
  // A second attempt looks up only what is still missing.
  log.clear();
  EXPECT_THROW(v.SetInicializada(true), EKitTEFCliSiTef);
  EXPECT_EQ(log, (QStringList{QStringLiteral("TKitTEFCliSiTefAPI.LoadDLLFunctions - ") + nome,
                              QStringLiteral("   ObtemVersao"),
                              QStringLiteral("EKitTEFCliSiTef: Erro ao carregar método \"ObtemVersao\" da biblioteca: ") +
                                  nome}));
  EXPECT_FALSE(v.Inicializada());
}

// The direct exchange hands the library every argument (the data's length plus one, the 20001-byte buffer, the
// kind 1 only when confirming, the date and time of the call) and keeps the counted bytes right-trimmed; the
// bar-code check passes the caller's type through; neither leaves a log line.
TEST(CliSiTef, EnvioDiretoECodigoDeBarrasSemLog)
{
  bvtest::CliSiTefSimulada sim;
  TKitTEFCliSiTefAPI b;
  QStringList log;
  b.OnGravarLog = [&](const QString& l, bool&) { log << l; };
  b.PathDLL = bvtest::CliSiTefSimulada::PastaBiblioteca();
  b.SetInicializada(true);
  log.clear();
  for (const auto& [confirmar, tipo] : {std::pair{true, "1"}, std::pair{false, "0"}}) {
    SCOPED_TRACE(tipo);
    sim.LimpaDiario();
    QString rx = QStringLiteral("antes");
    int16_t codigo = 7;
    const QDate antes = QDate::currentDate();
    EXPECT_EQ(b.EnviaRecebeSiTefDireto(3, 240, 12, QStringLiteral("ABCDE"), rx, &codigo, 30, QStringLiteral("77"),
                                       confirmar, QStringLiteral("op")),
              4);
    const QDate depois = QDate::currentDate();
    EXPECT_EQ(rx, QStringLiteral("OK"));
    EXPECT_EQ(codigo, 0);
    const QStringList chamadas = sim.Chamadas(QStringLiteral("EnviaRecebeSiTefDireto|"));
    ASSERT_EQ(chamadas.size(), 1);
    const QStringList a = chamadas.first().split(u'|');
    ASSERT_EQ(a.size(), 14) << qPrintable(chamadas.first());
    EXPECT_EQ(a.mid(1, 9), (QStringList{QStringLiteral("3"), QStringLiteral("240"), QStringLiteral("12"),
                                        QStringLiteral("ABCDE"), QStringLiteral("6"), QStringLiteral("20001"),
                                        QStringLiteral("7"), QStringLiteral("30"), QStringLiteral("77")}));
    EXPECT_TRUE(a[10] == antes.toString(QStringLiteral("yyyyMMdd")) || a[10] == depois.toString(QStringLiteral("yyyyMMdd")))
        << qPrintable(a[10]);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3])[0-5][0-9][0-5][0-9]$")).match(a[11]).hasMatch())
        << qPrintable(a[11]);
    EXPECT_EQ(a.mid(12), (QStringList{QStringLiteral("op"), QLatin1String(tipo)}));
  }
  int16_t tipo = 5;
  EXPECT_EQ(b.ValidaCampoCodigoEmBarras(QStringLiteral("34191790010104351004791020150008291070026000"), &tipo), 1);
  EXPECT_EQ(tipo, 2);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ValidaCampoCodigoEmBarras|")),
            QStringList{QStringLiteral("ValidaCampoCodigoEmBarras|34191790010104351004791020150008291070026000|5")});
  EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join(u'\n'));
}

// Each call to the library leaves its line before and its answer after, the handler always asked afresh; the
// library is called with what it was given.
TEST(CliSiTef, CadaChamadaRegistraAntesEDepois)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("funcao 3\ncmd 1 5005 0 0 APROVADA\ncmd 21 500 4 8 MENU\nfim 0\n"));
  TKitTEFCliSiTefAPI b;
  QStringList log;
  b.OnGravarLog = [&](const QString& l, bool& tratado) {
    EXPECT_FALSE(tratado) << qPrintable(l);
    tratado = true;
    log << l;
  };
  b.PathDLL = bvtest::CliSiTefSimulada::PastaBiblioteca();
  b.SetInicializada(true);
  log.clear();
  const int32_t configura = b.ConfiguraIntSiTefInterativo(QStringLiteral("127.0.0.1"), QStringLiteral("00000000"),
                                                          QStringLiteral("SE000001"), 3, QStringLiteral("[P=1]"));
  const int32_t inicia = b.IniciaFuncaoSiTefInterativo(3, QStringLiteral("10,00"), QStringLiteral("123"),
                                                       QStringLiteral("20250310"), QStringLiteral("143000"),
                                                       QStringLiteral("caixa"), QStringLiteral("{x}"));
  int32_t comando = 0, campo = 0;
  int16_t minimo = 0, maximo = 0;
  char buffer[64] = "RESPOSTA";
  const int32_t continua = b.ContinuaFuncaoSiTefInterativo(comando, campo, minimo, maximo, buffer, sizeof buffer, 0);
  b.FinalizaFuncaoSiTefInterativo(1, QStringLiteral("123"), QStringLiteral("20250310"), QStringLiteral("143001"),
                                  QString());
  const int32_t pendentes = b.ObtemQuantidadeTransacoesPendentes(bv::EncodeDate(2025, 3, 10), QStringLiteral("123"));
  const int32_t simNao = b.LeSimNaoPinPad(QStringLiteral("CONFIRMA?"));
  const int32_t mensagem = b.EscreveMensagemPinPad(QStringLiteral("OLA"));
  const int32_t permanente = b.DefineMensagemPermanentePinPad(QStringLiteral("LIVRE"));
  QString v1, v2;
  EXPECT_EQ(b.ObtemVersao(v1, v2), 0);
  EXPECT_EQ(v1, QStringLiteral("6.2.115.40 r1 (simulada)"));
  EXPECT_EQ(log, (QStringList{
                     QStringLiteral("- ConfiguraIntSiTefInterativoEx - EnderecoIP:127.0.0.1, CodigoLoja:00000000, "
                                    "NumeroTerminal:SE000001, ConfiguraResultado:3, ParametrosAdicionais: [P=1]"),
                     QStringLiteral("  Ret: %1").arg(configura),
                     QStringLiteral("- IniciaFuncaoSiTefInterativo - Modalidade:3, Valor:10,00, NumeroCuponFiscal:123, "
                                    "DataFiscal:20250310, Horario: 143000, Operador: caixa, ParamAdic: {x}"),
                     QStringLiteral("  Ret: %1").arg(inicia),
                     QStringLiteral("- ContinuaFuncaoSiTefInterativo - Buffer: [RESPOSTA], TamMaxBuffer: 64, "
                                    "ContinuaNavegacao: 0"),
                     QStringLiteral("  Ret: %1, ProximoComando: 1, TipoCampo: 5005, TamanhoMinimo: 0, TamanhoMaximo: 0, "
                                    "Buffer: [APROVADA]")
                         .arg(continua),
                     QStringLiteral("- FinalizaFuncaoSiTefInterativo - Confirma:1, CupomFiscal:123, DataFiscal:20250310, "
                                    "HoraFiscal: 143001, ParamAdic: "),
                     QStringLiteral("- ObtemQuantidadeTransacoesPendentes( 20250310, 123 )"),
                     QStringLiteral("  Ret: %1").arg(pendentes),
                     QStringLiteral("- LeSimNaoPinPad(CONFIRMA?)"),
                     QStringLiteral("  Ret: %1").arg(simNao),
                     QStringLiteral("- EscreveMensagemPinPad( OLA )"),
                     QStringLiteral("  Ret: %1").arg(mensagem),
                     QStringLiteral("- EscreveMensagemPermanentePinPad( LIVRE )"),
                     QStringLiteral("  Ret: %1").arg(permanente),
                     QStringLiteral("- ObtemVersao"),
                     QStringLiteral("  Ret: 0, VersaoCliSiTef:6.2.115.40 r1 (simulada), VersaoCliSiTefI:6.2.115.40 r1"),
                 }))
      << qPrintable(log.join(u'\n'));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")),
            QStringList{QStringLiteral("ConfiguraIntSiTefInterativoEx|127.0.0.1|00000000|SE000001|3|[P=1]")});
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo")),
            QStringList{QStringLiteral("IniciaFuncaoSiTefInterativo|3|10,00|123|20250310|143000|caixa|{x}")});
  EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo")).size(), 1);
  EXPECT_EQ(continua, 10000);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ObtemQuantidadeTransacoesPendentes|")),
            QStringList{QStringLiteral("ObtemQuantidadeTransacoesPendentes|20250310|123")});

  // A hidden answer reaches the library but never the log: masked before the call, and after it while the
  // library leaves it in the buffer (the dialogue ends); a reply of the library's own is logged.
  const struct {
    const char* resposta;
    const char* depois;
  } ocultas[] = {{"4321", "  Ret: 10000, ProximoComando: 21, TipoCampo: 500, TamanhoMinimo: 4, TamanhoMaximo: 8, "
                          "Buffer: [MENU]"},
                 {"9876", "  Ret: 0, ProximoComando: 21, TipoCampo: 500, TamanhoMinimo: 4, TamanhoMaximo: 8, "
                          "Buffer: [********]"}};
  for (const auto& o : ocultas) {
    SCOPED_TRACE(o.resposta);
    log.clear();
    std::strcpy(buffer, o.resposta);
    b.ContinuaFuncaoSiTefInterativo(comando, campo, minimo, maximo, buffer, sizeof buffer, 0, true);
    EXPECT_EQ(log, (QStringList{QStringLiteral("- ContinuaFuncaoSiTefInterativo - Buffer: [********], "
                                               "TamMaxBuffer: 64, ContinuaNavegacao: 0"),
                                QLatin1String(o.depois)}));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo|")).last(),
              QStringLiteral("ContinuaFuncaoSiTefInterativo|0|64|") + QLatin1String(o.resposta));
  }
  // A line reaches the log as it is, its line breaks and tabs untouched.
  log.clear();
  b.EscreveMensagemPinPad(QStringLiteral("PASSE\r\nO\tCARTAO"));
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.first(), QStringLiteral("- EscreveMensagemPinPad( PASSE\r\nO\tCARTAO )"));
}

// A library with every optional function: the presence asked of KeepAlivePinPad, the document typed on the
// pin pad with its entry description and cut out of the answer (the CNPJ's two steps joined), digits read and
// the pin pad's data; the direct capture leaves no log line.
TEST(CliSiTef, FuncoesOpcionaisDaBiblioteca)
{
  bvtest::CliSiTefSimulada sim;
  TKitTEFCliSiTefAPI b;
  QStringList log;
  b.OnGravarLog = [&](const QString& l, bool&) { log << l; };
  b.PathDLL = QStringLiteral(BV_PASTA_CLISITEF_COMPLETA);
  b.SetInicializada(true);
  EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("Método não obrigatório"))) << qPrintable(log.join(u'\n'));
  log.clear();
  EXPECT_TRUE(b.VerificaPresencaPinPad());
  EXPECT_EQ(sim.Chamadas(QStringLiteral("KeepAlivePinPad")).size(), 1);
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("VerificaPresencaPinPad")).isEmpty());
  EXPECT_EQ(log, (QStringList{QStringLiteral("- KeepAlivePinPad"), QStringLiteral("  Ret: 1")}));
  log.clear();
  EXPECT_EQ(b.ObtemDadoPinPadDiretoEx(1, QStringLiteral("K"), QStringLiteral("I")), QStringLiteral("12345678909"));
  EXPECT_EQ(b.ObtemDadoPinPadDiretoEx(2, QStringLiteral("K"), QStringLiteral("I")), QStringLiteral("11222333000181"));
  EXPECT_EQ(b.ObtemDadoPinPadDiretoEx(3, QStringLiteral("K"), QStringLiteral("I")), QStringLiteral("12345678909"));
  EXPECT_EQ(b.ObtemDadoPinPadDiretoEx(0, QStringLiteral("K"), QStringLiteral("I")), QString());
  EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join(u'\n'));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ObtemDadoPinPadDiretoEx|")),
            (QStringList{QStringLiteral("ObtemDadoPinPadDiretoEx|K|I|011111DIGITE O CPF                    CONFIRME O CPF  "
                                        "|xxx.xxx.xxx-xx  "),
                         QStringLiteral("ObtemDadoPinPadDiretoEx|K|I|020808CNPJ Entre os 8 digitos iniciais Confirma os 8 "
                                        "?|xx.xxx.xxx/     0606CNPJ Entre os 6 digitos finais  Confirma os 6 ? |xxxx-xx  "
                                        "       "),
                         QStringLiteral("ObtemDadoPinPadDiretoEx|K|I|011111NUMERO CELULAR                  CONFIRME NUMERO "
                                        "|(xx) xxxxx-xxxx  ")}));
  EXPECT_EQ(b.LeDigitoPinPad(QStringLiteral("SENHA")), QStringLiteral("4321"));
  QString info;
  EXPECT_EQ(b.ObtemInformacoesPinPad(info), 0);
  EXPECT_EQ(info, QStringLiteral("PINPAD PPC930"));
  EXPECT_EQ(log, (QStringList{QStringLiteral("- LeDigitoPinPad(SENHA)"), QStringLiteral("  Ret: 0, NumeroDigitado: 4321"),
                              QStringLiteral("- ObtemInformacoesPinPad"),
                              QStringLiteral("  Ret: 0, InfoPinPad: PINPAD PPC930")}));
  // The pin pad refusing: each capture answers empty, the information keeps its status.
  b.SetInicializada(false);
  sim.Grava(QStringLiteral("pinpad 7\n"));
  for (const int tipo : {1, 2, 3})
    EXPECT_EQ(b.ObtemDadoPinPadDiretoEx(tipo, QStringLiteral("K"), QStringLiteral("I")), QString()) << tipo;
  EXPECT_EQ(b.LeDigitoPinPad(QStringLiteral("SENHA")), QString());
  info = QStringLiteral("antes");
  EXPECT_EQ(b.ObtemInformacoesPinPad(info), 7);
  EXPECT_EQ(info, QString());
}

// The pin pad is present through KeepAlivePinPad only for an answer of exactly 1, and the versions are read
// only from a status of 0.
TEST(CliSiTef, PresencaPeloKeepAliveEVersaoSoComStatusZero)
{
  bvtest::CliSiTefSimulada sim;
  for (const auto& [resposta, presente, status, versao, versaoI] :
       {std::tuple{1, true, 0, "6.2.115.40 r1 (simulada)", "6.2.115.40 r1"}, std::tuple{0, false, 1, "", ""},
        std::tuple{2, false, 2, "", ""}}) {
    SCOPED_TRACE(resposta);
    sim.Grava(QStringLiteral("presenca %1\nversao %2\n").arg(resposta).arg(status));
    TKitTEFCliSiTefAPI b;
    b.PathDLL = QStringLiteral(BV_PASTA_CLISITEF_COMPLETA);
    EXPECT_EQ(b.VerificaPresencaPinPad(), presente);
    QString v1 = QStringLiteral("x"), v2 = QStringLiteral("y");
    EXPECT_EQ(b.ObtemVersao(v1, v2), status);
    EXPECT_EQ(v1, QLatin1String(versao));
    EXPECT_EQ(v2, QLatin1String(versaoI));
  }
}

// Without a folder the library is looked up by its name alone, through the program's library search.
TEST(CliSiTef, BibliotecaSemPastaProcuradaPeloNome)
{
  bvtest::CliSiTefSimulada sim;
  ASSERT_TRUE(bv::os::DefinePastaBibliotecas(QStringLiteral(BV_PASTA_CLISITEF)));
  TKitTEFCliSiTefAPI b;
  EXPECT_NO_THROW(b.SetInicializada(true));
  EXPECT_TRUE(b.Inicializada());
  EXPECT_EQ(b.EscreveMensagemPinPad(QStringLiteral("OI")), 0);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("EscreveMensagemPinPad|")),
            QStringList{QStringLiteral("EscreveMensagemPinPad|OI")});
  b.SetInicializada(false);
  bv::os::DefinePastaBibliotecas({});
}

// Any call on a binding not loaded yet loads the library first and reaches it.
TEST(CliSiTef, CadaChamadaCarregaABibliotecaAntes)
{
  bvtest::CliSiTefSimulada sim;
  QString texto;
  int32_t comando = 0, campo = 0;
  int16_t minimo = 0, maximo = 0, tipo = 0;
  char buffer[64] = {};
  const std::vector<std::pair<QString, std::function<void(TKitTEFCliSiTefAPI&)>>> chamadas = {
      {QStringLiteral("ConfiguraIntSiTefInterativoEx|"),
       [&](auto& b) { b.ConfiguraIntSiTefInterativo(QStringLiteral("ip"), QStringLiteral("loja"), QStringLiteral("t"), 0, {}); }},
      {QStringLiteral("IniciaFuncaoSiTefInterativo|"),
       [&](auto& b) { b.IniciaFuncaoSiTefInterativo(3, QStringLiteral("1,00"), QStringLiteral("1"), {}, {}, {}, {}); }},
      {QStringLiteral("ContinuaFuncaoSiTefInterativo|"),
       [&](auto& b) { b.ContinuaFuncaoSiTefInterativo(comando, campo, minimo, maximo, buffer, sizeof buffer, 0); }},
      {QStringLiteral("FinalizaFuncaoSiTefInterativo|"),
       [&](auto& b) { b.FinalizaFuncaoSiTefInterativo(1, QStringLiteral("1"), {}, {}, {}); }},
      {QStringLiteral("EscreveMensagemPinPad|"), [&](auto& b) { b.EscreveMensagemPinPad(QStringLiteral("OI")); }},
      {QStringLiteral("EscreveMensagemPermanentePinPad|"),
       [&](auto& b) { b.DefineMensagemPermanentePinPad(QStringLiteral("OI")); }},
      {QStringLiteral("ObtemQuantidadeTransacoesPendentes|"),
       [&](auto& b) { b.ObtemQuantidadeTransacoesPendentes(bv::EncodeDate(2025, 3, 10), QStringLiteral("1")); }},
      {QStringLiteral("ObtemVersao"), [&](auto& b) { b.ObtemVersao(texto, texto); }},
      {QStringLiteral("KeepAlivePinPad"), [&](auto& b) { b.VerificaPresencaPinPad(); }},
      {QStringLiteral("EnviaRecebeSiTefDireto|"),
       [&](auto& b) { b.EnviaRecebeSiTefDireto(1, 2, 0, QStringLiteral("x"), texto, &tipo, 5, {}, false, {}); }},
      {QStringLiteral("ValidaCampoCodigoEmBarras|"), [&](auto& b) { b.ValidaCampoCodigoEmBarras(QStringLiteral("1"), &tipo); }},
      {QStringLiteral("ObtemDadoPinPadDiretoEx|"),
       [&](auto& b) { b.ObtemDadoPinPadDiretoEx(1, QStringLiteral("K"), QStringLiteral("I")); }},
      {QStringLiteral("LeDigitoPinPad|"), [&](auto& b) { b.LeDigitoPinPad(QStringLiteral("SENHA")); }},
      {QStringLiteral("LeSimNaoPinPad|"), [&](auto& b) { b.LeSimNaoPinPad(QStringLiteral("CONFIRMA?")); }},
      {QStringLiteral("ObtemInformacoesPinPad"), [&](auto& b) { b.ObtemInformacoesPinPad(texto); }},
  };
  for (const auto& [nome, chama] : chamadas) {
    SCOPED_TRACE(qPrintable(nome));
    sim.LimpaDiario();
    TKitTEFCliSiTefAPI b;
    b.PathDLL = QStringLiteral(BV_PASTA_CLISITEF_COMPLETA);
    chama(b);
    EXPECT_TRUE(b.Inicializada());
    EXPECT_EQ(sim.Chamadas(nome).size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  }
}

// Of a capture longer than its window only the window is kept: 23 characters of the document typed on the
// pin pad, right-trimmed, then its characters 5 to 18 (5 to 23 for the CNPJ, whose characters 9 and 10
// go), and 6 digits read; the pin pad's data whole.
TEST(CliSiTef, CapturasLidasSoNaSuaJanela)
{
  bvtest::CliSiTefSimulada sim;
  TKitTEFCliSiTefAPI b;
  b.PathDLL = QStringLiteral(BV_PASTA_CLISITEF_COMPLETA);
  b.SetInicializada(true);
  const auto documento = [&](int tipo) { return b.ObtemDadoPinPadDiretoEx(tipo, QStringLiteral("K"), QStringLiteral("I")); };
  const auto info = [&] {
    QString i;
    b.ObtemInformacoesPinPad(i);
    return i;
  };
  const struct {
    const char* saida;
    QString cpf, cnpj, celular, digitos, informacoes;
  } casos[] = {
      {"ABCD11222333XY000181QRSTUVWXYZ", "11222333XY0001", "11222333000181QRS", "11222333XY0001", "ABCD11",
       "ABCD11222333XY000181QRSTUVWXYZ"},
      // Blanks up to the 23rd character are trimmed with it; what follows is never read.
      {"ABCD11222333XY000181   Z", "11222333XY0001", "11222333000181", "11222333XY0001", "ABCD11",
       "ABCD11222333XY000181   Z"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.saida);
    sim.Grava(QStringLiteral("saidapinpad %1\n").arg(QLatin1String(c.saida)));
    b.ConfiguraIntSiTefInterativo(QStringLiteral("ip"), QStringLiteral("loja"), QStringLiteral("t"), 0, {});
    EXPECT_EQ(documento(1), c.cpf);
    EXPECT_EQ(documento(2), c.cnpj);
    EXPECT_EQ(documento(3), c.celular);
    EXPECT_EQ(b.LeDigitoPinPad(QStringLiteral("SENHA")), c.digitos);
    EXPECT_EQ(info(), c.informacoes);
  }
}

// The library speaks the machine's single-byte code page: an accented text goes to it as those bytes, and its
// buffers come back from them.
TEST(CliSiTef, TextosNaPaginaDeCodigoDaBiblioteca)
{
  bvtest::CliSiTefSimulada sim;
  sim.Grava(QStringLiteral("saidapinpad INFORMAÇÃO\n"));
  TKitTEFCliSiTefAPI b;
  b.PathDLL = QStringLiteral(BV_PASTA_CLISITEF_COMPLETA);
  b.SetInicializada(true);
  b.ConfiguraIntSiTefInterativo(QStringLiteral("ip"), QStringLiteral("loja"), QStringLiteral("t"), 0, {});
  EXPECT_EQ(b.EscreveMensagemPinPad(QStringLiteral("AÇÃO CONFIRMADA!")), 0);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("EscreveMensagemPinPad|")),
            QStringList{QStringLiteral("EscreveMensagemPinPad|AÇÃO CONFIRMADA!")});
  QString info;
  EXPECT_EQ(b.ObtemInformacoesPinPad(info), 0);
  EXPECT_EQ(info, QStringLiteral("INFORMAÇÃO"));
}

TEST(CliSiTef, TraducaoDosCodigos)
{
  const std::pair<int, const char*> inicializacao[] = {
      {1, "Endereço IP inválido ou não resolvido"},
      {2, "Código da loja inválido"},
      {3, "Código de terminal inválido"},
      {6, "Erro na inicialização do TCP/IP"},
      {7, "Falta de memória"},
      {8, "Não encontrou a CliSiTef ou ela está com problemas na inicialização"},
      {10, "Erro de acesso na pasta CliSiTef"},
      {11, "Dados inválidos passados pela automação."},
      {12, "Modo seguro não ativo"},
      {13, "Caminho da Biblioteca é inválido"},
      {0, ""}, {5, ""}, {-1, ""}};
  for (const auto& [codigo, texto] : inicializacao)
    EXPECT_EQ(TKitTEFCliSiTefAPI::TraduzirErroInicializacao(codigo), QString::fromUtf8(texto)) << codigo;
  const std::pair<int, const char*> transacao[] = {
      {-1, "Módulo não inicializado"},
      {-2, "Operação cancelada pelo operador"},
      {-3, "Fornecido um código de função inválido"},
      {-4, "Falta de memória para rodar a função"},
      {-5, "Sem comunicação com o SiTef"},
      {-6, "Operação cancelada pelo usuário no PinPad"},
      {-8, "A CliSiTef não possui a implementação da função necessária, provavelmente está desatualizada"},
      {-9, "A automação chamou a rotina ContinuaFuncaoSiTefInterativo sem antes iniciar uma função iterativa"},
      {-10, "Algum parâmetro obrigatório não foi passado pela automação comercial"},
      {-12, "Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior não foi executado até o "
            "final"},
      {-13, "Documento fiscal não encontrado nos registros da CliSiTef."},
      {-15, "Operação cancelada pela automação comercial"},
      {-20, "Parâmetro inválido passado para a função"},
      {-21, "Utilizada uma palavra proibida, por exemplo SENHA, para coletar dados em aberto no pinpad."},
      {-25, "Erro no Correspondente Bancário: Deve realizar sangria."},
      {-30, "Erro de acesso a arquivo"},
      {-40, "Transação negada pelo SiTef"},
      {-41, "Dados inválidos"},
      {-43, "Problema na execução de alguma das rotinas no pinpad"},
      {-50, "Transação não segura"},
      {-100, "Result interno do módulo"}};
  for (const auto& [codigo, texto] : transacao)
    EXPECT_EQ(TKitTEFCliSiTefAPI::TraduzirErroTransacao(codigo), QString::fromUtf8(texto)) << codigo;
  EXPECT_EQ(TKitTEFCliSiTefAPI::TraduzirErroTransacao(-7), QStringLiteral("Erros detectados internamente pela rotina (-7)"));
  EXPECT_EQ(TKitTEFCliSiTefAPI::TraduzirErroTransacao(255), QStringLiteral("Negada pelo autorizador (255)"));
  EXPECT_EQ(TKitTEFCliSiTefAPI::TraduzirErroTransacao(0), QString());
  EXPECT_EQ(TKitTEFCliSiTefAPI::TraduzirErroInicializacao(4), QString());
  EXPECT_EQ(TKitTEFCliSiTefAPI::TraduzirErroInicializacao(2), QStringLiteral("Código da loja inválido"));
}

TEST(CliSiTef, RestricoesEValores)
{
  EXPECT_EQ(TKitTEFAPIClassCliSiTef::NormalizarRestricoes(QStringLiteral("19;10;19;abc")), QStringLiteral("[10;19]"));
  EXPECT_EQ(TKitTEFAPIClassCliSiTef::NormalizarRestricoes(QStringLiteral("x;0")), QString());
  // A negative item is a whole number too: its padded text, sign first, sorts before the others.
  EXPECT_EQ(TKitTEFAPIClassCliSiTef::NormalizarRestricoes(QStringLiteral("5;-3;-10;0;5;-3")), QStringLiteral("[-3;-10;5]"));
  // A typed value: "," or "." as its decimal separator, the last one of several counting.
  const std::pair<const char*, const char*> valores[] = {
      {"1234,5", "1.234,50"},  {"abc", "0,00"},         {"1,234,5", "1.234,50"},
      {"1.234.5", "1.234,50"}, {"1.234,5", "1.234,50"}};
  for (const auto& [texto, esperado] : valores)
    EXPECT_EQ(TKitTEFAPIClassCliSiTef::NormalizarValor(QLatin1String(texto)), QLatin1String(esperado))
        << texto;
  // The pin pad's two lines of 16: cut at "|" and after 16 characters, padded, the third line dropped.
  const std::pair<const char*, const char*> visor[] = {
      {"", "                "},
      {"12345678901234567890", "12345678901234567890            "},
      {"abc|def", "abc             def             "},
      {"abc|def|ghi", "abc             def             "},
      {"12345678901234567|x", "12345678901234567               "},
      {"exatamente16 car", "exatamente16 car"},
  };
  for (const auto& [texto, esperado] : visor)
    EXPECT_EQ(TKitTEFAPIClassCliSiTef::AjustarTextoPinPad(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
  EXPECT_EQ(TKitTEFAPI::FormatarMensagemPinPad(QStringLiteral("abc|def")),
            QStringLiteral("abc             def             "));
  EXPECT_EQ(MascararCartoes(QStringLiteral("PAN 4761731234560010 NSU 123456")), QStringLiteral("PAN 476173*0010 NSU 123456"));
  // The pin pad's capture codes, and which answers are data rather than a cancel or back reply.
  const std::pair<TKitTEFAPIDadoPinPad, const char*> codigos[] = {{dpDDD, "1"},          {dpRedRG, "A"},
                                                                   {dpDataDDMMAA, "10"},  {dpToken, "31"},
                                                                   {dpNumeroParcelas, "33"}, {dpCodigoProduto, "35"}};
  for (const auto& [tipo, codigo] : codigos)
    EXPECT_EQ(TKitTEFAPIClassCliSiTef::CodigoCapturaPinPad(tipo), QLatin1String(codigo)) << codigo;
  for (const char* a : {"-1", " :-1", "-2 ", ":-2"}) EXPECT_FALSE(TKitTEFAPIClassCliSiTef::RespostaDeDado(QLatin1String(a))) << a;
  for (const char* a : {"", "0", "1:-1", "-12"}) EXPECT_TRUE(TKitTEFAPIClassCliSiTef::RespostaDeDado(QLatin1String(a))) << a;
}

TEST(RespostaCliSiTef, CamposDoConteudo)
{
  struct Caso {
    QString modalidade;
    bool debito, credito;
    TKitTEFRespTipoOperacao tipo;
    TKitTEFRespParceladoPor por;
    TKitTEFRespParceladoPor antes = parcNenhum; // who financed it, as the record held it before
  };
  for (const Caso& c : std::vector<Caso>{{"0203", false, true, opParcelado, parcADM},
                                         {"0100", true, false, opAvista, parcNenhum},
                                         {"01", true, false, opAvista, parcNenhum},
                                         {"XY", false, false, opAvista, parcNenhum},
                                         {"0301", false, false, opPreDatado, parcNenhum},
                                         {"0102", true, false, opParcelado, parcLoja},
                                         {"0209", false, true, opOutras, parcNenhum},
                                         // A modality that is no instalment plan leaves it as it was.
                                         {"0100", true, false, opAvista, parcADM, parcADM},
                                         {"0301", false, false, opPreDatado, parcLoja, parcLoja},
                                         {"0209", false, true, opOutras, parcADM, parcADM},
                                         {"0102", true, false, opParcelado, parcLoja, parcADM}}) {
    SCOPED_TRACE(qPrintable(c.modalidade));
    TKitTEFRespCliSiTef r;
    r.ParceladoPor = c.antes;
    r.GravaInformacao(100, c.modalidade.toLatin1());
    r.ConteudoToProperty();
    EXPECT_EQ(r.ModalidadePagto, c.modalidade);
    EXPECT_EQ(r.Finalizacao, c.modalidade);
    EXPECT_EQ(r.Voucher, c.modalidade.startsWith(QStringLiteral("03")));
    EXPECT_EQ(r.Debito, c.debito);
    EXPECT_EQ(r.Credito, c.credito);
    EXPECT_EQ(r.TipoOperacao, c.tipo);
    EXPECT_EQ(r.ParceladoPor, c.por);
  }
  TKitTEFRespCliSiTef v;
  v.GravaInformacao(130, "2000");
  v.GravaInformacao(146, "10000");
  v.GravaInformacao(4029, "500");
  v.ConteudoToProperty();
  EXPECT_DOUBLE_EQ(v.ValorTotal, 15.0);
  EXPECT_DOUBLE_EQ(v.Saque, 20.0);
  EXPECT_DOUBLE_EQ(v.Desconto, 5.0);
  // The field numbers the library may report more than once, every one and no other.
  QList<int> repetidos;
  for (int i = 0; i < 10000; ++i)
    if (TKitTEFRespCliSiTef::CampoRepetido(i)) repetidos << i;
  QList<int> esperados = {141, 142, 160, 161, 162, 163, 164, 211};
  for (int i = 600; i <= 607; ++i) esperados << i;
  for (int i = 611; i <= 624; ++i) esperados << i;
  esperados << 1319;
  EXPECT_EQ(repetidos, esperados);
  TKitTEFRespCliSiTef semSaque;
  semSaque.GravaInformacao(146, "10000");
  semSaque.GravaInformacao(4029, "500");
  semSaque.ConteudoToProperty();
  EXPECT_DOUBLE_EQ(semSaque.ValorTotal, 95.0);
  // The driver's total line (899-103) comes after the requested value in key order: when that value became
  // the total, the line is zeroed so the amount is not counted twice; after a withdrawal it still adds.
  const struct {
    const char* saque;
    double total;
    const char* linhaTotal;
  } totais[] = {{nullptr, 100.0, "0"}, {"2000", 120.0, "10000"}};
  for (const auto& t : totais) {
    SCOPED_TRACE(t.saque ? "withdrawal first" : "no withdrawal");
    TKitTEFRespCliSiTef r;
    if (t.saque) r.GravaInformacao(130, t.saque);
    r.GravaInformacao(146, "10000");
    r.Conteudo.GravaInformacao(899, 103, QStringLiteral("10000"));
    r.ConteudoToProperty();
    EXPECT_DOUBLE_EQ(r.ValorTotal, t.total);
    EXPECT_DOUBLE_EQ(r.ValorOriginal, 100.0);
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 103).AsString, QString::fromLatin1(t.linhaTotal));
  }
  for (const auto& [valor, pessoa] : {std::pair{"1", 'F'}, std::pair{"0", 'J'}, std::pair{"X", 'J'}}) {
    TKitTEFRespCliSiTef r;
    r.GravaInformacao(501, valor);
    r.ConteudoToProperty();
    EXPECT_EQ(r.TipoPessoa, pessoa) << valor;
  }
  // Without receipt lines nor the pending list's mark nothing is to confirm; success then needs the TEF's NSU.
  TKitTEFRespCliSiTef semVia;
  semVia.GravaInformacao(134, "5");
  semVia.ConteudoToProperty();
  EXPECT_FALSE(semVia.Confirmar);
  EXPECT_FALSE(semVia.Sucesso);
  semVia.GravaInformacao(133, "7");
  semVia.ConteudoToProperty();
  EXPECT_FALSE(semVia.Confirmar);
  EXPECT_TRUE(semVia.Sucesso);

  TKitTEFRespCliSiTef p;
  p.GravaInformacao(160, "A");
  p.GravaInformacao(160, "B");
  p.GravaInformacao(134, "1");
  p.GravaInformacao(134, "2");
  EXPECT_EQ(p.Conteudo.LeInformacao(160, 2).AsString, QStringLiteral("B"));
  EXPECT_EQ(p.Conteudo.LeInformacao(134, 0).AsString, QStringLiteral("2"));
  // A repeated field's line that holds only blanks is free for the next report.
  TKitTEFRespCliSiTef branco;
  branco.GravaInformacao(160, "  ");
  branco.GravaInformacao(160, "C");
  EXPECT_EQ(branco.Conteudo.LeInformacao(160, 1).AsString, QStringLiteral("C"));
  EXPECT_TRUE(branco.Conteudo.LeInformacao(160, 2).AsString.trimmed().isEmpty());
  p.GravaInformacao(121, "L1\r\nL2\r\n");
  EXPECT_EQ(p.Conteudo.LeInformacao(121, 0).AsString, QStringLiteral("L1\\x0D\\x0AL2\\x0D\\x0A"));
  // Read back in either case; what is no escape stays as it is.
  EXPECT_EQ(TKitTEFRespCliSiTef::DesEscapar(QStringLiteral("a\\x0d\\x0Ab\\xZZ c\\x4")),
            QByteArray("a\r\nb\\xZZ c\\x4"));
  EXPECT_EQ(TKitTEFRespCliSiTef::Escapar(QByteArray("\xC7\x7F\x80 ~")), QStringLiteral("\\xC7\x7F\\x80 ~"));
  p.GravaInformacao(146, "10000");
  p.GravaInformacao(505, "3");
  p.GravaInformacao(105, "20260110120000");
  p.ConteudoToProperty();
  EXPECT_EQ(p.ImagemComprovante1aVia, (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
  {
    // Through the response file the receipt is one line, its breaks escaped, and comes back line by line.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("resposta.tef"));
    p.Conteudo.GravarArquivo(arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhasArquivo = f.readAll().split('\n');
    EXPECT_EQ(linhasArquivo.count(QByteArray("121-000 = L1\\x0D\\x0AL2\\x0D\\x0A\r")), 1);
    TKitTEFRespCliSiTef lida;
    lida.LeArquivo(arquivo);
    EXPECT_EQ(lida.ImagemComprovante1aVia, (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
  }
  ASSERT_EQ(p.Parcelas.Count(), 3);
  EXPECT_DOUBLE_EQ(p.Parcelas.Objects(0).Valor, 33.33);
  EXPECT_DOUBLE_EQ(p.Parcelas.Objects(2).Valor, 33.34);
  EXPECT_DOUBLE_EQ(double(p.Parcelas.Objects(1).Vencimento) - double(p.DataHoraTransacaoHost), 60.0);
  // Due 30 days an instalment after the host's time of the transaction.
  EXPECT_DOUBLE_EQ(double(p.Parcelas.Objects(0).Vencimento),
                   bv::EncodeDate(2026, 2, 9).Val + bv::EncodeTime(12, 0, 0).Val);
  EXPECT_EQ(p.Parcelas.Objects(0).NSUParcela, QStringLiteral("2"));
  EXPECT_TRUE(p.Confirmar);
  EXPECT_TRUE(p.Sucesso);
  // The share rounds its half to the even cent; the last instalment takes the rest.
  TKitTEFRespCliSiTef meio;
  meio.GravaInformacao(146, "25");
  meio.GravaInformacao(505, "2");
  meio.ConteudoToProperty();
  ASSERT_EQ(meio.Parcelas.Count(), 2);
  EXPECT_DOUBLE_EQ(meio.Parcelas.Objects(0).Valor, 0.12);
  EXPECT_DOUBLE_EQ(meio.Parcelas.Objects(1).Valor, 0.13);
}

// Instalments with their own dates and values take them (the first from 140-001 and 524-001, the next from
// 140-n plus 508-n days and 525-n); the others a share, the last the rest. Bills paid at a bank correspondent
// are read by their numbers; a cheque's number lies in its magnetic line; a payment index that is no number
// fails the reading.
TEST(RespostaCliSiTef, ParcelasInformadasTitulosECheque)
{
  TKitTEFRespCliSiTef r;
  r.GravaInformacao(146, "10000");
  r.GravaInformacao(505, "3");
  r.GravaInformacao(134, "NSU9");
  r.GravaInformacao(105, "20260110120000");
  r.Conteudo.GravaInformacao(140, 1, QStringLiteral("10022026"));
  r.Conteudo.GravaInformacao(524, 1, QStringLiteral("5000"));
  r.Conteudo.GravaInformacao(140, 2, QStringLiteral("10032026"));
  r.Conteudo.GravaInformacao(508, 2, QStringLiteral("5"));
  r.Conteudo.GravaInformacao(525, 2, QStringLiteral("2000"));
  r.GravaInformacao(613, "000111222333444555666777888999");
  for (const char* n : {"1", "2"}) {
    const QByteArray s(n);
    r.GravaInformacao(600, "0" + s + "032026");
    r.GravaInformacao(601, s + "000");
    r.GravaInformacao(602, s + "100");
    r.GravaInformacao(603, "50");
    r.GravaInformacao(604, "25");
    r.GravaInformacao(605, "05032026");
    r.GravaInformacao(611, "CB" + s);
    r.GravaInformacao(612, s);
    r.GravaInformacao(623, "CANC" + s);
    r.GravaInformacao(624, "DOC" + s);
    r.GravaInformacao(607, s);
  }
  r.GravaInformacao(609, "3000");
  r.GravaInformacao(610, "100");
  r.ConteudoToProperty();
  ASSERT_EQ(r.Parcelas.Count(), 3);
  EXPECT_EQ(r.Parcelas.Objects(0).Vencimento.Val, bv::EncodeDate(2026, 2, 10).Val);
  EXPECT_DOUBLE_EQ(r.Parcelas.Objects(0).Valor, 50);
  EXPECT_EQ(r.Parcelas.Objects(1).Vencimento.Val, bv::EncodeDate(2026, 3, 15).Val);
  EXPECT_DOUBLE_EQ(r.Parcelas.Objects(1).Valor, 20);
  EXPECT_DOUBLE_EQ(double(r.Parcelas.Objects(2).Vencimento) - double(r.DataHoraTransacaoHost), 90.0);
  EXPECT_DOUBLE_EQ(r.Parcelas.Objects(2).Valor, 100); // no earlier instalment went without a value of its own
  EXPECT_EQ(r.Parcelas.Objects(2).NSUParcela, QStringLiteral("NSU9"));
  EXPECT_EQ(r.CMC7, QStringLiteral("000111222333444555666777888999"));
  EXPECT_EQ(r.Cheque, QStringLiteral("677788"));
  ASSERT_EQ(r.CorrespBancarios.Count(), 2);
  const TKitTEFRespCB& b = r.CorrespBancarios.Objects(1);
  EXPECT_EQ(b.DataVencimento.Val, bv::EncodeDate(2026, 3, 2).Val);
  EXPECT_DOUBLE_EQ(b.ValorPago, 20);
  EXPECT_DOUBLE_EQ(b.ValorOriginal, 21);
  EXPECT_DOUBLE_EQ(b.Acrescimo, 0.5);
  EXPECT_DOUBLE_EQ(b.Desconto, 0.25);
  EXPECT_EQ(b.DataPagamento.Val, bv::EncodeDate(2026, 3, 5).Val);
  EXPECT_EQ(b.NSUTransacaoCB, QStringLiteral("CB2"));
  EXPECT_EQ(b.TipoDocumento, 2);
  EXPECT_EQ(b.NSUCancelamento, QStringLiteral("CANC2"));
  EXPECT_EQ(b.Documento, QStringLiteral("DOC2"));
  EXPECT_EQ(r.CorrespBancarios.Objects(0).Documento, QStringLiteral("DOC1"));
  EXPECT_DOUBLE_EQ(r.CorrespBancarios.TotalTitulos, 30);
  EXPECT_DOUBLE_EQ(r.CorrespBancarios.TotalTitulosNaoPago, 1);
  // Read again, the first bill starts the list afresh.
  r.ConteudoToProperty();
  EXPECT_EQ(r.CorrespBancarios.Count(), 2);
  // Read again without its receipt and card lines: the copies, the total and the card kinds start afresh, the
  // other properties keep what they held.
  TKitTEFRespCliSiTef relida;
  relida.GravaInformacao(29, "True");
  relida.GravaInformacao(100, "0200");
  relida.GravaInformacao(121, "VIA");
  relida.GravaInformacao(122, "VIA 2");
  relida.GravaInformacao(146, "1000");
  relida.GravaInformacao(156, "REDE");
  relida.ConteudoToProperty();
  for (int id : {29, 100, 121, 122, 146, 156}) relida.Conteudo.GravaInformacao(id, 0, QString());
  relida.Conteudo.GravaInformacao(899, 103, QString());
  relida.ConteudoToProperty();
  EXPECT_TRUE(relida.ImagemComprovante1aVia.isEmpty() && relida.ImagemComprovante2aVia.isEmpty());
  EXPECT_EQ(relida.ValorTotal, 0);
  EXPECT_FALSE(relida.Credito || relida.Debito || relida.Voucher || relida.Digitado);
  EXPECT_EQ(relida.Rede, QStringLiteral("REDE"));
  EXPECT_DOUBLE_EQ(relida.ValorOriginal, 10);
  EXPECT_EQ(relida.ModalidadePagto, QStringLiteral("0200"));
  // Each card kind a first reading set is cleared by the next.
  for (const char* modalidade : {"01", "02", "03"}) {
    TKitTEFRespCliSiTef r;
    r.GravaInformacao(100, modalidade);
    r.ConteudoToProperty();
    ASSERT_TRUE(r.Debito || r.Credito || r.Voucher) << modalidade;
    r.Conteudo.GravaInformacao(100, 0, QString());
    r.ConteudoToProperty();
    EXPECT_FALSE(r.Debito || r.Credito || r.Voucher) << modalidade;
  }

  TKitTEFRespCliSiTef indice;
  indice.GravaInformacao(156, "REDE");
  indice.GravaInformacao(161, "x1");
  EXPECT_ANY_THROW(indice.ConteudoToProperty());
  EXPECT_EQ(indice.Rede, QStringLiteral("REDE")); // read before the failing line
}

// Each field number the library reports lands in its property, read as text, money, date or number.
TEST(RespostaCliSiTef, CadaCampoNaSuaPropriedade)
{
  using R = TKitTEFRespCliSiTef;
  const auto data = [](int a, int m, int d) { return QVariant(bv::EncodeDate(a, m, d).Val); };
  const struct {
    int campo;
    const char* valor;
    std::function<QVariant(const R&)> le;
    QVariant esperado;
  } casos[] = {
      {29, "True", [](const R& r) { return QVariant(r.Digitado); }, true},
      {29, "true", [](const R& r) { return QVariant(r.Digitado); }, false},
      {101, "CREDITO A VISTA", [](const R& r) { return QVariant(r.ModalidadePagtoExtenso); }, "CREDITO A VISTA"},
      {102, "Credito", [](const R& r) { return QVariant(r.ModalidadePagtoDescrita); }, "Credito"},
      {105, "20260310142530", [](const R& r) { return QVariant(r.DataHoraTransacaoComprovante.Val); },
       bv::EncodeDate(2026, 3, 10).Val + bv::EncodeTime(14, 25, 30).Val},
      {105, "20260310142530", [](const R& r) { return QVariant(r.DataHoraTransacaoLocal.Val); },
       bv::EncodeDate(2026, 3, 10).Val + bv::EncodeTime(14, 25, 30).Val},
      {105, "20260310142530", [](const R& r) { return QVariant(r.DataHoraTransacaoHost.Val); },
       bv::EncodeDate(2026, 3, 10).Val + bv::EncodeTime(14, 25, 30).Val},
      {106, "W1", [](const R& r) { return QVariant(r.IdCarteiraDigital); }, "W1"},
      {107, "Carteira", [](const R& r) { return QVariant(r.NomeCarteiraDigital); }, "Carteira"},
      {120, "AUT9", [](const R& r) { return QVariant(r.Autenticacao); }, "AUT9"},
      {122, "A\r\nB\rC\nD", [](const R& r) { return QVariant(r.ImagemComprovante2aVia.join(u'|')); }, "A|B|C|D"},
      {121, "A\r\n\r\nB\r\n", [](const R& r) { return QVariant(r.ImagemComprovante1aVia.join(u'|')); }, "A||B"},
      {123, " 7 ", [](const R& r) { return QVariant(r.TipoTransacao); }, 7},
      {131, "Banco X", [](const R& r) { return QVariant(r.Instituicao); }, "Banco X"},
      {132, "00002", [](const R& r) { return QVariant(r.CodigoBandeiraPadrao); }, "00002"},
      {135, "A1B2", [](const R& r) { return QVariant(r.CodigoAutorizacaoTransacao); }, "A1B2"},
      {136, "411111", [](const R& r) { return QVariant(r.BIN); }, "411111"},
      {139, "1550", [](const R& r) { return QVariant(r.ValorEntradaCDC); }, 15.5},
      {140, "10032026", [](const R& r) { return QVariant(r.DataEntradaCDC.Val); }, data(2026, 3, 10)},
      {157, "LOJA1", [](const R& r) { return QVariant(r.Estabelecimento); }, "LOJA1"},
      {158, "005", [](const R& r) { return QVariant(r.CodigoRedeAutorizada); }, "005"},
      {161, "12", [](const R& r) { return QVariant(r.IdPagamento); }, 12},
      {502, "12345678909", [](const R& r) { return QVariant(r.DocumentoPessoa); }, "12345678909"},
      {504, "250", [](const R& r) { return QVariant(r.TaxaServico); }, 2.5},
      {506, "15042026", [](const R& r) { return QVariant(r.DataPreDatado.Val); }, data(2026, 4, 15)},
      {511, "4", [](const R& r) { return QVariant(r.QtdParcelas); }, 4},
      {515, "09032026", [](const R& r) { return QVariant(r.DataHoraTransacaoCancelada.Val); }, data(2026, 3, 9)},
      {516, "NSU7", [](const R& r) { return QVariant(r.NSUTransacaoCancelada); }, "NSU7"},
      {527, "01052026", [](const R& r) { return QVariant(r.DataVencimento.Val); }, data(2026, 5, 1)},
      {584, "00020126", [](const R& r) { return QVariant(r.QRCode); }, "00020126"},
      {589, "21", [](const R& r) { return QVariant(r.CodigoOperadoraCelular); }, "21"},
      {590, "Operadora", [](const R& r) { return QVariant(r.NomeOperadoraCelular); }, "Operadora"},
      {591, "2000", [](const R& r) { return QVariant(r.ValorRecargaCelular); }, 20.0},
      {592, "11999990000", [](const R& r) { return QVariant(r.NumeroRecargaCelular); }, "11999990000"},
      {626, "001", [](const R& r) { return QVariant(r.Banco); }, "001"},
      {627, "1234", [](const R& r) { return QVariant(r.Agencia); }, "1234"},
      {628, "5", [](const R& r) { return QVariant(r.AgenciaDC); }, "5"},
      {629, "98765", [](const R& r) { return QVariant(r.Conta); }, "98765"},
      {630, "X", [](const R& r) { return QVariant(r.ContaDC); }, "X"},
      {950, "01027058000191", [](const R& r) { return QVariant(r.NFCeSAT.CNPJCredenciadora); }, "01027058000191"},
      {951, "VISA", [](const R& r) { return QVariant(r.NFCeSAT.Bandeira); }, "VISA"},
      {952, "AUT1", [](const R& r) { return QVariant(r.NFCeSAT.Autorizacao); }, "AUT1"},
      {953, "125", [](const R& r) { return QVariant(r.NFCeSAT.CodCredenciadora); }, "125"},
      {1002, "1229", [](const R& r) { return QVariant(r.NFCeSAT.DataExpiracao); }, "1229"},
      {1003, "MARIA S", [](const R& r) { return QVariant(r.NFCeSAT.DonoCartao); }, "MARIA S"},
      {1190, "4321", [](const R& r) { return QVariant(r.NFCeSAT.UltimosQuatroDigitos); }, "4321"},
      {2021, " 411111******1111 ", [](const R& r) { return QVariant(r.PAN() + u'|' + r.BIN); }, "411111******1111|411111"},
      {4153, "PSP1", [](const R& r) { return QVariant(r.CodigoPSP); }, "PSP1"},
      {4249, "E2E9", [](const R& r) { return QVariant(r.EndToEndID); }, "E2E9"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.campo) + " = " + c.valor);
    R r;
    r.GravaInformacao(c.campo, c.valor);
    r.ConteudoToProperty();
    const QVariant v = c.le(r);
    if (c.esperado.typeId() == QMetaType::Double)
      EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble());
    else
      EXPECT_EQ(v.toString(), c.esperado.toString());
  }

  // A transaction of the library's pending list is to confirm without receipt lines; a receipt is not when
  // the answer says "false" in any case.
  R pendente;
  pendente.Conteudo.GravaInformacao(899, 110, QStringLiteral("130"));
  pendente.ConteudoToProperty();
  EXPECT_TRUE(pendente.Confirmar);
  EXPECT_TRUE(pendente.Sucesso);
  R recusada;
  recusada.GravaInformacao(121, "VIA");
  recusada.Conteudo.GravaInformacao(899, 105, QStringLiteral("FALSE"));
  recusada.ConteudoToProperty();
  EXPECT_FALSE(recusada.Confirmar);
  EXPECT_TRUE(recusada.Sucesso); // a receipt line
  // The receipt's length is its longer copy's; the second copy alone is a receipt to confirm.
  for (const auto& [primeira, segunda, linhas] :
       {std::tuple{"A\r\nB", "C\r\nD\r\nE", 3}, std::tuple{"A\r\nB\r\nC\r\nD", "E", 4}, std::tuple{"", "E\r\nF", 2}}) {
    SCOPED_TRACE(primeira);
    R r;
    r.GravaInformacao(121, primeira);
    r.GravaInformacao(122, segunda);
    r.ConteudoToProperty();
    EXPECT_EQ(r.QtdLinhasComprovante, linhas);
    EXPECT_TRUE(r.Confirmar);
  }
  // An escape is a small x and two hexadecimal digits; a stored byte above 127 reads back as itself.
  EXPECT_EQ(TKitTEFRespCliSiTef::DesEscapar(QStringLiteral("\\x 1\\x+1\\x4g\\X41\\x41")), QByteArray("\\x 1\\x+1\\x4g\\X41A"));
  EXPECT_EQ(TKitTEFRespCliSiTef::DesEscapar(QStringLiteral("R€")), QByteArray("R\x80"));
}

// An instalment count beyond what the TEF service can mean (fields 505 and 511, an answer or the answer
// file left at start) builds no instalment and is logged; a count it can mean is kept whole.
TEST(RespostaCliSiTef, AnInstalmentCountBeyondTwoDigitsIsRefused)
{
  const struct {
    int campo;
    const char* valor;
    int parcelas;
  } casos[] = {{505, "3", 3}, {511, "99", 99}, {505, "100", 0}, {511, "32768", 0}, {505, "2147483647", 0}, {511, "-4", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.campo) + " = " + c.valor);
    bvtest::LogGravado log;
    TKitTEFRespCliSiTef r;
    r.GravaInformacao(146, "9900");
    r.GravaInformacao(c.campo, c.valor);
    r.ConteudoToProperty();
    EXPECT_EQ(r.QtdParcelas, c.parcelas);
    EXPECT_EQ(r.Parcelas.Count(), c.parcelas);
    EXPECT_EQ(log.erros.size(), c.parcelas == 0 ? 1 : 0) << log.erros.join(" | ").toStdString();
    // The same answer read back from its file, as the start reads the one a stopped program left.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("resposta.tef"));
    r.Conteudo.GravarArquivo(arquivo);
    TKitTEFRespCliSiTef lida;
    lida.LeArquivo(arquivo);
    EXPECT_EQ(lida.Parcelas.Count(), c.parcelas);
  }
}

} // namespace test_clisitef
