// The till's card-payment object on the stand-in TEF library: a payment line charged by TEF debit, its
// stored result and receipt, confirmed when the sale is finished; the terminal named by the till's number;
// the document number of a transaction; declined and unavailable TEF never counted as paid; a transaction
// left pending by a stopped program settled by what it paid at the next start; a transaction confirmed by
// its stored result; an approved transaction whose storing fails; where the TEF log goes; and the rules of
// the TEF field window.
#include "entities/sale/Controller.Venda.h"
#include "entities/till/bvLigacaoVenda.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "frame/bvGanchos.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "platform/report/bvRelatorio.h"
#include "tef/pdv/uDMTefApi.h"
#include "tef/pdv/uObterCampoTEFRegras.h"
#include "tef/pdv/uTefApi.h"
#include "till/UPDV.h"
#include "frame/uCarregando.h"
#include "platform/os/bvCaminhos.h"

#include "fiscal/nfce/ubvNFeSessao.h"
#include "support/bvTestCliSiTef.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestPagamento.h"

#include "support/bvTestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>

#include <functional>
#include <optional>
#include <typeinfo>

namespace test_tefpdv {

// The card receipt is laid out with fonts: a GUI application.
[[maybe_unused]] const bool kAplicacaoGrafica =
    bvtest::SetAppFactory([](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace bv::tef;
using F = TFuncoesPagamentoPDV;

const QString kDebito = QStringLiteral(
    "funcao 2\n"
    "cmd 1 0 0 0 INSIRA OU PASSE O CARTAO\n"
    "cmd 0 156 0 0 REDE TESTE\n"
    "cmd 0 134 0 0 %1\n"
    "cmd 0 135 0 0 AUT77\n"
    "cmd 0 100 0 0 0100\n"
    "cmd 0 2021 0 0 4761731234560010\n"
    "cmd 0 121 0 0 COMPROVANTE DEBITO\\r\\nVALOR 40,00\\r\\n\n"
    "cmd 0 133 0 0 998877\n"
    "fim 0\n");

class TefPdv : public bvtest::AmbientePagamento {
protected:
  bvtest::CliSiTefSimulada sim;
  std::shared_ptr<TbvTefApi> tef;
  int impressos = 0;
  QStringList textosImpressos; // each print's lines, joined

  void SetUp() override
  {
    AmbientePagamento::SetUp();
    bv::LigaPaymentRoad();
    bv::ganchos::VisualizaRelatorio = [this](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
      ++impressos;
      QStringList linhas;
      for (const auto& pagina : r.Paginas)
        for (const auto& item : pagina.Itens) linhas += item.Linhas;
      textosImpressos << linhas.join(u'\n');
    };
    Executa("update configuracao set tefip = true, pdvvisualizarimpressoes = true; update configuracao2 set tef_codigoloja = '00000000', "
            "tef_ip = '127.0.0.1'; update caixa set portapinpad = 'COM1';"
            "update formapagamento set tef_tipo = 'Débito' where codformapagamento = 3;");
    GravaEmitenteTef();
    RelerConfiguracao();
  }
  void TearDown() override
  {
    if (estacao) estacao->TefTeste.reset();
    tef.reset();
    AmbientePagamento::TearDown();
  }
  std::shared_ptr<TbvTefApi> Novo(const QString& pasta = bvtest::CliSiTefSimulada::PastaBiblioteca())
  {
    auto t = std::make_shared<TbvTefApi>(1);
    t->PastaBiblioteca = pasta;
    t->DiretorioTrabalho = sim.PastaTrabalho();
    return t;
  }
  void Liga(std::shared_ptr<TbvTefApi> t)
  {
    tef = std::move(t);
    estacao->TefTeste = tef;
  }
  // The database as a stop right after SEFAZ took the sale's lot leaves it: the mark stored before the
  // send (the key, no status, the signed document) and nothing of the answer, the stock not moved.
  static void DeixaSoAMarca(int codvenda)
  {
    Executa("delete from xmlvenda where codvenda = :v and position('<protNFe'::bytea in arquivoxml) > 0",
            {{"v", codvenda}});
    Executa("update nfce set status = '', cstat = '', nprot = '', recibo = '' where codvenda = :v", {{"v", codvenda}});
  }
  bool Visto(const QString& inicio) const
  {
    for (const auto& p : presenter->vistos)
      if (p.Texto.startsWith(inicio)) return true;
    return false;
  }
  // A message shown exactly as it stands.
  bool Dito(const QString& texto) const
  {
    for (const auto& p : presenter->vistos)
      if (p.Texto == texto) return true;
    return false;
  }
};

TEST_F(TefPdv, DebitoAprovadoGravadoImpressoEConfirmadoAoFinalizar)
{
  // The station's settings, which choose the receipt's preview.
  TDMConexao cx;
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  ReabreConfiguracao();
  sim.Grava(kDebito.arg("123456"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  // The till's key is 1, its number 007: the terminal is named by the number.
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).value(0),
            QStringLiteral("ConfiguraIntSiTefInterativoEx|127.0.0.1|00000000|BV000007|0|"
                           "[PortaPinPad=1;VersaoAutomacaoCielo=Talis14   ];[ParmsClient=1=11222333000181]"));
  const int cod = F::InserePagamento(10, Cartao, 40);
  ASSERT_GT(cod, 0);
  // The transaction's document is the till's number, the sale's code and the payment's ordinal.
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|2|40,00|00070000000010001|")).size() == 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(Valor(QStringLiteral("select tef::int || '/' || cancelado::int from pgtomovimentoecf where "
                                 "codpgtomovimentoecf = :cod"),
                  {{"cod", cod}}),
            QStringLiteral("1/0"));
  EXPECT_EQ(Valor(QStringLiteral(
                      "select r.nsu || '/' || r.sucesso::int || '/' || r.debito::int || '/' || r.bin from "
                      "respostatef r join pgtomovimentoecf p on p.codrespostatef = r.codrespostatef "
                      "where p.codpgtomovimentoecf = :cod"),
                  {{"cod", cod}}),
            QStringLiteral("123456/1/1/476173"));
  EXPECT_TRUE(
      Valor(QStringLiteral("select r.imagemcomprovante1avia from respostatef r join pgtomovimentoecf p on "
                           "p.codrespostatef = r.codrespostatef where p.codpgtomovimentoecf = :cod"),
            {{"cod", cod}})
          .contains(QStringLiteral("COMPROVANTE DEBITO")));
  // The receipt ends with the till and the sale the payment line passed on.
  const QString obs = Valor(QStringLiteral("select 'Caixa: ' || ecf || ' Venda Nº: ' || numeronf from venda where codvenda = 10"));
  ASSERT_FALSE(obs.isEmpty());
  EXPECT_TRUE(Valor(QStringLiteral("select r.imagemcomprovante1avia from respostatef r join pgtomovimentoecf p on "
                                   "p.codrespostatef = r.codrespostatef where p.codpgtomovimentoecf = :cod"),
                    {{"cod", cod}})
                  .endsWith(QStringLiteral("\r\n") + obs))
      << qPrintable(obs);
  // Not confirmed before the sale is finished.
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty());
  tef->FinalizaVenda(10, true);
  EXPECT_EQ(impressos, 1);
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1);
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|")));
  EXPECT_TRUE(sim.ArquivosResposta().isEmpty());
}

