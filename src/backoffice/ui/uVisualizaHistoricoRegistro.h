#pragma once
// The whole description of one change of a register, as stored, read-only; Esc leaves.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

class TFVisualizaHistoricoRegistro final : public QDialog {
public:
  TFVisualizaHistoricoRegistro(const QString& informacoes, QWidget* parent = nullptr);

  QPlainTextEdit* dbmHistorico;
  QLabel* Panel1;
};
