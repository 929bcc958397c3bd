// The Farmácia Popular service client against the strict loopback fake: what each operation sends
// (checked by the fake as the service checks it), how every kind of answer lands in the component, the
// station tool, the retry rule, and the passwords kept out of the log.
#include "ambiente_farmacia.h"
#include "frame/bvPrograma.h"
#include "pharmacy/uClassFPopular.h"
#include "support/bvTestDb.h"
#include "support/bvTestLog.h"

#include <QFile>
#include <QFileInfo>

namespace test_fpopular {

namespace {

using namespace bv::farmacia;
using Modo = bvtest::fakes::FakeFarmaciaPopular::Modo;

constexpr int kSemPressa = 120000;
// The client's wait for an answer the fake holds until it gives up: its length changes no outcome.
constexpr int kEsperaRetida = 2000;

class FPopular : public ::testing::Test {
protected:
  TPBMFPopular c;
  QString pasta;
  bvtest::fakes::FakeFarmaciaPopular& fp = bvtest::ServicoFP();

  void SetUp() override
  {
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/fpopular%1").arg(++n);
    c.Servico.UrlHomologacao = fp.Url();
    c.Servico.UrlProducao = QStringLiteral("https://127.0.0.1:1");
    c.Servico.Namespace = fp.Namespace;
    c.Servico.CaCertificados = bvtest::CertificadosFP().Ca;
    c.Servico.ProgramaDNA = bvtest::FerramentaDNA(pasta);
    // A bound that only turns a hang into a failure: every answer here comes, or never comes (Retida).
    c.Servico.TempoLimiteMs = kSemPressa;
    c.Servico.Tentativas = 3;
    c.Servico.PausaMs = 0;
    c.Identificacao = {fp.Cnpj, fp.LojaLogin, fp.LojaSenha, QStringLiteral("vendedor"), QStringLiteral("senha-vendedor"),
                       TAmbiente::ambHomologacao, pasta};
    c.DadosSolicitacao.Cpf = QStringLiteral("11144477735");
    c.DadosSolicitacao.Crm = QStringLiteral("123456");
    c.DadosSolicitacao.CrmUf = QStringLiteral("SP");
    c.DadosSolicitacao.DataReceita = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    c.DadosSolicitacao.NumSolicitacao = 7;
    c.DadosSolicitacao.NumeroCupom = QStringLiteral("000041");
    c.MedicamentoSolicitado = {Medicamento("7896004700014", 60, 2, 10), Medicamento("7896004700021", 30, 1, 8)};
    for (const char* op : {"executarSolicitacao", "confirmarAutorizacao", "confirmarRecebimento", "executarEstorno",
                           "pesquisarAutorizacoes"})
      fp.Define(QString::fromLatin1(op), Modo::Normal);
    fp.SubsidioMS = {{QStringLiteral("7896004700014"), 15.0}, {QStringLiteral("7896004700021"), 8.0}};
    fp.SubsidioPaciente.clear();
    fp.Parcial.clear();
    fp.Omitidos.clear();
    fp.Acrescidos.clear();
    fp.CodigoConfirmacao.clear();
    fp.SolicitacaoRespondida.clear();
    fp.CupomRespondido.clear();
    fp.chamadas.Clear();
    fp.rejeicoes.Clear();
    fp.Esquece();
  }
  static TMedicamento Medicamento(const char* cb, double qt, double diaria, double preco)
  {
    TMedicamento m;
    m.coCodigoBarra = QString::fromLatin1(cb);
    m.qtSolicitada = qt;
    m.qtPrescrita = diaria;
    m.vlPrecoVenda = preco;
    return m;
  }
  QStringList Operacoes() const
  {
    QStringList r;
    for (const auto& ch : fp.chamadas.Todos())
      r << ch.Operacao;
    return r;
  }
};

TEST_F(FPopular, PreRequestSendsTheRequestWithTheStationIdentityAndReadsTheAuthorisation)
{
  EXPECT_EQ(TPBMFPopular().Identificacao.PathDNA, bv::app::PastaPrograma() + "fpopular/") << "until the till sets it";
  fp.SubsidioMS[QStringLiteral("7896004700021")] = 7.123456; // kept to four decimals
  fp.SubsidioPaciente[QStringLiteral("7896004700014")] = 2.123456;
  c.MedicamentoSolicitado[1].vlPrecoVenda = 8.123456; // answered as sent
  ASSERT_TRUE(c.ExecutaPreSolicitacao());
  EXPECT_EQ(fp.rejeicoes.Count(), 0u);
  ASSERT_EQ(fp.chamadas.Count(), 1u);
  const auto ch = fp.chamadas.Todos()[0];
  EXPECT_EQ(ch.Operacao, "executarSolicitacao");
  EXPECT_EQ(ch.Campos["coSolicitacaoFarmacia"], "000007");
  EXPECT_EQ(ch.Campos["dnaEstacao"], "DNA-ESTACAO-TESTE");
  EXPECT_EQ(ch.Campos["dtEmissaoReceita"], "2026-12-01T00:00:00");
  EXPECT_EQ(ch.Campos["nuCpf"], "11144477735");
  EXPECT_EQ(ch.Campos["nuCrm"], "123456");
  ASSERT_EQ(ch.Medicamentos.size(), 2);
  EXPECT_EQ(ch.Medicamentos[0]["qtSolicitada"], "60");
  EXPECT_EQ(ch.Medicamentos[0]["qtPrescrita"], "2");
  EXPECT_EQ(ch.Medicamentos[0]["vlPrecoVenda"], "10");
  // The tool got each value as an argument of its own.
  QFile args(pasta + QStringLiteral("/dna-args.txt"));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{"--solicitacao", "11144477735", fp.Cnpj, "123456", "SP", "01/12/2026"}));
  // The invocation stays as the one line of ComandoDNA.tmp in the tool's folder; no output file is left.
  QFile comando(pasta + QStringLiteral("/ComandoDNA.tmp"));
  ASSERT_TRUE(comando.open(QIODevice::ReadOnly));
  const QStringList invocacao{QFileInfo(c.Servico.ProgramaDNA).absoluteFilePath(), "--solicitacao", "11144477735",
                              fp.Cnpj, "123456", "SP", "01/12/2026"};
  EXPECT_EQ(QString::fromUtf8(comando.readAll()), invocacao.join(u' ') + u'\n');
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/dnaEstacao.txt")));

