// Finishing a paid sale: the fixed order of its steps as the performance log shows them, what each
// failing step stops or lets go on, the number a contingency issue moves the sale to, and the small steps
// (customer notes, available credit, change, receipt promotion). The NFC-e goes to the fake SEFAZ, the
// receipt to the fake print queue and the customer's mail to the fake SMTP server.
#include "ambiente_caixa.h"
#include "entities/company/Controller.EmitenteDFe.h"
#include "entities/config/Controller.Configuracao2.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/till/Controller.Caixa.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "entities/till/Controller.OperadorDeCaixa.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "payment/records/Controller.Cheque.h"
#include "platform/device/KitDevicesIntf.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/bvLog.h"
#include "support/bvTestLigacaoCongelada.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestEstacaoFiscal.h"
#include "persistence/bvTransacao.h"
#include "support/fakes/bvFakeSmtp.h"
#include "tables/orderroute/uPDVPedido.h"
#include "till/AnonThread.h"
#include "till/reports/uOperadorRelatorios.h"
#include "till/bvGanchosPDV.h"
#include "till/uCupomDeTrocaRegras.h"
#include "till/uNFCe.h"
#include "till/uOperador.h"
#include "till/uVisualizarVendasRegras.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <signal.h>

namespace test_finaliza {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

namespace G = bv::pdv::ganchos;
using bvtest::fakes::CenarioSefaz;

// The drawer printer: pulses counted; the port "falha" cannot be opened.
class ImpressoraTeste final : public IKitPosPrinter {
public:
  int pulsos = 0;
  QString porta;
  int Modelo() const override { return 1; }
  void SetModelo(int) override {}
  QString Porta() const override { return porta; }
  void SetPorta(const QString& p) override { porta = p; }
  bool Ativo() const override { return false; }
  void Ativar() override
  {
    if (porta == "falha") throw bv::Exception(QString::fromUtf8("Porta falha indisponível"));
  }
  void Desativar() override {}
  void AbrirGaveta(int) override
  {
    ++pulsos;
    linha = QThread::currentThread();
  }
  QThread* linha = nullptr; // the thread of the last pulse
  void SetLinhasEntreCupons(int) override {}
  void SetCortaPapel(bool) override {}
  void SetConfigBarras(const TKitConfigBarras&) override {}
  void SetConfigQRCode(const TKitConfigQRCode&) override {}
  void PortasDisponiveis(QStringList&, QStringList&, QStringList&) override {}
};

const QStringList kPassos = {
    "FechaVenda: AdicionaClienteObservacao",
    "FechaVenda: GravaSaldoClienteOBSVenda",
    "FechaVenda: AtualizaTotalTrocoVenda",
    "FechaVenda: SolicitaReceituario",
    "FechaVenda: AbreGaveta",
    "Finalizavenda: NFeSessao (configura Kit/certificado na 1a venda)",
    "Finalizavenda: Transmitir (total)",
    "Finalizavenda: Imprimir80C (cupom na impressora)",
    "Finalizavenda: Enviaremail",
    "Finalizavenda: ConsolidarComandasDaVenda",
    "Finalizavenda: EnviarCupomFinalizacaoEmail",
    "Finalizavenda: fim (instancia NFe mantida para a proxima venda)",
    "FechaVenda: GravaVendaPDV (livro caixa)",
    "FechaVenda: ImprimeRelatoriosVenda",
    "FechaVenda: AplicarPromoRecibo",
    "FechaVenda: LiberaCaixa",
    "FechaVenda: CupomDeTroca (impressao)",
};
const QString kTroca = QStringLiteral("Deseja Imprimir Cupom de Troca?");

class Finaliza : public bvtest::AmbienteCaixa {
public:
  QString pasta;
  std::shared_ptr<ImpressoraTeste> impressora = std::make_shared<ImpressoraTeste>();
  QStringList chamadas; // "<hook> <codvenda>" in order
  QString falha;        // the hook that raises
  int codvenda = 0;
  std::unique_ptr<bvtest::EstacaoFiscal> estacao;
  std::unique_ptr<bvtest::fakes::FakeSmtp> smtp;
  bv::TDestinoLog* logAntes = nullptr;

  void SetUp() override
  {
    // A test set up again in its middle first lets the drawer pulses of its earlier sales end, as TearDown does.
    TAnonymousThreadBase::AguardaTodas();
    // The program's error log, as the program installs it at start.
    logAntes = bv::InstalaDestinoLog(&TFuncoesUteis::DestinoLogPrograma());
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/finaliza%1/").arg(++n);
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    TFuncoesUteis::GravaIni("parametros", "logdesempenho", "1");
    TFuncoesUteis::RedefineLogDesempenho();
    presenter = std::make_shared<bvtest::PresenterTeste>();
    impressora = std::make_shared<ImpressoraTeste>();
    smtp.reset();
    estacao.reset(); // its documents go before the shop's sales
    bv::ganchos::NewPosPrinter = [this] { return impressora; };
    AmbienteCaixa::SetUp();
    Caixa::estacao->ImpressoraTeste = impressora; // the drawer's printer, as the data module makes it
    chamadas.clear();
    falha.clear();
    Executa("delete from bloqueiadelete; delete from produtopedido; delete from livrocaixa; delete from pgtomovimentoecf; "
            "delete from pagamentoparcial; delete from ajustepagamentorest; delete from "
            "formapagamento; delete from "
            "emitente; delete from promocao; delete from promocaoproduto; delete from contasareceber; delete from "
            "cliente; drop trigger if exists falha_livro on livrocaixa;"
            "insert into formapagamento (codformapagamento, descricao, pdvlivrocaixa, abrirgaveta) values "
            "(1, 'Dinheiro', true, true), (2, 'Cartao', true, false);"
            "insert into cidade (codcidade, nomecidade, uf) select 9001, 'Campinas', 'SP' where not exists (select "
            "1 from cidade where codcidade = 9001);"
            "insert into regimetributario (codregime, nomeregime) select 9001, 'Simples Nacional' where not exists "
            "(select 1 from regimetributario where codregime = 9001);"
            "insert into emitente (codcidade, codregime, farmacia) values (9001, 9001, false);"
            "update caixa set imprimircomprovantetef = false");
    estacao = std::make_unique<bvtest::EstacaoFiscal>(pasta);
    // The customer's mail through the shop's NFC-e mail server.
    smtp = std::make_unique<bvtest::fakes::FakeSmtp>();
    smtp->UsaTls(bvtest::CertificadosEstacao(), bvtest::fakes::TlsSmtp::StartTls);
    smtp->ExigeLogin("caixa@loja.com.br", "segredo");
    TFuncoesUteis::GravaIni("EMAIL", "CERTIFICADOSCA", bvtest::CertificadosEstacao().Ca);
    Executa("update configuracaonfce set emailhost = 'localhost', emailport = :porta, emailuser = "
            "'caixa@loja.com.br', emailpass = 'segredo', emailssl = true, emailassunto = 'NFC-e'",
            {{"porta", QString::number(smtp->Port())}});
    RelerConfiguracao();
    RelerCaixa();
    auto registra = [this](const char* nome) {
      return [this, nome](int v) {
        chamadas << QStringLiteral("%1 %2").arg(QLatin1String(nome)).arg(v);
        if (falha == QLatin1String(nome)) throw bv::Exception(QStringLiteral("falhou %1").arg(QLatin1String(nome)));
      };
    };
    G::SolicitaReceituario = [f = registra("SolicitaReceituario")](int v) {
      f(v);
      return G::TReceituarioColetado{};
    };
    G::FinalizarComoPedido = [this](int v) {
      chamadas << QStringLiteral("FinalizarComoPedido %1").arg(v);
      return falha == "pedido";
    };
    G::ImprimeRelatoriosVenda = [this](int v, bool tef) {
      chamadas << QStringLiteral("ImprimeRelatoriosVenda %1 %2").arg(v).arg(tef);
      if (falha == "ImprimeRelatoriosVenda") throw bv::Exception("sem papel");
    };
    G::ImprimeCupomPromocional = registra("ImprimeCupomPromocional");
    // The sale's exchange-coupon window, left without a coupon.
    presenter->janelas.push_back([this](bv::ui::PedidoJanela& p) {
      const auto* troca = dynamic_cast<const TCupomDeTrocaRegras*>(&p);
      chamadas << (troca ? QStringLiteral("CupomDeTroca %1").arg(troca->CodVenda) : p.Janela());
      if (falha == "AbreCupomDeTroca") throw bv::Exception("falhou AbreCupomDeTroca");
      return false;
    });
  }
  void TearDown() override
  {
    TAnonymousThreadBase::AguardaTodas();
    for (bv::GanchoBase* g : std::initializer_list<bv::GanchoBase*>{
             &G::SolicitaReceituario, &G::FinalizarComoPedido, &G::ImprimeRelatoriosVenda,
             &G::ImprimeCupomPromocional, &G::FinalizaTEFVenda, &bv::ganchos::NewPosPrinter})
      g->Esvazia();
    Executa("drop trigger if exists falha_livro on livrocaixa");
    smtp.reset();
    estacao.reset();
    AmbienteCaixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
    bv::InstalaDestinoLog(logAntes);
  }
  // A sale of two items paid in cash with change; its number.
  int VendaPaga()
  {
    const int v = Inicia();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER")) << presenter->Textos().join('|').toStdString();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
    Executa(
        "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
        "cancelado) values (:v, 1, 'Dinheiro', 30, 5.61, '007', false), (:v, 2, 'Cartao', 9, 2, '007', true)",
        {{"v", v}});
    return v;
  }
  // Every setting that adds a step switched on.
  void TodosOsPassos()
  {
    Executa("update emitente set farmacia = true; update configuracao2 set conferenciapdv = true, "
            "perguntarcupomdetroca = true; update configuracao set pdvenviaremailfechamentovenda = true, "
            "abrirgaveta = true; update caixa set portaimpressoragaveta = 'COM1', imprimircomprovantetef = true");
    NovoModulo();
    Caixa::estacao->ImpressoraTeste = impressora;
    impressora->porta = "COM1";
    presenter->respostas[kTroca] = true;
  }
  // FechaVenda inside a measurement, as F3 opens one; the step lines of the sale routines.
  bool Fecha(int v, bool naoImprimir = false)
  {
    QFile::remove(pasta + "LOG/desempenho.txt");
    TFuncoesUteis::IniciaDesempenho("F3");
    const bool r = PDV::FechaVenda(v, naoImprimir);
    TFuncoesUteis::FinalizaDesempenho();
    return r;
  }
  QStringList Passos() const
  {
    QFile f(pasta + "LOG/desempenho.txt");
    QStringList r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QRegularExpression passo(QStringLiteral(R"(^  [ \d]{7}\d ms  ((FechaVenda|Finalizavenda): .*)$)"));
    for (const QString& l : QString::fromUtf8(f.readAll()).split("\r\n"))
      if (auto m = passo.match(l); m.hasMatch()) r << m.captured(1);
    return r;
  }
  QString Log() const
  {
    QFile f(pasta + QStringLiteral("pdv.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The authorisations SEFAZ was asked for.
  int Autorizacoes() const { return int(estacao->Mensagens(QStringLiteral("NFeAutorizacao4")).size()); }
  // The sale's NFC-e row: "status|cstat".
  static QString NFCe(int v)
  {
    return Texto("select coalesce(status, '') || '|' || coalesce(cstat, '') from nfce where codvenda = :v",
                 {{"v", v}});
  }
  // The operator's notice of a first document SEFAZ held, cancelled by substitution for its copy.
  static QString AvisoSubstituicao(int numero, int copia)
  {
    return QStringLiteral(
               "NFC-e Nº %1 Cancelada por Substituição: a SEFAZ a Havia Autorizado Sem Que a Resposta "
               "Chegasse, e a Venda Está na NFC-e Nº %2, Emitida em Contingência.")
        .arg(numero)
        .arg(copia);
  }
  // The receipts on the queue (waits for n of them).
  QStringList Cupons(int n) const { return estacao->Impressos(n); }
};

// The card transactions are settled after the document; when that printed their receipts, the sale's
// documents are told not to print them again.
TEST_F(Finaliza, TheCardTransactionsBeforeTheSaleDocuments)
{
  TodosOsPassos();
  // Each call notes the sale's NFC-e as it stands then.
  G::FinalizaTEFVenda = [this](int v, bool imprimir) {
    chamadas << QStringLiteral("FinalizaTEFVenda %1 %2 %3").arg(v).arg(imprimir).arg(NFCe(v));
    return imprimir;
  };
  const int v = VendaPaga();
  EXPECT_TRUE(Fecha(v));
  const QString n = QString::number(v);
  const int tef = int(chamadas.indexOf("FinalizaTEFVenda " + n + " 1 Transmitida|100"));
  ASSERT_GE(tef, 0) << chamadas.join(u',').toStdString();
  EXPECT_EQ(chamadas.value(tef + 1), "ImprimeRelatoriosVenda " + n + " 0");
}

TEST_F(Finaliza, EveryStepOnceInItsOrder)
{
  TodosOsPassos();
  const int v = VendaPaga();
  Executa("insert into venda (codvenda, codcaixa, codmodeloserie, trocovenda) values (:o, 1, 1, 2)", {{"o", v + 100}});
  presenter->vistos.clear();
  presenter->campos.push_back(QStringLiteral("cliente@exemplo.com.br")); // "E-Mail De Destino"
  EXPECT_TRUE(Fecha(v));
  EXPECT_EQ(Passos(), kPassos);
  const QString n = QString::number(v);
  EXPECT_EQ(chamadas, (QStringList{"SolicitaReceituario " + n, "FinalizarComoPedido " + n,
                                   "ImprimeRelatoriosVenda " + n + " 1",
                                   "CupomDeTroca " + n}));
  // The NFC-e authorised, its receipt printed, and mailed to the customer.
  EXPECT_EQ(Autorizacoes(), 1);
  EXPECT_EQ(NFCe(v), "Transmitida|100");
  const QStringList cupons = Cupons(1);
  ASSERT_EQ(cupons.size(), 1) << estacao->cups.Log().constData();
  EXPECT_TRUE(cupons[0].contains(QString::fromUtf8("Açúcar Cristal"))) << cupons[0].toStdString();
  EXPECT_TRUE(cupons[0].contains(bvtest::fakes::FakeSefaz::Protocolo)) << cupons[0].toStdString();
  ASSERT_EQ(smtp->mensagens.Count(), 1u);
  EXPECT_EQ(smtp->mensagens.Todos()[0].Para, QStringList{"cliente@exemplo.com.br"});
  EXPECT_TRUE(smtp->mensagens.Todos()[0].Dados.contains("-nfe.xml")) << "the NFC-e goes attached";
  EXPECT_EQ(presenter->Textos(), (QStringList{"Email Enviado Com Sucesso!", kTroca})) << "asked on a free till";
  TAnonymousThreadBase::AguardaTodas();
  EXPECT_EQ(impressora->pulsos, 1);
  EXPECT_NE(impressora->linha, QThread::currentThread()) << "the pulse and its waits never hold the till";
  EXPECT_EQ(Texto("select trocovenda::float8 from venda where codvenda = :v", {{"v", v}}), "5.61")
      << "the change of the lines not cancelled";
  EXPECT_EQ(Texto("select trocovenda::float8 from venda where codvenda = :o", {{"o", v + 100}}), "2")
      << "another sale keeps its own";
  EXPECT_EQ(Texto("select count(*) from livrocaixa l join pgtomovimentoecf p on "
                  "p.codpgtomovimentoecf = l.codpgtomovimentoecf where p.codvenda = :v",
                  {{"v", v}}),
            "1");
  EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
  EXPECT_EQ(tela.texto, " Caixa Livre...., Pressione F2.");
  EXPECT_EQ(Log(), QString());

  // Finishing it again posts nothing twice.
  EXPECT_TRUE(Fecha(v));
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "1");

  // Settings off: no prescription, no e-mail, no order route, no exchange coupon; the order import
  // prints nothing but still logs the print step.
  SetUp();
  const int w = VendaPaga();
  chamadas.clear();
  EXPECT_TRUE(Fecha(w, true));
  QStringList esperados = kPassos;
  for (const char* fora : {"FechaVenda: SolicitaReceituario", "Finalizavenda: Enviaremail",
                           "FechaVenda: CupomDeTroca (impressao)"})
    esperados.removeOne(fora);
  EXPECT_EQ(Passos(), esperados);
  const QString m = QString::number(w);
  EXPECT_EQ(chamadas, (QStringList{"ImprimeRelatoriosVenda " + m + " 0"}));
  EXPECT_EQ(Autorizacoes(), 1);
  EXPECT_EQ(NFCe(w), "Transmitida|100");
  EXPECT_TRUE(estacao->cups.Trabalhos(0).isEmpty()) << "no receipt";
  EXPECT_EQ(smtp->mensagens.Count(), 0u);
  EXPECT_EQ(impressora->pulsos, 0) << "the drawer is off";
}

// With the drawer on, a sale opens it only when one of its payments is of a form that opens it.
TEST_F(Finaliza, TheDrawerOpensForAPaymentOfADrawerFormOnly)
{
  Executa("update configuracao set abrirgaveta = true; update caixa set portaimpressoragaveta = 'COM1'");
  NovoModulo();
  Caixa::estacao->ImpressoraTeste = impressora;
  impressora->porta = "COM1";
  for (const auto& c : {std::pair{2, 0}, std::pair{1, 1}}) {
    const int v = VendaPaga();
    Executa("update pgtomovimentoecf set codformapagamento = :f where codvenda = :v and not cancelado",
            {{"f", c.first}, {"v", v}});
    impressora->pulsos = 0;
    EXPECT_TRUE(Fecha(v));
    TAnonymousThreadBase::AguardaTodas();
    EXPECT_EQ(impressora->pulsos, c.second) << "paid with form " << c.first;
  }
}

// The exchange coupon asked on the free till and declined: no coupon and no step line of it.
TEST_F(Finaliza, AnExchangeCouponDeclinedIsNotOpened)
{
  Executa("update configuracao2 set perguntarcupomdetroca = true");
  RelerConfiguracao();
  const int v = VendaPaga();
  presenter->vistos.clear();
  presenter->respostas[kTroca] = false;
  chamadas.clear();
  EXPECT_TRUE(Fecha(v));
  EXPECT_EQ(presenter->Textos(), QStringList{kTroca});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TASimNao});
  EXPECT_EQ(chamadas, QStringList{"ImprimeRelatoriosVenda " + QString::number(v) + " 0"});
  EXPECT_FALSE(Passos().contains("FechaVenda: CupomDeTroca (impressao)"));
  EXPECT_TRUE(Passos().contains("FechaVenda: LiberaCaixa"));
  EXPECT_EQ(Texto("select status from caixa"), "Livre");
}

// A cash sale finished with its NFC-e issued and its receipt printed costs a bounded number of database
// round trips on a station that sold before: the apportionment's four columns start from 0 in one
// statement, not four, sent with the items' ICMS, PIS and COFINS steps and the reform's reset in one trip,
// which also reads the products' classification codes and the items as those steps left them; the
// sale's items are read by the settling and the tax rules only, the document taking them as the IBS/CBS
// step stored them; the sale's totals are worked out in the trip of that step, and the sale is saved in
// the trip of its commit; the emitter's regime, the
// XML copy folder, whether an item came from a comanda and whether one has a LC 224 benefit are read with
// the issue's situation; the sale is stored and read back in one statement; its NFC-e row once;
// the NFC-e row, the stored document and the cash-book entry are each written in one statement, the NFC-e
// answer's row, document and the sale's mark in one transaction of one round trip (the sale
// read once for the cash book, then each entry after its look-up and the book's balance, read apart so the
// step line times each); the mark stored before the document leaves (its key and signed document) is one
// statement; no customer's city is fixed for a sale without a customer; the receipt prints from what was
// stored, without reading it back, its settings read in the trip of the NFC-e's answer; whether its
// payments open the drawer is read in the hold's round trip.
TEST_F(Finaliza, ACashSaleFinishedWithItsNFCeKeepsItsRoundTrips)
{
  Executa("update configuracao set abrirgaveta = true");
  NovoModulo();
  ASSERT_TRUE(Fecha(VendaPaga())); // the station's statements prepared, as after its first sale
  const int v = VendaPaga();
  QStringList textos;
  bool fechou = false;
  const int idas = bvtest::IdasAoBanco([&] { fechou = Fecha(v); }, &textos);
  EXPECT_TRUE(fechou);
  EXPECT_EQ(NFCe(v), "Transmitida|100");
  EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
  const QString todos = textos.join('\n');
  const struct {
    const char* comando; // the start of the statement's text
    int vezes;
  } contagens[] = {
      {"^update produtovenda set desconto = 0, ", 1},
      {"^UPDATE produtovenda SET ", 0},
      {"^update venda v set valortotalproduto ", 1},
      {"pdvtamanhofonteprodutocupom from configuracao2", 1},
      {"^SELECT pv\\.sequencia, ", 2},
      {"^SELECT n\\.codnfce, ", 1},
      {"^WITH u AS \\(UPDATE nfce ", 1},
      {"^with n as \\(insert into nfce ", 1}, // the mark before the send: its key and signed document
      {"^WITH u AS \\(UPDATE xmlvenda ", 1},
      {"^update venda set sincronizado = false ", 1}, // with the NFC-e row and its document, one trip
      {"^begin$", 2}, // the NFC-e's answer and the cash book, each begun and committed in its round trip
      {"^commit$", 3}, // and the settling's, with the sale's save
      {"^UPDATE venda SET sincronizado ", 0},
      {"^WITH u AS \\(UPDATE livrocaixa ", 0},
      {"^with v as \\(select v\\.numeronf, ", 1}, // the cash book's entries, in one statement
      {"^update caixa set status = ", 1},
      {"^select nextval", 0},
      {"arquivoxml FROM xmlvenda", 0},
      {"^update cliente ", 0},
      {"^SELECT v\\.codvenda, ", 1},
      {"^SELECT v\\.numeronf, ", 0},
      {"^SELECT crt ", 0},
      {"^SELECT caminhocopiaxmlnfce ", 0},
      {"codpedidocomanda is not null +limit 1", 0},
      {"codbeneficiolc224 is not null limit 1", 0}, {"^select distinct p\\.codproduto", 0},
      {"^select v\\.codcaixa, pg_advisory_lock_shared", 1}, // the till held against a shift end meanwhile
      {"^select pg_advisory_unlock_shared", 1},
      {"^select fp\\.abrirgaveta ", 1},
  };
  for (const auto& c : contagens)
    EXPECT_EQ(textos.filter(QRegularExpression(QString::fromUtf8(c.comando))).size(), c.vezes)
        << c.comando << "\n" << todos.toStdString();
  // The hold, the issue's situation, the sale's reads, the tax steps with the items read, the IBS/CBS with
  // the totals, the save with the commit, the mark before the document leaves, the answer, the cash book
  // and the till released: the till's hold against a shift end taken and the shift checked in the round
  // trip of the change's update, let go in the cash book's; the drawer's read in the hold's trip.
  EXPECT_LE(idas, 10) << todos.toStdString();
}

// The shop may ask before the receipt prints, with "Não" as the focused answer when it says so; declined,
// nothing prints and the print step is logged all the same.
TEST_F(Finaliza, TheReceiptPrintsUnlessTheOperatorDeclinesTheQuestion)
{
  const QString pergunta = QStringLiteral("Imprimir NFC-e?");
  const struct {
    const char* nome;
    const char* ajuste;
    bool sim;
    std::optional<TTipoAlerta> tipo; // the question's kind; none: not asked
    bool imprime;
    bool naoImprimir = false; // finished by the order import
  } casos[] = {
      {"not asked", "update configuracao set pdvperguntaimprimircupom = false", false, std::nullopt, true},
      {"asked, yes", "update configuracao set pdvperguntaimprimircupom = true", true, TASimNao, true},
      {"asked, no", "update configuracao set pdvperguntaimprimircupom = true", false, TASimNao, false},
      {"asked with no focused, yes",
       "update configuracao set pdvperguntaimprimircupom = true, pdvperguntaimprimirdiretononao = true", true,
       TANaoSim, true},
      // The order import prints nothing and so asks nothing, whatever the shop asks.
      {"the order import, asked", "update configuracao set pdvperguntaimprimircupom = true", true, std::nullopt,
       false, true},
  };
  int impressos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update configuracao set pdvperguntaimprimirdiretononao = false");
    Executa(c.ajuste);
    RelerConfiguracao();
    const int v = VendaPaga();
    presenter->vistos.clear();
    presenter->respostas[pergunta] = c.sim;
    EXPECT_TRUE(Fecha(v, c.naoImprimir));
    EXPECT_EQ(NFCe(v), "Transmitida|100");
    std::vector<TTipoAlerta> perguntas;
    for (const auto& p : presenter->vistos)
      if (p.Texto == pergunta) perguntas.push_back(p.Tipo);
    EXPECT_EQ(perguntas, c.tipo ? std::vector<TTipoAlerta>{*c.tipo} : std::vector<TTipoAlerta>{});
    if (c.imprime) ++impressos;
    EXPECT_EQ(estacao->cups.Trabalhos(impressos).size(), impressos);
    EXPECT_TRUE(Passos().contains("Finalizavenda: Imprimir80C (cupom na impressora)"));
  }
}

