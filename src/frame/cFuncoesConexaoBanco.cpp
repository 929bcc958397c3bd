#include "frame/cFuncoesConexaoBanco.h"

#include "entities/config/bvChavesConfig.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFiles.h"
#include "frame/bvConexoesAntecipadas.h"
#include "frame/bvInstalacao.h"
#include "frame/bvPrograma.h"
#include "frame/dbDMConexao.h"
#include "frame/uDM1.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "frame/bvGanchos.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

void Reabre(bv::db::Query& q)
{
  q.Close();
  q.Open();
}

TDM1& Modulo()
{
  if (!DM1) throw bv::Exception(QStringLiteral("O módulo de dados principal não foi criado"));
  return *DM1;
}

TDMConexao& Conexao()
{
  if (!DMConexao) throw bv::Exception(QStringLiteral("O módulo de conexão não foi criado"));
  return *DMConexao;
}

// The working connection DMConexao.DBPostgres, created when missing, set to ZConnection1's target.
bv::db::Connection& PreparaDBPostgres()
{
  if (!DMConexao) new TDMConexao(QCoreApplication::instance());
  bv::db::Connection& destino = Conexao().DBPostgres;
  const bv::db::Connection& origem = Modulo().ZConnection1;
  destino.Disconnect();
  destino.SetDatabase(origem.Database());
  destino.SetPort(origem.Port());
  destino.SetPassword(origem.Password());
  destino.SetServer(origem.Server());
  destino.SetUsername(origem.Username());
  return destino;
}

// Connects `principal` and the working connection (to the same target) at once, the working one on a
// thread of its own, so that both log-ins wait on the server together; true when the working one is
// connected. Its failure is left to AtivarDB, which connects it again with its messages; the error
// handler, which shows a message, is off while the thread runs. With the statement monitor on (the
// performance log) the two connect one after the other, as its log is written from one thread.
bool ConectaJuntas(bv::db::Connection& principal)
{
  bv::db::Connection& trabalho = PreparaDBPostgres();
  if (bv::db::Connection::MonitorActive()) {
    principal.Connect();
    return false;
  }
  TDMConexao& cx = Conexao();
  trabalho.SetOnError(nullptr);
  bool conectou = false;
  std::thread t([&trabalho, &conectou] {
    try {
      trabalho.Connect();
      conectou = true;
    } catch (...) {
    }
  });
  const auto termina = [&] {
    t.join();
    trabalho.SetOnError([&cx](const std::exception& e) { cx.DBPostgresError(e); });
  };
  try {
    principal.Connect();
  } catch (...) {
    termina();
    trabalho.Disconnect();
    throw;
  }
  termina();
  return conectou;
}

// The database of arquivo.ini as ConectarBanco connects to it.
bv::app::TAlvoConexao LeAlvoBanco()
{
  const bv::ini::TIniFile ini(bv::app::ArquivoIni());
  const bool offline = TFuncoesUteis::LeIni(QStringLiteral("PDVOFFLINE"), QStringLiteral("OFFLINE")) == u"SIM" &&
                       TFuncoesUteis::LeIni(QStringLiteral("PDVOFFLINE"), QStringLiteral("OPERAOFFLINE")) == u"SIM";
  const bv::app::TLoginBanco login = bv::app::LoginBancoInstalacao();
  bv::app::TAlvoConexao a;
  a.Servidor = offline ? QStringLiteral("localhost")
                       : ini.ReadString(QStringLiteral("bd"), QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  a.Banco = ini.ReadString(QStringLiteral("bd"), QStringLiteral("nome"), QStringLiteral("taliscope"));
  a.Usuario = login.Usuario;
  a.Senha = login.Senha;
  a.Porta = login.Porta;
  return a;
}

// `principal` to `alvo` and the working connection to the same target, both connected: by the early
// connects when they went there, else together here (ConectaJuntas). True when the working one is
// connected.
bool ConectaAoAlvo(bv::db::Connection& principal, const bv::app::TAlvoConexao& alvo)
{
  const auto cedo = bv::app::ReclamaConexao(principal);
  std::optional<std::exception_ptr> cedoTrabalho;
  if (DMConexao) cedoTrabalho = bv::app::ReclamaConexao(DMConexao->DBPostgres);
  if (cedo && cedoTrabalho) {
    bv::db::Connection& trabalho = DMConexao->DBPostgres;
    if (bv::app::NoAlvo(principal, alvo) && bv::app::NoAlvo(trabalho, alvo)) {
      if (*cedo) {
        trabalho.Disconnect();
        std::rethrow_exception(*cedo);
      }
      return !*cedoTrabalho;
    }
  }
  principal.Disconnect();
  bv::app::DefineAlvo(principal, alvo);
  return ConectaJuntas(principal);
}

// AtivarDB; `reabreConfiguracao` false where the caller reopens the settings right after (the start);
// `conectada` where the caller has just connected DBPostgres to ZConnection1's target.
void Ativa(int32_t CodFuncionario, bool reabreConfiguracao, bool conectada = false);

} // namespace