TEST_F(TefPdv, CadaPagamentoDaVendaTemSeuDocumento)
{
  Executa("delete from parcelastef; delete from respostatef");
  sim.Grava(kDebito.arg("601") + kDebito.arg("602"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  ASSERT_GT(F::InserePagamento(10, Cartao, 40), 0);
  ASSERT_GT(F::InserePagamento(10, Cartao, 40), 0);
  const QStringList inicios = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|2|"));
  ASSERT_EQ(inicios.size(), 2) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(inicios[0].section(u'|', 3, 3), QStringLiteral("00070000000010001"));
  EXPECT_EQ(inicios[1].section(u'|', 3, 3), QStringLiteral("00070000000010002"));
}

TEST_F(TefPdv, NegadaOuSemBibliotecaNuncaContaComoPaga)
{
  sim.Grava(QStringLiteral("funcao 2\ncmd 1 0 0 0 AGUARDE\nfim 5\n"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  EXPECT_EQ(F::InserePagamento(10, Cartao, 40), 0);
  EXPECT_TRUE(Visto(QStringLiteral("Negada pelo autorizador (5)")));
  EXPECT_EQ(Valor("select count(*) from pgtomovimentoecf where not coalesce(cancelado, false)"), QStringLiteral("0"));

  presenter->vistos.clear();
  Liga(Novo(QStringLiteral("/nao/existe")));
  EXPECT_FALSE(tef->Inicializa());
  EXPECT_TRUE(Visto(QStringLiteral("Erro ao carregar método \"ConfiguraIntSiTefInterativoEx\"")));
  EXPECT_TRUE(Dito(QStringLiteral("Impossível Inicializar TEF!")));
  presenter->vistos.clear();
  EXPECT_EQ(F::InserePagamento(10, Cartao, 40), 0);
  EXPECT_TRUE(Dito(QStringLiteral("TEF Não Disponível!")));
  EXPECT_EQ(Valor("select count(*) from pgtomovimentoecf where not coalesce(cancelado, false)"), QStringLiteral("0"));
}

// A cancellation of an answer that was never stored hands the client the empty row's values; the client's
// refusal is stored and returned like any answer.
TEST_F(TefPdv, CancelamentoDeRespostaInexistenteGravaARecusa)
{
  sim.Grava(QStringLiteral("funcao 200\ncmd 1 0 0 0 AGUARDE\nfim 5\n"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  ASSERT_EQ(Valor("select count(*) from respostatef where codrespostatef = 999999"), QStringLiteral("0"));
  const std::unique_ptr<TRespostaTEF> r = tef->Cancelamento(999999);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->Sucesso);
  ASSERT_GE(r->Codrespostatef, 1);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) || '/' || bool_or(sucesso)::text from respostatef where "
                                 "codrespostatef = :r"),
                  {{"r", r->Codrespostatef}}),
            QStringLiteral("1/false"));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|200|0,00|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(tef->StatusVenda(), stsEmPagamento);
}

// A cancellation of a stored answer hands the client that row's value, host date and NSU.
TEST_F(TefPdv, CancelamentoEntregaAoClienteOsDadosDaRespostaGravada)
{
  sim.Grava(QStringLiteral("funcao 200\ncmd 30 146 1 12 VALOR\ncmd 30 515 8 8 DATA\ncmd 30 516 1 12 NSU\nfim 5\n"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  Executa("insert into respostatef (codrespostatef, nsu, codigoautorizacaotransacao, datahoratransacaohost, "
          "valortotal, sucesso) values (4100, '777', 'AUT9', '2026-03-04 10:20:30', 40.5, true)");
  const std::unique_ptr<TRespostaTEF> r = tef->Cancelamento(4100);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|200|40,50|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  // The answer each step carries back: none to the first, then the value, the date and the NSU.
  QStringList respostas;
  for (const QString& c : sim.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo|")))
    respostas << c.section(u'|', 3);
  EXPECT_EQ(respostas, (QStringList{QString(), QStringLiteral("40,50"), QStringLiteral("04032026"), QStringLiteral("777")}));
}

TEST_F(TefPdv, PendenteNoInicioConfirmadaSoQuandoOQuePagouEstaGravado)
{
  // preparo runs after the charge, :resposta being the stored result; a card of a settlement has no payment
  // line.
  struct Caso {
    const char* nome;
    bool quitacao;
    const char* preparo;
    QString confirma;
  };
  const Caso casos[] = {
      {"NFC-e só gerada (código numérico dado, nada assinado nem enviado): desfeita", false,
       "update venda set cnfe = 12345678 where codvenda = 10", "0"},
      {"NFC-e enviada sem resposta e a SEFAZ fora de alcance: confirmada", false,
       "update venda set cnfe = 12345678 where codvenda = 10; insert into nfce (codvenda, status, chnfe) values (10, '', "
       "'35260111222333000181650010000000411123456780'); insert into xmlvenda (codvenda, arquivoxml) values (10, "
       "'<NFe/>')",
       "1"},
      {"NFC-e autorizada: confirmada", false,
       "insert into nfce (codvenda, status) values (10, 'Transmitida')", "1"},
      {"NFC-e em contingência: confirmada", false,
       "insert into nfce (codvenda, status) values (10, 'Contingência')", "1"},
      {"pedido gravado: confirmada", false, "insert into nfce (codvenda, status) values (10, 'Fechado')",
       "1"},
      {"pedido cancelado: desfeita", false, "insert into nfce (codvenda, status) values (10, 'Cancelado')",
       "0"},
      {"quitação gravada: confirmada", true,
       "insert into contasareceber (codcliente, documento, valor, situacao, codrespostatef) values (1, 'Q1', 40, '1', :resposta)",
       "1"},
      {"quitação não gravada: desfeita", true, "select cast(:resposta as integer)", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("delete from pgtomovimentoecf; delete from contasareceber; delete from parcelastef; delete from respostatef; "
            "delete from xmlvenda; delete from nfce; update venda set cnfe = 0;");
    QDir(sim.PastaTrabalho()).removeRecursively();
    sim.LimpaDiario();
    sim.Grava(kDebito.arg("555"));
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    int cod = 0, codresposta = 0;
    if (c.quitacao) {
      TFormaPagamento forma;
      forma.Tef_Tipo = QStringLiteral("Débito");
      const auto r = tef->EfetuaPagamento(forma, 40, QString());
      ASSERT_TRUE(r->Sucesso);
      codresposta = r->Codrespostatef;
    } else {
      cod = F::InserePagamento(10, Cartao, 40);
      ASSERT_GT(cod, 0);
      codresposta = Valor(QStringLiteral(
                              "select codrespostatef from pgtomovimentoecf where codpgtomovimentoecf = :cod"),
                          {{"cod", cod}})
                        .toInt();
    }
    const QString preparo = QString::fromUtf8(c.preparo);
    if (preparo.contains(u":resposta"))
      Executa(preparo, {{"resposta", codresposta}});
    else
      Executa(preparo);
    // The program stops here: the next start finds the transaction pending.
    estacao->TefTeste.reset();
    tef.reset();
    sim.LimpaDiario();
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|%1|").arg(c.confirma)))
        << qPrintable(finaliza[0]);
    if (cod > 0)
      EXPECT_EQ(Valor(QStringLiteral(
                          "select cancelado::int from pgtomovimentoecf where codpgtomovimentoecf = :cod"),
                      {{"cod", cod}}),
                c.confirma == u"1" ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_TRUE(sim.ArquivosResposta().isEmpty());
    // What the start settled is not kept to be settled again.
    EXPECT_EQ(tef->DM().KitTEF.RespostasTEF().Count(), 0);
  }
}

// The program stops after the card of a stored sale was approved: the start that confirms the card prints
// its slip, which the finishing never printed, and prints none a finishing already printed (the program
// stopped after the slip, before the confirmation). A slip that failed to print at the finishing prints
// at the start; a card reversed prints nothing. Another start prints nothing more.
TEST_F(TefPdv, PendenteConfirmadaNoInicioImprimeOComprovanteUmaVez)
{
  struct Caso {
    const char* nome;
    const char* preparo;
    bool finaliza;       // the finishing ran up to its confirmation, which never reached the TEF files
    bool falhaNaFinaliza; // the slip does not print at the finishing
    QString confirma;
    int naFinaliza, noInicio;
  };
  const Caso casos[] = {
      {"NFC-e autorizada, parou antes do comprovante: impresso no início", "Transmitida", false, false, "1", 0, 1},
      {"comprovante impresso ao finalizar, parou antes da confirmação: não impresso de novo", "Transmitida", true,
       false, "1", 1, 0},
      {"comprovante que falhou ao finalizar: impresso no início", "Transmitida", true, true, "1", 0, 1},
      {"venda não gravada: desfeita, nada impresso", "", false, false, "0", 0, 0},
  };
  // The station's settings, which choose the receipt's preview.
  TDMConexao cx;
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  ReabreConfiguracao();
  bool falha = false;
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
    if (falha) throw bv::Exception(QStringLiteral("Impressora sem papel"));
    EXPECT_EQ(r.Nome, QStringLiteral("ComprovanteTEF"));
    ++impressos;
  };
  Executa("update caixa set imprimircomprovantetef = true");
  estacao->Caixa(true);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("delete from pgtomovimentoecf; delete from parcelastef; delete from respostatef; delete from xmlvenda; "
            "delete from nfce; update venda set cnfe = 0;");
    QDir(sim.PastaTrabalho()).removeRecursively();
    sim.LimpaDiario();
    sim.Grava(kDebito.arg("556"));
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const int cod = F::InserePagamento(10, Cartao, 40);
    ASSERT_GT(cod, 0);
    if (*c.preparo)
      Executa("insert into nfce (codvenda, status) values (10, :s)", {{"s", QString::fromUtf8(c.preparo)}});
    impressos = 0;
    if (c.finaliza) {
      // The answer's file as it was before the confirmation marked and removed it.
      QMap<QString, QByteArray> arquivos;
      for (const QString& a : sim.ArquivosResposta()) {
        QFile f(sim.PastaTrabalho() + a);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        arquivos[a] = f.readAll();
      }
      ASSERT_FALSE(arquivos.isEmpty());
      falha = c.falhaNaFinaliza;
      presenter->vistos.clear();
      tef->FinalizaVenda(10, true);
      falha = false;
      if (c.falhaNaFinaliza) EXPECT_TRUE(Visto(QStringLiteral("Impressora sem papel")));
      for (auto a = arquivos.cbegin(); a != arquivos.cend(); ++a) {
        QFile f(sim.PastaTrabalho() + a.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(a.value());
      }
    }
    EXPECT_EQ(impressos, c.naFinaliza);
    // The program stops here: the next start finds the transaction pending.
    estacao->TefTeste.reset();
    tef.reset();
    sim.LimpaDiario();
    impressos = 0;
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|%1|").arg(c.confirma)));
    EXPECT_EQ(impressos, c.noInicio);
    // Started once more: nothing pending, nothing printed.
    estacao->TefTeste.reset();
    tef.reset();
    impressos = 0;
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    EXPECT_EQ(impressos, 0);
  }
}

// The program stops between SEFAZ's authorisation of the sale's NFC-e and the storing of its answer, the
// card charged and pending. At the next start the sale is asked of SEFAZ by its key before anything of its
// payment is undone: SEFAZ holds it, so the card is confirmed, the sale keeps its charge and takes the
// document with SEFAZ's answer. One send and one query in all.
TEST_F(TefPdv, PendenteDeVendaQueASefazAutorizouEConfirmadaSemNovoEnvio)
{
  const auto fiscal = std::make_unique<bvtest::EstacaoFiscal>(QDir(bvtest::TempDir()).filePath("tef-sefaz"));
  sim.Grava(kDebito.arg("555"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const int cod = F::InserePagamento(10, Cartao, 80);
  ASSERT_GT(cod, 0);
  int32_t venda = 10;
  ASSERT_TRUE(NFeSessao().Transmitir(venda, false));
  ASSERT_EQ(venda, 10);
  // Nothing of SEFAZ's answer stored, as when the program stops before it is: the mark the send left stays.
  DeixaSoAMarca(10);
  estacao->TefTeste.reset();
  tef.reset();
  LiberaNFeSessao();
  sim.LimpaDiario();
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|"))) << qPrintable(finaliza[0]);
  EXPECT_EQ(Valor(QStringLiteral("select cancelado::int from pgtomovimentoecf where codpgtomovimentoecf = :cod"),
                  {{"cod", cod}}),
            QStringLiteral("0"))
      << "the sale keeps its first charge";
  EXPECT_EQ(Valor(QStringLiteral("select status from nfce where codvenda = 10")), QStringLiteral("Transmitida"));
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from xmlvenda where codvenda = 10 and "
                                 "position('<protNFe'::bytea in arquivoxml) > 0")),
            QStringLiteral("1"));
  EXPECT_EQ(fiscal->Servicos(), (QStringList{QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")}));
}

// The program stops after SEFAZ took the lot of a card sale, and at the next start SEFAZ says it denied the
// document: the sale cannot exist, so its card is undone and its payment line cancelled, its NFC-e final
// as denied.
TEST_F(TefPdv, PendenteDeVendaDenegadaDesfeitaNoInicio)
{
  bv::LigaVendaAoCaixa(); // the denial gives back the sale's financial rows
  bv::LigaPaymentRecords();
  const auto fiscal = std::make_unique<bvtest::EstacaoFiscal>(QDir(bvtest::TempDir()).filePath("tef-sefaz-denegada"));
  sim.Grava(kDebito.arg("555"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const int cod = F::InserePagamento(10, Cartao, 80);
  ASSERT_GT(cod, 0);
  int32_t venda = 10;
  ASSERT_TRUE(NFeSessao().Transmitir(venda, false));
  DeixaSoAMarca(10);
  estacao->TefTeste.reset();
  tef.reset();
  LiberaNFeSessao();
  sim.LimpaDiario();
  fiscal->Sefaz().Cenario(bvtest::fakes::CenarioSefaz::Consulta110);
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|0|"))) << qPrintable(finaliza[0]);
  EXPECT_EQ(Valor(QStringLiteral("select cancelado::int from pgtomovimentoecf where codpgtomovimentoecf = :cod"),
                  {{"cod", cod}}),
            QStringLiteral("1"));
  EXPECT_EQ(Valor(QStringLiteral("select status || '|' || cstat from nfce where codvenda = 10")), QStringLiteral("Denegada|110"));
  EXPECT_EQ(fiscal->Servicos(), (QStringList{QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")}));
}

// The program stops after SEFAZ took the lot of a card sale, and comes back while SEFAZ cannot be reached:
// the document that left names the card, so the card is confirmed, the sale cannot be changed and its
// contingency copy is issued. SEFAZ back, the first number, which SEFAZ holds, is cancelled by
// substitution pointing at the copy: one authorised document for the sale, the card charged once.
TEST_F(TefPdv, PendenteDeVendaEnviadaComASefazForaConfirmadaECopiadaEmContingencia)
{
  bv::LigaVendaAoCaixa(); // the contingency copy moves the sale's financial rows
  bv::LigaPaymentRecords();
  const auto fiscal = std::make_unique<bvtest::EstacaoFiscal>(QDir(bvtest::TempDir()).filePath("tef-sefaz-fora"));
  Executa("update configuracaonfce set naoentraremcontingencia = false, naoatualizarnotascontingencia = false");
  LiberaNFeSessao();
  sim.Grava(kDebito.arg("555"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const int cod = F::InserePagamento(10, Cartao, 80);
  ASSERT_GT(cod, 0);
  int32_t venda = 10;
  ASSERT_TRUE(NFeSessao().Transmitir(venda, false));
  DeixaSoAMarca(10);
  const QString chave = Valor(QStringLiteral("select chnfe from nfce where codvenda = 10"));
  estacao->TefTeste.reset();
  tef.reset();
  LiberaNFeSessao();
  sim.LimpaDiario();
  fiscal->Sefaz().Fora();
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|"))) << qPrintable(finaliza[0]);
  EXPECT_TRUE(TController_Venda::TransmissaoTentada(10)) << "the sale cannot be changed";
  presenter->vistos.clear();
  EXPECT_EQ(F::InserePagamento(10, Cartao, 5), 0);
  EXPECT_TRUE(Visto(QStringLiteral("Já Houve uma Tentativa de Transmissão da Nfc-e")));
  EXPECT_EQ(Valor(QStringLiteral("select chnfe from nfce where codvenda = 10 and status = ''")), chave);
  const QString copia = Valor(QStringLiteral("select n.codvenda from nfce n where n.status = 'Contingência'"));
  ASSERT_GT(copia.toInt(), 0) << "the contingency copy issued";

  fiscal->Sefaz().Volta();
  LiberaNFeSessao();
  NFeSessao().SaiuDeContingencia(TController_Venda::GetCodCaixa(10));
  EXPECT_EQ(Valor(QStringLiteral("select status from nfce where codvenda = 10")), QStringLiteral("Cancelada"));
  EXPECT_EQ(Valor(QStringLiteral("select status from nfce where codvenda = :c"), {{"c", copia.toInt()}}),
            QStringLiteral("Transmitida"));
  const auto eventos = fiscal->Mensagens(QStringLiteral("NFeRecepcaoEvento4"));
  ASSERT_EQ(eventos.size(), 1);
  EXPECT_TRUE(eventos.front().contains(QStringLiteral("<tpEvento>110112</tpEvento>")));
  EXPECT_TRUE(eventos.front().contains(QStringLiteral("<chNFeRef>%1</chNFeRef>")
                                           .arg(Valor(QStringLiteral("select chnfe from nfce where codvenda = :c"),
                                                      {{"c", copia.toInt()}}))));
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from pgtomovimentoecf p join respostatef r using (codrespostatef) "
                                 "where not coalesce(p.cancelado, false) and p.codvenda = :c"),
                  {{"c", copia.toInt()}}),
            QStringLiteral("1"))
      << "the card charged once, on the sale that holds the document";
  EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).size(), 1) << "nothing undone";
}

// The program stops after SEFAZ took the lot of a card sale (its answer never stored), or later, once the
// sale's copy was stored and before the copy's document; it starts again while SEFAZ refuses connections or
// takes every request and never answers. The start makes or completes the sale's one copy and finishes it
// there (the cash book, its receipt offered, the till free), the card confirmed; the sale screen's start
// after it offers nothing and copies nothing. SEFAZ back, the first number is cancelled by substitution
// pointing at the copy, or voided when SEFAZ never had it; the card charged once.
TEST_F(TefPdv, PendenteDeVendaEnviadaTemUmaSoCopiaFinalizadaNoInicio)
{
  enum class Parada { AposMarca, AposCopia };
  enum class Sefaz { Fora, Calada };
  const struct {
    const char* nome;
    Parada parada;
    Sefaz sefaz;
    bool sefazTem; // SEFAZ authorised the first number
  } casos[] = {
      {"após a marca, SEFAZ fora", Parada::AposMarca, Sefaz::Fora, true},
      {"após a marca, SEFAZ calada", Parada::AposMarca, Sefaz::Calada, true},
      {"após a cópia, SEFAZ fora", Parada::AposCopia, Sefaz::Fora, true},
      {"após a cópia, SEFAZ calada", Parada::AposCopia, Sefaz::Calada, true},
      {"após a marca, a SEFAZ sem o documento", Parada::AposMarca, Sefaz::Fora, false},
  };
  const QStringList todos = {QStringLiteral("NFeStatusServico4"), QStringLiteral("NFeAutorizacao4"),
                             QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4"),
                             QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("NFeInutilizacao4")};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (n > 0) {
      TearDown();
      SetUp();
    }
    bv::LigaVendaAoCaixa(); // the contingency copy moves the sale's financial rows
    bv::LigaPaymentRecords();
    const auto fiscal =
        std::make_unique<bvtest::EstacaoFiscal>(QDir(bvtest::TempDir()).filePath(QStringLiteral("tef-copia%1").arg(n++)));
    Executa("update configuracaonfce set naoentraremcontingencia = false, naoatualizarnotascontingencia = false; "
            "update formapagamento set pdvlivrocaixa = true; delete from livrocaixa");
    LiberaNFeSessao();
    sim.Grava(kDebito.arg("555"));
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const int cod = F::InserePagamento(10, Cartao, 80);
    ASSERT_GT(cod, 0);
    int32_t venda = 10;
    ASSERT_TRUE(NFeSessao().Transmitir(venda, false));
    DeixaSoAMarca(10);
    if (!c.sefazTem) fiscal->Sefaz().chaves.Clear();
    if (c.parada == Parada::AposCopia) {
      // What the road of a send without answer stored before the stop: the till in contingency and the copy.
      NFeSessao().ContingenciaEntrar(1);
      ASSERT_GT(TController_Venda::DuplicaVendaContingencia(10), 0);
    }
    estacao->TefTeste.reset();
    tef.reset();
    LiberaNFeSessao();
    sim.LimpaDiario();
    if (c.sefaz == Sefaz::Fora) {
      fiscal->Sefaz().Fora();
    } else {
      fiscal->Sefaz().ServicosLentos(todos);
      // Only the held calls wait for the time limit, which the next session reads.
      TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("TEMPOLIMITE"), QStringLiteral("5000"));
      LiberaNFeSessao();
    }
    presenter->vistos.clear();
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|"))) << qPrintable(finaliza[0]);
    const int copia = Valor(QStringLiteral("select coalesce(max(codvenda), 0) from venda where "
                                           "codvendaorigemcontigencia = 10")).toInt();
    ASSERT_TRUE(copia > 0 && copia != 10);
    EXPECT_EQ(Valor(QStringLiteral("select status from nfce where codvenda = :c"), {{"c", copia}}),
              QStringLiteral("Contingência"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from livrocaixa l join pgtomovimentoecf p using "
                                   "(codpgtomovimentoecf) where p.codvenda = :c"),
                    {{"c", copia}}),
              QStringLiteral("1"))
        << "the copy finished at the start";
    EXPECT_EQ(Valor(QStringLiteral("select status || '|' || coalesce(codvenda, '') from caixa")), QStringLiteral("Livre|"));
    EXPECT_TRUE(Visto(QStringLiteral("A Venda %1 (").arg(copia))) << presenter->Textos().join(u'|').toStdString();
    EXPECT_FALSE(Visto(QStringLiteral("A Venda 10 ("))) << "the sale its copy replaced is never told as finished";

    // The sale screen's start: nothing offered, nothing copied, nothing posted again.
    presenter->vistos.clear();
    TPDV::RecuperaVendaAberta(0);
    EXPECT_EQ(presenter->Textos(), QStringList{});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from venda where codvendaorigemcontigencia = 10")),
              QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from livrocaixa")), QStringLiteral("1"));

    fiscal->Sefaz().Volta();
    fiscal->Sefaz().ServicosLentos({});
    TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("TEMPOLIMITE"), QStringLiteral("60000"));
    LiberaNFeSessao();
    NFeSessao().SaiuDeContingencia(1);
    EXPECT_EQ(Valor(QStringLiteral("select status from nfce where codvenda = :c"), {{"c", copia}}),
              QStringLiteral("Transmitida"));
    const auto eventos = fiscal->Mensagens(QStringLiteral("NFeRecepcaoEvento4"));
    if (c.sefazTem) {
      EXPECT_EQ(Valor(QStringLiteral("select status from nfce where codvenda = 10")), QStringLiteral("Cancelada"));
      ASSERT_EQ(eventos.size(), 1);
      EXPECT_TRUE(eventos.front().contains(QStringLiteral("<tpEvento>110112</tpEvento>")));
      EXPECT_TRUE(eventos.front().contains(QStringLiteral("<chNFeRef>%1</chNFeRef>")
                                               .arg(Valor(QStringLiteral("select chnfe from nfce where codvenda = :c"),
                                                          {{"c", copia}}))));
    } else {
      EXPECT_EQ(Valor(QStringLiteral("select status from nfce where codvenda = 10")), QStringLiteral("Inutilizada"));
      EXPECT_TRUE(eventos.empty());
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from venda where codvendaorigemcontigencia = 10")),
              QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(p.codvenda::text, ',') from pgtomovimentoecf p join "
                                   "respostatef r using (codrespostatef) where not coalesce(p.cancelado, false)")),
              QString::number(copia))
        << "the card charged once, on the sale that holds the document";
    finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    EXPECT_EQ(finaliza.size(), 1) << "nothing undone";
  }
}

// A sale sent by the program's earlier version, which marked nothing before the send (its document's code
// drawn, no key stored), met pending at the start: SEFAZ answers that it holds the document, and the answer
// cannot be stored. SEFAZ holds the sale's document: the card is confirmed and the sale's row kept.
TEST_F(TefPdv, PendenteDeVendaAntigaAutorizadaCujaRespostaNaoSeGravaEConfirmada)
{
  const auto fiscal = std::make_unique<bvtest::EstacaoFiscal>(QDir(bvtest::TempDir()).filePath("tef-antiga"));
  sim.Grava(kDebito.arg("557"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const int cod = F::InserePagamento(10, Cartao, 80);
  ASSERT_GT(cod, 0);
  int32_t venda = 10;
  ASSERT_TRUE(NFeSessao().Transmitir(venda, false));
  Executa("delete from xmlvenda where codvenda = 10; update nfce set status = '', chnfe = '', cstat = '', "
          "nprot = '', recibo = '' where codvenda = 10");
  estacao->TefTeste.reset();
  tef.reset();
  LiberaNFeSessao();
  sim.LimpaDiario();
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("xmlvenda"), QStringLiteral("XX000"));
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
  }
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|"))) << qPrintable(finaliza[0]);
  EXPECT_EQ(Valor(QStringLiteral("select cancelado::int from pgtomovimentoecf where codpgtomovimentoecf = :cod"),
                  {{"cod", cod}}),
            QStringLiteral("0"));
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from nfce where codvenda = 10")), QStringLiteral("1"));
  EXPECT_TRUE(fiscal->Servicos().contains(QStringLiteral("NFeConsultaProtocolo4")));
}

TEST(IdTransacao, UnicoPorCaixaEVenda)
{
  const TDateTime agora = bv::FromQDateTime(QDateTime(QDate(2026, 2, 14), QTime(13, 5, 9)));
  struct Caso {
    QString numerocaixa;
    int codvenda, pagamento;
    QString id;
  };
  for (const Caso& c : {Caso{"7", 10, 1, "00070000000010001"}, Caso{"007", 10, 2, "00070000000010002"},
                        Caso{"007", 11, 1, "00070000000011001"}, Caso{"12", 10, 1, "00120000000010001"},
                        Caso{"12345", 2147483647, 999, "12342147483647999"}, Caso{"7", 0, 1, "0007260214130509"}}) {
    SCOPED_TRACE(qPrintable(c.numerocaixa + u' ' + QString::number(c.codvenda)));
    EXPECT_EQ(GeraIdTransacao(c.numerocaixa, c.codvenda, c.pagamento, agora), c.id);
  }
}

// Settlements without a sale: two in the same second, and one in a second whose number a stored answer
// already holds (the program started again), each get a document of their own.
// The codes a payment passes to the TEF client, by modality, card kind and financing.
TEST(Restricoes, PorModalidadeCartaoEFinanciamento)
{
  const QString fixa = QStringLiteral("10;17;19;29;31;33;36;45;47;75;88;89;90;91;3031;3034;3047;3145;3161;3163;"
                                      "3164;3165;3166;3167;3199;3219;3224;3225;3227;3306;3319;3412;3553;3703;");
  const struct {
    TKitTEFModalidadePagamento modalidade;
    TKitTEFTiposCartao cartoes;
    TKitTEFModalidadeFinanciamento financiamento;
    QString depois;
  } casos[] = {
      {tefmpCartao, Cartoes({teftcDebito}), tefmfAVista, QStringLiteral(";10;19;3003;3024;3031;18;35;44;17;45;28;3988;27;3988")},
      {tefmpCartao, Cartoes({teftcCredito}), tefmfParceladoEmissor,
       QStringLiteral(";10;36;3004;3049;3052;3053;3480;16;24;26;34;17;45;27;3988")},
      {tefmpCartao, Cartoes({teftcCredito}), tefmfParceladoEstabelecimento,
       QStringLiteral(";10;36;3004;3049;3052;3053;3480;16;24;26;34;17;45;28;3988")},
      // Debit cards accepted: the credit group is left out even when credit cards are accepted too.
      {tefmpCartao, Cartoes({teftcDebito, teftcCredito}), tefmfNaoDefinido, QStringLiteral(";10;19;3003;3024;3031")},
      {tefmpCheque, 0, tefmfNaoDefinido, QString()},
      {tefmpNaoDefinido, 0, tefmfNaoDefinido, QStringLiteral(";10")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TbvTefApi::MontaRestricoes(c.modalidade, c.cartoes, c.financiamento), fixa + c.depois)
        << c.depois.toStdString();
}

// The amount reaches the component with its four decimal places, not cut to the cents.
TEST(ValorTef, QuatroCasasDecimais)
{
  EXPECT_DOUBLE_EQ(TbvTefApi::ValorComponente(10.005), 10.005);
  EXPECT_DOUBLE_EQ(TbvTefApi::ValorComponente(12.34567), 12.3457);
  EXPECT_DOUBLE_EQ(TbvTefApi::ValorComponente(0.00004), 0);
}

TEST_F(TefPdv, LiquidacoesNoMesmoSegundoTemDocumentosProprios)
{
  Executa("delete from parcelastef; delete from respostatef");
  const TDateTime agora = bv::FromQDateTime(QDateTime(QDate(2026, 2, 14), QTime(13, 5, 9)));
  tef = Novo();
  const QString primeiro = tef->IdTransacao(0, agora), segundo = tef->IdTransacao(0, agora);
  EXPECT_EQ(primeiro, "0007260214130509");
  EXPECT_EQ(segundo, "0007260214130510");
  const TDateTime depois = bv::FromQDateTime(QDateTime(QDate(2026, 2, 14), QTime(14, 0, 0)));
  Executa("insert into respostatef (documentovinculado) values ('0007260214140000')");
  EXPECT_EQ(Novo()->IdTransacao(0, depois), "0007260214140001");
  // A sale's payments keep their own numbering.
  EXPECT_EQ(tef->IdTransacao(10, agora), "00070000000010001");
}

TEST_F(TefPdv, ConfirmaTransacaoPeloResultadoGravado)
{
  sim.Grava(kDebito.arg("321"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  TFormaPagamento forma;
  forma.Tef_Tipo = QStringLiteral("Débito");
  const auto r = tef->EfetuaPagamento(forma, 40, QString());
  ASSERT_TRUE(r->Sucesso);
  // Not confirmed until asked; once asked, confirmed once, and the store no longer holds it.
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty());
  EXPECT_TRUE(tef->ConfirmaTransacao(r->Codrespostatef));
  EXPECT_TRUE(tef->ConfirmaTransacao(r->Codrespostatef));
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|0007")));
  EXPECT_TRUE(sim.ArquivosResposta().isEmpty());
  EXPECT_FALSE(tef->ConfirmaTransacao(0));
}

// The loading window, recorded.
class IndicadorGravado final : public bv::app::IndicadorCarregando {
public:
  QStringList passos;
  bool aberto = false;
  void Cria() override {}
  void Mostra() override
  {
    aberto = true;
    passos << QStringLiteral("mostra");
  }
  void Fecha() override
  {
    aberto = false;
    passos << QStringLiteral("fecha");
  }
  bool Existe() const override { return aberto; }
  void DefineTexto(const QString& t) override { passos << t; }
};

TEST_F(TefPdv, InicializacaoMostraSeuTextoEGravaOLogForaDaPastaCorrente)
{
  const auto indicador = std::make_shared<IndicadorGravado>();
  const auto antigo = bv::app::SetIndicadorCarregando(indicador);
  QTemporaryDir corrente, configurada;
  const QString antes = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(corrente.path()));
  struct Volta {
    QString pasta;
    std::shared_ptr<bv::app::IndicadorCarregando> indicador;
    ~Volta()
    {
      QDir::setCurrent(pasta);
      bv::app::SetIndicadorCarregando(indicador);
    }
  } volta{antes, antigo};
  struct Caso {
    const char* nome;
    QString pastaLog;
    QString arquivo;
  };
  const QString aoLado = bv::os::PastaExecutavel() + QStringLiteral("/SiTef.log");
  for (const Caso& c : {Caso{"ao lado do programa", QString(), aoLado},
                        Caso{"na pasta configurada", configurada.path(), configurada.path() + QStringLiteral("/SiTef.log")}}) {
    SCOPED_TRACE(c.nome);
    QFile::remove(c.arquivo);
    indicador->passos.clear();
    auto t = Novo();
    t->PastaLog = c.pastaLog;
    Liga(t);
    ASSERT_TRUE(tef->Inicializa());
    EXPECT_EQ(indicador->passos, (QStringList{"mostra", "Inicializando TEF", "fecha"}));
    EXPECT_EQ(tef->ArquivoLog(), c.arquivo);
    QFile f(c.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Inicializar"));
    EXPECT_TRUE(QDir(corrente.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty())
        << qPrintable(QDir(corrente.path()).entryList(QDir::Files).join(u' '));
  }
  QFile::remove(aoLado);
}

// Without a library folder named, the TEF client library is loaded from the program's folder, never from the
// current one.
TEST_F(TefPdv, SemPastaNomeadaABibliotecaVemDaPastaDoPrograma)
{
  const QString ini = bv::os::PastaExecutavel() + QStringLiteral("/tef.ini");
  ASSERT_FALSE(QFileInfo::exists(ini));
  const QString copia = bv::os::PastaExecutavel() + QStringLiteral("/libclisitef.so");
  ASSERT_FALSE(QFileInfo::exists(copia));
  QTemporaryDir corrente;
  const QString antes = QDir::currentPath();
  struct Volta {
    QString pasta, arquivo;
    ~Volta()
    {
      QDir::setCurrent(pasta);
      QFile::remove(arquivo);
    }
  } volta{antes, copia};
  ASSERT_TRUE(QFile::copy(bvtest::CliSiTefSimulada::PastaBiblioteca() + QStringLiteral("/libclisitef.so"), copia));
  ASSERT_TRUE(QDir::setCurrent(corrente.path()));
  Liga(Novo(QString()));
  ASSERT_TRUE(tef->Inicializa());
  EXPECT_EQ(tef->DM().KitTEF.PathDLL(), bv::os::PastaExecutavel());
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).size(), 1);
}

// The start names the application and the shop to the TEF client, takes the terminal's settings and shows
// the idle text on the pin pad.
TEST_F(TefPdv, InicializacaoComOsDadosDaAutomacaoEATelaDoPinPad)
{
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const TKitTEFAPI& k = tef->DM().KitTEF;
  EXPECT_EQ(k.Modelo(), tefApiCliSiTEF);
  const TKitTEFAPIDadosAutomacao& a = k.DadosAutomacao;
  EXPECT_EQ(a.NomeAplicacao(), QStringLiteral("TaliscopePDV"));
  EXPECT_EQ(a.VersaoAplicacao(), QStringLiteral("14"));
  EXPECT_EQ(a.MensagemPinPad, QStringLiteral("  TEF BRIVANT"));
  EXPECT_FALSE(a.AutoAtendimento || a.ImprimeViaClienteReduzida || a.SuportaSaque || a.SuportaDesconto ||
               a.SuportaViasDiferenciadas);
  EXPECT_EQ(k.DadosEstabelecimento.CNPJ, QStringLiteral("11222333000181"));
  EXPECT_EQ(k.DadosEstabelecimento.RazaoSocial(), QStringLiteral("Loja Teste Ltda"));
  EXPECT_EQ(k.DadosTerminal.CodEmpresa, QStringLiteral("00000000"));
  EXPECT_EQ(k.DadosTerminal.EnderecoServidor, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(k.DadosTerminal.CodTerminal, QStringLiteral("BV000007"));
  EXPECT_EQ(k.DadosTerminal.PortaPinPad, QStringLiteral("COM1"));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("EscreveMensagemPinPad|")).value(0),
            QStringLiteral("EscreveMensagemPinPad|  TEF BRIVANT") + QString(19, u' '))
      << qPrintable(sim.Chamadas().join(u'\n'));
}

// The establishment is the shop's emitter: its document reaches the TEF client as letters and digits; a shop
// without its emitter does not start the TEF.
TEST_F(TefPdv, InicializacaoComODocumentoDoEmitente)
{
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const QString configura = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).value(0);
  EXPECT_TRUE(configura.contains(QStringLiteral("[ParmsClient=1=11222333000181")))
      << qPrintable(configura);
  // Digits of other scripts and superscripts are not the document's.
  Executa("update emitente set cnpjcpf = '11222333/0001-81' || chr(1633) || chr(178)");
  sim.LimpaDiario();
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const QString outra = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).value(0);
  EXPECT_TRUE(outra.contains(QRegularExpression(QStringLiteral("\\[ParmsClient=1=11222333000181[;\\]]"))))
      << qPrintable(outra);
  // An alphanumeric CNPJ keeps its letters.
  Executa("update emitente set cnpjcpf = '12.ABC.345/01DE-35'");
  sim.LimpaDiario();
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const QString letras = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).value(0);
  EXPECT_TRUE(letras.contains(QRegularExpression(QStringLiteral("\\[ParmsClient=1=12ABC34501DE35[;\\]]"))))
      << qPrintable(letras);

  presenter->vistos.clear();
  Executa("update emitente set codcidade = null");
  Liga(Novo());
  EXPECT_FALSE(tef->Inicializa());
  EXPECT_TRUE(Visto(QStringLiteral("Emitente não cadastrado: registre a empresa emitente com a sua cidade antes de usar o PDV")));
  EXPECT_TRUE(Dito(QStringLiteral("Impossível Inicializar TEF!")));
}