// What the finishing reads with the issue's situation (the regime, the XML copy folder, a comanda item)
// is read at each sale as its own reads give it: a change in the database is honoured at the next sale.
TEST_F(Finaliza, TheIssuesSituationReadsTheSettingsOfEachSale)
{
  const int v = VendaPaga();
  const auto antes = TController_Caixa::SituacaoEmissao(v);
  EXPECT_EQ(antes.Codvenda, v);
  EXPECT_EQ(antes.Crt, TController_EmitenteDFe::GetCrt(0));
  EXPECT_EQ(antes.PastaCopiaXml, TController_Configuracao2::CaminhoCopiaXmlNfce());
  EXPECT_EQ(antes.ItemComanda, false);

  const QString copias = pasta + "copias";
  ASSERT_TRUE(QDir().mkpath(copias));
  ASSERT_TRUE(antes.Crt);
  Executa("insert into regimetributario (codregime, nomeregime) values (99, :r)",
          {{"r", QString::fromLatin1(*antes.Crt == 1 ? "Regime Normal" : "Simples Nacional")}});
  Executa("update emitente set codregime = 99, excessofaturamento = false, mei = false");
  Executa("update configuracao2 set caminhocopiaxmlnfce = :p", {{"p", copias}});
  Executa("update produtovenda set codpedidocomanda = 77 where codvenda = :v and codprodutovenda = 1",
          {{"v", v}});
  const auto depois = TController_Caixa::SituacaoEmissao(v);
  EXPECT_EQ(depois.Crt, TController_EmitenteDFe::GetCrt(0));
  EXPECT_NE(depois.Crt, antes.Crt);
  EXPECT_EQ(depois.PastaCopiaXml, copias);
  EXPECT_EQ(depois.ItemComanda, true);

  // The folder set after the station's first sale takes the next sale's document.
  Executa("update produtovenda set codpedidocomanda = null where codvenda = :v", {{"v", v}});
  ASSERT_TRUE(Fecha(v));
  EXPECT_TRUE(QFile::exists(copias + QStringLiteral("/%1.xml").arg(v)));
}

