#pragma once
// The TEF menu: the TEF client's options under its title; a digit picks and confirms a numbered line
// when the shortcuts are on.
#include <QDialog>

class QLabel;
class QListWidget;
class QToolButton;

class TFOpcoesTEF final : public QDialog {
public:
  explicit TFOpcoesTEF(QWidget* parent = nullptr);

  QLabel* pTitulo;
  QListWidget* lbOpcoes;
  QToolButton* btnConfirmar;
  QToolButton* btnCancelar;
  QToolButton* btnVoltar;
  bool UsaTeclasDeAtalho = false;

  void SetTitulo(const QString& t);
  void SetOpcoes(const QStringList& o);
  int ItemSelecionado() const;
  void SetItemSelecionado(int i);
  // Accepted, Rejected, or this code for "Voltar".
  static constexpr int mrRetry = 4;

protected:
  void showEvent(QShowEvent* e) override;
  // Enter presses the focused button, else "Confirmar", the default one.
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  bool numeroPressionado_ = false;
};
