#pragma once
// The look the TEF questions share: on the form's blue, a white title panel above a white row with
// Confirmar, Cancelar and Voltar.
#include <QSize>

#include <functional>

class QDialog;
class QToolButton;
class QVBoxLayout;

struct TBotoesTEF {
  QToolButton* Confirmar = nullptr;
  QToolButton* Cancelar = nullptr;
  QToolButton* Voltar = nullptr;
};

// The three buttons: Cancelar refuses the question, Voltar closes it with the code given.
TBotoesTEF CriarBotoesTEF(QDialog* Janela, int CodigoVoltar);
// Lays the form out: Preencher fills the title panel, the buttons go in the row below; the form keeps
// the size given.
void DisporPaineisTEF(QDialog* Janela, const std::function<void(QVBoxLayout*)>& Preencher,
                      const TBotoesTEF& Botoes, QSize Tamanho);