TEST_F(Finaliza, EachFailingStepStopsOrIsPassedOver)
{
  const struct {
    const char* nome;
    const char* falha; // the hook that raises, or a peer that fails
    bool resultado;
    const char* caixa;
    int livro;          // cash-book entries afterwards
    int passos;         // the leading lines of kPassos written
    bool fim;           // then the last line of Finalizavenda
    const char* mensagem; // shown (before the exchange-coupon question when it is reached)
    const char* log;      // routine name in the error log
  } casos[] = {
      // The list comes before any finishing row is written.
      {"prescription", "SolicitaReceituario", false, "Em Venda", 0, 0, false, "falhou SolicitaReceituario", nullptr},
      {"drawer port", "gaveta", true, "Livre", 1, 17, false, "Porta falha indisponível", "AbreGaveta"},
      {"SEFAZ down, contingency forbidden", "sefaz", false, "Em Venda", 0, 6, true, "500", "PDV.Finalizavenda"},
      {"receipt printer refusing", "impressora", true, "Livre", 1, 17, false, "recusou o trabalho",
       "PDV.Finalizavenda"},
      // The mail routine tells the operator itself and logs the cause.
      {"customer's mail server down", "smtp", true, "Livre", 1, 17, false, "conectar", "TbvDanfce.EnviarEmail"},
      {"comandas (an order without its row)", "comandas", true, "Livre", 1, 17, false, "Pedido não localizado",
       "PDV.Finalizavenda"},
      {"cash book", "livro", false, "Em Venda", 0, 12, false, "Impossível Finalizar a Venda!",
       "TController_LivroCaixa.GravaVendaPDV"},
      {"payment documents", "ImprimeRelatoriosVenda", true, "Livre", 1, 17, false, "sem papel",
       "PDV.ImprimeRelatoriosVenda"},
      {"promotion coupons", "ImprimeCupomPromocional", true, "Livre", 1, 17, false, "falhou ImprimeCupomPromocional",
       "AplicarPromoRecibo"},
      {"exchange coupon", "AbreCupomDeTroca", false, "Livre", 1, 16, false, "falhou AbreCupomDeTroca", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    TodosOsPassos();
    falha = QString::fromUtf8(c.falha);
    if (falha == "gaveta") impressora->porta = "falha";
    if (falha == "sefaz") {
      estacao->Sefaz().Cenario(CenarioSefaz::PaginaHtml500);
      Executa("update configuracaonfce set naoentraremcontingencia = true");
    }
    if (falha == "impressora") estacao->cups.Recusa(true);
    if (falha == "smtp") smtp.reset();
    presenter->campos.push_back(QStringLiteral("cliente@exemplo.com.br"));
    if (falha == "livro")
      Executa("create or replace function falha_livro() returns trigger language plpgsql as $$ begin raise "
              "exception 'livro bloqueado'; end $$; create trigger falha_livro before insert on livrocaixa for "
              "each row execute function falha_livro()");
    if (falha == "ImprimeCupomPromocional")
      Executa("insert into promocao (tipopromocao, status, utilizavalorminimocupom, valorminimocupom) values "
              "('Imp. Recibo S/ Troca de Preço', true, true, 1)");
    const int v = VendaPaga();
    if (falha == "comandas") {
      Executa("delete from pedido where codpedido = 77; insert into produtopedido (sequencia, codpedido, "
              "codproduto, quantidade) values (501, 77, 1, 1)");
      Executa("update produtovenda set codpedidocomanda = 77, sequenciapedido = 501 where codvenda = :v and "
              "codprodutovenda = 1",
              {{"v", v}});
    }
    presenter->vistos.clear();
    EXPECT_EQ(Fecha(v), c.resultado);
    TAnonymousThreadBase::AguardaTodas(); // the drawer's pulse
    QStringList esperados = kPassos.mid(0, c.passos);
    if (c.fim) esperados << kPassos[11];
    EXPECT_EQ(Passos(), esperados);
    ASSERT_FALSE(presenter->Textos().isEmpty());
    EXPECT_TRUE(presenter->Textos().join('|').contains(QString::fromUtf8(c.mensagem)))
        << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(Texto("select status from caixa"), c.caixa);
    EXPECT_EQ(Texto("select count(*) from livrocaixa").toInt(), c.livro);
    if (c.log) {
      EXPECT_TRUE(Log().contains(QString::fromUtf8("Função      : ") + QString::fromUtf8(c.log) + "\r\n"))
          << Log().toStdString();
    }
    if (falha == "livro") EXPECT_TRUE(Log().contains("livro bloqueado")) << Log().toStdString();
    if (falha == "ImprimeCupomPromocional")
      EXPECT_EQ(Log().count(QString::fromUtf8(c.mensagem)), 1) << "logged once, by the promotion step";
    TearDown();
  }
}

// The order route posts and releases without an NFC-e; a sale SEFAZ authorised only through the query after
// a failed send is finished as issued; one denied, or that was never sent (SEFAZ's certificate refused), is
// neither posted nor released, and the operator is told.
TEST_F(Finaliza, ASaleIsPostedOnlyWithItsDocumentOrAsAnOrder)
{
  static bvtest::fakes::CertificadosTeste outra(bvtest::TempDir() + QStringLiteral("/outra-ca-finaliza"));
  const struct {
    const char* nome;
    CenarioSefaz cenario;
    bool pedido;
    bool outraAutoridade; // SEFAZ's certificate comes from an authority the station does not trust
    bool resultado;
    const char* nfce;     // the sale's row afterwards: "status|cstat"; nullptr: an order's, not looked at
    const char* mensagem; // shown (its start); nullptr: the usual questions, or one failure text
  } casos[] = {
      {"order", CenarioSefaz::Normal, true, false, true, nullptr, nullptr},
      {"authorised by the query", CenarioSefaz::Rejeita539, false, false, true, "Transmitida|100", nullptr},
      {"denied", CenarioSefaz::Denega110, false, false, false, "Denegada|110", "A SEFAZ Denegou a NFC-e nº "},
      {"nothing sent", CenarioSefaz::Normal, false, true, false, "|", "Certificado do servidor da SEFAZ recusado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    TodosOsPassos();
    if (c.pedido) falha = "pedido";
    estacao->Sefaz().Cenario(c.cenario);
    if (c.outraAutoridade) TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("CERTIFICADOSCA"), outra.Ca);
    const int v = VendaPaga();
    presenter->vistos.clear();
    presenter->campos.push_back(QStringLiteral("cliente@exemplo.com.br"));
    EXPECT_EQ(Fecha(v), c.resultado);
    if (c.nfce) {
      EXPECT_EQ(NFCe(v), QString::fromUtf8(c.nfce));
    }
    EXPECT_EQ(Autorizacoes(), c.pedido || c.outraAutoridade ? 0 : 1);
    EXPECT_EQ(estacao->cups.Trabalhos(c.resultado && !c.pedido ? 1 : 0).size(), c.resultado && !c.pedido ? 1 : 0)
        << "the receipt of an issued sale only";
    EXPECT_EQ(Texto("select count(*) from livrocaixa"), c.resultado ? "1" : "0");
    EXPECT_EQ(Texto("select status from caixa"), c.resultado ? "Livre" : "Em Venda");
    if (c.mensagem) {
      ASSERT_EQ(presenter->Textos().size(), 1) << presenter->Textos().join('|').toStdString();
      EXPECT_TRUE(presenter->Textos()[0].startsWith(QString::fromUtf8(c.mensagem)))
          << presenter->Textos()[0].toStdString();
    } else if (c.resultado) {
      const QStringList textos = c.pedido ? QStringList{kTroca} : QStringList{"Email Enviado Com Sucesso!", kTroca};
      EXPECT_EQ(presenter->Textos(), textos);
    } else {
      EXPECT_EQ(presenter->Textos().size(), 1) << presenter->Textos().join('|').toStdString();
    }
    if (c.pedido) {
      // No line of the fiscal step at all; the cash book, the documents, the promotion and the release follow.
      QStringList esperados;
      for (const QString& passo : kPassos)
        if (!passo.startsWith(QLatin1String("Finalizavenda:"))) esperados << passo;
      EXPECT_EQ(Passos(), esperados);
    }
    if (!c.resultado) {
      EXPECT_TRUE(Log().contains("PDV.Finalizavenda")) << Log().toStdString();
      EXPECT_FALSE(Passos().contains("FechaVenda: GravaVendaPDV (livro caixa)"));
      // Of the fiscal step's lines only the issuing object's and the last one.
      EXPECT_EQ(Passos(), kPassos.mid(0, 6) + QStringList{kPassos[11]});
    }
    TearDown();
  }
}

namespace vg = bv::venda::ganchos;

// The sale records' links to the till records a contingency copy takes, as the program start fills them,
// while it lives.
struct CopiasLigadas {
  CopiasLigadas()
  {
    vg::DadosCaixa = [](int32_t codcaixa, bv::db::Connection* c) {
      const auto caixa = TController_Caixa::GetDadosCaixa(codcaixa, c);
      return bv::venda::TDadosCaixa{caixa->Codcaixa, caixa->Codmodeloserie, caixa->Numerocaixa,
                                    caixa->Codmovimentoacumulado, caixa->CodFuncionarioAberturaDia};
    };
    vg::CaixaEmContingencia = &TController_Caixa::EmContingencia;
    vg::SetCodVendaCaixa = &TController_Caixa::SetCodVenda;
    vg::TransferirLivroCaixa = &TController_LivroCaixa::TransferirPagamento;
    vg::TransferirContasaReceber = &TController_ContasaReceber::TransferirPagamento;
    vg::TransferirCheques = &TController_Cheque::TransferirPagamento;
    vg::TransferirOperadorDeCaixa = &TController_OperadorDeCaixa::TransferirVenda;
  }
  ~CopiasLigadas()
  {
    for (bv::GanchoBase* g : std::initializer_list<bv::GanchoBase*>{
             &vg::DadosCaixa, &vg::CaixaEmContingencia, &vg::SetCodVendaCaixa, &vg::TransferirLivroCaixa,
             &vg::TransferirContasaReceber, &vg::TransferirCheques, &vg::TransferirOperadorDeCaixa})
      g->Esvazia();
  }
  CopiasLigadas(const CopiasLigadas&) = delete;
  CopiasLigadas& operator=(const CopiasLigadas&) = delete;
};

// The shop's copy of the receipt is mailed in the background once the sale has its NFC-e, under the number
// the document took; a sale whose NFC-e was denied mails nothing.
TEST_F(Finaliza, TheShopsReceiptMailFollowsTheIssuedDocument)
{
  const CopiasLigadas copias;
  const struct {
    const char* nome;
    CenarioSefaz cenario;
    bool copia; // issued offline under a new number
    bool enviado;
  } casos[] = {
      {"authorised", CenarioSefaz::Normal, false, true},
      {"contingency copy", CenarioSefaz::PaginaHtml500, true, true},
      {"denied", CenarioSefaz::Denega110, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Executa("update configuracao2 set pdv_email_enviarao_finalizarvenda = 'gerente@loja.com.br'");
    RelerConfiguracao();
    estacao->Sefaz().Cenario(c.cenario);
    const int v = VendaPaga();
    EXPECT_EQ(Fecha(v), c.enviado) << presenter->Textos().join('|').toStdString();
    TAnonymousThreadBase::AguardaTodas();
    const int numero = c.copia ? Texto("select max(codvenda) from venda").toInt() : v;
    ASSERT_EQ(smtp->mensagens.Count(), c.enviado ? 1u : 0u) << Log().toStdString();
    if (c.enviado) {
      const auto m = smtp->mensagens.Todos()[0];
      EXPECT_EQ(m.Para, QStringList{"gerente@loja.com.br"});
      EXPECT_TRUE(m.Dados.contains(QStringLiteral("\r\nSubject: Cupom da Venda %1\r\n").arg(numero).toUtf8()))
          << m.Dados.left(800).toStdString();
    }
    TearDown();
  }
}

TEST_F(Finaliza, AContingencyCopyIsWhatTheLaterStepsWorkOn)
{
  const CopiasLigadas copias;
  TodosOsPassos();
  Executa("insert into promocao (codpromocao, tipopromocao, status, utilizavalorminimocupom, valorminimocupom) "
          "values (4, 'Imp. Recibo S/ Troca de Preço', true, true, 1)");
  const int v = VendaPaga();
  // SEFAZ unreachable: the till enters contingency and issues a copy of the sale offline.
  estacao->Sefaz().Cenario(CenarioSefaz::PaginaHtml500);
  presenter->campos.push_back(QStringLiteral("cliente@exemplo.com.br"));
  EXPECT_TRUE(Fecha(v)) << presenter->Textos().join('|').toStdString();
  const int copia = Texto("select max(codvenda) from venda").toInt();
  ASSERT_GT(copia, v);
  EXPECT_EQ(NFCe(copia), QString::fromUtf8("Contingência|"));
  const QString n = QString::number(copia);
  EXPECT_EQ(chamadas.mid(2), (QStringList{"ImprimeRelatoriosVenda " + n + " 1", "ImprimeCupomPromocional " + n,
                                          "CupomDeTroca " + n}));
  EXPECT_EQ(Texto("select string_agg(codvenda || ':' || codpromocao || '/' || qtdcupompromocao, ',') from venda "
                  "where codpromocao is not null"),
            n + ":4/1")
      << "the receipt promotion on the copy, not the original";
  // Not yet authorised: the consumer's copy and the shop's.
  const QStringList cupons = Cupons(2);
  ASSERT_EQ(cupons.size(), 2) << estacao->cups.Log().constData();
  EXPECT_TRUE(cupons[0].contains(QString::fromUtf8("CONTINGÊNCIA"), Qt::CaseInsensitive)) << cupons[0].toStdString();
  EXPECT_TRUE(cupons[0].contains(QStringLiteral("Via Consumidor"))) << cupons[0].toStdString();
  EXPECT_TRUE(cupons[1].contains(QStringLiteral("Via Empresa"))) << cupons[1].toStdString();
  ASSERT_EQ(smtp->mensagens.Count(), 1u) << "the copy's NFC-e mailed";
  EXPECT_EQ(Texto("select string_agg(p.codvenda::text, ',') from livrocaixa l join pgtomovimentoecf p on "
                  "p.codpgtomovimentoecf = l.codpgtomovimentoecf"),
            n)
      << "the copy's payment line is posted, the original's not";
}

TEST_F(Finaliza, CustomerNotesAndAvailableCredit)
{
  Executa("insert into cliente (codcliente, razaosocialnome, limite) values (8, 'Maria Souza', 1000);"
          "insert into contasareceber (codcliente, valor, valorrecebido) values (8, 200, 0), (8, 50, null), (8, 999, "
          "999); update configuracao2 set pdvexibirclienteobservacaocupom = true; update configuracao set "
          "pdvimprimirsaldodisponivelcliente = true");
  const int v = Inicia();
  Executa("update venda set codcliente = 8, informacaocomplementaradicional = null where codvenda = :v",
          {{"v", v}});
  for (int i = 0; i < 2; ++i) {
    PDV::AdicionaClienteObservacao(v);
    PDV::GravaSaldoClienteOBSVenda(v);
  }
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = :v", {{"v", v}}),
            QString::fromUtf8(
                " Código Cliente : 8 Nome Cliente: Maria Souza Saldo Disponível 750,00 Código Cliente "
                ": 8 Nome Cliente: Maria Souza"))
      << "the customer twice, the credit once";

  Executa("update venda set informacaocomplementaradicional = 'x' where codvenda = :v", {{"v", v}});
  Executa("update cliente set limite = 100");
  PDV::GravaSaldoClienteOBSVenda(v);
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = :v", {{"v", v}}),
            QString::fromUtf8("x Saldo Disponível -150,00"));
  Executa("update venda set informacaocomplementaradicional = 'z' where codvenda = :v", {{"v", v}});
  Executa("update cliente set limite = 1484.56");
  PDV::GravaSaldoClienteOBSVenda(v);
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = :v", {{"v", v}}),
            QString::fromUtf8("z Saldo Disponível 1.234,56"))
      << "thousands and decimals in the station's format";
  Executa("update venda set informacaocomplementaradicional = 'Saldo Disponível: a consultar' where codvenda = :v",
          {{"v", v}});
  PDV::GravaSaldoClienteOBSVenda(v);
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = :v", {{"v", v}}),
            QString::fromUtf8("Saldo Disponível: a consultar Saldo Disponível 1.234,56"))
      << "only the words with their trailing blank mean the credit is there";
  Executa("update venda set codcliente = null, informacaocomplementaradicional = 'y' where codvenda = :v",
          {{"v", v}});
  PDV::AdicionaClienteObservacao(v);
  PDV::GravaSaldoClienteOBSVenda(v);
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = :v", {{"v", v}}), "y")
      << "no customer: nothing";
  Executa("update venda set codcliente = 8 where codvenda = :v", {{"v", v}});
  Executa("update configuracao2 set pdvexibirclienteobservacaocupom = false; update configuracao set "
          "pdvimprimirsaldodisponivelcliente = false");
  RelerConfiguracao();
  PDV::AdicionaClienteObservacao(v);
  PDV::GravaSaldoClienteOBSVenda(v);
  EXPECT_EQ(Texto("select informacaocomplementaradicional from venda where codvenda = :v", {{"v", v}}), "y")
      << "both settings off: nothing";
  Executa("update venda set trocovenda = 3 where codvenda = :v", {{"v", v}});
  PDV::AtualizaTotalTrocoVenda(v);
  EXPECT_EQ(Texto("select (trocovenda is null)::text from venda where codvenda = :v", {{"v", v}}), "true")
      << "no payment line: no change";
  EXPECT_FALSE(Fecha(0));
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_TRUE(Passos().isEmpty()) << "no step line";
}

