// The prompts of the helper routines: the one-value prompt and the administrator's consent.
#include "frame/uFuncoesUteis.h"

#include "entities/config/bvChavesConfig.h"
#include "frame/bvEstacaoFrame.h"
#include "frame/bvInstalacao.h"
#include "frame/bvSenha.h"
#include "frame/bvTentativasSenha.h"
#include "persistence/bvLinha.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>
#include <optional>

bool TFuncoesUteis::ObterCampo(const QString& Titulo, const QString& Rotulo, QString& Valor, int TamanhoMaximo,
                               int TamanhoMinimo, TCOperacaoCampo Operacao)
{
  if (bv::frame::IEstacaoFrame* e = bv::frame::EstacaoFrame()) e->TecladoMouseBloqueado() = false;
  bv::ui::PedidoCampo p;
  p.Titulo = Titulo;
  p.Rotulo = Rotulo;
  p.Operacao = Operacao;
  p.TamanhoMaximo = std::max(TamanhoMaximo, 0);
  if (!Valor.isEmpty()) {
    const double numero = Operacao == tcDouble ? bv::StrToFloatDef(Valor, 0) : 0;
    if (numero > 0)
      p.ValorInicial = numero;
    else
      p.Texto = Valor;
  }
  if (TamanhoMinimo > 0) {
    p.Valida = [TamanhoMinimo](const QString& texto) {
      if (texto.trimmed().size() >= TamanhoMinimo) return QString();
      return QStringLiteral("O Tamanho Mínimo para este campo e: ") + QString::number(TamanhoMinimo);
    };
  }
  QString texto;
  if (!bv::ui::GetPresenter()->ObterCampo(p, texto)) {
    Valor.clear();
    return false;
  }
  Valor = texto.trimmed();
  return true;
}

namespace {

bv::frame::IEstacaoFrame& Estacao()
{
  bv::frame::IEstacaoFrame* e = bv::frame::EstacaoFrame();
  if (!e) throw bv::Exception(QStringLiteral("O módulo de dados principal não foi criado"));
  return *e;
}

bv::db::Connection& Conexao()
{
  return Estacao().Conexao();
}

// An employee of the consent's list (QListaUsuariosAdm).
struct TLinhaUsuarioAutorizacao final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codfuncionario = 0;
  QString Nome;
  bool Administrador = false;
  bool Inativo = false;
};

// An employee who may answer the consent, with his stored password or card hash (checked here only).
struct Funcionario final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codigo = 0;
  QString Segredo;
  bool Administrador = false;
  bool Inativo = false;
};

// The till row's keys the consent's record names.
struct TLinhaCaixaAutorizacao final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codcaixa = 0;
  QString Codvenda;
};

} // namespace

const bv::EntityMeta& TLinhaUsuarioAutorizacao::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaUsuarioAutorizacao>("uFuncoesUteis.Prompts.TLinhaUsuarioAutorizacao")
          .prop(BV_MEMBRO(Codfuncionario))
          .prop(BV_MEMBRO(Nome))
          .prop(BV_MEMBRO(Administrador))
          .prop(BV_MEMBRO(Inativo))
          .build();
  return m;
}

const bv::EntityMeta& Funcionario::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Funcionario>("uFuncoesUteis.Prompts.Funcionario")
                                       .prop(BV_MEMBRO(Codigo))
                                       .prop(BV_MEMBRO(Segredo))
                                       .prop(BV_MEMBRO(Administrador))
                                       .prop(BV_MEMBRO(Inativo))
                                       .build();
  return m;
}

const bv::EntityMeta& TLinhaCaixaAutorizacao::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaCaixaAutorizacao>("uFuncoesUteis.Prompts.TLinhaCaixaAutorizacao")
                                       .prop(BV_MEMBRO(Codcaixa))
                                       .prop(BV_MEMBRO(Codvenda))
                                       .build();
  return m;
}

