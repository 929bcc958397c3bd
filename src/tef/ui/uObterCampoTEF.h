#pragma once
// The TEF field prompt: one answer typed for the TEF client, by the rules of its kind and mask.
#include "tef/pdv/uObterCampoTEFRegras.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

class TFObterCampoTEF final : public QDialog {
public:
  explicit TFObterCampoTEF(QWidget* parent = nullptr);

  QLabel* lTitulo;
  QLineEdit* edtResposta;
  QToolButton* btnConfirmar;
  QToolButton* btnCancelar;
  QToolButton* btnVoltar;
  bv::tef::TRegrasObterCampoTEF Regras;

  void SetTitulo(const QString& t);
  void SetOcultar(bool v);
  bool Ocultar() const;
  // The answer in the kind's form.
  QString Resposta() const;
  static constexpr int mrRetry = 4;

  void accept() override;

protected:
  void showEvent(QShowEvent* e) override;
  // Enter presses the focused button, else "Confirmar", the default one.
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  bool ajustando_ = false;
};
