#include "frame/uLoginRegras.h"

#include "entities/company/Controller.Emitente.h"
#include "entities/config/bvChavesConfig.h"
#include "frame/bvConexoesAntecipadas.h"
#include "frame/bvEncerramento.h"
#include "frame/bvGanchos.h"
#include "frame/bvSenha.h"
#include "frame/bvTentativasSenha.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uVerificaCaixa.h"
#include "persistence/bvLinha.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <vector>

namespace {

// An employee the login may let in: found by user name (and then checked by password) or by key.
struct TLinhaFuncionarioLogin final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codfuncionario = 0;
  QString Senha;
  bool Administrador = false;
  bool Inativo = false;
  QString Tipousuario;
};

// The till's own user of a touch-comanda till or a kiosk (QSenhaFuncionario): by key, never a password.
struct TLinhaUsuarioAutomatico final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codfuncionario = 0;
  QString Usuario;
};

} // namespace

const bv::EntityMeta& TLinhaUsuarioAutomatico::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaUsuarioAutomatico>("uLoginRegras.TLinhaUsuarioAutomatico")
                                       .prop(BV_MEMBRO(Codfuncionario))
                                       .prop(BV_MEMBRO(Usuario))
                                       .build();
  return m;
}

const bv::EntityMeta& TLinhaFuncionarioLogin::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaFuncionarioLogin>("uLoginRegras.TLinhaFuncionarioLogin")
                                       .prop(BV_MEMBRO(Codfuncionario))
                                       .prop(BV_MEMBRO(Senha))
                                       .prop(BV_MEMBRO(Administrador))
                                       .prop(BV_MEMBRO(Inativo))
                                       .prop(BV_MEMBRO(Tipousuario))
                                       .build();
  return m;
}

namespace {

// The error log, never raising: a log that cannot be written goes to the debug output.
void Registra(const QString& Funcao, const QString& Erro)
{
  TFuncoesUteis::RegistraLogSemFalha(QString(), Funcao, Erro);
}

TDM1& Modulo()
{
  if (!DM1) throw bv::Exception(QStringLiteral("O módulo de dados principal não foi criado"));
  return *DM1;
}

// A column of the open till row; null without one.
const bv::db::Field* CampoCaixa(const char* nome)
{
  if (!DM1 || !DM1->QCaixa.Active() || DM1->QCaixa.IsEmpty()) return nullptr;
  return DM1->QCaixa.FindField(QString::fromLatin1(nome));
}

int IntCaixa(const char* nome)
{
  const bv::db::Field* f = CampoCaixa(nome);
  return f ? f->AsInteger() : 0;
}

bool BoolConfiguracao(bv::config::TChaveLogica chave)
{
  return bv::config::Logico(Modulo().TabConfiguracao, chave);
}

// TController_Configuracao2.TefSmartpos as the settings row the opening has just read holds it.
bool TefSmartpos()
{
  return bv::config::Logico(Modulo().TabConfiguracao2, "tefsmartpos");
}

// As stored; a shop without its emitter raises, and the payment route is not made.
QString CnpjCpfEmitente()
{
  return TController_Emitente::GetCnpjCpf(Modulo().GetConn());
}

// The card-payment and PIX objects into TDM1; true when the payment route is ready. A card-payment object
// that cannot be made (the shop's document unreadable) is logged, and the PIX object is made all the same.
bool CriaPagamentos()
{
  TDM1& dm = Modulo();
  const int codcaixa = IntCaixa("codcaixa");
  bool cartao = true;
  try {
    if (TefSmartpos()) {
      if (bv::ganchos::NewTefSmartposApi) dm.bvTef = bv::ganchos::NewTefSmartposApi(codcaixa, CnpjCpfEmitente());
    } else if (bv::ganchos::NewTefApi) {
      dm.bvTef = bv::ganchos::NewTefApi(codcaixa);
    }
  } catch (const std::exception& e) {
    cartao = false;
    Registra(QStringLiteral("FormShow.TEF"), bv::ExceptionMessage(e));
  }
  if (bv::ganchos::NewPixCD) {
    dm.bvPixCD = bv::ganchos::NewPixCD();
    if (dm.bvPixCD) dm.bvPixCD->Inicializa();
  }
  return cartao && dm.bvTef && dm.bvTef->Inicializa();
}

TResultadoLogin Recusa(const QString& Mensagem)
{
  return {false, Mensagem};
}

} // namespace