// The settings a start needs: the till's own row and a pin-pad port that is not blank.
// With TEF switched off nothing starts and nothing is said; a second start stops the TEF and starts it anew,
// with the settings read again.
TEST_F(TefPdv, DesligadoNaoComecaESegundoInicioRecomeca)
{
  Executa("update configuracao set tefip = false");
  RelerConfiguracao();
  Liga(Novo());
  presenter->vistos.clear();
  EXPECT_FALSE(tef->Inicializa());
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).isEmpty());

  Executa("update configuracao set tefip = true");
  RelerConfiguracao();
  ASSERT_TRUE(tef->Inicializa());
  Executa("update caixa set portapinpad = 'COM4'");
  ASSERT_TRUE(tef->Inicializa());
  const QStringList configura = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|"));
  ASSERT_EQ(configura.size(), 2);
  EXPECT_TRUE(configura[0].contains(QStringLiteral("PortaPinPad=1;"))) << qPrintable(configura[0]);
  EXPECT_TRUE(configura[1].contains(QStringLiteral("PortaPinPad=4;"))) << qPrintable(configura[1]);
}

// The shop's setting puts the TEF client's QR code in the till's wait window, else on the pin pad; it is
// read at each start, so a change made at another station counts at the next one.
TEST_F(TefPdv, QRCodeNaTelaOuNoPinPadPelaConfiguracao)
{
  for (const bool naTela : {true, false}) {
    SCOPED_TRACE(naTela ? "na tela" : "no pin pad");
    Executa("update configuracao2 set pdvqrcodetefnatela = :v", {{"v", naTela}});
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    EXPECT_EQ(tef->DM().KitTEF.ExibicaoQRCode, naTela ? qrapiExibirAplicacao : qrapiExibirPinPad);
  }
}

