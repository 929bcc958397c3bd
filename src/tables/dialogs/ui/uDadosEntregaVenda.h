#pragma once
// "Dados Entrega": the delivery fee, observation and volumes of the sale being paid. The window reads and
// stores nothing; the payment screen fills the fee and stores what is confirmed.
#include <QDialog>

class QLineEdit;
class QToolButton;

class TFDadosEntregaVenda final : public QDialog {
  Q_OBJECT
public:
  explicit TFDadosEntregaVenda(QWidget* parent = nullptr);

  // Shows the window with the fee; true with the fee, observation and volumes typed when confirmed.
  static bool Edita(double& Taxa, QString& Observacao, QString& Volumes);

  QLineEdit* edtValorEntrega;
  QLineEdit* edtObsEntrega;
  QLineEdit* edtVolumesEntrega;
  // Picture above the caption.
  QToolButton* btnConfirmar;
  QToolButton* btnCancelar;

  // The fee as shown, and as typed (false when the text is not an amount).
  void MostraTaxa(double Taxa);
  bool LeTaxa(double& Taxa) const;
  void btnConfirmarClick();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
