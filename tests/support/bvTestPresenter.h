#pragma once
// The presenter of the tests: answers every prompt (message boxes, one-value prompts, the administrator's
// consent) from what the test set and records what it was shown, so a test checks both the answer path
// and the texts the operator would read.
#include "platform/ui/bvPresenter.h"
#include "support/bvTestPrint.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bvtest {

class PresenterTeste final : public bv::ui::Presenter {
public:
  // Message boxes: the answer by the prompt's text; `padrao` for a text not in the table.
  QMap<QString, bool> respostas;
  bool padrao = false;

  std::vector<bv::ui::Prompt> vistos; // every message box, in order
  QStringList excecoes;               // every unhandled-exception box

  std::function<void(const bv::ui::Prompt&)> aoMostrar; // runs as each message box is shown
  bool Mostrar(const bv::ui::Prompt& p) override
  {
    vistos.push_back(p);
    if (aoMostrar) aoMostrar(p);
    return respostas.value(p.Texto, padrao);
  }
  void MostrarExcecao(const QString& m) override { excecoes << m; }

  // One-value prompts: the typed texts in order, std::nullopt for a cancel; none left: cancelled. A text
  // the prompt's check refuses shows the refusal (as a message box) and the next answer is typed, as the
  // window stays open.
  std::deque<std::optional<QString>> campos;
  std::vector<bv::ui::PedidoCampo> camposVistos;
  std::function<void(const bv::ui::PedidoCampo&)> aoObterCampo; // runs as each one-value prompt is shown
  bool ObterCampo(const bv::ui::PedidoCampo& p, QString& texto) override
  {
    camposVistos.push_back(p);
    if (aoObterCampo) aoObterCampo(p);
    texto.clear();
    while (!campos.empty()) {
      const std::optional<QString> r = campos.front();
      campos.pop_front();
      if (!r) return false;
      const QString recusa = p.Valida ? p.Valida(*r) : QString();
      if (recusa.isEmpty()) {
        texto = *r;
        return true;
      }
      bv::ui::Prompt aviso;
      aviso.Texto = recusa;
      Mostrar(aviso);
    }
    return false;
  }

  // Administrator consents: the answers in order, std::nullopt for a cancel; none left: cancelled.
  std::deque<std::optional<bv::ui::RespostaAutorizacao>> autorizacoes;
  std::vector<bv::ui::PedidoAutorizacao> autorizacoesVistas;
  bool AutorizaAdministrador(const bv::ui::PedidoAutorizacao& p, bv::ui::RespostaAutorizacao& r) override
  {
    autorizacoesVistas.push_back(p);
    r = {};
    if (autorizacoes.empty()) return false;
    const auto a = autorizacoes.front();
    autorizacoes.pop_front();
    if (!a) return false;
    r = *a;
    return true;
  }

  // Windows of higher layers (pickers, registration windows): each is answered by the next routine,
  // which acts as the operator on the window's rules; none left: cancelled. Their names in order.
  std::deque<std::function<bool(bv::ui::PedidoJanela&)>> janelas;
  QStringList janelasVistas;
  bool MostrarJanela(bv::ui::PedidoJanela& p) override
  {
    janelasVistas << p.Janela();
    if (janelas.empty()) return false;
    const auto r = std::move(janelas.front());
    janelas.pop_front();
    return r(p);
  }

  // The texts of the message boxes shown, in order.
  QStringList Textos() const
  {
    QStringList r;
    for (const auto& p : vistos)
      r << p.Texto;
    return r;
  }

  // The kind of each message box shown, in order.
  std::vector<bv::TTipoAlerta> Tipos() const
  {
    std::vector<bv::TTipoAlerta> r;
    for (const auto& p : vistos)
      r.push_back(p.Tipo);
    return r;
  }

  // A fresh double, installed as the presenter in use; bv::ui::SetPresenter(nullptr) takes it away.
  static std::shared_ptr<PresenterTeste> Instala()
  {
    auto p = std::make_shared<PresenterTeste>();
    bv::ui::SetPresenter(p);
    return p;
  }
};

} // namespace bvtest
