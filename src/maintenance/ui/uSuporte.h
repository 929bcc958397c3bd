#pragma once
// The support window (Ctrl+S: four remote-access tools) and the suggestion window ("Fale Conosco").
#include "maintenance/uSuporte.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFSuporte : public QDialog {
  Q_OBJECT
public:
  explicit TFSuporte(QWidget* parent = nullptr);
  QPushButton* Remoto[5] = {}; // 1 to 4
};

class TFSugestao : public QDialog {
  Q_OBJECT
public:
  explicit TFSugestao(QWidget* parent = nullptr);
  QLineEdit* edtEmpresa = nullptr;
  QLineEdit* edtCnpj = nullptr;
  QLineEdit* edtNome = nullptr;
  QLineEdit* edtTelefone = nullptr;
  QComboBox* cbTipoMensagem = nullptr;
  QPlainTextEdit* mmMensagem = nullptr;
  QPushButton* btnEnviar = nullptr;
  bv::maint::TSugestaoRegras Regras;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Enviar();
};

namespace bv::maint::ui {
void MostraSuporte();
void ChamaSugestao();
} // namespace bv::maint::ui
