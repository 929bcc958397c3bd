// The prompts of the helper routines: the one-value prompt and the administrator's consent.
#include "frame/uFuncoesUteis.h"

#include "frame/bvEstacaoFrame.h"
#include "persistence/bvLinha.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>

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
      return QStringLiteral("O Tamanho Mínimo para este campo é: ") + QString::number(TamanhoMinimo);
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

// An employee of the consent's list.
struct TLinhaUsuarioAutorizacao final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codfuncionario = 0;
  QString Nome;
};

struct Funcionario final : bv::TbvEntidade {
  BV_ENTIDADE
  bool Existe = false;
  int32_t Codigo = 0;
  bool Administrador = false;
  bool Inativo = false;
};

} // namespace

const bv::EntityMeta& TLinhaUsuarioAutorizacao::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaUsuarioAutorizacao>("uFuncoesUteis.Prompts.TLinhaUsuarioAutorizacao")
          .prop(BV_MEMBRO(Codfuncionario))
          .prop(BV_MEMBRO(Nome))
          .build();
  return m;
}

const bv::EntityMeta& Funcionario::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Funcionario>("uFuncoesUteis.Prompts.Funcionario")
                                       .prop(BV_MEMBRO(Codigo))
                                       .prop(BV_MEMBRO(Administrador))
                                       .prop(BV_MEMBRO(Inativo))
                                       .build();
  return m;
}

namespace {

// The employees the consent lists: by name, only administrators for Tipo 0, and without the inactive
// ones when configuracao2.naoexibir_usuario_inativo is set.
std::vector<bv::ui::UsuarioAutorizacao> Usuarios(bool SoAdministradores)
{
  bv::db::Query q(&Conexao());
  q.SetSQL(QStringLiteral(
      "select f.codfuncionario, f.nome from funcionario f "
      "where (f.administrador = true or not :soadm) and (f.inativo = false or not coalesce((select "
      "c.naoexibir_usuario_inativo from configuracao2 c order by c.codconfiguracao limit 1), false)) "
      "order by f.nome, f.codfuncionario"));
  q.ParamByName(QStringLiteral("soadm")).SetAsBoolean(SoAdministradores);
  q.Open();
  std::vector<bv::ui::UsuarioAutorizacao> r;
  for (const auto& u : bv::LeLinhas<TLinhaUsuarioAutorizacao>(q))
    r.push_back({u.Codfuncionario, u.Nome});
  return r;
}

// The employee of that code, and of that password when one is given; bound parameters only.
Funcionario Le(int32_t Codigo, const QString* Senha)
{
  bv::db::Query q(&Conexao());
  q.SetSQL(Senha ? QStringLiteral("select codfuncionario as codigo, administrador, inativo from funcionario "
                                  "where codfuncionario = :codfuncionario and senha = :senha")
                 : QStringLiteral("select codfuncionario as codigo, administrador, inativo from funcionario "
                                  "where codfuncionario = :codfuncionario"));
  q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(Codigo);
  if (Senha) q.ParamByName(QStringLiteral("senha")).SetAsString(*Senha);
  q.Open();
  if (q.IsEmpty()) return {};
  auto f = bv::LeLinha<Funcionario>(q);
  f.Existe = true;
  return f;
}

bool Recusa(const char* texto)
{
  TFuncoesUteis::ExibeMensagem(QString::fromUtf8(texto), TAPressioneESC);
  return false;
}

} // namespace

bool TFuncoesUteis::AutorizaAdministrador(uint8_t Tipo, const QString& Operacao, const QString& Formulario)
{
  bv::frame::IEstacaoFrame& e = Estacao();
  e.TecladoMouseBloqueado() = false;
  e.SetFuncionarioLiberacao(0);
  const bool soAdministradores = Tipo == 0;
  bv::ui::PedidoAutorizacao p;
  p.Legenda = soAdministradores ? QStringLiteral("Administrador") : QStringLiteral("Usuário");
  p.Usuarios = Usuarios(soAdministradores);
  try {
    p.SolicitaCartao = UsaCartaoSenhaAdm();
  } catch (const std::exception&) {
    p.SolicitaCartao = false;
  }
  bv::ui::RespostaAutorizacao r;
  if (!bv::ui::GetPresenter()->AutorizaAdministrador(p, r)) return false;

  if (r.Cartao) {
    Funcionario f;
    try {
      const QString prefixo = PrefixoCartao();
      if (r.CartaoDigitado.isEmpty() || prefixo.isEmpty() || !r.CartaoDigitado.contains(prefixo))
        return Recusa("Cartão Inválido!");
      QString codigo = r.CartaoDigitado;
      codigo.remove(prefixo, Qt::CaseInsensitive);
      bool numero = false;
      const int32_t cod = codigo.trimmed().toInt(&numero);
      if (!numero) return Recusa("Cartão Inválido!");
      f = Le(cod, nullptr);
    } catch (const std::exception&) {
      return Recusa("Cartão Inválido!");
    }
    if (!f.Existe || f.Codigo <= 0) return Recusa("Cartão Inválido!");
    if (f.Inativo) return Recusa("Usuário Inativo!");
    if (soAdministradores && !f.Administrador) return Recusa("Cartão Não e de Um Usuário ADM!");
    if (!Operacao.isEmpty()) RegistraOperacaoAdm(Formulario, Operacao, f.Codigo);
    e.SetFuncionarioLiberacao(f.Codigo);
    return true;
  }

  // Only an employee of the list may answer by password.
  const bool listado = std::any_of(p.Usuarios.begin(), p.Usuarios.end(),
                                   [&](const bv::ui::UsuarioAutorizacao& u) { return u.Codigo == r.Codigo; });
  const Funcionario f = Le(r.Codigo > 0 && listado ? r.Codigo : 0, &r.Senha);
  if (!f.Existe) return Recusa("Senha Incorreta!");
  if (f.Inativo) return Recusa("Usuário Inativo!");
  if (!Operacao.isEmpty()) RegistraOperacaoAdm(Formulario, Operacao, f.Codigo);
  e.SetFuncionarioLiberacao(f.Codigo);
  return true;
}

void TFuncoesUteis::RegistraOperacaoAdm(const QString& Formulario, const QString& Operacao, int32_t Codigo)
{
  bv::db::Query q(&Conexao());
  q.SetSQL(QStringLiteral("insert into operacaoadm (formulario, codusuario, dataoperacao, tipooperacao) "
                          "values (:formulario, :codusuario, :dataoperacao, :tipooperacao)"));
  q.ParamByName(QStringLiteral("formulario")).SetAsString(Formulario);
  q.ParamByName(QStringLiteral("codusuario")).SetAsInteger(Codigo);
  q.ParamByName(QStringLiteral("dataoperacao")).SetAsDateTime(bv::Now());
  q.ParamByName(QStringLiteral("tipooperacao")).SetAsString(Operacao);
  q.ExecSQL();
}