  // Both answers carry the service's code and message, the authorisation, the patient and the request.
  EXPECT_EQ(c.RetornoSolicitacao.Resposta, QString::fromUtf8("00S - Solicitação autorizada"));
  EXPECT_EQ(c.DadosSolicitacao.RetornoStatus, "00S");
  EXPECT_EQ(c.DadosSolicitacao.RetornoMensagem, QString::fromUtf8("Solicitação autorizada"));
  EXPECT_FALSE(c.RetornoSolicitacao.nuAutorizacao.isEmpty());
  EXPECT_EQ(c.RetornoSolicitacao.noPessoa, fp.NomePaciente);
  EXPECT_EQ(c.RetornoSolicitacao.coSolicitacaoFarmacia, "000007");
  EXPECT_EQ((QStringList{c.RetornoPreSolicitacao.Resposta, c.RetornoPreSolicitacao.nuAutorizacao,
                         c.RetornoPreSolicitacao.noPessoa, c.RetornoPreSolicitacao.coSolicitacaoFarmacia}),
            (QStringList{c.RetornoSolicitacao.Resposta, c.RetornoSolicitacao.nuAutorizacao,
                         c.RetornoSolicitacao.noPessoa, c.RetornoSolicitacao.coSolicitacaoFarmacia}));
  ASSERT_EQ(c.MedicamentoAutorizado.size(), 2u);
  const TMedicamentoAut& m = c.MedicamentoAutorizado[0];
  EXPECT_EQ(m.coCodigoBarra, "7896004700014");
  EXPECT_EQ(m.qtAutorizada, 60);
  EXPECT_EQ(m.qtSolicitada, 60);
  EXPECT_EQ(m.qtPrescrita, 2);
  EXPECT_EQ(m.vlPrecoVenda, 10);
  EXPECT_EQ(m.vlPrecoSubsidiadoMS, 15);
  EXPECT_DOUBLE_EQ(m.vlPrecoSubsidiadoPaciente, 2.1235) << "the patient's part, to four decimals too";
  // The medicine's status goes into both status fields, its authorisation text into both message fields.
  EXPECT_EQ(m.statusTransacao, "PRE-AUTORIZADO");
  EXPECT_EQ(m.StatusAutorizacao, "PRE-AUTORIZADO");
  EXPECT_EQ(m.inAutorizacaoMedicamento, "Autorizado");
  EXPECT_EQ(m.MensagemRetorno, "Autorizado");
  EXPECT_DOUBLE_EQ(c.MedicamentoAutorizado[1].vlPrecoSubsidiadoMS, 7.1235);
  EXPECT_DOUBLE_EQ(c.MedicamentoAutorizado[1].vlPrecoVenda, 8.1235) << "the sale price as well";
  // A tie goes to the even fourth decimal, as a currency value takes it.
  fp.SubsidioMS[QStringLiteral("7896004700021")] = 10.00125;
  ASSERT_TRUE(c.ExecutaPreSolicitacao());
  ASSERT_EQ(c.MedicamentoAutorizado.size(), 2u) << c.RetornoSolicitacao.Resposta.toStdString();
  EXPECT_DOUBLE_EQ(c.MedicamentoAutorizado[1].vlPrecoSubsidiadoMS, 10.0012);
  // Authorised in part: the quantity asked and the quantity granted are each read from their own element.
  fp.Parcial = {QStringLiteral("7896004700014")};
  ASSERT_TRUE(c.ExecutaPreSolicitacao());
  ASSERT_EQ(c.MedicamentoAutorizado.size(), 2u) << c.RetornoSolicitacao.Resposta.toStdString();
  EXPECT_EQ(c.MedicamentoAutorizado[0].qtSolicitada, 60);
  EXPECT_EQ(c.MedicamentoAutorizado[0].qtAutorizada, 30);
}

