// The till's entries of the receivables: F9 with its settings and refusals, and the records of a mobile
// top-up.
#include "ambiente_receber.h"
#include "frame/uDMUteis.h"
#include "frame/uSelecionaClienteRegras.h"
#include "payment/receivables/uRecargaCelularPDV.h"
#include "payment/receivables/uReceber.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestTelaPrincipal.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/uTelaPrincipal.h"

#include <QFile>

namespace test_entradas {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace receberteste;

namespace {

// Drives the till's receivables commands without a screen and checks what they show and store.
// AbreContasAReceber is run against settings that stop it at successive points, then with scripted
// answers for the windows it opens. The top-up tests pass a TRespostaTEF to the recording code,
// directly or through the command, and read back the rows of recargacelular and operadordecaixa.
// The presenter's lists, the two tables and the till row are shared by the steps of a test, so
// they are cleared or set again before a step that counts on them.
class Entradas : public AmbienteReceber {};

// The cases follow the order of the checks: function enabled, administrator's release, open shift,
// customer. Each one passes the checks before its own, and the windows and releases seen show how
// far the command went.
TEST_F(Entradas, F9RefusesBeforeAskingForTheCustomer)
{
  const struct {
    const char* caso;
    const char* config;
    QStringList mensagens;
    QStringList janelas;
    // How many releases were asked for. The refused administrator is the one case with a request,
    // and it ends without a message or a window.
    size_t autorizacoes;
    const char* status = ""; // what the status line asks
  } casos[] = {
      {"switched off", "pdvcontasareceber = false", {"Função Não Habilitada!"}, {}, 0},
      {"administrator refused", "pdvcontasareceber = true, pdvsenhaadmcontasareceber = true", {}, {}, 1},
      {"no operator shift open under operator control",
       "pdvcontasareceber = true, pdvsenhaadmcontasareceber = false, supervisor = true", {"Abra o operador!"}, {}, 0,
       " Abra o operador...., Pressione F12."},
      {"no customer chosen", "pdvcontasareceber = true, pdvsenhaadmcontasareceber = false, supervisor = false", {},
       {"TFSelecionaCliente"}, 0},
  };
  bvtest::TelaPrincipalMuda linha; // the status line, as F9 leaves it
  bv::db::Connection conexaoUteis; // the customer search's module
  bvtest::SetCoordinates(conexaoUteis, bvtest::PgSchema());
  conexaoUteis.Connect();
  // Holds a pointer to the connection above, so it is declared after it and destroyed before it.
  TDMUteis uteis(nullptr, &conexaoUteis);
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Prepares the customers and forms of payment again for each case. The preparation shown in
    // the fixture ends by clearing only the messages seen, so the releases and windows are cleared
    // by hand below.
    SetUp();
    presenter->autorizacoesVistas.clear();
    presenter->janelasVistas.clear();
    Config(QString::fromUtf8(k.config));
    linha.texto.clear();
    // A global pointer to a local object. It is set back to null right after the call, so nothing
    // later in the test writes to this status line.
    TelaPrincipal = &linha;
    TQuitaContaReceberRegras::AbreContasAReceber();
    TelaPrincipal = nullptr;
    EXPECT_EQ(presenter->Textos(), k.mensagens);
    EXPECT_EQ(presenter->janelasVistas, k.janelas);
    EXPECT_EQ(presenter->autorizacoesVistas.size(), k.autorizacoes);
    for (const auto& a : presenter->autorizacoesVistas)
      EXPECT_EQ(a.Legenda, QStringLiteral("Administrador")) << "administrators only";
    EXPECT_EQ(linha.texto, QString::fromUtf8(k.status));
  }
  // A customer chosen: the settlement window opens on its open instalments, dated today.
  Executa("insert into contasareceber (codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, "
          "valor, valortotal, valorresto, situacao) values (801, 70, '5/1', current_date, current_date, 12, 12, 12, '0')");
  presenter->janelasVistas.clear();
  // Answers are used in the order they are queued, one for each window. This one plays the
  // operator who picks customer 70 and confirms; the cast to a reference throws if another window
  // turns up first.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = Cliente;
    return true;
  });
  // Today, read on both sides of the opening so that a midnight between them cannot fail it.
  const TDate antes = bv::Date();
  // The second answer inspects the settlement window while it is open, then returns false so that
  // it closes unconfirmed.
  presenter->janelas.push_back([antes](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TQuitaContaReceberRegras&>(p);
    EXPECT_EQ(r.Codcliente, int(Cliente));
    // SetUp emptied contasareceber, so instalment 801 inserted above is the only one the customer
    // can have.
    EXPECT_EQ(r.Parcelas.size(), 1u);
    EXPECT_TRUE(r.DataPagamento == antes || r.DataPagamento == bv::Date()) << bv::DateToStr(r.DataPagamento).toStdString();
    return false;
  });
  // No SetUp has run since the last case, so its settings still hold: function on, no
  // administrator's release, no operator control.
  TQuitaContaReceberRegras::AbreContasAReceber();
  EXPECT_EQ(presenter->janelasVistas, (QStringList{"TFSelecionaCliente", "TFQuitaContaAReceber"}));
}

