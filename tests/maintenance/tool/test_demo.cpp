// The demo shop on a database with the program's schema, and the command-line tool that sets a
// station's database up.
#include "frame/bvPrograma.h"
#include "frame/bvSenha.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "frame/uFuncoesUteis.h"
#include "maintenance/tool/bvLojaDemo.h"
#include "maintenance/uAtualizacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace test_demo {

namespace {

const char* const kTabelas[] = {"cidade",          "regimetributario", "emitente",      "modeloserie",
                                "caixa",           "funcionario",      "unidademedida", "produto",
                                "codigobarra",     "formapagamento",   "configuracao",  "configuracao2",
                                "configuracaonfce", "aliquotaecf"};

bv::db::Connection& Conexao()
{
  static bv::db::Connection c;
  const auto& pg = bvtest::PgSchema();
  if (c.Database().isEmpty()) {
    bvtest::SetCoordinates(c, pg);
  }
  return c;
}

using bvtest::sql::Texto;

// Every row of the demo's tables, as text: equal snapshots mean nothing changed.
QString Retrato()
{
  QString r;
  for (const char* t : kTabelas) {
    const QString tabela = QString::fromLatin1(t);
    r += tabela + u'=' +
         Texto(QStringLiteral("select coalesce(string_agg(x::text, '|' order by x::text), '') from %1 x")
                   .arg(tabela)) +
         u'\n';
  }
  return r;
}

// The login's own check: the employees of that user whose stored hash the password matches (the stored
// value is never the password itself).
int LinhasLogin(const QString& usuario, const QString& senha, bv::db::Connection& c = Conexao())
{
  bv::db::Query q(&c);
  q.SetSQL(QStringLiteral("select coalesce(senha, '') as senha from funcionario where usuario = :usuario"));
  q.ParamByName(QStringLiteral("usuario")).SetAsString(usuario);
  q.Open();
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString guardada = q.FieldByName(QStringLiteral("senha")).AsString();
    EXPECT_NE(guardada, senha);
    n += bv::senha::Confere(guardada, senha) ? 1 : 0;
  }
  return n;
}

class LojaDemo : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    const QString pasta = bvtest::TempDir() + QStringLiteral("/demo/");
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    (void)bvtest::PgSchema();
  }
  static void TearDownTestSuite() { bv::app::SetArquivoPrograma(QString()); }
};

