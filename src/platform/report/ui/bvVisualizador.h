#pragma once
// The modal preview of a prepared report: pages one at a time, zoom, and printing from it. Printing
// is the caller's routine (which printer, how many copies); a failure of it is logged and shown through
// the presenter, never raised out of the window.
#include "platform/report/bvRelatorio.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace bv::report {

class TFVisualizaRelatorio : public QDialog {
  Q_OBJECT
public:
  TFVisualizaRelatorio(const RelatorioPreparado& relatorio, std::function<void()> imprime, QWidget* parent = nullptr);

  int Pagina() const { return pagina_; }
  double Zoom() const { return zoom_; }
  void VaiParaPagina(int pagina);
  void AjustaZoom(double zoom);

private:
  void Mostra();
  const RelatorioPreparado& relatorio_;
  std::function<void()> imprime_;
  int pagina_ = 0;
  double zoom_ = 1.0;
  QLabel* imagem_ = nullptr;
  QLabel* rotulo_ = nullptr;
  QPushButton *primeira_ = nullptr, *anterior_ = nullptr, *proxima_ = nullptr, *ultima_ = nullptr;
};

// Shows the preview modally.
void VisualizaRelatorio(const RelatorioPreparado& relatorio, std::function<void()> imprime, QWidget* parent = nullptr);

} // namespace bv::report