bv::app::TLoginBanco bv::app::LoginBancoInstalacao()
{
  const bv::ini::TIniFile ini(ArquivoIni());
  TLoginBanco r;
  r.Usuario = ini.ReadString(QStringLiteral("dadosbanco"), QStringLiteral("login"), QStringLiteral("postgres"));
  r.Senha = ini.ReadString(QStringLiteral("dadosbanco"), QStringLiteral("senha"), ConfigInstalacao().SenhaBancoPadrao);
  r.Porta = ini.ReadString(QStringLiteral("dadosbanco"), QStringLiteral("porta"), QStringLiteral("5432"));
  return r;
}

void AntecipaConexoesBanco()
{
  try {
    const bv::app::TAlvoConexao alvo = LeAlvoBanco();
    TDM1& dm = Modulo();
    dm.ZConnection1.Disconnect();
    bv::app::DefineAlvo(dm.ZConnection1, alvo);
    bv::db::Connection& trabalho = PreparaDBPostgres();
    bv::app::AntecipaConexao(dm.ZConnection1);
    bv::app::AntecipaConexao(trabalho);
  } catch (const std::exception&) {
    // ConectarBanco reads the same again and reports the failure.
  }
  if (bv::ganchos::AntecipaAtualizacao) bv::ganchos::AntecipaAtualizacao();
}

bool ConectarBanco()
{
  TFuncoesUteis::Carregando(TCInicio);
  TFuncoesUteis::TextoCarregando(QStringLiteral("Conectando ao banco de dados..."));
  try {
    const bv::app::TAlvoConexao alvo = LeAlvoBanco();
    TDM1& dm = Modulo();
    const bool trabalhoConectado = ConectaAoAlvo(dm.ZConnection1, alvo);
    TFuncoesUteis::SetBancoIndisponivel(false);

    // The settings and the emitter are read once, by ReabreConfiguracaoCaixa at its end.
    Ativa(0, false, trabalhoConectado);
    if (bv::ganchos::ReabreConfiguracaoCaixa)
      bv::ganchos::ReabreConfiguracaoCaixa();
    else
      bv::app::ReabreConfiguracaoCaixaPadrao();
    // The emitter, the empty current sale and the colours in one round trip.
    for (bv::db::Query* q : {&dm.TabEmitente, &dm.TabVenda, &dm.TabCores}) q->Close();
    dm.TabVenda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(0);
    bv::db::Pipeline().Open(dm.TabEmitente).Open(dm.TabVenda).Open(dm.TabCores).Run();
    if (DMOperador) {
      DMOperador->EnviarEmail = nullptr;
      if (bv::ganchos::EnviarFechamentoEmail)
        DMOperador->EnviarEmail = [](int codmovimento, const QString& anexo) {
          bv::ganchos::EnviarFechamentoEmail(codmovimento, anexo);
        };
    }
    TFuncoesUteis::Carregando(TCFim);
    return true;
  } catch (const std::exception& e) {
    TFuncoesUteis::SetBancoIndisponivel(true);
    TFuncoesUteis::Carregando(TCFim);
    // The driver's own text goes to the error log; the operator reads the start-up's messages.
    TFuncoesUteis::RegistraLogSemFalha(QStringLiteral("ConexaoBanco"), QStringLiteral("ConectarBanco"),
                                       bv::ExceptionMessage(e));
    const QString falha = QStringLiteral("Não foi possível estabelecer conexão com o Banco de dados!");
    const QString texto = TFuncoesUteis::MensagemOperador(e, falha);
    if (texto != falha) TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
    TFuncoesUteis::ExibeMensagem(falha, TAPressioneESC);
    return false;
  }
}

void AbreDadosTelaVenda()
{
  try {
    if (bv::ganchos::AtualizaListaProdutos) bv::ganchos::AtualizaListaProdutos();
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("AtualizaListaProdutos"), bv::ExceptionMessage(e), QStringLiteral("ConexaoBanco"));
  }
}

void AtivarDB(int32_t CodFuncionario)
{
  Ativa(CodFuncionario, true);
}

