#include "frame/uFuncoesUteis.h"

#include "entities/config/Controller.Configuracao2.h"
#include "persistence/bvConexao.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

std::atomic<bool> g_bancoIndisponivel{false};

bv::ui::Prompt MontaPrompt(const QString& texto, TTipoAlerta tipo, const QString& l1, const QString& l2,
                           bool telaCheia)
{
  bv::ui::Prompt p;
  p.Texto = texto;
  p.Tipo = tipo;
  p.TelaCheia = telaCheia;
  switch (tipo) {
  case TAConfirmaCancela:
    p.Botao1 = QStringLiteral("Confirmar");
    p.Botao2 = QStringLiteral("Cancelar");
    break;
  case TASimNao:
  case TANaoSim:
    p.Botao1 = QStringLiteral("Sim");
    p.Botao2 = QStringLiteral("Não");
    break;
  case TAPersonalizado:
    p.Botao1 = l1;
    p.Botao2 = l2;
    break;
  default: // a kind outside the five is a plain notice
    p.Tipo = TAPressioneESC;
    break;
  }
  return p;
}

} // namespace

bool TFuncoesUteis::ExibeMensagem(const QString& Texto, TTipoAlerta Tipo, const QString& Legenda1,
                                  const QString& Legenda2)
{
  return AlertaTelaCheiaAtivo() ? ExibeMensagemTelaCheia(Texto, Tipo, Legenda1, Legenda2)
                                : ExibeMensagemJanela(Texto, Tipo, Legenda1, Legenda2);
}

bool TFuncoesUteis::ExibeMensagemJanela(const QString& Texto, TTipoAlerta Tipo, const QString& Legenda1,
                                        const QString& Legenda2)
{
  return bv::ui::GetPresenter()->Mostrar(MontaPrompt(Texto, Tipo, Legenda1, Legenda2, false));
}

bool TFuncoesUteis::ExibeMensagemTelaCheia(const QString& Texto, TTipoAlerta Tipo, const QString& Legenda1,
                                           const QString& Legenda2)
{
  return bv::ui::GetPresenter()->Mostrar(MontaPrompt(Texto, Tipo, Legenda1, Legenda2, true));
}

bool TFuncoesUteis::ExibeMensagemComTitulo(const QString& Texto, TTipoAlerta Tipo, const QString& Titulo, bool Erro)
{
  bv::ui::Prompt p = MontaPrompt(Texto, Tipo, {}, {}, false);
  p.Titulo = Titulo;
  p.Erro = Erro;
  return bv::ui::GetPresenter()->Mostrar(p);
}

void TFuncoesUteis::SetBancoIndisponivel(bool Indisponivel)
{
  g_bancoIndisponivel = Indisponivel;
}

bool TFuncoesUteis::BancoIndisponivel()
{
  return g_bancoIndisponivel;
}

bool TFuncoesUteis::AlertaTelaCheiaAtivo()
{
  // Never connects: after the set-up failed or the link was lost, connecting here would add the wait of
  // that server to every message about it (the message of a lost link among them).
  // The main connection belongs to the main thread: a message asked for elsewhere takes the compact window.
  const QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread()) return false;
  const bv::db::Connection* c = bv::ConexaoPadrao();
  if (!c || !c->Connected()) return false;
  try {
    return TController_Configuracao2::Pdv_Alerta_Tela_Cheia();
  } catch (const std::exception&) {
    return false;
  }
}
