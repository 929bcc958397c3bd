// Settling instalments paid by card on the stand-in TEF library: the card is confirmed only once the
// settlement is stored with its answer, a settlement that fails reverses the card and says so, the
// card receipt prints the copies the shop's TEF receipt settings ask for, and prints once when the till
// stops before the card is confirmed.
#include "ambiente_receber.h"
#include "frame/bvGanchos.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "frame/uTEfApiIntf.h"
#include "payment/receivables/uReceber.h"
#include "platform/report/bvRelatorio.h"
#include "tef/pdv/uTefApi.h"

#include "support/bvTestCliSiTef.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMain.h"

#include <QGuiApplication>

namespace test_quitacaotef {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

// Receipts are laid out with fonts.
[[maybe_unused]] static const bool usaQGuiApplication = bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace receberteste;

namespace {

// Every charge approved, each one playing the dialogue again.
const QString kDebito = QStringLiteral(
    "ciclico\n"
    "funcao 2\n"
    "cmd 0 156 0 0 REDE TESTE\n"
    "cmd 0 134 0 0 4242\n"
    "cmd 0 135 0 0 AUT77\n"
    "cmd 0 100 0 0 0100\n"
    "cmd 0 121 0 0 VIA CLIENTE\\r\\n\n"
    "cmd 0 122 0 0 VIA LOJA\\r\\n\n"
    "fim 0\n");

// Fixture joining a till, a database and the simulated TEF library. It leaves one open instalment,
// 501, of 100, and a script that approves a debit card. Tests judge a settlement from four places:
// the rows in the database, the messages kept by presenter, the calls in the diary of sim, and the
// printed text in impressos.
class QuitacaoTef : public AmbienteReceber {
protected:
  bvtest::CliSiTefSimulada sim;
  // Held here as well as by the till, so tests can call Inicializa again on the same object.
  std::shared_ptr<bv::tef::TbvTefApi> tef;
  std::unique_ptr<TDMConexao> conexao;
  // One entry per printed report, in printing order, so counting entries that match a text counts
  // reports and not occurrences.
  QStringList impressos;