// A call is tried at most eleven times, each failed attempt followed by a second's pause.
TEST(FPopularServico, ACallIsTriedElevenTimesWithASecondAfterEachFailure)
{
  const TServicoFP s;
  EXPECT_EQ(s.Tentativas, 11);
  EXPECT_EQ(s.PausaMs, 1000);
}

// A medicine element as sent: the elements given, every other one zero or empty.
QMap<QString, QString> medicamento(std::initializer_list<std::pair<const char*, const char*>> proprios)
{
  QMap<QString, QString> m;
  for (const char* n : {"coCodigoBarra", "dsUnidApresentacao", "inAutorizacaoEstorno", "inAutorizacaoMedicamento",
                        "statusTransacao"})
    m[QString::fromLatin1(n)] = QString();
  for (const char* n : {"qtAutorizada", "qtDevolvida", "qtEstornada", "qtPrescrita", "qtSolicitada",
                        "vlPrecoSubsidiadoMS", "vlPrecoSubsidiadoPaciente", "vlPrecoSubsidiadoPacientePosEstorno",
                        "vlPrecoVenda", "vlrSubsidiadoMSPosEstorno", "vlrTotalVendaPosEstorno"})
    m[QString::fromLatin1(n)] = QStringLiteral("0");
  for (const auto& [n, v] : proprios) m[QString::fromLatin1(n)] = QString::fromLatin1(v);
  return m;
}

// Each request's medicines carry their own elements only, every other one zero or empty; the request names
// the prescriber's state and the pharmacy; the reversal's answer lands element by element.
TEST_F(FPopular, EachRequestSendsOnlyItsOwnMedicineElementsAndTheReversalReadsItsAnswer)
{
  c.MedicamentoSolicitado[0].qtDevolvida = 60;
  c.MedicamentoSolicitado[0].dsUnidApresentacao = QStringLiteral("CP");
  fp.Parcial = {QStringLiteral("7896004700014")}; // 30 of the 60 authorised: 30 reversed of the 60 returned
  ASSERT_TRUE(c.ExecutaPreSolicitacao());
  ASSERT_TRUE(c.ExecutaEfetivacao(true, false)) << c.RetornoSolicitacao.MensagemErro.toStdString();
  const QString nu = c.RetornoSolicitacao.nuAutorizacao;
  ASSERT_TRUE(c.ExecutarEstorno(nu));
  const auto chamadas = fp.chamadas.Todos();
  ASSERT_EQ(chamadas.size(), 4u);
  const auto& pre = chamadas[0];
  EXPECT_EQ(pre.Campos["sgUfCrm"], "SP");
  EXPECT_EQ(pre.Campos["nuCnpj"], fp.Cnpj);
  ASSERT_EQ(pre.Medicamentos.size(), 2);
  EXPECT_EQ(pre.Medicamentos[0],
            medicamento({{"coCodigoBarra", "7896004700014"}, {"qtSolicitada", "60"}, {"qtPrescrita", "2"}, {"vlPrecoVenda", "10"}}));
  const auto& estorno = chamadas[3];
  EXPECT_EQ(estorno.Operacao, "executarEstorno");
  EXPECT_EQ(estorno.Campos["nuAutorizacao"], nu);
  EXPECT_EQ(estorno.Campos["nuCnpj"], fp.Cnpj);
  ASSERT_EQ(estorno.Medicamentos.size(), 2);
  EXPECT_EQ(estorno.Medicamentos[0], medicamento({{"coCodigoBarra", "7896004700014"}, {"qtDevolvida", "60"}}));
  EXPECT_EQ(estorno.Medicamentos[1], medicamento({{"coCodigoBarra", "7896004700021"}}));
  ASSERT_EQ(c.MedicamentoAutorizado.size(), 2u);
  const TMedicamentoAut& m = c.MedicamentoAutorizado[0];
  EXPECT_EQ(m.CodConfirmacao, "E" + nu);
  EXPECT_EQ(m.coCodigoBarra, "7896004700014");
  EXPECT_EQ(m.qtDevolvida, 60);
  EXPECT_EQ(m.qtEstornada, 30);
  EXPECT_EQ(m.MensagemRetorno, "ESTORNADO");
  EXPECT_EQ(c.RetornoSolicitacao.Resposta, "00E - Estorno realizado");
  EXPECT_EQ(c.DadosSolicitacao.RetornoMensagem, "Estorno realizado");
}

