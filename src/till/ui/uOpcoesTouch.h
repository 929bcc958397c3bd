#pragma once
// "Opções": the touch till's panel of large buttons for the commands the keyboard reaches by keys.
#include "till/uFuncoesTouch.h"

#include <QDialog>

#include <map>

class QPushButton;

class TFOpcoesTouch final : public QDialog {
  Q_OBJECT
public:
  explicit TFOpcoesTouch(QWidget* parent = nullptr);
  std::map<QString, QPushButton*> Botoes; // by caption
  bool Sair = false;                      // "Fechar PDV" confirmed
};

bool MostraOpcoesTouch(TPedidoOpcoesTouch& pedido);