TEST_F(LojaDemo, CarregaUmaVezESegundaCargaNaoAltera)
{
  const QString senha = QStringLiteral("s3nha 'com' aspas;--");
  const auto r1 = bv::maint::CarregaLojaDemo(Conexao(), senha);
  EXPECT_TRUE(r1.Alterou);
  const QString depois1 = Retrato();

  const auto r2 = bv::maint::CarregaLojaDemo(Conexao(), senha);
  EXPECT_FALSE(r2.Alterou);
  EXPECT_EQ(r2.CodCaixa, r1.CodCaixa);
  EXPECT_EQ(r2.CodFuncionario, r1.CodFuncionario);
  EXPECT_EQ(r2.CodEmitente, r1.CodEmitente);
  EXPECT_EQ(Retrato(), depois1);

  // What the till reads at login and on its first sale.
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from emitente")), u"1");
  EXPECT_EQ(
      Texto(QStringLiteral("select c.codigomunicipio || ' ' || c.nomecidade || '/' || c.uf from emitente e "
                           "join cidade c on c.codcidade = e.codcidade")),
      QStringLiteral("3550308 São Paulo/SP"));
  EXPECT_EQ(Texto(QStringLiteral("select cnpjcpf from emitente")), u"11.222.333/0001-81");
  EXPECT_EQ(
      Texto(QStringLiteral("select c.status || ' ' || m.modelo || '/' || m.serie from caixa c join "
                           "modeloserie m on m.codmodeloserie = c.codmodeloserie where c.codcaixa = :c"),
            {{QStringLiteral("c"), r1.CodCaixa}}),
      u"Livre 65/1");
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from caixa")), u"1");
  EXPECT_EQ(LinhasLogin(bv::maint::UsuarioDemo(), senha), 1);
  EXPECT_EQ(LinhasLogin(bv::maint::UsuarioDemo(), QStringLiteral("errada")), 0);
  EXPECT_EQ(Texto(QStringLiteral("select inativo::text from funcionario")), u"false");
  EXPECT_EQ(
      Texto(QStringLiteral("select string_agg(p.descricao || '=' || p.preco, ',' order by b.codigobarra) "
                           "from produto p join codigobarra b on b.codproduto = p.codproduto")),
      QStringLiteral("Água Mineral 500ml=2.5000,Café Torrado 500g=18.9000,Açúcar Cristal 1kg=5.4900,Água Mineral "
                     "500ml=2.5000,Pão Francês=16.9000,X-Burguer=22.0000,Sabonete Erva-Doce 90g=9.0000"));
  // The till's list of forms of payment.
  EXPECT_EQ(
      Texto(QStringLiteral("select string_agg(descricao, ',' order by posicao) from formapagamento where "
                           "nomepagamentonfce <> 'Sem pagamento' and nomepagamentonfce is not null and "
                           "exibirpdv is true")),
      QStringLiteral("Dinheiro,Cartão de Crédito,Cartão de Débito,PIX,Cupom de Troca,Crediário,Cheque"));
  // Sales on account: the on-account form in three instalments of 30 days, the cheque form, the customers
  // with their credit limit, and F9 with its reopening switched on.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(concat_ws(' ', descricao, tipotratamento, contasreceber, cheque, "
                                 "parcelas, intervalo), ',' order by posicao) from formapagamento where "
                                 "contasreceber or cheque")),
            QStringLiteral("Crediário À Prazo t f 3 30,Cheque À Vista f t 1 0"));
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(razaosocialnome || ' ' || limite::numeric(15,2) || ' ' || "
                                 "solicitasenhaprazo, ',' order by codcliente) from cliente where permitirvenderaprazo and "
                                 "razaosocialnome not like '%Demo'")),
            QStringLiteral("Maria do Crediário 500.00 false,José da Caderneta 500.00 true"));
  EXPECT_EQ(Texto(QStringLiteral("select c.pdvcontasareceber::text || ' ' || d.pdvreabrirparcelas::text from "
                                 "configuracao c, configuracao2 d")),
            u"true true");
  EXPECT_EQ(
      Texto(QStringLiteral("select permitetroco::text from formapagamento where descricao = 'Dinheiro'")),
      u"true");
  // What the payment screen asks or shows: the POS cards' authorisation number, the static PIX QR code of
  // the shop's key, the exchange coupon's number.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(descricao, ',' order by posicao) from formapagamento where "
                                 "cartaopos")),
            QStringLiteral("Cartão de Crédito,Cartão de Débito"));
  EXPECT_EQ(Texto(QStringLiteral("select pdvinformacomprovantepos::text from configuracao")), u"true");
  EXPECT_EQ(Texto(QStringLiteral("select chavepix || ' ' || exibirqrcodenatela::text from formapagamento where "
                                 "descricao = 'PIX'")),
            u"11222333000181 true");
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(descricao, ',') from formapagamento where troca")),
            u"Cupom de Troca");
  // Every product has the tax-rate row of its CTI and rate that finishing a sale takes the item's unit
  // and tax codes from (the soft drink's under tax substitution), and its row of the till's tax view.
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from produto p join aliquotaecf a on a.cti = p.cti and "
                                 "a.aliquota = coalesce(p.aliquotaicms, 0) join cfop c on c.codcfop = "
                                 "a.codcfopsaida and c.codigo = case p.cti when 'FF' then 5405 else 5102 end")),
            u"10");
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(t.unidademedida || ' ' || t.ncmcorreto || ' ' || t.cstcsosn, "
                                 "',' order by t.codproduto) from vtribprodutopdv t")),
            u"UN 09012100 102,UN 17019900 102,UN 22011000 500,KG 19059090 102,UN 21069090 102,UN 21039021 102,"
            u"UN 16024900 102,UN 22021000 500,UN 20091200 102,UN 34011190 102");
  // The soap of the buy-3-pay-2 promotion, alerted at payment.
  EXPECT_EQ(Texto(QStringLiteral("select pr.tipopromocao || ' ' || pp.leve || '/' || pp.pague || ' ' || p.preco || ' ' || "
                                 "c.pdvalertamoleveepagueefetivar::text from promocao pr join promocaoproduto pp using "
                                 "(codpromocao) join produto p using (codproduto) join codigobarra b using (codproduto) "
                                 "cross join configuracao2 c where b.codigobarra = '7890000000062' and pr.status")),
            u"Leve e Pague 3.0000/2.0000 9.0000 true");
  // The sandwich with its paid sauces and its free drink, the pack of water and the alternative code.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(g.nomegrupo || ' ' || a.tipo || ' ' || a.quantidademinima || '-' "
                                 "|| a.quantidademaxima, ',' order by a.posicao) from produtogrupoadicionais a join "
                                 "grupo g on g.codgrupo = a.codgrupo join produto p on p.codproduto = a.codproduto "
                                 "where p.descricao = 'X-Burguer'")),
            u"Molhos Demo Pago 0-2,Bebidas Demo Grátis 1-1");
  EXPECT_EQ(Texto(QStringLiteral("select fatorbaixa || ' ' || campo1 from codigobarra where codigobarra = "
                                 "'17890000000038'")),
            u"12 FARDO 12");
  EXPECT_EQ(Texto(QStringLiteral("select count(*) || ' ' || min(webservicesuf) from configuracaonfce")),
            u"1 SP");
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from configuracao2")), u"1");
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(saircomesc::text, ',') from configuracao")), u"true");
  // The settings a new shop's rows hold, though the shop's rows were made before those defaults; the guide
  // tells the consents and printouts they bring (Ctrl+I, Ctrl+M, the delivery ticket, the receipt's layout).
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws(' ', rel_largura, rel_margemtopo, rel_margemfundo, "
                                 "pdvimprimiemumalinha::text, pdvexibirdescontoacrescimoitem::text, "
                                 "senhaimportaritenspdv::text) from configuracao")),
            u"302 50 400 true true true");
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws(' ', pdv_adicionais_colunas, pdv_adicionais_linhas, "
                                 "pdvtamanhofonteprodutocupom, pdvemailssl::text, pdvreceberduasvias::text, "
                                 "pdv_senha_adm_visualizarvendas::text, pdvimprimirguiaentrega::text) "
                                 "from configuracao2")),
            u"3 2 7 true true true true");
  // The till commands' demo: customers with credit on account (one owing, one blocked), a gift list of two
  // products, F4 on.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(razaosocialnome || ' ' || limite::int || ' ' || inativo::text, "
                                 "',' order by razaosocialnome) from cliente where razaosocialnome like '%Demo'")),
            QStringLiteral("Ana Bloqueada Demo 300 true,Maria Cliente Demo 1000 false"));
  EXPECT_EQ(Texto(QStringLiteral("select sum(valor)::int from contasareceber where valorrecebido = 0")), u"150");
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from produtopresente pp join presente p using (codpresente) where "
                                 "p.nome1 = 'Joana' and p.nome2 = 'Pedro'")),
            u"2");
  EXPECT_EQ(Texto(QStringLiteral("select pdvf4alterarpreco::text from configuracao2")), u"true");
  // A delivery waiting for the till: two items, the fee of the customer's neighbourhood, a card paid ahead.
  EXPECT_EQ(Texto(QStringLiteral("select e.status || ' ' || e.taxaentrega::numeric(15, 2) || ' ' || e.taxatotalgeral::numeric(15, 2) || ' ' || "
                                 "(select count(*) from produtoentrega p where p.codentrega = e.codentrega) || ' ' || "
                                 "(select string_agg(descformapgto || ' ' || valorpago::numeric(15, 2), ',') from pagamentoparcial pp "
                                 "where pp.codentrega = e.codentrega) from entrega e join cliente c using (codcliente) "
                                 "join bairro b on upper(b.nome) = upper(c.bairro) where e.codvenda is null")),
            QStringLiteral("Fechada 6.50 60.77 2 Cartão de Crédito 20.00"));
  // The till's start check of the rates passes: a rate on CFOP 5405 (tax substitution), none on 5403.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(c.codigo::text, ',' order by c.codigo) from aliquotaecf a join "
                                 "cfop c on c.codcfop = a.codcfopsaida")),
            u"5102,5405");

  // A new password replaces the operator's one and changes nothing else.
  const QString antes = Retrato();
  const auto r3 = bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("outra"));
  EXPECT_TRUE(r3.Alterou);
  EXPECT_EQ(LinhasLogin(bv::maint::UsuarioDemo(), senha), 0);
  EXPECT_EQ(LinhasLogin(bv::maint::UsuarioDemo(), QStringLiteral("outra")), 1);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from funcionario")), u"1");
  EXPECT_EQ(Retrato().remove(QRegularExpression(QStringLiteral("funcionario=[^\n]*"))),
            QString(antes).remove(QRegularExpression(QStringLiteral("funcionario=[^\n]*"))));

  EXPECT_THROW(bv::maint::CarregaLojaDemo(Conexao(), QString()), bv::Exception);

  // With the demo's certificate the NFC-e settings sign with it and the shop issues offline; loading the
  // same certificate again changes nothing.
  const bv::maint::TCertificadoDemo cert{QByteArray("\x30\x82\x00\x01pfx", 7), QStringLiteral("senha-pfx")};
  EXPECT_TRUE(bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("outra"), cert).Alterou);
  EXPECT_EQ(Texto(QStringLiteral("select encode(certificadopfx, 'hex') || ' ' || senhapfx || ' ' || geralidtoken "
                                 "from configuracaonfce")),
            QString::fromLatin1(cert.Pfx.toHex()) + QStringLiteral(" senha-pfx 000001"));
  EXPECT_EQ(Texto(QStringLiteral("select contingenciaforcada::text || pdvvisualizarimpressoes::text from configuracao")),
            u"truetrue");
  EXPECT_FALSE(bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("outra"), cert).Alterou);

  // With the demo's SEFAZ (BV_DEMO_SEFAZ=1) a new certificate is loaded and the shop issues online.
  Conexao().ExecSQL(QStringLiteral("update configuracao set contingenciaforcada = false"));
  qputenv("BV_DEMO_SEFAZ", "1");
  const bv::maint::TCertificadoDemo outro{QByteArray("\x30\x82\x00\x02pfx", 7), QStringLiteral("senha-pfx")};
  const bool alterou = bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("outra"), outro).Alterou;
  qunsetenv("BV_DEMO_SEFAZ");
  EXPECT_TRUE(alterou);
  EXPECT_EQ(Texto(QStringLiteral("select contingenciaforcada::text || pdvvisualizarimpressoes::text from configuracao")),
            u"falsetrue");
}