TEST_F(TefPdv, InicializacaoSemCaixaOuSemPortaNaoComeca)
{
  auto semCaixa = std::make_shared<TbvTefApi>(999);
  semCaixa->PastaBiblioteca = bvtest::CliSiTefSimulada::PastaBiblioteca();
  semCaixa->DiretorioTrabalho = sim.PastaTrabalho();
  Liga(semCaixa);
  EXPECT_FALSE(tef->Inicializa());
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Impossível Inicializar TEF!")});
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Tipo, TAPressioneESC) << "one OK button";
  presenter->vistos.clear();
  Executa("update caixa set portapinpad = '   '");
  Liga(Novo());
  EXPECT_FALSE(tef->Inicializa());
  EXPECT_TRUE(Dito(QStringLiteral("Impossível Inicializar TEF!")));
}

// A credit payment asks for the form's instalment count only when the form is paid in instalments.
// The terminal is "BV00" and the till's number in four characters, padded with zeros.
TEST_F(TefPdv, TerminalPeloNumeroDoCaixa)
{
  // A longer number than the column holds today gives its first four characters.
  Executa("alter table caixa alter column numerocaixa type varchar(5)");
  for (const auto& [numero, terminal] :
       {std::pair{"3", "|BV000003|"}, std::pair{"1234", "|BV001234|"}, std::pair{"12345", "|BV001234|"}}) {
    SCOPED_TRACE(numero);
    Executa("update caixa set numerocaixa = :n where codcaixa = 1", {{"n", QString::fromLatin1(numero)}});
    RelerCaixa();
    sim.LimpaDiario();
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const QString configura = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).value(0);
    EXPECT_TRUE(configura.contains(QLatin1String(terminal))) << qPrintable(configura);
  }
  Executa("update caixa set numerocaixa = '1'; alter table caixa alter column numerocaixa type varchar(4)");
}

// The object of another till takes that till's number and pin-pad port; a port found in tef.ini is written
// to that till's row only; its transactions are numbered by that till.
TEST_F(TefPdv, OutroCaixaComSeuTerminalESuaPorta)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, portapinpad) values (2, '012', 1, 'COM3')");
  const QString ini = bv::os::PastaExecutavel() + QStringLiteral("/tef.ini");
  ASSERT_FALSE(QFileInfo::exists(ini));
  struct Apaga {
    QString arquivo;
    ~Apaga() { QFile::remove(arquivo); }
  } apaga{ini};
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[tef]\r\nPortaPinPad=COM5\r\n");
  }
  const struct {
    const char* porta;
    const char* configurada;
  } casos[] = {{"COM3", "|BV000012|0|[PortaPinPad=3;"}, {"", "|BV000012|0|[PortaPinPad=5;"}};
  sim.Grava(kDebito.arg("812"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.porta);
    Executa("update caixa set portapinpad = :p where codcaixa = 2", {{"p", QString::fromLatin1(c.porta)}});
    sim.LimpaDiario();
    auto t = std::make_shared<TbvTefApi>(2);
    t->PastaBiblioteca = bvtest::CliSiTefSimulada::PastaBiblioteca();
    t->DiretorioTrabalho = sim.PastaTrabalho();
    Liga(t);
    ASSERT_TRUE(tef->Inicializa());
    const QString configura = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).value(0);
    EXPECT_TRUE(configura.contains(QLatin1String(c.configurada))) << qPrintable(configura);
  }
  EXPECT_EQ(Valor("select string_agg(codcaixa || '=' || portapinpad, ',' order by codcaixa) from caixa"),
            QStringLiteral("1=COM1,2=COM5"));
  TFormaPagamento forma;
  forma.Tef_Tipo = QStringLiteral("Débito");
  ASSERT_TRUE(tef->EfetuaPagamento(forma, 40, {})->Sucesso);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|2|40,00|0012")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
}

TEST_F(TefPdv, ParcelasDaFormaDePagamentoSoQuandoParcelado)
{
  QTemporaryDir pastaLog;
  const struct {
    const char* tipo;
    const char* parcelamento;
    int parcelas;
    const char* esperado;
  } casos[] = {
      {"Crédito", "Parcelado Emissor", 3, "tefmpCartao, tefmfParceladoEmissor, [ teftcCredito ], 3, 10;"},
      {"Crédito", "Parcelado Estabelecimento", 3, "tefmpCartao, tefmfParceladoEstabelecimento, [ teftcCredito ], 3, 10;"},
      {"Crédito", "Parcelado Emissor", 1, "tefmpCartao, tefmfParceladoEmissor, [ teftcCredito ], 1, 10;"},
      {"Crédito", "Parcelado Emissor", -1, "tefmpCartao, tefmfParceladoEmissor, [ teftcCredito ], 10;"},
      {"Crédito", "À Vista", 3, "tefmpCartao, tefmfAVista, [ teftcCredito ], 10;"},
      {"Crédito", "", 3, "tefmpCartao, tefmfNaoDefinido, [ teftcCredito ], 10;"},
      {"Débito", "Parcelado Emissor", 3, "tefmpCartao, tefmfAVista, [ teftcDebito ], 10;"},
      {"Carteira Digital", "Parcelado Emissor", 3, "tefmpCarteiraVirtual, tefmfAVista, [ teftcOutros ], 10;"},
      // Another case, no accent or a blank around it is none of the kinds: nothing but the fixed list and 10.
      {"crédito", "Parcelado Emissor", 3, "tefmpNaoDefinido, tefmfNaoDefinido, [], 10;17;19;29;31;33;36;45;47;75;88;89;"
                                          "90;91;3031;3034;3047;3145;3161;3163;3164;3165;3166;3167;3199;3219;3224;3225;"
                                          "3227;3306;3319;3412;3553;3703;;10 )"},
      {"Credito", "Parcelado Emissor", 3, "tefmpNaoDefinido, tefmfNaoDefinido, [], 10;"},
      {"Débito ", "Parcelado Emissor", 3, "tefmpNaoDefinido, tefmfNaoDefinido, [], 10;"},
      {"DÉBITO", "Parcelado Emissor", 3, "tefmpNaoDefinido, tefmfNaoDefinido, [], 10;"},
      {"carteira digital", "Parcelado Emissor", 3, "tefmpNaoDefinido, tefmfNaoDefinido, [], 10;"},
  };
  for (const auto& [tipo, parcelamento, parcelas, esperado] : casos) {
    SCOPED_TRACE(std::string(tipo) + " " + parcelamento);
    QFile::remove(pastaLog.filePath(QStringLiteral("SiTef.log")));
    auto t = Novo();
    t->PastaLog = pastaLog.path();
    Liga(t);
    ASSERT_TRUE(tef->Inicializa());
    TFormaPagamento forma;
    forma.Tef_Tipo = QString::fromUtf8(tipo);
    forma.Tef_Tipo_Parcelamento = QString::fromUtf8(parcelamento);
    forma.Parcelas = parcelas;
    forma.Tef_Parcelas = 5;
    tef->EfetuaPagamento(forma, 30, {});
    QFile f(tef->ArquivoLog());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(f.readAll());
    const qsizetype i = log.indexOf(QStringLiteral("EfetuarPagamento( "));
    ASSERT_GE(i, 0) << qPrintable(log);
    EXPECT_TRUE(log.mid(i, log.indexOf(u'\n', i) - i).contains(QLatin1String(esperado))) << qPrintable(log.mid(i, 200));
  }
}