TEST_F(FPopular, EveryKindOfAnswerToThePreRequest)
{
  const struct {
    const char* caso;
    Modo modo;
    const char* parcial; // a bar code authorised in part
    const char* resposta; // how Resposta begins
    size_t medicamentos;
    size_t chamadas;
    const char* omitido = nullptr; // a bar code the answer leaves out
  } casos[] = {
      {"authorised", Modo::Normal, nullptr, "00S - ", 2, 1},
      {"authorised in part", Modo::Normal, "7896004700021", "01S - ", 2, 1},
      {"an answer with fewer medicines", Modo::Normal, nullptr, "00S - ", 1, 1, "7896004700014"},
      {"refused", Modo::Recusa, nullptr, "12N - CPF sem direito", 0, 1},
      {"SOAP fault on every attempt", Modo::Falha, nullptr, kServicoParado, 0, 3},
      {"envelope without the answer", Modo::Vazio, nullptr, kServicoParado, 0, 3},
      {"answer lost on every attempt", Modo::Perdida, nullptr, kServicoParado, 0, 3},
      {"no answer in time", Modo::Retida, nullptr, kServicoParado, 0, 1},
  };
  bvtest::LogGravado log;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    fp.Define(QStringLiteral("executarSolicitacao"), k.modo);
    // One attempt at an answer held until the client gives up.
    c.Servico.Tentativas = k.modo == Modo::Retida ? 1 : 3;
    c.Servico.TempoLimiteMs = k.modo == Modo::Retida ? kEsperaRetida : kSemPressa;
    fp.Parcial = k.parcial ? QStringList{QString::fromLatin1(k.parcial)} : QStringList{};
    fp.Omitidos = k.omitido ? QStringList{QString::fromLatin1(k.omitido)} : QStringList{};
    fp.chamadas.Clear();
    // An earlier authorisation is never taken for this one.
    c.RetornoSolicitacao.nuAutorizacao = QStringLiteral("ANTIGA");
    ASSERT_TRUE(c.ExecutaPreSolicitacao());
    EXPECT_TRUE(c.RetornoSolicitacao.Resposta.startsWith(QString::fromUtf8(k.resposta)))
        << c.RetornoSolicitacao.Resposta.toStdString();
    EXPECT_EQ(c.MedicamentoAutorizado.size(), k.medicamentos);
    if (k.omitido && !c.MedicamentoAutorizado.empty())
      EXPECT_EQ(c.MedicamentoAutorizado[0].coCodigoBarra, "7896004700021");
    EXPECT_NE(c.RetornoSolicitacao.nuAutorizacao, "ANTIGA");
    fp.chamadas.Espera(k.chamadas);
    EXPECT_EQ(fp.chamadas.Count(), k.chamadas);
  }
  EXPECT_TRUE(fp.rejeicoes.Todos().empty());
  // Every failed attempt is logged, never with the passwords.
  EXPECT_EQ(log.erros.size(), 10);
  for (const QString& l : log.erros)
    EXPECT_FALSE(l.contains(fp.LojaSenha) || l.contains("senha-vendedor")) << l.toStdString();
}

