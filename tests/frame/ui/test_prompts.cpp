// The prompts of the helper routines: the one-value prompt and the administrator's consent, their rules
// through the recording presenter, then their windows.
#include "FrameTeste.h"

#include "frame/bvInstalacao.h"
#include "frame/bvSenha.h"
#include "frame/bvTentativasSenha.h"
#include "frame/uCadastroFuncionario.h"
#include "frame/uCarregando.h"
#include "frame/ui/UCarregando.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "frame/ui/uADM.h"
#include "frame/ui/uAlerta.h"
#include "frame/ui/uObterCampo.h"
#include "frame/ui/uPresenterJanelas.h"
#include "platform/ui/bvComponentes.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLog.h"
#include "support/bvTestSenha.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

namespace test_prompts {

using bvtest::Executa;
using bvtest::banco::Propria;

using bvtest::PresenterTeste;
using frameteste::Linhas;

namespace {

class Prompts : public ::testing::Test {
protected:
  void SetUp() override { antigo = bv::ui::SetPresenter(presenter); }
  void TearDown() override { bv::ui::SetPresenter(antigo); }
  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();
  std::shared_ptr<bv::ui::Presenter> antigo;
};

TEST_F(Prompts, ObterCampoAsksAndGivesTheTrimmedText)
{
  const struct {
    const char* caso;
    QString valor;
    TCOperacaoCampo operacao;
    std::optional<QString> resposta;
    bool confirmado;
    QString resultado;
    QString texto; // the edit's starting text
    double inicial;
  } casos[] = {
      {"confirmed", "x", tcString, QString("  abc  "), true, "abc", "x", 0},
      {"cancelled", "x", tcString, std::nullopt, false, "", "x", 0},
      {"a number to start from", "12,5", tcDouble, QString("13"), true, "13", "", 12.5},
      {"not a number", "abc", tcDouble, QString("1"), true, "1", "abc", 0},
      {"zero", "0", tcDouble, QString("1"), true, "1", "0", 0},
      {"integer", "", tcInteger, QString("7"), true, "7", "", 0},
      {"password", "", tcSenha, QString(" s3nha "), true, "s3nha", "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    presenter->campos = {c.resposta};
    presenter->camposVistos.clear();
    QString valor = c.valor;
    EXPECT_EQ(TFuncoesUteis::ObterCampo("Quantidade", "Digite a quantidade", valor, 4, 0, c.operacao), c.confirmado);
    EXPECT_EQ(valor, c.resultado);
    ASSERT_EQ(presenter->camposVistos.size(), 1u);
    const bv::ui::PedidoCampo& p = presenter->camposVistos[0];
    EXPECT_EQ(p.Titulo, "Quantidade");
    EXPECT_EQ(p.Rotulo, "Digite a quantidade");
    EXPECT_EQ(p.Operacao, c.operacao);
    EXPECT_EQ(p.TamanhoMaximo, 4);
    EXPECT_EQ(p.Texto, c.texto);
    EXPECT_EQ(p.ValorInicial, c.inicial);
    EXPECT_FALSE(bool(p.Valida)); // no minimum
  }
}

TEST_F(Prompts, ObterCampoRefusesATextShorterThanTheMinimum)
{
  presenter->campos = {QString(" ab "), QString("abc")};
  QString valor;
  EXPECT_TRUE(TFuncoesUteis::ObterCampo("Cupom", "Informe", valor, 0, 3));
  EXPECT_EQ(valor, "abc");
  EXPECT_EQ(presenter->Textos(), QStringList({"O Tamanho Mínimo para este campo e: 3"}));
  // Refused, then cancelled: an empty value.
  presenter->campos = {QString("ab"), std::nullopt};
  valor = "antes";
  EXPECT_FALSE(TFuncoesUteis::ObterCampo("Cupom", "Informe", valor, 0, 3));
  EXPECT_EQ(valor, "");
}

// The shop's employees and the consent's settings on the program's schema.
class Autorizacao : public Prompts {
protected:
  void SetUp() override
  {
    Prompts::SetUp();
    Executa(Propria(), R"(
      delete from funcionario;
      insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, tipousuario) values
        (1, 'ana', 's1', 'Ana', true, false, 'Geral'), (2, 'beto', 's2', 'Beto', false, false, 'Geral'),
        (3, 'cris', 's3', 'Cris', true, true, 'Geral'), (4, 'davi', '', 'Davi', false, false, 'Geral');
      update configuracao2 set naoexibir_usuario_inativo = false; delete from operacaoadm;
      delete from tentativasenha;)");
    bvtest::SenhasComoHash(Propria());
    chaveAntiga =
        std::exchange(bv::app::ConfigInstalacao().ChaveCartao, QStringLiteral("chave dos cartões da loja"));
    // The consent cards, as the register records them (never the employee's code).
    for (const auto& [codigo, cartao] : {std::pair{1, "48151623"}, {2, "42424217"}, {3, "31415926"}})
      TCadastroFuncionario::GravaCartao(Propria(), codigo, QString::fromUtf8(cartao), bv::senha::TCusto::Minimo);
    Configura(false, "ADM");
  }
  void TearDown() override
  {
    bv::app::ConfigInstalacao().ChaveCartao = chaveAntiga;
    Prompts::TearDown();
  }
  void Configura(bool cartao, const char* prefixo)
  {
    linhas.Configuracao(QStringLiteral("%1 as pdvusacartaosenhaadm, '%2'::text as pdvprefixocartao")
                            .arg(cartao ? "true" : "false", QString::fromUtf8(prefixo)));
  }
  static bv::ui::RespostaAutorizacao Senha(int codigo, const char* senha)
  {
    bv::ui::RespostaAutorizacao r;
    r.Codigo = codigo;
    r.Senha = QString::fromUtf8(senha);
    return r;
  }
  static bv::ui::RespostaAutorizacao Cartao(const char* texto)
  {
    bv::ui::RespostaAutorizacao r;
    r.Cartao = true;
    r.CartaoDigitado = QString::fromUtf8(texto);
    return r;
  }
  Linhas linhas;
  QString chaveAntiga;
};

TEST_F(Autorizacao, PasswordAndCardAnswers)
{
  const struct {
    const char* caso;
    uint8_t tipo;
    const char* prefixo;
    bv::ui::RespostaAutorizacao resposta;
    const char* mensagem; // null: granted
    int liberacao;
  } casos[] = {
      {"administrator's password", 0, "ADM", Senha(1, "s1"), nullptr, 1},
      {"nobody chosen", 0, "ADM", Senha(0, "s1"), "Senha Incorreta!", 0},
      {"wrong password", 0, "ADM", Senha(1, "s2"), "Senha Incorreta!", 0},
      {"bound, not spliced", 0, "ADM", Senha(1, "' or '1'='1"), "Senha Incorreta!", 0},
      {"not an administrator, not listed", 0, "ADM", Senha(2, "s2"), "Senha Incorreta!", 0},
      {"any user may", 1, "ADM", Senha(2, "s2"), nullptr, 2},
      {"empty password", 1, "ADM", Senha(2, ""), "Senha Incorreta!", 0},
      {"a user without a password", 1, "ADM", Senha(4, ""), "Senha Incorreta!", 0},
      {"a user without a password, any text", 1, "ADM", Senha(4, "x"), "Senha Incorreta!", 0},
      {"the stored hash typed", 1, "ADM", Senha(2, "$argon2id$"), "Senha Incorreta!", 0},
      {"inactive", 1, "ADM", Senha(3, "s3"), "Usuário Inativo!", 0},
      {"inactive, wrong password", 1, "ADM", Senha(3, "s1"), "Senha Incorreta!", 0},
      {"card", 0, "ADM", Cartao("ADM48151623"), nullptr, 1},
      {"card prefix in another case", 0, "ADM", Cartao("adm48151623"), "Cartão Inválido!", 0},
      {"every prefix taken out, any case", 0, "ADM", Cartao("ADM4815adm16Adm23"), nullptr, 1},
      {"prefix and the employee's code", 0, "ADM", Cartao("ADM1"), "Cartão Inválido!", 0},
      {"prefix and a user's code, any user may", 1, "ADM", Cartao("ADM2"), "Cartão Inválido!", 0},
      {"card of a user", 0, "ADM", Cartao("ADM42424217"), "Cartão Não e de Um Usuário ADM!", 0},
      {"card of a user, any user may", 1, "ADM", Cartao("ADM42424217"), nullptr, 2},
      {"card of an inactive administrator", 0, "ADM", Cartao("ADM31415926"), "Usuário Inativo!", 0},
      {"unregistered card", 0, "ADM", Cartao("ADM48151624"), "Cartão Inválido!", 0},
      {"only the prefix", 0, "ADM", Cartao("ADM"), "Cartão Inválido!", 0},
      {"empty card", 0, "ADM", Cartao(""), "Cartão Inválido!", 0},
      {"no prefix set: every card refused", 0, "", Cartao("48151623"), "Cartão Inválido!", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Configura(false, c.prefixo);
    presenter->vistos.clear();
    presenter->autorizacoes = {c.resposta};
    DM1->CodFuncionarioLiberacao = 42;
    EXPECT_EQ(TFuncoesUteis::AutorizaAdministrador(c.tipo), c.mensagem == nullptr);
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    for (const bv::ui::Prompt& visto : presenter->vistos)
      EXPECT_EQ(visto.Tipo, TAPressioneESC);
    EXPECT_EQ(DM1->CodFuncionarioLiberacao, c.liberacao);
    Executa(Propria(), "delete from tentativasenha");
  }
  // The card of an inactive employee who is no administrator either: inactive is said first.
  Executa(Propria(), "update funcionario set administrador = false where codfuncionario = 3");
  Configura(false, "ADM");
  presenter->vistos.clear();
  presenter->autorizacoes = {Cartao("ADM31415926")};
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Usuário Inativo!")});
  // Cancelled: false, nothing shown, nobody authorised; a keyboard and mouse block the caller left is lifted
  // for the window.
  presenter->vistos.clear();
  presenter->autorizacoes = {std::nullopt};
  DM1->TecladoMouseBloqueado = true;
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_EQ(DM1->CodFuncionarioLiberacao, 0);
  EXPECT_FALSE(DM1->TecladoMouseBloqueado);
}

// Every granted consent leaves one operacaoadm row: the window, who consented, the operation (a general
// text when the caller names none), the till and its open sale, the time; a refusal or a cancel leaves none.
TEST_F(Autorizacao, EveryGrantedConsentIsRecorded)
{
  linhas.Caixa(QStringLiteral("7 as codcaixa, ' 12 ' as codvenda"));
  const auto registros = [] {
    bv::db::Query q(&DM1->ZConnection1);
    q.SetSQL(QStringLiteral("select concat_ws('|', formulario, codusuario, tipooperacao, codcaixa, codvenda, "
                            "dataoperacao between now() - interval '1 hour' and now() + interval '1 hour') as linha from operacaoadm "
                            "order by codoperacaoadm"));
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.FieldByName(QStringLiteral("linha")).AsString();
    return r;
  };
  const QString op = QStringLiteral("Alterou o cadastro"), form = QStringLiteral("FPesquisaBairro");

  presenter->autorizacoes = {Senha(1, "s2"), std::nullopt};
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0, op, form));
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0, op, form));
  EXPECT_TRUE(registros().isEmpty());

  presenter->autorizacoes = {Senha(1, "s1"), Senha(1, "s1")};
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0, op, form));
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0));
  Configura(true, "ADM");
  presenter->autorizacoes = {Cartao("ADM42424217"), Cartao("ADM42424217")};
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(1, QStringLiteral("Sangria"), {}));
  EXPECT_EQ(DM1->CodFuncionarioLiberacao, 2);
  EXPECT_TRUE(TFuncoesUteis::AutorizaOperador(2, QStringLiteral("Uso do Operador"), QStringLiteral("TFPrincipal")));
  EXPECT_EQ(registros(), (QStringList{QStringLiteral("FPesquisaBairro|1|Alterou o cadastro|7|12|t"),
                                      QStringLiteral("TFADM|1|Autorização de Administrador|7|12|t"),
                                      QStringLiteral("TFADM|2|Sangria|7|12|t"),
                                      QStringLiteral("TFPrincipal|2|Uso do Operador|7|12|t")}));
}