TEST_F(Finaliza, ReceiptPromotionCoupons)
{
  const struct {
    const char* nome;
    const char* promocao; // the columns after tipopromocao and status
    double total;
    double promovidos; // units of the promoted product
    const char* resultado; // codpromocao set? | qtdcupompromocao | qtdimpressaocupompromorecibo, or "" for none
    double cancelados = 0; // units of the promoted product on a cancelled line
    bool ativa = true;     // the promotion's status
  } casos[] = {
      {"value below the minimum", "true, 50, false, null, false, false", 49.99, 0, ""},
      {"value met", "true, 50, false, null, false, false", 120, 0, "1|1"},
      {"value exactly the minimum", "true, 50, false, null, false, false", 50, 0, "1|1"},
      {"value met, a print per minimum", "true, 50, false, null, true, false", 120, 0, "1|2"},
      {"140 of 50, a print per whole minimum", "true, 50, false, null, true, false", 140, 0, "1|2"},
      {"quantity 7 of 3, a print per coupon", "false, null, true, 3, false, true", 10, 7, "2|2"},
      {"quantity 8 of 3: the whole multiples", "false, null, true, 3, false, true", 10, 8, "2|2"},
      {"quantity 2 of 3", "false, null, true, 3, false, true", 10, 2, ""},
      {"quantity exactly 3 of 3", "false, null, true, 3, false, true", 10, 3, "1|1"},
      {"quantity 2 of 3 and 5 cancelled", "false, null, true, 3, false, true", 10, 2, "", 5},
      {"both, 2 of 3", "true, 50, true, 3, false, false", 60, 2, "1|1"},
      {"both, 6 of 3", "true, 50, true, 3, false, false", 60, 6, "3|1"},
      // With the quantity in use, the per-value print count does not apply.
      {"both, 6 of 3, a print per minimum", "true, 50, true, 3, true, false", 120, 6, "3|1"},
      {"per value without a minimum", "false, 0, false, null, true, false", 60, 0, ""},
      {"value met, promotion switched off", "true, 50, false, null, false, false", 120, 0, "", 0, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Executa(QStringLiteral("insert into promocao (codpromocao, tipopromocao, status, utilizavalorminimocupom, "
                           "valorminimocupom, utilizaqtdminimaitem, qtdminimaitem, "
                           "promoreciboumcupomparacadavalorminimo, imprimircupomacadaitem) values (4, "
                           "'Imp. Recibo S/ Troca de Preço', %2, %1); insert into promocao (codpromocao, tipopromocao, "
                           "status, utilizavalorminimocupom, valorminimocupom) values (5, 'Outra', true, true, 1);"
                           // the sale's other product is promoted only by the other promotion
                           "insert into promocaoproduto (codpromocao, codproduto) values (4, 2), (5, 1)")
                .arg(QLatin1String(c.promocao), c.ativa ? QStringLiteral("true") : QStringLiteral("false")));
    const int v = Inicia();
    if (c.promovidos > 0)
      ASSERT_TRUE(PDV::RegistraProduto(2, c.promovidos, 1, 0, 0, QString(), QString(), false, 0));
    if (c.cancelados > 0) {
      ASSERT_TRUE(PDV::RegistraProduto(2, c.cancelados, 1, 0, 0, QString(), QString(), false, 0));
      Executa("update produtovenda set statusatualizado = true where codvenda = :v and codproduto = 2 and "
              "codprodutovenda = (select max(codprodutovenda) from produtovenda where codvenda = :v)",
              {{"v", v}});
    }
    ASSERT_TRUE(PDV::RegistraProduto(1, 1, 5, 0, 0, QString(), QString(), false, 0));
    ASSERT_TRUE(PDV::RegistraProduto(1, 1, 5, 0, 0, QString(), QString(), false, 0));
    Executa("update produtovenda set statusatualizado = true where codvenda = :v and codproduto = 1 and "
            "codprodutovenda = (select max(codprodutovenda) from produtovenda where codvenda = :v)",
            {{"v", v}});
    Executa("update venda set valortotalnf = :t where codvenda = :v", {{"t", c.total}, {"v", v}});
    PDV::AplicarPromoRecibo(v);
    const QString r = Texto("select coalesce(codpromocao::text || '|' || qtdcupompromocao || '|' || "
                            "qtdimpressaocupompromorecibo, '') from venda where codvenda = :v",
                            {{"v", v}});
    EXPECT_EQ(r, *c.resultado ? QStringLiteral("4|") + QLatin1String(c.resultado) : QString());
    EXPECT_EQ(chamadas, *c.resultado ? QStringList{QStringLiteral("ImprimeCupomPromocional %1").arg(v)} : QStringList{});
    TearDown();
  }
}

// Sales in a row send their NFC-e over one connection kept to SEFAZ: one TLS handshake for the ten.
TEST_F(Finaliza, TenSalesInARowOpenOneConnectionToSefaz)
{
  auto& https = estacao->Sefaz().Https();
  https.ConexoesPersistentes(true);
  const int conexoes = https.ConexoesAceitas(), autorizacoes = Autorizacoes();
  for (int i = 0; i < 10; ++i) {
    const int v = VendaPaga();
    ASSERT_TRUE(Fecha(v)) << i;
    EXPECT_EQ(NFCe(v), "Transmitida|100") << i;
  }
  EXPECT_EQ(Autorizacoes() - autorizacoes, 10);
  EXPECT_EQ(https.ConexoesAceitas() - conexoes, 1);
}

// A sale taken up again after its NFC-e was issued keeps that document: finishing it prints, posts and
// releases without issuing it again; without an issued document it is issued as usual.
TEST_F(Finaliza, AnIssuedNFCeIsNeverIssuedAgain)
{
  const struct {
    const char* status; // of the sale's NFC-e row; nullptr: no row
    bool transmite;
    int copias; // of the receipt
  } casos[] = {{nullptr, true, 1}, {"", true, 1}, {"Transmitida", false, 1}, {"Contingência", false, 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.status ? c.status : "no row");
    SetUp();
    const int v = VendaPaga();
    if (c.status && *c.status) estacao->Emite(v, QString::fromUtf8(c.status) == QString::fromUtf8("Contingência"));
    else if (c.status)
      Executa("insert into nfce (codvenda, status) values (:v, '')", {{"v", v}});
    chamadas.clear();
    EXPECT_TRUE(Fecha(v));
    const QString n = QString::number(v);
    EXPECT_EQ(chamadas, QStringList{"ImprimeRelatoriosVenda " + n + " 0"});
    EXPECT_EQ(Autorizacoes(), c.transmite ? 1 : 0);
    EXPECT_EQ(Cupons(c.copias).size(), c.copias) << "its receipt printed";
    EXPECT_EQ(Texto("select count(*) from livrocaixa"), "1");
    EXPECT_EQ(Texto("select status from caixa"), "Livre");
    TearDown();
  }
}

// Found open at start-up: a sale whose NFC-e was issued is posted to the cash book once, the till
// released, and the operator told which sale it was with its receipt offered; one whose NFC-e was
// cancelled or voided is only released.
TEST_F(Finaliza, AnOpenSaleWithAnIssuedNFCeIsPostedOnceAtStart)
{
  const struct {
    const char* status;
    const char* lancamentos;
    bool imprime; // the operator's answer to the offer
  } casos[] = {{"Transmitida", "1", true}, {"Contingência", "1", false}, {"Cancelada", "0", true},
               {"Inutilizada", "0", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.status);
    SetUp();
    const int v = VendaPaga();
    if (QLatin1String(c.lancamentos) == QLatin1String("1"))
      estacao->Emite(v, QString::fromUtf8(c.status) == QString::fromUtf8("Contingência"));
    else
      Executa("insert into nfce (codvenda, status) values (:v, :s)",
              {{"v", v}, {"s", QString::fromUtf8(c.status)}});
    const QString oferta = QStringLiteral("A Venda %1 (NFC-e 41, R$ 24,39) Foi Finalizada ao Iniciar o Caixa. "
                                          "Deseja Imprimir o Cupom?")
                               .arg(v);
    presenter->respostas[oferta] = c.imprime;
    presenter->vistos.clear();
    chamadas.clear();
    PDV::RecuperaVendaAberta(0);
    EXPECT_EQ(Texto("select count(*) from livrocaixa"), c.lancamentos);
    EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
    const bool emitida = QLatin1String(c.lancamentos) == QLatin1String("1");
    EXPECT_EQ(presenter->Textos(), emitida ? QStringList{oferta} : QStringList{});
    EXPECT_TRUE(chamadas.isEmpty());
    const int cupons = emitida && c.imprime ? 1 : 0;
    EXPECT_EQ(estacao->cups.Trabalhos(cupons).size(), cupons) << "the receipt when the operator takes the offer";
    // A second stop before the release was stored: the posting is not doubled.
    PDV::MarcaCaixaEmVenda(QString::number(v));
    PDV::RecuperaVendaAberta(0);
    EXPECT_EQ(Texto("select count(*) from livrocaixa"), c.lancamentos);
    EXPECT_EQ(Texto("select status from caixa"), "Livre");
    TearDown();
  }
}

// SEFAZ taken away and brought back within one run of the till. The sale that meets the outage puts the
// till into contingency: the operator is told why, the failed send and the entry are logged, its copy is
// issued offline under the next number and the sale screen is told that number. The next sale is issued
// offline. Once the contingency is due to end and SEFAZ answers, the next sale ends it, the waiting
// documents are sent, and the number given up is shown with the way to void it until it is voided. From the
// first number to the last, every one has its state.
TEST_F(Finaliza, ASefazThatDropsAndComesBackLeavesEveryNumberAccountedFor)
{
  const CopiasLigadas copias;
  Executa("update configuracaonfce set qtdemcontigencia = 10, temposaidacontigencia = 30, "
          "naoatualizarnotascontingencia = false, naoentraremcontingencia = false");
  LiberaNFeSessao();
  const auto numero = [](int v) { return Texto("select numeronf from venda where codvenda = :v", {{"v", v}}).toInt(); };
  const auto estados = [] {
    return Texto("select string_agg(v.numeronf || ' ' || coalesce(n.status, '-'), ', ' order by v.numeronf) from "
                 "venda v left join nfce n using (codvenda)");
  };
  // From the first number to the last: the second's state as given, every other one authorised.
  int primeiro = 0;
  const auto esperados = [&primeiro](const QString& segundo) {
    QStringList l;
    for (int i = 0; i < 5; ++i)
      l << QStringLiteral("%1 %2").arg(primeiro + i).arg(i == 1 ? segundo : QStringLiteral("Transmitida"));
    return l.join(QStringLiteral(", "));
  };
  const auto fecha = [this](int v) {
    int emitida = 0;
    EXPECT_TRUE(PDV::FechaVenda(v, false, &emitida)) << presenter->Textos().join('|').toStdString();
    return emitida;
  };

  const int a = VendaPaga();
  EXPECT_EQ(fecha(a), a);
  primeiro = numero(a);

  estacao->Sefaz().Fora();
  const int b = VendaPaga();
  presenter->vistos.clear();
  const int c = fecha(b);
  ASSERT_GT(c, b) << "the copy issued offline is the sale that got the document";
  EXPECT_EQ(numero(c), primeiro + 2);
  EXPECT_EQ(NFCe(b), "|");
  EXPECT_EQ(NFCe(c), QString::fromUtf8("Contingência|"));
  const QString motivo = Texto("select xmotivo from nfce where codvenda = :v", {{"v", b}});
  EXPECT_TRUE(presenter->Textos().contains(TNFCe::TextoEntradaContingencia(motivo, primeiro + 1, primeiro + 2)))
      << presenter->Textos().join('|').toStdString();
  EXPECT_TRUE(Log().contains("bvNFe.TransmitirOnline") && Log().contains(QString::fromUtf8("caixa em contingência")))
      << Log().toStdString();
  EXPECT_EQ(Texto("select emcontigencia::int from caixa"), "1");

  const int d = VendaPaga();
  EXPECT_EQ(fecha(d), d) << "in contingency and not due to leave it: issued offline as it is";
  EXPECT_EQ(NFCe(d), QString::fromUtf8("Contingência|"));
  EXPECT_EQ(Texto("select qtdemcontigencia from caixa"), "2");
  const QString aInutilizar = TNFCe::TextoNumerosAInutilizar({primeiro + 1});
  presenter->vistos.clear();
  EXPECT_TRUE(TNFCe::AvisaNumerosAInutilizar());
  EXPECT_EQ(presenter->Textos(), QStringList{aInutilizar});

  // Back, and the contingency's time over.
  estacao->Sefaz().Volta();
  Executa("update caixa set datahoraentradacontigencia = now() - interval '31 minutes'");
  const int e = VendaPaga();
  presenter->vistos.clear();
  EXPECT_EQ(fecha(e), e);
  EXPECT_EQ(NFCe(e), "Transmitida|100");
  EXPECT_EQ(Texto("select emcontigencia::int from caixa"), "0");
  EXPECT_EQ(NFCe(c), "Transmitida|100") << "sent once the till left contingency";
  EXPECT_EQ(NFCe(d), "Transmitida|100");
  EXPECT_EQ(Autorizacoes(), 4) << "each document sent once";
  // The number given up is asked of SEFAZ, which never had it, and voided there.
  const QString inutilizada = QStringLiteral("NFC-e Nº %1 Inutilizada na SEFAZ (NFC-e sem retorno da SEFAZ, "
                                             "substituida em contingencia).")
                                  .arg(primeiro + 1);
  EXPECT_TRUE(presenter->Textos().contains(inutilizada)) << presenter->Textos().join('|').toStdString();
  EXPECT_FALSE(presenter->Textos().contains(aInutilizar)) << "nothing waits any more";
  EXPECT_TRUE(Log().contains(inutilizada)) << Log().toStdString();
  EXPECT_EQ(estados(), esperados(QStringLiteral("Inutilizada")));
  presenter->vistos.clear();
  EXPECT_FALSE(TNFCe::AvisaNumerosAInutilizar());
  RelerCaixa();
  TNFCe::VerificaSaidaContingencia();
  EXPECT_EQ(presenter->Textos(), QStringList{}) << "nothing left to say at the next start";
  EXPECT_EQ(estados(), esperados(QStringLiteral("Inutilizada")));
}

// SEFAZ takes the lot and its answer never comes, nor the query's: the sale moves to a contingency copy and
// its first number waits, though SEFAZ holds it authorised. At the next start with SEFAZ answering again
// the till leaves contingency, sends its copy and cancels the first document by substitution referencing
// it: each sale holds one authorised document, the operator is told which number was cancelled and why,
// and the log has it.
TEST_F(Finaliza, ASefazThatLosesItsAnswerKeepsOneDocumentPerSale)
{
  const CopiasLigadas copias;
  Executa("update configuracaonfce set qtdemcontigencia = 10, temposaidacontigencia = 30, "
          "naoatualizarnotascontingencia = false, naoentraremcontingencia = false");
  LiberaNFeSessao();
  const auto numero = [](int v) { return Texto("select numeronf from venda where codvenda = :v", {{"v", v}}).toInt(); };
  const auto fecha = [this](int v) {
    int emitida = 0;
    EXPECT_TRUE(PDV::FechaVenda(v, false, &emitida)) << presenter->Textos().join('|').toStdString();
    return emitida;
  };
  const int a = VendaPaga();
  EXPECT_EQ(fecha(a), a);
  const int primeiro = numero(a);

  estacao->Sefaz().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
  const int b = VendaPaga();
  const int c = fecha(b);
  ASSERT_GT(c, b);
  EXPECT_EQ(NFCe(b), "|");
  EXPECT_EQ(NFCe(c), QString::fromUtf8("Contingência|"));
  EXPECT_EQ(Autorizacoes(), 2) << "the first number sent once";

  estacao->Sefaz().ServicosSemResposta({});
  Executa("update caixa set datahoraentradacontigencia = now() - interval '31 minutes'");
  presenter->vistos.clear();
  RelerCaixa();
  TNFCe::VerificaSaidaContingencia();
  EXPECT_EQ(Texto("select emcontigencia::int from caixa"), "0");
  EXPECT_EQ(NFCe(c), "Transmitida|100");
  EXPECT_EQ(NFCe(b).section(u'|', 0, 0), "Cancelada");
  EXPECT_EQ(Autorizacoes(), 3) << "each document sent once";
  const auto eventos = estacao->Mensagens(QStringLiteral("NFeRecepcaoEvento4"));
  ASSERT_EQ(eventos.size(), 1);
  EXPECT_TRUE(eventos.front().contains(QStringLiteral("<tpEvento>110112</tpEvento>")));
  const QString aviso = AvisoSubstituicao(primeiro + 1, primeiro + 2);
  EXPECT_TRUE(presenter->Textos().contains(aviso)) << presenter->Textos().join('|').toStdString();
  EXPECT_TRUE(Log().contains(aviso)) << Log().toStdString();
  EXPECT_EQ(Texto("select string_agg(v.numeronf || ' ' || coalesce(n.status, '-'), ', ' order by v.numeronf) from "
                  "venda v left join nfce n using (codvenda)"),
            QStringLiteral("%1 Transmitida, %2 Cancelada, %3 Transmitida").arg(primeiro).arg(primeiro + 1).arg(primeiro + 2));
  // The sale counts once: in the cash book, and in the stock.
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "2");
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from produtovenda where codvenda = :b and baixouestoque and not "
                                 "coalesce(voltouestoque, false)"), {{"b", b}}),
            "0");
}