TEST_F(FPopular, WithoutTheStationToolOrItsIdentityNothingIsSent)
{
  const struct {
    const char* caso;
    const char* script; // null: no tool at all
    const char* resposta; // %1: the tool's path
    const char* erro;
    int limiteMs = 60000; // the tool's time limit
  } casos[] = {
      {"tool missing", nullptr, "Não foi possivel encontrar... %1", "Não foi possivel Identificar o DNA da Estação"},
      {"blanks only", "#!/bin/sh\nprintf '  \\n\\n'\n", "Não foi possivel Identificar o DNA da Estação",
       "Não foi possivel Identificar o DNA da Estação"},
      {"a tool that cannot start", "#!/nao/existe/sh\n", "Erro ao Gerar o DNA da Estação!\rErro: Não foi possível iniciar %1", ""},
      {"a tool that does not end within its limit", "#!/bin/sh\necho DNA-TARDIO\nexec sleep 600\n",
       "Não foi possivel Identificar o DNA da Estação", "Não foi possivel Identificar o DNA da Estação", 300},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const QString ferramenta = pasta + QStringLiteral("/outra-ferramenta");
    QFile::remove(ferramenta);
    if (k.script) {
      QFile f(ferramenta);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(k.script);
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    c.Servico.ProgramaDNA = ferramenta;
    c.Servico.TempoLimiteDNAMs = k.limiteMs;
    // What an earlier request left is gone before the identity is sought.
    c.RetornoSolicitacao.nuAutorizacao = c.RetornoPreSolicitacao.nuAutorizacao = QStringLiteral("ANTIGA");
    c.RetornoSolicitacao.coSolicitacaoFarmacia = c.RetornoSolicitacao.noPessoa = QStringLiteral("ANTIGA");
    c.MedicamentoAutorizado.resize(1);
    ASSERT_TRUE(c.ExecutaPreSolicitacao());
    EXPECT_TRUE(c.RetornoSolicitacao.nuAutorizacao.isEmpty() && c.RetornoPreSolicitacao.nuAutorizacao.isEmpty() &&
                c.RetornoSolicitacao.coSolicitacaoFarmacia.isEmpty() && c.RetornoSolicitacao.noPessoa.isEmpty());
    EXPECT_TRUE(c.MedicamentoAutorizado.empty());
    EXPECT_EQ(c.RetornoSolicitacao.Resposta, QString::fromUtf8(k.resposta).replace(QStringLiteral("%1"), ferramenta));
    EXPECT_EQ(c.RetornoSolicitacao.MensagemErro, QString::fromUtf8(k.erro));
    EXPECT_EQ(fp.chamadas.Count(), 0u);
  }
}

TEST_F(FPopular, ConfirmationReceiptAndReversal)
{
  ASSERT_TRUE(c.ExecutaPreSolicitacao());
  const QString nu = c.RetornoSolicitacao.nuAutorizacao;
  // A reversal of an authorisation never confirmed is refused by the service.
  c.MedicamentoSolicitado[0].qtDevolvida = 60;
  ASSERT_TRUE(c.ExecutarEstorno(nu));
  EXPECT_EQ(c.DadosSolicitacao.RetornoStatus, "29E");
  const QString recusa =
      QString::fromUtf8("Estorno não autorizado. Número da Autorização inválido, inexistente ou não confirmada.");
  EXPECT_EQ(c.DadosSolicitacao.RetornoMensagem, recusa);
  EXPECT_EQ(c.RetornoSolicitacao.Resposta, "29E - " + recusa);
  EXPECT_TRUE(c.MedicamentoAutorizado.empty());

  c.RetornoSolicitacao.noPessoa = QStringLiteral("ANTIGO");
  ASSERT_TRUE(c.ExecutaEfetivacao(true, false)) << c.RetornoSolicitacao.MensagemErro.toStdString();
  // The confirmation's answer: its code and message, the patient's name, its own status.
  EXPECT_EQ(c.RetornoSolicitacao.Resposta, QString::fromUtf8("00A - Autorização confirmada"));
  EXPECT_EQ(c.RetornoSolicitacao.noPessoa, fp.NomePaciente);
  EXPECT_EQ(c.DadosSolicitacao.RetornoStatus, "CONFIRMADA");
  EXPECT_EQ(c.DadosSolicitacao.RetornoMensagem, QString::fromUtf8("Autorização confirmada"));
  ASSERT_TRUE(c.RetornoSolicitacao.ConfirmacaoRecebimento.has_value());
  EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->codigoRetorno, "00R");
  EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->mensagemRetorno, "Recebimento confirmado");
  EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->nuAutorizacao, nu);
  EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->statusRecebimento, "RECEBIDO");
  EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->arrMedicamentoDTO.size(), 2u);
  EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->cupomVinculado, "FARMACIA POPULAR@AUTORIZACAO " + nu);
  EXPECT_EQ(fp.Confirmadas(), QStringList{nu + "/000041"});
  EXPECT_EQ(Operacoes(), (QStringList{"executarSolicitacao", "executarEstorno", "confirmarAutorizacao",
                                      "confirmarRecebimento"}));

  ASSERT_TRUE(c.ExecutarEstorno(nu));
  EXPECT_EQ(c.DadosSolicitacao.RetornoStatus, "00E");
  ASSERT_EQ(c.MedicamentoAutorizado.size(), 2u);
  EXPECT_EQ(c.MedicamentoAutorizado[0].inAutorizacaoEstorno, "Estornado");
  EXPECT_EQ(c.MedicamentoAutorizado[0].qtEstornada, 60);
  EXPECT_TRUE(fp.Confirmadas().isEmpty());
  EXPECT_TRUE(fp.rejeicoes.Todos().empty());
}