// A database failure while a card is checked is an invalid card; while a password is checked it reaches
// the caller. Nobody is authorised either way.
TEST_F(Autorizacao, ADatabaseFailureIsAnInvalidCardButReachesThePasswordsCaller)
{
  const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("tentativasenha"), QStringLiteral("table"));
  Configura(true, "ADM");
  presenter->vistos.clear();
  presenter->autorizacoes = {Cartao("ADM48151623")};
  DM1->CodFuncionarioLiberacao = 42;
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Cartão Inválido!")});
  EXPECT_EQ(DM1->CodFuncionarioLiberacao, 0);

  Configura(false, "ADM");
  presenter->vistos.clear();
  presenter->autorizacoes = {Senha(1, "s1")};
  EXPECT_ANY_THROW(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_EQ(DM1->CodFuncionarioLiberacao, 0);
}

// An operation recorded by its caller: the window, who, the operation, the till and its sale, now.
TEST_F(Autorizacao, AnOperationIsRecordedWithTheTillAndItsSale)
{
  linhas.Caixa(QStringLiteral("7 as codcaixa, ' 12 ' as codvenda"));
  TFuncoesUteis::RegistraOperacaoAdm(QStringLiteral("FPesquisaBairro"), QStringLiteral("Alterou o cadastro"), 2);
  EXPECT_EQ(bvtest::Coluna(DM1->ZConnection1, QStringLiteral(
                "select concat_ws('|', formulario, codusuario, tipooperacao, codcaixa, codvenda, "
                "dataoperacao between now() - interval '1 hour' and now() + interval '1 hour') from operacaoadm")),
            QStringList{QStringLiteral("FPesquisaBairro|2|Alterou o cadastro|7|12|t")});
}