// F6 on the open sale, and SEFAZ voids its number without an answer reaching the till: the sale stays open.
// "Fechar" then never sends that number (SEFAZ would refuse it, 206): the sale goes on under the next
// number, posted once, and the number left behind is voided at once (SEFAZ answers 563, the same range).
TEST_F(Finaliza, ASaleWhoseVoidingGotNoAnswerIsIssuedUnderANewNumber)
{
  const CopiasLigadas copias;
  LiberaNFeSessao();
  const auto numero = [](int v) { return Texto("select numeronf from venda where codvenda = :v", {{"v", v}}).toInt(); };
  const int v = VendaPaga();
  const QString pergunta = QStringLiteral("Deseja Realmente Cancelar Esta Venda?");
  presenter->respostas[pergunta] = true;
  presenter->campos.push_back(QStringLiteral("venda desistida pelo cliente"));
  estacao->Sefaz().ServicosSemResposta({QStringLiteral("NFeInutilizacao4")});
  EXPECT_TRUE(PDV::CancelaVenda());
  ASSERT_EQ(estacao->Sefaz().inutilizadas.Count(), 1u) << "SEFAZ voided the number";
  EXPECT_EQ(NFCe(v), "|");
  EXPECT_EQ(Texto("select status from caixa"), "Em Venda");

  estacao->Sefaz().ServicosSemResposta({});
  estacao->Sefaz().requisicoes.Clear();
  presenter->vistos.clear();
  int emitida = 0;
  ASSERT_TRUE(PDV::FechaVenda(v, false, &emitida)) << presenter->Textos().join('|').toStdString();
  ASSERT_NE(emitida, v);
  EXPECT_EQ(numero(emitida), numero(v) + 1);
  EXPECT_EQ(NFCe(emitida), "Transmitida|100");
  const auto lotes = estacao->Mensagens(QStringLiteral("NFeAutorizacao4"));
  ASSERT_EQ(lotes.size(), 1) << "the voided number never sent";
  EXPECT_TRUE(lotes.front().contains(QStringLiteral("<nNF>%1</nNF>").arg(numero(emitida))));
  EXPECT_EQ(NFCe(v), "Inutilizada|563");
  EXPECT_EQ(Texto("select count(*) from venda v join nfce n using (codvenda) where n.status = 'Inutilizada' and "
                  "n.naoconfirmada"),
            "0");
  EXPECT_TRUE(TController_Venda::GetNumerosAInutilizar(0).empty());
  // Posted once, on the new number; the stock out once.
  EXPECT_EQ(Texto("select string_agg(distinct p.codvenda::text, ',') from livrocaixa l join pgtomovimentoecf p using "
                  "(codpgtomovimentoecf)"),
            QString::number(emitida));
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v and baixouestoque and not "
                  "coalesce(voltouestoque, false)",
                  {{"v", v}}),
            "0");
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v and baixouestoque and not "
                  "coalesce(voltouestoque, false)",
                  {{"v", emitida}}),
            "2");
  EXPECT_EQ(Texto("select status from caixa"), "Livre");
}

// The till stops right after SEFAZ took a cash sale's lot and comes back while SEFAZ cannot be reached: the
// sale, marked before its document left, cannot be changed, and goes the road of a send whose query failed
// too (its contingency copy, posted once). SEFAZ back, the first number, which SEFAZ holds, is stored with
// the document SEFAZ authorised and cancelled by substitution pointing at the copy: one authorised
// document for the sale.
TEST_F(Finaliza, ASaleStoppedAfterSefazTookItWaitsForSefazAndGoesToItsCopyWhileSefazIsAway)
{
  const CopiasLigadas copias;
  Executa("update configuracaonfce set qtdemcontigencia = 10, temposaidacontigencia = 30, "
          "naoatualizarnotascontingencia = false, naoentraremcontingencia = false");
  LiberaNFeSessao();
  const int b = VendaPaga();
  const int numero = Texto("select numeronf from venda where codvenda = :v", {{"v", b}}).toInt();
  // SEFAZ takes the lot and authorises it; the stop comes before its answer is stored: what the database
  // holds then is what was committed before the send.
  EXPECT_TRUE(Fecha(b));
  Executa("delete from xmlvenda where codvenda = :v and position('<protNFe'::bytea in arquivoxml) > 0", {{"v", b}});
  Executa("update nfce set status = '', cstat = '', nprot = '', recibo = '' where codvenda = :v", {{"v", b}});
  Executa("delete from livrocaixa");
  PDV::MarcaCaixaEmVenda(QString::number(b));
  const QString chave = Texto("select chnfe from nfce where codvenda = :v and status = ''", {{"v", b}});
  ASSERT_EQ(chave.size(), 44) << "marked before it left";
  const QByteArray enviado = estacao->Mensagens(QStringLiteral("NFeAutorizacao4")).front().toUtf8();
  EXPECT_TRUE(TController_Venda::TransmissaoTentada(b));

  estacao->Sefaz().Fora();
  LiberaNFeSessao();
  presenter->vistos.clear();
  PDV::RecuperaVendaAberta(0);
  const int c = Texto("select codvenda from nfce where status = :s", {{"s", QString::fromUtf8("Contingência")}}).toInt();
  ASSERT_GT(c, b) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "1") << "the copy posted once";
  EXPECT_EQ(Texto("select chnfe || '|' || status from nfce where codvenda = :v", {{"v", b}}), chave + "|");
  EXPECT_EQ(Autorizacoes(), 1);

  estacao->Sefaz().Volta();
  Executa("update caixa set datahoraentradacontigencia = now() - interval '31 minutes'");
  presenter->vistos.clear();
  RelerCaixa();
  TNFCe::VerificaSaidaContingencia();
  EXPECT_EQ(NFCe(c), "Transmitida|100");
  EXPECT_EQ(NFCe(b).section(u'|', 0, 0), "Cancelada");
  EXPECT_EQ(Autorizacoes(), 2) << "the first document never sent again";
  const auto eventos = estacao->Mensagens(QStringLiteral("NFeRecepcaoEvento4"));
  ASSERT_EQ(eventos.size(), 1);
  EXPECT_TRUE(eventos.front().contains(QStringLiteral("<tpEvento>110112</tpEvento>")));
  const QString copiaChave = Texto("select chnfe from nfce where codvenda = :v", {{"v", c}});
  EXPECT_TRUE(eventos.front().contains(QStringLiteral("<chNFeRef>%1</chNFeRef>").arg(copiaChave)));
  EXPECT_TRUE(presenter->Textos().contains(AvisoSubstituicao(numero, numero + 1)))
      << presenter->Textos().join('|').toStdString();
  // The first number's stored document is the one that left, with SEFAZ's protocol.
  const QString guardado = Texto("select convert_from(arquivoxml, 'UTF8') from xmlvenda where codvenda = :v and "
                                 "position('<protNFe'::bytea in arquivoxml) > 0 order by codxmlvenda limit 1",
                                 {{"v", b}});
  const QRegularExpression assinatura(QStringLiteral("<SignatureValue>([^<]+)</SignatureValue>"));
  EXPECT_EQ(assinatura.match(guardado).captured(1), assinatura.match(QString::fromUtf8(enviado)).captured(1));
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "1");
}

// A denied NFC-e is final: on "Fechar" the operator reads the denial, F6 says it again and frees the till,
// and a sale found denied at the start is told, never offered again nor posted, its stock given back.
TEST_F(Finaliza, ADeniedSaleIsToldAtTheCloseByF6AndAtTheStartAndNeverPosted)
{
  Executa("update produto set quantidade = 100");
  const auto texto = [](int v) {
    return QStringLiteral("A SEFAZ Denegou a NFC-e nº %1 da Venda %2 (110 - Uso Denegado): a Venda Não Vale, Seu "
                          "Estoque e Seus Pagamentos Foram Estornados e o Número Não Será Usado de Novo.")
        .arg(Texto("select numeronf from venda where codvenda = :v", {{"v", v}}))
        .arg(v);
  };
  // Denied on the send.
  const int a = VendaPaga();
  estacao->Sefaz().Cenario(CenarioSefaz::Denega110);
  presenter->vistos.clear();
  EXPECT_FALSE(Fecha(a));
  EXPECT_EQ(NFCe(a), "Denegada|110");
  EXPECT_TRUE(presenter->Textos().contains(texto(a))) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "0");
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :v and baixouestoque and "
                  "not coalesce(voltouestoque, false)", {{"v", a}}),
            "0")
      << "its stock given back";
  presenter->vistos.clear();
  PDV::CancelaVendaAberta(a);
  EXPECT_EQ(presenter->Textos(), QStringList{texto(a)});
  EXPECT_EQ(Texto("select status from caixa"), "Livre");
  EXPECT_EQ(Autorizacoes(), 1);
  EXPECT_TRUE(estacao->Mensagens(QStringLiteral("NFeInutilizacao4")).empty()) << "a denied number is not voided";

  // Sent, the stop before its answer was stored; at the start SEFAZ says it denied it.
  estacao->Sefaz().Cenario(CenarioSefaz::Normal);
  const int b = VendaPaga();
  EXPECT_TRUE(Fecha(b));
  Executa("delete from xmlvenda where codvenda = :v and position('<protNFe'::bytea in arquivoxml) > 0", {{"v", b}});
  Executa("update nfce set status = '', cstat = '', nprot = '', recibo = '' where codvenda = :v", {{"v", b}});
  Executa("delete from livrocaixa");
  PDV::MarcaCaixaEmVenda(QString::number(b));
  estacao->Sefaz().Cenario(CenarioSefaz::Consulta110);
  LiberaNFeSessao();
  presenter->vistos.clear();
  PDV::RecuperaVendaAberta(0);
  EXPECT_EQ(NFCe(b), "Denegada|110");
  EXPECT_TRUE(presenter->Textos().contains(texto(b))) << presenter->Textos().join('|').toStdString();
  EXPECT_FALSE(presenter->Textos().contains(QStringLiteral("Existe uma operação Em Venda, deseja recuperá-la?")));
  EXPECT_EQ(Texto("select status from caixa"), "Livre");
  EXPECT_EQ(Texto("select count(*) from livrocaixa"), "0") << "never posted";
  EXPECT_TRUE(Texto("select convert_from(arquivoxml, 'UTF8') from xmlvenda where codvenda = :v order by codxmlvenda "
                    "desc limit 1", {{"v", b}})
                  .contains(QStringLiteral("<cStat>110</cStat>")));
  EXPECT_EQ(Autorizacoes(), 2) << "the denied document never sent again";
}

// The till stops after SEFAZ took a cash sale's lot (its answer never stored), or later, once the sale's
// copy was stored and before the copy's document, and starts again while SEFAZ takes every request and
// never answers, or refuses connections: the start issues the sale's one copy and finishes it (posted once,
// the operator told of the copy, the till free), and never offers nor tells the sale the copy replaced.
// SEFAZ back, the first number is cancelled by substitution pointing at the copy.
TEST_F(Finaliza, ASaleStoppedAroundItsCopyHasOneCopyFinishedAtStart)
{
  enum class Parada { AposMarca, AposCopia };
  const struct {
    const char* nome;
    Parada parada;
    bool calada; // SEFAZ takes every request and never answers (else: its port refuses)
  } casos[] = {{"after the mark, SEFAZ silent", Parada::AposMarca, true},
               {"after the copy's row, SEFAZ away", Parada::AposCopia, false},
               {"after the copy's row, SEFAZ silent", Parada::AposCopia, true}};
  const QStringList todos = {QStringLiteral("NFeStatusServico4"), QStringLiteral("NFeAutorizacao4"),
                             QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4"),
                             QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("NFeInutilizacao4")};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    {
      const CopiasLigadas copias;
      Executa("update configuracaonfce set qtdemcontigencia = 10, temposaidacontigencia = 30, "
              "naoatualizarnotascontingencia = false, naoentraremcontingencia = false");
      LiberaNFeSessao();
      const int b = VendaPaga();
      const int numero = Texto("select numeronf from venda where codvenda = :v", {{"v", b}}).toInt();
      EXPECT_TRUE(Fecha(b));
      // What the database holds after the stop: what was committed before SEFAZ's answer was stored.
      Executa("delete from xmlvenda where codvenda = :v and position('<protNFe'::bytea in arquivoxml) > 0", {{"v", b}});
      Executa("update nfce set status = '', cstat = '', nprot = '', recibo = '' where codvenda = :v", {{"v", b}});
      Executa("delete from livrocaixa");
      PDV::MarcaCaixaEmVenda(QString::number(b));
      if (c.parada == Parada::AposCopia) {
        // The road of a send whose query failed too had put the till into contingency and stored the copy.
        NFeSessao().ContingenciaEntrar(TController_Venda::GetCodCaixa(b));
        ASSERT_GT(TController_Venda::DuplicaVendaContingencia(b), b);
      }
      LiberaNFeSessao();
      if (c.calada) {
        estacao->Sefaz().ServicosLentos(todos);
        // Only the held calls wait for the time limit, which the next session reads.
        TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("TEMPOLIMITE"), QStringLiteral("5000"));
        LiberaNFeSessao();
      } else {
        estacao->Sefaz().Fora();
      }
      presenter->vistos.clear();
      PDV::RecuperaVendaAberta(0);
      EXPECT_EQ(Texto("select count(*) from venda where codvendaorigemcontigencia = :v", {{"v", b}}), "1");
      const int copia =
          Texto("select codvenda from venda where codvendaorigemcontigencia = :v", {{"v", b}}).toInt();
      ASSERT_GT(copia, b);
      EXPECT_EQ(NFCe(copia), QString::fromUtf8("Contingência|"));
      EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||");
      EXPECT_EQ(Texto("select count(*) from livrocaixa l join pgtomovimentoecf p using (codpgtomovimentoecf) where "
                      "p.codvenda = :c",
                      {{"c", copia}}),
                "1")
          << "the copy posted once";
      EXPECT_EQ(Texto("select count(*) from livrocaixa"), "1");
      const QStringList textos = presenter->Textos();
      const auto dito = [&textos](const QString& inicio) {
        return std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return t.startsWith(inicio); });
      };
      EXPECT_TRUE(dito(QStringLiteral("A Venda %1 (").arg(copia))) << textos.join('|').toStdString();
      EXPECT_FALSE(dito(QStringLiteral("A Venda %1 (").arg(b)));
      EXPECT_FALSE(dito(QStringLiteral("Existe uma operação Em Venda")));
      EXPECT_EQ(Autorizacoes(), 1);

      estacao->Sefaz().Volta();
      estacao->Sefaz().ServicosLentos({});
      TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("TEMPOLIMITE"), QStringLiteral("60000"));
      LiberaNFeSessao();
      Executa("update caixa set datahoraentradacontigencia = now() - interval '31 minutes'");
      presenter->vistos.clear();
      RelerCaixa();
      TNFCe::VerificaSaidaContingencia();
      EXPECT_EQ(NFCe(copia), "Transmitida|100");
      EXPECT_EQ(NFCe(b).section(u'|', 0, 0), "Cancelada");
      EXPECT_EQ(Autorizacoes(), 2) << "the first document never sent again";
      const auto eventos = estacao->Mensagens(QStringLiteral("NFeRecepcaoEvento4"));
      ASSERT_EQ(eventos.size(), 1);
      EXPECT_TRUE(eventos.front().contains(QStringLiteral("<tpEvento>110112</tpEvento>")));
      EXPECT_TRUE(eventos.front().contains(
          QStringLiteral("<chNFeRef>%1</chNFeRef>").arg(Texto("select chnfe from nfce where codvenda = :v", {{"v", copia}}))));
      EXPECT_TRUE(presenter->Textos().contains(AvisoSubstituicao(numero, numero + 1)))
          << presenter->Textos().join('|').toStdString();
      EXPECT_EQ(Texto("select count(*) from venda where codvendaorigemcontigencia = :v", {{"v", b}}), "1");
      EXPECT_EQ(Texto("select count(*) from livrocaixa"), "1");
    }
    TearDown();
  }
}