TEST_F(LojaDemo, PixDinamicoDaDemonstracaoUmaVez)
{
  // As scripts/run.sh asks: the form charged at the PSP stand-in and the PIX settings naming it.
  qputenv("BV_DEMO_PIX", "1");
  qputenv("BV_DEMO_PIX_SEGREDO", "segredo-demo");
  const QString senha = QStringLiteral("outra");
  bv::maint::CarregaLojaDemo(Conexao(), senha);
  const QString depois1 = Retrato();
  EXPECT_FALSE(bv::maint::CarregaLojaDemo(Conexao(), senha).Alterou);
  EXPECT_EQ(Retrato(), depois1);
  qunsetenv("BV_DEMO_PIX");
  qunsetenv("BV_DEMO_PIX_SEGREDO");
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(descricao || ' ' || brivantpaytipo, ',') from formapagamento "
                                 "where brivantpaytipo is not null")),
            QStringLiteral("PIX Dinâmico PIX"));
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws(' ', ativo::text, psp, clientsecret) from configuracaopix")),
            QStringLiteral("true PSP Demonstração segredo-demo"));
}

TEST(NomeBanco, SoNomesSimples)
{
  for (const char* ok : {"taliscope", "t_demo_1", "_x"})
    EXPECT_TRUE(bv::maint::NomeBancoValido(QString::fromLatin1(ok))) << ok;
  for (const char* ruim : {"", "Taliscope", "1banco", "x\"; drop database postgres; --", "a b", "a-b"})
    EXPECT_FALSE(bv::maint::NomeBancoValido(QString::fromLatin1(ruim))) << ruim;
  EXPECT_FALSE(bv::maint::NomeBancoValido(QString(64, u'a')));
}

