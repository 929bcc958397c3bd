#pragma once
// The frame's stand-in main window, shown after the login while the CriaPrincipal hook is empty: it shows
// who is logged in on which till, and ends the program when it is closed.
#include <QMainWindow>

class QLabel;

class TFPrincipalProvisorio final : public QMainWindow {
  Q_OBJECT
public:
  explicit TFPrincipalProvisorio(QWidget* parent = nullptr);
  QLabel* lbOperador;
};