// The environment picks the host; the request number has at least six digits, never fewer of its own.
TEST_F(FPopular, TheEnvironmentPicksTheHostAndTheRequestNumberKeepsItsDigits)
{
  const QString fora = QStringLiteral("https://127.0.0.1:1");
  const struct {
    const char* caso;
    TAmbiente ambiente;
    bool producaoNoServico; // the production host is the fake, the test host nowhere
    int numero;
    const char* enviado; // coSolicitacaoFarmacia; null: nothing reaches the service
  } casos[] = {
      {"test host", TAmbiente::ambHomologacao, false, 1234567, "1234567"},
      {"production host", TAmbiente::ambProducao, true, 7, "000007"},
      {"production while only the test host answers", TAmbiente::ambProducao, false, 7, nullptr},
      {"test while only the production host answers", TAmbiente::ambHomologacao, true, 7, nullptr},
  };
  c.Servico.Tentativas = 1;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    c.Servico.UrlProducao = k.producaoNoServico ? fp.Url() : fora;
    c.Servico.UrlHomologacao = k.producaoNoServico ? fora : fp.Url();
    c.Identificacao.Ambiente = k.ambiente;
    c.DadosSolicitacao.NumSolicitacao = k.numero;
    fp.chamadas.Clear();
    ASSERT_TRUE(c.ExecutaPreSolicitacao());
    if (!k.enviado) {
      EXPECT_EQ(c.RetornoSolicitacao.Resposta, QString::fromUtf8(kServicoParado));
      EXPECT_EQ(fp.chamadas.Count(), 0u);
      continue;
    }
    ASSERT_EQ(fp.chamadas.Count(), 1u);
    EXPECT_EQ(fp.chamadas.Todos()[0].Campos["coSolicitacaoFarmacia"], QString::fromLatin1(k.enviado));
    EXPECT_TRUE(c.RetornoSolicitacao.Resposta.startsWith("00S - ")) << c.RetornoSolicitacao.Resposta.toStdString();
  }
}

// Without the third phase only the authorisation is confirmed. The till's receipt carries the medicines as
// the confirmation answered them (authorised in part: the quantity granted and the subsidy); with the
// products loaded it carries the requested medicines, each authorised as requested and priced at its two
// subsidised parts, whatever code the confirmation came with.
TEST_F(FPopular, TheThirdPhaseAndTheLoadedProductsShapeTheReceipt)
{
  c.MedicamentoSolicitado[0].vlPrecoSubsidiadoMS = 15;
  c.MedicamentoSolicitado[0].vlPrecoSubsidiadoPaciente = 2.5;
  c.MedicamentoSolicitado[1].vlPrecoSubsidiadoMS = 8;
  c.MedicamentoSolicitado[0].dsUnidApresentacao = QStringLiteral("CP");
  const QStringList tres{"executarSolicitacao", "confirmarAutorizacao", "confirmarRecebimento"};
  const auto carregados = [] {
    return QList<QMap<QString, QString>>{
        medicamento({{"coCodigoBarra", "7896004700014"}, {"dsUnidApresentacao", "CP"}, {"qtAutorizada", "60"},
                     {"qtSolicitada", "60"}, {"qtPrescrita", "2"}, {"vlPrecoSubsidiadoMS", "15"},
                     {"vlPrecoSubsidiadoPaciente", "2.5"}, {"vlPrecoVenda", "17.5"}}),
        medicamento({{"coCodigoBarra", "7896004700021"}, {"qtAutorizada", "30"}, {"qtSolicitada", "30"},
                     {"qtPrescrita", "1"}, {"vlPrecoSubsidiadoMS", "8"}, {"vlPrecoVenda", "8"}})};
  };
  const struct {
    const char* caso;
    bool terceira, carregamento;
    const char* codigo; // the confirmation's code; empty: "00A"
    bool parcial;       // the first medicine authorised in part
    QStringList operacoes;
    QList<QMap<QString, QString>> recebimento; // the receipt's medicines
    const char* retorno;                       // the receipt's answer
  } casos[] = {
      {"no third phase", false, false, "", false, {"executarSolicitacao", "confirmarAutorizacao"}, {}, nullptr},
      {"the till's receipt: the medicines as the confirmation answered them", true, false, "", true, tres,
       {medicamento({{"coCodigoBarra", "7896004700014"}, {"inAutorizacaoMedicamento", "Autorizado em parte"},
                     {"qtAutorizada", "30"}, {"qtPrescrita", "2"}, {"qtSolicitada", "60"},
                     {"statusTransacao", "PRE-AUTORIZADO"}, {"vlPrecoSubsidiadoMS", "15"}, {"vlPrecoVenda", "10"}}),
        medicamento({{"coCodigoBarra", "7896004700021"}, {"inAutorizacaoMedicamento", "Autorizado"},
                     {"qtAutorizada", "30"}, {"qtPrescrita", "1"}, {"qtSolicitada", "30"},
                     {"statusTransacao", "PRE-AUTORIZADO"}, {"vlPrecoSubsidiadoMS", "8"}, {"vlPrecoVenda", "8"}})},
       "01R"},
      {"products loaded", true, true, "", false, tres, carregados(), "00R"},
      {"products loaded: the confirmation's code is not looked at", true, true, "02A", false, tres, carregados(),
       "00R"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    fp.Parcial = k.parcial ? QStringList{QStringLiteral("7896004700014")} : QStringList{};
    fp.CodigoConfirmacao = QString::fromLatin1(k.codigo);
    fp.chamadas.Clear();
    ASSERT_TRUE(c.ExecutaPreSolicitacao());
    ASSERT_TRUE(c.ExecutaEfetivacao(k.terceira, k.carregamento)) << c.RetornoSolicitacao.MensagemErro.toStdString();
    fp.chamadas.Espera(size_t(k.operacoes.size()));
    EXPECT_EQ(Operacoes(), k.operacoes);
    EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento.has_value(), k.terceira);
    if (!k.terceira) continue;
    const auto rec = fp.chamadas.Todos().back();
    EXPECT_EQ(rec.Medicamentos, k.recebimento);
    // The receipt names the authorisation and the receipt that were sent.
    EXPECT_EQ(rec.Campos["nuAutorizacao"], c.RetornoSolicitacao.nuAutorizacao);
    EXPECT_EQ(rec.Campos["nuCupomFiscal"], "000041");
    EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->codigoRetorno, QLatin1String(k.retorno));
  }
  EXPECT_TRUE(fp.rejeicoes.Todos().empty());
}