// The tool as run.sh runs it: a database that does not exist yet, then a second run.
class Ferramenta : public testing::Test {
protected:
  void SetUp() override
  {
    banco = bvtest::PgSchema().database + QStringLiteral("_ferramenta");
    Conexao().ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(banco));
  }
  void TearDown() override
  {
    Conexao().ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(banco));
  }
  int Roda(const QStringList& args, const QString& senhaDemo, QString* saida,
           const QList<std::pair<QString, QString>>& ambiente = {})
  {
    const auto& pg = bvtest::PgSchema();
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    for (const auto& [nome, valor] : ambiente)
      env.insert(nome, valor);
    env.insert(QStringLiteral("BV_DB_SENHA"), pg.password);
    env.remove(QStringLiteral("BV_DEMO_SENHA"));
    if (!senhaDemo.isEmpty()) env.insert(QStringLiteral("BV_DEMO_SENHA"), senhaDemo);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(bvtest::TempDir());
    p.start(QStringLiteral(BV_TOOL_BANCO),
            QStringList{QStringLiteral("--host"), pg.host, QStringLiteral("--porta"),
                        QString::number(pg.port), QStringLiteral("--usuario"), pg.user} +
                args);
    EXPECT_TRUE(p.waitForFinished(120000));
    *saida = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  QString banco;
};