// Failed tries are bounded per employee at the till: the fifth wrong password locks him (an operacaoadm row
// and the error log say so), his right password then answers the lock, and the register's release lets
// him in again. Cards that match nobody are bounded alike.
TEST_F(Autorizacao, FailedTriesLockTheEmployeeUntilReleased)
{
  linhas.Caixa(QStringLiteral("7 as codcaixa, '' as codvenda"));
  bvtest::LogGravado log;
  const auto registrou = [&log](const QString& texto) {
    return std::any_of(log.erros.begin(), log.erros.end(), [&](const QString& e) { return e.contains(texto); });
  };
  const QString bloqueio = QString::fromUtf8(
      "Usuário Bloqueado por Excesso de Tentativas. Aguarde 15 Minutos ou Solicite a Liberação a um Administrador.");
  for (int i = 1; i <= 5; ++i) {
    presenter->vistos.clear();
    presenter->autorizacoes = {Senha(1, "errada")};
    EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
    EXPECT_EQ(presenter->Textos(), QStringList{i < 5 ? QStringLiteral("Senha Incorreta!") : bloqueio}) << i;
  }
  presenter->vistos.clear();
  presenter->autorizacoes = {Senha(1, "s1"), Senha(2, "s2")};
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(1)) << "another employee is not locked";
  EXPECT_EQ(presenter->Textos(), QStringList{bloqueio});
  EXPECT_EQ(bvtest::Texto(Propria(), "select string_agg(concat_ws('|', formulario, codusuario, tipooperacao, codcaixa), "
                             "' / ' order by codoperacaoadm) from operacaoadm"),
            QString::fromUtf8("TFADM|1|Bloqueio por Excesso de Tentativas|7 / TFADM|2|Autorização de Usuário|7"));
  EXPECT_TRUE(registrou(QStringLiteral("Senha ou cartão recusado para o funcionário 1 no caixa 7 (5 de 5)")));
  EXPECT_TRUE(registrou(QStringLiteral("Bloqueado por 15 minutos: o funcionário 1 (caixa 7)")));
  EXPECT_FALSE(registrou(QStringLiteral("errada"))) << "a password is never logged";

  TCadastroFuncionario::Libera(Propria(), 1);
  presenter->autorizacoes = {Senha(1, "s1")};
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0));

  Configura(true, "ADM");
  // The till's cards are locked, no user: the operator reads which, and how they are released.
  const QString cartoes = QString::fromUtf8(
      "Cartões Deste Caixa Bloqueados por Excesso de Tentativas. Aguarde 15 Minutos ou Solicite a Liberação "
      "dos Cartões a um Administrador. A Senha Continua Aceita.");
  for (int i = 1; i <= 5; ++i) {
    presenter->vistos.clear();
    presenter->autorizacoes = {Cartao("ADM0000000" + QByteArray::number(i))};
    EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
    EXPECT_EQ(presenter->Textos(), QStringList{i < 5 ? QStringLiteral("Cartão Inválido!") : cartoes}) << i;
  }
  EXPECT_TRUE(
      registrou(QStringLiteral("Senha ou cartão recusado para cartão desconhecido no caixa 7 (5 de 5)")));
  // Cards are tried no more at this till, a valid one included (else each guess would still be answered);
  // passwords still are, and another till's cards.
  presenter->vistos.clear();
  presenter->autorizacoes = {Cartao("ADM48151623"), Senha(1, "s1")};
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_EQ(presenter->Textos(), QStringList{cartoes});
  Configura(false, "ADM");
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0));
  Configura(true, "ADM");
  linhas.Caixa(QStringLiteral("8 as codcaixa, '' as codvenda"));
  presenter->autorizacoes = {Cartao("ADM48151623")};
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0)) << "another till";
  EXPECT_EQ(bvtest::Texto(Propria(),
                          "select string_agg(concat_ws('|', codusuario, tipooperacao, codcaixa), ' / ' "
                          "order by codoperacaoadm) from operacaoadm where tipooperacao like 'Bloqueio%'"),
            QString::fromUtf8("1|Bloqueio por Excesso de Tentativas|7 / 0|Bloqueio de Cartões por Excesso de "
                              "Tentativas|7"));
  // The register's tool releases the till's cards.
  EXPECT_EQ(bv::senha::TTentativas::LiberaCartoes(Propria()), 1);
  linhas.Caixa(QStringLiteral("7 as codcaixa, '' as codvenda"));
  presenter->autorizacoes = {Cartao("ADM48151623")};
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0));
}

