#include "maintenance/uAtualizacao.h"

#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ini/IniFiles.h"
#include "frame/bvConexoesAntecipadas.h"
#include "frame/bvPrograma.h"
#include "frame/uCadastroFuncionario.h"
#include "platform/rtl/bvLog.h"
#include "maintenance/bvGanchosAtualizacao.h"

TDMAtualizacao* DMAtualizacao = nullptr;
bv::maint::IStatusAtualizacao* FStatusAtualizacao = nullptr;

namespace {

std::unique_ptr<TDMAtualizacao> g_dm;

// Each statement commits on its own: without waiting for the disk on every commit the update takes a
// fraction of the time, and a crash of the server can only lose the last steps together with their
// stored number (the log is written in order), so they run again at the next login. Set only where steps
// run: a start with nothing to update spends no round trip on it.
void ConexaoRapida(bv::db::Connection& c)
{
  try {
    c.ExecSQL(QStringLiteral("set synchronous_commit to off"));
  } catch (...) {
  }
}
std::unique_ptr<bv::maint::IStatusAtualizacao> g_status;

// Reads the stored version of the first row: -1 when empty or null. A text that is not a number (blanks
// only included) raises.
void LeVersao(TDMAtualizacao& dm)
{
  dm.QVersaoBanco.Close();
  dm.QVersaoBanco.Open();
  const QString v = dm.QVersaoBanco.IsEmpty()
                        ? QString()
                        : dm.QVersaoBanco.FieldByName(QStringLiteral("versaobanco")).AsString();
  dm.VersaoAtual = v.isEmpty() ? -1 : bv::StrToInt(v);
}

void GravaVersao(TDMAtualizacao& dm, int versao)
{
  dm.QVersaoBanco.Edit(); // on an empty table this adds the row
  dm.QVersaoBanco.FieldByName(QStringLiteral("versaobanco")).SetAsString(QString::number(versao));
  dm.QVersaoBanco.Post();
}

// Steps that landed deleting rows of a table the shop's other programs share. While such a step runs, a
// delete of the update's own session leaves that table's rows where they are; other sessions are not
// touched. A table that does not exist yet holds no shared rows.
struct TEtapaQueApaga {
  const char* Etapa;
  const char* Tabela;
};
constexpr TEtapaQueApaga kEtapasQueApagam[] = {{"0008-empresa-numeracao.sql", "config"}};

const char* TabelaPreservada(const QString& etapa)
{
  for (const TEtapaQueApaga& e : kEtapasQueApagam)
    if (etapa == QLatin1String(e.Etapa)) return e.Tabela;
  return nullptr;
}

void PreservaLinhas(bv::db::Connection& c, const char* tabela)
{
  c.ExecSQL(QStringLiteral(
      "create or replace function preserva_linhas_atualizacao() returns trigger language plpgsql as $$ "
      "begin if current_setting('taliscope.preserva_linhas', true) = 'on' then return null; end if; "
      "return old; end; $$"));
  c.ExecSQL(QStringLiteral(
                "do $$ begin if to_regclass('%1') is not null then "
                "drop trigger if exists tg_preserva_linhas_atualizacao on %1; "
                "create trigger tg_preserva_linhas_atualizacao before delete on %1 for each row "
                "execute function preserva_linhas_atualizacao(); end if; end; $$")
                .arg(QLatin1String(tabela)));
  c.ExecSQL(QStringLiteral("select set_config('taliscope.preserva_linhas', 'on', false)"));
}

void LiberaLinhas(bv::db::Connection& c, const char* tabela)
{
  c.ExecSQL(QStringLiteral("select set_config('taliscope.preserva_linhas', 'off', false)"));
  c.ExecSQL(QStringLiteral("do $$ begin if to_regclass('%1') is not null then "
                           "drop trigger if exists tg_preserva_linhas_atualizacao on %1; end if; end; $$")
                .arg(QLatin1String(tabela)));
  c.ExecSQL(QStringLiteral("drop function if exists preserva_linhas_atualizacao()"));
}

// The program's own step, after the scripts: the employees' passwords still kept as typed become their
// hashes, which only the program makes. It runs at every update and finds nothing to do once done; a
// password another writer stores as typed later is turned at the next start.
void ConverteSenhas(bv::db::Connection& c)
{
  try {
    TCadastroFuncionario::ConverteSenhas(c);
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("ConverteSenhas"), bv::ExceptionMessage(e));
  }
}

