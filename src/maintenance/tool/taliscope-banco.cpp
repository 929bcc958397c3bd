// taliscope-banco: creates the shop database when missing, brings it to the program's schema and, with
// --demo, loads the demo shop; with --funcionario, the employee register's credentials: the password, the
// consent card (stored as hashes) and the release of a lock of failed tries. Passwords and card numbers
// come from the environment only (BV_DB_SENHA for the database server, BV_DEMO_SENHA for the demo operator,
// BV_FUNCIONARIO_SENHA and BV_FUNCIONARIO_CARTAO for the employee), so they never show in the process list.
#include "frame/bvInstalacao.h"
#include "frame/bvTentativasSenha.h"
#include "frame/uCadastroFuncionario.h"
#include "maintenance/tool/bvLojaDemo.h"
#include "maintenance/uAtualizacao.h"
#include "platform/db/Connection.h"

#include <QFile>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <exception>

namespace {

void Escreve(const QString& linha)
{
  std::fputs(qUtf8Printable(linha + u'\n'), stdout);
  std::fflush(stdout);
}

// The shop database the tool just brought up to date.
void Conecta(bv::db::Connection& c, const bv::maint::TDestinoBanco& d)
{
  c.SetServer(d.Servidor);
  c.SetPort(d.Porta);
  c.SetUsername(d.Usuario);
  c.SetPassword(d.Senha);
  c.SetDatabase(d.Banco);
  c.Connect();
}

int Falha(const QString& mensagem)
{
  std::fputs(qUtf8Printable(QStringLiteral("taliscope-banco: ") + mensagem + u'\n'), stderr);
  return 1;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("taliscope-banco"));

  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral(
      "Cria o banco quando falta, atualiza-o com as etapas do programa e, com --demo, carrega a loja de "
      "demonstração; com --funcionario, grava a senha ou o cartão de um funcionário (como resumo) ou o "
      "libera de um bloqueio por tentativas; com --libera-cartoes, libera os cartões bloqueados nos "
      "caixas.\nSenhas pelo ambiente: BV_DB_SENHA (servidor), BV_DEMO_SENHA (operador da demonstração), "
      "BV_FUNCIONARIO_SENHA e BV_FUNCIONARIO_CARTAO (funcionário), BV_CARTAO_CHAVE (a chave dos cartões, a "
      "mesma de [cartao] chave do instalacao.ini)."));
  p.addHelpOption();
  const QCommandLineOption host({QStringLiteral("H"), QStringLiteral("host")}, QStringLiteral("Servidor."),
                                QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption porta({QStringLiteral("p"), QStringLiteral("porta")}, QStringLiteral("Porta."),
                                 QStringLiteral("porta"), QStringLiteral("5432"));
  const QCommandLineOption usuario({QStringLiteral("U"), QStringLiteral("usuario")},
                                   QStringLiteral("Usuário do servidor."), QStringLiteral("usuario"),
                                   QStringLiteral("postgres"));
  const QCommandLineOption banco({QStringLiteral("d"), QStringLiteral("banco")}, QStringLiteral("Banco."),
                                 QStringLiteral("banco"), QStringLiteral("taliscope"));
  const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Carrega a loja de demonstração."));
  const QCommandLineOption caixa(QStringLiteral("caixa"),
                                 QStringLiteral("Número do caixa da demonstração (de 1 a 99; outro caixa da mesma loja)."),
                                 QStringLiteral("numero"), QStringLiteral("1"));
  const QCommandLineOption funcionario(QStringLiteral("funcionario"),
                                       QStringLiteral("Código do funcionário do cadastro."), QStringLiteral("codigo"));
  const QCommandLineOption gravaSenha(QStringLiteral("grava-senha"),
                                      QStringLiteral("Grava a senha do funcionário (BV_FUNCIONARIO_SENHA)."));
  const QCommandLineOption gravaCartao(
      QStringLiteral("grava-cartao"),
      QStringLiteral("Grava o número do cartão de liberação do funcionário, sem o prefixo (BV_FUNCIONARIO_CARTAO; "
                     "vazio remove o cartão)."));
  const QCommandLineOption libera(QStringLiteral("libera"),
                                  QStringLiteral("Libera o funcionário bloqueado por tentativas de senha."));
  const QCommandLineOption liberaCartoes(
      QStringLiteral("libera-cartoes"),
      QStringLiteral("Libera os caixas bloqueados por cartões que não são de ninguém."));
  p.addOptions({host, porta, usuario, banco, demo, caixa, funcionario, gravaSenha, gravaCartao, libera,
                liberaCartoes});
  p.process(app);
  if (!p.positionalArguments().isEmpty())
    return Falha(QStringLiteral("argumento desconhecido: ") + p.positionalArguments().first());

  bv::maint::TDestinoBanco d;
  d.Servidor = p.value(host);
  bool ok = false;
  d.Porta = p.value(porta).toInt(&ok);
  if (!ok || d.Porta <= 0 || d.Porta > 65535)
    return Falha(QStringLiteral("porta inválida: ") + p.value(porta));
  d.Usuario = p.value(usuario);
  d.Banco = p.value(banco);
  d.Senha = qEnvironmentVariable("BV_DB_SENHA");
  const QString senhaDemo = qEnvironmentVariable("BV_DEMO_SENHA");
  if (p.isSet(demo) && senhaDemo.isEmpty())
    return Falha(QStringLiteral("--demo precisa da senha do operador em BV_DEMO_SENHA"));
  int codFuncionario = 0;
  if (p.isSet(funcionario)) {
    codFuncionario = p.value(funcionario).toInt(&ok);
    if (!ok || codFuncionario < 1) return Falha(QStringLiteral("funcionário inválido: ") + p.value(funcionario));
    if (!p.isSet(gravaSenha) && !p.isSet(gravaCartao) && !p.isSet(libera))
      return Falha(QStringLiteral("--funcionario precisa de --grava-senha, --grava-cartao ou --libera"));
  } else if (p.isSet(gravaSenha) || p.isSet(gravaCartao) || p.isSet(libera)) {
    return Falha(QStringLiteral("informe o funcionário com --funcionario"));
  }
  const int numeroCaixa = p.value(caixa).toInt(&ok);
  if (!ok || numeroCaixa < 1 || numeroCaixa > 99) return Falha(QStringLiteral("caixa inválido: ") + p.value(caixa));

  try {
    if (bv::maint::CriaBancoSeAusente(d)) Escreve(QStringLiteral("criado=") + d.Banco);
    int falhas = 0;
    const int versao =
        bv::maint::CriaBancoAtualizado(d.Servidor, d.Porta, d.Usuario, d.Senha, d.Banco, &falhas);
    Escreve(QStringLiteral("versao=%1").arg(versao));
    if (falhas > 0)
      return Falha(QStringLiteral("%1 comandos das etapas falharam (veja o log de erros)").arg(falhas));
    if (p.isSet(demo)) {
      bv::db::Connection c;
      Conecta(c, d);
      // The demo's test certificate: a PKCS#12 file named by BV_DEMO_PFX, its password in BV_DEMO_PFX_SENHA.
      bv::maint::TCertificadoDemo cert;
      const QString pfx = qEnvironmentVariable("BV_DEMO_PFX");
      if (!pfx.isEmpty()) {
        QFile f(pfx);
        if (!f.open(QIODevice::ReadOnly))
          return Falha(QStringLiteral("certificado %1 não pôde ser lido: %2").arg(pfx, f.errorString()));
        cert.Pfx = f.readAll();
        cert.Senha = qEnvironmentVariable("BV_DEMO_PFX_SENHA");
      }
      const auto r = bv::maint::CarregaLojaDemo(c, senhaDemo, cert, numeroCaixa);
      c.Disconnect();
      Escreve(QStringLiteral("codcaixa=%1").arg(r.CodCaixa));
      Escreve(QStringLiteral("usuario=") + bv::maint::UsuarioDemo());
      Escreve(r.Alterou ? QStringLiteral("demo=carregada") : QStringLiteral("demo=sem alteracoes"));
    }
    if (codFuncionario > 0) {
      bv::db::Connection c;
      Conecta(c, d);
      if (p.isSet(gravaSenha)) {
        TCadastroFuncionario::GravaSenha(c, codFuncionario, qEnvironmentVariable("BV_FUNCIONARIO_SENHA"));
        Escreve(QStringLiteral("senha=gravada"));
      }
      if (p.isSet(gravaCartao)) {
        bv::app::ConfigInstalacao().ChaveCartao = qEnvironmentVariable("BV_CARTAO_CHAVE");
        const QString cartao = qEnvironmentVariable("BV_FUNCIONARIO_CARTAO");
        TCadastroFuncionario::GravaCartao(c, codFuncionario, cartao);
        Escreve(cartao.trimmed().isEmpty() ? QStringLiteral("cartao=removido") : QStringLiteral("cartao=gravado"));
      }
      if (p.isSet(libera)) {
        TCadastroFuncionario::Libera(c, codFuncionario);
        Escreve(QStringLiteral("bloqueio=liberado"));
      }
      c.Disconnect();
    }
    if (p.isSet(liberaCartoes)) {
      bv::db::Connection c;
      Conecta(c, d);
      Escreve(QStringLiteral("cartoes=liberados %1").arg(bv::senha::TTentativas::LiberaCartoes(c)));
      c.Disconnect();
    }
  } catch (const std::exception& e) {
    return Falha(QString::fromUtf8(e.what()));
  }
  return 0;
}
