#pragma once
// What the two message windows (TFAlerta, TFAlertaTelaCheia) share: the components, the answer, the
// dismiss key and the handlers. Each window lays the components out with its own design values.
#include "frame/uFuncoesUteis.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

class TFAlertaBase : public QDialog {
  Q_OBJECT
public:
  // Components, named as their objectName.
  QFrame* Panel2;
  QLabel* texto;
  QLabel* Label2;
  QWidget* GridPanel1;
  QPushButton* BtnConfirmar;
  QPushButton* BtnCancelar;

  bool Resposta = false;
  QString Tecla; // "esc" or "f1": the key that dismisses the window
  TTipoAlerta TipoAlerta = TAPressioneESC;

  // Steps 3 to 5 of the preparation: buttons and captions by kind, the text and the kind.
  void Prepara(const bv::ui::Prompt& p);
  // Dismisses the window (Resposta as it stands).
  void Dispensa();
  // Follows the time stamps of the application's input from now on, so that a question knows which
  // keys were typed before it showed. Called once the application exists; repeated calls do nothing.
  static void AcompanhaEntrada();

  void BtnConfirmarClick();
  void BtnCancelarClick();
  void textoClick();
  void Panel2Click();
  void Label2Click();

protected:
  explicit TFAlertaBase(QWidget* parent);
  // Builds the components in their places; the subclass sets sizes and fonts afterwards.
  void MontaComponentes();

  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

  // FormShow: the steps that both windows share; the full-screen window adds its timer.
  virtual void FormShow();
  void FormKeyDown(QKeyEvent* e);
  // The hint in touch mode.
  virtual QString DicaToque() const = 0;

private:
  // A key of a question typed before the window showed, or within this time after (no one reads and
  // answers so fast), was typed ahead for the window before it: a fast operator's Enter meant for the
  // payment window must not answer "Sim" to "Deseja realmente sair do sistema?". It is dropped.
  static constexpr int kTeclaAntecipadaMs = 300;
  bool TeclaAntecipada(QEvent* e) const;

  bool dispensando_ = false;
  quint32 abertura_ = 0; // the window system's time when the window showed; 0: unknown
};