// The sales viewer's "Sair de Contingência" while SEFAZ still loses every answer: the till leaves as asked,
// but the operator reads that none of its offline documents was sent and that the first number still
// waits, never a bare success. Once SEFAZ answers, the shift's end sends what was left and settles that
// number (by substitution, its copy sent first) instead of leaving them for the next start.
TEST_F(Finaliza, LeavingContingencyWhileSefazLosesItsAnswersTellsWhatWaitsAndTheShiftEndSettlesIt)
{
  Executa("update configuracaonfce set qtdemcontigencia = 10, temposaidacontigencia = 30, "
          "naoatualizarnotascontingencia = false, naoentraremcontingencia = false");
  LiberaNFeSessao();
  const QStringList todos = {QStringLiteral("NFeStatusServico4"),  QStringLiteral("NFeAutorizacao4"),
                             QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4"),
                             QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("NFeInutilizacao4")};
  estacao->Sefaz().ServicosSemResposta(todos);
  const int b = VendaPaga();
  int c = 0;
  EXPECT_TRUE(PDV::FechaVenda(b, false, &c)) << presenter->Textos().join('|').toStdString();
  ASSERT_GT(c, b);
  ASSERT_EQ(NFCe(c), QString::fromUtf8("Contingência|"));
  const int d = VendaPaga();
  EXPECT_TRUE(Fecha(d));
  ASSERT_EQ(NFCe(d), QString::fromUtf8("Contingência|"));
  const int numero = Texto("select numeronf from venda where codvenda = :v", {{"v", b}}).toInt();
  EXPECT_EQ(Autorizacoes(), 1);

  TVisualizarVendasRegras viewer;
  viewer.Mostrado();
  presenter->vistos.clear();
  viewer.SairContingencia();
  EXPECT_EQ(Texto("select emcontigencia::int from caixa"), "0");
  EXPECT_EQ(Autorizacoes(), 2) << "the first send unanswered, the other document is not sent into the outage";
  EXPECT_EQ(NFCe(c), QString::fromUtf8("Contingência|"));
  EXPECT_EQ(NFCe(d), QString::fromUtf8("Contingência|"));
  EXPECT_EQ(presenter->Textos(),
            (QStringList{TNFCe::TextoSaidaContingencia(0, 2), TNFCe::TextoNumerosAInutilizar({numero})}));

  // SEFAZ answers again; the till is online, so only the shift's end (or the next start) settles.
  estacao->Sefaz().ServicosSemResposta({});
  presenter->vistos.clear();
  TNFCe::AcertaPendenciasSefaz();
  EXPECT_EQ(NFCe(c), "Transmitida|100");
  EXPECT_EQ(NFCe(d), "Transmitida|100");
  EXPECT_EQ(NFCe(b).section(u'|', 0, 0), "Cancelada");
  EXPECT_EQ(presenter->Textos(), QStringList{AvisoSubstituicao(numero, numero + 1)});
}

// The sales viewer's "Transmitir" while SEFAZ cannot be reached: the till goes into contingency, and the
// operator reads so, with the sale not transmitted.
TEST_F(Finaliza, TheViewersSendThatPutsTheTillIntoContingencyTellsIt)
{
  Executa("update configuracaonfce set naoentraremcontingencia = false");
  LiberaNFeSessao();
  const int v = VendaPaga();
  const QString numero = Texto("select numeronf from venda where codvenda = :v", {{"v", v}});
  estacao->Sefaz().Fora();
  TVisualizarVendasRegras viewer;
  viewer.Mostrado();
  const int linha = viewer.Pesquisa(numero);
  ASSERT_GE(linha, 0);
  presenter->vistos.clear();
  viewer.Transmitir(linha);
  EXPECT_EQ(Texto("select emcontigencia::int from caixa"), "1");
  const QStringList textos = presenter->Textos();
  ASSERT_EQ(textos.size(), 1) << textos.join('|').toStdString();
  EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Falha na Comunicação com a SEFAZ ("))) << textos[0].toStdString();
  EXPECT_TRUE(textos[0].endsWith(
      QStringLiteral(": o Caixa Entrou em Contingência. A NFC-e %1 Não Foi Transmitida.").arg(numero)))
      << textos[0].toStdString();
  EXPECT_EQ(NFCe(v).section(u'|', 0, 0), "") << "not transmitted";
}

// The sales viewer's "Transmitir" of a sale not yet sent: transmitted, and its receipt printed unless the
// shop asks first and the operator declines.
TEST_F(Finaliza, TheViewersSendPrintsTheReceiptUnlessDeclined)
{
  LiberaNFeSessao();
  const QString pergunta = QStringLiteral("Imprimir NFC-e?");
  const struct {
    const char* nome;
    bool pergunta, naoPrimeiro, sim;
    std::optional<TTipoAlerta> tipo;
    bool imprime;
  } casos[] = {
      {"not asked", false, false, false, std::nullopt, true},
      {"asked, no", true, false, false, TASimNao, false},
      {"asked with no focused, yes", true, true, true, TANaoSim, true},
  };
  int impressos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update configuracao set pdvperguntaimprimircupom = :p, pdvperguntaimprimirdiretononao = :n",
            {{"p", c.pergunta}, {"n", c.naoPrimeiro}});
    RelerConfiguracao();
    const int v = VendaPaga();
    const QString numero = Texto("select numeronf from venda where codvenda = :v", {{"v", v}});
    TVisualizarVendasRegras viewer;
    viewer.Mostrado();
    const int linha = viewer.Pesquisa(numero);
    ASSERT_GE(linha, 0);
    presenter->vistos.clear();
    presenter->respostas[pergunta] = c.sim;
    viewer.Transmitir(linha);
    EXPECT_EQ(NFCe(v), "Transmitida|100");
    std::vector<TTipoAlerta> perguntas;
    for (const auto& p : presenter->vistos)
      if (p.Texto == pergunta) perguntas.push_back(p.Tipo);
    EXPECT_EQ(perguntas, c.tipo ? std::vector<TTipoAlerta>{*c.tipo} : std::vector<TTipoAlerta>{});
    if (c.imprime) ++impressos;
    EXPECT_EQ(estacao->cups.Trabalhos(impressos).size(), impressos);
    PDV::LiberaCaixa();
  }
}

// The viewer's "Imprimir", "EMail" and "Consultar" on an issued sale: its receipt printed again, its NFC-e
// mailed to the address asked, and its key asked of SEFAZ.
TEST_F(Finaliza, TheViewerPrintsMailsAndQueriesTheChosenSale)
{
  LiberaNFeSessao();
  const int v = VendaPaga();
  TVisualizarVendasRegras viewer;
  viewer.Mostrado();
  const int linha = viewer.Pesquisa(Texto("select numeronf from venda where codvenda = :v", {{"v", v}}));
  ASSERT_GE(linha, 0);
  viewer.Transmitir(linha);
  ASSERT_EQ(NFCe(v), "Transmitida|100") << presenter->Textos().join('|').toStdString();
  ASSERT_EQ(viewer.AtualizaLista(v), linha);
  ASSERT_EQ(estacao->cups.Trabalhos(1).size(), 1);

  viewer.Imprimir(linha);
  const QStringList cupons = Cupons(2);
  ASSERT_EQ(cupons.size(), 2) << estacao->cups.Log().constData();
  EXPECT_TRUE(cupons[1].contains(bvtest::fakes::FakeSefaz::Protocolo)) << cupons[1].toStdString();

  presenter->campos = {QStringLiteral("cliente@exemplo.com.br")}; // "E-Mail De Destino"
  viewer.EMail(linha);
  ASSERT_EQ(smtp->mensagens.Count(), 1u) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(smtp->mensagens.Todos()[0].Para, QStringList{"cliente@exemplo.com.br"});
  EXPECT_TRUE(smtp->mensagens.Todos()[0].Dados.contains("-nfe.xml")) << "the NFC-e goes attached";

  const QString chave = Texto("select chnfe from nfce where codvenda = :v", {{"v", v}}).trimmed();
  ASSERT_EQ(chave.size(), 44);
  const auto consultas = [&] { return estacao->Mensagens(QStringLiteral("NFeConsultaProtocolo4")); };
  const qsizetype antes = consultas().size();
  presenter->campos = {chave}; // "Chave da NFC-e:"
  viewer.Consultar(linha);
  ASSERT_EQ(consultas().size(), antes + 1) << presenter->Textos().join('|').toStdString();
  EXPECT_TRUE(consultas().last().contains(chave)) << consultas().last().toStdString();
  EXPECT_EQ(NFCe(v), "Transmitida|100");

  // A sale of another till is printed and mailed all the same.
  const int outro = Texto("insert into caixa (codcaixa, numerocaixa, codmodeloserie) select max(codcaixa) + 1, '099', "
                          "(select codmodeloserie from venda where codvenda = :v) from caixa returning codcaixa",
                          {{"v", v}})
                        .toInt();
  Executa("update venda set codcaixa = :c where codvenda = :v", {{"c", outro}, {"v", v}});
  viewer.CodCaixa = outro;
  const int daOutra = viewer.AtualizaLista(v);
  ASSERT_GE(daOutra, 0);
  ASSERT_EQ(viewer.Linhas[size_t(daOutra)].Codvenda, v);
  presenter->vistos.clear();
  viewer.Imprimir(daOutra);
  EXPECT_EQ(Cupons(3).size(), 3) << estacao->cups.Log().constData();
  presenter->campos = {QStringLiteral("cliente@exemplo.com.br")};
  viewer.EMail(daOutra);
  EXPECT_EQ(smtp->mensagens.Count(), 2u) << presenter->Textos().join('|').toStdString();
  EXPECT_FALSE(presenter->Textos().contains(QStringLiteral("Operação Não Permitida, Venda Efetuada Em Outro Caixa!")));
}

// A sale issued offline is sent from the viewer with the contingency sending once SEFAZ answers again.
TEST_F(Finaliza, TheViewerSendsASaleIssuedOffline)
{
  Executa("update configuracaonfce set naoentraremcontingencia = false");
  LiberaNFeSessao();
  estacao->Sefaz().Fora();
  int emitida = 0;
  ASSERT_TRUE(PDV::FechaVenda(VendaPaga(), false, &emitida)) << presenter->Textos().join('|').toStdString();
  ASSERT_EQ(NFCe(emitida), QString::fromUtf8("Contingência|"));
  estacao->Sefaz().Volta();
  const int antes = Autorizacoes();
  TVisualizarVendasRegras viewer;
  viewer.Mostrado();
  const int linha =
      viewer.Pesquisa(Texto("select numeronf from venda where codvenda = :v", {{"v", emitida}}));
  ASSERT_GE(linha, 0);
  presenter->vistos.clear();
  viewer.Transmitir(linha);
  EXPECT_EQ(NFCe(emitida), "Transmitida|100") << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Autorizacoes(), antes + 1);
}

// SEFAZ answering with a SOAP fault is an outage: the sale goes to its contingency copy after one send and
// one query, and the operator reads what SEFAZ answered, in Portuguese.
TEST_F(Finaliza, ASoapFaultPutsTheTillIntoContingencyToldInPortuguese)
{
  Executa("update configuracaonfce set naoentraremcontingencia = false");
  LiberaNFeSessao();
  estacao->Sefaz().Cenario(CenarioSefaz::FalhaSoap);
  const int v = VendaPaga();
  presenter->vistos.clear();
  int emitida = 0;
  EXPECT_TRUE(PDV::FechaVenda(v, false, &emitida)) << presenter->Textos().join('|').toStdString();
  EXPECT_GT(emitida, v);
  EXPECT_EQ(NFCe(emitida), QString::fromUtf8("Contingência|"));
  EXPECT_EQ(Autorizacoes(), 1);
  EXPECT_EQ(estacao->Mensagens(QStringLiteral("NFeConsultaProtocolo4")).size(), 1);
  const QString motivo = QStringLiteral("A SEFAZ respondeu com uma falha do seu servidor (soap:Receiver: Servidor "
                                        "indisponível)");
  const int n = Texto("select numeronf from venda where codvenda = :v", {{"v", v}}).toInt();
  EXPECT_TRUE(presenter->Textos().contains(TNFCe::TextoEntradaContingencia(motivo, n, n + 1)))
      << presenter->Textos().join('|').toStdString();
  for (const QString& t : presenter->Textos()) EXPECT_FALSE(t.contains(u'<')) << t.toStdString();
}