TEST_F(Ferramenta, CriaAtualizaECarregaUmaVez)
{
  const QStringList args{QStringLiteral("--banco"), banco, QStringLiteral("--demo")};
  QString saida;
  ASSERT_EQ(Roda(args, QStringLiteral("abc123"), &saida), 0) << qPrintable(saida);
  EXPECT_TRUE(saida.contains(QStringLiteral("criado=") + banco)) << qPrintable(saida);
  EXPECT_TRUE(saida.contains(QStringLiteral("demo=carregada"))) << qPrintable(saida);
  EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("codcaixa=[1-9]")))) << qPrintable(saida);
  EXPECT_FALSE(saida.contains(QStringLiteral("abc123")));

  ASSERT_EQ(Roda(args, QStringLiteral("abc123"), &saida), 0) << qPrintable(saida);
  EXPECT_FALSE(saida.contains(QStringLiteral("criado="))) << qPrintable(saida);
  EXPECT_TRUE(saida.contains(QStringLiteral("demo=sem alteracoes"))) << qPrintable(saida);

  // --demo without the operator's password, and a name that is not a plain identifier, are refused.
  EXPECT_EQ(Roda(args, QString(), &saida), 1);
  EXPECT_TRUE(saida.contains(QStringLiteral("BV_DEMO_SENHA"))) << qPrintable(saida);
  EXPECT_EQ(
      Roda({QStringLiteral("--banco"), QStringLiteral("x\"; drop database postgres; --")}, QString(), &saida),
      1);
  EXPECT_TRUE(saida.contains(QStringLiteral("Nome de banco inválido"))) << qPrintable(saida);
}

// The employee register from the command line: the password and the consent card stored as hashes (the
// secrets only from the environment, never in the output), a till user refused without a password, and
// the release of a lock of failed tries.
TEST_F(Ferramenta, TheRegisterStoresHashesAndReleasesALock)
{
  QString saida;
  ASSERT_EQ(Roda({QStringLiteral("--banco"), banco, QStringLiteral("--demo")}, QStringLiteral("abc123"), &saida), 0)
      << qPrintable(saida);
  bv::db::Connection c;
  bvtest::SetCoordinates(c, bvtest::PgSchema());
  c.SetDatabase(banco);
  c.Connect();
  EXPECT_EQ(LinhasLogin(bv::maint::UsuarioDemo(), QStringLiteral("abc123"), c), 1) << "the demo's password is a hash";
  const QString cod = bvtest::Texto(c, QStringLiteral("select codfuncionario from funcionario"));
  // The employee locked, and the cards of two tills.
  bvtest::Executa(
      c,
      QStringLiteral("insert into tentativasenha (chave, codfuncionario, codcaixa, falhas, bloqueadoate) "
                     "values ('f' || :f, :f, 1, 0, now() + interval '1 hour'), "
                     "('c1', 0, 1, 0, now() + interval '1 hour'), ('c2', 0, 2, 3, null)"),
      {{"f", cod.toInt()}});
  const QPair<QString, QString> chave{"BV_CARTAO_CHAVE", "chave dos cartões da loja"};
  const QStringList base{QStringLiteral("--banco"), banco, QStringLiteral("--funcionario"), cod};
  const struct {
    QStringList args;
    QList<std::pair<QString, QString>> ambiente;
    int codigo;
    const char* saida;
  } casos[] = {
      {{QStringLiteral("--grava-senha")}, {{"BV_FUNCIONARIO_SENHA", "nova senha"}}, 0, "senha=gravada"},
      {{QStringLiteral("--grava-senha")}, {}, 1, "Não Pode Ficar Sem Senha"},
      {{QStringLiteral("--grava-cartao")},
       {{"BV_FUNCIONARIO_CARTAO", "70707070"}},
       1,
       "Chave dos Cartões Não Configurada"},
      {{QStringLiteral("--grava-cartao")},
       {{"BV_FUNCIONARIO_CARTAO", "70707070"}, chave},
       0,
       "cartao=gravado"},
      {{QStringLiteral("--grava-cartao")}, {{"BV_FUNCIONARIO_CARTAO", cod}, chave}, 1, "Cartão Inválido"},
      {{QStringLiteral("--grava-cartao")},
       {{"BV_FUNCIONARIO_CARTAO", "0000000" + cod}, chave},
       1,
       "Cartão Inválido"},
      {{QStringLiteral("--libera")}, {}, 0, "bloqueio=liberado"},
      {{}, {}, 1, "--funcionario precisa de"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.saida);
    EXPECT_EQ(Roda(base + caso.args, QString(), &saida, caso.ambiente), caso.codigo) << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QString::fromUtf8(caso.saida))) << qPrintable(saida);
    EXPECT_FALSE(saida.contains(QStringLiteral("nova senha")) || saida.contains(QStringLiteral("70707070")));
  }
  EXPECT_EQ(LinhasLogin(bv::maint::UsuarioDemo(), QStringLiteral("nova senha"), c), 1);
  EXPECT_TRUE(bv::senha::Confere(bvtest::Texto(c, QStringLiteral("select cartao from funcionario")),
                                 QStringLiteral("70707070")));
  EXPECT_EQ(
      bvtest::Texto(c, QStringLiteral("select string_agg(chave, ',' order by chave) from tentativasenha")),
      QStringLiteral("c1,c2"));
  // The tills locked by cards that name nobody.
  EXPECT_EQ(Roda({QStringLiteral("--banco"), banco, QStringLiteral("--libera-cartoes")}, QString(), &saida),
            0)
      << qPrintable(saida);
  EXPECT_TRUE(saida.contains(QStringLiteral("cartoes=liberados 2"))) << qPrintable(saida);
  EXPECT_EQ(bvtest::Texto(c, QStringLiteral("select count(*) from tentativasenha")), QStringLiteral("0"));
  c.Disconnect();
}