// A locked employee's card grants nothing: the lock is his on every road. A card whose hash does not match
// its digest's row (the number of another card with the same digest cannot be typed; a row written by
// hand can) counts against him.
TEST_F(Autorizacao, ALockedEmployeesCardGrantsNothing)
{
  linhas.Caixa(QStringLiteral("7 as codcaixa, '' as codvenda"));
  const QString bloqueio = QString::fromUtf8("Usuário Bloqueado por Excesso de Tentativas. Aguarde 15 "
                                             "Minutos ou Solicite a Liberação a um Administrador.");
  bv::senha::TTentativas outroCaixa(Propria(), 9);
  for (int i = 0; i < 5; ++i)
    outroCaixa.Falha(1, QStringLiteral("TFLogin")); // his password, at another till
  Configura(true, "ADM");
  presenter->autorizacoes = {Cartao("ADM48151623")};
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_EQ(presenter->Textos(), QStringList{bloqueio});
  EXPECT_EQ(DM1->CodFuncionarioLiberacao, 0);
  TCadastroFuncionario::Libera(Propria(), 1);
  presenter->vistos.clear();
  presenter->autorizacoes = {Cartao("ADM48151623")};
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0));

  Executa(Propria(),
          "update funcionario set cartao = (select cartao from funcionario where codfuncionario = 2) "
          "where codfuncionario = 1");
  presenter->autorizacoes = {Cartao("ADM48151623")};
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_EQ(presenter->Textos(), QStringList{"Cartão Inválido!"});
  EXPECT_EQ(bvtest::Texto(Propria(), "select falhas from tentativasenha where chave = 'f1'"), "1");

  // Without the installation's card key no card is found.
  Executa(Propria(), "delete from tentativasenha");
  bv::app::ConfigInstalacao().ChaveCartao = QStringLiteral("curta");
  presenter->vistos.clear();
  presenter->autorizacoes = {Cartao("ADM42424217")};
  EXPECT_FALSE(TFuncoesUteis::AutorizaAdministrador(1));
  EXPECT_EQ(presenter->Textos(), QStringList{"Cartão Inválido!"});
}

// A swipe costs one hash check whatever the number of cards: the card is found by its keyed digest, and a
// card nobody has checks a hash of nobody's. A card saved before the digests is found once by its hash and
// gets its digest.
TEST_F(Autorizacao, ASwipeChecksOneHashWhateverTheNumberOfCards)
{
  linhas.Caixa(QStringLiteral("7 as codcaixa, '' as codvenda"));
  Executa(Propria(), "insert into funcionario (codfuncionario, usuario, nome, administrador) "
                     "select g, 'u' || g, 'Func ' || g, true from generate_series(10, 36) g");
  for (int codigo = 10; codigo <= 36; ++codigo)
    TCadastroFuncionario::GravaCartao(Propria(), codigo, QString::number(codigo) + QStringLiteral("515577"),
                                      bv::senha::TCusto::Minimo);
  ASSERT_EQ(bvtest::Texto(Propria(), "select count(*) from funcionario where cartaochave is not null"), "30");
  Configura(true, "ADM");
  const struct {
    const char* cartao;
    bool concede;
  } casos[] = {{"ADM36515577", true}, {"ADM10515577", true}, {"ADM42424217", false}, {"ADM99999999", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cartao);
    presenter->autorizacoes = {Cartao(c.cartao)};
    const uint64_t antes = bv::senha::Conferencias();
    EXPECT_EQ(TFuncoesUteis::AutorizaAdministrador(0), c.concede);
    EXPECT_EQ(bv::senha::Conferencias() - antes, 1u);
  }

  // A card of an older version: its hash only.
  Executa(Propria(), "update funcionario set cartaochave = null where codfuncionario = 1");
  presenter->autorizacoes = {Cartao("ADM48151623"), Cartao("ADM48151623")};
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_EQ(
      bvtest::Texto(Propria(),
                    "select count(*) from funcionario where cartaochave is null and cartao is not null"),
      "0");
  const uint64_t antes = bv::senha::Conferencias();
  EXPECT_TRUE(TFuncoesUteis::AutorizaAdministrador(0));
  EXPECT_EQ(bv::senha::Conferencias() - antes, 1u);
}

TEST_F(Autorizacao, WhoIsListedAndWhatIsAskedFirst)
{
  auto nomes = [&](uint8_t tipo) {
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes = {std::nullopt};
    TFuncoesUteis::AutorizaAdministrador(tipo);
    QStringList r;
    for (const auto& u : presenter->autorizacoesVistas.at(0).Usuarios)
      r << u.Nome;
    return r;
  };
  // By name, not by code.
  Executa(Propria(), "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, "
                     "tipousuario) values (5, 'abel', '', 'Abel', true, false, 'Geral')");
  EXPECT_EQ(nomes(0), QStringList({"Abel", "Ana", "Cris"}));
  EXPECT_EQ(presenter->autorizacoesVistas[0].Legenda, "Administrador");
  EXPECT_FALSE(presenter->autorizacoesVistas[0].SolicitaCartao);
  EXPECT_EQ(nomes(1), QStringList({"Abel", "Ana", "Beto", "Cris", "Davi"}));
  EXPECT_EQ(presenter->autorizacoesVistas[0].Legenda, "Usuário");
  Executa(Propria(), "update configuracao2 set naoexibir_usuario_inativo = true");
  EXPECT_EQ(nomes(1), QStringList({"Abel", "Ana", "Beto", "Davi"}));
  Configura(true, "ADM");
  nomes(0);
  EXPECT_TRUE(presenter->autorizacoesVistas[0].SolicitaCartao);
}

// The employee list is its own statement: the four columns by name, the inactive ones left out by a
// condition of its own only while naoexibir_usuario_inativo is set; the administrators are picked from it.
TEST_F(Autorizacao, TheEmployeeListIsItsOwnStatement)
{
  const auto lista = [&] {
    presenter->autorizacoes = {std::nullopt};
    return bvtest::ComandoExecutado([] { TFuncoesUteis::AutorizaAdministrador(0); }, QStringLiteral("funcionario"))
        .simplified();
  };
  const QString base =
      QStringLiteral("select f.codfuncionario, f.nome, f.administrador, f.inativo from funcionario f");
  Executa(Propria(), "update configuracao2 set naoexibir_usuario_inativo = false");
  EXPECT_EQ(lista(), base + QStringLiteral(" order by f.nome, f.codfuncionario"));
  Executa(Propria(), "update configuracao2 set naoexibir_usuario_inativo = true");
  EXPECT_EQ(lista(), base + QStringLiteral(" WHERE f.inativo = false order by f.nome, f.codfuncionario"));
}