TAberturaLogin TLoginRegras::Abre()
{
  TAberturaLogin a;
  // The early connects nobody took (an end before them) are ended on every path.
  struct TEncerraAntecipadas {
    ~TEncerraAntecipadas()
    {
      try {
        bv::app::EncerraConexoesAntecipadas();
      } catch (...) {
      }
    }
  } encerra;
  try {
    if (bv::ganchos::PossuiAtualizacaoAPI && bv::ganchos::PossuiAtualizacaoAPI() && bv::ganchos::ChamaAtualizador)
      bv::ganchos::ChamaAtualizador(QString());
  } catch (const std::exception& e) {
    Registra(QStringLiteral("FormShow.Atualizacao"), bv::ExceptionMessage(e));
  }
  try {
    if (DM1 && bv::ganchos::VersaoPrograma) DM1->VersaoApp = bv::ganchos::VersaoPrograma();
    // The log-ins wait on the server while the loading window is painted and the update runs.
    AntecipaConexoesBanco();
    // One loading window for the update and the connection: ConectarBanco shows it again (the window
    // shown is reused) and shuts it on every path.
    TFuncoesUteis::Carregando(TCInicio);
    try {
      if (bv::ganchos::VerificaAtualizacao) bv::ganchos::VerificaAtualizacao();
    } catch (const std::exception& e) {
      Registra(QStringLiteral("FormShow.VerificaAtualizacao"), bv::ExceptionMessage(e));
    }

    a.Banco = ConectarBanco();
    a.NFCe = bv::app::VerificaCaixa();
    if (bv::app::EncerramentoSolicitado()) {
      a.Encerrar = true;
      return a;
    }
    if (!a.Banco) return a;
    a.Balanca = ConfigurarBalanca();
    try {
      a.TEF = CriaPagamentos();
    } catch (const std::exception& e) {
      a.TEF = false;
      Registra(QStringLiteral("FormShow.TEF"), bv::ExceptionMessage(e));
    }
  } catch (const std::exception& e) {
    Registra(QStringLiteral("FormShow"), bv::ExceptionMessage(e));
  }
  return a;
}