// A blank store code in the database is taken from tef.ini beside the program and written back, so the
// next start reads it from the database; with both blank the TEF does not start.
TEST_F(TefPdv, CodigoDaLojaDoTefIniGravadoNaConfiguracao)
{
  const QString ini = bv::os::PastaExecutavel() + QStringLiteral("/tef.ini");
  ASSERT_FALSE(QFileInfo::exists(ini));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[tef]\r\nCodigoLoja=12345678\r\nPortaPinPad=COM7\r\n");
  }
  Executa("update configuracao2 set tef_codigoloja = '   '; update caixa set portapinpad = ''");
  Liga(Novo());
  const bool iniciou = tef->Inicializa();
  QFile::remove(ini);
  ASSERT_TRUE(iniciou);
  EXPECT_EQ(Valor("select tef_codigoloja from configuracao2"), QStringLiteral("12345678"));
  EXPECT_EQ(Valor("select portapinpad from caixa where codcaixa = 1"), QStringLiteral("COM7"));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|127.0.0.1|12345678|")).size() == 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  sim.LimpaDiario();
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|127.0.0.1|12345678|")).size() == 1);

  Executa("update configuracao2 set tef_codigoloja = ''");
  Liga(Novo());
  EXPECT_FALSE(tef->Inicializa());
  EXPECT_TRUE(Dito(QStringLiteral("Impossível Inicializar TEF!")));

  // A code and an address stored with blanks around them reach the client without them.
  Executa("update configuracao2 set tef_codigoloja = ' 12345678 ', tef_ip = ' 127.0.0.1 '");
  sim.LimpaDiario();
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|127.0.0.1|12345678|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
}

// A blank server address in the database is taken from tef.ini and written back, like the store code.
TEST_F(TefPdv, EnderecoDoServidorDoTefIniGravadoNaConfiguracao)
{
  const QString ini = bv::os::PastaExecutavel() + QStringLiteral("/tef.ini");
  ASSERT_FALSE(QFileInfo::exists(ini));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[tef]\r\nEnderecoIP=localhost\r\n");
  }
  Executa("update configuracao2 set tef_ip = '  '");
  Liga(Novo());
  const bool iniciou = tef->Inicializa();
  QFile::remove(ini);
  ASSERT_TRUE(iniciou);
  EXPECT_EQ(Valor("select tef_ip from configuracao2"), QStringLiteral("localhost"));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|localhost|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  sim.LimpaDiario();
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|localhost|")).size(), 1);

  Executa("update configuracao2 set tef_ip = null");
  Liga(Novo());
  EXPECT_FALSE(tef->Inicializa());
  EXPECT_TRUE(Dito(QStringLiteral("Impossível Inicializar TEF!")));
}

// A start the component refuses while it is configured: the loading window closes, then the refusal and
// "Impossível Inicializar TEF!" are said, in that order.
TEST_F(TefPdv, InicioRecusadoFechaACargaEDizOMotivoAntes)
{
  const auto indicador = std::make_shared<IndicadorGravado>();
  const auto antigo = bv::app::SetIndicadorCarregando(indicador);
  Executa("update emitente set codcidade = null");
  Liga(Novo());
  presenter->vistos.clear();
  const bool iniciou = tef->Inicializa();
  bv::app::SetIndicadorCarregando(antigo);
  EXPECT_FALSE(iniciou);
  EXPECT_EQ(indicador->passos, (QStringList{"mostra", "Inicializando TEF", "fecha"}));
  EXPECT_EQ(presenter->Textos(),
            (QStringList{QStringLiteral("Emitente não cadastrado: registre a empresa emitente com a sua cidade antes "
                                        "de usar o PDV"),
                         QStringLiteral("Impossível Inicializar TEF!")}));
  for (const auto& p : presenter->vistos) EXPECT_EQ(p.Tipo, TAPressioneESC) << p.Texto.toStdString();
}

// The store code and server address are the configuration's: without its row the TEF does not start, even
// with both in tef.ini.
TEST_F(TefPdv, SemALinhaDaConfiguracaoNaoComecaPeloTefIni)
{
  const QString ini = bv::os::PastaExecutavel() + QStringLiteral("/tef.ini");
  ASSERT_FALSE(QFileInfo::exists(ini));
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[tef]\r\nCodigoLoja=12345678\r\nEnderecoIP=127.0.0.1\r\n");
  }
  Executa("delete from configuracao2");
  Liga(Novo());
  const bool iniciou = tef->Inicializa();
  QFile::remove(ini);
  EXPECT_FALSE(iniciou);
  EXPECT_TRUE(Dito(QStringLiteral("Impossível Inicializar TEF!")));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).isEmpty());
}

// The production gateway named in tef.ini: a server address equal to it configures the client for
// production; without it the same address stays in the test environment.
TEST_F(TefPdv, EnderecoDoGatewayDeProducaoDoTefIni)
{
  const QString ini = bv::os::PastaExecutavel() + QStringLiteral("/tef.ini");
  ASSERT_FALSE(QFileInfo::exists(ini));
  for (const bool nomeado : {true, false}) {
    SCOPED_TRACE(nomeado);
    if (nomeado) {
      QFile f(ini);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("[tef]\r\nEnderecoGatewayProducao=127.0.0.1\r\n");
    }
    sim.LimpaDiario();
    Liga(Novo());
    const bool iniciou = tef->Inicializa();
    QFile::remove(ini);
    ASSERT_TRUE(iniciou);
    const QStringList configura = sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|127.0.0.1|"));
    ASSERT_EQ(configura.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_EQ(configura[0].contains(QStringLiteral("[TipoComunicacaoExterna=TLSGWP]")), nomeado) << qPrintable(configura[0]);
  }
}

// A mobile top-up reaches the TEF client only when top-ups are offered; otherwise it is a failure kept nowhere.
TEST_F(TefPdv, RecargaCelularSoQuandoOferecida)
{
  for (const bool oferecida : {false, true}) {
    SCOPED_TRACE(oferecida);
    Executa(oferecida ? "update configuracao set pdvrecargacelular = true" : "update configuracao set pdvrecargacelular = false");
    RelerConfiguracao();
    sim.LimpaDiario();
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const auto r = tef->RecargaCelular();
    ASSERT_TRUE(r);
    const QStringList funcoes = sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|"));
    EXPECT_EQ(funcoes.size(), oferecida ? 2 : 1) << qPrintable(funcoes.join(u'\n')); // the pending list at start
    if (!oferecida) {
      EXPECT_FALSE(r->Sucesso);
      EXPECT_EQ(r->Codrespostatef, 0);
    }
  }
}

// Switching the TEF or the top-up at another station is seen at the next use, without loading the settings again.
TEST_F(TefPdv, TefERecargaLidosDoBancoACadaUso)
{
  Liga(Novo());
  for (const bool ligado : {false, true}) {
    SCOPED_TRACE(ligado);
    Executa(ligado ? "update configuracao set tefip = true" : "update configuracao set tefip = false");
    sim.LimpaDiario();
    EXPECT_EQ(tef->Inicializa(), ligado);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).size(), ligado ? 1 : 0);
  }
  const struct {
    bool oferecida;
    qsizetype funcoes;
  } casos[] = {{true, 1}, {false, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.oferecida);
    Executa(c.oferecida ? "update configuracao set pdvrecargacelular = true"
                        : "update configuracao set pdvrecargacelular = false");
    sim.LimpaDiario();
    const auto r = tef->RecargaCelular();
    ASSERT_TRUE(r);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).size(), c.funcoes);
    if (!c.oferecida) EXPECT_FALSE(r->Sucesso);
  }
}

// The administrative functions run the client's function 110 and end finished; the top-up runs its function
// 300 and leaves the sale in its payment phase.
TEST_F(TefPdv, AdministrativasEFuncao110ERecargaEFuncao300)
{
  Executa("update configuracao set pdvrecargacelular = true");
  RelerConfiguracao();
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  EXPECT_EQ(tef->StatusVenda(), stsLivre);
  sim.LimpaDiario();
  tef->FuncoesAdministrativas();
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).size(), 1);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|110|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(tef->StatusVenda(), stsFinalizada);
  sim.LimpaDiario();
  const auto r = tef->RecargaCelular();
  ASSERT_TRUE(r);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|300|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(tef->StatusVenda(), stsEmPagamento);
}

// A finished transaction is stored with its instalments; an observation follows each receipt copy that has
// text, after a line break; blanks only are no observation.
TEST_F(TefPdv, RespostaGravadaComParcelasEObservacao)
{
  const struct {
    const char* obs;
    int parcelas;
    const char* via1;
    const char* via2;
  } casos[] = {{"Pedido 12", 3, "VIA 1\r\n\r\nPedido 12", ""},
               {"Pedido 13", 1, "VIA 1\r\n\r\nPedido 13", "VIA 2\r\n\r\nPedido 13"},
               {"   ", 0, "VIA 1\r\n", ""},
               {"Pedido 14", 0, "", "VIA 2\r\n\r\nPedido 14"},
               {" Pedido 15 ", 0, "VIA 1\r\n\r\n Pedido 15 ", "VIA 2\r\n\r\n Pedido 15 "}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.obs);
    TDMTefApi dm;
    TKitTEFResp k;
    k.Header = QStringLiteral("CRT");
    k.NSU = QStringLiteral("NSU%1").arg(c.parcelas);
    k.Sucesso = true;
    if (*c.via1) k.ImagemComprovante1aVia = {QStringLiteral("VIA 1")};
    if (*c.via2) k.ImagemComprovante2aVia = {QStringLiteral("VIA 2")};
    for (int i = 1; i <= c.parcelas; ++i) k.Parcelas.Add(TKitTEFRespParcela{bv::EncodeDate(2026, 1 + i, 10), 10.0 * i, QStringLiteral("P%1").arg(i)});
    const auto r = dm.SalvarResposta(k, QString::fromUtf8(c.obs));
    ASSERT_GT(r->Codrespostatef, 0);
    EXPECT_EQ(r->Imagemcomprovante1avia, QString::fromUtf8(c.via1));
    EXPECT_EQ(r->Imagemcomprovante2avia, QString::fromUtf8(c.via2)) << "an empty copy stays empty";
    EXPECT_EQ(Valor(QStringLiteral("select imagemcomprovante1avia from respostatef where codrespostatef = :c"),
                    {{"c", r->Codrespostatef}}),
              QString::fromUtf8(c.via1));
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(string_agg(nsuparcela || '=' || valor, ',' order by codparcelastef), '') "
                                   "from parcelastef where codrespostatef = :c"),
                    {{"c", r->Codrespostatef}}),
              c.parcelas == 3 ? QStringLiteral("P1=10,P2=20,P3=30") : c.parcelas ? QStringLiteral("P1=10") : QString());
  }
  // A copy of blank lines takes no observation, the first as the second.
  for (const bool primeiraBranca : {true, false}) {
    SCOPED_TRACE(primeiraBranca);
    TDMTefApi dm;
    TKitTEFResp k;
    k.Header = QStringLiteral("CRT");
    k.NSU = QStringLiteral("NSU-BRANCA-%1").arg(int(primeiraBranca));
    k.Sucesso = true;
    k.ImagemComprovante1aVia = {QString::fromLatin1(primeiraBranca ? "   " : "VIA 1")};
    k.ImagemComprovante2aVia = {QString::fromLatin1(primeiraBranca ? "VIA 2" : "   ")};
    const auto r = dm.SalvarResposta(k, QStringLiteral("Pedido 16"));
    const QString& branca = primeiraBranca ? r->Imagemcomprovante1avia : r->Imagemcomprovante2avia;
    const QString& cheia = primeiraBranca ? r->Imagemcomprovante2avia : r->Imagemcomprovante1avia;
    EXPECT_FALSE(branca.contains(QLatin1String("Pedido 16"))) << qPrintable(branca);
    EXPECT_TRUE(cheia.endsWith(QLatin1String("\r\nPedido 16"))) << qPrintable(cheia);
  }
}

