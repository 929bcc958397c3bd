#pragma once
// The frame's stand-in for the till's main window until the sale screen provides TFPrincipal: it shows
// who is logged in on which till, and ends the program when it is closed.
#include <QMainWindow>

class QLabel;

class TFPrincipalProvisorio final : public QMainWindow {
  Q_OBJECT
public:
  explicit TFPrincipalProvisorio(QWidget* parent = nullptr);
  QLabel* lbOperador;
};