namespace {

const char* const kIncorretos = "Usuário ou senha incorretos!";

// The employees of that user name, or the one of that key; the stored password is read only to be checked
// here.
std::vector<TLinhaFuncionarioLogin> Funcionarios(const QString* Usuario, int32_t CodFuncionario)
{
  bv::db::Query q(Modulo().GetConn());
  q.SetSQL(QStringLiteral("select codfuncionario, coalesce(senha, '') as senha, administrador, "
                          "inativo, coalesce(tipousuario, '') as tipousuario from funcionario where ") +
           (Usuario ? QStringLiteral("usuario = :usuario") : QStringLiteral("codfuncionario = :codfuncionario")) +
           QStringLiteral(" order by codfuncionario"));
  if (Usuario)
    q.ParamByName(QStringLiteral("usuario")).SetAsString(*Usuario);
  else
    q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(CodFuncionario);
  q.Open();
  return bv::LeLinhas<TLinhaFuncionarioLogin>(q);
}

// The checks after the password (or the till's own user): active, not a back-office user, the supervisor
// rule; then the logged user's dataset by key, the working database, the product list and the
// dashboard outbox.
TResultadoLogin Entra(const TLinhaFuncionarioLogin& f)
{
  TDM1& dm = Modulo();
  if (f.Inativo) return Recusa(QStringLiteral("Usuário Inativo!"));
  if (f.Tipousuario == u"Retaguarda") return Recusa(QStringLiteral("Tipo Usuário não Permitido!"));
  const int codfuncionario = f.Codfuncionario;
  const int abriu = IntCaixa("codfuncionarioaberturadia");
  if (BoolConfiguracao("pdvabrirsomenteoperadoraberto") && abriu > 0 && codfuncionario != abriu &&
      BoolConfiguracao("supervisor")) {
    if (!f.Administrador)
      return Recusa(QStringLiteral("Atenção: Usuário Informado Não Confere com o Operador Aberto no Momento e "
                                   "Não é um Administrador."));
    dm.BloqueadoSomenteFechamento = true;
  }
  auto& q = dm.QFuncionario;
  q.Close();
  q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(codfuncionario);
  q.Open();
  AtivarDB(codfuncionario);
  AbreDadosTelaVenda();
  if (bv::ganchos::DashboardIniciar) bv::ganchos::DashboardIniciar();
  return {true, {}};
}

TResultadoLogin Falhou(const std::exception& e, const QString& Funcao)
{
  Registra(Funcao, bv::ExceptionMessage(e));
  return Recusa(TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro de Conexão com o Banco de Dados")));
}

} // namespace

TResultadoLogin TLoginRegras::Logar(const QString& Usuario, const QString& Senha)
{
  return Logar(Usuario, Senha, {});
}

TResultadoLogin TLoginRegras::Logar(const QString& Usuario, const QString& Senha, const bv::senha::TLimite& Limite)
{
  try {
    TDM1& dm = Modulo();
    dm.BloqueadoSomenteFechamento = false;
    bv::senha::TTentativas tentativas(*dm.GetConn(), IntCaixa("codcaixa"), Limite);
    const QString formulario = QStringLiteral("TFLogin");
    auto funcionarios = Funcionarios(&Usuario, 0);
    // A user name nobody has is answered as a known one: a hash is checked, its failures are counted and
    // locked alike, with the same messages.
    // Every try holds its place before its hash is checked, so tries at several tills at once never pass the
    // bound; only the failures are counted.
    if (funcionarios.empty()) {
      const auto t = tentativas.TomaUsuario(Usuario);
      if (!t.Bloqueio.isEmpty()) return Recusa(t.Bloqueio);
      bv::senha::ConfereNinguem(Senha);
      const QString b = tentativas.Recusada(t, formulario);
      return Recusa(b.isEmpty() ? QString::fromUtf8(kIncorretos) : b);
    }
    // A locked employee is not checked at all: his password answers nothing until the lock ends.
    struct TLivre {
      TLinhaFuncionarioLogin Funcionario;
      bv::senha::TTentativas::TTentativa Tentativa;
      bool Confere = false;
    };
    std::vector<TLivre> livres;
    QString bloqueio;
    for (auto& f : funcionarios) {
      auto t = tentativas.Toma(f.Codfuncionario);
      if (t.Bloqueio.isEmpty())
        livres.push_back({std::move(f), std::move(t)});
      else
        bloqueio = t.Bloqueio;
    }
    if (livres.empty()) return Recusa(bloqueio);
    // An empty password is a failure as a wrong one is; a stored value that is no hash costs one too.
    size_t conferem = 0;
    for (auto& l : livres) {
      const auto& f = l.Funcionario;
      const bool confere =
          bv::senha::EhHash(f.Senha) ? bv::senha::Confere(f.Senha, Senha) : bv::senha::ConfereNinguem(Senha);
      l.Confere = confere && !Senha.isEmpty();
      if (l.Confere) ++conferem;
    }
    // Two employees of the same name and password are no login, and no guess at either.
    if (conferem > 1) {
      for (const auto& l : livres) tentativas.Devolve(l.Tentativa);
      return Recusa(QString::fromUtf8(kIncorretos));
    }
    if (conferem == 0) {
      for (const auto& l : livres) {
        const QString b = tentativas.Recusada(l.Tentativa, formulario);
        if (!b.isEmpty()) bloqueio = b;
      }
      return Recusa(!bloqueio.isEmpty() && (livres.size() <= 1) ? bloqueio : QString::fromUtf8(kIncorretos));
    }
    // The others of the same name were not the one meant.
    const TLivre* entra = nullptr;
    for (const auto& l : livres) {
      if (l.Confere)
        entra = &l;
      else
        tentativas.Devolve(l.Tentativa);
    }
    tentativas.Sucesso(entra->Funcionario.Codfuncionario);
    return Entra(entra->Funcionario);
  } catch (const std::exception& e) {
    return Falhou(e, QStringLiteral("Logar"));
  }
}

TResultadoLogin TLoginRegras::LogarFuncionario(int32_t CodFuncionario)
{
  try {
    Modulo().BloqueadoSomenteFechamento = false;
    const auto f = Funcionarios(nullptr, CodFuncionario);
    if (f.size() != 1) return Recusa(QString::fromUtf8(kIncorretos));
    return Entra(f.front());
  } catch (const std::exception& e) {
    return Falhou(e, QStringLiteral("Logar"));
  }
}

std::optional<TUsuarioAutomatico> TLoginRegras::UsuarioAutomatico()
{
  try {
    const bv::db::Field* comanda = CampoCaixa("pdvcomandatouch");
    if (!(comanda && comanda->AsBoolean()) && !TFuncoesUteis::ModoAutoAtendimento()) return std::nullopt;
    auto& q = Modulo().QSenhaFuncionario;
    q.Close();
    q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(IntCaixa("pdvusuariopadrao"));
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    const auto l = bv::LeLinha<TLinhaUsuarioAutomatico>(q);
    return TUsuarioAutomatico{l.Codfuncionario, l.Usuario};
  } catch (const std::exception& e) {
    Registra(QStringLiteral("tmLoginTimer"), bv::ExceptionMessage(e));
    return std::nullopt;
  }
}

TResultadoLogin TLoginRegras::MenuFiscal(bool Banco)
{
  if (!bv::ganchos::AbreConfiguracaoMinima) return Recusa(QStringLiteral("Função Não Disponível!"));
  try {
    bv::ganchos::AbreConfiguracaoMinima(Banco);
    return {};
  } catch (const std::exception& e) {
    Registra(QStringLiteral("AbreConfiguracaoMinima"), bv::ExceptionMessage(e));
    return Recusa(bv::ExceptionMessage(e));
  }
}