TEST_F(LojaDemo, TheRestaurantTablesAreOpenAgainAtEachLoadAndF5TakesThemOnRequest)
{
  const QString senha = QStringLiteral("senha");
  bv::maint::CarregaLojaDemo(Conexao(), senha);
  const auto mesas = [] {
    return Texto(QStringLiteral(
        "select string_agg(m.nome || ':' || m.status || ':' || p.fechado || ':' || p.valortotalnf::numeric(10,2) || ':' "
        "|| (select count(*) from produtopedido pp where pp.codpedido = p.codpedido), ' ' order by m.nome) from mesa m "
        "join pedido p on p.codpedido = m.codpedido where m.nome in ('1', 'Varanda 2', '21')"));
  };
  EXPECT_EQ(mesas(), QStringLiteral("1:ABERTA:true:29.88:2 21:ABERTA:false:29.88:2 Varanda 2:ABERTA:true:29.88:2"));
  // Table 1 imported (freed, its order billed): the next load opens it with a new order.
  Conexao().ExecSQL(QStringLiteral("update pedido set codvenda = null, fechado = true where codpedido = (select "
                                   "codpedido from mesa where nome = '1'); update mesa set status = 'LIVRE' where "
                                   "nome = '1'"));
  const QString pedidos = Texto(QStringLiteral("select count(*) from pedido"));
  bv::maint::CarregaLojaDemo(Conexao(), senha);
  EXPECT_EQ(mesas(), QStringLiteral("1:ABERTA:true:29.88:2 21:ABERTA:false:29.88:2 Varanda 2:ABERTA:true:29.88:2"));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from pedido")).toInt(), pedidos.toInt() + 1);
  EXPECT_EQ(Texto(QStringLiteral("select importardavretaguarda::text from configuracao")), u"true");
  qputenv("BV_DEMO_MESAS", "1");
  bv::maint::CarregaLojaDemo(Conexao(), senha);
  qunsetenv("BV_DEMO_MESAS");
  EXPECT_EQ(Texto(QStringLiteral("select importardavretaguarda || ' ' || importarcomandamesabalcao || ' ' || "
                                 "pdvimportacomandarapida || ' ' || tipomesa from configuracao")),
            u"false true true true");
  bv::maint::CarregaLojaDemo(Conexao(), senha);
  EXPECT_EQ(Texto(QStringLiteral("select importardavretaguarda::text from configuracao")), u"true");
}

// Every product of the demo, the pharmacy's too, carries what the item's fiscal check asks: a known NCM,
// its CTI and CFOP.
TEST_F(LojaDemo, EveryProductOfThePharmacyDemoPassesTheFiscalFields)
{
  qputenv("BV_DEMO_FARMACIA", "1");
  bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha"));
  qunsetenv("BV_DEMO_FARMACIA");
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from produto where descricao like '%comp'")), u"2");
  EXPECT_EQ(Texto(QStringLiteral(
                "select coalesce(string_agg(p.descricao, ', ' order by p.descricao), '') from produto p where "
                "not p.inativo and (p.cti is null or coalesce(p.codcfop, 0) <= 0 or not exists (select 1 from ncm "
                "n where n.ncm = p.ncm))")),
            QString());
}

// Every product of every demo shop carries a classification its documents may use, the default of its NCM.
TEST_F(LojaDemo, EveryDemoProductCarriesTheDefaultClassificationOfItsNcm)
{
  for (const char* loja : {"BV_DEMO_FARMACIA", "BV_DEMO_MESAS", "BV_DEMO_KIOSK", "BV_DEMO_TOQUE"}) {
    SCOPED_TRACE(loja);
    qputenv(loja, "1");
    bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha"));
    qunsetenv(loja);
  }
  EXPECT_GE(Texto(QStringLiteral("select count(*) from produto")).toInt(), 10);
  EXPECT_EQ(Texto(QStringLiteral(
                "select coalesce(string_agg(p.descricao, ', ' order by p.descricao), '') from produto p where "
                "p.cclasstrib_nfce is distinct from rt_cclasstrib_padrao(p.ncm, true) or "
                "p.cclasstrib_nfe is distinct from rt_cclasstrib_padrao(p.ncm, false) or not exists (select 1 "
                "from rt_cclasstrib c where c.cclasstrib = p.cclasstrib_nfce and c.indnfce)")),
            QString());
  EXPECT_EQ(Texto(QStringLiteral("select cclasstrib_nfce from produto where ncm = '09012100' limit 1")), u"200003");
}

