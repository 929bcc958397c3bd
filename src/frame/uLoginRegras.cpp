#include "frame/uLoginRegras.h"

#include "entities/config/Controller.Configuracao2.h"
#include "entities/config/bvChavesConfig.h"
#include "frame/bvEncerramento.h"
#include "frame/bvGanchos.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uVerificaCaixa.h"
#include "persistence/bvLinha.h"
#include "platform/db/Field.h"

namespace {

// The logged user's row as the login checks it (QFuncionario).
struct TLinhaFuncionarioLogin final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codfuncionario = 0;
  bool Administrador = false;
  bool Inativo = false;
  QString Tipousuario;
};

// The default user's name and password (QSenhaFuncionario).
struct TLinhaSenhaLogin final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Usuario;
  QString Senha;
};

} // namespace

const bv::EntityMeta& TLinhaFuncionarioLogin::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaFuncionarioLogin>("uLoginRegras.TLinhaFuncionarioLogin")
                                       .prop(BV_MEMBRO(Codfuncionario))
                                       .prop(BV_MEMBRO(Administrador))
                                       .prop(BV_MEMBRO(Inativo))
                                       .prop(BV_MEMBRO(Tipousuario))
                                       .build();
  return m;
}

const bv::EntityMeta& TLinhaSenhaLogin::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaSenhaLogin>("uLoginRegras.TLinhaSenhaLogin")
                                       .prop(BV_MEMBRO(Usuario))
                                       .prop(BV_MEMBRO(Senha))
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

QString CnpjCpfEmitente()
{
  bv::db::Query& e = Modulo().TabEmitente;
  if (!e.Active() || e.IsEmpty()) return {};
  return e.FieldByName(QStringLiteral("cnpjcpf")).AsString();
}

// The card-payment and PIX objects into TDM1; true when the payment route is ready.
bool CriaPagamentos()
{
  TDM1& dm = Modulo();
  const int codcaixa = IntCaixa("codcaixa");
  if (TController_Configuracao2::TefSmartpos()) {
    if (bv::ganchos::NewTefSmartposApi) dm.bvTef = bv::ganchos::NewTefSmartposApi(codcaixa, CnpjCpfEmitente());
  } else if (bv::ganchos::NewTefApi) {
    dm.bvTef = bv::ganchos::NewTefApi(codcaixa);
  }
  if (bv::ganchos::NewPixCD) {
    dm.bvPixCD = bv::ganchos::NewPixCD();
    if (dm.bvPixCD) dm.bvPixCD->Inicializa();
  }
  return dm.bvTef && dm.bvTef->Inicializa();
}

TResultadoLogin Recusa(const QString& Mensagem)
{
  return {false, Mensagem};
}

} // namespace

TAberturaLogin TLoginRegras::Abre()
{
  TAberturaLogin a;
  try {
    if (bv::ganchos::PossuiAtualizacaoAPI && bv::ganchos::PossuiAtualizacaoAPI() && bv::ganchos::ChamaAtualizador)
      bv::ganchos::ChamaAtualizador(QString());
  } catch (const std::exception& e) {
    Registra(QStringLiteral("FormShow.Atualizacao"), bv::ExceptionMessage(e));
  }
  try {
    if (DM1 && bv::ganchos::VersaoPrograma) DM1->VersaoApp = bv::ganchos::VersaoPrograma();
    TFuncoesUteis::Carregando(TCInicio);
    try {
      if (bv::ganchos::VerificaAtualizacao) bv::ganchos::VerificaAtualizacao();
    } catch (const std::exception& e) {
      Registra(QStringLiteral("FormShow.VerificaAtualizacao"), bv::ExceptionMessage(e));
    }
    TFuncoesUteis::Carregando(TCFim);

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

TResultadoLogin TLoginRegras::Logar(const QString& Usuario, const QString& Senha)
{
  try {
    TDM1& dm = Modulo();
    auto& q = dm.QFuncionario;
    q.Close();
    q.ParamByName(QStringLiteral("usuario")).SetAsString(Usuario);
    q.ParamByName(QStringLiteral("senha")).SetAsString(Senha);
    q.Open();
    dm.BloqueadoSomenteFechamento = false;
    if (q.RecordCount() != 1) return Recusa(QStringLiteral("Usuário ou senha incorretos!"));
    const auto f = bv::LeLinha<TLinhaFuncionarioLogin>(q);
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
    AtivarDB(codfuncionario);
    if (bv::ganchos::DashboardIniciar) bv::ganchos::DashboardIniciar();
    return {true, {}};
  } catch (const std::exception& e) {
    Registra(QStringLiteral("Logar"), bv::ExceptionMessage(e));
    return Recusa(TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro de Conexão com o Banco de Dados")));
  }
}

std::optional<TCredenciaisLogin> TLoginRegras::UsuarioAutomatico()
{
  try {
    const bv::db::Field* comanda = CampoCaixa("pdvcomandatouch");
    if (!(comanda && comanda->AsBoolean()) && !TFuncoesUteis::ModoAutoAtendimento()) return std::nullopt;
    auto& q = Modulo().QSenhaFuncionario;
    q.Close();
    q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(IntCaixa("pdvusuariopadrao"));
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    const auto l = bv::LeLinha<TLinhaSenhaLogin>(q);
    return TCredenciaisLogin{l.Usuario, l.Senha};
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