TEST_F(Entradas, TopUpRecordsTheSaleAndItsCashMovement)
{
  // Both tables are emptied so that the counts and single-row reads below see only what this test
  // stores.
  Executa("delete from recargacelular; delete from operadordecaixa;");
  TRespostaTEF r;
  // Sucesso alone decides whether an answer is recorded. A failed answer and a null pointer are
  // both ignored, while further down an answer with Sucesso true and Transacaoaprovada false is
  // stored.
  r.Sucesso = false;
  TRecargaCelularPDV::GravaRecargaCelular(&r);
  TRecargaCelularPDV::GravaRecargaCelular(nullptr);
  EXPECT_EQ(Texto("select count(*) from recargacelular"), QStringLiteral("0"));

  r.Sucesso = true;
  r.Transacaoaprovada = false; // recorded as it was answered
  // Code 0 means no stored answer and goes to the database as null, whereas the Id of 0 below is
  // stored as 0.
  r.Codrespostatef = 0;
  r.Id = 0;
  r.Nsu = QStringLiteral("778899");
  r.Valorrecargacelular = 20;
  r.Numerorecargacelular = QStringLiteral("11987654321");
  r.Nomeoperadoracelular = QStringLiteral("Operadora");
  r.Imagemcomprovante1avia = QStringLiteral("COMPROVANTE 1");
  Liberacao(42); // the employee who released the top-up
  const TDateTime antes = bv::Now();
  TRecargaCelularPDV::GravaRecargaCelular(&r);
  const TDateTime depois = bv::Now();
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  // The cash movement is dated when it is stored (kept to the second): between the two readings.
  EXPECT_EQ(Texto("select count(*) from operadordecaixa where datahoraaberutra between date_trunc('second', "
                  ":a::timestamp) and date_trunc('second', :d::timestamp) + interval '1 second'",
                  {{"a", antes}, {"d", depois}}),
            QStringLiteral("1"));
  // concat_ws skips null values, so the columns that may be null are turned into the word 'null';
  // otherwise a missing one would vanish from the text unnoticed. The last column is null because
  // the answer carries no transaction time yet.
  EXPECT_EQ(Texto("select concat_ws('|', codcaixa, coalesce(codrespostatef::text, 'null'), id, nsu, "
                  "transacaoaprovada, "
                  "valor::numeric(15,2), numerotelefone, cupomgerencial1, coalesce(datahora::text, 'null')) "
                  "from recargacelular"),
            QStringLiteral("1|null|0|778899|f|20.00|11987654321|COMPROVANTE 1|null"));
  EXPECT_EQ(Texto("select concat_ws('|', codcaixa, tipo, valoroperacao::numeric(15,2), "
                  "coalesce(codrespostatef::text, "
                  "'null'), coalesce(codfuncionarioliberacao::text, 'null'), coalesce(codmovimentoacumulado::text, "
                  "'null')) from operadordecaixa"),
            QStringLiteral("1|Recarga|20.00|null|42|null"))
      << "no shift open on the till: stored without one";

  // Through a station of its own: its till row's shift, its operator and the employee who released it.
  Executa(
      "delete from recargacelular; delete from operadordecaixa; update caixa set codmovimentoacumulado = 77");
  {
    // GravaRecargaCelular receives only the answer; till, operator and release come from the
    // current station. The braces limit this station's life to the one call.
    bvtest::EstacaoTeste estacao;
    estacao.Funcionario.Codfuncionario = 9;
    estacao.Liberacao = 3;
    TRecargaCelularPDV::GravaRecargaCelular(&r);
  }
  // The operator is the station's own, code 9. The release of 3 belongs to the cash movement and
  // is checked there, together with shift 77 read from the till row.
  EXPECT_EQ(Texto("select concat_ws('|', codcaixa, codfuncionario) from recargacelular"),
            QStringLiteral("1|9"));
  EXPECT_EQ(
      Texto("select concat_ws('|', codcaixa, codfuncionario, codfuncionarioliberacao, codmovimentoacumulado) "
            "from operadordecaixa"),
      QStringLiteral("1|9|3|77"));

  // Every column from its own field of the answer; a till and an operator of code 0 are stored as none.
  Executa("delete from recargacelular; delete from operadordecaixa");
  // Uses the code of a row that really exists. The number is generated, so the checks below
  // compare it inside the query and expect 't'.
  r.Codrespostatef = Texto("insert into respostatef (sucesso) values (true) returning codrespostatef").toInt();
  r.Transacaoaprovada = true;
  r.Id = 55;
  r.Documentovinculado = QStringLiteral("DOC1");
  r.Tipotransacao = 7;
  r.Codigoautorizacaotransacao = QStringLiteral("AUT9");
  // Read day first: 16 cannot be a month, so a mix-up of day and month could not pass.
  r.Datahoratransacaocomprovante = bv::StrToDateTime(QStringLiteral("16/12/2026 12:30:00"));
  r.Codigooperadoracelular = QStringLiteral("31");
  r.Modalidadepagtodescrita = QStringLiteral("Débito");
  r.Imagemcomprovante2avia = QStringLiteral("COMPROVANTE 2");
  {
    // Till code 0. The new station also has no release set, so the 42 given at the start of the
    // test does not reach this cash movement.
    bvtest::EstacaoTeste estacao(0);
    estacao.Funcionario.Codfuncionario = 0;
    TRecargaCelularPDV::GravaRecargaCelular(&r);
  }
  EXPECT_EQ(Texto("select concat_ws('|', coalesce(codcaixa::text, 'null'), coalesce(codfuncionario::text, 'null'), "
                  "id, documentovinculado, tipotransacao, codigoautorizacaotransacao, "
                  "to_char(datahora, 'YYYY-MM-DD HH24:MI'), codigooperadoracelular, nomeoperadoracelular, "
                  "tipopagamento, cupomgerencial2, codrespostatef = :r, transacaoaprovada) from recargacelular",
                  {{"r", r.Codrespostatef}}),
            QStringLiteral("null|null|55|DOC1|7|AUT9|2026-12-16 12:30|31|Operadora|Débito|COMPROVANTE 2|t|t"));
  // The brackets tell an empty reason from a missing one: empty text prints as [], null would
  // print as [null].
  EXPECT_EQ(Texto("select concat_ws('|', coalesce(codcaixa::text, 'null'), codrespostatef = :r, offline, "
                  "coalesce(codfuncionarioliberacao::text, 'null'), '[' || coalesce(motivo, 'null') || ']') from "
                  "operadordecaixa",
                  {{"r", r.Codrespostatef}}),
            QStringLiteral("null|t|f|null|[]"));

  // The cash movement refused: the top-up row stays and the failure is told once.
  Executa("delete from recargacelular; delete from operadordecaixa");
  presenter->vistos.clear();
  {
    // Makes inserts into operadordecaixa fail for as long as this object lives, so it needs a name
    // and a block of its own; the checks after the block run on a working database.
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("operadordecaixa"), QStringLiteral("23514"));
    TRecargaCelularPDV::GravaRecargaCelular(&r);
  }
  // The top-up is stored before the cash movement and is not undone with it, so a sale already
  // made at the client keeps its record.
  EXPECT_EQ(Texto("select count(*) from recargacelular"), QStringLiteral("1"));
  EXPECT_EQ(Texto("select count(*) from operadordecaixa"), QStringLiteral("0"));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao gravar a recarga")});
  EXPECT_EQ(presenter->vistos[0].Tipo, bv::TAPressioneESC) << "a notice with a single button";
}