TEST_F(FPopular, AConfirmationRefusedOrUnansweredIsLookedUpBeforeItIsGivenUp)
{
  const QStringList receber3(3, QStringLiteral("confirmarRecebimento"));
  const struct {
    const char* caso;
    Modo modo;
    bool confirmada;
    const char* erro; // MensagemErro when refused
    QStringList operacoes;
    const char* codigo = ""; // the code a sound confirmation is answered with; empty: "00A"
    Modo recebimento = Modo::Normal;
  } casos[] = {
      {"refused", Modo::Recusa, false, "99A", {"confirmarAutorizacao"}},
      {"SOAP fault: no search", Modo::Falha, false, kServicoParado, {"confirmarAutorizacao", "confirmarAutorizacao", "confirmarAutorizacao"}},
      {"answer lost after the service confirmed", Modo::Perdida, true, "",
       {"confirmarAutorizacao", "pesquisarAutorizacoes", "confirmarRecebimento"}},
      {"confirmed in part", Modo::Normal, true, "", {"confirmarAutorizacao", "confirmarRecebimento"}, "01A"},
      {"another code of the same kind", Modo::Normal, false, "02A", {"confirmarAutorizacao"}, "02A"},
      {"a longer code that begins as confirmed", Modo::Normal, true, "", {"confirmarAutorizacao", "confirmarRecebimento"},
       "00AV"},
      {"the receipt's confirmation never answered", Modo::Normal, false, kServicoParado,
       QStringList{"confirmarAutorizacao"} + receber3, "", Modo::Falha},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    fp.Define(QStringLiteral("confirmarAutorizacao"), Modo::Normal);
    ASSERT_TRUE(c.ExecutaPreSolicitacao());
    fp.chamadas.Clear();
    fp.Define(QStringLiteral("confirmarAutorizacao"), k.modo);
    fp.Define(QStringLiteral("confirmarRecebimento"), k.recebimento);
    fp.CodigoConfirmacao = QString::fromLatin1(k.codigo);
    c.Servico.Tentativas = k.modo == Modo::Perdida ? 1 : 3;
    EXPECT_EQ(c.ExecutaEfetivacao(true, false), k.confirmada);
    if (!k.confirmada) EXPECT_EQ(c.RetornoSolicitacao.MensagemErro, QString::fromUtf8(k.erro));
    else EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->codigoRetorno, "00R");
    if (*k.codigo && k.confirmada)
      EXPECT_TRUE(c.RetornoSolicitacao.Resposta.startsWith(QLatin1String(k.codigo) + " - "))
          << c.RetornoSolicitacao.Resposta.toStdString();
    fp.chamadas.Espera(size_t(k.operacoes.size()));
    EXPECT_EQ(Operacoes(), k.operacoes);
  }
}