// Each product of the demo sells under the NCM of its own kind, the classification its NCM gives and the
// codes of its ICMS (the soft drink and the mineral water under tax substitution, with their CEST);
// "Crediário" is declared as the store's credit.
// A shop loaded when they copied the coffee's is mended by the next load.
TEST_F(LojaDemo, EachDemoProductHasTheNcmOfItsKindAndCrediarioIsTheStoresCredit)
{
  const struct {
    const char* descricao;
    const char* ncm;
    const char* csosn;
    const char* cfop;
    const char* cclasstrib; // NFC-e and NF-e
  } produtos[] = {
      {"Café Torrado 500g", "09012100", "102", "5102", "200003"},
      {"Água Mineral 500ml", "22011000", "500", "5405", "000001"},
      {"X-Burguer", "21069090", "102", "5102", "000001"},
      {"Maionese Verde", "21039021", "102", "5102", "000001"},
      {"Bacon Extra", "16024900", "102", "5102", "000001"},
      {"Refrigerante Lata", "22021000", "500", "5405", "000001"},
      {"Suco Natural", "20091200", "102", "5102", "200034"},
      {"Sabonete Erva-Doce 90g", "34011190", "102", "5102", "200035"},
  };
  const auto confere = [&] {
    for (const auto& p : produtos) {
      SCOPED_TRACE(p.descricao);
      EXPECT_EQ(Texto(QStringLiteral("select p.ncm || ' ' || p.csosn || ' ' || c.codigo || ' ' || p.cclasstrib_nfce || "
                                     "' ' || p.cclasstrib_nfe || ' ' || (select count(*) from ncm n where n.ncm = p.ncm) "
                                     "from produto p inner join cfop c on c.codcfop = p.codcfop where p.descricao = :d"),
                      {{"d", QString::fromUtf8(p.descricao)}}),
                QStringLiteral("%1 %2 %3 %4 %4 1")
                    .arg(QLatin1String(p.ncm), QLatin1String(p.csosn), QLatin1String(p.cfop),
                         QLatin1String(p.cclasstrib)));
    }
    EXPECT_EQ(Texto(QStringLiteral("select string_agg(descricao || ' ' || cti || ' ' || cest, ',' order by cest) "
                                   "from produto where cest is not null")),
              QString::fromUtf8("Água Mineral 500ml FF 0300500,Refrigerante Lata FF 0301100"));
    const QString credito = Texto(QStringLiteral("select nomepagamentonfce from formapagamento where descricao = "
                                                 "'Crediário'"));
    EXPECT_EQ(TFuncoesUteis::StrToFormaPagamentoNFCe(credito), kit::fpCreditoLoja) << credito.toStdString();
  };
  bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha"));
  confere();

  // As an earlier load left them.
  bvtest::sql::Executa(QStringLiteral(
      "update produto set ncm = '09012100', cst = '102', csosn = '102', cti = 'TTT', cest = null, codcfop = (select "
      "codcfop from cfop where codigo = 5102) where descricao in ('X-Burguer', 'Maionese Verde', 'Bacon Extra', "
      "'Refrigerante Lata', 'Suco Natural', 'Sabonete Erva-Doce 90g');"
      "update produto set cst = '102', csosn = '102', cti = 'TTT', cest = null, codcfop = (select codcfop from cfop "
      "where codigo = 5102) where descricao = 'Água Mineral 500ml';"
      "update formapagamento set nomepagamentonfce = 'Crédito Loja' where descricao = 'Crediário'"));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from produto where ncm = '09012100' and cclasstrib_nfce = '200003' "
                                 "and descricao <> 'Café Torrado 500g'")),
            u"6");
  EXPECT_TRUE(bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha")).Alterou);
  confere();
  EXPECT_FALSE(bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha")).Alterou);
}

// A sold batch goes into the NFC-e with its purchase date as the date of manufacture (dFab, required) and
// its validity: every demo batch carries both, also in a database a load left without the purchase date.
TEST_F(LojaDemo, EveryBatchOfThePharmacyDemoCarriesTheDatesOfItsNfceEntry)
{
  qputenv("BV_DEMO_FARMACIA", "1");
  bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha"));
  Conexao().ExecSQL(QStringLiteral("update loteproduto set datacompra = null where numerolote = 'CZ-2026A'"));
  bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha"));
  qunsetenv("BV_DEMO_FARMACIA");
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(numerolote || ':' || (datacompra < current_date)::text || ':' "
                                 "|| (datavalidade > current_date)::text, ' ' order by numerolote) from loteproduto")),
            QStringLiteral("CZ-2026A:true:true CZ-2026B:true:true"));
}