// The top-up command hands the card-payment client's answer to the record: a sold top-up is stored, no answer
// or a failed one stores nothing, and a failure of the client ends the command without a word.
TEST_F(Entradas, TheTopUpCommandRecordsTheClientsAnswer)
{
  const struct {
    const char* caso;
    // A function instead of a ready answer, because the command takes ownership of what it gets,
    // and because one case has to throw.
    std::function<std::unique_ptr<TRespostaTEF>()> responde;
    const char* gravadas;
  } casos[] = {
      {"sold",
       [] {
         auto r = std::make_unique<TRespostaTEF>();
         r->Sucesso = r->Transacaoaprovada = true;
         r->Nsu = QStringLiteral("4455");
         r->Valorrecargacelular = 15;
         return r;
       },
       "4455|15.00|Recarga"},
      {"switched off: no answer", [] { return std::unique_ptr<TRespostaTEF>(); }, ""},
      {"not sold", [] { return std::make_unique<TRespostaTEF>(); }, ""},
      {"the client fails", []() -> std::unique_ptr<TRespostaTEF> { throw bv::Exception("TEF fora do ar"); }, ""},
  };
  // The command refuses a till that is not free, so the status is set before any case runs.
  Executa("update caixa set status = 'Livre', codvenda = '' where codcaixa = 1");
  bvtest::EstacaoTeste estacao;
  // The test keeps its own shared pointer to the client it gives to the station, so the answer can
  // be swapped for each case.
  auto tef = std::make_shared<bvtest::TefTeste>();
  estacao.TefTeste = tef;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("delete from recargacelular; delete from operadordecaixa");
    presenter->vistos.clear();
    // Removes the error log, so the check below sees only what this case wrote.
    QFile::remove(TFuncoesUteis::ArquivoLog());
    tef->aoRecarregar = k.responde;
    TRecargaCelularPDV::EfetuaRecargaCelular();
    EXPECT_FALSE(bvtest::LogDeErros().contains(QStringLiteral("TEF fora do ar"))) << "dropped without a record";
    // The left join keeps a top-up whose cash movement is missing, which would then show without
    // 'Recarga'. With no rows string_agg gives null, turned into an empty text to match the cases
    // that store nothing.
    EXPECT_EQ(Texto("select coalesce(string_agg(concat_ws('|', r.nsu, r.valor::numeric(15,2), o.tipo), ' '), '') "
                    "from recargacelular r left join operadordecaixa o on o.valoroperacao = r.valor"),
              QString::fromUtf8(k.gravadas));
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  }
  // With a sale open the command says so and asks nothing of the client.
  Executa("update caixa set status = 'Em Venda', codvenda = '10' where codcaixa = 1");
  // Set by the client's handler, so it shows whether the command got as far as asking for a
  // top-up.
  bool pedida = false;
  tef->aoRecarregar = [&pedida] {
    pedida = true;
    return std::unique_ptr<TRespostaTEF>();
  };
  presenter->vistos.clear();
  TRecargaCelularPDV::EfetuaRecargaCelular();
  EXPECT_FALSE(pedida);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Caixa Não Está Livre!")});
  // Frees the till again; otherwise the open sale would be the reason for the next refusal and
  // hide the one for the absent client.
  Executa("update caixa set status = 'Livre', codvenda = '' where codcaixa = 1");
  presenter->vistos.clear();
  // Takes the client away from the station only; the local pointer still holds it.
  estacao.TefTeste.reset();
  TRecargaCelularPDV::EfetuaRecargaCelular();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Função Não Disponível!")});
}

} // namespace

} // namespace test_entradas
