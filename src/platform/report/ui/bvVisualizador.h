#pragma once
// The modal preview of a prepared report: pages one at a time, zoom, printing from it and saving it as
// PDF. Printing is the caller's routine (which printer, how many copies); the PDF goes to the file the
// operator names, with no print service. A failure of either is logged and shown through the presenter,
// never raised out of the window.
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
  // Asks the file (offered: ArquivoPdfSugerido) and saves the report there; true when it was written.
  bool SalvaComoPdf();
  QString ArquivoPdfSugerido() const;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void Mostra();
  void Avisa(const QString& texto);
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