namespace {

const char* const kSqlQListaUsuariosAdm =
    "select f.codfuncionario, f.nome, f.administrador, f.inativo from funcionario f order by f.nome, f.codfuncionario";

// A flag of the shop's settings as its row holds it now (read on every use).
bool ConfiguracaoAgora(bv::config::TChaveLogica chave)
{
  const bool c2 = chave->Tabela == bv::config::TTabelaConfig::Configuracao2;
  bv::db::Query q(&Conexao());
  q.SetSQL(QStringLiteral("select %1 from %2 order by codconfiguracao limit 1")
               .arg(QLatin1String(chave->Nome), c2 ? QLatin1String("configuracao2") : QLatin1String("configuracao")));
  q.Open();
  return bv::config::Logico(q, chave);
}

// The employees the consent lists (QListaUsuariosAdm): by name, without the inactive ones while
// naoexibir_usuario_inativo is set; only administrators for Tipo 0 (and the one operator who may answer
// too), picked from the list as its filter does.
std::vector<bv::ui::UsuarioAutorizacao> Usuarios(bool SoAdministradores, int32_t Operador)
{
  bv::db::Query QListaUsuariosAdm(&Conexao());
  QListaUsuariosAdm.SetSQL(QString::fromLatin1(kSqlQListaUsuariosAdm));
  if (ConfiguracaoAgora("naoexibir_usuario_inativo")) QListaUsuariosAdm.AddWhere(QStringLiteral("f.inativo = false"));
  QListaUsuariosAdm.Open();
  std::vector<bv::ui::UsuarioAutorizacao> r;
  for (const auto& u : bv::LeLinhas<TLinhaUsuarioAutorizacao>(QListaUsuariosAdm))
    if (!SoAdministradores || u.Administrador || (Operador > 0 && u.Codfuncionario == Operador))
      r.push_back({u.Codfuncionario, u.Nome});
  return r;
}

// The employee of that code (his password is checked by TTentativas).
std::vector<Funcionario> Le(int32_t Codigo)
{
  bv::db::Query q(&Conexao());
  q.SetSQL(QStringLiteral(
      "select codfuncionario as codigo, '' as segredo, administrador, inativo from funcionario "
      "where codfuncionario = :codfuncionario"));
  q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(Codigo);
  q.Open();
  return bv::LeLinhas<Funcionario>(q);
}

// The employee whose card has that number, with the card's hash: found by the card's keyed digest, at the
// cost of one hash check whatever the number of cards. A card saved before cards had digests is checked
// against its hash and gets its digest when it matches.
std::optional<Funcionario> PorCartao(const QString& Numero, const QString& Resumo)
{
  bv::db::Query q(&Conexao());
  q.SetSQL(QStringLiteral(
      "select codfuncionario as codigo, cartao as segredo, administrador, inativo from funcionario "
      "where cartaochave = :resumo"));
  q.ParamByName(QStringLiteral("resumo")).SetAsString(Resumo);
  q.Open();
  if (!q.IsEmpty()) return bv::LeLinha<Funcionario>(q);
  q.Close();
  q.SetSQL(QStringLiteral(
      "select codfuncionario as codigo, cartao as segredo, administrador, inativo from funcionario "
      "where coalesce(cartao, '') <> '' and cartaochave is null order by codfuncionario"));
  q.Open();
  const auto antigos = bv::LeLinhas<Funcionario>(q);
  if (antigos.empty()) bv::senha::ConfereNinguem(Numero);
  for (const auto& f : antigos)
    if (bv::senha::Confere(f.Segredo, Numero)) {
      bv::db::Query u(&Conexao());
      u.SetSQL(QStringLiteral("update funcionario set cartaochave = :resumo where codfuncionario = :f"));
      u.ParamByName(QStringLiteral("resumo")).SetAsString(Resumo);
      u.ParamByName(QStringLiteral("f")).SetAsInteger(f.Codigo);
      u.ExecSQL();
      return f;
    }
  return std::nullopt;
}

TLinhaCaixaAutorizacao CaixaAtual()
{
  try {
    bv::db::Query& c = Estacao().LinhaCaixa();
    if (c.Active() && !c.IsEmpty()) return bv::LeLinha<TLinhaCaixaAutorizacao>(c);
  } catch (const std::exception&) {
    // A station without its till row records the consent without it.
  }
  return {};
}

bool Recusa(const QString& texto)
{
  TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  return false;
}

bool Recusa(const char* texto)
{
  return Recusa(QString::fromUtf8(texto));
}

// The consent of an administrator (SoAdministradores), of any listed user, or of Operador besides the
// administrators. A locked employee is refused before his password or card is checked; a wrong one counts
// as a failure of his (a card that matches nobody, of the till's cards). A granted consent
// leaves its operacaoadm row: who, for which operation, the till, the sale and when.
bool Autoriza(bool SoAdministradores, int32_t Operador, const QString& Operacao, const QString& Formulario)
{
  bv::frame::IEstacaoFrame& e = Estacao();
  e.TecladoMouseBloqueado() = false;
  e.SetFuncionarioLiberacao(0);
  bv::ui::PedidoAutorizacao p;
  p.Legenda = SoAdministradores && Operador <= 0 ? QStringLiteral("Administrador") : QStringLiteral("Usuário");
  p.Usuarios = Usuarios(SoAdministradores, Operador);
  try {
    p.SolicitaCartao = TFuncoesUteis::UsaCartaoSenhaAdm();
  } catch (const std::exception&) {
    p.SolicitaCartao = false;
  }
  bv::ui::RespostaAutorizacao r;
  if (!bv::ui::GetPresenter()->AutorizaAdministrador(p, r)) return false;

  const TLinhaCaixaAutorizacao caixa = CaixaAtual();
  bv::senha::TTentativas tentativas(Conexao(), caixa.Codcaixa);
  const QString formulario = Formulario.isEmpty() ? QStringLiteral("TFADM") : Formulario;
  Funcionario f;
  if (r.Cartao) {
    try {
      const QString prefixo = TFuncoesUteis::PrefixoCartao();
      if (r.CartaoDigitado.isEmpty() || prefixo.isEmpty() || !r.CartaoDigitado.contains(prefixo))
        return Recusa("Cartão Inválido!");
      QString numero = r.CartaoDigitado;
      numero.remove(prefixo, Qt::CaseInsensitive);
      numero = numero.trimmed();
      if (numero.isEmpty()) return Recusa("Cartão Inválido!");
      // Cards that match nobody are bounded at this till; a card that names a locked employee grants
      // nothing, and a wrong one counts against him.
      const QString resumo = bv::senha::ResumoCartao(bv::app::ConfigInstalacao().ChaveCartao, numero);
      if (resumo.isEmpty()) {
        TFuncoesUteis::RegistraLogSemFalha(
            QString(), QStringLiteral("AutorizaAdministrador"),
            QStringLiteral("Chave dos cartões ([cartao] chave de instalacao.ini) ausente ou curta"));
        return Recusa("Cartão Inválido!");
      }
      // The try at the till's cards is counted before the look-up, and given back when the card is
      // someone's.
      const auto cartoes = tentativas.TomaCartao();
      if (!cartoes.Bloqueio.isEmpty()) return Recusa(cartoes.Bloqueio);
      auto achado = PorCartao(numero, resumo);
      if (!achado) {
        const QString b = tentativas.Recusada(cartoes, formulario);
        return Recusa(b.isEmpty() ? QStringLiteral("Cartão Inválido!") : b);
      }
      tentativas.Devolve(cartoes);
      f = std::move(*achado);
      // The try is counted before the card's hash is checked.
      const auto t = tentativas.Toma(f.Codigo);
      if (!t.Bloqueio.isEmpty()) return Recusa(t.Bloqueio);
      if (!bv::senha::Confere(f.Segredo, numero)) {
        const QString b = tentativas.Recusada(t, formulario);
        return Recusa(b.isEmpty() ? QStringLiteral("Cartão Inválido!") : b);
      }
      tentativas.Sucesso(f.Codigo);
    } catch (const std::exception& ex) {
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("AutorizaAdministrador"), bv::ExceptionMessage(ex));
      return Recusa("Cartão Inválido!");
    }
    if (f.Inativo) return Recusa("Usuário Inativo!");
    if (SoAdministradores && !f.Administrador && f.Codigo != Operador)
      return Recusa("Cartão Não e de Um Usuário ADM!");
  } else {
    // Only an employee of the list may answer; an empty password is a failure as a wrong one is.
    const bool listado = std::any_of(p.Usuarios.begin(), p.Usuarios.end(),
                                     [&](const bv::ui::UsuarioAutorizacao& u) { return u.Codigo == r.Codigo; });
    if (!listado || r.Codigo <= 0) return Recusa("Senha Incorreta!");
    const auto c = tentativas.ConfereSenha(r.Codigo, r.Senha, formulario);
    if (!c.Aceita) return Recusa(c.Bloqueio.isEmpty() ? QStringLiteral("Senha Incorreta!") : c.Bloqueio);
    const auto lidos = Le(r.Codigo);
    if (lidos.empty()) return Recusa("Senha Incorreta!");
    f = lidos.front();
    if (f.Inativo) return Recusa("Usuário Inativo!");
  }
  const QString operacao = !Operacao.isEmpty()       ? Operacao
                           : SoAdministradores       ? QStringLiteral("Autorização de Administrador")
                                                     : QStringLiteral("Autorização de Usuário");
  bv::senha::RegistraOperacao(Conexao(), formulario, operacao, f.Codigo, caixa.Codcaixa,
                              caixa.Codvenda.trimmed().toInt(), bv::Now());
  e.SetFuncionarioLiberacao(f.Codigo);
  return true;
}

} // namespace

bool TFuncoesUteis::AutorizaAdministrador(uint8_t Tipo, const QString& Operacao, const QString& Formulario)
{
  return Autoriza(Tipo == 0, 0, Operacao, Formulario);
}

bool TFuncoesUteis::AutorizaOperador(int32_t CodOperador, const QString& Operacao, const QString& Formulario)
{
  return Autoriza(true, CodOperador, Operacao, Formulario);
}

void TFuncoesUteis::RegistraOperacaoAdm(const QString& Formulario, const QString& Operacao, int32_t Codigo)
{
  const TLinhaCaixaAutorizacao caixa = CaixaAtual();
  bv::senha::RegistraOperacao(Conexao(), Formulario, Operacao, Codigo, caixa.Codcaixa,
                              caixa.Codvenda.trimmed().toInt(), bv::Now());
}