// Runs the steps after the stored version, storing each number as soon as its script has run. When the
// rows of a step's table cannot be kept, the update stops before that step.
void ExecutaEtapasSql(TDMAtualizacao& dm, bv::maint::IStatusAtualizacao* status)
{
  const int n = dm.AtualizacaoBanco1.ListaAtualizacoes.Count();
  if (dm.VersaoAtual >= n - 1) return;
  ConexaoRapida(dm.ConnectLocal);
  if (status) {
    status->Mostrar();
    status->SetStatus(QStringLiteral("Atualizando Banco de Dados"));
    status->SetPosicao(0);
    status->SetMaximo(n);
  }
  struct Oculta {
    bv::maint::IStatusAtualizacao* s;
    ~Oculta()
    {
      if (s) s->Ocultar();
    }
  } oculta{status};
  for (int i = dm.VersaoAtual + 1; i < n; ++i) {
    if (status) {
      status->SetStatus(QStringLiteral("Atualizando Banco de Dados Etapa : %1 De : %2").arg(i).arg(n - 1));
      status->SetPosicao(i);
      status->ProcessaMensagens();
    }
    dm.EtapaEmExecucao = i;
    // Read before anything of the step runs: a script that cannot be read stops the update there.
    const QStringList& script = dm.AtualizacaoBanco1.ListaAtualizacoes[i].Script();
    const char* preservada = TabelaPreservada(dm.AtualizacaoBanco1.ListaAtualizacoes[i].Nome);
    if (preservada) PreservaLinhas(dm.ConnectLocal, preservada);
    dm.QExecutaComando.Clear();
    dm.QExecutaComando.SQL() = script;
    try {
      dm.QExecutaComando.Execute();
    } catch (...) {
      // Whatever the script did, the step counts as applied.
    }
    if (preservada) LiberaLinhas(dm.ConnectLocal, preservada);
    GravaVersao(dm, i);
    dm.VersaoAtual = i;
  }
  dm.EtapaEmExecucao = -1;
}

void ExecutaEtapas(TDMAtualizacao& dm, bv::maint::IStatusAtualizacao* status)
{
  ExecutaEtapasSql(dm, status);
  ConverteSenhas(dm.ConnectLocal);
}

} // namespace