// The request and receipt numbers as the service answers them, which need not be the ones sent, are the ones
// the confirmation and the receipt name; a confirmation that succeeds leaves no error of an earlier one.
TEST_F(FPopular, TheNumbersTheServiceAnswersAreTheOnesTheNextCallsName)
{
  struct Volta {
    bvtest::fakes::FakeFarmaciaPopular& fp;
    ~Volta()
    {
      fp.SolicitacaoRespondida.clear();
      fp.CupomRespondido.clear();
    }
  } volta{fp};
  fp.SolicitacaoRespondida = QStringLiteral("7");
  fp.CupomRespondido = QStringLiteral("41");
  ASSERT_TRUE(c.ExecutaPreSolicitacao());
  ASSERT_EQ(fp.chamadas.Count(), 1u);
  EXPECT_EQ(fp.chamadas.Todos()[0].Campos["coSolicitacaoFarmacia"], "000007");
  EXPECT_EQ(c.RetornoSolicitacao.coSolicitacaoFarmacia, "7");
  EXPECT_EQ(c.RetornoPreSolicitacao.coSolicitacaoFarmacia, "7");

  fp.Define(QStringLiteral("confirmarAutorizacao"), Modo::Falha);
  ASSERT_FALSE(c.ExecutaEfetivacao(true, false));
  EXPECT_EQ(c.RetornoSolicitacao.MensagemErro, QString::fromUtf8(kServicoParado));
  fp.Define(QStringLiteral("confirmarAutorizacao"), Modo::Normal);
  fp.chamadas.Clear();
  ASSERT_TRUE(c.ExecutaEfetivacao(true, false)) << c.RetornoSolicitacao.MensagemErro.toStdString();
  EXPECT_TRUE(c.RetornoSolicitacao.MensagemErro.isEmpty()) << c.RetornoSolicitacao.MensagemErro.toStdString();
  fp.chamadas.Espera(2);
  const auto chamadas = fp.chamadas.Todos();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[0].Campos["coSolicitacaoFarmacia"], "7");
  EXPECT_EQ(chamadas[0].Campos["nuCupomFiscal"], "000041");
  EXPECT_EQ(chamadas[1].Operacao, "confirmarRecebimento");
  EXPECT_EQ(chamadas[1].Campos["nuCupomFiscal"], "41");
  EXPECT_EQ(c.RetornoSolicitacao.ConfirmacaoRecebimento->codigoRetorno, "00R");
  EXPECT_TRUE(fp.rejeicoes.Todos().empty());

  // With the products loaded the receipt names the numbers sent, whatever the confirmation answered.
  ASSERT_TRUE(c.ExecutaPreSolicitacao());
  const QString nu = c.RetornoSolicitacao.nuAutorizacao;
  fp.chamadas.Clear();
  c.ExecutaEfetivacao(true, true);
  fp.chamadas.Espera(2);
  const auto carregado = fp.chamadas.Todos();
  ASSERT_EQ(carregado.size(), 2u);
  EXPECT_EQ(carregado[1].Operacao, "confirmarRecebimento");
  EXPECT_EQ(carregado[1].Campos["nuAutorizacao"], nu);
  EXPECT_EQ(carregado[1].Campos["nuCupomFiscal"], "000041");
}

// A reversal the service never answers leaves no status of an earlier answer; the day's search answers
// its message, and its failure reaches the caller.
TEST_F(FPopular, AnUnansweredReversalAndTheDaysSearch)
{
  ASSERT_TRUE(c.ExecutaPreSolicitacao());
  ASSERT_TRUE(c.ExecutaEfetivacao(true, false)) << c.RetornoSolicitacao.MensagemErro.toStdString();
  fp.chamadas.Clear();
  const QDate antes = QDate::currentDate();
  EXPECT_EQ(c.ExecutaPesquisa(), QString::fromUtf8("1 autorizações"));
  const QDate depois = QDate::currentDate();
  // The day's confirmed authorisations, first page.
  ASSERT_EQ(fp.chamadas.Count(), 1u);
  const auto pesquisa = fp.chamadas.Todos()[0];
  EXPECT_EQ(pesquisa.Operacao, "pesquisarAutorizacoes");
  const QString dia = pesquisa.Campos["dataInicio"].left(10);
  EXPECT_TRUE(dia == antes.toString(Qt::ISODate) || dia == depois.toString(Qt::ISODate)) << dia.toStdString();
  EXPECT_EQ(pesquisa.Campos["dataFim"], pesquisa.Campos["dataInicio"]);
  EXPECT_EQ(pesquisa.Campos["nuCnpj"], fp.Cnpj);
  EXPECT_EQ(pesquisa.Campos["nuCnpjMatriz"], fp.Cnpj);
  EXPECT_EQ(pesquisa.Campos["numeroPagina"], "1");
  EXPECT_EQ(pesquisa.Campos["statusTransacao"], "00RV");
  ASSERT_FALSE(c.MedicamentoAutorizado.empty());
  fp.Define(QStringLiteral("executarEstorno"), Modo::Falha);
  EXPECT_FALSE(c.ExecutarEstorno(c.RetornoSolicitacao.nuAutorizacao));
  fp.chamadas.Espera(4);
  EXPECT_EQ(Operacoes(), QStringList{"pesquisarAutorizacoes"} + QStringList(3, QStringLiteral("executarEstorno")))
      << "the reversal is tried as often as the retry rule allows";
  // The operator reads it word for word, its last blank included.
  EXPECT_EQ(c.RetornoSolicitacao.Resposta,
            QString::fromUtf8("999 Serviço Temporariamente Parado... Aguarde alguns instantes e tente novamente. "));
  EXPECT_TRUE(c.DadosSolicitacao.RetornoStatus.isEmpty());
  EXPECT_TRUE(c.DadosSolicitacao.RetornoMensagem.isEmpty());
  EXPECT_TRUE(c.MedicamentoAutorizado.empty());

  fp.Define(QStringLiteral("pesquisarAutorizacoes"), Modo::Falha);
  fp.chamadas.Clear();
  EXPECT_THROW(c.ExecutaPesquisa(), bv::Exception);
  fp.chamadas.Espera(1);
  EXPECT_EQ(Operacoes(), QStringList{"pesquisarAutorizacoes"}) << "one call, no retries";
}

} // namespace

} // namespace test_fpopular