// The windows behind the prompts, driven while they are modal; messages they show are recorded.
class Janelas final : public bv::ui::Presenter {
public:
  bv::app::ui::TPresenterJanelas janelas;
  QStringList textos;
  std::vector<bv::TTipoAlerta> tipos; // the kind of each message, in step with textos
  bool Mostrar(const bv::ui::Prompt& p) override
  {
    textos << p.Texto;
    tipos.push_back(p.Tipo);
    return false;
  }
  void MostrarExcecao(const QString&) override {}
  bool ObterCampo(const bv::ui::PedidoCampo& p, QString& t) override { return janelas.ObterCampo(p, t); }
  bool AutorizaAdministrador(const bv::ui::PedidoAutorizacao& p, bv::ui::RespostaAutorizacao& r) override
  {
    return janelas.AutorizaAdministrador(p, r);
  }
};

// Runs acao on the window once it is up; a window still up 10 s later is a failure and is taken down.
template <class W>
void Quando(W*& global, std::function<void(W*)> acao)
{
  QTimer::singleShot(0, [&global, acao] {
    if (!global || !global->isVisible()) {
      ADD_FAILURE() << "no window is shown";
      return;
    }
    acao(global);
  });
  QTimer::singleShot(10000, [&global] {
    if (global && global->isVisible()) {
      ADD_FAILURE() << "the window did not go away";
      global->reject();
    }
  });
}

class PromptsJanelas : public ::testing::Test {
protected:
  void SetUp() override { antigo = bv::ui::SetPresenter(janelas); }
  void TearDown() override { bv::ui::SetPresenter(antigo); }
  std::shared_ptr<Janelas> janelas = std::make_shared<Janelas>();
  std::shared_ptr<bv::ui::Presenter> antigo;
  Linhas linhas; // not a touch till
};

TEST_F(PromptsJanelas, ValuePromptStartsByKindAndFiltersKeys)
{
  linhas.Caixa("false as pdvoffline, false as pdvcomandatouch, false as autoatendimento");
  linhas.Configuracao("false as pdvtouch, false as saircomesc");
  const struct {
    TCOperacaoCampo operacao;
    const char* valor;
    const char* inicio; // the edit's text when shown
    const char* teclas;
    const char* digitado;
  } casos[] = {
      {tcDouble, "", "0,00", "", "0,00"},
      {tcDouble, "12,5", "12,5", "", "12,5"},
      {tcInteger, "", "0", "", "0"},
      {tcInteger, "  ", "0", "", "0"},
      {tcInteger, "7", "7", "", "7"},
      {tcString, "abc", "abc", "", "abc"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicio);
    Quando<TFObterCampo>(FObterCampo, [&](TFObterCampo* w) {
      EXPECT_EQ(w->windowTitle(), "Título");
      EXPECT_EQ(w->lbTitulo->text(), "Rótulo");
      EXPECT_EQ(w->Edit1->text(), QString::fromUtf8(c.inicio));
      EXPECT_TRUE(w->pnTeclado->isHidden());
      EXPECT_EQ(w->height(), 340 - (200 + 3)) << "lower by the keypad's 200 pixels and 3";
      EXPECT_EQ(w->btnConfirmar->text() + '|' + w->btnCancelar->text(), "&Confirmar|C&ancelar");
      EXPECT_TRUE(w->btnConfirmar->isDefault());
      EXPECT_FALSE(w->btnCancelar->isDefault());
      QTest::mouseClick(w->btnConfirmar, Qt::LeftButton);
    });
    QString valor = QString::fromUtf8(c.valor);
    EXPECT_TRUE(TFuncoesUteis::ObterCampo("Título", "Rótulo", valor, 0, 0, c.operacao));
    EXPECT_EQ(valor, QString::fromUtf8(c.digitado));
    EXPECT_EQ(FObterCampo, nullptr); // freed and cleared
  }

  // Digits only, at most four, Backspace still works; a password is masked; Esc cancels.
  Quando<TFObterCampo>(FObterCampo, [](TFObterCampo* w) {
    w->Edit1->clear();
    QTest::keyClicks(w->Edit1, "1a2,3456");
    EXPECT_EQ(w->Edit1->text(), "1234");
    QTest::keyClick(w->Edit1, Qt::Key_Backspace);
    QTest::keyClicks(w->Edit1, "9");
    EXPECT_EQ(w->Edit1->text(), "1239");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
  });
  QString valor;
  EXPECT_TRUE(TFuncoesUteis::ObterCampo("Quantidade", "Quantidade", valor, 4, 0, tcInteger));
  EXPECT_EQ(valor, "1239");

  // The maximum counts the text without its blanks at the ends.
  Quando<TFObterCampo>(FObterCampo, [](TFObterCampo* w) {
    QTest::keyClicks(w->Edit1, "ab cd");
    EXPECT_EQ(w->Edit1->text(), "ab c");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
  });
  valor.clear();
  EXPECT_TRUE(TFuncoesUteis::ObterCampo("Nome", "Nome", valor, 3, 0, tcString));
  EXPECT_EQ(valor, "ab c");

  // Digits of another script are no digits; an amount takes the decimal comma.
  for (const TCOperacaoCampo operacao : {tcInteger, tcDouble}) {
    SCOPED_TRACE(int(operacao));
    Quando<TFObterCampo>(FObterCampo, [](TFObterCampo* w) {
      w->Edit1->clear();
      const auto arabe = [w](char16_t c) {
        QTest::sendKeyEvent(QTest::Click, w->Edit1, Qt::Key_unknown, QString(QChar(c)), Qt::NoModifier);
      };
      QTest::keyClicks(w->Edit1, "1");
      arabe(u'\u0663');
      QTest::keyClicks(w->Edit1, "x2,5");
      arabe(u'\u0665');
      QTest::keyClick(w->Edit1, Qt::Key_Return);
    });
    valor.clear();
    EXPECT_TRUE(TFuncoesUteis::ObterCampo("Valor", "Valor", valor, 0, 0, operacao));
    EXPECT_EQ(valor, operacao == tcInteger ? "125" : "12,5");
  }

  Quando<TFObterCampo>(FObterCampo, [](TFObterCampo* w) {
    EXPECT_EQ(w->Edit1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->Edit1->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w->Edit1), int(u'*'));
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    QTest::keyClick(w->Edit1, Qt::Key_Escape);
  });
  valor = "antiga";
  EXPECT_FALSE(TFuncoesUteis::ObterCampo("Senha", "Senha", valor, 0, 0, tcSenha));
  EXPECT_EQ(valor, "");
}