// A result that cannot be stored with all its instalments raises a plain error with the database's message,
// and nothing of it stays stored; once the database takes it, the same answer is stored whole.
TEST_F(TefPdv, RespostaQueNaoSeGravaFalhaComErroSimplesSemNadaGravado)
{
  const auto linhas = [] {
    return Valor(QStringLiteral("select (select count(*) from respostatef) || '/' || (select count(*) from parcelastef)"));
  };
  const QString antes = linhas();
  TDMTefApi dm;
  TKitTEFResp k;
  k.Header = QStringLiteral("CNC");
  k.NSU = QStringLiteral("NSU-FALHA");
  k.Sucesso = true;
  for (int i = 1; i <= 2; ++i)
    k.Parcelas.Add(TKitTEFRespParcela{bv::EncodeDate(2026, 1 + i, 10), 5.0 * i, QStringLiteral("P%1").arg(i)});
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("parcelastef"), QStringLiteral("P0001"));
    try {
      dm.SalvarResposta(k, {});
      ADD_FAILURE() << "stored";
    } catch (const std::exception& e) {
      EXPECT_TRUE(typeid(e) == typeid(bv::Exception)) << typeid(e).name();
      EXPECT_TRUE(bv::ExceptionMessage(e).contains(QStringLiteral("falha forçada"))) << qPrintable(bv::ExceptionMessage(e));
    }
  }
  EXPECT_EQ(linhas(), antes);
  const auto r = dm.SalvarResposta(k, {});
  EXPECT_EQ(
      Valor(QStringLiteral("select count(*) from parcelastef where codrespostatef = :c"), {{"c", r->Codrespostatef}}).toInt(),
      2);
}

// The same finished answer handed over twice (the finishing handler stores a cancellation or a top-up, then its
// operation stores it again) is one row; another observation or another answer is a row of its own.
TEST_F(TefPdv, AMesmaRespostaGravadaDuasVezesEUmaSoLinha)
{
  const auto linhas = [] { return Valor(QStringLiteral("select count(*) from respostatef")).toInt(); };
  const int antes = linhas();
  TDMTefApi dm;
  TKitTEFResp k;
  k.Conteudo.GravaInformacao(899, 100, QStringLiteral("CNC"));
  k.Conteudo.GravaInformacao(899, 102, QStringLiteral("DOC1"));
  k.Header = QStringLiteral("CNC");
  k.NSU = QStringLiteral("NSU-DUPLA");
  k.Sucesso = true;
  k.ImagemComprovante1aVia = {QStringLiteral("VIA")};
  const auto a = dm.SalvarResposta(k, {});
  const auto b = dm.SalvarResposta(k, {});
  EXPECT_EQ(b->Codrespostatef, a->Codrespostatef);
  EXPECT_EQ(linhas(), antes + 1);
  const auto c = dm.SalvarResposta(k, QStringLiteral("Pedido 1"));
  EXPECT_NE(c->Codrespostatef, a->Codrespostatef);
  k.Conteudo.GravaInformacao(899, 102, QStringLiteral("DOC2"));
  const auto d = dm.SalvarResposta(k, QStringLiteral("Pedido 1"));
  EXPECT_NE(d->Codrespostatef, c->Codrespostatef);
  EXPECT_EQ(linhas(), antes + 3);
}

// A card-payment object that cannot be made is logged and leaves the till without one.
TEST_F(TefPdv, FalhaAoCriarRegistradaSemObjeto)
{
  bv::tef::ganchos::CriaTelaEsperaTEF = []() -> std::unique_ptr<ITelaEsperaTEF> {
    throw bv::Exception(QStringLiteral("janela de espera indisponível"));
  };
  const auto criado = NewTefApi(1);
  bv::tef::ganchos::CriaTelaEsperaTEF.Esvazia();
  EXPECT_EQ(criado, nullptr);
  const QString log = bvtest::LogDeErros();
  EXPECT_TRUE(log.contains(QStringLiteral("NewTefApi")) &&
              log.contains(QStringLiteral("janela de espera indisponível")))
      << log.toStdString();
  EXPECT_NE(NewTefApi(1), nullptr);
}

TEST_F(TefPdv, AprovadaNaoGravadaVaiAoDiarioEEDesfeita)
{
  sim.Grava(kDebito.arg("777"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  Executa("alter table respostatef rename to respostatef_fora");
  const int cod = F::InserePagamento(10, Cartao, 40);
  Executa("alter table respostatef_fora rename to respostatef");
  EXPECT_EQ(cod, 0);
  EXPECT_TRUE(Visto(QStringLiteral("Transação TEF APROVADA e não gravada!")));
  QFile f(tef->ArquivoNaoGravadas());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString diario = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(diario.contains(QStringLiteral("NSU 777"))) << qPrintable(diario);
  EXPECT_TRUE(diario.contains(QStringLiteral("476173*0010")));
  EXPECT_FALSE(diario.contains(QStringLiteral("4761731234560010")));
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1);
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|0|")));
}

TEST_F(TefPdv, EstornoConfirmadoNaoFalhaPorComprovanteNaoImpresso)
{
  // A confirmed debit, then its line removed: the TEF client reverses it (function 200) and the receipt
  // is printed, or, without the station's settings, cannot be.
  LigaFinanceiroVenda();
  int estornos = 0;
  for (const bool comEstacao : {false, true}) {
    SCOPED_TRACE(comEstacao ? "impresso" : "sem impressora");
    presenter->vistos.clear();
    impressos = 0;
    std::unique_ptr<TDMConexao> cx;
    if (comEstacao) {
      cx = std::make_unique<TDMConexao>();
      bvtest::SetCoordinates(cx->DBPostgres, bvtest::PgSchema());
      cx->DBPostgres.Connect();
      ReabreConfiguracao();
    }
    sim.Grava(kDebito.arg("4321") + QStringLiteral("funcao 200\n"
                                                   "cmd 0 134 0 0 5555\n"
                                                   "cmd 0 121 0 0 ESTORNO DEBITO\\r\\nVALOR 40,00\\r\\n\n"
                                                   "fim 0\n"));
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const int cod = F::InserePagamento(10, Cartao, 40);
    ASSERT_GT(cod, 0);
    const int resposta =
        Valor(QStringLiteral("select codrespostatef from pgtomovimentoecf where codpgtomovimentoecf = :cod"),
              {{"cod", cod}})
            .toInt();
    ASSERT_TRUE(tef->ConfirmaTransacao(resposta));
    presenter->padrao = true;
    auto venda = TController_Venda::GetVenda(10);
    EXPECT_TRUE(F::ExcluiPagamento(cod, *venda)) << qPrintable(presenter->Textos().join(u'\n'));
    ASSERT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|200|40,00|")).size(), ++estornos)
        << qPrintable(sim.Chamadas().join(u'\n'));
    // The line is reversed and points at the stored reversal; nothing is left to reverse again.
    EXPECT_EQ(Valor(QStringLiteral(
                        "select p.cancelado::int || '/' || r.header || '/' || r.nsu from pgtomovimentoecf p "
                        "join respostatef r on r.codrespostatef = p.codrespostatefcancelamento "
                        "where p.codpgtomovimentoecf = :cod"),
                    {{"cod", cod}}),
              QStringLiteral("1/CNC/5555"));
    // The reversal is stored as the client gave it: no observation appended to its receipts.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(coalesce(imagemcomprovante1avia, '') || '|' || "
                                   "coalesce(imagemcomprovante2avia, ''), ' / ') from respostatef r join "
                                   "pgtomovimentoecf p on r.codrespostatef = p.codrespostatefcancelamento "
                                   "where p.codpgtomovimentoecf = :cod"),
                    {{"cod", cod}}),
              QStringLiteral("ESTORNO DEBITO\r\nVALOR 40,00\r\n|"));
    EXPECT_EQ(impressos, comEstacao ? 1 : 0);
    EXPECT_EQ(Visto(QStringLiteral("Comprovante TEF não impresso")), !comEstacao)
        << qPrintable(presenter->Textos().join(u'\n'));
    EXPECT_FALSE(Visto(QStringLiteral("Impossível Cancelar Transação")));
  }
}

// A card payment of the open sale, not yet confirmed, whose line is removed: the TEF client undoes it (no
// reversal is run), the line points at the stored undoing, and finishing the sale confirms nothing.
TEST_F(TefPdv, PagamentoAindaNaoConfirmadoRemovidoEDesfeitoSemEstorno)
{
  LigaFinanceiroVenda();
  sim.Grava(kDebito.arg("4321"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  const int cod = F::InserePagamento(10, Cartao, 40);
  ASSERT_GT(cod, 0);
  sim.LimpaDiario();
  presenter->padrao = true;
  auto venda = TController_Venda::GetVenda(10);
  EXPECT_TRUE(F::ExcluiPagamento(cod, *venda)) << qPrintable(presenter->Textos().join(u'\n'));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).isEmpty())
      << qPrintable(sim.Chamadas().join(u'\n'));
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|0|"))) << qPrintable(finaliza[0]);
  EXPECT_EQ(Valor(QStringLiteral("select p.cancelado::int || '/' || r.header || '/' || r.nsutransacaocancelada || '/' || "
                                 "r.sucesso::int || '/' || r.textoespecialoperador from pgtomovimentoecf p "
                                 "join respostatef r on r.codrespostatef = p.codrespostatefcancelamento "
                                 "where p.codpgtomovimentoecf = :cod"),
                  {{"cod", cod}}),
            QStringLiteral("1/CNC/4321/1/Transação TEF desfeita."));
  EXPECT_FALSE(Visto(QStringLiteral("Impossível Cancelar Transação")));
  tef->FinalizaVenda(10, false);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).size(), 1);
}

// The wait window the data module drives, as a record of what it was told.
struct TelaGravada final : ITelaEsperaTEF {
  QString operador = QStringLiteral("?"), cliente = QStringLiteral("?"), qr = QStringLiteral("?");
  bool podeCancelar = false, cancelado = false;
  bool jaAberta = false; // shown already: showing it again keeps its cancel request
  int mostrada = 0;
  void Mostrar() override
  {
    if (!jaAberta) cancelado = false;
    mostrada = 1;
  }
  void Ocultar() override { mostrada = 0; }
  void SetPodeCancelar(bool v) override { podeCancelar = v; }
  bool Cancelado() const override { return cancelado; }
  void SetCancelado(bool v) override { cancelado = v; }
  void SetQRCode(const QString& t) override { qr = t; }
  void SetLinhas(const QString& o, const QString& c) override
  {
    operador = o;
    cliente = c;
  }
  void ProcessarEventos() override {}
};

// The wait windows made from here on are TelaGravada; tela is the last one made.
void GravaTelas(TelaGravada*& tela)
{
  bv::tef::ganchos::CriaTelaEsperaTEF = [&tela]() -> std::unique_ptr<ITelaEsperaTEF> {
    auto t = std::make_unique<TelaGravada>();
    tela = t.get();
    return t;
  };
}

// A cancel click left from an earlier operation, on a wait window still shown, does not cancel the next payment.
TEST_F(TefPdv, CancelamentoAnteriorNaoCancelaOProximoPagamento)
{
  TelaGravada* tela = nullptr;
  GravaTelas(tela);
  auto t = Novo();
  bv::tef::ganchos::CriaTelaEsperaTEF.Esvazia();
  ASSERT_NE(tela, nullptr);
  sim.Grava(QString(kDebito.arg("4242")).replace(QStringLiteral("cmd 1 0 0 0 INSIRA OU PASSE O CARTAO\n"),
                                                 QStringLiteral("cmd 1 0 0 0 INSIRA OU PASSE O CARTAO\ncmd 23 0 0 0 \n")));
  Liga(t);
  ASSERT_TRUE(tef->Inicializa());
  tela->jaAberta = true;
  tela->cancelado = true;
  TFormaPagamento forma;
  forma.Tef_Tipo = QStringLiteral("Débito");
  const auto r = tef->EfetuaPagamento(forma, 40, {});
  EXPECT_TRUE(r->Sucesso) << qPrintable(r->Textoespecialoperador);
  EXPECT_GT(r->Codrespostatef, 0);
}