namespace {

void Ativa(int32_t CodFuncionario, bool reabreConfiguracao, bool conectada)
{
  try {
    if (!conectada) PreparaDBPostgres().Connect();
    TDMConexao& cx = Conexao();

    auto& q = cx.QFuncionarioLogado;
    q.Close();
    q.DeleteWhere();
    q.AddWhere(QStringLiteral("codfuncionario = ") + QString::number(CodFuncionario));
    // The employee, the tax-reform switch and the settings in one round trip.
    if (reabreConfiguracao)
      ReabreJuntas({&q, &cx.QAtivaRegras, &cx.QConfiguracao, &cx.TabEmitente});
    else
      ReabreJuntas({&q, &cx.QAtivaRegras});

    // The settings read before the switch was turned on are read again.
    if (AtivaRegrasReformaAutomatico(bv::Date(), false) && reabreConfiguracao) ReabreConfiguracao();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QStringLiteral("ConexaoBanco"), QStringLiteral("AtivarDB"),
                                       bv::ExceptionMessage(e));
    TFuncoesUteis::ExibeMensagem(
        TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro de Conexão com o Banco de Dados")),
        TAPressioneESC);
  }
}

} // namespace

void ReabreConfiguracao(std::initializer_list<bv::db::Query*> junto)
{
  TDMConexao& cx = Conexao();
  std::vector<bv::db::Query*> datasets(junto);
  datasets.push_back(&cx.QConfiguracao);
  datasets.push_back(&cx.TabEmitente);
  ReabreJuntas(datasets);
}

void ReabreJuntas(std::initializer_list<bv::db::Query*> datasets)
{
  ReabreJuntas(std::vector<bv::db::Query*>(datasets));
}

void ReabreJuntas(const std::vector<bv::db::Query*>& datasets)
{
  // One pipeline per connection, in the order of their first dataset.
  std::vector<bv::db::Pipeline> pipelines;
  std::vector<bv::db::Query*> resto(datasets);
  while (!resto.empty()) {
    bv::db::Connection* c = resto.front()->GetConnection();
    bv::db::Pipeline& p = pipelines.emplace_back();
    std::vector<bv::db::Query*> outros;
    for (bv::db::Query* q : resto) {
      if (q->GetConnection() != c) {
        outros.push_back(q);
        continue;
      }
      q->Close();
      p.Open(*q);
    }
    resto = std::move(outros);
  }
  // Each connection's pipeline runs while the one before it waits for its answers: their servers work at
  // once.
  std::function<void(size_t)> corre = [&](size_t k) {
    if (k + 1 == pipelines.size())
      pipelines[k].Run();
    else
      pipelines[k].Run([&corre, k] { corre(k + 1); });
  };
  if (!pipelines.empty()) corre(0);
}

bool AtivaRegrasReformaAutomatico(TDate Hoje, bool le)
{
  auto& q = Conexao().QAtivaRegras;
  if (le || !q.Active()) Reabre(q);
  if (q.IsEmpty()) return false;
  if (q.FieldByName(QStringLiteral("ativourtautomatico")).AsBoolean()) return false;
  if (Hoje < bv::EncodeDate(2026, 1, 1)) return false;
  if (q.FieldByName(QStringLiteral("ativaregrasreforma")).AsBoolean()) return false;
  q.Edit();
  q.FieldByName(QStringLiteral("ativaregrasreforma")).SetAsBoolean(true);
  q.FieldByName(QStringLiteral("ativourtautomatico")).SetAsBoolean(true);
  q.Post();
  q.ApplyUpdates();
  return true;
}

bool ConfigurarBalanca()
{
  bool integrada = false;
  try {
    integrada = bv::config::Logico(Modulo().TabConfiguracao, "balancaintegrada");
  } catch (const std::exception&) {
    integrada = false;
  }
  if (!integrada) return false;
  TFuncoesUteis::Carregando(TCInicio);
  TFuncoesUteis::TextoCarregando(QStringLiteral("Configurando Balança..."));
  bool ativa = false;
  try {
    if (bv::ganchos::ConfiguraBalanca) bv::ganchos::ConfiguraBalanca();
    ativa = DM1->balancacaixa && DM1->balancacaixa->Ativo();
  } catch (const std::exception&) {
    ativa = false;
  }
  TFuncoesUteis::Carregando(TCFim);
  return ativa;
}

namespace bv::app {

void ReabreConfiguracaoCaixaPadrao()
{
  TDM1& dm = Modulo();
  ReabreConfiguracao({&dm.TabConfiguracao, &dm.TabConfiguracao2});
}

} // namespace bv::app