// On a touch till the prompt shows its keypad and captions without accelerators; a keyboard and mouse
// block left by the calling screen is lifted before it shows.
TEST_F(PromptsJanelas, ValuePromptOfATouchTillShowsItsKeypadAndLiftsTheInputBlock)
{
  linhas.Caixa("false as pdvoffline, false as pdvcomandatouch, false as autoatendimento");
  linhas.Configuracao("true as pdvtouch, false as saircomesc");
  DM1->TecladoMouseBloqueado = true;
  bool bloqueado = true;
  Quando<TFObterCampo>(FObterCampo, [&](TFObterCampo* w) {
    bloqueado = DM1->TecladoMouseBloqueado;
    EXPECT_EQ(w->btnConfirmar->text(), "Confirmar");
    EXPECT_EQ(w->btnCancelar->text(), "Cancelar");
    EXPECT_FALSE(w->pnTeclado->isHidden());
    // The full keyboard: a text prompt takes letters too.
    for (const char* tecla : {"teclaQ", "teclaÇ", "teclaEspaco", "teclaArroba"})
      EXPECT_TRUE(w->pnTeclado->findChild<QPushButton*>(QString::fromUtf8(tecla))) << tecla;
    QTest::keyClicks(w->Edit1, "7");
    QTest::mouseClick(w->btnConfirmar, Qt::LeftButton);
  });
  QString valor;
  EXPECT_TRUE(TFuncoesUteis::ObterCampo("Quantidade", "Quantidade", valor, 0, 0, tcString));
  EXPECT_EQ(valor, "7");
  EXPECT_FALSE(bloqueado);
}

// A message with a title of its own is the platform's standard box: its title, its icon, OK for a notice
// (Esc closes it) and the prompt's two captions for a question.
TEST_F(PromptsJanelas, ATitledMessageIsTheStandardBox)
{
  const struct {
    TTipoAlerta tipo;
    bool erro;
    const char* botao; // clicked; nullptr: Esc
    QMessageBox::Icon icone;
    bool resposta;
  } casos[] = {{TAPressioneESC, true, nullptr, QMessageBox::Critical, false},
               {TASimNao, false, "Sim", QMessageBox::Question, true},
               {TASimNao, false, nullptr, QMessageBox::Question, false},
               {TANaoSim, false, "Não", QMessageBox::Question, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + (c.botao ? c.botao : "Esc"));
    bv::ui::Prompt p;
    p.Texto = QStringLiteral("Arquivo ausente");
    p.Tipo = c.tipo;
    if (c.tipo != TAPressioneESC) {
      p.Botao1 = QStringLiteral("Sim");
      p.Botao2 = QStringLiteral("Não");
    }
    p.Titulo = QStringLiteral("Título próprio");
    p.Erro = c.erro;
    QTimer::singleShot(0, [&] {
      auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!m) {
        ADD_FAILURE() << "no box is shown";
        return;
      }
      EXPECT_EQ(m->objectName(), "CaixaMensagem");
      EXPECT_EQ(m->windowTitle(), "Título próprio");
      EXPECT_EQ(m->text(), "Arquivo ausente");
      EXPECT_EQ(m->icon(), c.icone);
      EXPECT_EQ(m->buttons().size(), c.tipo == TAPressioneESC ? 1 : 2);
      QAbstractButton* alvo = nullptr;
      for (QAbstractButton* b : m->buttons())
        if (c.botao && b->text() == QString::fromUtf8(c.botao)) alvo = b;
      if (c.botao) {
        ASSERT_NE(alvo, nullptr);
        QTest::mouseClick(alvo, Qt::LeftButton);
      } else {
        QTest::keyClick(m, Qt::Key_Escape);
      }
    });
    QTimer guarda; // lives with this case only
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "the box did not go away";
        w->close();
      }
    });
    guarda.start(10000);
    EXPECT_EQ(janelas->janelas.Mostrar(p), c.resposta);
    EXPECT_TRUE(janelas->textos.isEmpty()) << "not the program's alert window";
  }
}