// Nor does it cancel the next cancellation, top-up or administrative function: each is carried past its wait.
TEST_F(TefPdv, CancelamentoAnteriorNaoCancelaAsOutrasOperacoes)
{
  Executa("update configuracao set pdvrecargacelular = true");
  RelerConfiguracao();
  const struct {
    const char* nome;
    int funcao;
    std::function<void(TbvTefApi&)> opera;
  } casos[] = {
      {"cancellation", 200, [](TbvTefApi& t) { t.Cancelamento(999999); }},
      {"top-up", 300, [](TbvTefApi& t) { t.RecargaCelular(); }},
      {"administrative", 110, [](TbvTefApi& t) { t.FuncoesAdministrativas(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TelaGravada* tela = nullptr;
    GravaTelas(tela);
    auto t = Novo();
    bv::tef::ganchos::CriaTelaEsperaTEF.Esvazia();
    ASSERT_NE(tela, nullptr);
    sim.Grava(QStringLiteral("funcao %1\ncmd 23 0 0 0 \nfim 0\n").arg(c.funcao));
    Liga(t);
    ASSERT_TRUE(tef->Inicializa());
    tela->jaAberta = true;
    tela->cancelado = true;
    sim.LimpaDiario();
    c.opera(*tef);
    ASSERT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|%1|").arg(c.funcao)).size(), 1)
        << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("ContinuaFuncaoSiTefInterativo|-1|")).isEmpty())
        << qPrintable(sim.Chamadas().join(u'\n'));
  }
}

// An administrative function that fails is reported as any failure of the program is: the operator reads
// it, the wait window goes and the operation ends finished.
TEST_F(TefPdv, AdministrativaQueFalhaInformadaComAEsperaOcultaEFinalizada)
{
  TelaGravada* tela = nullptr;
  GravaTelas(tela);
  auto t = Novo();
  bv::tef::ganchos::CriaTelaEsperaTEF.Esvazia();
  ASSERT_NE(tela, nullptr);
  sim.Grava(QStringLiteral("funcao 110\ncmd 21 0 0 0 1:A;2:B\nfim 0\n"));
  Liga(t);
  ASSERT_TRUE(tef->Inicializa());
  presenter->janelas.push_back(
      [](bv::ui::PedidoJanela&) -> bool { throw bv::Exception(QStringLiteral("menu indisponível")); });
  presenter->vistos.clear();
  EXPECT_NO_THROW(tef->FuncoesAdministrativas());
  EXPECT_EQ(tela->mostrada, 0);
  EXPECT_EQ(tef->StatusVenda(), stsFinalizada);
  EXPECT_TRUE(presenter->Textos().join(u'|').contains(QStringLiteral("menu indisponível")))
      << presenter->Textos().join(u'|').toStdString();
}

// A payment, cancellation or top-up that raises half-way ends as an unstored refusal with the sale back in its
// payment phase and the wait window hidden, whatever state the dialogue had left.
TEST_F(TefPdv, OperacaoQueFalhaVoltaAoPagamentoComAEsperaOculta)
{
  Executa("update configuracao set pdvrecargacelular = true");
  RelerConfiguracao();
  TFormaPagamento debito;
  debito.Tef_Tipo = QStringLiteral("Débito");
  const struct {
    const char* nome;
    const char* roteiro;
    std::function<std::unique_ptr<TRespostaTEF>(TbvTefApi&)> operacao;
    TStatusVendaTEF durante; // the state when the menu fails
  } casos[] = {
      {"payment after a wait", "funcao 2\ncmd 23 0 0 0\ncmd 21 0 0 0 1:A;2:B\nfim 0\n",
       [&](TbvTefApi& t) { return t.EfetuaPagamento(debito, 10, {}); }, stsAguardandoTEF},
      {"cancellation", "funcao 200\ncmd 21 0 0 0 1:A;2:B\nfim 0\n",
       [](TbvTefApi& t) { return t.Cancelamento(999999); }, stsLivre},
      {"top-up after a wait", "funcao 300\ncmd 23 0 0 0\ncmd 21 0 0 0 1:A;2:B\nfim 0\n",
       [](TbvTefApi& t) { return t.RecargaCelular(); }, stsAguardandoTEF},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TelaGravada* tela = nullptr;
    GravaTelas(tela);
    auto t = Novo();
    bv::tef::ganchos::CriaTelaEsperaTEF.Esvazia();
    ASSERT_NE(tela, nullptr);
    sim.Grava(QString::fromLatin1(c.roteiro));
    Liga(t);
    ASSERT_TRUE(tef->Inicializa());
    TStatusVendaTEF durante = stsFinalizada;
    int mostrada = -1;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela&) -> bool {
      durante = tef->StatusVenda();
      mostrada = tela->mostrada;
      throw bv::Exception(QStringLiteral("menu indisponível"));
    });
    const std::unique_ptr<TRespostaTEF> r = c.operacao(*tef);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->Sucesso);
    EXPECT_EQ(r->Codrespostatef, 0);
    EXPECT_EQ(durante, c.durante);
    EXPECT_EQ(mostrada, 1);
    EXPECT_EQ(tef->StatusVenda(), stsEmPagamento);
    EXPECT_EQ(tela->mostrada, 0);
  }
}

// The TEF client's texts go to the wait window's line of their screen (an untimed one) or to a window of
// their own (a timed one); the operator may cancel from the first wait on, and a cancel is passed on once; a
// QR code outside an administrative operation makes the sale wait for the TEF.
TEST(DialogoTEF, MensagensEsperaEQRCode)
{
  const auto presenter = bvtest::PresenterTeste::Instala();
  TelaGravada* tela = nullptr;
  GravaTelas(tela);
  TDMTefApi dm;
  bv::tef::ganchos::CriaTelaEsperaTEF.Esvazia();
  ASSERT_NE(tela, nullptr);
  // The component as the module makes it: one copy of the receipt, no self-service, every log line left to
  // the component's own file, every dialogue event answered here.
  EXPECT_FALSE(dm.KitTEF.DadosAutomacao.SuportaViasDiferenciadas);
  EXPECT_FALSE(dm.KitTEF.DadosAutomacao.AutoAtendimento);
  EXPECT_EQ(dm.KitTEF.DadosTerminal.Ambiente, ambNaoDefinido);
  EXPECT_FALSE(dm.KitTEF.DadosTerminal.GravarLogTEF);
  bool tratado = true;
  ASSERT_TRUE(dm.KitTEF.QuandoGravarLog);
  dm.KitTEF.QuandoGravarLog(QStringLiteral("linha"), tratado);
  EXPECT_FALSE(tratado);
  EXPECT_TRUE(dm.KitTEF.QuandoFinalizarOperacao && dm.KitTEF.QuandoEsperarOperacao && dm.KitTEF.QuandoExibirMensagem &&
              dm.KitTEF.QuandoPerguntarMenu && dm.KitTEF.QuandoPerguntarCampo && dm.KitTEF.QuandoExibirQRCode);
  const struct {
    const char* texto;
    TKitTEFAPITela terminal;
    const char* operador;
    const char* cliente;
  } linhas[] = {{"A", telaTodas, "A", ""},
                {"B", telaCliente, "", "B"},
                {"C", telaOperador, "C", ""},
                {"", telaCliente, "", ""}};
  for (const auto& l : linhas) {
    tela->operador = tela->cliente = QStringLiteral("?");
    dm.KitTEFQuandoExibirMensagem(QString::fromUtf8(l.texto), l.terminal, -1);
    EXPECT_EQ(tela->operador, QString::fromUtf8(l.operador)) << l.texto;
    EXPECT_EQ(tela->cliente, QString::fromUtf8(l.cliente)) << l.texto;
  }
  // A time of 0 or more: its own window, timed, or waiting for OK at 0; a text of blanks is a text.
  for (const auto& [ms, mensagem] :
       {std::pair{5000, "Retire o cartao"}, std::pair{0, "Retire o cartao"}, std::pair{0, "  "}}) {
    SCOPED_TRACE(ms);
    int tempo = -1;
    QString texto;
    presenter->janelasVistas.clear();
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& j) {
      auto& m = dynamic_cast<TPedidoExibeMensagemTef&>(j);
      tempo = m.TempoEspera;
      texto = m.Mensagem;
      return true;
    });
    tela->operador = QStringLiteral("?");
    dm.KitTEFQuandoExibirMensagem(QString::fromLatin1(mensagem), telaCliente, ms);
    EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFExibeMensagemTef")});
    EXPECT_EQ(tempo, ms);
    EXPECT_EQ(texto, QString::fromLatin1(mensagem));
    EXPECT_EQ(tela->operador, QStringLiteral("?")) << "the wait window's lines stay";
  }
  // An empty text clears both lines whatever its time, without a window.
  presenter->janelasVistas.clear();
  tela->operador = tela->cliente = QStringLiteral("?");
  dm.KitTEFQuandoExibirMensagem(QString(), telaOperador, 5000);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(tela->operador, QString());
  EXPECT_EQ(tela->cliente, QString());

  dm.FStatusVenda = stsEmPagamento;
  bool cancelar = false;
  dm.KitTEFQuandoEsperarOperacao(opapiFluxoAPI, cancelar);
  EXPECT_FALSE(cancelar);
  EXPECT_TRUE(tela->podeCancelar);
  EXPECT_EQ(dm.FStatusVenda, stsAguardandoTEF);
  tela->cancelado = true;
  dm.KitTEFQuandoEsperarOperacao(opapiPinPad, cancelar);
  EXPECT_TRUE(cancelar);
  EXPECT_FALSE(tela->cancelado);
  cancelar = false;
  dm.KitTEFQuandoEsperarOperacao(opapiPinPad, cancelar);
  EXPECT_FALSE(cancelar) << "passed on once";

  for (const auto& [antes, depois] : {std::pair{stsEmPagamento, stsAguardandoTEF}, std::pair{stsOperacaoTEF, stsOperacaoTEF}}) {
    dm.FStatusVenda = antes;
    dm.KitTEFQuandoExibirQRCode(QStringLiteral("00020101"));
    EXPECT_EQ(dm.FStatusVenda, depois);
    EXPECT_EQ(tela->qr, QStringLiteral("00020101"));
  }
  dm.KitTEFQuandoExibirQRCode(QString());
  EXPECT_EQ(tela->qr, QString());

  // The next operation starts without a QR code and without cancelling, until its first wait.
  dm.KitTEFQuandoExibirQRCode(QStringLiteral("00020101"));
  dm.ExibirCarregando();
  EXPECT_FALSE(tela->podeCancelar);
  EXPECT_EQ(tela->qr, QString());
  EXPECT_EQ(tela->mostrada, 1);
  dm.OcultaCarregando();
  EXPECT_EQ(tela->mostrada, 0);
  bv::ui::SetPresenter(nullptr);
}

TEST(CampoTEF, PedidoDoClienteTEF)
{
  TKitTEFAPIDefinicaoCampo senha;
  senha.TituloPergunta = QStringLiteral("SENHA DO GERENTE");
  senha.ValidacaoDado = valdSenhaGerente;
  EXPECT_FALSE(CampoDaDefinicao(senha).RespondidoSemJanela);
  // Both fees, in any case, anywhere in the title.
  for (const char* titulo : {"Taxa de Embarque", "Informe a taxa de SERVICO:"}) {
    TKitTEFAPIDefinicaoCampo taxa;
    taxa.TituloPergunta = QString::fromUtf8(titulo);
    EXPECT_TRUE(CampoDaDefinicao(taxa).RespondidoSemJanela) << titulo;
    EXPECT_EQ(CampoDaDefinicao(taxa).Resposta, QStringLiteral("0.00")) << titulo;
  }
  TKitTEFAPIDefinicaoCampo valor;
  valor.TipoDeEntrada = tedNumerico;
  valor.MascaraDeCaptura = QStringLiteral("@@@@@@@@@,@@");
  EXPECT_EQ(CampoDaDefinicao(valor).Tipo, tcoCurrency);
  valor.MascaraDeCaptura = QStringLiteral("@,@@");
  EXPECT_EQ(CampoDaDefinicao(valor).Tipo, tcoDecimal);
  valor.TipoDeEntrada = tedApenasLeitura;
  EXPECT_TRUE(CampoDaDefinicao(valor).SomenteLeitura);

  // A money mask makes a currency field whatever the kind of entry; otherwise the kind decides.
  const struct {
    const char* mascara;
    TKitTEFAPITiposEntrada entrada;
    TTipoCampo tipo;
  } tipos[] = {{"R$ @@@", tedAlfabetico, tcoCurrency},       {"@.@@@,@@", tedTodos, tcoCurrency},
               {"@@@@@@,@@", tedApenasLeitura, tcoCurrency}, {"@@@@", tedNumerico, tcoNumeric},
               {"", tedAlfabetico, tcoAlfa},                 {"", tedAlfaNum, tcoAlfaNum},
               {"", tedTodos, tcoString}};
  for (const auto& t : tipos) {
    TKitTEFAPIDefinicaoCampo d;
    d.MascaraDeCaptura = QString::fromUtf8(t.mascara);
    d.TipoDeEntrada = t.entrada;
    const TCampoTEF c = CampoDaDefinicao(d);
    EXPECT_EQ(c.Tipo, t.tipo) << t.mascara << " " << t.entrada;
    EXPECT_FALSE(c.SomenteLeitura) << t.mascara << " " << t.entrada;
  }
}