// At start a contingency entered on a failure ends once it is due to and SEFAZ answers: the till row, and its
// waiting document sent; otherwise the till stays in contingency and its document waits.
TEST_F(Finaliza, AContingencyEnteredOnAFailureEndsAtStartOnceDueAndSefazAnswers)
{
  const struct {
    bool vencida; // the contingency's time is over
    bool sefaz;   // SEFAZ answers
    bool sai;
  } casos[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "due " << c.vencida << ", SEFAZ " << c.sefaz);
    SetUp();
    Executa("update configuracaonfce set qtdemcontigencia = 10, temposaidacontigencia = 30, "
            "naoatualizarnotascontingencia = false");
    LiberaNFeSessao();
    const int v = VendaPaga();
    Executa("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
    EXPECT_TRUE(Fecha(v));
    ASSERT_EQ(NFCe(v), QString::fromUtf8("Contingência|"));
    if (c.vencida) Executa("update caixa set datahoraentradacontigencia = now() - interval '31 minutes'");
    if (!c.sefaz) estacao->Sefaz().Fora();
    RelerCaixa();
    presenter->vistos.clear();
    TNFCe::VerificaSaidaContingencia();
    EXPECT_EQ(Texto("select emcontigencia::int from caixa"), c.sai ? "0" : "1");
    EXPECT_EQ(presenter->Textos().contains(TNFCe::TextoSaidaContingencia(1, 1)), c.sai)
        << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(NFCe(v), c.sai ? QStringLiteral("Transmitida|100") : QString::fromUtf8("Contingência|"));
    TearDown();
  }
}

// The shift's texts as its end-of-shift report lays them out.
QString RelatorioTurno(int k)
{
  bv::relatorios::TRelatoriosFechamento f = bv::relatorios::MontaFechamentoOperador(k);
  QStringList t;
  for (bv::report::Relatorio& r : f.Relatorios)
    for (const bv::report::PaginaPreparada& p : bv::report::Prepara(r).Paginas)
      for (const bv::report::ItemPreparado& i : p.Itens) t << i.Linhas;
  return t.join('\n');
}

// The till stopped on a sale that had taken its cash, the shift was ended meanwhile (its withdrawal took
// what its finished sales brought), a new shift opened and the sale was taken up again and finished: its
// money is the new shift's, the ended shift reads as it was settled, and the drawer is the shifts' sum.
TEST_F(Finaliza, ASaleFinishedAfterItsShiftEndedCountsInTheShiftThatFinishesIt)
{
  Executa("update formapagamento set tipotratamento = 'À Vista' where codformapagamento = 1");
  Liga("configuracao", "zerarsuprimentoaofecharoperador");
  const auto turno = [] { return Texto("select coalesce(codmovimentoacumulado, 0) from caixa").toInt(); };
  // Two items and one cash line of 30,00 with 5,61 change, written as the payment window writes it.
  const auto venda = [&] {
    const int v = Inicia();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
            "cancelado, codcaixa, codmovimentoacumulado) select :v, 1, 'Dinheiro', 30, 5.61, '007', false, "
            "codcaixa, codmovimentoacumulado from caixa",
            {{"v", v}});
    return v;
  };
  const auto saldo = [&](int k) { return bv::pdv::SaldoSangria(Conexao(), k, false); };
  const int primeira = venda();
  const int a = turno();
  ASSERT_GT(a, 0);
  ASSERT_TRUE(Fecha(primeira));
  const int parada = venda(); // the till stops here

  // Ended from the menu: the operator is told of the open sale before counting the drawer.
  presenter->vistos.clear();
  ASSERT_TRUE(bv::pdv::ChamaFechamentoOperador()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(presenter->Textos().first(),
            QStringLiteral("A Venda %1 Está em Aberto com R$ 24,39 em Pagamentos Deste Turno: Eles Serão Contados "
                           "no Turno que Finalizar a Venda.")
                .arg(parada));
  EXPECT_EQ(Texto("select string_agg(valoroperacao::numeric(15,2)::text, ' ') from operadordecaixa where "
                  "tipo = 'Sangria' and codmovimentoacumulado = :a",
                  {{"a", a}}),
            "24.39");
  const Currency saldoA = saldo(a);
  const QString relatorioA = RelatorioTurno(a);
  EXPECT_TRUE(relatorioA.contains("24,39")) << relatorioA.toStdString();

  // The viewer takes the sale up only in a shift: refused under operator control while none is open,
  // without it the new shift opens for it.
  Liga("configuracao", "supervisor");
  TVisualizarVendasRegras viewer;
  viewer.Mostrado();
  const auto l = std::find_if(viewer.Linhas.begin(), viewer.Linhas.end(),
                              [&](const TLinhaVendaLista& x) { return x.Codvenda == parada; });
  ASSERT_NE(l, viewer.Linhas.end());
  const int linha = int(l - viewer.Linhas.begin());
  presenter->vistos.clear();
  EXPECT_FALSE(viewer.Recuperar(linha));
  EXPECT_EQ(presenter->Textos(), QStringList{"Abra o operador!"});
  EXPECT_EQ(turno(), 0);
  Liga("configuracao", "supervisor", "false");
  ASSERT_TRUE(viewer.Recuperar(linha));
  const int b = turno();
  ASSERT_GT(b, a);
  ASSERT_TRUE(Fecha(parada)) << presenter->Textos().join('|').toStdString();
  ASSERT_EQ(NFCe(parada), "Transmitida|100");

  EXPECT_EQ(Texto("select string_agg(distinct codmovimentoacumulado::text, ' ') from (select codmovimentoacumulado "
                  "from pgtomovimentoecf where codvenda = :v union all select codmovimentoacumulado from venda "
                  "where codvenda = :v) x",
                  {{"v", parada}}),
            QString::number(b));
  EXPECT_EQ(saldo(a), saldoA);
  EXPECT_EQ(RelatorioTurno(a), relatorioA);
  EXPECT_EQ(saldo(b), Currency(24.39));
  // Every centavo the drawer took is in one shift: A's withdrawal and B's balance.
  ASSERT_TRUE(bv::pdv::FechaOperador());
  EXPECT_EQ(Texto("select sum(valorpago - troco)::numeric(15,2)::text from pgtomovimentoecf where not cancelado"),
            "48.78");
  EXPECT_EQ(Texto("select string_agg(codmovimentoacumulado || '=' || valoroperacao::numeric(15,2), ' ' order by "
                  "codmovimentoacumulado) from operadordecaixa where tipo = 'Sangria'"),
            QStringLiteral("%1=24.39 %2=24.39").arg(a).arg(b));
}

// The till stopped on a cash sale after SEFAZ took its document and before the answer was stored, and its
// shift was ended at another station meanwhile (its withdrawal took what the finished sales brought). At
// its next start the till finishes the sale with no shift open: by SEFAZ's answer to its query, or by the
// offline copy with SEFAZ away. The ended shift reads as it was settled; the sale waits in no shift until
// the next shift opened on the till takes it, whose withdrawal counts it: the drawer is the shifts' sum.
TEST_F(Finaliza, ASaleFinishedAtStartWithNoShiftOpenCountsInTheTillsNextShift)
{
  const CopiasLigadas copias;
  const auto turno = [] { return Texto("select coalesce(codmovimentoacumulado, 0) from caixa").toInt(); };
  const auto venda = [&] {
    const int v = Inicia();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
            "cancelado, codcaixa, codmovimentoacumulado) select :v, 1, 'Dinheiro', 30, 5.61, '007', false, "
            "codcaixa, codmovimentoacumulado from caixa",
            {{"v", v}});
    return v;
  };
  // The shifts of the sale's row and of its lines not cancelled ("-" for none).
  const auto turnosDaVenda = [](int v) {
    return Texto("select string_agg(distinct coalesce(codmovimentoacumulado::text, '-'), ' ') from (select "
                 "codmovimentoacumulado from pgtomovimentoecf where codvenda = :v and not cancelado union all "
                 "select codmovimentoacumulado from venda where codvenda = :v) x",
                 {{"v", v}});
  };
  const auto saldo = [&](int k) { return bv::pdv::SaldoSangria(Conexao(), k, false); };
  for (const bool copia : {false, true}) {
    SCOPED_TRACE(copia ? "the offline copy" : "SEFAZ's answer");
    SetUp();
    Executa("update configuracaonfce set qtdemcontigencia = 10, temposaidacontigencia = 30, "
            "naoatualizarnotascontingencia = false, naoentraremcontingencia = false;"
            "update formapagamento set tipotratamento = 'À Vista' where codformapagamento = 1;"
            "delete from operadordecaixa; delete from movimentoacumulado");
    Liga("configuracao", "zerarsuprimentoaofecharoperador");
    LiberaNFeSessao();
    const int primeira = venda();
    const int a = turno();
    ASSERT_GT(a, 0);
    ASSERT_TRUE(Fecha(primeira));
    // SEFAZ authorises the second; the stop comes before its answer is stored.
    const int parada = venda();
    ASSERT_TRUE(Fecha(parada));
    Executa("delete from xmlvenda where codvenda = :v and position('<protNFe'::bytea in arquivoxml) > 0",
            {{"v", parada}});
    Executa("update nfce set status = '', cstat = '', nprot = '', recibo = '' where codvenda = :v", {{"v", parada}});
    Executa("delete from livrocaixa where codpgtomovimentoecf in (select codpgtomovimentoecf from pgtomovimentoecf "
            "where codvenda = :v)",
            {{"v", parada}});
    PDV::MarcaCaixaEmVenda(QString::number(parada));

    // Ended elsewhere: the withdrawal holds the first sale's cash.
    ASSERT_TRUE(bv::pdv::ChamaFechamentoOperador()) << presenter->Textos().join('|').toStdString();
    ASSERT_EQ(turno(), 0);
    EXPECT_EQ(Texto("select string_agg(valoroperacao::numeric(15,2)::text, ' ') from operadordecaixa where "
                    "tipo = 'Sangria' and codmovimentoacumulado = :a",
                    {{"a", a}}),
              "24.39");
    const Currency saldoA = saldo(a);
    const QString relatorioA = RelatorioTurno(a);

    // The next start finishes the sale with no shift open.
    if (copia) estacao->Sefaz().Fora();
    LiberaNFeSessao();
    NovoModulo();
    presenter->vistos.clear();
    PDV::RecuperaVendaAberta(0);
    EXPECT_EQ(Texto("select status || '|' || codvenda || '|' from caixa"), "Livre||")
        << presenter->Textos().join('|').toStdString();
    const int finalizada =
        copia ? Texto("select codvenda from nfce where status = :s", {{"s", QString::fromUtf8("Contingência")}}).toInt()
              : parada;
    ASSERT_GT(finalizada, copia ? parada : 0) << presenter->Textos().join('|').toStdString();
    if (!copia) EXPECT_EQ(NFCe(parada), "Transmitida|100");
    EXPECT_EQ(turnosDaVenda(finalizada), "-");
    EXPECT_EQ(saldo(a), saldoA);
    EXPECT_EQ(RelatorioTurno(a), relatorioA);

    // The next shift takes it as it opens.
    ASSERT_TRUE(bv::pdv::AbreOperador());
    const int b = turno();
    ASSERT_GT(b, a);
    EXPECT_EQ(turnosDaVenda(finalizada), QString::number(b));
    EXPECT_EQ(Texto("select count(*) from vendasemturno"), "0");
    EXPECT_EQ(saldo(a), saldoA);
    EXPECT_EQ(RelatorioTurno(a), relatorioA);
    EXPECT_EQ(saldo(b), Currency(24.39));
    ASSERT_TRUE(bv::pdv::FechaOperador());
    EXPECT_EQ(Texto("select sum(valorpago - troco)::numeric(15,2)::text from pgtomovimentoecf where not cancelado"),
              "48.78");
    EXPECT_EQ(Texto("select string_agg(codmovimentoacumulado || '=' || valoroperacao::numeric(15,2), ' ' order by "
                    "codmovimentoacumulado) from operadordecaixa where tipo = 'Sangria'"),
              QStringLiteral("%1=24.39 %2=24.39").arg(a).arg(b));
    if (copia) estacao->Sefaz().Volta();
    TearDown();
  }
}

// An ended shift's figures stay what it counted, whatever happens later to its sales.
class TurnoEncerrado : public Finaliza {
public:
  static int Turno() { return Texto("select coalesce(codmovimentoacumulado, 0) from caixa").toInt(); }
  // Two items and one cash line of 30,00 with 5,61 change, written as the payment window writes it.
  int Venda()
  {
    const int v = Inicia();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
            "cancelado, codcaixa, codmovimentoacumulado) select :v, 1, 'Dinheiro', 30, 5.61, '007', false, "
            "codcaixa, codmovimentoacumulado from caixa",
            {{"v", v}});
    return v;
  }
  // The shifts of the sale's row and of its payment lines ("-" for none).
  static QString TurnosDaVenda(int v)
  {
    return Texto("select string_agg(distinct coalesce(codmovimentoacumulado::text, '-'), ' ') from (select "
                 "codmovimentoacumulado from pgtomovimentoecf where codvenda = :v union all select "
                 "codmovimentoacumulado from venda where codvenda = :v) x",
                 {{"v", v}});
  }
  Currency Saldo(int k) { return bv::pdv::SaldoSangria(Conexao(), k, false); }
  void SetUp() override
  {
    Finaliza::SetUp();
    Executa("update formapagamento set tipotratamento = 'À Vista' where codformapagamento = 1;"
            "delete from estornoturno; delete from vendasemturno;"
            // the orders' series is made on first use, after the series the fixture numbered itself
            "select setval(pg_get_serial_sequence('modeloserie', 'codmodeloserie'), (select max(codmodeloserie) "
            "from modeloserie))");
    Liga("configuracao2", "naoimprimirpedido");
  }
};