TEST_F(PromptsJanelas, ValuePromptStaysOpenUnderTheMinimum)
{
  Quando<TFObterCampo>(FObterCampo, [this](TFObterCampo* w) {
    QTest::keyClicks(w->Edit1, "ab");
    QTest::mouseClick(w->btnConfirmar, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(janelas->textos, QStringList({"O Tamanho Mínimo para este campo e: 3"}));
    EXPECT_EQ(janelas->tipos, std::vector<bv::TTipoAlerta>{bv::TAPressioneESC}) << "a notice, one button";
    QTest::keyClicks(w->Edit1, "c");
    QTest::mouseClick(w->btnConfirmar, Qt::LeftButton);
  });
  QString valor;
  EXPECT_TRUE(TFuncoesUteis::ObterCampo("Cupom", "Informe", valor, 0, 3));
  EXPECT_EQ(valor, "abc");

  // Refused, then "Cancelar": the window always closes and the caller gets nothing.
  janelas->textos.clear();
  Quando<TFObterCampo>(FObterCampo, [](TFObterCampo* w) {
    QTest::keyClicks(w->Edit1, "ab");
    QTest::mouseClick(w->btnConfirmar, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    QTest::mouseClick(w->btnCancelar, Qt::LeftButton);
  });
  valor = "antes";
  EXPECT_FALSE(TFuncoesUteis::ObterCampo("Cupom", "Informe", valor, 0, 3));
  EXPECT_EQ(valor, "");
  EXPECT_EQ(janelas->textos, QStringList({"O Tamanho Mínimo para este campo e: 3"}));
}

// A prompt asked while the loading window is up (the cancellation's justification) is never covered by
// it: the loading window steps aside while the prompt is open, the prompt's field has the keyboard, and the
// loading window is back when the prompt closes.
TEST_F(PromptsJanelas, TheLoadingWindowStepsAsideWhileAPromptIsOpen)
{
  auto antigo = bv::app::SetIndicadorCarregando(std::make_shared<bv::app::ui::TIndicadorCarregandoJanela>());
  TFuncoesUteis::Carregando(TCInicio);
  ASSERT_TRUE(FCarregando && FCarregando->isVisible());
  bool afastada = false;
  Quando<TFObterCampo>(FObterCampo, [&](TFObterCampo* w) {
    afastada = FCarregando && !FCarregando->isVisible();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(QApplication::focusWidget(), w->Edit1);
    QTest::keyClicks(QApplication::focusWidget(), "Cliente desistiu da compra");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  QString motivo;
  EXPECT_TRUE(TFuncoesUteis::ObterCampo("Cancelamento NFC-e", " Justificativa:", motivo, 255, 15));
  EXPECT_EQ(motivo, "Cliente desistiu da compra");
  EXPECT_TRUE(afastada) << "hidden while the prompt was open";
  ASSERT_NE(FCarregando, nullptr);
  EXPECT_TRUE(FCarregando->isVisible()) << "back once it closed";
  TFuncoesUteis::Carregando(TCFim);
  bv::app::SetIndicadorCarregando(antigo);
}

// The justification refused for its length by the real message: Esc closes the message and the keyboard is
// back in the field, so that the rest of the text, spaces and all, goes on there.
TEST_F(PromptsJanelas, AfterTheMinimumLengthMessageTheFieldHasTheKeyboardAgain)
{
  linhas.Caixa("false as pdvoffline, false as pdvcomandatouch, false as autoatendimento");
  linhas.Configuracao("false as pdvtouch, true as saircomesc");
  Executa(Propria(), QStringLiteral("update configuracao2 set pdv_alerta_tela_cheia = false")); // the message window
  bv::ui::DevolveTecladoAoFechar(); // as the program's wiring does
  auto antigo = bv::ui::SetPresenter(std::make_shared<bv::app::ui::TPresenterJanelas>());
  bool avisou = false;
  Quando<TFObterCampo>(FObterCampo, [&](TFObterCampo* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClicks(QApplication::focusWidget(), "Cliente");
    QTimer::singleShot(0, [&] {
      TFAlerta* alerta = FAlerta;
      avisou = alerta && alerta->texto->text() == "O Tamanho Mínimo para este campo e: 15";
      if (!alerta) return;
      if (QTest::qWaitFor([&] { return QApplication::activeWindow() == alerta; }, 5000))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      if (alerta->isVisible()) {
        ADD_FAILURE() << "Esc did not close the message";
        alerta->done(QDialog::Rejected);
      }
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->Edit1; }, 5000));
    QTest::keyClicks(QApplication::focusWidget(), " desistiu");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  QString motivo;
  EXPECT_TRUE(TFuncoesUteis::ObterCampo("Inutilizar NFC-e", " Justificativa:", motivo, 255, 15));
  EXPECT_TRUE(avisou);
  EXPECT_EQ(motivo, "Cliente desistiu");
  bv::ui::SetPresenter(antigo);
}

TEST_F(PromptsJanelas, ConsentWindowAsksPasswordOrCard)
{
  bv::ui::PedidoAutorizacao p;
  p.Legenda = "Administrador";
  p.Usuarios = {{1, "Ana"}, {3, "Cris"}};
  p.SolicitaCartao = true;
  QWidget dono; // the opener in a corner: the window is centred on the screen all the same
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  QApplication::setActiveWindow(&dono);
  // Card first; F1 switches to the password; an employee picked and his password.
  Quando<TFADM>(FADM, [](TFADM* w) {
    EXPECT_EQ(w->pcPrincipal->currentWidget(), w->TabCartao);
    EXPECT_EQ(w->focusWidget(), w->edtCartao);
    EXPECT_TRUE(QTest::qWaitFor([w] {
      return (w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength() <= 2;
    })) << w->frameGeometry().center().x() << "," << w->frameGeometry().center().y();
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a fixed border";
    EXPECT_EQ(w->maximumSize(), w->size());
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(w->autoFillBackground());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(102, 151, 216)); // the colour 14194534
    // Off a touch till the keypad is hidden and the design size (562 x 198, the keypad included) loses its
    // width and 3 pixels.
    EXPECT_TRUE(w->pnTeclado->isHidden());
    EXPECT_EQ(w->pnTeclado->width(), 192);
    EXPECT_EQ(w->size(), QSize(562 - 195, 198));
    for (const auto& [rotulo, texto] : {std::pair{w->Label2, "Senha"}, std::pair{w->Label3, "Informe o Cartão"},
                                        std::pair{w->lbMenuFiscal, "F1 - Selecionar Usuário"}})
      EXPECT_EQ(rotulo->text(), QString::fromUtf8(texto));
    EXPECT_NE(w->findChild<bv::ui::TKitEnterTab*>("KitEnterTab1"), nullptr);
    for (const char* nome : {"pnFundo", "pnPrincipal", "Panel3"})
      EXPECT_NE(w->findChild<QWidget*>(nome), nullptr) << nome;
    EXPECT_EQ(w->BitBtn1->parentWidget()->objectName(), "Panel3");
    EXPECT_EQ(w->BitBtn1->text(), "Confirmar");
    EXPECT_EQ(w->BitBtn2->text(), "Cancelar");
    EXPECT_EQ(w->edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->edtCartao->echoMode(), QLineEdit::Password);
    // F1 typed in the card field switches.
    QApplication::setActiveWindow(w);
    w->edtCartao->setFocus();
    QTest::keyClick(w->edtCartao, Qt::Key_F1);
    EXPECT_EQ(w->pcPrincipal->currentWidget(), w->TabSenha);
    EXPECT_EQ(w->focusWidget(), w->DBLookupComboBox1);
    QTest::keyClick(w->DBLookupComboBox1, Qt::Key_F1); // only the card page answers F1
    EXPECT_EQ(w->pcPrincipal->currentWidget(), w->TabSenha);
    EXPECT_FALSE(w->SolicitaCartao());
    EXPECT_EQ(w->Label1->text(), "Administrador");
    EXPECT_EQ(w->DBLookupComboBox1->currentIndex(), -1);
    w->DBLookupComboBox1->setCurrentIndex(1);
    QTest::keyClicks(w->edtSenha, "s3");
    QTest::keyClick(w->edtSenha, Qt::Key_F1); // the password page keeps the password typed
    EXPECT_EQ(w->pcPrincipal->currentWidget(), w->TabSenha);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  bv::ui::RespostaAutorizacao r;
  EXPECT_TRUE(bv::ui::GetPresenter()->AutorizaAdministrador(p, r));
  EXPECT_FALSE(r.Cartao);
  EXPECT_EQ(r.Codigo, 3);
  EXPECT_EQ(r.Senha, "s3");
  EXPECT_EQ(FADM, nullptr);

  Quando<TFADM>(FADM, [](TFADM* w) {
    QApplication::setActiveWindow(w);
    w->edtCartao->setFocus();
    QTest::keyClicks(w->edtCartao, "ADM1");
    EXPECT_EQ(w->CartaoDigitado, "ADM1"); // the reader's text, kept as it is typed
    QTest::keyClick(w->edtCartao, Qt::Key_Return); // Enter moves on, to Confirm
    ASSERT_EQ(w->focusWidget(), w->BitBtn1);
    QTest::keyClick(w->BitBtn1, Qt::Key_Return);
  });
  EXPECT_TRUE(bv::ui::GetPresenter()->AutorizaAdministrador(p, r));
  EXPECT_TRUE(r.Cartao);
  EXPECT_EQ(r.CartaoDigitado, "ADM1");

  // The password first, any user may answer, nobody chosen: the answer names code 0.
  p.SolicitaCartao = false;
  p.Legenda = QString::fromUtf8("Usuário");
  Quando<TFADM>(FADM, [](TFADM* w) {
    EXPECT_EQ(w->Label1->text(), QString::fromUtf8("Usuário"));
    EXPECT_EQ(w->pcPrincipal->currentWidget(), w->TabSenha);
    EXPECT_EQ(w->focusWidget(), w->DBLookupComboBox1);
    EXPECT_EQ(w->DBLookupComboBox1->currentIndex(), -1);
    QTest::keyClicks(w->edtSenha, "s1");
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  EXPECT_TRUE(bv::ui::GetPresenter()->AutorizaAdministrador(p, r));
  EXPECT_FALSE(r.Cartao);
  EXPECT_EQ(r.Codigo, 0);
  EXPECT_EQ(r.Senha, "s1");

  // Esc typed in the password field cancels.
  Quando<TFADM>(FADM, [](TFADM* w) {
    QApplication::setActiveWindow(w);
    w->edtSenha->setFocus();
    QTest::keyClick(w->edtSenha, Qt::Key_Escape);
  });
  EXPECT_FALSE(bv::ui::GetPresenter()->AutorizaAdministrador(p, r));

  // Cancelar clicked with a card typed: the window ends, cancelled.
  p.SolicitaCartao = true;
  Quando<TFADM>(FADM, [](TFADM* w) {
    QTest::keyClicks(w->edtCartao, "ADM1");
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_FALSE(bv::ui::GetPresenter()->AutorizaAdministrador(p, r));
}

// A consent card swiped where no card is asked for (the sale screen's search line): the swipe is dropped
// whole, up to its Enter, its number typed nowhere; keys that only begin like the prefix reach the field as
// typed, and the consent window's card field takes the swipe.
TEST_F(PromptsJanelas, ACardSwipedOutsideACardWindowIsDropped)
{
  linhas.Configuracao("false as pdvtouch, ';C'::text as pdvprefixocartao");
  bv::LigaFrameUi();
  QWidget janela;
  auto* busca = new QLineEdit(&janela);
  auto* cartao = new QLineEdit(&janela);
  bv::ui::CampoCartao(cartao);
  janela.show();
  QApplication::setActiveWindow(&janela);
  busca->setFocus();
  const struct {
    const char* teclas;
    bool enter;
    const char* texto; // the search line's afterwards
  } passos[] = {
      {"ab;C48151623", true, "ab"},     {"cd", false, "abcd"},   {";x", false, "abcd;x"},
      {";;C42424217", true, "abcd;x;"}, {";", false, "abcd;x;"}, {"C9", true, "abcd;x;"},
      {"e;", false, "abcd;x;e"},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.teclas);
    QTest::keyClicks(busca, QString::fromUtf8(p.teclas));
    if (p.enter) QTest::keyClick(busca, Qt::Key_Return);
    EXPECT_EQ(busca->text(), QString::fromUtf8(p.texto));
  }
  QTest::keyClick(busca, Qt::Key_Backspace);
  EXPECT_EQ(busca->text(), "abcd;x;e") << "the held ; went to the field before the Backspace";
  QTest::keyClicks(cartao, ";C48151623");
  EXPECT_EQ(cartao->text(), ";C48151623");
}

TEST_F(PromptsJanelas, ConsentWindowOfATouchTillShowsEveryKeyOfItsKeypadWhole)
{
  linhas.Caixa("false as pdvoffline, true as pdvcomandatouch, false as autoatendimento");
  bv::ui::PedidoAutorizacao p;
  p.Legenda = "Administrador";
  p.Usuarios = {{1, "Ana"}};
  Quando<TFADM>(FADM, [](TFADM* w) {
    ASSERT_TRUE(w->pnTeclado->isVisible());
    const QRect janela = w->rect();
    // The design width, the keypad on its right, right of the pages and buttons.
    EXPECT_EQ(w->width(), 562);
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a fixed border";
    EXPECT_GE(w->pnTeclado->geometry().left(), w->findChild<QWidget*>("pnFundo")->geometry().right());
    EXPECT_GE(w->pnTeclado->geometry().right(), janela.right() - 12);
    int linhas = 0;
    // The keypad's rows, top to bottom: each key inside the window and below the row above it.
    for (const char* l : {"tecla0", "tecla3", "tecla6", "tecla9", "teclaVirgula"}) {
      SCOPED_TRACE(l);
      auto* b = w->findChild<QPushButton*>(QString::fromUtf8(l));
      ASSERT_NE(b, nullptr);
      const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
      EXPECT_TRUE(janela.contains(r)) << r.bottom() << " > " << janela.bottom();
      EXPECT_GE(r.height(), 40);
      EXPECT_GE(r.top(), linhas);
      linhas = r.bottom();
    }
    QTest::keyClick(w, Qt::Key_Escape);
  });
  bv::ui::RespostaAutorizacao r;
  EXPECT_FALSE(bv::ui::GetPresenter()->AutorizaAdministrador(p, r));
}

} // namespace

} // namespace test_prompts