namespace {

void CriaModuloAtualizacao()
{
  if (!g_dm) {
    g_dm = std::make_unique<TDMAtualizacao>();
    DMAtualizacao = g_dm.get();
  }
}

// The database named in arquivo.ini, as the update connects to it.
bv::app::TAlvoConexao LeAlvo()
{
  const bv::ini::TIniFile ini(bv::app::ArquivoIni());
  bv::app::TAlvoConexao a;
  a.Servidor = ini.ReadString(QStringLiteral("bd"), QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  a.Banco = ini.ReadString(QStringLiteral("bd"), QStringLiteral("nome"), QStringLiteral("taliscope"));
  a.Senha = ini.ReadString(QStringLiteral("dadosbanco"), QStringLiteral("senha"),
                           bv::maint::ConfigAtualizacao().SenhaPadraoBanco);
  const QString criptografada =
      ini.ReadString(QStringLiteral("dadosbanco"), QStringLiteral("criptografada"), QString());
  a.Usuario = ini.ReadString(QStringLiteral("dadosbanco"), QStringLiteral("login"), QStringLiteral("postgres"));
  const QString porta =
      ini.ReadString(QStringLiteral("dadosbanco"), QStringLiteral("porta"), QStringLiteral("5432"));
  if (criptografada == u"SIM") a.Senha = bv::maint::DesembaralhaSenha(a.Senha);
  a.Porta = porta.trimmed();
  return a;
}

} // namespace

void AntecipaConexaoAtualizacao()
{
  try {
    CriaModuloAtualizacao();
    const bv::app::TAlvoConexao a = LeAlvo();
    bv::db::Connection& c = DMAtualizacao->ConnectLocal;
    c.Disconnect();
    bv::app::DefineAlvo(c, a);
    bv::app::AntecipaConexao(c);
  } catch (...) {
    // The update reads the same again when it runs, and fails there.
  }
}

void CriaObjetosAtualizacao()
{
  try {
    CriaModuloAtualizacao();
    if (!g_status) {
      if (bv::maint::ganchos::NovoStatusAtualizacao) g_status = bv::maint::ganchos::NovoStatusAtualizacao();
      FStatusAtualizacao = g_status.get();
    }
    const auto& cfg = bv::maint::ConfigAtualizacao();
    if (!cfg.NuvemServidor.isEmpty()) {
      try {
        g_dm->ConnectNuvem.Disconnect();
        g_dm->ConnectNuvem.SetServer(cfg.NuvemServidor);
        g_dm->ConnectNuvem.SetPort(cfg.NuvemPorta);
        g_dm->ConnectNuvem.SetUsername(cfg.NuvemUsuario);
        g_dm->ConnectNuvem.SetPassword(cfg.NuvemSenha);
        g_dm->ConnectNuvem.Connect();
      } catch (...) {
      }
      g_dm->ConnectNuvem.Disconnect();
    }
  } catch (...) {
  }
}

void LiberaObjetosAtualizacao()
{
  DMAtualizacao = nullptr;
  FStatusAtualizacao = nullptr;
  g_status.reset();
  g_dm.reset();
}

bool ConectaBancoAtualizacao()
{
  TDMAtualizacao& dm = *DMAtualizacao;
  const auto cedo = bv::app::ReclamaConexao(dm.ConnectLocal);
  const bv::app::TAlvoConexao a = LeAlvo();
  if (cedo && bv::app::NoAlvo(dm.ConnectLocal, a)) {
    if (*cedo) std::rethrow_exception(*cedo);
  } else {
    dm.ConnectLocal.Disconnect();
    bv::app::DefineAlvo(dm.ConnectLocal, a);
    dm.ConnectLocal.Connect();
  }
  LeVersao(dm);
  return true;
}

void AtualizaBancoDados()
{
  if (!DMAtualizacao) return;
  try {
    if (ConectaBancoAtualizacao()) ExecutaEtapas(*DMAtualizacao, FStatusAtualizacao);
  } catch (...) {
    // An unreachable database, a missing configuracao or a failed store ends the update quietly.
  }
  try {
    DMAtualizacao->QVersaoBanco.Close();
    DMAtualizacao->ConnectLocal.Disconnect();
  } catch (...) {
  }
}

void VerificaAtualizacao()
{
  try {
    CriaObjetosAtualizacao();
    AtualizaBancoDados();
  } catch (...) {
  }
}

namespace bv::maint {

namespace {
QByteArray Embaralha(QByteArray valor)
{
  const QByteArray chave = ConfigAtualizacao().ChaveSenha.toUtf8();
  if (chave.isEmpty())
    throw bv::Exception(QStringLiteral("Senha criptografada sem chave configurada na instalação"));
  for (qsizetype i = 0; i < valor.size(); ++i) {
    const char k = chave[i % chave.size()];
    if (valor[i] != k) valor[i] = char(valor[i] ^ k);
  }
  return valor;
}
} // namespace

QString DesembaralhaSenha(const QString& armazenada)
{
  const auto r = QByteArray::fromBase64Encoding(armazenada.trimmed().toLatin1(),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!r) throw bv::Exception(QStringLiteral("Senha criptografada inválida no arquivo.ini"));
  return QString::fromUtf8(Embaralha(*r));
}

QString EmbaralhaSenha(const QString& senha)
{
  return QString::fromLatin1(Embaralha(senha.toUtf8()).toBase64());
}

int CriaBancoAtualizado(const QString& servidor, int porta, const QString& usuario, const QString& senha,
                        const QString& banco, int* comandosComFalha)
{
  TDMAtualizacao dm;
  dm.ConnectLocal.SetServer(servidor);
  dm.ConnectLocal.SetPort(porta);
  dm.ConnectLocal.SetUsername(usuario);
  dm.ConnectLocal.SetPassword(senha);
  dm.ConnectLocal.SetDatabase(banco);
  dm.ConnectLocal.Connect();
  ConexaoRapida(dm.ConnectLocal);

  TScriptExecutor bootstrap;
  bootstrap.SetConnection(&dm.ConnectLocal);
  bootstrap.SQL() = ScriptBootstrap().split(u'\n');
  bootstrap.Execute(); // no OnError: the first failure raises

  LeVersao(dm);
  ExecutaEtapas(dm, nullptr);
  LeVersao(dm);
  const int versao = dm.VersaoAtual;
  if (comandosComFalha) *comandosComFalha = dm.ComandosComFalha;
  dm.QVersaoBanco.Close();
  dm.ConnectLocal.Disconnect();
  return versao;
}

} // namespace bv::maint
