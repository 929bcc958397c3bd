#pragma once
// "Configuração de Cor": the main sale window's colours, total font and header text (page "Cores", hidden
// on an offline till) and the sold-items list's column widths and font, over a miniature preview.
#include "maintenance/uConfiguraCorRegras.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

class TFConfiguraCor : public QDialog {
  Q_OBJECT
public:
  explicit TFConfiguraCor(bv::maint::TConfiguraCorRegras& Regras, QWidget* parent = nullptr);

  // CorP1Fundo, CorP1Titulo, CorP1Menu, CorP2Fundo, CorP2Titulo, CorP2Campo, CorP3Fundo, CorP3Menu,
  // CorPesquisaProduto, CorListaProduto, then the messages' colour.
  QComboBox* Cores[11] = {};
  QLineEdit* edtTamanhoFonteValorTotal = nullptr;
  QCheckBox* chkNegritoValorTotal = nullptr;
  QLineEdit* edtTextoCabecalho = nullptr;
  QSpinBox* Larguras[7] = {};
  QSpinBox* edtTamanhoFonteLista = nullptr;
  QCheckBox* chkNegritoLista = nullptr;
  QTabWidget* Paginas = nullptr;
  QWidget* PaginaCores = nullptr;
  QWidget* PaginaLarguras = nullptr;
  QPushButton* btnGravar = nullptr;
  QPushButton* btnCancelar = nullptr;
  // The preview's parts.
  QWidget* Painel1 = nullptr;
  QWidget* Painel2 = nullptr;
  QWidget* Painel3 = nullptr;
  QLabel* Pesquisa = nullptr;
  QTableWidget* Lista = nullptr;

  // Selects a colour in a box, adding its "$00BBGGRR" entry when it is no named colour.
  // The box on that colour: on the item of that name when it is the colour's, else the first of its value
  // (added when the list has none).
  static void SelecionaCor(QComboBox* Caixa, uint32_t Rgb, const QString& Nome = {});
  static uint32_t CorSelecionada(const QComboBox* Caixa);

private:
  void Colore();
  void Gravar();
  bv::maint::TConfiguraCorRegras& r_;
};

namespace bv::maint::ui {
// The handler of the window request "TFConfiguraCor".
bool MostraConfiguraCor();
} // namespace bv::maint::ui