// A field the TEF client asks for opens the field window with the request's title, sizes, initial value,
// mask and kind, without its back button; only OK confirms, and the window's text is the answer even when
// cancelled. A fee is answered without a window; a manager's password is typed, hidden.
TEST(CampoTEF, JanelaDoPedido)
{
  const auto presenter = bvtest::PresenterTeste::Instala();
  TDMTefApi dm;
  TPedidoObterCampoTEF visto;
  TResultadoTef resultado = TResultadoTef::Ok;
  QString digitado = QStringLiteral("4321");
  const auto janela = [&] {
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& j) {
      auto& c = dynamic_cast<TPedidoObterCampoTEF&>(j);
      visto = c;
      c.Resposta = digitado;
      c.Resultado = resultado;
      return true;
    });
  };
  TKitTEFAPIDefinicaoCampo d;
  d.TituloPergunta = QStringLiteral("Digite os 4 ultimos digitos");
  d.MascaraDeCaptura = QStringLiteral("@@@@");
  d.TipoDeEntrada = tedApenasLeitura;
  d.TamanhoMinimo = 4; // the two sizes apart, so that each shows it reaches its own member
  d.TamanhoMaximo = 6;
  d.ValorInicial = QStringLiteral("0000");
  d.OcultarDadosDigitados = true;
  QString resposta;
  bool validado = true, cancelado = true;
  janela();
  dm.KitTEFQuandoPerguntarCampo(d, resposta, validado, cancelado);
  EXPECT_EQ(visto.Titulo, d.TituloPergunta);
  EXPECT_EQ(visto.Mascara, d.MascaraDeCaptura);
  EXPECT_EQ(visto.TamanhoMinimo, 4);
  EXPECT_EQ(visto.TamanhoMaximo, 6);
  EXPECT_EQ(visto.Resposta, QStringLiteral("0000")) << "the initial value in the box";
  EXPECT_TRUE(visto.SomenteLeitura);
  EXPECT_TRUE(visto.Ocultar);
  EXPECT_FALSE(visto.ExibeVoltar);
  EXPECT_EQ(resposta, QStringLiteral("4321"));
  EXPECT_FALSE(cancelado);
  EXPECT_FALSE(validado);

  resultado = TResultadoTef::Voltar;
  digitado = QStringLiteral("43");
  janela();
  dm.KitTEFQuandoPerguntarCampo(d, resposta, validado, cancelado);
  EXPECT_TRUE(cancelado) << "anything but OK cancels";
  EXPECT_EQ(resposta, QStringLiteral("43")) << "the window's text, also when cancelled";

  presenter->janelasVistas.clear();
  d.TituloPergunta = QStringLiteral("Informe a TAXA DE SERVICO");
  dm.KitTEFQuandoPerguntarCampo(d, resposta, validado, cancelado);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(resposta, QStringLiteral("0.00"));
  EXPECT_FALSE(cancelado);
  EXPECT_FALSE(validado);

  d.OcultarDadosDigitados = false;
  d.TituloPergunta = QStringLiteral("Digite o codigo");
  janela();
  dm.KitTEFQuandoPerguntarCampo(d, resposta, validado, cancelado);
  EXPECT_FALSE(visto.Ocultar) << "a field the client does not hide is typed in the clear";
  d.TipoDeEntrada = tedNumerico;
  resultado = TResultadoTef::Ok;
  for (const auto& [titulo, validacao] :
       {std::pair{"SENHA DO GERENTE", valdSenhaGerente}, std::pair{"SENHA DO LOJISTA", valdSenhaLojista}}) {
    SCOPED_TRACE(titulo);
    d.TituloPergunta = QString::fromLatin1(titulo);
    d.ValidacaoDado = validacao;
    presenter->janelasVistas.clear();
    janela();
    dm.KitTEFQuandoPerguntarCampo(d, resposta, validado, cancelado);
    EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFObterCampoTEF")});
    EXPECT_TRUE(visto.Ocultar);
    EXPECT_EQ(visto.TipoCampo, tcoNumeric);
    EXPECT_FALSE(cancelado);
  }
  bv::ui::SetPresenter(nullptr);
}

// The end of an operation: an approved card payment is left to the payment that stores it, an approved
// administrative operation is stored here, a refused one is not.
TEST_F(TefPdv, FinalizacaoGravaSoOQueNaoEPagamento)
{
  const auto linhas = [] { return Valor(QStringLiteral("select count(*) from respostatef")).toInt(); };
  const int antes = linhas();
  TDMConexao cx;
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  ReabreConfiguracao();
  TelaGravada* tela = nullptr;
  GravaTelas(tela);
  TDMTefApi dm;
  bv::tef::ganchos::CriaTelaEsperaTEF.Esvazia();
  ASSERT_NE(tela, nullptr);
  TKitTEFResp k;
  k.Sucesso = true;
  k.Header = QStringLiteral("CRT");
  k.NSU = QStringLiteral("701");
  k.TextoEspecialOperador = QStringLiteral("TRANSACAO APROVADA");
  k.ImagemComprovante1aVia = {QStringLiteral("VIA CLIENTE")};
  k.ImagemComprovante2aVia = {QStringLiteral("VIA LOJA")};
  dm.KitTEFQuandoFinalizarOperacao(k);
  EXPECT_EQ(linhas(), antes);
  EXPECT_EQ(impressos, 0);
  EXPECT_EQ(tela->operador, QStringLiteral("TRANSACAO APROVADA"));
  EXPECT_EQ(tela->cliente, QString());
  k.Header = QStringLiteral("ADM");
  k.NSU = QStringLiteral("702");
  k.Sucesso = false;
  dm.KitTEFQuandoFinalizarOperacao(k);
  EXPECT_EQ(linhas(), antes);
  EXPECT_EQ(impressos, 0);
  k.Sucesso = true;
  dm.KitTEFQuandoFinalizarOperacao(k);
  EXPECT_EQ(linhas(), antes + 1);
  EXPECT_EQ(impressos, 2) << "both copies";
  ASSERT_EQ(textosImpressos.size(), 2);
  EXPECT_TRUE(textosImpressos[0].contains(QLatin1String("VIA CLIENTE"))) << "the first copy first";
  EXPECT_TRUE(textosImpressos[1].contains(QLatin1String("VIA LOJA")));
  EXPECT_EQ(Valor(QStringLiteral("select header || '/' || nsu from respostatef order by codrespostatef desc limit 1")),
            QStringLiteral("ADM/702"));
  k.NSU = QStringLiteral("703");
  k.ImagemComprovante2aVia = {QStringLiteral("  ")};
  dm.KitTEFQuandoFinalizarOperacao(k);
  EXPECT_EQ(impressos, 3) << "a blank copy is not printed";
}

// The TEF client's menus: a PIX option is taken at once, an empty menu is a cancel, and the window's
// back button and cancel are told apart.
TEST(MenuTEF, RespostasDoMenu)
{
  const auto presenter = bvtest::PresenterTeste::Instala();
  TDMTefApi dm;
  struct Caso {
    const char* nome;
    QStringList opcoes;
    std::optional<TResultadoTef> janela; // none: no window is shown
    int esperado;
    bool atalho = true; // numbered options answer to their number keys
    int escolha = 0;    // the option the operator picks in the window
  };
  const QStringList cartoes = {QStringLiteral("1 - Debito"), QStringLiteral("2 - Credito")};
  const std::vector<Caso> casos = {
      {"pix", {QStringLiteral("1:Debito"), QStringLiteral("2:Credito"), QStringLiteral("3:pIx"), QStringLiteral("4:PIX")},
       std::nullopt, 2},
      {"vazio", {}, std::nullopt, -1},
      {"confirmado", cartoes, TResultadoTef::Ok, 0},
      {"terceira confirmada", {QStringLiteral("1 - Debito"), QStringLiteral("2 - Credito"), QStringLiteral("3 - Voucher")},
       TResultadoTef::Ok, 2, true, 2},
      {"pix sem dois pontos", {QStringLiteral("1 - Debito"), QStringLiteral("2 - Pix")}, TResultadoTef::Ok, 0},
      {"voltar", cartoes, TResultadoTef::Voltar, -2},
      {"cancelado", cartoes, TResultadoTef::Cancelar, -1},
      {"sem numeros", {QStringLiteral("Debito"), QStringLiteral("1 - Credito")}, TResultadoTef::Ok, 0, false},
      {"numero sem traco", {QStringLiteral("1-Debito"), QStringLiteral("2-Credito")}, TResultadoTef::Ok, 0, false},
      {"traco sem espaco depois", {QStringLiteral("1 -Debito"), QStringLiteral("2 -Credito")}, TResultadoTef::Ok, 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->janelasVistas.clear();
    bool atalho = false;
    int preposto = -9;
    QString titulo;
    QStringList opcoes;
    if (c.janela)
      presenter->janelas.push_back([&, r = *c.janela, escolha = c.escolha](bv::ui::PedidoJanela& j) {
        auto& m = static_cast<TPedidoOpcoesTEF&>(j);
        atalho = m.UsaTeclasDeAtalho;
        titulo = m.Titulo;
        opcoes = m.Opcoes;
        preposto = m.ItemSelecionado;
        m.ItemSelecionado = escolha;
        m.Resultado = r;
        return true;
      });
    int32_t item = 1;
    dm.KitTEFQuandoPerguntarMenu(QStringLiteral("MENU"), c.opcoes, item);
    EXPECT_EQ(item, c.esperado);
    EXPECT_EQ(presenter->janelasVistas.size(), c.janela ? 1 : 0);
    EXPECT_EQ(atalho, c.janela && c.atalho);
    if (c.janela) {
      EXPECT_EQ(preposto, 1) << "the window opens on the incoming item";
      EXPECT_EQ(titulo, QStringLiteral("MENU"));
      EXPECT_EQ(opcoes, c.opcoes);
    }
  }
  bv::ui::SetPresenter(nullptr);
}

TEST(CampoTEF, DigitacaoPorTipo)
{
  // Types the characters one by one as the window does, and returns what the box shows.
  auto digita = [](TRegrasObterCampoTEF& r, const QString& teclas, QStringList* passos = nullptr) {
    QString t = r.AoMostrar({});
    for (QChar c : teclas) {
      const auto a = r.Filtra(c, t);
      if (!a) continue;
      t = r.AposMudanca(t + *a);
      if (passos) *passos << t;
    }
    return t;
  };
  TRegrasObterCampoTEF moeda;
  moeda.TipoCampo = tcoCurrency;
  moeda.TamanhoMaximo = 4;
  QStringList passos;
  const QString t = digita(moeda, QStringLiteral("12345"), &passos);
  EXPECT_EQ(passos, (QStringList{QStringLiteral("R$ 0,01"), QStringLiteral("R$ 0,12"), QStringLiteral("R$ 1,23"),
                                 QStringLiteral("R$ 12,34")}));
  EXPECT_EQ(moeda.Resposta(t), QStringLiteral("12.34"));

  // A money field opens on zero whatever answer it was given.
  for (const auto& [tipo, abre] : {std::pair{tcoCurrency, "R$ 0,00"}, std::pair{tcoDecimal, "0,00"}}) {
    TRegrasObterCampoTEF r;
    r.TipoCampo = tipo;
    EXPECT_EQ(r.AoMostrar(QStringLiteral("R$ 5,00")), QLatin1String(abre));
  }

  TRegrasObterCampoTEF dec;
  dec.TipoCampo = tcoDecimal;
  EXPECT_EQ(digita(dec, QStringLiteral("123456")), QStringLiteral("1234,56"));
  TRegrasObterCampoTEF grande;
  grande.TipoCampo = tcoCurrency;
  EXPECT_EQ(grande.Resposta(QStringLiteral("99999999999")), QStringLiteral("0.00"));

  TRegrasObterCampoTEF alfa, alfanum;
  alfa.TipoCampo = tcoAlfa;
  alfanum.TipoCampo = tcoAlfaNum;
  EXPECT_EQ(digita(alfa, QStringLiteral("a1b ")), QStringLiteral("AB"));
  EXPECT_EQ(digita(alfanum, QStringLiteral("a1b ")), QStringLiteral("A1B"));

  TRegrasObterCampoTEF mascara;
  mascara.SetMascara(QStringLiteral("@@/@@"));
  EXPECT_EQ(digita(mascara, QStringLiteral("123")), QStringLiteral("12/3"));
  EXPECT_EQ(digita(mascara, QStringLiteral("12345")), QStringLiteral("12/34"))
      << "the maximum counts the answer, not the mask's literals";
  EXPECT_EQ(mascara.TamanhoMinimo, 4);
  EXPECT_EQ(mascara.TamanhoMaximo, 4);
  EXPECT_EQ(mascara.Resposta(QStringLiteral("12/34")), QStringLiteral("1234"));
  EXPECT_EQ(mascara.Resposta(QStringLiteral("12/3456")), QStringLiteral("1234")) << "beyond the mask: dropped";
  EXPECT_EQ(mascara.Resposta(QStringLiteral("1*/34")), QStringLiteral("1*34")) << "a typed * on a place is kept";
  EXPECT_EQ(mascara.ValidaConfirmacao(QStringLiteral("12")), QStringLiteral("O Tamanho Mínimo para este campo e: 4"));
  EXPECT_EQ(mascara.ValidaConfirmacao(QStringLiteral("12/34")), QString());
  // A bound given with the mask is kept; only a zero one takes the mask's places.
  TRegrasObterCampoTEF limites;
  limites.SetMascara(QStringLiteral("@@/@@"));
  limites.TamanhoMinimo = 2;
  limites.TamanhoMaximo = 3;
  limites.AoMostrar({});
  EXPECT_EQ(limites.TamanhoMinimo, 2);
  EXPECT_EQ(limites.TamanhoMaximo, 3);
  // The blanks around a text are no part of it, for the mask's literals as for its places.
  EXPECT_EQ(mascara.Resposta(QStringLiteral(" 12/34")), QStringLiteral("1234"));
  EXPECT_EQ(TRegrasObterCampoTEF::AplicaMascara(QStringLiteral(" 12 "), mascara.Mascara()), QStringLiteral("12"));

  // Digits only in a number field; an answer given longer than the maximum is refused on confirming, a money
  // field's maximum counting its decimal point after the opening's adjustment.
  TRegrasObterCampoTEF numero;
  numero.TipoCampo = tcoNumeric;
  EXPECT_EQ(digita(numero, QStringLiteral("1a2 ,3")), QStringLiteral("123"));
  TRegrasObterCampoTEF longo;
  longo.TamanhoMaximo = 3;
  EXPECT_EQ(longo.ValidaConfirmacao(QStringLiteral("12345")), QStringLiteral("O Tamanho Maximo para este campo e: 3"));
  EXPECT_EQ(longo.ValidaConfirmacao(QStringLiteral("123")), QString());
  TRegrasObterCampoTEF valor;
  valor.TipoCampo = tcoCurrency;
  valor.TamanhoMaximo = 4;
  valor.AoMostrar({});
  EXPECT_EQ(valor.ValidaConfirmacao(QStringLiteral("R$ 123,45")), QStringLiteral("O Tamanho Maximo para este campo e: 5"));
  EXPECT_EQ(valor.ValidaConfirmacao(QStringLiteral("R$ 12,34")), QString());
}

} // namespace test_tefpdv