// The kiosk's three payment buttons take the TEF form (credit and debit) and the dynamic PIX, as
// scripts/run.sh loads the demo: a kiosk has no operator to type a POS terminal's authorisation.
TEST_F(LojaDemo, TheKioskPaysByTefAndTheDynamicPix)
{
  for (const char* v : {"BV_DEMO_KIOSK", "BV_DEMO_TEF", "BV_DEMO_PIX"})
    qputenv(v, "1");
  bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha"));
  for (const char* v : {"BV_DEMO_KIOSK", "BV_DEMO_TEF", "BV_DEMO_PIX"})
    qunsetenv(v);
  const auto forma = [](const char* coluna) {
    return Texto(QStringLiteral("select f.descricao || ' ' || f.tef from configuracao2 c join formapagamento f on "
                                "f.codformapagamento = c.%1").arg(QLatin1String(coluna)));
  };
  EXPECT_EQ(forma("pdvcomandatouchfpcredito"), QStringLiteral("Cartão TEF Débito true"));
  EXPECT_EQ(forma("pdvcomandatouchfpdebito"), QStringLiteral("Cartão TEF Débito true"));
  EXPECT_EQ(forma("pdvcomandatouchfppix"), QStringLiteral("PIX Dinâmico false"));
}

// Another till of the same shop (scripts/run.sh with BV_CAIXA=2): till "002" on an NFC-e series of its own
// beside till "001", each kept by a second load; a number outside 1 to 99 is refused.
TEST_F(LojaDemo, AnotherTillHasItsOwnNumberAndSeries)
{
  const QString senha = QStringLiteral("senha");
  const auto um = bv::maint::CarregaLojaDemo(Conexao(), senha);
  const auto dois = bv::maint::CarregaLojaDemo(Conexao(), senha, {}, 2);
  EXPECT_NE(dois.CodCaixa, um.CodCaixa);
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(c.numerocaixa || ' ' || c.status || ' ' || m.modelo || '/' || "
                                 "m.serie, ',' order by c.numerocaixa) from caixa c join modeloserie m on "
                                 "m.codmodeloserie = c.codmodeloserie")),
            QStringLiteral("001 Livre 65/1,002 Livre 65/2"));
  const auto outraVez = bv::maint::CarregaLojaDemo(Conexao(), senha, {}, 2);
  EXPECT_FALSE(outraVez.Alterou);
  EXPECT_EQ(outraVez.CodCaixa, dois.CodCaixa);
  EXPECT_EQ(bv::maint::CarregaLojaDemo(Conexao(), senha).CodCaixa, um.CodCaixa);
  for (const int n : {0, 100})
    EXPECT_THROW(bv::maint::CarregaLojaDemo(Conexao(), senha, {}, n), bv::Exception) << n;
  Conexao().ExecSQL(QStringLiteral("delete from caixa where numerocaixa = '002'; delete from modeloserie where "
                                   "modelo = '65' and serie = '2'"));
}

// With every statement logged by the server, the certificate's password reaches the shop's settings but
// not the server's log: not in a statement, not as a parameter.
TEST_F(LojaDemo, ASenhaDoCertificadoNaoFicaNoRegistroDoServidor)
{
  const QString marca = QString::number(QDateTime::currentMSecsSinceEpoch());
  const QString senhaPfx = QStringLiteral("PfxXq7z-") + marca.right(9); // the column holds 20
  bvtest::Executa(Conexao(), QStringLiteral("set log_statement = 'all'"));
  bvtest::Texto(Conexao(), QStringLiteral("select 'marca-%1'::text").arg(marca));
  bv::maint::CarregaLojaDemo(Conexao(), QStringLiteral("senha-demo-1"),
                             {QByteArray("pfx da loja"), senhaPfx});
  bvtest::Executa(Conexao(), QStringLiteral("reset log_statement"));
  EXPECT_EQ(Texto(QStringLiteral("select senhapfx from configuracaonfce")), senhaPfx);
  const QString log =
      Texto(QStringLiteral("select pg_read_file(current_setting('data_directory') || '/../postgres.log')"));
  ASSERT_TRUE(log.contains(QStringLiteral("marca-") + marca)) << "the server's statement log is read";
  EXPECT_FALSE(log.contains(senhaPfx));
}

} // namespace

} // namespace test_demo