// A sale finished as an order counts in its shift; the shift ends; the order is turned into an NFC-e
// afterwards, with the till's next shift open and with none: it stays in the shift that counted it, both
// shifts read as before and the drawer holds it once.
TEST_F(TurnoEncerrado, AnOrderTurnedIntoAnNFCeStaysInTheEndedShiftThatCountedIt)
{
  for (const bool aberto : {true, false}) {
    SCOPED_TRACE(aberto ? "the next shift open" : "no shift open");
    SetUp();
    Executa("update formapagamento set pdvlivrocaixa = true where codformapagamento = 1");
    const int v = Venda(); // the sale opens the till's shift
    const int a = Turno();
    ASSERT_GT(a, 0);
    TPDVPedido::FinalizaPedido(v);
    TController_LivroCaixa::GravaVendaPDV(v); // its lines in the cash book, as the order was closed
    PDV::LiberaCaixa();
    ASSERT_EQ(NFCe(v), "Fechado|");
    EXPECT_EQ(Saldo(a), Currency(24.39));
    ASSERT_TRUE(bv::pdv::FechaOperador()) << presenter->Textos().join('|').toStdString();
    const QString relatorioA = RelatorioTurno(a);
    EXPECT_TRUE(relatorioA.contains("24,39")) << relatorioA.toStdString();
    int b = 0;
    if (aberto) {
      ASSERT_TRUE(bv::pdv::AbreOperador());
      b = Turno();
      ASSERT_GT(b, a);
    }

    EXPECT_EQ(Texto("select string_agg(l.descricao, '|') from livrocaixa l join pgtomovimentoecf pg on "
                    "pg.codpgtomovimentoecf = l.codpgtomovimentoecf where pg.codvenda = :v",
                    {{"v", v}})
                  .contains(QStringLiteral(" Nº Pedido: ")),
              true);
    TPDVPedido::TransformaPedidoEmNFCe(v, false, true);
    ASSERT_EQ(NFCe(v), "Transmitida|100") << presenter->Textos().join('|').toStdString();
    // The cash book names the NFC-e now.
    EXPECT_EQ(Texto("select string_agg(l.descricao, '|') from livrocaixa l join pgtomovimentoecf pg on "
                    "pg.codpgtomovimentoecf = l.codpgtomovimentoecf where pg.codvenda = :v",
                    {{"v", v}}),
              Texto("select 'Mov. PDV: ' || coalesce(pg.ecf, '') || ' Nº NF: ' || v.numeronf || ' - ' || "
                    "pg.formapagamento from pgtomovimentoecf pg join venda v on v.codvenda = pg.codvenda where "
                    "pg.codvenda = :v and pg.cancelado = false",
                    {{"v", v}}));
    EXPECT_EQ(TurnosDaVenda(v), QString::number(a));
    EXPECT_EQ(Texto("select count(*) from vendasemturno"), "0");
    EXPECT_EQ(Saldo(a), Currency(24.39));
    EXPECT_EQ(RelatorioTurno(a), relatorioA);
    if (!aberto) {
      ASSERT_TRUE(bv::pdv::AbreOperador());
      b = Turno();
    }
    EXPECT_EQ(Saldo(b), Currency());
    EXPECT_FALSE(RelatorioTurno(b).contains("24,39"));
    TearDown();
  }
}

// A sale of an ended shift is cancelled in the next one (and while no shift is open on its till): the ended
// shift reads as it was settled, its reprint telling of the cancellation after it; the refund comes off the
// drawer of the shift that paid it, or of the till's next shift.
TEST_F(TurnoEncerrado, ASaleOfAnEndedShiftCancelledLaterIsARefundOfTheShiftThatPaysIt)
{
  const QString justificativa = QStringLiteral("Cliente desistiu da compra depois");
  for (const bool aberto : {true, false}) {
    SCOPED_TRACE(aberto ? "the next shift open" : "no shift open");
    SetUp();
    const int v = Venda();
    const int a = Turno();
    ASSERT_GT(a, 0);
    ASSERT_TRUE(Fecha(v));
    ASSERT_EQ(NFCe(v), "Transmitida|100");
    ASSERT_TRUE(bv::pdv::FechaOperador());
    const QString relatorioA = RelatorioTurno(a);
    EXPECT_EQ(Saldo(a), Currency(24.39));
    int b = 0;
    if (aberto) {
      ASSERT_TRUE(bv::pdv::AbreOperador());
      b = Turno();
    }
    {
      TbvNFe nfe(nullptr, false);
      ASSERT_EQ(nfe.CancelarVenda(v, justificativa), QString());
    }
    ASSERT_EQ(NFCe(v).section('|', 0, 0), "Cancelada");
    EXPECT_EQ(TurnosDaVenda(v), QString::number(a));
    EXPECT_EQ(Saldo(a), Currency(24.39));
    if (!aberto) {
      EXPECT_EQ(Texto("select coalesce(codmovimentoacumulado::text, '-') from estornoturno"), "-");
      ASSERT_TRUE(bv::pdv::AbreOperador());
      b = Turno();
    }
    EXPECT_EQ(Saldo(b), Currency(-24.39));
    const QString relatorioB = RelatorioTurno(b);
    EXPECT_TRUE(relatorioB.contains("ESTORNOS DE VENDAS DE TURNOS ENCERRADOS")) << relatorioB.toStdString();
    EXPECT_TRUE(relatorioB.contains(QStringLiteral("Venda %1 (Turno %2)").arg(v).arg(a))) << relatorioB.toStdString();
    // The ended shift's reprint: its figures as settled, then what happened after it.
    const QString reimpressa = RelatorioTurno(a);
    const QString depois = QStringLiteral("CANCELADAS APÓS O FECHAMENTO");
    EXPECT_EQ(reimpressa.section(depois, 0, 0) + reimpressa.mid(reimpressa.indexOf("OUTROS VALORES - VENDA")),
              relatorioA);
    EXPECT_TRUE(reimpressa.contains(depois)) << reimpressa.toStdString();
    EXPECT_TRUE(reimpressa.contains(QStringLiteral("Venda %1 - Estorno no Turno %2").arg(v).arg(b)))
        << reimpressa.toStdString();
    EXPECT_FALSE(relatorioA.contains(depois));
    // Every centavo once: what the first shift took, less what the second gave back.
    EXPECT_EQ(Saldo(a) + Saldo(b), Currency());
    TearDown();
  }
}

// The hold on the shift taken by a finishing whose round trip then failed is given back: the shift ends.
TEST_F(TurnoEncerrado, AFinishingWhoseTripFailedLeavesNoHoldOnTheShift)
{
  const int v = Venda();
  const auto travas = [] {
    return Texto("select count(*) from pg_locks l join pg_stat_activity a on a.pid = l.pid where l.locktype = "
                 "'advisory' and a.application_name = 'TaliscopePDV' and l.database = (select oid from pg_database "
                 "where datname = current_database())");
  };
  bv::db::Query leitura(Conexao());
  leitura.SetSQL(QStringLiteral("select count(*) from bv_tabela_ausente"));
  EXPECT_THROW(bv::pdv::TFinalizacaoNoTurno(Conexao(), v, nullptr, &leitura), bv::db::EDatabaseError);
  EXPECT_EQ(travas(), "0");
  EXPECT_TRUE(bv::pdv::FechaOperador()) << presenter->Textos().join('|').toStdString();
}

// A sale's document made final at another station with no shift open on its till, committed only once
// this till is opening its next shift: the opening waits for it and takes the sale.
TEST_F(Finaliza, AShiftOpeningWhileASaleOfItsTillBecomesFinalTakesTheSale)
{
  Executa("update formapagamento set tipotratamento = 'À Vista' where codformapagamento = 1");
  const auto turno = [] { return Texto("select coalesce(codmovimentoacumulado, 0) from caixa").toInt(); };
  const int v = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
          "cancelado, codcaixa, codmovimentoacumulado) select :v, 1, 'Dinheiro', 20, 1.10, '007', false, "
          "codcaixa, codmovimentoacumulado from caixa",
          {{"v", v}});
  const int a = turno();
  ASSERT_GT(a, 0);
  ASSERT_TRUE(bv::pdv::FechaOperador());
  bv::db::Connection outra, espia;
  bvtest::SetCoordinates(outra, bvtest::PgSchema());
  bvtest::SetCoordinates(espia, bvtest::PgSchema());
  outra.Connect();
  espia.Connect();
  bv::db::Query eu(Conexao());
  eu.SetSQL(QStringLiteral("select pg_backend_pid()"));
  eu.Open();
  const int pid = eu.Fields(0).AsInteger();
  eu.Close();
  std::promise<void> gravou;
  std::thread t([&] {
    bv::EmTransacao(&outra, [&] {
      bv::db::Query n(&outra);
      n.SetSQL(QStringLiteral("insert into nfce (codvenda, status) values (:v, 'Transmitida')"));
      n.ParamByName(QStringLiteral("v")).SetAsInteger(v);
      n.ExecSQL();
      gravou.set_value();
      bvtest::AguardaEsperaPorTrava(espia, pid); // committed once the opening waits on the till
    });
  });
  ASSERT_EQ(gravou.get_future().wait_for(std::chrono::minutes(2)), std::future_status::ready);
  const bool abriu = bv::pdv::AbreOperador();
  t.join();
  ASSERT_TRUE(abriu);
  const int b = turno();
  ASSERT_GT(b, a);
  EXPECT_EQ(Texto("select string_agg(distinct coalesce(codmovimentoacumulado::text, '-'), ' ') from (select "
                  "codmovimentoacumulado from pgtomovimentoecf where codvenda = :v union all select "
                  "codmovimentoacumulado from venda where codvenda = :v) x",
                  {{"v", v}}),
            QString::number(b));
  EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), a, false), Currency());
  EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), b, false), Currency(18.90));
}

// Another station ends this till's shift while the till finishes a sale that took its cash in it. Ended
// first (its transaction in flight as the finishing starts), the finishing waits for it and then refuses in
// Portuguese, nothing of it stored: the sale stays open and is finished in the next shift. Finishing first,
// the other station's end is refused while the finishing holds the till, and goes through once it is done.
TEST_F(Finaliza, AShiftEndedWhileTheTillFinishesASaleLeavesTheSaleInExactlyOneShift)
{
  Executa("update formapagamento set tipotratamento = 'À Vista' where codformapagamento = 1");
  const auto turno = [] { return Texto("select coalesce(codmovimentoacumulado, 0) from caixa").toInt(); };
  const auto venda = [&] {
    const int v = Inicia();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
            "cancelado, codcaixa, codmovimentoacumulado) select :v, 1, 'Dinheiro', v.valortotalnf, 0, '007', false, "
            "c.codcaixa, c.codmovimentoacumulado from caixa c, venda v where v.codvenda = :v",
            {{"v", v}});
    return v;
  };
  const auto turnosDaVenda = [](int v) {
    return Texto("select string_agg(distinct codmovimentoacumulado::text, ' ') from (select codmovimentoacumulado "
                 "from pgtomovimentoecf where codvenda = :v union all select codmovimentoacumulado from venda "
                 "where codvenda = :v) x",
                 {{"v", v}});
  };
  bv::db::Connection outra, espia;
  bvtest::SetCoordinates(outra, bvtest::PgSchema());
  bvtest::SetCoordinates(espia, bvtest::PgSchema());
  outra.Connect();
  espia.Connect();
  bv::db::Query eu(Conexao());
  eu.SetSQL(QStringLiteral("select pg_backend_pid()"));
  eu.Open();
  const int pid = eu.Fields(0).AsInteger();
  eu.Close();

  const int primeira = venda();
  const int a = turno();
  ASSERT_GT(a, 0);
  {
    std::promise<void> tomou;
    std::thread t([&] {
      bv::EmTransacao(&outra, [&] {
        ASSERT_TRUE(bv::pdv::TravaFimDeTurno(&outra, 1));
        bv::db::Query fim(&outra);
        fim.SetSQL(QStringLiteral("update movimentoacumulado set datafinal = now() where codmovimentoacumulado = :a"));
        fim.ParamByName(QStringLiteral("a")).SetAsInteger(a);
        fim.ExecSQL();
        outra.ExecSQL(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null"));
        tomou.set_value();
        // Committed once the finishing waits on the till.
        bvtest::AguardaEsperaPorTrava(espia, pid);
      });
    });
    ASSERT_EQ(tomou.get_future().wait_for(std::chrono::minutes(2)), std::future_status::ready);
    presenter->vistos.clear();
    EXPECT_FALSE(Fecha(primeira));
    t.join();
  }
  EXPECT_EQ(presenter->Textos(), QStringList{bv::pdv::TFinalizacaoNoTurno::kTurnoEncerrado});
  EXPECT_EQ(Texto("select count(*) from nfce where codvenda = :v", {{"v", primeira}}), "0");
  EXPECT_TRUE(estacao->Servicos().isEmpty()) << estacao->Servicos().join(' ').toStdString();
  EXPECT_EQ(turnosDaVenda(primeira), QString::number(a));
  EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), a, false), Currency());

  // The next shift finishes it and holds its money.
  ASSERT_TRUE(bv::pdv::AbreOperador());
  const int b = turno();
  ASSERT_GT(b, a);
  ASSERT_TRUE(Fecha(primeira)) << presenter->Textos().join('|').toStdString();
  ASSERT_EQ(NFCe(primeira), "Transmitida|100");
  EXPECT_EQ(turnosDaVenda(primeira), QString::number(b));
  EXPECT_EQ(bv::pdv::SaldoSangria(Conexao(), a, false), Currency());

  // The finishing first: the other station's end is refused while the till is held, then goes through.
  {
    bv::pdv::TFinalizacaoNoTurno emCurso(&outra, primeira);
    EXPECT_TRUE(emCurso.Permitida());
    presenter->vistos.clear();
    EXPECT_FALSE(bv::pdv::FechaOperador());
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral(
                                       "O Caixa Está Finalizando uma Venda: Aguarde o Fim da Venda e Feche o Operador "
                                       "Novamente.")});
    EXPECT_EQ(turno(), b);
    EXPECT_EQ(Texto("select count(*) from movimentoacumulado where codmovimentoacumulado = :b and datafinal is null",
                    {{"b", b}}),
              "1");
  }
  ASSERT_TRUE(bv::pdv::FechaOperador());
  EXPECT_EQ(turno(), 0);
}

// The link goes silent, or the server's session freezes, while the finished sale goes to the cash book,
// the hold on the shift still taken: the operator is told at the statement's own limit, and letting go of
// the hold connects nothing again (the server ends the dead session's locks itself).
TEST_F(Finaliza, ALinkLostWhileFinishingIsToldWithoutConnectingAgainToLetGoOfTheHold)
{
  for (const bool servidor : {false, true}) {
    SCOPED_TRACE(servidor ? "frozen server" : "silent link");
    if (servidor) {
      TearDown();
      SetUp();
    }
    Executa("update formapagamento set tipotratamento = 'À Vista' where codformapagamento = 1");
    const int v = VendaPaga();
    bvtest::fakes::Relay relay(bvtest::PgSchema().port);
    bv::db::Connection& conexao = *Conexao();
    int conexoes = -1;
    const auto alvo = [](const QString& texto, bv::db::TTraceFlag flag) {
      return (flag == bv::db::tfQExecute || flag == bv::db::tfQPipelined) &&
             texto.contains(QStringLiteral("lock table livrocaixa"));
    };
    bvtest::CongelaNoComando(relay, conexao, alvo, conexoes);
    pid_t processo = 0;
    if (servidor) {
      // The session's server process stopped instead, the relay left open.
      processo = pid_t(bvtest::Texto(conexao, "select pg_backend_pid()").toInt());
      bv::db::Connection::SetMonitor([&](const QString& texto, bv::db::TTraceFlag flag) {
        if (conexoes >= 0 || !alvo(texto, flag)) return;
        conexoes = relay.Conexoes();
        ::kill(processo, SIGSTOP);
      });
    }
    presenter->vistos.clear();
    EXPECT_FALSE(Fecha(v));
    bv::db::Connection::SetMonitor(nullptr);
    EXPECT_GE(conexoes, 1) << "the link went silent in the cash book's entries";
    EXPECT_EQ(relay.Conexoes(), conexoes) << "no new connection only to let go of the hold";
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Erro de Conexão com o Banco de Dados")});
    if (processo > 0) {
      ::kill(processo, SIGCONT);
      bvtest::Executa(*bvtest::OpenConnection(bvtest::PgSchema()), "select pg_terminate_backend(:p, 60000)",
                      {{"p", int(processo)}});
    }
    relay.Freeze(false);
    relay.Cut();
    conexao.Disconnect();
    conexao.SetPort(bvtest::PgSchema().port);
    conexao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
  }
}

} // namespace

} // namespace test_finaliza