  // Order matters: the settings are in the database before the station rereads them, and the
  // script and the three folders are in place before Inicializa. The messages are cleared last, so
  // that whatever the start showed does not count in a test's expectations.
  void SetUp() override
  {
    AmbienteReceber::SetUp();
    // Stands in for the preview: the report is kept as text and no window opens. The callback that
    // comes with it is not called. The lambda holds this, so TearDown has to empty the hook before
    // the fixture goes.
    bv::ganchos::VisualizaRelatorio = [this](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
      Registra(r);
    };
    // Instalment 501 starts with situacao '0', which the tests treat as open, and with form 20.
    // The tests pay with Cartao instead, so the form chosen at settlement can be told from the one
    // on the bill.
    Executa("update configuracao set tefip = true, pdvvisualizarimpressoes = true; "
            "update configuracao2 set tef_codigoloja = '00000000', tef_ip = '127.0.0.1', "
            "pdv_permitetefcontasreceber = true; update caixa set portapinpad = 'COM1'; "
            "update formapagamento set tef_tipo = 'Débito' where codformapagamento = 3;"
            "insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
            "valor, valortotal, valorresto, situacao, codplanoconta, parcela, codformapagamento) values "
            "(501, 70, '41/1', current_date, current_date + 10, 100, 100, 100, '0', 7, '1/1', 20);");
    GravaEmitenteTef();
    estacao->RelerConfiguracao();
    // The station's settings, which choose the receipt's preview.
    conexao = bvtest::caixa::Estacao();
    ReabreConfiguracao();
    sim.Grava(kDebito);
    tef = std::make_shared<bv::tef::TbvTefApi>(1);
    tef->PastaBiblioteca = bvtest::CliSiTefSimulada::PastaBiblioteca();
    tef->DiretorioTrabalho = sim.PastaTrabalho();
    tef->PastaLog = sim.Pasta();
    Tef(tef);
    ASSERT_TRUE(tef->Inicializa());
    presenter->vistos.clear();
  }
  // The text of a printed report.
  void Registra(const bv::report::RelatorioPreparado& r)
  {
    QStringList linhas;
    for (const auto& pagina : r.Paginas)
      for (const auto& item : pagina.Itens)
        linhas << item.Linhas;
    impressos << linhas.join(u'\n');
  }
  void TearDown() override
  {
    // A failed assertion can leave a test with the trigger still in place, so it is removed here
    // too. The trigger goes before its function, because PostgreSQL refuses to drop a function
    // that a trigger still depends on. With "if exists", tests that never made them pass through
    // unharmed.
    Executa("drop trigger if exists falha_livro on livrocaixa; drop function if exists falha_livro();");
    bv::ganchos::VisualizaRelatorio.Esvazia();
    // The till lets go of the card object before the fixture drops its own reference, and both
    // happen before the base class takes its environment down.
    Tef(nullptr);
    tef.reset();
    conexao.reset();
    AmbienteReceber::TearDown();
  }
};

// Runs the same settlement three times, changing the database between reading the list and paying.
// The card is charged in each case; what differs is whether its one finalisation carries "1",
// which confirms, or "0", which reverses.
TEST_F(QuitacaoTef, CardConfirmedOnlyOnceTheSettlementIsStoredElseReversed)
{
  struct Caso {
    const char* nome;
    const char* depoisDeLer; // what happens between reading the list and the card's approval
    bool quitada;
    QString confirma; // FinalizaFuncaoSiTefInterativo's first argument
    QStringList mensagens;
  };
  const Caso casos[] = {
      {"stored", "select 1", true, "1", {"Contas Quitadas com Sucesso!"}},
      {"settled by another till meanwhile", "update contasareceber set situacao = '1' where codcontasarecebeer = 501",
       false, "0",
       {"A Parcela 41/1 Já Foi Quitada ou Alterada em Outro Caixa! Nenhuma Parcela Foi Quitada.\r\n"
        "A cobrança no cartão foi desfeita."}},
      {"the database fails",
       "create function falha_livro() returns trigger language plpgsql as $$ begin raise exception 'disco cheio'; "
       "end $$; create trigger falha_livro before insert on livrocaixa for each row execute function falha_livro()",
       false, "0", {"Impossível Quitar Contas!\r\nErro no banco de dados", "A cobrança no cartão foi desfeita."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Puts instalment 501 back to open for the next case. The trigger of an earlier case must be
    // gone by then, or the next settlement's insert into livrocaixa would fail too.
    Executa("drop trigger if exists falha_livro on livrocaixa; drop function if exists falha_livro();"
            "delete from livrocaixa; update contasareceber set situacao = '0', codrespostatef = null;");
    // The simulator's diary runs on across cases; emptied here, the single finalisation expected
    // below can only be this case's.
    sim.LimpaDiario();
    presenter->vistos.clear();
    impressos.clear();
    TQuitaContaReceberRegras r;
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Cartao;
    r.MarcaParcelas(true);
    // Runs after r has loaded and marked the instalment, so r goes on with what it read earlier.
    // In the second case it still sees 501 as open while the row already says '1'.
    Executa(QString::fromUtf8(c.depoisDeLer));
    EXPECT_EQ(r.QuitaContas(), c.quitada);
    // Compares the whole list in order, so an extra message, or a missing notice of the reversal,
    // fails the case.
    EXPECT_EQ(presenter->Textos(), c.mensagens);
    const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|%1|").arg(c.confirma)))
        << qPrintable(finaliza[0]);
    // The script gives the same NSU, 4242, to every charge, so several rows may match; the highest
    // code is the latest answer.
    const QString aprovada =
        Texto("select codrespostatef from respostatef where nsu = '4242' order by 1 desc limit 1");
    // A null link reads as an empty text. After a reversal the instalment must therefore point to
    // no card answer, even if one was stored.
    EXPECT_EQ(
        Texto("select coalesce(codrespostatef::text, '') from contasareceber where codcontasarecebeer = 501"),
        c.quitada ? aprovada : QString());
    // One cash book entry when settled and none otherwise. In the database failure the trigger
    // raises during this very insert, so no row may remain.
    EXPECT_EQ(Texto("select count(*) from livrocaixa"),
              c.quitada ? QStringLiteral("1") : QStringLiteral("0"));
    // The receipt of the settlement and both card copies, only when the card stands.
    EXPECT_EQ(impressos.filter(QStringLiteral("VIA ")).size(), c.quitada ? 2 : 0) << qPrintable(impressos.join(u'|'));
    // Confirmed or reversed, the card must leave no answer file behind at the TEF client.
    EXPECT_TRUE(sim.ArquivosResposta().isEmpty());
  }
}

// Two ways round an approved card: with the setting off the instalment is settled and no
// transaction begins; with a refusal one transaction begins and nothing is settled.
TEST_F(QuitacaoTef, TheCardIsChargedOnlyWithTheSettingAndARefusalSettlesNothing)
{
  struct Caso {
    const char* nome;
    bool comCartao; // pdv_permitetefcontasreceber
    QString roteiro;
    bool quitada;
    qsizetype transacoes; // card transactions begun
  };
  const Caso casos[] = {
      {"switched off: settled without charging the card", false, kDebito, true, 0},
      {"the card refused", true, QStringLiteral("ciclico\ncmd 1 0 0 0 AGUARDE\nfim 5\n"), false, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The form recorded at settlement is cleared too, because the first case fills it and the
    // second expects it to be empty.
    Executa("delete from livrocaixa; update contasareceber set situacao = '0', codrespostatef = null, "
            "codformapagamentonorecebimento = null");
    Executa("update configuracao2 set pdv_permitetefcontasreceber = :t", {{"t", c.comCartao}});
    estacao->RelerConfiguracao();
    // The script is replaced and the library started again before the diary is emptied, so calls
    // made by that start stay out of the count of transactions.
    sim.Grava(c.roteiro);
    ASSERT_TRUE(tef->Inicializa());
    sim.LimpaDiario();
    presenter->vistos.clear();
    TQuitaContaReceberRegras r;
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Cartao;
    r.MarcaParcelas(true);
    EXPECT_EQ(r.QuitaContas(), c.quitada);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|")).size(), c.transacoes)
        << qPrintable(sim.Chamadas().join(u'\n'));
    // Settled by the form chosen.
    EXPECT_EQ(Texto("select concat_ws('|', situacao, codformapagamentonorecebimento) from contasareceber where "
                    "codcontasarecebeer = 501"),
              c.quitada ? QStringLiteral("1|%1").arg(int(Cartao)) : QStringLiteral("0"));
    // A refused card must leave the cash book empty, just as it leaves the instalment at '0'.
    EXPECT_EQ(Texto("select count(*) from livrocaixa"), c.quitada ? QStringLiteral("1") : QStringLiteral("0"));
    // Looks for the success message alone, so the wording shown for a refusal is left open.
    EXPECT_EQ(presenter->Textos().contains(QStringLiteral("Contas Quitadas com Sucesso!")), c.quitada)
        << qPrintable(presenter->Textos().join(u'|'));
  }
}

// The settlement succeeds in each case; the settings and the operator's answers change only which
// card copies come out.
TEST_F(QuitacaoTef, CardReceiptCopiesFollowTheShopsSettings)
{
  struct Caso {
    const char* nome;
    const char* ajuste;
    // Question text mapped to the answer presenter gives, so the keys must match the till's
    // wording exactly.
    QMap<QString, bool> respostas;
    QStringList vias;
  };
  const Caso casos[] = {
      {"both copies", "select 1", {}, {"VIA CLIENTE", "VIA LOJA"}},
      {"asked first, refused", "update configuracao2 set pdvconfirmaimpressaotef = true",
       {{"Deseja Imprimir o Comprovante do TEF?", false}}, {}},
      {"each copy asked", "update configuracao2 set perguntarimprimircomprovantetef = true",
       {{"Deseja Imprimir o Comprovante do TEF Via Cliente?", false},
        {"Deseja Imprimir o Comprovante do TEF Via Estabelecimento?", true}},
       {"VIA LOJA"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Both settings go back to false first, since a case switches on just the one it needs and
    // would otherwise inherit the previous case's.
    Executa("update configuracao2 set pdvconfirmaimpressaotef = false, perguntarimprimircomprovantetef = false; "
            "delete from livrocaixa; update contasareceber set situacao = '0', codrespostatef = null;");
    Executa(QString::fromUtf8(c.ajuste));
    estacao->RelerConfiguracao();
    impressos.clear();
    presenter->respostas = c.respostas;
    TQuitaContaReceberRegras r;
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Cartao;
    r.MarcaParcelas(true);
    // Declining a copy must not undo the payment: even with the single question refused,
    // QuitaContas returns true.
    ASSERT_TRUE(r.QuitaContas());
    QStringList vias;
    // Collects the copies in printing order, skipping reports that carry neither text, such as the
    // settlement's own receipt. With the customer's copy declined and the shop's accepted, the
    // result is just VIA LOJA.
    for (const QString& t : impressos)
      for (const char* v : {"VIA CLIENTE", "VIA LOJA"})
        if (t.contains(QString::fromUtf8(v))) vias << QString::fromUtf8(v);
    EXPECT_EQ(vias, c.vias);
  }
}

// The program stopping: no routine of the till catches it.
struct Parada {};

// The card object of the till, stopping the program at the confirmation when told.
class TefQuePara final : public ibvTefApi {
public:
  // Wraps the real card object and shares its ownership, so that object lives on until this
  // wrapper is released as well.
  explicit TefQuePara(std::shared_ptr<ibvTefApi> t) : tef_(std::move(t)) {}
  bool para = false;
  bool Inicializa() override { return tef_->Inicializa(); }
  void FuncoesAdministrativas() override { tef_->FuncoesAdministrativas(); }
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento& f, double v, const QString& o) override
  {
    return tef_->EfetuaPagamento(f, v, o);
  }
  std::unique_ptr<TRespostaTEF> Cancelamento(int r) override { return tef_->Cancelamento(r); }
  std::unique_ptr<TRespostaTEF> RecargaCelular() override { return tef_->RecargaCelular(); }
  // Throws before passing the call on, so the TEF library never hears of the confirmation and the
  // transaction stays pending there, as when a program dies at that point.
  bool ConfirmaTransacao(int r) override
  {
    if (para) throw Parada{};
    return tef_->ConfirmaTransacao(r);
  }

private:
  std::shared_ptr<ibvTefApi> tef_;
};

// The program stops while a settlement paid by card finishes, the settlement stored and its card pending at
// the TEF client: the next start confirms the card and prints the slip the settlement did not print, and
// not one it printed. A start after that prints nothing.
TEST_F(QuitacaoTef, APendingCardOfAStoredSettlementPrintsItsSlipOnceAtTheNextStart)
{
  struct Caso {
    const char* nome;
    bool paraNaImpressao; // as its slip was to print; otherwise at the confirmation, after the slip
    int naQuitacao, noInicio; // copies printed
  };
  // The copies of both stops add up to two: 0 then 2, or 2 then 0. No slip is lost and none is
  // printed twice.
  const Caso casos[] = {
      {"stopped before the slip printed", true, 0, 2},
      {"stopped after the slip, before the confirmation", false, 2, 0},
  };
  // The card slip is the settlement's first printout.
  bool paraNaImpressao = false;
  // Replaces the hook set in SetUp. It throws before Registra, so an interrupted slip leaves
  // nothing in impressos. It refers to a local flag of this test; TearDown empties the hook.
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& r, const std::function<void()>&) {
    if (paraNaImpressao) throw Parada{};
    Registra(r);
  };
  // The till starting again: a card object of its own on the same TEF client files.
  const auto reinicia = [&] {
    // The old object is let go before the new one is made, so two never work on the same files.
    Tef(nullptr);
    tef.reset();
    // Emptied before Inicializa, so the diary and impressos then show what the start itself did.
    sim.LimpaDiario();
    impressos.clear();
    tef = std::make_shared<bv::tef::TbvTefApi>(1);
    tef->PastaBiblioteca = bvtest::CliSiTefSimulada::PastaBiblioteca();
    // The same working folder as before, which is how the new object can find a transaction left
    // pending by the old one.
    tef->DiretorioTrabalho = sim.PastaTrabalho();
    tef->PastaLog = sim.Pasta();
    Tef(tef);
    return tef->Inicializa();
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("delete from livrocaixa; update contasareceber set situacao = '0', codrespostatef = null;");
    // Each case begins from a fresh start, with the plain card object in place of the previous
    // case's.
    ASSERT_TRUE(reinicia());
    auto parante = std::make_shared<TefQuePara>(tef);
    // Just one of the two stops is armed: here at the confirmation, or through paraNaImpressao in
    // the print hook.
    parante->para = !c.paraNaImpressao;
    Tef(parante);
    impressos.clear();
    TQuitaContaReceberRegras r;
    r.CarregaContasCliente(Cliente);
    r.Codformapagamento = Cartao;
    r.MarcaParcelas(true);
    paraNaImpressao = c.paraNaImpressao;
    EXPECT_THROW(r.QuitaContas(), Parada);
    // Disarmed before the restart, which has to be able to print.
    paraNaImpressao = false;
    const QString resposta =
        Texto("select codrespostatef from respostatef where nsu = '4242' order by 1 desc limit 1");
    // The settlement and its link to the card answer must already be stored when the program
    // stops, at either point; the next start relies on them.
    EXPECT_EQ(Texto("select situacao || '/' || codrespostatef from contasareceber where codcontasarecebeer = 501"),
              QStringLiteral("1/") + resposta);
    EXPECT_EQ(impressos.filter(QStringLiteral("VIA ")).size(), c.naQuitacao) << qPrintable(impressos.join(u'|'));
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty()) << "left pending";

    // The wrapper also owns the old card object; unless it is released here, that object would
    // outlive the restart.
    parante.reset();
    ASSERT_TRUE(reinicia());
    const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    // Inicializa alone settles the pending card: no settlement runs after the restart, yet one
    // finalisation arrives, with "1".
    ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|"))) << qPrintable(finaliza[0]);
    QStringList vias;
    for (const QString& t : impressos)
      for (const char* v : {"VIA CLIENTE", "VIA LOJA"})
        if (t.contains(QString::fromUtf8(v))) vias << QString::fromUtf8(v);
    const QStringList esperadas = c.noInicio ? QStringList{"VIA CLIENTE", "VIA LOJA"} : QStringList{};
    EXPECT_EQ(vias, esperadas);
    // The mark that the slip was printed is set in both cases, whether the settlement or the
    // restart printed it.
    EXPECT_EQ(Texto("select (comprovanteimpresso is not null)::text from respostatef where codrespostatef = :r",
                    {{"r", resposta.toInt()}}),
              QStringLiteral("true"));

    // A further start finds nothing pending: no finalisation is sent and no slip comes out again.
    ASSERT_TRUE(reinicia());
    EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty());
    EXPECT_TRUE(impressos.isEmpty()) << qPrintable(impressos.join(u'|'));
  }
}

} // namespace

} // namespace test_quitacaotef
